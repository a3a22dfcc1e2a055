#pragma once
#include "core/Recordset.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSet>
#include <QString>

#include <functional>

class QTableView;

namespace qv {

// An in-memory table of a document object (the lines of an order, a delivery note, a purchase
// invoice...) shown in a grid: the column captions are the field names; cells of locked columns
// cannot be edited; amount columns are shown in the amount format; the grid's current row is the table's current row. Edits in the grid write straight
// into the table (the entry forms recompute the line themselves). Button columns ("E", "B") are
// grid-only columns after the table's fields and emit buttonClicked.
class DocumentGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DocumentGridModel(RecordsetPtr rs, QObject* parent = nullptr);

    RecordsetPtr recordset() const { return m_rs; }
    void setLocked(const QString& field, bool locked = true);
    bool isLocked(const QString& field) const { return m_locked.contains(field.toLower()); }
    void setAmountFormat(const QString& field) { m_amount.insert(field.toLower()); }
    void setRightAligned(const QString& field) { m_right.insert(field.toLower()); }
    void setTwoDecimals(const QString& field) { m_twoDecimals.insert(field.toLower()); }
    // How numbers typed into a field are read (NumberInput rules), for fields whose table type
    // does not say it (variant columns); typed fields follow their type.
    void setNumberRule(const QString& field, int rules) { m_rules.insert(field.toLower(), rules); }
    // A percentage field (a discount, a bonus): typed as a number without sign, and a value of
    // 100 or more is refused with `message`, the cell keeping its value (PercentLimitRole).
    void setPercentLimit(const QString& field, const QString& message) { m_percent.insert(field.toLower(), message); }
    // A quantity of the product whose id the row holds in `productField`: typed as
    // reglaCantidadProducto says (whole units unless the product is sold by length, never negative).
    void setProductQuantity(const QString& field, const QString& productField);
    void setButtonColumns(const QStringList& captions);
    const QStringList& buttonColumns() const { return m_buttons; }
    // The table changed outside the grid: show it again.
    void refresh();
    // Asked before a typed value is written into the table (row, field, value): false keeps the
    // cell as it was. After a value is written, cellCommitted names the cell.
    using CommitCheck = std::function<bool(int row, const QString& field, const QVariant& value)>;
    void setCommitCheck(CommitCheck check) { m_check = std::move(check); }

    // Binds a grid to this model (the model becomes the grid's child) and keeps the table's
    // current row on the grid's current row.
    void bind(QTableView* grd);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void buttonClicked(int row, const QString& caption);
    void cellCommitted(int row, const QString& field);

private:
    RecordsetPtr m_rs;
    QSet<QString> m_locked, m_amount, m_right, m_twoDecimals;
    QHash<QString, int> m_rules;
    QHash<QString, QString> m_percent;
    QHash<QString, QString> m_quantityProduct;   // quantity field -> its product id field
    mutable QHash<int, int> m_productRules;      // product id -> its quantity rule, read once
    // The number rule of a product quantity cell, or -1 for a field that is none.
    int productQuantityRule(int row, const QString& field) const;
    QStringList m_buttons;
    CommitCheck m_check;
};

// A width in twips as pixels (15 twips to the pixel).
inline int twipsToPixels(int twips) { return twips / 15; }

// The amount format of the session ("###,###,##0.00" when none was read).
QString sessionAmountFormat();

} // namespace qv
