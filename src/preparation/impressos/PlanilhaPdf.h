#pragma once
// The data worksheet of one taxpayer as a PDF, model 1 ("Modelo 1 - Completa"): the sections the
// office ticks, on the pages of TfrmPlanilhaModelo1, written as "PD" + CPF + base year + "M1.pdf"
// in the taxpayer's PDF folder and added to the run's batch document. The pages are built whole
// before anything is written: a failure leaves the older file as it was and adds nothing to the
// batch.

#include "../LeiautePlanilha.h"

#include <platform/Resultado.h>

#include <QDate>
#include <QList>
#include <QString>

struct str_Declaracao;
class TExercicio;
class TParametros;

// The boxes of the preparation screen that the worksheet reads.
struct TOpcoesPlanilha
{
    bool Declarante = false;
    bool FPTitular = false;
    bool FPDependente = false;
    bool Bens = false;
    bool Doacoes = false;
    bool Dividas = false;
    bool CartaApresentacao = false;
    bool CartaAutorizacao = false;

    // At least one section is ticked.
    bool AlgumaSecao() const
    {
        return Declarante || FPTitular || FPDependente || Bens || Doacoes || Dividas;
    }
};

// The batch document of a run: the pages of every taxpayer's worksheet, one after the other.
class TLotePlanilhas
{
public:
    void Adicionar(const QList<TPaginaLeiaute>& paginas) { FPaginas += paginas; }
    const QList<TPaginaLeiaute>& Paginas() const { return FPaginas; }
    // Writes the batch as one PDF (written whole), titled "Geração das Planilhas de Dados em
    // Lote".
    ResultadoSimples Gravar(const QString& arquivo) const;

private:
    QList<TPaginaLeiaute> FPaginas;
};

// Writes the worksheet of the taxpayer whose print record is given (filled by the caller) and,
// when ticked, the cover and authorization letters, on the exercise `exercicio`. `anoAnterior`:
// the previous base year's worksheet; `proxExercicio`: the data-preparation option. Gives the
// worksheet's path, empty when no section is ticked (only the letters are written). The record is
// cleared at the end.
Resultado<QString> GeraPDFPlanilhaM1(const TExercicio& exercicio, str_Declaracao& declaracao,
                                     const QString& cpf, const QString& nomeContribuinte,
                                     bool anoAnterior, TLotePlanilhas& lote, bool proxExercicio,
                                     const TOpcoesPlanilha& opcoes, const TParametros& parametros,
                                     const QDate& hoje);

// The simplified worksheet, model 2 ("Modelo 2 - Simplificada"): the declarant and dependants,
// the assets, a blank sheet for the assets acquired in the base year and the paying sources
// (the holder's named ones, then the dependants', twelve rows) with a blank deductions grid,
// written as "PD" + CPF + base year + "M2.pdf". It reads the record itself (the previous
// exercise's declaration with `anoAnterior`); a failure of that read or of the writing is passed
// on, the older file staying and nothing reaching the batch.
Resultado<QString> GeraPDFPlanilhaM2(const TExercicio& exercicio, str_Declaracao& declaracao,
                                     const QString& cpf, const QString& nomeContribuinte,
                                     bool anoAnterior, TLotePlanilhas& lote, bool proxExercicio,
                                     const TParametros& parametros, const QDate& hoje);
