// Filling the boxes of a quota slip or of an other DARF.

#include "TConteudoDarf.h"

#include "TDarf.h"
#include "TDarfOutro.h"
#include "TQuotaDarf.h"

#include <common/Documentos.h>
#include <common/Relogio.h>
#include <common/RotinasTexto.h>
#include <declaration/TDeclaracao.h>
#include <declaration/cadastro/TDadosContribuinte.h>
#include <declaration/cadastro/TIdentificador.h>

TConteudoDarf TConteudoDarf::DeQuota(const QString& nome, const QString& telefone,
                                     const QString& cpf, const TQuotaDarf& quota,
                                     const TDarf& darf, const QString& periodo, bool imprimeJuros,
                                     bool imprimeTotal)
{
    TConteudoDarf c;
    c.FNome = nome;
    c.FTelefone = telefone;
    c.FPeriodo = periodo;
    c.FCpf = cpf;
    c.FCodigoReceita = darf.CodigoReceita();
    c.FVencimento = quota.FVencimento;
    c.FPrincipal = quota.FPrincipal;
    if (imprimeJuros && quota.FJuros > Valor())
        c.FJuros = quota.FJuros;
    if (imprimeTotal)
        c.FTotal = quota.FTotal;
    c.FObservacao = quota.FDescricao;
    return c;
}

TConteudoDarf TConteudoDarf::DeQuota(const TDeclaracao& declaracao, const TQuotaDarf& quota,
                                     const TDarf& darf, const QString& periodo, bool imprimeJuros,
                                     bool imprimeTotal)
{
    return DeQuota(declaracao.Identificador().nome(), declaracao.DadosContribuinte().Telefone(),
                   declaracao.Cpf(), quota, darf, periodo, imprimeJuros, imprimeTotal);
}

QString TConteudoDarf::CpfPontuado(const QString& cpf)
{
    return FormatarCpf(Extrai(cpf));
}

QString TConteudoDarf::UltimoDiaDoMes(const QDate& data)
{
    const QDate d(data.year(), data.month(), data.daysInMonth());
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

TConteudoDarf TConteudoDarf::DeOutro(const TDarfOutro& darf, const QString& nome,
                                     const QString& telefone, const QDate& hoje)
{
    TConteudoDarf c;
    c.FOutro = true;
    c.FNome = nome;
    c.FTelefone = telefone;
    c.FPeriodo = darf.FPeriodo;
    c.FCpf = CpfPontuado(darf.FCpf);
    c.FCodigoReceita = darf.FReceita;
    c.FReferencia = darf.FReferencia;
    c.FVencimento = darf.FVencimento;
    c.FPrincipal = Valor::DeTextoBR(darf.FPrincipal).value_or(Valor());
    const auto acimaDeZero = [](const QString& texto) -> std::optional<Valor> {
        const auto v = Valor::DeTextoBR(texto);
        return v && *v > Valor() ? v : std::nullopt;
    };
    c.FMulta = acimaDeZero(darf.FMulta);
    c.FJuros = acimaDeZero(darf.FJuros);
    c.FTotal = acimaDeZero(darf.FTotal);
    c.FObservacao = darf.FObservacao;
    c.FValidade = QStringLiteral("Cálculos válidos para pagto até: ")
                  + UltimoDiaDoMes(hoje.isValid() ? hoje : AgoraLocal().date());
    return c;
}
