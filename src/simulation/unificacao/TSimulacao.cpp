// The unification and separation records of the yearly database.

#include "TSimulacao.h"

#include "../TModeloGrade.h"

#include <common/Log.h>
#include <common/Relogio.h>
#include <data/TListagemPaginada.h>
#include <data/TTransacao.h>
#include <registry/BancoRegistro.h>
#include <registry/TContribuinte.h>

#include <QDate>
#include <QSqlQuery>
#include <QVariant>

namespace {

// Keeps the simulations of an exercise in the Unificacao table, with the dependants of a
// separation in SeparacaoDependente. TSimulacao reads and writes whole records and builds the
// lists and the printed report, while TSeparacao works on the same table for rows of Tipo 'S'.
// Writes run inside a transaction; reads fill the object's fields by column position, so each
// SELECT and its reader must change together. In memory flags are "S"/"N" and dates dd/MM/yyyy, in
// the database 1/0 and yyyy-MM-dd, and the helpers at the top convert both ways. Several methods
// act on the id held by the object, so a record must be read or inserted first.
const QString ORIGEM = QStringLiteral("TSimulacao");

// Hands the error back unchanged, so a caller can log it and wrap it in a failure in one
// expression.
QString Falhou(const QString& passo, const QString& erro)
{
    RegistrarLog(ORIGEM, passo, QStringLiteral("Erro : ") + erro);
    return erro;
}

// QtSql binds a null QString as SQL NULL. This turns it into an empty string, so columns written
// through here get '' when there is no text.
QVariant Texto(const QString& t)
{
    return t.isNull() ? QVariant(QString(QLatin1String(""))) : QVariant(t);
}

// The counterpart of Texto for columns where no value is kept as NULL: null and empty text both
// become a null of string type.
QVariant TextoOuNulo(const QString& t)
{
    return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t);
}

// Only an exact "S" counts as 1; empty text, "s" and anything else give 0.
int Flag(const QString& sn)
{
    return sn == QLatin1String("S") ? 1 : 0;
}

// NULL converts to 0 and therefore reads as "N"; every non-zero number reads as "S".
QString SN(const QVariant& v)
{
    return v.toInt() != 0 ? QStringLiteral("S") : QStringLiteral("N");
}

// Runs the statements in one transaction of the yearly database; the rows the last one changed.
Resultado<int> EmTransacao(const TExercicio& exercicio,
                           const QList<QPair<QString, QVariantList>>& comandos)
{
    const auto banco = registro::ConexaoAnual(exercicio);
    if (!banco)
        return Resultado<int>::Falha(banco.Erro());
    // The statements stand together: when one fails, the function returns before Confirmar and the
    // ones already run are not confirmed.
    TTransacao t(banco.Valor());
    if (!t.Inicio())
        return Resultado<int>::Falha(t.Inicio().Erro());
    // Overwritten at each statement, not added up: three inserts of one row each answer 1. An
    // empty list answers 0.
    int linhas = 0;
    for (const auto& [sql, valores] : comandos) {
        auto q = registro::Executar(banco.Valor(), sql, valores);
        if (!q)
            return Resultado<int>::Falha(q.Erro());
        linhas = q.Valor().numRowsAffected();
    }
    const ResultadoSimples r = t.Confirmar();
    if (!r)
        return Resultado<int>::Falha(r.Erro());
    return linhas;
}

// LerCampos reads these columns by position, 0 to 16, so a new column belongs at the end or every
// index after it shifts. The ContribuinteId columns are left out because ValoresGravados works
// them out again from the CPFs at each write.
const QString CAMPOS_LER = QStringLiteral(
    "SELECT UnificacaoId, CpfA, NomeA, CpfB, NomeB, datetime(Data), Hora, Unificada, CpfU, "
    "NomeU, datetime(DataUnificacao), HoraUnificacao, Desfeita, datetime(DataDesfeita), "
    "CodigoDependente, Tipo, QtdeDependente FROM Unificacao ");

// A NULL hour becomes an empty string, which TextoOuNulo turns back into NULL when the record is
// written again.
QString HoraDoBanco(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

}   // namespace

// Rearranges by position: "05/03/2024 10:00" is cut to "05/03/2024" and becomes "2024-03-05".
// Anything shorter than ten characters, an empty date included, is written as NULL. The characters
// are not checked to form a real date, so the caller must pass dd/MM/yyyy.
QVariant DataSimulacaoParaBanco(const QString& dma)
{
    const QString t = dma.trimmed().left(10);
    if (t.size() < 10)
        return QVariant(QMetaType(QMetaType::QString));
    return t.mid(6, 4) + QLatin1Char('-') + t.mid(3, 2) + QLatin1Char('-') + t.left(2);
}

// 30/12/1899 stands for no date and comes back empty; writing the record again then stores NULL in
// its place.
QString DataSimulacaoDoBanco(const QVariant& valor)
{
    const QString d = registro::DataDoBanco(valor);
    return d == QLatin1String("30/12/1899") ? QString() : d;
}

// ------------------------------------------------------------------------------- TSimulacao

void TSimulacao::LimparInformacoes()
{
    *this = TSimulacao(FExercicio);
    // The fresh object keeps only the exercise. The count starts as "0", the same text LerCampos
    // gives for a NULL count.
    FQtdeDependente = QStringLiteral("0");
}

namespace {

// Gives "0" for an empty CPF, for one without a registration and for a search that failed, as
// getContribuinteId does.
QString IdRegistro(const TExercicio& exercicio, const QString& cpf)
{
    return QString::number(TSeparacao::getContribuinteId(exercicio, cpf));
}

// Supplies the values for both the INSERT of Incluir and the UPDATE of Alterar, so the order here
// must match the column lists of the two. It also changes `s`: the three ids are looked up again
// from the CPFs, which keeps them in step when a CPF was edited. Tipo and QtdeDependente are not
// among the values, so Alterar leaves those columns as they are.
QVariantList ValoresGravados(TSimulacao& s)
{
    s.FContribAId = IdRegistro(s.FExercicio, s.FContribACpf);
    s.FContribBId = IdRegistro(s.FExercicio, s.FContribBCpf);
    s.FContribUId = IdRegistro(s.FExercicio, s.FContribUCpf);
    return {s.FContribAId.toLongLong(),
            Texto(s.FContribACpf),
            Texto(s.FContribANome),
            s.FContribBId.toLongLong(),
            Texto(s.FContribBCpf),
            Texto(s.FContribBNome),
            DataSimulacaoParaBanco(s.FData),
            TextoOuNulo(s.FHora),
            Flag(s.FUnificada),
            s.FContribUId.toLongLong(),
            TextoOuNulo(s.FContribUCpf),
            TextoOuNulo(s.FContribUNome),
            DataSimulacaoParaBanco(s.FUnificacaoData),
            TextoOuNulo(s.FUnificacaoHora),
            Flag(s.FDesfeita),
            DataSimulacaoParaBanco(s.FDesfeitaEm),
            Texto(s.FCodigoDep)};
}

}   // namespace

// Handles its transaction itself instead of using EmTransacao because it needs the generated id
// from the query. Every failure answers "0", and FUnificacaoID changes only after the commit.
QString TSimulacao::Incluir()
{
    const auto banco = registro::ConexaoAnual(FExercicio);
    if (!banco) {
        Falhou(QStringLiteral("Incluir"), banco.Erro());
        return QStringLiteral("0");
    }
    TTransacao t(banco.Valor());
    if (!t.Inicio()) {
        Falhou(QStringLiteral("Incluir"), t.Inicio().Erro());
        return QStringLiteral("0");
    }
    auto q = registro::Executar(
        banco.Valor(),
        QStringLiteral("INSERT INTO Unificacao (ContribuinteAId, CpfA, NomeA, ContribuinteBId, "
                       "CpfB, NomeB, Data, Hora, Unificada, ContribuinteUId, CpfU, NomeU, "
                       "DataUnificacao, HoraUnificacao, Desfeita, DataDesfeita, "
                       "CodigoDependente) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
        ValoresGravados(*this));
    if (!q) {
        Falhou(QStringLiteral("Incluir"), q.Erro());
        return QStringLiteral("0");
    }
    // The id is taken while the query is still active; finish then releases the statement before
    // the commit.
    const QVariant id = q.Valor().lastInsertId();
    q.Valor().finish();
    const ResultadoSimples r = t.Confirmar();
    // A commit that worked but brought no usable id counts as a failure too, since the caller
    // could not find the record again. The message tells the two cases apart.
    if (!r || !id.isValid() || id.toLongLong() <= 0) {
        Falhou(QStringLiteral("Incluir"), r ? QStringLiteral("Sem código gerado.") : r.Erro());
        return QStringLiteral("0");
    }
    FUnificacaoID = QString::number(id.toLongLong());
    return FUnificacaoID;
}

namespace {

// `q` must stand on a row selected with CAMPOS_LER. With `tipo` false, FTipo and FQtdeDependente
// keep whatever the object held before.
void LerCampos(TSimulacao& s, const QSqlQuery& q, bool tipo)
{
    s.FUnificacaoID = q.value(0).toString();
    s.FContribACpf = q.value(1).toString();
    s.FContribANome = q.value(2).toString();
    s.FContribBCpf = q.value(3).toString();
    s.FContribBNome = q.value(4).toString();
    s.FData = DataSimulacaoDoBanco(q.value(5));
    s.FHora = HoraDoBanco(q.value(6));
    s.FUnificada = SN(q.value(7));
    s.FContribUCpf = q.value(8).toString();
    s.FContribUNome = q.value(9).toString();
    s.FUnificacaoData = DataSimulacaoDoBanco(q.value(10));
    s.FUnificacaoHora = HoraDoBanco(q.value(11));
    s.FDesfeita = SN(q.value(12));
    s.FDesfeitaEm = DataSimulacaoDoBanco(q.value(13));
    s.FCodigoDep = q.value(14).toString();
    if (tipo) {
        s.FTipo = q.value(15).toString();
        // The count is kept as text, so a NULL column is turned into "0" rather than an empty
        // string.
        s.FQtdeDependente = q.value(16).isNull() ? QStringLiteral("0") : q.value(16).toString();
    }
}

}   // namespace

// Answers false when there is no such row, and the object's fields then stay as they were; a
// failure means the query itself did not run.
Resultado<bool> TSimulacao::Ler(qint64 id)
{
    auto q = registro::ConsultarAnual(FExercicio,
                                      CAMPOS_LER + QStringLiteral("WHERE UnificacaoId = ?"), {id});
    if (!q)
        return Resultado<bool>::Falha(q.Erro());
    if (!q.Valor().next())
        return false;
    LerCampos(*this, q.Valor(), true);
    return true;
}

// Rewrites every column of ValoresGravados, so the object should hold the full record, normally
// from Ler. False covers two cases: an error, which is logged, and an id that matches no row,
// which is not.
bool TSimulacao::Alterar(qint64 id)
{
    QVariantList valores = ValoresGravados(*this);
    // The id goes last because the placeholder of the WHERE clause comes after the 17 column
    // values.
    valores << id;
    const auto r = EmTransacao(
        FExercicio,
        {{QStringLiteral("UPDATE Unificacao SET ContribuinteAId = ?, CpfA = ?, NomeA = ?, "
                         "ContribuinteBId = ?, CpfB = ?, NomeB = ?, Data = ?, Hora = ?, "
                         "Unificada = ?, ContribuinteUId = ?, CpfU = ?, NomeU = ?, "
                         "DataUnificacao = ?, HoraUnificacao = ?, Desfeita = ?, DataDesfeita = ?, "
                         "CodigoDependente = ? WHERE UnificacaoId = ?"),
          valores}});
    if (!r) {
        Falhou(QStringLiteral("Alterar"), r.Erro());
        return false;
    }
    return r.Valor() > 0;
}

// An id that does not exist is a success too, because the row count is not looked at. The
// statement names only Unificacao; a separation with its dependants is removed by
// TSeparacao::ExcluirComDependentes.
ResultadoSimples TSimulacao::Excluir(qint64 id)
{
    const auto r = EmTransacao(
        FExercicio, {{QStringLiteral("DELETE FROM Unificacao WHERE UnificacaoId = ?"), {id}}});
    if (!r)
        return ResultadoSimples::Falha(Falhou(QStringLiteral("Excluir"), r.Erro()));
    return {};
}

Resultado<int> TSimulacao::Count()
{
    auto q =
        registro::ConsultarAnual(FExercicio, QStringLiteral("SELECT COUNT(*) FROM Unificacao"));
    if (!q)
        return Resultado<int>::Falha(q.Erro());
    return q.Valor().next() ? q.Valor().value(0).toInt() : 0;
}

// Uses the id the object holds, so a record must be loaded first. The CPF is given only when there
// is exactly one dependant; none, or two and more, give an empty string.
Resultado<QString> TSimulacao::getCpfUmDependente()
{
    auto q = registro::ConsultarAnual(
        FExercicio, QStringLiteral("SELECT CPF FROM SeparacaoDependente WHERE UnificacaoId = ?"),
        {FUnificacaoID.toLongLong()});
    if (!q)
        return Resultado<QString>::Falha(q.Erro());
    QStringList cpfs;
    while (q.Valor().next())
        cpfs << q.Valor().value(0).toString();
    return cpfs.size() == 1 ? cpfs.first() : QString();
}

// Finds the CPF on either side of a simulation and loads that record. With no match it answers "0"
// and leaves the object untouched. The type and the number of dependants are not refreshed here.
Resultado<QString> TSimulacao::PesquisaCpf(const QString& cpf)
{
    auto q = registro::ConsultarAnual(
        FExercicio, CAMPOS_LER + QStringLiteral("WHERE CpfA = ? OR CpfB = ? LIMIT 1"), {cpf, cpf});
    if (!q)
        return Resultado<QString>::Falha(q.Erro());
    if (!q.Valor().next())
        return QStringLiteral("0");
    LerCampos(*this, q.Valor(), false);
    return FUnificacaoID;
}

// Looks only at the holder's side, CpfA, and only at records marked as unified. The object is
// cleared first, so after 0 or a failure it holds no data from an earlier search.
Resultado<qint64> TSimulacao::PesquisaCpfUnificado(const QString& cpf)
{
    LimparInformacoes();
    auto q = registro::ConsultarAnual(
        FExercicio, CAMPOS_LER + QStringLiteral("WHERE CpfA = ? AND Unificada = 1 LIMIT 1"),
        {cpf});
    if (!q)
        return Resultado<qint64>::Falha(q.Erro());
    if (!q.Valor().next())
        return qint64(0);
    LerCampos(*this, q.Valor(), true);
    return FUnificacaoID.toLongLong();
}

// The result says which kinds of simulation the CPF has, not how many: three rows of type "U" and
// none of type "S" set Unificacao to 1 and leave Separacao at its initial value.
Resultado<TRecFaturamentoSimulacao> TSimulacao::PesquisaFaturamentoSimulacao(const QString& cpf)
{
    auto q = registro::ConsultarAnual(
        FExercicio,
        QStringLiteral("SELECT Tipo, COUNT(*) TotalSimulado FROM Unificacao WHERE CpfA = ? "
                       "GROUP BY CpfA, Tipo"),
        {cpf});
    if (!q)
        return Resultado<TRecFaturamentoSimulacao>::Falha(q.Erro());
    TRecFaturamentoSimulacao r;
    while (q.Valor().next()) {
        if (q.Valor().value(1).toInt() <= 0)
            continue;
        if (q.Valor().value(0).toString() == QLatin1String("U"))
            r.Unificacao = 1;
        else if (q.Valor().value(0).toString() == QLatin1String("S"))
            r.Separacao = 1;
    }
    return r;
}

namespace {

struct TLinhaLista
{
    // Ready for display: A and B are already joined as "CPF - name", and Flag is "S" or "N".
    QString Id, A, B, Data, Hora, Flag;
};

Resultado<QList<TLinhaLista>> LinhasLista(const TExercicio& exercicio, const QString& tipo,
                                          bool todos)
{
    // time() brings the hour to one format, and COALESCE keeps the stored text when time() cannot
    // read it. The two subqueries fetch CPF and name of the same dependant, the one with the
    // lowest id, so both must keep the same ORDER BY.
    QString sql = QStringLiteral(
        "SELECT u.UnificacaoId, u.CpfA, u.NomeA, u.CpfB, u.NomeB, datetime(u.Data), "
        "COALESCE(time(u.Hora), u.Hora), "
        "u.Unificada, u.Tipo, COALESCE(u.QtdeDependente, 0), "
        "(SELECT s.CPF FROM SeparacaoDependente s WHERE s.UnificacaoId = u.UnificacaoId "
        " ORDER BY s.SeparacaoDependenteId LIMIT 1), "
        "(SELECT s.Nome FROM SeparacaoDependente s WHERE s.UnificacaoId = u.UnificacaoId "
        " ORDER BY s.SeparacaoDependenteId LIMIT 1) FROM Unificacao u ");
    QVariantList valores;
    if (!todos) {
        sql += QStringLiteral("WHERE u.Tipo = ? ");
        valores << tipo;
    }
    sql += QStringLiteral("ORDER BY u.UnificacaoId");
    auto q = registro::ConsultarAnual(exercicio, sql, valores);
    if (!q)
        return Resultado<QList<TLinhaLista>>::Falha(q.Erro());
    QList<TLinhaLista> linhas;
    QSqlQuery& c = q.Valor();
    const QString traco = QStringLiteral(" - ");
    while (c.next()) {
        TLinhaLista l;
        l.Id = c.value(0).toString();
        l.A = c.value(1).toString() + traco + c.value(2).toString();
        // In a separation's own list the second column shows the dependant: a count of 1 gives
        // "CPF - name" of the first one, 3 gives "Varios". A NULL count was read as 0 and takes
        // the first-dependant branch. In the list of all types the column is filled from CpfB and
        // NomeB for every row.
        if (todos || tipo == QLatin1String("U"))
            l.B = c.value(3).toString() + traco + c.value(4).toString();
        else if (c.value(9).toInt() < 2)
            l.B = c.value(10).toString() + traco + c.value(11).toString();
        else
            l.B = QStringLiteral("Varios");
        l.Data = DataSimulacaoDoBanco(c.value(5));
        l.Hora = HoraDoBanco(c.value(6));
        l.Flag = SN(c.value(7));
        linhas << l;
    }
    return linhas;
}

}   // namespace

// The type decides both the rows and two of the captions; a type other than "U" or "S" leaves
// those two captions empty.
Resultado<std::shared_ptr<simulacao::TModeloGrade>> TSimulacao::CarregaGrid(const QString& tipo)
{
    using R = Resultado<std::shared_ptr<simulacao::TModeloGrade>>;
    const auto linhas = LinhasLista(FExercicio, tipo, false);
    if (!linhas)
        return R::Falha(linhas.Erro());
    QString segundo, flag;
    if (tipo == QLatin1String("U")) {
        segundo = QStringLiteral("Segundo Contribuinte");
        flag = QStringLiteral("Unificada?");
    } else if (tipo == QLatin1String("S")) {
        segundo = QStringLiteral("Contribuinte Desvinculado");
        flag = QStringLiteral("Separada?");
    }
    QList<QStringList> grade;
    // The order of the cells must follow the captions below, and the list of widths has one entry
    // for each of the six columns.
    for (const TLinhaLista& l : linhas.Valor())
        grade << QStringList{l.Id, l.A, l.B, l.Data, l.Hora, l.Flag};
    return std::make_shared<simulacao::TModeloGrade>(
        QStringList{QStringLiteral("Código"), QStringLiteral("Contribuinte Principal"), segundo,
                    QStringLiteral("Data"), QStringLiteral("Hora"), flag},
        grade, QList<int>{65, 175, 175, 97, 97, 91});
}

// Shows unifications and separations together, so the captions are neutral and no column widths
// are passed to the model.
Resultado<std::shared_ptr<simulacao::TModeloGrade>> TSimulacao::CarregarListView()
{
    using R = Resultado<std::shared_ptr<simulacao::TModeloGrade>>;
    const auto linhas = LinhasLista(FExercicio, QString(), true);
    if (!linhas)
        return R::Falha(linhas.Erro());
    QList<QStringList> grade;
    for (const TLinhaLista& l : linhas.Valor())
        grade << QStringList{l.Id, l.A, l.B, l.Data, l.Hora, l.Flag};
    return std::make_shared<simulacao::TModeloGrade>(
        QStringList{QStringLiteral("Id"), QStringLiteral("Contribuinte A"),
                    QStringLiteral("Contribuinte B"), QStringLiteral("Data"),
                    QStringLiteral("Hora"), QStringLiteral("Unificada")},
        grade);
}

// Lists every simulation in id order and answers the path held in ArquivoPdf of the print result.
// `pdfSemImpressora` is handed on to the listing unchanged.
Resultado<QString> TSimulacao::ImprimirRelacaoSimulacoes(const QString& pdfSemImpressora)
{
    auto q = registro::ConsultarAnual(
        FExercicio,
        QStringLiteral("SELECT UnificacaoId, datetime(Data), Hora, CpfA, NomeA, CpfB, NomeB, "
                       "Unificada FROM Unificacao ORDER BY UnificacaoId"));
    if (!q)
        return Resultado<QString>::Falha(q.Erro());
    QList<TRegistroListagem> registros;
    const QString traco = QStringLiteral(" - ");
    while (q.Valor().next()) {
        const QSqlQuery& c = q.Valor();
        TRegistroListagem r;
        // Names are cut at 24 characters to bound the width of the two taxpayer columns. The six
        // cells follow the order of the titles and column positions set below.
        r.Linhas << QStringList{c.value(0).toString(),
                                DataSimulacaoDoBanco(c.value(1)),
                                HoraDoBanco(c.value(2)),
                                c.value(3).toString() + traco + c.value(4).toString().left(24),
                                c.value(5).toString() + traco + c.value(6).toString().left(24),
                                SN(c.value(7))};
        registros << r;
    }
    TModeloListagem m;
    m.Titulo = QStringLiteral("RELAÇÃO DE SIMULAÇÕES") + QString(20, u' ') + QStringLiteral("Data: ");
    m.Fonte = QStringLiteral("Verdana");
    // The "Unificada" caption starts left of its column of "S"/"N".
    m.Colunas = {3, 7, 16, 23, 53, 92};
    m.ColunasTitulos = {3, 7, 16, 23, 53, 86};
    m.Titulos = {{QStringLiteral("Id"), QStringLiteral("Data"), QStringLiteral("Hora"),
                  QStringLiteral("Contribuinte A"), QStringLiteral("Contribuinte B"),
                  QStringLiteral("Unificada")}};
    m.MargemDireita = 22;
    m.Documento = QStringLiteral("Relação de simulações");
    TListagemPaginada listagem(m, AgoraLocal().date());
    const auto r = listagem.Imprimir(registros, QString(), pdfSemImpressora);
    if (!r)
        return Resultado<QString>::Falha(r.Erro());
    return r.Valor().ArquivoPdf;
}

// ------------------------------------------------------------------------------- TSeparacao

void TSeparacao::Inicializar()
{
    // The exercise is the one thing kept, so the object can go on querying the same database. The
    // flags start as "N", not empty, because other code compares them as "S"/"N" text.
    FUnificacaoId = 0;
    FContribuinteId = 0;
    FCpfA.clear();
    FNomeA.clear();
    FCpfB.clear();
    FNomeB.clear();
    FData.clear();
    FHora.clear();
    FUnificada = QStringLiteral("N");
    FDesfeita = QStringLiteral("N");
    FTipo.clear();
    FQtdeDependente = 0;
}

// 0 means no usable registration: an empty CPF, a CPF not found (empty text converts to 0) or a
// failed search. Only the failed search is logged.
int TSeparacao::getContribuinteId(const TExercicio& exercicio, const QString& cpf)
{
    if (cpf.trimmed().isEmpty())
        return 0;
    TContribuinte contribuinte(exercicio);
    const auto id = contribuinte.PesquisarCpf(cpf);
    if (!id) {
        RegistrarLog(ORIGEM, QStringLiteral("getContribuinteId"), id.Erro());
        return 0;
    }
    return id.Valor().toInt();
}

// Stores the record of a separation, always with Tipo "S"; the holder's id goes into both
// contributor columns. It must run before IncluirSeparacaoDependente, which links the dependants
// through the FUnificacaoId set here.
int TSeparacao::IncluirSeparacao()
{
    const int id = getContribuinteId(FExercicio, FCpfA);
    const auto banco = registro::ConexaoAnual(FExercicio);
    // Cleared before anything can fail, so after an error the object does not keep the id of an
    // earlier separation.
    FUnificacaoId = 0;
    if (!banco) {
        Falhou(QStringLiteral("IncluirSeparacao"), banco.Erro());
        return 0;
    }
    TTransacao t(banco.Valor());
    if (!t.Inicio()) {
        Falhou(QStringLiteral("IncluirSeparacao"), t.Inicio().Erro());
        return 0;
    }
    auto q = registro::Executar(
        banco.Valor(),
        QStringLiteral("INSERT INTO Unificacao (ContribuinteAId, CpfA, NomeA, ContribuinteBId, "
                       "CpfB, NomeB, Data, Hora, Unificada, Desfeita, Tipo, QtdeDependente) "
                       "VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"),
        {id, Texto(FCpfA), Texto(FNomeA), id, Texto(FCpfB), Texto(FNomeB),
         DataSimulacaoParaBanco(FData), TextoOuNulo(FHora), Flag(FUnificada), Flag(FDesfeita),
         QStringLiteral("S"), FQtdeDependente});
    if (!q) {
        Falhou(QStringLiteral("IncluirSeparacao"), q.Erro());
        return 0;
    }
    const qint64 novo = q.Valor().lastInsertId().toLongLong();
    q.Valor().finish();
    const ResultadoSimples r = t.Confirmar();
    if (!r) {
        Falhou(QStringLiteral("IncluirSeparacao"), r.Erro());
        return 0;
    }
    // Set only once the commit succeeded, so a non-zero id stands for a record that is in the
    // database.
    FUnificacaoId = int(novo);
    return FUnificacaoId;
}

// Inserts all dependants in one transaction under the current FUnificacaoId. An empty list is a
// success and does not open the database.
ResultadoSimples TSeparacao::IncluirSeparacaoDependente(const QList<TSeparacaoDependente>& lista)
{
    QList<QPair<QString, QVariantList>> comandos;
    for (const TSeparacaoDependente& d : lista) {
        QString cpf = d.Cpf;
        // Stored as digits: "111.222.333-44" becomes "11122233344". getSeparacaoDependente returns
        // the CPF in this form.
        cpf.remove(QLatin1Char('.')).remove(QLatin1Char('-')).remove(QLatin1Char('/'));
        comandos.append({QStringLiteral("INSERT INTO SeparacaoDependente (UnificacaoId, CPF, "
                                        "Nome, Codigo) VALUES (?,?,?,?)"),
                         {FUnificacaoId, cpf.trimmed(), Texto(d.Nome), Texto(d.Codigo)}});
    }
    if (comandos.isEmpty())
        return {};
    const auto r = EmTransacao(FExercicio, comandos);
    if (!r)
        return ResultadoSimples::Falha(
            Falhou(QStringLiteral("IncluirSeparacaoDependente"), r.Erro()));
    return {};
}

namespace {

// Read by position, 0 to 9, in LerSeparacaoOnde. CpfB and NomeB are not selected, so those fields
// are empty after a read.
const QString CAMPOS_SEPARACAO =
    QStringLiteral("SELECT UnificacaoId, ContribuinteAId, CpfA, NomeA, datetime(Data), Hora, "
                   "Tipo, QtdeDependente, Unificada, Desfeita FROM Unificacao ");

// Shared by both LerSeparacao overloads. The object is reset before the query, so a failure or a
// missing row leaves it blank rather than with old data. `filtro` becomes part of the SQL text:
// values belong in `v`, where they are bound.
Resultado<bool> LerSeparacaoOnde(TSeparacao& s, const QString& filtro, const QVariantList& v)
{
    s.Inicializar();
    auto q = registro::ConsultarAnual(s.FExercicio, CAMPOS_SEPARACAO + filtro, v);
    if (!q)
        return Resultado<bool>::Falha(q.Erro());
    if (!q.Valor().next())
        return false;
    const QSqlQuery& c = q.Valor();
    s.FUnificacaoId = c.value(0).toInt();
    s.FContribuinteId = c.value(1).toInt();
    s.FCpfA = c.value(2).toString();
    s.FNomeA = c.value(3).toString();
    s.FData = DataSimulacaoDoBanco(c.value(4));
    s.FHora = HoraDoBanco(c.value(5));
    s.FTipo = c.value(6).toString();
    s.FQtdeDependente = c.value(7).toInt();
    s.FUnificada = SN(c.value(8));
    s.FDesfeita = SN(c.value(9));
    return true;
}

}   // namespace

// Limited to Tipo 'S', so a unification held by the same CPF is not picked up.
Resultado<bool> TSeparacao::LerSeparacao(const QString& cpfA)
{
    return LerSeparacaoOnde(*this, QStringLiteral("WHERE CpfA = ? AND Tipo = 'S' LIMIT 1"),
                            {cpfA});
}

// The id alone decides, with no condition on the type; FTipo tells afterwards what kind of record
// was read.
Resultado<bool> TSeparacao::LerSeparacao(int id)
{
    return LerSeparacaoOnde(*this, QStringLiteral("WHERE UnificacaoId = ?"), {id});
}

Resultado<QList<TSeparacaoDependente>> TSeparacao::getSeparacaoDependente(int id)
{
    auto q = registro::ConsultarAnual(
        FExercicio,
        QStringLiteral("SELECT Codigo, Nome, CPF FROM SeparacaoDependente WHERE UnificacaoId = ?"),
        {id});
    if (!q)
        return Resultado<QList<TSeparacaoDependente>>::Falha(q.Erro());
    QList<TSeparacaoDependente> lista;
    while (q.Valor().next()) {
        TSeparacaoDependente d;
        d.Codigo = q.Valor().value(0).toString();
        d.Nome = q.Valor().value(1).toString();
        d.Cpf = q.Valor().value(2).toString();
        lista << d;
    }
    return lista;
}

// Counts the dependant rows actually stored for the current id, whereas FQtdeDependente is the
// number written on the separation's record.
Resultado<int> TSeparacao::getQtdeDependente()
{
    auto q = registro::ConsultarAnual(
        FExercicio,
        QStringLiteral("SELECT COUNT(*) Qtde FROM SeparacaoDependente WHERE UnificacaoId = ?"),
        {FUnificacaoId});
    if (!q)
        return Resultado<int>::Falha(q.Erro());
    return q.Valor().next() ? q.Valor().value(0).toInt() : 0;
}

// Counts a simulated separation whether or not it was made official, since Unificada is not
// tested. A failed query answers false, as a CPF without separations does.
bool TSeparacao::getSeparacaoSimulada(const QString& cpf)
{
    auto q = registro::ConsultarAnual(
        FExercicio,
        QStringLiteral("SELECT 1 FROM Unificacao WHERE CpfA = ? AND Tipo = 'S' LIMIT 1"), {cpf});
    return q && q.Valor().next();
}

// Marks the record found by FUnificacaoId as official, with the moment of this call. False means
// an error, which is logged, or that no row has this id.
bool TSeparacao::AtualizarOficializacao()
{
    // Read once for both columns, so date and hour belong to the same instant even around
    // midnight.
    const QDateTime agora = AgoraLocal();
    const auto r = EmTransacao(
        FExercicio, {{QStringLiteral("UPDATE Unificacao SET Unificada = 1, DataUnificacao = ?, "
                                     "HoraUnificacao = ? WHERE UnificacaoId = ?"),
                      {agora.date().toString(QStringLiteral("yyyy-MM-dd")),
                       agora.time().toString(QStringLiteral("hh:mm:ss")), FUnificacaoId}}});
    if (!r)
        Falhou(QStringLiteral("AtualizarOficializacao"), r.Erro());
    return r && r.Valor() > 0;
}

// Takes back what AtualizarOficializacao wrote, with NULL for date and hour. Desfeita and
// DataDesfeita are not touched here, unlike the undo of a unification in TRetomadaOperacoes.
bool TSeparacao::AtualizarDesfazer()
{
    const auto r = EmTransacao(
        FExercicio, {{QStringLiteral("UPDATE Unificacao SET Unificada = 0, DataUnificacao = NULL, "
                                     "HoraUnificacao = NULL WHERE UnificacaoId = ?"),
                      {FUnificacaoId}}});
    if (!r)
        Falhou(QStringLiteral("AtualizarDesfazer"), r.Erro());
    return r && r.Valor() > 0;
}

// True means the statement ran, even when the separation had no dependants to delete.
bool TSeparacao::DeletarSeparacaoDependente()
{
    const auto r = EmTransacao(
        FExercicio, {{QStringLiteral("DELETE FROM SeparacaoDependente WHERE UnificacaoId = ?"),
                      {FUnificacaoId}}});
    if (!r)
        Falhou(QStringLiteral("DeletarSeparacaoDependente"), r.Erro());
    return bool(r);
}

// Reduces the result to yes or no; the error text has already been logged by
// ExcluirComDependentes.
bool TSeparacao::DeletarSeparacao()
{
    return ExcluirComDependentes().Ok();
}

// Checks the separation, deletes its dependants and then its record in one transaction, and after
// the commit sets the holder's declaration model. Up to the commit any problem is returned as a
// failure; after it the answer is a success.
ResultadoSimples TSeparacao::ExcluirComDependentes()
{
    const QString passo = QStringLiteral("DeletarSeparacao");
    auto falha = [&](const QString& erro) { return ResultadoSimples::Falha(Falhou(passo, erro)); };
    const auto banco = registro::ConexaoAnual(FExercicio);
    if (!banco)
        return falha(banco.Erro());
    // Declared outside the block because it is needed after the commit. The block ends the life of
    // the transaction object before the holder's registration is changed.
    QString cpf;
    {
        TTransacao t(banco.Valor());
        if (!t.Inicio())
            return falha(t.Inicio().Erro());
        auto dono = registro::Executar(
            banco.Valor(),
            QStringLiteral("SELECT CpfA, (SELECT COUNT(*) FROM SeparacaoDependente s WHERE "
                           "s.UnificacaoId = u.UnificacaoId) FROM Unificacao u "
                           "WHERE u.UnificacaoId = ?"),
            {FUnificacaoId});
        if (!dono)
            return falha(dono.Erro());
        // A missing record and one without dependants are both refused, so an id that belongs to a
        // plain unification with no dependant rows is not deleted through here.
        if (!dono.Valor().next() || dono.Valor().value(1).toInt() < 1)
            return falha(QStringLiteral("A separação %1 não tem dependentes.").arg(FUnificacaoId));
        // The CPF is copied before finish, which releases the row, and before the record that
        // holds it is deleted.
        cpf = dono.Valor().value(0).toString();
        dono.Valor().finish();
        // Dependants go first, so no dependant row is left pointing at a record already removed,
        // not even between the two statements.
        for (const QString& sql :
             {QStringLiteral("DELETE FROM SeparacaoDependente WHERE UnificacaoId = ?"),
              QStringLiteral("DELETE FROM Unificacao WHERE UnificacaoId = ?")}) {
            auto q = registro::Executar(banco.Valor(), sql, {FUnificacaoId});
            if (!q)
                return falha(q.Erro());
        }
        const ResultadoSimples r = t.Confirmar();
        if (!r)
            return falha(r.Erro());
    }
    // The holder's declaration model goes back to the complete one. The separation is gone
    // whatever happens here: a failure is only logged.
    TContribuinte contribuinte(FExercicio);
    const auto id = contribuinte.PesquisarCpf(cpf);
    if (!id) {
        Falhou(passo, id.Erro());
        return {};
    }
    // The holder has no registration in this exercise, so there is no model to change.
    if (id.Valor().isEmpty())
        return {};
    const ResultadoSimples modelo =
        contribuinte.AlterarModeloDeclaracao(1, id.Valor().toLongLong());
    if (!modelo)
        Falhou(passo, modelo.Erro());
    return {};
}
