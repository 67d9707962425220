#pragma once
// The audit window: runs the declaration audit once, lists the findings on four tabs and prints
// them as the audit PDF.

#include <analysis/auditoria/TAuditoriaDeclaracao.h>
#include <controls/telas/TFrmMOImprimir.h>
#include <data/TParametros.h>

#include <memory>

class QLabel;
class QPlainTextEdit;
class QTabWidget;
class QTableWidget;
class TDeclaracao;

class TfrmMOResultadoAuditoria : public TFrmMOImprimir
{
    Q_OBJECT
public:
    // The declaration belongs to the caller and must outlive the window; the taxable income is
    // the engine's total taken to cents. Without parameters the window reads the office's, of
    // the exercise `exercicio`.
    TfrmMOResultadoAuditoria(const TExercicio& exercicio, const TDeclaracao& declaracao,
                             Valor rendimentosTributaveis, QWidget* parent = nullptr,
                             const TParametros* parametros = nullptr);
    ~TfrmMOResultadoAuditoria() override;

    const TAuditoriaDeclaracao& Auditoria() const { return *FAuditoria; }

    QTabWidget* pcInconsistencias = nullptr;
    QWidget* tsDependentes = nullptr;
    QWidget* tsAlimentandos = nullptr;
    QWidget* tsBenseDireitos = nullptr;
    QWidget* tsDespesasMedicas = nullptr;
    QTableWidget* grdDependentes = nullptr;
    QLabel* lblMsgDependentes = nullptr;
    QTableWidget* grdAlimentandos = nullptr;
    QTableWidget* grdBens = nullptr;
    QLabel* lblMsgDespMedicas = nullptr;
    QPlainTextEdit* mmMsgDespMedicas = nullptr;

protected:
    void showEvent(QShowEvent* evento) override;

protected slots:
    void btnImprimirPDFClick() override;

private:
    void Listar();
    void MostrarAba(QWidget* aba, bool visivel, const QString& titulo);
    static void ListarLinha(QTableWidget* grid, bool& primeira, int linhas,
                            const QStringList& textos);

    TExercicio FExercicio;
    const TDeclaracao& FDeclaracao;
    TParametros FParametros;
    std::unique_ptr<TAuditoriaDeclaracao> FAuditoria;
    bool FAuditado = false;
};
