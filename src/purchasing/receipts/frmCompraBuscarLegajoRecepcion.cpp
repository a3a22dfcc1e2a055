/*
 * Runs a search window whose columns, buttons and queries depend on vAccion, so the opener must
 * set it before the first show. showEvent runs initForm once, which creates m_remito and fills the
 * combos. buscar then turns the checked radio button into one m_remito query that loads ListView1.
 * accion and imprimir work from the rows of that list: the ticked ones for transfer and
 * confirmation, the current one for finishing and printing. Neither reloads the list afterwards,
 * so it shows the last search until buscar runs again.
 */
#include "purchasing/receipts/frmCompraBuscarLegajoRecepcion.h"
#include "ui_frmCompraBuscarLegajoRecepcion.h"

#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Skin.h"
#include "core/WindowRegistry.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "login/clsUsuario.h"
#include "core/SelectOnFocus.h"
#include "purchasing/clsAppComprasRemito.h"

#include <QCalendarWidget>
#include <QTreeWidget>
#include "core/InputBoxes.h"

namespace qv {

namespace {
// Compared with vAccion and also passed on as plain numbers to the search calls, so renumbering
// one changes what openers and queries must agree on.
enum { Imprimir = 1, Traspasar = 2, Confirmar = 3, Finalizar = 4 };

// A typed whole number; false (with the required-field message) when it is not one.
bool entero(QLineEdit* txt, const QString& campo, int* out)
{
    double d = 0;
    // The value must equal itself after its decimals are cut: 12.5 becomes 12 and is refused,
    // while 12 passes. Zero is accepted and negatives are not. The upper bound is the largest int,
    // so the conversion below cannot overflow.
    if (parseNumber(txt->text(), &d) && d == double(qint64(d)) && d >= 0 && d <= 2147483647.0) {
        *out = int(d);
        return true;
    }
    MsgBox(QStringLiteral("El campo ") + campo.toUpper() + QStringLiteral(" debe ser un número entero"), vbCritical,
           QStringLiteral("Campo Obligatorio"));
    txt->setFocus();
    return false;
}

// Date counterpart of entero: a false return means the user has already been told and the focus is
// back in the box, so the caller only has to stop.
bool fecha(QLineEdit* txt, const QString& campo, QDate* out)
{
    if (parseDate(typedDateText(txt->text()), out)) return true;
    MsgBox(QStringLiteral("El campo ") + campo.toUpper() + QStringLiteral(" debe ser una fecha válida"), vbCritical,
           QStringLiteral("Campo Obligatorio"));
    txt->setFocus();
    return false;
}
} // namespace

frmCompraBuscarLegajoRecepcion::frmCompraBuscarLegajoRecepcion(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::frmCompraBuscarLegajoRecepcion>())
{
    ui->setupUi(this);
    // Closing the window destroys it, so it must be created with new, and opening it again starts
    // from a fresh object with m_loaded false.
    setAttribute(Qt::WA_DeleteOnClose);
    // A change of option emits toggled twice, once for the button going off and once for the one
    // going on. Testing the flag updates the panels once.
    for (QRadioButton* o : {ui->Option1, ui->Option2, ui->Option3, ui->Option4, ui->Option5, ui->Option6})
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on) elegirCriterio();
        });
    // Ties a button, a calendar and a date box together. The inner lambdas copy the pointers,
    // since they run long after this constructor has returned; the widgets belong to the form and
    // live as long as it does.
    auto calendario = [this](QPushButton* b, QCalendarWidget* cal, QLineEdit* txt) {
        connect(b, &QPushButton::clicked, this, [cal] { cal->setVisible(!cal->isVisible()); });
        connect(cal, &QCalendarWidget::clicked, this, [cal, txt](QDate d) {
            txt->setText(formatDate(d));
            cal->hide();
        });
    };
    calendario(ui->cmdFechaDesde, ui->calFecDesde, ui->txtFechaDesde);
    calendario(ui->cmdFechaHasta, ui->calFechaHasta, ui->txtFechaHasta);
    connect(ui->cmbBuscar, &QPushButton::clicked, this, [this] { runGuarded([this] { buscar(); }); });
    connect(ui->cmdImport, &QPushButton::clicked, this, [this] { runGuarded([this] { accion(); }); });
    connect(ui->cmdImprimir, &QPushButton::clicked, this, [this] { runGuarded([this] { imprimir(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->Command12, &QPushButton::clicked, this, [this] { clsAppComprasRemito::seleccionarTodos(ui->ListView1, true); });
    connect(ui->Command11, &QPushButton::clicked, this, [this] { clsAppComprasRemito::seleccionarTodos(ui->ListView1, false); });
    connect(ui->txtCodigo, &QLineEdit::editingFinished, this, [this] { runGuarded([this] { proveedorPorCodigo(); }); });
    // activated comes from user choices and not from setCurrentIndex, so proveedorPorCodigo can
    // move the combo without this handler writing the code box in return.
    connect(ui->cboCliente, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
        ui->txtCodigo->setText(i >= 0 ? QString::number(ui->cboCliente->itemData(i).toInt()) : QStringLiteral("0"));
    });
    wireComboFilter(ui->cboCliente);
    selectTextOnFocus({ui->txtCodigo});
}

// Defined here because the header only forward-declares the two types held by unique_ptr, and
// deleting them needs their full definitions.
frmCompraBuscarLegajoRecepcion::~frmCompraBuscarLegajoRecepcion() = default;

void frmCompraBuscarLegajoRecepcion::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Show events can come more than once in a window's life. The flag keeps a later one from
    // resetting the criteria and dates the user has entered.
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmCompraBuscarLegajoRecepcion::initForm()
{
    applyUserSkin(this);
    MainFunctions().setComboCantBuscar(ui->txtUltimos);
    // Until this object exists buscar returns at once, and the list set-up further down needs it.
    m_remito = std::make_unique<clsAppComprasRemito>();
    MainFunctions().llenacbo(ui->cboUsuario, QStringLiteral("getUserListaAll"));
    const QDate hoy = QDate::currentDate();
    ui->txtFechaDesde->setText(formatDate(hoy));
    ui->txtFechaHasta->setText(formatDate(hoy));
    ui->calFecDesde->setSelectedDate(hoy);
    ui->calFechaHasta->setSelectedDate(hoy);
    ui->calFecDesde->hide();
    ui->calFechaHasta->hide();
    MainFunctions().llenacbo(ui->cboCliente, QStringLiteral("getProveedores"), QVariantList{0});
    // Confirmation has its own column layout; printing, transferring and finishing share the other
    // one.
    if (vAccion == Confirmar)
        m_remito->IniciaListViewLegajoConfirmar(ui->ListView1);
    else
        m_remito->IniciaListViewLegajoTraspaso(ui->ListView1);
    // One of the two action buttons is shown: cmdImprimir for printing, cmdImport for the three
    // modes handled by accion.
    const bool actua = vAccion != Imprimir;
    ui->cmdImport->setVisible(actua);
    ui->cmdImprimir->setVisible(!actua);
    // The destination user and "Todos"/"Ninguno" show in the transfer mode only.
    const bool traspaso = vAccion == Traspasar;
    for (QWidget* w : {static_cast<QWidget*>(ui->lblUsuario), static_cast<QWidget*>(ui->cboUsuario),
                       static_cast<QWidget*>(ui->Command12), static_cast<QWidget*>(ui->Command11)})
        w->setVisible(traspaso);
    // Check2 becomes the transito argument in buscar. Confirming fixes it at 1 and finishing at 0,
    // with the box locked; in the other two modes the user may change it.
    if (vAccion == Confirmar) {
        ui->Check2->setChecked(true);
        ui->Check2->setEnabled(false);
    } else if (vAccion == Finalizar) {
        ui->Check2->setChecked(false);
        ui->Check2->setEnabled(false);
    }
    ui->Option1->setChecked(true);
    // Called directly as well, because setChecked emits nothing when Option1 is already checked
    // and the panels would then keep their designed visibility.
    elegirCriterio();
}

void frmCompraBuscarLegajoRecepcion::elegirCriterio()
{
    ui->frmUltimos->setVisible(ui->Option1->isChecked());
    ui->frmNroDesdeHasta->setVisible(ui->Option2->isChecked());
    ui->frmFechaDesdeFechaHasta->setVisible(ui->Option3->isChecked());
    ui->frmNroGuia->setVisible(ui->Option4->isChecked());
    ui->frmNotaCompra->setVisible(ui->Option5->isChecked());
    ui->frmProv->setVisible(ui->Option6->isChecked());
}

// Turns a typed supplier code into a combo selection. Text that is not a whole number, such as
// 12.5, resets the code to 0 and clears the combo without a message.
void frmCompraBuscarLegajoRecepcion::proveedorPorCodigo()
{
    double d = 0;
    if (!parseNumber(ui->txtCodigo->text(), &d) || d != double(qint64(d))) {
        ui->txtCodigo->setText(QStringLiteral("0"));
        ui->cboCliente->setCurrentIndex(-1);
        return;
    }
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProveedoresAllById"), {int(d)});
    // An unknown code gets the same reset, so the box never shows a code that the combo does not
    // match.
    if (rs.RecordCount() == 0) {
        ui->txtCodigo->setText(QStringLiteral("0"));
        ui->cboCliente->setCurrentIndex(-1);
        return;
    }
    rs.MoveFirst();
    MainFunctions().setComboBox(ui->cboCliente, CLng(rs[QStringLiteral("proProveedorId")]));
}

// Runs one query according to the checked option, with Option6 as the final else. Input that fails
// its check returns before the query, so the rows of the previous search stay in the list.
void frmCompraBuscarLegajoRecepcion::buscar()
{
    if (!m_remito) return;
    // Ticking Check1 sends 0 in place of the user's own branch.
    const int sucursal = ui->Check1->isChecked() ? 0 : CurrentUser().usuSucursal;
    const int usuario = CurrentUser().usuUsuarioId;
    const int transito = ui->Check2->isChecked() ? 1 : 0;
    QTreeWidget* l = ui->ListView1;
    if (ui->Option1->isChecked()) {
        if (!MainFunctions().ValidarCbo(ui->txtUltimos, QString::fromUtf8("Últimos"))) return;
        m_remito->setListaLegajosBuscarUltimos(l, usuario, ui->txtUltimos->currentData().toInt(), vAccion, sucursal, transito);
    } else if (ui->Option2->isChecked()) {
        int desde = 0, hasta = 0;
        // The second box is checked only if the first is valid, so the user gets one message at a
        // time and the focus stays on the box it names.
        if (!entero(ui->txtNroDesde, QStringLiteral("Nro Desde"), &desde) || !entero(ui->txtNroHasta, QStringLiteral("Nro Hasta"), &hasta))
            return;
        m_remito->setListaLegajosBuscarNumeros(l, usuario, desde, hasta, vAccion, sucursal, transito);
    } else if (ui->Option3->isChecked()) {
        QDate desde, hasta;
        if (!fecha(ui->txtFechaDesde, QStringLiteral("Fecha Desde"), &desde) || !fecha(ui->txtFechaHasta, QStringLiteral("Fecha Hasta"), &hasta))
            return;
        m_remito->setListaLegajosBuscarFechas(l, usuario, desde, hasta, vAccion, sucursal, transito);
    } else if (ui->Option4->isChecked()) {
        m_remito->setListaLegajosBuscarNroGuia(l, usuario, ui->txtNroGuia->text(), vAccion, sucursal, transito);
    } else if (ui->Option5->isChecked()) {
        int desde = 0, hasta = 0;
        if (!entero(ui->txtNotaDesde, QStringLiteral("Nro Desde"), &desde) || !entero(ui->txtNotaHasta, QStringLiteral("Nro Hasta"), &hasta))
            return;
        m_remito->setListaLegajosBuscarNumerosNota(l, usuario, desde, hasta, vAccion, sucursal, transito);
    } else {
        if (!MainFunctions().ValidarCbo(ui->cboCliente, QStringLiteral("Proveedor"))) return;
        m_remito->setListaLegajosBuscarProveedor(l, usuario, ui->cboCliente->currentData().toInt(), vAccion, sucursal, transito);
    }
    // Check boxes only where the action works on the ticked files.
    if (vAccion == Imprimir || vAccion == Finalizar)
        for (int i = 0; i < l->topLevelItemCount(); ++i) l->topLevelItem(i)->setData(0, Qt::CheckStateRole, QVariant());
}

// Finishing acts on the current row after a confirmation; transferring and confirming make one
// server call for each ticked row.
void frmCompraBuscarLegajoRecepcion::accion()
{
    QTreeWidget* l = ui->ListView1;
    if (vAccion == Finalizar) {
        QTreeWidgetItem* it = l->currentItem();
        if (l->topLevelItemCount() == 0 || !it) return;
        if (MsgBox(QStringLiteral("Desea finalizar el legajo?"), vbYesNo) != vbYes) return;
        const int rta = m_remito->setfinalizarLegajo(ListViewItemId(it));
        // Results above 0 count as success, here without a message; 0 and below are codes that
        // mensajeLegajo puts into words.
        if (rta <= 0) MsgBox(clsAppComprasRemito::mensajeLegajo(rta), vbCritical);
        return;
    }
    // The destination is checked once before the loop, so no file is sent before a user has been
    // chosen.
    if (vAccion == Traspasar && !MainFunctions().ValidarCbo(ui->cboUsuario, QStringLiteral("Usuario Destino"))) return;
    QStringList fallas;
    int marcados = 0;
    for (int i = 0; i < l->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = l->topLevelItem(i);
        if (it->checkState(0) != Qt::Checked) continue;
        ++marcados;
        // The file number is read from the text of the first column, so both list layouts must
        // keep it there; toInt gives 0 for text that is not a number.
        const int legajo = it->text(0).toInt();
        const int rta = vAccion == Traspasar ? m_remito->traspasarLegajo(legajo, ui->cboUsuario->currentData().toInt())
                                             : m_remito->confirmarTraspasoLegajo(legajo);
        // A failure is noted and the loop goes on. With files 10, 11 and 12 ticked and 11 refused,
        // 10 and 12 are still processed and the final message has one line, for 11.
        if (rta <= 0) fallas << QStringLiteral("Legajo %1: %2").arg(legajo).arg(clsAppComprasRemito::mensajeLegajo(rta));
    }
    // Counted apart from fallas, which is also empty when nothing was ticked and would then lead
    // to the success message.
    if (marcados == 0) {
        if (vAccion == Traspasar)
            MsgBox(QStringLiteral("Debe seleccionar un legajo a transferir"), vbCritical);
        else
            MsgBox(QStringLiteral("Debe seleccionar un legajo"), vbInformation);
        return;
    }
    if (fallas.isEmpty())
        MsgBox(QStringLiteral("Legajos transferidos correctamente"), vbInformation);
    else
        MsgBox(fallas.join(QLatin1Char('\n')), vbExclamation);
}

void frmCompraBuscarLegajoRecepcion::imprimir()
{
    QTreeWidgetItem* it = ui->ListView1->currentItem();
    if (ui->ListView1->topLevelItemCount() == 0 || !it) return;
    // The report is opened with the remito's id, so the file number of the current row is
    // translated first.
    const int remito = m_remito->getRemitoIdByLegajoId(it->text(0).toInt());
    WindowRegistry::instance().open(QStringLiteral("frmAppShowReportById"), false,
                                    {{"pasarParametros", remito},
                                     {"strReportName", QStringLiteral("rptComprasLegajoRecepcion.rpt")},
                                     {"strFormCaption", QStringLiteral("Legajo de Recepcion")}},
                                    WindowRegistry::Show::Modal);
}

} // namespace qv
