/*
 * Empties a cash box for one cost centre into another box as a single transfer. The work has two
 * stages that elegir switches between: cargar validates the choice and loads what is available,
 * then guardar stores it and starts over through load. The loaded values live in objCaja and their
 * total in txtTotal, so guardar depends on an earlier cargar.
 */
#include "cash/frmCajaBancoLiquidarCaja.h"
#include "ui_frmCajaBancoLiquidarCaja.h"

#include "cash/CashReports.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/clsMainFunctions.h"
#include "core/modConectErrors.h"

namespace qv {

frmCajaBancoLiquidarCaja::frmCajaBancoLiquidarCaja(QWidget* parent) : CashDialog(parent), ui(std::make_unique<Ui::frmCajaBancoLiquidarCaja>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    connect(ui->Command2, &QPushButton::clicked, this, [this] { runGuarded([this] { cargar(); }); });
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { guardar(false); }); });
    connect(ui->Command6, &QPushButton::clicked, this, [this] { runGuarded([this] { guardar(true); }); });
    // Going back to choosing is a full load, which also drops the availability already read.
    connect(ui->Command1, &QPushButton::clicked, this, [this] { runGuarded([this] { load(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmCajaBancoLiquidarCaja::~frmCajaBancoLiquidarCaja() = default;

void frmCajaBancoLiquidarCaja::load()
{
    // What is on screen is reset first, whole, before the lists are read again from the server.
    objCaja = std::make_unique<clsAppCajaBancos>();
    // The grid is tied to the new objCaja here, before cargar asks that object for the
    // availability.
    objCaja->IniciaGrillaLiquidacionCaja(ui->grdMov);
    ui->txtTotal->clear();
    elegir(true);
    for (QComboBox* c : {ui->cboCajaOrigen, ui->cboCajaDestino, ui->cboCentro}) c->setCurrentIndex(-1);
    clsMainFunctions& f = MainFunctions();
    f.llenacbo(ui->cboCajaOrigen, QStringLiteral("getCajaBancoCajasByUserId"), QVariantList{CurrentSession().usuUsuarioId, 1});
    f.llenacbo(ui->cboCajaDestino, QStringLiteral("getAllCajaBancoByTipo"), QVariantList{1});
    f.llenacbo(ui->cboCentro, QStringLiteral("getCentrosCostos"));
    // Cleared again because a combo box can select its first item by itself when it is filled;
    // without this a box could seem chosen when the user had not picked one.
    for (QComboBox* c : {ui->cboCajaOrigen, ui->cboCajaDestino, ui->cboCentro}) c->setCurrentIndex(-1);
}

// Enables the selection frame or the button frame, one at a time, so the choice stays fixed while
// its values are loaded.
void frmCajaBancoLiquidarCaja::elegir(bool libre)
{
    ui->frmSeleccion->setEnabled(libre);
    ui->frmBotones->setEnabled(!libre);
}

// Reads the three choices into the out parameters and stops at the first that fails. Outputs after
// that point are left untouched, which is why callers start them at 0. With mismaCaja true, equal
// origin and destination are refused as well.
bool frmCajaBancoLiquidarCaja::elegidos(int* origen, int* destino, int* centro, bool mismaCaja)
{
    if (!readChoice(ui->cboCajaOrigen, QStringLiteral("Caja Origen"), origen)) return false;
    if (!readChoice(ui->cboCajaDestino, QStringLiteral("Caja Destino"), destino)) return false;
    if (mismaCaja && *origen == *destino) {
        MsgBox(QStringLiteral("La caja origen debe ser distinta a la caja destino"), vbInformation);
        return false;
    }
    return readChoice(ui->cboCentro, QStringLiteral("centro"), centro);
}

void frmCajaBancoLiquidarCaja::cargar()
{
    int origen = 0, destino = 0, centro = 0;
    if (!elegidos(&origen, &destino, &centro, true)) return;
    objCaja->setDisponibilidadCaja(origen, ui->txtTotal, centro);
    elegir(false);
}

void frmCajaBancoLiquidarCaja::guardar(bool imprimir)
{
    int origen = 0, destino = 0, centro = 0;
    // The test for equal boxes is left to cargar, which makes it before the values are loaded.
    if (!elegidos(&origen, &destino, &centro, false)) return;
    if (objCaja->rsLiquidacion->RecordCount() == 0) {
        MsgBox(QStringLiteral("La caja no tiene valores para liquidar en ese centro."), vbInformation);
        return;
    }
    Currency total;
    // The amount sent is the total on screen, parsed back from its text.
    parseAmount(ui->txtTotal->text(), &total);
    const int id = objCaja->addLiquidacionCaja(origen, destino, total, centro);
    // A positive result is the id of the new transfer; zero and negative values are failures,
    // explained by showSaveFailure.
    if (id <= 0) {
        // The availability stays loaded; the user may load it again (another workstation may
        // have moved part of it) and save once more.
        showSaveFailure(QStringLiteral("ERROR AL LIQUIDAR LA CAJA"), id);
        return;
    }
    // The closed box's values leave the screen before anything else talks to the server.
    runAfterSave(QStringLiteral("la liquidación de la caja (transferencia id %1)").arg(id), [&] {
        // load replaces objCaja, so what is still needed afterwards, id and imprimir, is held in
        // locals.
        load();
        if (imprimir) printDocument(QStringLiteral("rptCajaBancosTransferencia.rpt"), QStringLiteral("Transferencia"), id);
    });
}

} // namespace qv
