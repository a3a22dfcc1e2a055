#pragma once
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QTimer>

#include <initializer_list>

namespace qv {

// Code, number and name boxes select their whole text when they get the focus,
// so that typing replaces it (a click places the caret after the focus arrives: select again then).
inline void selectTextOnFocus(std::initializer_list<QLineEdit*> boxes)
{
    class Filter : public QObject {
    public:
        using QObject::QObject;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::FocusIn)
                if (auto* box = qobject_cast<QLineEdit*>(o)) {
                    box->selectAll();
                    QTimer::singleShot(0, box, [box] { if (box->hasFocus()) box->selectAll(); });
                }
            return false;
        }
    };
    static Filter* filter = new Filter(QCoreApplication::instance());
    for (QLineEdit* b : boxes)
        if (b) b->installEventFilter(filter);
}

} // namespace qv
