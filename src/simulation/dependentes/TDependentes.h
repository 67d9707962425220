#pragma once
// The people a simulation counts besides the holder: its dependants and alimony beneficiaries,
// each with an id of the list that payments and income sources refer to.

#include "../TModeloGrade.h"

#include <common/Valor.h>

#include <QString>
#include <QStringList>

#include <pugixml.hpp>

#include <memory>
#include <vector>

namespace simulacao {

struct TDependente
{
    int Id = 0;
    QString Codigo;   // two-digit dependant type; empty for an alimony beneficiary
    QString Cpf;
    QString Nome;
    QString DataNascimento;   // "dd/mm/yyyy"
    QString SaidaPaisMesmaData;
    bool Alimentado = false;
};

class TDependentes
{
public:
    int Count() const { return static_cast<int>(FItens.size()); }
    TDependente& Item(int i) { return FItens.at(static_cast<std::size_t>(i)); }
    const TDependente& Item(int i) const { return FItens.at(static_cast<std::size_t>(i)); }

    // A new entry with id 0, appended.
    TDependente& Add();
    void Delete(int indice);
    void LimparDados() { FItens.clear(); }

    // Appends an entry with these values and the id ObterId.
    TDependente& AddDependente(const QString& codigo, const QString& cpf, const QString& nome,
                               const QString& dataNascimento, const QString& saidaPais,
                               bool alimentado);
    // The highest id increased by 1; 1 for an empty list.
    int ObterId() const;
    TDependente* Ler(int id);
    // Removes the first entry with that id (none: nothing to do).
    void Excluir(int id);

    // Exact comparison of the CPF.
    TDependente* PesquisarDependentePorCpf(const QString& cpf);
    // Name ignoring letter case.
    TDependente* PesquisarDependentePorNome(const QString& nome);
    int PesquisarIDDependentePorNome(const QString& nome) const;       // 0 when none
    int PesquisarIDDependentePorCPF(const QString& cpf) const;         // 0 when none
    QString PesquisarNomeDependentePorCPF(const QString& cpf) const;   // empty when none

    // Appends the "item" children of a "dependentes" element (the list is not cleared).
    void CarregarDados(const pugi::xml_node& dependentes);
    // The "dependentes" element; empty when a value cannot be written.
    QString RetornarXml() const;

    // Grid rows: id, code, name, birth date, CPF, kind.
    std::unique_ptr<TModeloGrade> ModeloGrade() const;
    // Combo texts: the id with two digits at least, "-", the name and " (Alimentando)" for an
    // alimony beneficiary ("07-Ana", "123-Caio").
    QStringList TextosCombo() const;
    // The id a combo text carries (the digits before the first "-"); 0 when none.
    static int IdDoTextoCombo(const QString& texto);

private:
    std::vector<TDependente> FItens;
};

struct TValorDependente
{
    int Id = 0;
    QString Cpf;
    QString NomeDependente;   // the grouping key ("T-T" for the holder)
    Valor ValorInstrucao;
};

// Education expenses added up per person, which the tax computation caps one by one.
class TConsolidadoDependentes
{
public:
    int Count() const { return static_cast<int>(FItens.size()); }
    TValorDependente& Item(int i) { return FItens.at(static_cast<std::size_t>(i)); }
    const TValorDependente& Item(int i) const { return FItens.at(static_cast<std::size_t>(i)); }
    void LimparDados() { FItens.clear(); }
    int ObterId() const;
    TValorDependente& AddValorDependente(const QString& cpf, const QString& nome, Valor valor);
    // Exact comparisons (letter case counts).
    TValorDependente* PesquisarDependentePorNome(const QString& nome);
    TValorDependente* PesquisarDependentePorCpf(const QString& cpf);
    TValorDependente* PesquisarDependentePorID(int id);
    void Excluir(int id);

    void CarregarDados(const pugi::xml_node& consolidado);
    QString RetornarXml() const;

private:
    std::vector<TValorDependente> FItens;
};

}   // namespace simulacao
