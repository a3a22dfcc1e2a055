/*
 * Supplies what the stockpile windows share: opening modal windows, showing reports, and wiring
 * customer and product boxes to their lookups. Each connect function hangs its handlers on the
 * form, runs the lookup when a box is left or typed in, and hands the outcome to the window's
 * callback. Two event filters add the keyboard handling on top, one for the customer list and one
 * for the product list. The product list's search state lives in two text boxes, the text typed
 * and the index taken last, which the filter and the windows both read.
 */
#include "sales/stockpile/StockpileCommon.h"

#include "core/SavingButtons.h"

#include "products/ProductCode.h"
#include "core/ListaRapida.h"
#include "core/MessageBox.h"
#include "core/WindowAlive.h"
#include "core/Numbers.h"
#include "core/clsMainFunctions.h"
#include "customers/ClientePorCodigo.h"
#include "core/modConect.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace qv::acopio {

namespace {
// Copies the named properties while the window is closing, because a window deleted on close can
// no longer be asked for them once the modal call returns. abrirModal keeps it on its own stack
// and reads `values` afterwards.
class AlCerrar : public QObject {
public:
    explicit AlCerrar(QList<QByteArray> names) : m_names(std::move(names)) {}
    QVariantMap values;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Close and Hide may both arrive; the later one overwrites the earlier copy under the same
        // keys, so the last state is what remains. Returning false lets the window handle its
        // event as usual.
        if (e->type() == QEvent::Close || e->type() == QEvent::Hide)
            for (const QByteArray& n : m_names) values.insert(QString::fromLatin1(n), o->property(n.constData()));
        return false;
    }

private:
    QList<QByteArray> m_names;
};

// F1 released in the code box opens the picker; Down in the name box goes to the matches; Enter
// in the matches takes the selected customer.
class Teclas : public QObject {
public:
    Teclas(QObject* parent, QLineEdit* cod, QLineEdit* nom, QListWidget* lst, std::function<void()> picker,
           std::function<void()> tomar)
        : QObject(parent), m_cod(cod), m_nom(nom), m_lst(lst), m_picker(std::move(picker)), m_tomar(std::move(tomar))
    {
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn) {
            // Selecting is put off to the next turn of the event loop, since the focus event is
            // still to be handled by the box, and a mouse press that gave the focus would clear
            // the selection. With the box as context, the call is dropped if the box is destroyed
            // first.
            if (auto* box = qobject_cast<QLineEdit*>(o)) QTimer::singleShot(0, box, &QLineEdit::selectAll);
            return false;
        }
        if (e->type() == QEvent::KeyRelease && o == m_cod && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1) {
            m_picker();
            return true;
        }
        if (e->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (o == m_nom && key == Qt::Key_Down && m_lst->isVisible()) {
            m_lst->setFocus();
            // A list that already has a current row keeps it; otherwise the first match is
            // selected, so that Enter has an item to take.
            if (m_lst->count() > 0 && !m_lst->currentItem()) m_lst->setCurrentRow(0);
            return true;
        }
        if (o == m_lst && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            m_tomar();
            m_lst->hide();
            m_nom->setFocus();
            return true;
        }
        return false;
    }

private:
    QLineEdit* m_cod;
    QLineEdit* m_nom;
    QListWidget* m_lst;
    std::function<void()> m_picker;
    std::function<void()> m_tomar;
};
} // namespace

// Answers an empty map when the window cannot be created. Otherwise the map has one entry for each
// name in `leer`, filled by the filter at closing or by the direct read below.
QVariantMap abrirModal(const QString& clase, const QList<WindowSetting>& settings, const QList<QByteArray>& leer)
{
    AlCerrar filtro(leer);
    // The pointer turns null by itself if the window is deleted while it is shown, which is how
    // the code after the modal call knows whether it may still touch it.
    QPointer<QWidget> w = WindowRegistry::instance().create(clase);
    if (!w) return {};
    w->installEventFilter(&filtro);
    WindowRegistry::applySettings(w, settings);
    WindowRegistry::instance().show(w, WindowRegistry::Show::Modal);
    if (w) {
        for (const QByteArray& n : leer) filtro.values.insert(QString::fromLatin1(n), w->property(n.constData()));
        // The filter is a local object, so a window that outlives this call has to let go of it
        // before it is destroyed.
        w->removeEventFilter(&filtro);
    }
    return filtro.values;
}

void imprimir(int id, const QString& reporte, const QString& caption, int tipoDoc, int documento, bool imprimirYCerrar)
{
    WindowRegistry& reg = WindowRegistry::instance();
    QWidget* w = reg.isRegistered(QStringLiteral("frmAppShowReportById")) ? reg.create(QStringLiteral("frmAppShowReportById")) : nullptr;
    if (!w) {
        MsgBox(QStringLiteral("El visor de reportes no está disponible"), vbExclamation);
        return;
    }
    w->setAttribute(Qt::WA_DeleteOnClose);
    // The settings are applied as a list, the id first and the caption last. A zero tipoDoc or
    // documento is left out altogether, so the report window keeps its own value instead of
    // receiving 0.
    QList<WindowSetting> s{{"pasarParametros", id}};
    if (tipoDoc != 0) s << WindowSetting{"strTipoDoc", tipoDoc};
    if (documento != 0) s << WindowSetting{"strDocumento", documento};
    s << WindowSetting{"strReportName", reporte};
    if (imprimirYCerrar) s << WindowSetting{"cmdNotaCompraCerrar", true, WindowSetting::ShowControl};
    s << WindowSetting{"strFormCaption", caption};
    WindowRegistry::applySettings(w, s);
    reg.show(w, WindowRegistry::Show::Modal);
}

void conectarCliente(QWidget* form, QLineEdit* txtCodigo, QLineEdit* txtCliente, QListWidget* cboCliente,
                     QPushButton* picker, int vAccion, std::function<void(int id, bool desdePicker)> elegido,
                     std::function<int()> cargado)
{
    auto porCodigo = [=] {
        runGuarded([&] {
            // editingFinished fires on Enter and again when the focus leaves, so the same code can
            // arrive twice. When the window already holds that customer the lookup is skipped and
            // its callback is not run again.
            if (cargado && esClienteCargado(txtCodigo->text(), cargado())) return;
            QString nombre;
            const int id = clientePorCodigo(txtCodigo->text(), &nombre);
            if (id < 0) {
                // An unknown code resets the code box to 0 and clears the list selection, and the
                // window is told -1. The name box is not changed here.
                txtCodigo->setText(QStringLiteral("0"));
                cboCliente->setCurrentItem(nullptr);
                elegido(-1, false);
                return;
            }
            txtCliente->setText(nombre);
            elegido(id, false);
        });
    };
    QObject::connect(txtCodigo, &QLineEdit::editingFinished, form, porCodigo);
    // Shared by the Enter key and by the list's own selection handling. With no current item it
    // reports -1 like a failed lookup; otherwise the id comes from the item's UserRole data, which
    // whoever fills the list has to set.
    auto tomar = [=] {
        QListWidgetItem* it = cboCliente->currentItem();
        if (!it) {
            txtCodigo->setText(QStringLiteral("0"));
            elegido(-1, false);
            return;
        }
        const int id = it->data(Qt::UserRole).toInt();
        txtCodigo->setText(QString::number(id));
        txtCliente->setText(it->text().trimmed());
        elegido(id, false);
    };
    auto abrirPicker = [=] {
        runGuarded([&] {
            // Off while the search and the chosen customer's load run, back on every road out (a
            // server lost while the customer loads included).
            SavingButtons ocupado{picker};
            // The picker writes to the boxes itself, and the callback gets true so that the window
            // can tell this choice from a typed or listed one.
            buscarClienteDesdeCajas(vAccion, txtCodigo, txtCliente, [&](int id) { elegido(id, true); });
        });
    };
    if (picker) QObject::connect(picker, &QPushButton::clicked, form, abrirPicker);
    // The filter belongs to the form and goes with it. The callbacks are captured by copy, so the
    // caller may pass temporaries.
    auto* teclas = new Teclas(form, txtCodigo, txtCliente, cboCliente, abrirPicker, tomar);
    for (QObject* o : {static_cast<QObject*>(txtCodigo), static_cast<QObject*>(txtCliente), static_cast<QObject*>(cboCliente)})
        o->installEventFilter(teclas);
    // The name list takes the customer its selection reaches; Enter and a double click close it.
    // The name typed over, the window has no customer.
    clienteEnCajas(txtCodigo, txtCliente, cboCliente, [=](QListWidgetItem*) { runGuarded(tomar); },
                   [=] { elegido(-1, false); });
}

QString textoImporte(const QVariant& v) { return CStr(QVariant::fromValue(CCur(v))); }

void seguirBusquedaTecleada(QLineEdit* txtProd, QLineEdit* txtparcial, QLineEdit* txtselec)
{
    // textEdited fires for the user's typing but not for setText, so a product name written into
    // the box by code leaves the remembered search alone.
    QObject::connect(txtProd, &QLineEdit::textEdited, txtparcial, [txtparcial, txtselec](const QString& t) {
        txtparcial->setText(t);
        txtselec->clear();
    });
}

Currency mostrarImportesAcopio(QLineEdit* txtTotal, QLineEdit* txtRemitido, QLineEdit* txtActual, QLineEdit* txtSaldo,
                               Currency total, Currency remitido, Currency actual)
{
    // With a total of 1000, 300 delivered earlier and 200 now, the balance is 500. It is not held
    // at zero: taking more than is left gives a negative balance, which the caller can test in the
    // answer.
    const Currency saldo = total - remitido - actual;
    txtTotal->setText(formatNumber(total, 2));
    txtRemitido->setText(formatNumber(remitido, 2));
    txtActual->setText(formatNumber(actual, 2));
    txtSaldo->setText(formatNumber(saldo, 2));
    return saldo;
}

} // namespace qv::acopio

namespace qv::acopio {

namespace {
// Reads the first row only. With no rows the product keeps id -1, which the callers take as not
// found, and `origen` is set either way. A column the procedure does not return reads as an empty
// value.
Producto leerProducto(const Recordset& rs, Origen origen)
{
    Producto p;
    p.origen = origen;
    if (rs.RecordCount() == 0) return p;
    auto v = [&](const char* n) {
        const int c = rs.fieldIndex(QLatin1String(n));
        return c < 0 ? QVariant() : rs.at(0, c);
    };
    p.id = CLng(v("prdProductoId"));
    p.codigo = CStr(v("codigo")).trimmed();
    p.nombre = CStr(v("prdNombre"));
    p.precio = v("prdPrecio");
    p.comision = v("prdComision");
    return p;
}
} // namespace

void conectarProducto(QWidget* form, QLineEdit* txtCod, QLineEdit* txtBarCode, QLineEdit* txtCodPrv, QLineEdit* txtProd,
                      QListWidget* cboProd, std::function<void(const Producto&)> encontrado, int minNombre,
                      const QString& procNombre, std::function<int()> cargado)
{
    QObject::connect(txtCod, &QLineEdit::editingFinished, form, [=] {
        runGuarded([&] {
            if (txtCod->text().trimmed().isEmpty()) return;
            Producto p = leerProducto(MainFunctions().BuscarProductoPorCodigo(txtCod), Origen::Codigo);
            // Compared after the lookup, by product id, so a code written differently but leading
            // to the same product also counts as loaded. Not found is passed on with id -1, after
            // dropping the list selection.
            if (cargado && products::esProductoCargado(p.id, cargado())) return;
            if (p.id < 0) cboProd->setCurrentItem(nullptr);
            encontrado(p);
        });
    });
    QObject::connect(txtBarCode, &QLineEdit::editingFinished, form, [=] {
        runGuarded([&] {
            if (txtBarCode->text().trimmed().isEmpty()) return;
            Producto p = leerProducto(CallProcedureRecordset(QStringLiteral("getProductoByBarCod"), {txtBarCode->text().trimmed()}),
                                      Origen::Barcode);
            if (p.id < 0) cboProd->setCurrentItem(nullptr);
            encontrado(p);
        });
    });
    QObject::connect(txtCodPrv, &QLineEdit::textEdited, form, [=](const QString& t) {
        runGuarded([&] {
            // Counts the raw text, spaces included, while the name search below trims before
            // counting. Shorter text leaves the list as it was.
            if (t.size() < 2) return;
            MainFunctions().llenaLst(cboProd, QStringLiteral("getProductoByCodPrvLike"), QVariantList{t});
            cboProd->setVisible(cboProd->count() > 0);
        });
    });
    QObject::connect(txtProd, &QLineEdit::textEdited, form, [=](const QString& t) {
        runGuarded([&] {
            if (t.trimmed().size() < minNombre) return;
            if (!procNombre.isEmpty()) {
                MainFunctions().llenaLst(cboProd, procNombre, QVariantList{0, t});
                cboProd->setVisible(cboProd->count() > 0);
                return;
            }
            const QStringList w = t.split(QLatin1Char('+'));
            // "mesa+roble" gives the arguments 0, "mesa", "roble" and an empty text, since the
            // procedure takes three words. With a fourth word the search is not run and the
            // earlier matches stay.
            if (w.size() > 3) return;
            QVariantList args{0};
            for (int i = 0; i < 3; ++i) args << (i < w.size() ? w.at(i).trimmed() : QString());
            MainFunctions().llenaLst(cboProd, QStringLiteral("getProductosNombreLikeTres"), args);
            cboProd->setVisible(cboProd->count() > 0);
        });
    });
    auto elegir = [=](QListWidgetItem* it, bool doble) {
        runGuarded([&] {
            if (!it) return;
            // The list holds only id and text, so the product is read again for its price and
            // commission. An item whose product is not found is ignored: the callback does not run
            // and the name box keeps its text.
            Producto p = leerProducto(CallProcedureRecordset(QStringLiteral("getProductoById"), {it->data(Qt::UserRole).toInt()}),
                                      Origen::Lista);
            if (p.id < 0) return;
            p.dobleClick = doble;
            p.codigo = MainFunctions().getCodProducto(p.codigo).trimmed();
            p.nombre = it->text();
            txtProd->setText(it->text());
            encontrado(p);
        });
    };
    QObject::connect(cboProd, &QListWidget::itemClicked, form, [=](QListWidgetItem* it) { elegir(it, false); });
    QObject::connect(cboProd, &QListWidget::itemDoubleClicked, form, [=](QListWidgetItem* it) {
        elegir(it, true);
        cboProd->hide();
    });
}

namespace {
// Drives the product list from the keyboard by turning moves into itemClicked signals, so
// conectarProducto's click handler loads the product and needs no keyboard code of its own.
// `parcial` is only passed on to the search tracking, while `selec` is kept to read and write the
// last index.
class ListaTeclas : public QObject {
public:
    ListaTeclas(QObject* parent, QLineEdit* prv, QLineEdit* nom, QListWidget* lst, QLineEdit* parcial, QLineEdit* selec,
                QWidget* siguiente)
        : QObject(parent), m_alive(parent), m_prv(prv), m_nom(nom), m_lst(lst), m_selec(selec), m_siguiente(siguiente)
    {
        QObject::connect(lst, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* it) {
            // The focus test leaves out row changes made while the list is being refilled from the
            // typing boxes. m_entrando leaves out the one made by entrar, which emits the click
            // itself.
            if (it && m_lst->hasFocus() && !m_entrando) emit m_lst->itemClicked(it);
        });
        seguirBusquedaTecleada(nom, parcial, selec);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (!m_alive()) return false; // the form is being destroyed
        if (o == m_lst && e->type() == QEvent::FocusIn) {
            entrar();
            return false;
        }
        if (o == m_lst && e->type() == QEvent::FocusOut) {
            // A list already hidden, as after Enter, takes nothing more when the focus goes. The
            // focus is moving elsewhere by itself, hence false.
            if (m_lst->isVisible() && m_lst->currentItem()) tomar(false);
            return false;
        }
        if (e->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(e)->key();
        if ((o == m_nom || o == m_prv) && key == Qt::Key_Down && m_lst->isVisible()) {
            m_lst->setFocus();
            return true;
        }
        // Hides the list but does not consume the key, so the cursor still moves in the name box.
        if (o == m_nom && key == Qt::Key_Left) m_lst->hide();
        if (o == m_lst && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            if (m_lst->currentItem()) tomar(true);
            return true;
        }
        return false;
    }

private:
    // The item after the one taken last, or the first; taken as a click.
    void entrar()
    {
        if (m_lst->count() == 0) return;
        bool ok = false;
        const int n = m_selec->text().toInt(&ok);
        // With 4 stored and 10 matches it starts at row 5; with 5 matches, or with the box empty
        // after new typing, it starts at row 0.
        const int row = ok && n + 1 < m_lst->count() ? n + 1 : 0;
        m_entrando = true;
        m_lst->setCurrentRow(row);
        // The flag is lifted before the signal below, which is sent even if the row was already
        // current and no change was reported.
        m_entrando = false;
        emit m_lst->itemClicked(m_lst->item(row));
    }
    void tomar(bool seguir)
    {
        // Index and text are read before the list is hidden. Both are written with setText, so the
        // typed search in txtparcial survives and the index is not cleared again.
        m_selec->setText(QString::number(m_lst->currentRow()));
        m_nom->setText(m_lst->currentItem()->text());
        m_lst->hide();
        if (seguir) (m_siguiente ? m_siguiente : static_cast<QWidget*>(m_nom))->setFocus();
    }

    WindowAlive m_alive; // the form being destroyed takes nothing
    QLineEdit* m_prv;
    QLineEdit* m_nom;
    QListWidget* m_lst;
    QLineEdit* m_selec;
    QWidget* m_siguiente;
    bool m_entrando = false;
};
} // namespace

void teclasListaProductos(QWidget* form, QLineEdit* txtCodPrv, QLineEdit* txtProd, QListWidget* cboProd,
                          QLineEdit* txtparcial, QLineEdit* txtselec, QWidget* siguiente)
{
    auto* f = new ListaTeclas(form, txtCodPrv, txtProd, cboProd, txtparcial, txtselec, siguiente);
    for (QObject* o : {static_cast<QObject*>(txtCodPrv), static_cast<QObject*>(txtProd), static_cast<QObject*>(cboProd)})
        o->installEventFilter(f);
}

} // namespace qv::acopio
