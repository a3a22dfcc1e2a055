#pragma once
#include <QList>
#include <QString>

#include <functional>

class QComboBox;
class QLineEdit;
class QTableView;
class QWidget;

namespace qv {

// The controls of a form in the form's order (creation order, each container before the
// controls it holds), leaving out the inner parts of composite controls: the editor of a combo
// or spin box, the viewport, headers and scroll bars of a grid or list.
QList<QWidget*> formControls(QWidget* form);

// Text boxes are line edits and plain or rich text editors.
bool isTextBox(const QWidget* w);
QString textBoxText(const QWidget* w);
void setTextBoxText(QWidget* w, const QString& text);

// The form that holds a control: its window, or the form an MDI sub-window shows.
QWidget* formOf(QWidget* w);

// Whether the item list of a combo box is dropped down (its own list or, for a combo whose
// text the user types, the list of all its items shown under the text).
bool comboListShown(const QComboBox* cbo);

// Sets a grid column's width to `pixels`, widened when its caption or its present values need more
// room, so that a header or an amount is never cut.
void fitColumnWidth(QTableView* grd, int column, int pixels);
// Widens each shown column of a grid that its caption or its present values do not fit (a
// column is never narrowed): after rows were loaded, no amount or date is cut.
void widenColumnsToFit(QTableView* grd);

// Fills the list again each time the user opens it (a click, F4, Alt+Down) or enters it, so that
// an item added meanwhile in another window is there. The chosen item (by its item data) and
// a typed text stay; no selection change is raised.
void refillWhenOpened(QComboBox* cbo, std::function<void(QComboBox*)> fill);

// A lookup list that drops down under a box (a city by name or postal code): `search` runs on each
// edit the user types into the box, never when the form writes it or a key only moves on; the list
// closes when the focus leaves the box for anything but the list itself.
void wireTypedLookup(QLineEdit* box, QWidget* list, std::function<void()> search);

} // namespace qv
