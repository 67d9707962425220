// Exempt and non-taxable income of the declaration.

#include "TRendIsentos.h"

#include <common/Conversoes.h>
#include <common/Valor.h>

#include <cstring>

namespace {

using Q = TQuadroAuxiliarM1;

// The children in the order the tax program writes them: a kind of TQuadroAuxiliarM1, or
// PENSAO for the pension table.
constexpr int PENSAO = -1;
// A position in this array is the child index that Descricao, SubElemento and CarregarDados share,
// so they stay in step when the order changes. Positions are not kinds: Poupanca is kind 4 at
// position 5, because the pension table sits at 4, and Outros is kind 11 at position 17.
constexpr int ORDEM_FILHOS[] = {
    Q::BolsaEstudos,
    Q::Indenizacoes,
    Q::LucroRecebido,
    Q::ParcIsentaAposentadoria,
    PENSAO,
    Q::Poupanca,
    Q::RendSocio,
    Q::Transferencias,
    Q::ImpostoRendasAnteriores,
    Q::RendAssalariadoMoedaEstrangeira,
    Q::IncorporacaoReservaCapital,
    Q::MedicosResidentes,
    Q::VoluntariosCopa,
    Q::MeacaoDissolucao,
    Q::GanhosLiquidosAcoes,
    Q::GanhosCapitalOuro,
    Q::PensaoAlimenticia,
    Q::Outros,
};
// Seventeen kinds plus the pension table make 18, so valid positions run from 0 to 17.
constexpr int QTD_FILHOS = static_cast<int>(std::size(ORDEM_FILHOS));

// Older element names of two tables, read into them and written under the current name.
struct TNomeAntigo
{
    const char* Nome;
    // A kind, not a position; PosicaoDoQuadro translates it.
    int Quadro;
};
constexpr TNomeAntigo NOMES_ANTIGOS[] = {
    {"impostoRendasAnterioresQuadroAuxiliar", Q::ImpostoRendasAnteriores},
    {"meacaoDissolucaoCopaQuadroAuxiliar", Q::MeacaoDissolucao},
};

// Finds where a kind stands among the children: Transferencias, kind 12, gives 7.
int PosicaoDoQuadro(int quadro)
{
    for (int i = 0; i < QTD_FILHOS; ++i) {
        if (ORDEM_FILHOS[i] == quadro)
            return i;
    }
    return -1;
}

// Position in ORDEM_FILHOS of the table an element name leads to; -1 for any other name.
int PosicaoDoFilho(const char* nome)
{
    for (int i = 0; i < QTD_FILHOS; ++i) {
        const int q = ORDEM_FILHOS[i];
        // The pension table is not a kind of TQuadroAuxiliarM1, so its name cannot come from
        // NomeElemento. The other names come from the same rows used for writing, so a written
        // table is recognised when read back.
        const char* atual = q == PENSAO ? "pensaoQuadroAuxiliar" : Q::NomeElemento(q);
        if (std::strcmp(atual, nome) == 0)
            return i;
    }
    // Tried once no current name matches. "impostoRendasAnterioresQuadroAuxiliar" leads to kind 6
    // and so to position 8, the same as the current name.
    for (const TNomeAntigo& a : NOMES_ANTIGOS) {
        if (std::strcmp(a.Nome, nome) == 0)
            return PosicaoDoQuadro(a.Quadro);
    }
    return -1;
}

}   // namespace

TRendIsentos::TRendIsentos()
{
    LimparDados();
}

const TDescricaoElemento& TRendIsentos::Descricao() const
{
    using T = TRendIsentos;
    // The order of the rows matters, as the notes between them show. The second part lists the
    // names of the child elements.
    static const TDescricaoElemento d{
        {
            Dinheiro("bensPequenoValorInformado", &T::FBensPequenoValorInformado),
            Dinheiro("bensPequenoValorTransportado", &T::FBensPequenoValorTransportado),
            Dinheiro("bolsaEstudos", &T::FBolsaEstudos),
            Dinheiro("capitalApolices", &T::FCapitalApolices),
            Dinheiro("ganhosCapitalOuro", &T::FGanhosCapitalOuro),
            Dinheiro("ganhosLiquidosAcoes", &T::FGanhosLiquidosAcoes),
            Dinheiro("impostoRendasAnterioresCompensadoJudicialmente",
                     &T::FImpostoRendasAnterioresCompensadoJudicialmente),
            Dinheiro("incorporacaoReservaCapital", &T::FIncorporacaoReservaCapital),
            Dinheiro("indenizacoes", &T::FIndenizacoes),
            // Read by the cash analysis; kept in its alphabetical place so it is never lost.
            Dinheiro("jurosRra", &T::FJurosRra),
            Dinheiro("lucroAlienacao", &T::FLucroAlienacao),
            Dinheiro("lucroRecebido", &T::FLucroRecebido),
            Dinheiro("meacaoDissolucao", &T::FMeacaoDissolucao),
            Dinheiro("medicosResidentes", &T::FMedicosResidentes),
            Dinheiro("moedaEstrangeiraEspecieInformado", &T::FMoedaEstrangeiraEspecieInformado),
            // These three out of alphabetical order, as the tax program writes them.
            Dinheiro("somaUnicoValor", &T::FSomaUnicoValor),
            Dinheiro("somaUnicoImovel", &T::FSomaUnicoImovel),
            Dinheiro("somaOutrosBensImoveis", &T::FSomaOutrosBensImoveis),
            Dinheiro("outros", &T::FOutros),
            Dinheiro("outrosBensImoveisGCAPTransportado", &T::FOutrosBensImoveisGCAPTransportado),
            Dinheiro("outrosBensImoveisInformado", &T::FOutrosBensImoveisInformado),
            Dinheiro("outrosBensImoveisMETransportado", &T::FOutrosBensImoveisMETransportado),
            Dinheiro("outrosBensImoveisTransportado", &T::FOutrosBensImoveisTransportado),
            Dinheiro("parcIsentaAposentadoria", &T::FParcIsentaAposentadoria),
            Dinheiro("parcIsentaAtivRural", &T::FParcIsentaAtivRural),
            Dinheiro("pensao", &T::FPensao),
            Dinheiro("pensaoAlimenticia", &T::FPensaoAlimenticia),
            Dinheiro("poupanca", &T::FPoupanca),
            Dinheiro("recuperacaoPrejuizosBolsaValores", &T::FRecuperacaoPrejuizosBolsaValores),
            Dinheiro("rendAssalariadosMoedaEstrangeira", &T::FRendAssalariadosMoedaEstrangeira),
            // Read by the cash analysis, the simulation and the unification; kept in its place.
            Dinheiro("rendDependentes", &T::FRendDependentes),
            Dinheiro("rendSocio", &T::FRendSocio),
            Dinheiro("restituicaoImpostoRendaAnosAnteriores",
                     &T::FRestituicaoImpostoRendaAnosAnteriores),
            Dinheiro("total", &T::FTotal),
            Dinheiro("totalInformado", &T::FTotalInformado),
            Dinheiro("totalTransportado", &T::FTotalTransportado),
            Dinheiro("transferencias", &T::FTransferencias),
            Dinheiro("transportadorCargas", &T::FTransportadorCargas),
            Dinheiro("transportadorPassageiros", &T::FTransportadorPassageiros),
            Dinheiro("unicoImovelInformado", &T::FUnicoImovelInformado),
            Dinheiro("unicoImovelTransportado", &T::FUnicoImovelTransportado),
            Dinheiro("voluntariosCopa", &T::FVoluntariosCopa),
        },
        [] {
            // Built from ORDEM_FILHOS so that the name at each index belongs to the object
            // SubElemento returns for that index.
            std::vector<const char*> nomes;
            for (int q : ORDEM_FILHOS)
                nomes.push_back(q == PENSAO ? "pensaoQuadroAuxiliar" : Q::NomeElemento(q));
            return nomes;
        }()};
    return d;
}

// Turns a child position into the table held by this object: 4 gives the pension table and 5 the
// savings table.
TMOBase* TRendIsentos::SubElemento(int indice)
{
    if (indice < 0 || indice >= QTD_FILHOS)
        return nullptr;
    const int q = ORDEM_FILHOS[indice];
    // Tested before calling Quadro, which has no case for PENSAO and would return null.
    if (q == PENSAO)
        return &FPensaoQuadroAuxiliar;
    return Quadro(q);
}

// Looks up by kind, not by child position. The pointer refers to a member of this object, so the
// caller must not delete it or use it after the object is gone.
TQuadroAuxiliarM1* TRendIsentos::Quadro(int quadro)
{
    switch (quadro) {
    case Q::BolsaEstudos: return &FBolsaEstudosQuadroAuxiliar;
    case Q::Indenizacoes: return &FIndenizacoesQuadroAuxiliar;
    case Q::LucroRecebido: return &FLucroRecebidoQuadroAuxiliar;
    case Q::ParcIsentaAposentadoria: return &FParcIsentaAposentadoriaQuadroAuxiliar;
    case Q::Poupanca: return &FPoupancaQuadroAuxiliar;
    case Q::RendSocio: return &FRendSocioQuadroAuxiliar;
    case Q::ImpostoRendasAnteriores: return &FImpostoRendasAnterioresQuadroAuxiliar;
    case Q::RendAssalariadoMoedaEstrangeira:
        return &FRendAssalariadoMoedaEstrangeiraQuadroAuxiliar;
    case Q::IncorporacaoReservaCapital: return &FIncorporacaoReservaCapitalQuadroAuxiliar;
    case Q::MedicosResidentes: return &FMedicosResidentesQuadroAuxiliar;
    case Q::VoluntariosCopa: return &FVoluntariosCopaQuadroAuxiliar;
    case Q::Outros: return &FOutrosQuadroAuxiliar;
    case Q::Transferencias: return &FTransferenciasQuadroAuxiliar;
    case Q::MeacaoDissolucao: return &FMeacaoDissolucaoQuadroAuxiliar;
    case Q::GanhosLiquidosAcoes: return &FGanhosLiquidosAcoesQuadroAuxiliar;
    case Q::GanhosCapitalOuro: return &FGanhosCapitalOuroQuadroAuxiliar;
    case Q::PensaoAlimenticia: return &FPensaoAlimenticiaQuadroAuxiliar;
    // CarregarDados and CalcularTotais use the table without testing for null, so a kind added to
    // ORDEM_FILHOS or to the rows in CalcularTotais needs a case above.
    default: return nullptr;
    }
}

const TQuadroAuxiliarM1* TRendIsentos::Quadro(int quadro) const
{
    // Reuses the switch above. The cast changes nothing in the object, because that method only
    // picks an address, and the result is const again.
    return const_cast<TRendIsentos*>(this)->Quadro(quadro);
}

void TRendIsentos::CarregarDados(pugi::xml_node elemento, TContextoCarga& contexto)
{
    // Must come before the fallback below, which copies FTotalTransportado. That fallback tests
    // whether the attribute exists and not its amount, so a passenger amount given as 0,00 is
    // kept.
    LerAtributos(elemento, contexto);
    // Older files carry the whole transport income in the total carried over.
    if (!elemento.attribute("transportadorPassageiros"))
        FTransportadorPassageiros = FTotalTransportado;

    // Position of the last table recognised, -1 before the first. It is the slot for unknown
    // children: one that follows "indenizacoesQuadroAuxiliar" is kept under 1.
    int ultimo = -1;
    for (pugi::xml_node f = elemento.first_child(); f; f = f.next_sibling()) {
        if (f.type() == pugi::node_pcdata && !*f.value())
            continue;   // the mark of an element written open and closed
        // Only elements are looked up by name; comments and text that is not empty take -1 and are
        // kept as extras.
        const int i = f.type() == pugi::node_element ? PosicaoDoFilho(f.name()) : -1;
        if (i < 0) {
            GuardarFilhoExtra(ultimo, f, contexto);
            continue;
        }
        // The position lies between 0 and 17 here, so SubElemento has a table to give. An older
        // and a current name of the same table both load into one object.
        SubElemento(i)->CarregarDados(f, contexto);
        // Follows the order of the file and is not a maximum: savings (5) followed by indemnities
        // (1) leaves 1.
        ultimo = i;
    }
}

// Refreshes eighteen amounts and FTotal from the items of the tables. Attributes without a table,
// such as FCapitalApolices and FLucroAlienacao, are neither changed nor added to FTotal, and the
// tables' own FTotais stay as they are.
void TRendIsentos::CalcularTotais()
{
    // Sums as exact numbers, each rounded once when stored.
    struct TLinha
    {
        int Quadro;
        // A pointer to member, so one static list of rows works for every object.
        QString TRendIsentos::*Campo;
    };
    using T = TRendIsentos;
    // Each kind appears once. A kind left out would be missing from FTotal and keep its old
    // amount, and a repeated one would count twice. The order does not affect the result.
    static const TLinha linhas[] = {
        {Q::Poupanca, &T::FPoupanca},
        {Q::Outros, &T::FOutros},
        {Q::BolsaEstudos, &T::FBolsaEstudos},
        {Q::Indenizacoes, &T::FIndenizacoes},
        {Q::LucroRecebido, &T::FLucroRecebido},
        {Q::ParcIsentaAposentadoria, &T::FParcIsentaAposentadoria},
        {Q::RendSocio, &T::FRendSocio},
        {Q::Transferencias, &T::FTransferencias},
        {Q::RendAssalariadoMoedaEstrangeira, &T::FRendAssalariadosMoedaEstrangeira},
        {Q::IncorporacaoReservaCapital, &T::FIncorporacaoReservaCapital},
        {Q::MedicosResidentes, &T::FMedicosResidentes},
        {Q::VoluntariosCopa, &T::FVoluntariosCopa},
        {Q::MeacaoDissolucao, &T::FMeacaoDissolucao},
        {Q::GanhosLiquidosAcoes, &T::FGanhosLiquidosAcoes},
        {Q::GanhosCapitalOuro, &T::FGanhosCapitalOuro},
        {Q::ImpostoRendasAnteriores, &T::FImpostoRendasAnterioresCompensadoJudicialmente},
        {Q::PensaoAlimenticia, &T::FPensaoAlimenticia},
    };
    // Handled outside the loop because the pension table has a type of its own. Its sum includes
    // the 13th salaries.
    const Valor pensao = FPensaoQuadroAuxiliar.Soma();
    FPensao = ConverteValor(pensao, Arredonda::Truncar);
    Valor total = pensao;
    for (const TLinha& l : linhas) {
        // Summed from the items and not taken from the table's FTotais, so the tables need no
        // CalculaTotais call first. A table without items adds nothing.
        const Valor s = Quadro(l.Quadro)->Soma();
        this->*l.Campo = ConverteValor(s, Arredonda::Truncar);
        // Adds the exact sum and not the text just stored, so rounding does not build up from
        // table to table: 10,006 and 20,006 reach 30,012 before the one conversion below.
        total += s;
    }
    FTotal = ConverteValor(total, Arredonda::Truncar);
}
