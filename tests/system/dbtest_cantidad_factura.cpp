// A quantity typed into "Nueva Factura", from the menu to the agency's monthly file: "2.5" typed
// as the quantity of an exempt product on a Factura B is refused in words (it once became 25,
// was numbered and went into the file tenfold); the quantity then typed is stored, issued on the
// point of sale and printed (read back by pdftotext), and the sales voucher file that the export
// dialog writes carries its amount. The file's fields are cut by the agency's published record
// layout of the sales voucher (the same layout tests/reports/dbtest_regimen.cpp cites): date 1-8,
// voucher type 9-11, point of sale 12-16, number 17-36, total 109-123, exempt 154-168, amounts in
// cents.
#include "../reports/RememberedFolder.h"
#include "MessageRecorder.h"
#include "PrintThroughIssuing.h"
#include "ReportCheck.h"
#include "TestDb.h"
#include "app/AllWindows.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/WindowRegistry.h"
#include "core/modConect.h"
#include "login/clsUsuario.h"
#include "shell/MenuDispatcher.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

void exec(const QString& sql, const QVariantList& a = {}) { TestDb::admin().query(sql, a); }
QVariant scalar(const QString& sql, const QVariantList& a = {}) { return TestDb::scalar(sql, a); }

template <class T = QWidget> T* hijo(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    if (!c) ADD_FAILURE() << "no control " << name;
    return c;
}

void settle()
{
    for (int i = 0; i < 4; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void foco(QWidget* w, QEvent::Type t)
{
    QFocusEvent e(t, Qt::TabFocusReason);
    QApplication::sendEvent(w, &e);
}

void escribir(QWidget* w, const char* box, const QString& text)
{
    auto* b = hijo<QLineEdit>(w, box);
    foco(b, QEvent::FocusIn);
    b->setText(text);
    foco(b, QEvent::FocusOut);
    settle();
}

// Typed key by key, as a clerk types, then left.
void teclear(QLineEdit* box, const QString& typed, const qvtest::MessageRecorder& m)
{
    foco(box, QEvent::FocusIn);
    box->selectAll();
    const size_t antes = m.shown.size();
    for (QChar ch : typed) {
        QTest::keyClicks(box, QString(ch));
        if (m.shown.size() > antes) break;
    }
    foco(box, QEvent::FocusOut);
    settle();
}

QWidget* abierta(const char* clase)
{
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->isVisible() && t->inherits(clase)) return t;
    return nullptr;
}

} // namespace

TEST(CantidadDeFactura, DosYMedioSeRechazaYLaCantidadTecleadaLlegaAlArchivoDeLaAgencia)
{
    TestDb::reset();
    WindowRegistry::instance().clear();
    registerAllWindows();
    const int u = TestDb::createLogin(QStringLiteral("qvt_cantfac"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
    TestDb::connectAs(QStringLiteral("qvt_cantfac"), QStringLiteral("clave"));
    clsUsuario& user = CurrentUser();
    user.usuUsuarioId = u;
    user.usuNomUsuario = QStringLiteral("qvt_cantfac");
    user.usuSucursal = 1;
    user.usuDeposito = 1;
    user.usuVendedor = 1;
    const SessionIdentity sesion = CurrentSession();
    CurrentSession().usuUsuarioId = u; // the issuing dialog finds the user's point of sale
    CurrentSession().usuSucursal = 1;
    const SessionSettingsType saved = SessionSettings();
    SessionSettings().CANT_DECIMALES = 2;
    SessionSettings().BOOL_AUTORIZACION = false;
    SessionSettings().DefaultDeposit = 1;
    SessionSettings().ReportFolder = QStringLiteral("reportes/");
    // A final consumer on current account (the invoice is issued without a collection), a
    // pre-printed point of sale 3 of the user, and an exempt technical manual at 50.
    exec(QStringLiteral("INSERT INTO vel_usuariotipofactura (usuUsuarioId, tpfTipoFacturaId) VALUES (?, 2)"), {u});
    exec(QStringLiteral("INSERT INTO vel_puntosventa (pvtPuntoVentaId, pvtNro, pvtDescript, ppvTipoPtoVtaId, sucSucursalId, "
                        "cenCentroCostoId) VALUES (31, 3, 'MOSTRADOR', 1, 1, 1)"));
    exec(QStringLiteral("INSERT INTO vel_puntoventausuario (usuUsuarioId, cenCentroCostoId, pvuElectronico, pvtPuntoVentaId) "
                        "VALUES (?, 1, 0, 31)"), {u});
    exec(QStringLiteral("INSERT INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, cliCuit, venVendedorId, "
                        "zonZonaId, traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId, cliDeudaMaxima) "
                        "VALUES (70, 'JUAN GOMEZ', (SELECT civCondIvaId FROM vel_condicioniva WHERE civNombre = 'Consumidor Final'), "
                        "96, '28123456', 1, 1, 1, 1, 1, 2, 100000)"));
    exec(QStringLiteral("INSERT INTO vel_productos (prdProductoId, prdCodigo, prdNroCodigo, prdNombre, uniUnidadesId, eprEstadoProductoId, "
                        "prdIva) VALUES (9401, 'MT', 1, 'MANUAL TECNICO', 1, 1, 7)"));
    exec(QStringLiteral("INSERT INTO vel_productoimpuesto (prdProductoId, impImpuestoId) VALUES (9401, 7)"));
    exec(QStringLiteral("INSERT INTO vel_catalogoproducto (cloCatalogoId, prdProductoId, crpPrecio, cprRecargo) VALUES (1, 9401, 50, 0)"));
    exec(QStringLiteral("INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad) VALUES (9401, 1, 100)"));

    qvtest::MessageRecorder mensajes;
    int id = 0;
    QString impreso;
    {
        // The print runs on the shipped layouts (as the report account); the export below, as
        // the program runs it, on the clerk's connection.
        const qvtest::ShippedReports shipped;
        qvtest::PrintThroughIssuing impresora;
        impresora.imprime = true;
        ExecuteMenuCode(QStringLiteral("mnVentasFacturasCargar"));
        settle();
        QPointer<QWidget> w = abierta("qv::frmVentasCargarFactura");
        ASSERT_TRUE(w);
        // As a clerk: the code typed and left for the type, which is picked before Aceptar.
        QApplication::setActiveWindow(w);
        auto* codigo = hijo<QLineEdit>(w, "txtCodigo");
        codigo->setFocus();
        codigo->setText(QStringLiteral("70"));
        auto* tipo = hijo<QComboBox>(w, "cboTipoDoc");
        tipo->setFocus();
        settle();
        ASSERT_GE(tipo->findData(2), 0);
        tipo->setCurrentIndex(tipo->findData(2));
        emit tipo->activated(tipo->currentIndex());
        hijo<QPushButton>(w, "Command2")->click();
        settle();
        escribir(w, "txtCod", QStringLiteral("MT1"));
        auto* cant = hijo<QLineEdit>(w, "TXTCANT");
        ASSERT_TRUE(cant->isEnabled());

        // "2.5" is refused in words and leaves no 25 behind; nothing is added from it.
        mensajes.shown.clear();
        teclear(cant, QStringLiteral("2.5"), mensajes);
        ASSERT_FALSE(mensajes.shown.empty()) << "\"2.5\" taken as " << cant->text().toStdString();
        EXPECT_EQ(mensajes.shown.front().text, QStringLiteral("Cantidad: ingrese un número entero"));
        double leido = 0;
        EXPECT_TRUE(parseNumber(cant->text(), &leido) && leido != 25) << cant->text().toStdString();

        // Three manuals: 150,00 exempt, saved, issued on point of sale 3 and printed.
        teclear(cant, QStringLiteral("3"), mensajes);
        EXPECT_EQ(cant->text(), QStringLiteral("3"));
        mensajes.shown.clear();
        hijo<QPushButton>(w, "cmdAgrContac")->click();
        settle();
        hijo<QPushButton>(w, "Command1")->click(); // "Guardar e Imprimir"
        settle();
        id = scalar(QStringLiteral("SELECT IFNULL(MAX(fvtFacturaVentaId), 0) FROM vel_facturaventa")).toInt();
        QStringList dichos;
        for (const auto& m : mensajes.shown) dichos << m.text;
        ASSERT_GT(id, 0) << dichos.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(impresora.impresos, 1);
        impreso = qvtest::pdfText(impresora.salida.filePath(QStringLiteral("impreso.pdf")));
        if (w) w->close();
        settle();
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONCAT(r.rfvCantidad, '|', f.fvtTotal, '|', f.tpfTipoFacturaId, '|', f.pvtPuntoVentaId) "
                                    "FROM vel_facturaventa f JOIN vel_renglonfacventa r ON r.fvtFacturaVentaId = f.fvtFacturaVentaId "
                                    "WHERE f.fvtFacturaVentaId = ?"), {id}).toString(),
              QStringLiteral("3.0000|150.0000|2|31"));
    const int nro = scalar(QStringLiteral("SELECT IFNULL(fvtNroFactura, 0) FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {id}).toInt();
    EXPECT_GT(nro, 0);
    EXPECT_TRUE(impreso.contains(QStringLiteral("MANUAL TECNICO"))) << impreso.toStdString();
    EXPECT_TRUE(impreso.contains(QStringLiteral("150,00"))) << impreso.toStdString();
    EXPECT_FALSE(impreso.contains(QStringLiteral("1.250,00"))) << impreso.toStdString();

    // The month's sales voucher file, as the export dialog writes it.
    QByteArray archivo;
    mensajes.shown.clear();
    {
        const qvtest::RememberedFolder keep;
        const QDate hoy = QDate::currentDate();
        const QDate desde(hoy.year(), hoy.month(), 1);
        CallProcedureExecute(QStringLiteral("setReportesInformeLibroIva"), {toYmd(desde), toYmd(desde.addMonths(1).addDays(-1)), 0, 0});
        QTemporaryDir dir;
        WindowRegistry::instance().setModalRunner([&](QWidget* f) {
            if (QString::fromLatin1(f->metaObject()->className()).endsWith(QLatin1String("frmAppFileSave"))) {
                f->setProperty("Folder", dir.path());
                f->findChild<QLineEdit*>(QStringLiteral("txtNombre"))->setText(QStringLiteral("ventas"));
            }
            f->findChild<QPushButton*>(QStringLiteral("cmdGuardar"))->click();
        });
        WindowRegistry::instance().open(QStringLiteral("frmAppExportFile"), false, {{"vExport", 3}}, WindowRegistry::Show::Modal);
        WindowRegistry::instance().setModalRunner({});
        settle();
        QFile f(dir.filePath(QStringLiteral("ventas.TXT")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        archivo = f.readAll();
    }
    int encontradas = 0;
    for (QByteArray linea : archivo.split('\n')) {
        if (linea.endsWith('\r')) linea.chop(1);
        // Factura B is the agency's voucher type 006.
        if (linea.mid(8, 3) != "006" || linea.mid(11, 5).toInt() != 3 || linea.mid(16, 20).toLongLong() != nro) continue;
        ++encontradas;
        EXPECT_EQ(linea.mid(108, 15), QByteArray("000000000015000")) << linea.toStdString();
        EXPECT_EQ(linea.mid(153, 15), QByteArray("000000000015000")) << linea.toStdString();
    }
    EXPECT_EQ(encontradas, 1) << archivo.toStdString();

    SessionSettings() = saved;
    CurrentSession() = sesion;
    CurrentUser() = clsUsuario();
}
