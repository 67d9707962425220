#pragma once
// What the two protocol editors (a new protocol and a changed one) build and check alike: the
// "Salvar"/"Cancelar" bar, the addressee's fields, the item grid's picker, the checks before
// saving and the protocol filled from the grid.

class QEvent;
class QFormLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class QWidget;
class TExercicio;
class TGradeItensProtocolo;
class TMOFlatButton;
struct STR_PTC;

namespace EditorProtocolo {

// The bar at the top: "Salvar" and "Cancelar", then space.
void MontarBarra(QWidget* dono, QVBoxLayout* layout, TMOFlatButton*& salvar,
                 TMOFlatButton*& cancelar);
// The bold "Destinatário" title and the form of the addressee's fields under it.
QFormLayout* MontarDestinatario(QWidget* dono, QVBoxLayout* layout);
// The "Endereço" and "Telefone" rows.
void MontarContato(QWidget* dono, QFormLayout* campos, QLabel*& endereco, QLabel*& telefone);
// The "Assunto" row, of up to `maximo` characters.
QLineEdit* MontarAssunto(QWidget* dono, QFormLayout* campos, int maximo);
// F12 in the grid opens the standard descriptions over `dono`; the grid's way out is `salvar`.
void LigarGrade(QWidget* dono, TGradeItensProtocolo* grade, QWidget* salvar);

// A protocol needs an item and a subject; false (told, the field focused) when one is missing.
bool ConferirItensEAssunto(TGradeItensProtocolo* grade, QLineEdit* assunto, int total);
// The date and time of now, the office (of the exercise's parameters) as sender, the subject
// and the first `total` items.
void PreencherProtocolo(const TExercicio& exercicio, STR_PTC& p, const TGradeItensProtocolo& grade,
                        int total, const QLineEdit* assunto);

// A focus-out of the user leaving a field (Tab, a click elsewhere, a shortcut), not of a message
// box, a pop-up or another window taking the focus: the protocol dialogs check a field only then.
bool SaidaDoUsuario(const QEvent* e);

}   // namespace EditorProtocolo
