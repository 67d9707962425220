// The migration of the legacy taxpayer store, contribuinte.xml, into the Contribuinte table.

#include "TMigracaoContribuinte.h"

#include "ConversoesMigracao.h"
#include "MigracaoXml.h"

#include <data/Tdm.h>
#include <data/ValorBanco.h>

#include <common/Log.h>
#include <common/ModeloAno.h>
#include <common/Valor.h>
#include <platform/CaminhoArquivo.h>

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

using namespace migracao;

// Copies the taxpayers of the legacy file into Contribuinte under their old ids and then links the
// groups to their representatives. The copy has to be proved before anything is read, and the
// first taxpayer that fails ends the run, leaving the earlier rows in place. The same flag decides
// the return value, the deletion of the file, the update of Grupo and the FXmlMigrado entry, so
// these four agree.
bool TMigracaoContribuinte::Migrar()
{
    const QString det = DetalheDados(QStringLiteral("contribuinte.xml"));
    // The path actually opened; det above serves just as detail text for the log.
    const QString arquivo = Dados(QStringLiteral("Contribuinte.xml"));
    const int ic = NovaContagem(QStringLiteral("Contribuinte.xml"));
    // Assumes failure. It turns true in one place, after the loop has gone through the taxpayers
    // without an error.
    bool f = false;
    Iniciar(ROTINA_MIGRACAO, kContribuinte, QStringLiteral("Iniciando migração dos contribuintes"),
            QStringLiteral("Inicio da migração de dados do contribuinte.xml"), det);

    QString hash;
    // The name comes from the path in use, so that the copy is made from the file as it is called
    // there, whatever the case of the label.
    const ECopia copia = ProvarCopia(ROTINA_MIGRACAO, QStringLiteral("contribuinte.xml"), Dados(),
                                     QFileInfo(arquivo).fileName(), kContribuinte, hash);
    // Lives outside the block because the ignored count at the end needs it, also when the copy
    // was not proved and it is still 0.
    qsizetype total = 0;
    if (copia == ECopia::Provada) {
        QSqlDatabase db = Banco();
        try {
            OnProgresso(QStringLiteral("Iniciando a migração dos dados."), 0, 0);
            Log(ROTINA_MIGRACAO, QStringLiteral("Abrindo tabela Contribuinte"));
            // The row count is logged here and again at the end, so the log shows how many rows
            // the run added.
            Log(ROTINA_MIGRACAO, QStringLiteral("Tabela Contribuinte aberta com sucesso"),
                QStringLiteral("Total de Registros: ")
                    + ContarLinhas(db, QStringLiteral("Contribuinte")));
            Log(ROTINA_MIGRACAO, QStringLiteral("Abrindo o arquivo contribuinte.xml"), det);
            TXmlLegado xml;
            xml.Carregar(arquivo);
            const QList<pugi::xml_node> itens = Filhos(Filho(xml.Raiz(), "Contribuintes"));
            total = itens.size();
            Log(ROTINA_MIGRACAO, QStringLiteral("Arquivo contribuinte.xml aberto com sucesso"),
                det + QStringLiteral(">>") + Num(total));
            qsizetype m = 0;
            // An empty file leaves f false: it is kept, the groups are not updated and the method
            // returns false. An empty property list is handled the other way, as a success.
            if (itens.isEmpty()) {
                Log(ROTINA_MIGRACAO, QStringLiteral("Arquivo contribuinte.xml sem itens"), det);
            } else {
                OnProgresso(QStringLiteral("Migrando os dados do Contribuinte (0/") + Num(total)
                                + QStringLiteral(")"),
                            0, int(total));
                Log(ROTINA_MIGRACAO, QStringLiteral("Inicio da migração dos contribuintes"),
                    QStringLiteral("Total de Registros: ") + Num(total));
                // Every name here is required in each taxpayer. The lambdas below look values up
                // by these same names, and QHash gives an empty string for an unknown key, so a
                // name mistyped in one of them would read as an empty value and not as a missing
                // attribute.
                static const char* const ATRIBUTOS[] = {"id",
                                                        "nome",
                                                        "cpf",
                                                        "email",
                                                        "telefone",
                                                        "grupoid",
                                                        "observacao",
                                                        "saldoNegativo",
                                                        "fechado",
                                                        "perdasCapital",
                                                        "outros",
                                                        "travado",
                                                        "fatorSVM",
                                                        "valorFixo",
                                                        "descontoPorcentagem",
                                                        "descontoValor",
                                                        "gerouEP",
                                                        "consideraConjuge"};
                for (const pugi::xml_node& c : itens) {
                    ++m;
                    const QString texto = QStringLiteral("Migrando os dados do Contribuinte (")
                                          + Num(m) + QStringLiteral("/") + Num(total)
                                          + QStringLiteral(")");
                    OnProgresso(texto, int(m), int(total));
                    Log(ROTINA_MIGRACAO, texto);
                    QHash<QString, QString> v;
                    // Keeps the values in the order of ATRIBUTOS for the log line, since a QHash
                    // has no fixed order.
                    QStringList lidos;
                    for (const char* nome : ATRIBUTOS) {
                        // Outside the inner try, so a missing attribute goes to the outer catch
                        // and ends the run from there.
                        const QString valor = Atributo(c, nome);
                        v.insert(QString::fromLatin1(nome), valor);
                        lidos << valor;
                    }
                    // Logged before any conversion, so when a value is refused the log already
                    // holds the raw texts of that taxpayer.
                    Log(ROTINA_MIGRACAO, QStringLiteral("Informacoes lidas."),
                        lidos.join(QStringLiteral(">>")));
                    Log(ROTINA_MIGRACAO, QStringLiteral("Gravando na tabela Contribuinte."));
                    QString erro;
                    try {
                        // Amounts in this file go through NumeroVirgulaEstrito, not the
                        // NumeroMilharEstrito of the simulation files. The two readers are not
                        // interchangeable. A refused value throws and is caught below.
                        auto valor = [&v](const char* nome) {
                            const QString t = v.value(QString::fromLatin1(nome));
                            return GravarValor(Exigir(NumeroVirgulaEstrito(t)));
                        };
                        auto flagSN = [&v](const char* nome) {
                            return FlagSN(v.value(QString::fromLatin1(nome)));
                        };
                        // The legacy id is kept as the key and repeated in IdAntigo. The update of
                        // Grupo at the end depends on this, because it copies old ids straight
                        // into RepresentanteId.
                        const qint64 id = Exigir(InteiroEstrito(v.value(QStringLiteral("id"))));
                        const QString grupoid = v.value(QStringLiteral("grupoid"));
                        // A taxpayer without a group gets NULL, not 0, which would be read as a
                        // group number. Both branches are wrapped in QVariant so that the
                        // conditional has a single type.
                        const QVariant grupo = grupoid.trimmed().isEmpty()
                                                   ? QVariant()
                                                   : QVariant(Exigir(InteiroEstrito(grupoid)));
                        // Cpf passes through TextoOuNulo, and the simulation step later skips
                        // taxpayers whose Cpf does not have 11 digits. AnoExercicio is a fixed
                        // text for each row and does not come from the file.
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
                        // Puts a failed conversion in the same variable as a failed insert, so
                        // both take the one error path below.
                        erro = e.FMensagem;
                    }
                    if (!erro.isEmpty()) {
                        FErroDescricao =
                            QStringLiteral("Falha ao registrar contribuinte. Erro ") + erro;
                        Log(ROTINA_MIGRACAO, QStringLiteral("Falha ao inserir registro."), erro);
                        // Stops at the first failure. Going on would leave a gap among the
                        // taxpayers, and groups could then be linked to a representative who was
                        // not inserted.
                        break;
                    }
                    ++FContagens[ic].FMigrados;
                    Log(ROTINA_MIGRACAO, QStringLiteral("Registro gravado com sucesso."));
                }
                // The result rests on the error text, so FErroDescricao must be empty when the
                // loop starts and must be set on each path that leaves it early.
                f = FErroDescricao.isEmpty();
                OnProgresso(QStringLiteral("Migrando os dados do Contribuinte (") + Num(m)
                                + QStringLiteral("/") + Num(total) + QStringLiteral(")"),
                            int(m), int(total));
            }
            Log(ROTINA_MIGRACAO, QStringLiteral("Arquivo contribuinte.xml fechado"));
            if (f) {
                ApagarDepois(arquivo, ROTINA_MIGRACAO, QStringLiteral("Contribuinte.xml"));
                OnProgresso(QStringLiteral("Arquivo migrado com sucesso."), int(total),
                            int(total));
            }
        } catch (const TErroMigracao& e) {
            FErroDescricao =
                QStringLiteral("Falha ao abrir a tabela Contribuinte. Erro ") + e.FMensagem;
            // Needed because an exception can also come after f has turned true, from the steps
            // that follow the loop.
            f = false;
        }
        Log(ROTINA_MIGRACAO, QStringLiteral("Fechando a tabela Contribuinte"),
            QStringLiteral("Total de Registros: ")
                + ContarLinhas(db, QStringLiteral("Contribuinte")));
        Log(ROTINA_MIGRACAO, QStringLiteral("Tabela de Contribuinte fechada com sucesso"));
        // Runs after the taxpayers because groups and taxpayers refer to each other: each taxpayer
        // row carries a GrupoId, while a group's representative is a taxpayer who does not exist
        // until now.
        if (f) {
            Log(ROTINA_MIGRACAO, QStringLiteral("Atualizando os representantes dos grupos"));
            QSqlQuery q(db);
            // Groups without an old representative are left untouched by the WHERE clause. A
            // failure here is logged and nothing more: f stays true and the file has already been
            // passed to ApagarDepois.
            if (q.exec(QStringLiteral("UPDATE Grupo SET RepresentanteId = ReprIdAntigo "
                                      "WHERE ReprIdAntigo IS NOT NULL")))
                Log(ROTINA_MIGRACAO, QStringLiteral("Atualização dos representantes dos grupos "
                                                    "realizada com sucesso"));
            else
                Log(ROTINA_MIGRACAO,
                    QStringLiteral("Falha ao atualizar os representantes do grupo"),
                    q.lastError().text());
        }
    }
    // Includes the taxpayer that failed and those not reached. With 100 in the file and a failure
    // on the 41st, 40 were migrated and 60 are ignored.
    if (!f)
        FContagens[ic].FIgnorados = int(total) - FContagens[ic].FMigrados;
    FContagens[ic].FMantido = !f;
    if (f)
        Log(ROTINA_MIGRACAO, QStringLiteral("Migração do arquivo Contribuinte.Xml realizada com "
                                            "sucesso"));
    else
        Log(ROTINA_MIGRACAO, QStringLiteral("Migração do arquivo Contribuinte.Xml falhou"),
            FErroDescricao);
    // Follows the real result, unlike the simulation step, which sets its entry to true once it
    // has run.
    FXmlMigrado.at(kContribuinte) = f;
    return f;
}
