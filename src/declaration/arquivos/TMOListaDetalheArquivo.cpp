// The list of recorded files and the questions asked of it.

#include "TMOListaDetalheArquivo.h"

#include <QFileInfo>

TMOListaDetalheArquivo::~TMOListaDetalheArquivo()
{
    // From the last to the first, as they were recorded.
    while (!FDetalheArquivo.empty())
        FDetalheArquivo.pop_back();
}

TMODetalheArquivo& TMOListaDetalheArquivo::GeTMODetalheArquivo(int indice)
{
    return *FDetalheArquivo.at(static_cast<std::size_t>(indice));
}

const TMODetalheArquivo& TMOListaDetalheArquivo::GeTMODetalheArquivo(int indice) const
{
    return *FDetalheArquivo.at(static_cast<std::size_t>(indice));
}

void TMOListaDetalheArquivo::SeTMODetalheArquivo(int indice, const TMODetalheArquivo& detalhe)
{
    GeTMODetalheArquivo(indice).Assign(detalhe);
}

int TMOListaDetalheArquivo::Adicionar(const QString& arquivo)
{
    if (arquivo.isEmpty() || !QFileInfo::exists(arquivo) || ArquivoNaLista(arquivo))
        return -1;
    auto detalhe = std::make_unique<TMODetalheArquivo>();
    detalhe->SetArquivo(arquivo);
    FDetalheArquivo.push_back(std::move(detalhe));
    return RecordCount() - 1;
}

bool TMOListaDetalheArquivo::ArquivoNaLista(const QString& arquivo) const
{
    for (auto it = FDetalheArquivo.rbegin(); it != FDetalheArquivo.rend(); ++it) {
        if (*it && (*it)->Arquivo().compare(arquivo, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

int TMOListaDetalheArquivo::DetalheIndex(const QString& arquivo) const
{
    for (std::size_t i = 0; i < FDetalheArquivo.size(); ++i) {
        if (FDetalheArquivo[i] && FDetalheArquivo[i]->Arquivo() == arquivo)
            return static_cast<int>(i);
    }
    return -1;
}

bool TMOListaDetalheArquivo::ArquivoAlterado(const QString& arquivo)
{
    if (arquivo.isEmpty() || !QFileInfo::exists(arquivo))
        return false;
    const int i = DetalheIndex(arquivo);
    if (i < 0)
        return false;
    TMODetalheArquivo atual;
    atual.SetArquivo(arquivo);
    return GeTMODetalheArquivo(i).ArquivoAlterado(atual);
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
}
