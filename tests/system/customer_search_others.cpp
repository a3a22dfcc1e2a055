// The customer search opened from the purchase pre-order, the supplier agreement, the product
// movement report, the order search's customer filter and the commission liquidation search. Closed
// without a choice ("Salir") it changes nothing: the window shows the customer it held and its
// action goes on for that customer. A customer chosen in it is shown with its name and is the one
// the action takes, and the choice goes to that window alone (no hidden window of another class
// is made to receive it).
#include "EntryWindows.h"

#include "stock/StockReports.h"

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace qv;
using namespace entrywindows;

namespace {

constexpr int kProveedor = 7001;

// The text of column `titulo` in the last row of a grid.
QString ultimaFila(QTableView* grid, const QString& titulo)
{
    QAbstractItemModel* m = grid->model();
    if (m->rowCount() == 0) return {};
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == titulo) return m->index(m->rowCount() - 1, c).data().toString();
    ADD_FAILURE() << "no column " << titulo.toStdString();
    return {};
}

// The customer of a report's selection formula (" and {...cliClienteId} = N"), empty for none.
QString clienteDeFormula(const QString& formula)
{
    return formula.contains(QLatin1String("cliClienteId")) ? formula.section(QLatin1Char(' '), -1) : QString();
}

class BuscarClienteOtras : public VentanasDeEntrada {
protected:
    static void SetUpTestSuite()
    {
        abrirPuesto(QStringLiteral("qvt_buscli2"));
        // A supplier of products 1 and 2 for the pre-order's lines; a commission paid to each
        // customer today, noted with the customer's code.
        exec(QStringLiteral("INSERT INTO vel_proveedores (proProveedorId, proNombre, proCuit) VALUES (?, 'MAYORISTA', '30-71111111-5')"),
             {kProveedor});
        exec(QStringLiteral("INSERT INTO vel_productoproveedor (prdProductoId, proProveedorId, prpCodigoProveedor, prpMonedaId, "
                            "prpPrecioMoneda, prpPrecio, prpPrecioCosto, prpDto, prpDto1) VALUES "
                            "(1, ?, 'P1', NULL, 60, 60, 60, 0, 0), (2, ?, 'P2', NULL, 30, 30, 30, 0, 0)"),
             {kProveedor, kProveedor});
        exec(QStringLiteral("INSERT INTO vel_comisioncliente (cliClienteId, cocTotal, cocNota) VALUES (?, 10, ?), (?, 20, ?)"),
             {kCliente, QString::number(kCliente), kOtro, QString::number(kOtro)});
    }
};

// One window: its code and name boxes, the button that opens the search (none: F1 in the code
// box), how the clerk gets it ready, and its action, which tells the customer it went for.
struct Caso {
    const char* menu;
    const char* clase;
    const char* codigo;
    const char* nombre;
    const char* boton;
    std::function<void(QWidget*)> preparar;
    std::function<QString(QWidget*, int paso)> actuar;
};

TEST_F(BuscarClienteOtras, ACancelledSearchKeepsTheCustomerShownAndTheActionGoesOnForIt)
{
    QList<QString> reportes;
    stock::setStockReportOpener([&](const stock::StockReportRequest& r) { reportes << r.selectFormula; });
    const Caso casos[] = {
        // The line added after the search carries the customer.
        {"mnPreCompraNotaDeCompraCargar", "qv::frmCompraCargarNotaPedido", "txtCodigo", "txtCliente", nullptr,
         [](QWidget* w) { QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton); },
         [](QWidget* w, int paso) {
             // The product by its supplier's code, taken from the list with its supplier.
             QTest::keyClicks(child<QLineEdit>(w, "txtCodPrv"), paso == 0 ? QStringLiteral("P1") : QStringLiteral("P2"));
             auto* productos = child<QListWidget>(w, "cboProd");
             if (productos->count() != 1) return QStringLiteral("%1 products listed").arg(productos->count());
             productos->setCurrentRow(0);
             settle();
             qvtest::typeIntoBox(child<QLineEdit>(w, "txtCantidad"), QStringLiteral("1"));
             QTest::mouseClick(child<QPushButton>(w, "cmdAgrContac"), Qt::LeftButton);
             settle();
             return ultimaFila(child<QTableView>(w, "grdProductos"), QStringLiteral("ClienteId"));
         }},
        // "Agregar" puts the customer in the agreement.
        {"mnProveedorAcuerdoMarcoNuevo", "qv::frmProveedorAcuerdoMarco", "txtCodCli", "txtCliente", nullptr,
         [](QWidget* w) {
             elegir(w, "cboProveedores", kProveedor);
             qvtest::typeIntoBox(child<QLineEdit>(w, "txtNroLista"), QStringLiteral("ACUERDO"));
             QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
             settle();
         },
         [](QWidget* w, int) {
             QTest::mouseClick(child<QPushButton>(w, "Command3"), Qt::LeftButton);
             settle();
             const QString n = ultimaFila(child<QTableView>(w, "DataGrid1"), QStringLiteral("Nombre"));
             return n == QLatin1String("FERRETERIA NORTE") ? QString::number(kCliente)
                  : n == QLatin1String("CORRALON SUR")     ? QString::number(kOtro)
                                                           : n;
         }},
        // The product's movements printed for the customer.
        {"mnStockConsultaMovimientoProductoCli", "qv::frmStockConsultaMovimientoProducto", "txtCodigoCli", "txtCliente", nullptr,
         [](QWidget* w) { qvtest::typeIntoBox(child<QLineEdit>(w, "txtCod"), QStringLiteral("ZZ1")); },
         [&](QWidget* w, int) {
             reportes.clear();
             QTest::mouseClick(child<QPushButton>(w, "cmdImprimir"), Qt::LeftButton);
             settle();
             return reportes.size() == 1 ? clienteDeFormula(reportes[0]) : QStringLiteral("%1 reports").arg(reportes.size());
         }},
        // The pending orders printed for the customer of the filter.
        {"mnVentasNotaPedidosPen", "qv::frmAppBuscarNotasPedido", "cliClienteComisionId", "txtNombreCom", "Command9",
         [](QWidget* w) { child<QRadioButton>(w, "Option1")->click(); },
         [this](QWidget* w, int) {
             QString formula = QStringLiteral("no report");
             alAbrir = [&](QWidget* r) { formula = r->property("strSelectFormula").toString(); };
             QTest::mouseClick(child<QPushButton>(w, "cmdImprimir"), Qt::LeftButton);
             settle();
             alAbrir = {};
             return formula == QLatin1String("no report") ? formula + QLatin1Char(' ') + QString::fromStdString(messages.said())
                                                           : clienteDeFormula(formula);
         }},
        // The customer's liquidations found (each noted with its customer's code).
        {"mnComisionClienteImprimir", "qv::frmVentasLiquidarComisionesClienteBuscar", "txtCodigo", "txtCliente", nullptr, {},
         [](QWidget* w, int) {
             QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
             settle();
             QStringList notas;
             auto* lista = child<QTreeWidget>(w, "ListView1");
             for (int i = 0; i < lista->topLevelItemCount(); ++i) notas << lista->topLevelItem(i)->text(5);
             return notas.join(QLatin1Char(','));
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clase);
        conVentana(c.menu, c.clase, [&](QWidget* w) {
            auto* codigo = child<QLineEdit>(w, c.codigo);
            auto* nombre = child<QLineEdit>(w, c.nombre);
            const auto pantalla = [&] { return (codigo->text() + QLatin1Char('|') + nombre->text()).toStdString(); };
            if (c.preparar) c.preparar(w);
            // The customer held: typed in its code box, or chosen in the search where the window
            // has no box to type it.
            if (c.boton) buscar(w, c.codigo, c.boton, QStringLiteral("FERRETERIA"));
            else qvtest::typeIntoBox(codigo, QString::number(kCliente));
            settle();
            const std::string held = QStringLiteral("%1|FERRETERIA NORTE").arg(kCliente).toStdString();
            ASSERT_EQ(pantalla(), held) << messages.said();
            buscar(w, c.codigo, c.boton);
            EXPECT_EQ(pantalla(), held) << "shown after the cancelled search";
            EXPECT_EQ(c.actuar(w, 0).toStdString(), std::to_string(kCliente)) << "the action after the cancelled search";
            buscar(w, c.codigo, c.boton, QStringLiteral("CORRALON"));
            EXPECT_EQ(pantalla(), QStringLiteral("%1|CORRALON SUR").arg(kOtro).toStdString()) << "shown after the choice";
            EXPECT_EQ(c.actuar(w, 1).toStdString(), std::to_string(kOtro)) << "the action after the choice";
        });
    }
    stock::setStockReportOpener({});
    // No window of the sales documents was made, unseen, to be handed the choice.
    for (const char* clase : {"frmVentasCargarFactura", "frmVentasCargarNotaPedido", "frmVentasRemitoVentas", "frmVentasCargarCobro"})
        EXPECT_EQ(WindowRegistry::instance().existingShared(QString::fromLatin1(clase)), nullptr) << clase;
}

} // namespace
