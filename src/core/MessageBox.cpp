#include "core/MessageBox.h"
#include "core/MessageBoxListener.h"
#include "core/CellDelegate.h"
#include "core/modConectErrors.h"
#include "core/Error.h"

#include <QApplication>
#include <algorithm>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace qv {

namespace {
MessageResponder& responder()
{
    static MessageResponder r;
    return r;
}
MessageListener& listener()
{
    static MessageListener l;
    return l;
}
FileDialogResponder& fileResponder()
{
    static FileDialogResponder r;
    return r;
}

int showReal(const MessageRequest& req)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(req.title);
    // Messages break lines with a lone carriage return; the dialog wants line feeds.
    QString shown = req.text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box.setText(shown);
    switch (req.icon) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    struct B { const char* caption; int result; QMessageBox::ButtonRole role; };
    std::vector<B> buttons;
    switch (req.buttons) {
    case vbOKCancel: buttons = {{"Aceptar", vbOK, QMessageBox::AcceptRole}, {"Cancelar", vbCancel, QMessageBox::RejectRole}}; break;
    case vbAbortRetryIgnore:
        buttons = {{"&Anular", vbAbort, QMessageBox::RejectRole}, {"&Reintentar", vbRetry, QMessageBox::AcceptRole},
                   {"&Omitir", vbIgnore, QMessageBox::AcceptRole}};
        break;
    case vbYesNoCancel:
        buttons = {{"&Sí", vbYes, QMessageBox::YesRole}, {"&No", vbNo, QMessageBox::NoRole},
                   {"Cancelar", vbCancel, QMessageBox::RejectRole}};
        break;
    case vbYesNo: buttons = {{"&Sí", vbYes, QMessageBox::YesRole}, {"&No", vbNo, QMessageBox::NoRole}}; break;
    case vbRetryCancel: buttons = {{"&Reintentar", vbRetry, QMessageBox::AcceptRole}, {"Cancelar", vbCancel, QMessageBox::RejectRole}}; break;
    default: buttons = {{"Aceptar", vbOK, QMessageBox::AcceptRole}}; break;
    }
    std::vector<QPushButton*> made;
    for (const B& b : buttons)
        made.push_back(box.addButton(QString::fromUtf8(b.caption), b.role));
    if (req.defaultButton >= 0 && req.defaultButton < int(made.size()))
        box.setDefaultButton(made[req.defaultButton]);
    // Closing the box with Escape or its close box gives the cancelling answer.
    const int cancelResult = (req.buttons == vbYesNo) ? vbNo
                            : (req.buttons == vbOKOnly) ? vbOK
                            : (req.buttons == vbAbortRetryIgnore) ? vbAbort : vbCancel;
    box.exec();
    for (size_t i = 0; i < made.size(); ++i)
        if (box.clickedButton() == made[i])
            return buttons[i].result;
    return cancelResult;
}
} // namespace

QString programName() { return QStringLiteral("Quelvorant"); }

int MsgBox(const QString& text, int style, const QString& title)
{
    MessageRequest req;
    req.text = text;
    req.title = title.isEmpty() ? programName() : title;
    req.buttons = style & 0x0F;
    req.icon = style & 0x70;
    req.defaultButton = (style & 0x300) >> 8;
    if (listener()) listener()(req);
    // A message asked for while a grid commits a cell editor waits until the commit is over: a
    // message box opened inside it lets the grid close an editor it is still using.
    if (req.buttons == vbOKOnly && committingCell()) {
        showAfterCommit(text, style, {}, title);
        return vbOK;
    }
    if (responder())
        return responder()(req);
    return showReal(req);
}

void setMessageResponder(MessageResponder r) { responder() = std::move(r); }

void setMessageListener(MessageListener l) { listener() = std::move(l); }

namespace {
int& serverLostHolds()
{
    static int holds = 0;
    return holds;
}
} // namespace

void holdServerLostErrors(bool hold) { serverLostHolds() = std::max(0, serverLostHolds() + (hold ? 1 : -1)); }

void showError(int number, const QString& description)
{
    // A lost session is told in words alone: its number means nothing to a clerk.
    if (isConnectionLost(number)) {
        if (serverLostHolds() > 0) return;
        MsgBox(description, vbCritical);
        return;
    }
    // The program's own errors (number 0) have no number to show.
    MsgBox(number == 0 ? description : QString::number(number) + QLatin1Char(' ') + description, vbCritical);
}

void runGuarded(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Error& e) {
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        showError(e.number(), e.description());
    } catch (const std::exception& e) {
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        showError(-1, QString::fromUtf8(e.what()));
    }
}

static QString fileDialog(bool save, QWidget* parent, const QString& title, const QString& directory, const QString& filter)
{
    // The dialog opens in the user's home folder; a bare file name is proposed there.
    QString dir = directory;
    if (dir.isEmpty()) dir = QDir::homePath();
    else if (QFileInfo(dir).isRelative()) dir = QDir::home().filePath(dir);
    if (fileResponder())
        return fileResponder()(FileDialogRequest{save, title, dir, filter});
    return save ? QFileDialog::getSaveFileName(parent, title, dir, filter)
                : QFileDialog::getOpenFileName(parent, title, dir, filter);
}

QString getOpenFileName(QWidget* parent, const QString& title, const QString& directory, const QString& filter)
{
    return fileDialog(false, parent, title, directory, filter);
}

QString getSaveFileName(QWidget* parent, const QString& title, const QString& directory, const QString& filter)
{
    return fileDialog(true, parent, title, directory, filter);
}

void setFileDialogResponder(FileDialogResponder r) { fileResponder() = std::move(r); }

} // namespace qv
