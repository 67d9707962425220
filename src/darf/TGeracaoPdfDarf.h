#pragma once
// The DARF PDFs of the taxpayers marked in the DARF centre: one file per taxpayer with a page
// per chosen quota, and a combined file of every page when more than one taxpayer is counted.
// "Publicar" makes the same files but stops at the first taxpayer whose file cannot be made.

#include "RodapeDarf.h"
#include "TQuotaDarf.h"

#include <QList>
#include <QString>
#include <QStringList>

class IProgresso;
class TDarf;
class TExercicio;

struct TMarcadoDarf
{
    QString FCpf;
    QString FNome;
};

struct TPedidoPdfDarf
{
    QList<TMarcadoDarf> FMarcados;   // in grid order
    EEscolhaQuota FEscolha = EEscolhaQuota::Todas;
    bool FImprimeJuros = false;
    bool FImprimeTotal = false;
    bool FPublicar = false;
    TRodapeDarf FRodape;   // the footer of every page ("Página: 1")
};

struct TResultadoPdfDarf
{
    QStringList FAvisos;    // one line per taxpayer left without a file
    QStringList FErros;     // CPF, a line break and the cause, per unreadable declaration
    QString FParada;        // "Publicar": why the action stopped
    QStringList FGerados;   // the taxpayers' files written
    QString FCombinado;     // the combined file written, if any
    QString FAbrir;         // the file to open at the end (an existing one), if any
    QString FMensagem;      // the closing message, if any
    int FContados = 0;
    int FPaginas = 0;
};

class TGeracaoPdfDarf
{
public:
    // "TD" for every quota, "1Q" to "8Q" for one.
    static QString Sufixo(EEscolhaQuota escolha);
    // "DARF" + CPF + suffix + ".PDF".
    static QString NomeArquivo(const QString& cpf, EEscolhaQuota escolha);
    // The DARF PDFs of the taxpayer that exist in its PDF folder of the exercise, "TD" first,
    // then "1Q" to "8Q".
    static QStringList ArquivosExistentes(const TExercicio& exercicio, const QString& cpf);
    // Makes the files of the request; every outcome is in the result.
    static TResultadoPdfDarf Gerar(const TPedidoPdfDarf& pedido, const TDarf& darf,
                                   IProgresso& progresso);
};
