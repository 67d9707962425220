#pragma once
// The cash balance of one taxpayer for one base year: what the declaration, the office's extra
// receipts and payments and the spouse's own balance say came in, against what the year
// consumed; the current exercise's result is stored and marks the registry record.

#include "TOutros.h"
#include "caixa/TImpostosPagos.h"
#include "caixa/TPagamentos.h"
#include "caixa/TRendIsentos.h"
#include "caixa/TRendTribExclusiva.h"
#include "caixa/TRendTribExigSusp.h"
#include "caixa/TRendTributavel.h"
#include "caixa/TResAtivRural.h"
#include "caixa/TResConjuge.h"
#include "caixa/TVarPatrimonial.h"

#include <common/Valor.h>
#include <data/TExercicio.h>
#include <data/TParametros.h>
#include <platform/Resultado.h>
#include <registry/TContribuinte.h>

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <memory>

class TContribuinteXML;
class TDeclaracao;
class TRetratoDadosIrpf;

class TAnaliseCaixa
{
public:
    // Reads the office's cash-analysis options from the administration database (a failure is
    // kept and returned by the first calculation); CPF empty, amounts 0, flags "N", the year
    // `exercicio` (the current one of the work: the one whose result is stored), and an empty
    // declaration of its own.
    explicit TAnaliseCaixa(const TExercicio& exercicio);
    // The same with options the caller already read (a batch, a spouse's analysis): nothing
    // is read on creation.
    TAnaliseCaixa(const TExercicio& exercicio, const TParametrosCaixa& parametros);
    ~TAnaliseCaixa();
    TAnaliseCaixa(const TAnaliseCaixa&) = delete;
    TAnaliseCaixa& operator=(const TAnaliseCaixa&) = delete;

    // The declaration to analyse (it stays the caller's and must outlive the engine; null
    // goes back to the engine's own empty one). Sets CPF and Arquivo from it and reads the
    // stored result of that CPF for the base year of FAno (set FAno first for another year).
    ResultadoSimples SetDeclaracao(const TDeclaracao* declaracao);
    const TDeclaracao& Declaracao() const;
    // The exercise the engine was given.
    const TExercicio& Exercicio() const { return FExercicio; }

    // The whole calculation. For the current exercise the registry record's negative flag
    // follows it and, with Grava, the record and the stored result are written; any other
    // year writes nothing. Database errors come back with the data module's message.
    ResultadoSimples CalcularAnalise(bool Grava);
    // The variant of the separation simulation: its own loss rules and order, no cent
    // truncation, never writes.
    ResultadoSimples CalcularAnaliseSimulacao();

    // The medical reimbursements of a declaration: the non-deductible parts of its health
    // payments, which the health plan gave back.
    static Valor ReembolsosMedicos(const TDeclaracao& d);

    // Stored result (TAnaliseCaixaArmazenada.cpp).
    // With a CPF: that taxpayer's current declaration becomes the engine's own; then the
    // stored row of CPF and the base year of FAno is read (the newest where there are two).
    ResultadoSimples Ler(const QString& v_sCPF);
    // Inserts or updates the current base year's row of CPF in one immediate transaction.
    // True when a row was written; false, with nothing written, for an empty or "NULL" CPF or
    // a CPF that is not registered (logged).
    Resultado<bool> Salvar();
    // Ler(v_sCPF), then CalcularAnalise(true), which stores the result.
    ResultadoSimples Atualizar(const QString& v_sCPF);

    // What a refresh of many taxpayers did: how many were stored, and each one that failed
    // ("<CPF>: <cause>"), whose rows were left as they were.
    struct TResultadoLote
    {
        int Gravados = 0;
        QStringList Falhas;
    };
    // Atualizar of every CPF, for a batch: the office's options read once, the tax program's
    // data folder listed and its index read once, each declaration read once (through a cache
    // kept per batch), and the writes in one transaction per `porTransacao` taxpayers with a
    // savepoint per taxpayer, so that one taxpayer's failure rolls back its own rows alone. A
    // failure of the batch itself (options unreadable, a transaction that cannot start or
    // commit) ends it and is returned; the batches committed before stay.
    static Resultado<TResultadoLote>
    AtualizarLote(const TExercicio& exercicio, const QStringList& cpfs, int porTransacao = 250);
    // The extra receipts and payments of CPF for the base year of FAno, by OutrosId.
    Resultado<QList<TLinhaOutros>> LerOutrosPagRend() const;

    // PagamentosDoacoes from the current figures (the screens call it after changing the
    // extra values).
    Valor CalcularPagamentosDoacoes();
    // Every payment and donation of the declaration, as paid.
    Valor SomaPagamentosDoacoes() const;
    // The nine blocks, reimbursements, balance, average and PermiteDigitacaoPerdas.
    void ZerarValores();

    void setOutrosPagamentos(const Valor& v) { FOutrosPagamentos = v; }
    void setOutrosRendimentos(const Valor& v) { FOutrosRendimentos = v; }

    // True when the last calculation counted the spouse's own declaration.
    bool ConjugeConsiderado() const { return FConjugeConsiderado; }
    // The picture of the tax program's data folder that a pass over many taxpayers took once;
    // the spouse's declaration is then looked up in it (none: on disk, as for one taxpayer).
    void DefinirRetratoIrpf(std::shared_ptr<const TRetratoDadosIrpf> retrato)
    {
        FRetratoIrpf = std::move(retrato);
    }
    // The legacy registry store of an older exercise when one was opened, else null.
    const TContribuinteXML* ContribuinteXML() const { return FContribuinteXML.get(); }

    QString FCPF;
    qint64 FContribuinteID = 0;
    QString FAno;
    Valor FSaldoCaixa;
    Valor FMediaSaldoCaixa;
    QString FSaldoNegativo = QStringLiteral("N");
    QString FDeclaracaoFechada = QStringLiteral("N");
    QString FArquivo;

    caixa::TRendTributavel FRendTributavel;
    caixa::TRendIsentos FRendIsentos;
    caixa::TRendTribExclusiva FRendTributacaoExclusiva;
    caixa::TRendTribExigSusp FRendTribExigSusp;
    caixa::TResConjuge FResultadoConjuge;
    caixa::TResAtivRural FResAtivRural;
    caixa::TVarPatrimonial FVarPatrimonial;
    caixa::TImpostosPagos FImpostosPagos;
    caixa::TPagamentos FPagamentos;

    Valor FReembolsosMedicos;
    Valor FOutrosValores;
    Valor FOutrosValoresPrejAtivRural;
    Valor FOutrosValoresTotal;
    Valor FDoacoesPartidos;
    Valor FGanhoCapital;
    Valor FTotalRendimentos;
    Valor FPagamentosDoacoes;
    Valor FGeralDeducoes;
    Valor FOutrosPagamentos;
    Valor FOutrosRendimentos;
    bool FPermiteDigitacaoPerdas = false;

    // Reads the office's cash-analysis options again, as the first constructor does, so a
    // setting changed since the engine was made applies to its next calculation. On a failure
    // the options read before stay in force (an engine that never had any fails its next
    // calculation with the cause).
    ResultadoSimples AtualizarParametros();
    // Options read by the caller for several engines at once.
    void DefinirParametros(const TParametrosCaixa& parametros);
    // The office's cash-analysis options from the administration database (first made from
    // the exercise's Geral.xml).
    static Resultado<TParametrosCaixa> LerParametros(const TExercicio& exercicio);

    // The engine's copy of the office's cash-analysis options.
    TParametrosCaixa FParametrosCaixa;
    // The registry record used for the CPF, its office amount and the negative flag.
    TContribuinte FContribuinte;

private:
    TExercicio FExercicio;
    std::shared_ptr<const TRetratoDadosIrpf> FRetratoIrpf;

    struct TTotaisOutros
    {
        Valor Pagamentos;
        Valor Recebimentos;
    };
    struct TRegraAno;

    // The year of FAno as a number (0 when it is not one) and whether it is the current
    // exercise.
    int AnoNumero() const;
    bool EhAnoAtual() const;
    // The steps both calculations share, up to the blocks, under the rule of the calculation;
    // the extra receipts and payments of the base year, as read.
    Resultado<TTotaisOutros> CalcularAteBlocos(const TRegraAno& regra);

    QString CpfDeTrabalho() const;
    void AbrirRegistroLegado(const QString& cpf);
    Resultado<TTotaisOutros> LerTotaisOutros(const QString& contribuinteId) const;
    void AplicarValorRegistro(const QString& texto);
    ResultadoSimples CalcularBlocos();
    void CalcularRendimentoTributavel();
    void CalcularRendimentoIsentos();
    void CalcularRendimentoTribExclusiva();
    void CalcularRendimentoTribExigSusp();
    ResultadoSimples CalcularResultadoConjuge();
    void CalcularReembolsosMedicos();
    void CalcularAtividadeRural();
    void CalcularVariacaoPatrimonial();
    void CalcularImpostosPagos();
    void CalcularPagamentos();
    void CalcularTotalRendimentos();
    void CalcularGeralDeducoes();
    void AplicarPrejuizoRural();
    Valor GanhoLiquidoRendaVariavel() const;
    Valor PerdasDezembro() const;
    void FecharSaldo();
    QString AnoBaseTexto() const;
    Resultado<bool> GravarResultado(const QSqlDatabase& db);
    ResultadoSimples GravarAnoAtual();
    // Set by AtualizarLote: the writes join the batch's transaction (under its savepoint).
    bool FEmLote = false;

    // The engine's own declaration, made on first use (most callers give theirs).
    TDeclaracao& DeclaracaoPropria() const;
    mutable std::unique_ptr<TDeclaracao> FDeclaracaoPropria;
    mutable const TDeclaracao* FDeclaracao = nullptr;
    std::unique_ptr<TContribuinteXML> FContribuinteXML;
    ResultadoSimples FParametrosLidos;
    bool FParametrosLeituraFeita = false;
    bool FConjugeConsiderado = false;
};
