// The receipt's own pricing and its payment block, without files: totals, discount and
// withholding to the cent, the summary line, the wrapped note and the order of the blocks.

#include "ExemploRecibo.h"
#include "ImpressaoQt.h"
#include "RaizTemporaria.h"

#include <billing/recibos/TReciboHonorario.h>

#include <gtest/gtest.h>

namespace {

// The office's worked example, with the simulation priced at 70 and the receipt itemised.
TEntradaRecibo Exemplo()
{
    TEntradaRecibo e = ExemploRecibo();
    // This price stays out of the base total of 339,00. It enters when a simulation or a
    // unification is set, giving 339,00 + 70,00 = 409,00.
    e.Precos[TPrecos::SimulacaoUnificacao] = Valor::DeInteiro(70);
    e.Completa = true;
    return e;
}

// The result is dereferenced without a check, so the text must be a valid number in Brazilian
// notation, such as "1.250,50".
Valor V(const char* texto)
{
    return *Valor::DeTextoBR(QString::fromUtf8(texto));
}

// One row of the table: a change applied to a fresh Exemplo and the amounts expected from it,
// written as they would be printed.
struct TCaso
{
    const char* nome;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*ajuste)(TEntradaRecibo&);
    const char* total;
    const char* desconto;
    const char* irf;
    const char* liquido;
    // Whether the receipt is expected to stay itemised. A factor or a fixed value on the record
    // turns it into the one-line summary even though the input asks for the full form; a fixed
    // value from the registry alone does not.
    bool completa;
};

// The example's items add up to 189,00 and the minimum is 150,00. Added together they give 339,00;
// with ControlarMinimo the minimum is just a floor and the total stays 189,00. Discount and
// withholding are cut to the cent, not rounded: 1,5 % of 339,00 is 5,085 and becomes 5,08, which
// leaves 339,00 - 5,08 = 333,92.
const TCaso CASOS[] = {
    {"minimo controlado", [](TEntradaRecibo& e) { e.ControlarMinimo = true; }, "189,00", "0,00",
     "2,83", "186,17", true},
    {"minimo somado", [](TEntradaRecibo&) {}, "339,00", "0,00", "5,08", "333,92", true},
    {"minimo eleva o total",
     [](TEntradaRecibo& e) {
         // With the hours and the Bens quantity at zero the items fall below 150,00, so the floor
         // applies and the total becomes 150,00.
         e.ControlarMinimo = true;
         e.QtdeHoras = 0;
         e.Quantidades.Bens = 0;
     },
     "150,00", "0,00", "2,25", "147,75", true},
    {"fixo do cadastro sem desconto",
     [](TEntradaRecibo& e) {
         // The registry's fixed value replaces the computed total and the 10 % is not taken from
         // it: 400,00 less 1,5 % (6,00) leaves 394,00.
         e.FixoCadastro = V("400,00");
         e.PorcentagemDesconto = V("10");
     },
     "400,00", "0,00", "6,00", "394,00", true},
    {"fator resume a linha", [](TEntradaRecibo& e) { e.FatorSVM = V("2"); }, "300,00", "0,00",
     "4,50", "295,50", false},
    {"fixo do registro com 10 %",
     [](TEntradaRecibo& e) {
         // A fixed value on the record does accept the percentage: 12,345 is cut to 12,34. The
         // withholding is taken on the full 123,45, not on what the discount leaves: 1,85175
         // becomes 1,85, and 123,45 - 12,34 - 1,85 = 109,26.
         e.FixoHonorario = V("123,45");
         e.PorcentagemDesconto = V("10");
     },
     "123,45", "12,34", "1,85", "109,26", false},
    {"fixo 290", [](TEntradaRecibo& e) { e.FixoHonorario = V("290,00"); }, "290,00", "0,00",
     "4,35", "285,65", false},
    {"taxa vazia", [](TEntradaRecibo& e) { e.Irf.clear(); }, "339,00", "0,00", "0,00", "339,00",
     true},
    // The factor's total rounded to the cent as the annual fee does: 1,5 x 33,33 = 49,995 ->
    // 50,00; 10 % and the withholding of 1,5 % are taken on 50,00.
    {"fator 1,5 sobre 33,33",
     [](TEntradaRecibo& e) {
         // The factor multiplies the Minimo price alone and the other items do not enter. The
         // total is rounded, unlike the discount and the withholding, which are cut.
         e.FatorSVM = V("1,5");
         e.Precos[TPrecos::Minimo] = V("33,33");
         e.PorcentagemDesconto = V("10");
     },
     "50,00", "5,00", "0,75", "44,25", false},
    {"desconto igual ao total",
     [](TEntradaRecibo& e) {
         // A discount equal to the total is still accepted. The rate is cleared because any
         // withholding would push the net below zero, which Calcular refuses.
         e.FixoHonorario = V("290,00");
         e.ValorDesconto = V("290,00");
         e.Irf.clear();
     },
     "290,00", "290,00", "0,00", "0,00", false},
    {"desconto em valor", [](TEntradaRecibo& e) { e.ValorDesconto = V("20,00"); }, "339,00",
     "20,00", "5,08", "313,92", true},
    {"porcentagem negativa",
     [](TEntradaRecibo& e) {
         // A negative percentage gives no discount, and the 20,00 entered beside it is not used in
         // its place.
         e.PorcentagemDesconto = V("-5");
         e.ValorDesconto = V("20,00");
     },
     "339,00", "0,00", "5,08", "333,92", true},
    // The withholding is on the total printed: the record's fixed value, not the registry's.
    {"fixos do cadastro e do registro",
     [](TEntradaRecibo& e) {
         // 1,5 % of 333,33 is 4,99995, cut to 4,99. Had the registry's 400,00 been the base, the
         // withholding would be 6,00.
         e.FixoCadastro = V("400,00");
         e.FixoHonorario = V("333,33");
     },
     "333,33", "0,00", "4,99", "328,34", false},
    {"simplificada", [](TEntradaRecibo& e) { e.Completa = false; }, "339,00", "0,00", "5,08",
     "333,92", false},
    // Unification and separation charged once, whatever the number of records.
    {"simulações uma vez", [](TEntradaRecibo& e) { e.Simulacoes = 2; }, "409,00", "0,00", "6,13",
     "402,87", true},
    // Declaration B of a unification: no record of his own as A, charged all the same.
    {"declaração B de uma unificação", [](TEntradaRecibo& e) { e.TemUnificacao = true; }, "409,00",
     "0,00", "6,13", "402,87", true},
};

}   // namespace

TEST(TReciboHonorarioTest, TotaisAoCentavo)
{
    for (const TCaso& c : CASOS) {
        // The cases share the same assertions, so the trace is what tells which row failed.
        SCOPED_TRACE(c.nome);
        // A new example per case keeps one adjustment from leaking into the next.
        TEntradaRecibo e = Exemplo();
        c.ajuste(e);
        TReciboHonorario r;
        ASSERT_TRUE(r.Calcular(e).Ok());
        EXPECT_EQ(r.Total, V(c.total));
        EXPECT_EQ(r.Desconto, V(c.desconto));
        EXPECT_EQ(r.Irf, V(c.irf));
        EXPECT_EQ(r.Liquido, V(c.liquido));
        EXPECT_EQ(r.Completa, c.completa);
    }
}

// What would print a negative discount or net, or a withholding rate that is no percentage, is
// refused with the field named.
TEST(TReciboHonorarioTest, RecusasNomeiamOCampo)
{
    struct TRecusa
    {
        const char* nome;
        void (*ajuste)(TEntradaRecibo&);
        // The whole message is compared, including the amounts as they are formatted in it, so a
        // change of wording in Calcular has to be repeated here.
        const char* erro;
    };
    // The percentage texts are read in Brazilian notation, which is why "1.5" is refused although
    // "1,5" would pass. A negative amount of discount is refused as well, whereas a negative
    // discount percentage is accepted and yields no discount.
    const TRecusa recusas[] = {
        {"desconto acima do total",
         [](TEntradaRecibo& e) {
             e.FixoHonorario = V("239,00");
             e.ValorDesconto = V("500,00");
         },
         "Desconto (R$): o valor 500,00 é maior que o total do recibo, 239,00."},
        {"desconto negativo", [](TEntradaRecibo& e) { e.ValorDesconto = V("-20,00"); },
         "Desconto (R$): o valor -20,00 não pode ser negativo."},
        {"percentual de 150", [](TEntradaRecibo& e) { e.PorcentagemDesconto = V("150"); },
         "Desconto (%): o percentual 150,00 passa de 100."},
        {"IRF que não é número", [](TEntradaRecibo& e) { e.Irf = QStringLiteral("abc"); },
         "IRF (%) do escritório: \"abc\" não é um percentual."},
        {"IRF com ponto", [](TEntradaRecibo& e) { e.Irf = QStringLiteral("1.5"); },
         "IRF (%) do escritório: \"1.5\" não é um percentual."},
        {"IRF acima de 100", [](TEntradaRecibo& e) { e.Irf = QStringLiteral("150"); },
         "IRF (%) do escritório: o percentual 150 deve ficar entre 0 e 100."},
        {"IRF negativo", [](TEntradaRecibo& e) { e.Irf = QStringLiteral("-1"); },
         "IRF (%) do escritório: o percentual -1 deve ficar entre 0 e 100."},
        // 100,00 less 99,50 and 1,5 % of 100,00.
        {"desconto e IRF acima do total",
         [](TEntradaRecibo& e) {
             // Neither value is refused by itself: 99,50 is below the total and 1,5 % is a valid
             // rate. Together they make 101,00, which would print a net of -1,00.
             e.FixoHonorario = V("100,00");
             e.ValorDesconto = V("99,50");
         },
         "Desconto (R$) e IRF (%): o desconto de 99,50 e o IRF de 1,50 passam do total do "
         "recibo, 100,00."},
    };
    for (const TRecusa& c : recusas) {
        SCOPED_TRACE(c.nome);
        TEntradaRecibo e = Exemplo();
        c.ajuste(e);
        TReciboHonorario r;
        const ResultadoSimples resultado = r.Calcular(e);
        ASSERT_FALSE(resultado.Ok());
        EXPECT_EQ(resultado.Erro(), QString::fromUtf8(c.erro));
    }
}

TEST(TReciboHonorarioTest, LinhasCompletasEResumo)
{
    TReciboHonorario r;
    ASSERT_TRUE(r.Calcular(Exemplo()).Ok());
    EXPECT_EQ(r.Linhas[0].Qtde, QStringLiteral("3"));
    EXPECT_EQ(r.Linhas[0].Descricao, QStringLiteral("Fontes Pagadoras"));
    EXPECT_EQ(r.Linhas[0].Valor, QStringLiteral("30,00"));
    // An itemised line with nothing to charge still shows its quantity as "0" instead of being
    // left blank.
    EXPECT_EQ(r.Linhas[7].Qtde, QStringLiteral("0"));
    EXPECT_EQ(r.Linhas[8].Descricao,
              QStringLiteral("Rendimentos PJ com Exigibilidade Suspensa - Titular"));
    EXPECT_EQ(r.Linhas[13].Valor, QStringLiteral("150,00"));
    EXPECT_EQ(r.Linhas[14].Qtde, QStringLiteral("2"));
    EXPECT_EQ(r.Linhas[14].Valor, QStringLiteral("100,00"));
    // The text is padded on the left to 14 characters: eight spaces and "339,00" here, six spaces
    // and "2.000,00" in the summary below.
    EXPECT_EQ(r.TextoTotal(), QStringLiteral("        339,00"));

    TEntradaRecibo e = Exemplo();
    e.FatorSVM = V("2");
    e.Precos[TPrecos::Minimo] = V("1000");
    // The same object is calculated a second time, so the itemised lines left by the first call
    // have to be cleared.
    ASSERT_TRUE(r.Calcular(e).Ok());
    // In the summary form the first fourteen lines are blank and the last one, index 14, carries
    // the whole receipt: 2 x 1.000,00 = 2.000,00.
    for (int i = 0; i < 14; ++i)
        EXPECT_TRUE(r.Linhas[static_cast<size_t>(i)].Descricao.isEmpty()) << i;
    EXPECT_EQ(r.Linhas[14].Qtde, QStringLiteral("1"));
    EXPECT_EQ(r.Linhas[14].Descricao, QStringLiteral("Elaboração Declaração Física 2025"));
    EXPECT_EQ(r.Linhas[14].Valor, QStringLiteral("      2.000,00"));
    EXPECT_EQ(r.Titulo(), QStringLiteral("ELABORAÇÃO DECLARAÇÃO FÍSICA 2025"));
}

TEST(TReciboHonorarioTest, ObservacaoQuebrada)
{
    QString obs;
    // The letters run from a to z and start over, so a cut that is off by one position shows up as
    // a different letter.
    for (int i = 0; i < 400; ++i)
        obs += QChar(u'a' + i % 26);
    const QStringList l = TPagamentoRecibo::QuebrarObservacao(QStringLiteral("Outros"), obs);
    // An ASSERT, because the lines are indexed right after it and a shorter list would be read out
    // of range.
    ASSERT_EQ(l.size(), 4);
    // A full line has 112 characters. The opening "Outros ( Observação:" takes 20 of them, which
    // leaves 92 for the note; the next cuts fall at 92 + 112 = 204 and 204 + 112 = 316.
    EXPECT_EQ(l[0], QStringLiteral("Outros ( Observação:") + obs.left(92));
    EXPECT_EQ(l[1], obs.mid(92, 112));
    EXPECT_EQ(l[2], obs.mid(204, 112));
    EXPECT_EQ(l[3], obs.mid(316) + QStringLiteral(" )"));
    // From position 316 there are 84 characters left, and the closing " )" makes 86. With the note
    // doubled to 800 characters the fourth line keeps 100 of them plus the closing, 102 in all.
    EXPECT_EQ(l[3].size(), 86);
    // Longer notes are cut at the fourth line; short ones close the first.
    EXPECT_EQ(TPagamentoRecibo::QuebrarObservacao(QStringLiteral("Outros"), obs + obs)[3].size(),
              102);
    EXPECT_EQ(TPagamentoRecibo::QuebrarObservacao(QStringLiteral("Boleto,Outros"),
                                                  QStringLiteral("Ligue antes")),
              QStringList{QStringLiteral("Boleto,Outros ( Observação:Ligue antes )")});
    // Without a note the line ends in a full stop and the brackets are left out.
    EXPECT_EQ(TPagamentoRecibo::QuebrarObservacao(QStringLiteral("Boleto,Dinheiro"), {}),
              QStringList{QStringLiteral("Boleto,Dinheiro.")});
}

namespace {

// The lookup handed to Montar: it receives the name that follows the bracketed kind, so "(Boleto)
// BOLETO" asks for "BOLETO". An unknown name gives nullopt.
std::optional<TTipoPagtoRecibo> Tipo(const QString& apelido)
{
    TTiposPagto t;
    t.FApelido = apelido;
    t.FNomeResp = QStringLiteral("ESCRITORIO CONTABIL LTDA");
    t.FDoctoResp = QStringLiteral("12345678000195");
    if (apelido == u"TED") {
        t.FTipo = TTiposPagto::Transferencia;
        t.FConta = QStringLiteral("12345");
        t.FAgencia = QStringLiteral("0001");
        t.FDvCC = QStringLiteral("6");
        t.FTipoConta = 1;
    } else if (apelido == u"BOLETO") {
        t.FTipo = TTiposPagto::Boleto;
    } else if (apelido == u"OUTRO") {
        t.FTipo = TTiposPagto::Outros;
        t.FObservacao = QStringLiteral("Combinar");
    } else if (apelido == u"PIX ESC") {
        t.FTipo = TTiposPagto::Pix;
        t.FTipoChave = TTiposPagto::CpfCnpj;
        // Stored with punctuation on purpose: the receipt must print the digits alone.
        t.FChavePix = QStringLiteral("123.456.789-09");
        t.FMunicipio = QStringLiteral("São Paulo");
    } else {
        return std::nullopt;
    }
    // The bank's name travels beside the payment type and is filled for the transfer, whose block
    // prints it.
    const QString banco = apelido == u"TED" ? QStringLiteral("NU PAGAMENTOS S.A.") : QString();
    return TTipoPagtoRecibo{t, banco};
}

}   // namespace

TEST(TReciboHonorarioTest, OrdemDosBlocos)
{
    const TRaizTemporaria raiz;   // the warnings' log
    // One object serves all the calls below, so each Montar has to discard the blocks, lines and
    // warnings of the call before.
    TPagamentoRecibo p;
    p.Montar({QStringLiteral("(Transferência Bancária) TED")}, V("100"), {}, {}, &Tipo);
    EXPECT_EQ(p.Cabecalho, QStringLiteral("Informações para Pagamento: "));
    ASSERT_TRUE(p.TemTransferencia);
    EXPECT_EQ(p.TopoTransferencia, 0);
    EXPECT_EQ(p.LinhasTransferencia.value(0),
              QStringLiteral("1.Tipo de pagamento: (Transferência Bancária) TED"));
    EXPECT_EQ(p.LinhasTransferencia.value(1),
              QStringLiteral("Banco: NU PAGAMENTOS S.A. C.Corrente Agência: 0001 Conta: 12345 "
                             "Dv: 6"));
    EXPECT_EQ(p.LinhasTransferencia.value(2),
              QStringLiteral("CNPJ/CPF: 12345678000195  Razão Social/Nome: ESCRITORIO CONTABIL "
                             "LTDA"));
    EXPECT_FALSE(p.TemOutros);

    // The boleto comes first in the list, yet the transfer takes the top and number 1. The
    // remaining kinds share a second block, and "NINGUEM", which the lookup does not know, leaves
    // no trace in it.
    p.Montar({QStringLiteral("(Boleto) BOLETO"), QStringLiteral("(Transferência Bancária) TED"),
              QStringLiteral("(Outros) OUTRO"), QStringLiteral("(Outros) NINGUEM")},
             V("100"), {}, {}, &Tipo);
    EXPECT_EQ(p.TopoTransferencia, 0);
    EXPECT_EQ(p.TopoOutros, 100);
    EXPECT_EQ(p.TituloOutros,
              QStringLiteral("2.Outras formas de Pagamento:(Entre em contato conosco)."));
    // The kinds are joined by a comma and the note of the single type that has one closes the
    // line.
    EXPECT_EQ(p.LinhasOutros,
              QStringList{QStringLiteral("Boleto,Outros ( Observação:Combinar )")});

    p.Montar({QStringLiteral("(Pix) PIX ESC"), QStringLiteral("(Boleto) BOLETO")}, V("100"), {},
             {}, &Tipo);
    ASSERT_TRUE(p.TemPix);
    EXPECT_EQ(p.LinhasPix.value(0), QStringLiteral("1.Tipo de pagamento: (Pix) PIX ESC"));
    // The key "123.456.789-09" comes out without dots and dash.
    EXPECT_EQ(p.LinhasPix.value(1), QStringLiteral("Chave Pix: 12345678909"));
    EXPECT_EQ(p.TopoOutros, TPagamentoRecibo::TOPO_TRANSFERENCIA);
    EXPECT_EQ(p.TituloOutros.left(2), QStringLiteral("2."));
    EXPECT_FALSE(p.QrCode.isNull());
    EXPECT_TRUE(p.Avisos.isEmpty());

    // No code for a net total of zero or a key no bank reads; the lines stay.
    for (const Valor& liquido : {Valor(), V("-1")}) {
        p.Montar({QStringLiteral("(Pix) PIX ESC")}, liquido, {}, QStringLiteral("Ana"), &Tipo);
        EXPECT_TRUE(p.TemPix);
        EXPECT_TRUE(p.QrCode.isNull());
        EXPECT_TRUE(p.InfoPix.isEmpty());
        // Still one warning on the second turn of the loop, so the warnings do not pile up from
        // one Montar to the next.
        ASSERT_EQ(p.Avisos.size(), 1);
        EXPECT_TRUE(p.Avisos[0].startsWith(
            QStringLiteral("O QR Code PIX não foi impresso no recibo de Ana: ")));
    }
}

namespace {

// The lookup receives nothing but a name, so the test hands it the number and country through
// these two variables. They have to be set before Montar is called.
QString celularDoTeste;
QString paisDoTeste;

// Ignores the name and describes the same phone key owner each time, with the number and country
// of the current case.
std::optional<TTipoPagtoRecibo> TipoCelular(const QString&)
{
    TTiposPagto t;
    t.FTipo = TTiposPagto::Pix;
    t.FTipoChave = TTiposPagto::Celular;
    t.FChavePix = celularDoTeste;
    t.FCodigoPais = paisDoTeste;
    t.FNomeResp = QStringLiteral("ESCRITORIO CONTABIL LTDA");
    t.FDoctoResp = QStringLiteral("12345678000195");
    t.FMunicipio = QStringLiteral("São Paulo");
    return TTipoPagtoRecibo{t, QString()};
}

}   // namespace

// A phone key goes into the code as the PIX directory keeps it: "+55" and 10 or 11 digits;
// any other phone leaves the code out with the warning, the lines stay.
TEST(TReciboHonorarioTest, ChavePixDeCelular)
{
    const TRaizTemporaria raiz;   // the warnings' log
    // Local to this test; it hides the TCaso of the totals table above.
    struct TCaso
    {
        const char* numero;
        const char* pais;
        const char* chave;   // in the code; empty when there is none
    };
    // In the code the key follows its field number 01 and a two-digit length: "+5511987654321" has
    // 14 characters, hence "0114". An empty country counts as Brazil. Left without a code are a
    // number lacking the area code, one that repeats the +55 and has too many digits, and one from
    // another country.
    const TCaso casos[] = {
        {"(11) 98765-4321", "+55", "0114+5511987654321"},
        {"11 3333-4444", "55", "0113+551133334444"},
        {"(11) 98765-4321", "", "0114+5511987654321"},
        {"98765-4321", "+55", ""},
        {"+55 (11) 98765-4321", "+55", ""},
        {"(11) 98765-4321", "+1", ""},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(std::string(c.numero) + " " + c.pais);
        celularDoTeste = QString::fromUtf8(c.numero);
        paisDoTeste = QString::fromUtf8(c.pais);
        TPagamentoRecibo p;
        p.Montar({QStringLiteral("(Pix) CELULAR")}, V("328,34"), {}, QStringLiteral("Ana"),
                 &TipoCelular);
        ASSERT_TRUE(p.TemPix);
        // An empty expected key marks the cases in which no code may be produced.
        if (*c.chave) {
            EXPECT_TRUE(p.Payload.contains(QString::fromUtf8(c.chave))) << p.Payload.toStdString();
            // The first four characters are the field number and length, which belong to the code
            // and not to the printed key.
            EXPECT_EQ(p.LinhasPix.value(1),
                      QStringLiteral("Chave Pix: ") + QString::fromUtf8(c.chave).mid(4));
            EXPECT_FALSE(p.QrCode.isNull());
            EXPECT_TRUE(p.Avisos.isEmpty());
        } else {
            EXPECT_TRUE(p.Payload.isEmpty());
            EXPECT_TRUE(p.QrCode.isNull());
            ASSERT_EQ(p.Avisos.size(), 1);
            EXPECT_TRUE(p.Avisos[0].startsWith(
                QStringLiteral("O QR Code PIX não foi impresso no recibo de Ana: ")));
        }
    }
}
