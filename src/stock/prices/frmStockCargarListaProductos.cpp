/*
 * Edits a price list in two stages. First the header (name, discount, surcharge, commission) is
 * stored by aceptarEncabezado, which obtains the list's id; then setModoRenglones locks the header
 * and opens the rows. In the second stage seleccion loads products, aplicarATodas and cell edits
 * recalculate them, and guardar stores the result. The rows live in m_obj, and the header's
 * discount and surcharge are handed to each load and recalculation, so they are locked while rows
 * are being worked on. An intListaId of 0 means the list is not stored yet.
 */
#include "stock/prices/frmStockCargarListaProductos.h"
#include "ui_frmStockCargarListaProductos.h"

#include "core/InputBoxes.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/ProgressDialog.h"
#include "core/clsMainFunctions.h"
#include "products/clsAppStockProducto.h"
#include "stock/FamilyFilterPanel.h"
#include "stock/ProductFinderPanel.h"

#include <QApplication>
#include <QKeyEvent>

namespace qv {

namespace {
// An empty box or text that is no amount counts as 0, so callers cannot tell it from a typed 0.
Currency numero(const QLineEdit* t)
{
    Currency c;
    return parseAmount(t->text(), &c) ? c : Currency();
}
// Says where seleccion takes its products from; the same value drives both of its switches.
enum Seleccion { Familia, Marca, Proveedor, Producto };

const QString kDescuentoMaximo = QStringLiteral("El descuento no puede superar el 100 %");

// A discount above 100 % makes negative prices: the box is named and keeps the focus.
bool descuentoValido(QLineEdit* t)
{
    // Only the upper limit is tested: 100 passes, 100.01 does not.
    if (numero(t) <= Currency(100)) return true;
    MsgBox(kDescuentoMaximo, vbInformation);
    t->setFocus();
    t->selectAll();
    return false;
}
} // namespace

frmStockCargarListaProductos::frmStockCargarListaProductos(QWidget* parent)
    : StockDialog(parent), ui(std::make_unique<Ui::frmStockCargarListaProductos>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    stock::FamilyFilterPanel::Options o;
    o.productFrame = QStringLiteral("frmProductos");
    m_familia = new stock::FamilyFilterPanel(this, o);
    m_familia->setProductOption(ui->optProducto);
    m_producto = new stock::ProductFinderPanel(this, stock::ProductFinderPanel::Kind::PriceList, nullptr);
    // -1 stands for no product chosen, which is what seleccion tests before loading a single one.
    m_producto->ProductoId = -1;
    ui->cboProd->hide();
    for (QLineEdit* t : {ui->txtBoni, ui->txtRecargo, ui->txtCom, ui->txtDtoFlia, ui->txtRecFlia, ui->txtComFlia})
        wireTxtNumber(t);
    ui->grdProd->installEventFilter(this);
    connect(ui->Command1, &QPushButton::clicked, this, [this] { runGuarded([this] { aceptarEncabezado(); }); });
    // Goes back to the header without touching the rows already loaded or the list's id.
    connect(ui->Command3, &QPushButton::clicked, this, [this] { setModoRenglones(false); });
    connect(ui->cmdFiltrarFlia, &QPushButton::clicked, this, [this] { runGuarded([this] { seleccion(Familia); }); });
    connect(ui->cmdAddProdMarca, &QPushButton::clicked, this, [this] { runGuarded([this] { seleccion(Marca); }); });
    connect(ui->cmdAddProdProvee, &QPushButton::clicked, this, [this] { runGuarded([this] { seleccion(Proveedor); }); });
    connect(ui->cmbAddProd, &QPushButton::clicked, this, [this] { runGuarded([this] { seleccion(Producto); }); });
    connect(ui->cmdAddProdFlia, &QPushButton::clicked, this, [this] { runGuarded([this] { aplicarATodas(); }); });
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { guardar(); }); });
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, [this] { runGuarded([this] { limpiar(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmStockCargarListaProductos::~frmStockCargarListaProductos() = default;

int frmStockCargarListaProductos::productoId() const { return m_producto->ProductoId; }
void frmStockCargarListaProductos::setProductoId(int id) { m_producto->ProductoId = id; }
void frmStockCargarListaProductos::setCboMarcas(int intCate, int intClasif) { m_familia->setCboMarcas(intCate, intClasif); }

void frmStockCargarListaProductos::bindGrid()
{
    m_obj->IniciaGrillaProductosLista(ui->grdProd);
    // Set after the grid is initialised, because the hook belongs to the table that m_obj holds at
    // that point. It runs on each cell edit and receives the table's row, not the one on screen.
    m_obj->tablaLista->onEdit = [this](int row, const QString& column) {
        runGuarded([&] {
            // A row's discount outside 0 to 100 % is refused as the list's is: the cell goes back to 0.
            if (column == QLatin1String("Dto.")) {
                // The cell is first brought to plain number text, so that the limit is tested on
                // the value as typed.
                const QString typed = typedNumberText(CStr(m_obj->tablaLista->at(row, column)).trimmed(), NumberDecimals);
                Currency d;
                // 120 and -5 are refused; 0 and 100 stay. Text that is still no amount skips this
                // test and goes on to editaCeldaLista.
                if (parseAmount(typed, &d) && (d > Currency(100) || d < Currency())) {
                    MsgBox(d < Currency() ? clsAppStockProducto::mensajeCatalogo(-4) : kDescuentoMaximo, vbInformation);
                    m_obj->tablaLista->setAt(row, column, QStringLiteral("0"));
                }
            }
            // Runs for each column and after a refused discount was put back to 0, so the row is
            // recalculated with the value that remains in the cell.
            m_obj->editaCeldaLista(row, column, numero(ui->txtBoni), numero(ui->txtRecargo));
        });
    };
}

void frmStockCargarListaProductos::initForm()
{
    m_obj = std::make_unique<clsAppStockProducto>();
    m_familia->fill();
    // Keeps the selection option already in use; the family option is shown when no other is
    // checked.
    if (!m_familia->optMarca->isChecked() && !m_familia->optProvee->isChecked() && !m_familia->optProd->isChecked())
        m_familia->showOption(m_familia->optFlia);
    ui->fraEspera->hide();
    ui->fraProgreso->hide();
    m_obj->IniciaRsProdListaDelete();
    bindGrid();
    // The discount always starts at 0, while the surcharge and the commission are filled only when
    // empty, so figures typed there survive "Limpiar" on a list not stored yet.
    ui->txtBoni->setText(QStringLiteral("0"));
    if (ui->txtRecargo->text().isEmpty()) ui->txtRecargo->setText(QStringLiteral("0"));
    if (ui->txtCom->text().isEmpty()) ui->txtCom->setText(QStringLiteral("0"));
    m_producto->ProductoId = -1;
    // The id is not a control and outlives a clear, so after a save, or after "Limpiar" on a
    // stored list, the form opens that same list again in row mode.
    if (intListaId != 0) {
        // Comes after the defaults above, since it is given the same boxes to fill and they would
        // otherwise overwrite the stored values.
        m_obj->setCatalogoToEdit(intListaId, ui->txtNombre, ui->txtBoni, ui->txtRecargo, ui->txtCom, ui->chkRedondea,
                                 ui->Check1);
        setModoRenglones(true);
    } else {
        setModoRenglones(false);
    }
}

void frmStockCargarListaProductos::setModoRenglones(bool renglones)
{
    // The two groups are opposites: a control of one is enabled exactly when those of the other
    // are not. Disabling a frame also disables what it contains.
    for (QWidget* w : std::initializer_list<QWidget*>{ui->fraEncabezado, ui->txtNombre, ui->txtBoni, ui->txtRecargo, ui->txtCom,
                                                      ui->Command1})
        w->setEnabled(!renglones);
    // Saving and adding products belong to row mode, which is entered once the list has an id, so
    // the rows have a list to go to.
    for (QWidget* w : std::initializer_list<QWidget*>{ui->fraProductos, ui->fraGuardar, ui->cmdGuardar, ui->cmdAddProdFlia,
                                                      ui->cmdFiltrarFlia, ui->cmdAddProdMarca, ui->cmbAddProd,
                                                      ui->cmdAddProdProvee})
        w->setEnabled(renglones);
}

void frmStockCargarListaProductos::aceptarEncabezado()
{
    // The header is stored only with a name; the rounding box goes with it as it is ticked.
    if (!MainFunctions().ValidarTxt(ui->txtNombre, QStringLiteral("NOMBRE"))) return;
    if (!descuentoValido(ui->txtBoni)) return;
    // An id of 0 asks for a new list, any other for a change; in both cases the answer is the
    // list's id.
    const int id = m_obj->addupdateCatalogo(intListaId, ui->txtNombre->text(), numero(ui->txtBoni), numero(ui->txtRecargo),
                                            numero(ui->txtCom), ui->chkRedondea->isChecked() ? 1 : 0);
    // Zero or a negative answer is an error code, turned into text by mensajeCatalogo; the header
    // stays open for correction.
    if (id <= 0) {
        MsgBox(clsAppStockProducto::mensajeCatalogo(id), vbCritical);
        return;
    }
    // Keeping the id makes a later return to the header change this list instead of creating a
    // second one.
    intListaId = id;
    setModoRenglones(true);
}

void frmStockCargarListaProductos::seleccion(int cual)
{
    clsMainFunctions& f = MainFunctions();
    int cat = 0, sub = 0, cla = 0, marca = 0;
    // This first switch checks the choice and reads the combos before any progress window opens;
    // the second one loads.
    switch (cual) {
    case Familia:
        if (!f.ValidarCbo(ui->cboCategoria, QStringLiteral("Categoría"))) return;
        cat = f.GetCboValor(ui->cboCategoria);
        sub = f.GetCboValor(ui->cboSubCategoria);
        cla = f.GetCboValor(ui->cboClasificacion);
        marca = f.GetCboValor(ui->cboMarcaFlia);
        break;
    case Marca:
        if (!f.ValidarCbo(ui->cboMarca, QStringLiteral("Marca"))) return;
        marca = f.GetCboValor(ui->cboMarca);
        break;
    case Proveedor:
        if (!f.ValidarCbo(ui->cboProveedor, QStringLiteral("Proveedor"))) return;
        break;
    case Producto:
        // With no product chosen it leaves without a message.
        if (m_producto->ProductoId < 0) return;
        break;
    }
    ProgressDialog progreso(this, QStringLiteral("ACTUALIZANDO LISTA..."));
    if (!progreso.isActive()) return;
    ui->txtAgregados->setText(QStringLiteral("0"));
    ui->ProgressBar1->setValue(0);
    // A single product loads without the progress frame; the other selections show it with the
    // counters reset above.
    if (cual != Producto) ui->fraProgreso->show();
    // The grid is set up again before each load, and the edit hook with it, so editing works on
    // the table that receives the products.
    bindGrid();
    // The loader gets pointers to the counters, the bar and the local dialog, so they are valid
    // only until this method ends.
    const clsAppStockProducto::Progreso p{ui->txtCantProd, ui->txtAgregados, ui->ProgressBar1, &progreso};
    // Both come from the header boxes, so the loaded products are priced with the list's own
    // discount and surcharge.
    const Currency D = numero(ui->txtBoni), R = numero(ui->txtRecargo);
    switch (cual) {
    case Familia: m_obj->setProductsFiltrarByFlia(cat, sub, cla, marca, intListaId, D, R, p); break;
    // Brand reuses the family loader with the three family levels at 0, leaving the brand as the
    // only choice passed.
    case Marca: m_obj->setProductsFiltrarByFlia(0, 0, 0, marca, intListaId, D, R, p); break;
    case Proveedor: m_obj->setProductsFiltrarByPrv(f.GetCboValor(ui->cboProveedor), intListaId, D, R, p); break;
    case Producto: m_obj->setProductsFiltrarByProd(m_producto->ProductoId, intListaId, D, R, p); break;
    }
    ui->fraProgreso->hide();
}

void frmStockCargarListaProductos::aplicarATodas()
{
    // Empty boxes are filled with 0, so the user sees the figures that are about to be applied.
    for (QLineEdit* t : {ui->txtRecFlia, ui->txtComFlia, ui->txtDtoFlia})
        if (t->text().isEmpty()) t->setText(QStringLiteral("0"));
    // The row discount obeys the same limit as the header's, checked before any row changes.
    if (!descuentoValido(ui->txtDtoFlia)) return;
    ProgressDialog progreso(this, QStringLiteral("ACTUALIZANDO LISTA..."));
    if (!progreso.isActive()) return;
    ui->fraProgreso->show();
    // The first three figures are those for the rows, in the order discount, surcharge,
    // commission; the last two are the header's, which enter the price as well.
    m_obj->setPreciosLista(numero(ui->txtDtoFlia), numero(ui->txtRecFlia), numero(ui->txtComFlia), numero(ui->txtBoni),
                           numero(ui->txtRecargo), &progreso);
    ui->fraProgreso->hide();
}

void frmStockCargarListaProductos::guardar()
{
    const int redondea = ui->chkRedondea->isChecked() ? 1 : 0;
    if (!MainFunctions().ValidarTxt(ui->txtNombre, QStringLiteral("NOMBRE"))) return;
    // Checked again here because the header is sent a second time with the rows, not only when it
    // was accepted.
    if (!descuentoValido(ui->txtBoni)) return;
    ProgressDialog progreso(this, QStringLiteral("Actualizando lista... Aguarde por favor."));
    if (!progreso.isActive()) return;
    ui->fraEspera->show();
    // Lets the wait frame be painted before the long store call.
    QApplication::processEvents();
    // Only the header is passed; the products and their prices are already held by m_obj.
    const int r = m_obj->updateCatalogo(intListaId, ui->txtNombre->text(), numero(ui->txtBoni), numero(ui->txtRecargo),
                                        numero(ui->txtCom), redondea);
    ui->fraEspera->hide();
    if (r <= 0) {
        // The form and its rows stay as they were, so that nothing typed is lost.
        MsgBox(clsAppStockProducto::mensajeCatalogo(r), vbInformation);
        return;
    }
    MsgBox(QStringLiteral("El catálogo se actualizó correctamente"), vbInformation);
    QApplication::processEvents();
    // The controls are cleared first and then filled by initForm. With intListaId 7, for example,
    // list 7 is read back and shown in row mode.
    MainFunctions().LimpiaCtlForm(this);
    initForm();
}

void frmStockCargarListaProductos::limpiar() { initForm(); }

void frmStockCargarListaProductos::calculoPrecioDeLista()
{
    // The current row on screen is turned into the table's row; -1 stands for no current row, and
    // then nothing is recalculated.
    const int row = ui->grdProd->currentIndex().isValid() ? m_obj->tablaLista->rowAt(ui->grdProd->currentIndex().row()) : -1;
    // Passing the commission column makes the row recalculate as if that cell had just been
    // edited, with the header's present figures.
    if (row >= 0) m_obj->editaCeldaLista(row, QStringLiteral("Com."), numero(ui->txtBoni), numero(ui->txtRecargo));
}

void frmStockCargarListaProductos::redefinoPrecioDeLista() { calculoPrecioDeLista(); }

void frmStockCargarListaProductos::keyPressEvent(QKeyEvent* e)
{
    // Enter moves on as Tab does; the dialog does not close on it.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        // The dialog's own handling would press the default button on Enter, so the key stops
        // here.
        stock::sendTab(this);
        return;
    }
    StockDialog::keyPressEvent(e);
}

bool frmStockCargarListaProductos::eventFilter(QObject* o, QEvent* e)
{
    // The grid gets its keys before the dialog, so keyPressEvent alone would not be enough to
    // control Enter inside it.
    if (o == ui->grdProd && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Enter makes the next row the current one (nothing past the last).
            const QModelIndex i = ui->grdProd->currentIndex();
            if (i.isValid() && i.row() + 1 < ui->grdProd->model()->rowCount())
                ui->grdProd->setCurrentIndex(ui->grdProd->model()->index(i.row() + 1, i.column()));
            // Consumed on the last row too, so Enter neither leaves the grid nor reaches the
            // dialog.
            return true;
        }
    }
    return StockDialog::eventFilter(o, e);
}

} // namespace qv
