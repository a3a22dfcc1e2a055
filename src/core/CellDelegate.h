#pragma once
#include <QStyledItemDelegate>

#include <functional>

namespace qv {

// The role through which a grid model tells the cell delegate that a column holds numbers and
// how they are typed: a NumberInput value (core/InputBoxes.h); no value for other columns.
constexpr int NumberRuleRole = Qt::UserRole + 0x4e52;
// The role through which a grid model names a percentage column (a discount, a bonus): the message
// that refuses a value of 100 or more, as the percentage box of its entry strip refuses it.
constexpr int PercentLimitRole = Qt::UserRole + 0x4e53;

// The delegate of the program's grids. A number typed into a cell of a number column is read by
// the core parser before the model sees it: a text that is not one is refused, the cell keeps its
// value, and the message is shown once the grid has finished with the editor, which then opens
// again on the cell; so is a percentage of 100 or more in a percentage column. A message asked for while the grid commits an editor (by the model itself)
// waits likewise: a message box opened inside the commit let the grid close an editor it was
// still using. Numbers of number columns are shown in the amount form ("1.234,50").
class CellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The editor of a number cell checks its keys as a number box does: a key that cannot make a
    // number is refused alone, the editor staying open with what was typed.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    QString displayText(const QVariant& value, const QLocale& locale) const override;
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
};

// The number rule of a column of that type: whole numbers for integer types, decimals for
// floating and currency types, none for others.
QVariant numberRuleForType(QMetaType type);

// Whether a grid is committing a cell editor now (messages asked meanwhile are shown after it).
bool committingCell();
// Shows a message once the present commit of a cell is over, then runs `then`; the same text
// pending is shown once.
void showAfterCommit(const QString& text, int style, std::function<void()> then = {}, const QString& title = QString());

} // namespace qv
