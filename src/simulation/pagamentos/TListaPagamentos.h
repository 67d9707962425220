#pragma once
// The payments of a simulation (education, health, alimony, pension, domestic worker and the
// other payment codes): their totals by code, education per person and the domestic employer's
// contribution of one worker.

#include "../TModeloGrade.h"
#include "../dependentes/TDependentes.h"

#include <common/Valor.h>
#include <platform/Resultado.h>

#include <QString>
#include <QStringList>

#include <pugixml.hpp>

#include <memory>
#include <vector>

namespace simulacao {

inline const QString CPF_VAZIO = QStringLiteral(" . . - ");

struct TItemPagamento
{
    int IdLista = 0;   // given by the list when added; DeleteID looks it up
    QString IdDependente;
    QString CpfDependente = CPF_VAZIO;
    QString Codigo;
    QString Tipo;   // "T" holder, "D" dependant
    QString Indice;
    QString ValorPago = QStringLiteral("0,00");
    QString ParcelaNaoDedutivel = QStringLiteral("0,00");
    QString NomeBeneficiario;
    QString NitEmpregadoDomestico;
    QString NiBeneficiario;
    QString DependenteOuAlimentando;
    QString CpfAlimentando = CPF_VAZIO;
    QString ContribuicaoEntePatrocinador = QStringLiteral("0,00");
    QString DataAdmissao;   // "mm/yyyy"
    QString DataDemissao;   // "mm/yyyy"; empty while employed
    // The domestic employer's contribution, computed by CalcularTrabalhoDomestico only.
    Valor SalarioMensal;
    Valor DecimoTerceiro;
    Valor TercoFerias;
    Valor TotalContribuicaoPatronal;
    Valor ValorDisponivelDeducao;
    Valor ValorDeduzir;
    Valor ParcelaNaoDedutivelDomestico;
    Valor SalarioMinimoDomestico;
};

class TListaPagamentos
{
public:
    // Ceiling of the education total and of the domestic employer's deduction.
    static constexpr Valor LIMITE_INSTRUCAO = Valor::Fixo("3561.50");
    static constexpr Valor LIMITE_DOMESTICO = Valor::Fixo("1182.20");

    int Count() const { return static_cast<int>(FItens.size()); }
    TItemPagamento& Item(int i) { return FItens.at(static_cast<std::size_t>(i)); }
    const TItemPagamento& Item(int i) const { return FItens.at(static_cast<std::size_t>(i)); }
    TItemPagamento& Add();
    void Delete(int indice);
    // Removes the item with that list id; false when none has it.
    bool DeleteID(int id);
    // Totals back to 0 (the amount paid and the wage estimate kept) and every item removed.
    void LimparDados();

    // Totals by code and education per person.
    void Calcular();
    void CalcularSalarioDomestico();
    // The domestic employer's contribution of the worker at `posicao` for the tax due before
    // that deduction. Without `deduz` (a base year whose tax no longer deducts it) nothing is
    // available to deduct. A month that is not "mm/yyyy" fails and leaves the item unchanged.
    ResultadoSimples CalcularTrabalhoDomestico(int posicao, Valor impostoDevido,
                                               bool deduz = true);

    bool DependentePossuiPagamentos(int idDependente) const;

    void CarregarDados(const pugi::xml_node& listaPagamentos);
    QString RetornarXml() const;

    std::unique_ptr<TModeloGrade> ModeloGrade() const;
    // "<position> - <name>" of every code-50 item, numbered by position in the whole list.
    QStringList TextosComboTrabalhoDomestico() const;

    Valor TotalPago;
    Valor TotalPensao;
    QString UltimoIndiceGerado;
    Valor TotalPensaoCartoral;
    Valor TotalDespesasMedicas;
    Valor TotalDeducoesInstrucao;
    Valor TotalContribuicaoFunpresp;
    Valor TotalContribuicaoFAPI;
    Valor TotalContribEmpregadoDomestico;
    Valor ReembolsosMedicos;
    Valor TotalPrevComplementar;
    TConsolidadoDependentes ConsolidadoDependentes;
    Valor TotalSalarioMinimoDomestico;

private:
    std::vector<TItemPagamento> FItens;
    int FProximoId = 0;
};

}   // namespace simulacao
