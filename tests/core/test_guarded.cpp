/*
 * Exercises how errors reach the user by swapping the message box for a responder that records
 * each text, first with an exception thrown inside event delivery, then with direct calls to
 * showError.
 */
#include "core/Error.h"
#include "core/GuardedApplication.h"
#include "core/MessageBox.h"

#include <QEvent>
#include <gtest/gtest.h>

namespace {

class Throws : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User) throw qv::Error(2013, QStringLiteral("Se perdió la conexión con el servidor"));
        return QObject::event(e);
    }
};

} // namespace

TEST(GuardedApplication, AnExceptionLeftByAHandlerIsShownAndTheProgramGoesOn)
{
    QStringList shown;
    qv::setMessageResponder([&](const qv::MessageRequest& m) {
        shown << m.text;
        return int(qv::vbOK);
    });
    Throws o;
    QEvent e(QEvent::User);
    // The throw leaves event() before it can return a value, so false here is notifyGuarded's own
    // answer for a handler that failed.
    EXPECT_FALSE(qv::notifyGuarded(&o, &e));
    // The responder holds a reference to the local list, so it is removed before the list dies,
    // and ahead of the ASSERT, which returns at once on failure.
    qv::setMessageResponder({});
    // Must be fatal: shown[0] below would index an empty list.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(QStringLiteral("Se perdió la conexión"))) << shown[0].toStdString();
}

// The standard error message: "number description"; the program's own errors carry no number
// (0) and are shown in words alone.
TEST(GuardedApplication, AnErrorIsShownWithItsNumberUnlessItHasNone)
{
    QStringList shown;
    qv::setMessageResponder([&](const qv::MessageRequest& m) {
        shown << m.text;
        return int(qv::vbOK);
    });
    qv::showError(13, QStringLiteral("No coinciden los tipos"));
    qv::showError(0, QStringLiteral("La base de datos no está actualizada para esta versión del programa"));
    qv::setMessageResponder({});
    EXPECT_EQ(shown, (QStringList{QStringLiteral("13 No coinciden los tipos"),
                                  QStringLiteral("La base de datos no está actualizada para esta versión del programa")}));
}
