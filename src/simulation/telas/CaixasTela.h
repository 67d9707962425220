#pragma once
// Small helpers the simulation's item screens share: money boxes, digit boxes, the leave-a-box
// hook and the grids' model with its fixed column widths.

#include <simulation/TModeloGrade.h>

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QObject>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QTimer>

#include <functional>

namespace simulacao {

// A right-aligned money box that takes digits, points and the comma, showing "0,00".
inline QLineEdit* NovaCaixaDinheiro(QWidget* pai, const QString& nome)
{
    auto* caixa = new QLineEdit(QStringLiteral("0,00"), pai);
    caixa->setObjectName(nome);
    caixa->setAlignment(Qt::AlignRight);
    caixa->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), caixa));
    return caixa;
}

// A box of digits only (punctuation may be shown by the screen, never typed).
inline QLineEdit* NovaCaixaDigitos(QWidget* pai, const QString& nome, int maximo)
{
    auto* caixa = new QLineEdit(pai);
    caixa->setObjectName(nome);
    caixa->setMaxLength(maximo);
    caixa->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), caixa));
    return caixa;
}

// Gives the focus back to a box that refused what was left in it, once the focus change under
// way has ended (giving it back from inside that change would start it over and over).
inline void DevolverFoco(QWidget* caixa)
{
    QTimer::singleShot(0, caixa, [caixa] { caixa->setFocus(); });
}

// Runs `entrar` when the watched widget takes the focus and `sair` when it loses it (not when
// the window only lost the focus to another window or a menu).
class TFocoCaixa : public QObject
{
public:
    TFocoCaixa(QWidget* caixa, std::function<void()> sair, std::function<void()> entrar = {})
        : QObject(caixa), FSair(std::move(sair)), FEntrar(std::move(entrar))
    {
        caixa->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::FocusIn && FEntrar)
            FEntrar();
        if (evento->type() == QEvent::FocusOut && FSair) {
            const auto razao = static_cast<QFocusEvent*>(evento)->reason();
            if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason)
                FSair();
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    std::function<void()> FSair;
    std::function<void()> FEntrar;
};

// Puts the list's model under the grid with the column widths the list fixes (a new model
// resets them).
inline void DefinirModeloGrade(QTableView* grade, QAbstractItemModel* modelo,
                               const TModeloGrade& lista)
{
    grade->setModel(modelo);
    const QList<int>& larguras = lista.Larguras();
    for (int c = 0; c < larguras.size(); ++c)
        grade->setColumnWidth(c, larguras.at(c));
}

}   // namespace simulacao
