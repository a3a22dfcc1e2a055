#pragma once
// A line edit typed as a clerk does: entered by Tab, its text selected, the keys typed (or the
// text pasted, which no key check sees), then left by Tab. The refusal of a box's rule speaks
// once the focus change is over, so the events queued by then are run before it answers.
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QString>
#include <QTest>

namespace qvtest {

inline void typeIntoBox(QLineEdit* box, const QString& text, bool pasted = false)
{
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(box, &in);
    box->selectAll();
    if (pasted) box->insert(text);
    else QTest::keyClicks(box, text);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
    QApplication::processEvents();
}

} // namespace qvtest
