#pragma once
// The data worksheet printed on paper, one print job per taxpayer, with the authorization letter
// after it when ticked: model 1 in its text layout (a monospaced face, "Courier New" or the face
// the system puts in its place, on a grid of character columns and text lines) or its graphic
// layout (Tahoma, boxed header, rules), and model 2 (the graphic first page and assets, then
// ruled grids to fill in by hand). Without a printer a job goes to "<job name> <CPF>.pdf" in the
// taxpayer's PDF folder.

#include "Etiquetas.h"
#include "PlanilhaPdf.h"

#include <data/TListagemPaginada.h>
#include <platform/Resultado.h>

#include <QDate>
#include <QList>
#include <QString>

struct str_Declaracao;
class TExercicio;
class TParametros;
class IProgresso;

// Whose data the worksheet carries.
enum class EExercicioPlanilha
{
    Atual,     // the current exercise's declaration
    Proximo,   // the current declaration as the worksheet of the next year's return
    Anterior   // the previous exercise's declaration
};

struct TOpcoesPlanilhaImpressa
{
    TOpcoesPlanilha Secoes;
    QString Observacoes;          // the observations box of the preparation screen
    bool SomenteCartas = false;   // only the letters are printed
};

struct TPlanilhaImpressa
{
    QList<TDestinoImpresso> Trabalhos;   // the worksheet job, then the authorization letter
    // Model 1's graphic job that could not be started: "Não foi possível iniciar a impressão
    // devido ao erro " and the cause; the taxpayer's worksheet and letter are left out.
    QString Aviso;
};

// Prints the worksheet of one taxpayer, reading the declaration into `declaracao` itself; the
// years are those of `anos` (with `exercicio` saying which of them the worksheet carries).
// An empty CPF prints nothing. A failure of the reading or of the printer is passed on.
Resultado<TPlanilhaImpressa> ImprimePlanilha(const TExercicio& anos, str_Declaracao& declaracao,
                                             const QString& cpf, const QString& nome,
                                             EExercicioPlanilha exercicio,
                                             const TOpcoesPlanilhaImpressa& opcoes,
                                             const TParametros& parametros, const QDate& hoje);

// Model 1, graphic layout ("Planilha de Dados Modelo 1 - Gráfico"). A job that cannot start is
// not a failure: it comes back as the result's `Aviso`, nothing printed for the taxpayer.
Resultado<TPlanilhaImpressa>
ImprimePlanilhaLaser(const TExercicio& anos, str_Declaracao& declaracao, const QString& cpf,
                     const QString& nome, EExercicioPlanilha exercicio,
                     const TOpcoesPlanilhaImpressa& opcoes, const TParametros& parametros,
                     const QDate& hoje);

// Model 2 ("Planilha de Dados Modelo 2"): every part whatever the section boxes say.
Resultado<TPlanilhaImpressa>
ImprimePlanilhaLaserModelo2(const TExercicio& anos, str_Declaracao& declaracao, const QString& cpf,
                            const QString& nome, EExercicioPlanilha exercicio,
                            const TOpcoesPlanilhaImpressa& opcoes, const TParametros& parametros,
                            const QDate& hoje);

// A run over the ticked taxpayers of the preparation screen, one worksheet job each.
struct TExecucaoPlanilhas
{
    QList<TDestinoImpresso> Trabalhos;
    QStringList Mensagens;       // what the screen tells after the run
    bool Interrompido = false;   // the progress asked to stop before a taxpayer
};

// Model 1 in the text (`texto`) or graphic layout, the pages upright. A failure ends the run with
// "A impressão foi cancelada ou ocorreu falha durante a mesma. Se você não cancelou a
// impressão, verifique a sua impressora." (the cause is logged); a graphic worksheet whose job
// cannot start is told ("Não foi possível iniciar a impressão devido ao erro ...") and the run
// goes on.
Resultado<TExecucaoPlanilhas> ImprimePlanilhaModelo1(const TExercicio& anos,
                                                     const QList<TLinhaEtiqueta>& linhas,
                                                     EExercicioPlanilha exercicio, bool texto,
                                                     const TOpcoesPlanilhaImpressa& opcoes,
                                                     const TParametros& parametros,
                                                     const QDate& hoje, IProgresso& progresso);
// Model 2; a failure ends the run and is passed on.
Resultado<TExecucaoPlanilhas>
ImprimePlanilhaModelo2(const TExercicio& anos, const QList<TLinhaEtiqueta>& linhas,
                       EExercicioPlanilha exercicio, const TOpcoesPlanilhaImpressa& opcoes,
                       const TParametros& parametros, const QDate& hoje, IProgresso& progresso);
