#pragma once
// The frame of a taxpayer list panel, as the list screens show it: a title ("Contribuintes
// ( 0 )"), the search box with the grouping controls beside it (the "Mostrar Contribuintes" /
// "Mostrar Grupos" filter or the Agrupar and Desagrupar buttons) and the tree the list fills
// ("grdContribuinte", whole rows selected, never edited). The screen adds its own controls to
// the search bar and tunes the parts; the grouped list itself is the registry's.

#include <QFrame>
#include <QString>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QTreeView;
class QVBoxLayout;
class TMOFlatButton;

struct TOpcoesPainelLista
{
    enum class Grupos
    {
        Filtro,   // the "Mostrar Contribuintes" / "Mostrar Grupos" filter
        Botoes,   // the Agrupar and Desagrupar buttons
    };
    QString Titulo = QStringLiteral("Contribuintes ( 0 )");
    QString NomeTitulo{};   // the title's object name (none when empty)
    QString NomePesquisa = QStringLiteral("edtPesquisar");
    QString DicaPesquisa{};   // the search box's placeholder
    Grupos Agrupamento = Grupos::Filtro;
    // A panel frame with its own margins around the parts; else they sit flush in the screen.
    bool Moldura = false;
    // One row selected at a time; the screen's own popup on the tree.
    bool SelecaoUnica = true;
    bool MenuContexto = false;

    // The placeholder of the lists searched by either column.
    static QString DicaCpfOuNome()
    {
        return QStringLiteral("Pesquise pelo CPF ou nome do contribuinte");
    }
};

class TPainelListaContribuintes : public QFrame
{
public:
    explicit TPainelListaContribuintes(const TOpcoesPainelLista& opcoes, QWidget* pai);

    QLabel* Titulo = nullptr;
    QLineEdit* Pesquisa = nullptr;
    QComboBox* Filtro = nullptr;            // with Grupos::Filtro
    TMOFlatButton* Agrupar = nullptr;       // with Grupos::Botoes
    TMOFlatButton* Desagrupar = nullptr;    // with Grupos::Botoes
    QHBoxLayout* BarraPesquisa = nullptr;   // the search box's row
    QTreeView* Grade = nullptr;
    QVBoxLayout* Corpo = nullptr;   // title, search bar and tree, in that order
};
