// Goods received against purchase orders: the received-lines table, the receipt's texts and its
// storage, the batches of reel products, a stored receipt shown for deletion, and the reception
// files. Members of clsAppComprasRemito (declared in purchasing/clsAppComprasRemito.h).
#include "purchasing/clsAppComprasRemito.h"
#include "purchasing/ListasBusqueda.h"
#include "products/ProductCode.h"

#include "core/DocumentGridModel.h"
#include "core/FormControls.h"
#include "core/Error.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/XmlText.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "customers/ListViewCliente.h"
#include "stock/StockText.h"

#include <QTableView>
#include <QHeaderView>
#include <QTreeWidget>

namespace qv {

namespace {

// Invalid, null and blank values count as empty, a 0 does not. Callers test this before CLng or
// CCur so that an empty cell is never converted.
bool vacio(const QVariant& v) { return !v.isValid() || v.isNull() || CStr(v).trimmed().isEmpty(); }

// Reads a server column by name and throws when it is missing, so a procedure that returns other
// columns stops the operation instead of filling the tables with blanks.
QVariant valor(const Recordset& rs, int row, const char* name)
{
    const int c = rs.fieldIndex(QLatin1String(name));
    if (c < 0) throw Error(3265, QStringLiteral("No se encontró el campo \"%1\".").arg(QLatin1String(name)));
    return rs.at(row, c);
}

// Unlike valor(), this does not check for a missing column. It is meant for the tables this class
// opens itself, whose names are known.
int col(const Recordset& rs, const char* name) { return rs.fieldIndex(QLatin1String(name)); }

// A number's text for the server: no thousands separators, a decimal point.
QString numeroServidor(const QVariant& v)
{
    if (vacio(v)) return QStringLiteral("0");
    // A text is taken as typed with a decimal comma: its points are thousands separators and go
    // first, so "1.234,50" becomes "1234.50". A value that is already a number keeps its point,
    // which would otherwise be lost and turn 2.5 into 25.
    QString t = v.metaType() == QMetaType::fromType<Currency>()
                    ? v.value<Currency>().toString().trimmed()
                    : (isNumberValue(v) ? CStr(v) : CStr(v).remove(QLatin1Char('.'))).replace(QLatin1Char(','), QLatin1Char('.')).trimmed();
    // Zeros are cut only after a decimal point, so "100" stays whole while "12.50" becomes "12.5".
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0'))) t.chop(1);
        // "3.00" has become "3." by now and loses the point too.
        if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    }
    // What is left without a digit, such as a lone minus sign, is sent as 0.
    return t.isEmpty() || t == QLatin1String("-") ? QStringLiteral("0") : t;
}

// A text inside a CDATA section; a "]]>" in it is split across two sections, so that a typed
// text never ends the section.
QString cdata(const QString& text)
{
    QString t = text;
    t.replace(QStringLiteral("]]>"), QStringLiteral("]]]]><![CDATA[>"));
    return QStringLiteral("<![CDATA[") + t + QStringLiteral("]]>");
}

// An empty cell counts as zero, so quantities can be subtracted and compared without testing each
// one.
Currency moneda(const QVariant& v) { return vacio(v) ? Currency() : CCur(v); }

} // namespace

// --- Received-lines table and open orders ---------------------------------------------------------

void clsAppComprasRemito::IniciaGrillaProductos(QTableView* grd)
{
    // Starts an empty table, dropping any lines entered. With a null grid only the table is made,
    // which is how setPedido(), setRenglonesRemito() and addRemito() get one when no window has
    // prepared it.
    rsProductos = std::make_shared<Recordset>();
    const auto var = QMetaType::fromType<QVariant>();
    const auto cur = QMetaType::fromType<Currency>();
    const auto ent = QMetaType::fromType<int>();
    // The order of these ten columns is fixed: setPedido() and setRenglonesRemito() append their
    // rows by position, and the widths and hidden columns below go by index.
    rsProductos->open({QStringLiteral("ID"), QStringLiteral("Nro.Nota"), QStringLiteral("Cod.Prov"), QStringLiteral("Codigo"),
                       QStringLiteral("Descripcion"), QStringLiteral("Cantidad"), QStringLiteral("Cant. Recibida"),
                       QStringLiteral("Despacho"), QStringLiteral("idRegNotaPedido"), QStringLiteral("isFraccionado")},
                      {ent, var, var, var, var, cur, cur, var, ent, ent});
    // Without a grid there is no model, so the other methods test m_lines before refreshing it.
    m_lines = nullptr;
    if (!grd) return;
    m_lines = new DocumentGridModel(rsProductos);
    // "Cant. Recibida" and "Despacho" are left out of this list and are the two columns that can
    // be typed in.
    for (const char* c : {"ID", "Nro.Nota", "Cod.Prov", "Codigo", "Descripcion", "Cantidad", "idRegNotaPedido", "isFraccionado"})
        m_lines->setLocked(QLatin1String(c));
    m_lines->setRightAligned(QStringLiteral("Cantidad"));
    m_lines->setRightAligned(QStringLiteral("Cant. Recibida"));
    // What is received of a product sold in whole units is a whole quantity.
    m_lines->setProductQuantity(QStringLiteral("Cant. Recibida"), QStringLiteral("ID"));
    // A received quantity that is not a number keeps the value it had.
    m_lines->setCommitCheck([](int, const QString& field, const QVariant& value) {
        // Other fields pass unchecked, so "Despacho" takes any text.
        if (field.compare(QStringLiteral("Cant. Recibida"), Qt::CaseInsensitive) != 0) return true;
        double d = 0;
        return parseNumber(CStr(value), &d);
    });
    m_lines->bind(grd);
    grd->setWindowTitle(QStringLiteral("PRODUCTOS"));
    const std::pair<int, int> anchos[] = {{1, 1000}, {2, 1000}, {3, 1000}, {4, 4200}, {5, 1200}, {6, 1200}, {7, 1200}};
    for (const auto& [c, twips] : anchos) fitColumnWidth(grd, c, twipsToPixels(twips));
    // The product id, the order line id and the reel mark are hidden but still needed: the first
    // two are stored with each line and the third decides which lines get a batch.
    for (int c : {0, 8, 9}) grd->setColumnHidden(c, true);
}

void clsAppComprasRemito::IniciaListViewNotasCompra(QTreeWidget* lst)
{
    // Old columns go first, so that preparing the same list twice does not double them.
    clearListColumns(lst);
    addListColumns(lst, {{QStringLiteral("Nro. Nota"), 1200},
                         {QStringLiteral("Fecha Impresion"), 1200},
                         {QStringLiteral("Importe"), 1200},
                         {QStringLiteral("Sucursal"), 1200},
                         {QStringLiteral("Proveedor"), 1200}});
    // No caption cut ("Fecha Impresion").
    const int hasta = lst->columnCount() - (lst->header()->stretchLastSection() ? 1 : 0);
    // When the header stretches its last column the view sets that width itself, so the loop
    // leaves it out and covers columns 0 to 3 of the five.
    for (int c = 0; c < hasta; ++c) {
        const int antes = lst->columnWidth(c);
        lst->resizeColumnToContents(c);
        // The width only grows. A column laid out at 80 whose contents need 90 gets 98, and one
        // whose contents need 60 stays at 80.
        lst->setColumnWidth(c, qMax(antes, lst->columnWidth(c) + 8));
    }
}

void clsAppComprasRemito::setListaNotaCompraRemito(QTreeWidget* lst, int proveedorId, int sucursalId, int grupo)
{
    lst->clear();
    Recordset rs = CallProcedureRecordset(QStringLiteral("getComprasNotasDePedidos"), {proveedorId, sucursalId, grupo});
    for (int r = 0; r < rs.RecordCount(); ++r) {
        // The row's key is the order id behind a prefix, so order 45 gets "LJ-45".
        QTreeWidgetItem* it =
            addListRow(lst, QStringLiteral("LJ-") + CStr(valor(rs, r, "odcOrdenCompraId")),
                       {CStr(valor(rs, r, "odcOrdenCompraId")), CStr(valor(rs, r, "odcFechaImpresion")),
                        Format(valor(rs, r, "odcTotal"), sessionAmountFormat()), CStr(valor(rs, r, "sucDescript")),
                        CStr(valor(rs, r, "proNombre"))});
        it->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        // Qt draws a check box only for an item that has a check state, so setting it unticked is
        // what makes the order selectable.
        it->setCheckState(0, Qt::Unchecked);
    }
    // Each column at least as wide as its texts (a print date with its time, an amount of
    // millions, a branch's or supplier's name), never narrower than it was laid out.
    const int hasta = lst->columnCount() - (lst->header()->stretchLastSection() ? 1 : 0);
    for (int c = 0; c < hasta; ++c) {
        const int antes = lst->columnWidth(c);
        lst->resizeColumnToContents(c);
        lst->setColumnWidth(c, qMax(antes, lst->columnWidth(c) + 8));
    }
    // The orders come back unticked, so the lines gathered from the former list are dropped with
    // it. The table is created first if there is none, because the loop below reads it.
    if (!rsProductos) IniciaGrillaProductos(nullptr);
    while (rsProductos->RecordCount() > 0) rsProductos->removeRow(0);
    if (m_lines) m_lines->refresh();
}

// Adds the pending lines of one order to those already in the table, so a receipt can cover
// several orders. Loading the same order again adds nothing and keeps the quantities typed,
// because lines are recognised by their order line id.
void clsAppComprasRemito::setPedido(int ordenId)
{
    if (!rsProductos) IniciaGrillaProductos(nullptr);
    Recordset rs = CallProcedureRecordset(QStringLiteral("getRenglonesPedidoCompraByPedidoId"), {ordenId});
    Recordset& t = *rsProductos;
    const int cReg = col(t, "idRegNotaPedido");
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const int roc = CLng(valor(rs, r, "rocRenglonOrdenCompraId"));
        bool ya = false;
        // The search ends at the first match; rows with no order line id never match.
        for (int i = 0; i < t.RecordCount() && !ya; ++i) ya = !vacio(t.at(i, cReg)) && CLng(t.at(i, cReg)) == roc;
        if (ya) continue;
        // What is still to come is the quantity ordered less the quantity received before: 10
        // ordered and 4 received leave 6. A line received in full, or beyond what was ordered,
        // gives zero or less and is skipped.
        const Currency pendiente = moneda(valor(rs, r, "rocCantidad")) - moneda(valor(rs, r, "rocContidadRecibida"));
        if (!(pendiente > Currency())) continue;
        // The values follow the column order of IniciaGrillaProductos(). "Cantidad" gets the
        // pending quantity, not the one ordered, and "Cant. Recibida" starts at zero for the user
        // to fill in. An empty reel mark is stored as 0.
        t.appendRow(std::vector<QVariant>{
            CLng(valor(rs, r, "prdProductoId")), CStr(valor(rs, r, "odcOrdenCompraId")), CStr(valor(rs, r, "prpCodigoProveedor")),
            products::productCode(valor(rs, r, "prdCodigo"), valor(rs, r, "prdNroCodigo")), CStr(valor(rs, r, "prdNombre")),
            QVariant::fromValue(pendiente), QVariant::fromValue(Currency()), QVariant(), roc,
            vacio(valor(rs, r, "prdBobina")) ? 0 : CLng(valor(rs, r, "prdBobina"))});
    }
    // Appending and removing rows can leave the current row anywhere; movenext() walks on from it,
    // so it is put back at the start.
    t.MoveFirst();
    if (m_lines) m_lines->refresh();
}

// Takes the lines of one order out again, with any quantity typed in them. The order's lines are
// read from the server to learn their ids, and those that setPedido() had skipped are simply not
// found.
void clsAppComprasRemito::delPedido(int ordenId)
{
    if (!rsProductos) return;
    Recordset rs = CallProcedureRecordset(QStringLiteral("getRenglonesPedidoCompraByPedidoId"), {ordenId});
    Recordset& t = *rsProductos;
    const int cReg = col(t, "idRegNotaPedido");
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const int roc = CLng(valor(rs, r, "rocRenglonOrdenCompraId"));
        for (int i = 0; i < t.RecordCount(); ++i)
            if (!vacio(t.at(i, cReg)) && CLng(t.at(i, cReg)) == roc) {
                // Removing a row shifts the ones after it, so the loop must stop here. One removal
                // is enough, since setPedido() lets an order line in only once.
                t.removeRow(i);
                break;
            }
    }
    t.MoveFirst();
    if (m_lines) m_lines->refresh();
}

void clsAppComprasRemito::movenext()
{
    // Does nothing without a table or past its last row.
    if (rsProductos && !rsProductos->eof()) rsProductos->MoveNext();
}

// --- Storing ---------------------------------------------------------------------------------------

QString clsAppComprasRemito::getRengPreNotaXMLById(int rengid)
{
    // Asks the server for the pre-order lines behind one order line and returns them as XML. With
    // none, as may happen for id 0, the result is an empty element, so the caller always has a
    // well-formed text to embed.
    Recordset rs = CallProcedureRecordset(QStringLiteral("getRenglonCompraPreOrdcompraNotasByRengOCID"), {rengid});
    if (rs.RecordCount() == 0) return QStringLiteral("<Renglones/>");
    // Quantities with a decimal point, as the server reads every number.
    QString out = QStringLiteral("<Renglones>");
    // The values go into attributes, so each is escaped, and the quantity is first written in the
    // server's number format.
    for (int r = 0; r < rs.RecordCount(); ++r)
        out += QStringLiteral("<Renglon RengPreOrdenCompraId=\"") + xmlEscape(CStr(valor(rs, r, "rpoRengPreOrdenCompraId")))
               + QStringLiteral("\" RenglonOrdenCompraId=\"") + xmlEscape(CStr(valor(rs, r, "rocRenglonOrdenCompraId")))
               + QStringLiteral("\" Cantidad=\"") + xmlEscape(numeroServidor(valor(rs, r, "rpoCantidad"))) + QStringLiteral("\"/>");
    return out + QStringLiteral("</Renglones>");
}

// Writes one File element per row of the table, rows with nothing received included. Each row
// costs a call to the server for its pre-order lines.
QString clsAppComprasRemito::getXMLRenglonesGuardar(Recordset& rst)
{
    const int cId = col(rst, "ID"), cCant = col(rst, "Cant. Recibida"), cReg = col(rst, "idRegNotaPedido"),
              cDesp = col(rst, "Despacho");
    QString out = QStringLiteral("<ROOT>");
    for (int r = 0; r < rst.RecordCount(); ++r) {
        const QVariant reg = rst.at(r, cReg);
        // A row without an order line is looked up as 0, while the element itself carries the
        // cell's own text.
        const int roc = vacio(reg) ? 0 : CLng(reg);
        const QVariant desp = rst.at(r, cDesp);
        // The XML of the pre-order lines travels as text inside a CDATA section, so for the outer
        // document it is a plain value and not child elements.
        out += QStringLiteral("<File><ID>") + cdata(CStr(rst.at(r, cId)).replace(QLatin1Char(','), QLatin1Char('.')).trimmed())
               + QStringLiteral("</ID><CantRecibida>") + cdata(numeroServidor(rst.at(r, cCant)))
               + QStringLiteral("</CantRecibida><idRegNotaPedido>") + cdata(CStr(reg))
               + QStringLiteral("</idRegNotaPedido><Despacho>") + cdata(vacio(desp) ? QString() : CStr(desp))
               + QStringLiteral("</Despacho><XMLRengPreNota>") + cdata(getRengPreNotaXMLById(roc))
               + QStringLiteral("</XMLRengPreNota></File>");
    }
    // Leaves the current row past the last one. Code that goes on to read the current row has to
    // move it first.
    rst.Move(rst.RecordCount());
    return out + QStringLiteral("</ROOT>");
}

QString clsAppComprasRemito::getXMLLotesGuardar()
{
    // Without batches the server still gets a well-formed, empty document.
    if (!rsLote || rsLote->RecordCount() == 0) return QStringLiteral("<ROOT></ROOT>");
    // The two lists pair by position: the first holds the names in the XML, the second the table's
    // columns. "Nro Lote" has to be renamed because an XML name cannot contain a space.
    return MainFunctions().GeneraXML(*rsLote, {QStringLiteral("ProductoID"), QStringLiteral("Cantidad"), QStringLiteral("NroLote")},
                                     {QStringLiteral("ID"), QStringLiteral("Cantidad"), QStringLiteral("Nro Lote")});
}

// Tells whether there is anything to store: one line with a received quantity other than zero is
// enough. It also moves the current row, to the first such line or past the end when there is
// none.
bool clsAppComprasRemito::getProductosCountCargar()
{
    if (!rsProductos || rsProductos->RecordCount() == 0) return false;
    Recordset& t = *rsProductos;
    const int c = col(t, "Cant. Recibida");
    for (int r = 0; r < t.RecordCount(); ++r)
        if (!(moneda(t.at(r, c)) == Currency())) {
            t.Move(r);
            return true;
        }
    t.Move(t.RecordCount());
    return false;
}

int clsAppComprasRemito::addRemito(int intId, const QDate& dtmFecha, int intDepositoId, const QString& nroremito,
                                   int inttipoRemito, const QString& strnroguia, const QDate& dtmFechaGuia,
                                   int inttrasnsporteid, const QString& strnrofactura, int intOrdenCompra,
                                   const QString& pvrmcNota)
{
    // Both texts are complete before the command is built, since writing the lines makes server
    // calls of its own. The batches are taken from rsLote as it stands, so
    // getProductosFraccionadoQtty() has to run before this when reel products were received.
    const QString lotes = getXMLLotesGuardar();
    // With no table an empty one is made, and the lines are sent as an empty ROOT.
    if (!rsProductos) IniciaGrillaProductos(nullptr);
    const QString renglones = getXMLRenglonesGuardar(*rsProductos);
    Command cmd(MainConnection(), QStringLiteral("addCompraRemito"));
    cmd.addParameter(QStringLiteral("pproProveedorId"), adInteger, adParamInput, 0, intId);
    // Dates are sent as text in one fixed layout, so they do not depend on the regional settings.
    cmd.addParameter(QStringLiteral("prmvFecha"), adVarChar, adParamInput, 100, toYmd(dtmFecha));
    cmd.addParameter(QStringLiteral("RenglonesXML"), adLongVarWChar, adParamInput, 1073741823, renglones);
    cmd.addParameter(QStringLiteral("RenglonesXMLLote"), adLongVarWChar, adParamInput, 1073741823, lotes);
    cmd.addParameter(QStringLiteral("intDepId"), adInteger, adParamInput, 0, intDepositoId);
    cmd.addParameter(QStringLiteral("nroremito"), adVarChar, adParamInput, 50, nroremito);
    cmd.addParameter(QStringLiteral("tipoRemito"), adInteger, adParamInput, 0, inttipoRemito);
    cmd.addParameter(QStringLiteral("plreFechaGuia"), adVarChar, adParamInput, 100, toYmd(dtmFechaGuia));
    cmd.addParameter(QStringLiteral("ptraTransporteId"), adInteger, adParamInput, 0, inttrasnsporteid);
    cmd.addParameter(QStringLiteral("strNroFactura"), adVarChar, adParamInput, 50, strnrofactura);
    cmd.addParameter(QStringLiteral("ptraNroGuia"), adVarChar, adParamInput, 50, strnroguia);
    cmd.addParameter(QStringLiteral("podcOrdenCompraId"), adInteger, adParamInput, 0, intOrdenCompra);
    cmd.addParameter(QStringLiteral("prmcNota"), adLongVarWChar, adParamInput, 1073741823, pvrmcNota);
    const int rta = CLng(MainFunctions().GetStoreProcedureRta(cmd));
    // Only codes -1 to -4 are shown here. Other results, -20 among them, go back without a
    // message, and the caller can get their text from mensajeAddRemito().
    if (rta <= -1 && rta >= -4) MsgBox(mensajeAddRemito(rta), vbCritical);
    return rta;
}

QString clsAppComprasRemito::mensajeAddRemito(int codigo)
{
    switch (codigo) {
    case -1: return QStringLiteral("Error al cargar remito");
    case -2: return QString::fromUtf8("Error al cargar renglón del remito");
    case -3: return QStringLiteral("Error al actualizar la orden de compra");
    case -4: return QStringLiteral("Uno o mas productos ya fueron recepcionados");
    case -20: return QStringLiteral("No tiene permiso para cargar remitos de compra");
    // An unknown code is shown with its number, so that the server's answer is not lost.
    default: return QStringLiteral("No se pudo guardar el remito (código %1)").arg(codigo);
    }
}

int clsAppComprasRemito::checkPreNotaEnRemito(int pRemId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("checkPreNotaEnRemito"), {pRemId});
    // No row and an empty first cell both count as 0.
    if (rs.RecordCount() == 0 || vacio(rs.at(0, 0))) return 0;
    return CLng(rs.at(0, 0));
}

// --- Batches -----------------------------------------------------------------------------------------

void clsAppComprasRemito::IniciaGrillaProductosLote(QTableView* grd)
{
    // Starts an empty batch table; as with the lines, a null grid gives the table without a model.
    rsLote = std::make_shared<Recordset>();
    const auto var = QMetaType::fromType<QVariant>();
    // getProductosFraccionadoQtty() fills these nine columns by position and looks for the product
    // id in column 0, and getXMLLotesGuardar() reads three of them by name, so neither order nor
    // names can change alone.
    rsLote->open({QStringLiteral("ID"), QStringLiteral("Codigo"), QStringLiteral("Descripcion"), QStringLiteral("Unidad"),
                  QString::fromUtf8("Depósito"), QStringLiteral("Fecha Ingreso"), QStringLiteral("Letra"),
                  QStringLiteral("Nro Lote"), QStringLiteral("Cantidad")},
                 {QMetaType::fromType<int>(), var, var, var, var, var, var, var, var});
    m_lote = nullptr;
    if (!grd) return;
    m_lote = new DocumentGridModel(rsLote);
    // Every column is locked: the batches are worked out from the received lines and not typed.
    for (const QString& f : rsLote->fieldNames()) m_lote->setLocked(f);
    for (const char* f : {"Cantidad", "Descripcion", "Nro Lote"}) m_lote->setRightAligned(QLatin1String(f));
    m_lote->bind(grd);
    const std::pair<int, int> anchos[] = {{1, 1000}, {2, 4500}, {3, 1200}, {4, 1200}, {5, 1100}, {6, 500}, {7, 800}, {8, 800}};
    for (const auto& [c, twips] : anchos) fitColumnWidth(grd, c, twipsToPixels(twips));
    grd->setColumnHidden(0, true);
    // Column 3 is "Unidad", which getProductosFraccionadoQtty() leaves empty.
    grd->setColumnHidden(3, true);
}

// The next batch number of a product: one more than the number the server returns, or 1 when it
// returns none. The number is only read, not reserved, so asking twice before the receipt is
// stored gives the same answer.
int clsAppComprasRemito::getLoteNroSerieByProd(int ProdID)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getStockNroLoteByProd"), {ProdID});
    if (rs.RecordCount() == 0 || vacio(rs.at(0, 0))) return 1;
    return CLng(rs.at(0, 0)) + 1;
}

// Adds one batch for each reel line with a received quantity and returns whether this call added
// any. Rows are appended to what rsLote already holds, so a fresh set needs
// IniciaGrillaProductosLote() first.
bool clsAppComprasRemito::getProductosFraccionadoQtty(const QString& pDeposito)
{
    if (!rsLote) IniciaGrillaProductosLote(nullptr);
    if (!rsProductos || rsProductos->RecordCount() == 0) return false;
    const Recordset& t = *rsProductos;
    const int cFr = col(t, "isFraccionado"), cCant = col(t, "Cant. Recibida"), cId = col(t, "ID");
    bool alguno = false;
    for (int r = 0; r < t.RecordCount(); ++r) {
        // Only lines marked 1 get a batch. Lines loaded by setRenglonesRemito() have this cell
        // empty and are passed over.
        if (vacio(t.at(r, cFr)) || CLng(t.at(r, cFr)) != 1) continue;
        // A line with nothing received yet would otherwise use up a batch number.
        if (vacio(t.at(r, cCant)) || moneda(t.at(r, cCant)) == Currency()) continue;
        const int prod = CLng(t.at(r, cId));
        // Two lines of one product in one receipt get consecutive numbers, as the server gives them.
        int previos = 0;
        // Counts the batches this product already has in the table. If the server's last number is
        // 7, the first line gets 8 + 0 = 8 and the second 8 + 1 = 9.
        for (int i = 0; i < rsLote->RecordCount(); ++i)
            if (!vacio(rsLote->at(i, 0)) && CLng(rsLote->at(i, 0)) == prod) ++previos;
        rsLote->appendRow(std::vector<QVariant>{prod, t.at(r, col(t, "Codigo")), t.at(r, col(t, "Descripcion")), QVariant(),
                                                pDeposito, QDate::currentDate(), QStringLiteral("A"),
                                                getLoteNroSerieByProd(prod) + previos, t.at(r, cCant)});
        alguno = true;
    }
    if (m_lote) m_lote->refresh();
    return alguno;
}

int clsAppComprasRemito::getQttyProductosLote() const { return rsLote ? rsLote->RecordCount() : 0; }

void clsAppComprasRemito::nextProductosLote()
{
    if (rsLote && !rsLote->eof()) rsLote->MoveNext();
}

// --- A stored receipt --------------------------------------------------------------------------------

clsAppComprasRemito::RemitoGuardado clsAppComprasRemito::setFormToEdit(int remitoId)
{
    RemitoGuardado g;
    Recordset h = CallProcedureRecordset(QStringLiteral("getComprasRemitoByID"), {remitoId});
    // When the receipt does not exist the result goes back without encontrado being set, and the
    // lines table is left as it was.
    if (h.RecordCount() == 0) return g;
    g.encontrado = true;
    // Empty ids become 0, so the window can test them as plain numbers.
    g.proveedorId = vacio(valor(h, 0, "proProveedorId")) ? 0 : CLng(valor(h, 0, "proProveedorId"));
    g.depositoId = vacio(valor(h, 0, "rmcDepositoId")) ? 0 : CLng(valor(h, 0, "rmcDepositoId"));
    // An empty date gives an invalid QDate, not an error.
    g.fechaIngreso = valor(h, 0, "rmcFechaImgreso").toDate();
    g.nroRemito = CStr(valor(h, 0, "rmcNro"));
    // The lines go into the shared table rsProductos, replacing any that were there.
    setRenglonesRemito(remitoId);
    return g;
}

void clsAppComprasRemito::setRenglonesRemito(int intId)
{
    // Replaces the whole table, unlike setPedido(), which adds to it.
    if (!rsProductos) IniciaGrillaProductos(nullptr);
    Recordset& t = *rsProductos;
    while (t.RecordCount() > 0) t.removeRow(0);
    // Each line with its own product's code and this receipt's quantity.
    Recordset rs = CallProcedureRecordset(QStringLiteral("getRenglonesRemitoCompraByRemitoId"), {intId});
    // Here "Cantidad" holds the server's "Disponible" and "Cant. Recibida" what this receipt
    // brought in. The reel mark is left empty, so no batches are made from a stored receipt.
    for (int r = 0; r < rs.RecordCount(); ++r)
        t.appendRow(std::vector<QVariant>{
            CLng(valor(rs, r, "prdProductoId")), CStr(valor(rs, r, "odcOrdenCompraId")), CStr(valor(rs, r, "prpCodigoProveedor")),
            CStr(valor(rs, r, "codigo")), CStr(valor(rs, r, "prdNombre")), QVariant::fromValue(moneda(valor(rs, r, "Disponible"))),
            QVariant::fromValue(moneda(valor(rs, r, "rrcCantidad"))), valor(rs, r, "dspNro"),
            vacio(valor(rs, r, "rocRenglonOrdenCompraId")) ? 0 : CLng(valor(rs, r, "rocRenglonOrdenCompraId")), QVariant()});
    t.MoveFirst();
    if (m_lines) m_lines->refresh();
}

// --- Goods-received search ---------------------------------------------------------------------------

namespace {
// An empty date is shown as an empty cell and never reaches the formatter.
QString textoFecha(const QVariant& v) { return vacio(v) ? QString() : formatDate(v.toDate()); }

// Shared by the five searches below, which differ in the procedure and its arguments but must all
// return the same columns. With conPosicion the row's index goes before the key: receipt 812 on
// rows 0 and 3 gets "0NP-812" and "3NP-812", so a receipt returned twice still has distinct keys.
// Whoever reads the key takes the id after "NP-".
void llenarRemitos(QTreeWidget* lst, const QString& proc, const QVariantList& args, bool conPosicion)
{
    lst->clear();
    Recordset rs = CallProcedureRecordset(proc, args);
    for (int r = 0; r < rs.RecordCount(); ++r)
        addListRow(lst, (conPosicion ? QString::number(r) : QString()) + QStringLiteral("NP-") + CStr(valor(rs, r, "rmcRemitoCompraId")),
                   {CStr(valor(rs, r, "rmcNro")), textoFecha(valor(rs, r, "rmcFechaImgreso")), textoFecha(valor(rs, r, "rmcFecha")),
                    CStr(valor(rs, r, "audUser")), CStr(valor(rs, r, "sucDescript"))});
    // Done last, once the rows are in, so that the widths can follow their texts.
    purchasing::ensancharColumnas(lst);
}
} // namespace

void clsAppComprasRemito::IniciaListaRemitos(QTreeWidget* lst)
{
    lst->clear();
    // The columns set here must match, in number and order, the five texts llenarRemitos() writes.
    clearListColumns(lst);
    addListColumns(lst, {{QStringLiteral("Nro"), 1400},
                         {QStringLiteral("Fecha Ingreso"), 1400},
                         {QStringLiteral("Fecha Remito"), 1400},
                         {QStringLiteral("Usuario"), 1400},
                         {QStringLiteral("Sucursal"), 1400}});
    // Only the captions are aligned here, all but the first; the cells are left as they are.
    for (int c = 1; c < 5; ++c) lst->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
}

void clsAppComprasRemito::setGrillaBuscarUltimos(int proveedorId, int cant, int modo, int sucursal, QTreeWidget* lst)
{
    llenarRemitos(lst, QStringLiteral("getComprasRemitosProveedorUltimos"), {proveedorId, cant, modo, sucursal}, false);
}

void clsAppComprasRemito::setGrillaBuscarPorUsuario(int proveedorId, const QString& usuario, int modo, int sucursal, QTreeWidget* lst)
{
    llenarRemitos(lst, QStringLiteral("getComprasRemitosProveedorByUser"), {proveedorId, usuario, modo, sucursal}, false);
}

void clsAppComprasRemito::setGrillaBuscarNroDesdeHasta(int proveedorId, const QString& nro, int modo, int sucursal, QTreeWidget* lst)
{
    llenarRemitos(lst, QStringLiteral("getComprasRemitosProveedorNroDesdeHasta"), {proveedorId, nro, modo, sucursal}, false);
}

void clsAppComprasRemito::setGrillaBuscarPorProducto(int proveedorId, int productoId, int modo, int sucursal, QTreeWidget* lst)
{
    // A search by product may bring the same receipt more than once, so the keys carry the
    // position.
    llenarRemitos(lst, QStringLiteral("getComprasRemitosProveedorByProd"), {proveedorId, productoId, modo, sucursal}, true);
}

void clsAppComprasRemito::setGrillaBuscarPorFecha(int proveedorId, const QDate& desde, const QDate& hasta, int modo, int porIngreso,
                                                  int sucursal, QTreeWidget* lst)
{
    // porIngreso 1 searches by the date the goods came in, any other value by the receipt's own
    // date. The limits go as text without separators, 5 March 2024 as "20240305".
    llenarRemitos(lst,
                  porIngreso == 1 ? QStringLiteral("getComprasRemitosProveedorByDateIngreso")
                                  : QStringLiteral("getComprasRemitosProveedorByDate"),
                  {proveedorId, desde.toString(QStringLiteral("yyyyMMdd")), hasta.toString(QStringLiteral("yyyyMMdd")), modo, sucursal},
                  false);
}

// --- Product labels ---------------------------------------------------------------------------------

void clsAppComprasRemito::IniciaGrillaProductosEtiquetas(QTableView* grd)
{
    // Starts an empty label table, separate from the received lines, so preparing labels does not
    // disturb a receipt being entered.
    rsEtiquetas = std::make_shared<Recordset>();
    const auto var = QMetaType::fromType<QVariant>();
    const auto cur = QMetaType::fromType<Currency>();
    rsEtiquetas->open({QStringLiteral("ID"), QStringLiteral("Cod.Prov"), QStringLiteral("Codigo"), QStringLiteral("Descripcion"),
                       QStringLiteral("Cantidad"), QStringLiteral("Cant. Imprimir")},
                      {QMetaType::fromType<int>(), var, var, var, cur, cur});
    m_etiquetas = nullptr;
    if (!grd) return;
    m_etiquetas = new DocumentGridModel(rsEtiquetas);
    // "Cant. Imprimir" is the one column that can be typed in.
    for (const char* c : {"ID", "Cod.Prov", "Codigo", "Descripcion", "Cantidad"}) m_etiquetas->setLocked(QLatin1String(c));
    m_etiquetas->setRightAligned(QStringLiteral("Cantidad"));
    m_etiquetas->setRightAligned(QStringLiteral("Cant. Imprimir"));
    // A label count that is not a number keeps the value it had.
    m_etiquetas->setCommitCheck([](int, const QString& field, const QVariant& value) {
        if (field.compare(QStringLiteral("Cant. Imprimir"), Qt::CaseInsensitive) != 0) return true;
        double d = 0;
        return parseNumber(CStr(value), &d);
    });
    m_etiquetas->bind(grd);
    grd->setWindowTitle(QStringLiteral("PRODUCTOS"));
    const std::pair<int, int> anchos[] = {{1, 1000}, {2, 1000}, {3, 6100}, {4, 1000}, {5, 1200}};
    for (const auto& [c, twips] : anchos) fitColumnWidth(grd, c, twipsToPixels(twips));
    grd->setColumnHidden(0, true);
}

void clsAppComprasRemito::setRenglonesEtiquetas(int remitoId)
{
    // The table can be filled without a grid, in which case there is no model to refresh at the
    // end.
    if (!rsEtiquetas) IniciaGrillaProductosEtiquetas(nullptr);
    Recordset& t = *rsEtiquetas;
    while (t.RecordCount() > 0) t.removeRow(0);
    Recordset rs = CallProcedureRecordset(QStringLiteral("getRenglonesRemitoCompraByRemId"), {remitoId});
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const Currency cant = moneda(valor(rs, r, "rrcCantidad"));
        // The quantity received goes into both columns, so the default is one label per unit: 25
        // received proposes 25 labels, and the user changes the second figure only. Code and
        // description are cut to 10 and 200 characters.
        t.appendRow(std::vector<QVariant>{CLng(valor(rs, r, "prdProductoId")),
                                          vacio(valor(rs, r, "prpCodigoProveedor")) ? QVariant() : valor(rs, r, "prpCodigoProveedor"),
                                          CStr(valor(rs, r, "prdCodigo")).left(10), CStr(valor(rs, r, "prdNombre")).left(200),
                                          QVariant::fromValue(cant), QVariant::fromValue(cant)});
    }
    t.MoveFirst();
    if (m_etiquetas) m_etiquetas->refresh();
}

// Hands the labels to print to the server and returns the same XML. The server is called even when
// no row asks for a label, with a text built from an empty list.
QString clsAppComprasRemito::setInformeCodigosBarras(int)
{
    QList<QPair<int, int>> lineas;
    if (rsEtiquetas) {
        const Recordset& t = *rsEtiquetas;
        const int cId = col(t, "ID"), cCant = col(t, "Cant. Imprimir");
        for (int r = 0; r < t.RecordCount(); ++r) {
            // numeroServidor() cleans the number and the point is then turned back into a comma
            // for normalizeCopiesText(). A text that is not a whole number makes toInt() give 0,
            // and the row is left out.
            const int n = stock::normalizeCopiesText(numeroServidor(t.at(r, cCant)).replace(QLatin1Char('.'), QLatin1Char(','))).toInt();
            // Rows with less than one copy print nothing, and a count above the limit is lowered
            // to it instead of being refused.
            if (n >= 1) lineas.append({CLng(t.at(r, cId)), std::min(n, stock::kMaxLabelCopies)});
        }
    }
    const QString xml = stock::labelProductsXml(lineas);
    CallProcedureExecute(QStringLiteral("RptEtiquetasProductos"), {xml});
    return xml;
}

// --- Reception files ---------------------------------------------------------------------------------

namespace {
// Both lists of files share these columns and differ only in the caption of the fourth. The order
// must match the texts llenarLegajos() writes.
void columnasLegajo(QTreeWidget* lst, const QString& usuario)
{
    clearListColumns(lst);
    addListColumns(lst, {{QStringLiteral("Nro Legajo"), 1200},
                         {QStringLiteral("Fecha Ingreso"), 1200},
                         {QStringLiteral("Proveedor"), 2200},
                         {usuario, 1200},
                         {QStringLiteral("Sucursal"), 1200},
                         {QStringLiteral("Movimiento"), 2200}});
}
} // namespace

void clsAppComprasRemito::IniciaListViewLegajoTraspaso(QTreeWidget* lst) { columnasLegajo(lst, QStringLiteral("Usuario")); }
void clsAppComprasRemito::IniciaListViewLegajoConfirmar(QTreeWidget* lst)
{
    columnasLegajo(lst, QStringLiteral("Usuario Origen"));
}

// Fills the list for all the file searches. With filtrar, files that already have a destination
// user are left out.
void clsAppComprasRemito::llenarLegajos(QTreeWidget* lst, Recordset& rs, bool filtrar)
{
    lst->clear();
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const QVariant destino = valor(rs, r, "lreUsuarioDestinoId");
        // An empty destination and 0 both mean that there is none, so those files stay; one with
        // destination 7 is skipped.
        if (filtrar && !vacio(destino) && CLng(destino) != 0) continue;
        const QString nro = CStr(valor(rs, r, "lreLegajoRecepcionId"));
        const QVariant mov = valor(rs, r, "lrgDescrip");
        // The key is the file number behind "LJ-", the same prefix the list of orders uses, so a
        // key alone does not tell which list it came from.
        QTreeWidgetItem* it = addListRow(lst, QStringLiteral("LJ-") + nro,
                                         {nro, CStr(valor(rs, r, "lreFechaIngreso")), CStr(valor(rs, r, "proNombre")),
                                          CStr(valor(rs, r, "Propietario")), CStr(valor(rs, r, "sucDescript")),
                                          mov.isNull() ? QString() : CStr(mov)});
        // Files start ticked, unlike the orders in setListaNotaCompraRemito(), so an action on the
        // ticked rows takes in the whole result unless the user unticks some.
        it->setCheckState(0, Qt::Checked);
    }
}

// Keeps 1 and 3 and turns any other action into 2, so 0 and 5 both give 2. Only the search for the
// latest files converts its mode; the others send theirs unchanged.
int clsAppComprasRemito::modoListaUltimos(int vAccion) { return vAccion == 1 ? 1 : vAccion == 3 ? 3 : 2; }

void clsAppComprasRemito::setListaLegajosBuscarUltimos(QTreeWidget* lst, int usuarioId, int cantidad, int modo,
                                                       int sucursalId, int enTransito)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getComprasLegajosUltimos"),
                                          {cantidad, usuarioId, modoListaUltimos(modo), sucursalId});
    // Mode 1 shows files with a destination here even when enTransito is not 1. The test uses the
    // mode as received, before modoListaUltimos() converts it.
    llenarLegajos(lst, rs, modo != 1 && enTransito != 1);
}

void clsAppComprasRemito::setListaLegajosBuscarNumeros(QTreeWidget* lst, int usuarioId, int desde, int hasta, int modo,
                                                       int sucursalId, int enTransito)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getComprasLegajosNumeros"), {desde, hasta, usuarioId, modo, sucursalId});
    // From here on the filter depends on enTransito alone, whatever the mode.
    llenarLegajos(lst, rs, enTransito != 1);
}

void clsAppComprasRemito::setListaLegajosBuscarFechas(QTreeWidget* lst, int usuarioId, const QDate& desde, const QDate& hasta,
                                                      int modo, int sucursalId, int enTransito)
{
    // The limits are sent as text in the layout of toYmd(), as in addRemito().
    Recordset rs = CallProcedureRecordset(QStringLiteral("getComprasLegajosFecha"),
                                          {toYmd(desde), toYmd(hasta), usuarioId, modo, sucursalId});
    llenarLegajos(lst, rs, enTransito != 1);
}

void clsAppComprasRemito::setListaLegajosBuscarNroGuia(QTreeWidget* lst, int usuarioId, const QString& nroGuia, int modo,
                                                       int sucursalId, int enTransito)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getComprasLegajosNroGuia"), {nroGuia, usuarioId, modo, sucursalId});
    llenarLegajos(lst, rs, enTransito != 1);
}

void clsAppComprasRemito::setListaLegajosBuscarNumerosNota(QTreeWidget* lst, int usuarioId, int desde, int hasta, int modo,
                                                           int sucursalId, int enTransito)
{
    // Takes a range as setListaLegajosBuscarNumeros() does, but through a procedure of its own.
    Recordset rs =
        CallProcedureRecordset(QStringLiteral("getComprasLegajosNumerosNota"), {desde, hasta, usuarioId, modo, sucursalId});
    llenarLegajos(lst, rs, enTransito != 1);
}

void clsAppComprasRemito::setListaLegajosBuscarProveedor(QTreeWidget* lst, int usuarioId, int proveedorId, int modo,
                                                         int sucursalId, int enTransito)
{
    Recordset rs =
        CallProcedureRecordset(QStringLiteral("getComprasLegajosProveedor"), {proveedorId, usuarioId, modo, sucursalId});
    llenarLegajos(lst, rs, enTransito != 1);
}

namespace {
// Runs an action on a file and returns the code in the first cell of the answer. No row or an
// empty cell gives 0.
int accionLegajo(const QString& proc, const QVariantList& args)
{
    Recordset rs = CallProcedureRecordset(proc, args);
    if (rs.RecordCount() == 0 || vacio(rs.at(0, 0))) return 0;
    return CLng(rs.at(0, 0));
}
} // namespace

int clsAppComprasRemito::traspasarLegajo(int legajoId, int usuarioDestinoId)
{
    // Sends the file to another user; the code returned can be turned into text with
    // mensajeLegajo().
    return accionLegajo(QStringLiteral("setComprasTraspasarLegajo"), {legajoId, usuarioDestinoId});
}

int clsAppComprasRemito::confirmarTraspasoLegajo(int legajoId)
{
    return accionLegajo(QStringLiteral("setComprasTraspasoLegajoConfirmar"), {legajoId});
}

int clsAppComprasRemito::setfinalizarLegajo(int legajoId)
{
    return accionLegajo(QStringLiteral("setComprasTraspasoLegajoFinalizar"), {legajoId});
}

// Texts for the codes of the three file actions above. A 0, which accionLegajo() gives when the
// server answers nothing, has no case of its own and falls to the last text with its number.
QString clsAppComprasRemito::mensajeLegajo(int codigo)
{
    switch (codigo) {
    case -1: return QStringLiteral("El legajo no existe");
    case -2: return QStringLiteral("El legajo no está en su poder");
    case -3: return QStringLiteral("El legajo no está en tránsito hacia usted");
    case -4: return QStringLiteral("El legajo está en tránsito");
    case -5: return QStringLiteral("El legajo ya fue finalizado");
    case -6: return QStringLiteral("El usuario destino no existe o es el mismo que tiene el legajo");
    case -20: return QStringLiteral("No tiene permiso para esta operación de legajos");
    default: return QStringLiteral("No se pudo completar la operación del legajo (código %1)").arg(codigo);
    }
}

int clsAppComprasRemito::getRemitoIdByLegajoId(int legajoId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getComprasLegajoById"), {legajoId});
    // 0 stands both for a file that does not exist and for one without a receipt; the caller
    // cannot tell them apart.
    if (rs.RecordCount() == 0 || vacio(valor(rs, 0, "rmcRemitoCompraId"))) return 0;
    return CLng(valor(rs, 0, "rmcRemitoCompraId"));
}

} // namespace qv
