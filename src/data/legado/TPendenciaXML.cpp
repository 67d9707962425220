// The legacy pending-item store: every operation loads the file, works, saves when it changed
// something and keeps nothing loaded between calls.

#include "TPendenciaXML.h"

#include "TDocumentoXmlLegado.h"

#include <common/Conversoes.h>

namespace {

constexpr TFormatoLista kFormato{"Relacao", "Pendencias", "TotalPendencias", "Pendencia",
                                "codigo"};
constexpr const char* kLista = kFormato.Lista;
constexpr const char* kItem = kFormato.Item;

} // namespace

TPendenciaXML::TPendenciaXML(const QString& v_sArquivo) : FArquivo(v_sArquivo)
{
    GarantirArquivo();
}

bool TPendenciaXML::CriarXML()
{
    return TDocumentoXmlLegado::CriarLista(FArquivo, kFormato);
}

bool TPendenciaXML::GarantirArquivo()
{
    return TDocumentoXmlLegado::GarantirLista(FArquivo, kFormato);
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

void TPendenciaXML::LerItem(const pugi::xml_node& p)
{
    FCodigo = AtributoXml(p, "codigo");
    FDescricao = AtributoXml(p, "descricao");
    FContribuinte = AtributoXml(p, "contribuinte");
    FDataAlvo = AtributoXml(p, "dataAlvo");
    FEntrega = AtributoXml(p, "entrega");
    FObservacoes = AtributoXml(p, "observacoes");
}

QString TPendenciaXML::Incluir()
{
    if (!GarantirArquivo())
        return {};
    TDocumentoXmlLegado doc;
    if (!doc.Carregar(FArquivo) || !doc.RaizTemFilhos())
        return {};
    try {
        QString novo;
        pugi::xml_node p = doc.NovoItem(kFormato, novo);
        DefinirAtributoXml(p, "descricao", FDescricao);
        DefinirAtributoXml(p, "contribuinte", FContribuinte);
        DefinirAtributoXml(p, "dataAlvo", FDataAlvo);
        DefinirAtributoXml(p, "entrega", FEntrega);
        DefinirAtributoXml(p, "observacoes", FObservacoes);
        return doc.Gravar(FArquivo) ? novo : QString();
    } catch (const TDocumentoXmlLegado::TErro&) {
        return {};
    }
}

bool TPendenciaXML::Ler(int pID)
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

bool TPendenciaXML::Excluir(int pID)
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

bool TPendenciaXML::Alterar(int pID)
{
    if (!GarantirArquivo())
        return false;
    TDocumentoXmlLegado doc;
    if (!doc.Carregar(FArquivo))
        return false;
    try {
        doc.ParaCadaItemNumerado(kFormato, QString::number(pID), [&](pugi::xml_node item) {
            DefinirAtributoXml(item, "descricao", FDescricao);
            DefinirAtributoXml(item, "contribuinte", FContribuinte);
            DefinirAtributoXml(item, "dataAlvo", FDataAlvo);
            DefinirAtributoXml(item, "entrega", FEntrega);
            DefinirAtributoXml(item, "observacoes", FObservacoes);
        });
    } catch (const TDocumentoXmlLegado::TErro&) {
        return false;
    }
    return doc.Gravar(FArquivo);
}

int TPendenciaXML::Contar(const QString& contribuinte, TContagem tipo)
{
    if (!GarantirArquivo())
        return 0;
    TDocumentoXmlLegado doc;
    if (!doc.Carregar(FArquivo))
        return 0;
    const QDate hoje = FDataAtual.isValid() ? FDataAtual : QDate::currentDate();
    int total = 0;
    try {
        for (const pugi::xml_node& p : doc.Lista(kLista).children(kItem)) {
            if (AtributoXml(p, "contribuinte") != contribuinte)
                continue;
            if (tipo != TContagem::Todas && !AtributoXml(p, "entrega").isEmpty())
                continue;   // delivered, whatever the text says
            if (tipo == TContagem::Atrasadas) {
                const QDate alvo = TextoParaData(AtributoXml(p, "dataAlvo"));
                if (!alvo.isValid())
                    return 0;   // one unreadable target date spoils the whole count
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
            LerItem(p);
            return FCodigo;
        }
    } catch (const TDocumentoXmlLegado::TErro&) {
    }
    return {};
}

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
            linha.SubItens = {AtributoXml(p, "descricao"), AtributoXml(p, "entrega"),
                              AtributoXml(p, "codigo")};
            linha.ImagensSubItens = {-1, -1, -1};
            linhas.append(linha);
        }
    } catch (const TDocumentoXmlLegado::TErro&) {
    }
    return linhas;
}
