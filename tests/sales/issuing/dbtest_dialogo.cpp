// The issuing dialog offscreen against the real server: its opening states, the pre-printed
// accept in two presses, and the electronic and fiscal branches through fakes.
#include "IssuingFixture.h"
#include "sales/invoices/clsAppVentasFactura.h"
#include "sales/issuing/frmVentasSetNroFactura.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace qv;
using issuingtest::IssuingFixture;

namespace {

struct FakeEmisor : issuing::ElectronicIssuer {
    bool alcanzable = true;
    issuing::IssueResult respuesta;
    int* llamadas = nullptr;
    bool agencyReachable() override { return alcanzable; }
    issuing::IssueResult authorise(const issuing::IssueRequest&) override
    {
        if (llamadas) ++*llamadas;
        return respuesta;
    }
};

struct FakeImpresora : issuing::FiscalPrinter {
    issuing::IssueResult respuesta;
    int* llamadas = nullptr;
    issuing::IssueResult print(const issuing::IssueRequest&, const issuing::FiscalPrinterSettings& s) override
    {
        EXPECT_EQ(s.prtMarca, 2);
        EXPECT_EQ(s.prtBaudRate, 9600);
        if (llamadas) ++*llamadas;
        return respuesta;
    }
};

// Opens the real dialog and drives it by widget object names, so renaming a widget in the form
// breaks these tests at run time, not at compile time.
class Dialogo : public IssuingFixture {
protected:
    // The document is described entirely by the three properties, which are set before show().
    // Callers read the opening state as soon as this returns, without running the event loop. The
    // caller owns the dialog, and leaving its scope destroys it. doc is 1 for the invoices here
    // and 3 for the credit note.
    std::unique_ptr<frmVentasSetNroFactura> abrir(int doc, int tipo, int id)
    {
        DocumentNumberAssigned() = true;  // the opening lowers both flags
        ElectronicIssueRequested() = true;
        auto d = std::make_unique<frmVentasSetNroFactura>();
        d->setProperty("strDocumento", doc);
        d->setProperty("strTipoFactura", tipo);
        d->setProperty("intFacID", id);
        d->show();
        return d;
    }
    // findChild matches type and object name together, so a widget that exists under the name but
    // has another class is reported as missing, with the name in the failure text.
    template <class T> static T* c(QWidget* d, const char* name)
    {
        T* w = d->findChild<T*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // click() runs the connected slots before it returns, so results can be checked on the next
    // line. On a disabled button it does nothing, which is why tests that expect a retry also
    // check that Command2 is still enabled.
    static void aceptar(QWidget* d) { c<QPushButton>(d, "Command2")->click(); }
    static QString nro(QWidget* d) { return c<QLineEdit>(d, "txtNro")->text(); }
    // Reads the number back from the database, not from the dialog. NULL becomes 0, so 0 means the
    // invoice has not been numbered.
    static int nroGuardado(int fac)
    {
        return scalar(QStringLiteral("SELECT IFNULL(fvtNroFactura, 0) FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {fac})
            .toInt();
    }
};

// Walks up the precedence with one invoice: the user's ordinary point, then the workstation's
// registration over it, then the electronic point over both. Each dialog lives in its own block,
// so it is gone before the next setting changes.
TEST_F(Dialogo, EligePuntoDeVenta)
{
    const int cli = cliente(1000);
    const int fac = factura(cli, 100);
    {
        auto d = abrir(1, 1, fac);  // not registered: the user's ordinary point of sale
        EXPECT_EQ(c<QComboBox>(d.get(), "cboPuntoVta")->currentData().toInt(), int(kPreUser));
        // txtTipo carries the kind of the chosen point as a digit. The tests in this file see 1
        // for pre-printed, 2 for fiscal, 3 for electronic and 0 when there is no point at all.
        EXPECT_EQ(c<QLineEdit>(d.get(), "txtTipo")->text(), QStringLiteral("1"));
        EXPECT_FALSE(c<QComboBox>(d.get(), "cboPuntoVta")->isEnabled());
    }
    // The registration stays in place for the rest of the test, so the electronic result further
    // down also shows that BOOL_CTACTE_FE wins over the workstation.
    registrarPuesto(kPreWs);
    {
        auto d = abrir(1, 1, fac);
        EXPECT_EQ(c<QComboBox>(d.get(), "cboPuntoVta")->currentData().toInt(), int(kPreWs));
    }
    // Current-account customer with BOOL_CTACTE_FE: the user's electronic one; type 4 keeps it.
    SessionSettings().BOOL_CTACTE_FE = 1;
    {
        auto d = abrir(1, 1, fac);
        EXPECT_EQ(c<QComboBox>(d.get(), "cboPuntoVta")->currentData().toInt(), int(kElectronico));
        EXPECT_EQ(c<QLineEdit>(d.get(), "txtTipo")->text(), QStringLiteral("3"));
    }
    // The stored type is changed along with the type passed to abrir, so the row and the property
    // agree.
    exec(QStringLiteral("UPDATE vel_facturaventa SET tpfTipoFacturaId = 4 WHERE fvtFacturaVentaId = ?"), {fac});
    {
        auto d = abrir(1, 4, fac);
        // With type 4 the electronic point is not chosen, although customer and parameter are the
        // same as just before. Only that is fixed here, not which other point is taken.
        EXPECT_NE(c<QComboBox>(d.get(), "cboPuntoVta")->currentData().toInt(), int(kElectronico));
    }
}

// The clerk does not choose the point of sale: the dialog says which one numbers the document
// and why, and why the user's electronic one is not it (a user whose own point is the fiscal
// printer and who also has an electronic one).
TEST_F(Dialogo, DiceQuePuntoDeVentaUsaYPorQue)
{
    // Moves only the ordinary assignment to the fiscal point. The row with pvuElectronico set is
    // left alone, so the user has both kinds and the dialog has something to explain.
    exec(QStringLiteral("UPDATE vel_puntoventausuario SET pvtPuntoVentaId = ? WHERE pvuElectronico = 0"), {int(kFiscal)});
    // Limit 0 with state 3 is the cash-only customer, the same pair as the "solo contado" case in
    // EstadosAlAbrir.
    const int contado = cliente(0, 30, 3);
    const int ctaCte = cliente(1000);
    const int facContado = factura(contado, 100), facCtaCte = factura(ctaCte, 100);
    // Opens a fresh dialog on each call, because the choice is made at opening. The pair holds
    // copies of the id and the text, so it stays valid after the dialog is destroyed on return.
    auto texto = [&](int fac) {
        auto d = abrir(1, 1, fac);
        EXPECT_FALSE(c<QLabel>(d.get(), "lblPuntoVentaElegido")->isHidden());
        return std::make_pair(c<QComboBox>(d.get(), "cboPuntoVta")->currentData().toInt(),
                              c<QLabel>(d.get(), "lblPuntoVentaElegido")->text());
    };
    // Common start of the first two expectations. Both land on the fiscal point, and only the
    // ending tells whether the parameter or the customer ruled out the electronic one.
    const QString fiscal = QStringLiteral("Se numera en el punto de venta FISCAL (impresora fiscal): es el punto de venta del "
                                          "usuario para este tipo de comprobante. El punto electrónico del usuario (ELECTRONICO) ");
    const struct {
        int ctacteFe;
        int fac;
        int punto;
        QString texto;
    } casos[] = {
        {0, facCtaCte, kFiscal, fiscal + QStringLiteral("se usa sólo para clientes en cuenta corriente cuando el parámetro del sistema "
                                                       "BOOL_CTACTE_FE vale 1, y hoy no vale 1.")},
        {1, facContado, kFiscal, fiscal + QStringLiteral("se usa sólo para clientes en cuenta corriente, y este cliente compra de contado.")},
        {1, facCtaCte, kElectronico,
         QStringLiteral("Se numera en el punto de venta ELECTRONICO (electrónico, con autorización de la AFIP): es el punto electrónico "
                        "del usuario, que se usa para los clientes en cuenta corriente.")},
    };
    for (const auto& k : casos) {
        // Labels a failure with both inputs in one number: the three cases give 1, 10 and 11, the
        // tens being the parameter and the units the current-account invoice.
        SCOPED_TRACE(k.ctacteFe * 10 + (k.fac == facCtaCte));
        SessionSettings().BOOL_CTACTE_FE = k.ctacteFe;
        const auto [punto, dice] = texto(k.fac);
        EXPECT_EQ(punto, k.punto);
        EXPECT_EQ(dice, k.texto);
    }
    // This workstation's registration decides before the user's.
    SessionSettings().BOOL_CTACTE_FE = 0;
    // With the parameter back at 0 the electronic point no longer takes precedence, so the
    // registration can show its effect over the user's fiscal point.
    registrarPuesto(kPreWs);
    EXPECT_TRUE(texto(facCtaCte).second.startsWith(QStringLiteral(
        "Se numera en el punto de venta MOSTRADOR (formularios preimpresos): es el de esta terminal para este tipo de comprobante.")));
}

TEST_F(Dialogo, SinPuntoDeVentaNoAcepta)
{
    // Removes the ordinary and the electronic assignments alike. No workstation is registered in
    // this test either, so no source is left to supply a point.
    exec(QStringLiteral("DELETE FROM vel_puntoventausuario"));
    const int fac = factura(cliente(1000), 100);
    auto d = abrir(1, 1, fac);
    EXPECT_EQ(c<QLineEdit>(d.get(), "txtTipo")->text(), QStringLiteral("0"));
    const QString donde = QString::fromUtf8(
        "Este usuario no tiene un punto de venta asignado para este tipo de comprobante, ni lo tiene esta terminal. "
        "El administrador lo asigna en Herramientas > Usuarios > Roles y Permisos de Usuarios (botón \"Puntos de "
        "Ventas\" del usuario); los puntos de venta se crean en Herramientas > Mantenimiento > Sucursales. "
        "Este comprobante necesita un punto de venta del centro de costo FISCAL.");
    // The dialog says where one is given as it opens, before the clerk leaves it.
    EXPECT_FALSE(c<QLabel>(d.get(), "lblSinPuntoVenta")->isHidden());
    EXPECT_EQ(c<QLabel>(d.get(), "lblSinPuntoVenta")->text(), donde);
    aceptar(d.get());
    EXPECT_TRUE(mostro(QStringLiteral("EL PUNTO DE VENTA ES OBLIGATORIO")));
    // ... and again on "Aceptar", since nothing in the dialog can choose it.
    EXPECT_TRUE(mostro(donde));
    // The refusal leaves the button usable and the dialog unaccepted: vrtas() is what tells the
    // caller whether the document was issued.
    EXPECT_TRUE(c<QPushButton>(d.get(), "Command2")->isEnabled());
    EXPECT_FALSE(d->vrtas());
    // A Comprobante X needs one of the internal centre.
    exec(QStringLiteral("UPDATE vel_facturaventa SET tpfTipoFacturaId = 4 WHERE fvtFacturaVentaId = ?"), {fac});
    auto x = abrir(1, 4, fac);
    EXPECT_TRUE(c<QLabel>(x.get(), "lblSinPuntoVenta")->text().endsWith(QStringLiteral("del centro de costo INTERNO.")));
}

// Checks only what the opening decides; Aceptar is never pressed. Each case gets its own customer,
// so the debt of one does not count in the next.
TEST_F(Dialogo, EstadosAlAbrir)
{
    // The first group of fields builds the customer, debt and invoice; the second is the expected
    // state of the dialog. An empty mensaje means that no warning frame is shown.
    struct Caso {
        const char* nombre;
        double limite; int estado; double deuda; int diasDeuda; int autorizar; int numero;
        bool aceptarHabilitado; bool check1Marcado; bool check1Habilitado; const char* mensaje;
    };
    // Being over the limit and being overdue differ. A debt of 1500 against 1000, one day old,
    // keeps Aceptar but ticks and locks Check1. A debt of 500, within the limit but 40 days old,
    // disables Aceptar. The same 500 at 10 days leaves everything free.
    const Caso casos[] = {
        {"suspendida", 1000, 5, 0, 0, 0, 0, false, false, false, "CUENTA SUSPENDIDA"},
        {"retenida", 1000, 2, 0, 0, 1, 0, false, false, false, "LA VENTA REQUIERE AUTORIZACIÓN"},
        {"deuda sobre el límite", 1000, 2, 1500, 1, 0, 0, true, true, false,
         "EL IMPORTE TOTAL DE LA DEUDA: $1500 SUPERA EL IMPORTE DEL LÍMITE DE CRÉDITO ASIGNADO: $1000"},
        {"deuda vencida", 1000, 2, 500, 40, 0, 0, false, false, false,
         "EL CLIENTE POSEE DEUDA VENCIDA - LA VENTA REQUIERE AUTORIZACIÓN"},
        {"deuda al día", 1000, 2, 500, 10, 0, 0, true, false, true, ""},
        {"solo contado", 0, 3, 0, 0, 0, 0, true, true, false, ""},
        {"ya numerada", 0, 3, 0, 0, 0, 77, true, false, false, ""},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        const int cli = cliente(k.limite, 30, k.estado);
        // Only a numbered invoice is given a point of sale; the others are stored with 0 for both,
        // as not yet issued.
        const int fac = factura(cli, 300, k.numero, k.numero ? int(kPreUser) : 0, k.autorizar);
        // The debt hangs on a second invoice of the same customer, so the invoice being opened is
        // not itself the debt.
        if (k.deuda > 0) deuda(cli, factura(cli, k.deuda), k.deuda, k.diasDeuda);
        // Gives each invoice that has an instalment the date on which it falls due, so the debt
        // has the same age whichever of the two dates is read. The inner join leaves invoices
        // without instalments unchanged.
        exec(QStringLiteral("UPDATE vel_cuotasventa c JOIN vel_facturaventa f ON f.fvtFacturaVentaId = c.fvtFacturaVentaId "
                            "SET f.fvtFecha = c.cuvFechaVto WHERE f.cliClienteId = ?"),
             {cli});
        auto d = abrir(1, 1, fac);
        // abrir raised both flags just before, so finding them false shows that the opening
        // cleared them and not that they were never set.
        EXPECT_FALSE(DocumentNumberAssigned());
        EXPECT_FALSE(ElectronicIssueRequested());
        EXPECT_EQ(c<QPushButton>(d.get(), "Command2")->isEnabled(), k.aceptarHabilitado);
        EXPECT_EQ(c<QCheckBox>(d.get(), "Check1")->isChecked(), k.check1Marcado);
        EXPECT_EQ(c<QCheckBox>(d.get(), "Check1")->isEnabled(), k.check1Habilitado);
        EXPECT_EQ(c<QLabel>(d.get(), "lbMensaje")->text(), QString::fromUtf8(k.mensaje));
        // isHidden() reports the widget's own hidden state, regardless of its parents. The right
        // side is true when the first character is the terminator, that is, for an empty message.
        EXPECT_EQ(c<QWidget>(d.get(), "frmMensaje")->isHidden(), !*k.mensaje) << "the warning frame only with a warning";
        if (k.numero) {
            EXPECT_EQ(nro(d.get()), QString::number(k.numero));
            EXPECT_FALSE(c<QLineEdit>(d.get(), "txtNro")->isEnabled());
        }
        // With Aceptar off nothing else issues: no number typed, no collection ticked.
        if (!k.aceptarHabilitado) {
            EXPECT_FALSE(c<QLineEdit>(d.get(), "txtNro")->isEnabled());
            EXPECT_FALSE(c<QWidget>(d.get(), "Frame4")->isEnabled());
        }
        // The point of sale's kind by name, never a bare "1" beside the invoice.
        EXPECT_EQ(c<QLineEdit>(d.get(), "txtTipoPuntoVenta")->text(), QStringLiteral("PREIMPRESO"));
        // The raw digit is still kept in the field, where the other tests read it, but the clerk
        // does not see it.
        EXPECT_FALSE(c<QLineEdit>(d.get(), "txtTipo")->isVisible());
    }
}

// The first press proposes a number and the second stores it, which leaves room to compare it with
// the paper form in between.
TEST_F(Dialogo, PreimpresaProponeYGuardaEnDosPasos)
{
    const int fac = factura(cliente(1000), 1210);
    auto d = abrir(1, 1, fac);
    aceptar(d.get());
    // The proposal is padded to eight digits. Expecting 1 relies on no invoice being numbered yet
    // at this point of sale.
    EXPECT_EQ(nro(d.get()), QStringLiteral("00000001"));
    EXPECT_TRUE(d->isVisible());
    // The proposal exists only in the dialog and reserves nothing in the database, so another
    // workstation can still take the number before the second press.
    EXPECT_EQ(nroGuardado(fac), 0);
    aceptar(d.get());
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(d->vrtas());
    EXPECT_TRUE(DocumentNumberAssigned());
    EXPECT_FALSE(ElectronicIssueRequested());
    EXPECT_EQ(nroGuardado(fac), 1);
    // The point of sale is stored with the number, since a number only identifies a document
    // within its point.
    EXPECT_EQ(scalar(QStringLiteral("SELECT pvtPuntoVentaId FROM vel_facturaventa WHERE fvtFacturaVentaId = ?"), {fac}).toInt(),
              int(kPreUser));

    // A reprint of the numbered invoice closes at once, storing nothing new.
    auto r = abrir(1, 1, fac);
    aceptar(r.get());
    EXPECT_TRUE(r->vrtas());
    EXPECT_EQ(nroGuardado(fac), 1);
}

// The collection check comes before the numbering. A cash-only customer with no payment entered
// gets no proposal, so txtNro is still "0" after the press.
TEST_F(Dialogo, ContadoSinCobroCompletoSeRechaza)
{
    const int fac = factura(cliente(0, 30, 3), 1000);
    auto d = abrir(1, 1, fac);
    // Collection forced on, no payment lines: refused, nothing proposed.
    aceptar(d.get());
    EXPECT_TRUE(mostro(QStringLiteral("INGRESE LOS DATOS DEL COBRO")));
    EXPECT_EQ(nro(d.get()), QStringLiteral("0"));
    EXPECT_TRUE(c<QPushButton>(d.get(), "Command2")->isEnabled());
    EXPECT_EQ(nroGuardado(fac), 0);
}

// Traces the race between the two presses: 1 is proposed, another invoice takes 1, the second
// press is refused and proposes 2, and the third stores 2. The clerk has to confirm the new
// number; it is not stored silently.
TEST_F(Dialogo, OtroPuestoTomoElNumeroSeVuelveAProponer)
{
    const int cli = cliente(1000);
    const int fac = factura(cli, 100);
    auto d = abrir(1, 1, fac);
    aceptar(d.get());
    ASSERT_EQ(nro(d.get()), QStringLiteral("00000001"));
    factura(cli, 50, 1, kPreUser);  // stored meanwhile by another workstation
    aceptar(d.get());
    // The expected text is taken from the function that maps the result code, so rewording the
    // message does not break this test.
    EXPECT_TRUE(mostro(clsAppVentasFactura::mensajeNroFactura(-16)));
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->vrtas());
    EXPECT_EQ(nro(d.get()), QStringLiteral("00000002"));
    aceptar(d.get());
    EXPECT_TRUE(d->vrtas());
    EXPECT_EQ(nroGuardado(fac), 2);
}

// Two setups in which a fiscal point cannot print: no printer configured, then a printer whose
// brand is 4. Both must leave the invoice without a number.
TEST_F(Dialogo, PuntoSinTipoOImpresoraSeRechaza)
{
    const int fac = factura(cliente(1000), 100);
    // Kind missing from the point of sale's row: refused, never closed unnumbered.
    registrarPuesto(kFiscalSinImpresora);
    auto d = abrir(1, 1, fac);
    ASSERT_EQ(c<QLineEdit>(d.get(), "txtTipo")->text(), QStringLiteral("2"));
    aceptar(d.get());
    EXPECT_TRUE(mostro(QStringLiteral("EL PUNTO DE VENTA NO TIENE UNA IMPRESORA FISCAL CONFIGURADA\n\nNo se numeró el comprobante. "
                                      "Un administrador le asigna su impresora con el comando scripts/impresora-fiscal "
                                      "--punto-venta (vea «Impresoras fiscales» en el README).")));
    EXPECT_FALSE(d->vrtas());
    EXPECT_FALSE(DocumentNumberAssigned());
    exec(QStringLiteral("UPDATE vel_impresorasfiscales SET prtMarca = 4"));
    // The workstation is already registered, so its row is pointed at the other fiscal point. A
    // new dialog is needed, as the point is chosen on opening.
    exec(QStringLiteral("UPDATE vel_puntoventapc SET pvtPuntoVentaId = ?"), {int(kFiscal)});
    auto e = abrir(1, 1, fac);
    aceptar(e.get());
    EXPECT_FALSE(e->vrtas());
    EXPECT_EQ(nroGuardado(fac), 0);
}

// One press is enough here, unlike the pre-printed branch: the number comes from the agency's
// answer and there is nothing to propose first.
TEST_F(Dialogo, RamaElectronica)
{
    SessionSettings().BOOL_CTACTE_FE = 1;  // current-account customer: the user's electronic point of sale
    struct Caso { const char* nombre; bool alcanzable; issuing::IssueResult resp; bool guarda; const char* mensaje; };
    // A null mensaje means that the text is not checked. In the last case the agency does answer,
    // but "X12" is not a number, so nothing may be stored even though the call was made.
    const Caso casos[] = {
        {"autoriza", true, issuing::IssueResult::withNumber(QStringLiteral("25"), QStringLiteral("71234567890123")), true, nullptr},
        {"sin conexión", false, {}, false,
         "No se puede acceder a los servicios de la AFIP. Verifique su conexión a Internet\rNo se numeró ni se cobró el "
         "comprobante: cuando la AFIP responda, pulse Aceptar de nuevo."},
        {"rechazada", true, issuing::IssueResult::none(), false, nullptr},
        {"falla", true, issuing::IssueResult::failure(QStringLiteral("AFIP: error 10016")), false, "AFIP: error 10016"},
        {"número inválido", true, issuing::IssueResult::withNumber(QStringLiteral("X12")), false, nullptr},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        // Drops the messages recorded by the previous case, so a match further down belongs to
        // this one.
        messages->shown.clear();
        int llamadas = 0;
        // The fake is built when the dialog asks for an issuer, so the factory must be in place
        // before Aceptar is pressed. It captures the case and the counter by reference.
        issuing::setElectronicIssuerFactory([&] {
            auto e = std::make_unique<FakeEmisor>();
            e->alcanzable = k.alcanzable;
            e->respuesta = k.resp;
            e->llamadas = &llamadas;
            return e;
        });
        // A new invoice for each case: the one numbered 25 by the first would open as already
        // issued.
        const int fac = factura(cliente(1000), 100);
        auto d = abrir(1, 1, fac);
        ASSERT_EQ(c<QLineEdit>(d.get(), "txtTipo")->text(), QStringLiteral("3"));
        aceptar(d.get());
        // True for the failing cases too. The flag says that the electronic branch was taken, not
        // that it succeeded; vrtas() says that.
        EXPECT_TRUE(ElectronicIssueRequested());
        EXPECT_EQ(d->vrtas(), k.guarda);
        EXPECT_EQ(nroGuardado(fac), k.guarda ? 25 : 0);
        // With the agency out of reach authorise() must not be called at all, so no request can be
        // left half done.
        EXPECT_EQ(llamadas, k.alcanzable ? 1 : 0);
        if (k.mensaje) EXPECT_TRUE(mostro(QString::fromUtf8(k.mensaje)));
        // Nothing was asked of the agency: Aceptar stays for a retry once it answers.
        if (!k.alcanzable) EXPECT_TRUE(c<QPushButton>(d.get(), "Command2")->isEnabled());
    }
}

// The fiscal branch also closes on one press, because the printer supplies the number. "00000318"
// is stored as 318, since the leading zeros are only formatting.
TEST_F(Dialogo, RamaFiscal)
{
    registrarPuesto(kFiscal);
    struct Caso { const char* nombre; issuing::IssueResult resp; int guardado; bool cierra; };
    const Caso casos[] = {
        {"imprime", issuing::IssueResult::withNumber(QStringLiteral("00000318")), 318, true},
        {"no imprime", issuing::IssueResult::none(), 0, false},
        {"falla", issuing::IssueResult::failure(QStringLiteral("IMPRESORA SIN PAPEL")), 0, false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        int llamadas = 0;
        issuing::setFiscalPrinterFactory([&](int marca) -> std::unique_ptr<issuing::FiscalPrinter> {
            EXPECT_EQ(marca, 2);
            auto p = std::make_unique<FakeImpresora>();
            p->respuesta = k.resp;
            p->llamadas = &llamadas;
            return p;
        });
        const int fac = factura(cliente(1000), 100);
        auto d = abrir(1, 1, fac);
        aceptar(d.get());
        EXPECT_EQ(d->vrtas(), k.cierra);
        EXPECT_EQ(nroGuardado(fac), k.guardado);
        // Exactly one print per press, also when the printer fails: the dialog does not retry by
        // itself, and the enabled button leaves that to the clerk.
        EXPECT_EQ(llamadas, 1);
        if (!k.cierra) EXPECT_TRUE(c<QPushButton>(d.get(), "Command2")->isEnabled());
    }
}

TEST_F(Dialogo, FiscalSinNumeroPideElImpresoYNoReimprime)
{
    registrarPuesto(kFiscal);
    int llamadas = 0;
    issuing::setFiscalPrinterFactory([&](int) -> std::unique_ptr<issuing::FiscalPrinter> {
        auto p = std::make_unique<FakeImpresora>();
        p->respuesta = issuing::IssueResult::withNumber(QStringLiteral("??"));
        p->llamadas = &llamadas;
        return p;
    });
    const int fac = factura(cliente(1000), 100);
    auto d = abrir(1, 1, fac);
    aceptar(d.get());
    EXPECT_EQ(nro(d.get()), QStringLiteral("0"));
    EXPECT_TRUE(c<QLineEdit>(d.get(), "txtNro")->isEnabled());
    EXPECT_FALSE(d->vrtas());
    aceptar(d.get());  // still no number: asked again, not printed again
    EXPECT_TRUE(mostro(QStringLiteral("INGRESE EL NÚMERO QUE IMPRIMIÓ LA IMPRESORA FISCAL")));
    // An empty field and the "0" left from before are told apart: each has its own message, and
    // neither is stored.
    c<QLineEdit>(d.get(), "txtNro")->setText(QString());
    aceptar(d.get());
    EXPECT_TRUE(mostro(QStringLiteral("El campo NÚMERO es obligatorio")));
    // Letters, a sign or a comma are said to be wrong, never taken as another number.
    for (const char* malo : {"abc", "1a", "-5", "1,5"}) {
        c<QLineEdit>(d.get(), "txtNro")->setText(QLatin1String(malo));
        aceptar(d.get());
        EXPECT_TRUE(mostro(QStringLiteral("El NÚMERO debe ser un número entero, sin letras ni signos"))) << malo;
        EXPECT_FALSE(d->vrtas()) << malo;
    }
    c<QLineEdit>(d.get(), "txtNro")->setText(QStringLiteral("412"));
    aceptar(d.get());
    EXPECT_TRUE(d->vrtas());
    EXPECT_EQ(nroGuardado(fac), 412);
    // Eight presses in all and still one print, so typing the number and correcting it never
    // reaches the printer again.
    EXPECT_EQ(llamadas, 1);
}

// With no driver for the brand, the press ends in a message and the document is not accepted.
TEST_F(Dialogo, FiscalSinControladorInstalado)
{
    issuing::setFiscalPrinterFactory(2, {});  // another test of this program may have registered every window
    registrarPuesto(kFiscal);
    const int fac = factura(cliente(1000), 100);
    auto d = abrir(1, 1, fac);
    aceptar(d.get());
    EXPECT_TRUE(mostro(QStringLiteral("NO TIENE INSTALADO EL CONTROLADOR FISCAL HASAR")));
    EXPECT_FALSE(d->vrtas());
}

// A stand-in for the credit-note object until the notes land.
struct NotaDoble : issuing::IssuingNote {
    // load() only remembers the id. Customer, type and limit do not come from the database but
    // from the factory, which must fill them before handing the note over.
    int m_id = 0, cli = 0, tipo = 0;
    Currency limite;
    // The answer to the existence check, which lets a test play a note deleted while the dialog is
    // open without touching the table.
    bool existe = true;
    void load(int id) override { m_id = id; }
    int id() const override { return m_id; }
    int cliClienteId() const override { return cli; }
    Currency cliDeudaMaxima() const override { return limite; }
    int tpfTipoFacturaId() const override { return tipo; }
    QString getCae(int) override { return QStringLiteral("CAE-NC"); }
    bool vericarFacturaExiste(int) override { return existe; }
};

// A credit note goes through the same two presses as a pre-printed invoice, but its data comes
// from the note object and its number is stored in its own table.
TEST_F(Dialogo, NotaDeCreditoConDoble)
{
    const int cli = cliente(1000);
    const int nc = notaCredito(cli, 50, 2);
    // The factory reads this variable each time it builds a note and copies the value into it.
    // Changing it later affects only dialogs opened afterwards.
    bool existe = true;
    issuing::setNoteFactory([&](int doc) -> std::unique_ptr<issuing::IssuingNote> {
        EXPECT_EQ(doc, 3);
        auto n = std::make_unique<NotaDoble>();
        n->cli = cli;
        n->tipo = 2;
        n->limite = Currency(1000);
        n->existe = existe;
        return n;
    });
    auto d = abrir(3, 2, nc);
    // An unnumbered note opens with eight zeros and an editable field.
    EXPECT_EQ(nro(d.get()), QStringLiteral("00000000"));
    EXPECT_TRUE(c<QLineEdit>(d.get(), "txtNro")->isEnabled());
    EXPECT_EQ(c<QLineEdit>(d.get(), "txtCae")->text(), QStringLiteral("CAE-NC"));
    EXPECT_FALSE(c<QCheckBox>(d.get(), "Check1")->isEnabled());
    // The note's amount, in the amount form, shown and not typed.
    EXPECT_EQ(c<QLineEdit>(d.get(), "txtImporteFactura")->text(), QStringLiteral("50,00"));
    for (const char* n : {"txtImporteFactura", "txtMontoDetalle", "txtPendiente", "txtNotaCredito", "txtRecibo"})
        EXPECT_TRUE(c<QLineEdit>(d.get(), n)->isReadOnly()) << n;
    EXPECT_EQ(c<QLineEdit>(d.get(), "txtMontoDetalle")->text(), QStringLiteral("0,00"));
    aceptar(d.get());
    EXPECT_EQ(nro(d.get()), QStringLiteral("00000001"));
    aceptar(d.get());
    EXPECT_TRUE(d->vrtas());
    // Checked with its own query because nroGuardado reads the invoice table.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ncvNroFactura FROM vel_notacreditoventa WHERE ncvNotaCreditoId = ?"), {nc}).toInt(), 1);

    // Reopened: eight digits, disabled, at the point of sale stored with it.
    auto r = abrir(3, 2, nc);
    EXPECT_EQ(nro(r.get()), QStringLiteral("00000001"));
    EXPECT_FALSE(c<QLineEdit>(r.get(), "txtNro")->isEnabled());

    // A note deleted meanwhile is refused before storing.
    existe = false;
    const int otra = notaCredito(cli, 10, 2);
    auto e = abrir(3, 2, otra);
    aceptar(e.get());
    // The first press may only propose a number, so a second is sent to reach the storing step.
    // The message is checked after both.
    aceptar(e.get());
    EXPECT_TRUE(mostro(QStringLiteral("NO EXISTE LA FACTURA, VERIFIQUE SI FUE ELIMINADA")));
    EXPECT_FALSE(e->vrtas());
}

} // namespace
