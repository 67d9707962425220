#pragma once
// The ticked taxpayers without portal login ("CPF sem login portal"): "&Sim" suggests their e-mail
// as login, "&Não" (or any other close) does not.

#include <QDialog>
#include <QList>

class QTableWidget;
class TContribuinte;
class TMOButton;

struct RContribuinteSemLogin
{
    QString CPF;
    QString Nome;
};

class TFrmContribuinteSemLogin : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmContribuinteSemLogin(QWidget* parent = nullptr);
    void AddContribuinteSemLogin(const TContribuinte& c);
    // True only after "&Sim".
    bool FSugerirLogin = false;

    QTableWidget* grdLista = nullptr;
    TMOButton* btnSim = nullptr;
    TMOButton* btnNao = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    // Alt+S acts as "&Sim"; Alt+N and Alt+F as "&Não".
    void keyPressEvent(QKeyEvent* e) override;

private:
    void Sim();
    QList<RContribuinteSemLogin> FListaCPFSemLogin;
};
