#pragma once
// What the walks of a firm's first invoices share: the README's command that says the firm's VAT
// condition, a box typed and left as the clerk leaves it, and the invoice entry opened from its
// menu. For test programs whose target defines QV_AFIP_CONFIG and QV_MD5_TOOL.
#include "AppWindows.h"
#include "TestDb.h"
#include "sales/invoices/frmVentasCargarFactura.h"
#include "shell/MenuDispatcher.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace qvtest {

// "scripts/afip-config SOCKET DATABASE LOGIN --condicion-iva CONDICION", run as `login` (password
// "clave") against the test server.
inline void sayFirmCondition(const QString& login, const QString& condicion)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QUELVORANT_PASSWORD"), QStringLiteral("clave"));
    env.insert(QStringLiteral("QV_MD5"), QStringLiteral(QV_MD5_TOOL));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(QV_AFIP_CONFIG),
            {TestDb::socket(), TestDb::database(), login, QStringLiteral("--condicion-iva"), condicion});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).toStdString();
}

// The text put into box `box` of f, then the focus leaving it by Tab.
inline void typeAndLeave(QWidget* f, const char* box, const QString& text)
{
    auto* le = f->findChild<QLineEdit*>(QLatin1String(box));
    ASSERT_NE(le, nullptr) << box;
    le->setText(text);
    // A box that holds the focus (the window's first, as it opens) loses it for real.
    if (le->hasFocus()) {
        le->clearFocus();
        return;
    }
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(le, &out);
}

// "Nueva Factura" opened from its menu in the world's main window; null when it did not open.
inline qv::frmVentasCargarFactura* openInvoiceEntry(AppWindowsWorld& world)
{
    qv::ExecuteMenuCode(QStringLiteral("mnVentasFacturasCargar"));
    settleWindows();
    qv::frmVentasCargarFactura* w = nullptr;
    for (QMdiSubWindow* s : world.main()->mdiArea()->subWindowList())
        if (auto* f = qobject_cast<qv::frmVentasCargarFactura*>(s->widget())) w = f;
        else if (auto* g = s->widget()->findChild<qv::frmVentasCargarFactura*>()) w = g;
    return w;
}

} // namespace qvtest
