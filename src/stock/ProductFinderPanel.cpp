/*
 * Finds a product for a form from a typed code, a barcode or a list of suggestions, and writes it
 * into the form's own boxes. Most work starts in eventFilter: leaving txtCod or txtBarCode runs
 * the lookup that fits the form's Kind, and releasing a key in txtCodPrv or txtProd fills cboProd,
 * whose chosen row goes to listChosen. ProductoId holds the picked product. Lookups follow focus
 * and keys, not text changes, so the panel can write to the boxes without starting another search.
 */
#include "stock/ProductFinderPanel.h"
#include "products/ProductCode.h"

#include "core/FormControls.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "products/clsAppStockProducto.h"
#include "stock/StockDialog.h"
#include "stock/StockText.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace qv::stock {

// The boxes must exist before the panel is made, since they are looked up once, here. Command3
// stays unconnected for Labels, which has its own code lookup.
ProductFinderPanel::ProductFinderPanel(QWidget* form, Kind kind, clsAppStockProducto* producto)
    : QObject(form), m_form(form), m_alive(form), m_kind(kind), m_producto(producto)
{
    txtCod = form->findChild<QLineEdit*>(QStringLiteral("txtCod"));
    txtBarCode = form->findChild<QLineEdit*>(QStringLiteral("txtBarCode"));
    txtCodPrv = form->findChild<QLineEdit*>(QStringLiteral("txtCodPrv"));
    txtProd = form->findChild<QLineEdit*>(QStringLiteral("txtProd"));
    cboProd = form->findChild<QListWidget*>(QStringLiteral("cboProd"));
    SkinLabel1 = form->findChild<QLabel*>(QStringLiteral("SkinLabel1"));
    picFoto = form->findChild<QLabel*>(QStringLiteral("picFoto"));
    for (QObject* w : std::initializer_list<QObject*>{txtCod, txtBarCode, txtCodPrv, txtProd, cboProd})
        if (w) w->installEventFilter(this);
    if (auto* b = form->findChild<QPushButton*>(QStringLiteral("Command3")); b && kind != Kind::Labels)
        connect(b, &QPushButton::clicked, this, [this] { runGuarded([this] { codeLookup(); }); });
    if (cboProd) {
        // A double click on a new row first changes the current row and then sends
        // itemDoubleClicked, so listChosen runs twice: the first call picks the product, the
        // second writes the normalised code and may hide the list.
        connect(cboProd, &QListWidget::currentRowChanged, this, [this] { runGuarded([this] { listChosen(false); }); });
        connect(cboProd, &QListWidget::itemDoubleClicked, this, [this] { runGuarded([this] { listChosen(true); }); });
    }
}

void ProductFinderPanel::setBarcode(const QString& text)
{
    // The label takes bar-code font text, not plain digits; BarcodeLabel converts it back when it
    // paints.
    if (SkinLabel1) SkinLabel1->setText(barcodeFontText(text));
}

namespace {
// A data box of the member: a line, or a text area (the long description).
void put(QWidget* form, const char* box, const QString& text)
{
    // A box the form lacks is skipped, so showRow can serve forms with different sets of boxes.
    if (QWidget* w = form->findChild<QWidget*>(QLatin1String(box)); w && isTextBox(w)) setTextBoxText(w, text);
}
QString str(const Recordset& rs, const char* col)
{
    // A column the result lacks reads as an empty string, which lets procedures with different
    // columns share showRow.
    const int c = rs.fieldIndex(QLatin1String(col));
    return c < 0 ? QString() : rs.at(0, c).toString();
}
} // namespace

// Reads row 0, so the caller must have checked that the recordset is not empty.
void ProductFinderPanel::showRow(const Recordset& rs)
{
    const QString codigo = str(rs, "codigo");
    if (txtCod) txtCod->setText(codigo);
    put(m_form, "txtNroCodigo", codigo);
    // The price and Linea boxes are written only when their column came back; otherwise they keep
    // their text, while the boxes filled through str alone are emptied.
    const int precio = rs.fieldIndex(QStringLiteral("prdPrecio"));
    if (precio >= 0) put(m_form, "txtPrecioU", rs.at(0, precio).toString());
    put(m_form, "txtRubro", str(rs, "Rubro"));
    put(m_form, "txtSubRubro", str(rs, "SubRubro"));
    if (rs.fieldIndex(QStringLiteral("Linea")) >= 0) put(m_form, "txtLinea", str(rs, "Linea"));
    put(m_form, "txtEstado", str(rs, "eprDesc"));
    put(m_form, "txtCodProv", str(rs, "prpCodigoProveedor"));
    put(m_form, "txtDescripLarga", str(rs, "prdNota"));
    put(m_form, "txtClasif", str(rs, "Clasificacion"));
    put(m_form, "txtMarca", str(rs, "Marca"));
    const QVariant fecha = rs.at(0, rs.fieldIndex(QStringLiteral("prdFechaIngreso")));
    put(m_form, "Text3", fecha.isNull() ? QString() : fecha.toDate().toString(QStringLiteral("dd/MM/yyyy")));
    put(m_form, "txtNombre", str(rs, "prdNombre"));
    const QVariant stock = rs.at(0, rs.fieldIndex(QStringLiteral("Stock")));
    // A null or empty stock shows as 0, not as a blank box.
    put(m_form, "Text2", stock.isNull() || stock.toString().isEmpty() ? QStringLiteral("0") : Format(stock, SessionSettings().NumberFormat));
    setBarcode(str(rs, "prdBarcode").trimmed());
}

// txtCod is not cleared, so the code the user typed stays in view.
void ProductFinderPanel::clearBoxes()
{
    for (const char* b : {"txtNroCodigo", "txtRubro", "txtSubRubro", "txtLinea", "txtEstado", "txtCodProv", "txtDescripLarga",
                          "txtClasif", "txtMarca", "txtNombre"})
        put(m_form, b, QString());
    put(m_form, "txtPrecioU", QStringLiteral("0"));
    put(m_form, "Text2", QStringLiteral("0"));
    put(m_form, "Text3", QString());  // no product, no date of entry
    setBarcode(QString());
}

void ProductFinderPanel::codeLookup()
{
    if (!txtCod || txtCod->text().isEmpty()) return;
    Recordset rs = MainFunctions().BuscarProductoPorCodigo(txtCod, QStringLiteral("getProductoAllByCod"));
    // These stay 0 when nothing matches, and LoadImage is called with them then too.
    int sub = 0, cla = 0, mar = 0, lin = 0;
    const bool found = rs.RecordCount() > 0;
    if (found) {
        showRow(rs);
        sub = rs["scaSubCategoriaId"].toInt();
        cla = rs["claClasificacionId"].toInt();
        mar = rs["marMarcaId"].toInt();
        lin = rs["lnaLineaId"].toInt();
        if (m_kind == Kind::MovementFinder || m_kind == Kind::MovementReport) ProductoId = rs["prdProductoId"].toInt();
    }
    if (picFoto && m_producto) m_producto->LoadImage(sub, cla, mar, lin, picFoto);
    // The pointer is null on a miss. On a match it points to a local recordset, so the callback
    // must not keep it after returning.
    if (afterLookup) afterLookup(found ? &rs : nullptr);
}

void ProductFinderPanel::barcodeLookup()
{
    if (!txtBarCode || txtBarCode->text().isEmpty()) return;
    // The quick view shows the whole product and reports it, as codeLookup does; the other kinds
    // only select it in the list.
    if (m_kind == Kind::QuickView) {
        Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoByBarCodAll"), {txtBarCode->text()});
        const bool found = rs.RecordCount() > 0;
        int sub = 0, cla = 0, mar = 0, lin = 0;
        if (found) {
            showRow(rs);
            sub = rs["scaSubCategoriaId"].toInt();
            cla = rs["claClasificacionId"].toInt();
            mar = rs["marMarcaId"].toInt();
            lin = rs["lnaLineaId"].toInt();
        }
        if (picFoto && m_producto) m_producto->LoadImage(sub, cla, mar, lin, picFoto);
        if (afterLookup) afterLookup(found ? &rs : nullptr);
        return;
    }
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoByBarCod"), {txtBarCode->text()});
    if (rs.RecordCount() == 0) {
        txtBarCode->clear();
        // The box is losing focus while this runs, so taking the focus back waits until the event
        // loop has finished the change.
        QTimer::singleShot(0, txtBarCode, [b = txtBarCode] { b->setFocus(); });
        if (cboProd) cboProd->setCurrentRow(-1);
        // Row -1 makes listChosen return at once for want of an item, so the code has to be
        // cleared here.
        if (txtCod) txtCod->clear();
        if (m_kind == Kind::MovementFinder) put(m_form, "txtPrecioU", QStringLiteral("0"));
        return;
    }
    // When this changes the current row, listChosen follows and fills in txtCod and ProductoId.
    if (cboProd) MainFunctions().setListBox(cboProd, rs["prdProductoId"].toInt());
    if (m_kind == Kind::MovementFinder) put(m_form, "txtPrecioU", Format(rs["prdPrecio"], SessionSettings().NumberFormat));
}

void ProductFinderPanel::labelsCodeLookup()
{
    if (!txtCod || txtCod->text().isEmpty()) return;
    Recordset rs = MainFunctions().BuscarProductoPorCodigo(txtCod, QStringLiteral("getProductoAllByCod"));
    if (rs.RecordCount() == 0) return;
    if (txtProd) txtProd->setText(rs["prdNombre"].toString());
    ProductoId = rs["prdProductoId"].toInt();
}

// The picking box of the price-list forms: a code or barcode that matches picks its product; one
// that matches nothing drops the pick (-1), so that the form's button never acts on a product the
// boxes no longer show.
void ProductFinderPanel::pickCodeLookup()
{
    if (!txtCod || txtCod->text().isEmpty()) return;
    Recordset rs = MainFunctions().BuscarProductoPorCodigo(txtCod, m_kind == Kind::PriceList ? QStringLiteral("getProductoAllByCod")
                                                                                               : QStringLiteral("getProductoByCod"));
    if (rs.RecordCount() == 0) {
        ProductoId = -1;
        return;
    }
    ProductoId = rs["prdProductoId"].toInt();
    if (txtProd) txtProd->setText(rs["prdNombre"].toString());
}

// A match writes code, name and id together, so that the boxes agree with the pick. A miss leaves
// the texts and drops only the pick.
void ProductFinderPanel::pickBarcodeLookup()
{
    if (!txtBarCode || txtBarCode->text().isEmpty()) return;
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoByBarCodAll"), {txtBarCode->text()});
    if (rs.RecordCount() == 0) {
        ProductoId = -1;
        return;
    }
    if (txtCod) txtCod->setText(rs["codigo"].toString());
    if (txtProd) txtProd->setText(rs["prdNombre"].toString());
    ProductoId = rs["prdProductoId"].toInt();
}

void ProductFinderPanel::fillList(const QString& procedure, const QVariantList& args)
{
    if (!cboProd) return;
    {
        // Filling the list must not count as choosing: without the blocker, a row change during
        // the fill would run listChosen and its database call.
        const QSignalBlocker b(cboProd);
        MainFunctions().llenaLst(cboProd, procedure, args);
        // Starting from no row makes the later step to row 0, when the list gets the focus, a real
        // change that picks the product.
        cboProd->setCurrentRow(-1);
    }
    // The list shows only when it has matches, and is raised so that sibling controls do not cover
    // it.
    cboProd->setVisible(cboProd->count() > 0);
    if (cboProd->count() > 0) cboProd->raise();
}

void ProductFinderPanel::codPrvSearch()
{
    // One character is too little to search by; from the second on, each key release searches
    // again.
    if (txtCodPrv->text().size() < 2) return;
    fillList(todos() ? QStringLiteral("getProductoByCodPrvLikeTodos") : QStringLiteral("getProductoByCodPrvLike"),
             {txtCodPrv->text()});
}

void ProductFinderPanel::nameSearch()
{
    if (m_kind == Kind::Labels) {
        if (txtProd->text().size() < 3) return;
        fillList(QStringLiteral("getProductosNombreSinServiciosLike"), {0, txtProd->text()});
        return;
    }
    // Spaces at the ends do not count here, unlike for Labels: "ab" with two spaces after it has
    // four characters and would pass there, but is trimmed to two and stops here.
    if (txtProd->text().trimmed().size() < 3) return;
    const auto words = splitSearchWords(txtProd->text());
    // When the text yields no search words, the list keeps its earlier suggestions.
    if (!words) return;
    fillList(todos() ? QStringLiteral("getProductosNombreLikeTresTodos") : QStringLiteral("getProductosNombreLikeTres"),
             {0, words->at(0), words->at(1), words->at(2)});
}

void ProductFinderPanel::listChosen(bool normalise)
{
    QListWidgetItem* item = cboProd->currentItem();
    if (!item || cboProd->currentRow() < 0) return;
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoById"), {item->data(Qt::UserRole).toInt()});
    if (rs.RecordCount() == 0) return;
    const QString codigo = rs["codigo"].toString();
    // Saved before the catalogue forces normalise on. A single click there arrives as false and
    // still writes the normalised code, but must not hide the list as a double click does.
    const bool doubleClick = normalise;
    if (m_kind == Kind::Catalogue) normalise = true; // the catalogue shows the four-digit code
    if (txtCod) txtCod->setText(normalise ? MainFunctions().getCodProducto(codigo).trimmed() : codigo);
    ProductoId = rs["prdProductoId"].toInt();
    // The price-list box keeps its suggestions after a double click, as after a click.
    if (doubleClick && m_kind != Kind::PriceList) cboProd->hide();
}

bool ProductFinderPanel::eventFilter(QObject* o, QEvent* e)
{
    if (!m_alive()) return false;
    const QEvent::Type t = e->type();
    if (t == QEvent::FocusIn) {
        if (auto* le = qobject_cast<QLineEdit*>(o)) {
            le->selectAll();
            // Selected a second time from the event loop, because the mouse press that gave the
            // focus goes on to place the cursor and drops the first selection. The timer is tied
            // to the box, so it does not fire once the box is gone.
            QTimer::singleShot(0, le, [le] { if (le->hasFocus()) le->selectAll(); });
        } else if (o == cboProd && cboProd->count() > 0) {
            cboProd->setCurrentRow(0);
        }
        return false;
    }
    // A popup such as the context menu takes the focus only for a while, so it does not count as
    // leaving the box.
    if (t == QEvent::FocusOut && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) {
        const bool pick = m_kind == Kind::PriceList || m_kind == Kind::Catalogue;
        // Price lists and the catalogue only pick a product, Labels fills in its name and id, and
        // the remaining kinds show the full row.
        if (o == txtCod)
            runGuarded([this, pick] { pick ? pickCodeLookup() : m_kind == Kind::Labels ? labelsCodeLookup() : codeLookup(); });
        else if (o == txtBarCode) runGuarded([this, pick] { pick ? pickBarcodeLookup() : barcodeLookup(); });
        else if (o == cboProd && m_kind == Kind::Catalogue) cboProd->hide();
        // Not consumed, so the control still handles its own loss of focus.
        return false;
    }
    if (t != QEvent::KeyPress && t != QEvent::KeyRelease) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (t == QEvent::KeyPress) {
        if (o == cboProd) {
            if (k->text().isEmpty() && !enter) return false; // arrows move in the list
            // The name and id come from the list item itself, without a database call.
            if (enter && cboProd->currentItem()) {
                if (txtProd) txtProd->setText(cboProd->currentItem()->text());
                ProductoId = cboProd->currentItem()->data(Qt::UserRole).toInt();
                cboProd->hide();
            }
            // Any other key with text, such as a letter, also returns the focus to the name box;
            // that key press is consumed and not typed there.
            if (txtProd) txtProd->setFocus();
            return true;
        }
        if (enter) { // Enter moves on, as Tab does
            sendTab(m_form);
            return true;
        }
        // Moving into the list gives it the focus, and the FocusIn branch above then selects its
        // first row.
        if (k->key() == Qt::Key_Down && (o == txtCodPrv || o == txtProd) && cboProd && cboProd->isVisible()) {
            cboProd->setFocus();
            return true;
        }
        if (o == txtCod && k->key() == Qt::Key_Escape && m_kind == Kind::PriceList) {
            if (auto* b = m_form->findChild<QWidget*>(QStringLiteral("cmdGuardar"))) b->setFocus();
            return true;
        }
        // Escape is the window's.
        if (o == txtCod && k->key() != Qt::Key_Escape) return !products::teclaDeCodigo(k);
        return false;
    }
    // Key releases.
    if (k->isAutoRepeat()) return false;
    if (o == txtCod && (k->key() == Qt::Key_F1 || k->key() == Qt::Key_F2) && onSearchKey) {
        onSearchKey();
        return true;
    }
    // The searches wait for the release because this filter sees a key press before the box has
    // inserted the character; by the release, the text includes it.
    if (o == txtCodPrv && !k->text().isEmpty()) runGuarded([this] { codPrvSearch(); });
    else if (o == txtProd && !k->text().isEmpty() && !enter) runGuarded([this] { nameSearch(); });
    return false;
}

} // namespace qv::stock
