#pragma once
// The standard item descriptions of delivery protocols (table Historico): insert, read, change,
// delete unless an item uses it, the list, and the import of the previous year's file.

#include <data/TExercicio.h>

#include <platform/Resultado.h>

#include <QList>
#include <QString>

// One description as the lists show it.
struct TLinhaHistorico
{
    QString Codigo;   // the number right-aligned in three places; longer numbers whole
    QString Descricao;
};

class THistorico
{
public:
    enum class EExclusao
    {
        Excluido,
        Vinculado
    };

    // A description of the registry of that exercise.
    explicit THistorico(const TExercicio& exercicio);

    QString Codigo;
    QString Descricao;

    // Inserts Descricao; the new number.
    Resultado<QString> Incluir();
    // Loads that description; false when absent (fields emptied).
    Resultado<bool> Ler(qint64 pID);
    ResultadoSimples Alterar(qint64 pID);
    // Deletes the description unless a protocol item uses it.
    Resultado<EExclusao> Excluir(qint64 pID);
    // What the screen says after a delete.
    static QString MensagemExclusao(EExclusao e);

    static Resultado<QList<TLinhaHistorico>> Listar(const TExercicio& exercicio);
    // A number as the lists show it (" 12", "1000").
    static QString CodigoFormatado(qint64 numero);

    // The file of descriptions of the exercise before `exercicio`: <its data folder>/Dados/
    // Historico.xml, else the older Protocolos.xml there; "" when neither exists.
    static QString ArquivoImportacao(const TExercicio& exercicio);
    // Inserts every description of that file into the exercise's registry, in file order, in
    // one transaction: all or none. The number inserted.
    static Resultado<int> Importar(const TExercicio& exercicio, const QString& arquivo);

private:
    TExercicio FExercicio;
};
