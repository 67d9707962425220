// The three declarant lists on their character grid.

#include "TRelacaoDeclarantes.h"

#include <analysis/TAnaliseCaixa.h>
#include <common/FormatoN.h>
#include <common/Log.h>
#include <common/ModeloAno.h>
#include <common/RotinasTexto.h>
#include <data/TExercicio.h>
#include <declaration/TDeclaracao.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <declaration/arquivos/TRetratoDadosIrpf.h>

#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace {

// Draws a list of declarants page by page with a QPainter, on the default printer or into a PDF.
// Imprimir chooses the destination and passes Desenhar to it as a callback; Desenhar opens the
// painter and lets a TRelacao run the one list method that fits the type and style. Inside
// TRelacao the header, row and footer methods share the current line, the page number and the grid
// units, so a header must come before the first row and sets where the rows start.
const QString ORIGEM = QStringLiteral("TRelacaoDeclarantes");
const QString REGUA = QString(85, u'-');
const QString RODAPE =
    QStringLiteral("         Fiscor - O melhor complemento para o programa da Receita Federal");
const QString TOTAL = QStringLiteral("Total de Declarantes...............: ");

// The amount of a row read in Brazilian notation (0 when it is none).
bool AcimaDeZero(const QString& texto)
{
    return Valor::DeTextoBR(texto.trimmed()).value_or(Valor()) > Valor();
}

// One object draws one list: the page count starts at 0 and is not reset. It keeps references to
// the painter, device, exercise and request, which must outlive it. The text and graphic methods
// must not be mixed on one object, because the graphic header replaces the line unit.
class TRelacao
{
public:
    TRelacao(QPainter& p, QPagedPaintDevice& d, const TExercicio& exercicio,
             const TPedidoRelacaoDeclarantes& pedido)
        : FP(p), FD(d), FExercicio(exercicio), FPedido(pedido),
          FData(pedido.FHoje.toString(QStringLiteral("dd/MM/yyyy")))
    {
        const int dpi = d.logicalDpiY();
        FC = TRelacaoDeclarantes::UnidadeColuna(dpi);
        FL = TRelacaoDeclarantes::UnidadeLinha(dpi);
        Fonte(10, false);
    }

    bool Pagar() const { return FPedido.FTipo == ERelacaoDeclarantes::ImpostoPagar; }
    bool Caixa() const { return FPedido.FTipo == ERelacaoDeclarantes::SaldoCaixa; }
    // One box alone filters; both ticked or both clear means every declarant with an amount.
    bool UmFiltro() const { return FPedido.FComAutomatico != FPedido.FSemAutomatico; }

    // The columns rely on a fixed-pitch face, so the style hint asks Qt for a typewriter font
    // where "Courier New" is not installed.
    void Fonte(int tamanho, bool negrito)
    {
        QFont f(QStringLiteral("Courier New"));
        f.setStyleHint(QFont::TypeWriter);
        f.setPointSize(tamanho);
        f.setBold(negrito);
        FP.setFont(f);
    }

    // A text with its top at line `m` (or device y), column `n`.
    void Em(int n, int m, const QString& texto) { EmXY(FC * n, FL * m, texto); }
    // drawText() takes the baseline, so the ascent of the current font is added to make y the top
    // of the text. The font must therefore be chosen before the call.
    void EmXY(int x, int y, const QString& texto)
    {
        FP.drawText(QPoint(x, y + FP.fontMetrics().ascent()), texto);
    }

    // An amount that is zero, negative or unreadable drops the row before the filter is looked at.
    // FDebito serves both lists, as debit when paying and as credit when refunding; under a single
    // filter a row holding neither "Sim" nor "Não" is left out whichever box is ticked.
    bool Passa(const TLinhaDarf& l) const
    {
        if (!AcimaDeZero(Pagar() ? l.FPagar : l.FRestituir))
            return false;
        if (!UmFiltro())
            return true;
        return FPedido.FComAutomatico ? l.FDebito == QStringLiteral("Sim")
                                      : l.FDebito == QStringLiteral("Não");
    }

    // Text style.
    void Cabecalho()
    {
        // The device already starts on a page, so the first header neither closes one nor asks for
        // one. On later calls the footer has to be drawn before FLinha is reset, since it goes
        // right below the last row.
        if (FPagina > 0) {
            Rodape();
            FD.newPage();
        }
        FLinha = 2;
        ++FPagina;
        Em(6, 2, REGUA);
        Fonte(10, true);
        FLinha = 3;
        QString titulo;
        QString colunas;
        switch (FPedido.FTipo) {
        case ERelacaoDeclarantes::SaldoCaixa:
            titulo = QStringLiteral(" ***** RELAÇÃO DE DECLARANTES ***** ");
            colunas = QStringLiteral("                 N O M E               C.P.F. Nº    Saldo "
                                     "do Caixa       Média Mensal ");
            break;
        case ERelacaoDeclarantes::ImpostoPagar:
            titulo = QStringLiteral("* RELAÇÃO DE DECLARANTES COM IMPOSTO A PAGAR *");
            colunas = QStringLiteral("N O M E                              C.P.F. Nº            "
                                     "Imposto a Pagar  No. Quotas");
            break;
        case ERelacaoDeclarantes::ImpostoRestituir:
            titulo = QStringLiteral("* RELAÇÃO DE DECLARANTES COM IMPOSTO A RESTITUIR *");
            colunas = QStringLiteral("                 N O M E                    C.P.F. Nº     "
                                     "           Imp. a Restituir");
            break;
        }
        Em(6, 3, titulo);
        // The cash title is shorter than the tax titles, so its date can start at column 45
        // instead of 60.
        Em(Caixa() ? 45 : 60, 3, QStringLiteral("Data: ") + FData);
        Em(80, 3, QStringLiteral("Página: ") + QString::number(FPagina));
        FLinha = 4;
        if (!Caixa() && UmFiltro()) {
            Em(6, 4, REGUA);
            QString filtro;
            if (Pagar())
                filtro = FPedido.FComAutomatico ? QStringLiteral("* COM DÉBITO AUTOMÁTICO *")
                                                : QStringLiteral("* SEM DÉBITO AUTOMÁTICO *");
            else
                filtro = FPedido.FComAutomatico ? QStringLiteral("* COM CRÉDITO AUTOMÁTICO *")
                                                : QStringLiteral("* SEM CRÉDITO AUTOMÁTICO *");
            Em(35, 5, filtro);
            FLinha = 6;
        }
        Fonte(10, false);
        Em(6, FLinha++, REGUA);
        Em(6, FLinha++, colunas);
        Em(6, FLinha++, REGUA);
    }

    // Does not advance FLinha: the caller either starts a new page, which resets it, or has
    // finished the list.
    void Rodape()
    {
        Em(6, FLinha, REGUA);
        Em(6, FLinha + 1, RODAPE);
    }

    void Total(int quantidade)
    {
        Fonte(10, false);
        ++FLinha;
        Em(6, FLinha++, REGUA);
        Em(6, FLinha++, TOTAL + QString::number(quantidade));
        Rodape();
    }

    // Prints every row of the request, with no amount test or filter. Each declaration is located,
    // loaded and analysed in turn, and a failure is logged without stopping the list.
    void ListaCaixa()
    {
        Cabecalho();
        // The data folder listed and its index read once for the whole list.
        const auto retrato = RetratoDadosIrpf(FExercicio.AnoTrabalho(), FExercicio.Exercicio());
        for (const TLinhaDarf& l : FPedido.FLinhas) {
            if (FLinha > 65)
                Cabecalho();
            // The declaration and its analysis are created anew for each row, so no figure carries
            // over from the declarant before. The declaration comes first because the analysis is
            // given a pointer to it and must be destroyed earlier.
            TDeclaracao declaracao;
            const QString xml = BuscaDiretorioXML(FExercicio.AnoTrabalho(), FExercicio.Exercicio(),
                                                  l.FCpf, false, retrato.get());
            // An empty path means no file was found, and loading is then skipped; CarregarXml
            // reports success with 0.
            const bool lida = !xml.isEmpty() && declaracao.CarregarXml(xml) == 0;
            TAnaliseCaixa analise(FExercicio);
            if (lida) {
                ResultadoSimples r = analise.SetDeclaracao(&declaracao);
                // The calculation runs only when the declaration was accepted, so r keeps the
                // first error for the log.
                if (r)
                    r = analise.CalcularAnalise(true);
                if (!r)
                    RegistrarLog(ORIGEM, QStringLiteral("ImprimirSaldoCaixa"),
                                 l.FCpf + QStringLiteral(": ") + r.Erro());
            } else {
                // A declaration that cannot be read is not analysed: the stored analysis of
                // that taxpayer stays as it was and the row shows zero.
                RegistrarLog(ORIGEM, QStringLiteral("ImprimirSaldoCaixa"),
                             l.FCpf + QStringLiteral(": declaração não lida ")
                                 + declaracao.ErroCarga());
            }
            // 37 characters from column 6 fill up to column 42, just before the CPF at 43.
            Em(6, FLinha, l.FNome.left(37));
            Em(43, FLinha, declaracao.Cpf());
            Em(58, FLinha, FormatoN(analise.FSaldoCaixa, 15, 2, Arredonda::MeioParaCima));
            Em(76, FLinha, FormatoN(analise.FMediaSaldoCaixa, 15, 2, Arredonda::MeioParaCima));
            ++FLinha;
        }
        // The list size is the right count here because no row is skipped.
        Total(int(FPedido.FLinhas.size()));
    }

    // Unlike the cash list, this one drops rows through Passa, so it counts what it prints and
    // passes that number to Total.
    void ListaImposto()
    {
        Cabecalho();
        // Cabecalho ends in 10 point type, so the list of tax to pay goes back to 9 after every
        // header, here and at each page break.
        if (Pagar())
            Fonte(9, false);
        int impressos = 0;
        for (const TLinhaDarf& l : FPedido.FLinhas) {
            if (FLinha > 65) {
                Cabecalho();
                if (Pagar())
                    Fonte(9, false);
            }
            if (!Passa(l))
                continue;
            const QString cpf = TListagemPaginada::CpfImpresso(l.FCpf);
            if (Pagar()) {
                Em(6, FLinha, l.FNome.left(38));
                Em(43, FLinha, cpf);
                Em(60, FLinha, Formatar(l.FPagar, 21, false, u' '));
                Em(85, FLinha, l.FQuotas);
            } else {
                Em(6, FLinha, l.FNome);
                Em(48, FLinha, cpf);
                Em(66, FLinha, Formatar(l.FRestituir, 25, false, u' '));
            }
            ++FLinha;
            ++impressos;
        }
        Total(impressos);
    }

    // Graphic style.
    int Direita() const { return FD.width() - 15; }

    void CabecalhoGrafico()
    {
        // The page being left gets its footer first, while FPagina still holds its number and FL
        // still matches its rows.
        if (FPagina > 0) {
            RodapeGrafico();
            FD.newPage();
        }
        FLinha = 2;
        ++FPagina;
        // The font must be set before it is measured: FL becomes the height of this bold 9 point
        // type and remains the line unit for the rows and the footer, although those are written
        // in 8 point.
        Fonte(9, true);
        // The height of "ZZZ" in the header font.
        FL = FP.fontMetrics().height();
        FP.drawRect(QRect(QPoint(4 * FC, 2 * FL), QPoint(Direita(), 4 * FL)));
        FLinha = 3;
        QString titulo;
        if (Pagar()) {
            if (!UmFiltro())
                titulo = QStringLiteral("RELAÇÃO DE DECLARANTES COM IMPOSTO A PAGAR             "
                                        "                      Data: ");
            else if (FPedido.FComAutomatico)
                titulo = QStringLiteral("RELAÇÃO DE DECLARANTES COM IMPOSTO A PAGAR NO DÉBITO "
                                        "AUTOMÁTICO                Data: ");
            else
                titulo = QStringLiteral("RELAÇÃO DE DECLARANTES COM IMPOSTO A PAGAR SEM O DÉBITO "
                                        "AUTOMÁTICO             Data: ");
        } else {
            if (!UmFiltro())
                titulo = QStringLiteral("RELAÇÃO DE DECLARANTES COM IMPOSTO A RESTITUIR         "
                                        "                           Data: ");
            else if (FPedido.FComAutomatico)
                titulo = QStringLiteral("RELAÇÃO DE DECLARANTES COM IMPOSTO A RESTITUIR NO "
                                        "CRÉDITO AUTOMÁTICO           Data: ");
            else
                titulo = QStringLiteral("RELAÇÃO DE DECLARANTES COM IMPOSTO A RESTITUIR SEM O "
                                        "CRÉDITO AUTOMÁTICO        Data: ");
        }
        // The offsets of 30 here, and of 15 and 20 in the footer, are device dots and do not
        // scale: 30 dots are 1/20 inch at 600 dpi but 1/10 inch at 300.
        EmXY(4 * FC + 30, 3 * FL - 30, titulo + FData);
        FLinha = 4;
        Fonte(8, true);
        // Titles and rule use a pitch of FL + 5 while rows use FL. With FL = 100 the titles are at
        // 420, the rule at 525 and the first row at 600; the rule stays above the rows as long as
        // FL is more than 25.
        const int yTitulos = (FL + 5) * 4;
        EmXY(4 * FC, yTitulos, QStringLiteral("Nome"));
        if (Pagar()) {
            EmXY(45 * FC, yTitulos, QStringLiteral("CPF"));
            EmXY(68 * FC, yTitulos, QStringLiteral("Imposto a Pagar"));
            EmXY(88 * FC, yTitulos, QStringLiteral("Nº Quotas"));
        } else {
            EmXY(52 * FC, yTitulos, QStringLiteral("CPF"));
            EmXY(81 * FC, yTitulos, QStringLiteral("Imposto a Restituir"));
        }
        FLinha = 5;
        FP.drawLine(4 * FC, (FL + 5) * 5, Direita(), (FL + 5) * 5);
        Fonte(8, false);
        FLinha = 6;
    }

    // Draws the rule and page number below the last row, FLinha being already one past it.
    void RodapeGrafico()
    {
        FP.drawLine(4 * FC, FL * FLinha + 15, Direita(), FL * FLinha + 15);
        EmXY(15 * FC, FL * FLinha + 20, QStringLiteral("Pag.: ") + QString::number(FPagina));
        ++FLinha;
    }

    // The graphic style ends with the page footer and prints no total of declarants.
    void ListaGrafica()
    {
        CabecalhoGrafico();
        for (const TLinhaDarf& l : FPedido.FLinhas) {
            if (!Passa(l))
                continue;
            const int y = FL * FLinha;
            EmXY(4 * FC, y, l.FNome);
            const QString cpf = TListagemPaginada::CpfImpresso(l.FCpf);
            if (Pagar()) {
                EmXY(45 * FC, y, cpf);
                EmXY(63 * FC, y, Formatar(l.FPagar, 21, false, u' '));
                EmXY(92 * FC, y, l.FQuotas);
            } else {
                EmXY(52 * FC, y, cpf);
                EmXY(77 * FC, y, Formatar(l.FRestituir, 25, false, u' '));
            }
            ++FLinha;
            if (FLinha > 58)
                CabecalhoGrafico();
        }
        // CabecalhoGrafico closes only the page before it, so the last page needs its footer here.
        RodapeGrafico();
    }

private:
    QPainter& FP;
    QPagedPaintDevice& FD;
    const TExercicio& FExercicio;
    const TPedidoRelacaoDeclarantes& FPedido;
    QString FData;
    // Column and line units in device dots, set by the constructor; positions in the text style
    // are multiples of them.
    int FC = 0;
    int FL = 0;
    // The line the next row goes on, counted in units of FL from the top of the page.
    int FLinha = 2;
    // 0 until the first header is drawn, which is how the headers know there is no page to close.
    int FPagina = 0;
};

}   // namespace

QString TRelacaoDeclarantes::ArquivoSemImpressora()
{
    return QDir(DiretorioRelatoriosCartas()).filePath(QStringLiteral("RelacaoDeclarantes.PDF"));
}

// The painter is opened and ended here, so a device that cannot start or finish is reported as a
// failure. The cash type is tested first, so FGrafico has no effect on it.
ResultadoSimples TRelacaoDeclarantes::Desenhar(QPagedPaintDevice& dispositivo,
                                               const TExercicio& exercicio,
                                               const TPedidoRelacaoDeclarantes& pedido)
{
    QPainter p;
    if (!p.begin(&dispositivo))
        return ResultadoSimples::Falha(
            QStringLiteral("Não foi possível começar a impressão da relação de declarantes."));
    TRelacao relacao(p, dispositivo, exercicio, pedido);
    if (pedido.FTipo == ERelacaoDeclarantes::SaldoCaixa)
        relacao.ListaCaixa();
    else if (pedido.FGrafico)
        relacao.ListaGrafica();
    else
        relacao.ListaImposto();
    if (!p.end())
        return ResultadoSimples::Falha(
            QStringLiteral("A impressão da relação de declarantes não foi concluída."));
    return {};
}

// The PDF is written when there is no printing function or when it answers false. A failed print
// is returned as an error and does not fall back to the PDF.
Resultado<TDestinoImpresso> TRelacaoDeclarantes::Imprimir(const TExercicio& exercicio,
                                                          const TPedidoRelacaoDeclarantes& pedido)
{
    TDestinoImpresso destino;
    // Stays true for the PDF as well; what sets that case apart is ArquivoPdf, filled in only
    // there.
    destino.Impresso = true;
    if (const TImpressoraPadrao impressora = TListagemPaginada::ImpressoraPadrao()) {
        const Resultado<bool> impresso =
            impressora(QStringLiteral("Relação de declarantes"),
                       [&](QPagedPaintDevice& d) { return Desenhar(d, exercicio, pedido); });
        if (!impresso)
            return Resultado<TDestinoImpresso>::Falha(impresso.Erro());
        if (impresso.Valor())
            return destino;
    }
    destino.ArquivoPdf = ArquivoSemImpressora();
    // The report folder may not exist yet, so its path is created before the file is written.
    QDir().mkpath(QFileInfo(destino.ArquivoPdf).absolutePath());
    const ResultadoSimples gravado =
        TListagemPaginada::GravarPdf(destino.ArquivoPdf, [&](QPdfWriter& pdf) {
            // Resolution, page size and margins must be set before Desenhar, because TRelacao
            // derives its grid from the resolution when it is built. With zero margins the grid
            // starts at the corner of the sheet, so column 6 lies 288 / 600 = 0.48 inch from the
            // edge.
            pdf.setResolution(600);
            pdf.setPageSize(QPageSize(QPageSize::A4));
            pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
            pdf.setTitle(QStringLiteral("Relação de declarantes"));
            pdf.setCreator(QStringLiteral("Fiscor"));
            return Desenhar(pdf, exercicio, pedido);
        });
    if (!gravado) {
        RegistrarLog(ORIGEM, QStringLiteral("Imprimir"), gravado.Erro());
        return Resultado<TDestinoImpresso>::Falha(
            QStringLiteral("Não foi possível gravar a relação de declarantes em ")
            + QDir::toNativeSeparators(destino.ArquivoPdf) + QStringLiteral(": ")
            + gravado.Erro());
    }
    return destino;
}
