// The data worksheet as a workbook.

#include "TExportaPlanilhaDados.h"
#include "NomesArquivosPreparacao.h"

#include "DeclaracaoImpressa.h"

#include <common/Conversoes.h>
#include <common/Documentos.h>
#include <data/TExercicio.h>
#include <data/TTabelasCodigo.h>
#include <declaration/TDeclaracao.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>
#include <declaration/cadastro/TAlimentando.h>
#include <declaration/cadastro/TAlimentandos.h>
#include <declaration/cadastro/TDadosContribuinte.h>
#include <declaration/cadastro/TDependente.h>
#include <declaration/cadastro/TDependentes.h>
#include <declaration/pagamentos/TDoacao.h>
#include <declaration/pagamentos/TDoacoes.h>
#include <declaration/pagamentos/TPagamento.h>
#include <declaration/pagamentos/TPagamentos.h>
#include <declaration/patrimonio/TBem.h>
#include <declaration/patrimonio/TBens.h>
#include <declaration/patrimonio/TDivida.h>
#include <declaration/patrimonio/TDividas.h>
#include <declaration/rendimentos/TColecaoRendPJ.h>
#include <declaration/rendimentos/TRendPJ.h>
#include <declaration/rendimentos/TRendPJItem.h>
#include <platform/CaminhoArquivo.h>
#include <platform/GravacaoSegura.h>
#include <platform/ServicoDialogos.h>
#include <registry/TContribuinte.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <algorithm>

namespace {

// Turns an income-tax declaration into a ten-tab workbook. GerarPlanilhaDados loads the
// declaration and, for one tab after another, adds the tab, writes its heading and fills its
// table. These steps change cells held in memory, reached through Atual(), which gives the tab
// added last, so a tab must be finished before the next is added. Salvar then builds the xlsx file
// in a temporary place and writes it to the destination. References such as "B7" count rows from
// 1, while rows and columns passed as integers count from 0.
constexpr int CINZA = 0xC0C0C0;         // heading fill
constexpr int VERDE_CLARO = 0xC0DCC0;   // column-title fill
// The weights grow with the thickness of the line, which lets InsereBorda keep the heavier of two
// with std::max.
constexpr int FINA = 1;
constexpr int MEDIA = 2;
// Positions in the Bordas array of a cell.
constexpr int TOPO = 0, BASE = 1, ESQUERDA = 2, DIREITA = 3;

// Reads the letters as a base-26 number whose digits run from 1 to 26, then shifts it to start at
// zero: "A" is 0 and "AB" is 1 * 26 + 2 - 1 = 27. Without letters the result is -1.
int Coluna(QStringView letras)
{
    int c = 0;
    for (const QChar l : letras)
        c = c * 26 + (l.toUpper().unicode() - u'A' + 1);
    return c - 1;
}

// "B2" -> (row 1, column 1); "B2:Q4" -> the rectangle (x column, y row).
QRect Faixa(const QString& faixa)
{
    // The reference is split at its first character that is not a letter: "AB6" gives "AB" and
    // "6", hence the point (27, 5), column first.
    const auto celula = [](QStringView ref) {
        qsizetype i = 0;
        while (i < ref.size() && ref.at(i).isLetter())
            ++i;
        return QPoint(Coluna(ref.left(i)), ref.mid(i).toInt() - 1);
    };
    const qsizetype dois = faixa.indexOf(u':');
    // A single cell is a range whose two corners are the same, so callers may pass either form.
    const QPoint a = celula(dois < 0 ? QStringView(faixa) : QStringView(faixa).left(dois));
    const QPoint b = dois < 0 ? a : celula(QStringView(faixa).mid(dois + 1));
    // "B7:G6" is the same range as "B6:G7".
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

}   // namespace

// Says where the heading of one tab puts its parts; Cabecalho does the drawing. The texts are held
// as plain pointers, so pass string literals or something else that outlives the call.
struct TExportaPlanilhaDados::TModeloCabecalho
{
    const char* Ultima;      // last heading column
    const char* Linha3;      // left range of row 3
    const char* Exercicio;   // cell or range of the exercise text
    const char* Linha4;      // left range of row 4
    const char* Cpf;         // cell or range of the CPF
    // Asks for explicit left alignment of the left part of row 3. Layouts that leave the field out
    // get false.
    bool Linha3Esquerda = false;
};

TExportaPlanilhaDados::TExportaPlanilhaDados(const TExercicio& exercicio)
    : FExercicio(exercicio), FPreparacao(exercicio.Preparacao())
{}

// The workbook is opened here, when the exporter goes out of scope, and not while it is being
// saved. FSalvo must be true, so a failed save opens nothing.
TExportaPlanilhaDados::~TExportaPlanilhaDados()
{
    if (FAbrir && FSalvo && !FCaminho.isEmpty())
        Dialogos().AbrirArquivo(FCaminho);
}

void TExportaPlanilhaDados::AtribuirInfoAnos(const QString& anoExe, const QString& anoBase)
{
    // The exercise year also feeds Origem() and Exercicio(), and through them the row labels and
    // the years in column titles, so set it before filling a tab.
    FAnoExer = anoExe;
    FAnoBase = anoBase;
}

// ---- cells ----

TExportaPlanilhaDados::TAba& TExportaPlanilhaDados::Atual()
{
    // Writing a cell before there is a tab creates one, so the cell helpers need no check of their
    // own.
    if (FAbas.isEmpty())
        AdicionaPlanilha(QStringLiteral("Planilha1"), true);
    // New tabs go to the front of the list, so the first is the newest. Do not keep this reference
    // across AdicionaPlanilha, which changes the list.
    return FAbas.first();
}

TExportaPlanilhaDados::TCelula& TExportaPlanilhaDados::Celula(int linha, int coluna)
{
    // Looking up a missing cell creates it. A range that is merely formatted therefore ends up as
    // cells too, and Salvar writes them as blanks with their borders and fill.
    return Atual().Celulas[{linha, coluna}];
}

TExportaPlanilhaDados::TCelula& TExportaPlanilhaDados::Celula(const QString& referencia)
{
    // For a range this is its top-left cell, the one whose content a merged range shows.
    const QRect r = Faixa(referencia);
    return Celula(r.top(), r.left());
}

// Visits the range row by row. The function also receives the whole rectangle, which is how
// InsereBordaAoRedor tells the edge cells from the inner ones.
template <typename F>
void TExportaPlanilhaDados::ParaCada(const QString& faixa, F&& f)
{
    const QRect r = Faixa(faixa);
    for (int l = r.top(); l <= r.bottom(); ++l)
        for (int c = r.left(); c <= r.right(); ++c)
            f(l, c, Celula(l, c), r);
}

void TExportaPlanilhaDados::Texto(const QString& referencia, const QString& texto)
{
    const QRect r = Faixa(referencia);
    Texto(r.top(), r.left(), texto);
}

void TExportaPlanilhaDados::Texto(int linha, int coluna, const QString& texto)
{
    TCelula& c = Celula(linha, coluna);
    // Empty text changes the type but keeps the cell, so the formatting already set on it stays.
    c.Tipo = texto.isEmpty() ? ETipo::Vazio : ETipo::Texto;
    c.Texto = texto;
}

void TExportaPlanilhaDados::Numero(int linha, int coluna, const QString& valorDeclaracao)
{
    TCelula& c = Celula(linha, coluna);
    // The format is set before the test, so an empty amount still leaves a cell that shows a typed
    // value with two decimals.
    c.Formato = QStringLiteral("#,##0.00");
    if (valorDeclaracao.trimmed().isEmpty()) {
        c.Tipo = ETipo::Vazio;
        return;
    }
    c.Tipo = ETipo::Numero;
    c.Numero = ConverteString(valorDeclaracao).EmDouble();
}

void TExportaPlanilhaDados::Data(int linha, int coluna, const QString& data)
{
    const QDate d = TextoParaData(data.trimmed());
    // Text that does not parse as a date is written as it came instead of being lost, and the cell
    // then gets no date format.
    if (!d.isValid()) {
        Texto(linha, coluna, data);
        return;
    }
    TCelula& c = Celula(linha, coluna);
    c.Tipo = ETipo::Data;
    c.Data = d;
    // Workbooks store a date as a serial number; without a date format the cell would show that
    // number.
    c.Formato = QStringLiteral("dd/mm/yyyy");
}

void TExportaPlanilhaDados::Largura(const QString& coluna, double largura)
{
    Atual().Larguras[Coluna(coluna)] = largura;
}

void TExportaPlanilhaDados::Negrito(const QString& faixa)
{
    ParaCada(faixa, [](int, int, TCelula& c, const QRect&) { c.Negrito = true; });
}

void TExportaPlanilhaDados::Preencher(const QString& faixa, int cor)
{
    ParaCada(faixa, [cor](int, int, TCelula& c, const QRect&) { c.Preenchimento = cor; });
}

void TExportaPlanilhaDados::Formato(const QString& faixa, const QString& formato)
{
    ParaCada(faixa, [&formato](int, int, TCelula& c, const QRect&) { c.Formato = formato; });
}

// The alignment codes are 1 for left, 2 for centre and 3 for right; Salvar translates them for the
// library.
void TExportaPlanilhaDados::AlinharCentro(const QString& faixa)
{
    ParaCada(faixa, [](int, int, TCelula& c, const QRect&) { c.Alinhamento = 2; });
}

void TExportaPlanilhaDados::AlinhasEsquerda(const QString& faixa)
{
    ParaCada(faixa, [](int, int, TCelula& c, const QRect&) { c.Alinhamento = 1; });
}

void TExportaPlanilhaDados::AlinhaDireita(const QString& faixa)
{
    ParaCada(faixa, [](int, int, TCelula& c, const QRect&) { c.Alinhamento = 3; });
}

void TExportaPlanilhaDados::MesclarCelulas(const QString& faixa)
{
    const QRect r = Faixa(faixa);
    // A merge needs at least two cells, and some heading layouts pass single ones such as "Q3", so
    // those calls end here.
    if (r.width() == 1 && r.height() == 1)
        return;
    QList<QRect>& mesclas = Atual().Mesclas;
    // Excel does not accept overlapping merges, so the newest range wins and the earlier ones it
    // touches are dropped. Going backwards keeps the indexes still to be visited valid after a
    // removal.
    for (qsizetype i = mesclas.size() - 1; i >= 0; --i)
        if (mesclas.at(i).intersects(r))
            mesclas.removeAt(i);
    mesclas.append(r);
}

void TExportaPlanilhaDados::InsereBorda(const QString& faixa)
{
    ParaCada(faixa, [](int, int, TCelula& c, const QRect&) {
        // Taking the larger weight keeps a medium outline that was drawn earlier from being
        // thinned by the grid.
        for (int& b : c.Bordas)
            b = std::max(b, FINA);
    });
}

void TExportaPlanilhaDados::InsereBordaAoRedor(const QString& faixa, int tamanho)
{
    // Sizes from 3 up give a medium line and smaller ones a thin line. Unlike InsereBorda, this
    // replaces the weight on the outer edges, and it leaves the inner sides alone.
    const int peso = tamanho >= 3 ? MEDIA : FINA;
    ParaCada(faixa, [peso](int l, int c, TCelula& cel, const QRect& r) {
        if (l == r.top())
            cel.Bordas[TOPO] = peso;
        if (l == r.bottom())
            cel.Bordas[BASE] = peso;
        if (c == r.left())
            cel.Bordas[ESQUERDA] = peso;
        if (c == r.right())
            cel.Bordas[DIREITA] = peso;
    });
}

// The grid puts a thin line around each cell, then the outline raises the outer edges of the range
// to medium.
void TExportaPlanilhaDados::FormatarTitulos(const QString& faixa)
{
    AlinharCentro(faixa);
    InsereBorda(faixa);
    InsereBordaAoRedor(faixa, 3);
    Preencher(faixa, VERDE_CLARO);
}

// ---- sheets ----

void TExportaPlanilhaDados::AdicionaPlanilha(const QString& titulo, bool primeira)
{
    if (primeira) {
        // Starting a new workbook also clears the saved mark, so an earlier save cannot make the
        // destructor open a file for contents that have since been replaced.
        FAbas.clear();
        FSalvo = false;
    }
    TAba aba;
    aba.Nome = titulo;
    // Column A and row 1 are shrunk to a narrow margin, because the headings start at B2.
    aba.Larguras[0] = 2;
    aba.Alturas[0] = 0.5;
    // Prepending makes the new tab both the current one and the first of the workbook, so tabs
    // have to be created from the last to the first.
    FAbas.prepend(aba);
}

void TExportaPlanilhaDados::RemovePlanilha(int aba)
{
    // Tabs are counted from 1 here; a number outside the list is ignored.
    if (aba >= 1 && aba <= FAbas.size())
        FAbas.removeAt(aba - 1);
}

ResultadoSimples TExportaPlanilhaDados::Salvar(const QString& caminho, bool excluir)
{
    FCaminho = caminho;
    // Cleared at the start so that each early return below leaves it false.
    FSalvo = false;
    const QString nativo = QDir::toNativeSeparators(caminho);
    // A file that cannot be deleted, for example because it is open in a spreadsheet program, ends
    // the save before the workbook is built.
    if (excluir && QFileInfo::exists(caminho) && !QFile::remove(caminho)) {
        return ResultadoSimples::Falha(
            QStringLiteral("Não foi possível substituir a planilha %1: o arquivo existente não "
                           "pôde ser excluído. Verifique se ele está aberto.")
                .arg(nativo));
    }

    // The library writes to a path by itself, so it gets a temporary one; the destination receives
    // the bytes once the workbook is complete.
    QTemporaryFile temporario(QDir::tempPath() + QStringLiteral("/fiscor_planilha_XXXXXX"));
    if (!temporario.open()) {
        return ResultadoSimples::Falha(QStringLiteral("A planilha %1 não pôde ser criada: %2")
                                           .arg(nativo, temporario.errorString()));
    }
    // Closing lets the library open the same name. The object still owns the file and deletes it
    // when this function ends.
    temporario.close();
    lxw_workbook* wb = workbook_new(QFile::encodeName(temporario.fileName()).constData());
    if (!wb) {
        return ResultadoSimples::Falha(
            QStringLiteral("A planilha %1 não pôde ser iniciada.").arg(nativo));
    }

    QMap<QString, lxw_format*> formatos;
    // Cells that look alike share one format object, found by a key made of their visible
    // properties. A bold, centred cell with fill 0xC0C0C0 and medium top and left borders has the
    // key "1|2|12632256||2020". A new property of TCelula that changes its look must enter the key
    // as well, or cells would take the look of another.
    const auto formato = [&](const TCelula* c) {
        QString chave = QStringLiteral("padrao");
        if (c) {
            chave = QStringLiteral("%1|%2|%3|%4|%5%6%7%8")
                        .arg(c->Negrito)
                        .arg(c->Alinhamento)
                        .arg(c->Preenchimento)
                        .arg(c->Formato)
                        .arg(c->Bordas[0])
                        .arg(c->Bordas[1])
                        .arg(c->Bordas[2])
                        .arg(c->Bordas[3]);
        }
        if (lxw_format* f = formatos.value(chave))
            return f;
        lxw_format* f = workbook_add_format(wb);
        // These settings are common to the formats made here. With a null cell nothing is added to
        // them, and the result is the format given to whole columns.
        format_set_font_name(f, "Tahoma");
        format_set_font_size(f, 8);
        format_set_font_color(f, LXW_COLOR_BLACK);
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        if (c) {
            if (c->Negrito)
                format_set_bold(f);
            if (c->Alinhamento == 1)
                format_set_align(f, LXW_ALIGN_LEFT);
            else if (c->Alinhamento == 2)
                format_set_align(f, LXW_ALIGN_CENTER);
            else if (c->Alinhamento == 3)
                format_set_align(f, LXW_ALIGN_RIGHT);
            // A negative fill means none; 0 could not serve for that because it is the colour
            // black.
            if (c->Preenchimento >= 0) {
                format_set_pattern(f, LXW_PATTERN_SOLID);
                format_set_bg_color(f, static_cast<lxw_color_t>(c->Preenchimento));
            }
            if (!c->Formato.isEmpty())
                format_set_num_format(f, c->Formato.toUtf8().constData());
            const auto peso = [](int b) -> uint8_t {
                return b == MEDIA ? LXW_BORDER_MEDIUM : b == FINA ? LXW_BORDER_THIN : 0;
            };
            if (c->Bordas[TOPO])
                format_set_top(f, peso(c->Bordas[TOPO]));
            if (c->Bordas[BASE])
                format_set_bottom(f, peso(c->Bordas[BASE]));
            if (c->Bordas[ESQUERDA])
                format_set_left(f, peso(c->Bordas[ESQUERDA]));
            if (c->Bordas[DIREITA])
                format_set_right(f, peso(c->Bordas[DIREITA]));
        }
        formatos.insert(chave, f);
        return f;
    };

    // The tabs go out in list order, which is the newest first.
    for (const TAba& aba : std::as_const(FAbas)) {
        lxw_worksheet* ws = workbook_add_worksheet(wb, aba.Nome.toUtf8().constData());
        if (!ws) {
            // Closing is also what frees the workbook, so this exit needs it too.
            workbook_close(wb);
            return ResultadoSimples::Falha(
                QStringLiteral("A planilha %1 não pôde ser montada (aba \"%2\").")
                    .arg(nativo, aba.Nome));
        }
        lxw_format* padrao = formato(nullptr);
        // Columns A to BA, 0 to 52, get the base format, so cells that were not filled use the
        // same font. A column without a width of its own gets the library's default. A table that
        // goes beyond BA needs a higher limit here.
        for (int c = 0; c <= Coluna(u"BA"); ++c) {
            const auto it = aba.Larguras.find(c);
            worksheet_set_column(ws, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                                 it != aba.Larguras.end() ? it->second : LXW_DEF_COL_WIDTH,
                                 padrao);
        }
        // No row format is passed, because it would take precedence over the format of the
        // columns.
        for (const auto& [linha, altura] : aba.Alturas)
            worksheet_set_row(ws, static_cast<lxw_row_t>(linha), altura, nullptr);
        for (const QRect& m : aba.Mesclas) {
            // The merge call writes the text and format of the top-left cell itself, so they are
            // looked up first. A number or date there is passed as empty text and is written over
            // it by the cell loop below.
            const auto it = aba.Celulas.find({m.top(), m.left()});
            const TCelula* primeira = it != aba.Celulas.end() ? &it->second : nullptr;
            const QByteArray texto = primeira && primeira->Tipo == ETipo::Texto
                                         ? primeira->Texto.toUtf8()
                                         : QByteArray();
            worksheet_merge_range(
                ws, static_cast<lxw_row_t>(m.top()), static_cast<lxw_col_t>(m.left()),
                static_cast<lxw_row_t>(m.bottom()), static_cast<lxw_col_t>(m.right()),
                texto.constData(), formato(primeira));
        }
        for (const auto& [pos, c] : aba.Celulas) {
            const auto linha = static_cast<lxw_row_t>(pos.first);
            const auto coluna = static_cast<lxw_col_t>(pos.second);
            bool dentroDeMescla = false, primeiraDeMescla = false;
            for (const QRect& m : aba.Mesclas) {
                // The map's key is row then column, while QRect takes x, the column, first.
                // MesclarCelulas keeps the merges of a tab from overlapping, so at most one of
                // them matches.
                if (m.contains(pos.second, pos.first)) {
                    dentroDeMescla = true;
                    primeiraDeMescla = m.top() == pos.first && m.left() == pos.second;
                }
            }
            if (primeiraDeMescla && c.Tipo != ETipo::Numero && c.Tipo != ETipo::Data)
                continue;   // written with the merge
            lxw_format* f = formato(&c);
            // Cells covered by a merge, other than its first, are written as blanks: they keep
            // their borders and fill, and a text or number they held is left out.
            switch (dentroDeMescla && !primeiraDeMescla ? ETipo::Vazio : c.Tipo) {
            case ETipo::Texto:
                worksheet_write_string(ws, linha, coluna, c.Texto.toUtf8().constData(), f);
                break;
            case ETipo::Numero: worksheet_write_number(ws, linha, coluna, c.Numero, f); break;
            case ETipo::Data: {
                lxw_datetime dt{c.Data.year(), c.Data.month(), c.Data.day(), 0, 0, 0.0};
                worksheet_write_datetime(ws, linha, coluna, &dt, f);
                break;
            }
            case ETipo::Vazio: worksheet_write_blank(ws, linha, coluna, f); break;
            }
        }
    }
    if (!FAbas.isEmpty()) {
        // The first tab is the one that opens.
        lxw_worksheet* primeira =
            workbook_get_worksheet_by_name(wb, FAbas.first().Nome.toUtf8().constData());
        if (primeira)
            worksheet_activate(primeira);
    }
    // The file is written at this point, and the workbook is freed with its formats, so neither wb
    // nor the pointers in formatos may be used afterwards.
    const lxw_error erro = workbook_close(wb);
    if (erro != LXW_NO_ERROR) {
        return ResultadoSimples::Falha(QStringLiteral("A planilha %1 não pôde ser gravada: %2")
                                           .arg(nativo, QString::fromUtf8(lxw_strerror(erro))));
    }
    // The finished file is read back and its bytes go to the destination. An error while the
    // library builds the file thus returns before this write.
    QFile feita(temporario.fileName());
    if (!feita.open(QIODevice::ReadOnly)) {
        return ResultadoSimples::Falha(QStringLiteral("A planilha %1 não pôde ser lida: %2")
                                           .arg(nativo, feita.errorString()));
    }
    const ResultadoSimples gravado = GravarArquivoAtomico(caminho, feita.readAll());
    // The mark follows the final write and not the temporary one, since the destructor opens the
    // destination.
    FSalvo = gravado.Ok();
    return gravado;
}

// ---- headings ----

QString TExportaPlanilhaDados::Origem() const
{
    // Labels a row with the exercise its data came from, for example "IRPF2024" when FAnoExer is
    // "2024".
    return QStringLiteral("IRPF") + QString::number(Exercicio());
}

int TExportaPlanilhaDados::Exercicio() const
{
    // Text that is not a number gives 0 instead of an error.
    return FAnoExer.trimmed().toInt();
}

// Draws the heading shared by the tabs in rows 2 to 5: two fixed titles with the exercise beside
// the second, the taxpayer with the CPF, and the section title. Each text goes into the top-left
// cell of its range, and Salvar reads it from there for the merge. Texts and merges may therefore
// be set in either order.
void TExportaPlanilhaDados::Cabecalho(const TModeloCabecalho& m, const QString& titulo,
                                      const QString& contribuinte, const QString& cpf,
                                      const QString& anoExer, const QString& anoBase)
{
    const QString ultima = QString::fromLatin1(m.Ultima);
    const auto faixa = [](const char* f) { return QString::fromLatin1(f); };
    // Columns B to the last one, from row `de` to row `ate`.
    const auto Bloco = [&ultima](int de, int ate) {
        // With "Q" as the last column, Bloco(2, 4) gives "B2:Q4".
        return QStringLiteral("B") + QString::number(de) + QLatin1Char(':') + ultima
               + QString::number(ate);
    };
    Negrito(Bloco(2, 4));
    // The whole band is shaded because the left and right parts of rows 3 and 4 need not meet; the
    // cells between them would otherwise stay white.
    Preencher(Bloco(2, 4), CINZA);

    Texto(QStringLiteral("B2"), QStringLiteral("PLANILHA PARA ELABORAÇÃO DA DECLARAÇÃO"));
    AlinharCentro(Bloco(2, 2));
    MesclarCelulas(Bloco(2, 2));

    Texto(QStringLiteral("B3"), QStringLiteral("IMPOSTO DE RENDA - PESSOA FÍSICA"));
    MesclarCelulas(faixa(m.Linha3));
    if (m.Linha3Esquerda)
        AlinhasEsquerda(faixa(m.Linha3));

    QString exercicio = anoExer;
    QString base = anoBase;
    // In preparation the heading names the year after the one passed in: exercise "2024" and base
    // year "2023" are shown as 2025 and 2024. Text that is not a number counts as 0.
    if (FPreparacao) {
        exercicio = QString::number(anoExer.trimmed().toInt() + 1);
        base = QString::number(anoBase.trimmed().toInt() + 1);
    }
    Texto(faixa(m.Exercicio),
          QStringLiteral("EXERCÍCIO ") + exercicio + QStringLiteral(" - ANO BASE ") + base);
    MesclarCelulas(faixa(m.Exercicio));

    Texto(QStringLiteral("B4"), QStringLiteral("Contribuinte: ") + contribuinte);
    MesclarCelulas(faixa(m.Linha4));
    Texto(faixa(m.Cpf), QStringLiteral("CPF: ") + cpf);
    MesclarCelulas(faixa(m.Cpf));
    InsereBordaAoRedor(Bloco(2, 4), 3);

    const QString linha5 = Bloco(5, 5);
    MesclarCelulas(linha5);
    Texto(QStringLiteral("B5"), titulo);
    AlinharCentro(linha5);
    InsereBordaAoRedor(linha5, 3);
}

void TExportaPlanilhaDados::CriaCabecalhoContribuinte(const QString& titulo,
                                                      const QString& contribuinte,
                                                      const QString& cpf, const QString& anoExer,
                                                      const QString& anoBase, bool)
{
    // The unnamed last parameter has no use in this heading. It keeps the signature equal to that
    // of the other heading methods, which GerarPlanilhaDados calls through one member-pointer
    // type.
    Cabecalho({"Q", "B3:M3", "Q3", "B4:M4", "Q4"}, titulo, contribuinte, cpf, anoExer, anoBase);
    // Row 8 is the single data row of this tab. PreencheeContribuinte changes its contents and
    // number formats later but not its borders, so drawing them ahead is enough.
    InsereBorda(QStringLiteral("B8:Q8"));
    InsereBordaAoRedor(QStringLiteral("B8:Q8"), 3);
}

void TExportaPlanilhaDados::CriaCabecalhoEndereco(const QString& titulo,
                                                  const QString& contribuinte, const QString& cpf,
                                                  const QString& anoExer, const QString& anoBase,
                                                  bool)
{
    // The exercise and the CPF sit in the single cells I3 and I4, so just the left parts of these
    // rows are merged.
    Cabecalho({"K", "B3:E3", "I3", "B4:E4", "I4"}, titulo, contribuinte, cpf, anoExer, anoBase);
}

void TExportaPlanilhaDados::CriaCabecalhoConjuge(const QString& titulo,
                                                 const QString& contribuinte, const QString& cpf,
                                                 const QString& anoExer, const QString& anoBase,
                                                 bool)
{
    Cabecalho({"D", "B3", "D3", "B4", "D4"}, titulo, contribuinte, cpf, anoExer, anoBase);
    InsereBordaAoRedor(QStringLiteral("B6:D6"), 3);
}

void TExportaPlanilhaDados::CriaCabecalhoDependentes(const QString& titulo,
                                                     const QString& contribuinte,
                                                     const QString& cpf, const QString& anoExer,
                                                     const QString& anoBase, bool)
{
    Cabecalho({"G", "B3:E3", "F3:G3", "B4:E4", "F4:G4"}, titulo, contribuinte, cpf, anoExer,
              anoBase);
}

void TExportaPlanilhaDados::CriaCabecalhoAlimentados(const QString&, const QString& contribuinte,
                                                     const QString& cpf, const QString& anoExer,
                                                     const QString& anoBase, bool prox)
{
    // The title passed in is ignored in favour of a fixed one. The dependents' layout fits because
    // both tables run from B to G.
    CriaCabecalhoDependentes(QStringLiteral("Alimentados"), contribuinte, cpf, anoExer, anoBase,
                             prox);
}

void TExportaPlanilhaDados::CriaCabecalhoRendimentosPJ(const QString& titulo,
                                                       const QString& contribuinte,
                                                       const QString& cpf, const QString& anoExer,
                                                       const QString& anoBase, bool)
{
    Cabecalho({"K", "B3:I3", "J3:K3", "B4:I4", "J4:K4"}, titulo, contribuinte, cpf, anoExer,
              anoBase);
}

void TExportaPlanilhaDados::CriaCabecalhoBens(const QString& titulo, const QString& contribuinte,
                                              const QString& cpf, const QString& anoExer,
                                              const QString& anoBase, bool)
{
    // The table is 27 columns wide, so the exercise and the CPF go to its far end, Z to AB. J to Y
    // in those rows stay unmerged but shaded.
    Cabecalho({"AB", "B3:I3", "Z3:AB3", "B4:I4", "Z4:AB4"}, titulo, contribuinte, cpf, anoExer,
              anoBase);
}

void TExportaPlanilhaDados::CriaCabecalhoPagamentosEfetuados(const QString& titulo,
                                                             const QString& contribuinte,
                                                             const QString& cpf,
                                                             const QString& anoExer,
                                                             const QString& anoBase, bool)
{
    Cabecalho({"H", "B3:E3", "G3:H3", "B4:E4", "G4:H4"}, titulo, contribuinte, cpf, anoExer,
              anoBase);
}

void TExportaPlanilhaDados::CriaCabecalhoDoacoes(const QString& titulo,
                                                 const QString& contribuinte, const QString& cpf,
                                                 const QString& anoExer, const QString& anoBase,
                                                 bool)
{
    // This is the one layout that asks for left alignment in row 3.
    Cabecalho({"F", "B3:D3", "E3:F3", "B4:C4", "E4:F4", true}, titulo, contribuinte, cpf, anoExer,
              anoBase);
}

void TExportaPlanilhaDados::CriaCabecalhoDividasOnus(const QString& titulo,
                                                     const QString& contribuinte,
                                                     const QString& cpf, const QString& anoExer,
                                                     const QString& anoBase, bool)
{
    Cabecalho({"K", "B3:F3", "J3:K3", "B4:F4", "J4:K4"}, titulo, contribuinte, cpf, anoExer,
              anoBase);
}

// ---- section tables ----

struct TExportaPlanilhaDados::TColunaTitulo
{
    const char* Coluna;
    double Largura;   // 0: Excel's default
    QString Titulo;
};

void TExportaPlanilhaDados::Titulos(int linha, const QList<TColunaTitulo>& colunas)
{
    // The row is a sheet number counted from 1. A width of 0 leaves the column as it is, and an
    // empty title sets the width without touching the cell, for a column whose title is elsewhere.
    for (const TColunaTitulo& t : colunas) {
        if (t.Largura > 0)
            Largura(QString::fromLatin1(t.Coluna), t.Largura);
        if (!t.Titulo.isEmpty())
            Texto(QString::fromLatin1(t.Coluna) + QString::number(linha), t.Titulo);
    }
}

// Writes two title rows and one data row. Both occupation tables are read before the data goes in,
// and a failed lookup is returned to GerarPlanilhaDados, which then gives up the whole workbook.
ResultadoSimples
TExportaPlanilhaDados::PreencheeContribuinte(const TDeclaracao& declaracao,
                                             const TOutrasInformacoesContribuinte& outras)
{
    const TDadosContribuinte& dc = declaracao.DadosContribuinte();
    Texto(QStringLiteral("B6"), QStringLiteral("Dados Pessoais"));
    MesclarCelulas(QStringLiteral("B6:L6"));
    Texto(QStringLiteral("M6"), QStringLiteral("Dados Profissionais"));
    MesclarCelulas(QStringLiteral("M6:N6"));
    Texto(QStringLiteral("O6"), QStringLiteral("IRRF Pago no Ano Anterior"));
    MesclarCelulas(QStringLiteral("O6:P6"));
    Texto(QStringLiteral("Q6"), QStringLiteral("Observações"));
    // The title of Q covers two rows. Its text is in Q6, which is why the row 7 list gives Q a
    // width and no title.
    MesclarCelulas(QStringLiteral("Q6:Q7"));
    AlinharCentro(QStringLiteral("Q6:Q7"));
    Titulos(7, {{"B", 8, QStringLiteral("Origem")},
                {"C", 15, QStringLiteral("CPF")},
                {"D", 39, QStringLiteral("Nome Completo")},
                {"E", 15, QStringLiteral("Data de Nascimento")},
                {"F", 37, QStringLiteral("E-Mail")},
                {"G", 3.43, QStringLiteral("DDD")},
                {"H", 11, QStringLiteral("Telefone")},
                {"I", 3.43, QStringLiteral("DDD")},
                {"J", 11, QStringLiteral("Celular")},
                {"K", 20, QStringLiteral("Título Eleitoral")},
                {"L", 12, QStringLiteral("Doença Grave?")},
                {"M", 31, QStringLiteral("Natureza da Ocupação")},
                {"N", 31, QStringLiteral("Ocupação Principal")},
                {"O", 10, QStringLiteral("Valor")},
                {"P", 10, QStringLiteral("Qde. Quotas")},
                {"Q", 37, QString()}});
    // The two title rows are formatted separately, so each gets its own medium outline.
    FormatarTitulos(QStringLiteral("B6:Q6"));
    FormatarTitulos(QStringLiteral("B7:Q7"));
    // Text format keeps the leading zeros of a number typed over the cell later. Texto() does not
    // change the format, so setting it before the content is fine.
    Formato(QStringLiteral("K8"), QStringLiteral("@"));

    const Resultado<QString> natureza =
        TTabelasCodigo::LerNaturezaOcupacao(FExercicio, dc.NaturezaOcupacao());
    if (!natureza)
        return ResultadoSimples::Falha(natureza.Erro());
    const Resultado<QString> ocupacao =
        TTabelasCodigo::LerOcupacaoPrincipal(FExercicio, dc.OcupacaoPrincipal());
    if (!ocupacao)
        return ResultadoSimples::Falha(ocupacao.Erro());
    // The name comes from the taxpayer registry, looked up by the CPF without punctuation, and not
    // from the declaration.
    TContribuinte contribuinte(FExercicio);
    const QString nome = contribuinte.LerNomeContribuinte(declaracao.CpfSemPontuacao());

    // Index 7 is sheet row 8, right below the titles in row 7.
    const int l = 7;
    Texto(l, Coluna(u"B"), Origem());
    Texto(l, Coluna(u"C"), declaracao.Cpf());
    Texto(l, Coluna(u"D"), nome);
    Data(l, Coluna(u"E"), dc.DataNascimento());
    Texto(l, Coluna(u"F"), dc.Email());
    Texto(l, Coluna(u"G"), dc.DDD());
    Texto(l, Coluna(u"H"), dc.Telefone());
    Texto(l, Coluna(u"I"), dc.DDDCelular());
    Texto(l, Coluna(u"J"), dc.Celular());
    Texto(l, Coluna(u"K"), dc.TituloEleitor());
    Texto(l, Coluna(u"L"), QStringLiteral("Não"));
    Texto(l, Coluna(u"M"), dc.NaturezaOcupacao() + QStringLiteral(" - ") + natureza.Valor());
    Texto(l, Coluna(u"N"), dc.OcupacaoPrincipal() + QStringLiteral(" - ") + ocupacao.Valor());
    // Numero() parses an amount in the declaration's text form. This one is already a value, so
    // the cell is filled directly and given the same format.
    TCelula& valor = Celula(l, Coluna(u"O"));
    valor.Tipo = ETipo::Numero;
    valor.Numero = outras.ValorPago.EmDouble();
    valor.Formato = QStringLiteral("#,##0.00");
    // No number format is set for the quotas, so the count appears without the two decimals of the
    // amounts.
    TCelula& quotas = Celula(l, Coluna(u"P"));
    quotas.Tipo = ETipo::Numero;
    quotas.Numero = outras.Quotas;
    Texto(l, Coluna(u"Q"), outras.Observacao);
    return {};
}

ResultadoSimples TExportaPlanilhaDados::PreencheeEndereco(const TDeclaracao& declaracao)
{
    const TDadosContribuinte& dc = declaracao.DadosContribuinte();
    Titulos(6, {{"B", 8, QStringLiteral("Reside em?")},
                {"C", 20, QStringLiteral("Tipo")},
                {"D", 50, QStringLiteral("Logradouro")},
                {"E", 10, QStringLiteral("Número")},
                {"F", 20, QStringLiteral("Complemento")},
                {"G", 20, QStringLiteral("Bairo/Distrito")},
                {"H", 3.57, QStringLiteral("UF")},
                {"I", 0, QStringLiteral("Município")},
                {"J", 0, QStringLiteral("CEP")},
                {"K", 11, QStringLiteral("Endereço Novo")}});
    FormatarTitulos(QStringLiteral("B6:K6"));
    QString municipio = dc.MunicipioDescricao();
    // The description in the declaration comes first; the table is consulted when that is blank
    // and there is a code. With both blank the cell stays empty and no error is raised.
    if (municipio.trimmed().isEmpty() && !dc.MunicipioCodigo().trimmed().isEmpty()) {
        const Resultado<QString> m =
            TTabelasCodigo::LerMunicipio(FExercicio, dc.MunicipioCodigo());
        if (!m)
            return ResultadoSimples::Falha(m.Erro());
        municipio = m.Valor();
    }
    const int l = 6;
    // Code 105 gives BRASIL. Another code, and also an empty one, gives EXTERIOR.
    Texto(l, Coluna(u"B"),
          dc.PaisCodigo() == QLatin1String("105") ? QStringLiteral("BRASIL")
                                                  : QStringLiteral("EXTERIOR"));
    Texto(l, Coluna(u"C"), dc.TipoLogradouro());
    Texto(l, Coluna(u"D"), dc.Logradouro());
    Texto(l, Coluna(u"E"), dc.Numero());
    Texto(l, Coluna(u"F"), dc.Complemento());
    Texto(l, Coluna(u"G"), dc.Bairro());
    Texto(l, Coluna(u"H"), dc.UF());
    Texto(l, Coluna(u"I"), municipio);
    Texto(l, Coluna(u"J"), dc.Cep());
    // The answer starts as a fixed text; no field of the declaration feeds it.
    Texto(l, Coluna(u"K"), QStringLiteral("NÃO"));
    InsereBorda(QStringLiteral("B7:K7"));
    InsereBordaAoRedor(QStringLiteral("B7:K7"), 3);
    return {};
}

void TExportaPlanilhaDados::PreencheeConjuge(const TDeclaracao& declaracao)
{
    Titulos(6, {{"B", 30, QStringLiteral("CPF")},
                {"C", 80, QStringLiteral("Nome")},
                {"D", 30, QStringLiteral("Bens na declaração?")}});
    FormatarTitulos(QStringLiteral("B6:D6"));
    const TDependentes& deps = declaracao.Dependentes();
    // The spouse is searched for among the dependents. The first one with code 11 fills the single
    // data row, index 6 or sheet row 7, and ends the search. Converting to a number lets " 11 "
    // match as well as "11".
    for (int i = 0; i < deps.Count(); ++i) {
        const TDependente& d = deps.Items(i);
        if (d.Codigo().trimmed().toInt() == 11) {
            Texto(6, Coluna(u"B"), d.Cpf());
            Texto(6, Coluna(u"C"), d.Nome());
            Texto(6, Coluna(u"D"), QStringLiteral("SIM"));
            break;
        }
    }
    // The frame is drawn even when no spouse was found, which leaves an empty row to fill in.
    InsereBorda(QStringLiteral("B7:D7"));
    InsereBordaAoRedor(QStringLiteral("B7:D7"), 3);
}

void TExportaPlanilhaDados::PreencheeDependentes(const TDeclaracao& declaracao)
{
    Titulos(6, {{"B", 8.5, QStringLiteral("Origem")},
                {"C", 38, QStringLiteral("Cód./Descrição")},
                {"D", 83, QStringLiteral("Nome Completo")},
                {"E", 16, QStringLiteral("Data de Nascimento")},
                {"F", 16, QStringLiteral("CPF")},
                {"G", 16, QStringLiteral("IRPF ") + FAnoExer}});
    FormatarTitulos(QStringLiteral("B6:G6"));
    const TDependentes& deps = declaracao.Dependentes();
    for (int i = 0; i < deps.Count(); ++i) {
        const TDependente& d = deps.Items(i);
        // The first dependent goes to index 6, which is sheet row 7. The range text for the
        // borders needs l + 1 to name that same row.
        const int l = 6 + i;
        Texto(l, Coluna(u"B"), Origem());
        Texto(l, Coluna(u"C"), d.Codigo() + QStringLiteral(" - "));
        Texto(l, Coluna(u"D"), d.Nome());
        Data(l, Coluna(u"E"), d.DataNascimento());
        Texto(l, Coluna(u"F"), d.Cpf());
        InsereBorda(QStringLiteral("B%1:G%1").arg(l + 1));
    }
    // With three dependents the outline is "B7:G9". With none it is "B7:G6", which Faixa reads as
    // "B6:G7", so the frame encloses the title row and one empty row.
    InsereBordaAoRedor(QStringLiteral("B7:G%1").arg(6 + deps.Count()), 3);
}

void TExportaPlanilhaDados::PreencheeAlimentados(const TDeclaracao& declaracao)
{
    Titulos(6, {{"B", 8.5, QStringLiteral("Origem")},
                {"C", 13, QStringLiteral("Reside em?")},
                {"D", 17, QStringLiteral("CPF")},
                {"E", 90, QStringLiteral("Nome Completo")},
                {"F", 20, QStringLiteral("Data de Nascimento")},
                {"G", 20, QStringLiteral("IRPF") + FAnoExer}});
    FormatarTitulos(QStringLiteral("B6:G6"));
    const TAlimentandos& lista = declaracao.Alimentandos();
    for (int i = 0; i < lista.Count(); ++i) {
        const TAlimentando& a = lista.Items(i);
        const int l = 6 + i;
        Texto(l, Coluna(u"B"), Origem());
        // The value "0" gives Brasil; other values, an empty one included, give Exterior.
        Texto(l, Coluna(u"C"),
              a.Residente() == QLatin1String("0") ? QStringLiteral("Brasil")
                                                  : QStringLiteral("Exterior"));
        Texto(l, Coluna(u"D"), a.Cpf());
        Texto(l, Coluna(u"E"), a.Nome());
        Data(l, Coluna(u"F"), a.DataNascimento());
    }
}

void TExportaPlanilhaDados::PreencheeRendimentosPJ(const TDeclaracao& declaracao,
                                                   const QString& nome, const QString& cpf,
                                                   bool proxExercicio)
{
    Titulos(6, {{"B", 8.5, QStringLiteral("Origem")},
                {"C", 14, QStringLiteral("Recebido por:")},
                {"D", 26, QStringLiteral("Nome do Dependente")},
                {"E", 34, QStringLiteral("Nome da Fonte Pagadora")},
                {"F", 26, QStringLiteral("CPF/CNPJ da Fonte Pagadora")},
                {"G", 16, QStringLiteral("Rendimento (R$)")},
                {"H", 16, QStringLiteral("Previdência (R$)")},
                {"I", 16, QStringLiteral("IRRF (R$)")},
                {"J", 16, QStringLiteral("13o Salário (R$)")},
                {"K", 20, QStringLiteral("IRRF sobre 13o (R$)")}});
    FormatarTitulos(QStringLiteral("B6:K6"));
    int l = 6;
    // Writes one paying source and moves to the next row. The row counter is captured by
    // reference, so both loops below build one continuous list: if the taxpayer has two sources,
    // in sheet rows 7 and 8, the first one of a dependent goes to row 9.
    const auto linha = [&](const TRendPJItem& f, const QString& recebidoPor,
                           const QString& nomeDependente) {
        Texto(l, Coluna(u"B"), Origem());
        Texto(l, Coluna(u"C"), recebidoPor);
        Texto(l, Coluna(u"D"), nomeDependente);
        Texto(l, Coluna(u"E"), f.NomeFontePagadora());
        Texto(l, Coluna(u"F"), f.NIFontePagadora());
        // For the next exercise the sources are still listed, but their amount cells are not
        // written.
        if (!proxExercicio) {
            Numero(l, Coluna(u"G"), f.RendRecebidoPJ());
            Numero(l, Coluna(u"H"), f.ContribuicaoPrevOficial());
            Numero(l, Coluna(u"I"), f.ImpostoRetidoFonte());
            Numero(l, Coluna(u"J"), f.DecimoTerceiro());
            Numero(l, Coluna(u"K"), f.IRRFDecimoTerceiro());
        }
        ++l;
    };
    const TRendPJ& pj = declaracao.RendimentosPJ();
    // The taxpayer's own sources are labelled with the CPF and name passed in, whereas those of
    // dependents carry a CPF and name in the item itself.
    for (int i = 0; i < pj.ColecaoRendPJTitular().Count(); ++i)
        linha(pj.ColecaoRendPJTitular().Items(i), FormatarCpf(cpf), nome);
    for (int i = 0; i < pj.ColecaoRendPJDependentes().Count(); ++i) {
        const TRendPJItem& f = pj.ColecaoRendPJDependentes().Items(i);
        linha(f, f.CpfDependente(), f.NomeDependente());
    }
}

void TExportaPlanilhaDados::PreencherBens(const TDeclaracao& declaracao, bool proxExercicio)
{
    const int e = Exercicio();
    // For exercise 2024 the two balance columns read 2022 and 2023. For the next exercise both
    // move forward by one, to 2023 and 2024.
    const QString y1 = QString::number(proxExercicio ? e - 1 : e - 2);
    const QString y2 = QString::number(proxExercicio ? e : e - 1);
    Titulos(6, {{"B", 8.5, QStringLiteral("Origem")},
                {"C", 9, QStringLiteral("Código")},
                {"D", 12, QStringLiteral("Localização")},
                {"E", 35, QStringLiteral("Descrição")},
                {"F", 21, QStringLiteral("Situação em 31/12/") + y1 + QStringLiteral("(R$)")},
                {"G", 21, QStringLiteral("Situação em 31/12/") + y2 + QStringLiteral("(R$)")},
                {"H", 14, QStringLiteral("Data da Aquisição")},
                {"I", 17, QStringLiteral("Valor de Aquisição(R$)")},
                {"J", 19, QStringLiteral("Inscrição Municipal (IPTU)")},
                {"K", 14, QStringLiteral("Logradouro")},
                {"L", 14, QStringLiteral("Número")},
                {"M", 14, QStringLiteral("Complemento")},
                {"N", 14, QStringLiteral("Bairro/Distrito")},
                {"O", 10, QStringLiteral("UF")},
                {"P", 14, QStringLiteral("Município")},
                {"Q", 14, QStringLiteral("CEP")},
                {"R", 19, QStringLiteral("Área do Totaldo Imóvel")},
                {"S", 16, QStringLiteral("Unidade m2/hectare")},
                {"T", 19, QStringLiteral("Registrado em Cartório?")},
                {"U", 17, QStringLiteral("Matrícula do Imóvel")},
                {"V", 17, QStringLiteral("Nome Cartório")},
                {"W", 14, QStringLiteral("Data da Venda")},
                {"X", 17, QStringLiteral("Valor da Venda(R$)")},
                {"Y", 19, QStringLiteral("CPF/CNPJ do Comprador")},
                {"Z", 25, QStringLiteral("Nome Comprador")},
                {"AA", 10, QStringLiteral("IRPF") + QString::number(e)},
                {"AB", 10, QStringLiteral("RENAVAM")}});
    FormatarTitulos(QStringLiteral("B6:AB6"));
    const TBens& bens = declaracao.Bens();
    for (int i = 0; i < bens.Count(); ++i) {
        const TBem& b = bens.Items(i);
        const int l = 6 + i;
        Texto(l, Coluna(u"B"), Origem());
        Texto(l, Coluna(u"C"), b.Codigo());
        Texto(l, Coluna(u"D"), b.NomePais());
        Texto(l, Coluna(u"E"), b.Discriminacao());
        // The balance that closes this declaration is the one that opens the next. It therefore
        // moves to the earlier column, F, and G is left to be filled in.
        if (proxExercicio) {
            Numero(l, Coluna(u"F"), b.ValorExercicioAtual());
        } else {
            Numero(l, Coluna(u"F"), b.ValorExercicioAnterior());
            Numero(l, Coluna(u"G"), b.ValorExercicioAtual());
        }
        const int grupo = b.Grupo().trimmed().toInt();
        const bool registro = !b.RegistroBem().trimmed().isEmpty();
        // The registration goes to the column that suits the asset: J for group 1, and AB for
        // group 2 with code "01". For other assets, or when it is blank, both cells stay
        // unwritten.
        if (grupo == 1 && registro) {
            Texto(l, Coluna(u"J"), b.RegistroBem());
            Celula(l, Coluna(u"J")).Formato = QStringLiteral("@");
        }
        if (grupo == 2 && b.Codigo() == QLatin1String("01") && registro) {
            Texto(l, Coluna(u"AB"), b.RegistroBem());
            Celula(l, Coluna(u"AB")).Formato = QStringLiteral("@");
        }
    }
}

void TExportaPlanilhaDados::PreencherDividasOnus(const TDeclaracao& declaracao, bool proxExercicio)
{
    const int e = Exercicio();
    const QString y1 = QString::number(proxExercicio ? e - 1 : e - 2);
    // The later year also appears in the title of the payments column, G, besides the balance in
    // F.
    const QString y2 = QString::number(proxExercicio ? e : e - 1);
    Titulos(6, {{"B", 8.5, QStringLiteral("Origem")},
                {"C", 9, QStringLiteral("Código")},
                {"D", 23, QStringLiteral("Descrição")},
                {"E", 21, QStringLiteral("Situação em 31/12/") + y1 + QStringLiteral("(R$)")},
                {"F", 21, QStringLiteral("Situação em 31/12/") + y2 + QStringLiteral("(R$)")},
                {"G", 21, QStringLiteral("Valor Pago em ") + y2},
                {"H", 16, QStringLiteral("Data da Aquisição")},
                {"I", 16, QStringLiteral("Valor")},
                {"J", 14, QStringLiteral("CPF/CNPJ")},
                {"K", 14, QStringLiteral("Adiquirido de:")},
                {"L", 14, QString()},
                {"M", 16, QString()}});
    // The range stops at K: L and M receive a width above but neither a title nor a fill.
    FormatarTitulos(QStringLiteral("B6:K6"));
    const TDividas& dividas = declaracao.Dividas();
    for (int i = 0; i < dividas.Count(); ++i) {
        const TDivida& d = dividas.Items(i);
        const int l = 6 + i;
        Texto(l, Coluna(u"B"), Origem());
        Texto(l, Coluna(u"C"), d.Codigo());
        Texto(l, Coluna(u"D"), d.Discriminacao());
        // As with the assets, the closing balance becomes the opening one. The new balance and the
        // amount paid are left blank, since they belong to a year that is still to be declared.
        if (proxExercicio) {
            Numero(l, Coluna(u"E"), d.ValorExercicioAtual());
        } else {
            Numero(l, Coluna(u"E"), d.ValorExercicioAnterior());
            Numero(l, Coluna(u"F"), d.ValorExercicioAtual());
            Numero(l, Coluna(u"G"), d.ValorPgtoAnual());
        }
    }
}

void TExportaPlanilhaDados::PreencherDoacoes(const TDeclaracao& declaracao, bool proxExercicio)
{
    Titulos(6, {{"B", 9, QStringLiteral("Código")},
                {"C", 21, QStringLiteral("CNPJ do Fundo")},
                {"D", 25, QStringLiteral("Nome do Fundo")},
                {"E", 21, QStringLiteral("Valor Pago")},
                {"F", 21, QStringLiteral("Valor não Dedutível")}});
    FormatarTitulos(QStringLiteral("B6:F6"));
    const TDoacoes& doacoes = declaracao.Doacoes();
    for (int i = 0; i < doacoes.Count(); ++i) {
        const TDoacao& d = doacoes.Items(i);
        const int l = 6 + i;
        Texto(l, Coluna(u"B"), d.Codigo());
        Texto(l, Coluna(u"C"), d.NiBeneficiario());
        Texto(l, Coluna(u"D"), d.NomeBeneficiario());
        // The funds are listed in both cases; for the next exercise their two amounts are left
        // out.
        if (!proxExercicio) {
            Numero(l, Coluna(u"E"), d.ValorPago());
            Numero(l, Coluna(u"F"), d.ParcelaNaoDedutivel());
        }
    }
}

void TExportaPlanilhaDados::PreencherPagamentosEfetuados(const TDeclaracao& declaracao,
                                                         bool proxExercicio)
{
    Titulos(6, {{"B", 9, QStringLiteral("Código")},
                {"C", 21, QStringLiteral("Nome do Beneficiário")},
                {"D", 19, QStringLiteral("CPF/CNPJ do Beneficiário")},
                {"E", 19, QStringLiteral("Despesas Realizada com")},
                {"F", 21, QStringLiteral("Nome do Dependente")},
                {"G", 15, QStringLiteral("Valor Pago")},
                {"H", 17, QStringLiteral("Parcela não Dedutível")}});
    FormatarTitulos(QStringLiteral("B6:H6"));
    const TPagamentos& pagamentos = declaracao.Pagamentos();
    for (int i = 0; i < pagamentos.Count(); ++i) {
        const TPagamento& p = pagamentos.Items(i);
        const int l = 6 + i;
        Texto(l, Coluna(u"B"), p.Codigo());
        Texto(l, Coluna(u"C"), p.NomeBeneficiario());
        Texto(l, Coluna(u"D"), p.NiBeneficiario());
        // A type other than T, D or A leaves this text empty, and Texto() then makes an empty
        // cell.
        QString com;
        if (p.Tipo() == QLatin1String("T"))
            com = QStringLiteral("TITULAR");
        else if (p.Tipo() == QLatin1String("D"))
            com = QStringLiteral("DEPENDENTE");
        else if (p.Tipo() == QLatin1String("A"))
            com = QStringLiteral("ALIMENTADO");
        Texto(l, Coluna(u"E"), com);
        // A payment for the taxpayer has no other person to name, so F is filled for dependents
        // and for those who receive alimony.
        if (p.Tipo() == QLatin1String("D") || p.Tipo() == QLatin1String("A"))
            Texto(l, Coluna(u"F"), p.DependenteOuAlimentando());
        if (!proxExercicio) {
            Numero(l, Coluna(u"G"), p.ValorPago());
            Numero(l, Coluna(u"H"), p.ParcelaNaoDedutivel());
        }
    }
}

// ---- the whole workbook ----

TOutrasInformacoesContribuinte OutrasInformacoes(const str_Declaracao& declaracao,
                                                 const QString& observacao)
{
    // Gathers what the taxpayer tab shows beyond the declaration file: the quotas and the amount
    // paid come from the record passed in, and the note comes from the caller.
    TOutrasInformacoesContribuinte r;
    r.Observacao = observacao;
    r.Quotas = declaracao.QtdeQuotas;
    r.ValorPago = declaracao.ValorPago;
    return r;
}

// Gives the path of the saved workbook, or the first failure met. Saving comes after the ten tabs
// are filled, so a failed table lookup leaves an earlier workbook in its place.
Resultado<QString> GerarPlanilhaDados(const TExercicio& exercicio,
                                      const TPedidoPlanilhaDados& pedido)
{
    TDeclaracao declaracao;
    const QString arquivo =
        BuscaDiretorioXML(exercicio.AnoTrabalho(), pedido.ExercicioArquivo, pedido.Cpf, false);
    // CarregarXml returns 0 on success. A file that was not found and one that could not be read
    // lead to the same message.
    if (arquivo.isEmpty() || declaracao.CarregarXml(arquivo) != 0) {
        return Resultado<QString>::Falha(
            QStringLiteral("A declaração de %1 (CPF %2) do exercício %3 não foi encontrada ou "
                           "não pôde ser lida.")
                .arg(pedido.Nome, FormatarCpf(pedido.Cpf), pedido.ExercicioArquivo));
    }
    QString caminho = pedido.Destino;
    // A destination in the request is used as it stands; without one, the path is made from the
    // taxpayer's XLS folder and the standard file name.
    if (caminho.isEmpty()) {
        const Resultado<QString> pasta = exercicio.PastaXLS(pedido.Cpf);
        if (!pasta)
            return Resultado<QString>::Falha(pasta.Erro());
        caminho = JuntarCaminho({pasta.Valor(), NomePlanilhaDados(pedido.Cpf)});
    }

    TExportaPlanilhaDados p(exercicio);
    // Needed before the first tab is filled, because Origem() and the years in the column titles
    // come from it. It is the exercise of the file that was read, while the headings use the years
    // the request gives for them.
    p.FAnoExer = pedido.ExercicioArquivo;
    using TCabecalho = void (TExportaPlanilhaDados::*)(
        const QString&, const QString&, const QString&, const QString&, const QString&, bool);
    // The name labels the tab and the title goes into row 5. They differ in one case, "Rendimentos
    // PJ", which is titled "Fontes Pagadoras".
    struct TAbaPlanilha
    {
        QString Nome;
        QString Titulo;
        TCabecalho Cabecalho;
    };
    // Listed from the last tab to the first, because additions go to the front: "Contribuinte" is
    // added last, so it comes first in the workbook and is the tab that opens.
    const TAbaPlanilha abas[] = {
        {QStringLiteral("Dívidas e Ônus"), QStringLiteral("Dívidas e Ônus"),
         &TExportaPlanilhaDados::CriaCabecalhoDividasOnus},
        {QStringLiteral("Doações"), QStringLiteral("Doações"),
         &TExportaPlanilhaDados::CriaCabecalhoDoacoes},
        {QStringLiteral("Pagamentos Efetuados"), QStringLiteral("Pagamentos Efetuados"),
         &TExportaPlanilhaDados::CriaCabecalhoPagamentosEfetuados},
        {QStringLiteral("Bens"), QStringLiteral("Bens"),
         &TExportaPlanilhaDados::CriaCabecalhoBens},
        {QStringLiteral("Rendimentos PJ"), QStringLiteral("Fontes Pagadoras"),
         &TExportaPlanilhaDados::CriaCabecalhoRendimentosPJ},
        {QStringLiteral("Alimentados"), QStringLiteral("Alimentados"),
         &TExportaPlanilhaDados::CriaCabecalhoAlimentados},
        {QStringLiteral("Dependentes"), QStringLiteral("Dependentes"),
         &TExportaPlanilhaDados::CriaCabecalhoDependentes},
        {QStringLiteral("Cônjuge"), QStringLiteral("Cônjuge"),
         &TExportaPlanilhaDados::CriaCabecalhoConjuge},
        {QStringLiteral("Endereço"), QStringLiteral("Endereço"),
         &TExportaPlanilhaDados::CriaCabecalhoEndereco},
        {QStringLiteral("Contribuinte"), QStringLiteral("Contribuinte"),
         &TExportaPlanilhaDados::CriaCabecalhoContribuinte},
    };
    const bool prox = pedido.ProximoExercicio;
    // The index ties the array to the switch below. A tab added or moved in the array needs the
    // same change in the cases and, when the count changes, in this limit.
    for (int i = 0; i < 10; ++i) {
        const TAbaPlanilha& a = abas[i];
        // The tab has to exist before its heading and table are written, since both go to the
        // newest tab. The first call also empties the list.
        p.AdicionaPlanilha(a.Nome, i == 0);
        (p.*a.Cabecalho)(a.Titulo, pedido.Nome, pedido.Cpf, pedido.ExercicioCabecalho,
                         pedido.AnoBaseCabecalho, prox);
        // The default value stands for success. Just the address and taxpayer tabs replace it,
        // because they read code tables and can fail.
        ResultadoSimples r;
        switch (i) {
        case 0: p.PreencherDividasOnus(declaracao, prox); break;
        case 1: p.PreencherDoacoes(declaracao, prox); break;
        case 2: p.PreencherPagamentosEfetuados(declaracao, prox); break;
        case 3: p.PreencherBens(declaracao, prox); break;
        case 4: p.PreencheeRendimentosPJ(declaracao, pedido.Nome, pedido.Cpf, prox); break;
        case 5: p.PreencheeAlimentados(declaracao); break;
        case 6: p.PreencheeDependentes(declaracao); break;
        case 7: p.PreencheeConjuge(declaracao); break;
        case 8: r = p.PreencheeEndereco(declaracao); break;
        default: r = p.PreencheeContribuinte(declaracao, pedido.Outras); break;
        }
        if (!r)
            return Resultado<QString>::Falha(r.Erro());
        // An optional callback, run after a tab is complete: ten times in a full run, and not for
        // a tab that failed.
        if (pedido.AposPlanilha)
            pedido.AposPlanilha();
    }
    p.RemovePlanilha(11);
    const ResultadoSimples salvo = p.Salvar(caminho, true);
    if (!salvo)
        return Resultado<QString>::Falha(salvo.Erro());
    // Reached after a successful save. The opening itself is done by the destructor of p, as this
    // function returns.
    p.AbrirPlanilha(pedido.Abrir);
    return caminho;
}
