/*
 * Adds a currency or changes its name and rate. load() creates objCaja and, in mode 2, fills the
 * boxes; save() reads the rate from its box into a Currency and uses that one value for both the
 * price window and the stored record.
 */
#include "cash/frmHerrCargarMoneda.h"
#include "ui_frmHerrCargarMoneda.h"

#include "core/InputBoxes.h"
#include "core/Numbers.h"
#include "core/clsMainFunctions.h"
#include "core/WindowRegistry.h"

namespace qv {

frmHerrCargarMoneda::frmHerrCargarMoneda(QWidget* parent) : CashDialog(parent), ui(std::make_unique<Ui::frmHerrCargarMoneda>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    wireAmountBox(ui->txtCotizacion, {}, QStringLiteral("Cotización"));
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { save(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmHerrCargarMoneda::~frmHerrCargarMoneda() = default;

void frmHerrCargarMoneda::load()
{
    objCaja = std::make_unique<clsAppCajaBancos>();
    if (vAccion == 2) {
        objCaja->setMonedaToEdit(intMonedaId, ui->txtMoneda, ui->txtCotizacion);
        // The stored rate comes with a decimal point; the box shows it the Argentine way.
        ui->txtCotizacion->setText(CStr(Currency::fromString(ui->txtCotizacion->text()).toDouble()));
    }
}

bool frmHerrCargarMoneda::save()
{
    auto& mf = MainFunctions();
    if (!mf.ValidarTxt(ui->txtMoneda, QStringLiteral("nombre"))) return false;
    if (!mf.ValidarTxt(ui->txtCotizacion, QStringLiteral("Cotización"))) return false;
    Currency rate;
    // A rate that cannot be read stops here, before the price window opens or anything is stored.
    if (!readAmountBox(ui->txtCotizacion, &rate)) return false;
    if (vAccion == 2) {
        auto& reg = WindowRegistry::instance();
        // The price window is modal, so the currency is updated only after it closes, whatever was
        // done in it. If no such window is registered, the tick has no effect and the rate is
        // saved alone.
        if (ui->Check1->isChecked() && reg.isRegistered(QStringLiteral("frmStockActualizaPreciosMonedas"))) {
            reg.open(QStringLiteral("frmStockActualizaPreciosMonedas"), false,
                     {{"Cotizacion", QVariant::fromValue(rate)}, {"intMonedaId", intMonedaId}}, WindowRegistry::Show::Modal);
        }
        if (!acceptResult(objCaja->updateMoneda(intMonedaId, ui->txtMoneda->text(), rate))) return false;
        close();
        return true;
    }
    if (!acceptResult(objCaja->addMoneda(ui->txtMoneda->text(), rate))) return false;
    MainFunctions().LimpiaCtlForm(this);
    // The rate box starts at 0 for the next currency, not empty.
    ui->txtCotizacion->setText(QStringLiteral("0"));
    ui->Check1->setChecked(false);
    ui->txtMoneda->setFocus();
    objCaja = std::make_unique<clsAppCajaBancos>();
    return true;
}

} // namespace qv
