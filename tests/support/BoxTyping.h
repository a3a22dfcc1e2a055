#pragma once
// A line edit typed as a clerk does: entered by Tab, its text selected, the keys typed (or the
// text pasted, which no key check sees), then left by Tab. The refusal of a box's rule speaks
// once the focus change is over, so the events queued by then are run before it answers.
#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MessageRecorder.h"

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

// A text typed (or pasted) into a box whose rule refuses it, and what the box keeps.
struct RefusedText {
    const char* box;
    const char* text;
    bool pasted;
    const char* kept;
};

// Each case typed into its box of `form` is refused in words (the recorder's `shown` gets a
// message) and the box keeps its value; `unchanged` checks what must not move, the totals.
template <class Recorder>
void expectEachRefused(QWidget* form, Recorder& said, std::initializer_list<RefusedText> cases,
                       const std::function<void()>& unchanged)
{
    for (const RefusedText& k : cases) {
        SCOPED_TRACE(std::string(k.box) + " <- " + k.text + (k.pasted ? " (pegado)" : ""));
        auto* box = form->findChild<QLineEdit*>(QString::fromLatin1(k.box));
        ASSERT_NE(box, nullptr);
        said.shown.clear();
        typeIntoBox(box, QString::fromLatin1(k.text), k.pasted);
        EXPECT_FALSE(said.shown.empty());
        EXPECT_EQ(box->text(), QString::fromLatin1(k.kept));
        unchanged();
    }
}

// Keys typed into a box that has the focus, the box never left: its leave step does not run.
inline void typeWithoutLeaving(QLineEdit* box, const QString& text)
{
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(box, &in);
    box->selectAll();
    QTest::keyClicks(box, text);
}

// One entry of a clerk's sequence: a text typed into a box and left by Tab, or (`unleft`) typed
// and the button pressed by its own activation, the box never left.
struct TypedStep {
    const char* box;
    const char* text;
    bool unleft = false;
};

// Types `steps` into their boxes of `form`, then presses `button`: by its own activation when the
// last step left its box unleft, else by the mouse (the focus moves to it, leaving the box).
inline void typeStepsThenPress(QWidget* form, const std::vector<TypedStep>& steps, const char* button)
{
    bool unleft = false;
    for (const TypedStep& s : steps) {
        auto* box = form->findChild<QLineEdit*>(QString::fromLatin1(s.box));
        ASSERT_NE(box, nullptr) << s.box;
        unleft = s.unleft;
        if (s.unleft) typeWithoutLeaving(box, QString::fromUtf8(s.text));
        else typeIntoBox(box, QString::fromUtf8(s.text));
    }
    auto* press = form->findChild<QAbstractButton*>(QString::fromLatin1(button));
    ASSERT_NE(press, nullptr) << button;
    if (unleft) press->click();
    else QTest::mouseClick(press, Qt::LeftButton);
}

// Keys typed one by one, as a clerk types them: once a message is up (`said` shows one), the keys
// that follow go to it, not to the box.
template <class Recorder>
void typeKeysUntilAMessage(QLineEdit* box, const QString& keys, const Recorder& said)
{
    for (const QChar k : keys) {
        QTest::keyClicks(box, QString(k));
        if (!said.shown.empty()) break;
    }
}

// Keys typed one by one into `box` of `window` while every message is a window of its own for a
// moment (ModalMessageRecorder): after each key the events run and `window` is made active again,
// as it is when the message closes. Answers what the messages said.
inline std::vector<QString> typeKeysUnderModalMessages(QLineEdit* box, QWidget* window, const std::string& keys)
{
    const auto settle = [] {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    };
    ModalMessageRecorder said;
    box->setFocus();
    box->selectAll();
    for (const char k : keys) {
        QTest::keyClick(box, k);
        settle();
        QApplication::setActiveWindow(window);
        settle();
    }
    return said.shown;
}

} // namespace qvtest
