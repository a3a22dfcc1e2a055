/*
 * Sets the stock of a category or subcategory in one warehouse to zero through a stored procedure.
 * guardar checks both combos, asks for confirmation, shows Frame1 while the database works and
 * then reports the result code.
 */
#include "stock/tools/frmStockSetStockCero.h"
#include "ui_frmStockSetStockCero.h"

#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "stock/FamilyFilterPanel.h"
#include "stock/tools/StockToolsReports.h"

#include <QApplication>

namespace qv {

frmStockSetStockCero::frmStockSetStockCero(QWidget* parent)
    : StockDialog(parent), ui(std::make_unique<Ui::frmStockSetStockCero>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    stock::FamilyFilterPanel::Options o;
    o.typeAhead = {QStringLiteral("cboCategoria"), QStringLiteral("cboSubCategoria")};
    m_panel = new stock::FamilyFilterPanel(this, o);
    connect(ui->Command3, &QPushButton::clicked, this, [this] { runGuarded([this] { guardar(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
}

frmStockSetStockCero::~frmStockSetStockCero() = default;

void frmStockSetStockCero::initForm()
{
    m_panel->fill();
    MainFunctions().llenacbo(ui->cboDeposito, QStringLiteral("getStockDepositos"));
    ui->cboDeposito->setCurrentIndex(-1);
    // The frame is only for the time the procedure runs; guardar shows it.
    ui->Frame1->hide();
}

void frmStockSetStockCero::guardar()
{
    clsMainFunctions& f = MainFunctions();
    if (!f.ValidarCbo(ui->cboCategoria, QStringLiteral("Rubro"))) return;
    if (!f.ValidarCbo(ui->cboDeposito, QStringLiteral("Depósito"))) return;
    if (MsgBox(QStringLiteral("SEGURO QUE DESEA ESTABLECER EL STOCK EXISTENTE EN CERO? \r ATENCIÓN: NO HAY VUELTA ATRAS!!"),
               vbYesNo)
        != vbYes)
        return;
    ui->Frame1->show();
    // The database call blocks the event loop, so the frame must be painted now. User input is
    // left out, so a second click on Command3 cannot start guardar again from here.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The destructor hides the frame on each way out, an exception included. It runs when guardar
    // ends, so the frame is still up behind the result message.
    struct Ocultar {
        QWidget* w;
        ~Ocultar() { w->hide(); }
    } ocultar{ui->Frame1};
    const int deposito = f.GetCboValor(ui->cboDeposito);
    // A chosen subcategory narrows the change to itself; with none, the whole category is set to
    // zero.
    Recordset rs = ui->cboSubCategoria->currentIndex() >= 0
                       ? CallProcedureRecordset(QStringLiteral("setStockCeroBySubCategoria"),
                                                {f.GetCboValor(ui->cboSubCategoria), deposito})
                       : CallProcedureRecordset(QStringLiteral("setStockCeroByCategoria"), {f.GetCboValor(ui->cboCategoria), deposito});
    // An empty answer counts as -1 and ends in the failure message. Here 0 is a success, since
    // only negative codes are refused.
    const int rta = rs.eof() ? -1 : CLng(rs.value(0));
    if (rta == -20) {
        MsgBox(stock::sinPermiso(), vbCritical);
        return;
    }
    if (rta < 0) {
        MsgBox(QStringLiteral("No se pudo establecer el stock en cero (código ") + QString::number(rta) + QStringLiteral(")."),
               vbCritical);
        return;
    }
    MsgBox(QStringLiteral("STOCK FINALIZADO"), vbInformation);
}

} // namespace qv
