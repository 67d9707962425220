#pragma once
// "Atualizar arquivos": after the sharing sync, the shared declarations newer than the local
// ones, each ticked; confirming writes the unticked CPFs to ListaXML.txt and runs the sync
// program a second time.

#include <controls/telas/TfrmMOForm.h>
#include <data/TExercicio.h>

#include <functional>

class QTreeWidget;
class TMOFlatButton;

class TfrmSelecionaArquivosXML : public TfrmMOForm
{
    Q_OBJECT
public:
    // The declarations of the exercise `exercicio`. `sincronizar`: the sync program's second run
    // ("False" and the year), waited for.
    TfrmSelecionaArquivosXML(const TExercicio& exercicio, std::function<void()> sincronizar,
                             QWidget* pai = nullptr);

    // Fills the list (the shared folder from the office parameters, or the one given); false
    // when nothing is listed or the parameters failed (the dialog then closes by itself).
    bool Preparar(const QString& pastaServidor = QString());
    // The local data folder of the exercise's tax program (a test gives its own).
    QString FPastaLocal;

    void btnConfirmaClick();
    void btnCancelarClick();

    QTreeWidget* lstViewArquivosXML = nullptr;
    TMOFlatButton* btnConfirma = nullptr;
    TMOFlatButton* btnCancelar = nullptr;

    // Shows the dialog through the dialog service when anything is listed.
    static void Exibir(const TExercicio& exercicio, std::function<void()> sincronizar,
                       QWidget* pai);

private:
    TExercicio FExercicio;
    std::function<void()> FSincronizar;
    QString CaminhoServidorXML;
};
