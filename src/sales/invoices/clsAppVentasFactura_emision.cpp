/*
 * Reads, stores and explains the numbers of sales documents, and lists those documents in a tree.
 * The two number lookups share one helper that takes a single column from a procedure's first row.
 * Storing a number sends the amounts as text, runs the command with at most one repeat after a
 * lost connection, and turns a result of 0 or below into a message. The list needs its columns set
 * up before it is filled, because the filling step takes the column count from the widget. None of
 * these functions touches the object's fields: everything comes in as arguments and leaves as a
 * result or as rows.
 */
#include "sales/invoices/clsAppVentasFactura.h"

#include "core/Error.h"
#include "core/MessageBox.h"
#include "core/DocumentGridModel.h"
#include "core/Numbers.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "core/modConectErrors.h"
#include "sales/orders/LetrasCliente.h"

#include <QHeaderView>
#include <QSet>
#include <QTreeWidget>

namespace qv {

namespace {

// Gives an invalid QVariant when the procedure returns no rows, so a caller must test the value
// before converting it to a number. Rows after the first are ignored.
QVariant primerCampo(const QString& procedure, const QVariantList& args, const char* field)
{
    Recordset rs = CallProcedureRecordset(procedure, args);
    if (rs.RecordCount() == 0) return {};
    rs.MoveFirst();
    return rs.value(QLatin1String(field));
}

// Null is turned into empty text here, before CStr sees it, so a missing column leaves a blank
// cell.
QString celda(const QVariant& v) { return v.isNull() ? QString() : CStr(v); }

} // namespace

QVariant clsAppVentasFactura::getNroDoc(int intDocId, int intTipoDoc, const QString& strDoc)
{
    return primerCampo(QStringLiteral("getVentasNroDocByDocId"), {intDocId, intTipoDoc, strDoc}, "NroFac");
}

// The number is a proposal until setNroFactura stores it; if another document has taken it
// meanwhile, that call answers -16.
QVariant clsAppVentasFactura::getNroFactura(int intFacId, int intTipoDoc, const QString& strDoc, int intPtoVta)
{
    return primerCampo(QStringLiteral("getVentasNroFactura"), {intFacId, intTipoDoc, strDoc, intPtoVta}, "NroFac");
}

QString clsAppVentasFactura::montoTexto(Currency monto)
{
    // The system's plain conversion (decimal comma, no grouping), every comma written as a point.
    QString t = CStr(QVariant::fromValue(monto.toDouble()));
    // Replacing every comma is right only because the text has no grouping: 1234,5 becomes 1234.5,
    // while a grouped 1.234,5 would end up with two points.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t;
}

// Codes -1 to -15 share the collection prefix, while the refusals from -16 on stand alone. Zero
// and any code without a case get the general text at the end.
QString clsAppVentasFactura::mensajeNroFactura(int code)
{
    const QString pre = QStringLiteral("Error al cargar el cobro: ");
    switch (code) {
    case -1: return pre + QStringLiteral("error al cargar el cobro");
    case -2: return pre + QStringLiteral("se modificó el importe a cobrar");
    case -3: return pre + QStringLiteral("monto de recibo insuficiente para cancelar el cobro");
    case -4: return pre + QStringLiteral("error al cargar un detalle de cobro");
    case -5: return pre + QStringLiteral("error al cargar el movimiento en la caja");
    case -6: return pre + QStringLiteral("monto de nota de credito insuficiente para cancelar el cobro");
    case -7: return pre + QStringLiteral("error al cargar un cheque");
    case -8: return pre + QStringLiteral("error al cargar el recibo");
    case -9: return pre + QStringLiteral("Recibo eliminado durante la carga del cobro");
    case -10: return pre + QStringLiteral("Nota de crédito anulada durante la carga del cobro");
    case -11: return pre + QStringLiteral("Factura anulada durante la carga del cobro");
    case -12: return pre + QStringLiteral("Nota de debito anulada durante la carga del cobro");
    case -13: return pre + QStringLiteral("la factura está retenida o sin autorizar: su cuota no se cobra hasta que se autorice");
    // setNroFactura also returns this code itself after a caught error, but there the error's own
    // description has already been shown instead of this text.
    case -14: return pre + QStringLiteral("Erro no especificado, vuelva a intentar esta operación");
    case -15: return pre + QStringLiteral("Cuota cancelada por otro usuario durante la carga del cobro");
    // Refusals of the number itself; nothing was stored.
    case -16: return QStringLiteral("EL NÚMERO YA FUE ASIGNADO A OTRO DOCUMENTO DEL MISMO PUNTO DE VENTA Y TIPO");
    case -17: return QStringLiteral("EL DOCUMENTO YA TIENE OTRO NÚMERO ASIGNADO");
    case -18: return QStringLiteral("NO EXISTE LA FACTURA, VERIFIQUE SI FUE ELIMINADA");
    case -19: return QStringLiteral("LA CAJA ELEGIDA NO ESTÁ HABILITADA PARA SU USUARIO");
    case -20: return QStringLiteral("NO TIENE PERMISO PARA ASIGNAR NÚMEROS A ESTE DOCUMENTO");
    case -21: return mensajeRetenida();
    case -22: return QStringLiteral("EL NÚMERO DEL DOCUMENTO NO ES VÁLIDO");
    // This constant must stay different from the literal codes above, since two equal case labels
    // do not compile.
    case kLetraNoEmitida: return mensajeLetraNoEmitida(true);
    default:
        return QStringLiteral("ATENCIÓN!!! ERROR AL CARGAR EL COBRO! ") + QChar(13) + QStringLiteral("INTENTE NUEVAMENTE LA CARGA");
    }
}

QString clsAppVentasFactura::mensajeRetenida()
{
    return QStringLiteral("LA FACTURA ESTÁ RETENIDA O FUE RECHAZADA: NO SE EMITE HASTA QUE UN SUPERVISOR LA AUTORICE");
}

int clsAppVentasFactura::setNroFactura(int intFacId, double dblNroFact, const QString& strDoc, int ptoVta,
                                       int intcobra, int CajaId, const QString& RenglonesDetalleXML, Currency monto,
                                       Currency MontoRecibo)
{
    // The command is built once, outside the loop, so a repeat sends exactly the same number and
    // point of sale; the server's recognition of an already stored document rests on that.
    Command cmd(MainConnection(), QStringLiteral("setVentasNroFactura"));
    cmd.addParameter(QStringLiteral("intFacId"), adInteger, adParamInput, 0, intFacId);
    cmd.addParameter(QStringLiteral("dblNroFact"), adDouble, adParamInput, 9, dblNroFact);
    cmd.addParameter(QStringLiteral("strDoc"), adVarChar, adParamInput, 2, strDoc);
    cmd.addParameter(QStringLiteral("ptoVta"), adInteger, adParamInput, 0, ptoVta);
    cmd.addParameter(QStringLiteral("intcobra"), adInteger, adParamInput, 0, intcobra);
    cmd.addParameter(QStringLiteral("CajaId"), adInteger, adParamInput, 0, CajaId);
    cmd.addParameter(QStringLiteral("RenglonesDetalleXML"), adLongVarWChar, adParamInput, 1073741823,
                     RenglonesDetalleXML);
    // The text may take 15 characters, point included: 1234567.89 uses 10.
    cmd.addParameter(QStringLiteral("monto"), adVarChar, adParamInput, 15, montoTexto(monto));
    cmd.addParameter(QStringLiteral("MontoRecibo"), adVarChar, adParamInput, 15, montoTexto(MontoRecibo));
    int result = 0;
    // A lost session may have lost only the answer, after the server stored the number and its
    // collection. The call is made once more, on a new session (on a cluster, the next node in
    // step): a document that already holds this number at this point of sale answers as the
    // first call did and stores nothing twice, so the clerk never issues the sale again.
    for (int intento = 0;; ++intento) {
        try {
            const QVariant r = MainFunctions().GetStoreProcedureRta(cmd);
            // A null answer counts as 0 and so ends as a failure with the general message, never
            // as a stored number.
            result = r.isNull() ? 0 : CLng(r);
            break;
        } catch (const Error& e) {
            // Repeats only after the first attempt, only for a lost connection and only outside a
            // program transaction: losing the session also loses that transaction's earlier work,
            // and repeating this call alone would store the number without it. A second loss falls
            // through to the error below.
            if (intento == 0 && isConnectionLost(e.number()) && !inProgramTransaction(MainConnection())) continue;
            // The server rolled everything back; its description says why.
            showError(e.number(), e.description());
            // Returning here skips the message box after the loop, so the user sees one message
            // for the failure, not two.
            return -14;
        }
    }
    // Zero is a failure too; 1 and collection ids pass without a message.
    if (result <= 0) MsgBox(mensajeNroFactura(result), vbCritical);
    return result;
}

void clsAppVentasFactura::IniciaListaDocsTodos(QTreeWidget* lst)
{
    struct Col { const char* caption; int twips; Qt::Alignment align; };
    // The order here must match the column indexes that setListDocsTodos writes, 0 for Doc up to 8
    // for Estado.
    static const Col cols[] = {
        {"Doc", 600, Qt::AlignLeft},       {"Cliente", 3000, Qt::AlignLeft}, {"Tipo", 600, Qt::AlignRight},
        {"Fecha", 1200, Qt::AlignRight},   {"Nro", 800, Qt::AlignRight},     {"Importe", 1000, Qt::AlignRight},
        {"Usuario", 1400, Qt::AlignRight}, {"Vendedor", 1400, Qt::AlignRight}, {"Estado", 1400, Qt::AlignRight},
    };
    lst->clear();
    lst->setColumnCount(int(std::size(cols)));
    QStringList captions;
    for (const Col& c : cols) captions << QString::fromUtf8(c.caption);
    lst->setHeaderLabels(captions);
    for (int i = 0; i < int(std::size(cols)); ++i) {
        // Widths are in twips, 15 to a pixel at 96 dpi: 3000 gives 200 pixels for Cliente and 600
        // gives 40 for Doc.
        lst->setColumnWidth(i, cols[i].twips / 15);
        lst->headerItem()->setTextAlignment(i, cols[i].align | Qt::AlignVCenter);
    }
    lst->setRootIsDecorated(false);
    lst->setFrameShape(QFrame::Box);
    lst->setSelectionMode(QAbstractItemView::SingleSelection);
}

void clsAppVentasFactura::setListDocsTodos(QTreeWidget* lst, int intCliId, const QString& strDoc, int intTipoDoc,
                                           int intVendedorId, int intUsuarioId, const QDate& fecDesde,
                                           const QDate& fecHasta)
{
    // The procedure takes the user before the seller.
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasDocsTodos"),
                                          {intCliId, strDoc, intTipoDoc, intUsuarioId, intVendedorId,
                                           toYmd(fecDesde), toYmd(fecHasta)});
    // Clearing comes after the query, so if the call throws, the rows already on screen remain.
    lst->clear();
    QSet<QString> keys;
    // Without IniciaListaDocsTodos first, a new tree has one column, and the alignment loop below,
    // which starts at 2, would not run.
    const int columnas = lst->columnCount();
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        const QString doc = celda(rs.value(QStringLiteral("Doc")));
        // The kind is part of the key so that documents of different kinds with the same id remain
        // separate rows: kind NC with id 57 gives NC-57.
        const QString key = doc + QLatin1Char('-') + celda(rs.value(QStringLiteral("fvtFacturaVentaId")));
        // The first row with a given key wins; later ones are dropped even if their other columns
        // differ.
        if (keys.contains(key)) continue;  // list keys are unique
        keys.insert(key);
        // Passing the tree as parent appends the row and hands over its ownership, so the item is
        // not deleted here; the next clear() frees it.
        auto* item = new QTreeWidgetItem(lst);
        // The key is kept as hidden data in column 0, apart from the visible text, which shows the
        // kind alone.
        item->setData(0, Qt::UserRole, key);
        item->setText(0, doc);
        item->setText(1, celda(rs.value(QStringLiteral("cliNombre"))).trimmed());
        item->setText(2, celda(rs.value(QStringLiteral("tptLetra"))));
        item->setText(3, celda(rs.value(QStringLiteral("fvtFechaImpresion"))));
        item->setText(4, celda(rs.value(QStringLiteral("fvtNroFactura"))));
        item->setText(5, Format(rs.value(QStringLiteral("fvtTotal")), sessionAmountFormat()));  // empty when null
        item->setText(6, celda(rs.value(QStringLiteral("audUser"))));
        item->setText(7, celda(rs.value(QStringLiteral("venNombre"))));
        item->setText(8, celda(rs.value(QStringLiteral("fvsDescrip"))));
        // Starts at 2 to match the headings: Doc and Cliente stay on the left, the rest go to the
        // right.
        for (int c = 2; c < columnas; ++c) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
}

} // namespace qv
