/*
 * Shows how many pending items a taxpayer has open and turns a click on the icon into a signal.
 * The owner sets FCnpjContribuinte before showing the widget; each show then runs
 * AtualizaIndicadores, which asks FContarAbertas for the count and sets number, colour and icon
 * from it. The counter is a replaceable function, with the registry query as its default.
 */
#include "TfrmIndicadoresDeclaracao.h"

#include <registry/TPendencia.h>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

// The kit's pictures, linked in also where the area is a static library.
static void RegistrarImagensPreparacao()
{
    // The macro declares a global function, so it has to be used outside any namespace, which is
    // why this helper is a plain static function.
    Q_INIT_RESOURCE(Preparacao);
}

TfrmIndicadoresDeclaracao::TfrmIndicadoresDeclaracao(const TExercicio& exercicio, QWidget* pai)
    : QWidget(pai)
{
    RegistrarImagensPreparacao();
    setObjectName(QStringLiteral("frmIndicadoresDeclaracao"));
    setFixedSize(104, 25);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 20, 0);
    l->setSpacing(2);
    l->addStretch();
    lblPendencias = new QLabel(QStringLiteral("(0)"), this);
    lblPendencias->setObjectName(QStringLiteral("lblPendencias"));
    lblPendencias->setToolTip(QStringLiteral("Quantidade de pendência(s)"));
    lblPendencias->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    imgPendencias = new QLabel(this);
    imgPendencias->setObjectName(QStringLiteral("imgPendencias"));
    imgPendencias->setToolTip(QStringLiteral("Pendências"));
    imgPendencias->setFixedSize(16, 19);
    imgPendencias->setAlignment(Qt::AlignCenter);
    imgPendencias->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so its mouse events are watched through eventFilter.
    imgPendencias->installEventFilter(this);
    l->addWidget(lblPendencias);
    l->addWidget(imgPendencias);
    // The exercise is captured by copy because counting happens long after the constructor's
    // argument may be gone.
    FContarAbertas = [exercicio](const QString& cpf) {
        return TPendencia(exercicio).TotalPendenciasAbertas(cpf);
    };
}

void TfrmIndicadoresDeclaracao::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    AtualizaIndicadores();
}

void TfrmIndicadoresDeclaracao::AtualizaIndicadores()
{
    // Without a CPF the last display stays: "(0)" and no icon if nothing was ever counted.
    if (FCnpjContribuinte.isEmpty())
        return;
    const int n = FContarAbertas ? FContarAbertas(FCnpjContribuinte) : 0;
    lblPendencias->setText(QStringLiteral("(%1)").arg(n));
    // One open item is enough for red: 0 gives grey text and the green icon, 1 or more red for
    // both.
    FVermelho = n >= 1;
    lblPendencias->setStyleSheet(FVermelho ? QStringLiteral("color: #FF0000;")
                                           : QStringLiteral("color: #676767;"));
    imgPendencias->setPixmap(QPixmap(FVermelho
                                         ? QStringLiteral(":/preparation/pendencias_vermelho.png")
                                         : QStringLiteral(":/preparation/pendencias_verde.png")));
}

bool TfrmIndicadoresDeclaracao::eventFilter(QObject* objeto, QEvent* e)
{
    if (objeto == imgPendencias && e->type() == QEvent::MouseButtonRelease)
        emit PendenciasClicadas();
    // The release is reported but not consumed, so the label still receives it.
    return QWidget::eventFilter(objeto, e);
}
