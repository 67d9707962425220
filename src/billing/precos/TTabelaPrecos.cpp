// The list of every price table behind the price screens.
#include "TTabelaPrecos.h"

#include <billing/acesso/TDAO.h>

// Keeps the price tables in memory in FLista, with FItemSelecionado pointing at the one being
// shown or edited, and passes saving and some of the checks to FDAO. Carregar fills the list;
// Incluir, Cancelar and Gravar then act on it according to FCRUDStatus, the state held by the
// TCRUD base. FLista owns the tables and FItemSelecionado is a bare pointer into it, so it is
// cleared before its table is destroyed. Several checks query the database directly and so do not
// see unsaved edits. FDAO must stay declared before FAnoBaseAtual, because the year is moved into
// the latter.
TTabelaPrecos::TTabelaPrecos(const TExercicio& exercicio, QString anoBaseAtual)
    : FExercicio(exercicio), FDAO(exercicio, anoBaseAtual), FAnoBaseAtual(std::move(anoBaseAtual))
{
    FCRUDStatus = TCRUDStatus::ctUnload;
}

bool TTabelaPrecos::Carregar()
{
    TCRUD::Carregar();
    // The selection is dropped first: when the load leaves the list empty, SelecionarItem(0)
    // changes nothing, and a pointer to a replaced table would remain.
    FItemSelecionado = nullptr;
    const ResultadoSimples r = FDAO.PreencheLista(FLista);
    FErro = r.Erro();
    SelecionarItem(0);
    return r.Ok();
}

bool TTabelaPrecos::SelecionarItem(int indice)
{
    if (indice < 0 || indice >= QtdItems())
        return false;
    // The call must stay qualified: this class overrides Selecionar to come back here, so a
    // virtual call would recurse without end.
    TCRUD::Selecionar(indice);
    FItemSelecionado = FLista[static_cast<size_t>(indice)].get();
    return true;
}

bool TTabelaPrecos::Incluir()
{
    if (!TCRUD::Incluir())
        return false;
    auto t = std::make_unique<TPrecoGrupoContribuinte>();
    t->AnoBaseAtual = FAnoBaseAtual;
    const int b = FAnoBaseAtual.toInt();
    // One record per year, going back from the base year: 2024 gives 2024, 2023, 2022, 2021 and
    // 2020.
    for (int i = 0; i < 5; ++i)
        t->Add().AnoBase = QString::number(b - i);
    FLista.push_back(std::move(t));
    SelecionarItem(QtdItems() - 1);
    return true;
}

bool TTabelaPrecos::Cancelar()
{
    // Relies on Incluir having appended the unsaved table at the end. The state is tested before
    // the base's Cancelar runs, which may change it.
    if (FCRUDStatus == TCRUDStatus::ctCreate && !FLista.empty()) {
        FItemSelecionado = nullptr;
        FLista.pop_back();
        SelecionarItem(0);
    }
    return TCRUD::Cancelar();
}

bool TTabelaPrecos::Gravar()
{
    if (!FItemSelecionado)
        return false;
    // The pending state picks the database action. Outside these three, FUltimo keeps the outcome
    // of the previous operation.
    switch (FCRUDStatus) {
    case TCRUDStatus::ctCreate: FUltimo = FDAO.Incluir(*FItemSelecionado); break;
    case TCRUDStatus::ctUpdate: FUltimo = FDAO.Alterar(*FItemSelecionado); break;
    case TCRUDStatus::ctDelete: FUltimo = FDAO.Excluir(*FItemSelecionado); break;
    default: return false;
    }
    return FUltimo.Ok();
}

void TTabelaPrecos::Limpar()
{
    FItemSelecionado = nullptr;
    FLista.clear();
}

void TTabelaPrecos::ReajustarPrecos(const QString& anoReferencia, const Valor& percentual)
{
    if (!FItemSelecionado)
        return;
    const TPrecos* ref = FItemSelecionado->Precos(anoReferencia);
    TPrecos* atual = FItemSelecionado->Precos(FAnoBaseAtual);
    if (!ref || !atual)
        return;
    // When `anoReferencia` is the current year, ref and atual are the same record, so the source
    // prices are read from a copy.
    const auto copia = ref->Valores;
    for (size_t i = 0; i < copia.size(); ++i) {
        const Valor v = copia[i];
        if (v <= Valor() || percentual <= Valor()) {
            atual->Valores[i] = v;
            continue;
        }
        // 33.33 raised by 5 per cent is 34.9965 before rounding and is stored as 35.00. The change
        // stays in memory until Gravar.
        const Valor acrescimo = v.PorCento(percentual, Arredonda::MeioParaCima);
        atual->Valores[i] = (v + acrescimo).Arredondado(2, Arredonda::MeioParaCima);
    }
}

bool TTabelaPrecos::HaValoresPreenchidos(const QString& anoBase) const
{
    if (!FItemSelecionado)
        return false;
    const TPrecos* p = FItemSelecionado->Precos(anoBase.isEmpty() ? FAnoBaseAtual : anoBase);
    return p && p->Soma() > Valor();
}

bool TTabelaPrecos::TornarPadrao()
{
    if (!FItemSelecionado)
        return false;
    FUltimo = FDAO.TornarPadrao(*FItemSelecionado);
    // The list follows only once the database has accepted the change, so a failure leaves the
    // kinds in memory as they were.
    if (FUltimo)
        for (auto& t : FLista)
            if (t.get() != FItemSelecionado && t->Tipo == TTipoPreco::Sim)
                t->Tipo = TTipoPreco::Nao;
    return FUltimo.Ok();
}

bool TTabelaPrecos::removerPadrao(const QString& status)
{
    return FDAO.RemoverPadrao(status).Ok();
}

int TTabelaPrecos::ConsultaIdTabelaPreco(const QString& titulo)
{
    return FDAO.GetCodigoTabelaPreco(titulo);
}

QString TTabelaPrecos::GetMomeTabelaPadrao() const
{
    TDAO dao(FExercicio.Dados());
    if (!dao.Select(QStringLiteral("SELECT Titulo FROM PrecoGrupoContrib WHERE Tipo = '1' "
                                   "ORDER BY PrecoGrupoContribId"))
        || dao.Eof())
        return {};
    return dao.FieldByName(QStringLiteral("Titulo")).toString();
}

bool TTabelaPrecos::ConsultaTabelaPadrao(int idTabela) const
{
    TDAO dao(FExercicio.Dados());
    // Eof means that no other default was found. A failed query answers false, as if there were
    // one.
    return dao.Select(QStringLiteral("SELECT 1 AS X FROM PrecoGrupoContrib WHERE Tipo = '1' "
                                     "AND PrecoGrupoContribId <> :id LIMIT 1"),
                      {{QStringLiteral(":id"), idTabela}})
           && dao.Eof();
}

bool TTabelaPrecos::VerificarDeuplicidadeTitulo(const QString& titulo, int idTabela) const
{
    // SQLite's lower() folds A to Z only, as the check wants.
    TDAO dao(FExercicio.Dados());
    // Accented letters are not folded, so "Básica" and "BÁSICA" pass as two different titles. A
    // failed query answers false, as a duplicate would.
    return dao.Select(QStringLiteral("SELECT 1 AS X FROM PrecoGrupoContrib "
                                     "WHERE lower(Titulo) = lower(:t) "
                                     "AND PrecoGrupoContribId <> :id LIMIT 1"),
                      {{QStringLiteral(":t"), titulo},
                       {QStringLiteral(":id"), idTabela > 0 ? idTabela : -1}})
           && dao.Eof();
}

bool TTabelaPrecos::ChecarTabelaAtribuidaContr(int idTabela)
{
    return FDAO.ValidarTabelaxContri(idTabela);
}

bool TTabelaPrecos::PermiteExcluir()
{
    return FItemSelecionado
           && FDAO.ValidarExistente(FItemSelecionado->PrecoGrupoContribId, FAnoBaseAtual);
}

bool TTabelaPrecos::PermiteAlterar()
{
    return PermiteExcluir();
}

bool TTabelaPrecos::PermiteIncluir()
{
    return FItemSelecionado && FDAO.ValidarExistente(FItemSelecionado->Tipo);
}

bool TTabelaPrecos::ExisteOutroReciboCalculadoPorContribuinte(const QString& cpf,
                                                              int idTabelaAtual)
{
    TDAO dao(FExercicio.Dados());
    // `cpf` has to be spelled as Contribuinte.Cpf stores it, since nothing here strips or adds
    // punctuation.
    return dao.Select(QStringLiteral("SELECT 1 AS X FROM Honorario h JOIN Contribuinte c "
                                     "ON c.ContribuinteId = h.ContribuinteId "
                                     "WHERE c.Cpf = :cpf AND h.AnoBase = :ano "
                                     "AND h.PrecoGrupoContribId <> :id LIMIT 1"),
                      {{QStringLiteral(":cpf"), cpf},
                       {QStringLiteral(":ano"), FAnoBaseAtual},
                       {QStringLiteral(":id"), idTabelaAtual}})
           && !dao.Eof();
}

bool TTabelaPrecos::ExisteOutroReciboCalculadoPorGrupo(int idTabelaAtual)
{
    TDAO dao(FExercicio.Dados());
    // The two fee records are matched by Cpf, not by ContribuinteId, so registry rows sharing a
    // CPF count as one taxpayer.
    return dao.Select(
               QStringLiteral("SELECT 1 AS X FROM Honorario h JOIN Contribuinte c "
                              "ON c.ContribuinteId = h.ContribuinteId "
                              "WHERE h.AnoBase = :ano AND h.PrecoGrupoContribId = :id "
                              "AND EXISTS (SELECT 1 FROM Honorario o JOIN Contribuinte oc "
                              "ON oc.ContribuinteId = o.ContribuinteId WHERE oc.Cpf = c.Cpf "
                              "AND o.AnoBase = :ano2 AND o.PrecoGrupoContribId <> :id2) LIMIT 1"),
               {{QStringLiteral(":ano"), FAnoBaseAtual},
                {QStringLiteral(":id"), idTabelaAtual},
                {QStringLiteral(":ano2"), FAnoBaseAtual},
                {QStringLiteral(":id2"), idTabelaAtual}})
           && !dao.Eof();
}
