// The home panel's statements.

#include "ConsultaPainel.h"

#include "StatusPainel.h"

#include <registry/BancoRegistro.h>

#include <QStringList>

#include <iterator>

namespace painel {

namespace {

// Builds the panel's SQL texts together with the list of values for their "?" marks. The marks are
// positional, so a helper that writes one also appends its value to the list it is handed, and
// helpers must be called in the order in which their pieces stand in the text. Onde gives the
// FROM, the WHERE and the shared filters; the button conditions only extend that WHERE, or serve
// as the test inside a counter's SUM. The 2019 status comes from a single CASE expression used by
// the list, the buttons and the counters, which keeps their numbers in agreement.
const QString DE = QStringLiteral(
    " FROM Contribuinte C LEFT JOIN Grupo G ON G.GrupoId = C.GrupoId"
    " LEFT JOIN ResumoDeclaracao R ON R.Ano = C.AnoDeclaracao AND R.CPF = C.Cpf"
    " WHERE C.AnoDeclaracao = ? AND C.ArquivoXmlValidado = 'S' AND C.NomeArquivoXML IS NOT NULL");

// Three gives "?, ?, ?". The caller must bind exactly n values at this place in the text.
QString Marcas(int n)
{
    QStringList m;
    for (int i = 0; i < n; ++i)
        m << QStringLiteral("?");
    return m.join(QStringLiteral(", "));
}

// An empty text yields true, so Onde tests for emptiness first. One character that is not a digit,
// even a dot or a dash, makes the answer false.
bool SoDigitos(const QString& t)
{
    for (const QChar c : t) {
        if (!c.isDigit())
            return false;
    }
    return true;
}

// The taxpayer's cash-analysis result for its year; 0 without one.
const QString RESULTADO_ANALISE = QStringLiteral(
    "COALESCE((SELECT A.ResultSaldoCaixa FROM AnaliseCaixa A"
    " WHERE A.ContribuinteId = C.ContribuinteId AND A.AnoBase = C.AnoExercicio LIMIT 1), 0)");

// The taxpayer has a pending item not yet delivered.
const QString PENDENCIA_ABERTA =
    QStringLiteral("EXISTS (SELECT 1 FROM Pendencia P WHERE P.ContribuinteId = C.ContribuinteId"
                   " AND P.Entrega IS NULL)");

// The 2019 status of a taxpayer, the one rule of its list and of its counters: not started
// without a cash-analysis result, else finished when closed, else in progress.
QString Status2019(QVariantList& valores)
{
    // Bound in the order of the THEN, THEN and ELSE marks below. The first matching WHEN wins: a
    // closed row with result 0 is still not started, while result 5 with a NULL Fechado reads as
    // in progress.
    valores << NAO_INICIALIZADA << FINALIZADA << EM_ANDAMENTO;
    return QStringLiteral("CASE WHEN ") + RESULTADO_ANALISE
           + QStringLiteral(" = 0 THEN ? WHEN COALESCE(C.Fechado, 0) <> 0 THEN ? ELSE ? END");
}

QString CondicaoMalhaFina(QVariantList& valores)
{
    // The status may be stored in several spellings, so the condition is an IN list with one mark
    // and one value for each.
    const QStringList g = GrafiasSituacao(COM_PENDENCIA);
    valores << QVariantList(g.cbegin(), g.cend());
    return QStringLiteral(" AND C.StatusReceita IN (") + Marcas(int(g.size()))
           + QStringLiteral(")");
}

// The taxpayer has a pending item not yet delivered whose target date has passed.
QString PendenciaVencida(QVariantList& valores)
{
    // The comparison is strict, so an item whose DataAlvo equals the bound value is not overdue.
    // One without a DataAlvo doesn't match either, since a comparison with NULL is not true.
    valores << registro::HojeParaComparar();
    return QStringLiteral("EXISTS (SELECT 1 FROM Pendencia P WHERE P.ContribuinteId ="
                          " C.ContribuinteId AND P.Entrega IS NULL AND P.DataAlvo < ?)");
}

// A status button lists the rows whose status column reads its status, so that each counter
// and its list always agree.
QString CondicaoStatus2019(const QString& status, QVariantList& valores)
{
    // Status2019 must append first: its three values fill the marks of the CASE, and the status
    // then fills the "= ?" after it, four values in all.
    const QString caso = Status2019(valores);
    valores << status;
    return QStringLiteral(" AND ") + caso + QStringLiteral(" = ?");
}

// Returns a piece that starts with " AND ", ready to follow an existing condition, or an empty
// text for FILTRO_TODAS and unknown values. FSoVencidas matters only under FILTRO_COM_PENDENCIA.
QString CondicaoBotao2019(const TFiltrosPainel& f, QVariantList& valores)
{
    switch (f.FFiltro) {
    case FILTRO_SALDO_NEGATIVO: return QStringLiteral(" AND C.SaldoNegativo > 0");
    case FILTRO_COM_PENDENCIA:
        return QStringLiteral(" AND ")
               + (f.FSoVencidas ? PendenciaVencida(valores) : PENDENCIA_ABERTA);
    case FILTRO_NAO_INICIADAS: return CondicaoStatus2019(NAO_INICIALIZADA, valores);
    case FILTRO_EM_ANDAMENTO: return CondicaoStatus2019(EM_ANDAMENTO, valores);
    case FILTRO_FINALIZADAS: return CondicaoStatus2019(FINALIZADA, valores);
    case FILTRO_MALHA_FINA: return CondicaoMalhaFina(valores);
    default: return {};
    }
}

// Outside the 2019 rules the conditions read the columns stored in Contribuinte (PendenciaQtd,
// StatusDeclaracao, Fechado) instead of the pending-item and cash-analysis tables. The returned
// piece has the same form as in CondicaoBotao2019.
QString CondicaoBotao(const TFiltrosPainel& f, QVariantList& valores)
{
    if (f.F2019)
        return CondicaoBotao2019(f, valores);
    switch (f.FFiltro) {
    case FILTRO_SALDO_NEGATIVO: return QStringLiteral(" AND C.SaldoNegativo > 0");
    case FILTRO_COM_PENDENCIA: return QStringLiteral(" AND C.PendenciaQtd > 0");
    case FILTRO_NAO_INICIADAS:
        valores << NAO_INICIALIZADA;
        return QStringLiteral(" AND C.Fechado = 0 AND C.StatusDeclaracao = ?");
    case FILTRO_EM_ANDAMENTO:
        valores << EM_ANDAMENTO;
        return QStringLiteral(" AND C.Fechado = 0 AND C.StatusDeclaracao = ?");
    case FILTRO_FINALIZADAS: return QStringLiteral(" AND C.Fechado = 1");
    case FILTRO_MALHA_FINA: return CondicaoMalhaFina(valores);
    default: return {};
    }
}

// The rows and the filters every statement shares.
QString Onde(const TFiltrosPainel& f, QVariantList& valores)
{
    QString sql = DE;
    // DE already holds one mark, for the year, so this value goes before those of the filters
    // added below.
    valores << f.FAno;
    const QString pesquisa = f.FPesquisa.trimmed();
    if (!pesquisa.isEmpty()) {
        sql += SoDigitos(pesquisa) ? QStringLiteral(" AND C.Cpf LIKE ? ESCAPE '\\'")
                                   : QStringLiteral(" AND C.Nome LIKE ? ESCAPE '\\'");
        // The outer "%" signs match the text anywhere in the column, while those typed by the user
        // are escaped: 50% is bound as %50\%%.
        valores << QStringLiteral("%") + EscaparLike(pesquisa) + QStringLiteral("%");
    }
    const QStringList situacao = GrafiasSituacao(f.FSituacao);
    // Without spellings the filter is left out, rather than writing an IN with an empty list.
    if (!situacao.isEmpty()) {
        sql += QStringLiteral(" AND C.StatusReceita IN (") + Marcas(int(situacao.size()))
               + QStringLiteral(")");
        valores << QVariantList(situacao.cbegin(), situacao.cend());
    }
    if (f.FGrupo < 0) {
        sql += QStringLiteral(" AND C.GrupoId IS NULL");
    } else if (f.FGrupo > 0) {
        sql += QStringLiteral(" AND C.GrupoId = ?");
        valores << f.FGrupo;
    }
    // Rows without a summary have NULL here because of the LEFT JOIN, so this filter drops them,
    // as does the one on CPFAusente.
    if (f.FTipoTributacao) {
        sql += QStringLiteral(" AND R.tipoTributacao = ?");
        valores << f.FTipo;
    }
    if (f.FCpfAusente)
        sql += QStringLiteral(" AND R.CPFAusente = '1'");
    return sql;
}

}   // namespace

// Puts a backslash before each special character, so a_b becomes a\_b. The result works only in a
// LIKE that declares ESCAPE '\', as the two in Onde do.
QString EscaparLike(const QString& texto)
{
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            r += QLatin1Char('\\');
        r += c;
    }
    return r;
}

TComando ComandoLista(const TFiltrosPainel& f, bool comBotao)
{
    TComando c;
    // SEM_GRUPO and FINALIZADA are written into the text between quotes, so they must not contain
    // an apostrophe. This part therefore has no marks, and the year from Onde is the first bound
    // value. A closed row shows FINALIZADA whatever its StatusDeclaracao says.
    c.FSql = QStringLiteral(
                 "SELECT C.Cpf, C.Nome, CASE WHEN COALESCE(G.Descricao, '') <> '' THEN G.Descricao"
                 " ELSE '")
             + SEM_GRUPO + QStringLiteral("' END, CASE WHEN COALESCE(C.Fechado, 0) <> 0 THEN '")
             + FINALIZADA
             + QStringLiteral("' ELSE C.StatusDeclaracao END, C.NumRecibo, C.StatusReceita,"
                              " COALESCE(C.SaldoNegativo, 0)");
    c.FSql += Onde(f, c.FValores);
    if (comBotao)
        c.FSql += CondicaoBotao(f, c.FValores);
    // Cpf settles the order of taxpayers with the same name, which would otherwise be free to
    // change between runs.
    c.FSql += QStringLiteral(" ORDER BY C.Nome, C.Cpf");
    return c;
}

TComando ComandoLista2019(const TFiltrosPainel& f, bool comBotao)
{
    TComando c;
    // The values follow the text: SEM_GRUPO for the group column, three for the status CASE, then
    // the year and the filters, and last those of the button. FILTRO_FINALIZADAS, for example,
    // adds four more at the end.
    c.FValores << SEM_GRUPO;
    c.FSql = QStringLiteral("SELECT C.Cpf, C.Nome, COALESCE(G.Descricao, ?), ")
             + Status2019(c.FValores)
             + QStringLiteral(", C.NumRecibo, C.StatusReceita, COALESCE(C.SaldoNegativo, 0),"
                              " C.Email, strftime('%d/%m/%Y', C.DataNascimento), C.Telefone,"
                              " C.Celular, C.Observacao");
    c.FSql += Onde(f, c.FValores);
    if (comBotao)
        c.FSql += CondicaoBotao(f, c.FValores);
    c.FSql += QStringLiteral(" ORDER BY C.Nome, C.Cpf");
    return c;
}

namespace {

// The 2019 counters: the status of each row by the list's own rule, counted over the rows;
// "Com Pendência" sums the listed taxpayers' open pending items.
TComando ComandoContadores2019(const TFiltrosPainel& f)
{
    // The inner SELECT is composed first but stands after the outer counters in the text, so its
    // values are kept apart and joined at the end. Within it the status CASE precedes the FROM,
    // hence Status2019 before Onde.
    QVariantList linhas;
    const QString status = Status2019(linhas);
    const QString de = Onde(f, linhas);
    TComando c;
    const QStringList malha = GrafiasSituacao(COM_PENDENCIA);
    // The inner query works out the status once for each row under the name S.Status, and the
    // outer sums only compare it. When no row passes the filters, COUNT gives 0 but the SUMs give
    // NULL.
    c.FSql =
        QStringLiteral("SELECT COUNT(*) TOT_TOTAS,"
                       " SUM(CASE WHEN S.StatusReceita = ? THEN 1 ELSE 0 END) TOT_NAOTRANSMITIDA,"
                       " SUM(CASE WHEN S.StatusReceita = ? THEN 1 ELSE 0 END) TOT_TRANSMITIDA,"
                       " SUM(CASE WHEN S.SaldoNegativo >= 1 THEN 1 ELSE 0 END) TOT_NEGATIVO,"
                       " SUM(CASE WHEN S.Status = ? THEN 1 ELSE 0 END) TOT_NAOINICIALIZADA,"
                       " SUM(CASE WHEN S.Status = ? THEN 1 ELSE 0 END) TOT_EMANDAMENTO,"
                       " SUM(CASE WHEN S.Status = ? THEN 1 ELSE 0 END) TOT_FINALIZADA,"
                       " SUM(CASE WHEN S.StatusReceita IN (")
        + Marcas(int(malha.size()))
        + QStringLiteral(
            ") THEN 1 ELSE 0 END) TOT_MALHA, SUM(S.Pendencias) TOT_PENDENCIA"
            " FROM (SELECT C.StatusReceita, COALESCE(C.SaldoNegativo, 0) SaldoNegativo, ")
        + status
        + QStringLiteral(" Status, (SELECT COUNT(*) FROM Pendencia P"
                         " WHERE P.ContribuinteId = C.ContribuinteId AND P.Entrega IS NULL)"
                         " Pendencias")
        + de + QStringLiteral(") S");
    // The order is that of the outer marks: two tax-authority statuses, three panel statuses, the
    // spellings of the IN list, then the inner query's values.
    c.FValores << NAO_TRANSMITIDA << TRANSMITIDA << NAO_INICIALIZADA << EM_ANDAMENTO << FINALIZADA;
    c.FValores << QVariantList(malha.cbegin(), malha.cend());
    c.FValores << linhas;
    return c;
}

}   // namespace

TComando ComandoResumo2019(const QString& ano)
{
    // Each count is the number of rows its counter button lists: the very condition of that
    // list, summed over the exercise's rows without search or group.
    const int filtros[] = {FILTRO_SALDO_NEGATIVO, FILTRO_COM_PENDENCIA, FILTRO_NAO_INICIADAS,
                           FILTRO_EM_ANDAMENTO,   FILTRO_FINALIZADAS,   FILTRO_MALHA_FINA};
    // Paired by position with the filters above: a new counter needs an entry at the same index in
    // both arrays.
    const char* const nomes[] = {"TOT_NEGATIVO",    "TOT_PENDENCIA",  "TOT_NAOINICIALIZADA",
                                 "TOT_EMANDAMENTO", "TOT_FINALIZADA", "TOT_MALHA"};
    TComando c;
    c.FSql = QStringLiteral("SELECT COUNT(*) TOT_TOTAS");
    TFiltrosPainel f;
    f.FAno = ano;
    f.F2019 = true;
    for (size_t i = 0; i < std::size(filtros); ++i) {
        f.FFiltro = filtros[i];
        // "1 = 1" gives the leading " AND " something to follow. FILTRO_SALDO_NEGATIVO becomes
        // SUM(CASE WHEN 1 = 1 AND C.SaldoNegativo > 0 THEN 1 ELSE 0 END) TOT_NEGATIVO.
        c.FSql += QStringLiteral(", SUM(CASE WHEN 1 = 1") + CondicaoBotao2019(f, c.FValores)
                  + QStringLiteral(" THEN 1 ELSE 0 END) ") + QString::fromLatin1(nomes[i]);
    }
    // The overdue label counts the overdue items; its list, the taxpayers that have them.
    f.FFiltro = FILTRO_COM_PENDENCIA;
    f.FSoVencidas = true;
    // A taxpayer with three overdue items adds 1 to TOT_CONTRIB_VENCIDAS and 3 to TOT_VENCIDAS.
    c.FSql += QStringLiteral(", SUM(CASE WHEN 1 = 1") + CondicaoBotao2019(f, c.FValores)
              + QStringLiteral(" THEN 1 ELSE 0 END) TOT_CONTRIB_VENCIDAS,"
                               " SUM((SELECT COUNT(*) FROM Pendencia P WHERE P.ContribuinteId ="
                               " C.ContribuinteId AND P.Entrega IS NULL AND P.DataAlvo < ?))"
                               " TOT_VENCIDAS");
    // Fills the mark of TOT_VENCIDAS; the one of TOT_CONTRIB_VENCIDAS was filled by
    // CondicaoBotao2019.
    c.FValores << registro::HojeParaComparar();
    f.FSoVencidas = false;
    f.FFiltro = FILTRO_TODAS;
    // Called last because the FROM follows all the counters in the text, so the year is the final
    // value. Only FAno is set among the fields Onde reads, hence no other filter is added.
    c.FSql += Onde(f, c.FValores);
    return c;
}

TComando ComandoContadores(const TFiltrosPainel& f)
{
    if (f.F2019)
        return ComandoContadores2019(f);
    TComando c;
    const QStringList malha = GrafiasSituacao(COM_PENDENCIA);
    c.FSql =
        QStringLiteral("SELECT COUNT(*) TOT_TOTAS,"
                       " SUM(CASE WHEN C.StatusReceita = ? THEN 1 ELSE 0 END) TOT_NAOTRANSMITIDA,"
                       " SUM(CASE WHEN C.StatusReceita = ? THEN 1 ELSE 0 END) TOT_TRANSMITIDA,"
                       " SUM(CASE WHEN C.SaldoNegativo = 1 THEN 1 ELSE 0 END) TOT_NEGATIVO,"
                       " SUM(CASE WHEN C.Fechado = 0 AND C.StatusDeclaracao = ? THEN 1 ELSE 0 END)"
                       " TOT_NAOINICIALIZADA,"
                       " SUM(CASE WHEN C.Fechado = 0 AND C.StatusDeclaracao = ? THEN 1 ELSE 0 END)"
                       " TOT_EMANDAMENTO,"
                       " SUM(CASE WHEN C.Fechado = 1 THEN 1 ELSE 0 END) TOT_FINALIZADA,"
                       " SUM(CASE WHEN C.StatusReceita IN (")
        + Marcas(int(malha.size()))
        + QStringLiteral(") THEN 1 ELSE 0 END) TOT_MALHA,"
                         " SUM(CASE WHEN C.PendenciaQtd > 0 THEN 1 ELSE 0 END) TOT_PENDENCIA");
    // Four statuses, then the IN list's spellings, as their marks stand in the SELECT; Onde then
    // appends the year and the filters.
    c.FValores << NAO_TRANSMITIDA << TRANSMITIDA << NAO_INICIALIZADA << EM_ANDAMENTO;
    c.FValores << QVariantList(malha.cbegin(), malha.cend());
    c.FSql += Onde(f, c.FValores);
    return c;
}

TComando ComandoTotais(const TFiltrosPainel& f, bool comBotao)
{
    TComando c;
    c.FSql = QStringLiteral(
        "SELECT SUM(CASE WHEN C.StatusReceita = ? THEN 1 ELSE 0 END) TOT_NAOTRANSMITIDA,"
        // Delivered: a status of the tax authority other than "not transmitted"; a row
        // without any status is not counted.
        " SUM(CASE WHEN COALESCE(C.StatusReceita, '') NOT IN ('', ?) THEN 1 ELSE 0 END)"
        " TOT_TRANSMITIDA");
    // The same value twice, one for each mark. Of four rows with NAO_TRANSMITIDA, TRANSMITIDA, an
    // empty status and NULL, the first total counts 1 and the second 1.
    c.FValores << NAO_TRANSMITIDA << NAO_TRANSMITIDA;
    c.FSql += Onde(f, c.FValores);
    // With the button's condition the totals cover the same rows as a list built with the same
    // filters and comBotao.
    if (comBotao)
        c.FSql += CondicaoBotao(f, c.FValores);
    return c;
}

}   // namespace painel
