/*
 * Reads a supplier's price list from an Excel sheet, lets the user correct the resulting rows and
 * saves the marked ones. The supplier and currency choices fill the form, Command1_Click switches
 * to the list section, and leerLista loads the rows into the product table held by m_proveedor.
 * Grid edits come back through that table's onEdit to celdaEditada, which recalculates the current
 * row. Saving goes through guardarMarcadas, and a successful save calls initForm. As initForm
 * replaces m_proveedor, handlers must fetch the table anew and never keep a pointer to it.
 */
#include "suppliers/frmProveedorActualizarPrecios.h"
#include "ui_frmProveedorActualizarPrecios.h"

#include "core/EscapeGuard.h"
#include "core/EnterAsTab.h"
#include "core/Error.h"
#include "core/ExcelSheets.h"
#include "core/GridSort.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/ProgressDialog.h"
#include "core/Session.h"
#include "core/Skin.h"
#include "core/WindowRegistry.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "suppliers/PreciosProveedor.h"
#include "suppliers/clsAppProveedoresProveedores.h"

#include <QKeyEvent>

namespace qv {

namespace {
// Null, unparseable text and non-numeric values all give zero, so callers cannot tell an empty
// cell from a typed 0. celdaEditada relies on this when it treats a zero price as "use the stored
// one".
Currency monto(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return Currency();
    if (v.typeId() == QMetaType::QString) {
        Currency c;
        return parseAmount(v.toString(), &c) ? c : Currency();
    }
    return isNumberValue(v) ? Currency::fromVariant(v) : Currency();
}
// Needs a current record, so callers check RecordCount and move to the first one before using it.
QString campo(Recordset& rs, const char* c) { return rs[QString::fromLatin1(c)].isNull() ? QString() : CStr(rs[QString::fromLatin1(c)]); }
} // namespace

frmProveedorActualizarPrecios::frmProveedorActualizarPrecios(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmProveedorActualizarPrecios>())
{
    ui->setupUi(this);
    // Each opening starts afresh (no supplier chosen, no reading): the window and its business
    // object are released when it closes.
    WindowRegistry::releaseOnClose(this);
    installEnterAsTab(this);
    ui->lblCargando->setVisible(false);
    ui->fraProgreso->setVisible(false);
    ui->Command5->setEnabled(false);
    wireComboFilter(ui->cboProveedores);
    wireTxtNumber(ui->txtBoni);
    wireTxtNumber(ui->txtOtrosDto);
    // Routes the grid's key presses to eventFilter, where Enter moves down a record.
    ui->grdProd->installEventFilter(this);
    connect(ui->cboProveedores, &QComboBox::currentIndexChanged, this, [this] { runGuarded([this] { proveedorClick(); }); });
    connect(ui->txtCodigo, &QLineEdit::editingFinished, this, [this] { runGuarded([this] { codigoCheck(); }); });
    connect(ui->cboMoneda, &QComboBox::currentIndexChanged, this, [this] { runGuarded([this] { monedaClick(); }); });
    connect(ui->Command1, &QPushButton::clicked, this, [this] { runGuarded([this] { Command1_Click(); }); });
    connect(ui->Command2, &QPushButton::clicked, this, [this] { runGuarded([this] { Command2_Click(); }); });
    connect(ui->Command5, &QPushButton::clicked, this, [this] { runGuarded([this] { leerLista(); }); });
    // Same action as Command5, but this button is not disabled along with it, so leerLista has to
    // check the supplier, sheet and rate itself.
    connect(ui->Command3, &QPushButton::clicked, this, [this] { runGuarded([this] { leerLista(); }); });
    connect(ui->Command4, &QPushButton::clicked, this, [this] { runGuarded([this] { Command4_Click(); }); });
    connect(ui->Command6, &QPushButton::clicked, this, [this] { runGuarded([this] { Command6_Click(); }); });
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdGuardar_Click(); }); });
    // "Cancelar" starts a new document: nothing typed is left to lose.
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, [this] { markEscapeGuardClean(this); });
    // Qt runs slots in the order they were connected, so the form is marked clean before initForm
    // rebuilds it.
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, [this] { runGuarded([this] { initForm(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->grdProd->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        // Fetched at click time because initForm may have replaced the object since the connection
        // was made.
        PriceTable* t = m_proveedor->rsProductos.get();
        const QString col = t->columnNames().value(c);
        static const QStringList ordenables{QStringLiteral("Origen"), QStringLiteral("Código"), QStringLiteral("Cod.Proveedor"),
                                            QStringLiteral("Descripción")};
        // An index outside the columns gives an empty name, which is not in the list and so sorts
        // nothing. The refresh belongs to the same condition: it follows the sort through the
        // comma operator.
        if (ordenables.contains(col)) SortRecordsetByColumn(c, *t->recordset(), ui->grdProd), t->refresh();
    });
}

frmProveedorActualizarPrecios::~frmProveedorActualizarPrecios() = default;

void frmProveedorActualizarPrecios::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Without this test a second showing would run initForm again and discard the rows already
    // read.
    if (m_loaded) return;
    m_loaded = true;
    m_redondear = SessionSettings().BOOL_REDONDEAR_PRECIOS_VENTA;
    runGuarded([this] { initForm(); });
}

int frmProveedorActualizarPrecios::proveedorId() const { return MainFunctions().GetCboValor(ui->cboProveedores); }

// Must run again after initForm creates a new business object, or the edits of its table would
// reach no handler. The row number given by onEdit is ignored, as celdaEditada works on the
// table's current record.
void frmProveedorActualizarPrecios::bindTablas()
{
    m_proveedor->IniciaGrillaProductosActualizarPrecios(ui->grdProd);
    m_proveedor->rsProductos->onEdit = [this](int, const QString& c) { runGuarded([this, c] { celdaEditada(c); }); };
}

void frmProveedorActualizarPrecios::initForm()
{
    applyUserSkin(this);
    clsMainFunctions& mf = MainFunctions();
    // Created before the combos are filled: their index signals are already connected, and
    // proveedorClick uses m_proveedor.
    m_proveedor = std::make_unique<clsAppProveedoresProveedores>();
    mf.llenacbo(ui->cboProveedores, QStringLiteral("getProveedores"), QVariantList{0});
    mf.llenacbo(ui->cboMoneda, QStringLiteral("getMonedas"));
    // PESOS is added by hand with id 0, which monedaClick takes as a rate of 1. Being added last,
    // it is selected through count() - 1.
    ui->cboMoneda->addItem(QStringLiteral("PESOS"), 0);
    ui->cboMoneda->setCurrentIndex(ui->cboMoneda->count() - 1);
    // Called directly because setCurrentIndex emits nothing when the index does not change, and
    // the rate must be set in that case too.
    monedaClick();
    bindTablas();
    m_proveedor->IniciaGrillaProductosDiferencias(ui->DataGrid1);
    m_proveedor->IniciaGrillaDtosSeleccionar(ui->grdDtos);
    ui->txtDate->setText(formatDate(QDate::currentDate()));
    ui->fraLista->setEnabled(false);
    ui->fraDatosCliente->setEnabled(true);
    ui->txtCodigo->setText(QStringLiteral("0"));
    ui->txtDireccion->clear();
    ui->txtLocalidad->clear();
    ui->txtBoni->setText(QStringLiteral("0"));
    ui->txtOtrosDto->setText(QStringLiteral("0"));
}

void frmProveedorActualizarPrecios::proveedorClick()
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
    const QVariant b = m_proveedor->getBonif(id);
    ui->txtBoni->setText(b.isNull() ? QStringLiteral("0") : CStr(b));
    // setText does not emit editingFinished, so writing the code here does not set off codigoCheck
    // in turn.
    ui->txtCodigo->setText(QString::number(id));
}

// Turns a typed code into a combo selection by looking up the supplier's name. The rest of the
// form is not filled here: the index change triggers proveedorClick, which does it.
void frmProveedorActualizarPrecios::codigoCheck()
{
    const QString t = ui->txtCodigo->text().trimmed();
    // Stays empty when the text is not numeric, so a mistyped code and an unknown one share the
    // same branch below.
    Recordset rs;
    if (IsNumeric(t)) rs = CallProcedureRecordset(QStringLiteral("getProveedorByID"), {t});
    if (rs.RecordCount() == 0) {
        ui->txtCodigo->setText(QStringLiteral("0"));
        ui->cboProveedores->setCurrentIndex(-1);
        return;
    }
    rs.MoveFirst();
    const QString nombre = campo(rs, "proNombre").trimmed();
    int idx = -1;
    // The comparison is by visible name, ignoring case, since the record supplies the name; idx
    // stays -1 when no entry matches.
    for (int i = 0; i < ui->cboProveedores->count(); ++i)
        if (ui->cboProveedores->itemText(i).compare(nombre, Qt::CaseInsensitive) == 0) idx = i;
    ui->cboProveedores->setCurrentIndex(idx);
}

// Sets the rate from the chosen currency: 0 with no currency, 1 for PESOS or a currency without a
// quotation, otherwise the first column of the record found. The 0 matters, because leerLista
// refuses it.
void frmProveedorActualizarPrecios::monedaClick()
{
    if (ui->cboMoneda->currentIndex() < 0) {
        ui->txtCotiza->setText(QStringLiteral("0"));
        return;
    }
    const int id = ui->cboMoneda->currentData().toInt();
    if (id == 0) {
        ui->txtCotiza->setText(QStringLiteral("1"));
        return;
    }
    Recordset rs = CallProcedureRecordset(QStringLiteral("getCotizacionByMonedaId"), {id});
    if (rs.RecordCount() == 0) {
        ui->txtCotiza->setText(QStringLiteral("1"));
        return;
    }
    rs.MoveFirst();
    ui->txtCotiza->setText(CStr(rs.value(0)));
}

void frmProveedorActualizarPrecios::Command1_Click()
{
    if (!MainFunctions().ValidarCbo(ui->cboProveedores, QStringLiteral("Proveedor"))) return;
    // The two frames are enabled in turn: choosing the supplier ends here and work on the list
    // begins. initForm switches them back.
    ui->fraLista->setEnabled(true);
    ui->fraDatosCliente->setEnabled(false);
    m_proveedor->setGrillaDtosSeleccionar(proveedorId());
    bindTablas();
}

void frmProveedorActualizarPrecios::Command2_Click()
{
    WindowRegistry& reg = WindowRegistry::instance();
    QPointer<QWidget> w = reg.create(QStringLiteral("frmAppFile"));
    if (!w) return;
    // The flags are passed along because setParent without them resets the window flags and would
    // embed the picker in this dialog as a plain child.
    w->setParent(this, w->windowFlags());
    w->setProperty("Pattern", QStringLiteral("*.xls;*.xlsx"));
    w->setProperty("vOrigenFile", 3);
    reg.show(w, WindowRegistry::Show::Modal);
    // If the window has already been destroyed, the QPointer is null and the delete does nothing.
    delete w;
    if (!strpatharchivo.isEmpty()) {
        ui->txtFile->setText(strpatharchivo);
        ui->cboHojas->clear();
        // Reading is offered only if the chosen file yielded sheets to pick from.
        ui->Command5->setEnabled(ofrecerHojasExcel(ui->cboHojas, strpatharchivo));
    } else {
        ui->cboHojas->clear();
        ui->Command5->setEnabled(false);
    }
}

// The checks run before the progress window appears, so a missing choice costs the user nothing.
// Failures and warnings are shown only after the label is hidden and the progress window closed,
// so that neither lingers behind the message.
void frmProveedorActualizarPrecios::leerLista()
{
    clsMainFunctions& mf = MainFunctions();
    if (!mf.Comprobar(QStringLiteral("Excel.Application"))) {
        MsgBox(QStringLiteral("No se puede acceder a MS Excel"), vbCritical);
        return;
    }
    if (!mf.ValidarCbo(ui->cboProveedores, QStringLiteral("proveedor"))) return;
    if (!mf.ValidarCbo(ui->cboHojas, QStringLiteral("hoja"))) return;
    Currency cotiz;
    // Parsing is tested first, so cotiz is compared only when it holds a parsed value; zero and
    // negative rates are both turned down.
    if (!parseAmount(ui->txtCotiza->text(), &cotiz) || cotiz <= Currency()) {
        MsgBox(QStringLiteral("Ingrese una cotización válida"), vbCritical);
        return;
    }
    ProgressDialog progreso(this, QStringLiteral("CARGANDO LISTA DESDE EXCEL... AGUARDE"));
    if (!progreso.isActive()) return;
    ui->lblCargando->setVisible(true);
    try {
        m_proveedor->leerEcxelPrecios(ui->cboHojas->currentText(), ui->txtFile->text(), proveedorId(),
                                      ui->cboMoneda->currentIndex() < 0 ? 0 : ui->cboMoneda->currentData().toInt(), cotiz,
                                      strdirarchivo);
    } catch (const Error& e) {
        ui->lblCargando->setVisible(false);
        progreso.close();
        MsgBox(QStringLiteral("La lista no pudo leerse.\n") + e.description(), vbCritical);
        return;
    }
    ui->lblCargando->setVisible(false);
    progreso.close();
    // Warnings do not undo the reading: the rows stay in the table and can be edited and saved.
    if (!m_proveedor->avisosLectura.isEmpty()) MsgBox(precios::avisos(m_proveedor->avisosLectura), vbExclamation);
}

// Brings the whole current row back into agreement after one cell is edited. The order matters:
// clean the typed value, settle the price in both currencies, then derive the net and sale prices
// from it.
void frmProveedorActualizarPrecios::celdaEditada(const QString& columna)
{
    PriceTable* t = m_proveedor->rsProductos.get();
    if (t->eof()) return;
    // A setting of zero or less falls back to 2 decimals.
    const int dec = SessionSettings().CANT_DECIMALES > 0 ? SessionSettings().CANT_DECIMALES : 2;
    // Any edit marks the row, even one that ends up restoring the stored price.
    t->setValue(QStringLiteral("booActualizada"), 1);
    QString v = CStr(t->value(columna));
    // A typed 12.5 becomes 12,5, while 1.234,50 already has a comma and is left alone.
    if (v.contains(QLatin1Char('.')) && !v.contains(QLatin1Char(','))) v.replace(QLatin1Char('.'), QLatin1Char(','));
    t->setValue(columna, IsNumeric(v) ? v : QStringLiteral("0"));
    // A negative price is refused: the cell goes back to 0, which brings back the stored price.
    if ((columna == QLatin1String("Nuevo P.") || columna == QLatin1String("P. Moneda")) && monto(t->value(columna)) < Currency()) {
        MsgBox(QStringLiteral("El precio no puede ser negativo"), vbInformation);
        t->setValue(columna, QStringLiteral("0"));
    }
    // The rate comes from the row itself, not from txtCotiza, which may have been changed since
    // the reading.
    const Currency cotiz = monto(t->value(QStringLiteral("Cotiz.")));
    if (columna == QLatin1String("P. Moneda"))
        t->setValue(QStringLiteral("Nuevo P."), QVariant::fromValue(precios::mulPar(monto(t->value(QStringLiteral("P. Moneda"))), cotiz)));
    // Comes before the division below so that the currency price follows the restored one: typing
    // 0 in "Nuevo P." with "P. Actual" 1500 and "Cotiz." 1000 gives 1500, and then 1.50 in "P.
    // Moneda".
    if (monto(t->value(QStringLiteral("Nuevo P."))).isZero())
        t->setValue(QStringLiteral("Nuevo P."), QVariant::fromValue(roundAmount(monto(t->value(QStringLiteral("P. Actual"))), 2)));
    // No division by a zero rate: the price in the currency is then left as it was.
    if (columna == QLatin1String("Nuevo P.") && !cotiz.isZero())
        t->setValue(QStringLiteral("P. Moneda"),
                    QVariant::fromValue(roundAmount(precios::divPar(monto(t->value(QStringLiteral("Nuevo P."))), cotiz), 2)));
    // After an edit the column shows the net price: the new price after its discounts. The sale
    // price stored with it carries the row's profitability, as after a reading.
    Currency d[5];
    for (int i = 0; i < 5; ++i) d[i] = monto(t->value(QStringLiteral("Dto %1").arg(i + 1)));
    // The two empty amounts are the other discounts and the bonus, which take no part in an edit.
    // What returns is the sale price, not the net one.
    const Currency venta = m_proveedor->calculaNuevoPrecio(monto(t->value(QStringLiteral("Nuevo P."))),
                                                           monto(t->value(QStringLiteral("% Rent."))), m_proveedor->arrFinal,
                                                           Currency(), Currency(), d[0], d[1], d[2], d[3], d[4]);
    // Read after calculaNuevoPrecio and not before: the net price is taken from this column of the
    // row, since the call's result is the sale price.
    const Currency neto = monto(t->value(QStringLiteral("PrecioCompra")));
    t->setValue(QStringLiteral("Nuevo P. Neto"), QVariant::fromValue(roundAmount(neto, dec)));
    t->setValue(SupplierPriceUpdate::kVentaNueva, QVariant::fromValue(roundAmount(venta, dec)));
    if (m_redondear) {
        const Currency final = monto(t->value(QStringLiteral("P. Vta Final")));
        // units() counts fractions of which Scale make one whole, so a remainder means the price
        // has a decimal part: 1500.50 is rounded, 1500 is not touched.
        if (final.units() % Currency::Scale != 0)
            t->setValue(QStringLiteral("P. Vta Final"), QVariant::fromValue(precios::enteroPar(final)));
    }
}

void frmProveedorActualizarPrecios::Command4_Click()
{
    if (m_proveedor->actualizarCodigosDiferencias() == 1)
        MsgBox(QStringLiteral("Códigos actualizados correctamente"), vbInformation);
}

void frmProveedorActualizarPrecios::Command6_Click()
{
    if (m_proveedor->getProductosDiferenciasQtty() < 1) return;
    // The report's data has to be generated before the report window opens.
    m_proveedor->generarInformeCodigosDiferencia();
    WindowRegistry::instance().open(QStringLiteral("frmAppShowReportById"), false,
                                    {{"strReportName", QStringLiteral("rptProveedoresListaNoEncontrador.rpt")}},
                                    WindowRegistry::Show::Modal);
}

void frmProveedorActualizarPrecios::cmdGuardar_Click()
{
    // This catches an empty table; rows that exist but are not marked are found only later,
    // through r.marcadas.
    if (m_proveedor->getproductosqtty() == 0) {
        MsgBox(QStringLiteral("No hay productos a actualizar"), vbInformation);
        return;
    }
    Currency cotiz;
    if (!parseAmount(ui->txtCotiza->text(), &cotiz)) cotiz = Currency();
    const int moneda = ui->cboMoneda->currentIndex() < 0 ? 0 : ui->cboMoneda->currentData().toInt();
    ui->fraProgreso->setVisible(true);
    const auto r = m_proveedor->preciosProveedor().guardarMarcadas(
        this, proveedorId(), ui->chkActualiza->isChecked(), ui->chkDtos->isChecked(), ui->txtNroLista->text(), moneda, cotiz, 0,
        [this](int hechos, int total) {
            ui->lbCantProductos->setText(QString::number(total));
            ui->lbMensaje->setText(QStringLiteral("%1 PRODUCTOS ACTUALIZADOS DE %2").arg(hechos).arg(total));
            // A total of 0 shows as complete and avoids dividing by zero. Integer division rounds
            // down, so 3 of 8 gives 37.
            ui->ProgressBar1->setValue(total == 0 ? 100 : qMin(100, 100 * hechos / total));
        });
    ui->fraProgreso->setVisible(false);
    // The outcomes are tested in order: a busy save ends silently, then no marked rows, then
    // failure. Only what passes all three counts as saved.
    if (r.ocupado) return;
    if (r.marcadas == 0) {
        // Clearing the filter brings all the table's rows back into view, so that the user can
        // mark some.
        m_proveedor->rsProductos->clearFilter();
        MsgBox(QStringLiteral("No hay productos a actualizar"), vbInformation);
        return;
    }
    // initForm is not called on failure, so the rows and their edits remain on screen for another
    // try.
    if (!r.ok()) {
        MsgBox(SupplierPriceUpdate::mensajeFallo(r), vbCritical);
        return;
    }
    MsgBox(QStringLiteral("Los precios se actualizaron exitosamente"), vbInformation);
    initForm();
}

bool frmProveedorActualizarPrecios::eventFilter(QObject* o, QEvent* e)
{
    if (o == ui->grdProd && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            // The table's own position moves first and the grid's cursor then follows it in the
            // same column. column() is -1 when no cell is current, hence the floor of 0. Past the
            // last record the cursor stays where it was.
            m_proveedor->movenext();
            PriceTable* t = m_proveedor->rsProductos.get();
            if (!t->eof()) ui->grdProd->setCurrentIndex(t->index(t->position(), qMax(0, ui->grdProd->currentIndex().column())));
            // Consumes the key, so Enter does not go on to the grid's own handling.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

} // namespace qv
