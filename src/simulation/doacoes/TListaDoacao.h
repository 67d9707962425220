#pragma once
// The donations of a simulation: the statement of the donation screen (totals by code beside
// the incentive limits) and the incentive deduction the tax computation takes.

#include "../TModeloGrade.h"

#include <common/Valor.h>

#include <QString>

#include <pugixml.hpp>

#include <memory>
#include <vector>

namespace simulacao {

struct TDoacaoItem
{
    QString Codigo;
    QString ValorPago = QStringLiteral("0,00");
    QString ParcelaNaoDedutivel = QStringLiteral("0,00");
    QString NomeBeneficiario;
    QString NiBeneficiario;
    QString Indice;
    QString Uf;
    QString Municipio;
    QString NomeMunicipio;
    QString TipoFundo;
    QString ImpostoDevido;
    QString TipoDoacao;
    QString DoacaoImovel;
    int IdImovel = 0;
};

class TListaDoacao
{
public:
    int Count() const { return static_cast<int>(FItens.size()); }
    TDoacaoItem& Item(int i) { return FItens.at(static_cast<std::size_t>(i)); }
    const TDoacaoItem& Item(int i) const { return FItens.at(static_cast<std::size_t>(i)); }
    TDoacaoItem& Add();
    void Delete(int indice);

    // The statement, on TotalImpostoDevido.
    void Calcular();
    // The incentive deduction within the limits and the total paid, on TotalImpostoDevido.
    void CalcularTotalDoacao();

    bool PesquisarDoacaoPorIDImovel(int idImovel) const;
    // Deletes the first item of that property.
    void ApagarRegistroSimulacaoDoacaoImovel(int idImovel);

    std::unique_ptr<TModeloGrade> ModeloGrade() const;
    QString RetornarXml() const;
    void CarregarDados(const pugi::xml_node& doacoes);

    QString UltimoIndiceGerado;
    QString TotalDeducaoIncentivo = QStringLiteral("0,0000");
    Valor TotalEca;
    Valor TotalIncentivoCultura;
    Valor TotalIncentivoAtividade;
    Valor TotalIncentivoDesporto;
    Valor TotalEstatutoIdoso;
    Valor TotalImpostoDevido;
    Valor TotalLimiteDeducao;
    Valor TotalLimiteDeducaoEca;
    Valor TotalGrupo1;
    Valor ValorDisponivelDoacao;
    Valor TotalValorDoacaoPronas;
    Valor TotalValorDoacaoPronon;
    Valor TotalLimiteDeducaoPronas;
    Valor TotalLimiteDeducaoPronon;
    Valor TotalLimiteDeducaoGrupo2;
    Valor TotalLimiteDeducaoGeral;
    Valor TotalValorDoacaoGrupo2;
    Valor TotalValorDoacaoGeral;
    Valor TotalDoacao;
    Valor TotalDoacaoIncentivo;
    Valor TotalDoacaoEca;

private:
    std::vector<TDoacaoItem> FItens;
};

}   // namespace simulacao
