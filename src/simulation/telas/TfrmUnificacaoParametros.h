#pragma once
// The dependant code under which the spouse's declaration enters the principal one.

#include <controls/telas/TfrmMOForm.h>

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

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
};
