// Reads the parts of a workbook with libzip and pugixml.

#include "LeitorXlsx.h"

#include <QFile>

#include <pugixml.hpp>
#include <zip.h>

#include <map>
#include <vector>

namespace {

bool LerParte(zip_t* z, const char* nome, QByteArray& saida)
{
    zip_stat_t st;
    if (zip_stat(z, nome, 0, &st) != 0)
        return false;
    zip_file_t* f = zip_fopen(z, nome, 0);
    if (!f)
        return false;
    saida.resize(static_cast<qsizetype>(st.size));
    const zip_int64_t lidos = zip_fread(f, saida.data(), st.size);
    zip_fclose(f);
    return lidos == static_cast<zip_int64_t>(st.size);
}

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

QString TextoDe(const pugi::xml_node& si)
{
    QString r;
    for (const pugi::xpath_node& t : si.select_nodes(".//t"))
        r += QString::fromUtf8(t.node().text().get());
    return r;
}

}   // namespace

TLeitorXlsx::TLeitorXlsx(const QString& arquivo)
{
    int erro = 0;
    zip_t* z = zip_open(QFile::encodeName(arquivo).constData(), ZIP_RDONLY, &erro);
    if (!z) {
        FErro = QStringLiteral("zip_open %1").arg(erro);
        return;
    }
    QByteArray livro, estilos, textos, planilha;
    const bool ok =
        LerParte(z, "xl/workbook.xml", livro) && LerParte(z, "xl/worksheets/sheet1.xml", planilha);
    LerParte(z, "xl/styles.xml", estilos);
    LerParte(z, "xl/sharedStrings.xml", textos);
    zip_close(z);
    if (!ok) {
        FErro = QStringLiteral("partes ausentes");
        return;
    }

    pugi::xml_document dLivro, dEstilos, dTextos, dPlanilha;
    dLivro.load_buffer(livro.constData(), static_cast<size_t>(livro.size()));
    dEstilos.load_buffer(estilos.constData(), static_cast<size_t>(estilos.size()));
    dTextos.load_buffer(textos.constData(), static_cast<size_t>(textos.size()));
    if (!dPlanilha.load_buffer(planilha.constData(), static_cast<size_t>(planilha.size()))) {
        FErro = QStringLiteral("planilha ilegível");
        return;
    }
    for (const pugi::xpath_node& s : dLivro.select_nodes("//*[local-name()='sheet']"))
        FPlanilhas << QString::fromUtf8(s.node().attribute("name").value());

    std::vector<QString> compartilhados;
    for (pugi::xml_node si : dTextos.document_element().children("si"))
        compartilhados.push_back(TextoDe(si));

    // Number formats: the built-in ones used here, then the workbook's own.
    std::map<int, QString> formatos = {{0, QStringLiteral("General")}, {49, QStringLiteral("@")}};
    const pugi::xml_node raizEstilos = dEstilos.document_element();
    for (pugi::xml_node f : raizEstilos.child("numFmts").children("numFmt"))
        formatos[f.attribute("numFmtId").as_int()] =
            QString::fromUtf8(f.attribute("formatCode").value());
    std::vector<bool> fontesNegrito;
    for (pugi::xml_node f : raizEstilos.child("fonts").children("font"))
        fontesNegrito.push_back(static_cast<bool>(f.child("b")));
    std::vector<bool> bordas;
    for (pugi::xml_node b : raizEstilos.child("borders").children("border"))
        bordas.push_back(static_cast<bool>(b.child("left").attribute("style")));
    struct Estilo
    {
        QString formato;
        bool negrito;
        bool borda;
    };
    std::vector<Estilo> estilosCelula;
    for (pugi::xml_node xf : raizEstilos.child("cellXfs").children("xf")) {
        const int numFmt = xf.attribute("numFmtId").as_int();
        const auto fonte = static_cast<size_t>(xf.attribute("fontId").as_int());
        const auto borda = static_cast<size_t>(xf.attribute("borderId").as_int());
        estilosCelula.push_back(
            {formatos.count(numFmt) ? formatos[numFmt] : QString::number(numFmt),
             fonte < fontesNegrito.size() && fontesNegrito[fonte],
             borda < bordas.size() && bordas[borda]});
    }

    const pugi::xml_node raiz = dPlanilha.document_element();
    for (pugi::xml_node linha : raiz.child("sheetData").children("row")) {
        for (pugi::xml_node c : linha.children("c")) {
            TCelulaXlsx cel;
            cel.tipo = QString::fromUtf8(c.attribute("t").value());
            const auto s = static_cast<size_t>(c.attribute("s").as_int());
            if (s < estilosCelula.size()) {
                cel.formato = estilosCelula[s].formato;
                cel.negrito = estilosCelula[s].negrito;
                cel.comBorda = estilosCelula[s].borda;
            }
            if (cel.tipo == u"s") {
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
        if (!col.attribute("hidden").as_bool())
            continue;
        for (int n = col.attribute("min").as_int(); n <= col.attribute("max").as_int(); ++n)
            FOcultas << Letras(n);
    }
    const pugi::xml_node vista = raiz.child("sheetViews").child("sheetView");
    FGradeOculta = vista.attribute("showGridLines") && !vista.attribute("showGridLines").as_bool();
}
