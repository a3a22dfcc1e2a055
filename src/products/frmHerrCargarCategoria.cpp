/*
 * Runs a dialog that adds or edits one sub-category under a rubro fixed by its opener. The first
 * show calls initForm, which reads the public properties, so they have to be set before the dialog
 * is shown. Saving validates, stores through m_obj, then either prepares the form for another
 * entry or closes it, and with vOrigen 1 also refills the opener's combo.
 */
#include "products/frmHerrCargarCategoria.h"
#include "ui_frmHerrCargarCategoria.h"
#include "core/MessageBox.h"
#include "core/modConectErrors.h"
#include "core/clsMainFunctions.h"
#include "products/ProductForms.h"

namespace qv {

frmHerrCargarCategoria::frmHerrCargarCategoria(QWidget* parent) : QDialog(parent)
{
    ui = std::make_unique<Ui::frmHerrCargarCategoria>();
    ui->setupUi(this);
    setButtonPicture(ui->cmdGuardar, Picture::Save);
    setButtonPicture(ui->cmdSalir, Picture::Close);
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runAction([this] { cmdGuardar_Click(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
}

// Defined here, where the Ui class is complete; the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
frmHerrCargarCategoria::~frmHerrCargarCategoria() = default;

void frmHerrCargarCategoria::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A dialog can be shown more than once; loading again would rebuild m_obj and refill the
    // combo.
    if (m_loaded) return;
    m_loaded = true;
    runAction([this] { initForm(); });
}

void frmHerrCargarCategoria::initForm()
{
    applyUserSkin(this);
    m_obj = std::make_unique<clsAppStockProducto>();
    MainFunctions().llenacbo(ui->cboRubro, QStringLiteral("getCategorias"));
    // intRubroId is a position, not an id: with 5 entries, 4 selects the last and 5 selects
    // nothing.
    ui->cboRubro->setCurrentIndex(intRubroId < ui->cboRubro->count() ? intRubroId : -1);
    ui->cboRubro->setEnabled(false);
    if (vAccion == 2) m_obj->setCateToEdit(intCateId, ui->txtCategoria, ui->txtNombre);
}

void frmHerrCargarCategoria::cmdGuardar_Click()
{
    // A blank description would store a nameless row (a second Enter on the emptied dialog).
    if (!MainFunctions().ValidarTxt(ui->txtCategoria, QStringLiteral("descripción"))) return;
    // Kept before the form is cleared, because the message and the opener's refill still need the
    // text.
    const QString typed = ui->txtCategoria->text().trimmed();
    QString stored = QStringLiteral("la sub categoría «%1»").arg(typed);
    if (vAccion == 1) {
        // The result is both the status to check and the new row's code. When the check fails, the
        // dialog stays open and nothing is cleared.
        const int r = m_obj->addSubCategoria(typed, ui->txtNombre->text(), MainFunctions().GetCboValor(ui->cboRubro));
        if (!checkSaveResult(r, QStringLiteral("la sub-categoría"))) return;
        // Named as the clerk typed it, with its code (the id the lists carry).
        MsgBox(QStringLiteral("Sub categoría «%1» (código %2) guardada correctamente").arg(typed).arg(r), vbInformation);
        stored = QStringLiteral("la sub categoría «%1» (código %2)").arg(typed).arg(r);
        MainFunctions().LimpiaCtlForm(this);
        runAfterSave(stored, [&] { initForm(); });
        ui->txtCategoria->setFocus();
    } else if (vAccion == 2) {
        const int r = m_obj->updateCategoria(intCateId, typed, ui->txtNombre->text());
        if (!checkSaveResult(r, QStringLiteral("la sub-categoría"))) return;
        // Closing does not leave the method; the vOrigen step below still runs.
        close();
    }
    if (vOrigen == 1) {
        runAfterSave(stored, [&] {
            refillOpenerCombo(this, "cboSubCategoria", QStringLiteral("getSubCategorias"),
                              QVariantList{MainFunctions().GetCboValor(ui->cboRubro)}, typed);
        });
        close();
    }
}

} // namespace qv
