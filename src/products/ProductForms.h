#pragma once
#include "core/Skin.h"
#include <QString>
#include <QVariant>
#include <functional>

class QComboBox;
class QListWidget;
class QWidget;

namespace qv {

// What the stock tables window and its dialogs share.

// Runs a user action; a server refusal (an error the procedure raised with its message) is
// shown as that message with the information icon, any other failure as the standard error box.
// Returns false when the action failed.
bool runAction(const std::function<void()>& action);

// An information box (information icon, OK).
void infoBox(const QString& text);

// Reports a save whose procedure answered a code of 0 or less; `what` names the record
// ("la sub-categoría"). Returns whether the result was a success (above 0).
bool checkSaveResult(int result, const QString& what);

// The item data (record id) of the list's current item, 0 when none.
int currentItemId(const QListWidget* lst);

// The classification dialogs opened from the product family form (vOrigen 1) refill that form's
// combo `comboName` from the procedure and select the first item whose whole text equals
// `text`, letter case ignored; the selection reaches the form as a choice made in the combo.
void refillOpenerCombo(QWidget* dialog, const char* comboName, const QString& procedure, const QVariant& params,
                       const QString& text);

} // namespace qv

class QAbstractButton;
namespace qv {
// A picture button without text (new, change, delete, save, close), as the forms show them.
enum class Picture { New, Change, Delete, Save, Close };
void setButtonPicture(QAbstractButton* button, Picture picture);
} // namespace qv
