// Reception files against the server: the lists per mode with the in-transit filter, and the
// life of a file (transfer by its holder, confirm by the destination, finish when not in
// transit), each refusal with its code, the session's user always, never the one sent.
#include "RecepcionFixture.h"
#include "core/Numbers.h"
#include "MessageRecorder.h"
#include "purchasing/clsAppComprasRemito.h"
#include "purchasing/receipts/frmCompraBuscarLegajoRecepcion.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace qv;
using namespace purchasingtest;
using qvtest::TestDb;

namespace {

QStringList keys(const QTreeWidget& l)
{
    QStringList k;
    for (int i = 0; i < l.topLevelItemCount(); ++i) k << l.topLevelItem(i)->data(0, Qt::UserRole).toString();
    return k;
}

class Legajos : public ::testing::Test {
protected:
    int yo = 0, otro = 0, legajo = 0, remito = 0;
    void SetUp() override
    {
        prepareRecepcion();
        yo = TestDb::createLogin(QStringLiteral("qvt_leg_a"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
        otro = TestDb::createLogin(QStringLiteral("qvt_leg_b"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
        TestDb::connectAs(QStringLiteral("qvt_leg_a"), QStringLiteral("clave"));
        clsAppComprasRemito o;
        o.IniciaGrillaProductos(nullptr);
        o.setPedido(9102);
        Recordset& t = *o.getRSProductos();
        t.setAt(0, t.fieldIndex(QStringLiteral("Cant. Recibida")), QVariant::fromValue(Currency::fromString(QStringLiteral("1"))));
        remito = o.addRemito(7001, QDate(2026, 12, 10), deposito(), QStringLiteral("R-9"), 10, QStringLiteral("GUIA-5"),
                             QDate(2026, 12, 10), 0, QString(), 1, QString());
        ASSERT_GT(remito, 0);
        legajo = TestDb::scalar(QStringLiteral("SELECT lreLegajoRecepcionId FROM vel_legajorecepcion WHERE rmcRemitoCompraId = ?"),
                                {remito})
                     .toInt();
    }
    QString lj() const { return QStringLiteral("LJ-%1").arg(legajo); }
};

} // namespace

TEST_F(Legajos, ListsPerModeAndInTransitFilter)
{
    clsAppComprasRemito o;
    QTreeWidget l;
    o.IniciaListViewLegajoConfirmar(&l);
    EXPECT_EQ(l.headerItem()->text(3), QStringLiteral("Usuario Origen"));
    o.IniciaListViewLegajoTraspaso(&l);
    ASSERT_EQ(l.columnCount(), 6);
    EXPECT_EQ(l.headerItem()->text(3), QStringLiteral("Usuario"));

    // The criteria find the file; the user id sent is ignored (the session's counts).
    o.setListaLegajosBuscarNroGuia(&l, 424242, QStringLiteral("GUIA-5"), 2, 0, 0);
    EXPECT_EQ(keys(l), QStringList{lj()});
    EXPECT_EQ(l.topLevelItem(0)->text(0), QString::number(legajo));
    EXPECT_EQ(l.topLevelItem(0)->text(2), QStringLiteral("CABLES DEL SUR"));
    EXPECT_EQ(l.topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_FALSE(l.topLevelItem(0)->text(5).isEmpty());
    o.setListaLegajosBuscarNumerosNota(&l, yo, 9102, 9102, 2, 0, 0);
    EXPECT_EQ(keys(l), QStringList{lj()});
    o.setListaLegajosBuscarProveedor(&l, yo, 7002, 2, 0, 0);
    EXPECT_TRUE(keys(l).isEmpty());

    ASSERT_EQ(o.traspasarLegajo(legajo, otro), legajo);
    // In transit: hidden unless the switch is on; the print mode's latest list shows it anyway.
    struct Caso {
        int modo, enTransito;
        bool ultimos;
        bool listado;
    };
    const Caso casos[] = {{2, 0, false, false}, {2, 1, false, true}, {1, 0, true, true}, {1, 0, false, false}};
    for (const Caso& c : casos) {
        if (c.ultimos)
            o.setListaLegajosBuscarUltimos(&l, yo, 300, c.modo, 0, c.enTransito);
        else
            o.setListaLegajosBuscarNumeros(&l, yo, legajo, legajo, c.modo, 0, c.enTransito);
        EXPECT_EQ(keys(l).contains(lj()), c.listado) << c.modo << "/" << c.enTransito << "/" << c.ultimos;
    }
    EXPECT_EQ(clsAppComprasRemito::modoListaUltimos(4), 2);
    EXPECT_EQ(clsAppComprasRemito::modoListaUltimos(3), 3);
    // The destination lists it to confirm, with its holder as the origin.
    TestDb::connectAs(QStringLiteral("qvt_leg_b"), QStringLiteral("clave"));
    o.setListaLegajosBuscarUltimos(&l, otro, 10, 3, 0, 1);
    EXPECT_EQ(keys(l), QStringList{lj()});
}

TEST_F(Legajos, LifeOfAFileAndRefusals)
{
    clsAppComprasRemito o;
    EXPECT_EQ(o.getRemitoIdByLegajoId(legajo), remito);
    EXPECT_EQ(o.getRemitoIdByLegajoId(424242), 0);
    EXPECT_EQ(o.traspasarLegajo(legajo, yo), -6);  // to its own holder
    EXPECT_EQ(o.confirmarTraspasoLegajo(legajo), -3);  // not in transit
    ASSERT_EQ(o.traspasarLegajo(legajo, otro), legajo);
    EXPECT_EQ(o.traspasarLegajo(legajo, otro), -4);
    EXPECT_EQ(o.setfinalizarLegajo(legajo), -4);
    EXPECT_EQ(o.confirmarTraspasoLegajo(legajo), -3);  // only the destination confirms

    TestDb::connectAs(QStringLiteral("qvt_leg_b"), QStringLiteral("clave"));
    EXPECT_EQ(o.confirmarTraspasoLegajo(legajo), legajo);
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT lreUsuarioId FROM vel_legajorecepcion WHERE lreLegajoRecepcionId = ?"), {legajo})
                  .toInt(),
              otro);
    // The former holder may no longer transfer it.
    TestDb::connectAs(QStringLiteral("qvt_leg_a"), QStringLiteral("clave"));
    EXPECT_EQ(o.traspasarLegajo(legajo, otro), -2);
    // A login without the menu codes.
    TestDb::connectAs(QStringLiteral("qvt_cmp_nada"), QStringLiteral("clave"));
    EXPECT_EQ(o.setfinalizarLegajo(legajo), -20);
    EXPECT_EQ(o.traspasarLegajo(legajo, yo), -20);
    EXPECT_EQ(o.confirmarTraspasoLegajo(legajo), -20);

    TestDb::connectAs(QStringLiteral("qvt_leg_b"), QStringLiteral("clave"));
    EXPECT_EQ(o.setfinalizarLegajo(legajo), legajo);
    EXPECT_EQ(o.setfinalizarLegajo(legajo), -5);
    EXPECT_EQ(clsAppComprasRemito::mensajeLegajo(-5), QStringLiteral("El legajo ya fue finalizado"));
}

TEST_F(Legajos, WindowTransfersTheTickedFilesAndReportsRefusals)
{
    using qvtest::MessageRecorder;
    auto* w = new frmCompraBuscarLegajoRecepcion;
    w->vAccion = 2;
    {
        MessageRecorder msgs;  // the window opens without a message
        w->show();
        EXPECT_TRUE(msgs.shown.empty()) << (msgs.shown.empty() ? std::string() : msgs.shown[0].text.toStdString());
    }
    auto* lista = w->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    auto* usuario = w->findChild<QComboBox*>(QStringLiteral("cboUsuario"));
    ASSERT_TRUE(lista && usuario);
    EXPECT_TRUE(usuario->isVisible());
    w->findChild<QRadioButton*>(QStringLiteral("Option4"))->setChecked(true);
    w->findChild<QLineEdit*>(QStringLiteral("txtNroGuia"))->setText(QStringLiteral("GUIA-5"));
    w->buscar();
    ASSERT_EQ(lista->topLevelItemCount(), 1);
    {
        MessageRecorder msgs;  // no destination chosen: nothing is sent
        usuario->setCurrentIndex(-1);
        w->accion();
        ASSERT_EQ(msgs.shown.size(), 1u);
        EXPECT_EQ(msgs.shown[0].title, QStringLiteral("Campo Obligatorio"));
    }
    usuario->setCurrentIndex(usuario->findData(otro));
    ASSERT_GE(usuario->currentIndex(), 0);
    {
        MessageRecorder msgs;
        w->accion();
        ASSERT_EQ(msgs.shown.size(), 1u);
        EXPECT_EQ(msgs.shown[0].text, QStringLiteral("Legajos transferidos correctamente"));
    }
    {
        MessageRecorder msgs;  // the same file again: the server's refusal is shown
        w->accion();
        ASSERT_EQ(msgs.shown.size(), 1u);
        EXPECT_TRUE(msgs.shown[0].text.contains(QStringLiteral("en tránsito"))) << msgs.shown[0].text.toStdString();
    }
    w->close();
}
