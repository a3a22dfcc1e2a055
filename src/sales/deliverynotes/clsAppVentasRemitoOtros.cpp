// Other delivery notes of clsAppVentasRemito: outgoing notes that do not come from a sales order.
#include "sales/deliverynotes/clsAppVentasRemito.h"

#include "core/Error.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/XmlText.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "sales/invoices/TablasDocumento.h"
#include "core/DocumentGridModel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

namespace qv {

namespace {

using tablas::col;

// Blank text counts as empty, along with invalid and null values. A zero does not, because its
// text is "0", so ids that use 0 for none need their own test, as in setFormToEditOtros.
bool vacio(const QVariant& v) { return !v.isValid() || v.isNull() || CStr(v).trimmed().isEmpty(); }

// A quantity as the lines text carries it: no thousands separator, a point for the decimals,
// no trailing zeros (two and a half reads 2.5).
QString cantidadConPunto(const QVariant& v)
{
    // An empty quantity goes out as zero, so CCur is not asked to convert a blank value.
    const Currency c = vacio(v) ? Currency() : CCur(v);
    return CStr(QVariant::fromValue(c)).replace(QLatin1Char(','), QLatin1Char('.'));
}

} // namespace

// Starts an empty lines table each time, so lines entered before are no longer in
// DeliveryLinesTable. With a null grid it builds just the table, which is how addProducto gets one
// when no window has prepared it.
void clsAppVentasRemito::IniciaGrillaProductosOtrosRemitos(QTableView* grd)
{
    DeliveryLinesTable = std::make_shared<Recordset>();
    DeliveryLinesTable->open({QStringLiteral("ID"), QStringLiteral("Codigo"), QStringLiteral("Descripcion"), QStringLiteral("Cant.")},
                             {QMetaType::fromType<int>(), QMetaType::fromType<QVariant>(), QMetaType::fromType<QVariant>(),
                              QMetaType::fromType<Currency>()});
    // Cleared before the early return: without a grid, m_lines would otherwise keep pointing at a
    // model built on the previous table, and later refreshes would go to that one.
    m_lines = nullptr;
    if (!grd) return;
    m_lines = new DocumentGridModel(DeliveryLinesTable);
    // The window deletes a line with the button of column "B".
    m_lines->setButtonColumns({QStringLiteral("B")});
    m_lines->bind(grd);
    grd->setWindowTitle(QStringLiteral("PRODUCTOS"));
    const Recordset& rs = *DeliveryLinesTable;
    const std::pair<const char*, int> anchos[] = {{"ID", 100}, {"Codigo", 1000}, {"Descripcion", 5300}, {"Cant.", 1000}};
    for (const auto& [name, twips] : anchos) grd->setColumnWidth(col(rs, QLatin1String(name)), twipsToPixels(twips));
    // The index one past the last field is the button column "B", which the grid has but the table
    // lacks: with four fields, 0 to 3, it is column 4.
    grd->setColumnWidth(rs.fieldCount(), twipsToPixels(245));
    // Hidden but still needed: the duplicate search and the lines XML both read the product id
    // from this column.
    grd->setColumnHidden(col(rs, QStringLiteral("ID")), true);
}

// Besides answering, the search moves the current row, and deleteProducto acts on that row. With
// no table or no lines it returns false and moves nothing.
bool clsAppVentasRemito::getExistProducById(int intProductoId)
{
    if (!DeliveryLinesTable || DeliveryLinesTable->RecordCount() == 0) return false;
    Recordset& rs = *DeliveryLinesTable;
    const int c = col(rs, QStringLiteral("ID"));
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const QVariant v = rs.at(r, c);
        if (!vacio(v) && CLng(v) == intProductoId) {
            // The first match becomes the current line, so a caller can go on to change or delete
            // it.
            rs.Move(r);
            return true;
        }
    }
    // A failed search leaves the position after the last row (3 for rows 0 to 2), so no line that
    // merely happened to be current is taken for the one looked for.
    rs.Move(rs.RecordCount());
    return false;
}

// Appends without looking for the product first, so adding the same id twice gives two lines; a
// caller that wants one line per product asks getExistProducById beforehand.
void clsAppVentasRemito::addProducto(int intProductoId, const QString& strCodigo, const QString& strDescripcion,
                                     double dblCantidad)
{
    if (!DeliveryLinesTable) IniciaGrillaProductosOtrosRemitos(nullptr);
    Recordset& rs = *DeliveryLinesTable;
    // The row is sized from the table and filled by field name, so it does not depend on the order
    // in which the columns were declared.
    std::vector<QVariant> fila(size_t(rs.fieldCount()));
    fila[size_t(col(rs, QStringLiteral("ID")))] = intProductoId;
    fila[size_t(col(rs, QStringLiteral("Codigo")))] = strCodigo;
    fila[size_t(col(rs, QStringLiteral("Descripcion")))] = strDescripcion;
    // The column holds Currency, so a quantity keeps at most four decimals.
    fila[size_t(col(rs, QStringLiteral("Cant.")))] = QVariant::fromValue(Currency::fromDouble(dblCantidad));
    rs.appendRow(std::move(fila));
    // The new line becomes the current one, the line deleteProducto would remove next.
    rs.MoveLast();
    if (m_lines) m_lines->refresh();
}

// Removes the current line. A missing table and a position on no row both raise error 3021, so the
// caller must have a line selected.
void clsAppVentasRemito::deleteProducto()
{
    if (!DeliveryLinesTable) throw Error(3021, QStringLiteral("No hay registro actual"));
    Recordset& rs = *DeliveryLinesTable;
    if (rs.eof() || rs.AbsolutePosition() < 0) throw Error(3021, QStringLiteral("No hay registro actual"));
    rs.removeRow(rs.AbsolutePosition());
    // Keeps the position on a row after the last line goes: with three lines and position 2,
    // removal leaves two, 2 >= 2 holds, and the position moves to row 1.
    if (rs.AbsolutePosition() >= rs.RecordCount()) rs.MoveLast();
    if (m_lines) m_lines->refresh();
}

// Only the product id and the quantity travel, one element per line; code and description are for
// display. An id of 15 with two and a half units gives ProductoID 15 and Cant 2.5. A table without
// rows gives just the empty root.
QString clsAppVentasRemito::getRenglonesOtrosRemitosXML(const Recordset& rs)
{
    QString out = QStringLiteral("<ROOT>");
    const int id = col(rs, QStringLiteral("ID"));
    const int cant = col(rs, QStringLiteral("Cant."));
    for (int r = 0; r < rs.RecordCount(); ++r)
        out += QStringLiteral("<File  ProductoID=\"") + xmlEscape(vacio(rs.at(r, id)) ? QStringLiteral("0") : CStr(rs.at(r, id)))
               + QStringLiteral("\" Cant=\"") + xmlEscape(cantidadConPunto(rs.at(r, cant))) + QStringLiteral("\" />");
    return out + QStringLiteral("</ROOT>");
}

// Stores a new note and returns the procedure's answer as a number, without interpreting it or
// showing a message; that is left to the caller.
int clsAppVentasRemito::addOtrosRemitos(int intClienteId, int intMotivo, const QString& strNota, Currency curCantBultos,
                                        Currency curValorDeclarado, int intDepositoId, int intTransporteId,
                                        int intProveedorId, int intTipoFacturaId, const QString& strRenglonesXML)
{
    QString renglones, bultos;
    if (!strRenglonesXML.isEmpty()) {
        // A caller that brings its own lines sends no packages.
        renglones = strRenglonesXML;
        bultos = QStringLiteral("<ROOT></ROOT>");
    } else {
        // A missing table is sent as a root without lines, the same text an empty table produces.
        renglones = DeliveryLinesTable ? getRenglonesOtrosRemitosXML(*DeliveryLinesTable) : QStringLiteral("<ROOT></ROOT>");
        bultos = getRengDescpXML();
    }
    Command cmd(MainConnection(), QStringLiteral("addVentasOtrosRemitos"));
    cmd.addParameter(QStringLiteral("pcliClienteId"), adInteger, adParamInput, 0, intClienteId);
    cmd.addParameter(QStringLiteral("prmvTipo"), adInteger, adParamInput, 0, intMotivo);
    cmd.addParameter(QStringLiteral("prmvNota"), adVarChar, adParamInput, 512, strNota);
    cmd.addParameter(QStringLiteral("prmvCantidadBultos"), adCurrency, adParamInput, 0, QVariant::fromValue(curCantBultos));
    cmd.addParameter(QStringLiteral("prmvValor"), adCurrency, adParamInput, 0, QVariant::fromValue(curValorDeclarado));
    cmd.addParameter(QStringLiteral("pdepDepositoId"), adInteger, adParamInput, 0, intDepositoId);
    cmd.addParameter(QStringLiteral("prmvTransporteId"), adInteger, adParamInput, 0, intTransporteId);
    cmd.addParameter(QStringLiteral("prmvProveedorId"), adInteger, adParamInput, 0, intProveedorId);
    // Both texts go as long text here, so this method has no length check like the one
    // updOtrosRemitos makes for its varchar parameters.
    cmd.addParameter(QStringLiteral("RenglonesXML"), adLongVarWChar, adParamInput, 1073741823, renglones);
    cmd.addParameter(QStringLiteral("RengDescripXML"), adLongVarWChar, adParamInput, 1073741823, bultos);
    cmd.addParameter(QStringLiteral("ptpfTipoFacturaId"), adInteger, adParamInput, 0, intTipoFacturaId);
    cmd.addParameter(QStringLiteral("pfvtFacturaVentaId"), adInteger, adParamInput, 0, 0);
    return CLng(MainFunctions().GetStoreProcedureRta(cmd));
}

// Fills the window from a stored note. Any widget may be null and is then skipped. The note's
// lines are appended to the current table, so it must be empty beforehand or old lines mix with
// the loaded ones.
void clsAppVentasRemito::setFormToEditOtros(int intRemitoId, QLineEdit* txtCliente, QLineEdit* txtProveedor,
                                            QLineEdit* txtFecha, QWidget* frame, QLineEdit* txtValorDeclarado,
                                            QComboBox* cboDeposito, QComboBox* cboMotivo, QComboBox* cboTransporte,
                                            QComboBox* cboCliProv)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasRemitoByID"), {intRemitoId});
    // A note the server does not know leaves the window as it was.
    if (rs.RecordCount() == 0) return;
    auto v = [&](const char* n) { return rs.at(0, col(rs, QLatin1String(n))); };
    // An empty id leaves the combo on whatever it had selected.
    auto elegir = [](QComboBox* cbo, const QVariant& id) {
        if (cbo && !vacio(id)) MainFunctions().setComboBox(cbo, CLng(id));
    };

    // An id of 0 means no customer, just like an empty one. Choice 2 of cboCliProv stands for the
    // customer and 1 for the supplier; if a note carried both ids, both names would be filled and
    // the combo would end on 1, since the supplier is handled last.
    if (!vacio(v("cliClienteId")) && CLng(v("cliClienteId")) != 0) {
        elegir(cboCliProv, 2);
        if (txtCliente) txtCliente->setText(CStr(v("cliNombre")));
    }
    if (!vacio(v("rmvProveedorId")) && CLng(v("rmvProveedorId")) != 0) {
        elegir(cboCliProv, 1);
        if (txtProveedor) txtProveedor->setText(CStr(v("proNombre")));
    }
    elegir(cboDeposito, v("depDepositoId"));
    elegir(cboMotivo, v("rmvTipo"));
    elegir(cboTransporte, v("rmvTransporteId"));
    if (txtValorDeclarado) txtValorDeclarado->setText(vacio(v("rmvValor")) ? QStringLiteral("0") : CStr(v("rmvValor")));
    if (txtFecha) txtFecha->setText(vacio(v("rmvFecha")) ? QString() : formatDate(v("rmvFecha").toDate()));

    setGrillaArticulosRemito(intRemitoId);
    setGrillaDescripcion(intRemitoId);
    // Disabling the frame also disables the widgets inside it, so the user cannot edit them. A
    // note that was not found returns earlier and leaves the frame as it was.
    if (frame) frame->setEnabled(false);
}

// Loads through addProducto, which creates the table if needed and refreshes the grid per line.
// Nothing is cleared first, so a second call for the same note doubles its lines.
void clsAppVentasRemito::setGrillaArticulosRemito(int intRemitoId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getRenglonesProductosRemitoVentaByRemitoId"), {intRemitoId});
    for (int r = 0; r < rs.RecordCount(); ++r)
        addProducto(CLng(rs.at(r, col(rs, QStringLiteral("prdProductoId")))), CStr(rs.at(r, col(rs, QStringLiteral("codigo")))),
                    CStr(rs.at(r, col(rs, QStringLiteral("prdNombre")))), CDbl(rs.at(r, col(rs, QStringLiteral("rrvCantidad")))));
}

// Sends the full set of current lines and packages, not just the changes, together with the form's
// fields as XML. Returns the procedure's intOutId, or 0 when a text is too long.
int clsAppVentasRemito::updOtrosRemitos(QWidget* frm, int intRemitoId)
{
    const QString renglones = DeliveryLinesTable ? getRenglonesOtrosRemitosXML(*DeliveryLinesTable) : QStringLiteral("<ROOT></ROOT>");
    const QString campos = MainFunctions().getXMLForm(frm);
    const QString bultos = getRengDescpXML();
    // The procedure takes each text up to its declared size; a longer one is refused whole
    // rather than stored cut short.
    if (renglones.size() > kMaxTextoOtrosRemitos || campos.size() > kMaxTextoOtrosRemitos
        || bultos.size() > kMaxTextoOtrosRemitos) {
        // Reached before any command is built, so a refused note sends nothing to the server. A
        // text of exactly the limit still passes; one character more in any of the three refuses
        // the whole save.
        MsgBox(QStringLiteral("El remito no se puede guardar: sus productos, bultos o datos superan los %1 caracteres "
                              "que admite. Divida los productos en dos remitos o acorte la nota.")
                   .arg(kMaxTextoOtrosRemitos),
               vbCritical, programName());
        return 0;
    }
    Command cmd(MainConnection(), QStringLiteral("updateVentasOtrosRemitos"));
    cmd.addParameter(QStringLiteral("CamposXML"), adVarChar, adParamInput, kMaxTextoOtrosRemitos, campos);
    cmd.addParameter(QStringLiteral("RenglonesXML"), adVarChar, adParamInput, kMaxTextoOtrosRemitos, renglones);
    cmd.addParameter(QStringLiteral("RengDescripXML"), adVarChar, adParamInput, kMaxTextoOtrosRemitos, bultos);
    cmd.addParameter(QStringLiteral("intRemitoId"), adInteger, adParamInput, 0, intRemitoId);
    // An output parameter: it has no value until the command has run, so it is read after execute.
    cmd.addParameter(QStringLiteral("intOutId"), adInteger, adParamOutput, 0);
    cmd.execute();
    return CLng(cmd.outputValue(QStringLiteral("intOutId")));
}

} // namespace qv
