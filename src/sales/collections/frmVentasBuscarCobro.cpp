/*
 * Gives the shared search window its collection side: each search hook passes the current
 * customer, its criterion and the branch to clsAppVentasCobros, which fills ListView1. The chosen
 * id then goes to the report or to the collection window, depending on vAccion.
 */
#include "sales/collections/frmVentasBuscarCobro.h"
#include "ui_frmVentasBuscarCobro.h"

#include "sales/collections/CollectionsWindows.h"
#include "sales/collections/clsAppVentasCobros.h"
#include "core/WindowRegistry.h"

namespace qv {

frmVentasBuscarCobro::frmVentasBuscarCobro(QWidget* parent)
    : BuscarCobrosBase(parent), ui(std::make_unique<Ui::frmVentasBuscarCobro>()), m_obj(std::make_unique<clsAppVentasCobros>())
{
    ui->setupUi(this);
    // Each opening starts afresh: the window is released when it closes.
    WindowRegistry::releaseOnClose(this);
    // Comes after setupUi, which creates the form's widgets.
    conectar();
}

// Defined here because unique_ptr needs the complete Ui and clsAppVentasCobros types to delete
// them; the header only declares them.
frmVentasBuscarCobro::~frmVentasBuscarCobro() = default;

void frmVentasBuscarCobro::iniciaLista()
{
    // A new object drops the previous one together with its tables.
    m_obj = std::make_unique<clsAppVentasCobros>();
    m_obj->IniciaListaCobros(ui->ListView1);
}

void frmVentasBuscarCobro::ultimos(int cantidad) { m_obj->setGrillaBuscarUltimas(getClienteID(), cantidad, sucursal(), ui->ListView1); }
void frmVentasBuscarCobro::porUsuario(const QString& login) { m_obj->setGrillaBuscarByUser(getClienteID(), login, sucursal(), ui->ListView1); }
void frmVentasBuscarCobro::porNumero(int desde, int hasta)
{
    m_obj->setGrillaBuscarNroDesdeHasta(getClienteID(), desde, hasta, sucursal(), ui->ListView1);
}
void frmVentasBuscarCobro::porFecha(const QDate& desde, const QDate& hasta)
{
    m_obj->setGrillaBuscar(getClienteID(), desde, hasta, sucursal(), ui->ListView1);
}

// Mode 4 prints and returns before any window opens. Of the other values, 3 is passed on as it is
// and the rest become 2, so a mode of 1 opens the collection read-only.
void frmVentasBuscarCobro::accion(int id)
{
    if (vAccion == 4) {
        openCollectionReport(this, id);
        return;
    }
    // Mode 3 deletes from the collection window; mode 2 shows the collection there read-only.
    WindowRegistry::instance().open(QStringLiteral("frmVentasCargarCobro"), false,
                                    {{"vAccion", vAccion == 3 ? 3 : 2}, {"intCobroId", id}}, WindowRegistry::Show::Modal);
}

} // namespace qv
