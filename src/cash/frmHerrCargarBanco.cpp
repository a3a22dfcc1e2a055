/*
 * Adds a bank or renames an existing one. load() has to run before save(), because it creates the
 * objCaja that both modes use. save() returns true only after acceptResult() has accepted the
 * outcome, and the save-and-leave button closes the window on that answer.
 */
#include "cash/frmHerrCargarBanco.h"
#include "ui_frmHerrCargarBanco.h"

#include "core/clsMainFunctions.h"

namespace qv {

frmHerrCargarBanco::frmHerrCargarBanco(QWidget* parent) : CashDialog(parent), ui(std::make_unique<Ui::frmHerrCargarBanco>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { save(); }); });
    connect(ui->cmdGuarSali, &QPushButton::clicked, this, [this] {
        // Stays false if save() throws or a check fails, so the window remains open with the typed
        // name.
        bool ok = false;
        runGuarded([&] { ok = save(); });
        if (ok) close();
    });
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, [this] { ui->txtNombre->clear(); ui->txtNombre->setFocus(); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmHerrCargarBanco::~frmHerrCargarBanco() = default;

void frmHerrCargarBanco::load()
{
    objCaja = std::make_unique<clsAppCajaBancos>();
    if (vAccion == 2) objCaja->setBancoToEdit(intBancoId, ui->txtNombre);
}

bool frmHerrCargarBanco::save()
{
    if (!MainFunctions().ValidarTxt(ui->txtNombre, QStringLiteral("nombre"))) return false;
    if (vAccion == 2) {
        if (!acceptResult(objCaja->updateBanco(intBancoId, ui->txtNombre->text()))) return false;
        close();
        return true;
    }
    if (!acceptResult(objCaja->addBanco(ui->txtNombre->text()))) return false;
    MainFunctions().LimpiaCtlForm(this);
    ui->txtNombre->setFocus();
    // The next bank starts with a new object, so no state of the previous one carries over.
    objCaja = std::make_unique<clsAppCajaBancos>();
    return true;
}

} // namespace qv
