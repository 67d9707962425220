// The legacy price store: read only, created with zero prices when missing.

#include "TPrecoXML.h"

#include <QDir>

namespace {

// Reads a single element of prices into the current fields and makes sure that none of them is
// left blank. The constructor sees to it that the file exists; Ler then opens it, checks the root
// name, loads the fields and tidies their texts. Prices stay texts throughout, with a decimal
// comma, and are not converted to numbers here.
const QString ZERO = QStringLiteral("0,00");

}   // namespace

const TDescricaoArmazem& TPrecoXML::Forma()
{
    // The fourteen attributes in the order the file writes them, on the one Precos element.
    static const TDescricaoArmazem forma{{"Fiscor", "Precos", nullptr, nullptr, nullptr},
                                         {{"valorFontePagadoraTitular", "", "0,00"},
                                          {"valorFontePagadoraDependente", "", "0,00"},
                                          {"valorDoacaoPagamento", "", "0,00"},
                                          {"valorDeclaracaoBens", "", "0,00"},
                                          {"valorGanhoCapital", "", "0,00"},
                                          {"valorRendaVariavel", "", "0,00"},
                                          {"valorImovelRural", "", "0,00"},
                                          {"valorRendPessoaFisicaExterior", "", "0,00"},
                                          {"valorRendPJExigSuspTitular", "", "0,00"},
                                          {"valorRendPJExigSuspDependente", "", "0,00"},
                                          {"valorSimulacaoUnificacao", "", "0,00"},
                                          {"valorRelatoriosAnalise", "", "0,00"},
                                          {"valorEvolucaoPatrimonial", "", "0,00"},
                                          {"valorMinimo", "", "0,00"}},
                                         "TPrecoXML",
                                         "preços",
                                         false,
                                         true};
    return forma;
}

// Forma is static, so it can be called here before the object exists. Its counter, item and number
// names are null because the prices sit on the list element itself, with no numbered items below
// it.
TPrecoXML::TPrecoXML(const QString& v_sArquivo) : TArmazemXmlLegado(v_sArquivo, Forma())
{
    GarantirArquivo();
}

ResultadoSimples TPrecoXML::Ler()
{
    const QString passo = QStringLiteral("Ler");
    // Cleared before anything can fail, so a failed Ler does not leave the prices of an earlier
    // one behind.
    LimparCampos();
    TDocumentoXmlLegado doc;
    const ResultadoSimples aberto = Abrir(doc, passo, false);
    if (!aberto)
        return aberto;
    // A document element of another name is not a price file; a missing Precos reads as zeros.
    if (QString::fromUtf8(doc.Raiz().name()) != QLatin1StringView(Forma().Formato.Raiz))
        return Falha(passo, QStringLiteral("O arquivo \"%1\" não é um arquivo de preços.")
                                .arg(QDir::toNativeSeparators(FArquivo)));
    LerCampos(doc.Lista(Forma().Formato.Lista));
    for (int i = 0; i < Forma().Campos.size(); ++i) {
        // Trims each price and fills in blank ones: " 12,50 " becomes "12,50", while "" and "  "
        // become "0,00". Other text stays as read, so a caller that calculates must still check
        // that it is a number.
        const QString valor = Campo(i).trimmed();
        DefinirCampo(i, valor.isEmpty() ? ZERO : valor);
    }
    return ResultadoSimples();
}
