// TContribuinte: the taxpayer grids of the selection screens, each with its own columns,
// headings, check boxes, signals and hidden data (the widths and images are the model's).

#include "TContribuinte.h"

#include "BancoRegistro.h"
#include "CargaGrade.h"
#include "ExibicaoContato.h"
#include "TModeloGradeContribuintes.h"

#include <common/ModeloAno.h>

#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <declaration/arquivos/TIndiceDeclaracoes.h>

#include <QFileInfo>
#include <QSqlRecord>

#include <functional>
#include <optional>

namespace {

// Shown if the join finds no group for the taxpayer.
const QString kSemGrupo = QStringLiteral("Sem grupo definido");
// Shown if the join finds no price table for the taxpayer.
const QString kSemTabela = QStringLiteral("Sem tabela definida");

// The headings of the taxpayer's CPF, name, e-mail and group.
const QStringList kColunasIdentificacao = {QStringLiteral("CPF"), QStringLiteral("Contribuinte"),
                                           QStringLiteral("E-mail"), QStringLiteral("Grupo")};

// The contact and declaration columns, the columns of the export and the note that the
// registry, preparation and DARF grids keep hidden.
QStringList ColunasDetalhe()
{
    // The order is tied to TLinhaGrade::Detalhes, which writes by offset: entry i of this list
    // lies i + 5 columns after the CPF. "Status", entry 4, is therefore at CPF + 9 and
    // "Observação", entry 20, at CPF + 25. Inserting or removing an entry means changing those
    // offsets as well.
    return {
        QStringLiteral("Telefone"),     QStringLiteral("Celular"),  QStringLiteral("Tributação"),
        QStringLiteral("Tipo"),         QStringLiteral("Status"),   QStringLiteral("No. Recibo"),
        QStringLiteral("Situação RFB"), QStringLiteral("Situação"), QStringLiteral("Saldo"),
        QStringLiteral("Média"),        QStringLiteral("TP"),       QStringLiteral("Valor"),
        QStringLiteral("Quotas"),       QStringLiteral("Banco"),    QStringLiteral("Agencia"),
        QStringLiteral("CC"),           QStringLiteral("Emissão"),  QStringLiteral("VL"),
        QStringLiteral("Vencimento"),   QStringLiteral("Pagto"),    QStringLiteral("Observação")};
}

// The headings of the preparation and DARF grids: `vazias` columns without heading, the
// taxpayer's identification, the column `propria` and the hidden details.
QStringList TitulosDetalhados(int vazias, const QString& propria)
{
    // The width is `vazias` + 28: four columns of identification, one of its own, 21 details and
    // two blank ones. Preparation with 2 gets 30 columns, so its last is 29; DARF with 1 gets 29.
    QStringList t = QStringList(vazias) + kColunasIdentificacao;
    t << propria << ColunasDetalhe() << QStringList(2);
    return t;
}

// Begins in the middle of the select list and carries the FROM, so the text before it must end
// with a comma and a blank. Its own trailing blank lets a WHERE, an ORDER BY or kJuncaoTabela
// follow. GrupoEncontrado comes from the joined table and is NULL when the group does not exist.
const QString kJuncaoGrupo = QStringLiteral(
    "g.GrupoId AS GrupoEncontrado, g.Descricao AS DescricaoGrupo FROM Contribuinte c "
    "LEFT JOIN Grupo g ON g.GrupoId = c.GrupoId ");
// Goes directly after kJuncaoGrupo, whose alias c it uses. A statement with this join selects
// p.Titulo as TituloTabela, which Tabela reads.
const QString kJuncaoTabela =
    QStringLiteral("LEFT JOIN PrecoGrupoContrib p ON p.PrecoGrupoContribId = c.IdTabelaPreco ");

using ESinal = TModeloGradeContribuintes::ESinal;
using registro::TLinhaCarregada;

// One grid row being written: its cells by column, images by column (the grid's image for
// each signal).
class TLinhaGrade
{
public:
    // Sizes the cells by the grid's present column count, so DefinirColunas must have run before a
    // row is created. With fewer columns the writes by index would fall outside the lists.
    explicit TLinhaGrade(const TModeloGradeContribuintes& grade)
        : FGrade(grade), FTextos(grade.columnCount()), FIcones(grade.columnCount(), -1)
    {}
    void Texto(int coluna, const QString& texto) { FTextos[coluna] = texto; }
    // CPF, name, e-mail and group from the grid's CPF column on.
    void Identificacao(const QSqlRecord& r);
    // The hidden details after them: birth date, phones, status, receipt, situation at the tax
    // authority and the note.
    void Detalhes(const QSqlRecord& r);
    // Stores the image number, not the signal; a column never given a signal keeps -1, which is no
    // image.
    void Sinal(int coluna, ESinal sinal) { FIcones[coluna] = FGrade.Imagem(sinal); }
    // The row of the record `r`, in the group of its taxpayer.
    TLinhaCarregada Linha(const QSqlRecord& r, bool comDeclaracao = false,
                          const QVariant& dado = {}) const
    {
        // Column 0 becomes the caption and the others move down by one, so callers can go on
        // thinking in grid columns. A NULL GrupoEncontrado converts to 0, the value for taxpayers
        // without a group.
        TLinhaListView l;
        l.Caption = FTextos.value(0);
        l.SubItens = FTextos.mid(1);
        l.ImagensSubItens = FIcones.mid(1);
        l.GrupoId = r.value(QStringLiteral("GrupoEncontrado")).toInt();
        return {l, comDeclaracao, dado};
    }

private:
    // Held by reference, so the grid must outlive the row; the loaders create a row per record and
    // drop it at once.
    const TModeloGradeContribuintes& FGrade;
    // Indexed by grid column, with column 0 included.
    QStringList FTextos;
    QList<int> FIcones;
};

// Tests the joined group's key and not its description, so an existing group with an empty
// description shows an empty cell instead of the placeholder.
QString Grupo(const QSqlRecord& r)
{
    return r.value(QStringLiteral("GrupoEncontrado")).isNull()
               ? kSemGrupo
               : r.value(QStringLiteral("DescricaoGrupo")).toString();
}

// Tests the title itself: NULL means no price table was found, while an empty title is shown as it
// is.
QString Tabela(const QSqlRecord& r)
{
    const QVariant t = r.value(QStringLiteral("TituloTabela"));
    return t.isNull() ? kSemTabela : t.toString();
}

QString Email(const QSqlRecord& r)
{
    return EmailParaExibir(r.value(QStringLiteral("Email")).toString());
}

QString Telefone(const QSqlRecord& r)
{
    return TelefoneParaExibir(r.value(QStringLiteral("Telefone")).toString(), 10);
}

QString Celular(const QSqlRecord& r)
{
    return TelefoneParaExibir(r.value(QStringLiteral("Celular")).toString(), 11);
}

// A result shorter than a full date of ten characters, such as "31/12/2000", is not shown.
QString Nascimento(const QSqlRecord& r)
{
    const QString data = registro::DataDoBanco(r.value(QStringLiteral("DataNascimento")));
    return data.size() < 10 ? QString() : data;
}

// Works on the text, unlike a numeric test: NULL, blank, "0" and "N" are off, while "S" and "1"
// are on. This lets flags stored as letters and as numbers share one test.
bool NaoZero(const QVariant& v)
{
    const QString t = v.toString().trimmed();
    return !t.isEmpty() && t != u"0" && t != u"N";
}

void TLinhaGrade::Identificacao(const QSqlRecord& r)
{
    // The column comes from the grid because it differs between layouts: 3 in the registry's, 1 in
    // the DARF's. The three cells after it must stay in the order of kColunasIdentificacao.
    const int coluna = FGrade.ColunaCpf();
    Texto(coluna, r.value(QStringLiteral("Cpf")).toString());
    Texto(coluna + 1, r.value(QStringLiteral("Nome")).toString());
    Texto(coluna + 2, Email(r));
    Texto(coluna + 3, Grupo(r));
}

void TLinhaGrade::Detalhes(const QSqlRecord& r)
{
    // Starts right after the group. With the CPF in column 3, `coluna` is 7: birth date at 7,
    // phones at 8 and 9, status at 12, receipt at 13, situation at the tax authority at 14, note
    // at 28. Offsets 3 and 4, "Tributação" and "Tipo", are skipped for the caller to fill. The
    // statement must select each field read here.
    const int coluna = FGrade.ColunaCpf() + 4;
    Texto(coluna, Nascimento(r));
    Texto(coluna + 1, Telefone(r));
    Texto(coluna + 2, Celular(r));
    Texto(coluna + 5, NaoZero(r.value(QStringLiteral("Fechado")))
                          ? QStringLiteral("Finalizada")
                          : QStringLiteral("Em Andamento"));
    Texto(coluna + 6, r.value(QStringLiteral("NumRecibo")).toString());
    Texto(coluna + 7, r.value(QStringLiteral("StatusReceita")).toString());
    Texto(coluna + 21, r.value(QStringLiteral("Observacao")).toString());
}

// The declaration file named in the row exists and its year is `ano`.
bool ArquivoDoAno(const QSqlRecord& r, const QString& ano)
{
    // The year and the path are compared first, so the disk is touched only for rows that can
    // still qualify.
    const QString arquivo = r.value(QStringLiteral("NomeArquivoXML")).toString();
    return r.value(QStringLiteral("AnoDeclaracao")).toString().trimmed() == ano
           && !arquivo.isEmpty() && QFileInfo(arquivo).isFile();
}

// The rows of a grid of identified taxpayers: each record that passes `passa` gets the CPF,
// name, e-mail and group, then what `completar` writes; the number of rows.
int CarregarIdentificados(
    TModeloGradeContribuintes& grade, QSqlQuery& q, const registro::TFiltroCpf& passa,
    const std::function<TLinhaCarregada(TLinhaGrade&, const QSqlRecord&)>& completar = {})
{
    // Binds a loader's own cells to the common loop in registro::CarregarGrade. The identification
    // is written first, so `completar` may overwrite it; an empty `completar` leaves just those
    // four cells. The lambda captures by reference, so what it captures has to live until this
    // call returns.
    return registro::CarregarGrade(
        grade, q,
        [&](const QSqlRecord& r) -> std::optional<TLinhaCarregada> {
            TLinhaGrade l(grade);
            l.Identificacao(r);
            return completar ? completar(l, r) : l.Linha(r);
        },
        passa);
}

// Runs the statement of a loader: the open query, or the failure.
Resultado<QSqlQuery> Abrir(const TExercicio& exercicio, TModeloGradeContribuintes& grade,
                           const QString& sql, const QVariantList& valores = {})
{
    // Cleared before the query, so after a failure the grid is empty and does not go on showing
    // the previous list.
    grade.Limpar();
    return registro::ConsultarRegistro(exercicio, sql, valores);
}

}   // namespace

// Takes the first field of each entry as its CPF and skips entries without fields. Order and
// duplicates are kept, and the text is not checked.
QStringList TContribuinte::GerarStringCpfsSelecionados(const QList<QStringList>& lista)
{
    QStringList cpfs;
    for (const QStringList& entrada : lista) {
        if (!entrada.isEmpty())
            cpfs << entrada.constFirst();
    }
    return cpfs;
}

// The plainest grid: four columns and no hidden data. The headings are set without looking for
// rows first, so they also appear over an empty list.
Resultado<int> TContribuinte::CarregaGridContribuinteBase(TModeloGradeContribuintes& grade,
                                                          bool AComDeclaracao, bool AAnoAtual,
                                                          bool ACheckCpf)
{
    auto q =
        Abrir(Exercicio(), grade,
              QStringLiteral("SELECT c.ContribuinteId, c.Cpf, c.Nome, c.Email, ") + kJuncaoGrupo);
    if (!q)
        return Resultado<int>::Falha(q.Erro());
    grade.DefinirColunas(TModeloGradeContribuintes::EGrade::Contribuintes, kColunasIdentificacao);
    // Column 0 carries the check box, or -1 for a grid without one.
    grade.DefinirColunaMarca(ACheckCpf ? 0 : -1);
    return CarregarIdentificados(grade, q.Valor(),
                                 registro::FiltroDeclaracao(*this, AComDeclaracao, AAnoAtual));
}

// Has two modes. With ASeparacao the statement keeps complete declarations that are not closed and
// have dependents, and the rows get images, status and number of dependents. Otherwise every
// taxpayer is a candidate and those columns stay blank.
Resultado<int> TContribuinte::CarregaGridContribuinte(TModeloGradeContribuintes& grade,
                                                      bool AComDeclaracao, bool AAnoAtual,
                                                      bool ACheckCpf, bool ASeparacao)
{
    QString sql =
        QStringLiteral("SELECT c.ContribuinteId, c.Cpf, c.Nome, c.Email, c.ModeloDeclaracao, "
                       "c.SaldoNegativo, c.Fechado, c.NumDependentes, ")
        + kJuncaoGrupo;
    QVariantList valores;
    if (ASeparacao) {
        // IFNULL keeps taxpayers whose Fechado is NULL, as NULL <> 1 alone would drop them. The
        // three values are bound in the order of the marks: model 1, closed 1, dependents 0.
        sql += QStringLiteral("WHERE c.ModeloDeclaracao = ? AND IFNULL(c.Fechado, 0) <> ? "
                              "AND c.NumDependentes > ?");
        valores = {1, 1, 0};
    }
    auto q = Abrir(Exercicio(), grade, sql, valores);
    if (!q)
        return Resultado<int>::Falha(q.Erro());
    // The headings depend on whether there are rows, so the first record is fetched here.
    // CarregarGrade then receives a query already standing on it, whereas
    // CarregaGridContribuinteBase hands over one that has not been moved.
    const bool vazio = !q.Valor().next();
    // Nine columns: the check box at 0, the identification at 1 to 4, two image columns at 5 and
    // 6, the status at 7 and the dependents at 8. The cells written further down use these fixed
    // numbers.
    grade.DefinirColunas(TModeloGradeContribuintes::EGrade::Selecao,
                         QStringList(1) + kColunasIdentificacao
                             + QStringList{QString(), QString(), QStringLiteral("Status"),
                                           vazio ? QStringLiteral("No. Dependentes")
                                                 : QStringLiteral("Dependentes")});
    grade.DefinirColunaMarca(ACheckCpf ? 0 : -1);
    if (vazio)
        return 0;
    return CarregarIdentificados(
        grade, q.Valor(), registro::FiltroDeclaracao(*this, AComDeclaracao, AAnoAtual),
        [&](TLinhaGrade& l, const QSqlRecord& r) {
            if (ASeparacao) {
                l.Sinal(5, r.value(QStringLiteral("ModeloDeclaracao")).toInt() == 1
                               ? ESinal::Completa
                               : ESinal::Simplificada);
                l.Sinal(6, NaoZero(r.value(QStringLiteral("SaldoNegativo")))
                               ? ESinal::SaldoNegativo
                               : ESinal::SaldoPositivo);
                l.Texto(7, NaoZero(r.value(QStringLiteral("Fechado")))
                               ? QStringLiteral("Finalizado")
                               : QStringLiteral("Em Andamento"));
                l.Texto(8, r.value(QStringLiteral("NumDependentes")).toString());
            }
            return l.Linha(r);
        });
}

// Follows the exchange with the tax authority: situation, letter and receipt. The third parameter
// is unused, and AComDeclaracao is checked against the file named in the row instead of through
// FiltroDeclaracao.
Resultado<int> TContribuinte::CarregaGridContribuinteStatus(TModeloGradeContribuintes& grade,
                                                            bool AComDeclaracao, bool,
                                                            bool ACheckCpf,
                                                            bool AOcultarNaoTransmitida)
{
    QString sql =
        QStringLiteral("SELECT c.ContribuinteId, c.Cpf, c.Nome, c.Email, c.DataNascimento, "
                       "c.StatusReceita, c.StatusEnvioCarta, c.NumRecibo, c.GrupoId, "
                       "c.StatusRfbOrigem, c.AnoDeclaracao, c.NomeArquivoXML, ")
        + kJuncaoGrupo;
    // Leaves out taxpayers without a receipt number, whether it was never set (NULL) or is an
    // empty string.
    if (AOcultarNaoTransmitida)
        sql += QStringLiteral("WHERE c.NumRecibo IS NOT NULL AND c.NumRecibo <> ''");
    auto q = Abrir(Exercicio(), grade, sql);
    if (!q)
        return Resultado<int>::Falha(q.Erro());
    // The birth date stands between name and e-mail and the group near the end, so Identificacao,
    // which writes four neighbouring cells, does not fit. The cells below are set one by one in
    // the order of this list.
    grade.DefinirColunas(TModeloGradeContribuintes::EGrade::SituacaoRfb,
                         {QStringLiteral("CPF"), QStringLiteral("Contribuinte"),
                          QStringLiteral("Data Nascimento"), QStringLiteral("E-mail"), QString(),
                          QStringLiteral("Situação RFB"), QString(),
                          QStringLiteral("Carta Enviada"), QStringLiteral("No. Recibo"),
                          QStringLiteral("Grupo"), QStringLiteral("ContribuinteId")});
    grade.DefinirColunaMarca(ACheckCpf ? 0 : -1);
    const QString exercicio = Exercicio().Exercicio();
    return registro::CarregarGrade(
        grade, q.Valor(), [&](const QSqlRecord& r) -> std::optional<TLinhaCarregada> {
            // Returning no row leaves the record out of the grid. The year compared is the
            // exercise's, also during preparation.
            if (AComDeclaracao && !ArquivoDoAno(r, exercicio))
                return std::nullopt;
            const QString carta = r.value(QStringLiteral("StatusEnvioCarta")).toString();
            TLinhaGrade l(grade);
            l.Texto(0, r.value(QStringLiteral("Cpf")).toString());
            l.Texto(1, r.value(QStringLiteral("Nome")).toString());
            l.Texto(2, Nascimento(r));
            l.Texto(3, Email(r));
            // Columns 4 and 6 have no heading and show an image only when the condition holds;
            // otherwise they stay at -1.
            if (r.value(QStringLiteral("StatusRfbOrigem")).toInt() == 1)
                l.Sinal(4, ESinal::OrigemRfb);
            l.Texto(5, r.value(QStringLiteral("StatusReceita")).toString());
            if (carta == u"Enviada")
                l.Sinal(6, ESinal::CartaEnviada);
            l.Texto(7, carta);
            l.Texto(8, r.value(QStringLiteral("NumRecibo")).toString());
            l.Texto(9, Grupo(r));
            // Keeps the record's key in the last column.
            l.Texto(10, r.value(QStringLiteral("ContribuinteId")).toString());
            return l.Linha(r);
        });
}

// The registry's layout of 33 columns. Its own cells use fixed numbers, while Identificacao and
// Detalhes count from the grid's CPF column; both agree as long as the CPF stands in column 3.
Resultado<int> TContribuinte::CarregaGridCadastroContribuinte(TModeloGradeContribuintes& grade,
                                                              bool AComDeclaracao)
{
    auto q = Abrir(
        Exercicio(), grade,
        QStringLiteral(
            "SELECT c.ContribuinteId, c.Cpf, c.Nome, c.Email, c.DataNascimento, c.Celular, "
            "c.Telefone, c.GrupoId, c.SaldoNegativo, c.Fechado, c.StatusReceita, c.NumRecibo, "
            "c.TipoDeclaracao, c.ModeloDeclaracao, c.AnoDeclaracao, c.NomeArquivoXML, "
            "c.Observacao, c.Integrado, c.INTEGRACAO_RETORNO, c.INTEGRACAO_CODIGO_USUARIO, "
            "c.LoginPortal, p.Titulo AS TituloTabela, ")
            + kJuncaoGrupo + kJuncaoTabela);
    if (!q)
        return Resultado<int>::Falha(q.Erro());
    // Decided by the statement alone, before the filter: if AComDeclaracao later drops each row,
    // the full headings remain.
    const bool vazio = !q.Valor().next();
    // Columns 3 to 6 identify the taxpayer; without rows only they and the price table have
    // headings.
    QStringList titulos = QStringList(3) + kColunasIdentificacao;
    // The 22 blanks replace the birth date and the 21 details, so the price table keeps column 29
    // in both cases (3 + 4 + 22 = 29).
    if (vazio)
        titulos << QStringList(22);
    else
        titulos << QStringLiteral("Nascimento") << ColunasDetalhe();
    titulos << QStringLiteral("Tabela de Preços") << QStringList(3);
    grade.DefinirColunas(TModeloGradeContribuintes::EGrade::Cadastro, titulos);
    if (vazio)
        return 0;
    const bool preparacao = Exercicio().Preparacao();
    // In preparation the declaration on file has to be of the base year, otherwise of the
    // exercise.
    const QString ano = preparacao ? Exercicio().AnoBase() : Exercicio().Exercicio();
    return registro::CarregarGrade(
        grade, q.Valor(), [&](const QSqlRecord& r) -> std::optional<TLinhaCarregada> {
            // Serves twice: it filters when AComDeclaracao is set, and it goes along with the row
            // as its flag, so an unfiltered grid still knows which taxpayers have a file.
            const bool comDeclaracao = ArquivoDoAno(r, ano);
            if (AComDeclaracao && !comDeclaracao)
                return std::nullopt;
            TLinhaGrade l(grade);
            // "S" marks an integrated taxpayer, and "N" a refused one only if the portal's return
            // text is filled in. An "N" without that text, or a blank, shows no image.
            const QString integrado = r.value(QStringLiteral("Integrado")).toString().trimmed();
            if (integrado == u"S")
                l.Sinal(2, ESinal::PortalIntegrado);
            else if (integrado == u"N"
                     && !r.value(QStringLiteral("INTEGRACAO_RETORNO")).toString().isEmpty())
                l.Sinal(2, ESinal::PortalRecusado);
            l.Identificacao(r);
            l.Detalhes(r);
            // Fills the two cells that Detalhes skips. Only the value 1 gives "C" here and "R" in
            // the next one; NULL falls to "S" and "O".
            l.Texto(10, r.value(QStringLiteral("ModeloDeclaracao")).toInt() == 1
                            ? QStringLiteral("C")
                            : QStringLiteral("S"));
            l.Texto(11, r.value(QStringLiteral("TipoDeclaracao")).toInt() == 1
                            ? QStringLiteral("R")
                            : QStringLiteral("O"));
            l.Texto(29, Tabela(r));
            return l.Linha(r, comDeclaracao);
        });
}

// Besides the grid it fills FListaContribuintes with a line per taxpayer, in the statement's order
// by name.
Resultado<int> TContribuinte::CarregaGridContribuinteBaseChkSep(TModeloGradeContribuintes& grade,
                                                                bool AComDeclaracao,
                                                                bool AAnoAtual)
{
    auto q = Abrir(Exercicio(), grade,
                   QStringLiteral("SELECT c.ContribuinteId, c.Cpf, c.Nome, c.Email, "
                                  "c.DataNascimento, c.Celular, c.Telefone, c.GrupoId, "
                                  "c.SaldoNegativo, c.Fechado, c.StatusReceita, c.NumRecibo, "
                                  "c.TipoDeclaracao, c.Observacao, ")
                       + kJuncaoGrupo + QStringLiteral("ORDER BY c.Nome"));
    if (!q)
        return Resultado<int>::Falha(q.Erro());
    if (!q.Valor().next())
        return 0;
    grade.DefinirColunas(TModeloGradeContribuintes::EGrade::Preparacao,
                         TitulosDetalhados(2, QStringLiteral("Nascimento")));
    FListaContribuintes.clear();
    if (AComDeclaracao) {
        const int exercicio = Exercicio().Exercicio().toInt();
        // A folder counts as found when the path is neither empty nor the marker that
        // DiretorioIrpfNaoEncontrado returns.
        const auto achado = [](const QString& pasta) {
            return !pasta.isEmpty() && pasta != DiretorioIrpfNaoEncontrado();
        };
        // One of two years is enough: for exercise 2024 the folder of 2024 or that of 2023. With
        // neither, the grid keeps its headings and no rows, and the list stays empty.
        if (!achado(DIR_IRPF(exercicio)) && !achado(DIR_IRPF(exercicio - 1)))
            return 0;
    }
    // The rectifying flag of each row, from the index of the working tax program (read once).
    std::optional<TIndiceDeclaracoes> indice;
    {
        const int ano = Exercicio().Preparacao() ? Exercicio().AnoBase().toInt()
                                                 : Exercicio().Exercicio().toInt();
        // A failed read is not an error for the grid: `indice` stays empty and the rows show "Não"
        // in the rectifying column.
        auto lido = TIndiceDeclaracoes::Ler(DIR_IRPF(ano));
        if (lido)
            indice = std::move(lido.Valor());
    }
    return CarregarIdentificados(
        grade, q.Valor(), registro::FiltroDeclaracao(*this, AComDeclaracao, AAnoAtual, true),
        [&](TLinhaGrade& l, const QSqlRecord& r) {
            const QString nome = r.value(QStringLiteral("Nome")).toString();
            l.Detalhes(r);
            // Points into `indice`, which lives until the function ends. It is null without an
            // index or if the CPF has no entry there, and both cases are shown as "Não".
            const TEntradaIndice* entrada =
                indice ? indice->Procurar(r.value(QStringLiteral("Cpf")).toString()) : nullptr;
            // With two blank columns the CPF is at 2, so this is column 10, under the heading
            // "Tipo"; Detalhes leaves it free.
            l.Texto(grade.ColunaCpf() + 8, entrada && entrada->Retificadora()
                                               ? QStringLiteral("Sim")
                                               : QStringLiteral("Não"));
            // The last of the 30 columns has no heading and repeats the group's name.
            l.Texto(29, Grupo(r));
            // Written in the form "CPF - name".
            FListaContribuintes << r.value(QStringLiteral("Cpf")).toString()
                                       + QStringLiteral(" - ") + nome;
            return l.Linha(r);
        });
}

// Limited to the CPFs passed in; an empty selection adds no WHERE and so loads every taxpayer that
// the filter lets through, not none.
Resultado<int>
TContribuinte::CarregaGridContribuinteBaseChkSepTelaDarf(TModeloGradeContribuintes& grade,
                                                         const QList<QStringList>& ListaCpfsSel,
                                                         bool AComDeclaracao, bool AAnoAtual)
{
    QString sql = QStringLiteral("SELECT c.ContribuinteId, c.Cpf, c.Nome, c.Email, "
                                 "c.DataNascimento, c.Celular, c.Telefone, c.GrupoId, "
                                 "c.SaldoNegativo, c.Fechado, c.StatusReceita, c.NumRecibo, "
                                 "c.TipoDeclaracao, c.Observacao, p.Titulo AS TituloTabela, ")
                  + kJuncaoGrupo + kJuncaoTabela;
    QVariantList valores;
    const QStringList cpfs = GerarStringCpfsSelecionados(ListaCpfsSel);
    if (!cpfs.isEmpty()) {
        QStringList marcas;
        for (const QString& cpf : cpfs) {
            // One mark per CPF, with the values bound in the same order: three CPFs give "IN
            // (?,?,?)". The numbers thus never become part of the statement's text.
            marcas << QStringLiteral("?");
            valores << cpf;
        }
        sql += QStringLiteral("WHERE c.Cpf IN (") + marcas.join(u',') + u')';
    }
    auto q = Abrir(Exercicio(), grade, sql, valores);
    if (!q)
        return Resultado<int>::Falha(q.Erro());
    if (!q.Valor().next())
        return 0;
    grade.DefinirColunas(TModeloGradeContribuintes::EGrade::Darf,
                         TitulosDetalhados(1, QStringLiteral("Tabela de Preços")));
    // Each taxpayer's folder listed once for the filter (and, in the caller's pass, for what
    // reads the declarations next).
    const TPassagemDadosIrpf passagem;
    return CarregarIdentificados(grade, q.Valor(),
                                 registro::FiltroDeclaracao(*this, AComDeclaracao, AAnoAtual),
                                 [&](TLinhaGrade& l, const QSqlRecord& r) {
                                     // Column 5 holds the price table where Detalhes would put the
                                     // birth date, so the cells are written singly. With the CPF
                                     // at 1, the phones at 6 and 7 match TitulosDetalhados; the
                                     // columns after them stay blank although some have headings.
                                     l.Texto(5, Tabela(r));
                                     l.Texto(6, Telefone(r));
                                     l.Texto(7, Celular(r));
                                     // The group's name travels as the row's data, in addition to
                                     // its cell in column 4.
                                     return l.Linha(r, false, Grupo(r));
                                 });
}

// Loads the whole registry by name, without a filter. The object's own data is reset first, even
// if the query then fails, so what the fields held must be stored or copied before the call.
ResultadoSimples TContribuinte::CarregarAdvStringGrid(TModeloGradeContribuintes& grade)
{
    LimparInformacoes();
    auto q = Abrir(Exercicio(), grade,
                   QStringLiteral("SELECT c.ContribuinteId, c.Cpf, c.Nome, c.Email, "
                                  "c.Celular, c.Telefone, c.DataNascimento, ")
                       + kJuncaoGrupo + QStringLiteral("ORDER BY c.Nome"));
    if (!q)
        return ResultadoSimples::Falha(q.Erro());
    // No taxpayers is a success; the grid has been cleared, but its columns are not set for this
    // layout.
    if (!q.Valor().next())
        return {};
    grade.DefinirColunas(TModeloGradeContribuintes::EGrade::Lista,
                         kColunasIdentificacao
                             + QStringList{QStringLiteral("DDD Telefone"),
                                           QStringLiteral("DDD Celular"),
                                           QStringLiteral("Data Nasc."), QStringLiteral("ID")});
    // The empty braces stand for an empty filter. The number of rows returned is dropped, as this
    // method reports only success or failure.
    CarregarIdentificados(grade, q.Valor(), {}, [](TLinhaGrade& l, const QSqlRecord& r) {
        l.Texto(4, Telefone(r));
        l.Texto(5, Celular(r));
        // Shown as the database delivers it, without the conversion that Nascimento makes for the
        // other grids.
        l.Texto(6, r.value(QStringLiteral("DataNascimento")).toString());
        // The record's key in the "ID" column ties a row back to its taxpayer.
        l.Texto(7, r.value(QStringLiteral("ContribuinteId")).toString());
        return l.Linha(r);
    });
    return {};
}
