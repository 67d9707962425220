// The tax-authority tools' entry points.

#include "FerramentasEcac.h"

#include "telas/TfrmBaixarDeclaracoes.h"
#include "telas/TfrmBaixarDeclaracoesECAC.h"
#include "telas/TfrmConsultaSituacaoReceita.h"

#include <platform/TServicosPrograma.h>
#include <preparation/telas/TfrmAtualizarSituacaoDeclaracao.h>

// Connects the tax-authority screens to the program through callbacks. One function installs a
// service that opens the query page on demand; the other builds a tool screen for its caller.
void InstalarFerramentasEcac(TServicosPrograma& servicos)
{
    servicos.Instalar(std::make_shared<TConsultaSituacaoNoPrograma>(
        TConsultaSituacaoNoPrograma{[](QWidget* pai, const QString& cpf, const QString& data) {
            TfrmConsultaSituacaoReceita::Abrir(pai, cpf, data);
        }}));
}

QWidget* CriarFerramentaEcac(const TExercicio& exercicio, QWidget* pai,
                             std::function<void(const QString&)> aoBaixar)
{
    auto* tela = new TfrmBaixarDeclaracoes(exercicio, pai);
    // The callback is captured by value because the dialog opens after this function has returned.
    tela->DefinirAoAbrirDialogo(
        [aoBaixar](TfrmBaixarDeclaracoesECAC& dialogo) { dialogo.DefinirAoBaixar(aoBaixar); });
    return tela;
}
