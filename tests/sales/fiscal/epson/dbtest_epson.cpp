// The Epson printing routines against the server (the point of sale's printer codes) with the
// recording printer, and the issuing dialog printing on the simulated printer.
#include "EpsonSimulator.h"
#include "IssuingFixture.h"
#include "RecordingEpsonPrinter.h"
#include "core/UserSettings.h"
#include "customers/clsAppClientesClientes.h"
#include "sales/collections/clsAppVentasCobros.h"
#include "sales/fiscal/FiscalText.h"
#include "sales/fiscal/epson/EpsonIssuing.h"
#include "sales/fiscal/epson/EpsonProtocol.h"
#include "sales/fiscal/epson/EpsonWindows.h"
#include "sales/fiscal/epson/SerialEpsonPrinter.h"
#include "sales/fiscal/hasar/HasarWindows.h"
#include "sales/fiscal/manager/frmVentasPFManager.h"
#include "sales/invoices/clsAppVentasFactura.h"
#include "sales/invoices/modVentasFactura.h"
#include "sales/issuing/frmVentasSetNroFactura.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

using namespace qv;
using namespace qv::fiscal;
using issuingtest::IssuingFixture;
using qv::test::EpsonSimulator;
using qv::test::RecordingEpsonPrinter;

namespace {

class EpsonImpresion : public IssuingFixture {
protected:
    void SetUp() override
    {
        IssuingFixture::SetUp();
        exec(QStringLiteral("UPDATE vel_impresorasfiscales SET prtMarca = 1, prtMaxCharPrd = 12"));
        exec(QStringLiteral("UPDATE vel_puntosventa SET pvtFactura = 'T', pvtNotaCredito = 'M', pvtNotaDebito = 'D' "
                            "WHERE pvtPuntoVentaId = 13"));
        s.prtPort = 3;
        s.prtBaudRate = 9600;
        s.prtMaxCharPrd = 12;
        s.prtTipoSalida = QStringLiteral("S");
        s.prtCantCopias = 2;
        s.prtTipoForm = QStringLiteral("T");
        s.prtTamanoCaracter = 1;
        s.prtMarca = 1;

        fac.objCliente = std::make_shared<clsAppClientesClientes>();
        fac.objCliente->cliNombre = QStringLiteral("Muñoz SRL");
        fac.objCliente->cliCuit = QStringLiteral("20-12345678-6");
        fac.objCliente->cliDireccion = QStringLiteral("Peñaloza 12");
        fac.objCliente->civLetraImpFiscal = QStringLiteral("I");
        fac.objCliente->icoLetraImpFiscal = QStringLiteral("C");
        fac.objCliente->cliDeudaMaxima = Currency(1000);
        fac.tpfTipoFacturaId = 1;
        fac.tptLetra = QStringLiteral(" A");
        auto& r = renglonesFacturaFiscal();
        r.assign(3, {});
        r[1].codigo = QStringLiteral("1234");
        r[1].prdNombre = QStringLiteral("Caño 20 mm");
        r[1].rfvCantidad = Currency(2);
        r[1].rfvPrecioSinIva = Currency(100);
        r[1].rfvPRECIODTOBONIVA = Currency(121);
        r[1].rfvAlicIva = Currency(21);
        r[2].codigo = QStringLiteral("77");
        r[2].prdNombre = QStringLiteral("Libro");
        r[2].rfvCantidad = Currency(1);
        r[2].rfvPrecioSinIva = Currency(50);
        r[2].rfvPRECIODTOBONIVA = Currency::fromString(QStringLiteral("55.25"));
        r[2].rfvAlicIva = Currency::fromString(QStringLiteral("10.5"));

        nota.tpfTipoFacturaId = 2;
        nota.tptLetra = QStringLiteral("B");
        nota.cliNombre = QStringLiteral("CONSUMIDOR");
        nota.cliCuit = QStringLiteral("20-1");
        nota.renglones.push_back({QStringLiteral("9"), QString(70, QLatin1Char('n')), Currency(1), Currency(80),
                                  Currency(90), Currency(21)});
        nota.ndvConcepto = QStringLiteral("Intereses por mora");
        nota.SubTotal = Currency(100);
        nota.Total = Currency(121);
    }
    void TearDown() override
    {
        renglonesFacturaFiscal().clear();
        setEpsonPrinterFactory({});
        setEpsonNotaLoader({});
        IssuingFixture::TearDown();
    }
    issuing::IssueRequest request(int doc)
    {
        return {&owner, doc, 1, 0, kFiscal, doc == 1 ? &fac : nullptr, nullptr, false};
    }
    issuing::IssueResult imprimir(RecordingEpsonPrinter& pf, int doc)
    {
        const auto req = request(doc);
        if (doc == 1) return facturaFiscalEpson(pf, req, s);
        if (doc == 2) return notadebitoFiscalEpson(pf, req, s, nota);
        return notacreditoFiscalEpson(pf, req, s, nota);
    }

    QWidget owner;
    issuing::FiscalPrinterSettings s;
    clsAppVentasFactura fac;
    EpsonNota nota;
};

TEST_F(EpsonImpresion, InvoiceFieldsAndNoteLines)
{
    RecordingEpsonPrinter pf;
    pf.number = QStringLiteral("00000042");
    const auto r = imprimir(pf, 1);
    ASSERT_EQ(r.outcome, issuing::IssueResult::Outcome::Number);
    EXPECT_EQ(r.number, QStringLiteral("00000042"));
    EXPECT_EQ(pf.calls, (QStringList {
        // a buyer other than a final consumer: the first delivery-note line goes as "-".
        QStringLiteral("OpenInvoice|T|S|A|2|T|1|I|I|Munoz SRL||C|20123456786|B|Penaloza 12|||-|---|C"),
        // type 1: prices without VAT; each line with its own rate; the description cut to the width.
        QStringLiteral("SendInvoiceItem|1234 - Cano |2000|10000|2100|M|0|0|||||"),
        QStringLiteral("SendInvoiceItem|77 - Libro|1000|5000|1050|M|0|0|||||"),
        QStringLiteral("CloseInvoice|T|A|")}));
    EXPECT_TRUE(owner.isEnabled());

    RecordingEpsonPrinter nc;
    nc.model = QStringLiteral("LX-300F+");   // a slip printer takes item texts of 60
    nota.icoLetraImpFiscal = QStringLiteral("2");   // a buyer with a document (DNI)
    ASSERT_EQ(imprimir(nc, 3).outcome, issuing::IssueResult::Outcome::Number);
    EXPECT_EQ(nc.calls.value(0).section(QLatin1Char('|'), 1, 1), QStringLiteral("M"));
    EXPECT_EQ(nc.calls.value(0).section(QLatin1Char('|'), 12, 12), QStringLiteral("201"));   // unchecked, no dashes
    EXPECT_EQ(nc.calls.value(0).section(QLatin1Char('|'), 17, 17), QStringLiteral("-"));   // required on a credit note
    EXPECT_EQ(nc.calls.value(1), QStringLiteral("SendInvoiceItem|9 - ") + QString(56, QLatin1Char('n'))
                                     + QStringLiteral("|1000|9000|2100|M|0|0|||||"));
    RecordingEpsonPrinter ticket;   // a ticket printer's item field takes 20
    ASSERT_EQ(imprimir(ticket, 3).outcome, issuing::IssueResult::Outcome::Number);
    EXPECT_EQ(ticket.calls.value(1).section(QLatin1Char('|'), 1, 1), QStringLiteral("9 - ") + QString(16, QLatin1Char('n')));

    RecordingEpsonPrinter nd;
    nota.civLetraImpFiscal = QStringLiteral("F");   // a final consumer's debit note keeps its reference
    ASSERT_EQ(imprimir(nd, 2).outcome, issuing::IssueResult::Outcome::Number);
    EXPECT_EQ(nd.calls.value(0).section(QLatin1Char('|'), 17, 17), QStringLiteral("0"));
    EXPECT_EQ(nd.calls.value(1), QStringLiteral("SendInvoiceItem|Intereses por mora|1000|12100|2100|M|0|0|||||"));
    EXPECT_EQ(nd.calls.value(2), QStringLiteral("CloseInvoice|D|B|"));
}

// A document that fails half-way is cancelled on the printer (a close would number it) and no
// number is stored; the message says so.
TEST_F(EpsonImpresion, EveryFailureAfterTheOpenCancelsTheDocument)
{
    struct Caso {
        int doc;
        const char* paso;
        int desde;
        QStringList secuencia;
        QString mensaje;
    };
    const QString C = QStringLiteral("CancelInvoice");
    const Caso casos[] = {
        {1, "OpenInvoice", 1, {"OpenInvoice", C}, QStringLiteral("RECHAZO")},
        {1, "SendInvoiceItem", 2, {"OpenInvoice", "SendInvoiceItem", "SendInvoiceItem", C}, QStringLiteral("RECHAZO")},
        {1, "CloseInvoice", 1, {"OpenInvoice", "SendInvoiceItem", "SendInvoiceItem", "CloseInvoice", C}, QStringLiteral("RECHAZO")},
        {3, "OpenInvoice", 1, {"OpenInvoice", C}, QStringLiteral("ABRIR COMPROBANTE - RECHAZO")},
        {3, "SendInvoiceItem", 1, {"OpenInvoice", "SendInvoiceItem", C}, QStringLiteral("ENVIAR ITEM - RECHAZO")},
        {3, "CloseInvoice", 1, {"OpenInvoice", "SendInvoiceItem", "CloseInvoice", C}, QStringLiteral("CERRAR COMPROBANTE - RECHAZO")},
        {2, "OpenInvoice", 1, {"OpenInvoice", C}, QStringLiteral("ABRIR COMPROBANTE RECHAZO")},
        {2, "SendInvoiceItem", 1, {"OpenInvoice", "SendInvoiceItem", C}, QStringLiteral("ENVIAR ITEM RECHAZO")},
        {2, "CloseInvoice", 1, {"OpenInvoice", "SendInvoiceItem", "CloseInvoice", C}, QStringLiteral("CERRAR COMPROBANTE - RECHAZO")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(k.doc).arg(QLatin1String(k.paso)).toStdString());
        messages->shown.clear();
        RecordingEpsonPrinter pf;
        pf.refuse[QLatin1String(k.paso)] = QStringLiteral("RECHAZO");
        pf.refuseFrom[QLatin1String(k.paso)] = k.desde;
        EXPECT_EQ(imprimir(pf, k.doc).outcome, issuing::IssueResult::Outcome::NoNumber);
        EXPECT_EQ(pf.sequence(), k.secuencia);
        EXPECT_FALSE(pf.sequence().contains(QStringLiteral("CloseInvoice:ERROR")));
        ASSERT_FALSE(messages->shown.empty());
        EXPECT_TRUE(messages->shown.front().text.startsWith(k.mensaje + QStringLiteral("\n\n"))) << messages->shown.front().text.toStdString();
        EXPECT_TRUE(messages->shown.front().text.endsWith(QStringLiteral("no se guardó ningún número.")));
        EXPECT_TRUE(owner.isEnabled());
    }
    // A cancel the printer does not take on an opened document: the clerk is told to cancel it there.
    messages->shown.clear();
    RecordingEpsonPrinter pf;
    pf.refuse[QStringLiteral("SendInvoiceItem")] = QStringLiteral("SIN PAPEL");
    pf.refuse[QStringLiteral("CancelInvoice")] = QStringLiteral("SIN PAPEL");
    imprimir(pf, 1);
    ASSERT_FALSE(messages->shown.empty());
    EXPECT_TRUE(messages->shown.front().text.contains(QStringLiteral("No se pudo cancelar el comprobante abierto en la impresora (SIN PAPEL)")));
}

TEST_F(EpsonImpresion, AnErrorRaisedByAnItemOrPaymentIsARefusedStep)
{
    RecordingEpsonPrinter pf;
    pf.raise[QStringLiteral("SendInvoiceItem")] = EpsonError::Timeout;
    imprimir(pf, 1);
    EXPECT_EQ(pf.sequence(), (QStringList {"OpenInvoice", "SendInvoiceItem", "CancelInvoice"}));
    EXPECT_TRUE(messages->shown.front().text.startsWith(QStringLiteral("8002 - FALLA")));
}

// A close the printer carried out while warning (paper running low): the number is kept and the
// notice shown.
TEST_F(EpsonImpresion, ANoticeOnTheCloseKeepsTheNumber)
{
    RecordingEpsonPrinter pf;
    pf.number = QStringLiteral("00000777");
    pf.notices = QStringLiteral("Poco papel para comprobantes o tickets");
    const auto r = imprimir(pf, 1);
    EXPECT_EQ(r.outcome, issuing::IssueResult::Outcome::Number);
    EXPECT_EQ(r.number, QStringLiteral("00000777"));
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].text, QStringLiteral("Aviso de la impresora fiscal: Poco papel para comprobantes o tickets.\n"
                                                      "El comprobante se imprimió con el número 00000777."));
}

TEST_F(EpsonImpresion, ChecksBeforePrintingSendNothing)
{
    struct Caso { const char* nombre; std::function<void()> preparar; int doc; QString mensaje; };
    const Caso casos[] = {
        {"CUIT de diez dígitos", [this] { fac.objCliente->cliCuit = QStringLiteral("2012345678"); }, 1,
         QStringLiteral("ERROR AL VERIFICAR EL NRO DE CUIT")},
        {"sin código de nota de débito", [] { exec(QStringLiteral("UPDATE vel_puntosventa SET pvtNotaDebito = NULL WHERE pvtPuntoVentaId = 13")); }, 2,
         QStringLiteral("EL PUNTO DE VENTA NO PUEDE REALIZAR NOTAS DE DÉBITOS")},
        {"sin código de nota de crédito", [] { exec(QStringLiteral("UPDATE vel_puntosventa SET pvtNotaCredito = '' WHERE pvtPuntoVentaId = 13")); }, 3,
         QStringLiteral("EL PUNTO DE VENTA NO PUEDE REALIZAR NOTAS DE CRÉDITOS")},
        {"sin código de factura", [this] {
             fac.objCliente->cliCuit = QStringLiteral("20-12345678-6");
             exec(QStringLiteral("UPDATE vel_puntosventa SET pvtFactura = ' ' WHERE pvtPuntoVentaId = 13"));
         }, 1, sinImpresoraText()},
        {"contado con diferencia", [this] {
             fac.objCliente->cliDeudaMaxima = Currency();
             auto* t = new QLineEdit(QStringLiteral("100"), &owner);
             t->setObjectName(QStringLiteral("txtImporteFactura"));
             auto* m = new QLineEdit(QStringLiteral("99.99"), &owner);
             m->setObjectName(QStringLiteral("txtMontoDetalle"));
         }, 1, QStringLiteral("El importe de la factura debe ser igual al importe cobrado")},
        {"cobrado de más", [this] {
             owner.findChild<QLineEdit*>(QStringLiteral("txtMontoDetalle"))->setText(QStringLiteral("100.01"));
             fac.objCliente->cliDeudaMaxima = Currency(1000);
         }, 1, QStringLiteral("EL IMPORTE DE LO COBRADO NO PUEDE SUPERAR EL IMPORTE DE LA FACTURA")},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        messages->shown.clear();
        k.preparar();
        RecordingEpsonPrinter pf;
        EXPECT_EQ(imprimir(pf, k.doc).outcome, issuing::IssueResult::Outcome::NoNumber);
        EXPECT_TRUE(pf.calls.isEmpty());
        ASSERT_FALSE(messages->shown.empty());
        EXPECT_EQ(messages->shown.back().text, k.mensaje);
    }
}

// The simulated printer on a pseudo-terminal, reached through the point of sale's port (3).
class EpsonSimulada : public EpsonImpresion {
protected:
    void SetUp() override
    {
        EpsonImpresion::SetUp();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
        SaveSetting(QStringLiteral("PuertosSerie"), QStringLiteral("COM3"), sim.device());
        setEpsonPrinterFactory([] {
            auto p = std::make_unique<SerialEpsonPrinter>();
            p->setTimeout(300);
            return p;
        });
    }
    // A walk-in clerk's setting: this workstation at the fiscal point of sale, a customer with a
    // CUIT, Epson installed; answers the customer and the letter of invoice type 1.
    std::pair<int, QString> puestoFiscal()
    {
        registrarPuesto(kFiscal);
        const int cli = cliente(1000);
        exec(QStringLiteral("UPDATE vel_clientes SET cliCuit = '20-12345678-6' WHERE cliClienteId = ?"), {cli});
        registerEpsonWindows();
        return {cli, scalar(QStringLiteral("SELECT tptLetra FROM vel_tipofactura WHERE tpfTipoFacturaId = 1")).toString().trimmed()};
    }
    // The issuing dialog of invoice `id`, shown.
    static std::unique_ptr<frmVentasSetNroFactura> abrir(int id)
    {
        DocumentNumberAssigned() = true;
        auto d = std::make_unique<frmVentasSetNroFactura>();
        d->setProperty("strDocumento", 1);
        d->setProperty("strTipoFactura", 1);
        d->setProperty("intFacID", id);
        d->show();
        return d;
    }
    QTemporaryDir dir;
    EpsonSimulator sim;
};

TEST_F(EpsonSimulada, RefusalAtAnyStepLeavesNoDocumentOpen)
{
    using namespace qv::fiscal::epson;
    const struct { int doc; unsigned char cmd; } casos[] = {
        {1, CmdOpenInvoice}, {1, CmdInvoiceItem}, {1, CmdCloseInvoice}, {3, CmdInvoiceItem}, {2, CmdInvoiceItem},
        {2, CmdCloseInvoice},
    };
    EpsonFiscalPrinter printer;
    for (const auto& k : casos) {
        SCOPED_TRACE(int(k.cmd));
        EpsonSimulator local;
        SaveSetting(QStringLiteral("PuertosSerie"), QStringLiteral("COM3"), local.device());
        local.refuse(k.cmd);
        const auto req = request(k.doc);
        setEpsonNotaLoader([this](int, int, EpsonNota* out) { *out = nota; return true; });
        const auto r = printer.print(req, s);
        EXPECT_EQ(r.outcome, issuing::IssueResult::Outcome::NoNumber);
        EXPECT_FALSE(local.documentOpen());
        // Cancelled (the payment command with the cancel qualifier), never closed with a text.
        EXPECT_EQ(local.commands().last().cmd, CmdInvoicePayment);
        EXPECT_EQ(local.commands().last().fields.value(2), QStringLiteral("C"));
    }
    // Payments: the collection at issue is sent; a refused one ends the document too.
    auto cobros = std::make_shared<clsAppVentasCobros>();
    cobros->IniciaGrillaDetalle(nullptr);
    QVariantList linea;
    for (int i = 0; i < cobros->rsDetalle->fieldCount(); ++i)
        linea << QVariant();
    linea[0] = QStringLiteral("Efectivo");
    linea[7] = QVariant::fromValue(Currency(100));
    cobros->rsDetalle->appendRow(linea);
    auto req = request(1);
    req.cobro = true;
    req.objCobros = cobros.get();
    SaveSetting(QStringLiteral("PuertosSerie"), QStringLiteral("COM3"), sim.device());
    sim.refuse(CmdInvoicePayment);
    EXPECT_EQ(printer.print(req, s).outcome, issuing::IssueResult::Outcome::NoNumber);
    EXPECT_FALSE(sim.documentOpen());
    ASSERT_GE(sim.commands().size(), 5);
    EXPECT_EQ(sim.commands()[3].cmd, CmdInvoicePayment);
    EXPECT_EQ(sim.commands()[3].fields.value(1), QStringLiteral("10000"));
}

TEST_F(EpsonSimulada, TheDialogStoresThePrintedNumberOnItsSecondPass)
{
    const auto [cli, letra] = puestoFiscal();
    const int fac1 = factura(cli, 100);
    sim.setNumber(QStringLiteral("T"), letra, 500);
    {
        auto d = abrir(fac1);
        d->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
        EXPECT_TRUE(d->vrtas());
        EXPECT_EQ(scalar(QStringLiteral("SELECT fvtNroFactura FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {fac1}).toInt(), 501);
        EXPECT_FALSE(sim.documentOpen());
    }
    // A number that is not numeric: the dialog asks for the printed one and never prints again.
    sim.setNonNumericNumber(true);
    const int fac2 = factura(cli, 100);
    auto d = abrir(fac2);
    d->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    EXPECT_FALSE(d->vrtas());
    EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("txtNro"))->text(), QStringLiteral("0"));
    EXPECT_TRUE(mostro(QStringLiteral("LA IMPRESORA FISCAL NO DEVOLVIÓ UN NÚMERO VÁLIDO") + QChar(13)
                       + QStringLiteral("INGRESE EL NÚMERO IMPRESO EN EL COMPROBANTE")));
    const int enviados = sim.commands().size();
    d->findChild<QLineEdit*>(QStringLiteral("txtNro"))->setText(QStringLiteral("502"));
    d->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    EXPECT_TRUE(d->vrtas());
    EXPECT_EQ(sim.commands().size(), enviados);
    EXPECT_EQ(scalar(QStringLiteral("SELECT fvtNroFactura FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {fac2}).toInt(), 502);
}

// A collection taken at issue is checked by its id whatever the id: the first collection of a
// database is id 1, which the dialog once took for "number only" and told the clerk that a
// printed collection had not been stored.
TEST_F(EpsonSimulada, TheFirstCollectionOfADatabaseIsToldAsStored)
{
    const auto [cli, letra] = puestoFiscal();
    exec(QStringLiteral("INSERT INTO vel_cajas (cajCajaId, cajDescripcion, cajTipo, sucSucursalId) VALUES (70, 'CAJA MOSTRADOR', 1, 1)"));
    exec(QStringLiteral("INSERT INTO vel_cajausuarios (cajCajaId, usuUsuarioId) VALUES (70, ?)"), {userId});
    exec(QStringLiteral("INSERT INTO vel_clienteformacobro (cliClienteId, fcoFormaCobroId) VALUES (?, 1)"), {cli});
    SessionSettings().DefaultCashBox = 70;
    const int fac1 = factura(cli, 100);
    deuda(cli, fac1, 100, 0);
    ASSERT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM vel_cobro")).toInt(), 0);
    exec(QStringLiteral("ALTER TABLE vel_cobro AUTO_INCREMENT = 1"));
    sim.setNumber(QStringLiteral("T"), letra, 40);

    auto d = abrir(fac1);
    auto* check = d->findChild<QCheckBox*>(QStringLiteral("Check1"));
    check->setChecked(true);
    auto* forma = d->findChild<QComboBox*>(QStringLiteral("cboFormaCobro"));
    forma->setCurrentIndex(forma->findData(1));
    d->findChild<QLineEdit*>(QStringLiteral("txtMonto"))->setText(QStringLiteral("100"));
    d->cmdAdd_Click();
    messages->shown.clear();
    d->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    ASSERT_TRUE(d->vrtas()) << (messages->shown.empty() ? "" : messages->shown.back().text.toStdString());
    EXPECT_EQ(scalar(QStringLiteral("SELECT fvtNroFactura FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {fac1}).toInt(), 41);
    EXPECT_EQ(scalar(QStringLiteral("SELECT cobCobroId FROM vel_cobro WHERE cliClienteId = ?"), {cli}).toInt(), 1);
    EXPECT_FALSE(mostro(QStringLiteral("SE IMPRIMIO UN COBRO QUE NO INGRESO CORRECTAMENTE") + QChar(13)
                        + QStringLiteral("INTENTE NUEVAMENTE LA CARGA")));
}

// Paper running low is a notice: the dialog stores the number of the ticket the printer printed
// and shows the notice; out of paper is a refusal: nothing is printed or stored.
TEST_F(EpsonSimulada, TheDialogKeepsTheNumberWhilePaperRunsLowAndRefusesWithoutPaper)
{
    const auto [cli, letra] = puestoFiscal();
    sim.setNumber(QStringLiteral("T"), letra, 700);
    auto emitir = [](int id) {
        auto d = abrir(id);
        d->findChild<QPushButton*>(QStringLiteral("Command2"))->click();
        return d->vrtas();
    };
    auto nro = [](int id) {
        return scalar(QStringLiteral("SELECT IFNULL(fvtNroFactura, 0) FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {id}).toInt();
    };
    sim.setPaperLow(true);
    const int fac1 = factura(cli, 100);
    EXPECT_TRUE(emitir(fac1));
    EXPECT_EQ(nro(fac1), 701);
    EXPECT_TRUE(mostro(QStringLiteral("Aviso de la impresora fiscal: Poco papel para comprobantes o tickets.\n"
                                      "El comprobante se imprimió con el número 00000701.")));

    sim.setPaperLow(false);
    sim.setPaperOut(true);
    const int fac2 = factura(cli, 100);
    EXPECT_FALSE(emitir(fac2));
    EXPECT_EQ(nro(fac2), 0);
    EXPECT_EQ(sim.lastNumber(QStringLiteral("T"), letra), 701);
    bool dicho = false;
    for (const auto& m : messages->shown)
        dicho = dicho || m.text.startsWith(QStringLiteral("8003 - Impresora sin papel"));
    EXPECT_TRUE(dicho);
}

} // namespace

namespace {

TEST_F(EpsonImpresion, StoredNotesAreReadForPrinting)
{
    const int cli = cliente(1000);
    exec(QStringLiteral("UPDATE vel_clientes SET cliCuit = '20-12345678-6', cliDireccion = 'San Martín 1' WHERE cliClienteId = ?"), {cli});
    exec(QStringLiteral("INSERT INTO vel_notadebitoventa (ndvFecha, cliClienteId, tpfTipoFacturaId, ndvConcepto, ndvSubTotal, "
                        "ndvTotal, sucSucursalId) VALUES (CURDATE(), ?, 1, 'Intereses', 100, 121, 1)"), {cli});
    const int nd = scalar(QStringLiteral("SELECT MAX(ndvNotaDebitoId) FROM vel_notadebitoventa")).toInt();
    exec(QStringLiteral("INSERT INTO vel_renglonnotadebito (ndvNotaDebitoId, rdvCantidad) VALUES (?, 3)"), {nd});
    const int nc = notaCredito(cli, 60, 2);
    exec(QStringLiteral("UPDATE vel_notacreditoventa SET ncvConcepto = 'Devolución' WHERE ncvNotaCreditoId = ?"), {nc});
    exec(QStringLiteral("INSERT INTO vel_renglonnotacredito (ncvNotaCreditoId, rnvCantidad, rnvPrecioUnitario, rnvPrecioConDto, "
                        "rnvAlicuota) VALUES (?, 2, 30, 27.5, 10.5)"), {nc});

    EpsonNota n;
    ASSERT_TRUE(loadStoredNota(2, nd, &n));
    EXPECT_EQ(n.tpfTipoFacturaId, 1);
    EXPECT_EQ(n.ndvConcepto, QStringLiteral("Intereses"));
    EXPECT_EQ(n.SubTotal, Currency(100));
    EXPECT_EQ(n.Total, Currency(121));
    EXPECT_EQ(n.cliDireccion, QStringLiteral("San Martín 1"));
    EXPECT_EQ(n.rdvCantidad, Currency(1));   // one item at the note's subtotal, whatever its lines hold
    ASSERT_TRUE(loadStoredNota(3, nc, &n));
    ASSERT_EQ(n.renglones.size(), 1u);
    EXPECT_EQ(n.renglones[0].prdNombre, QStringLiteral("Devolución"));
    EXPECT_EQ(n.renglones[0].rnvPrecioConDto, Currency::fromString(QStringLiteral("27.5")));
    EXPECT_EQ(n.renglones[0].rnvAlicuota, Currency::fromString(QStringLiteral("10.5")));
    EXPECT_FALSE(loadStoredNota(2, nd + 1000, &n));

    // The Hasar routines read the same notes through the same procedures.
    HasarNotaDebito hd;
    ASSERT_TRUE(leerNotaDebito(nd, &hd));
    EXPECT_EQ(hd.rdvCantidad, 1);
    EXPECT_EQ(hd.SubTotal, Currency(100));
    EXPECT_EQ(hd.cliente.cliCuit, QStringLiteral("20-12345678-6"));
    EXPECT_EQ(hd.cliente.cliClienteId, cli);
    HasarNotaCredito hc;
    ASSERT_TRUE(leerNotaCredito(nc, &hc));
    ASSERT_EQ(hc.renglones.size(), 2u);   // element 0 unused
    EXPECT_EQ(hc.renglones[1].rnvCantidad, Currency(2));
    EXPECT_EQ(hc.renglones[1].rnvPrecioConDto, Currency::fromString(QStringLiteral("27.5")));
    EXPECT_EQ(hc.renglones[1].alicuota, Currency::fromString(QStringLiteral("10.5")));
    EXPECT_FALSE(leerNotaCredito(nc + 1000, &hc));

    // The stored credit note printed on the recording printer through the dialog's branch.
    setEpsonPrinterFactory([] { return std::make_unique<RecordingEpsonPrinter>(); });
    auto req = request(3);
    req.intFacID = nc;
    EpsonFiscalPrinter printer;
    EXPECT_EQ(printer.print(req, s).outcome, issuing::IssueResult::Outcome::Number);
}

} // namespace

// Fields the printer requires, as the printer takes them: a credit note for a walk-in buyer
// (final consumer, no document) goes with "-" as the buyer's document kind and number and as the
// first delivery-note line, and is numbered; issued from the dialog, its number is stored.
TEST_F(EpsonSimulada, AWalkInBuyersCreditNoteCarriesTheFieldsThePrinterRequires)
{
    using namespace qv::fiscal::epson;
    registrarPuesto(kFiscal);
    const int cli = cliente(0);
    exec(QStringLiteral("UPDATE vel_clientes SET civCondIvaId = 5, cliIndentConpradorId = 99, cliCuit = NULL "
                        "WHERE cliClienteId = ?"), {cli});
    const int nc = notaCredito(cli, 121);
    exec(QStringLiteral("INSERT INTO vel_renglonnotacredito (ncvNotaCreditoId, rnvCantidad, rnvPrecioUnitario, rnvPrecioConDto, "
                        "rnvAlicuota) VALUES (?, 1, 121, 121, 21)"), {nc});
    const QString letra = scalar(QStringLiteral("SELECT tptLetra FROM vel_tipofactura WHERE tpfTipoFacturaId = 2")).toString().trimmed();
    sim.setNumber(QStringLiteral("M"), letra, 30);
    registerEpsonWindows();
    DocumentNumberAssigned() = true;
    frmVentasSetNroFactura d;
    d.setProperty("strDocumento", 3);
    d.setProperty("strTipoFactura", 2);
    d.setProperty("intFacID", nc);
    d.show();
    d.findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    EXPECT_TRUE(d.vrtas());
    ASSERT_FALSE(sim.commands().isEmpty());
    const QStringList open = sim.commands().first().fields;
    EXPECT_EQ(open.value(0), QStringLiteral("M"));
    EXPECT_EQ(open.value(7), QStringLiteral("F"));
    EXPECT_EQ(open.value(10), QStringLiteral("-"));
    EXPECT_EQ(open.value(11), QStringLiteral("-"));
    EXPECT_EQ(open.value(16), QStringLiteral("-"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ncvNroFactura FROM vel_notacreditoventa WHERE ncvNotaCreditoId = ?"), {nc}).toInt(), 31);

    // A final consumer's invoice needs no delivery-note line; the printer takes the Part's "0".
    EpsonFiscalPrinter printer;
    fac.objCliente->civLetraImpFiscal = QStringLiteral("F");
    fac.objCliente->icoLetraImpFiscal = QStringLiteral(" ");
    fac.objCliente->cliCuit.clear();
    fac.tpfTipoFacturaId = 2;
    fac.tptLetra = letra;
    fac.objCliente->cliDeudaMaxima = Currency(1000);
    EXPECT_EQ(printer.print(request(1), s).outcome, issuing::IssueResult::Outcome::Number);
    QStringList ultimaApertura;
    for (const auto& c : sim.commands())
        if (c.cmd == CmdOpenInvoice)
            ultimaApertura = c.fields;
    EXPECT_EQ(ultimaApertura.value(7), QStringLiteral("F"));
    EXPECT_EQ(ultimaApertura.value(16), QStringLiteral("0"));
}

// A negative line (a discount, a return) goes with the bonus qualifier "R" and is subtracted;
// "m", which voids an item sold before, is what the printer refuses for a discount.
TEST_F(EpsonSimulada, ADiscountLineGoesAsABonusAndIsSubtracted)
{
    using namespace qv::fiscal::epson;
    auto& r = renglonesFacturaFiscal();
    r.resize(4);
    r[3].codigo = QStringLiteral("0");
    r[3].prdNombre = QStringLiteral("Descuento");
    r[3].rfvCantidad = Currency(1);
    r[3].rfvPrecioSinIva = Currency(-30);
    r[3].rfvAlicIva = Currency(21);
    EpsonFiscalPrinter printer;
    const auto res = printer.print(request(1), s);
    ASSERT_EQ(res.outcome, issuing::IssueResult::Outcome::Number);
    QStringList calificadores;
    for (const auto& c : sim.commands())
        if (c.cmd == CmdInvoiceItem)
            calificadores << c.fields.value(4);
    EXPECT_EQ(calificadores, (QStringList {QStringLiteral("M"), QStringLiteral("M"), QStringLiteral("R")}));
    EXPECT_EQ(sim.total(), 2 * 10000 + 5000 - 3000);
    EXPECT_EQ(sim.lastNumber(QStringLiteral("T"), QStringLiteral("A")), 1);
}

// The manager on an Epson point of sale: CERRAR and "Obtener" talk to the printer on the point of
// sale's port and fill rows 3 to 19 with the answer; a refusal is reported and fills nothing.
TEST_F(EpsonSimulada, TheManagerClosesTheDayAndReadsTheStatus)
{
    using namespace qv::fiscal::epson;
    frmVentasPFManager m;
    m.show();
    auto* punto = m.findChild<QComboBox*>(QStringLiteral("cboPuntoVta"));
    punto->setCurrentIndex(punto->findData(int(kFiscal)));
    m.findChild<QPushButton*>(QStringLiteral("Command4"))->click();
    ASSERT_TRUE(m.findChild<QWidget*>(QStringLiteral("fraAcciones"))->isEnabled());
    EXPECT_TRUE(sim.commands().isEmpty());   // OBTENER does not contact an Epson printer

    sim.setNumber(QStringLiteral("T"), QStringLiteral("B"), 7);
    m.findChild<QComboBox*>(QStringLiteral("cboTipoCierre"))->setCurrentIndex(0);   // Z
    m.findChild<QCheckBox*>(QStringLiteral("Check1"))->setChecked(true);
    m.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    ASSERT_EQ(sim.commands().size(), 1);
    EXPECT_EQ(sim.commands()[0].cmd, CmdCloseJournal);
    EXPECT_EQ(sim.commands()[0].fields, (QStringList{"Z", "P"}));
    EXPECT_EQ(sim.zCounter(), 1);
    EXPECT_EQ(m.campo(3)->text(), QStringLiteral("Número de cierre X / Z"));
    EXPECT_EQ(m.valor(3)->text(), QStringLiteral("0001"));
    EXPECT_EQ(m.valor(19)->text(), QStringLiteral("7"));

    // "Cambio de Cajero": an X closing, without printing when "Imprimir" is clear.
    m.findChild<QComboBox*>(QStringLiteral("cboTipoCierre"))->setCurrentIndex(1);
    m.findChild<QCheckBox*>(QStringLiteral("Check1"))->setChecked(false);
    m.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    EXPECT_EQ(sim.commands().last().fields.value(0), QStringLiteral("X"));
    EXPECT_EQ(sim.commands().last().fields.value(1), QString());
    EXPECT_EQ(sim.zCounter(), 1);

    auto* estados = m.findChild<QComboBox*>(QStringLiteral("cboTipoEstados"));
    estados->setCurrentIndex(0);   // N
    m.findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    EXPECT_EQ(sim.commands().last().cmd, CmdStatus);
    EXPECT_EQ(sim.commands().last().fields, QStringList{"N"});
    EXPECT_EQ(m.campo(3)->text(), QStringLiteral("Número del último Comprobante Fiscal"));
    EXPECT_EQ(m.campo(11)->text(), QStringLiteral("CAMPO 11"));
    for (int i = 3; i <= 19; ++i)
        EXPECT_EQ(m.valor(i)->text(), QString::number(i)) << i;

    // A refused request: the message with the error, and the grid left blank.
    sim.refuse(CmdStatus);
    m.findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    ASSERT_FALSE(messages->shown.empty());
    EXPECT_TRUE(messages->shown.back().text.startsWith(QStringLiteral("Error Impresora: 8003 - "))) << messages->shown.back().text.toStdString();
    EXPECT_EQ(m.valor(3)->text(), QString());
    EXPECT_FALSE(sim.documentOpen());
}

// A credit note on a point of sale whose printer has no credit-note code (ticket only): the
// issuing dialog refuses it and nothing reaches the printer.
TEST_F(EpsonSimulada, ACreditNoteOnATicketOnlyPrinterIsRefusedByTheDialog)
{
    registrarPuesto(kFiscal);
    exec(QStringLiteral("UPDATE vel_puntosventa SET pvtNotaCredito = NULL WHERE pvtPuntoVentaId = ?"), {int(kFiscal)});
    const int cli = cliente(1000);
    exec(QStringLiteral("UPDATE vel_clientes SET cliCuit = '20-12345678-6' WHERE cliClienteId = ?"), {cli});
    const int nc = notaCredito(cli, 121);
    registerEpsonWindows();
    DocumentNumberAssigned() = true;
    frmVentasSetNroFactura d;
    d.setProperty("strDocumento", 3);
    d.setProperty("strTipoFactura", 2);
    d.setProperty("intFacID", nc);
    d.show();
    d.findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    EXPECT_FALSE(d.vrtas());
    EXPECT_TRUE(mostro(QStringLiteral("EL PUNTO DE VENTA NO PUEDE REALIZAR NOTAS DE CRÉDITOS")));
    EXPECT_TRUE(sim.commands().isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT IFNULL(ncvNroFactura, 0) FROM vel_notacreditoventa WHERE ncvNotaCreditoId = ?"), {nc}).toInt(), 0);
}
