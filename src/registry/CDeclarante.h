#pragma once
// The taxpayer notebook: one small XML file per taxpayer and exercise year with the working notes
// of the pending-items tool (analysis settings, a note, CPMF entries, pending documents, DARF
// entries). Every operation loads the whole file, works on it and writes it back atomically;
// nothing stays open between calls and no operation shows anything.

#include <common/Valor.h>

#include <QString>

// A grid of text cells that the notebook fills; the pending-items tool adapts its widget.
class IGradeTexto
{
public:
    virtual ~IGradeTexto() = default;
    virtual int QuantidadeLinhas() const = 0;
    virtual void DefinirQuantidadeLinhas(int linhas) = 0;
    virtual void DefinirCelula(int coluna, int linha, const QString& texto) = 0;
    virtual void DefinirAlturaLinha(int linha, int pixels) = 0;
};

struct STR_CPMF
{
    QString banco, agencia, conta, valor38, valor30, valor;
};

struct STR_ANALISE
{
    QString Outros, Perdas, Patrimonio, SaldoNegativo, Fechado, SaldoCPMF, DescontoP, DescontoV,
        ValorFixo, Fator, MostrarPgtos;
};

struct STR_PENDENCIA
{
    QString docto, status, observacao, dataAlvo, entrega;
};

struct STR_DARF
{
    QString obs, periodo, receita, referencia, vencimento, principal, multa, juros, total,
        impresso;
};

class CDeclarante
{
public:
    // Writes a new notebook at `arquivo` (replacing any file there); false on any failure.
    bool CriarXML(const QString& arquivo);

    bool AdicionarCpmf(const QString& pBanco, const QString& pAgencia, const QString& pConta,
                       const QString& pValor38);
    bool AdicionarPendencia(const QString& pDocto, const QString& pStatus,
                            const QString& pObservacao, const QString& pDataAlvo,
                            const QString& pEntrega);
    bool AdicionarDarf(const QString& pObs, const QString& pPeriodo, const QString& pReceita,
                       const QString& pReferencia, const QString& pVencimento,
                       const QString& pPrincipal, const QString& pMulta, const QString& pJuros,
                       const QString& pTotal, const QString& pImpresso);

    bool LeCPMF(int pID);
    bool LePendencia(int pID);
    bool LeDARF(int pID);

    bool DeletarCPMF(int pID);
    bool DeletarPendencia(int pID);
    bool DeletarDARF(int pID);

    bool AlterarCpmf(int pId, const QString& pBanco, const QString& pAgencia,
                     const QString& pConta, const QString& pValor38);
    bool AlterarPendencia(int pId, const QString& pDocto, const QString& pStatus,
                          const QString& pObservacao, const QString& pDataAlvo,
                          const QString& pEntrega);
    bool AlterarDARF(int pId, const QString& pObs, const QString& pPeriodo,
                     const QString& pReceita, const QString& pReferencia,
                     const QString& pVencimento, const QString& pPrincipal, const QString& pMulta,
                     const QString& pJuros, const QString& pTotal, const QString& pImpresso);

    bool ExisteCPMF(const QString& pBanco, const QString& pAgencia, const QString& pConta);
    bool ExistePendencia(const QString& pDocumento);
    bool ExisteDARF(const QString& pReceita, const QString& pReferencia,
                    const QString& pVencimento);

    int TotalCPMF();
    int TotalPendencias();
    int TotalPendenciasEmAberto();
    int TotalDARF();

    void PreencheGrid(IGradeTexto& pGride);
    void PreencheGridPendencia(IGradeTexto& pGride);
    // Sums the entries' ValorCpmf38 (only when the notebook exists).
    void SomaCPMF();

    bool AdicionarAnalise(const QString& pVlrOutros, const QString& pVlrPerdas,
                          const QString& pVlrVdaPatrimonio, const QString& pSaldoNegativo,
                          const QString& pFechado, const QString& pSaldoCPMF,
                          const QString& pDescontoP, const QString& pDescontoV,
                          const QString& pValorFixo, const QString& pFator,
                          const QString& pMostrarPgtos);
    // Reads the analysis; a missing notebook gives the defaults and false.
    bool LeAnalise();
    bool AdicionarAnotacoes(const QString& pTexto);
    bool LeAnotacao();

    QString Arquivo;
    // Why the last CriarXML or Adicionar... failed, in Portuguese (emptied as they start).
    QString Falha;
    STR_CPMF CPMF;
    STR_ANALISE ANALISE;
    STR_PENDENCIA PENDENCIA;
    STR_DARF DARF;
    QString Anotacao;
    Valor ValorCpmf38;
    Valor ValorCpmf30;
    Valor ValorCpmf;
    Valor ValorCpmfTotal() const { return FValorCpmfTotal; }

private:
    Valor FValorCpmfTotal;
};
