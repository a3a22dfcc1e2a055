/*
 * Adds customer, supplier and product lookup to a note window. Widgets are found by object name
 * and each is optional, so one class serves windows with different boxes. Typing fills a
 * suggestion list through buscarLista, moving in the list loads the entry, and leaving a code box
 * looks its code up. The results end in ClienteID, ProveedorId and ProductoId, which the window
 * reads; -1 means no customer or supplier. eventFilter drives most of this.
 */
#include "stock/movements/StockNoteLookups.h"
#include "products/ProductCode.h"

#include "core/CantidadProducto.h"
#include "core/InputBoxes.h"
#include "core/EnterAsTab.h"
#include "core/CajaDeNombre.h"
#include "customers/ClientePorCodigo.h"
#include "core/ListaRapida.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "stock/ProductSearch.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace qv::stock {

namespace {

// Reads the first row. A missing column or an empty result gives an empty text, so callers need no
// check of their own.
QString texto(const Recordset& rs, const char* col)
{
    const int c = rs.fieldIndex(QLatin1String(col));
    return c < 0 || rs.RecordCount() == 0 ? QString() : CStr(rs.at(0, c));
}

// The whole text must be an integer, apart from spaces around it: " 12 " passes, while "12a",
// "2.5" and an empty box do not.
bool esNumeroEntero(const QString& t)
{
    bool ok = false;
    t.trimmed().toLongLong(&ok);
    return ok;
}

// Runs f once the current event has been handled; if ctx is destroyed before that, f is dropped.
void later(QObject* ctx, std::function<void()> f) { QTimer::singleShot(0, ctx, std::move(f)); }

} // namespace

// Null when the window has no child of that name and type, so each result is tested before use.
template <class T>
T* StockNoteLookups::w(const char* name) const
{
    return m_form->findChild<T*>(QLatin1String(name));
}

StockNoteLookups::StockNoteLookups(QWidget* form, Ventana ventana) : QObject(form), m_form(form), m_alive(form), m_ventana(ventana)
{
    installEnterAsTab(form);
    // One list for all the windows; names a window lacks are skipped.
    for (const char* n : {"txtCodigo", "txtCliente", "txtCodProv", "txtProveedor", "txtCod", "txtBarCode", "txtCodPrv",
                          "txtProd", "txtCantidad"})
        if (auto* e = w<QLineEdit>(n)) e->installEventFilter(this);
    if (auto* l = w<QListWidget>("cboProd")) l->installEventFilter(this);
    // The quantity follows the product's rule: whole units unless it is sold by length; what
    // that rule refuses is refused in words ("2.5" of a product sold in whole units is never 25).
    if (auto* c = w<QLineEdit>("txtCantidad")) markProductQuantityBox(c, [this] { return ProductoId; });

    // The name lists take the entry their selection reaches; Enter also closes them and goes back
    // to the name box (the out-note entry's customer on to its header button).
    // A name typed over leaves the note without that customer or supplier.
    if (auto* l = w<QListWidget>("cboCliente"); l && w<QLineEdit>("txtCliente"))
        clienteEnCajas(w<QLineEdit>("txtCodigo"), w<QLineEdit>("txtCliente"), l,
                       [this](QListWidgetItem*) { runGuarded([this] { elegirCliente(false); }); }, [this] { ClienteID = -1; },
                       m_ventana == Ventana::EgresoCarga ? w<QPushButton>("Command4") : nullptr);
    if (auto* l = w<QListWidget>("cboProveedor"); l && w<QLineEdit>("txtProveedor"))
        proveedorEnCajas(w<QLineEdit>("txtCodProv"), w<QLineEdit>("txtProveedor"), l,
                         [this](QListWidgetItem*) { runGuarded([this] { elegirProveedor(false); }); }, [this] { ProveedorId = -1; });
    if (auto* l = w<QListWidget>("cboProd")) {
        // Moving through the list already loads code and pack size; the name is copied on double
        // click, on Enter or on leaving the list.
        connect(l, &QListWidget::currentRowChanged, this, [this] { runGuarded([this] { productoDeLista(); }); });
        connect(l, &QListWidget::itemDoubleClicked, this, [this] { copiarProducto(); });
    }
    if (auto* g = w<QTableView>("grdProductos")) g->installEventFilter(this);
}

void StockNoteLookups::hideLists()
{
    for (const char* n : {"cboCliente", "cboProveedor", "cboProd"})
        if (auto* l = w<QListWidget>(n)) l->hide();
}

void StockNoteLookups::buscarLista(QListWidget* lst, const QString& proc, const QVariantList& args)
{
    if (!lst) return;
    // Filling the list can move its current row. Without the blocker that would run
    // productoDeLista and load a product nobody picked.
    const QSignalBlocker b(lst);
    MainFunctions().llenaLst(lst, proc, args);
    // A search without matches hides the list instead of leaving an empty frame.
    lst->setVisible(lst->count() > 0);
}

// Takes the current entry of the list into the boxes and ClienteID. With no current entry the code
// goes back to "0" and the id to -1, while the name box keeps its text. copiar also closes the
// list.
void StockNoteLookups::elegirCliente(bool copiar)
{
    auto* l = w<QListWidget>("cboCliente");
    auto* cod = w<QLineEdit>("txtCodigo");
    auto* nom = w<QLineEdit>("txtCliente");
    if (!l) return;
    QListWidgetItem* it = l->currentItem();
    if (!it) {
        if (cod) cod->setText(QStringLiteral("0"));
        ClienteID = -1;
        return;
    }
    const int id = it->data(Qt::UserRole).toInt();
    if (cod) cod->setText(QString::number(id));
    if (nom) nom->setText(it->text());
    ClienteID = id;
    if (copiar) l->hide();
}

// Works as elegirCliente does, on the supplier's widgets and ProveedorId.
void StockNoteLookups::elegirProveedor(bool copiar)
{
    auto* l = w<QListWidget>("cboProveedor");
    auto* cod = w<QLineEdit>("txtCodProv");
    auto* nom = w<QLineEdit>("txtProveedor");
    if (!l) return;
    QListWidgetItem* it = l->currentItem();
    if (!it) {
        if (cod) cod->setText(QStringLiteral("0"));
        ProveedorId = -1;
        return;
    }
    const int id = it->data(Qt::UserRole).toInt();
    if (cod) cod->setText(QString::number(id));
    if (nom) nom->setText(it->text());
    ProveedorId = id;
    if (copiar) l->hide();
}

// Loads code and pack size of the current entry from the database, since the list holds just id
// and name. The name box is left to copiarProducto, so the typed search text survives while the
// user moves through the list.
void StockNoteLookups::productoDeLista()
{
    auto* l = w<QListWidget>("cboProd");
    if (!l || !l->currentItem()) return;
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoById"), {l->currentItem()->data(Qt::UserRole).toInt()});
    // A product removed since the search leaves the boxes as they were.
    if (rs.RecordCount() == 0) return;
    if (auto* cod = w<QLineEdit>("txtCod")) cod->setText(MainFunctions().getCodProducto(texto(rs, "codigo")).trimmed());
    if (auto* pack = w<QLineEdit>("txtPack")) pack->setText(texto(rs, "prdCantidad"));
    ProductoId = CLng(rs.at(0, rs.fieldIndex(QStringLiteral("prdProductoId"))));
}

// Completes the choice: name and id come from the list entry itself, without another query, and
// the list closes.
void StockNoteLookups::copiarProducto()
{
    auto* l = w<QListWidget>("cboProd");
    if (!l || !l->currentItem()) return;
    if (auto* p = w<QLineEdit>("txtProd")) p->setText(l->currentItem()->text());
    ProductoId = l->currentItem()->data(Qt::UserRole).toInt();
    l->hide();
}

// Runs when the customer code box loses the focus. A code that is no whole number or matches no
// customer resets all three together, so "abc" leaves code "0", id -1 and an empty name.
void StockNoteLookups::salirCodigoCliente()
{
    auto* cod = w<QLineEdit>("txtCodigo");
    auto* nom = w<QLineEdit>("txtCliente");
    if (!cod) return;
    auto reset = [&] {
        cod->setText(QStringLiteral("0"));
        ClienteID = -1;
        if (nom) nom->clear();
    };
    if (!esNumeroEntero(cod->text())) return reset();
    Recordset rs = CallProcedureRecordset(QStringLiteral("getClientesByID"), {cod->text().trimmed()});
    if (rs.RecordCount() == 0) return reset();
    if (nom) nom->setText(texto(rs, "cliNombre").trimmed());
    ClienteID = CLng(rs.at(0, rs.fieldIndex(QStringLiteral("cliClienteId"))));
}

// The supplier's counterpart of salirCodigoCliente, with the same reset; here the procedure gets
// the code as a number, not as text.
void StockNoteLookups::salirCodigoProveedor()
{
    auto* cod = w<QLineEdit>("txtCodProv");
    auto* nom = w<QLineEdit>("txtProveedor");
    if (!cod) return;
    auto reset = [&] {
        cod->setText(QStringLiteral("0"));
        ProveedorId = -1;
        if (nom) nom->clear();
    };
    if (!esNumeroEntero(cod->text())) return reset();
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProveedorByID"), {cod->text().trimmed().toInt()});
    if (rs.RecordCount() == 0) return reset();
    if (nom) nom->setText(texto(rs, "proNombre").trimmed());
    ProveedorId = CLng(rs.at(0, rs.fieldIndex(QStringLiteral("proProveedorId"))));
}

void StockNoteLookups::cargarCodigo()
{
    auto* cod = w<QLineEdit>("txtCod");
    if (!cod || cod->text().isEmpty()) return;
    Recordset rs = MainFunctions().BuscarProductoPorCodigo(cod);
    if (rs.RecordCount() == 0) return;
    if (auto* p = w<QLineEdit>("txtProd")) p->setText(texto(rs, "prdNombre"));
    // In the out-note entry a typed code leaves txtPack alone.
    if (m_ventana != Ventana::EgresoCarga)
        if (auto* pack = w<QLineEdit>("txtPack")) pack->setText(texto(rs, "prdCantidad"));
    ProductoId = CLng(rs.at(0, rs.fieldIndex(QStringLiteral("prdProductoId"))));
}

// Returns true when the code led to a product. An unknown code clears the box and the product
// fields and asks for the focus back.
bool StockNoteLookups::cargarCodigoBarras()
{
    auto* bar = w<QLineEdit>("txtBarCode");
    if (!bar || bar->text().isEmpty()) return false;
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoByBarCod"), {bar->text()});
    auto* l = w<QListWidget>("cboProd");
    if (rs.RecordCount() == 0) {
        bar->clear();
        // This can run inside the box's own focus-out, while the focus is still on its way
        // elsewhere; set at once, it would be lost.
        later(bar, [bar] { bar->setFocus(); });
        if (l) l->setCurrentRow(-1);
        if (auto* cod = w<QLineEdit>("txtCod")) cod->clear();
        if (auto* c = w<QLineEdit>("txtCantidad")) c->setText(QStringLiteral("0"));
        if (m_ventana == Ventana::EgresoCarga)
            if (auto* c = w<QLineEdit>("txtCant")) c->setText(QStringLiteral("0"));
        return false;
    }
    const int id = CLng(rs.at(0, rs.fieldIndex(QStringLiteral("prdProductoId"))));
    if (l)
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->data(Qt::UserRole).toInt() == id) {
                // A change of row fires currentRowChanged, and productoDeLista then fills the
                // boxes, so nothing more is loaded here.
                l->setCurrentRow(i);
                return true;
            }
    // Not among the suggestions: the product is loaded all the same, name included.
    Recordset p = CallProcedureRecordset(QStringLiteral("getProductoById"), {id});
    if (p.RecordCount() == 0) return false;
    if (auto* cod = w<QLineEdit>("txtCod")) cod->setText(MainFunctions().getCodProducto(texto(p, "codigo")).trimmed());
    if (auto* pack = w<QLineEdit>("txtPack")) pack->setText(texto(p, "prdCantidad"));
    if (auto* nom = w<QLineEdit>("txtProd")) nom->setText(texto(p, "prdNombre"));
    ProductoId = id;
    return true;
}

// Returns true if the key is used up. In cboProd, Enter takes the product and goes back to the
// name box, and Up and Down stay in the list. Any other key sends the focus to the name box too
// but returns false, so the list still receives it.
bool StockNoteLookups::teclaLista(QListWidget* lst, int key)
{
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const QString name = lst->objectName();
    if (name == QLatin1String("cboProd")) {
        if (enter) copiarProducto();
        if (enter || !(key == Qt::Key_Up || key == Qt::Key_Down))
            if (auto* p = w<QLineEdit>("txtProd")) later(p, [p] { p->setFocus(); });
        return enter;
    }
    return false;
}

bool StockNoteLookups::eventFilter(QObject* o, QEvent* e)
{
    // Events can still arrive while the form is being torn down, when its children must no longer
    // be looked up.
    if (!m_alive()) return false;
    const QString n = o->objectName();
    if (auto* lst = qobject_cast<QListWidget*>(o)) {
        // A list entered without a current row gets one. For cboProd it is the row after the one
        // saved in txtselec: with "2" and five entries, row 3. With "4" the next row would be 5,
        // past the end, so it starts at row 0, as it does with an empty txtselec.
        if (e->type() == QEvent::FocusIn && lst->currentRow() < 0 && lst->count() > 0) {
            int fila = 0;
            if (n == QLatin1String("cboProd"))
                if (auto* sel = w<QLineEdit>("txtselec")) {
                    bool ok = false;
                    const int k = sel->text().toInt(&ok);
                    if (ok && k + 1 < lst->count()) fila = k + 1;
                }
            lst->setCurrentRow(fila);
        } else if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            // Stays false if teclaLista does not finish, and the key then goes to the list as
            // usual.
            bool stop = false;
            runGuarded([&] { stop = teclaLista(lst, key); });
            return stop;
        } else if (e->type() == QEvent::FocusOut && n == QLatin1String("cboProd") && lst->isVisible() && lst->currentItem()) {
            // Leaving the list counts as choosing the current product; its row is saved for the
            // next visit. After Enter the list is already hidden, so the choice is not made twice.
            if (auto* sel = w<QLineEdit>("txtselec")) sel->setText(QString::number(lst->currentRow()));
            copiarProducto();
        }
        return false;
    }
    if (auto* g = qobject_cast<QTableView*>(o)) {
        // Delete acts on release and needs a current line in a filled grid as well as a handler
        // set by the window.
        if (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete && g->model()
            && g->model()->rowCount() > 0 && g->currentIndex().isValid() && onDeleteLine)
            runGuarded(onDeleteLine);
        return false;
    }
    auto* box = qobject_cast<QLineEdit*>(o);
    if (!box) return false;
    switch (e->type()) {
    case QEvent::FocusIn:
        // Deferred so that the mouse press that gave the focus does not drop the selection again.
        later(box, [box] { box->selectAll(); });
        if (n == QLatin1String("txtCantidad"))
            if (auto* l = w<QListWidget>("cboProd")) l->hide();
        break;
    case QEvent::FocusOut:
        // Opening the context menu also takes the focus but is not leaving the box, so no lookup
        // runs.
        if (static_cast<QFocusEvent*>(e)->reason() == Qt::PopupFocusReason) break;
        if (n == QLatin1String("txtCodigo")) runGuarded([this] { salirCodigoCliente(); });
        else if (n == QLatin1String("txtCodProv")) runGuarded([this] { salirCodigoProveedor(); });
        else if (n == QLatin1String("txtCod")) runGuarded([this] { cargarCodigo(); });
        else if (n == QLatin1String("txtBarCode")) runGuarded([this] { cargarCodigoBarras(); });
        break;
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Down) {
            const char* lista = n == QLatin1String("txtCliente")     ? "cboCliente"
                                : n == QLatin1String("txtProveedor") ? "cboProveedor"
                                : (n == QLatin1String("txtProd") || n == QLatin1String("txtCodPrv")) ? "cboProd"
                                                                                                      : nullptr;
            // Down enters the list that belongs to the box, provided it is showing; otherwise the
            // key passes through.
            if (lista)
                if (auto* l = w<QListWidget>(lista); l && l->isVisible()) {
                    l->setFocus();
                    return true;
                }
            return false;
        }
        const QString t = k->text();
        // Arrows, modifiers and other keys without text pass untouched, as do Enter and Tab.
        if (t.isEmpty() || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Tab) return false;
        if (n == QLatin1String("txtCod")) {
            if (k->key() == Qt::Key_Escape) {
                // Escape jumps from the code box to the save button. It is used up here because a
                // dialog would take it as a request to close.
                if (auto* g = w<QPushButton>("cmdGuardar")) g->setFocus();
                return true;
            }
            // Backspace carries a text of its own, so it is let through before teclaDeCodigo
            // judges the key.
            if (k->key() == Qt::Key_Backspace) return false;
            return !products::teclaDeCodigo(k);
        }
        return false;
    }
    case QEvent::KeyRelease: {
        auto* k = static_cast<QKeyEvent*>(e);
        const int key = k->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        // On release the box already contains the typed character. Supplier codes search from 2
        // characters and names from 3; a shorter text leaves the list as it was.
        if (n == QLatin1String("txtCodPrv") && box->text().size() >= 2)
            runGuarded([&] { buscarLista(w<QListWidget>("cboProd"), QStringLiteral("getProductoByCodPrvLike"), {box->text()}); });
        else if (n == QLatin1String("txtProd")) {
            if (box->text().size() >= 3)
                runGuarded([&] { buscarLista(w<QListWidget>("cboProd"), QStringLiteral("getProductosNombreLike"), {0, box->text()}); });
            if (!enter) {
                if (auto* p = w<QLineEdit>("txtparcial")) p->setText(box->text());
                // New typing forgets the saved row, so the next visit to the list starts at the
                // top. Enter is excepted because it does not change the text.
                if (auto* s = w<QLineEdit>("txtselec")) s->clear();
            }
        } else if (n == QLatin1String("txtCod") && (key == Qt::Key_F1 || key == Qt::Key_F2)) {
            // Only the code is written here; the product itself is loaded by cargarCodigo when the
            // box loses the focus.
            runGuarded([&] { box->setText(buscarProductoVenta(listaBusquedaCompras(), 2)); });
        }
        return false;
    }
    default:
        break;
    }
    return false;
}

} // namespace qv::stock
