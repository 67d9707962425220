// The tool slots of the main windows.

#include "SlotsPrincipal.h"

#include <platform/ServicoDialogos.h>

#include <QTabWidget>

namespace SlotPrincipal {

// Decides where a tool or a taxpayer's analysis opens in the tab strip and puts it there.
// AreaLivre picks a workspace and builds its context without reserving it; the slot is taken only
// when Abrir has a form to store. Slots are QPointers, so deleting a form empties its slot by
// itself.
int Posicao(const QTabWidget& abas, const TSlots& ferramentas, ESlot slot)
{
    QWidget* form = ferramentas[size_t(slot)];
    return form ? abas.indexOf(form) : -1;
}

int Abrir(QTabWidget& abas, TSlots& ferramentas, ESlot slot, const TFabricaFerramenta& fabrica,
          TContextoFerramenta contexto, const QString& legenda)
{
    contexto.FPai = &abas;
    QWidget* form = fabrica(contexto);
    // Neither the strip nor the slot has been touched yet, so a failed factory leaves the slot
    // free for another try.
    if (!form) {
        MostrarErro(QStringLiteral("Erro ao abrir \"") + legenda.trimmed()
                    + QStringLiteral("\":\r") + FalhaAoMontarTela());
        return -1;
    }
    // Drops any window flags the form set for itself, which would make it a separate window
    // instead of a page of the strip.
    form->setWindowFlags(Qt::Widget);
    const int posicao = abas.addTab(form, legenda);
    ferramentas[size_t(slot)] = form;
    form->show();
    return posicao;
}

std::optional<TAreaLivre> AreaLivre(QTabWidget& abas, const TSlots& ferramentas, int aberta,
                                    const TExercicio& exercicio, const QString& cpf,
                                    const QString& nome, bool abrirBens)
{
    if (aberta >= 0) {
        MostrarInformacao(QStringLiteral("A análise deste contribuinte já encontra-se aberta."));
        abas.setCurrentIndex(aberta);
        return std::nullopt;
    }
    int numero = 0;
    for (ESlot slot : AREAS) {
        // With AnC and AnC1 taken and AnC2 free, `numero` has reached 2 and the form gets slot
        // AnC2.
        if (!ferramentas[size_t(slot)]) {
            TAreaLivre livre{slot, TContextoFerramenta(exercicio), QString()};
            livre.Contexto.FCpf = cpf;
            livre.Contexto.FNome = nome;
            livre.Contexto.FAbreBens = abrirBens;
            livre.Contexto.FNumero = numero;
            livre.Legenda = cpf + QLatin1Char('-') + nome;
            return livre;
        }
        ++numero;
    }
    MostrarInformacao(QStringLiteral("Já existem cinco declarações sendo analisadas."));
    if (ferramentas[size_t(AnC1)])
        abas.setCurrentWidget(ferramentas[size_t(AnC1)]);
    return std::nullopt;
}

bool PrepararSimulacao(TContextoFerramenta& escolha, bool simulacaoAberta)
{
    // Cleared before the test below, where "0" would count as a stored id: "0" with only one CPF
    // must open nothing.
    if (escolha.FId == QStringLiteral("0"))
        escolha.FId.clear();
    if ((escolha.FCpf.isEmpty() || escolha.FCpfB.isEmpty()) && escolha.FId.isEmpty())
        return false;
    if (simulacaoAberta) {
        MostrarInformacao(QStringLiteral("Já existe uma simulação em andamento."));
        return false;
    }
    return true;
}

}   // namespace SlotPrincipal
