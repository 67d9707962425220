// Separation of dependants: a dependant's own declaration built from the holder's, and the
// holder's declaration without the dependants who leave it.

#include "TDeclaracao.h"

#include <declaration/cadastro/TDependentes.h>
#include <declaration/fundos/TFundoInvDep.h>
#include <declaration/fundos/TFundoInvestimento.h>
#include <declaration/fundos/TFundoInvestimentoDependente.h>
#include <declaration/pagamentos/TPagamentos.h>
#include <declaration/rendavariavel/TOperacao.h>
#include <declaration/rendavariavel/TRenda.h>
#include <declaration/rendavariavel/TRendaDep.h>
#include <declaration/rendavariavel/TRendaVariavel.h>
#include <declaration/rendavariavel/TRendaVariavelDependentes.h>
#include <declaration/rendimentos/TColecaoRendAcm.h>
#include <declaration/rendimentos/TColecaoRendPJ.h>
#include <declaration/rendimentos/TColecaoRendPJES.h>
#include <declaration/rendimentos/TContasAno.h>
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

#include <common/Conversoes.h>
#include <common/RotinasTexto.h>

namespace {

// Splits dependants off in two ways: one method fills a new declaration with what belongs to one
// dependant, the other strips a list of dependants from the holder's declaration in place. Both
// pick items by exact match on the CPF text, section by section, and recalculate totals as they
// go. The exclusive-taxation section draws on the legal-entity and cumulative incomes, so it has
// to come after them. Both fetch the year's tax rules before changing anything and refresh the
// summary with them last.
const QString TITULAR = QStringLiteral("Titular");

Valor V(const QString& texto)
{
    return ConverteString(texto);
}

// The net amount of a cumulative income taxed exclusively at source: received less withheld
// tax, alimony and pension. An income under the annual adjustment ("A") is already taxable
// income of the declaration and brings nothing to the exclusive-taxation lines.
Valor LiquidoAcm(const TRendAcmItem& it)
{
    // A blank option counts as not exclusive too, and gives a zero Valor that leaves the caller's
    // sum unchanged.
    if (it.FOpcaoTributacao.trimmed() != QLatin1String("E"))
        return Valor();
    // For example, 10000 received with 500 withheld, 1000 of alimony and 800 of pension gives
    // 10000 - 2300 = 7700.
    return V(it.FRendRecebidos)
           - (V(it.FImpostoRetidoFonte) + V(it.FPensaoAlimenticia)
              + V(it.FContribuicaoPrevOficial));
}

// Removes, from the last to the first, the items whose field holds exactly the CPF.
template <class TCol, class TItem>
void Remover(TCol& colecao, QString TItem::*campo, const QString& cpf)
{
    // Going backwards keeps the indexes still to be visited valid: with matches at 1 and 2,
    // deleting 2 first leaves 1 where it was, while a forward loop would step over the item that
    // moves into the freed place.
    for (int i = colecao.Count() - 1; i >= 0; --i) {
        // The comparison is on the text as stored, so a CPF with punctuation does not match the
        // same digits without it.
        if (colecao.Items(i).*campo == cpf)
            colecao.Delete(i);
    }
}

// The exempt-income tables that follow a dependant (the alimony table does not).
bool QuadroDoDependente(int quadro)
{
    // Both the copy and the removal ask this, so the lines of the alimony table stay with the
    // holder and are not copied to the dependant.
    return quadro != TQuadroAuxiliarM1::PensaoAlimenticia;
}

// A CPF text that holds no CPF ("0", blank or a mask without digits).
bool SemCpf(const QString& cpf)
{
    const QString digitos = ExtrairNumeros(cpf);
    // With no digits at all the loop does not run and the answer is true; "000" also gives true,
    // while "010" stops at the 1 and gives false.
    for (const QChar c : digitos) {
        if (c != u'0')
            return false;
    }
    return true;
}

}   // namespace

// Fills this object and only reads ADecOrig, which must be a different declaration, since some
// sections here are cleared before the source is read. The legal-entity, suspended-liability,
// cumulative and payment lists are appended to without being cleared, so the method expects them
// empty; a second call would duplicate their items.
ResultadoSimples TDeclaracao::SeparacaoDeclaracaoNovaDependente(const TDeclaracao& ADecOrig,
                                                                const QString& ACpfDep,
                                                                const QString& AAnoBase)
{
    // The dependant's declaration is of the holder's year.
    const Resultado<TRegrasIrpf> regras = ADecOrig.RegrasIrpf();
    // Leaving here, before the first assignment, keeps this declaration unchanged when the rules
    // cannot be obtained.
    if (!regras)
        return ResultadoSimples::Falha(regras.Erro());

    // Keys.
    FCPF = ACpfDep;
    // FCPF keeps the text as received, and that same text selects the items below, so ACpfDep must
    // be written the way the holder's items store it.
    FCpfSemPontuacao = Extrai(ACpfDep);
    // The year comes from the caller while the rules come from ADecOrig; nothing here compares
    // them, so the caller must pass the holder's year.
    FAnoBase = AAnoBase;

    // Income from legal entities: the dependant's items become the holder's.
    {
        const TColecaoRendPJ& origem = ADecOrig.RendimentosPJ().FColecaoRendPJDependentes;
        TColecaoRendPJ& destino = RendimentosPJ().FColecaoRendPJTitular;
        // An untouched item supplies the values that the dependant-only fields have in a new
        // record.
        const TRendPJItem novo;
        for (int i = 0; i < origem.Count(); ++i) {
            if (origem.Items(i).FCpfDependente != ACpfDep)
                continue;
            TRendPJItem& n = destino.Add();
            n = origem.Items(i);
            // Must follow the assignment, which overwrites the whole item with the dependant's
            // data.
            n.DefinirTitular(true);
            n.FNomeDependente = novo.FNomeDependente;
            n.FDependenteSaiuPaisMesmaDataDeclarante = novo.FDependenteSaiuPaisMesmaDataDeclarante;
            n.FCpfDependente = novo.FCpfDependente;
        }
        // The thirteenth-salary total of this list is read further down by the exclusive-taxation
        // block, so this has to run before it.
        RendimentosPJ().CalcularTotais();
    }

    // Income with suspended liability (the items keep the dependant's CPF).
    {
        const TColecaoRendPJES& origem = ADecOrig.RendimentosPJES().FColecaoRendPJESDependentes;
        TColecaoRendPJES& destino = RendimentosPJES().FColecaoRendPJESTitular;
        for (int i = 0; i < origem.Count(); ++i) {
            if (origem.Items(i).FCpfDependente != ACpfDep)
                continue;
            TRendPJESItem& n = destino.Add();
            n = origem.Items(i);
            n.DefinirTitular(true);
        }
        RendimentosPJES().CalcularTotais();
    }

    // Income from individuals and abroad: the dependant's months become the holder's; the
    // account block is this declaration's own copy.
    {
        const TRendPFDependentes& origem = ADecOrig.RendPFDep();
        TRendPF& destino = RendimentosPF();
        for (int b = 0; b < origem.Count(); ++b) {
            const TRendPFDepCpfItem& bloco = origem.Item(b);
            if (bloco.FCpf != ACpfDep)
                continue;
            const TRendPFDep& tabela = bloco.FRendPFDep;
            // Empties the months already present; otherwise 12 existing months plus 12 copied ones
            // would leave 24. Without a block for this CPF, the existing months stay.
            while (destino.Count() > 0)
                destino.Delete(destino.Count() - 1);
            destino.FNITPISPASEP = tabela.FNITPISPASEP;
            for (int m = 0; m < tabela.QtdMeses(); ++m) {
                // The two month types differ, so the fields are copied one by one; a field added
                // to both types is carried over only if it is also added here.
                const TRendPFDepItem& o = tabela.Item(m);
                TRendPFItem& n = destino.Add();
                n.FExterior = o.FExterior;
                n.FPrevidencia = o.FPrevidencia;
                n.FPessoaFisica = o.FPessoaFisica;
                n.FPensao = o.FPensao;
                n.FMes = o.FMes;
                n.FLivroCaixa = o.FLivroCaixa;
                n.FDependentes = o.FDependentes;
                n.FDarfPago = o.FDarfPago;
                n.FCarneLeao = o.FCarneLeao;
                n.FAlugueis = o.FAlugueis;
                n.FOutros = o.FOutros;
                n.FImpostoPgCompExt = o.FImpostoPgCompExt;
            }
            // A table without an account block passes null on instead of calling Copia.
            destino.DefinirContasAno(tabela.ContasAno() ? tabela.ContasAno()->Copia() : nullptr);
        }
        destino.CalcularTotais();
    }

    // Income received cumulatively, with copies of the alimony details.
    {
        const TColecaoRendAcm& origem = ADecOrig.RendAcm().FColecaoRendAcmDependentes;
        TColecaoRendAcm& destino = RendAcm().FColecaoRendAcmTitular;
        for (int i = 0; i < origem.Count(); ++i) {
            if (origem.Items(i).FCpfDependente != ACpfDep)
                continue;
            TRendAcmItem& n = destino.Add();
            n = origem.Items(i);
            n.DefinirTitular(true);
        }
        destino.CalcularTotais();
    }

    // Payments made for the dependant become the holder's own.
    {
        const TPagamentos& origem = ADecOrig.Pagamentos();
        const TPagamento novo;
        for (int i = 0; i < origem.Count(); ++i) {
            if (origem.Items(i).FCpfDependente != ACpfDep)
                continue;
            TPagamento& n = Pagamentos().Add();
            n = origem.Items(i);
            n.FCpfDependente = novo.FCpfDependente;
            // With the dependant's CPF cleared, a "D" payment has to change type as well; other
            // type values pass through as copied.
            if (n.FTipo == QLatin1String("D"))
                n.FTipo = QStringLiteral("T");
        }
    }

    // Exempt income: rebuilt from the dependant's lines of the detail tables.
    {
        TRendIsentos& destino = RendIsentos();
        const TRendIsentos& origem = ADecOrig.RendIsentos();
        destino.LimparDados();
        for (int q = 0; q < TQuadroAuxiliarM1::QuantidadeQuadros; ++q) {
            // A table has to exist on both sides to be copied. The skipped alimony table stays as
            // LimparDados left it.
            if (!QuadroDoDependente(q) || !destino.Quadro(q) || !origem.Quadro(q))
                continue;
            const TQuadroAuxiliarM1& o = *origem.Quadro(q);
            TQuadroAuxiliarM1& d = *destino.Quadro(q);
            for (int i = 0; i < o.Count(); ++i) {
                if (o.Items(i).FCpfBeneficiario != ACpfDep)
                    continue;
                TQuadroAuxiliarM1Item& n = d.Add();
                n = o.Items(i);
                n.FTipo = TITULAR;
            }
        }
        // This detail table is separate from the alimony table skipped above, and its lines do
        // follow the dependant.
        const TPensaoQA& o = origem.FPensaoQuadroAuxiliar;
        for (int i = 0; i < o.Count(); ++i) {
            if (o.Items(i).FCpfBeneficiario != ACpfDep)
                continue;
            TPensaoQAItem& n = destino.FPensaoQuadroAuxiliar.Add();
            n = o.Items(i);
            n.FTipo = TITULAR;
        }
        // Tables are totalled once all lines are in, and before the section's own totals.
        for (int q = 0; q < TQuadroAuxiliarM1::QuantidadeQuadros; ++q) {
            if (QuadroDoDependente(q) && destino.Quadro(q))
                destino.Quadro(q)->CalculaTotais();
        }
        destino.FPensaoQuadroAuxiliar.CalculaTotais();
        destino.CalcularTotais();
    }

    // Variable income: the dependant's months (rates as a new section has them).
    {
        const TRendaVariavelDependentes& origem = ADecOrig.RendaVariavelDependentes();
        const TOperacao comum(TOperacao::Comum);
        const TOperacao dayTrade(TOperacao::DayTrade);
        for (int b = 0; b < origem.Count(); ++b) {
            if (origem.GetItem(b).FCpf != ACpfDep)
                continue;
            const TRendaVariavel& o = origem.GetItem(b).FRendaVariavel;
            TRendaVariavel& d = RendaVariavel();
            d.LimparDados();
            for (int m = 1; m <= 12; ++m) {
                TRenda& mes = d.Mes(m);
                mes = o.Mes(m);
                // The month copy brought the holder's declaration rates with it, so they are
                // replaced before the month is calculated, and the year is totalled after its
                // months.
                mes.FOperacoesComuns.FAliquotaDoImposto = comum.FAliquotaDoImposto;
                mes.FOperacoesDayTrade.FAliquotaDoImposto = dayTrade.FAliquotaDoImposto;
                mes.CalcularTotais();
            }
            d.CalcularTotais();
        }
    }

    // Investment funds.
    {
        const TFundoInvestimentoDependente& origem = ADecOrig.FundoInvestimentoDependente();
        for (int b = 0; b < origem.Count(); ++b) {
            if (origem.GetItem(b).FCpf != ACpfDep)
                continue;
            const TFundoInvestimento& o = origem.GetItem(b).FFundoInvestimento;
            TFundoInvestimento& d = FundoInvestimento();
            d.LimparDados();
            // Months are copied as they stand, without recalculating each one; only the section is
            // totalled.
            for (int m = 1; m <= 12; ++m)
                d.Mes(m) = o.Mes(m);
            d.CalcularTotais();
        }
    }

    // Exclusive-taxation income: rebuilt from the dependant's lines and incomes.
    {
        TRendTribExclusiva& destino = RendTribExclusiva();
        const TRendTribExclusiva& origem = ADecOrig.RendTribExclusiva();
        destino.LimparDados();
        for (int q = 0; q < TQuadroAuxiliar::QuantidadeQuadros; ++q) {
            if (!destino.Quadro(q) || !origem.Quadro(q))
                continue;
            const TQuadroAuxiliar& o = *origem.Quadro(q);
            for (int i = 0; i < o.Count(); ++i) {
                if (o.Items(i).FCpfBeneficiario != ACpfDep)
                    continue;
                TQuadroAuxiliarItem& n = destino.Quadro(q)->Add();
                n = o.Items(i);
                n.FTipo = TITULAR;
            }
        }
        // Takes the total from this declaration's own list, already filled and totalled in the
        // first block.
        destino.FDecimoTerceiro = RendimentosPJ().FColecaoRendPJTitular.FTotaisDecimoTerceiro;
        const TColecaoRendAcm& acm = ADecOrig.RendAcm().FColecaoRendAcmDependentes;
        // Tells "no cumulative income" from "incomes that net to zero". With none, FRraTitular
        // stays as LimparDados left it; with only "A" incomes, a converted zero is written.
        bool algum = false;
        Valor rra;
        for (int i = 0; i < acm.Count(); ++i) {
            if (acm.Items(i).FCpfDependente != ACpfDep)
                continue;
            algum = true;
            // An "E" income with a net of 7700 and an "A" income of 5000 add up to 7700, since the
            // second contributes zero.
            rra += LiquidoAcm(acm.Items(i));
        }
        if (algum)
            destino.FRraTitular = ConverteValor(rra, Arredonda::Truncar);
        destino.CalcularTotais();
    }

    // The order matters: the sections are complete by now, and the summary comes last so that it
    // follows both the calculation and the tax-paid update.
    Calcular();
    AtualizarImpostoPagoSeparacao();
    AtualizarResumo(regras.Valor());
    return {};
}

// Changes this declaration directly. The two lists are paired by position, and a name is used only
// where the CPF entry is "0". An empty CPF list removes nothing but still refreshes the summary.
ResultadoSimples TDeclaracao::SeparacaoDeclaracaoTitularRetiraDependente(const QStringList& ACpfs,
                                                                         const QStringList& ANomes)
{
    // Obtained before the first removal, so a failure leaves the declaration whole.
    const Resultado<TRegrasIrpf> regras = RegrasIrpf();
    if (!regras)
        return ResultadoSimples::Falha(regras.Erro());

    for (qsizetype i = 0; i < ACpfs.size(); ++i) {
        const QString& cpf = ACpfs.at(i);
        // A names list shorter than the CPF list is accepted; the missing name becomes empty.
        const QString nome = i < ANomes.size() ? ANomes.at(i) : QString();

        // Dependants: one without a CPF is known by its name, and only it goes.
        TDependentes& dependentes = Dependentes();
        for (int d = dependentes.Count() - 1; d >= 0; --d) {
            const TDependente& dep = dependentes.Items(d);
            // Decided before Delete, because dep refers to the item about to go. For "0", a
            // dependant with the same name but a real CPF stays.
            const bool sai = cpf == QLatin1String("0") ? dep.FNome == nome && SemCpf(dep.FCpf)
                                                       : dep.FCpf == cpf;
            if (sai)
                dependentes.Delete(d);
        }

        // Only the dependants' lists are filtered here; the holder's own incomes are in separate
        // lists and are not touched.
        Remover(RendimentosPJ().FColecaoRendPJDependentes, &TRendPJItem::FCpfDependente, cpf);
        RendimentosPJ().CalcularTotais();
        Remover(RendimentosPJES().FColecaoRendPJESDependentes, &TRendPJESItem::FCpfDependente,
                cpf);
        RendimentosPJES().CalcularTotais();
        Remover(RendAcm().FColecaoRendAcmDependentes, &TRendAcmItem::FCpfDependente, cpf);
        RendAcm().FColecaoRendAcmDependentes.CalcularTotais();
        // Payments share one list, so those whose dependant CPF differs, the holder's own among
        // them, remain.
        Remover(Pagamentos(), &TPagamento::FCpfDependente, cpf);

        TRendPFDependentes& pf = RendPFDep();
        for (int b = pf.Count() - 1; b >= 0; --b) {
            if (pf.Item(b).FCpf == cpf)
                pf.Delete(b);
        }
        pf.CalcularTotais();

        TRendIsentos& isentos = RendIsentos();
        for (int q = 0; q < TQuadroAuxiliarM1::QuantidadeQuadros; ++q) {
            if (QuadroDoDependente(q) && isentos.Quadro(q)) {
                Remover(*isentos.Quadro(q), &TQuadroAuxiliarM1Item::FCpfBeneficiario, cpf);
                isentos.Quadro(q)->CalculaTotais();
            }
        }
        Remover(isentos.FPensaoQuadroAuxiliar, &TPensaoQAItem::FCpfBeneficiario, cpf);
        isentos.FPensaoQuadroAuxiliar.CalculaTotais();
        isentos.CalcularTotais();

        TRendTribExclusiva& exclusiva = RendTribExclusiva();
        // The dependants' lines are summed again from the items that remain, so the removals above
        // must already be done. If the remaining items hold 1000 and 500, the line becomes 1500.
        const TColecaoRendPJ& pjDep = RendimentosPJ().FColecaoRendPJDependentes;
        Valor decimo;
        for (int k = 0; k < pjDep.Count(); ++k)
            decimo += V(pjDep.Items(k).FDecimoTerceiro);
        exclusiva.FDecimoTerceiroDependentes = ConverteValor(decimo, Arredonda::Truncar);
        const TColecaoRendAcm& acmDep = RendAcm().FColecaoRendAcmDependentes;
        Valor rra;
        for (int k = 0; k < acmDep.Count(); ++k)
            rra += LiquidoAcm(acmDep.Items(k));
        // Written even when no income is left, so that a zero replaces the amount of the dependant
        // who went.
        exclusiva.FRraDependentes = ConverteValor(rra, Arredonda::Truncar);
        for (int q = 0; q < TQuadroAuxiliar::QuantidadeQuadros; ++q) {
            if (exclusiva.Quadro(q))
                Remover(*exclusiva.Quadro(q), &TQuadroAuxiliarItem::FCpfBeneficiario, cpf);
        }
        exclusiva.CalcularTotais();

        TRendaVariavelDependentes& rv = RendaVariavelDependentes();
        Remover(rv, &TRendaDep::FCpf, cpf);
        // When the last dependant's block goes, the section is reset as a whole; otherwise totals
        // are rebuilt from month to year to section.
        if (rv.Count() == 0)
            rv.LimparDados();
        for (int b = 0; b < rv.Count(); ++b) {
            TRendaVariavel& ano = rv.GetItem(b).FRendaVariavel;
            for (int m = 1; m <= 12; ++m)
                ano.Mes(m).CalcularTotais();
            ano.CalcularTotais();
        }
        rv.CalcularTotais();

        TFundoInvestimentoDependente& fundos = FundoInvestimentoDependente();
        Remover(fundos, &TFundoInvDep::FCpf, cpf);
        if (fundos.Count() == 0) {
            fundos.LimparDados();
        } else {
            for (int b = 0; b < fundos.Count(); ++b)
                fundos.GetItem(b).FFundoInvestimento.CalcularTotais();
        }
        fundos.CalculaTotais();
    }
    // Done once, after the last dependant, because the section totals are brought up to date on
    // each pass but the summary is not.
    AtualizarResumo(regras.Valor());
    return {};
}
