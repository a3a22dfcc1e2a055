#pragma once
#include "core/Currency.h"
#include "core/MessageBox.h"

#include <QDate>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <initializer_list>

class QApplication;
class QLineEdit;
class QWidget;

// What a user types as a date, an amount or a quantity, read in one place: a text that is not a
// valid value is refused with a Spanish message and never read as something else.
namespace qv {

// "Ingrese una fecha válida".
QString invalidDateMessage();
// A date as typed into a date box, written with its slashes: the day, month and year typed as
// digits alone ("28122026", "281226") are "28/12/2026" and "28/12/26"; any other text is left as
// it is ("28/12/2026"). Every date box reads what it is typed through this and parseDate.
QString typedDateText(const QString& text);
// The message for a text that is not a number in the Argentine form; `campo` names the field.
QString invalidNumberMessage(const QString& campo = QString());

// Reads a typed amount or quantity ("1.234,56"). A text that is not one shows the message and
// answers false, leaving *out alone. A blank text reads as zero when `blankIsZero`.
bool acceptAmount(const QString& text, Currency* out, const QString& campo = QString(), bool blankIsZero = false);
bool acceptNumber(const QString& text, double* out, const QString& campo = QString(), bool blankIsZero = false);

// Reads a date box: a date that does not exist shows "Ingrese una fecha válida", puts the focus
// back in the box and answers false. A blank box answers false too, unless `blankOk` (then *out
// becomes an invalid date).
bool readDateBox(QLineEdit* box, QDate* out, bool blankOk = false);
// Reads an amount or quantity box the same way (blank reads as zero).
bool readAmountBox(QLineEdit* box, Currency* out, const QString& campo = QString());
bool readNumberBox(QLineEdit* box, double* out, const QString& campo = QString());

// The number boxes of a form checked before a save reads them: the first (enabled, editable)
// whose text is not a number under its own rules shows that box's message, gets the focus and
// answers false, so that no such text is ever read as 0 or as another number.
bool checkNumberBoxes(QWidget* form);

// A typed grid cell for a numeric column (`column` the column's type): answers in *out the value
// to store, or shows the message and answers false so that the cell keeps its old value. Texts
// of other columns pass as typed.
bool acceptNumericCell(const QVariant& typed, QMetaType column, QVariant* out, const QString& campo = QString());

// How a number box or grid cell reads what is typed: decimals and no sign unless these say
// otherwise. The one rule of typed numbers: in every box and cell for decimals a typed full stop
// enters the decimal comma ("2.5" is two and a half), unless what follows shows it grouped
// thousands ("1.000,50", "1.000.000" are kept as typed); in a whole-number box full stops group
// thousands. NumberDotIsComma, which once asked for this, is what every decimal box does now.
enum NumberInput : int { NumberDecimals = 0, NumberNegative = 1, NumberWhole = 2, NumberDotIsComma = 4 };

// A complete text typed under `rules` as that rule reads it: for decimals a lone full stop is
// the comma (dotAsComma); a whole number's text is unchanged.
QString typedNumberText(const QString& text, int rules);

// Why a complete typed text is not a number under `rules` (empty when it is one; a blank text
// is one). Full stops must group thousands ("2.5" or "1.00,5" as they stand are refused, never
// read as 25 or 100,5). The message names `campo` when given.
QString numberProblem(const QString& text, int rules, const QString& campo = QString());
// Why a text being typed can never become a number under `rules` (empty while it still can:
// "", "-", "12," pass).
QString typingProblem(const QString& text, int rules, const QString& campo = QString());
// The message for a minus sign where no negative number is allowed.
QString negativeNumberMessage(const QString& campo = QString());

// Date and number boxes checked as the user types and leaves them. A refusal never outlives the
// entry it refused, and what a box shows after it is what it is read as:
// - A key that cannot make a value is refused at once with the box's message, and with it the
//   entry it ends: the box gets back the value it held when the entry began (when the box was
//   entered; empty if it was empty), selected, and that is its value, read as such by its
//   leaving, "Agregar" or a save. A part of the refused entry is never a value ("12a" typed over
//   100 leaves 100, never 12). The keys typed behind the refused one before the message was seen
//   are dropped with it ("2,5" typed in one burst into a whole-number box that held 0 leaves 0).
//   Nothing of the refusal is remembered: the clerk's next entry (keys, select-all and keys,
//   Backspace, Delete, a paste) is judged afresh.
// - A text that is not a valid value when the clerk leaves the box (a pasted one, "31/02/2026",
//   a percentage of 100) is refused with the message, the box gets back the value it had when
//   entered and the focus returns to it.
// What the window hears after a value refused on leaving: nothing. The box's leaving is not passed
// on (no FocusOut to the box, no editingFinished: the window's own leave step does not run), the
// mouse press that took the focus from the box does not act, and textChanged reports the value
// given back, which is what the box held when entered. A window computes what it adds, edits or
// stores from what its boxes hold at that moment, never from figures a leave step left.
// Date boxes are the line edits marked here or named as the forms name them (txtFec..., txtDate...,
// fcoFecha..., txtDesde/txtHasta...); number boxes are those marked here. Marking a box installs
// the input rules of installInputGuards when they are not installed yet.
void markDateBox(QLineEdit* box);
void markNumberBox(QLineEdit* box, const QString& campo = QString(), int rules = NumberDecimals);
// A grid's cell editor for a number column: its keys are checked as a number box's are (the
// grid reads the whole number when it commits the cell).
void markCellEditor(QLineEdit* editor, const QString& campo, int rules);
// A number typed where a full stop may stand for the decimal comma (NumberDotIsComma): a lone
// full stop in a number without a comma is the comma ("12.5" is 12,5); otherwise full stops
// group thousands, as everywhere ("1.000,50", "1.000.000").
QString dotAsComma(const QString& text);
// Set on a box while the message of a key it refused is shown.
inline constexpr const char* kRefusingKeyProperty = "qvRechazandoTecla";
// A count box (the packages of a document or of a package line): a whole number, no sign.
// readCountBox reads it as readNumberBox does ("2,5" is refused in words, the focus back in the
// box) and answers the whole count.
void markCountBox(QLineEdit* box, const QString& campo = QString());
bool readCountBox(QLineEdit* box, int* out, const QString& campo = QString());
// A percentage box (a discount, a bonus): a number box for decimals whose value of 100 or more is
// refused with `message` (shown with `icon`) when the box is left, the box getting back the value
// it had, and when it is read (readNumberBox, checkNumberBoxes), so that nothing is computed with it.
void markPercentBox(QLineEdit* box, const QString& campo, const QString& message, int icon = vbInformation);
// An amount box: decimals, no sign.
void markAmountBox(QLineEdit* box, const QString& campo = QString());
// Marks the form's line edits of these object names (those it has) as amount boxes.
void markAmountBoxes(QWidget* form, std::initializer_list<const char*> names);
bool isDateBox(const QWidget* w);
bool isAmountBox(const QWidget* w);
// The rules of a number box (-1 when the widget is none).
int numberRules(const QWidget* w);

// Installs the application-wide input rules: the check of date and number boxes as they are
// typed and left; calendars that take no typed date of their own (the date box beside them
// does); grids that do not wrap a number onto two lines and whose plain cells are edited through
// the cell delegate; and the wheel guard (core/WheelGuard.h): the mouse wheel scrolls the form and
// changes only a spin or date box that the user clicked, or a combo's list the user opened.
void installInputGuards(QApplication& app);

// Sets the program's locale, Spanish (Argentina), for Qt's own widgets and texts.
void useArgentineLocale();

} // namespace qv
