#pragma once
// Builds an accounting office for the benchmarks from the project's own fixtures: the tax
// program's data folder with its declaration index and one declaration file per taxpayer (copies
// of a fixture, each with a CPF of its own with valid check digits).

#include <QString>
#include <QStringList>

// The i-th CPF of the generated offices (11 digits, valid check digits, distinct for each i).
QString CpfGerado(int i);
// "ddd.ddd.ddd-dd" of the same CPF.
QString CpfGeradoPontuado(int i);
// A taxpayer's name for the i-th CPF.
QString NomeGerado(int i);

struct TEscritorioGerado
{
    QString PastaPrograma;   // holds aplicacao/dados/idDeclaracoes.xml and the taxpayers' folders
    QStringList Arquivos;    // the declaration files, in the index's order
    qint64 Bytes = 0;        // their bytes altogether
};

// Writes an office of `quantidade` taxpayers below `pasta`, each declaration a copy of `modelo`
// with the taxpayer's CPF and name in its identification.
TEscritorioGerado GerarEscritorio(const QString& pasta, int quantidade, const QString& modelo);
