/*
 * Searches one supplier's purchase receipts by the criterion of the checked radio button, then
 * prints or deletes the one chosen in the list. The rows live in the tree widget alone: the
 * business object fills it, and accion() recovers the receipt id from the key stored in the
 * current item. initForm() runs at the first showing and creates that object, so buscar() and
 * accion() depend on it. The vAccion mode, set before that showing, picks the visible button and
 * the action.
 */
#include "purchasing/payments/frmCompraBuscarRecibo.h"
#include "ui_frmCompraBuscarRecibo.h"

#include "cash/CashForms.h"
#include "core/WindowRegistry.h"
#include "core/EnterAsTab.h"
#include "core/MessageBox.h"
#include "core/Session.h"
#include "core/Skin.h"
#include "core/clsMainFunctions.h"
#include "purchasing/payments/PagosWindows.h"
#include "purchasing/payments/clsAppComprasRecibo.h"
#include "core/InputBoxes.h"
#include "core/Numbers.h"

#include <QRadioButton>

namespace qv {

namespace {
// Gives 0 when nothing is selected, which buscar() takes as no supplier.
int itemData(const QComboBox* cbo) { return cbo->currentIndex() < 0 ? 0 : cbo->currentData().toInt(); }
} // namespace

frmCompraBuscarRecibo::frmCompraBuscarRecibo(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmCompraBuscarRecibo>())
{
    ui->setupUi(this);
    // Each opening starts afresh: the window is released when it closes.
    WindowRegistry::releaseOnClose(this);
    installEnterAsTab(this);
    connect(ui->cboProveedor, qOverload<int>(&QComboBox::activated), this, [this] { ui->txtCodigo->setText(QString::number(itemData(ui->cboProveedor))); });
    wireComboFilter(ui->cboProveedor);
    // Each criterion shows its own boxes.
    const std::pair<QRadioButton*, QWidget*> criterios[] = {{ui->Option3, ui->frmUltimos}, {ui->Option4, ui->frmMiUsuario},
                                                             {ui->Option6, ui->frmNroPedido}, {ui->Option1, ui->frmFechaCreacion}};
    // Both the button switched off and the one switched on send toggled; the "off" signal is
    // ignored, and the "on" one shows its own frame and hides the other three. The frame is copied
    // into the lambda by name because a structured binding cannot be captured directly in C++17.
    for (const auto& [opcion, marco] : criterios)
        connect(opcion, &QRadioButton::toggled, this, [this, marco = marco](bool on) {
            if (!on) return;
            for (QWidget* f : {ui->frmUltimos, ui->frmMiUsuario, ui->frmNroPedido, ui->frmFechaCreacion}) f->setVisible(f == marco);
        });
    wireDatePicker(ui->txtFecDesde, ui->cmdFechaDesde, ui->calFecDesde);
    wireDatePicker(ui->txtFecHasta, ui->cmdFechaHasta, ui->calFechaHasta);
    wireTxtNumber(ui->txtNroDesde);
    wireTxtNumber(ui->txtNroHasta);
    connect(ui->cmbBuscar, &QPushButton::clicked, this, [this] { runGuarded([this] { buscar(); }); });
    connect(ui->cmdImprimir, &QPushButton::clicked, this, [this] { runGuarded([this] { accion(); }); });
    connect(ui->cmdEliminar, &QPushButton::clicked, this, [this] { runGuarded([this] { accion(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
}

frmCompraBuscarRecibo::~frmCompraBuscarRecibo() = default;

void frmCompraBuscarRecibo::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Only the first showing initialises the form; a later one keeps the criteria and the list.
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmCompraBuscarRecibo::initForm()
{
    applyUserSkin(this);
    m_obj = std::make_unique<clsAppComprasRecibo>();
    clsMainFunctions& mf = MainFunctions();
    mf.llenacbo(ui->cboProveedor, QStringLiteral("getProveedores"), QVariantList{2});
    const QDate hoy = QDate::currentDate();
    // The date criterion starts with the current month, from its first to its last day.
    setDateBox(ui->txtFecDesde, ui->calFecDesde, QDate(hoy.year(), hoy.month(), 1));
    setDateBox(ui->txtFecHasta, ui->calFechaHasta, QDate(hoy.year(), hoy.month(), hoy.daysInMonth()));
    ui->txtNroDesde->setText(QStringLiteral("0"));
    ui->txtNroHasta->setText(QStringLiteral("0"));
    ui->lbUsuario->setText(CurrentSession().usuNomUsuario);
    // The list is prepared before any search can add rows to it.
    clsAppComprasRecibo::IniciaListaRecibos(ui->ListView1);
    mf.setComboCantBuscar(ui->txtUltimos);
    ui->cmdEliminar->setVisible(vAccion == 3);
    ui->cmdImprimir->setVisible(vAccion == 4);
    ui->cmdEditar->setVisible(false);
}

void frmCompraBuscarRecibo::buscar()
{
    const int prov = itemData(ui->cboProveedor);
    // Without a supplier nothing is searched and the list keeps its present rows.
    if (prov <= 0) return;
    if (ui->Option3->isChecked()) {
        // txtUltimos is a combo box despite its prefix: the quantity is the data of the chosen
        // item, so one must be selected.
        if (!MainFunctions().ValidarCbo(ui->txtUltimos, QStringLiteral("cantidad"))) return;
        m_obj->setGrillaBuscarUltimas(prov, itemData(ui->txtUltimos), vAccion, ui->ListView1);
    } else if (ui->Option4->isChecked()) {
        // Uses the session's user name, the same one initForm() puts in lbUsuario.
        m_obj->setGrillaBuscarByUser(prov, CurrentSession().usuNomUsuario, ui->ListView1);
    } else if (ui->Option6->isChecked()) {
        // An empty box counts as 0, because toInt() gives 0 for a text that is no number.
        m_obj->setGrillaBuscarByNroDesdeHasta(prov, ui->txtNroDesde->text().toInt(), ui->txtNroHasta->text().toInt(), ui->ListView1);
    } else {
        // Both boxes must hold dates: a blank or a text that is no date is refused.
        QDate desde, hasta;
        // The date criterion is the fallback when none of the three buttons above is checked. A
        // refused date leaves the list untouched.
        if (!readDateBox(ui->txtFecDesde, &desde) || !readDateBox(ui->txtFecHasta, &hasta)) return;
        m_obj->setGrillaBuscarByFechaDesdeHasta(prov, desde, hasta, ui->ListView1);
    }
}

void frmCompraBuscarRecibo::accion()
{
    QTreeWidgetItem* it = ui->ListView1->currentItem();
    // With no current item neither printing nor deleting has a receipt to work on.
    if (!it) return;
    // Keeps what follows the first dash of the key: "CO-15" gives "15", hence id 15. A change to
    // the key format must be matched here.
    const int id = it->data(0, Qt::UserRole).toString().section(QLatin1Char('-'), 1).toInt();
    if (vAccion == 4) {
        abrirInformePago(this, "rptComprasRecibo.rpt", "Recibo de Compra", id);
        return;
    }
    if (vAccion != 3) return;
    if (MsgBox(QStringLiteral("Seguro que desea eliminar este recibo?"), vbYesNo) != vbYes) return;
    // Success is a positive answer, the receipt's id; the other codes get no message from this
    // form.
    if (m_obj->Delete(id) > 0) MsgBox(QStringLiteral("Recibo eliminado correctamente"), vbInformation);
    buscar();  // the list shows the receipts that remain, whatever the answer
}

} // namespace qv
