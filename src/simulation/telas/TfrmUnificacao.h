#pragma once
// The officialization of a simulated unification: what will happen, the backup folder, and
// "&Unificar", which writes the unified declaration into the tax program's folder.

#include <simulation/unificacao/TOficializacaoUnificacao.h>

#include <controls/telas/TfrmMOForm.h>

class QLabel;
class TDeclaracao;
class TMOFlatButton;

class TfrmUnificacao : public TfrmMOForm
{
    Q_OBJECT
public:
    // `pastas`: the folders the officialization works in.
    TfrmUnificacao(const TExercicio& exercicio, TPastasUnificacao pastas,
                   QWidget* parent = nullptr);

    // Set by the simulation screen before showing.
    qint64 FID = 0;
    QString FNomeA, FCpfA, FNomeB, FCpfB;
    const TDeclaracao* FUnificada = nullptr;
    // The file operations and integrity step (tests replace them).
    TOperacoesArquivoDesfazer FOperacoes = TOperacoesArquivoDesfazer::Padrao();
    TIntegridadeDeclaracao FIntegridade;

    // True once the declarations were unified.
    bool FUnificou = false;

    QLabel* lblInstrucoes = nullptr;
    QLabel* lblPrincipal = nullptr;
    QLabel* lblUnificar = nullptr;
    QLabel* lblPastaBackup = nullptr;
    TMOFlatButton* btnUnificar = nullptr;
    TMOFlatButton* btnCancelarUnificacao = nullptr;

    void btnUnificarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TExercicio FExercicio;
    TPastasUnificacao FPastas;
};
