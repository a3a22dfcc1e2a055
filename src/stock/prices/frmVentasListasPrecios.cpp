/*
 * Lets the user pick a price list for one product and keeps the resulting value for the caller.
 * Double click, the import button and Enter all lead to aceptar, which converts the row's price
 * with valorElegido, stores it and closes. vProdId must be set before initForm, and vPrecioAccion
 * and vPrecioCalculo before a row is accepted.
 */
#include "stock/prices/frmVentasListasPrecios.h"
#include "ui_frmVentasListasPrecios.h"

#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "stock/clsAppStockProductoBusqueda.h"

#include <QKeyEvent>
#include <cmath>

namespace qv {

frmVentasListasPrecios::frmVentasListasPrecios(QWidget* parent)
    : StockDialog(parent), ui(std::make_unique<Ui::frmVentasListasPrecios>())
{
    ui->setupUi(this);
    ui->grdListaPrecios->installEventFilter(this);
    connect(ui->grdListaPrecios, &QTableView::doubleClicked, this, [this] { runGuarded([this] { aceptar(); }); });
    connect(ui->cmdImportar, &QPushButton::clicked, this, [this] { runGuarded([this] { aceptar(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmVentasListasPrecios::~frmVentasListasPrecios() = default;

void frmVentasListasPrecios::initForm()
{
    objProductos = std::make_unique<clsAppStockProductoBusqueda>();
    objProductos->IniciaGrillaListaPrecios(ui->grdListaPrecios);
    objProductos->setPrecioListas(vProdId);
    if (ui->grdListaPrecios->model() && ui->grdListaPrecios->model()->rowCount() > 0)
        ui->grdListaPrecios->setCurrentIndex(ui->grdListaPrecios->model()->index(0, 1));
    ui->grdListaPrecios->setFocus();
}

// With a non-zero accion, a price of 110 against a reference of 80 gives (110 - 80) * 100 = 3000,
// then 3000 / 80 = 37.5, held as 375000 ten-thousandths. A price below the reference gives a
// negative percentage.
Currency frmVentasListasPrecios::valorElegido(Currency precio, int accion, Currency referencia)
{
    if (accion == 0) return precio;
    if (referencia.isZero()) return Currency(); // no difference from a price of 0
    const Currency diferencia = (precio - referencia) * Currency(100);
    const double q = diferencia.toDouble() / referencia.toDouble();
    // Four decimals, halves to even (the quotient is taken to ten-thousandths).
    const double unidades = std::nearbyint(q * 10000.0);
    return Currency::fromUnits(static_cast<int64_t>(unidades));
}

void frmVentasListasPrecios::aceptar()
{
    const QModelIndex i = ui->grdListaPrecios->currentIndex();
    if (i.isValid() && objProductos->rsListas) {
        // The grid row is used directly as the recordset row, so the grid must show the rows in
        // recordset order. The price is read from column 2.
        const Currency p = CCur(objProductos->rsListas->at(i.row(), 2));
        setValorLista(valorElegido(p, vPrecioAccion, vPrecioCalculo));
    }
    close();
}

bool frmVentasListasPrecios::eventFilter(QObject* o, QEvent* e)
{
    if (o == ui->grdListaPrecios && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            runGuarded([this] { aceptar(); });
            // Returning true consumes the key, so the grid does not handle Enter as well.
            return true;
        }
    }
    return StockDialog::eventFilter(o, e);
}

} // namespace qv
