#include "cash/frmHerrMantenimientoTarjetas.h"
#include "ui_frmHerrMantenimientoTarjetas.h"

#include "core/clsMainFunctions.h"
#include "core/WindowRegistry.h"

namespace qv {

frmHerrMantenimientoTarjetas::frmHerrMantenimientoTarjetas(QWidget* parent)
    : CashDialog(parent), ui(std::make_unique<Ui::frmHerrMantenimientoTarjetas>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // Cards are not deleted and there is no help page: those two buttons stay disabled.
    ui->Command22->setEnabled(false);
    ui->cmdAyuda->setEnabled(false);
    connect(ui->Command16, &QPushButton::clicked, this, [this] { runGuarded([this] { openCard(false); }); });
    connect(ui->Command19, &QPushButton::clicked, this, [this] { runGuarded([this] { openCard(true); }); });
    connect(ui->lstTarjetas, &QListWidget::itemDoubleClicked, this, [this] { runGuarded([this] { openCard(true); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmHerrMantenimientoTarjetas::~frmHerrMantenimientoTarjetas() = default;

void frmHerrMantenimientoTarjetas::refill()
{
    MainFunctions().llenaLst(ui->lstTarjetas, QStringLiteral("getCajaBancoTarjetaCredito"));
    if (ui->lstTarjetas->count() > 0) ui->lstTarjetas->setCurrentRow(0);
}

void frmHerrMantenimientoTarjetas::load() { refill(); }

void frmHerrMantenimientoTarjetas::openCard(bool edit)
{
    auto& reg = WindowRegistry::instance();
    if (!edit) {
        reg.open(QStringLiteral("frmHerrCargarTarjetaCredito"), false, {{"vAccion", 1}, {"intId", 0}}, WindowRegistry::Show::Modal);
        refill();
        return;
    }
    const int row = ui->lstTarjetas->currentRow();
    if (row < 0) return;
    reg.open(QStringLiteral("frmHerrCargarTarjetaCredito"), false,
             {{"vAccion", 2}, {"intId", ui->lstTarjetas->item(row)->data(Qt::UserRole).toInt()}}, WindowRegistry::Show::Modal);
    refill();
    if (row < ui->lstTarjetas->count()) ui->lstTarjetas->setCurrentRow(row);
}

} // namespace qv
