#pragma once

class QApplication;
class QWidget;

namespace qv {

// The mouse wheel over a form scrolls the form: it changes a spin box or date box (QDateEdit and
// the other spin boxes) only after the user clicked that box and while it keeps the focus, and a
// combo box (a list box) only through its list while the user has it open. Over any other such
// box, or one reached by Tab, the wheel passes to the box's parents (the scroll area of the
// form). The wheel never gives a box the focus.
// Installed once for the whole application; later calls do nothing.
void installWheelGuard(QApplication& app);

// Whether the wheel over w may change it now (w a spin or date box that the user clicked and that
// still has the focus; never a closed combo box).
bool wheelMayChange(const QWidget* w);

} // namespace qv
