// The stock tools' members of clsAppStock: bulk product states, bulk codes and barcodes, a
// product's extra barcodes and the stock adjustment from a count sheet.
#include "products/clsAppStock.h"

#include "core/Error.h"
#include "core/ExcelConnection.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/XmlText.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "stock/movements/clsAppComprasRemitoOtros.h"
#include "stock/movements/clsAppVentasRemitoOtros.h"
#include "stock/tools/ToolsGrid.h"

#include <QHash>
#include <QHeaderView>
#include <QTableView>
#include <QTreeWidget>

namespace qv {

namespace {

// Reads a procedure's answer from the first field of the first row. An answer without rows or
// fields throws, so it cannot pass for a code of 0.
int firstInt(Recordset& rs)
{
    if (rs.eof() || rs.fieldCount() == 0) throw Error(3021, QStringLiteral("El procedimiento no devolvió ningún resultado."));
    return CLng(rs.value(0));
}

QString trimmed(const QVariant& v) { return CStr(v).trimmed(); }

// A "ROOT" list of "File" elements, each attribute escaped and written as it stands: codes and
// barcodes keep their points and commas.
QString filasXml(const Recordset& rs, const QStringList& atributos, const QStringList& columnas)
{
    QString out = QStringLiteral("<ROOT>");
    std::vector<int> cols;
    // Column positions are looked up once, before the rows; atributos and columnas pair up by
    // index, so both lists need the same order and length.
    for (const QString& c : columnas) cols.push_back(rs.fieldIndex(c));
    for (int r = 0; r < rs.RecordCount(); ++r) {
        out += QStringLiteral("<File ");
        for (size_t i = 0; i < cols.size(); ++i)
            out += QLatin1Char(' ') + atributos[int(i)] + QStringLiteral("=\"") + xmlEscape(CStr(rs.at(r, cols[i])))
                   + QLatin1Char('"');
        out += QStringLiteral(" />");
    }
    return out + QStringLiteral("</ROOT>");
}

// Empties the recordset in place instead of making a new one, so a grid bound to the same pointer
// keeps its table.
void vaciar(const RecordsetPtr& rs)
{
    while (rs->RecordCount() > 0) rs->removeRow(rs->RecordCount() - 1);
    rs->MoveFirst();
}

// A counted quantity: an empty cell counts 0; a number, or a text that reads as one ("12,5" or
// "12.5"), counts; anything else is no count.
bool leerCuenta(const QVariant& v, Currency* out)
{
    *out = Currency();
    if (!v.isValid() || v.isNull() || CStr(v).trimmed().isEmpty()) return true;
    if (isNumberValue(v)) {
        *out = CCur(v);
        return true;
    }
    QString t = CStr(v).trimmed();
    // A text without a comma has its points read as decimal marks: "12.5" becomes "12,5". With a
    // comma present the points stay, and "1.250,5" reaches parseAmount unchanged.
    if (!t.contains(QLatin1Char(','))) t.replace(QLatin1Char('.'), QLatin1Char(','));
    return parseAmount(t, out);
}

} // namespace

// --- Bulk product states ---------------------------------------------------------------------

void clsAppStock::IniciaListProductos(QTreeWidget* lst)
{
    lst->clear();
    // The last two columns are hidden and hold the product id and state id as text;
    // setEstadoProducto and estadosXml work from them, so their positions 4 and 5 must not move.
    lst->setColumnCount(6);
    lst->setHeaderLabels({QStringLiteral("-"), QStringLiteral("Código"), QStringLiteral("Producto"), QStringLiteral("Estado"),
                          QStringLiteral("prdProductoId"), QStringLiteral("eprEstadoProductoId")});
    const int anchos[] = {300, 1000, 5500, 2200};
    for (int i = 0; i < 4; ++i) lst->setColumnWidth(i, anchos[i] / 15);
    lst->setColumnHidden(4, true);
    lst->setColumnHidden(5, true);
    lst->setRootIsDecorated(false);
}

// Replaces the list's rows with those of rs, all unchecked. Both list loaders end here, so their
// procedures have to answer the same five columns.
static void llenarLista(QTreeWidget* lst, Recordset& rs)
{
    lst->clear();
    QList<QTreeWidgetItem*> items;
    int n = 0;
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        auto* it = new QTreeWidgetItem;
        it->setText(0, QStringLiteral("Nombre ") + Format(n, QStringLiteral("000")));
        it->setCheckState(0, Qt::Unchecked);
        it->setText(1, trimmed(rs.value(QStringLiteral("codigo"))));
        it->setText(2, trimmed(rs.value(QStringLiteral("prdNombre"))));
        it->setText(3, trimmed(rs.value(QStringLiteral("eprDesc"))));
        it->setText(4, trimmed(rs.value(QStringLiteral("prdProductoId"))));
        it->setText(5, trimmed(rs.value(QStringLiteral("eprEstadoProductoId"))));
        items << it;
        ++n;
    }
    lst->addTopLevelItems(items);
}

void clsAppStock::setProductsListaByFlia(QTreeWidget* lst, int cat, int subCat, int clasif, int marca)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProductosByFlia"), {cat, subCat, clasif, marca});
    llenarLista(lst, rs);
}

void clsAppStock::setProductsListaByProv(QTreeWidget* lst, int proveedorId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProductosEstadosByProveedorId"), {proveedorId});
    llenarLista(lst, rs);
}

// Answers the product's stock in one warehouse and, if sucursal is given, the branch name. A null
// quantity counts as 0, while an answer without rows throws.
Currency clsAppStock::getStockByProdIdDepId(int productoId, int depositoId, QString* sucursal)
{
    Command cmd(MainConnection(), QStringLiteral("getQtyStockByProdDepositoId"));
    cmd.addParameter(QStringLiteral("prod"), adInteger, adParamInput, 0, productoId);
    cmd.addParameter(QStringLiteral("deposito"), adInteger, adParamInput, 0, depositoId);
    Recordset rs = cmd.execute();
    if (rs.eof()) throw Error(3021, QStringLiteral("El procedimiento no devolvió ningún resultado."));
    if (sucursal) *sucursal = trimmed(rs.value(QStringLiteral("sucDescript")));
    return rs.value(0).isNull() ? Currency() : CCur(rs.value(0));
}

// Changes the checked rows in the list only; nothing is stored until updateEstadoProductos sends
// it. Each checked row costs one stock query, against the single warehouse named by the parameter.
void clsAppStock::setEstadoProducto(QTreeWidget* lst, const QString& estado, int estadoId)
{
    const int deposito = CLng(MainFunctions().getValorParametro(QStringLiteral("ID_DEPOSITO_AVISO_STOCK")));
    for (int i = 0; i < lst->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = lst->topLevelItem(i);
        if (it->checkState(0) != Qt::Checked) continue;
        QString sucursal;
        // Any stock at all warns, fractions included.
        const Currency stock = getStockByProdIdDepId(it->text(4).toInt(), deposito, &sucursal);
        // The warning goes into the visible text alone. What is sent is the state id in column 5,
        // so a product with stock still gets the new state.
        it->setText(3, stock > Currency() ? estado + QStringLiteral(" - ATENCION!! EL PROPUCTO POSEE STOCK EN ") + sucursal.toUpper()
                                          : estado);
        it->setText(5, QString::number(estadoId));
    }
}

// Sends every row, checked or not: one left alone goes with the state id it was loaded with.
QString clsAppStock::estadosXml(const QTreeWidget* lst)
{
    QString out = QStringLiteral("<ROOT>");
    for (int i = 0; i < lst->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = lst->topLevelItem(i);
        out += QStringLiteral("<File  prdProductoId=\"") + xmlEscape(it->text(4)) + QStringLiteral("\" eprEstadoProductoId=\"")
               + xmlEscape(it->text(5)) + QStringLiteral("\"/>");
    }
    return out + QStringLiteral("</ROOT>");
}

// Turns the store's answer into what the callers return: a negative code is shown to the user and
// becomes 0, so -20 gives a message ending in "-20" and a result of 0. Zero and positive answers
// pass through without a message.
static int respuestaActualizacion(int rta)
{
    if (rta == -1) {
        MsgBox(QStringLiteral("ERROR EN LA ACTUALIZACIÓN"), vbCritical);
        return 0;
    }
    if (rta < 0) {
        MsgBox(QStringLiteral("ERROR EN LA ACTUALIZACIÓN: ") + QString::number(rta), vbCritical);
        return 0;
    }
    return rta;
}

int clsAppStock::updateEstadoProductos(QTreeWidget* lst)
{
    Command cmd(MainConnection(), QStringLiteral("updateEstadoProductos"));
    cmd.addParameter(QStringLiteral("ProductosXML"), adLongVarWChar, adParamInput, 1073741823, estadosXml(lst));
    Recordset rs = cmd.execute();
    return respuestaActualizacion(firstInt(rs));
}

// --- Bulk codes and barcodes -----------------------------------------------------------------

void clsAppStock::IniciaGrillaProductosCodigos(QTableView* grid)
{
    rsCodigos = std::make_shared<Recordset>();
    rsCodigos->open({QStringLiteral("ID"), QStringLiteral("Código"), QStringLiteral("Cod.Proveedor"),
                     QStringLiteral("Descripción"), QStringLiteral("Barcode")},
                    {QMetaType(QMetaType::Int), QMetaType(QMetaType::QString), QMetaType(QMetaType::QString),
                     QMetaType(QMetaType::QString), QMetaType(QMetaType::QString)});
    if (!grid) return;
    // The supplier code and the barcode can be typed into; with the ID they are also the three
    // columns codigosXml sends.
    stock::StockGridModel* m = stock::bindToolsGrid(grid, rsCodigos, {2, 4});
    const int anchos[] = {0, 700, 1500, 5000, 2500};
    for (int c = 1; c < 5; ++c) {
        m->setRightAligned(c);
        stock::setColumnWidthTwips(grid, c, anchos[c]);
    }
    grid->setColumnHidden(0, true);
}

// Fills the table from a procedure's answer, the code taken from the column named by colCodigo.
// The table must exist, so IniciaGrillaProductosCodigos comes before the loaders that call this.
static void cargarCodigos(const RecordsetPtr& t, Recordset& rs, const QString& colCodigo)
{
    vaciar(t);
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        const QVariant bar = rs.value(QStringLiteral("prdBarcode"));
        t->appendRow(QVariantList{rs.value(QStringLiteral("prdProductoId")), CStr(rs.value(colCodigo)),
                                  CStr(rs.value(QStringLiteral("prpCodigoProveedor"))),
                                  CStr(rs.value(QStringLiteral("prdNombre"))), bar.isNull() ? QString() : CStr(bar)});
    }
    t->MoveFirst();
}

void clsAppStock::setProductsListaByProvCodigos(int proveedorId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProductosByProveedorId"), {proveedorId});
    cargarCodigos(rsCodigos, rs, QStringLiteral("codigo"));
}

void clsAppStock::setProductsListaByFliaCodigos(int cat, int subCat, int clasif, int marca)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProductosByFlia"), {cat, subCat, clasif, marca});
    cargarCodigos(rsCodigos, rs, QStringLiteral("codigo"));
}

void clsAppStock::setProductsListaByCodCodigos(const QString& codigo)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoByCod"), {codigo.trimmed()});
    cargarCodigos(rsCodigos, rs, QStringLiteral("codigo"));
}

// Every row is sent, typed into or not. Columns are found by the grid's own headers, so renaming
// one in IniciaGrillaProductosCodigos means changing it here as well.
QString clsAppStock::codigosXml()
{
    return filasXml(*rsCodigos, {QStringLiteral("ID"), QStringLiteral("CodProveedor"), QStringLiteral("Barcode")},
                    {QStringLiteral("ID"), QStringLiteral("Cod.Proveedor"), QStringLiteral("Barcode")});
}

int clsAppStock::updateBarcodeProductos()
{
    Command cmd(MainConnection(), QStringLiteral("updateCodigoProductos"));
    cmd.addParameter(QStringLiteral("ProductosXML"), adLongVarWChar, adParamInput, 1073741823, codigosXml());
    Recordset rs = cmd.execute();
    return respuestaActualizacion(firstInt(rs));
}

// --- Extra barcodes --------------------------------------------------------------------------

void clsAppStock::IniciaGrillaBarcodes(QTableView* grid, int productoId)
{
    rsBarcodes = std::make_shared<Recordset>();
    rsBarcodes->open({QStringLiteral("ID"), QStringLiteral("Barcode")},
                     {QMetaType(QMetaType::Int), QMetaType(QMetaType::QString)});
    Recordset rs = CallProcedureRecordset(QStringLiteral("getStockBarcodesByProdId"), {productoId});
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext())
        rsBarcodes->appendRow(QVariantList{rs.value(QStringLiteral("prdProductoId")), CStr(rs.value(QStringLiteral("prdBarcode")))});
    rsBarcodes->MoveFirst();
    if (!grid) return;
    stock::StockGridModel* m = stock::bindToolsGrid(grid, rsBarcodes, {1});
    m->setRightAligned(1);
    stock::setColumnWidthTwips(grid, 1, 2500);
    grid->setColumnHidden(0, true);
}

// Removes the row from memory only; the change reaches the database with saveBarcodes. A row out
// of range, or a call before the table exists, does nothing.
void clsAppStock::deleteBarcodes(int row)
{
    if (rsBarcodes && row >= 0 && row < rsBarcodes->RecordCount()) rsBarcodes->removeRow(row);
}

QString clsAppStock::barcodesXml()
{
    // Blank lines (the grid's line for a new barcode) are not sent.
    QString out = QStringLiteral("<ROOT>");
    for (int r = 0; r < rsBarcodes->RecordCount(); ++r) {
        const QString bar = CStr(rsBarcodes->at(r, 1));
        // Trimming serves the test only; a barcode that is sent keeps its spaces as typed.
        if (bar.trimmed().isEmpty()) continue;
        out += QStringLiteral("<File  ID=\"") + xmlEscape(CStr(rsBarcodes->at(r, 0))) + QStringLiteral("\" Barcode=\"") + xmlEscape(bar)
               + QStringLiteral("\" />");
    }
    return out + QStringLiteral("</ROOT>");
}

// Unlike the state and code updates, this store shows no message: the answer, negative codes
// included, goes to the caller to interpret.
int clsAppStock::saveBarcodes(int productoId)
{
    Command cmd(MainConnection(), QStringLiteral("addStockBarcodes"));
    cmd.addParameter(QStringLiteral("pProdId"), adInteger, adParamInput, 0, productoId);
    cmd.addParameter(QStringLiteral("ProductosXML"), adLongVarWChar, adParamInput, 1073741823, barcodesXml());
    Recordset rs = cmd.execute();
    return firstInt(rs);
}

// --- Stock adjustment from a count sheet -----------------------------------------------------

clsAppStock::AjusteFila clsAppStock::compararAjuste(bool encontrado, bool deshabilitado, const QVariant& stock,
                                                    const QVariant& contado)
{
    // Works out what brings the recorded stock to the count. With 10 in stock and 7 counted the
    // difference is 3, an egreso of 3; with 12 counted it is -2, an ingreso of 2. A product not
    // found or disabled returns early with its state and no quantities worked out.
    AjusteFila f;
    if (!encontrado) {
        f.estado = QStringLiteral("NO ENCONTRADO");
        return f;
    }
    if (deshabilitado) {
        f.estado = QStringLiteral("FINALIZADO");
        return f;
    }
    f.estado = QStringLiteral("ENCONTRADO");
    Currency cant, sto;
    if (!leerCuenta(contado, &cant)) return f;
    if (!leerCuenta(stock, &sto)) return f;
    const Currency d = sto - cant;
    if (d > Currency()) f.egreso = d;
    else f.ingreso = -d;
    return f;
}

void clsAppStock::IniciaGrillaProductosAjustes(QTableView* grid)
{
    rsAjustes = std::make_shared<Recordset>();
    // Stock and Ajuste are typed as QVariant, so Ajuste can hold a sheet cell as it came, a text
    // that is no number included; Ingreso and Egreso are Currency, as lineasAjuste reads them.
    rsAjustes->open({QStringLiteral("ID"), QStringLiteral("Código"), QStringLiteral("Cod.Proveedor"), QStringLiteral("Descripción"),
                     QStringLiteral("Stock"), QStringLiteral("Ajuste"), QStringLiteral("Ingreso"), QStringLiteral("Egreso"),
                     QStringLiteral("Estado")},
                    {QMetaType(QMetaType::Int), QMetaType(QMetaType::QString), QMetaType(QMetaType::QString),
                     QMetaType(QMetaType::QString), QMetaType(QMetaType::QVariant), QMetaType(QMetaType::QVariant),
                     QMetaType::fromType<Currency>(), QMetaType::fromType<Currency>(), QMetaType(QMetaType::QString)});
    if (!grid) return;
    stock::StockGridModel* m = stock::bindToolsGrid(grid, rsAjustes);
    const int anchos[] = {0, 700, 1500, 3000, 900, 900, 900, 900, 1500};
    for (int c = 1; c < 9; ++c) {
        m->setRightAligned(c);
        stock::setColumnWidthTwips(grid, c, anchos[c]);
    }
    grid->setColumnHidden(0, true);
}

// Reads codes from column A and counts from column B until a blank code, or until paso answers
// false, which keeps the rows read so far. Products found and enabled are compared with the given
// warehouse's stock through compararAjuste. IniciaGrillaProductosAjustes must have created
// rsAjustes; storing is left to addAjusteStock.
void clsAppStock::leerEcxelStockAjuste(const QString& hoja, const QString& archivo, int depositoId, int& encontrados,
                                       int& finalizados, int& noEncontrados,
                                       const std::function<bool(int, int)>& paso)
{
    encontrados = finalizados = noEncontrados = 0;
    avisoLectura.clear();
    vaciar(rsAjustes);
    ExcelWorkbook libro;
    libro.open(archivo); // parsed, never run
    const ExcelWorkbook::Cells celdas = libro.readCells(hoja);
    libro.close();
    const int total = celdas.lastRow();

    // The counts of one product are summed into its one row.
    struct Producto {
        int fila = -1;
        QVariant stock;
        Currency suma;
        // Turns false at the first count that cannot be used and never back, so one bad line stops
        // the whole product's adjustment.
        bool numerico = true;
    };
    // Keyed by product id, not by the code in the sheet, so different codes that lead to the same
    // product share a row.
    QHash<int, Producto> productos;
    QString avisoEncabezado;
    // These positions follow the columns opened in IniciaGrillaProductosAjustes; the two lists
    // must change together.
    enum Col { cID, cCod, cPrv, cDesc, cStock, cAjuste, cIng, cEgr, cEst };
    Recordset& t = *rsAjustes;
    for (int fila = 1;; ++fila) {
        const QString codigoCelda = celdas.text(fila, 1).trimmed();
        if (codigoCelda.isEmpty()) {
            // The count ends at the first row without a code; what stands below it is named.
            if (fila < total) {
                // With 10 rows, a blank code in row 9 names row 10 alone, and one in row 7 names
                // rows 8 to 10. A blank in the last row or past it gives no notice.
                const QString resto = fila + 1 == total
                                          ? QStringLiteral("la fila %1 no se leyó.").arg(total)
                                          : QStringLiteral("las filas %1 a %2 no se leyeron.").arg(fila + 1).arg(total);
                avisoLectura =
                    QStringLiteral("La lectura terminó en la fila %1, que no tiene código en la columna A: ").arg(fila) + resto;
            }
            break;
        }
        // paso gets the row and the total before the lookup, so a false answer stops the reading
        // without querying that row.
        if (paso && !paso(fila, total)) break;
        const QString codigo = MainFunctions().CodigoSinCeros(codigoCelda);
        Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoStockByCodDepId"), {codigo, depositoId});
        // A first row that names no product and counts nothing ("Código", "Cantidad") is the
        // sheet's heading, not a product not found.
        Currency cuentaPrimera;
        // The heading test needs a column B that is filled and unreadable as a count; an unknown
        // code in row 1 with a blank or numeric B is reported as not found.
        if (fila == 1 && rs.eof() && !CStr(celdas.cell(fila, 2)).trimmed().isEmpty()
            && !leerCuenta(celdas.cell(fila, 2), &cuentaPrimera)) {
            avisoEncabezado = QStringLiteral("La fila 1 (\"%1\") se tomó como encabezado de la planilla y no se comparó.")
                                  .arg(codigoCelda);
            continue;
        }
        if (rs.eof()) {
            // The code as the sheet has it, never the zero-less form it was looked up by.
            t.appendRow(QVariantList{0, codigoCelda, QString(), QStringLiteral("NO ENCONTRADO"), 0, 0,
                                     QVariant::fromValue(Currency()), QVariant::fromValue(Currency()),
                                     QStringLiteral("NO ENCONTRADO")});
            ++noEncontrados;
            continue;
        }
        const int id = CLng(rs.value(QStringLiteral("prdProductoId")));
        const bool deshabilitado = CLng(rs.value(QStringLiteral("prdDeshabilitar"))) != 0;
        const QVariant stock = rs.value(QStringLiteral("Stock")).isNull() ? QVariant(0) : rs.value(QStringLiteral("Stock"));
        const QVariant cuenta = celdas.cell(fila, 2);
        Currency valor;
        // A count below zero is no count: nothing is adjusted from it.
        const bool numerico = leerCuenta(cuenta, &valor) && !(valor < Currency());
        // Disabled products are listed but not adjusted: they never enter productos, so each of
        // their sheet lines makes its own row.
        if (deshabilitado) {
            t.appendRow(QVariantList{id, CStr(rs.value(QStringLiteral("Codigo"))),
                                     CStr(rs.value(QStringLiteral("prpCodigoProveedor"))),
                                     CStr(rs.value(QStringLiteral("prdNombre"))), stock, 0, QVariant::fromValue(Currency()),
                                     QVariant::fromValue(Currency()), QStringLiteral("FINALIZADO")});
            ++finalizados;
            continue;
        }
        // Counts sheet lines, not products: one product on three lines adds 3 here and has one row
        // in the table.
        ++encontrados;
        auto p = productos.find(id);
        if (p == productos.end()) {
            t.appendRow(QVariantList{id, CStr(rs.value(QStringLiteral("Codigo"))),
                                     CStr(rs.value(QStringLiteral("prpCodigoProveedor"))),
                                     CStr(rs.value(QStringLiteral("prdNombre"))), stock, cuenta, QVariant(), QVariant(),
                                     QStringLiteral("ENCONTRADO")});
            p = productos.insert(id, Producto{t.RecordCount() - 1, stock, valor, numerico});
        } else {
            p->suma += valor;
            p->numerico = p->numerico && numerico;
            t.setAt(p->fila, cAjuste, p->numerico ? QVariant::fromValue(p->suma) : cuenta);
        }
        // The comparison is redone after each line on the running sum: with 12 in stock and counts
        // of 4 and 6, egreso is first 8 and then 2. The text "x" stands for an unusable count;
        // compararAjuste cannot read it and so proposes no movement.
        const AjusteFila f = compararAjuste(true, false, p->stock, p->numerico ? QVariant::fromValue(p->suma) : QVariant(QStringLiteral("x")));
        t.setAt(p->fila, cIng, QVariant::fromValue(f.ingreso));
        t.setAt(p->fila, cEgr, QVariant::fromValue(f.egreso));
    }
    if (!avisoEncabezado.isEmpty())
        avisoLectura = avisoLectura.isEmpty() ? avisoEncabezado : avisoEncabezado + QLatin1Char('\n') + avisoLectura;
    t.MoveFirst();
}

// Builds the lines of one movement from the Ingreso or Egreso column, given by col. Rows at zero
// are left out, and quantities are written with a decimal point.
static QString lineasAjuste(const Recordset& t, int col)
{
    QString out = QStringLiteral("<ROOT>");
    for (int r = 0; r < t.RecordCount(); ++r) {
        const Currency c = t.at(r, col).value<Currency>();
        if (c.isZero()) continue;
        out += QStringLiteral("<File  ProductoID=\"") + QString::number(CLng(t.at(r, 0))) + QStringLiteral("\" Cant=\"")
               + formatNumber(c, 4, false).replace(QLatin1Char(','), QLatin1Char('.')) + QStringLiteral("\" />");
    }
    return out + QStringLiteral("</ROOT>");
}

// Stores the compared rows as up to two documents, an ingreso for the surpluses and an egreso for
// the shortages. The result is 0 when there is nothing to adjust, a negative code on failure, and
// otherwise the id of the egreso, or of the ingreso if there was no egreso.
int clsAppStock::addAjusteStock(int depositoId, const QString& nota, int* ingresoId, int* egresoId)
{
    // The ids are zeroed first, so after an early return or a failure the caller finds 0 and no
    // stale id.
    if (ingresoId) *ingresoId = 0;
    if (egresoId) *egresoId = 0;
    const Recordset& t = *rsAjustes;
    bool hayIngreso = false, hayEgreso = false;
    for (int r = 0; r < t.RecordCount(); ++r) {
        hayIngreso = hayIngreso || !t.at(r, 6).value<Currency>().isZero();
        hayEgreso = hayEgreso || !t.at(r, 7).value<Currency>().isZero();
    }
    if (!hayIngreso && !hayEgreso) return 0;
    clsMainFunctions& f = MainFunctions();
    const int proveedor = CLng(f.getValorParametro(QStringLiteral("ID_PROVEEDOR_AJUSTE_STOCK")));
    const int transporte = CLng(f.getValorParametro(QStringLiteral("ID_TRANSPORTE_AJUSTE_STOCK")));
    const QString ingresos = lineasAjuste(t, 6);
    const QString egresos = lineasAjuste(t, 7);
    int in = 0, out = 0, fallo = 0;
    // Both documents are made in one transaction, the ingreso first. A false from the body reports
    // failure, and in, out and fallo are set to 0 on entry so that no value from an earlier run of
    // the body survives.
    runInTransaction(MainConnection(), [&] {
        in = out = fallo = 0;
        if (hayIngreso) {
            clsAppComprasRemitoOtros ingreso;
            in = ingreso.addOtrosRemitos(QDate::currentDate(), nota, 26, proveedor, depositoId, QStringLiteral("0"), 0,
                                         Currency(), 26, ingresos);
            if (in <= 0) {
                fallo = in <= 0 ? (in == 0 ? -1 : in) : 0;
                return false;
            }
        }
        if (hayEgreso) {
            clsAppVentasRemitoOtros egreso;
            out = egreso.addOtrosRemitos(0, 24, nota, Currency(), Currency(), depositoId, transporte, proveedor, 4, egresos);
            if (out <= 0) {
                // An id of 0 counts as failure and becomes -1, because the check after the
                // transaction looks for a negative fallo and 0 already means nothing to adjust.
                fallo = out == 0 ? -1 : out;
                return false;
            }
        }
        return true;
    });
    if (fallo < 0) return fallo;
    if (ingresoId) *ingresoId = in;
    if (egresoId) *egresoId = out;
    return hayEgreso ? out : in;
}

} // namespace qv
