#pragma once
// The skeleton every legacy XML store shares, described by a table: the file's shape (root,
// list, counter, item, number) and the item's fields as data (attribute, value when absent,
// value when cleared). It makes and ensures the file, reads, includes, changes and deletes an
// item, keeps the current item's field values, and logs every failure before passing it on.

#include "TDocumentoXmlLegado.h"

#include <platform/Resultado.h>

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// One field of a store item.
struct TCampoXmlLegado
{
    const char* Atributo;
    const char* Padrao;   // the value of an absent attribute; nullptr: the attribute is required
    const char* Limpo;    // the value of a cleared field
};

// How a store is laid out.
struct TDescricaoArmazem
{
    TFormatoLista Formato;
    QList<TCampoXmlLegado> Campos;   // the item's number is the field whose attribute is
                                     // Formato.Numero, when there is one
    const char* Origem;              // origin of the log lines ("TGrupoXML")
    const char* Nome;                // the store as the messages name it ("grupos")
    bool QualquerElemento = false;   // every child element of the list is an item
    bool ItemUnico = false;          // the list element itself holds the fields (no items)
};

class TArmazemXmlLegado
{
public:
    QString Arquivo() const { return FArquivo; }

protected:
    TArmazemXmlLegado(QString arquivo, const TDescricaoArmazem& descricao);

    // The current item's fields, by their index in the table.
    const QString& Campo(int i) const { return FValores.at(i); }
    void DefinirCampo(int i, const QString& valor) { FValores[i] = valor; }
    void LimparCampos();

    // A new store at the file's path: the root with its empty list (counter "0"), or with the
    // single item holding every field's cleared value.
    ResultadoSimples CriarXML() const;
    // The file exists, or a new store was written there.
    ResultadoSimples GarantirArquivo() const;
    // Ensures and loads the file; with `comLista`, the root must hold an element.
    ResultadoSimples Abrir(TDocumentoXmlLegado& doc, const QString& passo, bool comLista) const;
    ResultadoSimples Gravar(const TDocumentoXmlLegado& doc, const QString& passo) const;
    // Logs the failure under the store's origin and gives it back.
    ResultadoSimples Falha(const QString& passo, const QString& mensagem) const;

    // The fields from an item element; throws TDocumentoXmlLegado::TErro when a required
    // attribute is absent.
    void LerCampos(const pugi::xml_node& item);
    // The fields into an item element (the number too, with `comNumero`).
    void GravarCampos(pugi::xml_node item, bool comNumero) const;
    // Whether the element is an item of the list.
    bool EhItem(const pugi::xml_node& no) const;
    // Walks the items of the file's list without creating the file (the list fillers): an
    // unreadable file gives nothing, a damaged item ends the walk, logged under `passo`.
    void ParaCadaItem(const QString& passo,
                      const std::function<void(const pugi::xml_node&)>& item) const;

    // Item operations on the file, each a whole load-work-save:
    // a new item of the current fields under the counter + 1, which it returns;
    Resultado<QString> IncluirItem(const QString& passo);
    // the fields of item `numero` (the last of equal numbers); false when there is none;
    Resultado<bool> LerItem(const QString& numero, const QString& passo);
    // the current fields into every item numbered `numero`;
    ResultadoSimples AlterarItem(const QString& numero, const QString& passo);
    // the first item numbered `numero` removed (also fine when none matched).
    ResultadoSimples ExcluirItem(const QString& numero, const QString& passo);

    const TDescricaoArmazem& Descricao() const { return FDescricao; }

    QString FArquivo;

private:
    const TDescricaoArmazem& FDescricao;
    QStringList FValores;
};
