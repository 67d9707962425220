#pragma once
// The legacy store of the office's taxpayer groups, grupo.xml in an exercise year's Dados folder.

#include "TLinhaListView.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace pugi {
class xml_node;
}

// A list-view group (header) filled from the group store.
struct TGrupoListView
{
    QString Cabecalho;
    int GrupoId = 0;
};

class TGrupoXML
{
public:
    // Keeps the path and creates the file when it does not exist.
    explicit TGrupoXML(const QString& v_sArquivo);

    // Adds a group made of the current fields under a new number; that number, empty on failure.
    QString Incluir();
    // Merges the groups of another file of this format (same number: updated; otherwise added
    // under a new number). False on an error, what was merged until then stays.
    bool Importar(const QString& v_sCaminho);
    // Loads group pID into the current fields; true when found (the last of equal numbers wins).
    bool Ler(int pID);
    // Removes group pID; true when the file was rewritten (also when no group matched).
    bool Excluir(int pID);
    // Writes the current fields into every group numbered pID; true when the file was rewritten.
    bool Alterar(int pID);
    // Number of groups in the file (not the counter attribute); 0 on an error.
    int TotalGrupos();
    // Loads the first group whose representative identifier is v_sReprId; its number or empty.
    QString Pesquisar(const QString& v_sReprId);
    // Sets the group counter back to "0".
    void ZerarIdGrupo();

    // List fillers; they do not create a missing file and give the rows read until an error.
    QList<TLinhaListView> CarregarListView() const;
    QList<TGrupoListView> CarregarGroupListView() const;
    QStringList CarregarCombobox() const;
    QStringList CarregarListbox() const;

    QString Arquivo() const { return FArquivo; }
    QString Codigo() const { return FCodigo; }
    void SetCodigo(const QString& v) { FCodigo = v; }
    QString Descricao() const { return FDescricao; }
    void SetDescricao(const QString& v) { FDescricao = v; }
    QString Representante() const { return FRepresentante; }
    void SetRepresentante(const QString& v) { FRepresentante = v; }
    QString ReprId() const { return FReprId; }
    void SetReprId(const QString& v) { FReprId = v; }
    QString Email() const { return FEmail; }
    void SetEmail(const QString& v) { FEmail = v; }

private:
    bool CriarXML();
    bool GarantirArquivo();
    void LimparInformacoes();
    // The current fields from a group element; throws when an attribute is absent.
    void LerItem(const pugi::xml_node& g);
    QStringList Linhas() const;

    QString FArquivo;
    QString FCodigo;
    QString FDescricao;
    QString FRepresentante;
    QString FReprId;
    QString FEmail;
};
