#pragma once
#include <QSize>

class QWidget;

namespace qv {

// Where a window's controls cannot shrink into `room` (its layout's minimum is larger), puts
// them in a scroll area that fills the window; true when it did. The window registry does it
// against the screen or the work area when it opens a window.
bool scrollIfLarger(QWidget* window, const QSize& room);

} // namespace qv
