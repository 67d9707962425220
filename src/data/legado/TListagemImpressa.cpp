// Page logic and the layouts of the legacy taxpayer listings, drawn with QPainter on a paged
// device: a PDF writer, or the printer the screens hand over.

#include "TListagemImpressa.h"

#include <common/Log.h>

#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QMutex>
#include <QMutexLocker>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace {

QMutex gMutexImpressora;
TImpressoraPadrao gImpressora;

TImpressoraPadrao ImpressoraInstalada()
{
    QMutexLocker trava(&gMutexImpressora);
    return gImpressora;
}

constexpr int ULTIMA_LINHA = 58;

const QString REGUA = QString(78, u'-');

class TPagina
{
public:
    TPagina(QPainter& p, QPagedPaintDevice& impressora, TLayoutListagem layout,
            const QString& data)
        : FP(p), FImpressora(impressora), FLayout(layout), FData(data)
    {
        // The column unit and the first line height come from the canvas's starting font,
        // an 8-point sans serif.
        QFont inicial(QStringLiteral("MS Sans Serif"), 8);
        inicial.setStyleHint(QFont::SansSerif);
        FP.setFont(inicial);
        const QFontMetrics fm = FP.fontMetrics();
        FU = fm.horizontalAdvance(u'M');
        FH = fm.height();
    }

    void Cabecalho()
    {
        if (FPaginaIniciada) {
            Rodape();
            FImpressora.newPage();
        }
        FPaginaIniciada = true;
        FL = 2;
        ++FPagina;
        if (FLayout == TLayoutListagem::Texto)
            CabecalhoListagem();
        else
            CabecalhoGrafico();
    }

    void Linha(const TLinhaListagem& linha)
    {
        const int y = FH * FL;
        if (FLayout == TLayoutListagem::Texto) {
            FP.setFont(Fonte(QStringLiteral("Courier New"), 10, false));
            Texto(4 * FU, y, linha.Nome);
            Texto(42 * FU, y, linha.Cpf);
            Texto(58 * FU, y, linha.Telefone);
            Texto(70 * FU, y, linha.Quarta);
        } else {
            FP.setFont(Fonte(QStringLiteral("Verdana"), 8, false));
            Texto(4 * FU, y, linha.Nome);
            Texto(45 * FU, y, linha.Cpf);
            Texto(57 * FU, y, linha.Telefone);
            Texto(70 * FU, y, linha.Quarta);
        }
        ++FL;
        if (FL > ULTIMA_LINHA)
            Cabecalho();
    }

    void Rodape()
    {
        if (FLayout == TLayoutListagem::Texto) {
            Texto(4 * FU, FH * FL + 15, REGUA);
            Texto(4 * FU, FH * (FL + 1) + 15, QStringLiteral("Pag.: %1").arg(FPagina));
        } else {
            FP.drawLine(4 * FU, FH * FL + 15, FImpressora.width() - 15, FH * FL + 15);
            Texto(15 * FU, FH * FL + 20, QStringLiteral("Pag.: %1").arg(FPagina));
        }
    }

private:
    QFont Fonte(const QString& familia, int tamanho, bool negrito)
    {
        QFont f(familia, tamanho);
        f.setBold(negrito);
        f.setStyleHint(familia.startsWith(u'C') ? QFont::TypeWriter : QFont::SansSerif);
        return f;
    }

    // Text with its top-left corner at (x, y), as the printer canvas writes it.
    void Texto(int x, int y, const QString& texto)
    {
        FP.drawText(x, y + FP.fontMetrics().ascent(), texto);
    }

    void DefinirFonteCabecalho(const QFont& f)
    {
        FP.setFont(f);
        FH = FP.fontMetrics().height();   // height of "ZZZ" in the header font
    }

    void CabecalhoListagem()
    {
        DefinirFonteCabecalho(Fonte(QStringLiteral("Courier New"), 10, true));
        Texto(4 * FU, FH * 2, REGUA);
        Texto(4 * FU, FH * 3,
              QStringLiteral("<<< LISTAGEM SIMPLES DOS DADOS DOS CONTRIBUINTES >>>"
                             "          Data: ") + FData);
        Texto(4 * FU, FH * 4, REGUA);
        Texto(4 * FU, FH * 5, QStringLiteral("Nome"));
        Texto(42 * FU, FH * 5, QStringLiteral("CPF"));
        Texto(58 * FU, FH * 5, QStringLiteral("DDD  Telefone"));
        Texto(70 * FU, FH * 5, QStringLiteral("Grupo"));
        Texto(4 * FU, FH * 6, REGUA);
        FL = 7;
    }

    void CabecalhoGrafico()
    {
        DefinirFonteCabecalho(Fonte(QStringLiteral("Verdana"), 9, true));
        const int direita = FImpressora.width() - 15;
        FP.drawRect(QRect(QPoint(4 * FU, 2 * FH), QPoint(direita, 4 * FH)));
        const QString titulo = FLayout == TLayoutListagem::Status
            ? QStringLiteral("RELAÇÃO DO STATUS DAS DECLARAÇÕES                      Data: ")
            : QStringLiteral("LISTAGEM SIMPLES DOS DADOS DOS CONTRIBUINTES"
                             "                                                   Data: ");
        Texto(4 * FU + 30, 3 * FH - 30, titulo + FData);
        FP.setFont(Fonte(QStringLiteral("Verdana"), 8, true));
        const int yTitulos = (FH + 5) * 4;
        Texto(4 * FU, yTitulos, QStringLiteral("Nome"));
        Texto(45 * FU, yTitulos, QStringLiteral("CPF"));
        Texto(57 * FU, yTitulos, QStringLiteral("DDD  Telefone"));
        Texto(70 * FU, yTitulos, FLayout == TLayoutListagem::Status ? QStringLiteral("Status")
                                                                     : QStringLiteral("E-mail"));
        FP.drawLine(4 * FU, (FH + 5) * 5, direita, (FH + 5) * 5);
        FL = 6;
    }

    QPainter& FP;
    QPagedPaintDevice& FImpressora;
    TLayoutListagem FLayout;
    QString FData;
    int FU = 0;
    int FH = 0;
    int FL = 0;
    int FPagina = 0;
    bool FPaginaIniciada = false;
};

} // namespace

TListagemImpressa::TListagemImpressa(TLayoutListagem layout, const QDate& hoje)
    : FLayout(layout), FHoje(hoje)
{
}

QString TListagemImpressa::CpfImpresso(const QString& cpf)
{
    return cpf.mid(0, 3) + u'.' + cpf.mid(3, 3) + u'.' + cpf.mid(6, 3) + u'-' + cpf.mid(9, 2);
}

void TListagemImpressa::DefinirImpressoraPadrao(TImpressoraPadrao impressora)
{
    QMutexLocker trava(&gMutexImpressora);
    gImpressora = std::move(impressora);
}

TImpressoraPadrao TListagemImpressa::ImpressoraPadrao()
{
    return ImpressoraInstalada();
}

ResultadoSimples TListagemImpressa::Desenhar(QPagedPaintDevice& dispositivo,
                                             const QList<TLinhaListagem>& linhas) const
{
    QPainter p;
    if (!p.begin(&dispositivo))
        return ResultadoSimples::Falha(
            QStringLiteral("Não foi possível começar a desenhar a listagem."));
    TPagina pagina(p, dispositivo, FLayout, FHoje.toString(QStringLiteral("dd/MM/yyyy")));
    pagina.Cabecalho();
    for (const TLinhaListagem& linha : linhas)
        pagina.Linha(linha);
    pagina.Rodape();
    if (!p.end())
        return ResultadoSimples::Falha(
            QStringLiteral("A impressão da listagem não pôde ser concluída."));
    return ResultadoSimples();
}

Resultado<TDestinoImpresso> TListagemImpressa::Imprimir(const QList<TLinhaListagem>& linhas,
                                                        const QString& arquivoPdf,
                                                        const QString& pdfSemImpressora) const
{
    const QString documento = QStringLiteral("Listagem de contribuintes");
    TDestinoImpresso destino;
    destino.Impresso = true;
    if (arquivoPdf.isEmpty()) {
        if (const TImpressoraPadrao impressora = ImpressoraInstalada()) {
            const Resultado<bool> impresso =
                impressora(documento, [&](QPagedPaintDevice& d) { return Desenhar(d, linhas); });
            if (!impresso) {
                RegistrarLog(QStringLiteral("TListagemImpressa"),
                             QStringLiteral("Impressão da listagem falhou"), impresso.Erro());
                return Resultado<TDestinoImpresso>::Falha(impresso.Erro());
            }
            if (impresso.Valor())
                return destino;
        }
    }

    destino.ArquivoPdf = arquivoPdf.isEmpty() ? pdfSemImpressora : arquivoPdf;
    const QString falha = QStringLiteral("Não foi possível gravar a listagem em %1.")
                              .arg(QDir::toNativeSeparators(destino.ArquivoPdf));
    ResultadoSimples desenhado;
    {
        QPdfWriter pdf(destino.ArquivoPdf);
        pdf.setResolution(1200);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(6.35, 6.35, 6.35, 6.35), QPageLayout::Millimeter);
        pdf.setTitle(documento);
        pdf.setCreator(QStringLiteral("Fiscor"));
        desenhado = Desenhar(pdf, linhas);
    }
    if (!desenhado) {
        RegistrarLog(QStringLiteral("TListagemImpressa"),
                     QStringLiteral("Gravação da listagem em PDF falhou"),
                     desenhado.Erro() + QStringLiteral(" ") + destino.ArquivoPdf);
        return Resultado<TDestinoImpresso>::Falha(falha);
    }
    return destino;
}
