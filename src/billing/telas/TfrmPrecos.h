#pragma once
// The price editor of one base year ("Parâmetros de Faturamento"), placed in a year tab of the
// price table screen: fifteen money edits over the table's own record of that year.

#include <controls/telas/TfrmMOFormBase.h>

#include <array>

class QLabel;
class TEditN;
class TMOFlatButton;
class TPrecos;

class TfrmPrecos : public TfrmMOFormBase
{
    Q_OBJECT
public:
    // `precos` is the table's record (kept by the table, not by this form).
    TfrmPrecos(TPrecos* precos, bool editavel, QWidget* pai = nullptr);

    TPrecos* Precos() const { return FPrecos; }
    // Shows the record's values.
    void Preencher();
    // Copies every edit into the record; false (message shown, focus on the edit, record
    // untouched) when one does not read as a value.
    bool Copiar();
    // The edit of an item (0 to 13 edValor1..edValor14, 14 the hourly rate).
    TEditN* Edit(int item) const { return FEdits.at(static_cast<size_t>(item)); }

    QLabel* lblInfo = nullptr;
    // "Reajustar Preços", only on the current base year's editor.
    TMOFlatButton* btnReajustar = nullptr;

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override;

private:
    TPrecos* FPrecos = nullptr;
    bool FEditavel = true;
    bool FAvisando = false;
    std::array<TEditN*, 15> FEdits{};
};
