/*
 * Finds a product by code or by name, lists its dispatches in a grid, and adds, renumbers, deletes
 * or reports on them. The chosen product is kept in ProductoId, with -1 for none, and buscar and
 * cargar refuse to work while it is -1. The rows live in m_prod->rsDespachos, which the grid shows
 * and which the row actions index by grid row. Changes go through m_prod, where a result of zero
 * or less is a failure and -20 gets the sinPermiso text.
 */
#include "stock/tools/frmStockDepachos.h"
#include "products/ProductCode.h"
#include "ui_frmStockDepachos.h"

#include "core/InputBoxes.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "products/clsAppStockProducto.h"
#include "stock/StockGrid.h"
#include "stock/tools/StockToolsReports.h"
#include "stock/tools/ToolsGrid.h"

#include <QKeyEvent>
#include <QTimer>

namespace qv {

frmStockDepachos::frmStockDepachos(QWidget* parent) : StockDialog(parent), ui(std::make_unique<Ui::frmStockDepachos>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    ui->cboProd->hide();
    connect(ui->Command3, &QPushButton::clicked, this, [this] { runGuarded([this] { buscar(); }); });
    connect(ui->cmdAgrContac, &QPushButton::clicked, this, [this] { runGuarded([this] { cargar(); }); });
    connect(ui->Command1, &QPushButton::clicked, this, [this] { runGuarded([this] { verDespacho(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
    connect(ui->txtProd, &QLineEdit::textEdited, this, [this] { runGuarded([this] { buscarNombre(); }); });
    connect(ui->cboProd, &QListWidget::itemClicked, this, [this] { runGuarded([this] { elegirItem(true); }); });
    connect(ui->cboProd, &QListWidget::itemDoubleClicked, this, [this] { runGuarded([this] { elegirItem(false); }); });
    // The filter receives the events of these widgets before they do. The code lookup, the default
    // values, Delete in the grid and the Enter handling all depend on a widget being in this list.
    for (QWidget* w : {static_cast<QWidget*>(ui->txtCod), static_cast<QWidget*>(ui->txtProd), static_cast<QWidget*>(ui->txtCant),
                       static_cast<QWidget*>(ui->txtNroDespacho), static_cast<QWidget*>(ui->cboProd),
                       static_cast<QWidget*>(ui->DataGrid1)})
        w->installEventFilter(this);
    // The quantity takes whole units by the shared rule: "2.5" and "2,5" are refused in words.
    markNumberBox(ui->txtCant, QStringLiteral("Cantidad"), NumberWhole);
}

frmStockDepachos::~frmStockDepachos() = default;

void frmStockDepachos::load()
{
    // Only the first load runs initForm. A second run would set ProductoId back to -1 and replace
    // m_prod together with its rows.
    if (m_cargado) return;
    m_cargado = true;
    initForm();
}

void frmStockDepachos::initForm()
{
    ProductoId = -1;
    ui->txtCant->setText(QStringLiteral("0"));
    ui->txtNroDespacho->setText(QStringLiteral("0"));
    m_prod = std::make_unique<clsAppStockProducto>();
    // The row set is prepared before bindGrilla, which hands rsDespachos to the grid, so the form
    // opens with the grid already bound.
    m_prod->IniciaGrillaDespachos();
    bindGrilla();
}

void frmStockDepachos::bindGrilla()
{
    stock::ToolsGridModel* m = stock::bindToolsGrid(ui->DataGrid1, m_prod->rsDespachos, {4});
    const int anchos[] = {0, 4500, 1100, 1100, 1100, 1000, 1000};
    // Column 0 holds the dispatch id that the store calls need. It stays in each row but is hidden
    // below, so the loop starts at 1 and the first width is only a placeholder.
    for (int c = 1; c < 7; ++c) stock::setColumnWidthTwips(ui->DataGrid1, c, anchos[c]);
    ui->DataGrid1->setColumnHidden(0, true);
    // A corrected number is stored once the user confirms it; the store's refusal is said.
    m->commit = [this](int row, int, const QVariant& v) -> QVariant {
        const QString nro = v.toString().trimmed();
        if (MsgBox(QStringLiteral("Desea actualizar el despacho?"), vbYesNo) != vbYes) return v.toString();
        const int rta = m_prod->setNroDespacho(CLng(m_prod->rsDespachos->at(row, 0)), nro);
        if (rta <= 0) {
            MsgBox(rta == -20 ? stock::sinPermiso() : QStringLiteral("No se pudo actualizar el despacho"), vbCritical);
            return {};
        }
        return nro;
    };
}

void frmStockDepachos::buscar()
{
    if (ProductoId == -1) {
        MsgBox(QStringLiteral("Debe seleccionar un producto"), vbCritical);
        return;
    }
    // The row set is prepared anew before the product's rows are loaded. The grid is then bound
    // again, which also restores the column widths and the commit handler.
    m_prod->IniciaGrillaDespachos();
    m_prod->setGrillaDespachoByProd(ProductoId);
    bindGrilla();
}

void frmStockDepachos::cargar()
{
    int cant = 0;
    double d = 0;
    // Text that does not parse leaves cant at 0, so the check below refuses it just like a typed
    // 0.
    if (parseNumber(ui->txtCant->text(), &d)) cant = int(d);
    if (cant == 0) {
        MsgBox(QStringLiteral("La cantidad debe ser mayor que cero"), vbCritical);
        return;
    }
    const QString nro = ui->txtNroDespacho->text().trimmed();
    if (nro.isEmpty() || nro == QLatin1String("0")) {
        MsgBox(QStringLiteral("Numero de despacho no puede ser cero"), vbCritical);
        return;
    }
    if (ProductoId == -1) {
        MsgBox(QStringLiteral("Debe seleccionar un producto"), vbCritical);
        return;
    }
    if (MsgBox(QStringLiteral("Desea agregar el despacho?"), vbYesNo) == vbYes) {
        const int rta = m_prod->addNroDespacho(ProductoId, ui->txtNroDespacho->text(), cant);
        if (rta <= 0) MsgBox(rta == -20 ? stock::sinPermiso() : QStringLiteral("No se pudo agregar el despacho"), vbCritical);
    }
    // Runs after a yes, a no or a refused store, so the grid shows the product's dispatches as
    // they are stored now.
    buscar();
}

void frmStockDepachos::verDespacho()
{
    const int row = stock::currentGridRow(ui->DataGrid1);
    if (row < 0) {
        MsgBox(QStringLiteral("Seleccione un despacho"), vbCritical);
        return;
    }
    const QVariant usado = m_prod->rsDespachos->at(row, 6);
    // Null is tested first so that CCur is not given one. Null and zero both mean that nothing was
    // used, and the report is not opened for them.
    if (usado.isNull() || CCur(usado).isZero()) {
        MsgBox(QStringLiteral("El despacho no fue utilizado"), vbCritical);
        return;
    }
    stock::ToolsReport r;
    r.id = CLng(m_prod->rsDespachos->at(row, 0));
    r.reportName = QStringLiteral("rptStockUsoDespacho.rpt");
    r.caption = QStringLiteral("Uso de Despacho");
    stock::openToolsReport(r);
}

bool frmStockDepachos::eliminar(int row)
{
    // With no current row the caller passes a negative number. Such a row, or one past the end,
    // returns false before any question is asked.
    if (row < 0 || row >= m_prod->rsDespachos->RecordCount()) return false;
    if (MsgBox(QStringLiteral("Desea eliminar el despacho?"), vbYesNo) != vbYes) return false;
    const int rta = m_prod->delNroDespacho(CLng(m_prod->rsDespachos->at(row, 0)));
    if (rta <= 0) {
        MsgBox(rta == -20 ? stock::sinPermiso() : QStringLiteral("No se puede eliminar el despacho"), vbCritical);
        return false;
    }
    // The row leaves the local set only after the store has accepted the deletion, and the refresh
    // makes the grid follow without another query.
    m_prod->rsDespachos->removeRow(row);
    stock::refreshToolsGrid(ui->DataGrid1);
    MsgBox(QStringLiteral("Despacho Eliminado"), vbInformation);
    return true;
}

void frmStockDepachos::codigoLostFocus()
{
    // An emptied code drops the product but leaves the name box alone, while an unknown code
    // further down clears the name as well.
    if (ui->txtCod->text().isEmpty()) {
        ProductoId = -1;
        return;
    }
    Recordset rs = MainFunctions().BuscarProductoPorCodigo(ui->txtCod, QStringLiteral("getProductoAllByCod"));
    if (rs.eof()) {
        ProductoId = -1;
        ui->txtProd->clear();
    } else {
        ProductoId = CLng(rs.value(QStringLiteral("prdProductoId")));
        ui->txtProd->setText(CStr(rs.value(QStringLiteral("prdNombre"))));
    }
}

void frmStockDepachos::buscarNombre()
{
    const QString texto = ui->txtProd->text();
    if (texto.trimmed().size() < 3) return;
    // A plus sign separates up to three name fragments. "mesa + roja" gives "mesa", "roja" and an
    // empty third one, because value() returns an empty string past the end. With four or more
    // parts no query runs and the list keeps its items.
    const QStringList partes = texto.split(QLatin1Char('+'));
    if (partes.size() <= 3)
        MainFunctions().llenaLst(ui->cboProd, QStringLiteral("getProductosNombreLikeTresTodosImportados"),
                                 QVariantList{0, partes.value(0).trimmed(), partes.value(1).trimmed(), partes.value(2).trimmed()});
    ui->cboProd->setVisible(ui->cboProd->count() > 0);
}

// The item carries only the product id, so name and code are read from the database. A single
// click passes true and fills the code box too; a double click passes false and leaves it.
void frmStockDepachos::elegirItem(bool conCodigo)
{
    QListWidgetItem* it = ui->cboProd->currentItem();
    if (!it) return;
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoById"), {it->data(Qt::UserRole).toInt()});
    if (rs.eof()) {
        ProductoId = -1;
        ui->txtProd->clear();
        ui->txtCod->clear();
        return;
    }
    ProductoId = CLng(rs.value(QStringLiteral("prdProductoId")));
    ui->txtProd->setText(CStr(rs.value(QStringLiteral("prdNombre"))));
    if (conCodigo) ui->txtCod->setText(CStr(rs.value(QStringLiteral("codigo"))));
}

bool frmStockDepachos::eventFilter(QObject* o, QEvent* e)
{
    auto* le = qobject_cast<QLineEdit*>(o);
    // The box handles the focus event only after this filter returns and could change the
    // selection then, so selectAll waits for the next pass of the event loop. With the box as
    // context, the call is dropped if the box is destroyed first.
    if (le && e->type() == QEvent::FocusIn) QTimer::singleShot(0, le, &QLineEdit::selectAll);
    if (e->type() == QEvent::FocusOut) {
        if (o == ui->txtCod) runGuarded([this] { codigoLostFocus(); });
        if (o == ui->txtCant) {
            double d = 0;
            // Unreadable text and values below 1 become 1, so the "0" set by initForm turns into 1
            // once the box has been entered and left.
            if (!parseNumber(ui->txtCant->text(), &d) || d < 1) ui->txtCant->setText(QStringLiteral("1"));
        }
        if (o == ui->txtNroDespacho && ui->txtNroDespacho->text().isEmpty()) ui->txtNroDespacho->setText(QStringLiteral("0"));
    }
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (o == ui->DataGrid1 && k->key() == Qt::Key_Delete) {
            runGuarded([this] { eliminar(stock::currentGridRow(ui->DataGrid1)); });
            return true;
        }
        if (o == ui->cboProd) {
            if (enter) {
                if (QListWidgetItem* it = ui->cboProd->currentItem()) {
                    ui->txtProd->setText(it->text());
                    ProductoId = it->data(Qt::UserRole).toInt();
                    ui->cboProd->hide();
                }
            }
            // Enter and any key that carries text move the focus to Command3, but only Enter is
            // consumed. Arrow keys carry no text and go on to the list, so they still move the
            // selection.
            if (enter || !k->text().isEmpty()) {
                ui->Command3->setFocus();
                return enter;
            }
            return false;
        }
        if (o == ui->txtProd && k->key() == Qt::Key_Down && ui->cboProd->isVisible()) {
            ui->cboProd->setFocus();
            if (ui->cboProd->count() > 0) ui->cboProd->setCurrentRow(0);
            return true;
        }
        // Keys that teclaDeCodigo refuses are swallowed here. Escape is exempt so that it still
        // reaches the base filter and the dialog.
        if (o == ui->txtCod && k->key() != Qt::Key_Escape && !products::teclaDeCodigo(k)) return true;
        // Enter is consumed as well as turned into a Tab, since a QDialog would otherwise press
        // its default button. Leaving the box this way also triggers the focus-out steps above.
        if (enter && qobject_cast<QLineEdit*>(o)) {
            stock::sendTab(this);
            return true;
        }
    }
    return StockDialog::eventFilter(o, e);
}

} // namespace qv
