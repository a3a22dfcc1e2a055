// The information-regime files as the agency's importer reads them: a month of sales and
// purchases stored through the documents' own objects, the four files written by the export
// dialog, every line cut into its fields by the published record layouts (not by our procedures)
// and checked as the importer checks it.
//
// The layouts: the agency's "Régimen de Información de Compras y Ventas" design (RG 3685, read
// today as the Libro IVA Digital), as public implementations state it: reingart/pyafipws rg3685.py
// (REGINFO_CV_VENTAS_CBTE, REGINFO_CV_VENTAS_CBTE_ALICUOTA: field, width, type), ingadhoc/
// odoo-argentina l10n_ar_account_vat_ledger_citi/models/account_vat_ledger.py (the purchase
// voucher's 25 fields and both rate records), codize-app/odoo-argentina
// l10n_ar_reports/models/l10n_ar_vat_book.py (operation codes "X" for exports with the amount as
// exempt, "E", "N"; a voucher of letter A or M taxing nothing carries one 0 % line, code 3).
#include "MessageRecorder.h"
#include "RememberedFolder.h"
#include "TestDb.h"
#include "app/AllWindows.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/WindowRegistry.h"
#include "core/modConect.h"
#include "purchasing/invoices/clsAppComprasFacturas.h"
#include "purchasing/notes/clsAppComprasNotaDeCredito.h"
#include "purchasing/notes/clsAppComprasNotaDeDebito.h"
#include "sales/creditnotes/clsAppVentasNotaDeCredito.h"
#include "sales/debitnotes/clsAppVentasNotaDeDebito.h"
#include "sales/invoices/clsAppVentasFactura.h"

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <map>

using namespace qv;
using qvtest::TestDb;

namespace {

// A field of a record: its position (from 1) and width in bytes, and its type: N digits, I an
// amount of 15 with two implied decimals (a leading "-" when negative), D a date yyyymmdd, A text.
struct Campo {
    const char* nombre;
    // The position counts from 1 as in the published tables, so leer subtracts one before cutting.
    // Widths count bytes, not characters.
    int desde, ancho;
    // Chooses the check in leer's switch. 'A' falls to the default branch, so text is cut and kept
    // without any check of its content.
    char tipo;
};

// The test walks each table before using it: a field has to start where the previous one ends and
// the last one has to close the record. Here FechaVtoPago starts at 259 and takes 8 bytes, which
// gives 266. It is typed N, not D, so eight zeros pass where a calendar check would refuse them.
const std::vector<Campo> kVentasCbte = {
    {"Fecha", 1, 8, 'D'},          {"Tipo", 9, 3, 'N'},          {"PuntoVenta", 12, 5, 'N'},   {"Numero", 17, 20, 'N'},
    {"NumeroHasta", 37, 20, 'N'},  {"CodigoDoc", 57, 2, 'N'},    {"NumeroDoc", 59, 20, 'N'},   {"Nombre", 79, 30, 'A'},
    {"Total", 109, 15, 'I'},       {"NoGravado", 124, 15, 'I'},  {"PercNoCateg", 139, 15, 'I'}, {"Exento", 154, 15, 'I'},
    {"PercNacional", 169, 15, 'I'}, {"PercIIBB", 184, 15, 'I'},  {"PercMunicipal", 199, 15, 'I'}, {"Internos", 214, 15, 'I'},
    {"Moneda", 229, 3, 'A'},       {"TipoCambio", 232, 10, 'N'}, {"CantAlicuotas", 242, 1, 'N'}, {"CodOperacion", 243, 1, 'A'},
    {"OtrosTributos", 244, 15, 'I'}, {"FechaVtoPago", 259, 8, 'N'},
};
// The first three fields, 3 + 5 + 20 bytes, repeat the voucher's type, point of sale and number.
// They sit at other offsets than in the voucher record, so the join goes by field name through
// clave().
const std::vector<Campo> kVentasAlic = {
    {"Tipo", 1, 3, 'N'}, {"PuntoVenta", 4, 5, 'N'}, {"Numero", 9, 20, 'N'},
    {"Neto", 29, 15, 'I'}, {"Alicuota", 44, 4, 'N'}, {"Iva", 48, 15, 'I'},
};
// Not the sales layout with other names: Despacho shifts what follows, PercIva takes the place of
// PercNoCateg, and CreditoFiscal exists here only. Asking a sales record for a purchase field
// throws in map::at.
const std::vector<Campo> kComprasCbte = {
    {"Fecha", 1, 8, 'D'},           {"Tipo", 9, 3, 'N'},          {"PuntoVenta", 12, 5, 'N'},     {"Numero", 17, 20, 'N'},
    {"Despacho", 37, 16, 'A'},      {"CodigoDoc", 53, 2, 'N'},    {"NumeroDoc", 55, 20, 'N'},     {"Nombre", 75, 30, 'A'},
    {"Total", 105, 15, 'I'},        {"NoGravado", 120, 15, 'I'},  {"Exento", 135, 15, 'I'},       {"PercIva", 150, 15, 'I'},
    {"PercNacional", 165, 15, 'I'}, {"PercIIBB", 180, 15, 'I'},   {"PercMunicipal", 195, 15, 'I'}, {"Internos", 210, 15, 'I'},
    {"Moneda", 225, 3, 'A'},        {"TipoCambio", 228, 10, 'N'}, {"CantAlicuotas", 238, 1, 'N'}, {"CodOperacion", 239, 1, 'A'},
    {"CreditoFiscal", 240, 15, 'I'}, {"OtrosTributos", 255, 15, 'I'}, {"CuitCorredor", 270, 11, 'N'}, {"Corredor", 281, 30, 'A'},
    {"IvaComision", 311, 15, 'I'},
};
// Unlike the sales rate record, this one also carries the supplier's document, which the test
// compares with the voucher's own.
const std::vector<Campo> kComprasAlic = {
    {"Tipo", 1, 3, 'N'},       {"PuntoVenta", 4, 5, 'N'}, {"Numero", 9, 20, 'N'},   {"CodigoDoc", 29, 2, 'N'},
    {"NumeroDoc", 31, 20, 'N'}, {"Neto", 51, 15, 'I'},     {"Alicuota", 66, 4, 'N'}, {"Iva", 70, 15, 'I'},
};
// The agency's VAT rate codes and their rates.
const std::map<int, double> kAlicuotas = {{3, 0}, {4, 10.5}, {5, 21}, {6, 27}, {8, 5}, {9, 2.5}};

using Registro = std::map<QString, QByteArray>;

// The lines of a file cut into fields; every failure of width, type or line end is reported.
std::vector<Registro> leer(const QByteArray& archivo, const std::vector<Campo>& diseno, int largo, const char* que)
{
    // Failures are reported with EXPECT and reading goes on, so one run shows each bad field of
    // each line. A value that fails its check still goes into the record. The ASSERT macros could
    // not be used here anyway, since they need a function returning void.
    std::vector<Registro> out;
    // An empty file gives no records and no failure here; the voucher counts asserted by the
    // caller are what catch a missing export.
    if (archivo.isEmpty()) return out;
    EXPECT_TRUE(archivo.endsWith("\r\n")) << que;
    // Dropping the final CR LF first keeps split from producing an empty last line. The other
    // lines still carry their '\r', because the cut is made at '\n' alone.
    const QList<QByteArray> lineas = archivo.left(archivo.size() - 2).split('\n');
    for (int n = 0; n < lineas.size(); ++n) {
        QByteArray l = lineas[n];
        SCOPED_TRACE(std::string(que) + " línea " + std::to_string(n + 1) + ": " + l.toStdString());
        // The last line is exempt because its '\r' went away with the final line end above.
        EXPECT_TRUE(l.endsWith('\r') || n == lineas.size() - 1);
        if (l.endsWith('\r')) l.chop(1);
        // Must follow the chop, or the '\r' would count as one byte too many.
        EXPECT_EQ(l.size(), largo);
        Registro r;
        for (const Campo& c : diseno) {
            // On a short line mid() returns fewer bytes or none, so the fields past the end fail
            // their own digit check instead of reading out of range.
            const QByteArray v = l.mid(c.desde - 1, c.ancho);
            r[QString::fromLatin1(c.nombre)] = v;
            // The empty case is tested first because all_of is true for an empty range, which
            // would let a missing field pass as digits.
            const bool digitos = !v.isEmpty() && std::all_of(v.begin(), v.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
            switch (c.tipo) {
            case 'N': EXPECT_TRUE(digitos) << c.nombre << " = " << v.toStdString(); break;
            case 'I':
                // A negative amount keeps the width of 15: -42.00 is a minus sign and fourteen
                // digits, "-00000000004200". A minus in front of zero is refused, since the part
                // after the sign must be greater than 0.
                EXPECT_TRUE(digitos || (v.startsWith('-') && v.mid(1).toLongLong() > 0 && v.size() == 15)) << c.nombre << " = "
                                                                                                              << v.toStdString();
                break;
            // Eight digits are not enough here: 20240231 has the right shape but is no calendar
            // day, so isValid() rejects it.
            case 'D': EXPECT_TRUE(QDate::fromString(QString::fromLatin1(v), QStringLiteral("yyyyMMdd")).isValid()) << c.nombre; break;
            default: break;
            }
        }
        out.push_back(r);
    }
    return out;
}

// Leaves amounts in whole cents so that sums compare exactly, with no floating point:
// "000000000004200" becomes 4200, that is 42.00. Text that is not a number gives 0.
long long centavos(const QByteArray& v) { return v.toLongLong(); }

// A CUIT's check digit as the agency computes it.
bool cuitValida(const QByteArray& doc20)
{
    // The field is 20 digits filled with zeros on the left, so the CUIT is the last 11. The
    // indexing below needs those 11 bytes to be there.
    const QByteArray c = doc20.right(11);
    static const int w[10] = {5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    int s = 0;
    for (int i = 0; i < 10; ++i) s += (c[i] - '0') * w[i];
    // For 30-71234567-1 the weighted sum is 142, 142 % 11 is 10 and r is 1, the last digit. For
    // 55-00000022-0 the sum is 55, the remainder 0 and r 11, which stands for digit 0. An r of 10
    // is written as 9.
    const int r = 11 - s % 11;
    return (r == 11 ? 0 : r == 10 ? 9 : r) == c[10] - '0';
}

// The fixture rows and the later renumbering go through the admin connection, not through a
// document object.
void exec(const QString& sql, const QVariantList& args = {}) { TestDb::admin().query(sql, args); }
QVariant scalar(const QString& sql, const QVariantList& args = {}) { return TestDb::scalar(sql, args); }

// The database, the login and the settings are prepared once for the suite, and the helpers add
// vouchers to that shared state. Static members let SetUpTestSuite and the helpers work without a
// fixture instance.
class Regimen : public ::testing::Test {
protected:
    // The point of sale, the first customer, the supplier and the first product share the number
    // 9301. They live in different tables, so they do not collide, but an id passed in the wrong
    // argument can still match a row.
    static constexpr int kPto = 9301, kRI = 9301, kExento = 9302, kMostrador = 9303, kDni = 9304, kExterior = 9305;
    static constexpr int kProv = 9301;
    static void SetUpTestSuite()
    {
        // The order matters: the database is reset, then the login is created in it, then the
        // session connects with that login. The document objects used afterwards rely on that
        // connection.
        TestDb::reset();
        TestDb::createLogin(QStringLiteral("qvt_regimen"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
        TestDb::connectAs(QStringLiteral("qvt_regimen"), QStringLiteral("clave"));
        CurrentSession().usuSucursal = 1;
        // Registration starts from an empty registry. It has to be done before exportar(), which
        // opens the export window by its name.
        WindowRegistry::instance().clear();
        registerAllWindows();
        // The id is 9301 but the number is 93, and it is the number that the files carry: the keys
        // searched for later contain "00093".
        exec(QStringLiteral("INSERT INTO vel_puntosventa (pvtPuntoVentaId, pvtNro, pvtDescript, ppvTipoPtoVtaId, sucSucursalId, "
                            "cenCentroCostoId) VALUES (?, 93, 'MOSTRADOR', 1, 1, 1)"),
             {kPto});
        // Each customer brings one case: a name longer than 30 characters with accented letters, a
        // buyer with no document at all, a DNI written with dots, a character outside Latin-1, and
        // a foreign buyer. The hyphens and dots are stored as typed, so the export has to remove
        // them.
        exec(QStringLiteral("INSERT INTO vel_clientes (cliClienteId, cliNombre, cliIndentConpradorId, cliCuit, civCondIvaId) VALUES "
                            "(?, 'ÑANDÚ ELECTRICIDAD Y ASOCIADOS DEL LITORAL S.A.', 80, '30-71234567-1', 1), "
                            "(?, 'LIBRERÍA DEL CENTRO', 80, '30-50000000-3', 1), "
                            "(?, 'CONSUMIDOR FINAL', NULL, NULL, 5), "
                            "(?, CONCAT('ANA ', CHAR(0xF09F9880 USING utf8mb4), ' PÉREZ (TIENDA WEB)'), 96, '28.123.456', 5), "
                            "(?, 'IMPORTADORA DEL PLATA S.A.', 80, '55-00000022-0', 9)"),
             {kRI, kExento, kMostrador, kDni, kExterior});
        // The last column is the program's tax id, not the agency's code. The test expects tax 1
        // to come out as rate code 0005 (21 %), tax 2 as 0004 (10.5 %) and tax 7 as an exempt
        // amount.
        exec(QStringLiteral("INSERT INTO vel_productos (prdProductoId, prdCodigo, prdNroCodigo, prdNombre, prdIva) VALUES "
                            "(9301, 'RG', 1, 'CABLE', 1), (9302, 'RG', 2, 'LIBRO TÉCNICO', 2), (9303, 'RG', 3, 'FORMULARIO', 7)"));
        exec(QStringLiteral("INSERT INTO vel_productoimpuesto (prdProductoId, impImpuestoId) VALUES (9301, 1), (9302, 2), (9303, 7)"));
        exec(QStringLiteral("INSERT INTO vel_stock (prdProductoId, depDepositoId, stoCantidad) VALUES (9301, 1, 100), (9302, 1, 100), "
                            "(9303, 1, 100)"));
        exec(QStringLiteral("INSERT INTO vel_proveedores (proProveedorId, proNombre, proCuit, icoIndentConpradorId, civCondIvaId) "
                            "VALUES (?, 'DISTRIBUIDORA CENTRAL S.R.L.', '30-71234567-1', 80, 1)"),
             {kProv});
        exec(QStringLiteral("INSERT INTO vel_productoproveedor (prdProductoId, proProveedorId, prpCodigoProveedor, prpPrecioMoneda, "
                            "prpPrecio, prpPrecioCosto, prpDto, prpDto1) VALUES (9301, ?, 'P1', 100, 100, 100, 0, 0), "
                            "(9302, ?, 'P2', 100, 100, 100, 0, 0), (9303, ?, 'P3', 100, 100, 100, 0, 0)"),
             {kProv, kProv, kProv});
        SessionSettings().CANT_DECIMALES = 2;
        SessionSettings().MONTO_MIN_PERCEP = Currency(500);
        SessionSettings().BOOL_AUTORIZACION = false;
        SessionSettings().MinimumProfit = Currency();
    }

    // A sales invoice saved by the invoice document, then numbered on the point of sale.
    static int factura(int tipo, int cliente, const std::vector<std::pair<int, double>>& lineas, double percep, int nro)
    {
        // Follows the order the document needs: the grids are created, the type is set, the tax
        // and charge grids are loaded for that type, and only then come the lines. The instalments
        // are asked for after the lines because they are worked out from fvtTotal.
        clsAppVentasFactura f;
        f.IniciaProductosRS();
        f.IniciaImpuestosRS();
        f.IniciaCargosFijosRS();
        f.IniciaDetalleRemitoRS();
        f.tpfTipoFacturaId = tipo;
        f.inttipodoc = tipo;
        f.setGrillaImpuestosFactura(tipo);
        QListWidget cargos;
        f.setGrillaOtrosCargosFactura(tipo, &cargos);
        // Set before the lines are added. With 3, the first invoice is expected to carry 42.00,
        // which is 3 % of its taxed 1000 + 400; the exempt 250 stays out of the base.
        f.fvtPercepAlic = Currency::fromDouble(percep);
        for (const auto& [prod, precio] : lineas) {
            EXPECT_TRUE(f.addProductoCalculado(prod, QStringLiteral("RG%1").arg(prod), Currency::fromDouble(precio), Currency(),
                                               Currency(), Currency(), 1, 0, cliente, tipo, 1));
        }
        QString cuotas = f.getCuotasXMLRs(Currency::fromDouble(f.fvtTotal));
        QString acopio;
        const int id = f.addFactura(cliente, QDate::currentDate(), 1, tipo, Currency(), 1, 1, 0, 2, 0, Currency(), Currency(), QString(),
                                    1, QString(), 0, 0, acopio, 1, cuotas, 1, f.getXMLRenglonCargoFijo(), QString(), QString(), 1, 0);
        EXPECT_GT(id, 0) << "factura tipo " << tipo;
        // The row is renumbered after saving so that the test knows the key to look for in the
        // files. The invoice itself is not touched otherwise, so its amounts are the ones the
        // document stored.
        exec(QStringLiteral("UPDATE vel_facturaventa SET pvtPuntoVentaId = ?, fvtNroFactura = ? WHERE fvtFacturaVentaId = ?"),
             {kPto, nro, id});
        return id;
    }

    // A purchase invoice as its window stores it: the amount holds the lines that join no rate.
    static int compra(const QString& nro, const std::vector<std::pair<int, double>>& lineas, double noGrabado, double retIva,
                      double retIBrutos, double iBrutos, double sobreTasa)
    {
        // The window's sums are repeated here: lines first, then taxes, then totals, and the
        // amounts read from the object after that. For the first purchase the total is 1500 + 231
        // + 50 + 30 + 20 + 15 + 5 = 1851.00, the figure later expected in the file.
        clsAppComprasFacturas f;
        f.IniciaGrillaProductos(nullptr, kProv, QStringLiteral("A"));
        f.strLetraDefault = QStringLiteral("A");
        f.setGrillaImpuestosFactura(1);
        for (const auto& [prod, precio] : lineas) {
            const Currency p = Currency::fromDouble(precio);
            f.addProducto(prod, QStringLiteral("RG%1").arg(prod), QStringLiteral("PRODUCTO"), p, Currency(1), {}, {}, {}, {}, {},
                          QStringLiteral("0"), p, 0);
        }
        f.calcularImpuestos();
        f.calcularTotales();
        // Lines without a rate are added when there are tax rows, so the 300 exempt line joins the
        // 1000 and 200 that are taxed. With no tax rows, as in the purchase of exempt goods, the
        // subtotal is taken alone.
        const Currency monto = f.fcoSubTotalConDto + (f.rsImpuestos->RecordCount() > 0 ? f.lineasSinBase() : Currency());
        const Currency iva = Currency::fromDouble(f.dblImpuestos);
        const auto c = [](double x) { return Currency::fromDouble(x); };
        const Currency total = monto + iva + f.fcoOtrosImpuestos + f.recargosSinBase() + c(noGrabado) + c(retIva) + c(retIBrutos) +
                               c(iBrutos) + c(sobreTasa);
        QTreeWidget cuotas;
        // Needs the finished total, and has to run before addFactura, which receives the same list
        // of due dates.
        f.setListVtoFacturas(total, &cuotas, QDate::currentDate(), 30);
        // Mind the argument order: sobreTasa goes before iBrutos in this call, the reverse of the
        // helper's own parameters, and retIBrutos goes earlier, next to retIva.
        const int id = f.addFactura(kProv, libro(), 0, 1, nro, QDate::currentDate(), {}, Currency::fromDouble(f.dblMonto),
                                    f.fcoDtoProveedor, f.fcoDtoGeneral, monto, iva, f.fcoOtrosImpuestos, c(noGrabado), c(retIva),
                                    c(retIBrutos), f.recargosSinBase(), total, QStringLiteral("regimen"), &cuotas, c(sobreTasa),
                                    c(iBrutos), 1);
        EXPECT_GT(id, 0) << nro.toStdString();
        return id;
    }
    // The 15th exists in every month and lies inside the exported range whatever today is.
    static QDate libro() { return QDate(QDate::currentDate().year(), QDate::currentDate().month(), 15); }

    // The four files as the VAT books' export dialogs write them: vouchers first, then rates.
    static std::map<int, QByteArray> exportar()
    {
        const qvtest::RememberedFolder keep;
        qvtest::MessageRecorder msgs;
        const QDate hoy = QDate::currentDate();
        // The first day plus one month minus one day gives the last day for any month length: 1
        // February goes to 1 March and back to the 28th or 29th.
        const QDate desde(hoy.year(), hoy.month(), 1);
        const QDate hasta = desde.addMonths(1).addDays(-1);
        // Both procedures run for the month before any dialog opens. The window is given just the
        // kind of file, not the dates, so the period has to be settled by then.
        CallProcedureExecute(QStringLiteral("setReportesInformeLibroIva"), {toYmd(desde), toYmd(hasta), 0, 0});
        CallProcedureExecute(QStringLiteral("contaSetLibroIvaCompras"), {toYmd(desde), toYmd(hasta)});
        QTemporaryDir dir;
        std::map<int, QByteArray> out;
        // As the test reads them back, 1 and 2 are the purchase vouchers and their rates, 3 and 4
        // the sales vouchers and theirs.
        for (int kind : {1, 2, 3, 4}) {
            // Stands in for the user. It is called for the export window, whose save button leads
            // to the file dialog, and that dialog comes back through this same callback. The class
            // name tells the two apart; endsWith allows for a namespace in front of it. The
            // captures are references, so the runner must not outlive dir and kind.
            WindowRegistry::instance().setModalRunner([&](QWidget* w) {
                if (QString::fromLatin1(w->metaObject()->className()).endsWith(QLatin1String("frmAppFileSave"))) {
                    w->setProperty("Folder", dir.path());
                    w->findChild<QLineEdit*>(QStringLiteral("txtNombre"))->setText(QStringLiteral("archivo%1").arg(kind));
                    w->findChild<QPushButton*>(QStringLiteral("cmdGuardar"))->click();
                    return;
                }
                w->findChild<QPushButton*>(QStringLiteral("cmdGuardar"))->click();
            });
            WindowRegistry::instance().open(QStringLiteral("frmAppExportFile"), false, {{"vExport", kind}}, WindowRegistry::Show::Modal);
            // There is no running event loop here, so objects released with deleteLater stay alive
            // until their deletion events are sent by hand. This clears them before the next kind
            // opens its window.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QFile f(dir.filePath(QStringLiteral("archivo%1.TXT").arg(kind)));
            EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << kind;
            // If the file could not be opened the failure is already recorded and the entry is
            // left empty, so the caller's f.at(kind) still finds it.
            out[kind] = f.readAll();
        }
        // Removes the callback while dir is still alive, since it refers to locals of this
        // function.
        WindowRegistry::instance().setModalRunner({});
        // A message other than the success text naming this folder fails the test and is printed,
        // so an error the dialog shows is not lost.
        for (const auto& m : msgs.shown)
            if (!m.text.startsWith(QLatin1String("Archivo generado correctamente\r") + dir.path())) ADD_FAILURE() << m.text.toStdString();
        return out;
    }
};

// Gives 28 digits, for example "001" + "00093" + "00000000000000000011". Both record kinds use the
// same names and widths for these fields, which makes the strings directly comparable.
QByteArray clave(const Registro& r) { return r.at(QStringLiteral("Tipo")) + r.at(QStringLiteral("PuntoVenta")) + r.at(QStringLiteral("Numero")); }
// An unknown field name, or the empty record returned for a voucher that was not found, makes at()
// throw and ends the test.
long long campo(const Registro& r, const char* c) { return centavos(r.at(QString::fromLatin1(c))); }

TEST_F(Regimen, AMonthOfSalesAndPurchasesAsTheImporterReadsIt)
{
    // The published layouts themselves: contiguous fields filling each record's width.
    for (const auto& [diseno, largo] : {std::pair{&kVentasCbte, 266}, {&kVentasAlic, 62}, {&kComprasCbte, 325}, {&kComprasAlic, 84}}) {
        // Adds up the widths field by field; the sales rate record gives 3 + 5 + 20 + 15 + 4 + 15
        // = 62. A mistyped offset is thus reported as such, not as a wrong amount in some file.
        int pos = 1;
        for (const Campo& c : *diseno) {
            EXPECT_EQ(c.desde, pos) << c.nombre;
            pos += c.ancho;
        }
        EXPECT_EQ(pos - 1, largo);
    }

    // Sales: an A invoice with two rates, an exempt line and a gross-income perception; an A
    // invoice of exempt goods only; B invoices to a walk-in and to a DNI buyer (a web-shop name
    // with an emoji); an export invoice; a debit note charging 100 + VAT and 500 not taxed (a
    // rejected cheque's amount); a credit note returning a line of the first invoice.
    const int fa = factura(1, kRI, {{9301, 1000}, {9302, 400}, {9303, 250}}, 3, 11);
    // This one is exempt throughout, so it has no taxed base from which a rate line could arise;
    // letter A still demands one.
    factura(1, kExento, {{9303, 800}}, 0, 12);
    // The program's type 2 is expected in the file as the agency's 6, and type 6 below as 19, so
    // the numbers passed here differ from those looked up later.
    factura(2, kMostrador, {{9301, 100}}, 0, 21);
    factura(2, kDni, {{9301, 300}, {9302, 200}}, 0, 22);
    factura(6, kExterior, {{9301, 2000}}, 0, 31);
    {
        clsAppVentasNotaDeDebito nd;
        // No argument is 500: the untaxed part is what is left of the total, 621 - 100 - 21. The
        // empty ROOT passes no detail lines.
        const int id = nd.addNotaDebito(QDate::currentDate(), kRI, 1, 1, QStringLiteral("<ROOT></ROOT>"), 100, 0, 0, 0, Currency(100),
                                        Currency(21), Currency(621), Currency(21), QStringLiteral("CHEQUE RECHAZADO Y GASTOS"),
                                        clsAppVentasNotaDeDebito::impuestosXml({1}));
        ASSERT_GT(id, 0);
        exec(QStringLiteral("UPDATE vel_notadebitoventa SET pvtPuntoVentaId = ?, ndvNroFactura = 41 WHERE ndvNotaDebitoId = ?"), {kPto, id});
    }
    {
        // The credit note has to name the invoice line it returns, so the line's id is looked up
        // through the id that factura() gave back.
        const int renglon = scalar(QStringLiteral("SELECT rfvRenglonFacVentaId FROM vel_renglonfacventa WHERE fvtFacturaVentaId = ? "
                                                  "AND prdProductoId = 9301"), {fa}).toInt();
        clsAppVentasNotaDeCredito nc;
        nc.IniciaGrillaProductosRS();
        nc.IniciaGrillaImpuestosRS();
        nc.setGrillaImpuestosFactura(1);
        const Currency p(200);
        // The document works out the amounts of the returned unit, and they are handed on to
        // addProducto as they are. A net 200 at 21 % should give 242.00 in the file, less than the
        // 1000 that was invoiced.
        const auto l = nc.lineaAcreditada(1, 9301, Currency(1), p, {}, {});
        nc.addProducto(renglon, 1, p, Currency(), Currency(), l.neto, l.netoConImpuestos, Currency(), 1, l.subTotal, l.total, kRI, 1,
                       1, QStringLiteral("DEVOLUCIÓN"));
        const int id = nc.addNotaCredito(kRI, 1, 0, 1, QStringLiteral("DEVOLUCIÓN"), false, 1, QStringLiteral("regimen"), Currency(),
                                         Currency(), Currency());
        ASSERT_GT(id, 0);
        exec(QStringLiteral("UPDATE vel_notacreditoventa SET pvtPuntoVentaId = ?, ncvNroFactura = 51 WHERE ncvNotaCreditoId = ?"), {kPto, id});
    }

    // Purchases: an A invoice with two rates, an exempt line, a non-taxed amount, a VAT
    // perception and the three gross-income perceptions; an A invoice of exempt goods only; a
    // debit note with a non-taxed amount and both perceptions; a credit note with a non-taxed
    // amount and perceptions.
    compra(QStringLiteral("0005-00000101"), {{9301, 1000}, {9302, 200}, {9303, 300}}, 50, 30, 20, 15, 5);
    compra(QStringLiteral("0005-00000102"), {{9303, 700}}, 0, 0, 0, 0, 0);
    {
        clsAppComprasNotaDeDebito o;
        const auto c = [](double x) { return Currency::fromDouble(x); };
        // The amounts are given already added up and must agree: 1000 + 210 + 500 + 15 + 5 = 1730.
        // The closing {1} names the 21 % tax.
        const int id = o.addNotaDebito(c(1000), c(0), c(1000), c(210), c(500), c(15), c(5), c(1730), QStringLiteral("GASTOS"),
                                       QDate::currentDate(), kProv, 1, QStringLiteral("0005-00000201"), libro(), {}, 0, {1});
        ASSERT_GT(id, 0);
    }
    {
        clsAppComprasNotaDeCredito o;
        o.IniciaGrillaProductos();
        o.IniciaGrillaImpuestos();
        o.IniciaGrillaOtrosDescuentos();
        o.IniciaGrillaOtrosRecargos();
        o.IniciaGrillaOtrosImpuestos();
        o.setGrillaImpuestosFactura(1);
        o.addProducto(9301, QStringLiteral("RG9301"), QStringLiteral("CABLE"), Currency(100), Currency(1), {}, {}, {}, {}, {},
                      QStringLiteral("0"), Currency(100), 0, 0);
        o.calcularImpuestos();
        o.calcularTotales();
        const Currency iva = Currency::fromDouble(o.dblImpuestos);
        const auto c = [](double x) { return Currency::fromDouble(x); };
        // The five extras are 40 not taxed, 6 of VAT perception and 4, 2 and 3 of gross-income
        // perceptions. Together with 100 + 21 they make 176.00.
        const int id = o.addNotaCredito(kProv, libro(), 1, QStringLiteral("0005-00000301"), QDate::currentDate(), {},
                                        Currency::fromDouble(o.dblMonto), {}, o.nccDtoGeneral, o.nccSubTotalConDto, iva,
                                        o.nccOtrosImpuestos, c(40), c(6), c(4), o.nccRecargo, o.nccSubTotalConDto + iva + c(40 + 6 + 4 + 3 + 2),
                                        {}, c(2), c(3), 1, 0, QStringLiteral("<ROOT></ROOT>"));
        ASSERT_GT(id, 0);
    }

    const std::map<int, QByteArray> f = exportar();
    const std::vector<Registro> vc = leer(f.at(3), kVentasCbte, 266, "ventas comprobantes");
    const std::vector<Registro> va = leer(f.at(4), kVentasAlic, 62, "ventas alícuotas");
    const std::vector<Registro> cc = leer(f.at(1), kComprasCbte, 325, "compras comprobantes");
    const std::vector<Registro> ca = leer(f.at(2), kComprasAlic, 84, "compras alícuotas");
    // Five invoices, one debit note and one credit note; for purchases, two invoices and the two
    // notes. ASSERT stops here on a wrong count, before vouchers are looked up one by one.
    ASSERT_EQ(vc.size(), 7u);
    ASSERT_EQ(cc.size(), 4u);

    // The importer's rules, every voucher: the count of its rate lines (never 0 on letters A and
    // M), VAT = base x rate, the total the sum of its parts; purchases' computable credit the VAT
    // of their rate lines; a CUIT's check digit; a walk-in buyer 99 and zeros.
    const auto reglas = [](const std::vector<Registro>& cbtes, const std::vector<Registro>& alics, bool ventas) {
        for (const Registro& r : cbtes) {
            SCOPED_TRACE((ventas ? "venta " : "compra ") + clave(r).toStdString());
            long long neto = 0, iva = 0;
            int lineas = 0;
            for (const Registro& a : alics) {
                // The rates file is a flat list, so the rate lines of a voucher are found by
                // comparing keys over the whole file.
                if (clave(a) != clave(r)) continue;
                ++lineas;
                const int codigo = a.at(QStringLiteral("Alicuota")).toInt();
                // Must come before kAlicuotas.at(codigo) below, which would throw on an unknown
                // code. ASSERT leaves just this lambda, not the test.
                ASSERT_TRUE(kAlicuotas.count(codigo)) << codigo;
                const long long base = campo(a, "Neto"), imp = campo(a, "Iva");
                // One cent of difference is allowed, because the stored VAT may have been rounded
                // line by line while this product is rounded once. 40000 at 10.5 % gives exactly
                // 4200.
                EXPECT_LE(std::llabs(imp - std::llround(base * kAlicuotas.at(codigo) / 100.0)), 1) << codigo;
                if (!ventas) EXPECT_EQ(a.at(QStringLiteral("NumeroDoc")), r.at(QStringLiteral("NumeroDoc")));
                neto += base;
                iva += imp;
            }
            EXPECT_EQ(r.at(QStringLiteral("CantAlicuotas")).toInt(), lineas);
            const int tipo = r.at(QStringLiteral("Tipo")).toInt();
            // Types 1 to 3 are the A vouchers and 51 to 53 the M ones. The B invoices (6) and the
            // export (19) are outside the condition, so the export may have no rate line.
            if (tipo <= 3 || (tipo >= 51 && tipo <= 53)) EXPECT_GE(lineas, 1);
            // The amounts are whole cents, so the comparison with Total is exact. Voucher 11 adds
            // 140000 + 25200 + 25000 + 4200 = 194400.
            long long partes = neto + iva + campo(r, "NoGravado") + campo(r, "Exento") + campo(r, "PercNacional") + campo(r, "PercIIBB") +
                               campo(r, "PercMunicipal") + campo(r, "Internos") + campo(r, "OtrosTributos");
            // Each layout has one field the other lacks, and asking for the wrong one would throw.
            partes += ventas ? campo(r, "PercNoCateg") : campo(r, "PercIva");
            EXPECT_EQ(campo(r, "Total"), partes);
            if (!ventas) EXPECT_EQ(campo(r, "CreditoFiscal"), iva);
            const QByteArray doc = r.at(QStringLiteral("CodigoDoc"));
            if (doc == "80") EXPECT_TRUE(cuitValida(r.at(QStringLiteral("NumeroDoc")))) << r.at(QStringLiteral("NumeroDoc")).toStdString();
            if (doc == "99") EXPECT_EQ(r.at(QStringLiteral("NumeroDoc")), QByteArray(20, '0'));
            EXPECT_EQ(r.at(QStringLiteral("Moneda")), QByteArray("PES"));
            EXPECT_EQ(r.at(QStringLiteral("TipoCambio")), QByteArray("0001000000"));
        }
    };
    reglas(vc, va, true);
    reglas(cc, ca, false);

    // What each voucher says, field by field.
    const auto venta = [&](int tipo, int nro) {
        // The number is filled to 20 digits and the type to 3, the same bytes clave() builds.
        const QByteArray k = QByteArray::number(tipo).rightJustified(3, '0') + "00093" + QByteArray::number(nro).rightJustified(20, '0');
        for (const Registro& r : vc)
            if (clave(r) == k) return r;
        ADD_FAILURE() << "no está el comprobante " << k.toStdString();
        return Registro{};
    };
    const auto alicuotas = [&](int tipo, int nro) {
        const QByteArray k = QByteArray::number(tipo).rightJustified(3, '0') + "00093" + QByteArray::number(nro).rightJustified(20, '0');
        // Keeps the order of the file, so the expected lists fix the order of the rate lines too:
        // 0004 comes before 0005.
        QList<QByteArray> out;
        for (const Registro& a : va)
            if (clave(a) == k) out << a.at(QStringLiteral("Alicuota")) + ":" + a.at(QStringLiteral("Neto")) + ":" + a.at(QStringLiteral("Iva"));
        return out;
    };
    const QByteArray hoy = QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toLatin1();
    // Takes cents: imp(4200) is "000000000004200". Meant for amounts from zero up, since a minus
    // sign would end up behind the filling zeros.
    const auto imp = [](long long c) { return QByteArray::number(c).rightJustified(15, '0'); };
    {
        const Registro a = venta(1, 11);
        EXPECT_EQ(a.at(QStringLiteral("Fecha")), hoy);
        EXPECT_EQ(a.at(QStringLiteral("NumeroHasta")), a.at(QStringLiteral("Numero")));
        EXPECT_EQ(a.at(QStringLiteral("NumeroDoc")), QByteArray("00000000030712345671"));
        // The text is Latin-1, one byte for each accented letter, and it is cut after 30 bytes,
        // right after ASOCIADOS. The literal is split after \xD1 because the A that follows is a
        // hexadecimal digit and would be read as part of the escape.
        EXPECT_EQ(a.at(QStringLiteral("Nombre")), QByteArray("\xD1" "AND\xDA ELECTRICIDAD Y ASOCIADOS"));
        EXPECT_EQ(a.at(QStringLiteral("Exento")), imp(25000));
        EXPECT_EQ(a.at(QStringLiteral("PercIIBB")), imp(4200));
        EXPECT_EQ(a.at(QStringLiteral("NoGravado")), imp(0));
        EXPECT_EQ(a.at(QStringLiteral("Total")), imp(100000 + 40000 + 25000 + 21000 + 4200 + 4200));
        EXPECT_EQ(a.at(QStringLiteral("CodOperacion")), QByteArray("0"));
        EXPECT_EQ(alicuotas(1, 11), (QList<QByteArray>{"0004:" + imp(40000) + ":" + imp(4200), "0005:" + imp(100000) + ":" + imp(21000)}));
    }
    {
        // Item 1: the A invoice of exempt goods only: one 0 % line with no amounts, counted.
        const Registro e = venta(1, 12);
        EXPECT_EQ(e.at(QStringLiteral("CantAlicuotas")), QByteArray("1"));
        EXPECT_EQ(e.at(QStringLiteral("Exento")), imp(80000));
        EXPECT_EQ(e.at(QStringLiteral("CodOperacion")), QByteArray("E"));
        // The 800.00 appears just once, as Exento in the voucher. If the 0 % line carried it as
        // its base too, the parts would add up to twice the total.
        EXPECT_EQ(alicuotas(1, 12), (QList<QByteArray>{"0003:" + imp(0) + ":" + imp(0)}));
    }
    {
        const Registro m = venta(6, 21);
        EXPECT_EQ(m.at(QStringLiteral("CodigoDoc")), QByteArray("99"));
        EXPECT_EQ(m.at(QStringLiteral("Total")), imp(12100));
        // Item 8: the emoji is one "?": the name keeps its 30 bytes (the width checked above).
        const Registro d = venta(6, 22);
        EXPECT_EQ(d.at(QStringLiteral("CodigoDoc")), QByteArray("96"));
        EXPECT_EQ(d.at(QStringLiteral("NumeroDoc")), QByteArray("00000000000028123456"));
        // The text takes 24 bytes with the single "?", and six spaces fill it to 30.
        EXPECT_EQ(d.at(QStringLiteral("Nombre")), QByteArray("ANA ? P\xC9REZ (TIENDA WEB)      "));
    }
    {
        // Item 3: the export: its amount as exempt, operation "X", no rate line.
        const Registro x = venta(19, 31);
        EXPECT_EQ(x.at(QStringLiteral("Exento")), imp(200000));
        EXPECT_EQ(x.at(QStringLiteral("Total")), imp(200000));
        EXPECT_EQ(x.at(QStringLiteral("CodOperacion")), QByteArray("X"));
        EXPECT_EQ(x.at(QStringLiteral("CantAlicuotas")), QByteArray("0"));
    }
    {
        // Item 2: the debit note's 500 not taxed is written: 100 + 21 + 500 = 621.
        const Registro n = venta(2, 41);
        EXPECT_EQ(n.at(QStringLiteral("Total")), imp(62100));
        EXPECT_EQ(n.at(QStringLiteral("NoGravado")), imp(50000));
        EXPECT_EQ(alicuotas(2, 41), (QList<QByteArray>{"0005:" + imp(10000) + ":" + imp(2100)}));
        // The credit note, positive.
        const Registro c = venta(3, 51);
        EXPECT_EQ(c.at(QStringLiteral("Total")), imp(24200));
        EXPECT_EQ(alicuotas(3, 51), (QList<QByteArray>{"0005:" + imp(20000) + ":" + imp(4200)}));
    }

    const auto compraDe = [&](int tipo, int nro) {
        // Compares type and number alone, which is enough because the purchases in this test share
        // one supplier and one point of sale.
        for (const Registro& r : cc)
            if (r.at(QStringLiteral("Tipo")).toInt() == tipo && r.at(QStringLiteral("Numero")).toInt() == nro) return r;
        ADD_FAILURE() << "no está la compra " << tipo << " " << nro;
        return Registro{};
    };
    {
        // Items 4 and 5: every gross-income perception (20 + 15 + 5) and the exempt line.
        const Registro r = compraDe(1, 101);
        // Stored as "0005-00000101", the number is split at the hyphen: 5 fills the five digits of
        // the point of sale and 101 is the number searched for.
        EXPECT_EQ(r.at(QStringLiteral("PuntoVenta")), QByteArray("00005"));
        EXPECT_EQ(r.at(QStringLiteral("Exento")), imp(30000));
        EXPECT_EQ(r.at(QStringLiteral("NoGravado")), imp(5000));
        EXPECT_EQ(r.at(QStringLiteral("PercIva")), imp(3000));
        EXPECT_EQ(r.at(QStringLiteral("PercIIBB")), imp(4000));
        EXPECT_EQ(r.at(QStringLiteral("CreditoFiscal")), imp(21000 + 2100));
        EXPECT_EQ(r.at(QStringLiteral("Total")), imp(100000 + 20000 + 30000 + 23100 + 5000 + 3000 + 4000));
        const Registro e = compraDe(1, 102);
        EXPECT_EQ(e.at(QStringLiteral("CantAlicuotas")), QByteArray("1"));
        EXPECT_EQ(e.at(QStringLiteral("Exento")), imp(70000));
        // The credit is the VAT of the rate lines, so a purchase with nothing but a 0 % line has
        // none.
        EXPECT_EQ(e.at(QStringLiteral("CreditoFiscal")), imp(0));
    }
    {
        // Item 7: the debit note's non-taxed amount, VAT perception and gross-income perception.
        const Registro d = compraDe(2, 201);
        EXPECT_EQ(d.at(QStringLiteral("NoGravado")), imp(50000));
        EXPECT_EQ(d.at(QStringLiteral("PercIva")), imp(1500));
        EXPECT_EQ(d.at(QStringLiteral("PercIIBB")), imp(500));
        EXPECT_EQ(d.at(QStringLiteral("CreditoFiscal")), imp(21000));
        // Item 6: the credit note's non-taxed amount and perceptions.
        const Registro c = compraDe(3, 301);
        EXPECT_EQ(c.at(QStringLiteral("NoGravado")), imp(4000));
        EXPECT_EQ(c.at(QStringLiteral("PercIva")), imp(600));
        // The file has a single field for the three perceptions: 4 + 3 + 2 = 9.00.
        EXPECT_EQ(c.at(QStringLiteral("PercIIBB")), imp(400 + 300 + 200));
        EXPECT_EQ(c.at(QStringLiteral("Total")), imp(10000 + 2100 + 4000 + 600 + 900));
    }
}

} // namespace
