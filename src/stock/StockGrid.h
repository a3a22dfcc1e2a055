#pragma once
#include "core/Recordset.h"

#include <QMap>
#include <QSet>

class QTableView;

namespace qv::stock {

// The model the lookup grids bind: a recordset's rows, with captions and right alignment set
// per column by the window (the recordset's field names are the default captions).
class StockGridModel : public RecordsetModel {
    Q_OBJECT
public:
    using RecordsetModel::RecordsetModel;
    void setCaption(int col, const QString& caption);
    void setRightAligned(int col, bool right = true);
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

private:
    QMap<int, QString> m_captions;
    QSet<int> m_right;
};

// Binds rows to a grid through a new StockGridModel (the grid's previous model is released),
// read-only, whole rows selected; returns the model.
StockGridModel* bindGrid(QTableView* grid, RecordsetPtr rs);
// The model a grid shows when bindGrid bound it; nullptr otherwise.
StockGridModel* gridModel(const QTableView* grid);
// Column widths are given in twips, as the window designs give them (15 twips a pixel).
void setColumnWidthTwips(QTableView* grid, int col, int twips);
// The grid's current row (-1 when there is none).
int currentGridRow(const QTableView* grid);
// The recordset's column of that name, -1 when absent.
int columnByName(const Recordset& rs, const QString& name);

} // namespace qv::stock
