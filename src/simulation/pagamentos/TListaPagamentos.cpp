// The payments of a simulation and the domestic employer's contribution.
#include "TListaPagamentos.h"

#include "../NumeroGeral.h"

#include <common/Conversoes.h>
#include <common/TextoXml.h>

#include <declaration/TEscritorXml.h>

#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace simulacao {

namespace {

// Keeps the payments of a simulation, sorts them by code into totals, and estimates the employer's
// contribution for a domestic worker. Items hold the paid and non-deductible amounts as text,
// which Calcular converts and adds up from zero on each run. CalcularTrabalhoDomestico fills the
// contribution fields of one item with code 50, and CalcularSalarioDomestico, run at the end of
// Calcular, adds up what those items hold, so the worker's calculation has to come first for the
// sum to be current. CarregarDados and RetornarXml carry items and totals through XML, and the
// grid and combo texts are built from the same list.
const QStringList CODIGOS_SAUDE = {
    QStringLiteral("09"), QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"),
    QStringLiteral("13"), QStringLiteral("14"), QStringLiteral("15"), QStringLiteral("16"),
    QStringLiteral("17"), QStringLiteral("18"), QStringLiteral("19"), QStringLiteral("20"),
    QStringLiteral("21"), QStringLiteral("22"), QStringLiteral("26")};

// The domestic worker's contribution is fixed to the years 2017 (prior) and 2018 (base).
constexpr Valor MES_2017 = Valor::Fixo("74.96");
constexpr Valor MES_2018 = Valor::Fixo("76.32");
constexpr Valor DECIMO_2018_DEMITIDO = Valor::Fixo("6.36");
constexpr Valor TERCO_FERIAS = Valor::Fixo("25.44");
constexpr Valor SALARIO_MINIMO = Valor::Fixo("954.00");

// A month as year * 12 + month - 1; empty for a text without digits.
struct TMes
{
    // A default TMes therefore means "no date given", which is a valid answer and differs from the
    // nullopt that LerMes gives for a wrong one.
    bool Vazio = true;
    int Indice = 0;
};

// Has three outcomes: an empty month for a text without digits, such as a blank input mask;
// nullopt for a text with digits that is not a month; otherwise the index. "03/2018" gives 2018 *
// 12 + 2 = 24218, while "3/2018" and "13/2018" are refused.
std::optional<TMes> LerMes(const QString& texto)
{
    if (ExtrairNumeros(texto).isEmpty())
        return TMes{};
    static const QRegularExpression formato(QStringLiteral("^\\s*(\\d{2})/(\\d{4})\\s*$"));
    const auto m = formato.match(texto);
    if (!m.hasMatch())
        return std::nullopt;
    const int mes = m.captured(1).toInt();
    const int ano = m.captured(2).toInt();
    if (mes < 1 || mes > 12 || ano < 1900)
        return std::nullopt;
    return TMes{false, ano * 12 + mes - 1};
}

// Must use the same formula as LerMes, since the two are compared. Consecutive months differ by
// one even across years: December 2017 is 24215 and January 2018 is 24216.
constexpr int Mes(int ano, int mes)
{
    return ano * 12 + mes - 1;
}

// Months from `de` to `ate`, both counted; 0 when `ate` is before `de`.
int Meses(int de, int ate)
{
    return ate < de ? 0 : ate - de + 1;
}

}   // namespace

// IdLista comes from a counter that Add only moves forward, so an id stays with its payment when
// others are deleted and positions shift. The reference is valid until the list changes.
TItemPagamento& TListaPagamentos::Add()
{
    TItemPagamento item;
    item.IdLista = FProximoId++;
    FItens.push_back(item);
    return FItens.back();
}

void TListaPagamentos::Delete(int indice)
{
    if (indice >= 0 && indice < Count())
        FItens.erase(FItens.begin() + indice);
}

// Deletes by IdLista, not by position, and returns false when no payment has that id.
bool TListaPagamentos::DeleteID(int id)
{
    for (std::size_t i = 0; i < FItens.size(); ++i)
        if (FItens[i].IdLista == id) {
            FItens.erase(FItens.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    return false;
}

// The id counter is left alone, so payments added afterwards do not repeat the ids of those
// removed.
void TListaPagamentos::LimparDados()
{
    TotalPensao = TotalPensaoCartoral = TotalDespesasMedicas = TotalDeducoesInstrucao = Valor();
    TotalContribuicaoFunpresp = TotalContribuicaoFAPI = TotalContribEmpregadoDomestico = Valor();
    ReembolsosMedicos = TotalPrevComplementar = Valor();
    UltimoIndiceGerado.clear();
    FItens.clear();
}

// Zeroes its totals first, so it can be repeated after any edit. Each payment is converted once
// and then tested against the codes; those outside the tested groups count only in TotalPago.
void TListaPagamentos::Calcular()
{
    ConsolidadoDependentes.LimparDados();
    TotalPago = ReembolsosMedicos = TotalDespesasMedicas = TotalPensao = Valor();
    TotalPensaoCartoral = TotalDeducoesInstrucao = TotalPrevComplementar = Valor();
    TotalContribuicaoFunpresp = TotalContribuicaoFAPI = TotalContribEmpregadoDomestico = Valor();
    for (const TItemPagamento& item : FItens) {
        const Valor p = ConverteString(item.ValorPago);
        const Valor n = ConverteString(item.ParcelaNaoDedutivel);
        const QString& c = item.Codigo;
        const bool instrucao = c == QStringLiteral("01") || c == QStringLiteral("02");
        if (instrucao) {
            const bool dependente = item.Tipo == QStringLiteral("D");
            // Instruction is gathered per person: a dependent under the name held in the item,
            // anyone else under "T-" plus the type, so "T" becomes "T-T" and cannot merge with a
            // dependent called "T". A second payment under the same key adds to the first.
            const QString chave =
                dependente ? item.DependenteOuAlimentando : QStringLiteral("T-") + item.Tipo;
            if (TValorDependente* v = ConsolidadoDependentes.PesquisarDependentePorNome(chave))
                v->ValorInstrucao += p - n;
            else
                ConsolidadoDependentes.AddValorDependente(
                    dependente ? item.CpfDependente : QString(), chave, p - n);
        }
        TotalPago += p;
        // For the health codes the non-deductible part is treated as reimbursement: 1,000 paid
        // with 200 non-deductible adds 200 to ReembolsosMedicos and 800 to TotalDespesasMedicas.
        if (CODIGOS_SAUDE.contains(c)) {
            ReembolsosMedicos += n;
            TotalDespesasMedicas += p - n;
        }
        if (c == QStringLiteral("30") || c == QStringLiteral("31"))
            TotalPensao += p;
        if (c == QStringLiteral("33") || c == QStringLiteral("34"))
            TotalPensaoCartoral += p;
        if (instrucao)
            TotalDeducoesInstrucao += p;
        if (c == QStringLiteral("36"))
            TotalPrevComplementar += p;
        if (c == QStringLiteral("37")) {
            // Here the second amount is the Funpresp share and the rest goes to FAPI: 1,000 with
            // 600 gives 600 and 400. When it exceeds the payment, as 800 against 500, Funpresp
            // gets just the 500, which keeps the FAPI share from going negative. Both shares add
            // up to the amount paid.
            if (n > p) {
                TotalContribuicaoFunpresp += p;
            } else {
                TotalContribuicaoFunpresp += n;
                TotalContribuicaoFAPI += p - n;
            }
        }
        if (c == QStringLiteral("38"))
            TotalContribuicaoFAPI += p;
        if (c == QStringLiteral("50"))
            TotalContribEmpregadoDomestico += p - n;
    }
    // The limit is applied once to the sum; the amounts per person in ConsolidadoDependentes stay
    // uncapped.
    TotalDeducoesInstrucao = std::min(TotalDeducoesInstrucao, LIMITE_INSTRUCAO);
    CalcularSalarioDomestico();
}

// Adds the values already stored in the items and calculates none of them, so it reflects the last
// CalcularTrabalhoDomestico or the loaded XML.
void TListaPagamentos::CalcularSalarioDomestico()
{
    TotalSalarioMinimoDomestico = Valor();
    for (const TItemPagamento& item : FItens)
        if (item.Codigo == QStringLiteral("50"))
            TotalSalarioMinimoDomestico += item.SalarioMinimoDomestico;
}

// Position and both dates are checked before anything is written, so a failure leaves the item as
// it was. A wrong dismissal month fails even when the admission is empty.
ResultadoSimples TListaPagamentos::CalcularTrabalhoDomestico(int posicao, Valor impostoDevido,
                                                             bool deduz)
{
    if (posicao < 0 || posicao >= Count())
        return ResultadoSimples::Falha(QStringLiteral("Empregado doméstico não encontrado."));
    TItemPagamento& item = Item(posicao);
    const auto admissao = LerMes(item.DataAdmissao);
    if (!admissao)
        return ResultadoSimples::Falha(QStringLiteral("Mês de admissão inválido."));
    const auto demissao = LerMes(item.DataDemissao);
    if (!demissao)
        return ResultadoSimples::Falha(QStringLiteral("Mês de demissão inválido."));

    // Without an admission month there is nothing to calculate: the results of an earlier run are
    // zeroed and the call succeeds.
    if (admissao->Vazio) {
        item.SalarioMensal = item.DecimoTerceiro = item.TercoFerias = Valor();
        item.TotalContribuicaoPatronal = item.ValorDisponivelDeducao = item.ValorDeduzir = Valor();
        item.ParcelaNaoDedutivelDomestico = item.SalarioMinimoDomestico = Valor();
        return {};
    }
    const int a = admissao->Indice;
    const bool demitido = !demissao->Vazio;
    const int d = demissao->Indice;
    // A worker still employed gets a month far in the future, so the std::min calls below settle
    // on the end of the period without a separate case.
    const int fim = demitido ? d : Mes(9999, 12);

    // Months employed in 2017, in 2018, and in 2018 up to November unless dismissed in 2018.
    const int meses2017 = Meses(std::max(a, Mes(2017, 1)), std::min(fim, Mes(2017, 12)));
    // Clipping the employment to the year gives the months worked in it. Admission in 10/2017
    // without dismissal gives 3 months in 2017 and 12 in 2018; an employment outside the year
    // gives 0 through Meses.
    const int meses2018 = Meses(std::max(a, Mes(2018, 1)), std::min(fim, Mes(2018, 12)));
    const bool demitido2018 = demitido && d >= Mes(2018, 1) && d <= Mes(2018, 12);
    // Monthly amounts stop in November unless the worker was dismissed in 2018, when they run to
    // the dismissal month, December included. A dismissal after 2018 counts as still employed.
    const int ultimoMensal = demitido2018 ? d : Mes(2018, 11);
    const int mesesMensal = Meses(std::max(a, Mes(2018, 1)), std::min(fim, ultimoMensal));
    const bool empregadoDez2017 = a <= Mes(2017, 12) && fim >= Mes(2017, 12);

    // December 2017 enters at the 2017 amount, ahead of the 2018 months. For the admission in
    // 10/2017 this is 74.96 + 76.32 * 11 = 914.48.
    const Valor m = (empregadoDez2017 ? MES_2017 : Valor()) + MES_2018 * mesesMensal;
    // The thirteenth salary of 2017 is proportional to its months; multiplying before dividing
    // leaves a single rounding, half to even. Three months give 224.88 / 12 = 18.74.
    Valor t = (MES_2017 * meses2017).Dividido(12, Arredonda::MeioParaPar).value_or(Valor());
    // A dismissal in 2018 adds 6.36 for each month worked that year, 38.16 for six; otherwise the
    // full 76.32 is added. The example reaches 18.74 + 76.32 = 95.06, and with the vacation third
    // the total is 914.48 + 95.06 + 25.44 = 1,034.98.
    if (demitido2018)
        t += DECIMO_2018_DEMITIDO * meses2018;
    else if (meses2018 > 0)
        t += MES_2018;

    item.SalarioMensal = m;
    item.DecimoTerceiro = t;
    item.TercoFerias = TERCO_FERIAS;
    item.TotalContribuicaoPatronal = m + t + TERCO_FERIAS;

    // Adds up the net payments of all items with code 50, this one included, straight from their
    // texts, so it does not depend on Calcular having run.
    Valor pago;
    for (const TItemPagamento& outro : FItens)
        if (outro.Codigo == QStringLiteral("50"))
            pago += ConverteString(outro.ValorPago) - ConverteString(outro.ParcelaNaoDedutivel);
    // What is left to deduct is the smaller of tax due and limit, less what was paid. If the tax
    // is 800, below the limit, and 300 was paid, 500 is left, and ValorDeduzir is that 500 because
    // the contribution of 1,034.98 is larger.
    Valor disponivel =
        (impostoDevido <= LIMITE_DOMESTICO ? impostoDevido : LIMITE_DOMESTICO) - pago;
    // Payments above the ceiling, or a call with deduz false, leave nothing to deduct rather than
    // a negative amount.
    if (disponivel.EhNegativo() || !deduz)
        disponivel = Valor();
    item.ValorDisponivelDeducao = disponivel;
    item.ValorDeduzir =
        disponivel > item.TotalContribuicaoPatronal ? item.TotalContribuicaoPatronal : disponivel;
    item.ParcelaNaoDedutivelDomestico = item.TotalContribuicaoPatronal;
    // Twelve months in 2018 give 11,448.00. TotalSalarioMinimoDomestico does not change until
    // CalcularSalarioDomestico runs.
    item.SalarioMinimoDomestico = SALARIO_MINIMO * meses2018;
    return {};
}

bool TListaPagamentos::DependentePossuiPagamentos(int idDependente) const
{
    for (const TItemPagamento& item : FItens) {
        bool ok = false;
        // The ok flag matters because toInt gives 0 for an empty or non-numeric text, which would
        // otherwise match a dependent whose id is 0.
        const int id = item.IdDependente.trimmed().toInt(&ok);
        if (ok && id == idDependente)
            return true;
    }
    return false;
}

// Totals are replaced by the stored ones while items are appended to those present, so the list
// should be empty beforehand for the two to agree. TotalSalarioMinimoDomestico and
// ConsolidadoDependentes are not read; Calcular rebuilds them.
void TListaPagamentos::CarregarDados(const pugi::xml_node& no)
{
    const auto total = [&no](const char* nome) { return LerGeral(Atributo(no, nome)); };
    TotalPago = total("totalPago");
    TotalContribEmpregadoDomestico = total("totalContribEmpregadoDomestico");
    TotalContribuicaoFAPI = total("totalContribuicaoFAPI");
    TotalContribuicaoFunpresp = total("totalContribuicaoFunpresp");
    TotalDeducoesInstrucao = total("totalDeducoesInstrucao");
    TotalDespesasMedicas = total("totalDespesasMedicas");
    TotalPensao = total("totalPensao");
    TotalPensaoCartoral = total("totalPensaoCartoral");
    // The attribute name differs from the member's here and in the next line; RetornarXml uses the
    // same pairs, and a name changed on one side only would lose the value.
    ReembolsosMedicos = total("totalReembolsoMedico");
    TotalPrevComplementar = total("totalPrevidenciaComplementar");
    UltimoIndiceGerado = Atributo(no, "ultimoIndiceGerado");
    for (pugi::xml_node i = no.first_child(); i; i = i.next_sibling()) {
        if (i.type() != pugi::node_element)
            continue;
        // IdLista is not part of the XML, so loaded payments get new ids from Add.
        TItemPagamento& item = Add();
        item.ContribuicaoEntePatrocinador = Atributo(i, "contribuicaoEntePatrocinador");
        item.Codigo = Atributo(i, "codigo");
        item.CpfAlimentando = Atributo(i, "cpfAlimentando");
        item.IdDependente = Atributo(i, "idDependente");
        item.CpfDependente = Atributo(i, "cpfDependente");
        item.DependenteOuAlimentando = Atributo(i, "dependenteOuAlimentando");
        item.Indice = Atributo(i, "indice");
        item.NiBeneficiario = Atributo(i, "niBeneficiario");
        item.NitEmpregadoDomestico = Atributo(i, "nitEmpregadoDomestico");
        // The one item text converted on loading; RetornarXml converts it again on the way out, so
        // the two sides have to stay paired.
        item.NomeBeneficiario = TrataTextoXML(Atributo(i, "nomeBeneficiario"));
        // This amount and ValorPago stay as text, in the form ConverteString takes; the amounts of
        // the domestic worker further down are read as numbers with LerGeral.
        item.ParcelaNaoDedutivel = Atributo(i, "parcelaNaoDedutivel");
        item.Tipo = Atributo(i, "tipo");
        item.ValorPago = Atributo(i, "valorPago");
        item.DataAdmissao = Atributo(i, "dataadmissao");
        item.DataDemissao = Atributo(i, "datademissao");
        item.SalarioMensal = LerGeral(Atributo(i, "salariomensal"));
        item.DecimoTerceiro = LerGeral(Atributo(i, "decimoterceiro"));
        item.TercoFerias = LerGeral(Atributo(i, "tercoferias"));
        item.TotalContribuicaoPatronal = LerGeral(Atributo(i, "totalcontribuicaopatronal"));
        item.ValorDisponivelDeducao = LerGeral(Atributo(i, "valordisponiveldeducao"));
        item.ValorDeduzir = LerGeral(Atributo(i, "valordeduzir"));
        item.ParcelaNaoDedutivelDomestico = LerGeral(Atributo(i, "parcelanaodedutiveldomestico"));
        item.SalarioMinimoDomestico = LerGeral(Atributo(i, "salariominimodomestico"));
    }
}

// Writes the totals as they stand, without calling Calcular, so they match the items only if it
// ran after the last edit. A writer failure gives an empty text.
QString TListaPagamentos::RetornarXml() const
{
    TEscritorXml x;
    x.Abrir("listaPagamentos");
    x.Atributo("totalPago", TextoGeral(TotalPago));
    x.Atributo("totalContribEmpregadoDomestico", TextoGeral(TotalContribEmpregadoDomestico));
    x.Atributo("totalContribuicaoFAPI", TextoGeral(TotalContribuicaoFAPI));
    x.Atributo("totalContribuicaoFunpresp", TextoGeral(TotalContribuicaoFunpresp));
    x.Atributo("totalDeducoesInstrucao", TextoGeral(TotalDeducoesInstrucao));
    x.Atributo("totalDespesasMedicas", TextoGeral(TotalDespesasMedicas));
    x.Atributo("totalPensao", TextoGeral(TotalPensao));
    x.Atributo("totalPensaoCartoral", TextoGeral(TotalPensaoCartoral));
    x.Atributo("totalReembolsoMedico", TextoGeral(ReembolsosMedicos));
    x.Atributo("totalPrevidenciaComplementar", TextoGeral(TotalPrevComplementar));
    x.Atributo("ultimoIndiceGerado", UltimoIndiceGerado);
    // The totals are attributes of the list element, so they must be written before its opening
    // tag is closed; items follow as children.
    x.FecharAbertura();
    for (const TItemPagamento& i : FItens) {
        x.Abrir("item");
        x.Atributo("contribuicaoEntePatrocinador", i.ContribuicaoEntePatrocinador);
        x.Atributo("codigo", i.Codigo);
        x.Atributo("cpfAlimentando", i.CpfAlimentando);
        x.Atributo("idDependente", i.IdDependente);
        x.Atributo("cpfDependente", i.CpfDependente);
        x.Atributo("dependenteOuAlimentando", i.DependenteOuAlimentando);
        x.Atributo("indice", i.Indice);
        x.Atributo("niBeneficiario", i.NiBeneficiario);
        x.Atributo("nitEmpregadoDomestico", i.NitEmpregadoDomestico);
        x.Atributo("nomeBeneficiario", TrataXMLTexto(TrataTextoXML(i.NomeBeneficiario)));
        x.Atributo("parcelaNaoDedutivel", i.ParcelaNaoDedutivel);
        x.Atributo("tipo", i.Tipo);
        x.Atributo("valorPago", i.ValorPago);
        x.Atributo("dataadmissao", i.DataAdmissao);
        x.Atributo("datademissao", i.DataDemissao);
        x.Atributo("salariomensal", TextoGeral(i.SalarioMensal));
        x.Atributo("decimoterceiro", TextoGeral(i.DecimoTerceiro));
        x.Atributo("tercoferias", TextoGeral(i.TercoFerias));
        x.Atributo("totalcontribuicaopatronal", TextoGeral(i.TotalContribuicaoPatronal));
        x.Atributo("valordisponiveldeducao", TextoGeral(i.ValorDisponivelDeducao));
        x.Atributo("valordeduzir", TextoGeral(i.ValorDeduzir));
        x.Atributo("parcelanaodedutiveldomestico", TextoGeral(i.ParcelaNaoDedutivelDomestico));
        x.Atributo("salariominimodomestico", TextoGeral(i.SalarioMinimoDomestico));
        x.FecharVazio();
    }
    x.Fechar("listaPagamentos");
    return x.Ok() ? QString::fromStdString(x.Texto()) : QString();
}

std::unique_ptr<TModeloGrade> TListaPagamentos::ModeloGrade() const
{
    QList<QStringList> linhas;
    int k = 0;
    for (const TItemPagamento& i : FItens) {
        // A payment with code 50 is shown as the taxpayer's own whatever its type. This choice
        // also decides which document number appears in the row.
        const bool dependente = i.Tipo != QStringLiteral("T") && i.Codigo != QStringLiteral("50");
        // Row numbers start at 1, while Item and Delete count from 0. The cells must keep the
        // order of the seven headings and widths below.
        linhas.append({QString::number(++k), i.Codigo, i.NomeBeneficiario,
                       dependente ? i.CpfDependente : i.NiBeneficiario,
                       dependente ? QStringLiteral("Dependente") : QStringLiteral("Titular"),
                       TextoGrade(ConverteString(i.ValorPago)),
                       TextoGrade(ConverteString(i.ParcelaNaoDedutivel))});
    }
    return std::make_unique<TModeloGrade>(
        QStringList{QStringLiteral("Item"), QStringLiteral("Cod."),
                    QStringLiteral("Nome do Beneficiário"),
                    QStringLiteral("CNPJ/CPF Beneficiário"), QStringLiteral("Tipo(Tit/Dep)"),
                    QStringLiteral("Valor pago"), QStringLiteral("Parc. Não Dedutível")},
        linhas, QList<int>{50, 50, 381, 150, 100, 130, 130});
}

// The number before the dash is the zero-based position in the whole list, as
// CalcularTrabalhoDomestico expects, not a count of domestic workers: if only the third payment
// has code 50, its text starts with "2 - ". Texts must be rebuilt after a deletion, since
// positions shift.
QStringList TListaPagamentos::TextosComboTrabalhoDomestico() const
{
    QStringList r;
    for (int i = 0; i < Count(); ++i)
        if (Item(i).Codigo == QStringLiteral("50"))
            r.append(QString::number(i) + QStringLiteral(" - ") + Item(i).NomeBeneficiario);
    return r;
}

}   // namespace simulacao
