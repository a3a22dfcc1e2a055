#pragma once
#include <QDate>

class QCalendarWidget;
class QLineEdit;
class QPushButton;

namespace qv::stock {

// The date boxes of the stock note searches: a "..." button shows or hides its calendar, a day
// clicked there is written into the box and hides it; first and last day of the current month.
void wireMovementCalendar(QPushButton* button, QCalendarWidget* cal, QLineEdit* box);
void setMonthRange(QCalendarWidget* calDesde, QLineEdit* desde, QCalendarWidget* calHasta, QLineEdit* hasta);
// The date a box holds (dd/mm/yyyy); an invalid date when it holds none.
QDate fechaDe(const QLineEdit* box);

} // namespace qv::stock
