// Unification of declarations: another taxpayer's declaration merged into this one, its holder
// becoming a dependant; every item taken over is this declaration's own copy.

#include "TDeclaracao.h"

#include "TEscritorXml.h"
#include <declaration/cadastro/TAlimentandos.h>
#include <declaration/cadastro/TDadosConjuge.h>
#include <declaration/cadastro/TDadosContribuinte.h>
#include <declaration/cadastro/TDependentes.h>
#include <declaration/cadastro/TIdentificador.h>
#include <declaration/pagamentos/TDoacoes.h>
#include <declaration/pagamentos/TDoacoesEleitorais.h>
#include <declaration/pagamentos/TPagamentos.h>
#include <declaration/patrimonio/TBens.h>
#include <declaration/patrimonio/TDividas.h>
#include <declaration/rendimentos/TColecaoRendAcm.h>
#include <declaration/rendimentos/TColecaoRendPJ.h>
#include <declaration/rendimentos/TColecaoRendPJES.h>
#include <declaration/rendimentos/TImpostoPago.h>
#include <declaration/rendimentos/TPensaoQA.h>
#include <declaration/rendimentos/TQuadroAuxiliar.h>
#include <declaration/rendimentos/TQuadroAuxiliarM1.h>
#include <declaration/rendimentos/TRendAcm.h>
#include <declaration/rendimentos/TRendIsentos.h>
#include <declaration/rendimentos/TRendPF.h>
#include <declaration/rendimentos/TRendPFDependentes.h>
#include <declaration/rendimentos/TRendPJ.h>
#include <declaration/rendimentos/TRendPJES.h>
#include <declaration/rendimentos/TRendTribExclusiva.h>
#include <declaration/resumo/TResumo.h>

#include <common/Constantes.h>
#include <common/Conversoes.h>

#include <array>
#include <initializer_list>
#include <string>

namespace {

// Role names compared exactly with the FTipo of a detail table item; AjustarBeneficiario turns the
// first into the second when the other holder's items move over.
const QString TITULAR = QStringLiteral("Titular");
const QString DEPENDENTE = QStringLiteral("Dependente");

// Amounts live in the sections as text, so each calculation here goes through V, works on Valor
// and turns back into text with ConverteValor.
Valor V(const QString& texto)
{
    return ConverteString(texto);
}

// this := this + the others, stored as money text.
void Somar(QString& destino, std::initializer_list<const QString*> parcelas)
{
    // The sum is built in a Valor and written back once, after every addend has been read, so an
    // addend may even be the destination text itself. With "100,00" stored and addends of "20,00"
    // and "5,50", the field ends as "125,50".
    Valor s = V(destino);
    for (const QString* p : parcelas)
        s += V(*p);
    destino = ConverteValor(s, Arredonda::Truncar);
}

// Every field named by the member pointers becomes this + other.
template <class T>
void SomarCampos(T& este, const T& outro, std::initializer_list<QString T::*> campos)
{
    // The list decides what is merged: a field left out keeps this declaration's amount alone, and
    // a field named twice would receive the other's amount twice.
    for (QString T::*c : campos)
        Somar(este.*c, {&(outro.*c)});
}

// Appends a copy of every item of the source collection (all attributes, unknown ones included).
template <class TCol>
void CopiarItens(TCol& destino, const TCol& origem)
{
    // Count() is read again on each pass, so source and destination must be different collections;
    // appending a collection to itself would never reach the end. Items are appended in source
    // order, without matching them against those already there.
    for (int i = 0; i < origem.Count(); ++i)
        destino.Add() = origem.Items(i);
}

// Carries one merge from start to finish. IncluirDependente must run first, because it fills the
// Cpf and Nome with which the later methods tag what belonged to the other holder. The remaining
// Incluir methods then move one section each, by copying items and by adding or recalculating
// totals, and what the other declaration held for its holder lands on this one's dependant side.
// AtualizarResumo comes last, since it reads totals that those methods have left in this
// declaration.
struct TUnificacao
{
    // Este is changed throughout while Outra is only read. They must be two distinct objects, or
    // the loops would read the lists they are growing.
    TDeclaracao& Este;
    const TDeclaracao& Outra;
    // The dependant code given by the caller. It is stored with the new dependant and also
    // decides, in AlterarDadosConjuge, what happens to the spouse's amounts.
    QString Codigo;
    QString Cpf;   // the other holder's CPF, as its identification holds it
    QString Nome;

    // Enters the other holder as a dependant first and appends that holder's own dependants after
    // it, so the new entry precedes them in the list.
    void IncluirDependente()
    {
        Cpf = Outra.Cpf();
        Nome = Outra.Identificador().Fnome;
        Este.Dependentes().AddDependente(Codigo, Cpf, Nome,
                                         Outra.DadosContribuinte().FDataNascimento, QString());
        CopiarItens(Este.Dependentes(), Outra.Dependentes());
    }

    void IncluirAlimentandos() { CopiarItens(Este.Alimentandos(), Outra.Alimentandos()); }

    // Moves both income collections of the other declaration into the dependants' collection here.
    // The holder's items need a new role and owner; the dependants' items already name theirs and
    // are copied unchanged.
    void IncluirRendimentosPJ()
    {
        TColecaoRendPJ& destino = Este.RendimentosPJ().FColecaoRendPJDependentes;
        const TColecaoRendPJ& titular = Outra.RendimentosPJ().FColecaoRendPJTitular;
        for (int i = 0; i < titular.Count(); ++i) {
            TRendPJItem& n = destino.Add();
            // The assignment replaces the whole item, so it has to come before the role, CPF and
            // name are set; in the reverse order the copy would overwrite them with the source's
            // values.
            n = titular.Items(i);
            n.DefinirTitular(false);
            n.FCpfDependente = Cpf;
            n.FNomeDependente = Nome;
        }
        CopiarItens(destino, Outra.RendimentosPJ().FColecaoRendPJDependentes);
        // These totals are worked out again from the items, so this call must follow the last
        // copy. Adding the other's totals as well would count them twice.
        Este.RendimentosPJ().CalcularTotais();
    }

    // Same path as IncluirRendimentosPJ for the other pair of collections, except that these items
    // are tagged with the CPF only and no name is set.
    void IncluirRendPJExigSusp()
    {
        TColecaoRendPJES& destino = Este.RendimentosPJES().FColecaoRendPJESDependentes;
        const TColecaoRendPJES& titular = Outra.RendimentosPJES().FColecaoRendPJESTitular;
        for (int i = 0; i < titular.Count(); ++i) {
            TRendPJESItem& n = destino.Add();
            n = titular.Items(i);
            n.DefinirTitular(false);
            n.FCpfDependente = Cpf;
        }
        CopiarItens(destino, Outra.RendimentosPJES().FColecaoRendPJESDependentes);
        Este.RendimentosPJES().CalcularTotais();
    }

    // The holder's monthly entries are a plain list in the source, but a dependant's are a block
    // identified by CPF with one slot per month. The method sorts the entries into slots, builds a
    // new block from them, and then appends the blocks the other's dependants already had.
    void IncluirRendimentosPF()
    {
        const TRendPF& origem = Outra.RendimentosPF();
        auto bloco = std::make_unique<TRendPFDepCpfItem>();
        bloco->FCpf = Cpf;
        TRendPFDep& rend = bloco->FRendPFDep;
        rend.FNITPISPASEP = origem.FNITPISPASEP;
        // Each source entry fills the slot of its own month ("mes"), whatever its place in the
        // file; an entry without a valid month takes its position's slot when that is free. A
        // second entry for a month, or one past the twelfth slot, has no slot and is not taken.
        std::array<const TRendPFItem*, TRendPFDep::MESES> doMes{};
        // Entries with a valid month go first, and the first one for a month keeps the slot. The
        // index returned goes straight into the array, so it has to stay below MESES.
        for (int i = 0; i < origem.Count(); ++i) {
            const int m = IndiceMesDeclaracao(origem.Item(i).FMes);
            if (m >= 0 && !doMes[static_cast<std::size_t>(m)])
                doMes[static_cast<std::size_t>(m)] = &origem.Item(i);
        }
        // Runs only after all valid months are placed, so an entry without a month cannot take a
        // slot that a later entry names. Example: entries with month indexes 2, none and 2 put the
        // first in slot 2 and the second in slot 1, its own position, while the third finds slot 2
        // taken and is left out.
        for (int i = 0; i < origem.Count() && i < TRendPFDep::MESES; ++i) {
            auto& slot = doMes[static_cast<std::size_t>(i)];
            if (IndiceMesDeclaracao(origem.Item(i).FMes) < 0 && !slot)
                slot = &origem.Item(i);
        }
        // Every month gets an entry, filled or not, so the block comes out with exactly MESES
        // items in month order.
        for (int n = 0; n < TRendPFDep::MESES; ++n) {
            TRendPFDepItem mes;
            if (const TRendPFItem* fonte = doMes[static_cast<std::size_t>(n)]) {
                const TRendPFItem& o = *fonte;
                mes.FExterior = o.FExterior;
                mes.FPrevidencia = o.FPrevidencia;
                mes.FPessoaFisica = o.FPessoaFisica;
                mes.FPensao = o.FPensao;
                mes.FMes = o.FMes;
                mes.FLivroCaixa = o.FLivroCaixa;
                mes.FDependentes = o.FDependentes;
                mes.FDarfPago = o.FDarfPago;
                mes.FCarneLeao = o.FCarneLeao;
                mes.FAlugueis = o.FAlugueis;
                mes.FOutros = o.FOutros;
                mes.FImpostoPgCompExt = o.FImpostoPgCompExt;
                // The month is written from the slot number, counted from zero, so that the stored
                // month and the position in the block agree even for an entry placed by its
                // position.
                mes.FMes = QString::number(n);
            } else {
                // An empty month is written under its own month's name.
                mes.FMes = QString::number(n);
            }
            rend.Add(n, mes);
        }
        // The account block is shared with the other declaration (it may be absent).
        rend.DefinirContasAno(origem.ContasAnoCompartilhado());
        // The block's own totals need all its months, so they are made after the loop and before
        // the block is handed to the collection, which takes ownership of it.
        bloco->CalcularTotais();
        TRendPFDependentes& destino = Este.RendPFDep();
        destino.Add(std::move(bloco));
        // The other's dependants' blocks: copies that share their account blocks.
        const TRendPFDependentes& deps = Outra.RendPFDep();
        // Each block is copy-constructed into a new object owned by this declaration's collection,
        // so its months can change here without touching the other's.
        for (int i = 0; i < deps.Count(); ++i)
            destino.Add(std::make_unique<TRendPFDepCpfItem>(deps.Item(i)));
        // The totals over all blocks come last, once the new holder's block and the copied ones
        // are in the list.
        destino.CalcularTotais();
    }

    // Moves the other's two collections as the PJ sections do, but here the destination totals are
    // added up field by field instead of being recalculated from the items.
    void IncluirRendPJAcum()
    {
        TColecaoRendAcm& destino = Este.RendAcm().FColecaoRendAcmDependentes;
        const TColecaoRendAcm& titular = Outra.RendAcm().FColecaoRendAcmTitular;
        const TColecaoRendAcm& dependentes = Outra.RendAcm().FColecaoRendAcmDependentes;
        for (int i = 0; i < titular.Count(); ++i) {
            TRendAcmItem& n = destino.Add();
            n = titular.Items(i);   // the alimony details come along as a copy
            n.DefinirTitular(false);
            n.FCpfDependente = Cpf;
        }
        CopiarItens(destino, dependentes);
        using C = TColecaoRendAcm;
        // Each total receives both of the other's, because both groups end in this one collection.
        // With 100,00 here, 20,00 for the other's dependants and 30,00 for its holder, the total
        // becomes 150,00. A new total field in the collection has to be added to this list too.
        for (QString C::*c :
             {&C::FTotaisImpostoRetidoFonte, &C::FTotaisContribuicaoPrevOficial,
              &C::FTotaisRendRecebidosExclusiva, &C::FTotaisRendRecebidosAjuste,
              &C::FTotaisRendRecebidos, &C::FTotaisPensaoAlimenticiaExclusiva,
              &C::FTotaisPensaoAlimenticiaAjuste, &C::FTotaisPensaoAlimenticia,
              &C::FTotaisImpostoRetidoFonteExclusiva, &C::FTotaisImpostoRetidoFonteAjuste,
              &C::FTotaisImpostoDevidoRRA, &C::FTotaisContribuicaoPrevOficialExclusiva,
              &C::FTotaisContribuicaoPrevOficialAjuste})
            Somar(destino.*c, {&(dependentes.*c), &(titular.*c)});
    }

    // Items of a detail table of the other's: the other holder's own become a dependant's,
    // tagged with the other's CPF when they carry none.
    template <class TItem>
    void AjustarBeneficiario(TItem& item) const
    {
        // An item of any other type is left as it is, since its beneficiary does not change role
        // in the merge.
        if (item.FTipo == TITULAR) {
            item.FTipo = DEPENDENTE;
            // A CPF already present is kept. One made only of blanks counts as missing and is
            // replaced.
            if (item.FCpfBeneficiario.trimmed().isEmpty())
                item.FCpfBeneficiario = Cpf;
        }
    }

    // Works in two layers: the amounts of the lines are added field by field, then the items of
    // each detail table are copied and the table's own totals made again.
    void IncluirRendIsentos()
    {
        TRendIsentos& e = Este.RendIsentos();
        const TRendIsentos& o = Outra.RendIsentos();
        using T = TRendIsentos;
        SomarCampos<T>(
            e, o,
            {&T::FPensao, &T::FVoluntariosCopa, &T::FUnicoImovelTransportado,
             &T::FUnicoImovelInformado, &T::FTransportadorPassageiros, &T::FTransportadorCargas,
             &T::FTransferencias, &T::FTotalTransportado, &T::FTotalInformado, &T::FTotal,
             &T::FRestituicaoImpostoRendaAnosAnteriores, &T::FRendSocio,
             &T::FRendAssalariadosMoedaEstrangeira, &T::FRecuperacaoPrejuizosBolsaValores,
             &T::FPoupanca, &T::FParcIsentaAtivRural, &T::FParcIsentaAposentadoria,
             &T::FOutrosBensImoveisTransportado, &T::FOutrosBensImoveisMETransportado,
             &T::FOutrosBensImoveisInformado, &T::FOutrosBensImoveisGCAPTransportado, &T::FOutros,
             &T::FMoedaEstrangeiraEspecieInformado, &T::FSomaUnicoValor,
             &T::FSomaOutrosBensImoveis, &T::FMedicosResidentes, &T::FMeacaoDissolucao,
             &T::FLucroRecebido, &T::FLucroAlienacao, &T::FIndenizacoes,
             &T::FIncorporacaoReservaCapital, &T::FImpostoRendasAnterioresCompensadoJudicialmente,
             &T::FGanhosLiquidosAcoes, &T::FGanhosCapitalOuro, &T::FCapitalApolices,
             &T::FBolsaEstudos, &T::FBensPequenoValorTransportado, &T::FRendDependentes,
             // Lines the merge must not lose either.
             &T::FSomaUnicoImovel, &T::FPensaoAlimenticia, &T::FBensPequenoValorInformado,
             &T::FJurosRra});
        // The detail tables go along with their lines, so that totals made again from the
        // tables keep the other's amounts.
        for (int q = 0; q < TQuadroAuxiliarM1::QuantidadeQuadros; ++q) {
            TQuadroAuxiliarM1* destino = e.Quadro(q);
            const TQuadroAuxiliarM1* origem = o.Quadro(q);
            // Quadro gives a pointer that may be null, so an index is passed over unless both
            // declarations have a table for it.
            if (!destino || !origem)
                continue;
            for (int i = 0; i < origem->Count(); ++i) {
                TQuadroAuxiliarM1Item& n = destino->Add();
                n = origem->Items(i);
                // Works on the copy just appended, so the other declaration's item keeps its
                // original role and CPF.
                AjustarBeneficiario(n);
            }
            destino->CalculaTotais();
        }
        TPensaoQA& pensao = e.FPensaoQuadroAuxiliar;
        for (int i = 0; i < o.FPensaoQuadroAuxiliar.Count(); ++i) {
            TPensaoQAItem& n = pensao.Add();
            n = o.FPensaoQuadroAuxiliar.Items(i);
            AjustarBeneficiario(n);
        }
        pensao.CalculaTotais();
    }

    // Follows the same two layers as IncluirRendIsentos, lines first and detail tables after, but
    // here the table total is taken from Soma().
    void IncluirRendTribExcl()
    {
        TRendTribExclusiva& e = Este.RendTribExclusiva();
        const TRendTribExclusiva& o = Outra.RendTribExclusiva();
        using T = TRendTribExclusiva;
        SomarCampos<T>(
            e, o,
            {&T::FDecimoTerceiro, &T::FTotal, &T::FOutros, &T::FRraTitular, &T::FRraDependentes,
             &T::FRendAplicacoes, &T::FParticipacaoLucrosResultados, &T::FJurosCapitalProprio,
             &T::FGanhosRendaVariavel, &T::FGanhosCapitalEstrangeira, &T::FGanhosCapitalEmEspecie,
             &T::FGanhosCapital, &T::FDecimoTerceiroDependentes, &T::FLei14754});
        for (int q = 0; q < TQuadroAuxiliar::QuantidadeQuadros; ++q) {
            TQuadroAuxiliar* destino = e.Quadro(q);
            const TQuadroAuxiliar* origem = o.Quadro(q);
            if (!destino || !origem)
                continue;
            for (int i = 0; i < origem->Count(); ++i) {
                TQuadroAuxiliarItem& n = destino->Add();
                n = origem->Items(i);
                AjustarBeneficiario(n);
            }
            // Soma() has to run after the copies, so that the stored total covers this
            // declaration's items together with the other's.
            destino->FTotais = ConverteValor(destino->Soma(), Arredonda::Truncar);
        }
    }

    void IncluirImpostosPago()
    {
        TImpostoPago& e = Este.ImpostoPago();
        const TImpostoPago& o = Outra.ImpostoPago();
        // Everything withheld in the other declaration becomes withheld from dependants here, its
        // holder's share included. The two FTotaisIRRFDecimoTerceiro totals are read from the
        // other's collections, not from the merged ones, so this declaration's own items are not
        // counted again.
        Somar(e.FImpostoRetidoFonteDependentes,
              {&o.FImpostoRetidoFonteTitular, &o.FImpostoRetidoFonteDependentes,
               &Outra.RendimentosPJ().FColecaoRendPJTitular.FTotaisIRRFDecimoTerceiro,
               &Outra.RendimentosPJ().FColecaoRendPJDependentes.FTotaisIRRFDecimoTerceiro});
        SomarCampos<TImpostoPago>(e, o,
                                  {&TImpostoPago::FImpostoPagoExterior,
                                   &TImpostoPago::FImpostoDevidoSemRendExterior,
                                   &TImpostoPago::FImpostoComplementar});
        // The holder's and the dependants' amounts both go to the dependants' field;
        // FCarneLeaoTitular of this declaration stays untouched.
        Somar(e.FCarneLeaoDependentes, {&o.FCarneLeaoTitular, &o.FCarneLeaoDependentes});
    }

    void IncluirPagamentos()
    {
        TPagamentos& e = Este.Pagamentos();
        const TPagamentos& o = Outra.Pagamentos();
        for (int i = 0; i < o.Count(); ++i) {
            TPagamento& n = e.Add();
            n = o.Items(i);
            // Every payment taken over carries the other holder's CPF from here on, replacing
            // whatever the copy held in that field.
            n.FCpfDependente = Cpf;
        }
        using T = TPagamentos;
        // The section totals are added, not recalculated, so this must run exactly once per merge.
        SomarCampos<T>(e, o,
                       {&T::FTotalPensao, &T::FTotalPensaoCartoral, &T::FTotalDespesasMedicas,
                        &T::FTotalDeducoesInstrucao, &T::FTotalContribuicaoFunpresp,
                        &T::FTotalContribuicaoFAPI, &T::FTotalContribEmpregadoDomestico});
    }

    void IncluirDoacoes()
    {
        CopiarItens(Este.Doacoes(), Outra.Doacoes());
        SomarCampos<TDoacoes>(Este.Doacoes(), Outra.Doacoes(),
                              {&TDoacoes::FTotalDeducaoIncentivo});
    }

    // The totals added here are read again by AtualizarResumo, which copies them into the summary;
    // this method therefore has to run before it.
    void IncluirBens()
    {
        CopiarItens(Este.Bens(), Outra.Bens());
        SomarCampos<TBens>(Este.Bens(), Outra.Bens(),
                           {&TBens::FTotalExercicioAtual, &TBens::FTotalExercicioAnterior});
    }

    void IncluirDividas()
    {
        CopiarItens(Este.Dividas(), Outra.Dividas());
        SomarCampos<TDividas>(Este.Dividas(), Outra.Dividas(),
                              {&TDividas::FTotalExercicioAtual, &TDividas::FTotalExercicioAnterior,
                               &TDividas::FTotalPgtoAnual});
    }

    void IncluirDoacoesEleitorais()
    {
        CopiarItens(Este.DoacoesEleitorais(), Outra.DoacoesEleitorais());
        SomarCampos<TDoacoesEleitorais>(Este.DoacoesEleitorais(), Outra.DoacoesEleitorais(),
                                        {&TDoacoesEleitorais::FTotalDoacoes});
    }

    void AlterarDadosConjuge()
    {
        TDadosConjuge& e = Este.DadosConjuge();
        using T = TDadosConjuge;
        // The named list keeps its underlying array alive to the end of the method, so both
        // branches can use it: one to reset the fields, the other to pass them to SomarCampos.
        const std::initializer_list<QString T::*> valores = {&T::FResultado,
                                                             &T::FRendSujeitosTribExcl,
                                                             &T::FRendIsentoNaoTributaveis,
                                                             &T::FImpRetidoFonte,
                                                             &T::FCarneComImpComplementar,
                                                             &T::FBaseCalculoImposto,
                                                             &T::FRendPJExigibilidadeSuspensa};
        // For this code the spouse's amounts are reset to zero instead of being added. Every other
        // code adds the other declaration's spouse amounts to those already here.
        if (Codigo == QLatin1String("11")) {
            for (QString T::*c : valores)
                e.*c = QStringLiteral("0,00");
        } else {
            SomarCampos<T>(e, Outra.DadosConjuge(), valores);
        }
        // Cleared for every code, so after a merge the spouse section names no CPF and no longer
        // says whether a declaration was delivered.
        e.FDecEntregou.clear();
        e.FCpfConjuge.clear();
    }

    // The other's summary added to this one, then the tax worked out again for the whole with
    // the rules of this declaration's base year.
    void AtualizarResumo(const TRegrasIrpf& regras)
    {
        TResumoRendimentosTributaveisDeducoes& rt = Este.Resumo().FRendimentosTributaveisDeducoes;
        TResumoCalculoImposto& ci = Este.Resumo().FCalculoImposto;
        const TResumoRendimentosTributaveisDeducoes& ort =
            Outra.Resumo().FRendimentosTributaveisDeducoes;
        const TResumoCalculoImposto& oci = Outra.Resumo().FCalculoImposto;
        using RT = TResumoRendimentosTributaveisDeducoes;
        using CI = TResumoCalculoImposto;

        // The additions come first and the limits after, because the calculation below reads only
        // this declaration's fields and expects them to cover both declarations already.
        SomarCampos<RT>(rt, ort,
                        {&RT::FPrevidenciaOficial, &RT::FPrevidenciaFAPI,
                         &RT::FPrevidenciaOficialRRA, &RT::FLivroCaixa});
        // As in the sections themselves, what the other summary holds for its holder goes to the
        // dependants' field here, together with its dependants' part.
        Somar(ci.FImpostoRetidoFonteDependentes,
              {&oci.FImpostoRetidoFonteTitular, &oci.FImpostoRetidoFonteDependentes});
        Somar(ci.FCarneLeaoDependentes, {&oci.FCarneLeaoTitular, &oci.FCarneLeaoDependentes});
        SomarCampos<CI>(ci, oci,
                        {&CI::FImpostoComplementar, &CI::FImpostoPagoExterior,
                         &CI::FImpostoRetidoFonteLei11033, &CI::FImpostoRetidoRRA,
                         &CI::FImpostoDevidoRRA, &CI::FTotalContribEmpregadoDomestico,
                         &CI::FDeducaoIncentivo, &CI::FBaseCalculo,
                         &CI::FTotalResultadosTributaveis});
        SomarCampos<RT>(rt, ort, {&RT::FTotalRendimentos, &RT::FTotalDeducoes});
        SomarCampos<CI>(ci, oci, {&CI::FResultadoTributavelAR});
        Somar(ci.FRendPJRecebidoDependentes,
              {&oci.FRendPJRecebidoDependentes, &oci.FRendPJRecebidoTitular});
        Somar(ci.FRendPFEXTRecebidoDependentes,
              {&oci.FRendPFEXTRecebidoDependentes, &oci.FRendPFEXTRecebidoTitular});
        Somar(ci.FRendAcmDependentes, {&oci.FRendAcmDependentes, &oci.FRendAcmTitular});
        SomarCampos<CI>(ci, oci, {&CI::FImpostoEspecie});

        const Valor vinte = IRPF_DESC_SIMPL_PERC;
        // Uses FBaseCalculo as already summed above, and the smaller of the percentage and the
        // year's limit wins, so two merged declarations share one limit.
        ci.FDescontoSimplificado = ConverteValor(
            qMin(V(ci.FBaseCalculo).PorCentoTruncado(vinte), regras.DescontoSimplificadoLimite),
            Arredonda::Truncar);
        // Zeroed before the tax steps below, so that in a year without this deduction nothing is
        // taken from the tax for it.
        if (!regras.DeducaoEmpregadoDomestico)
            ci.FTotalContribEmpregadoDomestico = QStringLiteral("0,00");

        // Type "1" replaces the itemised deductions with the limited percentage discount; any
        // other type subtracts the summed deductions and DeducaoPorDependente, taken once.
        const bool simplificada = Este.Identificador().FtipoDeclaracao == QLatin1String("1");
        const Valor rendimentos = V(rt.FTotalRendimentos);
        Valor base;
        if (simplificada)
            base = rendimentos
                   - qMin(rendimentos.PorCentoTruncado(vinte), regras.DescontoSimplificadoLimite);
        else
            base = rendimentos - regras.DeducaoPorDependente - V(rt.FTotalDeducoes);
        ci.FImposto = ConverteValor(regras.ImpostoDevido(base), Arredonda::Truncar);
        // A deduction from the tax goes no further than the tax it reduces: the tax never turns
        // negative and no refund of tax never paid comes out of it.
        if (simplificada) {
            ci.FImpostoDevidoI = ci.FImposto;
        } else {
            // Example: with a tax of 1.000,00 and a deduction of 1.200,00, the deduction is stored
            // as 1.000,00 and FImpostoDevidoI becomes 0,00.
            ci.FDeducaoIncentivo =
                ConverteValor(qMin(V(ci.FDeducaoIncentivo), V(ci.FImposto)), Arredonda::Truncar);
            ci.FImpostoDevidoI =
                ConverteValor(V(ci.FImposto) - V(ci.FDeducaoIncentivo), Arredonda::Truncar);
        }
        // Limited by what the previous deduction left, not by the full tax, so the order of the
        // two steps matters. In the example above nothing remains and this deduction becomes 0,00
        // as well.
        ci.FTotalContribEmpregadoDomestico =
            ConverteValor(qMin(V(ci.FTotalContribEmpregadoDomestico), V(ci.FImpostoDevidoI)),
                          Arredonda::Truncar);
        ci.FImpostoDevidoII = ConverteValor(
            V(ci.FImpostoDevidoI) - V(ci.FTotalContribEmpregadoDomestico), Arredonda::Truncar);
        // FImpostoDevidoRRA is added after both limits, so neither deduction can reduce it.
        ci.FImpostoDevido =
            ConverteValor(V(ci.FImpostoDevidoII) + V(ci.FImpostoDevidoRRA), Arredonda::Truncar);
        // Sums the eight payment fields of this summary, which by now include the other
        // declaration's amounts.
        Valor pago;
        for (const QString* t :
             {&ci.FImpostoRetidoFonteTitular, &ci.FImpostoRetidoFonteDependentes,
              &ci.FCarneLeaoTitular, &ci.FCarneLeaoDependentes, &ci.FImpostoComplementar,
              &ci.FImpostoPagoExterior, &ci.FImpostoRetidoFonteLei11033, &ci.FImpostoRetidoRRA})
            pago += V(*t);
        ci.FTotalImpostoPago = ConverteValor(pago, Arredonda::Truncar);
        const Valor saldo = V(ci.FImpostoDevido) - V(ci.FTotalImpostoPago);
        // One of the two results is set and the other zeroed, so an amount from before the merge
        // cannot survive beside the new one. Tax of 500,00 against 800,00 paid gives a balance of
        // -300,00, stored as a refund of 300,00. A balance of exactly zero takes the second branch
        // and leaves both at zero.
        if (saldo > Valor()) {
            ci.FSaldoImpostoPagar = ConverteValor(saldo, Arredonda::Truncar);
            ci.FImpostoRestituir = QStringLiteral("0,00");
        } else {
            ci.FImpostoRestituir = ConverteValor(-saldo, Arredonda::Truncar);
            ci.FSaldoImpostoPagar = QStringLiteral("0,00");
        }
        TResumoOutrasInformacoes& oi = Este.Resumo().FOutrasInformacoes;
        // Copied from the section rather than added, since the Bens totals already cover both
        // declarations.
        oi.FBensDireitosExercicioAtual = Este.Bens().FTotalExercicioAtual;
        oi.FBensDireitosExercicioAnterior = Este.Bens().FTotalExercicioAnterior;
    }
};

// The sections that unification does not merge, with their element names.
struct TSecaoNaoUnificada
{
    ESecao Secao;
    const char* Elemento;
};

// The order of this table is the order in which the sections are reported to the caller.
const TSecaoNaoUnificada NAO_UNIFICADAS[] = {
    {ESecao::RendaVariavel, "rendaVariavel"},
    {ESecao::RendaVariavelDependentes, "rendaVariavelDependente"},
    {ESecao::FundoInvestimento, "fundosInvestimentos"},
    {ESecao::FundoInvestimentoDependente, "fundosInvestimentosDependente"},
    {ESecao::AtividadeRural, "atividadeRural"},
    {ESecao::GanhoCapital, "gcap"},
    {ESecao::MoedaEstrangeira, "moedaEstrangeira"},
    {ESecao::DoacoesECA, "colecaoEstatutoCriancaAdolescente"},
};

// What the object holds, without what only its file carries (unknown attributes, class names
// and padding as read).
std::string Dados(const TMOBase& o, const char* elemento)
{
    TEscritorXml saida;
    // Has to be set before the section writes itself, because the option governs what goes into
    // the text.
    saida.DefinirSoDados(true);
    o.EscreverXml(saida, elemento);
    return std::move(saida.Texto());
}

// The sections of the declaration that hold any data but their cleared values.
std::vector<ESecao> NaoUnificadasComDados(const TDeclaracao& d)
{
    std::vector<ESecao> r;
    for (const TSecaoNaoUnificada& s : NAO_UNIFICADAS) {
        const TMOBase& secao = d.Secao<TMOBase>(s.Secao);
        // A newly created section serves as the reference for "empty". Both are written under the
        // same element name, so any difference in the text comes from their data.
        const std::unique_ptr<TMOBase> vazia = TDeclaracao::CriarSecao(s.Secao);
        if (Dados(secao, s.Elemento) != Dados(*vazia, s.Elemento))
            r.push_back(s.Secao);
    }
    return r;
}

}   // namespace

// Merges Declaracao into this object and returns the sections in which it holds data that was not
// taken over, so that the caller can tell the user. Such sections do not make the merge fail; an
// empty list means that none had data. The one failure returned here, when the year's rules cannot
// be had, comes before any change, so this declaration is then left as it was.
Resultado<std::vector<ESecao>> TDeclaracao::UnificarDeclaracao(const TDeclaracao& Declaracao,
                                                               const QString& CodigoDependente)
{
    const Resultado<TRegrasIrpf> regras = RegrasIrpf();
    if (!regras)
        return Resultado<std::vector<ESecao>>::Falha(regras.Erro());
    // Merging a declaration into itself works from a copy, never from the lists it changes.
    std::unique_ptr<TDeclaracao> copia;
    const TDeclaracao* outra = &Declaracao;
    if (outra == this) {
        copia = std::make_unique<TDeclaracao>();
        copia->Assign(*this);
        outra = copia.get();
    }
    // Looks at the source, or at its copy when a declaration is merged into itself, never at this
    // declaration's own sections.
    const std::vector<ESecao> naoUnificadas = NaoUnificadasComDados(*outra);

    // Cpf and Nome start empty and are filled by the first call below; moving another call ahead
    // of it would tag items with an empty CPF.
    TUnificacao u{*this, *outra, CodigoDependente, {}, {}};
    u.IncluirDependente();
    u.IncluirAlimentandos();
    u.IncluirRendimentosPJ();
    u.IncluirRendPJExigSusp();
    u.IncluirRendimentosPF();
    u.IncluirRendPJAcum();
    u.IncluirRendIsentos();
    u.IncluirRendTribExcl();
    u.IncluirImpostosPago();
    u.IncluirPagamentos();
    u.IncluirDoacoes();
    u.IncluirBens();
    u.IncluirDividas();
    u.IncluirDoacoesEleitorais();
    u.AlterarDadosConjuge();
    // Must stay last: it takes the Bens totals as merged and works out the tax from the combined
    // summary.
    u.AtualizarResumo(regras.Valor());
    return naoUnificadas;
}
