#pragma once
// Everything one PDF list report needs: its kind, the list it prints, the frame's texts, fonts
// and columns, the output file name and what the screen does with the file afterwards.

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class QAbstractItemModel;

// A font by family name, size in points and weight ("verdana" is drawn with a stand-in family
// when the system lacks it).
struct TFonteRelatorio
{
    QString Familia = QStringLiteral("verdana");
    int Tamanho = 8;
    bool Negrito = false;
};

struct TPedidoRelatorio
{
    // Report kind, 1 to 12; any other value gives the frame only.
    int Tipo = 0;
    // Kind of list component: "M" memo, "S" or "advStringGrid" grid, empty for the kinds that
    // read a database; and its object name on the calling screen.
    QString TipoComponente;
    QString NomeComponente;
    // The grid found on the screen (titles in headerData, every row a data row), not owned.
    const QAbstractItemModel* Grade = nullptr;
    // The memo's lines, when a memo was found.
    std::optional<QStringList> Memo;

    // 1 boxes and solid lines, 2 dashed lines, anything else no lines.
    int TipoBorda = 1;
    TFonteRelatorio FonteTitulo;
    QString TextoTitulo;
    // "E" left, "D" right, "C" centred; anything else leaves the title out.
    QString AlinhamentoTitulo = QStringLiteral("E");
    QString DataEmissao;
    TFonteRelatorio FonteCabecalho;
    QString TextoCabecalho;
    // True: the header text takes a line of its own above the column titles.
    bool TextoCabecalhoEmLinha = false;
    std::array<QString, 10> DescricaoColuna;
    std::array<int, 10> PosicaoColuna{};   // x offsets from x = 55, in points
    std::array<int, 10> TamanhoColuna{};   // kept for the callers; no layout uses them
    TFonteRelatorio FonteDetalhe;
    TFonteRelatorio FonteRodape;
    QString Mensagem1;
    QString Mensagem2;
    // Output file name with its extension, never with a folder part.
    QString NomeArquivoSaida;
    // Fee reports: list the open fees, list the paid ones.
    bool ContasEmAberto = false;
    bool ContasBaixadas = false;
    // What the screen does once the file is written.
    bool ConfirmaAntesDeImprimir = false;
    bool InformaCriacaoDoArquivo = false;
    // A batch run's own folder: the report goes there and is never opened.
    QString PastaSalvar;
};
