#pragma once
// The welcome slides of a first start: five pictures one after the other with page dots, a
// "next" button and, on the last page, the button that closes them. Stores and asks nothing.

#include <QColor>
#include <QDialog>

#include <array>

// Registers the launcher's embedded pictures (once; a static library needs it).
void InicializarRecursosLancador();

class QStackedWidget;
class TMOFlatButton;
class TPontoPagina;

class TFrmBoasVindasFiscor : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmBoasVindasFiscor(QWidget* pai = nullptr);

    // The page shown, 1 to 5.
    int PaginaAtual() const;
    // Shows page `pagina` (1 to 5), as a click on its dot does.
    void IrPara(int pagina);
    // The colour of a page's dot.
    QColor CorPonto(int pagina) const;

    static constexpr int PAGINAS = 5;
    // The current page's dot (the product's green, $489100) and the others'.
    static inline const QColor COR_ATUAL{0, 145, 72};
    static inline const QColor COR_OUTRAS{128, 128, 128};

protected:
    void showEvent(QShowEvent* e) override;

private:
    // "Avançar": the next page.
    void AdvGlowButton10Click();
    // After every page change: which button shows, the dots' colours.
    void AtualizarPagina();

    QStackedWidget* FPaginas = nullptr;
    std::array<TPontoPagina*, PAGINAS> FPontos{};
    TMOFlatButton* FAvancar = nullptr;
    TMOFlatButton* FComecar = nullptr;
};
