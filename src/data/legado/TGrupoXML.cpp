// The legacy group store: every operation loads the file, works, saves when it changed
// something and keeps nothing loaded between calls.

#include "TGrupoXML.h"

#include "TDocumentoXmlLegado.h"

namespace {

constexpr TFormatoLista kFormato{"Relacao", "Grupos", "TotalGrupos", "Grupo", "id"};
constexpr const char* kLista = kFormato.Lista;
constexpr const char* kItem = kFormato.Item;

const QString kSemGrupo = QStringLiteral("Sem grupo definido");

} // namespace

TGrupoXML::TGrupoXML(const QString& v_sArquivo) : FArquivo(v_sArquivo)
{
    GarantirArquivo();
}

bool TGrupoXML::CriarXML()
{
    return TDocumentoXmlLegado::CriarLista(FArquivo, kFormato);
}

bool TGrupoXML::GarantirArquivo()
{
    return TDocumentoXmlLegado::GarantirLista(FArquivo, kFormato);
}

void TGrupoXML::LimparInformacoes()
{
    FCodigo.clear();
    FDescricao.clear();
    FRepresentante.clear();
    FReprId.clear();
    FEmail.clear();
}

void TGrupoXML::LerItem(const pugi::xml_node& g)
{
    FCodigo = AtributoXml(g, "id");
    FDescricao = AtributoXml(g, "descricao");
    FRepresentante = AtributoXml(g, "representante");
    FReprId = AtributoXml(g, "reprid");
    FEmail = AtributoXml(g, "email");
}

QString TGrupoXML::Incluir()
{
    if (!GarantirArquivo())
        return {};
    TDocumentoXmlLegado doc;
    if (!doc.Carregar(FArquivo) || !doc.RaizTemFilhos())
        return {};
    try {
        QString novo;
        pugi::xml_node g = doc.NovoItem(kFormato, novo);
        DefinirAtributoXml(g, "descricao", FDescricao);
        DefinirAtributoXml(g, "representante", FRepresentante);
        DefinirAtributoXml(g, "reprid", FReprId);
        DefinirAtributoXml(g, "email", FEmail);
        return doc.Gravar(FArquivo) ? novo : QString();
    } catch (const TDocumentoXmlLegado::TErro&) {
        return {};
    }
}

bool TGrupoXML::Importar(const QString& v_sCaminho)
{
    TDocumentoXmlLegado outro;
    if (!outro.Carregar(v_sCaminho))
        return false;
    try {
        for (const pugi::xml_node& g : outro.Lista(kLista).children(kItem)) {
            const int id = NumeroXml(AtributoXml(g, "id"));
            const bool existe = Ler(id);
            LerItem(g);
            if (existe ? !Alterar(id) : Incluir().isEmpty())
                return false;
        }
    } catch (const TDocumentoXmlLegado::TErro&) {
        return false;
    }
    return true;
}

bool TGrupoXML::Ler(int pID)
{
    LimparInformacoes();
    if (!GarantirArquivo())
        return false;
    TDocumentoXmlLegado doc;
    if (!doc.Carregar(FArquivo))
        return false;
    try {
        doc.ParaCadaItemNumerado(kFormato, QString::number(pID),
                                 [&](const pugi::xml_node& item) { LerItem(item); });
    } catch (const TDocumentoXmlLegado::TErro&) {
        return false;
    }
    return !FCodigo.isEmpty();
}

bool TGrupoXML::Excluir(int pID)
{
    LimparInformacoes();
    if (!GarantirArquivo())
        return false;
    TDocumentoXmlLegado doc;
    if (!doc.Carregar(FArquivo))
        return false;
    try {
        doc.RemoverItem(kFormato, QString::number(pID));
    } catch (const TDocumentoXmlLegado::TErro&) {
        return false;
    }
    return doc.Gravar(FArquivo);
}

bool TGrupoXML::Alterar(int pID)
{
    if (!GarantirArquivo())
        return false;
    TDocumentoXmlLegado doc;
    if (!doc.Carregar(FArquivo))
        return false;
    try {
        doc.ParaCadaItemNumerado(kFormato, QString::number(pID), [&](pugi::xml_node item) {
            DefinirAtributoXml(item, "descricao", FDescricao);
            DefinirAtributoXml(item, "representante", FRepresentante);
            DefinirAtributoXml(item, "reprid", FReprId);
            DefinirAtributoXml(item, "email", FEmail);
        });
    } catch (const TDocumentoXmlLegado::TErro&) {
        return false;
    }
    return doc.Gravar(FArquivo);
}

int TGrupoXML::TotalGrupos()
{
    if (!GarantirArquivo())
        return 0;
    TDocumentoXmlLegado doc;
    if (!doc.Carregar(FArquivo))
        return 0;
    int total = 0;
    for (const pugi::xml_node& g : doc.Lista(kLista).children()) {
        if (g.type() == pugi::node_element)
            ++total;
    }
    return total;
}

QString TGrupoXML::Pesquisar(const QString& v_sReprId)
{
    LimparInformacoes();
    if (!GarantirArquivo())
        return {};
    TDocumentoXmlLegado doc;
    if (!doc.Carregar(FArquivo))
        return {};
    try {
        for (const pugi::xml_node& g : doc.Lista(kLista).children(kItem)) {
            if (AtributoXml(g, "reprid") != v_sReprId)
                continue;
            LerItem(g);
            return FCodigo;
        }
    } catch (const TDocumentoXmlLegado::TErro&) {
    }
    return {};
}

void TGrupoXML::ZerarIdGrupo()
{
    if (!GarantirArquivo())
        return;
    TDocumentoXmlLegado doc;
    if (!doc.Carregar(FArquivo) || !doc.RaizTemFilhos())
        return;
    DefinirAtributoXml(doc.ListaOuNova(kLista), kFormato.Contador, QStringLiteral("0"));
    doc.Gravar(FArquivo);
}

QList<TLinhaListView> TGrupoXML::CarregarListView() const
{
    QList<TLinhaListView> linhas;
    TDocumentoXmlLegado doc;
    if (!doc.Carregar(FArquivo))
        return linhas;
    try {
        for (const pugi::xml_node& g : doc.Lista(kLista).children(kItem)) {
            TLinhaListView linha;
            linha.Caption = AtributoXml(g, "id");
            linha.SubItens = {AtributoXml(g, "descricao"), AtributoXml(g, "representante"),
                              AtributoXml(g, "email")};
            linha.ImagensSubItens = {-1, -1, -1};
            linhas.append(linha);
        }
    } catch (const TDocumentoXmlLegado::TErro&) {
    }
    return linhas;
}

QList<TGrupoListView> TGrupoXML::CarregarGroupListView() const
{
    QList<TGrupoListView> grupos{{kSemGrupo, 0}};
    TDocumentoXmlLegado doc;
    if (!doc.Carregar(FArquivo))
        return grupos;
    try {
        for (const pugi::xml_node& g : doc.Lista(kLista).children(kItem)) {
            const QString descricao = AtributoXml(g, "descricao");
            grupos.append({descricao, NumeroXml(AtributoXml(g, "id"))});
        }
    } catch (const TDocumentoXmlLegado::TErro&) {
    }
    return grupos;
}

QStringList TGrupoXML::Linhas() const
{
    QStringList linhas;
    TDocumentoXmlLegado doc;
    if (!doc.Carregar(FArquivo))
        return linhas;
    try {
        for (const pugi::xml_node& g : doc.Lista(kLista).children(kItem))
            linhas.append(AtributoXml(g, "id") + QStringLiteral(" - ") +
                          AtributoXml(g, "descricao"));
    } catch (const TDocumentoXmlLegado::TErro&) {
    }
    return linhas;
}

QStringList TGrupoXML::CarregarCombobox() const
{
    return QStringList{QStringLiteral("0 - ") + kSemGrupo} + Linhas();
}

QStringList TGrupoXML::CarregarListbox() const
{
    return Linhas();
}
