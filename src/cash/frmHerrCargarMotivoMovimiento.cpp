/*
 * Adds or changes a movement type whose kind comes from two flags, boolCaja and boolDebe. They
 * must be set before load(), which uses them to enable the advance tick, and save() sends them on
 * only for a new type, so a change keeps the kind it was made with.
 */
#include "cash/frmHerrCargarMotivoMovimiento.h"
#include "ui_frmHerrCargarMotivoMovimiento.h"

#include "core/MessageBox.h"
#include "core/clsMainFunctions.h"

namespace qv {

frmHerrCargarMotivoMovimiento::frmHerrCargarMotivoMovimiento(QWidget* parent)
    : CashDialog(parent), ui(std::make_unique<Ui::frmHerrCargarMotivoMovimiento>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { save(); }); });
    connect(ui->cmdGuarSali, &QPushButton::clicked, this, [this] {
        bool ok = false;
        runGuarded([&] { ok = save(); });
        if (ok) close();
    });
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, [this] {
        ui->txtDescrip->clear();
        ui->chkAdelanto->setChecked(false);
        ui->txtDescrip->setFocus();
    });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmHerrCargarMotivoMovimiento::~frmHerrCargarMotivoMovimiento() = default;

void frmHerrCargarMotivoMovimiento::load()
{
    // Only cash-box expense types may be advances.
    ui->chkAdelanto->setEnabled(boolCaja && boolDebe);
    objCaja = std::make_unique<clsAppCajaBancos>();
    if (vAccion == 2) objCaja->setTipoMovimientoToEdit(intId, ui->txtDescrip, ui->chkAdelanto);
}

bool frmHerrCargarMotivoMovimiento::save()
{
    if (!MainFunctions().ValidarTxt(ui->txtDescrip, QStringLiteral("nombre"))) return false;
    const QString desc = ui->txtDescrip->text();
    // A tick is passed as -1, not 1.
    const int adelanto = ui->chkAdelanto->isChecked() ? -1 : 0;
    const int r = vAccion == 2 ? objCaja->updateTipoMovimiento(intId, desc, adelanto)
                               : objCaja->addCajaBancoTipoMovimientoByTipo(desc, boolDebe ? 1 : 0, boolCaja ? 1 : 0, adelanto);
    if (!acceptResult(r)) {
        // The typed text is kept after a refusal, so it can be corrected and saved again.
        ui->txtDescrip->setFocus();
        return false;
    }
    if (vAccion == 2) {
        close();
        return true;
    }
    MainFunctions().LimpiaCtlForm(this);
    ui->chkAdelanto->setChecked(false);
    ui->txtDescrip->setFocus();
    // Mode 1 only reaches this, so load() just renews objCaja and the state of the tick without
    // reading a record.
    load();
    return true;
}

} // namespace qv
