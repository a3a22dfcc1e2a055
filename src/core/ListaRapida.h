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

// Entering `caja` hides `lista`, the quick-pick list of another box.
void ocultarAlEntrar(QWidget* caja, QListWidget* lista);

// Runs `elegido` each time the item a single-choice list holds as chosen changes: the current item
// once it is selected too, or null once nothing is selected. A mouse click makes an item current
// before it selects it (a handler of the current row alone sees it not yet selected); the arrow
// keys and setCurrentRow select it as they make it current: either way `elegido` runs once, with
// the item current and selected.
void alElegirEnLista(QListWidget* lista, QObject* contexto, std::function<void(QListWidgetItem*)> elegido);

} // namespace qv
