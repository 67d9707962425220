// The receipt e-mail screen.

#include "TFrmReciboEmail.h"

#include <controls/Ganchos.h>
#include <controls/TelasEmail.h>
#include <controls/telas/TMOFlatButton.h>
#include <controls/telas/TMOFlatRadioButton.h>
#include <platform/ServicoDialogos.h>

#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

// The progress panel: counter, taxpayer, both bars; stopped when the panel is hidden.
class TProgressoPainel final : public IProgresso
{
public:
    // Keeps only a reference, so the screen must outlive it; btnPlanilhaEmailClick creates one on
    // the stack for each run.
    explicit TProgressoPainel(TFrmReciboEmail& t) : FTela(t) {}
    void DefinirTotal(int total) override
    {
        // A QProgressBar with minimum and maximum both 0 turns into a busy indicator, so an empty
        // run still gets the range 0 to 1.
        FTela.prgEnviados->setMaximum(std::max(total, 1));
        FTela.prgEnviados->setValue(0);
    }
    void DefinirPasso(int passo) override
    {
        FTela.prgEnviados->setValue(passo);
        // Half of the bar's range of 2; btnPlanilhaEmailClick sets the other half when the whole
        // run has ended.
        FTela.prgContribuinte->setValue(1);
        // The run blocks the event loop, so pending events are handled here: the bars repaint and
        // a click on btnCancelar gets through, which hides the panel Cancelado looks at. Without
        // this call the button would react only after the last receipt.
        QApplication::processEvents();
        if (FTela.AoPassar)
            FTela.AoPassar();
    }
    void DefinirTexto(const QString& texto) override
    {
        // The first line goes to the upper label and the rest to the lower one: "A\nB" gives "A"
        // and "B", while a text without a line break leaves the lower label empty.
        FTela.lblInfoPrg1->setText(texto.section(QLatin1Char('\n'), 0, 0));
        FTela.lblinfoPrg2->setText(texto.section(QLatin1Char('\n'), 1));
    }
    // isHidden tells whether the panel itself was hidden. isVisible would also be false while the
    // form around it is not showing, and would stop such a run.
    bool Cancelado() const override { return FTela.pnlImpressao->isHidden(); }

private:
    TFrmReciboEmail& FTela;
};

}   // namespace

TFrmReciboEmail::TFrmReciboEmail(const TExercicio& exercicio, QList<TLinhaEnvioRecibo> linhas,
                                 QWidget* pai, TEnvioRecibosEmail::TEnviar enviar)
    : TfrmMOForm(pai), FLinhas(std::move(linhas)), FEnvio(exercicio, std::move(enviar))
{
    setObjectName(QStringLiteral("FrmReciboEmail"));
    setWindowTitle(QStringLiteral("Envio de recibo por e-mail"));
    resize(640, 360);

    // Only a suggestion: the run uses the text the field holds when Enviar is clicked.
    edAssunto = new QLineEdit(TEnvioRecibosEmail::Assunto(exercicio), this);
    edAssunto->setObjectName(QStringLiteral("edAssunto"));

    auto* anexo = new QGroupBox(QStringLiteral("Anexo"), this);
    btnPdf = new TMOFlatRadioButton(QStringLiteral("Recibo em PDF"), anexo);
    btnPdf->setObjectName(QStringLiteral("btnPdf"));
    // The PDF is the starting choice. The run itself asks only btnZipado, so this button matters
    // through its effect on that one.
    btnPdf->SetChecked(true);
    btnZipado = new TMOFlatRadioButton(QStringLiteral("Recibo compactado ( .ZIP )"), anexo);
    btnZipado->setObjectName(QStringLiteral("btnZipado"));
    btnPdf->setMinimumWidth(150);
    btnZipado->setMinimumWidth(220);
    btnInfo = new TMOFlatButton(QStringLiteral("?"), anexo);
    btnInfo->setObjectName(QStringLiteral("btnInfo"));
    btnInfo->setFixedSize(24, 24);
    auto* linhaAnexo = new QHBoxLayout(anexo);
    linhaAnexo->addWidget(btnPdf);
    linhaAnexo->addWidget(btnZipado);
    linhaAnexo->addStretch(1);
    linhaAnexo->addWidget(btnInfo);
    // The two buttons exclude each other through this pair of handlers: a click that ticks one
    // unticks the other, and a click that leaves its button unticked changes nothing.
    connect(btnPdf, &TMOFlatRadioButton::clicked, this, [this](bool marcado) {
        if (marcado)
            btnZipado->SetChecked(false);
    });
    connect(btnZipado, &TMOFlatRadioButton::clicked, this, [this](bool marcado) {
        if (marcado)
            btnPdf->SetChecked(false);
    });

    pnMensagem = new QFrame(this);
    pnMensagem->setObjectName(QStringLiteral("pnMensagem"));
    pnMensagem->setFrameShape(QFrame::StyledPanel);
    auto* msg = new QHBoxLayout(pnMensagem);
    auto* textos = new QVBoxLayout;
    textos->addWidget(new QLabel(
        QStringLiteral("Selecione o formato do arquivo do recibo que será enviado."), pnMensagem));
    textos->addWidget(new QLabel(QStringLiteral("A opção \"Recibo compactado (.ZIP)\" otimiza o "
                                                "tempo de envio do e-mail."),
                                 pnMensagem));
    msg->addLayout(textos, 1);
    auto* fechar = new TMOFlatButton(QStringLiteral("X"), pnMensagem);
    fechar->setFixedSize(24, 24);
    msg->addWidget(fechar, 0, Qt::AlignTop);
    pnMensagem->hide();
    connect(btnInfo, &QAbstractButton::clicked, pnMensagem, &QWidget::show);
    connect(fechar, &QAbstractButton::clicked, pnMensagem, &QWidget::hide);

    pnlImpressao = new QFrame(this);
    pnlImpressao->setObjectName(QStringLiteral("pnlImpressao"));
    pnlImpressao->setFrameShape(QFrame::StyledPanel);
    auto* prg = new QVBoxLayout(pnlImpressao);
    prg->addWidget(new QLabel(QStringLiteral("Por favor aguarde..."), pnlImpressao));
    prg->addWidget(
        new QLabel(QStringLiteral("Enviando o recibo para o(a) Sr(a): "), pnlImpressao));
    lblInfoPrg1 = new QLabel(pnlImpressao);
    lblInfoPrg1->setObjectName(QStringLiteral("lblInfoPrg1"));
    lblinfoPrg2 = new QLabel(pnlImpressao);
    lblinfoPrg2->setObjectName(QStringLiteral("lblinfoPrg2"));
    prgEnviados = new QProgressBar(pnlImpressao);
    prgEnviados->setObjectName(QStringLiteral("prgEnviados"));
    prgContribuinte = new QProgressBar(pnlImpressao);
    prgContribuinte->setObjectName(QStringLiteral("prgContribuinte"));
    // Two stages: 1 is set at each step and 2 at the end of the run.
    prgContribuinte->setMaximum(2);
    btnCancelar = new TMOFlatButton(QStringLiteral("Cancelar"), pnlImpressao);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setFixedSize(100, 30);
    // The list type is spelled out because labels and bars are different pointer types, from which
    // a plain braced list cannot deduce one.
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblInfoPrg1, lblinfoPrg2, prgEnviados, prgContribuinte})
        prg->addWidget(w);
    prg->addWidget(btnCancelar, 0, Qt::AlignRight);
    pnlImpressao->hide();
    // Hiding the panel is itself the cancel signal; there is no separate flag. Any other code that
    // hides it during a run would stop the run too.
    connect(btnCancelar, &QAbstractButton::clicked, pnlImpressao, &QWidget::hide);

    btnEditar = new TMOFlatButton(QStringLiteral("Editar Mensagem"), this);
    btnEditar->setObjectName(QStringLiteral("btnEditar"));
    btnConfig = new TMOFlatButton(QStringLiteral("Configurar"), this);
    btnConfig->setObjectName(QStringLiteral("btnConfig"));
    btnPlanilhaEmail = new TMOFlatButton(QStringLiteral("Enviar"), this);
    btnPlanilhaEmail->setObjectName(QStringLiteral("btnPlanilhaEmail"));
    for (TMOFlatButton* b : {btnEditar, btnConfig, btnPlanilhaEmail})
        b->setFixedSize(120, 30);
    connect(btnEditar, &QAbstractButton::clicked, this, [this] {
        // The template is generated only when it does not exist, so a message already edited is
        // kept. If it cannot be generated, the warning is shown and the editor stays closed.
        if (!QFileInfo::exists(TEnvioRecibosEmail::ArquivoModelo())) {
            const ResultadoSimples g = TEnvioRecibosEmail::GerarHTMLRecibo();
            if (!g) {
                MostrarAviso(g.Erro());
                return;
            }
        }
        EditarMensagemEmail(TEnvioRecibosEmail::ArquivoModelo(), this);
    });
    connect(btnConfig, &QAbstractButton::clicked, this, [this] { ConfigurarEmail(this); });
    connect(btnPlanilhaEmail, &QAbstractButton::clicked, this,
            [this] { btnPlanilhaEmailClick(); });

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btnEditar);
    botoes->addWidget(btnConfig);
    botoes->addStretch(1);
    botoes->addWidget(btnPlanilhaEmail);
    auto* coluna = new QVBoxLayout(this);
    coluna->addWidget(new QLabel(QStringLiteral("Assunto"), this));
    coluna->addWidget(edAssunto);
    coluna->addWidget(anexo);
    coluna->addWidget(pnMensagem);
    coluna->addWidget(pnlImpressao);
    coluna->addStretch(1);
    coluna->addLayout(botoes);
}

void TFrmReciboEmail::btnPlanilhaEmailClick()
{
    RegistrarEnvioEmail(QStringLiteral("Recibo"));
    // Must come before Enviar: Cancelado reads a hidden panel as a cancelled run, so the sending
    // would count as stopped from the start.
    pnlImpressao->show();
    TProgressoPainel progresso(*this);
    const Resultado<TResultadoEnvioRecibos> r =
        FEnvio.Enviar(FLinhas, edAssunto->text(), btnZipado->Checked(), progresso);
    if (!r) {
        MostrarAviso(r.Erro());
        return;
    }
    // The click that cancelled has already hidden the panel, so there is nothing to close and no
    // message to show.
    if (r.Valor().Cancelado)
        return;
    // A successful result can still carry receipts that were not sent. With A and B in NaoEnviados
    // the message gets a second line, "Não enviado(s): A, B".
    prgContribuinte->setValue(2);
    QString fim = QStringLiteral("E-mail(s) enviado(s).");
    if (!r.Valor().NaoEnviados.isEmpty())
        fim += QStringLiteral("\nNão enviado(s): ")
               + r.Valor().NaoEnviados.join(QStringLiteral(", "));
    MostrarInformacao(fim);
    pnlImpressao->hide();
}
