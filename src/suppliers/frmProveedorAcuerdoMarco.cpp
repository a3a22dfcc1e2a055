/*
 * Drives the dialog that enters, changes or deletes one agreement, with vAccion choosing which.
 * The first show runs initForm, which creates m_proveedor, hands it both grids and, in modes 2 and
 * 3, loads the stored agreement. The product frames stay disabled until confirmarEncabezado
 * accepts the supplier and name. A product found by code or by search fills the price boxes, the
 * price handlers recompute them from one another, and cmdAgrContac_Click passes the finished line
 * to m_proveedor. The boxes are the working state: each calculation reads their text and writes
 * text back, so the order of the handlers matters.
 */
#include "suppliers/frmProveedorAcuerdoMarco.h"
#include "products/ProductCode.h"
#include "ui_frmProveedorAcuerdoMarco.h"

#include "core/EscapeGuard.h"
#include "core/ListaRapida.h"
#include "core/EnterAsTab.h"
#include "core/InputBoxes.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/ProgressDialog.h"
#include "core/Skin.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "customers/ClientePorCodigo.h"
#include "stock/FamilyFilterPanel.h"
#include "suppliers/PreciosProveedor.h"
#include "suppliers/clsAppProveedoresProveedores.h"

#include <QKeyEvent>

namespace qv {

namespace {
// Text that does not parse counts as 0, so a recalculation can go on with a half-filled form.
// Checks that must refuse bad text use IsNumeric or readAmountBox instead.
double numero(const QLineEdit* t)
{
    double v = 0;
    return parseNumber(t->text(), &v) ? v : 0;
}
// The Currency counterpart of numero, used for the values handed to m_proveedor. Unreadable text
// gives a default Currency, which the "<= Currency()" tests in cmdAgrContac_Click refuse together
// with negative values.
Currency importe(const QLineEdit* t)
{
    Currency c;
    return parseAmount(t->text(), &c) ? c : Currency();
}
QString texto2(double v) { return formatNumber(v, 2); }
QString texto3(double v) { return formatNumber(v, 3); }
// A null column comes back as an empty string, so callers can trim and join fields without testing
// each one.
QString campo(Recordset& rs, const char* c) { return rs[QString::fromLatin1(c)].isNull() ? QString() : CStr(rs[QString::fromLatin1(c)]); }
} // namespace

frmProveedorAcuerdoMarco::frmProveedorAcuerdoMarco(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmProveedorAcuerdoMarco>())
{
    ui->setupUi(this);
    installEnterAsTab(this);
    ui->cboCliente->setVisible(false);
    ui->cboProd->setVisible(false);
    // The handler that swaps the two frames is connected further down and reacts only to a change
    // of optFlia, so the starting state is set here by hand.
    ui->Frame5->setVisible(false);
    wireComboFilter(ui->cboProveedores);
    stock::FamilyFilterPanel::Options opt;
    opt.typeAhead = {QStringLiteral("cboCategoria"), QStringLiteral("cboSubCategoria"), QStringLiteral("cboClasificacion"),
                     QStringLiteral("cboMarcaFlia")};
    m_familia = new stock::FamilyFilterPanel(this, opt);
    // The discount boxes are left out on purpose of this list: they hold a chain that
    // precios::normalizarCadena tidies, not a single number.
    for (QLineEdit* t : {ui->txtMoneda, ui->PrvPrecioBruto, ui->txtRec, ui->txtRecFlia}) wireTxtNumber(t);
    // eventFilter acts on these objects only, so a widget given a key rule there has to be listed
    // here too. The casts give the braced list one element type, which a mix of line edits and
    // lists would not deduce.
    for (QObject* o : {static_cast<QObject*>(ui->txtCodCli), static_cast<QObject*>(ui->txtCliente),
                       static_cast<QObject*>(ui->cboCliente), static_cast<QObject*>(ui->txtProd),
                       static_cast<QObject*>(ui->txtCodPrv), static_cast<QObject*>(ui->cboProd), static_cast<QObject*>(ui->txtCod),
                       static_cast<QObject*>(ui->txtDtoVta), static_cast<QObject*>(ui->txtDtoCompra),
                       static_cast<QObject*>(ui->txtDtoCompraFlia)})
        o->installEventFilter(this);

    // activated is emitted for a choice made by the user, not for one made in code, which is why
    // initForm calls proveedorClick itself after selecting the supplier of a loaded agreement.
    connect(ui->cboProveedores, &QComboBox::activated, this, [this] { runGuarded([this] { proveedorClick(); }); });
    // When editing ends with no supplier selected, the details of the one chosen before are
    // cleared, so they are not read as belonging to the typed text.
    connect(ui->cboProveedores->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (ui->cboProveedores->currentIndex() < 0) {
            ui->txtCodigo->clear();
            ui->txtDireccion->clear();
            ui->txtLocalidad->clear();
        }
    });
    connect(ui->Command1, &QPushButton::clicked, this, [this] { runGuarded([this] { confirmarEncabezado(); }); });
    connect(ui->txtCodCli, &QLineEdit::editingFinished, this, [this] { runGuarded([this] { codigoClienteCheck(); }); });
    // The name box: the list takes the customer it reaches; the name typed over, none to add.
    clienteEnCajas(ui->txtCodCli, ui->txtCliente, ui->cboCliente,
                   [this](QListWidgetItem*) { runGuarded([this] { elegirCliente(false); }); }, [this] { ClienteID = -1; });
    connect(ui->Command3, &QPushButton::clicked, this, [this] { runGuarded([this] { Command3_Click(); }); });
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdGuardar_Click(); }); });
    connect(ui->cmdEliminar, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdEliminar_Click(); }); });
    // "Cancelar" starts a new document: nothing typed is left to lose.
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, [this] { markEscapeGuardClean(this); });
    // Qt runs the slots of one signal in the order they were connected, so the guard is marked
    // clean before initForm starts to refill the form.
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, [this] { runGuarded([this] { initForm(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::reject);

    connect(ui->optFlia, &QRadioButton::toggled, this, [this](bool on) {
        ui->fraProd->setVisible(on);
        ui->Frame5->setVisible(!on);
    });
    connect(ui->Command2, &QPushButton::clicked, this, [this] { runGuarded([this] { Command2_Click(); }); });
    // Moving through the list already loads each product into the price boxes. Row -1, reported
    // when the list loses its current item, for instance while it is being refilled, is skipped.
    connect(ui->cboProd, &QListWidget::currentRowChanged, this, [this](int r) {
        if (r >= 0) runGuarded([this] { elegirProducto(); });
    });
    // Sets only the code box, through getCodProducto, and ProductoId; the price boxes keep what
    // the row change loaded.
    connect(ui->cboProd, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* it) {
        runGuarded([this, it] {
            Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoById"), {it->data(Qt::UserRole).toInt()});
            if (rs.RecordCount() == 0) return;
            rs.MoveFirst();
            ui->txtCod->setText(MainFunctions().getCodProducto(campo(rs, "codigo")).trimmed());
            ProductoId = CLng(rs[QStringLiteral("prdProductoId")]);
        });
    });
    connect(ui->txtCod, &QLineEdit::editingFinished, this, [this] { runGuarded([this] { codigoProductoCheck(); }); });
    connect(ui->cboMoneda, &QComboBox::activated, this, [this] { runGuarded([this] { monedaClick(); }); });
    connect(ui->txtMoneda, &QLineEdit::editingFinished, this, [this] { runGuarded([this] { salirPrecioMoneda(); }); });
    connect(ui->PrvPrecioBruto, &QLineEdit::editingFinished, this, [this] { runGuarded([this] { salirPrecioBruto(); }); });
    connect(ui->txtDtoVta, &QLineEdit::editingFinished, this, [this] { calculaDtoProveedor(); });
    connect(ui->txtRec, &QLineEdit::editingFinished, this, [this] { calculaDtoProveedor(); });
    connect(ui->txtDtoCompra, &QLineEdit::editingFinished, this, [this] { calculaDtoCompra(); });
    // textEdited comes from typing only, never from setText, so a list price typed by hand is
    // copied to the purchase price while prices written by the calculations do not come back
    // through here.
    connect(ui->PrvPrecioFinal, &QLineEdit::textEdited, this, [this](const QString& t) { ui->txtPrecioCompra->setText(t); });
    connect(ui->txtDtoCompraFlia, &QLineEdit::editingFinished, this,
            [this] { ui->txtDtoCompraFlia->setText(precios::normalizarCadena(ui->txtDtoCompraFlia->text())); });
    connect(ui->cmdAgrContac, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdAgrContac_Click(); }); });
}

// Defaulted here rather than in the header because the unique_ptr members need the complete Ui and
// supplier classes to destroy them.
frmProveedorAcuerdoMarco::~frmProveedorAcuerdoMarco() = default;

// Loads the form on the first show only, so hiding and showing the window again keeps what was
// typed. vAccion and vAcuerdoId must be set before that first show, because initForm reads them.
void frmProveedorAcuerdoMarco::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

int frmProveedorAcuerdoMarco::proveedorId() const { return MainFunctions().GetCboValor(ui->cboProveedores); }

// Puts the form in its starting state, both on the first show and when cmdLimpiar is pressed. In
// mode 2 that second use reads the stored agreement again.
void frmProveedorAcuerdoMarco::initForm()
{
    applyUserSkin(this);
    clsMainFunctions& mf = MainFunctions();
    // Replacing the object drops the previous one and whatever lines it held, so both grids are
    // initialised on the new one straight after.
    m_proveedor = std::make_unique<clsAppProveedoresProveedores>();
    mf.llenacbo(ui->cboProveedores, QStringLiteral("getProveedores"), QVariantList{0});
    m_proveedor->IniciaGrillaProductosAcuerdos(ui->grdProd, false);
    m_proveedor->IniciaGrillaClientesAcuerdos(ui->DataGrid1);
    m_familia->fill();
    ui->frmProductos_0->setEnabled(false);
    ui->frmProductos_1->setEnabled(false);
    ui->txtNroLista->clear();
    ui->fraDatosCliente->setEnabled(true);
    ui->txtCodigo->setText(QStringLiteral("0"));
    ui->txtDireccion->clear();
    ui->txtLocalidad->clear();
    mf.llenacbo(ui->cboMoneda, QStringLiteral("getMonedas"));
    ui->cboMoneda->addItem(QStringLiteral("PESOS"), 0);
    // PESOS is added with value 0 after the currencies from the database, so the last row is the
    // one to preselect.
    ui->cboMoneda->setCurrentIndex(ui->cboMoneda->count() - 1);
    // Undoes the lock that confirmarEncabezado put on the supplier list for the previous document.
    ui->cboProveedores->setEnabled(true);
    // Mode 3 only shows the agreement: the delete button replaces save and cancel, and the three
    // buttons that add customers or products are disabled.
    ui->cmdGuardar->setVisible(vAccion != 3);
    ui->cmdEliminar->setVisible(vAccion == 3);
    ui->cmdLimpiar->setVisible(vAccion != 3);
    ui->Command2->setEnabled(vAccion != 3);
    ui->cmdAgrContac->setEnabled(vAccion != 3);
    ui->Command3->setEnabled(vAccion != 3);
    // A stored agreement goes through the same steps as a typed one. The supplier and name have to
    // be in their boxes before confirmarEncabezado runs, since it validates both and only then
    // opens the product frames.
    if (vAccion == 2 || vAccion == 3) {
        m_proveedor->loadAcuerdo(vAcuerdoId);
        mf.setComboBox(ui->cboProveedores, m_proveedor->proProveedorId);
        proveedorClick();
        ui->txtCodigo->setText(QString::number(m_proveedor->proProveedorId));
        ui->txtNroLista->setText(m_proveedor->acuDesc);
        confirmarEncabezado();
        ui->Check1->setChecked(m_proveedor->acuEstadoId != 0);
    }
}

// Opens the product frames once supplier and name are valid, and locks the supplier. The product
// searches, the family load and the save each read proveedorId() afresh from the list, so a
// supplier changed midway would mix the products of one with the agreement of another.
bool frmProveedorAcuerdoMarco::confirmarEncabezado()
{
    clsMainFunctions& mf = MainFunctions();
    if (!mf.ValidarCbo(ui->cboProveedores, QStringLiteral("Proveedor"))) return false;
    if (!mf.ValidarTxt(ui->txtNroLista, QStringLiteral("nombre"))) return false;
    ui->cboProveedores->setEnabled(false);
    ui->txtCodigo->setEnabled(false);
    ui->frmProductos_0->setEnabled(true);
    ui->frmProductos_1->setEnabled(true);
    return true;
}

void frmProveedorAcuerdoMarco::proveedorClick()
{
    if (ui->cboProveedores->currentIndex() < 0) {
        ui->txtCodigo->setText(QStringLiteral("0"));
        return;
    }
    const int id = proveedorId();
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProveedoresAllById"), {id});
    if (rs.RecordCount() > 0) {
        rs.MoveFirst();
        ui->txtDireccion->setText(campo(rs, "proDireccion"));
        // The city by its name (the supplier keeps the city's id), then the province.
        ui->txtLocalidad->setText(rs[QStringLiteral("cddDesc")].isNull()
                                      ? QString()
                                      : campo(rs, "cddDesc").trimmed() + QStringLiteral(" - ") + campo(rs, "prvNombre"));
    }
    ui->txtCodigo->setText(QString::number(id));
}

// --- Customers ----------------------------------------------------------------------------------

void frmProveedorAcuerdoMarco::codigoClienteCheck()
{
    const QString t = ui->txtCodCli->text().trimmed();
    Recordset rs;
    // Text that is not numeric skips the query and leaves rs empty, so it takes the same path as
    // an unknown code: code 0, no name and ClienteID -1.
    if (IsNumeric(t)) rs = CallProcedureRecordset(QStringLiteral("getClientesByID"), {t});
    if (rs.RecordCount() == 0) {
        ui->txtCodCli->setText(QStringLiteral("0"));
        ClienteID = -1;
        ui->txtCliente->clear();
        return;
    }
    rs.MoveFirst();
    ui->txtCliente->setText(campo(rs, "cliNombre").trimmed());
    ClienteID = CLng(rs[QStringLiteral("cliClienteId")]);
}

// Copies the current customer of the list into the boxes and ClienteID. ocultar is false while the
// user is still moving through the list, which must stay open, and true when Enter settles the
// choice.
void frmProveedorAcuerdoMarco::elegirCliente(bool ocultar)
{
    QListWidgetItem* it = ui->cboCliente->currentItem();
    if (!it) {
        ui->txtCodCli->setText(QStringLiteral("0"));
        ClienteID = -1;
        return;
    }
    const int id = it->data(Qt::UserRole).toInt();
    ui->txtCodCli->setText(QString::number(id));
    ui->txtCliente->setText(it->text());
    ClienteID = id;
    if (ocultar) ui->cboCliente->setVisible(false);
}

void frmProveedorAcuerdoMarco::Command3_Click()
{
    // ClienteID alone decides whether there is a customer to add, whatever the boxes show. It goes
    // back to -1 after the call, so a second click asks for a customer instead of adding the same
    // one twice.
    if (ClienteID > 0) {
        m_proveedor->addClienteAcuerdoMarco(ClienteID);
        ui->txtCodCli->setText(QStringLiteral("0"));
        ui->txtCliente->clear();
        ClienteID = -1;
        ui->txtCodCli->setFocus();
        return;
    }
    MsgBox(QStringLiteral("Seleccione un Cliente"), vbCritical);
}

// --- Save and delete ----------------------------------------------------------------------------

void frmProveedorAcuerdoMarco::cmdGuardar_Click()
{
    clsMainFunctions& mf = MainFunctions();
    if (!mf.ValidarTxt(ui->txtNroLista, QStringLiteral("Descripción"))) return;
    if (!mf.ValidarCbo(ui->cboProveedores, QStringLiteral("Proveedor"))) return;
    if (vAccion != 1 && vAccion != 2) return;
    // Only a new agreement needs a marked product. A change may be saved without one, for example
    // when just the name or the state was edited.
    if (vAccion == 1 && m_proveedor->getQttyMarcadas() == 0) {
        MsgBox(QStringLiteral("No hay productos a cargar/modificar en el acuerdo"), vbCritical);
        return;
    }
    ProgressDialog progreso(this, QStringLiteral("Guardando acuerdo... Aguarde por favor"));
    if (!progreso.isActive()) return;
    const QDate hoy = QDate::currentDate();
    // Today's date goes in for both date arguments in either mode. The state in Check1 is sent
    // only with an update; adding takes no state.
    const int r = vAccion == 1 ? m_proveedor->addAcuerdoMarco(proveedorId(), ui->txtNroLista->text(), hoy, hoy)
                               : m_proveedor->updAcuerdoMarco(vAcuerdoId, ui->txtNroLista->text(), hoy, hoy,
                                                              ui->Check1->isChecked() ? 1 : 0);
    progreso.close();
    MsgBox(clsAppProveedoresProveedores::mensajeAcuerdo(r, vAccion), vbInformation);
    // Only a positive result closes the dialog. With zero or less the message is shown and the
    // form stays open with its lines.
    if (r > 0) accept();
}

// Passes 3 to mensajeAcuerdo, the same value as the vAccion in which this button is visible, and
// like the save closes the dialog only on a positive result.
void frmProveedorAcuerdoMarco::cmdEliminar_Click()
{
    const int r = m_proveedor->deleteAcuerdoMarco(vAcuerdoId);
    MsgBox(clsAppProveedoresProveedores::mensajeAcuerdo(r, 3), vbInformation);
    if (r > 0) accept();
}

// --- Product lines ------------------------------------------------------------------------------

void frmProveedorAcuerdoMarco::setCboMarcas(int subCategoriaId, int clasificacionId)
{
    m_familia->setCboMarcas(subCategoriaId, clasificacionId);
}

void frmProveedorAcuerdoMarco::Command2_Click()
{
    clsMainFunctions& mf = MainFunctions();
    if (!mf.ValidarCbo(ui->cboProveedores, QStringLiteral("Proveedor"))) return;
    // A surcharge that is not a number is refused in words, never read as 0.
    Currency recargo;
    if (!readAmountBox(ui->txtRecFlia, &recargo)) return;
    ProgressDialog progreso(this, QStringLiteral("Cargando productos de la familia..."));
    if (!progreso.isActive()) return;
    QString dtos = precios::normalizarCadena(ui->txtDtoCompraFlia->text());
    // A blank box is sent as "+" rather than as what normalizarCadena returns for it. The text
    // actually used is written back to the box after the load.
    if (ui->txtDtoCompraFlia->text().trimmed().isEmpty()) dtos = QStringLiteral("+");
    m_proveedor->addProductosAcuerdoMarcoFlia(mf.GetCboValor(ui->cboCategoria), mf.GetCboValor(ui->cboSubCategoria),
                                              mf.GetCboValor(ui->cboClasificacion), mf.GetCboValor(ui->cboMarcaFlia), proveedorId(),
                                              recargo, dtos);
    ui->txtDtoCompraFlia->setText(dtos);
}

// Refills the product list as the user types. Check2 chooses between all products and those of the
// current supplier; porNombre chooses between the name box and the supplier code box.
void frmProveedorAcuerdoMarco::buscarProductos(bool porNombre)
{
    clsMainFunctions& mf = MainFunctions();
    const bool todos = ui->Check2->isChecked();
    if (porNombre) {
        const QString t = ui->txtProd->text();
        // Short texts leave the list as it is: fewer than 3 characters for a name, fewer than 2
        // for a code.
        if (t.size() < 3) return;
        QStringList w = t.split(QLatin1Char('+'));
        for (QString& s : w) s = s.trimmed();
        // The procedures take exactly three words, so missing ones are padded with empty strings:
        // "tornillo + 8" becomes "tornillo", "8" and "". With four or more parts no query runs and
        // the list keeps its previous content.
        if (w.size() <= 3) {
            while (w.size() < 3) w << QString();
            if (todos) mf.llenaLst(ui->cboProd, QStringLiteral("getProductosNombreLikeTres"), QVariantList{0, w[0], w[1], w[2]});
            else
                mf.llenaLst(ui->cboProd, QStringLiteral("getProductosNombreLikeTresAndProvId"),
                            QVariantList{0, w[0], w[1], w[2], proveedorId()});
        }
    } else {
        const QString t = ui->txtCodPrv->text();
        if (t.size() < 2) return;
        if (todos) mf.llenaLst(ui->cboProd, QStringLiteral("getProductoByCodPrvLike"), QVariantList{t});
        else mf.llenaLst(ui->cboProd, QStringLiteral("getProductoByCodPrvLikeAndProvId"), QVariantList{t, proveedorId()});
    }
    ui->cboProd->setVisible(ui->cboProd->count() > 0);
}

// Check2 selects the query and the matching loader together, because the two queries return
// differently named price columns. It must have the same value as when the list was filled for the
// search and the load to agree.
void frmProveedorAcuerdoMarco::elegirProducto()
{
    QListWidgetItem* it = ui->cboProd->currentItem();
    if (!it) return;
    const int id = it->data(Qt::UserRole).toInt();
    if (ui->Check2->isChecked()) {
        Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoTodosAcuerdoById"), {id});
        addProductoTodos(rs);
    } else {
        Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoByProductoIdAndProvId"), {id, proveedorId()});
        addProductoProveedor(rs);
    }
}

void frmProveedorAcuerdoMarco::codigoProductoCheck()
{
    // editingFinished also fires when the box is merely left, so an empty code is ignored and does
    // not disturb the line.
    if (ui->txtCod->text().isEmpty()) return;
    if (ui->Check2->isChecked()) {
        Recordset c = MainFunctions().BuscarProductoPorCodigo(ui->txtCod);
        if (c.RecordCount() == 0) return;
        // The product the line already holds: the prices and discounts typed over its own stay.
        if (products::esProductoCargado(c, ProductoId)) return;
        c.MoveFirst();
        // The search by code is used only for the product's id; this second query brings the
        // columns that addProductoTodos reads.
        Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoTodosAcuerdoById"), {CLng(c[QStringLiteral("prdProductoId")])});
        addProductoTodos(rs);
    } else {
        Recordset rs = MainFunctions().BuscarProductoPorCodigo(ui->txtCod, QStringLiteral("getProductoByCodAndPrvId"), {proveedorId()});
        if (products::esProductoCargado(rs, ProductoId)) return;
        addProductoProveedor(rs);
    }
}

// Writes the list price to both boxes, so the purchase price starts out equal to it with no
// purchase discount. calculaDtoCompra has to run afterwards for those discounts to count.
void frmProveedorAcuerdoMarco::setPrecioLista(const QString& texto)
{
    ui->PrvPrecioFinal->setText(texto);
    ui->txtPrecioCompra->setText(texto);
}

// Fills the line from the supplier's own price row. The stored cost is shown as the list price
// without recomputing it from the discounts. An empty result leaves the form untouched.
void frmProveedorAcuerdoMarco::addProductoProveedor(Recordset& rs)
{
    if (rs.RecordCount() == 0) return;
    rs.MoveFirst();
    ui->txtProd->setText(campo(rs, "prdNombre"));
    ui->txtCod->setText(campo(rs, "codigo"));
    ProductoId = CLng(rs[QStringLiteral("prdProductoId")]);
    // Selecting the currency in code does not emit activated, so monedaClick does not run and the
    // rate stored with the price, written below, is the one kept.
    MainFunctions().setComboBoxConCero(ui->cboMoneda, CLng(rs[QStringLiteral("prpMonedaId")]));
    ui->txtMoneda->setText(formatNumber(CDbl(rs[QStringLiteral("prpPrecioMoneda")]), 2));
    ui->txtCotiz->setText(formatNumber(CDbl(rs[QStringLiteral("prpCotiz")]), 4));
    ui->PrvPrecioBruto->setText(formatNumber(CDbl(rs[QStringLiteral("prpPrecio")]), 2));
    precios::Dtos d;
    // The five discount columns, in this order, become the single chain text that txtDtoVta holds
    // and calculaDtoProveedor applies.
    const char* cols[] = {"prpDto", "prpDto1", "prpDto2", "prpDto3", "prpDto4"};
    for (int i = 0; i < 5; ++i) d[size_t(i)] = Currency::fromVariant(rs[QString::fromLatin1(cols[i])]);
    ui->txtDtoVta->setText(precios::cadenaDeDtos(d, true));
    setPrecioLista(formatNumber(CDbl(rs[QStringLiteral("prpPrecioCosto")]), 2));
}

// Fills the line from the product's general data instead of a supplier price row. There are no
// supplier discounts here, so the chain is "0" and the gross and list prices are the same
// prdPrecio.
void frmProveedorAcuerdoMarco::addProductoTodos(Recordset& rs)
{
    if (rs.RecordCount() == 0) return;
    rs.MoveFirst();
    ui->txtProd->setText(campo(rs, "prdNombre"));
    ui->txtCod->setText(campo(rs, "codigo"));
    ProductoId = CLng(rs[QStringLiteral("prdProductoId")]);
    MainFunctions().setComboBoxConCero(ui->cboMoneda, CLng(rs[QStringLiteral("monMonedasId")]));
    ui->txtMoneda->setText(formatNumber(CDbl(rs[QStringLiteral("prdPrecioCompra")]), 2));
    ui->txtCotiz->setText(formatNumber(CDbl(rs[QStringLiteral("monCotiza")]), 4));
    ui->PrvPrecioBruto->setText(formatNumber(CDbl(rs[QStringLiteral("prdPrecio")]), 2));
    ui->txtDtoVta->setText(QStringLiteral("0"));
    setPrecioLista(formatNumber(CDbl(rs[QStringLiteral("prdPrecio")]), 2));
}

// A change of currency keeps the price typed in that currency and recomputes the rest from it:
// first the rate, then the gross price, then the discounts. No currency selected gives a rate of
// 0, and so a gross price of 0.
void frmProveedorAcuerdoMarco::monedaClick()
{
    if (ui->cboMoneda->currentIndex() < 0) ui->txtCotiz->setText(QStringLiteral("0"));
    else
        ui->txtCotiz->setText(
            formatNumber(m_proveedor->getCotizacionByMonedaId(ui->cboMoneda->currentData().toInt()).toDouble(), 4));
    salirPrecioMoneda();
}

// Derives the gross price from the currency price: 10.00 at a rate of 350 gives 3500.00. Text that
// is not numeric is first replaced by 0.
void frmProveedorAcuerdoMarco::salirPrecioMoneda()
{
    if (!IsNumeric(ui->txtMoneda->text())) ui->txtMoneda->setText(QStringLiteral("0"));
    ui->PrvPrecioBruto->setText(texto2(numero(ui->txtMoneda) * numero(ui->txtCotiz)));
    calculaDtoProveedor();
}

// The inverse of salirPrecioMoneda: a gross price of 3500 at a rate of 350 gives 10.00. The result
// is rounded to 2 decimals, but the gross price is not rewritten from it, so 100 at a rate of 3
// shows 33.33 and stays 100.
void frmProveedorAcuerdoMarco::salirPrecioBruto()
{
    if (!IsNumeric(ui->PrvPrecioBruto->text())) ui->PrvPrecioBruto->setText(QStringLiteral("0"));
    // A rate of 0, or one that cannot be read, becomes 1 so the division below is defined.
    if (numero(ui->txtCotiz) == 0) ui->txtCotiz->setText(QStringLiteral("1"));
    ui->txtMoneda->setText(texto2(numero(ui->PrvPrecioBruto) / numero(ui->txtCotiz)));
    calculaDtoProveedor();
}

// Takes the gross price through the discount chain to the list price, then adds the surcharge. A
// gross price of 100 with chain "0" and surcharge 20 gives a list price of 100 and a sale price of
// 100 + 100 * 20 / 100 = 120.00.
void frmProveedorAcuerdoMarco::calculaDtoProveedor()
{
    QString lista = ui->PrvPrecioBruto->text();
    QString dtos = ui->txtDtoVta->text().trimmed();
    if (dtos != QLatin1String("0")) {
        dtos = precios::normalizarCadena(dtos);
        ui->txtDtoVta->setText(dtos);
        // The chain is tested again because normalising may itself yield "0". In that case the
        // gross text passes through as it stands, while a discounted price is written with 3
        // decimals.
        if (dtos != QLatin1String("0")) lista = texto3(precios::aplicarCadena(numero(ui->PrvPrecioBruto), dtos, 3));
    }
    setPrecioLista(lista);
    const double pl = numero(ui->PrvPrecioFinal);
    ui->PrvPrecioFinalFinal->setText(texto2(pl + pl * numero(ui->txtRec) / 100.0));
}

// Starts from the list price each time, not from its own last result, so leaving the discount box
// twice does not discount twice. A chain of "0" leaves the purchase price equal to the list price.
void frmProveedorAcuerdoMarco::calculaDtoCompra()
{
    ui->txtPrecioCompra->setText(ui->PrvPrecioFinal->text());
    QString dtos = ui->txtDtoCompra->text().trimmed();
    if (dtos == QLatin1String("0")) return;
    dtos = precios::normalizarCadena(dtos);
    ui->txtDtoCompra->setText(dtos);
    if (dtos == QLatin1String("0")) return;
    ui->txtPrecioCompra->setText(texto3(precios::aplicarCadena(numero(ui->PrvPrecioFinal), dtos, 3)));
}

void frmProveedorAcuerdoMarco::cmdAgrContac_Click()
{
    // Shows the error and puts the cursor in the offending box. It returns void, so each check
    // below can report and leave in one statement, and the user sees one error at a time.
    auto invalido = [](QLineEdit* t) {
        MsgBox(QStringLiteral("Ingrese un valor válido"), vbCritical);
        t->setFocus();
    };
    if (ProductoId < 1) {
        MsgBox(QStringLiteral("Seleccione un producto"), vbCritical);
        return;
    }
    if (!IsNumeric(ui->txtMoneda->text())) return invalido(ui->txtMoneda);
    // The rate, the list price and the purchase price must be above zero, while the currency price
    // and the gross price only have to be numeric and may be 0.
    if (importe(ui->txtCotiz) <= Currency()) return invalido(ui->txtCotiz);
    if (!IsNumeric(ui->PrvPrecioBruto->text())) return invalido(ui->PrvPrecioBruto);
    if (!IsNumeric(ui->PrvPrecioFinal->text()) || importe(ui->PrvPrecioFinal) <= Currency()) return invalido(ui->PrvPrecioFinal);
    if (importe(ui->txtPrecioCompra) <= Currency()) return invalido(ui->txtPrecioCompra);
    Currency recargo;
    if (!readAmountBox(ui->txtRec, &recargo)) return;
    m_proveedor->addProductosAcuerdoMarco(ProductoId, ui->cboMoneda->currentData().toInt(), ui->cboMoneda->currentText(),
                                          importe(ui->txtMoneda), importe(ui->txtCotiz), importe(ui->PrvPrecioBruto),
                                          ui->txtDtoVta->text(), importe(ui->PrvPrecioFinal), recargo,
                                          importe(ui->PrvPrecioFinalFinal), ui->txtDtoCompra->text(), importe(ui->txtPrecioCompra));
    // With no product set, another click is refused until one is chosen. The surcharge and the
    // currency are not reset below, so they carry over to the next line.
    ProductoId = 0;
    ui->txtCod->clear();
    ui->txtCodPrv->clear();
    ui->txtProd->clear();
    for (QLineEdit* t : {ui->txtMoneda, ui->txtCotiz, ui->PrvPrecioBruto, ui->txtDtoVta, ui->PrvPrecioFinal, ui->txtDtoCompra,
                         ui->txtPrecioCompra, ui->PrvPrecioFinalFinal})
        t->setText(QStringLiteral("0"));
    ui->txtCod->setFocus();
}

bool frmProveedorAcuerdoMarco::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // The decimal separator in a discount chain is the comma, so a typed point, as from the
        // numeric keypad, is entered as one.
        if ((o == ui->txtDtoVta || o == ui->txtDtoCompra || o == ui->txtDtoCompraFlia) && k->text() == QLatin1String(".")) {
            static_cast<QLineEdit*>(o)->insert(QStringLiteral(","));
            return true;
        }
        if (o == ui->txtCliente && k->key() == Qt::Key_Down && ui->cboCliente->isVisible()) {
            ui->cboCliente->setFocus();
            if (ui->cboCliente->count() > 0) ui->cboCliente->setCurrentRow(0);
            return true;
        }
        // Down moves from the search box into the list. Making the first row current can fire
        // currentRowChanged, which loads that product at once.
        if ((o == ui->txtProd || o == ui->txtCodPrv) && k->key() == Qt::Key_Down && ui->cboProd->isVisible()) {
            ui->cboProd->setFocus();
            if (ui->cboProd->count() > 0) ui->cboProd->setCurrentRow(0);
            return true;
        }
        // Arrow keys carry no text, so they pass through and move the selection. Enter does carry
        // text and takes the customer; any other key with text just returns to the name box and is
        // swallowed, not typed there.
        if (o == ui->cboCliente && !k->text().isEmpty()) {
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) elegirCliente(true);
            ui->txtCliente->setFocus();
            return true;
        }
        if (o == ui->cboProd && !k->text().isEmpty()) {
            // Enter only settles the name and ProductoId and hides the list; the prices were
            // loaded when the row became current.
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && ui->cboProd->currentItem()) {
                ui->txtProd->setText(ui->cboProd->currentItem()->text());
                ProductoId = ui->cboProd->currentItem()->data(Qt::UserRole).toInt();
                ui->cboProd->setVisible(false);
            }
            ui->txtProd->setFocus();
            return true;
        }
        if (o == ui->txtCod) {
            // Escape jumps to the save button and stops here, because QDialog would otherwise
            // close the window on it.
            if (k->key() == Qt::Key_Escape) {
                ui->cmdGuardar->setFocus();
                return true;
            }
            // Returning true swallows the key, so only keys that teclaDeCodigo accepts reach the
            // box.
            return !products::teclaDeCodigo(k);
        }
    } else if (e->type() == QEvent::KeyRelease) {
        // The searches run on release, when the character is already in the box. Down is excluded
        // because it is the key for entering the list, not for changing the text.
        auto* k = static_cast<QKeyEvent*>(e);
        if (o == ui->txtCodCli && k->key() == Qt::Key_F1) {
            runGuarded([this] { buscarClienteDesdeCajas(6, ui->txtCodCli, ui->txtCliente, [this](int id) { ClienteID = id; }); });
            return true;
        }
        else if (o == ui->txtProd && k->key() != Qt::Key_Down) runGuarded([this] { buscarProductos(true); });
        else if (o == ui->txtCodPrv && k->key() != Qt::Key_Down) runGuarded([this] { buscarProductos(false); });
    } else if (e->type() == QEvent::FocusIn) {
        // Queued so the selection is made after the focus change is over; a mouse click would
        // otherwise place the cursor and undo it. The call by name works because each object
        // tested is a QLineEdit, where selectAll is a slot.
        if (o == ui->txtCodCli || o == ui->txtCliente || o == ui->txtProd || o == ui->txtCodPrv || o == ui->txtCod
            || o == ui->txtDtoVta || o == ui->txtDtoCompra || o == ui->txtDtoCompraFlia)
            QMetaObject::invokeMethod(o, "selectAll", Qt::QueuedConnection);
    }
    return QDialog::eventFilter(o, e);
}

} // namespace qv
