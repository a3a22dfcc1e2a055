#include "sales/deliverynotes/frmVentasBuscarRemito.h"
#include "ui_frmVentasBuscarRemito.h"

#include "core/EnterAsTab.h"
#include "core/ListaRapida.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/SelectOnFocus.h"
#include "core/Session.h"
#include "core/Skin.h"
#include "core/WaitCursor.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "customers/ClientePorCodigo.h"
#include "sales/deliverynotes/clsAppVentasRemito.h"
#include "core/WindowRegistry.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

#include <functional>
#include "core/InputBoxes.h"

namespace qv {

namespace {
QDate primeroDelMes() { return QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1); }
QDate ultimoDelMes() { return primeroDelMes().addMonths(1).addDays(-1); }

} // namespace

frmVentasBuscarRemito::frmVentasBuscarRemito(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmVentasBuscarRemito>())
{
    ui->setupUi(this);
    // Each opening starts afresh: the window is released when it closes.
    WindowRegistry::releaseOnClose(this);
    installEnterAsTab(this);
    const std::pair<QRadioButton*, QWidget*> opciones[] = {{ui->Option3, ui->frmUltimos},
                                                           {ui->Option4, ui->frmMiUsuario},
                                                           {ui->Option1, ui->frmFechaCreacion},
                                                           {ui->Option2, ui->frmFechaCreacion},
                                                           {ui->Option6, ui->frmNroPedido}};
    for (const auto& [opcion, panel] : opciones) {
        QWidget* mio = panel;
        connect(opcion, &QRadioButton::toggled, this, [this, mio](bool on) {
            if (!on) return;
            for (QWidget* p : {ui->frmUltimos, ui->frmMiUsuario, ui->frmFechaCreacion, ui->frmNroPedido}) p->setVisible(p == mio);
        });
    }
    const std::tuple<QLineEdit*, QPushButton*, QCalendarWidget*, bool> fechas[] = {
        {ui->txtFecDesde, ui->cmdFechaDesde, ui->calFecDesde, true}, {ui->txtFecHasta, ui->cmdFechaHasta, ui->calFechaHasta, false}};
    for (const auto& [caja, boton, cal, desde] : fechas) {
        QLineEdit* box = caja;
        QCalendarWidget* c = cal;
        const bool esDesde = desde;
        connect(boton, &QPushButton::clicked, this, [c] { c->setVisible(!c->isVisible()); });
        connect(c, &QCalendarWidget::clicked, this, [box, c](const QDate& d) {
            box->setText(formatDate(d));
            c->hide();
        });
        // A text that is not a date goes back to the first or last day of the month.
        connect(box, &QLineEdit::editingFinished, this, [box, esDesde] {
            QDate d;
            if (!parseDate(typedDateText(box->text()), &d)) box->setText(formatDate(esDesde ? primeroDelMes() : ultimoDelMes()));
        });
    }
    connect(ui->txtCodigo, &QLineEdit::editingFinished, this, [this] { runGuarded([this] { elegirCliente(); }); });
    selectTextOnFocus({ui->txtCodigo, ui->txtCliente});
    // The name box: the list takes the customer it reaches; the name typed over, no customer.
    clienteEnCajas(ui->txtCodigo, ui->txtCliente, ui->cboCliente, [this](QListWidgetItem* it) {
        m_clienteId = it->data(Qt::UserRole).toInt();
        ui->txtCodigo->setText(QString::number(m_clienteId));
        ui->txtCliente->setText(it->text());
    }, [this] { m_clienteId = -1; });
    connect(ui->cmbBuscar, &QPushButton::clicked, this, [this] { runGuarded([this] { buscar(); }); });
    for (QPushButton* b : {ui->cmdEditar, ui->cmdEliminar, ui->cmdImprimir, ui->cmdImport})
        connect(b, &QPushButton::clicked, this, [this] { runGuarded([this] { btnAccion(); }); });
    // A double click on a row does what the window's button does when it opens or takes the
    // document; deleting stays on its button.
    connect(ui->ListView1, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (!ui->cmdEliminar->isHidden()) return;
        runGuarded([this] { btnAccion(); });
    });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
}

frmVentasBuscarRemito::~frmVentasBuscarRemito() = default;

void frmVentasBuscarRemito::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    runGuarded([this] { initForm(); });
}

void frmVentasBuscarRemito::initForm()
{
    applyUserSkin(this);
    m_obj = std::make_unique<clsAppVentasRemito>();
    ui->calFecDesde->setSelectedDate(primeroDelMes());
    ui->calFechaHasta->setSelectedDate(ultimoDelMes());
    ui->txtFecDesde->setText(formatDate(primeroDelMes()));
    ui->txtFecHasta->setText(formatDate(ultimoDelMes()));
    ui->txtNroDesde->setText(QStringLiteral("0"));
    ui->txtNroHasta->setText(QStringLiteral("0"));
    ui->lbUsuario->setText(CurrentSession().usuNomUsuario);
    m_obj->IniciaListaRemitos(ui->ListView1);
    ui->txtUltimos->clear();
    MainFunctions().setComboCantBuscar(ui->txtUltimos);
    ui->txtUltimos->setCurrentIndex(0);
    vRemId = 0;
    if (vAccion >= 2 && vAccion <= 5) {
        ui->cmdEditar->setVisible(vAccion == 2);
        ui->cmdEliminar->setVisible(vAccion == 3);
        ui->cmdImprimir->setVisible(vAccion == 4);
        ui->cmdImport->setVisible(vAccion == 5);
    }
    if (vAccion == 5) {
        ui->txtCodigo->setText(QString::number(m_clienteId));
        elegirCliente();
        ui->frmClientes->setEnabled(false);
    } else if (vAccion >= 2 && vAccion <= 4) {
        m_clienteId = -1;
    }
}

void frmVentasBuscarRemito::elegirCliente()
{
    const QString t = ui->txtCodigo->text().trimmed();
    QString nombreCliente;
    m_clienteId = clientePorCodigo(t, &nombreCliente);
    if (m_clienteId != -1) {
        ui->txtCliente->setText(nombreCliente);
        return;
    }
    ui->txtCodigo->setText(QStringLiteral("0"));
    ui->txtCliente->clear();
}

void frmVentasBuscarRemito::buscar()
{
    if (m_clienteId == -1) {
        MsgBox(QStringLiteral("Debe seleccionar un cliente"), vbCritical);
        return;
    }
    const int sucursal = ui->Check1->isChecked() ? 0 : CurrentSession().usuSucursal;
    const WaitCursor espera;
    if (ui->Option3->isChecked()) {
        if (ui->txtUltimos->currentIndex() < 0) return;
        m_obj->setGrillaBuscarClienteUltimo(m_clienteId, ui->txtUltimos->currentData().toInt(), intmotivo, vAccion, sucursal,
                                            ui->ListView1);
        return;
    }
    // The other criteria search the customer's notes through the object's table searches and
    // show their rows in the same list, with the same keys.
    m_obj->IniciaGrillaRemitos(nullptr);
    if (ui->Option4->isChecked()) {
        m_obj->setGrillaBuscarClienteByUser(m_clienteId, CurrentSession().usuNomUsuario, intmotivo, 1);
    } else if (ui->Option6->isChecked()) {
        double d = 0, h = 0;
        if (!parseNumber(ui->txtNroDesde->text(), &d) || !parseNumber(ui->txtNroHasta->text(), &h)) {
            MsgBox(QStringLiteral("Ingrese números válidos"), vbInformation);
            return;
        }
        m_obj->setGrillaBuscarClienteByNroDesdeHasta(m_clienteId, int(d), int(h), intmotivo, 1);
    } else {
        QDate d, h;
        if (!parseDate(typedDateText(ui->txtFecDesde->text()), &d) || !parseDate(typedDateText(ui->txtFecHasta->text()), &h)) {
            MsgBox(QStringLiteral("Ingrese fechas válidas"), vbInformation);
            return;
        }
        m_obj->setGrillaBuscarClienteByFecha(m_clienteId, d, h, intmotivo, 1, ui->Option1->isChecked());
    }
    m_obj->setListaBuscada(ui->ListView1);
}

void frmVentasBuscarRemito::abrir(const char* cls, const char* idProp, int remitoId, const QString& caption)
{
    WindowRegistry::instance().open(QString::fromLatin1(cls), false,
                                    {{"vAccion", vAccion}, {idProp, remitoId}, {"caption", caption}}, WindowRegistry::Show::Modal);
}

void frmVentasBuscarRemito::imprimir(int remitoId, int tipoFactura)
{
    WindowRegistry& reg = WindowRegistry::instance();
    QWidget* w = reg.isRegistered(QStringLiteral("frmAppShowReportById")) ? reg.create(QStringLiteral("frmAppShowReportById")) : nullptr;
    if (!w) {
        MsgBox(QStringLiteral("El visor de reportes no está disponible"), vbExclamation);
        return;
    }
    w->setAttribute(Qt::WA_DeleteOnClose);
    QList<WindowSetting> s{{"pasarParametros", remitoId}, {"strTipoDoc", tipoFactura}};
    if (intmotivo == 16) {
        s << WindowSetting{"strDocumento", 21} << WindowSetting{"strReportName", QStringLiteral("rptVentasRemitoAcopio.rpt")}
          << WindowSetting{"cmdNotaCompraCerrar", true, WindowSetting::ShowControl};
    } else {
        s << WindowSetting{"strDocumento", 5}
          << WindowSetting{"strReportName", m_obj->getQttyRengDesc(remitoId) != 0 ? QStringLiteral("rptVentasRemitoDescrip.rpt")
                                                                                 : QStringLiteral("rptVentasRemito.rpt")};
    }
    s << WindowSetting{"strFormCaption", QStringLiteral("Remito de Venta")};
    WindowRegistry::applySettings(w, s);
    reg.show(w, WindowRegistry::Show::Modal);
}

void frmVentasBuscarRemito::btnAccion()
{
    QTreeWidget* lst = ui->ListView1;
    if (m_clienteId == -1 || lst->topLevelItemCount() == 0) return;
    QTreeWidgetItem* item = lst->currentItem() ? lst->currentItem() : lst->topLevelItem(0);
    const QStringList partes = item->data(0, Qt::UserRole).toString().split(QLatin1Char('-'));
    if (partes.size() < 3) return;
    const int remitoId = partes.at(1).toInt();
    const int tipoFactura = partes.at(2).toInt();
    const int posicion = lst->indexOfTopLevelItem(item) + 1;

    if (vAccion == 5) {
        vRemId = remitoId;
        accept();
        return;
    }
    if (vAccion < 2 || vAccion > 4) return;
    {
        const WaitCursor espera;
        if (vAccion == 4) {
            imprimir(remitoId, tipoFactura);
        } else {
            const QString caption = QStringLiteral("Editar Remito");
            const QString borrar = QStringLiteral("Eliminar Remito");
            if (intmotivo == 4)
                abrir("frmVentasCargarRemitoFacturar", "intRemId", remitoId, vAccion == 2 ? caption : borrar);
            else if (intmotivo == 16)
                abrir("frmVentasAcopioVentas", "intRemitoId", remitoId, vAccion == 2 ? caption : borrar);
            else if (m_obj->validateEliminarEditar(remitoId))
                abrir("frmVentasRemitoVentas", "intRemitoId", remitoId, vAccion == 2 ? QStringLiteral("Editar") : borrar);
        }
    }
    buscar();
    if (posicion > 0 && posicion <= lst->topLevelItemCount()) {
        lst->setCurrentItem(lst->topLevelItem(posicion - 1));
        lst->scrollToItem(lst->currentItem());
    } else {
        lst->setCurrentItem(nullptr);
    }
}

} // namespace qv
