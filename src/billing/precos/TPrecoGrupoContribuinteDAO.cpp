// Reads and writes the price tables with their price records.
#include "TPrecoGrupoContribuinteDAO.h"

#include <data/TTransacao.h>
#include <data/Tdm.h>

namespace {

// A transaction on the administration connection, or the reason it could not begin.
struct TTransacaoAdm
{
    // Opens the connection and begins the transaction. The outcome is kept in `erro` because a
    // constructor returns nothing; `t` stays null when the connection cannot be opened, so callers
    // must test Ok() before they use it.
    explicit TTransacaoAdm(Tdm& dados)
    {
        auto banco = dados.Abrir(EConexao::fdcFiscorCfg);
        if (!banco) {
            erro = banco.Erro();
            return;
        }
        t = std::make_unique<TTransacao>(banco.Valor());
        if (!t->Inicio())
            erro = t->Inicio().Erro();
    }
    bool Ok() const { return erro.isEmpty(); }
    ResultadoSimples Falha() const { return ResultadoSimples::Falha(erro); }

    std::unique_ptr<TTransacao> t;
    QString erro;
};

}   // namespace

// FDAO holds one current result for the methods that query through it, so a row must be read
// before the next statement runs on it. FAnoBaseAtual is the year whose price record is saved
// along with a table.
TPrecoGrupoContribuinteDAO::TPrecoGrupoContribuinteDAO(const TExercicio& exercicio,
                                                       QString anoBaseAtual)
    : TClassDAO(exercicio), FDAO(exercicio.Dados()), FPrecosDAO(exercicio),
      FAnoBaseAtual(std::move(anoBaseAtual))
{}

ResultadoSimples TPrecoGrupoContribuinteDAO::PreencheLista(
    std::vector<std::unique_ptr<TPrecoGrupoContribuinte>>& lista)
{
    // Emptied before the query, so pointers to the earlier tables end here even when loading
    // fails.
    lista.clear();
    const ResultadoSimples r = FDAO.Select(
        QStringLiteral("SELECT PrecoGrupoContribId, Titulo, Tipo, TipoId FROM PrecoGrupoContrib "
                       "ORDER BY PrecoGrupoContribId"));
    if (!r)
        return r;
    for (FDAO.First(); !FDAO.Eof(); FDAO.Next()) {
        auto t = std::make_unique<TPrecoGrupoContribuinte>();
        t->PrecoGrupoContribId = FDAO.FieldByName(QStringLiteral("PrecoGrupoContribId")).toInt();
        t->Titulo = FDAO.FieldByName(QStringLiteral("Titulo")).toString();
        t->Tipo = TPrecoGrupoContribuinte::StrToTipoPreco(
            FDAO.FieldByName(QStringLiteral("Tipo")).toString());
        t->TipoId = FDAO.FieldByName(QStringLiteral("TipoId")).toInt();
        t->AnoBaseAtual = FAnoBaseAtual;
        lista.push_back(std::move(t));
    }
    // Prices are loaded in a second pass, once FDAO's rows have been read. If one load fails, the
    // list still holds all the tables, but the later ones have no prices.
    for (auto& t : lista) {
        const ResultadoSimples p =
            FPrecosDAO.PreencheLista(*t, t->PrecoGrupoContribId, FAnoBaseAtual);
        if (!p)
            return p;
    }
    return {};
}

// Inserts the table and one year's price record as a unit. The caller's object is changed only
// after Confirmar succeeds, so after a failure it still looks unsaved and can be tried again.
ResultadoSimples TPrecoGrupoContribuinteDAO::Incluir(TPrecoGrupoContribuinte& tabela)
{
    TTransacaoAdm t(FExercicio.Dados());
    if (!t.Ok())
        return t.Falha();
    ResultadoSimples r = FDAO.Insert(
        QStringLiteral("INSERT INTO PrecoGrupoContrib (Titulo, Tipo, TipoId) "
                       "VALUES (:titulo, :tipo, :tipoId)"),
        {{QStringLiteral(":titulo"), tabela.Titulo},
         {QStringLiteral(":tipo"), TPrecoGrupoContribuinte::TipoPrecoToStr(tabela.Tipo)},
         {QStringLiteral(":tipoId"), tabela.TipoId}});
    if (!r)
        return r;
    // Read before the price insert, which needs it as the link to its table.
    const int id = static_cast<int>(FDAO.UltimoId());
    // The table's own year wins over the DAO's: with "2024" in the table and "2025" here, the 2024
    // record is the one inserted.
    TPrecos* p =
        tabela.Precos(tabela.AnoBaseAtual.isEmpty() ? FAnoBaseAtual : tabela.AnoBaseAtual);
    if (p) {
        // The insert works on a copy with PrecoId 0, that is, as a new record, even when the table
        // was filled from an existing one.
        TPrecos copia = *p;
        copia.PrecoId = 0;
        copia.PrecoGrupoContribId = id;
        r = FPrecosDAO.Incluir(copia);
        if (!r)
            return r;
        r = t.t->Confirmar();
        if (!r)
            return r;
        *p = copia;
    } else {
        r = t.t->Confirmar();
        if (!r)
            return r;
    }
    tabela.PrecoGrupoContribId = id;
    // Records of the other years get the new table id in memory, though only the chosen year was
    // inserted.
    for (auto& q : tabela.ListaPrecos())
        q->PrecoGrupoContribId = id;
    return {};
}

// Begins no transaction: Alterar and TornarPadrao call it inside theirs and confirm afterwards. It
// writes the table's row and the price record of FAnoBaseAtual, not of the table's own
// AnoBaseAtual; without such a record the row alone is enough.
ResultadoSimples TPrecoGrupoContribuinteDAO::GravarLinha(TPrecoGrupoContribuinte& tabela)
{
    const ResultadoSimples r = FDAO.Update(
        QStringLiteral("UPDATE PrecoGrupoContrib SET Titulo = :titulo, Tipo = :tipo, "
                       "TipoId = :tipoId WHERE PrecoGrupoContribId = :id"),
        {{QStringLiteral(":titulo"), tabela.Titulo},
         {QStringLiteral(":tipo"), TPrecoGrupoContribuinte::TipoPrecoToStr(tabela.Tipo)},
         {QStringLiteral(":tipoId"), tabela.TipoId},
         {QStringLiteral(":id"), tabela.PrecoGrupoContribId}});
    if (!r)
        return r;
    TPrecos* p = tabela.Precos(FAnoBaseAtual);
    if (!p)
        return {};
    // Saved through a copy, so a failed write leaves the record in memory as it was; on success it
    // takes over what the write filled in, such as a new PrecoId.
    TPrecos copia = *p;
    copia.PrecoGrupoContribId = tabela.PrecoGrupoContribId;
    const ResultadoSimples g = FPrecosDAO.Alterar(copia);
    if (g)
        *p = copia;
    return g;
}

ResultadoSimples TPrecoGrupoContribuinteDAO::Alterar(TPrecoGrupoContribuinte& tabela)
{
    TTransacaoAdm t(FExercicio.Dados());
    if (!t.Ok())
        return t.Falha();
    // Remembered because GravarLinha may put a new PrecoId in the record before Confirmar has run.
    // 0 stands for no record of that year.
    const int idAntes = [&] {
        const TPrecos* p = tabela.Precos(FAnoBaseAtual);
        return p ? p->PrecoId : 0;
    }();
    ResultadoSimples r = GravarLinha(tabela);
    if (r)
        r = t.t->Confirmar();
    if (!r)
        if (TPrecos* p = tabela.Precos(FAnoBaseAtual))
            p->PrecoId = idAntes;   // an insert undone leaves the record unsaved
    return r;
}

// Removes the table's row and its price records in one transaction, so neither goes without the
// other. It does not check whether taxpayers use the table; ValidarTabelaxContri answers that.
ResultadoSimples TPrecoGrupoContribuinteDAO::Excluir(const TPrecoGrupoContribuinte& tabela)
{
    TTransacaoAdm t(FExercicio.Dados());
    if (!t.Ok())
        return t.Falha();
    ResultadoSimples r = FDAO.Delete(
        QStringLiteral("DELETE FROM PrecoGrupoContrib WHERE PrecoGrupoContribId = :id"),
        {{QStringLiteral(":id"), tabela.PrecoGrupoContribId}});
    if (r)
        r = FPrecosDAO.Excluir(tabela.PrecoGrupoContribId);
    if (r)
        r = t.t->Confirmar();
    return r;
}

ResultadoSimples TPrecoGrupoContribuinteDAO::TornarPadrao(TPrecoGrupoContribuinte& tabela)
{
    TTransacaoAdm t(FExercicio.Dados());
    if (!t.Ok())
        return t.Falha();
    const TTipoPreco antes = tabela.Tipo;
    // Set before the write because GravarLinha takes the kind from the object; `antes` brings it
    // back if a later step fails.
    tabela.Tipo = TTipoPreco::Sim;
    // The old default must be cleared first: in the reverse order this update would also clear the
    // mark just written. GravarLinha then stores the whole row, so title and current price edits
    // are saved too.
    ResultadoSimples r = RemoverPadrao(QStringLiteral("1"));
    if (r)
        r = GravarLinha(tabela);
    if (r)
        r = t.t->Confirmar();
    if (!r)
        tabela.Tipo = antes;
    return r;
}

// Titles may repeat, in which case the lowest id is returned. 0 means no such title or a failed
// query.
int TPrecoGrupoContribuinteDAO::GetCodigoTabelaPreco(const QString& titulo)
{
    if (!FDAO.Select(QStringLiteral("SELECT PrecoGrupoContribId FROM PrecoGrupoContrib "
                                    "WHERE Titulo = :t ORDER BY PrecoGrupoContribId"),
                     {{QStringLiteral(":t"), titulo}})
        || FDAO.Eof())
        return 0;
    return FDAO.FieldByName(QStringLiteral("PrecoGrupoContribId")).toInt();
}

// Makes every table whose stored kind equals `status` an ordinary one. It has no transaction of
// its own; TornarPadrao runs it inside one.
ResultadoSimples TPrecoGrupoContribuinteDAO::RemoverPadrao(const QString& status)
{
    return FDAO.Update(QStringLiteral("UPDATE PrecoGrupoContrib SET Tipo = '0' WHERE Tipo = :s"),
                       {{QStringLiteral(":s"), status}});
}

// True when at least one taxpayer has the table. A failed query gives false, the same as a table
// not in use.
bool TPrecoGrupoContribuinteDAO::ValidarTabelaxContri(int idTabela)
{
    return FDAO.Select(QStringLiteral("SELECT 1 AS X FROM Contribuinte "
                                      "WHERE IdTABELAPRECO = :id LIMIT 1"),
                       {{QStringLiteral(":id"), idTabela}})
           && !FDAO.Eof();
}

// True when the table has no price record of an earlier year, despite the name. With a 2023
// record, "2024" gives false and "2023" gives true, if that is the oldest. A failed query gives
// false.
bool TPrecoGrupoContribuinteDAO::ValidarExistente(int idTabela, const QString& anoBase)
{
    return FDAO.Select(
               QStringLiteral("SELECT 1 AS X FROM Preco WHERE PrecoGrupoContribId = :id "
                              "AND ANOBASE < :ano LIMIT 1"),
               {{QStringLiteral(":id"), idTabela}, {QStringLiteral(":ano"), anoBase.toInt()}})
           && FDAO.Eof();
}

// True when no table is stored with this kind, so here too a found row means false, and so does a
// failed query.
bool TPrecoGrupoContribuinteDAO::ValidarExistente(TTipoPreco tipo)
{
    return FDAO.Select(QStringLiteral("SELECT 1 AS X FROM PrecoGrupoContrib "
                                      "WHERE Tipo = :tipo LIMIT 1"),
                       {{QStringLiteral(":tipo"), TPrecoGrupoContribuinte::TipoPrecoToStr(tipo)}})
           && FDAO.Eof();
}
