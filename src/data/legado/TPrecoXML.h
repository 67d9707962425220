#pragma once
// The legacy store of the office's fee prices, Preco.xml in an exercise year's Dados folder:
// thirteen unit prices and the minimum fee, money in Brazilian notation. Only read, except that
// a missing file is created with zero prices.

#include "TArmazemXmlLegado.h"

#include <platform/Resultado.h>

#include <QString>

class TPrecoXML : public TArmazemXmlLegado
{
public:
    // Keeps the path and creates the file when it does not exist (a failure is logged).
    explicit TPrecoXML(const QString& v_sArquivo);

    // Loads the fourteen values (trimmed; "0,00" for a blank or absent one). Fails, logged and
    // with the cause, when the file cannot be made or read or is not a price file; the values
    // are then all "0,00". VlrMinino is spelled as the screens know it.
    ResultadoSimples Ler();

    QString VlrFontePagadoraTit() const { return Campo(0); }
    QString VlrFontePagadoraDep() const { return Campo(1); }
    QString VlrDoacoesPgtos() const { return Campo(2); }
    QString VlrDeclBens() const { return Campo(3); }
    QString VlrGanhoCapital() const { return Campo(4); }
    QString VlrRendaVariavel() const { return Campo(5); }
    QString VlrImovelRural() const { return Campo(6); }
    QString VlrRendPF() const { return Campo(7); }
    QString VlrRendPJESTit() const { return Campo(8); }
    QString VlrRendPJESDep() const { return Campo(9); }
    QString VlrSimulacao() const { return Campo(10); }
    QString VlrRelAnalise() const { return Campo(11); }
    QString VlrEvolPatrimonial() const { return Campo(12); }
    QString VlrMinino() const { return Campo(13); }
    void DefinirVlrFontePagadoraTit(const QString& v) { DefinirCampo(0, v); }
    void DefinirVlrFontePagadoraDep(const QString& v) { DefinirCampo(1, v); }
    void DefinirVlrDoacoesPgtos(const QString& v) { DefinirCampo(2, v); }
    void DefinirVlrDeclBens(const QString& v) { DefinirCampo(3, v); }
    void DefinirVlrGanhoCapital(const QString& v) { DefinirCampo(4, v); }
    void DefinirVlrRendaVariavel(const QString& v) { DefinirCampo(5, v); }
    void DefinirVlrImovelRural(const QString& v) { DefinirCampo(6, v); }
    void DefinirVlrRendPF(const QString& v) { DefinirCampo(7, v); }
    void DefinirVlrRendPJESTit(const QString& v) { DefinirCampo(8, v); }
    void DefinirVlrRendPJESDep(const QString& v) { DefinirCampo(9, v); }
    void DefinirVlrSimulacao(const QString& v) { DefinirCampo(10, v); }
    void DefinirVlrRelAnalise(const QString& v) { DefinirCampo(11, v); }
    void DefinirVlrEvolPatrimonial(const QString& v) { DefinirCampo(12, v); }
    void DefinirVlrMinino(const QString& v) { DefinirCampo(13, v); }

private:
    static const TDescricaoArmazem& Forma();
};
