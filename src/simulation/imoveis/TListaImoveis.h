#pragma once
// One taxpayer's property register of the base year (table Imovel of the yearly database):
// imported once from the declaration's real-estate assets, edited on the property screens, with
// the capital gain of a simulated sale of each property.

#include "TImovel.h"
#include "TListaBens.h"
#include "TListaImoveisSimulados.h"

#include "../TModeloGrade.h"

#include <data/TExercicio.h>
#include <platform/Resultado.h>

#include <QString>

#include <memory>
#include <vector>

namespace simulacao {

class TListaDoacao;

class TListaImoveis
{
public:
    static inline const QString NAO_CADASTRADO =
        QStringLiteral("Contribuinte não cadastrado: os imóveis não podem ser gravados.");

    // The taxpayer's register in the exercise's database; when the taxpayer has no property
    // yet, the real-estate assets of the simulation are imported and stored. Fails with the
    // database's message, or for an unregistered taxpayer that would need the import.
    static Resultado<std::unique_ptr<TListaImoveis>>
    Criar(const TExercicio& exercicio, const QString& cpf, const TListaBens& bens);
    // The register as stored, to consult it.
    static Resultado<std::unique_ptr<TListaImoveis>> Consultar(const TExercicio& exercicio,
                                                               const QString& cpf);

    const QString& CPF() const { return FCPF; }
    int Count() const { return static_cast<int>(FItens.size()); }
    const TImovel& Item(int i) const { return FItens.at(static_cast<std::size_t>(i)); }
    // The item to change: the next Salvar writes it.
    TImovel& ParaAlterar(int i);

    // A new item with a provisional id above every id of the list.
    TImovel& Add();
    TImovel& Inserir(const QString& tipo, const QString& descricao, const QDate& dataAquisicao,
                     Valor valorAquisicao, const QString& descricaoLonga);
    void Alterar(int item, const QString& tipo, const QString& descricao,
                 const QDate& dataAquisicao, Valor valorAquisicao);
    void Alterar(int item, const QString& tipo, const QString& descricao,
                 const QDate& dataAquisicao, Valor valorAquisicao, const QString& descricaoLonga);
    // Deletes the item's row, then the item; a failure keeps both.
    ResultadoSimples Delete(int indice);

    // The type code followed by the previous-year value ("11150000", "121500,5").
    bool PesquisarImovel(const QString& chave) const;
    const TImovel* PesquisarImovelPorID(int id) const;
    Valor RetornaSomaValorAquisicao() const;

    // The capital gain of selling the item; stored by the next Salvar.
    void Simular(int item);
    // Applies the item's simulated sale to the simulation, or withdraws it.
    void GerarRegistroNaAnaliseCaixa(int item, TListaImoveisSimulados& simulados) const;
    void ApagarRegistroNaAnaliseCaixa(int item, TListaImoveisSimulados& simulados) const;

    // Rereads the table and puts back every identification changed since the import or the
    // typing, writing only those.
    ResultadoSimples DesfazerIdentificacaoImovel();

    // Replaces the list by the taxpayer's rows.
    ResultadoSimples Ler();
    // Writes the items added or changed since they were read, all or none.
    ResultadoSimples Salvar();
    // Adds the assets with a current value that the list does not hold yet; true when one was
    // added.
    bool CarregarBens(const TListaBens& bens);

    // The property grid: the list's visible items, with what the simulation applied.
    std::unique_ptr<TModeloGrade> ModeloGrade(const TListaImoveisSimulados& simulados,
                                              const TListaDoacao& doacoes);

private:
    TListaImoveis(const TExercicio& exercicio, QString cpf)
        : FExercicio(exercicio), FCPF(std::move(cpf))
    {}
    // The taxpayer's registry id; 0 when not registered.
    Resultado<qint64> IdContribuinte() const;

    TExercicio FExercicio;
    QString FCPF;
    std::vector<TImovel> FItens;
};

}   // namespace simulacao
