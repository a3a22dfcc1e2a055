#include "purchasing/invoices/frmCompraCargarFactura.h"
#include "purchasing/RenglonCompra.h"
#include "ui_frmCompraCargarFactura.h"
#include "products/ProductCode.h"

#include "core/CantidadProducto.h"
#include "core/InputBoxes.h"
#include "core/EscapeGuard.h"
#include "core/EnterAsTab.h"
#include "core/MessageBox.h"
#include "core/modConectErrors.h"
#include "core/Numbers.h"
#include "core/Skin.h"
#include "core/WaitCursor.h"
#include "core/WindowRegistry.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "purchasing/invoices/clsAppComprasFacturas.h"
#include "core/DocumentGridModel.h"
#include "suppliers/clsAppProveedoresProveedores.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QLocale>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QTreeWidget>

namespace qv {

namespace {

// A box's text as an amount; what does not read as a number counts as 0.
Currency amount(const QLineEdit* t)
{
    Currency c;
    return parseAmount(t->text().trimmed(), &c) ? c : Currency();
}

QString twoDecimals(Currency c) { return formatNumber(c, 2, true); }
QString plain(Currency c) { return CStr(QVariant::fromValue(c)); }
QString importe(Currency c) { return clsAppComprasFacturas::importeTexto(c); }

// Gives the focus back to a box once the focus change that left it has finished.
void volverA(QLineEdit* t)
{
    QTimer::singleShot(0, t, [t] { t->setFocus(); });
}

const QString kDescuentoMaximo = QStringLiteral("El descuento no puede superar el 100%");
const QString kSubtotalCeroDescuento = QStringLiteral("El subtotal de la factura es 0: no se puede calcular el descuento");
const QString kSubtotalCeroRecargo = QStringLiteral("El subtotal de la factura es 0: no se puede calcular el recargo");

} // namespace

frmCompraCargarFactura::frmCompraCargarFactura(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::frmCompraCargarFactura>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    installEnterAsTab(this);
    wireComboFilter(ui->proProveedorId);
    ui->fcoNro->setVisible(false);
    ui->fcoFechaLibroIva->setVisible(false);
    ui->calFechaHasta->setVisible(false);
    ui->calFecha->setVisible(false);
    ui->cboProd->setVisible(false);
    ui->frmOtrosDatos->setVisible(false);
    ui->cmdEliminar->setVisible(false);
    ui->fcoFechaIngreso->setEnabled(false);
    ui->fcoFecha->setReadOnly(true);
    ui->txtPtoVta->setMaxLength(4);
    ui->txtNro->setMaxLength(20);
    ui->TXTTOTAL->setReadOnly(true);
    for (QLineEdit* t : {ui->txtPrecio, ui->dto1, ui->dto2, ui->dto3, ui->dto4, ui->dto5, ui->txtPrecioU, ui->TXTCANT,
                         ui->fcoNoGrabado, ui->txtIngBrutos, ui->fcoRetIVA, ui->fcoRetIBrutos, ui->txtOtrasTasas, ui->txtDto,
                         ui->txtRec, ui->txtImp, ui->txtBonificacion, ui->txtSubTotalRealDto, ui->txtSubTotalReal})
        wireTxtNumber(t);
    // The other discount's percentage refuses 100 or more in words, keeping what it had; its
    // amount is a number box like every other (negative when derived from a real subtotal above
    // the subtotal, which adding the discount refuses).
    markPercentBox(ui->txtDto, QStringLiteral("Dto."), kDescuentoMaximo, vbCritical);
    // So do the line's discounts: a line priced at 100 % off or more has no net price.
    {
        QLineEdit* dtos[] = {ui->dto1, ui->dto2, ui->dto3, ui->dto4, ui->dto5};
        for (int k = 0; k < 5; ++k) markPercentBox(dtos[k], QStringLiteral("Dto%1").arg(k + 1), kDescuentoMaximo, vbCritical);
    }
    markNumberBox(ui->txtDtoImporte, QStringLiteral("Importe"), NumberNegative);
    // The count of due dates and the instalments' total (a copy of the invoice's, made when the
    // list is built) are read by the one rule of typed numbers too.
    markCountBox(ui->txtCantVtos, QStringLiteral("Cantidad de Vencimientos"));
    markAmountBox(ui->txtTotalTotal, QStringLiteral("TOTAL"));
    // A product sold by length takes decimals, one sold in whole units whole numbers (the grid's rule).
    markProductQuantityBox(ui->TXTCANT, [this] { return ProductoId; });
    for (QWidget* w : std::initializer_list<QWidget*>{
             ui->txtCodigo, ui->txtCod, ui->txtPrecio, ui->dto1, ui->dto2, ui->dto3, ui->dto4, ui->dto5, ui->TXTCANT,
             ui->txtPrecioU, ui->txtMasDtos, ui->txtPtoVta, ui->txtNro, ui->fcoNoGrabado, ui->txtIngBrutos, ui->fcoRetIVA,
             ui->fcoRetIBrutos, ui->txtOtrasTasas, ui->txtBarCode, ui->txtCodPrv, ui->txtProd, ui->cboProd, ui->txtDto,
             ui->txtDtoImporte, ui->txtSubTotalRealDto, ui->txtSubTotalReal, ui->txtDescrip, ui->txtRecargo,
             ui->txtOtrosImpuestos, ui->frmProductos_0, ui->frmProductos_1, ui->txtCantVtos, ui->grdProductos})
        w->installEventFilter(this);
    // Enter in the lines grid steps to the next line and then moves on to the next field, as
    // everywhere on the form: Tab leaves the grid instead of walking its cells.
    ui->grdProductos->setTabKeyNavigation(false);
    // A product code takes letters, digits and the characters [ \ ] ^ _.
    ui->txtCod->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Za-z\\[\\\\\\]^_]*")), ui->txtCod));
    // The match list: moving through it fills the strip, a double click chooses.
    connect(ui->cboProd, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0) runGuarded([this] { productoSeleccionado(); });
    });
    connect(ui->cboProd, &QListWidget::itemDoubleClicked, this, [this] { runGuarded([this] { productoDobleClick(); }); });
    // The point of sale and the number take digits only.
    for (QLineEdit* t : {ui->txtPtoVta, ui->txtNro})
        t->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), t));
    connect(ui->txtPtoVta, &QLineEdit::textChanged, this, [this] { armarNro(); });
    connect(ui->txtNro, &QLineEdit::textChanged, this, [this] { armarNro(); });
    connect(ui->proProveedorId, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_llenando) runGuarded([this] { proveedorElegido(); });
    });
    connect(ui->cboTipoDoc, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0 && m_factura && !m_llenando)
            runGuarded([this] { m_factura->setGrillaImpuestosFactura(MainFunctions().GetCboValor(ui->cboTipoDoc)); });
    });
    connect(ui->Command1, &QPushButton::clicked, this, [this] { runGuarded([this] { confirmarCabecera(); }); });
    connect(ui->cmdFechaHasta, &QPushButton::clicked, this, [this] { ui->calFechaHasta->setVisible(!ui->calFechaHasta->isVisible()); });
    connect(ui->calFechaHasta, &QCalendarWidget::clicked, this, [this](const QDate& d) {
        ui->fcoFecha->setText(formatDate(d));
        ui->calFechaHasta->setVisible(false);
    });
    connect(ui->cmdAgrContac, &QPushButton::clicked, this, [this] { runGuarded([this] { agregarRenglon(); }); });
    connect(ui->Command3, &QPushButton::clicked, this, [this] { runGuarded([this] { agregarOtroDescuento(); }); });
    connect(ui->Command7, &QPushButton::clicked, this, [this] { runGuarded([this] { agregarRecargo(); }); });
    connect(ui->Command8, &QPushButton::clicked, this, [this] { runGuarded([this] { agregarOtroImpuesto(); }); });
    connect(ui->lstDecuentos, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* it) {
        if (!m_llenando) runGuarded([this, it] { descuentoProveedor(it); });
    });
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { generarVencimientos(); }); });
    connect(ui->cmdGenerar, &QPushButton::clicked, this, [this] { runGuarded([this] { generarVencimientos(); }); });
    connect(ui->Command4, &QPushButton::clicked, this, [this] { runGuarded([this] { guardarFactura(false); }); });
    connect(ui->Command5, &QPushButton::clicked, this, [this] { runGuarded([this] { guardarFactura(true); }); });
    connect(ui->Command6, &QPushButton::clicked, this, [this] { ui->frmOtrosDatos->setVisible(false); });
    connect(ui->lstCuotas, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* it) {
        QDate d;
        if (parseDate(it->text(1), &d)) ui->calFecha->setSelectedDate(d);
        ui->calFecha->setVisible(true);
    });
    connect(ui->calFecha, &QCalendarWidget::clicked, this, [this](const QDate& d) {
        if (QTreeWidgetItem* it = ui->lstCuotas->currentItem()) it->setText(1, formatDate(d));
        ui->calFecha->setVisible(false);
    });
    // "Cancelar" starts a new document: nothing typed is left to lose.
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, [this] { markEscapeGuardClean(this); });
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, [this] {
        runGuarded([this] { initForm(); });
        ui->txtCodigo->setFocus();
    });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->cmdEliminar, &QPushButton::clicked, this, [this] { runGuarded([this] { eliminar(); }); });
    connect(ui->Command2, &QPushButton::clicked, this, [this] {
        runGuarded([this] {
            WindowRegistry::instance().open(QStringLiteral("frmAppObservacion"), false,
                                            {{"vOrigen", 7}, {"frmOrigen", QVariant::fromValue<QObject*>(this)}},
                                            WindowRegistry::Show::Modal);
            expandirPanel(0);
        });
    });
    connect(ui->cmdBuscar, &QPushButton::clicked, this, [this] {
        runGuarded([this] {
            WindowRegistry::instance().open(QStringLiteral("frmCompraImportarProductosRemitos"), false,
                                            {{"intProvId", MainFunctions().GetCboValor(ui->proProveedorId)},
                                             {"opener", QVariant::fromValue<QObject*>(this)}},
                                            WindowRegistry::Show::Modal);
            // The imported lines change the bases: rebuild them before the totals.
            recomputar();
            ui->Command9->setEnabled(!strNotasRemitos.isEmpty());
            expandirPanel(0);
        });
    });
    // The VAT total is the VAT grid's: what is typed over it gives way to the grid's sum at once,
    // so that the invoice never stores a VAT amount its total does not hold.
    connect(ui->txtImpuestos, &QLineEdit::textEdited, this, [this] { runGuarded([this] { calculaTotal(); }); });
    connect(ui->Command9, &QPushButton::clicked, this, [this] { runGuarded([this] { verNotas(); }); });
}

frmCompraCargarFactura::~frmCompraCargarFactura() = default;

void frmCompraCargarFactura::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmCompraCargarFactura::initForm()
{
    applyUserSkin(this);
    m_factura = std::make_unique<clsAppComprasFacturas>();
    m_proveedores = std::make_unique<clsAppProveedoresProveedores>();
    ui->Frame1->setEnabled(true);
    ui->frmProductos_0->setEnabled(false);
    for (QLineEdit* t : {ui->fcoNoGrabado, ui->fcoRetIVA, ui->fcoRetIBrutos, ui->txtIngBrutos, ui->txtOtrasTasas, ui->txtPrecio,
                         ui->TXTCANT, ui->txtPrecioU, ui->fcoNro, ui->txtPtoVta, ui->txtNro})
        t->setText(QStringLiteral("0"));
    // The worked-out totals show "0,00" as every amount the window shows.
    for (QLineEdit* t : {ui->fcoSubTotal, ui->fcoDtoProvee, ui->fcoDtoGeneral, ui->fcoMonto, ui->txtImpuestos, ui->fcoTotal,
                         ui->txtOtrosImp, ui->txtRecargosFinal})
        t->setText(importe(Currency()));
    for (QLineEdit* t : {ui->txtCod, ui->txtProd, ui->txtBarCode, ui->txtCodPrv}) {
        t->setEnabled(true);
        t->clear();
    }
    ui->txtCantVtos->setText(QStringLiteral("1"));
    // A new invoice offers none of the last one's product matches.
    ui->cboProd->clear();
    ui->cboProd->setVisible(false);
    ui->lstDecuentos->clear();
    strNotasRemitos.clear();
    strObservacion.clear();
    ui->Command9->setEnabled(false);
    intModoRenglon = 1;
    ProductoId = 0;
    m_llenando = true;
    ui->cboAnos->clear();
    for (int y = 2000; y <= 2100; ++y) ui->cboAnos->addItem(QString::number(y), y);
    ui->cboMeses->clear();
    const QLocale es(QLocale::Spanish, QLocale::Argentina);
    for (int m = 1; m <= 12; ++m) ui->cboMeses->addItem(es.standaloneMonthName(m), m - 1);
    const QDate hoy = QDate::currentDate();
    ui->cboAnos->setCurrentIndex(ui->cboAnos->findText(QString::number(hoy.year())));
    ui->cboMeses->setCurrentIndex(hoy.month() - 1);
    MainFunctions().llenacbo(ui->proProveedorId, QStringLiteral("getProveedores"), QVariantList{0});
    ui->proProveedorId->setCurrentIndex(-1);
    // A new invoice has no supplier yet: neither the last one's code nor its letters.
    ui->txtCodigo->setText(QStringLiteral("0"));
    ui->cboTipoDoc->clear();
    m_llenando = false;
    m_factura->IniciaGrillaProductosInical(ui->grdProductos);
    m_factura->IniciaGrillaImpuestos(ui->grdImpuesto);
    m_factura->IniciaGrillaOtrosImpuestos(ui->grdOtrosImpuestos);
    MainFunctions().llenacbo(ui->cboTipo, QStringLiteral("getTipoProveedor"));
    ui->cboTipo->setCurrentIndex(-1);
    m_factura->fcoRecargo = Currency();
    ui->fcoFechaIngreso->setText(formatDate(hoy));
    ui->fcoFecha->setText(formatDate(hoy));
    ui->calFechaHasta->setSelectedDate(hoy);
    ui->chkActualizaPreciosVenta->setChecked(false);
    const QVariant act = MainFunctions().getValorParametro(QStringLiteral("BOOL_ACTUALIZAR_PRECIO_DESDE_FC"));
    ui->chkActualizaPreciosVenta->setEnabled(IsNumeric(CStr(act)) ? CLng(act) != 0 : CStr(act).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
    m_factura->IniciaRsDtosProveedor();
    m_factura->IniciaGrillaOtrosDescuentos(ui->grdOtros);
    m_factura->IniciaGrillaOtrosRecargos(ui->grdRec);
    ui->frmSinRemito->setEnabled(false);
    MainFunctions().llenacbo(ui->cboIvaRecargo, QStringLiteral("getImpuestoAll"));
    ui->cboIvaRecargo->addItem(QStringLiteral("SIN IVA"), 0);
    ui->cboIvaRecargo->setCurrentIndex(ui->cboIvaRecargo->count() - 1);
    // The grids' button column deletes the row; a double click loads a line into the strip.
    auto borrar = [this](DocumentGridModel* m, std::function<void()> del) {
        if (!m) return;
        connect(m, &DocumentGridModel::buttonClicked, this, [this, m, del](int row, const QString&) {
            runGuarded([this, m, del, row] {
                m->recordset()->Move(row);
                m_factura->calcularImpuestos();
                del();
                // Deleting the line being edited ends the edit.
                if (intModoRenglon == 2 && m_factura->rowOfBookmark(BookMarkId) < 0) {
                    intModoRenglon = 1;
                    for (QLineEdit* t : {ui->txtCod, ui->txtProd, ui->txtBarCode, ui->txtCodPrv}) t->setEnabled(true);
                }
                recomputar();
            });
        });
    };
    borrar(m_factura->otrosModel(), [this] { m_factura->delOtrosDescuentos(); });
    borrar(m_factura->recargosModel(), [this] { m_factura->delOtrosRecargos(); });
    borrar(m_factura->otrosImpuestosModel(), [this] { m_factura->delOtrosImpuestos(); });
    if (auto* m = m_factura->impuestosModel())
        connect(m, &DocumentGridModel::cellCommitted, this, [this] {
            m_factura->recalculaImpuesto();
            ui->txtImpuestos->setText(importe(Currency::fromDouble(m_factura->dblImpuestos)));
            calculaTotal();
        });
    if (vAccion == 2) {
        // No edit save exists: the mode is refused rather than storing nothing on "Guardar".
        MsgBox(clsAppComprasFacturas::mensajeModificarNoDisponible(), vbExclamation);
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    } else if (vAccion == 3) {
        cargarFacturaGuardada();
    }
    expandirPanel(0);
}

void frmCompraCargarFactura::verNotas()
{
    // The imported notes are shown in the note prompt without its save button: they can be read
    // and the prompt closed, never changed.
    WindowRegistry& reg = WindowRegistry::instance();
    QPointer<QWidget> w = reg.create(QStringLiteral("frmAppObservacion"));
    if (!w) return;
    if (auto* guardar = w->findChild<QPushButton*>(QStringLiteral("cmdGuardar"))) guardar->setVisible(false);
    if (auto* texto = w->findChild<QPlainTextEdit*>(QStringLiteral("txtObservacion"))) {
        texto->setPlainText(strNotasRemitos);
        texto->setReadOnly(true);
    }
    reg.show(w, WindowRegistry::Show::Modal);
    if (w) delete w.data();
    expandirPanel(0);
}

void frmCompraCargarFactura::expandirPanel(int index)
{
    QGroupBox* paneles[] = {ui->frmProductos_0, ui->frmProductos_1};
    QWidget* cuerpos[] = {ui->pnlProductos_0, ui->pnlProductos_1};
    for (int i = 0; i < 2; ++i) {
        cuerpos[i]->setVisible(i == index);
        paneles[i]->setSizePolicy(QSizePolicy::Preferred, i == index ? QSizePolicy::Expanding : QSizePolicy::Maximum);
    }
}

void frmCompraCargarFactura::proveedorElegido()
{
    const int prov = MainFunctions().GetCboValor(ui->proProveedorId);
    if (ui->proProveedorId->currentIndex() < 0 || prov == 0) {
        ui->cboTipo->setCurrentIndex(-1);
        ui->txtCodigo->setText(QStringLiteral("0"));
        return;
    }
    MainFunctions().llenacbo(ui->cboTipoDoc, QStringLiteral("getTipoFacturaByProvID"), QVariantList{prov});
    ui->cboTipoDoc->setCurrentIndex(-1);
    ui->txtCodigo->setText(QString::number(prov));
    MainFunctions().setComboBox(ui->cboTipo, m_proveedores->getTipoProveedor(prov));
}

void frmCompraCargarFactura::codigoSalio()
{
    const QString t = ui->txtCodigo->text().trimmed();
    if (!IsNumeric(t)) {
        ui->txtCodigo->setText(QStringLiteral("0"));
        ui->proProveedorId->setCurrentIndex(-1);
        return;
    }
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProveedorByID"), {CLng(t)});
    if (rs.RecordCount() == 0) {
        ui->txtCodigo->setText(QStringLiteral("0"));
        ui->proProveedorId->setCurrentIndex(-1);
        return;
    }
    // Chosen by id: two suppliers may share a name.
    const int i = ui->proProveedorId->findData(CLng(t));
    ui->proProveedorId->setCurrentIndex(i);
}

void frmCompraCargarFactura::armarNro()
{
    ui->fcoNro->setText(ui->txtPtoVta->text() + QLatin1Char('-') + ui->txtNro->text());
}

void frmCompraCargarFactura::confirmarCabecera()
{
    auto& mf = MainFunctions();
    if (!mf.ValidarCbo(ui->proProveedorId, QStringLiteral("Proveedor"))) return;
    if (!mf.ValidarCbo(ui->cboMeses, QStringLiteral("Meses"))) return;
    if (!mf.ValidarCbo(ui->cboAnos, QStringLiteral("Año"))) return;
    if (!mf.ValidarCbo(ui->cboTipoDoc, QStringLiteral("Tipo de Documento"))) return;
    if (!mf.ValidarTxt(ui->txtPtoVta, QStringLiteral("Punto de Venta"))) return;
    if (!mf.ValidarTxt(ui->txtNro, QStringLiteral("Número"))) return;
    // The number is read as a 64-bit integer: twenty digits do not fit a currency value.
    bool ok = false;
    const qulonglong nro = ui->txtNro->text().trimmed().toULongLong(&ok);
    if (!ok || nro == 0) return;
    if (!mf.ValidarTxt(ui->fcoNro, QStringLiteral("Nro de Factura"))) return;
    if (!mf.ValidarTxt(ui->fcoFechaIngreso, QStringLiteral("Fecha de Factura"))) return;
    if (!mf.ValidarCbo(ui->cboTipo, QStringLiteral("Tipo de Factura"))) return;
    const int prov = mf.GetCboValor(ui->proProveedorId);
    const int tipo = mf.GetCboValor(ui->cboTipoDoc);
    const QString dup = m_factura->checkComprasNroFacturaByFac(ui->fcoNro->text(), prov, tipo);
    if (!dup.isEmpty()) {
        MsgBox(dup, vbOKOnly);
        return;
    }
    ui->Frame1->setEnabled(false);
    ui->frmProductos_0->setEnabled(true);
    m_llenando = true;
    m_proveedores->setListDescuentosProveedor(ui->lstDecuentos, prov);
    for (int i = 0; i < ui->lstDecuentos->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = ui->lstDecuentos->topLevelItem(i);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(0, Qt::Unchecked);
    }
    m_llenando = false;
    const QString letra = ui->cboTipoDoc->currentText().trimmed();
    m_factura->IniciaGrillaProductos(ui->grdProductos, prov, letra);
    m_factura->strLetraDefault = letra;
    m_factura->dblImpuestos = 0;
    if (auto* m = m_factura->lineModel()) {
        connect(m, &DocumentGridModel::buttonClicked, this, [this, m](int row, const QString&) {
            runGuarded([this, m, row] {
                m->recordset()->Move(row);
                m_factura->delProducto();
                if (intModoRenglon == 2 && m_factura->rowOfBookmark(BookMarkId) < 0) {
                    intModoRenglon = 1;
                    for (QLineEdit* t : {ui->txtCod, ui->txtProd, ui->txtBarCode, ui->txtCodPrv}) t->setEnabled(true);
                }
                recomputar();
            });
        });
        connect(ui->grdProductos, &QTableView::doubleClicked, this, [this](const QModelIndex& ix) {
            runGuarded([this, ix] { editarRenglon(ix.row()); });
        });
    }
    mf.llenacbo(ui->cboIvaRecargo, QStringLiteral("getImpuestoByTipoDocId"), QVariantList{tipo});
    ui->cboIvaRecargo->addItem(QStringLiteral("Sin IVA"), 0);
    ui->cboIvaRecargo->setCurrentIndex(ui->cboIvaRecargo->count() - 1);
    ui->frmSinRemito->setEnabled(true);
    ui->cmdBuscar->setVisible(ui->chkRemito->isChecked());
    ui->Command9->setVisible(ui->chkRemito->isChecked());
    expandirPanel(0);
    if (ui->chkRemito->isChecked()) ui->cmdBuscar->setFocus();
    else ui->txtCod->setFocus();
}

void frmCompraCargarFactura::productoPorCodigo()
{
    const QString cod = ui->txtCod->text().trimmed();
    if (cod.isEmpty()) return;
    // The typed code is the line's product, as a scanned bar code is: the supplier's price and
    // discounts when it lists the product, else the product's own purchase price. Nothing of a
    // product picked before and not added stays in the strip.
    int id = 0;
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoByCodAndPrvId"), {cod, MainFunctions().GetCboValor(ui->proProveedorId)});
    if (rs.RecordCount() > 0) {
        rs.MoveFirst();
        id = CLng(rs["prdProductoId"]);
    } else {
        Recordset todos = CallProcedureRecordset(QStringLiteral("getProductoAllByCod"), {cod});
        if (todos.RecordCount() > 0) {
            todos.MoveFirst();
            id = CLng(todos["prdProductoId"]);
        }
    }
    // The product the line already holds: the price and discounts typed over the supplier's stay;
    // the box shows its code, whatever zeros were typed.
    if (products::esProductoCargado(id, ProductoId)) {
        Recordset q = CallProcedureRecordset(QStringLiteral("getProductoById"), {id});
        if (q.RecordCount() > 0) {
            q.MoveFirst();
            ui->txtCod->setText(MainFunctions().getCodProducto(CStr(q["codigo"])).trimmed());
        }
        return;
    }
    {
        const QSignalBlocker b(ui->cboProd);
        ui->cboProd->setCurrentRow(-1);
        ui->cboProd->clearSelection();
    }
    if (id == 0) {
        // A look-up that finds nothing clears the product, its price and its discounts.
        ProductoId = 0;
        ui->txtProd->clear();
        ui->txtCodPrv->clear();
        ui->txtPrecio->setText(QStringLiteral("0"));
        ui->txtPrecioU->setText(QStringLiteral("0"));
        for (QLineEdit* d : {ui->dto1, ui->dto2, ui->dto3, ui->dto4, ui->dto5}) d->setText(QStringLiteral("0"));
        calculaTotalRenglon();
        return;
    }
    const QString nombre = llenarRenglonProducto(id);
    if (ProductoId == id) ui->txtProd->setText(nombre);
}

void frmCompraCargarFactura::productoPorCodigoBarras()
{
    const QString bar = ui->txtBarCode->text().trimmed();
    if (bar.isEmpty()) return;
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoByBarCod"), {bar});
    if (rs.RecordCount() == 0) {
        // An unknown bar code empties the strip's product and waits for the next scan.
        ui->TXTCANT->setText(QStringLiteral("0"));
        ui->txtBarCode->clear();
        {
            const QSignalBlocker b(ui->cboProd);
            ui->cboProd->setCurrentRow(-1);
            ui->cboProd->clearSelection();
        }
        ui->txtPrecioU->setText(QStringLiteral("0"));
        ui->txtCod->clear();
        ProductoId = 0;
        ui->txtProd->clear();
        volverA(ui->txtBarCode);
        return;
    }
    rs.MoveFirst();
    const int id = CLng(rs["prdProductoId"]);
    // The product found is the line's product, listed or not: code, description, the
    // supplier's price and discounts all come from it.
    {
        const QSignalBlocker b(ui->cboProd);
        ui->cboProd->setCurrentRow(-1);
        for (int i = 0; i < ui->cboProd->count(); ++i)
            if (ui->cboProd->item(i)->data(Qt::UserRole).toInt() == id) ui->cboProd->setCurrentRow(i);
    }
    const QString nombre = llenarRenglonProducto(id);
    if (ProductoId == id) ui->txtProd->setText(nombre);
}

void frmCompraCargarFactura::buscarPorCodigoProveedor()
{
    const QString t = ui->txtCodPrv->text();
    if (t.size() < 2) return;
    MainFunctions().llenaLst(ui->cboProd, QStringLiteral("getProductoByCodPrvLikeAndProvId"),
                             QVariantList{t, MainFunctions().GetCboValor(ui->proProveedorId)});
    ui->cboProd->setVisible(ui->cboProd->count() > 0);
}

void frmCompraCargarFactura::buscarPorDescripcion()
{
    const QString t = ui->txtProd->text();
    if (t.size() < 3) return;
    MainFunctions().llenaLst(ui->cboProd, QStringLiteral("getProductosNombreLikeAndProvId"),
                             QVariantList{0, t, MainFunctions().GetCboValor(ui->proProveedorId)});
    ui->cboProd->setVisible(ui->cboProd->count() > 0);
}

QString frmCompraCargarFactura::llenarRenglonProducto(int id)
{
    auto& mf = MainFunctions();
    QString nombre;
    Recordset p = CallProcedureRecordset(QStringLiteral("getProductoByProductoIdAndProvId"), {id, mf.GetCboValor(ui->proProveedorId)});
    if (p.RecordCount() > 0) {
        // The supplier lists the product: its price, discounts and code.
        p.MoveFirst();
        ui->txtCod->setText(CStr(p["codigo"]));
        ui->txtPrecio->setText(importe(CCur(p["prpPrecio"])));  // in the amount format, as the strip's net
        const char* dtos[] = {"prpDto", "prpDto1", "prpDto2", "prpDto3", "prpDto4"};
        QLineEdit* boxes[] = {ui->dto1, ui->dto2, ui->dto3, ui->dto4, ui->dto5};
        for (int k = 0; k < 5; ++k) boxes[k]->setText(CStr(p[QString::fromLatin1(dtos[k])]));
        ui->txtPrecioU->setText(importe(CCur(p["prpPrecioCosto"])));
        ui->txtCodPrv->setText(CStr(p["prpCodigoProveedor"]));
        ProductoId = CLng(p["prdProductoId"]);
        nombre = CStr(p["prdNombre"]);
    } else {
        // Not in the supplier's list: the product's own purchase price, no discounts.
        Recordset q = CallProcedureRecordset(QStringLiteral("getProductoById"), {id});
        if (q.RecordCount() == 0) return {};
        q.MoveFirst();
        ui->txtCod->setText(mf.getCodProducto(CStr(q["codigo"])).trimmed());
        ui->txtCodPrv->clear();
        ui->txtPrecio->setText(importe(CCur(q["prdPrecioCompra"])));
        for (QLineEdit* d : {ui->dto1, ui->dto2, ui->dto3, ui->dto4, ui->dto5}) d->setText(QStringLiteral("0"));
        ui->txtPrecioU->setText(importe(CCur(q["prdPrecioCompra"])));
        ProductoId = CLng(q["prdProductoId"]);
        nombre = CStr(q["prdNombre"]);
    }
    calculaTotalRenglon();
    return nombre;
}

void frmCompraCargarFactura::productoSeleccionado()
{
    if (QListWidgetItem* it = ui->cboProd->currentItem()) llenarRenglonProducto(it->data(Qt::UserRole).toInt());
}

void frmCompraCargarFactura::productoDobleClick()
{
    QListWidgetItem* it = ui->cboProd->currentItem();
    if (!it) return;
    Recordset q = CallProcedureRecordset(QStringLiteral("getProductoById"), {it->data(Qt::UserRole).toInt()});
    if (q.RecordCount() == 0) return;
    q.MoveFirst();
    ui->txtCod->setText(MainFunctions().getCodProducto(CStr(q["codigo"])).trimmed());
    ProductoId = CLng(q["prdProductoId"]);
    precioUSalio();
    ui->txtProd->setText(it->text());
    ui->cboProd->setVisible(false);
}

void frmCompraCargarFactura::productoElegidoConEnter()
{
    if (QListWidgetItem* it = ui->cboProd->currentItem()) {
        ui->txtProd->setText(it->text());
        ProductoId = it->data(Qt::UserRole).toInt();
        ui->txtProd->setFocus();
        ui->cboProd->setVisible(false);
        // Enter then moves on from the description, as everywhere on the form.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QCoreApplication::sendEvent(ui->txtProd, &tab);
    } else {
        ui->txtProd->setFocus();
    }
}

bool frmCompraCargarFactura::calculaTotalRenglon()
{
    double pct = 0;
    for (QLineEdit* d : {ui->dto1, ui->dto2, ui->dto3, ui->dto4, ui->dto5})
        if (!readNumberBox(d, &pct)) return false;
    if (ui->txtMasDtos->text() != QLatin1String("0")) {
        if (!ui->txtMasDtos->text().endsWith(QLatin1Char('+'))) ui->txtMasDtos->setText(ui->txtMasDtos->text() + QLatin1Char('+'));
        // A chain with a part that is not a number takes nothing off.
        if (clsAppComprasFacturas::explodeDescuentos(ui->txtMasDtos->text()).isEmpty() || !compras::masDescuentos(ui->txtMasDtos->text()))
            ui->txtMasDtos->setText(QStringLiteral("0"));
    }
    // The purchase line's one chain (RenglonCompra.h), as the server prices it.
    const auto neto = compras::netoRenglon(amount(ui->txtPrecio), {amount(ui->dto1), amount(ui->dto2), amount(ui->dto3),
                                                                   amount(ui->dto4), amount(ui->dto5)},
                                           ui->txtMasDtos->text());
    if (!neto) {
        MsgBox(QStringLiteral("No puede realizar un descuento mayor al 100%"), vbCritical);
        for (const Currency& d : compras::masDescuentos(ui->txtMasDtos->text()).value_or(QList<Currency>()))
            if (d >= Currency(100)) ui->txtMasDtos->setText(QStringLiteral("0"));
        return false;
    }
    ui->txtPrecioU->setText(twoDecimals(*neto));
    ui->TXTTOTAL->setText(twoDecimals(compras::importeRenglon(amount(ui->TXTCANT), *neto)));
    return true;
}

void frmCompraCargarFactura::precioUSalio()
{
    if (amount(ui->txtPrecioU) != m_tmpPrecioUnit) {
        ui->txtPrecio->setText(ui->txtPrecioU->text());
        for (QLineEdit* d : {ui->dto1, ui->dto2, ui->dto3, ui->dto4, ui->dto5}) d->setText(QStringLiteral("0"));
        calculaTotalRenglon();
    }
    ui->TXTCANT->setFocus();
}

void frmCompraCargarFactura::agregarRenglon()
{
    if (ProductoId == 0) return;
    // The line is what the boxes hold now, through the strip's one computation (the one leaving
    // a box runs): a net price or amount left by an earlier step is never what is added.
    if (!checkProductQuantityBox(ui->TXTCANT)) return;
    if (!calculaTotalRenglon()) return;
    if (amount(ui->txtPrecioU) <= Currency()) {
        MsgBox(QStringLiteral("Ingrese un precio"), vbInformation);
        ui->txtPrecioU->setFocus();
        return;
    }
    if (amount(ui->TXTCANT) <= Currency()) {
        MsgBox(QStringLiteral("Ingrese una cantidad"), vbInformation);
        ui->TXTCANT->setFocus();
        return;
    }
    if (intModoRenglon == 1) {
        m_factura->addProducto(ProductoId, ui->txtCod->text(), ui->txtProd->text(), amount(ui->txtPrecio), amount(ui->TXTCANT),
                               amount(ui->dto1), amount(ui->dto2), amount(ui->dto3), amount(ui->dto4), amount(ui->dto5),
                               ui->txtMasDtos->text(), amount(ui->txtPrecioU), 0, {}, {}, ui->txtCodPrv->text());
    } else {
        m_factura->updateRenglon(ProductoId, ui->txtCod->text(), ui->txtProd->text(), amount(ui->txtPrecio), amount(ui->TXTCANT),
                                 amount(ui->dto1), amount(ui->dto2), amount(ui->dto3), amount(ui->dto4), amount(ui->dto5),
                                 ui->txtMasDtos->text(), amount(ui->txtPrecioU), intRengEdit, {}, {}, BookMarkId);
        intModoRenglon = 1;
    }
    for (QLineEdit* t : {ui->txtCod, ui->txtProd, ui->txtBarCode, ui->txtCodPrv}) t->setEnabled(true);
    ui->cboProd->clearSelection();
    ui->txtCod->clear();
    ui->txtProd->clear();
    ui->txtCodPrv->setText(QStringLiteral("0"));
    for (QLineEdit* t : {ui->txtPrecio, ui->dto1, ui->dto2, ui->dto3, ui->dto4, ui->dto5, ui->txtMasDtos, ui->txtPrecioU,
                         ui->TXTCANT, ui->TXTTOTAL})
        t->setText(QStringLiteral("0"));
    // The next line names its product afresh, the same one too.
    ProductoId = 0;
    ui->txtCod->setFocus();
    recomputar();
}

void frmCompraCargarFactura::editarRenglon(int row)
{
    const Recordset& t = *m_factura->rsProductos;
    if (row < 0 || row >= t.RecordCount() || t.fieldIndex(QStringLiteral("Bookmark")) < 0) return;
    auto cell = [&](const char* f) { return t.at(row, t.fieldIndex(QString::fromLatin1(f))); };
    ProductoId = CLng(cell("ID"));
    ui->txtCod->setText(CStr(cell("Codigo")));
    ui->txtProd->setText(CStr(cell("Descripcion")));
    ui->txtCodPrv->setText(CStr(cell("Cod.Prov")));
    ui->txtPrecio->setText(twoDecimals(CCur(cell("Precio U"))));
    // The quantity is the invoiced-quantity column, named after the invoice letter.
    const int q = t.fieldIndex(m_factura->strLetraDefault);
    ui->TXTCANT->setText(plain(CCur(q >= 0 ? t.at(row, q) : cell("Cantidad"))));
    const char* dtos[] = {"Dto1", "Dto2", "Dto3", "Dto4", "Dto5"};
    QLineEdit* boxes[] = {ui->dto1, ui->dto2, ui->dto3, ui->dto4, ui->dto5};
    for (int k = 0; k < 5; ++k) boxes[k]->setText(CStr(cell(dtos[k])));
    ui->txtMasDtos->setText(CStr(cell("Mas Dtos")));
    ui->txtPrecioU->setText(twoDecimals(CCur(cell("Precio"))));
    intRengEdit = CLng(cell("idRegRemPedido"));
    BookMarkId = CLng(cell("Bookmark"));
    intModoRenglon = 2;
    for (QLineEdit* x : {ui->txtCod, ui->txtProd, ui->txtBarCode, ui->txtCodPrv}) x->setEnabled(false);
    // The strip shows the line as stored (an imported line brings its own net price) until one
    // of its fields is left.
    ui->TXTTOTAL->setText(twoDecimals(CCur(cell("Sub. Total"))));
}

void frmCompraCargarFactura::siguienteRenglon()
{
    Recordset& rs = *m_factura->rsProductos;
    if (rs.RecordCount() == 0) return;
    const QModelIndex actual = ui->grdProductos->currentIndex();
    if (actual.isValid() && actual.row() < rs.RecordCount()) rs.Move(actual.row());
    m_factura->movenext();
    if (rs.eof() || !ui->grdProductos->model()) return;
    const int fila = rs.AbsolutePosition();
    ui->grdProductos->setCurrentIndex(ui->grdProductos->model()->index(fila, actual.isValid() ? actual.column() : 1));
}

void frmCompraCargarFactura::recomputar()
{
    m_factura->calcularImpuestos();
    m_factura->calcularTotales();
    calculaTotal();
}

void frmCompraCargarFactura::calculaTotal()
{
    clsAppComprasFacturas& f = *m_factura;
    const bool conTasas = f.rsImpuestos->RecordCount() > 0;
    // Lines whose product has none of the type's rates, and surcharges naming no rate of the
    // type, join no base: they still count in the invoice's amount.
    const Currency monto = f.fcoSubTotalConDto + (conTasas ? f.lineasSinBase() : Currency());
    const Currency recargos = f.recargosSinBase();
    ui->fcoSubTotal->setText(importe(Currency::fromDouble(f.dblMonto)));
    ui->fcoMonto->setText(importe(monto));
    ui->fcoDtoProvee->setText(importe(f.fcoDtoProveedor));
    ui->fcoDtoGeneral->setText(importe(f.fcoDtoGeneral));
    ui->txtImpuestos->setText(importe(Currency::fromDouble(f.dblImpuestos)));
    ui->txtOtrosImp->setText(importe(f.fcoOtrosImpuestos));
    ui->txtRecargosFinal->setText(importe(recargos));
    Currency total;
    for (QLineEdit* t : {ui->txtOtrosImp, ui->fcoMonto, ui->txtRecargosFinal, ui->txtImpuestos, ui->fcoNoGrabado, ui->fcoRetIVA,
                         ui->fcoRetIBrutos, ui->txtIngBrutos, ui->txtOtrasTasas})
        total += amount(t);
    ui->fcoTotal->setText(importe(total));
}

void frmCompraCargarFactura::descuentoProveedor(QTreeWidgetItem* it)
{
    const int id = ListViewItemKey(it).section(QLatin1Char('-'), 1).toInt();
    m_factura->calcularImpuestos();
    if (it->checkState(0) == Qt::Checked) {
        Currency d;
        parseAmount(it->text(1).trimmed(), &d);
        m_factura->addProveeDescuentos(id, d);
    } else {
        m_factura->delProveeDescuentos(id);
    }
    m_factura->calcularTotales();
    calculaTotal();
}

void frmCompraCargarFactura::agregarOtroDescuento()
{
    if (!MainFunctions().ValidarTxt(ui->txtDescrip, QStringLiteral("Motivo"))) return;
    const Currency dto = amount(ui->txtDto);
    if (dto <= Currency()) {
        MsgBox(QStringLiteral("El descuento debe ser mayor que 0"), vbInformation);
        return;
    }
    // A discount of 100 % or more would leave a negative base.
    if (dto >= Currency(100)) {
        MsgBox(kDescuentoMaximo, vbCritical);
        ui->txtDto->setFocus();
        return;
    }
    m_factura->calcularImpuestos();
    m_factura->addOtrosDescuentos(ui->txtDescrip->text(), dto);
    ui->txtDescrip->clear();
    for (QLineEdit* t : {ui->txtDto, ui->txtDtoImporte, ui->txtSubTotalRealDto}) t->setText(QStringLiteral("0"));
    m_importeDtoAntes = m_subTotalRealDtoAntes = QStringLiteral("0");
    m_factura->calcularTotales();
    calculaTotal();
}

void frmCompraCargarFactura::descuentoDesdePorcentaje()
{
    // What is not a number, or 100 or more, is refused by the box's rule (a blank box reads 0).
    double pct = 0;
    if (!readNumberBox(ui->txtDto, &pct)) return;
    ui->txtDtoImporte->setText(twoDecimals(roundAmount(amount(ui->fcoMonto) * Currency::fromDouble(pct) / Currency(100), 2)));
}

void frmCompraCargarFactura::descuentoDesdeImporte(bool desdeReal)
{
    // What is not a number was refused by the box's rule (a blank box reads 0).
    double tecleado = 0;
    if (!readNumberBox(ui->txtDtoImporte, &tecleado)) return;
    const Currency imp = Currency::fromDouble(tecleado);
    const Currency s = amount(ui->fcoMonto);
    // A refused amount leaves the discount as it was: the percentage, the amount and the real
    // subtotal keep what they held before the clerk typed.
    auto rechazar = [this, desdeReal](const QString& msg) {
        MsgBox(msg, vbCritical);
        ui->txtDtoImporte->setText(m_importeDtoAntes);
        if (desdeReal) ui->txtSubTotalRealDto->setText(m_subTotalRealDtoAntes);
    };
    if (imp == Currency()) {
        ui->txtDto->setText(twoDecimals(Currency()));
        return;
    }
    // A percentage needs a subtotal to be taken from, and may not reach the whole of it.
    if (s == Currency()) {
        rechazar(kSubtotalCeroDescuento);
        volverA(desdeReal ? ui->txtSubTotalRealDto : ui->txtDtoImporte);
        return;
    }
    const Currency pct = roundAmount(imp * Currency(100) / s, 2);
    if (pct >= Currency(100)) {
        rechazar(kDescuentoMaximo);
        volverA(desdeReal ? ui->txtSubTotalRealDto : ui->txtDtoImporte);
        return;
    }
    ui->txtDto->setText(twoDecimals(pct));
}

void frmCompraCargarFactura::descuentoDesdeSubTotalReal()
{
    double real = 0;
    // An empty or zero real subtotal derives nothing (tabbing through the box changes nothing).
    if (!parseNumber(ui->txtSubTotalRealDto->text().trimmed(), &real) || real == 0) {
        ui->txtSubTotalRealDto->setText(QStringLiteral("0"));
        return;
    }
    const Currency s = amount(ui->fcoMonto);
    if (s == Currency()) {
        MsgBox(kSubtotalCeroDescuento, vbCritical);
        ui->txtSubTotalRealDto->setText(QStringLiteral("0"));
        volverA(ui->txtSubTotalRealDto);
        return;
    }
    ui->txtDtoImporte->setText(twoDecimals(roundAmount(s - Currency::fromDouble(real), 2)));
    descuentoDesdeImporte(true);
}

void frmCompraCargarFactura::recargoDesdeSubTotalReal()
{
    double real = 0;
    if (!parseNumber(ui->txtSubTotalReal->text().trimmed(), &real) || real == 0) {
        ui->txtSubTotalReal->setText(QStringLiteral("0"));
        return;
    }
    const Currency s = amount(ui->fcoMonto);
    if (s == Currency()) {
        MsgBox(kSubtotalCeroRecargo, vbCritical);
        ui->txtSubTotalReal->setText(QStringLiteral("0"));
        volverA(ui->txtSubTotalReal);
        return;
    }
    ui->txtRec->setText(twoDecimals(roundAmount(Currency::fromDouble(real) - s, 2)));
}

void frmCompraCargarFactura::agregarRecargo()
{
    if (!MainFunctions().ValidarTxt(ui->txtRecargo, QStringLiteral("Recargo"))) return;
    const Currency rec = amount(ui->txtRec);
    if (rec <= Currency()) {
        MsgBox(QStringLiteral("El recargo debe ser mayor que 0"), vbInformation);
        return;
    }
    const int iva = ui->cboIvaRecargo->currentIndex() < 0 ? 0 : MainFunctions().GetCboValor(ui->cboIvaRecargo);
    m_factura->calcularImpuestos();
    m_factura->addOtrosRecargos(ui->txtRecargo->text(), rec, ui->cboIvaRecargo->currentText(), iva);
    ui->txtRecargo->clear();
    ui->txtRec->setText(QStringLiteral("0"));
    ui->txtSubTotalReal->setText(QStringLiteral("0"));
    ui->cboIvaRecargo->setCurrentIndex(ui->cboIvaRecargo->count() - 1);
    m_factura->calcularTotales();
    calculaTotal();
}

void frmCompraCargarFactura::agregarOtroImpuesto()
{
    if (!MainFunctions().ValidarTxt(ui->txtOtrosImpuestos, QStringLiteral("Impuesto"))) return;
    const Currency imp = amount(ui->txtImp);
    if (imp <= Currency()) {
        MsgBox(QStringLiteral("El impuesto debe ser mayor que 0"), vbInformation);
        return;
    }
    m_factura->calcularImpuestos();
    m_factura->addOtrosImpuestos(ui->txtOtrosImpuestos->text(), imp);
    ui->txtOtrosImpuestos->clear();
    ui->txtImp->setText(QStringLiteral("0"));
    m_factura->calcularTotales();
    calculaTotal();
}

void frmCompraCargarFactura::generarVencimientos()
{
    // The save's checks come first, in their order: an invoice without its supplier, number or
    // lines opens no due-date panel (at 0) that its save would then refuse.
    if (validarDatosFactura()) return;
    const int prov = MainFunctions().GetCboValor(ui->proProveedorId);
    QDate fecha;
    if (!parseDate(typedDateText(ui->fcoFecha->text()), &fecha)) {
        MsgBox(QStringLiteral("Ingrese una fecha válida"), vbInformation);
        ui->fcoFecha->setFocus();
        return;
    }
    const int dias = prov == 0 ? 0 : m_proveedores->getProveedorCantDiasFactura(prov);
    // The instalments are of the total the boxes give now.
    calculaTotal();
    ui->txtTotalTotal->setText(ui->fcoTotal->text());
    m_factura->setListVtoFacturas(amount(ui->txtTotalTotal), ui->lstCuotas, fecha, dias);
    ui->frmOtrosDatos->setVisible(true);
}

bool frmCompraCargarFactura::validarDatosFactura()
{
    auto& mf = MainFunctions();
    if (!mf.ValidarCbo(ui->proProveedorId, QStringLiteral("proveedor"))) return true;
    if (!mf.ValidarCbo(ui->cboTipoDoc, QStringLiteral("Tipo Factura"))) return true;
    if (!mf.ValidarTxt(ui->txtPtoVta, QStringLiteral("Punto de Venta"))) return true;
    if (!mf.ValidarTxt(ui->txtNro, QStringLiteral("Número"))) return true;
    if (ui->txtNro->text().trimmed().toULongLong() == 0) return true;
    if (m_factura->getProductosCount() == 0) {
        MsgBox(QStringLiteral("Debe ingresar un artículo a la factura"), vbInformation);
        return true;
    }
    const QString letra = ui->cboTipoDoc->currentText().trimmed();
    if (m_factura->checkProductosQttyGuardar(letra) == 0) {
        MsgBox(QStringLiteral("Ingrese un producto"), vbInformation);
        return true;
    }
    if (m_factura->checkProductosGuardar(letra) != 0) {
        MsgBox(QStringLiteral("Ingrese el precio unitario a todos los productos"), vbInformation);
        return true;
    }
    return false;
}

int frmCompraCargarFactura::guardarFactura(bool imprimir)
{
    if (validarDatosFactura()) return 0;
    auto& mf = MainFunctions();
    const int mes = mf.GetCboValor(ui->cboMeses) + 1;
    ui->fcoFechaLibroIva->setText(QStringLiteral("15/%1/%2").arg(mes).arg(ui->cboAnos->currentText()));
    if (vAccion != 1) {
        // The delete view stores nothing.
        if (!imprimir) close();
        return 0;
    }
    QDate libro, fecha;
    parseDate(typedDateText(ui->fcoFechaLibroIva->text()), &libro);
    parseDate(typedDateText(ui->fcoFecha->text()), &fecha);
    // The shown-only totals are stored as the invoice computes them.
    calculaTotal();
    int id = 0;
    {
        WaitCursor wait;
        id = m_factura->addFactura(mf.GetCboValor(ui->proProveedorId), libro, ui->chkRemito->isChecked() ? 1 : 0,
                                   mf.GetCboValor(ui->cboTipoDoc), ui->fcoNro->text(), fecha, amount(ui->txtBonificacion),
                                   amount(ui->fcoSubTotal), amount(ui->fcoDtoProvee), amount(ui->fcoDtoGeneral),
                                   amount(ui->fcoMonto), amount(ui->txtImpuestos), amount(ui->txtOtrosImp),
                                   amount(ui->fcoNoGrabado), amount(ui->fcoRetIVA), amount(ui->fcoRetIBrutos),
                                   amount(ui->txtRecargosFinal), amount(ui->fcoTotal), strObservacion, ui->lstCuotas,
                                   amount(ui->txtOtrasTasas), amount(ui->txtIngBrutos), mf.GetCboValor(ui->cboTipo));
    }
    if (id <= 0) {
        // A save that gives no invoice keeps what was typed and says why.
        MsgBox(clsAppComprasFacturas::messageForCode(id), vbCritical);
        return id;
    }
    ui->frmOtrosDatos->setVisible(false);
    const QString guardada = QStringLiteral("la factura de compra %1 %2 (Nro interno %3)")
                                 .arg(ui->cboTipoDoc->currentText().trimmed(), ui->fcoNro->text().trimmed())
                                 .arg(id);
    if (!imprimir) {
        // The window empties for the next invoice: it says what it stored (the printout shows it).
        MsgBox(QStringLiteral("Factura de compra %1 %2 guardada correctamente (Nro interno %3)")
                   .arg(ui->cboTipoDoc->currentText().trimmed(), ui->fcoNro->text().trimmed())
                   .arg(id),
               vbInformation);
    }
    // The set-up empties the stored invoice before it reads the lists again.
    runAfterSave(guardada, [&] {
        if (imprimir)
            WindowRegistry::instance().open(QStringLiteral("frmAppShowReportById"), false,
                                            {{"pasarParametros", id}, {"strDocumento", 1},
                                             {"strReportName", QStringLiteral("rptComprasFactura.rpt")},
                                             {"strFormCaption", QStringLiteral("Factura de Compra")}},
                                            WindowRegistry::Show::Modal);
        initForm();
    });
    ui->txtCodigo->setFocus();
    return id;
}

void frmCompraCargarFactura::cargarFacturaGuardada()
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getCompraFacturaALLByID"), {intFacturaId});
    if (rs.RecordCount() == 0) return;
    rs.MoveFirst();
    m_llenando = true;
    MainFunctions().setComboBox(ui->proProveedorId, CLng(rs["proProveedorId"]));
    m_llenando = false;
    const int prov = CLng(rs["proProveedorId"]);
    MainFunctions().llenacbo(ui->cboTipoDoc, QStringLiteral("getTipoFacturaByProvID"), QVariantList{prov});
    MainFunctions().setComboBox(ui->cboTipoDoc, CLng(rs["tpfTipoFacturaId"]));
    m_factura->setGrillaImpuestosFactura(CLng(rs["tpfTipoFacturaId"]));
    ui->fcoNro->setText(CStr(rs["fcoNro"]));
    const QString nroGuardado = CStr(rs["fcoNro"]);
    if (!rs["fcoFecha"].isNull()) ui->fcoFecha->setText(formatDate(rs["fcoFecha"].toDate()));
    if (!rs["fcoFechaIngreso"].isNull()) ui->fcoFechaIngreso->setText(formatDate(rs["fcoFechaIngreso"].toDate()));
    ui->txtBonificacion->setText(CStr(rs["fcoBonif"]));
    // The stored amounts in the amount format, as the boxes' computed totals show theirs.
    ui->fcoNoGrabado->setText(importe(CCur(rs["fcoNoGrabado"])));
    ui->fcoRetIVA->setText(importe(CCur(rs["fcoRetIVA"])));
    ui->fcoRetIBrutos->setText(importe(CCur(rs["fcoRetIBrutos"])));
    strObservacion = CStr(rs["fcoObservacion"]).trimmed();
    m_factura->strLetraDefault = CStr(rs["tptLetra"]);
    m_factura->IniciaGrillaProductos(ui->grdProductos, prov, m_factura->strLetraDefault);
    m_factura->setFactura(intFacturaId);
    m_factura->setImpuestos(intFacturaId);
    const QStringList partes = nroGuardado.split(QLatin1Char('-'));
    if (partes.size() == 2) {
        ui->txtPtoVta->setText(partes[0]);
        ui->txtNro->setText(partes[1]);
    }
    ui->fcoNro->setText(nroGuardado);
    recomputar();
    ui->fcoTotal->setText(importe(CCur(rs["fcoTotal"])));
    ui->Command2->setVisible(false);
    ui->cmdGuardar->setVisible(false);
    ui->cmdLimpiar->setVisible(false);
    ui->cmdEliminar->setVisible(true);
    ui->frmFacB->setEnabled(false);
    ui->Frame1->setEnabled(false);
    ui->frmProductos_0->setEnabled(false);
    ui->frmProductos_1->setEnabled(false);
}

void frmCompraCargarFactura::eliminar()
{
    const int res = m_factura->deleteFactura(intFacturaId);
    if (res > 0) MsgBox(QStringLiteral("La factura se ha eliminado"), vbInformation);
    else if (res != -1 && res != -2) MsgBox(clsAppComprasFacturas::messageForCode(res), vbCritical);
    close();
}

bool frmCompraCargarFactura::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        if (o == ui->txtPrecioU) m_tmpPrecioUnit = amount(ui->txtPrecioU);
        // Back from a message the clerk goes on with the same entry.
        const auto why = static_cast<QFocusEvent*>(e)->reason();
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) {
            if (o == ui->txtDtoImporte || o == ui->txtSubTotalRealDto) {
                m_importeDtoAntes = ui->txtDtoImporte->text();
                m_subTotalRealDtoAntes = ui->txtSubTotalRealDto->text();
            }
        }
        // The lookup and reason boxes select their text, so that typing replaces it.
        for (QLineEdit* t : {ui->txtCod, ui->txtBarCode, ui->txtCodPrv, ui->txtProd, ui->txtDescrip, ui->txtRecargo,
                             ui->txtOtrosImpuestos, ui->txtCodigo, ui->txtPtoVta, ui->txtNro, ui->txtCantVtos})
            if (o == t) {
                t->selectAll();
                QTimer::singleShot(0, t, [t] { if (t->hasFocus()) t->selectAll(); });
            }
        if (o == ui->cboProd && ui->cboProd->count() > 0) ui->cboProd->setCurrentRow(0);
    } else if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // The further-discount chain takes a typed point as the decimal comma ("2.5" is 2,5 %).
        if (o == ui->txtMasDtos && k->text() == QLatin1String(".")) {
            ui->txtMasDtos->insert(QStringLiteral(","));
            return true;
        }
        if (o == ui->grdProductos && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            runGuarded([this] { siguienteRenglon(); });
            return QWidget::eventFilter(o, e);
        }
        if (o == ui->txtCod && k->key() == Qt::Key_Escape) {
            ui->cmdGuardar->setFocus();
            return true;
        }
        if ((o == ui->txtCodPrv || o == ui->txtProd) && k->key() == Qt::Key_Down && ui->cboProd->isVisible()) {
            ui->cboProd->setFocus();
            return true;
        }
        if (o == ui->cboProd) {
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                runGuarded([this] { productoElegidoConEnter(); });
                return true;
            }
            // Any other typed key (Escape too) goes back to the description; arrows stay.
            if (k->key() == Qt::Key_Escape || (!k->text().isEmpty() && k->text().at(0).isPrint())) {
                ui->txtProd->setFocus();
                return true;
            }
        }
    } else if (e->type() == QEvent::KeyRelease) {
        if (o == ui->txtCodPrv) runGuarded([this] { buscarPorCodigoProveedor(); });
        else if (o == ui->txtProd) runGuarded([this] { buscarPorDescripcion(); });
    } else if (e->type() == QEvent::MouseButtonDblClick && (o == ui->frmProductos_0 || o == ui->frmProductos_1)) {
        expandirPanel(o == ui->frmProductos_0 ? 0 : 1);
        return true;
    } else if (e->type() == QEvent::FocusOut) {
        // A message box or another window taking the focus is not the clerk leaving a box of
        // the derived discount: deriving then would run twice under the message.
        const auto why = static_cast<QFocusEvent*>(e)->reason();
        if ((why == Qt::ActiveWindowFocusReason || why == Qt::PopupFocusReason)
            && (o == ui->txtDto || o == ui->txtDtoImporte || o == ui->txtSubTotalRealDto || o == ui->txtSubTotalReal))
            return QWidget::eventFilter(o, e);
        runGuarded([this, o, why] {
            if (o == ui->txtCodigo) codigoSalio();
            else if (o == ui->txtCod) productoPorCodigo();
            else if (o == ui->txtBarCode) productoPorCodigoBarras();
            else if (o == ui->txtDto) descuentoDesdePorcentaje();
            else if (o == ui->txtDtoImporte) descuentoDesdeImporte();
            else if (o == ui->txtSubTotalRealDto) descuentoDesdeSubTotalReal();
            else if (o == ui->txtSubTotalReal) recargoDesdeSubTotalReal();
            else if (o == ui->txtPrecioU) precioUSalio();
            else if (o == ui->txtPtoVta || o == ui->txtNro) {
                auto* t = static_cast<QLineEdit*>(o);
                if (t->text().trimmed().isEmpty()) t->setText(QStringLiteral("0"));
            } else if (o == ui->txtMasDtos) {
                calculaTotalRenglon();
                // The chain is the last discount: the quantity comes next.
                if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) ui->TXTCANT->setFocus();
            } else if (o == ui->txtCantVtos) {
                // The count of due dates is at least one: what is not a number, or 0, becomes 1.
                double n = 0;
                if (!parseNumber(ui->txtCantVtos->text().trimmed(), &n) || n == 0) ui->txtCantVtos->setText(QStringLiteral("1"));
            } else if (o == ui->txtPrecio || o == ui->dto1 || o == ui->dto2 || o == ui->dto3 || o == ui->dto4 || o == ui->dto5
                       || o == ui->TXTCANT) {
                calculaTotalRenglon();
            } else if (o == ui->fcoNoGrabado || o == ui->txtIngBrutos || o == ui->fcoRetIVA || o == ui->fcoRetIBrutos
                       || o == ui->txtOtrasTasas) {
                calculaTotal();
            }
        });
    }
    return QWidget::eventFilter(o, e);
}

} // namespace qv
