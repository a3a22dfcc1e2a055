/*
 * Chooses a city by name and a date range, records them through a stored procedure and opens the
 * report named in strRptName. Typing in the city box runs buscarCiudad, which fills a list below
 * it; moving through or clicking that list calls setCiudad, which looks the city up and keeps its
 * id in intCiudadId. Printing depends on that id and not on the text in the box, and 0 means that
 * no city has been chosen.
 */
#include "sales/supervision/frmVentasFiltrarLibroRosario.h"
#include "ui_frmVentasFiltrarLibroRosario.h"

#include "core/EnterAsTab.h"
#include "core/ListaRapida.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Skin.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "reports/ReportFilters.h"
#include "sales/supervision/FiltrosVentas.h"
#include <QListWidget>
#include <QSignalBlocker>

#include <QShowEvent>

namespace qv {

frmVentasFiltrarLibroRosario::frmVentasFiltrarLibroRosario(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmVentasFiltrarLibroRosario>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    installEnterAsTab(this);
    wireDateField(ui->txtFecDesde, ui->cmdFechaDesde, ui->calFecDesde);
    wireDateField(ui->txtFecHasta, ui->cmdFechaHasta, ui->calFechaHasta);
    ui->txtCiudadLista->hide();
    // textEdited comes only from typing, not from setText, so the name written by setCiudad does
    // not start a new search.
    connect(ui->txtCiudad, &QLineEdit::textEdited, this, [this] { runGuarded([this] { buscarCiudad(); }); });
    // The city list as the customer form's: the highlighted city is the chosen one, no row chosen
    // empties the box; a click chooses and returns to the box.
    connect(ui->txtCiudadLista, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0) {
            ui->txtCiudad->clear();
            return;
        }
        // The id of the city is kept in the item's UserRole data, so the lookup does not depend on
        // the text shown in the row.
        runGuarded([this, row] { setCiudad(ui->txtCiudadLista->item(row)->data(Qt::UserRole).toInt()); });
    });
    connect(ui->txtCiudadLista, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
        // Clicking the row that is already current emits no currentRowChanged, so the click has to
        // set the city itself.
        runGuarded([this, it] { setCiudad(it->data(Qt::UserRole).toInt()); });
        ui->txtCiudadLista->hide();
        ui->txtCiudad->setFocus();
    });
    // Down from the box enters the list choosing its first city; Enter or a double click keeps the
    // choice, hides the list and returns to the city box. Installed after the Enter-as-Tab filter,
    // so that Enter in the list reaches it; leaving the list hides it.
    new ListaRapida(ui->txtCiudad, ui->txtCiudadLista,
                    [this](QListWidgetItem* it) {
                        if (it) setCiudad(it->data(Qt::UserRole).toInt());
                    },
                    false, ui->txtCiudad);
    ui->txtCiudadLista->installEventFilter(this);
    connect(ui->cmdImprimir, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdImprimir_Click(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
}

frmVentasFiltrarLibroRosario::~frmVentasFiltrarLibroRosario() = default;

bool frmVentasFiltrarLibroRosario::eventFilter(QObject* o, QEvent* e)
{
    // The event is only observed: after hiding the list it still goes to the base class.
    if (o == ui->txtCiudadLista && e->type() == QEvent::FocusOut) ui->txtCiudadLista->hide();
    return QDialog::eventFilter(o, e);
}

void frmVentasFiltrarLibroRosario::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    // Set before loading, so a load that fails is not repeated by the next show event.
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmVentasFiltrarLibroRosario::initForm()
{
    applyUserSkin(this);
    const QDate hoy = QDate::currentDate();
    setDateField(ui->txtFecDesde, ui->calFecDesde, firstOfMonth(hoy.year(), hoy.month()));
    setDateField(ui->txtFecHasta, ui->calFechaHasta, lastOfMonth(hoy.year(), hoy.month()));
    MainFunctions().llenacbo(ui->cboProv, QStringLiteral("getProvincias"));
    ui->cboProv->setCurrentIndex(-1);
    intCiudadId = 0;
}

void frmVentasFiltrarLibroRosario::buscarCiudad()
{
    // One letter is too little to search by: "R" leaves the list as it was, while "Ro" runs the
    // query.
    if (ui->txtCiudad->text().size() < 2) return;
    {
        // Refilling is not a choice: the text being typed stays.
        QSignalBlocker b(ui->txtCiudadLista);
        MainFunctions().llenaLst(ui->txtCiudadLista, QStringLiteral("getCiudadByNombreLike"), QVariantList{ui->txtCiudad->text()});
    }
    // With no match the list is hidden, so that an empty frame does not stay open under the box.
    ui->txtCiudadLista->setVisible(ui->txtCiudadLista->count() > 0);
}

// Reads the city by id and fills the postal code, name and province from its record. It is used by
// the list handlers and can also be invoked by name from outside.
void frmVentasFiltrarLibroRosario::setCiudad(int ciudadId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getCiudadByCiudadId"), {ciudadId});
    // An unknown id changes nothing: the previous city, its id and the boxes stay as they were.
    if (rs.RecordCount() == 0) return;
    rs.MoveFirst();
    intCiudadId = ciudadId;
    ui->txtCp->setText(CStr(rs.value(QStringLiteral("cddCodigo"))).trimmed());
    // Writing the stored name is not typing; the box emits no signals from here to the end of the
    // method.
    QSignalBlocker b(ui->txtCiudad);
    ui->txtCiudad->setText(CStr(rs.value(QStringLiteral("cddDesc"))).trimmed());
    const QVariant prov = rs.value(QStringLiteral("prvProvinciaId"));
    // A city without a province passes 0 instead of converting a null value.
    MainFunctions().setComboBox(ui->cboProv, prov.isNull() ? 0 : CLng(prov));
}

void frmVentasFiltrarLibroRosario::cmdImprimir_Click()
{
    // The id is checked and not the text, since a name typed but not chosen from the list
    // identifies no city.
    if (intCiudadId == 0) {
        MsgBox(QStringLiteral("Ingrese un Còdigo Postal"), vbInformation);
        return;
    }
    QDate desde, hasta;
    if (!readDateField(ui->txtFecDesde, QStringLiteral("desde"), &desde)) return;
    if (!readDateField(ui->txtFecHasta, QStringLiteral("hasta"), &hasta)) return;
    // The FilterReport below carries no city, so the procedure has to run before the report opens.
    // It comes after both dates are read, so a rejected date records nothing.
    CallProcedureExecute(QStringLiteral("setReportesInformeLibroIvaByCiudad"), {toYmd(desde), toYmd(hasta), intCiudadId});
    FilterReport r;
    r.desde = desde;
    r.hasta = hasta;
    r.reportName = strRptName;
    r.caption = QStringLiteral("Libro IVA Venta");
    openFilterReport(r);
}

} // namespace qv
