// The migration of the legacy group store, grupo.xml, into the Grupo table.

#include "TMigracaoGrupo.h"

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

// Inserts one Grupo row for each child of the Grupos element in Grupo.xml, once ProvarCopia has
// proved the copy of the file. The first item that fails ends the loop and leaves its message in
// FErroDescricao, which also decides the outcome. From there flag drives the rest: whether the
// file goes to ApagarDepois, the FMantido mark in the counts, the kGrupo entry of FXmlMigrado and
// the return value. Alongside, passo holds a stage number that the closing failure log prints.
bool TMigracaoGrupo::Migrar()
{
    const QString det = DetalheDados(QStringLiteral("grupo.xml"));
    const QString arquivo = Dados(QStringLiteral("Grupo.xml"));
    // The position of this file's entry in FContagens; the counters and the FMantido mark below
    // are all reached through it.
    const int ic = NovaContagem(QStringLiteral("Grupo.xml"));
    int passo = 1;
    // Starts true, so a store without items ends as migrated: neither of the empty branches clears
    // it, the file goes to ApagarDepois and no row is counted.
    bool flag = true;
    Iniciar(ROTINA_MIGRACAO, kGrupo, QStringLiteral("Iniciando migração dos grupos"),
            QStringLiteral("Inicio da migração de dados do grupo.xml"), det);

    passo = 2;
    QString hash;
    const ECopia copia = ProvarCopia(ROTINA_MIGRACAO, QStringLiteral("grupo.xml"), Dados(),
                                     QFileInfo(arquivo).fileName(), kGrupo, hash);
    // On both of these outcomes the XML is not opened and no row is inserted. Nothing changes
    // passo afterwards, so the closing log shows 35 for a refused copy and 34 for a different one.
    if (copia == ECopia::Recusada) {
        passo = 35;
        flag = false;
    } else if (copia == ECopia::Diferente) {
        passo = 34;
        flag = false;
    } else {
        passo = 9;
        OnProgresso(QStringLiteral("Iniciando a migração dos dados."), 0, 0);
        Log(ROTINA_MIGRACAO, QStringLiteral("Abrindo tabela Grupo"));
        QSqlDatabase db = Banco();
        // Kept outside the try because FIgnorados is worked out from it after the catch. If
        // Carregar throws, it is still 0 and no item is counted as ignored.
        qsizetype total = 0;
        qsizetype k = 0;
        try {
            passo = 10;
            Log(ROTINA_MIGRACAO, QStringLiteral("Tabela Grupo aberta com sucesso"),
                QStringLiteral("Total de Registros: ")
                    + ContarLinhas(db, QStringLiteral("Grupo")));
            passo = 11;
            Log(ROTINA_MIGRACAO, QStringLiteral("Abrindo o arquivo grupo.xml"), det);
            TXmlLegado xml;
            xml.Carregar(arquivo);
            passo = 12;
            const QList<pugi::xml_node> itens = Filhos(Filho(xml.Raiz(), "Grupos"));
            Log(ROTINA_MIGRACAO, QStringLiteral("Arquivo grupo.xml aberto com sucesso"),
                det + QStringLiteral(">>") + Num(itens.size()));
            total = itens.size();
            // This test has to come before the one on itens, since the list is empty in this case
            // too and the log would report missing items instead of a missing tag.
            if (Filhos(xml.Raiz()).isEmpty()) {
                passo = 27;
                Log(ROTINA_MIGRACAO, QStringLiteral("Arquivo grupo.xml sem a tag Grupos"), det);
            } else if (itens.isEmpty()) {
                passo = 26;
                Log(ROTINA_MIGRACAO, QStringLiteral("Arquivo grupo.xml sem itens"), det);
            } else {
                passo = 17;
                OnProgresso(QStringLiteral("Migrando os dados do Grupo (0/") + Num(total)
                                + QStringLiteral(")"),
                            0, int(total));
                Log(ROTINA_MIGRACAO, QStringLiteral("Inicio da migração dos grupos"),
                    QStringLiteral("Total de Registros: ") + Num(total));
                for (const pugi::xml_node& g : itens) {
                    // Counts from 1 and includes the item in hand. If the third of five items
                    // fails, the last progress text reads 3/5 while FMigrados stays at 2.
                    ++k;
                    passo = 20;
                    const QString texto = QStringLiteral("Migrando os dados do Grupo (") + Num(k)
                                          + QStringLiteral("/") + Num(total) + QStringLiteral(")");
                    OnProgresso(texto, int(k), int(total));
                    Log(ROTINA_MIGRACAO, texto);
                    passo = 21;
                    const QString id = Atributo(g, "id");
                    const QString descricao = Atributo(g, "descricao");
                    const QString representante = Atributo(g, "representante");
                    const QString reprid = Atributo(g, "reprid");
                    const QString email = Atributo(g, "email");
                    Log(ROTINA_MIGRACAO, QStringLiteral("Informacoes lidas."),
                        QStringList{id, descricao, representante, reprid, email}.join(
                            QStringLiteral(">>")));
                    passo = 22;
                    Log(ROTINA_MIGRACAO, QStringLiteral("Gravando na tabela Grupo."));
                    passo = 23;
                    QString erro;
                    // A value that does not convert throws, while a failed insert returns its
                    // message. This inner catch turns the first into the second, so one test of
                    // erro handles both and the outer catch, whose message speaks of opening the
                    // table, is not reached.
                    try {
                        // The same number fills GrupoId and IdAntigo, so a migrated group keeps
                        // its legacy id as its key. An id that is empty or not a whole number
                        // fails the item.
                        const qint64 numero = Exigir(InteiroEstrito(id));
                        // A blank reprid is allowed and gives a QVariant without a value, not
                        // zero. Any other text must convert to an integer, or the item fails.
                        const QVariant repr = reprid.trimmed().isEmpty()
                                                  ? QVariant()
                                                  : QVariant(Exigir(InteiroEstrito(reprid)));
                        erro = Inserir(db, QStringLiteral("Grupo"),
                                       {{QStringLiteral("GrupoId"), numero},
                                        {QStringLiteral("Descricao"), descricao},
                                        {QStringLiteral("Email"), TextoOuNulo(email)},
                                        {QStringLiteral("IdAntigo"), numero},
                                        {QStringLiteral("ReprIdAntigo"), repr}});
                    } catch (const TErroMigracao& e) {
                        erro = e.FMensagem;
                    }
                    // One bad item stops the whole import; the items after it are not tried.
                    // Clearing flag and filling FErroDescricao here keeps the file from being
                    // handed to ApagarDepois.
                    if (!erro.isEmpty()) {
                        passo = 24;
                        FErroDescricao = QStringLiteral("Falha ao registrar grupo. Erro ") + erro;
                        Log(ROTINA_MIGRACAO, QStringLiteral("Falha ao inserir registro."), erro);
                        flag = false;
                        break;
                    }
                    passo = 25;
                    ++FContagens[ic].FMigrados;
                    Log(ROTINA_MIGRACAO, QStringLiteral("Registro gravado com sucesso."));
                }
                // The result depends on FErroDescricao alone, so text left in it by any earlier
                // step makes the migration count as failed even when every item was inserted.
                flag = FErroDescricao.isEmpty();
            }
            passo = 28;
            OnProgresso(QStringLiteral("Migrando os dados do Grupo (") + Num(k)
                            + QStringLiteral("/") + Num(total) + QStringLiteral(")"),
                        int(k), int(total));
            passo = 29;
            Log(ROTINA_MIGRACAO, QStringLiteral("Arquivo grupo.xml fechado"));
            // Only a run without errors may give up the legacy file. After a failure the items
            // that were not inserted exist only there and in its copy.
            if (flag) {
                passo = 30;
                ApagarDepois(arquivo, ROTINA_MIGRACAO, QStringLiteral("Grupo.xml"));
                OnProgresso(QStringLiteral("Arquivo migrado com sucesso."), int(total),
                            int(total));
            }
        } catch (const TErroMigracao& e) {
            passo = 32;
            FErroDescricao = QStringLiteral("Falha ao abrir a tabela Grupo. Erro ") + e.FMensagem;
            flag = false;
        }
        passo = 33;
        Log(ROTINA_MIGRACAO, QStringLiteral("Fechando a tabela Grupo"),
            QStringLiteral("Total de Registros: ") + ContarLinhas(db, QStringLiteral("Grupo")));
        Log(ROTINA_MIGRACAO, QStringLiteral("Tabela de Grupo fechada com sucesso"));
        // Counts the failed item together with those never reached. With 10 items and a failure on
        // the fourth, FMigrados is 3 and FIgnorados becomes 7.
        if (!flag)
            FContagens[ic].FIgnorados = int(total) - FContagens[ic].FMigrados;
    }
    FContagens[ic].FMantido = !flag;
    if (flag)
        Log(ROTINA_MIGRACAO,
            QStringLiteral("Migração do arquivo Grupo.Xml realizada com sucesso"));
    else
        Log(ROTINA_MIGRACAO,
            QStringLiteral("Migração do arquivo Grupo Xml falhou - Passo ")
                + QString::number(passo),
            FErroDescricao);
    FXmlMigrado.at(kGrupo) = flag;
    return flag;
}
