// The municipality lookup slot and the per-thread variable-income loss.

#include "ServicosDeclaracao.h"

#include "TEncaixeFuncao.h"

#include <utility>

namespace {

TEncaixeFuncao<QString(const QString&)>& Leitor()
{
    static TEncaixeFuncao<QString(const QString&)> leitor;
    return leitor;
}

thread_local Valor t_valorNegRendaVariavel;

}   // namespace

QString LerMunicipio(const QString& codigo)
{
    const LeitorMunicipio leitor = Leitor().Atual();
    return leitor ? leitor(codigo) : QString();
}

void DefinirLeitorMunicipio(LeitorMunicipio leitor)
{
    Leitor().Definir(std::move(leitor));
}

Valor ValorNegRendaVariavel()
{
    return t_valorNegRendaVariavel;
}

void DefinirValorNegRendaVariavel(Valor valor)
{
    t_valorNegRendaVariavel = valor;
}
