// News window: the text, the article opened in the browser (the window stays) and "OK".

#include "TFrmInformativoFiscor.h"

#include "../Ganchos.h"
#include "TMOFlatButton.h"

#include <QHBoxLayout>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

#include <cmath>

// Shows a news text in a window that fits it. The constructor creates the text box and the two
// buttons, lays them out, then measures the same text in a separate document and freezes the box
// at the result. The article button only calls the address hook, so it does not end the dialog,
// while OK is given a modal result.
TFrmInformativoFiscor::TFrmInformativoFiscor(const QString& novidade, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Atenção"));
    txtNovidade = new QTextBrowser(this);
    txtNovidade->setObjectName(QStringLiteral("txtNovidade"));
    QFont fonte = txtNovidade->font();
    fonte.setPointSize(11);
    txtNovidade->setFont(fonte);
    txtNovidade->setFrameShape(QFrame::NoFrame);
    txtNovidade->setPlainText(novidade);
    btnSaibaMais = new TMOFlatButton(QStringLiteral("Saiba mais sobre as novidades"), this);
    btnSaibaMais->setFixedSize(200, 33);
    btnSaibaMais->setCursor(Qt::PointingHandCursor);
    connect(btnSaibaMais, &TMOFlatButton::clicked, this,
            [] { AbrirEnderecoDoFabricante(EnderecoFabricante::ArtigoNovidades); });
    btnOK = new TMOFlatButton(QStringLiteral("OK"), this);
    btnOK->setFixedSize(100, 33);
    btnOK->SetModalResult(TMOFlatButton::mrOk);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(btnSaibaMais);
    rodape->addStretch();
    rodape->addWidget(btnOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtNovidade, 1);
    layout->addLayout(rodape);
    // The window takes the size of its text (no empty box, no scroll bar), at least as wide as
    // its buttons.
    const int largura = 460;
    // Font, margin, text and width must match those of the box, or the measured height would cut
    // the text or leave a gap.
    QTextDocument medida;
    medida.setDefaultFont(fonte);
    medida.setDocumentMargin(txtNovidade->document()->documentMargin());
    medida.setPlainText(novidade);
    medida.setTextWidth(largura);
    const QSizeF texto = medida.size();
    txtNovidade->setLineWrapMode(QTextEdit::FixedPixelWidth);
    txtNovidade->setLineWrapColumnOrWidth(largura);
    // Rounded up, plus 2 spare pixels, so no fraction of a line is lost: a height of 93.2 gives 94
    // + 2 = 96.
    txtNovidade->setFixedSize(static_cast<int>(std::ceil(texto.width())) + 2,
                              static_cast<int>(std::ceil(texto.height())) + 2);
    txtNovidade->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtNovidade->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Ties the dialog to the layout's size hint, so it follows the box and the button row.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
