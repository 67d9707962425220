#pragma once
// The workspace's pending-items tab of one taxpayer: the items with their target and finish
// dates, inserted, edited and deleted here, printed, e-mailed, published to the maker's portal
// and brought back from it once the client concluded them.

#include <data/TExercicio.h>
#include <platform/Resultado.h>
#include <registry/TPendencia.h>

#include <QWidget>

#include <functional>

class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class IPortalAreaTrabalho;

class TAbaPendencias : public QWidget
{
    Q_OBJECT
public:
    enum class TStatusTelaPendencia
    {
        stNone,
        stInclusao,
        stEdicao,
        stExclusao
    };

    // `numero`: the workspace's slot (1 is the spouse's, which also records its own print).
    TAbaPendencias(const TExercicio& exercicio, const QString& cpf, int numero,
                   QWidget* pai = nullptr);

    // The workspace's portal login: the token (empty: none) and whether the user cancelled.
    void DefinirLogin(std::function<Resultado<QString>()> login, std::function<bool()> cancelou);
    // Refreshes the header's indicator panel.
    void DefinirIndicadores(std::function<void()> atualizar);
    // The taxpayer name shown in the header, for the print and the e-mail.
    void DefinirEmail(const QString& nomeCabecalho);
    // Batch runs: the print goes there, silently.
    QString sDiretorioSalvar;

    // Fills the grid and sets the buttons as the workspace opens.
    void Carregar();

    void btnInserirClick();
    void btnEditarClick();
    void btnSalvar1Click();
    void btnCancelarClick();
    void btnExcluirClick();
    void btnPendImprimirClick();
    void btnPendEmailClick();
    void btnPublicarClick();
    void btnSincronizarClick();
    void grdPendenciasClick();
    void grdPendenciasClickCell(int linha, int coluna);
    void MarcarTodos(bool marcar);

    // Rows of the grid: item rows checked, the row of an id (-1 when none).
    int qtdeItensMarcados() const;
    int FindGrid(const QString& id) const;
    bool ContemContribuinteSelecionado() const { return qtdeItensMarcados() > 0; }
    TStatusTelaPendencia StatusTela() const { return FStatusTela; }

    QTableWidget* grdPendencias = nullptr;
    QLineEdit* edCodigo = nullptr;
    QLineEdit* edDescricao = nullptr;
    QDateEdit* edDataAlvo = nullptr;
    QLineEdit* edEntrega = nullptr;
    QPlainTextEdit* edObservacoes = nullptr;
    QPushButton* btnInserir = nullptr;
    QPushButton* btnEditar = nullptr;
    QPushButton* btnExcluir = nullptr;
    QPushButton* btnSalvar = nullptr;
    QPushButton* btnCancelar = nullptr;
    QPushButton* btnPendEmail = nullptr;
    QPushButton* btnPendImprimir = nullptr;
    QPushButton* btnPublicar = nullptr;
    QPushButton* btnSincronizar = nullptr;

signals:
    // The number of the taxpayer's items, after each fill.
    void TotalMudou(int total);

private:
    void PreencherGrade();
    void TrataEnabledButtonsPendencia();
    void LimparCampos();
    void DefinirEdicao(bool descricao, bool entrega);
    bool TemEmail() const;
    QStringList CodigosMarcados() const;
    // One run of the publication; true when the token was refused and it must start again.
    bool Publicar(IPortalAreaTrabalho& portal, bool novaTentativa);
    // The portal's services when this machine has them configured, else null.
    std::shared_ptr<IPortalAreaTrabalho> Portal() const;
    // What this machine lacks for them, as the user is told it.
    QString MotivoSemPortal() const;

    QString FCPF;
    int FNumero = 0;
    TExercicio FExercicio;
    QString FNomeCabecalho;
    TStatusTelaPendencia FStatusTela = TStatusTelaPendencia::stNone;
    QString sOperacaoPendencia;
    int FLinha = -1;
    TPendencia FPendencia{FExercicio};
    bool FPendenciaLida = false;
    std::function<Resultado<QString>()> FLogin;
    std::function<bool()> FCancelouLogin;
    std::function<void()> FAtualizarIndicadores;
};
