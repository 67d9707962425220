#pragma once
// A group of taxpayers (table Grupo of the administration database): a family, the partners of
// a company, the clients of one referrer. Record, operations, the import of the old group store
// and the rows that the group lists show.

#include <platform/Resultado.h>

#include <data/TExercicio.h>
#include <data/legado/TLinhaListView.h>

#include <QList>
#include <QString>
#include <QStringList>

class QSqlQuery;

// One group as the list fillers give it.
struct TLinhaGrupo
{
    qint64 GrupoId = 0;
    QString Descricao;
    QString Representante;   // the representative's name, "" when none
    QString Email;
};

class TGrupo
{
public:
    // On the exercise `exercicio`: its registry connection and yearly database.
    explicit TGrupo(const TExercicio& exercicio) : FExercicio(exercicio) {}
    // The exercise given.
    TExercicio Exercicio() const { return FExercicio; }

    // Empties code, description, representative and e-mail; IdAntigo stays.
    void LimparInformacoes();

    // Loads the first group with that id (when > 0) and that trimmed description (when not
    // empty), its legacy id included; false when none or on error.
    bool Ler(qint64 pID, const QString& PDescricao);
    bool Ler(const QString& PDescricao) { return Ler(0, PDescricao); }
    bool Ler(qint64 pID) { return Ler(pID, QString()); }
    // Inserts a group from the fields in a transaction: the new id.
    Resultado<QString> Incluir();
    // Writes the fields into the group. The legacy id, which the import of last year's
    // taxpayers translates their groups through, is never cleared: without one in the fields
    // the stored one stays.
    ResultadoSimples Alterar(qint64 pID);
    // Deletes the group; fails (false) while taxpayers still belong to it.
    bool Excluir(qint64 pID);
    // Takes every taxpayer out of the group and deletes it, both or neither.
    ResultadoSimples ExcluirComIntegrantes(qint64 pID);
    int TotalGrupos();
    // The first group whose representative is that taxpayer: its id, "" when none.
    QString Pesquisar(const QString& v_sReprId);
    // The id of the first group whose trimmed description equals the trimmed text; 0 when none.
    qint64 RetornaCodigo(const QString& sDescrGrupo);
    // The description of the group, "" when none.
    QString RetornaDescricao(const QString& v_sGrupoId);
    // Inserts or updates the groups of an old group store ("Grupo.xml") and attaches their
    // representatives (legacy ids translated through IdAntigo). Stops at the first error.
    ResultadoSimples Importar(const QString& v_sCaminho);

    // Fillers: rows, never widgets.
    QList<TLinhaListView> CarregarListView();
    // {GrupoId, header}: "Sem grupo definido" with id 0 first, then one per group.
    QList<QPair<qint64, QString>> CarregarGroupListView();
    // The grid of groups joined to their representatives.
    QList<TLinhaGrupo> CarregaGridGrupos();
    // "0 - Sem grupo definido", then "<id> - <description>" per group.
    QStringList CarregarCombobox();
    // "<id> - <description>" per group.
    QStringList CarregarListbox();

    QString FArquivo;
    QString FCodigo;
    QString FDescricao;
    QString FRepresentante;
    QString FReprId;
    QString FEmail;
    qint64 FIdAntigo = 0;

private:
    TExercicio FExercicio;
    // The fields from a row of SELECT_GRUPO's columns.
    void CarregarLinha(const QSqlQuery& linha);
    void CarregarRepresentante(qint64 representanteId);
};
