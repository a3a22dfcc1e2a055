// The supplier business object's price-update table, the Excel price-list reader with its code
// differences, the updates from the stored list by product, family and brand, and the supplier
// product list.
#include "suppliers/clsAppProveedoresProveedores.h"
#include "products/ProductCode.h"
#include "products/clsCalculoPrecios.h"

#include "core/Error.h"
#include "core/ExcelConnection.h"
#include "core/Numbers.h"
#include "core/XmlText.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "suppliers/PreciosProveedor.h"
#include "suppliers/TablaProductos.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTableView>

namespace qv {

namespace {

const QString kID = QStringLiteral("ID");
// Row flag: 1 marks a product whose price or discount was changed, 0 one left alone.
// getQttyMarcadas counts the rows holding 1.
const QString kMarca = QStringLiteral("booActualizada");

QString texto(const QVariant& v) { return v.isNull() ? QString() : CStr(v); }
// Null, invalid and non-numeric text all give 0, so a missing id and an id of 0 read the same to
// the callers.
int entero(const QVariant& v) { return v.isNull() || !v.isValid() || (v.typeId() == QMetaType::QString && !IsNumeric(v.toString())) ? 0 : CLng(v); }

// An amount held in a cell: numbers as they are, texts in the Argentine form; anything else 0.
Currency monto(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return Currency();
    // Text goes through parseAmount, and a text it rejects becomes zero instead of an error. The
    // price cell of the Excel list does not come through here, because there a bad text has to
    // stop the reading.
    if (v.typeId() == QMetaType::QString) {
        Currency c;
        return parseAmount(v.toString(), &c) ? c : Currency();
    }
    if (isNumberValue(v)) return Currency::fromVariant(v);
    return Currency();
}

// Wraps the amount with its own type, so a cell keeps a Currency and monto gets it back without
// passing through text.
QVariant cur(Currency c) { return QVariant::fromValue(c); }

int parametroEntero(const char* nombre, int siNoHay)
{
    const QVariant v = MainFunctions().getValorParametro(QString::fromLatin1(nombre));
    // The fallback covers a null value and a non-numeric text; a stored 0 is a real value and is
    // returned as 0.
    if (v.isNull() || (v.typeId() == QMetaType::QString && !IsNumeric(v.toString()))) return siNoHay;
    return CLng(v);
}

int decimales() { return MainFunctions().getImporteDecimales(); }

// Shows only as many discount columns as the parameter allows: with 3, "Dto 4" and "Dto 5" are
// hidden. Hidden columns stay in the table and their values still enter the price computation.
void mostrarDtos(PriceTable& t, QTableView* grd)
{
    const int n = parametroEntero("INT_CANT_DTOS_COMPRA", 5);
    if (!grd) return;
    for (int i = 1; i <= 5; ++i) grd->setColumnHidden(t.columnIndex(QStringLiteral("Dto %1").arg(i)), i > n);
}

} // namespace

// Helpers of the product table (PriceTable) shared by the supplier list and agreement layouts.
std::shared_ptr<PriceTable> nuevaTablaProductos(const QStringList& cols)
{
    QList<PriceTable::Column> c;
    // Columns are typed as plain QVariant because the two layouts put different things in them:
    // the price-update table holds Currency amounts and the supplier list holds texts.
    for (const QString& n : cols) c.append({n, QMetaType(QMetaType::QVariant)});
    return std::make_shared<PriceTable>(c);
}

// Gives a table its view settings. The caller names the locked columns and the rest become
// editable, so a column added to a layout can be edited unless it is also added to the locked
// list. Names must match the table's columns exactly.
void enlazarTablaProductos(PriceTable& t, QTableView* grd, const QList<QPair<QString, int>>& widths, const QStringList& hidden,
                           const QStringList& locked, const QStringList& right, const QString& caption)
{
    QStringList editables;
    for (const QString& c : t.columnNames())
        if (!locked.contains(c)) editables << c;
    t.setEditable(editables);
    for (const QString& c : right) t.setAlignment(c, Qt::AlignRight);
    t.bind(grd, caption, widths, hidden);
    if (grd) grd->setToolTip(caption);
}

// Makes the product's row the current one, which is how callers then reach it through value and
// setValue. It is a linear search in position order and the first match wins. When nothing
// matches, the position is left one past the last row, so the result must be tested before
// touching the row.
bool buscarIdProducto(PriceTable& t, qlonglong id)
{
    for (int pos = 0; pos < t.RecordCount(); ++pos) {
        const QVariant v = t.at(t.rowAt(pos), QStringLiteral("ID"));
        if (!v.isNull() && v.toLongLong() == id) {
            t.setPosition(pos);
            return true;
        }
    }
    t.setPosition(t.RecordCount());
    return false;
}

namespace {

QString attr(const QString& name, const QString& value)
{
    // The leading space lets calls be chained straight after an element name. Only the value is
    // escaped, so the name must already be a valid XML attribute name.
    return QLatin1Char(' ') + name + QStringLiteral("=\"") + xmlEscape(value) + QLatin1Char('"');
}

} // namespace

// --- Price-update table ---------------------------------------------------------------------

void clsAppProveedoresProveedores::IniciaGrillaProductosActualizarPrecios(QTableView* grd, bool moneda)
{
    boolMoneda = moneda;
    QStringList cols{kID, QStringLiteral("Origen"), QStringLiteral("Código"), QStringLiteral("Cod.Proveedor"),
                     QStringLiteral("Descripción"), QStringLiteral("Moneda"), QStringLiteral("prpMonedaId"),
                     QStringLiteral("C. Comp."), QStringLiteral("C. Vta."), QStringLiteral("PrecioCompra"),
                     QStringLiteral("P. Actual"), QStringLiteral("P. Moneda"), QStringLiteral("Cotiz."),
                     QStringLiteral("Nuevo P.")};
    for (int i = 1; i <= 5; ++i) cols << QStringLiteral("Dto %1").arg(i);
    cols << QStringLiteral("% Rent.") << QStringLiteral("Recargo") << QStringLiteral("P. Vta Actual")
         << QStringLiteral("P. Vta Final") << QStringLiteral("Nuevo P. Neto") << QStringLiteral("IDRengloGrilla") << kMarca
         << QStringLiteral("ProveedorId") << SupplierPriceUpdate::kVentaNueva;
    // The same member holds either this layout or the one made by IniciaGrillaProductos, and each
    // setup replaces the other's table. A method must run after the setup whose columns it uses:
    // actualizaPrecio needs "Nuevo P.", while setProductos needs "Precio" and "Código Proveedor".
    rsProductos = nuevaTablaProductos(cols);
    PriceTable& t = *rsProductos;
    QStringList right = cols;
    right.removeAll(QStringLiteral("Origen"));
    enlazarTablaProductos(t, grd,
           {{QStringLiteral("Origen"), 1100}, {QStringLiteral("Código"), 700}, {QStringLiteral("Cod.Proveedor"), 900},
            {QStringLiteral("Descripción"), 3000}, {QStringLiteral("Moneda"), 700}, {QStringLiteral("P. Actual"), 900},
            {QStringLiteral("P. Moneda"), 900}, {QStringLiteral("Cotiz."), 400}, {QStringLiteral("Nuevo P."), 900},
            {QStringLiteral("Dto 1"), 400}, {QStringLiteral("Dto 2"), 400}, {QStringLiteral("Dto 3"), 400},
            {QStringLiteral("Dto 4"), 400}, {QStringLiteral("Dto 5"), 400}, {QStringLiteral("% Rent."), 400},
            {QStringLiteral("Recargo"), 400}, {QStringLiteral("P. Vta Actual"), 900}, {QStringLiteral("P. Vta Final"), 900},
            {QStringLiteral("Nuevo P. Neto"), 900}},
           {QStringLiteral("Recargo"), QStringLiteral("P. Vta Final"), QStringLiteral("IDRengloGrilla"), kID,
            QStringLiteral("prpMonedaId"), QStringLiteral("C. Comp."), QStringLiteral("C. Vta."), QStringLiteral("PrecioCompra"),
            QStringLiteral("% Rent."), kMarca, QStringLiteral("ProveedorId"), SupplierPriceUpdate::kVentaNueva},
           {QStringLiteral("Código"), QStringLiteral("Cod.Proveedor"), QStringLiteral("Descripción"), QStringLiteral("Moneda"),
            QStringLiteral("P. Actual"), QStringLiteral("Cotiz."), QStringLiteral("P. Vta Actual"),
            QStringLiteral("Nuevo P. Neto"), QStringLiteral("P. Vta Final")},
           right, QStringLiteral("PRODUCTOS"));
    t.setFormat(QStringLiteral("P. Actual"), QStringLiteral("#,##0.00"));
    t.setFormat(QStringLiteral("Nuevo P."), QStringLiteral("#,##0.00"));
    t.setFormat(QStringLiteral("Nuevo P. Neto"), QStringLiteral("#,##0.00"));
    t.setFormat(QStringLiteral("P. Vta Final"), QStringLiteral("#,##0.00"));
    // Comes after the binding because hiding a column needs a view that already has its model.
    mostrarDtos(t, grd);
}

// Recomputes the current row from its own cells, so the caller must first be positioned on a row
// and have written "Nuevo P." or the discounts. The arithmetic is in precios::recalcular; this
// method only gathers the inputs, stores the results and marks the row. The readers and most of
// the bulk updates end here.
void clsAppProveedoresProveedores::actualizaPrecio()
{
    PriceTable& t = *rsProductos;
    precios::FilaPrecio f;
    f.nuevoP = monto(t.value(QStringLiteral("Nuevo P.")));
    f.pActual = monto(t.value(QStringLiteral("P. Actual")));
    f.cVta = monto(t.value(QStringLiteral("C. Vta.")));
    f.cComp = monto(t.value(QStringLiteral("C. Comp.")));
    f.recargo = monto(t.value(QStringLiteral("Recargo")));
    f.renta = monto(t.value(QStringLiteral("% Rent.")));
    // The array counts from 0 and the columns from 1: dtos[0] is "Dto 1" and dtos[4] is "Dto 5".
    for (int i = 0; i < 5; ++i) f.dtos[size_t(i)] = monto(t.value(QStringLiteral("Dto %1").arg(i + 1)));
    const precios::ResultadoPrecio r = precios::recalcular(f, decimales());
    // A price already present is left as it was entered; only a zero is replaced by the price that
    // the computation settled on.
    if (f.nuevoP.isZero()) t.setValue(QStringLiteral("Nuevo P."), cur(r.nuevoP));
    t.setValue(QStringLiteral("Nuevo P. Neto"), cur(r.nuevoNeto));
    // The sale price the store sends: the recomputed one, with the row's profitability.
    if (t.columnIndex(SupplierPriceUpdate::kVentaNueva) >= 0) t.setValue(SupplierPriceUpdate::kVentaNueva, cur(r.nuevoNeto));
    t.setValue(QStringLiteral("PrecioCompra"), cur(r.precioCompra));
    // Marking happens on any recomputation, even when the resulting price equals the old one.
    t.setValue(kMarca, 1);
}

Currency clsAppProveedoresProveedores::calculaNuevoPrecioCompra(Currency base, Currency, const QStringList&, Currency otrosDtos,
                                                                Currency bonif, Currency d1, Currency d2, Currency d3,
                                                                Currency d4, Currency d5)
{
    // The unnamed amount and the string list take no part in the result. The five discounts are
    // handed over in order, d1 to d5.
    return precios::netoCompra(base, otrosDtos, bonif, {d1, d2, d3, d4, d5});
}

void clsAppProveedoresProveedores::movenext()
{
    // Does nothing without a table or once past the last row, so a caller's loop may call it
    // freely.
    if (rsProductos && !rsProductos->eof()) rsProductos->MoveNext();
}

void clsAppProveedoresProveedores::setfirst()
{
    if (rsProductos && rsProductos->RecordCount() > 0) rsProductos->MoveFirst();
}

int clsAppProveedoresProveedores::getQttyRows() const { return rsProductos ? rsProductos->RecordCount() : 0; }

int clsAppProveedoresProveedores::getQttyMarcadas() const
{
    if (!rsProductos) return 0;
    int n = 0;
    // Reads through rowAt and at instead of moving the position, so counting does not disturb the
    // row the caller is working on.
    for (int i = 0; i < rsProductos->RecordCount(); ++i)
        if (entero(rsProductos->at(rsProductos->rowAt(i), kMarca)) == 1) ++n;
    return n;
}

// Fills the tax entry of grid row n, the same number stored in "IDRengloGrilla". The list is cut
// or grown to exactly n + 1 entries, so rows must be loaded in ascending order: a call with n = 0
// drops what an earlier load left beyond the first entry, and a call with a low n in the middle of
// a load would discard the later rows.
void clsAppProveedoresProveedores::llenarTaxEntry(int n, int productoId)
{
    while (RowTaxTable.size() > n + 1) RowTaxTable.removeLast();
    while (RowTaxTable.size() < n + 1) RowTaxTable.append(RowTax{});
    RowTax& e = RowTaxTable[n];
    e = RowTax{};
    // The rates read at once for the whole reading (impuestosLeidos), else the product's own.
    if (m_impuestosLeidos) {
        const auto it = m_impuestos.constFind(productoId);
        // A product missing from the map was read and has no taxes, so its entry stays blank and
        // no query is made for it.
        if (it != m_impuestos.constEnd()) {
            e.tieneImpuestos = true;
            e.alicuotas = it.value();
        }
        return;
    }
    // This path costs one query per product. The list readers avoid it by calling
    // leerImpuestosProveedor before their loop.
    Recordset rs = CallProcedureRecordset(QStringLiteral("getImpuestosByProdID"), {productoId});
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        e.tieneImpuestos = true;
        // One product can carry several taxes, so the rates accumulate in the order the records
        // arrive.
        e.alicuotas << CLng(rs[QStringLiteral("impAlicuota")]);
    }
}

// Reads the rates of all the supplier's products in one query and groups them by product for
// llenarTaxEntry. The flag makes that method trust the map for any product, so whoever calls this
// must lower the flag when the reading ends; otherwise a product of another supplier would look
// untaxed.
void clsAppProveedoresProveedores::leerImpuestosProveedor(int proveedorId, int monedaId)
{
    m_impuestos.clear();
    Recordset rs = CallProcedureRecordset(QStringLiteral("getImpuestosProductosProveedor"), {proveedorId, monedaId});
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext())
        m_impuestos[CLng(rs[QStringLiteral("prdProductoId")])] << CLng(rs[QStringLiteral("impAlicuota")]);
    // Raised only after the map is complete, so a query that fails does not switch llenarTaxEntry
    // to a half-filled map.
    m_impuestosLeidos = true;
}

// --- Discount selection and code differences ---------------------------------------------------

void clsAppProveedoresProveedores::IniciaGrillaDtosSeleccionar(QTableView* grd)
{
    rsDtosSeleccionar = std::make_shared<MemoryTable>(QStringList{QStringLiteral("Descripción"), QStringLiteral("Dto."), QStringLiteral("Sel")});
    rsDtosSeleccionar->bind(grd, {{QStringLiteral("Descripción"), 4800}, {QStringLiteral("Dto."), 1000}, {QStringLiteral("Sel"), 1000}},
                            {}, {QStringLiteral("Descripción")}, {}, QStringLiteral("DESCUENTOS"));
}

// Appends to the table made by IniciaGrillaDtosSeleccionar, which must have run before. Each
// discount starts selected, and leerEcxelPrecios later takes only those still holding "Sel" = 1.
void clsAppProveedoresProveedores::setGrillaDtosSeleccionar(int proveedorId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getDtosByProvId"), {proveedorId});
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext())
        rsDtosSeleccionar->appendRow({{QStringLiteral("Descripción"), texto(rs[QStringLiteral("dprDescrip")]).trimmed()},
                                      {QStringLiteral("Dto."), texto(rs[QStringLiteral("dprDto")]).trimmed()},
                                      {QStringLiteral("Sel"), 1}});
}

void clsAppProveedoresProveedores::IniciaGrillaProductosDiferencias(QTableView* grd)
{
    rsProductosDiferencias = std::make_shared<MemoryTable>(
        QStringList{QStringLiteral("ProvID"), kID, QStringLiteral("Origen"), QStringLiteral("Código"),
                    QStringLiteral("Cod.Proveedor"), QStringLiteral("Descripción")});
    rsProductosDiferencias->bind(grd, {{QStringLiteral("Origen"), 2000}, {QStringLiteral("Código"), 2000}, {QStringLiteral("Descripción"), 4000}},
                                 {QStringLiteral("ProvID"), kID},
                                 {QStringLiteral("ProvID"), kID, QStringLiteral("Origen"), QStringLiteral("Código"), QStringLiteral("Descripción")});
    rsProductosDiferencias->setTextColumns({QStringLiteral("Cod.Proveedor")});
}

// A productoId of 0 stands for a line of the supplier's list with no product behind it.
// actualizarCodigosDiferencias relies on that 0 to leave such lines out.
void clsAppProveedoresProveedores::addProductosDif(int productoId, const QString& origen, const QString& codigo,
                                                   const QString& codProveedor, const QString& descripcion, int proveedorId)
{
    rsProductosDiferencias->appendRow({{kID, productoId}, {QStringLiteral("Origen"), origen}, {QStringLiteral("Código"), codigo},
                                       {QStringLiteral("Cod.Proveedor"), codProveedor}, {QStringLiteral("Descripción"), descripcion},
                                       {QStringLiteral("ProvID"), proveedorId}});
}

int clsAppProveedoresProveedores::getProductosDiferenciasQtty() const
{
    return rsProductosDiferencias ? rsProductosDiferencias->RecordCount() : 0;
}

// Loads the supplier's products in one currency and prices them from the sheet: codes in column A,
// prices in column B. Products without a match, and list rows without one, go to the differences
// table. Both tables must have been created by their setup methods first. An Error empties them
// and is passed on, so the caller gets either a whole reading or none.
void clsAppProveedoresProveedores::leerEcxelPrecios(const QString& hoja, const QString& archivo, int proveedorId, int monedaId,
                                                    Currency cotiz, const QString&)
{
    // The filter goes before the rows so that one left from earlier use does not apply to the
    // products about to be loaded.
    rsProductos->clearFilter();
    rsProductos->clear();
    rsProductosDiferencias->clearRows();
    avisosLectura.clear();
    // The discounts left selected, for the price computations.
    arrFinal.clear();
    // Separates having no discounts to choose from, which sets this flag, from having some and
    // selecting none, which leaves the flag false and arrFinal empty.
    arrFinalNull = !rsDtosSeleccionar || rsDtosSeleccionar->RecordCount() == 0;
    if (!arrFinalNull)
        for (int i = 0; i < rsDtosSeleccionar->RecordCount(); ++i)
            if (entero(rsDtosSeleccionar->at(i, QStringLiteral("Sel"))) == 1)
                arrFinal << texto(rsDtosSeleccionar->at(i, QStringLiteral("Dto."))).trimmed();

    try {
        ExcelWorkbook wb;
        wb.open(archivo);
        // The cells are copied into memory and the workbook is closed before the database work
        // starts, so the file is not held open during the product loop.
        const ExcelWorkbook::Cells hojaCeldas = wb.readCells(hoja);
        wb.close();
        // Column A from row 2 on (row 1 holds the headings): each code once trimmed, a whole
        // number as its digits, letter case ignored; the first row of each code is the one taken.
        QHash<QString, int> filaDeCodigo;
        const int ultima = hojaCeldas.lastRow();
        for (int r = 2; r <= ultima; ++r) {
            const QString c = precios::codigoDeCelda(hojaCeldas.cell(r, 1)).toLower();
            // For a code found in rows 5 and 9, row 5 supplies the price. Lower case is used on
            // both sides of the comparison, here and when the product's code is looked up.
            if (!c.isEmpty() && !filaDeCodigo.contains(c)) filaDeCodigo.insert(c, r);
        }
        QSet<int> marcadas;
        const int dec = decimales();
        // Must come before the loop, since llenarTaxEntry runs for each product and would
        // otherwise query them one at a time.
        leerImpuestosProveedor(proveedorId, monedaId);
        Recordset rs = CallProcedureRecordset(QStringLiteral("getProductosProveedorALLByPrvIdMonId"), {proveedorId, monedaId});
        PriceTable& t = *rsProductos;
        int n = 0;
        // The counter advances in the loop header, so the rows that leave early with continue
        // still use up their number, and "IDRengloGrilla" stays in step with the tax entries.
        for (rs.MoveFirst(); !rs.eof(); rs.MoveNext(), ++n) {
            const int prodId = CLng(rs[QStringLiteral("prdProductoId")]);
            const QString codigo = products::productCode(rs[QStringLiteral("prdCodigo")], rs[QStringLiteral("prdNroCodigo")]);
            const QString nombre = texto(rs[QStringLiteral("prdNombre")]).trimmed();
            const QString codPrv = texto(rs[QStringLiteral("prpCodigoProveedor")]).trimmed();
            const bool sinMoneda = rs[QStringLiteral("monDescrip")].isNull();
            // The new row becomes the current one, and the setValue calls below depend on that. It
            // starts marked and loses the mark if no price can be taken. The discount names are
            // shifted by one: "Dto 1" comes from prpDto, "Dto 2" from prpDto1, and so on to "Dto
            // 5" from prpDto4.
            t.addRow({{kMarca, 1}, {kID, prodId}, {QStringLiteral("Código"), codigo}, {QStringLiteral("Descripción"), nombre},
                         {QStringLiteral("Moneda"), sinMoneda ? QStringLiteral("PESOS") : texto(rs[QStringLiteral("monDescrip")]).trimmed()},
                         {QStringLiteral("prpMonedaId"), sinMoneda ? 0 : entero(rs[QStringLiteral("prpMonedaId")])},
                         {QStringLiteral("Cod.Proveedor"), codPrv},
                         {QStringLiteral("P. Actual"), cur(roundAmount(monto(rs[QStringLiteral("prpPrecio")]), 2))},
                         {QStringLiteral("Nuevo P."), cur(Currency())},
                         {QStringLiteral("Dto 1"), cur(monto(rs[QStringLiteral("prpDto")]))},
                         {QStringLiteral("Dto 2"), cur(monto(rs[QStringLiteral("prpDto1")]))},
                         {QStringLiteral("Dto 3"), cur(monto(rs[QStringLiteral("prpDto2")]))},
                         {QStringLiteral("Dto 4"), cur(monto(rs[QStringLiteral("prpDto3")]))},
                         {QStringLiteral("Dto 5"), cur(monto(rs[QStringLiteral("prpDto4")]))},
                         {QStringLiteral("Cotiz."), cur(cotiz)},
                         {QStringLiteral("P. Vta Actual"), cur(monto(rs[QStringLiteral("prdPrecio")]))},
                         {QStringLiteral("ProveedorId"), entero(rs[QStringLiteral("proProveedorId")])},
                         {QStringLiteral("Recargo"), cur(monto(rs[QStringLiteral("prpRecargo")]))},
                         {QStringLiteral("C. Comp."), cur(monto(rs[QStringLiteral("prpCantidadCompra")]))},
                         {QStringLiteral("C. Vta."), cur(monto(rs[QStringLiteral("prdCantVta")]))},
                         {QStringLiteral("% Rent."), cur(monto(rs[QStringLiteral("prdRenta")]))},
                         {QStringLiteral("P. Vta Final"), cur(Currency())},
                         {QStringLiteral("IDRengloGrilla"), n}});
            llenarTaxEntry(n, prodId);
            // Data rows start at 2, so 0 can mean "not found". A product without a supplier code
            // is never looked up and always counts as not found.
            const int fila = codPrv.isEmpty() ? 0 : filaDeCodigo.value(codPrv.toLower(), 0);
            if (fila == 0) {
                t.setValue(kMarca, 0);
                t.setValue(QStringLiteral("Origen"), QStringLiteral("NO ENCONTRADO"));
                addProductosDif(prodId, QStringLiteral("BASE DE DATOS"), codigo, codPrv, nombre, proveedorId);
                continue;
            }
            // Recorded before the price is examined: a row with a negative price has still matched
            // a product and must not appear again among the unmatched rows. Two products sharing a
            // supplier code both take their price from the same row.
            marcadas.insert(fila);
            const QVariant celda = hojaCeldas.cell(fila, 2);
            Currency precio;
            // An empty cell leaves the price at zero, and actualizaPrecio then settles "Nuevo P."
            // itself. A text that cannot be read as an amount stops the whole reading, because
            // taking it as zero would hide a broken list.
            if (!celda.isNull()) {
                if (isNumberValue(celda)) precio = Currency::fromVariant(celda);
                else if (celda.typeId() != QMetaType::QString || !parseSheetAmount(celda.toString(), &precio))
                    throw Error(13, QStringLiteral("El precio de la fila %1 de la hoja no es un número.").arg(fila));
            }
            // A negative price is no price: the product keeps its stored one and is not marked.
            if (precio < Currency()) {
                t.setValue(kMarca, 0);
                t.setValue(QStringLiteral("Origen"), QStringLiteral("ENCONTRADO"));
                // The row number is filled in first, and the code and price then go in together
                // through the two-argument arg, so a code containing something like "%3" is not
                // taken for a placeholder.
                avisosLectura << QStringLiteral("La fila %1 (código %2) tiene un precio negativo (%3): no se guardará.")
                                     .arg(fila)
                                     .arg(codPrv, formatNumber(precio, 2));
                continue;
            }
            // The price is rounded in its own currency before the exchange rate is applied, so the
            // stored "P. Moneda" times the rate matches "Nuevo P.". With two decimals, 12,346
            // becomes 12,35, and a rate of 10 gives 123,50 rather than 123,46.
            const Currency pMoneda = roundAmount(precio, dec);
            t.setValue(QStringLiteral("Origen"), QStringLiteral("ENCONTRADO"));
            t.setValue(QStringLiteral("P. Moneda"), cur(pMoneda));
            t.setValue(QStringLiteral("Nuevo P."), cur(precios::mulPar(pMoneda, cotiz)));
            actualizaPrecio();
        }
        // Rows of the list whose code matched no product.
        for (int r = 2; r <= ultima; ++r) {
            // Only the row that supplied a price is in this set, so the later rows of a repeated
            // code are listed as differences too.
            if (marcadas.contains(r)) continue;
            // Read again from the cell, this time without lowering the case, so the difference
            // shows the code as the supplier writes it.
            const QString c = precios::codigoDeCelda(hojaCeldas.cell(r, 1));
            if (!c.isEmpty()) addProductosDif(0, QStringLiteral("LISTA PROVEEDOR"), QString(), c, QString(), proveedorId);
        }
        rsProductos->setPosition(0);
        rsProductosDiferencias->setPosition(0);
        // From here on llenarTaxEntry goes back to asking for each product's own taxes. The error
        // path below does the same, since the flag outlives this call.
        m_impuestosLeidos = false;
    } catch (const Error&) {
        m_impuestosLeidos = false;
        avisosLectura.clear();
        // Rows already priced are thrown away as well, so a partly read list cannot be taken for a
        // complete one and saved.
        rsProductos->clear();
        rsProductosDiferencias->clearRows();
        throw;
    }
}

// Writes one File element per difference, both for products and for unmatched list lines. The
// table is used without a check, so it must exist; generarInformeCodigosDiferencia makes sure by
// asking for the count first.
QString clsAppProveedoresProveedores::codigosDiferenciasXml() const
{
    const MemoryTable& t = *rsProductosDiferencias;
    QString xml = QStringLiteral("<ROOT>");
    for (int i = 0; i < t.RecordCount(); ++i)
        xml += QStringLiteral("<File") + attr(QStringLiteral("ProvID"), texto(t.at(i, QStringLiteral("ProvID"))))
               + attr(QStringLiteral("ID"), texto(t.at(i, kID))) + attr(QStringLiteral("Origen"), texto(t.at(i, QStringLiteral("Origen"))))
               + attr(QStringLiteral("Codigo"), texto(t.at(i, QStringLiteral("Código"))))
               + attr(QStringLiteral("CodProveedor"), texto(t.at(i, QStringLiteral("Cod.Proveedor"))))
               + attr(QStringLiteral("Descripcion"), texto(t.at(i, QStringLiteral("Descripción")))) + QStringLiteral(" />");
    return xml + QStringLiteral("</ROOT>");
}

int clsAppProveedoresProveedores::generarInformeCodigosDiferencia()
{
    // Covers both a table never created and an empty one, and returns without calling the
    // database.
    if (getProductosDiferenciasQtty() == 0) return 0;
    Command cmd(MainConnection(), QStringLiteral("RptDiferenciaCodigosProveedor"));
    cmd.addParameter(QStringLiteral("ProductosXML"), adLongVarWChar, adParamInput, 1073741823, codigosDiferenciasXml());
    return CLng(MainFunctions().GetStoreProcedureRta(cmd));
}

// Saves the supplier codes as they now stand in the differences table, where they may have been
// corrected by hand. The result is the stored procedure's answer, or 0 when there was nothing to
// send.
int clsAppProveedoresProveedores::actualizarCodigosDiferencias()
{
    const MemoryTable& t = *rsProductosDiferencias;
    QString xml;
    for (int i = 0; i < t.RecordCount(); ++i) {
        // Lines that came only from the supplier's list have no product to update.
        if (entero(t.at(i, kID)) == 0) continue;
        xml += QStringLiteral("<File") + attr(QStringLiteral("ProvID"), texto(t.at(i, QStringLiteral("ProvID"))))
               + attr(QStringLiteral("ProdID"), texto(t.at(i, kID)))
               + attr(QStringLiteral("Cod"), texto(t.at(i, QStringLiteral("Cod.Proveedor"))).trimmed()) + QStringLiteral(" />");
    }
    if (xml.isEmpty()) return 0;
    Command cmd(MainConnection(), QStringLiteral("updateCodigosProductosDiferencias"));
    cmd.addParameter(QStringLiteral("XMLPremios"), adLongVarWChar, adParamInput, 1073741823,
                     QStringLiteral("<ROOT>") + xml + QStringLiteral("</ROOT>"));
    return CLng(MainFunctions().GetStoreProcedureRta(cmd));
}

// --- Updates from the stored list ---------------------------------------------------------------

void clsAppProveedoresProveedores::leerEcxelPreciosLista(Currency, Currency, int proveedorId, Currency cotiz)
{
    // This loader works from the supplier's stored prices instead of a sheet; the two unnamed
    // amounts do not affect it. Rows start unmarked, and only those whose stored rate differs from
    // cotiz are repriced.
    PriceTable& t = *rsProductos;
    t.clear();
    leerImpuestosProveedor(proveedorId, -1);
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProductosProveedorALL"), {proveedorId});
    int n = 0;
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext(), ++n) {
        // A blank description counts as no currency here, just like a null one, and the row then
        // shows PESOS with currency id 0.
        const bool sinMoneda = texto(rs[QStringLiteral("monDescrip")]).trimmed().isEmpty();
        const Currency prpCotiz = monto(rs[QStringLiteral("prpCotiz")]);
        // A stored rate of zero is loaded as 1, so later products of "P. Moneda" and "Cotiz." do
        // not collapse to zero.
        QVariantMap row{{kMarca, 0}, {kID, CLng(rs[QStringLiteral("prdProductoId")])},
                        {QStringLiteral("Código"), products::productCode(rs[QStringLiteral("prdCodigo")], rs[QStringLiteral("prdNroCodigo")])},
                        {QStringLiteral("Descripción"), texto(rs[QStringLiteral("prdNombre")]).trimmed()},
                        {QStringLiteral("Moneda"), sinMoneda ? QStringLiteral("PESOS") : texto(rs[QStringLiteral("monDescrip")]).trimmed()},
                        {QStringLiteral("prpMonedaId"), sinMoneda ? 0 : entero(rs[QStringLiteral("prpMonedaId")])},
                        {QStringLiteral("Cod.Proveedor"), texto(rs[QStringLiteral("prpCodigoProveedor")]).trimmed()},
                        {QStringLiteral("P. Actual"), cur(roundAmount(monto(rs[QStringLiteral("prpPrecio")]), 2))},
                        {QStringLiteral("Nuevo P."), cur(Currency())},
                        {QStringLiteral("Dto 1"), cur(monto(rs[QStringLiteral("prpDto")]))},
                        {QStringLiteral("Dto 2"), cur(monto(rs[QStringLiteral("prpDto1")]))},
                        {QStringLiteral("Dto 3"), cur(monto(rs[QStringLiteral("prpDto2")]))},
                        {QStringLiteral("Dto 4"), cur(monto(rs[QStringLiteral("prpDto3")]))},
                        {QStringLiteral("Dto 5"), cur(monto(rs[QStringLiteral("prpDto4")]))},
                        {QStringLiteral("Recargo"), cur(monto(rs[QStringLiteral("prpRecargo")]))},
                        {QStringLiteral("P. Moneda"), cur(monto(rs[QStringLiteral("prpPrecioMoneda")]))},
                        {QStringLiteral("C. Comp."), cur(monto(rs[QStringLiteral("prpCantidadCompra")]))},
                        {QStringLiteral("C. Vta."), cur(monto(rs[QStringLiteral("prdCantVta")]))},
                        {QStringLiteral("% Rent."), cur(monto(rs[QStringLiteral("prdRenta")]))},
                        {QStringLiteral("P. Vta Actual"), cur(monto(rs[QStringLiteral("prdPrecio")]))},
                        {QStringLiteral("ProveedorId"), entero(rs[QStringLiteral("proProveedorId")])},
                        {QStringLiteral("Nuevo P. Neto"), cur(Currency())},
                        {QStringLiteral("P. Vta Final"), cur(Currency())},
                        {QStringLiteral("IDRengloGrilla"), n},
                        {QStringLiteral("Cotiz."), cur(prpCotiz.isZero() ? Currency(1) : prpCotiz)}};
        t.addRow(row);
        llenarTaxEntry(n, row.value(kID).toInt());
        const Currency rowCotiz = monto(t.value(QStringLiteral("Cotiz.")));
        // A cotiz of zero means load without repricing. Otherwise, with "P. Moneda" 5, a stored
        // rate of 1000 and a cotiz of 1200, "Nuevo P." becomes 6000 and the row is marked; a row
        // already at 1200 keeps "Nuevo P." at zero and stays unmarked.
        if (!cotiz.isZero() && rowCotiz != cotiz) {
            t.setValue(QStringLiteral("Nuevo P."), cur(precios::mulPar(cotiz, monto(t.value(QStringLiteral("P. Moneda"))))));
            actualizaPrecio();
        }
    }
    m_impuestosLeidos = false;
    t.setPosition(0);
}

// Turns a category, sub-category, class and brand choice into product ids, where 0 means not
// chosen. The narrowest level wins: class, then sub-category, then category, each combined with
// the brand if there is one. With catId 3, subCatId 7 and marcaId 2, the query receives 7 and 2,
// and the category is not sent. The result {-1} means all rows, while an empty list means none.
QList<int> clsAppProveedoresProveedores::productosDeFamilia(int catId, int subCatId, int claId, int marcaId,
                                                            bool soloMarcaSinCategoria)
{
    QString proc;
    QVariantList args;
    // Only updatePreciosByDtoFlia asks for this case. With the flag false, a brand without a
    // category falls into the next branch and selects all rows.
    if (catId == 0 && subCatId == 0 && claId == 0 && marcaId != 0 && soloMarcaSinCategoria) {
        proc = QStringLiteral("getProductosByMarcaId");
        args = {marcaId};
    } else if (catId == 0) {
        return {-1}; // every row
    } else if (marcaId != 0 && claId != 0) {
        proc = QStringLiteral("getProductosByClasifIdMarcaID");
        args = {claId, marcaId};
    } else if (marcaId != 0 && subCatId != 0) {
        proc = QStringLiteral("getProductosByCatSubCatIdMarcaID");
        args = {subCatId, marcaId};
    } else if (marcaId != 0) {
        // A category with a brand means both (not a sub-category 0, which holds nothing).
        proc = QStringLiteral("getProductosByCatIdMarcaID");
        args = {catId, marcaId};
    } else if (claId != 0) {
        proc = QStringLiteral("getProductosByClasifId");
        args = {claId};
    } else if (subCatId != 0) {
        proc = QStringLiteral("getProductosByCatSubCatId");
        args = {subCatId};
    } else {
        proc = QStringLiteral("getProductosByCatId");
        args = {catId};
    }
    QList<int> ids;
    Recordset rs = CallProcedureRecordset(proc, args);
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) ids << CLng(rs[QStringLiteral("prdProductoId")]);
    return ids;
}

namespace {
// Runs f on each row that a family choice selects (all rows when ids is {-1}), filtered by
// currency (-1: every currency).
template <class F>
void cadaFila(PriceTable& t, const QList<int>& ids, int monedaId, F f)
{
    // Tests the current row, so it may be called only after the position has been set.
    auto pasa = [&] { return monedaId == -1 || entero(t.value(QStringLiteral("prpMonedaId"))) == monedaId; };
    if (ids == QList<int>{-1}) {
        for (int pos = 0; pos < t.RecordCount(); ++pos) {
            t.setPosition(pos);
            if (pasa()) f();
        }
        // Ends past the last row, the same place a failed search leaves the position, so no row is
        // current by accident.
        t.setPosition(t.RecordCount());
        return;
    }
    // f runs once per id, so a repeated id would change its row twice, which matters for updates
    // that build on the previous value.
    for (int id : ids) {
        if (t.RecordCount() == 0) break;
        // The order matters: the search moves to the product's row and pasa then reads the
        // currency of that row. Ids that are not in the table are skipped.
        if (buscarIdProducto(t, id) && pasa()) f();
    }
}
} // namespace

// Applies a percentage to one brand in all currencies, starting from "P. Actual". That column is
// not changed, so repeating the call with another percentage replaces the earlier result instead
// of adding to it. "P. Moneda" stays as it was.
void clsAppProveedoresProveedores::updatePreciosByDtoMarca(int marcaId, Currency porcentaje)
{
    PriceTable& t = *rsProductos;
    const int dec = decimales();
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProductosByMarcaId"), {marcaId});
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        if (t.RecordCount() == 0 || !buscarIdProducto(t, CLng(rs[QStringLiteral("prdProductoId")]))) continue;
        t.setValue(kMarca, 1);
        const Currency actual = monto(t.value(QStringLiteral("P. Actual")));
        // A current price of 200 with a percentage of 10 gives a new price of 220, rounded to the
        // configured decimals.
        t.setValue(QStringLiteral("Nuevo P."), cur(clsCalculoPrecios::masPorcentaje(actual, porcentaje, dec)));
        actualizaPrecio();
    }
}

// Raises the price in its own currency and then converts it. Unlike the brand update, it writes
// the result back to "P. Moneda", so calls build on each other: 10 raised by 10 percent is 11, and
// a second call makes it 12,1.
void clsAppProveedoresProveedores::updatePreciosByDtoFlia(int catId, int subCatId, int claId, int marcaId, Currency porcentaje,
                                                          int monedaId)
{
    PriceTable& t = *rsProductos;
    cadaFila(t, productosDeFamilia(catId, subCatId, claId, marcaId, true), monedaId, [&] {
        t.setValue(kMarca, 1);
        const Currency pm = monto(t.value(QStringLiteral("P. Moneda")));
        const Currency nuevo = clsCalculoPrecios::masPorcentaje(pm, porcentaje); // exact, rounded once
        t.setValue(QStringLiteral("P. Moneda"), cur(nuevo));
        t.setValue(QStringLiteral("Nuevo P."), cur(precios::mulPar(monto(t.value(QStringLiteral("Cotiz."))), nuevo)));
        actualizaPrecio();
    });
}

void clsAppProveedoresProveedores::updateDtoByFlia(int catId, int subCatId, int claId, int marcaId, Currency porcentaje,
                                                   int nroDto, int monedaId)
{
    // There are only five discount columns; any other number would name a column that does not
    // exist.
    if (nroDto < 1 || nroDto > 5) return;
    PriceTable& t = *rsProductos;
    const int dec = decimales();
    cadaFila(t, productosDeFamilia(catId, subCatId, claId, marcaId, false), monedaId, [&] {
        t.setValue(kMarca, 1);
        // The percentage replaces the discount in that column; it is not added to it.
        t.setValue(QStringLiteral("Dto %1").arg(nroDto), cur(porcentaje));
        // Goes back to the current list price so that only the discounts change the result. A
        // "Nuevo P." set earlier on the row is overwritten.
        t.setValue(QStringLiteral("Nuevo P."), cur(roundAmount(monto(t.value(QStringLiteral("P. Actual"))), dec)));
        actualizaPrecio();
    });
}

// Changes one discount of one product and leaves its row current. It computes the net purchase
// price directly instead of calling actualizaPrecio, so neither the surcharge nor the
// profitability enters.
void clsAppProveedoresProveedores::updateDtoByProdId(int productoId, Currency porcentaje, int nroDto)
{
    PriceTable& t = *rsProductos;
    if (nroDto < 1 || nroDto > 5 || t.RecordCount() == 0 || !buscarIdProducto(t, productoId)) return;
    const int dec = decimales();
    t.setValue(kMarca, 1);
    t.setValue(QStringLiteral("Dto %1").arg(nroDto), cur(porcentaje));
    const Currency nuevo = roundAmount(monto(t.value(QStringLiteral("P. Actual"))), dec);
    t.setValue(QStringLiteral("Nuevo P."), cur(nuevo));
    precios::Dtos d;
    // Read after the new percentage was stored, so the net price includes it along with the other
    // four discounts.
    for (int i = 0; i < 5; ++i) d[size_t(i)] = monto(t.value(QStringLiteral("Dto %1").arg(i + 1)));
    const Currency neto = precios::netoCompra(nuevo, Currency(), Currency(), d);
    // "PrecioCompra" keeps the net price as computed, and only the displayed "Nuevo P. Neto" is
    // rounded.
    t.setValue(QStringLiteral("PrecioCompra"), cur(neto));
    t.setValue(QStringLiteral("Nuevo P. Neto"), cur(roundAmount(neto, dec)));
}

// Changes no price: it only makes the product's row current, or leaves the position past the end
// if the product is not in the table.
void clsAppProveedoresProveedores::updatePreciosByProductoId(int productoId)
{
    if (rsProductos->RecordCount() > 0) buscarIdProducto(*rsProductos, productoId);
}

// --- Supplier product list ----------------------------------------------------------------------

void clsAppProveedoresProveedores::IniciaGrillaProductos(QTableView* grd)
{
    QStringList cols{kID, QStringLiteral("Código"), QStringLiteral("Descripción"), QStringLiteral("Código Proveedor"),
                     QStringLiteral("Barcode")};
    for (int i = 1; i <= 5; ++i) cols << QStringLiteral("Dto %1").arg(i);
    cols << QStringLiteral("Precio") << QStringLiteral("Cant. Compra") << QStringLiteral("Moneda") << QStringLiteral("prpMonedaId");
    // Replaces the price-update table if there was one, together with its rows.
    rsProductos = nuevaTablaProductos(cols);
    enlazarTablaProductos(*rsProductos, grd,
                      {{kID, 100}, {QStringLiteral("Código"), 900}, {QStringLiteral("Descripción"), 3500},
                       {QStringLiteral("Código Proveedor"), 1000}, {QStringLiteral("Barcode"), 900}, {QStringLiteral("Dto 1"), 500},
                       {QStringLiteral("Dto 2"), 500}, {QStringLiteral("Dto 3"), 500}, {QStringLiteral("Dto 4"), 500},
                       {QStringLiteral("Dto 5"), 500}, {QStringLiteral("Precio"), 900}, {QStringLiteral("Cant. Compra"), 500},
                       {QStringLiteral("Moneda"), 1000}},
                      {kID, QStringLiteral("prpMonedaId")},
                      {kID, QStringLiteral("Código"), QStringLiteral("Descripción"), QStringLiteral("Precio"), QStringLiteral("Moneda"),
                       QStringLiteral("prpMonedaId")},
                      {QStringLiteral("Precio")}, QStringLiteral("PRODUCTOS"));
    mostrarDtos(*rsProductos, grd);
}

// Loads the supplier's products as texts, not as Currency amounts. updateCodigos depends on this,
// since it turns those texts into the number form the database receives. IniciaGrillaProductos
// must have run first.
void clsAppProveedoresProveedores::setProductos(int proveedorId)
{
    PriceTable& t = *rsProductos;
    t.clear();
    Recordset rs = CallProcedureRecordset(QStringLiteral("getAllProductosByProvId"), {proveedorId});
    // Captures the recordset by reference, so each call reads the record the loop is currently on.
    auto trim = [&](const char* c) { return texto(rs[QString::fromLatin1(c)]).trimmed(); };
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        const bool sinMoneda = texto(rs[QStringLiteral("monDescrip")]).isEmpty();
        t.addRow({{kID, CLng(rs[QStringLiteral("prdProductoId")])}, {QStringLiteral("Código"), texto(rs[QStringLiteral("codigo")])},
                     {QStringLiteral("Descripción"), texto(rs[QStringLiteral("Producto")])},
                     {QStringLiteral("Código Proveedor"), trim("prpCodigoProveedor")}, {QStringLiteral("Barcode"), trim("prpBarcode")},
                     {QStringLiteral("Dto 1"), trim("prpDto")}, {QStringLiteral("Dto 2"), trim("prpDto1")},
                     {QStringLiteral("Dto 3"), trim("prpDto2")}, {QStringLiteral("Dto 4"), trim("prpDto3")},
                     {QStringLiteral("Dto 5"), trim("prpDto4")}, {QStringLiteral("Precio"), trim("prpPrecio")},
                     {QStringLiteral("Cant. Compra"), texto(rs[QStringLiteral("prpCantidadCompra")])},
                     {QStringLiteral("Moneda"), sinMoneda ? QStringLiteral("PESOS") : texto(rs[QStringLiteral("monDescrip")])},
                     {QStringLiteral("prpMonedaId"), sinMoneda ? 0 : entero(rs[QStringLiteral("prpMonedaId")])}});
    }
}

// Builds the XML for at most ten rows from the current position and leaves the position on the
// first row not sent, which is how updateCodigos walks the table in blocks. With 23 rows the
// blocks hold 10, 10 and 3. attrs and cols are paired by index and must be equally long and in the
// same order.
QString clsAppProveedoresProveedores::GeneraXMLCodigosProv(PriceTable& t, const QStringList& attrs, const QStringList& cols)
{
    QString xml = QStringLiteral("<ROOT>");
    for (int n = 0; n < 10 && !t.eof(); ++n, t.MoveNext()) {
        xml += QStringLiteral("<File ");
        for (int i = 0; i < attrs.size(); ++i) {
            // For a numeric column, "1.234,50" loses its thousands point and has its comma turned
            // into a point, giving "1234.50". The point has to be removed first, or the new
            // decimal point would go too.
            QString v = texto(t.value(cols.at(i))).trimmed();
            // Codes and barcodes go as typed; numbers with a decimal point, "0" when empty.
            if (cols.at(i) != QStringLiteral("Código Proveedor") && cols.at(i) != QLatin1String("Barcode"))
                v = v.isEmpty() ? QStringLiteral("0") : v.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
            xml += attr(attrs.at(i), v);
        }
        xml += QStringLiteral("/>");
    }
    return xml + QStringLiteral("</ROOT>");
}

// Saves the list block by block and stops at the first answer of 0 or less, which it returns.
// Blocks accepted before that are not taken back here; filasGuardadas, which may be null, tells
// how many rows they held. If the third block of 23 rows fails, it reads 20.
int clsAppProveedoresProveedores::updateCodigos(int proveedorId, int* filasGuardadas)
{
    // The two lists are read in parallel: an attribute at one place takes its value from the
    // column at the same place in the other. A change to one needs the same change in the other.
    static const QStringList attrs{QStringLiteral("IDPP"), QStringLiteral("Codigo"), QStringLiteral("prpDto"), QStringLiteral("prpDto1"),
                                   QStringLiteral("prpDto2"), QStringLiteral("prpDto3"), QStringLiteral("prpDto4"),
                                   QStringLiteral("prpCC"), QStringLiteral("Barcode"), QStringLiteral("prpMonedaId")};
    static const QStringList cols{kID, QStringLiteral("Código Proveedor"), QStringLiteral("Dto 1"), QStringLiteral("Dto 2"),
                                  QStringLiteral("Dto 3"), QStringLiteral("Dto 4"), QStringLiteral("Dto 5"),
                                  QStringLiteral("Cant. Compra"), QStringLiteral("Barcode"), QStringLiteral("prpMonedaId")};
    PriceTable& t = *rsProductos;
    if (filasGuardadas) *filasGuardadas = 0;
    // An empty list counts as success, with no call to the database.
    if (t.RecordCount() == 0) return 1;
    t.MoveFirst();
    while (!t.eof()) {
        // Kept so the rows of this block can be counted once it is accepted, because building the
        // XML moves the position. That movement is also what ends the loop.
        const int desde = t.position();
        const QString xml = GeneraXMLCodigosProv(t, attrs, cols);
        Command cmd(MainConnection(), QStringLiteral("updateProveedorProductosCodigo"));
        cmd.addParameter(QStringLiteral("CodigosXML"), adLongVarWChar, adParamInput, 1073741823, xml);
        cmd.addParameter(QStringLiteral("ProveedorId"), adInteger, adParamInput, 4, proveedorId);
        const int r = CLng(MainFunctions().GetStoreProcedureRta(cmd));
        if (r <= 0) return r;
        if (filasGuardadas) *filasGuardadas += t.position() - desde;
    }
    return 1;
}

void clsAppProveedoresProveedores::updateDtoByFliaListaProveedor(int catId, int subCatId, int claId, int marcaId, Currency dto,
                                                                 int nroDto)
{
    // The number becomes part of the column name, so it must be one of the five that exist.
    if (nroDto < 1 || nroDto > 5) return;
    PriceTable& t = *rsProductos;
    const QString col = QStringLiteral("Dto %1").arg(nroDto);
    // Cells of this layout are texts, so the discount is written with a decimal comma and without
    // trailing zeros: "12,5000" becomes "12,5" and "10,0000" becomes "10". The zeros of a whole
    // number survive because the match must reach the end of the text and takes the comma with it.
    const QString valor = formatNumber(dto, 4, false).remove(QRegularExpression(QStringLiteral(",?0+$")));
    // The -1 applies no currency filter. Only the discount cell is written; actualizaPrecio is not
    // called because this layout lacks the price columns it reads.
    cadaFila(t, productosDeFamilia(catId, subCatId, claId, marcaId, false), -1,
             [&] { t.setValue(col, valor.isEmpty() ? QStringLiteral("0") : valor); });
}

void clsAppProveedoresProveedores::updateDtoByProdListaProveedor(int productoId)
{
    // Only moves to the product's row; the discount itself is not changed here.
    if (rsProductos->RecordCount() > 0) buscarIdProducto(*rsProductos, productoId);
}

} // namespace qv
