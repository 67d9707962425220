#pragma once
// "Parâmetros do Sistema": the office's data, logo, report footer and fee options, the options of
// the cash analysis and the tax program's folders of the exercise and the four years before it.

#include <controls/telas/TfrmMOForm.h>
#include <data/TExercicio.h>
#include <data/TParametros.h>

#include <QString>

#include <array>
#include <thread>

class QGroupBox;
class QLabel;
class QLineEdit;
class QComboBox;
class QFrame;
class QProgressBar;
class QSplitter;
class QTabWidget;
class QWidget;
class TMOFlatButton;
class TMOFlatCheckBox;
class TMOFlatRadioButton;

class TfrmParametros : public TfrmMOForm
{
    Q_OBJECT
public:
    // `opcao` 1 opens on "Dados da Empresa", 2 on "Cálculo da Análise do Caixa".
    explicit TfrmParametros(const TExercicio& exercicio, int opcao = 1, QWidget* pai = nullptr);
    ~TfrmParametros() override;

    // Opens the dialog modally through the dialog service; when the parameters cannot be read
    // the user is told why and nothing is shown. The dialog's result (QDialog::Accepted after a
    // save).
    static int Exibir(const TExercicio& exercicio, int opcao, QWidget* pai);

    // False (with the reason) when the parameters could not be read.
    bool Carregado() const { return FErroCarga.isEmpty(); }
    const QString& ErroCarga() const { return FErroCarga; }

    int Opcao() const { return FOpcao; }
    void DefinirOpcao(int opcao);
    // Runs the folder search at every activation (no caller turns it on).
    bool FAbrirDiretorioAutomatico = false;
    // The pause before each year's search, as the user watches the status (tests: 0).
    int FEsperaPassoMs = 1000;

    // The parameters being edited.
    TParametros& Parametros() { return FParametros; }

    // The steps of the show and of the save.
    void CarregarDadosEscritorio();
    void CarregarDadosCaixa();
    void CarregarDadosCompartilharXML();
    void MontaLabelAnos();
    void AtualizarDadosEscritorio();
    void AtualizarDadosCaixa();
    bool ValidaCNPJCPF();
    static bool ExisteTraco(const QString& texto) { return texto.contains(u'-'); }
    // "&Salvar": true when the row was written (the dialog then closes).
    bool Salvar();
    // "Redefinir ": the search of the five years' tax programs.
    void btnRedefinirClick();
    // "Localizar": the logo.
    void btnLocalizarClick();

    QTabWidget* pcParametros = nullptr;
    QWidget* tsEmpresa = nullptr;
    QWidget* tsCaixa = nullptr;
    TMOFlatRadioButton* rbFisica = nullptr;
    TMOFlatRadioButton* rbJuridica = nullptr;
    QLineEdit* edCNPJCPF = nullptr;
    QLineEdit* edCRC = nullptr;
    QLineEdit* edRazaoSocial = nullptr;
    QLineEdit* edEndereco = nullptr;
    QLineEdit* edBairro = nullptr;
    QLineEdit* edMunicipio = nullptr;
    QLineEdit* edTelefone = nullptr;
    QLineEdit* edCEP = nullptr;
    QComboBox* cbEstado = nullptr;
    QLabel* imgLogo = nullptr;
    QLabel* lblCaminhoImagem = nullptr;
    TMOFlatButton* btnLocalizar = nullptr;
    QLineEdit* edRodape = nullptr;
    QLabel* lblAnoAtual = nullptr;
    QLineEdit* edCaminhoDeclaracoesXML = nullptr;
    TMOFlatButton* btnRedefinir = nullptr;
    QSplitter* splAnos = nullptr;
    std::array<QLabel*, 4> lblAnoAnt{};
    std::array<QLineEdit*, 4> edtAnoAnt{};
    QLineEdit* edIR = nullptr;
    TMOFlatCheckBox* chkControlarMinimo = nullptr;
    TMOFlatCheckBox* chkVincularBaixa = nullptr;
    // The cash-analysis questions in their order: "Sim" and "Não" of each.
    struct TParRadio
    {
        TMOFlatRadioButton* FSim = nullptr;
        TMOFlatRadioButton* FNao = nullptr;
    };
    static constexpr int QTDE_PERGUNTAS = 7;
    std::array<TParRadio, QTDE_PERGUNTAS> FPerguntas{};
    QLineEdit* edtPercDespMedicas = nullptr;
    QLineEdit* edtIdadeDependente = nullptr;   // hidden
    QLineEdit* edtIdadeAlimentado = nullptr;   // hidden
    QFrame* pnlStatus = nullptr;
    QLabel* lblStatus = nullptr;
    QProgressBar* pbStatus = nullptr;
    TMOFlatButton* btnCancelarBusca = nullptr;
    TMOFlatButton* btnSalvar = nullptr;
    TMOFlatButton* btnTemas = nullptr;
    QComboBox* cbTema = nullptr;   // the office's colour scheme ("Tema")

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    TExercicio FExercicio;
    class TProgressoStatus;

    QWidget* MontarEmpresa();
    QWidget* MontarCaixa();
    QWidget* MontarStatus();
    void AtivarPaginaDaOpcao();
    void RegraRendaVariavel(bool sim);
    void SplitterMovido();
    void TelefoneExit();
    void CepExit();
    void PercentualExit();
    void EscolherTipo(bool fisica);
    QString BuscarPastaAno(const QString& ano, bool& parado);
    void btnTemasClick();
    void MontaListaTemas();

    TParametros FParametros;
    QString FErroCarga;
    int FOpcao = 1;
    QString FPlaceHolder;
    bool FIdentificacaoLivre = false;
    bool FBuscando = false;
    bool FCancelarBusca = false;
    std::jthread* FLinhaBusca = nullptr;   // the search of the step running, while it runs
    int iPasso = 0;
};
