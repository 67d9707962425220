// The printed data worksheet, model 1, text layout.

#include "PlanilhaImpressa.h"

#include "../CartasApresentacao.h"
#include "../DeclaracaoImpressa.h"
#include "CartaAutorizacao.h"
#include "TImpressaoTrabalho.h"

#include <common/Conversoes.h>
#include <common/Documentos.h>
#include <common/FormatoN.h>
#include <common/IProgresso.h>
#include <common/Log.h>
#include <common/Valor.h>
#include <data/TExercicio.h>
#include <data/TParametros.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <platform/CaminhoArquivo.h>

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>

namespace {

// Prints a taxpayer's data worksheet, part filled from the declaration and part left blank for
// writing in, with the optional letters around it. A batch function walks the ticked taxpayers;
// for each one the declaration is read, the letters and the worksheet are printed as separate
// jobs, and the jobs are gathered in the result. Inside a job a grid object holds the painter, the
// current line and the page number, and the section functions draw through it. A section opens its
// own page with the header and closes it with the footer, so sections can be left out freely. Text
// and graphic layouts have separate grids and sections.
const QString NOME_TRABALHO = QStringLiteral("Planilha de Dados Modelo 1 - Texto");
// Start of the notice the graphic model 1 gives when its job fails. The cause is appended to it.
const QString SEM_INICIO = QStringLiteral("Não foi possível iniciar a impressão devido ao erro ");
// Shown by the model 1 batch in place of the actual error, which goes to the log with the CPF.
const QString FALHA_EXECUCAO =
    QStringLiteral("A impressão foi cancelada ou ocorreu falha durante a mesma. Se você não "
                   "cancelou a impressão, verifique a sua impressora.");

// The worksheets are printed upright, whatever the printer was left at.
void Retrato(QPagedPaintDevice& dispositivo)
{
    dispositivo.setPageOrientation(QPageLayout::Portrait);
}
// 78 dashes, the full width of the text layout. It also serves as the separator between items.
const QString REGUA = QString(78, u'-');
// Goods with these codes get no lines for a sale. The test is a substring search with the trimmed
// code, and the comma and blank between entries keep a two-digit code from matching across two of
// them.
const QString CODIGOS_SEM_VENDA = QStringLiteral(
    "41, 45, 46, 51, 52, 53, 54, 59, 61, 62, 63, 64, 69, 71, 72, 73, 74, 79, 96, 97");

// Shifts a year held as text: "2024" with -1 gives "2023". Text that is not a number counts as 0,
// so it gives just the delta.
QString Ano(const QString& ano, int delta)
{
    return QString::number(ano.toInt() + delta);
}

// The record keeps its amounts as text, so they are converted first and then formatted with two
// decimals, halves rounded up.
QString Montante(const QString& texto, int largura)
{
    return FormatoN(ConverteString(texto), largura, 2, Arredonda::MeioParaCima);
}

// Word-wrap at `colunas`, breaking at blanks, hyphens and tabs.
QStringList Quebrar(const QString& texto, int colunas)
{
    QStringList linhas;
    QString atual;
    // Length of the current line up to and including its last break character, or -1 when it has
    // none yet.
    qsizetype quebra = -1;
    for (const QChar ch : texto) {
        atual += ch;
        if (ch == u' ' || ch == u'-' || ch == u'\t')
            quebra = atual.size();
        // The cut is made one character past the limit. With 10 columns, "abcd efgh ijkl" is cut
        // when "i" arrives: the line is "abcd efgh " and "i" starts the next. A word with no break
        // is cut at the limit. If the extra character is itself a break character, it stays on the
        // line, which is then one longer than the limit.
        if (atual.size() > colunas) {
            const qsizetype corte = quebra > 0 ? quebra : colunas;
            linhas.append(atual.left(corte));
            atual = atual.mid(corte);
            // What remains after the cut holds no break character, as the cut was made at the last
            // one, so the search starts again.
            quebra = -1;
        }
    }
    if (!atual.isEmpty())
        linhas.append(atual);
    return linhas;
}

// The page grid of the text layout: lines of the height of "ZZZ", columns of the width of "W".
class TGradeTexto
{
public:
    TGradeTexto(QPagedPaintDevice& d, QPainter& p, const TExercicio& anos, const str_Declaracao& r,
                const TParametros& parametros, EExercicioPlanilha e, const QDate& hoje)
        : D(d), P(p), R(r), Par(parametros), Anterior(e == EExercicioPlanilha::Anterior),
          Proximo(e == EExercicioPlanilha::Proximo), Hoje(hoje)
    {
        // Moves the printed years to the exercise asked for: the next one adds 1, the previous one
        // takes 1 away. Y is the exercise, B its base year and B0 the base year before that.
        const int delta = Proximo ? 1 : Anterior ? -1 : 0;
        Y = Ano(anos.Exercicio(), delta);
        B = Ano(anos.AnoBase(), delta);
        B0 = Ano(anos.AnoBaseAnterior(1), delta);
        AltPagina = d.height();
        Fonte(false);
    }

    // The painter keeps this font until the next call, and Medida and Z measure with it, so it has
    // to be set before a position is computed.
    void Fonte(bool negrito, int tamanho = 10)
    {
        QFont f(QStringLiteral("Courier New"));
        f.setStyleHint(QFont::TypeWriter);
        f.setFixedPitch(true);
        f.setPointSize(tamanho);
        f.setBold(negrito);
        P.setFont(f);
    }
    QFontMetricsF Medida() const { return QFontMetricsF(P.font(), &D); }
    // Position after n letters of the current font, plus one column of margin. A larger title font
    // therefore moves the result to the right, unlike Coluna, which uses the width taken in
    // Cabecalho.
    double Z(int n) const { return n * Medida().horizontalAdvance(u'Z') + Larg; }
    double Coluna(int c) const { return c * Larg; }
    void Escrever(double x, double y, const QString& texto)
    {
        P.drawText(QPointF(x, y + Medida().ascent()), texto);
    }
    void NaLinha(double x, const QString& texto) { Escrever(x, Linha * Alt, texto); }

    void Cabecalho()
    {
        // The painter starts on a page that already exists, so only later headers ask for a new
        // one.
        if (Pagina > 0)
            D.newPage();
        Linha = 2;
        Fonte(true);
        ++Pagina;
        // Column width and line height are measured here in the bold 10-point face and are 0
        // before, so a page must begin with Cabecalho: without it all text would land at the
        // page's origin.
        Larg = Medida().horizontalAdvance(u'W');
        Alt = Medida().height();   // the height of "ZZZ": the face's line height
        const QString cpf = FormatarCpf(R.CPF);
        const QStringList linhas = {
            REGUA,
            QStringLiteral("<<< PLANILHA PARA ELABORAÇÃO DA DECLARAÇÃO DO IRPF ") + Y
                + QStringLiteral(" >>>   Data: ") + Hoje.toString(QStringLiteral("dd/MM/yyyy")),
            REGUA, QStringLiteral("CPF: ") + cpf + QStringLiteral("            Nome: ") + R.Nome,
            REGUA};
        for (const QString& l : linhas) {
            NaLinha(Coluna(1), l);
            ++Linha;
        }
        Fonte(false);
    }

    // Writes upwards from the bottom edge, whatever line the body has reached. It measures Alt
    // again in the current font, so it should be the last thing drawn on a page; the next
    // Cabecalho sets Alt afresh.
    void Rodape()
    {
        Alt = Medida().height();
        Escrever(Coluna(1), AltPagina - 6 * Alt, REGUA);
        Escrever(Coluna(1), AltPagina - 5 * Alt, Par.FEscritorio.FRodape);
        Escrever(Coluna(1), AltPagina - 4 * Alt,
                 QStringLiteral("Pag.: ") + QString::number(Pagina));
        Escrever(Coluna(Anterior ? 1 : 2), AltPagina - 3 * Alt, Par.FEscritorio.FNome);
    }

    // The page header, the list's title and its heading rows (from line 11).
    std::function<void()> CabecalhoSecao;
    void Secao(const QString& titulo, int posicao, const QStringList& cabecalhos,
               int primeiraLinha)
    {
        // Everything is captured by copy because the function is stored and called again at each
        // page break, long after the arguments of Secao are gone.
        CabecalhoSecao = [=, this] {
            Cabecalho();
            ++Linha;   // line 8
            Fonte(true, 14);
            NaLinha(Z(posicao), titulo);
            Fonte(true);
            Linha = 11;
            for (const QString& c : cabecalhos) {
                // An empty heading is not drawn but still takes up its line, which leaves a gap.
                if (!c.isEmpty())
                    NaLinha(Coluna(1), c);
                ++Linha;
            }
            Fonte(false);
            Linha = primeiraLinha;
        };
        CabecalhoSecao();
    }
    // After an item: past the limit, the footer and the section's header on a new page.
    void Verificar(int limite)
    {
        if (Linha > limite) {
            Rodape();
            CabecalhoSecao();
        }
    }

    // The grid refers to the device, painter, record and parameters and owns none of them, so they
    // must outlive it.
    QPagedPaintDevice& D;
    QPainter& P;
    const str_Declaracao& R;
    const TParametros& Par;
    const bool Anterior;
    const bool Proximo;
    const QDate Hoje;
    QString Y, B, B0;
    int Linha = 0;
    int Pagina = 0;
    double Alt = 0;
    double Larg = 0;
    double AltPagina = 0;
};

// Draws the taxpayer's data, the dependants and the notes as one page. There is no page-break
// check here, so long notes go on downwards on the same page.
void PrimeiraPagina(TGradeTexto& g, const QString& observacoes)
{
    const str_Declaracao& r = g.R;
    const str_Contribuinte& c = r.Contribuinte;
    g.Cabecalho();
    // Moves down first and writes afterwards, so an advance of 0 writes on the current line. It
    // leaves the font as asked for this line, plain by default.
    const auto linha = [&g](int avanco, const QString& texto, bool negrito = false) {
        g.Linha += avanco;
        g.Fonte(negrito);
        g.NaLinha(g.Coluna(1), texto);
    };
    const auto titulo = [&g](int avanco, const QString& texto) {
        g.Linha += avanco;
        g.Fonte(true);
        g.NaLinha(g.Z(30), texto);
    };
    titulo(0, QStringLiteral("DADOS DO DECLARANTE"));
    linha(1, REGUA, true);
    linha(2, QStringLiteral("CPF: ") + FormatarCpf(r.CPF) + QStringLiteral("            Nome: ")
                 + r.Nome);
    linha(1, QStringLiteral("Endereço: ") + c.Endereco + QStringLiteral("        Número: ")
                 + c.Numero);
    linha(1, QStringLiteral("Complemento: ") + c.Complemento);
    linha(1, QStringLiteral("Bairro: ") + c.Bairro + QStringLiteral("      CEP: ") + c.CEP);
    linha(1, QStringLiteral("Município: ") + c.Municipio + QStringLiteral(" UF: ") + c.UF);
    linha(1, QStringLiteral("Telefone: ") + c.Telefone + QStringLiteral(" Celular: ") + c.Celular);
    linha(1, QStringLiteral("Data Nascimento: ") + c.DataNascimento
                 + QStringLiteral("    OCUPAÇÃO: ") + c.Ocupacao.left(48));
    linha(1, QStringLiteral("Natureza: ") + c.Natureza);
    linha(1, QStringLiteral("Título de Eleitor: ") + c.TituloEleitor);
    linha(1, QStringLiteral("E-mail: ") + c.Email);
    linha(1,
          QStringLiteral(
              "ATENÇÃO - Marque um X se o atual endereço é dif. do da última declaração "),
          true);
    linha(1,
          QStringLiteral(
              "          e informe o novo endereço no campo de anotações............... [ ] "),
          true);
    linha(3, REGUA);

    titulo(1, QStringLiteral("DEPENDENTES"));
    linha(1, REGUA, true);
    linha(1,
          QStringLiteral("CPF            Nome                                         Data Nasc.  "
                         "Código"),
          true);
    linha(1, REGUA, true);
    g.Fonte(false);
    g.Linha += 2;
    int linhas = 0;
    // Stops at the record's count or at the end of the list, whichever comes first, so a count
    // larger than the list cannot read past it.
    for (int i = 0; i < r.TotalDependentes && i < r.Dependente.size(); ++i, ++linhas, ++g.Linha) {
        const str_Dependente& d = r.Dependente.at(i);
        g.NaLinha(g.Coluna(1), d.CPF);
        g.NaLinha(g.Z(15), d.Nome.left(40));
        g.NaLinha(g.Z(60), d.DataNascimento);
        g.NaLinha(g.Z(73), d.Codigo);
    }
    // Adds blank rows until there are five, continuing the same count. Two dependants get three
    // blank rows, and five or more get none.
    for (; linhas < 5; ++linhas, ++g.Linha) {
        g.NaLinha(g.Coluna(1), QString(14, u'_'));
        g.NaLinha(g.Z(15), QString(g.Anterior ? 43 : 44, u'_'));
        g.NaLinha(g.Z(60), QString(10, u'_'));
        g.NaLinha(g.Z(73), QString(3, u'_'));
    }
    // The loops above already moved past their last row, hence the advance of 0.
    linha(0, REGUA);

    titulo(1, QStringLiteral("ANOTAÇÕES / OBSERVAÇÕES"));
    linha(1, REGUA);
    const QString conjuge =
        r.Conjuge.CpfConjuge.isEmpty()
            ? QStringLiteral(" Informe o Nº do CPF do Cônjuge: _________________________")
            : QStringLiteral(" Informe o Nº do CPF do Cônjuge:  ") + r.Conjuge.CpfConjuge;
    linha(1, conjuge);
    linha(2, QStringLiteral(" Efetuou despesas próprias com instrução ? (S/N): [  ]"));
    linha(2,
          QStringLiteral(" Os bens do casal estão relacionados nesta declaração ? (S/N): [  ]"));
    linha(2, QStringLiteral(" Novo Endereço: "), true);
    linha(1, QStringLiteral(
                 "  Endereço: ________________________________________ Número: _________"));
    linha(2, QStringLiteral(
                 "  Complemento: ___________________________ Bairro: ___________________"));
    linha(2, QStringLiteral(
                 "  Cep: _______-___ Cidade:  ______________________________ Estado: ___"));
    linha(2, QStringLiteral("  Telefone: ________________________________________________"));
    linha(2, QStringLiteral("                              OBSERVAÇÕES "), true);
    g.Fonte(false);
    // For the previous exercise the notes keep their own line breaks, one printed line each and
    // without wrapping. For the others the breaks are removed and the text is wrapped again at 75
    // columns.
    if (g.Anterior) {
        for (const QString& l :
             observacoes.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
            ++g.Linha;
            g.NaLinha(g.Coluna(1), l);
        }
    } else {
        QString resto = observacoes;
        resto.remove(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
        while (!resto.isEmpty()) {
            // Only the first piece of each wrap is used. The rest is trimmed and wrapped again, so
            // no line starts with the blank left over from a cut.
            const QStringList partes = Quebrar(resto, 75);
            if (partes.isEmpty())
                break;
            ++g.Linha;
            g.NaLinha(g.Coluna(4), partes.first());
            // After each line at most 1000 characters of the rest are kept, which bounds the
            // length of the notes: of 2000 characters, one line and the next 1000 are printed.
            // Each pass removes at least one character, so the loop ends.
            resto = resto.mid(partes.first().size()).left(1000).trimmed();
        }
    }
    g.Rodape();
}

// Lists the paying sources of the taxpayer or of the dependants. CNPJ and name come from the
// record, while the amounts are left as blanks to be filled in by hand.
void Fontes(TGradeTexto& g, const QList<str_FontesPagadorasTitular>& fontes, int total,
            bool dependentes)
{
    if (dependentes) {
        g.Secao(
            QStringLiteral("FONTES PAGADORAS - DEPENDENTES"), 15,
            {REGUA,
             QStringLiteral("CNPJ/CPF               Razão Social                                  "
                            "         "),
             REGUA, QString()},
            15);
    } else {
        g.Secao(
            QStringLiteral("FONTES PAGADORAS TITULAR"), 18,
            {REGUA,
             QStringLiteral("CNPJ/CPF      Razão Social                                           "
                            "    "),
             REGUA},
            14);
    }
    const QString separador = dependentes ? QStringLiteral("  ") : QStringLiteral("   ");
    int impressas = 0;
    for (int i = 0; i < total && i < fontes.size(); ++i, ++impressas) {
        const str_FontesPagadorasTitular& f = fontes.at(i);
        g.NaLinha(g.Coluna(1), f.CNPJ + QStringLiteral("  ") + f.Nome);
        g.Linha += 2;
        g.NaLinha(g.Coluna(2), QStringLiteral("Rendimento..: ____________") + separador
                                   + QStringLiteral("Previdencia: ____________"));
        g.Linha += 2;
        g.NaLinha(g.Coluna(2), QStringLiteral("Imposto Pago: ____________") + separador
                                   + QStringLiteral("13º Salário: ____________"));
        g.Linha += 1;
        g.Verificar(59);
        g.NaLinha(g.Coluna(1), REGUA);
        g.Linha += 1;
    }
    // Completes the list to seven with blank blocks of seven lines each. They need no page-break
    // check of the section's kind: a list of fewer than seven sources has not left its first page.
    for (; impressas < 7; ++impressas) {
        g.NaLinha(
            g.Coluna(1),
            QStringLiteral("____________________  __________________________________________ "));
        g.Linha += 2;
        g.NaLinha(
            g.Coluna(2),
            QStringLiteral("Rendimento..: _________________ Previdencia: _________________ "));
        g.Linha += 2;
        g.NaLinha(
            g.Coluna(2),
            QStringLiteral("Imposto Pago: _________________ 13º Salário: _________________ "));
        g.Linha += 1;
        g.NaLinha(g.Coluna(1), REGUA);
        g.Linha += 2;
    }
    g.Rodape();
}

// Lists the payments with their amounts filled in. Unlike the paying sources, it adds no blank
// blocks, so a record without payments gives a page with headings only.
void Pagamentos(TGradeTexto& g)
{
    g.Secao(QStringLiteral("PAGAMENTOS E DOAÇÕES"), 18,
            {REGUA,
             QStringLiteral(
                 "CNPJ/CPF      Nome do Beneficiário                                       "),
             REGUA},
            14);
    for (int i = 0; i < g.R.TotalPagamento && i < g.R.Pagamento.size(); ++i) {
        const str_Pagamento& p = g.R.Pagamento.at(i);
        g.NaLinha(g.Coluna(1), p.NIBenificiario + QStringLiteral("  ") + p.Nome);
        g.Linha += 2;
        g.NaLinha(g.Coluna(2), QStringLiteral("Valor Pago..: ") + Montante(p.ValorPago, 12)
                                   + QStringLiteral(" Redução....: ")
                                   + Montante(p.ValorDedutivel, 12));
        g.Linha += 1;
        g.Verificar(59);
        g.NaLinha(g.Coluna(1), REGUA);
        g.Linha += 1;
    }
    g.Rodape();
}

void Bens(TGradeTexto& g)
{
    g.Secao(QStringLiteral("RELAÇÃO DE BENS"), 18,
            {QStringLiteral("ATENÇÃO: Quando da inclusão de um novo bem informar: "),
             QStringLiteral("Descrição, Data de Aquisição e Valor em Reais."), QString(), REGUA,
             QStringLiteral("CÓD                    DESCRIÇÃO                      ") + g.B0
                 + QStringLiteral("             ") + g.B + QStringLiteral("   "),
             REGUA},
            17);
    // Checks the page at each advance, so a long description can continue on the next page under
    // the section's header.
    const auto avancar = [&g](int n) {
        g.Linha += n;
        g.Verificar(60);
    };
    for (int i = 0; i < g.R.TotalBens && i < g.R.Bem.size(); ++i) {
        const str_Bem& b = g.R.Bem.at(i);
        g.NaLinha(g.Coluna(1), b.Codigo + QStringLiteral("  ") + b.Discriminacao.left(48));
        // For the next exercise both year headings have moved one year on. The record's current
        // value therefore belongs in the first column, and the second is left blank for the new
        // year's value.
        if (g.Proximo) {
            g.NaLinha(g.Z(54), Montante(b.ValorAnoAtual, 11));
            g.NaLinha(g.Z(67), QString(11, u'_'));
        } else {
            g.NaLinha(g.Z(54), Montante(b.ValorAnoAnterior, 11));
            g.NaLinha(g.Z(67), Montante(b.ValorAnoAtual, 11));
        }
        avancar(1);
        // The description runs on in pieces of 48 characters, the first of which is already beside
        // the code. One of 100 characters gives 48, 48 and 4.
        for (qsizetype p = 48; p < b.Discriminacao.size(); p += 48) {
            g.NaLinha(g.Coluna(1), QStringLiteral("    ") + b.Discriminacao.mid(p, 48));
            avancar(1);
        }
        avancar(2);
        // Worksheets for the previous exercise have the sale lines for all goods. For the others
        // the code decides.
        const bool venda = g.Anterior || !CODIGOS_SEM_VENDA.contains(b.Codigo.trimmed());
        if (venda) {
            g.Linha += 1;
            g.NaLinha(g.Coluna(1),
                      QStringLiteral("    Data Venda: __/__/__ Valor(R$): _______________ "
                                     "CPF/CNPJ: ______________"));
            avancar(2);
            g.NaLinha(g.Coluna(1), QStringLiteral("    Nome do Comprador: "));
            g.Linha += 1;
        }
        // Covers the line added after the buyer's name without a check, so the closing rule is not
        // drawn beyond the limit.
        g.Verificar(60);
        g.NaLinha(g.Coluna(1), REGUA);
        avancar(1);
    }
    g.Rodape();
}

// Lists debts in the same pattern as Bens, with a limit of 59 instead of 60, no sale lines and a
// filter on the amount.
void Dividas(TGradeTexto& g)
{
    g.Secao(QStringLiteral("RELAÇÃO DE DÍVIDAS E ÔNUS"), 14,
            {QStringLiteral("ATENÇÃO: Quando da inclusão de uma dívida ou ônus informar: "),
             QStringLiteral("Descrição, Data da Realização e Valor em Reais."), QString(), REGUA,
             QStringLiteral("CÓD                    DESCRIÇÃO                         ") + g.B0
                 + QStringLiteral("        ") + g.B + QStringLiteral("     "),
             REGUA},
            17);
    const auto avancar = [&g](int n) {
        g.Linha += n;
        g.Verificar(59);
    };
    for (int i = 0; i < g.R.TotalDivida && i < g.R.Divida.size(); ++i) {
        const str_Divida& d = g.R.Divida.at(i);
        // The amount tested is the one that goes into the first column: the current value for the
        // next exercise, the previous value otherwise. A debt where it is not positive is skipped
        // and takes no line.
        const QString& testado = g.Proximo ? d.ValorAnoAtual : d.ValorAnoAnterior;
        if (!(ConverteString(testado) > Valor()))
            continue;
        g.NaLinha(g.Coluna(1), d.Codigo + QStringLiteral("    ") + d.Discriminacao.left(48));
        if (g.Proximo) {
            g.NaLinha(g.Z(54), Montante(d.ValorAnoAtual, 10));
            g.NaLinha(g.Z(67), QString(12, u'_'));
        } else {
            g.NaLinha(g.Z(54), Montante(d.ValorAnoAnterior, 10));
            g.NaLinha(g.Z(67), Montante(d.ValorAnoAtual, 10));
        }
        avancar(1);
        for (qsizetype p = 48; p < d.Discriminacao.size(); p += 48) {
            g.NaLinha(g.Coluna(1), QStringLiteral("      ") + d.Discriminacao.mid(p, 48));
            avancar(1);
        }
        avancar(2);
        g.NaLinha(g.Coluna(1), REGUA);
        avancar(1);
    }
    g.Rodape();
}

// ---- graphic layout (Tahoma) and model 2 ----

// The graphic page grid. Device units of a 600-dot printer (the pens, the 30 added to the body
// line, the margins) are scaled to the device's resolution.
class TGradeGrafica
{
public:
    TGradeGrafica(QPagedPaintDevice& d, QPainter& p, const TExercicio& anos,
                  const str_Declaracao& r, const TParametros& parametros, EExercicioPlanilha e,
                  const QDate& hoje)
        : D(d), P(p), R(r), Par(parametros), Proximo(e == EExercicioPlanilha::Proximo), Hoje(hoje),
          Escala(d.logicalDpiY() / 600.0)
    {
        const int delta = Proximo ? 1 : e == EExercicioPlanilha::Anterior ? -1 : 0;
        Y = Ano(anos.Exercicio(), delta);
        B = Ano(anos.AnoBase(), delta);
        B0 = Ano(anos.AnoBaseAnterior(1), delta);
        AltPagina = d.height();
        Largura = d.width();
        Fonte(false);
    }
    double U(double unidades) const { return unidades * Escala; }
    // Tahoma is proportional, so text cannot be aligned by counting characters. Columns are
    // multiples of the width of a bold "W" instead, and each field is placed on its own.
    void Fonte(bool negrito, int tamanho = 8, bool italico = false)
    {
        QFont f(QStringLiteral("Tahoma"));
        f.setPointSize(tamanho);
        f.setBold(negrito);
        f.setItalic(italico);
        P.setFont(f);
    }
    QFontMetricsF Medida() const { return QFontMetricsF(P.font(), &D); }
    double Col(double c) const { return c * Larg; }
    void Escrever(double x, double y, const QString& texto)
    {
        P.drawText(QPointF(x, y + Medida().ascent()), texto);
    }
    // Sets the font itself, 8 points and upright, and so discards the one chosen before. Text in
    // another size or in italics has to use Fonte and then Escrever.
    void NaLinha(double coluna, const QString& texto, bool negrito = false)
    {
        Fonte(negrito);
        Escrever(Col(coluna), Linha * Alt, texto);
    }
    // Draws at the top edge of the current line, so to rule under a row of text Linha must first
    // move past it. The pen it sets stays on the painter for later strokes.
    void Regua(double pena = 2, double direita = 25)
    {
        P.setPen(QPen(Qt::black, U(pena)));
        P.drawLine(QPointF(4 * Larg, Alt * Linha), QPointF(Largura - U(direita), Alt * Linha));
    }
    // Switches from the header's tight line height to the taller one of the body. It must come
    // after Cabecalho, which sets Alt back, and leaves the font bold.
    void CorpoAlt()
    {
        Fonte(true);
        Alt = Medida().height() + U(30);
    }

    // Opens a page and draws the boxed header. Larg and Alt are measured here, so nothing can be
    // placed before the first call.
    void Cabecalho()
    {
        if (Pagina > 0)
            D.newPage();
        Linha = 1;
        ++Pagina;
        Fonte(true);
        Larg = Medida().horizontalAdvance(u'W');
        Alt = Medida().height();
        P.setPen(QPen(Qt::black, U(4)));
        P.drawRect(QRectF(QPointF(4 * Larg, Alt), QPointF(Largura - U(25), 4 * Alt + U(30))));
        P.setPen(QPen(Qt::black, U(2)));
        const auto linha = [this](int n, double c, const QString& t, bool negrito) {
            Fonte(negrito);
            Escrever(Col(c), Alt * n + U(10), t);
        };
        linha(1, 5, QStringLiteral("Nome: "), true);
        linha(1, 9, R.Nome, false);
        linha(1, 50, QStringLiteral("IMPOSTO DE RENDA - PESSOA FÍSICA"), false);
        linha(2, 5, QStringLiteral("CPF Nº: "), true);
        linha(2, 9, FormatarCpf(R.CPF), false);
        linha(2, 50, QStringLiteral("Exercício ") + Y + QStringLiteral(" - Ano Base ") + B, false);
        linha(3, 5, QStringLiteral("PLANILHA PARA ELABORAÇÃO DA DECLARAÇÃO"), true);
        linha(3, 50, QStringLiteral("Data da Emissão: "), true);
        linha(3, 59, Hoje.toString(QStringLiteral("dd/MM/yyyy")), false);
        Linha = 3;
    }

    // Replaces Alt with the plain face's height to place the footer from the bottom edge, so the
    // body must be finished before this call.
    void Rodape()
    {
        Fonte(false);
        Alt = Medida().height();
        P.setPen(QPen(Qt::black, U(2)));
        const double y = AltPagina - 2 * Alt - U(10);
        P.drawLine(QPointF(4 * Larg, y), QPointF(Largura - U(25), y));
        Fonte(true);
        const QString rodape = Par.FEscritorio.FRodape;
        // Centres the office's footer by an estimated width, its character count times the width
        // of "Z" plus the margin. The real width of the text is not measured.
        const double x =
            std::floor((Largura - (rodape.size() * Medida().horizontalAdvance(u'Z') + U(25))) / 2);
        Escrever(x, AltPagina - 2 * Alt, rodape);
        Fonte(false, 7);
        Escrever(4 * Larg, AltPagina - Alt,
                 Par.FEscritorio.FNome + QStringLiteral(" | Página: ") + QString::number(Pagina));
        Fonte(false);
    }

    std::function<void()> CabecalhoSecao;
    void Secao(const QString& titulo, double coluna, const std::function<void()>& cabecalhos)
    {
        // Stored for the page breaks and therefore captured by copy, including the callback that
        // draws the column headings. The header must be drawn before CorpoAlt, as it resets the
        // line height.
        CabecalhoSecao = [=, this] {
            Cabecalho();
            CorpoAlt();
            ++Linha;
            Fonte(true, 12);
            Escrever(Col(coluna), Linha * Alt, titulo);
            Linha += 2;
            Fonte(true);
            cabecalhos();
            Regua();
            ++Linha;
            Fonte(false);
        };
        CabecalhoSecao();
    }
    void Verificar(int limite)
    {
        // Only a line past the limit breaks the page. The new page starts where the section's
        // header leaves Linha, not at the line a caller set after Secao.
        if (Linha > limite) {
            Rodape();
            CabecalhoSecao();
        }
    }

    QPagedPaintDevice& D;
    QPainter& P;
    const str_Declaracao& R;
    const TParametros& Par;
    const bool Proximo;
    const QDate Hoje;
    const double Escala;
    QString Y, B, B0;
    int Linha = 0;
    int Pagina = 0;
    double Alt = 0, Larg = 0, AltPagina = 0, Largura = 0;
};

// Graphic form of the first page, drawn without page-break checks. NaLinha does not move down, so
// several fields can share a line and each `avancar` starts the next one.
void PrimeiraPaginaGrafica(TGradeGrafica& g, const QString& observacoes)
{
    const str_Declaracao& r = g.R;
    const str_Contribuinte& c = r.Contribuinte;
    g.Cabecalho();
    g.CorpoAlt();
    const auto avancar = [&g](int n) { g.Linha += n; };
    avancar(1);
    g.NaLinha(4, QStringLiteral("DADOS DO DECLARANTE"), true);
    avancar(1);
    g.Regua();
    // Writes label and value pairs on one line, switching between bold and plain. The list must
    // start with a label and alternate strictly: a left-out value would turn the rest of the
    // line's styles around.
    const auto par = [&g](std::initializer_list<std::pair<double, QString>> itens) {
        bool rotulo = true;
        for (const auto& [coluna, texto] : itens) {
            g.NaLinha(coluna, texto, rotulo);
            rotulo = !rotulo;
        }
    };
    avancar(1);
    par({{4, QStringLiteral("CPF Nº: ")},
         {9, FormatarCpf(r.CPF)},
         {22, QStringLiteral("Nome: ")},
         {26, r.Nome}});
    avancar(1);
    par({{4, QStringLiteral("Endereço: ")},
         {10, c.Endereco},
         {50, QStringLiteral("Número: ")},
         {55, c.Numero}});
    avancar(1);
    par({{4, QStringLiteral("Complemento: ")},
         {12, c.Complemento},
         {28, QStringLiteral("Bairro: ")},
         {32, c.Bairro},
         {50, QStringLiteral("CEP: ")},
         {53, c.CEP}});
    avancar(1);
    par({{4, QStringLiteral("Município: ")},
         {10, c.Municipio},
         {28, QStringLiteral("UF: ")},
         {30, c.UF}});
    avancar(1);
    par({{4, QStringLiteral("Telefone: ")},
         {9, c.Telefone},
         {28, QStringLiteral("Celular: ")},
         {32, c.Celular}});
    avancar(1);
    par({{4, QStringLiteral("Data Nascimento: ")},
         {13, c.DataNascimento},
         {28, QStringLiteral("OCUPAÇÃO: ")},
         {37, c.Ocupacao.left(48)}});
    avancar(1);
    par({{4, QStringLiteral("Natureza: ")}, {10, c.Natureza}});
    avancar(1);
    par({{4, QStringLiteral("Título de Eleitor: ")},
         {13, c.TituloEleitor},
         {28, QStringLiteral("Email: ")},
         {32, c.Email}});
    avancar(2);
    g.NaLinha(4,
              QStringLiteral(
                  "ATENÇÃO - Marque um X se o atual endereço é dif. do da última declaração e "
                  "informe o novo endereço no campo de "),
              true);
    avancar(1);
    g.NaLinha(4,
              QStringLiteral("                    anotações") + QString(147, u'.')
                  + QStringLiteral(" [ ] "),
              true);
    avancar(2);
    g.NaLinha(4, QStringLiteral("DEPENDENTES"), true);
    avancar(1);
    g.Regua();
    avancar(1);
    g.NaLinha(4, QStringLiteral("CPF"), true);
    g.NaLinha(12, QStringLiteral("Nome"), true);
    g.NaLinha(50, QStringLiteral("Data de Nascimento"), true);
    g.NaLinha(63, QStringLiteral("Código"), true);
    int linhas = 0;
    // Ends at the first dependant with a blank name instead of using the record's count, so
    // entries after a gap are not printed.
    for (const str_Dependente& d : r.Dependente) {
        if (d.Nome.trimmed().isEmpty())
            break;
        avancar(1);
        g.NaLinha(4, d.CPF);
        g.NaLinha(12, d.Nome);
        g.NaLinha(52, d.DataNascimento);
        g.NaLinha(64, d.Codigo);
        ++linhas;
    }
    // Blank rows complete the table to eight. Three dependants leave five rows to fill in by hand.
    for (; linhas < 8; ++linhas) {
        avancar(1);
        g.NaLinha(4, QString(14, u'_'));
        g.NaLinha(12, QString(57, u'_'));
        g.NaLinha(50, QStringLiteral("____ / ____ / _______"));
        g.NaLinha(63, QString(7, u'_'));
    }
    avancar(2);
    g.NaLinha(4, QStringLiteral("ANOTAÇÕES"), true);
    avancar(1);
    g.Regua();
    avancar(1);
    g.NaLinha(4,
              QStringLiteral("Informe o Nº do CPF do Cônjuge:  ")
                  + (r.Conjuge.CpfConjuge.isEmpty() ? QString(25, u'_') : r.Conjuge.CpfConjuge),
              true);
    avancar(1);
    g.NaLinha(4,
              QStringLiteral("Os bens do casal estão relacionados nesta declaração ? (S/N): [  ]"),
              true);
    avancar(2);
    g.NaLinha(4, QStringLiteral("Novo Endereço: "), true);
    for (const QString& l :
         {QStringLiteral("Endereço: ") + QString(65, u'_')
              + QStringLiteral("      Número: _________"),
          QStringLiteral("Complemento: ") + QString(61, u'_')
              + QStringLiteral("          Bairro: ") + QString(34, u'_'),
          QStringLiteral("Cep: __________-_______                Cidade:  ") + QString(35, u'_')
              + QStringLiteral("         Estado: ") + QString(21, u'_'),
          QStringLiteral("Telefone: ") + QString(48, u'_')}) {
        avancar(1);
        g.NaLinha(4, l);
    }
    avancar(1);
    g.NaLinha(4,
              QStringLiteral("Imposto de Renda Pago no Ano Anterior R$: ")
                  + FormatoN(r.ValorPago, 12, 2, Arredonda::MeioParaCima)
                  + QStringLiteral("   -    Quantidade de Quotas: ")
                  + QString::number(r.QtdeQuotas),
              true);
    avancar(2);
    g.NaLinha(4, QStringLiteral("OBSERVAÇÕES "), true);
    avancar(1);
    g.Regua();
    QString resto = observacoes;
    resto.remove(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // Wraps the notes as the text layout does, at 150 columns because the face is smaller, with
    // the same cap of 1000 characters on what remains after each line.
    while (!resto.isEmpty()) {
        const QStringList partes = Quebrar(resto, 150);
        if (partes.isEmpty())
            break;
        avancar(1);
        g.NaLinha(4, partes.first());
        resto = resto.mid(partes.first().size()).left(1000).trimmed();
    }
    g.Rodape();
}

// Graphic list of paying sources, with the amounts left blank. The two lists differ only in the
// title and in the length of the blank for the CNPJ.
void FontesGraficas(TGradeGrafica& g, const QList<str_FontesPagadorasTitular>& fontes, int total,
                    bool dependentes)
{
    g.Secao(dependentes ? QStringLiteral("FONTES PAGADORAS - DEPENDENTES")
                        : QStringLiteral("FONTES PAGADORAS - TITULAR"),
            21, [&g] {
                g.NaLinha(4, QStringLiteral("CNPJ/CPF"), true);
                g.NaLinha(15, QStringLiteral("Razão Social"), true);
            });
    g.Linha = 8;
    const QString campo = QString(27, u'_');
    int impressas = 0;
    for (int i = 0; i < total && i < fontes.size(); ++i, ++impressas) {
        const str_FontesPagadorasTitular& f = fontes.at(i);
        g.NaLinha(4, f.CNPJ, true);
        g.NaLinha(15, f.Nome, true);
        ++g.Linha;
        g.NaLinha(15, QStringLiteral("Rendimento..: ") + campo
                          + QStringLiteral("         Previdência: ") + campo + u' ');
        ++g.Linha;
        g.NaLinha(15, QStringLiteral("Imposto Pago: ") + campo
                          + QStringLiteral("         13º Salário: ") + campo + u' ');
        g.Linha += 2;
        g.Verificar(54);
    }
    // Completes the list to twelve. No check is needed, as fewer than twelve sources have not left
    // the first page, and twelve blocks end at 8 + 12 x 4 = 56.
    for (; impressas < 12; ++impressas) {
        g.NaLinha(4, QString(dependentes ? 17 : 18, u'_'));
        g.NaLinha(15, QString(93, u'_'));
        ++g.Linha;
        g.NaLinha(15, QStringLiteral("Rendimento..: ") + campo
                          + QStringLiteral("         Previdência: ") + campo + u' ');
        ++g.Linha;
        g.NaLinha(15, QStringLiteral("Imposto Pago: ") + campo
                          + QStringLiteral("         13º Salário: ") + campo + u' ');
        g.Linha += 2;
    }
    g.Rodape();
}

// Graphic list of payments, completed to sixteen entries with blank ones, which the text layout
// does not do.
void PagamentosGraficos(TGradeGrafica& g)
{
    g.Secao(QStringLiteral("PAGAMENTOS E DOAÇÕES"), 27, [&g] {
        g.NaLinha(4, QStringLiteral("CNPJ/CPF"), true);
        g.NaLinha(15, QStringLiteral("Nome do Beneficiário"), true);
    });
    g.Linha = 8;
    int impressas = 0;
    for (int i = 0; i < g.R.TotalPagamento && i < g.R.Pagamento.size(); ++i, ++impressas) {
        const str_Pagamento& p = g.R.Pagamento.at(i);
        g.NaLinha(4, p.NIBenificiario, true);
        g.NaLinha(15, p.Nome, true);
        ++g.Linha;
        g.NaLinha(15, QStringLiteral("Valor Pago..: ") + Montante(p.ValorPago, 12));
        g.NaLinha(40, QStringLiteral("Redução.....: ") + Montante(p.ValorDedutivel, 12));
        g.Linha += 2;
        g.Verificar(47);
    }
    for (; impressas < 16; ++impressas) {
        g.NaLinha(4, QString(18, u'_'));
        g.NaLinha(15, QString(93, u'_'));
        ++g.Linha;
        g.NaLinha(15, QStringLiteral("Valor Pago..: ") + QString(31, u'_'));
        g.NaLinha(40, QStringLiteral("Redução.....: ") + QString(31, u'_'));
        g.Linha += 2;
        g.Verificar(47);
    }
    g.Rodape();
}

// Draws either the goods or the debts: both are copied into the same four strings, and `bens`
// decides on the title, the amount filter, the sale lines and the spacing.
void ListaGrafica(TGradeGrafica& g, bool bens)
{
    const QString aviso =
        QStringLiteral("                                   ATENÇÃO - Quando da inclusão de ")
        + (bens ? QStringLiteral("um novo bem") : QStringLiteral("uma dívida ou ônus"))
        + QStringLiteral(" informar: Descrição, Data de Aquisição e Valor em Reais.");
    // The warning is captured by value, as the heading callback is stored and runs again on later
    // pages. The grid can be captured by reference, since it is the one that holds the callback.
    g.Secao(bens ? QStringLiteral("RELAÇÃO DE BENS") : QStringLiteral("RELAÇÃO DE DÍVIDAS E ÔNUS"),
            bens ? 29 : 24, [&g, aviso] {
                // Written with Fonte and Escrever because NaLinha would return it to 8 points
                // upright.
                g.Fonte(true, 7, true);
                g.Escrever(g.Col(4), g.Linha * g.Alt, aviso);
                ++g.Linha;
                g.NaLinha(4, QStringLiteral("Código"), true);
                g.NaLinha(10, QStringLiteral("Descrição"), true);
                g.NaLinha(52, g.B0, true);
                g.NaLinha(62, g.B, true);
            });
    // The warning takes a heading line of its own, so the first page's body starts at 9 instead of
    // 8.
    g.Linha = 9;
    const auto avancar = [&g](int n) {
        g.Linha += n;
        g.Verificar(53);
    };
    const int total = bens ? g.R.TotalBens : g.R.TotalDivida;
    for (int i = 0; i < total; ++i) {
        QString codigo, descricao, anterior, atual;
        if (bens) {
            if (i >= g.R.Bem.size())
                break;
            const str_Bem& b = g.R.Bem.at(i);
            codigo = b.Codigo;
            descricao = b.Discriminacao;
            anterior = b.ValorAnoAnterior;
            atual = b.ValorAnoAtual;
        } else {
            if (i >= g.R.Divida.size())
                break;
            const str_Divida& d = g.R.Divida.at(i);
            // Skips debts whose first-column amount is not positive, the same test as in the text
            // layout.
            if (!(ConverteString(g.Proximo ? d.ValorAnoAtual : d.ValorAnoAnterior) > Valor()))
                continue;
            codigo = d.Codigo;
            descricao = d.Discriminacao;
            anterior = d.ValorAnoAnterior;
            atual = d.ValorAnoAtual;
        }
        g.NaLinha(4, codigo);
        g.NaLinha(10, descricao.left(60));
        // For the next exercise the current value moves into the first column and the second is a
        // blank to write on, as the year headings are one year ahead.
        if (g.Proximo) {
            g.NaLinha(50, Montante(atual, 14));
            g.NaLinha(60, QString(bens ? 24 : 21, u'_'));
        } else {
            g.NaLinha(50, Montante(anterior, 14));
            g.NaLinha(60, Montante(atual, 14));
        }
        if (bens)
            ++g.Linha;
        else
            avancar(1);
        // Further pieces of 60 characters go under the description column. One of 130 characters
        // gives 60, 60 and 10, with a page check after each continuation line.
        for (qsizetype p = 60; p < descricao.size(); p += 60) {
            g.NaLinha(10, descricao.mid(p, 60));
            avancar(1);
        }
        if (bens) {
            avancar(1);
            // Here the code alone decides on the sale lines, for the previous exercise as well,
            // which differs from the text layout.
            if (!CODIGOS_SEM_VENDA.contains(codigo.trimmed())) {
                g.NaLinha(10, QStringLiteral("Data da Venda: ____/____/________      Valor(R$): ")
                                  + QString(20, u'_') + QStringLiteral("        CPF/CNPJ: ")
                                  + QString(20, u'_'));
                ++g.Linha;
                g.NaLinha(10, QStringLiteral("Nome do Comprador: ") + QString(48, u'_'));
            }
            // The spacing around the rule depends on the exercise, 1 before and 2 after or 2
            // before and 1 after, but adds up to three lines either way.
            g.Linha += g.Proximo ? 1 : 2;
            g.Verificar(53);
            g.Regua();
            avancar(g.Proximo ? 2 : 1);
        } else {
            avancar(2);
            g.Regua();
            avancar(1);
        }
    }
    g.Rodape();
}

// Draws the two pages that only model 2 has: an empty table for newly acquired goods, then the
// paying sources with an empty table of deductions under them.
void Modelo2Grades(TGradeGrafica& g)
{
    const auto regua = [&g](double pena) { g.Regua(pena, 50); };
    // Draws a vertical line from the current line down to just above the footer. It relies on the
    // body's Alt, so it must run before Rodape changes it, and at the line where the table starts.
    const auto coluna = [&g](double c) {
        g.P.setPen(QPen(Qt::black, g.U(2)));
        g.P.drawLine(QPointF(c * g.Larg, g.Alt * g.Linha),
                     QPointF(c * g.Larg, g.AltPagina - 2 * g.Alt - g.U(20)));
    };
    // Assets acquired in the base year.
    g.Cabecalho();
    g.CorpoAlt();
    ++g.Linha;
    g.Fonte(true, 12);
    g.Escrever(g.Col(18), g.Linha * g.Alt,
               QStringLiteral("Declaração de Bens Adquiridos no Ano Base ") + g.B);
    g.Linha += 2;
    g.Fonte(false, 9);
    g.Escrever(g.Col(57), g.Linha * g.Alt, QStringLiteral("Situação em"));
    ++g.Linha;
    g.Escrever(g.Col(4), g.Linha * g.Alt, QStringLiteral("Código"));
    g.Escrever(g.Col(11), g.Linha * g.Alt, QStringLiteral("Descriminação"));
    g.Escrever(g.Col(57), g.Linha * g.Alt,
               QStringLiteral("31/12/") + g.B + QStringLiteral(" (R$)"));
    ++g.Linha;
    regua(6);
    coluna(10);
    coluna(56);
    for (int i = 0; i < 23; ++i) {
        g.Linha += 2;
        regua(2);
    }
    g.Rodape();

    // Paying sources and deductions, on one page.
    g.Cabecalho();
    g.CorpoAlt();
    ++g.Linha;
    g.Fonte(true, 12);
    g.Escrever(g.Col(28), g.Linha * g.Alt, QStringLiteral("Fontes Pagadoras"));
    g.Linha += 2;
    g.Fonte(false, 9);
    g.Escrever(g.Col(4), g.Linha * g.Alt, QStringLiteral("Razão Social"));
    g.Escrever(g.Col(60), g.Linha * g.Alt, QStringLiteral("CNPJ"));
    ++g.Linha;
    regua(6);
    // Start of the divider between name and CNPJ. It is drawn after the rows, when their number is
    // known.
    const int inicio = g.Linha;
    int linhas = 0;
    // Prints sources until the limit or the first blank name. The count is shared with the caller,
    // which reads it and resets it between the two lists.
    const auto listar = [&](const QList<str_FontesPagadorasTitular>& fontes, int limite) {
        for (const str_FontesPagadorasTitular& f : fontes) {
            if (linhas >= limite || f.Nome.trimmed().isEmpty())
                break;
            g.NaLinha(4, f.Nome);
            g.NaLinha(57, f.CNPJ);
            ++g.Linha;
            regua(2);
            ++linhas;
        }
    };
    listar(g.R.FPTitular, 10);
    const int titulares = linhas;
    linhas = 0;
    // Both lists together take at most 11 rows, of which the taxpayer's get up to 10. With 10 of
    // those one dependant's source still fits, and with 3 there is room for 8.
    listar(g.R.FPDependente, 11 - titulares);
    // The pen is set again because, with no sources listed, it would still be the heavy one of the
    // heading's rule.
    g.P.setPen(QPen(Qt::black, g.U(2)));
    g.P.drawLine(QPointF(56 * g.Larg, g.Alt * inicio),
                 QPointF(56 * g.Larg, g.Alt * g.Linha + g.U(20)));

    ++g.Linha;
    g.Fonte(true, 10);
    g.Escrever(g.Col(4), g.Linha * g.Alt, QStringLiteral("Deduções"));
    ++g.Linha;
    g.Fonte(false, 8);
    g.Escrever(g.Col(60), g.Linha * g.Alt, QStringLiteral("Parcela Não"));
    ++g.Linha;
    g.Escrever(g.Col(50), g.Linha * g.Alt, QStringLiteral("Total Pago"));
    g.Escrever(g.Col(60), g.Linha * g.Alt, QStringLiteral("Dedutível /"));
    ++g.Linha;
    g.Escrever(g.Col(4), g.Linha * g.Alt, QStringLiteral("Código"));
    g.Escrever(g.Col(10), g.Linha * g.Alt, QStringLiteral("Nome ou Razão Social"));
    g.Escrever(g.Col(40), g.Linha * g.Alt, QStringLiteral("CPF/CNPJ"));
    g.Escrever(g.Col(50), g.Linha * g.Alt, QStringLiteral("em ") + g.B);
    g.Escrever(g.Col(60), g.Linha * g.Alt, QStringLiteral("Reembolso"));
    ++g.Linha;
    regua(6);
    for (const double c : {8.0, 38.0, 48.0, 58.0})
        coluna(c);
    for (int i = 0; i < 16; ++i) {
        g.Linha += 2;
        regua(2);
    }
    g.Rodape();
}

}   // namespace

// Common path of both graphic worksheets. The order is fixed: read the declaration, cover letter,
// worksheet, authorization letter, and the jobs are added to the result in that order. The record
// belongs to the caller and is filled here.
static Resultado<TPlanilhaImpressa>
ImprimirGrafico(const TExercicio& anos, str_Declaracao& declaracao, const QString& cpf,
                const QString& nome, EExercicioPlanilha exercicio,
                const TOpcoesPlanilhaImpressa& opcoes, const TParametros& parametros,
                const QDate& hoje, bool modelo2)
{
    TPlanilhaImpressa resultado;
    // Year written in the authorization letter. For the previous exercise the base year is used,
    // since an income tax exercise follows its base year: with exercise 2024 and base year 2023
    // the letter says 2023.
    const QString anoCarta = exercicio == EExercicioPlanilha::Proximo    ? anos.ProximoExercicio()
                             : exercicio == EExercicioPlanilha::Anterior ? anos.AnoBase()
                                                                         : anos.Exercicio();
    // Without a CPF there is nothing to look up, and the call succeeds with no jobs.
    if (cpf.isEmpty())
        return resultado;
    if (exercicio == EExercicioPlanilha::Anterior) {
        const ResultadoSimples lido = LeDeclaracaoAnoAnterior(anos, declaracao, cpf, nome);
        if (!lido)
            return Resultado<TPlanilhaImpressa>::Falha(lido.Erro());
    } else {
        LeDeclaracao(anos, declaracao, cpf, nome);
    }
    // Set after the read, because the page headers and the letters take CPF and name from the
    // record.
    declaracao.CPF = cpf;
    declaracao.Nome = nome;
    // Called from two places, after the worksheet or alone when only letters are wanted. It
    // succeeds without printing when the letter was not chosen, so callers need not test the
    // option.
    const auto autorizacao = [&]() -> ResultadoSimples {
        if (!opcoes.Secoes.CartaAutorizacao)
            return {};
        const Resultado<TDestinoImpresso> carta =
            Modelo2CartaAutorizacao(anos, declaracao, parametros, anoCarta, hoje);
        if (!carta)
            return ResultadoSimples::Falha(carta.Erro());
        resultado.Trabalhos.append(carta.Valor());
        return {};
    };
    if (opcoes.Secoes.CartaApresentacao) {
        const Resultado<TDestinoImpresso> carta =
            CartaApresentacao(anos, declaracao, parametros, hoje);
        if (!carta) {
            LimpaDeclaracao(declaracao);
            return Resultado<TPlanilhaImpressa>::Falha(carta.Erro());
        }
        resultado.Trabalhos.append(carta.Valor());
    }
    // Model 2 does not take this shortcut: its worksheet is printed even when only the letters
    // were asked for.
    if (opcoes.SomenteCartas && !modelo2) {
        const ResultadoSimples carta = autorizacao();
        LimpaDeclaracao(declaracao);
        if (!carta)
            return Resultado<TPlanilhaImpressa>::Falha(carta.Erro());
        return resultado;
    }
    const Resultado<QString> pasta = anos.PastaPDFs(cpf);
    if (!pasta)
        return Resultado<TPlanilhaImpressa>::Falha(pasta.Erro());
    const QString nomeTrabalho = modelo2 ? QStringLiteral("Planilha de Dados Modelo 2")
                                         : QStringLiteral("Planilha de Dados Modelo 1 - Gráfico");
    const TImpressaoTrabalho trabalho(
        nomeTrabalho, JuntarCaminho({pasta.Valor(), nomeTrabalho + QLatin1Char(' ') + cpf
                                                        + QStringLiteral(".pdf")}));
    const TOpcoesPlanilha& s = opcoes.Secoes;
    const Resultado<TDestinoImpresso> impresso =
        trabalho.Executar([&](QPagedPaintDevice& dispositivo) -> ResultadoSimples {
            // The orientation has to be set before painting begins, and before the grid is built,
            // since its constructor reads the page's width and height.
            Retrato(dispositivo);
            QPainter p;
            if (!p.begin(&dispositivo))
                return ResultadoSimples::Falha(
                    QStringLiteral("o dispositivo de impressão não aceitou o trabalho."));
            TGradeGrafica g(dispositivo, p, anos, declaracao, parametros, exercicio, hoje);
            // Model 2 has a fixed set of parts and ignores the section choices. Model 1 prints the
            // chosen ones in this order.
            if (modelo2) {
                PrimeiraPaginaGrafica(g, opcoes.Observacoes);
                ListaGrafica(g, true);
                Modelo2Grades(g);
            } else {
                if (s.Declarante)
                    PrimeiraPaginaGrafica(g, opcoes.Observacoes);
                if (s.FPTitular)
                    FontesGraficas(g, declaracao.FPTitular, declaracao.TotalFPTitular, false);
                if (s.FPDependente)
                    FontesGraficas(g, declaracao.FPDependente, declaracao.TotalFPDependente, true);
                if (s.Doacoes)
                    PagamentosGraficos(g);
                if (s.Bens)
                    ListaGrafica(g, true);
                if (s.Dividas)
                    ListaGrafica(g, false);
            }
            p.end();
            return {};
        });
    // A failed job skips the authorization letter in both models. For model 1 the call still
    // counts as a success with a notice, so a batch can go on, and a cover letter already printed
    // stays in the result.
    if (!impresso) {
        LimpaDeclaracao(declaracao);
        if (modelo2)
            return Resultado<TPlanilhaImpressa>::Falha(impresso.Erro());
        // Model 1 tells that its job could not start and leaves this taxpayer out.
        resultado.Aviso = SEM_INICIO + impresso.Erro();
        return resultado;
    }
    resultado.Trabalhos.append(impresso.Valor());
    // The letter is built from the record, so the record may be cleared only afterwards. The
    // outcome is kept in `carta` so that clearing happens on failure too.
    const ResultadoSimples carta = autorizacao();
    LimpaDeclaracao(declaracao);
    if (!carta)
        return Resultado<TPlanilhaImpressa>::Falha(carta.Erro());
    return resultado;
}

// Text-layout counterpart of ImprimirGrafico, with the same order of steps and the same handling
// of letters. It differs when the worksheet's job fails: that is returned as a failure here, not
// as a notice.
Resultado<TPlanilhaImpressa> ImprimePlanilha(const TExercicio& anos, str_Declaracao& declaracao,
                                             const QString& cpf, const QString& nome,
                                             EExercicioPlanilha exercicio,
                                             const TOpcoesPlanilhaImpressa& opcoes,
                                             const TParametros& parametros, const QDate& hoje)
{
    TPlanilhaImpressa resultado;
    const QString anoCarta = exercicio == EExercicioPlanilha::Proximo    ? anos.ProximoExercicio()
                             : exercicio == EExercicioPlanilha::Anterior ? anos.AnoBase()
                                                                         : anos.Exercicio();
    if (cpf.isEmpty())
        return resultado;
    if (exercicio == EExercicioPlanilha::Anterior) {
        const ResultadoSimples lido = LeDeclaracaoAnoAnterior(anos, declaracao, cpf, nome);
        if (!lido)
            return Resultado<TPlanilhaImpressa>::Falha(lido.Erro());
    } else {
        LeDeclaracao(anos, declaracao, cpf, nome);
    }
    declaracao.CPF = cpf;
    declaracao.Nome = nome;

    const auto autorizacao = [&]() -> ResultadoSimples {
        if (!opcoes.Secoes.CartaAutorizacao)
            return {};
        const Resultado<TDestinoImpresso> carta =
            Modelo2CartaAutorizacao(anos, declaracao, parametros, anoCarta, hoje);
        if (!carta)
            return ResultadoSimples::Falha(carta.Erro());
        resultado.Trabalhos.append(carta.Valor());
        return {};
    };
    if (opcoes.Secoes.CartaApresentacao) {
        const Resultado<TDestinoImpresso> carta =
            CartaApresentacao(anos, declaracao, parametros, hoje);
        if (!carta) {
            LimpaDeclaracao(declaracao);
            return Resultado<TPlanilhaImpressa>::Falha(carta.Erro());
        }
        resultado.Trabalhos.append(carta.Valor());
    }
    // With only the letters wanted, the function ends before the PDF folder is asked for and
    // before a worksheet job exists.
    if (opcoes.SomenteCartas) {
        const ResultadoSimples carta = autorizacao();
        LimpaDeclaracao(declaracao);
        if (!carta)
            return Resultado<TPlanilhaImpressa>::Falha(carta.Erro());
        return resultado;
    }

    const Resultado<QString> pasta = anos.PastaPDFs(cpf);
    if (!pasta)
        return Resultado<TPlanilhaImpressa>::Falha(pasta.Erro());
    const TImpressaoTrabalho trabalho(
        NOME_TRABALHO, JuntarCaminho({pasta.Valor(), NOME_TRABALHO + QLatin1Char(' ') + cpf
                                                         + QStringLiteral(".pdf")}));
    const TOpcoesPlanilha& s = opcoes.Secoes;
    const Resultado<TDestinoImpresso> impresso =
        trabalho.Executar([&](QPagedPaintDevice& dispositivo) -> ResultadoSimples {
            Retrato(dispositivo);
            QPainter p;
            if (!p.begin(&dispositivo))
                return ResultadoSimples::Falha(
                    QStringLiteral("Não foi possível iniciar a impressão da planilha."));
            TGradeTexto g(dispositivo, p, anos, declaracao, parametros, exercicio, hoje);
            // Each chosen section starts its own page and closes it, so any combination works. The
            // page number runs on across them because they share one grid.
            if (s.Declarante)
                PrimeiraPagina(g, opcoes.Observacoes);
            if (s.FPTitular)
                Fontes(g, declaracao.FPTitular, declaracao.TotalFPTitular, false);
            if (s.FPDependente)
                Fontes(g, declaracao.FPDependente, declaracao.TotalFPDependente, true);
            if (s.Doacoes)
                Pagamentos(g);
            if (s.Bens)
                Bens(g);
            if (s.Dividas)
                Dividas(g);
            p.end();
            return {};
        });
    if (!impresso) {
        LimpaDeclaracao(declaracao);
        return Resultado<TPlanilhaImpressa>::Falha(impresso.Erro());
    }
    resultado.Trabalhos.append(impresso.Valor());
    const ResultadoSimples carta = autorizacao();
    LimpaDeclaracao(declaracao);
    if (!carta)
        return Resultado<TPlanilhaImpressa>::Falha(carta.Erro());
    return resultado;
}

// Graphic model 1: the last argument turns model 2 off, so the section choices, the letters-only
// option and the notice on failure apply.
Resultado<TPlanilhaImpressa> ImprimePlanilhaLaser(const TExercicio& anos,
                                                  str_Declaracao& declaracao, const QString& cpf,
                                                  const QString& nome,
                                                  EExercicioPlanilha exercicio,
                                                  const TOpcoesPlanilhaImpressa& opcoes,
                                                  const TParametros& parametros, const QDate& hoje)
{
    return ImprimirGrafico(anos, declaracao, cpf, nome, exercicio, opcoes, parametros, hoje,
                           false);
}

// Graphic model 2: its job failure is returned as an error and its parts do not depend on the
// section choices.
Resultado<TPlanilhaImpressa>
ImprimePlanilhaLaserModelo2(const TExercicio& anos, str_Declaracao& declaracao, const QString& cpf,
                            const QString& nome, EExercicioPlanilha exercicio,
                            const TOpcoesPlanilhaImpressa& opcoes, const TParametros& parametros,
                            const QDate& hoje)
{
    return ImprimirGrafico(anos, declaracao, cpf, nome, exercicio, opcoes, parametros, hoje, true);
}

// Prints model 1 for the ticked taxpayers, in text or graphic layout. The first failure ends the
// run, and the jobs gathered until then are not returned with it, though they have already been
// sent.
Resultado<TExecucaoPlanilhas> ImprimePlanilhaModelo1(const TExercicio& anos,
                                                     const QList<TLinhaEtiqueta>& linhas,
                                                     EExercicioPlanilha exercicio, bool texto,
                                                     const TOpcoesPlanilhaImpressa& opcoes,
                                                     const TParametros& parametros,
                                                     const QDate& hoje, IProgresso& progresso)
{
    TExecucaoPlanilhas execucao;
    progresso.DefinirTotal(static_cast<int>(linhas.size()));
    // Each year's data folder listed and its index read once for the whole run.
    const TPassagemDadosIrpf passagem;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        // Cancelling is not a failure: the result keeps the jobs done so far and is marked as
        // interrupted. It is tested between taxpayers, so one already started is finished.
        if (progresso.Cancelado()) {
            execucao.Interrompido = true;
            break;
        }
        const TLinhaEtiqueta& l = linhas.at(i);
        progresso.DefinirTexto(QStringLiteral("Imprimindo a planilha de ") + l.Nome);
        progresso.DefinirPasso(static_cast<int>(i));
        // A new record for each taxpayer, so nothing read for one can show up on the next one's
        // worksheet.
        str_Declaracao d;
        const Resultado<TPlanilhaImpressa> r =
            texto ? ImprimePlanilha(anos, d, l.Cpf, l.Nome, exercicio, opcoes, parametros, hoje)
                  : ImprimePlanilhaLaser(anos, d, l.Cpf, l.Nome, exercicio, opcoes, parametros,
                                         hoje);
        if (!r) {
            RegistrarLog(QStringLiteral("ImprimePlanilhaModelo1"), l.Cpf, r.Erro());
            return Resultado<TExecucaoPlanilhas>::Falha(FALHA_EXECUCAO);
        }
        // A notice means that this taxpayer's worksheet was not printed. It is logged and passed
        // on, and the run continues with the next taxpayer.
        if (!r.Valor().Aviso.isEmpty()) {
            RegistrarLog(QStringLiteral("ImprimePlanilhaModelo1"), l.Cpf, r.Valor().Aviso);
            execucao.Mensagens.append(r.Valor().Aviso);
        }
        execucao.Trabalhos += r.Valor().Trabalhos;
    }
    progresso.DefinirPasso(static_cast<int>(linhas.size()));
    return execucao;
}

// Batch for model 2. Unlike the model 1 batch, it returns the error of the failed taxpayer as it
// is, without logging it, and it has no notices to collect, since only model 1 sets them.
Resultado<TExecucaoPlanilhas>
ImprimePlanilhaModelo2(const TExercicio& anos, const QList<TLinhaEtiqueta>& linhas,
                       EExercicioPlanilha exercicio, const TOpcoesPlanilhaImpressa& opcoes,
                       const TParametros& parametros, const QDate& hoje, IProgresso& progresso)
{
    TExecucaoPlanilhas execucao;
    progresso.DefinirTotal(static_cast<int>(linhas.size()));
    // Each year's data folder listed and its index read once for the whole run.
    const TPassagemDadosIrpf passagem;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        if (progresso.Cancelado()) {
            execucao.Interrompido = true;
            break;
        }
        const TLinhaEtiqueta& l = linhas.at(i);
        progresso.DefinirTexto(QStringLiteral("Imprimindo a planilha de ") + l.Nome);
        progresso.DefinirPasso(static_cast<int>(i));
        str_Declaracao d;
        const Resultado<TPlanilhaImpressa> r = ImprimePlanilhaLaserModelo2(
            anos, d, l.Cpf, l.Nome, exercicio, opcoes, parametros, hoje);
        if (!r)
            return Resultado<TExecucaoPlanilhas>::Falha(r.Erro());
        execucao.Trabalhos += r.Valor().Trabalhos;
    }
    progresso.DefinirPasso(static_cast<int>(linhas.size()));
    return execucao;
}
