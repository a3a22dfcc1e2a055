// The printer display: the workstation's printers in each of the four lists, nothing selected,
// reached by its class name through the window registry; "Salir" closes it.
#include "sales/fiscal/epson/EpsonWindows.h"
#include "sales/fiscal/printers/frmHerrConfigurarImpresoras.h"
#include "core/WindowRegistry.h"

#include <QComboBox>
#include <QPrinterInfo>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(ConfigurarImpresoras, ListsTheWorkstationsPrintersOncePerLetter)
{
    qv::registerEpsonWindows();
    std::unique_ptr<QWidget> w(qv::WindowRegistry::instance().create(QStringLiteral("frmHerrConfigurarImpresoras")));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Configurar Impresoras"));
    w->show();
    w->show();   // loads once
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    for (const char* name : {"cboImpA", "cboImpB", "cboImpC", "cboImpX"}) {
        auto* cbo = w->findChild<QComboBox*>(QLatin1String(name));
        ASSERT_NE(cbo, nullptr) << name;
        QStringList shown;
        for (int i = 0; i < cbo->count(); ++i)
            shown << cbo->itemText(i);
        EXPECT_EQ(shown, printers) << name;
        EXPECT_EQ(cbo->currentIndex(), -1) << name;
    }
    // initForm appends: called again it lists every printer twice.
    static_cast<qv::frmHerrConfigurarImpresoras*>(w.get())->initForm();
    EXPECT_EQ(w->findChild<QComboBox*>(QStringLiteral("cboImpA"))->count(), 2 * printers.size());
    // No button does nothing: "Guardar" and "Ayuda" have no action and are disabled, "Salir" closes.
    for (const char* name : {"cmdGuardar", "cmdAyuda"}) {
        auto* b = w->findChild<QPushButton*>(QLatin1String(name));
        ASSERT_NE(b, nullptr) << name;
        EXPECT_FALSE(b->isEnabled()) << name;
    }
    auto* salir = w->findChild<QPushButton*>(QStringLiteral("cmdSalir"));
    ASSERT_NE(salir, nullptr);
    ASSERT_TRUE(w->isVisible());
    salir->click();
    EXPECT_FALSE(w->isVisible());
}
