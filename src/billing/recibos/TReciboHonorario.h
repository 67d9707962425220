#pragma once
// One fee receipt: the office's header, the taxpayer's lines, the fifteen service rows priced by
// the receipt's own rules, the four totals and the payment block. A receipt has no number: the
// taxpayer's CPF and the exercise year identify it and name its file.

#include "TPagamentoRecibo.h"

#include <billing/calculo/ContarItensFaturamento.h>
#include <billing/precos/TPrecos.h>
#include <common/Valor.h>
#include <platform/Resultado.h>

#include <QByteArray>
#include <QString>

#include <array>

// What prices a receipt.
struct TEntradaRecibo
{
    TQuantidadesFaturamento Quantidades;
    int Simulacoes = 0;   // unification and separation records of the taxpayer (as A)
    // The taxpayer is declaration A or B of a unification or separation record: row 11 is
    // charged once.
    bool TemUnificacao = false;
    bool GerouRAC = false;
    bool GerouEP = false;
    TPrecos Precos;
    // The fee record.
    int QtdeHoras = 0;
    Valor FatorSVM;
    Valor FixoHonorario;
    Valor PorcentagemDesconto;
    Valor ValorDesconto;
    // The registry's fixed fee.
    Valor FixoCadastro;
    // The office: ControlarMinimo "Sim" and the withholding rate as typed ("1,5").
    bool ControlarMinimo = false;
    QString Irf;
    // "Completa" chosen on the screen.
    bool Completa = false;
    QString Exercicio;
};

// What each of the fifteen services comes to on a receipt, in price-record order.
struct TServicosRecibo
{
    std::array<int, TPrecos::ITENS> Quantidades{};
    std::array<Valor, TPrecos::ITENS> Valores{};
};

struct TLinhaDetalheRecibo
{
    QString Qtde;
    QString Descricao;
    QString Valor;
};

class TReciboHonorario
{
public:
    static constexpr int LINHAS = 15;

    QString Cpf;   // digits
    QString Exercicio;
    std::array<QString, 4> Cabecalho;   // office name, address, city, documents
    QString Nome;
    QString Endereco;
    QString BairroCidade;
    QString LinhaCpf;                                 // " CPF Nº ..."
    QString Vencimento;                               // "Vencimento: dd/mm/aaaa" or empty
    QByteArray Logo;                                  // picture bytes, empty for none
    std::array<TLinhaDetalheRecibo, LINHAS> Linhas;   // rows 1 to 15
    Valor Total;
    Valor Desconto;
    Valor Irf;
    Valor Liquido;
    bool Completa = false;   // every service row (else one summary line)
    TPagamentoRecibo Pagamento;

    // Prices the rows and the totals. Refused, naming the field, when the discount is above the
    // total or negative, its percentage above 100, the office's withholding rate not a number
    // from 0 to 100, or the discount and the withholding together above the total: a receipt's
    // net is never negative.
    ResultadoSimples Calcular(const TEntradaRecibo& e);

    // The totals as printed ("%14.2n").
    static QString Dinheiro14(const Valor& v);
    QString TextoTotal() const { return Dinheiro14(Total); }
    QString TextoDesconto() const { return Dinheiro14(Desconto); }
    QString TextoIrf() const { return Dinheiro14(Irf); }
    QString TextoLiquido() const { return Dinheiro14(Liquido); }
    // "ELABORAÇÃO DECLARAÇÃO FÍSICA 2025".
    QString Titulo() const;

    // The discount of a fee record: the value when the percentage is zero, nothing for a
    // negative percentage, else the percentage of the total cut to whole cents.
    static Valor CalculaDesconto(const Valor& porcentagem, const Valor& valor, const Valor& total);
    // The office's withholding rate (Brazilian notation, per cent): 0 when empty; refused when
    // it is not a number from 0 to 100.
    static Resultado<Valor> TaxaIrf(const QString& taxa);
    // The withholding: `taxa` per cent of the total, cut to whole cents.
    static Valor CalculaIrf(const Valor& taxa, const Valor& total);

    static const std::array<QString, LINHAS>& Descricoes();
    // The services' quantities and values before the minimum, the factor and the fixed values:
    // quantity times price, the simulation charged once.
    static TServicosRecibo ServicosCobrados(const TEntradaRecibo& e);
};
