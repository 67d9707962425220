// The fees area's services of the running program.

#include "InstalarFaturamento.h"

#include "calculo/AvisoFaturamentoCalculado.h"
#include "precos/TServicosTabelaPrecos.h"
#include "resumo/TServicosResumo.h"
#include "telas/TFaturamentoAnaliseTela.h"

#include <analysis/telas/TfrmAnalise.h>
#include <platform/TServicosPrograma.h>

#include <QApplication>

#include <memory>

void InstalarFaturamento(TServicosPrograma& servicos, std::function<TExercicio()> fonteExercicio)
{
    servicos.Instalar<IServicosTabelaPrecos>(
        std::make_shared<TServicosTabelaPrecos>(fonteExercicio));
    servicos.Instalar<IServicosResumo>(std::make_shared<TServicosResumo>(fonteExercicio));
    servicos.Instalar<IFaturamentoAnalise>(
        std::make_shared<TFaturamentoAnaliseTela>(std::move(fonteExercicio)));
    // A fee computed refreshes the fee-evolution page of the open analysis screen of that
    // taxpayer and exercise, through its workspace.
    servicos.Instalar(std::make_shared<TAvisoFaturamentoCalculado>(
        TAvisoFaturamentoCalculado{[](const QString& cpf, const QString& exercicio) {
            for (QWidget* janela : QApplication::topLevelWidgets()) {
                auto telas = janela->findChildren<TfrmAnalise*>();
                if (auto* propria = qobject_cast<TfrmAnalise*>(janela))
                    telas.prepend(propria);
                for (TfrmAnalise* tela : std::as_const(telas))
                    if (tela->FExercicio == exercicio && tela->Cpf() == cpf)
                        tela->AtualizarEvolucaoCaixaExterno();
            }
        }}));
}
