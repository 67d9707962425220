// The names of the preparation's files.

#include "NomesArquivosPreparacao.h"

QString NomeCartaApresentacao(const QString& cpf)
{
    return QStringLiteral("CA") + cpf + QStringLiteral(".pdf");
}

QString NomeCartaAutorizacao(const QString& cpf)
{
    // The prefix differs from the presentation letter's only by the "T", so a "CA*.pdf" wildcard
    // would match both kinds.
    return QStringLiteral("CAT") + cpf + QStringLiteral(".pdf");
}

QString NomePlanilhaPdf(const QString& cpf, const QString& anoBase, int modelo)
{
    return QStringLiteral("PD") + cpf + anoBase + QStringLiteral("M") + QString::number(modelo)
           + QStringLiteral(".pdf");
}

QString FiltroPlanilhasPdf(const QString& cpf, const QString& anoBase)
{
    // The "?" stands for exactly one character, the model digit, so the rest must stay in step
    // with NomePlanilhaPdf or the filter stops finding its files.
    return QStringLiteral("PD") + cpf + anoBase + QStringLiteral("M?.pdf");
}

QString NomePlanilhaDados(const QString& cpf)
{
    return QStringLiteral("PD") + cpf + QStringLiteral(".xlsx");
}

QString AnexoPreparacao(const QString& nome)
{
    return nome.toUpper();
}
