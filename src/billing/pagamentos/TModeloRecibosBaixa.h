#pragma once
// The receipts of the payment control: the current base year's fee records, one row per
// taxpayer (his latest by date and time), by status, with a tick box in the first column.

#include <common/Valor.h>
#include <data/TExercicio.h>
#include <platform/Resultado.h>

#include <QAbstractTableModel>
#include <QDate>
#include <QString>

#include <vector>

// The loader's status: every record, open ones (no payment date) or settled ones.
enum class TStatusRecibo
{
    Todos = 0,
    AReceber = 1,
    Recebidos = 2
};

struct TLinhaRecibo
{
    QDate Data;
    QString Cpf;
    QString Nome;
    QString Grupo;
    QString TipoPagamento;
    Valor ValorHonorario;
    QDate Vencimento;
    QDate PagoEm;   // null: open
    bool CaixaFechado = false;
    qint64 HonorarioId = 0;
    bool Marcado = false;

    bool Baixado() const { return PagoEm.isValid(); }
    // "Fechado" or "Em aberto".
    QString SituacaoCaixa() const;
};

class TModeloRecibosBaixa : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Coluna
    {
        Marca,
        Data,
        Cpf,
        Contribuinte,
        Grupo,
        TipoPagamento,
        ValorRecibo,
        Vencimento,
        PagoEm,
        SitCaixa,
        Codigo,
        COLUNAS
    };

    // The records of `exercicio`'s base year.
    explicit TModeloRecibosBaixa(const TExercicio& exercicio, QObject* pai = nullptr);

    // Reloads the rows of the status; answers their number. Ticks are cleared.
    Resultado<int> Carregar(TStatusRecibo status);
    TStatusRecibo Status() const { return FStatus; }

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao,
                        int papel = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    // The tick box of column 0.
    bool setData(const QModelIndex& indice, const QVariant& valor,
                 int papel = Qt::CheckStateRole) override;

    const TLinhaRecibo& Linha(int i) const { return FLinhas.at(static_cast<size_t>(i)); }
    const std::vector<TLinhaRecibo>& Linhas() const { return FLinhas; }
    void Marcar(int linha, bool marcado);
    // Ticks every open row (settled rows keep their box), or unticks them.
    void MarcarNaoBaixados(bool marcado);
    // The tick of the first ticked row from the top decides which action the screen offers:
    // settle for an open row, cancel for a settled one; neither without ticks.
    bool PodeBaixar() const;
    bool PodeCancelar() const;

    // "Recibos ( n )".
    QString Titulo() const;

private:
    const TLinhaRecibo* PrimeiroMarcado() const;

    TExercicio FExercicio;
    std::vector<TLinhaRecibo> FLinhas;
    TStatusRecibo FStatus = TStatusRecibo::Todos;
};
