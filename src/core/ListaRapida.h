#pragma once
#include <QObject>
#include <QPointer>
#include <functional>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QWidget;

namespace qv {

// The keyboard and double click of a quick-pick list under a text box: the Down arrow in the box
// enters the list when it is shown, entering the list selects its first item, a click, a double
// click or Enter runs `elegir` with the current item (it may be null) and hides the list, and Enter then
// sends the focus to `trasEnter` (the box when null). With `teclaVuelve` a letter, a digit or a
// Backspace typed in the list goes back to the box (which takes it, so the search goes on) and any
// other key with a text sends the focus back to the box.
// The list floats over the form, under its box, when shown: it takes no room from the controls
// below it, and it closes when the focus leaves the box and the list. Its Enter is its own
// (Enter-as-Tab leaves it alone), and so is the Escape pressed while it is open (in the box or
// the list): that Escape closes the list and nothing else.
class ListaRapida : public QObject {
    Q_OBJECT
public:
    ListaRapida(QLineEdit* caja, QListWidget* lista, std::function<void(QListWidgetItem*)> elegir, bool teclaVuelve,
                QWidget* trasEnter = nullptr);

    QLineEdit* caja() const { return m_caja; }
    QListWidget* lista() const { return m_lista; }
    // The quick-pick list that `lista` is, or null.
    static ListaRapida* de(const QListWidget* lista);
    // The window takes the entry as it is selected (listaRapidaQueToma): a click then only closes.
    void tomaAlSeleccionar() { m_tomaAlSeleccionar = true; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void elegirYOcultar();
    void flotar();
    void ubicar();
    void ocultarSiSeDejo();

    QLineEdit* m_caja;
    QListWidget* m_lista;
    std::function<void(QListWidgetItem*)> m_elegir;
    bool m_teclaVuelve;
    QWidget* m_trasEnter;
    int m_alto = 0;
    int m_ancho = 0;
    bool m_soltarEnter = false;
    bool m_soltarEscape = false; // the release of the Escape that closed the list
    bool m_tomaAlSeleccionar = false; // listaRapidaQueToma: the selection took the entry already
};

// A quick-pick list whose entry is taken as soon as it is selected: by a click, by the arrow keys
// or by entering the list (which selects its first entry), as well as by a double click or Enter;
// a click, a double click and Enter hide the list too (and Enter sends the focus to `trasEnter`, the box when null); a letter
// typed in the list goes back to the box. `elegir` gets the entry, or null once none is
// selected; it may run twice for one entry (Enter on the entry the arrows took). A window fills
// the list with its signals blocked (QSignalBlocker), so that refilling it takes nothing.
// Every customer and supplier name list of the program goes through it.
ListaRapida* listaRapidaQueToma(QLineEdit* caja, QListWidget* lista, std::function<void(QListWidgetItem*)> elegir,
                                QWidget* trasEnter = nullptr);

// A list that grows while it is in use: a click or the focus sets `alto`, a double click or
// losing the focus `reposo` (both in twips, 15 to the pixel). It grows over the controls below
// it, as a drop-down does: its place in the layout keeps the resting height, so nothing else
// moves under the pointer. The pending-order lists of the invoicing windows use it.
void listaQueCrece(QListWidget* lista, int reposo, int alto);

// Entering `caja` hides `lista`, the quick-pick list of another box.
void ocultarAlEntrar(QWidget* caja, QListWidget* lista);

// Runs `elegido` each time the item a single-choice list holds as chosen changes: the current item
// once it is selected too, or null once nothing is selected. A mouse click makes an item current
// before it selects it (a handler of the current row alone sees it not yet selected); the arrow
// keys and setCurrentRow select it as they make it current: either way `elegido` runs once, with
// the item current and selected.
void alElegirEnLista(QListWidget* lista, QObject* contexto, std::function<void(QListWidgetItem*)> elegido);

} // namespace qv
