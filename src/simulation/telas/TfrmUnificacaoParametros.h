#pragma once
// The dependant code under which the spouse's declaration enters the principal one.

#include <controls/telas/TfrmMOForm.h>

#include <vector>

enum class ESecao : int;

class QComboBox;
class TMOFlatButton;

class TfrmUnificacaoParametros : public TfrmMOForm
{
    Q_OBJECT
public:
    explicit TfrmUnificacaoParametros(QWidget* parent = nullptr);

    // The code chosen (two characters); set before showing to select its entry.
    QString FCodigo;

    QComboBox* cboCodigo = nullptr;
    TMOFlatButton* btnConfirmar = nullptr;

    // The entries of the list, in order.
    static QStringList Codigos();

    // What a unification never carries into the principal declaration, one line per item as
    // the unification's dialogs list it; the sections of the merge that are left out are named
    // by these items (both spouses' and dependants' variable income and real-estate funds are
    // "Renda variável").
    static QStringList ItensNaoLevados();
    static QString ItemNaoLevado(ESecao secao);
    // The dialogs' text: the heading and every item, or (given the sections left out of one
    // merge) only the items of those sections, each once, in the order of the list.
    static QString TextoItensNaoLevados();
    static QString TextoItensNaoLevados(const std::vector<ESecao>& secoes);

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
};
