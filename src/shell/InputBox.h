#pragma once
#include <QString>
#include <functional>

namespace qv {

// A one-line question: the prompt, the title and the proposed answer. Answers the typed text,
// or an empty text when the user cancels. Tests replace who answers (setInputResponder).
struct InputRequest {
    QString prompt;
    QString title;
    QString defaultText;
};
using InputResponder = std::function<QString(const InputRequest&)>;

QString InputBox(const QString& prompt, const QString& title = QString(), const QString& defaultText = QString());
// An empty responder restores the real dialog.
void setInputResponder(InputResponder responder);

} // namespace qv
