/*
 * Passes the product catalogue's operations to stored procedures and keeps the product-family
 * form's working data in memory tables bound to grids. setFormToEdit fills rsProductos from the
 * database, or addProducto adds rows. setProductToEdit opens one row and loads its suppliers,
 * taxes, warehouses and list prices, and updProducto writes the changes back into the row. Nothing
 * of this is stored until addFliaProductos sends the rows as XML batches in one transaction. Rows
 * are found by the key in their ID column, taken from m_nextKey, and not by product id. The tables
 * must be created by their Inicia or inicia methods before the methods that use them run.
 */
#include "products/clsAppStockProducto.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"

#include <QLineEdit>

namespace qv {

namespace {

// The first column of the first row of a count procedure; 0 when it returns no row.
int firstCount(const QString& procedure, int id)
{
    Recordset rs = CallProcedureRecordset(procedure, {id});
    // A null or non-numeric cell also reads as 0, so the check methods built on this report such
    // an answer as not in use.
    const int n = rs.RecordCount() > 0 ? rs.at(0, 0).toInt() : 0;
    rs.close();
    return n;
}

// For procedures whose answer is not needed: nothing comes back to the caller. Methods that must
// hand on a result code use a Command with GetStoreProcedureRta, or read a recordset.
void exec(const char* procedure, const QVariantList& args)
{
    CallProcedureExecute(QString::fromLatin1(procedure), args);
}

// Reads a record's text columns into boxes, trimmed; a null column leaves its box untouched.
void fillBoxes(const QString& procedure, int id, std::initializer_list<std::pair<const char*, QLineEdit*>> boxes)
{
    Recordset rs = CallProcedureRecordset(procedure, {id});
    // With no such record the boxes keep what they showed before; they are not cleared.
    if (rs.RecordCount() == 0) return;
    for (const auto& [column, box] : boxes) {
        const QVariant v = rs[QString::fromLatin1(column)];
        if (!v.isNull()) box->setText(v.toString().trimmed());
    }
    rs.close();
}

} // namespace

// --- Rubros ----------------------------------------------------------------------------------

void clsAppStockProducto::addRubro(const QString& name, const QString& code) { exec("addRubro", {name, code}); }

// The values are passed by position, so their order here must match the order of the procedure's
// parameters.
void clsAppStockProducto::updateRubro(int id, const QString& name, const QString& code)
{
    exec("updateRubro", {id, name, code});
}

void clsAppStockProducto::setRubroToEdit(int id, QLineEdit* txtCod, QLineEdit* txtNombre)
{
    fillBoxes(QStringLiteral("getRubroById"), id, {{"catCod", txtCod}, {"catDescripcion", txtNombre}});
}

// Returns the quantity the procedure counts, not a yes or no: 0 means that no product holds the
// rubro back. Nothing is deleted here, and deleteRubro does not repeat the check, so the caller
// has to ask first.
int clsAppStockProducto::checkRubroDelete(int id) { return firstCount(QStringLiteral("getQtyProductosByRubro"), id); }

void clsAppStockProducto::deleteRubro(int id) { exec("deleteRubro", {id}); }

// --- Sub-categories --------------------------------------------------------------------------

int clsAppStockProducto::addSubCategoria(const QString& name, const QString& nomProd, int rubroId)
{
    // Uses a Command and not exec because the caller needs the number the procedure gives back.
    // Both texts are declared with a size of 100.
    Command cmd(MainConnection(), QStringLiteral("addSubCategoria"));
    cmd.addParameter(QStringLiteral("scaDescripcion"), adVarChar, adParamInput, 100, name);
    cmd.addParameter(QStringLiteral("scaNomProd"), adVarChar, adParamInput, 100, nomProd);
    cmd.addParameter(QStringLiteral("catCategoriaId"), adInteger, adParamInput, 0, rubroId);
    return MainFunctions().GetStoreProcedureRta(cmd).toInt();
}

// Updates a sub-category and sends along the ids of its products. The ids are read first and
// turned into XML while the recordset is still open; then one call passes them together with the
// new names. The result is the number the procedure returns.
int clsAppStockProducto::updateCategoria(int id, const QString& name, const QString& nomProd)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProductosByCatSubCatId"), {id});
    // Each row's prdProductoId column is written under the name ProdId, which is the name the
    // receiving procedure gets.
    const QString productos = MainFunctions().GeneraXMLRS(rs, {QStringLiteral("ProdId")}, {QStringLiteral("prdProductoId")});
    rs.close();

    // The list goes whole, however many products the sub-category holds.
    Command cmd(MainConnection(), QStringLiteral("updateSubCategoria"));
    cmd.addParameter(QStringLiteral("intId"), adInteger, adParamInput, 0, id);
    cmd.addParameter(QStringLiteral("strDesc"), adVarChar, adParamInput, 100, name);
    cmd.addParameter(QStringLiteral("strNom"), adVarChar, adParamInput, 100, nomProd);
    // The declared size is the length of the text itself, so it grows with the number of products.
    // A fixed size here would put a limit on the list.
    cmd.addParameter(QStringLiteral("ProductosXML"), adLongVarWChar, adParamInput, int(productos.size()), productos);
    return MainFunctions().GetStoreProcedureRta(cmd).toInt();
}

void clsAppStockProducto::setCateToEdit(int id, QLineEdit* txtName, QLineEdit* txtNomProd)
{
    fillBoxes(QStringLiteral("getSubCateById"), id, {{"scaDescripcion", txtName}, {"scaNomProd", txtNomProd}});
}

// Follows the same contract as checkRubroDelete: a quantity, with 0 when no product uses the
// sub-category.
int clsAppStockProducto::checkSubCateDelete(int id) { return firstCount(QStringLiteral("getQtyProductosBySubCate"), id); }

void clsAppStockProducto::deleteCategoria(int id) { exec("deleteCategoria", {id}); }

// --- Classifications -------------------------------------------------------------------------

void clsAppStockProducto::addClasificacion(const QString& name, const QString& nomProd, int subCategoriaId)
{
    exec("addClasificacion", {name, nomProd, subCategoriaId});
}

void clsAppStockProducto::updateClasif(int id, const QString& name, const QString& nomProd)
{
    exec("updateClasificacion", {id, name, nomProd});
}

void clsAppStockProducto::setClasifToEdit(int id, QLineEdit* txtName, QLineEdit* txtNomProd)
{
    fillBoxes(QStringLiteral("getClasifById"), id, {{"claDescripcion", txtName}, {"claNomProd", txtNomProd}});
}

// Asks product by product whether a classification's products appear in documents. Unlike the
// other checks for rubros, sub-categories and brands it returns a flag and not a quantity: 1 when
// at least one product is found in a document, otherwise 0.
int clsAppStockProducto::checkClasifDelete(int id)
{
    int result = 0;
    Recordset qty = CallProcedureRecordset(QStringLiteral("getQtyProductosByClasif"), {id});
    // No row from the count procedure ends the check with 0 before any product is asked.
    if (qty.RecordCount() == 0) return result;
    qty.close();
    // Every product is asked, to the last.
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProductosByClasifId"), {id});
    // The loop does not stop at the first hit; result can change from 0 to 1 and never goes back.
    // Each product costs up to six procedure calls through checkProductDelete.
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext())
        if (checkProductDelete(rs[QStringLiteral("prdProductoId")].toInt()) != 0) result = 1;
    rs.close();
    return result;
}

void clsAppStockProducto::deleteClasificacion(int id) { exec("deleteClasificacion", {id}); }

// Returns 1 when the product appears in at least one of the six kinds of document, otherwise 0. It
// deletes nothing. checkClasifDelete and chekDeleteFliaProducto build their answers on it.
int clsAppStockProducto::checkProductDelete(int productId)
{
    // The names go to the server exactly as spelled here, so a change of spelling has to be made
    // on both sides. A new kind of document that should hold back a deletion needs its procedure
    // in this list.
    static const char* const procedures[] = {"getProductInFactutaCompra", "getProductInFactutaVenta",
                                             "getProductInOrdenCompra",   "getProductInOrdenVenta",
                                             "getProductInRemitoCompra",  "getProductInRemitoVenta"};
    // Stops at the first procedure with a positive count, so a product found in the first one
    // costs one call, and a product found in none costs six.
    for (const char* p : procedures)
        if (firstCount(QString::fromLatin1(p), productId) > 0) return 1;
    return 0;
}

// --- Brands, lines, units --------------------------------------------------------------------

void clsAppStockProducto::addMarca(const QString& name) { exec("addMarca", {name}); }

void clsAppStockProducto::updateMarca(int id, const QString& name) { exec("updateMarca", {id, name}); }

void clsAppStockProducto::setMarcaToEdit(int id, QLineEdit* txtName)
{
    fillBoxes(QStringLiteral("getMarcaById"), id, {{"marDescripcion", txtName}});
}

int clsAppStockProducto::checkMarcaDelete(int id) { return firstCount(QStringLiteral("getQtyProductosByMarca"), id); }

void clsAppStockProducto::deleteMarca(int id) { exec("deleteMarca", {id}); }

// The brand id travels whole (32 bits): a line always reaches its brand.
void clsAppStockProducto::addLinea(int marcaId, const QString& name) { exec("addLinea", {name, marcaId}); }

void clsAppStockProducto::updateLinea(int id, const QString& name) { exec("updateLinea", {id, name}); }

int clsAppStockProducto::checkLineaDelete(int id) { return firstCount(QStringLiteral("getQtyProductosByLineaId"), id); }

void clsAppStockProducto::deleteLinea(int id) { exec("deleteLinea", {id}); }

void clsAppStockProducto::addUnidad(const QString& name) { exec("addUnidad", {name}); }

int clsAppStockProducto::checkUnidadDelete(int id) { return firstCount(QStringLiteral("getQtyProductosByUnid"), id); }

void clsAppStockProducto::deleteUnidad(int id) { exec("deleteUnidad", {id}); }

// --- Warehouses ------------------------------------------------------------------------------

int clsAppStockProducto::checkDepositoDelete(int id) { return firstCount(QStringLiteral("getQtyProductosByDeposito"), id); }

void clsAppStockProducto::deleteDeposito(int id) { exec("deleteDeposito", {id}); }

} // namespace qv

// --- Product families ------------------------------------------------------------------------

#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/XmlText.h"
#include "products/clsCalculoPrecios.h"

#include <QAbstractItemView>
#include <QDomDocument>
#include <QListWidget>

namespace qv {

namespace {

// The column names are the keys by which get and put find a cell, so renaming one means changing
// every place that spells it, including kElementos and kColsTexto. Rows are appended with as many
// empty cells as this list has names, so a new column gets its cell without further change.
const QStringList kColsProductos = {
    "Código", "Descripcion", "Cantidad", "Unidad", "Comision", "Precio", "Rent.", "IVA", "Stock Min",
    "Stock Max", "Cod. Prov.", "C. Vta.", "Barcode", "C", "F", "idIVA", "idUnidad", "prdLineaInName",
    "prdSubCateInName", "prdClasifInName", "prdMarcaInName", "claClasificacionId", "scaSubCategoriaId",
    "marMarcaId", "prdLineaId", "prdDesc", "strImpuesto", "strDeposito", "strListas", "prdProductoId", "Nota",
    "CodPov", "CantXBulto", "ID", "PrecioProd", "PrecioVentaFinal", "Bobina", "prdDolar", "prdCMB",
    "prdNroDespacho", "prdNroOrden", "boolImportado", "PreciosXML"};

// The batch text's elements and the columns they carry, in order.
const std::pair<const char*, const char*> kElementos[] = {
    {"Codigo", "Código"}, {"Descripcion", "Descripcion"}, {"Comision", "Comision"}, {"StockMin", "Stock Min"},
    {"StockMax", "Stock Max"}, {"Precio", "Precio"}, {"prdSubCateInName", "prdSubCateInName"},
    {"prdClasifInName", "prdClasifInName"}, {"prdMarcaInName", "prdMarcaInName"},
    {"claClasificacionId", "claClasificacionId"}, {"scaSubCategoriaId", "scaSubCategoriaId"},
    {"marMarcaId", "marMarcaId"}, {"prdDesc", "prdDesc"}, {"prdProductoId", "prdProductoId"},
    {"strDepositos", "strDeposito"}, {"strListas", "strListas"}, {"Impuestos", "strImpuesto"}, {"Ocultar", "C"},
    {"Facturacion", "F"}, {"Nota", "Nota"}, {"prdBarcode", "Barcode"}, {"Bobina", "Bobina"}, {"CodPov", "CodPov"},
    {"vprdLineaId", "prdLineaId"}, {"vprdLineaInName", "prdLineaInName"}, {"vCantXBulto", "CantXBulto"},
    {"vCVta", "C. Vta."}, {"idIVA", "idIVA"}, {"idBobina", "Bobina"}, {"vRent", "Rent."},
    {"vPrecioProd", "PrecioProd"}, {"vPrecioVentaFinal", "PrecioVentaFinal"}, {"idUnidad", "idUnidad"},
    {"vCantidad", "Cantidad"}, {"vprdDolar", "prdDolar"}, {"vprdCMB", "prdCMB"},
    {"vprdNroDespacho", "prdNroDespacho"}, {"vprdNroOrden", "prdNroOrden"}, {"vboolImportado", "boolImportado"},
    {"CodProv", "Cod. Prov."}};

// Columns whose values are texts typed by the user: they travel as typed (only trimmed).
const QStringList kColsTexto = {"Código", "Descripcion", "prdDesc", "Nota", "Barcode", "Cantidad", "prdDolar",
                                "prdCMB", "prdNroDespacho", "prdNroOrden", "Cod. Prov."};

// Creates an open, empty table. A column without an entry in types is declared as QVariant, so its
// cells can hold texts, numbers, Currency values or nulls side by side.
RecordsetPtr newTable(const QStringList& cols, const QMap<QString, QMetaType>& types = {})
{
    auto rs = std::make_shared<Recordset>();
    std::vector<QMetaType> t;
    for (const QString& c : cols) t.push_back(types.value(c, QMetaType::fromType<QVariant>()));
    rs->open(cols, std::move(t));
    return rs;
}

// Not "bind": std::bind, found through the shared pointer, would take these calls.
void bindGrid(QAbstractItemView* grid, const RecordsetPtr& rs)
{
    // The model is built on the same recordset that the class keeps, so grid and code work on one
    // set of rows. A null grid is accepted: the table then simply has no view.
    if (grid) grid->setModel(new RecordsetModel(rs, grid));
}

// The names are read as UTF-8 because some carry accents: the "ó" of "Código" is two bytes in
// UTF-8, and reading them as Latin-1 would give two wrong characters and no matching column. A
// name the table lacks gives a negative index, which addProveedor and getProveedoresXML test for.
int col(const RecordsetPtr& rs, const char* name) { return rs->fieldIndex(QString::fromUtf8(name)); }
QVariant get(const RecordsetPtr& rs, int row, const char* name) { return rs->at(row, col(rs, name)); }
void put(const RecordsetPtr& rs, int row, const char* name, const QVariant& v) { rs->setAt(row, col(rs, name), v); }

// Returns the index of the first row whose key column equals key, or -1 when there is none or the
// table does not exist yet. The index holds only until a row is added or removed, so callers look
// it up again each time. A null cell reads as 0 and would match a key of 0.
int findRow(const RecordsetPtr& rs, const char* keyCol, int key)
{
    if (!rs) return -1;
    const int c = col(rs, keyCol);
    for (int r = 0; r < rs->RecordCount(); ++r)
        if (rs->at(r, c).toInt() == key) return r;
    return -1;
}

// Builds a flat list of ids. For example, root Impuestos, child Impuesto, attribute ImpID and ids
// 3 and 7 give one root with two children, whose ImpID are 3 and 7. An empty list still gives the
// root element, and this matters: a text with an empty root means none chosen, while an empty text
// means not loaded yet and makes getXMLProductos read the stored values of an existing product.
QString idsXml(const char* root, const char* child, const char* attr, const QList<int>& ids)
{
    QString s = QStringLiteral("<%1>").arg(QLatin1String(root));
    for (int id : ids)
        s += QStringLiteral("<%1 %2=\"%3\"/>").arg(QLatin1String(child), QLatin1String(attr)).arg(id);
    return s + QStringLiteral("</%1>").arg(QLatin1String(root));
}

// The id of each entry is expected in its Qt::UserRole data; the visible text plays no part. A
// null list counts as nothing selected.
QList<int> selectedIds(const QListWidget* lst)
{
    QList<int> ids;
    for (int i = 0; lst && i < lst->count(); ++i)
        if (lst->item(i)->isSelected()) ids << lst->item(i)->data(Qt::UserRole).toInt();
    return ids;
}

// A number written with the decimal point the server reads.
QString numeroParaServidor(const QString& text)
{
    QString t = text.trimmed();
    // Every comma becomes a point: "12,50" turns into "12.50". Points already present stay, so
    // "1.234,50" would give "1.234.50"; a caller whose text has grouping points must remove them
    // first, as byIdXml does.
    return t.replace(QLatin1Char(','), QLatin1Char('.'));
}

// The suppliers text with its numbers written with points; the supplier's code and the currency's
// name stay as typed.
QString proveedoresParaServidor(const QString& xml)
{
    if (xml.trimmed().isEmpty()) return QString();
    QDomDocument doc;
    // A text that is not valid XML is passed on unchanged rather than dropped.
    if (!doc.setContent(xml)) return xml;
    QDomNodeList rows = doc.documentElement().elementsByTagName(QStringLiteral("Proveedor"));
    for (int i = 0; i < rows.count(); ++i) {
        QDomElement e = rows.at(i).toElement();
        QDomNamedNodeMap attrs = e.attributes();
        for (int a = 0; a < attrs.count(); ++a) {
            QDomAttr at = attrs.item(a).toAttr();
            // Cod and Moneda are free text, where a comma belongs to the content. The remaining
            // attributes are ids and amounts; ids contain no comma, so the replacement leaves them
            // as they are. QDom objects are handles to shared nodes, so setting the value here
            // changes doc itself.
            if (at.name() != QLatin1String("Cod") && at.name() != QLatin1String("Moneda"))
                at.setValue(numeroParaServidor(at.value()));
        }
    }
    // An indent of -1 writes the document without added line breaks or spaces.
    return doc.toString(-1);
}

// Chooses how a cell is written for the batch text. The order of the tests matters: user texts
// leave first, because a description such as "Caja 1,5 L" must keep its comma, and the suppliers
// text needs its own treatment because it mixes free text with amounts.
QString valorParaServidor(const QString& column, const QVariant& v)
{
    const QString text = CStr(v).trimmed();
    if (kColsTexto.contains(column)) return text;
    if (column == QLatin1String("CodPov")) return proveedoresParaServidor(text);
    // Numbers and the number-only texts of taxes, warehouses and list prices.
    return numeroParaServidor(text);
}

QString listaText(const QVariant& v) { return CStr(v); }

// A null counts as not fixed here, whereas calculaPrecioListas passes over a row whose Fijo is
// null.
bool fijoValue(const QVariant& v) { return !v.isNull() && v.toBool(); }

} // namespace

// Starts with a new, empty table; rows of an earlier one are not carried over. m_nextKey is not
// reset, so keys given out before are not used again for new rows.
void clsAppStockProducto::IniciaGrillaProductos(QAbstractItemView* grid)
{
    rsProductos = newTable(kColsProductos);
    bindGrid(grid, rsProductos);
}

void clsAppStockProducto::IniciaGrillaProveedores(QAbstractItemView* grid, bool Consulta)
{
    QStringList cols = {"ID", "Proveedor", "Código"};
    // For consultation the table has just the id, name and code columns. The currency and price
    // columns exist only in the editing form, which is why addProveedor and getProveedoresXML
    // check for a column before they use it.
    if (!Consulta)
        cols << "Moneda" << "MonedaId" << "P. Moneda" << "Cotiz." << "Nuevo P." << "Dto1." << "Dto2." << "Dto3."
             << "Dto4." << "Dto5." << "P. Final";
    rsProveedores = newTable(cols);
    bindGrid(grid, rsProveedores);
}

QString clsAppStockProducto::getXmlProvee()
{
    // Without a table the answer is still a valid, empty document.
    if (!rsProveedores) return QStringLiteral("<ROOT></ROOT>");
    rsProveedores->MoveFirst();  // every row, wherever the grid left the cursor
    return MainFunctions().GeneraXMLRS(*rsProveedores, {QStringLiteral("intID")}, {QStringLiteral("ID")});
}

void clsAppStockProducto::setProveedorDefaultNo()
{
    const int c = rsProveedores ? rsProveedores->fieldIndex(QStringLiteral("Default")) : -1;
    // Nothing happens when there is no table or when it has no Default column.
    if (c < 0) return;
    for (int r = 0; r < rsProveedores->RecordCount(); ++r) rsProveedores->setAt(r, c, 0);
}

// Creates one row per price list, with the list's own discount and surcharge in DtoL and RecL. The
// product's part of the row is still empty: setRstListas or setXmlLista fills it once a product is
// opened.
void clsAppStockProducto::IniciaGrillaListas(QAbstractItemView* grid)
{
    rsListas = newTable({"ID", "Lista", "DtoL", "RecL", "DtoP", "RecP", "Precio", "Precio C/I", "Fijo", "PrecioCD"});
    Recordset rs = CallProcedureRecordset(QStringLiteral("getCatalogos"));
    for (int r = 0; r < rs.RecordCount(); ++r) {
        // The values follow the order of the columns above. DtoP, RecP and the two prices start as
        // a default Currency, while Fijo and PrecioCD start as null. The null in Fijo keeps
        // calculaPrecioListas away from the row until a product's values are in it.
        rsListas->appendRow(QVariantList{rs.at(r, rs.fieldIndex("cloCatalogoId")), rs.at(r, rs.fieldIndex("cloNombre")),
                                         QVariant::fromValue(CCur(rs.at(r, rs.fieldIndex("cloDto")))),
                                         QVariant::fromValue(CCur(rs.at(r, rs.fieldIndex("cloRecargo")))), QVariant::fromValue(Currency()),
                                         QVariant::fromValue(Currency()), QVariant::fromValue(Currency()),
                                         QVariant::fromValue(Currency()), QVariant(), QVariant()});
    }
    bindGrid(grid, rsListas);
}

// This table and the next one record what the user removed, for addFliaProductos to send along.
// Both must exist before addPrductoToDel, addProveeToDel or a save that has products, since those
// use the pointers without testing them. Calling the two methods again starts empty lists.
void clsAppStockProducto::iniciaProductosBorrados() { rsProductosToDel = newTable({"idProd"}); }
void clsAppStockProducto::iniciaProveeBorrados() { rsProveeToDel = newTable({"idProd", "idProv"}); }
void clsAppStockProducto::addPrductoToDel(int PrdId) { rsProductosToDel->appendRow(QVariantList{PrdId}); }
void clsAppStockProducto::addProveeToDel(int prodId, int provId) { rsProveeToDel->appendRow(QVariantList{prodId, provId}); }

// Takes the row off the form's table and leaves the database alone. For a stored product to be
// deleted at the next save, its product id must also go to addPrductoToDel. An unknown key is
// ignored.
void clsAppStockProducto::delProducFromForm(int rowKey)
{
    const int r = findRow(rsProductos, "ID", rowKey);
    if (r >= 0) rsProductos->removeRow(r);
}

// Suppliers are keyed by the supplier's own id, not by a generated key as products are. A stored
// link is removed at the next save only if addProveeToDel also notes the pair of product and
// supplier.
void clsAppStockProducto::delProveeFromForm(int provId)
{
    const int r = findRow(rsProveedores, "ID", provId);
    if (r >= 0) rsProveedores->removeRow(r);
}

// Copies the form's values into row r and is shared by addProducto and updProducto. It leaves
// prdProductoId, ID, C and F alone, because the first two identify the row and the last two are
// set only when a row is added. A new field in DatosProducto needs a line here and one in
// setProductToEdit, or it is lost between the form and the table.
void clsAppStockProducto::setRowFromDatos(int r, const DatosProducto& d)
{
    // Currency is not one of QVariant's built-in types, so it is wrapped with fromValue; CCur
    // unwraps it when the cell is read.
    const auto cur = [](Currency c) { return QVariant::fromValue(c); };
    put(rsProductos, r, "Descripcion", d.nombre.trimmed());
    put(rsProductos, r, "prdDesc", d.descripcion.trimmed());
    put(rsProductos, r, "Comision", cur(d.comision));
    put(rsProductos, r, "Precio", cur(d.precioCompra));
    put(rsProductos, r, "Stock Min", cur(d.stockMin));
    put(rsProductos, r, "Stock Max", cur(d.stockMax));
    // Flags are stored as 1 or 0, since setProductToEdit reads them back by comparing with 1.
    put(rsProductos, r, "prdSubCateInName", int(d.subCateInName));
    put(rsProductos, r, "prdClasifInName", int(d.clasifInName));
    put(rsProductos, r, "prdMarcaInName", int(d.marcaInName));
    put(rsProductos, r, "prdLineaInName", int(d.lineaInName));
    put(rsProductos, r, "claClasificacionId", d.clasificacionId);
    put(rsProductos, r, "scaSubCategoriaId", d.subCategoriaId);
    put(rsProductos, r, "marMarcaId", d.marcaId);
    put(rsProductos, r, "prdLineaId", d.lineaId);
    // These texts may be empty. For a product already stored, an empty tax, warehouse or list text
    // makes getXMLProductos fetch the stored one at save time, so an empty text does not mean that
    // the user cleared the choice.
    put(rsProductos, r, "strImpuesto", d.impuestosXml);
    put(rsProductos, r, "strDeposito", d.depositosXml);
    put(rsProductos, r, "strListas", d.listasXml);
    put(rsProductos, r, "CodPov", d.proveedoresXml);
    put(rsProductos, r, "idIVA", d.ivaId);
    put(rsProductos, r, "IVA", d.iva);
    put(rsProductos, r, "Nota", d.nota.trimmed());
    put(rsProductos, r, "Código", d.codigo);
    put(rsProductos, r, "Bobina", int(d.bobina));
    put(rsProductos, r, "Barcode", d.barcode.trimmed());
    put(rsProductos, r, "CantXBulto", d.cantXBulto);
    put(rsProductos, r, "C. Vta.", d.cantVenta);
    put(rsProductos, r, "Rent.", cur(d.renta));
    put(rsProductos, r, "PrecioProd", cur(d.precioProd));
    put(rsProductos, r, "PrecioVentaFinal", cur(d.precioVentaFinal));
    put(rsProductos, r, "Cantidad", d.cantidad.trimmed());
    put(rsProductos, r, "prdDolar", d.dolar);
    put(rsProductos, r, "prdCMB", d.cmb);
    put(rsProductos, r, "prdNroDespacho", d.despacho);
    put(rsProductos, r, "prdNroOrden", d.orden);
    put(rsProductos, r, "boolImportado", int(d.importado));
    put(rsProductos, r, "Cod. Prov.", d.codProveedor);
    // A unit not chosen keeps the row's unit.
    if (d.unidadId != 0 || get(rsProductos, r, "idUnidad").isNull()) {
        // Two cases lead here: a chosen unit, or a row whose unit is still null, as in a row just
        // appended. Example: a row with unit 5 edited with unidadId 0 keeps 5 and its name, while
        // a new row with unidadId 0 gets 0.
        put(rsProductos, r, "idUnidad", d.unidadId);
        put(rsProductos, r, "Unidad", d.unidad);
    }
}

// Adds a product to the table and returns the key by which updProducto, delProducFromForm and
// setProductToEdit find it. A productId of 0 marks a product that is not stored yet, for which no
// stored values are looked up later.
int clsAppStockProducto::addProducto(const DatosProducto& d, int productId)
{
    // Every cell starts as null. setRowFromDatos relies on this to recognise that the new row has
    // no unit yet.
    rsProductos->appendRow(QVariantList(kColsProductos.size()));
    const int r = rsProductos->RecordCount() - 1;
    setRowFromDatos(r, d);
    put(rsProductos, r, "prdProductoId", productId);
    put(rsProductos, r, "C", int(d.ocultar));
    put(rsProductos, r, "F", int(d.deshabilitar));
    // The key is raised before it is used, so two rows do not share one, even when both are new
    // and have product id 0.
    put(rsProductos, r, "ID", ++m_nextKey);
    return m_nextKey;
}

// Returns false when no row has this key, for instance because it was removed in the meantime;
// nothing is changed then.
bool clsAppStockProducto::updProducto(int rowKey, const DatosProducto& d)
{
    const int r = findRow(rsProductos, "ID", rowKey);
    if (r < 0) return false;
    setRowFromDatos(r, d); // "C" and "F" are not touched: the form has no fields for them
    return true;
}

// Adds a supplier or, when its id is already in the table, overwrites that row, so one supplier
// cannot appear twice. The table must have been created by IniciaGrillaProveedores.
void clsAppStockProducto::addProveedor(int provId, const QString& codigo, bool consultOnly, const QString& nombre,
                                       int monedaId, const QString& moneda, Currency precioMoneda, Currency cotiz,
                                       Currency bruto, Currency dto1, Currency dto2, Currency dto3, Currency dto4,
                                       Currency dto5, Currency neto)
{
    int r = findRow(rsProveedores, "ID", provId);
    if (r < 0) {
        rsProveedores->appendRow(QVariantList(rsProveedores->fieldCount()));
        r = rsProveedores->RecordCount() - 1;
    }
    put(rsProveedores, r, "ID", provId);
    put(rsProveedores, r, "Código", codigo);
    // A caller without the name passes an empty text and the name is read from the database, at
    // the price of one query per supplier.
    put(rsProveedores, r, "Proveedor", nombre.isEmpty() ? getNombreProveedorByProvId(provId) : nombre);
    // A consultation table has no price columns. Past this point put would look up columns that do
    // not exist, so the test on the table protects a call whose consultOnly is false as well.
    if (consultOnly || col(rsProveedores, "Moneda") < 0) return;
    const auto cur = [](Currency c) { return QVariant::fromValue(c); };
    put(rsProveedores, r, "Moneda", moneda);
    put(rsProveedores, r, "MonedaId", monedaId);
    put(rsProveedores, r, "P. Moneda", cur(precioMoneda));
    put(rsProveedores, r, "Cotiz.", cur(cotiz));
    put(rsProveedores, r, "Nuevo P.", cur(bruto));
    put(rsProveedores, r, "Dto1.", cur(dto1));
    put(rsProveedores, r, "Dto2.", cur(dto2));
    put(rsProveedores, r, "Dto3.", cur(dto3));
    put(rsProveedores, r, "Dto4.", cur(dto4));
    put(rsProveedores, r, "Dto5.", cur(dto5));
    put(rsProveedores, r, "P. Final", cur(neto));
}

// True means that the name is free: the result is true when the procedure gives no row or a count
// of 0, and false when the product exists. checkProductExisteGrilla answers in the same sense, but
// checkProveeExiste answers 1 when the supplier is there.
bool clsAppStockProducto::checkProductExiste(int productId, const QString& nombre)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProductByName"), {productId, nombre});
    return !(rs.RecordCount() > 0 && rs.at(0, 0).toInt() > 0);
}

// True when no other row of the table uses this name. It covers rows not saved yet, which
// checkProductExiste cannot find in the database. Names are compared after trimming, with upper
// and lower case kept apart.
bool clsAppStockProducto::checkProductExisteGrilla(int rowKey, const QString& nombre, bool adding)
{
    const QString n = nombre.trimmed();
    for (int r = 0; r < rsProductos->RecordCount(); ++r) {
        if (get(rsProductos, r, "Descripcion").toString().trimmed() != n) continue;
        // While adding, any row with the name is a conflict. While editing, the row being edited
        // is left out: with rowKey 4, a match in row 4 passes and the same name in row 6 gives
        // false.
        if (adding || get(rsProductos, r, "ID").toInt() != rowKey) return false;
    }
    return true;
}

int clsAppStockProducto::checkProveeExiste(int provId) { return findRow(rsProveedores, "ID", provId) >= 0 ? 1 : 0; }

QString clsAppStockProducto::getNombreProveedorByProvId(int provId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProveedoresNombreByProvId"), {provId});
    return rs.RecordCount() > 0 ? rs.at(0, 0).toString().trimmed() : QString();
}

Currency clsAppStockProducto::getCotizacionByMonedaId(int monedaId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getCotizacionByMonedaId"), {monedaId});
    // A currency without a stored rate counts as 1, so an amount multiplied by it stays the same.
    return rs.RecordCount() > 0 ? CCur(rs.at(0, 0)) : Currency(1);
}

// Returns the key of the row under the cursor, not its position, so the value stays valid when
// rows above it are removed. Without a table or a current row it returns 0.
int clsAppStockProducto::getBookMarkProductos() const
{
    if (!rsProductos || rsProductos->eof() || rsProductos->AbsolutePosition() < 0) return 0;
    return get(rsProductos, rsProductos->AbsolutePosition(), "ID").toInt();
}

void clsAppStockProducto::movenext()
{
    if (rsProductos && !rsProductos->eof()) rsProductos->MoveNext();
}

// Returns a separate table that holds a copy of the rows under a different set of columns. Changes
// to it do not reach rsProductos. Without products the table is empty but still has its columns.
RecordsetPtr clsAppStockProducto::setRsProduct() const
{
    static const QStringList cols = {"Descripcion", "Comision", "Stock", "Stock Min", "Stock Max", "Cantidad",
                                     "Unidad", "Precio", "Ocultar", "prdSubCateInName", "prdClasifInName",
                                     "prdMarcaInName", "intUnidadId", "claClasificacionId", "scaSubCategoriaId",
                                     "marMarcaId", "prdDesc", "prdProductoId"};
    // Just these columns are filled. Stock, Cantidad, Unidad, Ocultar and intUnidadId exist in the
    // result and stay null.
    static const QStringList copied = {"Descripcion", "Comision", "Stock Min", "Stock Max", "Precio",
                                       "prdSubCateInName", "prdClasifInName", "prdMarcaInName",
                                       "claClasificacionId", "scaSubCategoriaId", "marMarcaId", "prdDesc",
                                       "prdProductoId"};
    RecordsetPtr rs = newTable(cols);
    for (int r = 0; rsProductos && r < rsProductos->RecordCount(); ++r) {
        QVariantList row(cols.size());
        // Each name must appear in cols as well as in rsProductos: indexOf gives -1 for a missing
        // name, which is no valid place in the row.
        for (const QString& c : copied) row[cols.indexOf(c)] = rsProductos->at(r, rsProductos->fieldIndex(c));
        rs->appendRow(row);
    }
    return rs;
}

// Gives a new, empty table with an ID column; the rows of rsProveedores are not copied into it.
RecordsetPtr clsAppStockProducto::setRsProvee() const { return newTable({"ID"}); }

int clsAppStockProducto::getProductosCount() const { return rsProductos ? rsProductos->RecordCount() : 0; }
int clsAppStockProducto::getProveedoresCount() const { return rsProveedores ? rsProveedores->RecordCount() : 0; }

// Tells a product that lost its tax rows from one that has no tax at all. No tax row together with
// a VAT rate in the product's record means lost; no tax row and no rate means there is nothing to
// miss, and the answer is false.
bool clsAppStockProducto::impuestosPerdidos(int productId)
{
    if (CallProcedureRecordset(QStringLiteral("getImpuestosByProdID"), {productId}).RecordCount() > 0) return false;
    // With no invoice type only the VAT rate named by the product's record comes back.
    return CallProcedureRecordset(QStringLiteral("getImpuestoByProductoTipoDocID"), {productId, 0}).RecordCount() > 0;
}

// True means that the product must not be invoiced and that the user has already been told, so the
// caller just stops. An id of 0 or less passes without a query, because there is no stored product
// to check.
bool clsAppStockProducto::refuseWithoutTaxes(int productId, const QString& nombre)
{
    if (productId <= 0 || !impuestosPerdidos(productId)) return false;
    MsgBox(QStringLiteral("El producto %1 no tiene cargados sus impuestos: guárdelo de nuevo desde la familia de "
                          "productos antes de facturarlo.")
               .arg(nombre.trimmed()),
           vbExclamation);
    return true;
}

// Each list has two forms: one takes ids, the other reads the selected entries of a list widget
// and hands their ids to the first. With nothing selected the result is an empty root element and
// not an empty text, which records that the user chose none.
QString clsAppStockProducto::getImpuestoXML(const QList<int>& ids) { return idsXml("Impuestos", "Impuesto", "ImpID", ids); }
QString clsAppStockProducto::getDepositoXML(const QList<int>& ids) { return idsXml("Depositos", "Deposito", "DepID", ids); }
QString clsAppStockProducto::getImpuestoXML(const QListWidget* lst) { return getImpuestoXML(selectedIds(lst)); }
QString clsAppStockProducto::getDepositoXML(const QListWidget* lst) { return getDepositoXML(selectedIds(lst)); }

// Writes the price lists as text for a product's strListas cell; setXmlLista is its counterpart.
// Amounts stay as CStr writes them, and valorParaServidor changes the decimal commas when the
// batch is built.
QString clsAppStockProducto::getListasXML() const
{
    QString s = QStringLiteral("<Listas>");
    for (int r = 0; rsListas && r < rsListas->RecordCount(); ++r) {
        const auto attr = [&](const char* name, const QString& v) {
            return QStringLiteral(" %1=\"%2\"").arg(QLatin1String(name), xmlEscape(v));
        };
        s += QStringLiteral("<Lista") + attr("ListaID", listaText(get(rsListas, r, "ID")))
             + attr("DtoL", listaText(get(rsListas, r, "DtoL"))) + attr("RecL", listaText(get(rsListas, r, "RecL")))
             + attr("DtoP", listaText(get(rsListas, r, "DtoP"))) + attr("RecP", listaText(get(rsListas, r, "RecP")))
             + attr("Precio", listaText(get(rsListas, r, "Precio")))
             + attr("PrecioCI", listaText(get(rsListas, r, "Precio C/I")))
             + attr("PrecioCD", listaText(get(rsListas, r, "PrecioCD")))
             + attr("Fijo", fijoValue(get(rsListas, r, "Fijo")) ? QStringLiteral("1") : QStringLiteral("0"))
             + QStringLiteral(" />");
    }
    return s + QStringLiteral("</Listas>");
}

// Writes the supplier rows as text for a product's CodPov cell, and setProductToEdit reads it
// back. Building it with QDom escapes quotes and ampersands in codes and currency names. The
// supplier's name is not included, so it is looked up again on reading.
QString clsAppStockProducto::getProveedoresXML() const
{
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("Proveedores"));
    doc.appendChild(root);
    // Left the attribute, right the table column. setProductToEdit reads the same attribute names,
    // so both places must change together.
    const std::pair<const char*, const char*> attrs[] = {
        {"ProvId", "ID"}, {"Cod", "Código"}, {"vMonedaId", "MonedaId"}, {"vPrecioMoneda", "P. Moneda"},
        {"vCoti", "Cotiz."}, {"vprpPrecio", "Nuevo P."}, {"vprpPrecioCosto", "P. Final"}, {"Dto1", "Dto1."},
        {"Dto2", "Dto2."}, {"Dto3", "Dto3."}, {"Dto4", "Dto4."}, {"Dto5", "Dto5."}, {"Moneda", "Moneda"}};
    for (int r = 0; rsProveedores && r < rsProveedores->RecordCount(); ++r) {
        QDomElement e = doc.createElement(QStringLiteral("Proveedor"));
        for (const auto& [attr, column] : attrs) {
            const int c = col(rsProveedores, column);
            // A consultation table lacks some of these columns; their attributes are then written
            // empty.
            e.setAttribute(QString::fromLatin1(attr), c >= 0 ? CStr(rsProveedores->at(r, c)) : QString());
        }
        root.appendChild(e);
    }
    return doc.toString(-1);
}

namespace {
// Builds the same kind of text as the form's own methods, but from what the database holds for the
// product. Each entry of attrs pairs an attribute with its source, either a column position
// counted from 0 or a column name. A product without rows gives an empty root element.
QString byIdXml(const QString& procedure, int productId, const char* root, const char* child,
                const std::vector<std::pair<const char*, QVariant>>& attrs, bool numeros)
{
    Recordset rs = CallProcedureRecordset(procedure, {productId});
    QDomDocument doc;
    QDomElement e = doc.createElement(QString::fromLatin1(root));
    doc.appendChild(e);
    for (int r = 0; r < rs.RecordCount(); ++r) {
        QDomElement c = doc.createElement(QString::fromLatin1(child));
        for (const auto& [name, source] : attrs) {
            // The type of the source decides: an int is used as a position, a text is looked up as
            // a column name. So ImpID with source 1 takes the second column.
            const int idx = source.typeId() == QMetaType::Int ? source.toInt() : rs.fieldIndex(source.toString());
            const QVariant v = rs.at(r, idx);
            QString text = CStr(v);
            const QString n = QString::fromLatin1(name);
            // Amounts lose their grouping points before the comma becomes a point: "1.234,50"
            // turns into "1234,50" and then "1234.50". In the other order the decimal point would
            // be removed too. ListaID and Fijo are an id and a flag and stay as read.
            if (numeros && n != QLatin1String("ListaID") && n != QLatin1String("Fijo"))
                text = numeroParaServidor(text.remove(QLatin1Char('.')));
            c.setAttribute(n, text);
        }
        e.appendChild(c);
    }
    return doc.toString(-1);
}
} // namespace

QString clsAppStockProducto::getImpuestoXMLByProdId(int productId)
{
    return byIdXml(QStringLiteral("getImpuestosOtrosByProdId"), productId, "Impuestos", "Impuesto", {{"ImpID", 1}}, false);
}

QString clsAppStockProducto::getTempImpuestoXMLByProdId(int productId)
{
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getImpuestosByProdID"), {productId});
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("Impuestos"));
    doc.appendChild(root);
    for (int r = 0; r < rs.RecordCount(); ++r) {
        QDomElement imp = doc.createElement(QStringLiteral("Impuesto"));
        imp.setAttribute(QStringLiteral("IdImp"), QStringLiteral("1"));
        imp.appendChild(doc.createElement(QStringLiteral("otro")));
        root.appendChild(imp);
    }
    return doc.toString(-1);
}

QString clsAppStockProducto::getDepositosXMLByProdId(int productId)
{
    return byIdXml(QStringLiteral("getStockDepositosByProdID"), productId, "Depositos", "Deposito", {{"DepID", 1}}, false);
}

// Uses the attribute names that getListasXML writes, so setXmlLista can read either text and the
// server gets one format.
QString clsAppStockProducto::getListasXMLByProdId(int productId)
{
    return byIdXml(QStringLiteral("getStockListaPreciosByProdID"), productId, "Listas", "Lista",
                   {{"ListaID", "cprCatalogoId"}, {"DtoL", "cloDto"}, {"RecL", "cloRecargo"}, {"DtoP", "cprDescuento"},
                    {"RecP", "cprRecargo"}, {"Precio", "crpPrecio"}, {"PrecioCI", "crpPrecioFinal"},
                    {"PrecioCD", "crpPrecioSinDto"}, {"Fijo", "crpPrecioFijo"}},
                   true);
}

// For a caller that knows just the VAT id: its rate becomes a list of one and the other overload
// does the work. The empty check comes first so that no rate is queried for nothing.
void clsAppStockProducto::calculaPrecioListas(Currency pPrecioBase, int alicId)
{
    if (!rsListas || rsListas->RecordCount() == 0) return;
    calculaPrecioListas(pPrecioBase, QList<Currency>{MainFunctions().getAlicIvaByIvaID(alicId)});
}

// Collects the rates for a price with taxes: the VAT rate first, then the other selected taxes in
// list order. An ivaId of 0 adds no VAT rate.
QList<Currency> clsAppStockProducto::alicuotasFactura(int ivaId, const QListWidget* otrosImpuestos)
{
    QList<Currency> r;
    if (ivaId != 0) r << MainFunctions().getAlicIvaByIvaID(ivaId);
    const QList<int> otros = selectedIds(otrosImpuestos);
    // With no other tax selected the table of rates is not read at all.
    if (otros.isEmpty()) return r;
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getImpuestoByTipoDocId"), {1});
    const int cId = rs.fieldIndex(QStringLiteral("impImpuestoId")), cAlic = rs.fieldIndex(QStringLiteral("impAlicuota"));
    for (int id : otros) {
        if (id == ivaId) continue; // the VAT rate counts once
        // An id that the procedure did not return adds no rate. Example: ivaId 2 with taxes 2 and
        // 6 selected gives the rate of 2 once, followed by the rate of 6.
        for (int k = 0; k < rs.RecordCount(); ++k)
            if (rs.at(k, cId).toInt() == id) r << CCur(rs.at(k, cAlic));
    }
    return r;
}

// Recalculates the three prices of each row from the base price, the list's discount and
// surcharge, the product's own pair and the tax rates. The percentages are read and not changed,
// so it can be called again whenever the base price or a rate changes.
void clsAppStockProducto::calculaPrecioListas(Currency pPrecioBase, const QList<Currency>& alicuotas)
{
    if (!rsListas || rsListas->RecordCount() == 0) return;
    for (int r = 0; r < rsListas->RecordCount(); ++r) {
        const QVariant fijo = get(rsListas, r, "Fijo");
        // A fixed price was set by hand and must survive a new base price. A null means that no
        // product's values have been loaded into the row yet, so there is nothing to recalculate.
        if (fijo.isNull() || fijo.toBool()) continue;
        clsCalculoPrecios::FilaLista f{CCur(get(rsListas, r, "DtoL")), CCur(get(rsListas, r, "RecL")),
                                       CCur(get(rsListas, r, "DtoP")), CCur(get(rsListas, r, "RecP")), {}, {}, {},
                                       false};
        clsCalculoPrecios::calculaFilaLista(f, pPrecioBase, alicuotas);
        put(rsListas, r, "PrecioCD", QVariant::fromValue(f.precioCD));
        put(rsListas, r, "Precio", QVariant::fromValue(f.precio));
        put(rsListas, r, "Precio C/I", QVariant::fromValue(f.precioCI));
    }
}

// Writes up to batchSize products, starting at row *desde, and moves *desde to the first row not
// yet written. With 120 rows and batches of 50, calls starting at 0 leave it at 50, 100 and 120;
// the caller stops when it reaches the row count. Each product becomes a File element whose
// children follow kElementos.
QString clsAppStockProducto::getXMLProductos(int* desde, int batchSize)
{
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("ROOT"));
    int r = *desde;
    for (int n = 0; r < rsProductos->RecordCount() && n < batchSize; ++r, ++n) {
        const int prodId = get(rsProductos, r, "prdProductoId").toInt();
        // A stored product that was not opened in the form still has empty texts here. They are
        // filled from the database so that the save sends its present taxes, warehouses and prices
        // rather than none. The texts are kept in the row, so a second run of the batch does not
        // query them again. A new product, with id 0, has nothing stored to read.
        if (prodId != 0) {
            if (CStr(get(rsProductos, r, "strImpuesto")).isEmpty())
                put(rsProductos, r, "strImpuesto", getImpuestoXMLByProdId(prodId));
            if (CStr(get(rsProductos, r, "strDeposito")).isEmpty())
                put(rsProductos, r, "strDeposito", getDepositosXMLByProdId(prodId));
            if (CStr(get(rsProductos, r, "strListas")).isEmpty())
                put(rsProductos, r, "strListas", getListasXMLByProdId(prodId));
        }
        QDomElement file = doc.createElement(QStringLiteral("File"));
        for (const auto& [element, column] : kElementos) {
            QDomElement e = doc.createElement(QString::fromLatin1(element));
            const QString c = QString::fromUtf8(column);
            // Several cells hold XML themselves. Inside a CDATA section they travel as plain text,
            // without escaping, and do not become part of the outer document's structure.
            e.appendChild(doc.createCDATASection(valorParaServidor(c, get(rsProductos, r, column))));
            file.appendChild(e);
        }
        root.appendChild(file);
    }
    doc.appendChild(root);
    *desde = r;
    return doc.toString(-1);
}

// Turns a negative result code into the text shown to the user. Code -20 has its own message; -1
// to -6 and -10 to -12 share a general one; another code is appended to the text, so -7 gives the
// general message followed by ": -7".
QString clsAppStockProducto::messageForResult(int result)
{
    if (result == -20) return QStringLiteral("No tiene permiso para cargar productos.");
    if ((result <= -1 && result >= -6) || (result <= -10 && result >= -12))
        return QStringLiteral("ERROR EN LA CARGA DE PRODUCTOS");
    return QStringLiteral("ERROR EN LA CARGA DE PRODUCTOS: ") + QString::number(result);
}

// Saves the whole table, deletions included, and returns the last result of the procedure; a
// negative value means that the save failed and the user has seen the message. With no products it
// returns 0 and stores nothing, so deletions noted in the two lists are not sent either.
int clsAppStockProducto::addFliaProductos(int categoriaId, int clasificacionId, int subCategoriaId, int marcaId,
                                          const std::function<void(int, int)>& avance)
{
    Recordset cat = CallProcedureRecordset(QStringLiteral("getCatalogos"));
    const QString listasXml = MainFunctions().GeneraXMLRS(cat, {"ListaID", "Rent"}, {"cloCatalogoId", "cloRecargo"});
    if (getProductosCount() == 0) return 0;
    // The deletion lists and the price lists do not change during the save, so their texts are
    // built once, before the transaction, and go along with each batch.
    const QString toDel = MainFunctions().GeneraXML(*rsProductosToDel, {"intID"}, {"idProd"});
    const QString provToDel = MainFunctions().GeneraXML(*rsProveeToDel, {"idProd", "idProv"}, {"idProd", "idProv"});

    // The batches make one transaction: a failure in any of them leaves nothing stored; a
    // conflict with another workstation's save runs every batch again.
    Connection& cn = MainConnection();
    int rta = 0;
    runInTransaction(cn, [&] {
        // The function may run more than once, so the result and the start row are set again at
        // the top of each run. With desde kept outside, a second run would begin behind the last
        // row and send nothing.
        rta = 0;
        int desde = 0;
        while (desde < rsProductos->RecordCount()) {
            Command cmd(cn, QStringLiteral("addFliaProductos"));
            // The call also moves desde forward, which is what ends the loop. It must therefore be
            // evaluated exactly once per batch.
            cmd.addParameter("ProductosXML", adLongVarWChar, adParamInput, 1073741823, getXMLProductos(&desde, 50));
            cmd.addParameter("ProveedoresToDelXML", adLongVarWChar, adParamInput, 1073741823, provToDel);
            cmd.addParameter("ProductsToDelXML", adLongVarWChar, adParamInput, 1073741823, toDel);
            cmd.addParameter("pcatCategoriaId", adInteger, adParamInput, 4, categoriaId);
            cmd.addParameter("pclaClasificacionId", adInteger, adParamInput, 4, clasificacionId);
            cmd.addParameter("pscaSubCategoriaId", adInteger, adParamInput, 4, subCategoriaId);
            cmd.addParameter("pmarMarcaId", adInteger, adParamInput, 4, marcaId);
            cmd.addParameter("ListasXML", adLongVarWChar, adParamInput, 1073741823, listasXml);
            rta = MainFunctions().GetStoreProcedureRta(cmd).toInt();
            if (rta < 0) break;
            // Reports the rows sent so far and the total: 120 products give 50, 100 and 120 of
            // 120. If the transaction runs again, the count starts over, so the receiver must
            // accept a smaller number than before. An empty function is allowed.
            if (avance) avance(desde, rsProductos->RecordCount());
        }
        // False tells runInTransaction that the work must not be kept, after a negative result
        // ended the loop.
        return rta >= 0;
    });
    // The message waits until the transaction has ended, so an open dialog does not keep it alive.
    if (rta < 0) MsgBox(messageForResult(rta), vbCritical);
    return rta;
}

// Loads all products of a family into the form's table and replaces the rows there. The
// sub-category comes first in this method, while chekDeleteFliaProducto and deleteFliaProducto
// take the classification first; all are plain ints, so a swapped pair compiles without complaint.
void clsAppStockProducto::setFormToEdit(int intSubCatId, int intClaId, int intMarcaId, int intLinea)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProductosByFliaProductos"),
                                          {intClaId, intSubCatId, intMarcaId, intLinea});
    // An existing table is emptied row by row and not replaced, because a grid may be bound to
    // that very object; a new one would leave the grid showing the old.
    if (!rsProductos) IniciaGrillaProductos();
    while (rsProductos->RecordCount() > 0) rsProductos->removeRow(0);
    const auto v = [&](int r, const char* c) { return rs.at(r, rs.fieldIndex(QString::fromLatin1(c))); };
    // Brings a stored flag to 1 or 0, whatever non-zero value is used for true, since
    // setProductToEdit accepts exactly 1 as set.
    const auto flag = [&](int r, const char* c) { return v(r, c).toInt() != 0 ? 1 : 0; };
    for (int r = 0; r < rs.RecordCount(); ++r) {
        rsProductos->appendRow(QVariantList(kColsProductos.size()));
        const int k = rsProductos->RecordCount() - 1;
        const auto setc = [&](const char* column, const QVariant& value) { put(rsProductos, k, column, value); };
        // A null code becomes an empty text, so the cell holds a text in both cases.
        setc("Código", v(r, "prdNroCodigo").isNull() ? QVariant(QString()) : v(r, "prdNroCodigo"));
        setc("Descripcion", v(r, "prdNombre").toString().trimmed());
        setc("Comision", v(r, "prdPorc"));
        setc("Stock Min", v(r, "prdStockMinimo"));
        setc("Stock Max", v(r, "prdStockMaximo"));
        setc("Precio", v(r, "prdPrecioCompraConDto"));
        setc("PrecioProd", v(r, "prdPrecio"));
        setc("IVA", v(r, "impDesc"));
        setc("idIVA", v(r, "prdIva").isNull() ? 0 : v(r, "prdIva").toInt());
        setc("prdSubCateInName", flag(r, "prdSubCateInName"));
        setc("prdClasifInName", flag(r, "prdClasifInName"));
        setc("prdMarcaInName", flag(r, "prdMarcaInName"));
        setc("prdLineaInName", flag(r, "prdLineaInName"));
        setc("claClasificacionId", v(r, "claClasificacionId").toInt());
        setc("scaSubCategoriaId", v(r, "scaSubCategoriaId").toInt());
        setc("marMarcaId", v(r, "marMarcaId").toInt());
        setc("prdLineaId", v(r, "lnaLineaId").toInt());
        setc("prdDesc", v(r, "prdDesc").toString().trimmed());
        setc("C", v(r, "prdOcultar").toInt());
        setc("F", v(r, "prdDeshabilitar").toInt());
        setc("prdProductoId", v(r, "prdProductoId").toInt());
        setc("Nota", v(r, "prdNota").toString());
        setc("Cod. Prov.", v(r, "prpCodigoProveedor").toString());
        // Suppliers, taxes, warehouses and list prices are not loaded here, which saves several
        // queries per product. The empty text marks them as not loaded: setProductToEdit reads
        // them when the product is opened, and getXMLProductos reads the last three when it is
        // saved unopened.
        for (const char* c : {"strImpuesto", "strDeposito", "strListas", "CodPov"}) setc(c, QString());
        // The key is new on each load, so a key kept from before a reload no longer finds its row.
        setc("ID", ++m_nextKey);
        setc("Bobina", v(r, "prdBobina").toInt());
        setc("Barcode", v(r, "prdBarcode").toString());
        // The stored quantity goes through Currency and is then made a whole number, because
        // DatosProducto takes cantXBulto and the cell below it back with toInt.
        setc("CantXBulto", CLng(CCur(v(r, "prdCantXBulto")).toDouble()));
        setc("C. Vta.", CLng(CCur(v(r, "prdCantVta")).toDouble()));
        setc("Rent.", QVariant::fromValue(CCur(v(r, "prdRenta"))));
        setc("PrecioVentaFinal", QVariant::fromValue(Currency()));
        setc("idUnidad", v(r, "uniUnidadesId").toInt());
        setc("Unidad", v(r, "uniDescripcion").toString());
        setc("Cantidad", v(r, "prdCantidad").toString());
        setc("prdDolar", v(r, "prdDolar").toString());
        setc("prdCMB", v(r, "prdCMB").toString());
        setc("prdNroDespacho", v(r, "prdNroDespacho").toString());
        setc("prdNroOrden", v(r, "prdNroOrden").toString());
        setc("boolImportado", v(r, "prdImportado").toInt());
    }
}

// Returns 1 when at least one product of the family appears in a document, otherwise 0; an empty
// family gives 0. Like the other checks it is separate from the deletion, so the caller must ask
// before deleteFliaProducto.
int clsAppStockProducto::chekDeleteFliaProducto(int intClaId, int intSubCatId, int intMarcaId, int intLinea)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProductosByFliaProductos"),
                                          {intClaId, intSubCatId, intMarcaId, intLinea});
    int rta = 0;
    for (int r = 0; r < rs.RecordCount(); ++r)
        if (checkProductDelete(rs.at(r, rs.fieldIndex("prdProductoId")).toInt()) != 0) rta = 1;
    return rta;
}

int clsAppStockProducto::deleteFliaProducto(int intClaId, int intSubCatId, int intMarcaId, int intLinea)
{
    // The procedure expects the sub-category before the classification, the reverse of this
    // method's own parameters and of getProductosByFliaProductos. The order in the list is what
    // counts.
    Recordset rs = CallProcedureRecordset(QStringLiteral("deleteFliaProd"), {intSubCatId, intClaId, intMarcaId, intLinea});
    // No row means that the procedure gave no answer, and this is reported as a failure with -1.
    // moveFliaProductos, copyFliaProductos and the image methods use the same convention.
    return rs.RecordCount() > 0 ? rs.at(0, 0).toInt() : -1;
}

int clsAppStockProducto::moveFliaProductos(const QList<int>& productIds, int claClasificacionId,
                                           int scaSubCategoriaId, int marMarcaId, int intLineaId)
{
    // An empty list is refused with -3 before the database is called, so the caller can tell it
    // from the -1 of a missing answer.
    if (productIds.isEmpty()) return -3;
    QString xml = QStringLiteral("<ROOT>");
    // The ids are ints, so nothing needs escaping. Ids 8 and 9 give two File elements whose ProdID
    // are 8 and 9.
    for (int id : productIds) xml += QStringLiteral("<File  ProdID=\"%1\"/>").arg(id);
    xml += QStringLiteral("</ROOT>");
    Recordset rs = CallProcedureRecordset(QStringLiteral("moverFliaProductos"),
                                          {xml, claClasificacionId, scaSubCategoriaId, marMarcaId, intLineaId});
    return rs.RecordCount() > 0 ? rs.at(0, 0).toInt() : -1;
}

// Both XML texts are passed on as received, so the caller must build them in the form the
// procedure reads. In contrast to moveFliaProductos there is no line among the targets.
int clsAppStockProducto::copyFliaProductos(int claClasificacionId, int scaSubCategoriaId, int marMarcaId,
                                           const QString& strXMLProductos, const QString& strXMLProveedores)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("copyFliaProductos"), {strXMLProductos, strXMLProveedores,
                                                                                 claClasificacionId, scaSubCategoriaId, marMarcaId});
    return rs.RecordCount() > 0 ? rs.at(0, 0).toInt() : -1;
}

// Adds to a price the taxes that apply to the product on the given document type. The procedure's
// first column is taken as the rate, one row per tax.
Currency clsAppStockProducto::getPrecioConImpProducto(int productId, int tipoDocId, Currency precio)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getImpuestoByProductoTipoDocID"), {productId, tipoDocId});
    QList<Currency> alicuotas;
    for (int r = 0; r < rs.RecordCount(); ++r) alicuotas << CCur(rs.at(r, 0));
    // Without a rate (exempt) the price to the cent, as one rate of 0 gives it.
    if (alicuotas.isEmpty()) return precio.rounded(2);
    return clsCalculoPrecios::precioConImpuestos(precio, alicuotas);
}

namespace {
// Parses a sub-list text; shows the parser's reason when it does not parse.
bool parseLista(const QString& text, QDomDocument* doc)
{
    QString reason;
    // An empty text is not a valid document either and ends up here. Callers that may have an
    // empty text must treat it before, as setProductToEdit does for stored products.
    if (!doc->setContent(text, &reason)) {
        MsgBox(reason, vbOKOnly, QStringLiteral(" "));
        return false;
    }
    return true;
}

// Reads back what idsXml writes, given the same child and attribute names. An empty root gives an
// empty list; a missing or non-numeric attribute gives an id of 0.
QList<int> idsFromText(const QDomDocument& doc, const char* child, const char* attr)
{
    QList<int> ids;
    const QDomNodeList rows = doc.documentElement().elementsByTagName(QString::fromLatin1(child));
    for (int i = 0; i < rows.count(); ++i) ids << rows.at(i).toElement().attribute(QString::fromLatin1(attr)).toInt();
    return ids;
}

QList<int> idsFromProc(const QString& procedure, int productId, const char* column)
{
    QList<int> ids;
    Recordset rs = CallProcedureRecordset(procedure, {productId});
    for (int r = 0; r < rs.RecordCount(); ++r) ids << rs.at(r, rs.fieldIndex(QString::fromLatin1(column))).toInt();
    return ids;
}

// Reads an amount from a text that may come in two forms: with a decimal point, as byIdXml writes
// it, or as CStr writes it in getListasXML and getProveedoresXML.
Currency amountAttr(const QDomElement& e, const char* name)
{
    Currency c;
    const QString t = e.attribute(QString::fromLatin1(name));
    // The order matters for a text that both could read: tryParse gets its turn only when
    // parseAmount has refused it.
    if (!parseAmount(t, &c)) Currency::tryParse(t, &c);
    return c;
}
} // namespace

// Fills the product's part of each price list row from the database. A list for which the product
// has no stored price gets one derived from base. It runs at least one query per list, and nothing
// happens without the table.
void clsAppStockProducto::setRstListas(int prodId, Currency base)
{
    for (int k = 0; rsListas && k < rsListas->RecordCount(); ++k) {
        Recordset rs = CallProcedureRecordset(QStringLiteral("getStockListaPreciosByProdIDListaId"),
                                              {prodId, get(rsListas, k, "ID").toInt()});
        if (rs.RecordCount() > 0) {
            const auto v = [&](const char* c) { return rs.at(0, rs.fieldIndex(QString::fromLatin1(c))); };
            put(rsListas, k, "DtoP", QVariant::fromValue(CCur(v("cprDescuento"))));
            put(rsListas, k, "RecP", QVariant::fromValue(CCur(v("cprRecargo"))));
            put(rsListas, k, "PrecioCD", QVariant::fromValue(CCur(v("crpPrecioSinDto"))));
            put(rsListas, k, "Precio", QVariant::fromValue(CCur(v("crpPrecio"))));
            put(rsListas, k, "Precio C/I", QVariant::fromValue(CCur(v("crpPrecioFinal"))));
            put(rsListas, k, "Fijo", v("crpPrecioFijo").toInt() != 0);
        } else {
            // The list's discount is applied first and its surcharge is then taken on the reduced
            // price. With no discount or surcharge of the product's own, the price before and
            // after them is the same, so p goes into both PrecioCD and Precio.
            const Currency p = clsCalculoPrecios::masPorcentaje(
                clsCalculoPrecios::menosPorcentaje(base, CCur(get(rsListas, k, "DtoL"))), CCur(get(rsListas, k, "RecL")));
            put(rsListas, k, "DtoP", QVariant::fromValue(Currency()));
            put(rsListas, k, "RecP", QVariant::fromValue(Currency()));
            put(rsListas, k, "PrecioCD", QVariant::fromValue(p));
            put(rsListas, k, "Precio", QVariant::fromValue(p));
            // False and not null: from here on calculaPrecioListas recalculates this row when the
            // base price changes.
            put(rsListas, k, "Fijo", false);
            put(rsListas, k, "Precio C/I", QVariant::fromValue(getPrecioConImpProducto(prodId, 1, p)));
        }
    }
}

// Puts a product's saved list text back into the table. Returns false, with the table unchanged,
// when the text does not parse. Lists that the text does not mention keep the values they had,
// which may belong to the product shown before.
bool clsAppStockProducto::setXmlLista(const QString& text)
{
    QDomDocument doc;
    if (!parseLista(text, &doc)) return false;
    const QDomNodeList rows = doc.documentElement().elementsByTagName(QStringLiteral("Lista"));
    for (int k = 0; k < rows.count(); ++k) {
        const QDomElement e = rows.at(k).toElement();
        const int lr = findRow(rsListas, "ID", e.attribute("ListaID").toInt());
        // The text can name a list that is no longer in the table; it is passed over.
        if (lr < 0) continue;
        put(rsListas, lr, "DtoL", QVariant::fromValue(amountAttr(e, "DtoL")));
        put(rsListas, lr, "RecL", QVariant::fromValue(amountAttr(e, "RecL")));
        put(rsListas, lr, "DtoP", QVariant::fromValue(amountAttr(e, "DtoP")));
        put(rsListas, lr, "RecP", QVariant::fromValue(amountAttr(e, "RecP")));
        put(rsListas, lr, "Precio", QVariant::fromValue(amountAttr(e, "Precio")));
        put(rsListas, lr, "Precio C/I", QVariant::fromValue(amountAttr(e, "PrecioCI")));
        put(rsListas, lr, "PrecioCD", QVariant::fromValue(amountAttr(e, "PrecioCD")));
        put(rsListas, lr, "Fijo", e.attribute("Fijo") == QLatin1String("1"));
    }
    return true;
}

// Sets the state of every entry, so entries chosen for the previous product are cleared as well.
// Ids with no entry in the list are ignored.
void clsAppStockProducto::selectIds(QListWidget* lst, const QList<int>& ids)
{
    for (int i = 0; lst && i < lst->count(); ++i)
        lst->item(i)->setSelected(ids.contains(lst->item(i)->data(Qt::UserRole).toInt()));
}

void clsAppStockProducto::setLstDepositos(QListWidget* lst, int productId)
{
    selectIds(lst, idsFromProc(QStringLiteral("getStockDepositosByProdID"), productId, "depDepositoId"));
}

bool clsAppStockProducto::setXmlDepositos(QListWidget* lst, const QString& text)
{
    QDomDocument doc;
    // Returns before the selection is touched, so a text that does not parse leaves the list as it
    // was.
    if (!parseLista(text, &doc)) return false;
    selectIds(lst, idsFromText(doc, "Deposito", "DepID"));
    return true;
}

// Opens the row rowKey for editing: fills out->datos, the supplier table and the list price table,
// and the chosen taxes and warehouses. For each of the four parts the row's own text wins, because
// it may hold changes not saved yet; only an empty text of a stored product sends it to the
// database. rsProveedores must exist. False means an unknown key, or a supplier or tax text that
// did not parse, and in that second case out is already partly filled.
bool clsAppStockProducto::setProductToEdit(int rowKey, ProductoEnEdicion* out)
{
    const int r = findRow(rsProductos, "ID", rowKey);
    if (r < 0) return false;
    DatosProducto& d = out->datos;
    const auto s = [&](const char* c) { return CStr(get(rsProductos, r, c)); };
    // A null cell is read as 0 instead of being handed to CCur.
    const auto cur = [&](const char* c) { return CCur(get(rsProductos, r, c).isNull() ? QVariant(0) : get(rsProductos, r, c)); };
    const auto i = [&](const char* c) { return get(rsProductos, r, c).toInt(); };
    d.nombre = s("Descripcion");
    d.descripcion = s("prdDesc").trimmed();
    d.comision = cur("Comision");
    d.stockMin = cur("Stock Min");
    d.stockMax = cur("Stock Max");
    d.precioCompra = cur("Precio");
    d.precioProd = cur("PrecioProd");
    d.precioVentaFinal = cur("PrecioVentaFinal");
    d.codigo = s("Código");
    d.nota = s("Nota").trimmed();
    d.cantidad = s("Cantidad").trimmed();
    d.renta = cur("Rent.");
    d.cantVenta = i("C. Vta.");
    d.codProveedor = s("Cod. Prov.");
    d.dolar = s("prdDolar");
    d.cmb = s("prdCMB");
    d.orden = s("prdNroOrden");
    d.despacho = s("prdNroDespacho");
    d.unidadId = i("idUnidad");
    d.unidad = s("Unidad");
    d.ivaId = i("idIVA");
    d.iva = s("IVA");
    d.barcode = s("Barcode").trimmed();
    d.cantXBulto = i("CantXBulto");
    // The flags are compared with exactly 1, which is how setRowFromDatos and setFormToEdit store
    // them.
    d.importado = i("boolImportado") == 1;
    d.bobina = i("Bobina") == 1;
    d.subCateInName = i("prdSubCateInName") == 1;
    d.clasifInName = i("prdClasifInName") == 1;
    d.marcaInName = i("prdMarcaInName") == 1;
    d.lineaInName = i("prdLineaInName") == 1;
    d.lineaId = i("prdLineaId");
    d.subCategoriaId = i("scaSubCategoriaId");
    d.clasificacionId = i("claClasificacionId");
    d.marcaId = i("marMarcaId");
    d.ocultar = i("C") != 0;
    d.deshabilitar = i("F") != 0;
    const int prodId = i("prdProductoId");
    out->productId = prodId;

    // Suppliers.
    if (s("CodPov").isEmpty() && prodId != 0) {
        Recordset rs = CallProcedureRecordset(QStringLiteral("getProveedorByProductoID"), {prodId});
        while (rsProveedores->RecordCount() > 0) rsProveedores->removeRow(0);
        const auto v = [&](int k, const char* c) { return rs.at(k, rs.fieldIndex(QString::fromLatin1(c))); };
        // The stored discount names are one behind the table's: prpDto goes to Dto1., prpDto1 to
        // Dto2., and so on up to prpDto4 in Dto5.
        for (int k = 0; k < rs.RecordCount(); ++k)
            addProveedor(v(k, "proProveedorId").toInt(), CStr(v(k, "prpCodigoProveedor")), false,
                         v(k, "proNombre").toString(), v(k, "prpMonedaId").toInt(), CStr(v(k, "monDescrip")),
                         CCur(v(k, "prpPrecioMoneda")), CCur(v(k, "prpCotiz")), CCur(v(k, "prpPrecio")),
                         CCur(v(k, "prpDto")), CCur(v(k, "prpDto1")), CCur(v(k, "prpDto2")), CCur(v(k, "prpDto3")),
                         CCur(v(k, "prpDto4")), CCur(v(k, "prpPrecioCosto")));
    } else {
        // A product not stored yet also comes here. Its text must already be filled, since an
        // empty one does not parse and ends the method.
        QDomDocument doc;
        // The text is parsed before the supplier table is emptied, so a failure leaves the rows
        // shown so far in place.
        if (!parseLista(s("CodPov"), &doc)) return false;
        while (rsProveedores->RecordCount() > 0) rsProveedores->removeRow(0);
        const QDomNodeList rows = doc.documentElement().elementsByTagName(QStringLiteral("Proveedor"));
        for (int k = 0; k < rows.count(); ++k) {
            const QDomElement e = rows.at(k).toElement();
            // The empty name makes addProveedor look it up by id, because the text carries no
            // name.
            addProveedor(e.attribute("ProvId").toInt(), e.attribute("Cod"), false, QString(),
                         e.attribute("vMonedaId").toInt(), e.attribute("Moneda"), amountAttr(e, "vPrecioMoneda"),
                         amountAttr(e, "vCoti"), amountAttr(e, "vprpPrecio"), amountAttr(e, "Dto1"),
                         amountAttr(e, "Dto2"), amountAttr(e, "Dto3"), amountAttr(e, "Dto4"), amountAttr(e, "Dto5"),
                         amountAttr(e, "vprpPrecioCosto"));
        }
    }
    // Written back in the form's own format, so the next opening reads the row and not the
    // database, and the save sends the suppliers as they are now.
    put(rsProductos, r, "CodPov", getProveedoresXML());

    // Taxes.
    if (s("strImpuesto").isEmpty() && prodId != 0) {
        out->impuestos = idsFromProc(QStringLiteral("getImpuestosByProdID"), prodId, "impImpuestoId");
    } else {
        QDomDocument doc;
        if (!parseLista(s("strImpuesto"), &doc)) return false;
        out->impuestos = idsFromText(doc, "Impuesto", "ImpID");
    }
    // With no tax found this stores an empty root, which is not an empty text, so getXMLProductos
    // will not query the taxes again.
    put(rsProductos, r, "strImpuesto", getImpuestoXML(out->impuestos));

    // Warehouses: a text that does not parse leaves none chosen and the load goes on.
    if (s("strDeposito").isEmpty() && prodId != 0) {
        out->depositos = idsFromProc(QStringLiteral("getStockDepositosByProdID"), prodId, "depDepositoId");
    } else {
        QDomDocument doc;
        if (parseLista(s("strDeposito"), &doc)) out->depositos = idsFromText(doc, "Deposito", "DepID");
    }
    put(rsProductos, r, "strDeposito", getDepositoXML(out->depositos));

    // List prices.
    if (s("strListas").isEmpty() && prodId != 0) setRstListas(prodId, d.precioProd);
    else setXmlLista(s("strListas"));
    // Taken from the table just filled, so the cell holds all lists, including those whose price
    // was derived and is not stored yet.
    put(rsProductos, r, "strListas", getListasXML());
    // Read only now, after the four cells were written back. Taken earlier, they could be empty,
    // and a later updProducto with these values would overwrite the completed texts in the row.
    d.impuestosXml = s("strImpuesto");
    d.depositosXml = s("strDeposito");
    d.listasXml = s("strListas");
    d.proveedoresXml = s("CodPov");
    return true;
}

} // namespace qv

#include <QDir>
#include <QFile>
#include <QImage>
#include "core/Error.h"

#include <QImageWriter>
#include <QLabel>
#include <QPixmap>

namespace qv {

// Stores an image file for a product family. Results: -1 for a file that cannot be read or a
// procedure without an answer, -2 for one that is too large, -3 for one that is not an image,
// otherwise the procedure's own code. Each failure has already been shown to the user when the
// method returns.
int clsAppStockProducto::SaveImage(int intSubCategoria, int intClasificacion, int intMarca, int intLinea,
                                   const QString& vStrPhat)
{
    QFile f(vStrPhat);
    if (!f.open(QIODevice::ReadOnly)) {
        MsgBox(QStringLiteral("No se puede leer el archivo ") + vStrPhat, vbCritical);
        return -1;
    }
    // Checked on the file before readAll, so an oversized file is not loaded into memory. A file
    // of exactly the limit is accepted.
    if (f.size() > kMaxImagenBytes) {
        MsgBox(QStringLiteral("La imagen supera el tamaño máximo permitido (5 MB)"), vbExclamation);
        return -2;
    }
    const QByteArray bytes = f.readAll();
    // Decoding serves only as a test. What is stored are the original bytes of the file, in their
    // own format and quality.
    if (QImage::fromData(bytes).isNull()) {
        MsgBox(QStringLiteral("El archivo no es una imagen válida"), vbExclamation);
        return -3;
    }
    Recordset rs = CallProcedureRecordset(QStringLiteral("setImagenProducto"),
                                          {intSubCategoria, intClasificacion, intMarca, intLinea, bytes});
    const int rta = rs.RecordCount() > 0 ? rs.at(0, 0).toInt() : -1;
    if (rta < 0) MsgBox(messageForResult(rta), vbCritical);
    return rta;
}

// Shows the family's stored image in the label, which must not be null. A family without an image
// leaves the label empty and gives no message; bytes that cannot be decoded do give one.
void clsAppStockProducto::LoadImage(int intSubCategoria, int intClasificacion, int intMarca, int intLinea,
                                    QLabel* picFoto)
{
    // Cleared first, so that none of the early returns leaves the previous family's picture on
    // screen.
    picFoto->clear();
    Recordset rs = CallProcedureRecordset(QStringLiteral("getImagenProducto"),
                                          {intSubCategoria, intClasificacion, intMarca, intLinea});
    if (rs.RecordCount() == 0 || rs.at(0, 0).isNull()) return;
    const QImage img = QImage::fromData(rs.at(0, 0).toByteArray());
    if (img.isNull()) {
        MsgBox(QStringLiteral("Se ha producido el siguiente error:\n") + QStringLiteral("La imagen guardada no se puede mostrar"),
               vbOKOnly, QStringLiteral("Error"));
        return;
    }
    picFoto->setAlignment(Qt::AlignCenter);
    // The picture is fitted to the label's size at this moment and keeps its proportions: 800 by
    // 600 in a label of 200 by 200 becomes 200 by 150. It has to be loaded again to follow a later
    // change of size.
    picFoto->setPixmap(QPixmap::fromImage(img.scaled(picFoto->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

int clsAppStockProducto::deleteImagen(int intSubCategoria, int intClasificacion, int intMarca, int intLinea,
                                      QLabel* picFoto)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("deleteImagenProducto"),
                                          {intSubCategoria, intClasificacion, intMarca, intLinea});
    const int rta = rs.RecordCount() > 0 ? rs.at(0, 0).toInt() : -1;
    // On failure the label keeps its picture, since the image is still taken as stored; it is
    // cleared only after a successful deletion.
    if (rta < 0) {
        MsgBox(messageForResult(rta), vbCritical);
        return rta;
    }
    if (picFoto) picFoto->clear();
    return rta;
}

// Writes the family's image as a JPEG file into the folder strPach and returns the file name
// without the folder. An empty result means that the family has no image. Failures are thrown as
// Error and not shown, so the caller must catch them.
QString clsAppStockProducto::exportarImagenesWeb(int pscaSubCategoriaId, int pclaClasificacionId, int pmarMarcaId,
                                                 int plnaLineaId, const QString& strPach)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getAllImgProducto"),
                                          {pscaSubCategoriaId, pclaClasificacionId, pmarMarcaId, plnaLineaId});
    QString nombre;
    for (int r = 0; r < rs.RecordCount(); ++r) {
        // The name depends on the four ids alone: 3, 12, 5 and 0 give img_3_12_5_0_mini.JPG.
        nombre = QStringLiteral("img_%1_%2_%3_%4_mini.JPG")
                     .arg(pscaSubCategoriaId).arg(pclaClasificacionId).arg(pmarMarcaId).arg(plnaLineaId);
        const QImage img = QImage::fromData(rs.at(r, 0).toByteArray());
        if (img.isNull()) throw Error(481, QStringLiteral("La imagen guardada no se puede leer"));
        // The format is named explicitly, so it does not depend on the file's extension.
        QImageWriter w(QDir(strPach).filePath(nombre), "jpeg");
        w.setQuality(75);
        w.setProgressiveScanWrite(false);
        // JPEG has no transparency, so the image is brought to plain RGB before it is written. A
        // failed write, for example into a folder that does not exist, is thrown with the writer's
        // own reason.
        if (!w.write(img.convertToFormat(QImage::Format_RGB32))) throw Error(75, w.errorString());
    }
    return nombre;
}

// Takes the rubro in addition to the four ids that exportarImagenesWeb uses. No row counts as 0
// images, not as an error.
int clsAppStockProducto::getExportarImagenesWebCount(int pintRubId, int pintSubRubroId, int pintClasificacionId,
                                                     int pMarcaId, int pintLineaId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getExportarImagenesWebCount"),
                                          {pintRubId, pintSubRubroId, pintClasificacionId, pMarcaId, pintLineaId});
    return rs.RecordCount() > 0 ? rs.at(0, 0).toInt() : 0;
}

} // namespace qv
