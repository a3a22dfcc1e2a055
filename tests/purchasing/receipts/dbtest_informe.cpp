// The received-products report as a clerk runs it from the menu: the supplier typed in the
// filter's list, the dates typed, "Imprimir" clicked; the printed report (read back by
// pdftotext) lists that supplier's received lines only and totals their quantities.
#include "../PurchasingFixture.h"
#include "MessageRecorder.h"
#include "ReportCheck.h"
#include "core/WindowRegistry.h"
#include "reports/ReportFilters.h"
#include "reports/ReportsWindows.h"
#include "shell/MenuDispatcher.h"
#include "shell/modMenu.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace qv;
using namespace purchasingtest;

namespace {

// A received note of `prov` on 10/12/2026 with one line per (product, quantity).
void recibido(int prov, const char* nro, std::initializer_list<std::pair<int, const char*>> lineas)
{
    // The id is left to the server, and the depot is whichever has the lowest id.
    exec(QStringLiteral("INSERT INTO vel_remitocompra (rmcTipo, proProveedorId, rmcDepositoId, rmcNro, rmcFecha, sucSucursalId) "
                        "VALUES (1, ?, (SELECT MIN(depDepositoId) FROM vel_depositos), ?, '2026-12-10', 1)"),
         {prov, QString::fromLatin1(nro)});
    // The highest id is the header just inserted, as long as ids ascend and nothing else inserts
    // receipts meanwhile.
    const int id = qvtest::TestDb::scalar(QStringLiteral("SELECT MAX(rmcRemitoCompraId) FROM vel_remitocompra")).toInt();
    for (const auto& [prod, cant] : lineas)
        exec(QStringLiteral("INSERT INTO vel_renglonremcompra (rmcRemitoCompraId, prdProductoId, rrcCantidad) VALUES (?, ?, ?)"),
             {id, prod, QString::fromLatin1(cant)});
}

} // namespace

TEST(InformeRecepcionados, TheTypedSupplierAloneIsListedAndItsQuantitiesTotalled)
{
    prepare();
    asBuyer();
    registerReportsWindows();
    // These two lines give the expected total, 4 + 2.5 = 6.5. The other supplier's receipt has the
    // same date, so only the supplier filter can keep it out; with its 7 the total would be 13.5.
    recibido(7001, "0001-00000501", {{8001, "4"}, {8002, "2.5"}});
    recibido(7002, "0001-00000077", {{8003, "7"}});
    qvtest::ShippedReports shipped;
    qvtest::MessageRecorder msgs;
    std::vector<FilterReport> pedidos;
    // The request is stored instead of opened, so its name, formula and dates can be checked and
    // then used to print the report.
    setFilterReportOpener([&](const FilterReport& r) { pedidos.push_back(r); });
    // This stands in for the modal loop: it receives the filter window and works it as the clerk
    // would. A failed ASSERT in here leaves only the lambda, and the test goes on to the checks
    // below.
    WindowRegistry::instance().setModalRunner([&](QWidget* w) {
        auto* lista = w->findChild<QComboBox*>(QStringLiteral("cboFiltrar"));
        ASSERT_NE(lista, nullptr);
        lista->setFocus();
        QTest::keyClicks(lista, QStringLiteral("cables del sur"));
        // No event loop is running, so events queued by the typing are handled here before the
        // dates are filled in.
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        w->findChild<QLineEdit*>(QStringLiteral("txtFecDesde"))->setText(QStringLiteral("01/12/2026"));
        w->findChild<QLineEdit*>(QStringLiteral("txtFechaHasta"))->setText(QStringLiteral("31/12/2026"));
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdImprimir")), Qt::LeftButton);
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    });
    CurrentModule() = 0;
    ExecuteMenuCode(QStringLiteral("mnStockInformeProductosRecepcionados"));
    // Both handlers are removed before the test ends, because the opener refers to a local
    // variable.
    WindowRegistry::instance().setModalRunner({});
    setFilterReportOpener({});
    // Windows closed with deleteLater are destroyed only when their deferred deletes are
    // delivered, which is forced here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // If no report was requested, the last message shown to the user is printed as the likely
    // reason.
    ASSERT_EQ(pedidos.size(), 1u) << (msgs.shown.empty() ? std::string() : msgs.shown.back().text.toStdString());
    const FilterReport& r = pedidos[0];
    EXPECT_EQ(r.reportName, QStringLiteral("rptStockProductosRecepcionados.rpt"));
    // The formula is a fragment that starts with " and ", to be joined to another condition.
    EXPECT_EQ(r.selectFormula, QStringLiteral(" and {vel_remitocompra.proProveedorId} = 7001"));
    const QString texto = qvtest::shippedReportText(
        r.reportName, {{QStringLiteral("fechaDesde"), r.desde.value_or(QDate())}, {QStringLiteral("fechaHasta"), r.hasta.value_or(QDate())}},
        r.selectFormula);
    EXPECT_TRUE(texto.contains(QStringLiteral("0001-00000501"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("0001-00000077"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("LUMINARIAS NORTE"))) << texto.toStdString();
    // The report prints a decimal comma. The blanks before the number and the word boundary after
    // it keep 16,5 or 6,55 from matching.
    static const QRegularExpression totales(QStringLiteral("Totales\\s+6,5\\b"));
    EXPECT_TRUE(totales.match(texto).hasMatch()) << texto.toStdString();
}
