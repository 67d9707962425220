#pragma once
// The legacy store of the office's taxpayer groups, grupo.xml in an exercise year's Dados folder.

#include "TArmazemXmlLegado.h"
#include "TLinhaListView.h"

#include <platform/Resultado.h>

#include <QList>
#include <QString>
#include <QStringList>

// A list-view group (header) filled from the group store.
struct TGrupoListView
{
    QString Cabecalho;
    int GrupoId = 0;
};

class TGrupoXML : public TArmazemXmlLegado
{
public:
    // Keeps the path and creates the file when it does not exist (a failure is logged).
    explicit TGrupoXML(const QString& v_sArquivo);

    // Adds a group made of the current fields under a new number, which it returns. Fails,
    // logged and with the cause, when the file cannot be made, read or written or its counter
    // does not read; the file is then unchanged.
    Resultado<QString> Incluir();
    // Merges the groups of another file of this format (same number: updated; otherwise added
    // under a new number). Fails with the cause; what was merged until then stays.
    ResultadoSimples Importar(const QString& v_sCaminho);
    // Loads group pID into the current fields; true when found (the last of equal numbers
    // wins). An unreadable file is logged and reads as not found.
    bool Ler(int pID);
    // Removes group pID (fine when none matched). Fails as Incluir.
    ResultadoSimples Excluir(int pID);
    // Writes the current fields into every group numbered pID. Fails as Incluir.
    ResultadoSimples Alterar(int pID);
    // Number of groups in the file (not the counter attribute); 0 on an error (logged).
    int TotalGrupos();
    // Loads the first group whose representative identifier is v_sReprId; its number or empty.
    QString Pesquisar(const QString& v_sReprId);
    // Sets the group counter back to "0".
    ResultadoSimples ZerarIdGrupo();

    // List fillers; they do not create a missing file and give the rows read until an error
    // (logged).
    QList<TLinhaListView> CarregarListView() const;
    QList<TGrupoListView> CarregarGroupListView() const;
    QStringList CarregarCombobox() const;
    QStringList CarregarListbox() const;

    QString Codigo() const { return Campo(CODIGO); }
    void DefinirCodigo(const QString& v) { DefinirCampo(CODIGO, v); }
    QString Descricao() const { return Campo(DESCRICAO); }
    void DefinirDescricao(const QString& v) { DefinirCampo(DESCRICAO, v); }
    QString Representante() const { return Campo(REPRESENTANTE); }
    void DefinirRepresentante(const QString& v) { DefinirCampo(REPRESENTANTE, v); }
    QString ReprId() const { return Campo(REPR_ID); }
    void DefinirReprId(const QString& v) { DefinirCampo(REPR_ID, v); }
    QString Email() const { return Campo(EMAIL); }
    void DefinirEmail(const QString& v) { DefinirCampo(EMAIL, v); }

private:
    enum
    {
        CODIGO,
        DESCRICAO,
        REPRESENTANTE,
        REPR_ID,
        EMAIL
    };
    static const TDescricaoArmazem& Forma();
    QStringList Linhas() const;
};
