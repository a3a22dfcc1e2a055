// The supplier reports open against the server as the report window opens them: by the
// supplier's id, and the pending purchase-order reports with the search window's fragment.
#include "ReportCheck.h"
#include "SuppliersFixture.h"
#include "suppliers/frmProveedorBuscar.h"

#include <gtest/gtest.h>

using namespace qv;
using qvtest::TestDb;

namespace {

TEST(InformesProveedor, TheFiveReportsOpenForASupplier)
{
    prepareSupplierLogins();
    Connection& a = TestDb::admin();
    a.executeStatement(QStringLiteral("INSERT INTO vel_proveedores (proNombre, proLocalidad) VALUES ('Informado', 501)"));
    const int id = TestDb::scalar(QStringLiteral("SELECT proProveedorId FROM vel_proveedores WHERE proNombre = 'Informado'")).toInt();
    a.executeStatement(QStringLiteral("INSERT INTO vel_proveedorcontactos (proProveedorId, conNombre) VALUES (%1, 'Ana'), (%1, 'Luis')").arg(id));
    qvtest::ShippedReports shipped;
    const reports::ParameterList porId{{QStringLiteral("intPedidoId"), id}};
    qvtest::expectReportOpens(QStringLiteral("rptProveedoresFicha.rpt"), porId, {}, 2);
    qvtest::expectReportOpens(QStringLiteral("rptProveedoresListaCodigos.rpt"), porId, {}, 0);
    qvtest::expectReportOpens(QStringLiteral("rptCompraCtaCteProveedor.rpt"), porId, {}, 0);
    const QString fragmento = frmProveedorBuscar::formulaPendientes(id, 1);
    qvtest::expectReportOpens(QStringLiteral("rptCompraOrdenDeCompraPendientes.rpt"), {}, fragmento, 0);
    qvtest::expectReportOpens(QStringLiteral("rptCompraOrdenDeCompraPendienteResumido.rpt"), {}, fragmento, 0);
}

} // namespace
