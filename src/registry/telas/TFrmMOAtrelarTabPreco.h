#pragma once
// "Atribuir Tabela de Preços": gives a list of taxpayers, given by their CPFs, one of the base
// year's price tables.

#include "../IServicosTabelaPrecos.h"

#include <controls/telas/TFrmMOAtualizar.h>
#include <data/TExercicio.h>

#include <QStringList>

class QComboBox;
class TMOFlatButton;

class TFrmMOAtrelarTabPreco : public TFrmMOAtualizar
{
    Q_OBJECT
public:
    // ListaCPF: CPFs separated by ";" (one CPF alone is a list of one).
    TFrmMOAtrelarTabPreco(const TExercicio& exercicio, QWidget* pai, const QString& ListaCPF);

    const QStringList& ListaCPF() const { return FListaCPF; }
    // What the last save did: how many took the table and the CPFs that did not.
    int Atribuidos() const { return FAtribuicao.Atribuidos; }
    const QStringList& CpfsNaoAtribuidos() const { return FAtribuicao.NaoAtribuidos; }
    int TabelaSelecionada() const { return static_cast<int>(iTabPrecoSelecionado); }
    // The table id of a combo text: the run of digits before the first "-" (other characters
    // skipped), 0 without digits.
    static qint64 TabelaDaEntrada(const QString& entrada);

    QComboBox* cbbTabelaPreco = nullptr;
    TMOFlatButton* btnSalvar = nullptr;
    TMOFlatButton* btnCancelar = nullptr;

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    TExercicio FExercicio;
    // Fills the combo with the tables and chooses the default one.
    void CarregarTabelas();
    void Salvar();

    QStringList FListaCPF;
    QList<TTabelaPrecoResumo> FTabelas;
    qint64 iTabPrecoSelecionado = 0;
    TAtribuicaoTabela FAtribuicao;
};
