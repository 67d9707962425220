#pragma once
// The fields of one appointment as the agenda, the appointment dialog and the workspace's agenda
// tab edit them: date, start, end, taxpayer, responsible, phone, place and notes; filled from an
// appointment, read back into it, emptied, and checked before saving.

#include <QString>
#include <QTime>

#include <functional>

class QComboBox;
class QDateEdit;
class QGridLayout;
class QLineEdit;
class QPlainTextEdit;
class QTimeEdit;
class QWidget;
class TCompromisso;
class TExercicio;
class TMOFlatComboBox;

struct TCamposCompromisso
{
    QDateEdit* Data = nullptr;
    QTimeEdit* Inicio = nullptr;
    QTimeEdit* Termino = nullptr;
    QComboBox* Contribuinte = nullptr;
    QLineEdit* Responsavel = nullptr;
    QLineEdit* Telefone = nullptr;
    QLineEdit* Local = nullptr;
    QPlainTextEdit* Observacoes = nullptr;
};

// The fields as the agenda and the appointment dialog hold them, under these names.
class TCamposCompromissoTela
{
public:
    QDateEdit* dtpData = nullptr;
    QTimeEdit* tmpInicio = nullptr;
    QTimeEdit* tmpTermino = nullptr;
    TMOFlatComboBox* cbContribuinte = nullptr;
    QLineEdit* edtResponsavel = nullptr;
    QLineEdit* edtTelefone = nullptr;
    QLineEdit* edtLocal = nullptr;
    QPlainTextEdit* memObservacoes = nullptr;

protected:
    // The fields created in `pai` with the product's look; the notes at most `alturaObservacoes`
    // high.
    void CriarCampos(QWidget* pai, int alturaObservacoes);
    TCamposCompromisso Campos() const;
};

namespace CamposCompromisso {

// Labels and fields in four columns: date, start, end and taxpayer; responsible, phone and place;
// the notes across.
void DisporEmQuatroColunas(QGridLayout* grade, QWidget* pai, const TCamposCompromisso& c);

// The end an hour after the start, the day's last second from 23:00 on.
QTime TerminoPara(const QTime& inicio);
// False (with the warning, the end focused) when the end is not after the start.
bool ConferirTermino(const TCamposCompromisso& c);

// A new appointment's times (9:00 to 10:00) and empty texts; the date and taxpayer are the
// caller's.
void LimparHorarioETextos(const TCamposCompromisso& c);
// The appointment's date, times and texts; the taxpayer is the caller's.
void Mostrar(const TCamposCompromisso& c, const TCompromisso& compromisso);
// The date, times and texts typed, into the appointment; the taxpayer is the caller's.
void Ler(const TCamposCompromisso& c, TCompromisso& compromisso);
// The item of the taxpayers' box whose CPF is registered under `contribId` in the registry of the
// exercise (-1 when none).
int IndiceDoContribuinte(const TExercicio& exercicio, const QComboBox* caixa,
                         const QString& contribId);

// The checks before saving `atual` (`idAtual` its id, `novo` when it is being inserted): the
// taxpayer's appointment that day (`contribId` asked only then), the responsible when
// `exigirResponsavel`, and the responsible's clash. False (told, the field focused) on the
// first that fails.
bool ConferirConflitos(const TCamposCompromisso& c, bool novo, const TCompromisso& atual,
                       const QString& idAtual, const std::function<QString()>& contribId,
                       bool exigirResponsavel);

// The appointment written: changed under `id`, or inserted when `novo` (its id cleared when that
// fails; `incluido` gets the new one). False (told) when it could not be written.
bool Gravar(TCompromisso& compromisso, bool novo, qint64 id, QString* incluido = nullptr);
// "Confirma a exclusão deste compromisso?", "Não" by default.
bool ConfirmarExclusao();

}   // namespace CamposCompromisso
