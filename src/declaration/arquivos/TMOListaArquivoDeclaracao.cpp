// The declaration cache: recorded files with the declaration last loaded from each.

#include "TMOListaArquivoDeclaracao.h"

#include <declaration/TDeclaracao.h>
#include <platform/TemposArquivo.h>

TMOListaArquivoDeclaracao::TMOListaArquivoDeclaracao()
    : FMODeclaracao(std::make_unique<TDeclaracao>())
{}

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
    Detalhe(indice).SetMOObjeto(FCopias[i].get());
    return *FCopias[i];
}

void TMOListaArquivoDeclaracao::DescartarCopia(int indice)
{
    const auto i = static_cast<std::size_t>(indice);
    if (indice < 0 || i >= FCopias.size())
        return;
    Detalhe(indice).SetMOObjeto(nullptr);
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
            copia->LiberarArquivoLido();
        }
        declaracao.Assign(*copia);
        return indice;
    }
    const int indice = TMOListaDetalheArquivo::Adicionar(arquivo);
    if (indice < 0)
        return -1;
    TDeclaracao& copia = CriarCopia(indice);
    copia.Assign(declaracao);
    copia.LiberarArquivoLido();
    return indice;
}

int TMOListaArquivoDeclaracao::Obter(const QString& arquivo, bool parcial, TDeclaracao*& carregada)
{
    // One look at the file system per file: its times now, before any load.
    const TTemposArquivo tempos = LerTemposArquivo(arquivo);
    int indice = DetalheIndex(arquivo);
    if (indice >= 0 && tempos.Existe) {
        TDeclaracao* copia = Copia(indice);
        const bool serve = copia
                           && (copia->EstadoCarga() == EEstadoCarga::Completo
                               || (parcial && copia->EstadoCarga() == EEstadoCarga::Parcial));
        if (serve && !Detalhe(indice).AtualizarSeAlterado(tempos)) {
            carregada = copia;
            return 0;
        }
    }

    // A file listed in another letter case is loaded but not recorded twice.
    const bool registrar = indice >= 0 || !ArquivoNaLista(arquivo);
    TDeclaracao* alvo = nullptr;
    if (indice >= 0 && Copia(indice)) {
        alvo = Copia(indice);   // read again in place
    } else {
        if (!FAvulsa)
            FAvulsa = std::make_unique<TDeclaracao>();
        alvo = FAvulsa.get();
    }
    ++FCargas;
    const int resultado = alvo->CarregarXml(arquivo, parcial);
    if (resultado != 0) {
        if (alvo != FAvulsa.get()) {
            // The failed load stays readable to the caller until the next call.
            FAvulsa = std::move(FCopias[static_cast<std::size_t>(indice)]);
            Detalhe(indice).SetMOObjeto(nullptr);
        }
        carregada = FAvulsa.get();
        return resultado;
    }
    alvo->LiberarArquivoLido();
    if (!registrar || !tempos.Existe) {
        carregada = alvo;
        return resultado;
    }
    if (indice < 0)
        indice = Acrescentar(arquivo, tempos);
    else
        Detalhe(indice).SetArquivo(arquivo, tempos);
    if (alvo == FAvulsa.get()) {
        if (FCopias.size() < FDetalheArquivo.size())
            FCopias.resize(FDetalheArquivo.size());
        FCopias[static_cast<std::size_t>(indice)] = std::move(FAvulsa);
    }
    carregada = &CriarCopia(indice);
    return resultado;
}

int TMOListaArquivoDeclaracao::Carregar(TDeclaracao& declaracao, const QString& arquivo,
                                        bool parcial)
{
    if (arquivo.trimmed().isEmpty())
        return declaracao.CarregarXml(arquivo, parcial);
    TDeclaracao* carregada = nullptr;
    const int resultado = Obter(arquivo, parcial, carregada);
    // What the file says; whether this is a spouse's declaration is the caller's.
    const QString conjuge = declaracao.EhConjuge();
    declaracao.Assign(*carregada);
    declaracao.DefinirEhConjuge(conjuge);
    return resultado;
}

Resultado<const TDeclaracao*> TMOListaArquivoDeclaracao::Consultar(const QString& arquivo,
                                                                   bool parcial)
{
    using R = Resultado<const TDeclaracao*>;
    if (arquivo.trimmed().isEmpty())
        return R::Falha(QStringLiteral("O caminho do arquivo da declaração está vazio."));
    TDeclaracao* carregada = nullptr;
    if (Obter(arquivo, parcial, carregada) != 0)
        return R::Falha(carregada->ErroCarga());
    return static_cast<const TDeclaracao*>(carregada);
}

void TMOListaArquivoDeclaracao::Assign(const TMOListaArquivoDeclaracao& origem)
{
    if (&origem == this)
        return;
    for (int i = 0; i < static_cast<int>(FCopias.size()) && i < RecordCount(); ++i)
        DescartarCopia(i);
    FCopias.clear();
    FAvulsa.reset();
    TMOListaDetalheArquivo::Assign(origem);
    FMODeclaracao->Assign(*origem.FMODeclaracao);
}
