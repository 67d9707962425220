// The 2019 program's Geral.xml: creation with its defaults, reading, rewriting in place.

#include "TParametrosGeral.h"

#include <common/Criptografia.h>
#include <common/Log.h>
#include <data/CamposParametros.h>
#include <platform/CaminhoArquivo.h>
#include <platform/GravacaoSegura.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <pugixml.hpp>

#include <cstring>
#include <sstream>

namespace {

// Keeps the general settings of an exercise in step between an XML file and the fields of
// TParametrosGeral. Two tables drive creation, reading and saving: RAIZ for the root's attributes
// and CamposParametros() for those of the sections, so a plain setting is added as a table row.
// LerArquivo has to come before Salvar, since Salvar writes whatever the fields hold, and fields
// not yet read would replace the stored values. Salvar parses the file again and changes
// attributes in that document, which is how other content survives.
const QString ERRO_LEITURA = QStringLiteral("Não foi possível ler os dados gerais.");
const QString ERRO_GRAVACAO = QStringLiteral("Não foi possível gravar os dados gerais.");
const QString ERRO_CRIACAO =
    QStringLiteral("Não foi possível criar o arquivo XML devido ao erro: ");

// The sections that are both read and saved. Precos is missing here because CriarArquivo writes it
// and the other methods leave it alone.
const char* const SECOES[] = {"Escritorio", "Preparacao", "ParametrosCaixa"};

// The root's text settings: attribute, value when created, rewritten on save.
struct TRaiz
{
    const char* Atributo;
    const char* Criado;
    // False keeps the stored value through a save: Salvar skips the row, though LerArquivo still
    // reads it.
    bool Regravado;
    QString TParametrosGeral::*Campo;   // nullptr: an integer or the scrambled version
};

// Row order is the attribute order in a created file. A row with a null Campo needs its own lines
// in LerArquivo and Salvar, as OrdemDeclaracao, versaoProduto and AutoUpdate have.
const TRaiz RAIZ[] = {
    {"OrdemDeclaracao", "1", true, nullptr},
    {"Tema", "Merrin Oskand", true, &TParametrosGeral::FTema},
    {"TransferenciaExecutada", "Não", false, &TParametrosGeral::FTransferenciaExecutada},
    {"AssistiuVideo", "Não", true, &TParametrosGeral::FAssistiuVideo},
    {"PainelCompromisso", "2", true, &TParametrosGeral::FPainelCompromisso},
    {"MenuReduzido", "0", true, &TParametrosGeral::FMenuReduzido},
    {"LarguraPainelEsquerdo", "476", true, &TParametrosGeral::FLarguraPainelEsquerdo},
    {"versaoProduto", "", true, nullptr},
    {"gerouRG", "N", true, &TParametrosGeral::FGerouRG},
    {"AutoUpdate", "0", true, nullptr},
};

// The price attributes, created as "0" and never read nor rewritten.
const char* const PRECOS[] = {"Processamento",     "FontesPg",         "DoacoesPagtos",
                              "DeclBens",          "GanhoCapital",     "RendaVariavel",
                              "ImoveisListados",   "ValorMinimo",      "PessoaFisica",
                              "RendPJExigSuspTit", "RendPJExigSuspDep"};

QByteArray Utf8(const QString& s)
{
    return s.toUtf8();
}

// A missing attribute gives an empty text, the same as an empty one; where the difference matters,
// test the attribute itself first, as LerArquivo does for the sections.
QString Texto(const pugi::xml_attribute& a)
{
    return QString::fromUtf8(a.value());
}

void Definir(pugi::xml_node no, const char* nome, const QString& valor)
{
    pugi::xml_attribute a = no.attribute(nome);
    if (!a)
        a = no.append_attribute(nome);
    a.set_value(Utf8(valor).constData());
}

bool DaSecao(const TCampoParametro& c, const char* secao)
{
    // Both pointers are tested before strcmp, which must not get a null: a field without a 2019
    // attribute or element belongs to no section.
    return c.Atributo2019 && c.Elemento && std::strcmp(c.Elemento, secao) == 0;
}

// Only a version text ("19.0.6.0") counts: a value scrambled with another day's key gives noise.
QString VersaoLegivel(const QString& guardada)
{
    if (guardada.trimmed().isEmpty())
        return {};
    const Resultado<QString> r = Descriptografar(guardada);
    static const QRegularExpression versao(QStringLiteral("^\\d+(\\.\\d+)+$"));
    if (!r || !versao.match(r.Valor()).hasMatch())
        return {};
    return r.Valor();
}

bool ComFilhos(const pugi::xml_node& raiz)
{
    return raiz && raiz.find_child([](const pugi::xml_node& n) {
        return n.type() == pugi::node_element;
    });
}

Resultado<QByteArray> LerBytes(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return Resultado<QByteArray>::Falha(f.errorString());
    return f.readAll();
}

QByteArray Serializar(const pugi::xml_document& doc)
{
    std::ostringstream saida;
    // format_no_declaration stops pugixml from adding a declaration of its own. A declaration node
    // in the document is still written, so the one from CriarArquivo, or the one Salvar parsed,
    // appears once.
    doc.save(saida, "\t", pugi::format_default | pugi::format_no_declaration, pugi::encoding_utf8);
    const std::string s = saida.str();
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

}   // namespace

const char* const TParametrosGeral::NAMESPACE = "http://www.tarvel.com.br/fiscor";

TParametrosGeral::TParametrosGeral(const TExercicio& exercicio)
    : FSecoes(exercicio), FArquivo(ArquivoDoExercicio(exercicio)), FPastaDados(exercicio.Pasta())
{}

QString TParametrosGeral::ArquivoDoExercicio(const TExercicio& exercicio)
{
    return QDir(exercicio.Pasta()).filePath(QStringLiteral("Dados/Geral.xml"));
}

ResultadoSimples TParametrosGeral::CriarArquivo()
{
    const QFileInfo info(FArquivo);
    // mkdir creates one level: the Dados folder can be made here, but the exercise's folder above
    // it must already exist or the creation fails.
    if (!info.dir().exists() && !QDir().mkdir(info.dir().path()))
        return ResultadoSimples::Falha(ERRO_CRIACAO
                                       + QStringLiteral("a pasta %1 não pôde ser criada.")
                                             .arg(QDir::toNativeSeparators(info.dir().path())));
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node raiz = doc.append_child("Geral");
    raiz.append_attribute("xmlns") = NAMESPACE;
    for (const TRaiz& r : RAIZ)
        raiz.append_attribute(r.Atributo) = r.Criado;
    // ParametrosCaixa is left out of this loop so that Precos can be written before it.
    for (const char* secao : {"Escritorio", "Preparacao"}) {
        pugi::xml_node no = raiz.append_child(secao);
        for (const TCampoParametro& c : CamposParametros())
            if (DaSecao(c, secao)) {
                // PARAMETRO_LOGO_2019 is a marker, not a value to store: it is replaced by the
                // path of logo.jpg in this exercise's folder, which is known only at run time.
                const QString valor =
                    std::strcmp(c.Criado2019, PARAMETRO_LOGO_2019) == 0
                        ? JuntarCaminho({FPastaDados, QStringLiteral("logo.jpg")})
                        : QString::fromUtf8(c.Criado2019);
                no.append_attribute(c.Atributo2019) = Utf8(valor).constData();
            }
    }
    pugi::xml_node precos = raiz.append_child("Precos");
    for (const char* p : PRECOS)
        precos.append_attribute(p) = "0";
    pugi::xml_node caixa = raiz.append_child("ParametrosCaixa");
    for (const TCampoParametro& c : CamposParametros())
        if (DaSecao(c, "ParametrosCaixa"))
            caixa.append_attribute(c.Atributo2019) = c.Criado2019;

    const ResultadoSimples gravado = GravarArquivoAtomico(FArquivo, Serializar(doc));
    if (!gravado)
        return ResultadoSimples::Falha(ERRO_CRIACAO + gravado.Erro());
    return {};
}

ResultadoSimples TParametrosGeral::LerArquivo()
{
    // A file just created is then read like any other, so the fields are filled from the defaults
    // written to disk.
    if (!QFileInfo(FArquivo).isFile()) {
        const ResultadoSimples criado = CriarArquivo();
        if (!criado)
            return criado;
    }
    const auto falha = [](const QString& passo, const QString& detalhe) {
        RegistrarLog(QStringLiteral("TParametrosGeral"), passo,
                     QStringLiteral("Erro : ") + detalhe);
        return ResultadoSimples::Falha(ERRO_LEITURA);
    };
    const Resultado<QByteArray> bytes = LerBytes(FArquivo);
    if (!bytes)
        return falha(QStringLiteral("LerArquivo"), bytes.Erro());
    pugi::xml_document doc;
    const pugi::xml_parse_result p =
        doc.load_buffer(bytes.Valor().constData(), static_cast<std::size_t>(bytes.Valor().size()));
    if (!p)
        return falha(QStringLiteral("LerArquivo"), QString::fromUtf8(p.description()));
    const pugi::xml_node raiz = doc.document_element();
    if (!ComFilhos(raiz))
        return falha(QStringLiteral("LerArquivo"),
                     QStringLiteral("Não existe nenhuma informação para leitura."));

    // toInt sets ok to false for a missing, empty or non-numeric text: "" or "abc" gives 1 for
    // OrdemDeclaracao and 0 for AutoUpdate.
    bool ok = false;
    FOrdemDeclaracao = Texto(raiz.attribute("OrdemDeclaracao")).toInt(&ok);
    if (!ok)
        FOrdemDeclaracao = 1;
    FAutoUpdate = Texto(raiz.attribute("AutoUpdate")).toInt(&ok);
    if (!ok)
        FAutoUpdate = 0;
    FVersaoProduto = VersaoLegivel(Texto(raiz.attribute("versaoProduto")));
    for (const TRaiz& r : RAIZ)
        if (r.Campo)
            this->*r.Campo = Texto(raiz.attribute(r.Atributo));

    for (const char* secao : SECOES) {
        // When the section is missing, no is a null node and so is each attribute taken from it;
        // the fields then get their Ausente2019 values. An attribute that is present but empty
        // stays empty.
        const pugi::xml_node no = raiz.child(secao);
        for (const TCampoParametro& c : CamposParametros()) {
            if (!DaSecao(c, secao))
                continue;
            const pugi::xml_attribute a = no.attribute(c.Atributo2019);
            c.Campo(FSecoes) = a ? Texto(a) : QString::fromUtf8(c.Ausente2019);
        }
    }
    // A reference into FSecoes: a logo whose file is gone is replaced in memory by the default
    // picture, or emptied when that is missing too. The file on disk changes only at the next
    // Salvar.
    QString& logo = FSecoes.FEscritorio.FArquivoLogo;
    if (logo.trimmed().isEmpty()
        || !QFileInfo(ResolverCaminho(QDir::fromNativeSeparators(logo))).isFile()) {
        const QString padrao =
            JuntarCaminho({FPastaDados, QStringLiteral("logo_MerrinOskand.jpg")});
        logo = QFileInfo(padrao).isFile() ? padrao : QString();
    }
    return {};
}

ResultadoSimples TParametrosGeral::Salvar()
{
    const auto falha = [](const QString& detalhe) {
        RegistrarLog(QStringLiteral("TParametrosGeral"), QStringLiteral("GravarArquivo"),
                     QStringLiteral("Erro : ") + detalhe);
        return ResultadoSimples::Falha(ERRO_GRAVACAO);
    };
    const Resultado<QByteArray> bytes = LerBytes(FArquivo);
    if (!bytes)
        return falha(bytes.Erro());
    pugi::xml_document doc;
    // pugixml drops the declaration and comments by default; without these two flags the save
    // would lose them.
    const pugi::xml_parse_result p =
        doc.load_buffer(bytes.Valor().constData(), static_cast<std::size_t>(bytes.Valor().size()),
                        pugi::parse_default | pugi::parse_declaration | pugi::parse_comments);
    if (!p)
        return falha(QString::fromUtf8(p.description()));
    pugi::xml_node raiz = doc.document_element();
    if (!ComFilhos(raiz))
        return falha(QStringLiteral("Não existe nenhuma informação para leitura."));

    // Empty options of the cash analysis take their defaults, in the holder as well.
    for (const TCampoParametro& c : CamposParametros())
        if (DaSecao(c, "ParametrosCaixa") && c.Vazio2019 && c.Campo(FSecoes).trimmed().isEmpty())
            c.Campo(FSecoes) = QString::fromUtf8(c.Vazio2019);

    // Going through the children, and not through raiz.child, rewrites each section of a repeated
    // name, while LerArquivo takes the first. Definir appends attributes the section lacks.
    for (pugi::xml_node no = raiz.first_child(); no; no = no.next_sibling()) {
        if (no.type() != pugi::node_element)
            continue;
        for (const char* secao : SECOES) {
            if (std::strcmp(no.name(), secao) != 0)
                continue;
            for (const TCampoParametro& c : CamposParametros())
                if (DaSecao(c, secao))
                    Definir(no, c.Atributo2019, c.Campo(FSecoes));
        }
    }
    for (const TRaiz& r : RAIZ) {
        if (!r.Regravado)
            continue;
        if (r.Campo)
            Definir(raiz, r.Atributo, this->*r.Campo);
    }
    // The three rows with a null Campo were passed over by the loop and are written here from
    // their own fields.
    Definir(raiz, "OrdemDeclaracao", QString::number(FOrdemDeclaracao));
    Definir(raiz, "AutoUpdate", QString::number(FAutoUpdate));
    // The readers of this file expect the version scrambled with the day's key.
    Definir(raiz, "versaoProduto", Criptografar(FVersaoProduto));

    const ResultadoSimples gravado = GravarArquivoAtomico(FArquivo, Serializar(doc));
    if (!gravado)
        return falha(gravado.Erro());
    return {};
}

void TParametrosGeral::DefinirSecoes(const TParametros& parametros)
{
    // Campo gets a non-const TParametros here, hence the cast; the loop uses origem only as the
    // source of the copy.
    auto& origem = const_cast<TParametros&>(parametros);
    for (const TCampoParametro& c : CamposParametros())
        for (const char* secao : SECOES)
            if (DaSecao(c, secao))
                c.Campo(FSecoes) = c.Campo(origem);
    // The database keeps the office's kind as "S"/"N"; this file says "Sim" for an individual.
    QString& fisica = FSecoes.FEscritorio.FFisica;
    if (fisica == QStringLiteral("S"))
        fisica = QStringLiteral("Sim");
    else if (fisica == QStringLiteral("N"))
        fisica = QStringLiteral("Não");
}

QString PathConfiguradoManualmente(const TExercicio& exercicio)
{
    TParametrosGeral geral(exercicio);
    // LerArquivo creates a missing file, so asking for the folder can write to disk. A failed read
    // gives the same empty text as an unset folder.
    if (!geral.LerArquivo())
        return {};
    return geral.FSecoes.FEscritorio.FCaminhoDeclaracoesXML.trimmed();
}
