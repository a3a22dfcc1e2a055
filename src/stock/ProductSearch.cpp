/*
 * Opens the two product search windows modally and hands the chosen code back as text, and hooks
 * key filters onto a form's code box. Both openers follow one order: create the window by name,
 * set its properties, then show it and read strCod as it closes. The filters are children of the
 * box they watch, so they are deleted with it and the attach functions keep no pointer to them.
 */
#include "stock/ProductSearch.h"
#include "products/ProductCode.h"

#include "core/MessageBox.h"
#include "core/clsMainFunctions.h"
#include "core/WindowRegistry.h"
#include "stock/StockDialog.h"

#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

namespace qv::stock {

QString buscarProductoVenta(int listaId, int vOrigen)
{
    QString code;
    WindowRegistry& reg = WindowRegistry::instance();
    QWidget* w = reg.create(QStringLiteral("frmStockBuscarProductoVenta"));
    if (!w) return code;
    // The code is read as the dialog finishes, before its close deletes it.
    WindowRegistry::applySettings(w, {{"ListaId", listaId}, {"vOrigen", vOrigen}});
    return showModalReading(w, "strCod").toString();
}

namespace {
class SearchKeys : public QObject {
public:
    SearchKeys(QLineEdit* box, std::function<int()> lista, int origen)
        : QObject(box), m_box(box), m_lista(std::move(lista)), m_origen(origen) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Acts on the release, and skips the releases that auto-repeat produces, so holding F1
        // down does not open a row of windows.
        if (o != m_box || e->type() != QEvent::KeyRelease) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() != Qt::Key_F1 && k->key() != Qt::Key_F2) || k->isAutoRepeat()) return false;
        runGuarded([this] {
            // The list is asked for at each key release, not when the filter is attached. Without
            // a function it is 0, and a negative number stops before a window is created.
            const int lista = m_lista ? m_lista() : 0;
            if (lista < 0) return;
            const QString code = buscarProductoVenta(lista, m_origen);
            if (!code.isEmpty() && m_box) m_box->setText(code);
        });
        // The release is consumed even when the list was negative or no code was chosen.
        return true;
    }

private:
    QPointer<QLineEdit> m_box;
    std::function<int()> m_lista;
    int m_origen;
};

// The code box's keys: Escape goes to the save button; of the characters, only letters, digits,
// "[", "\\", "]", "^", "_" are typed. Keys that type no character (Tab, Enter, the arrows,
// backspace, Delete, the function keys) pass, so that leaving the box loads the code.
class CodeKeys : public QObject {
public:
    CodeKeys(QLineEdit* box, QWidget* guardar) : QObject(box), m_box(box), m_guardar(guardar) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o != m_box || e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Escape) {
            if (m_guardar) m_guardar->setFocus(Qt::OtherFocusReason);
            // Consumed even without a save button: an Escape that went on to a surrounding QDialog
            // would close it.
            return true;
        }
        return !products::teclaDeCodigo(k);
    }

private:
    QPointer<QLineEdit> m_box;
    QPointer<QWidget> m_guardar;
};
} // namespace

void attachProductCodeKeys(QLineEdit* txtCod, QWidget* cmdGuardar)
{
    txtCod->installEventFilter(new CodeKeys(txtCod, cmdGuardar));
}

// Can share a box with attachProductCodeKeys in either order, since this filter handles KeyRelease
// and the other KeyPress.
void attachProductSearchKeys(QLineEdit* txtCod, std::function<int()> listaId, int vOrigen)
{
    txtCod->installEventFilter(new SearchKeys(txtCod, std::move(listaId), vOrigen));
}

QString buscarProductoAvanzado(int vOrigen, QLineEdit* target)
{
    QString code;
    WindowRegistry& reg = WindowRegistry::instance();
    QWidget* w = reg.create(QStringLiteral("frmStockBuscarProducto"));
    if (!w) return code;
    WindowRegistry::applySettings(w, {{"vOrigen", vOrigen}});
    w->setProperty("qvDestino", QVariant::fromValue(static_cast<QObject*>(target)));
    return showModalReading(w, "strCod").toString();
}

int listaBusquedaCompras()
{
    bool ok = false;
    const int v = MainFunctions().getValorParametro(QStringLiteral("ID_LISTA_BUSQUEDA_COMPRAS")).toInt(&ok);
    // A value that is not a whole number, or is zero or negative, falls back to 43: "12" gives 12,
    // "0" and "" give 43.
    return ok && v > 0 ? v : 43;
}

} // namespace qv::stock
