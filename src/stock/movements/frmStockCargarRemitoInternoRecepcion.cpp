/*
 * Records what arrived of an internal note, or discards the note, depending on vAccion. initForm
 * loads the note's lines for RemitoId into a new m_obj and checks quantities as they are typed, so
 * both properties must be set before it runs. guardar then sends the outcome through that object
 * and closes the window on success, while a refusal leaves it open with what was typed.
 */
#include "stock/movements/frmStockCargarRemitoInternoRecepcion.h"
#include "ui_frmStockCargarRemitoInternoRecepcion.h"

#include "core/EscapeGuard.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/DocumentGridModel.h"
#include "stock/movements/MovementReports.h"
#include "stock/movements/clsAppStockRemitoInterno.h"

namespace qv {

frmStockCargarRemitoInternoRecepcion::frmStockCargarRemitoInternoRecepcion(QWidget* parent)
    : StockDialog(parent), ui(std::make_unique<Ui::frmStockCargarRemitoInternoRecepcion>())
{
    ui->setupUi(this);
    // Escape with typed data that is not stored asks before the window closes.
    installEscapeGuard(this);
    setAttribute(Qt::WA_DeleteOnClose);
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { guardar(false); }); });
    connect(ui->Command1, &QPushButton::clicked, this, [this] { runGuarded([this] { guardar(true); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
}

// Defined where the members' types are complete, as their deletion requires.
frmStockCargarRemitoInternoRecepcion::~frmStockCargarRemitoInternoRecepcion() = default;

void frmStockCargarRemitoInternoRecepcion::initForm()
{
    markEscapeGuardClean(this);
    m_obj = std::make_unique<clsAppStockRemitoInterno>();
    m_obj->IniciaGrillaProductosRecepcion(ui->grdProductos);
    m_obj->setRengRemRecepcion(RemitoId);
    // guardar reads this box in mode 8 alone, so it is disabled for a discard.
    ui->Check1->setEnabled(vAccion != 13);
    ui->txtNota->setMaxLength(vAccion == 13 ? 1024 : 2000);
    if (DocumentGridModel* m = m_obj->linesModel()) {
        // What arrived cannot pass what is pending, nor be negative.
        m->setCommitCheck([this](int row, const QString& field, const QVariant& v) {
            if (field != QLatin1String("Recibido")) return true;
            const Currency q = CCur(v);
            if (q < Currency()) {
                MsgBox(QStringLiteral("La cantidad recibida no puede ser negativa"), vbCritical);
                return false;
            }
            // Column 4 holds the pending quantity. With 6 pending, 0 and 6 are accepted and 7 is
            // refused.
            if (q > CCur(m_obj->rsProductos->at(row, 4))) {
                MsgBox(QStringLiteral("No existe cantidad suficiente"), vbCritical);
                return false;
            }
            return true;
        });
    }
}

void frmStockCargarRemitoInternoRecepcion::guardar(bool imprimir)
{
    int rta = 0;
    // The box is sent as 1 or 0 together with the note text; the received quantities are already
    // in m_obj.
    if (vAccion == 8) {
        rta = m_obj->addRemitoRecepcion(RemitoId, ui->txtNota->text(), ui->Check1->isChecked() ? 1 : 0);
    } else if (vAccion == 13) {
        rta = CLng(m_obj->descartarRemitoInterno(RemitoId, ui->txtNota->text()));
    } else {
        // A mode other than 8 or 13 stores nothing and just closes.
        close();
        return;
    }
    if (rta <= 0) {
        MsgBox(clsAppStockRemitoInterno::mensaje(rta), vbCritical);
        return;
    }
    if (imprimir) {
        stock::MovementReport r;
        r.reportName = QStringLiteral("rptStockRemitoInterno.rpt");
        r.caption = QStringLiteral("Remito Interno");
        // The report uses the number returned by the call, whereas the message in the other branch
        // names RemitoId.
        r.id = rta;
        stock::openMovementReport(r);
    } else {
        // The reception's own words, then the note they concern.
        MsgBox((vAccion == 8 ? QStringLiteral("Remito confirmado correctamente") : QStringLiteral("Remito descartado correctamente"))
                   + QStringLiteral("\nRemito interno Nro %1").arg(RemitoId),
               vbInformation);
    }
    close();
}

} // namespace qv
