#pragma once
// The export of the ticked taxpayers' fees to the accounting product Stellum: one line of 318
// characters per taxpayer in the year's EXP folder, the document numbers kept in the export
// store so that a taxpayer exported again keeps his number.

#include <data/TExercicio.h>
#include <platform/Resultado.h>

#include <QDate>
#include <QString>
#include <QStringList>

class IProgresso;
class TPrecos;
class TDeclaracao;
class Valor;

struct TResultadoExportacao
{
    QString Arquivo;   // empty when no line was written
    int Exportados = 0;
    QStringList SemTabela;   // CPFs left out: no price table of the base year attached
};

class TExportacaoStellum
{
public:
    static constexpr int TAMANHO_LINHA = 318;

    // The fees of `exercicio`'s base year, exported to its data folder.
    explicit TExportacaoStellum(const TExercicio& exercicio) : FExercicio(exercicio) {}

    // Exports the taxpayers of `cpfs` in order (each CPF as the list shows it), priced with
    // the table attached to each for the base year. The account and the category must be text
    // that Windows-1252 encodes, without control characters. One run at a time; the file and
    // the store are written only when the whole run succeeded.
    Resultado<TResultadoExportacao> Exportar(const QStringList& cpfs, const QString& conta,
                                             const QString& categoria, const QDate& vencimento,
                                             IProgresso& progresso);

    // The fee of a declaration (an empty one when it could not be loaded) with these prices:
    // the counted items, the minimum (the larger of both when `controlarMinimo`, else added)
    // and the withholding `irf` per cent cut to whole cents taken off.
    static Valor CalculaFaturamento(const TDeclaracao& declaracao, const TPrecos& precos,
                                    bool controlarMinimo, const QString& irf);
    // Writes `texto` into `buffer` from column `coluna` (from 1), left-aligned in `largura`
    // characters, padded with blanks and cut.
    static void AtualizaBuffer(QString& buffer, const QString& texto, int coluna, int largura);
    // "EXP" + ddMMyyyy + hhmm + ".TXT".
    static QString NomeArquivo(const QDateTime& inicio);

    static const QString PREFIXO;
    static const QString MSG_CONTA;
    static const QString MSG_CATEGORIA;
    static const QString MSG_EM_ANDAMENTO;

private:
    TExercicio FExercicio;
};
