#pragma once
#include <QObject>

class QWidget;

namespace qv {
// Makes the Enter key move the focus to the next control of the tab order, as in every
// data-entry form. Buttons keep Enter as a press; multi-line editors keep their new lines; a
// widget that handles Enter itself (a quick-pick list, a grid with its own Enter rule: see
// enterPropio) is handed its Enter untouched, whichever key filter was installed first.
// With arrowsToo, the right arrow in a single-line box or a combo moves on like Tab and the left
// arrow back like Shift+Tab (grids and multi-line editors keep their arrows).
void installEnterAsTab(QWidget* form, bool arrowsToo = false);

// Declares that `w` handles Enter itself: Enter-as-Tab never turns its Enter into Tab.
void enterPropio(QWidget* w);
bool tieneEnterPropio(const QWidget* w);
}
