/*
 * Edits a cash box or a bank account, with its chequebooks kept in a grid until the whole record
 * is saved. prepare() fills the combos and creates objCaja, whose ChequebookTable() backs the
 * grid, so it comes before any other use of that object. A double click copies a chequebook into
 * the boxes and puts its key in ChequeraId, which makes the next add a rewrite; 0 there means a
 * new row. save() checks the fields, sends the record through objCaja and then closes (mode 2) or
 * calls clearForNext() for another entry.
 */
#include "cash/frmHerrCargarCaja.h"
#include "ui_frmHerrCargarCaja.h"

#include "core/InputBoxes.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/clsMainFunctions.h"

namespace qv {

frmHerrCargarCaja::frmHerrCargarCaja(QWidget* parent) : CashDialog(parent), ui(std::make_unique<Ui::frmHerrCargarCaja>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    wireComboFilter(ui->cboBancos);
    wireWholeNumberBox(ui->txtNroChequera, QStringLiteral("Nro. Chequera"));
    wireWholeNumberBox(ui->txtCantCheques, QStringLiteral("Cant. Cheques"));
    wireWholeNumberBox(ui->txtNroIncial, QStringLiteral("Nro. Inicial"));
    connect(ui->cmdAgrContac, &QPushButton::clicked, this, [this] { runGuarded([this] { addOrRewriteChequebook(); }); });
    connect(ui->grdChequeras, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { runGuarded([&] { chequebookClicked(i); }); });
    connect(ui->grdChequeras, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { chequebookDoubleClicked(i); });
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { save(); }); });
    connect(ui->cmdGuarSali, &QPushButton::clicked, this, [this] {
        // A save that throws or is refused leaves this false, and the window stays open.
        bool ok = false;
        runGuarded([&] { ok = save(); });
        if (ok && vAccion == 1) close(); // mode 2 closed already
    });
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, [this] { runGuarded([this] { clearForNext(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmHerrCargarCaja::~frmHerrCargarCaja() = default;

// Brings the window to its starting state for load() and clearForNext() alike. The new objCaja
// drops the chequebooks held by the previous one, and the grid is set up again on the new object.
void frmHerrCargarCaja::prepare()
{
    MainFunctions().llenacbo(ui->cboBancos, QStringLiteral("getBancos"));
    MainFunctions().llenacbo(ui->cboSucursal, QStringLiteral("getHerrSucursales"));
    // A cash box never has bank data or chequebooks: both stay visible but disabled.
    ui->frmDatosBanco->setEnabled(!boolTipoCaja);
    ui->frmChequeras->setEnabled(!boolTipoCaja);
    objCaja = std::make_unique<clsAppCajaBancos>();
    objCaja->IniciaGrillaChequeras(ui->grdChequeras);
    // A key from the previous table must not survive, or the next add would be taken as a rewrite.
    ChequeraId = 0;
}

void frmHerrCargarCaja::load()
{
    prepare();
    if (vAccion == 2) {
        if (!objCaja->setCajaToEdit(intId, ui->txtCategoria, ui->cboBancos, ui->cboSucursal, ui->txtTitula, ui->txtLocalidad,
                                    ui->txtCBU, ui->txtNroCuenta))
            MsgBox(clsAppCajaBancos::textoResultado(clsAppCajaBancos::NoExiste), vbInformation);
        // The branch can be chosen only while the record is new.
        ui->cboSucursal->setEnabled(false);
    }
}

// The controls are emptied first and prepare() follows, so that the combos are filled again and
// objCaja is new before a stored record is read back into them.
void frmHerrCargarCaja::clearForNext()
{
    MainFunctions().LimpiaCtlForm(this);
    ui->chkDeshabilitar->setChecked(false);
    prepare();
    if (vAccion == 2) {
        // A changed record is loaded again as stored.
        objCaja->setCajaToEdit(intId, ui->txtCategoria, ui->cboBancos, ui->cboSucursal, ui->txtTitula, ui->txtLocalidad, ui->txtCBU,
                               ui->txtNroCuenta);
    }
    ui->txtCategoria->setFocus();
}

// Takes the three number boxes and the disabled tick into the chequebook table. The first box that
// fails stops everything, before the table is touched.
void frmHerrCargarCaja::addOrRewriteChequebook()
{
    const struct { QLineEdit* box; const char* message; } checks[] = {
        {ui->txtNroChequera, "El numero de chequera no es válida"},
        {ui->txtCantCheques, "La cantidad de cheques no es válida"},
        {ui->txtNroIncial, "El número inicial de cheque no es válido"},
    };
    // Whole numbers, each read by its box's rule: a decimal is refused, never cut to its units.
    double valor[3] = {};
    for (int i = 0; i < 3; ++i) {
        if (!readNumberBox(checks[i].box, &valor[i])) return;
        // Zero is refused as well as negatives. The boxes are reset to 0 after each add, so
        // pressing the button twice stops here at the chequebook number.
        if (valor[i] <= 0) {
            MsgBox(QString::fromUtf8(checks[i].message), vbCritical);
            checks[i].box->setFocus();
            return;
        }
    }
    const QString nro = QString::number(qint64(valor[0]));
    const int cant = int(valor[1]);
    // Disabled is -1 and enabled is 0; reading the row back tests only for non-zero.
    const int flag = ui->chkDeshabilitar->isChecked() ? -1 : 0;
    // The first cheque number goes in only with a new chequebook. Number 12 with 25 cheques from
    // 100 is added as ("12", 25, 100), while a rewrite passes "12", 25, the flag and the key.
    if (ChequeraId != 0) objCaja->updateChequera(nro, cant, flag, ChequeraId);
    else objCaja->addChequera(nro, cant, int(valor[2]), flag, QDate::currentDate(), 0);
    for (QLineEdit* box : {ui->txtNroChequera, ui->txtCantCheques, ui->txtNroIncial}) box->setText(QStringLiteral("0"));
    ui->chkDeshabilitar->setChecked(false);
    ChequeraId = 0;
}

// Deletes a chequebook when its button column is clicked; clicks on other columns do nothing.
void frmHerrCargarCaja::chequebookClicked(const QModelIndex& index)
{
    auto* model = qobject_cast<CashTableModel*>(ui->grdChequeras->model());
    if (!model || !index.isValid() || !model->isButtonColumn(index.column())) return;
    RecordsetPtr t = objCaja->ChequebookTable();
    const int cheId = t->at(index.row(), 5).toInt();
    // Column 5 is the id used to look for generated cheques. A row with 0 there skips the lookup
    // and can be deleted at once.
    if (cheId != 0 && objCaja->checkDeleteChequera(cheId) > 0) {
        MsgBox(QStringLiteral("No se puede eliminar la chequera porque posee cheques generados"), vbCritical);
        return;
    }
    // The row being rewritten is going away, so its key is dropped; otherwise the next add would
    // try to update a row that is no longer there.
    if (t->at(index.row(), 6).toInt() == ChequeraId) ChequeraId = 0;
    // delChequera() takes no argument, so the current row has to be set first.
    objCaja->setChequeraActual(index.row());
    objCaja->delChequera();
}

void frmHerrCargarCaja::chequebookDoubleClicked(const QModelIndex& index)
{
    RecordsetPtr t = objCaja ? objCaja->ChequebookTable() : nullptr;
    // Qt sends clicked before doubleClicked, and that first click may have deleted a row, so the
    // index is checked against the present row count.
    if (!t || !index.isValid() || index.row() >= t->RecordCount()) return;
    // Column 6 is the key that updateChequera() gets, distinct from the id in column 5.
    ChequeraId = t->at(index.row(), 6).toInt();
    ui->txtNroChequera->setText(CStr(t->at(index.row(), 0)));
    ui->txtCantCheques->setText(CStr(t->at(index.row(), 1)));
    ui->txtNroIncial->setText(CStr(t->at(index.row(), 2)));
    ui->chkDeshabilitar->setChecked(t->at(index.row(), 7).toInt() != 0);
}

bool frmHerrCargarCaja::save()
{
    auto& mf = MainFunctions();
    if (!mf.ValidarTxt(ui->txtCategoria, QStringLiteral("nombre"))) return false;
    if (!mf.ValidarCbo(ui->cboSucursal, QStringLiteral("Sucursal"))) return false;
    // These stay 0 and empty for a cash box, so whatever its disabled bank fields hold is not
    // stored.
    int banco = 0;
    QString titular, localidad, cbu, cuenta;
    if (!boolTipoCaja) {
        if (!mf.ValidarCbo(ui->cboBancos, QStringLiteral("banco"))) {
            // A new firm has no banks yet: say where they are made.
            if (ui->cboBancos->count() == 0)
                MsgBox(QStringLiteral("No hay bancos cargados: se cargan en la lista \"Bancos\" de Caja y Bancos > "
                                      "Configuración > Mantenimiento Caja y Banco."),
                       vbInformation);
            return false;
        }
        const struct { QLineEdit* box; const char* message; } checks[] = {
            {ui->txtNroCuenta, "Ingrese un número de cuenta"},
            {ui->txtLocalidad, "Ingrese una localidad"},
            {ui->txtTitula, "Ingrese un titular"},
            {ui->txtCBU, "Ingrese un CBU"},
        };
        for (const auto& c : checks) {
            if (c.box->text().isEmpty()) {
                MsgBox(QString::fromUtf8(c.message), vbCritical);
                c.box->setFocus();
                return false;
            }
        }
        banco = mf.GetCboValor(ui->cboBancos);
        titular = ui->txtTitula->text();
        localidad = ui->txtLocalidad->text();
        cbu = ui->txtCBU->text();
        cuenta = ui->txtNroCuenta->text();
    }
    const int sucursal = mf.GetCboValor(ui->cboSucursal);
    if (vAccion == 2) {
        // An update does not pass the box type: boolTipoCaja decides which fields are checked, but
        // only addCaja() receives it.
        if (!acceptResult(objCaja->updateCaja(intId, ui->txtCategoria->text(), banco, sucursal, titular, localidad, cbu, cuenta))) return false;
        close();
        return true;
    }
    if (!acceptResult(objCaja->addCaja(ui->txtCategoria->text(), boolTipoCaja ? 1 : 0, banco, sucursal, titular, localidad, cbu, cuenta)))
        return false;
    clearForNext();
    return true;
}

} // namespace qv
