#pragma once
// The splash window of every start: runs the start-up work on its first showing, shows its
// progress, tells the user what the work collected and closes itself a moment later.

#include <common/IProgresso.h>
#include <shell/TTrabalhoInicial.h>

#include <QDialog>
#include <QTimer>

#include <memory>

class QLabel;
class QProgressBar;

class TfrmSplashScreen : public QDialog, public IProgresso
{
    Q_OBJECT
public:
    // The work runs on `exercicio`, the exercise chosen for the run. `fecharMs`: the pause
    // between the end of the work and the closing (3 s in the program).
    explicit TfrmSplashScreen(const TExercicio& exercicio, TGanchosInicio ganchos = {},
                              int fecharMs = 3000, QWidget* pai = nullptr);
    ~TfrmSplashScreen() override;

    // The work's outcome, once it ran.
    const TTrabalhoInicial& Trabalho() const { return *FTrabalho; }
    bool Executado() const { return FExecutado; }

    // IProgresso: the step label and the bar, repainted at once.
    void DefinirTotal(int total) override;
    void DefinirPasso(int passo) override;
    void DefinirTexto(const QString& texto) override;
    bool Cancelado() const override { return false; }

    QLabel* lblPasso = nullptr;
    QProgressBar* pbProgresso = nullptr;
    QTimer Timer1;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void reject() override;

private:
    void FormActivate();
    void Repintar();

    TExercicio FExercicio;
    TGanchosInicio FGanchos;
    std::unique_ptr<TTrabalhoInicial> FTrabalho;
    bool FAtivado = false;
    bool FExecutado = false;
    bool FTrabalhando = false;
    bool FEscPressionado = false;
};
