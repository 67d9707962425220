#pragma once
// The tool slots of the main windows' tab strips, one list and one set of rules for the current
// program's window and the 2019 program's: each slot holds at most one tool's form; a taxpayer's
// analysis takes the first free of the five workspaces.

#include "GanchosPrincipal.h"

#include <QPointer>
#include <QString>

#include <array>
#include <optional>

class QTabWidget;
class QWidget;

namespace SlotPrincipal {

// Each window uses the slots of its own tools (the 2019 one has no payment types and has help,
// the simulation centre and e-CAC); the five workspaces are AnC .. AnC4.
enum ESlot : int
{
    Email,
    Prep,
    Agenda,
    Transf,
    AnC,
    AnC1,
    AnC2,
    AnC3,
    AnC4,
    Darf,
    Prot,
    Simul,
    SimSeparacao,
    AlteraSituacao,
    TabelaPrecos,
    TiposPagamentos,
    Rec,
    Baixa,
    Ajuda,
    Central,
    Ecac,
    QtdeSlots
};

inline constexpr ESlot AREAS[] = {AnC, AnC1, AnC2, AnC3, AnC4};

using TSlots = std::array<QPointer<QWidget>, QtdeSlots>;

// The tab position of a slot's form, -1 when the slot is empty.
int Posicao(const QTabWidget& abas, const TSlots& ferramentas, ESlot slot);

// Makes the tool's form with `contexto` (its parent the tab strip), puts it in a new tab named
// `legenda` and in the slot, and shows it; the tab's position, or -1 (the error shown) when the
// factory made no form. The caller brings the tab forward.
int Abrir(QTabWidget& abas, TSlots& ferramentas, ESlot slot, const TFabricaFerramenta& fabrica,
          TContextoFerramenta contexto, const QString& legenda);

// The workspace a taxpayer's analysis opens in, `aberta` being the position of his open one
// (-1 when none): that one is brought forward with "A análise deste contribuinte já
// encontra-se aberta."; else the first free slot and the workspace's context (its own copy of
// `exercicio`, the taxpayer, the assets page and its number, the open ones before it); with
// all five taken, "Já existem cinco declarações sendo analisadas." and the second brought
// forward. Empty when nothing is to open.
struct TAreaLivre
{
    ESlot Slot = AnC;
    TContextoFerramenta Contexto;
    QString Legenda;   // the tab's "<cpf>-<nome>"
};
std::optional<TAreaLivre> AreaLivre(QTabWidget& abas, const TSlots& ferramentas, int aberta,
                                    const TExercicio& exercicio, const QString& cpf,
                                    const QString& nome, bool abrirBens);

// The unification chosen in the selection: no stored id "0", something to open (both CPFs or an
// id), and "Já existe uma simulação em andamento." while one is open. False when nothing opens.
bool PrepararSimulacao(TContextoFerramenta& escolha, bool simulacaoAberta);

}   // namespace SlotPrincipal
