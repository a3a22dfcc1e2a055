/*
 * Loads a stored procedure's result into a grid and later turns that same result into the bytes of
 * a text file. The four public loaders differ just in caption and procedure name and share one
 * routine, which leaves the table in the grid's model. The export reads it back from there, so a
 * loader has to run first; a grid without an open table gives no bytes.
 */
#include "reports/clsAppExport.h"
#include "core/Cp1252.h"
#include "core/Recordset.h"
#include "core/modConect.h"

#include <QGroupBox>
#include <QSaveFile>
#include <QTableView>

namespace qv {

void clsAppExport::load(QTableView* grid, const QString& caption, const QString& procedure)
{
    grid->setProperty("caption", caption);
    if (auto* box = qobject_cast<QGroupBox*>(grid->parentWidget())) box->setTitle(caption);
    auto rs = std::make_shared<Recordset>();
    CallProcedureRecordset(*rs, procedure, QVariantList{});
    // The model is made once, with the grid as its parent, and reused by later loads, which just
    // swap its recordset.
    auto* model = qobject_cast<RecordsetModel*>(grid->model());
    if (!model) {
        model = new RecordsetModel(grid);
        grid->setModel(model);
    }
    model->setRecordset(rs);
    grid->resizeColumnsToContents();
}

void clsAppExport::regimenVenta(QTableView* grid)
{
    load(grid, QStringLiteral("Reg. Inf. Venta"), QStringLiteral("contaGetRegInformacionVentaShow"));
}

void clsAppExport::regimenVentaDetalle(QTableView* grid)
{
    load(grid, QStringLiteral("Reg. Inf. Venta"), QStringLiteral("contaGetRegInformacionVentaDetalleShow"));
}

void clsAppExport::regimenCompra(QTableView* grid)
{
    load(grid, QStringLiteral("Reg. Inf. Compra"), QStringLiteral("contaGetRegInformacionCompraShow"));
}

void clsAppExport::regimenCompraDetalle(QTableView* grid)
{
    load(grid, QStringLiteral("Reg. Inf. Compra"), QStringLiteral("contaGetRegInformacionCompraDetalleShow"));
}

QByteArray clsAppExport::fileBytes(QTableView* grid)
{
    QByteArray out;
    auto* model = grid ? qobject_cast<RecordsetModel*>(grid->model()) : nullptr;
    const RecordsetPtr rs = model ? model->recordset() : nullptr;
    if (!rs || !rs->isOpen()) return out;
    for (int row = 0; row < rs->RecordCount(); ++row) {
        QString line;
        for (int col = 0; col < rs->fieldCount(); ++col) {
            const QVariant v = rs->at(row, col);
            if (!v.isNull()) line += v.toString();
        }
        out += toCp1252(line);
        out += "\r\n";
    }
    return out;
}

bool clsAppExport::exportFile(QTableView* grid, const QString& strFilePath, QString* error)
{
    const QByteArray bytes = fileBytes(grid);
    QSaveFile file(strFilePath);
    // A short write counts as a failure too, and the && chain keeps commit() from running after
    // one.
    bool ok = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    ok = ok && file.commit();
    if (!ok) {
        if (error) *error = file.errorString();
        file.cancelWriting();
    }
    // Runs after a failed export as well; the guards cover a missing grid, a missing model and an
    // empty one.
    if (grid && grid->model() && grid->model()->rowCount() > 0) grid->setCurrentIndex(grid->model()->index(0, 0));
    return ok;
}

} // namespace qv
