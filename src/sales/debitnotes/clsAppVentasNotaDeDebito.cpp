#include "sales/debitnotes/clsAppVentasNotaDeDebito.h"

#include "core/FormControls.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Percent.h"
#include "core/Session.h"
#include "core/XmlText.h"
#include "core/clsMainFunctions.h"
#include "sales/orders/LetrasCliente.h"
#include "core/modConect.h"
#include "customers/clsAppClientesClientes.h"
#include "sales/einvoicing/AfipXml.h"
#include "sales/einvoicing/EmisionElectronica.h"
#include "sales/einvoicing/ImportarFacAfip.h"
#include "sales/einvoicing/clsAppWebServicesAFIP.h"
#include "sales/invoices/ListaDocumentos.h"
#include "sales/invoices/modVentasFactura.h"

#include <QComboBox>
#include <QListWidget>
#include <QTreeWidget>

namespace qv {

namespace {

// A double as its plain text (15 significant digits) with a decimal point.
QString conPunto(double v) { return CStr(v).replace(QLatin1Char(','), QLatin1Char('.')); }

QString solodigitos(const QString& t)
{
    QString r;
    for (QChar c : t)
        if (c.isDigit()) r += c;
    return r;
}

// A number of the agency's answer ("1500.25").
QString textoCampo(const QVariant& v) { return CStr(v); }

} // namespace

clsAppVentasNotaDeDebito::clsAppVentasNotaDeDebito() = default;
clsAppVentasNotaDeDebito::~clsAppVentasNotaDeDebito() = default;

// --- Texts ------------------------------------------------------------------------------------------

QString clsAppVentasNotaDeDebito::lineaXml(double monto, double dto, double bonif, double comision)
{
    return QStringLiteral("<ROOT><File  RengID=\"0\" CantNC=\"1\" monto=\"") + conPunto(monto) + QStringLiteral("\" dto=\"")
           + conPunto(dto) + QStringLiteral("\" bonificacion=\"") + conPunto(bonif) + QStringLiteral("\" comision=\"")
           + conPunto(comision) + QStringLiteral("\" /></ROOT>");
}

QString clsAppVentasNotaDeDebito::impuestosXml(const QList<int>& impuestos)
{
    QString s = QStringLiteral("<ROOT>");
    for (int id : impuestos) s += QStringLiteral("<File  ImpID=\"") + QString::number(id) + QStringLiteral("\"  />");
    return s + QStringLiteral("</ROOT>");
}

QString clsAppVentasNotaDeDebito::chequesXml(const QList<int>& cheques)
{
    QString s = QStringLiteral("<ROOT>");
    for (int id : cheques) s += QStringLiteral("<File ChequeId=\"") + QString::number(id) + QStringLiteral("\"   />");
    return s + QStringLiteral("</ROOT>");
}

// --- Storing ----------------------------------------------------------------------------------------

int clsAppVentasNotaDeDebito::addNotaDebito(const QDate& dtmFecha, int cliClienteId, int intVendedorId, int intTipoDocId,
                                             const QString& XMLCheques, double pndvMonto, double dblComi, double pndvDto,
                                             double pndvBonif, Currency pndvSubTotal, Currency pndvIva, Currency pndvTotal,
                                             Currency pndvTotalIva, const QString& strdesc, const QString& strImpuesto)
{
    Command cmd(MainConnection(), QStringLiteral("addVentaNotaDebito"));
    auto in = [&](const char* name, int type, int size, const QVariant& value) {
        cmd.addParameter(QLatin1String(name), type, adParamInput, size, value);
    };
    auto cur = [](Currency c) { return QVariant::fromValue(c); };
    in("dtmFecha", adVarChar, 100, toYmd(dtmFecha));
    in("cliClienteId", adInteger, 0, cliClienteId);
    in("intVendedorId", adInteger, 0, intVendedorId);
    in("tpfTipoFacturaId", adInteger, 0, intTipoDocId);
    in("strXML", adLongVarWChar, 10000, lineaXml(pndvMonto, pndvDto, pndvBonif, dblComi));
    in("Descrip", adLongVarWChar, 10000, strdesc);
    in("pndvMonto", adCurrency, 0, cur(Currency::fromDouble(pndvMonto)));
    in("pndvDto", adCurrency, 0, cur(Currency::fromDouble(pndvDto)));
    in("pndvBonif", adCurrency, 0, cur(Currency::fromDouble(pndvBonif)));
    in("pndvSubTotal", adCurrency, 0, cur(pndvSubTotal));
    in("pndvIva", adCurrency, 0, cur(pndvIva));
    in("pndvTotal", adCurrency, 0, cur(pndvTotal));
    in("pndvTotalIva", adCurrency, 0, cur(pndvTotalIva));
    in("strXMLImpuestos", adLongVarWChar, 10000, strImpuesto);
    in("XMLCheques", adLongVarWChar, 1073741823, XMLCheques);
    ultimoCodigo = CLng(MainFunctions().GetStoreProcedureRta(cmd));
    return ultimoCodigo >= 0 ? ultimoCodigo : 0;
}

int clsAppVentasNotaDeDebito::updateNotaDebito(int intId, const QDate& dtmFecha, int cliClienteId, int intVendedorId,
                                                int intTipoDocId, double dblMonto, double dblComi, double dblDto, double dblBoni,
                                                const QString& strdesc, const QString& strImpuesto)
{
    Command cmd(MainConnection(), QStringLiteral("updateVentaNotaDebito"));
    auto in = [&](const char* name, int type, int size, const QVariant& value) {
        cmd.addParameter(QLatin1String(name), type, adParamInput, size, value);
    };
    in("intID", adInteger, 0, intId);
    in("dtmFecha", adVarChar, 100, toYmd(dtmFecha));
    in("cliClienteId", adInteger, 0, cliClienteId);
    in("intVendedorId", adInteger, 0, intVendedorId);
    in("tpfTipoFacturaId", adInteger, 0, intTipoDocId);
    in("strXML", adLongVarWChar, 10000, lineaXml(dblMonto, dblDto, dblBoni, dblComi));
    in("Descrip", adLongVarWChar, 10000, strdesc);
    in("strXMLImpuestos", adLongVarWChar, 10000, strImpuesto);
    cmd.addParameter(QStringLiteral("intNCId"), adInteger, adParamOutput, 0);
    cmd.execute();
    const QVariant v = cmd.outputValue(QStringLiteral("intNCId"));
    return v.isNull() || !v.isValid() ? 0 : CLng(v);
}

int clsAppVentasNotaDeDebito::setMotivo(int intId, int motivoId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("setVentasNotaDebitoMotivo"), {intId, motivoId});
    return rs.RecordCount() > 0 ? CLng(rs.at(0, 0)) : 0;
}

int clsAppVentasNotaDeDebito::Delete(int intId)
{
    Command cmd(MainConnection(), QStringLiteral("deleteVentasNotaDebito"));
    cmd.addParameter(QStringLiteral("intId"), adInteger, adParamInput, 0, intId);
    const int r = CLng(MainFunctions().GetStoreProcedureRta(cmd));
    if (r >= 0) return r;
    if (r == kEnviadoAfipSinCae)
        MsgBox(mensajeEnviadoAfipSinCae(2), vbCritical);
    else if (r == -1)
        MsgBox(QStringLiteral("ERROR AL ELIMINAR LA NOTA DE DÉBITO, LA NOTA DE DÉBITO POSEE NÚMERO"), vbCritical);
    else if (r == -2)
        MsgBox(QStringLiteral("ERROR AL ELIMINAR LA NOTA DE DÉBITO, LA NOTA DE DÉBITO POSEE FECHA DE IMPRESIÓN"), vbCritical);
    else
        MsgBox(QStringLiteral("ERROR AL ELIMINAR LA NOTA DE DÉBITO: ") + QString::number(r), vbCritical);
    return 0;
}

int clsAppVentasNotaDeDebito::anular(int intFacturaId)
{
    Command cmd(MainConnection(), QStringLiteral("anularVentasNotaDeDebito"));
    cmd.addParameter(QStringLiteral("intId"), adInteger, adParamInput, 0, intFacturaId);
    const int r = CLng(MainFunctions().GetStoreProcedureRta(cmd));
    if (r >= 0) return r;
    if (r == kEnviadoAfipSinCae)
        MsgBox(mensajeEnviadoAfipSinCae(2), vbCritical);
    else if (r == -2)
        MsgBox(QStringLiteral("ERROR AL ANULAR LA NOTA DE DÉBITO, LA NOTA DE DÉBITO POSEE UN COBRO"), vbCritical);
    else if (r == -3)
        MsgBox(QStringLiteral("ERROR AL ANULAR LA NOTA DE DÉBITO, LA NOTA DE DÉBITO FUE ANULADA ANTERIORMENTE"), vbCritical);
    else if (r == -4)
        MsgBox(QStringLiteral("ERROR AL ANULAR LA NOTA DE DÉBITO, NO PUEDE ANULAR UNA NOTA DE DÉBITO DE CONTROLADOR FISCAL"),
               vbCritical);
    else
        MsgBox(QStringLiteral("ERROR AL ANULAR LA NOTA DE DÉBITO: ") + QString::number(r), vbCritical);
    return 0;
}

QString clsAppVentasNotaDeDebito::mensajeGuardar(int codigo)
{
    switch (codigo) {
    case -20: return QStringLiteral("No tiene permiso para guardar notas de débito (código -20)");
    case -1: return QStringLiteral("La nota de débito no se guardó: el cliente no existe o ya tiene número (código %1)").arg(codigo);
    case -3: return QStringLiteral("La nota de débito no se guardó: el importe total debe ser mayor a 0 (código -3)");
    case -5: return QStringLiteral("La nota de débito no se guardó: un cheque no es un cheque rechazado del cliente (código -5)");
    case -6: return QStringLiteral("La nota de débito no se guardó: un cheque ya está cargado en otra nota de débito (código -6)");
    case -35: return QStringLiteral("La nota de débito no se guardó: el importe es negativo, el descuento o la bonificación "
                                    "no está entre 0 y 100 %, o el importe, descuento o bonificación no es el de su renglón "
                                    "(código -35)");
    case -36: return QStringLiteral("La nota de débito no se guardó: el subtotal no es el importe menos el descuento y la "
                                    "bonificación, el impuesto no es la suma de las alícuotas marcadas sobre el subtotal, o el "
                                    "total es menor que el subtotal más su impuesto (código -36)");
    case kLetraNoEmitida: return mensajeLetraNoEmitida();
    case kEnviadoAfipSinCae: return mensajeEnviadoAfipSinCae(2);
    default: return QStringLiteral("La nota de débito no se guardó (código %1)").arg(codigo);
    }
}

// --- Entry form -------------------------------------------------------------------------------------

void clsAppVentasNotaDeDebito::setFormToEdit(int intNcId, QWidget* cliClienteId, QComboBox* cboMotivo, QComboBox* cboVendedor,
                                             QWidget* dtmFecha, QComboBox* intTipoDocId, QWidget* txtBonif, QWidget* dblMonto,
                                             QWidget*, QWidget* dblDto, QWidget* dblBoni, QWidget* strdesc, QWidget* txxSubTotal,
                                             QWidget* txtImpuesto, QWidget* TXTTOTAL)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasNotaDebito"), {intNcId});
    if (rs.RecordCount() == 0) return;
    rs.MoveFirst();
    auto campo = [&](const char* name) { return rs.value(QLatin1String(name)); };
    auto texto = [&](QWidget* w, const char* name) {
        const QVariant v = campo(name);
        if (!v.isNull()) setTextBoxText(w, textoCampo(v));
    };
    texto(cliClienteId, "cliNombre");
    if (!campo("mndMotivoId").isNull()) MainFunctions().setComboBox(cboMotivo, CLng(campo("mndMotivoId")));
    if (!campo("venVendedorId").isNull()) MainFunctions().setComboBox(cboVendedor, CLng(campo("venVendedorId")));
    if (!campo("tptLetra").isNull()) {
        // The item of that letter: its text is the letter, or ends with it ("Factura A").
        const QString letra = CStr(campo("tptLetra")).trimmed();
        for (int i = 0; i < intTipoDocId->count(); ++i) {
            const QString t = intTipoDocId->itemText(i).trimmed();
            if (t == letra || t.endsWith(QLatin1Char(' ') + letra)) {
                intTipoDocId->setCurrentIndex(i);
                break;
            }
        }
    }
    texto(dtmFecha, "ndvFecha");
    texto(txtBonif, "ndvDto");
    setTextBoxText(dblMonto, textoCampo(campo("ndvMonto")));
    texto(dblDto, "ndvDto");
    texto(dblBoni, "ndvBonif");
    texto(txxSubTotal, "ndvSubTotal");
    texto(txtImpuesto, "ndvTotalIva");
    texto(TXTTOTAL, "ndvTotal");
    texto(strdesc, "ndvConcepto");
}

void clsAppVentasNotaDeDebito::setListaImpuestos(int intNcId, QListWidget* lstOtros)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasImpuestosByNotaDebitoId"), {intNcId});
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        const int id = CLng(rs.value(QStringLiteral("impImpuestoId")));
        for (int i = 0; i < lstOtros->count(); ++i)
            if (lstOtros->item(i)->data(Qt::UserRole).toInt() == id) lstOtros->item(i)->setSelected(true);
    }
}

namespace {
void iniciaLista(QTreeWidget* lst, const QStringList& columnas, int ancho, const QList<int>& derecha)
{
    lst->setColumnCount(columnas.size());
    lst->setHeaderLabels(columnas);
    for (int c = 0; c < columnas.size(); ++c) {
        lst->setColumnWidth(c, ancho);
        lst->headerItem()->setTextAlignment(c, (derecha.contains(c) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    lst->setRootIsDecorated(false);
    lst->setAllColumnsShowFocus(true);  // the whole row shows as selected
    lst->setFrameShape(QFrame::Box);
    lst->setFrameShadow(QFrame::Plain);
}
} // namespace

void clsAppVentasNotaDeDebito::IniciaListaFacturas(QTreeWidget* lst)
{
    iniciaListaDocumentos(lst, QStringLiteral("Estado"));
}

void clsAppVentasNotaDeDebito::IniciaListaCheques(QTreeWidget* ListView1)
{
    iniciaLista(ListView1, {QStringLiteral("Banco"), QStringLiteral("Localidad"), QStringLiteral("Fec. Emisión"),
                            QStringLiteral("Fec. Cobro"), QStringLiteral("Monto"), QStringLiteral("Nro. Cheque"),
                            QStringLiteral("Titular")},
                80, {4});
}

// --- Issuing ----------------------------------------------------------------------------------------

void clsAppVentasNotaDeDebito::load(int intId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasNotaDebitoById"), {intId});
    objCliente = std::make_unique<clsAppClientesClientes>();
    auto& items = ivaAfipItems();
    items.assign(1, IvaAfipItem{});
    dblImpIvaTotal = 0;
    if (rs.RecordCount() == 0) {
        ndvNotaDebitoId = 0;
        return;
    }
    rs.MoveFirst();
    objCliente->load(CLng(rs.value(QStringLiteral("cliClienteId"))));
    const QVariant impresion = rs.value(QStringLiteral("ndvFechaImpresion"));
    if (!impresion.isNull()) FechaImpresion = impresion.toDate();
    ndvNotaDebitoId = intId;
    Monto = CDbl(rs.value(QStringLiteral("ndvSubTotal")));
    tpfTipoFacturaId = CLng(rs.value(QStringLiteral("tpfTipoFacturaId")));
    Bonif = CDbl(rs.value(QStringLiteral("ndvBonif")));
    SubTotal = CDbl(rs.value(QStringLiteral("ndvSubTotal")));
    Total = CDbl(rs.value(QStringLiteral("ndvTotal")));
    NroFactura = CStr(rs.value(QStringLiteral("ndvNroFactura")));
    tptLetra = CStr(rs.value(QStringLiteral("tptLetra")));
    rdvCantidad = 1;
    ndvConcepto = CStr(rs.value(QStringLiteral("ndvConcepto")));
    ndvTransAfip = CLng(rs.value(QStringLiteral("ndvTransAfip")));
    ndvIva = CCur(rs.value(QStringLiteral("ndvIva")));
    rs.close();

    Recordset iva = CallProcedureRecordset(QStringLiteral("getVentasIvaByNdId"), {intId});
    for (iva.MoveFirst(); !iva.eof(); iva.MoveNext()) {
        IvaAfipItem it;
        it.idAfip = CLng(iva.value(QStringLiteral("idAfip")));
        it.base = CDbl(iva.value(QStringLiteral("rdvTotal")));
        it.total = CDbl(iva.value(QStringLiteral("imdTotal")));
        it.alicuota = CDbl(iva.value(QStringLiteral("impAlicuota")));
        items.push_back(it);
        dblImpIvaTotal += it.total;
    }
}

QString clsAppVentasNotaDeDebito::getVentasGetCaeByNDId(int FactId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasGetCaeByNDId"), {FactId});
    if (rs.RecordCount() == 0) return QStringLiteral("0");
    rs.MoveFirst();
    const QVariant v = rs.value(0);
    return v.isNull() ? QStringLiteral("0") : v.toString().trimmed();
}

void clsAppVentasNotaDeDebito::setCaeNotaDebito(int intId, const QString& Cae, int intnrodoc, const QString& strfechavto)
{
    CallProcedureExecute(QStringLiteral("setNotaDebitoVentasCae"), {intId, Cae, intnrodoc, strfechavto});
}

int clsAppVentasNotaDeDebito::getTipoNotaDebitoById(int intId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasNotaDebitoTipoById"), {intId});
    return rs.RecordCount() > 0 ? CLng(rs.at(0, 0)) : 0;
}

bool clsAppVentasNotaDeDebito::vericarFacturaExiste(int pFacId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasNotaDevitoQttyById"), {pFacId});
    return !(rs.RecordCount() > 0 && CLng(rs.at(0, 0)) == 0);
}

QString clsAppVentasNotaDeDebito::getXMLValor(const QString& pXml, const QString& pstrTag)
{
    const AfipXml x = AfipXml::leer(pXml);
    if (!x.valido()) return {};
    if (x.contiene(QStringLiteral("Err"))) {
        MsgBox(x.texto(QStringLiteral("Msg")), vbOKOnly);
        return {};
    }
    const QString r = x.texto(QStringLiteral("Resultado")).trimmed();
    if (r == QLatin1String("R")) {
        MsgBox(x.texto(QStringLiteral("Code")) + QStringLiteral("-") + x.texto(QStringLiteral("Msg")), vbOKOnly);
        return {};
    }
    return r == QLatin1String("A") ? x.texto(pstrTag) : QString();
}

int clsAppVentasNotaDeDebito::importarFacAfip(int pCliId, const QString& pCbteNro, const QString& pDocXML, int pTipoFac,
                                              int pPtoVta)
{
    // The answer is read once; its error or rejection is shown once.
    const AfipXml x = AfipXml::leer(pDocXML);
    if (!x.valido()) {
        MsgBox(QStringLiteral("La respuesta de la AFIP no se puede leer: no se importó la nota de débito"), vbExclamation);
        return 0;
    }
    if (getXMLValor(pDocXML, QStringLiteral("Resultado")).isEmpty()) {
        if (!x.contiene(QStringLiteral("Err")) && x.texto(QStringLiteral("Resultado")).trimmed() != QLatin1String("R"))
            MsgBox(QStringLiteral("La AFIP no informó un comprobante aprobado: no hay nada que importar"), vbExclamation);
        return 0;
    }
    auto rechazar = [](const QString& m) {
        MsgBox(m, vbExclamation);
        return 0;
    };
    // The voucher must be the one chosen: the customer's CUIT, the note's voucher type and the point of sale.
    clsAppClientesClientes cliente;
    cliente.load(pCliId);
    const QString docNro = solodigitos(x.texto(QStringLiteral("DocNro")));
    if (cliente.cliClienteId == 0 || docNro.isEmpty() || docNro != solodigitos(cliente.cliCuit))
        return rechazar(QStringLiteral("El CUIT del comprobante no es el del cliente elegido"));
    clsAppWebServicesAFIP afip;
    const int cbteTipo = afip.getAFIPTipoDoc(2, pTipoFac);
    if (cbteTipo == 0 || x.texto(QStringLiteral("CbteTipo")).trimmed().toInt() != cbteTipo)
        return rechazar(QStringLiteral("El tipo del comprobante no es el de la nota de débito elegida"));
    if (x.texto(QStringLiteral("PtoVta")).trimmed().toInt() != afip.getNroPuntoVenta(pPtoVta))
        return rechazar(QStringLiteral("El punto de venta del comprobante no es el elegido"));

    const QString cbteFch = x.texto(QStringLiteral("CbteFch")).trimmed();
    const QDate fecha(cbteFch.left(4).toInt(), cbteFch.mid(4, 2).toInt(), cbteFch.mid(6, 2).toInt());
    if (cbteFch.size() != 8 || !fecha.isValid()) return rechazar(QStringLiteral("La fecha del comprobante no es válida: ") + cbteFch);
    ImportesAutorizados importes;
    if (const QString motivo = leerImportesAutorizados(x, &importes); !motivo.isEmpty()) return rechazar(motivo);
    if (const QString motivo = importesNoAdmitidos(importes); !motivo.isEmpty()) return rechazar(motivo);
    if (importes.alicuotas.size() > 1)
        return rechazar(QStringLiteral("El comprobante tiene más de una alícuota de IVA: una nota de débito lleva una sola"));
    QString impuestos = QStringLiteral("<ROOT></ROOT>");
    Currency alicuota;
    for (const ImportesAutorizados::Alicuota& a : importes.alicuotas) {
        int impuesto = 0;
        if (a.id == 5) {
            impuesto = 1;
            alicuota = Currency(21);
        } else {
            impuesto = 2;
            alicuota = Currency::fromDouble(10.5);
        }
        // The tax as the agency authorised it, whatever our rounding of its base would give.
        impuestos = QStringLiteral("<ROOT><File ImpID=\"%1\" Importe=\"%2\"/></ROOT>").arg(impuesto).arg(a.importe.toString());
    }
    const double neto = importes.neto.toDouble();
    const Currency iva = importes.iva, total = importes.total;

    // The note and its code are stored together, or neither.
    GuardadoImportado g;
    g.guardar = [&] {
        clsAppVentasNotaDeDebito nota;
        const int nuevo = nota.addNotaDebito(fecha, pCliId, 1, pTipoFac, QString(), neto, 0, 0, 0, importes.neto, alicuota, total,
                                             iva, QStringLiteral("ND IMPORTADA DE AFIP"), impuestos);
        return nuevo > 0 ? nuevo : nota.ultimoCodigo;
    };
    g.rechazoGuardado = &mensajeGuardar;
    g.procedimientoCae = QStringLiteral("setNotaDebitoVentasCaeImport");
    g.codigosEnUso = {-16};
    g.enUso = QStringLiteral("Otra nota de débito ya tiene ese número: no se importó la nota de débito");
    g.documento = QStringLiteral("La nota de débito");
    return guardarImportado(g, x, pCbteNro, pPtoVta);
}

// --- Search -----------------------------------------------------------------------------------------

void clsAppVentasNotaDeDebito::llenarLista(QTreeWidget* lst, const QString& procedure, const QVariantList& args)
{
    llenarListaDocumentos(lst, CallProcedureRecordset(procedure, args),
                          {"ndvNotaDebitoId", "ndvNroFactura", "ndvFechaImpresion", "ndvTotal", "mndDesc", "tptLetra", "pvtNro"});
}

void clsAppVentasNotaDeDebito::setGrillaBuscar(int intClienteId, const QDate& dtmFecDesde, const QDate& dtmFecHasta, int vAccion,
                                               int pFechaCreacion, int vSucursal, QTreeWidget* lst)
{
    llenarLista(lst, QStringLiteral("getVentasNotasDeDebitoByDate"),
                {intClienteId, toYmd(dtmFecDesde), toYmd(dtmFecHasta), vAccion, inttipodoc, vSucursal, pFechaCreacion});
}

void clsAppVentasNotaDeDebito::setGrillaBuscarUltimas(int intClienteId, int txtUltimas, int vAccion, int vSucursal, QTreeWidget* lst)
{
    llenarLista(lst, QStringLiteral("getVentasNotasDeDebitoUltimas"), {intClienteId, txtUltimas, vAccion, inttipodoc, vSucursal});
}

void clsAppVentasNotaDeDebito::setGrillaBuscarByUser(int intClienteId, const QString& txtUser, int vAccion, int vSucursal,
                                                     QTreeWidget* lst)
{
    llenarLista(lst, QStringLiteral("getVentasNotasDeDebitoByUser"),
                {intClienteId, txtUser.trimmed(), vAccion, inttipodoc, vSucursal});
}

void clsAppVentasNotaDeDebito::setGrillaBuscarNroDesdeHasta(int intClienteId, int intNroDesde, int intNroHasta, int vAccion,
                                                            int vSucursal, QTreeWidget* lst)
{
    llenarLista(lst, QStringLiteral("getVentasNotasDeDebitoNroDesdeHasta"),
                {intClienteId, intNroDesde, intNroHasta, vAccion, inttipodoc, vSucursal});
}

} // namespace qv
