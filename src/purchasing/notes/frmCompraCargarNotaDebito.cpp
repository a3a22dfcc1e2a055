/*
 * Lets the user enter a supplier's debit note, look at a stored one or delete it, with vAccion
 * choosing among the three. The first showing runs initForm, which creates the note object the
 * other handlers use and, outside mode 1, loads the stored note. A new note goes in two steps:
 * Command2_Click checks the heading and locks it, then opens the amounts. The text boxes are the
 * working state: the net, the taxes and the total are worked out in that order, each step reading
 * what the one before wrote. Saving recomputes that chain, hands the box values to the note object
 * and starts a new note.
 */
#include "purchasing/notes/frmCompraCargarNotaDebito.h"
#include "purchasing/RenglonCompra.h"
#include "ui_frmCompraCargarNotaDebito.h"

#include "cash/clsAppCajaBancosCheques.h"
#include "cash/frmCajaBancoBuscarCheque.h"
#include "core/EscapeGuard.h"
#include "core/EnterAsTab.h"
#include "core/InputBoxes.h"
#include "core/MessageBox.h"
#include "core/modConectErrors.h"
#include "core/Numbers.h"
#include "purchasing/ListasBusqueda.h"
#include "core/Percent.h"
#include "core/SelectOnFocus.h"
#include "core/Session.h"
#include "core/Skin.h"
#include "core/WaitCursor.h"
#include "core/WindowRegistry.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "purchasing/notes/NotasCompraComun.h"
#include "purchasing/notes/clsAppComprasNotaDeDebito.h"

#include <QLocale>

namespace qv {

// Only wires the controls and loads no data. The lists and any stored note come with the first
// showing, so the caller can still set the mode and the note id after construction.
frmCompraCargarNotaDebito::frmCompraCargarNotaDebito(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmCompraCargarNotaDebito>())
{
    // Has to come first: the lines below use the child controls it creates.
    ui->setupUi(this);
    // Each opening starts afresh: the window is released when it closes.
    WindowRegistry::releaseOnClose(this);
    installEnterAsTab(this);
    markAmountBoxes(this, {"txtMonto", "txtBoni", "txtNoGrab", "txtRetIva", "txtRetIngBrut"});
    notascompra::instalarFiltroNumerico(this, {ui->txtMonto, ui->txtBoni, ui->txtNoGrab, ui->txtRetIva, ui->txtRetIngBrut});
    notascompra::instalarFiltroDigitos(this, {ui->txtPtoVta, ui->txtNro});
    selectTextOnFocus({ui->txtCodigo, ui->txtDate, ui->txtMonto, ui->txtBoni, ui->txtNoGrab, ui->txtPtoVta, ui->txtNro, ui->txtRetIva,
                       ui->txtRetIngBrut});
    wireComboFilter(ui->cboCliente);
    // Stays hidden unless initForm finds the delete mode and shows it.
    ui->cmdEliminar->hide();
    ui->claDate->hide();

    // The combo and the code box drive each other. A typed code selects the supplier, which fires
    // this signal, and proveedorElegido writes the code back with setText. That does not emit
    // editingFinished, so the exchange ends there.
    connect(ui->cboCliente, &QComboBox::currentIndexChanged, this, [this] { runGuarded([this] { proveedorElegido(); }); });
    connect(ui->txtCodigo, &QLineEdit::editingFinished, this, [this] { runGuarded([this] { proveedorPorCodigo(); }); });
    // textChanged also fires when code sets the boxes, so the joined number follows loading and
    // clearing too. An empty box turns into 0 only when it is left, so it can be emptied while
    // typing.
    for (QLineEdit* t : {ui->txtPtoVta, ui->txtNro}) {
        connect(t, &QLineEdit::textChanged, this, [this] { numeroOculto(); });
        connect(t, &QLineEdit::editingFinished, this, [t] {
            if (t->text().trimmed().isEmpty()) t->setText(QStringLiteral("0"));
        });
    }
    // These two make up the net, on which the taxes are worked out, so the whole chain runs again.
    for (QLineEdit* t : {ui->txtMonto, ui->txtBoni})
        connect(t, &QLineEdit::editingFinished, this, [this, t] {
            runGuarded([&] {
                notascompra::ceroSiVacio(t);
                calculaNeto();
            });
        });
    // These amounts are outside the base of the taxes, so adding up the total again is enough.
    for (QLineEdit* t : {ui->txtNoGrab, ui->txtRetIva, ui->txtRetIngBrut})
        connect(t, &QLineEdit::editingFinished, this, [this, t] {
            notascompra::ceroSiVacio(t);
            calculaTotal();
        });
    // A date that cannot be read is replaced by today's rather than left in the box.
    connect(ui->txtDate, &QLineEdit::editingFinished, this, [this] {
        QDate d;
        if (!parseDate(typedDateText(ui->txtDate->text()), &d)) ui->txtDate->setText(formatDate(QDate::currentDate()));
    });
    connect(ui->cmdDate, &QPushButton::clicked, this, [this] { ui->claDate->setVisible(!ui->claDate->isVisible()); });
    connect(ui->claDate, &QCalendarWidget::clicked, this, [this](const QDate& d) {
        ui->txtDate->setText(formatDate(d));
        ui->claDate->hide();
    });
    // Keeps the concept on one line, pasted text included. setPlainText fires this signal again,
    // but the second pass finds no line break and stops.
    connect(ui->txtConcepto, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = ui->txtConcepto->toPlainText();
        if (t.contains(QLatin1Char('\n'))) ui->txtConcepto->setPlainText(QString(t).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    });
    // The choice of taxes does not alter the net, so the chain starts at the taxes. cargarNota
    // blocks this signal while it marks the stored taxes.
    connect(ui->lstOtros, &QListWidget::itemSelectionChanged, this, [this] {
        runGuarded([this] {
            calculaImpuestos();
            calculaTotal();
        });
    });
    connect(ui->Command2, &QPushButton::clicked, this, [this] { runGuarded([this] { Command2_Click(); }); });
    connect(ui->Command1, &QPushButton::clicked, this, [this] { runGuarded([this] { Command1_Click(); }); });
    connect(ui->Command3, &QPushButton::clicked, this, [this] { runGuarded([this] { Command3_Click(); }); });
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { guardar(false); }); });
    connect(ui->Command5, &QPushButton::clicked, this, [this] { runGuarded([this] { guardar(true); }); });
    connect(ui->cmdEliminar, &QPushButton::clicked, this, [this] { runGuarded([this] { cmdEliminar_Click(); }); });
    // "Cancelar" starts a new document: nothing typed is left to lose.
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, [this] { markEscapeGuardClean(this); });
    // Qt runs slots in the order they were connected, so the guard is marked clean before initForm
    // refills the window.
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, [this] {
        runGuarded([this] {
            initForm();
            ui->txtCodigo->setFocus();
        });
    });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
}

// Defaulted here, where the generated Ui class is complete, because unique_ptr needs the full type
// to delete it.
frmCompraCargarNotaDebito::~frmCompraCargarNotaDebito() = default;

// Loads on the first showing only; a later show event must not wipe what was typed. The flag is
// set before initForm, so a set-up that fails is not repeated by the next show event.
void frmCompraCargarNotaDebito::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_cargado) return;
    m_cargado = true;
    runGuarded([this] { initForm(); });
}

// Runs on the first showing, on "Cancelar", after a save and after a refused change, so it must
// work on a window already used. The lists are filled before the mode is looked at, because
// cargarNota selects entries in them.
void frmCompraCargarNotaDebito::initForm()
{
    applyUserSkin(this);
    // A new object drops the document type and tax sum held by the previous one. It must exist
    // before any handler that uses m_nota runs.
    m_nota = std::make_unique<clsAppComprasNotaDeDebito>();
    m_nota->IniciaListaCheques(ui->ListView1);
    clsMainFunctions& mf = MainFunctions();
    mf.llenacbo(ui->cajCajaId, QStringLiteral("getCajaBancoCajasByUserId"), QVariantList{CurrentSession().usuUsuarioId, 1});
    mf.setComboBox(ui->cajCajaId, SessionSettings().DefaultCashBox);
    ui->txtDate->setText(formatDate(QDate::currentDate()));
    ui->claDate->setSelectedDate(QDate::currentDate());
    {
        // Without the blocker, filling the combo could run proveedorElegido for a supplier nobody
        // chose, with a query for its document types.
        const QSignalBlocker b(ui->cboCliente);
        mf.llenacbo(ui->cboCliente, QStringLiteral("getProveedores"), QVariantList{0});
        ui->cboCliente->setCurrentIndex(-1);
    }
    // A single 0 means no cheque; agregarCheques stores the same for an empty list and skips id 0.
    m_cheques = {0};
    notascompra::llenarMesesAnos(ui->cboMeses, ui->cboAnos);
    ui->txtPtoVta->setText(QStringLiteral("0"));
    ui->txtNro->setText(QStringLiteral("0"));
    // The worked-out amounts show "0,00" as every amount the window shows.
    for (QLineEdit* t : {ui->txtSubTotal, ui->txtTotalImpuestos, ui->txtTotal}) t->setText(formatNumber(Currency(), 2));
    // Called outright because setText emits no textChanged when the box already held "0".
    numeroOculto();
    ui->frmProductos->setEnabled(false);
    // In a new note just the heading is open at first. Command2_Click unlocks the amounts and the
    // taxes once the heading is valid.
    if (vAccion == 1) {
        ui->fraDatosCliente->setEnabled(true);
        ui->frmFacA->setEnabled(false);
        ui->lstOtros->setEnabled(false);
        return;
    }
    cargarNota();
    ui->fraDatosCliente->setEnabled(false);
    if (vAccion == 2) {
        ui->frmProductos->setEnabled(true);
        return;
    }
    // Reached with any mode other than 1 or 2: the note is shown locked, with deleting offered in
    // place of saving, printing and starting again.
    ui->lstOtros->setEnabled(false);
    ui->frmFacA->setEnabled(false);
    ui->cmdEliminar->show();
    ui->Command5->hide();
    ui->cmdLimpiar->hide();
    ui->cmdGuardar->hide();
}

// Modes 2 and 3: the stored note, its date, amounts, withholdings, VAT-book month, taxes and cheques.
void frmCompraCargarNotaDebito::cargarNota()
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getNotaDebitoCompraAllById"), {intNotaId});
    if (rs.RecordCount() == 0) {
        MsgBox(QStringLiteral("La nota de débito no existe"), vbExclamation);
        return;
    }
    clsMainFunctions& mf = MainFunctions();
    const int prov = CLng(rs[QStringLiteral("proProveedorId")]);
    const int tipo = CLng(rs[QStringLiteral("tpfTipoFacturaId")]);
    {
        // The document types are filled just below, so proveedorElegido is kept from querying them
        // a second time.
        const QSignalBlocker b(ui->cboCliente);
        mf.setComboBox(ui->cboCliente, prov);
    }
    ui->txtCodigo->setText(QString::number(prov));
    // The types offered depend on the supplier, so the list must be filled before the stored type
    // can be selected in it.
    mf.llenacbo(ui->cboTipoDoc, QStringLiteral("getTipoFacturaByProvID"), QVariantList{prov});
    mf.setComboBox(ui->cboTipoDoc, tipo);
    m_nota->inttipodoc = tipo;
    ui->txtConcepto->setPlainText(CStr(rs[QStringLiteral("ndcConcepto")]).trimmed());
    const QString nro = CStr(rs[QStringLiteral("ndcNroFactura")]).trimmed();
    // "3-1250" gives 3 and 1250. A number without exactly one dash leaves both boxes as they were.
    const QStringList partes = nro.split(QLatin1Char('-'));
    if (partes.size() == 2) {
        ui->txtPtoVta->setText(partes[0]);
        ui->txtNro->setText(partes[1]);
    }
    // Must follow the two boxes: setting them rebuilds this field through numeroOculto, and the
    // stored text has to win when it could not be split.
    ui->ndcNroFactura->setText(nro);
    ui->txtDate->setText(formatDate(rs[QStringLiteral("ndcFecha")].toDate()));
    const QDate libro = rs[QStringLiteral("ndcFechaLibroIva")].toDate();
    // The combo counts months from 0 and QDate from 1, so March is index 2. A null date has month
    // 0, which gives -1 and selects nothing.
    ui->cboMeses->setCurrentIndex(libro.month() - 1);
    ui->cboAnos->setCurrentIndex(ui->cboAnos->findData(libro.year()));
    auto texto = [&](const char* c) { return rs[QLatin1String(c)].isNull() ? QStringLiteral("0") : CStr(rs[QLatin1String(c)]); };
    // The stored amounts in the amount format; the discount is a percentage.
    auto monto = [&](const char* c) { return formatNumber(rs[QLatin1String(c)].isNull() ? Currency() : CCur(rs[QLatin1String(c)]), 2); };
    ui->txtMonto->setText(monto("ndcMonto"));
    ui->txtBoni->setText(texto("ndcDto"));
    ui->txtNoGrab->setText(monto("ndcNoGrabado"));
    ui->txtRetIva->setText(monto("ndcRetIva"));
    ui->txtRetIngBrut->setText(monto("ndcRetIngBrut"));
    {
        // The tax sum is taken from the amounts stored with the note, not from today's rates. With
        // signals on, the first setSelected would run calculaImpuestos and replace it.
        const QSignalBlocker b(ui->lstOtros);
        mf.llenaLst(ui->lstOtros, QStringLiteral("getImpuestoByTipoDocId"), QVariantList{tipo});
        Recordset imp = CallProcedureRecordset(QStringLiteral("getImpuestoNdCompraByNcId"), {intNotaId});
        m_nota->dblImpuestos = 0;
        for (int r = 0; r < imp.RecordCount(); ++r)
            for (int i = 0; i < ui->lstOtros->count(); ++i)
                if (ui->lstOtros->item(i)->data(Qt::UserRole).toInt() == CLng(imp.at(r, 0))) {
                    ui->lstOtros->item(i)->setSelected(true);
                    m_nota->dblImpuestos += CDbl(imp.at(r, 1));
                }
    }
    // The net is worked out again from the amount and discount boxes, so both must be filled by
    // now.
    ui->txtSubTotal->setText(formatNumber(netoAlCentavo(), 2));
    ui->txtTotalImpuestos->setText(formatNumber(Currency::fromDouble(m_nota->dblImpuestos), 2));
    // The cheques it charged, shown without changing the not-taxed amount that holds them.
    Recordset ch = CallProcedureRecordset(QStringLiteral("getComprasChequesByNotaDebito"), {intNotaId});
    QVector<int> ids;
    for (int r = 0; r < ch.RecordCount(); ++r) ids << CLng(ch.at(r, 0));
    // agregarCheques adds the cheques' amounts to this box. A stored 500 that already includes a
    // cheque of 300 would otherwise show 800.
    const QString nograb = ui->txtNoGrab->text();
    agregarCheques(ids);
    ui->txtNoGrab->setText(nograb);
    // calculaNeto would work the taxes out again at current rates; this only adds up what was
    // loaded.
    calculaTotal();
}

// Joins the two boxes as typed, leading zeros included, with 0 for an empty part: an empty point
// of sale and 25 give "0-25". guardar sends the resulting field as the note's number.
void frmCompraCargarNotaDebito::numeroOculto()
{
    auto parte = [](const QLineEdit* t) { return t->text().trimmed().isEmpty() ? QStringLiteral("0") : t->text().trimmed(); };
    ui->ndcNroFactura->setText(parte(ui->txtPtoVta) + QLatin1Char('-') + parte(ui->txtNro));
}

// Loads the document types of the chosen supplier and shows its code; with no supplier the code
// goes back to 0.
void frmCompraCargarNotaDebito::proveedorElegido()
{
    const int id = ui->cboCliente->currentIndex() < 0 ? 0 : MainFunctions().GetCboValor(ui->cboCliente);
    if (id == 0) {
        ui->txtCodigo->setText(QStringLiteral("0"));
        return;
    }
    MainFunctions().llenacbo(ui->cboTipoDoc, QStringLiteral("getTipoFacturaByProvID"), QVariantList{id});
    ui->txtCodigo->setText(QString::number(id));
}

// Checks the code against the server before selecting it. Text, zero, a negative or an unknown
// code resets the box to 0 and clears the supplier. A good code only moves the combo, whose signal
// then loads the document types.
void frmCompraCargarNotaDebito::proveedorPorCodigo()
{
    const QString t = ui->txtCodigo->text().trimmed();
    bool ok = false;
    const int id = t.toInt(&ok);
    if (!ok || id <= 0 || CallProcedureRecordset(QStringLiteral("getProveedorByID"), {id}).RecordCount() == 0) {
        ui->txtCodigo->setText(QStringLiteral("0"));
        ui->cboCliente->setCurrentIndex(-1);
        return;
    }
    MainFunctions().setComboBox(ui->cboCliente, id);
}

// Closes the heading and opens the amounts. The heading is locked because the taxes listed belong
// to the document type chosen in it; in mode 1, initForm opens it again.
void frmCompraCargarNotaDebito::Command2_Click()
{
    clsMainFunctions& mf = MainFunctions();
    if (!mf.ValidarCbo(ui->cboCliente, QStringLiteral("proveedor"))) return;
    if (!mf.ValidarCbo(ui->cboTipoDoc, QStringLiteral("tipo factura"))) return;
    if (!mf.ValidarTxt(ui->txtPtoVta, QStringLiteral("Punto de Venta"))) return;
    const bool vacio = !mf.ValidarTxt(ui->txtNro, QStringLiteral("Número"));
    // toLongLong gives 0 for text that is not a number, so that is refused along with 0 and
    // negatives.
    if (vacio || ui->txtNro->text().trimmed().toLongLong() <= 0) {
        MsgBox(QStringLiteral("Ingrese un nro de nota de débito"), vbInformation);
        ui->txtNro->setFocus();
        return;
    }
    if (!mf.ValidarCbo(ui->cboMeses, QStringLiteral("Meses"))) return;
    if (!mf.ValidarCbo(ui->cboAnos, QStringLiteral("Año"))) return;
    const int tipo = mf.GetCboValor(ui->cboTipoDoc);
    mf.llenaLst(ui->lstOtros, QStringLiteral("getImpuestoByTipoDocId"), QVariantList{tipo});
    ui->frmProductos->setEnabled(true);
    ui->fraDatosCliente->setEnabled(false);
    m_nota->inttipodoc = tipo;
    ui->lstOtros->setEnabled(true);
    ui->frmFacA->setEnabled(true);
}

// The net, the taxes and the total to the cent, by the rule the server stores them with: the
// discount and each tax rounded once (percentOf), the total their sum.
Currency frmCompraCargarNotaDebito::netoAlCentavo() const
{
    // The discount is a percentage and takes the first of five places in the chain, the other four
    // staying empty. If the chain gives no value, the plain formula serves: 1.000,00 with 10 takes
    // off 100,00 and leaves 900,00.
    const Currency monto = notascompra::importe(ui->txtMonto), boni = notascompra::importe(ui->txtBoni);
    // The purchase line's one chain (RenglonCompra.h); a bonus it refuses is refused on saving.
    return compras::netoRenglon(monto, {boni, {}, {}, {}, {}}, QString()).value_or(monto - percentOf(monto, boni));
}

// The order matters: the taxes are worked out from the net box and the total from both boxes, so
// each must be written before it is read.
void frmCompraCargarNotaDebito::calculaNeto()
{
    ui->txtSubTotal->setText(formatNumber(netoAlCentavo(), 2));
    calculaImpuestos();
    calculaTotal();
}

// Fetches the rate of each selected tax from the server and adds up the separately rounded
// amounts. On a net of 900,00, rates of 21 and 3 give 189,00 + 27,00 = 216,00. A tax the server
// does not return adds nothing, and with none selected the sum is zero.
void frmCompraCargarNotaDebito::calculaImpuestos()
{
    Currency suma;
    const Currency neto = notascompra::importe(ui->txtSubTotal);
    for (int i = 0; i < ui->lstOtros->count(); ++i) {
        if (!ui->lstOtros->item(i)->isSelected()) continue;
        Recordset rs = CallProcedureRecordset(QStringLiteral("getImpuestoById"), {ui->lstOtros->item(i)->data(Qt::UserRole).toInt()});
        if (rs.RecordCount() > 0) suma += percentOf(neto, Currency::fromVariant(rs[QStringLiteral("impAlicuota")]));
    }
    m_nota->dblImpuestos = suma.toDouble();
    // The net and the taxes in the amount format ("1.234,56"), as the total beside them.
    ui->txtTotalImpuestos->setText(formatNumber(suma, 2));
}

// Adds the five boxes as they stand, withholdings included, without any query. Net 900,00, taxes
// 216,00, not taxed 300,00 and withholdings of 10,00 and 5,00 make 1.431,00.
void frmCompraCargarNotaDebito::calculaTotal()
{
    Currency total;
    for (QLineEdit* t : {ui->txtNoGrab, ui->txtRetIva, ui->txtRetIngBrut, ui->txtSubTotal, ui->txtTotalImpuestos})
        total += notascompra::importe(t);
    ui->txtTotal->setText(formatNumber(total, 2));  // grouped, "1.000,00", as the net and taxes beside it
}

// Gives 0 while no document type is selected; Command1_Click passes the result to the cheque
// picker.
int frmCompraCargarNotaDebito::centroCosto() const
{
    if (ui->cboTipoDoc->currentIndex() < 0) return 0;
    // The type's centre as every save books it (the server's rule), not a copy of it.
    return MainFunctions().getCentroCostoByTipoDocId(MainFunctions().GetCboValor(ui->cboTipoDoc));
}

// Lets the user pick cheques and adds them to the note. The result of exec is not looked at: what
// pasarCheques leaves in ids decides, and an empty list adds no row.
void frmCompraCargarNotaDebito::Command1_Click()
{
    QVector<int> ids;
    {
        frmCajaBancoBuscarCheque picker(this);
        picker.cheRechazado = 0;
        picker.intCajaId = 0;
        picker.intEnCartera = 1;
        picker.intCentroID = centroCosto();
        picker.pProveedorId = ui->cboCliente->currentIndex() < 0 ? 0 : MainFunctions().GetCboValor(ui->cboCliente);
        picker.vAccion = 7;
        picker.exec();
        picker.pasarCheques(ids);
    }
    agregarCheques(ids);
    // setText on the not-taxed box does not emit editingFinished, so the total has to be brought
    // up to date here.
    calculaNeto();
}

// Appends a row per new cheque and raises the not-taxed amount by its value, starting from what
// the box already holds. The total is left to the caller.
void frmCompraCargarNotaDebito::agregarCheques(const QVector<int>& ids)
{
    m_cheques = ids.isEmpty() ? QVector<int>{0} : ids;
    Currency suma = notascompra::importe(ui->txtNoGrab);
    clsAppCajaBancosCheques cheque;
    for (int id : ids) {
        if (id == 0) continue;
        // The key kept in the row, "CH-57" for cheque 57, serves to spot repeats and is what
        // guardar sends for each cheque.
        const QString clave = QStringLiteral("CH-") + QString::number(id);
        bool ya = false;
        for (int i = 0; i < ui->ListView1->topLevelItemCount() && !ya; ++i)
            ya = ui->ListView1->topLevelItem(i)->data(0, Qt::UserRole).toString() == clave;
        if (ya) continue;  // a cheque already listed is not added twice
        // One object serves the whole loop. Its id is cleared first so that a cheque that did not
        // load shows as 0 and is skipped, instead of passing for the previous one.
        cheque.cheChequeId = 0;
        cheque.loadCheque(id);
        if (cheque.cheChequeId == 0) continue;
        auto* it = new QTreeWidgetItem(ui->ListView1);
        it->setData(0, Qt::UserRole, clave);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(0, Qt::Unchecked);
        it->setText(0, cheque.banNombre);
        it->setText(1, cheque.cheLocalidad);
        it->setText(2, formatDate(cheque.cheFachaEmision));
        it->setText(3, formatDate(cheque.cheFechaCobro));
        it->setText(4, formatNumber(cheque.cheMonto, 2));  // grouped, as the amounts beside it; "Quitar" reads it back
        it->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
        it->setText(5, cheque.cheNroCheque);
        it->setText(6, cheque.cheTitular);
        suma += cheque.cheMonto;
    }
    purchasing::ensancharColumnas(ui->ListView1);  // dates and numbers whole ("29/12/2026")
    ui->txtNoGrab->setText(formatNumber(suma, 2));
}

// Takes the ticked cheques off the note and their amounts off the not-taxed box.
void frmCompraCargarNotaDebito::Command3_Click()
{
    // The index moves on only past a row that stays. Removing row 2 brings the next one into place
    // 2, and advancing would skip it.
    for (int i = 0; i < ui->ListView1->topLevelItemCount();) {
        QTreeWidgetItem* it = ui->ListView1->topLevelItem(i);
        if (it->checkState(0) != Qt::Checked) {
            ++i;
            continue;
        }
        Currency monto;
        parseAmount(it->text(4), &monto);
        const Currency nograb = notascompra::importe(ui->txtNoGrab);
        // The box can also be edited by hand, so it may hold less than the cheque. 300 less 200
        // leaves 100, but 150 less 200 stops at 0 rather than going negative.
        ui->txtNoGrab->setText(nograb > monto ? formatNumber(nograb - monto, 2) : QStringLiteral("0"));
        // takeTopLevelItem hands the item over to the caller, so it must be deleted here.
        delete ui->ListView1->takeTopLevelItem(i);
    }
    calculaNeto();
}

// Returns the new note's id, 0 when a check stops it, or the value of zero or less that
// addNotaDebito gave. Nothing is sent to be stored until the required fields, the total, the mode,
// the cash box and the date have passed.
int frmCompraCargarNotaDebito::guardar(bool imprimir)
{
    clsMainFunctions& mf = MainFunctions();
    if (!mf.ValidarCbo(ui->cboCliente, QStringLiteral("proveedor"))) return 0;
    if (!mf.ValidarCbo(ui->cboTipoDoc, QStringLiteral("tipo documento"))) return 0;
    if (!mf.ValidarTxt(ui->txtMonto, QStringLiteral("monto"))) return 0;
    if (!mf.ValidarTxt(ui->txtConcepto, QStringLiteral("concepto"))) return 0;
    // The net, the taxes and the total are what the boxes give now (the computation leaving
    // them runs), never what an earlier step left.
    calculaNeto();
    // A total of zero or less is refused, whatever the separate amounts are.
    if (notascompra::importe(ui->txtTotal) <= Currency()) {
        MsgBox(QStringLiteral("Ingrese un importe a la nota de débito"), vbInformation);
        ui->txtTotal->setFocus();
        return 0;
    }
    if (vAccion != 1) {
        // This window stores no change of a stored note: say so, then show the note as stored.
        MsgBox(clsAppComprasNotaDeDebito::mensajeModificarNoDisponible(), vbExclamation);
        initForm();
        return 0;
    }
    // A cash box is required only when the note carries cheques; otherwise 0 is sent.
    int caja = 0;
    QStringList cheques;
    for (int i = 0; i < ui->ListView1->topLevelItemCount(); ++i) cheques << ui->ListView1->topLevelItem(i)->data(0, Qt::UserRole).toString();
    if (!cheques.isEmpty()) {
        if (!mf.ValidarCbo(ui->cajCajaId, QStringLiteral("CAJA"))) return 0;
        caja = mf.GetCboValor(ui->cajCajaId);
    }
    // The VAT book is kept by month, so a fixed day stands for it: index 2 with 2026 gives
    // 15/03/2026. cargarNota reads back just the month and the year.
    dtmFechaIva = QDate(ui->cboAnos->currentData().toInt(), ui->cboMeses->currentIndex() + 1, 15);
    QDate fecha;
    if (!readDateBox(ui->txtDate, &fecha)) return 0;
    QList<int> impuestos;
    for (int i = 0; i < ui->lstOtros->count(); ++i)
        if (ui->lstOtros->item(i)->isSelected()) impuestos << ui->lstOtros->item(i)->data(Qt::UserRole).toInt();
    using notascompra::importe;
    const int id = withWaitCursor([&] {
        return m_nota->addNotaDebito(importe(ui->txtMonto), importe(ui->txtBoni), importe(ui->txtSubTotal), importe(ui->txtTotalImpuestos),
                                     importe(ui->txtNoGrab), importe(ui->txtRetIva), importe(ui->txtRetIngBrut), importe(ui->txtTotal),
                                     ui->txtConcepto->toPlainText(), fecha, mf.GetCboValor(ui->cboCliente), mf.GetCboValor(ui->cboTipoDoc),
                                     ui->ndcNroFactura->text(), dtmFechaIva, cheques, caja, impuestos);
    });
    // A refused note keeps what was typed; its message was shown by the note object.
    if (id <= 0) return id;
    // Built now because the type and number it quotes are read from controls that are cleared
    // below.
    const QString guardada = QStringLiteral("la nota de débito de compra %1 %2 (Nro interno %3)")
                                 .arg(ui->cboTipoDoc->currentText().trimmed(), ui->ndcNroFactura->text().trimmed())
                                 .arg(id);
    if (!imprimir)
        notascompra::avisarGuardada(QStringLiteral("Nota de débito de compra"), ui->cboTipoDoc->currentText(), ui->ndcNroFactura->text(), id);
    // The stored note leaves the screen before anything else talks to the server (the set-up
    // starts a new note before it reads its lists).
    mf.LimpiaCtlForm(this);
    // Back to "0", the value an empty box takes on being left. Resetting the last two also
    // rebuilds the joined number through textChanged.
    for (QLineEdit* t : {ui->txtBoni, ui->txtNoGrab, ui->txtRetIva, ui->txtRetIngBrut, ui->txtMonto, ui->txtPtoVta, ui->txtNro})
        t->setText(QStringLiteral("0"));
    for (QLineEdit* t : {ui->txtSubTotal, ui->txtTotalImpuestos, ui->txtTotal}) t->setText(formatNumber(Currency(), 2));
    ui->txtConcepto->clear();
    ui->ListView1->clear();
    // The note is already stored at this point, so printing and the new set-up run apart from the
    // save, with the text that names the note at hand. The id is returned afterwards in any case.
    runAfterSave(guardada, [&] {
        if (imprimir)
            notascompra::imprimir(this, id, QStringLiteral("rptComprasNotaDebito.rpt"), QStringLiteral("Nota de Débito"), 8);
        initForm();
    });
    ui->cboCliente->setFocus();
    return id;
}

// Confirms only when Delete returns a positive value, but closes the window either way.
void frmCompraCargarNotaDebito::cmdEliminar_Click()
{
    const int r = withWaitCursor([&] { return m_nota->Delete(intNotaId); });
    if (r > 0) MsgBox(QStringLiteral("La nota de débito se ha eliminado"), vbInformation);
    close();
}

} // namespace qv
