#pragma once
// The undo of an officialized unification: the record's data and "&Desfazer", which puts both
// declarations back as they were before the unification.

#include <simulation/unificacao/TDesfazerUnificacao.h>

#include <controls/telas/TfrmMOForm.h>

class QLabel;
class TMOFlatButton;

class TfrmUnificacaoDesfazer : public TfrmMOForm
{
    Q_OBJECT
public:
    TfrmUnificacaoDesfazer(TPastasUnificacao pastas, QWidget* parent = nullptr);

    // The record id, set by the opener.
    qint64 FID = 0;
    TOperacoesArquivoDesfazer FOperacoes = TOperacoesArquivoDesfazer::Padrao();
    bool FDesfez = false;

    QLabel* lblPrincipal = nullptr;
    QLabel* lblUnificada = nullptr;
    QLabel* lblPastaBackup = nullptr;
    QLabel* lblData = nullptr;
    TMOFlatButton* btnDesfazerUnificacao = nullptr;
    TMOFlatButton* btnFechar = nullptr;

    void btnDesfazerUnificacaoClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    TPastasUnificacao FPastas;
};
