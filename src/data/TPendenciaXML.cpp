// The legacy pending-item store: every operation loads the file, works, saves when it changed
// something and keeps nothing loaded between calls.

#include "TPendenciaXML.h"

#include "TDocumentoXmlLegado.h"

#include <common/Conversoes.h>
#include <platform/CaminhoArquivo.h>

namespace {

// Keeps pending items in one XML file, each an element under a list that carries a counter
// attribute. The F* fields are the exchange area: Ler and Pesquisar fill them from the file, while
// Incluir and Alterar write them to it. An operation works on its own in-memory document, and a
// change reaches disk when that document is saved at the end, so a failure halfway leaves the
// stored items as they were. Failures come back as false, an empty text, zero or the rows gathered
// so far, not as exceptions of the XML helper.
const char* const kRaiz = "Relacao";
const char* const kLista = "Pendencias";
const char* const kContador = "TotalPendencias";
const char* const kItem = "Pendencia";

} // namespace

TPendenciaXML::TPendenciaXML(const QString& v_sArquivo) : FArquivo(v_sArquivo)
{
    // The outcome of the creation is not reported here; the operations that call GarantirArquivo
    // try again when the file is still missing.
    if (!CaminhoExiste(FArquivo))
        CriarXML();
}

bool TPendenciaXML::CriarXML()
{
    TDocumentoXmlLegado doc;
    // The counter starts at "0", so the first Incluir hands out code "1".
    doc.NovaRaiz(kRaiz).append_child(kLista).append_attribute(kContador) = "0";
    return doc.Gravar(FArquivo);
}

bool TPendenciaXML::GarantirArquivo()
{
    return CaminhoExiste(FArquivo) || CriarXML();
}

void TPendenciaXML::LimparInformacoes()
{
    FCodigo.clear();
    FDescricao.clear();
    FContribuinte.clear();
    FDataAlvo.clear();
    FEntrega.clear();
    FObservacoes.clear();
}

// Adds an item from the fields the caller has filled in and returns its code, or an empty text on
// failure. FCodigo is not touched.
QString TPendenciaXML::Incluir()
{
    if (!GarantirArquivo())
        return {};
    TDocumentoXmlLegado doc;
    if (!doc.Carregar(FArquivo) || !doc.RaizTemFilhos())
        return {};
    try {
        pugi::xml_node lista = doc.ListaOuNova(kLista);
        const QString total = AtributoXmlOu(lista, kContador, QString());
        // The counter is the last code given, not the number of items: Excluir leaves it alone, so
        // a removed code is not given again. With the counter at "3" the new item gets "4"; if
        // that item is then deleted, the next one still gets "5". An empty counter gives 1.
        const QString novo = QString::number(total.isEmpty() ? 1 : NumeroXml(total) + 1);
        pugi::xml_node p = lista.append_child(kItem);
        DefinirAtributoXml(p, "codigo", novo);
        DefinirAtributoXml(p, "descricao", FDescricao);
        DefinirAtributoXml(p, "contribuinte", FContribuinte);
        DefinirAtributoXml(p, "dataAlvo", FDataAlvo);
        DefinirAtributoXml(p, "entrega", FEntrega);
        DefinirAtributoXml(p, "observacoes", FObservacoes);
        // Goes into the same save as the item, so the counter and the codes in use cannot drift
        // apart on disk.
        DefinirAtributoXml(lista, kContador, novo);
        return doc.Gravar(FArquivo) ? novo : QString();
    } catch (const TDocumentoXmlLegado::TErro&) {
        return {};
    }
}

// Clears the fields before anything can fail, so a false result does not leave the previous item's
// data in them.
bool TPendenciaXML::Ler(int pID)
{
    LimparInformacoes();
    if (!GarantirArquivo())
        return false;
    TDocumentoXmlLegado doc;
    if (!doc.Carregar(FArquivo))
        return false;
    // Codes are compared as text: 7 finds "7" but not "07".
    const QString procurado = QString::number(pID);
    try {
        // The loop runs on after a match, so with a repeated code the last item's values stay.
        for (const pugi::xml_node& p : doc.Lista(kLista).children(kItem)) {
            if (AtributoXml(p, "codigo") != procurado)
                continue;
            FCodigo = AtributoXml(p, "codigo");
            FDescricao = AtributoXml(p, "descricao");
            FContribuinte = AtributoXml(p, "contribuinte");
            FDataAlvo = AtributoXml(p, "dataAlvo");
            FEntrega = AtributoXml(p, "entrega");
            FObservacoes = AtributoXml(p, "observacoes");
        }
    } catch (const TDocumentoXmlLegado::TErro&) {
        return false;
    }
    return !FCodigo.isEmpty();
}

// Also empties the fields. True means the file was saved, even when no item had the code.
bool TPendenciaXML::Excluir(int pID)
{
    LimparInformacoes();
    if (!GarantirArquivo())
        return false;
    TDocumentoXmlLegado doc;
    if (!doc.Carregar(FArquivo))
        return false;
    const QString procurado = QString::number(pID);
    try {
        pugi::xml_node lista = doc.Lista(kLista);
        for (pugi::xml_node p : lista.children(kItem)) {
            if (AtributoXml(p, "codigo") == procurado) {
                lista.remove_child(p);
                // Only the first match goes. Leaving here is also required because the loop's
                // iterator stands on the node just removed.
                break;
            }
        }
    } catch (const TDocumentoXmlLegado::TErro&) {
        return false;
    }
    return doc.Gravar(FArquivo);
}

// The fields are the input here, so they are not cleared first. All five are written, so a caller
// changing one of them needs the others loaded, as Ler does. True reports the save, not that an
// item was found.
bool TPendenciaXML::Alterar(int pID)
{
    if (!GarantirArquivo())
        return false;
    TDocumentoXmlLegado doc;
    if (!doc.Carregar(FArquivo))
        return false;
    const QString procurado = QString::number(pID);
    try {
        for (pugi::xml_node p : doc.Lista(kLista).children(kItem)) {
            if (AtributoXml(p, "codigo") != procurado)
                continue;
            DefinirAtributoXml(p, "descricao", FDescricao);
            DefinirAtributoXml(p, "contribuinte", FContribuinte);
            DefinirAtributoXml(p, "dataAlvo", FDataAlvo);
            DefinirAtributoXml(p, "entrega", FEntrega);
            DefinirAtributoXml(p, "observacoes", FObservacoes);
        }
    } catch (const TDocumentoXmlLegado::TErro&) {
        return false;
    }
    return doc.Gravar(FArquivo);
}

// Shared by the three public counts. A file that cannot be read gives 0, the same as having no
// items.
int TPendenciaXML::Contar(const QString& contribuinte, TContagem tipo)
{
    if (!GarantirArquivo())
        return 0;
    TDocumentoXmlLegado doc;
    if (!doc.Carregar(FArquivo))
        return 0;
    // FDataAtual, when valid, stands in for the system date.
    const QDate hoje = FDataAtual.isValid() ? FDataAtual : QDate::currentDate();
    int total = 0;
    try {
        for (const pugi::xml_node& p : doc.Lista(kLista).children(kItem)) {
            if (AtributoXml(p, "contribuinte") != contribuinte)
                continue;
            // Tested before the target date, so a delivered item with an unreadable date cannot
            // zero the late count.
            if (tipo != TContagem::Todas && !AtributoXml(p, "entrega").isEmpty())
                continue;   // delivered, whatever the text says
            if (tipo == TContagem::Atrasadas) {
                const QDate alvo = TextoParaData(AtributoXml(p, "dataAlvo"));
                if (!alvo.isValid())
                    return 0;   // one unreadable target date spoils the whole count
                // With a target of 30/04, the item is not late on 30/04 and is late from 01/05.
                if (hoje <= alvo)
                    continue;   // due today or later: not late
            }
            ++total;
        }
    } catch (const TDocumentoXmlLegado::TErro&) {
        return 0;
    }
    return total;
}

int TPendenciaXML::TotalPendencias(const QString& v_sContribuinte)
{
    return Contar(v_sContribuinte, TContagem::Todas);
}

int TPendenciaXML::TotalPendenciasAbertas(const QString& v_sContribuinte)
{
    return Contar(v_sContribuinte, TContagem::Abertas);
}

int TPendenciaXML::TotalPendenciasAtrasadas(const QString& v_sContribuinte)
{
    return Contar(v_sContribuinte, TContagem::Atrasadas);
}

// Stops at the taxpayer's first item in file order, leaves it in the fields and returns its code;
// an empty text means none was found.
QString TPendenciaXML::Pesquisar(const QString& v_sContribuinte)
{
    LimparInformacoes();
    if (!GarantirArquivo())
        return {};
    TDocumentoXmlLegado doc;
    if (!doc.Carregar(FArquivo))
        return {};
    try {
        for (const pugi::xml_node& p : doc.Lista(kLista).children(kItem)) {
            if (AtributoXml(p, "contribuinte") != v_sContribuinte)
                continue;
            FCodigo = AtributoXml(p, "codigo");
            FDescricao = AtributoXml(p, "descricao");
            FContribuinte = AtributoXml(p, "contribuinte");
            FDataAlvo = AtributoXml(p, "dataAlvo");
            FEntrega = AtributoXml(p, "entrega");
            FObservacoes = AtributoXml(p, "observacoes");
            return FCodigo;
        }
    } catch (const TDocumentoXmlLegado::TErro&) {
    }
    return {};
}

// Being const, it does not create a missing file; that case gives an empty list.
QList<TLinhaListView> TPendenciaXML::CarregarListView(const QString& v_sContribuinte) const
{
    QList<TLinhaListView> linhas;
    TDocumentoXmlLegado doc;
    if (!doc.Carregar(FArquivo))
        return linhas;
    try {
        for (const pugi::xml_node& p : doc.Lista(kLista).children(kItem)) {
            if (AtributoXml(p, "contribuinte") != v_sContribuinte)
                continue;
            TLinhaListView linha;
            linha.Caption = AtributoXml(p, "dataAlvo");
            // The code goes last, at index 2, so a screen can get from a row back to its item.
            linha.SubItens = {AtributoXml(p, "descricao"), AtributoXml(p, "entrega"),
                              AtributoXml(p, "codigo")};
            // One entry for each sub-item; keep both lists the same length.
            linha.ImagensSubItens = {-1, -1, -1};
            linhas.append(linha);
        }
    } catch (const TDocumentoXmlLegado::TErro&) {
    }
    return linhas;
}
