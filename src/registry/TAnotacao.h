#pragma once
// The office's note about one taxpayer (table Anotacao of the administration database; one note
// per taxpayer).

#include <data/TExercicio.h>
#include <platform/Resultado.h>

#include <QString>

class TAnotacao
{
public:
    // On the exercise `exercicio`: its registry connection and yearly database.
    explicit TAnotacao(const TExercicio& exercicio) : FExercicio(exercicio) {}
    // The exercise given.
    TExercicio Exercicio() const { return FExercicio; }

    // Loads the taxpayer's note; false when there is none (fields unchanged); a database error
    // fails.
    Resultado<bool> Ler(const QString& v_sCpf);
    // Creates the note of the taxpayer FContribuinte with the exercise year; false when the CPF
    // is not registered (nothing stored); fails on a database error (a second note included).
    Resultado<bool> Incluir();
    // Replaces the text of the note of FContribuinte (the year stays); false when there is no
    // note to change.
    Resultado<bool> Salvar(const QString& cpf);

    qint64 FContribuinteID = 0;
    QString FContribuinte;
    QString FAnotacao;

private:
    TExercicio FExercicio;
};
