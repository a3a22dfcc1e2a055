#include "core/CellDelegate.h"

#include "core/InputBoxes.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/WindowAlive.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QSet>
#include <QTimer>

namespace qv {

namespace {

int& commitDepth()
{
    static int depth = 0;
    return depth;
}

QSet<QString>& pendingMessages()
{
    static QSet<QString> pending;
    return pending;
}

struct CommitScope {
    CommitScope() { ++commitDepth(); }
    ~CommitScope() { --commitDepth(); }
};

// The text a cell's editor opened with.
constexpr const char* kOpenedWith = "qvTextoAlAbrir";

QAbstractItemView* viewOf(QWidget* editor)
{
    for (QWidget* w = editor ? editor->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* v = qobject_cast<QAbstractItemView*>(w)) return v;
    return nullptr;
}

} // namespace

QVariant numberRuleForType(QMetaType type)
{
    const int id = type.id();
    if (id == QMetaType::Int || id == QMetaType::LongLong || id == QMetaType::Short) return int(NumberWhole);
    if (id == QMetaType::Double || id == QMetaType::Float || id == qMetaTypeId<Currency>()) return int(NumberDecimals);
    return {};
}

bool committingCell() { return commitDepth() > 0; }

void showAfterCommit(const QString& text, int style, std::function<void()> then, const QString& title)
{
    if (pendingMessages().contains(text)) return;
    pendingMessages().insert(text);
    QTimer::singleShot(0, qApp, [text, style, title, then = std::move(then)] {
        pendingMessages().remove(text);
        MsgBox(text, style, title);
        if (then) then();
    });
}

QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    rememberFormClass(parent);
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    const QVariant rules = index.data(NumberRuleRole);
    if (auto* line = qobject_cast<QLineEdit*>(editor); line && rules.isValid())
        markCellEditor(line, index.model()->headerData(index.column(), Qt::Horizontal).toString(), rules.toInt());
    return editor;
}

void CellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    QStyledItemDelegate::setEditorData(editor, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) line->setProperty(kOpenedWith, line->text());
}

bool CellDelegate::eventFilter(QObject* object, QEvent* event)
{
    // The message of a refused key takes the focus: the editor is neither committed nor closed.
    if (event->type() == QEvent::FocusOut && object->property(kRefusingKeyProperty).toBool()) return false;
    return QStyledItemDelegate::eventFilter(object, event);
}

void CellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    // A window being destroyed takes no typed cell (its objects may be gone already).
    if (formBeingDestroyed(editor)) return;
    CommitScope scope;
    const QVariant rules = index.data(NumberRuleRole);
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (rules.isValid() && line) {
        const QString campo = model->headerData(index.column(), Qt::Horizontal).toString();
        // What the clerk typed is read by the one rule of typed numbers ("2.5" is two and a half),
        // and the model gets it so written; a cell left as it opened is passed on as it stands.
        // A refused key gave the editor back the value it opened with, and that is what it commits.
        QString typed = line->text();
        if (typed != line->property(kOpenedWith).toString()) typed = typedNumberText(typed, rules.toInt());
        if (typed != line->text()) line->setText(typed);
        QString problem = numberProblem(typed, rules.toInt(), campo);
        double valor = 0;
        if (const QString limite = index.data(PercentLimitRole).toString();
            problem.isEmpty() && !limite.isEmpty() && parseNumber(typed, &valor) && valor >= 100)
            problem = limite;
        if (!problem.isEmpty()) {
            // The cell keeps its value; once the grid is done with this editor, the message, then
            // the cell open again for a new number.
            showAfterCommit(problem, vbExclamation,
                            [view = QPointer<QAbstractItemView>(viewOf(editor)), cell = QPersistentModelIndex(index)] {
                                if (!view || !cell.isValid() || !view->isVisible() || !(cell.flags() & Qt::ItemIsEditable)) return;
                                view->setCurrentIndex(cell);
                                view->edit(cell);
                                // The editor opens on the cell's old value, all of it selected, so
                                // that a new number replaces it instead of joining it.
                                if (auto* again = qobject_cast<QLineEdit*>(view->indexWidget(cell))) again->selectAll();
                            });
            return;
        }
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

QString CellDelegate::displayText(const QVariant& value, const QLocale& locale) const
{
    if (isFractionValue(value)) return amountText(value);
    if (value.typeId() == QMetaType::QDate) return formatDate(value.toDate());
    return QStyledItemDelegate::displayText(value, locale);
}

void CellDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Numbers stay on one line; a narrow column elides them instead of breaking them.
    if (index.data(NumberRuleRole).isValid() || isFractionValue(index.data(Qt::DisplayRole)))
        option->features &= ~QStyleOptionViewItem::WrapText;
}

} // namespace qv
