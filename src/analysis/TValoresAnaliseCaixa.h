#pragma once
// Every text of the cash tab of one year, computed from a calculated analysis without widgets:
// the screen, its PDF, its charts, the workspace and the batch all read the same texts, label
// by label (lblSaldoCaixa, lblRendIsentos15, lblC15, ...). Nothing is written into the analysis.

#include <QString>
#include <QStringList>

#include <map>

class TAnaliseCaixa;

// What one label of the tab shows.
struct TRotuloValor
{
    QString Texto;           // the label's caption (a value, or a line's caption)
    QString Sinal;           // the sign label beside a value ("+", "-" or empty)
    bool Vermelho = false;   // drawn in red (#FF0000) instead of black
    bool Visivel = true;
    int Topo = -1;   // row top in pixels; -1 keeps the form's
};

class TValoresAnaliseCaixa
{
public:
    // Reads the analysis after its calculation, with its declaration, office options, registry
    // record and (for an exercise before 2017) its legacy record.
    explicit TValoresAnaliseCaixa(const TAnaliseCaixa& caixa);

    // The label of that name; an empty, visible one for a name the tab does not fill.
    TRotuloValor Rotulo(const QString& nome) const;
    // Shorthands.
    QString Texto(const QString& nome) const { return Rotulo(nome).Texto; }
    QString Sinal(const QString& nome) const { return Rotulo(nome).Sinal; }
    // The names filled, in no particular order.
    QStringList Nomes() const;

    // The default caption of exempt-income line n (1 to 30), as the form stores it.
    static QString LegendaIsento(int linha);

private:
    void CarregarRendimentos();
    void CarregarConjuge();
    void CarregarVariacaoPatrimonial();
    void CarregarImpostosPagos();
    void CarregarPagamentos();
    void CarregarOutrosValores();
    void MostrarSaldoCaixa();
    void LinhasIsentos();

    TRotuloValor& R(const QString& nome) { return FRotulos[nome]; }

    const TAnaliseCaixa& FCaixa;
    // A node map: references to a label stay valid while others are added.
    std::map<QString, TRotuloValor> FRotulos;
    int FAnoBase = 0;
    bool FAnoBaseAtual = false;
};
