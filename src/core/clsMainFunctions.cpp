/*
 * Shared helpers for Qt forms over stored procedures: they fill and read combos, lists and grids,
 * check and clear input, build XML texts from rows, look up parameters and per-user defaults, and
 * encrypt files. Rows reach the widgets through CallProcedureRecordset, with the first column as
 * the id and the second as the text. The id is kept in Qt::UserRole, where the selection, XML and
 * lookup methods find it again. Event filters pass key and focus events from wired boxes to the
 * one shared instance. Failures mostly surface as Error with a number and a Spanish text, while
 * the form checks and folder creation show a message and return false.
 */
#include "core/clsMainFunctions.h"
#include "core/AppPaths.h"
#include "core/Error.h"
#include "core/ExcelConnection.h"
#include "core/GridFit.h"
#include "core/FormControls.h"
#include "core/InputBoxes.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/XmlText.h"
#include "core/clsCrypto.h"
#include "core/modConect.h"
#include "core/modFunciones.h"

#include <QApplication>
#include <algorithm>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QDomDocument>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QSaveFile>
#include <QSet>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QXmlStreamWriter>
#include <functional>
#include <map>

namespace qv {

// The text last left in a type-ahead combo, shared by the whole program: setComboFilter_LostFocus
// overwrites it for whichever combo loses the focus. It is returned by reference, so callers can
// also write to it.
QString& ComboSearchText()
{
    static QString s;
    return s;
}

clsMainFunctions& MainFunctions()
{
    static clsMainFunctions f;
    return f;
}

namespace {

// Pixels of a grid and the twips of the stored layouts: 15 twips to the pixel.
constexpr double TwipsPerPixel = 15.0;

// The named column (the first one when no name is given) of the first row, or an invalid
// QVariant when there is no row.
QVariant firstRowColumn(const QString& procedure, const QVariantList& args, const QString& column = QString())
{
    // Having no row is a normal outcome here and is answered before MoveFirst, so each caller can
    // put its own default in place of the invalid QVariant.
    Recordset rs = CallProcedureRecordset(procedure, args);
    if (rs.RecordCount() == 0) return {};
    rs.MoveFirst();
    return column.isEmpty() ? rs.value(0) : rs.value(column);
}

QVariant firstValue(const QString& procedure, const QVariantList& args) { return firstRowColumn(procedure, args); }

// Trimmed, then a whole number; Null (or no row) gives 0.
int trimmedInt(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return 0;
    return CLng(CStr(v).trimmed());
}

// Null raises error 94 instead of counting as false, so callers that accept a missing row must
// test for it first. A number is true when it is not zero, so -1 and 1 both give true.
bool toBool(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) throw Error(94, QStringLiteral("Uso no válido de Null"));
    if (v.metaType().id() == QMetaType::Bool) return v.toBool();
    return CDbl(v) != 0;
}

void requiredMessage(const QString& campo)
{
    MsgBox(QStringLiteral("El campo ") + campo.toUpper() + QStringLiteral(" es obligatorio"), vbCritical,
           QStringLiteral("Campo Obligatorio"));
}

// The column a tagForRecord entry names: an int position or a column name.
int columnOf(const Recordset& rs, const QVariant& tag)
{
    const int id = tag.metaType().id();
    // Only a real integer type counts as a position; the string "2" is looked up as a column named
    // 2. Both ways are checked here, so a bad tag raises 3265 before any value is read.
    if (id == QMetaType::Int || id == QMetaType::LongLong || id == QMetaType::Short || id == QMetaType::UInt) {
        const int c = tag.toInt();
        if (c < 0 || c >= rs.fieldCount())
            throw Error(3265, QStringLiteral("No se encontró el elemento en la colección (columna %1).").arg(c));
        return c;
    }
    const int c = rs.fieldIndex(tag.toString());
    if (c < 0) throw Error(3265, QStringLiteral("No se encontró el campo \"%1\".").arg(tag.toString()));
    return c;
}

// How a value becomes attribute text. Rows and Values raise error 94 on Null, while RowsNullAsZero
// writes 0. Values also strips the full stops from the text, as thousands separators.
enum class RowsMode { Rows, RowsNullAsZero, Values };

// One "File" element of the current row.
QString fileElement(const Recordset& rs, const QStringList& tagForXml, const QVariantList& tagForRecord, RowsMode mode)
{
    QString e = QStringLiteral("<File ");
    // tagForRecord sets the number of attributes, and tagForXml supplies the name at the same
    // position. The two lists must therefore run in parallel; a missing name comes out empty and
    // spoils the XML.
    for (int i = 0; i < tagForRecord.size(); ++i) {
        const QVariant v = rs.value(columnOf(rs, tagForRecord[i]));
        QString text;
        if (v.isNull() || !v.isValid()) {
            if (mode != RowsMode::RowsNullAsZero) throw Error(94, QStringLiteral("Uso no válido de Null"));
            text = QStringLiteral("0");
        } else {
            text = CStr(v);
        }
        // The full stops must go before the comma is turned into one, or the new decimal point
        // would be removed too. In Values mode "1.234,50" becomes "1234,50" and then "1234.50";
        // the other modes only change the comma, so "12,5" becomes "12.5".
        if (mode == RowsMode::Values) text.remove(QLatin1Char('.'));
        text.replace(QLatin1Char(','), QLatin1Char('.'));
        e += QLatin1Char(' ') + tagForXml.value(i) + QStringLiteral("=\"") + xmlEscape(text) + QLatin1Char('"');
    }
    e += mode == RowsMode::Values ? QStringLiteral("/>") : QStringLiteral(" />");
    return e;
}

// Joins one File element per row inside ROOT and leaves the recordset at its end. With
// fromFirstRow it rewinds first and answers an empty ROOT when there are no rows; without it, the
// text starts at the row the caller has reached, and rows already passed are left out.
QString rowsXml(Recordset& rs, const QStringList& tagForXml, const QVariantList& tagForRecord, RowsMode mode,
                bool fromFirstRow)
{
    QString rows;
    if (fromFirstRow) {
        if (rs.RecordCount() <= 0) return QStringLiteral("<ROOT></ROOT>");
        rs.MoveFirst();
    }
    while (!rs.eof()) {
        rows += fileElement(rs, tagForXml, tagForRecord, mode);
        rs.MoveNext();
    }
    return QStringLiteral("<ROOT>") + rows + QStringLiteral("</ROOT>");
}

bool listItemSelected(const QListWidgetItem* it)
{
    if (it->flags() & Qt::ItemIsUserCheckable) return it->checkState() == Qt::Checked;
    return it->isSelected();
}

// Paths may come with "\" (as typed by the firm on other machines) or "/".
QString slashes(const QString& path)
{
    QString p = path;
    return p.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// Availability checks by component name, created on first use. Keys are kept in lower case, since
// registerComponent and Comprobar both lower the name before they touch the map.
std::map<QString, std::function<bool()>>& components()
{
    static std::map<QString, std::function<bool()>> m = [] {
        std::map<QString, std::function<bool()>> init;
        // Workbooks are read (ExcelConnection) and written by the program itself.
        init.emplace(QStringLiteral("excel.application"), [] { return true; });
        return init;
    }();
    return m;
}

QString visibleText(bool visible) { return visible ? QStringLiteral("True") : QStringLiteral("False"); }

// Accepts the English and Spanish words in any case, or a number where anything but zero means
// visible. On unreadable text it returns false and leaves *out untouched.
bool parseVisible(const QString& text, bool* out)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || t.compare(QLatin1String("Verdadero"), Qt::CaseInsensitive) == 0) {
        *out = true;
        return true;
    }
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 || t.compare(QLatin1String("Falso"), Qt::CaseInsensitive) == 0) {
        *out = false;
        return true;
    }
    double d = 0;
    if (!parseNumber(t, &d)) return false;
    *out = d != 0;
    return true;
}

} // namespace

// --- Lists, combos and single values ------------------------------------------------------

QVariant clsMainFunctions::GetStoreProcedureRta(Command& cn)
{
    Recordset rs = cn.execute();
    rs.MoveFirst();
    return rs.value(0);
}

// Id 0 means "no choice" and leaves the combo as it was. Use setComboBoxConCero when 0 is a real
// id, or setComboBoxOrNone when a missing id must clear the selection.
void clsMainFunctions::setComboBox(QComboBox* cbo, int intId)
{
    if (intId == 0) return;
    setComboBoxConCero(cbo, intId);
}

// Selects the first item whose data equals the id, and keeps the present selection when none does.
// An item without data reads as 0, so it can match id 0.
void clsMainFunctions::setComboBoxConCero(QComboBox* cbo, int intId)
{
    for (int i = 0; i < cbo->count(); ++i) {
        if (cbo->itemData(i).toInt() == intId) {
            cbo->setCurrentIndex(i);
            return;
        }
    }
}

void clsMainFunctions::setComboBoxOrNone(QComboBox* cbo, const QVariant& id)
{
    // Starts from "nothing selected", so an invalid, Null, zero or unknown id clears the combo
    // instead of leaving an earlier choice on show. The inner loop stops at the first match.
    int i = -1;
    if (id.isValid() && !id.isNull() && id.toInt() != 0)
        for (int k = 0; k < cbo->count() && i < 0; ++k)
            if (cbo->itemData(k).toInt() == id.toInt()) i = k;
    cbo->setCurrentIndex(i);
    if (i < 0 && cbo->isEditable()) cbo->setEditText(QString());
}

void clsMainFunctions::setListBox(QListWidget* cbo, int intId)
{
    if (intId == 0) return;
    for (int i = 0; i < cbo->count(); ++i) {
        if (cbo->item(i)->data(Qt::UserRole).toInt() == intId) {
            cbo->setCurrentRow(i);
            return;
        }
    }
}

// Returns 0 when nothing is selected, which a caller cannot tell apart from a selected item whose
// data is 0.
int clsMainFunctions::GetCboValor(const QComboBox* cbo)
{
    const int i = cbo->currentIndex();
    return i < 0 ? 0 : cbo->itemData(i).toInt();
}

void clsMainFunctions::setComboCantBuscar(QComboBox* cbo)
{
    static const struct { const char* text; int data; } items[] = {
        {"10", 10}, {"20", 20}, {"30", 30}, {"40", 40}, {"Mas de 50", 300}};
    {
        // Adding to an empty combo selects its first item; the selection is made once, at the end.
        const QSignalBlocker block(cbo);
        const int before = cbo->currentIndex();
        for (const auto& it : items) cbo->addItem(QString::fromLatin1(it.text));
        for (int i = 0; i < 5; ++i) cbo->setItemData(i, items[i].data);
        cbo->setCurrentIndex(before);
    }
    // Outside the blocker on purpose: the index was put back to its earlier value, so on a combo
    // that began empty this goes from -1 to 0 and listeners get a single change signal.
    cbo->setCurrentIndex(0);
}

void clsMainFunctions::llenaLst(QListWidget* lst, const QString& sSql, const QVariant& params)
{
    lst->clear();
    Recordset rs;
    CallProcedureRecordset(rs, sSql, params);
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        const QVariant text = rs.value(1);
        // Rows with a Null or empty text are skipped, so the list can hold fewer items than the
        // recordset has rows.
        if (text.isNull() || CStr(text).isEmpty()) continue;
        auto* item = new QListWidgetItem(CStr(text));
        item->setData(Qt::UserRole, CLng(rs.value(0)));
        lst->addItem(item);
    }
    rs.close();
}

// Clears the combo before the query runs, so a failing procedure leaves it empty. Rows are
// collected as loose items and handed over in one batch by flush, which spares the view an update
// for each row.
void clsMainFunctions::llenacbo(QComboBox* combo, const QString& sSql, const QVariant& params)
{
    // Filling raises no selection change; the combo ends with nothing selected.
    const QSignalBlocker block(combo);
    combo->clear();
    Recordset rs;
    CallProcedureRecordset(rs, sSql, params);
    auto* model = qobject_cast<QStandardItemModel*>(combo->model());
    QList<QStandardItem*> items;
    auto flush = [&] {
        // appendRows puts items in column 0 of a standard item model, so the batch is used only
        // when the combo shows that column. The model then owns the items; on the other path
        // addItem copies text and id, and each item has to be deleted here.
        if (model && combo->modelColumn() == 0) {
            if (!items.isEmpty()) model->invisibleRootItem()->appendRows(items);
        } else {
            for (QStandardItem* it : items) {
                combo->addItem(it->text(), it->data(Qt::UserRole));
                delete it;
            }
        }
        items.clear();
        // Inserting into an empty combo selects its first item, so the selection is removed after
        // each hand-over.
        combo->setCurrentIndex(-1);
    };
    try {
        items.reserve(rs.RecordCount());
        for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
            const QVariant text = rs.value(1);
            if (text.isNull() || CStr(text).isEmpty()) continue;
            auto* item = new QStandardItem(CStr(text).trimmed());
            item->setData(CLng(rs.value(0)), Qt::UserRole);
            items << item;
        }
    } catch (...) {
        flush(); // the items read before the failure stay
        throw;
    }
    flush();
}

// Fills a checkable list from the procedure: the second column is the text and the first goes into
// the item key. strChec names an optional column whose nonzero value ticks the row; Null leaves it
// unticked.
void clsMainFunctions::llenaLstView(QTreeWidget* lst, const QString& sSql, const QVariant& params, const QString& strChec)
{
    // One blank column header (3000 twips) on every call, as many as calls were made.
    const int headers = lst->property("qv_columnHeaders").toInt();
    // The count of earlier calls lives in a property on the widget, and clear() below removes rows
    // but not headers. A second call therefore finds 1, widens the list to two columns and sets
    // the header at index 1.
    lst->setColumnCount(headers + 1);
    lst->headerItem()->setText(headers, QStringLiteral(" "));
    lst->setColumnWidth(headers, int(3000 / TwipsPerPixel));
    lst->setProperty("qv_columnHeaders", headers + 1);
    // Report view with check boxes.
    lst->setRootIsDecorated(false);
    lst->setItemsExpandable(false);
    lst->setHeaderHidden(false);
    lst->clear();

    Recordset rs;
    CallProcedureRecordset(rs, sSql, params);
    // The column is resolved once, before any row is added, so a wrong name raises 3265 at this
    // point. -1 means that no check column was asked for.
    const int check = strChec.isEmpty() ? -1 : rs.fieldIndex(strChec);
    if (!strChec.isEmpty() && check < 0)
        throw Error(3265, QStringLiteral("No se encontró el campo \"%1\".").arg(strChec));
    QSet<QString> keys;
    int n = 1;
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        const QVariant text = rs.value(1);
        if (text.isNull() || CStr(text).isEmpty()) continue;
        // The key is "OP-", the id, and a counter that moves only when a check column is given.
        // Ids 7 and 7 give OP-7-1 and OP-7-2 with such a column; without it both give OP-7-1 and
        // the second raises error 35602. ListViewItemId relies on this layout, so change the two
        // together.
        const QString key = QStringLiteral("OP-") + CStr(rs.value(0)) + QLatin1Char('-') + QString::number(n);
        if (keys.contains(key)) throw Error(35602, QStringLiteral("La clave no es única en la colección."));
        keys.insert(key);
        auto* item = new QTreeWidgetItem(lst, QStringList{CStr(text)});
        item->setData(0, Qt::UserRole, key);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        if (check >= 0) {
            const QVariant c = rs.value(check);
            if (!c.isNull() && c.isValid() && CDbl(c) != 0) item->setCheckState(0, Qt::Checked);
            ++n;
        }
    }
    rs.close();
}

QString ListViewItemKey(const QTreeWidgetItem* item)
{
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

// Reads the id back from between the dashes of the key: "OP-7-1" gives 7. A null item has an empty
// key and gives 0.
int ListViewItemId(const QTreeWidgetItem* item)
{
    return ListViewItemKey(item).section(QLatin1Char('-'), 1, 1).toInt();
}

// --- Required fields, clearing and disabling ------------------------------------------------

bool clsMainFunctions::ValidarTxt(QWidget* txt, const QString& campo)
{
    if (!textBoxText(txt).trimmed().isEmpty()) return true;
    requiredMessage(campo);
    txt->setFocus();
    return false;
}

// Tests the current row, not check marks or the number of selected items. Unlike the other two
// checks, it does not move the focus to the control.
bool clsMainFunctions::ValidarLst(QListWidget* cbo, const QString& campo)
{
    if (cbo->currentRow() != -1) return true;
    requiredMessage(campo);
    return false;
}

bool clsMainFunctions::ValidarCbo(QComboBox* cbo, const QString& campo)
{
    if (cbo->currentIndex() != -1) return true;
    requiredMessage(campo);
    cbo->setFocus();
    return false;
}

// Empties text boxes, deselects combos and detaches the models of grids. Other controls keep their
// state.
void clsMainFunctions::LimpiaCtlForm(QWidget* frm)
{
    for (QWidget* w : formControls(frm)) {
        if (isTextBox(w)) {
            setTextBoxText(w, QString());
        } else if (auto* cbo = qobject_cast<QComboBox*>(w)) {
            cbo->setCurrentIndex(-1);
            // Text typed into an editable combo may belong to no item, so it is cleared as well as
            // the index.
            if (cbo->isEditable()) cbo->setEditText(QString());
        } else if (auto* grid = qobject_cast<QTableView*>(w); grid && !qobject_cast<QTableWidget*>(w)) {
            grid->setModel(nullptr);
        }
    }
}

void clsMainFunctions::DeshabilitarCtlForm(QWidget* frm, QWidget* pframe)
{
    // Only direct children of pframe are disabled by this loop; a control nested deeper has
    // another parent and is passed over. The control named Skin1 is exempt.
    for (QWidget* w : formControls(frm))
        if (w->objectName() != QLatin1String("Skin1") && w->parentWidget() == pframe) w->setEnabled(false);
}

// --- Type-ahead combos and numeric text boxes -----------------------------------------------

void clsMainFunctions::setComboFilter_KeyPress(QComboBox* cbo, int KeyAscii)
{
    if (KeyAscii == 13) {
        cbo->setFocus();
        return;
    }
    if (!cbo->isEditable()) {
        cbo->showPopup();
        return;
    }
    // The whole list under the typed text, without taking the keys away from it.
    QCompleter* c = cbo->completer();
    // An editable combo comes with a completer of its own, so the property marks the one made
    // here. It is built once per combo, reused at later keys, and deleted with the combo, its
    // parent.
    if (!c || !c->property("qv_typeAhead").toBool()) {
        c = new QCompleter(cbo->model(), cbo);
        c->setCompletionColumn(cbo->modelColumn());
        c->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
        c->setCaseSensitivity(Qt::CaseInsensitive);
        c->setProperty("qv_typeAhead", true);
        cbo->setCompleter(c);
    }
    // In the unfiltered mode the prefix hides nothing; it only decides which row is marked as the
    // likely one. When called from the event filter, the combo has not handled the key yet, so the
    // prefix is the text before that key.
    c->setCompletionPrefix(cbo->currentText());
    c->complete();
}

// Settles the typed text when the combo is left: a full match in any case selects its item, and
// anything else ends with no selection and an empty text. The completer popup is hidden so that it
// does not stay open behind the next control.
void clsMainFunctions::setComboFilter_LostFocus(QComboBox* cbo)
{
    ComboSearchText() = cbo->currentText();
    const int found = cbo->findText(ComboSearchText(), Qt::MatchFixedString); // exact, any case
    cbo->setCurrentIndex(found);
    if (cbo->currentIndex() == -1 && cbo->isEditable()) cbo->setEditText(QString());
    if (QCompleter* c = cbo->isEditable() ? cbo->completer() : nullptr)
        if (c->popup()) c->popup()->hide();
}

void clsMainFunctions::setTxtNumber_GotFocus(QLineEdit* txt)
{
    txt->setSelection(0, int(txt->text().size()));
}

// KeyAscii works both ways: the caller passes the key and gets back 0 if it is refused, or a comma
// for a full stop. Backspace (8) skips the check.
void clsMainFunctions::setTxtNumber_KeyPress(QLineEdit* txt, int& KeyAscii)
{
    if (KeyAscii != 8) {
        // The key is judged as part of the whole text, with a 0 in front so that an empty box
        // still forms a number. With "12" in the box, 5 is tested as "0125" and accepted, while a
        // is tested as "012a" and refused.
        const QString t = QStringLiteral("0") + txt->text() + QChar(KeyAscii);
        if (!IsNumeric(t)) {
            // A refused key is said at once, never dropped unseen.
            MsgBox(KeyAscii == '-' ? negativeNumberMessage() : invalidNumberMessage(), vbExclamation);
            KeyAscii = 0;
        }
    }
    if (KeyAscii == 46) KeyAscii = 44; // a typed full stop enters the decimal comma
}

void clsMainFunctions::setTxtNumber_LostFocus(QLineEdit* txt)
{
    // A blank box reads 0; a text that is not a number was refused by the box's check already.
    if (txt->text().trimmed().isEmpty()) txt->setText(QStringLiteral("0"));
}

namespace {

// Routes a type-ahead combo's key presses and focus loss to the shared handlers.
class ComboFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* cbo = qobject_cast<QComboBox*>(o);
        if (!cbo) return false;
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            // -1 stands for a key with no single character, such as an arrow, and is not passed
            // on. Both Enter keys are reported as 13, the value the handler tests for.
            int key = -1;
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) key = 13;
            else if (k->text().size() == 1) key = k->text().at(0).unicode();
            if (key >= 0) MainFunctions().setComboFilter_KeyPress(cbo, key);
        } else if (e->type() == QEvent::FocusOut) {
            // Opening a popup also takes the focus away, but the user has not left the combo.
            // Without this test the half-typed text would be matched, and perhaps cleared, as soon
            // as the list opened.
            if (static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason)
                MainFunctions().setComboFilter_LostFocus(cbo);
        }
        // False lets the event go on to the combo, so the typed character still arrives and the
        // focus change completes.
        return false;
    }
};

// A numeric box selects its text when entered and reads blank as 0 when left; what is typed is
// checked by the core's number box rules (markNumberBox).
class NumberFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* txt = qobject_cast<QLineEdit*>(o);
        if (!txt) return false;
        switch (e->type()) {
        case QEvent::FocusIn:
            MainFunctions().setTxtNumber_GotFocus(txt);
            // A click places the caret after the focus arrives; select again once it has.
            QTimer::singleShot(0, txt, [txt] { if (txt->hasFocus()) MainFunctions().setTxtNumber_GotFocus(txt); });
            return false;
        case QEvent::FocusOut:
            if (static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason)
                MainFunctions().setTxtNumber_LostFocus(txt);
            return false;
        default:
            return false;
        }
    }
};

} // namespace

void wireComboFilter(QComboBox* cbo)
{
    // One filter serves every wired combo and belongs to the application object, so a QApplication
    // must exist before the first call. Wiring the same combo twice does no harm, since Qt keeps a
    // filter object once per target.
    static ComboFilter* filter = new ComboFilter(qApp);
    cbo->installEventFilter(filter);
}

void wireTxtNumber(QLineEdit* txt)
{
    static NumberFilter* filter = new NumberFilter(qApp);
    txt->installEventFilter(filter);
    // No sign unless the box was marked to take one; a typed full stop enters the decimal comma.
    markNumberBox(txt, txt->property("qvAmountBox").toString(), std::max(numberRules(txt), 0) | NumberDotIsComma);
}

// --- Discounts and product codes --------------------------------------------------------------

QStringList clsMainFunctions::explodeDescuentos(const QString& strDtos)
{
    if (strDtos.isEmpty()) return {};
    const QStringList parts = strDtos.split(QLatin1Char('+'));
    for (int i = 0; i + 1 < parts.size(); ++i)
        if (!IsNumeric(parts[i])) return {};
    return parts;
}

// Keeps the first two characters and pads the rest to four digits: "AB12" becomes "AB0012". A code
// shorter than two characters raises error 5.
QString clsMainFunctions::getCodProducto(const QString& strProd)
{
    if (strProd.size() < 2)
        throw Error(5, QStringLiteral("Llamada a procedimiento o argumento no válidos (código de producto \"%1\").").arg(strProd));
    return strProd.left(2) + Format(strProd.mid(2), QStringLiteral("0000"));
}

// Drops the zeros that come before the first nonzero digit and keeps every other character.
// "AB0012" gives "AB12" and "AB0100" gives "AB100", since the rest is copied unchanged once a
// nonzero digit is met. A text of zeros alone gives an empty string.
QString clsMainFunctions::CodigoSinCeros(const QString& strDato)
{
    QString out;
    for (int i = 0; i < strDato.size(); ++i) {
        const QChar ch = strDato[i];
        const bool digit = ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
        if (!digit) out += ch;
        else if (ch != QLatin1Char('0')) return out + strDato.mid(i);
    }
    return out;
}

Recordset clsMainFunctions::BuscarProductoPorCodigo(QLineEdit* txtCod, const QString& procedimiento,
                                                     const QVariantList& masArgumentos)
{
    const QString escrito = txtCod ? txtCod->text().trimmed() : QString();
    // A missing box or a blank code returns an empty Recordset without calling the procedure.
    if (escrito.isEmpty()) return Recordset();
    // The code is searched without its padding zeros, as the first argument, ahead of the caller's
    // own. If a row comes back with a codigo column, the box then shows the stored form of the
    // code in place of what was typed.
    Recordset rs = CallProcedureRecordset(procedimiento, QVariantList{CodigoSinCeros(escrito)} + masArgumentos);
    const int c = rs.fieldIndex(QStringLiteral("codigo"));
    if (rs.RecordCount() > 0 && c >= 0 && !rs.at(0, c).isNull()) txtCod->setText(rs.at(0, c).toString().trimmed());
    return rs;
}

// --- XML list texts ---------------------------------------------------------------------------

QString clsMainFunctions::GeneraXML(Recordset& rs, const QStringList& tagForXml, const QVariantList& tagForRecord)
{
    return rowsXml(rs, tagForXml, tagForRecord, RowsMode::Rows, true);
}

// Continues from the recordset's current row, unlike the two sibling methods, and writes Null as
// 0. Position the recordset before calling.
QString clsMainFunctions::GeneraXMLRS(Recordset& rs, const QStringList& tagForXml, const QVariantList& tagForRecord)
{
    return rowsXml(rs, tagForXml, tagForRecord, RowsMode::RowsNullAsZero, false);
}

QString clsMainFunctions::GeneraXMLValores(Recordset& rs, const QStringList& tagForXml, const QVariantList& tagForRecord)
{
    return rowsXml(rs, tagForXml, tagForRecord, RowsMode::Values, true);
}

// Writes the id held in Qt::UserRole, the one llenaLst stores, for each item that listItemSelected
// accepts. The tag lists are not used: the attribute name is fixed.
QString clsMainFunctions::GeneraXMLFromLst(const QListWidget* lst, const QStringList&, const QVariantList&)
{
    QString rows;
    for (int i = 0; i < lst->count(); ++i) {
        const QListWidgetItem* it = lst->item(i);
        if (!listItemSelected(it)) continue;
        rows += QStringLiteral("<File  FormaID =\"") + QString::number(it->data(Qt::UserRole).toInt())
                + QStringLiteral("\" />");
    }
    return QStringLiteral("<ROOT>") + rows + QStringLiteral("</ROOT>");
}

// Writes one File element per text box or combo, with the control's object name as the key. A
// combo gives its item id, not its text, and 0 when nothing is selected.
QString clsMainFunctions::getXMLForm(QWidget* frm)
{
    QString rows;
    for (QWidget* w : formControls(frm)) {
        QString value;
        if (isTextBox(w)) value = textBoxText(w);
        else if (auto* cbo = qobject_cast<QComboBox*>(w)) value = QString::number(GetCboValor(cbo));
        else continue;
        rows += QStringLiteral("<File Nombre = \"") + xmlEscape(w->objectName()) + QStringLiteral("\" Valor = \"")
                + xmlEscape(value) + QStringLiteral("\"/>");
    }
    return QStringLiteral("<ROOT>") + rows + QStringLiteral("</ROOT>");
}

// --- System parameters, per-user defaults and document-type lookups --------------------------

QVariant clsMainFunctions::getValorParametro(const QString& strParamName)
{
    const QVariant v = firstValue(QStringLiteral("getParamValue"), {strParamName});
    return v.isValid() ? v : QVariant(0);
}

QVariant clsMainFunctions::getFirstValor(const QString& strstore, const QVariant& pValor)
{
    const QVariant v = firstValue(strstore, {pValor});
    return v.isValid() ? v : QVariant(0);
}

QString clsMainFunctions::getGetSkinByUser()
{
    const QVariant v = firstValue(QStringLiteral("getSkinByUser"), {CurrentSession().usuUsuarioId});
    return (!v.isValid() || v.isNull()) ? QString() : CStr(v).trimmed();
}

int clsMainFunctions::getGetCajaByUser()
{
    return trimmedInt(firstValue(QStringLiteral("getHerrCajaDefaultByUserID"), {CurrentSession().usuUsuarioId}));
}

int clsMainFunctions::getGetDepositoByUser()
{
    return trimmedInt(firstValue(QStringLiteral("getHerrDepositoDefaultByUserID"), {CurrentSession().usuUsuarioId}));
}

// Looked up by the session's usuVendedor, where the other per-user defaults use usuUsuarioId. No
// row or a Null gives a zero amount.
Currency clsMainFunctions::getRentaMinimaByUser()
{
    const QVariant v = firstValue(QStringLiteral("getHerrRentaMinimaByVendedor"), {CurrentSession().usuVendedor});
    if (!v.isValid() || v.isNull()) return Currency();
    return CCur(CStr(v).trimmed());
}

int clsMainFunctions::getCantRengFactura()
{
    // No default: the database must hold the setting, and no row is a failure for the caller.
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasCantRengFactura"));
    rs.MoveFirst();
    return CLng(rs.value(0));
}

int clsMainFunctions::getImporteDecimales()
{
    const QVariant v = firstValue(QStringLiteral("getImporteDecimales"), {});
    // Both a missing row and a Null fall back to two decimals.
    return v.isValid() && !v.isNull() ? CLng(v) : 2;
}

int clsMainFunctions::getCantRengPedido()
{
    const QVariant v = firstValue(QStringLiteral("getVentasCantRengPedido"), {});
    return v.isValid() ? CLng(v) : 0;
}

Currency clsMainFunctions::getRentLista(int ListaId)
{
    const QVariant v = firstRowColumn(QStringLiteral("getCatalogoById"), {ListaId}, QStringLiteral("cloRecargo"));
    return v.isValid() ? CCur(v) : Currency();
}

Currency clsMainFunctions::getAlicIvaByIvaID(int pIvaId)
{
    const QVariant v = firstValue(QStringLiteral("getAlicuotaImpuesto"), {pIvaId});
    return v.isValid() ? CCur(v) : Currency();
}

bool clsMainFunctions::getIvaEnFactura(int intTipoID)
{
    const QVariant v = firstRowColumn(QStringLiteral("getIvaEnFacturaById"), {intTipoID}, QStringLiteral("tptIvaRenglon"));
    // No row means false, but a Null in the column of an existing row raises error 94 through
    // toBool.
    return v.isValid() && toBool(v);
}

bool clsMainFunctions::getImprimeNroEnFactura(int intTipoID)
{
    Recordset rs = MainConnection().callRecordset(QStringLiteral("getImprimeNroEnFacturaById"), {intTipoID});
    if (rs.RecordCount() == 0) return false;
    rs.MoveFirst();
    return toBool(rs.value(QStringLiteral("tptImprimeNro")));
}

int clsMainFunctions::getCentroCostoByTipoDocId(int TipoDoc)
{
    const QVariant v = firstValue(QStringLiteral("getCentroCostoByTipoDoc"), {TipoDoc});
    return v.isValid() ? CLng(v) : 0;
}

Currency clsMainFunctions::getCotizOficial(int pMonId)
{
    const QVariant v = firstRowColumn(QStringLiteral("getCotizacionOficialByMonedaId"), {pMonId},
                                      QStringLiteral("monCotizaOficial"));
    // Without a row the rate is 1, not 0, so that multiplying or dividing by it leaves an amount
    // unchanged.
    return v.isValid() ? CCur(v) : Currency(1);
}

// --- Workbook sheets, components, folders and the audit log ----------------------------------

void clsMainFunctions::setComboHojasExcel(QComboBox* cbo, const QString& strFile)
{
    OpenExcelConnection(strFile);
    if (!ExcelConnection().isOpen())
        throw Error(3704, QStringLiteral("No se pudo abrir el libro \"%1\".").arg(strFile));
    const QStringList sheets = ExcelConnection().sheetNames();
    const QSignalBlocker block(cbo);
    const int before = cbo->currentIndex();
    for (int i = 0; i < sheets.size(); ++i) {
        cbo->addItem(sheets[i]);
        cbo->setItemData(cbo->count() - 1, i + 1);
    }
    cbo->setCurrentIndex(before);
    CloseExcelConnection();
}

void registerComponent(const QString& className, bool (*available)())
{
    components()[className.toLower()] = available;
}

bool clsMainFunctions::Comprobar(const QString& Clase_Application)
{
    try {
        const auto it = components().find(Clase_Application.toLower());
        // An unknown name or an empty check counts as not available, and so does a check that
        // throws.
        return it != components().end() && it->second && it->second();
    } catch (...) {
        return false;
    }
}

bool clsMainFunctions::getDirExiste(const QString& strPaht)
{
    return !strPaht.isEmpty() && QFileInfo(slashes(strPaht)).isDir();
}

// Creates the missing folders one level at a time, because mkdir makes only the last one. "C:\a\b"
// is walked as C:/, C:/a/ and C:/a/b/, skipping the drive and folders that exist. On failure it
// shows a message and returns false; levels already made stay. A path without a leading slash or
// drive is taken from the current folder.
bool clsMainFunctions::crearDirectorio(const QString& strPaht)
{
    if (strPaht.isEmpty()) return false;
    const QString path = slashes(strPaht);
    QString walked = path.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString();
    for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        walked += part + QLatin1Char('/');
        if (part.endsWith(QLatin1Char(':'))) continue; // a drive
        if (QFileInfo(walked).isDir()) continue;
        if (!QDir().mkdir(walked)) {
            const bool exists = QFileInfo::exists(walked);
            const int number = exists ? 75 : 76;
            const QString description = exists ? QStringLiteral("Error de acceso a la ruta o al archivo: %1").arg(walked)
                                                : QStringLiteral("No se encontró la ruta de acceso: %1").arg(walked);
            MsgBox(QStringLiteral("Número de error: ") + QString::number(number) + QStringLiteral("Descripción del error: ")
                       + description,
                   vbCritical);
            return false;
        }
    }
    return true;
}

int clsMainFunctions::addLog(const QString& paudDec, const QString& paudInfo)
{
    Command cmd(MainConnection(), QStringLiteral("audAddLog"));
    cmd.addParameter(QStringLiteral("paudDec"), adLongVarWChar, adParamInput, 1073741823, paudDec);
    cmd.addParameter(QStringLiteral("paudInfo"), adLongVarWChar, adParamInput, 1073741823, paudInfo);
    return CLng(GetStoreProcedureRta(cmd));
}

// --- Grid layouts -------------------------------------------------------------------------------

QString clsMainFunctions::getDataGridConfig(const QTableView* dg)
{
    // Written with a stream writer so that the attributes keep their order; values escaped.
    QString text;
    QXmlStreamWriter w(&text);
    w.writeStartElement(QStringLiteral("Columns"));
    const QAbstractItemModel* model = dg->model();
    const QHeaderView* header = dg->horizontalHeader();
    const int count = model ? model->columnCount() : 0;
    for (int i = 0; i < count; ++i) {
        // i is the position on screen, while the model and the width calls need the column's own
        // index, which differs once the user has moved columns.
        const int logical = header->logicalIndex(i);
        w.writeEmptyElement(QStringLiteral("Colum"));
        w.writeAttribute(QStringLiteral("Name"), model->headerData(logical, Qt::Horizontal).toString());
        w.writeAttribute(QStringLiteral("Width"), CStr(double(header->sectionSize(logical)) * TwipsPerPixel));
        w.writeAttribute(QStringLiteral("Visible"), visibleText(!dg->isColumnHidden(logical)));
        w.writeAttribute(QStringLiteral("ColIndex"), QString::number(i));
    }
    w.writeEmptyElement(QStringLiteral("Rows"));
    w.writeAttribute(QStringLiteral("RowHeight"), CStr(double(dg->verticalHeader()->defaultSectionSize()) * TwipsPerPixel));
    w.writeEndElement();
    return text;
}

// Applies a layout saved by getDataGridConfig. Columns are found by caption, and ColIndex is not
// read, so their order stays as it is. The first unknown caption, missing attribute or unreadable
// value returns false at once; columns handled before it keep their new settings, and no grid fit
// is requested.
bool clsMainFunctions::setDataGridConfig(QTableView* dg, const QVariant& XMLConfig)
{
    QDomDocument doc;
    if (!doc.setContent(XMLConfig.toString())) return false;
    const QAbstractItemModel* model = dg->model();
    auto findColumn = [&](const QString& caption) {
        const int n = model ? model->columnCount() : 0;
        for (int c = 0; c < n; ++c)
            if (model->headerData(c, Qt::Horizontal).toString() == caption) return c;
        return -1;
    };
    auto pixels = [](const QString& twips, int* out) {
        double d = 0;
        if (!parseNumber(twips, &d) || d < 0) return false;
        *out = int(std::lround(d / TwipsPerPixel));
        return true;
    };
    const QDomNodeList cols = doc.elementsByTagName(QStringLiteral("Colum"));
    for (int i = 0; i < cols.size(); ++i) {
        const QDomElement e = cols.at(i).toElement();
        if (!e.hasAttribute(QStringLiteral("Name")) || !e.hasAttribute(QStringLiteral("Width"))
            || !e.hasAttribute(QStringLiteral("Visible")))
            return false;
        const int c = findColumn(e.attribute(QStringLiteral("Name")));
        int width = 0;
        if (c < 0 || !pixels(e.attribute(QStringLiteral("Width")), &width)) return false;
        dg->setColumnWidth(c, width);
        bool visible = true;
        if (!parseVisible(e.attribute(QStringLiteral("Visible")), &visible)) return false;
        dg->setColumnHidden(c, !visible);
    }
    const QDomNodeList rows = doc.elementsByTagName(QStringLiteral("Rows"));
    for (int i = 0; i < rows.size(); ++i) {
        int height = 0;
        const QDomElement e = rows.at(i).toElement();
        if (!e.hasAttribute(QStringLiteral("RowHeight")) || !pixels(e.attribute(QStringLiteral("RowHeight")), &height))
            return false;
        dg->verticalHeader()->setDefaultSectionSize(height);
    }
    // A saved width never cuts a caption or a value: the grid widens what it must.
    requestGridFit(dg);
    return true;
}

// --- File encryption ------------------------------------------------------------------------

void clsMainFunctions::DoEncrypt(const QString& Filename)
{
    const QString password = ExportFilePassword();
    if (password.isEmpty())
        throw Error(5, QStringLiteral("No está configurada la clave de los archivos exportados (ExportFilePassword, "
                                      "sección [Export] de Quelvorant.ini). El archivo no se cifró."));
    QFile in(Filename);
    if (!in.open(QIODevice::ReadOnly))
        throw Error(53, QStringLiteral("No se pudo leer el archivo \"%1\": %2").arg(Filename, in.errorString()));
    const QByteArray content = in.readAll();
    // Closed before the write, so that this handle does not hold the file when commit() swaps in
    // the new one.
    in.close();

    clsCrypto crypto;
    crypto.setPassWord(password);
    crypto.setInBuffer(content);
    // The order matters: the password and the input are set above, then come the hash, the key
    // made from the password, and the encryption. The || chain stops at the first step that fails,
    // so ErrorMsg() speaks of that step.
    if (!crypto.HashFile() || !crypto.GeneratePasswordKey() || !crypto.EncryptFileData())
        throw Error(5, QStringLiteral("No se pudo cifrar el archivo \"%1\": %2").arg(Filename, crypto.ErrorMsg()));
    crypto.DestroySessionKey();
    const QByteArray cipher = crypto.OutBuffer();
    // An empty result is treated as a failure here, since writing it would replace the user's file
    // with nothing.
    if (cipher.isEmpty())
        throw Error(5, QStringLiteral("No se pudo cifrar el archivo \"%1\".").arg(Filename));

    // The ciphertext replaces the file in one step: a failure leaves the plain file as it was.
    QSaveFile out(Filename);
    if (!out.open(QIODevice::WriteOnly) || out.write(cipher) != cipher.size() || !out.commit())
        throw Error(75, QStringLiteral("No se pudo escribir el archivo cifrado \"%1\": %2").arg(Filename, out.errorString()));
}

} // namespace qv
