#pragma once
// The issue run of fee receipts over the ticked taxpayers of the receipts list: each taxpayer's
// annual fee recomputed, his receipt priced, composed and written as his own PDF, and every
// receipt added to the batch PDF of the run (written when it holds more than one).

#include "TReciboHonorario.h"

#include <billing/calculo/IDecisoesFaturamento.h>
#include <billing/calculo/IUnificacaoFaturamento.h>
#include <common/IProgresso.h>
#include <data/TExercicio.h>
#include <data/TParametros.h>
#include <platform/Resultado.h>

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TDeclaracao;

// One row of the receipts list.
struct TLinhaEmissao
{
    QString Cpf;
    QString Nome;
    QString Tabela;   // the attached table's title, SEM_TABELA when none
    bool Marcada = false;
};

// The screen's choices.
struct TOpcoesRecibo
{
    bool Completa = false;         // "Completa" (else "Simplificada")
    bool DuasVias = false;         // "2 vias" (else "1 via")
    bool ExibirNoRecibo = false;   // payment data printed on the receipt
    QStringList TiposPagto;        // ticked combo items, "(Pix) NUBANK", in combo order
};

struct TResultadoEmissao
{
    bool Desistiu = false;   // the user answered No to the question
    QStringList Arquivos;    // the receipts written, in order
    QString Lote;            // the batch file, empty when none was written
    QStringList Avisos;      // what the receipts could not show
};

class TEmissaoRecibos
{
public:
    static const QString SEM_TABELA;   // "Sem tabela definida"
    static const QString MENSAGEM_SELECIONE;
    static const QString MENSAGEM_SEM_TABELA;
    static const QString PERGUNTA_PROSSEGUIR;
    static const QString MENSAGEM_TIPO_PAGTO;
    static const QString MENSAGEM_NAO_GERADO;
    static const QString MENSAGEM_ERRO_PDF;

    // The receipts of `exercicio`'s base year; `perguntar` asks a Yes/No question (true for Yes).
    TEmissaoRecibos(const TExercicio& exercicio, IDecisoesFaturamento& decisoes,
                    std::function<bool(const QString&)> perguntar,
                    std::shared_ptr<IUnificacaoFaturamento> unificacao = {});

    // The run. The ticked taxpayers' annual fees are refreshed by the batch refresh (one
    // durable commit per 250 taxpayers, each declaration read once), and after each commit its
    // taxpayers' receipts are composed from the stored records and the declarations it read. A
    // refusal or the failure of one receipt ends it with the message; receipts already written
    // stay on disk.
    Resultado<TResultadoEmissao> Emitir(const QList<TLinhaEmissao>& linhas,
                                        const TOpcoesRecibo& opcoes, IProgresso& progresso);

    // The taxpayer's receipt of the exercise, for the writer and the viewer:
    // <PDF folder>/rec_honorario_<exercise>_<CPF>.PDF.
    static Resultado<QString> CaminhoRecibo(const TExercicio& exercicio, const QString& cpf);
    // The batch file: <letters and reports folder>/rec_honorario_<exercise>_LOTE.PDF.
    static QString CaminhoLote(const TExercicio& exercicio);
    // Whether each registered taxpayer's cash analysis is closed, by CPF as stored.
    static Resultado<QHash<QString, bool>> AnalisesFechadas(const TExercicio& exercicio);

    // The receipt of one taxpayer, priced and filled in, without writing anything (his annual
    // fee is not recomputed). `entrada`, when given, receives what priced it.
    Resultado<TReciboHonorario> Compor(const QString& cpf, const TOpcoesRecibo& opcoes,
                                       TEntradaRecibo* entrada = nullptr);

private:
    // `lida`: the taxpayer's declaration as the run's refresh read it (else it is read here).
    Resultado<TReciboHonorario> Compor(const QString& cpf, const TOpcoesRecibo& opcoes,
                                       const TEscritorio& escritorio,
                                       TEntradaRecibo* entrada = nullptr,
                                       const TDeclaracao* lida = nullptr);

    TExercicio FExercicio;
    IDecisoesFaturamento& FDecisoes;
    std::function<bool(const QString&)> FPerguntar;
    std::shared_ptr<IUnificacaoFaturamento> FUnificacao;
};
