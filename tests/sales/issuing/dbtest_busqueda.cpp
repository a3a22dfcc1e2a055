// The all-documents search: filters, and a credit note found there numbered through the report
// window's "Imprimir Factura" and the issuing dialog.
#include "IssuingFixture.h"
#include "ReportCheck.h"
#include "app/AllWindows.h"
#include "core/AppPaths.h"
#include "reports/ReportRuntime.h"
#include "reports/ReportViewer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include "core/Numbers.h"
#include "sales/issuing/frmVentasSetNroDeFacturas.h"
#include "sales/issuing/frmVentasSetNroFactura.h"
#include "core/WindowRegistry.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace qv;
using issuingtest::IssuingFixture;

namespace {

// Runs the search window against the test database: a test stores documents with the fixture's
// helpers, calls cmbBuscar_Click and reads the rows of ListView1, whose Qt::UserRole data is a key
// such as "FV-12". Windows that would open modally go to the runner set in WindowRegistry, where a
// lambda plays the clerk or notes which report was asked for. One test skips the window and opens
// the note layouts directly. The runner and the print responder outlive a test unless TearDown
// clears them.
class Busqueda : public IssuingFixture {
protected:
    void SetUp() override
    {
        // The base goes first: it empties the database and saves the session settings before
        // ReportFolder is changed below, so its TearDown also puts the folder back.
        IssuingFixture::SetUp();
        registerAllWindows();
        m_shipped = std::make_unique<qvtest::ShippedReports>();
        SessionSettings().ReportFolder = QStringLiteral("reportes/");
        // The print step after numbering answers "cancel" instead of showing the print dialogs.
        reports::ReportViewer::setPrintResponder([](QPrinter&) { return false; });
    }
    void TearDown() override
    {
        // The tests' runners capture local variables by reference, and those are gone once the
        // test body has returned, so the runner is dropped before anything else.
        WindowRegistry::instance().setModalRunner({});
        m_shipped.reset();
        reports::ReportViewer::setPrintResponder({});
        IssuingFixture::TearDown();
    }
    // Held by pointer so that its life runs from SetUp to TearDown and ends before the base class
    // restores the settings.
    std::unique_ptr<qvtest::ShippedReports> m_shipped;
};

TEST_F(Busqueda, AbreConElMesYFiltraPorCliente)
{
    const int cli = cliente(1000);
    const int otro = cliente(0);
    // Both invoices are dated today, so the window's default month finds them without the dates
    // being touched.
    const int fac = factura(cli, 100);
    factura(otro, 100);
    frmVentasSetNroDeFacturas w;
    w.show();
    const QDate hoy = QDate::currentDate();
    EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("txtFecDesde"))->text(), formatDate(QDate(hoy.year(), hoy.month(), 1)));
    // The last day of the month is the first plus one month less one day: 1 February 2024 gives 1
    // March, then 29 February.
    EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("txtFecHasta"))->text(),
              formatDate(QDate(hoy.year(), hoy.month(), 1).addMonths(1).addDays(-1)));
    EXPECT_EQ(w.findChild<QComboBox*>(QStringLiteral("cboDoc"))->currentText(), QStringLiteral("-- TODOS --"));
    auto* codigo = w.findChild<QLineEdit*>(QStringLiteral("txtCodigo"));
    codigo->setText(QString::number(cli));
    // setText does not emit editingFinished, so the signal is sent by hand to run the customer
    // lookup.
    emit codigo->editingFinished();
    EXPECT_EQ(w.property("ClienteID").toInt(), cli);
    EXPECT_EQ(w.findChild<QComboBox*>(QStringLiteral("cboTipoDoc"))->currentText(), QStringLiteral("-- TODOS LOS TIPOS --"));
    w.cmbBuscar_Click();
    auto* lista = w.findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    ASSERT_EQ(lista->topLevelItemCount(), 1);
    EXPECT_EQ(lista->topLevelItem(0)->data(0, Qt::UserRole).toString(), QStringLiteral("FV-%1").arg(fac));
    // Another customer empties the list until the next search: nothing of the previous one stays
    // to be opened under the new name; the same customer again keeps it.
    codigo->setText(QString::number(otro));
    emit codigo->editingFinished();
    EXPECT_EQ(lista->topLevelItemCount(), 0);
    w.cmbBuscar_Click();
    ASSERT_EQ(lista->topLevelItemCount(), 1);
    // The box still holds the second customer's code, so this is the case of the same customer
    // entered again.
    emit codigo->editingFinished();
    EXPECT_EQ(lista->topLevelItemCount(), 1);
    // A code with no customer clears it; the search then sends all customers.
    codigo->setText(QStringLiteral("abc"));
    emit codigo->editingFinished();
    EXPECT_EQ(w.property("ClienteID").toInt(), -1);
    EXPECT_EQ(codigo->text(), QStringLiteral("0"));
    EXPECT_EQ(lista->topLevelItemCount(), 0);
    w.cmbBuscar_Click();
    // One invoice of each customer, now that no customer filters the search.
    EXPECT_EQ(lista->topLevelItemCount(), 2);
}

TEST_F(Busqueda, NotaDeCreditoNumeradaDesdeLaBusqueda)
{
    const int cli = cliente(1000);
    const int nc = notaCredito(cli, 80, 2);  // type 2: letter B
    QStringList abiertas;
    // The runner is expected twice: for the report window, then for the numbering dialog that its
    // button opens.
    WindowRegistry::instance().setModalRunner([&](QWidget* win) {
        const QString cls = QString::fromLatin1(win->metaObject()->className());
        // className() includes the namespace, so the names are compared by their ending.
        abiertas << cls;
        if (cls.endsWith(QLatin1String("frmAppShowReportById"))) {
            EXPECT_EQ(win->property("strReportName").toString(), QStringLiteral("rptVentasNotaCreditoB.rpt"));
            EXPECT_EQ(win->property("strTipoDoc").toInt(), 2);  // looked up before "Imprimir Factura"
            auto* temp = win->findChild<QPushButton*>(QStringLiteral("cmdTemp"));
            // A failed ASSERT leaves only this lambda, not the test; the count of two opened
            // windows below then fails as well. isVisibleTo is used because the window itself may
            // not be on screen here.
            ASSERT_TRUE(temp && temp->isVisibleTo(win));
            EXPECT_EQ(temp->text(), QStringLiteral("Imprimir Nota de Crédito")) << "the button names the document on view";
            temp->click();
        } else if (cls.endsWith(QLatin1String("frmVentasSetNroFactura"))) {
            auto* aceptar = win->findChild<QPushButton*>(QStringLiteral("Command2"));
            aceptar->click();  // proposes
            aceptar->click();  // stores
        }
    });
    frmVentasSetNroDeFacturas w;
    w.show();
    w.findChild<QComboBox*>(QStringLiteral("cboDoc"))->setCurrentIndex(4);  // NOTA DE CRÉDITO
    w.cmbBuscar_Click();
    auto* lista = w.findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    ASSERT_EQ(lista->topLevelItemCount(), 1);
    // The double-click handler receives no row, so the row has to be made current first.
    lista->setCurrentItem(lista->topLevelItem(0));
    w.ListView1_DblClick();
    EXPECT_EQ(abiertas.size(), 2) << abiertas.join(',').toStdString();
    // The helper stores the note without a number, so the 1 can only come from the dialog: the
    // first of its series.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ncvNroFactura FROM vel_notacreditoventa WHERE ncvNotaCreditoId = ?"), {nc}).toInt(), 1);
    EXPECT_TRUE(DocumentNumberAssigned());
}

TEST_F(Busqueda, InformesDeNotasAbren)
{
    const int cli = cliente(1000);
    const int nc = notaCredito(cli, 80, 2);
    exec(QStringLiteral("INSERT INTO vel_notadebitoventa (ndvFecha, cliClienteId, tpfTipoFacturaId, ndvTotal, sucSucursalId) "
                        "VALUES (CURDATE(), ?, 1, 20, 1)"),
         {cli});
    const int nd = scalar(QStringLiteral("SELECT MAX(ndvNotaDebitoId) FROM vel_notadebitoventa")).toInt();
    // The same note serves all three layouts whatever its letter, since only their opening is
    // tested. Its id travels in the parameter intPedidoId.
    for (const char* f : {"rptVentasNotaCredito.rpt", "rptVentasNotaCreditoB.rpt", "rptVentasNotaCreditoX.rpt"})
        qvtest::expectReportOpens(QString::fromLatin1(f), {{QStringLiteral("intPedidoId"), nc}}, QString(), 1);
    for (const char* f : {"rptVentasNotaDebito.rpt", "rptVentasNotaDebitoB.rpt"})
        qvtest::expectReportOpens(QString::fromLatin1(f), {{QStringLiteral("intPedidoId"), nd}}, QString(), 1);
}

// Documents of letter M open on the layouts that discriminate VAT, as those of letter A do; B
// stays on its own.
TEST_F(Busqueda, LetraMAbreEnLosInformesDeLaA)
{
    const int cli = cliente(1000);
    const int fm = factura(cli, 121);
    // The invoice helper always writes type 1, so the letter is changed afterwards; the note
    // helper takes the type as an argument.
    exec(QStringLiteral("UPDATE vel_facturaventa SET tpfTipoFacturaId = 5 WHERE fvtFacturaVentaId = ?"), {fm});
    notaCredito(cli, 121, 5);
    notaCredito(cli, 121, 2);
    exec(QStringLiteral("INSERT INTO vel_notadebitoventa (ndvFecha, cliClienteId, tpfTipoFacturaId, ndvTotal, sucSucursalId) "
                        "VALUES (CURDATE(), ?, 5, 121, 1)"),
         {cli});
    QStringList informes;
    WindowRegistry::instance().setModalRunner([&](QWidget* win) {
        if (QString::fromLatin1(win->metaObject()->className()).endsWith(QLatin1String("frmAppShowReportById")))
            informes << win->property("strReportName").toString();
        // Every window is closed at once, but only report windows add a name to the list.
        win->close();
    });
    frmVentasSetNroDeFacturas w;
    w.show();
    w.cmbBuscar_Click();
    auto* lista = w.findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    ASSERT_EQ(lista->topLevelItemCount(), 4);
    QStringList esperados;
    // The expected names are built in the order of the rows, each row being opened in the same
    // pass, so the test does not depend on how the search sorts.
    for (int i = 0; i < lista->topLevelItemCount(); ++i) {
        const QString clave = lista->topLevelItem(i)->data(0, Qt::UserRole).toString();
        const bool m = lista->topLevelItem(i)->text(2) == QLatin1String("M");
        // The letter matters only for credit notes, the one kind stored here in both M and B: an M
        // note expects rptVentasNotaCredito.rpt, a B note rptVentasNotaCreditoB.rpt.
        esperados << (clave.startsWith(QLatin1String("FV")) ? QStringLiteral("rptVentasFactura.rpt")
                      : clave.startsWith(QLatin1String("ND")) ? QStringLiteral("rptVentasNotaDebito.rpt")
                      : m                                     ? QStringLiteral("rptVentasNotaCredito.rpt")
                                                              : QStringLiteral("rptVentasNotaCreditoB.rpt"));
        lista->setCurrentItem(lista->topLevelItem(i));
        w.ListView1_DblClick();
    }
    EXPECT_EQ(informes, esperados);
    // The expected names come from the letter the window itself shows, so two notes both shown and
    // opened as B would still match above. Requiring exactly one B layout rules that out.
    EXPECT_EQ(informes.filter(QStringLiteral("rptVentasNotaCreditoB.rpt")).size(), 1);
}

} // namespace
