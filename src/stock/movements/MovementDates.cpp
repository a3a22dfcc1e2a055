/*
 * Links date boxes to their pop-up calendars and converts between box text and dates. Both writers
 * use formatDate, and fechaDe reads the text back through typedDateText and parseDate.
 */
#include "stock/movements/MovementDates.h"

#include "core/Numbers.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include "core/InputBoxes.h"

namespace qv::stock {

void wireMovementCalendar(QPushButton* button, QCalendarWidget* cal, QLineEdit* box)
{
    QObject::connect(button, &QPushButton::clicked, cal, [cal] { cal->setVisible(!cal->isVisible()); });
    QObject::connect(cal, &QCalendarWidget::clicked, box, [cal, box](const QDate& d) {
        box->setText(formatDate(d));
        cal->hide();
    });
}

void setMonthRange(QCalendarWidget* calDesde, QLineEdit* desde, QCalendarWidget* calHasta, QLineEdit* hasta)
{
    const QDate hoy = QDate::currentDate();
    const QDate d(hoy.year(), hoy.month(), 1);
    // daysInMonth follows the month and leap years: in February 2024 the range runs from 1 to 29.
    const QDate h(hoy.year(), hoy.month(), hoy.daysInMonth());
    calDesde->setSelectedDate(d);
    calHasta->setSelectedDate(h);
    desde->setText(formatDate(d));
    hasta->setText(formatDate(h));
    calDesde->hide();
    calHasta->hide();
}

QDate fechaDe(const QLineEdit* box)
{
    QDate d;
    // The parsed value counts only if parseDate succeeds; callers test the result with isValid.
    return parseDate(typedDateText(box->text()), &d) ? d : QDate();
}

} // namespace qv::stock
