// The import of received lines: a supplier's open delivery notes and their lines, all ticked;
// unticking a note unticks its lines; the ticked lines join the entry window's invoice with
// their received line and the notes' remarks; once invoiced they are offered no more, and the
// invoice's deletion offers them again.
#include "../PurchasingFixture.h"
#include "MessageRecorder.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "purchasing/clsAppComprasRemito.h"
#include "purchasing/invoices/clsAppComprasFacturas.h"
#include "purchasing/invoices/frmCompraCargarFactura.h"
#include "purchasing/invoices/frmCompraImportarProductosRemitos.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace qv;
using namespace purchasingtest;
using qvtest::TestDb;

namespace {

// Stores one delivery note of supplier 7001 with a single line, and returns the id of the line
// rather than of the note, because the line's id is what the invoice is later compared against.
int recibido(const char* nro, const char* nota, int prod, const char* cantidad)
{
    exec(QStringLiteral("INSERT INTO vel_remitocompra (rmcTipo, proProveedorId, rmcDepositoId, rmcNro, rmcNota, rmcFecha, sucSucursalId) "
                        "VALUES (10, 7001, (SELECT MIN(depDepositoId) FROM vel_depositos), ?, ?, '2027-03-01', 1)"),
         {QString::fromLatin1(nro), QString::fromLatin1(nota)});
    // LAST_INSERT_ID() here still yields the note just inserted; once this statement has run it
    // yields the line. An insert placed between these steps would link or return the wrong row.
    exec(QStringLiteral("INSERT INTO vel_renglonremcompra (rmcRemitoCompraId, prdProductoId, rrcCantidad) VALUES (LAST_INSERT_ID(), ?, ?)"),
         {prod, QString::fromLatin1(cantidad)});
    return TestDb::scalar(QStringLiteral("SELECT LAST_INSERT_ID()")).toInt();
}

// Counts the lines on offer for supplier 7001. Each call fills a new tree, so rows from an earlier
// call cannot inflate the result.
int ofrecidos()
{
    QTreeWidget lst;
    clsAppComprasRemito r;
    r.IniciaListViewProductosImportarRemito(7001, &lst, 0);
    return lst.topLevelItemCount();
}

} // namespace

TEST(ComprasImportarRemitos, TickedLinesJoinTheInvoiceUntilInvoiced)
{
    prepare();
    TestDb::connectAs(QStringLiteral("qvt_cmp"), QStringLiteral("clave"));
    CurrentSession().usuSucursal = 1;
    // Only this id is kept, since R-1's line is the one that stays ticked to the end.
    const int r1 = recibido("R-1", "NOTA A. ", 8001, "10");
    recibido("R-2", "NOTA B. ", 8002, "4");
    ASSERT_EQ(ofrecidos(), 2);

    frmCompraCargarFactura w;
    w.show();
    w.objFactura()->IniciaGrillaProductos(nullptr, 7001, QStringLiteral("A"));
    w.objFactura()->strLetraDefault = QStringLiteral("A");
    w.objFactura()->setGrillaImpuestosFactura(1);

    QPointer<frmCompraImportarProductosRemitos> imp = new frmCompraImportarProductosRemitos;
    // The lists are read straight after show(), with no event loop in between, so the supplier and
    // opener are set first.
    imp->intProvId = 7001;
    imp->setOpener(&w);
    imp->show();
    auto* notas = imp->findChild<QTreeWidget*>(QStringLiteral("lstRemitos"));
    auto* lineas = imp->findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    // Fatal checks, because the loops below index items 0 and 1 without testing for null.
    ASSERT_EQ(notas->topLevelItemCount(), 2);
    ASSERT_EQ(lineas->topLevelItemCount(), 2);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(lineas->topLevelItem(i)->checkState(0), Qt::Checked);
    // Unticking R-2 unticks exactly its line.
    for (int i = 0; i < 2; ++i)
        if (notas->topLevelItem(i)->text(0) == QLatin1String("R-2")) notas->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    // The count shows that one line of two is left, but not which; the comparison with r1 after
    // the import settles that.
    int marcados = 0;
    for (int i = 0; i < 2; ++i) marcados += lineas->topLevelItem(i)->checkState(0) == Qt::Checked;
    EXPECT_EQ(marcados, 1);
    imp->findChild<QPushButton*>(QStringLiteral("cmdImport"))->click();
    // No event loop runs here, so deletions requested through deleteLater() have to be delivered
    // by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    clsAppComprasFacturas& f = *w.objFactura();
    ASSERT_EQ(f.getProductosCount(), 1);
    EXPECT_EQ(CLng(f.rsProductos->at(0, f.rsProductos->fieldIndex(QStringLiteral("idRegRemPedido")))), r1);
    // An exact match, trailing space included, so the remark of the unticked R-2 must be absent.
    EXPECT_EQ(w.strNotasRemitos, QStringLiteral("NOTA A. "));
    f.calcularImpuestos();
    f.calcularTotales();
    // Its figures as the window states them, in its one instalment.
    QTreeWidget cuotas;
    // Read only after both calculations, and passed unchanged to the instalment list and to
    // addFactura so the two agree.
    const Currency total = f.fcoSubTotalConDto + Currency::fromDouble(f.dblImpuestos) + f.fcoRecargo + f.fcoOtrosImpuestos;
    f.setListVtoFacturas(total, &cuotas, QDate(2027, 3, 5), 10);
    const int id = f.addFactura(7001, QDate(2027, 3, 1), 1, 1, QStringLiteral("8-1"), QDate(2027, 3, 5), {},
                                Currency::fromDouble(f.dblMonto), f.fcoDtoProveedor, f.fcoDtoGeneral, f.fcoSubTotalConDto,
                                Currency::fromDouble(f.dblImpuestos), f.fcoOtrosImpuestos, {}, {}, {}, f.fcoRecargo, total, {},
                                &cuotas, {}, {}, 1);
    ASSERT_GT(id, 0) << clsAppComprasFacturas::messageForCode(id).toStdString();
    // Two lines less the invoiced one: R-2 was never imported and stays on offer.
    EXPECT_EQ(ofrecidos(), 1);
    qvtest::MessageRecorder msgs;
    EXPECT_EQ(f.deleteFactura(id), id);
    // R-1's line is back beside R-2's.
    EXPECT_EQ(ofrecidos(), 2);
}
