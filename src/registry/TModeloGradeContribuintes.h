#pragma once
// The taxpayer lists that the registry loaders fill and the screens show: one row per taxpayer
// with its cells' texts (column 0 the CPF, column k + 1 the k-th detail), an icon index per
// cell, a check box and the taxpayer's group. Each grid's column widths and the images of its
// screen live here; the loaders name the grid and what a cell's image signals.

#include <data/legado/TLinhaListView.h>

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

#include <utility>
#include <vector>

class TModeloGradeContribuintes : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum EPapel
    {
        PapelIcone = Qt::UserRole + 1,   // icon index of the cell, -1 for none
        PapelGrupo,                      // group id of the row, 0 for none
        PapelDado,                       // the row's hidden data (one past the last column)
        PapelComDeclaracao,              // the row passed the loader's declaration test
    };

    // The registry's grids, each with its column widths and the image list of its screen.
    enum class EGrade
    {
        Nenhuma,          // no widths, no images
        Contribuintes,    // CPF, name, e-mail and group
        Selecao,          // the selection dialog's
        SituacaoRfb,      // the declaration-status grid
        Cadastro,         // the registry screen's
        Preparacao,       // the preparation kit's
        Darf,             // the DARF screen's
        Lista,            // every taxpayer with contact data and id
        Acompanhamento,   // the list views of the refresh's status screens
        Inicio,           // the older home page's
    };
    // The index of the letter-sent image in every list that shows it (the image tables' 20).
    static constexpr int IMAGEM_CARTA_ENVIADA = 20;
    // What a cell's image tells; the grid turns it into the index of its screen's image.
    enum class ESinal
    {
        Completa,
        Simplificada,
        SaldoNegativo,
        SaldoPositivo,
        Aberta,
        Fechada,
        OrigemRfb,   // the status came from the tax authority
        CartaEnviada,
        PortalIntegrado,
        PortalRecusado,
        Transmitida,
        Processadas,
        EmProcessamento,
        ComPendencia,
        EmAnalise,
        Retificada,
        Cancelada,
        TratamentoManual,
        Creditada,
        Original,
        Retificadora,
    };

    explicit TModeloGradeContribuintes(QObject* pai = nullptr);

    // Every row, heading and width gone; no grid named.
    void Limpar();
    // The grid being loaded: its widths and images.
    void DefinirGrade(EGrade grade) { FGrade = grade; }
    EGrade Grade() const { return FGrade; }
    // The index of the grid's image for `sinal`; -1 where the grid shows none.
    int Imagem(ESinal sinal) const;
    void Adicionar(const TLinhaListView& linha);
    // Replaces every row at once (each with its declaration flag); `colunas` columns at least.
    void Preencher(std::vector<std::pair<TLinhaListView, bool>> linhas, int colunas);
    int Quantidade() const { return static_cast<int>(FLinhas.size()); }
    const TLinhaListView& Linha(int indice) const { return FLinhas.at(std::size_t(indice)); }
    // The text of a cell ("" outside the row).
    QString Texto(int linha, int coluna) const;
    int Icone(int linha, int coluna) const;
    // Writes the text of a cell (a screen's own columns over what the loader wrote).
    void DefinirTexto(int linha, int coluna, const QString& texto);
    // The image of a cell (column 1 and on; -1 for none).
    void DefinirIcone(int linha, int coluna, int icone);
    // The heading of a column.
    void DefinirTitulo(int coluna, const QString& titulo);
    void Marcar(int linha, bool marcado);
    // Every row ticked or unticked with one change signal.
    void MarcarTodos(bool marcado);
    // Whether each row has a declaration of the year on disk.
    void DefinirComDeclaracao(int linha, bool comDeclaracao);
    bool ComDeclaracao(int linha) const;

    // The grid layout a loader gives: the grid (and so its widths in pixels: 0 hides a column,
    // -1 leaves it to the screen, its CPF column and the column that carries the check box)
    // with its headings (and so the column count, also without rows), the check box column
    // where the loader decides it (-1 for none) and each row's hidden data.
    void DefinirColunas(EGrade grade, const QStringList& titulos);
    void DefinirColunaMarca(int coluna);
    void DefinirDado(int linha, const QVariant& dado);
    int Largura(int coluna) const { return FLarguras.value(coluna, -1); }
    int ColunaMarca() const { return FColunaMarca; }
    int ColunaCpf() const { return FColunaCpf; }
    QVariant Dado(int linha) const;
    QString Cpf(int linha) const { return Texto(linha, FColunaCpf); }

    int rowCount(const QModelIndex& pai = QModelIndex()) const override;
    int columnCount(const QModelIndex& pai = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int papel) override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao,
                        int papel = Qt::DisplayRole) const override;

private:
    std::vector<TLinhaListView> FLinhas;
    std::vector<char> FComDeclaracao;
    int FColunas = 0;
    QStringList FTitulos;
    QList<int> FLarguras;
    QList<QVariant> FDados;
    int FColunaMarca = 0;
    int FColunaCpf = 0;
    EGrade FGrade = EGrade::Nenhuma;
};
