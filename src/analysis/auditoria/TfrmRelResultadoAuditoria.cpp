// The audit report: builds the layout of every page (panels with their places and texts) and
// then paints it with QPainter on a PDF made in memory and written in one step.

#include "TfrmRelResultadoAuditoria.h"

#include <common/Log.h>
#include <common/ModeloAno.h>
#include <common/Relogio.h>
#include <common/RotinasTexto.h>
#include <data/TTabelasCodigo.h>
#include <platform/GravacaoSegura.h>

#include <QBuffer>
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <functional>

namespace {

using TElemento = TElementoAuditoria;
using TPainel = TPainelAuditoria;
using TTipo = TTipoPainelAuditoria;

// A page's fixed top ends at 104, the bottom of the title panel (59 + 45), so 108 leaves a gap of
// 4 points. FY starts at TOPO_SECAO - 4 for the same reason, and moving the title panel means
// moving this value too.
constexpr double TOPO_SECAO = 108;
constexpr double ALTURA_SECAO = 52;
constexpr double ALTURA_COLUNAS = 20;
constexpr double ALTURA_MENSAGEM = 40;
constexpr double ALTURA_FECHAMENTO = 6;
constexpr double LARGURA_REGUA = 533;

QFont Fonte(int tamanho, bool negrito)
{
    // Sizes in points are pixels of the 72 dpi document, so measures and drawing agree.
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(tamanho);
    f.setBold(negrito);
    return f;
}

// The text broken into the lines that fit the width (explicit breaks kept).
QStringList Quebrar(const QString& texto, int tamanho, double largura)
{
    QStringList linhas;
    const QFont fonte = Fonte(tamanho, false);
    const QStringList paragrafos = texto.split(QLatin1Char('\n'));
    for (const QString& p : paragrafos) {
        QTextLayout layout(p, fonte);
        QTextOption opcao;
        // Lines break only between words, so a single word wider than the column stays whole and
        // runs past it.
        opcao.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(opcao);
        layout.beginLayout();
        bool alguma = false;
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            // The width has to be set before the line's start and length are read: it is what
            // fills the line, and the next createLine goes on from where this one ended.
            l.setLineWidth(largura);
            linhas << p.mid(l.textStart(), l.textLength()).trimmed();
            alguma = true;
        }
        layout.endLayout();
        if (!alguma)
            linhas << QString();
    }
    return linhas;
}

// A single line that is never wrapped. The width serves centring only; Desenhar does not clip, so
// a longer text runs on past the box.
TElemento Rotulo(double x, double y, double largura, const QString& texto, int tamanho,
                 bool negrito = false, bool centralizado = false)
{
    TElemento e;
    e.caixa = QRectF(x, y, largura, tamanho + 4);
    e.linhas = {texto};
    e.tamanho = tamanho;
    e.negrito = negrito;
    e.centralizado = centralizado;
    e.entrelinha = tamanho + 4;
    return e;
}

// The box height comes from the wrapped lines, 14 points each whatever the font size: three lines
// make 42. PainelInconsistencia relies on the bottom of this box to stack the next text.
TElemento TextoQuebrado(double x, double y, double largura, const QString& texto, int tamanho)
{
    TElemento e;
    e.linhas = Quebrar(texto, tamanho, largura);
    e.tamanho = tamanho;
    e.entrelinha = 14;
    e.caixa = QRectF(x, y, largura, e.linhas.size() * e.entrelinha);
    return e;
}

// The y is relative to the panel, like all element places. The box has no height because Desenhar
// draws a rule along the top edge alone, here from x = 4 to 537.
TElemento Regua(double y)
{
    TElemento e;
    e.tipo = TElemento::Tipo::Linha;
    e.caixa = QRectF(4, y, LARGURA_REGUA, 0);
    return e;
}

TPainel Painel(TTipo tipo, double topo, double altura)
{
    TPainel p;
    p.tipo = tipo;
    p.topo = topo;
    p.altura = altura;
    return p;
}

// The title sits 34 points down, so the blank upper part of the panel separates a continued
// section from the one above it.
TPainel CabecalhoSecao(const QString& titulo, double topo)
{
    TPainel p = Painel(TTipo::CabecalhoSecao, topo, ALTURA_SECAO);
    p.elementos.push_back(Rotulo(4, 34, 300, titulo, 12, true));
    p.elementos.push_back(Regua(51));
    return p;
}

// The columns line up with the places PainelInconsistencia uses: the name at 43 and the message at
// 254 in both. Change them together.
TPainel CabecalhoColunas(double topo)
{
    TPainel p = Painel(TTipo::CabecalhoColunas, topo, ALTURA_COLUNAS);
    p.elementos.push_back(Rotulo(4, 0, 36, QStringLiteral("Cód"), 10));
    p.elementos.push_back(Rotulo(43, 0, 200, QStringLiteral("Nome"), 10));
    p.elementos.push_back(Rotulo(254, 0, 200, QStringLiteral("Inconsistência"), 10));
    p.elementos.push_back(Regua(14));
    return p;
}

TPainel Fechamento(double topo)
{
    TPainel p = Painel(TTipo::Fechamento, topo, ALTURA_FECHAMENTO);
    p.elementos.push_back(Regua(4));
    return p;
}

// The top stays 0 until Secao places the panel. When a list of asset types is given, the panel
// grows to hold it: 12 rows of 16 points from 25 end at 217, which makes the height 220 instead of
// ALTURA_MENSAGEM.
TPainel PainelMensagem(const QString& texto, const QStringList& tiposBem)
{
    TPainel p = Painel(TTipo::Mensagem, 0, ALTURA_MENSAGEM);
    p.elementos.push_back(Rotulo(4, 9, 537, texto, 10, false, true));
    if (!tiposBem.isEmpty()) {
        TElemento lista;
        lista.linhas = tiposBem;
        lista.tamanho = 10;
        lista.entrelinha = 16;
        const double topo = 9 + 16;
        lista.caixa = QRectF(220, topo, 100, tiposBem.size() * 16.0);
        p.elementos.push_back(lista);
        p.altura = lista.caixa.bottom() + 3;
    }
    return p;
}

// A finding's panel: 30 points per non-empty line of its message.
TPainel PainelInconsistencia(const TInconsistencia& f)
{
    QString msg = f.Mensagem;
    // Both the carriage return and '#' separate message lines, and empty pieces are dropped:
    // "a##b" gives two lines and a panel of 60 points.
    msg.replace(QLatin1Char('\r'), QLatin1Char('#'));
    const QStringList linhas = msg.split(QLatin1Char('#'), Qt::SkipEmptyParts);
    TPainel p = Painel(TTipo::Inconsistencia, 0, 30.0 * linhas.size());
    const bool medica = f.Tipo == TTipoInconsistencia::tiDespMedica;
    // Medical findings carry no code or name, since their section has no column header; their
    // message takes a wider column that starts further left.
    if (!medica) {
        p.elementos.push_back(Rotulo(12, 0, 24, QString::number(f.Codigo), 10));
        p.elementos.push_back(TextoQuebrado(43, 0, 180, f.Nome, 10));
    }
    double y = 0;
    for (const QString& l : linhas) {
        TElemento e = TextoQuebrado(medica ? 70 : 254, y, medica ? 380 : 280, l, 9);
        // The next message line starts 2 points below the wrapped text of this one. A line that
        // wraps into two takes 2 * 14 + 2 = 30 points, just the share the panel height gives it.
        y = e.caixa.bottom() + 2;
        p.elementos.push_back(e);
    }
    return p;
}

// Places the sections on pages: a section's findings go below its headers and move to a new
// page (headers repeated) when they would not end, with their closing rule, above the limit.
class TMontagem
{
public:
    // The first page is created here, so a current page with its fixed top panels exists before
    // any section is placed. The function is called again for every page that follows.
    explicit TMontagem(std::function<TPaginaAuditoria()> nova) : FNova(std::move(nova))
    {
        FAtual = FNova();
    }

    // One section. `continua`: starts 4 points below what the page holds, on the same page.
    // `colunas`: findings under a column header (else 12 points below the section header).
    void Secao(const QString& titulo, const std::vector<TPainel>& achados, const TPainel& mensagem,
               bool continua, bool colunas, bool imprimir)
    {
        double topo = TOPO_SECAO;
        if (continua) {
            // Room the section needs below its header to be worth starting on this page: the
            // message, or the first finding, with gaps and closing rule. A 30-point finding under
            // columns needs 2 + 20 + 4 + 30 + 8 + 6 = 70. The terms mirror the gaps used further
            // down and must change with them.
            const double primeiro = achados.empty()
                                        ? 1 + mensagem.altura + 1 + ALTURA_FECHAMENTO
                                        : (colunas ? 2 + ALTURA_COLUNAS + 4 : 12)
                                              + achados.front().altura + 8 + ALTURA_FECHAMENTO;
            topo = FY + 4;
            // A section that would leave its header alone at the foot of the page starts on a new
            // one instead.
            if (topo + ALTURA_SECAO + primeiro > LIMITE) {
                Imprimir();
                topo = TOPO_SECAO;
            }
        }
        // Column headers are left out when there are no findings, so the message follows the
        // section header directly.
        const double inicio = Cabecalhos(titulo, topo, colunas && !achados.empty());
        if (achados.empty()) {
            TPainel m = mensagem;
            m.topo = FY + 1;
            FAtual.paineis.push_back(m);
            FAtual.paineis.push_back(Fechamento(m.Base() + 1));
        } else {
            // A negative value means that no finding of this section has been placed yet. The
            // first one therefore never causes a page break, which would leave a page holding only
            // headers.
            double ultimo = -1;
            const double primeiraPosicao = colunas ? inicio + 4 : inicio + 12;
            for (const TPainel& a : achados) {
                TPainel p = a;
                // Findings are 15 points apart, enough for the closing rule (8 + 6 = 14) to fit
                // below any of them if the page has to end there.
                p.topo = ultimo < 0 ? primeiraPosicao : ultimo + 15;
                // The closing rule is counted in: a finding ending at 675 needs the limit to be at
                // least 689. Otherwise the page is closed below the previous finding and this one
                // opens the next page under repeated headers.
                if (ultimo >= 0 && p.Base() + 8 + ALTURA_FECHAMENTO > LIMITE) {
                    FAtual.paineis.push_back(Fechamento(ultimo + 8));
                    Imprimir();
                    const double base = Cabecalhos(titulo, TOPO_SECAO, colunas);
                    p.topo = colunas ? base + 4 : base + 12;
                }
                FAtual.paineis.push_back(p);
                ultimo = p.Base();
            }
            FAtual.paineis.push_back(Fechamento(ultimo + 8));
        }
        // FY must be taken before Imprimir, which replaces the current page and sets FY back to
        // the top. A section that does not print leaves here the place from which a continued one
        // starts.
        FY = FAtual.paineis.back().Base();
        if (imprimir)
            Imprimir();
    }

    // Gives only the pages that Imprimir has closed, so the last section must be placed with
    // `imprimir` set or its page is lost. The pages are moved out: call it once, at the end.
    std::vector<TPaginaAuditoria> Paginas() { return std::move(FPaginas); }

private:
    static constexpr double LIMITE = TfrmRelResultadoAuditoria::LIMITE_INFERIOR;

    // Section header (and column header); gives the bottom of the last one.
    double Cabecalhos(const QString& titulo, double topo, bool colunas)
    {
        FAtual.paineis.push_back(CabecalhoSecao(titulo, topo));
        FY = FAtual.paineis.back().Base();
        if (colunas) {
            FAtual.paineis.push_back(CabecalhoColunas(FY + 2));
            FY = FAtual.paineis.back().Base();
        }
        return FY;
    }

    // Closes the current page and opens a fresh one at once. The page opened after the last
    // section never joins FPaginas, so no blank page ends the report.
    void Imprimir()
    {
        FPaginas.push_back(std::move(FAtual));
        FAtual = FNova();
        FY = TOPO_SECAO - 4;
    }

    std::function<TPaginaAuditoria()> FNova;
    TPaginaAuditoria FAtual;
    std::vector<TPaginaAuditoria> FPaginas;
    // Bottom of the last panel placed on the current page; on a fresh page, the bottom of the
    // title panel.
    double FY = TOPO_SECAO - 4;
};

}   // namespace

QStringList TPainelAuditoria::Textos() const
{
    QStringList t;
    for (const TElementoAuditoria& e : elementos)
        t << e.linhas;
    return t;
}

// An exercise set on the report wins; zero or a negative number falls back to the one of the
// screen.
int TfrmRelResultadoAuditoria::ExercicioEfetivo() const
{
    return Exercicio > 0 ? Exercicio : FExercicioTela.Ano();
}

QStringList TfrmRelResultadoAuditoria::LinhasTiposBem(const TExercicio& exercicio)
{
    static const char* const CODIGOS[] = {"01", "02", "03", "11", "12", "13",
                                          "15", "18", "19", "21", "22", "23"};
    QStringList linhas;
    for (const char* c : CODIGOS) {
        const QString codigo = QString::fromLatin1(c);
        const Resultado<QString> r = TTabelasCodigo::LerDescricaoBem(exercicio, codigo);
        QString descricao;
        // A failed look-up is logged and does not stop the report: the row keeps its code with an
        // empty description, as in "01 - ".
        if (r.Ok())
            descricao = r.Valor();
        else
            RegistrarLog(QStringLiteral("Auditoria"), QStringLiteral("Tipos de bem"), r.Erro());
        // Only one final full stop is removed.
        if (descricao.endsWith(QLatin1Char('.')))
            descricao.chop(1);
        linhas << codigo + QStringLiteral(" - ") + descricao;
    }
    return linhas;
}

std::vector<TPaginaAuditoria>
TfrmRelResultadoAuditoria::MontarLayout(const std::vector<TInconsistencia>& lista) const
{
    const int exercicio = ExercicioEfetivo();
    // Exercise and base year of the heading, the base year being one less. With 2024 the pair is
    // 2024 and 2023, for the next exercise 2025 and 2024, for the previous year 2023 and 2022.
    // ProximoExercicio wins if both flags are set.
    int x = exercicio;
    int y = exercicio - 1;
    if (ProximoExercicio) {
        x = exercicio + 1;
        y = exercicio;
    } else if (AnoAnterior) {
        x = exercicio - 1;
        y = exercicio - 2;
    }
    const QString hoje = AgoraLocal().date().toString(QStringLiteral("dd/MM/yyyy"));

    TPainel contribuinte = Painel(TTipo::Contribuinte, 5, 46);
    {
        TElemento r;
        r.tipo = TElemento::Tipo::Retangulo;
        r.caixa = QRectF(4, 4, 533, 39);
        contribuinte.elementos.push_back(r);
        auto& e = contribuinte.elementos;
        e.push_back(Rotulo(10, 6, 35, QStringLiteral("Nome:"), 9, true));
        e.push_back(Rotulo(45, 6, 207, ContribuinteNome, 9));
        e.push_back(Rotulo(10, 17, 35, QStringLiteral("CPF Nº:"), 9, true));
        e.push_back(Rotulo(45, 17, 207, ContribuinteCPF, 9));
        e.push_back(Rotulo(10, 28, 200, QStringLiteral("ANÁLISE DO CAIXA"), 9, true));
        e.push_back(Rotulo(359, 6, 178, QStringLiteral("IMPOSTO DE RENDA - PESSOA FÍSICA"), 9));
        e.push_back(
            Rotulo(359, 17, 178, QStringLiteral("Exercício %1 - Ano Base %2").arg(x).arg(y), 9));
        e.push_back(Rotulo(359, 28, 80, QStringLiteral("Data da Emissão:"), 9, true));
        e.push_back(Rotulo(440, 28, 97, hoje, 9));
    }
    TPainel titulo = Painel(TTipo::Titulo, 59, 45);
    titulo.elementos.push_back(Rotulo(6, 14, 533, QStringLiteral("AUDITORIA"), 16, true, true));
    titulo.elementos.push_back(Regua(42));

    // The two panels are captured by reference and copied into each new page, so they must be
    // complete before this point and outlive `montagem`.
    TMontagem montagem([&] {
        TPaginaAuditoria p;
        p.paineis.push_back(contribuinte);
        p.paineis.push_back(titulo);
        return p;
    });

    std::vector<TPainel> bens, dependentes, alimentandos, medicas;
    // Findings keep the order of the list within their section, while the order of the sections is
    // fixed below. A new kind of finding needs a case here and a section, or it is left out of the
    // report.
    for (const TInconsistencia& f : lista) {
        switch (f.Tipo) {
        case TTipoInconsistencia::tiBem: bens.push_back(PainelInconsistencia(f)); break;
        case TTipoInconsistencia::tiDependente:
            dependentes.push_back(PainelInconsistencia(f));
            break;
        case TTipoInconsistencia::tiAlimentando:
            alimentandos.push_back(PainelInconsistencia(f));
            break;
        case TTipoInconsistencia::tiDespMedica: medicas.push_back(PainelInconsistencia(f)); break;
        }
    }

    const QString msgBens =
        QtdBens <= 0
            ? QStringLiteral("Não existem Bens e Direitos cadastrados para os códigos: ")
            : QStringLiteral("Nenhuma inconsistência nos Bens e Direitos cadastrados para os "
                             "códigos: ");
    // The flags work as a chain: a section that is not continued starts at the top, so the one
    // before it must have printed. Assets and medical expenses get pages of their own, and
    // dependants share theirs with the alimony beneficiaries, which makes at least three pages.
    // The asset types are looked up even when there are findings and the message is not shown.
    montagem.Secao(QStringLiteral("Bens e Direitos"), bens,
                   PainelMensagem(msgBens, LinhasTiposBem(FExercicioTela)), false, true, true);
    montagem.Secao(QStringLiteral("Dependentes"), dependentes,
                   PainelMensagem(QtdDependentes <= 0
                                      ? QStringLiteral("Nenhum Dependente cadastrado.")
                                      : QStringLiteral("Nenhum Dependente com inconsistência."),
                                  {}),
                   false, true, false);
    montagem.Secao(QStringLiteral("Alimentandos"), alimentandos,
                   PainelMensagem(QtdAlimentandos <= 0
                                      ? QStringLiteral("Nenhum Alimentando cadastrado.")
                                      : QStringLiteral("Nenhum Alimentando com inconsistência."),
                                  {}),
                   true, true, true);
    // Shown only without medical findings; the count tells an empty list of expenses from one
    // below the percentage. The no-break space keeps the number next to the words before it.
    const QString msgMedicas = QtdDespMedicas < 1
                                   ? QStringLiteral("Nenhuma Despesa Médica cadastrada.")
                                   : QStringLiteral("Os gastos com Despesas Médicas é inferior a")
                                         + QChar(0x00A0) + QString::number(PercDespMedicas)
                                         + QStringLiteral("%.");
    montagem.Secao(QStringLiteral("Despesas Médicas"), medicas, PainelMensagem(msgMedicas, {}),
                   false, false, true);

    std::vector<TPaginaAuditoria> paginas = montagem.Paginas();
    const QString rodape1 = EscritorioRodape.trimmed().isEmpty()
                                ? QStringLiteral("Agradecemos pela preferência.")
                                : EscritorioRodape;
    // Footers are added once the pages are final, when each page's number is known. They start at
    // 728, so LIMITE_INFERIOR must not exceed that or findings would run into them.
    for (std::size_t i = 0; i < paginas.size(); ++i) {
        TPainel rodape = Painel(TTipo::Rodape, 728, 42);
        rodape.elementos.push_back(Regua(4));
        rodape.elementos.push_back(Rotulo(4, 7, 533, rodape1, 9, true, true));
        rodape.elementos.push_back(
            Rotulo(4, 18, 533, QStringLiteral("Página: %1").arg(i + 1), 9, false, true));
        rodape.elementos.push_back(Rotulo(4, 29, 533, EscritorioNome, 9, false, true));
        paginas[i].paineis.push_back(rodape);
    }
    return paginas;
}

// Coordinates are used exactly as MontarLayout set them; nothing is measured again except the
// width of centred texts. The inner block ends the painter and the writer before the bytes are
// returned, so the document is complete by then.
Resultado<QByteArray>
TfrmRelResultadoAuditoria::Desenhar(const std::vector<TPaginaAuditoria>& paginas) const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return Resultado<QByteArray>::Falha(QStringLiteral("Não foi possível criar o PDF."));
    {
        QPdfWriter pdf(&buffer);
        // At 72 dots per inch one unit is one point, which lets the layout's numbers serve
        // directly as coordinates.
        pdf.setResolution(72);
        pdf.setTitle(QStringLiteral("AUDITORIA"));
        pdf.setCreator(QStringLiteral("Fiscor"));
        // The 600 x 800 drawing keeps its content inside the A4 sheet's width.
        QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                           QMarginsF(MARGEM, MARGEM, MARGEM, MARGEM), QPageLayout::Point);
        // Puts the origin at the corner of the sheet. In the standard mode the margins would shift
        // the whole drawing by MARGEM.
        layout.setMode(QPageLayout::FullPageMode);
        pdf.setPageLayout(layout);
        QPainter p;
        if (!p.begin(&pdf))
            return Resultado<QByteArray>::Falha(QStringLiteral("Não foi possível criar o PDF."));
        for (std::size_t i = 0; i < paginas.size(); ++i) {
            // The painter's begin already opens the first page; a call for index 0 would put a
            // blank page in front.
            if (i > 0)
                pdf.newPage();
            for (const TPainelAuditoria& painel : paginas[i].paineis) {
                const QPointF origem(painel.esquerda, painel.topo);
                for (const TElementoAuditoria& e : painel.elementos) {
                    const QRectF caixa = e.caixa.translated(origem);
                    switch (e.tipo) {
                    case TElementoAuditoria::Tipo::Linha:
                        p.setPen(QPen(Qt::black, 1));
                        p.drawLine(caixa.topLeft(), caixa.topRight());
                        break;
                    case TElementoAuditoria::Tipo::Retangulo:
                        p.setPen(QPen(Qt::black, 1));
                        p.setBrush(Qt::NoBrush);
                        p.drawRect(caixa);
                        break;
                    case TElementoAuditoria::Tipo::Texto: {
                        const QFont fonte = Fonte(e.tamanho, e.negrito);
                        p.setFont(fonte);
                        p.setPen(Qt::black);
                        const QFontMetricsF m(fonte);
                        for (qsizetype l = 0; l < e.linhas.size(); ++l) {
                            const QString& texto = e.linhas[l];
                            double x = caixa.left();
                            // A text wider than its box gives a negative offset and sticks out
                            // equally on both sides.
                            if (e.centralizado)
                                x += (caixa.width() - m.horizontalAdvance(texto)) / 2;
                            // The point given to drawText is the baseline, so the ascent is added
                            // to keep the top of the first line at the top of the box. With a
                            // spacing of 14 the third line lies 28 points below the first.
                            p.drawText(QPointF(x, caixa.top() + l * e.entrelinha + m.ascent()),
                                       texto);
                        }
                        break;
                    }
                    }
                }
            }
        }
        p.end();
    }
    return bytes;
}

// The year in the name is the base year: 2024 gives 2023, or 2022 with `bAnoAnterior`. Reports of
// the same CPF and base year share one name.
QString TfrmRelResultadoAuditoria::NomeArquivo(bool bAnoAnterior) const
{
    const int exercicio = ExercicioEfetivo();
    const int anoBase = bAnoAnterior ? exercicio - 2 : exercicio - 1;
    return QStringLiteral("AUDT") + RemoverPontoTraco(ContribuinteCPF) + QString::number(anoBase)
           + QStringLiteral(".pdf");
}

// The folder is resolved first, so without one nothing is laid out or drawn. The file is touched
// only after the whole PDF exists in memory, so a drawing failure leaves the disk as it was. On
// success the result is the path of the file written.
Resultado<QString> TfrmRelResultadoAuditoria::GerarPDF(const std::vector<TInconsistencia>& lista,
                                                       bool bProxExercicio,
                                                       bool bAnoAnterior) const
{
    Q_UNUSED(bProxExercicio);
    const Resultado<QString> pasta = FExercicioTela.PastaPDFs(RemoverPontoTraco(ContribuinteCPF));
    if (!pasta.Ok()) {
        RegistrarLog(QStringLiteral("Auditoria"), QStringLiteral("GerarPDF"), pasta.Erro());
        return Resultado<QString>::Falha(pasta.Erro());
    }
    const Resultado<QByteArray> pdf = Desenhar(MontarLayout(lista));
    if (!pdf.Ok())
        return Resultado<QString>::Falha(pdf.Erro());
    const QString arquivo = QDir(pasta.Valor()).filePath(NomeArquivo(bAnoAnterior));
    const ResultadoSimples gravacao = GravarArquivoAtomico(arquivo, pdf.Valor());
    if (!gravacao) {
        const QString msg =
            QStringLiteral("Não foi possível gravar o arquivo PDF: ") + gravacao.Erro();
        RegistrarLog(QStringLiteral("Auditoria"), QStringLiteral("GerarPDF"), msg);
        return Resultado<QString>::Falha(msg);
    }
    return arquivo;
}
