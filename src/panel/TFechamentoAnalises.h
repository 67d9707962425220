#pragma once
// Closing ("Finalizada") or reopening in one pass the cash analyses of the listed taxpayers
// whose declaration was transmitted. Each taxpayer is committed on its own; only the exercise
// year's row of the CPF changes.

#include <common/IProgresso.h>
#include <data/TExercicio.h>

#include <QString>
#include <QStringList>

#include <functional>

// What the run shows while it walks the rows (the progress window of the screen).
class IProgressoFechamento : public IProgresso
{
public:
    // The two message lines (CPF, step).
    virtual void DefinirMensagens(const QString& cpf, const QString& etapa) = 0;
    // The user answered "Não" to the cancel question: the run goes on.
    virtual void LimparCancelamento() = 0;
    // The run is over: what shows the progress goes away before the closing message.
    virtual void Concluir() {}
};

struct TResultadoFechamento
{
    bool FOk = true;   // false when an update failed
    QString FErro;     // the collected messages, CR LF between them
    bool FCancelado = false;
    QStringList FAlterados;   // the CPFs written
};

class TFechamentoAnalises
{
public:
    // The declaration file of a CPF of the exercise ("" when none); by default the registry's.
    using TLocalizador = std::function<QString(const QString& cpf)>;

    TFechamentoAnalises(const TExercicio& exercicio, QString ano, TLocalizador localizador = {});

    // Asks the confirmation (anything but "Sim" changes nothing), tells about the price tables
    // when closing, and walks `cpfs` in order.
    TResultadoFechamento Executar(const QStringList& cpfs, bool reabrir,
                                  IProgressoFechamento& progresso);

    // A receipt number read as a number is above 0.
    static bool Transmitida(const QString& recibo);

private:
    TExercicio FExercicio;
    QString FAno;
    TLocalizador FLocalizador;
};
