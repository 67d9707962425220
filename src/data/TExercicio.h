#pragma once
// The exercise year a piece of work runs on, as one value: the exercise and base years, the
// year's data folders, the tax program's and the office's shared folders, and the year's
// database. It is made where a year is chosen (the main window's year selector, a workspace
// tab, a batch, the 2019 program) and passed by constructor to the screens and business classes
// that work on that year; background work keeps a copy of its own. Two values of different
// years live side by side: nothing here reads or changes the process-wide year model, except
// DoModelo, the bridge for code that still works on that model.
//
// A copy is cheap (a few texts and shared pointers) and safe to hand to another thread.

#include <common/AnoTrabalho.h>
#include <platform/Resultado.h>

#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>
#include <stop_token>

class Tdm;

// Finds the folder of the tax program for a year: `anterior` false gives the program of the
// exercise `trabalho` (falling back on the previous exercise's when that one is missing), true
// the program of the exercise before it; in the exercise's preparation mode no disk is
// searched. The declaration area's PastaProgramaIrpf has this shape and is what the program
// passes.
using TLocalizadorIrpf =
    std::function<QString(const TAnoTrabalho& trabalho, bool anterior, std::stop_token parada)>;

class TExercicio
{
public:
    // The exercise `exercicio` (four digits), the year's database at <data folder>/Dados/
    // Fiscor.adb through the data module `dados` (the program-wide one when null), no tax
    // program locator, sharing off, not in preparation mode.
    explicit TExercicio(int exercicio, Tdm* dados = nullptr);

    // The exercise the process-wide model holds now, with its preparation mode and the file the
    // data module's yearly connection points at now. Only for code that has not yet been given
    // a value of its own (the program's start-up and the areas not yet moved).
    static TExercicio DoModelo(TLocalizadorIrpf irpf = {});

    // Copies with one thing changed.
    TExercicio ComPreparacao(bool preparacao) const;
    // The yearly database file (for a year whose file is elsewhere or missing).
    TExercicio ComBanco(const QString& caminho) const;
    TExercicio ComLocalizadorIrpf(TLocalizadorIrpf irpf) const;
    // The office's storage folder of shared declarations (parameter "Local de armazenamento");
    // empty: sharing off.
    TExercicio ComCompartilhamento(const QString& raiz) const;

    // Years, as texts without leading zeros ("2025", "2024").
    int Ano() const { return FAno; }
    QString Exercicio() const;                   // ATUAL_EXERCICIO, AnoExerA
    QString ExercicioAnterior(int anos) const;   // AnoExerB (1) ... AnoExerF (5)
    QString ProximoExercicio() const;            // PROXIMO_EXERCICIO
    QString AnoBase() const;                     // ATUAL_ANOBASE, AnoBaseA
    QString AnoBaseAnterior(int anos) const;     // ANOBASE_ANTERIOR, AnoBaseB (1) ... AnoBaseG (6)
    // The preparation mode: the tools work on the previous exercise (ConsultarVersaoPreparacao).
    bool Preparacao() const { return FPreparacao; }
    // The exercise and its preparation mode as the lower areas' lookups take them.
    TAnoTrabalho AnoTrabalho() const { return {Exercicio(), FPreparacao}; }

    // Folders.
    QString Pasta() const;                   // the year's data folder, DIR_P
    QString PastaAnterior(int anos) const;   // DIR_P_AnoExerB (1) ... DIR_P_AnoExerF (5)
    QString PastaSincronizador() const;      // DIR_SYNC (the same for every year)
    // The tax program's folder of the exercise and of the one before it, through the locator
    // asked with this exercise's preparation mode; "" without one or when not found. May search
    // disks.
    QString PastaIrpf(std::stop_token parada = {}) const;
    QString PastaIrpfAnterior(std::stop_token parada = {}) const;
    // <storage folder>/<exercise> when sharing is on; "" otherwise.
    QString PastaCompartilhada() const;
    // A taxpayer's output folders of this exercise (DiretorioGravacaoPDFs / XLS).
    Resultado<QString> PastaPDFs(const QString& cpf) const;
    Resultado<QString> PastaXLS(const QString& cpf) const;

    // The data module that holds the connections.
    Tdm& Dados() const;
    // Whether there is one (a given one, or the program's when it has been made).
    bool TemDados() const;
    // The year's database file.
    QString CaminhoBanco() const;
    // The calling thread's connection to the year's database: the data module's yearly
    // connection (cn) when it points at this same file, else a connection of this year's own.
    Resultado<QSqlDatabase> AbrirBanco() const;
    // The registry's connection: the administration database once the registry moved there,
    // else the year's database.
    Resultado<QSqlDatabase> AbrirRegistro() const;

private:
    int FAno = 0;
    bool FPreparacao = false;
    Tdm* FDados = nullptr;
    QString FBanco;
    QString FCompartilhamento;
    std::shared_ptr<const TLocalizadorIrpf> FIrpf;
};
