#include "stock/movements/frmStockCargarRemitoEgreso.h"
#include "ui_frmStockCargarRemitoEgreso.h"

#include "core/CantidadProducto.h"
#include "core/EscapeGuard.h"
#include "core/InputBoxes.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/WaitCursor.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "stock/movements/clsAppVentasRemitoOtros.h"
#include "core/DocumentGridModel.h"
#include "core/modConectErrors.h"
#include "stock/movements/MovementReports.h"
#include "stock/movements/StockNoteLookups.h"

namespace qv {

namespace {
// The most the note of an out-note may hold ("addVentasOtrosRemitos").
constexpr int kNotaMaxima = 512;

bool leerImporte(QLineEdit* box, const QString& campo, Currency* out)
{
    const QString t = box->text().trimmed();
    if (t.isEmpty()) {
        *out = Currency();
        return true;
    }
    if (parseAmount(t, out)) return true;
    MsgBox(QStringLiteral("El campo %1 no es un número válido").arg(campo), vbExclamation);
    box->setFocus();
    return false;
}
} // namespace

frmStockCargarRemitoEgreso::frmStockCargarRemitoEgreso(QWidget* parent)
    : StockDialog(parent), ui(std::make_unique<Ui::frmStockCargarRemitoEgreso>())
{
    ui->setupUi(this);
    // Escape with typed data that is not stored asks before the window closes.
    installEscapeGuard(this);
    setAttribute(Qt::WA_DeleteOnClose);
    m_lookups = new stock::StockNoteLookups(this, stock::StockNoteLookups::Ventana::EgresoCarga);
    m_lookups->onDeleteLine = [this] { m_obj->deleteProducto(); };
    ui->cboTipo->addItem(QStringLiteral("PROVEEDOR"), 1);
    ui->cboTipo->addItem(QStringLiteral("CLIENTE"), 2);
    ui->txtNota->setMaxLength(kNotaMaxima);
    wireComboFilter(ui->cboBultos);
    // Packages are counted whole: "2,5" is refused, never stored.
    markCountBox(ui->rmvCantidadBultos, QStringLiteral("Cant. de Bultos"));
    markCountBox(ui->txtCant, QStringLiteral("Cantidad"));
    // The note's date is the day it is stored (the server's, no date is sent): the box only shows
    // it, read-only as its layout has it, so that no typed date is taken for another.
    ui->rmvFecha->setReadOnly(true);
    connect(ui->cboTipo, &QComboBox::currentIndexChanged, this, [this] { tipoElegido(); });
    connect(ui->Command4, &QPushButton::clicked, this, [this] { runGuarded([this] { confirmarCabecera(); }); });
    connect(ui->Command2, &QPushButton::clicked, this, [this] { runGuarded([this] { agregarLinea(); }); });
    connect(ui->cmdAgrContac, &QPushButton::clicked, this, [this] { runGuarded([this] { agregarBulto(); }); });
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { guardar(); }); });
    connect(ui->cmdModificar, &QPushButton::clicked, this, [this] { runGuarded([this] { guardar(); }); });
    connect(ui->Command1, &QPushButton::clicked, this, [this] { runGuarded([this] { guardarImprimir(); }); });
    connect(ui->cmdEliminar, &QPushButton::clicked, this, [this] { runGuarded([this] { eliminar(); }); });
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, [this] { runGuarded([this] { limpiar(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
}

frmStockCargarRemitoEgreso::~frmStockCargarRemitoEgreso() = default;

int frmStockCargarRemitoEgreso::clienteId() const { return m_lookups->ClienteID; }
int frmStockCargarRemitoEgreso::proveedorId() const { return m_lookups->ProveedorId; }
int frmStockCargarRemitoEgreso::productoId() const { return m_lookups->ProductoId; }
void frmStockCargarRemitoEgreso::setClienteId(int v) { m_lookups->ClienteID = v; }
void frmStockCargarRemitoEgreso::setProveedorId(int v) { m_lookups->ProveedorId = v; }
void frmStockCargarRemitoEgreso::setProductoId(int v) { m_lookups->ProductoId = v; }

bool frmStockCargarRemitoEgreso::esCliente() const { return MainFunctions().GetCboValor(ui->cboTipo) != 1; }

QString frmStockCargarRemitoEgreso::mensaje(int codigo)
{
    switch (codigo) {
    case -1: return QStringLiteral("No se pudo guardar el remito: revise el motivo, el cliente o proveedor, el depósito y el transporte");
    case -2: return QStringLiteral("No se pudo guardar el remito: hay un producto inexistente o una cantidad no válida");
    case -3: return QStringLiteral("No se pudo guardar el remito: revise los empaques");
    case -4: return QStringLiteral("No se pudo guardar el remito: no se pudo mover el stock del depósito");
    case -5: return QStringLiteral("El remito no se puede guardar: la nota supera los 512 caracteres");
    case -9: return QStringLiteral("El remito no existe o no puede modificarse");
    case -20: return QStringLiteral("No tiene permiso para realizar esta operación");
    default: return QStringLiteral("No se pudo guardar el remito (código %1)").arg(codigo);
    }
}

void frmStockCargarRemitoEgreso::tipoElegido()
{
    if (ui->cboTipo->currentIndex() < 0) return;
    ui->frmProveedor->setVisible(!esCliente());
    ui->frmCliente->setVisible(esCliente());
}

void frmStockCargarRemitoEgreso::conectarGrillas()
{
    if (DocumentGridModel* m = m_obj->linesModel())
        connect(m, &DocumentGridModel::buttonClicked, this, [this](int row, const QString&) {
            runGuarded([this, row] {
                m_obj->DeliveryLinesTable->Move(row);
                m_obj->deleteProducto();
            });
        });
    if (DocumentGridModel* m = m_obj->packagesModel())
        connect(m, &DocumentGridModel::buttonClicked, this, [this](int row, const QString&) {
            runGuarded([this, row] {
                m_obj->PackageLinesTable->Move(row);
                m_obj->deleteDescrip();
            });
        });
}

void frmStockCargarRemitoEgreso::initForm()
{
    markEscapeGuardClean(this);
    ui->Frame2->setEnabled(true);
    ui->frmProductos->setEnabled(false);
    m_obj = std::make_unique<clsAppVentasRemitoOtros>();
    MainFunctions().llenacbo(ui->cboBultos, QStringLiteral("getVentasBultos"));
    MainFunctions().llenacbo(ui->cboUnidadEmpaque, QStringLiteral("getVentasUnidadEmpaques"));
    MainFunctions().llenacbo(ui->depDepositoId, QStringLiteral("getStockDepositos"));
    MainFunctions().llenacbo(ui->rmvTipo, QStringLiteral("getMotivosRemitosByTipoByUser"), QVariantList{1, CurrentSession().usuUsuarioId});
    stock::marcarMotivosDelUsuario(ui->rmvTipo, false);
    MainFunctions().llenacbo(ui->rmvTransporteId, QStringLiteral("getTransporte"));
    MainFunctions().llenacbo(ui->cboTipoDoc, QStringLiteral("getTipoFactura"));
    MainFunctions().setComboBox(ui->depDepositoId, SessionSettings().DefaultDeposit);
    m_obj->IniciaGrillaDetalleRemito(ui->grdDetalle);
    for (QLineEdit* b : {ui->rmvValor, ui->rmvCantidadBultos, ui->rmvProveedorId, ui->cliClienteId}) b->setText(QStringLiteral("0"));
    ui->cboTipo->setCurrentIndex(-1);
    MainFunctions().setComboBox(ui->cboTipo, 2);
    ui->frmProveedor->hide();
    ui->frmCliente->show();
    m_lookups->ProveedorId = -1;
    m_lookups->ClienteID = -1;
    m_lookups->ProductoId = -1;
    m_lookups->hideLists();
    ui->txtPack->setText(QStringLiteral("0"));
    ui->cmdModificar->hide();
    ui->cmdEliminar->hide();
    m_obj->IniciaGrillaProductosOtrosRemitos(ui->grdProductos);
    if (vAccion == 1) {
        ui->rmvFecha->setText(formatDate(QDate::currentDate()));
    } else if (vAccion == 2 || vAccion == 3) {
        m_obj->setFormToEditOtros(intRemitoId, ui->txtCliente, ui->txtProveedor, ui->rmvFecha, ui->Frame2, ui->rmvValor,
                                  ui->depDepositoId, ui->rmvTipo, ui->rmvTransporteId, ui->cboTipo);
        // The party of the stored note, so that a change keeps it.
        Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasRemitoByID"), {intRemitoId});
        if (rs.RecordCount() > 0) {
            const QVariant cli = rs.at(0, rs.fieldIndex(QStringLiteral("cliClienteId")));
            const int cprov = rs.fieldIndex(QStringLiteral("rmvProveedorId"));
            const QVariant prov = cprov >= 0 ? rs.at(0, cprov) : QVariant();
            m_lookups->ClienteID = cli.isNull() || CLng(cli) == 0 ? -1 : CLng(cli);
            m_lookups->ProveedorId = prov.isNull() || CLng(prov) == 0 ? -1 : CLng(prov);
            const int ctipo = rs.fieldIndex(QStringLiteral("tpfTipoFacturaId"));
            if (ctipo >= 0 && !rs.at(0, ctipo).isNull()) MainFunctions().setComboBox(ui->cboTipoDoc, CLng(rs.at(0, ctipo)));
            const int cnota = rs.fieldIndex(QStringLiteral("rmvNota"));
            if (vAccion == 2 && cnota >= 0) ui->txtNota->setText(CStr(rs.at(0, cnota)));
        }
        conectarGrillas();
        ui->Frame2->setEnabled(false);
        ui->Command1->hide();
        ui->cmdGuardar->hide();
        if (vAccion == 2) {
            ui->frmProductos->setEnabled(true);
            ui->cmdModificar->show();
        } else {
            ui->cmdLimpiar->hide();
            ui->cmdEliminar->show();
        }
        ui->tb->setCurrentIndex(0);
        return;
    }
    conectarGrillas();
    ui->tb->setCurrentIndex(0);
}

bool frmStockCargarRemitoEgreso::validarParte(bool foco)
{
    if (esCliente()) {
        if (m_lookups->ClienteID == -1) {
            MsgBox(QStringLiteral("Debe seleccionar un cliente"), vbCritical);
            if (foco) ui->txtCodigo->setFocus();
            return false;
        }
        ui->cliClienteId->setText(QString::number(m_lookups->ClienteID));
        ui->rmvProveedorId->setText(QStringLiteral("0"));
    } else {
        if (m_lookups->ProveedorId == -1) {
            if (foco) ui->txtCodProv->setFocus();
            MsgBox(QStringLiteral("Debe seleccionar un proveedor"), vbCritical);
            return false;
        }
        ui->cliClienteId->setText(QStringLiteral("0"));
        ui->rmvProveedorId->setText(QString::number(m_lookups->ProveedorId));
    }
    return true;
}

void frmStockCargarRemitoEgreso::confirmarCabecera()
{
    if (!validarParte(true)) return;
    if (!stock::validarMotivoDelUsuario(ui->rmvTipo, QStringLiteral("Motivo"), false)) return;
    if (!MainFunctions().ValidarCbo(ui->rmvTransporteId, QStringLiteral("transporte"))) return;
    if (!MainFunctions().ValidarCbo(ui->depDepositoId, QStringLiteral("depósito"))) return;
    if (!MainFunctions().ValidarCbo(ui->cboTipoDoc, QStringLiteral("Tipo Documento"))) return;
    ui->Frame2->setEnabled(false);
    ui->frmProductos->setEnabled(true);
}

void frmStockCargarRemitoEgreso::agregarLinea()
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
        MsgBox(QStringLiteral("Cantidad debe ser mayor que cero"), vbCritical);
        ui->txtCantidad->setFocus();
        return;
    }
    if (m_obj->getExistProducById(m_lookups->ProductoId)) {
        MsgBox(QStringLiteral("El producto ya se encuentra cargado"), vbInformation);
        return;
    }
    m_obj->addProducto(m_lookups->ProductoId, ui->txtCod->text(), ui->txtProd->text(), cant.toDouble());
    ui->txtCod->clear();
    ui->txtProd->clear();
    ui->cboProd->setCurrentRow(-1);
    m_lookups->ProductoId = -1;
    ui->txtCantidad->setText(QStringLiteral("0"));
    ui->txtPack->setText(QStringLiteral("0"));
    ui->txtCod->setFocus();
    ui->txtProd->setText(ui->txtparcial->text());
}

void frmStockCargarRemitoEgreso::agregarBulto()
{
    if (ui->cboBultos->currentText().isEmpty()) {
        MsgBox(QStringLiteral("El campo empaque es obligatorio"), vbInformation);
        ui->cboBultos->setFocus();
        return;
    }
    if (!MainFunctions().ValidarTxt(ui->txtCant, QStringLiteral("Cantidad"))) return;
    const bool conUnidad = ui->cboUnidadEmpaque->currentIndex() >= 0;
    if (conUnidad && !MainFunctions().ValidarTxt(ui->txtCantUnidad, QStringLiteral("Cantidad Unidad"))) return;
    int bultos = 0;
    double unidades = 0;
    if (!readCountBox(ui->txtCant, &bultos)) return;
    if (conUnidad && !parseNumber(ui->txtCantUnidad->text(), &unidades)) {
        MsgBox(QStringLiteral("La cantidad por unidad no es un número válido"), vbExclamation);
        ui->txtCantUnidad->setFocus();
        return;
    }
    const int bultoId = MainFunctions().GetCboValor(ui->cboBultos);
    const int unidadId = MainFunctions().GetCboValor(ui->cboUnidadEmpaque);
    const QString descripcion = ui->txtCant->text() + QStringLiteral("  ") + ui->cboBultos->currentText();
    if (!conUnidad)
        m_obj->addDescripRemito(bultos, descripcion, bultoId, 0, 0, QString());
    else
        m_obj->addDescripRemito(bultos, descripcion, bultoId, unidadId, unidades, ui->cboUnidadEmpaque->currentText());
    ui->cboBultos->setCurrentIndex(-1);
    ui->cboBultos->setEditText(QString());
    ui->txtCant->setText(QStringLiteral("0"));
    ui->txtCantUnidad->setText(QStringLiteral("0"));
    ui->cboUnidadEmpaque->setCurrentIndex(-1);
    ui->txtCant->setFocus();
}

int frmStockCargarRemitoEgreso::guardar()
{
    if (!stock::validarMotivoDelUsuario(ui->rmvTipo, QStringLiteral("Motivo"), false)) return 0;
    if (!MainFunctions().ValidarCbo(ui->rmvTransporteId, QStringLiteral("Transporte"))) return 0;
    if (!MainFunctions().ValidarCbo(ui->depDepositoId, QStringLiteral("Depósito"))) return 0;
    if (!MainFunctions().ValidarCbo(ui->cboTipoDoc, QStringLiteral("Tipo Documento"))) return 0;
    if (!validarParte(false)) return 0;
    if (m_obj->getProductosCount() == 0) {
        MsgBox(QStringLiteral("Debe ingresar un artículo al remito"), vbInformation);
        return 0;
    }
    if (ui->txtNota->text().size() > kNotaMaxima) {
        MsgBox(mensaje(-5), vbExclamation);
        return 0;
    }
    int cantBultos = 0;
    if (!readCountBox(ui->rmvCantidadBultos, &cantBultos)) return 0;
    const Currency bultos(cantBultos);
    Currency valor;
    if (!leerImporte(ui->rmvValor, QStringLiteral("Valor Declarado"), &valor)) return 0;
    if (vAccion == 2) {
        const int id = m_obj->updOtrosRemitos(this, intRemitoId);
        if (id <= 0) {
            if (id < 0) MsgBox(mensaje(id), vbCritical);  // 0: the object has told why
            return 0;
        }
        intRemitoId = id;
        close();
        return id;
    }
    int id = 0;
    {
        WaitCursor espera;
        id = m_obj->addOtrosRemitos(esCliente() ? m_lookups->ClienteID : 0, MainFunctions().GetCboValor(ui->rmvTipo),
                                    ui->txtNota->text(), bultos, valor, MainFunctions().GetCboValor(ui->depDepositoId),
                                    MainFunctions().GetCboValor(ui->rmvTransporteId), esCliente() ? 0 : m_lookups->ProveedorId,
                                    MainFunctions().GetCboValor(ui->cboTipoDoc));
    }
    if (id <= 0) {
        MsgBox(mensaje(id), vbCritical);
        return 0;
    }
    intRemitoId = id;
    // Its one number is the delivery-note number it is given when printed; until then it is
    // named by its id, as the out-note search and the print name it.
    MsgBox(QStringLiteral("Remito de egreso sin número (id %1) guardado correctamente: recibe su número al imprimirlo").arg(id),
           vbInformation);
    MainFunctions().LimpiaCtlForm(this);
    // The set-up starts a new note before it reads its lists again.
    runAfterSave(QStringLiteral("el remito de egreso sin número (id %1)").arg(id), [&] { initForm(); });
    ui->rmvTipo->setFocus();
    return id;
}

void frmStockCargarRemitoEgreso::guardarImprimir()
{
    const int tipoDoc = MainFunctions().GetCboValor(ui->cboTipoDoc);
    const bool cliente = esCliente();
    const int id = guardar();
    if (id <= 0) return;
    stock::MovementReport r;
    r.id = id;
    r.tipoDoc = tipoDoc;
    r.documento = 5;
    r.reportName = cliente ? QStringLiteral("rptVentasRemito.rpt") : QStringLiteral("rptVentasRemitoProveedor.rpt");
    r.caption = QStringLiteral("Remito de Venta");
    stock::openMovementReport(r);
}

void frmStockCargarRemitoEgreso::eliminar()
{
    int rta = 0;
    {
        WaitCursor espera;
        rta = m_obj->deleteRemito(intRemitoId, pNoValidaFacturaEliminar);
    }
    if (rta > 0)
        MsgBox(QStringLiteral("Se ha eliminado el remito"), vbInformation);
    else if (rta != -1 && rta != -2)
        MsgBox(rta == -20 ? QStringLiteral("No tiene permiso para eliminar este remito")
                          : QStringLiteral("No se pudo eliminar el remito (código %1)").arg(rta),
               vbCritical);
    close();
}

void frmStockCargarRemitoEgreso::limpiar()
{
    MainFunctions().LimpiaCtlForm(this);
    initForm();
    ui->rmvTipo->setFocus();
}

} // namespace qv
