// One appointment inserted, changed or deleted outside the agenda.

#include "TfrmCompromisso.h"

#include "CamposCompromisso.h"

#include <common/Relogio.h>
#include <controls/NotificacaoEvento.h>
#include <controls/telas/TMOFlatButton.h>
#include <controls/telas/TMOFlatComboBox.h>
#include <office/agenda/AvisoAgenda.h>
#include <platform/ServicoDialogos.h>
#include <registry/TContribuinte.h>

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimeEdit>
#include <QVBoxLayout>

// Shows one appointment in a fixed-size dialog and saves or deletes it. FID steers everything: 0
// means a new appointment, any other value an existing one. Carregar puts it back to 0 when the
// record is gone, and a successful insertion gives it the new id. The field widgets come from the
// shared base and are handled through CamposCompromisso, while FCompromisso holds the record
// between reading and writing. Saving passes the conflict checks before the fields are copied into
// FCompromisso and written.
TfrmCompromisso::TfrmCompromisso(const TExercicio& exercicio, qint64 id, const QDate& dia,
                                 QWidget* parent)
    : TfrmMOFormBase(parent), FID(id), FCompromisso(exercicio)
{
    setObjectName(QStringLiteral("frmCompromisso"));
    SetTitulo(id == 0 ? QStringLiteral("Incluir compromisso") : QStringLiteral("Compromisso"));
    // A dialog with its own frame, unlike the tool tabs.
    setWindowFlag(Qt::FramelessWindowHint, false);
    // setWindowFlags replaces the whole set of flags, so every hint the dialog needs must be
    // listed here.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto* layout = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout();
    btnExcluir = new TMOFlatButton(QStringLiteral("&Excluir"), this);
    btnExcluir->setObjectName(QStringLiteral("btnExcluir"));
    btnSalvar = new TMOFlatButton(QStringLiteral("&Salvar"), this);
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    btnCancelar = new TMOFlatButton(QStringLiteral("&Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    for (TMOFlatButton* b : {btnExcluir, btnSalvar, btnCancelar}) {
        b->setMinimumSize(90, 30);
        barra->addWidget(b);
    }
    barra->addStretch();
    layout->addLayout(barra);

    auto* grade = new QGridLayout();
    // The shared field widgets exist only from this call on, so the grid and the connections below
    // must stay after it.
    CriarCampos(this, 80);
    edtLocal->setMaxLength(50);
    grade->addWidget(new QLabel(QStringLiteral("Data"), this), 0, 0);
    grade->addWidget(new QLabel(QStringLiteral("Início"), this), 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Término"), this), 0, 2);
    grade->addWidget(dtpData, 1, 0);
    grade->addWidget(tmpInicio, 1, 1);
    grade->addWidget(tmpTermino, 1, 2);
    grade->addWidget(new QLabel(QStringLiteral("Contribuinte"), this), 2, 0, 1, 3);
    grade->addWidget(cbContribuinte, 3, 0, 1, 3);
    grade->addWidget(new QLabel(QStringLiteral("Responsável pelo atendimento"), this), 4, 0, 1, 2);
    grade->addWidget(new QLabel(QStringLiteral("Telefone"), this), 4, 2);
    grade->addWidget(edtResponsavel, 5, 0, 1, 2);
    grade->addWidget(edtTelefone, 5, 2);
    grade->addWidget(new QLabel(QStringLiteral("Local"), this), 6, 0, 1, 3);
    grade->addWidget(edtLocal, 7, 0, 1, 3);
    grade->addWidget(new QLabel(QStringLiteral("Observações (Máximo de 255 caracteres)"), this), 8,
                     0, 1, 3);
    grade->addWidget(memObservacoes, 9, 0, 1, 3);
    layout->addLayout(grade);

    connect(btnSalvar, &QAbstractButton::clicked, this, [this] { btnSalvarClick(); });
    connect(btnExcluir, &QAbstractButton::clicked, this, [this] { btnExcluirClick(); });
    connect(btnCancelar, &QAbstractButton::clicked, this, [this] {
        AvisarAgenda(EAvisoAgenda::CompromissoCancelado);
        reject();
    });
    // Any change of the start time resets the end, also one made by code. Code that sets both must
    // therefore set the end last, or its value is overwritten.
    connect(tmpInicio, &QTimeEdit::timeChanged, this,
            [this](const QTime& t) { tmpTermino->setTime(CamposCompromisso::TerminoPara(t)); });
    tmpTermino->installEventFilter(this);
    connect(memObservacoes, &QPlainTextEdit::textChanged, this, [this] {
        const QString texto = memObservacoes->toPlainText();
        if (texto.size() > 256 || memObservacoes->blockCount() > 5) {
            // setPlainText would emit textChanged and enter this handler again, so the signals are
            // held back while the text is replaced.
            const QSignalBlocker b(memObservacoes);
            // The length is cut first and the lines after it. A note of 7 lines with 10 characters
            // each is within 256 characters but has too many lines, so its first 5 are kept.
            QString cortado = texto.left(256);
            const QStringList linhas = cortado.split(QLatin1Char('\n'));
            if (linhas.size() > 5)
                cortado = linhas.mid(0, 5).join(QLatin1Char('\n'));
            memObservacoes->setPlainText(cortado);
            // setPlainText leaves the cursor at the start, so without this the user would go on
            // typing before the text.
            memObservacoes->moveCursor(QTextCursor::End);
        }
    });

    // Opening: the day (a past one becomes today), the taxpayers, the appointment or a new one.
    const QDate hoje = AgoraLocal().date();
    // An invalid day is treated like a past one and becomes today. The date is set before Limpar
    // runs, which keeps any date from today on.
    dtpData->setDate(dia.isValid() && dia >= hoje ? dia : hoje);
    TContribuinte c(FCompromisso.Exercicio());
    // The box must be filled before Carregar, which looks up the appointment's taxpayer in it. If
    // the list cannot be read, the dialog still opens, but btnSalvarClick refuses to save with no
    // taxpayer selected.
    const Resultado<QStringList> itens = c.CarregarFlatComboBox();
    if (itens)
        cbContribuinte->addItems(itens.Valor());
    else
        MostrarErro(itens.Erro());
    if (FID != 0) {
        Carregar();
    } else {
        Limpar();
        btnExcluir->setEnabled(false);
    }
    adjustSize();
    setFixedSize(sizeHint());
}

// The end time is checked when the field loses focus, not at each change, so half-typed values
// raise no complaint. The event is passed on because the field still has to handle it.
bool TfrmCompromisso::eventFilter(QObject* objeto, QEvent* e)
{
    if (objeto == tmpTermino && e->type() == QEvent::FocusOut)
        CamposCompromisso::ConferirTermino(Campos());
    return TfrmMOFormBase::eventFilter(objeto, e);
}

// Keeps the chosen day unless it is past, so a new appointment stays on the day the dialog was
// opened for.
void TfrmCompromisso::Limpar()
{
    const QDate hoje = AgoraLocal().date();
    if (dtpData->date() < hoje)
        dtpData->setDate(hoje);
    CamposCompromisso::LimparHorarioETextos(Campos());
    cbContribuinte->setCurrentIndex(-1);
}

// Tells apart a read that failed, which shows the error, from one that worked but found no record,
// which turns the dialog into an insertion.
void TfrmCompromisso::Carregar()
{
    const Resultado<bool> lido = FCompromisso.Ler(FID);
    if (!lido) {
        MostrarErro(lido.Erro());
        Limpar();
        return;
    }
    if (!lido.Valor()) {
        // Gone meanwhile: it is kept as a new appointment.
        MostrarInformacao(
            QStringLiteral("O compromisso não existe mais; ele será incluído como novo."));
        // With FID at 0 the next save inserts instead of changing a record that no longer exists,
        // and there is nothing left for the delete button to act on.
        FID = 0;
        FCompromisso.Limpar();
        Limpar();
        btnExcluir->setEnabled(false);
        return;
    }
    CamposCompromisso::Mostrar(Campos(), FCompromisso);
    cbContribuinte->setCurrentIndex(CamposCompromisso::IndiceDoContribuinte(
        FCompromisso.Exercicio(), cbContribuinte, FCompromisso.ContribId));
    btnExcluir->setEnabled(true);
}

void TfrmCompromisso::btnSalvarClick()
{
    if (cbContribuinte->currentIndex() < 0) {
        MostrarInformacao(QStringLiteral("Informe o contribuinte relacionado ao compromisso."));
        cbContribuinte->setFocus();
        return;
    }
    // Fixed before the writing, because FID receives the new id afterwards and could no longer
    // tell an insertion from a change.
    const bool novo = FID == 0;
    const QString item = cbContribuinte->currentText();
    TContribuinte c(FCompromisso.Exercicio());
    // The item is split at its first hyphen: "11122233344 - FULANO - ME" is searched as
    // "11122233344", and the name below becomes "FULANO - ME", since everything after that hyphen
    // is kept.
    const Resultado<QString> achado =
        c.PesquisarCpf(item.section(QLatin1Char('-'), 0, 0).trimmed());
    // A failed search gives an empty id. The appointment is then saved with neither id nor name of
    // a taxpayer.
    const QString contribId = achado ? achado.Valor() : QString();
    if (!CamposCompromisso::ConferirConflitos(
            Campos(), novo, FCompromisso, QString::number(FID), [&] { return contribId; }, false))
        return;
    CamposCompromisso::Ler(Campos(), FCompromisso);
    FCompromisso.ContribId = contribId;
    FCompromisso.ContribNome =
        contribId.isEmpty() ? QString() : item.section(QLatin1Char('-'), 1).trimmed();
    QString incluido;
    // When the writing fails the dialog stays open with its fields filled, and no notice goes out.
    if (!CamposCompromisso::Gravar(FCompromisso, novo, FID, &incluido))
        return;
    // From here on ID() gives the caller the number of the inserted appointment.
    if (novo)
        FID = incluido.toLongLong();
    NotificarEvento(QStringLiteral("Compromisso"));
    AvisarAgenda(EAvisoAgenda::CompromissoSalvo);
    accept();
}

// FID is never 0 here, because the button is disabled both for a new appointment and when Carregar
// finds the record gone.
void TfrmCompromisso::btnExcluirClick()
{
    if (!CamposCompromisso::ConfirmarExclusao())
        return;
    const ResultadoSimples r = FCompromisso.Excluir(FID);
    if (!r) {
        MostrarErro(r.Erro());
        return;
    }
    accept();
}
