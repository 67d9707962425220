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
#include <platform/Resultado.h>

#include <QDate>
#include <QString>

#include <memory>

class TDeclaracao;

class TFaturamentoAnual
{
public:
    TFaturamentoAnual(QString cpf, QString anoExercicio, IDecisoesFaturamento& decisoes,
                      std::shared_ptr<IUnificacaoFaturamento> unificacao = {});
    ~TFaturamentoAnual();
    TFaturamentoAnual(const TFaturamentoAnual&) = delete;
    TFaturamentoAnual& operator=(const TFaturamentoAnual&) = delete;

    // The full refresh: office parameters, taxpayer and declaration loaded again, then Atualizar.
    ResultadoSimples Recarregar();
    // Recalculates and stores, the data loaded: the record stamped, the grid built and priced,
    // the total computed and written.
    void Atualizar();
    // The due date as typed ("dd/mm/aaaa"); an unreadable text is no due date.
    void DefinirVencimento(const QString& texto);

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

    static const QString AVISO_SEM_TABELA;

private:
    void GerarAtualizarRegistroHonorario();
    bool getPreco();
    void CalcularFaturamento(bool refazer);
    void AoEditar();

    QString FCpf;
    QString FAnoExer;
    IDecisoesFaturamento& FDecisoes;
    std::shared_ptr<IUnificacaoFaturamento> FUnificacao;
    std::unique_ptr<TDeclaracao> FDeclaracao;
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
    int FQtHoras = 0;
    Valor FTotal;
    QString FNomeTabela;
    QString FTextoExercicio;
    bool FMinimoVisivel = false;
    QDate FVencimento;
};
