// The migration of the legacy price store, Preco.xml, into the Preco table.

#include "TMigracaoPreco.h"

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

// Builds a single Preco row from the attributes of the Precos element in Preco.xml. Every value is
// converted before the one insert, so a bad number leaves the table without a partial row.
// Conversion and insert errors meet in the same catch, which fills FErroDescricao. Only a
// completed insert sets resultado, and with it the file goes to ApagarDepois and FMantido is
// cleared.
bool TMigracaoPreco::Migrar()
{
    const QString rot = QStringLiteral("Preco");
    const QString det = DetalheDados(QStringLiteral("preco.xml"));
    const QString arquivo = Dados(QStringLiteral("Preco.xml"));
    Iniciar(rot, kPreco, QStringLiteral("Iniciando migração da tabela de preço"),
            QStringLiteral("Inicio da migração de dados do preco.xml"), det);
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
            // These are the column names, and the attribute names are derived from them. A new
            // price needs a column and an attribute that differ only in the case of the first
            // letter.
            static const char* const CAMPOS[] = {
                "ValorFontePagadoraTitular",  "ValorFontePagadoraDependente",
                "ValorDoacaoPagamento",       "ValorDeclaracaoBens",
                "ValorGanhoCapital",          "ValorRendaVariavel",
                "ValorImovelRural",           "ValorRendPessoaFisicaExterior",
                "ValorRendPJExigSuspTitular", "ValorRendPJExigSuspDependente",
                "ValorSimulacaoUnificacao",   "ValorRelatoriosAnalise",
                "ValorEvolucaoPatrimonial",   "ValorMinimo"};
            QList<TColuna> colunas;
            for (const char* campo : CAMPOS) {
                QByteArray atributo(campo);
                // XML names are case-sensitive, so the first letter has to be lowered before the
                // lookup: ValorMinimo is read from valorMinimo.
                atributo[0] = char(QChar::toLower(uint(atributo[0])));
                // An absent attribute (or no Precos element) reads as empty: 0.
                const QString texto =
                    QString::fromUtf8(precos.attribute(atributo.constData()).value());
                const Resultado<Valor> v = NumeroMilharEstrito(texto);
                // The attribute name is put in front of the message, since the conversion sees
                // only the text and could not tell which of the prices is wrong.
                if (!v)
                    throw TErroMigracao{QString::fromLatin1(atributo) + QStringLiteral(": ")
                                        + v.Erro()};
                colunas << TColuna{QString::fromLatin1(campo), GravarValor(v.Valor())};
            }
            Log(rot, QStringLiteral("Instrução de inclusão."),
                TextoInsert(QStringLiteral("Preco"), colunas));
            const QString erro = Inserir(db, QStringLiteral("Preco"), colunas);
            // Inserir reports failure through its returned text. Throwing it sends the failure to
            // the catch below and skips the lines that mark success.
            if (!erro.isEmpty())
                throw TErroMigracao{erro};
            resultado = true;
            // The whole file makes one row, so the counts are 1 migrated or, in the catch, 1
            // ignored, however many prices it holds.
            FContagens[ic].FMigrados = 1;
        } catch (const TErroMigracao& e) {
            Log(rot, QStringLiteral("Falha na execução do comando de inserção."), e.FMensagem);
            FErroDescricao = e.FMensagem;
            FContagens[ic].FIgnorados = 1;
        }
        Log(rot, QStringLiteral("Arquivo preco.xml fechado"));
        if (resultado) {
            ApagarDepois(arquivo, rot, QStringLiteral("Preco.xml"));
            OnProgresso(QStringLiteral("Arquivo migrado com sucesso."), 0, 0);
        }
    }
    // Also covers a copy that was not proved: resultado is still false then, and the file is
    // marked as kept without having been opened here.
    FContagens[ic].FMantido = !resultado;
    if (resultado)
        Log(rot, QStringLiteral("Migração do arquivo Preco.Xml realizada com sucesso"));
    else
        Log(rot, QStringLiteral("Migração do arquivo Preco Xml falhou"), FErroDescricao);
    FXmlMigrado.at(kPreco) = resultado;
    return resultado;
}
