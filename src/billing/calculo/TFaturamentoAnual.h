#pragma once
// The annual fee of one taxpayer for one exercise: loads his declaration, prices it with the
// table attached to him, keeps the grid, and writes the result into his fee record of the base
// year. The screens show its model and texts; the questions go through IDecisoesFaturamento.

#include "CalcularHonorarioAnual.h"
#include "IDecisoesFaturamento.h"
#include "IUnificacaoFaturamento.h"
#include "TModeloFaturamento.h"

#include <billing/honorarios/THonorario.h>
#include <billing/honorarios/TPreco.h>
#include <data/TExercicio.h>
#include <platform/Resultado.h>

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class TDeclaracao;
class TRetratoDadosIrpf;

class TFaturamentoAnual
{
public:
    // The fee of exercise `anoExercicio` as the program working on `exercicio` sees it: the
    // records in its data module, an exercise before it read-only.
    TFaturamentoAnual(const TExercicio& exercicio, QString cpf, QString anoExercicio,
                      IDecisoesFaturamento& decisoes,
                      std::shared_ptr<IUnificacaoFaturamento> unificacao = {});
    ~TFaturamentoAnual();
    TFaturamentoAnual(const TFaturamentoAnual&) = delete;
    TFaturamentoAnual& operator=(const TFaturamentoAnual&) = delete;

    // The full refresh: office parameters, taxpayer and declaration loaded again, then Atualizar.
    ResultadoSimples Recarregar();

    // What a refresh of many taxpayers did: how many were refreshed, and each one that failed
    // ("<CPF>: <cause>"), whose rows were left as they were.
    struct TResultadoLote
    {
        int Atualizados = 0;
        QStringList Falhas;
    };
    // Recarregar of every CPF, for a batch: the office's parameters read once, the tax
    // program's data folder listed and its index read once, each declaration read once (through
    // a cache kept per batch), and the writes in one transaction per `porTransacao` taxpayers
    // with each taxpayer's under a savepoint of its own, so that one taxpayer's failure rolls
    // back its own rows alone. A transaction that cannot start or commit ends the batch and is
    // returned; the batches committed before stay.
    //
    // With `opcoes`: the simulations of each taxpayer come from `Unificacao` (the yearly
    // database's by default), and after each transaction commits `AoConfirmar` receives its
    // taxpayers in order, each with the declaration he was refreshed from (the empty one when
    // none could be read), valid during the call; answering false ends the batch there.
    struct TRecarregado
    {
        QString Cpf;
        const TDeclaracao* Declaracao = nullptr;
    };
    struct TOpcoesLote
    {
        std::shared_ptr<IUnificacaoFaturamento> Unificacao;
        std::function<bool(const std::vector<TRecarregado>&)> AoConfirmar;
    };
    static Resultado<TResultadoLote>
    RecarregarLote(const TExercicio& exercicio, const QStringList& cpfs,
                   const QString& anoExercicio, IDecisoesFaturamento& decisoes,
                   int porTransacao = 250, const TOpcoesLote& opcoes = {});
    // Recalculates and stores, the data loaded: the record stamped, the grid built and priced,
    // the total computed and written.
    void Atualizar();
    // The due date as typed ("dd/mm/aaaa"); an unreadable text is no due date.
    void DefinirVencimento(const QString& texto);
    // Leaving the due-date box: the date taken and the fee computed and stored again.
    void SairVencimento(const QString& texto);
    // True when nothing may be typed: the taxpayer's analysis is closed or the exercise is an
    // earlier one (the due date then stays as stored).
    bool Bloqueado() const { return FBloqueado; }

    TModeloFaturamento& Modelo() { return FModelo; }
    const TGradeFaturamento& Grade() const { return FModelo.Grade(); }
    Valor Total() const { return FTotal; }
    QString TextoValorRecibo() const;   // "339,00"
    QString TextoItens() const;         // "17"
    const QString& NomeTabela() const { return FNomeTabela; }
    bool MinimoVisivel() const { return FMinimoVisivel; }
    QString TextoMinimo() const;
    const QString& TextoExercicio() const { return FTextoExercicio; }
    QDate Vencimento() const { return FVencimento; }
    QDate DataCalculo() const;     // shown when after 01/01/2018
    QDate DataPagamento() const;   // idem
    const THonorario& Honorario() const { return FHonorario; }
    bool Mostrar() const { return FMostrar; }
    void DefinirMostrar(bool m) { FMostrar = m; }

    QString AnoBase() const;
    const QString& Cpf() const { return FCpf; }
    // The exercise the program works on (not the fee's own, `anoExercicio`).
    const TExercicio& Exercicio() const { return FExercicio; }

    static const QString AVISO_SEM_TABELA;

private:
    // The taxpayer's part of Recarregar, the parameters read: `declaracao`, when given, is the
    // taxpayer's declaration already loaded; `retrato` the batch's picture of the data folder.
    ResultadoSimples
    RecarregarContribuinte(const TDeclaracao* declaracao,
                           const std::shared_ptr<const TRetratoDadosIrpf>& retrato);
    void GerarAtualizarRegistroHonorario();
    bool getPreco();
    void CalcularFaturamento(bool refazer);
    void AoEditar();

    // The fee record within one operation (a refresh, an edit, the due date left): looked up
    // in the database once, then kept here as the database holds it, each rewrite applied here
    // and written once when the operation ends (or before anyone else may look at it: a
    // question, the notice of a computed fee). A rewrite that the database would not take as
    // it stands (a record of another base year, another taxpayer's CPF) is written at once.
    class TOperacaoRegistro;
    // PesquisaCpfAnoBase of the taxpayer's record of the base year into `destino`.
    qint64 PesquisarRegistro(THonorario& destino);
    // Alterar of record `id` with `h`; `passo` names the step in the log when it fails.
    void GravarRegistro(const THonorario& h, qint64 id, const QString& passo);
    // Writes the rewrite kept, if any.
    void Descarregar();
    // Forgets the record kept (another write reached it): the next look-up reads it.
    void EsquecerRegistro() { FLidoValido = false; }
    IDecisoesFaturamento& Decisoes();

    TExercicio FExercicio;
    QString FCpf;
    QString FAnoExer;
    IDecisoesFaturamento& FDecisoes;
    std::shared_ptr<IUnificacaoFaturamento> FUnificacao;
    std::unique_ptr<TDeclaracao> FDeclaracaoPropria;
    const TDeclaracao* FDeclaracao = nullptr;   // the own one, or a batch's cached one
    TModeloFaturamento FModelo;
    THonorario FHonorario;
    TPreco FPreco;
    qint64 FContribuinteId = 0;
    bool FGerouRAC = false;
    bool FGerouEP = false;
    bool FControlarMinimo = false;
    bool FMostrar = true;
    bool FPronto = false;
    bool FCalculado = false;
    QString FCalculoPerguntado;   // the figures and due date last asked about
    bool FRefazendo = false;   // inside the rebuild of the service rows
    int FQtHoras = 0;
    Valor FTotal;
    QString FNomeTabela;
    QString FTextoExercicio;
    bool FMinimoVisivel = false;
    bool FBloqueado = false;
    QDate FVencimento;

    int FOperacoes = 0;
    bool FLidoValido = false;
    bool FLidoExiste = false;
    THonorario FLido;
    bool FPendente = false;
    THonorario FGravar;
    qint64 FIdGravar = 0;
    QString FPassoGravar;
};
