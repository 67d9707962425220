#pragma once
// The taxpayer's tab of the main window while the five-year workspace is not there: the analysis
// screen of the current base year over the taxpayer's declaration, which this tab owns.

#include <analysis/telas/IAnfitriaoAnalise.h>
#include <controls/telas/TfrmMOFormBase.h>

#include <memory>

class IJanelaPrincipal;
class TDeclaracao;
class TfrmAnalise;

class TAreaAnaliseAno : public TfrmMOFormBase, public IAnfitriaoAnalise
{
    Q_OBJECT
public:
    TAreaAnaliseAno(const QString& cpf, IJanelaPrincipal* janela, QWidget* pai = nullptr);
    ~TAreaAnaliseAno() override;

    // Null when the taxpayer has no declaration in the exercise's tax program.
    TfrmAnalise* Analise() const { return FAnalise; }

    void ExecutaFechamentoAbaAnaliseCaixa() override;

private:
    std::unique_ptr<TDeclaracao> FDeclaracao;
    TfrmAnalise* FAnalise = nullptr;
    IJanelaPrincipal* FJanela = nullptr;
};
