/*
 * Lists the stored offers and passes the selected one on, to the offer form for changing or
 * deleting or to a report window for printing. Each time the program shows the dialog, initForm()
 * refills the list and picks the visible button from vAccion, so vAccion must be set before the
 * dialog is shown. The offer's id travels in the list item's Qt::UserRole data, which abrir() and
 * imprimir() read back.
 */
#include "products/offers/frmHerrOfertasBuscar.h"
#include "ui_frmHerrOfertasBuscar.h"

#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Skin.h"
#include "core/WindowRegistry.h"
#include "core/clsMainFunctions.h"

#include <QShowEvent>

namespace qv {

frmHerrOfertasBuscar::frmHerrOfertasBuscar(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmHerrOfertasBuscar>())
{
    ui->setupUi(this);
    // Closing frees the dialog, so a pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    ui->calFecDesde->hide();
    ui->calFechaHasta->hide();
    connect(ui->cmdEditar, &QPushButton::clicked, this, [this] { runGuarded([this] { abrir(2); }); });
    connect(ui->cmdEliminar, &QPushButton::clicked, this, [this] { runGuarded([this] { abrir(3); }); });
    connect(ui->cmdImprimir, &QPushButton::clicked, this, [this] { runGuarded([this] { imprimir(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
    connect(ui->cmdFechaDesde, &QPushButton::clicked, this, [this] { ui->calFecDesde->setVisible(ui->calFecDesde->isHidden()); });
    connect(ui->cmdFechaHasta, &QPushButton::clicked, this, [this] { ui->calFechaHasta->setVisible(ui->calFechaHasta->isHidden()); });
    connect(ui->calFecDesde, &QCalendarWidget::clicked, this, [this](QDate d) {
        ui->txtFecDesde->setText(formatDate(d));
        ui->calFecDesde->hide();
    });
    connect(ui->calFechaHasta, &QCalendarWidget::clicked, this, [this](QDate d) {
        ui->txtFecHasta->setText(formatDate(d));
        ui->calFechaHasta->hide();
    });
}

frmHerrOfertasBuscar::~frmHerrOfertasBuscar() = default;

void frmHerrOfertasBuscar::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A spontaneous show comes from the window system, such as a restore after minimising;
    // refilling then would lose the selection and the typed dates.
    if (e->spontaneous()) return;
    applyUserSkin(this);
    runGuarded([this] { initForm(); });
}

void frmHerrOfertasBuscar::initForm()
{
    const QDate hoy = QDate::currentDate();
    const QDate primero(hoy.year(), hoy.month(), 1);
    // The day before the first of next month, which holds for any month length: in February 2024,
    // 1 March less one day gives the 29th.
    const QDate ultimo = primero.addMonths(1).addDays(-1);
    ui->calFecDesde->setSelectedDate(primero);
    ui->txtFecDesde->setText(formatDate(primero));
    ui->calFechaHasta->setSelectedDate(ultimo);
    ui->txtFecHasta->setText(formatDate(ultimo));
    MainFunctions().llenaLst(ui->lstOfertas, QStringLiteral("getHerrOfertas"));
    // Any other vAccion, the initial 0 included, leaves the three buttons as they are.
    if (vAccion >= 2 && vAccion <= 4) {
        ui->cmdEditar->setVisible(vAccion == 2);
        ui->cmdEliminar->setVisible(vAccion == 3);
        ui->cmdImprimir->setVisible(vAccion == 4);
    }
}

void frmHerrOfertasBuscar::abrir(int accion)
{
    QListWidgetItem* it = ui->lstOfertas->currentItem();
    // A list can have a current item that is not selected, so both are tested; with no selection
    // the button does nothing.
    if (!it || !it->isSelected()) return;
    WindowRegistry::instance().open(QStringLiteral("frmHerrOfertas"), false,
                                    {{"OfertaID", it->data(Qt::UserRole).toInt()}, {"vAccion", accion}},
                                    WindowRegistry::Show::Modal);
    // Rereads the list after the offer form was opened, as an offer may have been changed or
    // deleted there; this also puts both date boxes back to the current month.
    initForm();
}

void frmHerrOfertasBuscar::imprimir()
{
    QListWidgetItem* it = ui->lstOfertas->currentItem();
    if (!it || !it->isSelected()) return;
    WindowRegistry& reg = WindowRegistry::instance();
    QWidget* w = reg.isRegistered(QStringLiteral("frmAppShowReportById")) ? reg.create(QStringLiteral("frmAppShowReportById")) : nullptr;
    if (!w) return;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setProperty("strReportName", QStringLiteral("rptHerramientasOfertas.rpt"));
    // Called by name, so the report window's type is not needed here; the argument type has to
    // match the method's int parameter. The report name and the id are both given before the
    // window is shown.
    QMetaObject::invokeMethod(w, "pasarParametros", Q_ARG(int, it->data(Qt::UserRole).toInt()));
    reg.show(w, WindowRegistry::Show::Modal);
}

} // namespace qv
