#pragma once
// The office's appointment book: one appointment with a taxpayer and every read and write of the
// table Agenda, the two clash checks and the lists and planners that show appointments.

#include <data/TExercicio.h>

#include <platform/Resultado.h>

#include <reports/TCompromissoRelatorio.h>

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QTime>

#include <optional>

// One appointment as a list shows it.
struct TLinhaCompromisso
{
    QString Id;
    QString Data;          // dd/mm/yyyy
    QString HoraInicio;    // hh:nn:ss
    QString HoraTermino;   // hh:nn:ss
    QString ContribId;
    QString Cpf;
    QString Contribuinte;
    QString Responsavel;
    QString Telefone;
    QString Local;
    QString Observacoes;
};

// Which appointments a list holds.
enum class EFiltroAgenda
{
    Todos,      // every appointment
    Dia,        // starting on the reference day
    SeteDias,   // from the reference day to six days later
    Mes,        // starting in the reference day's month of the same year
    Semana,     // from the Sunday to the Saturday of the reference day's week
};

// Where an appointment sits on a day or week planner of half-hour slots.
struct TItemPlanner
{
    QString Id;
    QString Titulo;       // the taxpayer's name
    QString Texto;        // name, line break, notes
    QString Dica;         // notes
    int SlotInicio = 0;   // 2 x hour, one more when the minute is not 0
    int SlotTermino = 0;
    int Coluna = 0;   // 0 for a day planner; 0 (Sunday) to 6 (Saturday) for a week
    QDate Data;       // the day it starts (a month view places it by this)
    QTime Inicio;
};

class TCompromisso
{
public:
    // An appointment of the registry of that exercise.
    explicit TCompromisso(const TExercicio& exercicio);
    const TExercicio& Exercicio() const { return FExercicio; }

    QString Id;
    QString Data;
    QString HoraInicio;
    QString HoraTermino;
    QString ContribNome;
    QString ContribId;
    QString RespNome;
    QString RespTelefone;
    QString Observacoes;
    QString LocalCompromisso;
    QString CpfContrib;

    void Limpar();

    // Inserts the fields as a new appointment and sets Id; the new id. An invalid date or time
    // or a missing taxpayer fails and writes nothing.
    Resultado<QString> Incluir();
    // Loads that appointment (an appointment whose taxpayer is gone reads with empty name and
    // CPF); false when there is none, the fields then cleared.
    Resultado<bool> Ler(qint64 pID);
    // Writes every field into that appointment.
    ResultadoSimples Alterar(qint64 pID);
    // The same two writes inside a transaction the caller holds on `banco`.
    Resultado<QString> IncluirEm(const QSqlDatabase& banco);
    ResultadoSimples AlterarEm(const QSqlDatabase& banco, qint64 pID);
    ResultadoSimples Excluir(qint64 pID);
    // Deletes every appointment of the taxpayer with that CPF.
    ResultadoSimples ExcluirDoContribuinte(const QString& pCPF);
    // Loads the taxpayer's first appointment; its id, "" when none.
    Resultado<QString> Pesquisar(const QString& contribId);
    // An appointment of the taxpayer starting and ending exactly then (date yyyy-mm-dd, times
    // hh:nn:ss), loaded into the fields when found.
    Resultado<bool> PesquisaAgendaContribuinte(const QString& contribId, const QString& dataAmd,
                                               const QString& hrInicio, const QString& hrTermino);
    // An appointment of that person starting or ending exactly then, loaded when found.
    Resultado<bool> PesquisaAgendaResponsavel(const QString& nomeResp, const QString& dataAmd,
                                              const QString& hrInicio, const QString& hrTermino);

    // True when the taxpayer has an appointment starting on that day (dd/mm/yyyy).
    static Resultado<bool> VerificarConflitoAgendaContribuinte(const TExercicio& exercicio,
                                                               const QString& contribId,
                                                               const QString& data);
    // True when the span overlaps another appointment of that person, bounds included; the
    // appointment `id` (when not blank) is left out.
    static Resultado<bool>
    VerificarConflitoAgendaResponsavel(const TExercicio& exercicio, const QString& id,
                                       const QString& responsavel, const QString& data,
                                       const QString& hInicio, const QString& hTermino);
    static Resultado<int> TotalCompromissos(const TExercicio& exercicio);
    // Appointments inside the span of days (yyyy-mm-dd), both days included.
    static Resultado<int> getQtContribuinteAgenda(const TExercicio& exercicio,
                                                  const QString& dtInicioAmd,
                                                  const QString& dtFimAmd);

    // The appointments of a list, by id; with `contribId` only that taxpayer's. With
    // `somenteCadastrados` the appointments whose taxpayer is gone are left out.
    static Resultado<QList<TLinhaCompromisso>>
    Listar(const TExercicio& exercicio, EFiltroAgenda filtro, const QDate& referencia,
           const QString& contribId = {}, bool somenteCadastrados = false);
    // The planner items of a day (EFiltroAgenda::Dia), a week (Semana) or a month (Mes).
    static Resultado<QList<TItemPlanner>> CarregarPlanner(const TExercicio& exercicio,
                                                          EFiltroAgenda tipo, const QDate& data);
    // The items of a month view: the appointments starting in that day's month of its year.
    static Resultado<QList<TItemPlanner>> CarregarPlannerMonthView(const TExercicio& exercicio,
                                                                   const QDate& mes);
    // The home grid's rows: the appointments of registered taxpayers starting on that day.
    static Resultado<QList<TLinhaCompromisso>>
    CarregaGridCompromissoHome(const TExercicio& exercicio, const QDate& dia);
    // The day's appointments as the home panel's hint shows them: the count in three digits, a
    // blank, then per appointment the taxpayer's name in bold and its date and times in HTML
    // font tags; "" for a day without appointments.
    static Resultado<QString> CarregarStrings(const TExercicio& exercicio, const QDate& dia);
    // The appointment as the agenda list reports print it (the reports' TFonteCompromissos the
    // office area installs); nothing when there is none.
    static Resultado<std::optional<TCompromissoRelatorio>>
    LerParaRelatorio(const TExercicio& exercicio, qint64 id);
    // Where an appointment of that date and times sits on a planner.
    static TItemPlanner Posicao(EFiltroAgenda tipo, const QDate& data, const QString& hrInicio,
                                const QString& hrTermino);

private:
    TExercicio FExercicio;

    // Before a write: a valid date and times, an end not before the start, a taxpayer.
    ResultadoSimples Validar() const;
    Resultado<bool> LerPrimeira(const QString& condicao, const QVariantList& valores,
                                bool soCadastrados);
};
