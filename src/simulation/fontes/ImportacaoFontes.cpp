// The income sources of a declaration.
#include "ImportacaoFontes.h"

#include "../dependentes/TDependentes.h"

#include <common/Conversoes.h>

#include <declaration/TDeclaracao.h>
#include <declaration/rendimentos/TColecaoRendAcm.h>
#include <declaration/rendimentos/TColecaoRendPJ.h>
#include <declaration/rendimentos/TContasAno.h>
#include <declaration/rendimentos/TContasAnoItem.h>
#include <declaration/rendimentos/TContasAnoMes.h>
#include <declaration/rendimentos/TPensaoQA.h>
#include <declaration/rendimentos/TPensaoQAItem.h>
#include <declaration/rendimentos/TRendAcm.h>
#include <declaration/rendimentos/TRendAcmItem.h>
#include <declaration/rendimentos/TRendIsentos.h>
#include <declaration/rendimentos/TRendPF.h>
#include <declaration/rendimentos/TRendPFDep.h>
#include <declaration/rendimentos/TRendPFDepCpfItem.h>
#include <declaration/rendimentos/TRendPFDependentes.h>
#include <declaration/rendimentos/TRendPJ.h>
#include <declaration/rendimentos/TRendPJItem.h>

#include <QRegularExpression>

namespace simulacao {

namespace {

// Amounts of all kinds are read through this one conversion, which hands back a value and no
// failure to check. The number of months in AdicionarRRA is read differently because a bad text
// there must stop the import.
Valor V(const QString& texto)
{
    return ConverteString(texto);
}

// Each imported source starts here as the holder's, with -1 as the dependant's id.
// AdicionarTrabalho relies on that -1 when it looks for a source of the holder to add to.
TRegistroFontePagadora Novo(int tipo)
{
    TRegistroFontePagadora r;
    r.Origem = ORIGEM_DECLARACAO;
    r.TipoDoRendimento = tipo;
    r.ReferenteAoTitular = true;
    r.IDDependente = -1;
    return r;
}

// Changes the three person fields together, so a source does not end up marked as the holder's
// while carrying a dependant's id or name.
void ParaDependente(TRegistroFontePagadora& r, int id, const QString& nome)
{
    r.ReferenteAoTitular = false;
    r.IDDependente = id;
    r.NomeDependente = nome;
}

// A null dependentes means the collection is the holder's; otherwise each item is tied to a
// dependant, looked up by name because that is what is read from these items.
void AdicionarPJ(std::vector<TRegistroFontePagadora>& fontes, const TColecaoRendPJ& c,
                 const TDependentes* dependentes)
{
    for (int k = 0; k < c.Count(); ++k) {
        const TRendPJItem& i = c.Item(k);
        TRegistroFontePagadora r = Novo(RENDIMENTO_PJ);
        r.CpfCnpjFontePagadora = i.NIFontePagadora();
        r.NomeFontePagadora = i.NomeFontePagadora();
        r.RecPJ_ValorRecebidoPJ = V(i.RendRecebidoPJ());
        r.RecPJ_ValorImpRetidoFonte = V(i.ImpostoRetidoFonte());
        r.RecPJ_IRPFSobre13Salario = V(i.IRRFDecimoTerceiro());
        r.RecPJ_ContrPrevidenciaSocial = V(i.ContribuicaoPrevOficial());
        r.RecPJ_Valor13Salario = V(i.DecimoTerceiro());
        // The test is on the sum: an item with nothing but a thirteenth salary of 500 is kept, one
        // whose five amounts are zero gives no source.
        if (r.RecPJ_ValorRecebidoPJ + r.RecPJ_ValorImpRetidoFonte + r.RecPJ_IRPFSobre13Salario
                + r.RecPJ_ContrPrevidenciaSocial + r.RecPJ_Valor13Salario
            <= Valor())
            continue;
        if (dependentes)
            ParaDependente(r, dependentes->PesquisarIDDependentePorNome(i.NomeDependente()),
                           i.NomeDependente());
        // Runs once the amounts are in place and before push_back, which stores a copy; a change
        // made to r afterwards would not reach the list.
        r.CalcularValores(false);
        fontes.push_back(r);
    }
}

// The months of self-employed work, one kind-2 source per payer CPF and person.
void AdicionarTrabalho(std::vector<TRegistroFontePagadora>& fontes, const TContasAno* contas,
                       int idDependente, const QString& nome)
{
    // A person may have no monthly accounts, and a single month may be missing too; both are
    // passed over without an error.
    if (!contas)
        return;
    for (int m = 0; m < TContasAno::MESES; ++m) {
        const TContasAnoMes* mes = contas->Item(m);
        if (!mes)
            continue;
        for (int k = 0; k < mes->QtdItens(); ++k) {
            const TContasAnoItem& e = mes->Item(k);
            const Valor valor = V(e.Valor());
            // Lines of zero or less are dropped one by one, so they neither create a source nor
            // reduce the total of an existing one.
            if (valor <= Valor())
                continue;
            // Looks for a source already made for the same payer and person, across all months.
            // Lines of 1000 in January and 500 in February from one CPF become a single source of
            // 1500.
            TRegistroFontePagadora* r = nullptr;
            for (TRegistroFontePagadora& f : fontes)
                if (f.Origem == ORIGEM_DECLARACAO && f.TipoDoRendimento == RENDIMENTO_PF_TRABALHO
                    && f.CpfCnpjFontePagadora == e.CpfTitularPagamento()
                    && f.IDDependente == idDependente) {
                    r = &f;
                    break;
                }
            if (!r) {
                TRegistroFontePagadora novo = Novo(RENDIMENTO_PF_TRABALHO);
                novo.CpfCnpjFontePagadora = e.CpfTitularPagamento();
                // With -1 the source stays the holder's, as Novo made it.
                if (idDependente != -1)
                    ParaDependente(novo, idDependente, nome);
                fontes.push_back(novo);
                // The pointer is taken after push_back, since the vector may move its elements
                // when it grows. For the same reason r is searched again for each line and not
                // kept between lines.
                r = &fontes.back();
            }
            r->RecPFEx_RendTrabAssalariado += valor;
            // Called after each added line because no later step knows which line was the payer's
            // last.
            r->CalcularValores(false);
        }
    }
}

// A template because the holder's block and a dependant's block are passed as different types that
// offer the same totals. Each call adds at most one source for the person, built from the totals
// and without a payer's name or number.
template <typename TBloco>
void AdicionarOutros(std::vector<TRegistroFontePagadora>& fontes, const TBloco& b,
                     int idDependente, const QString& nome)
{
    TRegistroFontePagadora r = Novo(RENDIMENTO_PF_EXTERIOR);
    r.RecPFEx_NIT_PIS_PASEP = b.NITPISPASEP();
    r.RecPFEx_RendAlugueis = V(b.TotalAlugueis());
    r.RecPFEx_RendOutros = V(b.TotalOutros());
    r.RecPFEx_RendExterior = V(b.TotalExterior());
    r.RecPFEx_DedPrevidenciaOficial = V(b.TotalPrevidencia());
    r.RecPFEx_DedLivroCaixa = V(b.TotalLivroCaixa());
    r.RecPFEx_DedImpostoPagoCarneLeao = V(b.TotalDarfPago());
    // Deductions count as well as income, so a block with only carnê-leão tax paid is kept. The
    // NIT/PIS/PASEP number is not an amount: a block holding nothing else gives no source.
    if (r.RecPFEx_RendAlugueis + r.RecPFEx_RendOutros + r.RecPFEx_RendExterior
            + r.RecPFEx_DedPrevidenciaOficial + r.RecPFEx_DedLivroCaixa
            + r.RecPFEx_DedImpostoPagoCarneLeao
        <= Valor())
        return;
    if (idDependente != -1)
        ParaDependente(r, idDependente, nome);
    r.CalcularValores(false);
    fontes.push_back(r);
}

// Reads one collection of cumulative income and stops at the first month or number of months that
// cannot be read. Sources added before the failure remain in the list, so the caller has to
// discard it, as ImportarFontes does.
ResultadoSimples AdicionarRRA(std::vector<TRegistroFontePagadora>& fontes,
                              const TColecaoRendAcm& c, const TDependentes* dependentes)
{
    static const QRegularExpression inteiro(QStringLiteral("^\\d+$"));
    for (int k = 0; k < c.Count(); ++k) {
        const TRendAcmItem& i = c.Item(k);
        TRegistroFontePagadora r = Novo(RENDIMENTO_RRA);
        r.CpfCnpjFontePagadora = i.NiFontePagadora();
        r.NomeFontePagadora = i.NomeFontePagadora();
        r.RRA_RendimentosRecebidos = V(i.RendRecebidos());
        r.RRA_ContrPrevidenciariaOficial = V(i.ContribuicaoPrevOficial());
        r.RRA_PensaoAlimenticia = V(i.PensaoAlimenticia());
        r.RRA_ImpostoRetidoFonte = V(i.ImpostoRetidoFonte());
        r.RRA_ImpostoDevido = V(i.ImpostoDevidoRRA());
        // This comes before the months are checked: an entry without amounts is skipped even if
        // its month is unreadable, and does not fail the import.
        if (r.RRA_RendimentosRecebidos + r.RRA_ContrPrevidenciariaOficial + r.RRA_PensaoAlimenticia
                + r.RRA_ImpostoRetidoFonte + r.RRA_ImpostoDevido
            <= Valor())
            continue;
        // The payer's name for the error messages, or its number when the name is blank, so the
        // user can find the entry.
        const QString fonte =
            i.NomeFontePagadora().isEmpty() ? i.NiFontePagadora() : i.NomeFontePagadora();
        const QString mes = i.MesRecebimento().trimmed();
        // Only digits are accepted: "3" and "03" both give month 3, "mar" fails. An empty month is
        // allowed and is stored as 0.
        if (!mes.isEmpty() && !inteiro.match(mes).hasMatch())
            return ResultadoSimples::Falha(
                QStringLiteral("Mês de recebimento inválido (\"%1\") nos rendimentos recebidos "
                               "acumuladamente da fonte pagadora %2.")
                    .arg(mes, fonte));
        r.RRA_MesRecebimento = mes.isEmpty() ? 0 : mes.toInt();
        const QString meses = i.NumMeses().trimmed();
        // Empty text counts as zero months; an empty optional can then only mean that the text was
        // not a number.
        const auto numero =
            meses.isEmpty() ? std::optional<Valor>(Valor()) : Valor::DeTextoBR(meses);
        if (!numero)
            return ResultadoSimples::Falha(
                QStringLiteral("Número de meses inválido (\"%1\") nos rendimentos recebidos "
                               "acumuladamente da fonte pagadora %2.")
                    .arg(meses, fonte));
        r.RRA_NumeroDeMeses = *numero;
        // The option sets at most one of the two flags; a value other than "A" or "E" leaves both
        // false.
        r.RRA_AjusteAnual = i.OpcaoTributacao() == QStringLiteral("A");
        r.RRA_ExclusivaNaFonte = i.OpcaoTributacao() == QStringLiteral("E");
        // Here the dependant is found by CPF, for both the id and the name, unlike the
        // legal-entity income, which is found by name.
        if (dependentes)
            ParaDependente(r, dependentes->PesquisarIDDependentePorCPF(i.CpfDependente()),
                           dependentes->PesquisarNomeDependentePorCPF(i.CpfDependente()));
        r.CalcularValores(false);
        fontes.push_back(r);
    }
    return {};
}

}   // namespace

// Collects the sources kind by kind into one vector, the holder before the dependants within a
// kind. That order matters to the caller, since TFontesPagadoras::Criar numbers the sources as
// they come. Any failure returns only the error and drops what was collected.
Resultado<std::vector<TRegistroFontePagadora>> ImportarFontes(const TDeclaracao& d,
                                                              const TDependentes& dependentes)
{
    std::vector<TRegistroFontePagadora> fontes;
    AdicionarPJ(fontes, d.RendimentosPJ().ColecaoRendPJTitular(), nullptr);
    AdicionarPJ(fontes, d.RendimentosPJ().ColecaoRendPJDependentes(), &dependentes);
    AdicionarTrabalho(fontes, d.RendimentosPF().ContasAno(), -1, QString());
    const TRendPFDependentes& pfDep = d.RendPFDep();
    // The dependants are walked twice, here for the work by payer and below for the other income,
    // so all work sources come before the first source of the other kind.
    for (int k = 0; k < pfDep.Count(); ++k) {
        const TRendPFDepCpfItem& i = pfDep.Item(k);
        AdicionarTrabalho(fontes, i.RendPFDependentes().ContasAno(),
                          dependentes.PesquisarIDDependentePorCPF(i.Cpf()),
                          dependentes.PesquisarNomeDependentePorCPF(i.Cpf()));
    }
    AdicionarOutros(fontes, d.RendimentosPF(), -1, QString());
    for (int k = 0; k < pfDep.Count(); ++k) {
        const TRendPFDepCpfItem& i = pfDep.Item(k);
        AdicionarOutros(fontes, i.RendPFDependentes(),
                        dependentes.PesquisarIDDependentePorCPF(i.Cpf()),
                        dependentes.PesquisarNomeDependentePorCPF(i.Cpf()));
    }
    ResultadoSimples r = AdicionarRRA(fontes, d.RendAcm().ColecaoRendAcmTitular(), nullptr);
    // The dependants' entries are read only if the holder's went through, so the error reported is
    // the first one met.
    if (r)
        r = AdicionarRRA(fontes, d.RendAcm().ColecaoRendAcmDependentes(), &dependentes);
    if (!r)
        return Resultado<std::vector<TRegistroFontePagadora>>::Falha(r.Erro());
    // No dependant is assigned to the exempt pensions: these sources keep the holder set by Novo.
    const TPensaoQA& pensoes = d.RendIsentos().PensaoQuadroAuxiliar();
    for (int k = 0; k < pensoes.Count(); ++k) {
        const TPensaoQAItem& i = pensoes.Items(k);
        TRegistroFontePagadora f = Novo(RENDIMENTO_ISENTO_PENSAO);
        f.CpfCnpjFontePagadora = i.NiEmpresa();
        f.NomeFontePagadora = i.NomeFonte();
        f.RIPPA_RendRecebidoPJ = V(i.Valor());
        f.RIPPA_ContrPrevidenciariaOficial = V(i.ValorPrevidenciaOficial());
        f.RIPPA_ImpostoRetidoFonte = V(i.ValorIRRF());
        f.RIPPA_Valor13Salario = V(i.Valor13Salario());
        f.RIPPA_IRPFSobre13Salario = V(i.ValorIRRF13Salario());
        // The same rule as for the other kinds: a pension entry whose amounts add up to zero or
        // less is not a source.
        if (f.RIPPA_RendRecebidoPJ + f.RIPPA_ContrPrevidenciariaOficial
                + f.RIPPA_ImpostoRetidoFonte + f.RIPPA_Valor13Salario + f.RIPPA_IRPFSobre13Salario
            <= Valor())
            continue;
        f.CalcularValores(false);
        fontes.push_back(f);
    }
    return fontes;
}

}   // namespace simulacao
