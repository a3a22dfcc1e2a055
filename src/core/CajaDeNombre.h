#pragma once
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QWidget;

namespace qv {

// The name box of a customer or a supplier, with its code box and its quick-pick list of the
// names found: every such box of the program goes through it.
// - Typing in the name box (from `minimo` characters) refills the list by `procedimiento`
//   ({0, text}, the list's signals blocked, so that refilling takes nothing), shown when it
//   holds a name and hidden otherwise.
// - The list takes the entry its selection reaches (listaRapidaQueToma): `elegido` gets it.
// - Once the clerk types over the name of the window's customer (the name the box showed when a
//   customer was taken, by the list or by the window's own roads: its code, a search, a stored
//   document), the window holds none: the code box shows "0" and `soltado` runs, once, so that
//   the window drops its customer, its account and what it loaded for it until one is taken again.
//   A selection emptied in the list is no customer either.
class CajaDeNombre : public QObject {
    Q_OBJECT
public:
    struct Opciones {
        QString procedimiento;
        int minimo = 3;
        QWidget* trasEnter = nullptr; // where Enter in the list sends the focus (the name box when null)
    };
    CajaDeNombre(QLineEdit* codigo, QLineEdit* nombre, QListWidget* lista, Opciones o,
                 std::function<void(QListWidgetItem*)> elegido, std::function<void()> soltado);

    // The piece of a name box or of its list, or null.
    static CajaDeNombre* de(const QObject* nombreOLista);

    QLineEdit* codigo() const { return m_codigo; }
    QLineEdit* nombre() const { return m_nombre; }
    QListWidget* lista() const { return m_lista; }
    // Whether the name box shows the name of a customer the window took (and not typed over).
    bool nombraElegido() const { return !m_elegido.isEmpty(); }
    // The list filled from what the name box holds (as typing does).
    void buscar();

private:
    void tecleado(const QString& texto);
    void soltar();

    QLineEdit* m_codigo;
    QLineEdit* m_nombre;
    QListWidget* m_lista;
    Opciones m_op;
    std::function<void()> m_soltado;
    QString m_elegido;     // the name the box shows of the window's customer, empty when none
    QString m_tecleado;    // the text the clerk's last edit left, to tell it from a window's own write
    bool m_tecleando = false;
};

// What a window loaded for the customer it drops (its `soltado`): the choices it made for it in
// `elegidos` (seller, carrier) are undone, the customer's own lists in `propios` (letters, price
// lists) emptied, and the boxes it filled emptied (`vacias`) or put back to "0" (`enCero`).
void soltarDatosDelCliente(const QList<QComboBox*>& elegidos, const QList<QComboBox*>& propios, const QList<QLineEdit*>& vacias,
                           const QList<QLineEdit*>& enCero = {});

// A window's supplier name box: the names found by "getProveedoresNombreLike" from the second
// character (the customers' counterpart is clienteEnCajas, in customers/ClientePorCodigo.h).
CajaDeNombre* proveedorEnCajas(QLineEdit* codigo, QLineEdit* nombre, QListWidget* lista,
                               std::function<void(QListWidgetItem*)> elegido, std::function<void()> soltado,
                               QWidget* trasEnter = nullptr);

} // namespace qv
