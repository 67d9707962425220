#pragma once
// The read-only list of the payments or the donations of a declaration, the items behind the
// analysis totals.

#include <controls/telas/TfrmMOForm.h>

class QTableWidget;
class TDeclaracao;

class TfrmRelacao : public TfrmMOForm
{
    Q_OBJECT
public:
    explicit TfrmRelacao(QWidget* parent = nullptr);

    // 0 payments, any other value donations.
    int Tipo = 0;
    // Owned by the caller; must outlive the window.
    const TDeclaracao* Declaracao = nullptr;

    QTableWidget* grdRelacao = nullptr;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void PreparaGrid();
    void Preencher();
};
