#pragma once
// The data worksheet as a workbook: one sheet per section of the taxpayer's last declaration,
// with a heading block, the section's column titles, the declared items and empty columns where
// the client writes what changed. The sheets are built in memory (cells, merges, widths, frames
// per cell: thin inside, medium edges) and written as .xlsx by Salvar, in the final tab order
// with the first tab active.
//
// Amounts are numbers ("#,##0.00"), dates dates ("dd/mm/yyyy"); CPF/CNPJ, codes, registrations
// and the voter title are text.

#include <common/Valor.h>
#include <data/TExercicio.h>
#include <platform/Resultado.h>

#include <QDate>
#include <QList>
#include <QRect>
#include <QString>

#include <functional>
#include <map>
#include <utility>

class TDeclaracao;
struct str_Declaracao;

struct TOutrasInformacoesContribuinte
{
    QString Observacao;
    int Quotas = 0;
    Valor ValorPago;
};

// The extra record of a taxpayer whose print record was just read: the quotas and the tax to
// pay of the declaration's instalment plan, and the office's observation.
TOutrasInformacoesContribuinte OutrasInformacoes(const str_Declaracao& declaracao,
                                                 const QString& observacao);

class TExportaPlanilhaDados
{
public:
    // The headings in the preparation mode of `exercicio` name the year after the one given.
    explicit TExportaPlanilhaDados(const TExercicio& exercicio);
    // With AbrirPlanilha(true) and a saved file, opens it through the program's dialogs.
    ~TExportaPlanilhaDados();
    TExportaPlanilhaDados(const TExportaPlanilhaDados&) = delete;
    TExportaPlanilhaDados& operator=(const TExportaPlanilhaDados&) = delete;

    void AbrirPlanilha(bool situacao) { FAbrir = situacao; }
    void AtribuirInfoAnos(const QString& anoExe, const QString& anoBase);

    // A sheet named `titulo` in front of the others, made the current one; `primeira` starts a
    // new workbook. Every sheet has a thin column A and row 1 and Tahoma 8 text.
    void AdicionaPlanilha(const QString& titulo, bool primeira);
    // Deletes sheet number `aba` (from 1, in tab order); nothing when there is none.
    void RemovePlanilha(int aba);
    int QuantidadePlanilhas() const { return static_cast<int>(FAbas.size()); }
    // Writes the workbook. With `excluir`, an old file is deleted first; when it cannot be, the
    // result is a failure and nothing is written (the old file stays).
    ResultadoSimples Salvar(const QString& caminho, bool excluir);

    // Heading blocks (rows 2 to 5) of each sheet. The exercise line reads both years one higher
    // in preparation mode.
    void CriaCabecalhoContribuinte(const QString& titulo, const QString& contribuinte,
                                   const QString& cpf, const QString& anoExer,
                                   const QString& anoBase, bool proxExercicio);
    void CriaCabecalhoEndereco(const QString& titulo, const QString& contribuinte,
                               const QString& cpf, const QString& anoExer, const QString& anoBase,
                               bool proxExercicio);
    void CriaCabecalhoConjuge(const QString& titulo, const QString& contribuinte,
                              const QString& cpf, const QString& anoExer, const QString& anoBase,
                              bool proxExercicio);
    void CriaCabecalhoDependentes(const QString& titulo, const QString& contribuinte,
                                  const QString& cpf, const QString& anoExer,
                                  const QString& anoBase, bool proxExercicio);
    void CriaCabecalhoAlimentados(const QString& titulo, const QString& contribuinte,
                                  const QString& cpf, const QString& anoExer,
                                  const QString& anoBase, bool proxExercicio);
    void CriaCabecalhoRendimentosPJ(const QString& titulo, const QString& contribuinte,
                                    const QString& cpf, const QString& anoExer,
                                    const QString& anoBase, bool proxExercicio);
    void CriaCabecalhoBens(const QString& titulo, const QString& contribuinte, const QString& cpf,
                           const QString& anoExer, const QString& anoBase, bool proxExercicio);
    void CriaCabecalhoPagamentosEfetuados(const QString& titulo, const QString& contribuinte,
                                          const QString& cpf, const QString& anoExer,
                                          const QString& anoBase, bool proxExercicio);
    void CriaCabecalhoDoacoes(const QString& titulo, const QString& contribuinte,
                              const QString& cpf, const QString& anoExer, const QString& anoBase,
                              bool proxExercicio);
    void CriaCabecalhoDividasOnus(const QString& titulo, const QString& contribuinte,
                                  const QString& cpf, const QString& anoExer,
                                  const QString& anoBase, bool proxExercicio);

    // Column titles and data rows. A failure of the code tables comes back as the message.
    ResultadoSimples PreencheeContribuinte(const TDeclaracao& declaracao,
                                           const TOutrasInformacoesContribuinte& outras);
    ResultadoSimples PreencheeEndereco(const TDeclaracao& declaracao);
    void PreencheeConjuge(const TDeclaracao& declaracao);
    void PreencheeDependentes(const TDeclaracao& declaracao);
    void PreencheeAlimentados(const TDeclaracao& declaracao);
    void PreencheeRendimentosPJ(const TDeclaracao& declaracao, const QString& nome,
                                const QString& cpf, bool proxExercicio);
    void PreencherBens(const TDeclaracao& declaracao, bool proxExercicio);
    void PreencherDividasOnus(const TDeclaracao& declaracao, bool proxExercicio);
    void PreencherDoacoes(const TDeclaracao& declaracao, bool proxExercicio);
    void PreencherPagamentosEfetuados(const TDeclaracao& declaracao, bool proxExercicio);

    // Formatting of the current sheet, on A1-style ranges ("B2:Q4" or "B2").
    void AlinharCentro(const QString& faixa);
    void AlinhasEsquerda(const QString& faixa);
    void AlinhaDireita(const QString& faixa);
    void MesclarCelulas(const QString& faixa);
    void InsereBorda(const QString& faixa);
    // A frame around the range: 3 (and more) medium, 2 thin.
    void InsereBordaAoRedor(const QString& faixa, int tamanho);

    TExercicio FExercicio;
    QString FAnoExer;
    QString FAnoBase;

private:
    enum class ETipo
    {
        Vazio,
        Texto,
        Numero,
        Data
    };
    struct TCelula
    {
        ETipo Tipo = ETipo::Vazio;
        QString Texto;
        double Numero = 0;
        QDate Data;
        bool Negrito = false;
        int Alinhamento = 0;            // 0 none, 1 left, 2 centre, 3 right
        int Preenchimento = -1;         // 0xRRGGBB; -1 none
        QString Formato;                // number format; empty for the general one
        int Bordas[4] = {0, 0, 0, 0};   // top, bottom, left, right: 0 none, 1 thin, 2 medium
    };
    struct TAba
    {
        QString Nome;
        std::map<std::pair<int, int>, TCelula> Celulas;   // (row, column) from 0
        std::map<int, double> Larguras;
        std::map<int, double> Alturas;
        QList<QRect> Mesclas;   // x column, y row
    };
    struct TModeloCabecalho;
    struct TColunaTitulo;
    void Titulos(int linha, const QList<TColunaTitulo>& colunas);

    TAba& Atual();
    TCelula& Celula(int linha, int coluna);
    TCelula& Celula(const QString& referencia);
    void Texto(const QString& referencia, const QString& texto);
    void Texto(int linha, int coluna, const QString& texto);
    void Numero(int linha, int coluna, const QString& valorDeclaracao);
    void Data(int linha, int coluna, const QString& data);
    void Largura(const QString& coluna, double largura);
    void Negrito(const QString& faixa);
    void Preencher(const QString& faixa, int cor);
    void Formato(const QString& faixa, const QString& formato);
    void FormatarTitulos(const QString& faixa);
    void Cabecalho(const TModeloCabecalho& m, const QString& titulo, const QString& contribuinte,
                   const QString& cpf, const QString& anoExer, const QString& anoBase);
    template <typename F>
    void ParaCada(const QString& faixa, F&& f);
    QString Origem() const;
    int Exercicio() const;

    QList<TAba> FAbas;
    bool FPreparacao = false;
    bool FAbrir = false;
    QString FCaminho;
    bool FSalvo = false;
};

// The taxpayer's data workbook as the preparation screen and the worksheet e-mail make it:
// the declaration of `exercicioArquivo` read from the tax program, ten sheets, written as "PD" +
// CPF + ".xlsx" in the taxpayer's worksheet folder of the exercise (or over `Destino`). Gives the
// file's path.
struct TPedidoPlanilhaDados
{
    QString Cpf;    // 11 digits
    QString Nome;   // for the headings
    QString ExercicioArquivo;
    QString ExercicioCabecalho;
    QString AnoBaseCabecalho;
    bool ProximoExercicio = false;
    TOutrasInformacoesContribuinte Outras;
    bool Abrir = false;
    QString Destino;                    // the file to write; empty: the taxpayer's folder
    std::function<void()> AposPlanilha;   // runs after each sheet (progress); may be empty
};
Resultado<QString> GerarPlanilhaDados(const TExercicio& exercicio,
                                      const TPedidoPlanilhaDados& pedido);
