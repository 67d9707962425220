/*
 * Builds, under the temporary root, the files that a fee calculation for an earlier year reads.
 * Programa lays out a tax program and registers its path, Indice adds the index of sent
 * declarations beside the taxpayer folders, and DadosAntigos writes the old XML data under the
 * year's own folder. Arquivos lists what is on disk, so a test can compare the root before and
 * after a run. Saved program paths and the year model outlive a test, which is why SetUp and
 * TearDown both clear the paths.
 */
#pragma once
// The previous exercise's fee tests' ground: the tax program of an exercise with its index, the
// old price list and taxpayer record of that year, and the files the install root holds.

#include "BaseFaturamento.h"

#include <billing/calculo/IUnificacaoFaturamento.h>
#include <declaration/arquivos/LocalizacaoIrpf.h>

#include <QDir>
#include <QDirIterator>

namespace anoanterior {

const QString CPF = QStringLiteral("11144477735");

class TUnificacaoFixa final : public IUnificacaoFaturamento
{
public:
    int Simulacoes(const QString&) override { return 0; }
    bool TemUnificacao(const QString&) override { return tem; }
    bool tem = false;
};

class BaseAnoAnterior : public BaseFaturamento
{
protected:
    void SetUp() override
    {
        BaseFaturamento::SetUp();
        LimparPathsSalvos();
        // Limits the program search to an empty folder of the temporary root, so that a tax
        // program installed on the machine is not picked up.
        servicos.Instalar(std::make_shared<TRaizesBuscaIrpf>(
            TRaizesBuscaIrpf{{raiz.CriarPasta(QStringLiteral("disco"))}}));
    }
    void TearDown() override
    {
        LimparPathsSalvos();
        // The year model is process-wide and the base SetUp moved it to 2019; this leaves it on
        // 2025 for whatever runs next.
        AtualizaPlataformaRefs(QStringLiteral("2025"));
        BaseFaturamento::TearDown();
    }
    // The tax program of exercise `ano` and its data folder.
    QString Programa(const QString& ano)
    {
        const QString p = raiz.CriarPasta(QStringLiteral("IRPF") + ano);
        raiz.CriarArquivo(QStringLiteral("IRPF%1/IRPF%1.exe").arg(ano), "programa");
        GravarDiretorioIRPF(QStringLiteral("IRPF") + ano, p);
        // The answer is the taxpayer's folder inside the program, not the program folder
        // registered above.
        return raiz.CriarPasta(QStringLiteral("IRPF%1/aplicacao/Dados/%2").arg(ano, CPF));
    }
    // One original, not rectifying, declaration with the given receipt number. The CPF is
    // punctuated here, while the folder name uses the bare digits.
    void Indice(const QString& ano, const QString& recibo)
    {
        raiz.CriarArquivo(QStringLiteral("IRPF%1/aplicacao/Dados/iddeclaracoes.xml").arg(ano),
                          "<?xml version=\"1.0\" encoding=\"UTF-8\"?><declaracoes>"
                          "<item cpf=\"111.444.777-35\" numReciboTransmitido=\""
                              + recibo.toUtf8()
                              + "\" declaracaoRetificadora=\"N\"/></declaracoes>");
    }
    // Amounts are text with a decimal comma, as in "150,00"; the taxpayer has a 10 % discount and
    // no fixed fee.
    void DadosAntigos(const QString& ano)
    {
        raiz.CriarArquivo(ano + QStringLiteral("/Dados/Preco.xml"),
                          "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Fiscor><Precos "
                          "valorFontePagadoraTitular=\"10,00\" "
                          "valorFontePagadoraDependente=\"8,00\" valorDoacaoPagamento=\"5,00\" "
                          "valorDeclaracaoBens=\"3,00\" valorMinimo=\"150,00\"/></Fiscor>");
        raiz.CriarArquivo(ano + QStringLiteral("/Dados/Contribuinte.xml"),
                          "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relacao><Contribuintes "
                          "TotalContribuintes=\"1\"><Contribuinte id=\"1\" cpf=\"11144477735\" "
                          "fatorSVM=\"0\" valorFixo=\"0,00\" descontoPorcentagem=\"10\" "
                          "descontoValor=\"0,00\" gerouEP=\"N\"/></Contribuintes></Relacao>");
    }
    QStringList Arquivos()
    {
        QStringList l;
        QDirIterator it(raiz.Caminho(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString a = it.next();
            // SQLite's own companions of an opened database are not our writing.
            if (!a.endsWith(QStringLiteral("-wal")) && !a.endsWith(QStringLiteral("-shm")))
                l << a;
        }
        // QDirIterator promises no order, so two listings can only be compared once sorted.
        l.sort();
        return l;
    }
    std::shared_ptr<TUnificacaoFixa> unificacao = std::make_shared<TUnificacaoFixa>();
};

}   // namespace anoanterior
