#pragma once
// Billing as the analysis screen takes it: the annual fee tab and the fee record of the base
// year. The fees area installs it among the program's services (InstalarFaturamento).

#include <analysis/telas/IFaturamentoAnalise.h>
#include <data/TExercicio.h>

#include <functional>

class TFaturamentoAnaliseTela : public IFaturamentoAnalise
{
public:
    // `exercicio` gives the exercise the program works on at each call: the data module of the
    // records and the exercise an earlier one is read-only against.
    explicit TFaturamentoAnaliseTela(std::function<TExercicio()> exercicio)
        : FExercicio(std::move(exercicio))
    {}

    QWidget* CriarAbaFaturamento(const QString& cpf, const QString& exercicio,
                                 QWidget* pai) override;
    void AtualizarFaturamento(QWidget* aba) override;
    void DefinirMostrar(QWidget* aba, bool mostrar) override;
    ResultadoSimples ImprimirPDF(QWidget* aba, const QString& ano) override;
    void MostrarReciboAnoAnterior(const QString& cpf, QWidget* pai) override;
    // The record is asked about through the dialog service.
    ResultadoSimples GerarAtualizarRegistroHonorario(const TPedidoHonorario& pedido) override;
    TFolhaHonorario FolhaHonorario(const TPedidoFolhaHonorario& pedido) override;
    bool TemTabelaPrecos(const QString& anoBase, qint64 id) override;
    // The annual fee recomputed without questions (a paid record is left as it is).
    void ReFazerFaturamento(const QString& cpf, const QString& exercicio) override;
    QWidget* CriarEvolucaoFaturamento(const QString& cpf, const QString& nome,
                                      const QString& email, QWidget* pai) override;
    void AtualizarEvolucaoFaturamento(QWidget* pagina) override;
    ResultadoSimples GerarPDFEvolucaoFaturamento(const QString& cpf, const QString& nome,
                                                 const QString& pasta) override;

private:
    std::function<TExercicio()> FExercicio;
};
