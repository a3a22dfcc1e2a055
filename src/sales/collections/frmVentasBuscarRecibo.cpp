/*
 * Gives the shared search window its receipt side, with clsAppVentasRecibos filling ListView1. Its
 * searches pass the action mode where the collection search passes a branch, so the same criterion
 * can list different receipts in different modes.
 */
#include "sales/collections/frmVentasBuscarRecibo.h"
#include "ui_frmVentasBuscarRecibo.h"

#include "sales/collections/CollectionsWindows.h"
#include "sales/collections/clsAppVentasRecibos.h"
#include "core/WindowRegistry.h"

namespace qv {

frmVentasBuscarRecibo::frmVentasBuscarRecibo(QWidget* parent)
    : BuscarCobrosBase(parent), ui(std::make_unique<Ui::frmVentasBuscarRecibo>()), m_obj(std::make_unique<clsAppVentasRecibos>())
{
    ui->setupUi(this);
    // Each opening starts afresh: the window is released when it closes.
    WindowRegistry::releaseOnClose(this);
    // The receipt search has no branch choice: the server lists what the mode may act on.
    ui->Check1->hide();
    conectar();
}

// Defined where both unique_ptr targets are complete types, as their deletion requires.
frmVentasBuscarRecibo::~frmVentasBuscarRecibo() = default;

void frmVentasBuscarRecibo::iniciaLista()
{
    // Must exist before the searches below, which use m_obj without a null check; the constructor
    // already makes a first one.
    m_obj = std::make_unique<clsAppVentasRecibos>();
    m_obj->IniciaListaRecibos(ui->ListView1);
}

void frmVentasBuscarRecibo::ultimos(int cantidad) { m_obj->setGrillaBuscarUltimas(getClienteID(), cantidad, vAccion, ui->ListView1); }
// The list comes before the mode here, unlike in the other three searches.
void frmVentasBuscarRecibo::porUsuario(const QString& login) { m_obj->setGrillaBuscarByUser(getClienteID(), login, ui->ListView1, vAccion); }
void frmVentasBuscarRecibo::porNumero(int desde, int hasta)
{
    m_obj->setGrillaBuscarByNroDesdeHasta(getClienteID(), desde, hasta, vAccion, ui->ListView1);
}
void frmVentasBuscarRecibo::porFecha(const QDate& desde, const QDate& hasta)
{
    // Dates are handed over as QDate; clsAppVentasRecibos turns them into text for the procedure.
    m_obj->setGrillaBuscarByFechaDesdeHasta(getClienteID(), desde, hasta, vAccion, ui->ListView1);
}

void frmVentasBuscarRecibo::accion(int id)
{
    if (vAccion == 4) {
        openReceiptReport(this, id, "Recibo Venta");
        return;
    }
    // Deletion needs exactly mode 3; any other value that gets this far is sent as 2, so the
    // receipt window never receives an unlisted mode from here.
    WindowRegistry::instance().open(QStringLiteral("frmVentasCargarRecibo"), false,
                                    {{"vAccion", vAccion == 3 ? 3 : 2}, {"intReciboId", id}}, WindowRegistry::Show::Modal);
}

} // namespace qv
