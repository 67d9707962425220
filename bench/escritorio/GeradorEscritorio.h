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
// with the taxpayer's CPF and name in its identification. With `leiauteAntigo` the copies are
// written as a file of an earlier year: every element's attributes in reverse order, an
// attribute this year's model does not know (with a padded value) on each of them, and an
// element it does not know in each dependant and in the summary. With `transmitidas` every
// declaration has been transmitted, as in an office after the filing season: its file is named
// with its receipt (ReciboGerado) and the index records that receipt.
TEscritorioGerado GerarEscritorio(const QString& pasta, int quantidade, const QString& modelo,
                                  bool leiauteAntigo = false, bool transmitidas = false);

// The receipt of the i-th declaration of an office of transmitted declarations (10 digits).
QString ReciboGerado(int i);

// The text of `modelo` written as a file of an earlier year (see GerarEscritorio).
QByteArray ComoLeiauteAntigo(const QByteArray& modelo);
