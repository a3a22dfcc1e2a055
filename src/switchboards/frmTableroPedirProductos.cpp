#include "switchboards/frmTableroPedirProductos.h"
#include "ui_frmTableroPedirProductos.h"

#include "core/CantidadProducto.h"
#include "core/EscapeGuard.h"
#include "core/InputBoxes.h"
#include "core/FormControls.h"
#include "core/EnterAsTab.h"
#include "core/modConect.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Skin.h"
#include "core/WaitCursor.h"
#include "core/clsMainFunctions.h"
#include "reports/frmAppObservacion.h"
#include "core/CellDelegate.h"
#include "core/DocumentGridModel.h"
#include "core/modConectErrors.h"
#include "sales/stockpile/StockpileCommon.h"
#include "stock/ProductSearch.h"
#include "switchboards/clsAppVentasTablero.h"
#include "stock/StockGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QShowEvent>

namespace qv {

namespace {
// The "Pedido" cell takes what a quantity box takes: a number, never below zero. A refused text
// leaves the cell as it was and is said once the grid is done with its editor.
bool pedidoAdmitido(const QString& field, const QVariant& value)
{
    if (field != QLatin1String("Pedido") || value.typeId() != QMetaType::QString) return true;
    const QString problema = numberProblem(value.toString().trimmed(), NumberDecimals, QStringLiteral("Pedido"));
    if (problema.isEmpty()) return true;
    showAfterCommit(problema, vbCritical);
    return false;
}
} // namespace

namespace {
Currency monto(const QLineEdit* box)
{
    Currency c;
    return parseAmount(box->text().trimmed(), &c) ? c : Currency();
}
// Amounts in the boxes as in the grids ("20.800,00"); read back by the amount reader.
QString texto(Currency c) { return stock::gridNumberText(c); }
Currency celda(const Recordset& rs, int row, const char* field)
{
    const QVariant v = rs.at(row, rs.fieldIndex(QLatin1String(field)));
    if (v.isNull() || !v.isValid()) return Currency();
    if (v.typeId() == QMetaType::QString) {
        Currency c;
        return parseAmount(v.toString(), &c) ? c : Currency();
    }
    return Currency::fromVariant(v);
}
} // namespace

frmTableroPedirProductos::frmTableroPedirProductos(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmTableroPedirProductos>())
{
    ui->setupUi(this);
    // Escape with typed data that is not stored asks before the window closes.
    installEscapeGuard(this);
    installEnterAsTab(this);
    for (QWidget* w : {static_cast<QWidget*>(ui->txtPrecioU), static_cast<QWidget*>(ui->txtparcial),
                       static_cast<QWidget*>(ui->txtselec), static_cast<QWidget*>(ui->cboProd)})
        w->setVisible(false);
    // Whole units; a key that is not a digit is refused in words.
    // A product sold by length takes decimals, one sold in whole units whole numbers (the grid's rule).
    markProductQuantityBox(ui->txtCantidad, [this] { return m_productoId; });
    connect(ui->txtCantidad, &QLineEdit::editingFinished, this, [this] {
        if (monto(ui->txtCantidad) <= Currency()) ui->txtCantidad->setText(QStringLiteral("1"));
    });
    acopio::conectarProducto(this, ui->txtCod, ui->txtBarCode, ui->txtCodPrv, ui->txtProd, ui->cboProd,
                             [this](const acopio::Producto& p) {
                                 m_productoId = p.id;
                                 if (p.id < 0) {
                                     for (QLineEdit* b : {ui->txtCant, ui->txtProd, ui->txtCod}) b->clear();
                                     ui->txtPrecioU->setText(QStringLiteral("0"));
                                     return;
                                 }
                                 if (!p.codigo.isEmpty()) ui->txtCod->setText(p.codigo);
                                 if (!p.nombre.isEmpty()) ui->txtProd->setText(p.nombre.trimmed());
                                 if (p.origen == acopio::Origen::Codigo) {
                                     // Found by its code: the name is shown with the product's content.
                                     const Recordset all = CallProcedureRecordset(QStringLiteral("getProductoAllByCod"), {ui->txtCod->text()});
                                     const int c = all.fieldIndex(QStringLiteral("prdCantidad"));
                                     if (all.RecordCount() > 0 && c >= 0)
                                         ui->txtProd->setText(p.nombre.trimmed() + QStringLiteral(" - ") + CStr(all.at(0, c)));
                                 }
                                 ui->txtCant->setText(texto(Currency::fromDouble(m_tablero->getExistenciaStockTotal(p.id))));
                                 ui->txtPrecioU->setText(texto(m_tablero->getPreciosByLista(p.id, m_tablero->cloCatalogoId)));
                             }, 3, QStringLiteral("getProductosNombreSinServiciosLike"));
    acopio::teclasListaProductos(this, ui->txtCodPrv, ui->txtProd, ui->cboProd, ui->txtparcial, ui->txtselec, ui->txtCantidad);
    // Esc in the code box goes to "Guardar" instead of closing the window.
    stock::attachProductCodeKeys(ui->txtCod, ui->cmdGuardar); // Escape to Guardar; only a code's characters
    // The code, supplier code, description and stock headers sort the lines.
    connect(ui->grdProductos->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        if (m_tablero) runGuarded([this, c] { m_tablero->ordenarPedidoPorColumna(c, ui->grdProductos); });
    });
    // The product search of the purchases' list.
    stock::attachProductSearchKeys(ui->txtCod, [] { return stock::listaBusquedaCompras(); }, 2);
    auto boton = [this](QPushButton* b, std::function<void()> f) {
        connect(b, &QPushButton::clicked, this, [f] { runGuarded(f); });
    };
    boton(ui->Command4, [this] { tomarTablero(); });
    boton(ui->cmdAgrContac, [this] { agregar(); });
    boton(ui->cmdGuardar, [this] { guardar(false); });
    boton(ui->Command1, [this] { guardar(true); });
    boton(ui->cmdEliminar, [this] { eliminar(); });
    boton(ui->cmdLimpiar, [this] {
        MainFunctions().LimpiaCtlForm(this);
        initForm();
    });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
}

frmTableroPedirProductos::~frmTableroPedirProductos()
{
    for (QObject* c : findChildren<QObject*>()) c->blockSignals(true);
}

bool frmTableroPedirProductos::eventFilter(QObject* o, QEvent* e)
{
    return QDialog::eventFilter(o, e);
}

void frmTableroPedirProductos::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmTableroPedirProductos::initForm()
{
    markEscapeGuardClean(this);
    WaitCursor wait;
    applyUserSkin(this);
    ui->Frame1->setEnabled(true);
    ui->frmProductos->setEnabled(false);
    m_tablero = std::make_unique<clsAppVentasTablero>();
    m_tablero->IniciaGrillaOtrosGastos(ui->DataGrid1);
    vImporteActual = Currency();
    m_productoId = 0;
    ui->txtActual->setText(QStringLiteral("0"));
    ui->txtLista->clear();
    ui->txtNota->clear();
    ui->txtPrecioU->setText(QStringLiteral("0"));
    MainFunctions().llenacbo(ui->cboTableros, QStringLiteral("getVentasTablerosConfirmados"));
    m_tablero->IniciaGrillaProductosPedido(ui->grdProductos, 0);
    ui->cmdEliminar->setVisible(vAccion == 3);
    for (QWidget* b : {ui->cmdGuardar, ui->Command1, ui->cmdLimpiar}) b->setVisible(vAccion != 3);
    if (vAccion == 3) {
        m_tablero->loadPedidoStock(intRemitoId);
        MainFunctions().setComboBox(ui->cboTableros, m_tablero->talTableroId);
        ui->txtNota->setPlainText(m_tablero->tddDesc);
        ui->Frame1->setEnabled(false);
        ui->frmProductos->setEnabled(false);
        return;
    }
    if (DocumentGridModel* m = m_tablero->productosModel()) {
        m->setCommitCheck([](int, const QString& field, const QVariant& value) { return pedidoAdmitido(field, value); });
        connect(m, &DocumentGridModel::cellCommitted, this,
                [this](int row, const QString& field) { runGuarded([this, row, field] { celdaEditada(row, field); }); });
    }
}

void frmTableroPedirProductos::tomarTablero()
{
    // With no confirmed job in the list there is nothing to choose: say so, not that a field is blank.
    if (ui->cboTableros->count() == 0) {
        MsgBox(QStringLiteral("No hay tableros confirmados: confirme un tablero para pedir sus materiales."), vbInformation);
        return;
    }
    if (!MainFunctions().ValidarCbo(ui->cboTableros, QStringLiteral("Origen"))) {
        ui->cboTableros->setFocus();
        return;
    }
    WaitCursor wait;
    const int id = MainFunctions().GetCboValor(ui->cboTableros);
    m_tablero->load(id);
    ui->txtLista->setText(m_tablero->cloNombre);
    m_tablero->IniciaGrillaProductosPedido(ui->grdProductos, id);
    if (DocumentGridModel* m = m_tablero->productosModel()) {
        m->setCommitCheck([](int, const QString& field, const QVariant& value) { return pedidoAdmitido(field, value); });
        connect(m, &DocumentGridModel::cellCommitted, this,
                [this](int row, const QString& field) { runGuarded([this, row, field] { celdaEditada(row, field); }); });
    }
    ui->Frame1->setEnabled(false);
    ui->frmProductos->setEnabled(true);
    ui->txtCod->setFocus();
    ui->txtSubTotalParcial->setText(texto(m_tablero->dblSubTotalParcial));
    ui->txtPresupuestado->setText(texto(m_tablero->talImporteSinIva));
    setTotales();
}

void frmTableroPedirProductos::agregar()
{
    if (m_productoId <= 0) return;
    if (!MainFunctions().ValidarTxt(ui->txtCantidad, QStringLiteral("Cantidad"))) return;
    if (!checkProductQuantityBox(ui->txtCantidad)) return;
    // The quantity as the box shows it (a refused key gives the box back its value).
    double cant = 0;
    if (!readNumberBox(ui->txtCantidad, &cant)) return;
    Recordset& rs = *m_tablero->rsProductos;
    const int linea = m_tablero->getExistProducByProdId(m_productoId);
    bool fuera = linea == 0;
    if (!fuera) {
        const int r = rs.AbsolutePosition();
        // Beyond what is left of the job's line: the whole quantity goes outside the job.
        if (celda(rs, r, "Entregado") + Currency::fromDouble(cant) > celda(rs, r, "Cant.")) fuera = true;
        else m_tablero->addProductoPedido(linea, m_productoId, ui->txtCod->text(), ui->txtProd->text(), cant, QString(), monto(ui->txtPrecioU));
    }
    if (fuera) {
        m_tablero->addProductoPedido(0, m_productoId, ui->txtCod->text(), ui->txtProd->text(), cant, QString(), monto(ui->txtPrecioU));
    }
    calculaTotalRenglon(rs.AbsolutePosition());
    limpiarProducto();
}

void frmTableroPedirProductos::limpiarProducto()
{
    for (QLineEdit* b : {ui->txtCod, ui->txtBarCode, ui->txtCodPrv, ui->txtCantidad}) b->clear();
    for (QLineEdit* b : {ui->txtPrecioU, ui->txtCant, ui->txtStockTotal}) b->setText(QStringLiteral("0"));
    ui->cboProd->setCurrentItem(nullptr);
    ui->cboProd->setVisible(false);
    ui->txtProd->setText(ui->txtparcial->text());
    ui->txtCod->setFocus();
}

void frmTableroPedirProductos::celdaEditada(int row, const QString& field)
{
    if (field != QStringLiteral("Pedido")) return;
    Recordset& rs = *m_tablero->rsProductos;
    const int c = rs.fieldIndex(field);
    const QVariant v = rs.at(row, c);
    Currency pedido;
    if (v.typeId() == QMetaType::QString && !parseAmount(v.toString(), &pedido)) rs.setAt(row, c, QVariant::fromValue(Currency()));
    // A line outside the job has no job quantity to check against.
    const bool delTablero = CLng(rs.at(row, rs.fieldIndex(QStringLiteral("ID")))) != 0;
    if (delTablero && celda(rs, row, "Entregado") + celda(rs, row, "Pedido") > celda(rs, row, "Cant.")) {
        rs.setAt(row, c, QVariant::fromValue(Currency()));
        MsgBox(QStringLiteral("Cantidad insuficiente"), vbCritical);
    }
    if (DocumentGridModel* m = m_tablero->productosModel()) m->refresh();
    calculaTotalRenglon(row);
}

// The request's value is worked out again from its lines as they stand (quantity asked times the
// line's price), never moved by the difference an earlier step left.
void frmTableroPedirProductos::calculaTotalRenglon(int /*row*/)
{
    vImporteActual = m_tablero->getImportePedido();
    ui->txtActual->setText(texto(vImporteActual));
    setTotales();
}

void frmTableroPedirProductos::setTotales()
{
    ui->txtDisponible->setText(texto(m_tablero->talImporteSinIva - m_tablero->dblSubTotalParcial - monto(ui->txtActual)));
    // After every change of the lines: no code or quantity of them is cut.
    widenColumnsToFit(ui->grdProductos);
}

void frmTableroPedirProductos::guardar(bool imprimir)
{
    if (m_tablero->getProductosCount() == 0) {
        MsgBox(QStringLiteral("Debe ingresar un articulo al remito"), vbInformation);
        return;
    }
    if (!MainFunctions().ValidarCbo(ui->cboTableros, QStringLiteral("tablero"))) {
        ui->cboTableros->setFocus();
        return;
    }
    // What is left of the job's amount, from the lines as they stand now.
    calculaTotalRenglon(-1);
    int autorizar = 0;
    QString motivo;
    if (monto(ui->txtDisponible) < Currency()) {
        autorizar = 1;
        reports::NoteRequest q;
        q.opener = this;
        q.title = QStringLiteral("Motivo del pedido");
        q.message = QStringLiteral("El pedido supera el importe disponible del tablero y quedará pendiente de autorización. "
                                   "Ingrese el motivo.");
        const auto r = reports::askNote(q);
        if (r.boolExito) motivo = r.strMsg;
    }
    int res = 0;
    {
        WaitCursor wait;
        res = m_tablero->addPedidoProductos(MainFunctions().GetCboValor(ui->cboTableros), ui->txtNota->toPlainText(), autorizar, motivo);
    }
    if (res <= 0) return; // the object said why; the request stays on the window
    MsgBox(autorizar ? QStringLiteral("Pedido de productos Nro %1 guardado: queda pendiente de autorización").arg(res)
                     : QStringLiteral("Pedido de productos Nro %1 guardado correctamente").arg(res),
           vbInformation);
    if (imprimir) {
        close();
        acopio::imprimir(res, QStringLiteral("rptTablerosPedidoProductos.rpt"), QStringLiteral("Pedido de Productos"));
        return;
    }
    MainFunctions().LimpiaCtlForm(this);
    // The set-up starts a new request before it reads its lists again.
    runAfterSave(QStringLiteral("el pedido de productos Nro %1").arg(res), [&] { initForm(); });
    ui->cboTableros->setFocus();
}

void frmTableroPedirProductos::eliminar()
{
    bool ok = false;
    {
        WaitCursor wait;
        ok = m_tablero->deletePedidoStock(intRemitoId);
    }
    // A request with deliveries is not deleted: say so rather than report a deletion.
    if (!ok) {
        MsgBox(QStringLiteral("El pedido ya tiene entregas y no se puede eliminar"), vbExclamation);
        return;
    }
    MsgBox(QStringLiteral("El remito se eliminó correctamente"), vbInformation);
    close();
}

} // namespace qv
