#pragma once
// The set-up both main windows' separation tests share: the first demonstration taxpayer's
// stored separation with one dependant (ANA, 52998224725), and the taxpayer selection that picks
// him for a separation (his one dependant in the registry, no stored id chosen).

#include <shell/DadosDemonstracao.h>
#include <shell/telas/GanchosPrincipal.h>
#include <simulation/unificacao/TSimulacao.h>

#include <gtest/gtest.h>

// The stored separation's id (0 when it could not be stored: the test has failed).
inline int GuardarSeparacaoDeUmDependente(TGanchosPrincipal& ganchos)
{
    const QStringList cpfs = DadosDemonstracao::Cpfs();
    TSeparacao s(TExercicio::DoModelo());
    s.FCpfA = cpfs.at(0);
    s.FNomeA = QStringLiteral("PRIMEIRO");
    s.FData = QStringLiteral("10/03/2025");
    s.FHora = QStringLiteral("14:25:00");
    s.FQtdeDependente = 1;
    const int id = s.IncluirSeparacao();
    EXPECT_GT(id, 0);
    EXPECT_TRUE(
        s.IncluirSeparacaoDependente(
             {{QStringLiteral("21"), QStringLiteral("ANA"), QStringLiteral("52998224725"), {}}})
            .Ok());
    ganchos.FSelecao = [cpfs](int modo, TContextoFerramenta& e) {
        EXPECT_EQ(modo, 2);
        e.FCpf = cpfs.at(0);
        e.FNome = QStringLiteral("PRIMEIRO");
        e.FNrDependente = 1;
        e.FId = QStringLiteral("0");
        return true;
    };
    return id > 0 ? id : 0;
}
