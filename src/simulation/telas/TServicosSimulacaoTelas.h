#pragma once
// The unification and separation records of the yearly database with the unification's own
// screens: the undo that the analysis screen opens for a unified declaration, the confirmation
// it asks before undoing a separation and the separation record's own mark of the undo.

#include <analysis/TServicosSimulacaoBanco.h>
#include <data/TExercicio.h>

#include <functional>

class TServicosSimulacaoTelas : public TServicosSimulacaoBanco
{
public:
    // The records and screens of the exercise `exercicio`.
    explicit TServicosSimulacaoTelas(const TExercicio& exercicio)
        : TServicosSimulacaoTelas([exercicio] { return exercicio; })
    {}
    // `exercicio` gives the exercise to work on at each call.
    explicit TServicosSimulacaoTelas(std::function<TExercicio()> exercicio)
        : TServicosSimulacaoBanco(exercicio), FExercicio(std::move(exercicio))
    {}

    // Shows the undo dialog of the record, modally.
    void DesfazerUnificacao(int id, QWidget* pai) override;
    // The separation's confirmation in mode 4 (several dependants) or 5 (one), modally.
    bool ConfirmarSeparacaoComplementar(int modo, const QString& cpf, const QString& nome, int id,
                                        QWidget* pai) override;
    // The interrupted operations of the year's data folder that name one of the CPFs.
    QStringList RetomarOperacoes(const QStringList& cpfs) override;
    // The separation record marks itself undone: no longer officialized, no officialization
    // date or time; fails when no row changed.
    ResultadoSimples AtualizarDesfazer(int id) override;

private:
    std::function<TExercicio()> FExercicio;
};
