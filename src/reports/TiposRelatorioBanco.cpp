// The report kinds that read the databases: registry listings (3, 10), unification and
// separation records (8, 12) and fees with their summary (9, 11). Every value is bound.

#include "TiposRelatorio.h"

#include "GeraRelatorios.h"
#include "TMolduraRelatorio.h"

#include <common/Conversoes.h>
#include <common/Documentos.h>
#include <common/RotinasTexto.h>
#include <common/Valor.h>
#include <data/TExercicio.h>
#include <data/Tdm.h>
#include <data/ValorBanco.h>

#include <QAbstractItemModel>
#include <QSqlError>
#include <QSqlQuery>

namespace {

constexpr int LIMITE = TMolduraRelatorio::MARGEM_INFERIOR;
constexpr int LIMITE_GRADE = TMolduraRelatorio::MARGEM_INFERIOR + 20;

// For errors met while rows are being read, when the database object that Consulta opened is no
// longer at hand.
ResultadoSimples ErroBanco(const QSqlQuery& q)
{
    return ResultadoSimples::Falha(Tdm::MensagemErro(q.lastError(), QSqlDatabase()));
}

// The registry's tables, or the exercise's own ones (the unification records).
enum class EBanco
{
    Registro,
    Exercicio,
};

// Opens the chosen database, then prepares, binds and runs the statement; a failure at any step is
// answered with its message. Values go to the "?" marks by position, so their order and number
// must match the SQL.
Resultado<QSqlQuery> Consulta(const TExercicio& exercicio, EBanco qual, const QString& sql,
                              const QVariantList& valores)
{
    const Resultado<QSqlDatabase> banco =
        qual == EBanco::Registro ? exercicio.AbrirRegistro() : exercicio.AbrirBanco();
    if (!banco)
        return Resultado<QSqlQuery>::Falha(banco.Erro());
    QSqlQuery q(banco.Valor());
    // Must be set before the query runs. It spares Qt from caching the rows, so callers may only
    // walk forwards with next().
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return Resultado<QSqlQuery>::Falha(Tdm::MensagemErro(q.lastError(), banco.Valor()));
    for (int i = 0; i < valores.size(); ++i)
        q.bindValue(i, valores.at(i));
    if (!q.exec())
        return Resultado<QSqlQuery>::Falha(Tdm::MensagemErro(q.lastError(), banco.Valor()));
    return q;
}

// Reading stopped by an error (not by the end of the rows).
bool ParouComErro(const QSqlQuery& q)
{
    // next() answers false both at the end and on an error, so callers ask this once reading
    // stops; otherwise a cut list would pass as complete.
    return q.lastError().isValid();
}

QString Texto(const QSqlQuery& q, int i)
{
    return q.value(i).toString();
}

// Day/month/year of a stored date-time text.
QString DataCurta(const QString& valor)
{
    return AMD_DMA(valor).left(10);
}

// The payment date of a fee: kept only when it is a date.
QString DataPagamento(const QString& valor)
{
    const QString d = DataCurta(valor);
    // A conversion that leaves little more than separators, such as "//", becomes empty text,
    // while a full date has 10 characters. The fee reports take an empty result as "not yet paid".
    return d.size() > 5 ? d : QString();
}

QString Dinheiro(const Valor& v)
{
    return v.EmTextoBR(2, Arredonda::MeioParaCima);
}

// Two decimals with a comma, right-aligned in 14 characters, no thousands separators.
QString Dinheiro14(const Valor& v)
{
    // 1234.5 becomes "1234,50" with 7 blanks before it. An amount longer than 14 characters is
    // kept whole.
    return v.EmTextoBR(2, Arredonda::MeioParaCima, false).rightJustified(14, QLatin1Char(' '));
}

}   // namespace

// Kind 3: the registry screen's taxpayers, each read from the registry by its CPF.
ResultadoSimples RelatorioContribuintesGrade(TMolduraRelatorio& m, const TExercicio& exercicio,
                                             const TPedidoRelatorio& p)
{
    // With another component type no taxpayer is looked up and the rows stay blank.
    const bool daGrade = p.TipoComponente == u"advStringGrid";
    for (int linha = 0; linha < p.Grade->rowCount(); ++linha) {
        m.FonteDetalhe();
        // The CPF is the only value taken from the grid, at column 3; the printed data is read
        // again from the registry.
        const QString cpf = p.Grade->data(p.Grade->index(linha, 3)).toString().trimmed();
        if (daGrade && !cpf.isEmpty()) {
            // The left join keeps taxpayers without a group, who are then printed as "Sem grupo
            // definido". An inner join would drop them.
            auto q = Consulta(
                exercicio, EBanco::Registro,
                QStringLiteral("SELECT c.Nome, c.Cpf, c.Telefone, c.Celular, c.Email, "
                               "g.Descricao, datetime(c.DataNascimento), c.LoginPortal "
                               "FROM Contribuinte c LEFT JOIN Grupo g ON g.GrupoId = c.GrupoId "
                               "WHERE c.Cpf = ?"),
                {cpf});
            if (!q)
                return ResultadoSimples::Falha(q.Erro());
            QSqlQuery& c = q.Valor();
            // A CPF that is not in the registry leaves a blank line; only a real read error stops
            // the report.
            if (c.next()) {
                QString nome = Texto(c, 0);
                // Column 2's offset serves as the width available to the name: with 180, a name
                // 200 points wide is shortened. The shortened form is not measured again.
                if (p.PosicaoColuna[1] < m.LarguraArredondada(nome))
                    nome = AbreviaNomes(nome);
                m.Texto(m.Coluna(1), m.Y(), nome);
                m.Texto(m.Coluna(2), m.Y(), FormataDoc(Texto(c, 1)));
                m.Texto(m.Coluna(3), m.Y(), Texto(c, 2));
                m.Texto(m.Coluna(4), m.Y(), Texto(c, 3));
                m.Texto(m.Coluna(5), m.Y(), Texto(c, 4));
                m.Texto(m.Coluna(6), m.Y(),
                        c.value(5).isNull() ? QStringLiteral("Sem grupo definido") : Texto(c, 5));
                QString nascimento = DataCurta(Texto(c, 6));
                // A birth date that converts to bare slashes is printed as this fixed date
                // instead.
                if (nascimento.trimmed() == u"//")
                    nascimento = QStringLiteral("31/12/1899");
                m.Texto(m.Coluna(7), m.Y(), nascimento);
                // Column 8 is optional. At offset 0 its text would be drawn at x = 55, where the
                // first column normally starts.
                if (p.PosicaoColuna[7] > 0)
                    m.Texto(m.Coluna(8), m.Y(), Texto(c, 7));
            } else if (ParouComErro(c)) {
                return ErroBanco(c);
            }
        }
        // Tested for blank rows too, as they also use up space. After a break the descent puts the
        // next row 10 points under the new header.
        if (m.Y() <= LIMITE_GRADE)
            m.QuebraPagina();
        m.Descer(10);
    }
    return {};
}

// Kinds 8 (unifications) and 12 (separations) of the yearly database.
ResultadoSimples RelatorioUnificacoes(TMolduraRelatorio& m, const TExercicio& exercicio,
                                      const TPedidoRelatorio&, bool separacao)
{
    // The two subqueries fetch the first separated dependant, by lowest id. A join would repeat
    // the record for each of its dependants. The values are read by position below, so the column
    // order matters.
    auto q = Consulta(
        exercicio, EBanco::Exercicio,
        QStringLiteral(
            "SELECT u.UnificacaoId, datetime(u.Data), time(u.Hora), u.CpfA, u.NomeA, u.CpfB, "
            "u.NomeB, u.unificada, u.QtdeDependente, "
            "(SELECT s.CPF FROM SeparacaoDependente s WHERE s.UnificacaoId = u.UnificacaoId "
            " ORDER BY s.SeparacaoDependenteId LIMIT 1), "
            "(SELECT s.Nome FROM SeparacaoDependente s WHERE s.UnificacaoId = u.UnificacaoId "
            " ORDER BY s.SeparacaoDependenteId LIMIT 1) "
            "FROM Unificacao u WHERE u.Tipo = ? ORDER BY u.UnificacaoId"),
        {separacao ? QStringLiteral("S") : QStringLiteral("U")});
    if (!q)
        return ResultadoSimples::Falha(q.Erro());
    QSqlQuery& c = q.Valor();
    bool primeira = true;
    while (c.next()) {
        // The line moves to 762 only once a row exists; an empty result leaves it where the header
        // put it.
        if (primeira) {
            m.DefinirY(762);
            primeira = false;
        }
        // Anything but "1", null included, prints as "N".
        const QString marca = Texto(c, 7) == u"1" ? QStringLiteral("S") : QStringLiteral("N");
        m.Texto(m.Coluna(1), m.Y(), Texto(c, 0));
        m.Texto(m.Coluna(2), m.Y(), DataCurta(Texto(c, 1)));
        m.Texto(m.Coluna(3), m.Y(), Texto(c, 2));
        const QString principal = Texto(c, 3) + QStringLiteral(" - ") + Texto(c, 4);
        if (separacao) {
            // Only the first dependant was fetched, so a count above 1 prints "Vários" in place of
            // a single name.
            const QString liberado = c.value(8).toInt() > 1
                                         ? QStringLiteral("Vários")
                                         : Texto(c, 9) + QStringLiteral(" - ") + Texto(c, 10);
            m.Texto(m.Coluna(4), m.Y(), principal.left(39));
            m.Texto(m.Coluna(5), m.Y(), liberado.left(38));
        } else {
            // With an 11-digit CPF and " - " taking 14 characters, 24 leave 10 for the name; the
            // 39 used for separations leave 25.
            m.Texto(m.Coluna(4), m.Y(), principal.left(24));
            m.Texto(m.Coluna(5), m.Y(),
                    (Texto(c, 5) + QStringLiteral(" - ") + Texto(c, 6)).left(24));
        }
        m.Texto(m.Coluna(6) + 20, m.Y(), marca);
        m.Descer(10);
        // The line is already at the next row's position, so no row is drawn at 90 or below, where
        // the footer needs the space.
        if (m.Y() <= LIMITE) {
            m.QuebraPagina();
            m.DefinirY(762);
        }
    }
    // Rows already drawn do not make the report a success: a read error still fails it.
    if (ParouComErro(c))
        return ErroBanco(c);
    return {};
}

// Kinds 9 (every fee, filtered while reading) and 11 (fees of the current base year).
ResultadoSimples RelatorioHonorarios(TMolduraRelatorio& m, const TExercicio& exercicio,
                                     const TPedidoRelatorio& p, bool anoBaseAtual)
{
    // The left joins keep fees whose taxpayer is not found; their CPF and "Fechado" then come back
    // null.
    QString sql = QStringLiteral(
        "SELECT h.Nome, datetime(h.Data), h.Valor, datetime(h.DataPagamento), c.Cpf, "
        "datetime(h.DataVencimento), c.Fechado "
        "FROM Honorario h LEFT JOIN Contribuinte c ON c.ContribuinteId = h.ContribuinteId "
        "LEFT JOIN Grupo g ON g.GrupoId = c.GrupoId");
    QVariantList valores;
    if (anoBaseAtual) {
        sql += QStringLiteral(" WHERE h.AnoBase = ?");
        valores << exercicio.AnoBase();
        // The open fees take precedence: with both flags set only those are listed, and with
        // neither all fees of the year are. Kind 9 differs, as its filter in the loop lists both
        // groups with both flags and nothing with neither.
        if (p.ContasEmAberto)
            sql += QStringLiteral(" AND h.DataPagamento IS NULL");
        else if (p.ContasBaixadas)
            sql += QStringLiteral(" AND h.DataPagamento IS NOT NULL");
    }
    sql += QStringLiteral(" ORDER BY h.Nome");
    auto q = Consulta(exercicio, EBanco::Registro, sql, valores);
    if (!q)
        return ResultadoSimples::Falha(q.Erro());
    QSqlQuery& c = q.Valor();

    Valor aReceber;
    Valor recebido;
    // Set before the loop, unlike in the other listings, because the summary is drawn even when
    // there are no fees.
    m.DefinirY(762);
    while (c.next()) {
        const QString pagamento = DataPagamento(Texto(c, 3));
        // An amount that cannot be read counts as zero, both in the row and in the totals.
        const Valor valor = LerValor(c.value(2)).ValorOu(Valor());
        if (anoBaseAtual) {
            // Only "0" prints as "A"; any other value, null included, prints as "F".
            const QString situacao =
                Texto(c, 6) == u"0" ? QStringLiteral("A") : QStringLiteral("F");
            m.Texto(m.Coluna(1), m.Y(), Texto(c, 0).left(50));
            m.Texto(m.Coluna(2), m.Y(), FormatarCpf(Texto(c, 4)));
            m.Texto(m.Coluna(3), m.Y(), DataCurta(Texto(c, 1)));
            m.Texto(m.Coluna(4), m.Y(), Formatar(Dinheiro(valor), 14, false, QLatin1Char(' ')));
            if (!Texto(c, 5).trimmed().isEmpty())
                m.Texto(m.Coluna(5), m.Y(), DataCurta(Texto(c, 5)));
            m.Texto(m.Coluna(6), m.Y(), pagamento);
            m.Texto(m.Coluna(7), m.Y(), situacao);
        } else {
            const bool listado = (pagamento.isEmpty() && p.ContasEmAberto)
                                 || (!pagamento.isEmpty() && p.ContasBaixadas);
            // Skipping here, before the sums and the descent, keeps unlisted fees out of the
            // totals and leaves no gap on the page.
            if (!listado)
                continue;
            m.Texto(m.Coluna(1), m.Y(), Texto(c, 0));
            m.Texto(m.Coluna(2), m.Y(), FormatarCpf(Texto(c, 4)));
            m.Texto(m.Coluna(3), m.Y(), DataCurta(Texto(c, 1)));
            m.Texto(m.Coluna(4), m.Y(), Dinheiro(valor));
            m.Texto(m.Coluna(5), m.Y(), pagamento);
        }
        if (pagamento.isEmpty())
            aReceber += valor;
        else
            recebido += valor;
        // One point up before the test and 12 down after it make rows 11 points apart. A row at 90
        // is tested as 91 and stays on the page's count; one at 89 breaks the page. After a break
        // the next row is at 762 - 12 = 750.
        m.Descer(-1);
        if (m.Y() <= LIMITE) {
            m.QuebraPagina();
            m.DefinirY(762);
        }
        m.Descer(12);
    }
    if (ParouComErro(c))
        return ErroBanco(c);

    // The summary and the footer under it go to a new page when they do not fit on this one.
    const int alturaResumo = anoBaseAtual ? 90 : 80;
    // The height is the sum of the descents below: 20 + 30 + 20 + 20 = 90 for kind 11, and 80 for
    // kind 9, whose second descent is 20. A new page is taken from y = 170 or 160 downwards, so
    // the last line stays above 80. Changing a descent means changing the height too.
    if (m.Y() - alturaResumo <= LIMITE - 10) {
        m.QuebraPagina();
        m.DefinirY(762);
    }
    m.FonteDetalhe();
    m.Descer(20);
    m.EspessuraLinha(0.5);
    // The box rises 20 points from the current line, and the heading sits inside it at 10 points
    // up.
    m.Retangulo(TMolduraRelatorio::MARGEM_ESQUERDA, m.Y(), m.LarguraMoldura(), 20);
    m.LinhaHorizontal(m.Y(), false);
    if (anoBaseAtual)
        m.Texto(TMolduraRelatorio::MARGEM_ESQUERDA, m.Y() - 10,
                QStringLiteral("* - Situação da analise de caixa (A)Aberta / (F)Fechada."));
    m.Texto(280, m.Y() + 10, QStringLiteral("RESUMO"));
    // The extra 10 points of kind 11 make room for the legend drawn under the box.
    m.Descer(anoBaseAtual ? 30 : 20);
    m.Texto(200, m.Y(), QStringLiteral("Valor a Receber.: ") + Dinheiro14(aReceber));
    m.Descer(20);
    m.Texto(200, m.Y(), QStringLiteral("Valor Recebido..: ") + Dinheiro14(recebido));
    m.Descer(20);
    // Added from the two sums, so the total covers exactly the fees listed above.
    m.Texto(200, m.Y(), QStringLiteral("   Total Geral.....: ") + Dinheiro14(aReceber + recebido));
    return {};
}

// Kind 10: every taxpayer of the registry table.
ResultadoSimples RelatorioContribuintesTabela(TMolduraRelatorio& m, const TExercicio& exercicio,
                                              const TPedidoRelatorio&)
{
    auto q = Consulta(exercicio, EBanco::Registro,
                      QStringLiteral("SELECT Nome, Cpf, Telefone, Fechado FROM Contribuinte "
                                     "ORDER BY Nome"),
                      {});
    if (!q)
        return ResultadoSimples::Falha(q.Erro());
    QSqlQuery& c = q.Valor();
    bool primeira = true;
    while (c.next()) {
        if (primeira) {
            // Only the first row moves the line, so an empty registry leaves it at the header's
            // base.
            m.DefinirY(762);
            primeira = false;
        }
        m.Texto(m.Coluna(1), m.Y(), Texto(c, 0));
        m.Texto(m.Coluna(2), m.Y(), FormatarCpf(Texto(c, 1)));
        m.Texto(m.Coluna(3), m.Y(), Texto(c, 2));
        // Only "1" prints as "Fechada"; null and any other value print as "Em Aberto".
        m.Texto(m.Coluna(4), m.Y(),
                Texto(c, 3) == u"1" ? QStringLiteral("Fechada") : QStringLiteral("Em Aberto"));
        m.Descer(10);
        // Tested after the descent, so the next row never starts in the footer's space.
        if (m.Y() <= LIMITE) {
            m.QuebraPagina();
            m.DefinirY(762);
        }
    }
    // The loop also ends on a read error, which must fail the report rather than shorten the list.
    if (ParouComErro(c))
        return ErroBanco(c);
    return {};
}
