// The registry's change stamp read from the administration database.

#include "TimeLogHist.h"

#include "Tdm.h"

#include <QSqlQuery>

// Reads the stamp in one query; a failed opening or query becomes a failed result with its
// message, while an absent row is a success with an empty text.
Resultado<QString> TimeLogHist(Tdm& dados)
{
    const Resultado<QSqlDatabase> aberto = dados.Abrir(EConexao::fdcFiscorCfg);
    if (!aberto)
        return Resultado<QString>::Falha(aberto.Erro());
    QSqlQuery q(aberto.Valor());
    if (!q.exec(QStringLiteral("SELECT data_atualizacao FROM HistLog WHERE id = 1")))
        return Resultado<QString>::Falha(Tdm::MensagemErro(q.lastError(), aberto.Valor()));
    if (!q.next())
        return QString();
    return q.value(0).toString();
}
