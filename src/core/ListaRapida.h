#pragma once
#include <QObject>
#include <functional>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QWidget;

namespace qv {

// The keyboard and double click of a quick-pick list under a text box: the Down arrow in the box
// enters the list when it is shown, entering the list selects its first item, a double click or
// Enter runs `elegir` with the current item (it may be null) and hides the list, and Enter then
// sends the focus to `trasEnter` (the box when null). With `teclaVuelve` any other key typed in
// the list sends the focus back to the box.
class ListaRapida : public QObject {
public:
    ListaRapida(QLineEdit* caja, QListWidget* lista, std::function<void(QListWidgetItem*)> elegir, bool teclaVuelve,
                QWidget* trasEnter = nullptr);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void elegirYOcultar();

    QLineEdit* m_caja;
    QListWidget* m_lista;
    std::function<void(QListWidgetItem*)> m_elegir;
    bool m_teclaVuelve;
    QWidget* m_trasEnter;
};

// A quick-pick list whose entry is taken as soon as it is selected: by a click, by the arrow keys
// or by entering the list (which selects its first entry), as well as by a double click or Enter,
// which hide the list too (and Enter sends the focus to `trasEnter`, the box when null); any
// other key typed in the list goes back to the box. `elegir` gets the entry, or null once none is
// selected; it may run twice for one entry (Enter on the entry the arrows took). A window fills
// the list with its signals blocked (QSignalBlocker), so that refilling it takes nothing.
ListaRapida* listaRapidaQueToma(QLineEdit* caja, QListWidget* lista, std::function<void(QListWidgetItem*)> elegir,
                                QWidget* trasEnter = nullptr);

// Entering `caja` hides `lista`, the quick-pick list of another box.
void ocultarAlEntrar(QWidget* caja, QListWidget* lista);

// Runs `elegido` each time the item a single-choice list holds as chosen changes: the current item
// once it is selected too, or null once nothing is selected. A mouse click makes an item current
// before it selects it (a handler of the current row alone sees it not yet selected); the arrow
// keys and setCurrentRow select it as they make it current: either way `elegido` runs once, with
// the item current and selected.
void alElegirEnLista(QListWidget* lista, QObject* contexto, std::function<void(QListWidgetItem*)> elegido);

} // namespace qv
