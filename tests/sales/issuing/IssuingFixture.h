#pragma once
// Shared set-up of the issuing tests: a cashier login, two pre-printed points of sale, a fiscal
// and an electronic one, and invoices and notes written straight into the tables.
#include "MessageRecorder.h"
#include "TestDb.h"
#include "core/AppRed.h"
#include "core/Session.h"
#include "core/modConect.h"
#include "sales/issuing/IssuingBranches.h"
#include "sales/issuing/IssuingNotes.h"

#include <gtest/gtest.h>
#include <memory>

namespace issuingtest {

using qvtest::TestDb;

class IssuingFixture : public ::testing::Test {
protected:
    // Points of sale: 11 pre-printed (workstation), 12 pre-printed (user), 13 fiscal, 14 electronic,
    // 15 without a printer row (fiscal kind).
    enum { kPreWs = 11, kPreUser = 12, kFiscal = 13, kElectronico = 14, kFiscalSinImpresora = 15 };

    void SetUp() override
    {
        TestDb::reset();
        userId = TestDb::createLogin(QStringLiteral("qvt_cajero"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
        TestDb::connectAs(QStringLiteral("qvt_cajero"), QStringLiteral("clave"));
        savedSettings = qv::SessionSettings();
        savedSession = qv::CurrentSession();
        qv::CurrentSession().usuUsuarioId = userId;
        qv::SessionSettings().CANT_DECIMALES = 2;
        qv::SessionSettings().BOOL_AUTORIZACION = true;
        qv::SessionSettings().BOOL_CTACTE_FE = 0;
        messages = std::make_unique<qvtest::MessageRecorder>();
        exec(QStringLiteral("INSERT INTO vel_impresorasfiscales (prtImpresoraId, prtDescrip, prtMarca, prtPort, prtBaudRate, "
                            "prtMaxCharPrd, prtTipoSalida, prtCantCopias, prtTipoForm, prtTamanoCaracter) "
                            "VALUES (1, 'HASAR', 2, 3, 9600, 40, 'S', 2, 'T', 1)"));
        exec(QStringLiteral("INSERT INTO vel_puntosventa (pvtPuntoVentaId, pvtNro, pvtDescript, ppvTipoPtoVtaId, sucSucursalId, "
                            "cenCentroCostoId, prtImpresoraId, pvtFactura) VALUES "
                            "(11, 1, 'MOSTRADOR', 1, 1, 1, NULL, NULL), (12, 2, 'ADMINISTRACION', 1, 1, 1, NULL, NULL), "
                            "(13, 3, 'FISCAL', 2, 1, 1, 1, 'F'), (14, 4, 'ELECTRONICO', 3, 1, 1, NULL, NULL), "
                            "(15, 5, 'FISCAL SIN IMPRESORA', 2, 1, 1, NULL, NULL)"));
        exec(QStringLiteral("INSERT INTO vel_puntoventausuario (usuUsuarioId, cenCentroCostoId, pvuElectronico, pvtPuntoVentaId) "
                            "VALUES (?, 1, 0, 12), (?, 1, 1, 14)"),
             {userId, userId});
        // The series of every letter are numbered here for the same registered customers: the
        // firm's letters table lets them receive B and C too (numbering refuses a letter the firm
        // does not issue to the buyer).
        exec(QStringLiteral("INSERT IGNORE INTO vel_condicionivatipofactura (civCondIvaId, tpfTipoFacturaId) VALUES (1, 2), (1, 3)"));
    }
    void TearDown() override
    {
        qv::issuing::setElectronicIssuerFactory({});
        qv::issuing::setFiscalPrinterFactory({});
        qv::issuing::setNoteFactory({});
        messages.reset();
        qv::SessionSettings() = savedSettings;
        qv::CurrentSession() = savedSession;
    }

    static void exec(const QString& sql, const QVariantList& args = {}) { TestDb::admin().query(sql, args); }
    static QVariant scalar(const QString& sql, const QVariantList& args = {}) { return TestDb::scalar(sql, args); }

    // This workstation's address registered for cost centre 1.
    static void registrarPuesto(int punto)
    {
        exec(QStringLiteral("INSERT INTO vel_puntoventapc (ppcIp, cenCentroCostoId, pvtPuntoVentaId) VALUES (?, 1, ?)"),
             {qv::AppRed().LocalIP(), punto});
    }
    // A customer with a credit limit, term and account state (5 suspended, 2 current account).
    static int cliente(double limite, int plazo = 30, int estado = 2)
    {
        exec(QStringLiteral("INSERT INTO vel_clientes (cliNombre, civCondIvaId, cliIndentConpradorId, cliListaPrecios, "
                            "cesClienteEstadoId, cliDeudaMaxima, cliPlazoDias) VALUES (CONCAT('CLIENTE PRUEBA ', ?), 1, 80, 1, ?, ?, ?)"),
             {++s_clientes, estado, limite, plazo});
        return scalar(QStringLiteral("SELECT MAX(cliClienteId) FROM vel_clientes")).toInt();
    }
    // A stored invoice of type 1 (A); numbered when nro is not 0.
    static int factura(int cli, double total, int nro = 0, int punto = 0, int autorizar = 0)
    {
        exec(QStringLiteral("INSERT INTO vel_facturaventa (cliClienteId, fvtFecha, tpfTipoFacturaId, fvtTotal, sucSucursalId, "
                            "fvtNroFactura, pvtPuntoVentaId, fvtAutorizar, audUser) VALUES (?, CURDATE(), 1, ?, 1, NULLIF(?, 0), NULLIF(?, 0), ?, "
                            "'qvt_cajero')"),
             {cli, total, nro, punto, autorizar});
        return scalar(QStringLiteral("SELECT MAX(fvtFacturaVentaId) FROM vel_facturaventa")).toInt();
    }
    static int notaCredito(int cli, double total, int tipo = 2)
    {
        exec(QStringLiteral("INSERT INTO vel_notacreditoventa (ncvFecha, cliClienteId, tpfTipoFacturaId, ncvTotal, sucSucursalId, audUser) "
                            "VALUES (CURDATE(), ?, ?, ?, 1, 'qvt_cajero')"),
             {cli, tipo, total});
        return scalar(QStringLiteral("SELECT MAX(ncvNotaCreditoId) FROM vel_notacreditoventa")).toInt();
    }
    // An open instalment: the customer's debt, dated `dias` days ago.
    static void deuda(int cli, int fac, double monto, int dias)
    {
        exec(QStringLiteral("INSERT INTO vel_cuotasventa (fvtFacturaVentaId, cuvNroCuota, cuvMonto, cuvFechaVto, cuvPagado) "
                            "VALUES (?, 1, ?, DATE_SUB(CURDATE(), INTERVAL ? DAY), 0)"),
             {fac, monto, dias});
        (void)cli;
    }
    bool mostro(const QString& texto) const
    {
        for (const auto& m : messages->shown)
            if (m.text == texto) return true;
        return false;
    }

    static inline int s_clientes = 0;
    int userId = 0;
    std::unique_ptr<qvtest::MessageRecorder> messages;
    qv::SessionSettingsType savedSettings;
    qv::SessionIdentity savedSession;
};

} // namespace issuingtest
