#pragma once
// The bank list (table Bancos) from which a transfer's bank is chosen: the shipped banks keep
// their ids by position, and the office may add banks to the text file bancos.txt of the
// exercise's data folder.

#include <data/TExercicio.h>
#include <platform/Resultado.h>

#include <QString>
#include <QStringList>

#include <vector>

struct TBanco
{
    int Id = 0;
    QString Codigo;
    QString Nome;
};

class TBancos
{
public:
    // The list of the exercise's administration database and data folder.
    explicit TBancos(const TExercicio& exercicio) : FExercicio(exercicio) {}

    // <exercise folder>/Dados/bancos.txt of the exercise.
    QString CaminhoArquivo() const;
    // At most 50 characters, trimmed; every name but "Selecionar" without accents, upper case.
    static QString NormalizarNome(const QString& nome);

    // First pass: the line at position p (from 1) becomes row p unless a row already has its
    // code and name (or the id p is taken).
    ResultadoSimples GravaCodAntigo(const QStringList& linhas);
    // Writes the lines to a new file in Windows-1252, each ended by CR LF, in one step.
    ResultadoSimples GravarBancos(const QString& caminho, const QStringList& linhas);
    // Second pass: every line of the file whose code and name no row has gets the next id.
    // A read error stops it with "Ocorreu um erro ao ler o arquivo de bancos: " and the cause.
    ResultadoSimples LerArquivoBancos(const QString& caminho);
    // Both passes, the file written first when it does not exist.
    ResultadoSimples GerarArquivoBancos();

    // The rows in id order, for the screens' lists.
    Resultado<std::vector<TBanco>> Lista();

    static const QString ERRO_LEITURA;

private:
    TExercicio FExercicio;
};
