// The printed page of one pie chart of the analysis tab.

#include "TfrmRelCompara.h"

#include "TDesenhoRelatorio.h"

#include <common/Conversoes.h>
#include <common/FormatoN.h>
#include <common/Relogio.h>
#include <common/Valor.h>

#include <QPainter>

namespace {

// Distance from the page origin down to the first data row. The heading row sits one row height
// above it, so Desenhar starts the table at 120 - 14 = 106 below the origin.
constexpr double TOPO_TABELA = 120;
// The literal 14 in Desenhar's table origin is this same height; change both together.
constexpr double ALTURA_LINHA = 14;

// The selection holds its columns as texts, so each is turned back into a number before it is
// rounded half up to two decimals.
QString N14(const QString& texto)
{
    return FormatoN(ConverteString(texto), 14, 2, Arredonda::MeioParaCima);
}

}   // namespace

// Gives the four row lists their LINHAS entries once. The other methods write and read them by
// index without checking their size, so the lists must keep this length.
TfrmRelCompara::TfrmRelCompara()
{
    for (int i = 0; i < LINHAS; ++i) {
        lblDesc << QString();
        lblVlContribl << QString();
        lblPartcipacao << QString();
        brdLinha << false;
    }
}

void TfrmRelCompara::CarregaRelComparativos(int a, const TSelecaoGrafico& selecao,
                                            const QImage& grafico,
                                            const TDadosRelatorioComparacao& dados)
{
    lblContribuinte = dados.Nome;
    lblCpfContribuinte = dados.Cpf;
    lblDataEmissao =
        QStringLiteral("Emitido em ") + AgoraLocal().date().toString(QStringLiteral("dd/MM/yyyy"));
    txtTipoRelatorio = QStringLiteral("Análise proporcional dos itens do Caixa");
    txtTipoRelatorio2 = QStringLiteral("Contempla os valores do ano base de ") + dados.AnoBase;
    lblAno = dados.AnoBase;
    // Blanks each row first, so loading a shorter selection after a longer one leaves no old rows
    // behind.
    for (int i = 0; i < LINHAS; ++i) {
        lblDesc[i].clear();
        lblVlContribl[i].clear();
        lblPartcipacao[i].clear();
        brdLinha[i] = false;
    }
    // Grid row d (from 1, "Total" included) is table row d.
    for (qsizetype i = 0; i < selecao.Linhas.size(); ++i) {
        const qsizetype d = i + 1;
        // Row 0 belongs to the heading, which leaves 30 places: the selection's 30th line lands in
        // row 30 and filling stops there.
        if (d >= LINHAS)
            break;
        const TLinhaGrafico& l = selecao.Linhas.at(i);
        lblDesc[d] = l.Descricao;
        lblVlContribl[d] = N14(l.Coluna1);
        lblPartcipacao[d] = N14(l.Coluna2);
        brdLinha[d] = true;
    }
    imgGraficoComparativo = grafico;
    switch (a) {
    case 1: lblTipoRelatorio = QStringLiteral("Proporção dos rendimentos"); break;
    case 2: lblTipoRelatorio = QStringLiteral("Proporção dos pagamentos"); break;
    case 3: lblTipoRelatorio = QStringLiteral("Proporção do caixa"); break;
    default: lblTipoRelatorio.clear(); break;
    }
    txtPersonalizado = dados.Rodape;
    txtEmpresaLicenciada = dados.NomeEscritorio;
    // The extra one is the heading row. Five selection lines give 6, from which Desenhar makes a
    // frame base of 14 * 6 + 7 = 91.
    LinhasGrade = static_cast<int>(selecao.Linhas.size()) + 1;
    EPCLogo = dados.Logo;
}

// Draws in three bands, each with its own origin: page header, table with chart, footer.
// Coordinates restart at zero after each Origem, and 531 is the full printed width between the
// side margins.
void TfrmRelCompara::Desenhar(QPainter& pintor) const
{
    TDesenhoRelatorio d(pintor);
    d.Origem(QPointF(32, 32));
    d.Imagem(0, 0, 129, 42, EPCLogo);
    d.Texto(140, 0, txtTipoRelatorio, 12, true);
    d.Texto(140, 17, txtTipoRelatorio2, 9);
    d.Texto(140, 30, lblTipoRelatorio, 9, true);
    d.Direita(431, 100, 0, lblDataEmissao, 8);
    d.Direita(431, 100, 12, lblAno, 8);
    d.Texto(0, 56, QStringLiteral("Contribuinte:"), 8, true);
    d.Texto(60, 56, lblContribuinte, 8);
    d.Texto(330, 56, QStringLiteral("CPF:"), 8, true);
    d.Texto(355, 56, lblCpfContribuinte, 8);
    d.Linha(0, 72, 531, 72);

    // Table: heading row 0 and the selection's rows, each 14 points high.
    const double c = ALTURA_LINHA * LinhasGrade + 7;
    d.Origem(QPointF(32, 32 + TOPO_TABELA - 14));
    // The three boxes sit side by side and fill the width: 300 + 116 + 115 = 531. The
    // right-aligned fields below start at the same 300 and 416.
    d.Caixa(0, 0, 300, c + 1);
    d.Caixa(300, 0, 116, c + 1);
    d.Caixa(416, 0, 115, c + 1);
    d.Texto(5, 3, QStringLiteral("Descrição"), 8, true);
    d.Direita(300, 110, 3, QStringLiteral("Valor"), 8, true);
    d.Direita(416, 110, 3, QStringLiteral("%"), 8, true);
    for (int i = 1; i < LINHAS; ++i) {
        if (!brdLinha.at(i))
            continue;
        const double y = 3 + ALTURA_LINHA * i;
        // The rule runs 2 points above the row's text. Row 1 has its text at 17 and its rule at
        // 15, just under the heading.
        d.Linha(0, y - 2, 531, y - 2);
        d.Texto(5, y, lblDesc.at(i), 8, lblDesc.at(i) == u"Total");
        d.Direita(300, 110, y, lblVlContribl.at(i), 8);
        d.Direita(416, 110, y, lblPartcipacao.at(i), 8);
    }
    // The chart's picture under the table.
    const double topoImagem = c + 20;
    // The picture takes the height the table leaves, so its bottom edge stays at 718 on the page,
    // clear of the footer at 770. With a base of 91 it starts at 111 and is 469 high.
    d.Imagem(0, topoImagem, 531, 700 - TOPO_TABELA - topoImagem, imgGraficoComparativo);

    d.Origem(QPointF(32, 770));
    d.Linha(0, 0, 531, 0);
    d.Centro(0, 531, 2, txtPersonalizado, 8);
    d.Centro(0, 531, 13, txtEmpresaLicenciada, 8);
}
