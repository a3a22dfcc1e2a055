// The supplier form's number boxes typed as a clerk types them: a refused "2x" leaves the box
// showing 2, which "Guardar" takes as shown; a new entry typed over it is stored.
#include "MessageRecorder.h"
#include "SuppliersFixture.h"
#include "core/WindowRegistry.h"
#include "reports/ReportsWindows.h"
#include "suppliers/SuppliersWindows.h"
#include "suppliers/frmProveedorCargar.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

template <class T = QWidget> T* c(QWidget* f, const char* name)
{
    T* w = f->findChild<T*>(QString::fromLatin1(name));
    if (!w) ADD_FAILURE() << "no control " << name;
    return w;
}

void asentar()
{
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

class NumerosTecleadosProveedor : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        prepareSupplierLogins();
        WindowRegistry::instance().clear();
        registerReportsWindows();
        registerSuppliersWindows();
    }
    void SetUp() override { TestDb::connectAs(QStringLiteral("qvt_prv_admin"), QStringLiteral("clave")); }
    qvtest::MessageRecorder messages;
};

// "2x" typed into the days and the discount (the keys behind the refused letter go to its
// message): each box shows the 2 typed before the letter. "Guardar" then stores the supplier with
// what the boxes show, without refusing them again; an entry typed over them after the refusal is
// judged afresh and stored.
TEST_F(NumerosTecleadosProveedor, ARefused2xLeavesWhatTheBoxShowsAndIsForgottenByTheNextEntry)
{
    const struct {
        const char* nombre;
        std::function<void(QLineEdit*)> next;
        int dias;
        int dto;
    } casos[] = {
        {"Proveedor Refusado", [](QLineEdit*) {}, 2, 2},
        {"Proveedor Retecleado", [](QLineEdit* b) { b->selectAll(); QTest::keyClicks(b, QStringLiteral("3")); }, 3, 3},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        frmProveedorCargar f;
        f.vAccion = 1;
        f.show();
        QApplication::setActiveWindow(&f);
        c<QLineEdit>(&f, "txtNombre")->setText(QString::fromLatin1(k.nombre));
        for (const auto& [cbo, id] : {std::pair{"cboIdentProv", 80}, {"cboCondIva", 1}, {"cboTipo", 1}}) {
            auto* list = c<QComboBox>(&f, cbo);
            list->setCurrentIndex(list->findData(id));
        }
        c<QLineEdit>(&f, "txtCuit")->setText(QStringLiteral("30712345671"));
        f.setCiudad(501);
        for (const char* name : {"txtCantDiasVtoFactura", "txtDto"}) {
            SCOPED_TRACE(name);
            auto* box = c<QLineEdit>(&f, name);
            ASSERT_EQ(box->text(), QStringLiteral("0"));
            box->setFocus(Qt::TabFocusReason);
            asentar();
            box->selectAll();
            messages.shown.clear();
            for (QChar ch : QStringLiteral("2x5")) {
                QTest::keyClicks(box, QString(ch));
                if (!messages.shown.empty()) break;
            }
            asentar();
            ASSERT_EQ(messages.shown.size(), 1u) << messages.said();
            EXPECT_EQ(box->text(), QStringLiteral("2"));
            k.next(box);
        }
        messages.shown.clear();
        QTest::mouseClick(c<QPushButton>(&f, "cmdGuardar"), Qt::LeftButton);
        asentar();
        const QVariantList fila = [&] {
            const auto rs = TestDb::admin().query(
                QStringLiteral("SELECT proCantDiasFacturas, proDto FROM vel_proveedores WHERE proNombre = ?"), {QString::fromLatin1(k.nombre)});
            return rs.RecordCount() == 1 ? QVariantList{rs.at(0, 0), rs.at(0, 1)} : QVariantList{};
        }();
        ASSERT_EQ(fila.size(), 2) << messages.said();
        EXPECT_EQ(fila[0].toInt(), k.dias);
        EXPECT_EQ(fila[1].toDouble(), k.dto);
        for (const auto& m : messages.shown) EXPECT_FALSE(m.text.contains(QStringLiteral("ingrese"))) << m.text.toStdString();
    }
}

} // namespace
