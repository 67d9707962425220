// The other receipts and payments page: receipts on the left, payments on the right.

#include "TfrmRelOutrosRendimentosPagtos.h"

#include "TDesenhoRelatorio.h"

#include <common/FormatoN.h>
#include <common/Relogio.h>

#include <QPainter>

namespace {

// Right-hand texts of both lists and both totals pass through here, so they share two decimals and
// half-up rounding.
QString N14(const Valor& v)
{
    return FormatoN(v, 14, 2, Arredonda::MeioParaCima);
}

// Reference height for both lists: titles, headings, rows and totals are all placed relative to
// it. The first row's text is at 140 - 14 = 126.
constexpr double TOPO_LISTAS = 140;
constexpr double ESPACO = 11.5;

}   // namespace

TfrmRelOutrosRendimentosPagtos::TfrmRelOutrosRendimentosPagtos()
{
    Limpar();
}

// Rebuilds the four lists with exactly LINHAS empty texts. The filling code assigns by index and
// Desenhar reads all LINHAS rows, so both depend on this having run.
void TfrmRelOutrosRendimentosPagtos::Limpar()
{
    for (QStringList* l : {&lblRendDesc, &lblRendVl, &lblPagtoDesc, &lblPagtoVl}) {
        l->clear();
        for (int i = 0; i < LINHAS; ++i)
            l->append(QString());
    }
}

// Fills the page in every case and returns false when the given list is empty, so the caller can
// tell that there was nothing to list. The totals are then formatted zeros.
bool TfrmRelOutrosRendimentosPagtos::CarregaOutrosRendimentosPagtos(
    const QString& tipo, const QList<TLinhaOutros>& outros, const QString& nome,
    const QString& cpf, const QString& exercicio, const QString& anoBase, const QString& rodape,
    const QString& nomeEscritorio)
{
    if (tipo == u"S")
        txtTipoRelatorio = QStringLiteral("Declaração Simplificada");
    txtNome = nome;
    txtCPF = cpf;
    txtDataEmissao = AgoraLocal().date().toString(QStringLiteral("dd/MM/yyyy"));
    txtExercicio =
        QStringLiteral("Exercício ") + exercicio + QStringLiteral(" - Ano Base ") + anoBase;
    Limpar();
    // Fills one side of the page from the entries of one type and returns their formatted total.
    // It writes straight into the lists passed in, which Limpar has just emptied.
    const auto lista = [&](int tipoOutros, QStringList& desc, QStringList& vl) {
        Valor total;
        int k = 0;
        for (const TLinhaOutros& o : outros) {
            if (o.TipoOutros != tipoOutros)
                continue;
            // Added before the row limit is tested, so the total also covers entries that find no
            // free row.
            total += o.Valor_;
            if (k < LINHAS) {
                desc[k] = o.Descricao;
                vl[k] = N14(o.Valor_);
            }
            // Counts matching entries, not positions in the source. If only the second and fifth
            // entries match, they fill rows 0 and 1 without a gap.
            ++k;
        }
        return N14(total);
    };
    txtTotalRend = lista(TOutros::TIPO_RECEBIMENTO, lblRendDesc, lblRendVl);
    txtTotalPagto = lista(TOutros::TIPO_PAGAMENTO, lblPagtoDesc, lblPagtoVl);
    txtPersonalizado = rodape;
    txtEmpresaLicenciada = nomeEscritorio;
    return !outros.isEmpty();
}

void TfrmRelOutrosRendimentosPagtos::Desenhar(QPainter& pintor) const
{
    TDesenhoRelatorio d(pintor);
    d.Origem(QPointF(32, 32));
    // Header.
    d.Centro(0, 531, 0, QStringLiteral("OUTROS RENDIMENTOS E GASTOS"), 11, true);
    d.Centro(0, 531, 15, txtTipoRelatorio, 9, true);
    d.Texto(0, 40, QStringLiteral("Nome:"), 8, true);
    d.Texto(40, 40, txtNome, 8);
    d.Texto(330, 40, txtExercicio, 8);
    d.Texto(0, 52, QStringLiteral("CPF Nº:"), 8, true);
    d.Texto(40, 52, txtCPF, 8);
    d.Texto(330, 52, QStringLiteral("Impresso em: "), 8, true);
    d.Texto(385, 52, txtDataEmissao, 8);
    d.Linha(0, 68, 531, 68);

    // The two lists.
    const auto coluna = [&](double x, const QString& titulo, const QStringList& desc,
                            const QStringList& vl, const QString& total) {
        // A column is 258 wide: values end at x + 183 + 75. The second starts at 273, which leaves
        // a gap of 15 and ends exactly at 531.
        d.Texto(x, TOPO_LISTAS - 46, titulo, 9, true);
        d.Linha(x, TOPO_LISTAS - 32, x + 258, TOPO_LISTAS - 32);
        d.Texto(x, TOPO_LISTAS - 28, QStringLiteral("Descrição"), 8, true);
        d.Direita(x + 183, 75, TOPO_LISTAS - 28, QStringLiteral("Valor"), 8, true);
        // Empty rows are drawn too, and the total's place depends on LINHAS alone, so both totals
        // stand at the same height however many entries each side has.
        for (int i = 0; i < LINHAS; ++i) {
            const double y = TOPO_LISTAS + i * ESPACO - 14;
            // The description is cut to 180 because the value field begins at 183.
            d.Texto(x, y, TDesenhoRelatorio::Cortado(desc.at(i), 180, 8), 8);
            d.Direita(x + 183, 75, y, vl.at(i), 8);
        }
        const double yTotal = TOPO_LISTAS + LINHAS * ESPACO - 10;
        d.Linha(x, yTotal - 3, x + 258, yTotal - 3);
        d.Texto(x, yTotal, QStringLiteral("Total"), 8, true);
        d.Direita(x + 183, 75, yTotal, total, 8, true);
    };
    coluna(0, QStringLiteral("OUTROS RENDIMENTOS"), lblRendDesc, lblRendVl, txtTotalRend);
    coluna(273, QStringLiteral("OUTROS GASTOS OU PERDAS"), lblPagtoDesc, lblPagtoVl,
           txtTotalPagto);

    // Footer.
    d.Origem(QPointF(32, 770));
    d.Linha(0, 0, 531, 0);
    d.Centro(0, 531, 2, txtPersonalizado, 8);
    d.Centro(0, 531, 13, QStringLiteral("Página: 2"), 8);
    d.Centro(0, 531, 24, txtEmpresaLicenciada, 8);
}
