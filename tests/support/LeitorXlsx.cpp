// Reads the parts of a workbook with libzip and pugixml.

#include "LeitorXlsx.h"

#include <QFile>

#include <pugixml.hpp>
#include <zip.h>

#include <array>
#include <map>
#include <string_view>
#include <vector>

namespace {

// Copies one part of the archive whole into `saida`. The answer is false when the part is absent,
// cannot be opened or is read short, and after a short read `saida` may hold incomplete data.
bool LerParte(zip_t* z, const char* nome, QByteArray& saida)
{
    zip_stat_t st;
    if (zip_stat(z, nome, 0, &st) != 0)
        return false;
    zip_file_t* f = zip_fopen(z, nome, 0);
    if (!f)
        return false;
    // The buffer takes the uncompressed size from the archive's directory, because the part is
    // read in a single call; the comparison below turns an error (-1) or a short read into false.
    saida.resize(static_cast<qsizetype>(st.size));
    const zip_int64_t lidos = zip_fread(f, saida.data(), st.size);
    zip_fclose(f);
    return lidos == static_cast<zip_int64_t>(st.size);
}

// Column letters have no zero digit, so 1 is subtracted before each division. For 28: 27 % 26 = 1
// gives "B", then 27 / 26 = 1 gives "A" in front, so "AB". Zero or less gives an empty text.
QString Letras(int coluna)   // 1 -> "A"
{
    QString r;
    while (coluna > 0) {
        const int resto = (coluna - 1) % 26;
        r.prepend(QChar(u'A' + resto));
        coluna = (coluna - 1) / 26;
    }
    return r;
}

// Text with mixed formatting is split into several `t` elements at varying depth; joining them
// gives the text as the cell shows it.
QString TextoDe(const pugi::xml_node& si)
{
    QString r;
    for (const pugi::xpath_node& t : si.select_nodes(".//t"))
        r += QString::fromUtf8(t.node().text().get());
    return r;
}

}   // namespace

// Loads everything at once: parts are copied from the archive, it is closed, then the XML is
// parsed into the fields. A failure sets FErro and returns early, leaving the cells empty, so a
// test should look at Ok() first.
TLeitorXlsx::TLeitorXlsx(const QString& arquivo, const QString& nomePlanilha)
{
    int erro = 0;
    zip_t* z = zip_open(QFile::encodeName(arquivo).constData(), ZIP_RDONLY, &erro);
    if (!z) {
        FErro = QStringLiteral("zip_open %1").arg(erro);
        return;
    }
    QByteArray livro, relacoes, estilos, textos, planilha;
    bool ok = LerParte(z, "xl/workbook.xml", livro);
    // The result is ignored here, as for the styles and shared strings: an absent part parses to
    // an empty document and its loops below do nothing. The workbook part and the sheet are the
    // ones required.
    LerParte(z, "xl/_rels/workbook.xml.rels", relacoes);
    pugi::xml_document dLivro, dRelacoes;
    dLivro.load_buffer(livro.constData(), static_cast<size_t>(livro.size()));
    dRelacoes.load_buffer(relacoes.constData(), static_cast<size_t>(relacoes.size()));
    // The part of the sheet asked for, through the workbook's relationships.
    QByteArray parte = "xl/worksheets/sheet1.xml";
    // Without a name the default part stands and the loop below skips each sheet; with a name, it
    // must be found.
    bool achada = nomePlanilha.isEmpty();
    for (const pugi::xpath_node& s : dLivro.select_nodes("//*[local-name()='sheet']")) {
        const QString nome = QString::fromUtf8(s.node().attribute("name").value());
        if (nomePlanilha.isEmpty() || nome != nomePlanilha)
            continue;
        achada = true;
        const char* id = s.node().attribute("r:id").value();
        for (pugi::xml_node r : dRelacoes.document_element().children("Relationship")) {
            if (std::string_view(r.attribute("Id").value()) == id) {
                QByteArray alvo = r.attribute("Target").value();
                // A target starting with a slash counts from the archive's root, others from
                // `xl/`: "worksheets/sheet2.xml" and "/xl/worksheets/sheet2.xml" both give
                // "xl/worksheets/sheet2.xml".
                parte = alvo.startsWith('/') ? alvo.mid(1) : "xl/" + alvo;
            }
        }
    }
    // A name that was not found stops here, so the default sheet is never read in its place.
    ok = ok && achada && LerParte(z, parte.constData(), planilha);
    LerParte(z, "xl/styles.xml", estilos);
    LerParte(z, "xl/sharedStrings.xml", textos);
    zip_close(z);
    if (!ok) {
        FErro = QStringLiteral("partes ausentes");
        return;
    }
    FAbaAtiva = dLivro.select_node("//*[local-name()='workbookView']")
                    .node()
                    .attribute("activeTab")
                    .as_int();

    pugi::xml_document dEstilos, dTextos, dPlanilha;
    dEstilos.load_buffer(estilos.constData(), static_cast<size_t>(estilos.size()));
    dTextos.load_buffer(textos.constData(), static_cast<size_t>(textos.size()));
    if (!dPlanilha.load_buffer(planilha.constData(), static_cast<size_t>(planilha.size()))) {
        FErro = QStringLiteral("planilha ilegível");
        return;
    }
    for (const pugi::xpath_node& s : dLivro.select_nodes("//*[local-name()='sheet']"))
        FPlanilhas << QString::fromUtf8(s.node().attribute("name").value());

    // Cells refer to these texts by position from 0, so an empty one still takes its place.
    std::vector<QString> compartilhados;
    for (pugi::xml_node si : dTextos.document_element().children("si"))
        compartilhados.push_back(TextoDe(si));

    // Number formats: the built-in ones used here, then the workbook's own.
    std::map<int, QString> formatos = {{0, QStringLiteral("General")}, {49, QStringLiteral("@")}};
    const pugi::xml_node raizEstilos = dEstilos.document_element();
    for (pugi::xml_node f : raizEstilos.child("numFmts").children("numFmt"))
        formatos[f.attribute("numFmtId").as_int()] =
            QString::fromUtf8(f.attribute("formatCode").value());
    // Both lists grow once per font, so that a `fontId` indexes either.
    std::vector<bool> fontesNegrito;
    std::vector<QString> nomesFonte;
    for (pugi::xml_node f : raizEstilos.child("fonts").children("font")) {
        fontesNegrito.push_back(static_cast<bool>(f.child("b")));
        nomesFonte.push_back(QString::fromUtf8(f.child("name").attribute("val").value()));
    }
    std::vector<std::array<QString, 4>> bordas;   // top, bottom, left, right
    for (pugi::xml_node b : raizEstilos.child("borders").children("border")) {
        bordas.push_back({QString::fromUtf8(b.child("top").attribute("style").value()),
                          QString::fromUtf8(b.child("bottom").attribute("style").value()),
                          QString::fromUtf8(b.child("left").attribute("style").value()),
                          QString::fromUtf8(b.child("right").attribute("style").value())});
    }
    std::vector<QString> preenchimentos;
    for (pugi::xml_node f : raizEstilos.child("fills").children("fill")) {
        const pugi::xml_node padrao = f.child("patternFill");
        QString cor;
        // Fills that are not solid add an empty colour, which keeps `fillId` in step with the
        // list. The last six digits drop the alpha: "FFD9E1F2" becomes "D9E1F2".
        if (std::string_view(padrao.attribute("patternType").value()) == "solid")
            cor = QString::fromUtf8(padrao.child("fgColor").attribute("rgb").value()).right(6);
        preenchimentos.push_back(cor);
    }
    // Each cell format is resolved once into a cell without value or type, which the sheet's cells
    // then copy by index.
    std::vector<TCelulaXlsx> estilosCelula;
    for (pugi::xml_node xf : raizEstilos.child("cellXfs").children("xf")) {
        const int numFmt = xf.attribute("numFmtId").as_int();
        // A missing index reads as 0; a negative one becomes huge when cast, and the size checks
        // below reject it.
        const auto fonte = static_cast<size_t>(xf.attribute("fontId").as_int());
        const auto borda = static_cast<size_t>(xf.attribute("borderId").as_int());
        const auto fill = static_cast<size_t>(xf.attribute("fillId").as_int());
        TCelulaXlsx e;
        // A format id with no known code is kept as its number, so id 4 not declared in the
        // workbook gives "4".
        e.formato = formatos.count(numFmt) ? formatos[numFmt] : QString::number(numFmt);
        e.negrito = fonte < fontesNegrito.size() && fontesNegrito[fonte];
        e.fonte = fonte < nomesFonte.size() ? nomesFonte[fonte] : QString();
        if (borda < bordas.size()) {
            e.bordaTopo = bordas[borda][0];
            e.bordaBase = bordas[borda][1];
            e.bordaEsquerda = bordas[borda][2];
            e.bordaDireita = bordas[borda][3];
            // The left side alone decides this flag; a cell with just a top border has `bordaTopo`
            // filled and the flag false.
            e.comBorda = !e.bordaEsquerda.isEmpty();
        }
        e.preenchimento = fill < preenchimentos.size() ? preenchimentos[fill] : QString();
        e.alinhamento = QString::fromUtf8(xf.child("alignment").attribute("horizontal").value());
        estilosCelula.push_back(e);
    }

    const pugi::xml_node raiz = dPlanilha.document_element();
    for (pugi::xml_node linha : raiz.child("sheetData").children("row")) {
        for (pugi::xml_node c : linha.children("c")) {
            TCelulaXlsx cel;
            // A cell without a style attribute takes style 0. The copy replaces the whole
            // structure, so type and value must be set after it.
            const auto s = static_cast<size_t>(c.attribute("s").as_int());
            if (s < estilosCelula.size())
                cel = estilosCelula[s];
            cel.tipo = QString::fromUtf8(c.attribute("t").value());
            if (cel.tipo == u"s") {
                // For this type `v` holds an index, not the text: 3 means the fourth shared
                // string. An index beyond the list gives an empty value.
                const auto i = static_cast<size_t>(c.child("v").text().as_int());
                cel.valor = i < compartilhados.size() ? compartilhados[i] : QString();
            } else if (cel.tipo == u"inlineStr") {
                cel.valor = TextoDe(c.child("is"));
            } else {
                cel.valor = QString::fromUtf8(c.child("v").text().get());
            }
            FCelulas.insert(QString::fromUtf8(c.attribute("r").value()), cel);
        }
    }
    for (pugi::xml_node m : raiz.child("mergeCells").children("mergeCell"))
        FMesclas << QString::fromUtf8(m.attribute("ref").value());
    for (pugi::xml_node col : raiz.child("cols").children("col")) {
        // One `col` element covers a range: min 2, max 4 and width 12 give B, C and D that width.
        // Width comes before the hidden check, so a hidden column keeps its width too.
        if (col.attribute("width")) {
            for (int n = col.attribute("min").as_int(); n <= col.attribute("max").as_int(); ++n)
                FLarguras.insert(Letras(n), col.attribute("width").as_double());
        }
        if (!col.attribute("hidden").as_bool())
            continue;
        for (int n = col.attribute("min").as_int(); n <= col.attribute("max").as_int(); ++n)
            FOcultas << Letras(n);
    }
    const pugi::xml_node vista = raiz.child("sheetViews").child("sheetView");
    // Gridlines show by default, so an absent attribute must not count as hidden; it has to be
    // present and false.
    FGradeOculta = vista.attribute("showGridLines") && !vista.attribute("showGridLines").as_bool();
}
