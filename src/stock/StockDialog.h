#pragma once
#include <QDialog>
#include <QVariant>

class QShowEvent;

namespace qv::stock {

// Base of the lookup windows: each time the window is opened (shown by its opener, after the
// opener set its properties) it applies the user's skin and loads itself inside the usual error
// handler. Windows opened as one instance per opening load once.
class StockDialog : public QDialog {
    Q_OBJECT
public:
    explicit StockDialog(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* e) override;
    virtual void load() = 0;
};

} // namespace qv::stock

namespace qv::stock {
// Shows a window modally through the window registry and returns the value its property has
// when it closes (read before a new instance is deleted); an invalid value when it never closed.
QVariant showModalReading(QWidget* window, const char* property);
// Moves the focus on from the window's focused control, as the Tab key does.
void sendTab(QWidget* window);
} // namespace qv::stock
