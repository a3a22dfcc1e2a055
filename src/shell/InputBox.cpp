/*
 * Asks the user for one line of text, through an installed responder when there is one and through
 * Qt's modal input dialog otherwise.
 */
#include "shell/InputBox.h"
#include "core/MessageBox.h"

#include <QApplication>
#include <QInputDialog>

namespace qv {

namespace {
InputResponder& responder()
{
    static InputResponder r;
    return r;
}
} // namespace

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    // The title falls back before the branch, so a responder sees the same request the dialog
    // would show.
    const InputRequest request{prompt, title.isEmpty() ? programName() : title, defaultText};
    if (responder()) return responder()(request);
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), request.title, request.prompt,
                                               QLineEdit::Normal, request.defaultText, &ok);
    return ok ? text : QString();
}

void setInputResponder(InputResponder r) { responder() = std::move(r); }

} // namespace qv
