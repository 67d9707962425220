// The export store Faturamento.xml.
#include "CFaturamento.h"

#include <common/Log.h>
#include <common/ModeloAno.h>
#include <data/TExercicio.h>
#include <platform/GravacaoSegura.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <pugixml.hpp>

#include <algorithm>
#include <sstream>

// Keeps the list of exports as an XML tree in memory, saved as one file. AbrirArquivo loads the
// tree, or starts an empty one; the entry methods then search and change it, and nothing reaches
// the disk until FecharArquivo writes it whole. m_Aberto records that the load succeeded and
// guards adding and saving. PesquisaCpf also loads the last document number, which
// AdicionarExportacao uses to number a new entry. STR_EXPORTACAO::Campos() pairs attribute names
// with members and drives both reading and writing of entries.
const QString CFaturamento::NAMESPACE = QStringLiteral("http://www.tarvel.com.br");

namespace {

const QString ROTINA = QStringLiteral("CFaturamento");

// A missing attribute reads as an empty text, since pugixml gives "" for a null handle.
QString Texto(const pugi::xml_attribute& a)
{
    return QString::fromUtf8(a.value());
}

QByteArray Utf8(const QString& s)
{
    return s.toUtf8();
}

// Builds the smallest tree that AbrirArquivo would accept: the root, Exportacoes and a numeric
// counter.
void NovoDocumento(pugi::xml_document& doc)
{
    doc.reset();
    pugi::xml_node raiz = doc.append_child("Faturamento");
    raiz.append_attribute("xmlns") = Utf8(CFaturamento::NAMESPACE).constData();
    raiz.append_child("Exportacoes").append_attribute("UltimoDocumentoGerado") = "0";
    raiz.append_child("Faturas");
}

// The declaration is always ours: the parse leaves a file's own out of the document.
QByteArray Serializar(const pugi::xml_document& doc)
{
    std::ostringstream saida;
    // Without format_no_declaration pugixml would write a declaration of its own after the one
    // added below.
    doc.save(saida, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n")
           + QByteArray::fromStdString(saida.str());
}

// Gives a null node when the element is absent. Loops over its children then run zero times, which
// lets the search methods do without a check.
pugi::xml_node Exportacoes(const pugi::xml_document& doc)
{
    return doc.document_element().child("Exportacoes");
}

// Serves new and existing entries alike: an attribute already there is overwritten, a missing one
// is appended, and attributes outside Campos() are left alone.
void Preencher(pugi::xml_node n, const STR_EXPORTACAO& r)
{
    for (const auto& c : STR_EXPORTACAO::Campos()) {
        pugi::xml_attribute a = n.attribute(c.Nome);
        if (!a)
            a = n.append_attribute(c.Nome);
        a = Utf8(r.*(c.Membro)).constData();
    }
}

}   // namespace

CFaturamento::CFaturamento(QString arquivo)
    : m_Arquivo(std::move(arquivo)), m_XMLFat(std::make_unique<pugi::xml_document>())
{}

CFaturamento::~CFaturamento() = default;

QString CFaturamento::CaminhoPadrao(const TExercicio& exercicio)
{
    return exercicio.Pasta() + QStringLiteral("/Dados/Faturamento.xml");
}

// Works on a document of its own, so the tree held by an open store is not affected. A file
// already at the path is replaced by an empty store.
ResultadoSimples CFaturamento::CriarXML(const QString& caminho)
{
    pugi::xml_document doc;
    NovoDocumento(doc);
    // The folder is created first, and mkpath also succeeds when it already exists.
    const ResultadoSimples gravacao =
        QDir().mkpath(QFileInfo(caminho).absolutePath())
            ? GravarArquivoAtomico(caminho, Serializar(doc))
            : ResultadoSimples::Falha(QStringLiteral("pasta inacessível"));
    if (!gravacao) {
        const QString msg = QStringLiteral("Não foi possível gravar o arquivo de exportações ")
                            + QDir::toNativeSeparators(caminho) + QStringLiteral(": ")
                            + gravacao.Erro();
        RegistrarLog(ROTINA, QStringLiteral("CriarXML"), msg);
        return ResultadoSimples::Falha(msg);
    }
    return {};
}

ResultadoSimples CFaturamento::AbrirArquivo()
{
    // Cleared before anything can fail, so after a failed load FecharArquivo refuses to run and
    // the file on disk is not replaced by an empty tree.
    m_Aberto = false;
    const QString prefixo = QStringLiteral("Não foi possível ler o arquivo de exportações ")
                            + QDir::toNativeSeparators(m_Arquivo) + QStringLiteral(": ");
    // A file that does not exist yet is a valid empty store; it is created on disk by the first
    // FecharArquivo.
    if (!QFileInfo::exists(m_Arquivo)) {
        NovoDocumento(*m_XMLFat);
        m_Aberto = true;
        return {};
    }
    QFile f(m_Arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        const QString msg = prefixo + f.errorString();
        RegistrarLog(ROTINA, QStringLiteral("AbrirArquivo"), msg);
        return ResultadoSimples::Falha(msg);
    }
    const QByteArray bytes = f.readAll();
    const pugi::xml_parse_result lido =
        m_XMLFat->load_buffer(bytes.constData(), static_cast<size_t>(bytes.size()),
                              pugi::parse_default, pugi::encoding_auto);
    QString causa;
    if (!lido)
        causa = QString::fromUtf8(lido.description()) + QStringLiteral(" (byte ")
                + QString::number(lido.offset) + QLatin1Char(')');
    else if (QString::fromUtf8(m_XMLFat->document_element().name()) != u"Faturamento"
             || !Exportacoes(*m_XMLFat))
        causa = QStringLiteral("o elemento Faturamento/Exportacoes não existe");
    else {
        // The counter is checked here because as_int, used later, turns an absent or unreadable
        // number into 0 without any error, and the numbering would go on from there.
        bool numero = false;
        Texto(Exportacoes(*m_XMLFat).attribute("UltimoDocumentoGerado")).toInt(&numero);
        if (!numero)
            causa = QStringLiteral("UltimoDocumentoGerado não é um número");
    }
    if (!causa.isEmpty()) {
        // Well-formed XML with the wrong content is still in the tree at this point; the reset
        // keeps later searches from finding entries in it.
        m_XMLFat->reset();
        RegistrarLog(ROTINA, QStringLiteral("AbrirArquivo"), prefixo + causa);
        return ResultadoSimples::Falha(prefixo + causa);
    }
    m_Aberto = true;
    return {};
}

QByteArray CFaturamento::Conteudo() const
{
    return Serializar(*m_XMLFat);
}

// The store stays open after saving, so further changes and another save are possible.
ResultadoSimples CFaturamento::FecharArquivo()
{
    if (!m_Aberto)
        return ResultadoSimples::Falha(QStringLiteral("O arquivo de exportações não foi lido."));
    const ResultadoSimples gravacao = GravarArquivoAtomico(m_Arquivo, Conteudo());
    if (!gravacao) {
        const QString msg = QStringLiteral("Não foi possível gravar o arquivo de exportações ")
                            + QDir::toNativeSeparators(m_Arquivo) + QStringLiteral(": ")
                            + gravacao.Erro();
        RegistrarLog(ROTINA, QStringLiteral("FecharArquivo"), msg);
        return ResultadoSimples::Falha(msg);
    }
    return {};
}

void CFaturamento::AdicionarExportacao(const STR_EXPORTACAO& pEXPORTACAO)
{
    pugi::xml_node lista = Exportacoes(*m_XMLFat);
    if (!m_Aberto || !lista)
        return;
    // The code is the document number the entry stands for (its position while numbers run
    // with the entries); never one an entry already has, even after a deletion.
    int maior = 0;
    // A missing or non-numeric code counts as 0 and does not affect the maximum.
    for (pugi::xml_node n : lista.children("Exportacao"))
        maior = std::max(maior, n.attribute("Codigo").as_int());
    STR_EXPORTACAO r = pEXPORTACAO;
    // With entries 3 and 7, a document number of 12 gives code 12, while a document number of 5
    // gives 8, because 5 is not above the codes in use. A code set by the caller is replaced.
    r.Codigo = QString::number(std::max(maior + 1, m_UltimoNumeroGerado));
    Preencher(lista.append_child("Exportacao"), r);
    pugi::xml_attribute ultimo = lista.attribute("UltimoDocumentoGerado");
    if (!ultimo)
        ultimo = lista.append_attribute("UltimoDocumentoGerado");
    ultimo = Utf8(QString::number(m_UltimoNumeroGerado)).constData();
}

// Fills m_EXPORTACAO, cleared first so that a miss leaves no data of an earlier entry. Codes are
// compared as text, so "007" does not match 7. The loop runs to the end, so among entries with the
// same code the last one wins.
bool CFaturamento::LerExportacao(int pCodigo)
{
    m_EXPORTACAO = {};
    const QString codigo = QString::number(pCodigo);
    for (pugi::xml_node n : Exportacoes(*m_XMLFat).children("Exportacao")) {
        if (Texto(n.attribute("Codigo")) != codigo)
            continue;
        for (const auto& c : STR_EXPORTACAO::Campos())
            m_EXPORTACAO.*(c.Membro) = Texto(n.attribute(c.Nome));
    }
    return !m_EXPORTACAO.Codigo.isEmpty();
}

// Each field of the record is written, empty ones too, so the caller passes a complete record and
// not just the changes. An unknown code changes nothing.
void CFaturamento::AlterarExportacao(int pCodigo, const STR_EXPORTACAO& pEXPORTACAO)
{
    const QString codigo = QString::number(pCodigo);
    for (pugi::xml_node n : Exportacoes(*m_XMLFat).children("Exportacao"))
        if (Texto(n.attribute("Codigo")) == codigo)
            Preencher(n, pEXPORTACAO);
}

bool CFaturamento::DeletarExportacao(int pCodigo)
{
    m_EXPORTACAO = {};
    const QString codigo = QString::number(pCodigo);
    pugi::xml_node lista = Exportacoes(*m_XMLFat);
    // Returns right after the removal, so the loop never steps on from a removed node; with
    // duplicate codes the first entry goes.
    for (pugi::xml_node n : lista.children("Exportacao"))
        if (Texto(n.attribute("Codigo")) == codigo)
            return lista.remove_child(n);
    // In an open store, a code that is not there also gives true, so true does not prove that an
    // entry was removed.
    return m_Aberto;
}

// Counted from the tree on each call, so unsaved changes are included. After deletions the count
// can be lower than the highest code.
int CFaturamento::TotalExportacao() const
{
    int n = 0;
    for (pugi::xml_node e : Exportacoes(*m_XMLFat).children("Exportacao")) {
        (void)e;
        ++n;
    }
    return n;
}

// Returns the code of the first entry with this CPF, compared as exact text, or an empty text when
// there is none.
QString CFaturamento::PesquisaCpf(const QString& pCPF)
{
    const pugi::xml_node lista = Exportacoes(*m_XMLFat);
    if (!lista)
        return {};
    QString codigo;
    for (pugi::xml_node n : lista.children("Exportacao"))
        if (Texto(n.attribute("CpfCliente")) == pCPF) {
            codigo = Texto(n.attribute("Codigo"));
            break;
        }
    // Runs whether or not the CPF was found, since a new taxpayer's entry needs the number as
    // well.
    m_UltimoNumeroGerado = lista.attribute("UltimoDocumentoGerado").as_int();
    return codigo;
}
