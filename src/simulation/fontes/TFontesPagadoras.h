#pragma once
// One taxpayer's store of income sources (table FontePagadora of the yearly database): the
// declaration's sources imported once, and the sources the office types.

#include "TRegistroFontePagadora.h"

#include "../TModeloGrade.h"

#include <data/TExercicio.h>
#include <platform/Resultado.h>

#include <QString>

#include <memory>
#include <vector>

class TDeclaracao;

namespace simulacao {

class TDependentes;
class TListaFontesPagadoras;

class TFontesPagadoras
{
public:
    static inline const QString NAO_CADASTRADO =
        QStringLiteral("Contribuinte não cadastrado: as fontes pagadoras não podem ser gravadas.");

    // The taxpayer's store; when the taxpayer has no row yet, the declaration's sources are
    // imported and stored. New rows carry the exercise's year.
    static Resultado<std::unique_ptr<TFontesPagadoras>> Criar(const TExercicio& exercicio,
                                                              const QString& cpf,
                                                              const TDeclaracao& declaracao,
                                                              const TDependentes& dependentes);

    const QString& CPF() const { return FCPF; }
    int Count() const { return static_cast<int>(FItens.size()); }
    TRegFontePagadora& Item(int i) { return FItens.at(static_cast<std::size_t>(i)); }
    const TRegFontePagadora& Item(int i) const { return FItens.at(static_cast<std::size_t>(i)); }
    // A new typed record with the next id in memory.
    TRegFontePagadora& Add();
    // Deletes the record's row, then the record; a failure keeps both.
    ResultadoSimples Delete(int indice);
    TRegFontePagadora* PesquisarRegistroPorChave(const QString& origem, int tipo,
                                                 const QString& fontePagadora, int idDependente);

    ResultadoSimples Ler();
    // Writes every record, all or none.
    ResultadoSimples Salvar();

    // The list screen's rows (records not marked deleted; only typed ones for a simulation
    // started zeroed) and their totals. A typed row is applied when the simulation holds the
    // copy with its id.
    std::unique_ptr<TModeloGrade> ModeloGrade(const TListaFontesPagadoras& aplicadas,
                                              bool inicializarZerada, Valor& totalRendimentos,
                                              Valor& totalDeducoes) const;

    QString UltimoIndiceGerado;

private:
    TFontesPagadoras(const TExercicio& exercicio, QString cpf)
        : FExercicio(exercicio), FCPF(std::move(cpf))
    {}
    Resultado<qint64> IdContribuinte() const;

    TExercicio FExercicio;
    QString FCPF;
    std::vector<TRegFontePagadora> FItens;
};

}   // namespace simulacao
