/*
 * Edits the extra barcodes of one product in a dialog: initForm loads them into a grid, typing and
 * the Delete key change only the table in memory, and the save button writes it through
 * saveBarcodes. vProdId must be set before initForm, which uses it for loading and creates the
 * m_stock object that saving relies on.
 */
#include "stock/tools/frmStockBarcodes.h"
#include "ui_frmStockBarcodes.h"

#include "core/EscapeGuard.h"
#include "core/MessageBox.h"
#include "products/clsAppStock.h"
#include "stock/StockGrid.h"
#include "stock/tools/StockToolsReports.h"
#include "stock/tools/ToolsGrid.h"

#include <QKeyEvent>
#include <QTimer>

namespace qv {

frmStockBarcodes::frmStockBarcodes(QWidget* parent) : StockDialog(parent), ui(std::make_unique<Ui::frmStockBarcodes>())
{
    ui->setupUi(this);
    // Closing the dialog deletes it, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] {
        runGuarded([this] {
            // Moving the focus to the grid makes an open cell editor hand over its text, so the
            // barcode being typed is saved too.
            ui->DataGrid1->setFocus();
            const int rta = m_stock->saveBarcodes(vProdId);
            if (rta > 0) {
                markEscapeGuardClean(this); // the codes shown are the ones stored
                MsgBox(QStringLiteral("Códigos guardados correctamente"), vbInformation);
            }
            else if (rta == -20) MsgBox(stock::sinPermiso(), vbCritical);
            else if (rta == -2) MsgBox(QStringLiteral("ERROR EN LA ACTUALIZACIÓN: un código de barras pertenece a otro producto"), vbCritical);
            else MsgBox(QStringLiteral("ERROR EN LA ACTUALIZACIÓN: ") + QString::number(rta), vbCritical);
        });
    });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::close);
    ui->DataGrid1->installEventFilter(this);
}

frmStockBarcodes::~frmStockBarcodes() = default;

void frmStockBarcodes::initForm()
{
    m_stock = std::make_unique<clsAppStock>();
    m_stock->IniciaGrillaBarcodes(ui->DataGrid1, vProdId);
    // A last empty line takes a new barcode; once typed into, another one follows.
    m_stock->rsBarcodes->appendRow(QVariantList{QVariant(), QString()});
    stock::refreshToolsGrid(ui->DataGrid1);
    if (auto* m = qobject_cast<stock::ToolsGridModel*>(ui->DataGrid1->model())) {
        m->commit = [this](int row, int, const QVariant& v) {
            // Only text in the last line calls for another one. The row is appended from the event
            // loop, after the edit in progress has been stored, because the model is still inside
            // it when commit runs.
            if (row == m_stock->rsBarcodes->RecordCount() - 1 && !v.toString().trimmed().isEmpty())
                QTimer::singleShot(0, this, [this] {
                    m_stock->rsBarcodes->appendRow(QVariantList{QVariant(), QString()});
                    stock::refreshToolsGrid(ui->DataGrid1);
                });
            return QVariant(v.toString());
        };
    }
}

bool frmStockBarcodes::eventFilter(QObject* o, QEvent* e)
{
    if (o == ui->DataGrid1 && e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete
       ) {
        const int row = stock::currentGridRow(ui->DataGrid1);
        if (row >= 0 && m_stock) {
            m_stock->deleteBarcodes(row);
            stock::refreshToolsGrid(ui->DataGrid1);
        }
        return true;
    }
    return StockDialog::eventFilter(o, e);
}

} // namespace qv
