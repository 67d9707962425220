// The table-described skeleton of the legacy XML stores.

#include "TArmazemXmlLegado.h"

#include <common/Log.h>
#include <platform/CaminhoArquivo.h>

#include <QDir>

// Does the file work of an XML store from a TDescricaoArmazem table, so that a derived store
// brings little more than its layout. FValores holds one text per entry of Campos, in the same
// order, and is the current item: LerItem fills it, IncluirItem and AlterarItem write it to the
// file. Each item operation loads the file anew and turns a TErro into a logged failure. The
// description is kept by reference, so it must outlive the store.
TArmazemXmlLegado::TArmazemXmlLegado(QString arquivo, const TDescricaoArmazem& descricao)
    : FArquivo(std::move(arquivo)), FDescricao(descricao)
{
    LimparCampos();
}

// The list is rebuilt rather than overwritten, which also gives it its size: access by index
// counts on one value for each entry of Campos.
void TArmazemXmlLegado::LimparCampos()
{
    FValores.clear();
    for (const TCampoXmlLegado& c : FDescricao.Campos)
        FValores.append(QString::fromUtf8(c.Limpo));
}

ResultadoSimples TArmazemXmlLegado::Falha(const QString& passo, const QString& mensagem) const
{
    RegistrarLog(QString::fromLatin1(FDescricao.Origem), passo, mensagem);
    return ResultadoSimples::Falha(mensagem);
}

ResultadoSimples TArmazemXmlLegado::CriarXML() const
{
    const TFormatoLista& f = FDescricao.Formato;
    bool gravado = false;
    // In the single-item shape the list element carries the fields as its own attributes, with no
    // counter and no item below it.
    if (FDescricao.ItemUnico) {
        TDocumentoXmlLegado doc;
        pugi::xml_node item = doc.NovaRaiz(f.Raiz).append_child(f.Lista);
        for (const TCampoXmlLegado& c : FDescricao.Campos)
            item.append_attribute(c.Atributo) = c.Limpo;
        gravado = doc.Gravar(FArquivo).Ok();
    } else {
        gravado = TDocumentoXmlLegado::CriarLista(FArquivo, f);
    }
    if (!gravado)
        return Falha(
            QStringLiteral("CriarXML"),
            QStringLiteral("Não foi possível criar o arquivo de %1 \"%2\".")
                .arg(QString::fromUtf8(FDescricao.Nome), QDir::toNativeSeparators(FArquivo)));
    return ResultadoSimples();
}

// An existing path is accepted without being read; a damaged file only shows when Abrir loads it.
ResultadoSimples TArmazemXmlLegado::GarantirArquivo() const
{
    if (CaminhoExiste(FArquivo))
        return ResultadoSimples();
    return CriarXML();
}

ResultadoSimples TArmazemXmlLegado::Abrir(TDocumentoXmlLegado& doc, const QString& passo,
                                          bool comLista) const
{
    const ResultadoSimples garantido = GarantirArquivo();
    // CriarXML has already logged this failure, so it goes back without a second log line.
    if (!garantido)
        return garantido;
    const QString nome = QString::fromUtf8(FDescricao.Nome);
    const QString nativo = QDir::toNativeSeparators(FArquivo);
    if (!doc.Carregar(FArquivo))
        return Falha(
            passo,
            QStringLiteral("Não foi possível ler o arquivo de %1 \"%2\".").arg(nome, nativo));
    if (comLista && !doc.RaizTemFilhos())
        return Falha(
            passo,
            QStringLiteral("O arquivo de %1 \"%2\" não tem a sua lista.").arg(nome, nativo));
    return ResultadoSimples();
}

ResultadoSimples TArmazemXmlLegado::Gravar(const TDocumentoXmlLegado& doc,
                                           const QString& passo) const
{
    if (const ResultadoSimples gravacao = doc.Gravar(FArquivo); !gravacao)
        return Falha(passo, QStringLiteral("Não foi possível gravar o arquivo de %1 \"%2\": %3")
                                .arg(QString::fromUtf8(FDescricao.Nome),
                                     QDir::toNativeSeparators(FArquivo), gravacao.Erro()));
    return ResultadoSimples();
}

// Fields are filled in table order, so an exception at a required attribute leaves the earlier
// ones already replaced; LerItem clears them in that case.
void TArmazemXmlLegado::LerCampos(const pugi::xml_node& item)
{
    for (int i = 0; i < FDescricao.Campos.size(); ++i) {
        const TCampoXmlLegado& c = FDescricao.Campos.at(i);
        // A field with a default never fails: with Padrao "N", an absent attribute reads as "N".
        // With a null Padrao the absence throws.
        FValores[i] = c.Padrao ? AtributoXmlOu(item, c.Atributo, QString::fromUtf8(c.Padrao))
                               : AtributoXml(item, c.Atributo);
    }
}

void TArmazemXmlLegado::GravarCampos(pugi::xml_node item, bool comNumero) const
{
    const char* numero = FDescricao.Formato.Numero;
    for (int i = 0; i < FDescricao.Campos.size(); ++i) {
        const TCampoXmlLegado& c = FDescricao.Campos.at(i);
        // The item keeps the number it has in the file. If the fields still hold number "3" from
        // an earlier reading and the new item got "8", it stays "8". The names are compared by
        // content, since equal texts may have different addresses.
        if (!comNumero && numero && qstrcmp(c.Atributo, numero) == 0)
            continue;
        DefinirAtributoXml(item, c.Atributo, FValores.at(i));
    }
}

bool TArmazemXmlLegado::EhItem(const pugi::xml_node& no) const
{
    // Comments and loose text between the items are nodes too, and have no fields to read.
    if (no.type() != pugi::node_element)
        return false;
    return FDescricao.QualquerElemento || qstrcmp(no.name(), FDescricao.Formato.Item) == 0;
}

// The file is saved only after the item was made and filled, so a TErro on the way leaves it as it
// was. The new number goes to the caller and not into the current fields.
Resultado<QString> TArmazemXmlLegado::IncluirItem(const QString& passo)
{
    TDocumentoXmlLegado doc;
    const ResultadoSimples aberto = Abrir(doc, passo, true);
    if (!aberto)
        return Resultado<QString>::Falha(aberto.Erro());
    QString novo;
    try {
        pugi::xml_node item = doc.NovoItem(FDescricao.Formato, novo);
        GravarCampos(item, false);
    } catch (const TDocumentoXmlLegado::TErro& e) {
        // The inner Falha writes the log line; the outer one only carries the same text in this
        // result type.
        return Resultado<QString>::Falha(Falha(passo, e.FMensagem).Erro());
    }
    const ResultadoSimples gravado = Gravar(doc, passo);
    if (!gravado)
        return Resultado<QString>::Falha(gravado.Erro());
    return novo;
}

// The fields are cleared first, so a number that is not found leaves cleared values and not those
// of the item read before. Numbers are compared as text: "07" does not match "7".
Resultado<bool> TArmazemXmlLegado::LerItem(const QString& numero, const QString& passo)
{
    LimparCampos();
    TDocumentoXmlLegado doc;
    const ResultadoSimples aberto = Abrir(doc, passo, false);
    if (!aberto)
        return Resultado<bool>::Falha(aberto.Erro());
    bool achou = false;
    try {
        const pugi::xml_node lista = doc.Lista(FDescricao.Formato.Lista);
        for (pugi::xml_node e = lista.first_child(); e; e = e.next_sibling()) {
            if (EhItem(e) && AtributoXml(e, FDescricao.Formato.Numero) == numero) {
                LerCampos(e);   // no stop: the last of equal numbers wins
                achou = true;
            }
        }
    } catch (const TDocumentoXmlLegado::TErro& e) {
        // LerCampos may have stopped half-way, and a mix of two items must not stay as the current
        // one.
        LimparCampos();
        return Resultado<bool>::Falha(Falha(passo, e.FMensagem).Erro());
    }
    return achou;
}

// The file is saved again even when no item has the number, and that counts as success.
ResultadoSimples TArmazemXmlLegado::AlterarItem(const QString& numero, const QString& passo)
{
    TDocumentoXmlLegado doc;
    const ResultadoSimples aberto = Abrir(doc, passo, false);
    if (!aberto)
        return aberto;
    try {
        const pugi::xml_node lista = doc.Lista(FDescricao.Formato.Lista);
        for (pugi::xml_node e = lista.first_child(); e; e = e.next_sibling()) {
            if (EhItem(e) && AtributoXml(e, FDescricao.Formato.Numero) == numero)
                GravarCampos(e, false);
        }
    } catch (const TDocumentoXmlLegado::TErro& e) {
        return Falha(passo, e.FMensagem);
    }
    return Gravar(doc, passo);
}

ResultadoSimples TArmazemXmlLegado::ExcluirItem(const QString& numero, const QString& passo)
{
    LimparCampos();
    TDocumentoXmlLegado doc;
    const ResultadoSimples aberto = Abrir(doc, passo, false);
    if (!aberto)
        return aberto;
    try {
        pugi::xml_node lista = doc.Lista(FDescricao.Formato.Lista);
        for (pugi::xml_node e = lista.first_child(); e; e = e.next_sibling()) {
            if (EhItem(e) && AtributoXml(e, FDescricao.Formato.Numero) == numero) {
                lista.remove_child(e);
                // The walk has to end here: the removed node no longer leads to a next sibling.
                // Only the item goes; the list's counter is not touched.
                break;
            }
        }
    } catch (const TDocumentoXmlLegado::TErro& e) {
        return Falha(passo, e.FMensagem);
    }
    return Gravar(doc, passo);
}

// Items are picked by the name in Formato.Item alone; QualquerElemento plays no part here. A TErro
// thrown by the callback also ends the walk, and the items already handed over are not taken back.
void TArmazemXmlLegado::ParaCadaItem(const QString& passo,
                                     const std::function<void(const pugi::xml_node&)>& item) const
{
    TDocumentoXmlLegado doc;
    if (!doc.Carregar(FArquivo))
        return;
    try {
        for (const pugi::xml_node& no :
             doc.Lista(FDescricao.Formato.Lista).children(FDescricao.Formato.Item))
            item(no);
    } catch (const TDocumentoXmlLegado::TErro& e) {
        Falha(passo, e.FMensagem);
    }
}
