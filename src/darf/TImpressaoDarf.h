#pragma once
// The quota slips of the taxpayers marked in the DARF centre, printed on the default printer:
// the drawn form (blank sheet or HP layout) one page per copy, or the 24 text lines per copy of
// the continuous pre-printed form.

#include "TEmissorDarf.h"
#include "TQuotaDarf.h"

#include <platform/Resultado.h>

#include <QList>
#include <QString>

class IProgresso;
class QPagedPaintDevice;
class TDarf;
struct TConteudoDarf;

struct TPedidoImpressaoDarf
{
    QStringList FCpfs;   // marked taxpayers with tax to pay, in grid order
    EEscolhaQuota FEscolha = EEscolhaQuota::Todas;
    bool FImprimeJuros = false;
    bool FImprimeTotal = false;
    int FCopias = 1;
};

class TImpressaoDarf
{
public:
    // The refusal of the request before anything is printed (empty when it may go on): an empty
    // due date, the continuous form with every quota, no taxpayer.
    static QString Recusa(const TPedidoImpressaoDarf& pedido, const TDarf& darf);
    // The slips of the request, taxpayer by taxpayer, quota by quota; the taxpayers whose
    // declaration cannot be read or whose quotas cannot be computed are logged and left out.
    static QList<TConteudoDarf> Conteudos(const TPedidoImpressaoDarf& pedido, const TDarf& darf,
                                          IProgresso& progresso);
    // Draws the slips on the device: the drawn layouts one page per copy, scaled from their
    // units to the device's resolution; the continuous form as its text lines in "Courier New"
    // 10, one line height apart, a new page when a page is full.
    static ResultadoSimples Desenhar(QPagedPaintDevice& dispositivo,
                                     const QList<TConteudoDarf>& conteudos, ELayoutDarf layout,
                                     int copias);
    // Prints on the default printer of the program's services: true when printed, false when
    // there is no default printer.
    // `trabalho` names the print job.
    static Resultado<bool> Imprimir(const QList<TConteudoDarf>& conteudos, ELayoutDarf layout,
                                    int copias, const QString& trabalho = QStringLiteral("DARF"));
};
