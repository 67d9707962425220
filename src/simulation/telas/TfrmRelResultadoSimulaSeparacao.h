#pragma once
// The one-page comparison reports of a separation simulation, drawn on a PDF page of 609 x 800
// points with 32-point margins: one dependant (normal and wide value fields) and several
// dependants (columns A and B and the list of the dependants taken out). Every text is copied
// from the simulation screen.

#include <platform/Resultado.h>

#include <QString>
#include <QStringList>

class QPdfWriter;
class TfrmSimulacaoSeparacao;

class TfrmRelResultadoSimulaSeparacao
{
public:
    TfrmRelResultadoSimulaSeparacao() = default;
    virtual ~TfrmRelResultadoSimulaSeparacao() = default;

    // Copies the screen's texts.
    virtual void AtualizaDados(const TfrmSimulacaoSeparacao& tela);
    // Draws the page.
    ResultadoSimples Imprimir(QPdfWriter& pdf) const;

    // The report for the screen: several dependants, or one with long values in column S
    // (wide), or the normal one.
    static std::unique_ptr<TfrmRelResultadoSimulaSeparacao>
    Para(const TfrmSimulacaoSeparacao& tela);

protected:
    virtual QStringList Legendas() const;
    virtual int LarguraValor() const { return 90; }
    virtual bool Lista() const { return false; }

    QString FCabecalho[2][4];   // name, CPF, type, status of A and B
    QStringList FDescricoes, FNomes, FSaldos, FImpostosDescr, FImpostos;
    QList<QStringList> FValores;   // per column, the 17 rows
    QString FImpostoSimpDescr, FImpostoSimp;
    QList<QStringList> FDependentes;   // code, name, CPF, birth date (several dependants)
    QString FEscritorio;
    QString FAnoBase;   // of the screen's exercise
};

// The same with wider value fields and shorter captions.
class TfrmRelResultadoSimulaSeparacaoPse : public TfrmRelResultadoSimulaSeparacao
{
protected:
    QStringList Legendas() const override;
    int LarguraValor() const override { return 110; }
};

// Several dependants: columns A and B and "Relação de dependentes desvinculado".
class TfrmRelResultadoSimulaSeparacao2 : public TfrmRelResultadoSimulaSeparacao
{
public:
    void AtualizaDados(const TfrmSimulacaoSeparacao& tela) override;

protected:
    bool Lista() const override { return true; }
};
