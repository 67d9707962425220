// Reading a declaration file of the tax program into the print record.

#include "DeclaracaoImpressa.h"

#include <common/Conversoes.h>
#include <common/FormatoN.h>
#include <common/Log.h>
#include <common/RotinasTexto.h>
#include <data/TExercicio.h>
#include <data/TTabelasCodigo.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>

#include <QFile>
#include <QFileInfo>

#include <pugixml.hpp>

#include <cstring>
#include <functional>
#include <optional>

namespace {

// The log source for LeDeclaracao; LeDeclaracaoAnoAnterior hands its failures back to the caller
// instead of logging them.
const QString ORIGEM = QStringLiteral("LeDeclaracao");

// An absent attribute gives an empty string, because pugixml returns "" as the value of a null
// attribute, so callers need no check first.
QString Texto(const pugi::xml_attribute& a)
{
    return QString::fromUtf8(a.value());
}

// The attribute's text when it is present and not empty; otherwise the field keeps its value.
bool Copiar(const pugi::xml_node& no, const char* nome, QString& campo)
{
    const pugi::xml_attribute a = no.attribute(nome);
    if (!a || *a.value() == '\0')
        return false;
    campo = Texto(a);
    // True means that the field was overwritten. LerContribuinte relies on it to look up the
    // municipality, and Bens to clean the description.
    return true;
}

bool TemValor(const pugi::xml_node& no, const char* nome)
{
    const pugi::xml_attribute a = no.attribute(nome);
    return a && *a.value() != '\0';
}

// An absent or empty attribute counts as zero without reaching the conversion. A null node has
// null attributes, so it gives zero too, which lets Parcelamento ask for a child element without
// testing that it exists.
Valor Numero(const pugi::xml_node& no, const char* nome)
{
    if (!TemValor(no, nome))
        return Valor();
    return ConverteString(Texto(no.attribute(nome)));
}

// "%12.2n" of an amount text of the declaration.
QString Formato12(const pugi::xml_node& no, const char* nome)
{
    return FormatoN(Numero(no, nome), 12, 2, Arredonda::MeioParaCima);
}

// Counts the direct child elements; text nodes between them do not inflate the count, and a null
// node gives 0.
int ContarFilhos(const pugi::xml_node& no)
{
    int n = 0;
    for (pugi::xml_node f = no.first_child(); f; f = f.next_sibling())
        if (f.type() == pugi::node_element)
            ++n;
    return n;
}

// Calls f for the direct child elements in document order. On a null node the loop body does not
// run, so an absent part of the document simply contributes nothing.
template <typename F>
void ParaCadaFilho(const pugi::xml_node& no, F&& f)
{
    for (pugi::xml_node c = no.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element)
            f(c);
}

// The position counts from 0 and takes elements alone into account. Past the last element the
// result is a null node, which tests as false.
pugi::xml_node FilhoNaPosicao(const pugi::xml_node& no, int posicao)
{
    int i = 0;
    for (pugi::xml_node c = no.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element)
            continue;
        // The counter advances on elements only: for children text, A, text, B and position 1, A
        // is compared as 0 and B as 1, so B is returned.
        if (i++ == posicao)
            return c;
    }
    return {};
}

bool Nome(const pugi::xml_node& no, const char* nome)
{
    return std::strcmp(no.name(), nome) == 0;
}

// Working counters of the three payment readers.
struct TContadoresPagamento
{
    // Entries that the payments section left at the front of d.Pagamento. The donation readers cut
    // the list back to this boundary before appending.
    int Pagamentos = 0;
    // Entries that the donations section added after the payments. DoacoesECA keeps Pagamentos +
    // Doacoes entries and appends behind them.
    int Doacoes = 0;
};

// ---- sections copied into the record ----

ResultadoSimples LerContribuinte(const TExercicio& exercicio, const pugi::xml_node& no,
                                 str_Contribuinte& c)
{
    if (TemValor(no, "logradouro")) {
        c.Endereco = Texto(no.attribute("tipoLogradouro")) + QLatin1Char(' ')
                     + Texto(no.attribute("logradouro"));
    }
    Copiar(no, "numero", c.Numero);
    Copiar(no, "complemento", c.Complemento);
    Copiar(no, "cep", c.CEP);
    Copiar(no, "bairro", c.Bairro);
    QString codigo;
    // Without a code the municipality stays empty and no table is read. When the lookup fails the
    // section stops here, with the address fields above already filled.
    if (Copiar(no, "municipio", codigo)) {
        const Resultado<QString> m = TTabelasCodigo::LerMunicipio(exercicio, codigo);
        if (!m)
            return ResultadoSimples::Falha(m.Erro());
        c.Municipio = m.Valor();
    }
    Copiar(no, "uf", c.UF);
    // The area code goes in first and the number is appended to it: "11" and "55550000" become "11
    // - 55550000". The mobile number below is built the same way.
    Copiar(no, "ddd", c.Telefone);
    if (TemValor(no, "telefone"))
        c.Telefone += QStringLiteral(" - ") + Texto(no.attribute("telefone"));
    Copiar(no, "dataNascimento", c.DataNascimento);
    Copiar(no, "tituloEleitor", c.TituloEleitor);
    const QString natureza = Texto(no.attribute("naturezaOcupacao"));
    // Unlike the municipality, this lookup runs even when the attribute is absent, with an empty
    // code. The occupation follows the same pattern, and a failure of either ends the whole
    // section.
    const Resultado<QString> descNatureza =
        TTabelasCodigo::LerNaturezaOcupacao(exercicio, natureza);
    if (!descNatureza)
        return ResultadoSimples::Falha(descNatureza.Erro());
    c.Natureza = natureza + QStringLiteral(" - ") + descNatureza.Valor();
    const QString ocupacao = Texto(no.attribute("ocupacaoPrincipal"));
    const Resultado<QString> descOcupacao =
        TTabelasCodigo::LerOcupacaoPrincipal(exercicio, ocupacao);
    if (!descOcupacao)
        return ResultadoSimples::Falha(descOcupacao.Erro());
    c.Ocupacao = ocupacao + QStringLiteral(" - ") + descOcupacao.Valor();
    Copiar(no, "email", c.Email);
    Copiar(no, "dddCelular", c.Celular);
    if (TemValor(no, "celular"))
        c.Celular += QStringLiteral(" - ") + Texto(no.attribute("celular"));
    return {};
}

void LerConjuge(const pugi::xml_node& no, str_Conjuge& c)
{
    Copiar(no, "baseCalculoImposto", c.BaseCalculoImposto);
    Copiar(no, "carneComImpComplementar", c.CarneComImpComplementar);
    Copiar(no, "cpfConjuge", c.CpfConjuge);
    Copiar(no, "decSimplificada", c.DecSimplificada);
    Copiar(no, "impRetidoFonte", c.ImpRetidoFonte);
    Copiar(no, "rendIsentoNaoTributaveis", c.RendIsentoNaoTributaveis);
    Copiar(no, "rendSujeitosTribExcl", c.RendSujeitosTribExcl);
    Copiar(no, "resultado", c.Resultado);
}

void DadosDependentes(const pugi::xml_node& lista, str_Declaracao& d)
{
    // The list is emptied first, so a repeated section replaces the earlier one instead of adding
    // to it.
    d.Dependente.clear();
    ParaCadaFilho(lista, [&](const pugi::xml_node& f) {
        str_Dependente e;
        Copiar(f, "codigo", e.Codigo);
        Copiar(f, "cpfDependente", e.CPF);
        Copiar(f, "nome", e.Nome);
        Copiar(f, "dataNascimento", e.DataNascimento);
        d.Dependente.append(e);
    });
    d.TotalDependentes = static_cast<int>(d.Dependente.size());
    // A single entry with a blank name counts as no dependants. The entry itself stays in the
    // list, so the total, not the list size, tells how many there are. Two blank entries would
    // still count as 2.
    if (d.TotalDependentes == 1 && d.Dependente.first().Nome.trimmed().isEmpty())
        d.TotalDependentes = 0;
}

// The paying companies of the holder (a blank name counts: the holder's rule does not trim) or
// of the dependants (a blank name does not).
void FontesPagadoras(const pugi::xml_node& lista, QList<str_FontesPagadorasTitular>& fontes,
                     int& total, bool aparar)
{
    fontes.clear();
    ParaCadaFilho(lista, [&](const pugi::xml_node& f) {
        str_FontesPagadorasTitular e;
        Copiar(f, "rendRecebidoPJ", e.RendimentosPJ);
        Copiar(f, "impostoRetidoFonte", e.ImpostoRetido);
        Copiar(f, "decimoTerceiro", e.DecimoTerceiro);
        Copiar(f, "contribuicaoPrevOficial", e.PrevidenciaOficial);
        Copiar(f, "NIFontePagadora", e.CNPJ);
        Copiar(f, "nomeFontePagadora", e.Nome);
        fontes.append(e);
    });
    // As with the dependants, a lone nameless entry sets the total to 0 but remains in the list. A
    // name of two spaces gives 1 for the holder (aparar false) and 0 for the dependants (aparar
    // true).
    total = static_cast<int>(fontes.size());
    if (total == 1) {
        const QString& nome = fontes.first().Nome;
        if (aparar ? nome.trimmed().isEmpty() : nome.isEmpty())
            total = 0;
    }
}

// The two collections are independent: when one is absent, its list and total keep the cleared
// state that LimpaDeclaracao gave them.
void RendimentosPJ(const pugi::xml_node& secao, str_Declaracao& d)
{
    ParaCadaFilho(secao, [&](const pugi::xml_node& f) {
        if (Nome(f, "colecaoRendPJTitular"))
            FontesPagadoras(f, d.FPTitular, d.TotalFPTitular, false);
        else if (Nome(f, "colecaoRendPJDependente"))
            FontesPagadoras(f, d.FPDependente, d.TotalFPDependente, true);
    });
}

void ExigibilidadeSuspensa(const pugi::xml_node& lista, QList<str_RendPJExigSuspTitular>& itens,
                           int& total)
{
    itens.clear();
    ParaCadaFilho(lista, [&](const pugi::xml_node& f) {
        str_RendPJExigSuspTitular e;
        // An entry whose payer name is blank is appended with all its fields empty, even if the
        // file holds amounts for it, so the list still has one entry per child element.
        if (!Texto(f.attribute("nomeFontePagadora")).trimmed().isEmpty()) {
            Copiar(f, "nomeFontePagadora", e.Nome);
            Copiar(f, "NIFontePagadora", e.CNPJ);
            Copiar(f, "rendExigSuspensa", e.Rendimentos);
            Copiar(f, "depositoJudicial", e.DepositoJudicial);
        }
        itens.append(e);
    });
    total = static_cast<int>(itens.size());
    // The blank test reads the name from the first element of the XML. A total of 1 guarantees
    // that this element exists.
    const pugi::xml_node primeiro = FilhoNaPosicao(lista, 0);
    if (total == 1 && Texto(primeiro.attribute("nomeFontePagadora")).trimmed().isEmpty())
        total = 0;
}

void RendimentosPJComExigibilidade(const pugi::xml_node& secao, str_Declaracao& d)
{
    ParaCadaFilho(secao, [&](const pugi::xml_node& f) {
        if (Nome(f, "colecaoRendPJComExigibilidadeTitular"))
            ExigibilidadeSuspensa(f, d.PJExigSuspTitular, d.TotalRendPJExigSuspTit);
        else if (Nome(f, "colecaoRendPJComExigibilidadeDependente"))
            ExigibilidadeSuspensa(f, d.PJExigSuspDependente, d.TotalRendPJExigSuspDep);
    });
}

void Pagamentos(const pugi::xml_node& lista, str_Declaracao& d, TContadoresPagamento& c)
{
    // This empties the whole list, donations included, so the payments section has to come before
    // the two donation sections in the document for their entries to survive.
    d.Pagamento.clear();
    ParaCadaFilho(lista, [&](const pugi::xml_node& f) {
        str_Pagamento e;
        Copiar(f, "valorPago", e.ValorPago);
        // Despite the field's name, ValorDedutivel receives the part of the payment that is not
        // deductible. Doacoes fills it from the same attribute.
        Copiar(f, "parcelaNaoDedutivel", e.ValorDedutivel);
        Copiar(f, "nomeBeneficiario", e.Nome);
        Copiar(f, "codigo", e.Codigo);
        Copiar(f, "niBeneficiario", e.NIBenificiario);
        d.Pagamento.append(e);
    });
    // Here the lone nameless entry is removed from the list, not just left out of the total,
    // because the donations are appended directly behind the payments and the boundary must match
    // the list size.
    if (d.Pagamento.size() == 1 && d.Pagamento.first().Nome.trimmed().isEmpty())
        d.Pagamento.clear();
    d.TotalPagamento = static_cast<int>(d.Pagamento.size());
    c.Pagamentos = d.TotalPagamento;
}

void Doacoes(const pugi::xml_node& lista, str_Declaracao& d, TContadoresPagamento& c)
{
    // Cuts the list back to the payments, so reading a second donations section replaces the
    // first. With no payments section the boundary is 0 and the donations start the list.
    d.Pagamento.resize(c.Pagamentos);
    ParaCadaFilho(lista, [&](const pugi::xml_node& f) {
        str_Pagamento e;
        Copiar(f, "codigo", e.Codigo);
        Copiar(f, "nomeBeneficiario", e.Nome);
        // Donation amounts are parsed and formatted again, while Pagamentos copies the text as it
        // stands. An absent amount leaves the field empty instead of printing a zero.
        if (TemValor(f, "valorPago"))
            e.ValorPago = Formato12(f, "valorPago");
        Copiar(f, "niBeneficiario", e.NIBenificiario);
        Copiar(f, "parcelaNaoDedutivel", e.ValorDedutivel);
        d.Pagamento.append(e);
    });
    // With 3 payments and 2 donations the list holds 5 entries, so Doacoes becomes 2 while
    // TotalPagamento, which covers both kinds, becomes 5.
    c.Doacoes = static_cast<int>(d.Pagamento.size()) - c.Pagamentos;
    d.TotalPagamento = static_cast<int>(d.Pagamento.size());
}

void DoacoesECA(const pugi::xml_node& lista, str_Declaracao& d, TContadoresPagamento& c)
{
    // Keeps the payments and the donations read so far: with counters 3 and 2 the first 5 entries
    // stay and the fund donations follow from index 5.
    d.Pagamento.resize(c.Pagamentos + c.Doacoes);
    ParaCadaFilho(lista, [&](const pugi::xml_node& f) {
        str_Pagamento e;
        // These entries take their name from the kind of fund, then the state and the municipality
        // where given: type "M", state "SP" and municipality "Campinas" give "Doação ECA
        // Municipal/SP/Campinas".
        const QString tipo = Texto(f.attribute("tipoFundo"));
        if (tipo == QLatin1String("E"))
            e.Nome = QStringLiteral("Doação ECA Estadual/Distrital");
        else if (tipo == QLatin1String("M"))
            e.Nome = QStringLiteral("Doação ECA Municipal");
        else if (tipo == QLatin1String("N"))
            e.Nome = QStringLiteral("Doação ECA Nacional");
        if (TemValor(f, "uf"))
            e.Nome += QLatin1Char('/') + Texto(f.attribute("uf"));
        if (TemValor(f, "nomeMunicipio"))
            e.Nome += QLatin1Char('/') + Texto(f.attribute("nomeMunicipio"));
        Copiar(f, "cnpjFundo", e.NIBenificiario);
        if (TemValor(f, "valor"))
            e.ValorPago = Formato12(f, "valor");
        // No non-deductible part is read for a fund donation; the field is fixed at zero, in the
        // same text notation as the copied amounts.
        e.ValorDedutivel = QStringLiteral("0,00");
        d.Pagamento.append(e);
    });
    d.TotalPagamento = static_cast<int>(d.Pagamento.size());
    c.Doacoes = 0;
}

void Bens(const pugi::xml_node& lista, str_Declaracao& d)
{
    d.Bem.clear();
    ParaCadaFilho(lista, [&](const pugi::xml_node& f) {
        str_Bem e;
        Copiar(f, "valorExercicioAnterior", e.ValorAnoAnterior);
        Copiar(f, "valorExercicioAtual", e.ValorAnoAtual);
        // The description is cleaned only when one was copied; an absent one leaves the field
        // empty.
        if (Copiar(f, "discriminacao", e.Discriminacao))
            e.Discriminacao = RemoveCaracteresEspeciais(e.Discriminacao);
        Copiar(f, "codigo", e.Codigo);
        Copiar(f, "nomePais", e.Localizacao);
        Copiar(f, "pais", e.CodigoPais);
        Copiar(f, "registroBem", e.RegistroBem);
        Copiar(f, "grupo", e.Grupo);
        d.Bem.append(e);
    });
    // There is no rule for a lone blank entry here, nor in Dividas: the total equals the list
    // size.
    d.TotalBens = static_cast<int>(d.Bem.size());
}

void Dividas(const pugi::xml_node& lista, str_Declaracao& d)
{
    d.Divida.clear();
    ParaCadaFilho(lista, [&](const pugi::xml_node& f) {
        str_Divida e;
        Copiar(f, "valorExercicioAnterior", e.ValorAnoAnterior);
        Copiar(f, "valorExercicioAtual", e.ValorAnoAtual);
        Copiar(f, "discriminacao", e.Discriminacao);
        Copiar(f, "codigo", e.Codigo);
        d.Divida.append(e);
    });
    d.TotalDivida = static_cast<int>(d.Divida.size());
}

// ---- sections summarised into counts and sums ----

void SomarMes(const pugi::xml_node& mes, str_FPFisicaExteriorTitular& s)
{
    // Adds one month to the running sums, where a missing attribute adds zero: months of 100 and
    // 50 leave 150. Nothing is reset here, so the sums are right only if the record was cleared
    // before the walk.
    s.CarneLeao += Numero(mes, "carneLeao");
    s.DarfPago += Numero(mes, "darfPago");
    s.DeducaoDependentes += Numero(mes, "dependentes");
    s.RendimentosExt += Numero(mes, "exterior");
    s.LivroCaixa += Numero(mes, "livroCaixa");
    s.PensaoAlimenticia += Numero(mes, "pensao");
    s.RendimentosPF += Numero(mes, "pessoaFisica");
    s.PrevidenciaOficial += Numero(mes, "previdencia");
}

// The result is a flag, not a count, although it is stored in fields named as totals. Only income
// from individuals or from abroad sets it; deductions or tax paid without such income leave it at
// 0.
int TemRendimento(const str_FPFisicaExteriorTitular& s)
{
    return (s.RendimentosPF > Valor() || s.RendimentosExt > Valor()) ? 1 : 0;
}

void RendimentosPF(const pugi::xml_node& lista, str_Declaracao& d)
{
    // For the holder, the months are the direct children of the section.
    ParaCadaFilho(lista,
                  [&](const pugi::xml_node& mes) { SomarMes(mes, d.FPFisicaExteriorTitular); });
    d.TotalFPFisicaExteriorTitular = TemRendimento(d.FPFisicaExteriorTitular);
}

void RendimentosPFDependente(const pugi::xml_node& lista, str_Declaracao& d)
{
    // For the dependants, the months lie two levels deeper, below a dependant and a group. All
    // dependants are added into the same sums, so the record cannot tell them apart.
    ParaCadaFilho(lista, [&](const pugi::xml_node& dependente) {
        ParaCadaFilho(dependente, [&](const pugi::xml_node& grupo) {
            ParaCadaFilho(grupo, [&](const pugi::xml_node& mes) {
                SomarMes(mes, d.FPFisicaExteriorDependente);
            });
        });
    });
    d.TotalFPFisicaExteriorDependente = TemRendimento(d.FPFisicaExteriorDependente);
}

void RendaVariaveis(const pugi::xml_node& lista, str_Declaracao& d)
{
    // Attributes of the month element itself; they are subtracted from the sum.
    static const char* const IMPOSTOS[] = {"impostoPago", "irFonteDayTradeMesAtual",
                                           "irFonteDayTradeAcompensar",
                                           "irFonteDayTradeMesesAnteriores"};
    // Attributes of the month's child elements; they are added with their own sign, so a loss
    // lowers the sum.
    static const char* const MERCADOS[] = {
        "mercadoVistaAcoes",   "mercadoVistaOuro",    "mercadoVistaForaBolsa",
        "mercadoOpcoesAcoes",  "mercadoOpcoesOuro",   "mercadoOpcoesForaDeBolsa",
        "mercadoOpcoesOutros", "mercadoFuturoDolar",  "mercadoFuturoIndices",
        "mercadoFuturoJuros",  "mercadoFuturoOutros", "mercadoTermoAcoes",
        "mercadoTermoOutros"};
    Valor soma;
    ParaCadaFilho(lista, [&](const pugi::xml_node& mes) {
        for (const char* a : IMPOSTOS)
            soma -= Numero(mes, a);
        ParaCadaFilho(mes, [&](const pugi::xml_node& operacoes) {
            for (const char* a : MERCADOS)
                soma += Numero(operacoes, a);
        });
    });
    // The sum serves only as a zero test, and its amount is dropped. A gain of 100 with tax of 15
    // leaves 85 and a loss of 200 leaves -200; both give 1.
    d.TotalRendaVariavel = soma.EhZero() ? 0 : 1;
}

void CalculaGanhoCapital(const pugi::xml_node& lista, str_Declaracao& d)
{
    d.TotalGanhoCapital = 0;
    ParaCadaFilho(lista, [&](const pugi::xml_node& f) {
        // Counts the elements inside these three groups and ignores other children: 2 under
        // bensImoveis and 1 under pSocietarias give 3.
        if (Nome(f, "bensImoveis") || Nome(f, "bensMoveis") || Nome(f, "pSocietarias"))
            d.TotalGanhoCapital += ContarFilhos(f);
    });
}

ResultadoSimples AtividadeRural(const pugi::xml_node& secao, str_Declaracao& d)
{
    // The two parts are told apart by position, not by name: the first child element is taken as
    // Brazil and the second as abroad.
    const pugi::xml_node brasil = FilhoNaPosicao(secao, 0);
    const pugi::xml_node exterior = FilhoNaPosicao(secao, 1);
    d.TotalImoveisRural = 0;
    ParaCadaFilho(brasil, [&](const pugi::xml_node& f) {
        if (Nome(f, "identificacaoImovel"))
            d.TotalImoveisRural = ContarFilhos(f);
    });
    // The abroad part is required. Its absence fails the section, and the count of Brazilian
    // properties is already in the record by then.
    if (!exterior) {
        return ResultadoSimples::Falha(
            QStringLiteral("A atividade rural da declaração não tem a parte do exterior."));
    }
    // Adds to the Brazilian count: 2 properties in Brazil and 1 abroad give 3.
    ParaCadaFilho(exterior, [&](const pugi::xml_node& f) {
        if (Nome(f, "identificacaoImovel"))
            d.TotalImoveisRural += ContarFilhos(f);
    });
    return {};
}

// The instalment plan of the summary: quotas and tax to pay when there is tax to pay.
void Parcelamento(const pugi::xml_node& resumo, str_Declaracao& d)
{
    const pugi::xml_node calculo = resumo.child("calculoImposto");
    const Valor pagar = Numero(calculo, "saldoImpostoPagar");
    if (pagar > Valor()) {
        // ValorPago holds the balance of tax still to pay, despite its name. With no positive
        // balance both fields keep the zeros of the cleared record.
        d.ValorPago = pagar;
        // toInt reports false for an empty or non-numeric text and for a number out of range. Such
        // texts and values below 1 give 0 quotas, while "8" gives 8.
        bool inteiro = false;
        const int quotas =
            Texto(calculo.child("parcelamento").attribute("numQuotas")).trimmed().toInt(&inteiro);
        d.QtdeQuotas = inteiro && quotas > 0 ? quotas : 0;
    }
}

// Names the section that stopped the walk and carries its reason, so that both public readers can
// word the failure alike through MensagemSecao.
struct TFalhaSecao
{
    QString Elemento;
    QString Mensagem;
};

// Walks the root's sections in document order; stops at the first one that fails.
std::optional<TFalhaSecao> LerSecoes(const TExercicio& exercicio, const pugi::xml_node& raiz,
                                     str_Declaracao& d, bool completa)
{
    // The counters live for one walk and link the three payment readers, which is why those must
    // share this instance.
    TContadoresPagamento contadores;
    for (pugi::xml_node s = raiz.first_child(); s; s = s.next_sibling()) {
        if (s.type() != pugi::node_element)
            continue;
        // Starts as success, and the readers that return nothing leave it so; only the taxpayer
        // and rural activity sections can end the walk. Elements matching no branch are skipped.
        ResultadoSimples r;
        if (Nome(s, "contribuinte"))
            r = LerContribuinte(exercicio, s, d.Contribuinte);
        else if (Nome(s, "dependentes"))
            DadosDependentes(s, d);
        else if (Nome(s, "conjuge"))
            LerConjuge(s, d.Conjuge);
        else if (Nome(s, "rendPJ"))
            RendimentosPJ(s, d);
        else if (Nome(s, "rendPJComExigibilidade"))
            RendimentosPJComExigibilidade(s, d);
        else if (Nome(s, "rendPFTitular"))
            RendimentosPF(s, d);
        else if (Nome(s, "rendPFDependente"))
            RendimentosPFDependente(s, d);
        else if (Nome(s, "pagamentos"))
            Pagamentos(s, d, contadores);
        else if (Nome(s, "doacoes"))
            Doacoes(s, d, contadores);
        else if (Nome(s, "colecaoEstatutoCriancaAdolescente"))
            DoacoesECA(s, d, contadores);
        else if (Nome(s, "bens"))
            Bens(s, d);
        else if (Nome(s, "dividas"))
            Dividas(s, d);
        else if (Nome(s, "gcap"))
            CalculaGanhoCapital(s, d);
        else if (Nome(s, "resumo"))
            Parcelamento(s, d);
        else if (completa && Nome(s, "atividadeRural"))
            r = AtividadeRural(s, d);
        else if (completa && Nome(s, "rendaVariavel"))
            RendaVariaveis(s, d);
        if (!r.Ok())
            return TFalhaSecao{QString::fromUtf8(s.name()), r.Erro()};
    }
    return std::nullopt;
}

// An empty path stands for a declaration that was not found, and a folder of that name does not
// count as a file.
bool ArquivoExiste(const QString& caminho)
{
    return !caminho.isEmpty() && QFileInfo(caminho).isFile();
}

Resultado<bool> Abrir(pugi::xml_document& doc, const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        return Resultado<bool>::Falha(QStringLiteral("Não foi possível abrir a declaração %1: %2.")
                                          .arg(caminho, f.errorString()));
    }
    const QByteArray dados = f.readAll();
    // pugixml works on its own copy of the buffer, so dados may go out of scope while doc lives
    // on. It detects the encoding and stores the text as UTF-8, which is what Texto expects.
    const pugi::xml_parse_result r = doc.load_buffer(dados.constData(), dados.size());
    if (!r) {
        return Resultado<bool>::Falha(QStringLiteral("A declaração %1 não pôde ser lida: %2.")
                                          .arg(caminho, QString::fromUtf8(r.description())));
    }
    return true;
}

QString MensagemSecao(const TFalhaSecao& f)
{
    // Both values go in with a single arg call, so a "%1" or "%2" inside the element name is not
    // taken for a placeholder.
    return QStringLiteral("Erro na leitura da seção \"%1\" da declaração: %2")
        .arg(f.Elemento, f.Mensagem);
}

}   // namespace

void LimpaDeclaracao(str_Declaracao& d)
{
    // The defaults in the struct's declaration define the cleared state, so a field added there
    // with an initialiser is reset here without further work.
    d = str_Declaracao();
}

bool LeDeclaracao(const TExercicio& exercicio, str_Declaracao& d, const QString& cpf,
                  const QString& nomeContribuinte)
{
    // Clearing comes first because the sums accumulate and absent sections write nothing; values
    // of the previous taxpayer would otherwise remain.
    LimpaDeclaracao(d);
    QString caminho =
        BuscaDiretorioXML(exercicio.AnoTrabalho(), exercicio.Exercicio(), cpf, false);
    // The previous exercise is tried only when the search for the current one gives no path. A
    // file that is found but cannot be parsed does not lead to this second search.
    if (caminho.isEmpty())
        caminho =
            BuscaDiretorioXML(exercicio.AnoTrabalho(), exercicio.ExercicioAnterior(1), cpf, false);
    pugi::xml_document doc;
    // Three outcomes are kept apart: a failure when the file cannot be opened or parsed, a held
    // false when there is no file, and a held true when the document is loaded.
    const Resultado<bool> aberto =
        ArquivoExiste(caminho) ? Abrir(doc, caminho) : Resultado<bool>(false);
    // This tests for failure, not the bool held inside. A missing file passes through and returns
    // false below without a log entry.
    if (!aberto) {
        RegistrarLog(ORIGEM, cpf, aberto.Erro());
        return false;
    }
    if (!aberto.Valor())
        return false;
    // Set only once the document is loaded, so a false result leaves the record empty. Both come
    // from the caller, not from the XML.
    d.CPF = cpf;
    d.Nome = nomeContribuinte;
    if (const auto falha = LerSecoes(exercicio, doc.document_element(), d, false))
        RegistrarLog(ORIGEM, cpf, MensagemSecao(*falha));
    return true;
}

ResultadoSimples LeDeclaracaoAnoAnterior(const TExercicio& exercicio, str_Declaracao& d,
                                         const QString& cpf, const QString& nomeContribuinte)
{
    LimpaDeclaracao(d);
    const QString caminho =
        BuscaDiretorioXML(exercicio.AnoTrabalho(), exercicio.ExercicioAnterior(1), cpf, true);
    // A missing file is a success here, so an empty CPF in the record is what tells the caller
    // that nothing was read.
    if (!ArquivoExiste(caminho))
        return {};
    pugi::xml_document doc;
    const Resultado<bool> aberto = Abrir(doc, caminho);
    if (!aberto)
        return ResultadoSimples::Falha(aberto.Erro());
    d.CPF = cpf;
    d.Nome = nomeContribuinte;
    // The flag true adds rural activity and variable income to the walk, so this reader can also
    // fail where LeDeclaracao would skip the section.
    if (const auto falha = LerSecoes(exercicio, doc.document_element(), d, true))
        return ResultadoSimples::Falha(MensagemSecao(*falha));
    return {};
}
