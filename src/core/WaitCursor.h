#pragma once
#include <QApplication>
#include <utility>

namespace qv {

// The hourglass for as long as the object lives (when `activo`), given back on every way out.
class WaitCursor {
public:
    explicit WaitCursor(bool activo = true) : m_activo(activo)
    {
        if (m_activo) QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor()
    {
        if (m_activo) QApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool m_activo;
};

// Runs `work` under the hourglass and gives the cursor back on every way out, an error included;
// returns what `work` returns.
template <typename F>
decltype(auto) withWaitCursor(F&& work)
{
    const WaitCursor espera;
    return std::forward<F>(work)();
}

} // namespace qv
