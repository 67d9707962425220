#pragma once
// A pending item of a taxpayer (table Pendencia of the administration database): what the
// office still needs from or for the taxpayer, with a target date and, once done, a delivery
// date; the counts per taxpayer and the rows of the workspace's list and grid.

#include <data/TExercicio.h>
#include <data/legado/TLinhaListView.h>

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

// Whether the office uses the portal, a service of the program's services object.
struct TUsoPortal
{
    std::function<bool()> Usa;
};

// One row of the workspace's pending-items grid.
struct TLinhaPendencia
{
    QString Codigo;
    QString Descricao;
    QString DataAlvo;
    QString Entrega;
    // Status image: 0 sent to the portal, 1 sending failed, -1 none.
    int Imagem = -1;
};

class TPendencia
{
public:
    // On the exercise `exercicio`: its registry connection and yearly database.
    explicit TPendencia(const TExercicio& exercicio);
    // The exercise given.
    TExercicio Exercicio() const { return FExercicio; }

    // Empties the texts of the item and its taxpayer id; year and integration stay.
    void LimparInformacoes();
    // Empties every field (taxpayer id -1, year 0, integration off).
    void LimpaCampos();

    // Inserts the item; its id, "" when it failed or the CPF is not registered (nothing stored).
    QString Incluir();
    bool Ler(qint64 pID);
    // Writes the fields into the item; false on error or when the CPF is not registered.
    bool Alterar(qint64 pID);
    bool Excluir(qint64 pID);
    // The first item of the taxpayer: its id, "" when none.
    QString Pesquisar(const QString& v_sContribuinte);
    int TotalPendencias(const QString& v_sContribuinte);
    int TotalPendenciasAbertas(const QString& v_sContribuinte);
    int TotalPendenciasAtrasadas(const QString& v_sContribuinte);

    // Rows: caption the target date; description, delivery date, id.
    QList<TLinhaListView> CarregarListView(const QString& v_sContribuinte);
    // The workspace grid's rows of the taxpayer.
    QList<TLinhaPendencia> CarregarAdvStringGrid(const QString& v_sContribuinte);
    // Whether the office uses the portal (the grid then shows the status column): asked of the
    // running program's services (TUsoPortal, the online services'), false without it.
    static bool UsaPortal();

    // Sent to the portal and the sending failed.
    bool OcorreuErroIntegracao() const { return !FIntegrado && !FIntegracaoRetorno.isEmpty(); }

    QString FCodigo;
    QString FDescricao;
    QString FContribuinte;   // CPF, 11 digits
    qint64 FContribuinteId = 0;
    QString FDataAlvo;   // dd/mm/yyyy
    QString FEntrega;    // dd/mm/yyyy, "" while open
    QString FObservacoes;
    int FAnoBase = 0;
    bool FIntegrado = false;
    QString FIntegracaoRetorno;
    QDateTime FIntegracaoData;
    QString FIntegracaoGuidPendencia;
    bool FIntegracaoPendenciaFinalizada = false;

private:
    TExercicio FExercicio;
};
