#include "cash/frmHerrMantenimientoCaja.h"
#include "ui_frmHerrMantenimientoCaja.h"

#include "core/EscapeGuard.h"
#include "core/MessageBox.h"
#include "core/InputBoxes.h"
#include "core/Numbers.h"
#include "core/clsMainFunctions.h"
#include "core/WindowRegistry.h"

#include <map>

namespace qv {

namespace {
struct ListSource {
    const char* procedure;
    QVariantList args;
};
} // namespace

frmHerrMantenimientoCaja::frmHerrMantenimientoCaja(QWidget* parent) : CashDialog(parent), ui(std::make_unique<Ui::frmHerrMantenimientoCaja>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    wireAmountBox(ui->txtDolarFactura, [this] { return m_dolarGuardado; }, QStringLiteral("Dolar Factura"));
    auto on = [this](QPushButton* b, auto fn) { connect(b, &QPushButton::clicked, this, [fn] { runGuarded(fn); }); };
    on(ui->Command4, [this] { openBox(true, false); });
    on(ui->Command3, [this] { openBox(true, true); });
    on(ui->Command7, [this] { deleteBox(ui->lstCajas); });
    on(ui->Command1, [this] { openBox(false, false); });
    on(ui->Command5, [this] { openBox(false, true); });
    on(ui->Command8, [this] { deleteBox(ui->lstCuentasBanco); });
    on(ui->Command12, [this] { openBank(false); });
    on(ui->Command11, [this] { openBank(true); });
    on(ui->Command10, [this] { deleteBank(); });
    on(ui->Command16, [this] { openType(ui->lstMotivos, true, true, false); });
    on(ui->Command17, [this] { openType(ui->lstMotivosIngresosCaja, true, false, false); });
    on(ui->Command18, [this] { openType(ui->lstMotivosEgresosBanco, false, true, false); });
    on(ui->Command13, [this] { openType(ui->lstMotivosIngresoBanco, false, false, false); });
    on(ui->Command19, [this] { openType(ui->lstMotivos, true, true, true); });
    on(ui->Command20, [this] { openType(ui->lstMotivosIngresosCaja, true, false, true); });
    on(ui->Command21, [this] { openType(ui->lstMotivosEgresosBanco, false, true, true); });
    on(ui->Command14, [this] { openType(ui->lstMotivosIngresoBanco, false, false, true); });
    const QString motivo = QStringLiteral("No se puede eliminar este motivo, posee movimientos cargados");
    on(ui->Command22, [this] { deleteType(ui->lstMotivos, QStringLiteral("No se puede eliminar este movimiento, posee movimientos cargados")); });
    on(ui->Command23, [this, motivo] { deleteType(ui->lstMotivosIngresosCaja, motivo); });
    on(ui->Command24, [this, motivo] { deleteType(ui->lstMotivosEgresosBanco, motivo); });
    on(ui->Command15, [this, motivo] { deleteType(ui->lstMotivosIngresoBanco, motivo); });
    on(ui->Command28, [this] { openCurrency(false); });
    on(ui->Command31, [this] { openCurrency(true); });
    on(ui->cmdGuardarAcopio, [this] { saveDollar(); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmHerrMantenimientoCaja::~frmHerrMantenimientoCaja() = default;

void frmHerrMantenimientoCaja::load() { reload(); }

void frmHerrMantenimientoCaja::refill(QListWidget* lst)
{
    static const std::map<QString, ListSource> sources = {
        {QStringLiteral("lstCajas"), {"getAllCajaBancoByTipo", {1}}},
        {QStringLiteral("lstMonedas"), {"getMonedas", {}}},
        {QStringLiteral("lstCuentasBanco"), {"getAllCajaBancoByTipo", {0}}},
        {QStringLiteral("lstValores"), {"getFormaDeCobro", {}}},
        {QStringLiteral("lstMotivos"), {"getAllTipoMovimientoByTipos", {1, 1, 0}}},
        {QStringLiteral("lstMotivosIngresosCaja"), {"getAllTipoMovimientoByTipos", {0, 1, 0}}},
        {QStringLiteral("lstMotivosEgresosBanco"), {"getAllTipoMovimientoByTipos", {1, 0, 0}}},
        {QStringLiteral("lstMotivosIngresoBanco"), {"getAllTipoMovimientoByTipos", {0, 0, 0}}},
        {QStringLiteral("lstBancos"), {"getBancos", {}}},
    };
    const ListSource& s = sources.at(lst->objectName());
    MainFunctions().llenaLst(lst, QString::fromLatin1(s.procedure), QVariant(s.args));
    if (lst->count() > 0) lst->setCurrentRow(0);
}

void frmHerrMantenimientoCaja::reload()
{
    objCaja = std::make_unique<clsAppCajaBancos>();
    for (QListWidget* lst : {ui->lstCajas, ui->lstMonedas, ui->lstCuentasBanco, ui->lstValores, ui->lstMotivos, ui->lstMotivosIngresosCaja,
                             ui->lstMotivosEgresosBanco, ui->lstMotivosIngresoBanco, ui->lstBancos})
        refill(lst);
    // The parameter holds the rate with a decimal point; the box shows it the Argentine way.
    m_dolarGuardado = CStr(Currency::fromVariant(MainFunctions().getValorParametro(QStringLiteral("CUR_VALOR_DOLAR"))).toDouble());
    ui->txtDolarFactura->setText(m_dolarGuardado);
}

void frmHerrMantenimientoCaja::reloadAt(QListWidget* lst, int row)
{
    reload();
    if (row >= 0 && row < lst->count()) lst->setCurrentRow(row);
}

static int selectedId(const QListWidget* lst)
{
    const QListWidgetItem* it = lst->currentItem();
    return (it && lst->currentRow() >= 0) ? it->data(Qt::UserRole).toInt() : 0;
}

void frmHerrMantenimientoCaja::openBox(bool cajas, bool edit)
{
    QListWidget* lst = cajas ? ui->lstCajas : ui->lstCuentasBanco;
    auto& reg = WindowRegistry::instance();
    if (!edit) {
        reg.open(QStringLiteral("frmHerrCargarCaja"), false, {{"vAccion", 1}, {"boolTipoCaja", cajas}}, WindowRegistry::Show::Modal);
        refill(lst);
        return;
    }
    if (lst->currentRow() < 0) {
        MsgBox(cajas ? QStringLiteral("Seleccione una caja para modificar") : QStringLiteral("Seleccione una cuenta para modificar"), vbInformation);
        return;
    }
    const int row = lst->currentRow();
    reg.open(QStringLiteral("frmHerrCargarCaja"), false, {{"intId", selectedId(lst)}, {"vAccion", 2}, {"boolTipoCaja", cajas}},
             WindowRegistry::Show::Modal);
    reloadAt(lst, row);
}

void frmHerrMantenimientoCaja::deleteBox(QListWidget* lst)
{
    if (lst->currentRow() < 0) {
        MsgBox(QStringLiteral("Seleccione una caja para eliminar"), vbInformation);
        return;
    }
    const int id = selectedId(lst);
    if (objCaja->checkCajaDelete(id) > 0) {
        MsgBox(QStringLiteral("No se puede eliminar este caja, posee movimientos cargados"), vbInformation);
        return;
    }
    if (MsgBox(QStringLiteral("Desea Eliminar esta caja?"), vbYesNo) != vbYes) return;
    // The server checks again: a movement stored meanwhile, or anything else using the box.
    const int r = objCaja->deleteCaja(id);
    if (!acceptResult(r)) return;
    reload();
}

void frmHerrMantenimientoCaja::openBank(bool edit)
{
    auto& reg = WindowRegistry::instance();
    if (!edit) {
        reg.open(QStringLiteral("frmHerrCargarBanco"), false, {{"vAccion", 1}}, WindowRegistry::Show::Modal);
        refill(ui->lstBancos);
        return;
    }
    if (ui->lstBancos->currentRow() < 0) {
        MsgBox(QStringLiteral("Seleccione un banco para modificar"), vbInformation);
        return;
    }
    const int row = ui->lstBancos->currentRow();
    reg.open(QStringLiteral("frmHerrCargarBanco"), false, {{"intBancoId", selectedId(ui->lstBancos)}, {"vAccion", 2}},
             WindowRegistry::Show::Modal);
    reloadAt(ui->lstBancos, row);
}

void frmHerrMantenimientoCaja::deleteBank()
{
    if (ui->lstBancos->currentRow() < 0) {
        MsgBox(QStringLiteral("Seleccione un banco a eliminar"), vbInformation);
        return;
    }
    if (MsgBox(QStringLiteral("Desea eliminar este banco?"), vbYesNo) != vbYes) return;
    if (!acceptResult(objCaja->delBanco(selectedId(ui->lstBancos)))) return;
    reload();
}

void frmHerrMantenimientoCaja::openType(QListWidget* lst, bool caja, bool debe, bool edit)
{
    auto& reg = WindowRegistry::instance();
    if (!edit) {
        reg.open(QStringLiteral("frmHerrCargarMotivoMovimiento"), false, {{"vAccion", 1}, {"boolCaja", caja}, {"boolDebe", debe}},
                 WindowRegistry::Show::Modal);
        refill(lst);
        return;
    }
    if (lst->currentRow() < 0) {
        MsgBox(QStringLiteral("Seleccione un motivo para modificar"), vbInformation);
        return;
    }
    const int row = lst->currentRow();
    reg.open(QStringLiteral("frmHerrCargarMotivoMovimiento"), false,
             {{"intId", selectedId(lst)}, {"boolCaja", caja}, {"boolDebe", debe}, {"vAccion", 2}}, WindowRegistry::Show::Modal);
    reloadAt(lst, row);
}

void frmHerrMantenimientoCaja::deleteType(QListWidget* lst, const QString& refusal)
{
    if (lst->currentRow() < 0) {
        MsgBox(QStringLiteral("Seleccione un motivo a eliminar"), vbInformation);
        return;
    }
    const int id = selectedId(lst);
    if (objCaja->checkMotivoDelete(id) > 0) {
        MsgBox(refusal, vbCritical);
        return;
    }
    if (MsgBox(QStringLiteral("Desea eliminar este movimiento?"), vbYesNo) != vbYes) return;
    const int r = objCaja->deleteTipoMovimiento(id);
    if (r == clsAppCajaBancos::ConMovimientos) {
        MsgBox(refusal, vbCritical);
        return;
    }
    if (!acceptResult(r)) return;
    reload();
}

void frmHerrMantenimientoCaja::openCurrency(bool edit)
{
    auto& reg = WindowRegistry::instance();
    if (!edit) {
        reg.open(QStringLiteral("frmHerrCargarMoneda"), false, {{"vAccion", 1}}, WindowRegistry::Show::Modal);
        refill(ui->lstMonedas);
        return;
    }
    if (ui->lstMonedas->currentRow() < 0) {
        MsgBox(QStringLiteral("Seleccione una moneda"), vbInformation);
        return;
    }
    const int row = ui->lstMonedas->currentRow();
    reg.open(QStringLiteral("frmHerrCargarMoneda"), false, {{"intMonedaId", selectedId(ui->lstMonedas)}, {"vAccion", 2}},
             WindowRegistry::Show::Modal);
    refill(ui->lstMonedas);
    if (row < ui->lstMonedas->count()) ui->lstMonedas->setCurrentRow(row);
}

void frmHerrMantenimientoCaja::saveDollar()
{
    // What is not a rate is refused with the box's message; the box keeps it to be corrected.
    Currency rate;
    if (!readAmountBox(ui->txtDolarFactura, &rate)) return;
    if (!acceptResult(objCaja->updateCotizDolarFactura(rate))) return;
    m_dolarGuardado = ui->txtDolarFactura->text();
    markEscapeGuardClean(this);
    MsgBox(QStringLiteral("Dolar Actualizado: %1").arg(m_dolarGuardado), vbInformation);
}

} // namespace qv
