#include "app/AllWindows.h"
#include "shell/MenuDispatcher.h"

#include <gtest/gtest.h>
#include <iostream>

// Not a check: the menu codes whose window has not been built yet, printed so that the list
// shortens as modules land.
TEST(MenuCodes, PrintsTheCodesWhoseWindowIsAbsent)
{
    qv::registerAllWindows();
    const QStringList absent = qv::absentMenuCodes();
    std::cout << absent.size() << " menu codes open a window that is not registered yet:\n";
    for (const QString& c : absent) std::cout << "  " << c.toStdString() << '\n';
    EXPECT_FALSE(absent.join(QLatin1Char(' ')).contains(QStringLiteral("frmAcerca")));
}
