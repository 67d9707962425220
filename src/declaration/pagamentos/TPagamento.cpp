// One payment made by the taxpayer.

#include "TPagamento.h"

#include <common/TextoXml.h>

TPagamento::TPagamento()
{
    LimparDados();
}

const TDescricaoElemento& TPagamento::Descricao() const
{
    using T = TPagamento;
    // A new payment starts with blank CPF masks and a zero sponsor contribution; a payment read
    // without them holds empty texts.
    static const TDescricaoElemento d{{
        Texto("codigo", &T::FCodigo),
        Campo("contribuicaoEntePatrocinador", &T::FContribuicaoEntePatrocinador, "0,00", ""),
        Campo("cpfAlimentando", &T::FCpfAlimentando, " . . - ", ""),
        Campo("cpfDependente", &T::FCpfDependente, " . . - ", ""),
        Texto("dependenteOuAlimentando", &T::FDependenteOuAlimentando),
        Texto("indice", &T::FIndice),
        Texto("niBeneficiario", &T::FNiBeneficiario),
        Texto("nitEmpregadoDomestico", &T::FNitEmpregadoDomestico),
        Texto("nomeBeneficiario", &T::FNomeBeneficiario),
        Dinheiro("parcelaNaoDedutivel", &T::FParcelaNaoDedutivel),
        Texto("tipo", &T::FTipo),
        Dinheiro("valorPago", &T::FValorPago),
    }};
    return d;
}

void TPagamento::EscreverXml(TEscritorXml& saida, const char* nome) const
{
    const QString nomeArquivo = TrataXMLTexto(TrataTextoXML(FNomeBeneficiario));
    if (nomeArquivo == FNomeBeneficiario) {
        TMOBase::EscreverXml(saida, nome);
        return;
    }
    TPagamento copia(*this);
    copia.FNomeBeneficiario = nomeArquivo;
    copia.TMOBase::EscreverXml(saida, nome);
}
