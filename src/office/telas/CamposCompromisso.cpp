// The fields of one appointment, shared by the agenda screens.

#include "CamposCompromisso.h"

#include <office/agenda/TCompromisso.h>

#include <controls/telas/AparenciaPadrao.h>
#include <controls/telas/TMOFlatComboBox.h>
#include <platform/ServicoDialogos.h>
#include <registry/TContribuinte.h>

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTimeEdit>

namespace {

// Builds, lays out, fills, reads and checks the fields of one appointment for the screens that
// edit it. CriarCampos makes the widgets and Campos hands them on as a TCamposCompromisso, the
// bundle of pointers that the functions of the namespace work on, so a screen with widgets of its
// own can use them too. Mostrar and Ler move the same values between the widgets and a
// TCompromisso as text in the two formats below. ConferirTermino and ConferirConflitos have to
// pass before Ler overwrites the stored values and Gravar writes them.
const QString FORMATO_HORA = QStringLiteral("HH:mm:ss");
const QString FORMATO_DATA = QStringLiteral("dd/MM/yyyy");

}   // namespace

// Must run before Campos, which would otherwise hand on null pointers. The widgets belong to
// `pai`, which frees them.
void TCamposCompromissoTela::CriarCampos(QWidget* pai, int alturaObservacoes)
{
    dtpData = new QDateEdit(pai);
    dtpData->setObjectName(QStringLiteral("dtpData"));
    dtpData->setDisplayFormat(FORMATO_DATA);
    dtpData->setCalendarPopup(true);
    tmpInicio = new QTimeEdit(pai);
    tmpInicio->setObjectName(QStringLiteral("tmpInicio"));
    tmpInicio->setDisplayFormat(FORMATO_HORA);
    tmpTermino = new QTimeEdit(pai);
    tmpTermino->setObjectName(QStringLiteral("tmpTermino"));
    tmpTermino->setDisplayFormat(FORMATO_HORA);
    cbContribuinte = new TMOFlatComboBox(pai);
    cbContribuinte->setObjectName(QStringLiteral("cbContribuinte"));
    cbContribuinte->setMinimumWidth(320);
    edtResponsavel = new QLineEdit(pai);
    edtResponsavel->setObjectName(QStringLiteral("edtResponsavel"));
    edtTelefone = new QLineEdit(pai);
    edtTelefone->setObjectName(QStringLiteral("edtTelefone"));
    edtLocal = new QLineEdit(pai);
    edtLocal->setObjectName(QStringLiteral("edtLocal"));
    for (QLineEdit* e : {edtResponsavel, edtTelefone, edtLocal})
        Aparencia::MontaEditPadraoCadastro(e);
    edtResponsavel->setMaxLength(40);
    // Accepts digits, parentheses, spaces and hyphens, as in "(11) 5555-0000"; the star lets the
    // field stay empty, since the phone is optional. The validator is a child of the field and
    // goes with it.
    edtTelefone->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9() \\-]*")), edtTelefone));
    memObservacoes = new QPlainTextEdit(pai);
    memObservacoes->setObjectName(QStringLiteral("memObservacoes"));
    memObservacoes->setMaximumHeight(alturaObservacoes);
}

TCamposCompromisso TCamposCompromissoTela::Campos() const
{
    // Filled by position, so this order has to follow the declaration of TCamposCompromisso: the
    // three QLineEdit pointers could be swapped without any error from the compiler.
    return {dtpData,        tmpInicio,   tmpTermino, cbContribuinte,
            edtResponsavel, edtTelefone, edtLocal,   memObservacoes};
}

namespace CamposCompromisso {

// Labels take the even rows and their fields the odd row below, in the same column and with the
// same span; a field that moves has to take its label along.
void DisporEmQuatroColunas(QGridLayout* grade, QWidget* pai, const TCamposCompromisso& c)
{
    const auto rotulo = [pai](const QString& texto) { return new QLabel(texto, pai); };
    grade->addWidget(rotulo(QStringLiteral("Data (*)")), 0, 0);
    grade->addWidget(rotulo(QStringLiteral("Início (*)")), 0, 1);
    grade->addWidget(rotulo(QStringLiteral("Término (*)")), 0, 2);
    grade->addWidget(rotulo(QStringLiteral("Contribuinte (*)")), 0, 3);
    grade->addWidget(c.Data, 1, 0);
    grade->addWidget(c.Inicio, 1, 1);
    grade->addWidget(c.Termino, 1, 2);
    grade->addWidget(c.Contribuinte, 1, 3);
    grade->addWidget(rotulo(QStringLiteral("Responsável pelo atendimento (*)")), 2, 0, 1, 2);
    grade->addWidget(rotulo(QStringLiteral("Telefone")), 2, 2);
    grade->addWidget(rotulo(QStringLiteral("Local")), 2, 3);
    grade->addWidget(c.Responsavel, 3, 0, 1, 2);
    grade->addWidget(c.Telefone, 3, 2);
    grade->addWidget(c.Local, 3, 3);
    grade->addWidget(rotulo(QStringLiteral("Observações (Máximo de 255 caracteres)")), 4, 0, 1, 4);
    grade->addWidget(c.Observacoes, 5, 0, 1, 4);
    // Only the taxpayer's column takes the spare width; the date and time columns keep their
    // natural size.
    grade->setColumnStretch(3, 1);
}

QTime TerminoPara(const QTime& inicio)
{
    // Adding an hour from 23:00 on would leave the day, so the end stops at 23:59:59. A start of
    // 22:15:30 gives 23:15:30, while 23:10:00 gives 23:59:59.
    if (inicio.hour() >= 23)
        return QTime(23, 59, 59);
    return QTime(inicio.hour() + 1, inicio.minute(), inicio.second());
}

bool ConferirTermino(const TCamposCompromisso& c)
{
    // Compared as text, which orders like the time because each part has two digits: "09:30:00"
    // comes before "10:00:00". Equal times fail too, so an appointment lasts at least one second.
    if (c.Termino->time().toString(FORMATO_HORA) <= c.Inicio->time().toString(FORMATO_HORA)) {
        MostrarAviso(
            QStringLiteral("Hora de término do compromisso inferior ou igual à hora de início."));
        c.Termino->setFocus();
        return false;
    }
    return true;
}

void LimparHorarioETextos(const TCamposCompromisso& c)
{
    {
        // Holds back the start's change signal, on which a screen may recompute the end; the end
        // is set explicitly right after.
        const QSignalBlocker b(c.Inicio);
        c.Inicio->setTime(QTime(9, 0));
    }
    c.Termino->setTime(QTime(10, 0));
    c.Responsavel->clear();
    c.Telefone->clear();
    c.Local->clear();
    c.Observacoes->clear();
}

void Mostrar(const TCamposCompromisso& c, const TCompromisso& compromisso)
{
    // The text must be dd/MM/yyyy. One that can't be parsed gives an invalid date, which the date
    // field ignores, keeping the date it had; the times below behave alike.
    c.Data->setDate(QDate::fromString(compromisso.Data, FORMATO_DATA));
    {
        // The stored end must be shown, not one derived from the start, so the start changes
        // without its signal and the end is set after it.
        const QSignalBlocker b(c.Inicio);
        c.Inicio->setTime(QTime::fromString(compromisso.HoraInicio, FORMATO_HORA));
    }
    c.Termino->setTime(QTime::fromString(compromisso.HoraTermino, FORMATO_HORA));
    c.Responsavel->setText(compromisso.RespNome);
    c.Telefone->setText(compromisso.RespTelefone);
    c.Local->setText(compromisso.LocalCompromisso);
    c.Observacoes->setPlainText(compromisso.Observacoes);
}

// Writes the date and times in the same formats that ConferirConflitos compares with. Calling it
// before those checks would make the typed values equal to the stored ones and hide that the
// appointment had moved.
void Ler(const TCamposCompromisso& c, TCompromisso& compromisso)
{
    compromisso.Data = c.Data->date().toString(FORMATO_DATA);
    compromisso.HoraInicio = c.Inicio->time().toString(FORMATO_HORA);
    compromisso.HoraTermino = c.Termino->time().toString(FORMATO_HORA);
    compromisso.RespNome = c.Responsavel->text();
    compromisso.RespTelefone = c.Telefone->text();
    compromisso.LocalCompromisso = c.Local->text();
    compromisso.Observacoes = c.Observacoes->toPlainText();
}

// Asks the registry for the id of one item after another until one matches, so a long box can cost
// as many lookups as it has items. A lookup that fails counts as no match and isn't reported.
int IndiceDoContribuinte(const TExercicio& exercicio, const QComboBox* caixa,
                         const QString& contribId)
{
    TContribuinte registro(exercicio);
    for (int i = 0; i < caixa->count(); ++i) {
        // The CPF is the text before the first hyphen: "12345678901 - Ana" gives "12345678901".
        const QString cpf = caixa->itemText(i).section(QLatin1Char('-'), 0, 0).trimmed();
        const Resultado<QString> id = registro.PesquisarCpf(cpf);
        // The test for an empty id keeps an unregistered CPF from matching an empty `contribId`.
        if (id && !id.Valor().isEmpty() && id.Valor() == contribId)
            return i;
    }
    return -1;
}

// `atual` must still hold the values as stored, because comparing them with the fields decides
// which checks run on a change. A query that fails stops the save just like a conflict, but with
// the error shown and no field focused.
bool ConferirConflitos(const TCamposCompromisso& c, bool novo, const TCompromisso& atual,
                       const QString& idAtual, const std::function<QString()>& contribId,
                       bool exigirResponsavel)
{
    const QString dia = c.Data->date().toString(FORMATO_DATA);
    const QString inicio = c.Inicio->time().toString(FORMATO_HORA);
    const QString termino = c.Termino->time().toString(FORMATO_HORA);
    // The query gets only the taxpayer and the day, not this appointment's id, so it is made for a
    // new appointment or a new day and not for one staying on its own day.
    if (novo || dia != atual.Data) {
        const QString id = contribId();
        // Without a registered taxpayer there is nobody to look up, and the check is passed over.
        if (!id.isEmpty()) {
            const Resultado<bool> conflito =
                TCompromisso::VerificarConflitoAgendaContribuinte(atual.Exercicio(), id, dia);
            if (!conflito) {
                MostrarErro(conflito.Erro());
                return false;
            }
            if (conflito.Valor()) {
                MostrarInformacao(
                    QStringLiteral("Já existe um compromisso para este contribuinte nesta data."));
                c.Data->setFocus();
                return false;
            }
        }
    }
    if (exigirResponsavel && c.Responsavel->text().trimmed().isEmpty()) {
        MostrarInformacao(QStringLiteral("Informe o responsável do compromisso."));
        c.Responsavel->setFocus();
        return false;
    }
    // Changing the end from 10:00:00 to 10:30:00 is enough to ask again. The appointment's own id
    // goes along on a change; a new one has none yet and sends an empty text.
    if (novo || dia != atual.Data || inicio != atual.HoraInicio || termino != atual.HoraTermino) {
        const Resultado<bool> conflito = TCompromisso::VerificarConflitoAgendaResponsavel(
            atual.Exercicio(), novo ? QString() : idAtual, c.Responsavel->text(), dia, inicio,
            termino);
        if (!conflito) {
            MostrarErro(conflito.Erro());
            return false;
        }
        if (conflito.Valor()) {
            MostrarInformacao(
                QStringLiteral("O horário deste compromisso conflita com outro compromisso."));
            if (novo)
                c.Inicio->setFocus();
            else
                c.Data->setFocus();
            return false;
        }
    }
    return true;
}

// A change goes by the `id` argument, not by the Id inside `compromisso`. `incluido` may be null
// and is written only after a successful insert.
bool Gravar(TCompromisso& compromisso, bool novo, qint64 id, QString* incluido)
{
    if (!novo) {
        const ResultadoSimples r = compromisso.Alterar(id);
        if (!r) {
            MostrarErro(r.Erro());
            return false;
        }
        return true;
    }
    const Resultado<QString> r = compromisso.Incluir();
    if (!r) {
        // Leaves no id on an appointment that was not inserted, so a caller that tells new ones by
        // the empty id still sees it as new.
        compromisso.Id.clear();
        MostrarErro(r.Erro());
        return false;
    }
    if (incluido)
        *incluido = r.Valor();
    return true;
}

bool ConfirmarExclusao()
{
    PedidoDialogo p;
    p.tipo = TipoDialogo::Pergunta;
    p.titulo = QStringLiteral("Atenção");
    p.texto = QStringLiteral("Confirma a exclusão deste compromisso?");
    p.botoes = {RespostaDialogo::Sim, RespostaDialogo::Nao};
    p.padrao = RespostaDialogo::Nao;
    // Closing the box or any answer other than "Sim" counts as a refusal.
    return Dialogos().Mostrar(p) == RespostaDialogo::Sim;
}

}   // namespace CamposCompromisso
