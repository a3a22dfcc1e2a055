#pragma once
#include "core/Currency.h"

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

// A typed grid cell for a numeric column (`column` the column's type): answers in *out the value
// to store, or shows the message and answers false so that the cell keeps its old value. Texts
// of other columns pass as typed.
bool acceptNumericCell(const QVariant& typed, QMetaType column, QVariant* out, const QString& campo = QString());

// Date and amount boxes checked as the user leaves them: a text that is not a valid value is
// refused with the message and the box gets back the value it had when the user entered it.
// Date boxes are the line edits marked here or named as the forms name them (txtFec..., txtDate...,
// txtDesde/txtHasta...); amount boxes are those marked here.
void markDateBox(QLineEdit* box);
void markAmountBox(QLineEdit* box, const QString& campo = QString());
// Marks the form's line edits of these object names (those it has) as amount boxes.
void markAmountBoxes(QWidget* form, std::initializer_list<const char*> names);
bool isDateBox(const QWidget* w);
bool isAmountBox(const QWidget* w);

// Installs the application-wide input rules: the check of date and amount boxes on leaving them,
// and a mouse wheel that scrolls the form instead of changing a combo or number box that does
// not have the focus.
void installInputGuards(QApplication& app);

} // namespace qv
