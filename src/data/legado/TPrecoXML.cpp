// The legacy price store: read only, created with zero prices when missing.

#include "TPrecoXML.h"

#include "TDocumentoXmlLegado.h"

#include <platform/CaminhoArquivo.h>

namespace {

const char* const kRaiz = "Fiscor";
const char* const kPrecos = "Precos";
const QString kZero = QStringLiteral("0,00");

// The fourteen attributes in the order the file writes them.
const char* const kAtributos[14] = {
    "valorFontePagadoraTitular", "valorFontePagadoraDependente", "valorDoacaoPagamento",
    "valorDeclaracaoBens", "valorGanhoCapital", "valorRendaVariavel", "valorImovelRural",
    "valorRendPessoaFisicaExterior", "valorRendPJExigSuspTitular",
    "valorRendPJExigSuspDependente", "valorSimulacaoUnificacao", "valorRelatoriosAnalise",
    "valorEvolucaoPatrimonial", "valorMinimo"};

} // namespace

TPrecoXML::TPrecoXML(const QString& v_sArquivo) : FArquivo(v_sArquivo)
{
    if (!CaminhoExiste(FArquivo))
        CriarXML();
}

QString* TPrecoXML::Campo(int i)
{
    QString* campos[14] = {&FVlrFontePagadoraTit, &FVlrFontePagadoraDep, &FVlrDoacoesPgtos,
                           &FVlrDeclBens, &FVlrGanhoCapital, &FVlrRendaVariavel,
                           &FVlrImovelRural, &FVlrRendPF, &FVlrRendPJESTit, &FVlrRendPJESDep,
                           &FVlrSimulacao, &FVlrRelAnalise, &FVlrEvolPatrimonial, &FVlrMinino};
    return campos[i];
}

bool TPrecoXML::CriarXML()
{
    TDocumentoXmlLegado doc;
    pugi::xml_node precos = doc.NovaRaiz(kRaiz).append_child(kPrecos);
    for (const char* atributo : kAtributos)
        precos.append_attribute(atributo) = "0,00";
    return doc.Gravar(FArquivo);
}

bool TPrecoXML::Ler()
{
    if (!CaminhoExiste(FArquivo) && !CriarXML())
        return false;
    TDocumentoXmlLegado doc;
    if (!doc.Carregar(FArquivo))
        return false;
    // A document element of another name is not a price file; a missing Precos reads as zeros.
    if (QString::fromUtf8(doc.Raiz().name()) != QLatin1StringView(kRaiz))
        return false;
    const pugi::xml_node precos = doc.Raiz().child(kPrecos);
    for (int i = 0; i < 14; ++i) {
        const QString valor = AtributoXmlOu(precos, kAtributos[i], QString()).trimmed();
        *Campo(i) = valor.isEmpty() ? kZero : valor;
    }
    return true;
}
