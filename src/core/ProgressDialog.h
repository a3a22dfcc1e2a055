#pragma once
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <atomic>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace qv {

// The progress dialog of every long piece of work (saves of many rows, imports, exports, network
// requests). While one lives for an owner window:
//  - a second one for the same owner is refused (isActive() false): a second click on the button
//    that started the work does nothing, even when it reaches the handler;
//  - the owner is disabled, so clicks on it are dropped, and given back as it was at the end;
//  - events keep flowing (repaints, timers, the dialog's own button), from step() or run().
// The dialog appears only when the work lasts longer than showDelay() (quick work does not flash).
//
// Work in steps, on the interface thread (database work belongs here):
//     qv::ProgressDialog progreso(this, QStringLiteral("Guardando precios"), filas.size(),
//                                 qv::ProgressDialog::Cancelable);
//     if (!progreso.isActive()) return;                // already running for this window
//     for (int i = 0; i < filas.size(); ++i) {
//         if (!progreso.step(i + 1)) break;             // "Cancelar" pressed: stop where it is clean
//         guardarFila(filas[i]);
//     }
// One blocking call (a network request) off the interface thread; the work must not touch the
// database connection or any widget:
//     bool ok = false;
//     progreso.run([&] { ok = ftp.open(usuario, clave); });
// Cancelable is for work that can stop cleanly between steps; run()'s work may poll canceled().
class ProgressDialog : public QDialog {
    Q_OBJECT
public:
    enum Option { NotCancelable = 0, Cancelable = 1 };

    // `total` 0 shows a busy bar and no count until setTotal.
    ProgressDialog(QWidget* owner, const QString& caption, int total = 0, Option option = NotCancelable);
    ~ProgressDialog() override;

    // False when another dialog already runs for the same owner: the caller returns at once.
    bool isActive() const { return m_active; }
    // Whether work with a progress dialog is running for `owner` (windows refuse to close then).
    static bool isBusy(const QWidget* owner);

    void setCaption(const QString& caption);
    void setTotal(int total);
    int total() const { return m_total; }
    // Step n of total done ("n de m"), an optional detail under the caption; lets pending events
    // through. False once the user has cancelled.
    bool step(int n, const QString& detail = QString());
    int value() const { return m_value; }
    // Runs `work` on a worker thread and returns when it has ended, the dialog shown and the
    // interface served meanwhile. False when the user cancelled (the work has ended all the same).
    bool run(const std::function<void()>& work);

    // Safe from run()'s worker thread.
    bool canceled() const { return m_canceled.load(); }
    void cancel();

    // Milliseconds before the dialog appears (tests set 0).
    static void setShowDelay(int ms);
    static int showDelay();

    QString countText() const; // "n de m", empty without a total

    // Esc and the window's close button cancel when the work allows it; neither closes the dialog.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void showIfDue();
    void refresh();

    QPointer<QWidget> m_owner;
    const QWidget* m_key = nullptr; // the owner as registered, even once it is gone
    bool m_ownerWasEnabled = false;
    bool m_active = false;
    bool m_cancelable = false;
    int m_total = 0;
    int m_value = 0;
    std::atomic<bool> m_canceled{false};
    QElapsedTimer m_clock;
    QLabel* m_caption = nullptr;
    QLabel* m_detail = nullptr;
    QLabel* m_count = nullptr;
    QProgressBar* m_bar = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace qv
