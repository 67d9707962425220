// The notice's two pages.

#include "TfrmMsgLogarSincr.h"

#include "../Ganchos.h"
#include "TMOFlatButton.h"

#include <platform/ServicoDialogos.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// An icon with its caption below.
QWidget* Icone(QStyle::StandardPixmap figura, const QString& legenda, QWidget* pai)
{
    // The picture and caption are children of the returned box, which belongs to `pai`; the caller
    // only has to place the box in a layout.
    auto* caixa = new QWidget(pai);
    auto* l = new QVBoxLayout(caixa);
    l->setContentsMargins(0, 0, 0, 0);
    auto* imagem = new QLabel(caixa);
    // 40 x 40 is the size asked for; the style may supply a smaller picture, which the centring
    // keeps above its caption.
    imagem->setPixmap(QApplication::style()->standardIcon(figura).pixmap(40, 40));
    imagem->setAlignment(Qt::AlignCenter);
    auto* texto = new QLabel(legenda, caixa);
    texto->setAlignment(Qt::AlignCenter);
    l->addWidget(imagem);
    l->addWidget(texto);
    return caixa;
}

// The button carries its answer as a modal result, so the constructor connects no click handler
// for the buttons made here.
TMOFlatButton* Botao(const QString& legenda, int resultado, QWidget* pai)
{
    auto* b = new TMOFlatButton(legenda, pai);
    b->setFixedSize(110, 30);
    b->SetModalResult(resultado);
    return b;
}

}   // namespace

// Both pages are built at once, whichever is shown later, so the public page and button pointers
// are set as soon as the constructor returns and SelecionarPagina can be called before the first
// show.
TfrmMsgLogarSincr::TfrmMsgLogarSincr(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Atenção"));
    setFixedSize(392, 213);
    // The QDialog selector keeps the white background on the window itself instead of passing the
    // rule to every child widget.
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));
    pgcMensagens = new QStackedWidget(this);

    // Made without a parent: the stack takes ownership when the page is added below.
    TabMsgDadosContr = new QWidget;
    {
        auto* icones = new QHBoxLayout;
        icones->addStretch();
        icones->addWidget(Icone(QStyle::SP_FileDialogDetailedView, QStringLiteral("Cadastro"),
                                TabMsgDadosContr));
        icones->addSpacing(30);
        icones->addWidget(
            Icone(QStyle::SP_DriveNetIcon, QStringLiteral("Integração Portal"), TabMsgDadosContr));
        icones->addStretch();
        auto* salvo = new QLabel(QStringLiteral("Salvo com sucesso!"), TabMsgDadosContr);
        salvo->setAlignment(Qt::AlignCenter);
        QFont f = salvo->font();
        f.setBold(true);
        salvo->setFont(f);
        btnOk = Botao(QStringLiteral("OK"), TMOFlatButton::mrOk, TabMsgDadosContr);
        auto* rodape = new QHBoxLayout;
        rodape->addStretch();
        rodape->addWidget(btnOk);
        rodape->addStretch();
        auto* l = new QVBoxLayout(TabMsgDadosContr);
        l->addLayout(icones);
        l->addWidget(salvo);
        l->addStretch();
        l->addLayout(rodape);
    }
    // The first page added becomes the current one, so a caller that selects nothing gets this
    // confirmation.
    pgcMensagens->addWidget(TabMsgDadosContr);

    TabMsgDash = new QWidget;
    {
        auto* texto = new QLabel(QStringLiteral("Para exibir os gráficos no dashboard,<br>"
                                                "é necessário ajustar as configurações de<br>"
                                                "segurança do seu navegador. <br>"
                                                "Para tentar fazer automaticamente<br>"
                                                "clique em \"Ajustar Agora\"."),
                                 TabMsgDash);
        // Set explicitly so that the <br> marks break the lines without relying on the label's
        // guess at the format.
        texto->setTextFormat(Qt::RichText);
        auto* saiba = new QLabel(QStringLiteral("Saiba mais, clicando"), TabMsgDash);
        lblAqui = new QLabel(QStringLiteral("<a href=\"#\">aqui</a>"), TabMsgDash);
        // Lets the link be followed with the mouse or reached and activated from the keyboard.
        lblAqui->setTextInteractionFlags(Qt::LinksAccessibleByMouse
                                         | Qt::LinksAccessibleByKeyboard);
        // The "#" target is only a placeholder: the label reports the activation and the help
        // address is looked up at that moment. The notice stays open.
        connect(lblAqui, &QLabel::linkActivated, this, [] {
            Dialogos().AbrirEndereco(
                QUrl(EnderecoDoFabricante(EnderecoFabricante::AjudaDashboard)));
        });
        auto* linhaSaiba = new QHBoxLayout;
        linhaSaiba->addWidget(saiba);
        linhaSaiba->addWidget(lblAqui);
        linhaSaiba->addStretch();
        // mrOk is also the answer of the other page's button, so the caller tells the two apart by
        // the page it selected.
        btnAjustarAgora = Botao(QStringLiteral("Ajustar Agora"), TMOFlatButton::mrOk, TabMsgDash);
        btnLembrarDepois =
            Botao(QStringLiteral("Lembrar Depois"), TMOFlatButton::mrCancel, TabMsgDash);
        auto* rodape = new QHBoxLayout;
        rodape->addStretch();
        rodape->addWidget(btnAjustarAgora);
        rodape->addWidget(btnLembrarDepois);
        auto* l = new QVBoxLayout(TabMsgDash);
        l->addWidget(texto);
        l->addLayout(linhaSaiba);
        l->addStretch();
        l->addLayout(rodape);
    }
    pgcMensagens->addWidget(TabMsgDash);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(pgcMensagens);
    // For the fixed 392 x 213 size, rect().center() is (195, 106), the offset from the window's
    // centre to its top-left corner.
    if (parent)
        move(parent->window()->frameGeometry().center() - rect().center());
}

// Only switches the page, which must be one already in the stack. The focus is chosen in showEvent
// from the page current at that time, so select the page before showing the window.
void TfrmMsgLogarSincr::SelecionarPagina(QWidget* pagina)
{
    pgcMensagens->setCurrentWidget(pagina);
}

void TfrmMsgLogarSincr::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (pgcMensagens->currentWidget() == TabMsgDadosContr)
        btnOk->setFocus();
    else
        btnAjustarAgora->setFocus();
}
