#pragma once
// The fee record of one taxpayer for one base year (table Honorario of the administration
// database): when and how much was charged, due and paid, and the inputs that changed the total.
//
// Stored forms kept for older rows: dates as "yyyy-MM-dd HH:mm:ss" text (the time as
// "1899-12-30 hh:mm:ss"), NULL for an open payment or no due date, a 30/12/1899 date read as
// none; the amount paid in whole cents (1.500,00 is stored as 150000) while this class carries
// reais.

#include <common/Valor.h>
#include <data/TListagemPaginada.h>
#include <platform/Resultado.h>

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

class TExercicio;

// One line of the list of every fee record.
struct TLinhaListaHonorario
{
    QString Data;
    QString Cpf;
    QString Nome;
    Valor ValorHonorario;
    QString PagoEm;
    qint64 HonorarioId = 0;
    QString Situacao;   // "Fechada" / "Em aberto"
};

class THonorario
{
public:
    qint64 HonorarioId = 0;
    QDate Data;
    QTime Hora;
    int Status = 0;
    qint64 ContribuinteId = 0;
    QString Cpf;
    QString Nome;
    Valor ValorHonorario;
    QDate Pagto_data;       // null: open
    Valor Pagto_valor;      // reais
    QDate DataVencimento;   // null: none
    int TipoPagto = 0;
    int PrecogrupoContribId = 0;
    QString AnoBase;
    int QtdeHoras = 0;
    Valor ValorFatorSVM;
    Valor ValorFixo;
    Valor PorcentagemDesconto;
    Valor ValorDesconto;

    // The records live in the administration database of the exercise's data module; the
    // exercise's base year is the one Alterar and Ler(cpf) work on.

    // Inserts the record; the taxpayer is found by CPF in the same transaction. Fails, writing
    // nothing and leaving the id 0, for a CPF the registry does not have.
    ResultadoSimples Incluir(const TExercicio& exercicio);
    // Rewrites row `id` of the exercise's base year (table and base year stay); answers how many
    // rows changed (0 for another base year or an unknown id).
    Resultado<int> Alterar(const TExercicio& exercicio, qint64 id);
    ResultadoSimples Deletar(const TExercicio& exercicio, qint64 id);
    // Loads row `id` (false when none).
    bool Ler(const TExercicio& exercicio, qint64 id);
    // Loads the taxpayer's record of the exercise's base year (false when none).
    bool Ler(const TExercicio& exercicio, const QString& cpf);
    // Loads the taxpayer's first record of any base year; answers its id, empty when none.
    QString PesquisaCpf(const TExercicio& exercicio, const QString& cpf);
    // Loads the taxpayer's record of base year `anoBase` whose table still has a price record of
    // that year (the payment type included, so a rewrite keeps it); answers its id, 0 (fields
    // kept) when none.
    qint64 PesquisaCpfAnoBase(const TExercicio& exercicio, const QString& cpf,
                              const QString& anoBase);
    // The table id of the taxpayer's record of that base year, 0 when none.
    static int getPrecoGrupoContribId(const TExercicio& exercicio, const QString& cpf,
                                      const QString& anoBase);
    // True when the record holds a payment date.
    bool Baixada() const { return Pagto_data.isValid(); }
    // The record as reading its row back gives it after Alterar wrote it: dates and the time
    // as stored (to the second; 30/12/1899 is none, no time is midnight), amounts as their REAL
    // columns keep them, the amount paid in whole cents, no payment type as 0. The table, base
    // year, ids and CPF stay.
    THonorario ComoRelido() const;
    // True when the record's taxpayer is registered with his cash analysis closed.
    bool AnaliseCaixaFechada(const TExercicio& exercicio) const;

    // The number of fee records, every base year.
    static Resultado<int> Count(const TExercicio& exercicio);
    // Every fee record, every base year, in record order.
    static Resultado<QList<TLinhaListaHonorario>> CarregarListView(const TExercicio& exercicio);

    // For an exercise `anoExer` before `exercicio`, copies the amount, payment, due date and
    // inputs of the taxpayer's record kept in that exercise's yearly database onto his record of
    // the same base year here. A yearly database that is not there is left alone (nothing made).
    static ResultadoSimples PegaDescAnosAnteriores(const TExercicio& exercicio, const QString& cpf,
                                                   const QString& anoExer);

    // The printed list of the exercise's base year's fee records (see RelacaoHonorarios.h): the
    // graphic or the text layout, open records, settled ones or both.
    static Resultado<TDestinoImpresso> ImprimirRelacaoHonorarios(const TExercicio& exercicio,
                                                                 bool v_bModoGrafico,
                                                                 bool v_bEmAberto,
                                                                 bool v_bBaixados);

    static const QString MENSAGEM_NAO_CADASTRADO;
};
