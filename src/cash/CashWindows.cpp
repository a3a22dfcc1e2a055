#include "cash/CashWindows.h"
#include "cash/frmAppBuscarCajaBancoCajaCentroFechas.h"
#include "cash/frmAppBuscarProveedorTipoCajaCentro.h"
#include "cash/frmAppBuscarTipoProvCentroFechas.h"
#include "cash/frmAppBuscarfecDesdeFecHastaCaja.h"
#include "cash/frmCajaBancoBuscarCaja.h"
#include "cash/frmCajaBancoBuscarCheque.h"
#include "cash/frmCajaBancoBuscarComprobantes.h"
#include "cash/frmCajaBancoCargarDeposito.h"
#include "cash/frmCajaBancoCargarEgreso.h"
#include "cash/frmCajaBancoCargarExtraccion.h"
#include "cash/frmCajaBancoCargarIngreso.h"
#include "cash/frmCajaBancoConsultaDetallada.h"
#include "cash/frmCajaBancoConsultaRapida.h"
#include "cash/frmCajaBancoControl.h"
#include "cash/frmCajaBancoFiltrarMotivo.h"
#include "cash/frmCajaBancoGrupoCajas.h"
#include "cash/frmCajaBancoGrupoTipoMoviento.h"
#include "cash/frmCajaBancoImprimirMovimiento.h"
#include "cash/frmCajaBancoImprimirTransferencia.h"
#include "cash/frmCajaBancoLiquidarCaja.h"
#include "cash/frmCajaBancoRegistroAcreditacionCheques.h"
#include "cash/frmCajaBancoTransferenciaCaja.h"
#include "cash/frmCajaBancoTransferenciaCajaRechazar.h"
#include "cash/frmHerrCargarBanco.h"
#include "cash/frmHerrCargarCaja.h"
#include "cash/frmHerrCargarMoneda.h"
#include "cash/frmHerrCargarMotivoMovimiento.h"
#include "cash/frmHerrCargarTarjetaCredito.h"
#include "cash/frmHerrGestionGruposCajas.h"
#include "cash/frmHerrGestionGruposMovimientos.h"
#include "cash/frmHerrMantenimientoCaja.h"
#include "cash/frmHerrMantenimientoGruposCajas.h"
#include "cash/frmHerrMantenimientoGruposEgresos.h"
#include "cash/frmHerrMantenimientoTarjetas.h"
#include "core/WindowRegistry.h"

namespace qv {

void registerCashWindows()
{
    registerWindowClass<frmAppBuscarCajaBancoCajaCentroFechas>(QStringLiteral("frmAppBuscarCajaBancoCajaCentroFechas"));
    registerWindowClass<frmAppBuscarProveedorTipoCajaCentro>(QStringLiteral("frmAppBuscarProveedorTipoCajaCentro"));
    registerWindowClass<frmAppBuscarTipoProvCentroFechas>(QStringLiteral("frmAppBuscarTipoProvCentroFechas"));
    registerWindowClass<frmAppBuscarfecDesdeFecHastaCaja>(QStringLiteral("frmAppBuscarfecDesdeFecHastaCaja"));
    registerWindowClass<frmCajaBancoBuscarCaja>(QStringLiteral("frmCajaBancoBuscarCaja"));
    registerWindowClass<frmCajaBancoConsultaDetallada>(QStringLiteral("frmCajaBancoConsultaDetallada"));
    registerWindowClass<frmCajaBancoConsultaRapida>(QStringLiteral("frmCajaBancoConsultaRapida"));
    registerWindowClass<frmCajaBancoControl>(QStringLiteral("frmCajaBancoControl"));
    registerWindowClass<frmCajaBancoFiltrarMotivo>(QStringLiteral("frmCajaBancoFiltrarMotivo"));
    registerWindowClass<frmCajaBancoGrupoCajas>(QStringLiteral("frmCajaBancoGrupoCajas"));
    registerWindowClass<frmCajaBancoGrupoTipoMoviento>(QStringLiteral("frmCajaBancoGrupoTipoMoviento"));
    registerWindowClass<frmHerrCargarBanco>(QStringLiteral("frmHerrCargarBanco"));
    registerWindowClass<frmHerrCargarCaja>(QStringLiteral("frmHerrCargarCaja"));
    registerWindowClass<frmHerrCargarMoneda>(QStringLiteral("frmHerrCargarMoneda"));
    registerWindowClass<frmHerrCargarMotivoMovimiento>(QStringLiteral("frmHerrCargarMotivoMovimiento"));
    registerWindowClass<frmHerrCargarTarjetaCredito>(QStringLiteral("frmHerrCargarTarjetaCredito"));
    registerWindowClass<frmHerrGestionGruposCajas>(QStringLiteral("frmHerrGestionGruposCajas"));
    registerWindowClass<frmHerrGestionGruposMovimientos>(QStringLiteral("frmHerrGestionGruposMovimientos"));
    registerWindowClass<frmHerrMantenimientoCaja>(QStringLiteral("frmHerrMantenimientoCaja"));
    registerWindowClass<frmHerrMantenimientoGruposCajas>(QStringLiteral("frmHerrMantenimientoGruposCajas"));
    registerWindowClass<frmHerrMantenimientoGruposEgresos>(QStringLiteral("frmHerrMantenimientoGruposEgresos"));
    registerWindowClass<frmHerrMantenimientoTarjetas>(QStringLiteral("frmHerrMantenimientoTarjetas"));
    registerWindowClass<frmCajaBancoBuscarCheque>(QStringLiteral("frmCajaBancoBuscarCheque"));
    registerWindowClass<frmCajaBancoBuscarComprobantes>(QStringLiteral("frmCajaBancoBuscarComprobantes"));
    registerWindowClass<frmCajaBancoRegistroAcreditacionCheques>(QStringLiteral("frmCajaBancoRegistroAcreditacionCheques"));
    // The money documents: income, expense, extraction, deposit, transfers and the closing of a box.
    registerWindowClass<frmCajaBancoCargarIngreso>(QStringLiteral("frmCajaBancoCargarIngreso"));
    registerWindowClass<frmCajaBancoCargarEgreso>(QStringLiteral("frmCajaBancoCargarEgreso"));
    registerWindowClass<frmCajaBancoCargarExtraccion>(QStringLiteral("frmCajaBancoCargarExtraccion"));
    registerWindowClass<frmCajaBancoCargarDeposito>(QStringLiteral("frmCajaBancoCargarDeposito"));
    registerWindowClass<frmCajaBancoTransferenciaCaja>(QStringLiteral("frmCajaBancoTransferenciaCaja"));
    registerWindowClass<frmCajaBancoImprimirTransferencia>(QStringLiteral("frmCajaBancoImprimirTransferencia"));
    registerWindowClass<frmCajaBancoTransferenciaCajaRechazar>(QStringLiteral("frmCajaBancoTransferenciaCajaRechazar"));
    registerWindowClass<frmCajaBancoLiquidarCaja>(QStringLiteral("frmCajaBancoLiquidarCaja"));
    registerWindowClass<frmCajaBancoImprimirMovimiento>(QStringLiteral("frmCajaBancoImprimirMovimiento"));
    registerWindowClass<frmCajaBancoImprimirMovimientoBanco>(QStringLiteral("frmCajaBancoImprimirMovimientoBanco"));
}

} // namespace qv
