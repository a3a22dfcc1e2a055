// The serial control against the simulated printer on a pseudo-terminal: every document kind,
// the closings and the status, refusals, silence and a damaged answer.
#include "MessageRecorder.h"
#include "fiscal/HasarSimulator.h"
#include "sales/fiscal/hasar/AppImpresoraHasar.h"
#include "sales/fiscal/hasar/HasarDocumentos.h"
#include "sales/fiscal/hasar/HasarSerial.h"
#include "core/UserSettings.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qv::fiscal;
using qv::Currency;
using qvtest::HasarSimulator;

namespace {

struct HelperDoble : AppImpresoraHasar {
    int getTipoCuit(int) override { return 67; }
    int getTipoResponsabilidad(int) override { return 73; }
    QString getLetraFacturaByPuntoId(int) override { return QStringLiteral("F"); }
};

Currency c(double v) { return Currency::fromDouble(v); }

HasarCliente cliente()
{
    HasarCliente k;
    k.cliClienteId = 9;
    k.cliNombre = QStringLiteral("Comercial Núñez");
    k.cliCuit = QStringLiteral("20-12345678-6");
    k.cliDireccion = QStringLiteral("San Martín 50");
    return k;
}

HasarFactura factura(int tipo, int lineas = 2)
{
    HasarFactura f;
    f.tpfTipoFacturaId = tipo;
    f.cliClienteId = 9;
    f.cliente = cliente();
    f.renglones.resize(size_t(lineas) + 1);
    for (int i = 1; i <= lineas; ++i) {
        f.renglones[size_t(i)].codigo = QStringLiteral("P%1").arg(i);
        f.renglones[size_t(i)].prdNombre = QStringLiteral("Artículo %1").arg(i);
        f.renglones[size_t(i)].rfvCantidad = c(i);
        f.renglones[size_t(i)].rfvPrecioSinIva = c(10);
        f.renglones[size_t(i)].rfvPRECIODTOBONIVA = c(12.1);
        f.renglones[size_t(i)].rfvAlicIva = c(21);
    }
    f.pagos.push_back({QStringLiteral("EFECTIVO"), QVariant(), QVariant(), c(100)});
    return f;
}

struct Simulador : ::testing::Test {
    HasarSimulator sim;
    HelperDoble helper;
    qvtest::MessageRecorder mensajes;
    HasarSerialControl* serie = nullptr;
    std::unique_ptr<HasarControl> control;
    std::unique_ptr<HasarImpresion> imp;

    void SetUp() override
    {
        ASSERT_FALSE(sim.slavePath().isEmpty());
        auto s = std::make_unique<HasarSerialControl>(crearCanalSerie(sim.slavePath()));
        s->silencioMs = 300;
        serie = s.get();
        control = std::move(s);
        imp = std::make_unique<HasarImpresion>(*control, helper);
        imp->vPuerto = 1;
    }
    QString ultimoMensaje() const { return mensajes.shown.empty() ? QString() : mensajes.shown.back().text; }
};

} // namespace

TEST_F(Simulador, DocumentosDeCadaClase)
{
    ASSERT_TRUE(imp->facturaFiscalHasar(factura(1)));
    EXPECT_EQ(imp->vNroDoc, QStringLiteral("00000001"));
    EXPECT_EQ(sim.items(), (QList<QByteArray>{"P1 - Articulo 1", "P2 - Articulo 2"}));
    ASSERT_TRUE(imp->ticketFiscalHasar(factura(2, 1)));
    EXPECT_EQ(imp->vNroDoc, QStringLiteral("00000001"));
    EXPECT_EQ(sim.numero('A'), 1);
    EXPECT_EQ(sim.numero('B'), 1);

    HasarNotaDebito nd;
    nd.tpfTipoFacturaId = 1;
    nd.ndvConcepto = QStringLiteral("Gastos");
    nd.SubTotal = c(50);
    nd.ndvIva = c(21);
    nd.cliente = cliente();
    ASSERT_TRUE(imp->notadebitoFiscalHasar(nd));
    EXPECT_EQ(imp->vNroDoc, QStringLiteral("2"));  // debit notes A share the A series; leading zeros dropped

    HasarNotaCredito nc;
    nc.tpfTipoFacturaId = 2;
    nc.cliente = cliente();
    nc.renglones.resize(2);
    nc.renglones[1] = {QStringLiteral("PR"), 7, QStringLiteral("Caño"), c(1), c(80), c(96.8), c(21)};
    ASSERT_TRUE(imp->notacreditoFiscalHasar(nc));
    EXPECT_EQ(imp->vNroDoc, QStringLiteral("1"));
    EXPECT_EQ(sim.numero('S'), 1);

    HasarRemito r;
    r.CuitCliProv = QStringLiteral("20123456786");
    r.NombreCliProv = QStringLiteral("Cliente remito");
    r.renglonesRemitoFiscal = {{}, {QStringLiteral("Válvula"), c(2)}};
    ASSERT_TRUE(imp->remitoHasar(r));
    EXPECT_EQ(imp->vNroDoc, QStringLiteral("00000001"));
    EXPECT_EQ(sim.items(), QList<QByteArray>{"Valvula"});
    EXPECT_FALSE(sim.documentoAbierto());
    EXPECT_TRUE(mensajes.shown.empty());
}

TEST_F(Simulador, RechazoDejaSinDocumentoAbierto)
{
    // Each refusal from the opening on is followed by a cancel, so the printer is left clean.
    struct Caso { const char* nombre; uint8_t cmd; };
    const Caso casos[] = {{"apertura", hasar::cmd::AbrirFiscal},
                          {"item", hasar::cmd::Item},
                          {"pago", hasar::cmd::Pago},
                          {"cierre", hasar::cmd::CerrarFiscal}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        const int cancelados = sim.ejecutados(hasar::cmd::Cancelar);
        sim.rechazar(k.cmd, hasar::fiscalbits::CampoInvalido);
        EXPECT_FALSE(imp->facturaFiscalHasar(factura(2)));
        EXPECT_EQ(ultimoMensaje(), QStringLiteral("Error Impresora: Datos no válidos en un campo"));
        EXPECT_EQ(imp->vNroDoc, QStringLiteral("0"));
        EXPECT_FALSE(sim.documentoAbierto());
        EXPECT_EQ(sim.ejecutados(hasar::cmd::Cancelar) - cancelados, 1);
    }
    EXPECT_EQ(sim.numero('B'), 0);
}

TEST_F(Simulador, SinPapelYNumeroNoNumerico)
{
    sim.sinPapel(true);
    EXPECT_FALSE(imp->facturaFiscalHasar(factura(1)));
    EXPECT_EQ(ultimoMensaje(), QStringLiteral("Error Impresora: Falta papel de comprobantes"));
    sim.sinPapel(false);

    sim.numeroNoNumerico("ERR#");
    HasarNotaDebito nd;
    nd.tpfTipoFacturaId = 2;
    nd.cliente = cliente();
    EXPECT_TRUE(imp->notadebitoFiscalHasar(nd));  // printed: the number is asked for, not printed again
    EXPECT_EQ(imp->vNroDoc, QStringLiteral("ERR#"));
}

TEST_F(Simulador, SilencioYRespuestaDaniada)
{
    sim.ocupado(3);
    sim.corromperProximaRespuesta();
    serie->setPuerto(1);
    serie->Comenzar();  // the status request's answer comes damaged, is asked again and read
    EXPECT_EQ(sim.nakRecibidos(), 1);
    EXPECT_EQ(sim.ejecutados(hasar::cmd::Estado), 1);

    sim.silencio(hasar::cmd::CierreJornada, 1);
    serie->ReporteZ();  // one silent attempt, then the repeated packet is answered
    EXPECT_EQ(sim.zetas(), 1);
    serie->ReporteX();
    EXPECT_EQ(sim.zetas(), 1);

    sim.silencio(hasar::cmd::CierreJornada, 10);
    try {
        serie->ReporteZ();
        ADD_FAILURE() << "sin respuesta";
    } catch (const HasarError& e) {
        EXPECT_EQ(e.description(), QStringLiteral("La impresora fiscal no responde (puerto 1)"));
    }
    serie->Finalizar();
}

TEST_F(Simulador, EstadoNormalYModelos)
{
    ASSERT_TRUE(imp->facturaFiscalHasar(factura(1)));
    serie->setPuerto(1);
    serie->Comenzar();
    EXPECT_EQ(serie->UltimoDocumentoFiscalA(), 1);
    EXPECT_EQ(serie->CampoRespuesta(3), QStringLiteral("00000000"));
    EXPECT_TRUE(serie->FechaHoraFiscal().isValid());
    EXPECT_EQ(serie->DescripcionStatusFiscal(), QStringLiteral("Sin errores"));
    EXPECT_FALSE(serie->HuboFaltaPapel());
    serie->Finalizar();

    serie->setModelo(5);
    try {
        serie->Comenzar();
        ADD_FAILURE() << "modelo desconocido";
    } catch (const HasarError& e) {
        EXPECT_TRUE(e.description().contains(QStringLiteral("no está soportado")));
    }
}

// The workstation's control reaches the printer through the port number's device
// ("PuertosSerie"/"COM<n>"); a port whose device will not open fails the connection.
TEST(SimuladorPorPuerto, ElNumeroDePuertoLlevaAlDispositivo)
{
    QTemporaryDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    HasarSimulator sim;
    qv::SaveSetting(QStringLiteral("PuertosSerie"), QStringLiteral("COM4"), sim.slavePath());
    qv::SaveSetting(QStringLiteral("PuertosSerie"), QStringLiteral("COM5"), QStringLiteral("/dev/no-existe-qv"));
    std::unique_ptr<HasarControl> control = crearHasarSerial();
    control->setPuerto(4);
    control->Comenzar();
    control->ReporteZ();
    control->Finalizar();
    EXPECT_EQ(sim.zetas(), 1);

    control->setPuerto(5);
    try {
        control->Comenzar();
        ADD_FAILURE() << "puerto inexistente";
    } catch (const HasarError& e) {
        EXPECT_TRUE(e.description().startsWith(QStringLiteral("No se pudo abrir el puerto /dev/no-existe-qv")));
    }
    qv::SaveSetting(QStringLiteral("PuertosSerie"), QStringLiteral("COM4"), QString());
    qv::SaveSetting(QStringLiteral("PuertosSerie"), QStringLiteral("COM5"), QString());
}
