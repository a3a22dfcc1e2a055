/*
 * Lists framework agreements and acts on the selected one as the caller's mode directs. The caller
 * sets vAccion and vCliId before the first show, which runs initForm to load the list, propose a
 * dollar rate and reveal the buttons of that mode. In modes 2, 3 and 4 btnAccion opens another
 * window on the agreement's id. In modes 7 and 15 cmdImport_Click leaves the id and the rate in
 * the public members and accepts, so the caller reads them once the dialog has closed.
 */
#include "suppliers/frmProveedorAcuerdoMarcoListar.h"
#include "ui_frmProveedorAcuerdoMarcoListar.h"

#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Skin.h"
#include "core/WindowRegistry.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "suppliers/clsAppProveedoresProveedores.h"

#include <QPointer>
#include <QRegularExpression>

namespace qv {

frmProveedorAcuerdoMarcoListar::frmProveedorAcuerdoMarcoListar(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmProveedorAcuerdoMarcoListar>())
{
    ui->setupUi(this);
    wireTxtNumber(ui->txtCotizDolar);
    // A rate left that is not a number becomes 1 (wireTxtNumber leaves "0").
    connect(ui->txtCotizDolar, &QLineEdit::editingFinished, this, [this] {
        if (!IsNumeric(ui->txtCotizDolar->text())) ui->txtCotizDolar->setText(QStringLiteral("1"));
    });
    for (QPushButton* b : {ui->cmdEditar, ui->cmdEliminar, ui->cmdImprimir})
        connect(b, &QPushButton::clicked, this, [this] { runGuarded([this] { btnAccion(); }); });
    connect(ui->cmdImport, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdImport_Click(); }); });
    // A double click does what the visible button of the mode does; in a mode without a button it
    // reaches btnAccion, which then does nothing.
    connect(ui->ListView1, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (vAccion == 7 || vAccion == 15) runGuarded([this] { cmdImport_Click(); });
        else runGuarded([this] { btnAccion(); });
    });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::reject);
}

frmProveedorAcuerdoMarcoListar::~frmProveedorAcuerdoMarcoListar() = default;

void frmProveedorAcuerdoMarcoListar::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The set-up waits for the first show because vAccion and vCliId are set after construction; a
    // later show keeps the list as it was.
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmProveedorAcuerdoMarcoListar::initForm()
{
    applyUserSkin(this);
    m_proveedor = std::make_unique<clsAppProveedoresProveedores>();
    m_proveedor->IniciaListAcuerdosMarcos(ui->ListView1);
    Recordset rs = CallProcedureRecordset(QStringLiteral("getCotizacionByMonedaId"), {1});
    if (rs.RecordCount() > 0 && !rs.value(0).isNull()) {
        rs.MoveFirst();
        // Trailing zeros go, and the comma with them when no decimals remain: 1250,5000 becomes
        // 1250,5 and 1250,0000 becomes 1250.
        ui->txtCotizDolar->setText(formatNumber(CDbl(rs.value(0)), 4, false).remove(QRegularExpression(QStringLiteral(",?0+$"))));
    } else {
        ui->txtCotizDolar->setText(QStringLiteral("1"));
    }
    ui->cmdEditar->setVisible(vAccion == 2);
    ui->cmdEliminar->setVisible(vAccion == 3);
    ui->cmdImprimir->setVisible(vAccion == 4);
    ui->cmdImport->setVisible(vAccion == 7 || vAccion == 15);
    if (vAccion == 7) m_proveedor->IniciaListAcuerdosMarcosPrvId(ui->ListView1, vCliId);
    else if (vAccion == 15) m_proveedor->IniciaListAcuerdosMarcosCliId(ui->ListView1, vCliId);
}

int frmProveedorAcuerdoMarcoListar::idSeleccionado() const
{
    // With no current row the first one counts as selected. The id is what follows the first
    // hyphen of the row's key, so a key ending in "-15" gives 15; text there that is not a number
    // gives 0, which both callers treat as nothing to do.
    if (ui->ListView1->topLevelItemCount() == 0) return 0;
    QTreeWidgetItem* it = ui->ListView1->currentItem();
    if (!it) it = ui->ListView1->topLevelItem(0);
    const QString key = it->data(0, Qt::UserRole).toString();
    return key.mid(key.indexOf(QLatin1Char('-')) + 1).toInt();
}

void frmProveedorAcuerdoMarcoListar::btnAccion()
{
    const int id = idSeleccionado();
    if (id == 0) return;
    WindowRegistry& reg = WindowRegistry::instance();
    if (vAccion == 2 || vAccion == 3) {
        reg.open(QStringLiteral("frmProveedorAcuerdoMarco"), false, {{"vAccion", vAccion}, {"vAcuerdoId", id}},
                 WindowRegistry::Show::Modal);
        // The set-up runs again so that a deleted agreement leaves the list.
        if (vAccion == 3) initForm();
    } else if (vAccion == 4) {
        reg.open(QStringLiteral("frmAppShowReportById"), false,
                 {{"strReportName", QStringLiteral("rptVentasAcuerdoMarco.rpt")}, {"pasarParametros", id}},
                 WindowRegistry::Show::Modal);
    }
}

void frmProveedorAcuerdoMarcoListar::cmdImport_Click()
{
    const int id = idSeleccionado();
    if (id == 0) return;
    Currency cotiz;
    if (!parseAmount(ui->txtCotizDolar->text(), &cotiz)) cotiz = Currency(1);
    if (vAccion == 7) {
        vAcuerdoId = id;
        vCotizDolar = cotiz;
        // The same fallback to the first row as in idSeleccionado, so the name and the id come
        // from one row.
        QTreeWidgetItem* it = ui->ListView1->currentItem() ? ui->ListView1->currentItem() : ui->ListView1->topLevelItem(0);
        stracuerdo = it->text(2);
        accept();
    } else if (vAccion == 15) {
        vCotizDolar = cotiz;
        vAcuerdoId = id;
        accept();
    }
}

} // namespace qv
