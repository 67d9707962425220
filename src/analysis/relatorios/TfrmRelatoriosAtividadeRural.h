#pragma once
// The rural-activity evolution reports: the page "Brasil" ("REARB") and the page "Exterior"
// ("REARE") of one form, and its wide twin.

#include "TRelatoriosEvolucao.h"

class TGradeEvolucao;

class TfrmRelatoriosAtividadeRural
{
public:
    explicit TfrmRelatoriosAtividadeRural(const QStringList& anos);
    virtual ~TfrmRelatoriosAtividadeRural() = default;

    // Rows 1 to 14 of the Brazil grid / 1 to 13 of the abroad grid under the form's captions.
    void AtualizarRelatAtivRuralBrasil(const TGradeEvolucao& grdEvolPatrAtivRuralBrasil,
                                       const TCabecalhoEvolucao& cabecalho, const QImage& linha,
                                       const QImage& pizza);
    void AtualizarRelatAtivRuralExterior(const TGradeEvolucao& grdEvolPatrAtivRuralExterior,
                                         const TCabecalhoEvolucao& cabecalho, const QImage& linha,
                                         const QImage& pizza);

    TPaginaEvolucao prpEvolucaoAtividadeRuralBrasil;
    TPaginaEvolucao prpEvolucaoAtividadeRuralExterior;

protected:
    TfrmRelatoriosAtividadeRural(const QStringList& anos, QSizeF brasil, QSizeF exterior,
                                 double larguraValor);
};

class TfrmRelatoriosAtividadeRuralPge : public TfrmRelatoriosAtividadeRural
{
public:
    explicit TfrmRelatoriosAtividadeRuralPge(const QStringList& anos);
};
