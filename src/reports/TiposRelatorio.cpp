// The report kinds that print a list of the calling screen: agendas (1, 2), annotations (4),
// pending items (5), protocols (6) and two-column lists (7); the others are dispatched to the
// database kinds.

#include "TiposRelatorio.h"

#include "GeraRelatorios.h"
#include "TCompromissoRelatorio.h"
#include "TMolduraRelatorio.h"

#include <QAbstractItemModel>

#include <algorithm>

namespace {

constexpr int LIMITE = TMolduraRelatorio::MARGEM_INFERIOR;               // 90
constexpr int LIMITE_AGENDA = TMolduraRelatorio::MARGEM_INFERIOR + 20;   // 110
constexpr int X_TEXTO = TMolduraRelatorio::MARGEM_ESQUERDA + TMolduraRelatorio::ESPACO;

// Columns count from 0 here, unlike the report columns, which count from 1. The grid must exist;
// GerarLinhasRelatorio checks it before calling the kinds that print one.
QString Celula(const TPedidoRelatorio& p, int linha, int coluna)
{
    return p.Grade->data(p.Grade->index(linha, coluna)).toString();
}

// The raw offset, without the 55 that Coluna adds and without its range check: k must be 1 to 10.
int Pos(const TPedidoRelatorio& p, int k)
{
    return p.PosicaoColuna[static_cast<size_t>(k - 1)];
}

ResultadoSimples SemGrade(const TPedidoRelatorio& p)
{
    return ResultadoSimples::Falha(
        QStringLiteral("O relatório precisa de uma grade e nenhuma foi informada (%1).")
            .arg(p.NomeComponente));
}

ResultadoSimples SemAgenda()
{
    return ResultadoSimples::Falha(QStringLiteral("A agenda não está disponível."));
}

// Kind 1: the agenda screen's appointments, observations in pieces of 50 characters.
ResultadoSimples Agenda(TMolduraRelatorio& m, const TExercicio& exercicio,
                        const TPedidoRelatorio& p)
{
    const FonteCompromissos fonte = FonteCompromissosAtual();
    if (!fonte)
        return SemAgenda();
    // Each appointment takes its id from grid column 8 and its printed values from the agenda's
    // reader, not from the grid.
    for (int linha = 0; linha < p.Grade->rowCount(); ++linha) {
        m.Descer(10);
        m.FonteDetalhe();
        const QString celula = Celula(p, linha, 8);
        bool ok = false;
        const qint64 id = celula.trimmed().toLongLong(&ok);
        // An id that is not a number ends the whole report here, whereas kind 2 passes over such a
        // row.
        if (!ok)
            return ResultadoSimples::Falha(
                QStringLiteral("O código de compromisso \"%1\" não é um número.").arg(celula));
        const auto lido = fonte(exercicio, id);
        if (!lido)
            return ResultadoSimples::Falha(lido.Erro());
        // An id without an appointment prints nothing, but its row still uses up the spacing
        // before and after it.
        if (lido.Valor()) {
            const TCompromissoRelatorio& c = *lido.Valor();
            m.Texto(m.Coluna(1), m.Y(), c.Data);
            m.Texto(m.Coluna(2), m.Y(), c.HoraInicio);
            m.Texto(m.Coluna(3), m.Y(), c.HoraTermino);
            m.Texto(m.Coluna(4), m.Y(), c.Contribuinte.left(50));
            m.Descer(10);
            m.Texto(m.Coluna(5), m.Y(), c.Responsavel);
            m.Descer(10);
            m.Texto(m.Coluna(6), m.Y(), c.Local);
            // Rounds up: 120 characters give (120 + 49) / 50 = 3 pieces. Empty observations still
            // count as one piece, so the line for column 7 is taken in any case.
            const qsizetype pedacos = std::max<qsizetype>(1, (c.Observacoes.size() + 49) / 50);
            for (qsizetype j = 0; j < pedacos; ++j) {
                m.Descer(10);
                // Long observations go on to the next page instead of running off this one.
                if (m.Y() <= LIMITE) {
                    m.QuebraPagina();
                    // 742 lies under the column band whether its bottom is at 772 or at 752.
                    m.DefinirY(742);
                }
                m.Texto(m.Coluna(7), m.Y(), c.Observacoes.mid(j * 50, 50).trimmed());
            }
            m.Descer(10);
        }
        // Tested between appointments with a higher limit than inside the observations. After the
        // break, the two descents below and the one at the top of the loop bring the next first
        // line from 772 to 742.
        if (m.Y() <= LIMITE_AGENDA) {
            m.QuebraPagina();
            m.DefinirY(772);
        }
        m.Descer(10);
        m.Descer(10);
    }
    m.Descer(10);
    return {};
}

// Kind 2: the workspace's appointments, three lines each.
ResultadoSimples AgendaContribuinte(TMolduraRelatorio& m, const TExercicio& exercicio,
                                    const TPedidoRelatorio& p)
{
    const FonteCompromissos fonte = FonteCompromissosAtual();
    if (!fonte)
        return SemAgenda();
    for (int linha = 0; linha < p.Grade->rowCount(); ++linha) {
        m.FonteDetalhe();
        bool ok = false;
        qint64 id = Celula(p, linha, 8).trimmed().toLongLong(&ok);
        // A missing or malformed id is treated as no appointment: nothing is read and the row
        // leaves a 10-point gap.
        if (!ok)
            id = 0;
        if (id > 0) {
            const auto lido = fonte(exercicio, id);
            if (!lido)
                return ResultadoSimples::Falha(lido.Erro());
            if (lido.Valor()) {
                const TCompromissoRelatorio& c = *lido.Valor();
                m.Texto(m.Coluna(1), m.Y(), c.Data);
                m.Texto(m.Coluna(2), m.Y(), c.HoraInicio);
                m.Texto(m.Coluna(3), m.Y(), c.HoraTermino);
                QString nome = c.Contribuinte;
                // The next column's offset is taken without its 55, so the name is shortened once
                // it would end less than 85 points before column 5. With offsets 150 and 350 that
                // means any name wider than 115. The shortened name is not measured again.
                if (55 + Pos(p, 4) + m.LarguraArredondada(nome) > Pos(p, 5) - 30)
                    nome = AbreviaNomes(nome);
                m.Texto(m.Coluna(4), m.Y(), nome);
                // The observations are cut into three slices of 22 characters, one on each line of
                // the appointment; text after the 66th character is not printed.
                m.Texto(m.Coluna(5), m.Y(), c.Observacoes.mid(0, 22));
                m.Descer(10);
                QString responsavel = c.Responsavel.left(30);
                if (55 + Pos(p, 6) + m.LarguraArredondada(responsavel) > Pos(p, 7) - 30)
                    responsavel = AbreviaNomes(responsavel);
                m.Texto(m.Coluna(6), m.Y(), responsavel);
                m.Texto(m.Coluna(7), m.Y(), c.Observacoes.mid(22, 22));
                m.Descer(10);
                m.Texto(m.Coluna(8), m.Y(), c.Local);
                m.Texto(m.Coluna(9), m.Y(), c.Observacoes.mid(44, 22).trimmed());
            }
        }
        m.Descer(10);
        // An appointment moves the line down 30 points in all. One that starts above 110 therefore
        // has its third line above 90, so testing once per appointment is enough.
        if (m.Y() <= LIMITE_AGENDA) {
            m.QuebraPagina();
            m.DefinirY(752);
        }
    }
    return {};
}

// Kind 4: the annotation text, lines of up to 95 characters.
ResultadoSimples Anotacoes(TMolduraRelatorio& m, const TPedidoRelatorio& p)
{
    // Called right before each line is drawn, so a long text can continue on a new page. The extra
    // descent puts its first baseline 10 points under the column band.
    auto linhaDisponivel = [&m] {
        if (m.Y() <= LIMITE) {
            m.QuebraPagina();
            m.Descer(10);
        }
    };
    for (const QString& texto : *p.Memo) {
        m.FonteDetalhe();
        if (texto.size() <= 95) {
            // A blank line draws nothing and only takes the descent at the end of the loop.
            if (!texto.trimmed().isEmpty()) {
                linhaDisponivel();
                m.Texto(X_TEXTO, m.Y(), texto);
                m.Descer(10);
            }
        } else {
            // Rounds up: 200 characters give (200 + 94) / 95 = 3 pieces of 95, 95 and 10. The cut
            // is by count and may fall inside a word.
            const qsizetype pedacos = (texto.size() + 94) / 95;
            for (qsizetype j = 0; j < pedacos; ++j) {
                // Descending before each later piece leaves the line on the last piece's baseline.
                // The next text follows 10 points below it, but 20 points below a short text.
                if (j > 0)
                    m.Descer(10);
                linhaDisponivel();
                m.Texto(X_TEXTO, m.Y(), texto.mid(j * 95, 95));
            }
        }
        if (m.Y() <= LIMITE)
            m.QuebraPagina();
        m.Descer(10);
    }
    return {};
}

// Kind 5: pending items; the kind draws its own continuation pages.
ResultadoSimples Pendencias(TMolduraRelatorio& m, const TPedidoRelatorio& p)
{
    // Taken once, before the loop: the continuation pages below do not go through
    // CabecalhoGrafico, yet their columns must sit at the first page's height.
    const double base = m.BaseColunasAtual();
    for (int linha = 0; linha < p.Grade->rowCount(); ++linha) {
        m.FonteDetalhe();
        for (int k = 1; k <= 4; ++k)
            m.Texto(m.Coluna(k), m.Y(), Celula(p, linha, k + 1));
        m.Descer(10);
        if (m.Y() <= LIMITE) {
            // The footer must be drawn before the page changes, and the page counted by hand
            // because NovaPagina does not do it. The current line set to 752 becomes 742 with the
            // descent at the end of the loop.
            m.RodapeGrafico();
            m.NovaPagina();
            m.ContarPagina();
            m.DefinirY(752);
            m.UsarFonte(p.FonteTitulo);
            m.EspessuraLinha(0.5);
            m.Retangulo(TMolduraRelatorio::MARGEM_ESQUERDA, m.BaseTitulo(), m.LarguraMoldura(),
                        TMolduraRelatorio::ALTURA_TITULO);
            m.LinhaHorizontal(base, false);
            m.TituloEData();
            m.UsarFonte(p.FonteCabecalho);
            // The upper edge of the column band: 772 when the band's base is 752, and 792, the
            // title box's own lower edge, when it is 772. The title box itself is drawn for every
            // border type.
            m.LinhaHorizontal(base + 20, p.TipoBorda == 2);
            m.TitulosColunas(base);
        }
        m.Descer(10);
    }
    return {};
}

// Kind 6: the protocols list.
ResultadoSimples Protocolos(TMolduraRelatorio& m, const TPedidoRelatorio& p)
{
    for (int linha = 0; linha < p.Grade->rowCount(); ++linha) {
        m.FonteDetalhe();
        for (int k = 1; k <= 3; ++k)
            m.Texto(m.Coluna(k), m.Y(), Celula(p, linha, k - 1));
        m.Texto(m.Coluna(4), m.Y(), Celula(p, linha, 3).left(30));
        QString nome = Celula(p, linha, 4);
        // Shortened once the name would end less than 55 points before column 6, since that
        // column's offset is taken without its 55.
        if (55 + Pos(p, 5) + m.LarguraArredondada(nome) > Pos(p, 6))
            nome = AbreviaNomes(nome);
        m.Texto(m.Coluna(5), m.Y(), nome);
        m.Texto(m.Coluna(6), m.Y(), Celula(p, linha, 5));
        // Tested after drawing, so the row at the limit stays on this page and the footer goes
        // under it. The descent that follows puts the next row 10 points under the new header.
        if (m.Y() <= LIMITE)
            m.QuebraPagina();
        m.Descer(10);
    }
    return {};
}

// Kind 7: two columns.
ResultadoSimples DuasColunas(TMolduraRelatorio& m, const TPedidoRelatorio& p)
{
    for (int linha = 0; linha < p.Grade->rowCount(); ++linha) {
        m.Texto(m.Coluna(1), m.Y(), Celula(p, linha, 0));
        m.Texto(m.Coluna(2), m.Y(), Celula(p, linha, 1));
        // The row is already drawn when the page breaks, so both cells of a row stay on the same
        // page.
        if (m.Y() <= LIMITE)
            m.QuebraPagina();
        m.Descer(10);
    }
    return {};
}

}   // namespace

ResultadoSimples GerarLinhasRelatorio(TMolduraRelatorio& moldura, const TExercicio& exercicio,
                                      const TPedidoRelatorio& pedido)
{
    // The kinds called below use the grid or the memo without testing it, so a missing one must be
    // refused here. The kinds that only read a database need neither.
    switch (pedido.Tipo) {
    case 1:
    case 2:
    case 3:
    case 5:
    case 6:
    case 7:
        if (!pedido.Grade)
            return SemGrade(pedido);
        break;
    case 4:
        if (!pedido.Memo)
            return ResultadoSimples::Falha(
                QStringLiteral("O relatório precisa do texto das anotações (%1).")
                    .arg(pedido.NomeComponente));
        break;
    default: break;
    }
    switch (pedido.Tipo) {
    case 1: return Agenda(moldura, exercicio, pedido);
    case 2: return AgendaContribuinte(moldura, exercicio, pedido);
    case 3: return RelatorioContribuintesGrade(moldura, exercicio, pedido);
    case 4: return Anotacoes(moldura, pedido);
    case 5: return Pendencias(moldura, pedido);
    case 6: return Protocolos(moldura, pedido);
    case 7: return DuasColunas(moldura, pedido);
    case 8: return RelatorioUnificacoes(moldura, exercicio, pedido, false);
    case 9: return RelatorioHonorarios(moldura, exercicio, pedido, false);
    case 10: return RelatorioContribuintesTabela(moldura, exercicio, pedido);
    case 11: return RelatorioHonorarios(moldura, exercicio, pedido, true);
    case 12: return RelatorioUnificacoes(moldura, exercicio, pedido, true);
    // An unknown kind counts as success, leaving a report with its frame and no rows.
    default: return {};
    }
}
