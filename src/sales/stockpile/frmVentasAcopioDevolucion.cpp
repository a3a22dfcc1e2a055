/*
 * Takes back goods delivered from a customer's stockpile sale: the user loads one delivery note,
 * types the returned quantities and stores them as a return. The path runs customer, buscarRemito,
 * elegirRemito, confirmar, grid edits, guardar, and then initForm for the next return. The sale,
 * its lines and their sums live in m_acopio, which is replaced rather than emptied, so nuevaGrilla
 * has to bind the grid again after a replacement. intRemitoId holds the picked note before saving
 * and the stored return after it, which is how guardarEImprimir knows what to print.
 */
#include "sales/stockpile/frmVentasAcopioDevolucion.h"
#include "ui_frmVentasAcopioDevolucion.h"

#include "core/SavingButtons.h"
#include "core/CantidadProducto.h"
#include "core/EnterAsTab.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/Skin.h"
#include "core/WaitCursor.h"
#include "core/clsMainFunctions.h"
#include "core/DocumentGridModel.h"
#include "core/modConectErrors.h"
#include "sales/deliverynotes/NombreRemito.h"
#include "sales/stockpile/StockpileCommon.h"
#include "sales/stockpile/clsAppVentasAcopio.h"
#include "stock/ProductSearch.h"

#include <QShowEvent>

namespace qv {

frmVentasAcopioDevolucion::frmVentasAcopioDevolucion(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmVentasAcopioDevolucion>())
{
    ui->setupUi(this);
    installEnterAsTab(this);
    // With a note of customer 12 loaded, entering 12 again keeps the note and the typed
    // quantities, while 15 calls elegirRemito(0), which empties the grid and both labels.
    acopio::conectarCliente(this, ui->txtCodigo, ui->txtCliente, ui->cboCliente, nullptr, 8, [this](int id, bool) {
        m_clienteId = id;
        // A return never pairs one customer with another's stockpile: a new customer drops the note.
        if (id != m_clienteRemito && intRemitoId > 0) elegirRemito(0);
    });
    acopio::conectarProducto(this, ui->txtCod, ui->txtBarCode, ui->txtCodPrv, ui->txtProd, ui->cboProd,
                             [this](const acopio::Producto& p) {
                                 m_productoId = p.id;
                                 if (p.id < 0) {
                                     if (p.origen == acopio::Origen::Barcode) {
                                         ui->txtProd->clear();
                                         ui->txtCod->clear();
                                     }
                                     return;
                                 }
                                 // p.origen names the box that started the search, and that box is
                                 // not written again: a hit from the list keeps txtProd as it is
                                 // and fills txtCod, a hit by code does the reverse.
                                 if (p.origen != acopio::Origen::Lista) ui->txtProd->setText(p.nombre);
                                 if (p.origen != acopio::Origen::Codigo) ui->txtCod->setText(p.codigo);
                             });
    stock::attachProductSearchKeys(ui->txtCod, [this] { return m_acopio ? m_acopio->fvtListaPreciosId : 0; }, 2);
    connect(ui->cmdBuscaInteligencia, &QPushButton::clicked, this,
            [this] { runGuarded([this] { stock::buscarProductoAvanzado(1, ui->txtCod); }); });
    // A product sold by length takes decimals, one sold in whole units whole numbers (the grid's rule).
    markProductQuantityBox(ui->txtCant, [this] { return m_productoId; });
    connect(ui->txtCant, &QLineEdit::editingFinished, this, [this] {
        Currency c;
        if (!parseAmount(ui->txtCant->text(), &c) || c <= Currency()) ui->txtCant->setText(QStringLiteral("1"));
    });
    connect(ui->Command3, &QPushButton::clicked, this, [this] {
        runGuarded([this] {
            // No product chosen yet: said, not ignored.
            if (m_productoId < 1) {
                MsgBox(QStringLiteral("Debe seleccionar un producto"), vbInformation);
                if (ui->txtCod->isEnabled()) ui->txtCod->setFocus();
                return;
            }
            if (!checkProductQuantityBox(ui->txtCant)) return;
            Currency c;
            if (parseAmount(ui->txtCant->text(), &c) && c > Currency()) {
                calcularSaldo(-m_acopio->curRemitidoActual);
            } else {
                MsgBox(QStringLiteral("Ingrese una cantidad mayor que 0"), vbInformation);
                ui->txtCant->setFocus();
            }
        });
    });
    connect(ui->Command5, &QPushButton::clicked, this, [this] { runGuarded([this] { buscarRemito(); }); });
    connect(ui->Command4, &QPushButton::clicked, this, [this] { runGuarded([this] { confirmar(); }); });
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] {
        runGuarded([this] {
            guardar();
        });
    });
    connect(ui->Command1, &QPushButton::clicked, this, [this] { runGuarded([this] { guardarEImprimir(); }); });
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, [this] {
        runGuarded([this] {
            initForm();
            ui->txtCodigo->setFocus();
        });
    });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
}

// Defined here because the header only forward-declares the Ui class and clsAppVentasAcopio, and
// the unique_ptr members need both types complete to delete them. The child widgets outlive those
// members: QWidget's own destructor deletes them later.
frmVentasAcopioDevolucion::~frmVentasAcopioDevolucion()
{
    // The boxes that lose the focus while the window goes would call back into a half-gone form.
    for (QObject* c : findChildren<QObject*>()) c->blockSignals(true);
}

void frmVentasAcopioDevolucion::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_cargado) return;
    m_cargado = true;
    runGuarded([this] { initForm(); });
}

// Binds the return layout of the current m_acopio to the grid and hooks its model. The check and
// the connection belong to that one model, so a replaced m_acopio without this call would leave
// the new lines unchecked.
void frmVentasAcopioDevolucion::nuevaGrilla()
{
    m_acopio->IniciaGrillaProductosPrevia(ui->grdProductos, true);
    DocumentGridModel* m = m_acopio->productosModel();
    if (!m) return;
    m->setCommitCheck([this](int row, const QString& field, const QVariant& value) {
        if (field != QStringLiteral("Devolución")) return true;
        const Recordset& rs = *m_acopio->rsProductos;
        const auto campo = [&](const char* n) { return rs.at(row, rs.fieldIndex(QString::fromUtf8(n))); };
        const Currency q = CCur(value);
        if (q < Currency()) {
            MsgBox(QStringLiteral("La cantidad no puede ser negativa"), vbCritical);
            return false;
        }
        // A line with an ID is held to two limits, its Remito and then its Remitido. With Remito 5
        // and Remitido 3, typing 4 passes the first test and fails the second, while 3 is
        // accepted. A line with ID 0 is held instead to what getQttyStockRemitido answers for its
        // product in this sale.
        if (CLng(campo("ID")) != 0) {
            if (q > CCur(campo("Remito"))) {
                MsgBox(QStringLiteral("No puede devolver una cantidad superior a la del remito"), vbCritical);
                return false;
            }
            if (q > CCur(campo("Remitido"))) {
                MsgBox(QStringLiteral("No puede devolver una cantidad superior a la total remitida"), vbCritical);
                return false;
            }
        } else if (q > m_acopio->getQttyStockRemitido(m_acopio->fvtFacturaVentaId, CLng(campo("ProductoID")))) {
            MsgBox(QStringLiteral("No puede devolver una cantidad superior a la total remitida"), vbCritical);
            return false;
        }
        return true;
    });
    connect(m, &DocumentGridModel::cellCommitted, this, [this](int row, const QString& field) {
        if (field != QStringLiteral("Devolución")) return;
        const Recordset& rs = *m_acopio->rsProductos;
        // The line's amount and the running sum are brought up to date first, as calcularSaldo is
        // given that sum. It is passed negated because goods come back: a sum of 200 reaches the
        // Actual amount as -200.
        m_acopio->setCantidadRenglon(row, field, CCur(rs.at(row, rs.fieldIndex(field))));
        calcularSaldo(-m_acopio->curRemitidoActual);
    });
}

// Starts the window over on the first show, on cmdLimpiar and after a stored return. It leaves
// intRemitoId untouched, so that guardarEImprimir can still read the id just stored.
void frmVentasAcopioDevolucion::initForm()
{
    applyUserSkin(this);
    m_acopio = std::make_unique<clsAppVentasAcopio>();
    ui->fraCliente->setEnabled(true);
    MainFunctions().llenacbo(ui->cboDeposito, QStringLiteral("getStockDepositos"));
    MainFunctions().setComboBox(ui->cboDeposito, SessionSettings().DefaultDeposit);
    nuevaGrilla();
    ui->txtCodigo->clear();
    ui->txtCliente->clear();
    ui->txtCant->setText(QStringLiteral("0"));
    m_clienteId = 0;
    // With 0 here the next customer chosen differs from it, so the constructor's callback also
    // clears an intRemitoId left over from the last save.
    m_clienteRemito = 0;
    m_actual = Currency();
    ui->lbFactura->clear();
    ui->lbRemito->clear();
    ui->txtFecha->setText(formatDate(QDate::currentDate()));
    ui->frmProd->show();
}

void frmVentasAcopioDevolucion::buscarRemito()
{
    if (m_clienteId <= 0) {
        MsgBox(QStringLiteral("Seleccione un cliente"), vbCritical);
        return;
    }
    const QVariantMap r = acopio::abrirModal(QStringLiteral("frmVentasBuscarRemito"),
                                             {{"ClienteID", m_clienteId}, {"intmotivo", 16}, {"vAccion", 5}}, {"vRemId"});
    // A result without vRemId counts as 0, and elegirRemito(0) then drops the note chosen before.
    elegirRemito(r.value(QStringLiteral("vRemId"), 0).toInt());
}

// Loads a note with its lines, or for an id of 0 or less just clears the former one.
// m_clienteRemito is set only once the note has proved to belong to m_clienteId, so it stays 0 on
// both early returns.
void frmVentasAcopioDevolucion::elegirRemito(int remitoId)
{
    intRemitoId = remitoId;
    // A second note replaces the lines of the first: a return carries the lines of one note only.
    m_acopio = std::make_unique<clsAppVentasAcopio>();
    nuevaGrilla();
    m_clienteRemito = 0;
    if (intRemitoId <= 0) {
        ui->lbFactura->clear();
        ui->lbRemito->clear();
        return;
    }
    m_acopio->load(intRemitoId, true);
    // The owner is known only after load has filled cliClienteId, so the test cannot come earlier.
    // By then the object holds the other customer's note, hence the second fresh object and the
    // second nuevaGrilla.
    if (m_acopio->cliClienteId != m_clienteId) {
        // Not a note of the chosen customer: nothing of it is kept.
        m_acopio = std::make_unique<clsAppVentasAcopio>();
        nuevaGrilla();
        intRemitoId = 0;
        ui->lbFactura->clear();
        ui->lbRemito->clear();
        return;
    }
    m_clienteRemito = m_clienteId;
    ui->lbFactura->setText(QStringLiteral("FACTURA: ") + m_acopio->strAcopio);
    ui->lbRemito->setText(QStringLiteral("REMITO: ") + m_acopio->strRemito);
    calcularSaldo(m_acopio->curRemitidoActual);
}

void frmVentasAcopioDevolucion::confirmar()
{
    if (m_clienteId <= 0) {
        MsgBox(QStringLiteral("Seleccione un cliente"), vbCritical);
        ui->txtCodigo->setFocus();
        return;
    }
    if (intRemitoId <= 0) {
        MsgBox(QStringLiteral("Seleccione un remito del acopio"), vbCritical);
        ui->Command5->setFocus();
        return;
    }
    if (!MainFunctions().ValidarCbo(ui->cboDeposito, QStringLiteral("Depósito"))) {
        MsgBox(QStringLiteral("Seleccione un depósito"), vbCritical);
        ui->cboDeposito->setFocus();
        return;
    }
    calcularSaldo();
    ui->fraCliente->setEnabled(false);
    // A sale of kind 1 gets its product boxes disabled, which leaves only the note's lines to work
    // on. Both states are set on each confirmation, so a kind 1 sale does not leave the boxes
    // disabled for the next one.
    const bool habilitar = m_acopio->fvtTipoAcopio != 1;
    for (QWidget* w : std::initializer_list<QWidget*>{ui->txtCod, ui->txtBarCode, ui->txtCodPrv, ui->txtProd, ui->txtCant, ui->Command3,
                                                      ui->cmdBuscaInteligencia})
        w->setEnabled(habilitar);
}

// Repeats the last amount shown. It does not add up the lines again, so after a quantity changes
// the other overload has to be called.
void frmVentasAcopioDevolucion::calcularSaldo() { calcularSaldo(m_actual); }

void frmVentasAcopioDevolucion::calcularSaldo(Currency actual)
{
    m_actual = actual;
    acopio::mostrarImportesAcopio(ui->txtTotalTOTAL, ui->txtRemitido, ui->txtRemitidoActual, ui->txtSaldo, m_acopio->fvtTotal,
                                  m_acopio->curRemitidoTotal, m_actual);
}

// Stores the typed quantities as one return and answers true only when the call gave a positive
// id. Until then nothing on the form is cleared, so a refused return can be corrected and sent
// again.
bool frmVentasAcopioDevolucion::guardar()
{
    const int nota = intRemitoId;
    if (m_clienteId == -1) return false;
    if (!MainFunctions().ValidarCbo(ui->cboDeposito, QStringLiteral("depósito"))) return false;
    if (m_acopio->getProductosDevolucionCount() == 0) {
        MsgBox(QStringLiteral("Debe ingresar un artículo a la devolución"), vbCritical);
        return false;
    }
    int res = 0;
    {
        SavingButtons saving{ui->cmdGuardar};
        const WaitCursor espera;
        res = m_acopio->addRemitoDevolucionAcopio(ui->txtNota->text(), 2, MainFunctions().GetCboValor(ui->cboDeposito),
                                                  QStringLiteral("1"), m_clienteId, 2, m_acopio->fvtFacturaVentaId);
    }
    if (res <= 0) {
        // Refused: the form keeps the note and the quantities typed.
        MsgBox(res == clsAppVentasAcopio::CantidadMayor ? QStringLiteral("No puede devolver una cantidad superior a la total remitida")
                                                        : clsAppVentasAcopio::mensaje(res < 0 ? res : -1),
               vbCritical);
        intRemitoId = nota;
        return false;
    }
    intRemitoId = res;
    // What was stored, named by its number (unnumbered until printed), whichever button stored it.
    // The stored return leaves the screen before anything else talks to the server (its number
    // is read back): a connection lost there cannot leave it to be stored a second time.
    MainFunctions().LimpiaCtlForm(this);
    runAfterSave(QStringLiteral("la devolución (id %1)").arg(res), [&] {
        MsgBox(QStringLiteral("Se ha guardado la %1").arg(nombreRemito(res, QStringLiteral("devolución"))), vbInformation);
        initForm();
    });
    ui->txtCodigo->setFocus();
    return true;
}

void frmVentasAcopioDevolucion::guardarEImprimir()
{
    SavingButtons saving{ui->Command1};
    // guardar comes first in the condition because it sets intRemitoId to the stored return. A
    // refused save leaves the picked delivery note in it, and testing the id alone would print
    // that note.
    if (guardar() && intRemitoId > 0)
        acopio::imprimir(intRemitoId, QStringLiteral("rptStockRemitoIngresoAcopio.rpt"), QStringLiteral("Devolución Acopio"));
}

} // namespace qv
