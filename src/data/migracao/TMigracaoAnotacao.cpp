// The migration of the legacy notes store, anotacao.xml, into the Anotacao table.

#include "TMigracaoAnotacao.h"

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

// Moves the notes of anotacao.xml into the Anotacao table, finding each taxpayer by CPF. The
// file's copy must be proved before the connection is used, and a missing file ends the method
// early without being an error. Notes with no CPF, with an unknown CPF or refused by the database
// are counted as ignored, and any such note keeps the source file. Only a file read to its end
// with nothing ignored is handed over for deletion.
bool TMigracaoAnotacao::Migrar()
{
    const QString rot = QStringLiteral("Anotação");
    const QString det = DetalheDados(QStringLiteral("anotacao.xml"));
    const QString arquivo = Dados(QStringLiteral("Anotacao.xml"));
    bool resultado = false;
    Iniciar(rot, kAnotacao, QStringLiteral("Iniciando migração dos anotações"),
            QStringLiteral("Inicio da migração de dados do anotacao.xml"), det);
    if (!QFileInfo(arquivo).isFile()) {
        Log(rot, QStringLiteral("Arquivo anotacao.xml não encontrado; nada a migrar"), det);
        return true;
    }
    // From here on the file has an entry in the tally; the early return above leaves none for a
    // file that does not exist.
    const int ic = NovaContagem(QStringLiteral("Anotacao.xml"));
    QString hash;
    if (ProvarCopia(rot, QStringLiteral("anotacao.xml"), Dados(), QFileInfo(arquivo).fileName(),
                    kAnotacao, hash)
        != ECopia::Provada) {
        // The original is reported as kept, since nothing has been read from it and no row has
        // been written.
        FContagens[ic].FMantido = true;
        Log(rot, QStringLiteral("Migração do arquivo Anotação Xml falhou"), FErroDescricao);
        return false;
    }
    QSqlDatabase db = Banco();
    qsizetype total = 0;
    bool lido = false;
    try {
        Log(rot, QStringLiteral("Abrindo o arquivo anotacao.xml"), det);
        TXmlLegado xml;
        xml.Carregar(arquivo);
        // The notes are the children of the Anotacoes element, not of the root itself.
        const QList<pugi::xml_node> itens = Filhos(Filho(xml.Raiz(), "Anotacoes"));
        total = itens.size();
        Log(rot, QStringLiteral("Arquivo anotacao.xml aberto com sucesso"),
            det + QStringLiteral(">>") + QString::number(total));
        if (itens.isEmpty())
            Log(QStringLiteral("Migração"), QStringLiteral("Arquivo anotacao.xml sem itens"), det);
        else
            Log(rot, QStringLiteral("Inicio da migração das anotações"),
                QStringLiteral("Total de Registros: ") + QString::number(total));
        for (const pugi::xml_node& n : itens) {
            OnProgresso(QStringLiteral("Migrando as anotações"), 0, 0);
            const QString anotacao = Atributo(n, "anotacao");
            const QString cpf = Atributo(n, "contribuinte");
            if (cpf.isEmpty()) {
                Log(rot, QStringLiteral("Anotacao sem contribuinte relacionado."), anotacao);
                ++FContagens[ic].FIgnorados;
                continue;
            }
            // The lookup uses the CPF text as stored in the file, and 0 means no match. There is
            // no inner try in this loop, so a TErroMigracao raised here ends the reading and
            // leaves the later notes unread.
            const qint64 id = Procurar(db, QStringLiteral("Cpf"), cpf);
            if (id == 0) {
                Log(rot, QStringLiteral("Contribuinte não encontrado."),
                    cpf + QStringLiteral(">>") + anotacao + QStringLiteral(">>"));
                ++FContagens[ic].FIgnorados;
                continue;
            }
            const QList<TColuna> colunas = {{QStringLiteral("ContribuinteId"), id},
                                            {QStringLiteral("Anotacao"), anotacao}};
            Log(rot, QStringLiteral("Comando de inclusão da anotação."),
                TextoInsert(QStringLiteral("Anotacao"), colunas));
            // One note per taxpayer: a second note for the same CPF is refused and reported.
            const QString erro = Inserir(db, QStringLiteral("Anotacao"), colunas);
            if (erro.isEmpty()) {
                ++FContagens[ic].FMigrados;
                Log(rot, QStringLiteral("Comando executado com sucesso."));
            } else {
                // A refused second note for a CPF is counted here, so the file that holds its text
                // is not deleted.
                ++FContagens[ic].FIgnorados;
                Log(rot, QStringLiteral("Comando executado com falha."),
                    cpf + QStringLiteral(">>") + erro);
            }
        }
        lido = true;
    } catch (const TErroMigracao& e) {
        Log(rot, QStringLiteral("Falha ao abrir o arquivo anotacao.xml"),
            det + QStringLiteral(">>") + e.FMensagem);
        // Notes left unread are counted as ignored: with 8 notes, 5 migrated and 1 ignored, max(1,
        // 8 - 5) gives 3. If loading itself failed, total is 0 and only `lido` tells that
        // something went wrong.
        FContagens[ic].FIgnorados =
            qMax(FContagens[ic].FIgnorados, int(total) - FContagens[ic].FMigrados);
    }
    Log(rot, QStringLiteral("Arquivo anotacao.xml fechado"));
    // Both conditions are needed: `lido` covers a file that could not be read through, and the
    // count covers single notes that were left out. Deletion is requested, not done here, because
    // it must wait for the commit.
    if (lido && FContagens[ic].FIgnorados == 0) {
        ApagarDepois(arquivo, rot, QStringLiteral("Anotacao.xml"));
        OnProgresso(QStringLiteral("Arquivo migrado com sucesso."), int(total), int(total));
    } else {
        FContagens[ic].FMantido = true;
    }
    resultado = true;
    Log(rot, QStringLiteral("Migração do arquivo Anotacao.Xml realizada com sucesso"));
    FXmlMigrado.at(kAnotacao) = resultado;
    return resultado;
}
