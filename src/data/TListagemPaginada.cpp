// Page logic of the simple printed listings, drawn with QPainter on a paged device: a PDF
// writer, or the printer the screens hand over.

#include "TListagemPaginada.h"

#include <common/Documentos.h>
#include <common/Log.h>
#include <platform/GravacaoSegura.h>
#include <platform/TServicosPrograma.h>

#include <QBuffer>
#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace {

constexpr int ULTIMA_LINHA = 58;

// Draws the pages of one listing. The caller calls Cabecalho once to open page 1, Registro for
// each entry, and Rodape once at the end; the footers in between come from Cabecalho when Registro
// turns the page. FL is the cursor they share: the next free line, which the footer also uses to
// sit right under the last entry.
class TPagina
{
public:
    TPagina(QPainter& p, QPagedPaintDevice& dispositivo, const TModeloListagem& modelo,
            const QString& data)
        : FP(p), FDispositivo(dispositivo), FModelo(modelo), FData(data)
    {
        if (FModelo.Unidade == TUnidadeListagem::Resolucao) {
            const int d = FDispositivo.logicalDpiY();
            // At 1200 dots per inch the unit is 1200 * 12 / 150 = 96 dots.
            FU = d * 12 / 150;
            FH = d * 12 / 80;
            return;
        }
        // The column unit and the first line height come from the canvas's starting font,
        // an 8-point sans serif.
        QFont inicial(QStringLiteral("MS Sans Serif"), 8);
        inicial.setStyleHint(QFont::SansSerif);
        FP.setFont(inicial);
        const QFontMetrics fm = FP.fontMetrics();
        FU = fm.horizontalAdvance(u'M');
        FH = fm.height();
        // A substitute font wider than the one the layout was made for must not push the last
        // column off the page: the unit shrinks until it fits, with 8 units for its text.
        int ultima = 0;
        for (const QList<int>* colunas : {&FModelo.Colunas, &FModelo.ColunasTitulos})
            for (const int c : *colunas)
                ultima = std::max(ultima, c);
        // With 8985 dots up to the right margin and the last column at 90, the unit is at most
        // 8985 / 98 = 91. A layout without columns keeps the width of "M", and the unit never
        // falls below 1.
        if (ultima > 0)
            FU = std::max(1, std::min(FU, Direita() / (ultima + 8)));
    }

    void Cabecalho()
    {
        // The footer must come before newPage and before FPagina grows, or it would land on the
        // new page with the wrong number. The first call skips both, as beginning the painter
        // already opened page 1.
        if (FPaginaIniciada) {
            Rodape();
            FDispositivo.newPage();
        }
        FPaginaIniciada = true;
        FL = 2;
        ++FPagina;
        if (FModelo.Estilo == TEstiloListagem::Texto)
            CabecalhoTexto();
        else
            CabecalhoGrafico();
        // The entry font is set last because the header leaves its bold one. FH is not measured
        // again, so entries keep the header's line height.
        FP.setFont(Fonte(FModelo.TamanhoLinhas, false));
    }

    void Registro(const TRegistroListagem& registro)
    {
        // A full page turns when another entry comes, so the last page is never only a header.
        if (FL > ULTIMA_LINHA)
            Cabecalho();
        for (const QStringList& linha : registro.Linhas) {
            Colunas(FH * FL, linha);
            ++FL;
        }
    }

    void Rodape()
    {
        // Drawn in the entry font, which Cabecalho set last. The offsets of 15 and 20 are device
        // dots, not lines.
        const QString pagina = QStringLiteral("Pag.: %1").arg(FPagina);
        if (FModelo.Estilo == TEstiloListagem::Texto) {
            Texto(4 * FU, FH * FL + 15, FModelo.Regua);
            Texto(4 * FU, FH * (FL + 1) + 15, pagina);
        } else {
            FP.drawLine(4 * FU, FH * FL + 15, Direita(), FH * FL + 15);
            Texto(15 * FU, FH * FL + 20, pagina);
        }
    }

private:
    QFont Fonte(int tamanho, bool negrito) const
    {
        QFont f(FModelo.Fonte);
        // The pixel size is fixed whatever the device: 8 points give 8 * 600 / 72, rounded to 67
        // dots. The point size of the other branch grows with the device's resolution.
        if (FModelo.Unidade == TUnidadeListagem::Resolucao)
            f.setPixelSize(qRound(tamanho * 600.0 / 72.0));
        else
            f.setPointSize(tamanho);
        f.setBold(negrito);
        // The hint only matters when the family is not installed: a name such as "Courier New"
        // then gets a fixed-pitch substitute, which keeps text lines and their rules aligned.
        f.setStyleHint(FModelo.Fonte.startsWith(u'C') ? QFont::TypeWriter : QFont::SansSerif);
        return f;
    }

    int Direita() const { return FDispositivo.width() - FModelo.MargemDireita; }

    // Text with its top-left corner at (x, y), as the printer canvas writes it.
    void Texto(int x, int y, const QString& texto)
    {
        // drawText takes the baseline, so the ascent of the current font is added. The font must
        // therefore be set before calling this.
        FP.drawText(x, y + FP.fontMetrics().ascent(), texto);
    }

    // The texts of one line at the layout's columns (the captions' own, when it has them).
    void Colunas(int y, const QStringList& textos, bool titulos = false)
    {
        const QList<int>& colunas = titulos && !FModelo.ColunasTitulos.isEmpty()
                                        ? FModelo.ColunasTitulos
                                        : FModelo.Colunas;
        // Texts beyond the last column are not drawn, and a line with fewer texts leaves its last
        // columns blank.
        const qsizetype n = std::min(textos.size(), colunas.size());
        for (qsizetype i = 0; i < n; ++i)
            Texto(colunas.at(i) * FU, y, textos.at(i));
    }

    // Both header styles call this first, since every vertical position after it is a multiple of
    // the FH it sets.
    void DefinirFonteCabecalho()
    {
        FP.setFont(Fonte(FModelo.TamanhoCabecalho, true));
        FH = FP.fontMetrics().height();   // height of "ZZZ" in the header font
    }

    void CabecalhoTexto()
    {
        DefinirFonteCabecalho();
        Texto(4 * FU, FH * FL++, FModelo.Regua);
        Texto(4 * FU, FH * FL++, FModelo.Titulo + FData);
        Texto(4 * FU, FH * FL++, FModelo.Regua);
        // Each caption line moves FL on, so every extra one leaves one line less for entries on
        // each page.
        for (const QStringList& titulos : FModelo.Titulos)
            Colunas(FH * FL++, titulos, true);
        Texto(4 * FU, FH * FL++, FModelo.Regua);
    }

    void CabecalhoGrafico()
    {
        DefinirFonteCabecalho();
        // With FH at 180 the box runs from 360 to 720, the title starts at 510, the captions at
        // 740, their rule lies at 925 and the first entry starts at 1080.
        FP.drawRect(QRect(QPoint(4 * FU, 2 * FH), QPoint(Direita(), 4 * FH)));
        const int x = FModelo.XTitulo < 0 ? 4 * FU + 30 : FModelo.XTitulo;
        Texto(x, 3 * FH - 30, FModelo.Titulo + FData);
        FP.setFont(Fonte(FModelo.TamanhoTitulos, true));
        // Only the first caption line is drawn in this style, as the rule and FL = 6 leave room
        // for just one.
        if (!FModelo.Titulos.isEmpty())
            Colunas((FH + 5) * 4, FModelo.Titulos.constFirst(), true);
        FP.drawLine(4 * FU, (FH + 5) * 5, Direita(), (FH + 5) * 5);
        FL = 6;
    }

    QPainter& FP;
    QPagedPaintDevice& FDispositivo;
    // Held by reference, like the painter and the device, so all three must outlive the page
    // object; Desenhar keeps it as a local.
    const TModeloListagem& FModelo;
    QString FData;
    int FU = 0;
    int FH = 0;
    int FL = 0;
    int FPagina = 0;
    bool FPaginaIniciada = false;
};

}   // namespace

TImpressoraPadrao TListagemPaginada::ImpressoraPadrao()
{
    // A missing service and a service whose slot is unset both end as an empty function, so
    // Imprimir needs a single test.
    const std::shared_ptr<TImpressoraListagens> impressora =
        ServicosPrograma().Obter<TImpressoraListagens>();
    return impressora ? impressora->Imprimir : TImpressoraPadrao();
}

QString TListagemPaginada::CpfImpresso(const QString& cpf)
{
    return FormatarCpf(cpf);
}

ResultadoSimples
TListagemPaginada::GravarPdf(const QString& arquivo,
                             const std::function<ResultadoSimples(QPdfWriter&)>& desenhar)
{
    // Declared before the writer, so that it still exists when the writer's destructor puts the
    // end of the document into it.
    QBuffer memoria;
    memoria.open(QIODevice::WriteOnly);
    ResultadoSimples desenhado;
    {
        // The writer finishes the document when it goes.
        QPdfWriter pdf(&memoria);
        desenhado = desenhar(pdf);
    }
    // A failed drawing returns here, before anything beside or at the target path is touched.
    if (!desenhado)
        return desenhado;
    // What a killed earlier write left beside the file goes first.
    RemoverTemporariosAntigos(arquivo);
    return GravarArquivoAtomico(arquivo, memoria.data());
}

// The date is fixed here, so every page of every job from this object carries the same one.
TListagemPaginada::TListagemPaginada(TModeloListagem modelo, const QDate& hoje)
    : FModelo(std::move(modelo)), FHoje(hoje)
{}

ResultadoSimples TListagemPaginada::Desenhar(QPagedPaintDevice& dispositivo,
                                             const QList<TRegistroListagem>& registros) const
{
    QPainter p;
    if (!p.begin(&dispositivo))
        return ResultadoSimples::Falha(
            QStringLiteral("Não foi possível começar a desenhar a listagem."));
    TPagina pagina(p, dispositivo, FModelo, FHoje.toString(QStringLiteral("dd/MM/yyyy")));
    // Called before the loop, so an empty list still gives one page with its header and footer.
    pagina.Cabecalho();
    for (const TRegistroListagem& registro : registros)
        pagina.Registro(registro);
    pagina.Rodape();
    // Ended explicitly rather than by the destructor, so that a failure to finish reaches the
    // caller.
    if (!p.end())
        return ResultadoSimples::Falha(
            QStringLiteral("A impressão da listagem não pôde ser concluída."));
    return ResultadoSimples();
}

Resultado<TDestinoImpresso> TListagemPaginada::Imprimir(const QList<TRegistroListagem>& registros,
                                                        const QString& arquivoPdf,
                                                        const QString& pdfSemImpressora) const
{
    TDestinoImpresso destino;
    destino.Impresso = true;
    // A given path skips the printer altogether.
    if (arquivoPdf.isEmpty()) {
        if (const TImpressoraPadrao impressora = ImpressoraPadrao()) {
            const Resultado<bool> impresso = impressora(
                FModelo.Documento, [&](QPagedPaintDevice& d) { return Desenhar(d, registros); });
            if (!impresso) {
                RegistrarLog(QStringLiteral("TListagemPaginada"),
                             QStringLiteral("Impressão da listagem falhou"), impresso.Erro());
                return Resultado<TDestinoImpresso>::Falha(impresso.Erro());
            }
            // False means there is no default printer, and the PDF below takes over. A printer
            // that failed has already returned above, without a PDF in its place.
            if (impresso.Valor())
                return destino;
        }
    }

    destino.ArquivoPdf = arquivoPdf.isEmpty() ? pdfSemImpressora : arquivoPdf;
    const QString falha = QStringLiteral("Não foi possível gravar a listagem em %1.")
                              .arg(QDir::toNativeSeparators(destino.ArquivoPdf));
    const ResultadoSimples desenhado = GravarPdf(destino.ArquivoPdf, [&](QPdfWriter& pdf) {
        // Resolution and page size come before Desenhar, because TPagina derives its unit and
        // right edge from them. A4 less the margins is 197.3 mm wide, about 9321 dots at 1200 per
        // inch.
        pdf.setResolution(FModelo.ResolucaoPdf);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(6.35, 6.35, 6.35, 6.35), QPageLayout::Millimeter);
        pdf.setTitle(FModelo.Documento);
        pdf.setCreator(QStringLiteral("Fiscor"));
        return Desenhar(pdf, registros);
    });
    if (!desenhado) {
        RegistrarLog(QStringLiteral("TListagemPaginada"),
                     QStringLiteral("Gravação da listagem em PDF falhou"),
                     desenhado.Erro() + QStringLiteral(" ") + destino.ArquivoPdf);
        // The caller gets a message naming the file; the underlying cause goes only to the log.
        return Resultado<TDestinoImpresso>::Falha(falha);
    }
    return destino;
}
