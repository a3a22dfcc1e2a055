/*
 * Loads the supplier products of one currency at a new rate and stores them with progress shown in
 * the window. The opener must set intMonedaId and Cotizacion before load runs initForm, which
 * passes both to m_precios. Rows are read and saved through m_precios, while m_tabla is the same
 * table seen from the window, used to set the editable columns, count rows and clear the filter.
 */
#include "stock/prices/frmStockActualizaPreciosMonedas.h"
#include "ui_frmStockActualizaPreciosMonedas.h"

#include "core/MessageBox.h"
#include "core/WaitCursor.h"

#include <QApplication>
#include <algorithm>

namespace qv {

frmStockActualizaPreciosMonedas::frmStockActualizaPreciosMonedas(QWidget* parent)
    : StockDialog(parent), ui(std::make_unique<Ui::frmStockActualizaPreciosMonedas>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { guardar(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmStockActualizaPreciosMonedas::~frmStockActualizaPreciosMonedas() = default;

void frmStockActualizaPreciosMonedas::initForm()
{
    ui->Frame2->hide();
    // The grid setup comes first, then the load; m_tabla starts out null and is used only after
    // both.
    m_precios.IniciaGrillaProductosActualizarPreciosLista(ui->grdProd, true, false);
    m_precios.leerEcxelPreciosListaMoneda(Currency(), Currency(), intMonedaId, Cotizacion);
    // Edits of the code, the new price and the profitability are stored as typed.
    m_tabla->setEditable({QStringLiteral("Cod.Proveedor"), QStringLiteral("Nuevo P."), QStringLiteral("% Rent.")});
}

void frmStockActualizaPreciosMonedas::guardar()
{
    // A save already under way, or one that has finished, leaves the button disabled, so a second
    // call ends here.
    if (!ui->cmdGuardar->isEnabled()) return;
    if (m_precios.getproductosqtty() == 0) {
        MsgBox(QStringLiteral("No hay productos a actualizar"), vbInformation);
        return;
    }
    ui->cmdGuardar->setEnabled(false);
    // Closing would delete this window, and the progress callback below writes to its labels, so
    // the exit button is off during the save.
    ui->cmdSalir->setEnabled(false);
    const int n = m_tabla->totalRows();
    ui->lbCantProductos->setText(QString::number(n));
    ui->Frame2->show();
    ui->lbMensaje->setText(QStringLiteral("0 PRODUCTOS ACTUALIZADOS DE ") + QString::number(n));
    ui->ProgressBar1->setValue(0);
    const auto r = m_precios.guardarMarcadas(this, 0, ui->chkActualiza->isChecked(), false, QStringLiteral("0"), intMonedaId,
                                             Cotizacion, 0, [this](int hechos, int total) {
                                                 ui->lbCantProductos->setText(QString::number(total));
                                                 // Whole-number percentage: 50 of 120 gives 5000 /
                                                 // 120 = 41. A total of 0 shows 100 instead of
                                                 // dividing by zero, and the cap holds the bar at
                                                 // 100.
                                                 ui->ProgressBar1->setValue(total > 0 ? std::min(100, hechos * 100 / total) : 100);
                                                 ui->lbMensaje->setText(QString::number(hechos) + QStringLiteral(" PRODUCTOS ACTUALIZADOS DE ")
                                                                        + QString::number(total));
                                             });
    ui->cmdSalir->setEnabled(true);
    if (r.ocupado) return;
    if (!r.ok()) {
        // After a failure the filter is dropped so that the rows it hid show again, and the save
        // button is enabled for another try.
        m_tabla->clearFilter();
        ui->cmdGuardar->setEnabled(true);
        MsgBox(SupplierPriceUpdate::mensajeFallo(r), vbCritical);
        return;
    }
    MsgBox(QStringLiteral("Los precios se actualizaron exitosamente"), vbInformation);
    close();
}

} // namespace qv
