#include "BoxTyping.h"
#include "CobrosFixture.h"
#include "ReportCheck.h"
#include "Relay.h"
#include "TestDb.h"
#include "core/modConectErrors.h"
#include "app/AllWindows.h"
#include "core/Numbers.h"
#include "sales/collections/CobrosGridModel.h"
#include "sales/collections/CollectionsWindows.h"
#include "sales/collections/clsAppVentasCobros.h"
#include "sales/collections/frmVentasCargarCobro.h"
#include "sales/collections/frmVentasCargarRecibo.h"
#include "sales/collections/PanelPagos.h"
#include "core/WindowRegistry.h"
#include "shell/MenuDispatcher.h"
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QAbstractItemView>

#include <QCheckBox>
#include <QFocusEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <QPushButton>
#include <QTableView>
#include <QTreeWidget>

using namespace qv;
using namespace cobrostest;

namespace {

class Ventanas : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        world = makeWorld();
        registerAllWindows();
    }
    void SetUp() override
    {
        loginAs(QStringLiteral("qvt_cajero"), world.cajero);
        messages = std::make_unique<qvtest::MessageRecorder>();
        setCollectionReportOpener([this](const char* report, const char* caption, int id) {
            informes.emplace_back(QString::fromLatin1(report), id);
            captions << QString::fromUtf8(caption);
        });
    }
    void TearDown() override
    {
        setCollectionReportOpener({});
        messages.reset();
    }
    template <typename T> static T* c(QWidget* w, const char* name)
    {
        T* x = w->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(x, nullptr) << name;
        return x;
    }
    static void elegir(QComboBox* cbo, int id)
    {
        const int i = cbo->findData(id);
        ASSERT_GE(i, 0) << cbo->objectName().toStdString() << " " << id;
        cbo->setCurrentIndex(i);
        emit cbo->activated(i);
    }
    static void cliente(QWidget* w, int id)
    {
        auto* codigo = c<QLineEdit>(w, "txtCodigo");
        codigo->setText(QString::number(id));
        emit codigo->editingFinished();
    }
    // The window's header: the customer, the cash box of the world and invoice type 1, accepted.
    static void cabecera(QWidget* w, int cli)
    {
        cliente(w, cli);
        elegir(c<QComboBox>(w, "cboCaja"), world.caja);
        auto* tipo = c<QComboBox>(w, "cboTipoDoc");
        tipo->setCurrentIndex(tipo->findData(1));
        c<QPushButton>(w, "Command1")->click();
    }
    // A line of cash of `monto`, added.
    static void pagarEfectivo(QWidget* w, const char* monto)
    {
        elegir(c<QComboBox>(w, "cboFormaCobro"), 1);
        c<QLineEdit>(w, "txtMonto")->setText(QString::fromLatin1(monto));
        c<QPushButton>(w, "cmdAdd")->click();
    }
    // "Nuevo Cobro" opened by its menu, sized so, with the customer's invoices (type 1) loaded
    // into the cash box of the world; null when the menu opened no collection window.
    QWidget* cobroPorMenu(int cli, QSize size = {})
    {
        ExecuteMenuCode(QStringLiteral("mnVentasCargarCobro"));
        QWidget* w = nullptr;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->inherits("qv::frmVentasCargarCobro") && t->isVisible()) w = t;
        if (!w) return nullptr;
        if (size.isValid()) w->resize(size);
        cabecera(w, cli);
        QApplication::processEvents();
        return w;
    }
    QStringList shown() const
    {
        QStringList s;
        for (const auto& m : messages->shown) s << m.text;
        return s;
    }

    static World world;
    std::unique_ptr<qvtest::MessageRecorder> messages;
    std::vector<std::pair<QString, int>> informes;
    QStringList captions;
};
World Ventanas::world;

TEST_F(Ventanas, ACollectionIsEnteredAllocatedConfirmedAndStoredFromTheWindow)
{
    const int cli = adminInsert(QStringLiteral("INSERT INTO vel_clientes (cliNombre) VALUES ('Ventanilla')"));
    const int fac = addInvoice(cli, {QStringLiteral("100"), QStringLiteral("50")});
    const QStringList cuotas = cuotaIds(fac).split(QLatin1Char(','));

    QPointer<QWidget> w = WindowRegistry::instance().create(QStringLiteral("frmVentasCargarCobro"));
    ASSERT_TRUE(w);
    w->setProperty("vAccion", 1);
    w->show();
    auto* form = qobject_cast<frmVentasCargarCobro*>(w.data());

    // Loading the documents checks customer, box and type in that order.
    c<QPushButton>(w, "Command1")->click();
    EXPECT_EQ(shown(), QStringList{QStringLiteral("Seleccione un cliente")});

    cliente(w, cli);
    EXPECT_EQ(form->getClienteID(), cli);
    elegir(c<QComboBox>(w, "cboCaja"), world.caja);
    auto* tipo = c<QComboBox>(w, "cboTipoDoc");
    tipo->setCurrentIndex(tipo->findData(1));
    ASSERT_GE(tipo->currentIndex(), 0);
    c<QPushButton>(w, "Command1")->click();
    EXPECT_FALSE(c<QGroupBox>(w, "frmDatosCliente")->isEnabled());
    EXPECT_EQ(form->objCobro()->rsProductos->RecordCount(), 2);
    EXPECT_EQ(c<QLineEdit>(w, "txtDeuda")->text(), QStringLiteral("150,00"));

    // A "Pago" above the instalment's debt is refused and the cell keeps its value.
    CobrosGridModel* facturas = form->objCobro()->modelFacturas();
    ASSERT_NE(facturas, nullptr);
    messages->shown.clear();
    EXPECT_FALSE(facturas->setData(facturas->index(0, 10), QStringLiteral("150"), Qt::EditRole));
    EXPECT_EQ(shown(), QStringList{QStringLiteral("El monto ingresado supera el monto a cancelar para esa factura")});

    // Cash 120 then a cheque of 80 with the allocation ticked.
    elegir(c<QComboBox>(w, "cboFormaCobro"), 1);
    c<QLineEdit>(w, "txtMonto")->setText(QStringLiteral("120"));
    c<QPushButton>(w, "cmdAdd")->click();
    EXPECT_EQ(c<QLineEdit>(w, "txtMontoPagado")->text(), QStringLiteral("120,00"));
    elegir(c<QComboBox>(w, "cboFormaCobro"), 1);
    c<QLineEdit>(w, "txtMonto")->setText(QStringLiteral("180"));
    c<QPushButton>(w, "cmdAdd")->click();
    EXPECT_EQ(form->objCobro()->getDetallesCount(), 1);
    EXPECT_EQ(c<QLineEdit>(w, "txtMontoDetalle")->text(), QStringLiteral("180,00"));
    EXPECT_EQ(c<QLineEdit>(w, "txtMontoPagado")->text(), QStringLiteral("150,00"));
    EXPECT_EQ(c<QLineEdit>(w, "txtPendiente")->text(), QStringLiteral("-30,00"));

    // Confirming shows the surplus of 30 as a receipt; saving stores and prints.
    messages->shown.clear();
    c<QPushButton>(w, "cmdGuardar")->click();
    EXPECT_TRUE(messages->shown.empty()) << shown().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(c<QGroupBox>(w, "frmGuardar")->isVisible());
    ASSERT_EQ(form->objCobro()->rsRecibos->RecordCount(), 1);
    EXPECT_EQ(form->objCobro()->rsRecibos->at(0, 1).toString(), QStringLiteral("30,00"));
    // The panel says what it is for: what is paid on which instalment, the surplus, and that
    // nothing is stored yet.
    EXPECT_EQ(c<QLineEdit>(w, "txtAPagar")->text(), QStringLiteral("150,00"));
    const QString aviso = c<QLabel>(w, "lblConfirmar")->text();
    EXPECT_TRUE(aviso.contains(QStringLiteral("FV sin número cuota 1: $ 100,00; FV sin número cuota 2: $ 50,00"))) << aviso.toStdString();
    EXPECT_TRUE(aviso.contains(QStringLiteral("sobrante de $ 30,00 queda como recibo a cuenta"))) << aviso.toStdString();
    EXPECT_TRUE(aviso.contains(QStringLiteral("Nada se guarda hasta presionar"))) << aviso.toStdString();
    c<QPushButton>(w, "Command11")->click();
    ASSERT_EQ(messages->shown.size(), 1u) << shown().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(shown().front().startsWith(QStringLiteral("Se guardó el cobro número "))) << shown().front().toStdString();
    EXPECT_TRUE(shown().front().endsWith(QStringLiteral(" por $ 150,00 y un recibo a cuenta por $ 30,00"))) << shown().front().toStdString();
    ASSERT_EQ(informes.size(), 1u);
    EXPECT_EQ(informes[0].first, QStringLiteral("rptVentasCobro.rpt"));
    for (const QString& q : cuotas) EXPECT_EQ(Currency::fromString(pagado(q.toInt())), Currency(q == cuotas[0] ? 100 : 50));
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT recMonto FROM vel_recibo WHERE cobCobroId = ?"), {informes[0].second}).toString(),
              QStringLiteral("30.0000"));
    // The printed collection names the documents it paid, by letter, point of sale and number.
    {
        adminExec(QStringLiteral("INSERT INTO vel_puntosventa (pvtNro, pvtDescript, ppvTipoPtoVtaId, sucSucursalId, cenCentroCostoId) "
                                 "VALUES (4, 'Caja', 1, 1, 1)"));
        adminExec(QStringLiteral("UPDATE vel_facturaventa SET fvtNroFactura = 77, pvtPuntoVentaId = (SELECT MAX(pvtPuntoVentaId) "
                                 "FROM vel_puntosventa) WHERE fvtFacturaVentaId = ?"), {fac});
        const qvtest::ShippedReports shipped;
        const QString impreso = qvtest::shippedReportText(QStringLiteral("rptVentasCobro.rpt"),
                                                          {{QStringLiteral("intPedidoId"), informes[0].second},
                                                           {QStringLiteral("cant_decimales"), 2}});
        EXPECT_TRUE(impreso.contains(QStringLiteral("Documentos cancelados"))) << impreso.toStdString();
        const QStringList lineas = impreso.split(QLatin1Char('\n')).filter(QStringLiteral("FVA 0004-00000077"));
        ASSERT_EQ(lineas.size(), 2) << impreso.toStdString();
        EXPECT_TRUE(lineas[0].contains(QStringLiteral("100,00"))) << lineas[0].toStdString();
        EXPECT_TRUE(lineas[1].contains(QStringLiteral("50,00"))) << lineas[1].toStdString();
    }
    // After the save the window starts a new collection of the same customer.
    EXPECT_TRUE(c<QGroupBox>(w, "frmDatosCliente")->isEnabled());
    EXPECT_FALSE(c<QGroupBox>(w, "frmGuardar")->isVisible());
    EXPECT_EQ(form->objCobro()->getDetallesCount(), 0);

    // The stored collection shown in mode 3 and deleted from there; while the centre its cash came
    // into (FISCAL) lacks it, the deletion is refused naming that centre, though the box's other
    // centre holds plenty.
    const int id = informes[0].second;
    {
        adminExec(QStringLiteral("UPDATE vel_saldos SET salSaldoActual = 150 WHERE cajCajaId = ? AND cenCentroCostoId = 1 AND fcoFormaCobroId = 1"),
                  {world.caja});
        adminExec(QStringLiteral("INSERT INTO vel_saldos (cajCajaId, cenCentroCostoId, fcoFormaCobroId, salSaldoActual) VALUES (?, 2, 1, 1000) "
                                 "ON DUPLICATE KEY UPDATE salSaldoActual = 1000"),
                  {world.caja});
        QPointer<QWidget> corto = WindowRegistry::instance().create(QStringLiteral("frmVentasCargarCobro"));
        corto->setProperty("vAccion", 3);
        corto->setProperty("intCobroId", id);
        corto->show();
        messages->shown.clear();
        c<QPushButton>(corto, "cmdEliminar")->click();
        EXPECT_EQ(shown(), QStringList{QStringLiteral("No dispone de fondos suficientes para eliminar el cobro: el centro FISCAL de la caja "
                                                      "tiene $ 150,00 en Efectivo (faltan $ 30,00)")});
        EXPECT_EQ(adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_cobro WHERE cobCobroId = ?"), {id}).toInt(), 1);
        delete corto.data();
        CallProcedureRecordset(QStringLiteral("updateCajaBancoSaldosCaja"), {world.caja});
    }
    QPointer<QWidget> borrar = WindowRegistry::instance().create(QStringLiteral("frmVentasCargarCobro"));
    borrar->setProperty("vAccion", 3);
    borrar->setProperty("intCobroId", id);
    borrar->show();
    EXPECT_TRUE(c<QPushButton>(borrar, "cmdEliminar")->isVisible());
    EXPECT_FALSE(c<QPushButton>(borrar, "cmdGuardar")->isVisible());
    EXPECT_EQ(c<QLineEdit>(borrar, "txtCliente")->text(), QStringLiteral("Ventanilla"));
    const auto* mostrado = qobject_cast<frmVentasCargarCobro*>(borrar.data())->objCobro();
    ASSERT_EQ(mostrado->getDetallesCount(), 1);
    EXPECT_EQ(mostrado->rsDetalle->at(0, 7), QVariant(QStringLiteral("180,00")));
    messages->shown.clear();
    c<QPushButton>(borrar, "cmdEliminar")->click();
    EXPECT_EQ(shown(), QStringList{QStringLiteral("El cobro fue eliminado")});
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_cobro WHERE cobCobroId = ?"), {id}).toInt(), 0);
    for (const QString& q : cuotas) EXPECT_EQ(pagado(q.toInt()), QStringLiteral("0.0000"));
    delete borrar.data();
    delete w.data();
}

TEST_F(Ventanas, CreditNoteLinesAreCappedByTheirBalanceAndTheDebt)
{
    const int cli = adminInsert(QStringLiteral("INSERT INTO vel_clientes (cliNombre) VALUES ('Topes')"));
    addInvoice(cli, {QStringLiteral("1000")});
    const int nc = addCreditNote(cli, QStringLiteral("500"));
    QPointer<QWidget> w = WindowRegistry::instance().create(QStringLiteral("frmVentasCargarCobro"));
    w->setProperty("vAccion", 1);
    w->show();
    auto* form = qobject_cast<frmVentasCargarCobro*>(w.data());
    cabecera(w, cli);

    auto linea = [&](int forma, const QString& monto) {
        elegir(c<QComboBox>(w, "cboFormaCobro"), forma);
        if (forma == 4) elegir(c<QComboBox>(w, "cboNotaCredito"), nc);
        c<QLineEdit>(w, "txtMonto")->setText(monto);
        c<QPushButton>(w, "cmdAdd")->click();
    };
    linea(1, QStringLiteral("800"));
    messages->shown.clear();
    linea(4, QStringLiteral("501"));
    EXPECT_EQ(shown(), QStringList{QStringLiteral("El importe ingresado supera el disponible en la nota de credito")});
    linea(4, QStringLiteral("300")); // lowered to what the debt leaves
    ASSERT_EQ(form->objCobro()->getDetallesCount(), 2);
    EXPECT_EQ(Currency::fromVariant(form->objCobro()->rsDetalle->at(1, 7)), Currency(200));
    linea(1, QStringLiteral("1200"));
    messages->shown.clear();
    linea(4, QStringLiteral("10"));
    EXPECT_EQ(shown(), QStringList{QStringLiteral("No puede cargar notas de créditos en este cobro") + QChar(13) +
                                   QStringLiteral("El monto pagado supera al de la deuda")});
    EXPECT_EQ(c<QLineEdit>(w, "txtMonto")->text(), QStringLiteral("0"));

    // Removing a line spreads the rest again while the allocation is ticked.
    form->objCobro()->rsDetalle->Move(0);
    auto* grd = c<QTableView>(w, "grdDetalle");
    emit grd->clicked(grd->model()->index(0, form->objCobro()->rsDetalle->fieldCount()));
    EXPECT_EQ(form->objCobro()->getDetallesCount(), 1);
    EXPECT_EQ(c<QLineEdit>(w, "txtMontoPagado")->text(), QStringLiteral("200,00"));
    delete w.data();
}

TEST_F(Ventanas, TheQuickPickListsTheDocumentsGridAndTheChequeBoxesWorkFromTheKeyboard)
{
    const int cli = adminInsert(QStringLiteral("INSERT INTO vel_clientes (cliNombre) VALUES ('Teclado Rapido')"));
    addInvoice(cli, {QStringLiteral("100"), QStringLiteral("50")});
    const int prv = adminInsert(QStringLiteral("INSERT INTO vel_provincias (prvNombre) VALUES ('Prov Teclado')"));
    const int ciudad = adminInsert(
        QStringLiteral("INSERT INTO vel_ciudades (cddDesc, cddCodigo, prvProvinciaId) VALUES ('Zqxciudad', '9999', ?)"), {prv});
    QPointer<QWidget> w = WindowRegistry::instance().create(QStringLiteral("frmVentasCargarCobro"));
    w->setProperty("vAccion", 1);
    w->show();
    auto* form = qobject_cast<frmVentasCargarCobro*>(w.data());
    auto entrarEn = [](QWidget* x) {
        QFocusEvent foco(QEvent::FocusIn);
        QCoreApplication::sendEvent(x, &foco);
    };

    // The name list: entering it selects its first name, Enter picks it and hides the list.
    auto* nombre = c<QLineEdit>(w, "txtCliente");
    nombre->setText(QStringLiteral("Teclado Rap"));
    emit nombre->textEdited(nombre->text());
    auto* lista = c<QListWidget>(w, "cboCliente");
    ASSERT_TRUE(lista->isVisible());
    entrarEn(lista);
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_EQ(form->getClienteID(), cli);
    EXPECT_EQ(c<QLineEdit>(w, "txtCodigo")->text(), QString::number(cli));
    EXPECT_FALSE(lista->isVisible());

    elegir(c<QComboBox>(w, "cboCaja"), world.caja);
    auto* tipo = c<QComboBox>(w, "cboTipoDoc");
    tipo->setCurrentIndex(tipo->findData(1));
    c<QPushButton>(w, "Command1")->click();

    // A point typed in a "Pago" cell is the decimal comma; Enter moves to the next instalment.
    auto* grd = c<QTableView>(w, "grdFactura");
    grd->setCurrentIndex(grd->model()->index(0, 10));
    grd->edit(grd->currentIndex());
    auto* editor = grd->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("60.5"));
    EXPECT_EQ(editor->text(), QStringLiteral("60,5"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(Currency::fromVariant(form->objCobro()->rsProductos->at(0, 10)), Currency::fromString(QStringLiteral("60.5")));
    QTest::keyClick(grd, Qt::Key_Return);
    EXPECT_EQ(grd->currentIndex().row(), 1);
    QTest::keyClick(grd, Qt::Key_Return);
    EXPECT_EQ(grd->currentIndex().row(), 1);

    // The city list of a cheque: entering it picks its first city, Enter returns to the city box.
    auto* txtCiudad = c<QLineEdit>(w, "txtCiudad");
    txtCiudad->setText(QStringLiteral("Zqxciu"));
    emit txtCiudad->textEdited(txtCiudad->text());
    auto* ciudades = c<QListWidget>(w, "txtCiudadLista");
    ASSERT_GT(ciudades->count(), 0);
    entrarEn(ciudades);
    EXPECT_EQ(form->panel()->intCiudadId, ciudad);
    EXPECT_EQ(c<QLineEdit>(w, "txtCp")->text(), QStringLiteral("9999"));
    QTest::keyClick(ciudades, Qt::Key_Return);
    EXPECT_FALSE(ciudades->isVisible());

    // The branch takes digits only (a comma or a letter is refused in words, the box keeping what
    // it held); the bank typed ahead is the bank of that name, any case, or none.
    auto* sucursal = c<QLineEdit>(w, "txtNroSuc");
    sucursal->clear();
    QTest::keyClicks(sucursal, QStringLiteral("1234"));
    EXPECT_EQ(sucursal->text(), QStringLiteral("1234"));
    for (QEvent::Type t : {QEvent::FocusOut, QEvent::FocusIn}) { // left and entered again
        QFocusEvent e(t, Qt::TabFocusReason);
        QCoreApplication::sendEvent(sucursal, &e);
    }
    for (const char* typed : {",", "a"}) {
        const size_t antes = messages->shown.size();
        QTest::keyClicks(sucursal, QString::fromLatin1(typed));
        EXPECT_EQ(sucursal->text(), QStringLiteral("1234")) << typed;
        EXPECT_GT(messages->shown.size(), antes) << typed;
        QApplication::processEvents(); // the message answered before the next entry
    }
    auto* bancos = c<QComboBox>(w, "cboBancos");
    auto salir = [&](const QString& tecleado) {
        bancos->setEditText(tecleado);
        QFocusEvent sale(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(bancos, &sale);
    };
    salir(QStringLiteral("banco cobros"));
    EXPECT_GE(bancos->currentIndex(), 0);
    EXPECT_EQ(bancos->currentText(), QStringLiteral("Banco Cobros"));
    salir(QStringLiteral("Banco que no existe"));
    EXPECT_EQ(bancos->currentIndex(), -1);
    EXPECT_TRUE(bancos->currentText().isEmpty());
    delete w.data();

    // The searches pick their customer the same way.
    for (const char* ventana : {"frmVentasBuscarCobro", "frmVentasBuscarRecibo"}) {
        QPointer<QWidget> b = WindowRegistry::instance().create(QString::fromLatin1(ventana));
        b->setProperty("vAccion", 4);
        b->show();
        auto* n = c<QLineEdit>(b, "txtCliente");
        n->setText(QStringLiteral("Teclado Rap"));
        emit n->textEdited(n->text());
        auto* l = c<QListWidget>(b, "cboCliente");
        entrarEn(l);
        QTest::keyClick(l, Qt::Key_Return);
        EXPECT_EQ(b->property("ClienteID").toInt(), cli) << ventana;
        EXPECT_FALSE(l->isVisible()) << ventana;
        delete b.data();
    }
}

TEST_F(Ventanas, EnteringABoxSelectsItsTextAndTheCityListsGiveWay)
{
    struct Caso {
        const char* ventana;
        int accion;
        std::vector<const char*> cajas;
    };
    const Caso casos[] = {
        {"frmVentasCargarCobro", 1,
         {"txtCodigo", "txtCliBarcode", "txtCliente", "txtFechaTarjeta", "txtNroCheque", "txtCiudad", "txtCp", "txtNroSuc",
          "txtNroCta", "txtCuit"}},
        {"frmVentasBuscarCobro", 4, {"txtCodigo", "txtCliente", "txtNroDesde", "txtNroHasta"}},
        {"frmVentasBuscarNotaCredito", 4, {"txtCodigo", "txtCliente"}},
        {"frmVentasCargarNotaCredito", 1, {"TXTCANT"}},
    };
    for (const Caso& caso : casos) {
        QPointer<QWidget> w = WindowRegistry::instance().create(QString::fromLatin1(caso.ventana));
        ASSERT_TRUE(w) << caso.ventana;
        w->setProperty("vAccion", caso.accion);
        w->show();
        for (const char* nombre : caso.cajas) {
            auto* caja = c<QLineEdit>(w, nombre);
            caja->setText(QStringLiteral("12"));
            caja->deselect();
            QFocusEvent foco(QEvent::FocusIn, Qt::MouseFocusReason);
            QCoreApplication::sendEvent(caja, &foco);
            EXPECT_EQ(caja->selectedText(), QStringLiteral("12")) << caso.ventana << " " << nombre;
        }
        if (qstrcmp(caso.ventana, "frmVentasCargarCobro") == 0) {
            // The city list gives way to the postcode and cheque number boxes and hides when left;
            // the postcode list gives way to the city box.
            auto* ciudades = c<QListWidget>(w, "txtCiudadLista");
            auto* codigos = c<QListWidget>(w, "lstCodPostal");
            const std::pair<QListWidget*, const char*> cedeA[] = {
                {ciudades, "txtCp"}, {ciudades, "txtNroCheque"}, {codigos, "txtCiudad"}};
            for (const auto& [lista, caja] : cedeA) {
                lista->show();
                QFocusEvent foco(QEvent::FocusIn, Qt::TabFocusReason);
                QCoreApplication::sendEvent(c<QLineEdit>(w, caja), &foco);
                EXPECT_TRUE(lista->isHidden()) << caja;
            }
            ciudades->show();
            QFocusEvent sale(QEvent::FocusOut, Qt::TabFocusReason);
            QCoreApplication::sendEvent(ciudades, &sale);
            EXPECT_TRUE(ciudades->isHidden());
        }
        w->hide(); // the boxes are left while the window still has its controls
        delete w.data();
    }
}

TEST_F(Ventanas, TheForeignCurrencyAmountIsWorkedOutWhenItsTotalIsLeft)
{
    const int moneda = adminInsert(QStringLiteral("INSERT INTO vel_monedas (monDescrip, monCotiza) VALUES ('Dolar Ventana', 350.5)"));
    QPointer<QWidget> w = WindowRegistry::instance().create(QStringLiteral("frmVentasCargarCobro"));
    w->setProperty("vAccion", 1);
    w->show();
    auto salir = [](QLineEdit* caja) {
        QFocusEvent sale(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(caja, &sale);
    };
    auto* monto = c<QLineEdit>(w, "txtMonto");
    auto* total = c<QLineEdit>(w, "txtTotalMoneda");
    auto* cotizacion = c<QLineEdit>(w, "txtCotizacion");
    elegir(c<QComboBox>(w, "cboMonedas"), moneda);
    EXPECT_EQ(cotizacion->text(), QStringLiteral("350,50"));
    total->setText(QStringLiteral("100"));
    salir(total);
    EXPECT_EQ(monto->text(), QStringLiteral("35.050,00"));
    // A later rate or currency leaves the amount until the total box is left again.
    cotizacion->setText(QStringLiteral("360"));
    salir(cotizacion);
    elegir(c<QComboBox>(w, "cboMonedas"), moneda);
    cotizacion->setText(QStringLiteral("360"));
    EXPECT_EQ(monto->text(), QStringLiteral("35.050,00"));
    salir(total);
    EXPECT_EQ(monto->text(), QStringLiteral("36.000,00"));
    w->hide();
    delete w.data();
}

TEST_F(Ventanas, TheReceiptWindowStoresMoneyOnAccountAndPrintsIt)
{
    const int cli = adminInsert(QStringLiteral("INSERT INTO vel_clientes (cliNombre) VALUES ('Recibo Ventana')"));
    addInvoice(cli, {QStringLiteral("10")}); // gives the customer its document type
    QPointer<QWidget> w = WindowRegistry::instance().create(QStringLiteral("frmVentasCargarRecibo"));
    ASSERT_TRUE(w);
    w->setProperty("vAccion", 1);
    w->show();
    auto* form = qobject_cast<frmVentasCargarRecibo*>(w.data());
    EXPECT_EQ(c<QLabel>(w, "lbl_txtMontoDetalle")->text(), QStringLiteral("Monto Cancelado"));
    EXPECT_EQ(c<QLabel>(w, "lbl_cboCuentasBanco")->text(), QStringLiteral("Cuenta"));
    EXPECT_EQ(c<QLineEdit>(w, "txtCotizacion")->text() + c<QLineEdit>(w, "txtTotalMoneda")->text(), QStringLiteral("00"));
    c<QPushButton>(w, "cmdGuardar")->click();
    EXPECT_EQ(shown(), QStringList{QStringLiteral("Selecciones un cliente")});

    // A code box left empty chooses no customer.
    cliente(w, cli);
    EXPECT_EQ(form->getClienteID(), cli);
    auto* codigo = c<QLineEdit>(w, "txtCodigo");
    codigo->clear();
    emit codigo->editingFinished();
    EXPECT_EQ(form->getClienteID(), -1);
    EXPECT_EQ(codigo->text(), QStringLiteral("0"));
    EXPECT_TRUE(c<QLineEdit>(w, "txtCliente")->text().isEmpty());

    cabecera(w, cli);
    // A card coupon or a withholding is no money on account: no frame, no add button.
    auto* agregar = c<QPushButton>(w, "cmdAdd");
    for (int forma : {7, 6}) {
        elegir(c<QComboBox>(w, "cboFormaCobro"), forma);
        EXPECT_FALSE(agregar->isEnabled()) << forma;
        EXPECT_FALSE(c<QWidget>(w, "frmTarjeta")->isVisible()) << forma;
        c<QLineEdit>(w, "txtMonto")->setText(QStringLiteral("10"));
        form->panel()->agregarLinea();
        EXPECT_EQ(form->objCobro()->getDetallesCount(), 0) << forma;
    }
    elegir(c<QComboBox>(w, "cboFormaCobro"), 1);
    EXPECT_TRUE(agregar->isEnabled());
    // The amount typed before the form of payment is chosen stays.
    c<QLineEdit>(w, "txtMonto")->setText(QStringLiteral("1234,5"));
    elegir(c<QComboBox>(w, "cboFormaCobro"), 3);
    EXPECT_EQ(c<QLineEdit>(w, "txtMonto")->text(), QStringLiteral("1234,5"));
    elegir(c<QComboBox>(w, "cboFormaCobro"), 1);
    EXPECT_EQ(c<QLineEdit>(w, "txtMonto")->text(), QStringLiteral("1234,5"));
    // A receipt holds money handed over: a line of 0 is refused.
    messages->shown.clear();
    c<QLineEdit>(w, "txtMonto")->setText(QStringLiteral("0"));
    c<QPushButton>(w, "cmdAdd")->click();
    EXPECT_EQ(shown(), QStringList{QStringLiteral("Ingrese un Importe")});
    EXPECT_EQ(form->objCobro()->getDetallesCount(), 0);
    c<QLineEdit>(w, "txtMonto")->setText(QStringLiteral("250,5"));
    c<QPushButton>(w, "cmdAdd")->click();
    EXPECT_EQ(form->objCobro()->getDetallesCount(), 1);
    // The added amount goes with its line: no balance proposes the next one.
    EXPECT_TRUE(c<QLineEdit>(w, "txtMonto")->text().isEmpty()) << c<QLineEdit>(w, "txtMonto")->text().toStdString();
    c<QLineEdit>(w, "txtMotivo")->setText(QStringLiteral("Anticipo de obra"));
    messages->shown.clear();
    c<QPushButton>(w, "Command2")->click();
    ASSERT_EQ(informes.size(), 1u);
    EXPECT_EQ(informes[0].first, QStringLiteral("rptVentasReciboVenta.rpt"));
    // The save says what it stored, by the receipt's number (its id, as printed).
    EXPECT_EQ(shown(), QStringList{QStringLiteral("Se guardó el recibo número %1 por $ 250,50").arg(informes[0].second)});
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT CONCAT(recMonto, '|', recConcepto) FROM vel_recibo WHERE recReciboId = ?"),
                          {informes[0].second}).toString(),
              QStringLiteral("250.5000|Anticipo de obra"));
    EXPECT_EQ(form->intReciboId, 0);
    EXPECT_EQ(form->objCobro()->getDetallesCount(), 0);

    // Entering a box selects its text; entering the postcode or the cheque number hides the city
    // list, entering the city hides the postcode list, and the city list hides as it is left.
    auto entrar = [](QWidget* x, QEvent::Type t = QEvent::FocusIn) {
        QFocusEvent foco(t, Qt::MouseFocusReason);
        QCoreApplication::sendEvent(x, &foco);
        QCoreApplication::processEvents();
    };
    auto* ciudades = c<QListWidget>(w, "txtCiudadLista");
    auto* postales = c<QListWidget>(w, "lstCodPostal");
    for (const char* caja : {"txtCp", "txtNroCheque"}) {
        ciudades->show();
        entrar(c<QLineEdit>(w, caja));
        EXPECT_FALSE(ciudades->isVisible()) << caja;
    }
    postales->show();
    entrar(c<QLineEdit>(w, "txtCiudad"));
    EXPECT_FALSE(postales->isVisible());
    ciudades->show();
    entrar(ciudades, QEvent::FocusOut);
    EXPECT_FALSE(ciudades->isVisible());
    auto* suc = c<QLineEdit>(w, "txtNroSuc");
    suc->setText(QStringLiteral("123"));
    entrar(suc);
    EXPECT_EQ(suc->selectedText(), QStringLiteral("123"));
    delete w.data();
}

TEST_F(Ventanas, SearchesListACustomersDocumentsAndActOnTheChosenRow)
{
    const int cli = adminInsert(QStringLiteral("INSERT INTO vel_clientes (cliNombre) VALUES ('Buscado')"));
    addInvoice(cli, {QStringLiteral("100")});
    clsAppVentasCobros obj;
    obj.IniciaGrillaDetalle(nullptr);
    obj.IniciaGrillaRecibos(nullptr);
    obj.IniciaGrillaFacturas(nullptr);
    obj.setGrillaFacturas(cli, 1);
    obj.addDetalleCobro(1, Currency(130), 0, QStringLiteral("0"), {}, {}, {}, {}, 0, {}, {}, 0, {}, 0);
    obj.setMontosGrillaFacturas();
    obj.setRecibos();
    const int cobro = obj.addCobro(cli, world.caja, 1, QDate::currentDate());
    ASSERT_GT(cobro, 0);
    clsAppVentasCobros rec;
    rec.IniciaGrillaDetalle(nullptr);
    rec.addDetalleCobro(1, Currency(40), 0, QStringLiteral("0"), {}, {}, {}, {}, 0, {}, {}, 0, {}, 0);
    const int recibo = rec.addReciboVenta(cli, world.caja, 1, QDate::currentDate(), QStringLiteral("a cuenta"));
    ASSERT_GT(recibo, 0);

    // Collections, print mode: "Buscar" without a customer keeps the list; with one, the id
    // comes from the row key and the report is opened for it.
    QPointer<QWidget> w = WindowRegistry::instance().create(QStringLiteral("frmVentasBuscarCobro"));
    ASSERT_TRUE(w);
    w->setProperty("vAccion", 4);
    w->show();
    EXPECT_TRUE(c<QPushButton>(w, "cmdImprimir")->isVisible());
    EXPECT_FALSE(c<QPushButton>(w, "cmdEliminar")->isVisible());
    auto* lista = c<QTreeWidget>(w, "ListView1");
    c<QPushButton>(w, "cmbBuscar")->click();
    EXPECT_EQ(lista->topLevelItemCount(), 0);
    cliente(w, cli);
    c<QCheckBox>(w, "Check1")->setChecked(true);
    c<QPushButton>(w, "cmbBuscar")->click();
    ASSERT_EQ(lista->topLevelItemCount(), 1);
    EXPECT_EQ(lista->topLevelItem(0)->data(0, Qt::UserRole).toString(), QStringLiteral("CO-%1").arg(cobro));
    lista->setCurrentItem(lista->topLevelItem(0));
    c<QPushButton>(w, "cmdImprimir")->click();
    ASSERT_EQ(informes.size(), 1u);
    EXPECT_EQ(informes[0], std::make_pair(QStringLiteral("rptVentasCobro.rpt"), cobro));
    EXPECT_EQ(lista->currentItem(), lista->topLevelItem(0));
    delete w.data();

    // Receipts, delete mode: the surplus receipt of the collection is not listed, the other is.
    QPointer<QWidget> r = WindowRegistry::instance().create(QStringLiteral("frmVentasBuscarRecibo"));
    r->setProperty("vAccion", 3);
    r->show();
    cliente(r, cli);
    c<QPushButton>(r, "cmbBuscar")->click();
    auto* recibos = c<QTreeWidget>(r, "ListView1");
    EXPECT_EQ(c<QGroupBox>(r, "frmClientes")->title(), QStringLiteral("Datos del Cliente"));
    EXPECT_EQ(c<QLabel>(r, "lbl_txtUltimos")->text(), QStringLiteral("Buscar Últimas"));
    // The list: "Fecha Creación" and the other values right-aligned, every column 1400 twips.
    EXPECT_EQ(recibos->headerItem()->text(1), QStringLiteral("Fecha Creación"));
    EXPECT_EQ(recibos->columnWidth(4), 1400 / 15);
    ASSERT_EQ(recibos->topLevelItemCount(), 1);
    EXPECT_TRUE(recibos->topLevelItem(0)->textAlignment(2) & Qt::AlignRight);
    EXPECT_EQ(recibos->topLevelItem(0)->data(0, Qt::UserRole).toString(), QStringLiteral("RV-%1").arg(recibo));
    r->setProperty("vAccion", 4);
    c<QPushButton>(r, "cmbBuscar")->click();
    EXPECT_EQ(recibos->topLevelItemCount(), 2);
    // The search prints a receipt under its own caption, the entry window under the invoice's.
    informes.clear();
    captions.clear();
    recibos->setCurrentItem(recibos->topLevelItem(0));
    c<QPushButton>(r, "cmdImprimir")->click();
    ASSERT_EQ(informes.size(), 1u);
    EXPECT_EQ(informes[0].first, QStringLiteral("rptVentasReciboVenta.rpt"));
    EXPECT_EQ(captions, QStringList{QStringLiteral("Recibo Venta")});
    delete r.data();
}

// The network dies right after a save answered, as the window reads the stored collection or
// receipt back: the window has already let it go (a new, empty entry of the same customer) and
// says it was stored; Guardar pressed again stores nothing more.
TEST_F(Ventanas, ACollectionOrReceiptStoredAsTheNetworkDiesIsStoredOnce)
{
    ASSERT_GT(qvtest::TestDb::port(), 0);
    qvtest::Relay red(qvtest::TestDb::port());
    qvtest::connectThrough(red, QStringLiteral("qvt_cajero"), kPass);
    const int cli = adminInsert(QStringLiteral("INSERT INTO vel_clientes (cliNombre) VALUES ('Red Caida')"));
    addInvoice(cli, {QStringLiteral("100")});

    QWidget* w = cobroPorMenu(cli);
    ASSERT_NE(w, nullptr);
    auto* form = qobject_cast<frmVentasCargarCobro*>(w);
    pagarEfectivo(w, "100");
    c<QPushButton>(w, "cmdGuardar")->click();
    ASSERT_TRUE(c<QWidget>(w, "frmGuardar")->isVisible()) << shown().join(QLatin1Char('|')).toStdString();
    messages->shown.clear();
    red.cutBefore("getVentasCobrosById");
    c<QPushButton>(w, "Command3")->click();
    const auto cobros = [&] { return adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_cobro WHERE cliClienteId = ?"), {cli}).toInt(); };
    ASSERT_EQ(cobros(), 1);
    EXPECT_EQ(shown(), QStringList{connectionLostAfterSaveMessage(QStringLiteral("el cobro por $ 100,00"))});
    EXPECT_FALSE(c<QWidget>(w, "frmGuardar")->isVisible());
    EXPECT_EQ(form->objCobro()->getDetallesCount(), 0);
    EXPECT_EQ(c<QLineEdit>(w, "txtMontoPagado")->text(), QStringLiteral("0"));
    // The clerk presses Guardar again, on whichever of the two is there to press.
    const auto guardarOtraVez = [&](QWidget* v, const char* panel, const char* enPanel) {
        if (!c<QWidget>(v, panel)->isVisible()) c<QPushButton>(v, "cmdGuardar")->click();
        if (c<QWidget>(v, panel)->isVisible()) c<QPushButton>(v, enPanel)->click();
    };
    guardarOtraVez(w, "frmGuardar", "Command3");
    EXPECT_EQ(cobros(), 1);
    delete w;

    QPointer<QWidget> r = WindowRegistry::instance().create(QStringLiteral("frmVentasCargarRecibo"));
    ASSERT_TRUE(r);
    r->setProperty("vAccion", 1);
    r->show();
    cabecera(r, cli);
    pagarEfectivo(r, "40");
    messages->shown.clear();
    red.cutBefore("getVentasRecibosMontoById");
    c<QPushButton>(r, "cmdGuardar")->click();
    const auto recibos = [&] { return adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_recibo WHERE cliClienteId = ?"), {cli}).toInt(); };
    ASSERT_EQ(recibos(), 1);
    const int recibo = adminScalar(QStringLiteral("SELECT MAX(recReciboId) FROM vel_recibo WHERE cliClienteId = ?"), {cli}).toInt();
    EXPECT_EQ(shown(), QStringList{connectionLostAfterSaveMessage(QStringLiteral("el recibo número %1").arg(recibo))});
    EXPECT_EQ(qobject_cast<frmVentasCargarRecibo*>(r.data())->objCobro()->getDetallesCount(), 0);
    c<QPushButton>(r, "cmdGuardar")->click();
    EXPECT_EQ(recibos(), 1);
    delete r.data();
}

// "Guardar e Imprimir" of a receipt with the server lost: after the receipt was stored (as its
// amount is read back) the receipt is printed all the same and both buttons answer; before the
// save reached the server the lines stay, both buttons answer, and the next press stores and
// prints the receipt once.
TEST_F(Ventanas, AReceiptSavedAndPrintedAsTheServerIsLostIsPrintedAndSavedAgain)
{
    ASSERT_GT(qvtest::TestDb::port(), 0);
    qvtest::Relay red(qvtest::TestDb::port());
    qvtest::connectThrough(red, QStringLiteral("qvt_cajero"), kPass);
    const int cli = adminInsert(QStringLiteral("INSERT INTO vel_clientes (cliNombre) VALUES ('Recibo Sin Red')"));
    addInvoice(cli, {QStringLiteral("100")}); // the receipt's letter is one of the customer's invoices
    const auto recibos = [&] { return adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_recibo WHERE cliClienteId = ?"), {cli}).toInt(); };
    const auto ultimo = [&] { return adminScalar(QStringLiteral("SELECT MAX(recReciboId) FROM vel_recibo WHERE cliClienteId = ?"), {cli}).toInt(); };
    QPointer<QWidget> r = WindowRegistry::instance().create(QStringLiteral("frmVentasCargarRecibo"));
    ASSERT_TRUE(r);
    r->setProperty("vAccion", 1);
    r->show();
    auto* form = qobject_cast<frmVentasCargarRecibo*>(r.data());
    const auto cargar = [&](const char* monto) {
        cabecera(r, cli);
        pagarEfectivo(r, monto);
        ASSERT_EQ(form->objCobro()->getDetallesCount(), 1) << shown().join(QLatin1Char('|')).toStdString();
    };
    const auto responden = [&] {
        EXPECT_TRUE(c<QPushButton>(r, "Command2")->isEnabled());
        EXPECT_TRUE(c<QPushButton>(r, "cmdGuardar")->isEnabled());
    };

    cargar("40");
    messages->shown.clear();
    informes.clear();
    red.cutBefore("getVentasRecibosMontoById");
    c<QPushButton>(r, "Command2")->click();
    ASSERT_EQ(recibos(), 1);
    const int primero = ultimo();
    EXPECT_EQ(shown(), QStringList{connectionLostAfterSaveMessage(QStringLiteral("el recibo número %1").arg(primero))});
    ASSERT_EQ(informes.size(), 1u);
    EXPECT_EQ(informes[0], std::make_pair(QStringLiteral("rptVentasReciboVenta.rpt"), primero));
    EXPECT_EQ(form->objCobro()->getDetallesCount(), 0);
    responden();

    cargar("30");
    messages->shown.clear();
    informes.clear();
    red.cutBefore("addVentaRecibo");
    c<QPushButton>(r, "Command2")->click();
    EXPECT_EQ(recibos(), 1);
    EXPECT_EQ(shown(), QStringList{connectionLostMessage()});
    EXPECT_TRUE(informes.empty());
    EXPECT_EQ(form->objCobro()->getDetallesCount(), 1);
    responden();
    messages->shown.clear();
    c<QPushButton>(r, "Command2")->click();
    ASSERT_EQ(recibos(), 2) << shown().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(informes.size(), 1u);
    EXPECT_EQ(informes[0].second, ultimo());
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT recMonto FROM vel_recibo WHERE recReciboId = ?"), {ultimo()}).toString(),
              QStringLiteral("30.0000"));
    responden();
    delete r.data();
}

// "Nuevo Cobro" opened from its menu: F1 in the customer code box opens the customer search, and
// the clerk closes it without a choice. The window still holds the customer it showed: its
// documents load and the collection is stored for it.
TEST_F(Ventanas, TheCollectionIsStoredForTheCustomerKeptThroughACancelledSearch)
{
    const int cli = adminInsert(QStringLiteral("INSERT INTO vel_clientes (cliNombre) VALUES ('Cobro Buscado')"));
    const int fac = addInvoice(cli, {QStringLiteral("100")});
    ExecuteMenuCode(QStringLiteral("mnVentasCargarCobro"));
    QPointer<QWidget> w;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->inherits("qv::frmVentasCargarCobro") && t->isVisible()) w = t;
    ASSERT_TRUE(w);
    auto* codigo = c<QLineEdit>(w, "txtCodigo");
    qvtest::typeIntoBox(codigo, QString::number(cli));
    ASSERT_EQ(c<QLineEdit>(w, "txtCliente")->text(), QStringLiteral("Cobro Buscado"));
    elegir(c<QComboBox>(w, "cboCaja"), world.caja);
    elegir(c<QComboBox>(w, "cboTipoDoc"), 1);

    int abiertas = 0;
    WindowRegistry::instance().setModalRunner([&](QWidget* s) {
        ++abiertas;
        EXPECT_STREQ(s->metaObject()->className(), "qv::frmClientesBuscar");
        QTest::mouseClick(c<QPushButton>(s, "cmdSalir"), Qt::LeftButton);
    });
    QTest::keyClick(codigo, Qt::Key_F1);
    QApplication::processEvents();
    WindowRegistry::instance().setModalRunner({});
    ASSERT_EQ(abiertas, 1);
    EXPECT_EQ(codigo->text(), QString::number(cli));
    EXPECT_EQ(c<QLineEdit>(w, "txtCliente")->text(), QStringLiteral("Cobro Buscado"));

    messages->shown.clear();
    c<QPushButton>(w, "Command1")->click();
    ASSERT_EQ(c<QLineEdit>(w, "txtDeuda")->text(), QStringLiteral("100,00")) << shown().join(QStringLiteral(" | ")).toStdString();
    elegir(c<QComboBox>(w, "cboFormaCobro"), 1);
    c<QLineEdit>(w, "txtMonto")->setText(QStringLiteral("100"));
    c<QPushButton>(w, "cmdAdd")->click();
    c<QPushButton>(w, "cmdGuardar")->click();
    ASSERT_TRUE(c<QWidget>(w, "frmGuardar")->isVisible()) << shown().join(QStringLiteral(" | ")).toStdString();
    c<QPushButton>(w, "Command3")->click();
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_cobro WHERE cliClienteId = ?"), {cli}).toInt(), 1) << shown().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(Currency::fromString(pagado(cuotaIds(fac).toInt())), Currency(100));
    w->close();
    delete w.data();
}

} // namespace

// Escape in "Nuevo Cobro": without typed data it closes as before; with a typed customer code it
// asks first, and No keeps the window and what was typed.
// A collection of letter A offers and totals the customer's receipts and credit notes of letter A
// only (a receipt of letter C is not money a Factura A can be paid with); once it is saved, its
// Guardar, Cancelar and Salir answer again.
TEST_F(Ventanas, ACollectionOffersTheDocumentsOfItsLetterAndItsButtonsAnswerAfterTheSave)
{
    const int cli = adminInsert(QStringLiteral("INSERT INTO vel_clientes (cliNombre) VALUES ('Dos Letras')"));
    addInvoice(cli, {QStringLiteral("100")});
    addReceipt(cli, QStringLiteral("234.06"), 3);
    const int reciboA = addReceipt(cli, QStringLiteral("50"), 1);
    addCreditNote(cli, QStringLiteral("10"), 3);
    const int notaA = addCreditNote(cli, QStringLiteral("5"), 1);
    QWidget* w = cobroPorMenu(cli);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(c<QLineEdit>(w, "txtRecibo")->text(), QStringLiteral("50,00"));
    EXPECT_EQ(c<QLineEdit>(w, "txtNotaCredito")->text(), QStringLiteral("5,00"));
    auto* recibos = c<QComboBox>(w, "cboRecibos");
    ASSERT_EQ(recibos->count(), 1);
    EXPECT_EQ(recibos->itemData(0).toInt(), reciboA);
    auto* notas = c<QComboBox>(w, "cboNotaCredito");
    ASSERT_EQ(notas->count(), 1);
    EXPECT_EQ(notas->itemData(0).toInt(), notaA);

    elegir(c<QComboBox>(w, "cboFormaCobro"), 1);
    c<QLineEdit>(w, "txtMonto")->setText(QStringLiteral("100"));
    c<QPushButton>(w, "cmdAdd")->click();
    c<QPushButton>(w, "cmdGuardar")->click();
    ASSERT_TRUE(c<QWidget>(w, "frmGuardar")->isVisible()) << shown().join(QLatin1Char('|')).toStdString();
    messages->shown.clear();
    c<QPushButton>(w, "Command3")->click();
    ASSERT_EQ(adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_cobro WHERE cliClienteId = ?"), {cli}).toInt(), 1);
    EXPECT_EQ(shown().size(), 1) << shown().join(QLatin1Char('|')).toStdString();
    for (const char* boton : {"cmdGuardar", "cmdLimpiar", "cmdSalir"}) EXPECT_TRUE(c<QPushButton>(w, boton)->isEnabled()) << boton;
    QPointer<QWidget> abierta = w;
    c<QPushButton>(w, "cmdSalir")->click();
    QApplication::processEvents();
    EXPECT_TRUE(!abierta || !abierta->isVisible());
    delete abierta.data();
}

TEST_F(Ventanas, EscapeWithTypedDataAsksBeforeClosing)
{
    for (bool escrito : {false, true}) {
        SCOPED_TRACE(escrito);
        QPointer<QWidget> w = WindowRegistry::instance().create(QStringLiteral("frmVentasCargarCobro"));
        ASSERT_TRUE(w);
        w->setProperty("vAccion", 1);
        w->show();
        messages->shown.clear();
        auto* codigo = c<QLineEdit>(w, "txtCodigo");
        if (escrito) {
            codigo->setFocus();
            QTest::keyClicks(codigo, QStringLiteral("123"));
            messages->answer = vbNo;
            QTest::keyClick(w, Qt::Key_Escape);
            EXPECT_EQ(shown(), QStringList{QStringLiteral("¿Desea salir sin guardar los datos ingresados?")});
            ASSERT_TRUE(w);
            EXPECT_TRUE(w->isVisible());
            EXPECT_TRUE(codigo->text().contains(QLatin1String("123")));
            messages->answer = vbYes;
        }
        QTest::keyClick(w, Qt::Key_Escape);
        EXPECT_TRUE(!w || !w->isVisible());
        EXPECT_EQ(shown().size(), escrito ? 2 : 0);
        delete w.data();
    }
}

// A credit note as the only payment line is allocated at once while "Imputar Automáticamente" is
// ticked, and the collection stores it against the invoice.
TEST_F(Ventanas, ACreditNoteAloneIsAllocatedAndStored)
{
    const int cli = adminInsert(QStringLiteral("INSERT INTO vel_clientes (cliNombre) VALUES ('Solo Nota')"));
    addInvoice(cli, {QStringLiteral("1000")});
    const int nc = addCreditNote(cli, QStringLiteral("300"));
    QPointer<QWidget> w = WindowRegistry::instance().create(QStringLiteral("frmVentasCargarCobro"));
    w->setProperty("vAccion", 1);
    w->show();
    cabecera(w, cli);
    ASSERT_TRUE(c<QCheckBox>(w, "chkImputar")->isChecked());
    elegir(c<QComboBox>(w, "cboFormaCobro"), 4);
    elegir(c<QComboBox>(w, "cboNotaCredito"), nc);
    c<QLineEdit>(w, "txtMonto")->setText(QStringLiteral("300"));
    c<QPushButton>(w, "cmdAdd")->click();
    EXPECT_EQ(c<QLineEdit>(w, "txtMontoPagado")->text(), QStringLiteral("300,00")) << shown().join(QLatin1Char('|')).toStdString();
    messages->shown.clear();
    c<QPushButton>(w, "cmdGuardar")->click();
    EXPECT_TRUE(c<QWidget>(w, "frmGuardar")->isVisible()) << shown().join(QLatin1Char('|')).toStdString();
    c<QPushButton>(w, "Command3")->click();
    EXPECT_FALSE(c<QWidget>(w, "frmGuardar")->isVisible()) << shown().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT ncvMontoCancelado FROM vel_notacreditoventa WHERE ncvNotaCreditoId = ?"), {nc}).toDouble(),
              300.0);
    delete w.data();
}

// A clerk applies a credit note to an open invoice from "Nuevo Cobro" opened by its menu, with
// "Imputar Automáticamente" ticked as the window opens: the note is picked from its list (which
// fills the amount), added, and the documents grid shows its "Pago"; Guardar opens the save
// panel, whose Guardar stores it, says what it stored and leaves nothing pending on screen.
TEST_F(Ventanas, ACreditNoteIsAppliedFromTheMenuAndTheSaveSaysSo)
{
    const int cli = adminInsert(QStringLiteral("INSERT INTO vel_clientes (cliNombre) VALUES ('Nota Por Menu')"));
    const int fac = addInvoice(cli, {QStringLiteral("1000")});
    const int nc = addCreditNote(cli, QStringLiteral("300"));
    QWidget* w = cobroPorMenu(cli, QSize(1200, 720));
    ASSERT_NE(w, nullptr);
    {
        // Every shown column fits its caption and its values (no date or amount cut).
        auto* docs = c<QTableView>(w, "grdFactura");
        const QFontMetrics fm(docs->font());
        for (int col = 0; col < docs->model()->columnCount(); ++col) {
            if (docs->isColumnHidden(col) || docs->columnWidth(col) == 0) continue;
            const QString texto = docs->model()->index(0, col).data().toString();
            EXPECT_GE(docs->columnWidth(col), fm.horizontalAdvance(texto)) << texto.toStdString();
        }
    }
    ASSERT_TRUE(c<QCheckBox>(w, "chkImputar")->isChecked());
    elegir(c<QComboBox>(w, "cboFormaCobro"), 4);
    elegir(c<QComboBox>(w, "cboNotaCredito"), nc);
    EXPECT_EQ(c<QLineEdit>(w, "txtMonto")->text(), QStringLiteral("300,00"));
    c<QPushButton>(w, "cmdAdd")->click();
    EXPECT_EQ(c<QLineEdit>(w, "txtMontoPagado")->text(), QStringLiteral("300,00")) << shown().join(QLatin1Char('|')).toStdString();
    // The applied amount is in view, not beyond the grid's right edge.
    auto* grd = c<QTableView>(w, "grdFactura");
    int pago = -1;
    for (int col = 0; col < grd->model()->columnCount(); ++col)
        if (grd->model()->headerData(col, Qt::Horizontal).toString() == QLatin1String("Pago")) pago = col;
    ASSERT_GE(pago, 0);
    EXPECT_EQ(grd->model()->index(0, pago).data().toString(), QStringLiteral("300,00"));
    const QRect celda = grd->visualRect(grd->model()->index(0, pago));
    EXPECT_TRUE(grd->viewport()->rect().contains(celda)) << celda.x() << " " << grd->viewport()->width();
    messages->shown.clear();
    c<QPushButton>(w, "cmdGuardar")->click();
    ASSERT_TRUE(c<QWidget>(w, "frmGuardar")->isVisible()) << shown().join(QLatin1Char('|')).toStdString();
    c<QPushButton>(w, "Command3")->click();
    EXPECT_FALSE(c<QWidget>(w, "frmGuardar")->isVisible());
    const int cobro = adminScalar(QStringLiteral("SELECT IFNULL(MAX(c.cobNro), 0) FROM vel_cobro c WHERE c.cliClienteId = ?"), {cli}).toInt();
    ASSERT_GT(cobro, 0);
    EXPECT_EQ(shown(), QStringList{QStringLiteral("Se guardó el cobro número %1 por $ 300,00").arg(cobro)});
    EXPECT_EQ(c<QLineEdit>(w, "txtPendiente")->text(), QStringLiteral("0"));
    EXPECT_EQ(adminScalar(QStringLiteral("SELECT ncvMontoCancelado FROM vel_notacreditoventa WHERE ncvNotaCreditoId = ?"), {nc}).toDouble(),
              300.0);
    EXPECT_EQ(Currency::fromString(pagado(cuotaIds(fac).toInt())), Currency(300));
    w->close();
    delete w;
}

// "Nuevo Cobro" from its menu as a clerk sees it once the documents are chosen: the form of
// payment list shows its longest item whole (closed and dropped), the instalment number is in the
// amount form, and "Pendiente" is the whole debt before any payment line, then the debt less the lines.
TEST_F(Ventanas, TheDocumentsShowTheirInstalmentNumberAndTheWholeDebtPendingFromTheStart)
{
    const int cli = adminInsert(QStringLiteral("INSERT INTO vel_clientes (cliNombre) VALUES ('Pendiente Desde El Inicio')"));
    addInvoice(cli, {QStringLiteral("1000"), QStringLiteral("500")});
    QWidget* w = cobroPorMenu(cli, QSize(1366, 740));
    ASSERT_NE(w, nullptr);

    // The lists show their longest item whole, closed and dropped: the forms of payment, and the
    // cash box and document type that the wider payment panel must not squeeze ("Caja Princ").
    auto* formas = c<QComboBox>(w, "cboFormaCobro");
    ASSERT_GT(formas->count(), 1);
    for (const char* nombre : {"cboFormaCobro", "cboCaja", "cboTipoDoc"}) {
        auto* cbo = c<QComboBox>(w, nombre);
        QString larga;
        for (int i = 0; i < cbo->count(); ++i)
            if (cbo->itemText(i).size() > larga.size()) larga = cbo->itemText(i);
        const int ancho = cbo->fontMetrics().horizontalAdvance(larga);
        QStyleOptionComboBox opt;
        opt.initFrom(cbo);
        const QRect texto = cbo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, cbo);
        EXPECT_GE(texto.width(), ancho) << nombre << ": " << larga.toStdString() << " in a combo " << cbo->width() << " wide";
        cbo->showPopup();
        QApplication::processEvents();
        EXPECT_GE(cbo->view()->viewport()->width(), ancho) << nombre << ": the dropped list cuts " << larga.toStdString();
        cbo->hidePopup();
    }

    auto* grd = c<QTableView>(w, "grdFactura");
    int cuota = -1;
    for (int col = 0; col < grd->model()->columnCount(); ++col)
        if (grd->model()->headerData(col, Qt::Horizontal).toString() == QLatin1String("Nro Couta")) cuota = col;
    ASSERT_GE(cuota, 0);
    // "Nro Couta" in the amount form, decimals included.
    EXPECT_EQ(grd->model()->index(0, cuota).data().toString(), QStringLiteral("1,00"));
    EXPECT_EQ(grd->model()->index(1, cuota).data().toString(), QStringLiteral("2,00"));

    EXPECT_EQ(c<QLineEdit>(w, "txtDeuda")->text(), QStringLiteral("1.500,00"));
    EXPECT_EQ(c<QLineEdit>(w, "txtPendiente")->text(), QStringLiteral("1.500,00"));
    elegir(formas, 1);
    c<QLineEdit>(w, "txtMonto")->setText(QStringLiteral("400"));
    c<QPushButton>(w, "cmdAdd")->click();
    EXPECT_EQ(c<QLineEdit>(w, "txtPendiente")->text(), QStringLiteral("1.100,00"));
    w->close();
    delete w;
}

// A debit note stored and not yet printed is listed with its own date, never an empty "Fecha";
// once the collection is stored, the panel's "Monto" no longer reads the stored amount.
TEST_F(Ventanas, AnUnprintedDebitNoteHasItsDateAndTheStoredAmountLeavesThePanel)
{
    const int cli = adminInsert(QStringLiteral("INSERT INTO vel_clientes (cliNombre) VALUES ('Nota Sin Imprimir')"));
    const int nota = adminInsert(QStringLiteral("INSERT INTO vel_notadebitoventa (ndvFecha, cliClienteId, tpfTipoFacturaId, sucSucursalId, "
                                                "ndvTotal) VALUES (DATE_SUB(CURDATE(), INTERVAL 3 DAY), ?, 1, 1, 250)"),
                                 {cli});
    adminExec(QStringLiteral("INSERT INTO vel_cuotasventa (ndvNotaDebitoId, cuvNroCuota, cuvFechaVto, cuvMonto) VALUES (?, 1, CURDATE(), 250)"),
              {nota});
    QWidget* w = cobroPorMenu(cli);
    ASSERT_NE(w, nullptr);
    auto* grd = c<QTableView>(w, "grdFactura");
    ASSERT_EQ(grd->model()->rowCount(), 1);
    int fecha = -1;
    for (int col = 0; col < grd->model()->columnCount(); ++col)
        if (grd->model()->headerData(col, Qt::Horizontal).toString() == QLatin1String("Fecha")) fecha = col;
    ASSERT_GE(fecha, 0);
    EXPECT_EQ(grd->model()->index(0, fecha).data().toString(), formatDate(QDate::currentDate().addDays(-3)));

    elegir(c<QComboBox>(w, "cboFormaCobro"), 1);
    auto* monto = c<QLineEdit>(w, "txtMonto");
    monto->setText(QStringLiteral("250"));
    c<QPushButton>(w, "cmdAdd")->click();
    c<QPushButton>(w, "cmdGuardar")->click();
    ASSERT_TRUE(c<QWidget>(w, "frmGuardar")->isVisible()) << shown().join(QLatin1Char('|')).toStdString();
    // What the panel shows while the save says what it stored.
    QStringList mientras;
    qv::setMessageResponder([&](const qv::MessageRequest& r) {
        mientras << r.text + QStringLiteral(" / Monto: ") + monto->text();
        return int(qv::vbOK);
    });
    c<QPushButton>(w, "Command3")->click();
    messages.reset();
    messages = std::make_unique<qvtest::MessageRecorder>();
    ASSERT_EQ(adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_cobro WHERE cliClienteId = ?"), {cli}).toInt(), 1);
    ASSERT_EQ(mientras.size(), 1);
    EXPECT_TRUE(mientras[0].startsWith(QStringLiteral("Se guardó el cobro"))) << mientras[0].toStdString();
    EXPECT_FALSE(mientras[0].contains(QStringLiteral("Monto: 250"))) << mientras[0].toStdString();
    EXPECT_FALSE(monto->text().contains(QStringLiteral("250")));
    w->close();
    delete w;

    // The stored collection opened again shows the note with its own date too.
    const int cobro = adminScalar(QStringLiteral("SELECT MAX(cobCobroId) FROM vel_cobro WHERE cliClienteId = ?"), {cli}).toInt();
    QPointer<QWidget> ver = WindowRegistry::instance().create(QStringLiteral("frmVentasCargarCobro"));
    ASSERT_TRUE(ver);
    ver->setProperty("vAccion", 2);
    ver->setProperty("intCobroId", cobro);
    ver->show();
    QApplication::processEvents();
    auto* docs = c<QTableView>(ver, "grdFactura");
    ASSERT_EQ(docs->model()->rowCount(), 1);
    EXPECT_EQ(docs->model()->index(0, fecha).data().toString(), formatDate(QDate::currentDate().addDays(-3)));
    // The note is paid whole: nothing of it is pending (never the payment taken off its debt
    // again, "-250,00"), and the collection's type is named.
    EXPECT_EQ(c<QLineEdit>(ver, "txtDeuda")->text(), QStringLiteral("0,00"));
    EXPECT_EQ(c<QLineEdit>(ver, "txtCancelado")->text(), QStringLiteral("250,00"));
    EXPECT_EQ(c<QLineEdit>(ver, "txtPendiente")->text(), QStringLiteral("0,00"));
    EXPECT_EQ(c<QComboBox>(ver, "cboTipoDoc")->currentText(),
              adminScalar(QStringLiteral("SELECT tptDescripcion FROM vel_tipofactura WHERE tpfTipoFacturaId = 1")).toString());
    EXPECT_FALSE(c<QComboBox>(ver, "cboTipoDoc")->currentText().isEmpty());
    ver->close();
    delete ver;
}

// "Nuevo Cobro" offers an unnumbered invoice as "sin número", never "0", and no invoice held for
// authorisation or rejected: such an invoice is no debt until a supervisor authorises it.
TEST_F(Ventanas, AHeldInvoiceIsNotOfferedAndAnUnnumberedOneSaysSo)
{
    const int cli = adminInsert(QStringLiteral("INSERT INTO vel_clientes (cliNombre) VALUES ('Facturas Retenidas')"));
    const int sinNumero = addInvoice(cli, {QStringLiteral("100")});
    const int retenida = addInvoice(cli, {QStringLiteral("200")});
    const int rechazada = addInvoice(cli, {QStringLiteral("300")});
    const int numerada = addInvoice(cli, {QStringLiteral("400")});
    adminExec(QStringLiteral("UPDATE vel_facturaventa SET fvtFechaImpresion = NULL WHERE fvtFacturaVentaId IN (?, ?, ?)"),
              {sinNumero, retenida, rechazada});
    adminExec(QStringLiteral("UPDATE vel_facturaventa SET fvsFacturaVentaEstadoId = 1 WHERE fvtFacturaVentaId = ?"), {retenida});
    adminExec(QStringLiteral("UPDATE vel_facturaventa SET fvsFacturaVentaEstadoId = 3 WHERE fvtFacturaVentaId = ?"), {rechazada});
    adminExec(QStringLiteral("UPDATE vel_facturaventa SET fvtNroFactura = 77 WHERE fvtFacturaVentaId = ?"), {numerada});
    QWidget* w = cobroPorMenu(cli);
    ASSERT_NE(w, nullptr);
    QAbstractItemModel* m = c<QTableView>(w, "grdFactura")->model();
    ASSERT_EQ(m->rowCount(), 2);
    int nro = -1, monto = -1;
    for (int col = 0; col < m->columnCount(); ++col) {
        if (m->headerData(col, Qt::Horizontal).toString() == QLatin1String("Nro")) nro = col;
        if (m->headerData(col, Qt::Horizontal).toString() == QLatin1String("Monto Doc")) monto = col;
    }
    ASSERT_GE(nro, 0);
    QStringList vistos;
    for (int r = 0; r < m->rowCount(); ++r) vistos << m->index(r, nro).data().toString() + QLatin1Char('/') + m->index(r, monto).data().toString();
    vistos.sort();
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("77/400,00"), QStringLiteral("sin número/100,00")})) << vistos.join(QLatin1Char('|')).toStdString();
    w->close();
    delete w;
}

// A clerk double-clicks Guardar: the save panel opens under the pointer and the second click
// lands on its "Guardar e Imprimir", which must not store the collection unseen; the panel's own
// click stores it once. The cheque's "Suc." refuses a minus sign and a letter in words.
TEST_F(Ventanas, ADoubleClickOnGuardarOpensThePanelWithoutStoringAndSucRefusesInWords)
{
    const int cli = adminInsert(QStringLiteral("INSERT INTO vel_clientes (cliNombre) VALUES ('Doble Clic')"));
    addInvoice(cli, {QStringLiteral("300")});
    QWidget* w = cobroPorMenu(cli);
    ASSERT_NE(w, nullptr);

    elegir(c<QComboBox>(w, "cboFormaCobro"), 2);
    auto* suc = c<QLineEdit>(w, "txtNroSuc");
    ASSERT_TRUE(suc->isEnabled());
    for (const char* typed : {"-", "a"}) {
        messages->shown.clear();
        suc->setFocus();
        QTest::keyClicks(suc, QString::fromLatin1(typed));
        EXPECT_EQ(suc->text(), QString()) << typed;
        EXPECT_FALSE(messages->shown.empty()) << "\"" << typed << "\" refused without a word";
        QApplication::processEvents(); // the message answered before the next entry
    }

    elegir(c<QComboBox>(w, "cboFormaCobro"), 1);
    c<QLineEdit>(w, "txtMonto")->setText(QStringLiteral("300"));
    c<QPushButton>(w, "cmdAdd")->click();
    const auto cobros = [cli] { return adminScalar(QStringLiteral("SELECT COUNT(*) FROM vel_cobro WHERE cliClienteId = ?"), {cli}).toInt(); };
    messages->shown.clear();
    QTest::mouseClick(c<QPushButton>(w, "cmdGuardar"), Qt::LeftButton);
    ASSERT_TRUE(c<QWidget>(w, "frmGuardar")->isVisible()) << shown().join(QLatin1Char('|')).toStdString();
    QTest::mouseDClick(c<QPushButton>(w, "Command11"), Qt::LeftButton);
    QTest::mouseClick(c<QPushButton>(w, "Command11"), Qt::LeftButton);
    EXPECT_EQ(cobros(), 0) << "the second click of a double click stored the collection";
    EXPECT_TRUE(c<QWidget>(w, "frmGuardar")->isVisible());
    c<QPushButton>(w, "Command3")->click();
    EXPECT_EQ(cobros(), 1);
    EXPECT_EQ(shown().size(), 1) << shown().join(QLatin1Char('|')).toStdString();
    w->close();
    delete w;
}

// The server lost while the header's documents and lists load (the collection's "Cargar
// documentos", the receipt's "Aceptar"): the clerk reads that nothing typed is lost, the header
// stays open and its button loads again once the server is back, with each document listed once.
TEST_F(Ventanas, AHeaderLoadedAsTheServerIsLostStaysOpenAndLoadsAgain)
{
    ASSERT_GT(qvtest::TestDb::port(), 0);
    const int cli = adminInsert(QStringLiteral("INSERT INTO vel_clientes (cliNombre) VALUES ('Cabecera Caida')"));
    addInvoice(cli, {QStringLiteral("100"), QStringLiteral("50")});
    struct Caso {
        const char* ventana;
        const char* corte; // the read the network dies before
    };
    for (const Caso& caso : {Caso{"frmVentasCargarCobro", "getCuotasPendientesCobro"},
                             Caso{"frmVentasCargarCobro", "getVentasSumaNotaCreditoByCliIdTipoDoc"},
                             Caso{"frmVentasCargarRecibo", "getClientesFormaPagoByCliId"}}) {
        SCOPED_TRACE(std::string(caso.ventana) + " lost before " + caso.corte);
        qvtest::Relay red(qvtest::TestDb::port());
        qvtest::connectThrough(red, QStringLiteral("qvt_cajero"), kPass);
        QPointer<QWidget> w = WindowRegistry::instance().create(QString::fromLatin1(caso.ventana));
        ASSERT_TRUE(w);
        w->setProperty("vAccion", 1);
        w->show();
        cliente(w, cli);
        elegir(c<QComboBox>(w, "cboCaja"), world.caja);
        auto* tipo = c<QComboBox>(w, "cboTipoDoc");
        tipo->setCurrentIndex(tipo->findData(1));
        // The sessions open stay; a new one is refused until the server is back.
        adminExec(QStringLiteral("ALTER USER 'qvt_cajero'@'%' ACCOUNT LOCK"));
        red.cutBefore(caso.corte);
        messages->shown.clear();
        c<QPushButton>(w, "Command1")->click();
        EXPECT_EQ(shown(), QStringList{connectionLostMessage()});
        EXPECT_TRUE(c<QGroupBox>(w, "frmDatosCliente")->isEnabled());
        EXPECT_TRUE(c<QPushButton>(w, "Command1")->isEnabled());
        EXPECT_EQ(c<QLineEdit>(w, "txtCodigo")->text(), QString::number(cli));

        adminExec(QStringLiteral("ALTER USER 'qvt_cajero'@'%' ACCOUNT UNLOCK"));
        messages->shown.clear();
        c<QPushButton>(w, "Command1")->click();
        EXPECT_TRUE(messages->shown.empty()) << shown().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(c<QGroupBox>(w, "frmDatosCliente")->isEnabled());
        if (auto* cobro = qobject_cast<frmVentasCargarCobro*>(w.data())) {
            EXPECT_EQ(cobro->objCobro()->rsProductos->RecordCount(), 2);
            EXPECT_EQ(c<QLineEdit>(w, "txtDeuda")->text(), QStringLiteral("150,00"));
        }
        delete w.data();
    }
}
