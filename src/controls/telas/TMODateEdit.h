#pragma once
// A date box that takes a whole date typed as people type it ("10/05/1985"): a section that
// fills up moves on by itself, so the "/" typed right after it is taken as said, not as a
// second move that would skip the next section.

#include <QDateEdit>

class TMODateEdit : public QDateEdit
{
    Q_OBJECT
public:
    explicit TMODateEdit(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;

private:
    bool FAvancou = false;   // the last digit filled its section and moved on
};
