/*
 * Holds a stockpile delivery note in memory as two tables, product lines and package lines, and
 * moves them between the grids, the stored procedures and the XML the server reads. A grid setup
 * method has to run first, with or without a grid, because it gives the product table its columns;
 * a loader then appends rows and setCantidadRenglon changes quantities. curRemitidoActual and
 * curRemitidoTotal follow the amounts of this note and of the others. The saving methods send just
 * the lines with a quantity, and those that need several server calls run them through
 * enTransaccion, where a result above zero keeps the work.
 */
#include "sales/stockpile/clsAppVentasAcopio.h"

#include "core/FormControls.h"
#include "core/Error.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/XmlText.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "sales/invoices/ImpuestosProducto.h"
#include "sales/invoices/clsAppVentasFactura.h"
#include "core/DocumentGridModel.h"

#include <QHeaderView>
#include <QTableView>

namespace qv {

namespace {

// These texts are both the column headings and the keys for get and put. The setup methods repeat
// them as plain literals in their column lists, so a change here has to be made there too.
const QString kImp = QStringLiteral("Imp. Remito");
const QString kRemito = QStringLiteral("Remito");
const QString kDev = QStringLiteral("Devolución");
// Size given to the long text parameters of the commands below.
constexpr int kLargo = 1073741823;

QMetaType tInt() { return QMetaType::fromType<int>(); }
QMetaType tCur() { return QMetaType::fromType<Currency>(); }
QMetaType tTxt() { return QMetaType::fromType<QString>(); }

QVariant cur(Currency c) { return QVariant::fromValue(c); }

// A column that is absent reads as an empty value, so one reader can serve procedures that return
// different columns. Writing is strict instead: see put.
QVariant get(const Recordset& rs, int row, const QString& field)
{
    const int c = rs.fieldIndex(field);
    return c < 0 ? QVariant() : rs.at(row, c);
}

void put(Recordset& rs, int row, const QString& field, const QVariant& v)
{
    const int c = rs.fieldIndex(field);
    // Stops a loader that was paired with the wrong table, for example one that writes Total into
    // the table for deliveries against an invoice, which has no such column.
    if (c < 0) throw Error(3265, QStringLiteral("No se encontró el campo \"%1\".").arg(field));
    rs.setAt(row, c, v);
}

// Appends a row of empty values, makes it the current one and answers its index. Cells the caller
// does not fill stay empty, which filtrada treats as zero.
int addRow(Recordset& rs)
{
    std::vector<QVariant> vals(size_t(rs.fieldCount()));
    rs.appendRow(std::move(vals));
    rs.MoveLast();
    return rs.RecordCount() - 1;
}

// The amount of a line as the grid shows it: two decimals with digit grouping.
QString importe(Currency c) { return formatNumber(roundAmount(c, 2), 2, true); }

// A copy of the table with the rows whose field is not 0 (own position, no filter on the grid's).
Recordset filtrada(const Recordset& rs, const QString& field)
{
    Recordset out;
    std::vector<QMetaType> types;
    for (int c = 0; c < rs.fieldCount(); ++c) types.push_back(rs.fieldType(c));
    out.open(rs.fieldNames(), types);
    // The column has to exist in the table. The returns column is missing from the table for
    // deliveries against an invoice, so getProductosDevolucionCount checks for it before calling.
    const int col = rs.fieldIndex(field);
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const QVariant q = rs.at(r, col);
        // Empty and zero quantities are dropped; a negative one would be kept.
        if (q.isNull() || !q.isValid() || CCur(q).isZero()) continue;
        std::vector<QVariant> vals;
        for (int c = 0; c < rs.fieldCount(); ++c) {
            QVariant v = rs.at(r, c);
            // The writer takes a missing id or amount as 0, never as a missing value.
            if (v.isNull() || !v.isValid()) v = QVariant(0);
            vals.push_back(v);
        }
        out.appendRow(std::move(vals));
    }
    out.MoveFirst();
    return out;
}

// Does nothing without a grid or when the table lacks the column. A width of 0 leaves the width as
// it is, which suits columns that are being hidden.
void columna(QTableView* grd, const Recordset& rs, const QString& field, int twips, bool hidden)
{
    const int c = rs.fieldIndex(field);
    if (!grd || c < 0) return;
    grd->setColumnHidden(c, hidden);
    if (twips > 0) fitColumnWidth(grd, c, twipsToPixels(twips));
}

// Reads a procedure's answer from the first column of its first row. An empty result counts as 0,
// which the callers take as nothing done or nothing found, apart from the negative refusal codes.
int resultado(const Recordset& rs) { return rs.RecordCount() > 0 ? CLng(rs.at(0, 0)) : 0; }

} // namespace

clsAppVentasAcopio::clsAppVentasAcopio()
{
    // The product table has no columns yet; IniciaGrillaProductosPrevia or
    // IniciaGrillaProductosRemitoFactura replaces it with one that does. The package table is
    // complete from the start, so package lines can be added without a grid.
    rsProductos = std::make_shared<Recordset>();
    rsDetalleRemito = std::make_shared<Recordset>();
    rsDetalleRemito->open({QStringLiteral("ID"), QStringLiteral("Descripcion"), QStringLiteral("CantidadBulto"),
                           QStringLiteral("CantidadUnidad"), QStringLiteral("bulBultoId"), QStringLiteral("uemUnidadEmpaqueId")},
                          {tInt(), tTxt(), QMetaType::fromType<double>(), QMetaType::fromType<double>(), tInt(), tInt()});
}

clsAppVentasAcopio::~clsAppVentasAcopio() = default;

// Turns a negative answer into the text for the user. A negative code without its own case is
// shown with its number, and zero or a positive code without one gives an empty text.
QString clsAppVentasAcopio::mensaje(int code)
{
    switch (code) {
    case NoCancelado: return QStringLiteral("EL ACOPIO AUN NO FUE CANCELADO");
    case CantidadMayor: return QStringLiteral("No puede ingresar una cantidad mayor a la ingresada en el acopio");
    case SaldoInsuficiente: return QStringLiteral("Saldo insuficiente");
    case SinAcopio: return QStringLiteral("El acopio no existe o no pertenece al cliente");
    case ConDevolucion:
        return QStringLiteral("No puede eliminar este remito: parte de la mercadería que entregó ya fue devuelta");
    case SinPermiso: return QStringLiteral("No tiene permiso para realizar esta operación.");
    case -5: return QStringLiteral("La nota no puede superar los 512 caracteres");
    default: return code < 0 ? QStringLiteral("Error al guardar el remito: %1").arg(code) : QString();
    }
}

void clsAppVentasAcopio::refrescar()
{
    // The models are null when the setup got no grid; the tables then work on their own.
    if (m_productos) m_productos->refresh();
    if (m_detalle) m_detalle->refresh();
}

// ---------------------------------------------------------------------------------------------
// Grids.

void clsAppVentasAcopio::IniciaGrillaProductosPrevia(QTableView* grd, bool pDev)
{
    // Builds the table for stockpile deliveries and returns. A new table is made, so rows loaded
    // before are gone and the loaders can append to an empty one. The line amount is a text column
    // here, already formatted for the grid.
    rsProductos = std::make_shared<Recordset>();
    rsProductos->open({QStringLiteral("ID"), QStringLiteral("ProductoID"), QStringLiteral("Cod"), QStringLiteral("Cod.Prov"),
                       QStringLiteral("Descripción"), QStringLiteral("Precio"), QStringLiteral("Cant."), QStringLiteral("Total"),
                       QStringLiteral("Remitido"), kRemito, kDev, kImp},
                      {tInt(), tInt(), tTxt(), tTxt(), tTxt(), tCur(), tCur(), tCur(), tCur(), tCur(), tCur(), tTxt()});
    // Cleared before the early return, so that a later refresh does not reach a model built on the
    // table just replaced.
    m_productos = nullptr;
    if (!grd) return;
    m_productos = new DocumentGridModel(rsProductos, grd);
    for (const char* f : {"ID", "ProductoID", "Cod", "Cod.Prov", "Descripción", "Precio", "Cant.", "Total", "Remitido", "Imp. Remito"})
        m_productos->setLocked(QString::fromUtf8(f));
    // Deliveries and returns share this table, and pDev decides which quantity can be typed: a
    // return locks the delivered quantity, a delivery locks the returned one, whose column is also
    // hidden at the end.
    m_productos->setLocked(pDev ? kRemito : kDev);
    for (const char* f : {"Precio", "Devolución", "Cant.", "Total", "Remito", "Remitido", "Imp. Remito"})
        m_productos->setRightAligned(QString::fromUtf8(f));
    for (const char* f : {"Precio", "Total", "Imp. Remito"}) m_productos->setAmountFormat(QString::fromUtf8(f));
    for (const QString& f : {kRemito, kDev}) m_productos->setProductQuantity(f, QStringLiteral("ProductoID"));
    m_productos->bind(grd);
    const Recordset& rs = *rsProductos;
    const std::pair<const char*, int> anchos[] = {{"ID", 100}, {"Cod", 800}, {"Cod.Prov", 1000}, {"Descripción", 3000},
                                                  {"Precio", 900}, {"Devolución", 900}, {"Cant.", 600}, {"Total", 900},
                                                  {"Remito", 1000}, {"Remitido", 1000}, {"Imp. Remito", 1000}};
    for (const auto& [f, w] : anchos) columna(grd, rs, QString::fromUtf8(f), w, false);
    // Hidden but still needed: the quantity columns use it to find the product, and the XML texts
    // send it.
    columna(grd, rs, QStringLiteral("ProductoID"), 0, true);
    columna(grd, rs, kDev, 0, !pDev);
}

void clsAppVentasAcopio::IniciaGrillaProductosRemitoFactura(QTableView* grd)
{
    // Same idea for a delivery against an ordinary invoice, with fewer columns: no Total and no
    // returns. The line amount is a Currency here instead of a text, and setCantidadRenglon looks
    // at the column type to write the right one. setRemitoFactura is the loader that fits this
    // table.
    rsProductos = std::make_shared<Recordset>();
    rsProductos->open({QStringLiteral("ID"), QStringLiteral("ProductoID"), QStringLiteral("Cod"), QStringLiteral("Cod.Prov"),
                       QStringLiteral("Descripción"), QStringLiteral("Cant."), QStringLiteral("Remitido"), kRemito,
                       QStringLiteral("Precio"), kImp},
                      {tInt(), tInt(), tTxt(), tTxt(), tTxt(), tCur(), tCur(), tCur(), tCur(), tCur()});
    m_productos = nullptr;
    if (!grd) return;
    m_productos = new DocumentGridModel(rsProductos, grd);
    for (const char* f : {"ID", "ProductoID", "Cod", "Cod.Prov", "Descripción", "Cant.", "Remitido", "Precio", "Imp. Remito"})
        m_productos->setLocked(QString::fromUtf8(f));
    for (const char* f : {"Cant.", "Remitido", "Remito"}) m_productos->setRightAligned(QString::fromUtf8(f));
    m_productos->setProductQuantity(kRemito, QStringLiteral("ProductoID"));
    m_productos->bind(grd);
    const Recordset& rs = *rsProductos;
    const std::pair<const char*, int> anchos[] = {{"Cod", 800}, {"Cod.Prov", 1000}, {"Descripción", 5000},
                                                  {"Cant.", 600}, {"Remitido", 1000}, {"Remito", 1000}};
    for (const auto& [f, w] : anchos) columna(grd, rs, QString::fromUtf8(f), w, false);
    // Price and line amount are kept out of sight but are filled, because getRemittedLinesXml
    // sends both.
    for (const char* f : {"ID", "ProductoID", "Precio", "Imp. Remito"}) columna(grd, rs, QString::fromUtf8(f), 0, true);
}

void clsAppVentasAcopio::IniciaGrillaDetalleRemito(QTableView* grd)
{
    // A new table again, so the package lines entered before are dropped along with their model.
    rsDetalleRemito = std::make_shared<Recordset>();
    rsDetalleRemito->open({QStringLiteral("ID"), QStringLiteral("Descripcion"), QStringLiteral("CantidadBulto"),
                           QStringLiteral("CantidadUnidad"), QStringLiteral("bulBultoId"), QStringLiteral("uemUnidadEmpaqueId")},
                          {tInt(), tTxt(), QMetaType::fromType<double>(), QMetaType::fromType<double>(), tInt(), tInt()});
    m_detalle = nullptr;
    if (!grd) return;
    m_detalle = new DocumentGridModel(rsDetalleRemito, grd);
    m_detalle->setLocked(QStringLiteral("ID"));
    m_detalle->setLocked(QStringLiteral("Descripcion"));
    m_detalle->setButtonColumns({QStringLiteral("E")});
    m_detalle->bind(grd);
    const Recordset& rs = *rsDetalleRemito;
    columna(grd, rs, QStringLiteral("ID"), 100, true);
    columna(grd, rs, QStringLiteral("Descripcion"), 9000, false);
    for (const char* f : {"CantidadBulto", "CantidadUnidad", "bulBultoId", "uemUnidadEmpaqueId"})
        columna(grd, rs, QLatin1String(f), 0, true);
    // The "E" button column comes after the table's own fields, so its index equals the field
    // count, 6 with the columns above.
    grd->setColumnWidth(rs.fieldCount(), twipsToPixels(245));
}

// ---------------------------------------------------------------------------------------------
// Loading.

bool clsAppVentasAcopio::validarPagoAcopio(int FacturaId)
{
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasSaldoFacturaByFacId"), {FacturaId});
    // Paid means that no balance row came back or that the balance is zero or less.
    return !(rs.RecordCount() > 0 && CCur(rs.at(0, 0)) > Currency());
}

Currency clsAppVentasAcopio::getRemitidoAnterior(int pAcoId)
{
    // Amount already delivered from this stockpile according to the server; no row counts as zero.
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasImporteAcopioRemitido"), {pAcoId});
    return rs.RecordCount() > 0 ? CCur(rs.at(0, 0)) : Currency();
}

int clsAppVentasAcopio::getFacturaVentaByRemitoId(int RemitoId)
{
    return resultado(CallProcedureRecordset(QStringLiteral("getFacturaVentaByRemitoID"), {RemitoId}));
}

namespace {
// Copies the sale's total, stockpile type, invoice type and price list into the object. When the
// sale is not found it returns early and those fields keep what they held, so values from an
// earlier sale would remain.
void leerVenta(clsAppVentasAcopio& o, int FacturaId)
{
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasFacturasAllById"), {FacturaId});
    if (rs.RecordCount() == 0) return;
    o.fvtTotal = CCur(get(rs, 0, QStringLiteral("fvtTotal")));
    o.fvtTipoAcopio = CLng(get(rs, 0, QStringLiteral("fvtTipoAcopio")));
    o.tpfTipoFacturaId = CLng(get(rs, 0, QStringLiteral("tpfTipoFacturaId")));
    // A sale stored without a price list (older stockpile sales without invoice) reads as none.
    const QVariant lista = get(rs, 0, QStringLiteral("fvtListaPreciosId"));
    o.fvtListaPreciosId = lista.isNull() ? 0 : CLng(lista);
}
} // namespace

void clsAppVentasAcopio::setRemitoAcopio(int FacturaId)
{
    // Has to come first: it sets fvtTipoAcopio, which picks the procedure for the lines below. The
    // rows are appended, so the table should come fresh from IniciaGrillaProductosPrevia.
    leerVenta(*this, FacturaId);
    curRemitidoActual = Currency();
    curRemitidoTotal = getRemitidoAnterior(FacturaId);
    const Recordset rs = CallProcedureRecordset(fvtTipoAcopio == 3 || fvtTipoAcopio == 4
                                                    ? QStringLiteral("getRenglonesFacturaAcopioByFacId")
                                                    : QStringLiteral("getRenglonesFacturaByFacturaId"),
                                                {FacturaId});
    Recordset& t = *rsProductos;
    for (int i = 0; i < rs.RecordCount(); ++i) {
        const int r = addRow(t);
        put(t, r, QStringLiteral("ProductoID"), CLng(get(rs, i, QStringLiteral("prdProductoId"))));
        put(t, r, QStringLiteral("ID"), CLng(get(rs, i, QStringLiteral("rfvRenglonFacVentaId"))));
        put(t, r, QStringLiteral("Cod"), CStr(get(rs, i, QStringLiteral("prdCodigo"))));
        put(t, r, QStringLiteral("Cod.Prov"), CStr(get(rs, i, QStringLiteral("prpCodigoProveedor"))));
        put(t, r, QStringLiteral("Descripción"), CStr(get(rs, i, QStringLiteral("prdNombre"))));
        // This price includes taxes, so the amounts worked out from it do too; emitirFacturaAcopio
        // takes the taxes off again before invoicing.
        put(t, r, QStringLiteral("Precio"), cur(CCur(get(rs, i, QStringLiteral("rfvPRECIODTOBONIVA")))));
        put(t, r, QStringLiteral("Cant."), cur(CCur(get(rs, i, QStringLiteral("rfvCantidad")))));
        put(t, r, QStringLiteral("Total"), cur(CCur(get(rs, i, QStringLiteral("rfvTotal")))));
        put(t, r, QStringLiteral("Remitido"), cur(CCur(get(rs, i, QStringLiteral("rfvRemitidos")))));
        // The delivered quantity starts at zero and the returned one is left empty. Both are
        // skipped by the XML texts until the user types something.
        put(t, r, kRemito, cur(Currency()));
        put(t, r, kImp, importe(Currency()));
    }
    t.MoveFirst();
    refrescar();
}

// Puts a stored note back on the table for editing, and needs the sale's lines loaded by
// setRemitoAcopio before. The server's delivered quantity already includes this note, so it is
// split out: with 10 delivered of which 4 are this note's, at a price of 25, Remitido becomes 6,
// Remito 4, and 100 moves from curRemitidoTotal to curRemitidoActual.
void clsAppVentasAcopio::setRemitoAcopioEditar(int RemitoId)
{
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getRenglonesRemitoAcopioByRemitoId"), {RemitoId});
    Recordset& t = *rsProductos;
    for (int i = 0; i < rs.RecordCount(); ++i) {
        const int id = CLng(get(rs, i, QStringLiteral("rfvRenglonFacVentaId")));
        for (int r = 0; r < t.RecordCount(); ++r) {
            // Lines are matched by invoice line id, not by product, since a product may appear on
            // more than one line. A note line without a match is passed over.
            if (CLng(get(t, r, QStringLiteral("ID"))) != id) continue;
            const Currency q = CCur(get(rs, i, QStringLiteral("rrvCantidad")));
            put(t, r, QStringLiteral("Remitido"), cur(CCur(get(t, r, QStringLiteral("Remitido"))) - q));
            put(t, r, kRemito, cur(q));
            const Currency imp = roundAmount(CCur(get(t, r, QStringLiteral("Precio"))) * q, 2);
            put(t, r, kImp, importe(imp));
            // What one total gains the other loses, so their sum, and with it the balance of the
            // stockpile, does not change by opening a note.
            curRemitidoActual += imp;
            curRemitidoTotal -= imp;
            break;
        }
    }
    refrescar();
}

// Reads the header first, since its fvtTipoAcopio picks the procedure for the lines and its
// fvtFacturaVentaId leads to the sale. If the note is not found the fields keep their earlier
// values and the rest still runs with them.
void clsAppVentasAcopio::load(int pRemitoId, bool pLoadRenglon)
{
    const Recordset h = CallProcedureRecordset(QStringLiteral("getVentasRemitoAcopioById"), {pRemitoId});
    if (h.RecordCount() > 0) {
        auto v = [&](const char* n) { return get(h, 0, QLatin1String(n)); };
        fvtTipoAcopio = CLng(v("fvtTipoAcopio"));
        rmvRemitoVentaId = CLng(v("rmvRemitoVentaId"));
        cliClienteId = CLng(v("cliClienteId"));
        rmvFecha = v("rmvFecha").toDate();
        rmvNroAcopio = CLng(v("rmvNroAcopio"));
        rmvTipo = CLng(v("rmvTipo"));
        rmvNota = CStr(v("rmvNota"));
        rmvCantidadBultos = CCur(v("rmvCantidadBultos"));
        rmvValor = CCur(v("rmvValor"));
        depDepositoId = CLng(v("depDepositoId"));
        rmvNroFactura = CStr(v("rmvNroFactura"));
        // The field is written only when the note has a print date; otherwise it keeps what it
        // held.
        if (!v("rmvFechaImpresion").isNull()) rmvFechaImpresion = v("rmvFechaImpresion").toDateTime();
        rmvTransporteId = CLng(v("rmvTransporteId"));
        rmvProveedorId = CLng(v("rmvProveedorId"));
        sucSucursalId = CLng(v("sucSucursalId"));
        cliNombre = CStr(v("cliNombre"));
        strAcopio = CStr(v("Factura"));
        FacturaGeneradaId = CLng(v("FacturaVentaId"));
        strRemito = CStr(v("Remito"));
        fvtFacturaVentaId = CLng(v("fvtFacturaVentaId"));
    }
    if (pLoadRenglon) {
        const Recordset rs = CallProcedureRecordset(fvtTipoAcopio == 3 ? QStringLiteral("getRenglonesRemitoAcopioListaByRemitoId")
                                                                       : QStringLiteral("getRenglonesRemitoAcopioByRemitoId"),
                                                    {pRemitoId});
        for (int i = 0; i < rs.RecordCount(); ++i) {
            auto v = [&](const char* n) { return get(rs, i, QLatin1String(n)); };
            // The unit price and the discount are passed along but addRenglonAcopio ignores them:
            // its parameters for them have no name. The price shown is the one without taxes.
            addRenglonAcopio(CLng(v("prdProductoId")), CLng(v("rfvRenglonFacVentaId")), CStr(v("codigo")),
                             CStr(v("prpCodigoProveedor")), CStr(v("prdNombre")), CCur(v("rfvPrecioUnitario")),
                             CCur(v("rfvDto")), CCur(v("rfvPrecioSinIva")), CCur(v("rfvCantidad")), CCur(v("rfvSubTotal")),
                             CCur(v("rfvRemitidos")), CCur(v("rrvCantidad")));
        }
    }
    // Runs after the lines are read because it overwrites fvtTipoAcopio with the sale's own value.
    leerVenta(*this, fvtFacturaVentaId);
    // The loaded lines carry a zero line amount, so nothing counts as taken by this note until a
    // quantity is set.
    curRemitidoActual = Currency();
    curRemitidoTotal = getRemitidoAnterior(fvtFacturaVentaId);
    rsProductos->MoveFirst();
    refrescar();
}

// ---------------------------------------------------------------------------------------------
// Lines.

void clsAppVentasAcopio::addRenglon(int pProdId, int pRengFacId, const QString& pCod, const QString& pCodigoProveedor,
                                    const QString& pNombre, Currency, Currency, Currency pPrecioSinIva,
                                    Currency pCantidad, Currency, Currency pTotal, Currency pRemitidos, Currency pRemito)
{
    // Price, discount and subtotal arrive in unnamed parameters and are not used; the line amount
    // comes from the price without taxes times the delivered quantity.
    Recordset& t = *rsProductos;
    const int r = addRow(t);
    put(t, r, QStringLiteral("ProductoID"), pProdId);
    put(t, r, QStringLiteral("ID"), pRengFacId);
    put(t, r, QStringLiteral("Cod"), pCod);
    put(t, r, QStringLiteral("Cod.Prov"), pCodigoProveedor);
    put(t, r, QStringLiteral("Descripción"), pNombre);
    put(t, r, QStringLiteral("Precio"), cur(pPrecioSinIva));
    put(t, r, QStringLiteral("Cant."), cur(pCantidad));
    put(t, r, QStringLiteral("Total"), cur(pTotal));
    put(t, r, QStringLiteral("Remitido"), cur(pRemitidos));
    put(t, r, kRemito, cur(pRemito));
    const Currency imp = roundAmount(pPrecioSinIva * pRemito, 2);
    put(t, r, kImp, importe(imp));
    // Adds to the running amount, so calling this twice for one line counts it twice.
    // addRenglonAcopio does not touch the running amount.
    curRemitidoActual += imp;
    refrescar();
}

// Unlike addRenglon, this shows the subtotal in the Total column, leaves the line amount at zero
// and fills the returns column. It therefore needs the table made by IniciaGrillaProductosPrevia,
// as put throws when that column is missing.
void clsAppVentasAcopio::addRenglonAcopio(int pProdId, int pRengFacId, const QString& pCod,
                                          const QString& pCodigoProveedor, const QString& pNombre, Currency, Currency,
                                          Currency pPrecioSinIva, Currency pCantidad, Currency pSUBTOTAL,
                                          Currency pRemitidos, Currency pRemito)
{
    Recordset& t = *rsProductos;
    const int r = addRow(t);
    put(t, r, QStringLiteral("ProductoID"), pProdId);
    put(t, r, QStringLiteral("ID"), pRengFacId);
    put(t, r, QStringLiteral("Cod"), pCod);
    put(t, r, QStringLiteral("Cod.Prov"), pCodigoProveedor);
    put(t, r, QStringLiteral("Descripción"), pNombre);
    put(t, r, QStringLiteral("Precio"), cur(pPrecioSinIva));
    put(t, r, QStringLiteral("Cant."), cur(pCantidad));
    put(t, r, QStringLiteral("Total"), cur(pSUBTOTAL));
    put(t, r, QStringLiteral("Remitido"), cur(pRemitidos));
    put(t, r, kRemito, cur(pRemito));
    put(t, r, kDev, cur(Currency()));
    put(t, r, kImp, importe(Currency()));
    refrescar();
}

// Sets the delivered or returned quantity, whichever column `campo` names, and keeps
// curRemitidoActual in step. At a price of 12.50, going from 2 to 3 takes 25.00 out, puts 37.50 in
// and answers 37.50. Typing into the table by another road would leave the running amount behind.
Currency clsAppVentasAcopio::setCantidadRenglon(int row, const QString& campo, Currency cantidad)
{
    Recordset& t = *rsProductos;
    // A row out of range changes nothing and answers zero.
    if (row < 0 || row >= t.RecordCount()) return Currency();
    // The old amount has to be taken out before the cell is overwritten below, as the cell is the
    // only place that holds it. Both quantity columns share this one amount cell.
    curRemitidoActual -= CCur(get(t, row, kImp));
    put(t, row, campo, cur(cantidad));
    const Currency imp = roundAmount(CCur(get(t, row, QStringLiteral("Precio"))) * cantidad, 2);
    // The line table of a delivery against an invoice keeps the amount as a number.
    put(t, row, kImp, t.fieldType(t.fieldIndex(kImp)) == tCur() ? cur(imp) : QVariant(importe(imp)));
    curRemitidoActual += imp;
    if (m_productos) m_productos->refresh();
    return imp;
}

void clsAppVentasAcopio::movenext()
{
    // Stays put once past the last row.
    if (!rsProductos->eof()) rsProductos->MoveNext();
}

// Counts the lines that would be sent, with a quantity other than zero, not the rows in the table.
int clsAppVentasAcopio::getProductosCount() const { return filtrada(*rsProductos, kRemito).RecordCount(); }

int clsAppVentasAcopio::getProductosDevolucionCount() const
{
    // The table for deliveries against an invoice has no returns column and so has no returned
    // lines.
    return rsProductos->fieldIndex(kDev) < 0 ? 0 : filtrada(*rsProductos, kDev).RecordCount();
}

Currency clsAppVentasAcopio::getPrecioCostoProducto(int inttipodoc, int intProId, Currency precio)
{
    return precioSinImpuestos(inttipodoc, intProId, precio);
}

Currency clsAppVentasAcopio::getPrecioConImpProducto(int inttipodoc, int intProId, Currency& precio)
{
    // The price is changed in place as well as returned, so the caller's own variable holds the
    // price with taxes afterwards. getPrecioCostoProducto takes its price by value and leaves it
    // alone.
    precio = precioConImpuestos(inttipodoc, intProId, precio);
    return precio;
}

// ---------------------------------------------------------------------------------------------
// Package lines.

void clsAppVentasAcopio::addDescripRemito(double dblCantEmpaque, const QString& strDescripEmpaque, int intEmpaqueId,
                                          int intUnidadId, double dblCantUnidad, const QString& strDescripUnidad)
{
    Recordset& t = *rsDetalleRemito;
    const int r = addRow(t);
    QString descripcion = strDescripEmpaque;
    // With the package "Caja", 12 and the unit "Botellas" the text becomes "Caja 12 Botellas";
    // unit id 0 means a package without units and leaves "Caja". The number of packages is not
    // part of the text and goes in its own column.
    if (intUnidadId != 0)
        descripcion += QLatin1Char(' ') + CStr(QVariant(dblCantUnidad)) + QLatin1Char(' ') + strDescripUnidad;
    put(t, r, QStringLiteral("Descripcion"), descripcion);
    put(t, r, QStringLiteral("CantidadBulto"), dblCantEmpaque);
    put(t, r, QStringLiteral("bulBultoId"), intEmpaqueId);
    put(t, r, QStringLiteral("CantidadUnidad"), dblCantUnidad);
    put(t, r, QStringLiteral("uemUnidadEmpaqueId"), intUnidadId);
    refrescar();
}

void clsAppVentasAcopio::deleteDescrip()
{
    Recordset& t = *rsDetalleRemito;
    // Deletes the current row of the package table. addRow moves to the row it appends, so
    // straight after an addition that is the newest line.
    const int r = t.AbsolutePosition();
    if (r < 0 || r >= t.RecordCount()) return; // no current line: nothing to delete
    t.removeRow(r);
    refrescar();
}

// ---------------------------------------------------------------------------------------------
// XML texts.

QString clsAppVentasAcopio::getRemittedLinesXml() const
{
    // Works on a filtered copy, so the position and the rows of the table behind the grid are not
    // disturbed.
    Recordset copia = filtrada(*rsProductos, kRemito);
    // The two lists go together by position: the first holds the names the server reads, the
    // second the table columns they are taken from. Adding or moving an entry in one needs the
    // same in the other.
    return MainFunctions().GeneraXMLValores(copia,
                                            {QStringLiteral("RengID"), QStringLiteral("Cant"), QStringLiteral("ProductoID"),
                                             QStringLiteral("PrecioU"), QStringLiteral("Total")},
                                            {QStringLiteral("ID"), kRemito, QStringLiteral("ProductoID"),
                                             QStringLiteral("Precio"), kImp});
}

QString clsAppVentasAcopio::getReturnLinesXml() const
{
    // Filters on the returned quantity instead of the delivered one. The total comes from the same
    // line amount cell, which holds the amount for the quantity set last.
    Recordset copia = filtrada(*rsProductos, kDev);
    return MainFunctions().GeneraXMLValores(copia,
                                            {QStringLiteral("ProductoID"), QStringLiteral("Cant"), QStringLiteral("vrrcPrecioU"),
                                             QStringLiteral("vrrcTotal"), QStringLiteral("vRengID")},
                                            {QStringLiteral("ProductoID"), kDev, QStringLiteral("Precio"), kImp,
                                             QStringLiteral("ID")});
}

QString clsAppVentasAcopio::getRengDescpXML() const
{
    // The numbers with a decimal point; the description is a text and goes as typed (escaped).
    const Recordset& t = *rsDetalleRemito;
    QString out = QStringLiteral("<ROOT>");
    // Missing numbers are sent as 0, and the regional comma becomes a point: 2,5 goes out as 2.5.
    auto num = [&](int r, const char* f) {
        const QVariant v = get(t, r, QLatin1String(f));
        return (v.isNull() || !v.isValid()) ? QStringLiteral("0") : CStr(v).replace(QLatin1Char(','), QLatin1Char('.'));
    };
    for (int r = 0; r < t.RecordCount(); ++r) {
        out += QStringLiteral("<File  pbulBultoId=\"") + num(r, "bulBultoId") + QStringLiteral("\" pCantidadBulto=\"")
               + num(r, "CantidadBulto") + QStringLiteral("\" puemUnidadEmpaqueId=\"") + num(r, "uemUnidadEmpaqueId")
               + QStringLiteral("\" pCantidadUnidad=\"") + num(r, "CantidadUnidad") + QStringLiteral("\" Descripcion=\"")
               + xmlEscape(CStr(get(t, r, QStringLiteral("Descripcion")))) + QStringLiteral("\" />");
    }
    return out + QStringLiteral("</ROOT>");
}

QString clsAppVentasAcopio::getRenglonesRemitosXML(int RemId)
{
    // Reads the note's lines from the server, not from the grid, because the deletion procedure
    // has to give back what was stored, whatever the user has changed on screen.
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasRenglonesRemitoByRemId"), {RemId});
    const int cq = rs.fieldIndex(QStringLiteral("rrvCantidad"));
    const int cp = rs.fieldIndex(QStringLiteral("prdProductoId"));
    // This column may be missing from the answer, and then 0 is sent for the invoice line.
    // Quantity and product are read without that check and have to be there.
    const int cf = rs.fieldIndex(QStringLiteral("rfvRenglonFacVentaId"));
    QString out = QStringLiteral("<ROOT>");
    auto txt = [](const QVariant& v) {
        return (v.isNull() || !v.isValid()) ? QStringLiteral("0") : CStr(v).replace(QLatin1Char(','), QLatin1Char('.'));
    };
    for (int r = 0; r < rs.RecordCount(); ++r)
        out += QStringLiteral("<File  vrrcCantidad=\"") + xmlEscape(txt(rs.at(r, cq))) + QStringLiteral("\" vprdProductoId=\"")
               + xmlEscape(txt(rs.at(r, cp))) + QStringLiteral("\" vrfvRenglonFacVentaId=\"")
               + xmlEscape(txt(cf < 0 ? QVariant() : rs.at(r, cf))) + QStringLiteral("\" />");
    return out + QStringLiteral("</ROOT>");
}

QString clsAppVentasAcopio::getRengFacturaToDeleteXML(int intFacID)
{
    // Numbers with a decimal point (the server reads them as numbers), not the regional comma.
    Recordset rs = CallProcedureRecordset(QStringLiteral("getRenglonesFacturaVentaByFacturaId"), {intFacID});
    // Here a missing value becomes an empty text, not 0 as in the note XML, so a line without an
    // order or a delivery note sends an empty id.
    auto txt = [&](int r, const char* f) {
        const QVariant v = get(rs, r, QLatin1String(f));
        return xmlEscape((v.isNull() || !v.isValid()) ? QString() : CStr(v).replace(QLatin1Char(','), QLatin1Char('.')));
    };
    QString out = QStringLiteral("<ROOT>");
    for (int r = 0; r < rs.RecordCount(); ++r)
        out += QStringLiteral("<File RenglonOrdVentaId=\"") + txt(r, "rovRenglonOrdVentaId") + QStringLiteral("\" vCantidad=\"")
               + txt(r, "rfvCantidad") + QStringLiteral("\" RenglonRemVentaId=\"") + txt(r, "rrvRenglonRemVentaId")
               + QStringLiteral("\" />");
    return out + QStringLiteral("</ROOT>");
}

// ---------------------------------------------------------------------------------------------
// Storing.

int clsAppVentasAcopio::enTransaccion(const std::function<int()>& work)
{
    // Runs `work` in a transaction on the main connection; a result above zero commits, while zero
    // or a negative code rolls back. The code still reaches the caller, so a negative answer can
    // be put into words after the rollback. A database or program error is shown here and answered
    // as 0, which is why the callers show a message for negative codes and stay quiet on 0.
    int res = 0;
    try {
        runInTransaction(MainConnection(), [&]() -> bool {
            res = work();
            return res > 0;
        });
    } catch (const DbError& e) {
        showError(e.number(), e.description());
        return 0;
    } catch (const Error& e) {
        showError(e.number(), e.description());
        return 0;
    }
    return res;
}

int clsAppVentasAcopio::llamarRemito(const QString& procedure, int pcliClienteId, int prmvTipo, const QString& prmvNota,
                                     Currency prmvCantidadBultos, Currency prmvValor, int pdepDepositoId,
                                     int prmvTransporteId, int prmvProveedorId, const QString& lineas,
                                     const QString& bultos, int ptpfTipoFacturaId, int pfvtFacturaVentaId,
                                     int pfvtFacturaAcoVentaId, bool conGenerada)
{
    // One parameter list serves both note procedures, addVentasAcopiosRemitos and
    // addVentasOtrosRemitos. The order of the calls below is the order in which the parameters are
    // added.
    Command cmd(MainConnection(), procedure);
    auto in = [&](const char* n, int type, int size, const QVariant& v) {
        cmd.addParameter(QLatin1String(n), type, adParamInput, size, v);
    };
    in("pcliClienteId", adInteger, 0, pcliClienteId);
    in("prmvTipo", adInteger, 0, prmvTipo);
    // The declared size agrees with the 512 characters named in the text for code -5.
    in("prmvNota", adVarChar, 512, prmvNota);
    in("prmvCantidadBultos", adCurrency, 0, cur(prmvCantidadBultos));
    in("prmvValor", adCurrency, 0, cur(prmvValor));
    in("pdepDepositoId", adInteger, 0, pdepDepositoId);
    in("prmvTransporteId", adInteger, 0, prmvTransporteId);
    in("prmvProveedorId", adInteger, 0, prmvProveedorId);
    in("RenglonesXML", adLongVarWChar, kLargo, lineas);
    in("RengDescripXML", adLongVarWChar, kLargo, bultos);
    in("ptpfTipoFacturaId", adInteger, 0, ptpfTipoFacturaId);
    in("pfvtFacturaVentaId", adInteger, 0, pfvtFacturaVentaId);
    // Sent just by addRemitoAcopio; addVentasOtrosRemitos is called without this last parameter.
    if (conGenerada) in("pfvtFacturaAcoVentaId", adInteger, 0, pfvtFacturaAcoVentaId);
    const QVariant r = MainFunctions().GetStoreProcedureRta(cmd);
    // No answer from the procedure counts as a failure, so the transaction is undone.
    return r.isNull() ? -1 : CLng(r);
}

// Builds and stores an invoice for the delivered lines without opening a window, and answers what
// addFactura returns. It opens no transaction of its own: addRemitoAcopio calls it inside one, so
// that the invoice disappears if the note cannot be stored. `total` and percepcionFactura are set
// before the invoice is stored, so they mean something only if the result is above zero.
int clsAppVentasAcopio::emitirFacturaAcopio(int pcliClienteId, int ptpfTipoFacturaId, int pdepDepositoId,
                                            int prmvTransporteId, int pcloCatalogoId, int intVendedorId, Currency& total)
{
    clsAppVentasFactura fac;
    // The invoice object needs its package table and its customer and invoice type before products
    // are added, since the totals read further down come from these lines.
    fac.IniciaGrillaDetalleRemitoRS();
    fac.iniciarSinVentana(ptpfTipoFacturaId, pcliClienteId);
    const Recordset lineas = filtrada(*rsProductos, kRemito);
    for (int r = 0; r < lineas.RecordCount(); ++r) {
        const int prod = CLng(get(lineas, r, QStringLiteral("ProductoID")));
        // The unit price without its taxes, to the cent, then the line by the invoice line's rule.
        const Currency unit =
            roundAmount(getPrecioCostoProducto(ptpfTipoFacturaId, prod, CCur(get(lineas, r, QStringLiteral("Precio")))), 2);
        fac.addProductoCalculado(prod, CStr(get(lineas, r, QStringLiteral("Cod"))), unit, Currency(), Currency(), Currency(),
                                 CCur(get(lineas, r, kRemito)).toDouble(), 0, pcliClienteId, ptpfTipoFacturaId, pcloCatalogoId, 0);
    }
    // The customer owes the whole invoice; the note carries the goods' amount, which the paid
    // stockpile covers (its perception is charged now and stays owed: addVentaFacturaAcopioCobrada).
    const Currency totalFactura = Currency::fromDouble(fac.fvtTotal);
    total = totalFactura - fac.fvtPercepImporte;
    percepcionFactura = fac.fvtPercepImporte;
    // The instalments are made from the whole invoice total, perception included, while addFactura
    // below receives `total`, which leaves it out.
    QString cuotas = fac.getCuotasXMLRs(totalFactura);
    const QString otros = fac.getXMLRenglonCargoFijo();
    // The invoice only charges: its delivery note (this stockpile note) moves the goods.
    QString renglones = fac.getRengXML(ptpfTipoFacturaId);
    // Marks each line of the invoice XML by adding the tag right after its opening <File>, so this
    // relies on getRengXML writing that tag without attributes.
    renglones.replace(QStringLiteral("<File>"), QStringLiteral("<File><SinEntrega>1</SinEntrega>"));
    QString acopio;
    return fac.addFactura(pcliClienteId, QDate::currentDate(), intVendedorId, ptpfTipoFacturaId, Currency(), pdepDepositoId,
                          1, 1, prmvTransporteId, 0, total, Currency(), QString(), 0, QString(), 1, 0, acopio,
                          pcloCatalogoId, cuotas, 1, otros, QString(), renglones, 1, 0);
}

int clsAppVentasAcopio::addRemitoAcopio(int pcliClienteId, int prmvTipo, const QString& prmvNota,
                                        Currency prmvCantidadBultos, Currency& prmvValor, int pdepDepositoId,
                                        int prmvTransporteId, int prmvProveedorId, int ptpfTipoFacturaId,
                                        int pfvtFacturaVentaId, int pfvtTipoAcopio, int pcloCatalogoId,
                                        int intVendedorId)
{
    // The XML texts are made before the transaction starts, so the work inside it does not depend
    // on the grid.
    const QString lineas = getRemittedLinesXml();
    const QString bultos = getRengDescpXML();
    // Stockpile type 4 invoices at delivery, and only when some line carries a quantity; a note
    // with no goods gets no invoice.
    const bool conFactura = pfvtTipoAcopio == 4 && getProductosCount() > 0;
    percepcionFactura = Currency();
    Currency valor = prmvValor;
    const int res = enTransaccion([&]() -> int {
        // Starts again from the caller's amount, so a value left by an earlier run of this work
        // cannot carry over.
        valor = prmvValor;
        int generada = 0;
        if (conFactura) {
            generada = emitirFacturaAcopio(pcliClienteId, ptpfTipoFacturaId, pdepDepositoId, prmvTransporteId,
                                           pcloCatalogoId, intVendedorId, valor);
            if (generada <= 0) return 0; // the invoice object showed its refusal
        }
        // The invoice comes first because the note stores its id. When none was made 0 is sent,
        // and the note keeps the amount the caller gave.
        const int id = llamarRemito(QStringLiteral("addVentasAcopiosRemitos"), pcliClienteId, prmvTipo, prmvNota,
                                    prmvCantidadBultos, valor, pdepDepositoId, prmvTransporteId, prmvProveedorId, lineas,
                                    bultos, ptpfTipoFacturaId, pfvtFacturaVentaId, generada, true);
        // For type 4 this runs even when no invoice was made, with 0 as its id. It is inside the
        // transaction, so an error here also undoes the note and the invoice.
        if (id > 0 && pfvtTipoAcopio == 4)
            CallProcedureExecute(QStringLiteral("addVentaFacturaAcopioCobrada"), {pfvtFacturaVentaId, generada});
        return id;
    });
    // The caller's amount is replaced only once everything is stored. After a failure it stays as
    // passed and the perception goes back to zero, as no invoice remains that charges it.
    if (res > 0 && conFactura) prmvValor = valor;
    if (res <= 0) percepcionFactura = Currency();
    if (res < 0) MsgBox(mensaje(res), vbCritical);
    return res;
}

int clsAppVentasAcopio::updRemitoAcopio(int pcliClienteId, int prmvTipo, const QString& prmvNota,
                                        Currency prmvCantidadBultos, Currency prmvValor, int pdepDepositoId,
                                        int prmvTransporteId, int prmvProveedorId, int ptpfTipoFacturaId,
                                        int pfvtFacturaVentaId)
{
    // Stores the note through addVentasOtrosRemitos, the procedure addRemitoFactura also uses. It
    // makes no invoice and sends prmvValor as the caller gave it.
    const QString lineas = getRemittedLinesXml();
    const QString bultos = getRengDescpXML();
    const int res = enTransaccion([&] {
        return llamarRemito(QStringLiteral("addVentasOtrosRemitos"), pcliClienteId, prmvTipo, prmvNota, prmvCantidadBultos,
                            prmvValor, pdepDepositoId, prmvTransporteId, prmvProveedorId, lineas, bultos,
                            ptpfTipoFacturaId, pfvtFacturaVentaId, 0, false);
    });
    if (res < 0) MsgBox(mensaje(res), vbCritical);
    return res;
}

int clsAppVentasAcopio::addRemitoDevolucionAcopio(const QString& strNota, int TipoID, int DepositoId, const QString& NroRem,
                                                  int ClienteID, int motMotivoOtrosRemitoId, int pfvtFacturaVentaId)
{
    // A single call without enTransaccion: errors go up to the caller, and a negative answer is
    // returned without a message, so the caller has to show one.
    Command cmd(MainConnection(), QStringLiteral("addVentaRemitoDevolucionAcopio"));
    auto in = [&](const char* n, int type, int size, const QVariant& v) {
        cmd.addParameter(QLatin1String(n), type, adParamInput, size, v);
    };
    // The date is today's, sent as eight digits with the year first.
    in("prmcFecha", adVarChar, 8, toYmd(QDate::currentDate()));
    in("prmcNota", adLongVarWChar, kLargo, strNota);
    in("prmcTipo", adInteger, 0, TipoID);
    in("prmcDepositoId", adInteger, 0, DepositoId);
    in("prmcNro", adVarChar, 10, NroRem);
    in("pcliClienteId", adInteger, 0, ClienteID);
    // The note's value goes as zero; the amounts of a return travel in its lines.
    in("prmcValor", adCurrency, 0, cur(Currency()));
    in("RenglonesXML", adLongVarWChar, kLargo, getReturnLinesXml());
    in("pmotMotivoOtrosRemitoId", adInteger, 0, motMotivoOtrosRemitoId);
    in("pfvtFacturaVentaId", adInteger, 0, pfvtFacturaVentaId);
    const QVariant r = MainFunctions().GetStoreProcedureRta(cmd);
    return r.isNull() ? -1 : CLng(r);
}

// Asks the server how much of one product was delivered from a stockpile. Errors are not caught
// here.
Currency clsAppVentasAcopio::getQttyStockRemitido(int pAcopioId, int pProdId)
{
    Command cmd(MainConnection(), QStringLiteral("getStockRemitidoByAcopioId"));
    cmd.addParameter(QStringLiteral("pAcopioId"), adInteger, adParamInput, 0, pAcopioId);
    cmd.addParameter(QStringLiteral("pProdId"), adInteger, adParamInput, 0, pProdId);
    return CCur(MainFunctions().GetStoreProcedureRta(cmd));
}

// ---------------------------------------------------------------------------------------------
// Delivery note against an ordinary invoice.

void clsAppVentasAcopio::setRemitoFactura(int FacturaId)
{
    // Fills the table made by IniciaGrillaProductosRemitoFactura by appending, so that setup has
    // to run before each load. Unlike setRemitoAcopio it leaves curRemitidoActual and
    // curRemitidoTotal as they are.
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getRenglonesFacturaRemitirByFacturaId"), {FacturaId});
    Recordset& t = *rsProductos;
    for (int i = 0; i < rs.RecordCount(); ++i) {
        auto v = [&](const char* n) { return get(rs, i, QLatin1String(n)); };
        const int r = addRow(t);
        put(t, r, QStringLiteral("ProductoID"), CLng(v("prdProductoId")));
        put(t, r, QStringLiteral("ID"), CLng(v("rfvRenglonFacVentaId")));
        put(t, r, QStringLiteral("Cod"), CStr(v("prdCodigo")));
        put(t, r, QStringLiteral("Cod.Prov"), CStr(v("prpCodigoProveedor")));
        put(t, r, QStringLiteral("Descripción"), CStr(v("prdNombre")));
        put(t, r, QStringLiteral("Cant."), cur(CCur(v("rfvCantidad"))));
        put(t, r, QStringLiteral("Remitido"), cur(CCur(v("rfvRemitidos"))));
        // Written as Currency because this table's amount column is numeric, whereas the stockpile
        // table takes formatted text.
        put(t, r, kImp, cur(Currency()));
        put(t, r, QStringLiteral("Precio"), cur(CCur(v("rfvPrecioSinIva"))));
        put(t, r, kRemito, cur(Currency()));
    }
    t.MoveFirst();
    const Recordset f = CallProcedureRecordset(QStringLiteral("getVentasFacturasAllById"), {FacturaId});
    // If the invoice is not found the earlier invoice type stays.
    if (f.RecordCount() > 0) tpfTipoFacturaId = CLng(get(f, 0, QStringLiteral("tpfTipoFacturaId")));
    refrescar();
}

int clsAppVentasAcopio::addRemitoFactura(int pcliClienteId, int prmvTipo, const QString& prmvNota,
                                         Currency prmvCantidadBultos, Currency prmvValor, int pdepDepositoId,
                                         int prmvTransporteId, int prmvProveedorId, int ptpfTipoFacturaId,
                                         int pfvtFacturaVentaId)
{
    const QString lineas = getRemittedLinesXml();
    const QString bultos = getRengDescpXML();
    // Kept apart from `res` because the two server steps use the same negative numbers with
    // different meanings: -2 from the deletion means the note has an invoice, -2 from storing
    // means more than is available.
    int rechazo = 0; // a note to replace that the server refused to delete
    const int res = enTransaccion([&]() -> int {
        rechazo = 0;
        // The invoice's own unprinted note is replaced by this one: its goods go back first.
        const Recordset borrar = CallProcedureRecordset(QStringLiteral("getVentasRemitosToDeleteByFacID"), {pfvtFacturaVentaId});
        for (int r = 0; r < borrar.RecordCount(); ++r) {
            const int nota = CLng(get(borrar, r, QStringLiteral("rmvRemitoVentaId")));
            // The old note's lines are read just before it is deleted, while they still exist.
            const int d = resultado(CallProcedureRecordset(QStringLiteral("deleteVentasRemito"),
                                                           {getRenglonesRemitosXML(nota), nota, 2}));
            if (d < 0) {
                rechazo = d;
                // The first refusal ends the work, and the negative result rolls back the notes
                // already deleted in this run.
                return d;
            }
        }
        return llamarRemito(QStringLiteral("addVentasOtrosRemitos"), pcliClienteId, prmvTipo, prmvNota, prmvCantidadBultos,
                            prmvValor, pdepDepositoId, prmvTransporteId, prmvProveedorId, lineas, bultos,
                            ptpfTipoFacturaId, pfvtFacturaVentaId, 0, false);
    });
    // Refused deletions are sorted out first. A -2 that reaches the last branch can therefore only
    // come from storing the new note; other refusals of the deletion get their text from mensaje.
    if (rechazo == -1)
        MsgBox(QStringLiteral("No puede eliminar este remito, El remito ya fue impreso"), vbCritical);
    else if (rechazo == -2)
        MsgBox(QStringLiteral("No puede eliminar este remito, El remito posee una factura"), vbCritical);
    else if (res < 0)
        MsgBox(res == -2 ? QStringLiteral("No puede remitir mas de lo disponible") : mensaje(res), vbCritical);
    return res;
}

// ---------------------------------------------------------------------------------------------
// Deletion.

QString clsAppVentasAcopio::checkFacturaImpresaById(int intFacID)
{
    // An empty answer means the invoice may be changed: it was not found, or its number is
    // missing, empty or zero. Any other number counts as printed and gives the text to show.
    const Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasNroFacturaByFacId"), {intFacID});
    if (rs.RecordCount() == 0) return QString();
    const QVariant v = get(rs, 0, QStringLiteral("fvtNroFactura"));
    if (v.isNull() || CStr(v).isEmpty() || CLng(v) == 0) return QString();
    return QStringLiteral("No se pude modificar ni eliminar la factura\rLa factura ya fue impresa");
}

namespace {
QString mensajeBorrarFactura(int code, int facturaId)
{
    switch (code) {
    case -1: return QStringLiteral("ERROR AL ELIMINAR LA FACTURA, LA FACTURA POSEE NÚMERO");
    case -2: return QStringLiteral("ERROR AL ELIMINAR LA FACTURA, LA FACTURA POSEE FECHA DE IMPRESIÓN");
    case -3: return QStringLiteral("ERROR EN LA CARGA DE LOS RENGLONES DESCRIPTIVOS DEL REMITO");
    // For other codes the text ends with the invoice id, not with the code.
    default: return QStringLiteral("Error al cargar el cobro: ") + QString::number(facturaId);
    }
}

// Answers the server's code without showing anything or opening a transaction, so that
// deleteRemito can use it as one step of its own. A missing answer counts as the refusal -2.
int borrarFactura(clsAppVentasAcopio& o, int intFacturaId)
{
    Command cmd(MainConnection(), QStringLiteral("deleteVentasFactura"));
    cmd.addParameter(QStringLiteral("intId"), adInteger, adParamInput, 0, intFacturaId);
    // The lines are read from the server while the invoice still exists, because the procedure
    // needs them for what it undoes.
    cmd.addParameter(QStringLiteral("RenglonesXML"), adLongVarWChar, adParamInput, kLargo,
                     o.getRengFacturaToDeleteXML(intFacturaId));
    const QVariant r = MainFunctions().GetStoreProcedureRta(cmd);
    return r.isNull() ? -2 : CLng(r);
}
} // namespace

// Deletes an invoice on its own, outside enTransaccion. Refusals and errors are shown here and
// both come back as 0, so the caller has nothing more to say.
int clsAppVentasAcopio::deleteFactura(int intFacturaId)
{
    int res = 0;
    try {
        res = borrarFactura(*this, intFacturaId);
    } catch (const Error& e) {
        showError(e.number(), e.description());
        return 0;
    }
    if (res >= 0) return res;
    MsgBox(mensajeBorrarFactura(res, intFacturaId), vbCritical);
    return 0;
}

int clsAppVentasAcopio::deleteRemito(int intRemitoId, int FacturaGeneradaId)
{
    // Checked before anything is deleted: a note whose generated invoice is already printed cannot
    // go, as the two are deleted together. Id 0 means that the note has no such invoice.
    if (FacturaGeneradaId != 0 && !checkFacturaImpresaById(FacturaGeneradaId).isEmpty()) {
        MsgBox(QStringLiteral("No puede eliminar el remito.\r El remito esta relacionado a una factura que ya fue impresa"),
               vbCritical);
        return 0;
    }
    // Declared outside the work so that the messages after it can tell which step refused,
    // something the single result of the transaction does not show.
    int nota = 0, factura = 0;
    const int res = enTransaccion([&]() -> int {
        factura = 0;
        nota = resultado(CallProcedureRecordset(QStringLiteral("deleteVentasRemito"),
                                                {getRenglonesRemitosXML(intRemitoId), intRemitoId, 1}));
        // A refused note ends here with its code, and a note without an invoice is finished.
        // Otherwise the collection entry is undone before the invoice it belongs to is deleted.
        if (nota <= 0 || FacturaGeneradaId == 0) return nota;
        CallProcedureExecute(QStringLiteral("delVentaFacturaAcopioCobrada"), {FacturaGeneradaId});
        factura = borrarFactura(*this, FacturaGeneradaId);
        // A refused invoice turns the whole result negative, so the rollback brings back the note
        // as well. Otherwise the note's own answer is returned.
        return factura < 0 ? factura : nota;
    });
    // Messages wait until the transaction has ended, so no server work stays open while the user
    // reads them.
    if (nota == -1) {
        MsgBox(QStringLiteral("No puede eliminar este remito, El remito ya fue impreso"), vbCritical);
        return -1;
    }
    if (nota == -2) {
        MsgBox(QStringLiteral("No puede eliminar este remito, El remito posee una factura"), vbCritical);
        return -2;
    }
    // These two refusals have their texts in mensaje. The code is returned so that the caller can
    // tell them apart.
    if (nota == -20 || nota == ConDevolucion) {
        MsgBox(mensaje(nota), vbCritical);
        return nota;
    }
    if (factura < 0) {
        // The note stays with its invoice: nothing of the deletion was kept.
        MsgBox(mensajeBorrarFactura(factura, FacturaGeneradaId), vbCritical);
        return 0;
    }
    // Reached after success, after an error already shown by enTransaccion, which gives 0, or with
    // a code that has no message above.
    return res;
}

} // namespace qv
