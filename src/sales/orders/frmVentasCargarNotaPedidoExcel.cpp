/*
 * Creates orders for one customer from a sheet of an Excel workbook. Choosing a customer, by code
 * or from the combo, fills the seller, carrier, address, discount and price list. Command4_Click
 * then checks debt and pending lines before it enables the products frame, while Command3_Click
 * and Command6_Click let the user go past a warning. Command2_Click picks the workbook and lists
 * its sheets, and Command5_Click validates the choices and hands everything to m_pedido. A combo
 * index of -1 means "not chosen" throughout.
 */
#include "sales/orders/frmVentasCargarNotaPedidoExcel.h"
#include "ui_frmVentasCargarNotaPedidoExcel.h"

#include "core/SavingButtons.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Recordset.h"
#include "core/Skin.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "sales/orders/clsAppVentasNotaPedido.h"
#include "core/WindowRegistry.h"

#include <QApplication>
#include <QEvent>
#include <QLocale>

namespace qv {

namespace {

// Reads a named column of the first row, so the caller must know that the recordset has one. A
// column that is not there gives a null QVariant, which callers handle like a null value in the
// database.
QVariant columna(const Recordset& rs, const QString& name)
{
    const int c = rs.fieldIndex(name);
    return c < 0 ? QVariant() : rs.at(0, c);
}

} // namespace

frmVentasCargarNotaPedidoExcel::frmVentasCargarNotaPedidoExcel(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::frmVentasCargarNotaPedidoExcel>())
{
    ui->setupUi(this);
    // Each opening starts afresh: the window is released when it closes.
    WindowRegistry::releaseOnClose(this);
    ui->claDate->setVisible(false);
    ui->txtCodigo->installEventFilter(this);
    ui->cboCliente->installEventFilter(this);
    // Installed after ours, so the type-ahead step sees the focus leaving first.
    wireComboFilter(ui->cboCliente);
    // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex. Code
    // that selects a customer itself therefore has to call cboCliente_Click, as
    // txtCodigo_LostFocus does.
    connect(ui->cboCliente, &QComboBox::activated, this, [this] { runGuarded([this] { cboCliente_Click(); }); });
    connect(ui->Command4, &QPushButton::clicked, this, [this] { runGuarded([this] { Command4_Click(); }); });
    connect(ui->Command3, &QPushButton::clicked, this, [this] { runGuarded([this] { Command3_Click(); }); });
    connect(ui->Command6, &QPushButton::clicked, this, [this] { runGuarded([this] { Command6_Click(); }); });
    connect(ui->Command2, &QPushButton::clicked, this, [this] { runGuarded([this] { Command2_Click(); }); });
    connect(ui->Command5, &QPushButton::clicked, this, [this] { runGuarded([this] { Command5_Click(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmVentasCargarNotaPedidoExcel::~frmVentasCargarNotaPedidoExcel() = default;

void frmVentasCargarNotaPedidoExcel::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Only the first show loads the combos; a repeated one would wipe the customer and the choices
    // already made.
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmVentasCargarNotaPedidoExcel::initForm()
{
    applyUserSkin(this);
    m_pedido = std::make_unique<clsAppVentasNotaPedido>();
    // This is the date Command5_Click sends with the orders. The calendar and txtDate are filled
    // from it.
    m_fechaEntrega = QDate::currentDate();
    ui->claDate->setSelectedDate(m_fechaEntrega);
    MainFunctions().llenacbo(ui->cboCliente, QStringLiteral("getClientes"), QVariantList{0});
    MainFunctions().llenacbo(ui->cboLista, QStringLiteral("getCatalogos"));
    MainFunctions().llenacbo(ui->cboVendedor, QStringLiteral("getVendedores"));
    MainFunctions().llenacbo(ui->cboTransporte, QStringLiteral("getTransporte"));
    // Filling a combo may leave an entry selected, so all four are reset. Otherwise an entry
    // nobody chose would pass the checks in Command5_Click.
    for (QComboBox* c : {ui->cboCliente, ui->cboLista, ui->cboVendedor, ui->cboTransporte}) c->setCurrentIndex(-1);
    ui->fraDatosCliente->setEnabled(true);
    ui->frmAvisoDeuda->setVisible(false);
    ui->frmAviso->setVisible(false);
    ui->txtDate->setText(QLocale().toString(m_fechaEntrega, QLocale::ShortFormat));
    // The products frame stays disabled until the customer has been accepted through one of the
    // three buttons.
    ui->frmProductos->setEnabled(false);
    ui->txtCodigo->setFocus();
}

// Leaving the code box looks the customer up, and leaving the customer combo sets the seller again
// and withdraws the acceptance.
bool frmVentasCargarNotaPedidoExcel::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn && o == ui->txtCodigo) {
        ui->txtCodigo->selectAll();
    } else if (e->type() == QEvent::FocusOut) {
        if (o == ui->txtCodigo) runGuarded([this] { txtCodigo_LostFocus(); });
        else if (o == ui->cboCliente) runGuarded([this] { cboCliente_LostFocus(); });
    }
    return QWidget::eventFilter(o, e);
}

// Gives 0 when no customer is selected, so callers test a single value.
int frmVentasCargarNotaPedidoExcel::clienteId() const
{
    return ui->cboCliente->currentIndex() < 0 ? 0 : ui->cboCliente->currentData().toInt();
}

// Selects the first entry whose whole text matches, ignoring case: "ABC" finds "Abc" but not "Abc
// 2". Without a match the combo is left with no selection, so an earlier choice does not remain.
void frmVentasCargarNotaPedidoExcel::elegirPorTexto(QComboBox* cbo, const QString& text)
{
    for (int i = 0; i < cbo->count(); ++i) {
        if (cbo->itemText(i).compare(text, Qt::CaseInsensitive) == 0) {
            cbo->setCurrentIndex(i);
            return;
        }
    }
    cbo->setCurrentIndex(-1);
}

void frmVentasCargarNotaPedidoExcel::txtCodigo_LostFocus()
{
    const QString text = ui->txtCodigo->text();
    // A code that is not a number never reaches the database; the box goes back to 0 and the
    // customer is deselected.
    if (!IsNumeric(text)) {
        ui->txtCodigo->setText(QStringLiteral("0"));
        ui->cboCliente->setCurrentIndex(-1);
        return;
    }
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getClientesByID"), {text.trimmed()});
    if (rs.RecordCount() == 0) {
        ui->txtCodigo->setText(QStringLiteral("0"));
        ui->cboCliente->setCurrentIndex(-1);
        return;
    }
    // The customer is found in the combo by name, and cboCliente_Click then rewrites the code from
    // the selected entry. If the name is not in the combo, clienteId gives 0 and the code box
    // returns to 0.
    elegirPorTexto(ui->cboCliente, columna(rs, QStringLiteral("cliNombre")).toString().trimmed());
    cboCliente_Click();
}

// Loads the selected customer's data into the form. It serves both the user's choice in the combo
// and a code typed in the box.
void frmVentasCargarNotaPedidoExcel::cboCliente_Click()
{
    const int id = clienteId();
    if (id == 0) {
        ui->txtCodigo->setText(QStringLiteral("0"));
        ui->cboVendedor->setCurrentIndex(-1);
        return;
    }
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getClientesAllById"), {id});
    if (rs.RecordCount() > 0) {
        // The customer's seller, or none when it has none listed: never the last customer's.
        MainFunctions().setComboBoxOrNone(ui->cboVendedor, columna(rs, QStringLiteral("venVendedorId")));
        const QVariant transporte = columna(rs, QStringLiteral("traTransporteId"));
        // A customer without a carrier clears the combo, so the previous customer's carrier is not
        // sent with the new orders.
        if (transporte.isNull()) ui->cboTransporte->setCurrentIndex(-1);
        else MainFunctions().setComboBox(ui->cboTransporte, transporte.toInt());
        const QVariant dir = columna(rs, QStringLiteral("cliDireccion"));
        ui->txtDireccion->setText(dir.isNull() ? QString() : dir.toString());
        const QVariant loc = columna(rs, QStringLiteral("cliLocalidad"));
        // Locality and province are joined, so "Rosario" and "Santa Fe" show as "Rosario - Santa
        // Fe". When the locality is null the province is left out too.
        ui->txtLocalidad->setText(loc.isNull() ? QString()
                                               : loc.toString().trimmed() + QStringLiteral(" - ")
                                                     + columna(rs, QStringLiteral("Provincia")).toString());
        const QVariant bonif = columna(rs, QStringLiteral("cliBonif"));
        // A null discount is shown as 0 rather than left blank, because Command5_Click refuses
        // text that does not read as a number.
        ui->txtBoni->setText(bonif.isNull() ? QStringLiteral("0") : formatNumber(CCur(bonif), 2, false));
        const QVariant lista = columna(rs, QStringLiteral("cliListaPrecios"));
        // Zero and null both mean no price list, which matches the 0 that Command5_Click sends
        // when none is selected.
        if (lista.isNull() || lista.toInt() == 0) ui->cboLista->setCurrentIndex(-1);
        else MainFunctions().setComboBox(ui->cboLista, lista.toInt());
        // Any warning still on screen belongs to an earlier check, so it is removed until the
        // customer is checked again.
        ui->frmAvisoDeuda->setVisible(false);
        ui->frmAviso->setVisible(false);
    }
    // Written even when the query returned no row, so the code box follows the combo's selection.
    ui->txtCodigo->setText(QString::number(id));
}

void frmVentasCargarNotaPedidoExcel::cboCliente_LostFocus()
{
    // The seller is looked up again through a second procedure and selected by name. This replaces
    // whatever cboCliente_Click or the user had set in that combo before the focus left the
    // customer.
    const int id = clienteId();
    if (id != 0) {
        const Recordset rs = CallProcedureRecordset(QStringLiteral("getVendedorByClienteId"), {id});
        if (rs.RecordCount() > 0)
            elegirPorTexto(ui->cboVendedor, columna(rs, QStringLiteral("venNombre")).toString().trimmed());
        else
            ui->cboVendedor->setCurrentIndex(-1);
    } else {
        ui->cboVendedor->setCurrentIndex(-1);
    }
    // The customer has to be accepted again.
    ui->frmProductos->setEnabled(false);
}

// Compares the customer's debt with the credit limit and shows or hides the warning accordingly.
bool frmVentasCargarNotaPedidoExcel::setDeudasPendientes()
{
    const int id = clienteId();
    const Recordset deuda = CallProcedureRecordset(QStringLiteral("getDeudaByCliId"), {id});
    if (deuda.RecordCount() == 0) return false;
    const Recordset cli = CallProcedureRecordset(QStringLiteral("getClienteById"), {id});
    // A customer without its record has no limit to compare with: no warning.
    if (cli.RecordCount() == 0) {
        ui->frmAvisoDeuda->setVisible(false);
        return false;
    }
    const QVariant d = deuda.at(0, 0);
    const QVariant l = columna(cli, QStringLiteral("cliDeudaMaxima"));
    // Null amounts count as zero. A debt of 1000 against a limit of 1000 gives no warning and
    // 1000.01 does; with a null limit, any positive debt does.
    const Currency debe = d.isNull() ? Currency() : CCur(d);
    const Currency limite = l.isNull() ? Currency() : CCur(l);
    const bool mostrar = debe > limite;
    ui->frmAvisoDeuda->setVisible(mostrar);
    return mostrar;
}

bool frmVentasCargarNotaPedidoExcel::setNotasPedidoPendientes()
{
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getQtyArticulosPendienteByCliId"), {clienteId(), 0});
    if (rs.RecordCount() == 0) return false;
    // A null or zero quantity means nothing is pending. The frame is also hidden in that case, so
    // a previous warning goes away.
    const bool mostrar = !rs.at(0, 0).isNull() && rs.at(0, 0).toInt() > 0;
    ui->frmAviso->setVisible(mostrar);
    return mostrar;
}

// Accepts the customer only if both checks pass. The first warning ends the method, so a customer
// with too much debt is not yet checked for pending lines.
void frmVentasCargarNotaPedidoExcel::Command4_Click()
{
    if (clienteId() == 0) return;
    if (setDeudasPendientes()) return;
    if (setNotasPedidoPendientes()) return;
    ui->frmProductos->setEnabled(true);
}

void frmVentasCargarNotaPedidoExcel::Command3_Click()
{
    ui->frmAvisoDeuda->setVisible(false);
    // The result is not used: the pending-lines warning may appear, but the products frame is
    // enabled either way.
    setNotasPedidoPendientes();
    ui->frmProductos->setEnabled(true);
}

// Passes both warnings without running either check again.
void frmVentasCargarNotaPedidoExcel::Command6_Click()
{
    ui->frmAvisoDeuda->setVisible(false);
    ui->frmAviso->setVisible(false);
    ui->frmProductos->setEnabled(true);
}

void frmVentasCargarNotaPedidoExcel::Command2_Click()
{
    // Both workbook formats are offered; the dialog writes the accepted path into strarchivo
    // and leaves it as it was when cancelled.
    WindowRegistry::instance().open(QStringLiteral("frmAppFile"), false,
                                    {{"Pattern", QStringLiteral("*.xls;*.xlsx")}, {"vOrigenFile", 2}},
                                    WindowRegistry::Show::Modal);
    // Emptied before the path is tested, so the sheets of an earlier workbook are not offered for
    // another one.
    ui->cboHojas->clear();
    // After a cancelled dialog this still holds the last accepted path. Cancelling the first time
    // disables Command5, while cancelling after a workbook was loaded lists that workbook's sheets
    // again.
    if (!strarchivo.isEmpty()) {
        ui->txtFile->setText(strarchivo);
        m_pedido->setComboHojasExcel(ui->cboHojas, strarchivo);
        // The user has to pick the sheet; Command5_Click refuses to go on while the index is -1.
        ui->cboHojas->setCurrentIndex(-1);
        ui->Command5->setEnabled(true);
    } else {
        ui->Command5->setEnabled(false);
    }
}

// Validates in order and stops at the first missing choice, so nothing is sent until the sheet,
// seller, carrier and discount are all present.
void frmVentasCargarNotaPedidoExcel::Command5_Click()
{
    if (ui->cboHojas->currentIndex() < 0) {
        MsgBox(QStringLiteral("Bebe elegir una hoja del archivo Excel"), vbInformation);
        ui->cboHojas->setFocus();
        return;
    }
    // Every order needs a salesman, a carrier and a discount that reads as a number.
    if (ui->cboVendedor->currentIndex() < 0) {
        MsgBox(QStringLiteral("Debe elegir un vendedor"), vbInformation);
        return;
    }
    if (ui->cboTransporte->currentIndex() < 0) {
        MsgBox(QStringLiteral("Debe elegir un transporte"), vbInformation);
        ui->cboTransporte->setFocus();
        return;
    }
    Currency bonif;
    if (!parseAmount(ui->txtBoni->text(), &bonif)) {
        MsgBox(QStringLiteral("La bonificación debe ser un número"), vbInformation);
        ui->txtBoni->setFocus();
        return;
    }
    // The price list is the one optional combo here, and 0 is sent when it has no selection.
    const int lista = ui->cboLista->currentIndex() < 0 ? 0 : ui->cboLista->currentData().toInt();
    // Override cursors are stacked by Qt, so this one needs exactly one restore on each way out,
    // with or without an exception.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SavingButtons saving{ui->Command5};
    QString res;
    try {
        // The discount is rounded to four decimals before it is sent, so 12.34567 goes as 12.3457.
        res = m_pedido->addNotaPedidoExel(ui->cboVendedor->currentData().toInt(), clienteId(), m_fechaEntrega,
                                          roundAmount(bonif, 4), ui->cboTransporte->currentData().toInt(),
                                          ui->txtNota->text(), ui->txtFile->text(), lista, ui->cboHojas->currentText());
    } catch (...) {
        // The cursor is restored before the exception goes on to runGuarded in the button's
        // connection, otherwise the wait cursor would stay on after the failure.
        QApplication::restoreOverrideCursor();
        ui->cboHojas->setCurrentIndex(-1);
        throw;
    }
    QApplication::restoreOverrideCursor();
    // The returned text names the orders created; an empty text means that none was.
    if (!res.isEmpty())
        MsgBox(QStringLiteral("Se cargaron las siguientes notas de pedido: ") + res, vbInformation);
    else
        MsgBox(QStringLiteral("No se cargo ninguna nota de pedido \rSeleccione un archivo con formato Codigo - "
                              "Cantidad - Descuento"),
               vbInformation);
    // Deselecting the sheet makes the user choose again, so a second click does not load the same
    // orders twice.
    ui->cboHojas->setCurrentIndex(-1);
}

} // namespace qv
