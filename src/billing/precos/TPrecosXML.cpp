// Brings the prices of earlier versions into the price tables and keeps them in shape.
#include "TPrecosXML.h"

#include "TPrecosDAO.h"

#include <billing/acesso/TDAO.h>
#include <common/Log.h>
#include <common/ModeloAno.h>
#include <common/RotinasProcesso.h>
#include <data/TTransacao.h>
#include <data/Tdm.h>
#include <data/ValorBanco.h>

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <pugixml.hpp>

namespace {

const QString ROTINA = QStringLiteral("TPrecosXML");

// The attributes of the old file, in the column order of the items (no hourly rate).
const char* const ATRIBUTOS[] = {"valorFontePagadoraTitular",  "valorFontePagadoraDependente",
                                 "valorDoacaoPagamento",       "valorDeclaracaoBens",
                                 "valorGanhoCapital",          "valorRendaVariavel",
                                 "valorImovelRural",           "valorRendPessoaFisicaExterior",
                                 "valorRendPJExigSuspTitular", "valorRendPJExigSuspDependente",
                                 "valorSimulacaoUnificacao",   "valorRelatoriosAnalise",
                                 "valorEvolucaoPatrimonial",   "valorMinimo"};

// Hands the result back unchanged and logs only a failure, so callers can wrap their return value
// without testing it first.
ResultadoSimples Falhou(const QString& passo, const ResultadoSimples& r)
{
    if (!r)
        RegistrarLog(ROTINA, passo, r.Erro());
    return r;
}

// Writes only ValorDeclaracaoBens and leaves the other item columns to the table's defaults. It
// does not look for an existing row, so callers check first to avoid a second record of the year.
ResultadoSimples InserirZerado(TDAO& dao, int tabela, int ano)
{
    return dao.Insert(QStringLiteral("INSERT INTO Preco (ValorDeclaracaoBens, "
                                     "PrecoGrupoContribId, ANOBASE) VALUES (0, :t, :a)"),
                      {{QStringLiteral(":t"), tabela}, {QStringLiteral(":a"), ano}});
}

// False means either no row or a failed read, and r tells which, so callers must test r before
// acting on false. After true, dao stands on the first row and its fields can be read.
bool Existe(TDAO& dao, const QString& sql, const QVariantMap& valores, ResultadoSimples& r)
{
    r = dao.Select(sql, valores);
    return r && !dao.Eof();
}

}   // namespace

// ServicoAtivo starts with the real service check and, being public, can be replaced by the owner
// of the object.
TPrecosXML::TPrecosXML(const TExercicio& exercicio)
    : ServicoAtivo([] { return GetStatusRoboServico(); }), FExercicio(exercicio)
{}

// The order matters: IncluirPrecoAnoBase looks for the default table that the migration creates. A
// failed migration returns before the copy, which would otherwise write records for table 1; with
// no table stored, the next call tries the migration again.
void TPrecosXML::Migrar(IProgresso& progresso)
{
    progresso.DefinirTexto(QStringLiteral("Atualizando tabelas de preços..."));
    if (PodeAtualizar()) {
        if (!MigraPrecosXML())
            return;
        IncluirPrecoAnoBase();
    }
    CopiaAnoAnteriorDB();
}

bool TPrecosXML::PodeAtualizar()
{
    TDAO dao(FExercicio.Dados());
    ResultadoSimples r;
    const bool tem =
        Existe(dao, QStringLiteral("SELECT 1 AS X FROM PrecoGrupoContrib LIMIT 1"), {}, r);
    // A failed read gives false, so a database that cannot be read is not taken for an empty one
    // and migrated.
    return r && !tem;
}

bool TPrecosXML::LoadXML(int anoBase)
{
    // Folders go by exercise, one year after the base year: base year 2022 is read from the folder
    // of 2023.
    const QString arquivo = QDir(DIR_Exercicio(QString::number(anoBase + 1)))
                                .filePath(QStringLiteral("Dados/Preco.xml"));
    if (!QFileInfo::exists(arquivo))
        return false;
    pugi::xml_document doc;
    const pugi::xml_parse_result lido =
        doc.load_file(QFile::encodeName(arquivo).constData(), pugi::parse_default);
    if (!lido) {
        RegistrarLog(
            ROTINA, QStringLiteral("LoadXML"),
            QStringLiteral("%1: %2 (posição %3)")
                .arg(QDir::toNativeSeparators(arquivo), QString::fromUtf8(lido.description()))
                .arg(lido.offset));
        return false;
    }
    // Without any Precos element this stays a null node, on which pugixml returns empty attribute
    // texts, so the file still loads as a record of zeros.
    pugi::xml_node ultimo;
    for (pugi::xml_node n = doc.document_element().child("Precos"); n;
         n = n.next_sibling("Precos"))
        ultimo = n;
    // FPrecos is reused for each year, so it is reset before reading. The loop below covers
    // fourteen attributes, and Valores[14], the hourly rate, keeps the blank value set here.
    FPrecos = TPrecos();
    FPrecos.AnoBase = QString::number(anoBase);
    for (size_t i = 0; i < std::size(ATRIBUTOS); ++i) {
        const QString texto = QString::fromUtf8(ultimo.attribute(ATRIBUTOS[i]).value());
        FPrecos.Valores[i] = Valor::DeTextoBR(texto).value_or(Valor());
    }
    return true;
}

// A missing or damaged file counts as success with importado false, so a gap in the old years does
// not stop the migration; only a failed insert does.
ResultadoSimples TPrecosXML::Importa(int anoBase, bool& importado)
{
    importado = false;
    if (!LoadXML(anoBase))
        return {};
    // Works on a copy, so the table id and the new PrecoId do not end up in what Precos() returns.
    TPrecos p = FPrecos;
    p.PrecoGrupoContribId = 1;
    TPrecosDAO dao(FExercicio);
    const ResultadoSimples r = dao.Incluir(p);
    importado = r.Ok();
    return r;
}

ResultadoSimples TPrecosXML::MigraPrecosXML()
{
    const QString passo = QStringLiteral("MigraPrecosXML");
    auto banco = FExercicio.Dados().Abrir(EConexao::fdcFiscorCfg);
    if (!banco)
        return Falhou(passo, ResultadoSimples::Falha(banco.Erro()));
    // Every early return below leaves the transaction unconfirmed, which drops all work done so
    // far; only Confirmar at the end keeps it.
    TTransacao t(banco.Valor());
    if (!t.Inicio())
        return Falhou(passo, t.Inicio());
    const int b = AnoBaseAtual();
    TDAO dao(FExercicio.Dados());
    ResultadoSimples r;
    const bool tinhaLinhas =
        Existe(dao, QStringLiteral("SELECT 1 AS X FROM Preco LIMIT 1"), {}, r);
    if (!r)
        return Falhou(passo, r);
    // Rows already in Preco are all moved to table 1 and to the year before the current one: with
    // base year 2023 they become 2022.
    if (tinhaLinhas) {
        r = dao.Update(QStringLiteral("UPDATE Preco SET ANOBASE = :a, PrecoGrupoContribId = 1 "
                                      "WHERE 1 = 1"),
                       {{QStringLiteral(":a"), b - 1}});
        if (!r)
            return Falhou(passo, r);
    }
    bool anteriorImportado = false;
    // With base year 2023 this imports 2022 down to 2019. Only the outcome of the newest of these
    // years is remembered, because it decides below whether that year needs a zeroed record.
    for (int ano = b - 1; ano >= b - 4; --ano) {
        bool importado = false;
        r = Importa(ano, importado);
        if (!r)
            return Falhou(passo, r);
        if (ano == b - 1)
            anteriorImportado = importado;
    }
    const bool semTabela =
        !Existe(dao, QStringLiteral("SELECT 1 AS X FROM PrecoGrupoContrib LIMIT 1"), {}, r);
    if (!r)
        return Falhou(passo, r);
    // The id is fixed at 1 because the records moved and imported above already point to table 1.
    if (semTabela) {
        r = dao.Insert(QStringLiteral("INSERT INTO PrecoGrupoContrib (PrecoGrupoContribId, "
                                      "Titulo, Tipo, TipoId) "
                                      "VALUES (1, 'Tabela Inicial', '1', 0)"));
        if (!r)
            return Falhou(passo, r);
        const bool semAno = Existe(dao,
                                   QStringLiteral("SELECT 1 AS X FROM Preco WHERE ANOBASE "
                                                  "IS NULL OR ANOBASE = '' OR ANOBASE = :b "
                                                  "LIMIT 1"),
                                   {{QStringLiteral(":b"), b}}, r);
        if (!r)
            return Falhou(passo, r);
        if (semAno) {
            r = dao.Update(QStringLiteral("UPDATE Preco SET ANOBASE = :a, PrecoGrupoContribId = 1 "
                                          "WHERE ANOBASE IS NULL OR ANOBASE = '' OR ANOBASE = :b"),
                           {{QStringLiteral(":a"), b - 1}, {QStringLiteral(":b"), b}});
        } else if (!tinhaLinhas && !anteriorImportado) {
            // With neither old rows nor a file for the previous year, table 1 would have no record
            // of it, so a zeroed one is added.
            r = InserirZerado(dao, 1, b - 1);
        }
        // When no branch above ran, r still holds the successful look-up and passes this test.
        if (!r)
            return Falhou(passo, r);
    }
    // Fills the gaps from the current year back to the fourth before it, 2023 to 2019 for base
    // year 2023. Years that have a row are left as they are.
    for (int ano = b; ano >= b - 4; --ano) {
        const bool tem = Existe(dao,
                                QStringLiteral("SELECT 1 AS X FROM Preco WHERE ANOBASE = :a "
                                               "LIMIT 1"),
                                {{QStringLiteral(":a"), ano}}, r);
        if (!r)
            return Falhou(passo, r);
        if (!tem && !(r = InserirZerado(dao, 1, ano)))
            return Falhou(passo, r);
    }
    r = t.Confirmar();
    if (!r)
        return Falhou(passo, r);
    // Runs after the commit because it writes to another database, the yearly one. Its failure is
    // only logged: the migration is already stored and still reports success.
    Falhou(QStringLiteral("AtualizaParametroTabelaPreco"), AtualizaParametroTabelaPreco());
    return {};
}

// The UPDATE has no WHERE, so it marks every row of Parametro. It uses a transaction of its own,
// apart from that of the migration.
ResultadoSimples TPrecosXML::AtualizaParametroTabelaPreco()
{
    auto banco = FExercicio.AbrirBanco();
    if (!banco)
        return ResultadoSimples::Falha(banco.Erro());
    TTransacao t(banco.Valor());
    if (!t.Inicio())
        return t.Inicio();
    QSqlQuery q(banco.Valor());
    if (!q.exec(QStringLiteral("UPDATE Parametro SET ImportacaoTabelaPreco = 1")))
        return ResultadoSimples::Falha(Tdm::MensagemErro(q.lastError(), banco.Valor()));
    return t.Confirmar();
}

ResultadoSimples TPrecosXML::IncluirPrecoAnoBase()
{
    const QString passo = QStringLiteral("IncluirPrecoAnoBase");
    TDAO dao(FExercicio.Dados());
    ResultadoSimples r;
    // The default table is the lowest id of kind '1'. Having none is no failure: r is then a
    // success, which is returned with nothing inserted.
    if (!Existe(dao,
                QStringLiteral("SELECT PrecoGrupoContribId FROM PrecoGrupoContrib "
                               "WHERE Tipo = '1' ORDER BY PrecoGrupoContribId"),
                {}, r))
        return Falhou(passo, r);
    const int tabela = dao.FieldByName(QStringLiteral("PrecoGrupoContribId")).toInt();
    const int b = AnoBaseAtual();
    // Existe must come first in the condition because it sets r. An existing record returns
    // success and a failed look-up returns its error; only a confirmed absence goes on to the
    // insert.
    if (Existe(dao,
               QStringLiteral("SELECT 1 AS X FROM Preco WHERE PrecoGrupoContribId = :t "
                              "AND ANOBASE = :a"),
               {{QStringLiteral(":t"), tabela}, {QStringLiteral(":a"), b}}, r)
        || !r)
        return Falhou(passo, r);
    // Each step runs only if the one before succeeded. The result of Rollback is not taken, so r
    // keeps the error that caused it.
    r = dao.BeginTran();
    if (r)
        r = InserirZerado(dao, tabela, b);
    if (r)
        r = dao.Commit();
    if (!r)
        dao.Rollback();
    return Falhou(passo, r);
}

// Can run on every pass of CopiaAnoAnteriorDB: the commands only touch rows not yet in the wanted
// state, and the zeroed record is added only when absent.
ResultadoSimples TPrecosXML::ManutencaoTabelaPreco()
{
    const QString passo = QStringLiteral("ManutencaoTabelaPreco");
    auto banco = FExercicio.Dados().Abrir(EConexao::fdcFiscorCfg);
    if (!banco)
        return Falhou(passo, ResultadoSimples::Falha(banco.Erro()));
    TTransacao t(banco.Valor());
    if (!t.Inicio())
        return Falhou(passo, t.Inicio());
    TDAO dao(FExercicio.Dados());
    // The order counts. Other kinds first become '0', and the last command then makes table 1 the
    // default if it is the only table. For example, a lone table 1 titled 'Tabela Inicial' of kind
    // '2' goes to '0' and then to '1'; with a second table present it stays '0'.
    const QString comandos[] = {
        QStringLiteral("UPDATE PrecoGrupoContrib SET Tipo = '0' WHERE PrecoGrupoContribId <> 0 "
                       "AND Tipo NOT IN ('0', '1')"),
        QStringLiteral("UPDATE PrecoGrupoContrib SET Tipo = '1', Titulo = 'Tabela Inicial' "
                       "WHERE PrecoGrupoContribId = 1 AND Titulo <> 'Tabela Inicial'"),
        QStringLiteral("UPDATE PrecoGrupoContrib SET Tipo = '1', Titulo = 'Tabela Inicial' "
                       "WHERE PrecoGrupoContribId = 1 "
                       "AND Titulo IN ('PADRAO', 'Padrao', 'Padrão', 'PADRÃO')"),
        QStringLiteral("UPDATE PrecoGrupoContrib SET Tipo = '1' WHERE PrecoGrupoContribId = 1 "
                       "AND Tipo = '0' AND (SELECT COUNT(*) FROM PrecoGrupoContrib) = 1"),
    };
    ResultadoSimples r;
    for (const QString& c : comandos)
        if (!(r = dao.Update(c)))
            return Falhou(passo, r);
    const bool tem = Existe(dao,
                            QStringLiteral("SELECT 1 AS X FROM Preco WHERE "
                                           "PrecoGrupoContribId = 1 AND ANOBASE = :b"),
                            {{QStringLiteral(":b"), AnoBaseAtual()}}, r);
    if (!r)
        return Falhou(passo, r);
    if (!tem && !(r = InserirZerado(dao, 1, AnoBaseAtual())))
        return Falhou(passo, r);
    return Falhou(passo, t.Confirmar());
}

// The database in the folder of year y supplies base year y - 1, so with base year 2023 the passes
// read the folders 2023 to 2019 and copy the years 2022 to 2018.
ResultadoSimples TPrecosXML::CopiaAnoAnteriorDB()
{
    const QString passo = QStringLiteral("CopiaAnoAnteriorDB");
    const int b = AnoBaseAtual();
    // In SQL a single NULL makes a whole sum NULL, which would fail the test for more than 0;
    // IFNULL lets a partly filled row still count as priced.
    QStringList soma;
    for (const QString& c : TPrecos::Colunas())
        soma << QStringLiteral("IFNULL(%1, 0)").arg(c);
    ResultadoSimples resultado;
    // A failed pass ends the loop, but only after its own maintenance and the closing of the
    // connection below have run.
    for (int y = b; y >= b - 4 && resultado; --y) {
        const QString arquivo =
            QDir(DIR_Exercicio(QString::number(y))).filePath(QStringLiteral("Dados/Fiscor.adb"));
        if (QFileInfo::exists(arquivo)) {
            // One connection serves all the years in turn, so the path must be set before it is
            // opened and the connection closed at the end of the pass.
            FExercicio.Dados().DefinirCaminho(EConexao::cnAnoAnterior, arquivo);
            auto antigo = FExercicio.Dados().Abrir(EConexao::cnAnoAnterior);
            if (!antigo) {
                resultado = ResultadoSimples::Falha(antigo.Erro());
            } else {
                QSqlQuery q(antigo.Valor());
                q.prepare(QStringLiteral("SELECT * FROM Preco WHERE ANOBASE = ? AND (%1) > 0 "
                                         "LIMIT 1")
                              .arg(soma.join(QStringLiteral(" + "))));
                q.addBindValue(y - 1);
                if (!q.exec()) {
                    resultado =
                        ResultadoSimples::Falha(Tdm::MensagemErro(q.lastError(), antigo.Valor()));
                } else if (q.next()) {
                    TPrecos p;
                    for (int i = 0; i < TPrecos::ITENS; ++i) {
                        const QString& c = TPrecos::Colunas()[static_cast<size_t>(i)];
                        p.Valores[static_cast<size_t>(i)] =
                            LerValor(q.record().value(c)).ValorOu(Valor());
                    }
                    // The values are already in p; finish() makes the query inactive, so nothing
                    // may be read from q after this.
                    q.finish();
                    p.AnoBase = QString::number(y - 1);
                    p.PrecoGrupoContribId = 1;
                    resultado = CopiarParaTabela1(p);
                }
            }
        }
        // Runs even when the year had no database or its copy failed. An empty ServicoAtivo counts
        // as not running. The result is not taken, since ManutencaoTabelaPreco logs its own
        // failures and they do not stop the copy.
        if (!(ServicoAtivo && ServicoAtivo()))
            ManutencaoTabelaPreco();
        FExercicio.Dados().Fechar(EConexao::cnAnoAnterior);
        FExercicio.Dados().DefinirCaminho(EConexao::cnAnoAnterior, QString());
    }
    return Falhou(passo, resultado);
}

// The clearing of duplicates and the new values share one transaction, so a failed write does not
// leave the year without its old rows.
ResultadoSimples TPrecosXML::CopiarParaTabela1(TPrecos& precos)
{
    auto banco = FExercicio.Dados().Abrir(EConexao::fdcFiscorCfg);
    if (!banco)
        return ResultadoSimples::Falha(banco.Erro());
    TTransacao t(banco.Valor());
    if (!t.Inicio())
        return t.Inicio();
    TDAO dao(FExercicio.Dados());
    const QVariantMap ano = {{QStringLiteral(":a"), precos.AnoBase.toInt()}};
    ResultadoSimples r = dao.Select(QStringLiteral("SELECT PrecoId FROM Preco WHERE "
                                                   "PrecoGrupoContribId = 1 AND ANOBASE = :a "
                                                   "ORDER BY PrecoId"),
                                    ano);
    if (!r)
        return r;
    // Id 0 makes Alterar insert, any other id makes it update that row. No row gives 0, and a
    // single row with id 7 gives 7.
    int id = dao.Eof() ? 0 : dao.FieldByName(QStringLiteral("PrecoId")).toInt();
    // Several rows can exist, for example an old row moved to the previous year by MigraPrecosXML
    // beside one imported from its file. With ids 4 and 9 both are deleted and id 0 leads to one
    // fresh row.
    if (dao.Count() > 1) {
        r = dao.Delete(QStringLiteral("DELETE FROM Preco WHERE PrecoGrupoContribId = 1 "
                                      "AND ANOBASE = :a"),
                       ano);
        if (!r)
            return r;
        id = 0;
    }
    precos.PrecoId = id;
    TPrecosDAO precosDAO(FExercicio);
    r = precosDAO.Alterar(precos);
    if (!r)
        return r;
    return t.Confirmar();
}
