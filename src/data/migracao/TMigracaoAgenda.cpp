// The migration of the legacy agenda store, agenda.xml, into the Agenda table.

#include "TMigracaoAgenda.h"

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

// Moves the appointments of agenda.xml into the Agenda table, one insert per item, once the copy
// of the file has been proved. An item without a known taxpayer, or whose values cannot be
// converted or inserted, is counted as ignored and the loop goes on to the next. The tally then
// decides what happens to the source: its deletion is requested only when the whole file was read
// and nothing was ignored. A missing file counts as nothing to do, while an unproved copy ends the
// method before any row is written.
bool TMigracaoAgenda::Migrar()
{
    const QString rot = QStringLiteral("Agenda");
    const QString det = DetalheDados(QStringLiteral("Agenda.xml"));
    const QString arquivo = Dados(QStringLiteral("Agenda.xml"));
    Iniciar(rot, kAgenda, QStringLiteral("Iniciando migração dos compromissos"),
            QStringLiteral("Inicio da migração de dados do agenda.xml"), det);
    if (!QFileInfo(arquivo).isFile()) {
        Log(rot, QStringLiteral("Arquivo agenda.xml não encontrado; nada a migrar"), det);
        return true;
    }
    // The tally is kept as an index, not a reference, because a reference into FContagens could
    // dangle once the list grows.
    const int ic = NovaContagem(QStringLiteral("Agenda.xml"));
    QString hash;
    // The name on disk is taken from the resolved path, since its spelling may differ from the
    // literal used in the log.
    if (ProvarCopia(rot, QStringLiteral("Agenda.xml"), Dados(), QFileInfo(arquivo).fileName(),
                    kAgenda, hash)
        != ECopia::Provada) {
        FContagens[ic].FMantido = true;
        Log(rot, QStringLiteral("Migração do arquivo agenda.Xml falhou"), FErroDescricao);
        return false;
    }
    QSqlDatabase db = Banco();
    qsizetype total = 0;
    // Becomes true only after the last item. The counts alone cannot show a failed load: total
    // would still be 0, and so would the ignored items.
    bool lido = false;
    try {
        Log(rot, QStringLiteral("Abrindo o arquivo Agenda.xml"), det);
        TXmlLegado xml;
        xml.Carregar(arquivo);
        const QList<pugi::xml_node> itens = Filhos(Filho(xml.Raiz(), "Compromissos"));
        total = itens.size();
        Log(rot, QStringLiteral("Arquivo Agenda.xml aberto com sucesso"),
            det + QStringLiteral(">>") + QString::number(total));
        if (itens.isEmpty())
            Log(rot, QStringLiteral("Arquivo agenda.xml sem itens"),
                DetalheDados(QStringLiteral("agenda.xml")));
        else
            Log(rot, QStringLiteral("Inicio da migração dos compromissos"),
                QStringLiteral("Total de Registros: ") + QString::number(total));
        for (const pugi::xml_node& a : itens) {
            OnProgresso(QStringLiteral("Migrando os compromissos"), 0, 0);
            const QString observacoes = Atributo(a, "observacoes");
            const QString resptelefone = Atributo(a, "resptelefone");
            const QString respnome = Atributo(a, "respnome");
            const QString contribid = Atributo(a, "contribid");
            Atributo(a, "contribnome");
            const QString inicio = Atributo(a, "horarioinicio");
            const QString termino = Atributo(a, "horariotermino");
            const QString data = Atributo(a, "data");
            const QString id = Atributo(a, "id");
            QString reg;
            // Every field is followed by the separator, so the text ends in ">>" and an error can
            // be appended directly: "12>>3>>" and so on, then the message.
            for (const QString& x : {contribid, id, data, inicio, termino, observacoes})
                reg += x + QStringLiteral(">>");
            if (contribid.isEmpty()) {
                Log(rot, QStringLiteral("Compromisso sem contribuinte relacionado."), reg);
                ++FContagens[ic].FIgnorados;
                continue;
            }
            QString erro;
            // This inner try confines a conversion or lookup error to its own item; without it one
            // bad date would end the whole loop.
            try {
                const qint64 numero = Exigir(InteiroEstrito(contribid));
                const qint64 contribuinte = Procurar(db, QStringLiteral("ContribuinteId"), numero);
                if (contribuinte == 0) {
                    Log(rot, QStringLiteral("Contribuinte não encontrado."), reg);
                    ++FContagens[ic].FIgnorados;
                    continue;
                }
                // Both dates are converted while the list is being built, so an item with a bad
                // start or end never reaches the insert.
                const QList<TColuna> colunas = {
                    {QStringLiteral("DataInicio"), Exigir(DataHoraIsoDeAmd(data, inicio))},
                    {QStringLiteral("DataTermino"), Exigir(DataHoraIsoDeAmd(data, termino))},
                    {QStringLiteral("ContribuinteId"), contribuinte},
                    {QStringLiteral("ResponsavelNome"), respnome},
                    {QStringLiteral("ResponsavelTelefone"), resptelefone},
                    {QStringLiteral("Observacoes"), observacoes}};
                Log(rot, QStringLiteral("Comando de inclusão do compromisso."),
                    TextoInsert(QStringLiteral("Agenda"), colunas));
                erro = Inserir(db, QStringLiteral("Agenda"), colunas);
            } catch (const TErroMigracao& e) {
                erro = e.FMensagem;
            }
            // Conversion errors and database errors meet here in the same string; empty means that
            // the row was inserted.
            if (erro.isEmpty()) {
                ++FContagens[ic].FMigrados;
                Log(rot, QStringLiteral("Comando executado com sucesso."));
            } else {
                ++FContagens[ic].FIgnorados;
                Log(rot, QStringLiteral("Comando executado com falha."), reg + erro);
            }
        }
        lido = true;
    } catch (const TErroMigracao& e) {
        Log(rot, QStringLiteral("Falha ao abrir o arquivo agenda.xml"),
            DetalheDados(QStringLiteral("agenda.xml")) + QStringLiteral(">>") + e.FMensagem);
        // The items not reached are counted as ignored too. With 10 items, 4 migrated and 1
        // ignored when the error came, the result is max(1, 10 - 4) = 6.
        FContagens[ic].FIgnorados =
            qMax(FContagens[ic].FIgnorados, int(total) - FContagens[ic].FMigrados);
    }
    Log(rot, QStringLiteral("Arquivo agenda.xml fechado"));
    // One ignored item among many is enough to keep the file, as it is then the only place where
    // that appointment can still be found. A file that was read and has no items passes this test
    // and is removed.
    if (lido && FContagens[ic].FIgnorados == 0) {
        ApagarDepois(arquivo, rot, QStringLiteral("agenda.xml"));
        OnProgresso(QStringLiteral("Arquivo migrado com sucesso."), int(total), int(total));
    } else {
        FContagens[ic].FMantido = true;
    }
    Log(rot, QStringLiteral("Migração do arquivo agenda.Xml realizada com sucesso"));
    FXmlMigrado.at(kAgenda) = true;
    return true;
}
