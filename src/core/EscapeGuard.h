#pragma once
#include <QList>

#include <functional>

class QMdiArea;
class QWidget;

namespace qv {
// Escape closes a window: the Escape that no control of the window kept (a grid cancelling its
// edit, a box clearing its search keep theirs) and the window itself did not use. While the window
// holds data the user typed and has not stored, Escape first asks "¿Desea salir sin guardar los
// datos ingresados?" (Sí/No), and No keeps the window and every entry as they were.
//
// What a user types into an editable control of the window (keys that write text, Backspace,
// Delete, a paste) marks it as typed once the key changed what the control holds (a refused key,
// Backspace in an empty box or a letter that moves through a list of rows types nothing); markEscapeGuardClean after a save (or after the window
// starts a new document) makes it clean again. A window may give its own test of "has typed
// data" instead.
//
// installEscapeGuard guards an entry window by name: it asks whenever data was typed. The window
// registry guards every window it shows with guardEscape: such a window asks only when it stores
// what is typed (it has a "Guardar" button), and a press of that button after which the window
// shows something else (it stored and showed the number, or started a new document) makes it
// clean until the user types again. A refusal or failure the save says (a message with the
// critical or exclamation icon shown while the save runs) means what the window shows then is
// not stored: only a change after that message counts. A window whose save may refuse in another
// way after writing into a box has a guard by name instead.
// A dialog closes through its own Escape (reject); any other window is closed by the guard, in
// the work area by its sub-window. The window's "Salir" (cmdSalir, or a button captioned so)
// asks the same question before it acts, however it is pressed; No keeps the window as it was.
// The other buttons are not touched. The close box asks the same: the title-bar X of a window of
// its own, the X (or Ctrl+F4) of its frame in the work area, and the main window closing over the
// work area's windows (each that would drop typed data asks, and the first No keeps the main window
// and them all). A window's own close() (after a save, from a button of its own) does not ask.
// A window that gives its own test may still count the keys typed into some of its controls
// (typedIn, with the controls inside them): its guard then asks when either says so.
void installEscapeGuard(QWidget* window, std::function<bool()> hasTypedData = {}, QList<QWidget*> typedIn = {});
// The registry's guard: as above, unless the window already has one.
void guardEscape(QWidget* window);
// The work area of the main window: an Escape that reaches the main window itself (the focus on
// its frame, its buttons or its task board) closes the active sub-window as its own Escape would.
void setEscapeWorkArea(QMdiArea* area);
// The window's typed data were stored (or dropped on purpose): Escape closes without asking.
void markEscapeGuardClean(QWidget* window);
// Whether the guard of window counts typed data now (false without a guard).
bool escapeGuardHasTypedData(QWidget* window);
// Whether window has a guard.
bool hasEscapeGuard(const QWidget* window);
} // namespace qv
