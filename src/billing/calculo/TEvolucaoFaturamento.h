#pragma once
// The fee evolution of one taxpayer: what the office charged in each of the five base years
// that end with the current one, item by item. Rebuilt on every call from the fee records kept
// in the administration database and in the yearly databases of the four earlier exercises,
// each record priced with the price row of its own base year and counted again from that year's
// declaration.

#include "IUnificacaoFaturamento.h"
#include "ServicosFaturamento.h"

#include <common/Valor.h>
#include <data/TExercicio.h>
#include <platform/Resultado.h>

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class TEvolucaoFaturamento
{
public:
    static constexpr int LINHAS = 20;   // value rows 1 to 20 (row 0 holds the titles)
    static constexpr int COLUNAS = 5;   // year columns 1 to 5, oldest first
    using enum LinhaFaturamento::Linha;
    // After the grid's rows: the number of items and the receipt value.
    enum LinhaTotal : int
    {
        Itens = Desconto + 1,
        ValorRecibo
    };

    // `exercicio` is the exercise of the data folders, whose base year is the newest column;
    // its data module holds the administration database.
    TEvolucaoFaturamento(const TExercicio& exercicio, QString cpf,
                         std::shared_ptr<IUnificacaoFaturamento> unificacao = {});

    // Every cell back to zero, the records read and the receipt value of the two newest years
    // computed again. `controlarMinimo`: the office's "ControlarMinimo" is "Sim" (read from the
    // office parameters when not given). A database that cannot be read adds nothing and is
    // logged (Falhas).
    ResultadoSimples Montar();
    ResultadoSimples Montar(bool controlarMinimo);

    const QString& Cpf() const { return FCpf; }
    const TExercicio& Exercicio() const { return FExercicio; }
    // The base year of column 1 to 5.
    int Ano(int coluna) const;
    // Columns of 2015 and 2016 are hidden (still filled).
    bool Oculta(int coluna) const;
    // Row 1 to 20 of column 1 to 5; row 19 is a whole number.
    Valor Numero(int linha, int coluna) const;
    // "1.234,56"; row 19 "19".
    QString Texto(int linha, int coluna) const;

    // The grid's row titles (row 0 "Descricao"), and the report page's (rows 12 and 14 differ).
    static QString Titulo(int linha);
    static QString TituloRelatorio(int linha);
    // "Evolução do faturamento (2020 a 2024)".
    QString TituloGrafico() const;

    // The databases that could not be read, as logged ("<arquivo>: <causa>").
    const QStringList& Falhas() const { return FFalhas; }

    // The yearly database of `exercicio` (seam for the tests); the administration database is
    // always the data module's.
    std::function<QString(const QString& exercicio)> CaminhoBancoAnual;

private:
    struct TRegistro;
    void LerBanco(int m);
    void Escrever(const TRegistro& r, int coluna);
    void Recalcular(int coluna, bool controlarMinimo);
    Valor& Celula(int linha, int coluna);

    QString FCpf;
    TExercicio FExercicio;
    std::shared_ptr<IUnificacaoFaturamento> FUnificacao;
    std::array<std::array<Valor, COLUNAS>, LINHAS> FValores{};
    QStringList FFalhas;
    int FSimulacoes = -1;   // asked once per Montar
    bool FGerouEP = false;
    bool FGerouEPLido = false;
};
