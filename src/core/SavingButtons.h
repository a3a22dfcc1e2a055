#pragma once
// The save buttons of a window while its save runs: disabled, so that a second press cannot send
// the same document again, and enabled again on every road back to the window, whichever way the
// save ends: stored, refused by a check or by the server, or failed on a server lost before its
// answer or after it (an error passing through the handler to the window's error handler). The
// window keeps the clerk's entries on a failure; with the buttons back the clerk saves again.
//
//     SavingButtons saving{ui->cmdGuardar, ui->Command1};
//
// A road that leaves them off on purpose (another panel of the window saves next) says so with
// keepDisabledWhile, asked as the save ends; a dialog whose every road sets them itself leaves
// them to its roads with enableOnErrorOnly, and only an error passing through enables them here.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>

#include <exception>
#include <functional>
#include <initializer_list>
#include <vector>

namespace qv {

class SavingButtons {
public:
    SavingButtons(std::initializer_list<QAbstractButton*> buttons)
    {
        for (QAbstractButton* b : buttons)
            if (b) {
                m_buttons.emplace_back(b);
                b->setEnabled(false);
            }
    }
    ~SavingButtons()
    {
        if (m_onErrorOnly && std::uncaught_exceptions() == m_errors) return;
        if (m_keep && m_keep()) return;
        for (const QPointer<QAbstractButton>& b : m_buttons)
            if (b) b->setEnabled(true);
    }
    SavingButtons(const SavingButtons&) = delete;
    SavingButtons& operator=(const SavingButtons&) = delete;

    // The buttons stay disabled when `still` holds as the save ends (it is asked then, also when
    // the save ends on an error).
    void keepDisabledWhile(std::function<bool()> still) { m_keep = std::move(still); }
    // The save's own roads enable the buttons where the window stays to be saved again; an error
    // that leaves the save enables them here.
    void enableOnErrorOnly() { m_onErrorOnly = true; }

private:
    std::vector<QPointer<QAbstractButton>> m_buttons;
    std::function<bool()> m_keep;
    bool m_onErrorOnly = false;
    int m_errors = std::uncaught_exceptions();
};

// The buttons of a panel that opens where the clerk clicked "Guardar" (the save panel of a
// collection, the second step of a purchase order): the rest of a double click on "Guardar" must
// not press them unseen, so they take the mouse only once a double click's time has passed since
// the panel opened (abierto()). The keyboard reaches them at once.
class BotonesTrasDobleClic : public QObject {
public:
    BotonesTrasDobleClic(QObject* parent, std::initializer_list<QAbstractButton*> botones) : QObject(parent)
    {
        for (QAbstractButton* b : botones)
            if (b) b->installEventFilter(this);
    }
    void abierto() { m_desde.start(); }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        const QEvent::Type t = e->type();
        return (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease || t == QEvent::MouseButtonDblClick)
               && m_desde.isValid() && m_desde.elapsed() < QApplication::doubleClickInterval();
    }

private:
    QElapsedTimer m_desde;
};

} // namespace qv
