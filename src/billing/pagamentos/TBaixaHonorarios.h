#pragma once
// Recording and cancelling the payment of fee records ("baixa"): which ticked receipts may be
// settled, the settlement of one or many in one transaction, its cancellation and the fee list
// report of the payment control.

#include "TModeloRecibosBaixa.h"

#include <data/TExercicio.h>
#include <platform/Resultado.h>
#include <reports/TPedidoRelatorio.h>

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

class TBaixaHonorarios
{
public:
    // Shows a warning; answers a Yes/No question ("No" the default).
    using Avisar = std::function<void(const QString&)>;
    using Perguntar = std::function<bool(const QString&)>;

    // The records of `exercicio`'s base year, in its administration database.
    explicit TBaixaHonorarios(const TExercicio& exercicio) : FExercicio(exercicio) {}

    // Goes over the ticked rows from the top, settled ones included. With the office's
    // VincularBaixa "Sim" a row whose cash analysis is open is refused with a warning; otherwise
    // the user is asked whether to go on with it. Refused rows are unticked. Answers the records
    // taken: those of the open rows that stay ticked.
    Resultado<QList<qint64>> Verificar(TModeloRecibosBaixa& modelo, const Perguntar& perguntar,
                                       const Avisar& avisar) const;
    // The records of the ticked settled rows, for cancelling.
    static QList<qint64> Baixados(const TModeloRecibosBaixa& modelo);

    // Settles every record (of the exercise's base year) on `data` with its own value, and with
    // payment type `tipoPagto` when one is chosen (0 keeps the stored type). One transaction:
    // a date after now, a missing record or a failed write changes nothing.
    ResultadoSimples Baixar(const QList<qint64>& ids, const QDateTime& data, int tipoPagto) const;
    // Clears payment date, value and type of every record, in one transaction.
    ResultadoSimples CancelarBaixa(const QList<qint64>& ids) const;
    // True when the payment date may be stored (not after now).
    static bool ValidaDtaBaixa(const QDateTime& data);
    // The payment type's code at the start of a combo item ("3 - (Pix) X" gives 3).
    static int PegaID(const QString& item);

    // The fee list report of the status, named and titled after it.
    static TPedidoRelatorio PedidoRelatorio(TStatusRecibo status, const QString& escritorio);
    // Writes that report; answers its path.
    Resultado<QString> Imprimir(TStatusRecibo status) const;

    static const QString MSG_ANALISE_ABERTA;
    static const QString PERGUNTA_ANALISE_ABERTA;
    static const QString MSG_DATA_FUTURA;
    static const QString ITEM_SEM_TIPO;

private:
    TExercicio FExercicio;
};
