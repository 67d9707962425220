// The three DARF layouts. Positions are the form's own units (1/600 inch on a blank sheet,
// 1/300 inch on HP printers), so a printer of that resolution gets them unchanged.

#include "TEmissorDarf.h"

#include "TConteudoDarf.h"
#include "TDarf.h"

#include <common/FormatoN.h>
#include <common/Log.h>
#include <platform/GravacaoSegura.h>

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <array>
#include <cmath>
#include <memory>

namespace {

const QString kOrigem = QStringLiteral("TEmissorDarf");
constexpr int kLargura = 90;

struct TPonto
{
    int x;
    int y;
};

// Where each element of one form (upper or lower) goes.
struct TForma
{
    int extEsq, extTopo, extDir, extBase;     // outer rectangle
    int esqX0, esqX1;                         // left boxes
    std::array<int, 5> esqY;                  // their four y ranges
    int dirX0, dirX1, dirY0, passo;           // nine right boxes, `passo` high each
    TPonto ministerio, secretaria, documento, darf;
    TPonto numero01;
    int numerosX, numerosY0;                  // "02" to "11", `passo` apart
    int linhaX, linhaY0, linhaY1;             // captions | values
    TPonto nomeTelefone;                      // caption of box 01
    int legendasX;                            // captions of boxes 02 to 11 (y of the numbers)
    TPonto encargos;                          // second caption line of box 09
    TPonto observacoes;
    TPonto atencao;
    int linhasAtencaoX;
    std::array<int, 6> linhasAtencaoY;
    TPonto validade;
    TPonto nome, telefone, periodo, cpf, codigo, referencia, vencimento;
    bool referenciaCentrada;                  // centred on x 4200 (blank sheet, other DARFs)
    int valoresX, valoresXOutro;              // money of quotas and of other DARFs
    int principalY, multaY, jurosY, totalY;
    TPonto observacao;
    bool corte;
    int corteX0, corteY, corteX1;
};

constexpr TForma kHpSuperior{
    2, 50, 2400, 1300, 4, 1200, {52, 400, 600, 800, 1300}, 1200, 2400, 52, 100,
    {250, 60}, {250, 160}, {250, 220}, {250, 300}, {14, 410}, 1220, 62, 1800, 52, 952,
    {70, 415}, 1280, {1280, 802}, {12, 610}, {500, 820}, 18, {900, 940, 980, 1020, 1060, 1100},
    {18, 1160}, {60, 460}, {60, 510}, {1860, 72}, {1860, 172}, {1860, 272}, {1860, 372},
    {1860, 472}, false, 1860, 1860, 572, 672, 772, 872, {18, 710}, true, 2, 1350, 2400};

constexpr TForma kHpInferior{
    2, 1400, 2400, 2650, 4, 1200, {1402, 1802, 2002, 2202, 2650}, 1200, 2400, 1402, 100,
    {250, 1410}, {250, 1510}, {250, 1570}, {250, 1650}, {14, 1810}, 1220, 1412, 1800, 1402, 2302,
    {70, 1820}, 1280, {1280, 2152}, {12, 2020}, {500, 2230}, 18,
    {2300, 2340, 2380, 2420, 2460, 2500}, {18, 2560}, {60, 1860}, {60, 1910}, {1860, 1422},
    {1860, 1522}, {1860, 1622}, {1860, 1722}, {1860, 1822}, false, 1860, 1860, 1922, 2022, 2122,
    2222, {18, 2110}, false, 0, 0, 0};

constexpr TForma kFolhaSuperior{
    102, 50, 4700, 2400, 104, 2500, {52, 800, 1200, 1600, 2400}, 2500, 4700, 52, 200,
    {600, 120}, {600, 280}, {600, 400}, {600, 560}, {114, 820}, 2520, 62, 3700, 52, 1868,
    {280, 830}, 2640, {2640, 1542}, {112, 1220}, {1100, 1640}, 130,
    {1800, 1880, 1960, 2040, 2120, 2200}, {130, 2300}, {220, 920}, {220, 1020}, {3900, 144},
    {3900, 340}, {4100, 536}, {4200, 732}, {4100, 928}, true, 4200, 3720, 1124, 1320, 1516,
    1712, {130, 1420}, true, 102, 2600, 4800};

constexpr TForma kFolhaInferior{
    102, 2750, 4700, 5100, 104, 2500, {2752, 3500, 3900, 4300, 5100}, 2500, 4700, 2752, 200,
    {600, 2820}, {600, 2980}, {600, 3100}, {600, 3260}, {114, 3520}, 2520, 2762, 3700, 2752,
    4568, {280, 3530}, 2640, {2640, 4242}, {112, 3920}, {1100, 4340}, 130,
    {4500, 4580, 4660, 4720, 4800, 4880}, {130, 4980}, {220, 3620}, {220, 3720}, {3900, 2844},
    {3900, 3040}, {4100, 3236}, {4200, 3432}, {4100, 3628}, true, 4200, 3720, 3824, 4020, 4216,
    4412, {130, 4120}, false, 0, 0, 0};

const char* const kLegendas[] = {
    "PERÍODO DE APURAÇÃO", "NÚMERO DO CPF OU CNPJ", "CÓDIGO DA RECEITA",
    "NÚMERO DE REFERÊNCIA", "DATA DE VENCIMENTO", "VALOR DO PRINCIPAL", "VALOR DA MULTA",
    "VALOR DOS JUROS E/OU", "VALOR TOTAL", "AUTENTICAÇÃO BANCÁRIA (Somente nas 1ª e 2ª vias)"};

const char* const kLinhasAtencao[] = {
    "É vedado o recolhimento de tributos administrados",
    "pela Secretaria da Receita Federal do Brasil (RFB)",
    "cujo valor total seja inferior a R$ 10,00.",
    "Ocorrendo tal situação, adicione esse valor ao tributo",
    "de mesmo código de períodos subsequentes, até que o",
    "total  seja  igual ou superior a R$ 10,00."};

QString Direita(const QString& texto, int largura)
{
    return texto.rightJustified(largura, u' ');
}

QString Dinheiro(const Valor& v, int largura)
{
    return FormatoN(v, largura, 2, Arredonda::MeioParaCima);
}

QString Vazia()
{
    return QString(kLargura, u' ');
}

void LinhasDeUmaCopia(const TConteudoDarf& c, QStringList& linhas)
{
    const QString nome = QStringLiteral("  ") + c.FNome + QStringLiteral(" / ") + c.FTelefone;
    const bool principal = !c.FOutro || c.FPrincipal > Valor();
    linhas << QString()
           << Direita(c.FPeriodo, c.FOutro ? kLargura : 70)
           << QString()
           << Direita(c.FCpf, kLargura)
           << QString()
           << Direita(c.FCodigoReceita, kLargura)
           << QString() << QString() << QString()
           << nome + Direita(c.FVencimento, kLargura - static_cast<int>(nome.size()))
           << QString()
           << (principal ? Direita(Dinheiro(c.FPrincipal, 8), kLargura) : Vazia())
           << QString()
           << (c.FOutro ? (c.FMulta ? Direita(Dinheiro(*c.FMulta, 8), kLargura) : Vazia())
                        : QString())
           << QStringLiteral("      ") + c.FObservacao
           << (c.FJuros ? Direita(Dinheiro(*c.FJuros, 8), kLargura) : Vazia())
           << QString()
           << (c.FTotal ? Direita(Dinheiro(*c.FTotal, 8), kLargura) : Vazia())
           << QString() << QString() << QString() << QString()
           << (c.FOutro ? c.FValidade : QString())
           << QString();
}

// Text placed by its top-left corner.
void Texto(QPainter& p, int x, int y, const QString& texto)
{
    const QFontMetricsF m(p.font(), p.device());
    p.drawText(QPointF(x, y + m.ascent()), texto);
}

void Texto(QPainter& p, TPonto ponto, const QString& texto)
{
    Texto(p, ponto.x, ponto.y, texto);
}

void Fonte(QPainter& p, const QString& familia, int pontos, bool negrito)
{
    QFont f(familia);
    f.setPointSize(pontos);
    f.setBold(negrito);
    f.setStyleHint(familia.startsWith(QStringLiteral("Courier")) ? QFont::TypeWriter
                                                                  : QFont::Serif);
    // Letters drawn one by one (no ligatures), so that a search in the PDF finds the texts.
    f.setStyleStrategy(QFont::PreferNoShaping);
    p.setFont(f);
}

void Caneta(QPainter& p, int largura)
{
    QPen caneta(Qt::black);
    caneta.setWidth(largura);
    p.setPen(caneta);
}

void Retangulo(QPainter& p, int esq, int topo, int dir, int base)
{
    p.drawRect(QRect(QPoint(esq, topo), QPoint(dir, base)));
}

void DesenharForma(QPainter& p, const TConteudoDarf& c, const TForma& f, bool hp)
{
    const QString times = QStringLiteral("Times New Roman");
    const QString courier = QStringLiteral("Courier New");
    p.setBrush(Qt::NoBrush);

    Caneta(p, 5);
    Retangulo(p, f.extEsq, f.extTopo, f.extDir, f.extBase);
    Caneta(p, 2);
    for (std::size_t i = 0; i < 4; ++i)
        Retangulo(p, f.esqX0, f.esqY[i], f.esqX1, f.esqY[i + 1]);
    for (int i = 0; i < 9; ++i)
        Retangulo(p, f.dirX0, f.dirY0 + i * f.passo, f.dirX1, f.dirY0 + (i + 1) * f.passo);

    Fonte(p, times, 16, true);
    Texto(p, f.ministerio, QStringLiteral("MINISTÉRIO DA FAZENDA"));
    Fonte(p, times, 8, true);
    Texto(p, f.secretaria, QStringLiteral("SECRETARIA DA RECEITA FEDERAL DO BRASIL"));
    Texto(p, f.documento, QStringLiteral("Documento de Arrecadação de Receitas Federais"));
    Fonte(p, times, 20, true);
    Texto(p, f.darf, QStringLiteral("DARF"));

    Fonte(p, times, 11, true);
    Texto(p, f.numero01, QStringLiteral("01"));
    for (int i = 0; i < 10; ++i)
        Texto(p, f.numerosX, f.numerosY0 + i * f.passo, QStringLiteral("%1").arg(i + 2, 2, 10,
                                                                                   QChar(u'0')));
    p.drawLine(f.linhaX, f.linhaY0, f.linhaX, f.linhaY1);

    Fonte(p, times, 7, false);
    Texto(p, f.nomeTelefone, QStringLiteral("NOME / TELEFONE"));
    for (int i = 0; i < 10; ++i)
        Texto(p, f.legendasX, f.numerosY0 + i * f.passo, QString::fromUtf8(kLegendas[i]));
    Texto(p, f.encargos, QStringLiteral("ENCARGOS DL-1.025/69"));
    Texto(p, f.observacoes, QStringLiteral("OBSERVAÇÕES"));

    Fonte(p, times, 10, true);
    Texto(p, f.atencao, QStringLiteral("ATENÇÃO"));

    Fonte(p, courier, 8, false);
    for (std::size_t i = 0; i < 6; ++i)
        Texto(p, f.linhasAtencaoX, f.linhasAtencaoY[i], QString::fromUtf8(kLinhasAtencao[i]));
    if (c.FOutro) {
        Fonte(p, courier, 8, true);
        Texto(p, f.validade, c.FValidade);
    }

    Fonte(p, courier, 9, false);
    Texto(p, f.nome, c.FNome);
    Texto(p, f.telefone, c.FTelefone);
    Texto(p, f.periodo, c.FPeriodo);
    Texto(p, f.cpf, c.FCpf);
    Texto(p, f.codigo, c.FCodigoReceita);
    if (c.FOutro) {
        if (f.referenciaCentrada) {
            // Centred on x 4200: (12200 - 3800 - width) / 2, halves to even.
            const double largura = QFontMetricsF(p.font(), p.device())
                                       .horizontalAdvance(c.FReferencia);
            const int x = static_cast<int>(std::nearbyint((12200 - 3800 - largura) / 2));
            Texto(p, x, f.referencia.y, c.FReferencia);
        } else {
            Texto(p, f.referencia, c.FReferencia);
        }
    }
    Texto(p, f.vencimento, c.FVencimento);
    const int x = c.FOutro ? f.valoresXOutro : f.valoresX;
    const int largura = hp ? 16 : (c.FOutro ? 21 : 8);
    Texto(p, x, f.principalY, Dinheiro(c.FPrincipal, largura));
    if (c.FMulta)
        Texto(p, x, f.multaY, Dinheiro(*c.FMulta, largura));
    if (c.FJuros)
        Texto(p, x, f.jurosY, Dinheiro(*c.FJuros, largura));
    if (c.FTotal)
        Texto(p, x, f.totalY, Dinheiro(*c.FTotal, largura));
    Texto(p, f.observacao, c.FObservacao);

    if (f.corte)
        p.drawLine(f.corteX0, f.corteY, f.corteX1, f.corteY);
}

// The pages of a PDF document: A4 portrait without margins at a given resolution, painted
// from the top-left corner.
class TPaginasPdf
{
public:
    ResultadoSimples Iniciar(QIODevice* destino, int resolucao)
    {
        FEscritor = std::make_unique<QPdfWriter>(destino);
        FEscritor->setResolution(resolucao);
        FEscritor->setTitle(QStringLiteral("DARF"));
        FEscritor->setCreator(QStringLiteral("Fiscor"));
        const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                 QMarginsF(0, 0, 0, 0));
        if (!FEscritor->setPageLayout(layout))
            return ResultadoSimples::Falha(
                QStringLiteral("Página A4 recusada pelo gerador de PDF."));
        if (!FPintor.begin(FEscritor.get()))
            return ResultadoSimples::Falha(QStringLiteral("O gerador de PDF não pôde começar."));
        return {};
    }
    QPainter& Pintor() { return FPintor; }
    bool NovaPagina() { return FEscritor->newPage(); }
    ResultadoSimples Concluir()
    {
        if (!FPintor.end())
            return ResultadoSimples::Falha(QStringLiteral("O gerador de PDF falhou."));
        return {};
    }

private:
    std::unique_ptr<QPdfWriter> FEscritor;
    QPainter FPintor;
};

} // namespace

ELayoutDarf TEmissorDarf::LayoutDe(const TDarf& darf)
{
    if (darf.ImprimeHP() == QStringLiteral("S"))
        return ELayoutDarf::HP;
    if (darf.ImprimeFolhaSolta() == QStringLiteral("S"))
        return ELayoutDarf::FolhaSolta;
    return ELayoutDarf::Continuo;
}

int TEmissorDarf::Resolucao(ELayoutDarf layout)
{
    switch (layout) {
    case ELayoutDarf::FolhaSolta: return 600;
    case ELayoutDarf::HP: return 300;
    case ELayoutDarf::Continuo: break;
    }
    return 0;
}

QStringList TEmissorDarf::LinhasContinuo(const QList<TConteudoDarf>& conteudos, int copias)
{
    QStringList linhas;
    for (const TConteudoDarf& c : conteudos) {
        for (int i = 0; i < copias; ++i)
            LinhasDeUmaCopia(c, linhas);
    }
    return linhas;
}

QStringList TEmissorDarf::LinhasContinuo(const TConteudoDarf& conteudo, int copias)
{
    return LinhasContinuo(QList<TConteudoDarf>{conteudo}, copias);
}

void TEmissorDarf::Desenhar(QPainter& pintor, const TConteudoDarf& conteudo, ELayoutDarf layout)
{
    pintor.save();
    if (layout == ELayoutDarf::HP) {
        DesenharForma(pintor, conteudo, kHpSuperior, true);
        DesenharForma(pintor, conteudo, kHpInferior, true);
    } else {
        DesenharForma(pintor, conteudo, kFolhaSuperior, false);
        DesenharForma(pintor, conteudo, kFolhaInferior, false);
    }
    pintor.restore();
}

ResultadoSimples TEmissorDarf::GravarPdf(const QString& arquivo,
                                         const QList<TConteudoDarf>& conteudos,
                                         ELayoutDarf layout, int copias)
{
    const QString prefixo =
        QStringLiteral("Não foi possível gerar o DARF em PDF %1: ").arg(arquivo);
    const auto falha = [&](const QString& causa) {
        RegistrarLog(kOrigem, QStringLiteral("GravarPdf"), prefixo + causa);
        return ResultadoSimples::Falha(prefixo + causa);
    };
    if (layout == ELayoutDarf::Continuo)
        return falha(QStringLiteral("o formulário contínuo é impresso em texto, não em PDF."));
    if (copias < 1)
        return falha(QStringLiteral("o número de cópias deve ser ao menos 1."));
    if (conteudos.isEmpty())
        return falha(QStringLiteral("não há DARF a gerar."));

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        TPaginasPdf paginas;
        const ResultadoSimples inicio = paginas.Iniciar(&buffer, Resolucao(layout));
        if (!inicio)
            return falha(inicio.Erro());
        bool primeira = true;
        for (const TConteudoDarf& c : conteudos) {
            for (int i = 0; i < copias; ++i) {
                if (!primeira && !paginas.NovaPagina())
                    return falha(QStringLiteral("o gerador de PDF não abriu outra página."));
                primeira = false;
                Desenhar(paginas.Pintor(), c, layout);
            }
        }
        const ResultadoSimples fim = paginas.Concluir();
        if (!fim)
            return falha(fim.Erro());
    }
    QString erro;
    if (!GravarArquivoAtomico(arquivo, buffer.data(), &erro))
        return falha(erro);
    return {};
}

ResultadoSimples TEmissorDarf::GravarPdf(const QString& arquivo, const TConteudoDarf& conteudo,
                                         ELayoutDarf layout, int copias)
{
    return GravarPdf(arquivo, QList<TConteudoDarf>{conteudo}, layout, copias);
}
