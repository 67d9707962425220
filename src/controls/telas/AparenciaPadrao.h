#pragma once
// The standard look of the screens: the standard grid and edit boxes, the fixed layout pass, the
// colour-scheme pass by Tag, the scheme's tab colours and a few small routines.

class QLineEdit;
class QTabWidget;
class QTableView;
class QTableWidget;
class QWidget;
class TEsquemaCores;

// In a namespace of their own: `Arredonda` would otherwise hide the rounding mode of money values.
namespace Aparencia {

// Standard grid: header row, one empty data row, Tahoma 8, light-blue whole-row selection;
// cells editable only with `aEdit`.
void MontaGridPadrao(QTableWidget* grid, bool aEdit, bool aGroup);
// The same look on a grid over a model, whose rows it leaves alone; the sort indicator shows
// only where the grid sorts.
void MontaGridPadrao(QTableView* grid, bool aEdit);
// Search box with its prompt, 60 characters.
void MontaEditPadrao(QLineEdit* edit);
// Money field: takes only digits, the thousands point and one decimal comma (a leading minus
// when `negativo`); anything else typed or pasted is refused.
void MontaEditValor(QLineEdit* edit, bool negativo = false);
// Form field, 60 characters; light grey when disabled.
void MontaEditPadraoCadastro(QLineEdit* edit);
// Form field with a button: as above, length limit left as designed.
void MontaBtnEditPadraoCadastro(QLineEdit* edit);

// The fixed look on every component of the form (exact classes only; subclasses untouched).
void AplicaLayout(QWidget* formulario);
void FormataADVPageControl(QTabWidget* pager);

// The scheme's colours on the components of the form, chosen by Tag and exact class. A colour
// text that is not a colour is logged and left out; the pass goes on.
void AplicaCores(QWidget* formulario, const TEsquemaCores& esquema);
// Hook called by screens when shown: changes nothing.
void AplicaCoresForm(QWidget* formulario);

// Tabs drawn in the current scheme's editing colours (the selected tab).
void CorPageControl(QTabWidget* pager);

// Rounded corners (20-pixel ellipse) and an inner text margin of 5 pixels for edit boxes.
void Arredonda(QWidget* controle);

// Vertical dots per inch of the default printer (QPrinter's own when there is none).
int GetPixelsPerInchY();

}   // namespace Aparencia
