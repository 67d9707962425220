#pragma once
// What the analysis screen takes from billing: the annual fee widget of its "Faturamento" tab
// and the taxpayer's fee record of the base year. The program installs billing's; without it
// the tab shows a notice and no record is written.

#include <platform/Resultado.h>

#include <QString>

class QWidget;

// The fee record the screen asks for.
struct TPedidoHonorario
{
    QString Cpf;              // digits only
    QString Nome;             // the declaration's name
    QString Exercicio;        // the screen's exercise year
    QString ValorTotal;       // the host's fee total text (the value written)
    QString ValorHonorario;   // the fee when the screen was made (a paid record is compared)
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
