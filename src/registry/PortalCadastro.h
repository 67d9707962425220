#pragma once
// What the registry keeps and sends for the maker's portal and its integration service: the
// portal's request body of a taxpayer, the mobile and birth date as the integration service takes
// them, the taxpayers still without an online id, the storing of that id and the yearly setting of
// the portal notice.

#include <data/TExercicio.h>
#include <platform/Resultado.h>

#include <QList>
#include <QString>

class TContribuinte;

// The portal's user-import body: Cpf, Nome, Email, login, DataNascimento ("yyyy/mm/dd" or ""),
// Observacao, all JSON strings, in this order.
QString JsonPortalContribuinte(const TContribuinte& c);

// Area code and number of a mobile: "11 987654321" (as the registry refresh stores it) and
// "(11) 987654321" (as the screen masks it) give "11" and "987654321"; any other length gives
// both empty.
struct TCelularIntegracao
{
    QString Ddd;
    QString Numero;
};
TCelularIntegracao CelularIntegracao(const QString& celular);

// A birth date "dd/mm/yyyy" as the integration service takes it; "31/12/1899" when there is none.
QString DataNascimentoIntegracao(const QString& dma);

// A taxpayer of the registry without an online id.
struct TContribuinteSemId
{
    QString Nome;
    QString Email;
    QString Cpf;
    QString Celular;
    QString DataNascimento;   // "dd/mm/yyyy" or ""
};
// On the registry and yearly database of the exercise `exercicio`.
// Those whose IdPortal is 0 or empty, by name.
Resultado<QList<TContribuinteSemId>> ContribuintesSemIdPortal(const TExercicio& exercicio);

// Stores the online id of the CPF's taxpayer in a transaction of its own; false (rolled back) on
// any error.
bool GravarIdPortal(const TExercicio& exercicio, qint64 id, const QString& cpf);

// The yearly setting "show the portal notice" (true when not set) and its change.
bool ExibirMsgInfoPortal(const TExercicio& exercicio);
ResultadoSimples GravarExibirMsgInfoPortal(const TExercicio& exercicio, bool exibir);
