#include "sales/einvoicing/EmisionElectronica.h"

#include "core/MessageBox.h"
#include "core/clsMainFunctions.h"
#include "core/Numbers.h"
#include "core/modConect.h"
#include "customers/clsAppClientesClientes.h"
#include "sales/invoices/clsAppVentasFactura.h"
#include "sales/invoices/modVentasFactura.h"
#include "sales/orders/LetrasCliente.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <algorithm>
#include <cmath>
#include <map>

namespace qv {

namespace {

std::map<int, CargadorDocumentoAfip>& cargadores()
{
    static std::map<int, CargadorDocumentoAfip> m;
    return m;
}

double redondear2(double v) { return std::round(v * 100.0 + (v >= 0 ? 1e-7 : -1e-7)) / 100.0; }

// What the tributes other than the perception add up to, each to 2 decimals as sent.
double sumaOtros(const std::vector<AfipTributo>& tributos)
{
    double s = 0;
    for (const AfipTributo& t : tributos) s += redondear2(t.importe);
    return s;
}

QString soloDigitos(const QString& t)
{
    QString r;
    for (QChar c : t)
        if (c.isDigit()) r += c;
    return r;
}

// An amount text of the agency ("1234.5") or of the workstation ("1234,5").
bool leerImporte(QString t, double& v)
{
    bool ok = false;
    v = t.trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok;
}

std::optional<DocumentoAfip> cargarFactura(int id)
{
    clsAppVentasFactura f;
    f.load(id);
    if (f.fvtFacturaVentaId == 0) return std::nullopt;
    DocumentoAfip d;
    d.clase = 1;
    d.id = id;
    d.tpfTipoFacturaId = f.tpfTipoFacturaId;
    d.total = f.fvtTotal;
    d.neto = f.fvtSubTotal;
    d.iva = f.dblImpIvaTotal;
    d.exento = f.fvtExento;
    d.tributo = f.fvtPercepImporte.toDouble();
    d.tributoAlic = f.fvtPercepAlic.toDouble();
    d.enviado = f.fvtTransAfip == 1;
    if (f.objCliente) {
        d.cuit = f.objCliente->cliCuit;
        d.docTipo = f.objCliente->cliIndentConpradorId;
        d.tributoDesc = f.objCliente->perDescrip;
        Recordset rs = CallProcedureRecordset(QStringLiteral("getCondIvaByCondID"), {f.objCliente->civCondIvaId});
        const QVariant codigo = rs.RecordCount() > 0 ? rs.value(QStringLiteral("civCodigoAfip")) : QVariant();
        d.condicionIva = codigo.isNull() ? 0 : CLng(codigo);
    }
    const auto& items = ivaAfipItems();
    for (size_t i = 1; i < items.size(); ++i) d.alicuotas.push_back({items[i].idAfip, items[i].base, items[i].total});
    agregarTributos(d);
    return d;
}

} // namespace

double agregarTributos(DocumentoAfip& d)
{
    double suma = 0;
    Recordset otros = CallProcedureRecordset(QStringLiteral("getVentasTributosByDocumento"), {d.clase, d.id});
    for (int r = 0; r < otros.RecordCount(); ++r) {
        AfipTributo t;
        t.id = 4;  // the agency's "Impuestos internos"
        t.desc = otros.at(r, otros.fieldIndex(QStringLiteral("impDesc"))).toString();
        t.base = CDbl(otros.at(r, otros.fieldIndex(QStringLiteral("Base"))));
        t.alic = CDbl(otros.at(r, otros.fieldIndex(QStringLiteral("Alicuota"))));
        t.importe = CDbl(otros.at(r, otros.fieldIndex(QStringLiteral("Total"))));
        suma += t.importe;
        d.tributos.push_back(t);
    }
    d.tributo += suma;
    return suma;
}

void setCargadorDocumentoAfip(int clase, CargadorDocumentoAfip cargador) { cargadores()[clase] = std::move(cargador); }

std::optional<DocumentoAfip> cargarDocumentoAfip(int clase, int id)
{
    auto it = cargadores().find(clase);
    if (it != cargadores().end() && it->second) return it->second(id);
    if (clase == 1) return cargarFactura(id);
    return std::nullopt;
}

QString EmisionElectronica::ConsultarFacturaElectronica(const QString& nro, int cbteTipo, int ptoVta,
                                                        const QString& cuit, const QString& total,
                                                        const QString& neto)
{
    QString docNro, impTotal, impNeto, impIva, cbteFch, fchVto;
    const QString cae = afip.callWSFEConsultar(cbteTipo, ptoVta, nro, docNro, impTotal, impNeto, impIva, cbteFch, fchVto);
    double t1 = 0, t2 = 0, n1 = 0, n2 = 0;
    const bool iguales = !cae.isEmpty() && cae != QLatin1String("0") && leerImporte(impTotal, t1) &&
                         leerImporte(total, t2) && leerImporte(impNeto, n1) && leerImporte(neto, n2) &&
                         redondear2(t1) == redondear2(t2) && redondear2(n1) == redondear2(n2) &&
                         !soloDigitos(docNro).isEmpty() && soloDigitos(docNro) == soloDigitos(cuit);
    if (iguales) {
        txtNro = QString::number(afip.intCurrentNro);
        return cae;
    }
    txtNro = QStringLiteral("0");
    afip.observaciones.clear();  // another voucher's
    return QStringLiteral("0");
}

// Stores the code, number and due date of the last answer with the document, and dates it as the
// agency holds it, in one transaction. Answers the store's result: 1 when stored; -16, with
// nothing stored, when another document of ours holds the voucher's code or number; any other
// value when the server stored nothing for another reason.
int EmisionElectronica::guardarCae(int strDocumento, int intFacID)
{
    const QString kind[] = {QStringLiteral("setFacturaVentasCae"), QStringLiteral("setNotaDebitoVentasCae"),
                            QStringLiteral("setNotaCreditoVentasCae")};
    int resultado = 0;
    const QString obs = textoObservaciones(afip.observaciones);
    // The document takes the date the agency holds (the request's date, or the consulted
    // voucher's), so that its printout, QR code, VAT book and the notes that name it agree
    // with the agency; code and date are stored together.
    runInTransaction(MainConnection(), [&] {
        Recordset rs = CallProcedureRecordset(kind[strDocumento - 1], {intFacID, txtCae, afip.intCurrentNro, afip.strfechavto});
        resultado = rs.RecordCount() > 0 ? CLng(rs.value(QStringLiteral("Resultado"))) : 0;
        // A note answers the rows it changed: 0 also when it held this very code already.
        if (resultado == 0) {
            Recordset c = CallProcedureRecordset(QStringLiteral("getWSFEDocumentoCae"), {intFacID, strDocumento});
            if (c.RecordCount() > 0 && CStr(c.value(QStringLiteral("cae"))).trimmed() == txtCae.trimmed()) resultado = 1;
        }
        if (resultado != 1) return false;
        if (!afip.strFechaCbte.isEmpty())
            CallProcedureExecute(QStringLiteral("setVentasDocFechaAfip"), {intFacID, strDocumento, afip.strFechaCbte});
        // The agency's observations stay with the voucher they were made on.
        if (!obs.isEmpty()) CallProcedureExecute(QStringLiteral("setVentasDocObservacionesAfip"), {intFacID, strDocumento, obs});
        return true;
    });
    return resultado;
}

QString mensajeEnviadoAfipSinCae(int clase)
{
    const QString doc = clase == 2 ? QStringLiteral("La nota de débito") : clase == 3 ? QStringLiteral("La nota de crédito")
                                                                                       : QStringLiteral("La factura");
    return QStringLiteral("%1 se envió a la AFIP y su CAE no quedó guardado: la AFIP puede tenerla autorizada tal como está, "
                          "por eso no se puede modificar, eliminar ni anular.\r"
                          "Emítala otra vez (Imprimir): el sistema consulta a la AFIP el comprobante ya autorizado y guarda "
                          "su número y su CAE.")
        .arg(doc);
}

void EmisionElectronica::avisarCaeNoGuardado(int strDocumento, int intFacID, int resultado)
{
    static const char* const documentos[] = {"la factura", "la nota de débito", "la nota de crédito"};
    static const char* const claves[] = {"FV", "ND", "NC"};
    QString motivo;
    switch (resultado) {
    case -20: motivo = QStringLiteral("su usuario no tiene permiso para emitir este documento"); break;
    case -21: motivo = QStringLiteral("la factura está retenida o rechazada y espera su autorización"); break;
    case -17: motivo = QStringLiteral("la nota ya tiene otro número guardado"); break;
    case -9: motivo = QStringLiteral("el documento ya no existe"); break;
    default: motivo = QStringLiteral("el servidor respondió %1").arg(resultado); break;
    }
    const QDate vto = QDate::fromString(afip.strfechavto.left(8), QStringLiteral("yyyyMMdd"));
    const QString vencimiento = vto.isValid() ? formatDate(vto) : afip.strfechavto;
    const QString numero = QString::number(afip.intCurrentNro);
    MsgBox(QStringLiteral("La AFIP autorizó el comprobante %1 (CAE %2, vencimiento %3), pero no se guardó en %4: %5.\r"
                          "Anote el CAE y su vencimiento. El documento queda sin número; cuando se lo vuelva a "
                          "emitir, el sistema consulta a la AFIP el comprobante ya autorizado y lo guarda.")
               .arg(numero, txtCae, vencimiento, QString::fromUtf8(documentos[strDocumento - 1]), motivo),
           vbCritical);
    MainFunctions().addLog(QStringLiteral("CAE AUTORIZADO NO GUARDADO"),
                           QStringLiteral("%1 id %2 comprobante %3 CAE %4 vencimiento %5 respuesta %6")
                               .arg(QLatin1String(claves[strDocumento - 1]))
                               .arg(intFacID)
                               .arg(numero, txtCae, vencimiento)
                               .arg(resultado));
}

void EmisionElectronica::facturaElectronica(int strDocumento, int intFacID, int ptoVta)
{
    std::optional<DocumentoAfip> doc;
    if (strDocumento >= 1 && strDocumento <= 3) doc = cargarDocumentoAfip(strDocumento, intFacID);
    int cbteTipo = 0;
    if (doc) {
        intTipoComprador = doc->docTipo;
        cbteTipo = afip.getAFIPTipoDoc(strDocumento, doc->tpfTipoFacturaId);
        // A voucher the service does not take is neither numbered nor sent.
        if (const QString motivo = motivoFueraDeWsfe(cbteTipo); !motivo.isEmpty()) {
            afip.ERRCode = QStringLiteral("1");
            afip.ERRDesc = motivo;
            MsgBox(motivo, vbCritical);
            cbteTipo = 0;
        }
        // Nor is one of a letter the firm no longer issues to the buyer (its VAT condition changed).
        if (cbteTipo != 0
            && CallProcedureRecordset(QStringLiteral("getVentasDocLetraEmitida"), {intFacID, strDocumento}).at(0, 0).toInt() == 0) {
            afip.ERRCode = QStringLiteral("1");
            afip.ERRDesc = mensajeLetraNoEmitida(true);
            MsgBox(afip.ERRDesc, vbCritical);
            cbteTipo = 0;
        }
    }
    QString numero = QStringLiteral("0");
    bool guardado = false;      // the consulted voucher's code is stored already
    bool sinPendiente = false;  // nothing of this document can be waiting at the agency
    if (cbteTipo != 0) {
        txtNro = QString::number(afip.getUltimoAutorizadoWSFEv1FromBase(cbteTipo, ptoVta) + 1);
        numero = txtNro;
        QCoreApplication::processEvents();
        QElapsedTimer reloj;
        reloj.start();
        txtTiempo = QStringLiteral("OBTENIENDO CAE..");
        if (onEstado) onEstado(txtTiempo);
        QCoreApplication::processEvents();
        CallProcedureExecute(QStringLiteral("setVentasDocEnviadoAfip"), {intFacID, strDocumento});

        // Amounts to 2 decimals; the total must be their sum or the agency refuses the voucher.
        const double neto = redondear2(doc->neto), iva = redondear2(doc->iva), exento = redondear2(doc->exento),
                     tributo = redondear2(doc->tributo), total = redondear2(doc->total);
        const QString docNro = soloDigitos(doc->cuit);
        if (doc->enviado) {
            txtCae = ConsultarFacturaElectronica(numero, cbteTipo, ptoVta, doc->cuit,
                                                 clsAppWebServicesAFIP::importe(total),
                                                 clsAppWebServicesAFIP::importe(neto));
            if (!txtCae.isEmpty() && txtCae.toDouble() != 0) {
                // A voucher with this buyer and these amounts: ours when its answer was lost, or
                // another document's of the same buyer and amounts. The server stores it only
                // when no other document holds it; otherwise a new number is asked for, past it.
                const int r = guardarCae(strDocumento, intFacID);
                guardado = r == 1;
                if (r != 1 && r != -16) {
                    // Ours, but not stored: the document stays as the server left it, still marked,
                    // so that the next issue consults this voucher again.
                    avisarCaeNoGuardado(strDocumento, intFacID, r);
                    txtCae = QStringLiteral("0");
                    txtNro = QStringLiteral("0");
                    return;
                }
                if (!guardado) {
                    MsgBox(QStringLiteral("El comprobante %1 que la AFIP autorizó con esos datos ya pertenece a otro "
                                          "documento (CAE %2). Se solicita una autorización nueva.")
                               .arg(numero, txtCae),
                           vbInformation);
                    const int ultimo = afip.getUltimoAutorizadoWSFEv1FromBase(cbteTipo, ptoVta);
                    numero = QString::number(std::max<long long>(ultimo, numero.toLongLong()) + 1);
                    txtNro = numero;
                    txtCae = QStringLiteral("0");
                    afip.intCurrentNro = 0;
                    afip.strfechavto.clear();
                    afip.strFechaCbte.clear();
                }
            }
        }
        if (txtCae.isEmpty()) txtCae = QStringLiteral("0");
        if (txtCae.toDouble() == 0) {
            const double suma = redondear2(neto + iva + exento + tributo);
            if (std::fabs(suma - total) > 0.001) {
                afip.ERRCode = QStringLiteral("1");
                afip.ERRDesc = QStringLiteral("El total del documento (%1) no es la suma de sus importes (%2); "
                                              "no se envió a la AFIP")
                                   .arg(formatNumber(total, 2), formatNumber(suma, 2));
                afip.intCurrentNro = 0;
                txtCae = QStringLiteral("0");
                sinPendiente = !doc->enviado;
            } else {
                afip.alicuotas.clear();
                for (const AfipAlicIva& a : doc->alicuotas)
                    afip.alicuotas.push_back({a.id, redondear2(a.base), redondear2(a.importe)});
                afip.tributos.clear();
                for (const AfipTributo& t : doc->tributos)
                    afip.tributos.push_back({t.id, t.desc, redondear2(t.base), t.alic, redondear2(t.importe)});
                afip.condicionIvaReceptor = doc->condicionIva;
                afip.cbteAsoc = doc->asociado;
                const QString hoy = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
                txtCae = afip.callWSFEv1(1, cbteTipo, ptoVta, 1, intTipoComprador, docNro, numero, numero, hoy, total, 0,
                                         neto, tributo, iva, exento, hoy, QStringLiteral("PES"), 1, {}, {}, {},
                                         doc->tributoDesc, neto, doc->tributoAlic, redondear2(doc->tributo - sumaOtros(doc->tributos)));
                // Refused in so many words: no voucher of this request exists. A document sent
                // before keeps its mark, since an earlier answer may have been lost.
                sinPendiente = afip.sinAutorizar && !doc->enviado;
            }
        }
        txtTiempo = QStringLiteral("CAE OBTENIDO EN: ") + formatNumber(reloj.elapsed() / 1000.0, 2) + QStringLiteral(" SEG");
        if (onEstado) onEstado(txtTiempo);
        if (afip.ERRCode != QLatin1String("0"))
            MsgBox(afip.ERRCode + QStringLiteral(" - ") + afip.ERRDesc, vbCritical);
        txtNro = QString::number(afip.intCurrentNro);
    } else {
        txtCae = txtNro;
        numero = QStringLiteral("0");
    }
    if (txtCae.isEmpty()) txtCae = QStringLiteral("0");
    if (txtCae.toDouble() != 0) {
        const int r = guardado ? 1 : guardarCae(strDocumento, intFacID);
        if (r != 1 && r != -16) {
            // Authorised for this document but not stored (no right, a held invoice...): the
            // clerk gets the code; the document stays as the server left it, still marked, and
            // the last number is not recorded, so that the next issue consults this very voucher
            // and stores it.
            avisarCaeNoGuardado(strDocumento, intFacID, r);
            txtCae = QStringLiteral("0");
            txtNro = QStringLiteral("0");
            return;
        }
        if (r == -16) {
            // Authorised by the agency for this document, but another document of ours holds its
            // code or number: nothing stored, the mark kept so that a later attempt finds it.
            MsgBox(QStringLiteral("La AFIP autorizó el comprobante %1 (CAE %2), pero otro documento ya tiene ese "
                                  "número o ese CAE: no se guardó. Consulte el comprobante autorizado antes de "
                                  "volver a emitir.")
                       .arg(txtNro, txtCae),
                   vbCritical);
            CallProcedureExecute(QStringLiteral("setWSFEUltimoAutorizado"), {cbteTipo, ptoVta, numero});
            txtCae = QStringLiteral("0");
            txtNro = QStringLiteral("0");
            const QString kind[] = {QStringLiteral("FV"), QStringLiteral("ND"), QStringLiteral("NC")};
            CallProcedureExecute(QStringLiteral("unsetVentasNroFactura"), {intFacID, 0.0, kind[strDocumento - 1]});
            return;
        }
        CallProcedureExecute(QStringLiteral("setWSFEUltimoAutorizado"), {cbteTipo, ptoVta, numero});
        if (const QString obs = textoObservaciones(afip.observaciones); !obs.isEmpty())
            MsgBox(QStringLiteral("La AFIP autorizó el comprobante %1 (CAE %2) con estas observaciones, que quedan "
                                  "guardadas con el documento:\n%3")
                       .arg(txtNro, txtCae, obs),
                   vbInformation);
    } else if (strDocumento >= 1 && strDocumento <= 3) {
        const QString kind[] = {QStringLiteral("FV"), QStringLiteral("ND"), QStringLiteral("NC")};
        CallProcedureExecute(QStringLiteral("unsetVentasNroFactura"), {intFacID, txtNro.toDouble(), kind[strDocumento - 1]});
        if (sinPendiente) CallProcedureExecute(QStringLiteral("unsetVentasDocEnviadoAfip"), {intFacID, strDocumento});
    }
}

QString motivoFueraDeWsfe(int cbteTipo)
{
    if (cbteTipo >= 19 && cbteTipo <= 21)
        return QStringLiteral("Los comprobantes de exportación (letra E) no se autorizan por el servicio de factura "
                              "electrónica de la AFIP que usa el sistema (WSFEv1), sino por el de exportación (WSFEX), "
                              "que el sistema no usa. No se numeró ni se envió nada: emita el comprobante de "
                              "exportación por los servicios de la AFIP.");
    return {};
}

QString textoObservaciones(const std::vector<AfipObservacion>& obs)
{
    QStringList lineas;
    for (const AfipObservacion& o : obs) lineas << (o.code.isEmpty() ? o.msg : o.code + QStringLiteral(" - ") + o.msg);
    return lineas.join(QLatin1Char('\n'));
}

QString EmisorElectronico::refusal(const issuing::IssueRequest& request)
{
    clsAppWebServicesAFIP afip;
    int tipo = request.strTipoFactura;
    if (const auto doc = cargarDocumentoAfip(request.strDocumento, request.intFacID)) tipo = doc->tpfTipoFacturaId;
    if (QString m = motivoFueraDeWsfe(afip.getAFIPTipoDoc(request.strDocumento, tipo)); !m.isEmpty()) return m;
    // What no window sets, said before a number is taken.
    if (afipServicios().cuit.trimmed().isEmpty())
        return QStringLiteral("No está cargado el CUIT de la empresa (parámetro «CUIT»), que llevan el código de barras "
                              "y el QR del comprobante. Un administrador lo carga con el comando scripts/afip-config "
                              "--cuit (vea «Facturación electrónica» en el README) y se reinicia el programa. No se "
                              "numeró ni se envió nada.");
    if (CallProcedureRecordset(QStringLiteral("getPuntoVentaCertificado"), {request.pvtPuntoVentaId}).RecordCount() == 0)
        return QStringLiteral("El punto de venta electrónico no tiene un certificado de la AFIP asignado. Un "
                              "administrador se lo asigna con el comando scripts/afip-config --punto-venta (vea "
                              "«Facturación electrónica» en el README); el certificado y la clave se cargan en "
                              "«Cargar Certificado» y el ticket se obtiene en «Obtener Autorización de AFIP». No se "
                              "numeró ni se envió nada.");
    return {};
}

bool EmisorElectronico::agencyReachable()
{
    clsAppWebServicesAFIP afip;
    return afip.conexionPosible(afipServicios().wsfeUrl);
}

issuing::IssueResult EmisorElectronico::authorise(const issuing::IssueRequest& request)
{
    EmisionElectronica e;
    e.facturaElectronica(request.strDocumento, request.intFacID, request.pvtPuntoVentaId);
    if (e.txtCae != QLatin1String("0") && e.txtNro != QLatin1String("0"))
        return issuing::IssueResult::withNumber(e.txtNro, e.txtCae);
    if (e.afip.ERRCode != QLatin1String("0")) return issuing::IssueResult::failure();
    return issuing::IssueResult::none();
}

} // namespace qv
