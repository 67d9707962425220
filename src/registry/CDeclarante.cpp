/*
 * Keeps a taxpayer's notebook in an XML file: numbered lists of CPMF, pending and DARF entries,
 * plus one analysis record and one note. No document stays in memory between calls; each operation
 * loads the file named by Arquivo through Abrir, works on a TCaderno and, when it changes
 * something, writes the whole file back through Gravar. The private list functions do the work,
 * and the public methods supply the section, the attribute names and the record to fill. Ids are
 * meant to run from 1 to the number of entries, which Adicionar and Deletar both depend on. Most
 * operations create a missing notebook, but the CPMF sum and the analysis methods do not.
 */
#include "CDeclarante.h"

#include <platform/GravacaoSegura.h>

#include <pugixml.hpp>

#include <QFile>
#include <QFileInfo>

#include <sstream>
#include <vector>

namespace {

// Any value reads back; the tool's files carry the maker's address.
const char* const NAMESPACE = "http://www.tarvel.com.br/fiscor";

// The result is a temporary, so its c_str() may be used only within the same expression, as the
// callers here do; pugixml copies the text.
std::string U8(const QString& s)
{
    return s.toStdString();
}

// A missing attribute reads as empty text, so callers that must tell missing from empty test the
// attribute itself.
QString Txt(const pugi::xml_attribute& a)
{
    return QString::fromUtf8(a.value());
}

// A loaded notebook: the document and whether it could be read.
struct TCaderno
{
    // Owns all the nodes. raiz and each node taken from it are mere handles, valid only while this
    // document lives.
    pugi::xml_document doc;
    pugi::xml_node raiz;

    // Tells a real notebook from a bare root element. The operations check it before they touch a
    // section.
    bool RaizComFilhos() const { return raiz && raiz.first_child(); }
    // The section; a missing one is added empty (it reaches the disk only if written).
    pugi::xml_node Secao(const char* nome)
    {
        pugi::xml_node s = raiz.child(nome);
        return s ? s : raiz.append_child(nome);
    }
};

// Writes the notebook; the cause of a failure goes to `falha` when given.
bool Gravar(const QString& arquivo, const pugi::xml_document& doc, QString* falha = nullptr)
{
    // The text is built completely in memory first, so the file is written in a single call with
    // the finished content.
    std::ostringstream saida;
    doc.save(saida, "", pugi::format_raw, pugi::encoding_utf8);
    const std::string texto = saida.str();
    const ResultadoSimples r =
        GravarArquivoAtomico(arquivo, QByteArray(texto.data(), qsizetype(texto.size())));
    if (!r && falha)
        *falha = r.Erro();
    return r.Ok();
}

// Loads the notebook, creating it first when `criar` and it does not exist.
// Loads the notebook, creating it first when `criar` and it does not exist. A failure's cause
// goes to c.Falha.
bool Abrir(CDeclarante& c, TCaderno& caderno, bool criar)
{
    if (c.Arquivo.isEmpty()) {
        c.Falha = QStringLiteral("Arquivo do caderno não informado.");
        return false;
    }
    if (!QFileInfo::exists(c.Arquivo)) {
        if (!criar) {
            c.Falha = QStringLiteral("O caderno %1 não existe.").arg(c.Arquivo);
            return false;
        }
        // CriarXML leaves its own cause in Falha, so nothing is added here. After a successful
        // creation the new file is read back like an existing one.
        if (!c.CriarXML(c.Arquivo))
            return false;
    }
    QFile f(c.Arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        c.Falha = QStringLiteral("Não foi possível ler %1: %2.").arg(c.Arquivo, f.errorString());
        return false;
    }
    const QByteArray bytes = f.readAll();
    // parse_declaration keeps the XML declaration in the document. Without it, the encoding
    // written by CriarXML would be lost the next time the notebook is saved.
    const pugi::xml_parse_result lido = caderno.doc.load_buffer(
        bytes.constData(), size_t(bytes.size()), pugi::parse_default | pugi::parse_declaration,
        pugi::encoding_utf8);
    if (!lido) {
        c.Falha = QStringLiteral("O caderno %1 está ilegível (%2, byte %3).")
                      .arg(c.Arquivo, QString::fromUtf8(lido.description()))
                      .arg(lido.offset);
        return false;
    }
    caderno.raiz = caderno.doc.document_element();
    if (!caderno.raiz)
        c.Falha = QStringLiteral("O caderno %1 não tem conteúdo.").arg(c.Arquivo);
    return bool(caderno.raiz);
}

// Returns the element children as a separate vector of handles, so a caller can add or remove
// nodes while it walks the result. Anything that is not an element is left out and does not affect
// counts or Ids.
std::vector<pugi::xml_node> Itens(pugi::xml_node lista)
{
    std::vector<pugi::xml_node> r;
    for (pugi::xml_node n = lista.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element)
            r.push_back(n);
    return r;
}

// Compares the texts, not the numbers: an Id of "02" does not match 2, and an entry without an Id
// matches nothing.
bool Casa(const pugi::xml_node& item, int id)
{
    return QString::fromUtf8(item.attribute("Id").value()) == QString::number(id);
}

// Sets (or adds, at the end) an attribute keeping its place when present.
void Definir(pugi::xml_node no, const char* nome, const QString& valor)
{
    pugi::xml_attribute a = no.attribute(nome);
    if (!a)
        a = no.append_attribute(nome);
    a.set_value(U8(valor).c_str());
}

// Copies the attributes of a matching item into the record fields; false when one is missing.
bool Copiar(const pugi::xml_node& item,
            std::initializer_list<std::pair<const char*, QString*>> campos)
{
    // Fields listed ahead of a missing attribute have already been overwritten when this returns
    // false.
    for (const auto& [nome, campo] : campos) {
        const pugi::xml_attribute a = item.attribute(nome);
        if (!a)
            return false;
        *campo = Txt(a);
    }
    return true;
}

// ValorCpmf38 read under the program's number format: decimal comma, no thousands points.
std::optional<Valor> NumeroCpmf(const QString& texto)
{
    // Refused up front, so "1.234,56" gives no value while "1234,56" goes on to DeTextoBR.
    if (texto.contains(u'.'))
        return std::nullopt;
    return Valor::DeTextoBR(texto);
}

}   // namespace

// Builds a notebook with its five sections and the starting values of the analysis. Because the
// sections are there from the start, RaizComFilhos holds and an entry can be added right after
// Abrir has created the file.
bool CDeclarante::CriarXML(const QString& arquivo)
{
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node raiz = doc.append_child("Contribuinte");
    // pugixml treats this as an ordinary attribute and does not resolve namespaces, so the
    // sections are found by their plain names.
    raiz.append_attribute("xmlns") = NAMESPACE;
    pugi::xml_node analise = raiz.append_child("Analise");
    const std::pair<const char*, const char*> valores[] = {
        {"ValorFixo", "0"},     {"VlrOutros", "0,00"},
        {"VlrPerdas", "0,00"},  {"VlrVdaPatrimonio", "0"},
        {"SaldoNegativo", "N"}, {"Fechado", "N"},
        {"SaldoCPMF", "N"},     {"DescontoP", "0"},
        {"DescontoV", "0"},     {"Fator", "0"},
        {"MostrarPgtos", "N"}};
    for (const auto& [nome, valor] : valores)
        analise.append_attribute(nome) = valor;
    // Written even though it is empty, because LeAnotacao fails when the attribute is missing.
    raiz.append_child("Anotacoes").append_attribute("Texto") = "";
    raiz.append_child("CPMFs");
    raiz.append_child("Pendencias");
    raiz.append_child("DARFs");
    Falha.clear();
    return Gravar(arquivo, doc, &Falha);
}

namespace {

// Appends an entry to a section and saves the notebook. A section that is missing is added along
// with it, but a root with no children at all is refused.
bool Adicionar(CDeclarante& c, const char* lista, const char* item,
               std::initializer_list<std::pair<const char*, QString>> atributos)
{
    c.Falha.clear();
    TCaderno k;
    if (!Abrir(c, k, true))
        return false;
    if (!k.RaizComFilhos()) {
        c.Falha = QStringLiteral("O caderno %1 não tem as suas seções.").arg(c.Arquivo);
        return false;
    }
    pugi::xml_node l = k.Secao(lista);
    pugi::xml_node novo = l.append_child(item);
    // The new entry is already in the list when it is counted, so after two existing entries it
    // gets Id 3. This gives a free number only while the Ids run without gaps.
    novo.append_attribute("Id") = U8(QString::number(int(Itens(l).size()))).c_str();
    for (const auto& [nome, valor] : atributos)
        novo.append_attribute(nome) = U8(valor).c_str();
    return Gravar(c.Arquivo, k.doc, &c.Falha);
}

// Sets the given attributes on each entry with this Id and leaves its other attributes alone. The
// result tells whether the file was written, not whether an entry matched: an unknown Id also ends
// in a save and true.
bool Alterar(CDeclarante& c, const char* lista, int id,
             std::initializer_list<std::pair<const char*, QString>> atributos)
{
    TCaderno k;
    if (!Abrir(c, k, true))
        return false;
    if (k.RaizComFilhos()) {
        for (pugi::xml_node item : Itens(k.Secao(lista)))
            if (Casa(item, id))
                for (const auto& [nome, valor] : atributos)
                    Definir(item, nome, valor);
    }
    return Gravar(c.Arquivo, k.doc);
}

// Removes the first entry with this Id and closes the gap in the numbering. Deleting 2 from 1, 2,
// 3, 4 turns 3 into 2 and 4 into 3, so the next Adicionar gets 4.
bool Deletar(CDeclarante& c, const char* lista, int id)
{
    TCaderno k;
    if (!Abrir(c, k, true))
        return false;
    if (k.RaizComFilhos()) {
        pugi::xml_node l = k.Secao(lista);
        std::vector<pugi::xml_node> itens = Itens(l);
        bool removido = false;
        for (pugi::xml_node item : itens) {
            if (Casa(item, id)) {
                l.remove_child(item);
                removido = true;
                break;
            }
        }
        // Only after a real removal; otherwise an unknown Id would shift the numbers of the
        // entries above it. The items are listed again because the earlier vector still holds the
        // handle of the removed node.
        if (removido) {
            for (pugi::xml_node item : Itens(l)) {
                bool ok = false;
                const int n = QString::fromUtf8(item.attribute("Id").value()).toInt(&ok);
                if (!ok)
                    return false;   // nothing written: the file keeps the entry and the numbers
                if (n > id)
                    item.attribute("Id").set_value(U8(QString::number(n - 1)).c_str());
            }
        }
    }
    return Gravar(c.Arquivo, k.doc);
}

// Gives 0 for an empty list and also when the notebook cannot be opened, so 0 alone does not prove
// that the list is empty.
int Contar(CDeclarante& c, const char* lista)
{
    TCaderno k;
    if (!Abrir(c, k, true) || !k.RaizComFilhos())
        return 0;
    return int(Itens(k.Secao(lista)).size());
}

// Reads the item numbered `id` into the fields (a later match overwrites an earlier one).
bool Ler(CDeclarante& c, const char* lista, int id,
         std::initializer_list<std::pair<const char*, QString*>> campos)
{
    TCaderno k;
    if (!Abrir(c, k, true))
        return false;
    if (!k.RaizComFilhos())
        return false;
    for (pugi::xml_node item : Itens(k.Secao(lista)))
        if (Casa(item, id) && !Copiar(item, campos))
            return false;
    // Also reached when no entry has this Id, with the fields untouched. The public readers
    // therefore clear their record first and then look at one field to see whether something was
    // found.
    return true;
}

// True when a single entry carries all the given values, compared exactly, upper and lower case
// included. A missing attribute counts as empty text and so matches an empty key.
bool Existe(CDeclarante& c, const char* lista,
            std::initializer_list<std::pair<const char*, QString>> chaves)
{
    TCaderno k;
    if (!Abrir(c, k, true) || !k.RaizComFilhos())
        return false;
    bool achou = false;
    for (pugi::xml_node item : Itens(k.Secao(lista))) {
        bool todos = true;
        for (const auto& [nome, valor] : chaves)
            todos = todos && Txt(item.attribute(nome)) == valor;
        achou = achou || todos;
    }
    return achou;
}

}   // namespace

bool CDeclarante::AdicionarCpmf(const QString& pBanco, const QString& pAgencia,
                                const QString& pConta, const QString& pValor38)
{
    // Only the ValorCpmf38 amount comes from the caller; the other two are stored as "0".
    return Adicionar(*this, "CPMFs", "CPMF",
                     {{"Banco", pBanco},
                      {"Agencia", pAgencia},
                      {"Conta", pConta},
                      {"ValorCpmf38", pValor38},
                      {"ValorCpmf30", QStringLiteral("0")},
                      {"ValorCpmf", QStringLiteral("0")}});
}

bool CDeclarante::AdicionarPendencia(const QString& pDocto, const QString& pStatus,
                                     const QString& pObservacao, const QString& pDataAlvo,
                                     const QString& pEntrega)
{
    return Adicionar(*this, "Pendencias", "Pendencia",
                     {{"Docto", pDocto},
                      {"StatusDocto", pStatus},
                      {"Observacao", pObservacao},
                      {"DataAlvo", pDataAlvo},
                      {"Entrega", pEntrega}});
}

bool CDeclarante::AdicionarDarf(const QString& pObs, const QString& pPeriodo,
                                const QString& pReceita, const QString& pReferencia,
                                const QString& pVencimento, const QString& pPrincipal,
                                const QString& pMulta, const QString& pJuros,
                                const QString& pTotal, const QString& pImpresso)
{
    return Adicionar(*this, "DARFs", "DARF",
                     {{"Obs", pObs},
                      {"Periodo", pPeriodo},
                      {"Receita", pReceita},
                      {"Referencia", pReferencia},
                      {"Vencimento", pVencimento},
                      {"Principal", pPrincipal},
                      {"Multa", pMulta},
                      {"Juros", pJuros},
                      {"Total", pTotal},
                      {"Impresso", pImpresso}});
}

// Loads one entry into CPMF. The record is reset first, so a failed read does not leave the
// previous entry in it.
bool CDeclarante::LeCPMF(int pID)
{
    CPMF = {QString(),           QString(),           QString(),
            QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    const bool ok = Ler(*this, "CPMFs", pID,
                        {{"Banco", &CPMF.banco},
                         {"Agencia", &CPMF.agencia},
                         {"Conta", &CPMF.conta},
                         {"ValorCpmf38", &CPMF.valor38}});
    // These two are fixed at "0" whatever the file holds, in line with what the writing methods
    // store.
    CPMF.valor30 = QStringLiteral("0");
    CPMF.valor = QStringLiteral("0");
    // An empty bank means that no entry was found, so one saved with an empty Banco also reads as
    // false.
    return ok && !CPMF.banco.isEmpty();
}

bool CDeclarante::LePendencia(int pID)
{
    PENDENCIA = {};
    const bool ok = Ler(*this, "Pendencias", pID,
                        {{"Docto", &PENDENCIA.docto},
                         {"StatusDocto", &PENDENCIA.status},
                         {"Observacao", &PENDENCIA.observacao},
                         {"DataAlvo", &PENDENCIA.dataAlvo},
                         {"Entrega", &PENDENCIA.entrega}});
    // Docto is the field that shows an entry was found; one stored with an empty Docto fills the
    // record but returns false.
    return ok && !PENDENCIA.docto.isEmpty();
}

bool CDeclarante::LeDARF(int pID)
{
    DARF = {};
    const bool ok = Ler(*this, "DARFs", pID,
                        {{"Obs", &DARF.obs},
                         {"Periodo", &DARF.periodo},
                         {"Receita", &DARF.receita},
                         {"Referencia", &DARF.referencia},
                         {"Vencimento", &DARF.vencimento},
                         {"Principal", &DARF.principal},
                         {"Multa", &DARF.multa},
                         {"Juros", &DARF.juros},
                         {"Total", &DARF.total},
                         {"Impresso", &DARF.impresso}});
    // Here Obs decides: an entry stored with an empty Obs fills DARF and still returns false.
    return ok && !DARF.obs.isEmpty();
}

// Clears the loaded record even if the deletion then fails. After a success the entries above pID
// have an Id one lower, so Ids remembered by the caller must be read again. The other two
// deletions work the same way.
bool CDeclarante::DeletarCPMF(int pID)
{
    CPMF = {QString(),           QString(),           QString(),
            QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    return Deletar(*this, "CPMFs", pID);
}

bool CDeclarante::DeletarPendencia(int pID)
{
    PENDENCIA = {};
    return Deletar(*this, "Pendencias", pID);
}

bool CDeclarante::DeletarDARF(int pID)
{
    DARF = {};
    return Deletar(*this, "DARFs", pID);
}

// Overwrites the whole entry; the amounts other than ValorCpmf38 go back to "0".
bool CDeclarante::AlterarCpmf(int pId, const QString& pBanco, const QString& pAgencia,
                              const QString& pConta, const QString& pValor38)
{
    return Alterar(*this, "CPMFs", pId,
                   {{"Banco", pBanco},
                    {"Agencia", pAgencia},
                    {"Conta", pConta},
                    {"ValorCpmf38", pValor38},
                    {"ValorCpmf30", QStringLiteral("0")},
                    {"ValorCpmf", QStringLiteral("0")}});
}

bool CDeclarante::AlterarPendencia(int pId, const QString& pDocto, const QString& pStatus,
                                   const QString& pObservacao, const QString& pDataAlvo,
                                   const QString& pEntrega)
{
    return Alterar(*this, "Pendencias", pId,
                   {{"Docto", pDocto},
                    {"StatusDocto", pStatus},
                    {"Observacao", pObservacao},
                    {"DataAlvo", pDataAlvo},
                    {"Entrega", pEntrega}});
}

bool CDeclarante::AlterarDARF(int pId, const QString& pObs, const QString& pPeriodo,
                              const QString& pReceita, const QString& pReferencia,
                              const QString& pVencimento, const QString& pPrincipal,
                              const QString& pMulta, const QString& pJuros, const QString& pTotal,
                              const QString& pImpresso)
{
    return Alterar(*this, "DARFs", pId,
                   {{"Obs", pObs},
                    {"Periodo", pPeriodo},
                    {"Receita", pReceita},
                    {"Referencia", pReferencia},
                    {"Vencimento", pVencimento},
                    {"Principal", pPrincipal},
                    {"Multa", pMulta},
                    {"Juros", pJuros},
                    {"Total", pTotal},
                    {"Impresso", pImpresso}});
}

// An account is identified by bank, branch and number together; the amount plays no part.
bool CDeclarante::ExisteCPMF(const QString& pBanco, const QString& pAgencia, const QString& pConta)
{
    return Existe(*this, "CPMFs", {{"Banco", pBanco}, {"Agencia", pAgencia}, {"Conta", pConta}});
}

bool CDeclarante::ExistePendencia(const QString& pDocumento)
{
    return Existe(*this, "Pendencias", {{"Docto", pDocumento}});
}

// Two DARFs count as the same when receipt code, reference and due date are all equal, whatever
// their amounts.
bool CDeclarante::ExisteDARF(const QString& pReceita, const QString& pReferencia,
                             const QString& pVencimento)
{
    return Existe(
        *this, "DARFs",
        {{"Receita", pReceita}, {"Referencia", pReferencia}, {"Vencimento", pVencimento}});
}

// While the numbering has no gaps this is also the highest Id, so the entries can be read with
// LeCPMF from 1 to this total.
int CDeclarante::TotalCPMF()
{
    return Contar(*this, "CPMFs");
}

int CDeclarante::TotalPendencias()
{
    return Contar(*this, "Pendencias");
}

int CDeclarante::TotalDARF()
{
    return Contar(*this, "DARFs");
}

// Counts the pending entries whose Entrega is present but empty. An entry without that attribute
// is not counted.
int CDeclarante::TotalPendenciasEmAberto()
{
    TCaderno k;
    if (!Abrir(*this, k, true) || !k.RaizComFilhos())
        return 0;
    int n = 0;
    for (pugi::xml_node item : Itens(k.Secao("Pendencias"))) {
        const pugi::xml_attribute entrega = item.attribute("Entrega");
        if (entrega && QString::fromUtf8(entrega.value()).isEmpty())
            ++n;
    }
    return n;
}

// Fills rows from 1 down and leaves row 0 alone. The grid is first cut to two rows and row 1
// blanked, so an empty list or an unreadable notebook shows one blank row instead of old data.
void CDeclarante::PreencheGrid(IGradeTexto& pGride)
{
    pGride.DefinirQuantidadeLinhas(2);
    for (int coluna = 1; coluna <= 5; ++coluna)
        pGride.DefinirCelula(coluna, 1, QString());
    TCaderno k;
    if (!Abrir(*this, k, true) || !k.RaizComFilhos())
        return;
    const std::vector<pugi::xml_node> itens = Itens(k.Secao("CPMFs"));
    if (itens.empty())
        return;
    // One row more than the entries because of row 0: three entries need four rows and fill rows 1
    // to 3.
    pGride.DefinirQuantidadeLinhas(int(itens.size()) + 1);
    int linha = 1;
    for (const pugi::xml_node& item : itens) {
        // Converted before any cell of the row is written, so an entry with an unusable amount
        // leaves no half-filled row.
        const auto valor = NumeroCpmf(Txt(item.attribute("ValorCpmf38")));
        if (!valor)
            return;   // the grid stops at that row
        pGride.DefinirCelula(1, linha, Txt(item.attribute("Id")));
        pGride.DefinirCelula(2, linha, Txt(item.attribute("Banco")));
        pGride.DefinirCelula(3, linha, Txt(item.attribute("Agencia")));
        pGride.DefinirCelula(4, linha, Txt(item.attribute("Conta")));
        // Two decimals, rounded half up and padded on the left to 30 characters.
        pGride.DefinirCelula(5, linha,
                             valor->EmTextoBR(2, Arredonda::MeioParaCima).rightJustified(30));
        ++linha;
    }
}

// Unlike PreencheGrid, this starts at column 0 and does not clear the grid first: with no entries
// or an unreadable notebook, the grid keeps what it showed before.
void CDeclarante::PreencheGridPendencia(IGradeTexto& pGride)
{
    TCaderno k;
    if (!Abrir(*this, k, true) || !k.RaizComFilhos())
        return;
    const std::vector<pugi::xml_node> itens = Itens(k.Secao("Pendencias"));
    if (itens.empty())
        return;
    pGride.DefinirQuantidadeLinhas(int(itens.size()) + 1);
    int linha = 1;
    for (const pugi::xml_node& item : itens) {
        pGride.DefinirCelula(0, linha, Txt(item.attribute("Id")));
        pGride.DefinirCelula(1, linha, Txt(item.attribute("Docto")));
        pGride.DefinirCelula(2, linha, Txt(item.attribute("DataAlvo")));
        pGride.DefinirCelula(3, linha, Txt(item.attribute("Entrega")));
        pGride.DefinirAlturaLinha(linha, 18);
        ++linha;
    }
}

// Adds up the CPMF amounts of the notebook. With no file the method returns before the reset, so
// the sums of the previous call remain.
void CDeclarante::SomaCPMF()
{
    if (Arquivo.isEmpty() || !QFileInfo::exists(Arquivo))
        return;
    ValorCpmf38 = Valor();
    ValorCpmf30 = Valor();
    ValorCpmf = Valor();
    FValorCpmfTotal = Valor();
    TCaderno k;
    if (!Abrir(*this, k, false))
        return;
    if (k.RaizComFilhos()) {
        for (const pugi::xml_node& item : Itens(k.Secao("CPMFs"))) {
            const auto valor = NumeroCpmf(Txt(item.attribute("ValorCpmf38")));
            if (!valor)
                return;   // the part already added stays; the total stays 0
            ValorCpmf38 += *valor;
        }
    }
    // Only ValorCpmf38 is read from the file and the other two are still zero, so the total equals
    // it: entries of "10,50" and "4,50" give 15,00 in both.
    FValorCpmfTotal = ValorCpmf38 + ValorCpmf30 + ValorCpmf;
}

// Updates the analysis of an existing notebook and never creates the file. Attributes already
// there keep their place, missing ones are appended, and others in the section are left as they
// are.
bool CDeclarante::AdicionarAnalise(const QString& pVlrOutros, const QString& pVlrPerdas,
                                   const QString& pVlrVdaPatrimonio, const QString& pSaldoNegativo,
                                   const QString& pFechado, const QString& pSaldoCPMF,
                                   const QString& pDescontoP, const QString& pDescontoV,
                                   const QString& pValorFixo, const QString& pFator,
                                   const QString& pMostrarPgtos)
{
    if (Arquivo.isEmpty() || !QFileInfo::exists(Arquivo))
        return false;
    TCaderno k;
    if (!Abrir(*this, k, false) || !k.RaizComFilhos())
        return false;
    pugi::xml_node a = k.Secao("Analise");
    const std::pair<const char*, const QString*> valores[] = {
        {"VlrOutros", &pVlrOutros},
        {"VlrPerdas", &pVlrPerdas},
        {"VlrVdaPatrimonio", &pVlrVdaPatrimonio},
        {"SaldoNegativo", &pSaldoNegativo},
        {"Fechado", &pFechado},
        {"SaldoCPMF", &pSaldoCPMF},
        {"DescontoP", &pDescontoP},
        {"DescontoV", &pDescontoV},
        {"ValorFixo", &pValorFixo},
        {"Fator", &pFator},
        {"MostrarPgtos", &pMostrarPgtos}};
    for (const auto& [nome, valor] : valores)
        Definir(a, nome, *valor);
    return Gravar(Arquivo, k.doc);
}

// Fills ANALISE, starting from defaults so that a missing notebook still leaves usable values.
// Returns false when the file is missing or unreadable, or when one of the six required attributes
// is absent.
bool CDeclarante::LeAnalise()
{
    const QString zero = QStringLiteral("0");
    const QString nao = QStringLiteral("N");
    ANALISE = {zero, zero, zero, nao, nao, nao, zero, zero, zero, zero, nao};
    if (Arquivo.isEmpty() || !QFileInfo::exists(Arquivo))
        return false;
    TCaderno k;
    if (!Abrir(*this, k, false))
        return false;
    // A bare root counts as an analysis not yet filled in: the defaults stand and the read
    // succeeds.
    if (!k.RaizComFilhos())
        return true;
    const pugi::xml_node a = k.Secao("Analise");
    const std::pair<const char*, QString*> obrigatorios[] = {
        {"VlrOutros", &ANALISE.Outros},
        {"VlrPerdas", &ANALISE.Perdas},
        {"VlrVdaPatrimonio", &ANALISE.Patrimonio},
        {"SaldoNegativo", &ANALISE.SaldoNegativo},
        {"Fechado", &ANALISE.Fechado},
        {"SaldoCPMF", &ANALISE.SaldoCPMF}};
    // Stops at the first one missing. Without Fechado, for example, the four values before it have
    // been read and the rest keep their defaults.
    for (const auto& [nome, campo] : obrigatorios) {
        const pugi::xml_attribute at = a.attribute(nome);
        if (!at)
            return false;
        *campo = Txt(at);
    }
    const std::pair<const char*, QString*> opcionais[] = {{"DescontoP", &ANALISE.DescontoP},
                                                          {"DescontoV", &ANALISE.DescontoV},
                                                          {"ValorFixo", &ANALISE.ValorFixo},
                                                          {"Fator", &ANALISE.Fator},
                                                          {"MostrarPgtos", &ANALISE.MostrarPgtos}};
    // These may be absent from a notebook; each then keeps its default, such as "N" for
    // MostrarPgtos.
    for (const auto& [nome, campo] : opcionais) {
        const pugi::xml_attribute at = a.attribute(nome);
        if (at)
            *campo = Txt(at);
    }
    return true;
}

// Replaces the whole note; to extend it, the caller must read it first and pass the complete text.
bool CDeclarante::AdicionarAnotacoes(const QString& pTexto)
{
    TCaderno k;
    if (!Abrir(*this, k, true) || !k.RaizComFilhos())
        return false;
    Definir(k.Secao("Anotacoes"), "Texto", pTexto);
    return Gravar(Arquivo, k.doc);
}

// Clears Anotacao and then reads the note. A missing notebook is created on the way, which gives
// an empty note and true. A notebook with sections but no Texto attribute gives false.
bool CDeclarante::LeAnotacao()
{
    Anotacao.clear();
    TCaderno k;
    if (!Abrir(*this, k, true))
        return false;
    if (!k.RaizComFilhos())
        return true;
    const pugi::xml_attribute t = k.Secao("Anotacoes").attribute("Texto");
    if (!t)
        return false;
    Anotacao = Txt(t);
    return true;
}
