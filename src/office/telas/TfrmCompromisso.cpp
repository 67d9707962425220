// One appointment inserted, changed or deleted outside the agenda.

#include "TfrmCompromisso.h"

#include <common/Relogio.h>
#include <office/agenda/AvisoAgenda.h>
#include <controls/NotificacaoEvento.h>
#include <controls/telas/AparenciaPadrao.h>
#include <controls/telas/TMOFlatButton.h>
#include <controls/telas/TMOFlatComboBox.h>
#include <platform/ServicoDialogos.h>
#include <registry/TContribuinte.h>

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

const QString FORMATO_HORA = QStringLiteral("HH:mm:ss");
const QString FORMATO_DATA = QStringLiteral("dd/MM/yyyy");

QTime TerminoPara(const QTime& inicio)
{
    if (inicio.hour() >= 23)
        return QTime(23, 59, 59);
    return QTime(inicio.hour() + 1, inicio.minute(), inicio.second());
}

}   // namespace

TfrmCompromisso::TfrmCompromisso(qint64 id, const QDate& dia, QWidget* parent)
    : TfrmMOFormBase(parent), FID(id)
{
    setObjectName(QStringLiteral("frmCompromisso"));
    SetTitulo(id == 0 ? QStringLiteral("Incluir compromisso") : QStringLiteral("Compromisso"));
    // A dialog with its own frame, unlike the tool tabs.
    setWindowFlag(Qt::FramelessWindowHint, false);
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
    dtpData = new QDateEdit(this);
    dtpData->setObjectName(QStringLiteral("dtpData"));
    dtpData->setDisplayFormat(FORMATO_DATA);
    dtpData->setCalendarPopup(true);
    tmpInicio = new QTimeEdit(this);
    tmpInicio->setObjectName(QStringLiteral("tmpInicio"));
    tmpInicio->setDisplayFormat(FORMATO_HORA);
    tmpTermino = new QTimeEdit(this);
    tmpTermino->setObjectName(QStringLiteral("tmpTermino"));
    tmpTermino->setDisplayFormat(FORMATO_HORA);
    cbContribuinte = new TMOFlatComboBox(this);
    cbContribuinte->setObjectName(QStringLiteral("cbContribuinte"));
    cbContribuinte->setMinimumWidth(320);
    edtResponsavel = new QLineEdit(this);
    edtResponsavel->setObjectName(QStringLiteral("edtResponsavel"));
    edtTelefone = new QLineEdit(this);
    edtTelefone->setObjectName(QStringLiteral("edtTelefone"));
    edtLocal = new QLineEdit(this);
    edtLocal->setObjectName(QStringLiteral("edtLocal"));
    for (QLineEdit* e : {edtResponsavel, edtTelefone, edtLocal})
        Aparencia::MontaEditPadraoCadastro(e);
    edtResponsavel->setMaxLength(40);
    edtLocal->setMaxLength(50);
    edtTelefone->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9() \\-]*")), edtTelefone));
    memObservacoes = new QPlainTextEdit(this);
    memObservacoes->setObjectName(QStringLiteral("memObservacoes"));
    memObservacoes->setMaximumHeight(80);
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
    connect(tmpInicio, &QTimeEdit::timeChanged, this,
            [this](const QTime& t) { tmpTermino->setTime(TerminoPara(t)); });
    tmpTermino->installEventFilter(this);
    connect(memObservacoes, &QPlainTextEdit::textChanged, this, [this] {
        const QString texto = memObservacoes->toPlainText();
        if (texto.size() > 256 || memObservacoes->blockCount() > 5) {
            const QSignalBlocker b(memObservacoes);
            QString cortado = texto.left(256);
            const QStringList linhas = cortado.split(QLatin1Char('\n'));
            if (linhas.size() > 5)
                cortado = linhas.mid(0, 5).join(QLatin1Char('\n'));
            memObservacoes->setPlainText(cortado);
            memObservacoes->moveCursor(QTextCursor::End);
        }
    });

    // Opening: the day (a past one becomes today), the taxpayers, the appointment or a new one.
    const QDate hoje = AgoraLocal().date();
    dtpData->setDate(dia.isValid() && dia >= hoje ? dia : hoje);
    TContribuinte c;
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

bool TfrmCompromisso::eventFilter(QObject* objeto, QEvent* e)
{
    if (objeto == tmpTermino && e->type() == QEvent::FocusOut
        && tmpTermino->time().toString(FORMATO_HORA) <= tmpInicio->time().toString(FORMATO_HORA)) {
        MostrarAviso(
            QStringLiteral("Hora de término do compromisso inferior ou igual à hora de início."));
        tmpTermino->setFocus();
    }
    return TfrmMOFormBase::eventFilter(objeto, e);
}

void TfrmCompromisso::Limpar()
{
    const QDate hoje = AgoraLocal().date();
    if (dtpData->date() < hoje)
        dtpData->setDate(hoje);
    {
        const QSignalBlocker b(tmpInicio);
        tmpInicio->setTime(QTime(9, 0));
    }
    tmpTermino->setTime(QTime(10, 0));
    cbContribuinte->setCurrentIndex(-1);
    edtResponsavel->clear();
    edtTelefone->clear();
    edtLocal->clear();
    memObservacoes->clear();
}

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
        FID = 0;
        FCompromisso.Limpar();
        Limpar();
        btnExcluir->setEnabled(false);
        return;
    }
    dtpData->setDate(QDate::fromString(FCompromisso.Data, FORMATO_DATA));
    {
        const QSignalBlocker b(tmpInicio);
        tmpInicio->setTime(QTime::fromString(FCompromisso.HoraInicio, FORMATO_HORA));
    }
    tmpTermino->setTime(QTime::fromString(FCompromisso.HoraTermino, FORMATO_HORA));
    int escolhido = -1;
    TContribuinte c;
    for (int i = 0; i < cbContribuinte->count() && escolhido < 0; ++i) {
        const QString cpf = cbContribuinte->itemText(i).section(QLatin1Char('-'), 0, 0).trimmed();
        const Resultado<QString> id = c.PesquisarCpf(cpf);
        if (id && !id.Valor().isEmpty() && id.Valor() == FCompromisso.ContribId)
            escolhido = i;
    }
    cbContribuinte->setCurrentIndex(escolhido);
    edtResponsavel->setText(FCompromisso.RespNome);
    edtTelefone->setText(FCompromisso.RespTelefone);
    edtLocal->setText(FCompromisso.LocalCompromisso);
    memObservacoes->setPlainText(FCompromisso.Observacoes);
    btnExcluir->setEnabled(true);
}

void TfrmCompromisso::btnSalvarClick()
{
    if (cbContribuinte->currentIndex() < 0) {
        MostrarInformacao(QStringLiteral("Informe o contribuinte relacionado ao compromisso."));
        cbContribuinte->setFocus();
        return;
    }
    const bool novo = FID == 0;
    const QString dia = dtpData->date().toString(FORMATO_DATA);
    const QString inicio = tmpInicio->time().toString(FORMATO_HORA);
    const QString termino = tmpTermino->time().toString(FORMATO_HORA);
    const QString item = cbContribuinte->currentText();
    TContribuinte c;
    const Resultado<QString> achado =
        c.PesquisarCpf(item.section(QLatin1Char('-'), 0, 0).trimmed());
    const QString contribId = achado ? achado.Valor() : QString();
    if (novo || dia != FCompromisso.Data) {
        if (!contribId.isEmpty()) {
            const Resultado<bool> conflito =
                TCompromisso::VerificarConflitoAgendaContribuinte(contribId, dia);
            if (!conflito) {
                MostrarErro(conflito.Erro());
                return;
            }
            if (conflito.Valor()) {
                MostrarInformacao(
                    QStringLiteral("Já existe um compromisso para este contribuinte nesta data."));
                dtpData->setFocus();
                return;
            }
        }
    }
    if (novo || dia != FCompromisso.Data || inicio != FCompromisso.HoraInicio
        || termino != FCompromisso.HoraTermino) {
        const Resultado<bool> conflito = TCompromisso::VerificarConflitoAgendaResponsavel(
            novo ? QString() : QString::number(FID), edtResponsavel->text(), dia, inicio, termino);
        if (!conflito) {
            MostrarErro(conflito.Erro());
            return;
        }
        if (conflito.Valor()) {
            MostrarInformacao(
                QStringLiteral("O horário deste compromisso conflita com outro compromisso."));
            if (novo)
                tmpInicio->setFocus();
            else
                dtpData->setFocus();
            return;
        }
    }
    FCompromisso.Data = dia;
    FCompromisso.HoraInicio = inicio;
    FCompromisso.HoraTermino = termino;
    FCompromisso.ContribId = contribId;
    FCompromisso.ContribNome =
        contribId.isEmpty() ? QString() : item.section(QLatin1Char('-'), 1).trimmed();
    FCompromisso.RespNome = edtResponsavel->text();
    FCompromisso.RespTelefone = edtTelefone->text();
    FCompromisso.LocalCompromisso = edtLocal->text();
    FCompromisso.Observacoes = memObservacoes->toPlainText();
    if (!novo) {
        const ResultadoSimples r = FCompromisso.Alterar(FID);
        if (!r) {
            MostrarErro(r.Erro());
            return;
        }
    } else {
        const Resultado<QString> r = FCompromisso.Incluir();
        if (!r) {
            FCompromisso.Id.clear();
            MostrarErro(r.Erro());
            return;
        }
        FID = r.Valor().toLongLong();
    }
    NotificarEvento(QStringLiteral("Compromisso"));
    AvisarAgenda(EAvisoAgenda::CompromissoSalvo);
    accept();
}

void TfrmCompromisso::btnExcluirClick()
{
    PedidoDialogo p;
    p.tipo = TipoDialogo::Pergunta;
    p.titulo = QStringLiteral("Atenção");
    p.texto = QStringLiteral("Confirma a exclusão deste compromisso?");
    p.botoes = {RespostaDialogo::Sim, RespostaDialogo::Nao};
    p.padrao = RespostaDialogo::Nao;
    if (Dialogos().Mostrar(p) != RespostaDialogo::Sim)
        return;
    const ResultadoSimples r = FCompromisso.Excluir(FID);
    if (!r) {
        MostrarErro(r.Erro());
        return;
    }
    accept();
}
