#pragma once
// The file list specialised for declarations: each recorded file keeps a copy of the declaration
// last loaded from it, so that loading an unchanged file gives that copy without reading it again.
// A copy keeps the values its users read, not the parsed file: only what the model does not know
// is kept as read, in a small document of its own.

#include "TMOListaDetalheArquivo.h"

#include <platform/Resultado.h>

#include <QString>

#include <memory>
#include <vector>

class TDeclaracao;

class TMOListaArquivoDeclaracao : public TMOListaDetalheArquivo
{
public:
    TMOListaArquivoDeclaracao();
    ~TMOListaArquivoDeclaracao() override;

    // The list's own working declaration.
    TDeclaracao& GetMODeclaracao() { return *FMODeclaracao; }
    const TDeclaracao& GetMODeclaracao() const { return *FMODeclaracao; }
    void SetMODeclaracao(const TDeclaracao& declaracao);

    using TMOListaDetalheArquivo::Adicionar;
    // Records a loaded declaration under its Arquivo. When that file is listed (exactly): if it
    // changed since it was recorded, the cached copy takes the declaration's content; then the
    // declaration takes the cached copy's content. When not listed: a new detail with a copy of
    // the declaration. -1 when the file does not exist or is listed in another letter case.
    int Adicionar(TDeclaracao& declaracao);

    // Loads `arquivo` into `declaracao` through the cache: when the file is recorded and has
    // not changed since, the declaration becomes the cached copy (result 0, nothing read);
    // otherwise the file is loaded and, when that succeeds, recorded with the times seen before
    // the load, so a file rewritten during the load counts as changed next time. A failed load
    // (result 10) drops the file's cached copy. A partial load is served from a full copy too;
    // a full load is never served from a partial one. The declaration keeps its own EhConjuge.
    int Carregar(TDeclaracao& declaracao, const QString& arquivo, bool parcial = false);

    // The same for a caller that only reads: the cached declaration itself, loaded when needed,
    // with no copy made. It stays valid until the next call that loads or drops this file, or
    // until the list is assigned or destroyed. Fails with the load's message (result 10), or
    // for a blank path.
    Resultado<const TDeclaracao*> Consultar(const QString& arquivo, bool parcial = false);

    // The cached copy of the file at that index, or nullptr.
    const TDeclaracao* DeclaracaoEmCache(int indice) const;

    // How many times this list has read a declaration file (each load that could not be served
    // from a cached copy).
    int QuantidadeCargas() const { return FCargas; }

    // Paths and times of the other list (not its cached copies, so every file is read again on
    // its next load here), and its working declaration.
    void Assign(const TMOListaArquivoDeclaracao& origem);

private:
    TDeclaracao* Copia(int indice) const;
    TDeclaracao& CriarCopia(int indice);
    void DescartarCopia(int indice);
    // The declaration of the file, served from its copy or loaded; the result of the load.
    // `carregada` points at the declaration (a cached copy, or FAvulsa for a file not recorded
    // or a failed load).
    int Obter(const QString& arquivo, bool parcial, TDeclaracao*& carregada);

    std::unique_ptr<TDeclaracao> FMODeclaracao;
    // The cached copies, owned here, by detail index (attached to their details too).
    std::vector<std::unique_ptr<TDeclaracao>> FCopias;
    // The last declaration loaded and not recorded (listed in another letter case, or failed).
    std::unique_ptr<TDeclaracao> FAvulsa;
    int FCargas = 0;
};
