// The program's services object and the accessor of the running program's.

#include "TServicosPrograma.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace {

// The object ServicosPrograma() answers with; null outside every TEscopoServicos. There is one for
// the whole process, not one per thread, so a scope opened on one thread changes what the others
// see.
std::atomic<TServicosPrograma*> g_atual{nullptr};

TServicosPrograma& Vazio()
{
    static TServicosPrograma vazio;
    return vazio;
}

}   // namespace

void TServicosPrograma::Guardar(std::type_index tipo, std::shared_ptr<void> servico)
{
    // Declared before the lock so that it is destroyed after it: a replaced service whose
    // destructor calls this object again would otherwise block on FTrava, which is not recursive.
    std::shared_ptr<void> anterior;   // released outside the lock
    std::lock_guard<std::mutex> trava(FTrava);
    TEntrada& e = FEntradas[tipo];
    anterior = std::exchange(e.servico, std::move(servico));
}

std::shared_ptr<void> TServicosPrograma::Buscar(std::type_index tipo) const
{
    std::lock_guard<std::mutex> trava(FTrava);
    const auto it = FEntradas.find(tipo);
    return it == FEntradas.end() ? nullptr : it->second.servico;
}

void TServicosPrograma::Marcar(std::type_index tipo, const QString& nome)
{
    std::lock_guard<std::mutex> trava(FTrava);
    TEntrada& e = FEntradas[tipo];
    e.nome = nome;
    // Declaring a type again changes its name but keeps its place. The places are thus 0 to
    // FExigidos - 1 without gaps, which lets Exigidos() use them as list indexes.
    if (e.ordem < 0)
        e.ordem = FExigidos++;
}

QStringList TServicosPrograma::Exigidos() const
{
    std::lock_guard<std::mutex> trava(FTrava);
    QStringList nomes(FExigidos);
    for (const auto& [tipo, e] : FEntradas)
        if (e.ordem >= 0)
            nomes[e.ordem] = e.nome;
    return nomes;
}

QStringList TServicosPrograma::Faltantes() const
{
    std::lock_guard<std::mutex> trava(FTrava);
    QList<std::pair<int, QString>> faltam;
    for (const auto& [tipo, e] : FEntradas)
        if (e.ordem >= 0 && !e.servico)
            faltam.append({e.ordem, e.nome});
    // The map is ordered by type, so the declared order has to be restored here.
    std::sort(faltam.begin(), faltam.end());
    QStringList nomes;
    for (const auto& f : faltam)
        nomes.append(f.second);
    return nomes;
}

TServicosPrograma& ServicosPrograma()
{
    TServicosPrograma* atual = g_atual.load(std::memory_order_acquire);
    return atual ? *atual : Vazio();
}

TEscopoServicos::TEscopoServicos(TServicosPrograma& servicos)
    : FAnterior(g_atual.exchange(&servicos, std::memory_order_acq_rel))
{}

TEscopoServicos::~TEscopoServicos()
{
    // Scopes must end in the reverse order of their creation, since each puts back the object it
    // found.
    g_atual.store(FAnterior, std::memory_order_release);
}
