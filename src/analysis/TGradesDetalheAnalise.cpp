// The rows of the analysis screen's detail grids.

#include "TGradesDetalheAnalise.h"

#include <common/Conversoes.h>
#include <common/DescricoesCodigo.h>
#include <common/FormatoN.h>
#include <common/ModeloAno.h>
#include <data/TExercicio.h>
#include <data/TTabelasCodigo.h>
#include <data/Tdm.h>
#include <declaration/TDeclaracao.h>
#include <declaration/cadastro/TDependentes.h>
#include <declaration/pagamentos/TDoacoes.h>
#include <declaration/pagamentos/TPagamentos.h>
#include <declaration/patrimonio/TBens.h>
#include <declaration/patrimonio/TDividas.h>

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <cmath>

namespace {

// Turns a loaded declaration into the rows of the detail grids, one function for each grid. Every
// row adds one entry to Linhas and one to Alturas, and the two must grow together because they are
// matched by position; a height of 0 goes with text that fits its column. Amounts are shown as the
// declaration spells them, while the totals are summed apart through ConverteString and formatted
// here. Bens reports database errors to its caller; the payment, donation and debt grids fall back
// to the description they already have.
QString N14(const Valor& v)
{
    return FormatoN(v, 14, 2, Arredonda::MeioParaCima);
}

// Height of a row whose text has `tamanho` characters in a column of `cabem`.
int AlturaTexto(int tamanho, int cabem)
{
    // One character over the limit is tolerated: with cabem 40, a text of 41 still gives 0. A
    // column of zero or negative width also gives 0, which keeps the divisor below positive.
    if (cabem <= 0 || tamanho <= cabem + 1)
        return 0;
    // Integer division counts full lines of cabem + 1 characters, at 22 for each: with cabem 40,
    // 42 characters give 1 x 22 = 22 and 82 give 2 x 22 = 44.
    return (tamanho / (cabem + 1)) * 22;
}

// Height of a row with two wrapping texts: the second's when it wraps, else the first's.
int AlturaDuasColunas(const QString& primeiro, int cabePrimeiro, const QString& segundo,
                      int cabeSegundo)
{
    const int alturaSegundo = AlturaTexto(int(segundo.size()), cabeSegundo);
    return alturaSegundo > 0 ? alturaSegundo : AlturaTexto(int(primeiro.size()), cabePrimeiro);
}

// The description of a code: the year's list file first, else the code table the yearly
// database carries (filled from the tax authority's public tables when the database is made).
QString Descricao(const TExercicio& exercicio, const QString& doArquivo, const char* tabela,
                  const QString& codigo)
{
    // A blank code is not looked up, since the padding below would turn it into "00".
    if (!doArquivo.trimmed().isEmpty() || codigo.trimmed().isEmpty())
        return doArquivo;
    // A description is only a help to the reader, so a database that does not open leaves the cell
    // as the list file had it and the grid is still built.
    Resultado<QSqlDatabase> banco = exercicio.AbrirBanco();
    if (!banco)
        return doArquivo;
    QSqlQuery q(banco.Valor());
    // A table name cannot be a bound parameter, so it is put into the SQL text. Callers must pass
    // fixed names, as those below do; the code, which comes from the declaration, is bound.
    q.prepare(QStringLiteral("SELECT Descricao FROM %1 WHERE Codigo = ? ORDER BY 1 LIMIT 1")
                  .arg(QLatin1String(tabela)));
    // Pads to two digits, so "1" is looked up as "01"; longer codes pass uncut.
    q.addBindValue(codigo.trimmed().rightJustified(2, QLatin1Char('0')));
    if (!q.exec() || !q.next())
        return doArquivo;
    return q.value(0).toString().trimmed();
}

// The closing row: "Totais:" with the sums in the last columns.
void FecharComTotais(TGradeDetalhe& g, const QStringList& somas)
{
    QStringList linha;
    // Fills the columns before the label. Eight titles and two sums give 8 - 1 - 2 = 5 blanks,
    // "Totais:" in the sixth column and the sums in the last two. Titulos must therefore be filled
    // before this is called.
    for (qsizetype i = 0; i < g.Titulos.size() - 1 - somas.size(); ++i)
        linha << QString();
    linha << QStringLiteral("Totais:") << somas;
    g.Linhas << linha;
    g.Alturas << 0;
    g.TemTotal = true;
}

}   // namespace

TGradeDetalhe TGradesDetalheAnalise::Dependentes(const TDeclaracao& d, int anoBase)
{
    TGradeDetalhe g;
    g.Titulos = {QStringLiteral("Cod."), QStringLiteral("Nome"), QStringLiteral("Dt Nascto."),
                 QStringLiteral("CPF")};
    const TDependentes& deps = d.Dependentes();
    for (int i = 0; i < deps.Count(); ++i) {
        const TDependente& dep = deps.Items(i);
        g.Linhas << QStringList{dep.Codigo(), dep.Nome(), dep.DataNascimento(), dep.Cpf()};
        g.Alturas << 0;
    }
    // Without dependants the grid stays empty and has no total row, unlike the other grids, which
    // close with totals even when they have no items.
    if (deps.Count() == 0)
        return g;
    // The amount is looked up by exercise, the year after the base year: 2022 asks for "2023". It
    // is the same for each dependant, so the total is that amount times the count.
    const Valor porDependente = RetornarSalarioFamilia(QString::number(anoBase + 1));
    // Built by hand rather than with FecharComTotais because the total sits in the third column,
    // under the birth dates, and the last column stays blank.
    g.Linhas << QStringList{QString(), QStringLiteral("Total de dedução com dependentes:"),
                            N14(porDependente * deps.Count()).trimmed(), QString()};
    g.Alturas << 0;
    g.TemTotal = true;
    return g;
}

// Brings several old codes to the one that Bens looks up in the 2022 table's AnoAnt column: both
// "80" and "62" are searched as "69". Other codes pass unchanged.
QString TGradesDetalheAnalise::CodigoAntigoMapeado(const QString& codigo)
{
    if (codigo == QLatin1String("80") || codigo == QLatin1String("62"))
        return QStringLiteral("69");
    if (codigo == QLatin1String("96") || codigo == QLatin1String("26"))
        return QStringLiteral("29");
    if (codigo == QLatin1String("53") || codigo == QLatin1String("54"))
        return QStringLiteral("59");
    return codigo;
}

int TGradesDetalheAnalise::AlturaDescricaoBem(const QString& discriminacao)
{
    // The limit is tested on the untrimmed text and the lines are counted on the trimmed one, so a
    // text that passes 70 only through outer blanks can still give 0.
    if (discriminacao.size() <= 70)
        return 0;
    double l = double(discriminacao.trimmed().size()) / 70.0;
    // Long texts get two lines less: 350 characters are exactly 5 and keep 5 x 22 = 110, while 420
    // are 6, drop to 4 and give 88.
    if (l > 5)
        l -= 2;
    // With the default rounding mode, 105 characters (1.5 lines) become 2 and 175 (2.5 lines) also
    // become 2, so both give 44.
    return 22 * int(std::nearbyint(l));   // halves to even
}

// A failed query ends the whole grid with its error, so the caller never gets a partial list with
// totals that look complete.
Resultado<TGradeDetalhe> TGradesDetalheAnalise::Bens(const TExercicio& exercicio,
                                                     const TDeclaracao& d)
{
    TGradeDetalhe g;
    g.Titulos = {QStringLiteral("Item"),           QStringLiteral("Grupo"),
                 QStringLiteral("Código"),         QStringLiteral("Discriminação"),
                 QStringLiteral("Valor Anterior"), QStringLiteral("Valor Atual")};
    const TBens& bens = d.Bens();
    Valor anterior, atual;
    for (int i = 0; i < bens.Count(); ++i) {
        const TBem& b = bens.Items(i);
        QString grupo, codigo;
        if (!b.Grupo().trimmed().isEmpty()) {
            grupo = b.Grupo();
            const Resultado<QString> desc =
                TTabelasCodigo::LerDescricaoBem22(exercicio, b.Codigo(), grupo);
            if (!desc)
                return Resultado<TGradeDetalhe>::Falha(desc.Erro());
            // The bare code doubles as the sign that no description was found; the test below
            // compares against it to try the older table, so its form must not change alone.
            codigo = desc.Valor().trimmed().isEmpty()
                         ? b.Codigo()
                         : b.Codigo() + QStringLiteral(" - ") + desc.Valor();
        }
        // No group, or a group and code the 2022 table does not know (an older code kept with
        // a group): the older code's place in the 2022 table.
        if (grupo.isEmpty() || codigo == b.Codigo()) {
            Resultado<QSqlDatabase> banco = exercicio.AbrirBanco();
            if (!banco)
                return Resultado<TGradeDetalhe>::Falha(banco.Erro());
            QSqlQuery q(banco.Valor());
            // Several 2022 types may name the same older code; the order by TipoBem22Id makes the
            // first one the steady choice.
            q.prepare(
                QStringLiteral("SELECT G.CODIGO, T.CODIGO, T.DESCRICAO FROM TIPOBEM22 T "
                               "JOIN GRUPOTIPOBEM22 G ON G.GRUPOTIPOBEM22ID = T.CODGRUPOTIPOID "
                               "WHERE T.AnoAnt = ? ORDER BY T.TipoBem22Id"));
            q.addBindValue(CodigoAntigoMapeado(b.Codigo()));
            if (!q.exec())
                return Resultado<TGradeDetalhe>::Falha(
                    Tdm::MensagemErro(q.lastError(), banco.Valor()));
            // When the older code is unknown too, grupo and codigo keep what they had: the group
            // with the bare code, or both blank for an item without a group.
            if (q.next()) {
                grupo = q.value(0).toString();
                codigo = q.value(1).toString() + QStringLiteral(" - ") + q.value(2).toString();
            }
        }
        g.Linhas << QStringList{
            QString::number(i + 1), grupo, codigo, b.Discriminacao(), b.ValorExercicioAnterior(),
            b.ValorExercicioAtual()};
        g.Alturas << AlturaDescricaoBem(b.Discriminacao());
        anterior += ConverteString(b.ValorExercicioAnterior());
        atual += ConverteString(b.ValorExercicioAtual());
    }
    // The sums go in the order of the last two titles, previous value and then current;
    // FecharComTotais places them by position only.
    FecharComTotais(g, {N14(anterior), N14(atual)});
    return g;
}

TGradeDetalhe TGradesDetalheAnalise::Pagamentos(const TExercicio& exercicio, const TDeclaracao& d,
                                                int cabeDescricao, int cabeNome)
{
    TGradeDetalhe g;
    g.Titulos = {QStringLiteral("Item"),
                 QStringLiteral("Cód."),
                 QStringLiteral("Descrição"),
                 QStringLiteral("Nome do Beneficiário"),
                 QStringLiteral("CPF/CNPJ do Beneficiário"),
                 QStringLiteral("Despesa Realizada Com (Tit/Dep/Ali)"),
                 QStringLiteral("Valor Pago"),
                 QStringLiteral("Parc. Não Dedutível")};
    const TPagamentos& pags = d.Pagamentos();
    Valor pago, naoDedutivel;
    for (int i = 0; i < pags.Count(); ++i) {
        const TPagamento& p = pags.Items(i);
        // The list file's text is fetched first and handed over; Descricao goes to the database
        // only when that text is blank.
        const QString descricao =
            Descricao(exercicio, LerDescricaoPagamento(exercicio.Pasta(), p.Codigo()),
                      "TipoPagamentoEfetuado", p.Codigo());
        // A blank name means the expense is the taxpayer's own, so the cell says "Titular" instead
        // of staying empty.
        const QString para = p.DependenteOuAlimentando().trimmed().isEmpty()
                                 ? QStringLiteral("Titular")
                                 : p.DependenteOuAlimentando();
        g.Linhas << QStringList{
            QString::number(i + 1), p.Codigo(), descricao,     p.NomeBeneficiario(),
            p.NiBeneficiario(),     para,       p.ValorPago(), p.ParcelaNaoDedutivel()};
        // cabeDescricao and cabeNome are widths in characters. The beneficiary's name decides the
        // height when it wraps; otherwise the description does.
        g.Alturas << AlturaDuasColunas(descricao, cabeDescricao, p.NomeBeneficiario(), cabeNome);
        pago += ConverteString(p.ValorPago());
        naoDedutivel += ConverteString(p.ParcelaNaoDedutivel());
    }
    // Both sums cover all payments, whoever the expense was for.
    FecharComTotais(g, {N14(pago), N14(naoDedutivel)});
    return g;
}

TGradeDetalhe TGradesDetalheAnalise::Doacoes(const TExercicio& exercicio, const TDeclaracao& d,
                                             int cabeDescricao, int cabeNome)
{
    TGradeDetalhe g;
    g.Titulos = {QStringLiteral("Item"),
                 QStringLiteral("Cód."),
                 QStringLiteral("Descrição"),
                 QStringLiteral("Nome do Beneficiário"),
                 QStringLiteral("CPF/CNPJ do Beneficiário"),
                 QStringLiteral("Valor Pago"),
                 QStringLiteral("Parc. Não Dedutível")};
    const TDoacoes& doacoes = d.Doacoes();
    Valor pago, naoDedutivel;
    for (int i = 0; i < doacoes.Count(); ++i) {
        const TDoacao& p = doacoes.Items(i);
        const QString descricao =
            Descricao(exercicio, LerDescricaoDoacao(exercicio.Pasta(), p.Codigo()), "TipoDoacao",
                      p.Codigo());
        // Same layout as the payments without the "Despesa Realizada Com" column. With seven
        // titles the closing row has four blanks before "Totais:".
        g.Linhas << QStringList{QString::number(i + 1), p.Codigo(),         descricao,
                                p.NomeBeneficiario(),   p.NiBeneficiario(), p.ValorPago(),
                                p.ParcelaNaoDedutivel()};
        g.Alturas << AlturaDuasColunas(descricao, cabeDescricao, p.NomeBeneficiario(), cabeNome);
        pago += ConverteString(p.ValorPago());
        naoDedutivel += ConverteString(p.ParcelaNaoDedutivel());
    }
    FecharComTotais(g, {N14(pago), N14(naoDedutivel)});
    return g;
}

TGradeDetalhe TGradesDetalheAnalise::Dividas(const TExercicio& exercicio, const TDeclaracao& d,
                                             int cabeDescricao, int cabeDiscriminacao)
{
    TGradeDetalhe g;
    // The year goes into the titles: for base year 2022 the current balance reads "Sit. em
    // 31/12/2022 R$", and the balance before it takes its year from AnoBaseAnterior(1).
    g.Titulos = {QStringLiteral("Item"),
                 QStringLiteral("Cód."),
                 QStringLiteral("Descrição"),
                 QStringLiteral("Discriminação"),
                 QStringLiteral("Sit. em 31/12/") + exercicio.AnoBaseAnterior(1)
                     + QStringLiteral(" R$"),
                 QStringLiteral("Sit. em 31/12/") + exercicio.AnoBase() + QStringLiteral(" R$"),
                 QStringLiteral("Valor Pago em ") + exercicio.AnoBase() + QStringLiteral(" R$")};
    const TDividas& dividas = d.Dividas();
    Valor anterior, atual, pago;
    for (int i = 0; i < dividas.Count(); ++i) {
        const TDivida& p = dividas.Items(i);
        const QString descricao =
            Descricao(exercicio, LerDescricaoDivida(exercicio.Pasta(), p.Codigo()),
                      "TipoDividaOnus", p.Codigo());
        g.Linhas << QStringList{QString::number(i + 1),
                                p.Codigo(),
                                descricao,
                                p.Discriminacao(),
                                p.ValorExercicioAnterior(),
                                p.ValorExercicioAtual(),
                                p.ValorPgtoAnual()};
        // Here the second text is the debt's own Discriminacao, so it decides the height when it
        // wraps.
        g.Alturas << AlturaDuasColunas(descricao, cabeDescricao, p.Discriminacao(),
                                       cabeDiscriminacao);
        anterior += ConverteString(p.ValorExercicioAnterior());
        atual += ConverteString(p.ValorExercicioAtual());
        pago += ConverteString(p.ValorPgtoAnual());
    }
    // Three sums instead of two: seven titles leave 7 - 1 - 3 = 3 blanks, so "Totais:" falls under
    // "Discriminação" and each sum under its own column.
    FecharComTotais(g, {N14(anterior), N14(atual), N14(pago)});
    return g;
}
