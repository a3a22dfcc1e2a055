/*
 * Loads products by family, brand or supplier, rewrites their new prices in bulk by a percentage
 * or a fixed amount, and stores them in one call. The rows live in m_obj, which initForm builds
 * and ties to the grid, so initForm must run before the load, apply and save handlers, which use
 * m_obj at once. The bulk change and the save both ask filaRechazada first, and a refused row ends
 * the operation before anything is written or sent. Saving reads what the grid holds at that
 * moment, including prices typed after the bulk change.
 */
#include "stock/prices/frmStockActualizaPrecios.h"
#include "ui_frmStockActualizaPrecios.h"

#include "core/InputBoxes.h"
#include "core/EscapeGuard.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/ProgressDialog.h"
#include "core/Session.h"
#include "core/clsMainFunctions.h"
#include "stock/FamilyFilterPanel.h"
#include "stock/prices/clsAppStockActualizarPrecios.h"

#include <QApplication>
#include <QKeyEvent>

namespace qv {

frmStockActualizaPrecios::frmStockActualizaPrecios(QWidget* parent)
    : StockDialog(parent), ui(std::make_unique<Ui::frmStockActualizaPrecios>())
{
    ui->setupUi(this);
    // Closing deletes the dialog, so it has to be created with new, and a plain pointer to it must
    // not be used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    m_familia = new stock::FamilyFilterPanel(this, {});
    // A negative percentage lowers the prices; a fixed price takes no sign.
    markNumberBox(ui->txtPorc, QStringLiteral("Porcentaje"), NumberNegative);
    // Only these two boxes are watched by eventFilter, which tells them apart from other watched
    // objects by pointer.
    for (QLineEdit* t : {ui->txtPorc, ui->txtValorFijo}) {
        wireTxtNumber(t);
        t->installEventFilter(this); // leaving the box writes it in the amount format
    }
    connect(ui->Command2, &QPushButton::clicked, this, [this] { runGuarded([this] { cargarFamilia(); }); });
    // A load without its brand or supplier would list nothing without a word.
    connect(ui->Command3, &QPushButton::clicked, this, [this] {
        runGuarded([this] {
            if (MainFunctions().ValidarCbo(ui->cboMarca, QStringLiteral("Marca")))
                m_obj->setProductsByMarca(MainFunctions().GetCboValor(ui->cboMarca));
        });
    });
    connect(ui->Command4, &QPushButton::clicked, this, [this] {
        runGuarded([this] {
            if (MainFunctions().ValidarCbo(ui->cboProveedor, QStringLiteral("Proveedor")))
                m_obj->setProductsByProvee(MainFunctions().GetCboValor(ui->cboProveedor));
        });
    });
    connect(ui->Command1, &QPushButton::clicked, this, [this] { runGuarded([this] { aplicar(); }); });
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { guardar(); }); });
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, [this] { runGuarded([this] { initForm(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmStockActualizaPrecios::~frmStockActualizaPrecios() = default;

void frmStockActualizaPrecios::setCboMarcas(int intCate, int intClasif) { m_familia->setCboMarcas(intCate, intClasif); }

void frmStockActualizaPrecios::initForm()
{
    // "Limpiar" comes here too: the old object is dropped with its rows, so new prices that were
    // not saved are lost.
    m_obj = std::make_unique<clsAppStockActualizarPrecios>();
    m_familia->fill();
    // A brand or supplier choice made before clearing is kept; otherwise the family option is
    // shown.
    if (!m_familia->optMarca->isChecked() && !m_familia->optProvee->isChecked()) m_familia->showOption(m_familia->optFlia);
    // The grid must be set up again each time, because the object it showed before was just
    // replaced.
    m_obj->IniciaGrillaProductos(ui->grdProd);
}

void frmStockActualizaPrecios::cargarFamilia()
{
    clsMainFunctions& f = MainFunctions();
    if (!f.ValidarCbo(ui->cboCategoria, QStringLiteral("Categoría"))) return;
    // Only the category is required; the other three combos are passed on with whatever value they
    // give.
    m_obj->setProductsByFlia(f.GetCboValor(ui->cboCategoria), f.GetCboValor(ui->cboSubCategoria),
                             f.GetCboValor(ui->cboClasificacion), f.GetCboValor(ui->cboMarcaFlia));
    // A new family starts with both figures at 0, so aplicar refuses to run until one is entered.
    // Loads by brand or supplier leave the boxes as they are.
    ui->txtPorc->setText(QStringLiteral("0"));
    ui->txtValorFijo->setText(QStringLiteral("0"));
}

void frmStockActualizaPrecios::aplicar()
{
    if (m_obj->getRowQtty() <= 0) {
        MsgBox(QStringLiteral("Elija productos a actualizar"), vbInformation);
        return;
    }
    const bool porc = ui->optPorc->isChecked();
    double importe = 0;
    // A box emptied or left with no number counts as 0.
    if (!parseNumber((porc ? ui->txtPorc : ui->txtValorFijo)->text(), &importe)) importe = 0;
    // Zero is refused in both modes: 0 percent would change nothing, and a fixed price of 0 would
    // leave the products without a price.
    if (importe == 0) {
        MsgBox(porc ? QStringLiteral("Ingrese un porcentaje") : QStringLiteral("Ingrese un importe"), vbInformation);
        return;
    }
    // Lowering by more than the whole price would store negative prices.
    if (porc && importe < -100) {
        // Exactly -100 passes this test but takes a price of 80 to 80 - 80 = 0, so it is left to
        // the row check below.
        MsgBox(QStringLiteral("El porcentaje no puede ser menor que -100: los precios quedarían negativos"), vbExclamation);
        return;
    }
    // A change that leaves a product without a price is refused before the grid is touched.
    QString mensaje;
    // This overload tests the prices the change would give, without writing them; only the sign of
    // the row matters here.
    if (m_obj->filaRechazada(importe, porc, &mensaje) >= 0) {
        MsgBox(mensaje, vbExclamation);
        return;
    }
    // The percentage is taken on "P. Actual", not on "Precio", so applying 10 twice to a price of
    // 100 gives 110 both times, not 121.
    m_obj->setNuevosPrecios(importe, porc);
}

void frmStockActualizaPrecios::guardar()
{
    if (m_obj->getRowQtty() <= 0) {
        MsgBox(QStringLiteral("Elija productos a actualizar"), vbInformation);
        return;
    }
    // A price typed by hand that is no price, or a change to 0, names its product; nothing is stored.
    QString mensaje;
    const int fila = m_obj->filaRechazada(&mensaje);
    if (fila >= 0) {
        MsgBox(mensaje, vbExclamation);
        ui->grdProd->selectRow(fila);
        return;
    }
    ProgressDialog progreso(this, QStringLiteral("Actualizando precios de venta"));
    // Without an active progress dialog the method ends with nothing stored and no message.
    if (!progreso.isActive()) return;
    const int r = m_obj->updatePrecios();
    // Zero or more is a count of products stored; -20 and -3 have their own texts, and any other
    // negative code gets the general one.
    if (r < 0) {
        MsgBox(r == -20 ? QStringLiteral("No tiene permiso para actualizar precios de venta")
               : r == -3 ? QStringLiteral("No se guardó ningún precio: hay precios negativos")
                         : QStringLiteral("No se pudieron guardar los precios: revise los precios ingresados"),
               vbCritical);
        // Leaving here skips the clean mark below, so a failed save does not count the typed
        // prices as stored.
        return;
    }
    markEscapeGuardClean(this); // the prices shown are the ones stored
    MsgBox(QStringLiteral("Los precios se actualizaron correctamente"), vbInformation);
}

bool frmStockActualizaPrecios::eventFilter(QObject* o, QEvent* e)
{
    if ((o == ui->txtPorc || o == ui->txtValorFijo) && e->type() == QEvent::FocusOut) {
        auto* t = static_cast<QLineEdit*>(o);
        double v = 0;
        // Text that is no number is left as typed, and aplicar later counts it as 0. Since aplicar
        // reads the box text, it works with the value as rewritten here at the configured
        // decimals.
        if (parseNumber(t->text(), &v)) t->setText(formatNumber(v, SessionSettings().CANT_DECIMALES));
    }
    // The event goes on in either case, so the box still handles its own loss of focus.
    return StockDialog::eventFilter(o, e);
}

} // namespace qv
