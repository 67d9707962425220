#pragma once
// The ticked taxpayers without e-mail ("Contribuintes sem E-MAIL"), by name, closed by "&Fechar".

#include <QDialog>
#include <QList>

class QTableWidget;
class TContribuinte;
class TMOButton;

struct RContribuinteInvalido
{
    QString CPF;
    QString Nome;
};

class TFrmContribuinteSemCpf : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmContribuinteSemCpf(QWidget* parent = nullptr);
    void AddCPFEMail(const TContribuinte& c);

    QTableWidget* grdLista = nullptr;
    TMOButton* btnFechar = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    // Alt+F acts as "&Fechar".
    void keyPressEvent(QKeyEvent* e) override;

private:
    QList<RContribuinteInvalido> FListaCPFSemEmail;
};

// Shared by the two lists: the grid "CPF" / "Contribuinte" in the standard look.
QTableWidget* CriarGradeContribuintes(QWidget* pai);
void PreencherGradeContribuintes(QTableWidget* grade,
                                 const QList<QPair<QString, QString>>& linhas);
