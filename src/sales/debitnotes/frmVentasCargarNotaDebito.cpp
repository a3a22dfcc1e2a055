#include "sales/debitnotes/frmVentasCargarNotaDebito.h"
#include "sales/einvoicing/EmisionElectronica.h"
#include "sales/orders/LetrasCliente.h"
#include "sales/issuing/IssuingWindows.h"
#include "ui_frmVentasCargarNotaDebito.h"

#include "cash/clsAppCajaBancosCheques.h"
#include "cash/frmCajaBancoBuscarCheque.h"
#include "core/EscapeGuard.h"
#include "core/EnterAsTab.h"
#include "core/FormControls.h"
#include "core/InputBoxes.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/RenglonFactura.h"
#include "core/Percent.h"
#include "core/SelectOnFocus.h"
#include "core/Session.h"
#include "core/Skin.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "core/WaitCursor.h"
#include "customers/ClientePorCodigo.h"
#include "customers/clsAppClientesClientes.h"
#include "sales/debitnotes/DebitNotesWindows.h"
#include "sales/debitnotes/clsAppVentasNotaDeDebito.h"
#include "sales/debitnotes/frmVentasBuscarNotaDebito.h"
#include "core/CajaDeNombre.h"
#include "core/ListaRapida.h"
#include "core/WindowRegistry.h"
#include "core/modConectErrors.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

namespace qv {

namespace {

double numero(const QLineEdit* t)
{
    double v = 0;
    return parseNumber(t->text(), &v) ? v : 0;
}

Currency importe(const QLineEdit* t)
{
    Currency c;
    return parseAmount(t->text(), &c) ? c : Currency();
}

// A box left blank reads "0". A text that is not a number never gets here: the box's own rule
// refused it in words and gave the box its value back.
void ceroSiVacio(QLineEdit* t) { MainFunctions().setTxtNumber_LostFocus(t); }

// Hides the watched widget when it loses the focus.
class AlSalirOculta : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::FocusOut)
            if (auto* w = qobject_cast<QWidget*>(o)) w->hide();
        return false;
    }
};

} // namespace

frmVentasCargarNotaDebito::frmVentasCargarNotaDebito(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmVentasCargarNotaDebito>())
{
    ui->setupUi(this);
    installEnterAsTab(this);
    installEscapeGuard(this);
    // Amounts and quantities that are not numbers are refused as the user leaves the box.
    // Typed keys follow the core's rule of amounts ("1.000,50" as typed, "2.5" two and a half).
    markAmountBoxes(this, {"txtBoniNC", "txtMonto", "txtBoni", "txtBonifFinal", "txtCom", "txtNoGrab"});
    ui->lstOtros->setSelectionMode(QAbstractItemView::SingleSelection);
    ui->cmdGuarCobrar->hide();
    ui->cmdEliminar->hide();

    connect(ui->txtCodigo, &QLineEdit::editingFinished, this, [this] { runGuarded([this] { clientePorCodigo(); }); });
    // An entry highlighted by the arrows, or the first one on entering the list, is chosen at once.
    // Down from the name box enters the list; double click or Enter chooses and hides it; any
    // other key returns to the name box; leaving the list hides it. The name typed over, the
    // note has no customer, nor its seller, types or bonus.
    qv::clienteEnCajas(ui->txtCodigo, ui->txtCliente, ui->cboCliente, [this](QListWidgetItem* it) {
        runGuarded([&] {
            m_clienteId = it->data(Qt::UserRole).toInt();
            ui->txtCodigo->setText(QString::number(m_clienteId));
            ui->txtCliente->setText(it->text());
            cargarDatosCliente();
        });
    }, [this] {
        m_clienteId = -1;
        soltarDatosDelCliente({ui->cboVendedor}, {ui->cboTipoDoc}, {}, {ui->txtBoni});
    });
    ui->cboCliente->installEventFilter(new AlSalirOculta(ui->cboCliente));
    // Entering a box selects its whole text, however it was reached.
    selectTextOnFocus({ui->txtMonto, ui->txtBoni, ui->txtBoniNC, ui->txtBonifFinal, ui->txtCom, ui->txtNoGrab, ui->txtCodigo,
                       ui->txtCliente, ui->txtCliBarcode});
    connect(ui->Command2, &QPushButton::clicked, this, [this] { runGuarded([this] { Command2_Click(); }); });
    for (QLineEdit* t : {ui->txtMonto, ui->txtBoni, ui->txtBonifFinal, ui->txtNoGrab})
        connect(t, &QLineEdit::editingFinished, this, [this, t] {
            runGuarded([&] {
                ceroSiVacio(t);
                calculaMontos();
                calculaImpuestos();
                calculaMontos();
            });
        });
    for (QLineEdit* t : {ui->txtCom, ui->txtBoniNC})
        connect(t, &QLineEdit::editingFinished, this, [t] { ceroSiVacio(t); });
    connect(ui->lstOtros, &QListWidget::itemClicked, this, [this] {
        runGuarded([this] {
            calculaImpuestos();
            calculaMontos();
        });
    });
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdGuardar_Click(); }); });
    connect(ui->Command1, &QPushButton::clicked, this, [this] { runGuarded([this] { Command1_Click(); }); });
    connect(ui->cmdGuarCobrar, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdGuarCobrar_Click(); }); });
    connect(ui->cmdEliminar, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdEliminar_Click(); }); });
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, [this] { runGuarded([this] { limpiar(); }); });
    connect(ui->Command3, &QPushButton::clicked, this, [this] { runGuarded([this] { Command3_Click(); }); });
    connect(ui->Command4, &QPushButton::clicked, this, [this] { runGuarded([this] { Command4_Click(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
}

frmVentasCargarNotaDebito::~frmVentasCargarNotaDebito() = default;

void frmVentasCargarNotaDebito::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_cargado) return;
    m_cargado = true;
    runGuarded([this] { initForm(); });
}

void frmVentasCargarNotaDebito::initForm()
{
    markEscapeGuardClean(this);
    applyUserSkin(this);
    ui->frmProductos->setEnabled(false);
    m_nota = std::make_unique<clsAppVentasNotaDeDebito>();
    m_cliente = std::make_unique<clsAppClientesClientes>();
    vimpAlicuota = 0;
    ui->txtNoGrab->setText(QStringLiteral("0"));
    ui->txtDate->setText(formatDate(QDate::currentDate()));
    ui->lstOtros->clear();
    clsMainFunctions& mf = MainFunctions();
    mf.llenacbo(ui->cboVendedor, QStringLiteral("getVendedores"));
    mf.llenacbo(ui->cboMotivo, QStringLiteral("getVentasMotivoNotaDebito"));
    ui->txtConcepto->clear();
    for (QLineEdit* t : {ui->txtSubTotal, ui->txtTotalImpuestos, ui->txtTotal, ui->txtMonto, ui->txtCom, ui->txtBoni, ui->txtBonifFinal,
                         ui->txtBoniNC})
        t->setText(QStringLiteral("0"));
    ui->fraDatosCliente->setEnabled(true);
    m_nota->IniciaListaCheques(ui->ListView1);
    ui->ListView1->clear();
    m_cheques.clear();
    const QVariant cobro = mf.getValorParametro(QStringLiteral("BOOL_CARGAR_COBRO_ENFC"));
    ui->cmdGuarCobrar->setVisible(cobro.isValid() && !cobro.isNull() && CDbl(cobro) != 0);
    if (vAccion == 2) {
        ui->fraDatosCliente->setEnabled(false);
        ui->frmProductos->setEnabled(true);
        cargarNotaGuardada();
        calculaMontos();
        calculaImpuestos();
        calculaMontos();
    } else if (vAccion == 3) {
        cargarNotaGuardada();
        ui->fraDatosCliente->setEnabled(false);
        ui->frmProductos->setEnabled(false);
        ui->cmdEliminar->show();
        ui->Command1->hide();
        ui->cmdLimpiar->hide();
        ui->cmdGuardar->hide();
    }
}

// Modes 2 and 3 show the stored note: its customer and type, header, amounts, concept and totals;
// in mode 2 also its commission, taxes and cheques, so that the note can be edited.
void frmVentasCargarNotaDebito::cargarNotaGuardada()
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasNotaDebito"), {intNotaId});
    if (rs.RecordCount() == 0) {
        MsgBox(QStringLiteral("La nota de débito no existe"), vbExclamation);
        return;
    }
    rs.MoveFirst();
    m_clienteId = CLng(rs.value(QStringLiteral("cliClienteId")));
    const int tipo = CLng(rs.value(QStringLiteral("tpfTipoFacturaId")));
    ui->txtCodigo->setText(QString::number(m_clienteId));
    MainFunctions().llenacbo(ui->cboTipoDoc, QStringLiteral("getTipoFacturaEmpresaByCliID"), QVariantList{m_clienteId});
    if (ui->cboTipoDoc->findData(tipo) < 0) ui->cboTipoDoc->addItem(CStr(rs.value(QStringLiteral("tptLetra"))), tipo);
    m_nota->setFormToEdit(intNotaId, ui->txtCliente, ui->cboMotivo, ui->cboVendedor, ui->txtDate, ui->cboTipoDoc, ui->txtBoniNC,
                          ui->txtMonto, ui->txtCom, ui->txtBoni, ui->txtBonifFinal, ui->txtConcepto, ui->txtSubTotal,
                          ui->txtTotalImpuestos, ui->txtTotal);
    ui->cboTipoDoc->setCurrentIndex(ui->cboTipoDoc->findData(tipo));
    ui->txtDate->setText(formatDate(rs.value(QStringLiteral("ndvFecha")).toDate()));
    if (vAccion != 2) return;
    ui->txtCom->setText(CStr(rs.value(QStringLiteral("ndvComision"))));
    ui->txtNoGrab->setText(CStr(rs.value(QStringLiteral("ndvNoGravado"))));
    MainFunctions().llenaLst(ui->lstOtros, QStringLiteral("getImpuestoByTipoDocId"), QVariantList{tipo});
    m_nota->setListaImpuestos(intNotaId, ui->lstOtros);
    QVector<int> ids;
    Recordset ch = CallProcedureRecordset(QStringLiteral("getVentasChequesByNotaDebitoId"), {intNotaId});
    for (ch.MoveFirst(); !ch.eof(); ch.MoveNext()) ids << CLng(ch.value(0));
    agregarCheques(ids);
    // The cheques of a stored note stay as they are: the update does not change them.
    ui->Command3->setEnabled(false);
    ui->Command4->setEnabled(false);
}

void frmVentasCargarNotaDebito::clientePorCodigo()
{
    if (esClienteCargado(ui->txtCodigo->text(), m_clienteId)) return;
    const QString t = ui->txtCodigo->text().trimmed();
    QString nombreCliente;
    m_clienteId = qv::clientePorCodigo(t, &nombreCliente);
    if (m_clienteId != -1) ui->txtCliente->setText(nombreCliente);
    if (m_clienteId == -1) {
        ui->txtCodigo->setText(QStringLiteral("0"));
        ui->txtCliente->clear();
    }
    cargarDatosCliente();
}

void frmVentasCargarNotaDebito::cargarDatosCliente()
{
    if (m_clienteId == -1) {
        ui->txtCodigo->setText(QStringLiteral("0"));
        ui->txtCliente->clear();
        return;
    }
    Recordset rs = CallProcedureRecordset(QStringLiteral("getClientesAllById"), {m_clienteId});
    if (rs.RecordCount() > 0) {
        rs.MoveFirst();
        MainFunctions().llenacbo(ui->cboTipoDoc, QStringLiteral("getTipoFacturaEmpresaByCliID"), QVariantList{m_clienteId});
        avisarSiSinLetra(ui->cboTipoDoc, m_clienteId);
        ui->txtCliente->setText(CStr(rs.value(QStringLiteral("cliNombre"))).trimmed());
    }
    seguirAlCliente(rs);
    ui->txtCodigo->setText(QString::number(m_clienteId));
}

void frmVentasCargarNotaDebito::seguirAlCliente(Recordset& rs)
{
    if (rs.RecordCount() > 0) {
        rs.MoveFirst();
        // A customer stored without a listed salesman chooses none, never the last customer's.
        MainFunctions().setComboBoxOrNone(ui->cboVendedor, rs.value(QStringLiteral("venVendedorId")));
    }
    const QVariant bonif = m_cliente->getBonif(m_clienteId);
    ui->txtBoni->setText(bonif.isValid() && !bonif.isNull() ? CStr(bonif) : QStringLiteral("0"));
}

void frmVentasCargarNotaDebito::limpiar()
{
    initForm();
    if (vAccion != 1 || m_clienteId < 1) return;
    Recordset rs = CallProcedureRecordset(QStringLiteral("getClientesAllById"), {m_clienteId});
    seguirAlCliente(rs);
}

void frmVentasCargarNotaDebito::Command2_Click()
{
    if (m_clienteId < 1) {
        MsgBox(QStringLiteral("Debe seleccionar un cliente"), vbCritical);
        return;
    }
    clsMainFunctions& mf = MainFunctions();
    if (!mf.ValidarCbo(ui->cboVendedor, QStringLiteral("vendedor"))) return;
    if (!mf.ValidarCbo(ui->cboMotivo, QStringLiteral("motivo"))) return;
    if (!mf.ValidarCbo(ui->cboTipoDoc, QStringLiteral("tipo factura"))) return;
    mf.llenaLst(ui->lstOtros, QStringLiteral("getImpuestoByTipoDocId"), QVariantList{mf.GetCboValor(ui->cboTipoDoc)});
    ui->frmProductos->setEnabled(true);
    ui->fraDatosCliente->setEnabled(false);
    ui->txtBonifFinal->setText(ui->txtBoniNC->text());
}

void frmVentasCargarNotaDebito::calculaMontos()
{
    const QString formato = SessionSettings().NumberFormat;
    // The amount less the discount, less the bonus, each to the decimals: the invoice line's rule,
    // which the server computes the note's subtotal by.
    const Currency subtotal = renglonNeto(Currency::fromDouble(numero(ui->txtMonto)), Currency::fromDouble(numero(ui->txtBoni)),
                                          Currency::fromDouble(numero(ui->txtBonifFinal)), SessionSettings().CANT_DECIMALES);
    ui->txtSubTotal->setText(Format(QVariant::fromValue(subtotal), formato));
    const Currency total = importe(ui->txtSubTotal) + importe(ui->txtTotalImpuestos) + importe(ui->txtNoGrab);
    ui->txtTotal->setText(Format(QVariant::fromValue(total), formato));
}

// Each ticked tax on the subtotal, rounded once to the cent (half away from zero) as the voucher, the
// VAT book and the agency take it; the note's tax is their sum, so its total is the sum of its parts.
void frmVentasCargarNotaDebito::calculaImpuestos()
{
    const Currency subtotal = importe(ui->txtSubTotal);
    Currency suma;
    for (int i = 0; i < ui->lstOtros->count(); ++i) {
        QListWidgetItem* it = ui->lstOtros->item(i);
        if (!it->isSelected()) continue;
        Recordset rs = CallProcedureRecordset(QStringLiteral("getImpuestoById"), {it->data(Qt::UserRole).toInt()});
        if (rs.RecordCount() == 0) continue;
        rs.MoveFirst();
        const Currency alicuota = CCur(rs.value(QStringLiteral("impAlicuota")));
        vimpAlicuota = alicuota.toDouble();
        suma += percentOf(subtotal, alicuota, 2);
    }
    m_nota->dblImpuestos = suma.toDouble();
    ui->txtTotalImpuestos->setText(CStr(QVariant::fromValue(suma)));
}

bool frmVentasCargarNotaDebito::validarGuardar()
{
    clsMainFunctions& mf = MainFunctions();
    // The note is checked and stored with what its boxes give now, worked out as their leave
    // steps do: a box changed since (a refused entry put back, a key typed just before the click)
    // never leaves its earlier amounts to be stored.
    calculaMontos();
    calculaImpuestos();
    calculaMontos();
    if (!mf.ValidarCbo(ui->cboTipoDoc, QStringLiteral("tipo documento"))) return false;
    if (!mf.ValidarCbo(ui->cboVendedor, QStringLiteral("vendedor"))) return false;
    if (!mf.ValidarTxt(ui->txtTotal, QStringLiteral("monto"))) return false;
    if (!mf.ValidarTxt(ui->txtConcepto, QStringLiteral("concepto"))) return false;
    if (importe(ui->txtTotal) <= Currency()) {
        MsgBox(QStringLiteral("El importe total debe ser mayor a 0"), vbCritical);
        return false;
    }
    // Money in the firm's decimals: "100,555" is refused, never stored as typed nor rounded.
    const int decimales = SessionSettings().CANT_DECIMALES;
    for (QLineEdit* t : {ui->txtMonto, ui->txtNoGrab}) {
        const Currency v = importe(t);
        if (roundAmount(v, decimales) == v) continue;
        MsgBox(QStringLiteral("%1: ingrese como máximo %2 decimales").arg(t == ui->txtMonto ? QStringLiteral("Monto") : QStringLiteral("No Gravados")).arg(decimales),
               vbExclamation);
        t->setFocus();
        t->selectAll();
        return false;
    }
    return true;
}

void frmVentasCargarNotaDebito::cmdGuardar_Click()
{
    m_guardado = false;
    if (m_clienteId < 1) return;
    if (!validarGuardar()) return;
    clsMainFunctions& mf = MainFunctions();
    QList<int> impuestos;
    for (int i = 0; i < ui->lstOtros->count(); ++i)
        if (ui->lstOtros->item(i)->isSelected()) impuestos << ui->lstOtros->item(i)->data(Qt::UserRole).toInt();
    QDate fecha;
    if (!readDateBox(ui->txtDate, &fecha)) return;
    const int vendedor = mf.GetCboValor(ui->cboVendedor);
    const int tipo = mf.GetCboValor(ui->cboTipoDoc);
    const int motivo = mf.GetCboValor(ui->cboMotivo);
    const QString concepto = textBoxText(ui->txtConcepto);

    if (vAccion == 2) {
        const int r = m_nota->updateNotaDebito(intNotaId, fecha, m_clienteId, vendedor, tipo, numero(ui->txtMonto), numero(ui->txtCom),
                                               numero(ui->txtBoni), numero(ui->txtBonifFinal), concepto,
                                               clsAppVentasNotaDeDebito::impuestosXml(impuestos));
        if (r <= 0 || (motivo > 0 && m_nota->setMotivo(intNotaId, motivo) <= 0)) {
            MsgBox(r == kLetraNoEmitida      ? mensajeLetraNoEmitida()
                   : r == kEnviadoAfipSinCae ? mensajeEnviadoAfipSinCae(2)
                                             : QStringLiteral("La nota de débito no se modificó (código %1)").arg(r),
                   vbCritical);
            return;
        }
        m_guardado = true;
        close();
        return;
    }

    QList<int> cheques;
    for (int i = 0; i < ui->ListView1->topLevelItemCount(); ++i)
        cheques << ui->ListView1->topLevelItem(i)->data(0, Qt::UserRole).toString().mid(3).trimmed().toInt();
    int id = 0, codigo = 0;
    // The note and its reason are stored together.
    runInTransaction(MainConnection(), [&] {
        id = m_nota->addNotaDebito(fecha, m_clienteId, vendedor, tipo, clsAppVentasNotaDeDebito::chequesXml(cheques), numero(ui->txtMonto),
                                   numero(ui->txtCom), numero(ui->txtBoni), numero(ui->txtBonifFinal), importe(ui->txtSubTotal),
                                   Currency::fromDouble(vimpAlicuota), importe(ui->txtTotal), importe(ui->txtTotalImpuestos), concepto,
                                   clsAppVentasNotaDeDebito::impuestosXml(impuestos));
        codigo = m_nota->ultimoCodigo;
        if (id <= 0) return false;
        if (motivo > 0 && m_nota->setMotivo(id, motivo) <= 0) {
            codigo = 0;
            id = 0;
            return false;
        }
        return true;
    });
    if (id <= 0) {
        // Refused: the code is shown and the note stays as typed.
        MsgBox(clsAppVentasNotaDeDebito::mensajeGuardar(codigo), vbCritical);
        return;
    }
    intNotaId = id;
    m_guardado = true;
    // The note is numbered when it is issued: until then it is named by its id.
    MsgBox(QStringLiteral("Se guardó la nota de débito sin número (id %1) por $ %2: queda en las notas de débito pendientes de imprimir")
               .arg(id)
               .arg(formatNumber(importe(ui->txtTotal), SessionSettings().CANT_DECIMALES)),
           vbInformation);
    mf.LimpiaCtlForm(this);
    // The stored note's customer goes with its boxes: the next note's code loads its customer again.
    m_clienteId = -1;
    for (QLineEdit* t : {ui->txtBoni, ui->txtSubTotal, ui->txtTotal, ui->txtMonto}) t->setText(QStringLiteral("0"));
    ui->frmProductos->setEnabled(false);
    ui->fraDatosCliente->setEnabled(true);
    runAfterSave(QStringLiteral("la nota de débito (id %1)").arg(id), [&] { initForm(); });
}

void frmVentasCargarNotaDebito::abrirInforme(int tipo, bool cargarCobro)
{
    WindowRegistry& reg = WindowRegistry::instance();
    QWidget* w = reg.isRegistered(QStringLiteral("frmAppShowReportById")) ? reg.create(QStringLiteral("frmAppShowReportById")) : nullptr;
    if (!w) {
        MsgBox(QStringLiteral("El visor de reportes no está disponible"), vbExclamation);
        return;
    }
    QList<WindowSetting> s{{"bolCargarCobro", cargarCobro},
                           {"pasarParametros", intNotaId},
                           {"strTipoDoc", tipo},
                           {"strDocumento", 2},
                           {"strReportName", frmVentasBuscarNotaDebito::informeDeTipo(tipo)},
                           {"strFormCaption", QStringLiteral("Nota de Debito de Venta")}};
    if (!cargarCobro) s << WindowSetting{"cmdTemp", true, WindowSetting::ShowControl};
    WindowRegistry::applySettings(w, s);
    // Printing goes through number assignment ("Imprimir Factura"), not the viewer's own button.
    if (!cargarCobro)
        if (QObject* viewer = w->findChild<QObject*>(QStringLiteral("crViewer"))) viewer->setProperty("EnablePrintButton", false);
    reg.show(w, WindowRegistry::Show::Modal);
}

void frmVentasCargarNotaDebito::Command1_Click()
{
    if (m_clienteId < 1) return;
    if (!validarGuardar()) return;
    const int tipo = MainFunctions().GetCboValor(ui->cboTipoDoc);
    cmdGuardar_Click();
    if (!m_guardado) return;
    abrirInforme(tipo, false);
}

void frmVentasCargarNotaDebito::cmdGuarCobrar_Click()
{
    if (m_clienteId < 1) {
        MsgBox(QStringLiteral("El campo CLIENTE es obligatorio"), vbCritical, QStringLiteral("Campo Obligatorio"));
        return;
    }
    if (!validarGuardar()) return;
    clsMainFunctions& mf = MainFunctions();
    const int tipo = mf.GetCboValor(ui->cboTipoDoc);
    cmdGuardar_Click();
    if (!m_guardado) return;
    if (mf.getImprimeNroEnFactura(tipo) && !asignarNumeroDocumento(tipo, 2, intNotaId, QStringLiteral("la nota de débito")))
        return;
    abrirInforme(tipo, true);
}

void frmVentasCargarNotaDebito::cmdEliminar_Click()
{
    const int r = withWaitCursor([&] { return m_nota->Delete(intNotaId); });
    if (r > 0) {
        MsgBox(QStringLiteral("La nota de débito se eliminó correctamente"), vbInformation);
        close();
    }
}

void frmVentasCargarNotaDebito::Command3_Click()
{
    const int tipo = ui->cboTipoDoc->currentIndex() < 0 ? 0 : MainFunctions().GetCboValor(ui->cboTipoDoc);
    // The type's centre as every save books it (the server's rule), not a copy of it.
    const int centro = ui->cboTipoDoc->currentIndex() < 0 ? 0 : MainFunctions().getCentroCostoByTipoDocId(tipo);
    QVector<int> ids;
    {
        frmCajaBancoBuscarCheque picker(this);
        picker.cheRechazado = 1;
        picker.pProveedorId = m_clienteId;
        picker.intCajaId = 0;
        picker.intEnCartera = 1;
        picker.intCentroID = centro;
        picker.vAccion = 9;
        picker.exec();
        picker.pasarCheques(ids);
    }
    cargarCheques(ids);
}

void frmVentasCargarNotaDebito::cargarCheques(const QVector<int>& ids)
{
    agregarCheques(ids);
    ceroSiVacio(ui->txtMonto);
    calculaMontos();
    calculaImpuestos();
    calculaMontos();
}

// The list holds the cheques of the last pick only; the not-taxed amount is their sum.
void frmVentasCargarNotaDebito::agregarCheques(const QVector<int>& ids)
{
    m_cheques = ids;
    ui->ListView1->clear();
    clsAppCajaBancosCheques cheque;
    Currency suma;
    for (int id : ids) {
        if (id == 0) continue;
        cheque.loadCheque(id);
        if (cheque.cheChequeId == 0) continue;
        auto* it = new QTreeWidgetItem(ui->ListView1);
        it->setData(0, Qt::UserRole, QStringLiteral("CH-") + QString::number(id));
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(0, Qt::Unchecked);
        it->setText(0, cheque.banNombre);
        it->setText(1, cheque.cheLocalidad);
        it->setText(2, formatDate(cheque.cheFachaEmision));
        it->setText(3, formatDate(cheque.cheFechaCobro));
        it->setText(4, amountText(QVariant::fromValue(cheque.cheMonto)));
        it->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
        it->setText(5, cheque.cheNroCheque);
        it->setText(6, cheque.cheTitular);
        suma = suma + cheque.cheMonto;
    }
    if (vAccion != 2) ui->txtNoGrab->setText(CStr(QVariant::fromValue(suma)));
}

void frmVentasCargarNotaDebito::Command4_Click()
{
    for (int i = 0; i < ui->ListView1->topLevelItemCount();) {
        QTreeWidgetItem* it = ui->ListView1->topLevelItem(i);
        if (it->checkState(0) != Qt::Checked) {
            ++i;
            continue;
        }
        Currency monto;
        parseAmount(it->text(4), &monto);
        const Currency nograb = importe(ui->txtNoGrab);
        ui->txtNoGrab->setText(nograb > monto ? CStr(QVariant::fromValue(nograb - monto)) : QStringLiteral("0"));
        delete ui->ListView1->takeTopLevelItem(i);
    }
    ceroSiVacio(ui->txtNoGrab);
    calculaMontos();
    calculaImpuestos();
    calculaMontos();
}

} // namespace qv
