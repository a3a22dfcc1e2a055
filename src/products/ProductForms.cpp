/*
 * Gives the stock dialogs their common steps: running an action with its failures shown, judging a
 * save's result code, reading the selected record id, refilling the opener's combo and setting
 * button icons. Failures travel in two ways, as exceptions that runAction turns into messages and
 * as result codes that checkSaveResult reports.
 */
#include "products/ProductForms.h"
#include "core/AppPaths.h"
#include "core/Error.h"
#include "core/MessageBox.h"
#include "core/Session.h"
#include "core/clsMainFunctions.h"

#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QWidget>

namespace qv {

namespace {
constexpr int kServerRefusal = 1644; // an error a procedure raised on purpose (SIGNAL)
}

bool runAction(const std::function<void()>& action)
{
    // Only DbError and Error are handled here; any other exception passes on to the caller.
    try {
        action();
        return true;
    } catch (const DbError& e) {
        if (e.number() == kServerRefusal) infoBox(e.description());
        else showError(e.number(), e.description());
    } catch (const Error& e) {
        showError(e.number(), e.description());
    }
    return false;
}

void infoBox(const QString& text) { MsgBox(text, vbInformation); }

bool checkSaveResult(int result, const QString& what)
{
    // Zero counts as a failure too, and is reported with its code.
    if (result > 0) return true;
    if (result == -20) MsgBox(QStringLiteral("No tiene permiso para realizar esta operación."), vbCritical);
    else MsgBox(QStringLiteral("No se pudo guardar %1 (código %2).").arg(what).arg(result), vbCritical);
    return false;
}

int currentItemId(const QListWidget* lst)
{
    const QListWidgetItem* it = lst->currentItem();
    return it ? it->data(Qt::UserRole).toInt() : 0;
}

void refillOpenerCombo(QWidget* dialog, const char* comboName, const QString& procedure, const QVariant& params,
                       const QString& text)
{
    // Goes up to the parent's top-level window, since the combo may sit in any container there.
    // Without a parent or a combo of that name nothing is done, not even the procedure call.
    QWidget* opener = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
    auto* cbo = opener ? opener->findChild<QComboBox*>(QString::fromLatin1(comboName)) : nullptr;
    if (!cbo) return;
    MainFunctions().llenacbo(cbo, procedure, params);
    for (int i = 0; i < cbo->count(); ++i) {
        if (cbo->itemText(i).compare(text, Qt::CaseInsensitive) == 0) {
            cbo->setCurrentIndex(i);
            // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is
            // emitted by hand to run the form's handlers.
            emit cbo->activated(i);
            return;
        }
    }
}

} // namespace qv

#include <QAbstractButton>
#include <QStyle>

namespace qv {

void setButtonPicture(QAbstractButton* button, Picture picture)
{
    QStyle::StandardPixmap pixmap = QStyle::SP_FileIcon;
    switch (picture) {
    case Picture::New: pixmap = QStyle::SP_FileIcon; break;
    case Picture::Change: pixmap = QStyle::SP_FileDialogDetailedView; break;
    case Picture::Delete: pixmap = QStyle::SP_TrashIcon; break;
    case Picture::Save: pixmap = QStyle::SP_DialogSaveButton; break;
    case Picture::Close: pixmap = QStyle::SP_DialogCloseButton; break;
    }
    button->setIcon(button->style()->standardIcon(pixmap));
}

} // namespace qv
