#pragma once
// The e-mail account set-up wizard: a full SMTP and POP3 account protected by an access
// password, with provider presets, a test message and the recovery of the access password by a
// one-time code sent to the account's own address.

#include <office/email/TCodigoRecuperacao.h>
#include <office/email/TEmailConta.h>
#include <office/email/TProvedoresEmail.h>

#include <controls/telas/TfrmMOForm.h>
#include <data/TExercicio.h>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QStackedWidget;
class TMOFlatButton;

class TfrmSmtpConfig : public TfrmMOForm
{
    Q_OBJECT
public:
    explicit TfrmSmtpConfig(const TExercicio& exercicio, QWidget* parent = nullptr);

    int Pagina() const { return iPainel; }
    bool Testou() const { return bTeste; }
    bool Erros() const { return bErros; }

    QStackedWidget* pgPaginas = nullptr;
    QComboBox* cbNome = nullptr;
    QLineEdit* edtSenha = nullptr;
    QLabel* lblConfirma = nullptr;
    QLabel* lblDicaSenha = nullptr;
    QLineEdit* edtConfirma = nullptr;
    QFrame* pnlRecuperar = nullptr;
    TMOFlatButton* btnRecuperar = nullptr;
    QListWidget* lstProvedores = nullptr;
    QCheckBox* chkManual = nullptr;
    QLineEdit* edtEmail = nullptr;
    QLineEdit* edtSmtpServidor = nullptr;
    QLineEdit* edtSmtpPorta = nullptr;
    QCheckBox* chkRequerAutenticacao = nullptr;
    QLineEdit* edtSmtpUsuario = nullptr;
    QLineEdit* edtSmtpSenha = nullptr;
    QCheckBox* chkRequerPop3 = nullptr;
    QRadioButton* rbSmtpNenhum = nullptr;
    QRadioButton* rbSmtpSSL = nullptr;
    QRadioButton* rbSmtpTLS = nullptr;
    QLineEdit* edtPopServidor = nullptr;
    QLineEdit* edtPopPorta = nullptr;
    QLineEdit* edtPopUsuario = nullptr;
    QLineEdit* edtPopSenha = nullptr;
    QRadioButton* rbPopNenhum = nullptr;
    QRadioButton* rbPopSSL = nullptr;
    QRadioButton* rbPopTLS = nullptr;
    QLabel* lblPasso[3] = {};
    // The mark beside each step of the sending test (its property "marca" holds the kind).
    enum class EMarcaPasso
    {
        Nenhuma,
        EmCurso,
        Feito,
        Falhou
    };
    TMOFlatButton* btnTeste = nullptr;
    TMOFlatButton* btnDetalhes = nullptr;
    QPlainTextEdit* memDetalhes = nullptr;
    QLabel* lblArquivo = nullptr;
    TMOFlatButton* btnVoltar = nullptr;
    TMOFlatButton* btnAvancar = nullptr;
    TMOFlatButton* btnCancelar = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    TExercicio FExercicio;
    QWidget* CriarPaginaInicial();
    QWidget* CriarPaginaProvedor();
    QWidget* CriarPaginaServidor();
    QWidget* CriarPaginaTeste();
    QWidget* CriarPaginaFinal(bool sucesso);
    void IrPara(int pagina);
    void NomeAlterado(const QString& nome);
    void ConferirConfirmacao();
    void HabilitarServidor(bool ligado);
    void MostrarConta();
    void LerConta();
    void CarregarProvedores();
    void btnAvancarClick();
    void btnVoltarClick();
    void btnTesteClick();
    void btnRecuperarClick();
    void AdicionarDetalhe(const QString& linha);
    void MarcarPasso(int passo, EMarcaPasso marca);

    int iPainel = 0;
    bool bTeste = false;
    bool bErros = false;
    bool bNovaSenha = false;   // a recovery code opened the account: a new password is due
    bool FOcupado = false;
    QString FArquivo;   // template of the test message
    QStringList FNomes;
    QList<TProvedorEmail> FProvedores;
    TEmailConta Email;
    TCodigoRecuperacao FCodigo;
};
