// Tax computation of a declaration: the annual table, the simplified model's balance and the
// summary rebuilt from the sections.

#include <declaration/TColecaoRendPJ.h>
#include <declaration/TDeclaracao.h>
#include <declaration/TImpostoPago.h>
#include <declaration/TRendPJ.h>
#include <declaration/TResumo.h>

#include "ImpressaoQt.h"
#include "RaizTemporaria.h"

#include <gtest/gtest.h>

namespace {

const QString DADOS = QStringLiteral(FISCOR_TEST_DATA "/calculo/");

Valor R(const char* texto) { return Valor::DeTextoBR(QString::fromUtf8(texto)).value(); }

} // namespace

TEST(TDeclaracaoCalculo, TabelaAnual)
{
    struct Caso
    {
        const char* nome;
        const char* base;
        const char* imposto;
    };
    const Caso casos[] = {
        {"faixa de 7,5 %", "30000", "536,42"},
        {"faixa de 27,5 %", "60000", "6067,68"},
        {"inicio da primeira faixa", "22847,77", "0,00275"},
        {"fim da terceira faixa a 22,5 %", "55976,16", "4961,126"},
        {"um centavo acima, a 27,5 %", "55976,17", "4961,12675"},
        {"abaixo da primeira faixa", "22847,76", "0"},
        {"base negativa", "-5000", "0"},
        {"fim da primeira faixa", "33919,80", "830,405"},
        {"inicio da segunda faixa", "33919,81", "830,4015"},
        // A fraction of a cent between two brackets takes the rate of the first bracket whose
        // upper bound it does not exceed: 15 % and 27,5 % here.
        {"entre a primeira e a segunda faixa", "33919,805", "830,40075"},
        {"entre a terceira e a quarta faixa", "55976,165", "4961,125375"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(TDeclaracao::getCalculaImpostoDevido(R(c.base)), R(c.imposto));
    }
}

TEST(TDeclaracaoCalculo, SimplificadoComDescontoNoLimite)
{
    TDeclaracao d;
    TResumo& resumo = d.Resumo();
    resumo.FRendimentosTributaveisDeducoes.FRendRecebidoPJTitular = QStringLiteral("100.000,00");
    resumo.FCalculoImposto.FImpostoRetidoFonteTitular = QStringLiteral("15.000,00");
    EXPECT_EQ(d.CalculaIRSimplificado(), R("2539,7635"));
}
