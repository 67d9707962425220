// The store of income sources of a taxpayer in the yearly database.
#include "TFontesPagadoras.h"

#include "ImportacaoFontes.h"
#include "TListaFontesPagadoras.h"

#include "../NumeroGeral.h"

#include <common/Conversoes.h>
#include <common/Log.h>
#include <common/ModeloAno.h>

#include <data/SondagemEsquema.h>
#include <data/TTransacao.h>
#include <data/Tdm.h>
#include <data/ValorBanco.h>

#include <registry/BancoRegistro.h>
#include <registry/TContribuinte.h>

#include <QSqlRecord>

#include <utility>

namespace simulacao {

namespace {

const QString ORIGEM = QStringLiteral("TFontesPagadoras");

using R = TRegistroFontePagadora;

// Pairs each amount column of FontePagadora with its field. Colunas, Valores and Ler all walk this
// one table, so an amount added here is written and read without further changes, provided the
// column exists in the database.
const std::vector<std::pair<const char*, Valor R::*>>& Dinheiros()
{
    static const std::vector<std::pair<const char*, Valor R::*>> c = {
        {"ValorDeducoes", &R::ValorDeducao},
        {"ValorRendimentos", &R::ValorRendimento},
        {"ValorRIPPAIRRFSobre13Salario", &R::RIPPA_IRPFSobre13Salario},
        {"ValorRIPPA13Salario", &R::RIPPA_Valor13Salario},
        {"ValorRIPPAImpostoRetiroFonte", &R::RIPPA_ImpostoRetidoFonte},
        {"ValorRIPPAContrPrevidenciaOficial", &R::RIPPA_ContrPrevidenciariaOficial},
        {"ValorRIPPARendRecebidoPJ", &R::RIPPA_RendRecebidoPJ},
        {"NumeroDeMesesRRA", &R::RRA_NumeroDeMeses},
        {"ValorImpostoDevidoRRA", &R::RRA_ImpostoDevido},
        {"ValorImpostoRetidoFonteRRA", &R::RRA_ImpostoRetidoFonte},
        {"ValorPensaoAlimenticiaRRA", &R::RRA_PensaoAlimenticia},
        {"ValorContribuicaoPrevOficialRRA", &R::RRA_ContrPrevidenciariaOficial},
        {"RendimentosRecebidosRRA", &R::RRA_RendimentosRecebidos},
        {"ValorDedImpPagoCarneLeao", &R::RecPFEx_DedImpostoPagoCarneLeao},
        {"ValorDeducaoLivroCaixa", &R::RecPFEx_DedLivroCaixa},
        {"ValorDeducaoPrevidenciaOficial", &R::RecPFEx_DedPrevidenciaOficial},
        {"ValorRendimentoExterior", &R::RecPFEx_RendExterior},
        {"ValorOutrosRendimentos", &R::RecPFEx_RendOutros},
        {"ValorRendimentoAlugueis", &R::RecPFEx_RendAlugueis},
        {"ValorRendimentoTrabAssalariado", &R::RecPFEx_RendTrabAssalariado},
        {"ValorPJ13Salario", &R::RecPJ_Valor13Salario},
        {"ValorPJContrPrevidenciaSocial", &R::RecPJ_ContrPrevidenciaSocial},
        {"ValorPJIrpfSobre13Salario", &R::RecPJ_IRPFSobre13Salario},
        {"ValorPJImpostoRetidoFonte", &R::RecPJ_ValorImpRetidoFonte},
        {"ValorPJRecebidoPJ", &R::RecPJ_ValorRecebidoPJ}};
    return c;
}

// The column names in the order in which Valores gives the values: the deleted flag, the 25
// amounts, then eleven other columns, 37 in all, or 38 with the base year. Statements bind by
// position, so a change here needs the same change in Valores.
QStringList Colunas(bool comAnoBase)
{
    QStringList c{QStringLiteral("Deletado")};
    for (const auto& [nome, campo] : Dinheiros())
        c << QString::fromLatin1(nome);
    c << QStringLiteral("MesRecebimentoRRA") << QStringLiteral("ExclusivaNaFonte")
      << QStringLiteral("AjusteAnual") << QStringLiteral("NumeroNITPISPASEP")
      << QStringLiteral("NomeFontePagadora") << QStringLiteral("NumeroCpfCnpjFontePagadora")
      << QStringLiteral("DependenteNome") << QStringLiteral("DependenteId")
      << QStringLiteral("ReferenteTitular") << QStringLiteral("TipoRendimento")
      << QStringLiteral("Origem");
    if (comAnoBase)
        c << QStringLiteral("AnoBase");
    return c;
}

// Must follow Colunas item by item; two swapped values would be stored in each other's column.
// Flags are written as 1 or 0, and the origin as 1 for a typed source and 0 for one from the
// declaration, which is how Ler tells them apart.
QVariantList Valores(const TRegFontePagadora& r, bool comAnoBase)
{
    QVariantList v{r.Deletado ? 1 : 0};
    for (const auto& [nome, campo] : Dinheiros())
        v << GravarValor(r.*campo);
    v << r.RRA_MesRecebimento << (r.RRA_ExclusivaNaFonte ? 1 : 0) << (r.RRA_AjusteAnual ? 1 : 0)
      << r.RecPFEx_NIT_PIS_PASEP << r.NomeFontePagadora << r.CpfCnpjFontePagadora
      << r.NomeDependente << r.IDDependente
      << (r.ReferenteAoTitular ? QStringLiteral("1") : QStringLiteral("0")) << r.TipoDoRendimento
      << (r.Origem == ORIGEM_DIGITADO ? 1 : 0);
    if (comAnoBase)
        v << r.AnoBase;
    return v;
}

}   // namespace

// Gives 0 when the taxpayer is not registered, which is not an error here: Ler takes it as an
// empty store, while Salvar refuses to write.
Resultado<qint64> TFontesPagadoras::IdContribuinte() const
{
    TContribuinte c(FExercicio);
    const Resultado<QString> id = c.PesquisarCpf(FCPF);
    if (!id)
        return Resultado<qint64>::Falha(id.Erro());
    return id.Valor().isEmpty() ? 0 : id.Valor().toLongLong();
}

// Opens the store and fills it from the declaration if the database has no sources for this
// taxpayer. Once rows exist the declaration is not consulted again, so later changes to it do not
// appear here by themselves.
Resultado<std::unique_ptr<TFontesPagadoras>>
TFontesPagadoras::Criar(const TExercicio& exercicio, const QString& cpf,
                        const TDeclaracao& declaracao, const TDependentes& dependentes)
{
    using R2 = Resultado<std::unique_ptr<TFontesPagadoras>>;
    std::unique_ptr<TFontesPagadoras> f(new TFontesPagadoras(exercicio, cpf));
    const ResultadoSimples lido = f->Ler();
    if (!lido)
        return R2::Falha(lido.Erro());
    // Rows marked as deleted are loaded and counted too, so a store that holds only such rows is
    // not imported anew.
    if (f->Count() > 0)
        return f;
    const auto fontes = ImportarFontes(declaracao, dependentes);
    if (!fontes)
        return R2::Falha(fontes.Erro());
    // Nothing to import gives an empty store without saving, so this path succeeds even for an
    // unregistered taxpayer; with sources to save, Salvar would fail with NAO_CADASTRADO.
    if (fontes.Valor().empty())
        return f;
    for (const TRegistroFontePagadora& fonte : fontes.Valor()) {
        TRegFontePagadora& novo = f->Add();
        // The assignment below copies the imported part over the new record. The id and year set
        // by Add are kept aside and put back, because imported sources come without ids.
        const int id = novo.ID;
        const int ano = novo.AnoBase;
        static_cast<TRegistroFontePagadora&>(novo) = fonte;
        novo.ID = id;
        novo.AnoBase = ano;
    }
    const ResultadoSimples salvo = f->Salvar();
    if (!salvo)
        return R2::Falha(salvo.Erro());
    return f;
}

// Gives the new record a provisional id one above the last; an empty counter reads as 0, so the
// first id of an empty store is 1. Salvar replaces it with the database's key. The reference
// points into a vector and is good only until the next Add or Delete.
TRegFontePagadora& TFontesPagadoras::Add()
{
    const int id = UltimoIndiceGerado.trimmed().toInt() + 1;
    UltimoIndiceGerado = QString::number(id);
    TRegFontePagadora r;
    r.ID = id;
    r.AnoBase = FExercicio.Ano();
    FItens.push_back(r);
    return FItens.back();
}

// Removes the source for good, unlike the Deletado mark, which keeps the row. An index out of
// range changes nothing and counts as success.
ResultadoSimples TFontesPagadoras::Delete(int indice)
{
    if (indice < 0 || indice >= Count())
        return {};
    const TRegFontePagadora& r = Item(indice);
    // A stored row leaves the database first and the list second; if the database refuses, the
    // source stays in memory and both still agree. A source not yet saved is only taken off the
    // list.
    if (r.Gravado) {
        const auto feito = registro::ExecutarEmTransacao(
            FExercicio.AbrirBanco(),
            QStringLiteral("DELETE FROM FontePagadora WHERE FontePagadoraId = ?"), {r.ID});
        if (!feito) {
            RegistrarLog(ORIGEM, QStringLiteral("Delete"), feito.Erro());
            return ResultadoSimples::Falha(feito.Erro());
        }
    }
    FItens.erase(FItens.begin() + indice);
    return {};
}

// Returns the first source with the same origin, kind, payer and dependant; for the holder's
// imported sources the dependant's id is -1. The pointer leads into the list, so it must not be
// kept across Add or Delete.
TRegFontePagadora* TFontesPagadoras::PesquisarRegistroPorChave(const QString& origem, int tipo,
                                                               const QString& fontePagadora,
                                                               int idDependente)
{
    for (TRegFontePagadora& r : FItens)
        if (r.Origem == origem && r.TipoDoRendimento == tipo
            && r.CpfCnpjFontePagadora == fontePagadora && r.IDDependente == idDependente)
            return &r;
    return nullptr;
}

// Replaces the list with the taxpayer's rows in order of their key. The old list and counter are
// cleared at the start, so after any failure the store is empty and does not show former data.
ResultadoSimples TFontesPagadoras::Ler()
{
    FItens.clear();
    UltimoIndiceGerado.clear();
    const auto id = IdContribuinte();
    if (!id)
        return ResultadoSimples::Falha(id.Erro());
    if (id.Valor() == 0)
        return {};
    const auto banco = FExercicio.AbrirBanco();
    if (!banco)
        return ResultadoSimples::Falha(banco.Erro());
    auto q = registro::Executar(banco.Valor(),
                                QStringLiteral("SELECT * FROM FontePagadora WHERE "
                                               "ContribuinteId = ? ORDER BY FontePagadoraId"),
                                {id.Valor()});
    if (!q)
        return ResultadoSimples::Falha(q.Erro());
    // Rows are gathered apart and moved in at the end, so an amount that cannot be read in a later
    // row does not leave a partial list.
    std::vector<TRegFontePagadora> lidos;
    while (q.Valor().next()) {
        const QSqlRecord rec = q.Valor().record();
        const auto col = [&rec](const char* nome) { return rec.value(QString::fromLatin1(nome)); };
        // A flag is true only when its text is exactly "1"; null or any other content reads as
        // false.
        const auto um = [&col](const char* nome) { return col(nome).toString() == u"1"; };
        TRegFontePagadora r;
        r.ID = col("FontePagadoraId").toInt();
        r.IdContribuinte = id.Valor();
        r.Origem = um("Origem") ? ORIGEM_DIGITADO : ORIGEM_DECLARACAO;
        r.ReferenteAoTitular = um("ReferenteTitular");
        r.RRA_AjusteAnual = um("AjusteAnual");
        r.RRA_ExclusivaNaFonte = um("ExclusivaNaFonte");
        r.Deletado = um("Deletado");
        for (const auto& [nome, campo] : Dinheiros()) {
            const auto v = LerValor(col(nome));
            if (!v)
                return ResultadoSimples::Falha(v.Erro());
            r.*campo = v.Valor();
        }
        r.RRA_MesRecebimento = col("MesRecebimentoRRA").toInt();
        r.RecPFEx_NIT_PIS_PASEP = col("NumeroNITPISPASEP").toString();
        r.NomeFontePagadora = col("NomeFontePagadora").toString();
        r.CpfCnpjFontePagadora = col("NumeroCpfCnpjFontePagadora").toString();
        r.NomeDependente = col("DependenteNome").toString();
        r.IDDependente = col("DependenteId").toInt();
        r.TipoDoRendimento = col("TipoRendimento").toInt();
        // Databases without this column are accepted and give year 0; Salvar makes the matching
        // check before it writes the column.
        r.AnoBase = rec.indexOf(QStringLiteral("AnoBase")) >= 0 ? col("AnoBase").toInt() : 0;
        // Marks the row as present in the database, which later makes Salvar update it and Delete
        // remove it there.
        r.Gravado = true;
        lidos.push_back(r);
    }
    FItens = std::move(lidos);
    if (!FItens.empty())
        UltimoIndiceGerado = QString::number(Count() - 1);
    return {};
}

// Writes the whole list in one transaction: stored sources are updated, new ones inserted. The
// records in memory change only after the commit, so after a failure new sources are still marked
// as new and can be saved again.
ResultadoSimples TFontesPagadoras::Salvar()
{
    const auto falhar = [](const QString& erro) {
        RegistrarLog(ORIGEM, QStringLiteral("Salvar"), erro);
        return ResultadoSimples::Falha(erro);
    };
    // An empty list succeeds before the taxpayer is looked up. Rows are not removed by saving;
    // that is done by Delete.
    if (FItens.empty())
        return {};
    const auto id = IdContribuinte();
    if (!id)
        return falhar(id.Erro());
    if (id.Valor() == 0)
        return ResultadoSimples::Falha(NAO_CADASTRADO);
    const auto banco = FExercicio.AbrirBanco();
    if (!banco)
        return falhar(banco.Erro());
    // The base year is written only where the table has the column, since naming a missing column
    // would make both statements fail.
    const bool comAnoBase =
        ColunaExiste(banco.Valor(), QStringLiteral("FontePagadora"), QStringLiteral("AnoBase"));
    const QStringList colunas = Colunas(comAnoBase);
    QStringList marcas;
    QStringList atribuicoes;
    // One placeholder and one assignment per column, in the same order, so the list from Valores
    // fits both statements.
    for (const QString& c : colunas) {
        marcas << QStringLiteral("?");
        atribuicoes << c + QStringLiteral(" = ?");
    }
    const QString insert =
        QStringLiteral("INSERT INTO FontePagadora (ContribuinteId, %1) VALUES (?, %2)")
            .arg(colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
    const QString update = QStringLiteral("UPDATE FontePagadora SET %1 WHERE FontePagadoraId = ?")
                               .arg(atribuicoes.join(QStringLiteral(", ")));

    TTransacao t(banco.Valor());
    if (!t.Inicio())
        return falhar(t.Inicio().Erro());
    // Holds positions with their new keys and not the keys alone, because updated and new sources
    // may be mixed: if only the third item is new, the list has one pair whose position is 2.
    std::vector<std::pair<std::size_t, int>> novos;
    for (std::size_t k = 0; k < FItens.size(); ++k) {
        const TRegFontePagadora& r = FItens[k];
        QVariantList valores = Valores(r, comAnoBase);
        if (r.Gravado) {
            // The key is bound last, for the WHERE at the end of the update; the insert below puts
            // the taxpayer's id first, where its column list begins.
            valores << r.ID;
            const auto q = registro::Executar(banco.Valor(), update, valores);
            if (!q)
                return falhar(q.Erro());
            continue;
        }
        valores.prepend(id.Valor());
        const auto q = registro::Executar(banco.Valor(), insert, valores);
        if (!q)
            return falhar(q.Erro());
        // Asked right after each insert, on the same connection, before another insert can replace
        // the last generated id.
        const auto novo = Tdm::ObterID(banco.Valor());
        if (!novo)
            return falhar(novo.Erro());
        novos.emplace_back(k, static_cast<int>(novo.Valor()));
    }
    const ResultadoSimples c = t.Confirmar();
    if (!c)
        return falhar(c.Erro());
    // From here the provisional ids are gone: anyone who kept an id from Add before saving must
    // read it again.
    for (const auto& [k, novo] : novos)
        FItens[k].ID = novo;
    for (TRegFontePagadora& r : FItens) {
        r.IdContribuinte = id.Valor();
        r.Gravado = true;
    }
    return {};
}

// Builds the rows of the grid and, in the same pass, the two totals, which therefore cover exactly
// the sources shown. Both totals are reset first, so the caller's former values do not add up.
std::unique_ptr<TModeloGrade> TFontesPagadoras::ModeloGrade(const TListaFontesPagadoras& aplicadas,
                                                            bool inicializarZerada,
                                                            Valor& totalRendimentos,
                                                            Valor& totalDeducoes) const
{
    // The kind is the index into this list; the empty first entry stands for no kind, and numbers
    // outside 1 to 5 are shown blank by the check below.
    static const QStringList TIPOS = {QString(),
                                      QStringLiteral("Recebidos de PJ"),
                                      QStringLiteral("Recebidos de PF / Trab. Não Assalariado"),
                                      QStringLiteral("Recebidos de PF / Exterior - Outras "
                                                     "Informações"),
                                      QStringLiteral("Recebidos Acumuladamente-RRA"),
                                      QStringLiteral("Rendimentos Isentos-Pensão")};
    totalRendimentos = Valor();
    totalDeducoes = Valor();
    QList<QStringList> linhas;
    for (int k = 0; k < Count(); ++k) {
        const TRegFontePagadora& r = Item(k);
        // Deleted sources are left out of rows and totals; with inicializarZerada only the typed
        // ones remain.
        if (r.Deletado || (inicializarZerada && r.Origem.trimmed() != ORIGEM_DIGITADO))
            continue;
        totalRendimentos += r.ValorRendimento;
        totalDeducoes += r.ValorDeducao;
        // A typed source is applied when the simulation holds the copy with its id.
        bool aplicada = r.Origem.trimmed() == ORIGEM_DIGITADO && aplicadas.Aplicado(r.ID);
        // Sources from the declaration are not compared by id but by payer's name, the amount
        // received from a legal entity and the dependant. The amount is part of the test, so a
        // copy whose value was changed no longer counts as applied. The loop ends at the first
        // match.
        for (int a = 0;
             a < aplicadas.Count() && !aplicada && r.Origem.trimmed() != ORIGEM_DIGITADO; ++a) {
            const TRegistroFontePagadora& c = aplicadas.Item(a);
            aplicada = c.NomeFontePagadora.trimmed() == r.NomeFontePagadora.trimmed()
                       && c.RecPJ_ValorRecebidoPJ == r.RecPJ_ValorRecebidoPJ
                       && c.IDDependente == r.IDDependente;
        }
        const QString& doc = r.CpfCnpjFontePagadora;
        // A document number that starts or ends with a space is shown as an empty cell; the record
        // itself is not changed.
        const bool branco = !doc.isEmpty() && (doc.front().isSpace() || doc.back().isSpace());
        // The item number is the position in the store plus one, not a count of shown rows: if the
        // second of three sources is deleted, the grid shows 1 and 3. Subtracting one gives the
        // index that Item and Delete expect.
        linhas.append({QString::number(k + 1),
                       r.TipoDoRendimento >= 1 && r.TipoDoRendimento <= 5
                           ? TIPOS.at(r.TipoDoRendimento)
                           : QString(),
                       r.NomeFontePagadora, branco ? QString() : doc,
                       r.ReferenteAoTitular ? QStringLiteral("Titular") : r.NomeDependente,
                       TextoGrade(r.ValorRendimento), TextoGrade(r.ValorDeducao), r.Origem,
                       aplicada ? QStringLiteral("Sim") : QStringLiteral("Não")});
    }
    return std::make_unique<TModeloGrade>(
        QStringList{QStringLiteral("Item"), QStringLiteral("Tipo rendimento"),
                    QStringLiteral("Nome da fonte pagadora"),
                    QStringLiteral("CNPJ/CPF NIT/PIS/PASEP"), QStringLiteral("Beneficiário"),
                    QStringLiteral("Rendimentos"), QStringLiteral("Deduções"),
                    QStringLiteral("Origem"), QStringLiteral("Aplicado ao caixa?")},
        linhas);
}

}   // namespace simulacao
