#pragma once

class QWidget;

namespace qv {

// Applies the logged-in user's skin (a Qt style sheet in the "Skins" folder next to the program)
// to a window, as every window but the login dialog does when it loads; no skin, or a missing
// file, leaves the window as designed.
void applyUserSkin(QWidget* window);

} // namespace qv
