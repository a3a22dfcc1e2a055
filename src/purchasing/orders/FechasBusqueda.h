#pragma once
#include "core/Numbers.h"

#include <QDate>
#include <QLineEdit>

namespace qv::purchasing {
// The date criteria of the order and pre-order searches: a box whose text is not a date (blank
// included) gets the first day of the current month ("desde") or its last day ("hasta"), so a
// search always sends a date the box shows.
inline QDate fechaDeCriterio(QLineEdit* box, bool hasta)
{
    QDate d;
    if (parseDate(box->text(), &d)) return d;
    const QDate hoy = QDate::currentDate();
    d = hasta ? QDate(hoy.year(), hoy.month(), hoy.daysInMonth()) : QDate(hoy.year(), hoy.month(), 1);
    box->setText(formatDate(d));
    return d;
}
} // namespace qv::purchasing
