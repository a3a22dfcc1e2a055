/*
 * Assigns a user one point of sale per cost centre, plus one electronic point of sale. The grid
 * shows the table held by m_usuario, and List1 floats over it as the drop-down of the "Punto
 * Venta" cells. The event filter decides when the list opens or closes, DataGrid1_ButtonClick
 * places and filters it for a row and remembers that row in m_row, and List1_MouseUp writes the
 * choice back to it. Choices stay in the table until Command3 stores them.
 */
#include "login/frmHerrUsuariosPuntoVenta.h"
#include "core/clsMainFunctions.h"
#include "core/Numbers.h"
#include "core/modConect.h"
#include "login/LoginWindows.h"
#include "ui_frmHerrUsuariosPuntoVenta.h"

#include "core/CellDelegate.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace qv {

namespace {

// The drop-down button at the right end of a "Punto Venta" cell.
QRect dropButton(const QRect& cell)
{
    // QRect::right() is the last pixel inside the cell, hence the + 1. A cell from x 0, 100 wide
    // and 20 high, has right 99 and a button 18 wide covering x 82 to 99.
    const int w = std::min(cell.height(), 18);
    return QRect(cell.right() - w + 1, cell.top(), w, cell.height());
}

// The "Punto Venta" cells show their drop-down button; the text keeps the rest of the cell.
class DropButtonDelegate : public CellDelegate {
public:
    using CellDelegate::CellDelegate;
    // Draws the cell in the narrowed rectangle first, then the button and its arrow beside it. The
    // click test in eventFilter uses the same dropButton, so the drawn button and the active area
    // stay equal.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect button = dropButton(option.rect);
        QStyleOptionViewItem text = option;
        text.rect.setRight(button.left() - 1);
        CellDelegate::paint(painter, text, index);
        // An option may come without a widget; the application's style then does the drawing.
        QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        QStyleOptionButton b;
        b.rect = button;
        b.state = QStyle::State_Enabled | QStyle::State_Raised;
        style->drawControl(QStyle::CE_PushButton, &b, painter, option.widget);
        QStyleOption arrow;
        // Four pixels are kept free on each side: an 18 by 20 button leaves 10 by 12 for the
        // arrow.
        arrow.rect = button.adjusted(4, 4, -4, -4);
        arrow.state = QStyle::State_Enabled;
        arrow.palette = option.palette;
        style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter, option.widget);
    }
};

} // namespace

frmHerrUsuariosPuntoVenta::frmHerrUsuariosPuntoVenta(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmHerrUsuariosPuntoVenta>())
{
    ui->setupUi(this);
    ui->List1->hide();
    ui->List1->installEventFilter(this);
    connect(ui->Command3, &QPushButton::clicked, this, &frmHerrUsuariosPuntoVenta::Command3_Click);
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::reject);
    // Only a click on a cell's drop-down button (or its keys, F4 and Alt+Down) opens the list.
    ui->DataGrid1->viewport()->installEventFilter(this);
    // Mouse events of a Qt item view arrive at its viewport but key events at the view itself, so
    // both need the filter.
    ui->DataGrid1->installEventFilter(this);
    connect(ui->List1, &QListWidget::itemClicked, this, &frmHerrUsuariosPuntoVenta::List1_MouseUp);
}

frmHerrUsuariosPuntoVenta::~frmHerrUsuariosPuntoVenta() = default;

void frmHerrUsuariosPuntoVenta::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

// Serves three objects: the list (focus loss and keys), the grid's viewport (mouse) and the grid
// (keys). Returning true keeps the event from its target; whatever is not handled goes on to
// QDialog.
bool frmHerrUsuariosPuntoVenta::eventFilter(QObject* obj, QEvent* ev)
{
    if (obj == ui->List1 && ev->type() == QEvent::FocusOut) {
        // A press on the grid takes the focus before the grid sees it: a press on the button
        // that showed the list hides it, and its release must not show it again.
        m_hiddenByPress = ui->List1->isVisible() && static_cast<QFocusEvent*>(ev)->reason() == Qt::MouseFocusReason;
        ui->List1->hide();
    }
    if (obj == ui->List1 && ev->type() == QEvent::KeyPress) {
        // The list's keys: Enter chooses, Escape and F4 close it unchanged.
        auto* k = static_cast<QKeyEvent*>(ev);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            List1_MouseUp();
            ui->DataGrid1->setFocus();
            return true;
        }
        if (k->key() == Qt::Key_Escape || k->key() == Qt::Key_F4) {
            ui->List1->hide();
            ui->DataGrid1->setFocus();
            return true;
        }
    }
    if (obj == ui->DataGrid1->viewport() && ev->type() == QEvent::MouseButtonPress) {
        // Hands the mark from the focus loss to this press and resets it, so it counts for one
        // click only. With the list open for row 2, a press on that row's button hides it and sets
        // the mark; the release finds row 2 again and leaves it closed. On row 3's button, the
        // release opens the list for row 3.
        m_toggledOff = m_hiddenByPress;
        m_hiddenByPress = false;
    }
    if (obj == ui->DataGrid1->viewport() && ev->type() == QEvent::MouseButtonRelease) {
        auto* m = static_cast<QMouseEvent*>(ev);
        const QModelIndex at = ui->DataGrid1->indexAt(m->position().toPoint());
        const bool off = m_toggledOff;
        m_toggledOff = false;
        if (m->button() == Qt::LeftButton && at.isValid() && dropButton(ui->DataGrid1->visualRect(at)).contains(m->position().toPoint()) &&
            at.column() == puntoVentaColumn()) {
            // Makes the clicked cell current, so F4 or Alt+Down afterwards act on the same row.
            ui->DataGrid1->setCurrentIndex(at);
            if (!off || at.row() != m_row) DataGrid1_ButtonClick(at);
            return true;
        }
    }
    if (obj == ui->DataGrid1 && ev->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(ev);
        const QModelIndex at = ui->DataGrid1->currentIndex();
        if ((k->key() == Qt::Key_F4 || (k->key() == Qt::Key_Down && (k->modifiers() & Qt::AltModifier))) && at.isValid() &&
            at.column() == puntoVentaColumn()) {
            DataGrid1_ButtonClick(at);
            return true;
        }
    }
    return QDialog::eventFilter(obj, ev);
}

int frmHerrUsuariosPuntoVenta::puntoVentaColumn() const
{
    RecordsetPtr rs = m_usuario.puntosVenta();
    // Without a table the answer is -1, which no valid index has as its column, so clicks and keys
    // are then left to the grid.
    return rs ? rs->fieldIndex(QStringLiteral("Punto Venta")) : -1;
}

void frmHerrUsuariosPuntoVenta::initForm()
{
    clsMainFunctions& f = MainFunctions();
    // Must come first: the user's branch read here selects the points of sale fetched below.
    m_usuario.load(vUsuarioId);
    ui->txtUsuario->setText(m_usuario.usuNomUsuario);
    m_usuario.IniciaGrillaPuntosVta(ui->DataGrid1, vUsuarioId);
    // The type check keeps a second initForm from creating another delegate. The view does not own
    // its delegates; the grid as parent deletes this one.
    if (const int c = puntoVentaColumn(); c >= 0 && !dynamic_cast<DropButtonDelegate*>(ui->DataGrid1->itemDelegateForColumn(c)))
        ui->DataGrid1->setItemDelegateForColumn(c, new DropButtonDelegate(ui->DataGrid1));
    f.llenaLst(ui->List1, QStringLiteral("getVentasPuntoVentaBySucId"), QVariantList{m_usuario.usuSucursal});
    // Each row's list offers only the points of sale of its own cost centre.
    m_centroDelPunto.clear();
    Recordset puntos = CallProcedureRecordset(QStringLiteral("getVentasPuntoVentaBySucId"), {m_usuario.usuSucursal});
    // Maps each point of sale to its cost centre, for the filter applied when the list opens.
    for (puntos.MoveFirst(); !puntos.eof(); puntos.MoveNext())
        m_centroDelPunto.insert(CLng(puntos[QStringLiteral("pvtPuntoVentaId")]), CLng(puntos[QStringLiteral("cenCentroCostoId")]));
    f.llenacbo(ui->cboElectronico, QStringLiteral("getVentasPuntoVentaElectronicos"));
    ui->cboElectronico->addItem(QStringLiteral("-- NINGUNO --"), 0);
    // The "none" entry, with value 0, was added last, so it is at count - 1: index 3 after three
    // electronic points. It is the starting choice before the user's stored point is looked up.
    ui->cboElectronico->setCurrentIndex(ui->cboElectronico->count() - 1);
    auto* none = new QListWidgetItem(QStringLiteral("-- SIN PUNTO DE VENTA --"));
    // Value 0 marks the entry that takes the point of sale away from a row; the filter by cost
    // centre lets it through for every row.
    none->setData(Qt::UserRole, 0);
    ui->List1->addItem(none);
    ui->List1->setCurrentItem(none);
    f.setComboBox(ui->cboElectronico, m_usuario.getPtoVtaElectronico(vUsuarioId));
}

// Opens the list under the given cell, or closes it when it is already open. Cells of other
// columns are ignored.
void frmHerrUsuariosPuntoVenta::DataGrid1_ButtonClick(const QModelIndex& index)
{
    RecordsetPtr rs = m_usuario.puntosVenta();
    if (!rs || !index.isValid() || rs->fieldName(index.column()) != QLatin1String("Punto Venta")) return;
    m_row = index.row();
    QTableView* grid = ui->DataGrid1;
    const QRect cell = grid->visualRect(index);
    // The cell's rectangle is in viewport coordinates, while the list is placed in those of the
    // form.
    const QPoint under = grid->viewport()->mapTo(this, cell.bottomLeft());
    // The list shows every point of sale the room below the row allows (never less than its
    // 650 twips), as wide as its longest name.
    QListWidget* list = ui->List1;
    const int rows = qMax(1, list->count());
    // An empty list has no row to measure and Qt answers -1, so the font height takes over.
    const int rowHeight = qMax(list->sizeHintForRow(0), list->fontMetrics().height());
    const int frame = 2 * list->frameWidth();
    const int room = height() - under.y() - 8;
    // The division gives 43 pixels as the least height. Ten rows of 16 plus a frame of 2 need 162;
    // with room for 120 the list gets 120 and scrolls, and with room for 30 it still gets 43.
    const int high = qMax(int(650 / 15), qMin(rows * rowHeight + frame, room));
    const int wide = qMin(qMax(cell.width(), list->sizeHintForColumn(0) + frame + list->verticalScrollBar()->sizeHint().width()),
                          width() - under.x() - 8);
    list->setGeometry(under.x(), under.y(), wide, high);
    if (ui->List1->isVisible()) {
        ui->List1->hide();
        return;
    }
    const int centro = rs->at(m_row, 0).toInt();
    for (int i = 0; i < ui->List1->count(); ++i) {
        const int punto = ui->List1->item(i)->data(Qt::UserRole).toInt();
        // A point whose centre is unknown falls back to the row's own centre and stays visible.
        // For a row of centre 4, a point mapped to 4 is shown and one mapped to 5 is hidden.
        ui->List1->item(i)->setHidden(punto != 0 && m_centroDelPunto.value(punto, centro) != centro);
    }
    ui->List1->show();
    // Column 2 holds the name shown in the cell, used here to start the list on the row's present
    // choice.
    const QString text = rs->at(m_row, 2).toString();
    for (int i = 0; i < ui->List1->count(); ++i)
        if (ui->List1->item(i)->text() == text) ui->List1->setCurrentRow(i);
    ui->List1->raise();
    // The list needs the focus: its keys reach the filter only then, and losing the focus is what
    // closes it on a click elsewhere.
    ui->List1->setFocus();
}

// Puts the current entry into the row the list was opened for, on a click or on Enter. The bounds
// check covers a list with no row behind it; the list is hidden in either case.
void frmHerrUsuariosPuntoVenta::List1_MouseUp()
{
    RecordsetPtr rs = m_usuario.puntosVenta();
    QListWidgetItem* it = ui->List1->currentItem();
    if (rs && it && m_row >= 0 && m_row < rs->RecordCount()) {
        // Name and id must change together: column 2 is what the cell shows, column 3 the id that
        // belongs to it.
        rs->setAt(m_row, 2, it->text());
        rs->setAt(m_row, 3, it->data(Qt::UserRole).toInt());
        // Handing the table to the model again makes the grid show the new value.
        if (auto* model = qobject_cast<RecordsetModel*>(ui->DataGrid1->model())) model->setRecordset(rs);
    }
    ui->List1->hide();
}

void frmHerrUsuariosPuntoVenta::Command3_Click()
{
    runGuarded([this] {
        if (!MainFunctions().ValidarCbo(ui->cboElectronico, QStringLiteral("Punto de venta electrónico"))) return;
        // Only the user and the electronic point are passed; the rows chosen in the grid are in
        // m_usuario's own table, so the call must go to this same object.
        const int rta = m_usuario.updatePuntosVentas(vUsuarioId, MainFunctions().GetCboValor(ui->cboElectronico));
        // A failure has been shown by now, and the form stays open with the choices still in the
        // table.
        if (!checkAdminResult(rta)) return;
        accept();
    });
}

} // namespace qv
