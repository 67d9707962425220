#pragma once
// The item grid of the protocol editors: code, description, due date, competence and value of
// up to twelve items, with the editors' keys (Enter between cells, F4 deletes the row, F12
// picks a standard description, Delete empties the cell) and the check of every cell on commit.

#include <data/TExercicio.h>

#include <QTableWidget>

#include <functional>

class TGradeItensProtocolo : public QTableWidget
{
    Q_OBJECT
public:
    enum Coluna
    {
        Codigo,
        Descricao,
        Vencimento,
        Competencia,
        Valor,
        Colunas
    };
    static constexpr int MAXIMO_ITENS = 12;

    // The competences are checked from the exercise's base year on.
    TGradeItensProtocolo(const TExercicio& exercicio, int linhas, QWidget* parent = nullptr);
    // The exercise whose registry holds the standard descriptions.
    const TExercicio& Exercicio() const { return FExercicio; }

    // The new-protocol editor empties the row on Enter in an empty code and always writes the
    // pick; the edit editor moves to "Salvar" and keeps the row when the pick is cancelled.
    bool FEdicao = false;
    // Where the focus goes from the last item and from an empty code (the edit editor).
    std::function<void()> FIrParaSalvar;
    // The picker of standard descriptions: false when cancelled; code and description chosen.
    std::function<bool(QString& codigo, QString& descricao)> FPesquisar;

    QString Texto(int linha, int coluna) const;
    void DefinirTexto(int linha, int coluna, const QString& texto);
    // The items: the rows from the first down to the first without a code.
    int TotalItens() const;
    // Row 1 has a code and a description.
    bool PodeSalvar() const;
    // Whether a row holds a code (keys in the other columns need one).
    bool TemCodigo(int linha) const { return !Texto(linha, Codigo).trimmed().isEmpty(); }

    // Enter in the current cell, as the editors act on it.
    void ProcessarEnter();
    // The current row deleted; the rows below move up.
    void ApagarLinha();
    // F12 on the current row.
    void PesquisarHistorico();
    // A cell's text checked as when its editing ends; false when it was refused.
    bool ConferirCelula(int linha, int coluna, const QString& texto);
    // A cell's check is running (its refusal box may be up).
    bool Conferindo() const { return FConferindo; }

signals:
    // Row 1 gained or lost its code and description.
    void SalvarMudou(bool podeSalvar);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Mover(int linha, int coluna);
    void LimparLinha(int linha);
    bool FConferindo = false;
    TExercicio FExercicio;
    int FAnoBase = 0;
};
