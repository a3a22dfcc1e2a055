/*
 * Runs the payment-line part of a collection or receipt form, finding controls by name so that one
 * class serves forms lacking some of them. The chosen form of payment is turned into a kind by
 * kindOfForma; that kind decides which frames cambioFormaCobro shows and which checks and
 * arguments agregarLinea uses. The lines live in the object returned by m_objeto, and after an
 * addition or deletion the total is read back from it and the allocation repeated. intCiudadId
 * must match the city text, which ListasCiudad ensures through its two callbacks. Free functions
 * clear the line and track the clerk's typing.
 */
#include "sales/collections/PanelPagos.h"
#include "core/DateCriterion.h"
#include "core/ListaRapida.h"
#include "cash/clsAppCajaBancosCheques.h"

#include "core/SelectOnFocus.h"
#include "core/InputBoxes.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/SelectOnFocus.h"
#include "core/Session.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "sales/collections/CobrosGridModel.h"
#include "sales/collections/clsAppVentasCobros.h"

#include <QCalendarWidget>
#include <QRegularExpressionValidator>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>

namespace qv {

namespace {

// Blank or unreadable text counts as zero, so callers that need a real amount must test for it.
Currency importeDe(const QString& text)
{
    Currency c;
    return parseAmount(text.trimmed(), &c) ? c : Currency();
}

// A missing box and an unreadable date both give an invalid QDate; callers test isValid or pass it
// on as "no date".
QDate fechaDe(const QLineEdit* box)
{
    QDate d;
    return box && parseDate(typedDateText(box->text().trimmed()), &d) ? d : QDate();
}

// No list or no selection gives 0, which callers pass on as "no id".
int itemData(const QComboBox* cbo)
{
    return !cbo || cbo->currentIndex() < 0 ? 0 : cbo->currentData().toInt();
}

QString texto(const QVariant& v) { return CStr(v); }

// The kinds of payment a receipt takes: cash (0), a received cheque (1), a deposit or transfer
// (3), foreign currency (4) and the customer's own cheque (5).
bool reciboToma(int kind) { return kind == 0 || kind == 1 || kind == 3 || kind == 4 || kind == 5; }
const QString kFormasDeRecibo =
    QStringLiteral("Un recibo toma efectivo, cheques de terceros, cheques del cliente, depósitos o transferencias y moneda extranjera.");

} // namespace

// Null when the form has no such control. Controls that differ between forms are tested at their
// use; the others are used directly and must exist in each form that takes this panel.
template <typename T>
T* PanelPagos::w(const char* name) const
{
    return m_form->findChild<T*>(QString::fromLatin1(name));
}

// The object comes through a function that is asked again at each use, so the form may replace its
// object without telling the panel. Being a child of the form, the panel is deleted with it.
PanelPagos::PanelPagos(QWidget* form, std::function<clsAppVentasCobros*()> objeto)
    : QObject(form), m_form(form), m_alive(form), m_objeto(std::move(objeto))
{
    // Date boxes with their "..." buttons and hidden calendars.
    const std::tuple<const char*, const char*, const char*> fechas[] = {{"txtFechaEmision", "cmdFecEmision", "calFechaEmision"},
                                                                      {"txtFechaCobro", "Command4", "calFechaCobro"},
                                                                      {"txtFechaDeposito", "Command5", "calDeposito"},
                                                                      {"txtFechaTarjeta", "Command6", "calTarjeta"}};
    for (const auto& [caja, boton, calendario] : fechas) {
        QLineEdit* box = w<QLineEdit>(caja);
        QPushButton* b = w<QPushButton>(boton);
        QCalendarWidget* cal = w<QCalendarWidget>(calendario);
        // A form without one of these trios simply goes without that date box.
        if (!box || !b || !cal) continue;
        connect(b, &QPushButton::clicked, this, [cal] { cal->setVisible(!cal->isVisible()); });
        connect(cal, &QCalendarWidget::clicked, this, [box, cal](const QDate& d) {
            box->setText(formatDate(d));
            cal->hide();
        });
    }
    for (const char* n : {"txtMonto", "txtCotizacion", "txtTotalMoneda"})
        if (QLineEdit* t = w<QLineEdit>(n)) wireTxtNumber(t);
    marcarSucursalCheque(w<QLineEdit>("txtNroSuc"));
    // The bank is typed ahead and must match a bank.
    wireComboFilter(w<QComboBox>("cboBancos"));

    // activated comes from the user's choice, not from setCurrentIndex. Filling the lists
    // therefore triggers nothing, and code that selects a form must call cambioFormaCobro itself.
    connect(w<QComboBox>("cboFormaCobro"), &QComboBox::activated, this, [this] { runGuarded([this] { cambioFormaCobro(); }); });
    connect(w<QPushButton>("cmdAdd"), &QPushButton::clicked, this, [this] { runGuarded([this] { agregarLinea(); }); });
    QTableView* grd = w<QTableView>("grdDetalle");
    connect(grd, &QTableView::clicked, this, [this, grd](const QModelIndex& i) {
        runGuarded([&] {
            clsAppVentasCobros* obj = m_objeto();
            if (!obj || !obj->rsDetalle) return;
            // Any click makes the clicked row the recordset's current one, so the grid and the
            // data point to the same line.
            obj->rsDetalle->Move(i.row());
            if (auto* m = qobject_cast<CobrosGridModel*>(grd->model()); m && m->isButtonColumn(i.column())) borrarLinea(i.row());
        });
    });
    connect(w<QComboBox>("cboCuentasBanco"), &QComboBox::activated, this, [this] { runGuarded([this] { refBanco(); }); });
    // Narrows the cards to those of the chosen bank, replacing the full list loaded by
    // llenarListas.
    connect(w<QComboBox>("cboCuentas"), &QComboBox::activated, this, [this] {
        runGuarded([this] {
            MainFunctions().llenacbo(w<QComboBox>("cboTarjetas"), QStringLiteral("getTarjetaCreditoByBcoId"),
                                     QVariantList{itemData(w<QComboBox>("cboCuentas"))});
        });
    });
    QComboBox* monedas = w<QComboBox>("cboMonedas");
    connect(monedas, &QComboBox::activated, this, [this, monedas] {
        runGuarded([&] {
            Recordset rs = CallProcedureRecordset(QStringLiteral("getCotizacionByMonedaId"), {itemData(monedas)});
            // A currency without a stored rate leaves the rate box as it was.
            if (rs.RecordCount() == 0) return;
            rs.MoveFirst();
            w<QLineEdit>("txtCotizacion")->setText(Format(rs[QStringLiteral("monCotiza")], SessionSettings().NumberFormat));
        });
    });
    // The amount in pesos is worked out each time the foreign total box is left (eventFilter);
    // it may then be typed over, and a later change of rate or currency leaves it as it is.
    if (QLineEdit* total = w<QLineEdit>("txtTotalMoneda")) total->installEventFilter(this);
    QComboBox* notas = w<QComboBox>("cboNotaCredito");
    if (notas)
        connect(notas, &QComboBox::activated, this, [this, notas] {
            runGuarded([&] {
                Recordset rs = CallProcedureRecordset(QStringLiteral("getMontoNotaCreditoVenta"), {itemData(notas)});
                // Proposes the note's amount; it may be typed over, and agregarLinea checks it
                // against the amount available.
                if (rs.RecordCount() > 0)
                    w<QLineEdit>("txtMonto")->setText(formatNumber(CCur(rs.at(0, 0)), SessionSettings().CANT_DECIMALES));
            });
        });
    QComboBox* recibos = w<QComboBox>("cboRecibos");
    if (recibos)
        connect(recibos, &QComboBox::activated, this, [this, recibos] {
            runGuarded([&] {
                Recordset rs = CallProcedureRecordset(QStringLiteral("getMontoReciboVenta"), {itemData(recibos)});
                if (rs.RecordCount() > 0) w<QLineEdit>("txtMonto")->setText(texto(rs.at(0, 0)));
            });
        });
    // The pointer is not kept because the form owns the helper. Its callbacks keep intCiudadId in
    // step: a pick sets it, an edit by hand resets it to -1.
    new ListasCiudad(form, [this](int ciudadId) { setCiudad(ciudadId); }, [this] { intCiudadId = -1; });
    // Entering a box selects its text; the city and postcode lists give way to the boxes around them.
    selectTextOnFocus({w<QLineEdit>("txtMonto"), w<QLineEdit>("txtCotizacion"), w<QLineEdit>("txtTotalMoneda"),
                       w<QLineEdit>("txtFechaTarjeta"), w<QLineEdit>("txtNroCheque"), w<QLineEdit>("txtCiudad"),
                       w<QLineEdit>("txtCp"), w<QLineEdit>("txtNroSuc"), w<QLineEdit>("txtNroCta"), w<QLineEdit>("txtCuit")});
}

// A form without this box passes null and nothing happens.
void marcarSucursalCheque(QLineEdit* sucursal)
{
    if (!sucursal) return;
    // The validator drops "." and ","; the box's rule refuses a letter or a minus sign in words
    // (the validator alone dropped it without one, so that "-1" became "1").
    sucursal->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), sucursal));
    markNumberBox(sucursal, QStringLiteral("Suc."), NumberWhole);
}

namespace {
// Shared by limpiarLineaPago and seguirTecleo: a box added here is both emptied after a line is
// added and watched for typing.
const char* const kCajasLinea[] = {"txtNroCheque", "txtTitular", "txtCuit", "txtNroSuc", "txtNroCta", "txtCp", "txtCiudad",
                                   "txtnrodeposito", "txtNroTicket", "txtTotalMoneda", "txtCotizacion"};
const char* const kListasLinea[] = {"cboBancos", "cboCuentasBanco", "cboTipoCheque", "cboCuentas", "cboTarjetas",
                                    "cboMonedas", "cboNotaCredito", "cboRecibos"};
// The "typed" mark is a dynamic property of the form, so these free functions share it without a
// member in each form class.
constexpr const char* kTecleado = "qvLineaPagoTecleada";
} // namespace

// Empties the line's details but leaves the form of payment, the amount and the cash box alone;
// agregarLinea decides about the amount. Names the form does not have are skipped.
void limpiarLineaPago(QWidget* form)
{
    // The rate and the foreign total go back to "0", since they feed a multiplication; the other
    // boxes become empty.
    for (const char* n : kCajasLinea)
        if (auto* t = form->findChild<QLineEdit*>(QString::fromLatin1(n))) t->setText(qstrcmp(n, "txtTotalMoneda") == 0 || qstrcmp(n, "txtCotizacion") == 0 ? QStringLiteral("0") : QString());
    for (const char* n : kListasLinea)
        if (auto* c = form->findChild<QComboBox*>(QString::fromLatin1(n))) {
            c->setCurrentIndex(-1);
            // An editable list may hold typed text that belongs to no entry, so its text is
            // emptied as well as its index.
            if (c->isEditable()) c->setEditText(QString());
        }
    for (const char* n : {"lstCodPostal", "txtCiudadLista"})
        if (auto* l = form->findChild<QListWidget*>(QString::fromLatin1(n))) {
            l->clear();
            l->hide();
        }
    // The next line's dates are today's, the cheque's too.
    const QString hoy = formatDate(QDate::currentDate());
    for (const char* n : {"txtFechaEmision", "txtFechaCobro", "txtFechaDeposito", "txtFechaTarjeta"})
        if (auto* t = form->findChild<QLineEdit*>(QString::fromLatin1(n))) t->setText(hoy);
    // Last, because a line just cleared has nothing typed in it.
    olvidarTecleo(form);
}

// Marks the form as soon as the clerk changes the line. textEdited and activated ignore changes
// made by code, so proposed amounts and default dates do not count. Call it once per form, after
// its controls exist, or the connections double.
void seguirTecleo(QWidget* form)
{
    const auto marcar = [form] { form->setProperty(kTecleado, true); };
    for (const char* n : kCajasLinea)
        if (auto* t = form->findChild<QLineEdit*>(QString::fromLatin1(n))) QObject::connect(t, &QLineEdit::textEdited, form, marcar);
    for (const char* n : {"txtFechaEmision", "txtFechaCobro", "txtFechaDeposito", "txtFechaTarjeta"})
        if (auto* t = form->findChild<QLineEdit*>(QString::fromLatin1(n))) QObject::connect(t, &QLineEdit::textEdited, form, marcar);
    for (const char* n : kListasLinea)
        if (auto* c = form->findChild<QComboBox*>(QString::fromLatin1(n))) {
            QObject::connect(c, &QComboBox::activated, form, marcar);
            // Typing in an editable list does not fire activated until an entry is taken, so its
            // line edit is watched too.
            if (c->isEditable() && c->lineEdit()) QObject::connect(c->lineEdit(), &QLineEdit::textEdited, form, marcar);
        }
    // The line's box, form of payment and amount chosen or typed by the clerk count too.
    for (const char* n : {"cboCaja", "cboFormaCobro"})
        if (auto* c = form->findChild<QComboBox*>(QString::fromLatin1(n))) QObject::connect(c, &QComboBox::activated, form, marcar);
    if (auto* t = form->findChild<QLineEdit*>(QStringLiteral("txtMonto"))) QObject::connect(t, &QLineEdit::textEdited, form, marcar);
    olvidarTecleo(form);
}

// A form that was never marked has no such property, and the empty value reads as false.
bool lineaPagoTecleada(const QWidget* form) { return form->property(kTecleado).toBool(); }
void olvidarTecleo(QWidget* form) { form->setProperty(kTecleado, false); }

// Gives the city and postcode boxes a search list each. Both lists end in the same callbacks:
// elegir receives the picked city's id, olvidar is told when the text no longer stands for a
// picked city. Either callback may be empty.
ListasCiudad::ListasCiudad(QWidget* form, std::function<void(int)> elegir, std::function<void()> olvidar)
    : QObject(form), m_form(form), m_olvidar(olvidar)
{
    const auto caja = [form](const char* n) { return form->findChild<QLineEdit*>(QString::fromLatin1(n)); };
    const auto lista = [form](const char* n) { return form->findChild<QListWidget*>(QString::fromLatin1(n)); };
    QLineEdit* ciudad = caja("txtCiudad");
    // Editing the city or postcode by hand forgets the picked city: the id must match the text.
    const std::tuple<const char*, const char*, const char*> busquedas[] = {{"txtCiudad", "txtCiudadLista", "getCiudadByNombreLike"},
                                                                          {"txtCp", "lstCodPostal", "getCiudadByCodPostalLike"}};
    for (const auto& [nombreCaja, nombreLista, proc] : busquedas) {
        QLineEdit* box = caja(nombreCaja);
        QListWidget* lst = lista(nombreLista);
        if (!box || !lst) continue;
        const QString procedimiento = QString::fromLatin1(proc);
        connect(box, &QLineEdit::textEdited, this, [lst, procedimiento, olvidar](const QString& t) {
            runGuarded([&] {
                // Comes before the length test, so even an edit down to one letter drops the old
                // id.
                if (olvidar) olvidar();
                // Searching starts at two characters: "R" asks nothing, "Ro" runs the query. Below
                // that the list keeps its last content.
                if (t.size() < 2) return;
                MainFunctions().llenaLst(lst, procedimiento, QVariantList{t});
                lst->setVisible(lst->count() > 0);
            });
        });
        // Selecting an item, by click or by keyboard, picks its city; a double click or Enter also
        // hides the list and returns to the city box.
        const auto tomar = [elegir](QListWidgetItem* it) {
            // currentItemChanged delivers null when the list loses its current item, for example
            // while it is being refilled.
            if (it && elegir) elegir(it->data(Qt::UserRole).toInt());
        };
        // A click chooses: the list closes and the city box takes the focus back.
        connect(lst, &QListWidget::itemClicked, this, [tomar, lst, ciudad](QListWidgetItem* it) {
            runGuarded([&] { tomar(it); });
            lst->hide();
            if (ciudad) ciudad->setFocus(Qt::OtherFocusReason);
        });
        // Covers the arrow keys: the city follows the current row while the list stays open.
        connect(lst, &QListWidget::currentItemChanged, this, [tomar](QListWidgetItem* it) { runGuarded([&] { tomar(it); }); });
        new ListaRapida(box, lst, tomar, false, ciudad);
        // Two filters are needed: focus and show events reach the list itself, mouse events reach
        // its viewport.
        lst->installEventFilter(this);
        lst->viewport()->installEventFilter(this);
        // Lets eventFilter find the box under which the list has to stand.
        lst->setProperty("qvCajaDeLista", QVariant::fromValue(static_cast<QObject*>(box)));
        // Out of the panel's layout, over it: shown under its box, hidden without a trace.
        const bool visible = !lst->isHidden();
        lst->setParent(form);
        lst->setVisible(visible);
    }
    // Each list gives way to the boxes around it.
    ocultarAlEntrar(caja("txtNroCheque"), lista("txtCiudadLista"));
    ocultarAlEntrar(caja("txtCp"), lista("txtCiudadLista"));
    ocultarAlEntrar(caja("txtNroCheque"), lista("lstCodPostal"));
    ocultarAlEntrar(ciudad, lista("lstCodPostal"));
}

// Watches both lists and their viewports. A null lst means that the object is a viewport. Events
// are looked at and passed on, not swallowed.
bool ListasCiudad::eventFilter(QObject* o, QEvent* e)
{
    auto* lst = qobject_cast<QListWidget*>(o);
    // A list hides when the focus leaves it (not for a pop-up or another window).
    if (lst && e->type() == QEvent::FocusOut) {
        const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
        if (r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason) lst->hide();
    }
    // Shown, the list stands under its box, as wide as the box, above the controls below it.
    if (lst && e->type() == QEvent::Show) {
        if (auto* box = qobject_cast<QWidget*>(lst->property("qvCajaDeLista").value<QObject*>())) {
            // The list is a child of the form, so the box's lower left corner is converted to form
            // coordinates.
            const QPoint abajo = box->mapTo(m_form, QPoint(0, box->height()));
            const int filas = qBound(3, lst->count(), 6); // room below a short list for a click on no entry
            // With rows 20 high and a frame of 1, two entries still get three rows, 3 * 20 + 2 =
            // 62, and ten entries get six, 122; the rest scrolls. The floor of 16 covers an empty
            // list, whose row hint is negative.
            const int alto = filas * qMax(lst->sizeHintForRow(0), 16) + 2 * lst->frameWidth();
            lst->setGeometry(abajo.x(), abajo.y(), qMax(box->width(), lst->sizeHintForColumn(0) + 2 * lst->frameWidth() + 20), alto);
            lst->raise();
        }
    }
    // A click where the list has no item chooses none: the city box is emptied and no city stays.
    if (e->type() == QEvent::MouseButtonRelease && lst == nullptr) {
        // The viewport's parent is the list, and the event's position is already in the viewport
        // coordinates that itemAt expects.
        auto* vista = qobject_cast<QListWidget*>(o->parent());
        const auto* m = static_cast<QMouseEvent*>(e);
        if (vista && !vista->itemAt(m->position().toPoint())) {
            if (auto* ciudad = m_form->findChild<QLineEdit*>(QStringLiteral("txtCiudad"))) ciudad->clear();
            if (m_olvidar) m_olvidar();
        }
    }
    return QObject::eventFilter(o, e);
}

// Loads the lists that do not depend on the customer; llenarListasCliente loads the others once
// the customer is known.
void PanelPagos::llenarListas()
{
    clsMainFunctions& mf = MainFunctions();
    mf.llenacbo(w<QComboBox>("cboTipoCheque"), QStringLiteral("getCajaBancoTipoDeCheque"));
    mf.llenacbo(w<QComboBox>("cboCuentas"), QStringLiteral("getCajaBancoBancos"));
    mf.llenacbo(w<QComboBox>("cboMonedas"), QStringLiteral("getMonedas"));
    mf.llenacbo(w<QComboBox>("cboTarjetas"), QStringLiteral("getTarjetas"));
    mf.llenacbo(w<QComboBox>("cboBancos"), QStringLiteral("getBancos"));
}

// Sets the opening dates: cheque dates start on the first of the month, card and deposit dates on
// today. Opened on 17 May, the issue box shows 1 May and the deposit box 17 May. Selecting a
// calendar date by code does not fire clicked, so boxes and calendars are set separately.
void PanelPagos::fechasIniciales()
{
    const QDate hoy = QDate::currentDate();
    const QDate primero(hoy.year(), hoy.month(), 1);
    w<QLineEdit>("txtFechaTarjeta")->setText(formatDate(hoy));
    w<QCalendarWidget>("calTarjeta")->setSelectedDate(hoy);
    w<QCalendarWidget>("calFechaEmision")->setSelectedDate(primero);
    w<QCalendarWidget>("calFechaCobro")->setSelectedDate(primero.addMonths(1).addDays(-1));
    w<QLineEdit>("txtFechaEmision")->setText(formatDate(primero));
    w<QLineEdit>("txtFechaCobro")->setText(formatDate(primero));
    w<QLineEdit>("txtFechaDeposito")->setText(formatDate(hoy));
    intCiudadId = -1;
}

// Call it after filling the list, because both widths are measured from the entries present at
// that moment.
void mostrarItemsEnteros(QComboBox* cbo)
{
    cbo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cbo->setMinimumWidth(cbo->sizeHint().width());
    cbo->view()->setMinimumWidth(cbo->view()->sizeHintForColumn(0) + 2 * cbo->view()->frameWidth());
}

// Loads what belongs to one customer and prepares the first line. The receipt and credit note
// lists exist in some forms only, whereas the forms of payment and bank references are expected in
// each.
void PanelPagos::llenarListasCliente(int clienteId, int tipoDocId)
{
    clsMainFunctions& mf = MainFunctions();
    if (QComboBox* c = w<QComboBox>("cboRecibos"))
        mf.llenacbo(c, QStringLiteral("getVentasRecibosToCancel"), QVariantList{clienteId, tipoDocId});
    if (QComboBox* c = w<QComboBox>("cboNotaCredito"))
        mf.llenacbo(c, QStringLiteral("getVentasNotasCreditoToCancel"), QVariantList{clienteId, tipoDocId});
    QComboBox* formas = w<QComboBox>("cboFormaCobro");
    mf.llenacbo(formas, QStringLiteral("getClientesFormaPagoByCliId"), QVariantList{clienteId});
    mostrarItemsEnteros(formas); // not "Nota de ("
    QComboBox* refs = w<QComboBox>("cboCuentasBanco");
    refs->clear();
    Recordset rs = CallProcedureRecordset(QStringLiteral("getClientesRefBanco"), {clienteId});
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext())
        refs->addItem(texto(rs[QStringLiteral("banNombre")]) + QStringLiteral(" - ") + texto(rs[QStringLiteral("rbaNroCta")]),
                      rs[QStringLiteral("rbaRefBancariaId")]);
    // Adding the first entry to an empty list selects it; this undoes that, so a bank account has
    // to be chosen.
    refs->setCurrentIndex(-1);
    // The form with id 1 is proposed if the customer has it. Otherwise findData gives -1, nothing
    // is selected and the visible frames stay as they are.
    const int i = formas->findData(1);
    formas->setCurrentIndex(i);
    // Selecting by code does not fire activated, so the frames are updated by hand.
    if (i >= 0) cambioFormaCobro();
    formas->setFocus();
}

bool PanelPagos::eventFilter(QObject* o, QEvent* e)
{
    // Tested before anything else because w() searches the form, which must still be alive when a
    // late focus event arrives.
    if (!m_alive()) return false;
    if (e->type() == QEvent::FocusOut && o == w<QLineEdit>("txtTotalMoneda"))
        runGuarded([this] { calcularMonedaExtranjera(); });
    return QObject::eventFilter(o, e);
}

// Translates a form of payment's id into its kind. Several forms may share a kind, so layout and
// checks go by kind while the id is usually what gets stored. An unknown id gives -1, which
// matches no case.
int PanelPagos::kindOfForma(int forma)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getTipoCobro"), {forma});
    if (rs.RecordCount() == 0) return -1;
    rs.MoveFirst();
    return CLng(rs[QStringLiteral("fcoTipoBanco")]);
}

// Empties txtMonto too, so a caller that wants to keep the amount must save it first.
void PanelPagos::limpiarBanco()
{
    w<QComboBox>("cboBancos")->setCurrentIndex(-1);
    for (const char* n : {"txtNroCheque", "txtFechaEmision", "txtFechaCobro", "txtMonto", "txtTitular"}) w<QLineEdit>(n)->clear();
}

// Empties the bank data whichever way it switches, so details of a received cheque do not stay
// behind in locked boxes when the customer's own cheque is chosen.
void PanelPagos::setBancoHabilitado(bool enabled)
{
    QComboBox* bancos = w<QComboBox>("cboBancos");
    bancos->setCurrentIndex(-1);
    bancos->setEnabled(enabled);
    for (const char* n : {"txtNroSuc", "txtNroCta", "txtCp", "txtCiudad", "txtTitular", "txtCuit"}) {
        QLineEdit* t = w<QLineEdit>(n);
        t->clear();
        t->setEnabled(enabled);
    }
    intCiudadId = -1;
}

// The id changes only when the city is found. Writing the boxes by code does not fire textEdited,
// so ListasCiudad does not forget the id just set.
void PanelPagos::setCiudad(int ciudadId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getCiudadByCiudadId"), {ciudadId});
    if (rs.RecordCount() == 0) return;
    rs.MoveFirst();
    intCiudadId = ciudadId;
    w<QLineEdit>("txtCp")->setText(texto(rs[QStringLiteral("cddCodigo")]));
    w<QLineEdit>("txtCiudad")->setText(texto(rs[QStringLiteral("cddDesc")]));
}

// Adapts the panel to the chosen form of payment: saves the amount, empties the bank data, finds
// the kind, then shows the frames for that kind. In a receipt it first decides whether the form is
// accepted at all.
void PanelPagos::cambioFormaCobro()
{
    QComboBox* formas = w<QComboBox>("cboFormaCobro");
    if (formas->currentIndex() < 0) {
        if (auto* aviso = w<QLabel>("lblFormasRecibo")) aviso->setText(kFormasDeRecibo);
        return;
    }
    // The bank data go with the form of payment; the amount the clerk typed stays.
    QLineEdit* monto = w<QLineEdit>("txtMonto");
    const QString tecleado = monto->text();
    limpiarBanco();
    monto->setText(tecleado);
    const int forma = itemData(formas);
    const int kind = kindOfForma(forma);
    const char* nombres[] = {"frmCheques", "frmChequePropio", "frmDeposito", "frmTarjeta", "frmMonedaExtrangera", "frmNotaCredito", "frmRecibo"};
    // Shows the named frames and hides the other ones, so mostrar({}) hides them all. Frames the
    // form lacks are skipped.
    auto mostrar = [&](std::initializer_list<const char*> visibles) {
        for (const char* n : nombres) {
            QWidget* f = w<QWidget>(n);
            if (!f) continue;
            bool ver = false;
            for (const char* v : visibles) ver = ver || qstrcmp(v, n) == 0;
            f->setVisible(ver);
        }
    };
    if (formasDeRecibo) {
        // A receipt takes cash, cheques (received or the customer's own), deposits or transfers
        // and foreign currency: another form is not added, and the window says what it takes.
        const bool admitida = reciboToma(kind);
        w<QPushButton>("cmdAdd")->setEnabled(admitida);
        if (auto* aviso = w<QLabel>("lblFormasRecibo"))
            aviso->setText((admitida ? QString() : QStringLiteral("«%1» no se carga en un recibo. ").arg(formas->currentText().trimmed()))
                           + kFormasDeRecibo);
        if (!admitida) {
            // The frames of the previous form must go as well, or its boxes would seem to belong
            // to the refused one.
            mostrar({});
            return;
        }
    }
    switch (kind) {
    case 0:
    // These kinds need nothing beyond the amount.
    case 7: mostrar({}); break;
    // A received cheque: the clerk enters its bank data, so the boxes are open.
    case 1: mostrar({"frmCheques"}); setBancoHabilitado(true); break;
    case 5:
        mostrar({"frmCheques", "frmChequePropio"});
        w<QComboBox>("cboCuentasBanco")->setCurrentIndex(-1);
        // For the customer's own cheque the bank boxes are locked; refBanco fills them from the
        // account chosen in cboCuentasBanco.
        setBancoHabilitado(false);
        break;
    // Tests the id, not the kind: both documents are of kind 2, and id 4 means credit notes. It is
    // unrelated to kind 4 below, which is foreign currency.
    case 2: mostrar({forma == 4 ? "frmNotaCredito" : "frmRecibo"}); break;
    case 3: mostrar({"frmDeposito"}); break;
    case 4: mostrar({"frmMonedaExtrangera"}); break;
    case 6: mostrar({"frmTarjeta"}); break;
    default: break;
    }
}

// Copies the chosen bank reference into the cheque boxes. Fields that are null in the database
// leave their box unchanged, and without a selection or a stored row nothing is touched.
void PanelPagos::refBanco()
{
    QComboBox* refs = w<QComboBox>("cboCuentasBanco");
    if (refs->currentIndex() < 0) return;
    Recordset rs = CallProcedureRecordset(QStringLiteral("getRefBancoClienteById"), {itemData(refs)});
    if (rs.RecordCount() == 0) return;
    rs.MoveFirst();
    auto poner = [&](const char* caja, const char* campo) {
        const QVariant v = rs[QString::fromLatin1(campo)];
        if (!v.isNull()) w<QLineEdit>(caja)->setText(texto(v));
    };
    if (!rs[QStringLiteral("banBancoId")].isNull())
        MainFunctions().setComboBox(w<QComboBox>("cboBancos"), CLng(rs[QStringLiteral("banBancoId")]));
    poner("txtNroSuc", "rbaSucursal");
    poner("txtNroCta", "rbaNroCta");
    poner("txtCiudad", "cddDesc");
    poner("txtCp", "cddCodigo");
    // The holder comes from the form through an optional callback, not from the bank reference.
    if (nombreCliente) w<QLineEdit>("txtTitular")->setText(nombreCliente());
    poner("txtCuit", "cliCuit");
    // The id is taken together with the city text written above; without it agregarLinea would
    // refuse the cheque for lack of a city.
    if (!rs[QStringLiteral("cddCiudadId")].isNull()) intCiudadId = CLng(rs[QStringLiteral("cddCiudadId")]);
}

void PanelPagos::calcularMonedaExtranjera()
{
    double cotiza = 0, total = 0;
    // A blank or unreadable rate or total leaves the amount as it is.
    if (!parseNumber(w<QLineEdit>("txtCotizacion")->text(), &cotiza) || !parseNumber(w<QLineEdit>("txtTotalMoneda")->text(), &total))
        return;
    const int dec = SessionSettings().CANT_DECIMALES;
    // Rate times total, rounded to the configured decimals: 3.333 * 10 with two decimals gives
    // 33.33.
    w<QLineEdit>("txtMonto")->setText(formatNumber(roundAmount(cotiza * total, dec), dec));
}

// Reads the sum from the object instead of adding up the grid, so call it after the lines have
// changed. agregarLinea later reads this box back as the amount already paid.
void PanelPagos::mostrarTotal(bool formateado)
{
    const Currency total = Currency::fromDouble(m_objeto()->dblMontoDetalle);
    w<QLineEdit>("txtMontoDetalle")->setText(formateado ? formatNumber(total, SessionSettings().CANT_DECIMALES)
                                                        : texto(QVariant::fromValue(total)));
}

// Does nothing in forms without the check box or while it is not ticked. The object must spread
// the payment first, since the total shown is read from it afterwards.
void PanelPagos::imputar()
{
    QCheckBox* chk = w<QCheckBox>("chkImputar");
    if (!chk || !chk->isChecked()) return;
    clsAppVentasCobros* obj = m_objeto();
    obj->setMontosGrillaFacturas();
    if (QLineEdit* t = w<QLineEdit>("txtMontoPagado"))
        t->setText(formatNumber(Currency::fromDouble(obj->dblMontoTotalACancelar), 2));
    // The documents grid shows the amounts just applied: its "Pago" column is brought into view.
    if (auto* grd = w<QTableView>("grdFactura"); grd && grd->model() && grd->model()->rowCount() > 0) {
        // The column is found by its caption, so it may move within the grid but must keep that
        // name.
        for (int c = 0; c < grd->model()->columnCount(); ++c)
            if (grd->model()->headerData(c, Qt::Horizontal).toString() == QLatin1String("Pago")) {
                grd->scrollTo(grd->model()->index(0, c));
                break;
            }
    }
}

// Adds the typed line to the object. Checks run first and each failure returns before the object
// is changed, so the clerk can correct the line. Then the line is stored with the arguments of its
// kind, the boxes are emptied, and the total and the allocation are renewed.
void PanelPagos::agregarLinea()
{
    clsAppVentasCobros* obj = m_objeto();
    clsMainFunctions& mf = MainFunctions();
    QComboBox* formas = w<QComboBox>("cboFormaCobro");
    QLineEdit* txtMonto = w<QLineEdit>("txtMonto");
    if (!mf.ValidarCbo(formas, QStringLiteral("Forma de Cobro"))) return;
    if (!mf.ValidarTxt(txtMonto, QStringLiteral("Monto"))) return;
    const int forma = itemData(formas);
    const int kind = kindOfForma(forma);
    if (formasDeRecibo && !reciboToma(kind)) {
        // Not a form a receipt takes: nothing is added.
        mostrarTotal(true);
        formas->setFocus();
        return;
    }
    // Text that is no amount becomes zero here; exigeImporte further down turns that into a
    // refusal.
    Currency monto = importeDe(txtMonto->text());
    auto txt = [this](const char* n) { return w<QLineEdit>(n); };
    auto cbo = [this](const char* n) { return w<QComboBox>(n); };
    // Checks the fields in the given order and stops at the first failure, so the clerk gets one
    // complaint at a time. The control's type decides between the list check and the text check.
    auto requeridos = [&](std::initializer_list<std::pair<const char*, const char*>> campos) {
        for (const auto& [control, nombre] : campos) {
            QWidget* c = m_form->findChild<QWidget*>(QString::fromLatin1(control));
            const QString campo = QString::fromUtf8(nombre);
            const bool ok = qobject_cast<QComboBox*>(c) ? mf.ValidarCbo(qobject_cast<QComboBox*>(c), campo) : mf.ValidarTxt(c, campo);
            if (!ok) return false;
        }
        return true;
    };
    bool agregar = true;
    if (kind == 1 || kind == 5) {
        if (!requeridos({{"cboBancos", "Banco"}, {"txtNroSuc", "Nro Sucursal"}, {"txtNroCta", "Nro Cuenta"}})) return;
        // Text in the city box is not enough: editing by hand resets the id to -1, and a cheque
        // needs a city that was picked.
        if (intCiudadId < 1) {
            MsgBox(clsAppCajaBancosCheques::refusalSinCiudad(QStringLiteral("El campo ciudad es obligatorio"), txt("txtCiudad")->text()), vbCritical);
            return;
        }
        if (!requeridos({{"txtCiudad", "Localidad"}, {"txtNroCheque", "Numero de Cheque"}, {"txtTitular", "Titular"}, {"txtCuit", "CUIT"},
                         {"txtFechaEmision", "Fecha de Emision"}, {"txtFechaCobro", "Fecha de Cobro"}}))
            return;
        // A cheque date that is no date is refused in words, the focus back in its box.
        QDate fecha;
        // The second date is not examined when the first fails, which keeps the focus in the first
        // wrong box.
        if (!readDateBox(txt("txtFechaEmision"), &fecha) || !readDateBox(txt("txtFechaCobro"), &fecha)) return;
        if (!requeridos({{"cboTipoCheque", "Tipo de cheque"}})) return;
    } else if (kind == 3) {
        if (!requeridos({{"cboCuentas", "Cuenta"}, {"txtnrodeposito", "Numero de Depósito"}, {"txtFechaDeposito", "Fecha de Depósito"}})) return;
        if (!fechaDe(txt("txtFechaDeposito")).isValid()) {
            MsgBox(QStringLiteral("La fecha de depósito no es válida"), vbCritical);
            txt("txtFechaDeposito")->setFocus();
            txt("txtFechaDeposito")->selectAll();
            return;
        }
    } else if (kind == 6 && txt("txtFechaTarjeta")) {
        if (!requeridos({{"cboTarjetas", "TARJETA"}, {"txtNroTicket", "NÚMERO"}})) return;
        // The coupon date: a blank box is today, as on leaving it; a text that is no date is refused.
        QDate fecha;
        if (!readDateBoxOr(txt("txtFechaTarjeta"), &fecha, QDate::currentDate())) return;
    } else if (kind == 4) {
        if (!requeridos({{"cboMonedas", "Moneda"}, {"txtCotizacion", "Cotización"}, {"txtTotalMoneda", "Total"}, {"txtMonto", "Monto"}})) return;
    } else if (kind == 6) {
        if (!requeridos({{"cboTarjetas", "TARJETA"}, {"txtNroTicket", "NÚMERO"}})) return;
    } else if (kind == 2) {
        // Within kind 2 the id tells the documents apart: 5 is a receipt, 4 a credit note.
        const bool recibo = forma == 5;
        QComboBox* docs = cbo(recibo ? "cboRecibos" : "cboNotaCredito");
        if ((forma != 4 && forma != 5) || !docs) {
            // Another id, or a form without the matching list, adds nothing, yet the total is
            // still refreshed below.
            agregar = false;
        } else {
            if (!mf.ValidarCbo(docs, recibo ? QStringLiteral("Recibos") : QStringLiteral("Notas de Creditos"))) return;
            const int doc = itemData(docs);
            // First limit: a document cannot pay more than it has available.
            const Currency disponible = Currency::fromDouble(recibo ? obj->getReciboMonto(doc) : obj->getNotaCreditoMonto(doc));
            if (monto > disponible) {
                MsgBox(recibo ? QStringLiteral("El importe ingresado supera el disponible en el recibo")
                              : QStringLiteral("El importe ingresado supera el disponible en la nota de credito"));
                return;
            }
            QLineEdit* deudaBox = txt("txtDeuda");
            const Currency deuda = deudaBox ? importeDe(deudaBox->text()) : Currency();
            const Currency pagado = importeDe(txt("txtMontoDetalle")->text());
            // Second limit: the debt. With a debt of 1000, 700 paid and 500 typed, the sum of 1200
            // is too much and the amount is cut to the remaining 300. With 1100 already paid the
            // remainder is -100, so the line is refused and the box set to 0.
            if (monto + pagado > deuda) {
                const Currency resto = deuda - pagado;
                if (resto < Currency()) {
                    txtMonto->setText(QStringLiteral("0"));
                    MsgBox((recibo ? QStringLiteral("No puede cargar recibos en este cobro")
                                   : QStringLiteral("No puede cargar notas de créditos en este cobro")) +
                               QChar(13) + QStringLiteral("El monto pagado supera al de la deuda"),
                           vbInformation);
                    return;
                }
                monto = resto;
                // The box is corrected too, so it agrees with the amount that is stored.
                txtMonto->setText(texto(QVariant::fromValue(resto)));
            }
        }
    }
    // Applies in forms that set exigeImporte, and to the same kinds that reciboToma accepts; zero
    // and negative amounts are both refused.
    if (exigeImporte && (kind == 0 || kind == 1 || kind == 3 || kind == 4 || kind == 5) && monto <= Currency()) {
        MsgBox(QStringLiteral("Ingrese un Importe"), vbCritical);
        return;
    }
    if (agregar) {
        const QDate hoy = QDate::currentDate();
        switch (kind) {
        case 1:
        case 5:
            // Cheques of both kinds are stored under the fixed form 2, not under the id chosen in
            // the list, unlike the cases below.
            obj->addDetalleCobro(2, monto, itemData(cbo("cboBancos")), txt("txtNroCheque")->text(), txt("txtCiudad")->text(),
                                 fechaDe(txt("txtFechaEmision")), fechaDe(txt("txtFechaCobro")), txt("txtTitular")->text(), 0,
                                 txt("txtNroSuc")->text(), txt("txtNroCta")->text(), intCiudadId, txt("txtCuit")->text(),
                                 itemData(cbo("cboTipoCheque")));
            break;
        case 0:
        case 7: obj->addDetalleCobro(forma, monto, 0, QStringLiteral("0"), {}, {}, {}, {}, 0, {}, {}, 0, {}, 0); break;
        case 2:
            // The id of the receipt or credit note travels in the argument that holds the bank for
            // a cheque.
            obj->addDetalleCobro(forma, monto, itemData(cbo(forma == 5 ? "cboRecibos" : "cboNotaCredito")), {}, {}, {}, {}, {}, 0, {}, {},
                                 0, {}, 0);
            break;
        case 3:
            obj->addDetalleCobro(forma, monto, itemData(cbo("cboCuentas")), txt("txtnrodeposito")->text(), QStringLiteral(" "),
                                 fechaDe(txt("txtFechaDeposito")), hoy, QStringLiteral(" "), 0, {}, {}, 0, {}, 0);
            break;
        case 4: {
            const QString total = txt("txtTotalMoneda")->text();
            const QString cotiza = txt("txtCotizacion")->text();
            // The description joins total and rate: 100 at 1050 reads "100 COTIZADO A: $1050".
            // Both are also passed separately as typed, while monto is the amount in pesos.
            obj->addDetalleCobro(forma, monto, itemData(cbo("cboMonedas")), cbo("cboMonedas")->currentText(),
                                 total + QStringLiteral(" COTIZADO A: $") + cotiza, {}, {}, total, 0, cotiza, {}, 0, {}, 0);
            break;
        }
        case 6:
            // In a form without a card date box fechaDe receives null and passes an invalid date.
            obj->addDetalleCobro(forma, monto, itemData(cbo("cboTarjetas")), txt("txtNroTicket")->text(), QStringLiteral(" "), hoy,
                                 fechaDe(txt("txtFechaTarjeta")), QStringLiteral(" "), itemData(cbo("cboTarjetas")), {}, {}, 0, {}, 0);
            break;
        default: break;
        }
        // The next line starts afresh: the added cheque cannot be added twice by a second click.
        limpiarLineaPago(m_form);
        // limpiarLineaPago knows just the form's controls, so the panel forgets the city itself;
        // otherwise the id would outlive the emptied text.
        intCiudadId = -1;
        // A receipt has no balance that proposes the next amount: the added one goes with its line.
        if (formasDeRecibo) txtMonto->clear();
    }
    mostrarTotal(true);
    imputar();
    formas->setFocus();
}

// delProducto takes no row, so the recordset is first moved to the line to be removed.
void PanelPagos::borrarLinea(int row)
{
    clsAppVentasCobros* obj = m_objeto();
    obj->rsDetalle->Move(row);
    obj->delProducto();
    mostrarTotal(false);
    // A ticked allocation follows the lines: removing one spreads the rest again.
    imputar();
}

} // namespace qv
