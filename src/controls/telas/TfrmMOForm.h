#pragma once
// The root of the program's forms: a white window with a title that only a non-empty text changes,
// painted in the office's colour scheme each time it is shown.

#include <QDialog>

class TfrmMOForm : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmMOForm(QWidget* parent = nullptr);

    const QString& Titulo() const { return FTitulo; }
    // Stores the text; a non-empty one becomes the window caption.
    void SetTitulo(const QString& titulo);

    // Whether the standard flat look (Aparencia::AplicaLayout) is applied to the whole form each
    // time it is shown, before the office's colour scheme.
    void DefinirLayoutPadrao(bool aplicar) { FLayoutPadrao = aplicar; }
    bool LayoutPadrao() const { return FLayoutPadrao; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    QString FTitulo;
    bool FLayoutPadrao = false;
};
