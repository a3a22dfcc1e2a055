/*
 * Lists payment forms and supplier groups side by side and runs the add, edit and delete buttons
 * of each list. Payment forms are edited in a window that handles its own saving, after which the
 * list is simply read again. Groups go through grupoDialog, whose numeric answer decides between
 * an error message and a refill. Both lists keep the record's id in Qt::UserRole, which is what
 * the handlers pass on.
 */
#include "suppliers/frmHerrProveeMantenimiento.h"
#include "ui_frmHerrProveeMantenimiento.h"

#include "core/MessageBox.h"
#include "core/WindowRegistry.h"
#include "core/clsMainFunctions.h"
#include "suppliers/clsAppProveedoresProveedores.h"

#include <QPointer>

namespace qv {

frmHerrProveeMantenimiento::frmHerrProveeMantenimiento(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::frmHerrProveeMantenimiento>())
{
    ui->setupUi(this);
    // Each opening starts afresh: the window is released when it closes.
    WindowRegistry::releaseOnClose(this);
    const struct { QPushButton* b; void (frmHerrProveeMantenimiento::*f)(); } actions[] = {
        {ui->Command4, &frmHerrProveeMantenimiento::nuevaForma}, {ui->Command3, &frmHerrProveeMantenimiento::editarForma},
        {ui->Command7, &frmHerrProveeMantenimiento::eliminarForma}, {ui->Command5, &frmHerrProveeMantenimiento::nuevoGrupo},
        {ui->Command2, &frmHerrProveeMantenimiento::editarGrupo}, {ui->Command1, &frmHerrProveeMantenimiento::eliminarGrupo}};
    for (const auto& a : actions) {
        // The pointer is copied because the lambda outlives the constructor, while the actions
        // array does not.
        auto f = a.f;
        connect(a.b, &QPushButton::clicked, this, [this, f] { runGuarded([this, f] { (this->*f)(); }); });
    }
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmHerrProveeMantenimiento::~frmHerrProveeMantenimiento() = default;

void frmHerrProveeMantenimiento::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // A window can be shown more than once, for instance after being hidden; only the first
    // showing loads the lists.
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmHerrProveeMantenimiento::closeEvent(QCloseEvent* e)
{
    QWidget::closeEvent(e);
    // Only the registry's shared instance is deleted here. deleteLater waits for the event loop,
    // so the object is still alive while this close event finishes.
    if (WindowRegistry::instance().existingShared(QStringLiteral("frmHerrProveeMantenimiento")) == this) deleteLater();
}

void frmHerrProveeMantenimiento::initForm()
{
    m_proveedor = std::make_unique<clsAppProveedoresProveedores>();
    fillFormas();
    fillGrupos();
}

void frmHerrProveeMantenimiento::fillFormas()
{
    MainFunctions().llenaLst(ui->lstFormasPago, QStringLiteral("getDescripcionFormaPago"));
    if (ui->lstFormasPago->count() > 0) ui->lstFormasPago->setCurrentRow(0);
}

void frmHerrProveeMantenimiento::fillGrupos()
{
    MainFunctions().llenaLst(ui->lstGrupos, QStringLiteral("getProveedoresGrupos"));
    // No group starts out selected, unlike the payment forms, so editing or deleting a group needs
    // a deliberate choice.
    ui->lstGrupos->setCurrentRow(-1);
    ui->lstGrupos->clearSelection();
}

bool frmHerrProveeMantenimiento::grupoDialog(int modo, int id, int& answer)
{
    WindowRegistry& reg = WindowRegistry::instance();
    // QPointer turns null if the window is destroyed while it is shown, hence the second test
    // before its properties are read.
    QPointer<QWidget> w = reg.create(QStringLiteral("frmHerrCargarValor"));
    if (!w) return false;
    WindowRegistry::applySettings(w, {{"intObjId", id}, {"vAccValor", modo}});
    reg.show(w, WindowRegistry::Show::Modal);
    if (!w) return false;
    answer = w->property("intObjId").toInt();
    const bool asked = w->property("guardado").toBool();
    // Both properties must be read before this, since the dialog is owned here and ends with this
    // call.
    delete w.data();
    return asked;
}

void frmHerrProveeMantenimiento::nuevoGrupo()
{
    int r = 0;
    // Left with "Salir": nothing was asked, nothing to say.
    if (!grupoDialog(1, 0, r)) return;
    // -20 has to be tested first: it is also below zero and would otherwise be reported as an
    // existing group.
    if (r == -20) MsgBox(QStringLiteral("No tiene permiso para modificar los grupos de proveedores"), vbCritical);
    else if (r <= 0) MsgBox(QStringLiteral("El grupo ya existe"), vbCritical);
    else fillGrupos();
}

void frmHerrProveeMantenimiento::editarGrupo()
{
    QListWidgetItem* it = ui->lstGrupos->currentItem();
    if (!it || !it->isSelected()) {
        MsgBox(QStringLiteral("Seleccione un grupo para editar"), vbInformation);
        return;
    }
    int r = it->data(Qt::UserRole).toInt();
    // The result can be ignored because r starts as the id: leaving group 7 with "Salir" gives
    // back 7, which is above 0 and merely refills the list. id is passed by value, so writing the
    // answer into r does not disturb it.
    grupoDialog(3, r, r);
    if (r == -20) MsgBox(QStringLiteral("No tiene permiso para modificar los grupos de proveedores"), vbCritical);
    else if (r <= 0) MsgBox(QStringLiteral("El grupo ya existe"), vbCritical);
    else fillGrupos();
}

void frmHerrProveeMantenimiento::eliminarGrupo()
{
    QListWidgetItem* it = ui->lstGrupos->currentItem();
    if (!it || !it->isSelected()) {
        MsgBox(QStringLiteral("Seleccione un grupo para eliminar"), vbInformation);
        return;
    }
    int r = it->data(Qt::UserRole).toInt();
    grupoDialog(2, r, r);
    if (r == -20) MsgBox(QStringLiteral("No tiene permiso para modificar los grupos de proveedores"), vbCritical);
    else if (r <= 0) MsgBox(QStringLiteral("Error al eliminar el grupo"), vbCritical);
    else fillGrupos();
}

void frmHerrProveeMantenimiento::nuevaForma()
{
    WindowRegistry::instance().open(QStringLiteral("frmProveedorCargarFormaPago"), false, {{"vAccion", 1}},
                                    WindowRegistry::Show::Modal);
    fillFormas();
}

void frmHerrProveeMantenimiento::editarForma()
{
    QListWidgetItem* it = ui->lstFormasPago->currentItem();
    if (!it) {
        MsgBox(QStringLiteral("Seleccione una forma de pago para modificar"), vbInformation);
        return;
    }
    const int pos = ui->lstFormasPago->currentRow();
    WindowRegistry::instance().open(QStringLiteral("frmProveedorCargarFormaPago"), false,
                                    {{"intFormaId", it->data(Qt::UserRole).toInt()}, {"vAccion", 2}},
                                    WindowRegistry::Show::Modal);
    // This rebuilds the business object and both lists, so the item pointer must not be used
    // afterwards and any group selection is lost. The row number was saved beforehand for that
    // reason.
    initForm();
    // If the list has shrunk, the first row chosen by fillFormas stays: with pos 4 and 4 rows
    // left, 4 < 4 fails.
    if (pos < ui->lstFormasPago->count()) ui->lstFormasPago->setCurrentRow(pos);
}

void frmHerrProveeMantenimiento::eliminarForma()
{
    QListWidgetItem* it = ui->lstFormasPago->currentItem();
    if (!it) {
        MsgBox(QStringLiteral("Seleccione una forma de pago para eliminar"), vbInformation);
        return;
    }
    // fillFormas preselects the first row, so this question is what stands between an accidental
    // click and a deletion.
    if (MsgBox(QStringLiteral("Desea eliminar esta forma de pago"), vbYesNo) != vbYes) return;
    m_proveedor->deleteFormaPagoProveedor(it->data(Qt::UserRole).toInt());
    fillFormas();
}

} // namespace qv
