#pragma once
// The chart layouts of the analysis screens (panel heights and ticked series), kept per
// taxpayer and exercise year in INI files of the year's "ConfigGraficos" folder, with one
// defaults file for taxpayers that have none.

#include <platform/Resultado.h>

#include <QString>

#include <array>

// 301 integers in eleven groups, each a position (the chart panel's height in pixels) and its
// items (1: row NN of the chart's list ticked; anything else: not ticked). Item NN is at index
// NN - 1 of its array (RendItem[0] is RendItem01).
struct TRDadosPosGraficos
{
    int PosRendimentos = 0;
    std::array<int, 10> RendItem{};
    int PosPagamentos = 0;
    std::array<int, 10> PagtoItem{};
    int PosCaixa = 0;
    std::array<int, 10> CxItem{};
    int PosComparativoConjuge = 0;
    std::array<int, 10> CCItem{};
    int PosEvolPatr_Decl_Geral = 0;
    std::array<int, 10> DG_Item{};
    int PosEvolPatr_Decl_Tipo = 0;
    std::array<int, 100> DT_Item{};
    int PosEvolPatr_Rural_Geral = 0;
    std::array<int, 10> RG_Item{};
    int PosEvolPatr_Rural_Tipo = 0;
    std::array<int, 100> RT_Item{};
    int PosEvolSldCaixa = 0;
    std::array<int, 10> SCX_Item{};
    int PosEvolAtvRuralBrasil = 0;
    std::array<int, 10> ARB_Item{};
    int PosEvolAtvRuralExterior = 0;
    std::array<int, 10> ARE_Item{};

    bool operator==(const TRDadosPosGraficos&) const = default;
};

// The program-wide layout the screens apply and fill (all 0 at start). Main thread only.
TRDadosPosGraficos& DadosPosGraficos();

// <DIR_P>/ConfigGraficos, the defaults file and a taxpayer's file ("" unless the CPF is
// exactly 11 digits).
QString PastaConfigGraficos();
QString ArquivoConfigGraficosPadrao();
QString ArquivoConfigGraficosContrib(const QString& cpf);

// Fills DadosPosGraficos: tipo "C" reads the taxpayer's file when it exists, anything else (or
// a taxpayer without a file, or a CPF that is not 11 digits) the defaults file, which is made
// first when missing. A missing or non-numeric value takes the position of its group's table
// or 0 for an item. Fails only when the folder or the defaults file cannot be made (the record
// is then filled from what could be read).
ResultadoSimples GetConfigGraficos(const QString& tipo, const QString& cpf);

// Writes the whole of DadosPosGraficos into the taxpayer's file (other lines of the file kept),
// atomically; a CPF that is not 11 digits writes nothing and fails.
ResultadoSimples SetConfigGraficosContrib(const QString& cpf);

// Writes the defaults file: fixed positions and items for the four one-year charts, fixed
// positions and the current items 1 to 10 for the seven evolution charts.
ResultadoSimples SetConfigGraficosPadrao();
