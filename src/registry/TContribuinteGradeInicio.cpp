// TContribuinte: the older home page's grid with its counters, and the subsets behind them.

#include "TContribuinte.h"

#include "BancoRegistro.h"
#include "CargaGrade.h"
#include "ExibicaoContato.h"
#include "TModeloGradeContribuintes.h"

#include <declaration/TDeclaracao.h>
#include <declaration/cadastro/TDependentes.h>
#include <declaration/resumo/TResumo.h>
#include <declaration/resumo/TResumoIdentificadorDec.h>

#include <QSqlRecord>

namespace {

using ESinal = TModeloGradeContribuintes::ESinal;
using EGrade = TModeloGradeContribuintes::EGrade;

// Stands in for an empty group description in Linha.
const QString kSemGrupo = QStringLiteral("Sem grupo definido");
// Colour of the counters that call for attention: negative balance, open pendencies and "Com
// pendência" at the tax authority.
const QString kVermelho = QStringLiteral("#FF2F2F");

// Cuts one list of 19 headings to the width asked for, so both layouts agree on the shared
// columns. CarregaGridHome takes all 19, the subsets take 11 and end at "Situação RFB". Columns 5
// to 7 have no heading because they show images.
QStringList Titulos(int colunas)
{
    const QStringList t{QString(),
                        QString(),
                        QStringLiteral("CPF"),
                        QStringLiteral("Contribuinte"),
                        QStringLiteral("Grupo"),
                        QString(),
                        QString(),
                        QString(),
                        QStringLiteral("Status"),
                        QStringLiteral("No. Recibo"),
                        QStringLiteral("Situação RFB"),
                        QStringLiteral("Tributação"),
                        QStringLiteral("Tipo"),
                        QStringLiteral("Email"),
                        QStringLiteral("Nascimento"),
                        QStringLiteral("Telefone"),
                        QStringLiteral("Celular"),
                        QStringLiteral("Observação"),
                        QString()};
    return t.mid(0, colunas);
}

// Numeric test: NULL and text that is not a number count as zero.
bool NaoZero(const QVariant& v)
{
    return !v.isNull() && v.toDouble() != 0.0;
}

// The limit of the overdue test: today at 00:00:00.
QString LimiteVencimento()
{
    // Shared by the counter in CarregaGridHome and the list in CarregaGridHomePendenciasVenc, so
    // both apply the same limit. The comparison there is a strict "less than": a target date of
    // yesterday is overdue, one of today is not.
    return registro::HojeParaComparar();
}

// Columns 0 to 10 of a row (and 11 to 18 when `colunas` is 19); `status` fixed or from Fechado.
TLinhaListView Linha(const TModeloGradeContribuintes& grade, const QSqlRecord& r, int colunas,
                     const QString& statusFixo = {})
{
    // Texts and images are first laid out by grid column and only split into caption and sub-items
    // at the end, so the indexes below match those of Titulos.
    QStringList t(colunas);
    QList<int> icones(colunas, -1);
    const bool completa = r.value(QStringLiteral("ModeloDeclaracao")).toInt() == 1;
    const bool retificadora = r.value(QStringLiteral("TipoDeclaracao")).toInt() == 1;
    t[2] = r.value(QStringLiteral("Cpf")).toString();
    t[3] = r.value(QStringLiteral("Nome")).toString();
    // A missing group and a group with an empty description look the same here.
    const QString grupo = r.value(QStringLiteral("DescricaoGrupo")).toString();
    t[4] = grupo.isEmpty() ? kSemGrupo : grupo;
    icones[5] = grade.Imagem(completa ? ESinal::Completa : ESinal::Simplificada);
    icones[6] = grade.Imagem(retificadora ? ESinal::Retificadora : ESinal::Original);
    // From 1 upward the flag means a negative balance; NULL reads as 0 and gives the positive
    // image. CarregaGridHome counts with the same test.
    icones[7] = grade.Imagem(r.value(QStringLiteral("SaldoNegativo")).toDouble() >= 1
                                 ? ESinal::SaldoNegativo
                                 : ESinal::SaldoPositivo);
    // The subsets that select by Fechado pass their status in, so the text cannot differ from the
    // list the row stands in. Without a fixed text, NULL and 0 read as "Em Andamento".
    t[8] = !statusFixo.isEmpty()                         ? statusFixo
           : NaoZero(r.value(QStringLiteral("Fechado"))) ? QStringLiteral("Finalizada")
                                                         : QStringLiteral("Em Andamento");
    t[9] = r.value(QStringLiteral("NumRecibo")).toString();
    t[10] = r.value(QStringLiteral("StatusReceita")).toString();
    // These fields are selected by CarregaGridHome but not by kColunasVariante, so a row of 11
    // columns must not reach for them.
    if (colunas > 11) {
        t[11] = completa ? QStringLiteral("C") : QStringLiteral("S");
        t[12] = retificadora ? QStringLiteral("R") : QStringLiteral("O");
        t[13] = EmailParaExibir(r.value(QStringLiteral("Email")).toString());
        t[14] = registro::DataDoBanco(r.value(QStringLiteral("DataNascimento")));
        t[15] = r.value(QStringLiteral("Telefone")).toString();
        t[16] = r.value(QStringLiteral("Celular")).toString();
        t[17] = r.value(QStringLiteral("Observacao")).toString();
    }
    TLinhaListView l;
    // Column 0 becomes the caption and the rest moves down by one: the image of column 5 ends up
    // at ImagensSubItens[4].
    l.Caption = t.value(0);
    l.SubItens = t.mid(1);
    l.ImagensSubItens = icones.mid(1);
    l.GrupoId = r.value(QStringLiteral("GrupoId")).toInt();
    return l;
}

// At zero the label's colour is left as it was; from 1 on it takes `cor`.
void Contar(TRotuloInicio& rotulo, int quantidade, const QString& cor)
{
    rotulo.Quantidade = quantidade;
    rotulo.Texto = QString::number(quantidade);
    if (quantidade > 0)
        rotulo.Cor = cor;
}

// The fields that Linha needs for columns 0 to 10. It ends after the join with a blank, so that
// Variante can append its WHERE.
const QString kColunasVariante = QStringLiteral(
    "SELECT c.ContribuinteId, c.Cpf, c.Nome, c.GrupoId, c.SaldoNegativo, c.Fechado, "
    "c.StatusReceita, c.NumRecibo, c.TipoDeclaracao, c.ModeloDeclaracao, "
    "g.Descricao AS DescricaoGrupo FROM Contribuinte c LEFT JOIN Grupo g ON g.GrupoId = c.GrupoId ");

}   // namespace

// Fills the 19 columns and counts in the same pass, after the filter, so the counters describe the
// rows on screen. Rows whose declaration is to be read again have their stored values refreshed on
// the way, which means that loading this grid can write to the registry. The last parameter is not
// used.
Resultado<TContadoresInicio> TContribuinte::CarregaGridHome(TModeloGradeContribuintes& AGrid,
                                                            bool AComDeclaracao, bool AAnoAtual,
                                                            bool)
{
    AGrid.Limpar();
    // The two subqueries count different things. QT_PENDENCIA is 0 or 1 per taxpayer, QT_PEND_VENC
    // is the number of overdue pendencies. One taxpayer with three overdue ones adds 1 to the
    // first counter and 3 to the second. COALESCE makes a NULL delivery count as open, just like
    // an empty one.
    auto q = registro::ConsultarRegistro(
        Exercicio(),
        QStringLiteral(
            "SELECT c.ContribuinteId, c.Cpf, c.Nome, c.Email, c.DataNascimento, c.Telefone, "
            "c.Celular, c.GrupoId, c.SaldoNegativo, c.Fechado, c.StatusReceita, c.NumRecibo, "
            "c.TipoDeclaracao, c.Observacao, c.NumDependentes, c.ModeloDeclaracao, "
            "g.Descricao AS DescricaoGrupo, "
            "(SELECT CASE WHEN COUNT(*) > 0 THEN 1 ELSE 0 END FROM Pendencia p "
            " WHERE p.ContribuinteId = c.ContribuinteId AND COALESCE(p.Entrega, '') = '') "
            " AS QT_PENDENCIA, "
            "(SELECT COUNT(*) FROM Pendencia p WHERE p.ContribuinteId = c.ContribuinteId "
            " AND COALESCE(p.Entrega, '') = '' AND p.DataAlvo < ?) AS QT_PEND_VENC "
            "FROM Contribuinte c LEFT JOIN Grupo g ON g.GrupoId = c.GrupoId"),
        {LimiteVencimento()});
    if (!q)
        return Resultado<TContadoresInicio>::Falha(q.Erro());
    // Done after the query has succeeded and before the rows are built, since they take their
    // images from this grid.
    AGrid.DefinirGrade(EGrade::Inicio);
    AGrid.DefinirColunas(EGrade::Inicio, Titulos(19));
    AGrid.DefinirColunaMarca(-1);
    const registro::TFiltroCpf passa =
        registro::FiltroDeclaracao(*this, AComDeclaracao, AAnoAtual);
    int saldo = 0, pendencia = 0, vencidas = 0, andamento = 0, finalizado = 0, malha = 0;
    std::vector<std::pair<TLinhaListView, bool>> linhas;
    while (q.Valor().next()) {
        QSqlRecord r = q.Valor().record();
        const QString cpf = r.value(QStringLiteral("Cpf")).toString();
        // The filter may be empty, which lets each row through; calling it unchecked would fail.
        if (passa && !passa(cpf))
            continue;
        // Refreshes the model, the type and the number of dependents from the declaration file
        // before the row is built.
        if (DeclaracaoAnoAtualAtualizada(cpf)) {
            // Read again; what it says is stored only when it loads, so a declaration that
            // cannot be read now is tried again next time.
            const QString arquivo = CaminhoXMLDeclaracao(cpf, AAnoAtual);
            TDeclaracao declaracao;
            // The 10 merely marks "no file" here; a result other than 0 leaves the row with its
            // stored values.
            const int resultado = arquivo.isEmpty() ? 10 : declaracao.CarregarXml(arquivo);
            if (resultado == 0) {
                const qint64 id = r.value(QStringLiteral("ContribuinteId")).toLongLong();
                const TResumoIdentificadorDec& ident =
                    declaracao.Resumo().IdentificadorDeclaracao();
                // The names cross over: the declaration's FTipoDeclaracao decides the registry's
                // model, where "0" gives 1 (complete), while the registry's type comes from the
                // rectifying flag, where "1" gives 1.
                const int modelo = ident.FTipoDeclaracao == QStringLiteral("0") ? 1 : 0;
                const int tipo = ident.FDeclaracaoRetificadora == QStringLiteral("1") ? 1 : 0;
                // Each step runs only if the one before succeeded. The hash comes last, so it is
                // not updated for values that failed to be stored.
                ResultadoSimples gravado = AlterarModeloDeclaracao(modelo, id);
                if (gravado)
                    gravado = AlteraTipoDeclaracao(tipo, id);
                const int dependentes = declaracao.Dependentes().Count();
                // A declaration without dependents does not overwrite the stored number.
                if (gravado && dependentes > 0)
                    gravado = AlterarNrDependentes(dependentes, id);
                if (gravado)
                    gravado = AtualizaHashXML(cpf);
                // Ends the load with the grid cleared and without rows; what was stored for
                // earlier taxpayers is not undone here.
                if (!gravado)
                    return Resultado<TContadoresInicio>::Falha(gravado.Erro());
                // The query was run before these updates, so the copy of the record is corrected
                // by hand; otherwise the row would show the old model and type until the next
                // load.
                r.setValue(QStringLiteral("ModeloDeclaracao"), modelo);
                r.setValue(QStringLiteral("TipoDeclaracao"), tipo);
                if (dependentes > 0)
                    r.setValue(QStringLiteral("NumDependentes"), dependentes);
            }
        }
        linhas.emplace_back(Linha(AGrid, r, 19), true);
        pendencia += r.value(QStringLiteral("QT_PENDENCIA")).toInt();
        vencidas += r.value(QStringLiteral("QT_PEND_VENC")).toInt();
        if (r.value(QStringLiteral("SaldoNegativo")).toDouble() >= 1)
            ++saldo;
        if (r.value(QStringLiteral("StatusReceita")).toString() == QStringLiteral("Com pendência"))
            ++malha;
        // Each row adds to exactly one of the two, so Andamento and Finalizado together equal
        // Linhas.
        if (NaoZero(r.value(QStringLiteral("Fechado"))))
            ++finalizado;
        else
            ++andamento;
    }
    TContadoresInicio c;
    // Read before the list is moved away.
    c.Linhas = int(linhas.size());
    AGrid.Preencher(std::move(linhas), 19);
    Contar(c.SaldoNegativo, saldo, kVermelho);
    Contar(c.Pendencia, pendencia, kVermelho);
    Contar(c.Andamento, andamento, QStringLiteral("#BD8E1B"));
    Contar(c.Finalizado, finalizado, QStringLiteral("#00A600"));
    Contar(c.MalhaFina, malha, kVermelho);
    // This label has its own wording and visibility: 1 gives "1 vencida", 3 gives "3 vencidas",
    // and 0 gives "0" with the label hidden.
    c.PendenciaVencida.Quantidade = vencidas;
    c.PendenciaVencida.Visivel = vencidas > 0;
    c.PendenciaVencida.Texto = vencidas == 1 ? QStringLiteral("1 vencida")
                               : vencidas >= 2
                                   ? QString::number(vencidas) + QStringLiteral(" vencidas")
                                   : QStringLiteral("0");
    return c;
}

namespace {

// Common body of the six subsets. `condicao` goes into the statement as text, so it must be fixed
// SQL with a "?" for each entry of `valores`, in the same order. It refers to the taxpayer as c.
// Unlike CarregaGridHome it reads no declaration file for its rows and stores nothing itself.
Resultado<int> Variante(TContribuinte& contribuinte, TModeloGradeContribuintes& grade,
                        const QString& condicao, const QVariantList& valores, bool comDeclaracao,
                        bool anoAtual, const QString& statusFixo = {})
{
    grade.Limpar();
    auto q = registro::ConsultarRegistro(
        contribuinte.Exercicio(), kColunasVariante + QStringLiteral("WHERE ") + condicao, valores);
    if (!q)
        return Resultado<int>::Falha(q.Erro());
    grade.DefinirGrade(EGrade::Inicio);
    grade.DefinirColunas(EGrade::Inicio, Titulos(11));
    grade.DefinirColunaMarca(-1);
    // The same filter as on the home grid, so with equal arguments a subset leaves out the same
    // taxpayers.
    const registro::TFiltroCpf passa =
        registro::FiltroDeclaracao(contribuinte, comDeclaracao, anoAtual);
    std::vector<std::pair<TLinhaListView, bool>> linhas;
    while (q.Valor().next()) {
        const QSqlRecord r = q.Valor().record();
        if (passa && !passa(r.value(QStringLiteral("Cpf")).toString()))
            continue;
        linhas.emplace_back(Linha(grade, r, 11, statusFixo), true);
    }
    // Counted before the move; this is the result the callers pass on.
    const int n = int(linhas.size());
    grade.Preencher(std::move(linhas), 11);
    return n;
}

// Leaves its parenthesis open on purpose: the caller closes it with ")" or first adds a further
// condition on p. EXISTS lists a taxpayer once, however many pendencies are open.
const QString kPendenciaAberta =
    QStringLiteral("EXISTS (SELECT 1 FROM Pendencia p WHERE p.ContribuinteId = c.ContribuinteId "
                   "AND COALESCE(p.Entrega, '') = ''");

}   // namespace

// COALESCE brings in taxpayers whose Fechado is still NULL, in line with how CarregaGridHome
// counts them. The status is fixed, since the condition already settles it.
Resultado<int> TContribuinte::CarregaGridHomeAndamento(TModeloGradeContribuintes& AGrid,
                                                       bool AComDeclaracao, bool AAnoAtual)
{
    return Variante(*this, AGrid, QStringLiteral("COALESCE(c.Fechado, 0) = 0"), {}, AComDeclaracao,
                    AAnoAtual, QStringLiteral("Em Andamento"));
}

// NULL never equals 1, so a taxpayer not yet marked stays out of this list and appears under
// Andamento.
Resultado<int> TContribuinte::CarregaGridHomeFinalizada(TModeloGradeContribuintes& AGrid,
                                                        bool AComDeclaracao, bool AAnoAtual)
{
    return Variante(*this, AGrid, QStringLiteral("c.Fechado = 1"), {}, AComDeclaracao, AAnoAtual,
                    QStringLiteral("Finalizada"));
}

// Compares with the same text that the MalhaFina counter looks for; the two must change together.
// The status column comes from Fechado here, as closed and open taxpayers can both appear.
Resultado<int> TContribuinte::CarregaGridHomeMalhaFina(TModeloGradeContribuintes& AGrid,
                                                       bool AComDeclaracao, bool AAnoAtual)
{
    return Variante(*this, AGrid, QStringLiteral("c.StatusReceita = ?"),
                    {QStringLiteral("Com pendência")}, AComDeclaracao, AAnoAtual);
}

// One row per taxpayer with an open pendency, which is also what the Pendencia counter adds up.
Resultado<int> TContribuinte::CarregaGridHomePendencias(TModeloGradeContribuintes& AGrid,
                                                        bool AComDeclaracao, bool AAnoAtual)
{
    return Variante(*this, AGrid, kPendenciaAberta + QStringLiteral(")"), {}, AComDeclaracao,
                    AAnoAtual);
}

// Lists taxpayers while the counter's label counts pendencies: a taxpayer with three overdue ones
// is a single row here but "3 vencidas" there.
Resultado<int> TContribuinte::CarregaGridHomePendenciasVenc(TModeloGradeContribuintes& AGrid,
                                                            bool AComDeclaracao, bool AAnoAtual)
{
    return Variante(*this, AGrid, kPendenciaAberta + QStringLiteral(" AND p.DataAlvo < ?)"),
                    {LimiteVencimento()}, AComDeclaracao, AAnoAtual);
}

// Taxpayers whose SaldoNegativo is NULL fail the comparison and are left out.
Resultado<int> TContribuinte::CarregaGridHomeSaldoNegativo(TModeloGradeContribuintes& AGrid,
                                                           bool AComDeclaracao, bool AAnoAtual)
{
    return Variante(*this, AGrid, QStringLiteral("c.SaldoNegativo > 0"), {}, AComDeclaracao,
                    AAnoAtual);
}
