#pragma once
#include "core/MessageBox.h"

#include <QApplication>
#include <QEventLoop>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <string>
#include <vector>

namespace qvtest {

// While it lives, answers every message box with `answer` and keeps what was shown, so that
// no test waits on a real dialog.
struct MessageRecorder {
    std::vector<qv::MessageRequest> shown;
    int answer = qv::vbOK;

    MessageRecorder()
    {
        qv::setMessageResponder([this](const qv::MessageRequest& r) {
            shown.push_back(r);
            return answer;
        });
    }
    ~MessageRecorder() { qv::setMessageResponder({}); }
    // What was shown, one text after another, for a failed assertion's explanation.
    std::string said() const
    {
        QStringList t;
        for (const auto& m : shown) t << m.text;
        return t.join(QStringLiteral(" | ")).toStdString();
    }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;
};

// While it lives, every message box is a modal window of its own for a moment, as the real one is:
// it takes the focus while it is up (what a grid's editor or a box loses then is the point of the
// tests that use it), and what it said is kept.
struct ModalMessageRecorder {
    std::vector<QString> shown;

    ModalMessageRecorder()
    {
        qv::setMessageResponder([this](const qv::MessageRequest& r) {
            shown.push_back(r.text);
            QWidget box;
            box.setWindowModality(Qt::ApplicationModal);
            box.show();
            QApplication::setActiveWindow(&box);
            box.setFocus();
            QEventLoop loop;
            QTimer::singleShot(30, &loop, &QEventLoop::quit);
            loop.exec();
            return int(qv::vbOK);
        });
    }
    ~ModalMessageRecorder() { qv::setMessageResponder({}); }
    ModalMessageRecorder(const ModalMessageRecorder&) = delete;
    ModalMessageRecorder& operator=(const ModalMessageRecorder&) = delete;
};

} // namespace qvtest
