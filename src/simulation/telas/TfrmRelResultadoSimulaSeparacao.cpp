// The comparison reports of a separation simulation.

#include "TfrmRelResultadoSimulaSeparacao.h"

#include "TfrmSimulacaoSeparacao.h"

#include <common/ModeloAno.h>
#include <common/Relogio.h>
#include <data/TParametros.h>

#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QRadioButton>

namespace {

// Turns the texts shown on the separation screen into a one-page PDF. Para picks the report class
// that suits the screen, AtualizaDados copies the label texts into strings, and Imprimir draws
// from those copies alone, so AtualizaDados has to run before it. The page is laid out once, in
// the base class; the variants change it through Legendas, LarguraValor and Lista. Captions and
// values are paired by row index, which ties Legendas to the order of the screen's value labels.
QByteArray Xmp()
{
    return QStringLiteral("<?xpacket begin=\"\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>"
                          "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
                          "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
                          "<rdf:Description rdf:about=\"\" "
                          "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
                          "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\"><dc:creator><rdf:Seq>"
                          "<rdf:li>Tarvel Tecnologia</rdf:li></rdf:Seq></dc:creator>"
                          "<xmp:CreatorTool>Fiscor 10</xmp:CreatorTool><xmp:CreateDate>%1"
                          "</xmp:CreateDate></rdf:Description></rdf:RDF></x:xmpmeta>"
                          "<?xpacket end=\"w\"?>")
        .arg(AgoraLocal().date().toString(Qt::ISODate))
        .toUtf8();
}

}   // namespace

std::unique_ptr<TfrmRelResultadoSimulaSeparacao>
TfrmRelResultadoSimulaSeparacao::Para(const TfrmSimulacaoSeparacao& t)
{
    // The count is tested first, so with more than one CPF the lengths below play no part: that
    // report has no column S.
    if (t.FNrCpfs > 1)
        return std::make_unique<TfrmRelResultadoSimulaSeparacao2>();
    // Lengths are in characters, separators included, and the limit itself still fits:
    // "123.456,78" has 10 and passes a limit of 11, while "1.234.567,89" has 12 and does not.
    auto curto = [](const QLabel* l, int maximo) { return l->text().trimmed().size() <= maximo; };
    // Index 2 is column S, and the row numbers are those of Legendas: 11 payments, 3 suspended
    // taxation, 13 capital losses. One text over its limit is enough to choose the wide report.
    const bool normal = curto(t.lblValor[2][11], 11) && curto(t.lblImposto[2], 11)
                        && curto(t.SImpostoSimp, 11) && curto(t.lblValor[2][3], 14)
                        && curto(t.lblValor[2][13], 9);
    if (normal)
        return std::make_unique<TfrmRelResultadoSimulaSeparacao>();
    return std::make_unique<TfrmRelResultadoSimulaSeparacaoPse>();
}

QStringList TfrmRelResultadoSimulaSeparacao::Legendas() const
{
    // The position is the row number. Inserting or moving a caption also affects the rows replaced
    // in the Pse variant, the bold rows 8 and 16 in Imprimir and the rows measured in Para.
    return {QStringLiteral("+ Rend. Tributáveis"),
            QStringLiteral("+ Rend. Isentos/Não trib."),
            QStringLiteral("+ Rend. Tributação Exclusiva"),
            QStringLiteral("+ Rend. Trib. exig. suspensa"),
            QStringLiteral("+ Reembolso médico"),
            QStringLiteral("+ Outros Recebimentos"),
            QStringLiteral("+ Resultado ativ. rural"),
            QStringLiteral("+ Rendimentos do cônjuge"),
            QStringLiteral("Total Rend./Origens"),
            QStringLiteral("Variação patrimonial"),
            QStringLiteral("Impostos pagos"),
            QStringLiteral("Pagamentos / Doações / Outros"),
            QStringLiteral("Doações a Part. Políticos"),
            QStringLiteral("Perdas de capital-rendas variáveis"),
            QStringLiteral("Prejuizos na Atividade Rural"),
            QStringLiteral("Outros Gastos ou Perdas"),
            QStringLiteral("Total Aplicações")};
}

QStringList TfrmRelResultadoSimulaSeparacaoPse::Legendas() const
{
    // Three columns of 110 start at 577 - 330 = 247 instead of 307, which leaves less room for
    // captions, so two long ones are replaced by shorter texts.
    QStringList l = TfrmRelResultadoSimulaSeparacao::Legendas();
    l[2] = QStringLiteral("+ Rend. Trib. Exclusiva");
    l[11] = QStringLiteral("Pagamentos/Doações/Outros");
    return l;
}

void TfrmRelResultadoSimulaSeparacao::AtualizaDados(const TfrmSimulacaoSeparacao& t)
{
    // The inner order is the one Imprimir prints by index: name, CPF, declaration type, status.
    const QLabel* cab[2][4] = {{t.lblNomeA, t.lblCpfA, t.ATipoDeclaracao, t.AStatus},
                               {t.lblNomeB, t.lblCpfB, t.BTipoDeclaracao, t.BStatus}};
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 4; ++j)
            FCabecalho[i][j] = cab[i][j]->text();
    FAnoBase = t.Exercicio().AnoBase();
    // Lista is virtual, so the several-dependants report gets columns A and B here even though
    // this base method does the copying.
    const int colunas = Lista() ? 2 : 3;
    // The lists are appended to below; clearing them lets the same report be filled again without
    // doubling its columns.
    FDescricoes.clear();
    FNomes.clear();
    FSaldos.clear();
    FImpostosDescr.clear();
    FImpostos.clear();
    FValores.clear();
    for (int c = 0; c < colunas; ++c) {
        FDescricoes << (c == 2 ? QStringLiteral("Declaração a Separar")
                               : t.lblDescricao[size_t(c)]->text());
        FNomes << t.lblNome[size_t(c)]->text();
        FSaldos << t.lblSaldo[size_t(c)]->text();
        FImpostosDescr << (c < 2 ? t.lblImpostoDescr[size_t(c)]->text()
                                 : t.rdbSImpDescComp->text());
        FImpostos << t.lblImposto[size_t(c)]->text();
        QStringList valores;
        for (QLabel* l : t.lblValor[size_t(c)])
            valores << l->text();
        FValores << valores;
    }
    FImpostoSimpDescr = t.rdbSImpDescSimp->text();
    FImpostoSimp = t.SImpostoSimp->text();
    TParametros parametros(t.Exercicio());
    // A failed load is not an error for the report: the office name stays empty and the footer is
    // drawn without it.
    FEscritorio = parametros.Carregar(QString()).Ok() ? parametros.FEscritorio.FNome : QString();
}

void TfrmRelResultadoSimulaSeparacao2::AtualizaDados(const TfrmSimulacaoSeparacao& t)
{
    // The base copy comes first; only the dependants are added here.
    TfrmRelResultadoSimulaSeparacao::AtualizaDados(t);
    FDependentes.clear();
    for (int k = 0; k < 15 && k < t.FNrCpfs; ++k) {
        // isVisibleTo asks whether the panel would show if the screen did, so the list is also
        // right while the screen itself is hidden.
        if (!t.pnlDependente[size_t(k)]->isVisibleTo(&t))
            continue;
        FDependentes << QStringList{
            t.lblCodigoDep[size_t(k)]->text(), t.lblNomeDep[size_t(k)]->text(),
            t.lblCpfDep[size_t(k)]->text(), t.lblDtNascDep[size_t(k)]->text()};
    }
}

ResultadoSimples TfrmRelResultadoSimulaSeparacao::Imprimir(QPdfWriter& pdf) const
{
    pdf.setCreator(QStringLiteral("Fiscor 10"));
    // Qt does not merge setCreator into a packet supplied this way, so the creator text in Xmp has
    // to be kept equal by hand.
    pdf.setDocumentXmpMetadata(Xmp());
    // At 72 dots per inch one drawing unit is one point, which the fixed coordinates below rely
    // on. The page setup has to be complete before the painter begins.
    pdf.setResolution(72);
    // The 609 x 800 drawing keeps its content inside the A4 sheet's width.
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p;
    if (!p.begin(&pdf))
        return ResultadoSimples::Falha(QStringLiteral("Não foi possível desenhar o PDF."));
    constexpr int MARGEM = 32;
    constexpr int DIREITA = 609 - MARGEM;
    QFont f(QStringLiteral("Arial"), 11, QFont::Bold);
    p.setFont(f);
    p.drawRect(MARGEM, MARGEM, DIREITA - MARGEM, 40);
    p.drawText(MARGEM + 6, MARGEM + 16, QStringLiteral("Simulação da Separação de Declarações"));
    f.setPointSize(7);
    f.setBold(false);
    p.setFont(f);
    p.drawText(DIREITA - 110, MARGEM + 16,
               QStringLiteral("Emissão: ")
                   + AgoraLocal().date().toString(QStringLiteral("dd/MM/yyyy")));
    p.drawText(MARGEM + 6, MARGEM + 32, QStringLiteral("Ano Base ") + FAnoBase);
    int y = MARGEM + 56;
    p.drawRect(MARGEM, y - 10, DIREITA - MARGEM, 28);
    for (int i = 0; i < 2; ++i) {
        p.drawText(MARGEM + 6, y,
                   QStringLiteral("Contribuinte: ") + FCabecalho[i][0] + QStringLiteral("   CPF: ")
                       + FCabecalho[i][1] + QStringLiteral("   Tipo: ") + FCabecalho[i][2]
                       + QStringLiteral("   Status: ") + FCabecalho[i][3]);
        y += 12;
    }
    const int largura = LarguraValor();
    // Columns are packed against the right margin: with three of 90 the first starts at 577 - 270
    // = 307, with two at 397.
    const int inicio = DIREITA - int(FValores.size()) * largura;
    y += 16;
    // Draws one row and moves y down by 12, even when there are no values. The painter keeps the
    // font of the last call, so texts drawn directly afterwards take its weight.
    auto linha = [&](const QString& legenda, const QStringList& valores, bool negrito = false) {
        QFont fl = f;
        fl.setBold(negrito);
        p.setFont(fl);
        p.drawText(MARGEM + 4, y, legenda);
        for (int c = 0; c < valores.size(); ++c)
            p.drawText(QRect(inicio + c * largura, y - 9, largura - 4, 11), Qt::AlignRight,
                       valores.at(c).trimmed());
        y += 12;
    };
    linha(QString(), FDescricoes, true);
    QStringList nomes;
    for (const QString& n : FNomes)
        nomes << n.left(largura / 6);
    // Allows about 6 points a character: 15 characters in a 90-point column, 18 in a 110-point
    // one.
    linha(QString(), nomes);
    linha(QStringLiteral("Saldo do Caixa"), FSaldos, true);
    linha(QString(), FImpostosDescr);
    linha(QString(), FImpostos);
    // The two empty texts push the value into the third column, S.
    if (!Lista())
        linha(FImpostoSimpDescr, {QString(), QString(), FImpostoSimp});
    y += 4;
    linha(QStringLiteral("Análise do Caixa"), {}, true);
    const QStringList legendas = Legendas();
    for (int i = 0; i < legendas.size(); ++i) {
        QStringList valores;
        for (const QStringList& coluna : FValores)
            valores << coluna.value(i);
        linha(legendas.at(i), valores, i == 8 || i == 16);
    }
    if (Lista()) {
        y += 12;
        linha(QStringLiteral("Relação de dependentes desvinculado"), {}, true);
        // There is no page break. The first dependant is at y = 432, so a fifteenth would be at
        // 600, still above the footer box that starts at 744.
        for (int k = 0; k < FDependentes.size(); ++k) {
            const QStringList& d = FDependentes.at(k);
            if (k > 0)
                p.drawLine(MARGEM, y - 10, DIREITA, y - 10);
            p.drawText(MARGEM + 4, y, d.value(0).left(60));
            p.drawText(MARGEM + 240, y, d.value(1));
            p.drawText(MARGEM + 390, y, d.value(2));
            p.drawText(MARGEM + 470, y, d.value(3));
            y += 12;
        }
    }
    p.drawRect(MARGEM, 800 - MARGEM - 24, DIREITA - MARGEM, 24);
    p.drawText(MARGEM + 6, 800 - MARGEM - 8, QStringLiteral("Personalização"));
    p.drawText(280, 800 - MARGEM - 8, QStringLiteral("Página: 1"));
    p.drawText(QRect(DIREITA - 306, 800 - MARGEM - 18, 300, 11), Qt::AlignRight, FEscritorio);
    if (!p.end())
        return ResultadoSimples::Falha(QStringLiteral("Não foi possível concluir o PDF."));
    return {};
}
