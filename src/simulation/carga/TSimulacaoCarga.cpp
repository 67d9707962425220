// A new simulation seeded from the taxpayer's declaration (or cleared), and the other values and
// options of a simulation of an earlier year.
#include "../NumeroGeral.h"
#include "../documento/TSimulacaoAnaliseCaixa.h"

#include <analysis/TAnaliseCaixa.h>
#include <common/Conversoes.h>
#include <common/DescricoesCodigo.h>
#include <common/Documentos.h>
#include <common/Log.h>
#include <common/ModeloAno.h>
#include <common/RotinasTexto.h>
#include <declaration/TDeclaracao.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <declaration/atividaderural/TAtividadeRural.h>
#include <declaration/cadastro/TAlimentandos.h>
#include <declaration/cadastro/TDadosConjuge.h>
#include <declaration/cadastro/TDadosContribuinte.h>
#include <declaration/cadastro/TDependentes.h>
#include <declaration/cadastro/TIdentificador.h>
#include <declaration/fundos/TFundoInvestimento.h>
#include <declaration/fundos/TFundoInvestimentoDependente.h>
#include <declaration/pagamentos/TDoacoes.h>
#include <declaration/pagamentos/TDoacoesECA.h>
#include <declaration/pagamentos/TDoacoesEleitorais.h>
#include <declaration/pagamentos/TPagamentos.h>
#include <declaration/patrimonio/TBens.h>
#include <declaration/patrimonio/TDividas.h>
#include <declaration/rendavariavel/TRendaVariavel.h>
#include <declaration/rendavariavel/TRendaVariavelDependentes.h>
#include <declaration/rendimentos/TImpostoPago.h>
#include <declaration/rendimentos/TRendAcm.h>
#include <declaration/rendimentos/TRendIsentos.h>
#include <declaration/rendimentos/TRendPF.h>
#include <declaration/rendimentos/TRendPFDependentes.h>
#include <declaration/rendimentos/TRendPJ.h>
#include <declaration/rendimentos/TRendPJES.h>
#include <declaration/rendimentos/TRendTribExclusiva.h>
#include <declaration/resumo/TResumo.h>
#include <platform/CaminhoArquivo.h>

#include <QFile>
#include <QFileInfo>

#include <pugixml.hpp>

namespace simulacao {

namespace {

// Fills a new simulation from the taxpayer's declaration, or clears its blocks, and reads the
// other values and options of an earlier year. CarregarDadosDeclaracao works block by block and
// later blocks use earlier ones: payments look up the dependants already listed, and the
// deductions take an amount from the payments. It also runs the cash analysis for the spouse and
// for the holder. LeDadosAnaliseAnterior and LerParametrosAnosAnterior read XML files of a
// previous exercise, and Simular calls them when the simulated year is not the current one.
const QString ORIGEM = QStringLiteral("uTSimulacaoAnaliseCaixa");

Valor V(const QString& texto)
{
    return ConverteString(texto);
}

// Exact comparison: an empty text, a lower-case "s" or surrounding spaces all count as no. Callers
// trim where the source may be padded.
bool EhS(const QString& s)
{
    return s == QStringLiteral("S");
}

// Asset codes of real estate (exact codes only).
bool CodigoImovel(const QString& codigo)
{
    // Built once and compared as text, so the leading zero matters: "01" matches and "1" does not.
    // The caller trims the code first.
    static const QStringList codigos = {
        QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("11"),
        QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("14"), QStringLiteral("15"),
        QStringLiteral("16"), QStringLiteral("17"), QStringLiteral("18"), QStringLiteral("19")};
    return codigos.contains(codigo);
}

// The data folder of one of the four exercises before `exercicio`; empty for any other year.
QString PastaAnoAnterior(const TExercicio& exercicio, const QString& ano)
{
    // The year is compared with each earlier exercise in turn, and the same distance selects the
    // folder. The current exercise is not among them, so it gives an empty path, which both
    // callers take as nothing to read.
    for (int anos = 1; anos <= 4; ++anos)
        if (ano == exercicio.ExercicioAnterior(anos))
            return exercicio.PastaAnterior(anos);
    return {};
}

// A file of an older installation, found whatever the letter case; a log line when it does not
// read.
bool AbrirXmlAnterior(const QString& caminho, pugi::xml_document& doc)
{
    // The path is resolved and opened through Qt, and the XML is parsed from memory instead of
    // being opened by the parser itself.
    QFile f(ResolverCaminho(caminho));
    if (!f.open(QIODevice::ReadOnly)) {
        RegistrarLog(
            ORIGEM, QStringLiteral("AnoAnterior"),
            QStringLiteral("Não foi possível abrir %1: %2").arg(caminho, f.errorString()));
        return false;
    }
    const QByteArray bytes = f.readAll();
    // load_buffer keeps its own copy of the data, so the document remains valid after bytes goes
    // out of scope.
    const pugi::xml_parse_result r =
        doc.load_buffer(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // A parse failure is logged with the parser's reason. Both failures return false, and the
    // callers then stop reading without reporting an error of their own.
    if (!r) {
        RegistrarLog(ORIGEM, QStringLiteral("AnoAnterior"),
                     QStringLiteral("Não foi possível ler %1: %2")
                         .arg(caminho, QString::fromUtf8(r.description())));
        return false;
    }
    return true;
}

}   // namespace

// Two switches act here: vazio clears the amounts instead of reading them, while
// fInicializarZerada decides whether dependants and income sources are listed. Entries are
// appended to the lists and nothing here empties them, so the method expects a simulation with
// empty lists; a second call would add the same entries again.
ResultadoSimples TSimulacaoAnaliseCaixa::CarregarDadosDeclaracao(bool vazio)
{
    TDeclaracao& d = *FDeclaracao;
    // The declaration must already be set. Its summary supplies the declared results used in steps
    // 12 and 15 to 17.
    const auto& resumo = d.Resumo();
    const TParametrosCaixa& op = FParametrosCaixa;

    // 1. Taxable income and the variable-income amount of the balance.
    {
        // Cleared in both modes, so the reading below starts from zero and an empty simulation
        // simply stops here.
        TRendTributavel& b = FRendTributavel;
        b.FRTPessoaJuridicaTitular = Valor();
        b.FRTPessoaJuridicaDependente = Valor();
        b.FRTPessoaFisicaExtTitular = Valor();
        b.FRTPessoaFisicaExtDependente = Valor();
        b.FRTPessoaJuridicaAcmTitular = Valor();
        b.FRTPessoaJuridicaAcmDependente = Valor();
        FGanhoCapital = Valor();
        if (!vazio) {
            b.LerDeclaracao(d);
            Valor ganho;
            // The first option takes precedence when both are on: it counts the common operations
            // alone, while the second adds day trade. With neither, the amount stays at zero and
            // the recorded loss below may fill it.
            if (EhS(op.FRendaVariavelPrejuizoCompensar)) {
                for (int m = 1; m <= 12; ++m)
                    ganho += V(d.RendaVariavel().Mes(m).OperacoesComuns().FResultadoLiquidoMes);
            } else if (EhS(op.FRendaVariavelPrejuizo)) {
                for (int m = 1; m <= 12; ++m)
                    ganho +=
                        V(d.RendaVariavel().Mes(m).OperacoesComuns().FResultadoLiquidoMes)
                        + V(d.RendaVariavel().Mes(m).OperacoesDayTrade().FResultadoLiquidoMes);
            }
            // The months are summed with their signs before the sign is dropped: -3,000.00 in one
            // month and 1,000.00 in another give 2,000.00, not 4,000.00.
            FGanhoCapital = ganho.Abs();
            // The loss held with the taxpayer's data is only a fallback. It is used when the
            // months give zero, and only if it is positive.
            const Valor perdas = V(FContribuinte.FPerdasCapital);
            if (FGanhoCapital.EhZero() && perdas > Valor())
                FGanhoCapital = perdas;
        }
    }

    // 2. Rural activity.
    {
        // The amounts are cleared first because the debt variation and the assets below are built
        // up by addition.
        TResAtivRural& b = FResAtivRural;
        for (Valor* v : {&b.FReceitaBrutaTotal, &b.FDespesasCusteio, &b.FPrejExercicioAnterior,
                         &b.FResultadoTributavel, &b.FVariacaoDividas, &b.FBens})
            *v = Valor();
        if (!vazio) {
            const TAtividadeRural& ar = d.AtividadeRural();
            const auto& ba = ar.Brasil().Apuracao();
            const auto& ea = ar.Exterior().Apuracao();
            // Only the code "1" selects the 20 % option. Simular later tests this flag to decide
            // whether the exempt rural share is counted.
            b.FOpcao20Porcento = ba.FOpcaoFormaApuracao.trimmed() == QStringLiteral("1");
            b.FReceitaBrutaTotal = V(ba.FReceitaBrutaTotal);
            // Abroad only the result is in reais (see the cash analysis): Brazil's revenue
            // and expenses.
            b.FDespesasCusteio = V(ba.FDespesaCusteio);
            b.FPrejExercicioAnterior =
                V(ba.FPrejuizoExercicioAnterior) + V(ea.FPrejuizoExercicioAnterior);
            b.FResultadoTributavel = V(ba.FResultadoTributavel) + V(ea.FResultadoTributavel);
            // Here anything other than "N" means yes, so an option that was never filled in
            // includes the debts. This is the opposite default of EhS, and the asset option below
            // follows the same rule.
            if (op.FAtividadeRuralDividas != QStringLiteral("N"))
                for (const TARDividas* lista : {&ar.Brasil().Dividas(), &ar.Exterior().Dividas()})
                    for (int i = 0; i < lista->Count(); ++i)
                        b.FVariacaoDividas += V(lista->Items(i).FContraidasAteExercicioAtual)
                                              - V(lista->Items(i).FContraidasAteExercicioAnterior);
            if (op.FAtividadeRuralBens != QStringLiteral("N"))
                for (int i = 0; i < ar.Bens().Count(); ++i)
                    b.FBens += V(ar.Bens().Items(i).FValor);
        }
    }

    // 3. Exempt income: the form's lines and the dependants' other income.
    if (vazio) {
        // The dependants' income is not one of the form's lines, so it is cleared separately.
        caixa::Zerar<caixa::TRendIsentos>(FRendIsentos, caixa::TRendIsentos::LINHAS_QUADRO);
        FRendIsentos.FRIRendDependentes = Valor();
    } else {
        FRendIsentos.LerQuadro(d.RendIsentos());
    }

    // 4. Income taxed exclusively at source.
    {
        TRendTribExclusiva& b = FRendTributacaoExclusiva;
        // The leading :: selects the declaration's class. The unqualified name above is the
        // simulation's block, which has other fields.
        const ::TRendTribExclusiva& r = d.RendTribExclusiva();
        // Returns zero in empty mode, so the same assignments serve both to load and to clear the
        // block.
        const auto valor = [vazio](const QString& t) { return vazio ? Valor() : V(t); };
        b.FRTEDecimoTerceiroSalario = valor(r.FDecimoTerceiro);
        b.FRTEGanhoCapitalBens = valor(r.FGanhosCapital);
        b.FRTEGanhoCapitalAplicacoesMoedaEstrangeira = valor(r.FGanhosCapitalEstrangeira);
        b.FRTEGanhoCapitalEspecieMoedaEstrangeira = valor(r.FGanhosCapitalEmEspecie);
        // A sum of the holder's and the dependants' results, taken from two different parts of the
        // declaration. The real-estate funds below follow the same pattern.
        b.FRTEOperacoesComunsDayTrade =
            vazio ? Valor()
                  : V(d.RendaVariavel().GetGanhoLiqOpComumDayTrade())
                        + V(d.RendaVariavelDependentes().FGanhoLiqOpComumDayTrade);
        b.FRTEOperacoesFundoInvestImob =
            vazio ? Valor()
                  : V(d.FundoInvestimento().FGanhoLiqOpFndInvImob)
                        + V(d.FundoInvestimentoDependente().FGanhoLiqOpFndInvImob);
        b.FRTERendAplicacoesFinanceiras = valor(r.FRendAplicacoes);
        b.FRTERendRecebidosAcumuladamente = valor(r.FRraTitular);
        b.FRTEDecimoTerceiroRecDependentes = valor(r.FDecimoTerceiroDependentes);
        b.FRTERendRecebidosAcumuladamenteDep = valor(r.FRraDependentes);
        b.FRTEJurosSobreCapitalProprio = valor(r.FJurosCapitalProprio);
        b.FRTEParticipacaoLucrosResultados = valor(r.FParticipacaoLucrosResultados);
        b.FRTEOutros = valor(r.FOutros);
        // Derived from two fields of this same block, so it must come after both are set.
        b.FRTEGanhoLiquidoRendaVariavel =
            b.FRTEOperacoesComunsDayTrade + b.FRTEOperacoesFundoInvestImob;
    }

    // 5. Suspended enforceability.
    FRendTribExigSusp.LerDeclaracao(d, !vazio && EhS(op.FRendTribPJExigSusp));

    // 6. The spouse's result, from the cash analysis of the spouse's own declaration; any
    //    failure leaves it at zero.
    {
        TResConjuge& b = FResultadoConjuge;
        // Shared by the exits that end without a usable spouse result, so that none leaves a
        // mixture of old and new amounts.
        const auto zerar = [&b] {
            for (Valor* v : {&b.FResultadoConjuge, &b.FRCTotalRendimentos, &b.FRCPagamentosDoacoes,
                             &b.FRCOutros, &b.FRCSaldoCaixa, &b.FRCMediaMensal})
                *v = Valor();
        };
        // A declaration that is not marked "N" is itself handled as a spouse's, and no further
        // spouse is looked up for it.
        if (vazio || d.EhConjuge() != QStringLiteral("N")) {
            zerar();
        } else {
            const QString exercicio = d.Identificador().Fexercicio.trimmed();
            QString cpfConjuge;
            bool conta = true;
            // From exercise 2018 the spouse's CPF is read from the taxpayer's data and the result
            // counts only if the taxpayer chose to include the spouse. Earlier exercises keep the
            // CPF in the spouse's form and have no such choice. A year that is not a number
            // converts to 0 and takes the older route.
            if (exercicio.toInt() >= 2018) {
                cpfConjuge = RemoverPontoTraco(d.DadosContribuinte().FCPFConjuge);
                conta = EhS(FContribuinte.FConsideraConjuge.trimmed());
            } else {
                cpfConjuge = RemoverPontoTraco(d.DadosConjuge().FCpfConjuge);
            }
            cpfConjuge = cpfConjuge.trimmed();
            if (!cpfConjuge.isEmpty() && conta) {
                if (!CpfDeOnzeDigitos(cpfConjuge)) {
                    zerar();
                } else {
                    // Declared before the analysis that receives its address, so it is destroyed
                    // after it.
                    TDeclaracao conjuge(QStringLiteral("S"));
                    const QString caminho =
                        BuscaDiretorioXML(FExercicio.AnoTrabalho(), exercicio, cpfConjuge, false);
                    // CarregarXml runs only for a file that exists, and a result other than 0
                    // means it did not load. The declaration is then emptied so no half-read data
                    // reaches the analysis. Without a file, the analysis runs on the declaration
                    // as constructed.
                    if (!caminho.isEmpty() && QFileInfo(caminho).isFile()
                        && conjuge.CarregarXml(caminho) != 0)
                        conjuge.LimparDados();
                    // The spouse is analysed with the same options as the holder, and the year is
                    // set before the declaration is attached.
                    TAnaliseCaixa analise(FExercicio, op);
                    analise.FAno = exercicio;
                    ResultadoSimples r = analise.SetDeclaracao(&conjuge);
                    // The calculation runs only if the declaration was accepted, and one test
                    // below covers the failure of either step.
                    if (r)
                        r = analise.CalcularAnalise(true);
                    // A failed spouse analysis does not stop the load: it is logged and the
                    // amounts become zero. The holder's own analysis in step 19 is stricter and
                    // ends the load.
                    if (!r) {
                        RegistrarLog(ORIGEM, QStringLiteral("CarregarDeclaracaoResultadoConjuge"),
                                     r.Erro());
                        zerar();
                    } else {
                        b.FRCTotalRendimentos = analise.FTotalRendimentos;
                        b.FRCPagamentosDoacoes = analise.FPagamentosDoacoes;
                        // Other income less other payments, so it can be negative. It is kept for
                        // display and does not enter FResultadoConjuge.
                        b.FRCOutros = analise.FOutrosRendimentos - analise.FOutrosPagamentos;
                        b.FRCSaldoCaixa = analise.FSaldoCaixa;
                        b.FRCMediaMensal = analise.FMediaSaldoCaixa;
                        // Income of 90,000.00 and payments of 70,000.00 give a result of
                        // 20,000.00, which Simular adds to the holder's cash.
                        b.FResultadoConjuge = b.FRCTotalRendimentos - b.FRCPagamentosDoacoes;
                    }
                }
            }
        }
    }

    // 7. Medical reimbursements.
    FReembolsosMedicos = vazio ? Valor() : TAnaliseCaixa::ReembolsosMedicos(d);

    // 8. Net assets.
    {
        TVarPatrimonial& b = FVarPatrimonial;
        if (vazio)
            caixa::Zerar<caixa::TVarPatrimonial>(b, caixa::TVarPatrimonial::LINHAS_TOTAL);
        else
            b.LerDeclaracao(d);
        // Copies the current year's assets as they came out of the branch above, so it has to
        // follow both ways of filling the block.
        b.FBensDireitosAnoAtual = b.FBensAnoAtual;
        // Property sales and purchases come from comparing simulated properties with the register.
        // That happens in Simular, so they start at zero.
        b.FVendasImoveisNoAno = Valor();
        b.FComprasImoveisNoAno = Valor();
    }

    // 9. Taxes paid.
    {
        TImpostosPagos& b = FImpostosPagos;
        const TImpostoPago& ip = d.ImpostoPago();
        const auto valor = [vazio](const QString& t) { return vazio ? Valor() : V(t); };
        // The tax on the thirteenth salary is added to the ordinary withholding, the same
        // composition Simular uses for company income in this block.
        b.FImpRetFonteTitular =
            valor(ip.FImpostoRetidoFonteTitular)
            + valor(d.RendimentosPJ().ColecaoRendPJTitular().FTotaisIRRFDecimoTerceiro);
        b.FImpRetFontDependentes =
            valor(ip.FImpostoRetidoFonteDependentes)
            + valor(d.RendimentosPJ().ColecaoRendPJDependentes().FTotaisIRRFDecimoTerceiro);
        b.FCarneLeaoTitular = valor(ip.FCarneLeaoTitular);
        b.FCarneLeaoDependentes = valor(ip.FCarneLeaoDependentes);
        b.FImpostoComplementar = valor(ip.FImpostoComplementar);
        b.FImpostoPagoExterior = valor(ip.FImpostoPagoExterior);
        // Holder and dependants share a single field for the tax withheld on accumulated income.
        b.FImpostoRetidoRRA =
            valor(d.RendAcm().ColecaoRendAcmTitular().FTotaisImpostoRetidoFonte)
            + valor(d.RendAcm().ColecaoRendAcmDependentes().FTotaisImpostoRetidoFonte);
        b.FImpostoRetFonteLei11033 = valor(ip.FImpostoRetidoFonte);
        // Nothing is read from the declaration for this amount, so it starts at zero in both
        // modes.
        b.FIRPFDeclAnoAnterior = Valor();
    }

    // 10. Donations.
    FPagamentos.FTotalDoacoes = Valor();
    // Two kinds of donation go into one list, told apart by TipoDoacao: "D" for those of the
    // donations form and "E" for those made directly in the declaration.
    if (!vazio) {
        Valor total;
        for (int i = 0; i < d.Doacoes().Count(); ++i) {
            const auto& o = d.Doacoes().Items(i);
            TDoacaoItem& item = FListaDoacao.Add();
            item.TipoDoacao = QStringLiteral("D");
            item.Codigo = o.FCodigo;
            item.ValorPago = o.FValorPago;
            item.ParcelaNaoDedutivel = o.FParcelaNaoDedutivel;
            item.NomeBeneficiario = o.FNomeBeneficiario;
            item.NiBeneficiario = o.FNiBeneficiario;
            item.Indice.clear();
            // The total adds the full amounts paid. The non-deductible part is stored with the
            // item and not subtracted here.
            total += V(item.ValorPago);
        }
        for (int i = 0; i < d.DoacoesECA().Count(); ++i) {
            const auto& o = d.DoacoesECA().Items(i);
            TDoacaoItem& item = FListaDoacao.Add();
            item.TipoDoacao = QStringLiteral("E");
            // These donations get a fixed code and beneficiary name, while the fund is identified
            // by its state, municipality, type and number.
            item.Codigo = QStringLiteral("00");
            item.NomeBeneficiario = QStringLiteral("Doação Diretamente na Declaração - ECA");
            item.Uf = o.FUf;
            item.Municipio = o.FMunicipio;
            item.NomeMunicipio = o.FNomeMunicipio;
            item.TipoFundo = o.FTipoFundo;
            item.ValorPago = o.FValor;
            item.NiBeneficiario = o.FCnpjFundo;
            item.Indice.clear();
            total += V(item.ValorPago);
        }
        // Stored once both kinds are summed, replacing the zero set before the test.
        FPagamentos.FTotalDoacoes = total;
    }

    // 11. Dependants and alimony beneficiaries.
    if (!FParametrosSimulacao.fInicializarZerada) {
        // The list must be complete before step 12, which matches payments to people by CPF, and
        // before step 18, which receives it for the income sources.
        for (int i = 0; i < d.Dependentes().Count(); ++i) {
            const auto& o = d.Dependentes().Items(i);
            FListaDependentes.AddDependente(o.FCodigo, o.FCpf, o.FNome, o.FDataNascimento,
                                            o.FSaidaPaisMesmaData, false);
        }
        for (int i = 0; i < d.Alimentandos().Count(); ++i) {
            const auto& o = d.Alimentandos().Items(i);
            // Alimony beneficiaries have no dependant code or same-date exit value, so both go in
            // empty. The last argument sets them apart from dependants, and Simular leaves them
            // out of the deduction per dependant.
            FListaDependentes.AddDependente(QString(), o.FCpf, o.FNome, o.FDataNascimento,
                                            QString(), true);
        }
    }

    // 12. Payments.
    {
        TPagamentos& b = FPagamentos;
        // These amounts are cleared in both modes. FTotalDoacoes is not among them because step 10
        // has just filled it.
        for (Valor* v : {&b.FTotalPagos, &b.FPagosPrevidencia, &b.FDependentes, &b.FLivroCaixa,
                         &b.FTotalSalarioMinimoDomestico})
            *v = Valor();
        if (vazio) {
            b.FTotalDoacoes = Valor();
        } else {
            FDoacoesPartidos = V(d.DoacoesEleitorais().FTotalDoacoes);
            Valor soma;
            for (int i = 0; i < d.Pagamentos().Count(); ++i) {
                const auto& o = d.Pagamentos().Items(i);
                TItemPagamento& item = FListaPagamentos.Add();
                item.CpfDependente = o.FCpfDependente;
                // The dependant's CPF is tried first and the alimony beneficiary's second. When
                // neither is in the list the id stays empty, so the payment is tied to nobody
                // listed.
                const TDependente* dep =
                    FListaDependentes.PesquisarDependentePorCpf(o.FCpfDependente);
                if (!dep)
                    dep = FListaDependentes.PesquisarDependentePorCpf(o.FCpfAlimentando);
                item.IdDependente = dep ? QString::number(dep->Id) : QString();
                item.Codigo = o.FCodigo;
                item.Tipo = o.FTipo;
                item.Indice = o.FIndice;
                item.ValorPago = o.FValorPago;
                // For code "37" the non-deductible part is the sponsor's contribution and not the
                // usual field. The contribution is also kept in a field of its own below.
                item.ParcelaNaoDedutivel = o.FCodigo == QStringLiteral("37")
                                               ? o.FContribuicaoEntePatrocinador
                                               : o.FParcelaNaoDedutivel;
                item.NomeBeneficiario = o.FNomeBeneficiario;
                item.NitEmpregadoDomestico = o.FNitEmpregadoDomestico;
                item.NiBeneficiario = o.FNiBeneficiario;
                item.DependenteOuAlimentando = o.FDependenteOuAlimentando;
                item.CpfAlimentando = o.FCpfAlimentando;
                item.ContribuicaoEntePatrocinador = o.FContribuicaoEntePatrocinador;
                // Sums the payments in full, before any limit or non-deductible part is taken off.
                soma += V(o.FValorPago);
            }
            // The list's totals are worked out after the last payment has been added.
            FListaPagamentos.Calcular();
            const bool simplificada =
                d.Identificador().FtipoDeclaracao.trimmed() == QStringLiteral("1");
            // With the option on and a simplified declaration, the declared discount takes the
            // place of the payments. Simular makes the same substitution in its cash balance.
            b.FTotalPagos = EhS(op.FDescontoSimplificado) && simplificada
                                ? V(resumo.CalculoImposto().FDescontoSimplificado)
                                : soma;
            const auto& pj = d.RendimentosPJ();
            const auto& acm = d.RendAcm();
            // Adds the official contributions on company income, income from individuals and
            // accumulated income, for holder and dependants. Accumulated income contributes under
            // both its annual and its exclusive option. Simular later rebuilds the field from the
            // income sources.
            b.FPagosPrevidencia =
                V(pj.ColecaoRendPJTitular().FTotaisContribuicaoPrevOficial)
                + V(pj.ColecaoRendPJDependentes().FTotaisContribuicaoPrevOficial)
                + V(d.RendimentosPF().FTotalPrevidencia) + V(d.RendPFDep().FTotalPrevidencia)
                + V(acm.ColecaoRendAcmTitular().FTotaisContribuicaoPrevOficialAjuste)
                + V(acm.ColecaoRendAcmTitular().FTotaisContribuicaoPrevOficialExclusiva)
                + V(acm.ColecaoRendAcmDependentes().FTotaisContribuicaoPrevOficialAjuste)
                + V(acm.ColecaoRendAcmDependentes().FTotaisContribuicaoPrevOficialExclusiva);
            // One yearly amount for each dependant in the declaration; alimony beneficiaries are
            // not counted. Step 15 copies this value, so it has to be ready by then.
            b.FDependentes =
                RetornarSalarioFamilia(FParametrosSimulacao.FAnoBase) * d.Dependentes().Count();
            b.FLivroCaixa = V(resumo.RendimentosTributaveisDeducoes().FLivroCaixa);
        }
    }

    // 13. Real-estate assets; the totals carry every asset of the declaration.
    {
        for (int i = 0; i < d.Bens().Count(); ++i) {
            const auto& o = d.Bens().Items(i);
            // Other kinds of asset get no entry in the list, though their values are still part of
            // the totals below.
            if (!CodigoImovel(o.FCodigo.trimmed()))
                continue;
            TItemBem& item = FListaBens.Add();
            item.Uf = o.FUf;
            item.Pais = o.FPais;
            item.Numero = o.FNumero;
            item.NomePais = o.FNomePais;
            item.Municipio = o.FMunicipio;
            item.Logradouro = o.FLogradouro;
            item.Complemento = o.FComplemento;
            item.Cidade = o.FCidade;
            item.Cep = o.FCep;
            item.Bairro = o.FBairro;
            item.Codigo = o.FCodigo;
            item.Indice = o.FIndice;
            item.ValorExercicioAtual = o.FValorExercicioAtual;
            item.ValorExercicioAnterior = o.FValorExercicioAnterior;
            item.Unidade = o.FUnidade;
            item.Registro = o.FRegistro;
            item.Registrado = o.FRegistrado;
            item.NomeMunicipio = o.FNomeMunicipio;
            item.NomeCartorio = o.FNomeCartorio;
            item.Matricula = o.FMatricula;
            item.Discriminacao = o.FDiscriminacao;
            item.AreaTotal = o.FAreaTotal;
            // Marks the entry as coming from the declaration.
            item.OrigemDoRegistro = QStringLiteral("D");
        }
        // The totals are held as text, so both sides are converted, added and written back with
        // two decimals: "1.000,00" and "250,50" become "1.250,50". They exceed the sum of the
        // listed items when the declaration has assets other than real estate.
        FListaBens.TotalExercicioAtual =
            (V(FListaBens.TotalExercicioAtual) + V(d.Bens().FTotalExercicioAtual))
                .EmTextoBR(2, Arredonda::MeioParaCima);
        FListaBens.TotalExercicioAnterior =
            (V(FListaBens.TotalExercicioAnterior) + V(d.Bens().FTotalExercicioAnterior))
                .EmTextoBR(2, Arredonda::MeioParaCima);
    }

    // 14. Taxable income of the tax sections.
    FRendimentos.FRecPesFisJurPeloTitular = FRendTributavel.FRTPessoaJuridicaTitular;
    // The same field mapping as in step 12 of Simular, so a change to one should be made in the
    // other.
    FRendimentos.FRecPesFisJurPeloDepend = FRendTributavel.FRTPessoaJuridicaDependente;
    FRendimentos.FRecPesFisExtPeloTitular = FRendTributavel.FRTPessoaFisicaExtTitular;
    FRendimentos.FRecPesFisExtPeloDepend = FRendTributavel.FRTPessoaFisicaExtDependente;
    FRendimentos.FRecAcumPeloTitular = FRendTributavel.FRTPessoaJuridicaAcmTitular;
    FRendimentos.FRecAcumPeloDepend = FRendTributavel.FRTPessoaJuridicaAcmDependente;
    FRendimentos.FResTribAtivRural = FResAtivRural.FResultadoTributavel;

    // 15. Deductions, from the summary.
    {
        TDeducoes& b = FDeducoes;
        const auto& r = resumo.RendimentosTributaveisDeducoes();
        const auto valor = [vazio](const QString& t) { return vazio ? Valor() : V(t); };
        b.FContrPrevOficFUNRESP = valor(r.FPrevidenciaOficial);
        // Keeps the declared contribution. Simular recalculates the field above but does not touch
        // this copy.
        b.FContrPrevOficFUNRESP_Ori = b.FContrPrevOficFUNRESP;
        b.FContrPrevOficAcum = valor(r.FPrevidenciaOficialRRA);
        b.FContrPrevComplFAPI = valor(r.FPrevidenciaFAPI);
        // Taken from step 12 and not from the summary, unlike the other deductions of this block.
        b.FDependentes = vazio ? Valor() : FPagamentos.FDependentes;
        b.FDespesasInstrucao = valor(r.FDespesasInstrucao);
        b.FDespesasMedicas = valor(r.FDespesasMedicas);
        b.FPensaoAlimenticiaJudicial = valor(r.FPensaoAlimenticia);
        b.FPensaoAlimentEscrtPublica = valor(r.FPensaoCartoral);
        b.FPensaoAlimentJudicialAcum = valor(r.FPensaoAlimenticiaRRA);
        b.FLivroCaixa = valor(r.FLivroCaixa);
    }

    // 16. Tax due and paid, and the result, from the summary.
    {
        // These are the figures as declared, not recalculated. They let the simulation show the
        // declaration's result before Simular replaces them.
        TCalculoImposto& c = FCalculoImposto;
        TResultadoSimulacao& res = FResultadoSimulacao;
        const auto& r = resumo.CalculoImposto();
        const auto valor = [vazio](const QString& t) { return vazio ? Valor() : V(t); };
        c.FTotalImpostoDevido = valor(r.FImpostoDevido);
        c.FTotalImpostoRetido = valor(r.FTotalImpostoPago);
        c.FImpDevBaseCalculo = valor(r.FBaseCalculo);
        c.FImpDevImpostoDevido = valor(r.FImposto);
        c.FImpDevDeducaoIncentivo = valor(r.FDeducaoIncentivo);
        c.FImpostoDevidoI = valor(r.FImpostoDevidoI);
        c.FImpDevContrPrevEmpDomest = valor(r.FTotalContribEmpregadoDomestico);
        c.FImpostoDevidoII = valor(r.FImpostoDevidoII);
        c.FImpostoDevidoRRA = valor(r.FImpostoDevidoRRA);
        c.FImpostoRetidoFonteTit = valor(r.FImpostoRetidoFonteTitular);
        c.FImpostoRetidoFonteDep = valor(r.FImpostoRetidoFonteDependentes);
        c.FCarneLeaoTitular = valor(r.FCarneLeaoTitular);
        c.FCarneLeaoDependentes = valor(r.FCarneLeaoDependentes);
        c.FImpostoComplementar = valor(r.FImpostoComplementar);
        c.FImpostoPagoExterior = valor(r.FImpostoPagoExterior);
        c.FImpRetFonteLei11033 = valor(r.FImpostoRetidoFonteLei11033);
        c.FImpostoRetidoRRA = valor(r.FImpostoRetidoRRA);
        // The result is cleared in both modes, so only the side that applies below, payable or
        // refundable, ends up filled.
        for (Valor* v :
             {&res.FTotalRendimentos, &res.FTotalPagamentosDoacoes, &res.FTotalDeducoes,
              &res.FImpostoAPagar, &res.FValorARestituir, &res.FQtdQuotas, &res.FVlrQuota})
            *v = Valor();
        if (!vazio) {
            // The sign of the declared balance chooses the side. Zero or less reads the refund; a
            // positive balance is payable and is the only case that reads the instalments.
            const Valor saldo = V(r.FSaldoImpostoPagar);
            if (saldo <= Valor()) {
                res.FValorARestituir = V(r.FImpostoRestituir);
            } else {
                res.FImpostoAPagar = saldo;
                res.FQtdQuotas = V(r.Parcelamento().FNumQuotas);
                res.FVlrQuota = V(r.Parcelamento().FValorQuota);
            }
            FPagamentos.Calcular();
            // Uses the block just totalled and the variable-income amount from step 1, so both
            // must be finished before this line.
            res.FTotalPagamentosDoacoes = FPagamentos.FTotalPagamentos + FGanhoCapital;
            res.FTotalDeducoes = FDeducoes.FTotalDeducoes;
        }
    }

    // 17. Other information of the summary.
    {
        TOutrasInformacoes& o = FOutrasInformacoes;
        const auto& r = resumo.OutrasInformacoes();
        const auto valor = [vazio](const QString& t) { return vazio ? Valor() : V(t); };
        o.FBensDireitosAnoAnt = valor(r.FBensDireitosExercicioAnterior);
        o.FBensDireitosAnoAtual = valor(r.FBensDireitosExercicioAtual);
        o.FDividasOnusAnoAnt = valor(r.FDividasOnusReaisExercicioAnterior);
        o.FDividasOnusAnoAtual = valor(r.FDividasOnusReaisExercicioAtual);
        o.FInformacoesConjuge = valor(r.FInformacoesConjuge);
        o.FRendIsentNaoTribut = valor(r.FRendIsentosNaoTributaveis);
        o.FRendSujTribExclusiva = valor(r.FRendIsentosTributacaoExclusiva);
        o.FRendTribExigibSusp = valor(r.FRendTributaveisExigibilidadeSuspensa);
        o.FImpPagoSobreGanhCap = valor(r.FImpostoPagoGCAP);
        o.FDepositoJudImposto = valor(r.FDepositosJudiciais);
        o.FImpPagoGanhCapMoedaEstr = valor(r.FImpostoPagoME);
        o.FTotalImpRetFonteLei11033 = valor(r.FTotalImpostoRetidoNaFonte);
        o.FImpPagoSobreRendaVar = valor(r.FImpostoPagoSobreRendaVariavel);
        o.FDoacoesPartPoliticos = valor(r.FTotalDoacoesCampanhasEleitorais);
        // This one comes from the tax calculation section of the summary, while the other fields
        // of the block come from its other information.
        o.FImpPagarSobreGanhCapit = valor(resumo.CalculoImposto().FImpostoEspecie);
        o.FImpDeferidoGanhCapital = valor(r.FImpostoDiferidoGCAP);
        o.FImpDevidoGanhoCapital = valor(r.FImpostoDevidoGCAP);
        o.FImpDevSobreGanhLiqRV = valor(r.FImpostoDevidoRendaVariavel);
        o.FImpDevSGanhCapMoedaEstr = valor(r.FImpostoDevidoGCME);
    }

    // 18. Income sources of the declaration.
    if (!FParametrosSimulacao.fInicializarZerada) {
        // Receives the list of dependants filled in step 11 under the same condition. A failure is
        // logged and ends the load, with the blocks above already filled.
        const ResultadoSimples r =
            FListaFontesPagadoras.CarregarFontesPagadoras(d, FListaDependentes);
        if (!r) {
            RegistrarLog(ORIGEM, QStringLiteral("CarregarFontesPagadoras"), r.Erro());
            return r;
        }
    }

    // 19. Other values of the holder's cash analysis of the exercise (nothing stored).
    if (!vazio && !d.CpfSemPontuacao().trimmed().isEmpty()) {
        // A declaration without a CPF skips this analysis and keeps the current FOutrosValores.
        // The analysis uses the simulation's own options.
        TAnaliseCaixa analise(FExercicio, op);
        analise.FAno = d.Identificador().Fexercicio.trimmed();
        ResultadoSimples r = analise.SetDeclaracao(&d);
        if (r)
            r = analise.CalcularAnalise(false);
        if (!r) {
            RegistrarLog(ORIGEM, QStringLiteral("CarregarDadosDeclaracao"), r.Erro());
            return r;
        }
        // Income outside the blocks less payments outside them. Simular adds it to the rural loss
        // to form the total of other values.
        FOutrosValores = analise.FOutrosRendimentos - analise.FOutrosPagamentos;
    }
    return {};
}

// The four amounts are cleared before anything is looked for, so leaving early means zeros and
// never values of another year. A missing or unreadable file is not an error to the caller: the
// method returns success and AbrirXmlAnterior has logged the reason.
ResultadoSimples TSimulacaoAnaliseCaixa::LeDadosAnaliseAnterior(const QString& ano)
{
    FOutrosValores = Valor();
    FOutrosValoresPrejAtivRural = Valor();
    FOutrosValoresTotal = Valor();
    FGanhoCapital = Valor();
    const QString pasta = PastaAnoAnterior(FExercicio, ano);
    const QString cpf = FDeclaracao->CpfSemPontuacao();
    // All three conditions are needed to name the file: a known earlier year, a complete CPF and
    // an exercise that has an earlier version.
    if (pasta.isEmpty() || !CpfDeOnzeDigitos(cpf)
        || !FiscorVersaoAnteriorDoExercicio(FExercicio.Ano()))
        return {};
    // Four-digit years compare as text in the same order as numbers. "2019" gives the CPF followed
    // by .xml, and "2020" already takes the longer ending.
    const QString arquivo = pasta + QStringLiteral("/Dados/") + cpf
                            + (ano < QStringLiteral("2020") ? QStringLiteral(".xml")
                                                            : QStringLiteral("-0000000000.xml"));
    pugi::xml_document doc;
    if (!AbrirXmlAnterior(arquivo, doc))
        return {};
    const pugi::xml_node analise = doc.document_element().child("Analise");
    FOutrosValores = V(Atributo(analise, "VlrOutros"));
    FOutrosValoresPrejAtivRural = V(Atributo(analise, "VlrOutrosPrejAtivRural"));
    FOutrosValoresTotal = V(Atributo(analise, "VlrOutrosTotal"));
    // The loss amount of the older file fills FGanhoCapital, the same field that takes the
    // recorded capital loss when a declaration is loaded.
    FGanhoCapital = V(Atributo(analise, "VlrPerdas"));
    return {};
}

// Replaces some cash options with those of the earlier year. In Simular it follows
// LeDadosAnaliseAnterior, so when a folder exists it leaves the values just read in place.
void TSimulacaoAnaliseCaixa::LerParametrosAnosAnterior(const QString& ano)
{
    const QString pasta = PastaAnoAnterior(FExercicio, ano);
    // Without a folder for the year the other values go back to zero and the options stay as they
    // are.
    if (pasta.isEmpty() || !FiscorVersaoAnteriorDoExercicio(FExercicio.Ano())) {
        FOutrosValores = Valor();
        FOutrosValoresPrejAtivRural = Valor();
        FOutrosValoresTotal = Valor();
        FGanhoCapital = Valor();
        return;
    }
    pugi::xml_document doc;
    // When the file does not open or has no Parametros element, the method returns before the
    // assignments, so the current options remain.
    if (!AbrirXmlAnterior(pasta + QStringLiteral("/Dados/geral.xml"), doc))
        return;
    const pugi::xml_node p = doc.document_element().child("Parametros");
    if (!p)
        return;
    // Five options are overwritten in the simulation itself, so they stay in force after the run.
    // The rest of Simular reads two of them: the simplified discount in the payments and the
    // suspended income in the balance.
    FParametrosCaixa.FDescontoSimplificado = Atributo(p, "DescontoSimplificado");
    FParametrosCaixa.FRendTribPJExigSusp = Atributo(p, "RendTribPJExigSusp");
    FParametrosCaixa.FRendaVariavelPrejuizoCompensar =
        Atributo(p, "RendaVariavelPrejuizoCompensar");
    FParametrosCaixa.FRendaVariavelPrejuizo = Atributo(p, "RendaVariavelPrejuizo");
    FParametrosCaixa.FAtividadeRuralPrejuizo = Atributo(p, "AtividadeRuralPrejuizo");
}

}   // namespace simulacao
