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
    EXPECT_FALSE(qv::notifyGuarded(&o, &e));
    qv::setMessageResponder({});
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(QStringLiteral("Se perdió la conexión"))) << shown[0].toStdString();
}
