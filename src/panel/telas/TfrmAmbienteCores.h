#pragma once
// A still picture of the main window's look for the colour-scheme editor's preview: header with
// search, menu column, data grid, button bar and an edit box, with no behaviour of its own.

#include <QWidget>

class TfrmAmbienteCores : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmAmbienteCores(QWidget* pai = nullptr);
};
