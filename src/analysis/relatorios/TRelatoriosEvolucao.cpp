// The evolution report pages and their document.

#include "TRelatoriosEvolucao.h"

#include "TDesenhoRelatorio.h"

#include <analysis/evolucao/TGradeEvolucao.h>
#include <platform/GravacaoSegura.h>
#include <reports/PaginaA4.h>

#include <QDir>
#include <QImageReader>
#include <QPdfWriter>

#include <algorithm>
#include <utility>

// Draws the evolution reports and turns them into one PDF in memory. A caller sets up a
// TPaginaEvolucao with FormCreate, DefinirCabecalho and its rows and pictures, asks
// TDocumentoEvolucao for a page of that size, and lets Desenhar paint on the painter it gets back.
// Concluir then closes the document and yields the bytes for GravarPdfEvolucao. The header,
// taxpayer and footer routines stand apart from the page class and need just a painter and their
// texts.
QString TCabecalhoEvolucao::Periodo() const
{
    return QStringLiteral("Contempla os valores dos anos bases de %1 a %2")
        .arg(Anos.value(0), Anos.value(4));
}

QString TCabecalhoEvolucao::LinhaEmissao() const
{
    // Capital MM is the month; lower-case mm would print minutes. An invalid date leaves the text
    // after the prefix empty.
    return QStringLiteral("Emitido em ") + Emissao.toString(QStringLiteral("dd/MM/yyyy"));
}

// Opens the buffer before handing it to the writer, which needs an open device. The painter is not
// begun here, because the page size is unknown until the first NovaPagina.
TDocumentoEvolucao::TDocumentoEvolucao(const QString& criador) : FSaida(&FBytes), FCriador(criador)
{
    FSaida.open(QIODevice::WriteOnly);
    FEscritor = std::make_unique<QPdfWriter>(&FSaida);
    FEscritor->setResolution(72);
    FEscritor->setCreator(criador);
    FEscritor->setDocumentXmpMetadata(Xmp(criador, QDate::currentDate()));
}

TDocumentoEvolucao::~TDocumentoEvolucao()
{
    // Covers a document dropped before Concluir: the painter is ended while the writer and buffer
    // it draws through still exist.
    if (FPintor.isActive())
        FPintor.end();
}

// The creator comes from the caller, so it is escaped: "A & B" goes in as "A &amp; B" and the XML
// stays well-formed. The date is written in ISO form, such as 2024-05-03.
QByteArray TDocumentoEvolucao::Xmp(const QString& criador, QDate data)
{
    return QStringLiteral(
               "<?xpacket begin=\"\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>"
               "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
               "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
               "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
               "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">"
               "<dc:creator><rdf:Seq><rdf:li>Tarvel Tecnologia</rdf:li></rdf:Seq></dc:creator>"
               "<xmp:CreatorTool>%1</xmp:CreatorTool><xmp:CreateDate>%2</xmp:CreateDate>"
               "</rdf:Description></rdf:RDF></x:xmpmeta><?xpacket end=\"w\"?>")
        .arg(criador.toHtmlEscaped(), data.toString(Qt::ISODate))
        .toUtf8();
}

QPainter& TDocumentoEvolucao::NovaPagina(QSizeF tamanho)
{
    // Every page is an A4 sheet, portrait or landscape, with the designed page fitted on it.
    FEscritor->setPageLayout(LayoutA4Para(tamanho));
    // Beginning the painter already opens the first page, so newPage is left for later ones;
    // calling it at once would leave a blank sheet in front. The layout is set beforehand because
    // a page takes the one in force when it starts.
    if (FPaginas == 0)
        FPintor.begin(FEscritor.get());
    else
        FEscritor->newPage();
    // Replaces the previous transform rather than adding to it, so the scale of one page does not
    // build up on the next.
    FPintor.setTransform(EncaixeA4(tamanho));
    ++FPaginas;
    return FPintor;
}

// Meant to be called once, after the last page. It releases the writer, so NovaPagina must not be
// used afterwards.
Resultado<QByteArray> TDocumentoEvolucao::Concluir()
{
    // Without a page the painter was never begun, and ending it would fail with a less helpful
    // message.
    if (FPaginas == 0)
        return Resultado<QByteArray>::Falha(QStringLiteral("O relatório não tem páginas."));
    if (!FPintor.end())
        return Resultado<QByteArray>::Falha(QStringLiteral("Falha ao desenhar o relatório."));
    // The writer goes before the buffer closes, since it may still use the buffer as its output.
    FEscritor.reset();
    FSaida.close();
    return FBytes;
}

// Stops at the first long cell. "1.234.567,89" has 12 characters and gives true, while
// "999.999,99" has 10 and does not. Both limits are inclusive, and a limit of 0 gives false.
bool ContaCaracterCampoGrid(const TGradeEvolucao& grdString, int TotalLinhas, int TotalColunas)
{
    for (int c = 1; c <= TotalLinhas; ++c)
        for (int r = 1; r <= TotalColunas; ++r)
            if (grdString.Celula(r, c).trimmed().size() > 11)
                return true;
    return false;
}

Resultado<QImage> LerLogoEvolucao(const QByteArray& bytes, const QString& arquivo)
{
    // No bytes is a normal case and succeeds with a null image. Bytes that cannot be decoded fail
    // instead, so callers can tell an absent logo from a damaged one.
    if (bytes.isEmpty())
        return QImage();
    QBuffer dados;
    dados.setData(bytes);
    dados.open(QIODevice::ReadOnly);
    QImageReader leitor(&dados);
    QImage logo = leitor.read();
    if (logo.isNull())
        return Resultado<QImage>::Falha(
            QStringLiteral("Não foi possível ler o logotipo \"%1\": %2")
                .arg(QDir::toNativeSeparators(arquivo), leitor.errorString()));
    return logo;
}

ResultadoSimples GravarPdfEvolucao(const QString& arquivo, const QByteArray& pdf)
{
    return GravarArquivoAtomico(arquivo, pdf);
}

TPaginaEvolucao::TPaginaEvolucao(QString titulo, QSizeF tamanho, double larguraLegenda,
                                 double larguraValor, double fonte)
    : FTitulo(std::move(titulo)), FTamanho(tamanho), FLarguraLegenda(larguraLegenda),
      FLarguraValor(larguraValor), FFonte(fonte)
{}

// Borrows a temporary header just for its Periodo, which keeps the wording of that line in one
// place.
void TPaginaEvolucao::FormCreate(const QStringList& anos)
{
    TCabecalhoEvolucao c;
    c.Anos = anos;
    FPeriodo = c.Periodo();
    FAnos = anos;
}

// Leaves the period and the year headings alone, although the header also carries the years. Those
// come from FormCreate, so both calls are needed, in either order.
void TPaginaEvolucao::DefinirCabecalho(const TCabecalhoEvolucao& c)
{
    FNome = c.Nome;
    FCpf = c.Cpf;
    FEmissao = c.LinhaEmissao();
    FLogo = c.Logo;
    FRodape = c.Rodape;
    FEmpresa = c.NomeEscritorio;
}

void DesenharCabecalhoEvolucao(QPainter& pintor, double largura, const QString& titulo,
                               const QString& periodo, const QString& emissao, const QImage& logo)
{
    TDesenhoRelatorio d(pintor);
    d.Origem(QPointF(MARGEM_EVOLUCAO, MARGEM_EVOLUCAO));
    // On a page 595 wide the usable width is 595 - 64 = 531. The right-aligned texts get a field
    // of 531 - 160 = 371, which starts 6 points after the logo's box.
    const double util = largura - 2 * MARGEM_EVOLUCAO;
    d.Imagem(0, 0, 154, 49, logo);
    d.Direita(160, util - 160, 0, titulo, 18, true);
    d.Direita(160, util - 160, 22, periodo, 12);
    d.Direita(160, util - 160, 36, emissao, 12);
}

void DesenharContribuinteEvolucao(QPainter& pintor, double topo, const QString& nome,
                                  const QString& cpf)
{
    TDesenhoRelatorio d(pintor);
    d.Origem(QPointF(MARGEM_EVOLUCAO, topo));
    d.Texto(0, 0, QStringLiteral("Contribuinte"), 10, true);
    d.Texto(90, 0, nome, 10);
    d.Texto(0, 18, QStringLiteral("CPF Número"), 10, true);
    d.Texto(90, 18, cpf, 10);
}

void DesenharRodapeEvolucao(QPainter& pintor, QSizeF tamanho, const QString& rodape,
                            const QString& empresa, bool pagina1)
{
    TDesenhoRelatorio d(pintor);
    // Measured up from the bottom edge: a page 842 high puts the footer at 842 - 32 - 40 = 770.
    const double topo = tamanho.height() - MARGEM_EVOLUCAO - ALTURA_RODAPE_EVOLUCAO;
    const double util = tamanho.width() - 2 * MARGEM_EVOLUCAO;
    d.Origem(QPointF(MARGEM_EVOLUCAO, topo));
    d.Linha(0, 4, util, 4, Qt::gray);
    d.Texto(0, 10, rodape, 10);
    d.Texto(0, 27, empresa, 10);
    if (pagina1)
        d.Direita(0, util, 27, QStringLiteral("Página 1"), 10);
}

// Paints from top to bottom without changing the page, so it can be drawn again. Rows and pictures
// carry their own position within the body; nothing is moved to make room for a neighbour.
void TPaginaEvolucao::Desenhar(QPainter& pintor) const
{
    DesenharCabecalhoEvolucao(pintor, FTamanho.width(), FTitulo, FPeriodo, FEmissao, FLogo);
    // The body starts at 32 + 50 = 82, so with the default heading offset of 41 the heading row
    // runs from 123 to 139.
    const double corpo = MARGEM_EVOLUCAO + ALTURA_CABECALHO_EVOLUCAO;
    DesenharContribuinteEvolucao(pintor, corpo, FNome, FCpf);
    TDesenhoRelatorio d(pintor);
    d.Origem(QPointF(MARGEM_EVOLUCAO, corpo));
    constexpr double ALTURA = 16;
    const double xValor = FLarguraLegenda;
    // The heading row.
    d.Caixa(0, FTopoCabecalhoLinhas, FLarguraLegenda, ALTURA);
    d.Texto(3, FTopoCabecalhoLinhas + 2, QStringLiteral("Descrição"), FFonte, true);
    for (int k = 0; k < 5; ++k) {
        const double x = xValor + k * FLarguraValor;
        d.Caixa(x, FTopoCabecalhoLinhas, FLarguraValor, ALTURA);
        // A list with fewer than five years prints blank headings for the missing ones instead of
        // failing.
        d.Centro(x, FLarguraValor, FTopoCabecalhoLinhas + 2, FAnos.value(k), FFonte, true);
    }
    for (const TLinhaPaginaEvolucao& l : FLinhas) {
        const QStringList partes = l.Legenda.split(u'\n');
        // A legend with one line break has two parts and gets a row 32 points high. The next row's
        // Topo must already allow for that.
        const double altura = ALTURA * std::max<qsizetype>(1, partes.size());
        d.Caixa(0, l.Topo, FLarguraLegenda, altura);
        for (int k = 0; k < 5; ++k)
            d.Caixa(xValor + k * FLarguraValor, l.Topo, FLarguraValor, altura);
        // The boxes are drawn before this test, so a hidden row keeps the grid intact and loses
        // just its texts.
        if (!l.Impressa)
            continue;
        // Legend lines are cut one by one to the column width less 5 points: 3 of indent on the
        // left and 2 of space on the right.
        for (int i = 0; i < partes.size(); ++i)
            d.Texto(3, l.Topo + 2 + i * ALTURA,
                    TDesenhoRelatorio::Cortado(partes.at(i), FLarguraLegenda - 5, FFonte), FFonte);
        // Values sit on the first line of a tall row, 3 points in from the right edge of their
        // box. Missing ones print as blanks.
        for (int k = 0; k < 5; ++k)
            d.Direita(xValor + k * FLarguraValor, FLarguraValor - 3, l.Topo + 2,
                      l.Valores.value(k), FFonte);
    }
    const double util = FTamanho.width() - 2 * MARGEM_EVOLUCAO;
    for (const TImagemPaginaEvolucao& i : FImagens) {
        // A negative left edge asks for centring: with 531 usable points, a picture 400 wide
        // starts at 65.5. Zero is a real position, flush with the left margin.
        const double x = i.Esquerda < 0 ? (util - i.Largura) / 2 : i.Esquerda;
        d.Imagem(x, i.Topo, i.Largura, i.Altura, i.Imagem);
    }
    DesenharRodapeEvolucao(pintor, FTamanho, FRodape, FEmpresa, FPagina1);
}
