/*
 * Drives five maintenance lists with one set of methods, each taking a Tabla row that says which
 * list, procedure, dialog, checks and texts to use. The constructor pairs each row with its
 * buttons, and the first show fills the lists through initForm, which also creates the m_cliente
 * needed for deleting. Adding and changing open the row's dialog through WindowRegistry and then
 * refill, while deleting asks the in-use check first. A new table needs a row in kTablas, a button
 * group at the same position and a matching loop bound.
 */
#include "customers/frmHerrClienteMantenimiento.h"
#include "ui_frmHerrClienteMantenimiento.h"

#include "core/Error.h"
#include "core/MessageBox.h"
#include "core/clsMainFunctions.h"
#include "customers/clsAppClientesClientes.h"
#include "core/WindowRegistry.h"

#include <functional>

namespace qv {

// One column of the window: its list and procedure, its dialog, and its checks and messages.
struct frmHerrClienteMantenimiento::Tabla {
    // Object name of the QListWidget in the form; findChild looks it up, so renaming the widget in
    // the form breaks the link without a compile error.
    const char* lista;
    const char* procedimiento;
    // Null marks a table that is only displayed: the constructor disables its four buttons, so the
    // remaining fields are not read.
    const char* dialogo;
    // Name of the dialog property that receives the record's id. It differs by dialog: intZonaId
    // for zones and customer types, intId for salesmen and carriers.
    const char* idDialogo;
    // A result above 0 means that the record is in use and blocks the deletion.
    int (clsAppClientesClientes::*enUso)(int);
    void (clsAppClientesClientes::*borrar)(int);
    const char* sinSeleccion;
    const char* rechazo;
    const char* confirmacion;
    // Null means no listing; the constructor then disables that button, so listado can rely on a
    // value.
    const char* reporte;
    const char* tituloReporte;
};

namespace {

} // namespace

namespace {
using T = clsAppClientesClientes;
// The order must match botones in the constructor, because both are read with the same index. The
// rows live as long as the program, which lets the button handlers keep references to them.
const frmHerrClienteMantenimiento::Tabla kTablas[] = {
    {"lstZona", "getZonas", "frmClientesCargarZona", "intZonaId", &T::chekZonaToDelete, &T::deleteZona,
     "Seleccione una zona para modificar", "No se puede eliminar la zona, es utilizada por un cliente",
     "Desea eliminar esta Zona", "rptHerrZonas.rpt", "Listado de Zonas"},
    {"lstVendedores", "getVendedores", "frmClientesCargarVendedor", "intId", &T::chekVendedoresToDelete, &T::deleteVendedor,
     "Seleccione un vendedor para modificar", "No se puede eliminar el vendedor, es utilizada por un cliente",
     "Desea eliminar el vendedor?", "rptHerrVendedores.rpt", "Listado de Vendedores"},
    {"lstTransporte", "getTransporte", "frmClientesCargarTransporte", "intId", &T::chekTransporteToDelete, &T::deleteTransporte,
     "Seleccione un transporte para modificar", "No se puede eliminar el transporte, es utilizada por un cliente",
     "Desea eliminar el transporte?", "rptHerrTransporte.rpt", "Listado de Transportes"},
    {"lstProvincia", "getProvincias", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {"lstTipoCliente", "getTipoCliente", "frmClientesCargarTipo", "intZonaId", &T::chekTipoToDelete, &T::deleteTipoCliente,
     "Seleccione un tipo para modificar", "No se puede eliminar el tipo de cliente, es utilizado por un cliente",
     "Desea eliminar este tipo de cliente", nullptr, nullptr},
};
} // namespace

frmHerrClienteMantenimiento::frmHerrClienteMantenimiento(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::frmHerrClienteMantenimiento>())
{
    ui->setupUi(this);
    // Each opening starts afresh: the window is released when it closes.
    WindowRegistry::releaseOnClose(this);
    // One group per row of kTablas: index 3, for example, is Command10, 11, 12 and 16, which
    // belong to the provinces and end up disabled.
    const struct { QPushButton *nuevo, *modificar, *eliminar, *listado; } botones[] = {
        {ui->Command4, ui->Command3, ui->Command7, ui->Command13}, {ui->Command1, ui->Command5, ui->Command8, ui->Command14},
        {ui->Command2, ui->Command6, ui->Command9, ui->Command15}, {ui->Command10, ui->Command11, ui->Command12, ui->Command16},
        {ui->Command20, ui->Command19, ui->Command18, ui->Command17}};
    for (int i = 0; i < 5; ++i) {
        const Tabla& t = kTablas[i];
        const auto& b = botones[i];
        if (!t.dialogo) {
            for (QPushButton* p : {b.nuevo, b.modificar, b.eliminar, b.listado}) p->setEnabled(false);
            continue;
        }
        connect(b.nuevo, &QPushButton::clicked, this, [this, &t] { runGuarded([&] { nuevo(t); }); });
        connect(b.modificar, &QPushButton::clicked, this, [this, &t] { runGuarded([&] { modificar(t); }); });
        connect(b.eliminar, &QPushButton::clicked, this, [this, &t] { runGuarded([&] { eliminar(t); }); });
        if (t.reporte) connect(b.listado, &QPushButton::clicked, this, [this, &t] { runGuarded([&] { listado(t); }); });
        else b.listado->setEnabled(false);
    }
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmHerrClienteMantenimiento::~frmHerrClienteMantenimiento() = default;

void frmHerrClienteMantenimiento::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmHerrClienteMantenimiento::closeEvent(QCloseEvent* e)
{
    QWidget::closeEvent(e);
    // Applies only when this window is the shared instance in the registry. deleteLater postpones
    // the destruction until control is back in the event loop, as the close event is still being
    // handled here.
    if (WindowRegistry::instance().existingShared(QStringLiteral("frmHerrClienteMantenimiento")) == this) deleteLater();
}

void frmHerrClienteMantenimiento::initForm()
{
    m_cliente = std::make_unique<clsAppClientesClientes>();
    for (const Tabla& t : kTablas) fill(t);
}

void frmHerrClienteMantenimiento::fill(const Tabla& t)
{
    auto* l = findChild<QListWidget*>(QString::fromLatin1(t.lista));
    MainFunctions().llenaLst(l, QString::fromLatin1(t.procedimiento));
    // Each fill puts the selection on the first row; an empty list keeps no current item, which
    // modificar and eliminar test for.
    if (l->count() > 0) l->setCurrentRow(0);
}

void frmHerrClienteMantenimiento::nuevo(const Tabla& t)
{
    WindowRegistry::instance().open(QString::fromLatin1(t.dialogo), true, {{"vAccion", 1}}, WindowRegistry::Show::Modal);
    // The dialog stays open after each add, so one refill afterwards picks up all the records
    // entered.
    fill(t);
}

void frmHerrClienteMantenimiento::modificar(const Tabla& t)
{
    auto* l = findChild<QListWidget*>(QString::fromLatin1(t.lista));
    if (!l->currentItem()) {
        MsgBox(QString::fromUtf8(t.sinSeleccion), vbInformation);
        return;
    }
    // Kept because initForm refills every list and moves each one to row 0.
    const int pos = l->currentRow();
    WindowRegistry::instance().open(QString::fromLatin1(t.dialogo), true,
                                    {{t.idDialogo, l->currentItem()->data(Qt::UserRole).toInt()}, {"vAccion", 2}},
                                    WindowRegistry::Show::Modal);
    initForm();
    auto* again = findChild<QListWidget*>(QString::fromLatin1(t.lista));
    // Restores by position, not by id: position 4 is set again if the list still has 5 rows or
    // more, and with 4 rows the selection stays on the first.
    if (pos < again->count()) again->setCurrentRow(pos);
}

void frmHerrClienteMantenimiento::eliminar(const Tabla& t)
{
    auto* l = findChild<QListWidget*>(QString::fromLatin1(t.lista));
    if (!l->currentItem()) return;
    const int id = l->currentItem()->data(Qt::UserRole).toInt();
    // The in-use check comes before the question, so the user is not asked to confirm a deletion
    // that would be refused. get() is needed because unique_ptr has no ->* operator, and the outer
    // parentheses because the call binds tighter than ->*.
    if ((m_cliente.get()->*t.enUso)(id) > 0) {
        MsgBox(QString::fromUtf8(t.rechazo), vbInformation);
        return;
    }
    if (MsgBox(QString::fromUtf8(t.confirmacion), vbYesNo) != vbYes) return;
    (m_cliente.get()->*t.borrar)(id);
    fill(t);
}

void frmHerrClienteMantenimiento::listado(const Tabla& t)
{
    WindowRegistry& reg = WindowRegistry::instance();
    // Checked first so that a missing report viewer gives a message and open is not called.
    if (!reg.isRegistered(QStringLiteral("frmAppShowReport"))) {
        MsgBox(QStringLiteral("El visor de reportes no está disponible"), vbExclamation);
        return;
    }
    reg.open(QStringLiteral("frmAppShowReport"), false,
             {{"pasarParametros", QString::fromUtf8("Catálogo")},
              {"reporte", QString::fromLatin1(t.reporte)},
              {"caption", QString::fromUtf8(t.tituloReporte)}},
             WindowRegistry::Show::Modal);
}

} // namespace qv
