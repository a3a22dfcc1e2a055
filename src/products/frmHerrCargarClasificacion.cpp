/*
 * Runs a dialog that adds or edits one classification under a rubro and category that the user
 * cannot change here. Loading happens once, on the first show, and fills the combos from parent to
 * child. A save writes through m_obj, and an add then calls initForm again to restore both combos.
 * With vOrigen 1 the opener's combo is refilled from the selected category and the dialog closes.
 */
#include "products/frmHerrCargarClasificacion.h"
#include "ui_frmHerrCargarClasificacion.h"
#include "core/MessageBox.h"
#include "core/modConectErrors.h"
#include "core/clsMainFunctions.h"
#include "products/ProductForms.h"

namespace qv {

frmHerrCargarClasificacion::frmHerrCargarClasificacion(QWidget* parent) : QDialog(parent)
{
    ui = std::make_unique<Ui::frmHerrCargarClasificacion>();
    ui->setupUi(this);
    setButtonPicture(ui->cmdGuardar, Picture::Save);
    setButtonPicture(ui->cmdSalir, Picture::Close);
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runAction([this] { cmdGuardar_Click(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
}

// Kept in this file because deleting the Ui object needs its full definition.
frmHerrCargarClasificacion::~frmHerrCargarClasificacion() = default;

void frmHerrCargarClasificacion::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    // Set before loading, so a later show does not start initForm again even if this run did not
    // finish.
    m_loaded = true;
    runAction([this] { initForm(); });
}

void frmHerrCargarClasificacion::initForm()
{
    applyUserSkin(this);
    m_obj = std::make_unique<clsAppStockProducto>();
    MainFunctions().llenacbo(ui->cboRubro, QStringLiteral("getCategorias"));
    ui->cboRubro->setCurrentIndex(intRubroId < ui->cboRubro->count() ? intRubroId : -1);
    // The rubro must be selected first, since its value is the argument that picks which
    // categories are listed.
    MainFunctions().llenacbo(ui->cboCategoria, QStringLiteral("getSubCategorias"),
                             QVariantList{MainFunctions().GetCboValor(ui->cboRubro)});
    // Also a position in the list just filled; one past the end leaves the combo without a
    // selection.
    ui->cboCategoria->setCurrentIndex(intCategoId < ui->cboCategoria->count() ? intCategoId : -1);
    ui->cboRubro->setEnabled(false);
    ui->cboCategoria->setEnabled(false);
    if (vAccion == 2) m_obj->setClasifToEdit(intClasifId, ui->txtClasif, ui->txtNombre);
}

void frmHerrCargarClasificacion::cmdGuardar_Click()
{
    // A blank description would store a nameless row (a second Enter on the emptied dialog).
    if (!MainFunctions().ValidarTxt(ui->txtClasif, QStringLiteral("descripción"))) return;
    // Trimmed once and reused, so the stored description, the message and the entry looked for in
    // the opener match.
    const QString typed = ui->txtClasif->text().trimmed();
    const QString stored = QStringLiteral("la clasificación «%1»").arg(typed);
    if (vAccion == 1) {
        m_obj->addClasificacion(typed, ui->txtNombre->text(), MainFunctions().GetCboValor(ui->cboCategoria));
        MsgBox(QStringLiteral("Clasificación %1 guardada correctamente").arg(typed), vbInformation);
        MainFunctions().LimpiaCtlForm(this);
        // The add itself is done by now; this only readies the form again, and the category it
        // selects is what the next save or the refill below reads.
        runAfterSave(stored, [&] { initForm(); });
        ui->txtClasif->setFocus();
    } else if (vAccion == 2) {
        m_obj->updateClasif(intClasifId, typed, ui->txtNombre->text());
        close();
    }
    // Reached after an add and after an edit alike, since neither branch returns.
    if (vOrigen == 1) {
        runAfterSave(stored, [&] {
            refillOpenerCombo(this, "cboClasificacion", QStringLiteral("getClasificacion"),
                              QVariantList{MainFunctions().GetCboValor(ui->cboCategoria)}, typed);
        });
        close();
    }
}

} // namespace qv
