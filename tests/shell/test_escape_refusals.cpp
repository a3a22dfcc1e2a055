// An entry window the registry guards, opened from its menu, whose save writes into a box (the
// CUIT formatted) before it may refuse: a refusal said with the critical or exclamation icon
// leaves what was typed unstored, so Escape asks and No keeps every box; a save that stored lets
// Escape close without a word, also when a later message of the window is a critical one.
#include "BoxTyping.h"
#include "FakeWindows.h"
#include "MessageRecorder.h"
#include "core/MessageBox.h"
#include "core/WindowRegistry.h"
#include "shell/MenuDispatcher.h"
#include "shell/modMenu.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace qv;

namespace {

const QString kPregunta = QStringLiteral("¿Desea salir sin guardar los datos ingresados?");

// The customer entry window as the guard sees it: a name, a CUIT its save formats first, a save
// that refuses with `refusal` (an icon) or stores and shows the new number, and a search button
// whose answer is a critical message.
class Alta : public FakeWindow {
public:
    static inline int refusal = 0;
    static inline bool writesFirst = true;

    Alta()
    {
        auto* l = new QVBoxLayout(this);
        for (const char* n : {"txtNombre", "txtCuit"}) {
            auto* e = new QLineEdit(this);
            e->setObjectName(QString::fromLatin1(n));
            l->addWidget(e);
        }
        auto* guardar = new QPushButton(QStringLiteral("&Guardar"), this);
        guardar->setObjectName(QStringLiteral("cmdGuardar"));
        l->addWidget(guardar);
        connect(guardar, &QPushButton::clicked, this, [this] { save(); });
        auto* buscar = new QPushButton(QStringLiteral("Buscar"), this);
        buscar->setObjectName(QStringLiteral("cmdBuscar"));
        l->addWidget(buscar);
        connect(buscar, &QPushButton::clicked, this, [] { MsgBox(QStringLiteral("El cliente no existe"), vbCritical); });
    }

private:
    void save()
    {
        auto* cuit = findChild<QLineEdit*>(QStringLiteral("txtCuit"));
        const QString d = cuit->text();
        if (writesFirst && d.size() == 11) cuit->setText(d.left(2) + QLatin1Char('-') + d.mid(2, 8) + QLatin1Char('-') + d.right(1));
        if (refusal) {
            MsgBox(QStringLiteral("El campo CIUDAD es obligatorio"), refusal);
            return;
        }
        findChild<QLineEdit*>(QStringLiteral("txtNombre"))->setText(QStringLiteral("Cliente Nro 7"));
        cuit->clear();
    }
};

class EscapeTrasGuardar : public ::testing::Test {
protected:
    void SetUp() override
    {
        WindowRegistry::instance().clear();
        registerWindowClass<Alta>(QStringLiteral("frmClientesCargar"));
        WindowRegistry::instance().setMdiArea(&mdi);
        HookMainWindow(&mdi, true);
        resetMenuTable();
        mdi.resize(900, 600);
        mdi.show();
    }
    void TearDown() override
    {
        for (QMdiSubWindow* s : mdi.subWindowList()) delete s;
        WindowRegistry::instance().clear();
        WindowRegistry::instance().setMdiArea(nullptr);
        HookMainWindow(nullptr, false);
        CurrentModule() = 0;
        Alta::refusal = 0;
        Alta::writesFirst = true;
    }
    // "Nuevo Cliente" from the CLIENTES menu, the name and the CUIT typed, then Guardar pressed.
    QPointer<QWidget> typedAndSaved(bool bySpace = false)
    {
        CurrentModule() = 1;
        ExecuteMenuCode(QStringLiteral("mnClientesCargar"));
        QApplication::processEvents();
        if (mdi.subWindowList().isEmpty()) return nullptr;
        QPointer<QWidget> w = mdi.subWindowList().last()->widget();
        qvtest::typeIntoBox(box(w, "txtNombre"), QStringLiteral("Sur SA"));
        qvtest::typeIntoBox(box(w, "txtCuit"), QStringLiteral("20123456786"));
        auto* guardar = w->findChild<QPushButton*>(QStringLiteral("cmdGuardar"));
        if (bySpace) {
            guardar->setFocus();
            QTest::keyClick(guardar, Qt::Key_Space);
        } else {
            QTest::mouseClick(guardar, Qt::LeftButton);
        }
        QApplication::processEvents();
        return w;
    }
    static QLineEdit* box(QWidget* w, const char* name) { return w->findChild<QLineEdit*>(QString::fromLatin1(name)); }
    static void escape(QWidget* w)
    {
        QTest::keyClick(box(w, "txtNombre"), Qt::Key_Escape);
        QApplication::processEvents();
    }

    QMdiArea mdi;
    qvtest::MessageRecorder messages;
};

TEST_F(EscapeTrasGuardar, ARefusalSaidWhileTheSaveRunsKeepsTheTypedDataUnstored)
{
    const struct {
        const char* what;
        int refusal;
        bool writesFirst, bySpace, asks;
    } cases[] = {
        {"critical, after the CUIT was formatted", vbCritical, true, false, true},
        {"exclamation, after the CUIT was formatted", vbExclamation, true, false, true},
        {"critical, Guardar pressed by Space", vbCritical, true, true, true},
        {"critical, before anything was written", vbCritical, false, false, true},
        {"stored, the number shown", 0, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Alta::refusal = c.refusal;
        Alta::writesFirst = c.writesFirst;
        QPointer<QWidget> w = typedAndSaved(c.bySpace);
        ASSERT_TRUE(w);
        const QString nombre = box(w, "txtNombre")->text(), cuit = box(w, "txtCuit")->text();
        if (c.refusal) EXPECT_EQ(cuit, c.writesFirst ? QStringLiteral("20-12345678-6") : QStringLiteral("20123456786"));
        messages.shown.clear();
        messages.answer = vbNo;
        escape(w);
        if (!c.asks) {
            EXPECT_TRUE(messages.shown.empty()) << messages.said();
            EXPECT_TRUE(!w || !w->isVisible());
            continue;
        }
        EXPECT_EQ(messages.said(), kPregunta.toStdString());
        if (!w || !w->isVisible()) {
            ADD_FAILURE() << "Escape dropped the typed data";
            continue;
        }
        EXPECT_EQ(box(w, "txtNombre")->text(), nombre);
        EXPECT_EQ(box(w, "txtCuit")->text(), cuit);
        messages.answer = vbYes;
        escape(w);
        EXPECT_TRUE(!w || !w->isVisible());
    }
}

// After a refusal the clerk saves again: the save that stored counts. Critical messages after
// it (Guardar pressed once more and refused, the window's search) bring no question.
TEST_F(EscapeTrasGuardar, TheSaveThatStoredCountsAndLaterMessagesDoNotUndoIt)
{
    Alta::refusal = vbCritical;
    QPointer<QWidget> w = typedAndSaved();
    ASSERT_TRUE(w);
    auto* guardar = w->findChild<QPushButton*>(QStringLiteral("cmdGuardar"));
    Alta::refusal = 0;
    QTest::mouseClick(guardar, Qt::LeftButton);
    ASSERT_EQ(box(w, "txtNombre")->text(), QStringLiteral("Cliente Nro 7"));
    Alta::refusal = vbCritical;
    QTest::mouseClick(guardar, Qt::LeftButton);
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdBuscar")), Qt::LeftButton);
    messages.shown.clear();
    escape(w);
    EXPECT_TRUE(messages.shown.empty()) << messages.said();
    EXPECT_TRUE(!w || !w->isVisible());
}

} // namespace
