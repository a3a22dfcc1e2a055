#include "customers/frmClientesCargarVendedor.h"
#include "ui_frmClientesCargarVendedor.h"

#include "core/EnterAsTab.h"
#include "core/Error.h"
#include "core/MessageBox.h"
#include "core/clsMainFunctions.h"
#include "customers/clsAppClientesClientes.h"

#include <QLineEdit>

namespace qv {

namespace {
constexpr bool Carrier = 0;
}

frmClientesCargarVendedor::frmClientesCargarVendedor(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmClientesCargarVendedor>())
{
    ui->setupUi(this);
    // Only an entry picked from a list gives an id; typed text does not.
    for (QComboBox* c : findChildren<QComboBox*>()) c->setInsertPolicy(QComboBox::NoInsert);
    installEnterAsTab(this);
    // The observation holds what its parameter carries: 2000 characters.
    connect(ui->txtObservacion, &QPlainTextEdit::textChanged, this, [this] {
        constexpr int MaxObservacion = 2000;
        const QString t = ui->txtObservacion->toPlainText();
        if (t.size() <= MaxObservacion) return;
        const QSignalBlocker b(ui->txtObservacion);
        ui->txtObservacion->setPlainText(t.left(MaxObservacion));
        ui->txtObservacion->moveCursor(QTextCursor::End);
    });
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] {
        try {
            cmdGuardar_Click();
        } catch (const Error& e) {
            showError(e.number(), e.description());
        }
    });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::reject);
}

frmClientesCargarVendedor::~frmClientesCargarVendedor() = default;

void frmClientesCargarVendedor::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    try {
        initForm();
    } catch (const Error& err) {
        showError(err.number(), err.description());
    }
}

void frmClientesCargarVendedor::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    if (!Carrier && e->type() == QEvent::ActivationChange && isActiveWindow()) ui->txtNombre->setFocus();
}

void frmClientesCargarVendedor::initForm()
{
    clsMainFunctions& mf = MainFunctions();
    m_cliente = std::make_unique<clsAppClientesClientes>();
    if (auto* iva = findChild<QComboBox*>(QStringLiteral("cboCondIva"))) mf.llenacbo(iva, QStringLiteral("getCondIva"));
    mf.llenacbo(ui->cboProv, QStringLiteral("getProvincias"));
    for (QComboBox* c : findChildren<QComboBox*>()) c->setEditText(QString());
    if (vAccion != 2) return;
    clsAppClientesClientes::Tercero t;
    if (!(Carrier ? m_cliente->setTransporteToEdit(intId, t) : m_cliente->setVendedorToEdit(intId, t))) return;
    ui->txtNombre->setText(t.nombre);
    ui->txtRepresenta->setText(t.representa);
    ui->txtDireccion->setText(t.direccion);
    ui->txtLocalidad->setText(t.localidad);
    ui->txtCp->setText(t.cp);
    ui->txtTelefono1->setText(t.telefono1);
    ui->txtTelefono2->setText(t.telefono2);
    ui->txtObservacion->setPlainText(t.observacion);
    ui->txtMail->setText(t.mail);
    mf.setComboBox(ui->cboProv, t.provincia);
    if (auto* iva = findChild<QComboBox*>(QStringLiteral("cboCondIva"))) mf.setComboBox(iva, t.condIva);
    if (auto* cuit = findChild<QLineEdit*>(QStringLiteral("txtCuit"))) cuit->setText(t.cuit);
}

void frmClientesCargarVendedor::cmdGuardar_Click()
{
    clsMainFunctions& mf = MainFunctions();
    if (!mf.ValidarTxt(ui->txtNombre, QStringLiteral("nombre"))) return;
    clsAppClientesClientes::Tercero t;
    // A typed text that is not an entry of the list gives no id.
    auto idOf = [&](QComboBox* c) {
        return c->currentIndex() >= 0 && c->currentText() == c->itemText(c->currentIndex()) ? mf.GetCboValor(c) : 0;
    };
    if (auto* iva = findChild<QComboBox*>(QStringLiteral("cboCondIva"))) t.condIva = idOf(iva);
    t.provincia = idOf(ui->cboProv);
    t.nombre = ui->txtNombre->text();
    t.representa = ui->txtRepresenta->text();
    t.direccion = ui->txtDireccion->text();
    t.localidad = ui->txtLocalidad->text();
    t.cp = ui->txtCp->text();
    t.telefono1 = ui->txtTelefono1->text();
    t.telefono2 = ui->txtTelefono2->text();
    t.observacion = ui->txtObservacion->toPlainText();
    t.mail = ui->txtMail->text();
    if (auto* cuit = findChild<QLineEdit*>(QStringLiteral("txtCuit"))) t.cuit = cuit->text();
    if (vAccion == 1) {
        if (Carrier) m_cliente->addTransporte(t);
        else m_cliente->addVendedor(t);
        mf.LimpiaCtlForm(this);
        ui->txtObservacion->clear();
        initForm();
        ui->txtNombre->setFocus();
    } else if (vAccion == 2) {
        if (Carrier) m_cliente->updateTransporte(intId, t);
        else m_cliente->updateVendedor(intId, t);
        accept();
    }
}

} // namespace qv
