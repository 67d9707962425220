// The municipality lookup slot and the per-thread variable-income loss.

#include "ServicosDeclaracao.h"

#include <mutex>
#include <utility>

namespace {

std::mutex& TravaLeitor()
{
    static std::mutex m;
    return m;
}

LeitorMunicipio& Leitor()
{
    static LeitorMunicipio leitor;
    return leitor;
}

thread_local Valor t_valorNegRendaVariavel;

} // namespace

QString LerMunicipio(const QString& codigo)
{
    LeitorMunicipio leitor;
    {
        std::lock_guard<std::mutex> trava(TravaLeitor());
        leitor = Leitor();
    }
    return leitor ? leitor(codigo) : QString();
}

void DefinirLeitorMunicipio(LeitorMunicipio leitor)
{
    std::lock_guard<std::mutex> trava(TravaLeitor());
    Leitor() = std::move(leitor);
}

Valor ValorNegRendaVariavel()
{
    return t_valorNegRendaVariavel;
}

void DefinirValorNegRendaVariavel(Valor valor)
{
    t_valorNegRendaVariavel = valor;
}
