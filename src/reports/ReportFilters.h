#pragma once
#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class QCalendarWidget;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace qv {

// What the small report filter dialogs share: period arithmetic, the date field (a text box, its
// "..." button and a pop-up calendar), the "all" item of a list, and the request they hand to a
// fresh report window.

// The first and the last day of a month (month 1..12); the last is the day before the first
// of the following month.
QDate firstOfMonth(int year, int month);
QDate lastOfMonth(int year, int month);
// The purchases information run takes a month as [first day, first day of the next month].
QDate firstOfNextMonth(int year, int month);

// The button shows a hidden calendar and hides a shown one; a click on a day writes the date
// into the box and hides the calendar.
void wireDateField(QLineEdit* box, QPushButton* button, QCalendarWidget* calendar);
void setDateField(QLineEdit* box, QCalendarWidget* calendar, const QDate& date);
// The date of a box, read by the rule of every date box (core/InputBoxes.h typedDateText): typed
// with or without its slashes ("01122026" is 01/12/2026), also before the box is left; the box
// then shows it so written. A text that is not a date ("31/02/2026") shows "La fecha <which> no
// es una fecha válida", puts the focus on the box and answers false.
bool readDateField(QLineEdit* box, const QString& which, QDate* out);

// The supplier list of the filters: type-ahead, the typed name selected on leaving (any letter
// case), and the chosen supplier's id shown in the code box. A filter list (wireFilterList).
void wireSupplierList(QComboBox* list, QLineEdit* code);
// A list a filter is chosen from, where the clerk may type: a typed text that names no entry is
// kept in the list when the clerk leaves it (never emptied into "every one"), so that reading
// the list (readChosenId) refuses it. Call after wireComboFilter.
void wireFilterList(QComboBox* list);
// Fills it from "getProveedores"(2), with nothing chosen.
void fillSupplierList(QComboBox* list);

// Appends the "all" item (item data 0) and selects it.
void appendAllItem(QComboBox* combo, const QString& text);
// The item data of the chosen item of a list; for a list that takes typed text, the item whose
// whole text (any letter case) is the typed text. 0 when nothing is chosen.
int chosenId(const QComboBox* combo);
// The filter a list gives, as chosenId: a blank list is 0 (nothing chosen); a typed text that is
// the whole name of an entry (any letter case) is that entry. A typed text that names no entry
// is refused in words ("<campo>: ninguno de la lista se llama "DISTRIB". Elija uno de la
// lista."), the list gets the focus and opens to choose, and the answer is false: a typo is
// never read as every one.
bool readChosenId(QComboBox* combo, const QString& campo, int* out);

// A report a filter opens: the document report window ("frmAppShowReportById"), the list
// report window ("frmAppShowReport") or the report window with a selection formula
// ("frmAppShowReportWhitSeleccionFormula", titled "Informe"), always a fresh one, shown modally.
struct FilterReport {
    enum Window { ById, List, WithFormula } window = ById;
    QString reportName;
    QString caption;
    QString selectFormula;
    std::optional<int> id;
    std::optional<QDate> desde;
    std::optional<QDate> hasta;
};

void openFilterReport(const FilterReport& report);
// Tests replace who opens the report windows (an empty function restores them).
using FilterReportOpener = std::function<void(const FilterReport&)>;
void setFilterReportOpener(FilterReportOpener opener);

} // namespace qv
