/*
 * Turns a supplier's debit note into stored procedure calls and the server's refusals into
 * messages. Storing and changing a note follow the same path: the ticked tax ids go through
 * alicuotas for their rates, then through impuestosXml for the amount of each, so the rates sent
 * are the ones the server gives at that moment. Refusals with a known text are shown here, so a
 * caller reads the answer without showing it again. load leaves what it reads in the public
 * fields, and updateNotaDebito takes the invoice type from inttipodoc, which has to be set before
 * the call.
 */
#include "purchasing/notes/clsAppComprasNotaDeDebito.h"

#include "core/MessageBox.h"
#include "purchasing/notes/NotasCompraComun.h"
#include "core/Numbers.h"
#include "core/Percent.h"
#include "purchasing/ListasBusqueda.h"
#include "core/XmlText.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"

#include <QHeaderView>
#include <QStringList>
#include <QTreeWidget>

namespace qv {

namespace {
// The XML needs a decimal point even where CStr writes a comma: "10,5" becomes "10.5". The swap
// suits only a text without thousands separators.
QString conPunto(double v) { return CStr(v).replace(QLatin1Char(','), QLatin1Char('.')); }
QVariant cur(Currency c) { return QVariant::fromValue(c); }
} // namespace

// The base must already have its discount taken off, because nothing is subtracted here. A base of
// 1000 with a rate of 21 gives a row with Monto "210.00"; the false keeps grouping out of the
// text, which would otherwise read as a second decimal mark. An empty list gives a bare ROOT
// element.
QString clsAppComprasNotaDeDebito::impuestosXml(const QList<QPair<int, double>>& impuestos, double base)
{
    QString s = QStringLiteral("<ROOT>");
    for (const auto& [id, ali] : impuestos)
        s += QStringLiteral("<File  ImpID=\"") + QString::number(id) + QStringLiteral("\" Ali=\"") + conPunto(ali)
             + QStringLiteral("\" Monto=\"")
             // each row to the cent, as the server works it out and stores it
             + formatNumber(percentOf(Currency::fromDouble(base), Currency::fromDouble(ali)), 2, false).replace(QLatin1Char(','), QLatin1Char('.'))
             + QStringLiteral("\"/>");
    return s + QStringLiteral("</ROOT>");
}

// Takes what stands between the first and the second dash of each key, so "CH-45" gives ChequeId
// "45". A key without a dash would give an empty id. The order of the keys and any duplicates are
// kept.
QString clsAppComprasNotaDeDebito::chequesXml(const QStringList& claves)
{
    QString s = QStringLiteral("<ROOT>");
    for (const QString& k : claves)
        s += QStringLiteral("<File ChequeId=\"") + xmlEscape(k.section(QLatin1Char('-'), 1, 1).trimmed()) + QStringLiteral("\"   />");
    return s + QStringLiteral("</ROOT>");
}

// Makes one server call per tax id. An id the server does not know stays in the list with rate 0,
// so it still gets its row in the XML, with an amount of 0.00. The answer has as many entries as
// the input, in the same order.
QList<QPair<int, double>> clsAppComprasNotaDeDebito::alicuotas(const QList<int>& impuestos)
{
    QList<QPair<int, double>> r;
    for (int id : impuestos) {
        Recordset rs = CallProcedureRecordset(QStringLiteral("getAlicuotaImpuesto"), {id});
        r.append({id, rs.RecordCount() > 0 ? CDbl(rs.at(0, 0)) : 0.0});
    }
    return r;
}

// Serves addNotaDebito, updateNotaDebito, setFechas and, for -20 only, Delete. Some numbers mean
// something else in another procedure: -4 in updateNotaDebito and -1 and -2 in Delete have their
// own texts there and must be caught before coming here. A negative code not listed is shown with
// its number; zero and positive answers give an empty text.
QString clsAppComprasNotaDeDebito::mensajeError(int codigo)
{
    switch (codigo) {
    case -1: return QStringLiteral("Error al cargar la nota de débito");
    case -2: return QStringLiteral("Error al cargar la nota de débito: error al cargar un impuesto");
    case -3: return QStringLiteral("Error al cargar el cobro: error al cargar un producto");
    case -4: return QStringLiteral("Error al cargar el cobro: error al cargar la nota de débito");
    case -5: return QStringLiteral("Ya existe una nota de débito de este proveedor con ese número");
    case -6: return QStringLiteral("La caja elegida no es una de sus cajas");
    case -7: return QStringLiteral("Un cheque no fue entregado a este proveedor o ya está rechazado");
    case -8: return QStringLiteral("Un cheque ya está cargado en otra nota de débito");
    case -9: return QStringLiteral("Fecha de IVA no puede ser inferior a la fecha de la nota de débito");
    case -35: return QStringLiteral("No se puede guardar la nota de débito: un descuento es del 100 % o más.");
    case -36: return QStringLiteral("No se puede guardar la nota de débito: el I.V.A. o el total no son los que dan su importe, "
                                    "su bonificación y sus impuestos.");
    case -20: return QStringLiteral("No tiene permiso para realizar esta operación");
    default: return codigo < 0 ? QStringLiteral("Error al cargar la nota de débito: ") + QString::number(codigo) : QString();
    }
}

QString clsAppComprasNotaDeDebito::mensajeModificarNoDisponible()
{
    return QStringLiteral("Una nota de débito de compra guardada no se modifica en esta ventana: no se guardó ningún cambio. "
                          "Para cambiarla, elimínela y cárguela de nuevo.");
}

// The amounts are sent as the caller worked them out; only the tax rows are computed here, from
// subTotal, the amount after discount. The header figures and the rows must therefore agree: the
// server answers -36 when the VAT or the total does not follow from the amount, discount and
// taxes.
int clsAppComprasNotaDeDebito::addNotaDebito(Currency monto, Currency dto, Currency subTotal, Currency impuestos, Currency noGrabado,
                                             Currency retIva, Currency retIngBrut, Currency total, const QString& concepto,
                                             const QDate& fecha, int proveedorId, int tipoFacturaId, const QString& nro,
                                             const QDate& fechaLibroIva, const QStringList& cheques, int cajaId,
                                             const QList<int>& impuestosTildados)
{
    const QString xmlCheques = chequesXml(cheques);
    const QString xmlImp = impuestosXml(alicuotas(impuestosTildados), subTotal.toDouble());
    Command cmd(MainConnection(), QStringLiteral("addCompraNotaDebito"));
    // Shortens the long run of input parameters. It holds cmd by reference, so it is only usable
    // while the command lives.
    auto in = [&](const char* name, int type, int size, const QVariant& value) {
        cmd.addParameter(QLatin1String(name), type, adParamInput, size, value);
    };
    in("prdcPrecioUnitario", adCurrency, 0, cur(monto));
    in("prdcDto", adCurrency, 0, cur(dto));
    in("prdcPrecioUnitarioConDto", adCurrency, 0, cur(subTotal));
    in("pndcTotalIva", adCurrency, 0, cur(impuestos));
    in("pndcNoGrabado", adCurrency, 0, cur(noGrabado));
    in("pndcRetIva", adCurrency, 0, cur(retIva));
    in("pndcRetIngBrut", adCurrency, 0, cur(retIngBrut));
    in("pndcTotal", adCurrency, 0, cur(total));
    in("pndcConcepto", adLongVarWChar, 512, concepto);
    // Dates travel as toYmd text in a parameter of 8 characters; a date written with separators
    // would not fit.
    in("pndcFecha", adVarChar, 8, toYmd(fecha));
    in("pproProveedorId", adInteger, 0, proveedorId);
    in("ptpfTipoFacturaId", adInteger, 0, tipoFacturaId);
    in("XMLImpuestos", adLongVarWChar, 10000, xmlImp);
    // A debit note has a concept and no goods, so its line text is fixed: one line with RengID 0
    // and quantity 1.
    in("strXML", adLongVarWChar, 1073741823, lineaXml());
    in("pndcNroFactura", adVarChar, 50, nro);
    in("pndcFechaLibroIva", adVarChar, 8, toYmd(fechaLibroIva));
    in("XMLCheques", adLongVarWChar, 1073741823, xmlCheques);
    in("pcajCajaId", adInteger, 0, cajaId);
    // The procedure's answer is the new note's id or a negative code. The code is returned even
    // after its message was shown, so the caller can keep its window open.
    const int r = CLng(MainFunctions().GetStoreProcedureRta(cmd));
    if (r < 0) MsgBox(mensajeError(r), vbCritical);
    return r;
}

// Differs from addNotaDebito in taking plain doubles and the discount as a percentage, and in
// working out the discounted base itself.
QVariant clsAppComprasNotaDeDebito::updateNotaDebito(int id, const QDate& fecha, int proveedorId, const QString& nro,
                                                     const QDate& fechaLibroIva, const QString& concepto, double noGrabado,
                                                     double retIva, double retIngBrut, double monto, double dtoPorcentaje,
                                                     const QList<int>& impuestosTildados)
{
    // An amount of 1000 with a discount of 10 gives a base of 900, and a tax of 21 is then charged
    // as 189.00. The full amount and the percentage are what goes to the server; the base serves
    // only the tax rows.
    const double base = monto - monto * dtoPorcentaje / 100;
    const QString xmlImp = impuestosXml(alicuotas(impuestosTildados), base);
    Command cmd(MainConnection(), QStringLiteral("updateCompraNotaDebito"));
    auto in = [&](const char* name, int type, int size, const QVariant& value) {
        cmd.addParameter(QLatin1String(name), type, adParamInput, size, value);
    };
    in("intID", adInteger, 0, id);
    in("dblMonto", adCurrency, 0, cur(Currency::fromDouble(monto)));
    in("nccDto", adCurrency, 0, cur(Currency::fromDouble(dtoPorcentaje)));
    in("nograbado", adCurrency, 0, cur(Currency::fromDouble(noGrabado)));
    in("retiva", adCurrency, 0, cur(Currency::fromDouble(retIva)));
    in("retingbrut", adCurrency, 0, cur(Currency::fromDouble(retIngBrut)));
    in("txtConcepto", adLongVarWChar, 2000, concepto);
    in("dtmFecha", adVarChar, 8, toYmd(fecha));
    in("cliClid", adInteger, 0, proveedorId);
    // The invoice type is no argument of this method but the object's field, which is 0 until
    // someone sets it.
    in("tpfTipoFacturaId", adInteger, 0, inttipodoc);
    in("XMLImpuestos", adLongVarWChar, 10000, xmlImp);
    in("strXML", adLongVarWChar, 10000, lineaXml());
    in("txtNroDoc", adVarChar, 20, nro);
    in("dblFechaIva", adVarChar, 8, toYmd(fechaLibroIva));
    // The answer comes back in this output parameter, so it can only be read after execute.
    cmd.addParameter(QStringLiteral("intNDId"), adInteger, adParamOutput, 0);
    cmd.execute();
    const QVariant r = cmd.outputValue(QStringLiteral("intNDId"));
    // A null answer counts as -1, so a procedure that sets nothing is treated as a refusal and not
    // as note 0.
    const int codigo = r.isNull() ? -1 : CLng(r);
    if (codigo < 0) {
        MsgBox(codigo == -4 ? QStringLiteral("No se puede modificar esta nota de débito, la nota de débito posee un pago")
                            : mensajeError(codigo),
               vbCritical);
        // The empty QVariant is how the caller tells a refusal from an id; the code itself is not
        // passed on.
        return {};
    }
    return codigo;
}

void clsAppComprasNotaDeDebito::setGrillaBuscar(int proveedorId, const QDate& desde, const QDate& hasta, int vAccion)
{
    notascompra::buscarPorAccion(rsNotaDebito, QStringLiteral("Notas de Débitos"), QStringLiteral("ndcNotaDebitoId"), QStringLiteral("getVentasNotaDebitoToEdit"), QStringLiteral("getComprasNotaDebitoToEdit"),
                                 QStringLiteral("getVentasNotaDebitoToPrint"), proveedorId, desde, hasta, vAccion);
}

// No code is read back, unlike in Delete: without an error the call counts as done.
void clsAppComprasNotaDeDebito::anular(int id) { CallProcedureExecute(QStringLiteral("anularComprasNotaDebito"), {id}); }

// The table pointer is null until a first search has filled it, which counts as no notes.
int clsAppComprasNotaDeDebito::getQttyRows() const { return rsNotaDebito ? rsNotaDebito->RecordCount() : 0; }

// A note without cheques still gives a complete ROOT element, because Delete sends this text as a
// parameter in every case.
QString clsAppComprasNotaDeDebito::getChequesXML(int id)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getComprasChequesByNotaDebito"), {id});
    const QStringList tags{QStringLiteral("cheChequeId"), QStringLiteral("crhChequeRechazadoId"), QStringLiteral("cajCajaId")};
    if (rs.RecordCount() == 0) return QStringLiteral("<ROOT></ROOT>");
    return MainFunctions().GeneraXMLRS(rs, tags, {tags[0], tags[1], tags[2]});
}

// The note's cheques are read and sent along with its id, so the list has to be fetched before the
// procedure runs. The codes -1 and -2 have texts of their own here, since mensajeError uses those
// numbers for failures on storing. Other answers are returned without a message.
int clsAppComprasNotaDeDebito::Delete(int id)
{
    Command cmd(MainConnection(), QStringLiteral("deleteComprasNotaDebito"));
    cmd.addParameter(QStringLiteral("NotadebitoId"), adInteger, adParamInput, 0, id);
    cmd.addParameter(QStringLiteral("XMLCheques"), adLongVarWChar, adParamInput, 1073741823, getChequesXML(id));
    const int r = CLng(MainFunctions().GetStoreProcedureRta(cmd));
    if (r == -1)
        MsgBox(QStringLiteral("No se puede eliminar esta nota de débito, la nota de débito posee un pago"), vbCritical);
    else if (r == -2)
        MsgBox(QStringLiteral("No se puede eliminar esta nota de débito, uno de sus cheques está cargado en una nota de débito de venta"),
               vbCritical);
    else if (r == -20)
        MsgBox(mensajeError(r), vbCritical);
    return r;
}

void clsAppComprasNotaDeDebito::load(int id)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getComprasNotaDebito"), {id});
    // An unknown id leaves before the fields are touched.
    if (rs.RecordCount() == 0) return;
    proNombre = CStr(rs[QStringLiteral("proNombre")]);
    tptLetra = CStr(rs[QStringLiteral("tptLetra")]);
    ndcTotal = Currency::fromVariant(rs[QStringLiteral("ndcTotal")]);
    ndcNroFactura = CStr(rs[QStringLiteral("ndcNroFactura")]);
    ndvConcepto = CStr(rs[QStringLiteral("ndcConcepto")]);
    // The test keeps a null column from overwriting the field with an invalid date.
    if (!rs[QStringLiteral("ndcFecha")].isNull()) ndcFecha = rs[QStringLiteral("ndcFecha")].toDate();
    if (!rs[QStringLiteral("ndcFechaLibroIva")].isNull()) ndcFechaLibroIva = rs[QStringLiteral("ndcFechaLibroIva")].toDate();
}

int clsAppComprasNotaDeDebito::setFechas(int id, const QDate& fechaLibroIva, const QDate& fecha, const QString& nro)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("setComprasFechasNotaDebito"), {id, toYmd(fechaLibroIva), toYmd(fecha), nro});
    // The answer is the first column of the first row. No row counts as 0, which shows no message
    // here and which the period panel takes as not stored.
    const int r = rs.RecordCount() > 0 ? CLng(rs.at(0, 0)) : 0;
    if (r < 0) MsgBox(mensajeError(r), vbCritical);
    return r;
}

void clsAppComprasNotaDeDebito::IniciaListaCheques(QTreeWidget* lst)
{
    lst->setColumnCount(7);
    lst->setHeaderLabels({QStringLiteral("Banco"), QStringLiteral("Localidad"), QStringLiteral("Fec. Emisión"), QStringLiteral("Fec. Cobro"),
                          QStringLiteral("Monto"), QStringLiteral("Nro. Cheque"), QStringLiteral("Titular")});
    // At 15 twips to the pixel, 1200 twips make 80 pixels.
    for (int c = 0; c < 7; ++c) lst->setColumnWidth(c, 80);  // 1200 twips
    lst->headerItem()->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
    lst->setRootIsDecorated(false);
    // Has to come after the captions and the fixed widths, since it corrects those widths by the
    // captions.
    purchasing::ensancharColumnas(lst);  // never narrower than a caption ("Fec. Emisión")
}

} // namespace qv
