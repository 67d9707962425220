#pragma once
// The list of every price table behind the price screens: loading, the new table kept in memory
// until saved, saving by editing state, the readjustment of prices and the screens' checks.

#include "TPrecoGrupoContribuinte.h"
#include "TPrecoGrupoContribuinteDAO.h"

#include <billing/acesso/TCRUD.h>
#include <platform/Resultado.h>

#include <memory>
#include <vector>

class TTabelaPrecos : public TCRUD
{
public:
    TTabelaPrecos(const TExercicio& exercicio, QString anoBaseAtual);

    // Loads every table and selects the first; the failure carries the database's text.
    bool Carregar() override;
    const QString& ErroCarga() const { return FErro; }
    // False, selection kept, for an index outside the list.
    bool SelecionarItem(int indice);
    void Selecionar(int indice) override { SelecionarItem(indice); }
    // A new unsaved table (default kind, five zeroed records), appended and selected.
    bool Incluir() override;
    bool Cancelar() override;
    // Saves the pending action on the selected table; false outside one.
    bool Gravar() override;
    // The outcome of the last Gravar or TornarPadrao, with the database's text.
    const ResultadoSimples& UltimoResultado() const { return FUltimo; }
    int QtdItems() const override { return static_cast<int>(FLista.size()); }
    void Limpar() override;

    const std::vector<std::unique_ptr<TPrecoGrupoContribuinte>>& Lista() const { return FLista; }
    TPrecoGrupoContribuinte* ItemSelecionado() const { return FItemSelecionado; }
    const QString& AnoBaseAtual() const { return FAnoBaseAtual; }

    // The selected table's record of the current base year takes the record of `anoReferencia`
    // raised by `percentual` per cent, to the cent; a percentage or value not above 0 copies.
    void ReajustarPrecos(const QString& anoReferencia, const Valor& percentual);
    // True when the selected table's record of that year (the current one when empty) has
    // a positive sum.
    bool HaValoresPreenchidos(const QString& anoBase = {}) const;

    // The selected table becomes the only default, in one transaction.
    bool TornarPadrao();
    bool removerPadrao(const QString& status);
    int ConsultaIdTabelaPreco(const QString& titulo);
    // The title of the first default table, empty when none.
    QString GetMomeTabelaPadrao() const;
    // True when no table other than `idTabela` is the default.
    bool ConsultaTabelaPadrao(int idTabela) const;
    // True when no other table has that title, letter case aside; `idTabela` above 0 is left
    // out of the comparison.
    bool VerificarDeuplicidadeTitulo(const QString& titulo, int idTabela) const;
    bool ChecarTabelaAtribuidaContr(int idTabela);
    bool PermiteExcluir();
    bool PermiteAlterar();
    bool PermiteIncluir();
    // True when the taxpayer has a fee record of the base year computed with another table.
    bool ExisteOutroReciboCalculadoPorContribuinte(const QString& cpf, int idTabelaAtual);
    // True when a taxpayer priced with `idTabelaAtual` this base year also has a fee record of
    // the year priced with another table.
    bool ExisteOutroReciboCalculadoPorGrupo(int idTabelaAtual);

private:
    std::vector<std::unique_ptr<TPrecoGrupoContribuinte>> FLista;
    TPrecoGrupoContribuinte* FItemSelecionado = nullptr;
    TExercicio FExercicio;
    TPrecoGrupoContribuinteDAO FDAO;
    QString FAnoBaseAtual;
    QString FErro;
    ResultadoSimples FUltimo;
};
