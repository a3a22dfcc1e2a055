#include "sales/collections/frmVentasCargarCobro.h"
#include "ui_frmVentasCargarCobro.h"

#include "core/EscapeGuard.h"
#include "core/SelectOnFocus.h"
#include "core/EnterAsTab.h"
#include "core/MessageBox.h"
#include "core/SavingButtons.h"
#include "core/FormControls.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/Skin.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "core/modConectErrors.h"
#include "customers/ClientePorCodigo.h"
#include "sales/collections/CobrosGridModel.h"
#include "core/CellDelegate.h"
#include "sales/collections/PanelPagos.h"
#include "sales/collections/CollectionsWindows.h"
#include "core/ListaRapida.h"
#include "sales/collections/clsAppVentasCobros.h"
#include "core/WindowRegistry.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <QTimer>

namespace qv {

namespace {

Currency importeDe(const QString& text)
{
    Currency c;
    return parseAmount(text.trimmed(), &c) ? c : Currency();
}

// An amount as the window's total boxes show it: thousands point and two decimals.
QString monto(Currency c) { return formatNumber(c, 2); }

int itemData(const QComboBox* cbo)
{
    return cbo->currentIndex() < 0 ? 0 : cbo->currentData().toInt();
}

} // namespace

frmVentasCargarCobro::frmVentasCargarCobro(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmVentasCargarCobro>())
{
    ui->setupUi(this);
    installEnterAsTab(this);
    installEscapeGuard(this);
    ui->cmdEliminar->setVisible(false);
    ui->frmGuardar->setVisible(false);
    m_panel = new PanelPagos(this, [this] { return m_obj.get(); });
    m_panel->nombreCliente = [this] { return ui->txtCliente->text(); };
    ui->txtCodigo->installEventFilter(this);
    connect(ui->txtCodigo, &QLineEdit::editingFinished, this, [this] { runGuarded([this] { salirCodigo(); }); });
    // A click picks the customer; a double click or Enter also hides the list. The name typed
    // over, no customer and none of its document types.
    clienteEnCajas(ui->txtCodigo, ui->txtCliente, ui->cboCliente, [this](QListWidgetItem* it) {
        m_clienteId = it->data(Qt::UserRole).toInt();
        ui->txtCodigo->setText(QString::number(m_clienteId));
        ui->txtCliente->setText(it->text());
        cargarCliente();
    }, [this] {
        m_clienteId = -1;
        ui->cboTipoDoc->clear();
    });
    selectTextOnFocus({ui->txtCodigo, ui->txtCliBarcode, ui->txtCliente});
    connect(ui->Command1, &QPushButton::clicked, this, [this] { runGuarded([this] { cargarDocumentos(); }); });
    // The "Pago" cells read amounts by the shared rule of typed numbers ("2.5" is 2,5; "1.000,50").
    ui->grdFactura->setItemDelegate(new CellDelegate(ui->grdFactura));
    ui->grdFactura->installEventFilter(this);
    enterPropio(ui->grdFactura); // Enter goes to the next instalment
    connect(ui->grdFactura, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (m_obj && m_obj->rsProductos) m_obj->rsProductos->Move(i.row());
    });
    // "Pendiente" is the debt less the payment lines: it follows either as it changes, so that it
    // shows the whole debt as soon as the documents are loaded.
    connect(ui->txtMontoDetalle, &QLineEdit::textChanged, this, [this] { mostrarTotales(); });
    connect(ui->txtDeuda, &QLineEdit::textChanged, this, [this] { mostrarTotales(); });
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { abrirGuardar(); }); });
    connect(ui->Command7, &QPushButton::clicked, this, [this] { runGuarded([this] { abrirGuardar(); }); });
    connect(ui->Command2, &QPushButton::clicked, this, [this] {
        ui->frmProductos->setEnabled(true);
        ui->frmDetalle->setEnabled(true);
        ui->frmBotones->setEnabled(true);
        ui->frmGuardar->hide();
    });
    // The save panel opens where Guardar was clicked: the second click of a double click on it
    // must not store the collection unseen, so its buttons take the mouse once a double click's
    // time has passed.
    m_panelGuardar = new BotonesTrasDobleClic(this, {ui->Command11, ui->Command3, ui->Command2});
    connect(ui->Command11, &QPushButton::clicked, this, [this] { runGuarded([this] { guardar(true); }); });
    connect(ui->Command3, &QPushButton::clicked, this, [this] { runGuarded([this] { guardar(false); }); });
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, [this] { runGuarded([this] { initForm(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
    connect(ui->cmdEliminar, &QPushButton::clicked, this, [this] { runGuarded([this] { eliminar(); }); });
}

frmVentasCargarCobro::~frmVentasCargarCobro() = default;

bool frmVentasCargarCobro::eventFilter(QObject* o, QEvent* e)
{
    // F1 in the code box: the customer search; a customer chosen there is loaded, and a search
    // closed without a choice leaves the window as it was.
    if (o == ui->txtCodigo && e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1) {
        runGuarded([this] {
            buscarClienteDesdeCajas(10, ui->txtCodigo, ui->txtCliente, [this](int id) {
                m_clienteId = id;
                cargarCliente();
            });
        });
        return true;
    }
    // Enter in the documents grid moves to the next instalment (nothing at the last one).
    if (o == ui->grdFactura && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (m_obj && m_obj->rsProductos && m_obj->rsProductos->RecordCount() > 0) {
                Recordset& rs = *m_obj->rsProductos;
                const int actual = ui->grdFactura->currentIndex().isValid() ? ui->grdFactura->currentIndex().row()
                                                                            : rs.AbsolutePosition();
                rs.Move(actual);
                m_obj->movenext();
                if (rs.eof()) rs.MoveLast();
                const int col = ui->grdFactura->currentIndex().isValid() ? ui->grdFactura->currentIndex().column() : 10;
                ui->grdFactura->setCurrentIndex(ui->grdFactura->model()->index(rs.AbsolutePosition(), col));
            }
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void frmVentasCargarCobro::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    if (vAccion == 3 || vAccion == 2) {
        // Mode 3 shows the stored collection to delete it; mode 2 only shows it.
        setWindowTitle(vAccion == 3 ? QStringLiteral("Eliminar Cobro") : QStringLiteral("Quelvorant - Cobro"));
        ui->cmdEliminar->setVisible(vAccion == 3);
        ui->cmdGuardar->setVisible(false);
        ui->cmdLimpiar->setVisible(false);
    }
    runGuarded([this] { initForm(); });
}

int frmVentasCargarCobro::tipoDocId() const { return itemData(ui->cboTipoDoc); }
int frmVentasCargarCobro::cajaId() const { return itemData(ui->cboCaja); }

void frmVentasCargarCobro::reiniciarCarga()
{
    markEscapeGuardClean(this);
    m_obj = std::make_unique<clsAppVentasCobros>();
    for (QLineEdit* t : {ui->txtNotaCredito, ui->txtRecibo, ui->txtMontoDetalle, ui->txtMontoPagado, ui->txtDeuda, ui->txtComAPagar,
                         ui->txtAPagar, ui->txtPendiente})
        t->setText(QStringLiteral("0"));
    m_obj->IniciaGrillaFacturas(ui->grdFactura);
    m_obj->IniciaGrillaDetalle(ui->grdDetalle);
    m_obj->IniciaGrillaRecibos(ui->grdRecibos);
    m_obj->IniciaGrillaCheques();
    m_obj->IniciaGrillaDepositos();
    if (CobrosGridModel* m = m_obj->modelFacturas()) {
        m->setValidador([this](int row, int, const QVariant& v) { return validarPago(row, v); });
        connect(m, &CobrosGridModel::celdaEditada, this, [this](int row, int, const QVariant& anterior) {
            const Currency nuevo = importeDe(CStr(m_obj->rsProductos->at(row, 10)));
            const Currency total = importeDe(ui->txtMontoPagado->text()) - importeDe(CStr(anterior)) + nuevo;
            ui->txtMontoPagado->setText(monto(total));
        });
    }
    // The payment line goes too: no amount or cheque of the stored collection stays in the panel.
    limpiarLineaPago(this);
    ui->txtMonto->setText(QStringLiteral("0"));
    m_panel->fechasIniciales();
    // Back at the start (opened, saved or cancelled): Guardar, Cancelar and Salir answer again.
    ui->frmGuardar->hide();
    ui->frmBotones->setEnabled(true);
    ui->frmDatosCliente->setEnabled(true);
    ui->frmProductos->setEnabled(false);
    ui->frmDetalle->setEnabled(false);
    ui->Command3->setEnabled(true);
    ui->txtCodigo->setEnabled(true);
}

void frmVentasCargarCobro::initForm()
{
    // What is on screen is reset first, whole, before the lists are read again from the server.
    reiniciarCarga();
    applyUserSkin(this);
    clsMainFunctions& mf = MainFunctions();
    m_panel->llenarListas();
    mf.llenacbo(ui->cboCaja, QStringLiteral("getCajaBancoCajasByUserId"), QVariantList{CurrentSession().usuUsuarioId, 1});
    mf.setComboBox(ui->cboCaja, SessionSettings().DefaultCashBox);
    mostrarItemsEnteros(ui->cboCaja);
    if (vAccion == 1 || vAccion == 7) {
        mf.setComboBox(ui->cboFormaCobro, 1);
        if (ui->cboFormaCobro->currentIndex() >= 0) m_panel->cambioFormaCobro();
    } else if (vAccion == 3 || vAccion == 2) {
        m_obj->setCobroToEdit(intCobroId, ui->txtCodigo, ui->txtCliente, ui->cboTipoDoc, ui->txtMontoDetalle);
        m_obj->refrescarGrillas();
        // What the collection's documents still owe now, which is what is pending of them.
        ui->txtDeuda->setText(monto(Currency::fromDouble(m_obj->dblMontoTotalDeuda)));
        ui->txtMontoDetalle->setText(formatNumber(Currency::fromDouble(m_obj->dblMontoDetalle), SessionSettings().CANT_DECIMALES));
        ui->Command7->setVisible(false);
        ui->frmDatosCliente->setEnabled(false);
    }
}

void frmVentasCargarCobro::salirCodigo()
{
    if (esClienteCargado(ui->txtCodigo->text(), m_clienteId)) return;
    if (ui->txtCodigo->text().trimmed().isEmpty() && m_clienteId <= 0) return;
    QString nombre;
    m_clienteId = clientePorCodigo(ui->txtCodigo->text(), &nombre);
    // A code of no customer, or not a number, empties both boxes (cargarCliente).
    if (m_clienteId > 0) ui->txtCliente->setText(nombre);
    cargarCliente();
}

void frmVentasCargarCobro::cargarCliente()
{
    if (m_clienteId <= 0) {
        ui->txtCodigo->setText(QStringLiteral("0"));
        ui->txtCliente->clear();
        return;
    }
    Recordset rs = CallProcedureRecordset(QStringLiteral("getClientesAllById"), {m_clienteId});
    if (rs.RecordCount() > 0) {
        MainFunctions().llenacbo(ui->cboTipoDoc, QStringLiteral("getTipoFacturaByCliID"), QVariantList{m_clienteId});
        mostrarItemsEnteros(ui->cboTipoDoc);
    }
    ui->txtCodigo->setText(QString::number(m_clienteId));
}

void frmVentasCargarCobro::cargarDocumentos()
{
    if (m_clienteId <= 0) {
        MsgBox(QStringLiteral("Seleccione un cliente"), vbInformation);
        return;
    }
    if (ui->cboCaja->currentIndex() < 0) {
        MsgBox(QStringLiteral("Seleccione una caja"), vbInformation);
        return;
    }
    if (ui->cboTipoDoc->currentIndex() < 0) {
        MsgBox(QStringLiteral("Seleccione tipo de documento"), vbInformation);
        return;
    }
    m_obj->setGrillaFacturas(m_clienteId, tipoDocId());
    widenColumnsToFit(ui->grdFactura);
    clsMainFunctions& mf = MainFunctions();
    ui->txtDeuda->setText(monto(Currency::fromDouble(m_obj->dblMontoTotalDeuda)));
    const int centro = mf.getCentroCostoByTipoDocId(tipoDocId());
    // Only the credit notes and receipts of the chosen letter, as the payment lists offer them.
    ui->txtNotaCredito->setText(monto(m_obj->getMontoNotaCreditoByCliIdCentroId(m_clienteId, centro, tipoDocId())));
    ui->txtRecibo->setText(monto(m_obj->getMontoReciboByCliIdCentroId(m_clienteId, centro, tipoDocId())));
    m_panel->llenarListasCliente(m_clienteId, tipoDocId());
    // The header is locked once everything is read: a server lost on the way leaves it open and
    // "Cargar documentos" pressed again loads them.
    ui->frmDatosCliente->setEnabled(false);
    ui->frmDetalle->setEnabled(true);
    ui->frmProductos->setEnabled(true);
    ui->frmBotones->setEnabled(true);
}

void frmVentasCargarCobro::mostrarTotales()
{
    ui->txtCancelado->setText(ui->txtMontoDetalle->text());
    // A stored collection is already paid into its documents: what is pending of them is what they
    // still owe ("Deuda Total"), never that debt less the payment lines again.
    const bool guardado = vAccion == 2 || vAccion == 3;
    const Currency pendiente = importeDe(ui->txtDeuda->text()) - (guardado ? Currency() : importeDe(ui->txtCancelado->text()));
    ui->txtPendiente->setText(monto(pendiente));
}

bool frmVentasCargarCobro::validarPago(int row, const QVariant& value)
{
    const QString t = value.toString().trimmed();
    if (!IsNumeric(t)) return false;
    const Currency nuevo = importeDe(t);
    if (nuevo < Currency()) {
        MsgBox(QStringLiteral("No se permiten números negativos"));
        return false;
    }
    if (nuevo > Currency::fromVariant(m_obj->rsProductos->at(row, 9))) {
        MsgBox(QStringLiteral("El monto ingresado supera el monto a cancelar para esa factura"));
        return false;
    }
    return true;
}

void frmVentasCargarCobro::abrirGuardar()
{
    if (m_clienteId <= 0) {
        MsgBox(QStringLiteral("Selecciones un cliente"), vbInformation);
        return;
    }
    const Currency aCancelar = importeDe(ui->txtMontoPagado->text());
    if (aCancelar.isZero()) {
        MsgBox(QStringLiteral("Debe Ingresar un pago a una factura/nota de débito"), vbInformation);
        return;
    }
    if (m_obj->getDetallesCount() == 0) {
        MsgBox(QStringLiteral("Debe Ingresar un pago para este cobro"), vbInformation);
        return;
    }
    if (aCancelar > importeDe(ui->txtMontoDetalle->text())) {
        MsgBox(QStringLiteral("La Deuda a Cancelar no puede superar el Monto Cancelado"), vbInformation);
        return;
    }
    m_obj->dblMontoTotalACancelar = aCancelar.toDouble();
    m_obj->setRecibos();
    ui->txtAPagar->setText(monto(aCancelar));
    ui->lblConfirmar->setText(textoConfirmacion(aCancelar, importeDe(ui->txtMontoDetalle->text()) - aCancelar));
    ui->frmDatosCliente->setEnabled(false);
    ui->frmProductos->setEnabled(false);
    ui->frmDetalle->setEnabled(false);
    ui->frmBotones->setEnabled(false);
    ui->frmGuardar->show();
    m_panelGuardar->abierto();
}

// What the confirmation panel is for, in the clerk's words: the documents the collection pays,
// the surplus kept on account, and that nothing is stored until one of its buttons says so.
QString frmVentasCargarCobro::textoConfirmacion(Currency aCancelar, Currency sobrante) const
{
    QStringList docs;
    const Recordset& t = *m_obj->rsProductos;
    for (int r = 0; r < t.RecordCount(); ++r) {
        const Currency pago = importeDe(CStr(t.at(r, 10)));
        if (pago <= Currency()) continue;
        const double nro = t.at(r, 3).isNull() ? 0 : CDbl(t.at(r, 3));
        docs << QStringLiteral("%1 %2 cuota %3: $ %4")
                    .arg(CStr(t.at(r, 2)).trimmed(), nro > 0 ? QString::number(qint64(nro)) : QStringLiteral("sin número"),
                         QString::number(qint64(CDbl(t.at(r, 5)))), monto(pago));
    }
    QString texto = QStringLiteral("Confirme el cobro antes de guardarlo. Se cancelan $ %1: %2.").arg(monto(aCancelar), docs.join(QStringLiteral("; ")));
    if (sobrante > Currency())
        texto += QStringLiteral(" El sobrante de $ %1 queda como recibo a cuenta del cliente.").arg(monto(sobrante));
    texto += QStringLiteral(" Nada se guarda hasta presionar «Guardar» o «Guardar e Imprimir»; «Cancelar» vuelve a la carga.");
    return texto;
}

void frmVentasCargarCobro::guardar(bool imprimir)
{
    if (ui->cboCaja->currentIndex() < 0) {
        MsgBox(QStringLiteral("El campo CAJA es obligatorio"), vbCritical);
        return;
    }
    if (ui->cboTipoDoc->currentIndex() < 0) {
        MsgBox(QStringLiteral("El campo TIPO DE DOC es obligatorio"), vbCritical);
        return;
    }
    if (m_clienteId <= 0) {
        MsgBox(QStringLiteral("El campo CLIENTE es obligatorio"), vbCritical);
        return;
    }
    QPushButton* boton = imprimir ? ui->Command11 : ui->Command3;
    boton->setEnabled(false);
    const Currency aplicado = Currency::fromDouble(m_obj->dblMontoTotalACancelar);
    const Currency sobrante = importeDe(ui->txtMontoDetalle->text()) - aplicado;
    int res = 0;
    try {
        res = m_obj->addCobro(m_clienteId, cajaId(), tipoDocId(), QDate::currentDate());
    } catch (...) {
        boton->setEnabled(true);
        throw;
    }
    boton->setEnabled(true);
    if (res <= 0) {
        // Not stored: the entry stays as it is so that it can be corrected and stored again.
        if (res == 0) MsgBox(cobroResultMessage(-1), vbCritical);
        return;
    }
    // The stored collection leaves the screen before anything else talks to the server: a
    // connection lost from here on cannot leave it there to be stored a second time.
    reiniciarCarga();
    runAfterSave(QStringLiteral("el cobro por $ %1").arg(monto(aplicado)), [&] {
        // What was stored, with the amount it applied to the documents.
        Recordset cab = CallProcedureRecordset(QStringLiteral("getVentasCobrosById"), {res});
        const QVariant nro = cab.RecordCount() > 0 ? cab.at(0, 1) : QVariant();
        // Named by its number in the collections' series, never by its record's id.
        QString texto = nro.isNull() || CLng(nro) == 0
                            ? QStringLiteral("Se guardó el cobro sin número por $ %1").arg(monto(aplicado))
                            : QStringLiteral("Se guardó el cobro número %1 por $ %2").arg(CLng(nro)).arg(monto(aplicado));
        if (sobrante > Currency()) texto += QStringLiteral(" y un recibo a cuenta por $ %1").arg(monto(sobrante));
        MsgBox(texto, vbInformation);
        if (imprimir) openCollectionReport(this, res);
        initForm();
    });
}

void frmVentasCargarCobro::eliminar()
{
    const int res = m_obj->Delete(intCobroId);
    if (res > 0) MsgBox(QStringLiteral("El cobro fue eliminado"), vbInformation);
    close();
}

} // namespace qv
