/*
 * Searches a supplier's purchase remitos by latest entries, user, date, product or number, and
 * opens the window that matches vAccion for the selected row. showEvent runs initForm once, which
 * creates m_remito and reads vAccion to choose the visible button. For a product search, the code
 * box and the cboProd match list both store their result in ProductoId, which buscar reads instead
 * of the text on screen. btnAccion opens its target and then runs buscar again, so the list
 * follows any change made there.
 */
#include "purchasing/receipts/frmCompraBuscarRemito.h"
#include "ui_frmCompraBuscarRemito.h"

#include "core/EnterAsTab.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/Skin.h"
#include "core/WindowRegistry.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "login/clsUsuario.h"
#include "core/SelectOnFocus.h"
#include "purchasing/clsAppComprasRemito.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QTreeWidget>
#include "core/InputBoxes.h"

namespace qv {

namespace {
// Values of vAccion, which is also passed to each search call. A value without its own case in
// btnAccion ends in the report branch.
enum { Editar = 2, Eliminar = 3, Imprimir = 4, Etiquetas = 12, PreNotas = 14 };

QDate primeroDelMes() { return QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1); }
// Going to the first of next month and back one day suits any month length: 1 February 2024
// becomes 1 March, then 29 February.
QDate ultimoDelMes() { return primeroDelMes().addMonths(1).addDays(-1); }

// Down in a product box moves into the match list when it is shown.
class AbajoALista : public QObject {
public:
    // The form passed as parent owns the filter, while the list is only borrowed.
    AbajoALista(QObject* parent, QListWidget* lista) : QObject(parent), m_lista(lista) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        // With the list hidden the key is left to the text box.
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Down && m_lista->isVisible()) {
            m_lista->setFocus();
            // Making row 0 current also emits currentRowChanged if another row, or none, was
            // current, and that loads the product's codes through productoElegido.
            if (m_lista->count() > 0) m_lista->setCurrentRow(0);
            // Returning true stops the key here, so the text box does not handle it as well.
            return true;
        }
        return false;
    }

private:
    QListWidget* m_lista;
};

// A character typed in the match list sends the focus back to the description box (Enter,
// which chooses the entry, does so through the list's activation).
class TeclaALaDescripcion : public QObject {
public:
    TeclaALaDescripcion(QObject* parent, QLineEdit* descripcion) : QObject(parent), m_descripcion(descripcion) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress) return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        // Arrow keys carry no text and Tab carries an unprintable character, so both stay with the
        // list. The empty test must come before at(0), which needs at least one character.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->text().isEmpty() || !k->text().at(0).isPrint())
            return false;
        m_descripcion->setFocus();
        return true;
    }

private:
    QLineEdit* m_descripcion;
};
} // namespace

frmCompraBuscarRemito::frmCompraBuscarRemito(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::frmCompraBuscarRemito>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    installEnterAsTab(this);
    // Only the button being switched on updates the panels; the one going off emits toggled too.
    for (QRadioButton* o : {ui->Option1, ui->Option2, ui->Option3, ui->Option4, ui->Option5, ui->Option6})
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on) elegirCriterio();
        });
    // Links a date box with its calendar and its fallback. The fallback is a function, called when
    // needed, so a form left open into a new month uses that month's dates.
    auto calendario = [this](QPushButton* b, QCalendarWidget* cal, QLineEdit* txt, QDate (*defecto)()) {
        connect(b, &QPushButton::clicked, this, [cal] { cal->setVisible(!cal->isVisible()); });
        connect(cal, &QCalendarWidget::clicked, this, [cal, txt](QDate d) {
            txt->setText(formatDate(d));
            cal->hide();
        });
        connect(txt, &QLineEdit::editingFinished, this, [txt, defecto] {
            QDate d;
            // Leaving the box with an unreadable date replaces it: in May, nonsense in txtFecDesde
            // becomes 1 May and in txtFecHasta 31 May.
            if (!parseDate(typedDateText(txt->text()), &d)) txt->setText(formatDate(defecto()));
        });
    };
    calendario(ui->cmdFechaDesde, ui->calFecDesde, ui->txtFecDesde, &primeroDelMes);
    calendario(ui->cmdFechaHasta, ui->calFechaHasta, ui->txtFecHasta, &ultimoDelMes);
    wireTxtNumber(ui->txtNroDesde);
    connect(ui->txtNroDesde, &QLineEdit::editingFinished, this, [this] {
        if (!IsNumeric(ui->txtNroDesde->text())) ui->txtNroDesde->setText(QStringLiteral("0"));
    });
    connect(ui->cmbBuscar, &QPushButton::clicked, this, [this] { runGuarded([this] { buscar(); }); });
    // The three buttons run the same method, which decides by vAccion and not by the button
    // pressed; initForm shows just one of them.
    for (QPushButton* b : {ui->cmdEditar, ui->cmdImprimir, ui->cmdEliminar})
        connect(b, &QPushButton::clicked, this, [this] { runGuarded([this] { btnAccion(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->txtCodigo, &QLineEdit::editingFinished, this, [this] { runGuarded([this] { proveedorPorCodigo(); }); });
    // currentIndexChanged also fires when code moves the selection, so a supplier found by
    // proveedorPorCodigo has its id written back to the code box. No selection gives 0.
    connect(ui->cboCliente, &QComboBox::currentIndexChanged, this, [this](int i) {
        ui->txtCodigo->setText(i >= 0 ? QString::number(ui->cboCliente->itemData(i).toInt()) : QStringLiteral("0"));
    });
    wireComboFilter(ui->cboCliente);
    // Product codes: letters, digits and the characters between "Z" and "a".
    ui->txtCod->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Z\\[\\\\\\]^_a-z]*")), this));
    connect(ui->txtCod, &QLineEdit::editingFinished, this, [this] { runGuarded([this] { productoPorCodigo(); }); });
    // textEdited reports typing but not setText, so filling these boxes from a chosen product does
    // not start another search.
    connect(ui->txtCodPrv, &QLineEdit::textEdited, this, [this] { runGuarded([this] { buscarProductos(true); }); });
    connect(ui->txtProd, &QLineEdit::textEdited, this, [this] { runGuarded([this] { buscarProductos(false); }); });
    ui->txtCodPrv->installEventFilter(new AbajoALista(this, ui->cboProd));
    ui->txtProd->installEventFilter(new AbajoALista(this, ui->cboProd));
    ui->cboProd->installEventFilter(new TeclaALaDescripcion(this, ui->txtProd));
    // Row -1 means that no entry is current, as when the list is emptied, and must not trigger a
    // lookup.
    connect(ui->cboProd, &QListWidget::currentRowChanged, this, [this](int r) {
        if (r >= 0) runGuarded([this] { productoElegido(false); });
    });
    connect(ui->cboProd, &QListWidget::itemDoubleClicked, this, [this] { runGuarded([this] { productoElegido(true); }); });
    // Activation takes the name and id straight from the entry without a query, then closes the
    // list and returns to the description box.
    connect(ui->cboProd, &QListWidget::itemActivated, this, [this](QListWidgetItem* it) {
        ui->txtProd->setText(it->text());
        ProductoId = it->data(Qt::UserRole).toInt();
        ui->cboProd->hide();
        ui->txtProd->setFocus();
    });
    ui->cboProd->hide();
    selectTextOnFocus({ui->txtCod, ui->txtCodPrv, ui->txtProd});
}

// Placed where the types held by the unique_ptr members are complete, as their deletion requires.
frmCompraBuscarRemito::~frmCompraBuscarRemito() = default;

void frmCompraBuscarRemito::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_loaded) return;
    // Set before initForm runs, so a show event arriving during the loading cannot start it a
    // second time.
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmCompraBuscarRemito::initForm()
{
    applyUserSkin(this);
    MainFunctions().llenacbo(ui->cboCliente, QStringLiteral("getProveedores"), QVariantList{0});
    m_remito = std::make_unique<clsAppComprasRemito>();
    ui->calFecDesde->setSelectedDate(primeroDelMes());
    ui->calFechaHasta->setSelectedDate(ultimoDelMes());
    ui->txtFecDesde->setText(formatDate(primeroDelMes()));
    ui->txtFecHasta->setText(formatDate(ultimoDelMes()));
    ui->calFecDesde->hide();
    ui->calFechaHasta->hide();
    clsAppComprasRemito::IniciaListaRemitos(ui->ListView1);
    ui->lbUsuario->setText(CurrentUser().usuNomUsuario);
    MainFunctions().setComboCantBuscar(ui->txtUltimos);
    // The form starts on the latest entries; the call after it sets the panels even if Option3 was
    // already checked and no signal came.
    ui->Option3->setChecked(true);
    elegirCriterio();
    // Editing and deleting have a button each, and all other values of vAccion, labels included,
    // share cmdImprimir.
    ui->cmdEditar->setVisible(vAccion == Editar);
    ui->cmdEliminar->setVisible(vAccion == Eliminar);
    ui->cmdImprimir->setVisible(vAccion != Editar && vAccion != Eliminar);
}

void frmCompraBuscarRemito::elegirCriterio()
{
    // Options 1 and 2 share the date panel, because they differ only in the flag that buscar sends
    // with the same range.
    const std::pair<QWidget*, bool> frames[] = {
        {ui->frmFechaCreacion, ui->Option1->isChecked() || ui->Option2->isChecked()},
        {ui->frmUltimos, ui->Option3->isChecked()},
        {ui->frmMiUsuario, ui->Option4->isChecked()},
        {ui->frmProductos, ui->Option5->isChecked()},
        {ui->frmNroPedido, ui->Option6->isChecked()}};
    for (const auto& [f, ver] : frames) {
        f->setVisible(ver);
        f->setEnabled(ver);
    }
}

void frmCompraBuscarRemito::proveedorPorCodigo()
{
    double d = 0;
    // Decimals are refused by comparing with the truncated value, and the limits keep the
    // conversion to int in range. A refused code clears the supplier too.
    if (!parseNumber(ui->txtCodigo->text(), &d) || d != double(qint64(d)) || d < 0 || d > 2147483647.0) {
        ui->txtCodigo->setText(QStringLiteral("0"));
        ui->cboCliente->setCurrentIndex(-1);
        return;
    }
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProveedoresAllById"), {int(d)});
    if (rs.RecordCount() == 0) return;
    rs.MoveFirst();
    // Matched by name, ignoring case, so the combo's texts must equal the trimmed proNombre.
    // Without a match findText gives -1, which leaves no supplier selected.
    ui->cboCliente->setCurrentIndex(ui->cboCliente->findText(CStr(rs[QStringLiteral("proNombre")]).trimmed(), Qt::MatchFixedString));
}

void frmCompraBuscarRemito::productoPorCodigo()
{
    if (ui->txtCod->text().isEmpty()) return;
    Recordset rs = MainFunctions().BuscarProductoPorCodigo(ui->txtCod, QStringLiteral("getProductoAllByCod"));
    if (rs.RecordCount() == 0) return;
    rs.MoveFirst();
    // setText does not emit textEdited, so showing the name does not open the match list.
    ui->txtProd->setText(CStr(rs[QStringLiteral("prdNombre")]));
    ProductoId = CLng(rs[QStringLiteral("prdProductoId")]);
}

// Fills the match list while the user types, limited to the chosen supplier; without one nothing
// is searched.
void frmCompraBuscarRemito::buscarProductos(bool porCodigoProveedor)
{
    const int prov = ui->cboCliente->currentIndex() >= 0 ? ui->cboCliente->currentData().toInt() : 0;
    if (prov == 0) return;
    if (porCodigoProveedor) {
        // Short text is not sent to the server: a supplier code needs two characters and a
        // description three, so "ab" searches in the first box but not in the second.
        if (ui->txtCodPrv->text().size() < 2) return;
        MainFunctions().llenaLst(ui->cboProd, QStringLiteral("getProductoByCodPrvLikeAndProvId"), QVariantList{ui->txtCodPrv->text(), prov});
    } else {
        if (ui->txtProd->text().size() < 3) return;
        MainFunctions().llenaLst(ui->cboProd, QStringLiteral("getProductosNombreLikeAndProvId"), QVariantList{0, ui->txtProd->text(), prov});
    }
    // The list shows only when it has matches, which is also the condition for AbajoALista to let
    // Down move into it.
    ui->cboProd->setVisible(ui->cboProd->count() > 0);
}

// Moving through the list looks the product up together with the supplier and fills both code
// boxes. A double click looks it up by product alone and fills only txtCod. Both paths set
// ProductoId once a record is found, and an empty result changes nothing.
void frmCompraBuscarRemito::productoElegido(bool dobleClick)
{
    QListWidgetItem* it = ui->cboProd->currentItem();
    if (!it) return;
    const int id = it->data(Qt::UserRole).toInt();
    if (dobleClick) {
        Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoById"), {id});
        if (rs.RecordCount() == 0) return;
        rs.MoveFirst();
        ui->txtCod->setText(MainFunctions().getCodProducto(CStr(rs[QStringLiteral("codigo")])).trimmed());
        ProductoId = CLng(rs[QStringLiteral("prdProductoId")]);
        return;
    }
    // The lookup below needs a supplier id, which the combo cannot give without a selection.
    if (ui->cboCliente->currentIndex() < 0) return;
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoByProductoIdAndProvId"), {id, ui->cboCliente->currentData().toInt()});
    if (rs.RecordCount() == 0) return;
    rs.MoveFirst();
    ui->txtCodPrv->setText(CStr(rs[QStringLiteral("prpCodigoProveedor")]));
    ui->txtCod->setText(CStr(rs[QStringLiteral("codigo")]));
    ProductoId = CLng(rs[QStringLiteral("prdProductoId")]);
}

// Every criterion is combined with the supplier, so nothing runs until one is selected. A branch
// that returns early leaves the earlier rows in place.
void frmCompraBuscarRemito::buscar()
{
    if (!m_remito || ui->cboCliente->currentIndex() < 0) return;
    const int prov = ui->cboCliente->currentData().toInt();
    // 0 replaces the user's branch when Check1 is ticked.
    const int suc = ui->Check1->isChecked() ? 0 : CurrentUser().usuSucursal;
    QTreeWidget* l = ui->ListView1;
    if (ui->Option3->isChecked()) {
        // An unset quantity falls back to the first entry, so the query does not receive the 0
        // that empty combo data converts to.
        if (ui->txtUltimos->currentIndex() < 0) ui->txtUltimos->setCurrentIndex(0);
        m_remito->setGrillaBuscarUltimos(prov, ui->txtUltimos->currentData().toInt(), vAccion, suc, l);
    } else if (ui->Option4->isChecked()) {
        m_remito->setGrillaBuscarPorUsuario(prov, CurrentUser().usuNomUsuario.trimmed(), vAccion, suc, l);
    } else if (ui->Option1->isChecked() || ui->Option2->isChecked()) {
        QDate desde, hasta;
        // Each box is paired with the variable it fills, so one loop checks both and stops at the
        // first bad date with the focus on it.
        for (auto [txt, out] : {std::pair{ui->txtFecDesde, &desde}, std::pair{ui->txtFecHasta, &hasta}})
            if (!parseDate(typedDateText(txt->text()), out)) {
                MsgBox(QString::fromUtf8("El campo FECHA debe ser una fecha válida"), vbCritical, QStringLiteral("Campo Obligatorio"));
                txt->setFocus();
                return;
            }
        // The flag is 1 for Option1 and 0 for Option2.
        m_remito->setGrillaBuscarPorFecha(prov, desde, hasta, vAccion, ui->Option1->isChecked() ? 1 : 0, suc, l);
    } else if (ui->Option5->isChecked()) {
        // 0 stands for no product chosen yet; a name typed in txtProd is not enough until an entry
        // or a code has set the id.
        if (ProductoId == 0) return;
        m_remito->setGrillaBuscarPorProducto(prov, ProductoId, vAccion, suc, l);
    } else {
        if (!IsNumeric(ui->txtNroDesde->text())) {
            MsgBox(QString::fromUtf8("El campo NRO. debe ser un número"), vbCritical, QStringLiteral("Campo Obligatorio"));
            ui->txtNroDesde->setFocus();
            return;
        }
        // The number goes on as trimmed text, not as an int, once it has passed the numeric test.
        m_remito->setGrillaBuscarNroDesdeHasta(prov, ui->txtNroDesde->text().trimmed(), vAccion, suc, l);
    }
}

void frmCompraBuscarRemito::btnAccion()
{
    if (!MainFunctions().ValidarCbo(ui->cboCliente, QStringLiteral("proveedor"))) return;
    QTreeWidget* l = ui->ListView1;
    QTreeWidgetItem* it = l->currentItem();
    if (l->topLevelItemCount() == 0 || !it) return;
    const int remito = ListViewItemId(it);
    // Kept as a position counted from 1, because the search at the end may replace the list's
    // items and leave this pointer dangling.
    const int posicion = l->indexOfTopLevelItem(it) + 1;
    auto& reg = WindowRegistry::instance();
    switch (vAccion) {
    // Editing and deleting open the same window, which receives vAccion to tell them apart.
    case Editar:
    case Eliminar:
        reg.open(QStringLiteral("frmCompraCargarRemito"), false,
                 {{"vAccion", vAccion}, {"intRemitoId", remito},
                  {"caption", vAccion == Editar ? QStringLiteral("Editar") : QStringLiteral("Eliminar Remito")}},
                 WindowRegistry::Show::Modal);
        break;
    case Etiquetas:
        reg.open(QStringLiteral("frmCompraImprimirEtiquetas"), false, {{"RemitoId", remito}}, WindowRegistry::Show::Modal);
        break;
    // The remaining values open a report on the same remito and differ only in the report file,
    // which has its own name for PreNotas.
    default:
        reg.open(QStringLiteral("frmAppShowReportById"), false,
                 {{"pasarParametros", remito},
                  {"strReportName", vAccion == PreNotas ? QStringLiteral("rptComprasPreNotasRecibidasByRemId.rpt")
                                                        : QStringLiteral("rptComprasRemito.rpt")},
                  {"strFormCaption", QStringLiteral("Remito de Compra")}},
                 WindowRegistry::Show::Modal);
    }
    buscar();
    // Selects the same position again if it still exists. With row 3 of 5 deleted, posicion is 3
    // and index 2 is now the row that followed it; with row 5 deleted, only 4 remain and nothing
    // is reselected.
    if (posicion > 0 && l->topLevelItemCount() >= posicion) {
        l->setCurrentItem(l->topLevelItem(posicion - 1));
        l->scrollToItem(l->currentItem());
    }
}

} // namespace qv
