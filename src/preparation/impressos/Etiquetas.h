#pragma once
// Labels of the preparation kit, printed on the default printer in a monospaced face ("Courier
// New", or the face the system puts in its place): address labels (two across, seven rows a
// sheet of loose label paper: PIMACO 6182, 33,9 mm x 101,6 mm) and identification labels (three
// rows of three, one print job per sheet). Without a printer each job goes to a PDF in the
// letters and reports folder.

#include <data/TListagemPaginada.h>
#include <platform/Resultado.h>

#include <QList>
#include <QString>
#include <QStringList>

class IProgresso;
class TExercicio;

// One ticked taxpayer of the preparation screen's list.
struct TLinhaEtiqueta
{
    QString Cpf;            // 11 digits
    QString Nome;           // as the list shows it
    QString Retificadora;   // the list's rectifying flag: "Sim" marks the label "RETIFICADORA"
};

struct TResultadoEtiquetas
{
    QList<TDestinoImpresso> Trabalhos;   // one per print job, in order
    QStringList Mensagens;               // what the screen tells after the jobs
};

// Address labels from each taxpayer's declaration of the exercise given (`anoAnterior`: of
// the previous one; then the name is the declaration's, blank without a file). One print job.
// A failure (a declaration that cannot be read, the printer) abandons the job and says which
// labels were ready before it.
Resultado<TResultadoEtiquetas> EtiquetasFolhaSolta(const TExercicio& exercicio,
                                                   const QList<TLinhaEtiqueta>& linhas,
                                                   bool anoAnterior, IProgresso& progresso);

// Identification labels: product line, observation of the registry (with `observacoes`),
// "DECLARAÇÃO DO IRPF" and the exercise given, CPF, name in two pieces of 30 characters,
// exercise, base year and the rectifying mark. A sheet that fails is reported in the messages
// and the next sheets still print.
TResultadoEtiquetas EtiquetasDisquete(const TExercicio& exercicio,
                                      const QList<TLinhaEtiqueta>& linhas, bool observacoes,
                                      IProgresso& progresso);
