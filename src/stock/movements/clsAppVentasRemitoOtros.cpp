/*
 * Keeps a delivery note in two in-memory tables, one of product lines and one of package lines,
 * each optionally shown in a grid, and moves it between the window and the server's stored
 * procedures. Starting a grid replaces its table; adding a line starts the table without a grid if
 * there is none yet. Storing and changing a note turn both tables into XML texts, while loading a
 * note appends the stored lines through the same add methods the window uses, so the tables should
 * be started before a load. Deletion and the searches for the latest notes work from server data
 * alone and leave both tables untouched.
 */
#include "stock/movements/clsAppVentasRemitoOtros.h"
#include "stock/movements/ListaColumnas.h"

#include "core/DocumentGridModel.h"
#include "stock/StockGrid.h"
#include "core/Error.h"
#include "core/FormControls.h"
#include "core/MessageBox.h"
#include "core/TablasDocumento.h"
#include "core/Numbers.h"
#include "core/XmlText.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTreeWidget>

namespace qv {

namespace {

using tablas::col;
using tablas::nuevaTabla;
using tablas::get;
using tablas::put;
using tablas::tInt;
// Untyped columns of the note's tables hold any value.
QMetaType tVar() { return QMetaType::fromType<QVariant>(); }

// Appends a row with one empty cell per field, makes it the current one and returns its index, so
// the caller can fill the cells by column name. With two rows already there it returns 2.
int addRow(Recordset& rs)
{
    rs.appendRow(std::vector<QVariant>(size_t(rs.fieldCount())));
    rs.MoveLast();
    return rs.RecordCount() - 1;
}
// The current row of a table; an error when it has none.
int actual(const Recordset& rs)
{
    if (rs.eof() || rs.AbsolutePosition() < 0) throw Error(3021, QStringLiteral("No hay registro actual"));
    return rs.AbsolutePosition();
}

QString formatoImporte(Currency v) { return Format(QVariant::fromValue(v), sessionAmountFormat()); }
// A value of a list text: regional text with every decimal comma as a point.
QString conPunto(const QVariant& v) { return CStr(v).replace(QLatin1Char(','), QLatin1Char('.')); }
// Text for a numeric XML attribute: null or empty gives "0", so the attribute is not left blank,
// and 2,5 gives 2.5. It is meant for numbers only, since conPunto turns every comma into a point.
QString numero(const QVariant& v)
{
    if (v.isNull() || CStr(v).isEmpty()) return QStringLiteral("0");
    return conPunto(v);
}

// Sets widths given in twips by column name. A name the table lacks is skipped, and so is the
// whole call when there is no grid. The field index serves as the grid column, so the grid has to
// show the fields in table order.
void anchos(QTableView* grd, const Recordset& rs, const std::vector<std::pair<QString, int>>& w)
{
    if (!grd) return;
    for (const auto& [name, tw] : w) {
        const int c = rs.fieldIndex(name);
        if (c >= 0) fitColumnWidth(grd, c, twipsToPixels(tw));
    }
}
// Hides columns by name under the same terms as anchos. The hidden fields stay in the table and
// can still be read when the XML is written.
void ocultar(QTableView* grd, const Recordset& rs, const QStringList& names)
{
    if (!grd) return;
    for (const QString& n : names) {
        const int c = rs.fieldIndex(n);
        if (c >= 0) grd->setColumnHidden(c, true);
    }
}

// True for an invalid or null value and for text of nothing but spaces. A zero is not empty,
// because its text is "0"; callers for whom 0 also means "none" test for it separately.
bool vacio(const QVariant& v) { return !v.isValid() || v.isNull() || CStr(v).trimmed().isEmpty(); }

// A quantity as the lines text carries it: no thousands separator, a point for the decimals,
// no trailing zeros (two and a half reads 2.5).
QString cantidadConPunto(const QVariant& v)
{
    // An empty quantity becomes a zero Currency, so the attribute written from it always holds a
    // number.
    const Currency c = vacio(v) ? Currency() : CCur(v);
    return CStr(QVariant::fromValue(c)).replace(QLatin1Char(','), QLatin1Char('.'));
}

// The order matters: llenarLista fills the cells by position, from 0 for "Nro" to 6 for "Estado".
// The size of this list also sets the column count and the range of the alignment loops, so a new
// column needs a matching setText there.
const QStringList kColumnasBusqueda{QStringLiteral("Nro"),     QStringLiteral("Fecha Creación"), QStringLiteral("Fecha Impresión"),
                                    QStringLiteral("Importe"), QStringLiteral("Usuario"),        QStringLiteral("Sucursal"),
                                    QStringLiteral("Estado")};

// Cell text by column name. A column the result lacks and a null value both give an empty string,
// so a search result without some column still fills the list.
QString celda(const Recordset& rs, int row, const QString& name)
{
    const int c = rs.fieldIndex(name);
    if (c < 0) return QString();
    const QVariant v = rs.at(row, c);
    return v.isNull() ? QString() : CStr(v);
}

} // namespace

clsAppVentasRemitoOtros::clsAppVentasRemitoOtros() = default;
clsAppVentasRemitoOtros::~clsAppVentasRemitoOtros() = default;

// Starts an empty product table and, when a grid is given, binds it there. Lines held before are
// dropped, so this belongs before setFormToEditOtros or the first addProducto, not after them.
// With a null grid only the table is made, which is how addProducto uses it.
void clsAppVentasRemitoOtros::IniciaGrillaProductosOtrosRemitos(QTableView* grd)
{
    DeliveryLinesTable = std::make_shared<Recordset>();
    DeliveryLinesTable->open({QStringLiteral("ID"), QStringLiteral("Codigo"), QStringLiteral("Descripcion"), QStringLiteral("Cant.")},
                             {QMetaType::fromType<int>(), QMetaType::fromType<QVariant>(), QMetaType::fromType<QVariant>(),
                              QMetaType::fromType<Currency>()});
    // Cleared before the early return: without a grid, no model of the previous table may remain
    // for addProducto and deleteProducto to refresh.
    m_lines = nullptr;
    if (!grd) return;
    auto* lines = new stock::LineGridModel(DeliveryLinesTable);
    lines->setQuantityFormat(QStringLiteral("Cant."));
    lines->setRightAligned(QStringLiteral("Cant."));
    m_lines = lines;
    // The window deletes a line with the button of column "B".
    m_lines->setButtonColumns({QStringLiteral("B")});
    // Binding comes before the widths and the hiding, because a table view has no columns to size
    // or hide until it has a model.
    m_lines->bind(grd);
    grd->setWindowTitle(QStringLiteral("PRODUCTOS"));
    const Recordset& rs = *DeliveryLinesTable;
    const std::pair<const char*, int> anchos[] = {{"ID", 100}, {"Codigo", 1000}, {"Descripcion", 5300}, {"Cant.", 1000}};
    for (const auto& [name, twips] : anchos) grd->setColumnWidth(col(rs, QLatin1String(name)), twipsToPixels(twips));
    // The four fields take columns 0 to 3, so index 4, the field count, is the button column "B"
    // that follows them.
    grd->setColumnWidth(rs.fieldCount(), twipsToPixels(245));
    grd->setColumnHidden(col(rs, QStringLiteral("ID")), true);
}

// Searches from the first line and makes the first match current, so a deleteProducto right after
// it removes that line. A miss moves past the last row (Move(3) with three lines), so the previous
// current line is lost. With no table or no lines it returns at once and moves nothing.
bool clsAppVentasRemitoOtros::getExistProducById(int intProductoId)
{
    if (!DeliveryLinesTable || DeliveryLinesTable->RecordCount() == 0) return false;
    Recordset& rs = *DeliveryLinesTable;
    const int c = col(rs, QStringLiteral("ID"));
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const QVariant v = rs.at(r, c);
        // The test for an empty id comes first, so a line without one is never converted and
        // cannot match product 0.
        if (!vacio(v) && CLng(v) == intProductoId) {
            rs.Move(r);
            return true;
        }
    }
    rs.Move(rs.RecordCount());
    return false;
}

// Always appends, even when the product already has a line. A caller that wants one line per
// product has to ask getExistProducById first. The new line becomes the current one.
void clsAppVentasRemitoOtros::addProducto(int intProductoId, const QString& strCodigo, const QString& strDescripcion,
                                     double dblCantidad)
{
    if (!DeliveryLinesTable) IniciaGrillaProductosOtrosRemitos(nullptr);
    Recordset& rs = *DeliveryLinesTable;
    // The row is built whole and by column name before it is appended, so the values land
    // correctly whatever the order of the fields.
    std::vector<QVariant> fila(size_t(rs.fieldCount()));
    fila[size_t(col(rs, QStringLiteral("ID")))] = intProductoId;
    fila[size_t(col(rs, QStringLiteral("Codigo")))] = strCodigo;
    fila[size_t(col(rs, QStringLiteral("Descripcion")))] = strDescripcion;
    fila[size_t(col(rs, QStringLiteral("Cant.")))] = QVariant::fromValue(Currency::fromDouble(dblCantidad));
    rs.appendRow(std::move(fila));
    rs.MoveLast();
    if (m_lines) m_lines->refresh();
}

// Removes the current line, the one the last search, addition or move left current. With no table
// or no current line it throws error 3021 and changes nothing.
void clsAppVentasRemitoOtros::deleteProducto()
{
    if (!DeliveryLinesTable) throw Error(3021, QStringLiteral("No hay registro actual"));
    Recordset& rs = *DeliveryLinesTable;
    if (rs.eof() || rs.AbsolutePosition() < 0) throw Error(3021, QStringLiteral("No hay registro actual"));
    rs.removeRow(rs.AbsolutePosition());
    // Keeps the position on an existing line when the last one goes. With three lines and the
    // third removed, position 2 is no longer below the count of 2, so the second line becomes
    // current.
    if (rs.AbsolutePosition() >= rs.RecordCount()) rs.MoveLast();
    if (m_lines) m_lines->refresh();
}

// Writes one File element per line of the table it is given. Product 7 with a quantity of 2,5
// gives ProductoID 7 and Cant 2.5; a missing id is written as 0. A table without lines gives an
// empty ROOT element, the same text the callers send when there is no table.
QString clsAppVentasRemitoOtros::getRenglonesOtrosRemitosXML(const Recordset& rs)
{
    QString out = QStringLiteral("<ROOT>");
    const int id = col(rs, QStringLiteral("ID"));
    const int cant = col(rs, QStringLiteral("Cant."));
    for (int r = 0; r < rs.RecordCount(); ++r)
        out += QStringLiteral("<File  ProductoID=\"") + xmlEscape(vacio(rs.at(r, id)) ? QStringLiteral("0") : CStr(rs.at(r, id)))
               + QStringLiteral("\" Cant=\"") + xmlEscape(cantidadConPunto(rs.at(r, cant))) + QStringLiteral("\" />");
    return out + QStringLiteral("</ROOT>");
}

// Stores a new note from one of two sources: the caller's own lines text when it is not empty,
// otherwise both tables. With the caller's text the tables are ignored, even if they hold lines.
// The procedure's answer is returned as a number without being interpreted, and the tables keep
// their lines afterwards.
int clsAppVentasRemitoOtros::addOtrosRemitos(int intClienteId, int intMotivo, const QString& strNota, Currency curCantBultos,
                                        Currency curValorDeclarado, int intDepositoId, int intTransporteId,
                                        int intProveedorId, int intTipoFacturaId, const QString& strRenglonesXML)
{
    QString renglones, bultos;
    if (!strRenglonesXML.isEmpty()) {
        // A caller that brings its own lines sends no packages.
        renglones = strRenglonesXML;
        bultos = QStringLiteral("<ROOT></ROOT>");
    } else {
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
    // Both texts travel as long wide text with a very large declared size, so no length check
    // precedes them. The update declares a much smaller size and has to check.
    cmd.addParameter(QStringLiteral("RenglonesXML"), adLongVarWChar, adParamInput, 1073741823, renglones);
    cmd.addParameter(QStringLiteral("RengDescripXML"), adLongVarWChar, adParamInput, 1073741823, bultos);
    cmd.addParameter(QStringLiteral("ptpfTipoFacturaId"), adInteger, adParamInput, 0, intTipoFacturaId);
    cmd.addParameter(QStringLiteral("pfvtFacturaVentaId"), adInteger, adParamInput, 0, 0);
    return CLng(MainFunctions().GetStoreProcedureRta(cmd));
}

// Loads a stored note into the window's controls and both tables. Any control may be null and is
// then skipped. The frame is disabled last, and only when the note was found.
void clsAppVentasRemitoOtros::setFormToEditOtros(int intRemitoId, QLineEdit* txtCliente, QLineEdit* txtProveedor,
                                            QLineEdit* txtFecha, QWidget* frame, QLineEdit* txtValorDeclarado,
                                            QComboBox* cboDeposito, QComboBox* cboMotivo, QComboBox* cboTransporte,
                                            QComboBox* cboCliProv)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasRemitoByID"), {intRemitoId});
    // A note the server does not know leaves the window as it was.
    if (rs.RecordCount() == 0) return;
    auto v = [&](const char* n) { return rs.at(0, col(rs, QLatin1String(n))); };
    // An empty id leaves the combo box on its present choice.
    auto elegir = [](QComboBox* cbo, const QVariant& id) {
        if (cbo && !vacio(id)) MainFunctions().setComboBox(cbo, CLng(id));
    };

    // The combo box takes 2 for a customer and 1 for a supplier. An id that is empty or 0 means
    // the note has none. If a row carried both, both names would be filled in and the supplier's
    // choice, made second, would stand.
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

    // Both calls append, so loading a second note without starting the tables again would add its
    // lines to those of the first.
    setGrillaArticulosRemito(intRemitoId);
    setGrillaDescripcion(intRemitoId);
    if (frame) frame->setEnabled(false);
}

// Passes each stored line through addProducto, which makes the table if needed and refreshes the
// grid after every line.
void clsAppVentasRemitoOtros::setGrillaArticulosRemito(int intRemitoId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getRenglonesProductosRemitoVentaByRemitoId"), {intRemitoId});
    for (int r = 0; r < rs.RecordCount(); ++r)
        addProducto(CLng(rs.at(r, col(rs, QStringLiteral("prdProductoId")))), CStr(rs.at(r, col(rs, QStringLiteral("codigo")))),
                    CStr(rs.at(r, col(rs, QStringLiteral("prdNombre")))), CDbl(rs.at(r, col(rs, QStringLiteral("rrvCantidad")))));
}

// Sends both tables whole together with the fields read from the form, so the tables must hold the
// complete note and not just the changed lines. Returns the number the procedure leaves in
// intOutId, or 0 after a refusal for length.
int clsAppVentasRemitoOtros::updOtrosRemitos(QWidget* frm, int intRemitoId)
{
    const QString renglones = DeliveryLinesTable ? getRenglonesOtrosRemitosXML(*DeliveryLinesTable) : QStringLiteral("<ROOT></ROOT>");
    const QString campos = MainFunctions().getXMLForm(frm);
    const QString bultos = getRengDescpXML();
    // The procedure takes each text up to its declared size; a longer one is refused whole
    // rather than stored cut short.
    if (renglones.size() > kMaxTextoOtrosRemitos || campos.size() > kMaxTextoOtrosRemitos
        || bultos.size() > kMaxTextoOtrosRemitos) {
        MsgBox(QStringLiteral("El remito no se puede guardar: sus productos, bultos o datos superan los %1 caracteres "
                              "que admite. Divida los productos en dos remitos o acorte la nota.")
                   .arg(kMaxTextoOtrosRemitos),
               vbCritical, programName());
        // No command has been built at this point, so the refused note has sent nothing to the
        // server, and the tables and the form still hold what was entered.
        return 0;
    }
    Command cmd(MainConnection(), QStringLiteral("updateVentasOtrosRemitos"));
    cmd.addParameter(QStringLiteral("CamposXML"), adVarChar, adParamInput, kMaxTextoOtrosRemitos, campos);
    cmd.addParameter(QStringLiteral("RenglonesXML"), adVarChar, adParamInput, kMaxTextoOtrosRemitos, renglones);
    cmd.addParameter(QStringLiteral("RengDescripXML"), adVarChar, adParamInput, kMaxTextoOtrosRemitos, bultos);
    cmd.addParameter(QStringLiteral("intRemitoId"), adInteger, adParamInput, 0, intRemitoId);
    // An output parameter: its value can be read only once the command has been executed.
    cmd.addParameter(QStringLiteral("intOutId"), adInteger, adParamOutput, 0);
    cmd.execute();
    return CLng(cmd.outputValue(QStringLiteral("intOutId")));
}

int clsAppVentasRemitoOtros::getProductosCount() const { return DeliveryLinesTable ? DeliveryLinesTable->RecordCount() : 0; }

// ---------------------------------------------------------------------------------------------
// Package lines.

void clsAppVentasRemitoOtros::IniciaGrillaDetalleRemito(QTableView* grd)
{
    // "Descripcion" is the only field the grid shows. The quantities and the two ids stay in the
    // table for getRengDescpXML. Any package lines held before are dropped.
    PackageLinesTable = nuevaTabla({QStringLiteral("ID"), QStringLiteral("Descripcion"), QStringLiteral("CantidadBulto"),
                                    QStringLiteral("CantidadUnidad"), QStringLiteral("bulBultoId"),
                                    QStringLiteral("uemUnidadEmpaqueId")},
                                   {tInt(), tVar(), tVar(), tVar(), tInt(), tInt()});
    // As with the product grid, cleared first so that a start without a grid keeps no model of the
    // old table.
    m_packages = nullptr;
    if (!grd) return;
    m_packages = new DocumentGridModel(PackageLinesTable);
    m_packages->setLocked(QStringLiteral("ID"));
    m_packages->setLocked(QStringLiteral("Descripcion"));
    m_packages->setButtonColumns({QStringLiteral("E")});
    m_packages->bind(grd);
    grd->setWindowTitle(QStringLiteral("DETALLE"));
    const Recordset& rs = *PackageLinesTable;
    anchos(grd, rs, {{QStringLiteral("ID"), 100}, {QStringLiteral("Descripcion"), 9000}});
    // Six fields take columns 0 to 5, so index 6 is the button column "E".
    grd->setColumnWidth(rs.fieldCount(), twipsToPixels(245));
    ocultar(grd, rs, {QStringLiteral("ID"), QStringLiteral("CantidadBulto"), QStringLiteral("CantidadUnidad"),
                      QStringLiteral("bulBultoId"), QStringLiteral("uemUnidadEmpaqueId")});
}

// Appends a package line and composes its visible text. "Caja" with unit id 3, quantity 12 and
// "Unidades" reads "Caja 12 Unidades"; with unit id 0 the description is kept as given. The number
// of packages is stored in "CantidadBulto" and does not appear in the text. "ID" is left empty.
void clsAppVentasRemitoOtros::addDescripRemito(double dblCantEmpaque, const QString& strDescripEmpaque, int intEmpaqueId,
                                          int intUnidadId, double dblCantUnidad, const QString& strDescripUnidad)
{
    if (!PackageLinesTable) IniciaGrillaDetalleRemito(nullptr);
    Recordset& rs = *PackageLinesTable;
    const int r = addRow(rs);
    QString descripcion = strDescripEmpaque;
    if (intUnidadId != 0) descripcion += QLatin1Char(' ') + CStr(dblCantUnidad) + QLatin1Char(' ') + strDescripUnidad;
    put(rs, r, QStringLiteral("Descripcion"), descripcion);
    put(rs, r, QStringLiteral("CantidadBulto"), dblCantEmpaque);
    put(rs, r, QStringLiteral("bulBultoId"), intEmpaqueId);
    put(rs, r, QStringLiteral("CantidadUnidad"), dblCantUnidad);
    put(rs, r, QStringLiteral("uemUnidadEmpaqueId"), intUnidadId);
    if (m_packages) m_packages->refresh();
}

void clsAppVentasRemitoOtros::deleteDescrip()
{
    Recordset& rs = *PackageLinesTable;
    // actual throws error 3021 when no package line is current, before anything is removed. The
    // position is then corrected as in deleteProducto.
    rs.removeRow(actual(rs));
    if (rs.AbsolutePosition() >= rs.RecordCount()) rs.MoveLast();
    if (m_packages) m_packages->refresh();
}

// The stored description is used as it is: unit id 0 keeps addDescripRemito from adding a quantity
// and unit to it. A loaded package line therefore holds 0 for both ids and for the unit quantity,
// and getRengDescpXML writes those zeros.
void clsAppVentasRemitoOtros::setGrillaDescripcion(int intId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getRenglonesDescripcionRemito"), {intId});
    for (int r = 0; r < rs.RecordCount(); ++r)
        addDescripRemito(CDbl(get(rs, r, QStringLiteral("rdrCantidadBulto"))), CStr(get(rs, r, QStringLiteral("rdrDescrip"))), 0,
                         0, 0, QString());
}

// Writes the package lines for both storing and changing a note. Numbers go through numero, so an
// empty cell reads 0 and a decimal comma becomes a point; the description is only escaped. Without
// a table the result is an empty ROOT element.
QString clsAppVentasRemitoOtros::getRengDescpXML() const
{
    QString out = QStringLiteral("<ROOT>");
    if (PackageLinesTable) {
        const Recordset& rs = *PackageLinesTable;
        for (int r = 0; r < rs.RecordCount(); ++r) {
            // The description is written as typed: a comma in it is text, not a decimal comma.
            out += QStringLiteral("<File  pbulBultoId=\"") + numero(get(rs, r, QStringLiteral("bulBultoId")))
                   + QStringLiteral("\" pCantidadBulto=\"") + numero(get(rs, r, QStringLiteral("CantidadBulto")))
                   + QStringLiteral("\" puemUnidadEmpaqueId=\"") + numero(get(rs, r, QStringLiteral("uemUnidadEmpaqueId")))
                   + QStringLiteral("\" pCantidadUnidad=\"") + numero(get(rs, r, QStringLiteral("CantidadUnidad")))
                   + QStringLiteral("\" Descripcion=\"") + xmlEscape(CStr(get(rs, r, QStringLiteral("Descripcion"))))
                   + QStringLiteral("\" />");
        }
    }
    return out + QStringLiteral("</ROOT>");
}

// Asks the server about a stored note and does not look at the package table, so lines not yet
// saved do not count. An answer without rows gives 0.
int clsAppVentasRemitoOtros::getQttyRengDesc(int intRemId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getQttyRengDesc"), {intRemId});
    return rs.RecordCount() > 0 ? CLng(get(rs, 0, QStringLiteral("qty"))) : 0;
}

// ---------------------------------------------------------------------------------------------
// Stored notes: deletion.

QString clsAppVentasRemitoOtros::getRenglonesRemitosXML(int intRemitoId)
{
    // The lines come from the server and not from DeliveryLinesTable, so a note can be deleted
    // without being loaded, and unsaved changes in the window have no effect. The attribute names
    // differ from those of getRenglonesOtrosRemitosXML, so the two texts are not interchangeable.
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasRenglonesRemitoByRemId"), {intRemitoId});
    QString out = QStringLiteral("<ROOT>");
    for (int r = 0; r < rs.RecordCount(); ++r)
        out += QStringLiteral("<File  vrrcCantidad=\"") + xmlEscape(conPunto(get(rs, r, QStringLiteral("rrvCantidad"))))
               + QStringLiteral("\" vprdProductoId=\"") + xmlEscape(conPunto(get(rs, r, QStringLiteral("prdProductoId"))))
               + QStringLiteral("\" />");
    return out + QStringLiteral("</ROOT>");
}

// Deletes a stored note in two steps: its lines are read from the server as XML, then handed to
// the deleting procedure with the note's id. The codes -1, -2 and -20 show a message here; any
// other result is returned without one, so the caller must judge it.
int clsAppVentasRemitoOtros::deleteRemito(int intRemitoId, int pNoValidaFactura)
{
    const QString xml = getRenglonesRemitosXML(intRemitoId);
    Recordset rs = CallProcedureRecordset(QStringLiteral("deleteVentasRemito"), {xml, intRemitoId, pNoValidaFactura});
    // The result is the first cell of the first row. An answer without rows counts as 0.
    const int res = rs.RecordCount() > 0 ? CLng(rs.at(0, 0)) : 0;
    if (res == -1)
        MsgBox(QStringLiteral("No puede eliminar este remito, El remito ya fue impreso"), vbCritical, programName());
    else if (res == -2)
        MsgBox(QStringLiteral("No puede eliminar este remito, El remito posee una factura"), vbCritical, programName());
    else if (res == -20)
        MsgBox(QStringLiteral("No tiene permiso para realizar esta operación."), vbCritical, programName());
    return res;
}

// ---------------------------------------------------------------------------------------------
// The latest notes of a customer or a supplier.

// One item per row, in the order returned; the supplier search leaves "Estado" empty.
void clsAppVentasRemitoOtros::llenarLista(QTreeWidget* lst, const Recordset& rs, bool conEstado)
{
    lst->clear();
    for (int i = 0; i < rs.RecordCount(); ++i) {
        // Created with the list as parent, the item is appended to it and belongs to it, so
        // clear() deletes it.
        auto* it = new QTreeWidgetItem(lst);
        // The key that identifies the row: note 15 with tpfTipoFacturaId 3 gives "NP-15-3". It is
        // kept as data of column 0, apart from the visible number, which may be missing.
        it->setData(0, Qt::UserRole, QStringLiteral("NP-%1-%2").arg(celda(rs, i, QStringLiteral("rmvRemitoVentaId")),
                                                                     celda(rs, i, QStringLiteral("tpfTipoFacturaId"))));
        // A note not numbered yet (numbered when printed) is named so, never 0 or a blank.
        const QString nro = celda(rs, i, QStringLiteral("rmvNroFactura")).trimmed();
        it->setText(0, nro.isEmpty() || nro == QLatin1String("0") ? QStringLiteral("sin número") : nro);
        it->setText(1, celda(rs, i, QStringLiteral("audFecCrea")));
        it->setText(2, celda(rs, i, QStringLiteral("rmvFechaImpresion")));
        it->setText(3, formatoImporte(CCur(rs.at(i, col(rs, QStringLiteral("rmvValor"))))));
        it->setText(4, celda(rs, i, QStringLiteral("audUser")));
        it->setText(5, celda(rs, i, QStringLiteral("sucDescript")));
        if (conEstado) it->setText(6, celda(rs, i, QStringLiteral("motDescrip")));
        // Starts at 1: the number in column 0 keeps its default alignment, matching the headings
        // set by IniciaListaRemitos.
        for (int c = 1; c < kColumnasBusqueda.size(); ++c) it->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    stock::ensancharColumnas(lst);
    // The first row is chosen only once the list is complete, so a handler of the selection change
    // finds every row in place. An empty list has no item to choose.
    if (lst->topLevelItemCount() > 0) lst->setCurrentItem(lst->topLevelItem(0));
}

// Prepares the columns and headings. It has to run before the first search, since llenarLista
// fills cells but creates no columns. Later searches clear only the rows, so once per list is
// enough.
void clsAppVentasRemitoOtros::IniciaListaRemitos(QTreeWidget* lst)
{
    lst->clear();
    lst->setColumnCount(kColumnasBusqueda.size());
    lst->setHeaderLabels(kColumnasBusqueda);
    for (int c = 0; c < kColumnasBusqueda.size(); ++c) {
        lst->setColumnWidth(c, twipsToPixels(1400));
        if (c > 0) lst->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    lst->setRootIsDecorated(false);
    lst->setAllColumnsShowFocus(true);
    lst->setFrameShape(QFrame::Box);
}

void clsAppVentasRemitoOtros::setGrillaBuscarClienteUltimo(int intClienteId, int intCant, int intMotivo, int intAccion,
                                                      int intSucursal, QTreeWidget* lst)
{
    // Emptied before the query as well as in llenarLista, so if the call throws, no rows of the
    // previous search stay on view.
    lst->clear();
    // The procedure takes the branch before the action.
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasRemitosClientesUltimos"),
                                          {intClienteId, intCant, intMotivo, intSucursal, intAccion});
    llenarLista(lst, rs, true);
}

// Fills the same list as the customer search, but its procedure takes no branch and the flag goes
// last.
void clsAppVentasRemitoOtros::setGrillaBuscarProveedorUltimo(int intProveedorId, int intCant, int intMotivo, int intFlag,
                                                        QTreeWidget* lst)
{
    lst->clear();
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasRemitosProveedorUltimos"),
                                          {intProveedorId, intCant, intMotivo, intFlag});
    llenarLista(lst, rs, false);
}

} // namespace qv
