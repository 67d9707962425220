// Migration of the legacy group, taxpayer, pending-item and price stores (TBaseDados steps).

#include <data/TBaseDados.h>

#include "ConversoesMigracao.h"
#include "MigracaoXml.h"
#include <data/Tdm.h>
#include <data/ValorBanco.h>

#include <common/Log.h>
#include <common/ModeloAno.h>
#include <platform/CaminhoArquivo.h>

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

using namespace migracao;

namespace {

// Log label for the group and taxpayer steps; the pending-item and price steps log under a local
// label of their own instead.
const QString kMigracao = QStringLiteral("Migração");

QString Num(qsizetype n)
{
    return QString::number(n);
}

// A value read strictly; its failure becomes the row's error.
template <typename T>
T Exigir(const Resultado<T>& r)
{
    // Turns a failed Resultado into an exception, so a row can be built in one expression and
    // still stop at its first bad value. Calls must sit inside a try that catches TErroMigracao.
    // Which try catches it decides whether one record or the whole file is given up.
    if (!r)
        throw TErroMigracao{r.Erro()};
    return r.Valor();
}

}  // namespace

// Copies the groups into the Grupo table and stops at the first one that cannot be stored.
// Representatives are only parked in ReprIdAntigo here, because the taxpayers they point to are
// inserted by MigrarContribuinteXml, which fills RepresentanteId afterwards. Run this step before
// that one. Returns true, and sets the kGrupo flag, also when the file loads but holds no groups.
bool TBaseDados::MigrarGrupoXml()
{
    const QString det = DetalheDados(QStringLiteral("grupo.xml"));
    const QString arquivo = Dados(QStringLiteral("Grupo.xml"));
    const int ic = NovaContagem(QStringLiteral("Grupo.xml"));
    // Progress marker that is written into the final failure message. Values 34 and 35 are set
    // when the copy check ends the step before any data is read, so they tell a differing copy
    // from a refused one.
    int passo = 1;
    // Starts as true and is lowered on each failure path. A file without items passes through none
    // of them, so it counts as migrated. MigrarContribuinteXml works the other way round, from
    // false.
    bool flag = true;
    // Must be cleared before the loop: the result is later taken from whether this text is empty,
    // so a message left by an earlier step would make this one fail.
    FErroDescricao.clear();
    FXmlMigrado.at(kGrupo) = false;
    OnProgresso(QStringLiteral("Iniciando migração dos grupos"), 0, 0);
    Log(kMigracao, QStringLiteral("Inicio da migração de dados do grupo.xml"), det);

    passo = 2;
    QString hash;
    // Nothing is read or inserted until the copy check has passed. Both bad outcomes skip the
    // whole import and leave the legacy file where it is.
    const ECopia copia = ProvarCopia(kMigracao, QStringLiteral("grupo.xml"), Dados(),
                                     QFileInfo(arquivo).fileName(), kGrupo, hash);
    if (copia == ECopia::Recusada) {
        passo = 35;
        flag = false;
    } else if (copia == ECopia::Diferente) {
        passo = 34;
        flag = false;
    } else {
        passo = 9;
        OnProgresso(QStringLiteral("Iniciando a migração dos dados."), 0, 0);
        Log(kMigracao, QStringLiteral("Abrindo tabela Grupo"));
        QSqlDatabase db = Banco();
        // Declared outside the try because the count of ignored records is worked out after the
        // catch. If loading throws, total is still 0 and no record is reported as ignored.
        qsizetype total = 0;
        qsizetype k = 0;
        try {
            passo = 10;
            Log(kMigracao, QStringLiteral("Tabela Grupo aberta com sucesso"),
                QStringLiteral("Total de Registros: ")
                    + ContarLinhas(db, QStringLiteral("Grupo")));
            passo = 11;
            Log(kMigracao, QStringLiteral("Abrindo o arquivo grupo.xml"), det);
            TXmlLegado xml;
            xml.Carregar(arquivo);
            passo = 12;
            const QList<pugi::xml_node> itens = Filhos(Filho(xml.Raiz(), "Grupos"));
            Log(kMigracao, QStringLiteral("Arquivo grupo.xml aberto com sucesso"),
                det + QStringLiteral(">>") + Num(itens.size()));
            total = itens.size();
            // Tells a root with no children from a group list with no entries, for the log only.
            // Neither branch touches flag, so both go on to the success path below.
            if (Filhos(xml.Raiz()).isEmpty()) {
                passo = 27;
                Log(kMigracao, QStringLiteral("Arquivo grupo.xml sem a tag Grupos"), det);
            } else if (itens.isEmpty()) {
                passo = 26;
                Log(kMigracao, QStringLiteral("Arquivo grupo.xml sem itens"), det);
            } else {
                passo = 17;
                OnProgresso(QStringLiteral("Migrando os dados do Grupo (0/") + Num(total)
                                + QStringLiteral(")"), 0, int(total));
                Log(kMigracao, QStringLiteral("Inicio da migração dos grupos"),
                    QStringLiteral("Total de Registros: ") + Num(total));
                for (const pugi::xml_node& g : itens) {
                    ++k;
                    passo = 20;
                    const QString texto = QStringLiteral("Migrando os dados do Grupo (") + Num(k)
                                          + QStringLiteral("/") + Num(total) + QStringLiteral(")");
                    OnProgresso(texto, int(k), int(total));
                    Log(kMigracao, texto);
                    passo = 21;
                    const QString id = Atributo(g, "id");
                    const QString descricao = Atributo(g, "descricao");
                    const QString representante = Atributo(g, "representante");
                    const QString reprid = Atributo(g, "reprid");
                    const QString email = Atributo(g, "email");
                    Log(kMigracao, QStringLiteral("Informacoes lidas."),
                        QStringList{id, descricao, representante, reprid, email}.join(
                            QStringLiteral(">>")));
                    passo = 22;
                    Log(kMigracao, QStringLiteral("Gravando na tabela Grupo."));
                    passo = 23;
                    QString erro;
                    // The inner try keeps a bad number inside the record being processed. It then
                    // takes the same path as a failed insert and is reported as a group that could
                    // not be registered, not as a failure to open the table.
                    try {
                        const qint64 numero = Exigir(InteiroEstrito(id));
                        // A blank or whitespace-only reprid means no representative and becomes an
                        // empty QVariant. Any other text must be a strict integer, or the record
                        // fails. The later update of RepresentanteId skips rows whose ReprIdAntigo
                        // is null.
                        const QVariant repr = reprid.trimmed().isEmpty()
                                                  ? QVariant()
                                                  : QVariant(Exigir(InteiroEstrito(reprid)));
                        // The legacy id is used twice: as the new key and as IdAntigo. Keeping the
                        // key unchanged lets the grupoid values of the taxpayer file be stored as
                        // they are, with no translation table.
                        erro = Inserir(db, QStringLiteral("Grupo"),
                                       {{QStringLiteral("GrupoId"), numero},
                                        {QStringLiteral("Descricao"), descricao},
                                        {QStringLiteral("Email"), TextoOuNulo(email)},
                                        {QStringLiteral("IdAntigo"), numero},
                                        {QStringLiteral("ReprIdAntigo"), repr}});
                    } catch (const TErroMigracao& e) {
                        erro = e.FMensagem;
                    }
                    if (!erro.isEmpty()) {
                        passo = 24;
                        FErroDescricao = QStringLiteral("Falha ao registrar grupo. Erro ") + erro;
                        Log(kMigracao, QStringLiteral("Falha ao inserir registro."), erro);
                        flag = false;
                        // The first failure ends the loop, since a group left out could be
                        // referred to by taxpayers later. Groups inserted before it are not undone
                        // here.
                        break;
                    }
                    passo = 25;
                    ++FContagens[ic].FMigrados;
                    Log(kMigracao, QStringLiteral("Registro gravado com sucesso."));
                }
                // Control also gets here after the break. FErroDescricao is then filled in, so
                // flag stays false.
                flag = FErroDescricao.isEmpty();
            }
            passo = 28;
            OnProgresso(QStringLiteral("Migrando os dados do Grupo (") + Num(k)
                            + QStringLiteral("/") + Num(total) + QStringLiteral(")"),
                        int(k), int(total));
            passo = 29;
            Log(kMigracao, QStringLiteral("Arquivo grupo.xml fechado"));
            // The legacy file is handed to ApagarDepois only when each group was stored, or when
            // there was none to store. After a failure it remains the source for the missing
            // records.
            if (flag) {
                passo = 30;
                ApagarDepois(arquivo, kMigracao, QStringLiteral("Grupo.xml"));
                OnProgresso(QStringLiteral("Arquivo migrado com sucesso."), int(total),
                            int(total));
            }
        } catch (const TErroMigracao& e) {
            passo = 32;
            FErroDescricao = QStringLiteral("Falha ao abrir a tabela Grupo. Erro ") + e.FMensagem;
            flag = false;
        }
        // Runs after success and after a caught error alike, so the log has a closing row count to
        // compare with the one taken at the start.
        passo = 33;
        Log(kMigracao, QStringLiteral("Fechando a tabela Grupo"),
            QStringLiteral("Total de Registros: ") + ContarLinhas(db, QStringLiteral("Grupo")));
        Log(kMigracao, QStringLiteral("Tabela de Grupo fechada com sucesso"));
        // The failing record and those never tried all count as ignored. With 10 groups and an
        // error on the 4th, 3 were migrated, so 10 - 3 = 7 are ignored.
        if (!flag)
            FContagens[ic].FIgnorados = int(total) - FContagens[ic].FMigrados;
    }
    FContagens[ic].FMantido = !flag;
    if (flag)
        Log(kMigracao, QStringLiteral("Migração do arquivo Grupo.Xml realizada com sucesso"));
    else
        Log(kMigracao, QStringLiteral("Migração do arquivo Grupo Xml falhou - Passo ")
                           + QString::number(passo), FErroDescricao);
    FXmlMigrado.at(kGrupo) = flag;
    return flag;
}

// Copies the taxpayers into Contribuinte, stopping at the first failure, and then links the groups
// to their representatives. It expects MigrarGrupoXml to have run, since it stores group ids
// unchanged and updates the Grupo rows. MigrarPendenciaXml in turn finds taxpayers by the Cpf
// stored here.
bool TBaseDados::MigrarContribuinteXml()
{
    const QString det = DetalheDados(QStringLiteral("contribuinte.xml"));
    const QString arquivo = Dados(QStringLiteral("Contribuinte.xml"));
    const int ic = NovaContagem(QStringLiteral("Contribuinte.xml"));
    // Becomes true only after the loop over a non-empty list ends without error. A file with no
    // taxpayers therefore ends as failed and is kept, whereas MigrarGrupoXml accepts an empty
    // list.
    bool f = false;
    FErroDescricao.clear();
    OnProgresso(QStringLiteral("Iniciando migração dos contribuintes"), 0, 0);
    Log(kMigracao, QStringLiteral("Inicio da migração de dados do contribuinte.xml"), det);
    FXmlMigrado.at(kContribuinte) = false;

    QString hash;
    const ECopia copia = ProvarCopia(kMigracao, QStringLiteral("contribuinte.xml"), Dados(),
                                     QFileInfo(arquivo).fileName(), kContribuinte, hash);
    // Lives outside the copy check because the ignored count at the end uses it on each path. When
    // the copy is not proven it stays 0, and no record is counted as ignored.
    qsizetype total = 0;
    if (copia == ECopia::Provada) {
        QSqlDatabase db = Banco();
        try {
            OnProgresso(QStringLiteral("Iniciando a migração dos dados."), 0, 0);
            Log(kMigracao, QStringLiteral("Abrindo tabela Contribuinte"));
            Log(kMigracao, QStringLiteral("Tabela Contribuinte aberta com sucesso"),
                QStringLiteral("Total de Registros: ")
                    + ContarLinhas(db, QStringLiteral("Contribuinte")));
            Log(kMigracao, QStringLiteral("Abrindo o arquivo contribuinte.xml"), det);
            TXmlLegado xml;
            xml.Carregar(arquivo);
            const QList<pugi::xml_node> itens = Filhos(Filho(xml.Raiz(), "Contribuintes"));
            total = itens.size();
            Log(kMigracao, QStringLiteral("Arquivo contribuinte.xml aberto com sucesso"),
                det + QStringLiteral(">>") + Num(total));
            qsizetype m = 0;
            if (itens.isEmpty()) {
                Log(kMigracao, QStringLiteral("Arquivo contribuinte.xml sem itens"), det);
            } else {
                OnProgresso(QStringLiteral("Migrando os dados do Contribuinte (0/") + Num(total)
                                + QStringLiteral(")"), 0, int(total));
                Log(kMigracao, QStringLiteral("Inicio da migração dos contribuintes"),
                    QStringLiteral("Total de Registros: ") + Num(total));
                // The attributes read from each taxpayer, in the order they appear in the log. The
                // names used further down when building the row must match these exactly: looking
                // up a missing key in the QHash gives an empty string, not an error, so a misspelt
                // name would pass as a blank attribute.
                static const char* const kAtributos[] = {
                    "id", "nome", "cpf", "email", "telefone", "grupoid", "observacao",
                    "saldoNegativo", "fechado", "perdasCapital", "outros", "travado",
                    "fatorSVM", "valorFixo", "descontoPorcentagem", "descontoValor", "gerouEP",
                    "consideraConjuge"};
                for (const pugi::xml_node& c : itens) {
                    ++m;
                    const QString texto = QStringLiteral("Migrando os dados do Contribuinte (")
                                          + Num(m) + QStringLiteral("/") + Num(total)
                                          + QStringLiteral(")");
                    OnProgresso(texto, int(m), int(total));
                    Log(kMigracao, texto);
                    // Created anew for each taxpayer, so no value can carry over from the previous
                    // one. The two lambdas below capture it by reference and live no longer than
                    // it does.
                    QHash<QString, QString> v;
                    QStringList lidos;
                    for (const char* nome : kAtributos) {
                        const QString valor = Atributo(c, nome);
                        v.insert(QString::fromLatin1(nome), valor);
                        lidos << valor;
                    }
                    Log(kMigracao, QStringLiteral("Informacoes lidas."),
                        lidos.join(QStringLiteral(">>")));
                    Log(kMigracao, QStringLiteral("Gravando na tabela Contribuinte."));
                    QString erro;
                    try {
                        // Reads an amount strictly and converts it for the database. It throws
                        // through Exigir, so it may only be called inside this try.
                        auto valor = [&v](const char* nome) {
                            const QString t = v.value(QString::fromLatin1(nome));
                            return GravarValor(Exigir(NumeroVirgulaEstrito(t)));
                        };
                        auto flagSN = [&v](const char* nome) {
                            return FlagSN(v.value(QString::fromLatin1(nome)));
                        };
                        const qint64 id = Exigir(InteiroEstrito(v.value(QStringLiteral("id"))));
                        const QString grupoid = v.value(QStringLiteral("grupoid"));
                        // Same rule as for reprid in the groups: blank means no group, anything
                        // else must be a strict integer.
                        const QVariant grupo = grupoid.trimmed().isEmpty()
                                                   ? QVariant()
                                                   : QVariant(Exigir(InteiroEstrito(grupoid)));
                        // All the values are converted while the argument list is built, so a bad
                        // one throws before Inserir is entered and leaves no partial row.
                        // AnoExercicio is not read from the file: each migrated taxpayer gets
                        // 2017. The legacy id serves both as ContribuinteId and as IdAntigo.
                        erro = Inserir(
                            db, QStringLiteral("Contribuinte"),
                            {{QStringLiteral("ContribuinteId"), id},
                             {QStringLiteral("Cpf"), TextoOuNulo(v.value(QStringLiteral("cpf")))},
                             {QStringLiteral("Nome"),
                              TextoOuNulo(v.value(QStringLiteral("nome")))},
                             {QStringLiteral("Email"),
                              TextoOuNulo(v.value(QStringLiteral("email")))},
                             {QStringLiteral("Telefone"),
                              TextoOuNulo(v.value(QStringLiteral("telefone")))},
                             {QStringLiteral("GrupoId"), grupo},
                             {QStringLiteral("Observacao"),
                              TextoOuNulo(v.value(QStringLiteral("observacao")))},
                             {QStringLiteral("SaldoNegativo"), flagSN("saldoNegativo")},
                             {QStringLiteral("Fechado"), flagSN("fechado")},
                             {QStringLiteral("ValorPerdasCapital"), valor("perdasCapital")},
                             {QStringLiteral("ValorOutros"), valor("outros")},
                             {QStringLiteral("Travado"), flagSN("travado")},
                             {QStringLiteral("ValorFatorSVM"), valor("fatorSVM")},
                             {QStringLiteral("ValorFixo"), valor("valorFixo")},
                             {QStringLiteral("PorcentagemDesconto"), valor("descontoPorcentagem")},
                             {QStringLiteral("ValorDesconto"), valor("descontoValor")},
                             {QStringLiteral("GerouEP"), flagSN("gerouEP")},
                             {QStringLiteral("ConsiderarConjuge"), flagSN("consideraConjuge")},
                             {QStringLiteral("IdAntigo"), id},
                             {QStringLiteral("AnoExercicio"), QStringLiteral("2017")}});
                    } catch (const TErroMigracao& e) {
                        erro = e.FMensagem;
                    }
                    if (!erro.isEmpty()) {
                        FErroDescricao = QStringLiteral("Falha ao registrar contribuinte. Erro ")
                                         + erro;
                        Log(kMigracao, QStringLiteral("Falha ao inserir registro."), erro);
                        // As with the groups, one bad record ends the import, and the rows already
                        // inserted are not undone here.
                        break;
                    }
                    ++FContagens[ic].FMigrados;
                    Log(kMigracao, QStringLiteral("Registro gravado com sucesso."));
                }
                // Also reached after the break, where the error text set just before it keeps f
                // false. This relies on FErroDescricao having been cleared at the start.
                f = FErroDescricao.isEmpty();
                OnProgresso(QStringLiteral("Migrando os dados do Contribuinte (") + Num(m)
                                + QStringLiteral("/") + Num(total) + QStringLiteral(")"),
                            int(m), int(total));
            }
            Log(kMigracao, QStringLiteral("Arquivo contribuinte.xml fechado"));
            if (f) {
                ApagarDepois(arquivo, kMigracao, QStringLiteral("Contribuinte.xml"));
                OnProgresso(QStringLiteral("Arquivo migrado com sucesso."), int(total),
                            int(total));
            }
        } catch (const TErroMigracao& e) {
            FErroDescricao = QStringLiteral("Falha ao abrir a tabela Contribuinte. Erro ")
                             + e.FMensagem;
            // Needed because an error can still be thrown after f was set to true, and the code
            // below must then not run as if the import had succeeded.
            f = false;
        }
        Log(kMigracao, QStringLiteral("Fechando a tabela Contribuinte"),
            QStringLiteral("Total de Registros: ")
                + ContarLinhas(db, QStringLiteral("Contribuinte")));
        Log(kMigracao, QStringLiteral("Tabela de Contribuinte fechada com sucesso"));
        // Representatives can be linked only now that the taxpayers exist. Because ContribuinteId
        // kept the legacy id, the parked value is copied as it is: a group read with reprid 12 has
        // ReprIdAntigo 12 and gets RepresentanteId 12, the taxpayer whose id was 12. A failed
        // update is logged but does not change f, so the step still reports success.
        if (f) {
            Log(kMigracao, QStringLiteral("Atualizando os representantes dos grupos"));
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("UPDATE Grupo SET RepresentanteId = ReprIdAntigo "
                                      "WHERE ReprIdAntigo IS NOT NULL")))
                Log(kMigracao, QStringLiteral("Atualização dos representantes dos grupos "
                                              "realizada com sucesso"));
            else
                Log(kMigracao, QStringLiteral("Falha ao atualizar os representantes do grupo"),
                    q.lastError().text());
        }
    }
    // Counts the failing taxpayer together with those after it. If 50 were read and the 21st
    // failed, 20 were migrated and 50 - 20 = 30 are ignored.
    if (!f)
        FContagens[ic].FIgnorados = int(total) - FContagens[ic].FMigrados;
    FContagens[ic].FMantido = !f;
    if (f)
        Log(kMigracao, QStringLiteral("Migração do arquivo Contribuinte.Xml realizada com "
                                      "sucesso"));
    else
        Log(kMigracao, QStringLiteral("Migração do arquivo Contribuinte.Xml falhou"),
            FErroDescricao);
    FXmlMigrado.at(kContribuinte) = f;
    return f;
}

// Copies pending items, linking each to a taxpayer by Cpf, so the taxpayers must already be in the
// database. Unlike the two steps above, it goes on after a bad item, logging and counting it. The
// return value tells whether the copy check was passed or there was no file; items left behind
// show in the counts and in FMantido, not in the result.
bool TBaseDados::MigrarPendenciaXml()
{
    const QString rot = QStringLiteral("Pendencias");
    const QString det = DetalheDados(QStringLiteral("pendencia.xml"));
    const QString arquivo = Dados(QStringLiteral("Pendencia.xml"));
    FErroDescricao.clear();
    FXmlMigrado.at(kPendencia) = false;
    OnProgresso(QStringLiteral("Iniciando migração das pendências"), 0, 0);
    Log(rot, QStringLiteral("Inicio da migração de dados do pendencia.xml"), det);
    if (!QFileInfo(arquivo).isFile()) {
        // An office that never used pending items has no store: nothing to migrate.
        Log(rot, QStringLiteral("Arquivo pendencia.xml não encontrado; nada a migrar"), det);
        // The flag was set to false above, so it has to be raised before this early return. No
        // count entry has been created yet, and a missing file therefore leaves none.
        FXmlMigrado.at(kPendencia) = true;
        return true;
    }
    const int ic = NovaContagem(QStringLiteral("Pendencia.xml"));
    QString hash;
    const ECopia copia = ProvarCopia(rot, QStringLiteral("pendencia.xml"), Dados(),
                                     QFileInfo(arquivo).fileName(), kPendencia, hash);
    bool resultado = false;
    if (copia == ECopia::Provada) {
        QSqlDatabase db = Banco();
        qsizetype total = 0;
        // Tells a loop that reached its end from one cut short by an exception. The ignored count
        // alone cannot: when the file fails to load, total is 0 and so is the ignored count, which
        // would look like a complete import.
        bool lido = false;
        try {
            Log(rot, QStringLiteral("Abrindo o arquivo pendencia.xml"), det);
            TXmlLegado xml;
            xml.Carregar(arquivo);
            const QList<pugi::xml_node> itens = Filhos(Filho(xml.Raiz(), "Pendencias"));
            total = itens.size();
            Log(rot, QStringLiteral("Arquivo pendencia.xml aberto com sucesso"),
                det + QStringLiteral(">>") + Num(total));
            if (Filhos(xml.Raiz()).isEmpty())
                Log(rot, QStringLiteral("Arquivo pendencia.xml sem a tag Pendencias"), det);
            else if (itens.isEmpty())
                Log(rot, QStringLiteral("Arquivo pendencia.xml sem itens"), det);
            else
                Log(rot, QStringLiteral("Inicio da migração das pendencias"),
                    QStringLiteral("Total de Registros: ") + Num(total));
            for (const pugi::xml_node& p : itens) {
                OnProgresso(QStringLiteral("Migrando as pendências"), 0, 0);
                const QString observacoes = Atributo(p, "observacoes");
                const QString entrega = Atributo(p, "entrega");
                QString dataAlvo = Atributo(p, "dataAlvo");
                const QString contribuinte = Atributo(p, "contribuinte");
                const QString descricao = Atributo(p, "descricao");
                const QString codigo = Atributo(p, "codigo");
                // A blank target date is replaced by a fixed date before conversion, so DataAlvo
                // gets a value even when the file has none. The same date in entrega has another
                // meaning: it counts as not delivered.
                if (dataAlvo.trimmed().isEmpty())
                    dataAlvo = QStringLiteral("30/12/1899");
                // The item as one line of text, used in the messages for skipped items. It is the
                // only place codigo is used, as the value has no column in the insert below.
                QString e;
                for (const QString& x :
                     {contribuinte, codigo, descricao, dataAlvo, entrega, observacoes})
                    e += x + QStringLiteral(">>");
                // Without a taxpayer the row could not be linked to anything, so the item is
                // counted as ignored and the loop moves on.
                if (contribuinte.isEmpty()) {
                    Log(rot, QStringLiteral("Pendencia sem contribuinte relacionado."), e);
                    ++FContagens[ic].FIgnorados;
                    continue;
                }
                QSqlQuery q(db);
                // The contribuinte attribute is matched against Cpf, not against an id. The text
                // must be equal to what MigrarContribuinteXml stored. If several taxpayers share
                // it, the first row returned is used.
                q.prepare(QStringLiteral("SELECT ContribuinteId FROM Contribuinte WHERE Cpf = ?"));
                q.addBindValue(contribuinte);
                // A query that fails is a database problem, not a fault of this item, so it leaves
                // the loop for the outer catch. An empty result only skips the item.
                if (!q.exec())
                    throw TErroMigracao{Tdm::MensagemErro(q.lastError(), db)};
                if (!q.next()) {
                    Log(rot, QStringLiteral("Contribuinte não encontrado."), e);
                    ++FContagens[ic].FIgnorados;
                    continue;
                }
                const qint64 id = q.value(0).toLongLong();
                QString erro;
                // A date that cannot be converted costs only this item: the error is kept as text
                // and handled below like a failed insert.
                try {
                    const QString alvo =
                        Exigir(DataIsoDeDma(dataAlvo)) + QStringLiteral(" 00:00:00");
                    // Stays empty when entrega is blank or holds the placeholder date 30/12/1899,
                    // so an open item is stored without a delivery date. Any other text must
                    // convert, or the item fails.
                    QVariant fim;
                    if (!entrega.trimmed().isEmpty() && entrega != QLatin1String("30/12/1899"))
                        fim = Exigir(DataIsoDeDma(entrega)) + QStringLiteral(" 00:00:00");
                    // Built once and used for both the log text and the insert, so the logged
                    // command matches the values that are stored.
                    const QList<TColuna> colunas = {
                        {QStringLiteral("ContribuinteId"), id},
                        {QStringLiteral("Descricao"), descricao},
                        {QStringLiteral("DataAlvo"), alvo},
                        {QStringLiteral("Entrega"), fim},
                        {QStringLiteral("Observacoes"), observacoes}};
                    Log(rot, QStringLiteral("Comando de inclusão da pendencia."),
                        TextoInsert(QStringLiteral("Pendencia"), colunas));
                    erro = Inserir(db, QStringLiteral("Pendencia"), colunas);
                } catch (const TErroMigracao& x) {
                    erro = x.FMensagem;
                }
                if (erro.isEmpty()) {
                    ++FContagens[ic].FMigrados;
                    Log(rot, QStringLiteral("Comando executado com sucesso."));
                } else {
                    ++FContagens[ic].FIgnorados;
                    Log(rot, QStringLiteral("Comando executado com falha."), erro);
                }
            }
            lido = true;
        } catch (const TErroMigracao& x) {
            Log(rot, QStringLiteral("Falha ao abrir o arquivo pendencia.xml"),
                det + QStringLiteral(">>") + x.FMensagem);
            // Replaces the count kept so far, because items after the failure were never looked
            // at. With 10 items, 4 migrated and 1 skipped before the query failed, the count goes
            // from 1 to 10 - 4 = 6.
            FContagens[ic].FIgnorados = int(total) - FContagens[ic].FMigrados;
        }
        Log(rot, QStringLiteral("Arquivo pendencia.xml fechado"));
        // A store whose items were not all migrated stays where it is.
        if (lido && FContagens[ic].FIgnorados == 0) {
            ApagarDepois(arquivo, rot, QStringLiteral("Pendencia.xml"));
            OnProgresso(QStringLiteral("Arquivo migrado com sucesso."), int(total), int(total));
        } else {
            FContagens[ic].FMantido = true;
            Log(rot, QStringLiteral("Arquivo pendencia.xml mantido: itens não migrados"),
                QStringLiteral("Migrados: %1>>Não migrados: %2")
                    .arg(FContagens[ic].FMigrados)
                    .arg(FContagens[ic].FIgnorados));
        }
        // Set whatever the item counts are, even if the file could not be loaded. Callers that
        // need to know whether anything was left behind must look at FIgnorados and FMantido.
        resultado = true;
    } else {
        FContagens[ic].FMantido = true;
    }
    if (resultado)
        Log(rot, QStringLiteral("Migração do arquivo Pendencia.Xml realizada com sucesso"));
    else
        Log(rot, QStringLiteral("Migração do arquivo Pendencia.Xml falhou"), FErroDescricao);
    FXmlMigrado.at(kPendencia) = resultado;
    return resultado;
}

// Turns the attributes of one Precos element into a single row of Preco. It is all or nothing: one
// unreadable value means no row, and the file is kept. It uses nothing from the other three steps.
bool TBaseDados::MigrarPrecoXml()
{
    const QString rot = QStringLiteral("Preco");
    const QString det = DetalheDados(QStringLiteral("preco.xml"));
    const QString arquivo = Dados(QStringLiteral("Preco.xml"));
    FErroDescricao.clear();
    OnProgresso(QStringLiteral("Iniciando migração da tabela de preço"), 0, 0);
    Log(rot, QStringLiteral("Inicio da migração de dados do preco.xml"), det);
    FXmlMigrado.at(kPreco) = false;
    // A missing price file returns false and leaves the kPreco flag down, while a missing
    // pending-item file counts as success. FErroDescricao stays empty here and no count entry is
    // created.
    if (!QFileInfo(arquivo).isFile()) {
        Log(rot, QStringLiteral("Arquivo preco.xml não encontrado; nada a migrar"), det);
        return false;
    }
    const int ic = NovaContagem(QStringLiteral("Preco.xml"));
    QString hash;
    const ECopia copia = ProvarCopia(rot, QStringLiteral("preco.xml"), Dados(),
                                     QFileInfo(arquivo).fileName(), kPreco, hash);
    bool resultado = false;
    if (copia == ECopia::Provada) {
        QSqlDatabase db = Banco();
        Log(rot, QStringLiteral("Abrindo o arquivo preco.xml"), det);
        try {
            TXmlLegado xml;
            xml.Carregar(arquivo);
            Log(rot, QStringLiteral("Arquivo preco.xml aberto com sucesso"));
            const pugi::xml_node precos = Filho(xml.Raiz(), "Precos");
            // Each name serves twice: as the column name and, with its first letter in lower case,
            // as the attribute name. A name added here needs both a matching column in Preco and
            // an attribute spelt that way.
            static const char* const kCampos[] = {
                "ValorFontePagadoraTitular", "ValorFontePagadoraDependente",
                "ValorDoacaoPagamento", "ValorDeclaracaoBens", "ValorGanhoCapital",
                "ValorRendaVariavel", "ValorImovelRural", "ValorRendPessoaFisicaExterior",
                "ValorRendPJExigSuspTitular", "ValorRendPJExigSuspDependente",
                "ValorSimulacaoUnificacao", "ValorRelatoriosAnalise",
                "ValorEvolucaoPatrimonial", "ValorMinimo"};
            QList<TColuna> colunas;
            for (const char* campo : kCampos) {
                // QByteArray holds its own copy of the literal, so its first byte can be changed:
                // ValorMinimo becomes valorMinimo. XML attribute names are case-sensitive, and the
                // unchanged name would not be found.
                QByteArray atributo(campo);
                atributo[0] = char(QChar::toLower(uint(atributo[0])));
                // An absent attribute (or no Precos element) reads as empty: 0.
                const QString texto = QString::fromUtf8(precos.attribute(atributo.constData())
                                                            .value());
                const Resultado<Valor> v = NumeroMilharEstrito(texto);
                // Tested by hand instead of through Exigir so that the message can start with the
                // attribute name; otherwise the log would not show which price was unreadable.
                // Throwing here, before the insert, keeps a half-read price list out of the table.
                if (!v)
                    throw TErroMigracao{QString::fromLatin1(atributo) + QStringLiteral(": ")
                                        + v.Erro()};
                colunas << TColuna{QString::fromLatin1(campo), GravarValor(v.Valor())};
            }
            Log(rot, QStringLiteral("Instrução de inclusão."),
                TextoInsert(QStringLiteral("Preco"), colunas));
            const QString erro = Inserir(db, QStringLiteral("Preco"), colunas);
            // A failed insert is thrown to the catch below, which is the one place that records
            // the error text and the ignored count for parsing and database errors alike.
            if (!erro.isEmpty())
                throw TErroMigracao{erro};
            resultado = true;
            // The whole file yields one row, so the counts are 1 migrated or 1 ignored, whatever
            // the number of prices.
            FContagens[ic].FMigrados = 1;
        } catch (const TErroMigracao& e) {
            Log(rot, QStringLiteral("Falha na execução do comando de inserção."), e.FMensagem);
            FErroDescricao = e.FMensagem;
            FContagens[ic].FIgnorados = 1;
        }
        Log(rot, QStringLiteral("Arquivo preco.xml fechado"));
        // Placed after the try so that the file is handed over only once the row is known to be
        // stored.
        if (resultado) {
            ApagarDepois(arquivo, rot, QStringLiteral("Preco.xml"));
            OnProgresso(QStringLiteral("Arquivo migrado com sucesso."), 0, 0);
        }
    }
    // Outside the copy check, so a file whose copy was not proven is also marked as kept.
    FContagens[ic].FMantido = !resultado;
    if (resultado)
        Log(rot, QStringLiteral("Migração do arquivo Preco.Xml realizada com sucesso"));
    else
        Log(rot, QStringLiteral("Migração do arquivo Preco Xml falhou"), FErroDescricao);
    FXmlMigrado.at(kPreco) = resultado;
    return resultado;
}
