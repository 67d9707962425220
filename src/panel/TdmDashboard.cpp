// The dashboard's queries over the administration database.

#include "TdmDashboard.h"

#include <data/TExercicio.h>
#include <data/Tdm.h>
#include <data/ValorBanco.h>
#include <registry/TResumosDashboard.h>

#include <QSqlError>
#include <QSqlQuery>

#include <iterator>

namespace {

// Each public query runs one SQL text through Executar, which opens the administration database,
// binds the year and hands back an executed query or a failure text starting with ERRO. The
// summary, the ranking and the two status charts read summaries joined to the registry, the
// taxation charts read the summaries alone, and the fee lists read their own table. Contagens
// turns a list of segments into one row of conditional sums and that row into chart lines. No
// state is kept between calls. The free functions at the end format text, map a chart label to its
// item number and size the layout.
const QString ERRO = QStringLiteral("Não foi possível ler as informações do Dashboard: ");

// The joined rows of the year: each summary with the registry row of its CPF and year.
const QString JUNCAO = QStringLiteral(" FROM ResumoDeclaracao r JOIN Contribuinte c"
                                      " ON c.Cpf = r.CPF AND c.AnoDeclaracao = r.Ano"
                                      " WHERE r.Ano = :Ano");

// The SQL must contain :Ano, the one placeholder bound here; any other condition has to be in the
// text already. The query comes back executed but placed before its first row, so callers call
// next() before reading a value.
Resultado<QSqlQuery> Executar(const TExercicio& exercicio, const QString& sql, const QString& ano)
{
    const auto banco = exercicio.Dados().Abrir(EConexao::fdcFiscorCfg);
    if (!banco)
        return Resultado<QSqlQuery>::Falha(ERRO + banco.Erro());
    QSqlQuery q(banco.Valor());
    // Has to be set before exec(). Rows can then only be walked forward, which is all that the
    // callers do.
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return Resultado<QSqlQuery>::Falha(ERRO + q.lastError().text());
    q.bindValue(QStringLiteral(":Ano"), ano.trimmed());
    if (!q.exec())
        return Resultado<QSqlQuery>::Falha(ERRO + q.lastError().text());
    return q;
}

// The pointers refer to string literals, so nothing is owned or freed. FCondicao is pasted into
// the SQL as it stands and must be a complete boolean expression over the aliases r and c of
// JUNCAO.
struct TSegmento
{
    const char16_t* FLabel;
    const char16_t* FCondicao;
    const char16_t* FRGB;
};

// Column 0 counts the rows meeting condicaoZero, and segment i is read from column i + 1, so the
// select list and the reading loop must keep the same order. One pass over the joined rows gives
// every count, and a row may fall into several segments or none.
Resultado<QList<TLinhaDashboard>> Contagens(const TExercicio& exercicio,
                                            const QList<TSegmento>& segmentos,
                                            const QString& condicaoZero, const QString& ano)
{
    QString sql = QStringLiteral("SELECT SUM(CASE WHEN %1 THEN 1 ELSE 0 END)").arg(condicaoZero);
    for (const TSegmento& s : segmentos)
        sql += QStringLiteral(", SUM(CASE WHEN %1 THEN 1 ELSE 0 END)")
                   .arg(QString::fromUtf16(s.FCondicao));
    sql += JUNCAO;
    auto q = Executar(exercicio, sql, ano);
    if (!q)
        return Resultado<QList<TLinhaDashboard>>::Falha(q.Erro());
    QSqlQuery& c = q.Valor();
    const bool linha = c.next();
    // A sum over no rows still returns one row, holding NULLs that toInt() reads as 0. A year
    // without joined rows therefore gives labels such as "Finalizada (0)" with value 0. When
    // column 0 is above 0, a segment without rows keeps its plain label.
    const bool vazio = !linha || c.value(0).toInt() == 0;
    QList<TLinhaDashboard> r;
    for (int i = 0; i < segmentos.size(); ++i) {
        TLinhaDashboard g;
        g.Label = QString::fromUtf16(segmentos.at(i).FLabel)
                  + (vazio ? QStringLiteral("(0)") : QString());
        g.Value = linha ? c.value(i + 1).toInt() : 0;
        g.RGB = QString::fromUtf16(segmentos.at(i).FRGB);
        r << g;
    }
    return r;
}

// There is no join here, so a summary without a registry row is counted too, unlike in Contagens.
// A kind other than 0 or 1, or NULL, adds to neither line.
Resultado<QList<TLinhaDashboard>> TipoTributacao(const TExercicio& exercicio, const QString& ano)
{
    auto q = Executar(exercicio,
                      QStringLiteral("SELECT SUM(CASE WHEN tipoTributacao = 0 THEN 1 ELSE 0 END),"
                                     " SUM(CASE WHEN tipoTributacao = 1 THEN 1 ELSE 0 END)"
                                     " FROM ResumoDeclaracao WHERE Ano = :Ano"),
                      ano);
    if (!q)
        return Resultado<QList<TLinhaDashboard>>::Falha(q.Erro());
    QSqlQuery& c = q.Valor();
    const bool linha = c.next();
    return QList<TLinhaDashboard>{
        {QStringLiteral("Declaração Simplificada"), linha ? c.value(0).toInt() : 0, QString()},
        {QStringLiteral("Declaração Completa"), linha ? c.value(1).toInt() : 0, QString()}};
}

// The condition is appended after AND, so it must be a plain boolean expression. A year without
// fees gives an empty list, not a failure.
Resultado<QList<Valor>> Honorarios(const TExercicio& exercicio, const QString& condicao,
                                   const QString& ano)
{
    auto q = Executar(
        exercicio,
        QStringLiteral("SELECT Valor FROM Honorario WHERE AnoBase = :Ano AND ") + condicao, ano);
    if (!q)
        return Resultado<QList<Valor>>::Falha(q.Erro());
    QList<Valor> r;
    while (q.Valor().next()) {
        // A value that cannot be read is left out of the sum.
        const auto v = LerValor(q.Valor().value(0));
        if (v)
            r << v.Valor();
    }
    return r;
}

}   // namespace

// JUNCAO ends inside its WHERE clause, which is why a further condition can simply be appended
// with AND. COALESCE makes a NULL file name count as empty, so both kinds of row are left out. The
// totals are added up row by row in Valor rather than by SQL, because the stored amounts go
// through LerValorDoResumo first.
Resultado<TResumoDashboard> TdmDashboard::qryResumoDeclaracoes(const TExercicio& exercicio,
                                                               const QString& Ano)
{
    auto q = Executar(exercicio,
                      QStringLiteral("SELECT r.ImpostoRestituir, r.SaldoImpostoPagar,"
                                     " r.CPFAusente, c.SaldoNegativo, c.PendenciaQtd")
                          + JUNCAO + QStringLiteral(" AND COALESCE(c.NomeArquivoXML, '') <> ''"),
                      Ano);
    if (!q)
        return Resultado<TResumoDashboard>::Falha(q.Erro());
    TResumoDashboard r;
    QSqlQuery& c = q.Valor();
    while (c.next()) {
        ++r.TOTDeclaracoes;
        r.TOTRestituir = r.TOTRestituir + TResumosDashboard::LerValorDoResumo(c.value(0));
        r.TOTImpostoDevido = r.TOTImpostoDevido + TResumosDashboard::LerValorDoResumo(c.value(1));
        // Compared as trimmed text, so the number 1 and the text " 1 " both count; NULL becomes an
        // empty text and does not.
        if (c.value(2).toString().trimmed() == QStringLiteral("1"))
            ++r.TOTCpfAusente;
        if (c.value(3).toInt() == 1)
            ++r.TOTNegativo;
        if (c.value(4).toInt() > 0)
            ++r.TOTPendencias;
    }
    return r;
}

Resultado<QList<TLinhaDashboard>> TdmDashboard::qryStatusDeclaracao(const TExercicio& exercicio,
                                                                    const QString& Ano)
{
    // Fechado = 1 decides "Finalizada" whatever the status text says, and the other two conditions
    // exclude it, so no row is counted twice. The zero condition "1" holds for every row, so "(0)"
    // appears only when the join returns nothing.
    return Contagens(
        exercicio,
        {{u"Não Inicializada ", u"c.Fechado = 0 AND c.StatusDeclaracao = 'Não Inicializada'",
          u"255, 159, 10"},
         {u"Em Andamento ", u"c.StatusDeclaracao = 'Em Andamento' AND COALESCE(c.Fechado, 0) <> 1",
          u"165, 105, 189"},
         {u"Finalizada ", u"c.Fechado = 1", u"0, 147, 153"}},
        QStringLiteral("1"), Ano);
}

Resultado<QList<TLinhaDashboard>> TdmDashboard::qrySituacaoRFB(const TExercicio& exercicio,
                                                               const QString& Ano)
{
    // Some segments accept two spellings of the stored status. The zero condition looks at
    // StatusDeclaracao, not StatusReceita: a year whose rows have a declaration status but match
    // none of these segments shows zeros without the "(0)" suffix.
    return Contagens(
        exercicio,
        {{u"Não Transmitidas ", u"c.StatusReceita = 'Não transmitida'", u"129, 129, 129"},
         {u"Transmitidas ", u"c.StatusReceita = 'Transmitida'", u"0, 147, 153"},
         {u"Em Processamento ", u"c.StatusReceita IN ('Em Processamento', 'Em processo')",
          u"234,173,234"},
         {u"Em análise ", u"c.StatusReceita = 'Em análise'", u"255,127,0"},
         {u"Com Pendência ", u"c.StatusReceita IN ('Com pendência', 'Com Pendência')", u"255,0,0"},
         {u"Cancelada ", u"c.StatusReceita = 'Cancelada'", u"255, 20, 147"},
         {u"Retificada ", u"c.StatusReceita = 'Retificada'", u"168, 113, 169"},
         {u"Tratamento manual", u"c.StatusReceita = 'Tratamento manual'", u"255, 246, 66"},
         {u"Em fila de restituição ", u"c.StatusReceita = 'Em fila de restituição'",
          u"165, 42, 42"},
         {u"Processadas ", u"c.StatusReceita IN ('Processadas', 'Processada')", u"112,147,219"}},
        QStringLiteral("COALESCE(c.StatusDeclaracao, '') <> ''"), Ano);
}

Resultado<QList<TLinhaDashboard>> TdmDashboard::qryTipoTributacaoBase(const TExercicio& exercicio,
                                                                      const QString& Ano)
{
    return TipoTributacao(exercicio, Ano);
}

Resultado<QList<TLinhaDashboard>>
TdmDashboard::qryTipoTributacaoExercicio(const TExercicio& exercicio, const QString& Ano)
{
    return TipoTributacao(exercicio, Ano);
}

// A limit of 0 gives an empty ranking, since only a negative one leaves out the LIMIT clause. The
// order comes from the SQL alone; the loop keeps it and adds the exact amount to each row.
Resultado<QList<TLinhaRanking>> TdmDashboard::qryRankPatimonial(const TExercicio& exercicio,
                                                                const QString& Ano, int limite)
{
    // Only the integer part orders the amounts (older rows keep a comma text, whose integer
    // part the cast reads as well); equal parts go by name.
    auto q = Executar(exercicio,
                      QStringLiteral("SELECT c.Nome, c.Cpf, r.BensDireitosAtual") + JUNCAO
                          + QStringLiteral(" AND COALESCE(c.NomeArquivoXML, '') <> ''"
                                           " ORDER BY CAST(r.BensDireitosAtual AS INTEGER) DESC,"
                                           " c.Nome")
                          + (limite >= 0 ? QStringLiteral(" LIMIT %1").arg(limite) : QString()),
                      Ano);
    if (!q)
        return Resultado<QList<TLinhaRanking>>::Falha(q.Erro());
    QList<TLinhaRanking> r;
    QSqlQuery& c = q.Valor();
    while (c.next()) {
        TLinhaRanking l;
        l.Nome = c.value(0).toString();
        l.Cpf = c.value(1).toString();
        l.Label = l.Nome + QStringLiteral(" (") + l.Cpf + u')';
        l.Value = TResumosDashboard::LerValorDoResumo(c.value(2));
        r << l;
    }
    return r;
}

Resultado<QList<Valor>> TdmDashboard::qryHonAbertas(const TExercicio& exercicio,
                                                    const QString& Ano)
{
    return Honorarios(exercicio, QStringLiteral("DataPagamento IS NULL"), Ano);
}

Resultado<QList<Valor>> TdmDashboard::qryHonPagas(const TExercicio& exercicio, const QString& Ano)
{
    return Honorarios(exercicio, QStringLiteral("DataPagamento IS NOT NULL"), Ano);
}

QString TextoDinheiroDashboard(const Valor& valor)
{
    return QStringLiteral("R$ ") + valor.EmTextoBR(2, Arredonda::MeioParaCima);
}

QString FormatarNome(const QString& nome)
{
    const QString t = nome.trimmed();
    if (t.isEmpty())
        return t;
    // Splitting keeps the empty pieces between repeated spaces, so join() restores the inner
    // spacing. Those pieces have no first character, hence the check before p[0].
    QStringList palavras = t.toLower().split(u' ');
    for (QString& p : palavras) {
        if (!p.isEmpty())
            p[0] = p.at(0).toUpper();
    }
    return palavras.join(u' ');
}

// The match is by text after trimming, not by chart position: "Cancelada " is the sixth segment of
// qrySituacaoRFB but gives 9 here. A label carrying the "(0)" suffix matches nothing and gives 0.
int GetValorStatus(const QString& rotulo)
{
    static const char16_t* const STATUS[] = {
        u"Não Transmitidas", u"Transmitidas", u"Em Processamento",  u"Em análise",
        u"Com Pendência",    u"Retificada",   u"Tratamento manual", u"Em fila de restituição",
        u"Cancelada",        u"Processadas"};
    const QString t = rotulo.trimmed();
    for (int i = 0; i < int(std::size(STATUS)); ++i) {
        if (t == QStringView(STATUS[i]))
            return i + 1;
    }
    return 0;
}

TLayoutDashboard LayoutDashboard(int largura, bool menuLateralVisivel)
{
    TLayoutDashboard l;
    if (largura <= 1107)
        return l;
    l.FAlturaGrafico = 124;
    l.FFonteLegenda = 10;
    // Integer division drops the remainder. At width 1320 extra is 213 / 3 = 71, so the separators
    // become 77, 79 and 77 and the column 554 + 71 + 11 = 636.
    const int extra = (largura - 1107) / 3;
    for (int& s : l.FSeparadores)
        s += extra;
    int b = 65;
    int a = 35;
    if (largura <= 1320) {
        b = 11;
        a = 0;
    } else if (largura <= 1620) {
        b = menuLateralVisivel ? 50 : 60;
        a = menuLateralVisivel ? 20 : 15;
    }
    l.FLarguraColuna += extra + b;
    // Above 1352, and at exactly 1179, the row grows by 60 and a is ignored. So a adds height only
    // from 1321 to 1352: 20 with the side menu showing, 15 without it.
    l.FAlturaLinhaCircular += largura > 1352 || largura == 1179 ? 60 : a;
    return l;
}
