/*
 * Creates, edits or deletes one supplier, by vAccion 1, 2 or 3, with intId naming the supplier for
 * the last two. The first show runs initForm, which builds the data object m_proveedor, fills the
 * lists and loads the supplier. Contacts, bank references, discounts and prizes live in tables of
 * m_proveedor, and the small forms beside the grids change those tables. cmdGuardar_Click
 * validates the boxes, gathers them with readDatos and passes them to Add or update. The city is
 * kept as an id beside its text, and the save compares the two.
 */
#include "suppliers/frmProveedorCargar.h"
#include "ui_frmProveedorCargar.h"

#include "core/EnterAsTab.h"
#include "core/EscapeGuard.h"
#include "core/FormControls.h"
#include "core/GridSort.h"
#include "core/InputBoxes.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/WindowRegistry.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "core/modFunciones.h"
#include "core/modConectErrors.h"
#include "suppliers/clsAppProveedoresProveedores.h"

#include <QKeyEvent>
#include <QLocale>
#include <cmath>

namespace qv {

namespace {

// Text that is not an amount counts as zero. The save gets here after checkNumberBoxes has
// accepted the boxes.
Currency amountOf(const QLineEdit* t)
{
    Currency c;
    return parseAmount(t->text(), &c) ? c : Currency();
}

// A whole number of days: the nearest, a half going to the even neighbour.
int daysOf(const QLineEdit* t)
{
    // With the default rounding mode 2.5 days become 2 and 3.5 become 4; text that is not a number
    // gives 0.
    double d = 0;
    return parseNumber(t->text(), &d) ? int(std::nearbyint(d)) : 0;
}

// Shared by the key filter, which stops typing at this length, and by readDatos, which cuts longer
// text.
constexpr int kObservacionMax = 2000;

} // namespace

frmProveedorCargar::frmProveedorCargar(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::frmProveedorCargar>())
{
    ui->setupUi(this);
    // Each tab carries a two-letter key that showPage matches, so pages are found by key and not
    // by position. The tabs are added before the signal is connected, because adding the first one
    // already emits a change of tab.
    const struct { const char* caption; const char* key; } tabs[] = {
        {"Proveedor", "PR"}, {"Datos Bancarios", "DB"}, {"Descuentos y Premios", "PM"}, {"Información de Pago", "FP"}};
    for (const auto& t : tabs)
        ui->TabStrip1->setTabData(ui->TabStrip1->addTab(QString::fromUtf8(t.caption)), QString::fromLatin1(t.key));
    connect(ui->TabStrip1, &QTabBar::currentChanged, this, [this](int i) {
        if (i >= 0) showPage(ui->TabStrip1->tabData(i).toString());
    });

    ui->cmdEliminar->setVisible(false);
    ui->lstCodPostal->setVisible(false);
    ui->txtCiudadLista->setVisible(false);
    for (QListWidget* l : {ui->lstCodPostal, ui->txtCiudadLista}) l->setMaximumHeight(110);
    // The province cannot be picked by hand; setCiudad sets it from the chosen city.
    ui->cboProv->setEnabled(false);
    // The id is the length of the period in months, which is why Semestral is 6 and there is no 5.
    const struct { const char* text; int id; } periodos[] = {
        {"Mensual", 1}, {"Bimestral", 2}, {"Trimestral", 3}, {"Cuatrimestral", 4}, {"Semestral", 6}};
    for (const auto& p : periodos) ui->cboPeriodo->addItem(QString::fromLatin1(p.text), p.id);
    ui->cboPeriodo->setCurrentIndex(-1);
    // Rows cannot be selected; the choice is made with the check boxes that initForm adds.
    ui->lstFormasPago->setSelectionMode(QAbstractItemView::NoSelection);

    installEnterAsTab(this);
    // Rates, amounts and days: what is not one is refused in words and the box keeps its value.
    const struct { QLineEdit* box; const char* campo; int rules; } numeros[] = {
        {ui->txtDto, "Dto.", NumberDecimals}, {ui->txtAlicRet, "Alic. Ret", NumberDecimals},
        {ui->txtCantDiasVtoFactura, "Cant. de Días Vto Factura", NumberWhole}, {ui->txtDtoDto, "Dto.", NumberDecimals},
        {ui->txtMetaPremio, "Meta", NumberDecimals}, {ui->txtPremio, "Premio", NumberDecimals}};
    // Marking a box with its field name and rule lets checkNumberBoxes find it at save time and
    // name it in the message.
    for (const auto& n : numeros) {
        markNumberBox(n.box, QString::fromUtf8(n.campo), n.rules);
        wireTxtNumber(n.box);
    }
    wireComboFilter(ui->cboRefBanBanco);
    // These controls have key or focus behaviour of their own, handled in eventFilter.
    for (QObject* o : {static_cast<QObject*>(ui->txtCiudad), static_cast<QObject*>(ui->txtCp),
                       static_cast<QObject*>(ui->lstCodPostal), static_cast<QObject*>(ui->txtCiudadLista),
                       static_cast<QObject*>(ui->txtFecha), static_cast<QObject*>(ui->txtNom),
                       static_cast<QObject*>(ui->txtObs)})
        o->installEventFilter(this);

    // The lists open as a city's name or postal code is typed, never when a chosen city writes them.
    wireTypedLookup(ui->txtCiudad, ui->txtCiudadLista, [this] { searchCity(ui->txtCiudad, ui->txtCiudadLista, QStringLiteral("getCiudadByNombreLike")); });
    wireTypedLookup(ui->txtCp, ui->lstCodPostal, [this] { searchCity(ui->txtCp, ui->lstCodPostal, QStringLiteral("getCiudadByCodPostalLike")); });
    // Moving through either list applies the city at once, so the boxes follow the highlighted
    // row.
    connect(ui->lstCodPostal, &QListWidget::currentRowChanged, this, [this] { cityListChoice(ui->lstCodPostal); });
    connect(ui->txtCiudadLista, &QListWidget::currentRowChanged, this, [this] { cityListChoice(ui->txtCiudadLista); });
    // The row is already current on a double click, so no row change would fire; the choice is
    // applied directly and the list closed.
    for (QListWidget* l : {ui->lstCodPostal, ui->txtCiudadLista})
        connect(l, &QListWidget::itemDoubleClicked, this, [this, l] {
            cityListChoice(l);
            l->setVisible(false);
        });
    connect(ui->cboRetencion, &QComboBox::currentIndexChanged, this, [this] { guard([this] { retencionChanged(); }); });

    // The save writes into boxes (the CUIT formatted) before it may refuse, some refusals with the
    // information icon: typed data count as stored only once a save stored them.
    installEscapeGuard(this);
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { guard([this] { cmdGuardar_Click(); }); });
    connect(ui->cmdEliminar, &QPushButton::clicked, this, [this] { guard([this] { cmdEliminar_Click(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->cmdAgrContac, &QPushButton::clicked, this, [this] { addContacto(); });
    connect(ui->Command2, &QPushButton::clicked, this, [this] { addRefBancaria(); });
    connect(ui->Command1, &QPushButton::clicked, this, [this] { addDto(); });
    connect(ui->Command3, &QPushButton::clicked, this, [this] { addPremio(); });
    // The discount grid is left out: discounts are added and deleted but not edited, and editRow
    // has no branch for them.
    for (QTableView* g : {ui->grdCont, ui->grdrefbancaria, ui->grdPremios})
        connect(g, &QTableView::doubleClicked, this, [this, g] { editRow(g->objectName()); });
}

frmProveedorCargar::~frmProveedorCargar() = default;

void frmProveedorCargar::guard(const std::function<void()>& f) { runGuarded(f); }

void frmProveedorCargar::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // vAccion and intId are set after construction, so the loading waits for the first show and is
    // not repeated by later ones.
    if (m_loaded) return;
    m_loaded = true;
    guard([this] { initForm(); });
    // In delete mode the fields are disabled, so the name box is given the focus just when
    // creating or editing.
    if (vAccion == 1 || vAccion == 2) ui->txtNombre->setFocus();
}

void frmProveedorCargar::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // Puts the cursor in the name box when the window becomes active with no focused control. The
    // focusWidget test keeps a user who comes back from another window in the box they had left.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && (vAccion == 1 || vAccion == 2)
        && ui->frmProv->isVisible() && !ui->txtNombre->hasFocus() && !focusWidget())
        ui->txtNombre->setFocus();
}

void frmProveedorCargar::closeEvent(QCloseEvent* e)
{
    QWidget::closeEvent(e);
    // A new opening starts afresh: the shared instance goes with its window.
    if (WindowRegistry::instance().existingShared(QStringLiteral("frmProveedorCargar")) == this) deleteLater();
}

void frmProveedorCargar::showPage(const QString& key)
{
    const struct { const char* key; QWidget* page; } pages[] = {
        {"PR", ui->frmProv}, {"DB", ui->frmDatosBancarios}, {"PM", ui->frmPremios}, {"FP", ui->frmFormasPago}};
    // Exactly the page whose key matches is shown; an unknown key would hide all four.
    for (const auto& p : pages) p.page->setVisible(key == QLatin1String(p.key));
    if (key == QLatin1String("PR") && (vAccion == 1 || vAccion == 2)) ui->txtNombre->setFocus();
}

// --- Set-up -------------------------------------------------------------------------------------

void frmProveedorCargar::initForm()
{
    // Runs at the first show and again after a new supplier is saved, so it must bring every piece
    // of state back to its start. The order matters: the grids and lists come first, then the
    // resets, then the supplier's data, which select entries in the filled combos, and the city
    // last.
    clsMainFunctions& mf = MainFunctions();
    // A fresh object starts with its own sub-record tables, so the contacts or prizes of the
    // supplier just saved do not pass to the next one.
    m_proveedor = std::make_unique<clsAppProveedoresProveedores>();
    m_proveedor->IniciaGrillaContactos(ui->grdCont);
    m_proveedor->IniciaGrillaDtos(ui->grdDto);
    m_proveedor->IniciaGrillaReferenciaBancaria(ui->grdrefbancaria);
    m_proveedor->IniciaGrillaPremios(ui->grdPremios);
    m_proveedor->IniciaRdsPremiosEliminar();
    const struct { QTableView* g; SubRecordTable* t; } grids[] = {
        {ui->grdCont, m_proveedor->rsContactos()}, {ui->grdDto, m_proveedor->rsDtos()},
        {ui->grdrefbancaria, m_proveedor->rsReferenciasBancarias()}, {ui->grdPremios, m_proveedor->rsPremios()}};
    // The grid's name is captured and deleteRow looks the grid up by it. Connecting again on a
    // later set-up is right because the tables then belong to the new m_proveedor.
    for (const auto& g : grids) {
        const QString name = g.g->objectName();
        connect(g.t, &SubRecordTable::deleteClicked, this, [this, name] { deleteRow(name); });
    }

    const struct { QComboBox* c; const char* proc; } lists[] = {
        {ui->cboProv, "getProvincias"}, {ui->cboCondIva, "getCondIva"}, {ui->cboTipo, "getTipoProveedor"},
        {ui->cboMoneda, "getMonedas"}, {ui->cboIdentProv, "getIdentificadorComprador"}, {ui->cboRefBanBanco, "getBancos"}};
    for (const auto& l : lists) mf.llenacbo(l.c, QString::fromLatin1(l.proc));
    // Pesos are no row of the currencies: a supplier in pesos stores no currency (id 0).
    ui->cboMoneda->addItem(QStringLiteral("PESOS"), 0);
    // Adding PESOS must not leave a currency preselected; editing sets it afterwards from the
    // stored data.
    ui->cboMoneda->setCurrentIndex(-1);
    mf.llenaLst(ui->lstFormasPago, QStringLiteral("getFormaDeCobroCompraAsignar"));
    // The entries are made checkable here, after the list is filled, and start unticked. Filling
    // it again would bring plain entries back, so the two steps belong together.
    for (int i = 0; i < ui->lstFormasPago->count(); ++i) {
        QListWidgetItem* it = ui->lstFormasPago->item(i);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
    mf.llenacbo(ui->cboInfoPago, QStringLiteral("getDescripcionFormaPago"));
    {
        // Without the blocker, filling the combo would fire retencionChanged and its database
        // query before the user has chosen anything.
        const QSignalBlocker b(ui->cboRetencion);
        mf.llenacbo(ui->cboRetencion, QStringLiteral("getComprasTipoRetencion"));
    }
    mf.llenacbo(ui->cboGrupo, QStringLiteral("getProveedoresGrupos"));
    // Id 0 stands for no group. The entry is added last and then selected, so a new supplier
    // starts without one.
    ui->cboGrupo->addItem(QStringLiteral("-- SIN GRUPO --"), 0);
    ui->cboGrupo->setCurrentIndex(ui->cboGrupo->count() - 1);

    ui->cboMesPremio->clear();
    // The month names are Argentine Spanish whatever the system's language; the id is the month
    // number, so March is 3.
    const QLocale es(QLocale::Spanish, QLocale::Argentina);
    for (int m = 1; m <= 12; ++m) ui->cboMesPremio->addItem(es.standaloneMonthName(m), m);
    ui->cboMesPremio->setCurrentIndex(-1);
    ui->cboPeriodo->setCurrentIndex(-1);

    for (QLineEdit* t : {ui->txtTel, ui->txtTelCont, ui->txtRefBanTelefono, ui->txtRefBanDescubierto}) SetNumericOnly(t);
    // Empty numeric boxes are given 0 so that they pass as numbers; a box with a value keeps it.
    for (QLineEdit* t : {ui->txtDto, ui->txtAlicRet, ui->txtCantDiasVtoFactura, ui->txtDtoDto, ui->txtMetaPremio,
                         ui->txtPremio, ui->txtRefBanDescubierto})
        if (t->text().isEmpty()) t->setText(QStringLiteral("0"));
    // Index 0 means no row is being edited, so the next press of an add button creates a row.
    vContactoIndex = vBancoIndex = vPremioIndex = 0;
    // The id and the name of the chosen city are reset together, since the save compares the typed
    // text with that name.
    intCiudadId = 0;
    ciudadElegida.clear();
    ui->TabStrip1->setCurrentIndex(0);
    showPage(QStringLiteral("PR"));

    // Filled by setFormToEdit through a reference. For a new supplier it stays 0 and setCiudad
    // returns at once.
    int ciudad = 0;
    if (vAccion == 2 || vAccion == 3) {
        // A supplier that is not found ends the set-up here: saving is disabled, and the delete
        // button stays hidden because it is revealed further down.
        if (!m_proveedor->setFormToEdit(intId, this, ciudad)) {
            MsgBox(QStringLiteral("El proveedor %1 no existe").arg(intId), vbExclamation);
            ui->cmdGuardar->setEnabled(false);
            return;
        }
    }
    if (vAccion == 3) {
        // Deletion shows the data read-only, with the delete button in place of the save button.
        for (QWidget* w : {ui->Frame1, ui->Frame2, ui->Frame4, ui->Frame5}) w->setEnabled(false);
        ui->cmdEliminar->setVisible(true);
        ui->cmdGuardar->setVisible(false);
    }
    // Comes after the reset of intCiudadId, which would otherwise wipe the loaded city, and after
    // cboProv is filled, which it selects from.
    setCiudad(ciudad);
}

void frmProveedorCargar::retencionChanged()
{
    // The rate box is enabled when trtTieneAlic of the chosen withholding type is neither null nor
    // 0. With no selection or no matching row it stays as it was, and its text is not touched in
    // any case.
    const int i = ui->cboRetencion->currentIndex();
    if (i < 0) return;
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProveedorTipoRetencionById"), {ui->cboRetencion->itemData(i).toInt()});
    if (rs.RecordCount() == 0) return;
    rs.MoveFirst();
    ui->txtAlicRet->setEnabled(!rs["trtTieneAlic"].isNull() && CLng(rs["trtTieneAlic"]) != 0);
}

// --- City and postal-code lookup ----------------------------------------------------------------

void frmProveedorCargar::setCiudad(int id)
{
    // An id of 0 or one without a row changes nothing, so a city chosen earlier stays.
    if (id == 0) return;
    Recordset rs = CallProcedureRecordset(QStringLiteral("getCiudadByCiudadId"), {id});
    if (rs.RecordCount() == 0) return;
    rs.MoveFirst();
    // The id and the trimmed name are stored as a pair; cmdGuardar_Click later accepts the city if
    // the box still reads like this name.
    intCiudadId = id;
    ciudadElegida = CStr(rs["cddDesc"]).trimmed();
    ui->txtCp->setText(CStr(rs["cddCodigo"]));
    ui->txtCiudad->setText(CStr(rs["cddDesc"]));
    // A city without a province leaves the combo as it is.
    if (!rs["prvProvinciaId"].isNull()) MainFunctions().setComboBox(ui->cboProv, CLng(rs["prvProvinciaId"]));
}

void frmProveedorCargar::searchCity(QLineEdit* box, QListWidget* list, const QString& procedure)
{
    // One letter would match too many cities, so the lookup starts at two characters; below that
    // the list is left as it is.
    if (box->text().size() < 2) return;
    guard([&] {
        // Refilling changes the current row. Unblocked, that would reach cityListChoice, which
        // would apply a city or clear the text while the user is still typing.
        const QSignalBlocker b(list);
        MainFunctions().llenaLst(list, procedure, QVariantList{box->text()});
    });
    // An empty result hides the list, so a Down key then stays in the box.
    list->setVisible(list->count() > 0);
}

void frmProveedorCargar::cityListChoice(QListWidget* list)
{
    // The item carries the city's id as user data. With no current row the city box is emptied.
    if (QListWidgetItem* it = list->currentItem()) guard([&] { setCiudad(it->data(Qt::UserRole).toInt()); });
    else ui->txtCiudad->clear();
}

bool frmProveedorCargar::eventFilter(QObject* o, QEvent* e)
{
    const struct { QLineEdit* box; QListWidget* list; } boxes[] = {
        {ui->txtCiudad, ui->txtCiudadLista}, {ui->txtCp, ui->lstCodPostal}};
    for (const auto& b : boxes) {
        if (o != b.box) continue;
        // Down moves from the box into its open list. Returning true consumes the key, so the box
        // does not handle it too.
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Down && b.list->isVisible()) {
            b.list->setFocus();
            return true;
        }
        // Queued so that the selection is made after the focus event, where a click would
        // otherwise clear it.
        if (e->type() == QEvent::FocusIn) QMetaObject::invokeMethod(b.box, "selectAll", Qt::QueuedConnection);
    }
    for (QListWidget* l : {ui->lstCodPostal, ui->txtCiudadLista}) {
        if (o != l) continue;
        // Entering the list selects its first row. If row 0 is already current, setting it again
        // emits no signal, so the choice is applied directly.
        if (e->type() == QEvent::FocusIn && l->count() > 0) {
            if (l->currentRow() == 0) cityListChoice(l);
            else l->setCurrentRow(0);
        }
        // Leaving the list closes it, whether or not a city was taken.
        if (e->type() == QEvent::FocusOut) l->setVisible(false);
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            // Enter closes the list and returns to the city box; true stops the key from
            // travelling on. The postal-code list applies its current row once more, while the
            // city list relies on the row change having done so.
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                if (l == ui->lstCodPostal && l->currentItem())
                    guard([&] { setCiudad(l->currentItem()->data(Qt::UserRole).toInt()); });
                l->setVisible(false);
                ui->txtCiudad->setFocus();
                return true;
            }
        }
    }
    if (o == ui->txtFecha) {
        // The contact's note grows while it is being typed.
        if (e->type() == QEvent::FocusIn) ui->txtFecha->setFixedSize(181, 75);
        if (e->type() == QEvent::FocusOut) ui->txtFecha->setFixedSize(91, 19);
    }
    // Escape in the contact's name box leads to the save button and is consumed here.
    if (o == ui->txtNom && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        ui->cmdGuardar->setFocus();
        return true;
    }
    if (o == ui->txtObs && e->type() == QEvent::KeyPress) {
        // The notes hold at most 2000 characters.
        const auto* k = static_cast<QKeyEvent*>(e);
        // Only printable characters are stopped, so deleting and moving still work in full notes,
        // and typing over a selection is allowed because it replaces text. Pasted text is not
        // caught here; readDatos cuts it to the limit.
        if (!k->text().isEmpty() && k->text().at(0).isPrint() && ui->txtObs->toPlainText().size() >= kObservacionMax
            && !ui->txtObs->textCursor().hasSelection())
            return true;
    }
    return QWidget::eventFilter(o, e);
}

// --- Save and delete ----------------------------------------------------------------------------

bool frmProveedorCargar::validarGuardar()
{
    // Checks stop at the first failure, which is reported to the user, so the order here is the
    // order in which messages appear. Nothing is stored yet, though the document number may be
    // rewritten in its formatted form.
    if (!checkNumberBoxes(this)) return false;
    clsMainFunctions& mf = MainFunctions();
    if (!mf.ValidarTxt(ui->txtNombre, QStringLiteral("nombre"))) return false;
    if (!mf.ValidarCbo(ui->cboIdentProv, QStringLiteral("TIPO DOC"))) return false;
    if (!mf.ValidarTxt(ui->txtCuit, QStringLiteral("Nro DOC"))) return false;
    if (!mf.ValidarCbo(ui->cboCondIva, QStringLiteral("Cond. IVA"))) return false;
    if (!mf.ValidarCbo(ui->cboTipo, QStringLiteral("Tipo de Proveedor"))) return false;
    const int tipo = mf.GetCboValor(ui->cboIdentProv);
    // Just these two document types go through ValidateCuit; for the others it is enough that the
    // number is not empty.
    if (tipo == 80 || tipo == 86) {
        QString cuit = ui->txtCuit->text();
        bool ok = false;
        // A number without its eleven digits stays as typed, to be corrected.
        const QString formatted = ValidateCuit(cuit, ok);
        // The formatted text is shown before ok is tested, so a number that formats but fails the
        // check is displayed formatted too.
        if (!formatted.isEmpty()) ui->txtCuit->setText(formatted);
        if (!ok) {
            MsgBox(QStringLiteral("ERROR AL VERIFICAR EL NRO DE CUIT"), vbCritical);
            ui->txtCuit->setFocus();
            return false;
        }
    }
    // The e-mail is optional; blanks count as empty.
    if (!ui->txtEmail->text().trimmed().isEmpty() && !IsValidEmail(ui->txtEmail->text())) {
        MsgBox(QString::fromUtf8("La direccion de e-mail es inválida"), vbCritical);
        ui->TabStrip1->setCurrentIndex(0);
        ui->txtEmail->setFocus();
        return false;
    }
    return true;
}

bool frmProveedorCargar::validarNuevo()
{
    // Despite its name, chekProveedorExisteNombre returns true when the name may be used. A new
    // supplier has no id yet, so 0 is passed.
    if (m_proveedor->chekProveedorExisteNombre(0, ui->txtNombre->text().trimmed())) return true;
    MsgBox(QStringLiteral("El nombre de proveedor ya existe"), vbInformation);
    ui->txtNombre->setFocus();
    return false;
}

bool frmProveedorCargar::validarEditar()
{
    // The same test as in validarNuevo, with true again meaning the name may be used, but with the
    // id of the supplier being edited.
    if (m_proveedor->chekProveedorExisteNombre(intId, ui->txtNombre->text().trimmed())) return true;
    MsgBox(QStringLiteral("El nombre de proveedor ya existe"), vbInformation);
    ui->txtNombre->setFocus();
    return false;
}

ProveedorDatos frmProveedorCargar::readDatos()
{
    // Copies the boxes as they stand, without checks, so validarGuardar must have passed first.
    // Contacts, bank references, discounts and prizes are not among these fields; they stay in the
    // tables of m_proveedor.
    clsMainFunctions& mf = MainFunctions();
    ProveedorDatos d;
    d.strNombre = ui->txtNombre->text();
    d.strDireccion = ui->txtDir->text();
    d.strTelefono = ui->txtTel->text();
    // The city is stored by id and not by the text in the box, which is why the save sets
    // intCiudadId to 0 when the text does not match.
    d.cliLocalidad = intCiudadId;
    d.cliCp = ui->txtCp->text();
    d.cliNroIngBruto = ui->txtIngBruto->text();
    d.prvTipoDoc = mf.GetCboValor(ui->cboIdentProv);
    d.strCuit = ui->txtCuit->text();
    d.cliDto = amountOf(ui->txtDto);
    d.prvProvinciaId = mf.GetCboValor(ui->cboProv);
    d.intCondIva = mf.GetCboValor(ui->cboCondIva);
    d.mail = ui->txtEmail->text();
    d.web = ui->txtWeb->text();
    // The final limit for the notes, which also covers text that was pasted or loaded.
    d.strObserva = ui->txtObs->toPlainText().left(kObservacionMax);
    d.strRep = ui->txtRep->text();
    d.prvTipoProveedor = mf.GetCboValor(ui->cboTipo);
    d.intHabilitado = ui->chkDeshabilitar->isChecked() ? 1 : 0;
    d.intMoneda = mf.GetCboValor(ui->cboMoneda);
    d.txtTelefono1 = ui->txtTel1->text();
    d.txtTelefono2 = ui->txtTel2->text();
    d.pCantDias = daysOf(ui->txtCantDiasVtoFactura);
    d.intDescFormaPago = mf.GetCboValor(ui->cboInfoPago);
    // The ticked payment methods travel as one XML text built from the list, with FormaID as the
    // field name.
    d.XMLFormaCobro = mf.GeneraXMLFromLst(ui->lstFormasPago, {QStringLiteral("FormaID")}, {});
    d.intPercep = mf.GetCboValor(ui->cboRetencion);
    d.curPerc = amountOf(ui->txtAlicRet);
    d.prvImportador = ui->chkImportador->isChecked() ? 1 : 0;
    d.pgprGrupoId = mf.GetCboValor(ui->cboGrupo);
    return d;
}

void frmProveedorCargar::cmdGuardar_Click()
{
    // The required boxes are on the first page, so it is brought to the front before a refusal
    // moves the focus there. showPage is called as well because the tab bar emits nothing when tab
    // 0 is already current.
    ui->TabStrip1->setCurrentIndex(0);
    showPage(QStringLiteral("PR"));
    if (!validarGuardar()) return;
    // A city typed and not chosen from the list (one not loaded yet) is not stored: the supplier
    // can still be finished without it, once the clerk knows.
    const QString ciudad = ui->txtCiudad->text().trimmed();
    // The text counts as chosen if it equals the picked name apart from case and outer blanks.
    // After picking Rosario, "ROSARIO" passes, while "Rosario Sur" leads to the question below. An
    // empty box asks nothing.
    const bool sinCiudad = !ciudad.isEmpty() && (intCiudadId == 0 || ciudad.compare(ciudadElegida, Qt::CaseInsensitive) != 0);
    if (sinCiudad) {
        if (MsgBox(QStringLiteral("La ciudad \"%1\" no se eligió de la lista de ciudades: el proveedor se guardará sin ciudad. "
                                  "Puede cargarla en Ciudades y elegirla al modificar el proveedor.\n¿Guarda el proveedor sin ciudad?")
                       .arg(ciudad),
                   vbYesNo + vbQuestion) != vbYes) {
            ui->txtCiudad->setFocus();
            return;
        }
        // Drops the id of a city picked earlier, which no longer matches the text and would
        // otherwise be stored.
        intCiudadId = 0;
    }
    const QString aviso = sinCiudad ? QStringLiteral(" (sin ciudad)") : QString();
    if (vAccion == 1) {
        if (!validarNuevo()) return;
        // A positive result is the new supplier's number; 0 or less is an error code that
        // mensajeError turns into text.
        const int r = m_proveedor->Add(readDatos());
        if (r <= 0) {
            // The window keeps everything typed, so that the user can correct and save again.
            MsgBox(clsAppProveedoresProveedores::mensajeError(r, true, m_proveedor->detalleError()), vbInformation);
            // This code is the one refusal that sends the cursor back to the name box.
            if (r == -4) ui->txtNombre->setFocus();
            return;
        }
        MsgBox(QStringLiteral("Proveedor Nro %1 guardado correctamente%2").arg(r).arg(aviso), vbInformation);
        // The guard is marked clean once the data are stored and before the boxes are emptied, so
        // the entry just saved no longer counts as unsaved typing.
        markEscapeGuardClean(this);
        MainFunctions().LimpiaCtlForm(this);
        ui->chkDeshabilitar->setChecked(false);
        ui->chkImportador->setChecked(false);
        // The set-up starts a new supplier before it reads its lists again.
        runAfterSave(QStringLiteral("el proveedor Nro %1").arg(r), [&] { initForm(); });
        ui->txtNombre->setFocus();
    } else if (vAccion == 2) {
        if (!validarEditar()) return;
        // As with Add, 0 or less is an error code, and the window then stays open with everything
        // typed.
        const int r = m_proveedor->update(intId, readDatos());
        if (r <= 0) {
            MsgBox(clsAppProveedoresProveedores::mensajeError(r, false, m_proveedor->detalleError()), vbInformation);
            return;
        }
        MsgBox(QStringLiteral("Proveedor Nro %1 modificado correctamente%2").arg(intId).arg(aviso), vbInformation);
        // Must come before close, since the data are stored and closing should not treat them as
        // unsaved.
        markEscapeGuardClean(this);
        close();
    }
}

void frmProveedorCargar::cmdEliminar_Click()
{
    if (vAccion != 3) return;
    // The three lookups return 0 when nothing is found. They run before the deletion to give the
    // user the precise reason, and the first one that finds something ends the attempt.
    if (m_proveedor->getNotaPedidoByProveedorId(intId) != 0) {
        MsgBox(QStringLiteral("No se puede eliminar el proveedor porque posee notas de pedido cargadas"), vbInformation);
        return;
    }
    if (m_proveedor->getFacturaByProveeId(intId) != 0) {
        MsgBox(QStringLiteral("No se puede eliminar el proveedor porque posee facturas cargadas"), vbInformation);
        return;
    }
    if (m_proveedor->getRemitoByPrvId(intId) != 0) {
        MsgBox(QStringLiteral("No se puede eliminar el proveedor porque posee remitos cargados"), vbInformation);
        return;
    }
    // The server has the last word: it refuses a supplier that any record still uses.
    switch (m_proveedor->Delete(intId)) {
    // Only 1 means the supplier is gone, and only then does the window close; each refusal leaves
    // it open with its own message.
    case 1:
        MsgBox(QString::fromUtf8("El proveedor se eliminó exitosamente"), vbInformation);
        close();
        return;
    case -2:
        MsgBox(QStringLiteral("No se puede eliminar el proveedor porque posee datos relacionados"), vbInformation);
        return;
    case -3:
        MsgBox(QStringLiteral("No se puede eliminar el proveedor porque un parámetro del sistema lo utiliza "
                              "(por ejemplo, el proveedor de los ajustes de stock)"),
               vbInformation);
        return;
    case -20:
        MsgBox(QStringLiteral("No tiene permiso para eliminar proveedores"), vbCritical);
        return;
    default:
        MsgBox(QStringLiteral("No se pudo eliminar el proveedor"), vbCritical);
        return;
    }
}

// --- Sub-record pages ---------------------------------------------------------------------------

void frmProveedorCargar::addContacto()
{
    clsMainFunctions& mf = MainFunctions();
    // The name and the position are required; the second check is not reached when the first
    // fails, so one message appears at a time.
    if (!mf.ValidarTxt(ui->txtNom, QStringLiteral("nombre")) || !mf.ValidarTxt(ui->txtCargo, QStringLiteral("cargo"))) return;
    if (!ui->txtEmailCont->text().trimmed().isEmpty() && !IsValidEmail(ui->txtEmailCont->text())) {
        MsgBox(QString::fromUtf8("La direccion de e-mail es inválida"), vbCritical);
        ui->txtEmailCont->setFocus();
        return;
    }
    // A non-zero index, set by editRow, means the boxes came from an existing row, which is
    // updated; otherwise a row is added.
    if (vContactoIndex != 0)
        m_proveedor->updContacto(vContactoIndex, ui->txtNom->text(), ui->txtCargo->text(), ui->txtTelCont->text(),
                                 ui->txtEmailCont->text(), ui->txtFecha->toPlainText());
    else
        m_proveedor->addContacto(ui->txtNom->text(), ui->txtCargo->text(), ui->txtTelCont->text(), ui->txtEmailCont->text(),
                                 ui->txtFecha->toPlainText());
    // Ends the edit, so the next press adds a new contact instead of overwriting this one.
    vContactoIndex = 0;
    for (QLineEdit* t : {ui->txtNom, ui->txtCargo, ui->txtTelCont, ui->txtEmailCont}) t->clear();
    ui->txtFecha->clear();
}

void frmProveedorCargar::addRefBancaria()
{
    clsMainFunctions& mf = MainFunctions();
    if (!mf.ValidarCbo(ui->cboRefBanBanco, QStringLiteral("BANCO")) || !mf.ValidarTxt(ui->txtRefBanSucursal, QStringLiteral("SUCURSAL"))
        || !mf.ValidarTxt(ui->txtRefBanNroCta, QStringLiteral("NRO CTA")))
        return;
    const int banco = mf.GetCboValor(ui->cboRefBanBanco);
    // The name is stored with the id: the grid shows the name, and editRow selects the bank again
    // by the id.
    const QString nombre = ui->cboRefBanBanco->currentText();
    if (vBancoIndex != 0)
        m_proveedor->updRefBancaria(vBancoIndex, banco, nombre, ui->txtRefBanSucursal->text(), ui->txtRefBanNroCta->text(),
                                    ui->txtRefBanTelefono->text(), ui->txtRefBanDomicilio->text(),
                                    ui->txtRefBanDescubierto->text());
    else
        m_proveedor->addRefBancaria(banco, nombre, ui->txtRefBanSucursal->text(), ui->txtRefBanNroCta->text(),
                                    ui->txtRefBanTelefono->text(), ui->txtRefBanDomicilio->text(),
                                    ui->txtRefBanDescubierto->text());
    // Back to adding. The combo's edit text is cleared separately because it is editable and can
    // keep typed text with no entry selected.
    vBancoIndex = 0;
    ui->cboRefBanBanco->setCurrentIndex(-1);
    ui->cboRefBanBanco->setEditText(QString());
    for (QLineEdit* t : {ui->txtRefBanSucursal, ui->txtRefBanTelefono, ui->txtRefBanNroCta, ui->txtRefBanDomicilio}) t->clear();
    ui->txtRefBanDescubierto->setText(QStringLiteral("0"));
    ui->cboRefBanBanco->setFocus();
}

void frmProveedorCargar::addDto()
{
    clsMainFunctions& mf = MainFunctions();
    if (!mf.ValidarTxt(ui->txtDescripDto, QString::fromUtf8("descripción")) || !mf.ValidarTxt(ui->txtDtoDto, QStringLiteral("descuento")))
        return;
    Currency dto;
    // The parsed amount serves just as a check: if the box does not hold one, nothing is added.
    // The row receives the text as typed.
    if (!readAmountBox(ui->txtDtoDto, &dto)) return;
    m_proveedor->addDto(ui->txtDescripDto->text(), ui->txtDtoDto->text());
    ui->txtDescripDto->clear();
    ui->txtDtoDto->setText(QStringLiteral("0"));
    ui->txtDescripDto->setFocus();
}

void frmProveedorCargar::addPremio()
{
    clsMainFunctions& mf = MainFunctions();
    if (!mf.ValidarTxt(ui->txtDescPremio, QString::fromUtf8("Descripción")) || !mf.ValidarCbo(ui->cboMesPremio, QStringLiteral("Premio"))
        || !mf.ValidarCbo(ui->cboPeriodo, QString::fromUtf8("Período")))
        return;
    Currency meta, premio;
    // Both amounts must be readable before the table is touched, so a bad prize never leaves half
    // a row; the typed values then stay in the boxes.
    if (!readAmountBox(ui->txtMetaPremio, &meta) || !readAmountBox(ui->txtPremio, &premio)) return;
    // Month and period are stored as text for display and as ids, from which editRow restores the
    // combos.
    const int mes = mf.GetCboValor(ui->cboMesPremio), periodo = mf.GetCboValor(ui->cboPeriodo);
    if (vPremioIndex != 0)
        m_proveedor->updPremio(vPremioIndex, ui->txtDescPremio->text(), ui->cboMesPremio->currentText(), mes,
                               ui->cboPeriodo->currentText(), periodo, meta, premio);
    else
        m_proveedor->addPremio(ui->txtDescPremio->text(), ui->cboMesPremio->currentText(), mes, ui->cboPeriodo->currentText(),
                               periodo, meta, premio, 0);
    // Clears the edit state, then puts 0 back in the amount boxes so that they are readable for
    // the next prize.
    vPremioIndex = 0;
    ui->txtDescPremio->clear();
    ui->cboMesPremio->setCurrentIndex(-1);
    ui->cboPeriodo->setCurrentIndex(-1);
    ui->txtMetaPremio->setText(QStringLiteral("0"));
    ui->txtPremio->setText(QStringLiteral("0"));
}

void frmProveedorCargar::editRow(const QString& grid)
{
    // The grid is found by its object name and its model must be a SubRecordTable. An unknown
    // name, another model or no current row ends the call without effect.
    auto* g = findChild<QTableView*>(grid);
    auto* t = g ? qobject_cast<SubRecordTable*>(g->model()) : nullptr;
    if (!t || t->currentRow() < 0) return;
    const int r = t->currentRow();
    auto v = [&](const char* c) { return CStr(t->value(r, QString::fromUtf8(c))); };
    // IndexId identifies the row inside its table. Kept in the matching index member, it makes the
    // next press of the add button update this row; the row itself stays in the grid meanwhile.
    const int key = t->value(r, QStringLiteral("IndexId")).toInt();
    if (grid == QLatin1String("grdCont")) {
        ui->txtNom->setText(v("Nombre"));
        ui->txtCargo->setText(v("Cargo"));
        ui->txtTelCont->setText(v("Telefono"));
        ui->txtEmailCont->setText(v("e-mail"));
        ui->txtFecha->setPlainText(v("Observación"));
        vContactoIndex = key;
    } else if (grid == QLatin1String("grdrefbancaria")) {
        // Selected by the stored bank id, not by the name shown.
        MainFunctions().setComboBox(ui->cboRefBanBanco, t->value(r, QStringLiteral("ID")).toInt());
        ui->txtRefBanSucursal->setText(v("Sucursal"));
        ui->txtRefBanTelefono->setText(v("Teléfono"));
        ui->txtRefBanNroCta->setText(v("Nro Cta"));
        ui->txtRefBanDomicilio->setText(v("Domicilio"));
        // The CBU column is edited in the box txtRefBanDescubierto, the same one addRefBancaria
        // passes as the last value.
        ui->txtRefBanDescubierto->setText(v("CBU"));
        vBancoIndex = key;
    } else if (grid == QLatin1String("grdPremios")) {
        ui->txtDescPremio->setText(v("Descripción"));
        MainFunctions().setComboBox(ui->cboMesPremio, t->value(r, QStringLiteral("MesId")).toInt());
        MainFunctions().setComboBox(ui->cboPeriodo, t->value(r, QStringLiteral("PeriodoId")).toInt());
        ui->txtMetaPremio->setText(v("Meta"));
        ui->txtPremio->setText(v("Premio"));
        vPremioIndex = key;
    }
}

void frmProveedorCargar::deleteRow(const QString& grid)
{
    auto* g = findChild<QTableView*>(grid);
    auto* t = g ? qobject_cast<SubRecordTable*>(g->model()) : nullptr;
    if (!t || t->currentRow() < 0) return;
    // Read before the deletion, as the row is gone afterwards. A table without an IndexId column
    // gives 0, which matches no row being edited.
    const int key = t->columnIndex(QStringLiteral("IndexId")) >= 0 ? t->value(t->currentRow(), QStringLiteral("IndexId")).toInt() : 0;
    // Removing the row being edited ends its edit: the next "Cargar" makes a new row.
    if (grid == QLatin1String("grdCont")) {
        m_proveedor->deleteContacto();
        // Deleting another row leaves the current edit untouched, because its key differs.
        if (key == vContactoIndex) vContactoIndex = 0;
    } else if (grid == QLatin1String("grdrefbancaria")) {
        m_proveedor->deleteRefBancaria();
        if (key == vBancoIndex) vBancoIndex = 0;
    } else if (grid == QLatin1String("grdDto")) {
        m_proveedor->deleteDto();
    } else if (grid == QLatin1String("grdPremios")) {
        // Must precede deletePremio, while the prize is still the current row of its table.
        m_proveedor->addEliminarPremio();
        m_proveedor->deletePremio();
        if (key == vPremioIndex) vPremioIndex = 0;
    }
}

} // namespace qv
