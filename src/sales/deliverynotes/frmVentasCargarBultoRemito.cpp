#include "sales/deliverynotes/frmVentasCargarBultoRemito.h"
#include "ui_frmVentasCargarBultoRemito.h"

#include "core/MessageBox.h"
#include "core/clsMainFunctions.h"
#include "core/WaitCursor.h"
#include "login/clsSistema.h"

#include <QApplication>

namespace qv {

frmVentasCargarBultoRemito::frmVentasCargarBultoRemito(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmVentasCargarBultoRemito>())
{
    ui->setupUi(this);
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdGuardar_Click(); }); });
    // "Guardar y Salir": the same save, then the dialog closes.
    connect(ui->cmdGuarSali, &QPushButton::clicked, this, [this] {
        runGuarded([this] {
            if (cmdGuardar_Click()) accept();
        });
    });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::reject);
}

frmVentasCargarBultoRemito::~frmVentasCargarBultoRemito() = default;

bool frmVentasCargarBultoRemito::cmdGuardar_Click()
{
    if (!MainFunctions().ValidarTxt(ui->bulDescrip, QStringLiteral("descripción"))) return false;
    withWaitCursor([&] { clsSistema().Add(this, QStringLiteral("vel_bultos")); });
    ui->bulDescrip->clear();
    ui->bulDescrip->setFocus();
    return true;
}

} // namespace qv
