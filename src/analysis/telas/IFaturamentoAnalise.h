#pragma once
// What the analysis screen takes from billing: the annual fee widget of its "Faturamento" tab
// and the taxpayer's fee record of the base year. The program installs billing's; without it
// the tab shows a notice and no record is written.

#include <platform/Resultado.h>

#include <QString>

#include <array>

class QWidget;
class TDeclaracao;

// The fee record the screen asks for.
struct TPedidoHonorario
{
    QString Cpf;              // digits only
    QString Nome;             // the declaration's name
    QString Exercicio;        // the screen's exercise year
    QString ValorTotal;       // the host's fee total text (the value written)
    QString ValorHonorario;   // the fee when the screen was made (a paid record is compared)
};

// What the workspace's fee sheet is priced from.
struct TPedidoFolhaHonorario
{
    const TDeclaracao* Declaracao = nullptr;   // the newest year's; null counts no item
    QString Cpf;                               // digits only
    qint64 ContribuinteId = 0;
    QString AnoBase;                // the price table's base year
    bool ControlarMinimo = false;   // the office's "ControlarMinimo" is "Sim"
    bool GerouRG = false;           // the office parameter
    bool GerouEP = false;           // the taxpayer's registry flag
    // The taxpayer's inputs as the registry keeps them.
    QString FatorSVM;
    QString ValorFixo;
    QString DescontoP;
    QString DescontoV;
};

// The fee sheet: row 0 the headings, rows 1 to 17 description, quantity, unit price and
// subtotal; the result as the workspace shows it and the four inputs to store back ("0" for
// the empty ones).
struct TFolhaHonorario
{
    static constexpr int LINHAS = 18;
    std::array<std::array<QString, 4>, LINHAS> Celulas;
    QString Total;   // twelve characters, blank-padded; empty when nothing was computed
    // Why the fee was refused (a discount above the total, a percentage above 100), as the
    // annual fee grid says it; the total is then empty and nothing is to be stored.
    QString Erro;
    bool AbaixoDoMinimo = false;
    QString FatorSVM;
    QString ValorFixo;
    QString DescontoP;
    QString DescontoV;
};

class IFaturamentoAnalise
{
public:
    virtual ~IFaturamentoAnalise() = default;
    // The fee widget of the taxpayer and exercise, made into `pai`; null when there is none.
    virtual QWidget* CriarAbaFaturamento(const QString&, const QString&, QWidget*)
    {
        return nullptr;
    }
    // Recomputes the widget.
    virtual void AtualizarFaturamento(QWidget*) {}
    // The widget's show flag.
    virtual void DefinirMostrar(QWidget*, bool) {}
    // The annual fee PDF for the host's year filter.
    virtual ResultadoSimples ImprimirPDF(QWidget*, const QString&) { return {}; }
    // The previous exercise's fee of the taxpayer, in a window of its own (modal).
    virtual void MostrarReciboAnoAnterior(const QString&, QWidget*) {}
    // Inserts the fee record, or rewrites it when its value changed (asking first when it was
    // already paid).
    virtual ResultadoSimples GerarAtualizarRegistroHonorario(const TPedidoHonorario&)
    {
        return {};
    }
    // The workspace's fee sheet of the taxpayer; an empty `Total` when billing is absent.
    virtual TFolhaHonorario FolhaHonorario(const TPedidoFolhaHonorario&) { return {}; }
    // The taxpayer has a price table record of base year `anoBase`.
    virtual bool TemTabelaPrecos(const QString& /*anoBase*/, qint64 /*id*/) { return false; }
    // Recomputes the taxpayer's fee record of the exercise after his table was attached.
    virtual void ReFazerFaturamento(const QString& /*cpf*/, const QString& /*exercicio*/) {}
    // The fee evolution page of the taxpayer, made into `pai`; null when there is none.
    virtual QWidget* CriarEvolucaoFaturamento(const QString& /*cpf*/, const QString& /*nome*/,
                                              const QString& /*email*/, QWidget* /*pai*/)
    {
        return nullptr;
    }
    // Rebuilds the fee evolution page.
    virtual void AtualizarEvolucaoFaturamento(QWidget*) {}
    // The fee evolution PDF "REF<CPF>.PDF" written into `pasta` without showing anything, for a
    // batch; nothing made for a taxpayer without a price table.
    virtual ResultadoSimples GerarPDFEvolucaoFaturamento(const QString& /*cpf*/,
                                                         const QString& /*nome*/,
                                                         const QString& /*pasta*/)
    {
        return {};
    }
};

// The billing of the running program's services (the fees area's); a default that does nothing
// without it.
IFaturamentoAnalise& FaturamentoAnalise();
