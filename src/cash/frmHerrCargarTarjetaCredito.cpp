/*
 * Adds or changes a credit card and the bank account it is bound to. prepare() fills the account
 * list and creates objCaja; load() calls it before showing a stored card, and save() calls it
 * again after adding one, so the next card finds a current list. A changed card closes the window
 * instead.
 */
#include "cash/frmHerrCargarTarjetaCredito.h"
#include "ui_frmHerrCargarTarjetaCredito.h"

#include "core/clsMainFunctions.h"

namespace qv {

frmHerrCargarTarjetaCredito::frmHerrCargarTarjetaCredito(QWidget* parent)
    : CashDialog(parent), ui(std::make_unique<Ui::frmHerrCargarTarjetaCredito>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    wireComboFilter(ui->cboBancos);
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { save(); }); });
    connect(ui->cmdGuarSali, &QPushButton::clicked, this, [this] {
        bool ok = false;
        runGuarded([&] { ok = save(); });
        if (ok) close();
    });
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, [this] {
        MainFunctions().LimpiaCtlForm(this);
        ui->chkDeshabiliar->setChecked(false);
        ui->txtCategoria->setFocus();
    });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmHerrCargarTarjetaCredito::~frmHerrCargarTarjetaCredito() = default;

void frmHerrCargarTarjetaCredito::prepare()
{
    // The card is credited into a bank account: the list holds the accounts, not the banks.
    MainFunctions().llenacbo(ui->cboBancos, QStringLiteral("getAllCajaBancoByTipo"), QVariantList{0});
    objCaja = std::make_unique<clsAppCajaBancos>();
}

void frmHerrCargarTarjetaCredito::load()
{
    prepare();
    // Needs prepare() first: the object has to exist and the combo has to hold the accounts before
    // the card's own can be shown.
    if (vAccion == 2) objCaja->setTarjetaToEdit(intId, ui->txtCategoria, ui->cboBancos, ui->chkDeshabiliar);
    ui->txtCategoria->setFocus();
}

bool frmHerrCargarTarjetaCredito::save()
{
    auto& mf = MainFunctions();
    if (!mf.ValidarTxt(ui->txtCategoria, QStringLiteral("nombre"))) return false;
    if (!mf.ValidarCbo(ui->cboBancos, QStringLiteral("banco"))) return false;
    // This is an account id despite the combo's name.
    const int cuenta = mf.GetCboValor(ui->cboBancos);
    // Disabled is 1 here, unlike the -1 used for chequebooks.
    const int off = ui->chkDeshabiliar->isChecked() ? 1 : 0;
    if (vAccion == 2) {
        if (!acceptResult(objCaja->updateTarjeta(intId, ui->txtCategoria->text(), cuenta, off))) return false;
        close();
        return true;
    }
    if (!acceptResult(objCaja->addTarjeta(ui->txtCategoria->text(), cuenta, off))) return false;
    mf.LimpiaCtlForm(this);
    ui->chkDeshabiliar->setChecked(false);
    ui->txtCategoria->setFocus();
    // Comes after the controls are cleared, so the refilled list is not emptied again.
    prepare();
    return true;
}

} // namespace qv
