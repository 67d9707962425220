/*
 * Loads, saves, deletes, lists and imports the groups of taxpayers. The object's fields are the
 * working copy of one group: Ler and Pesquisar fill them through CarregarLinha, and Incluir and
 * Alterar write them back. Several lookups and both deletions start by clearing that copy, so a
 * loaded group does not survive them. The lookups and lists turn a database error into false, zero
 * or an empty or shorter result, whereas Incluir, Alterar and Importar return it. Importar ties
 * the pieces together: it loads or creates each group and then puts its representative into it.
 */
#include "TGrupo.h"

#include "BancoRegistro.h"
#include "TContribuinte.h"

#include <common/Log.h>

#include <data/TTransacao.h>
#include <data/Tdm.h>

#include <pugixml.hpp>

#include <QFile>
#include <QSqlQuery>

using registro::Executar;

namespace {

// The columns a group is loaded from, in CarregarLinha's order.
const QString SELECT_GRUPO =
    QStringLiteral("SELECT GrupoId, Descricao, RepresentanteId, Email, IdAntigo FROM Grupo");

// A null with a text type, for binding SQL NULL to a statement's parameter.
QVariant Nulo()
{
    return QVariant(QMetaType(QMetaType::QString));
}

// Blank means no representative and is stored as NULL. Text that is not a number would be stored
// as 0, since toLongLong gives 0 for it.
QVariant ReprParaBanco(const QString& reprId)
{
    return reprId.trimmed().isEmpty() ? Nulo() : QVariant(reprId.trimmed().toLongLong());
}

// The representative's name, "" when none or on error.
QString NomeRepresentante(const QSqlDatabase& banco, qint64 id)
{
    // An id below 1 means no representative, so no query is made.
    if (id < 1)
        return {};
    auto q = Executar(
        banco, QStringLiteral("SELECT Nome FROM Contribuinte WHERE ContribuinteId = ?"), {id});
    return q && q.Valor().next() ? q.Valor().value(0).toString() : QString();
}

// A missing attribute reads as empty text, so callers need no separate test for it.
QString Atributo(const pugi::xml_node& no, const char* nome)
{
    return QString::fromUtf8(no.attribute(nome).value());
}

}   // namespace

// FIdAntigo is left as it is, and Incluir and Alterar do read it.
void TGrupo::LimparInformacoes()
{
    FCodigo.clear();
    FDescricao.clear();
    FRepresentante.clear();
    FReprId.clear();
    FEmail.clear();
}

void TGrupo::CarregarRepresentante(qint64 representanteId)
{
    FRepresentante.clear();
    FReprId.clear();
    if (representanteId <= 0)
        return;
    // Set before the name is looked up: if that lookup fails, the id remains, and a later Alterar
    // still writes the link.
    FReprId = QString::number(representanteId);
    auto banco = registro::ConexaoRegistro(Exercicio());
    if (banco)
        FRepresentante = NomeRepresentante(banco.Valor(), representanteId);
}

// Loads the first group that meets the criteria given. An id of 0 or less and a blank description
// are each ignored; with both given, the group must match both.
bool TGrupo::Ler(qint64 pID, const QString& PDescricao)
{
    LimparInformacoes();
    auto banco = registro::ConexaoRegistro(Exercicio());
    if (!banco)
        return false;
    // The condition that is true for any row lets each criterion be added with AND, whichever
    // comes first. With no criterion at all, any one group may be loaded.
    QString sql = SELECT_GRUPO + QStringLiteral(" WHERE 1 = 1");
    QVariantList valores;
    if (pID > 0) {
        sql += QStringLiteral(" AND GrupoId = ?");
        valores << pID;
    }
    if (!PDescricao.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND Descricao = ?");
        valores << PDescricao.trimmed();
    }
    auto q = Executar(banco.Valor(), sql + QStringLiteral(" LIMIT 1"), valores);
    if (!q || !q.Valor().next())
        return false;
    CarregarLinha(q.Valor());
    return !FCodigo.isEmpty();
}

// Reads by position, so `linha` must come from SELECT_GRUPO and stand on a row.
void TGrupo::CarregarLinha(const QSqlQuery& linha)
{
    FCodigo = linha.value(0).toString();
    FDescricao = linha.value(1).toString();
    FEmail = linha.value(3).toString();
    FIdAntigo = linha.value(4).toLongLong();
    // A NULL representative reads as 0, which CarregarRepresentante takes as none.
    CarregarRepresentante(linha.value(2).toLongLong());
}

// Inserts the group from the fields and returns its new id. FCodigo is not changed, so the caller
// must store the id if it needs it there, as Importar does.
Resultado<QString> TGrupo::Incluir()
{
    auto banco = registro::ConexaoRegistro(Exercicio());
    if (!banco)
        return Resultado<QString>::Falha(banco.Erro());
    TTransacao transacao(banco.Valor());
    if (!transacao.Inicio())
        return Resultado<QString>::Falha(transacao.Inicio().Erro());
    const auto r = Executar(banco.Valor(),
                            QStringLiteral("INSERT INTO Grupo (Descricao, RepresentanteId, Email, "
                                           "IdAntigo) VALUES (?, ?, ?, ?)"),
                            {FDescricao, ReprParaBanco(FReprId), FEmail,
                             FIdAntigo > 0 ? QVariant(FIdAntigo) : Nulo()});
    if (!r)
        return Resultado<QString>::Falha(r.Erro());
    // Asked for on the inserting connection and before the commit, while the INSERT is still the
    // last statement run here.
    const auto id = Tdm::ObterID(banco.Valor());
    const ResultadoSimples c = transacao.Confirmar();
    if (!c)
        return Resultado<QString>::Falha(c.Erro());
    // The group is already committed at this point, so an id that could not be read gives a
    // successful empty text, not a failure.
    return id ? QString::number(id.Valor()) : QString();
}

// Overwrites description, e-mail and representative with whatever the fields hold, so they must be
// loaded or set first: after LimparInformacoes this would blank them in the database.
ResultadoSimples TGrupo::Alterar(qint64 pID)
{
    // COALESCE protects the stored IdAntigo: with FIdAntigo at 0 a NULL is bound and the old value
    // stays, while 57 replaces it. The values follow the order of the question marks, with `pID`
    // last for the WHERE.
    const auto r = registro::ExecutarEmTransacao(
        registro::ConexaoRegistro(Exercicio()),
        QStringLiteral("UPDATE Grupo SET Descricao = ?, Email = ?, RepresentanteId = ?, "
                       "IdAntigo = COALESCE(?, IdAntigo) WHERE GrupoId = ?"),
        {FDescricao, FEmail, ReprParaBanco(FReprId), FIdAntigo > 0 ? QVariant(FIdAntigo) : Nulo(),
         pID});
    return r ? ResultadoSimples() : ResultadoSimples::Falha(r.Erro());
}

// Deletes only the group's row and does not touch the taxpayers' GrupoId; ExcluirComIntegrantes is
// the one that detaches them. A failure goes to the log, and the caller gets only false.
bool TGrupo::Excluir(qint64 pID)
{
    LimparInformacoes();
    const auto r = registro::ExecutarEmTransacao(
        registro::ConexaoRegistro(Exercicio()),
        QStringLiteral("DELETE FROM Grupo WHERE GrupoId = ?"), {pID});
    if (!r)
        RegistrarLog(QStringLiteral("uTGrupo"), QStringLiteral("Excluir"),
                     QStringLiteral("Erro : ") + r.Erro());
    return r.Ok();
}

// The members are detached, not deleted: they stay in the registry without a group.
ResultadoSimples TGrupo::ExcluirComIntegrantes(qint64 pID)
{
    LimparInformacoes();
    auto banco = registro::ConexaoRegistro(Exercicio());
    if (!banco)
        return ResultadoSimples::Falha(banco.Erro());
    // One transaction covers both statements, so that members are not left detached from a group
    // that could not be deleted.
    TTransacao t(banco.Valor());
    ResultadoSimples r = t.Inicio();
    if (r.Ok()) {
        auto u = registro::Executar(
            banco.Valor(),
            QStringLiteral("UPDATE Contribuinte SET GrupoId = NULL WHERE GrupoId = ?"), {pID});
        // Runs only if the members were detached. `u` keeps the result of the last statement run,
        // so the error below is that of the step that failed.
        if (u)
            u = registro::Executar(banco.Valor(),
                                   QStringLiteral("DELETE FROM Grupo WHERE GrupoId = ?"), {pID});
        r = u ? t.Confirmar() : ResultadoSimples::Falha(u.Erro());
    }
    if (!r.Ok())
        RegistrarLog(QStringLiteral("uTGrupo"), QStringLiteral("ExcluirComIntegrantes"),
                     QStringLiteral("Erro : ") + r.Erro());
    return r;
}

// Zero stands both for an empty table and for a failed query.
int TGrupo::TotalGrupos()
{
    LimparInformacoes();
    auto q =
        registro::ConsultarRegistro(Exercicio(), QStringLiteral("SELECT COUNT(*) FROM Grupo"));
    return q && q.Valor().next() ? q.Valor().value(0).toInt() : 0;
}

// Loads the group that this taxpayer represents and returns its id, or empty text for none or an
// error. If the taxpayer represents several, the statement does not settle which one comes.
QString TGrupo::Pesquisar(const QString& v_sReprId)
{
    LimparInformacoes();
    auto q = registro::ConsultarRegistro(
        Exercicio(), SELECT_GRUPO + QStringLiteral(" WHERE RepresentanteId = ? LIMIT 1"),
        {v_sReprId.trimmed()});
    if (!q || !q.Valor().next())
        return {};
    CarregarLinha(q.Valor());
    return FCodigo;
}

// Blanks around the description are ignored both in the table and in the argument. The result 0,
// for no match or an error, is also the id that CarregarGroupListView gives to "Sem grupo
// definido".
qint64 TGrupo::RetornaCodigo(const QString& sDescrGrupo)
{
    LimparInformacoes();
    auto q = registro::ConsultarRegistro(
        Exercicio(), QStringLiteral("SELECT GrupoId FROM Grupo WHERE trim(Descricao) = ? LIMIT 1"),
        {sDescrGrupo.trimmed()});
    return q && q.Valor().next() ? q.Valor().value(0).toLongLong() : 0;
}

QString TGrupo::RetornaDescricao(const QString& v_sGrupoId)
{
    LimparInformacoes();
    auto q = registro::ConsultarRegistro(
        Exercicio(), QStringLiteral("SELECT Descricao FROM Grupo WHERE GrupoId = ?"),
        {v_sGrupoId.trimmed()});
    return q && q.Valor().next() ? q.Valor().value(0).toString() : QString();
}

// Each group is saved in a transaction of its own, so an error midway stops the import but leaves
// the groups before it stored.
ResultadoSimples TGrupo::Importar(const QString& v_sCaminho)
{
    const auto falhar = [&](const QString& erro) {
        RegistrarLog(QStringLiteral("uTGrupo"), QStringLiteral("Importar"),
                     QStringLiteral("Erro : ") + erro);
        return ResultadoSimples::Falha(erro);
    };
    pugi::xml_document doc;
    // encodeName turns the path into the bytes that the file system expects, so names with accents
    // open as well.
    const pugi::xml_parse_result lido = doc.load_file(
        QFile::encodeName(v_sCaminho).constData(), pugi::parse_default | pugi::parse_declaration);
    if (!lido)
        return falhar(
            QStringLiteral("Não foi possível ler o arquivo de grupos %1: %2 (posição %3).")
                .arg(v_sCaminho, QString::fromUtf8(lido.description()))
                .arg(lido.offset));
    // A file without a Grupos element gives a null node here: the loop does not run and the import
    // succeeds with nothing done.
    const pugi::xml_node grupos = doc.document_element().child("Grupos");
    for (pugi::xml_node no = grupos.first_child(); no; no = no.next_sibling()) {
        // Text between the elements also comes as nodes and must be skipped.
        if (no.type() != pugi::node_element)
            continue;
        const qint64 idAntigo = Atributo(no, "id").trimmed().toLongLong();
        // An id of 7 in the file updates the group whose GrupoId is 7 if there is one; otherwise a
        // new group is inserted, with 7 kept in IdAntigo. A missing or non-numeric id reads as 0
        // and goes straight to the insert.
        const bool existe = idAntigo > 0 && Ler(idAntigo);
        // The fields are set only after Ler, which clears them and may load the stored group; the
        // file's values must win.
        FCodigo = existe ? QString::number(idAntigo) : QString();
        FDescricao = Atributo(no, "descricao");
        FRepresentante = Atributo(no, "representante");
        FEmail = Atributo(no, "email");
        FIdAntigo = idAntigo;
        // The legacy representative is a legacy taxpayer number: it names the taxpayer that the
        // migration stored with that IdAntigo, or nobody.
        FReprId.clear();
        const QString reprAntigo = Atributo(no, "reprid").trimmed();
        if (!reprAntigo.isEmpty()) {
            auto banco = registro::ConexaoRegistro(Exercicio());
            if (!banco)
                return falhar(banco.Erro());
            auto q = Executar(banco.Valor(),
                              QStringLiteral("SELECT ContribuinteId FROM Contribuinte "
                                             "WHERE IdAntigo = ? LIMIT 1"),
                              {reprAntigo.toLongLong()});
            if (!q)
                return falhar(q.Erro());
            // No match is not an error: FReprId stays empty and the group is saved without a
            // representative.
            if (q.Valor().next())
                FReprId = q.Valor().value(0).toString();
        }
        if (existe) {
            const ResultadoSimples r = Alterar(idAntigo);
            if (!r)
                return falhar(r.Erro());
        } else {
            const auto r = Incluir();
            if (!r)
                return falhar(r.Erro());
            // The link below needs the id of the group just created.
            FCodigo = r.Valor();
        }
        if (!FReprId.isEmpty()) {
            TContribuinte contribuinte;
            // The taxpayer is loaded first and only the group is changed, so that the save works
            // on the data already stored. One who cannot be loaded is passed over without stopping
            // the import.
            if (contribuinte.LerContribuinte(FReprId.toLongLong())) {
                contribuinte.FGrupoId = FCodigo;
                const ResultadoSimples r =
                    contribuinte.AlterarContribuinte(FReprId.toLongLong(), true);
                if (!r)
                    return falhar(r.Erro());
            }
        }
    }
    // Otherwise a later Incluir or Alterar on this object would write the old id of the file's
    // last group.
    FIdAntigo = 0;
    return {};
}

// Gives the id as caption, then description, representative's name and e-mail. The name takes a
// further query for each group that has a representative; CarregaGridGrupos gets it with a join
// instead.
QList<TLinhaListView> TGrupo::CarregarListView()
{
    LimparInformacoes();
    QList<TLinhaListView> linhas;
    auto banco = registro::ConexaoRegistro(Exercicio());
    if (!banco)
        return linhas;
    auto q =
        Executar(banco.Valor(),
                 QStringLiteral("SELECT GrupoId, Descricao, RepresentanteId, Email FROM Grupo"));
    if (!q)
        return linhas;
    while (q.Valor().next()) {
        TLinhaListView l;
        l.Caption = q.Valor().value(0).toString();
        l.SubItens << q.Valor().value(1).toString()
                   << NomeRepresentante(banco.Valor(), q.Valor().value(2).toLongLong())
                   << q.Valor().value(3).toString();
        linhas.append(l);
    }
    return linhas;
}

QList<QPair<qint64, QString>> TGrupo::CarregarGroupListView()
{
    // The entry for 0 is there before the query runs, so it is returned even when the read fails.
    // It matches the id 0 that the taxpayer lists give to rows without a group.
    QList<QPair<qint64, QString>> grupos{{0, QStringLiteral("Sem grupo definido")}};
    auto q = registro::ConsultarRegistro(Exercicio(),
                                         QStringLiteral("SELECT GrupoId, Descricao FROM Grupo"));
    if (!q)
        return grupos;
    while (q.Valor().next())
        grupos.append({q.Valor().value(0).toLongLong(), q.Valor().value(1).toString()});
    return grupos;
}

QList<TLinhaGrupo> TGrupo::CarregaGridGrupos()
{
    QList<TLinhaGrupo> linhas;
    // The LEFT JOIN keeps groups without a representative, whose name then comes out empty.
    auto q = registro::ConsultarRegistro(
        Exercicio(), QStringLiteral("SELECT g.GrupoId, g.Descricao, c.Nome, g.Email FROM Grupo g "
                                    "LEFT JOIN Contribuinte c ON c.ContribuinteId = "
                                    "g.RepresentanteId"));
    if (!q)
        return linhas;
    while (q.Valor().next())
        linhas.append({q.Valor().value(0).toLongLong(), q.Valor().value(1).toString(),
                       q.Valor().value(2).toString(), q.Valor().value(3).toString()});
    return linhas;
}

QStringList TGrupo::CarregarListbox()
{
    QStringList itens;
    auto q = registro::ConsultarRegistro(Exercicio(),
                                         QStringLiteral("SELECT GrupoId, Descricao FROM Grupo"));
    if (!q)
        return itens;
    while (q.Valor().next())
        itens.append(q.Valor().value(0).toString() + QStringLiteral(" - ")
                     + q.Valor().value(1).toString());
    return itens;
}

// The first entry has the same "id - description" form as the others, with 0 for no group. It is
// present even when CarregarListbox comes back empty, whether from a failure or for lack of
// groups.
QStringList TGrupo::CarregarCombobox()
{
    return QStringList{QStringLiteral("0 - Sem grupo definido")} + CarregarListbox();
}
