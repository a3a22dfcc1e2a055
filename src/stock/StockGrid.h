#pragma once
#include "core/Currency.h"
#include "core/DocumentGridModel.h"
#include "core/Recordset.h"

#include <QHash>
#include <QMap>
#include <QSet>

#include <functional>

class QTableView;

namespace qv::stock {

// Amounts and quantities as the stock and switchboard grids show them: one grouped form with two
// decimals at least and the four stored at most ("10.400,00", "2,125"); other values as they are.
QVariant gridNumberText(const QVariant& v);
QString gridNumberText(Currency c);

// A document's lines whose quantity columns show in that form (amount columns keep the
// session's amount format of DocumentGridModel::setAmountFormat).
class LineGridModel : public DocumentGridModel {
    Q_OBJECT
public:
    using DocumentGridModel::DocumentGridModel;
    void setQuantityFormat(const QString& field) { m_quantity.insert(field.toLower()); }
    // A cell of `field` emptied by the clerk takes the value `blank` gives for its row, when that
    // value is valid (else the blank is read as the cell reads any text).
    void setBlankValue(const QString& field, std::function<QVariant(int row)> blank) { m_blank.insert(field.toLower(), std::move(blank)); }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    QSet<QString> m_quantity;
    QHash<QString, std::function<QVariant(int)>> m_blank;
};

// The model the lookup grids bind: a recordset's rows, with captions and right alignment set
// per column by the window (the recordset's field names are the default captions). Fractional
// numbers show as gridNumberText.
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
