// Migration of the legacy unification store, simulacao.xml, into Unificacao.

#include "TMigracaoUnificacao.h"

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

// Copies each child of the Simulacoes element in Simulacao.xml into a Unificacao row, after
// ProvarCopia has proved the copy of the file. An item's attributes are first read into a hash,
// then converted into a column list, and only then inserted, so a value that does not convert
// leaves no row for that item. The first failure stops the loop and is kept in FErroDescricao.
// flag sums up the outcome and decides between ApagarDepois and a file marked as kept, and is also
// what FXmlMigrado and the caller receive.
bool TMigracaoUnificacao::Migrar()
{
    const QString rot = QStringLiteral("Migração");
    const QString det = DetalheDados(QStringLiteral("simulacao.xml"));
    const QString arquivo = Dados(QStringLiteral("Simulacao.xml"));
    // Starts false and can turn true only after the loop over the items. A copy that is not proved
    // or a file that does not load therefore ends as not migrated, with no further assignment
    // needed.
    bool flag = false;
    Iniciar(rot, kUnificacao, QStringLiteral("Iniciando migração das unificações de declaração"),
            QStringLiteral("Inicio da migração de dados do simulacao.xml"), det);
    if (!QFileInfo(arquivo).isFile()) {
        Log(rot, QStringLiteral("Arquivo simulacao.xml não encontrado; nada a migrar"), det);
        return true;
    }
    const int ic = NovaContagem(QStringLiteral("Simulacao.xml"));
    QString hash;
    if (ProvarCopia(rot, QStringLiteral("simulacao.xml"), Dados(), QFileInfo(arquivo).fileName(),
                    kUnificacao, hash)
        == ECopia::Provada) {
        QSqlDatabase db = Banco();
        // total and k live outside the try because the closing progress text and the FIgnorados
        // count use them after an error too. If the file does not load, both are 0.
        qsizetype total = 0;
        qsizetype k = 0;
        try {
            OnProgresso(QStringLiteral("Iniciando a migração dos dados."), 0, 0);
            Log(rot, QStringLiteral("Abrindo o arquivo simulacao.xml"), det);
            TXmlLegado xml;
            xml.Carregar(arquivo);
            const QList<pugi::xml_node> itens = Filhos(Filho(xml.Raiz(), "Simulacoes"));
            total = itens.size();
            Log(rot, QStringLiteral("Arquivo simulacao.xml aberto com sucesso"),
                det + QStringLiteral(">>") + Num(total));
            if (itens.isEmpty()) {
                Log(rot, QStringLiteral("Arquivo simulacao.xml sem itens"), det);
            } else {
                OnProgresso(QStringLiteral("Migrando os dados da Unificacao (0/") + Num(total)
                                + QStringLiteral(")"),
                            0, int(total));
                Log(rot, QStringLiteral("Inicio da migração das unificações"),
                    QStringLiteral("Total de Registros: ") + Num(total));
                // These names serve both as XML attributes and as keys of the hash below, so their
                // case matters: ContribUId has a capital C, unlike contribUNome and contribUCpf.
                // Their order is only that of the values in the log line.
                static const char* const ATRIBUTOS[] = {"id",
                                                        "codigoDependente",
                                                        "desfeitaEm",
                                                        "desfeita",
                                                        "unificadaHora",
                                                        "unificadaData",
                                                        "ContribUId",
                                                        "contribUNome",
                                                        "contribUCpf",
                                                        "unificada",
                                                        "hora",
                                                        "data",
                                                        "contribBId",
                                                        "contribBNome",
                                                        "contribBCpf",
                                                        "contribAId",
                                                        "contribANome",
                                                        "contribACpf"};
                for (const pugi::xml_node& u : itens) {
                    ++k;
                    OnProgresso(QStringLiteral("Migrando os dados do Unificacao (") + Num(k)
                                    + QStringLiteral("/") + Num(total) + QStringLiteral(")"),
                                int(k), int(total));
                    Log(rot, QStringLiteral("Migrando os dados da Unificacao (") + Num(k)
                                 + QStringLiteral("/") + Num(total) + QStringLiteral(")"));
                    // Made anew for each item, so an attribute missing from one item cannot take
                    // its value from the item before.
                    QHash<QString, QString> v;
                    QStringList lidos;
                    for (const char* a : ATRIBUTOS) {
                        v.insert(QString::fromLatin1(a), Atributo(u, a));
                        lidos << v.value(QString::fromLatin1(a));
                    }
                    Log(rot, QStringLiteral("Informacoes lidas."),
                        lidos.join(QStringLiteral(">>")) + QStringLiteral("|"));
                    Log(rot, QStringLiteral("Gravando na tabela Unificacao."));
                    QString erro;
                    // Conversions signal failure by throwing and Inserir by returning text. The
                    // inner catch brings both into erro, so they share the message and the break
                    // below.
                    try {
                        // A key that is not in ATRIBUTOS gives an empty string and no error. A
                        // column added below must have its attribute added to that list as well,
                        // or it would silently be stored empty.
                        auto at = [&v](const char* a) { return v.value(QString::fromLatin1(a)); };
                        // For the date an item must have: text that does not convert throws and
                        // fails the item. The time part is fixed at midnight, as the hour is
                        // stored in a column of its own.
                        auto data = [](const QString& d) {
                            return QVariant(Exigir(DataIsoDeDma(d)) + QStringLiteral(" 00:00:00"));
                        };
                        // For the dates that exist only once a unification was made or undone.
                        // Blank text gives a QVariant without a value and does not reach the
                        // conversion; text that is present but wrong still fails the item.
                        auto dataOpc = [&data](const QString& d) {
                            return d.trimmed().isEmpty() ? QVariant() : data(d);
                        };
                        // The unified taxpayer may be missing, so a blank id is stored without a
                        // value. The ids of A and B have no such test and must be whole numbers.
                        const QString uid = at("ContribUId");
                        // The list is complete before the log and the insert use it. If one of the
                        // conversions throws while it is being built, neither takes place, and the
                        // log shows only the values as they were read.
                        const QList<TColuna> colunas = {
                            {QStringLiteral("ContribuinteAId"),
                             Exigir(InteiroEstrito(at("contribAId")))},
                            {QStringLiteral("CpfA"), at("contribACpf")},
                            {QStringLiteral("NomeA"), at("contribANome")},
                            {QStringLiteral("ContribuinteBId"),
                             Exigir(InteiroEstrito(at("contribBId")))},
                            {QStringLiteral("CpfB"), at("contribBCpf")},
                            {QStringLiteral("NomeB"), at("contribBNome")},
                            {QStringLiteral("Data"), data(at("data"))},
                            {QStringLiteral("Hora"), at("hora")},
                            {QStringLiteral("Unificada"), FlagSN(at("unificada"))},
                            {QStringLiteral("ContribuinteUId"),
                             uid.trimmed().isEmpty() ? QVariant()
                                                     : QVariant(Exigir(InteiroEstrito(uid)))},
                            {QStringLiteral("CpfU"), TextoOuNulo(at("contribUCpf"))},
                            {QStringLiteral("NomeU"), TextoOuNulo(at("contribUNome"))},
                            {QStringLiteral("DataUnificacao"), dataOpc(at("unificadaData"))},
                            {QStringLiteral("HoraUnificacao"), TextoOuNulo(at("unificadaHora"))},
                            {QStringLiteral("Desfeita"), FlagSN(at("desfeita"))},
                            {QStringLiteral("DataDesfeita"), dataOpc(at("desfeitaEm"))},
                            {QStringLiteral("CodigoDependente"), at("codigoDependente")}};
                        Log(rot, QStringLiteral("Instrução de insert."),
                            TextoInsert(QStringLiteral("Unificacao"), colunas));
                        erro = Inserir(db, QStringLiteral("Unificacao"), colunas);
                    } catch (const TErroMigracao& e) {
                        erro = e.FMensagem;
                    }
                    // The items after the failed one are not tried. Rows inserted before it stay
                    // counted in FMigrados.
                    if (!erro.isEmpty()) {
                        FErroDescricao =
                            QStringLiteral("Falha ao registrar a unificação. Erro ") + erro;
                        Log(rot, QStringLiteral("Falha ao inserir registro."), erro);
                        break;
                    }
                    ++FContagens[ic].FMigrados;
                    Log(rot, QStringLiteral("Registro gravado com sucesso."));
                }
                // True only if no error text is present, so flag depends on FErroDescricao being
                // empty when the loop starts as well as on the items themselves.
                flag = FErroDescricao.isEmpty();
            }
        } catch (const TErroMigracao& e) {
            FErroDescricao = QStringLiteral("Falha ao processar migração da tabela Unificacao. "
                                            "Erro ")
                             + e.FMensagem;
            flag = false;
        }
        // Reported after success and failure alike. After a break, k is the number of the item
        // that failed: an error on the third of five shows 3/5.
        OnProgresso(QStringLiteral("Migrando os dados da Unificação (") + Num(k)
                        + QStringLiteral("/") + Num(total) + QStringLiteral(")"),
                    int(k), int(total));
        Log(rot, QStringLiteral("Arquivo simulacao.xml fechado"));
        if (flag) {
            ApagarDepois(arquivo, rot, QStringLiteral("Simulacao.xml"));
            OnProgresso(QStringLiteral("Arquivo migrado com sucesso."), int(total), int(total));
        } else {
            // Includes the failed item and those never reached. In the case of an error on the
            // third of five, FMigrados is 2 and this gives 3.
            FContagens[ic].FIgnorados = int(total) - FContagens[ic].FMigrados;
        }
    }
    // Runs for an unproved copy as well. FIgnorados is not computed on that path, because the
    // items were never read and their number is unknown.
    FContagens[ic].FMantido = !flag;
    if (flag)
        Log(rot, QStringLiteral("Migração do arquivo Simulacao.Xml realizada com sucesso"));
    else
        Log(rot, QStringLiteral("Migração do arquivo Simulacao.Xml falhou"), FErroDescricao);
    FXmlMigrado.at(kUnificacao) = flag;
    return flag;
}
