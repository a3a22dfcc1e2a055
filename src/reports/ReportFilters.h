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
// The date of a box (dd/mm/yyyy). A text that is not a date shows "La fecha <which> no es una
// fecha válida", puts the focus on the box and answers false.
bool readDateField(QLineEdit* box, const QString& which, QDate* out);

// The supplier list of the filters: type-ahead, the typed name selected on leaving (any letter
// case) or cleared, and the chosen supplier's id shown in the code box.
void wireSupplierList(QComboBox* list, QLineEdit* code);
// Fills it from "getProveedores"(2), with nothing chosen.
void fillSupplierList(QComboBox* list);

// Appends the "all" item (item data 0) and selects it.
void appendAllItem(QComboBox* combo, const QString& text);
// The item data of the chosen item of a list; for a list that takes typed text, the item whose
// whole text (any letter case) is the typed text. 0 when nothing is chosen.
int chosenId(const QComboBox* combo);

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
