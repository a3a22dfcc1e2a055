#pragma once
#include "core/InputBoxes.h"
#include "core/Numbers.h"

#include <QDate>
#include <QLineEdit>

namespace qv {

// A date box whose blank stands for a date of the window's own (a search's month, today): a
// blank box gets that date written in it and is read as it; any other text is read by
// readDateBox, so a text that is no date is refused in words with the focus back in the box,
// never read as the blank's date.
inline bool readDateBoxOr(QLineEdit* box, QDate* out, const QDate& blank)
{
    if (!readDateBox(box, out, true)) return false;
    if (!out->isValid()) {
        *out = blank;
        box->setText(formatDate(blank));
    }
    return true;
}

} // namespace qv
