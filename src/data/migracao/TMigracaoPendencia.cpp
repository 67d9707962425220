// The migration of the legacy pending-item store, pendencia.xml, into the Pendencia table.

#include "TMigracaoPendencia.h"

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

// Turns each child of the Pendencias element in Pendencia.xml into a Pendencia row, linking it to
// a taxpayer by looking up its contribuinte attribute in Contribuinte.Cpf. The Contribuinte rows
// must therefore exist before this runs, or the items are skipped. An item that cannot be linked
// or inserted is counted in FIgnorados and the loop goes on; a failed lookup query or an
// unreadable file ends it. The return value says that the copy was proved and the pass was carried
// out, whereas FContagens tells whether all items got through.
bool TMigracaoPendencia::Migrar()
{
    const QString rot = QStringLiteral("Pendencias");
    const QString det = DetalheDados(QStringLiteral("pendencia.xml"));
    const QString arquivo = Dados(QStringLiteral("Pendencia.xml"));
    Iniciar(rot, kPendencia, QStringLiteral("Iniciando migração das pendências"),
            QStringLiteral("Inicio da migração de dados do pendencia.xml"), det);
    if (!QFileInfo(arquivo).isFile()) {
        // An office that never used pending items has no store: nothing to migrate.
        Log(rot, QStringLiteral("Arquivo pendencia.xml não encontrado; nada a migrar"), det);
        // Set here because this return skips the assignment at the end of the method. It also
        // comes before NovaContagem, so an absent store adds no entry to the counts.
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
        // Needed beside the FIgnorados test further down. If Carregar throws, total is still 0 and
        // FIgnorados comes out as 0 - 0 = 0, which by itself would look like a store with nothing
        // left behind.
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
                // A blank target date is replaced so that the conversion below has a date to work
                // on. DataAlvo then holds 30/12/1899 in its converted form, not an empty value.
                if (dataAlvo.trimmed().isEmpty())
                    dataAlvo = QStringLiteral("30/12/1899");
                // Used only in the log, to identify an item that is skipped before its insert
                // statement is built and logged.
                QString e;
                for (const QString& x :
                     {contribuinte, codigo, descricao, dataAlvo, entrega, observacoes})
                    e += x + QStringLiteral(">>");
                if (contribuinte.isEmpty()) {
                    Log(rot, QStringLiteral("Pendencia sem contribuinte relacionado."), e);
                    ++FContagens[ic].FIgnorados;
                    continue;
                }
                // Only the first row found is used. The text is compared as it was read, so the
                // CPF in the XML must be written just as it is in the table.
                QSqlQuery q(db);
                q.prepare(QStringLiteral("SELECT ContribuinteId FROM Contribuinte WHERE Cpf = ?"));
                q.addBindValue(contribuinte);
                // This throw lies outside the inner try, so it reaches the outer catch and ends
                // the loop. A query that cannot run would fail for the next items too, unlike a
                // CPF that is merely not found.
                if (!q.exec())
                    throw TErroMigracao{Tdm::MensagemErro(q.lastError(), db)};
                if (!q.next()) {
                    Log(rot, QStringLiteral("Contribuinte não encontrado."), e);
                    ++FContagens[ic].FIgnorados;
                    continue;
                }
                const qint64 id = q.value(0).toLongLong();
                QString erro;
                // A date that does not convert becomes an error text here, just like a failed
                // insert, so it costs this item only and the loop carries on.
                try {
                    const QString alvo =
                        Exigir(DataIsoDeDma(dataAlvo)) + QStringLiteral(" 00:00:00");
                    QVariant fim;
                    // For the delivery date, 30/12/1899 means the same as blank: fim stays without
                    // a value and Entrega gets no date. This differs from DataAlvo, where that
                    // same date is stored.
                    if (!entrega.trimmed().isEmpty() && entrega != QLatin1String("30/12/1899"))
                        fim = Exigir(DataIsoDeDma(entrega)) + QStringLiteral(" 00:00:00");
                    const QList<TColuna> colunas = {{QStringLiteral("ContribuinteId"), id},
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
                    // FErroDescricao is not set for a failed item; the message goes to the log and
                    // the failure shows in the count. With 5 items of which one fails, the loop
                    // ends with 4 migrated and 1 ignored.
                    ++FContagens[ic].FIgnorados;
                    Log(rot, QStringLiteral("Comando executado com falha."), erro);
                }
            }
            lido = true;
        } catch (const TErroMigracao& x) {
            Log(rot, QStringLiteral("Falha ao abrir o arquivo pendencia.xml"),
                det + QStringLiteral(">>") + x.FMensagem);
            // Assigned, not added, because the difference already includes the items skipped
            // earlier. With 10 items, 4 inserted, 1 skipped and an error on the sixth, it gives 6:
            // the skipped one and the 5 that were not completed.
            FContagens[ic].FIgnorados = int(total) - FContagens[ic].FMigrados;
        }
        Log(rot, QStringLiteral("Arquivo pendencia.xml fechado"));
        // A store whose items were not all migrated stays where it is.
        if (lido && FContagens[ic].FIgnorados == 0) {
            // An empty store gets here as well, since the loop has nothing to ignore and lido is
            // true.
            ApagarDepois(arquivo, rot, QStringLiteral("Pendencia.xml"));
            OnProgresso(QStringLiteral("Arquivo migrado com sucesso."), int(total), int(total));
        } else {
            FContagens[ic].FMantido = true;
            Log(rot, QStringLiteral("Arquivo pendencia.xml mantido: itens não migrados"),
                QStringLiteral("Migrados: %1>>Não migrados: %2")
                    .arg(FContagens[ic].FMigrados)
                    .arg(FContagens[ic].FIgnorados));
        }
        // Set whether or not the file was kept. A caller that needs to know about leftover items
        // has to look at FMantido and FIgnorados.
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
