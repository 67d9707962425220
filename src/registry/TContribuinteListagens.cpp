// TContribuinte: the standard taxpayer query, the small lists of the registry and the listings
// of taxpayers by the status of their declaration at the tax authority.

#include "TContribuinte.h"

#include "BancoRegistro.h"
#include "TListagemSituacaoRfb.h"
#include "TModeloGradeContribuintes.h"

#include <common/Log.h>
#include <common/ModeloAno.h>
#include <common/Relogio.h>

#include <data/Tdm.h>

#include <platform/ServicoDialogos.h>

#include <QDir>

namespace {

// The digits of a phone column (the stored text may carry its mask's literals).
QString Digitos(const QString& coluna)
{
    // Four nested replaces drop parentheses, spaces and hyphens, so "(11) 98765-4321" becomes
    // "11987654321", 11 characters long. The column name goes into the SQL text itself, so pass
    // only fixed names, not input.
    return QStringLiteral("replace(replace(replace(replace(%1, '(', ''), ')', ''), ' ', ''), "
                          "'-', '')")
        .arg(coluna);
}

// Fills only what the registry knows; Situacao and Carta stay unset until the `situacao` function
// of LinhasDaLista runs.
TLinhaSituacaoRfb LinhaDoRegistro(const TContribuinte& c)
{
    TLinhaSituacaoRfb l;
    l.Nome = c.FNome;
    l.Cpf = TListagemImpressa::CpfImpresso(c.FCpf);
    l.Email = c.FEmail;
    l.Nascimento = c.FDataNascimento;
    l.Recibo = c.FNumRecibo;
    return l;
}

// The status and the letter of row `i` as the list view of the statuses shows them: by the
// images of columns 4 and 5.
void SituacaoDasImagens(TLinhaSituacaoRfb& l, const TModeloGradeContribuintes& lista, int i)
{
    l.Situacao = TListagemSituacaoRfb::SituacaoDoIcone(lista.Icone(i, 4));
    // Only image 20 in column 5 gives "Sim"; any other leaves the cell blank.
    l.Carta = lista.Icone(i, 5) == 20 ? QStringLiteral("Sim") : QString();
}

// The same as the declaration-status grid shows them: by the texts of columns 5 and 7.
void SituacaoDosTextos(TLinhaSituacaoRfb& l, const TModeloGradeContribuintes& grade, int i)
{
    l.Situacao = grade.Texto(i, 5);
    // The comparison is exact, including case, so changing the grid's wording would blank this
    // column.
    l.Carta = grade.Texto(i, 7) == u"Enviada" ? QStringLiteral("Sim") : QString();
}

// The listing's rows of the taxpayers of the list (CPF in column 0) that are in the registry,
// each with its registry data and its status by `situacao`.
Resultado<QList<TLinhaSituacaoRfb>>
LinhasDaLista(TContribuinte& c, const TModeloGradeContribuintes& lista,
              void (*situacao)(TLinhaSituacaoRfb&, const TModeloGradeContribuintes&, int))
{
    QList<TLinhaSituacaoRfb> linhas;
    for (int i = 0; i < lista.Quantidade(); ++i) {
        // Loads the taxpayer into `c`, from which LinhaDoRegistro then copies; `c` is the caller's
        // own object and its fields change on the way.
        const auto id = c.PesquisarCpf(lista.Texto(i, 0));
        // One failed lookup discards the rows gathered so far, so no partial listing is printed.
        if (!id)
            return Resultado<QList<TLinhaSituacaoRfb>>::Falha(id.Erro());
        if (id.Valor().isEmpty())
            continue;
        TLinhaSituacaoRfb l = LinhaDoRegistro(c);
        // `i` is the row in the list, not in `linhas`, which can be shorter: if the second of
        // three taxpayers is not registered, the two results come from rows 0 and 2.
        situacao(l, lista, i);
        linhas << l;
    }
    return linhas;
}

// The printed listing of those rows.
Resultado<TDestinoImpresso> ImprimirSituacao(const Resultado<QList<TLinhaSituacaoRfb>>& linhas,
                                             const QString& arquivoPdf)
{
    // Taking the whole result lets callers nest LinhasDaLista directly; its error passes through
    // before any folder is created.
    if (!linhas)
        return Resultado<TDestinoImpresso>::Falha(linhas.Erro());
    QDir().mkpath(DiretorioRelatoriosCartas());
    return TListagemSituacaoRfb(AgoraLocal().date())
        .Imprimir(linhas.Valor(), arquivoPdf, TContribuinte::ArquivoListagemSemImpressora());
}

}   // namespace

// Returns SQL that ends in an open WHERE clause. With AComPendencias it also holds one `?`, placed
// before any the caller appends, so that value must be bound first.
QString TContribuinte::ConsultaPadrao(bool AComPendencias)
{
    QString sql =
        QStringLiteral("SELECT c.ContribuinteId, c.Cpf, c.Nome, "
                       "CASE WHEN c.Email LIKE '%_@_%.__%' THEN c.Email END AS Email, "
                       "strftime('%d/%m/%Y', c.DataNascimento) AS DataNascimento, "
                       "CASE WHEN length(")
        + Digitos(QStringLiteral("c.Celular"))
        + QStringLiteral(") = 11 THEN c.Celular END AS Celular, "
                         "CASE WHEN length(")
        + Digitos(QStringLiteral("c.Telefone"))
        + QStringLiteral(
            ") = 10 THEN c.Telefone END AS Telefone, "
            "c.GrupoId, c.SaldoNegativo, c.Fechado, c.StatusReceita, c.NumRecibo, "
            "c.TipoDeclaracao, c.StatusDeclaracao, c.Observacao, c.NumDependentes, "
            "c.ModeloDeclaracao, COALESCE(g.Descricao, 'Sem grupo definido') AS Descricao, "
            "COALESCE((SELECT a.ResultSaldoCaixa FROM AnaliseCaixa a WHERE a.ContribuinteId = "
            "c.ContribuinteId AND a.AnoBase = c.AnoExercicio LIMIT 1), 0) AS VTB_ANALISE");
    // These columns use the aliases `pa` and `pv`, which exist only through the joins added below
    // under the same flag. COALESCE turns a taxpayer without a match into 0.
    if (AComPendencias)
        sql += QStringLiteral(", COALESCE(pa.QT_PENDENCIA, 0) AS QT_PENDENCIA, "
                              "COALESCE(pv.QT_PEND_VENC, 0) AS QT_PEND_VENC");
    // The LEFT JOIN keeps taxpayers without a group, who then get the 'Sem grupo definido' text.
    sql += QStringLiteral(" FROM Contribuinte c LEFT JOIN Grupo g ON g.GrupoId = c.GrupoId");
    // Grouping before the join keeps one row per taxpayer. QT_PENDENCIA is a mark, not a count:
    // three open items, two of them with a target date before the bound day, give 1 and 2. An item
    // due on that day itself is not counted.
    if (AComPendencias)
        sql += QStringLiteral(
            " LEFT JOIN (SELECT ContribuinteId, 1 AS QT_PENDENCIA FROM Pendencia WHERE Entrega "
            "IS NULL GROUP BY ContribuinteId) pa ON pa.ContribuinteId = c.ContribuinteId"
            " LEFT JOIN (SELECT ContribuinteId, COUNT(*) AS QT_PEND_VENC FROM Pendencia WHERE "
            "Entrega IS NULL AND DataAlvo < ? GROUP BY ContribuinteId) pv "
            "ON pv.ContribuinteId = c.ContribuinteId");
    // The always-true condition lets callers add further conditions with AND, or nothing at all.
    return sql + QStringLiteral(" WHERE 1 = 1");
}

Resultado<QList<QSqlRecord>>
TContribuinte::ListaContribuinte(bool AComPendencias, const TCondicaoContribuinte& ACondicao,
                                 bool AAnoAtual)
{
    QVariantList valores;
    // Values bind by position: the date belongs to the `?` in the join, ahead of those of the
    // condition. Without the pending columns that `?` is absent, and an extra value would shift
    // the rest.
    if (AComPendencias)
        valores << registro::HojeParaComparar();
    valores << ACondicao.Valores();
    Resultado<QSqlDatabase> banco = registro::ConexaoRegistro(Exercicio());
    // Replaces the current connection with the previous year's database, for example 2023 when the
    // exercise is 2024. The check comes after this, so it tests the connection that is really
    // used.
    if (!AAnoAtual)
        banco = TExercicio(Exercicio().Ano() - 1, &Exercicio().Dados()).AbrirBanco();
    if (!banco)
        return Resultado<QList<QSqlRecord>>::Falha(banco.Erro());
    auto q = registro::Executar(banco.Valor(), ConsultaPadrao(AComPendencias) + ACondicao.Trecho(),
                                valores);
    if (!q)
        return Resultado<QList<QSqlRecord>>::Falha(q.Erro());
    // Rows are copied out as records, so the caller doesn't depend on the query staying open.
    QList<QSqlRecord> linhas;
    while (q.Valor().next())
        linhas << q.Valor().record();
    return linhas;
}

// Returns an empty list for a group with no members, in no set order. Taxpayers whose GrupoId is
// NULL match no value passed here.
Resultado<QList<qint64>> TContribuinte::ListaContribuinteGrupo(qint64 AGrupoId)
{
    auto q = registro::ConsultarRegistro(
        Exercicio(), QStringLiteral("SELECT ContribuinteId FROM Contribuinte WHERE GrupoId = ?"),
        {AGrupoId});
    if (!q)
        return Resultado<QList<qint64>>::Falha(q.Erro());
    QList<qint64> ids;
    while (q.Valor().next())
        ids << q.Valor().value(0).toLongLong();
    return ids;
}

Resultado<QStringList> TContribuinte::ListarContribuintes()
{
    // The list is read once and kept in FListaCpfNome, so changes in the table don't show until
    // that field is emptied. With no taxpayers it stays empty and each call queries again.
    if (FListaCpfNome.isEmpty()) {
        auto q = registro::ConsultarRegistro(
            Exercicio(), QStringLiteral("SELECT Cpf, Nome FROM Contribuinte ORDER BY Nome"));
        if (!q)
            return Resultado<QStringList>::Falha(q.Erro());
        while (q.Valor().next())
            FListaCpfNome << q.Valor().value(0).toString() + QStringLiteral(" - ")
                                 + q.Valor().value(1).toString();
    }
    return QStringList(FListaCpfNome);
}

// Only builds the path; ImprimirSituacao creates the folder. The name is fixed, unlike the
// time-stamped one of GravarEAbrir.
QString TContribuinte::ArquivoListagemSemImpressora()
{
    return QDir(DiretorioRelatoriosCartas()).filePath(QStringLiteral("SITUACAO_RFB_LISTAGEM.PDF"));
}

// For the list view, whose status is held in images; a grid that shows it as text goes through
// ListarStatusReceitaGrid.
Resultado<TDestinoImpresso>
TContribuinte::ListarStatusReceita(const TModeloGradeContribuintes& lista,
                                   const QString& arquivoPdf)
{
    return ImprimirSituacao(LinhasDaLista(*this, lista, SituacaoDasImagens), arquivoPdf);
}

Resultado<TDestinoImpresso>
TContribuinte::ListarStatusReceitaGrid(const TModeloGradeContribuintes& grade,
                                       const QString& arquivoPdf)
{
    return ImprimirSituacao(LinhasDaLista(*this, grade, SituacaoDosTextos), arquivoPdf);
}

namespace {

Resultado<QString> GravarEAbrir(const QList<TLinhaSituacaoRfb>& linhas)
{
    // A single clock reading serves both the file name and the listing's date, so they can't
    // disagree around midnight.
    const QDateTime agora = AgoraLocal();
    // Time parts are joined by underscores because Windows file names can't hold colons, as in
    // "SITUACAO_RFB_05-03-2024 - 14_07_09.PDF". The seconds keep successive listings apart.
    const QString nome = QStringLiteral("SITUACAO_RFB_")
                         + agora.toString(QStringLiteral("dd-MM-yyyy - HH_mm_ss"))
                         + QStringLiteral(".PDF");
    // Stops here when the folder can't be created, with a message that names it, rather than
    // letting the PDF write fail later.
    if (!QDir().mkpath(DiretorioRelatoriosCartas()))
        return Resultado<QString>::Falha(
            QStringLiteral("Não foi possível criar a pasta %1.")
                .arg(QDir::toNativeSeparators(DiretorioRelatoriosCartas())));
    const QString arquivo = QDir(DiretorioRelatoriosCartas()).filePath(nome);
    const ResultadoSimples r = TListagemSituacaoRfb(agora.date()).GravarPdf(linhas, arquivo);
    if (!r) {
        RegistrarLog(QStringLiteral("TContribuinte"), QStringLiteral("ListarStatusReceitaPDF"),
                     QStringLiteral("Erro : ") + r.Erro());
        return Resultado<QString>::Falha(r.Erro());
    }
    // Reached only once the PDF is written, so a failed save opens nothing.
    Dialogos().AbrirArquivo(arquivo);
    return arquivo;
}

}   // namespace

Resultado<QString> TContribuinte::ListarStatusReceitaPDF(const TModeloGradeContribuintes& lista)
{
    const auto linhas = LinhasDaLista(*this, lista, SituacaoDasImagens);
    // A lookup error returns before GravarEAbrir runs, so no file is created.
    return linhas ? GravarEAbrir(linhas.Valor()) : Resultado<QString>::Falha(linhas.Erro());
}

Resultado<QString>
TContribuinte::ListarStatusReceitaPDFGrid(const TModeloGradeContribuintes& grade)
{
    // Differs from ListarStatusReceitaPDF only in reading the status from the grid's texts instead
    // of its images.
    const auto linhas = LinhasDaLista(*this, grade, SituacaoDosTextos);
    return linhas ? GravarEAbrir(linhas.Valor()) : Resultado<QString>::Falha(linhas.Erro());
}
