#pragma once
#include "core/Currency.h"
#include "core/MessageBox.h"
#include "core/Skin.h"
#include <QDate>
#include <QDialog>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>

class QCalendarWidget;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QWidget;

namespace qv {

// Small pieces every cash window shares.

// A date box with its "..." button and pop-up calendar: the button shows a hidden calendar and
// hides a shown one; a click on a day writes the date into the box and hides the calendar.
void wireDatePicker(QLineEdit* box, QPushButton* button, QCalendarWidget* calendar);
void setDateBox(QLineEdit* box, QCalendarWidget* calendar, const QDate& date);

// The required-field message ("El campo X es obligatorio", critical, "Campo Obligatorio") with
// the focus on the control; always false.
bool refuseRequired(QWidget* control, const QString& campo);
// A date read from a box; a blank or a text that is not a date gets the required-field message.
bool readDateBox(QLineEdit* box, const QString& campo, QDate* out);
// A choice of a list (a non-editable combo, or an editable one whose text matches an item):
// the item data, or the required-field message.
bool readChoice(QComboBox* combo, const QString& campo, int* out);

// Appends the "all" item (item data 0) to a list and selects it.
void addAllItem(QComboBox* combo, const QString& text);

// The result of a save: true for an id; otherwise its message with the critical icon.
bool acceptResult(int result);
// A refused document: the window's own message and, below it, the reason of the result code.
void showSaveFailure(const QString& message, int result);
// A stored money document as the messages name it: "<documento> (id <id>)". These documents
// carry no number of their own (the voucher number typed with one is the clerk's), and an id is
// no number: it steps as the server gives it, by three on a cluster.
QString documentoConId(const QString& documento, int id);
// What a save stored: "Se registró <documento> (id <id>) por $ <monto>" (information icon),
// shown before the document is printed so that every button that stores it says so.
void showSaved(const QString& documento, int id, Currency monto);
// Prints a stored document through the by-id report window.
void printDocument(const QString& report, const QString& caption, int id);

// Amount boxes: whole text selected on focus, keys checked by the core's number box rules (a "."
// typed becomes ","; what cannot make a number is refused with a message naming `campo`), a text
// that is not a number on leaving becomes "0" (or the text restoreText gives).
void wireAmountBox(QLineEdit* box, std::function<QString()> restoreText = {}, const QString& campo = QString());
// Whole-number boxes (counts, numbers): the same, a decimal refused ("ingrese un número entero").
void wireWholeNumberBox(QLineEdit* box, const QString& campo = QString());

// A value list's columns as wide as their longest value or caption, never narrower than
// `leastWidth`; the last column takes no room it does not need (the list scrolls sideways where
// the window is narrower), so names show whole and no wide empty column stands beside them.
// keepInSight: a column (the amount of a line list) that the others may not push out of the
// list's width; -1 lets the list scroll sideways instead.
void fitListColumns(QTreeWidget* list, int leastWidth, int keepInSight = -1);

} // namespace qv

class QShowEvent;

namespace qv {

// Base of the cash windows: the window loads itself (skin, lists, its business object) each
// time it is opened, after its opener set its properties, inside the usual error handler.
class CashDialog : public QDialog {
    Q_OBJECT
public:
    explicit CashDialog(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* e) override;
    virtual void load() = 0;
};

} // namespace qv
