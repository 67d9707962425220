#pragma once
// The home panel's list: the exercise's taxpayers with the check mark kept in memory, the
// seven counters and the two totals, read under the same filters.

#include "ConsultaPainel.h"

#include <data/TExercicio.h>
#include <platform/Resultado.h>

#include <QAbstractTableModel>
#include <QList>
#include <QPair>
#include <QString>

namespace painel {

struct TResumoPainel
{
    int FTodas = 0;
    int FSaldoNegativo = 0;
    int FComPendencia = 0;
    int FNaoIniciadas = 0;
    int FEmAndamento = 0;
    int FFinalizadas = 0;
    int FMalhaFina = 0;
    int FTransmitidas = 0;   // status exactly "Transmitida"
    int FNaoTransmitidas = 0;
    int FEntregues = 0;
    int FFiltro = FILTRO_TODAS;   // the button in force after the reload
    bool FBotaoVazio = false;     // the pressed button has no row: the list is empty

    // The counter of a button code.
    int Contador(int filtro) const;
};

// The 2019 window's declaration summary: each count the number of rows the panel lists for it
// (see ComandoResumo2019), and the overdue open pending items.
struct TResumoInicio2019
{
    int FSaldoNegativo = 0;
    int FPendencias = 0;   // taxpayers with an open pending item
    int FNaoIniciadas = 0;
    int FEmAndamento = 0;
    int FFinalizadas = 0;
    int FMalhaFina = 0;
    int FContribuintesVencidos = 0;   // taxpayers with an overdue one
    int FVencidas = 0;                // overdue open pending items
};
Resultado<TResumoInicio2019> ResumoInicio2019(const TExercicio& exercicio, const QString& ano);

}   // namespace painel

class TModeloPainel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum EColuna
    {
        COL_CHECAR,
        COL_IMAGEM,
        COL_CPF,
        COL_NOME,
        COL_GRUPO,
        COL_STATUS,
        COL_RECIBO,
        COL_SITUACAO,
        QTDE_COLUNAS
    };
    // The 2019 program's column set: 19 columns, several never filled or hidden.
    enum EColuna2019
    {
        C19_IMAGEM = 0,
        C19_SITUACAO_CONTRIBUINTE = 1,
        C19_CPF = 2,
        C19_NOME = 3,
        C19_GRUPO = 4,
        C19_STATUS = 8,
        C19_RECIBO = 9,
        C19_SITUACAO_RFB = 10,
        C19_TRIBUTACAO = 11,
        C19_TIPO = 12,
        C19_EMAIL = 13,
        C19_NASCIMENTO = 14,
        C19_TELEFONE = 15,
        C19_CELULAR = 16,
        C19_OBSERVACAO = 17,
        QTDE_COLUNAS_2019 = 19
    };
    enum class EConjuntoColunas
    {
        Atual,
        Ano2019
    };
    // The saldo column's role: 1 when negative, else 0.
    static constexpr int PAPEL_SALDO = Qt::UserRole + 1;
    // The image of the saldo column: 5 negative and 6 otherwise; in the 2019 set 4 below 1
    // and 5 otherwise.
    static constexpr int PAPEL_IMAGEM = Qt::UserRole + 2;

    explicit TModeloPainel(QObject* pai = nullptr);
    TModeloPainel(EConjuntoColunas conjunto, QObject* pai);

    EConjuntoColunas Conjunto() const { return FConjunto; }
    // The 2019 set's widths (0 hides the column).
    static QList<int> Larguras2019();

    // Reloads from the registry: the counters first (never under the button), then the list and
    // the totals under the button when its fresh counter is above 0. `pressionado`: the button
    // was just pressed, so a button without rows empties the list (otherwise it is ignored).
    // The preparation mode, or no row at all, gives an empty list, counters 0 and button 1.
    Resultado<painel::TResumoPainel> Carregar(const TExercicio& exercicio,
                                              const painel::TFiltrosPainel& filtros,
                                              bool pressionado = false, bool preparacao = false);
    void Fechar();

    QString Cpf(int linha) const;
    QString Nome(int linha) const;
    bool Checado(int linha) const;
    void DefinirChecado(int linha, bool checado);
    void MarcarTodos(bool checado);
    int ContarCamposChecados() const;
    bool TodosChecados() const;
    // (CPF, name) of the ticked rows, in list order.
    QList<QPair<QString, QString>> Checados() const;
    QStringList Cpfs() const;
    // The check column painted red (nothing ticked for the batch reports).
    void DefinirDestaque(bool destaque);
    bool Destaque() const { return FDestaque; }

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int papel) override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao,
                        int papel = Qt::DisplayRole) const override;

signals:
    void ChecadosMudaram();

private:
    struct TLinha
    {
        QString FCpf, FNome, FGrupo, FStatus, FRecibo, FSituacao;
        QString FEmail, FNascimento, FTelefone, FCelular, FObservacao;
        double FSaldo = 0;
        bool FSaldoNegativo = false;
        bool FChecar = false;
    };
    QVariant Dado2019(const TLinha& l, int coluna, int papel) const;

    EConjuntoColunas FConjunto = EConjuntoColunas::Atual;
    QList<TLinha> FLinhas;
    bool FDestaque = false;
};

namespace painel {

// The distinct groups (id, description) of the exercise's taxpayers that have one, in the
// order the registry returns them, each description once.
Resultado<QList<QPair<int, QString>>> GruposDoAno(const TExercicio& exercicio, const QString& ano);

}   // namespace painel
