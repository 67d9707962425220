// The dependants' income from individuals and abroad.

#include "TRendPFDependentes.h"

#include <declaration/TEscritorXml.h>

#include <common/Conversoes.h>

TRendPFDependentes::TRendPFDependentes()
{
    LimparDados();
}

const TDescricaoElemento& TRendPFDependentes::Descricao() const
{
    using T = TRendPFDependentes;
    static const TDescricaoElemento d{{
        Campo("tipoItens", &T::FTipoItens, "serpro.ppgd.irpf.rendpf.ItemRendPFDependente",
              "serpro.ppgd.irpf.rendpf.ItemRendPFDependente"),
        Dinheiro("totalAlugueis", &T::FTotalAlugueis),
        Dinheiro("totalDarfPago", &T::FTotalDarfPago),
        Dinheiro("totalDependentes", &T::FTotalDependentes),
        Dinheiro("totalExterior", &T::FTotalExterior),
        Dinheiro("totalImpostoPagoExteriorCompensar", &T::FTotalImpPagoExtComp),
        Dinheiro("totalLivroCaixa", &T::FTotalLivroCaixa),
        Dinheiro("totalOutros", &T::FTotalOutros),
        Dinheiro("totalPensao", &T::FTotalPensao),
        Dinheiro("totalPessoaFisica", &T::FTotalPessoaFisica),
        Dinheiro("totalPrevidencia", &T::FTotalPrevidencia),
    }};
    return d;
}

void TRendPFDependentes::LimparDados()
{
    TMOBase::LimparDados();
    while (!FRendPFDepCpfItem.V.empty())
        FRendPFDepCpfItem.V.pop_back();
}

void TRendPFDependentes::CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto)
{
    LimparDados();
    LerAtributos(elemento, contexto);
    for (pugi::xml_node f = elemento.first_child(); f; f = f.next_sibling()) {
        if (f.type() == pugi::node_pcdata && !*f.value())
            continue;   // the mark of an element written open and closed
        if (f.type() != pugi::node_element) {
            GuardarFilhoExtra(-1, f, contexto);
            continue;
        }
        auto bloco = std::make_unique<TRendPFDepCpfItem>();
        bloco->CarregarDados(f, contexto);
        FRendPFDepCpfItem.V.push_back(std::move(bloco));
    }
}

void TRendPFDependentes::EscreverXml(TEscritorXml& saida, const char* nome) const
{
    saida.Abrir(nome);
    EscreverAtributos(saida);
    saida.FecharAbertura();
    EscreverFilhosExtras(saida, -1);
    for (const auto& b : FRendPFDepCpfItem.V)
        b->EscreverXml(saida, "item");
    saida.Fechar(nome);
}

void TRendPFDependentes::CalcularTotais()
{
    Valor prev, pf, pensao, livro, ext, dep, darf, alug, impExt, outros;
    for (const auto& b : FRendPFDepCpfItem.V) {
        const TRendPFDep& r = b->FRendPFDep;
        prev += ConverteStringValor(r.FTotalPrevidencia);
        pf += ConverteStringValor(r.FTotalPessoaFisica);
        pensao += ConverteStringValor(r.FTotalPensao);
        livro += ConverteStringValor(r.FTotalLivroCaixa);
        ext += ConverteStringValor(r.FTotalExterior);
        dep += ConverteStringValor(r.FTotalDependentes);
        darf += ConverteStringValor(r.FTotalDarfPago);
        alug += ConverteStringValor(r.FTotalAlugueis);
        impExt += ConverteStringValor(r.FTotalImpPagoExtComp);
        outros += ConverteStringValor(r.FTotalOutros);
    }
    FTotalPrevidencia = ConverteValor(prev);
    FTotalPessoaFisica = ConverteValor(pf);
    FTotalPensao = ConverteValor(pensao);
    FTotalLivroCaixa = ConverteValor(livro);
    FTotalExterior = ConverteValor(ext);
    FTotalDependentes = ConverteValor(dep);
    FTotalDarfPago = ConverteValor(darf);
    FTotalAlugueis = ConverteValor(alug);
    FTotalImpPagoExtComp = ConverteValor(impExt);
    FTotalOutros = ConverteValor(outros);
}

TRendPFDepCpfItem& TRendPFDependentes::Add()
{
    return Add(std::make_unique<TRendPFDepCpfItem>());
}

TRendPFDepCpfItem& TRendPFDependentes::Add(std::unique_ptr<TRendPFDepCpfItem> bloco)
{
    FRendPFDepCpfItem.V.push_back(std::move(bloco));
    return *FRendPFDepCpfItem.V.back();
}

void TRendPFDependentes::Delete(int indice)
{
    if (indice >= 0 && indice < Count())
        FRendPFDepCpfItem.V.erase(FRendPFDepCpfItem.V.begin() + indice);
}
