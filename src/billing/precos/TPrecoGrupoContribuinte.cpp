// One price table in memory.
#include "TPrecoGrupoContribuinte.h"

// Converts the kind of a price table to screen and database text and keeps its price records,
// which are found by a linear search on the base year.
QString TPrecoGrupoContribuinte::TipoReferencia() const
{
    return Tipo == TTipoPreco::Sim ? QStringLiteral("Sim") : QStringLiteral("Não");
}

TPrecos& TPrecoGrupoContribuinte::Add()
{
    // Each record is allocated on its own, so references returned earlier stay valid when the
    // vector grows. LimparLista ends them.
    FLista.push_back(std::make_unique<TPrecos>());
    return *FLista.back();
}

TPrecos* TPrecoGrupoContribuinte::Precos(const QString& anoBase)
{
    for (auto& p : FLista)
        if (p->AnoBase == anoBase)
            return p.get();
    return nullptr;
}

const TPrecos* TPrecoGrupoContribuinte::Precos(const QString& anoBase) const
{
    for (const auto& p : FLista)
        if (p->AnoBase == anoBase)
            return p.get();
    return nullptr;
}

QString TPrecoGrupoContribuinte::TipoPrecoToStr(TTipoPreco t)
{
    return t == TTipoPreco::Sim ? QStringLiteral("1") : QStringLiteral("0");
}

TTipoPreco TPrecoGrupoContribuinte::StrToTipoPreco(const QString& s)
{
    return s == QStringLiteral("0") ? TTipoPreco::Nao : TTipoPreco::Sim;
}
