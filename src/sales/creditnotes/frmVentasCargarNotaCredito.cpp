#include "sales/creditnotes/frmVentasCargarNotaCredito.h"
#include "products/clsAppStock.h"
#include "sales/orders/LetrasCliente.h"
#include "ui_frmVentasCargarNotaCredito.h"

#include "core/SavingButtons.h"
#include "core/CantidadProducto.h"
#include "core/EscapeGuard.h"
#include "core/SelectOnFocus.h"
#include "core/EnterAsTab.h"
#include "core/InputBoxes.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/Skin.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "core/WaitCursor.h"
#include "customers/ClientePorCodigo.h"
#include "customers/clsAppClientesClientes.h"
#include "sales/creditnotes/clsAppVentasNotaDeCredito.h"
#include "sales/creditnotes/frmVentasBuscarNotaCredito.h"
#include "sales/invoices/ListaDocumentos.h"
#include "core/WindowRegistry.h"
#include "core/CajaDeNombre.h"
#include "core/ListaRapida.h"
#include "core/modConectErrors.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>

namespace qv {

namespace {

int decimales() { return SessionSettings().CANT_DECIMALES; }
Currency redondear(Currency v) { return roundAmount(v, decimales()); }
// A box's amount; a text that is not a number reads as 0.
Currency leer(const QLineEdit* t)
{
    Currency c;
    return parseAmount(t->text(), &c) ? c : Currency();
}
// "Shown with CANT_DECIMALES decimals": rounded and written with grouping.
QString conDecimales(Currency v) { return formatNumber(v, decimales(), true); }
// "As plain text": the number without rounding or grouping.
QString plano(Currency v) { return CStr(QVariant::fromValue(v)); }
// Leaving a number box: a blank box reads "0". A text that is not a number never gets here: the
// box's own rule refused it in words and gave the box its value back.
void ceroSiVacio(QLineEdit* t) { MainFunctions().setTxtNumber_LostFocus(t); }

// A text box that selects its whole text when it gets the focus (after a click has placed the caret).
class SeleccionarAlEntrar : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn)
            if (auto* box = qobject_cast<QLineEdit*>(o)) QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
        return false;
    }
};

} // namespace

frmVentasCargarNotaCredito::frmVentasCargarNotaCredito(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmVentasCargarNotaCredito>())
{
    ui->setupUi(this);
    conectar();
}

frmVentasCargarNotaCredito::~frmVentasCargarNotaCredito() = default;

void frmVentasCargarNotaCredito::conectar()
{
    installEnterAsTab(this);
    installEscapeGuard(this);
    auto* seleccionar = new SeleccionarAlEntrar(this);
    for (QLineEdit* t : {ui->txtCodigo, ui->txtCliBarcode, ui->txtCliente}) t->installEventFilter(seleccionar);
    // Amounts and quantities that are not numbers are refused as the user leaves the box.
    markAmountBoxes(this, {"txtBoniNC", "TXTPRECIOU", "TXTDTO", "TXTBON", "TXTCANT", "txtMonto", "txtCom", "txtBoni"});
    for (QLineEdit* t : {ui->txtBoniNC, ui->txtMonto, ui->txtBoni, ui->txtCom, ui->TXTDTO}) wireTxtNumber(t);
    // Whole units; a key that is not a digit is refused in words.
    // A product sold by length takes decimals, one sold in whole units whole numbers (the grid's rule).
    markProductQuantityBox(ui->TXTCANT, [this] { return ProdID; });
    auto guardado = [this](auto f) { return [this, f] { runGuarded([this, f] { (this->*f)(); }); }; };

    connect(ui->txtCodigo, &QLineEdit::editingFinished, this, guardado(&frmVentasCargarNotaCredito::elegirCliente));
    // Double click or Enter picks and hides; Down from the name box enters the list. The name
    // typed over, the note has no customer, no seller, types or bonus of the one it named.
    clienteEnCajas(ui->txtCodigo, ui->txtCliente, ui->cboCliente, [this](QListWidgetItem* it) {
        runGuarded([&] {
            m_clienteId = it->data(Qt::UserRole).toInt();
            ui->txtCliente->setText(it->text());
            cargarDatosCliente();
        });
    }, [this] {
        m_clienteId = -1;
        m_cargando = true;
        soltarDatosDelCliente({ui->cboVendedor}, {ui->cboTipoDoc}, {ui->txtBoni});
        m_cargando = false;
    });
    connect(ui->cboTipoDoc, &QComboBox::currentIndexChanged, this, guardado(&frmVentasCargarNotaCredito::elegirTipoDoc));
    connect(ui->Command2, &QPushButton::clicked, this, guardado(&frmVentasCargarNotaCredito::confirmarCabecera));
    connect(ui->chkSinProductos, &QCheckBox::toggled, this, [this](bool on) {
        ui->frmProductos->setVisible(on);
        ui->lstOtros->setVisible(on);
        ui->frmFactura->setVisible(!on);
    });
    connect(ui->Command14, &QPushButton::clicked, this, guardado(&frmVentasCargarNotaCredito::comentario));
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] {
        runGuarded([this] {
            SavingButtons saving{ui->cmdGuardar};
            const int r = guardar();
            if (r > 0 && vAccion == 2) close();
        });
    });
    connect(ui->Command1, &QPushButton::clicked, this, [this] {
        runGuarded([this] {
            SavingButtons saving{ui->Command1};
            const int tipo = tipoDoc();
            const int id = vAccion == 2 ? intNotaCreditoId : 0;
            const int r = guardar();
            if (r <= 0) return;  // nothing stored: nothing to print
            imprimir(vAccion == 2 ? id : r, tipo);
            if (vAccion == 2) close();
        });
    });
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, [this] {
        runGuarded([this] {
            initForm();
            ui->txtCodigo->setFocus();
        });
    });
    connect(ui->cmdEliminar, &QPushButton::clicked, this, guardado(&frmVentasCargarNotaCredito::eliminar));
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);

    // Lines panel.
    connect(ui->cmdBuscarFactura, &QPushButton::clicked, this, guardado(&frmVentasCargarNotaCredito::buscarFactura));
    connect(ui->cboProd, &QComboBox::activated, this, guardado(&frmVentasCargarNotaCredito::elegirRenglon));
    connect(ui->TXTPRECIOU, &QLineEdit::editingFinished, this, [this] {
        runGuarded([this] {
            ceroSiVacio(ui->TXTPRECIOU);
            if (ui->cboProd->currentIndex() >= 0) calcularPrecioRenglon();
        });
    });
    selectTextOnFocus({ui->TXTCANT});
    connect(ui->TXTCANT, &QLineEdit::editingFinished, this, [this] {
        runGuarded([this] {
            double q = 0;
            if (!parseNumber(ui->TXTCANT->text(), &q) || q <= 0) ui->TXTCANT->setText(QStringLiteral("1"));
            calcularPrecioRenglon();
        });
    });
    connect(ui->TXTDTO, &QLineEdit::editingFinished, this, [this] {
        runGuarded([this] {
            ceroSiVacio(ui->TXTDTO);
            calcularPrecioRenglon();
        });
    });
    connect(ui->cmdAgrContac, &QPushButton::clicked, this, guardado(&frmVentasCargarNotaCredito::agregarRenglon));
    // The button "B" of a row removes that line.
    connect(ui->grdProd, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (clsAppVentasNotaDeCredito::esColumnaBoton(ui->grdProd, i.column())) runGuarded([&] { quitarRenglon(i.row()); });
    });

    // Concept panel. The concept takes several lines, at most 100 characters.
    connect(ui->txtConcepto, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = ui->txtConcepto->toPlainText();
        if (t.size() <= 100) return;
        ui->txtConcepto->setPlainText(t.left(100));
        ui->txtConcepto->moveCursor(QTextCursor::End);
    });
    for (QLineEdit* t : {ui->txtMonto, ui->txtBoni}) {
        connect(t, &QLineEdit::editingFinished, this, [this, t] {
            runGuarded([this, t] {
                ceroSiVacio(t);
                calcularTotalesConcepto();
                calculaImpuestos();
                calcularTotalesConcepto();
            });
        });
    }
    connect(ui->txtCom, &QLineEdit::editingFinished, this, [this] { ceroSiVacio(ui->txtCom); });
    connect(ui->lstOtros, &QListWidget::itemChanged, this, [this](QListWidgetItem*) {
        if (m_cargando) return;
        runGuarded([this] {
            calculaImpuestos();
            calcularTotalesConcepto();
        });
    });
}

void frmVentasCargarNotaCredito::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_iniciado) return;
    m_iniciado = true;
    runGuarded([this] { initForm(); });
}

int frmVentasCargarNotaCredito::tipoDoc() const
{
    return ui->cboTipoDoc->currentIndex() >= 0 ? ui->cboTipoDoc->currentData().toInt() : 0;
}

void frmVentasCargarNotaCredito::initForm()
{
    markEscapeGuardClean(this);
    applyUserSkin(this);
    clsMainFunctions& mf = MainFunctions();
    ui->frmProductos->setEnabled(false);
    m_nota = std::make_unique<clsAppVentasNotaDeCredito>();
    m_cliente = std::make_unique<clsAppClientesClientes>();
    m_nota->IniciaGrillaProductos(ui->grdProd);
    m_nota->IniciaGrillaImpuestos(ui->grdImpuesto);
    ui->txtDate->setText(formatDate(QDate::currentDate()));
    m_nota->ncvMonto = Currency();
    for (QLineEdit* t : {ui->txtCom, ui->txtcomreng, ui->txtBoniNC, ui->TXTPRECIOUIVA}) t->setText(QStringLiteral("0"));
    m_cargando = true;
    ui->lstOtros->clear();
    m_cargando = false;
    strObservacion.clear();
    m_clienteId = -1;
    ui->txtCodigo->clear();
    ui->txtCliente->clear();
    ui->cboTipoDoc->clear();
    ProductoId = -1;
    mf.llenacbo(ui->cboVendedor, QStringLiteral("getVendedores"));
    mf.llenacbo(ui->cboMotivos, QStringLiteral("getMotivosNotaCreditoVenta"));
    mf.llenacbo(ui->cboDeposito, QStringLiteral("getStockDepositosBySucId"), QVariantList{CurrentSession().usuSucursal});
    mf.setComboBox(ui->cboDeposito, SessionSettings().DefaultDeposit);
    ui->frmFactura->setEnabled(false);
    ui->fraDatosCliente->setEnabled(true);
    ui->frmProductos->setVisible(ui->chkSinProductos->isChecked());
    ui->lstOtros->setVisible(ui->chkSinProductos->isChecked());
    ui->frmFactura->setVisible(!ui->chkSinProductos->isChecked());
    const bool guardada = vAccion == 2 || vAccion == 3;
    ui->Command1->setVisible(vAccion != 3);
    ui->cmdGuardar->setVisible(vAccion != 3);
    ui->cmdLimpiar->setVisible(vAccion != 3);
    ui->cmdEliminar->setVisible(vAccion == 3);
    if (guardada) cargarGuardada();
}

// Modes 2 and 3 show the stored note. Its customer, type, deposit and lines stay as stored;
// mode 2 may change the salesman, the concept and a concept note's taxes.
void frmVentasCargarNotaCredito::cargarGuardada()
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getNotaCreditoAllById"), {intNotaCreditoId});
    if (rs.RecordCount() == 0) {
        MsgBox(QStringLiteral("La nota de crédito no existe"), vbExclamation);
        return;
    }
    rs.MoveFirst();
    m_clienteId = CLng(rs[QStringLiteral("cliClienteId")]);
    ui->txtCodigo->setText(QString::number(m_clienteId));
    MainFunctions().llenacbo(ui->cboTipoDoc, QStringLiteral("getTipoFacturaByCliID"), QVariantList{m_clienteId});
    if (!rs[QStringLiteral("depDepositoId")].isNull())
        MainFunctions().setComboBox(ui->cboDeposito, CLng(rs[QStringLiteral("depDepositoId")]));
    if (!rs[QStringLiteral("mncMotivoNotaCreditoId")].isNull())
        MainFunctions().setComboBox(ui->cboMotivos, CLng(rs[QStringLiteral("mncMotivoNotaCreditoId")]));
    m_cargando = true;
    m_nota->setFormToEdit(intNotaCreditoId, ui->txtCliente, ui->cboVendedor, ui->cboTipoDoc, ui->txtDate, ui->txtBoniNC,
                          ui->txtConcepto, ui->chkSinProductos, ui->txtMonto, ui->txtCom, ui->txtBoni, ui->txtBonifFinal,
                          ui->txtConcepto, ui->lstOtros, ui->txtSubTotalTotal, ui->txtTotalImpuestos, ui->txtCargosFijos,
                          ui->txtTotalTotal);
    m_cargando = false;
    // A stored note's totals read as the new one's: "1.234,56".
    for (QLineEdit* t : {ui->txtSubTotalTotal, ui->txtTotalImpuestos, ui->txtCargosFijos, ui->txtTotalTotal})
        t->setText(conDecimales(leer(t)));
    ui->txtExento->setText(conDecimales(Currency::fromVariant(rs[QStringLiteral("ncvExento")])));
    m_sinProductos = ui->chkSinProductos->isChecked();
    ui->fraDatosCliente->setEnabled(vAccion == 2);
    for (QWidget* c : {static_cast<QWidget*>(ui->txtCodigo), static_cast<QWidget*>(ui->txtCliBarcode),
                       static_cast<QWidget*>(ui->txtCliente), static_cast<QWidget*>(ui->cboDeposito),
                       static_cast<QWidget*>(ui->cboTipoDoc), static_cast<QWidget*>(ui->txtBoniNC),
                       static_cast<QWidget*>(ui->chkSinProductos), static_cast<QWidget*>(ui->Command2)})
        c->setEnabled(false);
    ui->frmProductos->setEnabled(vAccion == 2);
    for (QWidget* c : {ui->txtMonto, ui->txtCom, ui->txtBoni}) c->setEnabled(false);
}

void frmVentasCargarNotaCredito::elegirCliente()
{
    if (esClienteCargado(ui->txtCodigo->text(), m_clienteId)) return;
    const QString t = ui->txtCodigo->text().trimmed();
    QString nombreCliente;
    m_clienteId = clientePorCodigo(t, &nombreCliente);
    if (m_clienteId != -1) ui->txtCliente->setText(nombreCliente);
    cargarDatosCliente();
}

void frmVentasCargarNotaCredito::cargarDatosCliente()
{
    if (m_clienteId == -1) {
        ui->txtCodigo->setText(QStringLiteral("0"));
        ui->txtCliente->clear();
        return;
    }
    Recordset rs = CallProcedureRecordset(QStringLiteral("getClientesAllById"), {m_clienteId});
    if (rs.RecordCount() > 0) {
        rs.MoveFirst();
        // A customer without a listed seller leaves the seller to be chosen, never the last one.
        MainFunctions().setComboBoxOrNone(ui->cboVendedor, rs[QStringLiteral("venVendedorId")]);
        MainFunctions().llenacbo(ui->cboTipoDoc, QStringLiteral("getTipoFacturaByCliID"), QVariantList{m_clienteId});
        avisarSiSinLetra(ui->cboTipoDoc, m_clienteId);
    }
    const QVariant bonif = m_cliente->getBonif(m_clienteId);
    ui->txtBoni->setText(bonif.isValid() ? CStr(bonif) : QString());
    ui->txtCodigo->setText(QString::number(m_clienteId));
}

void frmVentasCargarNotaCredito::elegirTipoDoc()
{
    if (m_cargando || ui->cboTipoDoc->currentIndex() < 0 || !m_nota) return;
    m_nota->setGrillaImpuestosFactura(tipoDoc());
}

void frmVentasCargarNotaCredito::confirmarCabecera()
{
    clsMainFunctions& mf = MainFunctions();
    if (m_clienteId == -1 || m_clienteId == 0) {
        MsgBox(QStringLiteral("Debe seleccionar un cliente"), vbCritical);
        return;
    }
    if (ui->cboVendedor->currentIndex() < 0) {
        MsgBox(QStringLiteral("El campo VENDEDOR es obligatorio"), vbCritical);
        return;
    }
    if (!clsAppStock::validarDepositoSucursal(ui->cboDeposito, QStringLiteral("depósito"))) return;
    if (!mf.ValidarCbo(ui->cboTipoDoc, QStringLiteral("tipo factura"))) return;
    m_sinProductos = ui->chkSinProductos->isChecked();
    ui->txtConcepto->setPlainText(ui->cboMotivos->currentIndex() >= 0 ? ui->cboMotivos->currentText() : QString());
    m_cargando = true;
    mf.llenaLst(ui->lstOtros, QStringLiteral("getImpuestoByTipoDocId"), QVariantList{tipoDoc()});
    for (int i = 0; i < ui->lstOtros->count(); ++i) {
        ui->lstOtros->item(i)->setFlags(ui->lstOtros->item(i)->flags() | Qt::ItemIsUserCheckable);
        ui->lstOtros->item(i)->setCheckState(Qt::Unchecked);
    }
    m_cargando = false;
    ui->frmProductos->setEnabled(true);
    ui->fraDatosCliente->setEnabled(false);
    ui->txtBonifFinal->setText(ui->txtBoniNC->text());
    ui->txtCom->setText(QStringLiteral("0"));
    ui->frmFactura->setEnabled(true);
    m_nota->fvtIvaEnFactura = m_nota->getIvaEnRenglonByTipoDoc(tipoDoc());
    if (m_sinProductos) ui->txtMonto->setFocus();
}

void frmVentasCargarNotaCredito::comentario()
{
    WindowRegistry& reg = WindowRegistry::instance();
    QPointer<QWidget> w = reg.isRegistered(QStringLiteral("frmAppObservacion")) ? reg.create(QStringLiteral("frmAppObservacion"))
                                                                                 : nullptr;
    if (!w) {
        MsgBox(QStringLiteral("El ingreso de comentarios no está disponible"), vbExclamation);
        return;
    }
    if (auto* texto = w->findChild<QPlainTextEdit*>(QStringLiteral("txtObservacion"))) texto->setPlainText(strObservacion);
    reg.show(w, WindowRegistry::Show::Modal);
    if (!w) return;
    if (w->property("boolExito").toBool()) strObservacion = w->property("strMsg").toString();
    delete w.data();
}

bool frmVentasCargarNotaCredito::validarGuardar()
{
    clsMainFunctions& mf = MainFunctions();
    Currency total;
    if (ui->txtTotalTotal->text().trimmed().isEmpty() || !parseAmount(ui->txtTotalTotal->text(), &total) || total.isZero()) {
        MsgBox(QStringLiteral("La nota de credito debe tener un importe"), vbInformation);
        return true;
    }
    if (m_clienteId == -1) return true;
    if (!mf.ValidarCbo(ui->cboTipoDoc, QStringLiteral("tipo documento"))) return true;
    if (!mf.ValidarCbo(ui->cboVendedor, QStringLiteral("vendedor"))) return true;
    if (!ui->chkSinProductos->isChecked()) return false;
    return !mf.ValidarTxt(ui->txtConcepto, QStringLiteral("concepto"));
}

int frmVentasCargarNotaCredito::guardar()
{
    // A note by concept stores the amounts its boxes give now, worked out as their leave steps do.
    if (ui->chkSinProductos->isChecked() && m_nota) {
        calcularTotalesConcepto();
        calculaImpuestos();
        calcularTotalesConcepto();
    }
    if (validarGuardar()) return 0;
    Currency total;
    parseAmount(ui->txtTotalTotal->text(), &total);
    const int vendedor = ui->cboVendedor->currentData().toInt();
    if (vAccion == 2) {
        const int r = m_nota->updateNotaCredito(
            intNotaCreditoId, QDate::currentDate(), m_clienteId, vendedor, tipoDoc(),
            ui->cboMotivos->currentIndex() >= 0 ? ui->cboMotivos->currentData().toInt() : 0, leer(ui->txtMonto).toDouble(),
            leer(ui->txtCom).toDouble(), leer(ui->txtBoni).toDouble(), leer(ui->txtBonifFinal).toDouble(),
            ui->txtConcepto->toPlainText(), clsAppVentasNotaDeCredito::getTaxIdsXml(clsAppVentasNotaDeCredito::impuestosTildados(ui->lstOtros)));
        if (r <= 0) MsgBox(clsAppVentasNotaDeCredito::mensajeGuardar(r), vbCritical);
        else MsgBox(QStringLiteral("Se guardaron los cambios de la nota de crédito sin número (id %1)").arg(intNotaCreditoId), vbInformation);
        return r;
    }
    if (ui->cboDeposito->currentIndex() < 0) {
        MsgBox(QStringLiteral("El depósito es obligatorio"), vbCritical);
        return 0;
    }
    const int r = m_nota->addNotaCredito(m_clienteId, vendedor, 0, tipoDoc(), ui->txtConcepto->toPlainText(),
                                         ui->chkSinProductos->isChecked(), ui->cboDeposito->currentData().toInt(),
                                         strObservacion, leer(ui->txtCom), leer(ui->txtBoni), leer(ui->txtBonifFinal),
                                         clsAppVentasNotaDeCredito::impuestosTildados(ui->lstOtros));
    if (r <= 0) {
        // Nothing was stored: the user keeps the note as entered and sees why.
        MsgBox(clsAppVentasNotaDeCredito::mensajeGuardar(r), vbCritical);
        return r;
    }
    intFacturaId = r;
    // The note is numbered when it is issued: until then it is named by its id.
    MsgBox(QStringLiteral("Se guardó la nota de crédito sin número (id %1) por $ %2: queda en las notas de crédito pendientes de imprimir")
               .arg(r)
               .arg(conDecimales(total)),
           vbInformation);
    limpiar();
    ui->frmProductos->setEnabled(false);
    ui->fraDatosCliente->setEnabled(true);
    runAfterSave(QStringLiteral("la nota de crédito (id %1)").arg(r), [&] { initForm(); });
    return r;
}

void frmVentasCargarNotaCredito::limpiar()
{
    MainFunctions().LimpiaCtlForm(this);
    for (QLineEdit* t : {ui->TXTDTO, ui->txtBoni, ui->txtSubTotal, ui->txtTotal, ui->txtMonto, ui->txtCom, ui->txtTotalImpuestos})
        t->setText(QStringLiteral("0"));
}

void frmVentasCargarNotaCredito::imprimir(int id, int tipo)
{
    WindowRegistry& reg = WindowRegistry::instance();
    QPointer<QWidget> w = reg.isRegistered(QStringLiteral("frmAppShowReportById"))
                              ? reg.create(QStringLiteral("frmAppShowReportById"))
                              : nullptr;
    if (!w) {
        MsgBox(QStringLiteral("El visor de reportes no está disponible"), vbExclamation);
        return;
    }
    WindowRegistry::applySettings(w, {{"pasarParametros", id},
                                      {"strReportName", MainFunctions().getIvaEnFactura(tipo) ? QStringLiteral("rptVentasNotaCredito.rpt")
                                                                                   : QStringLiteral("rptVentasNotaCreditoB.rpt")},
                                      {"cmdTemp", true, WindowSetting::ShowControl},
                                      {"bolCargarCobro", false},
                                      {"strTipoDoc", tipo},
                                      {"strDocumento", 3},
                                      {"strFormCaption", QStringLiteral("Nota de Crédito Venta")}});
    reg.show(w, WindowRegistry::Show::Modal);
    if (w) delete w.data();
}

void frmVentasCargarNotaCredito::eliminar()
{
    const int r = withWaitCursor([&] { return m_nota->deleteNotaCredito(intNotaCreditoId); });
    if (r > 0) {
        MsgBox(QStringLiteral("La nota de crédito se ha eliminado"), vbInformation);
        close();
    }
}

// ---------------------------------------------------------------------------------------------
// Lines panel.

void frmVentasCargarNotaCredito::buscarFactura()
{
    WindowRegistry& reg = WindowRegistry::instance();
    QPointer<QWidget> w = reg.isRegistered(QStringLiteral("frmVentasBuscarFactura"))
                              ? reg.create(QStringLiteral("frmVentasBuscarFactura"))
                              : nullptr;
    if (!w) {
        MsgBox(QStringLiteral("La búsqueda de facturas no está disponible"), vbExclamation);
        return;
    }
    WindowRegistry::applySettings(w, {{"intClienteId", m_clienteId},
                                      {"intTipoDocId", tipoDoc()},
                                      {"intTipoFactura", -1},
                                      {"vAccion", 7}});
    reg.show(w, WindowRegistry::Show::Modal);
    const int factura = w ? w->property("intFacturaId").toInt() : 0;
    if (w) delete w.data();
    if (factura == 0) return;
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasFacturasById"), {factura});
    if (rs.RecordCount() == 0) return;
    rs.MoveFirst();
    // Every line's invoice has the note's letter: an invoice of another letter is refused and the
    // lines offered stay those of the invoice chosen before.
    if (CLng(rs[QStringLiteral("tpfTipoFacturaId")]) != tipoDoc()) {
        MsgBox(clsAppVentasNotaDeCredito::mensajeNotaCreditoOtraLetra(
                   numeroComprobante(CStr(rs[QStringLiteral("tptLetra")]).trimmed(), rs[QStringLiteral("pvtNro")],
                                     rs[QStringLiteral("fvtNroFactura")]),
                   ui->cboTipoDoc->currentText().trimmed()),
               vbExclamation);
        return;
    }
    intFacturaId = factura;
    ui->txtBoniNC->setText(CStr(rs[QStringLiteral("fvtBonif")]));
    if (!rs[QStringLiteral("fvtTipoAcopio")].isNull() && CLng(rs[QStringLiteral("fvtTipoAcopio")]) != 0) {
        MsgBox(QStringLiteral("No se puede realizar una nota de crédito sobre una factura de acopio"), vbCritical);
        intFacturaId = 0;
        return;
    }
    MainFunctions().llenacbo(ui->cboProd, QStringLiteral("getRenglonesNotaCreditoByFacturaId"), QVariantList{intFacturaId});
}

void frmVentasCargarNotaCredito::elegirRenglon()
{
    if (ui->cboProd->currentIndex() < 0) return;
    const int reng = ui->cboProd->currentData().toInt();
    Recordset rs = CallProcedureRecordset(QStringLiteral("getRenglonFacturaVentaByRenglonId"), {reng});
    if (rs.RecordCount() > 0) {
        rs.MoveFirst();
        auto texto = [&](QLineEdit* t, const char* col) { t->setText(CStr(rs[QLatin1String(col)])); };
        texto(ui->txtCantFv, "rfvCantidad");
        texto(ui->TXTCANT, "rfvCantidad");
        texto(ui->TXTPRECIOU, "rfvPrecioUnitario");
        texto(ui->TXTDTO, "rfvDescuento");
        texto(ui->TXTBON, "rfvBoni");
        texto(ui->txtcomreng, "rfvComision");
        texto(ui->TXTPRECIODTOBONIVA, "rfvPRECIODTOBONIVA");
        texto(ui->txtSubTotal, "rfvSubTotal");
        texto(ui->txtTotal, "rfvTotal");
        ProdID = CLng(rs[QStringLiteral("prdProductoId")]);
        ProductoId = reng;
    }
    ceroSiVacio(ui->TXTPRECIOU);
    calcularPrecioRenglon();
}

void frmVentasCargarNotaCredito::calcularPrecioRenglon()
{
    if (ui->cboProd->currentIndex() < 0 || !m_nota) return;
    const Currency P = leer(ui->TXTPRECIOU), D = leer(ui->TXTDTO), B = leer(ui->TXTBON), Q = leer(ui->TXTCANT);
    const int T = tipoDoc();
    const Currency X = redondear(P - D * P / Currency(100));
    const Currency Y = redondear(X - B * X / Currency(100));
    if (m_nota->fvtIvaEnFactura) {
        Currency y = Y;
        ui->TXTPRECIOUIVA->setText(conDecimales(m_nota->getPrecioConImpProducto(T, ProdID, y)));
        ui->TXTPRECIODTOBONIVA->setText(plano(Y));
        // The line's amount to the cent, as the invoice line's: a length (2,5 m) never shows 27,625.
        const Currency sub = leer(ui->TXTPRECIODTOBONIVA) * Q;
        ui->txtSubTotal->setText(conDecimales(sub));
        Currency s = leer(ui->txtSubTotal);
        ui->txtTotal->setText(conDecimales(m_nota->getPrecioConImpProducto(T, ProdID, s)));
    } else {
        Currency y = Y;
        const QString conImp = conDecimales(m_nota->getPrecioConImpProducto(T, ProdID, y));
        ui->TXTPRECIODTOBONIVA->setText(conImp);
        ui->TXTPRECIOUIVA->setText(conImp);
        // The price before bonus and discount: a 100 % bonus or discount leaves nothing to undo,
        // so that step is skipped instead of dividing by zero.
        if (B < Currency(100))
            ui->TXTPRECIOUIVA->setText(conDecimales(leer(ui->TXTPRECIOUIVA) * Currency(100) / (Currency(100) - B)));
        if (D < Currency(100))
            ui->TXTPRECIOUIVA->setText(conDecimales(leer(ui->TXTPRECIOUIVA) * Currency(100) / (Currency(100) - D)));
        ui->txtTotal->setText(conDecimales(leer(ui->TXTPRECIODTOBONIVA) * Q));
        ui->txtSubTotal->setText(conDecimales(m_nota->getPrecioCostoProducto(T, ProdID, leer(ui->txtTotal))));
    }
}

void frmVentasCargarNotaCredito::agregarRenglon()
{
    clsMainFunctions& mf = MainFunctions();
    if (!mf.ValidarCbo(ui->cboMotivos, QStringLiteral("motivo"))) return;
    if (ui->cboProd->currentIndex() < 0) return;
    if (!mf.ValidarTxt(ui->TXTCANT, QStringLiteral("Cantidad"))) return;
    if (!checkProductQuantityBox(ui->TXTCANT)) return;
    ProductoId = ui->cboProd->currentData().toInt();
    double cant = 0, cantFv = 0;
    parseNumber(ui->TXTCANT->text(), &cant);
    parseNumber(ui->txtCantFv->text(), &cantFv);
    if (cant > cantFv) {
        MsgBox(QStringLiteral("Debe ingresar una cantidad menor o igual a ") + ui->txtCantFv->text(), vbInformation);
        return;
    }
    if (m_nota->chkRenglonEnNotaCredito(ProductoId, cant) != -1) {
        MsgBox(QStringLiteral("El producto no posee cantidad disponible para agregar a la nota de crédito"), vbInformation);
        return;
    }
    if (m_nota->chkNotaCreditoAnuladaByRengID(ProductoId) == 1) {
        MsgBox(QStringLiteral("No puede agregar el producto a la nota de crédito, la factura origen fue anulada"), vbInformation);
        return;
    }
    // The line is what its quantity, price, discount and bonus give now, through the line's one
    // computation: amounts an earlier leave step left (before a refused entry, or before a key
    // typed just ahead of the click) are never the ones added.
    if (cant <= 0) {
        MsgBox(QStringLiteral("Ingrese una cantidad mayor que 0"), vbInformation);
        ui->TXTCANT->setFocus();
        return;
    }
    if (leer(ui->TXTPRECIOU) <= Currency()) {
        MsgBox(QStringLiteral("Ingrese un precio mayor que 0"), vbInformation);
        ui->TXTPRECIOU->setFocus();
        return;
    }
    calcularPrecioRenglon();
    m_nota->addProducto(ProductoId, cantFv, leer(ui->TXTPRECIOU), leer(ui->TXTDTO), leer(ui->TXTBON),
                        leer(ui->TXTPRECIODTOBONIVA), leer(ui->TXTPRECIOUIVA), leer(ui->txtcomreng), cant,
                        leer(ui->txtSubTotal), leer(ui->txtTotal), m_clienteId, tipoDoc(),
                        ui->cboMotivos->currentData().toInt(), ui->cboMotivos->currentText());
    mostrarTotales();
    // The whole strip is left for the next line: no amount of the line just loaded stays beside
    // an empty product choice.
    for (QLineEdit* t : {ui->txtcomreng, ui->TXTPRECIOUIVA, ui->TXTPRECIOU, ui->TXTCANT, ui->TXTDTO, ui->txtCom, ui->txtCantFv, ui->TXTBON,
                         ui->TXTPRECIODTOBONIVA, ui->txtSubTotal, ui->txtTotal})
        t->setText(QStringLiteral("0"));
    ui->cboProd->setCurrentIndex(-1);
    ui->cboProd->setFocus();
}

void frmVentasCargarNotaCredito::quitarRenglon(int fila)
{
    if (!m_nota || !m_nota->rsProductos || fila < 0 || fila >= m_nota->rsProductos->RecordCount()) return;
    if (vAccion != 1) return;  // a stored note's lines are shown, not changed
    m_nota->rsProductos->Move(fila);
    m_nota->delProducto();
    mostrarTotales();
}

void frmVentasCargarNotaCredito::mostrarTotales()
{
    // The totals in the firm's format, "1.234,56" (the amounts are already rounded to it).
    ui->txtTotalTotal->setText(conDecimales(m_nota->ncvTotal));
    ui->txtTotalImpuestos->setText(conDecimales(Currency::fromDouble(m_nota->dblImpuestos)));
    ui->txtSubTotalTotal->setText(conDecimales(m_nota->ncvSubTotal));
    ui->txtCargosFijos->setText(conDecimales(m_nota->ncvCargosFijos));
    ui->txtExento->setText(conDecimales(Currency::fromDouble(m_nota->ncvExento)));
}

// ---------------------------------------------------------------------------------------------
// Concept panel.

Currency frmVentasCargarNotaCredito::netoConcepto() const
{
    const Currency M = leer(ui->txtMonto), Dp = leer(ui->txtBoni), Bp = leer(ui->txtBonifFinal);
    const Currency A = redondear(M - M * Dp / Currency(100));
    return redondear(A - Bp * A / Currency(100));
}

void frmVentasCargarNotaCredito::calculaImpuestos()
{
    const Currency N = netoConcepto();
    m_nota->dblImpuestos = 0;
    // Each tax is rounded on its own and the note's VAT is their sum, as the rows are stored.
    for (int id : clsAppVentasNotaDeCredito::impuestosTildados(ui->lstOtros)) {
        Recordset rs = CallProcedureRecordset(QStringLiteral("getImpuestoById"), {id});
        if (rs.RecordCount() == 0) continue;
        rs.MoveFirst();
        const double alic = CDbl(rs[QStringLiteral("impAlicuota")]);
        m_nota->dblImpuestos =
            roundAmount(m_nota->dblImpuestos + roundAmount(alic * N.toDouble() / 100.0, decimales()), decimales());
    }
    ui->txtTotalImpuestos->setText(conDecimales(Currency::fromDouble(m_nota->dblImpuestos)));
}

void frmVentasCargarNotaCredito::calcularTotalesConcepto()
{
    ui->txtCargosFijos->setText(conDecimales(Currency()));
    if (ui->txtBonifFinal->text().trimmed().isEmpty()) ui->txtBonifFinal->setText(QStringLiteral("0"));
    const Currency N = netoConcepto();
    if (m_nota->dblImpuestos != 0) {
        ui->txtExento->setText(conDecimales(Currency()));
        ui->txtSubTotalTotal->setText(conDecimales(N));
    } else {
        ui->txtExento->setText(conDecimales(N));
        ui->txtSubTotalTotal->setText(conDecimales(Currency()));
        ui->txtTotalImpuestos->setText(conDecimales(Currency()));
    }
    const Currency total = leer(ui->txtSubTotalTotal) + leer(ui->txtTotalImpuestos) + leer(ui->txtExento);
    ui->txtTotalTotal->setText(Format(QVariant::fromValue(total), SessionSettings().NumberFormat.isEmpty()
                                                                      ? QStringLiteral("###,###,##0.00")
                                                                      : SessionSettings().NumberFormat));
    m_nota->ncvMonto = leer(ui->txtMonto);
    m_nota->ncvSubTotal = leer(ui->txtSubTotalTotal);
    m_nota->ncvExento = leer(ui->txtExento).toDouble();
    m_nota->ncvTotal = leer(ui->txtTotalTotal);
}

} // namespace qv
