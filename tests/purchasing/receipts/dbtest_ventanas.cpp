// The goods-received windows offscreen, through their controls' object names: the entry form's
// road from supplier to stored receipt (checks, batches, a refused save that keeps the receipt,
// the reports and the notice after a success), its delete mode, the search and the labels.
#include "GridTyping.h"
#include "MessageRecorder.h"
#include "Relay.h"
#include "RecepcionFixture.h"
#include "ReportCheck.h"
#include "core/Numbers.h"
#include "core/modConect.h"
#include "core/modConectErrors.h"
#include "core/WindowRegistry.h"
#include "purchasing/PurchasingWindows.h"
#include "purchasing/clsAppComprasRemito.h"
#include "purchasing/orders/frmCompraCargarNotaPedidoConDatos.h"
#include "purchasing/receipts/frmCompraBuscarLegajoRecepcion.h"
#include "purchasing/receipts/frmCompraBuscarRemito.h"
#include "purchasing/receipts/frmCompraCargarRemito.h"
#include "purchasing/receipts/frmCompraImprimirEtiquetas.h"

#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include "shell/MenuDispatcher.h"
#include "shell/modMenu.h"
#include <QTableView>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <mysql.h>

#include <algorithm>
#include <functional>

using namespace qv;
using namespace purchasingtest;
using qvtest::MessageRecorder;
using qvtest::TestDb;

namespace {

// Stand-in for the report window: the test only records what was asked of it.
class ReporteDePrueba : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int pasarParametros MEMBER pasarParametros)
    Q_PROPERTY(QString strReportName MEMBER strReportName)
    Q_PROPERTY(QString strFormCaption MEMBER strFormCaption)
    Q_PROPERTY(QString reporte MEMBER reporte)
public:
    int pasarParametros = 0;
    QString strReportName, strFormCaption, reporte;
};

// Every window opened modally while it lives: class name and its settings' values by name.
struct Abiertas {
    struct Ventana {
        QString clase;
        QVariantMap valores;
    };
    std::vector<Ventana> v;
    Abiertas()
    {
        WindowRegistry::instance().setModalRunner([this](QWidget* w) {
            Ventana x{QString::fromLatin1(w->metaObject()->className()).section(QStringLiteral("::"), -1), {}};
            for (const char* p : {"strReportName", "RemitoId", "vAccion", "intRemitoId", "reporte"})
                if (w->property(p).isValid()) x.valores.insert(QLatin1String(p), w->property(p));
            v.push_back(x);
        });
    }
    ~Abiertas() { WindowRegistry::instance().setModalRunner({}); }
    QStringList reportes() const
    {
        QStringList r;
        for (const auto& x : v)
            if (!x.valores.value(QStringLiteral("strReportName")).toString().isEmpty())
                r << x.valores.value(QStringLiteral("strReportName")).toString();
        return r;
    }
};

class Ventanas : public ::testing::Test {
protected:
    void SetUp() override
    {
        prepareRecepcion();
        exec(QStringLiteral("INSERT INTO vel_transportes (traTransporteId, traNombre) VALUES (9701, 'Expreso Sur')"));
        exec(QStringLiteral("INSERT IGNORE INTO vel_parametros (parNombre, parValor, parSecreto) VALUES ('STR_URL_WEB', '', 0)"));
        exec(QStringLiteral("UPDATE vel_parametros SET parValor = 'https://127.0.0.1:1/' WHERE parNombre = 'STR_URL_WEB'"));
        TestDb::connectAs(QStringLiteral("qvt_cmp"), QStringLiteral("clave"));
        registerPurchasingWindows();
        for (const char* c : {"frmAppShowReportById", "frmAppShowReport"})
            WindowRegistry::instance().registerWindow(QLatin1String(c), [] { return new ReporteDePrueba; });
    }
};

template <class T>
T* hijo(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QLatin1String(name));
    EXPECT_TRUE(c) << name;
    return c;
}

// Supplier 7001 chosen by its code in an entry form, every branch listed, the warehouse set.
void elegirProveedor(frmCompraCargarRemito* w)
{
    hijo<QCheckBox>(w, "Check1")->setChecked(true);
    auto* codigo = hijo<QLineEdit>(w, "txtCodigo");
    codigo->setText(QStringLiteral("7001"));
    emit codigo->editingFinished();
    auto* dep = hijo<QComboBox>(w, "cboDeposito");
    dep->setCurrentIndex(dep->findData(deposito()));
}

// Opens the entry form (mode 1) with supplier 7001 chosen.
frmCompraCargarRemito* abrirNuevo()
{
    auto* w = new frmCompraCargarRemito;
    w->show();
    elegirProveedor(w);
    return w;
}

QTreeWidgetItem* orden(frmCompraCargarRemito* w, int id)
{
    auto* l = hijo<QTreeWidget>(w, "ListView1");
    for (int i = 0; i < l->topLevelItemCount(); ++i)
        if (l->topLevelItem(i)->text(0) == QString::number(id)) return l->topLevelItem(i);
    return nullptr;
}

// Types a received quantity into the grid line of an order line.
void recibir(frmCompraCargarRemito* w, int ordenLinea, const QString& cantidad)
{
    QAbstractItemModel* m = hijo<QTableView>(w, "grdProductos")->model();
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, 8).data().toInt() == ordenLinea) {
            m->setData(m->index(r, 6), cantidad, Qt::EditRole);
            return;
        }
    ADD_FAILURE() << "no line " << ordenLinea;
}

void datosGuardado(frmCompraCargarRemito* w)
{
    auto* t = hijo<QComboBox>(w, "cboTransporte");
    t->setCurrentIndex(t->findData(9701));
    hijo<QLineEdit>(w, "txtNroGuia")->setText(QStringLiteral("G-77"));
    hijo<QLineEdit>(w, "txtNroRemito")->setText(QStringLiteral("R-0001"));
}

} // namespace

TEST_F(Ventanas, EntryFormOpensWithItsDefaultsAndListsTheSuppliersOrders)
{
    MessageRecorder msgs;
    TestDb::admin().query(QStringLiteral("UPDATE vel_ordencompra SET odcTotal = 10400 WHERE odcOrdenCompraId = 9101"));
    auto* w = abrirNuevo();
    const QString hoy = formatDate(QDate::currentDate());
    EXPECT_EQ(hijo<QLineEdit>(w, "txtFechaIngreso")->text(), hoy);
    EXPECT_EQ(hijo<QLineEdit>(w, "txtFecha")->text(), hoy);
    EXPECT_EQ(hijo<QLineEdit>(w, "txtFechaGuia")->text(), hoy);
    EXPECT_EQ(hijo<QLineEdit>(w, "txtNroRemito")->text(), QStringLiteral("0"));
    EXPECT_TRUE(hijo<QCheckBox>(w, "chkLegajo")->isChecked());
    EXPECT_FALSE(hijo<QWidget>(w, "frmGuardar")->isVisible());
    EXPECT_EQ(hijo<QComboBox>(w, "cboProveedor")->currentData().toInt(), 7001);
    ASSERT_TRUE(orden(w, 9101) && orden(w, 9102));
    EXPECT_EQ(orden(w, 9101)->text(2), QStringLiteral("10.400,00"));  // the amount in its grouped form
    // A code that is not a number, or no supplier's, gives "0" and no supplier.
    auto* codigo = hijo<QLineEdit>(w, "txtCodigo");
    for (const char* t : {"abc", "999999"}) {
        codigo->setText(QLatin1String(t));
        emit codigo->editingFinished();
        EXPECT_EQ(codigo->text(), QStringLiteral("0")) << t;
        EXPECT_EQ(hijo<QComboBox>(w, "cboProveedor")->currentIndex(), -1) << t;
    }
    EXPECT_TRUE(msgs.shown.empty());
    w->close();
}

TEST_F(Ventanas, TickingOrdersFillsTheGridAndTheNotes)
{
    auto* w = abrirNuevo();
    orden(w, 9101)->setCheckState(0, Qt::Checked);
    QAbstractItemModel* m = hijo<QTableView>(w, "grdProductos")->model();
    EXPECT_EQ(m->rowCount(), 2);
    EXPECT_EQ(hijo<QPlainTextEdit>(w, "txtNota")->toPlainText(), QStringLiteral("NC 9101: urgente | "));
    hijo<QPushButton>(w, "Command12")->click();  // "Todas": 9101's lines once, its note twice
    EXPECT_EQ(m->rowCount(), 3);
    EXPECT_EQ(hijo<QPlainTextEdit>(w, "txtNota")->toPlainText(),
              QStringLiteral("NC 9101: urgente | NC 9101: urgente | NC 9102:  | "));
    // A click on "Nro.Nota" sorts by it, a second one the other way; "Cantidad" does not sort.
    QHeaderView* cabecera = hijo<QTableView>(w, "grdProductos")->horizontalHeader();
    const auto notas = [m] {
        QStringList n;
        for (int r = 0; r < m->rowCount(); ++r) n << m->index(r, 1).data().toString();
        return n;
    };
    std::vector<QStringList> ordenes;
    for (int c : {1, 1, 5}) {
        emit cabecera->sectionClicked(c);
        ordenes.push_back(notas());
    }
    QStringList asc = ordenes[0], desc = ordenes[0];
    std::sort(asc.begin(), asc.end());
    std::sort(desc.begin(), desc.end(), std::greater<QString>());
    EXPECT_NE(asc, desc);
    EXPECT_TRUE((ordenes[0] == asc && ordenes[1] == desc) || (ordenes[0] == desc && ordenes[1] == asc));
    EXPECT_EQ(ordenes[2], ordenes[1]);
    hijo<QPushButton>(w, "Command11")->click();
    EXPECT_EQ(m->rowCount(), 0);
    EXPECT_EQ(hijo<QPlainTextEdit>(w, "txtNota")->toPlainText(), QString());
    w->close();
}

TEST_F(Ventanas, SaveChecksThenARefusalKeepsTheReceiptAndASuccessPrintsAndClears)
{
    MessageRecorder msgs;
    Abiertas abiertas;
    auto* w = abrirNuevo();
    orden(w, 9102)->setCheckState(0, Qt::Checked);
    w->guardar();  // nothing received
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, QString::fromUtf8("Debe ingresar un artículo al remito"));
    EXPECT_FALSE(hijo<QWidget>(w, "frmGuardar")->isVisibleTo(w));

    // Over what is pending, or below nothing: the window names the product and the quantities.
    recibir(w, 9121, QStringLiteral("25"));
    msgs.shown.clear();
    w->guardar();
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, QStringLiteral("Se reciben 25,00 de CABLE 4 MM y la nota de compra espera 10,00: corrija la cantidad recibida"));
    EXPECT_FALSE(hijo<QWidget>(w, "frmGuardar")->isVisibleTo(w));
    recibir(w, 9121, QStringLiteral("-3"));
    msgs.shown.clear();
    w->guardar();
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, QStringLiteral("La cantidad recibida de CABLE 4 MM no puede ser negativa"));
    EXPECT_FALSE(hijo<QWidget>(w, "frmGuardar")->isVisibleTo(w));
    recibir(w, 9121, QStringLiteral("4"));
    w->guardar();
    EXPECT_TRUE(hijo<QWidget>(w, "frmGuardar")->isVisibleTo(w));
    // Meanwhile another workstation receives eight of the ten: the server refuses the four.
    exec(QStringLiteral("UPDATE vel_renglonordcompra SET rocContidadRecibida = 8 WHERE rocRenglonOrdenCompraId = 9121"));
    datosGuardado(w);
    hijo<QLineEdit>(w, "txtNroRemito")->setText(QStringLiteral("  "));
    msgs.shown.clear();
    EXPECT_FALSE(w->guardarRemito());
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, QStringLiteral("El campo NRO DE REMITO es obligatorio"));

    hijo<QLineEdit>(w, "txtNroRemito")->setText(QStringLiteral("R-0001"));
    msgs.shown.clear();
    QPointer<QWidget> vivo(w);
    w->guardarYSalir();  // refused: stays open, nothing printed, the lines kept
    ASSERT_TRUE(vivo);
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, clsAppComprasRemito::mensajeAddRemito(-4));
    EXPECT_TRUE(abiertas.v.empty());
    EXPECT_EQ(hijo<QTableView>(w, "grdProductos")->model()->rowCount(), 1);
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_remitocompra")).toInt(), 0);

    exec(QStringLiteral("UPDATE vel_renglonordcompra SET rocContidadRecibida = 0 WHERE rocRenglonOrdenCompraId = 9121"));
    msgs.shown.clear();
    EXPECT_TRUE(w->guardarRemito());
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, QStringLiteral("Remito de compra Nro R-0001 guardado correctamente"));
    EXPECT_EQ(abiertas.reportes(), QStringList{QStringLiteral("rptComprasLegajoRecepcion.rpt")});
    EXPECT_GT(w->remitoNuevo(), 0);
    {
        // The reception file names the receipt by its number, never its record id beside it.
        qvtest::ShippedReports shipped;
        const QString legajo = qvtest::shippedReportText(QStringLiteral("rptComprasLegajoRecepcion.rpt"),
                                                         {{QStringLiteral("intPedidoId"), w->remitoNuevo()}});
        const QStringList remito = legajo.split(QLatin1Char('\n')).filter(QStringLiteral("Remito:"));
        ASSERT_EQ(remito.size(), 1) << legajo.toStdString();
        EXPECT_TRUE(remito[0].contains(QStringLiteral("R-0001"))) << legajo.toStdString();
        EXPECT_FALSE(remito[0].contains(QStringLiteral("%1").arg(w->remitoNuevo(), 8, 10, QLatin1Char('0')))) << legajo.toStdString();
    }
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT rocContidadRecibida FROM vel_renglonordcompra WHERE rocRenglonOrdenCompraId = 9121"))
                  .toDouble(),
              4.0);
    // Ready for the next receipt, the check boxes as they were.
    EXPECT_EQ(hijo<QLineEdit>(w, "txtNroRemito")->text(), QStringLiteral("0"));
    EXPECT_FALSE(hijo<QWidget>(w, "frmGuardar")->isVisibleTo(w));
    EXPECT_TRUE(hijo<QCheckBox>(w, "chkLegajo")->isChecked());
    // Its buttons work again: a new receipt can be saved, cancelled or the window left.
    for (const char* b : {"cmdGuardar", "cmdLimpiar", "cmdSalir"}) EXPECT_TRUE(hijo<QPushButton>(w, b)->isEnabled()) << b;
    w->close();
}

// "Guardar y Salir" after an earlier "Guardar", in the window the menu opens (modal, its reports
// modal over it and closed by the clerk): the second receipt is stored and the window closes; it
// does not start a third receipt.
TEST_F(Ventanas, GuardarYSalirAfterASaveStoresAndCloses)
{
    MessageRecorder msgs;
    WindowRegistry::instance().setModalRunner({});
    // The clerk closes every report the saves print.
    QTimer lector;
    QObject::connect(&lector, &QTimer::timeout, [] {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->isVisible() && qobject_cast<ReporteDePrueba*>(t)) t->close();
    });
    lector.start(20);
    bool cerradaALaFuerza = false;
    QPointer<QWidget> ventana;
    int guardados = -1;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<frmCompraCargarRemito*>(WindowRegistry::instance().existingShared(QStringLiteral("frmCompraCargarRemito")));
        for (QWidget* t : QApplication::topLevelWidgets())
            if (!w && t->isVisible()) w = qobject_cast<frmCompraCargarRemito*>(t);
        ASSERT_NE(w, nullptr);
        ventana = w;
        // Whatever happens, the test ends: a window still open after its "Guardar y Salir" is closed here.
        QTimer::singleShot(8000, [&] {
            if (ventana && ventana->isVisible()) {
                cerradaALaFuerza = true;
                ventana->close();
            }
        });
        const auto recibirYGuardar = [&](const char* nro, const char* cantidad, const char* boton) {
            elegirProveedor(w);
            ASSERT_NE(orden(w, 9102), nullptr);
            orden(w, 9102)->setCheckState(0, Qt::Checked);
            recibir(w, 9121, QString::fromLatin1(cantidad));
            QTest::mouseClick(hijo<QPushButton>(w, "cmdGuardar"), Qt::LeftButton);
            datosGuardado(w);
            hijo<QLineEdit>(w, "txtNroRemito")->setText(QString::fromLatin1(nro));
            QTest::mouseClick(hijo<QPushButton>(w, boton), Qt::LeftButton);
        };
        recibirYGuardar("R-0101", "3", "Command3");
        guardados = TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_remitocompra")).toInt();
        if (ventana && ventana->isVisible()) recibirYGuardar("R-0102", "2", "cmdGuarSali");
    });
    CurrentModule() = 3;
    ExecuteMenuCode(QStringLiteral("mnCompraRemitoAgregar"));
    CurrentModule() = 0;
    lector.stop();
    EXPECT_EQ(guardados, 1) << (msgs.shown.empty() ? "" : msgs.shown.back().text.toStdString());
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_remitocompra")).toInt(), 2);
    EXPECT_FALSE(cerradaALaFuerza);
    EXPECT_FALSE(ventana && ventana->isVisible());
}

TEST_F(Ventanas, ReelProductShowsBatchesFirstAndPreOrdersPrintAndNotify)
{
    MessageRecorder msgs;
    Abiertas abiertas;
    auto* w = abrirNuevo();
    hijo<QCheckBox>(w, "chkLegajo")->setChecked(false);
    hijo<QCheckBox>(w, "Check2")->setChecked(true);
    orden(w, 9101)->setCheckState(0, Qt::Checked);
    recibir(w, 9111, QStringLiteral("7"));
    w->guardar();  // first press: the batches only
    EXPECT_TRUE(hijo<QWidget>(w, "frmLote")->isVisibleTo(w));
    EXPECT_FALSE(hijo<QWidget>(w, "frmGuardar")->isVisibleTo(w));
    EXPECT_EQ(hijo<QTableView>(w, "grdLote")->model()->rowCount(), 1);
    w->guardar();
    EXPECT_TRUE(hijo<QWidget>(w, "frmGuardar")->isVisibleTo(w));
    datosGuardado(w);
    ASSERT_TRUE(w->guardarRemito());
    const int id = w->remitoNuevo();
    EXPECT_EQ(abiertas.reportes(), (QStringList{QStringLiteral("rptStockProductosLote.rpt"),
                                                QStringLiteral("rptComprasPreNotasRecibidasByRemId.rpt")}));
    {
        // The batch print names the receipt by its number, never its record id beside it.
        qvtest::ShippedReports shipped;
        const QString lotes = qvtest::shippedReportText(QStringLiteral("rptStockProductosLote.rpt"), {{QStringLiteral("intPedidoId"), id}});
        EXPECT_TRUE(lotes.contains(QStringLiteral("R-0001"))) << lotes.toStdString();
        EXPECT_FALSE(lotes.contains(QStringLiteral("%1").arg(id, 8, 10, QLatin1Char('0')))) << lotes.toStdString();
    }
    bool etiquetas = false;
    for (const auto& x : abiertas.v) etiquetas |= x.valores.value(QStringLiteral("RemitoId")).toInt() == id;
    EXPECT_TRUE(etiquetas);
    // The save says what it stored; the notice's service is unreachable: one information
    // message, the receipt stays stored.
    ASSERT_EQ(msgs.shown.size(), 2u);
    EXPECT_TRUE(msgs.shown[0].text.endsWith(QStringLiteral("guardado correctamente"))) << msgs.shown[0].text.toStdString();
    EXPECT_EQ(msgs.shown[1].icon, vbInformation);
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_remitocompra WHERE rmcRemitoCompraId = ?"), {id}).toInt(), 1);
    w->close();
}

TEST_F(Ventanas, StoredReceiptShownReadOnlyAndDeletedInMode3)
{
    clsAppComprasRemito o;
    o.IniciaGrillaProductos(nullptr);
    o.setPedido(9102);
    Recordset& t = *o.getRSProductos();
    t.setAt(0, t.fieldIndex(QStringLiteral("Cant. Recibida")), QVariant::fromValue(Currency::fromString(QStringLiteral("3"))));
    const int id = o.addRemito(7001, QDate(2026, 12, 10), deposito(), QStringLiteral("R-9"), 10, QStringLiteral("G"),
                               QDate(2026, 12, 10), 9701, QString(), 1, QString());
    ASSERT_GT(id, 0);
    {
        // A receipt stored without a delivery-note number shows the set-up's "0".
        exec(QStringLiteral("UPDATE vel_remitocompra SET rmcNro = NULL WHERE rmcRemitoCompraId = ?"), {id});
        auto* w = new frmCompraCargarRemito;
        w->vAccion = 2;
        w->intRemitoId = id;
        w->show();
        EXPECT_EQ(hijo<QLineEdit>(w, "txtNroRemito")->text(), QStringLiteral("0"));
        w->close();
        exec(QStringLiteral("UPDATE vel_remitocompra SET rmcNro = 'R-9' WHERE rmcRemitoCompraId = ?"), {id});
    }
    for (int modo : {2, 3}) {
        SCOPED_TRACE(modo);
        MessageRecorder msgs;
        auto* w = new frmCompraCargarRemito;
        w->vAccion = modo;
        w->intRemitoId = id;
        w->show();
        EXPECT_EQ(hijo<QLineEdit>(w, "txtNroRemito")->text(), QStringLiteral("R-9"));
        EXPECT_EQ(hijo<QComboBox>(w, "cboProveedor")->currentData().toInt(), 7001);
        EXPECT_EQ(hijo<QTableView>(w, "grdProductos")->model()->rowCount(), 1);
        EXPECT_FALSE(hijo<QWidget>(w, "Frame1")->isEnabled());
        EXPECT_FALSE(hijo<QWidget>(w, "cmdGuardar")->isVisible());
        EXPECT_EQ(hijo<QWidget>(w, "cmdEliminar")->isVisible(), modo == 3);
        EXPECT_FALSE(w->guardarRemito());  // mode 2 stores nothing
        if (modo == 3) {
            QPointer<QWidget> vivo(w);
            w->eliminar();
            ASSERT_EQ(msgs.shown.size(), 1u);
            EXPECT_EQ(msgs.shown[0].text, QStringLiteral("Se ha eliminado el remito"));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_FALSE(vivo);
        } else {
            EXPECT_TRUE(msgs.shown.empty());
            w->close();
        }
    }
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_remitocompra WHERE rmcRemitoCompraId = ?"), {id}).toInt(), 0);
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT rocContidadRecibida FROM vel_renglonordcompra WHERE rocRenglonOrdenCompraId = 9121"))
                  .toDouble(),
              0.0);
}

// Product 8002 received twice in one receipt (order lines 9112 and 9121), as given.
int remitoDosLineas(const char* a, const char* b)
{
    clsAppComprasRemito o;
    o.IniciaGrillaProductos(nullptr);
    o.setPedido(9101);
    o.setPedido(9102);
    Recordset& t = *o.getRSProductos();
    const int cReg = t.fieldIndex(QStringLiteral("idRegNotaPedido")), cCant = t.fieldIndex(QStringLiteral("Cant. Recibida"));
    for (int r = 0; r < t.RecordCount(); ++r) {
        const int reg = t.at(r, cReg).toInt();
        if (reg == 9112 || reg == 9121)
            t.setAt(r, cCant, QVariant::fromValue(Currency::fromString(QLatin1String(reg == 9112 ? a : b))));
    }
    return o.addRemito(7001, QDate(2026, 12, 10), deposito(), QStringLiteral("R-E"), 10, QStringLiteral("G"), QDate(2026, 12, 10),
                       9701, QString(), 1, QString());
}

TEST_F(Ventanas, LabelCountsRoundHalvesToEvenAndDropBelowOne)
{
    const int id = remitoDosLineas("2.5", "3.5");
    ASSERT_GT(id, 0);
    clsAppComprasRemito o;
    o.IniciaGrillaProductosEtiquetas(nullptr);
    o.setRenglonesEtiquetas(id);
    Recordset& t = *o.rsEtiquetas;
    ASSERT_EQ(t.RecordCount(), 2);
    EXPECT_EQ(t.at(0, t.fieldIndex(QStringLiteral("Cant. Imprimir"))).value<Currency>(), Currency::fromString(QStringLiteral("2.5")));
    const QString dos = QStringLiteral("<File ProdID=\"8002\" />").repeated(2), cuatro = QStringLiteral("<File ProdID=\"8002\" />").repeated(4);
    const int c = t.fieldIndex(QStringLiteral("Cant. Imprimir"));
    struct Caso {
        const char* primera;
        const char* segunda;
        QString xml;
    } casos[] = {
        {"2.5", "3.5", QStringLiteral("<ROOT>") + dos + cuatro + QStringLiteral("</ROOT>")},
        {"0.4", "0", QStringLiteral("<ROOT></ROOT>")},
        {"1", "-3", QStringLiteral("<ROOT><File ProdID=\"8002\" /></ROOT>")},
    };
    for (const Caso& k : casos) {
        t.setAt(0, c, QVariant::fromValue(Currency::fromString(QLatin1String(k.primera))));
        t.setAt(1, c, QVariant::fromValue(Currency::fromString(QLatin1String(k.segunda))));
        EXPECT_EQ(o.setInformeCodigosBarras(id), k.xml) << k.primera << " " << k.segunda;
    }
}

TEST_F(Ventanas, LabelWindowPrintsTheChosenSizeAndStaysOpen)
{
    const int id = remitoDosLineas("2", "1");
    ASSERT_GT(id, 0);
    MessageRecorder msgs;
    Abiertas abiertas;
    auto* w = new frmCompraImprimirEtiquetas;
    w->RemitoId = id;
    w->show();
    EXPECT_EQ(hijo<QTableView>(w, "grdProductos")->model()->rowCount(), 2);
    hijo<QRadioButton>(w, "Option3")->setChecked(true);
    w->imprimir();
    hijo<QRadioButton>(w, "Option1")->setChecked(true);
    w->imprimir();
    ASSERT_EQ(abiertas.v.size(), 2u);
    EXPECT_EQ(abiertas.v[0].valores.value(QStringLiteral("reporte")).toString(), QStringLiteral("rptStockEtiquetasGrande.rpt"));
    EXPECT_EQ(abiertas.v[1].valores.value(QStringLiteral("reporte")).toString(), QStringLiteral("rptStockEtiquetasChicas.rpt"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(msgs.shown.empty());
    w->close();
}

TEST_F(Ventanas, SearchListsBySeveralCriteriaAndDeletesThroughTheEntryForm)
{
    const int a = remitoDosLineas("1", "1");
    const int b = remitoDosLineas("1", "0");
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    MessageRecorder msgs;
    auto* w = new frmCompraBuscarRemito;
    w->vAccion = 3;
    w->show();
    EXPECT_TRUE(hijo<QWidget>(w, "cmdEliminar")->isVisible());
    EXPECT_FALSE(hijo<QWidget>(w, "cmdImprimir")->isVisible());
    auto* lista = hijo<QTreeWidget>(w, "ListView1");
    w->buscar();  // no supplier: nothing
    EXPECT_EQ(lista->topLevelItemCount(), 0);
    hijo<QCheckBox>(w, "Check1")->setChecked(true);
    auto* prov = hijo<QComboBox>(w, "cboCliente");
    prov->setCurrentIndex(prov->findData(7001));
    w->buscar();  // the latest first
    ASSERT_EQ(lista->topLevelItemCount(), 2);
    EXPECT_EQ(lista->topLevelItem(0)->data(0, Qt::UserRole).toString(), QStringLiteral("NP-%1").arg(b));
    // By product: one line per received line of it, the position in front of the key.
    hijo<QRadioButton>(w, "Option5")->setChecked(true);
    w->buscar();  // no product picked: the list stays
    EXPECT_EQ(lista->topLevelItemCount(), 2);
    w->ProductoId = 8002;
    w->buscar();
    QStringList claves;
    for (int i = 0; i < lista->topLevelItemCount(); ++i) claves << lista->topLevelItem(i)->data(0, Qt::UserRole).toString();
    EXPECT_EQ(claves, (QStringList{QStringLiteral("0NP-%1").arg(b), QStringLiteral("1NP-%1").arg(a), QStringLiteral("2NP-%1").arg(a)}));
    // Receipt dates of this month only; the receipts are dated 2026-12-10.
    hijo<QRadioButton>(w, "Option2")->setChecked(true);
    hijo<QLineEdit>(w, "txtFecDesde")->setText(formatDate(QDate(2026, 12, 1)));
    hijo<QLineEdit>(w, "txtFecHasta")->setText(formatDate(QDate(2026, 12, 9)));
    w->buscar();
    EXPECT_EQ(lista->topLevelItemCount(), 0);
    hijo<QLineEdit>(w, "txtFecHasta")->setText(formatDate(QDate(2026, 12, 10)));
    w->buscar();
    EXPECT_EQ(lista->topLevelItemCount(), 2);
    EXPECT_EQ(lista->topLevelItem(0)->text(2), formatDate(QDate(2026, 12, 10)));

    // The number box takes a number only: a letter is refused, a point enters the decimal comma.
    hijo<QRadioButton>(w, "Option6")->setChecked(true);
    auto* nro = hijo<QLineEdit>(w, "txtNroDesde");
    nro->clear();
    msgs.shown.clear();
    QTest::keyClicks(nro, QStringLiteral("x"));
    EXPECT_EQ(nro->text(), QString());
    EXPECT_EQ(msgs.shown.size(), 1u);
    QApplication::processEvents(); // the message answered before the next entry
    QTest::keyClicks(nro, QStringLiteral("12.5"));
    EXPECT_EQ(nro->text(), QStringLiteral("12,5"));
    msgs.shown.clear();
    hijo<QRadioButton>(w, "Option2")->setChecked(true);

    // The action: the entry form deletes the first line's receipt; the list comes back shorter.
    lista->setCurrentItem(lista->topLevelItem(0));
    std::vector<int> abiertos;
    WindowRegistry::instance().setModalRunner([&](QWidget* f) {
        auto* form = qobject_cast<frmCompraCargarRemito*>(f);
        ASSERT_TRUE(form);
        abiertos.push_back(form->intRemitoId);
        form->show();
        form->eliminar();
    });
    w->btnAccion();
    WindowRegistry::instance().setModalRunner({});
    EXPECT_EQ(abiertos, std::vector<int>{b});
    ASSERT_EQ(lista->topLevelItemCount(), 1);
    EXPECT_EQ(lista->currentItem(), lista->topLevelItem(0));
    EXPECT_EQ(msgs.shown.back().text, QStringLiteral("Se ha eliminado el remito"));
    // With the supplier cleared the action asks for it, though the list has lines.
    msgs.shown.clear();
    prov->setCurrentIndex(-1);
    w->btnAccion();
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].title, QStringLiteral("Campo Obligatorio"));
    w->close();
}

// The product match list of the search: Down enters it choosing its first entry; a letter typed in
// it goes back to the description box and chooses nothing.
TEST_F(Ventanas, SearchProductListSendsATypedLetterBackToTheDescription)
{
    MessageRecorder msgs;
    auto* w = new frmCompraBuscarRemito;
    w->vAccion = 4;
    w->show();
    QApplication::setActiveWindow(w);
    auto* prov = hijo<QComboBox>(w, "cboCliente");
    prov->setCurrentIndex(prov->findData(7001));
    hijo<QRadioButton>(w, "Option5")->setChecked(true);
    auto* prod = hijo<QLineEdit>(w, "txtProd");
    auto* lista = hijo<QListWidget>(w, "cboProd");
    prod->setFocus();
    QTest::keyClicks(prod, QStringLiteral("CAB"));
    ASSERT_EQ(lista->count(), 2);
    QTest::keyClick(prod, Qt::Key_Down);
    EXPECT_TRUE(lista->hasFocus());
    EXPECT_EQ(w->ProductoId, 8001);
    QTest::keyClick(lista, Qt::Key_X);
    EXPECT_TRUE(prod->hasFocus());
    EXPECT_EQ(prod->text(), QStringLiteral("CAB"));
    EXPECT_EQ(lista->currentRow(), 0);
    EXPECT_TRUE(msgs.shown.empty());
    w->close();
}

// The code, number and name boxes of the purchasing windows select their whole text on getting
// the focus, so that typing replaces it.
TEST_F(Ventanas, CodeAndNameBoxesSelectTheirTextOnFocus)
{
    MessageRecorder msgs;
    const struct {
        std::function<QWidget*()> crear;
        std::vector<const char*> cajas;
    } casos[] = {
        {[] { auto* f = new frmCompraCargarNotaPedidoConDatos; f->vAccion = 1; return f; }, {"txtCodigo", "txtCodigoCli", "txtCliente"}},
        {[] { return new frmCompraCargarRemito; }, {"txtCodigo", "txtNroRemito"}},
        {[] { auto* f = new frmCompraBuscarRemito; f->vAccion = 4; return f; }, {"txtCod", "txtCodPrv", "txtProd"}},
        {[] { auto* f = new frmCompraBuscarLegajoRecepcion; f->vAccion = 1; return f; }, {"txtCodigo"}},
    };
    for (const auto& c : casos) {
        QWidget* w = c.crear();
        w->show();
        for (const char* nombre : c.cajas) {
            SCOPED_TRACE(std::string(w->metaObject()->className()) + "/" + nombre);
            auto* caja = hijo<QLineEdit>(w, nombre);
            caja->setText(QStringLiteral("ABC"));
            caja->setCursorPosition(0);
            QFocusEvent entra(QEvent::FocusIn, Qt::OtherFocusReason);
            QApplication::sendEvent(caja, &entra);
            EXPECT_EQ(caja->selectedText(), QStringLiteral("ABC"));
        }
        w->close();
    }
}

// A receipt offers only the orders closed with their print: a supplier whose orders are still
// open is told so; "Aceptar" without an order ticked says what is missing and keeps the header open.
TEST_F(Ventanas, OrdersNotClosedAreToldAndAcceptingNothingKeepsTheHeader)
{
    MessageRecorder msgs;
    exec(QStringLiteral("INSERT INTO vel_ordencompra (odcOrdenCompraId, proProveedorId, odcFecha, odcCotiza, sucSucursalId) "
                        "VALUES (9103, 7002, '2026-12-03', 1, 1)"));
    exec(QStringLiteral("INSERT INTO vel_renglonordcompra (rocRenglonOrdenCompraId, odcOrdenCompraId, prdProductoId, rocCantidad, "
                        "rocPrecio, rocPrecioConDto, rocTotal) VALUES (9131, 9103, 8003, 2, 50, 50, 100)"));
    auto* w = abrirNuevo();
    EXPECT_TRUE(msgs.shown.empty());  // 7001's orders are closed
    msgs.shown.clear();
    hijo<QPushButton>(w, "Command1")->click();  // none ticked
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, QStringLiteral("Marque la nota de compra cuyos productos recibe"));
    EXPECT_TRUE(hijo<QWidget>(w, "Frame1")->isEnabled());

    auto* codigo = hijo<QLineEdit>(w, "txtCodigo");
    msgs.shown.clear();
    codigo->setText(QStringLiteral("7002"));
    emit codigo->editingFinished();
    EXPECT_EQ(hijo<QTreeWidget>(w, "ListView1")->topLevelItemCount(), 0);
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, QStringLiteral("El proveedor tiene 1 nota(s) de compra sin cerrar. Una nota de compra se recibe "
                                                 "una vez cerrada con \"Imprimir y Cerrar\" en su vista previa."));
    msgs.shown.clear();
    hijo<QPushButton>(w, "Command1")->click();
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, QStringLiteral("El proveedor no tiene notas de compra cerradas para recibir"));
    EXPECT_TRUE(hijo<QWidget>(w, "Frame1")->isEnabled());
    w->close();
}

// A save that meets a server error (here an order line held by another workstation past the
// wait) says so and leaves "Guardar" usable: the next click, once the server answers, saves.
TEST_F(Ventanas, ASaveThatFailedOnTheServerCanBeSavedAgain)
{
    MessageRecorder msgs;
    Abiertas abiertas;
    const ConflictRetryPolicy antes = conflictRetryPolicy();
    ConflictRetryPolicy una = antes;
    una.tries = 1;
    setConflictRetryPolicy(una);
    auto* w = abrirNuevo();
    orden(w, 9102)->setCheckState(0, Qt::Checked);
    hijo<QPushButton>(w, "Command1")->click();
    recibir(w, 9121, QStringLiteral("3"));
    w->guardar();
    datosGuardado(w);
    Connection otro;
    TestDb::openAdmin(otro);
    otro.executeStatement(QStringLiteral("START TRANSACTION"));
    otro.query(QStringLiteral("SELECT rocCantidad FROM vel_renglonordcompra WHERE rocRenglonOrdenCompraId = 9121 FOR UPDATE"));
    MainConnection().executeStatement(QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));
    msgs.shown.clear();
    hijo<QPushButton>(w, "Command3")->click();
    EXPECT_EQ(msgs.shown.size(), 1u);
    EXPECT_TRUE(hijo<QPushButton>(w, "Command3")->isEnabled());
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_remitocompra")).toInt(), 0);
    otro.executeStatement(QStringLiteral("ROLLBACK"));
    msgs.shown.clear();
    hijo<QPushButton>(w, "Command3")->click();
    ASSERT_EQ(msgs.shown.size(), 1u) ;
    EXPECT_EQ(msgs.shown[0].text, QStringLiteral("Remito de compra Nro R-0001 guardado correctamente"));
    EXPECT_EQ(TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_remitocompra")).toInt(), 1);
    MainConnection().executeStatement(QStringLiteral("SET SESSION innodb_lock_wait_timeout = DEFAULT"));
    setConflictRetryPolicy(antes);
    w->close();
}

// The network dies right after the receipt's save answered, as the window asks which pre-orders
// it received: the receipt is stored once, the window has already let it go and says it was
// stored; Guardar pressed again stores nothing more.
TEST_F(Ventanas, AReceiptStoredAsTheNetworkDiesIsStoredOnce)
{
    ASSERT_GT(TestDb::port(), 0);
    qvtest::Relay red(TestDb::port());
    qvtest::connectThrough(red, QStringLiteral("qvt_cmp"), QStringLiteral("clave"));
    MessageRecorder msgs;
    Abiertas abiertas;
    auto* w = abrirNuevo();
    orden(w, 9102)->setCheckState(0, Qt::Checked);
    hijo<QPushButton>(w, "Command1")->click();
    recibir(w, 9121, QStringLiteral("3"));
    hijo<QPushButton>(w, "cmdGuardar")->click();
    ASSERT_TRUE(hijo<QWidget>(w, "frmGuardar")->isVisibleTo(w));
    datosGuardado(w);
    msgs.shown.clear();
    // Every call is prepared again (its name goes over the network), so that the relay finds it.
    MainConnection().setStatementCacheLimit(1);
    red.cutBefore("checkPreNotaEnRemito");
    hijo<QPushButton>(w, "Command3")->click();
    MainConnection().setStatementCacheLimit(Connection::DefaultStatementCacheLimit);
    const auto remitos = [] { return TestDb::scalar(QStringLiteral("SELECT COUNT(*) FROM vel_remitocompra")).toInt(); };
    ASSERT_EQ(remitos(), 1);
    QStringList textos;
    for (const auto& m : msgs.shown) textos << m.text;
    EXPECT_EQ(textos, (QStringList{QStringLiteral("Remito de compra Nro R-0001 guardado correctamente"),
                                   connectionLostAfterSaveMessage(QStringLiteral("el remito de compra Nro R-0001"))}));
    EXPECT_FALSE(hijo<QWidget>(w, "frmGuardar")->isVisibleTo(w));
    EXPECT_EQ(hijo<QLineEdit>(w, "txtNroRemito")->text(), QString());
    // The clerk presses Guardar again, on whichever of the two is there to press.
    if (hijo<QWidget>(w, "frmGuardar")->isVisibleTo(w)) hijo<QPushButton>(w, "Command3")->click();
    else hijo<QPushButton>(w, "cmdGuardar")->click();
    if (hijo<QWidget>(w, "frmGuardar")->isVisibleTo(w)) {
        datosGuardado(w);
        hijo<QPushButton>(w, "Command3")->click();
    }
    EXPECT_EQ(remitos(), 1);
    w->close();
}

#include "dbtest_ventanas.moc"

// A received quantity typed into its cell follows the product's rule: the reel product (sold by
// length, line 9111) takes decimals up to the four the table keeps, more are refused in words;
// the product sold in whole units (line 9112) refuses 2,5 in words. The cell keeps what it had.
TEST_F(Ventanas, ReceivedQuantityFollowsTheProductsRule)
{
    MessageRecorder msgs;
    auto* w = abrirNuevo();
    auto* grd = hijo<QTableView>(w, "grdProductos");
    // The clerk is in the grid (a refused cell opens again there, taking the focus).
    QApplication::setActiveWindow(w);
    grd->setFocus();
    QApplication::processEvents();
    orden(w, 9101)->setCheckState(0, Qt::Checked);
    QAbstractItemModel* m = grd->model();
    auto fila = [&](int linea) {
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 8).data().toInt() == linea) return r;
        return -1;
    };
    ASSERT_GE(fila(9111), 0);
    ASSERT_GE(fila(9112), 0);
    recibir(w, 9111, QStringLiteral("2"));
    recibir(w, 9112, QStringLiteral("2"));
    const struct {
        int linea;
        const char* typed;
        const char* shown;   // the cell afterwards
        const char* message; // "" for none
    } cases[] = {{9112, "3", "3", ""}, {9112, "2,5", "3", "Cant. Recibida: ingrese un número entero"},
                 {9111, "2,55555", "2", "Cant. Recibida: admite hasta 4 decimales"},
                 {9111, "2,5555", "2,5555", ""},
                 {9111, "3,500000", "3,5", ""}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.linea) + " <- " + k.typed);
        msgs.shown.clear();
        ASSERT_TRUE(qvtest::typeIntoCell(grd, m->index(fila(k.linea), 6), QString::fromLatin1(k.typed)));
        QApplication::processEvents();
        EXPECT_EQ(m->index(fila(k.linea), 6).data().toString(), QString::fromLatin1(k.shown));
        EXPECT_EQ(msgs.shown.empty() ? QString() : msgs.shown.front().text, QString::fromUtf8(k.message));
    }
    w->close();
}

// With the server stopped, the receipt's save says the server is lost, never that a valid date is
// not one, and keeps what was typed; back on line, the receipt saves.
TEST_F(Ventanas, AStoppedServerIsSaidAsALostServerWhenSaving)
{
    MessageRecorder msgs;
    Abiertas abiertas;
    auto* w = abrirNuevo();
    orden(w, 9102)->setCheckState(0, Qt::Checked);
    hijo<QPushButton>(w, "Command1")->click();
    recibir(w, 9121, QStringLiteral("3"));
    const auto parar = [] {
        TestDb::admin().executeStatement(QStringLiteral("ALTER USER 'qvt_cmp'@'%' ACCOUNT LOCK"));
        TestDb::admin().executeStatement(QStringLiteral("KILL CONNECTION %1").arg(mysql_thread_id(MainConnection().handle())));
    };
    const auto arrancar = [] { TestDb::admin().executeStatement(QStringLiteral("ALTER USER 'qvt_cmp'@'%' ACCOUNT UNLOCK")); };
    const auto perdido = [&](const char* paso) {
        ASSERT_EQ(msgs.shown.size(), 1u) << paso;
        const QString t = msgs.shown[0].text;
        EXPECT_FALSE(t.contains(QStringLiteral("fecha"), Qt::CaseInsensitive)) << paso << ": " << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("servidor"))) << paso << ": " << t.toStdString();
    };
    hijo<QPushButton>(w, "cmdGuardar")->click();
    ASSERT_TRUE(hijo<QWidget>(w, "frmGuardar")->isVisibleTo(w));
    datosGuardado(w);
    parar();
    msgs.shown.clear();
    hijo<QPushButton>(w, "Command3")->click();
    perdido("Guardar del cierre");
    EXPECT_EQ(hijo<QLineEdit>(w, "txtNroRemito")->text(), QStringLiteral("R-0001"));
    arrancar();
    msgs.shown.clear();
    hijo<QPushButton>(w, "Command3")->click();
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, QStringLiteral("Remito de compra Nro R-0001 guardado correctamente"));
    w->close();
}
