#pragma once
// "Converter arquivos baixados do eCAC para o formato XML": the DEC files of one taxpayer in a
// folder, ticked, each imported by the installed tax program of its exercise; the status of each
// says whether the taxpayer's declaration file showed the import.

#include <legacy/TImportacaoDec.h>

#include <common/AnoTrabalho.h>
#include <controls/telas/TfrmMOFormBase.h>

#include <optional>

class QLineEdit;
class TExercicio;
class QTableWidget;
class TMOFlatButton;

class TfrmConverteDEC_XML : public TfrmMOFormBase
{
    Q_OBJECT
public:
    // The files are imported for the exercise `exercicio` worked on.
    explicit TfrmConverteDEC_XML(const TExercicio& exercicio, QWidget* parent = nullptr);

    // The windows layer and the tax program's environment (tests give their own).
    void DefinirImportacao(IJanelasExternas* janelas, TAmbienteImportacaoDec ambiente);

    void SpeedButton1Click();
    void butListaClick();
    void butConverteClick();
    void MarcarTodos(bool marcar);

    QLineEdit* edtCPF = nullptr;
    QLineEdit* edtContribuinte = nullptr;
    QLineEdit* edtCaminho = nullptr;
    QTableWidget* grdArquivos = nullptr;
    TMOFlatButton* butLista = nullptr;
    TMOFlatButton* butConverte = nullptr;
    TMOFlatButton* SpeedButton1 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void MontaGrid();
    void ProcessaArquivos();

    TAnoTrabalho FAnoTrabalho;
    IJanelasExternas* FJanelas = nullptr;
    std::optional<TAmbienteImportacaoDec> FAmbiente;
};
