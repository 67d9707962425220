// The registry's text and workbook exports, written with libxlsxwriter.

#include "ExportacaoPlanilhas.h"

#include <common/Documentos.h>
#include <common/Log.h>
#include <common/RotinasTexto.h>
#include <common/Valor.h>
#include <data/legado/TLinhaListView.h>
#include <platform/Cp1252.h>
#include <platform/GravacaoSegura.h>

#include <QRegularExpression>

#include <zip.h>

#include <algorithm>
#include <vector>
#include <platform/TServicosPrograma.h>

#include <QAbstractItemModel>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <map>
#include <utility>

namespace {

// Turns grids and lists into semicolon-separated text files or workbooks. The text exports collect
// rows of fields and hand them to GravarCsv, which escapes them through LinhaCsv, encodes them and
// replaces the target in one write. The workbook exports share TPastaTrabalho and need its order
// kept: Abrir, then sheets and cells through Pasta(), then Concluir, which closes the scratch
// workbook, rewrites its numbers and copies the bytes over the target. Leaving before Concluir
// abandons the scratch file and leaves the target as it was.
const QString ORIGEM = QStringLiteral("ExportarXLSCSV");
constexpr lxw_color_t CINZA = 0xC0C0C0;

// Logs the cause under the failing step and gives the same cause back, so an export can log and
// leave in a single return.
ResultadoSimples Falha(const QString& passo, const QString& causa)
{
    RegistrarLog(ORIGEM, passo, QStringLiteral("Erro : ") + causa);
    return ResultadoSimples::Falha(causa);
}

QString Titulo(const QAbstractItemModel& g, int coluna)
{
    return g.headerData(coluna, Qt::Horizontal, Qt::DisplayRole).toString();
}

QString Celula(const QAbstractItemModel& g, int linha, int coluna)
{
    // A column past the end reads as empty text, so the exports can ask for fixed column numbers,
    // up to 28, of a narrower grid. The row isn't checked: callers stay below rowCount().
    if (coluna >= g.columnCount())
        return {};
    return g.data(g.index(linha, coluna)).toString();
}

// The workbook writer prints every number with 16 significant digits, so that an amount typed
// as 98.866,15 (whose nearest double is a hair below it) would be stored as 98866.14999999999.
// The numeric cells of the finished sheets are written again with the shortest text that reads
// back as the same double ("98866.15"); nothing else in the file changes.
QByteArray NumerosCurtos(const QByteArray& folha)
{
    // Matches only a cell whose <v> directly follows the opening tag, so a cell with a formula
    // element in between is left alone. Group 1 is the attribute text, group 2 the number.
    static const QRegularExpression celula(
        QStringLiteral("<c ([^>]*)><v>([-+0-9.Ee]+)</v></c>"));
    const QString texto = QString::fromUtf8(folha);
    QString saida;
    saida.reserve(texto.size());
    // Everything before this position has already been copied to the output. A skipped match
    // doesn't move it, so the skipped text goes out with the next copied piece.
    qsizetype desde = 0;
    QRegularExpressionMatchIterator it = celula.globalMatch(texto);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // A t attribute means that <v> holds an index or a code, not an amount. It may come first
        // or after other attributes, hence the two tests.
        if (m.captured(1).contains(QLatin1String(" t=")) || m.captured(1).startsWith(u't'))
            continue;   // shared strings, booleans, errors
        bool ok = false;
        const double numero = m.captured(2).toDouble(&ok);
        if (!ok)
            continue;
        // Copies the untouched text up to the number, writes the short form in its place and
        // resumes just after the old digits, so tags and attributes pass through as they were.
        saida += QStringView(texto).mid(desde, m.capturedStart(2) - desde);
        saida += QString::number(numero, 'g', QLocale::FloatingPointShortest);
        desde = m.capturedEnd(2);
    }
    // The tail after the last rewritten number. With no match at all the position is still 0 and
    // the whole sheet is copied unchanged.
    saida += QStringView(texto).mid(desde);
    return saida.toUtf8();
}

// Replaces each worksheet entry of the finished workbook with the output of NumerosCurtos. libzip
// keeps the replacements pending until zip_close, so a failure halfway can be dropped without
// leaving a half-changed file.
ResultadoSimples ReescreverNumeros(const QString& caminho)
{
    int erro = 0;
    zip_t* zip = zip_open(QFile::encodeName(caminho).constData(), 0, &erro);
    if (!zip)
        return ResultadoSimples::Falha(QStringLiteral("A planilha não pôde ser reaberta."));
    std::vector<QByteArray> conteudos;   // alive until the archive is closed
    const zip_int64_t n = zip_get_num_entries(zip, 0);
    // The count is signed and can be negative on error; the max keeps such a value from becoming a
    // huge size in the cast.
    conteudos.reserve(static_cast<std::size_t>(std::max<zip_int64_t>(n, 0)));
    bool falhou = false;
    for (zip_int64_t i = 0; i < n && !falhou; ++i) {
        const QString nome = QString::fromUtf8(zip_get_name(zip, static_cast<zip_uint64_t>(i), 0));
        // Styles, shared strings and the other entries are passed over and stay as the workbook
        // writer made them.
        if (!nome.startsWith(QLatin1String("xl/worksheets/sheet")))
            continue;
        zip_stat_t info;
        zip_file_t* arquivo = zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0);
        // The entry is opened first, so when only the size query fails there is still an open
        // handle to close before leaving.
        if (!arquivo || zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &info) != 0) {
            if (arquivo)
                zip_fclose(arquivo);
            falhou = true;
            break;
        }
        QByteArray bytes(static_cast<qsizetype>(info.size), Qt::Uninitialized);
        const zip_int64_t lidos = zip_fread(arquivo, bytes.data(), info.size);
        zip_fclose(arquivo);
        // A short read and the error value -1 both end here, so a truncated sheet is never put
        // back into the workbook.
        if (lidos != static_cast<zip_int64_t>(info.size)) {
            falhou = true;
            break;
        }
        conteudos.push_back(NumerosCurtos(bytes));
        const QByteArray& novo = conteudos.back();
        // The last argument, 0, leaves the buffer with the caller: libzip keeps the pointer and
        // reads it during zip_close. That is why the bytes live in conteudos and not in a variable
        // of the loop.
        zip_source_t* fonte = zip_source_buffer(zip, novo.constData(),
                                                static_cast<zip_uint64_t>(novo.size()), 0);
        // A successful replace passes the source to the archive. When it fails the source still
        // belongs to this code and has to be freed here.
        if (!fonte || zip_file_replace(zip, static_cast<zip_uint64_t>(i), fonte, 0) != 0) {
            if (fonte)
                zip_source_free(fonte);
            falhou = true;
        }
    }
    if (falhou) {
        // Drops the pending replacements and releases the handle without writing the file.
        zip_discard(zip);
        return ResultadoSimples::Falha(QStringLiteral("A planilha não pôde ser reescrita."));
    }
    if (zip_close(zip) != 0) {
        // A failed zip_close leaves the archive open, so it still has to be discarded to free it.
        zip_discard(zip);
        return ResultadoSimples::Falha(QStringLiteral("A planilha não pôde ser reescrita."));
    }
    return {};
}

// A workbook built in a scratch file of the system's temporary folder, then written over the
// target as a whole (GravarArquivoAtomico): a failure keeps the older file, and a new workbook
// gets the permissions any new file of the folder gets (an older one keeps its own).
class TPastaTrabalho
{
public:
    // Only records the target and the scratch name pattern; no file exists until Abrir.
    explicit TPastaTrabalho(const QString& arquivo)
        : FArquivo(arquivo),
          FTemporario(QDir::tempPath() + QStringLiteral("/fiscor_planilha_XXXXXX"))
    {}
    // Runs the close only when Concluir was not reached, for example after a failed login lookup.
    // It frees the workbook and writes at most the scratch file, which FTemporario removes
    // afterwards, as members are destroyed after this body.
    ~TPastaTrabalho()
    {
        if (FPasta)
            workbook_close(FPasta);
    }
    // A copy would hold the same workbook pointer and close it a second time.
    TPastaTrabalho(const TPastaTrabalho&) = delete;
    TPastaTrabalho& operator=(const TPastaTrabalho&) = delete;

    ResultadoSimples Abrir()
    {
        if (!FTemporario.open())
            return ResultadoSimples::Falha(
                QStringLiteral("O arquivo %1 não pôde ser criado: %2")
                    .arg(QDir::toNativeSeparators(FArquivo), FTemporario.errorString()));
        // Opening was needed to create the file and fix its unique name. The workbook library
        // works by path, so the handle is closed before the name is passed on.
        FTemporario.close();
        FPasta = workbook_new(QFile::encodeName(FTemporario.fileName()).constData());
        if (!FPasta)
            return ResultadoSimples::Falha(QStringLiteral("A planilha %1 não pôde ser iniciada.")
                                               .arg(QDir::toNativeSeparators(FArquivo)));
        return {};
    }
    // Valid between a successful Abrir and Concluir; the sheets and formats made from it belong to
    // the workbook and end with it.
    lxw_workbook* Pasta() const { return FPasta; }

    // Call it once, after a successful Abrir and after the last cell is written. The target is
    // touched only by the final statement, so each earlier failure leaves the older file in place.
    ResultadoSimples Concluir()
    {
        const lxw_error erro = workbook_close(FPasta);
        // workbook_close frees the workbook even when it reports an error. Clearing the pointer
        // before the check keeps the destructor from closing it again.
        FPasta = nullptr;
        if (erro != LXW_NO_ERROR)
            return ResultadoSimples::Falha(QStringLiteral("A planilha %1 não pôde ser gravada: %2")
                                               .arg(QDir::toNativeSeparators(FArquivo),
                                                    QString::fromUtf8(lxw_strerror(erro))));
        // The numbers are rewritten while the workbook is still the scratch file, and after the
        // close, because the zip archive doesn't exist before that.
        const ResultadoSimples numeros = ReescreverNumeros(FTemporario.fileName());
        if (!numeros)
            return ResultadoSimples::Falha(numeros.Erro() + QLatin1Char(' ')
                                           + QDir::toNativeSeparators(FArquivo));
        QFile feita(FTemporario.fileName());
        if (!feita.open(QIODevice::ReadOnly))
            return ResultadoSimples::Falha(
                QStringLiteral("A planilha %1 não pôde ser lida: %2")
                    .arg(QDir::toNativeSeparators(FArquivo), feita.errorString()));
        const QByteArray conteudo = feita.readAll();
        // readAll has no failure result and may return part of the data, so the device's error
        // state is checked before the bytes can replace the target.
        if (feita.error() != QFileDevice::NoError)
            return ResultadoSimples::Falha(
                QStringLiteral("A planilha %1 não pôde ser lida: %2")
                    .arg(QDir::toNativeSeparators(FArquivo), feita.errorString()));
        return GravarArquivoAtomico(FArquivo, conteudo);
    }

private:
    QString FArquivo;
    QTemporaryFile FTemporario;
    lxw_workbook* FPasta = nullptr;
};

QByteArray Utf8(const QString& s)
{
    return s.toUtf8();
}

// Row and column count from 0. Empty text becomes a blank cell that still carries the format, so
// borders and fills show there; with a null format the library stores nothing for it.
void Escrever(lxw_worksheet* ws, int linha, int coluna, const QString& texto, lxw_format* f)
{
    if (texto.isEmpty())
        worksheet_write_blank(ws, static_cast<lxw_row_t>(linha), static_cast<lxw_col_t>(coluna),
                              f);
    else
        worksheet_write_string(ws, static_cast<lxw_row_t>(linha), static_cast<lxw_col_t>(coluna),
                               Utf8(texto).constData(), f);
}

// Takes the range in sheet notation, which counts rows from 1, and converts it to indexes from 0:
// "B3:E3" becomes row 2, columns 1 to 4. The range must span at least two cells, as the library
// refuses to merge one.
void Mesclar(lxw_worksheet* ws, const char* faixa, const QString& texto, lxw_format* f)
{
    const QByteArray t = Utf8(texto);
    worksheet_merge_range(ws, lxw_name_to_row(faixa), lxw_name_to_col(faixa),
                          lxw_name_to_row_2(faixa), lxw_name_to_col_2(faixa), t.constData(), f);
}

// The formats of the formatted workbook's data cells, with and without the border.
struct TFormatosDados
{
    lxw_format* texto = nullptr;
    lxw_format* numero = nullptr;
    lxw_format* data = nullptr;
    // Gets no number format of its own, so it shows as General.
    lxw_format* geral = nullptr;
};

TFormatosDados CriarFormatosDados(lxw_workbook* wb, bool borda)
{
    TFormatosDados f;
    // Pointers to the four fields let one loop create each format and give it the same border; the
    // number formats that tell them apart are set afterwards.
    lxw_format** todos[] = {&f.texto, &f.numero, &f.data, &f.geral};
    for (lxw_format** p : todos) {
        *p = workbook_add_format(wb);
        if (borda) {
            format_set_border(*p, LXW_BORDER_THIN);
            format_set_border_color(*p, LXW_COLOR_BLACK);
        }
    }
    format_set_num_format(f.texto, "@");
    format_set_num_format(f.numero, "#,##0.00");
    format_set_num_format(f.data, "dd/mm/yyyy");
    return f;
}

// A data cell as Excel would have typed it: amounts with a decimal comma become numbers and
// real dates become dates; everything else stays text.
void EscreverValor(lxw_worksheet* ws, int linha, int coluna, const QString& texto,
                   const TFormatosDados& f)
{
    const auto r = static_cast<lxw_row_t>(linha);
    const auto c = static_cast<lxw_col_t>(coluna);
    const QString t = texto.trimmed();
    // The comma is required before trying a number, so digits that may be a code stay text:
    // "1.234,56" is stored as 1234.56, while "1.234" and "12" are written as text. A text with a
    // comma that doesn't parse goes on to the date test.
    if (t.contains(QLatin1Char(','))) {
        if (const auto v = Valor::DeTextoBR(t)) {
            worksheet_write_number(ws, r, c, v->EmDouble(), f.numero);
            return;
        }
    }
    const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    // Workbook dates are counted from 1900, so "31/12/1899", though a valid date, is kept as text.
    if (d.isValid() && d.year() >= 1900) {
        lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0.0};
        worksheet_write_datetime(ws, r, c, &dt, f.data);
        return;
    }
    // Writes the text as received; the trimmed copy serves only for recognising numbers and dates.
    Escrever(ws, linha, coluna, texto, f.geral);
}

struct TGrupoTitulo
{
    const char* faixa;
    const char* texto;
};

// Group titles of the wide layout, on sheet row 3 over columns B to AC without gaps. The last one
// also covers row 4, so that column gets no separate title below it.
constexpr TGrupoTitulo GRUPOS_LARGO[] = {
    {"B3:E3", "Identificação"},
    {"F3:G3", "Integração Portal"},
    {"H3:J3", "Dados Pessoais"},
    {"K3:O3", "Declaração"},
    {"P3:R3", "Caixa"},
    {"S3:U3", "IRRF"},
    {"V3:X3", "Dados  Bancários"},
    {"Y3:AB3", "Honorário"},
    {"AC3:AC4", "Observações"},
};

// The narrow layout has no portal group, so the groups from "Dados Pessoais" on sit two columns
// further left than in the wide one.
constexpr TGrupoTitulo GRUPOS_ESTREITO[] = {
    {"B3:E3", "Identificação"}, {"F3:H3", "Dados Pessoais"}, {"I3:M3", "Declaração"},
    {"N3:P3", "Caixa"},         {"Q3:S3", "IRRF"},           {"T3:V3", "Dados  Bancários"},
    {"W3:Z3", "Honorário"},     {"AA3:AA4", "Observações"},
};

// Titles of sheet row 4 in grid order, shared by both layouts. The loops stop after the first 25,
// because "Observações" is already written by the merged group title.
constexpr const char* TITULOS_COLUNAS[] = {
    "CPF",         "Nome",  "Email",      "Grupo",     "Nascimento",  "Telefone", "Celular",
    "Tributação",  "Tipo",  "Status",     "Recibo",    "SituaçãoRFB", "Situação", "Saldo",
    "MédiaMensal", "Tipo",  "Valor",      "Quotas",    "Banco",       "Agência",  "C/Corrente",
    "Emissão",     "Valor", "Vencimento", "Pagamento", "Observações",
};

// One width for each column from A to AA, 27 in all; the loop in ExportaExcel relies on that
// count.
constexpr double LARGURAS_COLUNAS[] = {5,  12, 50, 24, 17, 12, 12, 12, 10, 10, 13, 13, 16, 9,
                                       15, 15, 11, 11, 9,  6,  8,  11, 11, 11, 12, 12, 50};

}   // namespace

QString CampoCsv(const QString& campo)
{
    static const QString FORMULA = QStringLiteral("=+-@\t\r");
    // The apostrophe goes in before the quoting, so it ends up inside the quotes: =A;"b" becomes
    // '=A;"b" and then "'=A;""b""".
    const QString texto =
        !campo.isEmpty() && FORMULA.contains(campo.at(0)) ? QLatin1Char('\'') + campo : campo;
    if (!texto.contains(QLatin1Char(';')) && !texto.contains(QLatin1Char('"'))
        && !texto.contains(QLatin1Char('\r')) && !texto.contains(QLatin1Char('\n')))
        return texto;
    QString r = texto;
    r.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + r + QLatin1Char('"');
}

QString NumeroCsv(const QString& numero)
{
    // Dots are accepted only between full groups of three digits: "1.234,56" and "1234,56" pass as
    // they are, while "1.23" goes to CampoCsv. The optional minus matters, since CampoCsv would
    // put an apostrophe before "-12,50" and make it text.
    static const QRegularExpression NUMERO(
        QStringLiteral("^-?([0-9]{1,3}(\\.[0-9]{3})+|[0-9]+)(,[0-9]+)?$"));
    return NUMERO.match(numero).hasMatch() ? numero : CampoCsv(numero);
}

// Positions count from 0, and one beyond the last field has no effect.
QString LinhaCsv(const QStringList& campos, const QSet<int>& numeros)
{
    QStringList r;
    r.reserve(campos.size());
    for (int i = 0; i < campos.size(); ++i)
        r << (numeros.contains(i) ? NumeroCsv(campos.at(i)) : CampoCsv(campos.at(i)));
    return r.join(QLatin1Char(';'));
}

ResultadoSimples GravarCsv(const QString& arquivo, const QList<QStringList>& linhas,
                           const QSet<int>& numeros)
{
    // The whole file is put together in memory and encoded before anything is written. An empty
    // list gives an empty file, so callers that want a refusal must check first. Failures are
    // returned without logging; the callers log them.
    QString texto;
    for (const QStringList& linha : linhas)
        texto += LinhaCsv(linha, numeros) + QStringLiteral("\r\n");
    const ResultadoSimples gravacao = GravarArquivoAtomico(arquivo, CodificarCp1252(texto));
    if (!gravacao)
        return ResultadoSimples::Falha(gravacao.Erro());
    return {};
}

ResultadoSimples ExportarListaMarcada(const QList<TLinhaListView>& linhas, const QString& arquivo)
{
    QList<QStringList> marcadas;
    for (const TLinhaListView& linha : linhas) {
        // value() gives an empty field when a ticked row has fewer than two sub-items.
        if (linha.Marcado)
            marcadas << QStringList{linha.SubItens.value(0), linha.SubItens.value(1)};
    }
    // Refuses before any writing, so an older file of that name stays. This refusal isn't logged,
    // unlike a failed write.
    if (marcadas.isEmpty())
        return ResultadoSimples::Falha(QStringLiteral("Não foi selecionado nenhum contribuinte."));
    const ResultadoSimples gravacao = GravarCsv(arquivo, marcadas);
    if (!gravacao)
        return Falha(QStringLiteral("ExportarListaMarcada"),
                     QStringLiteral("Não foi possível gravar o arquivo %1: %2.")
                         .arg(arquivo, gravacao.Erro()));
    return {};
}

ResultadoSimples MontaContribuinteCSV(const QAbstractItemModel& grade, const QString& arquivo)
{
    // The order here is the order of the fields in the file: column 6 comes after 9, and 28 closes
    // the line.
    static constexpr int COLUNAS[] = {3, 4, 5, 7, 8, 9, 6, 28};
    QList<QStringList> linhas;
    // Takes a function from column number to text, so titles and data rows follow one path. The
    // blank test on column 3 therefore applies to the titles as well.
    auto linha = [&linhas](const auto& valor) {
        if (valor(3).trimmed().isEmpty())
            return;
        QStringList campos;
        for (int c : COLUNAS)
            campos << valor(c);
        linhas << campos;
    };
    // Titulo has no column check of its own as Celula has, so a column the grid lacks is turned
    // into empty text here.
    linha([&grade](int c) { return c < grade.columnCount() ? Titulo(grade, c) : QString(); });
    // The CPF punctuated, so that a spreadsheet keeps it as text (with its leading zeros).
    for (int r = 0; r < grade.rowCount(); ++r)
        linha([&grade, r](int c) {
            const QString v = Celula(grade, r, c);
            // Only exactly eleven digits are punctuated. A CPF that already has its dots, or a
            // text of another length, is written as it stands.
            static const QRegularExpression ONZE_DIGITOS(QStringLiteral("^[0-9]{11}$"));
            return c == 3 && ONZE_DIGITOS.match(v.trimmed()).hasMatch() ? FormatarCpf(v.trimmed())
                                                                        : v;
        });
    const ResultadoSimples gravado = GravarCsv(arquivo, linhas);
    if (!gravado)
        return Falha(QStringLiteral("MontaContribuinteCSV"), gravado.Erro());
    return {};
}

// Sheet rows 0 and 1 hold the heading, 2 the groups, 3 the column titles, and grid row r goes to
// row r + 4. Columns 1 to 4 are the same in both layouts; the wide one then inserts two columns,
// which moves the rest from 5 to 7.
ResultadoSimples ExportaExcel(const TExercicio& exercicio, const QAbstractItemModel& grade,
                              const QString& arquivo, bool portal)
{
    const QString passo = QStringLiteral("ExportaExcel");
    const std::shared_ptr<TFonteLoginPortal> fonte = ServicosPrograma().Obter<TFonteLoginPortal>();
    const FonteLoginPortal loginPortal = fonte ? fonte->Ler : FonteLoginPortal();
    // Checked before the scratch file is created. The narrow layout never asks for a login and
    // works without the service.
    if (portal && !loginPortal)
        return Falha(passo, QStringLiteral("O login do portal dos contribuintes não está "
                                           "disponível."));
    TPastaTrabalho pasta(arquivo);
    if (const ResultadoSimples r = pasta.Abrir(); !r)
        return Falha(passo, r.Erro());
    lxw_workbook* wb = pasta.Pasta();
    lxw_worksheet* ws = workbook_add_worksheet(wb, "InformacoesGeraisContribuintes");
    worksheet_gridlines(ws, LXW_HIDE_ALL_GRIDLINES);

    for (int c = 0; c < 27; ++c)
        worksheet_set_column(ws, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                             LARGURAS_COLUNAS[c], nullptr);
    if (portal) {
        // Replaces some of the widths set just above, since columns from F on hold other data in
        // the wide layout.
        const std::pair<const char*, double> largo[] = {
            {"E:E", 24},   {"G:G", 24},   {"H:H", 12}, {"I:I", 18}, {"J:J", 18}, {"AA:AA", 12},
            {"AB:AB", 12}, {"AC:AC", 50}, {"R:R", 20}, {"S:S", 20}, {"Q:Q", 30}, {"T:T", 30}};
        for (const auto& [faixa, largura] : largo)
            worksheet_set_column(ws, lxw_name_to_col(faixa), lxw_name_to_col_2(faixa), largura,
                                 nullptr);
        lxw_row_col_options oculta{};
        oculta.hidden = 1;
        // Hides column F (index 5), the first of the two inserted columns; its cells are still
        // written, with borders and no text.
        worksheet_set_column_opt(ws, 5, 5, 0, nullptr, &oculta);
    }
    for (lxw_row_t r = 0; r < 4; ++r)
        worksheet_set_row(ws, r, 20, nullptr);

    lxw_format* fCabecalho = workbook_add_format(wb);
    format_set_font_name(fCabecalho, "Verdana");
    format_set_font_size(fCabecalho, 10);
    format_set_bold(fCabecalho);
    format_set_font_color(fCabecalho, LXW_COLOR_BLACK);
    const QString ano = exercicio.Preparacao() ? exercicio.AnoBase() : exercicio.Exercicio();
    Escrever(ws, 0, 1, QStringLiteral("Dados do Ano ") + ano, fCabecalho);
    Escrever(ws, 1, 1,
             QStringLiteral("Data da geração: ")
                 + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")),
             fCabecalho);

    auto formatoTitulo = [wb](double tamanho) {
        lxw_format* f = workbook_add_format(wb);
        format_set_font_name(f, "Verdana");
        format_set_font_size(f, tamanho);
        format_set_bold(f);
        format_set_font_color(f, LXW_COLOR_BLACK);
        format_set_bg_color(f, CINZA);
        format_set_pattern(f, LXW_PATTERN_SOLID);
        // Two calls are needed because horizontal and vertical alignment are separate settings,
        // and each value changes only its own.
        format_set_align(f, LXW_ALIGN_CENTER);
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        format_set_border(f, LXW_BORDER_THIN);
        format_set_border_color(f, LXW_COLOR_BLACK);
        return f;
    };
    lxw_format* fGrupo = formatoTitulo(10);
    lxw_format* fColuna = formatoTitulo(8);
    const int ultimaColuna = portal ? 28 : 26;   // AC or AA: the bordered block
    // Fills both title rows with bordered grey blanks first; the titles then overwrite them. In
    // the wide layout F4 gets no title later and keeps its border and fill from here.
    for (int c = 1; c <= ultimaColuna; ++c) {
        Escrever(ws, 2, c, QString(), fGrupo);
        Escrever(ws, 3, c, QString(), fColuna);
    }
    if (portal) {
        for (const TGrupoTitulo& g : GRUPOS_LARGO)
            Mesclar(ws, g.faixa, QString::fromUtf8(g.texto), fGrupo);
        for (int i = 0; i < 4; ++i)
            Escrever(ws, 3, 1 + i, QString::fromUtf8(TITULOS_COLUNAS[i]), fColuna);
        Escrever(ws, 3, 6, QStringLiteral("Login Portal"), fColuna);
        // Index 4 lands in column 7 (H) and index 24 in column 27 (AB), which leaves 5 for the
        // hidden column and 6 for the login.
        for (int i = 4; i < 25; ++i)
            Escrever(ws, 3, 3 + i, QString::fromUtf8(TITULOS_COLUNAS[i]), fColuna);
    } else {
        for (const TGrupoTitulo& g : GRUPOS_ESTREITO)
            Mesclar(ws, g.faixa, QString::fromUtf8(g.texto), fGrupo);
        for (int i = 0; i < 25; ++i)
            Escrever(ws, 3, 1 + i, QString::fromUtf8(TITULOS_COLUNAS[i]), fColuna);
    }

    const TFormatosDados comBorda = CriarFormatosDados(wb, true);
    const TFormatosDados semBorda = CriarFormatosDados(wb, false);
    const int inicioDados = portal ? 7 : 5;   // the sheet column of grid column 5
    for (int r = 0; r < grade.rowCount(); ++r) {
        const int linha = r + 4;
        // Chooses the format set by sheet column. Grid columns 27 and 28 fall to the right of the
        // bordered block in both layouts and are written without a border.
        auto formatos = [&](int coluna) -> const TFormatosDados& {
            return coluna <= ultimaColuna ? comBorda : semBorda;
        };
        const QString cpf = Celula(grade, r, 1);
        // A row without a CPF still takes its place in the sheet, as a bordered empty line, and no
        // login is looked up for it.
        if (cpf.isEmpty()) {
            for (int c = 1; c <= ultimaColuna; ++c)
                Escrever(ws, linha, c, QString(), comBorda.geral);
            continue;
        }
        // These columns bypass EscreverValor and are stored as text whatever they look like, so
        // "01/02/1990" in the first data column doesn't turn into a date cell.
        auto textoFixo = [&](int coluna) {
            return coluna == 1 || coluna == 4 || coluna == 6 || coluna == 7
                   || coluna == inicioDados;
        };
        auto escrever = [&](int coluna, const QString& texto) {
            const TFormatosDados& f = formatos(coluna);
            if (textoFixo(coluna))
                Escrever(ws, linha, coluna, texto, f.texto);
            else
                EscreverValor(ws, linha, coluna, texto, f);
        };
        for (int c = 1; c <= 4; ++c)
            escrever(c, Celula(grade, r, c));
        if (portal) {
            Escrever(ws, linha, 5, QString(), comBorda.geral);
            const auto login = loginPortal(exercicio, cpf);
            // One failed lookup ends the whole export. The destructor of pasta then cleans up and
            // the target is not touched.
            if (!login)
                return Falha(passo, login.Erro());
            // Three cases: a CPF that isn't registered leaves the cell empty, a registered one
            // with a blank login shows " - ", and otherwise the login is written as stored.
            QString g;
            if (login.Valor())
                g = login.Valor()->trimmed().isEmpty() ? QStringLiteral(" - ") : *login.Valor();
            Escrever(ws, linha, 6, g, comBorda.texto);
        }
        // Grid columns 5 to 28 go to sheet columns 7 to 30 in the wide layout and 5 to 28 in the
        // narrow one.
        for (int i = 0; i < 24; ++i)
            escrever(inicioDados + i, Celula(grade, r, 5 + i));
        for (int c = inicioDados + 24; c <= ultimaColuna; ++c)
            Escrever(ws, linha, c, QString(), comBorda.geral);
    }
    if (const ResultadoSimples r = pasta.Concluir(); !r)
        return Falha(passo, r.Erro());
    return {};
}

ResultadoSimples ExportaExcelSimples(const QAbstractItemModel& grade, const QString& arquivo)
{
    const QString passo = QStringLiteral("ExportaExcelSimples");
    TPastaTrabalho pasta(arquivo);
    if (const ResultadoSimples r = pasta.Abrir(); !r)
        return Falha(passo, r.Erro());
    lxw_workbook* wb = pasta.Pasta();
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Dados");
    const double larguras[] = {50, 30, 20, 20, 20};
    for (lxw_col_t c = 0; c < 5; ++c)
        worksheet_set_column(ws, c, c, larguras[c], nullptr);
    lxw_format* fTitulo = workbook_add_format(wb);
    format_set_font_name(fTitulo, "Verdana");
    format_set_font_size(fTitulo, 8);
    format_set_bold(fTitulo);
    format_set_font_color(fTitulo, LXW_COLOR_BLACK);
    format_set_bg_color(fTitulo, CINZA);
    format_set_pattern(fTitulo, LXW_PATTERN_SOLID);
    const char* titulos[] = {"Nome", "Apelido", "CPF", "DDD", "Celular"};
    for (int c = 0; c < 5; ++c)
        Escrever(ws, 0, c, QString::fromUtf8(titulos[c]), fTitulo);
    lxw_format* fTexto = workbook_add_format(wb);
    format_set_num_format(fTexto, "@");
    for (int r = 0; r < grade.rowCount(); ++r) {
        const QString cpf = ApenasNumeros(Celula(grade, r, 1));
        // The skipped row leaves an empty line, because the sheet row is taken from the grid index
        // and not from a count of rows written.
        if (Celula(grade, r, 1).isEmpty())
            continue;
        const QString nome = Celula(grade, r, 2);
        // The second column gets the text before the first space: "AB CD" has it at position 2 and
        // gives "AB". A name without a space leaves that column empty.
        const qsizetype branco = nome.indexOf(QLatin1Char(' '));
        const QString cpfPontuado = cpf.mid(0, 3) + QLatin1Char('.') + cpf.mid(3, 3)
                                    + QLatin1Char('.') + cpf.mid(6, 3) + QLatin1Char('.')
                                    + cpf.mid(9, 2);
        const int linha = r + 1;
        Escrever(ws, linha, 0, nome, fTexto);
        Escrever(ws, linha, 1, branco >= 0 ? nome.left(branco) : QString(), fTexto);
        Escrever(ws, linha, 2, cpfPontuado, fTexto);
        // The grid supplies nothing for "DDD" and "Celular". Their cells get the text format, so
        // digits typed there later keep their leading zeros.
        Escrever(ws, linha, 3, QString(), fTexto);
        Escrever(ws, linha, 4, QString(), fTexto);
    }
    if (const ResultadoSimples r = pasta.Concluir(); !r)
        return Falha(passo, r.Erro());
    return {};
}

ResultadoSimples SalvaGridXLSSemMascara(const QAbstractItemModel& grade, const QString& arquivo)
{
    const QString passo = QStringLiteral("SalvaGridXLSSemMascara");
    TPastaTrabalho pasta(arquivo);
    if (const ResultadoSimples r = pasta.Abrir(); !r)
        return Falha(passo, r.Erro());
    // A null name lets the library pick its default sheet name.
    lxw_worksheet* ws = workbook_add_worksheet(pasta.Pasta(), nullptr);
    const TFormatosDados formatos = CriarFormatosDados(pasta.Pasta(), false);
    for (int c = 0; c < grade.columnCount(); ++c)
        Escrever(ws, 0, c, Titulo(grade, c), nullptr);
    for (int r = 0; r < grade.rowCount(); ++r) {
        for (int c = 0; c < grade.columnCount(); ++c) {
            const QString original = Celula(grade, r, c);
            // The first column skips both the conversion and the removal of punctuation.
            if (c == 0) {
                Escrever(ws, r + 1, c, original, nullptr);
                continue;
            }
            // Amounts and dates as numbers and dates the spreadsheet computes with.
            const QString t = original.trimmed();
            // Has to agree with what EscreverValor recognises, or a date would reach the branch
            // below and lose its slashes. A date before 1900 passes this test too, and
            // EscreverValor then writes it as text with the slashes kept.
            if ((t.contains(QLatin1Char(',')) && Valor::DeTextoBR(t))
                || QDate::fromString(t, QStringLiteral("dd/MM/yyyy")).isValid()) {
                EscreverValor(ws, r + 1, c, t, formatos);
                continue;
            }
            Escrever(ws, r + 1, c, ExtraiSemVirgula(t).trimmed(), nullptr);
        }
    }
    if (const ResultadoSimples r = pasta.Concluir(); !r)
        return Falha(passo, r.Erro());
    return {};
}
