#pragma once
// The audit report: the findings of a declaration audit laid out on pages with their own page
// breaks and drawn as a PDF in the taxpayer's PDF folder.

#include "TInconsistencia.h"

#include <data/TExercicio.h>
#include <platform/Resultado.h>

#include <QByteArray>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

// What a panel of the report is.
enum class TTipoPainelAuditoria
{
    Contribuinte,   // taxpayer header, on every page
    Titulo,         // "AUDITORIA"
    Rodape,         // office footer and page number
    CabecalhoSecao,
    CabecalhoColunas,
    Inconsistencia,
    Mensagem,
    Fechamento
};

// One drawn element of a panel, in points relative to the panel.
struct TElementoAuditoria
{
    enum class Tipo
    {
        Texto,
        Linha,
        Retangulo
    };
    Tipo tipo = Tipo::Texto;
    QRectF caixa;         // texts: left, top and width (height from the lines)
    QStringList linhas;   // texts: the lines as drawn (wrapped already)
    int tamanho = 10;     // font size in points
    bool negrito = false;
    bool centralizado = false;
    double entrelinha = 14;   // distance between lines
};

struct TPainelAuditoria
{
    TTipoPainelAuditoria tipo = TTipoPainelAuditoria::Mensagem;
    double esquerda = 40;
    double topo = 0;
    double largura = 545;
    double altura = 0;
    std::vector<TElementoAuditoria> elementos;

    double Base() const { return topo + altura; }
    // Every text of the panel, line by line.
    QStringList Textos() const;
};

struct TPaginaAuditoria
{
    std::vector<TPainelAuditoria> paineis;
};

class TfrmRelResultadoAuditoria
{
public:
    static constexpr double LARGURA_PAGINA = 600;
    static constexpr double ALTURA_PAGINA = 800;
    static constexpr double MARGEM = 32;
    // No panel of a section ends below this line.
    static constexpr double LIMITE_INFERIOR = 720;

    // `exercicio`: the exercise of the screen that prints, for a declaration that names none.
    explicit TfrmRelResultadoAuditoria(const TExercicio& exercicio) : FExercicioTela(exercicio) {}

    QString ContribuinteCPF;
    QString ContribuinteNome;
    QString EscritorioNome;
    QString EscritorioRodape;
    bool ProximoExercicio = false;
    bool AnoAnterior = false;
    int QtdDependentes = 0;
    int QtdAlimentandos = 0;
    int QtdBens = 0;
    int QtdDespMedicas = 0;
    int PercDespMedicas = 0;
    // The exercise of the audited declaration (header and file name); 0 takes the screen's one.
    int Exercicio = 0;

    // The pages with their placed panels.
    std::vector<TPaginaAuditoria> MontarLayout(const std::vector<TInconsistencia>& lista) const;
    // The drawn document.
    Resultado<QByteArray> Desenhar(const std::vector<TPaginaAuditoria>& paginas) const;
    // "AUDT" + CPF digits + base year + ".pdf" (the base year before when bAnoAnterior).
    QString NomeArquivo(bool bAnoAnterior) const;
    // Builds the pages, draws them and writes the file in the taxpayer's PDF folder; gives the
    // path or the message. bProxExercicio is not used: the header follows the properties.
    Resultado<QString> GerarPDF(const std::vector<TInconsistencia>& lista, bool bProxExercicio,
                                bool bAnoAnterior) const;

    // The asset types listed in the assets section ("01 - Prédio residencial" ...), from the
    // code table of the exercise's database.
    static QStringList LinhasTiposBem(const TExercicio& exercicio);

private:
    int ExercicioEfetivo() const;

    TExercicio FExercicioTela;
};
