#pragma once
// The main window's tests: the demo install root (databases, office, five taxpayers and a fake
// tax program), main window hooks of their own with the telemetry events recorded, and stub
// tool forms made by factories the tests register.

#include "BaseShell.h"

#include <controls/telas/TfrmMOFormBase.h>
#include <shell/DadosDemonstracao.h>
#include <shell/telas/GanchosPrincipal.h>
#include <shell/telas/PainelPrincipal.h>
#include <shell/telas/TfrmMOPrincipal.h>

#include <QFile>
#include <QTabWidget>

#include <vector>

class BasePrincipal : public BaseShell
{
protected:
    void SetUp() override
    {
        BaseShell::SetUp();
        QFile modelo(
            QStringLiteral(FISCOR_SOURCE_DIR "/tests/declaration/data/calculo/holder.xml"));
        ASSERT_TRUE(modelo.open(QIODevice::ReadOnly));
        const auto r =
            DadosDemonstracao::Criar(modelo.readAll(), QStringLiteral("JOSE DA SILVA & FILHOS"),
                                     TExercicio(2025, tdm.get()));
        ASSERT_TRUE(r.Ok()) << r.Erro().toStdString();
        ASSERT_TRUE(r.Valor());
        ganchos = std::make_shared<TGanchosPrincipal>();
        ganchos->FEvento = [this](const QString& e) { eventos.append(e); };
        TOpcoesPainel painel;
        painel.FPausaFimMs = 0;
        painel.FPausaOcupadoMs = 0;
        // The home panel's refresh: the years whose tax program it read.
        painel.FCarregarRegistro = [this](const QString& ano) {
            anosLidos.append(ano);
            return ResultadoSimples();
        };
        ganchos->FPainel = FabricaMeuPainel(painel);
        servicos.Instalar(ganchos);
        opcoes.FPastaPrograma = raiz.CriarPasta(QStringLiteral("programa"));
        opcoes.FIntervaloNoticiasMs = -1;
        opcoes.FTelemetria = false;
    }
    void TearDown() override
    {
        janela.reset();
        BaseShell::TearDown();
    }

    TfrmMOPrincipal& Abrir()
    {
        janela = std::make_unique<TfrmMOPrincipal>(opcoes);
        return *janela;
    }

    // Registers a factory of stub forms for the tool; each form made is counted. With
    // `pendente` the form holds unsaved work.
    void Registrar(EFerramenta f, bool pendente = false)
    {
        ganchos->RegistrarFerramenta(f, [this, pendente](const TContextoFerramenta& c) {
            contextos.push_back(c);
            auto* form = new TfrmMOFormBase(c.FPai);
            form->setObjectName(c.FCpf);
            if (pendente)
                form->SetEstadoVisualizador(TEstadoVisualizador::evEdicao);
            ++formsCriados;
            return form;
        });
    }

    // The taxpayers the home panel lists (-1 without the panel).
    static TModeloPainel* ListaPainel(TfrmMOPrincipal& w)
    {
        auto* p = qobject_cast<TfrmMOMeuPainel*>(w.Painel());
        return p ? p->Modelo() : nullptr;
    }

    TOpcoesPrincipal opcoes;
    std::shared_ptr<TGanchosPrincipal> ganchos;
    std::unique_ptr<TfrmMOPrincipal> janela;
    QStringList eventos;
    QStringList anosLidos;
    // What each form made was given, in order.
    std::vector<TContextoFerramenta> contextos;
    int formsCriados = 0;
};
