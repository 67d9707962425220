#pragma once
// The legacy store of the office's fee prices, Preco.xml in an exercise year's Dados folder:
// thirteen unit prices and the minimum fee, money in Brazilian notation. Only read, except that
// a missing file is created with zero prices.

#include <QString>

class TPrecoXML
{
public:
    // Keeps the path and creates the file when it does not exist.
    explicit TPrecoXML(const QString& v_sArquivo);

    // Loads the fourteen values (trimmed; "0,00" for a blank or absent one); false when the
    // file cannot be made or read, fields read until then keeping their new values.
    bool Ler();

    QString Arquivo() const { return FArquivo; }
    QString VlrFontePagadoraTit() const { return FVlrFontePagadoraTit; }
    QString VlrFontePagadoraDep() const { return FVlrFontePagadoraDep; }
    QString VlrDoacoesPgtos() const { return FVlrDoacoesPgtos; }
    QString VlrDeclBens() const { return FVlrDeclBens; }
    QString VlrGanhoCapital() const { return FVlrGanhoCapital; }
    QString VlrRendaVariavel() const { return FVlrRendaVariavel; }
    QString VlrImovelRural() const { return FVlrImovelRural; }
    QString VlrRendPF() const { return FVlrRendPF; }
    QString VlrRendPJESTit() const { return FVlrRendPJESTit; }
    QString VlrRendPJESDep() const { return FVlrRendPJESDep; }
    QString VlrSimulacao() const { return FVlrSimulacao; }
    QString VlrRelAnalise() const { return FVlrRelAnalise; }
    QString VlrEvolPatrimonial() const { return FVlrEvolPatrimonial; }
    QString VlrMinino() const { return FVlrMinino; }
    void SetVlrFontePagadoraTit(const QString& v) { FVlrFontePagadoraTit = v; }
    void SetVlrFontePagadoraDep(const QString& v) { FVlrFontePagadoraDep = v; }
    void SetVlrDoacoesPgtos(const QString& v) { FVlrDoacoesPgtos = v; }
    void SetVlrDeclBens(const QString& v) { FVlrDeclBens = v; }
    void SetVlrGanhoCapital(const QString& v) { FVlrGanhoCapital = v; }
    void SetVlrRendaVariavel(const QString& v) { FVlrRendaVariavel = v; }
    void SetVlrImovelRural(const QString& v) { FVlrImovelRural = v; }
    void SetVlrRendPF(const QString& v) { FVlrRendPF = v; }
    void SetVlrRendPJESTit(const QString& v) { FVlrRendPJESTit = v; }
    void SetVlrRendPJESDep(const QString& v) { FVlrRendPJESDep = v; }
    void SetVlrSimulacao(const QString& v) { FVlrSimulacao = v; }
    void SetVlrRelAnalise(const QString& v) { FVlrRelAnalise = v; }
    void SetVlrEvolPatrimonial(const QString& v) { FVlrEvolPatrimonial = v; }
    void SetVlrMinino(const QString& v) { FVlrMinino = v; }

private:
    bool CriarXML();
    QString* Campo(int i);

    QString FArquivo;
    QString FVlrFontePagadoraTit;
    QString FVlrFontePagadoraDep;
    QString FVlrDoacoesPgtos;
    QString FVlrDeclBens;
    QString FVlrGanhoCapital;
    QString FVlrRendaVariavel;
    QString FVlrImovelRural;
    QString FVlrRendPF;
    QString FVlrRendPJESTit;
    QString FVlrRendPJESDep;
    QString FVlrSimulacao;
    QString FVlrRelAnalise;
    QString FVlrEvolPatrimonial;
    QString FVlrMinino;   // spelled as the screens know it
};
