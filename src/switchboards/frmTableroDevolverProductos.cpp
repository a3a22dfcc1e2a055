#include "switchboards/frmTableroDevolverProductos.h"
#include "ui_frmTableroDevolverProductos.h"

#include "core/EscapeGuard.h"
#include "core/EnterAsTab.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Skin.h"
#include "core/WaitCursor.h"
#include "core/clsMainFunctions.h"
#include "core/DocumentGridModel.h"
#include "core/modConectErrors.h"
#include "switchboards/clsAppVentasTablero.h"

#include <QHeaderView>
#include <QShowEvent>

namespace qv {

namespace {
Currency celda(const Recordset& rs, int row, const char* field)
{
    const QVariant v = rs.at(row, rs.fieldIndex(QLatin1String(field)));
    if (v.isNull() || !v.isValid()) return Currency();
    if (v.typeId() == QMetaType::QString) {
        Currency c;
        return parseAmount(v.toString(), &c) ? c : Currency();
    }
    return Currency::fromVariant(v);
}
} // namespace

frmTableroDevolverProductos::frmTableroDevolverProductos(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmTableroDevolverProductos>())
{
    ui->setupUi(this);
    // Escape with typed data that is not stored asks before the window closes.
    installEscapeGuard(this);
    installEnterAsTab(this);
    connect(ui->Command4, &QPushButton::clicked, this, [this] { runGuarded([this] { cargar(); }); });
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { guardar(); }); });
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, [this] {
        runGuarded([this] {
            MainFunctions().LimpiaCtlForm(this);
            initForm();
        });
    });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
    connect(ui->Command1, &QPushButton::clicked, this, &QDialog::close);
    connect(ui->grdProductos->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        if (m_tablero) runGuarded([this, c] { m_tablero->ordenarPedidoPorColumna(c, ui->grdProductos); });
    });
}

frmTableroDevolverProductos::~frmTableroDevolverProductos() = default;

void frmTableroDevolverProductos::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmTableroDevolverProductos::initForm()
{
    markEscapeGuardClean(this);
    WaitCursor wait;
    applyUserSkin(this);
    ui->Frame1->setEnabled(true);
    ui->frmProductos->setEnabled(false);
    m_tablero = std::make_unique<clsAppVentasTablero>();
    MainFunctions().llenacbo(ui->cboTableros, QStringLiteral("getVentasTablerosConfirmados"));
    MainFunctions().llenacbo(ui->cboDepositoDestino, QStringLiteral("getStockDepositos"));
    m_tablero->IniciaGrillaProductosPedido(ui->grdProductos, 0);
}

void frmTableroDevolverProductos::cargar()
{
    clsMainFunctions& f = MainFunctions();
    if (!f.ValidarCbo(ui->cboTableros, QStringLiteral("Origen")) || !f.ValidarCbo(ui->cboDepositoDestino, QStringLiteral("Deposito")))
        return;
    WaitCursor wait;
    m_tablero->IniciaGrillaProductosPedido(ui->grdProductos, f.GetCboValor(ui->cboTableros));
    if (DocumentGridModel* m = m_tablero->productosModel())
        connect(m, &DocumentGridModel::cellCommitted, this,
                [this](int row, const QString& field) { runGuarded([this, row, field] { celdaEditada(row, field); }); });
    ui->Frame1->setEnabled(false);
    ui->frmProductos->setEnabled(true);
}

void frmTableroDevolverProductos::celdaEditada(int row, const QString& field)
{
    if (field != QStringLiteral("Pedido")) return;
    Recordset& rs = *m_tablero->rsProductos;
    const int c = rs.fieldIndex(field);
    Currency v;
    const QVariant raw = rs.at(row, c);
    if (raw.typeId() == QMetaType::QString && !parseAmount(raw.toString(), &v)) rs.setAt(row, c, QVariant::fromValue(Currency()));
    if (celda(rs, row, "Pedido") > celda(rs, row, "Entregado")) {
        rs.setAt(row, c, QVariant::fromValue(Currency()));
        MsgBox(QStringLiteral("Cantidad insuficiente"), vbCritical);
    }
    if (DocumentGridModel* m = m_tablero->productosModel()) m->refresh();
}

void frmTableroDevolverProductos::guardar()
{
    clsMainFunctions& f = MainFunctions();
    if (!f.ValidarCbo(ui->cboTableros, QStringLiteral("tablero")) || !f.ValidarCbo(ui->cboDepositoDestino, QStringLiteral("Deposito")))
        return;
    // What the server would refuse is said before sending: nothing to return, or a destination
    // that is the warehouse the return leaves from.
    const int destino = f.GetCboValor(ui->cboDepositoDestino);
    const int origen = clsAppVentasTablero::depositoDevolucion();
    bool conCantidad = false;
    if (const Recordset* rs = m_tablero->rsProductos.get())
        for (int r = 0; r < rs->RecordCount() && !conCantidad; ++r) conCantidad = !celda(*rs, r, "Pedido").isZero();
    if (!conCantidad) {
        MsgBox(QStringLiteral("Ingrese en \"Pedido\" la cantidad que se devuelve de al menos un renglón"), vbExclamation);
        return;
    }
    if (destino == origen) {
        MsgBox(QStringLiteral("La devolución sale del depósito \"%1\" (el taller de tableros): elija otro depósito destino")
                   .arg(ui->cboDepositoDestino->currentText()),
               vbExclamation);
        ui->cboDepositoDestino->setFocus();
        return;
    }
    int res = 0;
    {
        WaitCursor wait;
        res = m_tablero->addDevolucionProductos(f.GetCboValor(ui->cboTableros), destino, ui->txtNota->text());
    }
    // Only an answer above 0 is a stored return; a refusal keeps the lines and says why.
    if (res <= 0) {
        QString motivo;
        switch (res) {
        case -20: motivo = QStringLiteral("No tiene permiso para realizar esta operación"); break;
        case -6: motivo = QStringLiteral("Se devuelve más de lo entregado para un renglón del tablero"); break;
        case -5: motivo = QStringLiteral("La nota de la devolución supera los 2000 caracteres"); break;
        case -2: motivo = QStringLiteral("Un renglón de la devolución no es válido: producto desconocido o cantidad no mayor que cero"); break;
        case -1:
            motivo = QStringLiteral("El depósito de devoluciones de tableros (%1, parámetro \"ID_DEPOSITO_DEVOLUCION_TABLERO\") "
                                    "o el depósito destino no existe, o un renglón no pertenece al tablero")
                         .arg(origen);
            break;
        default: motivo = QStringLiteral("El servidor no guardó la devolución (código %1)").arg(res); break;
        }
        MsgBox(QStringLiteral("No se pudo guardar la devolución: ") + motivo, vbCritical);
        return;
    }
    MsgBox(QStringLiteral("Devolución guardada: remito interno Nro %1").arg(res), vbInformation);
    f.LimpiaCtlForm(this);
    // The set-up starts a new return before it reads its lists again.
    runAfterSave(QStringLiteral("la devolución (remito interno Nro %1)").arg(res), [&] { initForm(); });
    ui->cboTableros->setFocus();
}

} // namespace qv
