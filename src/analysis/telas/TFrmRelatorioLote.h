#pragma once
// "Relatórios em Lote": the workspace reports of every checked taxpayer, each into his own
// folder under a root the office picks, with progress and a stop; the e-mail window sends each
// taxpayer his files through the same run.

#include <analysis/lote/TRelatorioLote.h>
#include <controls/telas/TfrmMOForm.h>
#include <data/TExercicio.h>

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QWidget;
class TFrmRelatorioLoteEmail;
class TMOFlatButton;
class TfrmAnaliseCaixa;

// The progress panel of the batch window and of its e-mail window.
class TPainelProgressoLote : public QWidget
{
    Q_OBJECT
public:
    explicit TPainelProgressoLote(QWidget* pai);
    QLabel* lblTitulo = nullptr;
    QLabel* lblAguarde = nullptr;
    QLabel* lblContribuinte = nullptr;
    QLabel* lblAndamentoRel = nullptr;
    QProgressBar* prgContribuinte = nullptr;
    QProgressBar* prgRelatorio = nullptr;
    TMOFlatButton* MOFlatButton1 = nullptr;   // "Cancelar"
};

class TFrmRelatorioLote : public TfrmMOForm
{
    Q_OBJECT
public:
    static const QString MSG_SEM_SELECAO;

    // The taxpayers checked in the home panel, in its order, on the exercise `exercicio`.
    TFrmRelatorioLote(const TExercicio& exercicio, QList<TContribuinteLote> contribuintes,
                      QWidget* pai = nullptr);
    ~TFrmRelatorioLote() override;

    // The last run ended normally (the caller then unchecks the taxpayers).
    bool lGerou() const { return FGerou; }
    bool Executando() const { return FExecutando; }
    const TExercicio& Exercicio() const { return FExercicio; }

    // The run: every checked kind for every taxpayer; with `lEmail` each taxpayer also gets his
    // files by e-mail (one ZIP with `lCompacta`), the progress then shows on `janelaEmail`.
    void GerarArquivosLote(bool lEmail, bool lCompacta, const QString& sAssunto,
                           TFrmRelatorioLoteEmail* janelaEmail = nullptr);
    TSelecaoLote Selecao() const;

    void btnAlterarDirClick();
    void btnGerarClick();
    void btnEmailClick();
    // Every checked taxpayer has an e-mail address.
    bool VerificaSelEmail() const;

    // Test seams: the e-mail sender and the pause between load attempts.
    relatorio_lote::TEnviarEmail FEnviar;
    std::function<void(int ms)> FPausa;

    QLineEdit* edtCaminhoSalva = nullptr;
    QWidget* grpRelatorios = nullptr;
    QCheckBox* chkTodos = nullptr;
    QCheckBox* chkAnaliseCx = nullptr;
    QCheckBox* chkEvolAtivRural = nullptr;
    QCheckBox* chkRuralBrasil = nullptr;
    QCheckBox* chkRuralExterior = nullptr;
    QCheckBox* chkSaldoPatrimonio = nullptr;
    QCheckBox* chkPatriomonioDeclaracao = nullptr;
    QCheckBox* chkPatriomonioRural = nullptr;
    QCheckBox* chkEvolSaldoCx = nullptr;
    QCheckBox* chkEvolFatura = nullptr;
    QCheckBox* chkPendencia = nullptr;
    QWidget* pnlRural = nullptr;
    QWidget* pnlPatrimonio = nullptr;
    TMOFlatButton* btnExpandirRural = nullptr;
    TMOFlatButton* btnExpandirPatrimonio = nullptr;
    TMOFlatButton* btnInfoFatura = nullptr;
    TMOFlatButton* btnInfoPendencia = nullptr;
    QWidget* pnMensagem = nullptr;
    QLabel* lblMensagem = nullptr;
    TMOFlatButton* btnAlterar = nullptr;
    TMOFlatButton* btnGerar = nullptr;
    TMOFlatButton* btnEmail = nullptr;
    TMOFlatButton* btnCancelar = nullptr;
    TPainelProgressoLote* pnlImpressao = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void MontarTela();
    void chkAnaliseCxClick();
    void chkPaiClick(QCheckBox* pai, QCheckBox* a, QCheckBox* b);
    void chkFilhoClick(QCheckBox* pai, QCheckBox* a, QCheckBox* b);
    void chkTodosClick();
    void MostrarMensagem(const QString& texto);
    void desabilitabotoes();
    void Habilitabotoes();
    void StatusProgress(const QString& nome, int total, int relatorios, int contribuinte,
                        int relatorio);
    TPainelProgressoLote* Painel() const;
    // The hidden workspace of the taxpayer, loaded as the workspace loads itself.
    void AbrirDadosAnaliseCaixa(const QString& cpf, const QString& pasta);
    void GerarRelatorio(int k, const QString& cpf, const QString& pasta);
    void ImprimirPendencias(TfrmAnaliseCaixa& w, const QString& pasta);
    void AdicionarArquivoArray(const QString& arquivo);
    void LiberarForms();
    void Pausar(int ms);

    TExercicio FExercicio;
    QList<TContribuinteLote> FContribuintes;
    std::unique_ptr<TfrmAnaliseCaixa> oFrmAnalise;
    TFrmRelatorioLoteEmail* FJanelaEmail = nullptr;
    bool FEnviaEmail = false;
    bool FAborta = false;
    bool FGerou = false;
    bool FExecutando = false;
    QStringList sCaminhoArquivo;

    friend class TFrmRelatorioLoteEmail;
};

// "Envio relatório em lote por e-mail": subject, PDFs or one ZIP, the message template; "Enviar"
// runs the batch with e-mail.
class TFrmRelatorioLoteEmail : public TfrmMOForm
{
    Q_OBJECT
public:
    TFrmRelatorioLoteEmail(TFrmRelatorioLote& lote, QWidget* pai = nullptr);

    void btnPlanilhaEmailClick();
    void btnEditarClick();
    void btnConfigClick();
    void MOFlatButton1Click();

    QLineEdit* edAssunto = nullptr;
    QWidget* grpAnexo = nullptr;
    class QRadioButton* btnPdf = nullptr;
    class QRadioButton* btnZipado = nullptr;
    TMOFlatButton* imgInformacao = nullptr;
    QWidget* pnMensagem = nullptr;
    TMOFlatButton* btnFecharMensagem = nullptr;
    TMOFlatButton* btnEditar = nullptr;
    TMOFlatButton* btnConfig = nullptr;
    TMOFlatButton* btnPlanilhaEmail = nullptr;
    TPainelProgressoLote* pnlImpressao = nullptr;

private:
    TFrmRelatorioLote& FLote;
    bool FFecharAoTerminar = false;
};
