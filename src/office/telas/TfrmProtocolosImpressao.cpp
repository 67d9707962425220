// The print dialog of protocols.

#include "TfrmProtocolosImpressao.h"

#include "EditorProtocolo.h"

#include <office/protocolos/TImpressaoProtocolos.h>
#include <office/protocolos/TProtocolo.h>

#include <common/ModeloAno.h>
#include <common/Relogio.h>
#include <controls/Ganchos.h>
#include <controls/telas/TEditN.h>
#include <controls/telas/TMOFlatButton.h>
#include <data/TParametros.h>
#include <platform/ServicoDialogos.h>

#include <QDateEdit>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

// Prints the protocol pages of a range of dates or of numbers to PDF and opens the result. The two
// radio buttons choose the range, and Habilitar enables the matching pair of boxes. The number
// boxes start with the lowest and highest protocol listed. An inverted range brings a warning as
// the user leaves its upper box, and btnImprimirClick tests the number range again before handing
// it to TImpressaoProtocolos. The dialog stays open after printing, so another range can follow.
TfrmProtocolosImpressao::TfrmProtocolosImpressao(const TExercicio& exercicio, QWidget* parent)
    : TfrmMOForm(parent), FExercicio(exercicio)
{
    setObjectName(QStringLiteral("frmProtocolosImpressao"));
    DefinirLayoutPadrao(true);   // the standard flat look each time it is shown
    SetTitulo(QStringLiteral("Impressão de Protocolos"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    btnImprimir = new TMOFlatButton(QStringLiteral("Imprimir / PDF"), this);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnImprimir->setMinimumSize(120, 30);
    layout->addWidget(btnImprimir, 0, Qt::AlignLeft);

    auto* grade = new QGridLayout();
    chkData = new QRadioButton(QStringLiteral("Intervalo de Data"), this);
    chkData->setObjectName(QStringLiteral("chkData"));
    chkProtocolo = new QRadioButton(QStringLiteral("Intervalo de Protocolo"), this);
    chkProtocolo->setObjectName(QStringLiteral("chkProtocolo"));
    txtDataDe = new QDateEdit(this);
    txtDataDe->setObjectName(QStringLiteral("txtDataDe"));
    txtDataAte = new QDateEdit(this);
    txtDataAte->setObjectName(QStringLiteral("txtDataAte"));
    // Both dates start today, so the untouched date range covers just the current day.
    for (QDateEdit* d : {txtDataDe, txtDataAte}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
        d->setDate(AgoraLocal().date());
        d->installEventFilter(this);
    }
    txtProtocoloDe = new TEditN(this);
    txtProtocoloDe->setObjectName(QStringLiteral("txtProtocoloDe"));
    txtProtocoloAte = new TEditN(this);
    txtProtocoloAte->setObjectName(QStringLiteral("txtProtocoloAte"));
    // At most eight digits and nothing else, so toLongLong cannot overflow on these texts; an
    // empty box converts to 0.
    for (TEditN* e : {txtProtocoloDe, txtProtocoloAte}) {
        e->setMaxLength(8);
        e->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,8}")), e));
        e->installEventFilter(this);
    }
    grade->addWidget(chkData, 0, 0, 1, 4);
    grade->addWidget(new QLabel(QStringLiteral("De"), this), 1, 0);
    grade->addWidget(txtDataDe, 1, 1);
    grade->addWidget(new QLabel(QStringLiteral("Até"), this), 1, 2);
    grade->addWidget(txtDataAte, 1, 3);
    grade->addWidget(chkProtocolo, 2, 0, 1, 4);
    grade->addWidget(new QLabel(QStringLiteral("De"), this), 3, 0);
    grade->addWidget(txtProtocoloDe, 3, 1);
    grade->addWidget(new QLabel(QStringLiteral("Até"), this), 3, 2);
    grade->addWidget(txtProtocoloAte, 3, 3);
    layout->addLayout(grade);
    chkProtocolo->setChecked(true);
    // The number boxes are enabled: they look it (white, not the unfocused grey), and they
    // start on a range that prints, from the first to the last protocol.
    for (TEditN* e : {txtProtocoloDe, txtProtocoloAte}) {
        e->ColorOnNotFocus = QColor(Qt::white);
        QPalette p = e->palette();
        p.setColor(QPalette::Base, e->ColorOnNotFocus);
        e->setPalette(p);
    }
    const Resultado<QList<TLinhaProtocolo>> protocolos = TProtocolo::Listar(FExercicio);
    if (protocolos && !protocolos.Valor().isEmpty()) {
        // -1 stands for "no number yet", since the first valid number must replace it whatever its
        // size. Numbers that do not convert are skipped: "12", "x" and "7" give the range 7 to 12.
        // The comparison is numeric, because as text "12" would sort before "7".
        qlonglong menor = -1, maior = -1;
        for (const TLinhaProtocolo& l : protocolos.Valor()) {
            bool ok = false;
            const qlonglong n = l.Numero.trimmed().toLongLong(&ok);
            if (!ok)
                continue;
            menor = menor < 0 ? n : qMin(menor, n);
            maior = qMax(maior, n);
        }
        // Still -1 when no listed number converted; the boxes then stay empty.
        if (menor >= 0) {
            txtProtocoloDe->setText(QString::number(menor));
            txtProtocoloAte->setText(QString::number(maior));
        }
    }
    // Fixed at the size the layout asks for, but no narrower than 380 pixels.
    setFixedSize(sizeHint().expandedTo(QSize(380, 0)));

    // One connection is enough: the two radio buttons exclude each other, so picking either one
    // toggles chkData.
    connect(chkData, &QRadioButton::toggled, this, [this] { Habilitar(); });
    connect(btnImprimir, &QAbstractButton::clicked, this, [this] { btnImprimirClick(); });
}

void TfrmProtocolosImpressao::Habilitar()
{
    const bool porData = chkData->isChecked();
    txtDataDe->setEnabled(porData);
    txtDataAte->setEnabled(porData);
    txtProtocoloDe->setEnabled(!porData);
    txtProtocoloAte->setEnabled(!porData);
}

// Warns without blocking: the event still goes on to the base class, and the focus is sent back to
// the upper box. Only the upper boxes are checked, so a range can be inverted for a moment while
// its lower end is being typed.
bool TfrmProtocolosImpressao::eventFilter(QObject* objeto, QEvent* e)
{
    // Only the user's leaving: a message box or the date's calendar taking the focus asks nothing.
    if (EditorProtocolo::SaidaDoUsuario(e)) {
        // Equal ends pass, so 7 to 7 is one protocol, while 12 to 7 warns. An empty upper box is
        // left for btnImprimirClick to refuse, and an empty lower box counts as 0.
        if (objeto == txtProtocoloAte && !txtProtocoloAte->text().trimmed().isEmpty()
            && txtProtocoloAte->text().toLongLong() < txtProtocoloDe->text().toLongLong()) {
            MostrarAviso(QStringLiteral("Intervalo inconsistente. Infome um valor superior ao "
                                        "primeiro número do intervalo."));
            txtProtocoloAte->setFocus();
        } else if (objeto == txtDataAte && txtDataAte->date() < txtDataDe->date()) {
            MostrarAviso(QStringLiteral("Intervalo inconsistente. Infome uma data superior à "
                                        "primeira data do intervalo."));
            txtDataAte->setFocus();
        }
    }
    return TfrmMOForm::eventFilter(objeto, e);
}

void TfrmProtocolosImpressao::btnImprimirClick()
{
    RegistrarImpressao(QStringLiteral("Impressão de Protocolos"), false);
    TParametros parametros(FExercicio);
    // The office data printed as the issuer is read on each click, so changes made to it while the
    // dialog is open are picked up.
    parametros.Carregar(QDir(FExercicio.Pasta()).filePath(QStringLiteral("Dados/Geral.xml")));
    const TEscritorio& e = parametros.FEscritorio;
    TImpressaoProtocolos impressao(FExercicio);
    impressao.Emitente = {e.FNome, e.FEndereco,
                          e.FBairro + QStringLiteral(" - ") + e.FCep + QStringLiteral(" - ")
                              + e.FMunicipio + QStringLiteral(" - ") + e.FEstado};
    // A placeholder that gives r a value to start from; both branches below overwrite it.
    Resultado<TResultadoImpressao> r = Resultado<TResultadoImpressao>::Falha(QString());
    if (chkData->isChecked()) {
        r = impressao.PDFData(txtDataDe->date(), txtDataAte->date());
    } else {
        const QString de = txtProtocoloDe->text().trimmed();
        const QString ate = txtProtocoloAte->text().trimmed();
        // Tested again because the event filter only warns, and lets empty boxes pass. The texts,
        // not the converted numbers, go on to PDFNumero.
        if (de.isEmpty() || ate.isEmpty() || ate.toLongLong() < de.toLongLong()) {
            MostrarAviso(QStringLiteral("Intervalo de protocolos incorreto."));
            return;
        }
        r = impressao.PDFNumero(de, ate);
    }
    if (!r) {
        MostrarAviso(r.Erro());
        return;
    }
    if (r.Valor().Arquivos.isEmpty()) {
        // Every protocol of the filter failed to read: no page, nothing to open.
        MostrarAviso(TImpressaoProtocolos::MensagemNadaGerado());
        return;
    }
    // The pages exist by now. Answering no only skips the closing message and the opening of the
    // file.
    if (r.Valor().SemEndereco && !PerguntarSimNao(TImpressaoProtocolos::PerguntaEndereco()))
        return;
    MostrarAviso(TImpressaoProtocolos::MensagemConcluida(r.Valor()));
    Dialogos().AbrirArquivo(TImpressaoProtocolos::ArquivoParaAbrir(r.Valor()));
}
