#pragma once
// The dialog in which the user picks the taxpayer (mode 0, a workspace) or the pair of taxpayers
// of one group (mode 1, a unification) that a tool of the main window works on.

#include <controls/telas/TfrmMOForm.h>

#include <QString>

class QLabel;
class QLineEdit;
class QMenu;
class QSortFilterProxyModel;
class QTableView;
class TMOFlatButton;
class TModeloGradeContribuintes;

class TfrmSelecaoContribuinte : public TfrmMOForm
{
    Q_OBJECT
public:
    // Tela: 0 a workspace, 1 a unification.
    explicit TfrmSelecaoContribuinte(int Tela, QWidget* pai = nullptr);

    int Tela() const { return FTela; }
    const QString& CpfA() const { return FCPFA; }
    const QString& NomeA() const { return FNomeA; }
    const QString& CpfB() const { return FCPFB; }
    const QString& NomeB() const { return FNomeB; }
    const QString& ID() const { return FID; }

    TModeloGradeContribuintes* Modelo() const { return FModelo; }
    QSortFilterProxyModel* Ordenacao() const { return FOrdenacao; }

    TMOFlatButton* btnSelecionar = nullptr;
    QLabel* lblContribuintes = nullptr;
    QLineEdit* edtPesquisa = nullptr;
    QTableView* grdContribuintes = nullptr;
    QMenu* popup = nullptr;

    // Loads the taxpayers whose declaration file exists.
    void Carregar();
    void Aceitar();

private:
    bool LinhaDeContribuinte(int linha) const;
    void AtualizarBotao();
    void Pesquisar(const QString& texto);

    int FTela = 0;
    int FColunaPesquisa = 1;
    QString FCPFA;
    QString FNomeA;
    QString FCPFB;
    QString FNomeB;
    QString FID = QStringLiteral("0");
    TModeloGradeContribuintes* FModelo = nullptr;
    QSortFilterProxyModel* FOrdenacao = nullptr;
};
