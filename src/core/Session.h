#pragma once
#include "core/Currency.h"

#include <QString>
#include <vector>

namespace qv {

// Who is logged in, as the shared helpers need it (the login fills it from the user object).
struct SessionIdentity {
    int usuUsuarioId = 0;
    int usuVendedor = 0;
    int usuSucursal = 0;
    QString usuNomUsuario;
};
SessionIdentity& CurrentSession();

// Values read once at start-up and kept for the whole run; each parameter field bears the
// parameter's name.
struct SessionSettingsType {
    bool CODIGO_MANUAL = false;
    int CANT_DECIMALES = 2; // as the server's fnImporteDecimales: 2 unless the parameter is 0 to 4
    int MaxInvoiceLines = 0;
    int DefaultDeposit = 0;
    int DefaultCashBox = 0;
    bool BOOL_REDONDEAR_PRECIOS_VENTA = false;
    bool BOOL_USA_CUOTAS = false;
    Currency MinimumProfit;
    QString TOKEN;
    QString SIGN;
    QString CUIT;
    QString WSFEv1_URL;
    QString WSFEv1_SOAPAction;
    QString LoginCms_URL;
    QString LoginCms_SOAPAction;
    QString UltimoAutorizado_URL;
    QString UltimoAutorizado_SOAPAction;
    QString Consultar_URL;
    QString Consultar_SOAPAcc;
    int BOOL_CTACTE_FE = 0;
    bool BOOL_AUTORIZACION = false;
    QString ReportFolder;
    QString STR_LINEA1_REPORTE;
    QString STR_LINEA2_REPORTE;
    Currency MONTO_MIN_PERCEP;
    QString NumberFormat;
    QString UserSkin;
};
SessionSettingsType& SessionSettings();

// Scratch file for product and offer pictures (a private temporary folder of the run).
QString ScratchImagePath();

struct DepositEntry {
    int id = 0;
    QString name;
};
// The warehouses; always at least one element (id 0, empty name, when there are none).
std::vector<DepositEntry>& DepositList();

} // namespace qv
