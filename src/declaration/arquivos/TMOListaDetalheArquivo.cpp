// The list of recorded files and the questions asked of it.

#include "TMOListaDetalheArquivo.h"

#include <platform/TemposArquivo.h>

TMOListaDetalheArquivo::~TMOListaDetalheArquivo()
{
    // From the last to the first, as they were recorded.
    while (!FDetalheArquivo.empty())
        FDetalheArquivo.pop_back();
}

TMODetalheArquivo& TMOListaDetalheArquivo::GeTMODetalheArquivo(int indice)
{
    // The caller may change the path: look the paths up afresh next time.
    FIndicesSujos = true;
    return *FDetalheArquivo.at(static_cast<std::size_t>(indice));
}

const TMODetalheArquivo& TMOListaDetalheArquivo::GeTMODetalheArquivo(int indice) const
{
    return *FDetalheArquivo.at(static_cast<std::size_t>(indice));
}

void TMOListaDetalheArquivo::SeTMODetalheArquivo(int indice, const TMODetalheArquivo& detalhe)
{
    FDetalheArquivo.at(static_cast<std::size_t>(indice))->Assign(detalhe);
    FIndicesSujos = true;
}

void TMOListaDetalheArquivo::Indexar(int indice) const
{
    const QString& caminho = FDetalheArquivo[static_cast<std::size_t>(indice)]->Arquivo();
    FPorCaminho.insert(caminho, indice);   // the index of the first detail wins: see below
    FPorCaminhoDobrado.insert(caminho.toCaseFolded(), indice);
}

void TMOListaDetalheArquivo::ConferirIndices() const
{
    if (!FIndicesSujos)
        return;
    FPorCaminho.clear();
    FPorCaminhoDobrado.clear();
    // From the last to the first, so that the first detail of a path is the one kept.
    for (int i = RecordCount() - 1; i >= 0; --i)
        Indexar(i);
    FIndicesSujos = false;
}

int TMOListaDetalheArquivo::Acrescentar(const QString& arquivo, const TTemposArquivo& tempos)
{
    ConferirIndices();
    auto detalhe = std::make_unique<TMODetalheArquivo>();
    detalhe->SetArquivo(arquivo, tempos);
    FDetalheArquivo.push_back(std::move(detalhe));
    const int indice = RecordCount() - 1;
    if (!FPorCaminho.contains(arquivo))
        FPorCaminho.insert(arquivo, indice);
    const QString dobrado = arquivo.toCaseFolded();
    if (!FPorCaminhoDobrado.contains(dobrado))
        FPorCaminhoDobrado.insert(dobrado, indice);
    return indice;
}

int TMOListaDetalheArquivo::Adicionar(const QString& arquivo)
{
    if (arquivo.isEmpty() || ArquivoNaLista(arquivo))
        return -1;
    const TTemposArquivo tempos = LerTemposArquivo(arquivo);
    if (!tempos.Existe)
        return -1;
    return Acrescentar(arquivo, tempos);
}

bool TMOListaDetalheArquivo::ArquivoNaLista(const QString& arquivo) const
{
    ConferirIndices();
    return FPorCaminhoDobrado.contains(arquivo.toCaseFolded());
}

int TMOListaDetalheArquivo::DetalheIndex(const QString& arquivo) const
{
    ConferirIndices();
    return FPorCaminho.value(arquivo, -1);
}

bool TMOListaDetalheArquivo::ArquivoAlterado(const QString& arquivo)
{
    if (arquivo.isEmpty())
        return false;
    const int i = DetalheIndex(arquivo);
    if (i < 0)
        return false;
    const TTemposArquivo tempos = LerTemposArquivo(arquivo);
    if (!tempos.Existe)
        return false;
    return Detalhe(i).AtualizarSeAlterado(tempos);
}

void TMOListaDetalheArquivo::Assign(const TMOListaDetalheArquivo& origem)
{
    if (&origem == this)
        return;
    FDetalheArquivo.resize(origem.FDetalheArquivo.size());
    for (std::size_t i = 0; i < FDetalheArquivo.size(); ++i) {
        if (!FDetalheArquivo[i])
            FDetalheArquivo[i] = std::make_unique<TMODetalheArquivo>();
        if (origem.FDetalheArquivo[i])
            FDetalheArquivo[i]->Assign(*origem.FDetalheArquivo[i]);
        else
            FDetalheArquivo[i]->LimparDados();
    }
    FIndicesSujos = true;
}
