/*
 * Finds cheques by number, customer, date or bank and, depending on vAccion, prints one cheque's
 * history or passes the ticked ones on. vAccion, the box and centre ids and the target document
 * have to be set by the opener before they are used. buscar fills the list through objCheques,
 * ticking rows updates the selected total, and importar writes the rows into the open document or
 * keeps their ids in m_cheques. m_llenando is shared by searching, sorting and bulk ticking to
 * silence the list's change signal while code alters rows.
 */
#include "cash/frmCajaBancoBuscarCheque.h"
#include "ui_frmCajaBancoBuscarCheque.h"

#include "cash/CashReports.h"
#include "cash/clsAppCajaBancos.h"
#include "core/MessageBox.h"
#include "core/ListaRapida.h"
#include "customers/ClientePorCodigo.h"
#include "core/Numbers.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "core/WaitCursor.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>
#include <cmath>

namespace qv {

namespace {

// The cheque id is the second part of the row's dash-separated key, so "CH-52-1" gives 52. A key
// without a numeric second part gives 0.
int idDeClave(const QTreeWidgetItem* it)
{
    const QString key = it->data(0, Qt::UserRole).toString();
    return key.section(QLatin1Char('-'), 1, 1).toInt();
}

// The amount is read back from the text of column 4; text that cannot be parsed counts as a
// default Currency.
Currency montoDeFila(const QTreeWidgetItem* it)
{
    Currency c;
    return parseAmount(it->text(4), &c) ? c : Currency();
}

// A fixed 30.30 digit writing of a number of 0 or more, so that texts sort as the values.
QString digitos(double v)
{
    QString s = QString::number(v, 'f', 30);
    const int punto = s.indexOf(QLatin1Char('.'));
    QString entero = punto < 0 ? s : s.left(punto);
    QString dec = punto < 0 ? QString() : s.mid(punto + 1);
    // Padding on both sides makes character order equal numeric order. Unpadded, "9" would sort
    // after "10"; padded to 30 places they end in 09 and 10 and compare correctly.
    return entero.rightJustified(30, QLatin1Char('0')) + QLatin1Char('.') + dec.leftJustified(30, QLatin1Char('0')).left(30);
}

} // namespace

frmCajaBancoBuscarCheque::frmCajaBancoBuscarCheque(QWidget* parent)
    : CashDialog(parent), ui(std::make_unique<Ui::frmCajaBancoBuscarCheque>())
{
    ui->setupUi(this);
    wireDatePicker(ui->txtFecDesde, ui->cmdFechaDesde, ui->calFecDesde);
    wireDatePicker(ui->txtFecHasta, ui->cmdFechaHasta, ui->calFechaHasta);
    wireComboFilter(ui->cboBanco);
    connect(ui->optNro, &QRadioButton::clicked, this, [this] { mostrarFiltro(ui->frmNroCheque); });
    connect(ui->optCliente, &QRadioButton::clicked, this, [this] { mostrarFiltro(ui->frmCliente); });
    connect(ui->optFechaEmision, &QRadioButton::clicked, this, [this] { mostrarFiltro(ui->frmFecha); });
    // Both date options share one frame; buscar tells them apart by the button that is checked.
    connect(ui->optFechaCobro, &QRadioButton::clicked, this, [this] { mostrarFiltro(ui->frmFecha); });
    connect(ui->optBanco, &QRadioButton::clicked, this, [this] { mostrarFiltro(ui->frmBanco); });
    connect(ui->cmbBuscar, &QPushButton::clicked, this, [this] { runGuarded([this] { buscar(); }); });
    connect(ui->cmdImport, &QPushButton::clicked, this, [this] { runGuarded([this] { importar(); }); });
    connect(ui->cmdImprimir, &QPushButton::clicked, this, [this] { runGuarded([this] { imprimir(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
    connect(ui->Command12, &QPushButton::clicked, this, [this] { marcarTodos(true); });
    connect(ui->Command11, &QPushButton::clicked, this, [this] { marcarTodos(false); });
    // Ticks live in column 0, so changes in other columns are ignored. While m_llenando is set,
    // rows are being changed by code and a recount for each one would be wasted.
    connect(ui->lvCheques, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem*, int col) {
        if (col == 0 && !m_llenando) actualizarSeleccionado();
    });
    ui->lvCheques->header()->setSectionsClickable(true);
    connect(ui->lvCheques->header(), &QHeaderView::sectionClicked, this, [this](int c) { ordenar(c); });
    connect(ui->txtCodigo, &QLineEdit::editingFinished, this, [this] { runGuarded([this] { codigoCliente(); }); });
    // The name box: the list takes the customer it reaches; the name typed over, no customer.
    clienteEnCajas(ui->txtCodigo, ui->txtCliente, ui->cboCliente,
                   [this](QListWidgetItem*) { runGuarded([this] { elegirCliente(false); }); }, [this] { m_clienteId = -1; });
    ui->txtCodigo->installEventFilter(this);
    ui->txtCliente->installEventFilter(this);
}

frmCajaBancoBuscarCheque::~frmCajaBancoBuscarCheque() = default;

void frmCajaBancoBuscarCheque::load() { initForm(); }

void frmCajaBancoBuscarCheque::initForm()
{
    // Needed before the list is prepared and before any search, as both go through this object.
    // Running initForm again replaces the earlier one.
    objCheques = std::make_unique<clsAppCajaBancosCheques>();
    MainFunctions().llenacbo(ui->cboBanco, QStringLiteral("getBancos"));
    ui->cboBanco->setCurrentIndex(-1);
    objCheques->IniciaListaCheques(ui->lvCheques);
    // ordenar sorts on demand. With live sorting on, its swapping of texts for sort keys would
    // move rows in the middle of its loops.
    ui->lvCheques->setSortingEnabled(false);
    const QDate hoy = QDate::currentDate();
    ui->txtFecDesde->setText(formatDate(hoy));
    ui->txtFecHasta->setText(formatDate(hoy));
    ui->calFecDesde->setSelectedDate(QDate(hoy.year(), hoy.month(), 1));
    ui->calFechaHasta->setSelectedDate(QDate(hoy.year(), hoy.month(), hoy.daysInMonth()));
    ui->txtSeleccionado->setText(QStringLiteral("0"));
    ui->Check1->setChecked(false);
    m_clienteId = -1;
    // Starts as a list with the single id 0; importar replaces it in modes 7 and 9 when something
    // is ticked.
    m_cheques = {0};

    // Mode 1 shows a cheque's history and modes 2 to 9 pick cheques. In any other mode neither the
    // import nor the print button is shown.
    const bool historial = vAccion == 1;
    const bool elige = vAccion >= 2 && vAccion <= 9;
    ui->cmdImport->setVisible(elige);
    ui->cmdImprimir->setVisible(historial);
    ui->Check1->setVisible(vAccion == 7);
    ui->Command12->setVisible(elige);
    ui->Command11->setVisible(elige);
    // The supplier is an argument of each search, so a value left by the opener is cleared for the
    // modes that do not use one.
    if (vAccion >= 1 && vAccion <= 6) pProveedorId = 0;

    ui->optNro->setChecked(true);
    // setChecked does not emit clicked, which is the signal the options are wired to, so the
    // matching frame is shown by hand.
    mostrarFiltro(ui->frmNroCheque);
}

void frmCajaBancoBuscarCheque::mostrarFiltro(QWidget* frame)
{
    for (QWidget* f : {static_cast<QWidget*>(ui->frmCliente), static_cast<QWidget*>(ui->frmFecha),
                       static_cast<QWidget*>(ui->frmNroCheque), static_cast<QWidget*>(ui->frmBanco)})
        f->setVisible(f == frame);
    // The drop-down list of customers is not among the frames in the loop and has to be hidden
    // separately.
    if (frame != ui->frmCliente) ui->cboCliente->hide();
}

// Runs the search of the checked option, then adds tick boxes and resets the total. Each branch
// checks its input first and sets m_llenando just before filling the list.
void frmCajaBancoBuscarCheque::buscar()
{
    const int egreso = ui->Check1->isChecked() ? 1 : 0;
    QTreeWidget* lv = ui->lvCheques;
    // The destructor clears the flag on every way out, early returns and exceptions included. A
    // flag left set would stop the selected total from following the ticks.
    struct Llenando {
        bool& b;
        ~Llenando() { b = false; }
    } guard{m_llenando};
    if (ui->optCliente->isChecked()) {
        // The value -1 means that no customer has been settled, either by code or from the list.
        if (m_clienteId == -1) {
            MsgBox(QStringLiteral("Debe seleccionar un cliente"), vbCritical);
            return;
        }
        m_llenando = true;
        objCheques->setGrillaBuscar(m_clienteId, lv, intCajaId, intEnCartera, intCentroID, pProveedorId, vAccion, egreso);
    } else if (ui->optFechaEmision->isChecked() || ui->optFechaCobro->isChecked()) {
        QDate desde, hasta;
        if (!readDateBox(ui->txtFecDesde, QStringLiteral("Fecha Desde"), &desde) || !readDateBox(ui->txtFecHasta, QStringLiteral("Fecha Hasta"), &hasta))
            return;
        m_llenando = true;
        if (ui->optFechaEmision->isChecked())
            objCheques->setGrillaBuscarPorFechaEmision(desde, hasta, lv, intCajaId, intEnCartera, intCentroID, pProveedorId, vAccion, egreso);
        else
            objCheques->setGrillaBuscarPorFechaCobro(desde, hasta, lv, intCajaId, intEnCartera, intCentroID, pProveedorId, vAccion, egreso);
    } else if (ui->optBanco->isChecked()) {
        const int i = ui->cboBanco->currentIndex();
        // The combo can be typed in, so its index may still point at a bank whose name no longer
        // matches the text. In that case nothing is searched.
        if (i < 0 || ui->cboBanco->currentText() != ui->cboBanco->itemText(i)) return;
        m_llenando = true;
        objCheques->setGrillaBuscarByBanco(CLng(ui->cboBanco->itemData(i)), lv, intCajaId, intEnCartera, intCentroID, pProveedorId, vAccion,
                                           egreso);
    } else {
        const QString nro = ui->txtNroDesde->text();
        // Three characters are refused and four go on, which keeps a very short number from
        // matching a large part of the cheques.
        if (nro.size() < 4) {
            MsgBox(QStringLiteral("Ingrese cuatro(4) numeros o más"), vbCritical);
            return;
        }
        m_llenando = true;
        objCheques->setGrillaBuscarByNro(lv, nro, intCajaId, intEnCartera, intCentroID, pProveedorId, vAccion, egreso);
    }
    // Every mode but the history picks: each row gets its tick box.
    if (vAccion != 1) {
        // An item shows a tick box only once it has a check state, so setting Unchecked is what
        // creates it.
        for (int i = 0; i < lv->topLevelItemCount(); ++i) lv->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    }
    ajustarColumnas();
    // The change signal was ignored during the fill, so the total of the previous result is reset
    // here.
    ui->txtSeleccionado->setText(QStringLiteral("0"));
}

// The found cheques' bank and holder show whole.
void frmCajaBancoBuscarCheque::ajustarColumnas() { fitListColumns(ui->lvCheques, 1200 / 15); }

// Adds up the ticked rows from scratch on each change, so the total depends on the present ticks
// alone and not on earlier ones.
void frmCajaBancoBuscarCheque::actualizarSeleccionado()
{
    Currency total;
    for (int i = 0; i < ui->lvCheques->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = ui->lvCheques->topLevelItem(i);
        if (it->checkState(0) == Qt::Checked) total += montoDeFila(it);
    }
    ui->txtSeleccionado->setText(formatNumber(total, 2));
}

void frmCajaBancoBuscarCheque::marcarTodos(bool todos)
{
    // History rows carry no tick boxes, and setting a state here would create them.
    if (vAccion == 1) return;
    // Without the flag, 200 rows could cause 200 full recounts; with it there is one at the end.
    m_llenando = true;
    for (int i = 0; i < ui->lvCheques->topLevelItemCount(); ++i)
        ui->lvCheques->topLevelItem(i)->setCheckState(0, todos ? Qt::Checked : Qt::Unchecked);
    m_llenando = false;
    actualizarSeleccionado();
}

// Turns a cell's text into a key whose character order follows its value. Unreadable dates and
// numbers become an empty key, and columns with other tags keep their text.
QString frmCajaBancoBuscarCheque::claveOrden(const QString& texto, const QString& tag)
{
    const QString t = tag.toUpper();
    if (t == QLatin1String("DATE")) {
        QDate d;
        if (!parseDate(texto.section(QLatin1Char(' '), 0, 0), &d)) return QString();
        // The date is the first word and the time the second. 5 March 2024 at 14:30:00 becomes
        // 20240305143000; a missing or unreadable time counts as midnight.
        QTime hora = QTime::fromString(texto.section(QLatin1Char(' '), 1, 1), QStringLiteral("hh:mm:ss"));
        if (!hora.isValid()) hora = QTime(0, 0);
        return QDateTime(d, hora).toString(QStringLiteral("yyyyMMddhhmmss"));
    }
    if (t == QLatin1String("NUMBER")) {
        double v = 0;
        if (!parseNumber(texto, &v)) return QString();
        if (v >= 0) return digitos(v);
        QString s = digitos(std::fabs(v));
        // Negative numbers have each digit replaced by 9 minus itself, which reverses their order:
        // the whole part of 2 ends in 97 and that of 5 in 94, so -5 comes before -2. The "&" put
        // in front precedes "0" in character order, placing negatives ahead of positives.
        for (QChar& c : s)
            if (c.isDigit()) c = QChar(u'0' + (9 - c.digitValue()));
        return QStringLiteral("&") + s;
    }
    return texto;
}

// Sorts by a clicked header. For dates and numbers the cells are rewritten as sort keys, sorted,
// and then given their own text back.
void frmCajaBancoBuscarCheque::ordenar(int columna)
{
    QTreeWidget* lv = ui->lvCheques;
    const QString tag = lv->headerItem()->data(columna, Qt::UserRole).toString().toUpper();
    const bool clave = tag == QLatin1String("DATE") || tag == QLatin1String("NUMBER");
    m_llenando = true;
    QVector<QString> textos;
    if (clave) {
        for (int i = 0; i < lv->topLevelItemCount(); ++i) {
            QTreeWidgetItem* it = lv->topLevelItem(i);
            // The shown text is parked under UserRole + 1 because UserRole in column 0 holds the
            // row key that idDeClave reads.
            it->setData(columna, Qt::UserRole + 1, it->text(columna));
            it->setText(columna, claveOrden(it->text(columna), tag));
        }
    }
    // One direction serves all columns and flips with each click, even when the click is on a
    // different column.
    m_orden = m_orden == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    lv->sortItems(columna, m_orden);
    if (clave) {
        for (int i = 0; i < lv->topLevelItemCount(); ++i) {
            QTreeWidgetItem* it = lv->topLevelItem(i);
            // The parked text belongs to the item and moves with it, so each row recovers its own
            // text after the sort.
            it->setText(columna, it->data(columna, Qt::UserRole + 1).toString());
            it->setData(columna, Qt::UserRole + 1, QVariant());
        }
    }
    m_llenando = false;
}

QString frmCajaBancoBuscarCheque::descripcion(const QTreeWidgetItem* it, int hasta)
{
    QStringList partes;
    // The upper limit is included: hasta = 6 joins seven columns, 0 to 6, with " - " between them.
    for (int c = 0; c <= hasta; ++c) partes << it->text(c);
    return partes.join(QStringLiteral(" - "));
}

// Handles each ticked row according to vAccion: as a line in the expense, payment, transfer or
// deposit document, or as an id collected for the opener. Cheques already present in the target
// document are skipped.
void frmCajaBancoBuscarCheque::importar()
{
    if (vAccion < 2 || vAccion > 9) return;
    // Modes 7 and 9 write into no document; their result is the list of ids in m_cheques.
    const bool ids = vAccion == 7 || vAccion == 9;
    QTreeWidget* lv = ui->lvCheques;
    // Refuse rather than lose the choice when the opener handed no document to write into.
    const bool sinDestino = (vAccion == 2 && !m_egreso) || ((vAccion == 3 || vAccion == 6) && !m_pago) ||
                            ((vAccion == 4 || vAccion == 8) && !m_transferencia) || (vAccion == 5 && !m_deposito);
    if (sinDestino) {
        MsgBox(QStringLiteral("No hay un documento abierto al que agregar los cheques."), vbCritical);
        return;
    }
    QStringList yaDepositados;
    QVector<int> elegidos;
    {
        // The enclosing block ends the WaitCursor before the closing message appears.
        const WaitCursor espera(vAccion != 5);
        for (int i = 0; i < lv->topLevelItemCount(); ++i) {
            QTreeWidgetItem* it = lv->topLevelItem(i);
            if (it->checkState(0) != Qt::Checked) continue;
            const int id = idDeClave(it);
            const Currency monto = montoDeFila(it);
            switch (vAccion) {
            case 2: {
                QTreeWidget* lineas = m_egreso->ListView1();
                bool esta = false;
                for (int r = 0; r < lineas->topLevelItemCount() && !esta; ++r)
                    esta = lineas->topLevelItem(r)->data(0, Qt::UserRole).toString().section(QLatin1Char('-'), 1, 1) == QString::number(id);
                // This break leaves the switch, not the row loop, so the remaining ticked cheques
                // are still handled.
                if (esta) break;
                auto* linea = new QTreeWidgetItem(lineas);
                // The cheque id goes second in the new key, the place where the duplicate test
                // above looks. A cheque 52 added now is therefore found on the next import.
                linea->setData(0, Qt::UserRole, QStringLiteral("CH-%1-%2-%3-%4").arg(id).arg(m_egreso->fcoFormaCobroId())
                                                     .arg(m_egreso->tmoTipoMovimientoId()).arg(intCentroID));
                for (int c = 0; c <= 8; ++c) linea->setText(c, it->text(c));
                // Column 4 is written again after the copy, so that the amount has the document's
                // own format.
                linea->setText(4, cashLineAmount(monto));
                linea->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
                Currency actual;
                parseAmount(m_egreso->movDebe(), &actual);
                // The total is read back from the document for each cheque, so rows accumulate:
                // 100 with cheques of 50 and 25 ends at 175.
                m_egreso->setMovDebe(cashLineAmount(actual + monto, true));
                break;
            }
            case 3:
            case 6:
                // A result of 1 means that the payment already holds this cheque, and the row is
                // passed over.
                if (m_pago->chekDocEnGrilla(id, 2) == 1) break;
                m_pago->addDetalleCobro(2, monto, descripcion(it, 6), id, 1, 0, QString(), QDate(), QDate(), Currency(), 0, QString());
                break;
            case 4:
            case 8:
                if (m_transferencia->checkChequeCargadoTransferencia(id)) break;
                m_transferencia->addRenglonTransferencia(m_transferencia->fcoFormaCobroId(), m_transferencia->fcoFormaCobroTexto(),
                                                         descripcion(it, 8), monto, id);
                break;
            case 5:
                // A cheque already in the deposit is left out and named; the others still go in.
                if (m_deposito->checkChequeCargadoDeposito(id)) {
                    yaDepositados << QStringLiteral("%1 (%2)").arg(it->text(5), it->text(0));
                    break;
                }
                m_deposito->addCajaBancoRenglonDepositoCuenta(2, QStringLiteral("Cheque de Terceros/Cartera"), descripcion(it, 6), monto, id,
                                                              intCajaId, intCentroID);
                break;
            // Only modes 7 and 9 arrive here: the check at the top limits vAccion to 2 to 9 and
            // the other six have their own case.
            default:
                elegidos << id;
            }
        }
    }
    // With nothing ticked the previous content of m_cheques is kept.
    if (ids && !elegidos.isEmpty()) m_cheques = elegidos;
    QString texto = QStringLiteral("Cheques agregados");
    if (!yaDepositados.isEmpty())
        texto += QStringLiteral("\nYa estaban en el depósito y no se agregaron: ") + yaDepositados.join(QStringLiteral(", "));
    MsgBox(texto, vbInformation);
    // The id modes are finished after one import; the document modes leave the dialog open for
    // another search.
    if (ids) close();
}

// Opens the history report for the current row, which needs no tick. An empty list or no current
// row ends it quietly.
void frmCajaBancoBuscarCheque::imprimir()
{
    if (vAccion != 1) return;
    QTreeWidgetItem* it = ui->lvCheques->currentItem();
    if (ui->lvCheques->topLevelItemCount() == 0 || !it) return;
    ReportRequest r;
    r.window = ReportRequest::ById;
    r.reportName = QStringLiteral("rptCajaBancosHistorialCheque.rpt");
    r.caption = QStringLiteral("Historial de Cheques");
    r.id = idDeClave(it);
    openCashReport(r);
}

void frmCajaBancoBuscarCheque::codigoCliente()
{
    const QString codigo = ui->txtCodigo->text().trimmed();
    // Text that is not numeric resets code, name and customer together, so a search cannot run
    // with the previous customer's id.
    if (!IsNumeric(codigo)) {
        ui->txtCodigo->setText(QStringLiteral("0"));
        ui->txtCliente->clear();
        m_clienteId = -1;
        return;
    }
    Recordset rs = CallProcedureRecordset(QStringLiteral("getClientesByID"), {codigo});
    if (rs.RecordCount() == 0) {
        m_clienteId = -1;
        ui->txtCodigo->setText(QStringLiteral("0"));
        ui->txtCliente->clear();
        return;
    }
    rs.MoveFirst();
    ui->txtCliente->setText(CStr(rs[QStringLiteral("cliNombre")]).trimmed());
    // The id is stored last, after the name box has changed, so it stands whatever the name box's
    // callback did to m_clienteId in between.
    m_clienteId = CLng(rs[QStringLiteral("cliClienteId")]);
}

// Takes the customer from the list into code, name and id. The list stays open while the user
// moves through it and is hidden when Enter confirms the choice.
void frmCajaBancoBuscarCheque::elegirCliente(bool ocultar)
{
    QListWidgetItem* it = ui->cboCliente->currentItem();
    // A list can have a current item that is not selected; such an item does not count as a
    // choice.
    if (!it || !it->isSelected()) {
        ui->txtCodigo->setText(QStringLiteral("0"));
        m_clienteId = -1;
    } else {
        const int id = it->data(Qt::UserRole).toInt();
        ui->txtCodigo->setText(QString::number(id));
        ui->txtCliente->setText(it->text());
        m_clienteId = id;
    }
    if (ocultar) ui->cboCliente->hide();
}

bool frmCajaBancoBuscarCheque::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        if (o == ui->txtCodigo || o == ui->txtCliente) {
            auto* box = static_cast<QLineEdit*>(o);
            // The call is queued because a mouse click places the cursor after the focus event,
            // which would undo a selection made at once.
            QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
        } else if (o == ui->cboCliente && ui->cboCliente->count() > 0) {
            ui->cboCliente->setCurrentRow(0);
        }
    } else if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Down moves from the name box into the open list. Returning true consumes the key, so the
        // name box does not handle it too.
        if (o == ui->txtCliente && k->key() == Qt::Key_Down && ui->cboCliente->isVisible()) {
            ui->cboCliente->setFocus();
            return true;
        }
        if (o == ui->cboCliente) {
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                elegirCliente(true);
                ui->txtCliente->setFocus();
                // Consuming Enter keeps it from going on to the dialog, where it could press a
                // default button.
                return true;
            }
            // Any other key typed in the list goes back to the name box.
            if (!k->text().isEmpty() && k->text().at(0).isPrint()) {
                ui->txtCliente->setFocus();
                return true;
            }
        }
    }
    return CashDialog::eventFilter(o, e);
}

} // namespace qv
