#pragma once
#include <QString>
#include <functional>

class QWidget;

namespace qv {

// Message box styles: buttons, icon and default button added together, as the forms name them.
enum MsgStyle : int {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512,
};
enum MsgResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

struct MessageRequest {
    QString text;
    QString title;
    int buttons = vbOKOnly; // the button part of the style
    int icon = 0;           // 0, vbCritical, vbQuestion, vbExclamation or vbInformation
    int defaultButton = 0;  // 0, 1 or 2 (first, second, third)
};

using MessageResponder = std::function<int(const MessageRequest&)>;

// The program's name, the title of every message box that has none of its own.
QString programName();

// Shows a message box and returns the button pressed. Every message of the program goes
// through here, so that tests can answer it (setMessageResponder).
int MsgBox(const QString& text, int style = vbOKOnly, const QString& title = QString());

// Replaces who answers message boxes (tests); an empty responder restores the real dialog.
void setMessageResponder(MessageResponder responder);

// Shows an error trapped by a handler: its number and description (the description alone for
// the program's own errors, numbered 0), critical icon.
void showError(int number, const QString& description);

// Runs a window's handler as the forms' error handlers do: a qv::Error (or any other exception)
// is shown with showError, after the wait cursor is put back; the window stays as it was.
void runGuarded(const std::function<void()>& action);

// File dialogs through one replaceable service, for the same reason.
struct FileDialogRequest {
    bool save = false;
    QString title;
    QString directory;
    QString filter; // "Libros de Excel (*.xls *.xlsx)" style
};
using FileDialogResponder = std::function<QString(const FileDialogRequest&)>;
QString getOpenFileName(QWidget* parent, const QString& title, const QString& directory, const QString& filter);
QString getSaveFileName(QWidget* parent, const QString& title, const QString& directory, const QString& filter);
void setFileDialogResponder(FileDialogResponder responder);

} // namespace qv
