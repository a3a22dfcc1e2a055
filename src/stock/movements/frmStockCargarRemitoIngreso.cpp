#include "stock/movements/frmStockCargarRemitoIngreso.h"
#include "ui_frmStockCargarRemitoIngreso.h"

#include "core/CantidadProducto.h"
#include "core/EscapeGuard.h"
#include "core/InputBoxes.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/WaitCursor.h"
#include "core/clsMainFunctions.h"
#include "stock/movements/clsAppComprasRemitoOtros.h"
#include "core/DocumentGridModel.h"
#include "core/modConectErrors.h"
#include "stock/movements/MovementReports.h"
#include "stock/movements/StockNoteLookups.h"

namespace qv {

frmStockCargarRemitoIngreso::frmStockCargarRemitoIngreso(QWidget* parent)
    : StockDialog(parent), ui(std::make_unique<Ui::frmStockCargarRemitoIngreso>())
{
    ui->setupUi(this);
    // Escape with typed data that is not stored asks before the window closes.
    installEscapeGuard(this);
    setAttribute(Qt::WA_DeleteOnClose);
    m_lookups = new stock::StockNoteLookups(this, stock::StockNoteLookups::Ventana::IngresoCarga);
    m_lookups->onDeleteLine = [this] { m_obj->deleteProducto(); };
    ui->cboTipo->addItem(QStringLiteral("PROVEEDOR"), 1);
    ui->cboTipo->addItem(QStringLiteral("CLIENTE"), 2);
    ui->rmcNro->setMaxLength(10);
    // The note's date is typed like every date box: an impossible date is refused as it is left.
    markDateBox(ui->rmcFecha);
    connect(ui->cboTipo, &QComboBox::currentIndexChanged, this, [this] { tipoElegido(); });
    connect(ui->Command4, &QPushButton::clicked, this, [this] { runGuarded([this] { confirmarCabecera(); }); });
    connect(ui->Command2, &QPushButton::clicked, this, [this] { runGuarded([this] { agregarLinea(); }); });
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { guardar(); }); });
    connect(ui->cmdModificar, &QPushButton::clicked, this, [this] { runGuarded([this] { guardar(); }); });
    connect(ui->Command1, &QPushButton::clicked, this, [this] { runGuarded([this] { guardarImprimir(); }); });
    connect(ui->cmdEliminar, &QPushButton::clicked, this, [this] { runGuarded([this] { eliminar(); }); });
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, [this] { runGuarded([this] { limpiar(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
}

frmStockCargarRemitoIngreso::~frmStockCargarRemitoIngreso() = default;

int frmStockCargarRemitoIngreso::clienteId() const { return m_lookups->ClienteID; }
int frmStockCargarRemitoIngreso::proveedorId() const { return m_lookups->ProveedorId; }
int frmStockCargarRemitoIngreso::productoId() const { return m_lookups->ProductoId; }
void frmStockCargarRemitoIngreso::setClienteId(int v) { m_lookups->ClienteID = v; }
void frmStockCargarRemitoIngreso::setProveedorId(int v) { m_lookups->ProveedorId = v; }
void frmStockCargarRemitoIngreso::setProductoId(int v) { m_lookups->ProductoId = v; }

bool frmStockCargarRemitoIngreso::esProveedor() const { return MainFunctions().GetCboValor(ui->cboTipo) == 1; }

void frmStockCargarRemitoIngreso::tipoElegido()
{
    if (ui->cboTipo->currentIndex() < 0) return;
    ui->cboCliente->hide();
    ui->cboProveedor->hide();
    ui->frmProveedor->setVisible(esProveedor());
    ui->frmCliente->setVisible(!esProveedor());
}

void frmStockCargarRemitoIngreso::initForm()
{
    markEscapeGuardClean(this);
    ui->Frame2->setEnabled(true);
    ui->frmProductos->setEnabled(false);
    m_obj = std::make_unique<clsAppComprasRemitoOtros>();
    MainFunctions().llenacbo(ui->rmcDepositoId, QStringLiteral("getStockDepositos"));
    MainFunctions().llenacbo(ui->rmcTipo, QStringLiteral("getMotivosRemitosByTipoByUser"), QVariantList{0, CurrentSession().usuUsuarioId});
    stock::marcarMotivosDelUsuario(ui->rmcTipo, true);
    MainFunctions().setComboBox(ui->rmcDepositoId, SessionSettings().DefaultDeposit);
    m_obj->IniciaGrillaProductosOtros(ui->grdProductos);
    if (DocumentGridModel* m = m_obj->linesModel())
        connect(m, &DocumentGridModel::buttonClicked, this, [this](int row, const QString&) {
            runGuarded([this, row] {
                m_obj->rsProductos->Move(row);
                m_obj->deleteProducto();
            });
        });
    ui->rmcValor->setText(QStringLiteral("0"));
    ui->rmcNro->setText(QStringLiteral("0"));
    m_lookups->ClienteID = -1;
    m_lookups->ProveedorId = -1;
    m_lookups->ProductoId = -1;
    for (QLineEdit* b : {ui->txtProveedor, ui->txtCodProv, ui->txtCodigo, ui->txtCliente}) b->clear();
    m_lookups->hideLists();
    ui->cboTipo->setCurrentIndex(-1);
    ui->cboTipo->setCurrentIndex(0);
    ui->txtPack->setText(QStringLiteral("0"));
    ui->cmdModificar->hide();
    ui->cmdEliminar->hide();
    if (vAccion == 1) {
        ui->rmcFecha->setText(formatDate(QDate::currentDate()));
    } else if (vAccion == 2 || vAccion == 3) {
        // Both modes show the stored note; mode 2 leaves its lines open to change.
        m_obj->setFormToEditOtros(intRemitoId, ui->txtCodigo, ui->txtCodProv, ui->txtCliente, ui->txtProveedor, ui->rmcFecha,
                                  ui->txtNota, ui->rmcNro, ui->rmcValor, ui->rmcDepositoId, ui->rmcTipo);
        const QString prv = ui->txtCodProv->text().trimmed();
        if (prv.isEmpty() || prv == QLatin1String("0")) MainFunctions().setComboBox(ui->cboTipo, 2);
        if (vAccion == 2) {
            // The stored party, so that the change passes the party check.
            const int cli = ui->txtCodigo->text().toInt(), pro = prv.toInt();
            m_lookups->ClienteID = cli > 0 ? cli : -1;
            m_lookups->ProveedorId = pro > 0 ? pro : -1;
        }
        ui->Frame2->setEnabled(false);
        ui->Command1->hide();
        ui->cmdGuardar->hide();
        if (vAccion == 2) {
            ui->frmProductos->setEnabled(true);
            ui->cmdModificar->show();
            for (QLineEdit* b : {ui->txtNota, ui->rmcValor}) b->setReadOnly(true);
        } else {
            ui->cmdLimpiar->hide();
            ui->cmdEliminar->show();
        }
    }
    ui->frmProductos->show();
}

bool frmStockCargarRemitoIngreso::validarParte(bool foco)
{
    if (esProveedor() && m_lookups->ProveedorId == -1) {
        MsgBox(QStringLiteral("Debe seleccionar un proveedor"), vbCritical);
        if (foco) ui->txtProveedor->setFocus();
        return false;
    }
    if (!esProveedor() && m_lookups->ClienteID == -1) {
        MsgBox(QStringLiteral("Debe seleccionar un cliente"), vbCritical);
        if (foco) ui->txtCliente->setFocus();
        return false;
    }
    return true;
}

void frmStockCargarRemitoIngreso::confirmarCabecera()
{
    if (!validarParte(true)) return;
    if (!stock::validarMotivoDelUsuario(ui->rmcTipo, QStringLiteral("TIPO"), true)) return;
    if (!MainFunctions().ValidarCbo(ui->rmcDepositoId, QStringLiteral("depósito"))) return;
    if (!MainFunctions().ValidarTxt(ui->rmcNro, QStringLiteral("NRO"))) return;
    // The header locks the date: it must be one before the lines are entered.
    QDate fecha;
    if (!parseDate(typedDateText(ui->rmcFecha->text()), &fecha)) {
        MsgBox(QStringLiteral("La fecha del remito no es válida (dd/mm/aaaa)"), vbExclamation);
        ui->rmcFecha->setFocus();
        return;
    }
    ui->Frame2->setEnabled(false);
    ui->frmProductos->setEnabled(true);
    ui->txtCod->setFocus();
}

void frmStockCargarRemitoIngreso::agregarLinea()
{
    if (m_lookups->ProductoId == -1) {
        MsgBox(QStringLiteral("Debe seleccionar un producto"), vbCritical);
        ui->txtCod->setFocus();
        return;
    }
    if (!MainFunctions().ValidarTxt(ui->txtCantidad, QStringLiteral("Cantidad"))) return;
    if (!checkProductQuantityBox(ui->txtCantidad)) return;
    Currency cant;
    if (!parseAmount(ui->txtCantidad->text(), &cant) || cant <= Currency()) {
        MsgBox(QStringLiteral("Cantidad debe ser mayor a 0(cero)"), vbCritical);
        ui->txtCantidad->setFocus();
        return;
    }
    if (m_obj->getExistProducById(m_lookups->ProductoId)) {
        MsgBox(QStringLiteral("El producto ya se encuentra cargado"), vbInformation);
        return;
    }
    m_obj->addProducto(m_lookups->ProductoId, ui->txtCod->text(), ui->txtProd->text(), cant.toDouble());
    ui->txtCod->clear();
    ui->txtPack->setText(QStringLiteral("0"));
    ui->cboProd->setCurrentRow(-1);
    m_lookups->ProductoId = -1;
    ui->txtCantidad->clear();
    ui->txtProd->clear();
    ui->txtCod->setFocus();
    ui->txtProd->setText(ui->txtparcial->text());
}

int frmStockCargarRemitoIngreso::guardar()
{
    if (!stock::validarMotivoDelUsuario(ui->rmcTipo, QStringLiteral("MOTIVO"), true)) return 0;
    if (!MainFunctions().ValidarCbo(ui->rmcDepositoId, QStringLiteral("DEPÓSITO"))) return 0;
    if (!validarParte(true)) return 0;
    if (!MainFunctions().ValidarTxt(ui->rmcNro, QStringLiteral("NRO"))) return 0;
    if (m_obj->getProductosCount() == 0) {
        MsgBox(QStringLiteral("Debe ingresar un artículo al remito"), vbInformation);
        return 0;
    }
    if (vAccion == 2) {
        const int id = m_obj->updOtrosRemitos(this, intRemitoId);
        if (id <= 0) {
            MsgBox(clsAppComprasRemitoOtros::mensajeGuardar(id), vbCritical);
            return 0;
        }
        intRemitoId = id;
        close();
        return id;
    }
    QDate fecha;
    if (!parseDate(typedDateText(ui->rmcFecha->text()), &fecha)) {
        MsgBox(QStringLiteral("La fecha del remito no es válida (dd/mm/aaaa)"), vbExclamation);
        ui->rmcFecha->setFocus();
        return 0;
    }
    Currency valor;
    if (!parseAmount(ui->rmcValor->text().isEmpty() ? QStringLiteral("0") : ui->rmcValor->text(), &valor)) {
        MsgBox(QStringLiteral("El valor declarado no es un importe válido"), vbExclamation);
        ui->rmcValor->setFocus();
        return 0;
    }
    const int motivo = MainFunctions().GetCboValor(ui->rmcTipo);
    int id = 0;
    {
        WaitCursor espera;
        id = m_obj->addOtrosRemitos(fecha, ui->txtNota->text(), motivo, esProveedor() ? m_lookups->ProveedorId : 0,
                                    MainFunctions().GetCboValor(ui->rmcDepositoId), ui->rmcNro->text(),
                                    esProveedor() ? 0 : m_lookups->ClienteID, valor, motivo);
    }
    if (id <= 0) {
        MsgBox(clsAppComprasRemitoOtros::mensajeGuardar(id), vbCritical);
        return 0;
    }
    intRemitoId = id;
    // Named by its number; a note stored without one ("0" or blank) is said to be so, its id
    // beside it to find it by, as every save names an unnumbered document.
    const QString nro = ui->rmcNro->text().trimmed();
    const bool sinNumero = QString(nro).remove(QLatin1Char('0')).isEmpty();
    const QString nombre = sinNumero ? QStringLiteral("sin número (id %1)").arg(id) : QStringLiteral("Nro %1").arg(nro);
    MsgBox(QStringLiteral("Remito de ingreso %1 guardado correctamente").arg(nombre), vbInformation);
    MainFunctions().LimpiaCtlForm(this);
    // The set-up starts a new note before it reads its lists again.
    runAfterSave(QStringLiteral("el remito de ingreso %1").arg(nombre), [&] { initForm(); });
    ui->rmcTipo->setFocus();
    return id;
}

void frmStockCargarRemitoIngreso::guardarImprimir()
{
    const bool proveedor = esProveedor();
    const int id = guardar();
    if (id <= 0) return;
    stock::MovementReport r;
    r.id = id;
    r.reportName = proveedor ? QStringLiteral("rptComprasRemito.rpt") : QStringLiteral("rptComprasRemitoCliente.rpt");
    stock::openMovementReport(r);
}

void frmStockCargarRemitoIngreso::eliminar()
{
    const int rta = m_obj->deleteRemito(intRemitoId);
    if (rta > 0)
        MsgBox(QStringLiteral("Se ha eliminado el remito"), vbInformation);
    else if (rta != -1 && rta != -2 && rta != -4)
        MsgBox(clsAppComprasRemitoOtros::mensajeEliminar(rta), vbCritical);
    close();
}

void frmStockCargarRemitoIngreso::limpiar()
{
    // Lines typed are dropped only when the clerk says so.
    if (m_obj && m_obj->getProductosCount() > 0
        && MsgBox(QStringLiteral("¿Desea descartar los productos cargados en el remito?"), vbYesNo + vbQuestion) != vbYes)
        return;
    initForm();
    ui->rmcTipo->setFocus();
}

} // namespace qv
