/*
 * Creates or edits a user: names, login, branch, warehouse, cash boxes, default box, document
 * types and price lists. The first show fills the lists and, when vAccion is 2, loads the user
 * vUsuId into m_usuario and from there into the controls. Some controls drive others: the branch
 * narrows the warehouses, the selected boxes feed the default-box combo, and the salesman check
 * opens the price lists. Loading therefore depends on the order in which values are set. The save
 * goes through CurrentUser(), with the edited user passed by id.
 */
#include "login/frmHerrCargarUsuario.h"
#include "core/MessageBox.h"
#include "core/clsMainFunctions.h"
#include "login/LoginWindows.h"
#include "ui_frmHerrCargarUsuario.h"

namespace qv {

frmHerrCargarUsuario::frmHerrCargarUsuario(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmHerrCargarUsuario>())
{
    ui->setupUi(this);
    connect(ui->cmdGuardar, &QPushButton::clicked, this, &frmHerrCargarUsuario::cmdGuardar_Click);
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->Check1, &QCheckBox::toggled, this, &frmHerrCargarUsuario::Check1_Click);
    // Selecting a box by code counts as a click, as the box rule expects.
    connect(ui->lstCajas, &QListWidget::itemSelectionChanged, this, &frmHerrCargarUsuario::lstCajas_Click);
    // A user works with a warehouse of its own branch (the save refuses another): once a branch
    // is chosen the list offers only that branch's warehouses, keeping the chosen one if it is one.
    connect(ui->cboSucursal, &QComboBox::currentIndexChanged, this, [this] { runGuarded([this] { depositosDeSucursal(); }); });
}

void frmHerrCargarUsuario::depositosDeSucursal()
{
    // With no branch chosen, the warehouse list stays as it is.
    if (ui->cboSucursal->currentIndex() < 0) return;
    clsMainFunctions& f = MainFunctions();
    // Read before the refill replaces the entries; 0 stands for no warehouse chosen.
    const int elegido = ui->cboDeposito->currentIndex() < 0 ? 0 : f.GetCboValor(ui->cboDeposito);
    f.llenacbo(ui->cboDeposito, QStringLiteral("getStockDepositosBySucId"), QVariantList{f.GetCboValor(ui->cboSucursal)});
    // Drops whatever the refill selected, so the earlier warehouse comes back only through
    // setComboBox.
    ui->cboDeposito->setCurrentIndex(-1);
    f.setComboBox(ui->cboDeposito, elegido);
}

frmHerrCargarUsuario::~frmHerrCargarUsuario() = default;

void frmHerrCargarUsuario::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmHerrCargarUsuario::initForm()
{
    clsMainFunctions& f = MainFunctions();
    // The branch box is filled before the warehouse box: if its fill fires a branch change and
    // narrows the warehouses, the next line still loads the full list.
    f.llenacbo(ui->cboSucursal, QStringLiteral("getHerrSucursales"));
    f.llenacbo(ui->cboDeposito, QStringLiteral("getStockDepositos"));
    f.llenaLst(ui->lstCajas, QStringLiteral("getAllCajaBanco"));
    f.llenaLst(ui->lstListas, QStringLiteral("getCatalogos"));
    f.llenaLst(ui->lstTipoDoc, QStringLiteral("getVentasTiposFactura"));
    ui->lstListas->setEnabled(false);
    if (ui->lstCajas->count() > 0) {
        // NoUpdate moves the current row without selecting it, so no selection signal fires and
        // the default-box combo has to be rebuilt by the direct call.
        ui->lstCajas->setCurrentRow(0, QItemSelectionModel::NoUpdate);
        lstCajas_Click();
    }
    if (vAccion != 2) return;
    CurrentUser().setFormUserToEdit(vUsuId, ui->txtNombre, ui->txtApellido, ui->txtUsuario, ui->cboSucursal,
                                    ui->cboDeposito, ui->lstCajas, ui->cboCajaDefault, ui->Check1, ui->lstListas,
                                    ui->lstTipoDoc);
    m_usuario.cargar(vUsuId);
    ui->txtUsuario->setText(m_usuario.objNombre);
    ui->txtUsuario->setEnabled(false);
    // Selecting boxes rebuilds the default-box combo and leaves it without a choice, which is why
    // the default box is set last, after this call.
    m_usuario.setCajas(m_usuario.objUserId, ui->lstCajas);
    // The warehouse goes before the branch: if setting the branch changes it, depositosDeSucursal
    // refills the warehouses and tries to reselect this one.
    f.setComboBox(ui->cboDeposito, m_usuario.usuDeposito);
    f.setComboBox(ui->cboSucursal, m_usuario.usuSucursal);
    f.setComboBox(ui->cboCajaDefault, m_usuario.usuCaja);
}

// Rebuilds the default-box combo from the selected boxes, so a default can only be one of the
// user's own. With boxes 2 and 5 selected it holds those two entries. Each change of selection
// also drops the default chosen before.
void frmHerrCargarUsuario::lstCajas_Click()
{
    QComboBox* cbo = ui->cboCajaDefault;
    cbo->clear();
    for (int i = 0; i < ui->lstCajas->count(); ++i) {
        const QListWidgetItem* it = ui->lstCajas->item(i);
        if (it->isSelected()) cbo->addItem(it->text(), it->data(Qt::UserRole));
    }
    // Qt selects the first entry added to an empty combo; this undoes it so that no default is
    // picked unasked.
    cbo->setCurrentIndex(-1);
}

// Runs on toggled, so it also follows a check set by code while a user is loaded. Unticking clears
// the price lists as well as disabling them.
void frmHerrCargarUsuario::Check1_Click()
{
    if (ui->Check1->isChecked()) {
        ui->lstListas->setEnabled(true);
    } else {
        ui->lstListas->clearSelection();
        ui->lstListas->setEnabled(false);
    }
}

void frmHerrCargarUsuario::cmdGuardar_Click()
{
    runGuarded([this] {
        clsMainFunctions& f = MainFunctions();
        if (!f.ValidarTxt(ui->txtApellido, QStringLiteral("Apellido"))) return;
        if (!f.ValidarTxt(ui->txtNombre, QStringLiteral("Nombre"))) return;
        if (!f.ValidarTxt(ui->txtUsuario, QStringLiteral("Usuario"))) return;
        if (!f.ValidarCbo(ui->cboDeposito, QStringLiteral("DEPÓSITO"))) return;
        if (!f.ValidarCbo(ui->cboSucursal, QStringLiteral("SUCURSAL"))) return;
        const int cajaDefault = f.GetCboValor(ui->cboCajaDefault);
        const int vendedor = ui->Check1->isChecked() ? 1 : 0;
        // A user who is not a salesman sends an empty ROOT, the same text SelectionXml gives for
        // no selection. A salesman with only list 4 sends <ROOT><File  LISTAID="4" /></ROOT>.
        const QString xmlListas = vendedor ? SelectionXml(ui->lstListas, QStringLiteral("LISTAID")) : QStringLiteral("<ROOT></ROOT>");
        const QString xmlCajas = SelectionXml(ui->lstCajas, QStringLiteral("CAJAID"));
        const QString xmlTipos = SelectionXml(ui->lstTipoDoc, QStringLiteral("TIPOID"));
        const int deposito = f.GetCboValor(ui->cboDeposito);
        const int sucursal = f.GetCboValor(ui->cboSucursal);
        if (vAccion == 1) {
            // Only a new user must have a password; in an update an empty box keeps the stored
            // one.
            if (!f.ValidarTxt(ui->txtPassword, QStringLiteral("Password"))) return;
            if (CurrentUser().addUser(ui->txtNombre->text(), ui->txtApellido->text(), ui->txtUsuario->text(),
                                      ui->txtPassword->text(), xmlCajas, deposito, sucursal, cajaDefault, vendedor,
                                      xmlListas, xmlTipos) < 1)
                return;
            MsgBox(QStringLiteral("Usuario Agregado"), vbInformation);
            accept();
        } else if (vAccion == 2) {
            // A result below 1 has already been explained to the user, so the form stays open with
            // the entries intact.
            if (CurrentUser().updateUser(vUsuId, ui->txtNombre->text(), ui->txtApellido->text(), ui->txtUsuario->text(),
                                         ui->txtPassword->text(), xmlCajas, deposito, sucursal, cajaDefault, vendedor,
                                         xmlListas, xmlTipos) < 1)
                return;
            MsgBox(QStringLiteral("Usuario Modificado"), vbInformation);
            accept();
        }
    });
}

} // namespace qv
