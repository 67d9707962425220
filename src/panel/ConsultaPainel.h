#pragma once
// The one statement builder of the home panel: the list, the counters and the totals read the
// same rows (the exercise's taxpayers whose declaration file was validated) under the same
// filters, every value bound.

#include <QString>
#include <QVariantList>

namespace painel {

// The counter buttons (and the list condition each adds).
enum EFiltro
{
    FILTRO_TODAS = 1,
    FILTRO_SALDO_NEGATIVO = 2,
    FILTRO_COM_PENDENCIA = 3,
    FILTRO_NAO_INICIADAS = 4,
    FILTRO_EM_ANDAMENTO = 5,
    FILTRO_FINALIZADAS = 6,
    FILTRO_MALHA_FINA = 7
};

struct TFiltrosPainel
{
    QString FAno;                   // the exercise year
    QString FPesquisa;              // CPF digits or part of the name
    int FSituacao = 0;              // item of the status combo; 0 none
    int FGrupo = 0;                 // 0 none, -1 "Sem grupo definido", else the group's id
    int FFiltro = FILTRO_TODAS;     // the counter button
    bool FTipoTributacao = false;   // the dashboard's kind filter
    int FTipo = 0;                  // 0 simplified, 1 complete
    bool FCpfAusente = false;       // declarations naming a spouse without CPF
    // The 2019 program's rules: the status by the cash-analysis result (see ComandoLista2019)
    // for the counters and the buttons, open pending items from the pending-item table, a
    // negative balance from 1 up.
    bool F2019 = false;
    // 2019, "Com Pendência": only the taxpayers with an overdue open pending item.
    bool FSoVencidas = false;
};

struct TComando
{
    QString FSql;
    QVariantList FValores;
};

// "%", "_" and the escape character itself taken literally in a LIKE with ESCAPE '\'.
QString EscaparLike(const QString& texto);

// The list (cpf, Nome, DescGrupo, Status, NumRecibo, StatusReceita, SaldoNegativo), by name;
// `comBotao`: with the counter button's condition.
TComando ComandoLista(const TFiltrosPainel& f, bool comBotao);
// The 2019 panel's list, same rows and order: cpf, Nome, the group's description, the status
// ("Não Inicializada" without a cash-analysis result, else "Finalizada" when closed, else "Em
// Andamento"), NumRecibo, StatusReceita, SaldoNegativo, Email, DataNascimento (dd/mm/yyyy),
// Telefone, Celular, Observacao.
TComando ComandoLista2019(const TFiltrosPainel& f, bool comBotao);
// One row: TOT_TOTAS, TOT_NAOTRANSMITIDA, TOT_TRANSMITIDA, TOT_NEGATIVO, TOT_NAOINICIALIZADA,
// TOT_EMANDAMENTO, TOT_FINALIZADA, TOT_MALHA, TOT_PENDENCIA; never the button's condition. With
// `F2019` the three status counters follow the 2019 list's status column and TOT_PENDENCIA
// counts the taxpayers with an open pending item.
TComando ComandoContadores(const TFiltrosPainel& f);
// The 2019 window's declaration summary, one row over the exercise's rows: TOT_TOTAS and, each
// by the condition of the list its link opens, TOT_NEGATIVO, TOT_PENDENCIA (taxpayers),
// TOT_NAOINICIALIZADA, TOT_EMANDAMENTO, TOT_FINALIZADA, TOT_MALHA, TOT_CONTRIB_VENCIDAS; and
// TOT_VENCIDAS, the overdue open pending items summed.
TComando ComandoResumo2019(const QString& ano);
// One row: TOT_NAOTRANSMITIDA, TOT_TRANSMITIDA (any other status).
TComando ComandoTotais(const TFiltrosPainel& f, bool comBotao);

}   // namespace painel
