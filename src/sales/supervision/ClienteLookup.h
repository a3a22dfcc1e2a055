#pragma once
#include "core/WindowAlive.h"
#include <QObject>
#include <functional>

class QLineEdit;
class QListWidget;

namespace qv {

class CajaDeNombre;

// The customer look-up of the supervision windows and sales report filters: a code box, a name
// box and a drop list of the names found ("getClientesNombreLike" from the third character). The
// chosen customer goes to the window through `elegido` (the id, -1 when none). The list is the
// shared quick-pick list (`listaRapidaQueToma`): the customer its selection reaches is chosen, a
// letter typed in it goes back to the name box, leaving the box closes it. Options follow the
// windows that differ: F1 in the code box opens the customer search (closed without a choice it
// changes nothing), and the name is read again after each choice.
class ClienteLookup : public QObject {
    Q_OBJECT
public:
    struct Opciones {
        bool f1Buscador = false;
        bool recargarNombre = false;
    };
    ClienteLookup(QLineEdit* codigo, QLineEdit* nombre, QListWidget* lista, Opciones o, std::function<void(int)> elegido,
                  QObject* parent);

    // The code look-up (the code box was left).
    void buscarPorCodigo();
    // Chooses a row of the list.
    void elegirFila(int row);
    void abrirBuscador();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void recargar();

    QLineEdit* m_codigo;
    QLineEdit* m_nombre;
    QListWidget* m_lista;
    Opciones m_op;
    std::function<void(int)> m_elegido;
    CajaDeNombre* m_cajas = nullptr;
    WindowAlive m_alive; // no lookup once the form is being destroyed
    int m_id = -1;
};

} // namespace qv
