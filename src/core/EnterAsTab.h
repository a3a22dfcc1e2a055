#pragma once
#include <QObject>

class QWidget;

namespace qv {
// Makes the Enter key move the focus to the next control of the tab order, as in every
// data-entry form. Buttons keep Enter as a press; multi-line editors keep their new lines.
// With arrowsToo, the right arrow in a single-line box or a combo moves on like Tab and the left
// arrow back like Shift+Tab (grids and multi-line editors keep their arrows).
void installEnterAsTab(QWidget* form, bool arrowsToo = false);
}
