// The declaration cache: recorded files with the declaration last loaded from each.

#include "TMOListaArquivoDeclaracao.h"

#include <declaration/TDeclaracao.h>

#include <QFileInfo>

TMOListaArquivoDeclaracao::TMOListaArquivoDeclaracao()
    : FMODeclaracao(std::make_unique<TDeclaracao>())
{
}

TMOListaArquivoDeclaracao::~TMOListaArquivoDeclaracao()
{
    for (auto& d : FDetalheArquivo) {
        if (d)
            d->SetMOObjeto(nullptr);
    }
}

void TMOListaArquivoDeclaracao::SetMODeclaracao(const TDeclaracao& declaracao)
{
    FMODeclaracao->Assign(declaracao);
}

TDeclaracao* TMOListaArquivoDeclaracao::Copia(int indice) const
{
    const auto i = static_cast<std::size_t>(indice);
    return indice >= 0 && i < FCopias.size() ? FCopias[i].get() : nullptr;
}

TDeclaracao& TMOListaArquivoDeclaracao::CriarCopia(int indice)
{
    const auto i = static_cast<std::size_t>(indice);
    if (FCopias.size() < FDetalheArquivo.size())
        FCopias.resize(FDetalheArquivo.size());
    if (!FCopias[i])
        FCopias[i] = std::make_unique<TDeclaracao>();
    GeTMODetalheArquivo(indice).SetMOObjeto(FCopias[i].get());
    return *FCopias[i];
}

void TMOListaArquivoDeclaracao::DescartarCopia(int indice)
{
    const auto i = static_cast<std::size_t>(indice);
    if (indice < 0 || i >= FCopias.size())
        return;
    GeTMODetalheArquivo(indice).SetMOObjeto(nullptr);
    FCopias[i].reset();
}

const TDeclaracao* TMOListaArquivoDeclaracao::DeclaracaoEmCache(int indice) const
{
    return Copia(indice);
}

int TMOListaArquivoDeclaracao::Adicionar(TDeclaracao& declaracao)
{
    const QString arquivo = declaracao.Arquivo();
    if (ArquivoNaLista(arquivo)) {
        const int indice = DetalheIndex(arquivo);
        if (indice < 0)
            return -1;
        TDeclaracao* copia = Copia(indice);
        if (ArquivoAlterado(arquivo) || !copia) {
            copia = &CriarCopia(indice);
            copia->Assign(declaracao);
        }
        declaracao.Assign(*copia);
        return indice;
    }
    const int indice = TMOListaDetalheArquivo::Adicionar(arquivo);
    if (indice < 0)
        return -1;
    CriarCopia(indice).Assign(declaracao);
    return indice;
}

int TMOListaArquivoDeclaracao::Carregar(TDeclaracao& declaracao, const QString& arquivo,
                                        bool parcial)
{
    const int listado = DetalheIndex(arquivo);
    if (listado >= 0 && QFileInfo::exists(arquivo)) {
        const TDeclaracao* copia = Copia(listado);
        const bool serve = copia
                           && (copia->EstadoCarga() == EEstadoCarga::Completo
                               || (parcial && copia->EstadoCarga() == EEstadoCarga::Parcial));
        if (serve && !ArquivoAlterado(arquivo)) {
            declaracao.Assign(*copia);
            return 0;
        }
    }

    // The times before the load: a rewrite during the load shows as a change next time.
    TMODetalheArquivo antes;
    antes.SetArquivo(arquivo);
    const int resultado = declaracao.CarregarXml(arquivo, parcial);
    if (resultado != 0 || arquivo.trimmed().isEmpty()) {
        DescartarCopia(listado);
        return resultado;
    }

    int indice = listado;
    if (indice < 0) {
        if (ArquivoNaLista(arquivo))
            return resultado;   // listed in another letter case: not recorded twice
        indice = TMOListaDetalheArquivo::Adicionar(arquivo);
        if (indice < 0)
            return resultado;
    }
    GeTMODetalheArquivo(indice).Assign(antes);
    CriarCopia(indice).Assign(declaracao);
    return resultado;
}

void TMOListaArquivoDeclaracao::Assign(const TMOListaArquivoDeclaracao& origem)
{
    if (&origem == this)
        return;
    for (int i = 0; i < static_cast<int>(FCopias.size()) && i < RecordCount(); ++i)
        DescartarCopia(i);
    FCopias.clear();
    TMOListaDetalheArquivo::Assign(origem);
    FMODeclaracao->Assign(*origem.FMODeclaracao);
}
