/*
 * Loads, checks and stores one customer, with vAccion deciding which controls are open and what
 * saving does. The first show runs initForm: setUp fills lists, grids and defaults, then modeSteps
 * loads customer intClienteId over them where the mode needs one. Saving checks the widgets,
 * copies them into a ClienteDatos with readDatos and passes that to m_cliente. Sub-records go
 * through m_cliente too: editRow copies a row to its boxes and keeps its Index, and the matching
 * add method updates that row, or adds one when the index is 0. Cities are stored by the id picked
 * in a lookup, not by the typed text.
 */
#include "customers/frmClientesCargar.h"
#include "ui_frmClientesCargar.h"

#include "core/EnterAsTab.h"
#include "core/EscapeGuard.h"
#include "core/FormControls.h"
#include "core/Error.h"
#include "core/GridSort.h"
#include "core/InputBoxes.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "core/modFunciones.h"
#include "customers/clsAppClientesClientes.h"
#include "customers/frmClientesBuscar.h"
#include "core/WindowRegistry.h"
#include "core/modConectErrors.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>

namespace qv {

namespace {

// Gives the object name of a field's label by putting "lbl" before the whole field name: "txtCuit"
// becomes "lbltxtCuit". modeSteps uses it to enable a label together with its field.
QString lbl(const char* field) { return QStringLiteral("lbl") + QString::fromLatin1(field); }

// Text that does not parse gives a default Currency instead of an error, so readDatos runs
// checkNumberBoxes before it calls this.
Currency amountOf(const QLineEdit* t)
{
    Currency c;
    return parseAmount(t->text(), &c) ? c : Currency();
}

// Rounds to whole days and keeps 16 bits, so a parsed 30.5 gives 31, and results are meaningful
// from -32768 to 32767. Text that does not parse gives 0, which is why readDatos checks the number
// boxes first.
int daysOf(const QLineEdit* t)
{
    double d = 0;
    return parseNumber(t->text(), &d) ? int(qint16(qRound(d))) : 0;
}

// The customer's city ids are kept in 16 bits.
int city16(int id) { return int(qint16(id)); }

} // namespace

// Does the wiring that must happen once per window. Anything that has to be repeated for a new
// customer or after cmdLimpiar belongs in setUp, because initForm can run many times on the same
// window and connections made here would then be doubled.
frmClientesCargar::frmClientesCargar(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::frmClientesCargar>())
{
    ui->setupUi(this);
    const struct { const char* caption; const char* key; } tabs[] = {
        {"Datos Generales", "PF"}, {"Sociedades", "SO"}, {"Referencias", "RE"},
        {"Autorización Retiro Mercadería", "AR"}, {"Adjuntos", "AD"}, {"Comisión", "CC"}};
    // The key stored with the tab is what showPage compares, so captions and tab order can change
    // without touching the page switching.
    for (const auto& t : tabs) ui->TabStrip1->setTabData(ui->TabStrip1->addTab(QString::fromUtf8(t.caption)), QString::fromLatin1(t.key));
    ui->TabStrip1->setCurrentIndex(0);
    // The signal reports -1 for a click beside the tabs. It is sent for mouse clicks and not for
    // setCurrentIndex, so code that changes the tab itself must also call showPage, as the save
    // does.
    connect(ui->TabStrip1, &QTabBar::tabBarClicked, this, [this](int i) {
        if (i >= 0) showPage(ui->TabStrip1->tabData(i).toString());
    });

    // These start hidden and are shown on demand: the lists by searchCity, the calendars by their
    // buttons, cmdEliminar in mode 3, and cmdAutorizar, cboActualizar and txtMotivoAutorizacion in
    // mode 8.
    for (QWidget* w : {static_cast<QWidget*>(ui->lstCodPostal), static_cast<QWidget*>(ui->txtCiudadLista),
                       static_cast<QWidget*>(ui->txtRefBanCiudadLista), static_cast<QWidget*>(ui->calInicioActividad),
                       static_cast<QWidget*>(ui->calContrato), static_cast<QWidget*>(ui->txtFechaIngreso),
                       static_cast<QWidget*>(ui->txtCiudadRefBanco), static_cast<QWidget*>(ui->cmdEliminar),
                       static_cast<QWidget*>(ui->txtMotivoAutorizacion), static_cast<QWidget*>(ui->cboActualizar),
                       static_cast<QWidget*>(ui->cmdAutorizar)})
        w->setVisible(false);
    // The province cannot be chosen by hand; setCiudad sets it from the chosen city, which keeps
    // the two consistent.
    ui->cboProv->setEnabled(false);
    // This hidden box stores the bank reference's city id as text, with -1 for no city.
    // addRefBancaria refuses to add a reference while it holds -1.
    ui->txtCiudadRefBanco->setText(QStringLiteral("-1"));
    ui->txtRefBanDescubierto->setText(QStringLiteral("0"));
    // The city lookups drop down under the box being typed in, over the controls below it,
    // instead of pushing the form's layout.
    for (QListWidget* l : {ui->lstCodPostal, ui->txtCiudadLista, ui->txtRefBanCiudadLista}) {
        // The list leaves its layout before it gets the form as parent, since a layout would keep
        // placing it and undo the position searchCity gives it. As a direct child of the form it
        // can use the form's coordinates and lie over any frame.
        if (QWidget* p = l->parentWidget(); p && p->layout()) p->layout()->removeWidget(l);
        l->setParent(this);
        l->setFrameShape(QFrame::Box);
        l->setVisible(false);
        // Clicking the row that is already current sends no currentRowChanged, so the choice is
        // applied here explicitly. The capture copies the pointer because the handler outlives the
        // loop. Both bank boxes share one list, so focus goes back to txtRefBanCiudad even if the
        // postal code was typed.
        connect(l, &QListWidget::itemClicked, this, [this, l](QListWidgetItem* it) {
            l->setCurrentItem(it);
            cityListChoice(l);
            l->setVisible(false);
            (l == ui->txtRefBanCiudadLista ? ui->txtRefBanCiudad : l == ui->lstCodPostal ? ui->txtCp : ui->txtCiudad)->setFocus();
        });
    }

    // The item values 1, 2 and 3 are the cases tipoComChanged switches on and what readDatos sends
    // as pcliComTipoId; change them in all three places or not at all.
    ui->cboTipoCom->addItem(QStringLiteral("DE LISTA"), 1);
    ui->cboTipoCom->addItem(QStringLiteral("FIJA"), 2);
    ui->cboTipoCom->addItem(QString::fromUtf8("LISTA MÍNIMA!"), 3);
    ui->cboTipoCom->setCurrentIndex(-1);

    installEnterAsTab(this);
    // Rates, amounts and days: what is not one is refused in words and the box keeps its value.
    const struct { QLineEdit* box; const char* campo; int rules; } numeros[] = {
        {ui->txtBonif, "Bon.", NumberDecimals}, {ui->txtLimiteCredito, "Limite Crédito", NumberDecimals},
        {ui->txtPlazo, "Plazo/Días", NumberWhole}, {ui->txtLimiteCreditoPedido, "Crédito Pedido", NumberDecimals},
        {ui->txtPlazoPedido, "Plazo Pedido", NumberWhole}, {ui->txtAlicPerc, "Alícuota", NumberDecimals},
        {ui->txtPorcenCom, "% Comisión", NumberDecimals}, {ui->txtRefBanDescubierto, "Descubierto", NumberDecimals},
        {ui->txtTasa, "Cargos Fijos", NumberDecimals}};
    for (const auto& n : numeros) {
        markNumberBox(n.box, QString::fromUtf8(n.campo), n.rules);
        wireTxtNumber(n.box);
    }
    wireComboFilter(ui->cboRefBanBanco);
    // The branch takes digits only.
    ui->txtRefBanSucursal->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    for (QObject* o : {static_cast<QObject*>(ui->txtCiudad), static_cast<QObject*>(ui->txtCp),
                       static_cast<QObject*>(ui->txtRefBanCiudad), static_cast<QObject*>(ui->txtRefBanCp),
                       static_cast<QObject*>(ui->lstCodPostal), static_cast<QObject*>(ui->txtCiudadLista),
                       static_cast<QObject*>(ui->txtRefBanCiudadLista), static_cast<QObject*>(ui->txtFecha)})
        o->installEventFilter(this);

    // The lists open as a city's name or postal code is typed, never when a chosen city writes them.
    const struct { QLineEdit* box; QListWidget* list; const char* proc; } lookups[] = {
        {ui->txtCiudad, ui->txtCiudadLista, "getCiudadByNombreLike"},
        {ui->txtCp, ui->lstCodPostal, "getCiudadByCodPostalLike"},
        {ui->txtRefBanCiudad, ui->txtRefBanCiudadLista, "getCiudadByNombreLike"},
        {ui->txtRefBanCp, ui->txtRefBanCiudadLista, "getCiudadByCodPostalLike"}};
    // The lambda copies the table entry, since the array is gone when the constructor returns. The
    // two bank boxes open the same list, one searching by name and the other by postal code.
    for (const auto& l : lookups)
        wireTypedLookup(l.box, l.list, [this, l] { searchCity(l.box, l.list, QString::fromLatin1(l.proc)); });
    // Moving through a list with the arrow keys applies every row reached, so the city boxes
    // follow the highlighted row before the user confirms it. searchCity blocks these signals
    // while it fills a list.
    connect(ui->lstCodPostal, &QListWidget::currentRowChanged, this, [this] { cityListChoice(ui->lstCodPostal); });
    connect(ui->txtCiudadLista, &QListWidget::currentRowChanged, this, [this] { cityListChoice(ui->txtCiudadLista); });
    connect(ui->txtRefBanCiudadLista, &QListWidget::currentRowChanged, this, [this] { cityListChoice(ui->txtRefBanCiudadLista); });
    for (QListWidget* l : {ui->lstCodPostal, ui->txtCiudadLista})
        connect(l, &QListWidget::itemDoubleClicked, this, [this, l] {
            if (QListWidgetItem* it = l->currentItem()) {
                guard([&] { setCiudad(it->data(Qt::UserRole).toInt()); });
                l->setVisible(false);
            } else {
                ui->txtCiudad->clear();
            }
        });
    connect(ui->txtRefBanCiudadLista, &QListWidget::itemDoubleClicked, this, [this] {
        if (QListWidgetItem* it = ui->txtRefBanCiudadLista->currentItem()) {
            guard([&] { setCiudadRefBanco(it->data(Qt::UserRole).toInt()); });
            ui->txtRefBanCiudadLista->setVisible(false);
        } else {
            ui->txtRefBanCiudad->clear();
        }
    });

    // Runs for changes made in code as well as by the user, so filling the combo or loading a
    // customer can also trigger the read; percepcionChanged ignores an index of -1.
    connect(ui->cboPercep, &QComboBox::currentIndexChanged, this, [this] { guard([this] { percepcionChanged(); }); });
    connect(ui->cboTipoCom, &QComboBox::currentIndexChanged, this, [this] { tipoComChanged(); });
    connect(ui->Command9, &QPushButton::clicked, this, [this] { guard([this] { buscarClienteComision(); }); });
    connect(ui->Command11, &QPushButton::clicked, this, [this] { quitarClienteComision(); });
    connect(ui->Command5, &QPushButton::clicked, this, [this] { ui->calInicioActividad->setVisible(!ui->calInicioActividad->isVisible()); });
    connect(ui->Command8, &QPushButton::clicked, this, [this] { ui->calContrato->setVisible(!ui->calContrato->isVisible()); });
    connect(ui->calInicioActividad, &QCalendarWidget::clicked, this, [this](QDate d) {
        ui->txtFechaInicio->setText(formatDate(d));
        ui->calInicioActividad->setVisible(false);
    });
    connect(ui->calContrato, &QCalendarWidget::clicked, this, [this](QDate d) {
        ui->txtFechaContrato->setText(formatDate(d));
        ui->calContrato->setVisible(false);
    });

    // The save writes into boxes (the CUIT formatted) before it may refuse, some refusals with the
    // information icon: typed data count as stored only once a save stored them.
    installEscapeGuard(this);
    // Like the other server actions, this runs inside guard, so a failed call ends the handler and
    // the steps after it, such as marking the data stored or closing, do not happen.
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { guard([this] { cmdGuardar_Click(); }); });
    connect(ui->cmdAutorizar, &QPushButton::clicked, this, [this] { guard([this] { cmdAutorizar_Click(); }); });
    connect(ui->cmdEliminar, &QPushButton::clicked, this, [this] { guard([this] { cmdEliminar_Click(); }); });
    // Runs the whole set-up again. In mode 2 that loads customer intClienteId anew, so stored
    // values replace the entries not yet saved, and the form then counts as unchanged.
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, [this] {
        guard([this] { initForm(); });
        markEscapeGuardClean(this);
    });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);

    connect(ui->cmdAgrContac, &QPushButton::clicked, this, [this] { addContacto(); });
    connect(ui->Command2, &QPushButton::clicked, this, [this] { addRefBancaria(); });
    connect(ui->Command4, &QPushButton::clicked, this, [this] { addRefMatElec(); });
    connect(ui->Command7, &QPushButton::clicked, this, [this] { addRefOtros(); });
    connect(ui->Command6, &QPushButton::clicked, this, [this] { addAutorizado(); });
    connect(ui->Command1, &QPushButton::clicked, this, [this] { addCargoFijo(); });
    connect(ui->Command10, &QPushButton::clicked, this, [this] { addFormaPago(); });
    // The five grids with boxes to edit in. Fixed charges and payment forms are left out because
    // their rows can be added and deleted but not edited. editRow receives the object name because
    // it looks the grid up by name.
    for (QTableView* g : {ui->grdCont, ui->grdrefbancaria, ui->grdmatelectricos, ui->grdotrosrubros, ui->grdautorizacion})
        connect(g, &QTableView::doubleClicked, this, [this, g] { editRow(g->objectName()); });
}

frmClientesCargar::~frmClientesCargar() = default;

void frmClientesCargar::guard(const std::function<void()>& f)
{
    // A failing server call is reported and the form stays as it is.
    runGuarded(f);
}

void frmClientesCargar::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Set-up waits for the first show because vAccion and intClienteId are assigned after
    // construction; they must be in place by then. Later shows keep what the user has typed.
    if (m_loaded) return;
    m_loaded = true;
    guard([this] { initForm(); });
    if (vAccion == 1 || vAccion == 2) ui->txtNombre->setFocus();
    if (vAccion == 3) ui->cmdEliminar->setFocus();
}

// Puts the cursor back on the main control whenever the window becomes active, for example after a
// message box closes. In modes 1 and 2 this applies on the "PF" tab alone, so returning to another
// tab does not move the focus to a box on a hidden page.
void frmClientesCargar::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() != QEvent::ActivationChange || !isActiveWindow()) return;
    if ((vAccion == 1 || vAccion == 2) && ui->TabStrip1->tabData(ui->TabStrip1->currentIndex()).toString() == QLatin1String("PF"))
        ui->txtNombre->setFocus();
    else if (vAccion == 3)
        ui->cmdEliminar->setFocus();
}

void frmClientesCargar::closeEvent(QCloseEvent* e)
{
    QWidget::closeEvent(e);
    // Just the instance shared through the registry deletes itself; any other is left to its
    // holder, which may still read intClienteId after the close. deleteLater waits for the event
    // loop, since the object is still handling its own event here.
    if (WindowRegistry::instance().existingShared(QStringLiteral("frmClientesCargar")) == this) deleteLater();
}

// --- Set-up -----------------------------------------------------------------------------------

void frmClientesCargar::initForm()
{
    // The order matters: setUp writes defaults into the same widgets that modeSteps fills from the
    // stored customer, so the reverse order would overwrite the loaded data.
    setUp();
    modeSteps();
}

void frmClientesCargar::setUp()
{
    clsMainFunctions& mf = MainFunctions();
    // Each set-up works on a new customer object. The sub-record tables are obtained from it, so
    // the grids have to be initialised and the delete signals connected again every time, after
    // this line.
    m_cliente = std::make_unique<clsAppClientesClientes>();
    m_cliente->IniciaGrillaContactos(ui->grdCont);
    m_cliente->IniciaGrillaCargosFijos(ui->grdCargoFijos);
    m_cliente->IniciaGrillaReferenciaBancaria(ui->grdrefbancaria);
    m_cliente->IniciaGrillaProveeMatElectricos(ui->grdmatelectricos);
    m_cliente->IniciaGrillaProveeOtros(ui->grdotrosrubros);
    m_cliente->IniciaGrillaAutorizacion(ui->grdautorizacion);
    m_cliente->IniciaGrillaFormasPago(ui->grdFormaPago);
    const struct { QTableView* g; SubRecordTable* t; } grids[] = {
        {ui->grdCont, m_cliente->rsContactos()}, {ui->grdCargoFijos, m_cliente->rsCargosFijos()},
        {ui->grdrefbancaria, m_cliente->rsReferenciasBancarias()}, {ui->grdmatelectricos, m_cliente->rsReferenciasProvMatElec()},
        {ui->grdotrosrubros, m_cliente->rsReferenciasProvOtros()}, {ui->grdautorizacion, m_cliente->rsAutorizacion()},
        {ui->grdFormaPago, m_cliente->rsFormaPago()}};
    for (const auto& g : grids) {
        const QString name = g.g->objectName();
        // The handler keeps the grid's name and not a table pointer; deleteRow finds the grid and
        // its present model when the click comes.
        connect(g.t, &SubRecordTable::deleteClicked, this, [this, name] { deleteRow(name); });
    }

    const struct { QComboBox* c; const char* proc; } lists[] = {
        {ui->cboZona, "getZonas"}, {ui->cboProv, "getProvincias"}, {ui->cboCondIva, "getCondIva"},
        {ui->cboTransporte, "getTransporte"}, {ui->cboVendedor, "getVendedores"}, {ui->cboCargoFijos, "getCargosFijosAll"},
        {ui->cboLista, "getCatalogos"}, {ui->cboListaCom, "getCatalogos"}, {ui->cboListaNueva, "getCatalogos"},
        {ui->cboIdentCliente, "getIdentificadorComprador"}, {ui->cboTipoCliente, "getTipoCliente"},
        {ui->cboRefBanBanco, "getBancos"}, {ui->cboActualizar, "getClientesEstados"},
        {ui->cboFormaCobro, "getVentasFormaDeCobroCuentaCorriente"}, {ui->cboTipoSociedad, "getClientesTipoSociedades"},
        {ui->cboPercep, "getVentasTipoPercepciones"}};
    // The lists must be filled before the setComboBox calls below, which select an entry by its
    // value and need it to be there.
    for (const auto& l : lists) mf.llenacbo(l.c, QString::fromLatin1(l.proc));
    mf.setComboBox(ui->cboFormaCobro, 1);
    {
        // Setting the index to 0 sends no signal if it is 0 already, as on a second set-up. Moving
        // it silently to -1 first makes the next assignment a real change, so tipoComChanged runs
        // and locks the rate and list boxes.
        const QSignalBlocker b(ui->cboTipoCom);
        ui->cboTipoCom->setCurrentIndex(-1);
    }
    ui->cboTipoCom->setCurrentIndex(0); // "DE LISTA", which runs its handler
    showPage(QStringLiteral("PF"));
    ui->calInicioActividad->setSelectedDate(QDate::currentDate());
    ui->calContrato->setSelectedDate(QDate::currentDate());
    for (QLineEdit* t : {ui->txtBonif, ui->txtPorcenCom, ui->txtLimiteCredito, ui->txtPlazo, ui->txtAlicPerc})
        t->setText(QStringLiteral("0"));
    ui->txtCliEstado->setText(QStringLiteral("PENDIENTE DE AUTORIZAR"));
    // 0 means no commission customer; quitarClienteComision writes the same value.
    ui->cliClienteComisionId->setText(QStringLiteral("0"));
    // Index 0 means that no row is being edited, so the next add in each section creates a row
    // instead of updating one left over from the previous customer.
    vContactoIndex = vRefBancariasIndex = vRefProvElectricosIndex = vRefOtrosProvIndex = vRefAutorizado = 0;
    ui->txtLimiteCreditoPedido->setText(QStringLiteral("0"));
    ui->txtPlazoPedido->setText(QStringLiteral("0"));
    // The default price list comes from the system settings and is selected in both combos:
    // cboLista, locked in modes 1 and 2, and cboListaNueva, which the save requires and sends as
    // pcliListaPreciosPedido.
    const int lista = CLng(mf.getFirstValor(QStringLiteral("getSistemaCatalogoDefault"), 1));
    mf.setComboBox(ui->cboLista, lista);
    mf.setComboBox(ui->cboListaNueva, lista);
    // 0 means no city chosen, which cmdGuardar_Click refuses. It is reset here so that a new
    // customer cannot inherit the city of the one before.
    intCiudadId = 0;
    for (QLineEdit* t : {ui->txtTel, ui->txtTel2, ui->txtRefBanTelefono, ui->txtRefMatTelefono, ui->txtRefOtrosTelefono, ui->txtTelCont})
        SetNumericOnly(t);
    mf.setComboBox(ui->cboZona, CLng(mf.getFirstValor(QStringLiteral("getSistemaZonaDefault"), 1)));
    mf.setComboBox(ui->cboVendedor, CLng(mf.getFirstValor(QStringLiteral("getSistemaVendedorDefault"), 1)));
    mf.setComboBox(ui->cboTransporte, CLng(mf.getFirstValor(QStringLiteral("getSistemaTransporteDefault"), 1)));
    ui->Check2->setChecked(false);
}

// Adapts the defaults to the mode: 1 new customer, 2 edit, 3 delete, 8 authorise, 9 and 10 a short
// entry for a window that waits for the new id. A mode that loads a customer stops at once if it
// does not exist, so in mode 3 the delete button stays hidden.
void frmClientesCargar::modeSteps()
{
    // Writes the stored customer into the form's widgets and returns the city id, or -1 when there
    // is no such customer. Callers test for a negative value before they go on.
    auto load = [this]() {
        int ciudad = 0;
        if (!m_cliente->setFormToEdit(intClienteId, this, ciudad)) {
            MsgBox(QStringLiteral("El cliente %1 no existe").arg(intClienteId), vbExclamation);
            return -1;
        }
        return ciudad;
    };
    // The id is assigned before the lookup because setCiudad returns early when it finds no row;
    // the customer then still keeps the stored city id.
    auto storeCity = [this](int ciudad) {
        intCiudadId = city16(ciudad);
        setCiudad(intCiudadId);
    };
    auto showCommission = [this]() {
        if (m_cliente->cliClienteComisionId > 0) setClienteComision(m_cliente->cliClienteComisionId);
    };
    switch (vAccion) {
    case 1:
        // For a new customer the price list, credit limit and term in force are locked. The user
        // fills in the requested limit and term, and readDatos uses those for both pairs of
        // fields.
        ui->cboLista->setEnabled(false);
        ui->txtLimiteCredito->setEnabled(false);
        ui->txtPlazo->setEnabled(false);
        break;
    case 2: {
        const int c = load();
        if (c < 0) return;
        storeCity(c);
        ui->cboLista->setEnabled(false);
        showCommission();
        break;
    }
    case 3: {
        const int c = load();
        if (c < 0) return;
        showCommission();
        // Disabling a frame disables everything in it, so the customer can be read but not changed
        // before deletion. Values can still be written by code, which is how the city gets filled
        // in below.
        for (QWidget* w : {static_cast<QWidget*>(ui->Frame1), static_cast<QWidget*>(ui->Frame3),
                           static_cast<QWidget*>(ui->frmPersona), static_cast<QWidget*>(ui->frmSociedad),
                           static_cast<QWidget*>(ui->frmReferencias), static_cast<QWidget*>(ui->frmAutoriza)})
            w->setEnabled(false);
        ui->cmdEliminar->setVisible(true);
        ui->cmdLimpiar->setVisible(false);
        ui->cmdGuardar->setVisible(false);
        storeCity(c);
        break;
    }
    case 8: {
        const int c = load();
        if (c < 0) return;
        // Authorising opens the limit and term that were locked for a new customer, along with the
        // decision combo and its reason; cmdAutorizar_Click sends all four.
        ui->cmdAutorizar->setVisible(true);
        ui->cmdLimpiar->setVisible(false);
        ui->txtLimiteCredito->setEnabled(true);
        ui->txtPlazo->setEnabled(true);
        ui->cboActualizar->setVisible(true);
        ui->txtMotivoAutorizacion->setVisible(true);
        storeCity(c);
        showCommission();
        break;
    }
    case 9:
    case 10: {
        showPage(QStringLiteral("PF"));
        for (QWidget* w : {static_cast<QWidget*>(ui->frmSociedad), static_cast<QWidget*>(ui->frmReferencias),
                           static_cast<QWidget*>(ui->frmAutoriza)})
            w->setEnabled(false);
        // Here the controls are disabled through DeshabilitarCtlForm and not the frame itself: Qt
        // keeps a child disabled while its parent is, so the frames must stay enabled for the
        // fields named below to open again.
        for (QWidget* f : {static_cast<QWidget*>(ui->Frame1), static_cast<QWidget*>(ui->Frame2),
                           static_cast<QWidget*>(ui->Frame3), static_cast<QWidget*>(ui->Frame4),
                           static_cast<QWidget*>(ui->Frame5), static_cast<QWidget*>(ui->Frame7),
                           static_cast<QWidget*>(ui->Frame8), static_cast<QWidget*>(ui->Frame9),
                           static_cast<QWidget*>(ui->Frame11)})
            MainFunctions().DeshabilitarCtlForm(this, f);
        for (const char* n : {"txtNombre", "cboIdentCliente", "txtCuit", "txtDir", "txtCp", "txtCiudad", "txtTel", "cboCondIva"}) {
            // Names are looked up at run time, and one that is not found is skipped, so a field
            // without a label does no harm. A widget renamed in the form must be renamed here too,
            // or it stays disabled in the short entry.
            if (auto* w = findChild<QWidget*>(QString::fromLatin1(n))) w->setEnabled(true);
            if (auto* w = findChild<QWidget*>(lbl(n))) w->setEnabled(true);
        }
        ui->lstCodPostal->setEnabled(true);
        ui->txtCiudadLista->setEnabled(true);
        break;
    }
    default:
        break;
    }
}

// Shows the page with this key and hides the others, without moving the tab strip. Focus is set in
// modes 1 and 2 alone, and for the keys "PF", "SO" and "RE".
void frmClientesCargar::showPage(const QString& key)
{
    const struct { const char* key; QWidget* page; } pages[] = {
        {"PF", ui->frmPersona}, {"SO", ui->frmSociedad}, {"RE", ui->frmReferencias}, {"AR", ui->frmAutoriza}, {"CC", ui->frmComision}};
    for (const auto& p : pages) p.page->setVisible(key == QLatin1String(p.key));
    const bool editing = vAccion == 1 || vAccion == 2;
    if (!editing) return;
    if (key == QLatin1String("PF")) ui->txtNombre->setFocus();
    else if (key == QLatin1String("SO")) ui->cboTipoSociedad->setFocus();
    else if (key == QLatin1String("RE")) ui->cboRefBanBanco->setFocus();
}

// --- City and postcode lookup -----------------------------------------------------------------

void frmClientesCargar::searchCity(QLineEdit* box, QListWidget* list, const QString& procedure)
{
    // One character would match too many cities, so the lookup starts at two. Below that the list
    // is left as it was.
    if (box->text().size() < 2) return;
    guard([&] {
        // Filling the list can change its current row, and that signal would make cityListChoice
        // write a city into the box the user is still typing in.
        const QSignalBlocker b(list);
        MainFunctions().llenaLst(list, procedure, QVariantList{box->text()});
    });
    // The box's lower left corner is converted to form coordinates, because the list is a child of
    // the form while the box may sit inside nested frames.
    list->move(box->mapTo(this, QPoint(0, box->height())));
    // The list is at least 260 pixels wide: a box of 180 gets a list of 260, a box of 300 one of
    // 300.
    list->resize(qMax(box->width(), 260), 110);
    list->raise();
    // With no match the list is hidden, which also makes the Down key in the box act normally,
    // since eventFilter moves to visible lists only.
    list->setVisible(list->count() > 0);
}

// Common handler for clicks, row changes and focus on the three lists. The bank list writes the
// bank reference's city, the other two the customer's. When the bank list has no current item the
// id goes back to -1 along with the texts, so a name without an id cannot be added.
void frmClientesCargar::cityListChoice(QListWidget* list)
{
    QListWidgetItem* it = list->currentItem();
    if (list == ui->txtRefBanCiudadLista) {
        if (it) {
            guard([&] { setCiudadRefBanco(it->data(Qt::UserRole).toInt()); });
        } else {
            ui->txtRefBanCp->clear();
            ui->txtRefBanCiudad->clear();
            ui->txtCiudadRefBanco->setText(QStringLiteral("-1"));
        }
        return;
    }
    if (it) guard([&] { setCiudad(it->data(Qt::UserRole).toInt()); });
    else ui->txtCiudad->clear();
}

// Takes over a city by id: both boxes are rewritten from the stored row, so name and postal code
// agree whichever was typed. An unknown id changes nothing, and a city without a province leaves
// the province combo as it was.
void frmClientesCargar::setCiudad(int id)
{
    const int city = city16(id);
    Recordset rs = CallProcedureRecordset(QStringLiteral("getCiudadByCiudadId"), {city});
    if (rs.RecordCount() == 0) return;
    rs.MoveFirst();
    intCiudadId = city;
    ui->txtCp->setText(CStr(rs["cddCodigo"]));
    ui->txtCiudad->setText(CStr(rs["cddDesc"]));
    if (!rs["prvProvinciaId"].isNull()) MainFunctions().setComboBox(ui->cboProv, CLng(rs["prvProvinciaId"]));
}

// Counterpart of setCiudad for the bank reference. It keeps the id in a box of its own and never
// touches intCiudadId, so choosing a bank's city cannot change the customer's.
void frmClientesCargar::setCiudadRefBanco(int id)
{
    const int city = city16(id);
    Recordset rs = CallProcedureRecordset(QStringLiteral("getCiudadByCiudadId"), {city});
    if (rs.RecordCount() == 0) return;
    rs.MoveFirst();
    ui->txtCiudadRefBanco->setText(QString::number(city));
    ui->txtRefBanCp->setText(CStr(rs["cddCodigo"]));
    ui->txtRefBanCiudad->setText(CStr(rs["cddDesc"]));
}

bool frmClientesCargar::eventFilter(QObject* o, QEvent* e)
{
    const struct { QLineEdit* box; QListWidget* list; } boxes[] = {
        {ui->txtCiudad, ui->txtCiudadLista},
        {ui->txtCp, ui->lstCodPostal},
        {ui->txtRefBanCiudad, ui->txtRefBanCiudadLista},
        {ui->txtRefBanCp, ui->txtRefBanCiudadLista}};
    for (const auto& b : boxes) {
        if (o != b.box) continue;
        // Down moves into the open list, and returning true keeps the key from the box. The list's
        // own focus handling below then applies a row, so the city is filled in as soon as the
        // list is entered.
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Down && b.list->isVisible()) {
            b.list->setFocus();
            return true;
        }
        if (e->type() == QEvent::FocusIn) {
            // Runs after the current event, because a mouse press that brings the focus would
            // place the cursor afterwards and cancel the selection.
            QMetaObject::invokeMethod(b.box, "selectAll", Qt::QueuedConnection);
            if (b.box == ui->txtRefBanCiudad) ui->lstCodPostal->setVisible(false);
            if (b.box == ui->txtRefBanCp) ui->txtRefBanCiudadLista->setVisible(false);
        }
        // On leaving the box, the name is written again from the stored id. If a city was chosen
        // and the user then typed something else without choosing, the text returns to the chosen
        // city, so what is shown matches what will be added. With -1 the typed text stays.
        if (e->type() == QEvent::FocusOut && b.box == ui->txtRefBanCiudad) {
            bool ok = false;
            const int id = ui->txtCiudadRefBanco->text().toInt(&ok);
            if (ok && id != -1) guard([&] { setCiudadRefBanco(id); });
        }
    }
    for (QListWidget* l : {ui->lstCodPostal, ui->txtCiudadLista, ui->txtRefBanCiudadLista}) {
        if (o != l) continue;
        if (e->type() == QEvent::FocusIn && l->count() > 0) {
            // setCurrentRow(0) sends a signal only if the row changes. When row 0 is current
            // already the choice is applied directly; otherwise the signal does it, so entering a
            // list always applies its first row.
            if (l->currentRow() == 0) cityListChoice(l);
            else l->setCurrentRow(0);
        }
        if (e->type() == QEvent::FocusOut) l->setVisible(false);
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                // Enter confirms and closes. In the other two lists the current row was already
                // applied when it became current; here the city is read again explicitly. The key
                // is consumed so that it does not also act as a move to the next field.
                if (l == ui->lstCodPostal && l->currentItem())
                    guard([&] { setCiudad(l->currentItem()->data(Qt::UserRole).toInt()); });
                l->setVisible(false);
                (l == ui->txtRefBanCiudadLista ? ui->txtRefBanCiudad : ui->txtCiudad)->setFocus();
                return true;
            }
        }
    }
    if (o == ui->txtFecha) {
        // The contact's note grows while it is being typed.
        if (e->type() == QEvent::FocusIn) ui->txtFecha->setFixedSize(181, 75);
        if (e->type() == QEvent::FocusOut) ui->txtFecha->setFixedSize(91, 19);
    }
    return QWidget::eventFilter(o, e);
}

// --- Field rules and commission customer ----------------------------------------------------

void frmClientesCargar::percepcionChanged()
{
    const int i = ui->cboPercep->currentIndex();
    // An index of -1 means nothing is selected, as while the combo is being refilled, so there is
    // no type to read.
    if (i < 0) return;
    Recordset rs = CallProcedureRecordset(QStringLiteral("getClientesTipoPercepcionById"), {ui->cboPercep->itemData(i).toInt()});
    if (rs.RecordCount() == 0) return;
    rs.MoveFirst();
    const QVariant tiene = rs["perTieneAlic"];
    // The type decides whether the rate can be edited; a null flag counts as no. The rate itself
    // is replaced by the type's in either case, so changing the type discards a rate typed before.
    ui->txtAlicPerc->setEnabled(!tiene.isNull() && CLng(tiene) != 0);
    ui->txtAlicPerc->setText(CStr(rs["perAlic"]));
}

// Keeps rate and list consistent with the commission type: 1 has neither, 2 a rate, 3 a rate and a
// list. Values that no longer apply are cleared as well as locked, because readDatos reads these
// boxes even when they are disabled. Any other value leaves them alone.
void frmClientesCargar::tipoComChanged()
{
    switch (MainFunctions().GetCboValor(ui->cboTipoCom)) {
    case 1:
        ui->txtPorcenCom->setText(QStringLiteral("0"));
        ui->txtPorcenCom->setEnabled(false);
        ui->cboListaCom->setCurrentIndex(-1);
        ui->cboListaCom->setEnabled(false);
        break;
    case 2:
        ui->txtPorcenCom->setEnabled(true);
        ui->cboListaCom->setCurrentIndex(-1);
        ui->cboListaCom->setEnabled(false);
        break;
    case 3:
        ui->txtPorcenCom->setEnabled(true);
        ui->cboListaCom->setEnabled(true);
        break;
    default:
        break;
    }
}

void frmClientesCargar::buscarClienteComision()
{
    const int id = frmClientesBuscar::elegir(14);
    // elegir returns -1 when the search is closed without a choice; the commission customer
    // already shown is then kept.
    if (id > 0) setClienteComision(id);
}

// Only the id box is saved, by readDatos; the other boxes are for display. The data are read into
// a separate local object so that m_cliente, which holds the customer being edited and its
// sub-records, is not disturbed.
void frmClientesCargar::setClienteComision(int id)
{
    ui->cliClienteComisionId->setText(QString::number(id));
    clsAppClientesClientes temp;
    temp.load(id);
    temp.loadAllData(id);
    ui->txtNombreCom->setText(temp.cliNombre);
    ui->txtDireccionCom->setText(temp.cliDireccion);
    ui->txtNroDocCom->setText(temp.cliCuit);
    ui->txtLimCredCom->setText(CStr(QVariant::fromValue(temp.cliDeudaMaxima)));
    ui->txtPlazoCom->setText(QString::number(temp.cliPlazoDias));
    ui->txtTipoDocCom->setText(temp.icoDescrip);
    ui->txtProvinciaCom->setText(temp.prvNombre);
    ui->txtCiudadCom->setText(temp.cddDesc);
    ui->txtListaCom->setText(temp.cloNombre);
}

// Writes 0 as the id, the value for no commission customer, and empties the display boxes so that
// they do not show a customer that will not be saved.
void frmClientesCargar::quitarClienteComision()
{
    ui->cliClienteComisionId->setText(QStringLiteral("0"));
    for (QLineEdit* t : {ui->txtNombreCom, ui->txtTipoDocCom, ui->txtNroDocCom, ui->txtDireccionCom, ui->txtCiudadCom,
                         ui->txtProvinciaCom, ui->txtListaCom, ui->txtLimCredCom, ui->txtPlazoCom})
        t->clear();
}

// --- Save, authorise, delete ---------------------------------------------------------------

bool frmClientesCargar::commonChecks()
{
    // Name, identification type and number, and the CUIT rule.
    clsMainFunctions& mf = MainFunctions();
    // Stops at the first field that fails. Saving and authorising both start with these checks and
    // then call cuitRule separately, the save after a few checks of its own.
    if (!mf.ValidarTxt(ui->txtNombre, QStringLiteral("nombre"))) return false;
    if (!mf.ValidarCbo(ui->cboIdentCliente, QStringLiteral("Tipo Doc"))) return false;
    if (!mf.ValidarTxt(ui->txtCuit, QStringLiteral("CUIT"))) return false;
    return true;
}

namespace {
// Applies the number check to identification types 80 and 86 and accepts the others as typed. It
// may rewrite txtCuit with the text ValidateCuit returns, so it has to run before readDatos copies
// that box.
bool cuitRule(Ui::frmClientesCargar* ui)
{
    const int tipo = MainFunctions().GetCboValor(ui->cboIdentCliente);
    if (tipo != 80 && tipo != 86) return true;
    QString cuit = ui->txtCuit->text();
    bool ok = false;
    // The check says itself what is wrong, once; a number it cannot read stays as typed.
    const QString leido = ValidateCuit(cuit, ok);
    if (!leido.isEmpty()) ui->txtCuit->setText(leido);
    return ok;
}
} // namespace

// Copies the widgets into d for addCliente or updateCliente. It returns false for an invalid
// number or start date, and d may then be partly filled, so callers must give up. Combo values are
// narrowed to 16 bits, except the commission customer id, which is read from its box as a full
// int.
bool frmClientesCargar::readDatos(ClienteDatos& d, bool forAuthorise)
{
    // This comes first because amountOf and daysOf turn unreadable text into zero; without it a
    // mistyped credit limit would be stored as 0.
    if (!checkNumberBoxes(this)) return false;
    clsMainFunctions& mf = MainFunctions();
    d.strNombre = ui->txtNombre->text().trimmed();
    d.strDireccion = ui->txtDir->text();
    d.cliTelefono = ui->txtTel->text();
    d.cliTelefono1 = ui->txtTel1->text();
    d.cliTelefono2 = ui->txtTel2->text();
    d.cliFax = ui->txtFax->text();
    d.cliCel = ui->txtCel->text();
    d.strCuit = ui->txtCuit->text();
    d.cliBonif = amountOf(ui->txtBonif);
    d.intCondIva = qint16(mf.GetCboValor(ui->cboCondIva));
    d.intTransporteId = qint16(mf.GetCboValor(ui->cboTransporte));
    d.intZonaId = qint16(mf.GetCboValor(ui->cboZona));
    d.txtWeb = ui->txtWeb->text();
    d.txtMail = ui->txtEmail->text();
    d.txtObserva = ui->txtObs->toPlainText();
    d.chkDehabilita = ui->chkDeshabilitar->isChecked() ? 1 : 0;
    d.intLista = qint16(mf.GetCboValor(ui->cboLista));
    d.cboTipoDoc = qint16(mf.GetCboValor(ui->cboIdentCliente));
    d.cboTipoCliId = qint16(mf.GetCboValor(ui->cboTipoCliente));
    d.intTipoSoc = qint16(mf.GetCboValor(ui->cboTipoSociedad));
    d.strTomoContrato = ui->txtContratoTomo->text();
    d.strFolioContrato = ui->txtContratoFolio->text();
    d.strNroContrato = ui->txtContratoNro->text();
    d.strNroIngBrutos = ui->txtIngBrutos->text();
    d.dtmFechaContrato = ui->txtFechaContrato->text();
    d.strHabilitacionMuni = ui->txtHabilitacion->text();
    // The city comes from the id chosen in the lookup, not from txtCiudad, so text typed without
    // choosing a city is not what gets stored.
    d.pCiudadId = intCiudadId;
    d.pIIBBId = qint16(mf.GetCboValor(ui->cboPercep));
    d.pcliAlicPercep = amountOf(ui->txtAlicPerc);
    d.pcliNroIb = ui->txtNroIb->text();
    d.pcliNroConvenio = ui->txtNroConv->text();
    d.pProvId = qint16(mf.GetCboValor(ui->cboProv));
    d.pcliListaPreciosPedido = qint16(mf.GetCboValor(ui->cboListaNueva));
    d.pcliClienteComisionId = ui->cliClienteComisionId->text().toInt();
    d.venVendedorId = qint16(mf.GetCboValor(ui->cboVendedor));
    // A combo value of 0 is replaced by seller 1, so a customer is never sent with seller 0. The
    // save and the authorisation both check the combo before they get here.
    if (d.venVendedorId == 0) d.venVendedorId = 1;
    // The start date is optional: a blank box sends an empty string. Text that cannot be read as a
    // date stops the whole operation and returns the focus to the box.
    d.fecInicioActividad.clear();
    if (!ui->txtFechaInicio->text().trimmed().isEmpty()) {
        QDate f;
        if (!parseDate(typedDateText(ui->txtFechaInicio->text().trimmed()), &f)) {
            MsgBox(QStringLiteral("La fecha de inicio de actividad es inválida"), vbCritical);
            ui->txtFechaInicio->setFocus();
            return false;
        }
        d.fecInicioActividad = toYmd(f);
    }
    const bool quick = vAccion == 9 || vAccion == 10;
    // A new customer's limit and term in force are taken from the requested ones, because the
    // boxes for the former are locked in that mode. A request of 50000 and 30 days fills both
    // pairs with 50000 and 30; in the other modes the two pairs are read separately.
    if (vAccion == 1) {
        d.txtLimiteCredito = amountOf(ui->txtLimiteCreditoPedido);
        d.dblPlazoDias = daysOf(ui->txtPlazoPedido);
    } else {
        d.txtLimiteCredito = amountOf(ui->txtLimiteCredito);
        d.dblPlazoDias = daysOf(ui->txtPlazo);
    }
    d.pcliDeudaMaximaPedido = amountOf(ui->txtLimiteCreditoPedido);
    d.pcliPlazoDiasPedido = daysOf(ui->txtPlazoPedido);
    // The short entry does not offer commission data. The combo still holds type 1 from setUp, so
    // without this test that type would be sent instead of 0.
    d.pcliComTipoId = quick ? 0 : qint16(mf.GetCboValor(ui->cboTipoCom));
    d.pcliComPorcent = quick ? Currency() : amountOf(ui->txtPorcenCom);
    d.pcliComListaId = quick ? 0 : qint16(mf.GetCboValor(ui->cboListaCom));
    // The conditional applies to the whole "and" expression: 1 needs both a full entry and the box
    // ticked, otherwise 0.
    d.pcliMoroso = !quick && ui->Check2->isChecked() ? 1 : 0;
    d.pcliAjustaDolar = ui->chkAjustar->isChecked() ? 1 : 0;
    Q_UNUSED(forAuthorise);
    return true;
}

// Checks run from the widgets to the database, and the first failure ends the save with the form
// still open. Then readDatos gathers the values and the mode picks add or update. Other modes,
// such as 3 and 8, store nothing here.
void frmClientesCargar::cmdGuardar_Click()
{
    clsMainFunctions& mf = MainFunctions();
    // The first page is shown before checking because the fields that get the focus on failure are
    // there, and a hidden widget cannot take it. Setting the tab does not switch the page, so both
    // calls are needed.
    ui->TabStrip1->setCurrentIndex(0);
    showPage(QStringLiteral("PF"));
    if (!commonChecks()) return;
    if (!mf.ValidarCbo(ui->cboTransporte, QStringLiteral("transporte"))) return;
    if (!mf.ValidarCbo(ui->cboListaNueva, QStringLiteral("Lista"))) return;
    if (!cuitRule(ui.get())) return;
    // E-mail is optional; its format is checked when something other than spaces was typed.
    if (!ui->txtEmail->text().trimmed().isEmpty() && !IsValidEmail(ui->txtEmail->text())) {
        MsgBox(QStringLiteral("La direccion de e-mail es inválida"), vbCritical);
        ui->txtEmail->setFocus();
        return;
    }
    if (!mf.ValidarCbo(ui->cboCondIva, QStringLiteral("Cond. IVA"))) return;
    if (!mf.ValidarCbo(ui->cboVendedor, QStringLiteral("Vendedor"))) return;
    if (intCiudadId == 0) {
        MsgBox(QStringLiteral("El campo CIUDAD es obligatorio"), vbCritical);
        // A new firm has no cities yet: say where they are made.
        MsgBox(QStringLiteral("Elija la ciudad escribiendo su nombre o su código postal. Las ciudades se cargan en "
                              "Herramientas > Mantenimiento > Sistema."),
               vbInformation);
        ui->txtCiudad->setFocus();
        return;
    }
    if (!mf.ValidarTxt(ui->txtDir, QStringLiteral("Dirección"))) return;
    // Returns the identification type that the chosen tax condition demands, or 0 when it demands
    // none. If it returns 80, for instance, a customer identified with any other type is refused.
    const int requerido = m_cliente->validarTipoClienteTipoDoc(qint16(mf.GetCboValor(ui->cboCondIva)));
    if (requerido != 0 && requerido != mf.GetCboValor(ui->cboIdentCliente)) {
        MsgBox(QStringLiteral("Tipo Doc Incorrecto"), vbInformation);
        ui->cboIdentCliente->setFocus();
        return;
    }
    ClienteDatos d;
    if (!readDatos(d, false)) return;
    auto nombreLibre = [&](int id) {
        // Read the result by its use here: true means the name may be used, false that it is
        // taken. The id tells the check which customer is being saved, 0 for a new one.
        if (m_cliente->chekClienteExisteNombre(id, d.strNombre)) return true;
        MsgBox(QStringLiteral("El nombre de cliente ya existe"), vbInformation);
        ui->txtNombre->setFocus();
        return false;
    };
    switch (vAccion) {
    case 1: {
        if (!nombreLibre(0)) return;
        // An id of 0 or less means that nothing was added; the form then keeps the entries so the
        // user can try again.
        if (const int id = m_cliente->addCliente(d); id > 0) {
            MsgBox(QStringLiteral("Se guardó el cliente número %1").arg(id), vbInformation);
            // Mode 1 stays open for the next customer. Emptying the controls comes before
            // initForm, which then puts the default values and selections back.
            mf.LimpiaCtlForm(this);
            // The set-up starts a new customer before it reads its lists again.
            markEscapeGuardClean(this);
            runAfterSave(QStringLiteral("el cliente número %1").arg(id), [&] { initForm(); });
            ui->txtNombre->setFocus();
        }
        return;
    }
    case 2:
        if (!nombreLibre(intClienteId)) return;
        // A failed update keeps the form open with the user's entries.
        if (m_cliente->updateCliente(intClienteId, d) > 0) {
            MsgBox(QStringLiteral("Se guardaron los datos del cliente número %1").arg(intClienteId), vbInformation);
            markEscapeGuardClean(this);
            close();
        }
        return;
    case 9:
    case 10: {
        if (!nombreLibre(0)) return;
        // The identification number must also be unused in the short entry, except for type 99,
        // which is exempt from this check.
        if (mf.GetCboValor(ui->cboIdentCliente) != 99 && !m_cliente->chekClienteExisteNroDoc(0, ui->txtCuit->text().trimmed())) {
            MsgBox(QStringLiteral("El nro de identificación de cliente ya existe"), vbInformation);
            ui->txtCuit->setFocus();
            return;
        }
        const int r = m_cliente->addCliente(d);
        // Every negative result becomes -1, so the opener can test one value: a result of -5 gives
        // -1, while 37 gives customer 37. The window closes in either case, and the id is the only
        // sign of success the opener gets.
        intClienteId = r < 0 ? -1 : r;
        if (r > 0) {
            MsgBox(QStringLiteral("Se guardó el cliente número %1").arg(r), vbInformation);
            markEscapeGuardClean(this);
        }
        // The window that opened this form reads intClienteId once it closes.
        close();
        return;
    }
    default:
        return;
    }
}

// Saves the customer together with a decision, using the updateCliente call that also takes the
// value of cboActualizar and the written reason. The edited limit and term travel in the same
// ClienteDatos, so approving and changing them is one operation.
void frmClientesCargar::cmdAutorizar_Click()
{
    clsMainFunctions& mf = MainFunctions();
    ui->TabStrip1->setCurrentIndex(0);
    showPage(QStringLiteral("PF"));
    if (!commonChecks()) return;
    if (!cuitRule(ui.get())) return;
    if (!mf.ValidarCbo(ui->cboCondIva, QStringLiteral("Cond. IVA"))) return;
    if (!mf.ValidarCbo(ui->cboVendedor, QStringLiteral("Vendedor"))) return;
    ClienteDatos d;
    if (!readDatos(d, true)) return;
    if (!mf.ValidarCbo(ui->cboActualizar, QString::fromUtf8("ACCIÓN"))) return;
    // A refused or failed decision keeps the form open.
    if (m_cliente->updateCliente(intClienteId, d, mf.GetCboValor(ui->cboActualizar),
                                 ui->txtMotivoAutorizacion->toPlainText()) > 0) {
        markEscapeGuardClean(this);
        close();
    }
}

void frmClientesCargar::cmdEliminar_Click()
{
    // These three queries let the user know which kind of document prevents the deletion; any
    // result other than 0 blocks it. They come before Delete, whose refusal is less specific.
    if (m_cliente->getNotaPedidoByClienteId(intClienteId) != 0) {
        MsgBox(QStringLiteral("No se puede eliminar el cliente porque posee notas de pedido cargadas"), vbInformation);
        return;
    }
    if (m_cliente->getFacturaByClienteId(intClienteId) != 0) {
        MsgBox(QStringLiteral("No se puede eliminar el cliente porque posee facturas cargadas"), vbInformation);
        return;
    }
    if (m_cliente->getRemitoByClienteId(intClienteId) != 0) {
        MsgBox(QStringLiteral("No se puede eliminar el cliente porque posee remitos cargados"), vbInformation);
        return;
    }
    // The server has the last word: it refuses a customer that any record still uses.
    switch (m_cliente->Delete(intClienteId)) {
    case 1:
        MsgBox(QString::fromUtf8("El cliente se eliminó exitosamente"), vbInformation);
        close();
        return;
    case -2:
        MsgBox(QStringLiteral("No se puede eliminar el cliente porque otros comprobantes o registros lo utilizan"), vbInformation);
        return;
    case -20:
        MsgBox(QStringLiteral("No tiene permiso para eliminar clientes"), vbCritical);
        return;
    default:
        MsgBox(QStringLiteral("No se pudo eliminar el cliente"), vbCritical);
        return;
    }
}

// --- Sub-record editing -------------------------------------------------------------------

void frmClientesCargar::addContacto()
{
    clsMainFunctions& mf = MainFunctions();
    if (!mf.ValidarTxt(ui->txtNom, QStringLiteral("NOMBRE")) || !mf.ValidarTxt(ui->txtCargo, QStringLiteral("CARGO"))
        || !mf.ValidarTxt(ui->txtTelCont, QStringLiteral("TELEFONO")))
        return;
    if (!ui->txtEmailCont->text().trimmed().isEmpty() && !IsValidEmail(ui->txtEmailCont->text())) {
        MsgBox(QStringLiteral("La direccion de e-mail es inválida"), vbCritical);
        return;
    }
    // The address becomes compulsory when the contact is ticked to receive mail. Without the tick
    // it may be blank, but the check above still refuses a malformed one.
    if (ui->Check1->isChecked() && !mf.ValidarTxt(ui->txtEmailCont, QStringLiteral("EMAIL"))) return;
    const int envia = ui->Check1->isChecked() ? 1 : 0;
    // A non-zero index comes from editRow and sends the boxes back to that row; 0 adds a new
    // contact.
    if (vContactoIndex != 0)
        m_cliente->updateContacto(vContactoIndex, ui->txtNom->text(), ui->txtCargo->text(), ui->txtTelCont->text(),
                                  ui->txtEmailCont->text(), envia, ui->txtFecha->toPlainText());
    else
        m_cliente->addContacto(ui->txtNom->text(), ui->txtCargo->text(), ui->txtTelCont->text(), ui->txtEmailCont->text(),
                               envia, ui->txtFecha->toPlainText());
    // Ends the edit. If the index were kept, the next contact typed would replace this row instead
    // of being added.
    vContactoIndex = 0;
    for (QLineEdit* t : {ui->txtNom, ui->txtCargo, ui->txtTelCont, ui->txtEmailCont}) t->clear();
    ui->txtFecha->clear();
    ui->Check1->setChecked(false);
    ui->txtNom->setFocus();
}

// Returns the bank section to its empty state, with 0 as overdraft and -1 as city id, so the next
// reference must choose its own city. Shared by addRefBancaria and deleteRow; it does not reset
// vRefBancariasIndex, which both do themselves.
void frmClientesCargar::clearBank()
{
    ui->cboRefBanBanco->setCurrentIndex(-1);
    // When the index is -1 already, setting it again changes nothing, and text typed into the
    // combo would remain; it is emptied separately.
    ui->cboRefBanBanco->setEditText(QString());
    for (QLineEdit* t : {ui->txtRefBanSucursal, ui->txtRefBanNroCta, ui->txtRefBanTelefono, ui->txtRefBanCiudad, ui->txtRefBanCp})
        t->clear();
    ui->txtRefBanDescubierto->setText(QStringLiteral("0"));
    ui->txtCiudadRefBanco->setText(QStringLiteral("-1"));
    ui->txtRefBanCiudadLista->setVisible(false);
}

void frmClientesCargar::addRefBancaria()
{
    clsMainFunctions& mf = MainFunctions();
    if (!mf.ValidarCbo(ui->cboRefBanBanco, QStringLiteral("BANCO")) || !mf.ValidarTxt(ui->txtRefBanSucursal, QStringLiteral("SUCURSAL"))
        || !mf.ValidarTxt(ui->txtRefBanNroCta, QStringLiteral("NRO CTA")))
        return;
    // The hidden id decides, not the visible name: a city typed but not chosen from the list still
    // has -1 here and is refused.
    bool ok = false;
    const int ciudad = ui->txtCiudadRefBanco->text().toInt(&ok);
    if (!ok || ciudad == -1) {
        MsgBox(QStringLiteral("Ingrese una ciudad"), vbCritical);
        ui->txtRefBanCiudad->setFocus();
        return;
    }
    double descubierto = 0;
    // The overdraft is read before anything is added or updated, so a number that cannot be read
    // leaves the grid and the boxes as they are.
    if (!readNumberBox(ui->txtRefBanDescubierto, &descubierto)) return;
    const int banco = qint16(mf.GetCboValor(ui->cboRefBanBanco));
    if (vRefBancariasIndex != 0)
        m_cliente->udpRefBancaria(vRefBancariasIndex, banco, ui->cboRefBanBanco->currentText(), ui->txtRefBanSucursal->text(),
                                  ui->txtRefBanNroCta->text(), ui->txtRefBanTelefono->text(), ui->txtRefBanCiudad->text(),
                                  descubierto, ciudad);
    else
        m_cliente->addRefBancaria(banco, ui->cboRefBanBanco->currentText(), ui->txtRefBanSucursal->text(),
                                  ui->txtRefBanNroCta->text(), ui->txtRefBanTelefono->text(), ui->txtRefBanCiudad->text(),
                                  descubierto, ciudad);
    vRefBancariasIndex = 0;
    clearBank();
    ui->cboRefBanBanco->setFocus();
}

void frmClientesCargar::addRefMatElec()
{
    clsMainFunctions& mf = MainFunctions();
    if (!mf.ValidarTxt(ui->txtRefMatEmpresa, QStringLiteral("EMPRESA")) || !mf.ValidarTxt(ui->txtRefMatTelefono, QStringLiteral("TELEFONO")))
        return;
    // Same rule as for contacts: a non-zero index updates the row that editRow loaded, 0 adds a
    // new one, and the index returns to 0 afterwards.
    if (vRefProvElectricosIndex != 0)
        m_cliente->udtRefMaterialesElec(vRefProvElectricosIndex, ui->txtRefMatEmpresa->text(), ui->txtRefMatTelefono->text(),
                                        ui->txtRefMatDomicilio->text(), ui->txtRefMatContacto->text());
    else
        m_cliente->addRefMaterialesElec(ui->txtRefMatEmpresa->text(), ui->txtRefMatTelefono->text(),
                                        ui->txtRefMatDomicilio->text(), ui->txtRefMatContacto->text());
    vRefProvElectricosIndex = 0;
    for (QLineEdit* t : {ui->txtRefMatEmpresa, ui->txtRefMatTelefono, ui->txtRefMatDomicilio, ui->txtRefMatContacto}) t->clear();
    ui->txtRefMatEmpresa->setFocus();
}

void frmClientesCargar::addRefOtros()
{
    clsMainFunctions& mf = MainFunctions();
    if (!mf.ValidarTxt(ui->txtRefOtrosEmpresa, QStringLiteral("EMPRESA"))
        || !mf.ValidarTxt(ui->txtRefOtrosActividades, QStringLiteral("ACTIVIDADES"))
        || !mf.ValidarTxt(ui->txtRefOtrosTelefono, QStringLiteral("TELEFONO")))
        return;
    // vRefOtrosProvIndex belongs to this section alone, so an edit in progress in another grid is
    // not affected by this add.
    if (vRefOtrosProvIndex != 0)
        m_cliente->updRefOtros(vRefOtrosProvIndex, ui->txtRefOtrosEmpresa->text(), ui->txtRefOtrosActividades->text(),
                               ui->txtRefOtrosTelefono->text(), ui->txtRefOtrosDomicilio->text(), ui->txtRefotrosContacto->text());
    else
        m_cliente->addRefOtros(ui->txtRefOtrosEmpresa->text(), ui->txtRefOtrosActividades->text(), ui->txtRefOtrosTelefono->text(),
                               ui->txtRefOtrosDomicilio->text(), ui->txtRefotrosContacto->text());
    vRefOtrosProvIndex = 0;
    for (QLineEdit* t : {ui->txtRefOtrosEmpresa, ui->txtRefOtrosActividades, ui->txtRefOtrosTelefono, ui->txtRefOtrosDomicilio,
                         ui->txtRefotrosContacto})
        t->clear();
    ui->txtRefOtrosEmpresa->setFocus();
}

void frmClientesCargar::addAutorizado()
{
    clsMainFunctions& mf = MainFunctions();
    if (!mf.ValidarTxt(ui->txtAutNombre, QStringLiteral("NOMBRE")) || !mf.ValidarTxt(ui->txtAutDomicilio, QStringLiteral("DOMICILIO"))
        || !mf.ValidarTxt(ui->txtAutDni, QStringLiteral("DNI")))
        return;
    // The signature box is not checked above, so an authorised person can be stored without it;
    // name, address and DNI are required.
    if (vRefAutorizado != 0)
        m_cliente->updAutorizacion(vRefAutorizado, ui->txtAutNombre->text(), ui->txtAutDomicilio->text(), ui->txtAutDni->text(),
                                   ui->txtAutFirma->text());
    else
        m_cliente->addAutorizacion(ui->txtAutNombre->text(), ui->txtAutDomicilio->text(), ui->txtAutDni->text(),
                                   ui->txtAutFirma->text());
    vRefAutorizado = 0;
    for (QLineEdit* t : {ui->txtAutNombre, ui->txtAutDomicilio, ui->txtAutDni, ui->txtAutFirma}) t->clear();
    ui->txtAutNombre->setFocus();
}

void frmClientesCargar::addCargoFijo()
{
    clsMainFunctions& mf = MainFunctions();
    if (!mf.ValidarCbo(ui->cboCargoFijos, QStringLiteral("cargo fijo")) || !mf.ValidarTxt(ui->txtTasa, QStringLiteral("tasa"))) return;
    Currency tasa;
    // The rate must be readable before the duplicate check and the add. The markers set in the
    // constructor make this box refuse bad numbers like the others.
    if (!readAmountBox(ui->txtTasa, &tasa)) return;
    const int id = mf.GetCboValor(ui->cboCargoFijos);
    // A charge can appear once per customer. To change its rate, the row has to be deleted and
    // added again, since this grid has no editing.
    if (m_cliente->getExistCargoById(id)) {
        MsgBox(QStringLiteral("El cargo ya se encuentra cargado"), vbInformation);
        return;
    }
    m_cliente->addCargo(id, tasa, ui->cboCargoFijos->currentText());
}

void frmClientesCargar::addFormaPago()
{
    clsMainFunctions& mf = MainFunctions();
    if (!mf.ValidarCbo(ui->cboFormaCobro, QStringLiteral("FORMA DE PAGO"))) return;
    const int id = qint16(mf.GetCboValor(ui->cboFormaCobro));
    // Despite the name, true means that the payment form may be added; false ends here and leaves
    // the grid as it is.
    if (!m_cliente->chekFormaPagoExiste(id)) return;
    m_cliente->addFormaPago(id, ui->cboFormaCobro->currentText());
}

// Loads the current row of the named grid into the boxes of its section and remembers the row's
// Index, which turns the next add into an update. With row 3 of the contacts loaded,
// vContactoIndex is 3 and addContacto calls updateContacto(3, ...). An unknown grid, another kind
// of model or no current row does nothing.
void frmClientesCargar::editRow(const QString& grid)
{
    auto* g = findChild<QTableView*>(grid);
    auto* t = g ? qobject_cast<SubRecordTable*>(g->model()) : nullptr;
    if (!t || t->currentRow() < 0) return;
    const int r = t->currentRow();
    // Columns are addressed by caption, accents included: "Teléfono" in the references but
    // "Telefono" in the contacts. A caption changed in the table has to be changed here as well.
    auto v = [&](const char* c) { return CStr(t->value(r, QString::fromUtf8(c))); };
    const int key = t->value(r, QStringLiteral("Index")).toInt();
    if (grid == QLatin1String("grdCont")) {
        ui->txtNom->setText(v("Nombre"));
        ui->txtCargo->setText(v("Cargo"));
        ui->txtTelCont->setText(v("Telefono"));
        ui->txtEmailCont->setText(v("e-mail"));
        ui->txtFecha->setPlainText(v("Observación"));
        ui->Check1->setChecked(t->value(r, QStringLiteral("intEnviarMail")).toInt() == 1);
        vContactoIndex = key;
    } else if (grid == QLatin1String("grdrefbancaria")) {
        MainFunctions().setComboBox(ui->cboRefBanBanco, t->value(r, QStringLiteral("ID")).toInt());
        ui->txtRefBanSucursal->setText(v("Sucursal"));
        ui->txtRefBanTelefono->setText(v("Teléfono"));
        ui->txtRefBanNroCta->setText(v("Nro Cta"));
        // In the bank table the "Domicilio" column holds the city's name, which is what
        // addRefBancaria passes in that position.
        ui->txtRefBanCiudad->setText(v("Domicilio"));
        ui->txtRefBanDescubierto->setText(v("Descubierto"));
        // Brings back the id that goes with the city name. Without it the hidden box would keep
        // the id of the last city chosen, or -1, and the update would store the wrong city or be
        // refused.
        ui->txtCiudadRefBanco->setText(v("CiudadId"));
        vRefBancariasIndex = key;
    } else if (grid == QLatin1String("grdmatelectricos")) {
        ui->txtRefMatEmpresa->setText(v("Empresa"));
        ui->txtRefMatTelefono->setText(v("Teléfono"));
        ui->txtRefMatDomicilio->setText(v("Domicilio"));
        ui->txtRefMatContacto->setText(v("Contacto"));
        vRefProvElectricosIndex = key;
    } else if (grid == QLatin1String("grdotrosrubros")) {
        ui->txtRefOtrosEmpresa->setText(v("Empresa"));
        ui->txtRefOtrosActividades->setText(v("Actividad"));
        ui->txtRefOtrosTelefono->setText(v("Teléfono"));
        ui->txtRefOtrosDomicilio->setText(v("Domicilio"));
        ui->txtRefotrosContacto->setText(v("Contacto"));
        vRefOtrosProvIndex = key;
    } else if (grid == QLatin1String("grdautorizacion")) {
        ui->txtAutNombre->setText(v("Nombre"));
        ui->txtAutDomicilio->setText(v("Domicilio"));
        ui->txtAutDni->setText(v("DNI"));
        ui->txtAutFirma->setText(v("Firma"));
        vRefAutorizado = key;
    }
}

// Removes the current row of the named grid through m_cliente, whose delete methods receive no row
// number. Connected in setUp to the deleteClicked signal of all seven tables.
void frmClientesCargar::deleteRow(const QString& grid)
{
    auto* g = findChild<QTableView*>(grid);
    auto* t = g ? qobject_cast<SubRecordTable*>(g->model()) : nullptr;
    if (!t || t->currentRow() < 0) return;
    // Read before the deletion, as the row is gone afterwards. A table without an "Index" column
    // gives 0, which matches no edit.
    const int key = t->columnIndex(QStringLiteral("Index")) >= 0 ? t->value(t->currentRow(), QStringLiteral("Index")).toInt() : 0;
    // Removing the row being edited ends its edit: the boxes empty and the next add makes a new row.
    if (grid == QLatin1String("grdCont")) {
        m_cliente->deleteContacto();
        // Deleting a different row leaves the edit alone: with row 3 in the boxes, removing row 2
        // keeps vContactoIndex at 3. The test for 0 matters because 0 is also the value for no
        // edit, and a match on it would wipe a new contact being typed.
        if (key != 0 && key == vContactoIndex) {
            vContactoIndex = 0;
            for (QLineEdit* b : {ui->txtNom, ui->txtCargo, ui->txtTelCont, ui->txtEmailCont}) b->clear();
            ui->txtFecha->clear();
            ui->Check1->setChecked(false);
        }
    } else if (grid == QLatin1String("grdrefbancaria")) {
        m_cliente->deleteRefBancaria();
        // clearBank also resets the hidden city id, so the boxes do not keep the deleted
        // reference's city for the next one.
        if (key != 0 && key == vRefBancariasIndex) {
            vRefBancariasIndex = 0;
            clearBank();
        }
    } else if (grid == QLatin1String("grdmatelectricos")) {
        m_cliente->deleteRefProvMatElectricos();
        if (key != 0 && key == vRefProvElectricosIndex) {
            vRefProvElectricosIndex = 0;
            for (QLineEdit* b : {ui->txtRefMatEmpresa, ui->txtRefMatTelefono, ui->txtRefMatDomicilio, ui->txtRefMatContacto}) b->clear();
        }
    } else if (grid == QLatin1String("grdotrosrubros")) {
        m_cliente->deleteRefOtrosProv();
        if (key != 0 && key == vRefOtrosProvIndex) {
            vRefOtrosProvIndex = 0;
            for (QLineEdit* b : {ui->txtRefOtrosEmpresa, ui->txtRefOtrosActividades, ui->txtRefOtrosTelefono,
                                 ui->txtRefOtrosDomicilio, ui->txtRefotrosContacto})
                b->clear();
        }
    } else if (grid == QLatin1String("grdautorizacion")) {
        m_cliente->deleteAutorizado();
        if (key != 0 && key == vRefAutorizado) {
            vRefAutorizado = 0;
            for (QLineEdit* b : {ui->txtAutNombre, ui->txtAutDomicilio, ui->txtAutDni, ui->txtAutFirma}) b->clear();
        }
    } else if (grid == QLatin1String("grdCargoFijos")) {
        // Charges and payment forms have no edit in progress to end, so removing the row is
        // enough.
        m_cliente->deleteCargoFijo();
    } else if (grid == QLatin1String("grdFormaPago")) {
        m_cliente->deleteFormaPago();
    }
}

} // namespace qv
