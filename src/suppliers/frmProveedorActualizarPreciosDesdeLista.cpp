/*
 * Loads one supplier's products into an editable grid, lets their prices and discounts be changed
 * by family, brand, product or cell, and sends the marked rows to be stored. The first show runs
 * initForm, which builds the m_proveedor object whose rsProductos table holds the working rows.
 * Choosing a supplier only fills the header fields; Command1_Click loads the rows, hooks cell
 * edits to celdaEditada and opens the editing frame. Bulk buttons work on the same table through
 * m_proveedor, and nothing is stored until cmdGuardar_Click. A successful save or "Cancelar" goes
 * back through initForm with a new, empty m_proveedor.
 */
#include "suppliers/frmProveedorActualizarPreciosDesdeLista.h"
#include "products/ProductCode.h"
#include "ui_frmProveedorActualizarPreciosDesdeLista.h"

#include "core/WindowRegistry.h"
#include "core/EscapeGuard.h"
#include "core/EnterAsTab.h"
#include "core/GridSort.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/ProgressDialog.h"
#include "core/Session.h"
#include "core/Skin.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "stock/FamilyFilterPanel.h"
#include "suppliers/PreciosProveedor.h"
#include "suppliers/clsAppProveedoresProveedores.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace qv {

namespace {
// Brings a grid cell to an amount whether it holds typed text or a number. Null, unparsable text
// and non-numeric types all give zero, so the arithmetic in celdaEditada never has to test for
// blanks.
Currency monto(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return Currency();
    if (v.typeId() == QMetaType::QString) {
        Currency c;
        return parseAmount(v.toString(), &c) ? c : Currency();
    }
    return isNumberValue(v) ? Currency::fromVariant(v) : Currency();
}
// Blank or unreadable text gives zero, so a caller cannot tell a typed 0 from a bad entry. Where
// that difference matters, as in cmdAddProdMarca_Click, parseAmount is called directly.
Currency importe(const QLineEdit* t)
{
    Currency c;
    return parseAmount(t->text(), &c) ? c : Currency();
}
// A null column becomes an empty string, so the result can go straight into a field or a
// concatenation.
QString campo(Recordset& rs, const char* c) { return rs[QString::fromLatin1(c)].isNull() ? QString() : CStr(rs[QString::fromLatin1(c)]); }
} // namespace

// Only wires the window; no data is read here. Most slots use m_proveedor, which does not exist
// until initForm runs on the first show.
frmProveedorActualizarPreciosDesdeLista::frmProveedorActualizarPreciosDesdeLista(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmProveedorActualizarPreciosDesdeLista>())
{
    ui->setupUi(this);
    // Each opening starts afresh: the window is released when it closes.
    WindowRegistry::releaseOnClose(this);
    installEnterAsTab(this);
    enterPropio(ui->grdProd); // Enter goes to the next line
    ui->fraMarca->setVisible(false);
    ui->Frame5->setVisible(false);
    ui->cboProd->setVisible(false);
    ui->List1->setVisible(false);
    ui->Frame3->setVisible(false);
    ui->cboDto->setCurrentIndex(-1);
    // The entries carry their discount number, not their position: index 0 holds 1 and index 4
    // holds 5. Command2_Click passes this value on.
    for (int i = 0; i < 5; ++i) ui->cboDto->setItemData(i, i + 1);
    wireComboFilter(ui->cboProveedores);
    wireComboFilter(ui->cboMarca);
    wireTxtNumber(ui->txtDtoActualizar);
    wireTxtNumber(ui->txtRecFlia);
    wireTxtNumber(ui->txtRecMarca); // the brand's percentage, read by the one rule of typed numbers
    stock::FamilyFilterPanel::Options opt;
    opt.typeAhead = {QStringLiteral("cboCategoria"), QStringLiteral("cboSubCategoria"), QStringLiteral("cboClasificacion"),
                     QStringLiteral("cboMarcaFlia")};
    m_familia = new stock::FamilyFilterPanel(this, opt);
    for (QObject* o : {static_cast<QObject*>(ui->txtProd), static_cast<QObject*>(ui->txtCodPrv), static_cast<QObject*>(ui->cboProd),
                       static_cast<QObject*>(ui->txtCod), static_cast<QObject*>(ui->grdProd)})
        o->installEventFilter(this);
    connect(ui->cboProveedores, &QComboBox::currentIndexChanged, this, [this] { runGuarded([this] { proveedorClick(); }); });
    connect(ui->txtCodigo, &QLineEdit::editingFinished, this, [this] { runGuarded([this] { codigoCheck(); }); });
    connect(ui->Command1, &QPushButton::clicked, this, [this] { runGuarded([this] { Command1_Click(); }); });
    // A change of option toggles two buttons, the one going off and the one going on, so this may
    // run twice. It derives all three panels from the current button states, which makes the order
    // of those signals irrelevant.
    auto panel = [this] {
        ui->fraProd->setVisible(ui->optFlia->isChecked());
        ui->fraMarca->setVisible(ui->optMarca->isChecked());
        ui->Frame5->setVisible(ui->Option1->isChecked());
    };
    for (QRadioButton* r : {ui->optFlia, ui->optMarca, ui->Option1}) connect(r, &QRadioButton::toggled, this, panel);
    connect(ui->cmdAddProdFlia, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdAddProdFlia_Click(); }); });
    connect(ui->Command2, &QPushButton::clicked, this, [this] { runGuarded([this] { Command2_Click(); }); });
    connect(ui->cmdAddProdMarca, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdAddProdMarca_Click(); }); });
    // Recomputes just the product last picked into ProductoId; 0 means none was picked. The grid
    // selection is then moved to the table's current row, unless the table has run past its end.
    connect(ui->Command3, &QPushButton::clicked, this, [this] {
        runGuarded([this] {
            if (ProductoId == 0) return;
            m_proveedor->updatePreciosByProductoId(ProductoId);
            PriceTable* t = m_proveedor->rsProductos.get();
            if (!t->eof()) ui->grdProd->setCurrentIndex(t->index(t->position(), 1));
        });
    });
    connect(ui->cboProd, &QListWidget::currentRowChanged, this, [this](int r) {
        // The row is -1 when the list has no current item, as when it is emptied for a new search;
        // currentItem() would then be null.
        if (r < 0) return;
        runGuarded([this] {
            Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoById"), {ui->cboProd->currentItem()->data(Qt::UserRole).toInt()});
            if (rs.RecordCount() == 0) return;
            rs.MoveFirst();
            // setText does not emit editingFinished, so filling the code here does not start a
            // second lookup through codigoProductoCheck.
            ui->txtCod->setText(campo(rs, "codigo"));
            ProductoId = CLng(rs[QStringLiteral("prdProductoId")]);
        });
    });
    connect(ui->txtCod, &QLineEdit::editingFinished, this, [this] { runGuarded([this] { codigoProductoCheck(); }); });
    // The currency id, its name and its rate are written together before the recalculation, since
    // celdaEditada reads "Cotiz." from the row. Passing "P. Moneda" as the edited column keeps the
    // foreign price and derives the new one: 10 at a rate of 1200 gives 12000.
    connect(ui->List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
        runGuarded([this, it] {
            PriceTable* t = m_proveedor->rsProductos.get();
            ui->List1->setVisible(false);
            if (!it || t->eof()) return;
            const int id = it->data(Qt::UserRole).toInt();
            t->setValue(QStringLiteral("prpMonedaId"), id);
            t->setValue(QStringLiteral("Moneda"), it->text());
            t->setValue(QStringLiteral("Cotiz."), QVariant::fromValue(m_proveedor->getCotizacionByMonedaId(id)));
            celdaEditada(QStringLiteral("P. Moneda"));
        });
    });
    connect(ui->grdProd, &QAbstractItemView::clicked, this, [this](const QModelIndex& ix) {
        if (m_proveedor->rsProductos->columnNames().value(ix.column()) == QLatin1String("Moneda")) botonMoneda();
    });
    connect(ui->grdProd->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        // Only columns 1 to 4 sort; a click on any other header is ignored. The sort works on the
        // recordset under the table, so the table is refreshed afterwards to show the new order.
        if (c < 1 || c > 4) return;
        PriceTable* t = m_proveedor->rsProductos.get();
        SortRecordsetByColumn(c, *t->recordset(), ui->grdProd);
        t->refresh();
    });
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdGuardar_Click(); }); });
    // "Cancelar" starts a new document: nothing typed is left to lose.
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, [this] { markEscapeGuardClean(this); });
    // Slots run in the order they were connected, so the guard is already marked clean when
    // initForm resets the fields.
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, [this] { runGuarded([this] { initForm(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::reject);
}

frmProveedorActualizarPreciosDesdeLista::~frmProveedorActualizarPreciosDesdeLista() = default;

void frmProveedorActualizarPreciosDesdeLista::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Qt sends a show event each time the window is shown again, for instance after being hidden.
    // Without this flag such a show would run initForm and drop the loaded rows and edits.
    if (m_loaded) return;
    m_loaded = true;
    m_redondear = SessionSettings().BOOL_REDONDEAR_PRECIOS_VENTA;
    runGuarded([this] { initForm(); });
}

int frmProveedorActualizarPreciosDesdeLista::proveedorId() const { return MainFunctions().GetCboValor(ui->cboProveedores); }

// Runs on the first show, on "Cancelar" and after a successful save. Replacing m_proveedor
// destroys the previous table with its edits and its onEdit hook, so no pointer to rsProductos may
// be kept across this call. Command1_Click must load again before anything can be edited.
void frmProveedorActualizarPreciosDesdeLista::initForm()
{
    applyUserSkin(this);
    clsMainFunctions& mf = MainFunctions();
    m_proveedor = std::make_unique<clsAppProveedoresProveedores>();
    mf.llenacbo(ui->cboProveedores, QStringLiteral("getProveedores"), QVariantList{0});
    m_proveedor->IniciaGrillaProductosActualizarPreciosLista(ui->grdProd, false, false);
    m_familia->fill();
    mf.llenacbo(ui->cboMarca, QStringLiteral("getMarcas"));
    mf.llenacbo(ui->cboMoneda, QStringLiteral("getMonedas"));
    // These two entries are added by hand after the stored currencies: 0 stands for pesos and -1
    // for no currency filter. The last one added, -1, becomes the default.
    ui->cboMoneda->addItem(QStringLiteral("PESOS"), 0);
    ui->cboMoneda->addItem(QStringLiteral("-- TODAS --"), -1);
    ui->cboMoneda->setCurrentIndex(ui->cboMoneda->count() - 1);
    mf.llenaLst(ui->List1, QStringLiteral("getMonedas"));
    // Pesos carries id 0 here as well, so the value written to "prpMonedaId" agrees with the one
    // used in cboMoneda.
    auto* pesos = new QListWidgetItem(QStringLiteral("PESOS"), ui->List1);
    pesos->setData(Qt::UserRole, 0);
    ui->List1->setCurrentItem(pesos);
    ui->txtFecha->setText(formatDate(QDate::currentDate()));
    ui->txtDate->setText(formatDate(QDate::currentDate()));
    // The supplier fields are cleared after the combo is refilled, because a change of its index
    // runs proveedorClick, which writes these same fields.
    ui->txtNroLista->clear();
    // The editing frame stays disabled until Command1_Click has loaded a supplier, while the
    // supplier fields are unlocked again for a new choice.
    ui->Frame2->setEnabled(false);
    ui->fraDatosCliente->setEnabled(true);
    ui->cboProveedores->setEnabled(true);
    ui->txtCodigo->setEnabled(true);
    ui->txtCodigo->setText(QStringLiteral("0"));
    ui->txtDireccion->clear();
    ui->txtLocalidad->clear();
}

void frmProveedorActualizarPreciosDesdeLista::setCboMarcas(int subCategoriaId, int clasificacionId)
{
    m_familia->setCboMarcas(subCategoriaId, clasificacionId);
}

// Runs for a choice in the combo and for one made by codigoCheck, so both ways of picking a
// supplier fill the header here. With no selection only the code is reset, to 0.
void frmProveedorActualizarPreciosDesdeLista::proveedorClick()
{
    if (ui->cboProveedores->currentIndex() < 0) {
        ui->txtCodigo->setText(QStringLiteral("0"));
        return;
    }
    const int id = proveedorId();
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProveedoresAllById"), {id});
    if (rs.RecordCount() > 0) {
        rs.MoveFirst();
        ui->txtDireccion->setText(campo(rs, "proDireccion"));
        // The city by its name (the supplier keeps the city's id), then the province.
        ui->txtLocalidad->setText(rs[QStringLiteral("cddDesc")].isNull()
                                      ? QString()
                                      : campo(rs, "cddDesc").trimmed() + QStringLiteral(" - ") + campo(rs, "prvNombre"));
        ui->txtNroLista->setText(campo(rs, "proNroLista"));
    }
    // setText does not emit editingFinished, so writing the code back does not call codigoCheck
    // and the two handlers cannot loop.
    ui->txtCodigo->setText(QString::number(id));
}

// Turns a typed code into a combo selection. The supplier is looked up by code, then found in the
// list by its name without regard to case, and the index change lets proveedorClick fill the rest.
void frmProveedorActualizarPreciosDesdeLista::codigoCheck()
{
    const QString t = ui->txtCodigo->text().trimmed();
    Recordset rs;
    // Text that is not a number skips the query; rs then stays empty and takes the same path as an
    // unknown code.
    if (IsNumeric(t)) rs = CallProcedureRecordset(QStringLiteral("getProveedorByID"), {t});
    if (rs.RecordCount() == 0) {
        // The code is reset here and not left to proveedorClick: if the combo is already at -1,
        // setting -1 again emits no signal and the rejected text would stay in the field.
        ui->txtCodigo->setText(QStringLiteral("0"));
        ui->cboProveedores->setCurrentIndex(-1);
        return;
    }
    rs.MoveFirst();
    const QString nombre = campo(rs, "proNombre").trimmed();
    int idx = -1;
    for (int i = 0; i < ui->cboProveedores->count(); ++i)
        if (ui->cboProveedores->itemText(i).compare(nombre, Qt::CaseInsensitive) == 0) idx = i;
    ui->cboProveedores->setCurrentIndex(idx);
}

void frmProveedorActualizarPreciosDesdeLista::Command1_Click()
{
    if (!MainFunctions().ValidarCbo(ui->cboProveedores, QStringLiteral("proveedor"))) return;
    ProgressDialog progreso(this, QStringLiteral("Cargando productos del proveedor..."));
    if (!progreso.isActive()) return;
    m_proveedor->IniciaGrillaProductosActualizarPreciosLista(ui->grdProd, false, false);
    // The hook is set after the grid has been prepared, and it is what makes a cell edit
    // recalculate its row. The new table made by initForm has no hook until this method runs.
    m_proveedor->rsProductos->onEdit = [this](int, const QString& c) { runGuarded([this, c] { celdaEditada(c); }); };
    m_proveedor->leerEcxelPreciosLista(Currency(), Currency(), proveedorId(), Currency());
    // Reached only when the read has finished; if it throws, neither the enabling here nor the
    // locking below takes place.
    ui->Frame2->setEnabled(true);
    // The store goes to the supplier loaded: the supplier stays locked until the window is cleared.
    ui->cboProveedores->setEnabled(false);
    ui->txtCodigo->setEnabled(false);
}

void frmProveedorActualizarPreciosDesdeLista::cmdAddProdFlia_Click()
{
    clsMainFunctions& mf = MainFunctions();
    // The family, brand and currency filters are passed together. The currency is -1 for all and 0
    // for pesos, and a blank percentage is read by importe as 0.
    const int cat = mf.GetCboValor(ui->cboCategoria), marca = mf.GetCboValor(ui->cboMarcaFlia);
    // No family chosen: the change reaches every loaded row (nothing is stored before "Guardar").
    m_proveedor->updatePreciosByDtoFlia(cat, mf.GetCboValor(ui->cboSubCategoria), mf.GetCboValor(ui->cboClasificacion), marca,
                                        importe(ui->txtRecFlia), ui->cboMoneda->currentData().toInt());
}

void frmProveedorActualizarPreciosDesdeLista::Command2_Click()
{
    clsMainFunctions& mf = MainFunctions();
    // A discount number is required: with nothing selected currentData() is invalid and converts
    // to 0, which is outside the 1 to 5 the entries carry.
    if (!mf.ValidarCbo(ui->cboDto, QStringLiteral("Nro DESCUENTO"))) return;
    const int cat = mf.GetCboValor(ui->cboCategoria), marca = mf.GetCboValor(ui->cboMarcaFlia);
    m_proveedor->updateDtoByFlia(cat, mf.GetCboValor(ui->cboSubCategoria), mf.GetCboValor(ui->cboClasificacion), marca,
                                 importe(ui->txtDtoActualizar), ui->cboDto->currentData().toInt(), ui->cboMoneda->currentData().toInt());
}

void frmProveedorActualizarPreciosDesdeLista::cmdAddProdMarca_Click()
{
    clsMainFunctions& mf = MainFunctions();
    if (!mf.ValidarCbo(ui->cboMarca, QStringLiteral("MARCA"))) return;
    Currency pct;
    // Parsed here instead of through importe, so that a blank or unreadable percentage is refused
    // with a message rather than applied as 0.
    if (!parseAmount(ui->txtRecMarca->text(), &pct)) {
        MsgBox(QStringLiteral("Ingrese un porcentaje válido"), vbCritical);
        ui->txtRecMarca->setFocus();
        return;
    }
    m_proveedor->updatePreciosByDtoMarca(mf.GetCboValor(ui->cboMarca), pct);
}

// Recalculates the current row in a fixed order: clean the typed value, settle "Nuevo P.", bring
// "P. Moneda" into line with it, then work out the sale price. Each step reads cells written by
// the one before, so the order matters. Calling it with a column name has the same effect as
// typing in that column, which is how the currency list uses it.
void frmProveedorActualizarPreciosDesdeLista::celdaEditada(const QString& columna)
{
    PriceTable* t = m_proveedor->rsProductos.get();
    if (t->eof()) return;
    // A setting of zero or less falls back to 2 decimals. This precision is used only for "Nuevo
    // P. Neto"; the purchase prices below are rounded to 2.
    const int dec = SessionSettings().CANT_DECIMALES > 0 ? SessionSettings().CANT_DECIMALES : 2;
    // The row is marked before the early return, so a changed supplier code counts as an update
    // too, although no price depends on it.
    t->setValue(QStringLiteral("booActualizada"), 1);
    if (columna == QLatin1String("Cod.Proveedor")) return;
    QString v = CStr(t->value(columna));
    // A lone dot is taken as the decimal separator: "12.5" becomes "12,5". Text that already has a
    // comma, such as "1.234,56", is left alone because its dot groups thousands. What is still not
    // numeric becomes 0.
    if (v.contains(QLatin1Char('.')) && !v.contains(QLatin1Char(','))) v.replace(QLatin1Char('.'), QLatin1Char(','));
    t->setValue(columna, IsNumeric(v) ? v : QStringLiteral("0"));
    // A negative price is refused: the cell goes back to 0, which brings back the stored price.
    if ((columna == QLatin1String("Nuevo P.") || columna == QLatin1String("P. Moneda")) && monto(t->value(columna)) < Currency()) {
        MsgBox(QStringLiteral("El precio no puede ser negativo"), vbInformation);
        t->setValue(columna, QStringLiteral("0"));
    }
    const Currency cotiz = monto(t->value(QStringLiteral("Cotiz.")));
    // Only an edit of "P. Moneda" converts in this direction; the opposite conversion below
    // answers only to "Nuevo P.". Keeping them apart stops the typed value from being overwritten
    // by its own rounded conversion.
    if (columna == QLatin1String("P. Moneda"))
        t->setValue(QStringLiteral("Nuevo P."), QVariant::fromValue(precios::mulPar(monto(t->value(QStringLiteral("P. Moneda"))), cotiz)));
    // Applies whichever column was edited. If only "Dto 1" is typed on a row with no new price,
    // the calculation starts from "P. Actual": a stored 150.456 puts 150.46 in "Nuevo P.".
    if (monto(t->value(QStringLiteral("Nuevo P."))).isZero())
        t->setValue(QStringLiteral("Nuevo P."), QVariant::fromValue(roundAmount(monto(t->value(QStringLiteral("P. Actual"))), 2)));
    // A new price of 12000 at a rate of 1200 gives 10.00 in the foreign currency. A rate of zero
    // skips the step, which would otherwise divide by zero.
    if (columna == QLatin1String("Nuevo P.") && !cotiz.isZero())
        t->setValue(QStringLiteral("P. Moneda"),
                    QVariant::fromValue(roundAmount(precios::divPar(monto(t->value(QStringLiteral("Nuevo P."))), cotiz), 2)));
    // "Nuevo P. Neto" is the new sale price before taxes: the new price after its discounts plus
    // the row's "% Rent.", and the sale price the store sends.
    Currency d[5];
    // Index 0 reads "Dto 1" and index 4 reads "Dto 5"; a blank discount counts as 0.
    for (int i = 0; i < 5; ++i) d[i] = monto(t->value(QStringLiteral("Dto %1").arg(i + 1)));
    const Currency venta = m_proveedor->calculaNuevoPrecio(monto(t->value(QStringLiteral("Nuevo P."))),
                                                           monto(t->value(QStringLiteral("% Rent."))), m_proveedor->arrFinal,
                                                           Currency(), Currency(), d[0], d[1], d[2], d[3], d[4]);
    t->setValue(QStringLiteral("Nuevo P. Neto"), QVariant::fromValue(roundAmount(venta, dec)));
    if (m_redondear) {
        const Currency final = monto(t->value(QStringLiteral("P. Vta Final")));
        // Units are the amount multiplied by Scale, so a remainder means there is a fractional
        // part. A final price of 105.40 is rounded to a whole amount, while 105.00 is left
        // unwritten.
        if (final.units() % Currency::Scale != 0)
            t->setValue(QStringLiteral("P. Vta Final"), QVariant::fromValue(precios::enteroPar(final)));
    }
}

// Works as a toggle: a second click on a "Moneda" cell closes the list without changing the row.
// Opening it only preselects the row's present currency; the change is made when an item is
// clicked.
void frmProveedorActualizarPreciosDesdeLista::botonMoneda()
{
    PriceTable* t = m_proveedor->rsProductos.get();
    if (ui->List1->isVisible() || t->eof()) {
        ui->List1->setVisible(false);
        return;
    }
    const QString actual = CStr(t->value(QStringLiteral("Moneda")));
    for (int i = 0; i < ui->List1->count(); ++i)
        if (ui->List1->item(i)->text() == actual) ui->List1->setCurrentRow(i);
    ui->List1->setVisible(true);
    // The list overlaps its sibling widgets, so it is brought to the front to be seen and clicked.
    ui->List1->raise();
}

void frmProveedorActualizarPreciosDesdeLista::cmdGuardar_Click()
{
    if (!MainFunctions().ValidarCbo(ui->cboProveedores, QStringLiteral("Proveedor"))) return;
    Currency cotiz;
    // A blank or unreadable rate is sent as zero and does not stop the save.
    if (!parseAmount(ui->txtCotiza->text(), &cotiz)) cotiz = Currency();
    ui->Frame3->setVisible(true);
    const auto r = m_proveedor->preciosProveedor().guardarMarcadas(
        this, proveedorId(), ui->chkActualiza->isChecked(), ui->chkDtos->isChecked(), ui->txtNroLista->text(),
        ui->cboMoneda->currentData().toInt(), cotiz, ui->Check1->isChecked() ? 1 : 0, [this](int hechos, int total) {
            ui->lbCantProductos->setText(QString::number(total));
            ui->lbMensaje->setText(QStringLiteral("%1 PRODUCTOS ACTUALIZADOS DE %2").arg(hechos).arg(total));
            // Whole-number percentage: 50 of 200 gives 25. A total of 0 shows 100 and avoids
            // dividing by zero.
            ui->ProgressBar1->setValue(total == 0 ? 100 : qMin(100, 100 * hechos / total));
        });
    // The progress frame is hidden before the result is examined, so every outcome below leaves it
    // closed.
    ui->Frame3->setVisible(false);
    // The outcomes are tested in order: a busy result ends silently, then nothing marked, then
    // failure. Only full success reaches initForm, so after a failure the loaded rows are not
    // reset and the save can be tried again.
    if (r.ocupado) return;
    if (r.marcadas == 0) {
        // Nothing marked: the filter is lifted, so that the loaded products show again.
        m_proveedor->rsProductos->clearFilter();
        MsgBox(QStringLiteral("No hay productos a actualizar"), vbCritical);
        return;
    }
    if (!r.ok()) {
        MsgBox(SupplierPriceUpdate::mensajeFallo(r), vbCritical);
        return;
    }
    MsgBox(QStringLiteral("Los precios se actualizaron exitosamente"), vbInformation);
    initForm();
}

// Fills the suggestion list with the supplier's products, by name from 3 characters or by supplier
// code from 2. Shorter text runs no query and leaves the list as it is; a search with no matches
// hides it.
void frmProveedorActualizarPreciosDesdeLista::buscarProductos(bool porNombre)
{
    clsMainFunctions& mf = MainFunctions();
    if (porNombre) {
        if (ui->txtProd->text().size() < 3) return;
        mf.llenaLst(ui->cboProd, QStringLiteral("getProductosNombreSinServiciosByProveeLike"),
                    QVariantList{0, ui->txtProd->text(), proveedorId()});
    } else {
        if (ui->txtCodPrv->text().size() < 2) return;
        mf.llenaLst(ui->cboProd, QStringLiteral("getProductoByCodPrvProvIdLike"), QVariantList{ui->txtCodPrv->text(), proveedorId()});
    }
    ui->cboProd->setVisible(ui->cboProd->count() > 0);
}

void frmProveedorActualizarPreciosDesdeLista::codigoProductoCheck()
{
    // editingFinished also comes when the focus merely leaves the field, so an empty code is
    // ignored.
    if (ui->txtCod->text().isEmpty()) return;
    Recordset rs = MainFunctions().BuscarProductoPorCodigo(ui->txtCod);
    if (rs.RecordCount() == 0) return;
    rs.MoveFirst();
    ui->txtProd->setText(campo(rs, "prdNombre"));
    ProductoId = CLng(rs[QStringLiteral("prdProductoId")]);
}

// Returning true consumes the key, so the widget never sees it. This keeps Enter, Escape and the
// list keys from reaching the default handling of the widget or the dialog.
bool frmProveedorActualizarPreciosDesdeLista::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((o == ui->txtProd || o == ui->txtCodPrv) && k->key() == Qt::Key_Down && ui->cboProd->isVisible()) {
            ui->cboProd->setFocus();
            // Making the first row current also fires currentRowChanged, which loads that
            // product's code and id without waiting for Enter.
            if (ui->cboProd->count() > 0) ui->cboProd->setCurrentRow(0);
            return true;
        }
        // Arrow keys carry no text and pass through to move within the list. Enter takes the
        // current product and closes the list; any other key that produces text just returns the
        // focus to the name field.
        if (o == ui->cboProd && !k->text().isEmpty()) {
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && ui->cboProd->currentItem()) {
                ui->txtProd->setText(ui->cboProd->currentItem()->text());
                ProductoId = ui->cboProd->currentItem()->data(Qt::UserRole).toInt();
                ui->cboProd->setVisible(false);
            }
            ui->txtProd->setFocus();
            return true;
        }
        if (o == ui->grdProd && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            m_proveedor->movenext();
            PriceTable* t = m_proveedor->rsProductos.get();
            // Enter keeps the same column on the next row. With no current cell the column is -1,
            // which qMax raises to 0 to give a usable index.
            if (!t->eof()) ui->grdProd->setCurrentIndex(t->index(t->position(), qMax(0, ui->grdProd->currentIndex().column())));
            return true;
        }
        if (o == ui->txtCod) {
            if (k->key() == Qt::Key_Escape) {
                ui->cmdGuardar->setFocus();
                return true;
            }
            // Keys that teclaDeCodigo does not accept are consumed here, so they never change the
            // code field.
            return !products::teclaDeCodigo(k);
        }
    } else if (e->type() == QEvent::KeyRelease) {
        // The search waits for the key release because the filter sees a press before the field
        // does, when its text still lacks the new character.
        if (o == ui->txtProd) runGuarded([this] { buscarProductos(true); });
        else if (o == ui->txtCodPrv) runGuarded([this] { buscarProductos(false); });
    }
    return QDialog::eventFilter(o, e);
}

} // namespace qv
