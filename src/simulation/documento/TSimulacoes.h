#pragma once
// The stored simulations of one taxpayer, as the simulation centre lists them: number, name,
// date and time of the last save and file name; with the deletion and opening of a row.

#include <data/TExercicio.h>
#include <platform/Resultado.h>

#include <QAbstractTableModel>
#include <QString>
#include <QVector>

#include <memory>

namespace simulacao {

class TSimulacaoAnaliseCaixa;

class TSimulacoes : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum EColuna
    {
        COL_ID,
        COL_NOME,
        COL_DATA,
        COL_HORA,
        COL_ARQUIVO,
        COL_TOTAL
    };

    // The stored simulations of the exercise `exercicio`.
    explicit TSimulacoes(const TExercicio& exercicio, QObject* pai = nullptr);

    // Reads the taxpayer's rows in the order they were stored; none for a taxpayer that is not
    // in the registry. A failure leaves the list empty.
    ResultadoSimples Carregar(const QString& cpf);
    const QString& CPF() const { return FCPF; }

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao,
                        int papel = Qt::DisplayRole) const override;

    // The file name and the name of a row; empty outside the list.
    QString Arquivo(int linha) const;
    QString Descricao(int linha) const;

    // Deletes the stored simulation of the row, then reads the list again.
    ResultadoSimples Excluir(int linha);
    // The stored simulation of the row, as saved.
    Resultado<std::unique_ptr<TSimulacaoAnaliseCaixa>> Abrir(int linha) const;

private:
    struct TLinha
    {
        QString Descricao;
        QString Arquivo;
        QString DataGeracao;   // "yyyy-mm-dd hh:mm:ss"
    };
    TExercicio FExercicio;
    QString FCPF;
    QVector<TLinha> FLinhas;
};

}   // namespace simulacao
