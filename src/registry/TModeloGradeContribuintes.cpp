// The taxpayer lists of the registry: rows, check boxes, the grids' widths and images.

#include "TModeloGradeContribuintes.h"

#include <algorithm>
#include <span>

namespace {

using EGrade = TModeloGradeContribuintes::EGrade;
using ESinal = TModeloGradeContribuintes::ESinal;

// The widths of the shown columns in pixels; the columns after them are hidden (0).
QList<int> Larguras(std::initializer_list<int> visiveis, int total)
{
    // Pads with zeros up to `total`: five widths and a total of 9 leave columns 5 to 8 hidden.
    QList<int> l(visiveis);
    while (l.size() < total)
        l << 0;
    return l;
}

QList<int> LargurasDaGrade(EGrade grade)
{
    switch (grade) {
    case EGrade::Contribuintes: return {91, 175, 121, 121};
    case EGrade::Selecao: return Larguras({19, 91, 175, 121, 121}, 9);
    case EGrade::SituacaoRfb: return {117, 180, 127, 127, 17, 141, 17, 141, 101, 121, 0};
    case EGrade::Cadastro: {
        // Columns 3 to 6 take the widths the registry screen gives them.
        QList<int> l = Larguras({19, 19, 19, -1, -1, -1, -1}, 33);
        // Shown again although it lies in the hidden tail: columns 7 to 28 and 30 to 32 keep width
        // 0.
        l[29] = 170;
        return l;
    }
    case EGrade::Preparacao: return Larguras({19, 21, 95, 500, 195, 145}, 30);
    case EGrade::Darf: return Larguras({19, 95, 500, 195, 145}, 29);
    case EGrade::Lista: return {135, 300, 200, 150, 0, 0, 0, 0};
    // Columns 0 to 10 take the widths the home page gives them; 11 to 18 are hidden data.
    case EGrade::Inicio: return Larguras({-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, 19);
    // These grids get an empty list, for which Largura answers -1 on every column, so the screen
    // decides the widths.
    case EGrade::Nenhuma:
    case EGrade::Acompanhamento: break;
    }
    return {};
}

// The column of the tick box (-1: none); the loaders of the other grids say whether theirs has
// one.
int ColunaMarcaDaGrade(EGrade grade)
{
    // Matches the position of the box in the widths above; a grid not named here gets column 0,
    // which DefinirColunaMarca can override afterwards.
    switch (grade) {
    case EGrade::Cadastro: return 1;
    case EGrade::Lista:
    case EGrade::Inicio: return -1;
    default: return 0;
    }
}

// The column of the CPF.
int ColunaCpfDaGrade(EGrade grade)
{
    // The narrow leading columns push the CPF to the right: Preparacao has two of them (19 and 21
    // pixels), so its CPF is column 2. Cpf() reads through this value, so it has to follow any
    // change in the column order.
    switch (grade) {
    case EGrade::Selecao:
    case EGrade::Darf: return 1;
    case EGrade::Preparacao:
    case EGrade::Inicio: return 2;
    case EGrade::Cadastro: return 3;
    default: return 0;
    }
}

// One signal and the index of its image on one screen. The same signal has different indexes
// elsewhere: Completa is 8 in the selection dialog and 0 on the home page.
struct TImagem
{
    ESinal Sinal;
    int Indice;
};

// The image lists of the screens: the index of the image that tells each signal.
const TImagem SELECAO[] = {{ESinal::Completa, 8},
                           {ESinal::Simplificada, 9},
                           {ESinal::SaldoPositivo, 10},
                           {ESinal::SaldoNegativo, 11}};
const TImagem SITUACAO_RFB[] = {{ESinal::OrigemRfb, 8}, {ESinal::CartaEnviada, 20}};
const TImagem CADASTRO[] = {{ESinal::PortalIntegrado, 8}, {ESinal::PortalRecusado, 9}};
// Indexes 9, 19 and 21 to 27 are also the keys of TListagemSituacaoRfb::SituacaoDoIcone; changing
// one here without the other gives a wrong or empty status text.
const TImagem ACOMPANHAMENTO[] = {
    {ESinal::Completa, 0},         {ESinal::Simplificada, 1},  {ESinal::Aberta, 2},
    {ESinal::Fechada, 3},          {ESinal::SaldoNegativo, 5}, {ESinal::SaldoPositivo, 6},
    {ESinal::Transmitida, 9},      {ESinal::Cancelada, 19},    {ESinal::CartaEnviada, 20},
    {ESinal::Creditada, 21},       {ESinal::EmAnalise, 22},    {ESinal::EmProcessamento, 23},
    {ESinal::ComPendencia, 24},    {ESinal::Processadas, 25},  {ESinal::Retificada, 26},
    {ESinal::TratamentoManual, 27}};

const TImagem INICIO[] = {{ESinal::Completa, 0},      {ESinal::Simplificada, 1},
                          {ESinal::Original, 2},      {ESinal::Retificadora, 3},
                          {ESinal::SaldoPositivo, 4}, {ESinal::SaldoNegativo, 5}};

// The span points into the constant tables above, so it stays valid for the whole run. Grids
// without a table get an empty span, which makes Imagem answer -1.
std::span<const TImagem> ImagensDaGrade(EGrade grade)
{
    switch (grade) {
    case EGrade::Inicio: return INICIO;
    case EGrade::Selecao: return SELECAO;
    case EGrade::SituacaoRfb: return SITUACAO_RFB;
    case EGrade::Cadastro: return CADASTRO;
    case EGrade::Acompanhamento: return ACOMPANHAMENTO;
    default: return {};
    }
}

}   // namespace

TModeloGradeContribuintes::TModeloGradeContribuintes(QObject* pai) : QAbstractTableModel(pai) {}

int TModeloGradeContribuintes::Imagem(ESinal sinal) const
{
    // Depends on the grid named last, so a loader has to call DefinirGrade or DefinirColunas
    // before it asks for images.
    for (const TImagem& i : ImagensDaGrade(FGrade))
        if (i.Sinal == sinal)
            return i.Indice;
    return -1;
}

void TModeloGradeContribuintes::Limpar()
{
    // Everything changes inside one reset, so views never see rows and columns that disagree. The
    // check box and CPF columns return to 0 until a grid is defined again.
    beginResetModel();
    FLinhas.clear();
    FDados.clear();
    FComDeclaracao.clear();
    FColunas = 0;
    FTitulos.clear();
    FLarguras.clear();
    FColunaMarca = 0;
    FColunaCpf = 0;
    FGrade = EGrade::Nenhuma;
    endResetModel();
}

void TModeloGradeContribuintes::Adicionar(const TLinhaListView& linha)
{
    // The caption is column 0, hence the extra one: a row with 8 details needs 9 columns. Missing
    // columns are announced before the row, and a shorter row leaves the count alone.
    const int colunas = static_cast<int>(linha.SubItens.size()) + 1;
    if (colunas > FColunas) {
        beginInsertColumns(QModelIndex(), FColunas, colunas - 1);
        FColunas = colunas;
        endInsertColumns();
    }
    const int n = Quantidade();
    beginInsertRows(QModelIndex(), n, n);
    FLinhas.push_back(linha);
    // FComDeclaracao grows in step with FLinhas, because its accessors check an index only against
    // the row count. FDados may stay shorter and is filled on demand.
    FComDeclaracao.push_back(0);
    endInsertRows();
}

void TModeloGradeContribuintes::Preencher(std::vector<std::pair<TLinhaListView, bool>> linhas,
                                          int colunas)
{
    // Headings, widths and grid survive, but the hidden data of the old rows is dropped, so
    // DefinirDado belongs after this call.
    beginResetModel();
    FLinhas.clear();
    FComDeclaracao.clear();
    FDados.clear();
    FLinhas.reserve(linhas.size());
    FComDeclaracao.reserve(linhas.size());
    FColunas = colunas;
    for (auto& [linha, comDeclaracao] : linhas) {
        // The size has to be read before the row is moved away below. Starting from `colunas` = 5,
        // a row with 7 details raises the count to 8.
        FColunas = std::max(FColunas, static_cast<int>(linha.SubItens.size()) + 1);
        FLinhas.push_back(std::move(linha));
        FComDeclaracao.push_back(comDeclaracao ? 1 : 0);
    }
    endResetModel();
}

QString TModeloGradeContribuintes::Texto(int linha, int coluna) const
{
    if (linha < 0 || linha >= Quantidade() || coluna < 0)
        return {};
    const TLinhaListView& l = Linha(linha);
    if (coluna == 0)
        return l.Caption;
    // Rows may have fewer details than the grid has columns; the missing cells read as empty.
    return coluna - 1 < l.SubItens.size() ? l.SubItens.at(coluna - 1) : QString();
}

int TModeloGradeContribuintes::Icone(int linha, int coluna) const
{
    // Column 0 never has an image, since the image list starts at column 1.
    if (linha < 0 || linha >= Quantidade() || coluna < 1)
        return -1;
    const TLinhaListView& l = Linha(linha);
    return coluna - 1 < l.ImagensSubItens.size() ? l.ImagensSubItens.at(coluna - 1) : -1;
}

void TModeloGradeContribuintes::DefinirIcone(int linha, int coluna, int icone)
{
    if (linha < 0 || linha >= Quantidade() || coluna < 1)
        return;
    TLinhaListView& l = FLinhas[std::size_t(linha)];
    // Fills the gap with -1 so that skipped cells show no image: for column 4 of a row without
    // images the list grows to 4 entries and the last one is written.
    while (l.ImagensSubItens.size() < coluna)
        l.ImagensSubItens.append(-1);
    l.ImagensSubItens[coluna - 1] = icone;
    const QModelIndex i = index(linha, coluna);
    emit dataChanged(i, i, {PapelIcone});
}

void TModeloGradeContribuintes::DefinirTexto(int linha, int coluna, const QString& texto)
{
    if (linha < 0 || linha >= Quantidade() || coluna < 0)
        return;
    TLinhaListView& l = FLinhas[std::size_t(linha)];
    if (coluna == 0) {
        l.Caption = texto;
    } else {
        while (l.SubItens.size() < coluna)
            l.SubItens.append(QString());
        l.SubItens[coluna - 1] = texto;
    }
    // The columns are widened before index() is called, because it gives an invalid index beyond
    // the column count. With 5 columns, writing column 7 inserts 5 to 7 and the count becomes 8.
    if (coluna >= FColunas) {
        beginInsertColumns(QModelIndex(), FColunas, coluna);
        FColunas = coluna + 1;
        endInsertColumns();
    }
    const QModelIndex i = index(linha, coluna);
    emit dataChanged(i, i, {Qt::DisplayRole});
}

void TModeloGradeContribuintes::DefinirTitulo(int coluna, const QString& titulo)
{
    if (coluna < 0)
        return;
    // Headings skipped on the way to `coluna` are left empty.
    while (FTitulos.size() <= coluna)
        FTitulos.append(QString());
    FTitulos[coluna] = titulo;
    if (coluna >= FColunas) {
        beginInsertColumns(QModelIndex(), FColunas, coluna);
        FColunas = coluna + 1;
        endInsertColumns();
        // Inserting the columns already makes views read the new heading, so no separate header
        // signal is needed.
        return;
    }
    emit headerDataChanged(Qt::Horizontal, coluna, coluna);
}

void TModeloGradeContribuintes::Marcar(int linha, bool marcado)
{
    if (linha < 0 || linha >= Quantidade())
        return;
    FLinhas[std::size_t(linha)].Marcado = marcado;
    // The tick is stored in the row even when the grid has no check box column; the signal then
    // goes to column 0, as -1 would not give a valid index.
    const QModelIndex i = index(linha, FColunaMarca < 0 ? 0 : FColunaMarca);
    emit dataChanged(i, i, {Qt::CheckStateRole});
}

void TModeloGradeContribuintes::MarcarTodos(bool marcado)
{
    // Without rows there is no first or last index to put in the signal.
    if (FLinhas.empty())
        return;
    for (TLinhaListView& l : FLinhas)
        l.Marcado = marcado;
    const int c = FColunaMarca < 0 ? 0 : FColunaMarca;
    emit dataChanged(index(0, c), index(Quantidade() - 1, c), {Qt::CheckStateRole});
}

void TModeloGradeContribuintes::DefinirComDeclaracao(int linha, bool comDeclaracao)
{
    if (linha >= 0 && linha < Quantidade())
        FComDeclaracao[std::size_t(linha)] = comDeclaracao ? 1 : 0;
}

bool TModeloGradeContribuintes::ComDeclaracao(int linha) const
{
    // A row outside the list counts as having no declaration.
    return linha >= 0 && linha < Quantidade() && FComDeclaracao[std::size_t(linha)] != 0;
}

int TModeloGradeContribuintes::rowCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : Quantidade();
}

int TModeloGradeContribuintes::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : FColunas;
}

QVariant TModeloGradeContribuintes::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= Quantidade())
        return {};
    const int r = indice.row();
    const int c = indice.column();
    switch (papel) {
    case Qt::DisplayRole: return Texto(r, c);
    case Qt::CheckStateRole:
        if (c == FColunaMarca)
            return Linha(r).Marcado ? Qt::Checked : Qt::Unchecked;
        // An empty value, unlike Unchecked, makes views draw no box at all in the other columns.
        return {};
    case PapelIcone: return Icone(r, c);
    case PapelGrupo: return Linha(r).GrupoId;
    case PapelDado: return Dado(r);
    case PapelComDeclaracao: return ComDeclaracao(r);
    default: return {};
    }
}

bool TModeloGradeContribuintes::setData(const QModelIndex& indice, const QVariant& valor,
                                        int papel)
{
    // Only the tick can be edited through a view. With the check box column at -1 no valid index
    // matches, so every edit is refused.
    if (!indice.isValid() || indice.column() != FColunaMarca || papel != Qt::CheckStateRole)
        return false;
    // Anything but fully checked, a partial check included, unticks the row. Marcar sends the
    // change signal.
    Marcar(indice.row(), valor.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags TModeloGradeContribuintes::flags(const QModelIndex& indice) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(indice);
    // Without this flag the box would be drawn but a click would not toggle it.
    if (indice.isValid() && indice.column() == FColunaMarca)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant TModeloGradeContribuintes::headerData(int secao, Qt::Orientation orientacao,
                                               int papel) const
{
    // Once there are headings, a column past their end shows an empty one; with none, the base
    // class supplies its section numbers.
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole && !FTitulos.isEmpty())
        return FTitulos.value(secao);
    return QAbstractTableModel::headerData(secao, orientacao, papel);
}

void TModeloGradeContribuintes::DefinirColunas(EGrade grade, const QStringList& titulos)
{
    beginResetModel();
    FGrade = grade;
    FTitulos = titulos;
    FLarguras = LargurasDaGrade(grade);
    FColunaMarca = ColunaMarcaDaGrade(grade);
    FColunaCpf = ColunaCpfDaGrade(grade);
    // The count only grows here: 6 headings over rows that already need 9 columns leave it at 9,
    // so no loaded detail is lost.
    FColunas = std::max(FColunas, static_cast<int>(titulos.size()));
    endResetModel();
}

void TModeloGradeContribuintes::DefinirColunaMarca(int coluna)
{
    // To be called after DefinirColunas, which sets this column from the grid and would overwrite
    // it. No change signal is sent.
    FColunaMarca = coluna;
}

void TModeloGradeContribuintes::DefinirDado(int linha, const QVariant& dado)
{
    if (linha < 0 || linha >= Quantidade())
        return;
    // Rows before this one that have no data yet get an invalid QVariant, so the list index stays
    // equal to the row number.
    while (FDados.size() <= linha)
        FDados.append(QVariant());
    FDados[linha] = dado;
}

QVariant TModeloGradeContribuintes::Dado(int linha) const
{
    // value() gives an invalid QVariant for a row that was never given data or does not exist.
    return FDados.value(linha);
}
