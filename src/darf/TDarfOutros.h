#pragma once
// The store of other DARFs of one exercise year, DarfsDiversos.xml in the year's Dados folder:
// every operation loads the whole file, works on it and, when it changes something, writes the
// whole file back (of two computers changing it at once, the later save wins).

#include "TDarfOutro.h"

#include <platform/Resultado.h>

#include <QList>
#include <QString>

class TDarfOutros
{
public:
    // Keeps the path and creates the file when none exists there (a failure shows in the
    // operations).
    explicit TDarfOutros(const QString& v_sArquivo);

    const QString& Arquivo() const { return FArquivo; }

    // Writes a new, empty store at the path.
    ResultadoSimples CriarXML();
    // Empties the current record (amounts "0,00").
    void LimparInformacoes();
    // Appends the current record under the next id (ids are never reused); its id. The current
    // record's id is left as it was.
    Resultado<QString> Incluir();
    // Loads the DARF `pID` into the current record (the last of equal ids wins), its CPF
    // without punctuation; false when there is none or the file cannot be read.
    bool Ler(int pID);
    // Writes the current record over every DARF `pID` (the id untouched); the file is written
    // also when none matched.
    ResultadoSimples Alterar(int pID);
    // Removes the first DARF `pID` and empties the current record; true when the file was
    // written (also when none matched).
    bool Excluir(int pID);
    // Number of stored DARFs of all taxpayers; 0 when the file cannot be read.
    int TotalDarfs();
    // The DARFs whose stored CPF equals `cpf` exactly, in file order; those read before an
    // error when the file cannot be read to the end.
    QList<TDarfOutro> DoContribuinte(const QString& cpf) const;

    TDarfOutro& Atual() { return FAtual; }
    const TDarfOutro& Atual() const { return FAtual; }

private:
    bool GarantirArquivo();

    QString FArquivo;
    TDarfOutro FAtual;
};
