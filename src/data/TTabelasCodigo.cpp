// Look-ups in the code tables and the unification records of the databases.

#include "TTabelasCodigo.h"

#include "TExercicio.h"
#include "Tdm.h"

#include <common/RotinasTexto.h>
#include <common/ServicosDeclaracao.h>

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace {

using Parametros = std::initializer_list<std::pair<QString, QVariant>>;

// Where a look-up reads: the exercise's yearly database or its registry's.
struct TOrigem
{
    // Held by reference, so the exercise must outlive the look-up; the origins here are built in
    // the call itself.
    const TExercicio& exercicio;
    // True reads through AbrirRegistro (states, municipalities, groups, taxpayers), false through
    // AbrirBanco (the tables of the year and the unifications). With the wrong value the query
    // goes to the other database.
    bool registro;
};

// Runs a read on that database; the query is positioned before the first row.
Resultado<QSqlQuery> Consultar(const TOrigem& origem, const QString& sql, Parametros parametros)
{
    // Checked first, so an exercise without data gives this message and no connection is opened.
    if (!origem.exercicio.TemDados())
        return Resultado<QSqlQuery>::Falha(QStringLiteral("O módulo de dados não foi criado."));
    Resultado<QSqlDatabase> banco =
        origem.registro ? origem.exercicio.AbrirRegistro() : origem.exercicio.AbrirBanco();
    if (!banco)
        return Resultado<QSqlQuery>::Falha(banco.Erro());
    QSqlQuery q(banco.Valor());
    // Has to be set before the query is prepared. Rows are then read once, in order, so callers
    // may go ahead with next() but not back.
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return Resultado<QSqlQuery>::Falha(Tdm::MensagemErro(q.lastError(), banco.Valor()));
    // Names carry their colon, as in ":sigla". Values are bound and not pasted into the SQL, so a
    // quote in a name such as "Pau d'Alho" cannot break the statement.
    for (const auto& [nome, valor] : parametros)
        q.bindValue(nome, valor);
    if (!q.exec())
        return Resultado<QSqlQuery>::Falha(Tdm::MensagemErro(q.lastError(), banco.Valor()));
    return q;
}

// The first column of every row.
Resultado<QStringList> Lista(const TOrigem& origem, const QString& sql, Parametros parametros)
{
    // Zero rows give an empty list, which is a success; only a failed query gives an error.
    Resultado<QSqlQuery> q = Consultar(origem, sql, parametros);
    if (!q)
        return Resultado<QStringList>::Falha(q.Erro());
    QStringList r;
    while (q.Valor().next())
        r << q.Valor().value(0).toString();
    return r;
}

// The first column of the first row; "" without rows.
Resultado<QString> Primeiro(const TOrigem& origem, const QString& sql, Parametros parametros)
{
    Resultado<QSqlQuery> q = Consultar(origem, sql, parametros);
    if (!q)
        return Resultado<QString>::Falha(q.Erro());
    // A NULL in the first row also reads as "", so callers cannot tell it from having no row.
    return q.Valor().next() ? q.Valor().value(0).toString() : QString();
}

// Alphabetical order of names as people read it: accents and letter case aside first, then the
// exact text, so the order is the same on every machine.
void OrdenarNomes(QStringList& nomes)
{
    // Compares by raw character codes would put "Á" after "Z". Here "Água Boa" is compared as
    // "Agua Boa" and comes before "Agudos".
    std::stable_sort(nomes.begin(), nomes.end(), [](const QString& a, const QString& b) {
        const int c =
            QString::compare(RemoverAcentuacao(a), RemoverAcentuacao(b), Qt::CaseInsensitive);
        // Names equal but for accents or case fall back to the exact text, so their order does not
        // depend on how the rows arrived.
        return c != 0 ? c < 0 : a < b;
    });
}

}   // namespace

// Comes in the database's order, without OrdenarNomes, since the abbreviations are plain letters.
Resultado<QStringList> TTabelasCodigo::CarregaUF(const TExercicio& exercicio)
{
    return Lista(TOrigem{exercicio, true},
                 QStringLiteral("SELECT Sigla FROM UnidadeFederacao ORDER BY Sigla"), {});
}

// Each entry is one text, code and description joined by " - ", so a caller that needs the code
// has to cut it at the separator.
Resultado<QStringList> TTabelasCodigo::CarregaNatOcupacao(const TExercicio& exercicio)
{
    return Lista(TOrigem{exercicio, false},
                 QStringLiteral("SELECT Codigo || ' - ' || Descricao FROM NaturezaOcupacao "
                                "ORDER BY Codigo"),
                 {});
}

// An unknown state makes the subquery NULL, which equals nothing, so the answer is an empty list
// and not an error.
Resultado<QStringList> TTabelasCodigo::CarregaMunicipio(const TExercicio& exercicio,
                                                        const QString& sigla)
{
    Resultado<QStringList> r =
        Lista(TOrigem{exercicio, true},
              QStringLiteral("SELECT M.Nome FROM Municipio M WHERE M.UnidadeFederacaoId = "
                             "(SELECT U.UnidadeFederacaoId FROM UnidadeFederacao U "
                             "WHERE U.Sigla = :sigla LIMIT 1) ORDER BY M.Nome"),
              {{QStringLiteral(":sigla"), sigla}});
    // The database's ORDER BY is not enough for accented names, so the list is sorted again, but
    // only when there is one.
    if (r)
        OrdenarNomes(r.Valor());
    return r;
}

// Sorted again after the query for the same reason as the municipalities.
Resultado<QStringList> TTabelasCodigo::CarregaGrupo(const TExercicio& exercicio)
{
    Resultado<QStringList> r =
        Lista(TOrigem{exercicio, true},
              QStringLiteral("SELECT Descricao FROM Grupo ORDER BY Descricao"), {});
    if (r)
        OrdenarNomes(r.Valor());
    return r;
}

// The inner join drops a taxpayer without a group, so that case and an unknown CPF both give "".
Resultado<QString> TTabelasCodigo::getDescricaoGrupoContribuinte(const TExercicio& exercicio,
                                                                 const QString& cpf)
{
    return Primeiro(TOrigem{exercicio, true},
                    QStringLiteral("SELECT G.Descricao FROM Contribuinte C "
                                   "JOIN Grupo G ON G.GrupoId = C.GrupoId WHERE C.Cpf = :cpf"),
                    {{QStringLiteral(":cpf"), cpf}});
}

// The name must match the stored one as the database compares texts; accents are not removed here.
// When names repeat within a state, the lowest MunicipioId is taken.
Resultado<TRecPesquisaMunicipio> TTabelasCodigo::PesquisaMunicipio(const TExercicio& exercicio,
                                                                   const QString& sigla,
                                                                   const QString& nome)
{
    Resultado<QSqlQuery> q = Consultar(
        TOrigem{exercicio, true},
        QStringLiteral("SELECT M.MunicipioId, M.Codigo, M.Nome FROM Municipio M "
                       "JOIN UnidadeFederacao U ON U.UnidadeFederacaoId = M.UnidadeFederacaoId "
                       "WHERE U.Sigla = :sigla AND M.Nome = :nome ORDER BY M.MunicipioId"),
        {{QStringLiteral(":sigla"), sigla}, {QStringLiteral(":nome"), nome}});
    if (!q)
        return Resultado<TRecPesquisaMunicipio>::Falha(q.Erro());
    // Without a match this record goes back as it was created, and as a success, so the caller has
    // to look at its contents to know whether a municipality was found.
    TRecPesquisaMunicipio r;
    if (q.Valor().next()) {
        r.MunicipioId = q.Valor().value(0).toInt();
        r.Codigo = q.Valor().value(1).toString();
        r.Nome = q.Valor().value(2).toString();
    }
    return r;
}

// Searches by code alone, across all states; a repeated code gives the row with the lowest
// MunicipioId.
Resultado<QString> TTabelasCodigo::LerMunicipio(const TExercicio& exercicio, const QString& codigo)
{
    return Primeiro(TOrigem{exercicio, true},
                    QStringLiteral("SELECT Nome FROM Municipio WHERE Codigo = :codigo "
                                   "ORDER BY MunicipioId"),
                    {{QStringLiteral(":codigo"), codigo}});
}

// The counterpart of CarregaNatOcupacao for one code: the description comes without the code in
// front.
Resultado<QString> TTabelasCodigo::LerNaturezaOcupacao(const TExercicio& exercicio,
                                                       const QString& codigo)
{
    return Primeiro(TOrigem{exercicio, false},
                    QStringLiteral("SELECT Descricao FROM NaturezaOcupacao WHERE Codigo = :codigo "
                                   "ORDER BY NaturezaOcupacaoId"),
                    {{QStringLiteral(":codigo"), codigo}});
}

// Matches the end of the stored code, so a code without its leading digits is still found: "12"
// matches "012" and also "112". When several match, the lowest OcupacaoPrincipal2Id wins.
Resultado<QString> TTabelasCodigo::LerOcupacaoPrincipal(const TExercicio& exercicio,
                                                        const QString& codigo)
{
    return Primeiro(TOrigem{exercicio, false},
                    QStringLiteral("SELECT Descricao FROM OcupacaoPrincipal2 "
                                   "WHERE Codigo LIKE '%' || :codigo "
                                   "ORDER BY OcupacaoPrincipal2Id"),
                    {{QStringLiteral(":codigo"), codigo}});
}

// Reads the general table of goods; rural goods have their own table, read by
// LerDescricaoBemRural, and the same code may mean something else there.
Resultado<QString> TTabelasCodigo::LerDescricaoBem(const TExercicio& exercicio,
                                                   const QString& codigo)
{
    return Primeiro(TOrigem{exercicio, false},
                    QStringLiteral("SELECT Descricao FROM TipoBem WHERE Codigo = :codigo "
                                   "ORDER BY TipoBemId"),
                    {{QStringLiteral(":codigo"), codigo}});
}

Resultado<QString> TTabelasCodigo::LerDescricaoBemRural(const TExercicio& exercicio,
                                                        const QString& codigo)
{
    return Primeiro(TOrigem{exercicio, false},
                    QStringLiteral("SELECT Descricao FROM TipoBemAtividadeRural "
                                   "WHERE Codigo = :codigo ORDER BY TipoBemAtividadeRuralId"),
                    {{QStringLiteral(":codigo"), codigo}});
}

// Has two ways in. With a group, it looks for the good by group and code; with a blank group,
// `codigo` is matched against AnoAnt instead. `campo` then chooses what is returned: empty gives
// the description, otherwise the column of that name.
Resultado<QString> TTabelasCodigo::LerDescricaoBem22(const TExercicio& exercicio,
                                                     const QString& codigo, const QString& grupo,
                                                     const QString& campo)
{
    // The positions are used below: 0 code, 1 description, 2 AnoAnt, 3 group code. The alias
    // CodigoGrp keeps the group's code apart from the good's when a column is sought by name.
    const QString selecao = QStringLiteral(
        "SELECT T.CODIGO, T.DESCRICAO, T.AnoAnt, G.Codigo AS CodigoGrp FROM TIPOBEM22 T "
        "JOIN GRUPOTIPOBEM22 G ON G.GRUPOTIPOBEM22ID = T.CODGRUPOTIPOID ");
    const bool comGrupo = !grupo.trimmed().isEmpty();
    const QString sql =
        selecao
        + (comGrupo ? QStringLiteral("WHERE G.Codigo = :grupo AND T.CODIGO = :codigo ")
                    : QStringLiteral("WHERE T.AnoAnt = :codigo "))
        + QStringLiteral("ORDER BY T.TipoBem22Id");
    // Each variant binds just the names its SQL contains, so the list of values has to follow
    // comGrupo as the WHERE clause does.
    Resultado<QSqlQuery> q =
        comGrupo
            ? Consultar(TOrigem{exercicio, false}, sql,
                        {{QStringLiteral(":grupo"), grupo}, {QStringLiteral(":codigo"), codigo}})
            : Consultar(TOrigem{exercicio, false}, sql, {{QStringLiteral(":codigo"), codigo}});
    if (!q) {
        // Unlike the other look-ups, this one adds the column asked for and the SQL text to the
        // error.
        return Resultado<QString>::Falha(QStringLiteral("Field:") + campo
                                         + QStringLiteral("  Sql:") + sql
                                         + QStringLiteral(" Erro: ") + q.Erro());
    }
    QSqlQuery& linha = q.Valor();
    if (!linha.next())
        return QString();
    static const QStringList proprios = {
        QStringLiteral("80"), QStringLiteral("62"), QStringLiteral("96"), QStringLiteral("26"),
        QStringLiteral("53"), QStringLiteral("54"), QStringLiteral("47")};
    // For these codes the answer is the code itself, whatever `campo` says. The test comes after
    // the row has been found, so a listed code with no row still gives "".
    if (proprios.contains(codigo))
        return codigo;
    if (campo.isEmpty())
        return linha.value(1).toString();
    // Asking for a column demands that the row carry exactly the code and group passed in,
    // compared as text; otherwise the answer is "".
    if (linha.value(0).toString() != codigo || linha.value(3).toString() != grupo)
        return QString();
    // QSqlRecord finds the name without regard to case, so "anoant" gives column 2. A name outside
    // the selection gives -1 and so "".
    const int coluna = linha.record().indexOf(campo);
    return coluna < 0 ? QString() : linha.value(coluna).toString();
}

// Finds the unification in which the CPF is on the CPFA side and returns its Tipo; the lowest
// UnificacaoId decides when there are several. Rows with Unificada other than 1 are ignored.
Resultado<QString> TTabelasCodigo::SimulacaoContribuintePrincipal(const TExercicio& exercicio,
                                                                  const QString& cpf)
{
    Resultado<QSqlQuery> q =
        Consultar(TOrigem{exercicio, false},
                  QStringLiteral("SELECT Tipo FROM Unificacao WHERE CPFA = :cpf AND Unificada = 1 "
                                 "ORDER BY UnificacaoId"),
                  {{QStringLiteral(":cpf"), cpf}});
    if (!q)
        return Resultado<QString>::Falha(q.Erro());
    // Having no unification is answered with "0" and not "", which is why Primeiro is not used
    // here.
    return q.Valor().next() ? q.Valor().value(0).toString() : QStringLiteral("0");
}

// The CPFB side of the same records. The query asks just whether a row exists, so the answer is
// whether next() finds one.
Resultado<bool> TTabelasCodigo::UnificacaoContribuinteB(const TExercicio& exercicio,
                                                        const QString& cpf)
{
    Resultado<QSqlQuery> q = Consultar(
        TOrigem{exercicio, false},
        QStringLiteral("SELECT 1 FROM Unificacao WHERE CPFB = :cpf AND Unificada = 1 LIMIT 1"),
        {{QStringLiteral(":cpf"), cpf}});
    if (!q)
        return Resultado<bool>::Falha(q.Erro());
    return q.Valor().next();
}

// The separation row holds no state of its own in this query: it counts when the unification it
// belongs to has Unificada = 1.
Resultado<bool> TTabelasCodigo::DependenteSeparado(const TExercicio& exercicio, const QString& cpf)
{
    Resultado<QSqlQuery> q =
        Consultar(TOrigem{exercicio, false},
                  QStringLiteral("SELECT 1 FROM SeparacaoDependente S "
                                 "JOIN Unificacao U ON U.UnificacaoId = S.UnificacaoId "
                                 "WHERE S.CPF = :cpf AND U.Unificada = 1 LIMIT 1"),
                  {{QStringLiteral(":cpf"), cpf}});
    if (!q)
        return Resultado<bool>::Falha(q.Erro());
    return q.Valor().next();
}

// Reads SeparacaoDependente alone and takes the oldest row by id, without looking at Unificada as
// DependenteSeparado does. Call that one when the state of the unification matters.
Resultado<int> TTabelasCodigo::getUnificacaoIdDepSeparado(const TExercicio& exercicio,
                                                          const QString& cpf)
{
    Resultado<QSqlQuery> q =
        Consultar(TOrigem{exercicio, false},
                  QStringLiteral("SELECT UnificacaoId FROM SeparacaoDependente WHERE CPF = :cpf "
                                 "ORDER BY SeparacaoDependenteId"),
                  {{QStringLiteral(":cpf"), cpf}});
    if (!q)
        return Resultado<int>::Falha(q.Erro());
    // 0 means the CPF has no separation row; a NULL id would read as 0 too.
    return q.Valor().next() ? q.Valor().value(0).toInt() : 0;
}
