#pragma once
// "Envio de Carta ao Contribuinte": the status letter e-mailed to the ticked taxpayers of the
// status list, with the template's editor and the sender account's screen.

#include <controls/telas/TfrmMOForm.h>
#include <network/EmailTransacional.h>

#include <memory>

class IRemessaEmail;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeView;
class TCartaSituacao;
class TContribuinte;
class TExercicio;
class TListaAgrupadaTela;
class TMOFlatButton;
class TModeloGradeContribuintes;

class TfrmSituacaoDeclaracaoEmail : public TfrmMOForm
{
    Q_OBJECT
public:
    // The letters of the exercise `exercicio`.
    explicit TfrmSituacaoDeclaracaoEmail(const TExercicio& exercicio, QWidget* pai = nullptr);
    ~TfrmSituacaoDeclaracaoEmail() override;

    static constexpr int COL_CPF = 0, COL_NOME = 1, COL_EMAIL = 3, COL_GRUPO = 9;

    // The sending run of the letters (a test gives its own e-mail routine).
    std::unique_ptr<TCartaSituacao> FCarta;

    void btnPlanilhaEmailClick();
    void MarcarTodos(bool marcar);

    TModeloGradeContribuintes* Modelo() const { return FModelo; }
    TListaAgrupadaTela* Lista() const { return FLista; }

    TMOFlatButton* btnEditar = nullptr;
    TMOFlatButton* btnConfig = nullptr;
    TMOFlatButton* btnPlanilhaEmail = nullptr;
    QLineEdit* edAssunto = nullptr;
    QTreeView* grdContribuinte = nullptr;
    QComboBox* cbxFiltroGrupos = nullptr;
    QMenu* popup = nullptr;
    QWidget* pnlImpressao = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* lblContribuinte = nullptr;
    QPushButton* btnCancelar = nullptr;

    // Seconds a connection and each letter may take when the program sends by SMTP.
    static constexpr int TEMPO_LIMITE = 12;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void AjustarColunas(int deslocamento);
    // One letter through the run's sender on a worker thread, the screen kept alive meanwhile.
    ResultadoEmail EnviarPorRemetente(const QString& assunto, const QString& corpoHtml,
                                      const QString& destinatario, const QStringList& anexos);

    // The sender of the run under way (SMTP), and what happened to it.
    std::shared_ptr<IRemessaEmail> FRemetente;
    bool FEnviando = false;
    bool FTempoEsgotado = false;
    bool FFecharAoTerminar = false;

    std::unique_ptr<TContribuinte> FContribuinte;
    TModeloGradeContribuintes* FModelo = nullptr;
    TListaAgrupadaTela* FLista = nullptr;
    bool FMostrado = false;
};
