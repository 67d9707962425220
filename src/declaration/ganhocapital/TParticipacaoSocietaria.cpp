// One sale of company shares or quotas of the capital-gains statement (an item of "pSocietarias").

#include "TParticipacaoSocietaria.h"

#include <declaration/TEscritorXml.h>

#include <cstring>

// Loads and writes one share sale, keeping an optional "colCPGC" child at its place among the
// others. CarregarDados first scans the children to note whether and where it stood, then lets the
// base class read the data. EscreverXml uses those two notes to put it back. LimparDados resets
// them, and the constructor calls it, so a new sale has no such child.
TParticipacaoSocietaria::TParticipacaoSocietaria()
{
    LimparDados();
}

const TDescricaoElemento& TParticipacaoSocietaria::Descricao() const
{
    using S = TParticipacaoSocietaria;
    // Entries stand in byte order of their names, capitals before small letters: "alienacaoAPrazo"
    // comes ahead of "alienacaoAnoAnterior".
    static const TDescricaoElemento d{
        {
            Texto("alienacaoAPrazo", &S::FalienacaoAPrazo),
            Texto("alienacaoAPrazoPartSocAux", &S::FalienacaoAPrazoPartSocAux),
            Texto("alienacaoAnoAnterior", &S::FalienacaoAnoAnterior),
            Texto("alienacaoParcial", &S::FalienacaoParcial),
            Texto("bemGrandeValor", &S::FbemGrandeValor),
            Texto("bemGrandeValorOperacao", &S::FbemGrandeValorOperacao),
            Texto("codigoOperacao", &S::FcodigoOperacao),
            Texto("corretagemAnosAnteriores", &S::FcorretagemAnosAnteriores),
            Texto("cpf", &S::Fcpf),
            Dinheiro("custoCorretagem", &S::FcustoCorretagem),
            Texto("dataAlienacao", &S::FdataAlienacao),
            Texto("dataFimPermanencia", &S::FdataFimPermanencia),
            Texto("dataInicioPermanencia", &S::FdataInicioPermanencia),
            Texto("dataRecebimentoUltimaParcela", &S::FdataRecebimentoUltimaParcela),
            Texto("dataTransitoJulgado", &S::FdataTransitoJulgado),
            Texto("dataVencimentoTCM", &S::FdataVencimentoTCM),
            Texto("ganhoCapitalAlienacaoAnterior", &S::FganhoCapitalAlienacaoAnterior),
            Campo("motivoTransmissaoCausaMortisDecisaoJudicial",
                  &S::FmotivoTransmissaoCausaMortisDecisaoJudicial, "", ""),
            Texto("natureza", &S::Fnatureza),
            Texto("nomePaisDeclarante", &S::FnomePaisDeclarante),
            Texto("numeroItem", &S::FnumeroItem),
            Texto("recebimentoUltimaParcelaAnoAnterior", &S::FrecebimentoUltimaParcelaAnoAnterior),
            Texto("residenteBrasil", &S::FresidenteBrasil),
            Texto("temUltimaParcela", &S::FtemUltimaParcela),
            Dinheiro("valorAlienacao", &S::FvalorAlienacao),
            Campo("valorLiquidoRecebidoAnosAnteriores", &S::FvalorLiquidoRecebidoAnosAnteriores,
                  "0,00", "0,00"),
            Dinheiro("valorRecebidoAnosAnteriores", &S::FvalorRecebidoAnosAnteriores),
        },
        {
            "colGCapQuota",
            "adquirentes",
            "colecaoParcelaAlienacao",
            "consolidacao",
            "colCPGC",
        },
    };
    return d;
}

// The cases must keep the order of the child names in Descricao: the same index picks the name
// there and the object here.
TMOBase* TParticipacaoSocietaria::SubElemento(int indice)
{
    switch (indice) {
    case 0: return &FGCapQuota;
    case 1: return &FAdquirentes;
    case 2: return &FColecaoParcelaAlienacao;
    case 3: return &FConsolidacao;
    case 4: return &FColCPGC;
    default: return nullptr;
    }
}

namespace {

constexpr int QTD_ESCRITOS = 4;   // children written always; "colCPGC" (index 4) only when read
// Must stay the last index of the name list, as the scan in CarregarDados runs from 0 up to and
// including it.
constexpr int COL_CPGC = 4;

}   // namespace

void TParticipacaoSocietaria::LimparDados()
{
    // Named with its class, since a plain call would run this same method again without end.
    TMOSecao::LimparDados();
    FTemColCPGC = false;
    FDepoisColCPGC = -1;
}

void TParticipacaoSocietaria::CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto)
{
    // Where the first "colCPGC" stood: after the last known child before it.
    const auto& nomes = Descricao().SubElementos;
    // -1 means that no known child has been met yet.
    int ultimo = -1;
    for (pugi::xml_node f = elemento.first_child(); f; f = f.next_sibling()) {
        if (f.type() != pugi::node_element)
            continue;
        int i = -1;
        for (int k = 0; k <= COL_CPGC; ++k) {
            if (std::strcmp(nomes[static_cast<std::size_t>(k)], f.name()) == 0)
                i = k;
        }
        // Only the first "colCPGC" sets the place. With "colGCapQuota", "adquirentes", "colCPGC"
        // in the file, ultimo is 1 here, so it is written back after index 1. The place is thus
        // between -1 and 3, as ultimo reaches 4 only after this point.
        if (i == COL_CPGC && !FTemColCPGC) {
            FTemColCPGC = true;
            FDepoisColCPGC = ultimo;
        }
        // An unknown element leaves ultimo as it was, so it doesn't shift the noted place.
        if (i >= 0)
            ultimo = i;
    }
    TMOSecao::CarregarDados(elemento, contexto);
}

void TParticipacaoSocietaria::EscreverXml(TEscritorXml& saida, const char* nome) const
{
    // "colGCapQuota", "adquirentes", "colecaoParcelaAlienacao", "consolidacao"; a "colCPGC"
    // that was read goes back where it stood, with what stood after it.
    const auto& nomes = Descricao().SubElementos;
    // Writes the child only at the one place that matches, so the calls below, for -1 and then 0
    // to 3, yield it at most once.
    auto colCPGC = [&](int depois) {
        if (FTemColCPGC && FDepoisColCPGC == depois) {
            FColCPGC.EscreverXml(saida, nomes[COL_CPGC]);
            EscreverFilhosExtras(saida, COL_CPGC);
        }
    };
    saida.Abrir(nome);
    EscreverAtributos(saida);
    saida.FecharAbertura();
    // Extra children filed under -1 come ahead of the known ones.
    EscreverFilhosExtras(saida, -1);
    colCPGC(-1);
    // The four fixed children go out in index order, whatever their order in the file.
    for (int i = 0; i < QTD_ESCRITOS; ++i) {
        SubElementoLeitura(i)->EscreverXml(saida, nomes[static_cast<std::size_t>(i)]);
        EscreverFilhosExtras(saida, i);
        colCPGC(i);
    }
    // With a "colCPGC" the lambda has already written these extras; writing them again would
    // double them.
    if (!FTemColCPGC)
        EscreverFilhosExtras(saida, COL_CPGC);
    saida.Fechar(nome);
}
