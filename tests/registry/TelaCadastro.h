#pragma once
// The registry screen as a test reaches it: its widgets found by name, the grid read as the user
// sees it (grouped or flat, the ticked taxpayers) and a tick box toggled with the space bar.

#include "FilhoPorNome.h"

#include <registry/TAgrupamentoContribuintes.h>
#include <registry/telas/TfrmEmails.h>

#include <controls/telas/TMOButton.h>
#include <controls/telas/TMOFlatComboBox.h>

#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

struct TTelaCadastro
{
    explicit TTelaCadastro(TfrmEmails& t) : Tela(t) {}

    // Whether the grid shows the taxpayers under their groups' heading rows.
    bool Agrupado() const
    {
        return dynamic_cast<TAgrupamentoContribuintes*>(grdContribuinte->model()) != nullptr;
    }
    // The columns of the CPF and of the tick box, flat or grouped.
    int ColunaCpf() const { return Agrupado() ? 4 : 3; }
    int ColunaMarca() const { return Agrupado() ? 2 : 1; }

    // The row of the flat grid with that CPF, -1 when none.
    int LinhaDoCpf(const QString& cpf) const
    {
        QAbstractItemModel* m = grdContribuinte->model();
        for (int i = 0; i < m->rowCount(); ++i)
            if (m->index(i, ColunaCpf()).data().toString() == cpf)
                return i;
        return -1;
    }

    // The taxpayers of the grid (under every group when grouped), with their ticks.
    QList<QPair<QString, bool>> Linhas() const
    {
        QList<QPair<QString, bool>> r;
        QAbstractItemModel* m = grdContribuinte->model();
        auto ler = [&](const QModelIndex& pai) {
            for (int i = 0; i < m->rowCount(pai); ++i)
                r.append({m->index(i, ColunaCpf(), pai).data().toString(),
                          m->index(i, ColunaMarca(), pai).data(Qt::CheckStateRole).toInt()
                              == Qt::Checked});
        };
        if (Agrupado()) {
            for (int g = 0; g < m->rowCount(); ++g)
                ler(m->index(g, 0));
        } else {
            ler({});
        }
        return r;
    }
    QStringList Marcados() const
    {
        QStringList r;
        for (const auto& [cpf, marcado] : Linhas())
            if (marcado)
                r << cpf;
        return r;
    }

    // Ticks or unticks the taxpayer of the flat grid: its tick box made current, then the space
    // bar.
    void Marcar(const QString& cpf, bool marcado)
    {
        const int linha = LinhaDoCpf(cpf);
        ASSERT_GE(linha, 0) << cpf.toStdString();
        const QModelIndex caixa = grdContribuinte->model()->index(linha, ColunaMarca());
        if ((caixa.data(Qt::CheckStateRole).toInt() == Qt::Checked) == marcado)
            return;
        grdContribuinte->setCurrentIndex(caixa);
        QTest::keyClick(grdContribuinte, Qt::Key_Space);
        ASSERT_EQ(caixa.data(Qt::CheckStateRole).toInt() == Qt::Checked, marcado);
    }

    TfrmEmails& Tela;
    // The "Contribuinte" page (the "Grupos" page has widgets of the same names).
    QWidget* Pagina = Filho<QWidget>(Tela, "tabContribuinte");
    TMOButton* btnInserir = Filho<TMOButton>(*Pagina, "btnInserir");
    TMOButton* btnEditar = Filho<TMOButton>(*Pagina, "btnEditar");
    TMOButton* btnAtribuirGrupo = Filho<TMOButton>(*Pagina, "btnAtribuirGrupo");
    TMOButton* btnAtribuirTabPreco = Filho<TMOButton>(*Pagina, "btnAtribuirTabPreco");
    TMOButton* btnSalvar = Filho<TMOButton>(*Pagina, "btnSalvar");
    TMOButton* btnCancelar = Filho<TMOButton>(*Pagina, "btnCancelar");
    TMOButton* btnIntegrarPortal = Filho<TMOButton>(*Pagina, "btnIntegrarPortal");
    QLineEdit* edCPF = Filho<QLineEdit>(*Pagina, "edCPF");
    QLineEdit* edContribuinte = Filho<QLineEdit>(*Pagina, "edContribuinte");
    QDateEdit* edDataNasc = Filho<QDateEdit>(*Pagina, "edDataNasc");
    QLineEdit* edTelefone = Filho<QLineEdit>(*Pagina, "edTelefone");
    QLineEdit* edCelular = Filho<QLineEdit>(*Pagina, "edCelular");
    QLineEdit* edEmail = Filho<QLineEdit>(*Pagina, "edEmail");
    QLineEdit* edLoginPortal = Filho<QLineEdit>(*Pagina, "edLoginPortal");
    QLineEdit* edObservacao = Filho<QLineEdit>(*Pagina, "edObservacao");
    TMOFlatComboBox* cbxTabelaPreco = Filho<TMOFlatComboBox>(*Pagina, "cbxTabelaPreco");
    QLabel* lblTitulo = Filho<QLabel>(*Pagina, "lblTitulo");
    QLineEdit* edtPesquisa = Filho<QLineEdit>(*Pagina, "edtPesquisa");
    QRadioButton* rbTodos = Filho<QRadioButton>(*Pagina, "rbTodos");
    QRadioButton* rbAnoBase = Filho<QRadioButton>(*Pagina, "rbAnoBase");
    QTreeView* grdContribuinte = Filho<QTreeView>(*Pagina, "grdContribuinte");
    QAction* actExportar = Filho<QAction>(Tela, "actExportar");
    QAction* actImprimirPDF = Filho<QAction>(Tela, "actImprimirPDF");
    QAction* actAtualizar = Filho<QAction>(Tela, "actAtualizar");
    QAction* acIntegracaoPortal = Filho<QAction>(Tela, "acIntegracaoPortal");
    QAction* acMarcarTodos = Filho<QAction>(Tela, "acMarcarTodos");
    QAction* acDesmarcarTodos = Filho<QAction>(Tela, "acDesmarcarTodos");
    QAction* acAgrupar = Filho<QAction>(Tela, "acAgrupar");
    QAction* acExpandir = Filho<QAction>(Tela, "acExpandir");
    QAction* acContrair = Filho<QAction>(Tela, "acContrair");
    QAction* acDesagrupar = Filho<QAction>(Tela, "acDesagrupar");
};
