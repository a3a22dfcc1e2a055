/*
 * Lets a supervisor mark held product lines from a two-entry list that floats over the grid, then
 * sends the marks together. initForm builds a fresh clsAppVentasTablero, whose rsProductos
 * recordset is the state the other steps share. abrirLista notes the clicked row in m_fila, elegir
 * writes the choice into that row, and guardar sends the marks and goes back to initForm.
 * abrirLista and elegir need initForm to have run first.
 */
#include "switchboards/frmTableroAutorizarProductos.h"
#include "ui_frmTableroAutorizarProductos.h"

#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Skin.h"
#include "core/WaitCursor.h"
#include "core/DocumentGridModel.h"
#include "switchboards/clsAppVentasTablero.h"

#include <QHeaderView>
#include <QShowEvent>

namespace qv {

frmTableroAutorizarProductos::frmTableroAutorizarProductos(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmTableroAutorizarProductos>())
{
    ui->setupUi(this);
    ui->List1->setVisible(false);
    auto* a = new QListWidgetItem(QStringLiteral("AUTORIZAR"), ui->List1);
    // The item's data is the code elegir stores in AutorizarId (1 here, 2 for the other entry);
    // its text goes into the visible cell.
    a->setData(Qt::UserRole, 1);
    auto* r = new QListWidgetItem(QStringLiteral("RECHAZAR"), ui->List1);
    r->setData(Qt::UserRole, 2);
    // A click on a line's "Autorizar" cell stands for the cell's button.
    connect(ui->DataGrid1, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (!i.isValid() || !m_tablero || !m_tablero->rsProductos) return;
        if (i.column() == m_tablero->rsProductos->fieldIndex(QStringLiteral("Autorizar"))) runGuarded([this, i] { abrirLista(i.row()); });
    });
    connect(ui->List1, &QListWidget::itemClicked, this, [this] { runGuarded([this] { elegir(); }); });
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([this] { guardar(); }); });
    connect(ui->cmdLimpiar, &QPushButton::clicked, this, [this] { runGuarded([this] { initForm(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
}

frmTableroAutorizarProductos::~frmTableroAutorizarProductos() = default;

void frmTableroAutorizarProductos::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A window hidden and shown again keeps its unsent marks, because only the first show loads
    // the grid.
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([this] { initForm(); });
}

void frmTableroAutorizarProductos::initForm()
{
    WaitCursor wait;
    applyUserSkin(this);
    ui->List1->setVisible(false);
    // No row is chosen until abrirLista sets one; elegir ignores a negative row.
    m_fila = -1;
    m_tablero = std::make_unique<clsAppVentasTablero>();
    m_tablero->IniciaGrillaProductosAutorizar(ui->DataGrid1);
}

void frmTableroAutorizarProductos::abrirLista(int row)
{
    const Recordset& rs = *m_tablero->rsProductos;
    if (row < 0 || row >= rs.RecordCount()) return;
    m_fila = row;
    const int col = rs.fieldIndex(QStringLiteral("Autorizar"));
    QTableView* g = ui->DataGrid1;
    const QRect celda = g->visualRect(g->model()->index(row, col));
    // visualRect answers in the viewport's coordinates, so the corner is mapped to the dialog
    // before the list is placed under the cell.
    const QPoint arriba = g->viewport()->mapTo(this, celda.bottomLeft());
    ui->List1->setGeometry(arriba.x(), arriba.y(), celda.width(), twipsToPixels(850));
    ui->List1->setVisible(!ui->List1->isVisible());
    if (!ui->List1->isVisible()) return;
    const QString actual = CStr(rs.at(row, col)).trimmed();
    // Cleared first, so that a line without a decision opens the list with nothing marked.
    ui->List1->setCurrentItem(nullptr);
    for (int i = 0; i < ui->List1->count(); ++i)
        if (ui->List1->item(i)->text() == actual) ui->List1->setCurrentRow(i);
    ui->List1->raise();
}

void frmTableroAutorizarProductos::elegir()
{
    Recordset& rs = *m_tablero->rsProductos;
    QListWidgetItem* it = ui->List1->currentItem();
    if (it && m_fila >= 0 && m_fila < rs.RecordCount()) {
        // Code and text are written together, so the cell shows the decision that is stored beside
        // it.
        rs.setAt(m_fila, rs.fieldIndex(QStringLiteral("AutorizarId")), it->data(Qt::UserRole).toInt());
        rs.setAt(m_fila, rs.fieldIndex(QStringLiteral("Autorizar")), it->text());
        if (DocumentGridModel* m = m_tablero->productosModel()) m->refresh();
    }
    ui->List1->setVisible(false);
}

void frmTableroAutorizarProductos::guardar()
{
    QVariant res;
    {
        WaitCursor wait;
        res = m_tablero->setProductosAutorizar();
    }
    // The server answers how many lines it decided, or -20 without the right to decide.
    const int n = res.isValid() && !res.isNull() ? CLng(res) : 0;
    // The system's own words, then how many held lines were decided.
    if (n > 0) MsgBox(QStringLiteral("Productos Actualizados\nRenglones decididos: %1").arg(n), vbInformation);
    else if (n == -20) MsgBox(QStringLiteral("No tiene permiso para realizar esta operación"), vbCritical);
    // Runs whatever the answer was, so the grid shows the lines as they are read now, not the
    // marks made before.
    initForm();
}

} // namespace qv
