// The donations of a simulation and their incentive limits.
#include "TListaDoacao.h"

#include "../NumeroGeral.h"

#include <common/Conversoes.h>

#include <declaration/TEscritorXml.h>

#include <algorithm>

namespace simulacao {

namespace {

// A limit of the donations: a share of the tax truncated to the cent, as the tax program has it.
Valor Pct(Valor base, int taxa)
{
    return base.PorCentoTruncado(Valor::DeInteiro(taxa));
}

// The amount an item counts in its code's sum: "41" counts paid less the non-deductible part.
Valor Contado(const TDoacaoItem& item)
{
    const Valor pago = ConverteString(item.ValorPago);
    if (item.Codigo == QStringLiteral("41"))
        return pago - ConverteString(item.ParcelaNaoDedutivel);
    return pago;
}

}   // namespace

TDoacaoItem& TListaDoacao::Add()
{
    FItens.emplace_back();
    return FItens.back();
}

void TListaDoacao::Delete(int indice)
{
    if (indice >= 0 && indice < Count())
        FItens.erase(FItens.begin() + indice);
}

void TListaDoacao::Calcular()
{
    TotalEca = TotalIncentivoCultura = TotalIncentivoAtividade = Valor();
    TotalIncentivoDesporto = TotalEstatutoIdoso = Valor();
    TotalValorDoacaoPronas = TotalValorDoacaoPronon = Valor();
    TotalGrupo1 = ValorDisponivelDoacao = Valor();
    TotalLimiteDeducaoGrupo2 = TotalLimiteDeducaoGeral = Valor();
    TotalValorDoacaoGrupo2 = TotalValorDoacaoGeral = TotalDoacaoEca = Valor();
    const Valor t = TotalImpostoDevido;
    TotalLimiteDeducao = Pct(t, 6);
    TotalLimiteDeducaoEca = Pct(t, 3);
    TotalLimiteDeducaoPronas = TotalLimiteDeducaoPronon = Pct(t, 1);
    for (const TDoacaoItem& item : FItens) {
        const QString& c = item.Codigo;
        const Valor v = Contado(item);
        if (c == QStringLiteral("00"))
            TotalDoacaoEca += v;
        else if (c == QStringLiteral("40"))
            TotalEca += v;
        else if (c == QStringLiteral("41"))
            TotalIncentivoCultura += v;
        else if (c == QStringLiteral("42"))
            TotalIncentivoAtividade += v;
        else if (c == QStringLiteral("43"))
            TotalIncentivoDesporto += v;
        else if (c == QStringLiteral("44"))
            TotalEstatutoIdoso += v;
        else if (c == QStringLiteral("45"))
            TotalValorDoacaoPronas += v;
        else if (c == QStringLiteral("46"))
            TotalValorDoacaoPronon += v;
    }
    TotalGrupo1 = TotalEca + TotalIncentivoCultura + TotalIncentivoAtividade
                  + TotalIncentivoDesporto + TotalEstatutoIdoso;
    ValorDisponivelDoacao =
        TotalEca.EhZero() ? TotalLimiteDeducaoEca : TotalLimiteDeducao - TotalGrupo1;
    if (ValorDisponivelDoacao.EhNegativo())
        ValorDisponivelDoacao = Valor();
    TotalLimiteDeducaoGrupo2 = TotalLimiteDeducaoPronas + TotalLimiteDeducaoPronon;
    TotalLimiteDeducaoGeral = TotalLimiteDeducaoGrupo2 + TotalLimiteDeducao;
    TotalValorDoacaoGrupo2 = TotalValorDoacaoPronas + TotalValorDoacaoPronon;
    TotalValorDoacaoGeral = TotalGrupo1 + TotalValorDoacaoGrupo2;
}

void TListaDoacao::CalcularTotalDoacao()
{
    TotalDoacao = Valor();
    TotalDoacaoIncentivo = Valor();
    const Valor l6 = Pct(TotalImpostoDevido, 6);
    const Valor l1 = Pct(TotalImpostoDevido, 1);
    Valor g1;
    Valor pronas;
    Valor pronon;
    for (const TDoacaoItem& item : FItens) {
        TotalDoacao += ConverteString(item.ValorPago);
        const QString& c = item.Codigo;
        if (c >= QStringLiteral("40") && c <= QStringLiteral("44") && c.size() == 2)
            g1 += Contado(item);
        else if (c == QStringLiteral("45"))
            pronas += Contado(item);
        else if (c == QStringLiteral("46"))
            pronon += Contado(item);
    }
    TotalDoacaoIncentivo = std::min(g1, l6) + std::min(pronas, l1) + std::min(pronon, l1);
}

bool TListaDoacao::PesquisarDoacaoPorIDImovel(int idImovel) const
{
    return std::any_of(FItens.begin(), FItens.end(),
                       [idImovel](const TDoacaoItem& i) { return i.IdImovel == idImovel; });
}

void TListaDoacao::ApagarRegistroSimulacaoDoacaoImovel(int idImovel)
{
    const auto it = std::find_if(FItens.begin(), FItens.end(), [idImovel](const TDoacaoItem& i) {
        return i.IdImovel == idImovel;
    });
    if (it != FItens.end())
        FItens.erase(it);
}

std::unique_ptr<TModeloGrade> TListaDoacao::ModeloGrade() const
{
    QList<QStringList> linhas;
    int k = 0;
    for (const TDoacaoItem& i : FItens)
        linhas.append({QString::number(++k), i.Codigo, i.NomeBeneficiario, i.NiBeneficiario,
                       TextoGrade(ConverteString(i.ValorPago)),
                       TextoGrade(ConverteString(i.ParcelaNaoDedutivel)), i.Uf, i.NomeMunicipio});
    return std::make_unique<TModeloGrade>(
        QStringList{QStringLiteral("Item"), QStringLiteral("Cod."),
                    QStringLiteral("Nome do Fundo / Instituição ou Donatário / Beneficiário"),
                    QStringLiteral("CNPJ/CPF"), QStringLiteral("Valor pago"),
                    QStringLiteral("Parc. Não Dedutível"), QStringLiteral("UF"),
                    QStringLiteral("Município")},
        // The municipality keeps the grid's default width.
        linhas, QList<int>{50, 50, 381, 130, 120, 120, 120});
}

QString TListaDoacao::RetornarXml() const
{
    TEscritorXml x;
    x.Abrir("doacoes");
    x.Atributo("tipoItens", QStringLiteral("serpro.ppgd.irpf.doacoes.Doacao"));
    x.Atributo("totalDeducaoIncentivo", TotalDeducaoIncentivo);
    x.Atributo("ultimoIndiceGerado", UltimoIndiceGerado);
    x.FecharAbertura();
    for (const TDoacaoItem& i : FItens) {
        x.Abrir("item");
        x.Atributo("codigo", i.Codigo);
        x.Atributo("indice", i.Indice);
        x.Atributo("niBeneficiario", i.NiBeneficiario);
        x.Atributo("nomeBeneficiario", i.NomeBeneficiario);
        x.Atributo("parcelaNaoDedutivel", i.ParcelaNaoDedutivel);
        x.Atributo("valorPago", i.ValorPago);
        x.Atributo("uf", i.Uf);
        x.Atributo("municipio", i.Municipio);
        x.Atributo("NomeMunicipio", i.NomeMunicipio);
        x.Atributo("TipoFundo", i.TipoFundo);
        x.Atributo("ImpostoDevido", i.ImpostoDevido);
        x.Atributo("TipoDoacao", i.TipoDoacao);
        x.Atributo("doacaoimovel", i.DoacaoImovel);
        x.Atributo("Idimovel", QString::number(i.IdImovel));
        x.FecharVazio();
    }
    x.Fechar("doacoes");
    return x.Ok() ? QString::fromStdString(x.Texto()) : QString();
}

void TListaDoacao::CarregarDados(const pugi::xml_node& no)
{
    const pugi::xml_attribute u = no.attribute("ultimoIndiceGerado");
    UltimoIndiceGerado = u ? QString::fromUtf8(u.value()) : QStringLiteral("0,00");
    const pugi::xml_attribute t = no.attribute("totalDeducaoIncentivo");
    TotalDeducaoIncentivo = t ? QString::fromUtf8(t.value()) : QStringLiteral("0,0000");
    for (pugi::xml_node i = no.first_child(); i; i = i.next_sibling()) {
        if (i.type() != pugi::node_element)
            continue;
        TDoacaoItem& item = Add();
        item.Codigo = Atributo(i, "codigo");
        item.Indice = Atributo(i, "indice");
        item.NiBeneficiario = Atributo(i, "niBeneficiario");
        item.NomeBeneficiario = Atributo(i, "nomeBeneficiario");
        item.ParcelaNaoDedutivel = Atributo(i, "parcelaNaoDedutivel");
        item.ValorPago = Atributo(i, "valorPago");
        item.Uf = Atributo(i, "uf");
        item.Municipio = Atributo(i, "municipio");
        item.NomeMunicipio = Atributo(i, "NomeMunicipio");
        item.TipoFundo = Atributo(i, "TipoFundo");
        item.ImpostoDevido = Atributo(i, "ImpostoDevido");
        item.TipoDoacao = Atributo(i, "TipoDoacao");
        item.DoacaoImovel = Atributo(i, "doacaoimovel");
        item.IdImovel = AtributoInteiro(i, "Idimovel", 0);
    }
}

}   // namespace simulacao
