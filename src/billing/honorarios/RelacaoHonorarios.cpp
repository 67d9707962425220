// The printed list of the base year's fee records.

#include "RelacaoHonorarios.h"

#include <billing/acesso/DataBanco.h>
#include <billing/acesso/TDAO.h>
#include <common/Log.h>
#include <common/ModeloAno.h>
#include <common/Relogio.h>
#include <data/TExercicio.h>
#include <data/ValorBanco.h>

#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace {

const QString DOCUMENTO = QStringLiteral("Relação de Honorários");
// 88 dashes span the text listing, whose columns are laid out for a fixed-width font.
const QString REGUA = QString(88, QLatin1Char('-'));
constexpr int ULTIMA_LINHA = 58;

// "###,###,##0.00"
QString Dinheiro(const Valor& v)
{
    return v.EmTextoBR(2, Arredonda::MeioParaCima, true);
}

// "%14.2m": the currency symbol and the amount, right-aligned in 14.
QString Moeda(const Valor& v)
{
    // "R$ 1.234,50" has 11 characters and gets three blanks in front. A text longer than 14 is not
    // cut.
    return (QStringLiteral("R$ ") + Dinheiro(v)).rightJustified(14, QLatin1Char(' '));
}

// "%14.2f": two decimals with a comma, no thousands points, right-aligned in 14.
QString Decimal(const Valor& v)
{
    return v.EmTextoBR(2, Arredonda::MeioParaCima, false).rightJustified(14, QLatin1Char(' '));
}

// Draws the list on a page grid: x counts in widths of FCaractere, y in lines of FAltura, and
// FLinha is the next free line. Cabecalho must run before the first Registro, and Rodape once
// after the last. Device and painter are held by reference and must outlive the object.
class TImpressaoRelacao
{
public:
    TImpressaoRelacao(QPagedPaintDevice& d, QPainter& p, const TOpcoesRelacaoHonorarios& o,
                      const QDate& hoje)
        : FDispositivo(d), FP(p), FOpcoes(o), FHoje(hoje)
    {
        // The unit of every position: the canvas's starting font, 8-point sans serif.
        QFont inicial(QStringLiteral("Arial"));
        inicial.setStyleHint(QFont::SansSerif);
        inicial.setPointSize(8);
        FP.setFont(inicial);
        // Measured against the device, so the grid is in its own units and scales with its
        // resolution. FCaractere keeps this 8-point width for the whole run, while the page
        // heading measures FAltura anew from its own font.
        const QFontMetrics m(FP.font(), &FDispositivo);
        FCaractere = m.horizontalAdvance(QLatin1Char('M'));
        FAltura = m.height();
        FLargura = FP.viewport().width();
        Fonte(false, FOpcoes.Grafico ? 9 : 10);
    }

    // Closes the current page, if there is one, and opens the next. The first call skips both
    // steps, because a started painter already stands on page one. False means that the device
    // gave no new page, and drawing must stop.
    bool Cabecalho()
    {
        if (FPagina > 0) {
            // Runs before FPagina goes up, so the footer shows the number of the page it closes.
            Rodape();
            if (!FDispositivo.newPage())
                return false;
        }
        FLinha = 2;
        ++FPagina;
        if (FOpcoes.Grafico)
            CabecalhoGrafico();
        else
            CabecalhoListagem();
        return true;
    }

    // Draws one record, adds it to one of the two sums and turns the page when it is full. The
    // headings leave FLinha at 7 in the listing and at 6 in the graphic form, so a page takes 52
    // or 53 records (7 or 6 to 58).
    bool Registro(const TLinhaListaHonorario& l)
    {
        const bool pago = !l.PagoEm.isEmpty();
        const QStringList textos = {
            l.Nome, TListagemPaginada::CpfImpresso(l.Cpf), l.Data,
            FOpcoes.Grafico ? Dinheiro(l.ValorHonorario)
                            : Dinheiro(l.ValorHonorario).rightJustified(14, QLatin1Char(' ')),
            l.PagoEm};
        const QList<int> colunas =
            FOpcoes.Grafico ? QList<int>{3, 41, 57, 71, 82} : QList<int>{4, 37, 52, 63, 78};
        for (int i = 0; i < textos.size(); ++i)
            Texto(colunas.at(i) * FCaractere, FAltura * FLinha, textos.at(i));
        (pago ? FRecebido : FReceber) += l.ValorHonorario;
        if (++FLinha > ULTIMA_LINHA)
            return Cabecalho();
        return true;
    }

    void Rodape()
    {
        if (FOpcoes.Grafico)
            RodapeGrafico();
        else
            RodapeListagem();
    }

private:
    // Without a family the mode decides: Verdana for the graphic form, Courier New for the
    // listing. A named family gets the typewriter hint in both modes, so a substitute font is
    // still fixed-width.
    void Fonte(bool negrito, int tamanho, const QString& familia = {})
    {
        QFont f(familia.isEmpty()
                    ? (FOpcoes.Grafico ? QStringLiteral("Verdana") : QStringLiteral("Courier New"))
                    : familia);
        f.setStyleHint(FOpcoes.Grafico && familia.isEmpty() ? QFont::SansSerif
                                                            : QFont::TypeWriter);
        f.setPointSize(tamanho);
        f.setBold(negrito);
        FP.setFont(f);
    }
    void Negrito(bool negrito)
    {
        // Changes a copy of the current font, so family and size stay as they were.
        QFont f = FP.font();
        f.setBold(negrito);
        FP.setFont(f);
    }
    int AlturaZZZ() const
    {
        // Depends on the font in use, so Fonte has to be called before it.
        return QFontMetrics(FP.font(), &FDispositivo).boundingRect(QStringLiteral("ZZZ")).height();
    }
    // Text with its top-left corner at (x, y), as the canvas draws it.
    void Texto(int x, int y, const QString& t)
    {
        const QFontMetrics m(FP.font(), &FDispositivo);
        // QPainter places text by its baseline; adding the ascent turns the given top edge into
        // that baseline.
        FP.drawText(QPoint(x, y + m.ascent()), t);
    }

    void CabecalhoListagem()
    {
        Fonte(true, 10);
        FAltura = AlturaZZZ();
        const int x = 4 * FCaractere;
        // Advances FLinha with each call, so the order of the calls is the order on paper.
        auto linha = [&](const QString& t) { Texto(x, FAltura * FLinha++, t); };
        linha(REGUA);
        linha(QStringLiteral("<<< RELAÇÃO DE HONORÁRIOS >>>                                       "
                             "    Data: ")
              + FHoje.toString(QStringLiteral("dd/MM/yyyy")));
        linha(REGUA);
        // Advances the line once for the five headings, which share this y.
        const int y = FAltura * FLinha++;
        Texto(4 * FCaractere, y, QStringLiteral("Nome"));
        Texto(43 * FCaractere, y, QStringLiteral("CPF"));
        Texto(56 * FCaractere, y, QStringLiteral("Data"));
        Texto(68 * FCaractere, y, QStringLiteral("Valor"));
        Texto(79 * FCaractere, y, QStringLiteral("Data Pagto"));
        linha(REGUA);
        // Leaves the regular weight set for the records that follow.
        Negrito(false);
    }

    // Prints the sums up to this page, not those of the page alone, because they are never reset.
    // The last page thus carries the grand totals.
    void RodapeListagem()
    {
        const int x = 4 * FCaractere;
        auto linha = [&](const QString& t) { Texto(x, FAltura * FLinha++ + 15, t); };
        linha(REGUA);
        linha(QStringLiteral("                                       RESUMO "));
        linha(QStringLiteral("                        Valor a Receber.: ") + Moeda(FReceber));
        linha(QStringLiteral("                        Valor Recebido..: ") + Moeda(FRecebido));
        // An empty text only moves one line down.
        linha(QString());
        linha(QStringLiteral("                        Total Geral.....: ")
              + Moeda(FReceber + FRecebido));
        linha(REGUA);
        linha(QStringLiteral("         Pag.: ") + QString::number(FPagina));
    }

    void CabecalhoGrafico()
    {
        Fonte(true, 9);
        FAltura = AlturaZZZ();
        const int direita = FLargura - 15;
        FP.drawRect(QRect(QPoint(3 * FCaractere, FAltura * FLinha),
                          QPoint(direita, FAltura * (FLinha + 2))));
        ++FLinha;
        // The 30 is in device units, not grid cells: at the PDF's 1200 dots per inch it is 0.025
        // inch, and more on a coarser device.
        Texto(3 * FCaractere + 30, FAltura * FLinha - 30,
              QStringLiteral("RELAÇÃO DE HONORÁRIOS") + QString(99, QLatin1Char(' '))
                  + QStringLiteral("Data: ") + FHoje.toString(QStringLiteral("dd/MM/yyyy")));
        ++FLinha;
        Fonte(true, 8);
        const int y = (FAltura + 5) * FLinha;
        Texto(3 * FCaractere, y, QStringLiteral("Nome"));
        Texto(41 * FCaractere, y, QStringLiteral("CPF"));
        Texto(57 * FCaractere, y, QStringLiteral("Data"));
        Texto(71 * FCaractere, y, QStringLiteral("Valor"));
        Texto(82 * FCaractere, y, QStringLiteral("Data Pagto"));
        ++FLinha;
        const int yRegua = (FAltura + 5) * FLinha;
        FP.drawLine(3 * FCaractere, yRegua, direita, yRegua);
        // Only the weight changes, so the records are printed in the 8-point size of the headings,
        // while FAltura still comes from the 9-point title.
        Negrito(false);
        ++FLinha;
    }

    void RodapeGrafico()
    {
        const int direita = FLargura - 15;
        int y = FAltura * FLinha + 15;
        FP.drawLine(4 * FCaractere, y, direita, y);
        ++FLinha;
        const QFont antes = FP.font();
        // The summary needs a fixed-width font, so that the labels and the amounts padded to 14
        // line up. The size is that of the records, taken from the font saved above.
        Fonte(true, antes.pointSize(), QStringLiteral("Courier New"));
        Texto(44 * FCaractere, FAltura * FLinha, QStringLiteral("RESUMO"));
        ++FLinha;
        Negrito(false);
        Texto(34 * FCaractere, FAltura * FLinha,
              QStringLiteral("Valor a Receber.: ") + Decimal(FReceber));
        ++FLinha;
        Texto(34 * FCaractere, FAltura * FLinha,
              QStringLiteral("Valor Recebido..: ") + Decimal(FRecebido));
        // Two lines down, to leave one empty above the grand total.
        FLinha += 2;
        Negrito(true);
        Texto(34 * FCaractere, FAltura * FLinha,
              QStringLiteral("Total Geral.....: ") + Decimal(FReceber + FRecebido));
        Fonte(false, antes.pointSize());
        ++FLinha;
        y = FAltura * FLinha + 15;
        FP.drawLine(3 * FCaractere, y, direita, y);
        ++FLinha;
        Texto(15 * FCaractere, FAltura * FLinha + 20,
              QStringLiteral("Pag.: ") + QString::number(FPagina));
        ++FLinha;
    }

    QPagedPaintDevice& FDispositivo;
    QPainter& FP;
    TOpcoesRelacaoHonorarios FOpcoes;
    QDate FHoje;
    int FCaractere = 1;
    int FAltura = 1;
    int FLargura = 0;
    int FLinha = 2;
    int FPagina = 0;
    // Running sums over the records drawn. Records left out by the options never reach Registro
    // and so are not in them.
    Valor FReceber;
    Valor FRecebido;
};

}   // namespace

Resultado<QList<TLinhaListaHonorario>> CarregarRelacaoHonorarios(const TExercicio& exercicio,
                                                                 const QString& anoBase)
{
    using R = Resultado<QList<TLinhaListaHonorario>>;
    TDAO dao(exercicio.Dados());
    // The LEFT JOIN keeps fees whose taxpayer no longer exists; they are listed without a CPF. The
    // year is bound as a parameter, not put into the SQL text.
    const ResultadoSimples r = dao.Select(
        QStringLiteral("SELECT h.HonorarioId, h.Data, h.Nome, h.Valor, h.DataPagamento, c.Cpf, "
                       "c.Fechado FROM Honorario h LEFT JOIN Contribuinte c "
                       "ON c.ContribuinteId = h.ContribuinteId WHERE h.AnoBase = :ano "
                       "ORDER BY h.Nome"),
        {{QStringLiteral(":ano"), anoBase}});
    if (!r)
        return R::Falha(r.Erro());
    QList<TLinhaListaHonorario> linhas;
    for (dao.First(); !dao.Eof(); dao.Next()) {
        TLinhaListaHonorario l;
        l.HonorarioId = dao.FieldByName(QStringLiteral("HonorarioId")).toLongLong();
        const QDate data = LerDataBanco(dao.FieldByName(QStringLiteral("Data")));
        l.Data = data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
        l.Cpf = dao.FieldByName(QStringLiteral("Cpf")).toString();
        l.Nome = dao.FieldByName(QStringLiteral("Nome")).toString();
        const Resultado<Valor> valor = LerValor(dao.FieldByName(QStringLiteral("Valor")));
        // An amount that cannot be read is logged and taken as zero, so the record still shows in
        // the list but adds nothing to the sums.
        if (!valor)
            RegistrarLog(QStringLiteral("THonorario"), QStringLiteral("Valor"), valor.Erro());
        l.ValorHonorario = valor.ValorOu(Valor());
        const QDate pago = LerDataBanco(dao.FieldByName(QStringLiteral("DataPagamento")));
        // An empty PagoEm means an open fee. Both the filter and the choice of the sum rest on
        // this, so a payment date that is not valid also counts as open.
        l.PagoEm = pago.isValid() ? pago.toString(QStringLiteral("dd/MM/yyyy")) : QString();
        linhas.append(l);
    }
    return linhas;
}

ResultadoSimples DesenharRelacaoHonorarios(QPagedPaintDevice& dispositivo,
                                           const QList<TLinhaListaHonorario>& linhas,
                                           const TOpcoesRelacaoHonorarios& opcoes,
                                           const QDate& hoje)
{
    QPainter p;
    if (!p.begin(&dispositivo))
        return ResultadoSimples::Falha(QStringLiteral("Não foi possível iniciar a impressão."));
    TImpressaoRelacao impressao(dispositivo, p, opcoes, hoje);
    // Called even for an empty list, which gives one page with the headings and zero totals.
    bool ok = impressao.Cabecalho();
    for (const TLinhaListaHonorario& l : linhas) {
        if (!ok)
            break;
        const bool pago = !l.PagoEm.isEmpty();
        // Open and paid fees are chosen independently; with both options off no record is drawn.
        if ((!pago && opcoes.EmAberto) || (pago && opcoes.Baixados))
            ok = impressao.Registro(l);
    }
    // Skipped after a failed page change, since Cabecalho has already printed the footer of the
    // page it was leaving.
    if (ok)
        impressao.Rodape();
    p.end();
    if (!ok)
        return ResultadoSimples::Falha(
            QStringLiteral("Não foi possível iniciar uma nova página."));
    return {};
}

Resultado<TDestinoImpresso> ImprimirRelacaoHonorarios(const TExercicio& exercicio,
                                                      const TOpcoesRelacaoHonorarios& opcoes)
{
    using R = Resultado<TDestinoImpresso>;
    const auto linhas = CarregarRelacaoHonorarios(exercicio, exercicio.AnoBase());
    if (!linhas)
        return R::Falha(linhas.Erro());
    const QDate hoje = AgoraLocal().date();
    // The same drawing serves the printer and the PDF, from records loaded once and with one date.
    auto desenhar = [&](QPagedPaintDevice& d) {
        return DesenharRelacaoHonorarios(d, linhas.Valor(), opcoes, hoje);
    };
    TDestinoImpresso destino;
    destino.Impresso = true;
    // The PDF is the fallback when no printer function is set or when it answers false. An error
    // from it ends the call without a PDF. ArquivoPdf stays empty when the printer took the list.
    if (const TImpressoraPadrao impressora = TListagemPaginada::ImpressoraPadrao()) {
        const Resultado<bool> impresso = impressora(DOCUMENTO, desenhar);
        if (!impresso)
            return R::Falha(impresso.Erro());
        if (impresso.Valor())
            return destino;
    }
    QDir().mkpath(DiretorioRelatoriosCartas());
    destino.ArquivoPdf =
        QDir(DiretorioRelatoriosCartas()).filePath(QStringLiteral("relacao_honorarios.PDF"));
    const ResultadoSimples gravado =
        TListagemPaginada::GravarPdf(destino.ArquivoPdf, [&](QPdfWriter& pdf) {
            // Set before drawing starts, because the grid is measured from the device's
            // resolution.
            pdf.setResolution(1200);
            pdf.setPageSize(QPageSize(QPageSize::A4));
            // 6.35 mm is a quarter of an inch.
            pdf.setPageMargins(QMarginsF(6.35, 6.35, 6.35, 6.35), QPageLayout::Millimeter);
            pdf.setTitle(DOCUMENTO);
            pdf.setCreator(QStringLiteral("Fiscor"));
            return desenhar(pdf);
        });
    if (!gravado) {
        RegistrarLog(QStringLiteral("THonorario"), QStringLiteral("ImprimirRelacaoHonorarios"),
                     gravado.Erro());
        return R::Falha(gravado.Erro());
    }
    return destino;
}

Resultado<TDestinoImpresso> THonorario::ImprimirRelacaoHonorarios(const TExercicio& exercicio,
                                                                  bool v_bModoGrafico,
                                                                  bool v_bEmAberto,
                                                                  bool v_bBaixados)
{
    // The leading :: picks the free function; without it the name would mean this method, which
    // takes other arguments. The three flags fill the options by position, so swapping two of them
    // would still compile.
    return ::ImprimirRelacaoHonorarios(exercicio, {v_bModoGrafico, v_bEmAberto, v_bBaixados});
}
