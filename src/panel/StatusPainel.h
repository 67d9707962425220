#pragma once
// The tax-authority statuses as the home panel's combo offers them and as the dashboard counts
// them: one item may stand for more than one stored spelling ("Com pendência" and
// "Com Pendência"), so that a chart slice and the combo select the same rows.

#include <QString>
#include <QStringList>

namespace painel {

// The combo's items in order; index 0 ("Selecionar Situação RFB") is no filter.
const QStringList& ItensSituacaoRfb();
// The stored spellings of an item (the item itself first); empty for index 0 or out of range.
QStringList GrafiasSituacao(int indice);
// The same by the item's text (trimmed, any case); the text alone when it is not an item.
QStringList GrafiasSituacao(const QString& texto);

// The statuses of the counters.
inline const QString NAO_TRANSMITIDA = QStringLiteral("Não transmitida");
inline const QString TRANSMITIDA = QStringLiteral("Transmitida");
inline const QString COM_PENDENCIA = QStringLiteral("Com pendência");
inline const QString NAO_INICIALIZADA = QStringLiteral("Não Inicializada");
inline const QString EM_ANDAMENTO = QStringLiteral("Em Andamento");
inline const QString FINALIZADA = QStringLiteral("Finalizada");
inline const QString SEM_GRUPO = QStringLiteral("Sem grupo definido");

}   // namespace painel
