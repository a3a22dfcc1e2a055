/*
 * Searches the latest outgoing notes of one customer or supplier and runs one action on the chosen
 * row. vAccion decides which action button stays visible, what the search asks for and what the
 * click does. The party ids live in the lookups object, which the id properties read and write
 * directly, while the note object that fills the list is made by initForm. So initForm has to run
 * before a search or an action.
 */
#include "stock/movements/frmStockBuscarRemitoEgreso.h"
#include "ui_frmStockBuscarRemitoEgreso.h"

#include "core/MessageBox.h"
#include "core/Session.h"
#include "core/WindowRegistry.h"
#include "core/clsMainFunctions.h"
#include "stock/movements/clsAppVentasRemitoOtros.h"
#include "stock/movements/MovementReports.h"
#include "stock/movements/StockNoteLookups.h"

namespace qv {

frmStockBuscarRemitoEgreso::frmStockBuscarRemitoEgreso(QWidget* parent)
    : StockDialog(parent), ui(std::make_unique<Ui::frmStockBuscarRemitoEgreso>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    m_lookups = new stock::StockNoteLookups(this, stock::StockNoteLookups::Ventana::EgresoBusqueda);
    // One connection serves both directions, since toggled also fires when the customer option
    // goes off. Both pick lists are hidden so that none opened for the former party stays on
    // screen.
    connect(ui->optClientes, &QRadioButton::toggled, this, [this](bool on) {
        ui->frmCliente->setVisible(on);
        ui->frmProveedor->setVisible(!on);
        ui->cboProveedor->hide();
        ui->cboCliente->hide();
    });
    connect(ui->cmbBuscar, &QPushButton::clicked, this, [this] { runGuarded([this] { buscar(); }); });
    for (QPushButton* b : {ui->cmdEditar, ui->cmdEliminar, ui->cmdImprimir})
        connect(b, &QPushButton::clicked, this, [this] { runGuarded([this] { btnAccion(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
}

frmStockBuscarRemitoEgreso::~frmStockBuscarRemitoEgreso() = default;

int frmStockBuscarRemitoEgreso::clienteId() const { return m_lookups->ClienteID; }
int frmStockBuscarRemitoEgreso::proveedorId() const { return m_lookups->ProveedorId; }
void frmStockBuscarRemitoEgreso::setClienteId(int v) { m_lookups->ClienteID = v; }
void frmStockBuscarRemitoEgreso::setProveedorId(int v) { m_lookups->ProveedorId = v; }

void frmStockBuscarRemitoEgreso::initForm()
{
    MainFunctions().llenacbo(ui->rmvTipo, QStringLiteral("getMotivosRemitosByTipo"), QVariantList{1});
    m_obj = std::make_unique<clsAppVentasRemitoOtros>();
    ui->lbUsuario->setText(CurrentSession().usuNomUsuario);
    m_obj->IniciaListaRemitos(ui->ListView1);
    ui->txtUltimos->clear();
    MainFunctions().setComboCantBuscar(ui->txtUltimos);
    // -1 marks that no party is chosen, and buscar refuses to search with it. An id set through
    // the properties before this point is replaced.
    m_lookups->ClienteID = -1;
    m_lookups->ProveedorId = -1;
    ui->optClientes->setChecked(true);
    // The frames are set directly as well, because setChecked emits no toggled signal when the
    // option was already on.
    ui->frmProveedor->hide();
    ui->frmCliente->show();
    m_lookups->hideLists();
    ui->Option3->setChecked(true);
    // Leaves visible the one button that fits the mode. With a vAccion other than 2, 3 or 4, solo
    // is null and the three buttons stay as they were.
    QPushButton* solo = vAccion == 2 ? ui->cmdEditar : vAccion == 3 ? ui->cmdEliminar : vAccion == 4 ? ui->cmdImprimir : nullptr;
    if (solo)
        for (QPushButton* b : {ui->cmdEditar, ui->cmdEliminar, ui->cmdImprimir}) b->setVisible(b == solo);
}

void frmStockBuscarRemitoEgreso::buscar()
{
    const int cant = MainFunctions().GetCboValor(ui->txtUltimos);
    // The menus name no reason (0) but for the invoice delivery note's delete (17): without one the
    // list holds the party's out-notes of every stock reason.
    const int motivo = intmotivo == 0 ? clsAppVentasRemitoOtros::kMotivoEgresosStock : intmotivo;
    if (ui->optClientes->isChecked()) {
        // The id tested is that of the party option now checked, so a supplier chosen earlier does
        // not count for a customer search.
        if (m_lookups->ClienteID == -1) {
            MsgBox(QStringLiteral("Debe seleccionar un cliente"), vbCritical);
            ui->txtCodigo->setFocus();
            return;
        }
        m_obj->setGrillaBuscarClienteUltimo(m_lookups->ClienteID, cant, motivo, vAccion, 0, ui->ListView1);
    } else {
        if (m_lookups->ProveedorId == -1) {
            MsgBox(QStringLiteral("Debe seleccionar un proveedor"), vbCritical);
            return;
        }
        // Flag 1 lists the notes not yet printed, those that may be edited or deleted; printing
        // lists the printed ones too, so that a note is printed again.
        m_obj->setGrillaBuscarProveedorUltimo(m_lookups->ProveedorId, cant, motivo, vAccion == 4 ? 0 : 1, ui->ListView1);
    }
}

void frmStockBuscarRemitoEgreso::btnAccion()
{
    QTreeWidget* lst = ui->ListView1;
    // With an empty list there is no note to act on, so the click searches instead and the user
    // clicks again once rows are shown.
    if (lst->topLevelItemCount() == 0) {
        buscar();
        return;
    }
    // Without a current row the action falls on the first one.
    QTreeWidgetItem* it = lst->currentItem() ? lst->currentItem() : lst->topLevelItem(0);
    const QStringList partes = it->data(0, Qt::UserRole).toString().split(QLatin1Char('-'));
    // The key "NP-120-3" splits into "NP", "120" and "3", giving note 120 and invoice type 3. A
    // key with fewer than three parts has no usable id, so the click ends here without an action
    // or a new search.
    if (partes.size() < 3) return;
    const int id = partes.at(1).toInt();
    const int tipoFactura = partes.at(2).toInt();
    WindowRegistry& reg = WindowRegistry::instance();
    if (vAccion == 2) {
        reg.open(QStringLiteral("frmStockCargarRemitoEgreso"), false,
                 {{"vAccion", 2}, {"intRemitoId", id}, {"caption", QStringLiteral("Editar")}}, WindowRegistry::Show::Modal);
    } else if (vAccion == 3) {
        reg.open(QStringLiteral("frmStockCargarRemitoEgreso"), false,
                 {{"pNoValidaFacturaEliminar", vValidarFacturaEliminar}, {"vAccion", 3}, {"intRemitoId", id},
                  {"caption", QStringLiteral("Eliminar Remito")}},
                 WindowRegistry::Show::Modal);
    } else if (vAccion == 4) {
        // Two choices pick the report: the party option and whether the note has package lines. A
        // customer's note with package lines prints with rptVentasRemitoDescrip.rpt, and a
        // supplier's note without them with rptVentasRemitoProveedor.rpt.
        const bool descrip = m_obj->getQttyRengDesc(id) != 0;
        stock::MovementReport r;
        r.id = id;
        r.tipoDoc = tipoFactura;
        r.documento = 5;
        r.reportName = ui->optClientes->isChecked()
                           ? (descrip ? QStringLiteral("rptVentasRemitoDescrip.rpt") : QStringLiteral("rptVentasRemito.rpt"))
                           : (descrip ? QStringLiteral("rptVentasRemitoDescripProveedor.rpt") : QStringLiteral("rptVentasRemitoProveedor.rpt"));
        r.caption = QStringLiteral("Remito de Venta");
        stock::openMovementReport(r);
    }
    // Searching again replaces the rows, since an edit or a delete may have changed which notes
    // belong in the list.
    buscar();
}

} // namespace qv
