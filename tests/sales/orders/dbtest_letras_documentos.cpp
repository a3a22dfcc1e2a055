// A firm that changes its VAT condition after selling: the documents it stores and numbers from
// then on take only the letters it issues to each buyer today (the saves refuse any other, with
// nothing stored), a credit note of a stored invoice keeps that invoice's letter, and the searches
// and the account still list the old letters. The windows that load a customer into a new
// document offer only today's letters; the invoice entry loads the customer's perception.
#include "MessageRecorder.h"
#include "SalesLoad.h"
#include "TestDb.h"
#include "core/Currency.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "login/clsUsuario.h"
#include "sales/debitnotes/clsAppVentasNotaDeDebito.h"
#include "sales/debitnotes/frmVentasCargarNotaDebito.h"
#include "sales/deliverynotes/clsAppVentasRemito.h"
#include "sales/deliverynotes/frmVentasCargarRemitoFacturarFactura.h"
#include "sales/invoices/frmVentasCargarFactura.h"
#include "sales/orders/LetrasCliente.h"
#include "sales/stockpile/frmVentasAcopioVentas.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

void exec(const QString& sql, const QVariantList& a = {}) { TestDb::admin().query(sql, a); }
QVariant scalar(const QString& sql, const QVariantList& a = {}) { return TestDb::scalar(sql, a); }
int resultado(const QString& proc, const QVariantList& a) { return CallProcedureRecordset(proc, a).at(0, 0).toInt(); }

constexpr int kInscripto = 9811; // a registered business that bought under A before the change
constexpr int kTipoA = 1, kTipoC = 3, kTipoX = 4;

QString letras(const QString& proc, int cliente)
{
    const Recordset rs = CallProcedureRecordset(proc, {cliente});
    QStringList out;
    for (int r = 0; r < rs.RecordCount(); ++r) out << rs.at(r, rs.fieldIndex(QStringLiteral("tptLetra"))).toString().trimmed();
    return out.join(QLatin1Char(','));
}
QList<int> tipos(const QComboBox* c)
{
    QList<int> out;
    for (int i = 0; i < c->count(); ++i) out << c->itemData(i).toInt();
    return out;
}
template <class T> T* control(QWidget& w, const char* name)
{
    T* c = w.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}
void escribir(QWidget& w, const char* box, const QString& text)
{
    auto* le = control<QLineEdit>(w, box);
    le->setText(text);
    emit le->editingFinished();
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(le, &out);
}

class LetrasDocumentos : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestDb::reset();
        qvtest::SalesLoadSetup s;
        s.loginPrefix = QStringLiteral("qvt_ld");
        qvtest::prepareSalesLoad(TestDb::admin(), s, 1);
        s_factura = qvtest::salesLoadInvoice(s, TestDb::socket());
        exec(QStringLiteral("INSERT INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, "
                            "zonZonaId, traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId, perPercepcionId, "
                            "cliAlicPercep) VALUES (?, 'OBRAS DEL OESTE SA', 1, 80, 1, 1, 2, 1, 1, 3, 2, 3)"),
             {kInscripto});
        TestDb::connectAs(QStringLiteral("qvt_ld1"), s.clave);
        // Under the registered firm of a new database: an invoice A, still unnumbered.
        s_facturaA = guardarFactura(kTipoA);
        ASSERT_GT(s_facturaA, 0);
        s_renglonA = scalar(QStringLiteral("SELECT MIN(rfvRenglonFacVentaId) FROM vel_renglonfacventa WHERE fvtFacturaVentaId = ?"),
                            {s_facturaA})
                         .toInt();
        // The firm becomes a monotributista: C and X to every buyer.
        ASSERT_EQ(resultado(QStringLiteral("setCondicionIvaEmpresa"), {6, 0}), 6);
    }
    static void TearDownTestSuite()
    {
        TestDb::connectAs(QStringLiteral("qvt_ld1"), QStringLiteral("Clave.1"));
        resultado(QStringLiteral("setCondicionIvaEmpresa"), {1, 0});
    }
    void SetUp() override
    {
        TestDb::connectAs(QStringLiteral("qvt_ld1"), QStringLiteral("Clave.1"));
        CurrentUser().usuUsuarioId = scalar(QStringLiteral("SELECT usuUsuarioId FROM vel_usuarios WHERE usuUserName = 'qvt_ld1'")).toInt();
        CurrentUser().usuVendedor = 1;
        CurrentUser().usuSucursal = 1;
        CurrentUser().usuDeposito = 1;
        SessionSettings().CANT_DECIMALES = 2;
        SessionSettings().DefaultDeposit = 1;
        SessionSettings().MONTO_MIN_PERCEP = Currency();
    }
    // The load's invoice A; under a letter without taxes (C) its lines are their net amounts,
    // with no tax rows, as that letter's invoice states them.
    static int guardarFactura(int tipo)
    {
        QVariantList a = s_factura.argumentos(QStringLiteral("letras"));
        a[0] = kInscripto;
        a[6] = tipo;
        if (tipo != kTipoA) {
            QString l = a[2].toString();
            for (const char* campo : {"PrecioUConDto", "PrecioUConImp", "Total"})
                l.replace(QRegularExpression(QStringLiteral("<%1><!\\[CDATA\\[[^\\]]*\\]\\]></%1>").arg(QLatin1String(campo))),
                          QStringLiteral("<%1><![CDATA[100]]></%1>").arg(QLatin1String(campo)));
            l.replace(QRegularExpression(QStringLiteral("<Impuestos><!\\[CDATA\\[.*?\\]\\]></Impuestos>")),
                      QStringLiteral("<Impuestos><![CDATA[<Impuestos/>]]></Impuestos>"));
            a[2] = l;
            a[4] = QStringLiteral("<ROOT></ROOT>");
            a[20] = 0.0;
            a[22] = s_factura.subtotal + s_factura.exento;
            a[14] = QStringLiteral("<ROOT><File CuotaID=\"1\" FechaVto=\"20250310\" Monto=\"%1\"/></ROOT>").arg(a[22].toDouble());
        }
        return resultado(QStringLiteral("addVentaFacturaVenta"), a);
    }
    static int cuenta(const char* tabla)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE cliClienteId = ?").arg(QLatin1String(tabla)), {kInscripto}).toInt();
    }
    int notaDebito(int tipo)
    {
        return resultado(QStringLiteral("addVentaNotaDebito"),
                         {QDate::currentDate().toString(QStringLiteral("yyyyMMdd")), kInscripto, 1, tipo,
                          clsAppVentasNotaDeDebito::lineaXml(100, 0, 0, 0), QStringLiteral("gastos"), 100, 0, 0, 100, 0, 100, 0,
                          QStringLiteral("<ROOT></ROOT>"), QStringLiteral("<ROOT></ROOT>")});
    }
    int notaCredito(int tipo, int renglon)
    {
        const QString linea = renglon > 0 ? QStringLiteral("RengID=\"%1\" ").arg(renglon) : QString();
        return resultado(QStringLiteral("addVentaNotaCredito"),
                         {kInscripto,
                          QStringLiteral("<ROOT><File %1ProductoID=\"98001\" Cantidad=\"1\" Precio=\"100\" PrecioUConDto=\"100\" "
                                         "PrecioUConImp=\"121\" SubTotal=\"100\" Total=\"121\"/></ROOT>")
                              .arg(linea),
                          QStringLiteral("<ROOT><File pID=\"1\" pAlicuota=\"21\" pTotal=\"21\" pBase=\"100\"/></ROOT>"), 1, 1,
                          tipo, 100.0, 0.0, 21.0, 100.0, 121.0, 0.0, QStringLiteral("devolución"), 1,
                          QString()});
    }
    static inline qvtest::SalesLoadInvoice s_factura;
    static inline int s_facturaA = 0, s_renglonA = 0;
    qvtest::MessageRecorder messages;
};

} // namespace

// New documents take today's letters only; the lists of what exists keep the old letter.
TEST_F(LetrasDocumentos, NewDocumentsOfferTodaysLettersAndListsKeepTheOldOnes)
{
    EXPECT_EQ(letras(QStringLiteral("getTipoFacturaEmpresaByCliID"), kInscripto), QStringLiteral("C,X"));
    EXPECT_EQ(letras(QStringLiteral("getTipoFacturaByCliID"), kInscripto), QStringLiteral("A,C,X"));
    // The delivery-note road lays out one quantity column and one totals row per letter.
    clsAppVentasRemito remito;
    remito.IniciaGrillaProductos(nullptr, kInscripto, nullptr, 0);
    QStringList deRemito;
    const Recordset& tot = *remito.InvoiceTypeTotalsTable;
    for (int r = 0; r < tot.RecordCount(); ++r) deRemito << tot.at(r, tot.fieldIndex(QStringLiteral("TIPO"))).toString();
    EXPECT_EQ(deRemito.join(QLatin1Char(',')), QStringLiteral("C,X"));
    EXPECT_LT(remito.DeliveryLinesTable->fieldIndex(QStringLiteral("A")), 0);
}

// Each save that stores or numbers a new sales document refuses the old letter (-30) and stores
// nothing; today's letter is stored; a credit note of the stored A invoice keeps its A.
TEST_F(LetrasDocumentos, SavesAndNumberingRefuseALetterTheFirmNoLongerIssues)
{
    const int facturas = cuenta("vel_facturaventa"), debitos = cuenta("vel_notadebitoventa"), creditos = cuenta("vel_notacreditoventa");
    EXPECT_EQ(guardarFactura(kTipoA), kLetraNoEmitida);
    EXPECT_EQ(notaDebito(kTipoA), kLetraNoEmitida);
    EXPECT_EQ(notaCredito(kTipoA, 0), kLetraNoEmitida); // a note of no stored invoice
    EXPECT_EQ(resultado(QStringLiteral("addVentaAcopioSinFactura"),
                        {kInscripto, QStringLiteral("<ROOT></ROOT>"), QStringLiteral("<ROOT></ROOT>"), QStringLiteral("acopio"), 100.0,
                         kTipoA, 0, 1, 1}),
              kLetraNoEmitida);
    EXPECT_EQ(cuenta("vel_facturaventa"), facturas);
    EXPECT_EQ(cuenta("vel_notadebitoventa"), debitos);
    EXPECT_EQ(cuenta("vel_notacreditoventa"), creditos);
    // The invoice A stored before the change is no longer numbered.
    exec(QStringLiteral("INSERT IGNORE INTO vel_puntosventa (pvtPuntoVentaId, pvtNro, pvtDescript, ppvTipoPtoVtaId, sucSucursalId, "
                        "cenCentroCostoId) VALUES (9812, 9812, 'MOSTRADOR', 1, 1, 1)"));
    const QVariantList numerar = {s_facturaA, 1, QStringLiteral("FV"), 9812, 0, 0, QStringLiteral("<ROOT></ROOT>"),
                                  QStringLiteral("0"), QStringLiteral("0")};
    EXPECT_EQ(resultado(QStringLiteral("setVentasNroFactura"), numerar), kLetraNoEmitida);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT fvtNroFactura FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {s_facturaA}).isNull());

    // Today's letters are stored; the credit note of the A invoice keeps A and is numbered.
    EXPECT_GT(guardarFactura(kTipoC), 0);
    EXPECT_GT(notaDebito(kTipoC), 0);
    const int nc = notaCredito(kTipoA, s_renglonA);
    ASSERT_GT(nc, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT tpfTipoFacturaId FROM vel_notacreditoventa WHERE ncvNotaCreditoId = ?"), {nc}).toInt(), kTipoA);
    EXPECT_EQ(resultado(QStringLiteral("getVentasDocLetraEmitida"), {nc, 3}), 1); // the electronic road may send it
    EXPECT_EQ(resultado(QStringLiteral("setVentasNroFactura"),
                        {nc, 1, QStringLiteral("NC"), 9812, 0, 0, QStringLiteral("<ROOT></ROOT>"), QStringLiteral("0"), QStringLiteral("0")}),
              1);
    // The electronic road asks the agency for none of the old letter but the credit note's.
    auto emitida = [](int id, int clase) { return resultado(QStringLiteral("getVentasDocLetraEmitida"), {id, clase}); };
    EXPECT_EQ(emitida(s_facturaA, 1), 0);
    EXPECT_EQ(emitida(guardarFactura(kTipoC), 1), 1);
    // The program's words for the refusal.
    EXPECT_TRUE(mensajeLetraNoEmitida().contains(QStringLiteral("no se guardó nada")));
    EXPECT_TRUE(mensajeLetraNoEmitida(true).contains(QStringLiteral("no se numeró nada")));
}

// The windows that load the customer into a new document: "Facturar Remito", the stockpile
// delivery and the debit note offer C and X, not the A of the stored invoice.
TEST_F(LetrasDocumentos, WindowsOfNewDocumentsOfferOnlyTodaysLetters)
{
    {
        frmVentasCargarRemitoFacturarFactura w;
        w.show();
        escribir(w, "txtCodigoCli", QString::number(kInscripto));
        EXPECT_EQ(tipos(control<QComboBox>(w, "cboTipoDoc")), (QList<int>{kTipoC, kTipoX}));
    }
    {
        frmVentasAcopioVentas w;
        w.show();
        escribir(w, "txtCodigo", QString::number(kInscripto));
        EXPECT_EQ(tipos(control<QComboBox>(w, "cboTipoDoc")), (QList<int>{kTipoC, kTipoX}));
    }
    {
        frmVentasCargarNotaDebito w;
        w.show();
        escribir(w, "txtCodigo", QString::number(kInscripto));
        EXPECT_EQ(tipos(control<QComboBox>(w, "cboTipoDoc")), (QList<int>{kTipoC, kTipoX}));
    }
}

// Typing the customer's code in a new invoice loads its gross-income perception, kind and rate.
TEST_F(LetrasDocumentos, TheInvoiceEntryLoadsTheCustomersPerception)
{
    frmVentasCargarFactura w;
    w.vAccion = 1;
    w.show();
    escribir(w, "txtCodigo", QString::number(kInscripto));
    auto* percep = control<QComboBox>(w, "cboPercep");
    EXPECT_EQ(percep->currentData().toInt(), 2) << percep->currentText().toStdString();
    Currency alic;
    ASSERT_TRUE(parseAmount(control<QLineEdit>(w, "txtAlic")->text(), &alic)) << control<QLineEdit>(w, "txtAlic")->text().toStdString();
    EXPECT_EQ(alic, Currency(3));
}
