/*
 * Settles the commissions of a salesman: the rows are loaded into a grid, the payments can be
 * edited there, and the result is saved under a number, with or without printing it. With vAccion
 * 2 or 3 the dialog shows the stored settlement intComId instead, and 3 also allows deleting it;
 * both members have to be set before the first show. clsAppVentasComisiones holds the rows and
 * does the saving and deleting. After a save, reiniciar clears the form and runs initForm again
 * for the next one.
 */
#include "sales/supervision/frmVentasLiquidarComisiones.h"
#include "ui_frmVentasLiquidarComisiones.h"

#include "core/SavingButtons.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Skin.h"
#include "core/clsMainFunctions.h"
#include "core/modConectErrors.h"
#include "reports/ReportFilters.h"
#include "sales/collections/CobrosGridModel.h"
#include "sales/supervision/clsAppVentasComisiones.h"

#include <QShowEvent>

namespace qv {

frmVentasLiquidarComisiones::frmVentasLiquidarComisiones(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmVentasLiquidarComisiones>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    wireDateField(ui->txtDate, ui->cmdDate, ui->claDate);
    wireComboFilter(ui->cboVendedor);
    wireFilterList(ui->cboVendedor);
    // Hidden from the start; initForm shows it only when vAccion is 3.
    ui->cmdEliminar->hide();
    connect(ui->Command2, &QPushButton::clicked, this, [this] { runGuarded([this] { cargar(); }); });
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdGuardar_Click(); }); });
    connect(ui->Command1, &QPushButton::clicked, this, [this] { runGuarded([this] { Command1_Click(); }); });
    connect(ui->cmdEliminar, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdEliminar_Click(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmVentasLiquidarComisiones::~frmVentasLiquidarComisiones() = default;

void frmVentasLiquidarComisiones::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmVentasLiquidarComisiones::initForm()
{
    applyUserSkin(this);
    // initForm also runs after a save, and the new object replaces the one that held the rows just
    // stored.
    m_obj = std::make_unique<clsAppVentasComisiones>();
    MainFunctions().llenacbo(ui->cboVendedor, QStringLiteral("getVendedores"));
    ui->cboVendedor->setCurrentIndex(-1);
    m_obj->IniciaGrillaComisiones(ui->grdCom);
    // A true result from editarPago means that the amount typed was over what can be paid, and the
    // user is told.
    m_obj->modelo()->setValidador([this](int row, int, const QVariant& v) {
        if (m_obj->editarPago(row, v.toString())) MsgBox(QStringLiteral("Supera el monto a pagar"), vbInformation);
        return false; // the object wrote what the cell keeps
    });
    setDateField(ui->txtDate, ui->claDate, QDate::currentDate());
    // A stored settlement cannot be saved again or have its rows reloaded, so those buttons are
    // hidden or disabled.
    if (vAccion == 2 || vAccion == 3) {
        m_obj->setFormToDelete(intComId, ui->cboVendedor, ui->txtDate, ui->grdCom);
        ui->cmdGuardar->hide();
        ui->Command1->hide();
        ui->Command2->setEnabled(false);
        ui->cmdEliminar->setVisible(vAccion == 3);
    }
}

void frmVentasLiquidarComisiones::cargar()
{
    int vendedor = 0;
    // Stops when the entry is refused or when no salesman is chosen, leaving the grid as it was.
    if (!readChosenId(ui->cboVendedor, QStringLiteral("Vendedor"), &vendedor) || vendedor == 0) return;
    m_obj->setGrillaComisiones(vendedor);
}

// Checks the salesman, the rows and the date in that order, then saves. Returns the number of the
// new settlement, or 0 when nothing was saved; the user has been told of a failed save by then, so
// callers only test for a positive value.
int frmVentasLiquidarComisiones::guardar()
{
    int vendedor = 0;
    if (!readChosenId(ui->cboVendedor, QStringLiteral("Vendedor"), &vendedor)) return 0;
    if (vendedor == 0) {
        MsgBox(QStringLiteral("Seleccione un vendedor a pagar comisiones"), vbInformation);
        return 0;
    }
    // A chosen salesman with nothing listed is told so, not asked to choose again.
    if (m_obj->getQttyRows() == 0) {
        MsgBox(QStringLiteral("El vendedor no tiene comisiones cobradas pendientes de liquidar"), vbInformation);
        return 0;
    }
    QDate fecha;
    if (!readDateField(ui->txtDate, QStringLiteral("de la liquidación"), &fecha)) return 0;
    // The count and total are taken before addComision, so the message describes the rows as they
    // were sent.
    const int filas = m_obj->getQttyRows();
    const Currency total = m_obj->totalPagos();
    const int r = m_obj->addComision(fecha, vendedor);
    // Only a positive result is a settlement number: 125 is announced as Nro 125, while 0 or a
    // negative code goes to mensajeError.
    if (r <= 0) {
        MsgBox(clsAppVentasComisiones::mensajeError(r), vbCritical);
        return 0;
    }
    MsgBox(QStringLiteral("Liquidación de comisiones Nro %1 guardada: %2, %3 renglones por $ %4")
               .arg(r)
               .arg(ui->cboVendedor->currentText().trimmed())
               .arg(filas)
               .arg(amountText(QVariant::fromValue(total))),
           vbInformation);
    return r;
}

// Clears the form, then prints if asked and prepares the next settlement through runAfterSave,
// which gets a text naming the stored one. An empty imprimir skips the printing.
void frmVentasLiquidarComisiones::reiniciar(int id, const std::function<void()>& imprimir)
{
    // The stored liquidation leaves the screen before anything else talks to the server.
    MainFunctions().LimpiaCtlForm(this);
    runAfterSave(QStringLiteral("la liquidación de comisiones Nro %1").arg(id), [&] {
        if (imprimir) imprimir();
        initForm();
    });
}

void frmVentasLiquidarComisiones::cmdGuardar_Click()
{
    // A local object, so it lasts until the handler returns and covers both the save and the
    // reload.
    SavingButtons saving{ui->cmdGuardar};
    // A refused save skips the reset, so the rows and payments stay on screen to be corrected.
    if (const int id = guardar(); id > 0) reiniciar(id);
}

void frmVentasLiquidarComisiones::Command1_Click()
{
    SavingButtons saving{ui->Command1};
    const int id = guardar();
    if (id <= 0) return;
    // The report needs only the saved number, so it can still open after reiniciar has cleared the
    // form.
    FilterReport r;
    r.reportName = QStringLiteral("rptVentasComisiones.rpt");
    r.caption = QStringLiteral("Detalle de Comisiones");
    r.id = id;
    reiniciar(id, [&] { openFilterReport(r); });
}

void frmVentasLiquidarComisiones::cmdEliminar_Click()
{
    if (MsgBox(QStringLiteral("Seguro que desea eliminar la liquidación"), vbYesNo | vbQuestion) != vbYes) return;
    const int r = m_obj->Delete(intComId);
    // A negative code other than -1 shows its message and keeps the dialog open; -1 closes it, as
    // a result of 0 or more does.
    if (r < 0 && r != -1) {
        MsgBox(clsAppVentasComisiones::mensajeError(r), vbCritical);
        return;
    }
    close();
}

} // namespace qv
