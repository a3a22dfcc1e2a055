#pragma once
#include "core/DateCriterion.h"
#include "core/Numbers.h"

#include <QDate>
#include <QLineEdit>

namespace qv::purchasing {
// The default of the date criteria of the order and pre-order searches: the first day of the
// current month ("desde") or its last day ("hasta").
inline QDate fechaPorDefecto(bool hasta)
{
    const QDate hoy = QDate::currentDate();
    return hasta ? QDate(hoy.year(), hoy.month(), hoy.daysInMonth()) : QDate(hoy.year(), hoy.month(), 1);
}
// Leaving a criterion box that holds no date (a blank one: a text that is not a date is refused
// by the date box rule before this runs) puts the default in it.
inline void fechaAlSalir(QLineEdit* box, bool hasta)
{
    QDate d;
    if (!parseDate(typedDateText(box->text()), &d)) box->setText(formatDate(fechaPorDefecto(hasta)));
}
// Reads a criterion box for a search: a blank box gets the default, written in it, so a search
// always sends a date the box shows; a text that is no date is refused in words, the focus back
// in the box, and answers false.
inline bool fechaDeCriterio(QLineEdit* box, bool hasta, QDate* out) { return readDateBoxOr(box, out, fechaPorDefecto(hasta)); }
} // namespace qv::purchasing
