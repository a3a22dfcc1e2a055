// Overdue-debt cases: the invoice object's members that list overdue documents and open, show,
// answer and close cases. Each runs its own server call.
#include "sales/supervision/clsAppVentasFacturaCasos.h"

#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/XmlText.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QLineEdit>
#include <QSet>
#include <QTreeWidget>

namespace qv {

namespace {

struct Columna {
    const char* titulo;
    int ancho;  // twips
    bool derecha;
};

void disponer(QTreeWidget* lst, const QList<Columna>& cols)
{
    lst->clear();
    lst->setColumnCount(int(cols.size()));
    QStringList caps;
    for (const Columna& c : cols) caps << QString::fromUtf8(c.titulo);
    lst->setHeaderLabels(caps);
    for (int i = 0; i < cols.size(); ++i) {
        lst->setColumnWidth(i, cols[i].ancho / 15);
        lst->setColumnHidden(i, cols[i].ancho == 0);
        if (cols[i].derecha) lst->headerItem()->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
    }
    lst->setRootIsDecorated(false);
    lst->setAllColumnsShowFocus(true);
    lst->setFrameShape(QFrame::Box);
    lst->setSelectionMode(QAbstractItemView::SingleSelection);
    lst->setSelectionBehavior(QAbstractItemView::SelectRows);
    QList<QVariant> der;
    for (int i = 0; i < cols.size(); ++i)
        if (cols[i].derecha) der << i;
    lst->setProperty("qvColumnasDerecha", der);
}

QString valor(const Recordset& rs, const char* campo)
{
    const int i = rs.fieldIndex(QString::fromLatin1(campo));
    if (i < 0) return QString();
    const QVariant v = rs.value(i);
    if (v.isNull()) return QString();
    static const QSet<QString> importes = {QStringLiteral("fvtTotal"), QStringLiteral("cuvPagado"), QStringLiteral("Deuda"),
                                           QStringLiteral("casImporte")};
    return importes.contains(QString::fromLatin1(campo)) ? formatNumber(CCur(v), 2) : CStr(v).trimmed();
}

// Empties the list and adds one row per record: "Nombre " + ordinal, then the fields in order.
void llenar(QTreeWidget* lst, Recordset& rs, const QList<const char*>& campos, bool conCasilla)
{
    lst->clear();
    const QList<QVariant> der = lst->property("qvColumnasDerecha").toList();
    int n = 0;
    QList<QTreeWidgetItem*> filas;
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        auto* it = new QTreeWidgetItem;
        it->setText(0, clsAppVentasFacturaCasos::textoFilaCaso(n++));
        for (int c = 0; c < campos.size(); ++c) it->setText(c + 1, campos[c] ? valor(rs, campos[c]) : QStringLiteral("0"));
        for (const QVariant& d : der) it->setTextAlignment(d.toInt(), Qt::AlignRight | Qt::AlignVCenter);
        if (conCasilla) it->setCheckState(0, Qt::Unchecked);
        filas << it;
    }
    lst->addTopLevelItems(filas);
}

const QList<const char*> kCamposVencidos = {"cliNombre", "DocTipo", "fvtNroFactura", "fvtFechaImpresion", "fvtTotal",
                                            "cuvPagado", "Deuda", "fvtFacturaVentaId", "Tipo"};

int resultado(Command& cmd)
{
    const QVariant v = MainFunctions().GetStoreProcedureRta(cmd);
    return v.isNull() ? 0 : CLng(v);
}

} // namespace

QString clsAppVentasFacturaCasos::textoFilaCaso(int ordinal)
{
    return QStringLiteral("Nombre ") + QStringLiteral("%1").arg(ordinal, 3, 10, QLatin1Char('0'));
}

void clsAppVentasFacturaCasos::IniciaListSolicitarDeudaVencida(QTreeWidget* lst)
{
    disponer(lst, {{"-", 300, false}, {"Cliente", 4000, false}, {"Tipo", 1000, false}, {"Nro Factura", 1100, true},
                   {"Fecha Factura", 1200, true}, {"Importe", 1000, true}, {"Pagado", 1000, true}, {"Deuda", 1000, true},
                   {"fvtFacturaVentaId", 0, false}, {"Tipo", 0, false}});
}

void clsAppVentasFacturaCasos::IniciaListDeudaVencida(QTreeWidget* lst)
{
    disponer(lst, {{"-", 300, false}, {"Tipo", 1000, false}, {"Nro Factura", 1100, true}, {"Fecha Factura", 1200, true},
                   {"Importe", 1000, true}, {"Pagado", 1000, true}, {"Deuda", 1000, true}, {"fvtFacturaVentaId", 0, false}});
}

void clsAppVentasFacturaCasos::IniciaListDeudaMensajes(QTreeWidget* lst)
{
    disponer(lst, {{"-", 300, false}, {"Usuario", 1000, false}, {"Fecha Mensaje", 1200, false}, {"Mensaje", 7500, false}});
}

void clsAppVentasFacturaCasos::CargarFacturasAdeudadas(QTreeWidget* lst, int intdias, int CliID)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasFacturasAdeudadas"), {CliID, intdias});
    llenar(lst, rs, kCamposVencidos, true);
}

void clsAppVentasFacturaCasos::CargarFacturasAdeudadasByVend(QTreeWidget* lst, int intdias, int vendid)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasFacturasAdeudadasByVend"), {vendid, intdias});
    llenar(lst, rs, kCamposVencidos, true);
}

QString clsAppVentasFacturaCasos::DebtCaseDocumentsXml(const QTreeWidget* lsview)
{
    QString x = QStringLiteral("<ROOT>");
    for (int i = 0; i < lsview->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* it = lsview->topLevelItem(i);
        if (it->checkState(0) != Qt::Checked) continue;
        x += QStringLiteral("<File IntID=\"%1\" Tipo=\"%2\" />").arg(xmlEscape(it->text(8)), xmlEscape(it->text(9)));
    }
    return x + QStringLiteral("</ROOT>");
}

int clsAppVentasFacturaCasos::addCaso(const QString& strObserva, int CliID, const QTreeWidget* lsview)
{
    Command cmd(MainConnection(), QStringLiteral("addVentasCaso"));
    cmd.addParameter(QStringLiteral("pObserva"), adVarChar, adParamInput, 2000, strObserva.left(2000));
    cmd.addParameter(QStringLiteral("pCliID"), adInteger, adParamInput, 0, CliID);
    cmd.addParameter(QStringLiteral("pRengXML"), adLongVarWChar, adParamInput, 1073741823, DebtCaseDocumentsXml(lsview));
    return resultado(cmd);
}

void clsAppVentasFacturaCasos::setCaso(int CasoID, QLineEdit* txtFecha, QLineEdit* txtImporte, QLineEdit* txtMsj)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasCasosByCasoID"), {CasoID});
    if (rs.RecordCount() == 0) return;
    rs.MoveFirst();
    txtFecha->setText(valor(rs, "casFechaInicio"));
    txtImporte->setText(valor(rs, "casImporte"));
    txtMsj->setText(valor(rs, "casDesc"));
}

void clsAppVentasFacturaCasos::setCasoDeudasByCasoID(int CasoID, QTreeWidget* lstfactura)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasCasosDeudasByCasoID"), {CasoID});
    llenar(lstfactura, rs, {"Tipo", "fvtNroFactura", "fvtFechaImpresion", "fvtTotal", "cuvPagado", "Deuda", "fvtFacturaVentaId"},
           false);
}

void clsAppVentasFacturaCasos::setCasoMensajesByCasoID(int CasoID, QTreeWidget* lstmsj)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasCasosMensajesByCasoID"), {CasoID});
    llenar(lstmsj, rs, {"cmsEscribe", "cmsFecha", "cmsMensaje"}, false);
}

int clsAppVentasFacturaCasos::addMensaje(int CasoID, const QString& strMsj)
{
    Command cmd(MainConnection(), QStringLiteral("addVentasCasosMensajes"));
    cmd.addParameter(QStringLiteral("CasoID"), adInteger, adParamInput, 0, CasoID);
    cmd.addParameter(QStringLiteral("strmsj"), adVarChar, adParamInput, 2000, strMsj.left(2000));
    const int r = resultado(cmd);
    if (r > 0) return r;
    if (r == -20) MsgBox(QStringLiteral("No tiene permiso para escribir en este caso"), vbCritical);
    else if (r == -2) MsgBox(QStringLiteral("El caso está cerrado"), vbCritical);
    else MsgBox(QStringLiteral("Error al cargar el mensaje"), vbCritical);
    return 0;
}

bool clsAppVentasFacturaCasos::cerrarCaso(int CasoID)
{
    Command cmd(MainConnection(), QStringLiteral("setVentasCasosCarrar"));
    cmd.addParameter(QStringLiteral("pCasoId"), adInteger, adParamInput, 0, CasoID);
    const int r = resultado(cmd);
    if (r > 0) return true;
    MsgBox(r == -20 ? QStringLiteral("No tiene permiso para cerrar casos") : QStringLiteral("El caso ya estaba cerrado"),
           vbCritical);
    return false;
}

} // namespace qv
