#pragma once
// What the previous exercise's fee of a taxpayer comes to, read only: his declaration of that
// year priced with the old price list and taxpayer record of that year's data folder (read
// only when present; nothing is written).

#include "CalcularHonorarioAnual.h"
#include "TGradeFaturamento.h"

#include <data/TExercicio.h>

#include <QString>

#include <memory>

class IUnificacaoFaturamento;

class TFaturamentoAnoAnterior
{
public:
    // Seventeen rows: no hours row, the services from "Fontes pagadoras - Titular" on.
    static constexpr int LINHAS = 18;

    // The exercise before `exercicio`; the simulations are counted in `exercicio`'s database.
    TFaturamentoAnoAnterior(const TExercicio& exercicio, QString cpf,
                            std::shared_ptr<IUnificacaoFaturamento> unificacao = {});

    // Loads and computes; without the declaration file the grid stays empty and the total 0.
    void Calcular();

    // The previous exercise year and the window's caption.
    QString AnoAnterior() const;
    QString Titulo() const;
    // The file looked for: "<cpf>.xml" before 2020, "<cpf>-0000000000.xml" from 2020 on, else
    // the transmitted one of the tax program's index; none for a CPF that is not valid.
    QString ArquivoDeclaracao() const;
    // Row 1 to 17, column 0 to 3; row 0 the titles.
    QString Celula(int linha, int coluna) const;
    bool Vazia() const { return !FCarregada; }
    Valor Total() const { return FTotal; }
    QString TextoTotal() const;
    bool MinimoVisivel() const { return FMinimo; }

private:
    TExercicio FExercicio;
    QString FCpf;
    std::shared_ptr<IUnificacaoFaturamento> FUnificacao;
    TGradeFaturamento FGrade;
    bool FCarregada = false;
    Valor FTotal;
    bool FMinimo = false;
};
