#pragma once
// The chart layouts of the analysis screens (panel heights and ticked series), kept per
// taxpayer and exercise year in INI files of the year's "ConfigGraficos" folder, with one
// defaults file for taxpayers that have none.

#include <platform/Resultado.h>

#include <QString>

#include <array>
#include <functional>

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

// Every function below works in the "ConfigGraficos" folder of the exercise whose data folder
// is `pastaAno`.

// <pastaAno>/ConfigGraficos, the defaults file and a taxpayer's file ("" unless the CPF is
// exactly 11 digits).
QString PastaConfigGraficos(const QString& pastaAno);
QString ArquivoConfigGraficosPadrao(const QString& pastaAno);
QString ArquivoConfigGraficosContrib(const QString& pastaAno, const QString& cpf);

// Each screen keeps its own copy of its taxpayer's layout: nothing is shared between the
// screens of two taxpayers open at once.

// Fills `dados`: tipo "C" reads the taxpayer's file when it exists, anything else (or a
// taxpayer without a file, or a CPF that is not 11 digits) the defaults file, which is made
// first when missing. A missing or non-numeric value takes the position of its group's table
// or 0 for an item. Fails only when the folder or the defaults file cannot be made (the record
// is then filled from what could be read).
ResultadoSimples GetConfigGraficos(const QString& pastaAno, const QString& tipo,
                                   const QString& cpf, TRDadosPosGraficos& dados);

// Writes the whole of `dados` into the taxpayer's file (other lines of the file kept),
// atomically; a CPF that is not 11 digits writes nothing and fails.
ResultadoSimples SetConfigGraficosContrib(const QString& pastaAno, const QString& cpf,
                                          const TRDadosPosGraficos& dados);

// What a screen stores: the taxpayer's layout as his file holds it now (the defaults when he
// has none), changed by `alterar` in the groups of that screen only, then written whole. So a
// store never writes the other screens' groups as this screen last saw them. Fails as
// SetConfigGraficosContrib.
ResultadoSimples
AlterarConfigGraficosContrib(const QString& pastaAno, const QString& cpf,
                             const std::function<void(TRDadosPosGraficos&)>& alterar);

// Writes the defaults file: fixed positions and items for the four one-year charts, fixed
// positions and the items 1 to 10 of `atuais` for the seven evolution charts.
ResultadoSimples SetConfigGraficosPadrao(const QString& pastaAno,
                                         const TRDadosPosGraficos& atuais);
