#pragma once
// The office's extra receipts and payments of a taxpayer for a base year (table Outros of the
// administration database): one entry being edited, the list of one kind with its total, and
// the rules an entry must meet before it is stored.

#include <common/Valor.h>
#include <data/TExercicio.h>
#include <platform/Resultado.h>

#include <QList>
#include <QString>

#include <optional>

// One stored entry as the lists show it.
struct TLinhaOutros
{
    qint64 OutrosId = 0;
    int TipoOutros = 0;
    QString Descricao;
    Valor Valor_;
};

// The entries of one kind and the sum of their values.
struct TListaOutros
{
    QList<TLinhaOutros> Linhas;
    Valor Total;
};

class TOutros
{
public:
    static constexpr int TIPO_PAGAMENTO = 0;
    static constexpr int TIPO_RECEBIMENTO = 1;
    // Entries of one taxpayer, base year and kind.
    static constexpr int LIMITE_REGISTROS = 50;

    // The entries live in the office database of `exercicio`'s data module.
    explicit TOutros(const TExercicio& exercicio) : FExercicio(exercicio) { LimparInformacoes(); }
    void LimparInformacoes();

    // The entries of that taxpayer and kind for the object's base year, by OutrosId.
    Resultado<TListaOutros> CarregaOutros(qint64 AContribuinteId, int ATipoOutros) const;
    // How many entries of the object's taxpayer, base year and kind are stored.
    Resultado<int> QuantidadeRegistros() const;

    // What the description may hold (the column's use).
    static constexpr int TAMANHO_DESCRICAO = 35;

    // The checks of an entry typed by the user, in this order: a description of at most 35
    // characters, a value text, and a value that reads as a number other than zero (thousands
    // points accepted, negatives too) within the declarations' limit of 1.000.000.000.000,00
    // either way (Valor::LimiteDeclaracao; a text beyond it may only read as a saturated
    // number). The message is the one to show.
    static ResultadoSimples Validar(const QString& descricao, const QString& valorTexto);
    // The typed value as the check reads it; none when it does not read.
    static std::optional<Valor> LerValorDigitado(const QString& valorTexto);

    // Inserts the object's entry in its own transaction (its id goes to FOutrosId); refused,
    // with the limit message, when the taxpayer already has LIMITE_REGISTROS of that kind.
    ResultadoSimples InsertOutros();
    // Changes only the description and the value of that entry.
    ResultadoSimples EditOutros(qint64 AId);
    ResultadoSimples DeleteOutros(qint64 AId);

    qint64 FOutrosId = 0;
    qint64 FContribuinteId = 0;
    int FAnoBase = 0;
    QString FDescricao;
    Valor FValor;
    int FTipoOutros = 0;

private:
    TExercicio FExercicio;
};

// The user messages of the extra-values rules.
namespace outros {
QString MensagemLimite();
QString MensagemSemDescricao();
QString MensagemSemValor();
QString MensagemValorInvalido();
}   // namespace outros
