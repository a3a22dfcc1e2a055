#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <vector>

namespace qv {

// The tax agency's service settings: addresses and SOAP actions (system parameters, trimmed),
// the global ticket and the firm's CUIT (as stored), the authorities that sign the agency's
// servers and the time-outs of a call. Read once per run (afipServicios), as at start-up.
struct AfipServicios {
    QString wsfeUrl, wsfeAccion, ultimoUrl, ultimoAccion, consultarUrl, consultarAccion, loginUrl, loginAccion;
    QString token, sign, cuit;
    QString caFile;            // "STR_CA_AFIP": empty = the system's trusted authorities
    int timeoutConexion = 10;  // seconds to connect
    int timeoutTotal = 60;     // seconds for the whole exchange
    bool cargado = false;
};
AfipServicios& afipServicios();
// Reads the parameters again (start-up, and tests that change them).
void cargarAfipServicios();
// Replaces the settings in memory (tests and benchmarks against a stand-in agency).
void setAfipServicios(const AfipServicios& s);
// What a window with no certificate record to offer tells the clerk: records, the firm's CUIT
// and the agency's production addresses are set with the set-up command, not from a window.
QString textoSinCertificados();
// What a window with no electronic point of sale to offer tells the clerk.
QString textoSinPuntosElectronicos();

// What one POST to the agency gave: an answer (whatever its HTTP status), or why none came.
struct AfipHttp {
    bool recibida = false;
    long status = 0;
    QString error;     // the transport's failure text when nothing came back
    QByteArray cuerpo;
};

// A value the authorisation request sends for one VAT rate.
struct AfipAlicIva {
    int id = 0;
    double base = 0;
    double importe = 0;
};

// A tribute the request sends besides the perception (the document's taxes other than VAT).
struct AfipTributo {
    int id = 0;
    QString desc;
    double base = 0, alic = 0, importe = 0;
};

// An observation the agency attached to a voucher (Observaciones/Obs): its code and text.
struct AfipObservacion {
    QString code;
    QString msg;
};

// The invoice a note names in its request (CbtesAsoc); tipo 0 = none.
struct AfipCbteAsoc {
    int tipo = 0;
    int ptoVta = 0;
    QString nro;
    QString cuit;
    QString fecha;     // yyyymmdd, may be empty
};

// The tax agency's client and the point-of-sale lookups every numbering window uses. Each form that
// talks to the agency makes its own object; its fields hold the outcome of its last call.
class clsAppWebServicesAFIP {
public:
    clsAppWebServicesAFIP();
    ~clsAppWebServicesAFIP();

    // --- Point-of-sale lookups: which point of sale numbers a document, its kind and its
    // fiscal-printer settings (PuntosVenta.cpp). Each reads the first row of its procedure and
    // keeps nothing; a missing row, or a null field, gives 0 (empty texts for the settings).
    int getCentroCostoByTipoDoc(int tipoDoc);
    // The point of sale registered for the cost centre and this workstation's IP address.
    int getPuntoVentaByCentroPcId(int CentroId);
    // The user's point of sale for the cost centre: ordinary (Electro 0) or electronic (1).
    int getPuntoVentaByCentroUserId(int CentroId, int usuarioId, int Electro);
    // The point of sale that numbers a document of the type, in the order every caller follows:
    // the type's cost centre, the point registered for it and this workstation, else the user's
    // ordinary one (Electro 0); 0 when neither. `centro` receives the cost centre and `dePuesto`
    // whether the workstation's registration decided.
    int getPuntoVentaByTipoDoc(int tipoDoc, int usuarioId, int* centro = nullptr, bool* dePuesto = nullptr);
    // The kind of the point of sale: 1 pre-printed, 2 fiscal printer, 3 electronic, 0 none.
    int getTipoPuntoVentaByPtoVta(int PtoId);
    void getPropiedadesByPuntoId(int ImpId, int& pPort, int& pBaudRate, int& pMaxChart, QString& pprtTipoSalida,
                                 int& pprtCantCopias, QString& pprtTipoForm, int& pprtTamanoCaracter, int& pMarca,
                                 QString& ppvtFactura);

    // --- Tax-agency calls: transport, answers, authorisation, last number, consultation,
    // barcode, access ticket and certificates (clsAppWebServicesAFIP.cpp and its neighbours).
    // Calls block their caller until the answer is in, while the exchange itself runs on a
    // thread of its own (the window keeps painting). No answer at all counts as error "1"
    // with the transport's failure text. Token, sign and key are never logged or shown.

    AfipHttp oHttp;             // the exchange of the last call
    QString ERRCode = QStringLiteral("0");
    QString ERRDesc;
    QString XMLResponse;        // the whole answer of the last successful consultation
    int intCurrentNro = 0;
    QString strfechavto;
    // The voucher's date the agency holds (yyyymmdd): the CbteFch of the last authorisation or
    // consultation answer, empty after a failure.
    QString strFechaCbte;
    // True when the agency's answer to the last authorisation request said plainly that nothing
    // was authorised (an Err, or Resultado "R", and no code); false after a fault, an error page,
    // an unreadable answer or no answer at all, where a voucher may have been authorised unseen.
    bool sinAutorizar = false;
    // The observations of the voucher the last authorisation approved, or of the consulted one
    // (empty otherwise).
    std::vector<AfipObservacion> observaciones;
    QString cerKey, cerCert;
    // The authorisation request's VAT rates (the loaded document's ivaAfipItems), the buyer's
    // VAT condition at the agency (0 = not sent) and the invoice a note names.
    std::vector<AfipAlicIva> alicuotas;
    std::vector<AfipTributo> tributos;  // drawn after the perception; their sum is in ImpTrib
    int condicionIvaReceptor = 0;
    AfipCbteAsoc cbteAsoc;

    // Customer of a CUIT (compared by its digits); id 0 and "" when none.
    QString getClienteByCuit(const QString& cuit, int& cliId);

    // Readers: one element's text out of an answer (first in document order, by its name as
    // written, prefix included). Messages as the agency's answer asks (see handErrors).
    QString getXMLValor(const QString& answer, const QString& name);
    QString getCaeWSFEv1(const QString& answer);
    QString getFechaVtoWSFEv1(const QString& answer);
    QString getCaeConsultar(const QString& answer);
    QString getFechaVtoConsultar(const QString& answer);
    QString getNroWSFEv1(const QString& answer);
    QString getUltimoAutorizadoWSFEv1(const QString& answer);
    // True when the answer holds no error; sets ERRCode/ERRDesc (code and text of the first
    // Err, "1" and the text of a SOAP fault). An answer that does not parse holds no error.
    bool handErrors(const QString& answer);

    // Request fragments.
    static QString drawWSFEv1Header();
    QString drawWSFEv1Auth(int ptoVta);
    QString drawWSFEUltimoAutorizadoAuth(int ptoVta);
    QString drawWSFEConsultarAuth(int ptoVta);
    static QString drawWSFEv1FeCAEReq(int cantReg, int ptoVta, int cbteTipo);
    static QString drawWSFEv1Tributo(int id, const QString& desc, double base, double alic, double importe);
    static QString drawWSFEv1DetalleRequest(int concepto, int docTipo, const QString& docNro, const QString& desde,
                                            const QString& hasta, const QString& cbteFch, int ptoVta, double impTotal,
                                            double impTotConc, double impNeto, double impTrib, double impIva,
                                            double impOpEx, const QString& fecha, const QString& monId, int monCotiz,
                                            const QString& servDesde, const QString& servHasta, const QString& vtoPago);
    static QString drawWSFEv1AlicIva(int id, double base, double importe);
    static QString drawWSFEv1CbteAsoc(int tipo, int ptoVta, const QString& nro, const QString& cuit = {},
                                      const QString& fecha = {});
    static QString drawWSFEv1Opcionales(const QString& id, const QString& valor);
    static QString drawWSFEv1Footer();
    static QString drawWSFEUltimoAutorizadoHeader();
    static QString drawWSFEUltimoAutorizadoFooter();
    static QString drawWSFEConsultarHeader();
    static QString drawWSFEConsultarFooter();
    // An amount as the requests write it: rounded to 2 decimals, point, no trailing zeros.
    static QString importe(double v);

    // The authorisation request (FECAESolicitar). Builds the request text only (no call).
    QString requestWSFEv1(int cantReg, int cbteTipo, int ptoVta, int concepto, int docTipo, const QString& docNro,
                          const QString& desde, const QString& hasta, const QString& cbteFch, double impTotal,
                          double impTotConc, double impNeto, double impTrib, double impIva, double impOpEx,
                          const QString& fecha, const QString& monId, int monCotiz, const QString& servDesde,
                          const QString& servHasta, const QString& vtoPago, const QString& tribDesc,
                          double tribBase, double tribAlic, double tribImporte);
    // Posts it; the code, or "0" after an error answer, "" when nothing was authorised.
    QString callWSFEv1(int cantReg, int cbteTipo, int ptoVta, int concepto, int docTipo, const QString& docNro,
                       const QString& desde, const QString& hasta, const QString& cbteFch, double impTotal,
                       double impTotConc, double impNeto, double impTrib, double impIva, double impOpEx,
                       const QString& fecha, const QString& monId, int monCotiz, const QString& servDesde,
                       const QString& servHasta, const QString& vtoPago, const QString& tribDesc, double tribBase,
                       double tribAlic, double tribImporte);

    // Last authorised number.
    int getUltimoAutorizadoWSFEv1FromBase(int cbteTipo, int ptoVta);
    QString requestWSFEUltimoAutorizado(int cbteTipo, int ptoVta);
    // The whole answer, "" when the address cannot be reached; showAnswer shows it (the form).
    QString callWSFEUltimoAutorizado(int cbteTipo, int ptoVta, bool showAnswer = true);

    // Consultation of an authorised voucher: the code, "0" after an error answer, "" when the
    // address cannot be reached (out values untouched then).
    QString requestWSFEConsultar(int cbteTipo, int ptoVta, const QString& nro);
    QString callWSFEConsultar(int cbteTipo, int ptoVta, const QString& nro, QString& docNro, QString& impTotal,
                              QString& impNeto, QString& impIva, QString& cbteFch, QString& fchVto);
    int getDocVentaIdByCaeNroDoc(int cbteTipo, const QString& nro, const QString& cae);

    int getAFIPTipoDoc(int clase, int tipoFactura);
    // The number the agency knows a point of sale by (its pvtNro; the id when it has none).
    int getNroPuntoVenta(int ptoVtaId);

    // Barcode text (39 digits for a 14-digit code) and the agency's QR payload of a stored
    // document; "" for a voucher code outside 1, 2, 3, 6, 7, 8 or a document not found.
    QString getBarcodeWSFEv1(int docId, int cbteTipo);
    QString getQrWSFEv1(int docId, int cbteTipo);

    // Access ticket (WSAA loginCms). The request is signed in memory (CMS, attached, PEM body).
    static QString loginTicketRequest(const QDateTime& ahoraUtc, quint32 uniqueId);
    static QString horaArgentina(const QDateTime& utc);  // yyyy-mm-ddThh:nn:ss-03:00
    static QByteArray firmarTRA(const QByteArray& tra, const QByteArray& certPem, const QByteArray& keyPem,
                                QString* error);
    static QString drawLoginCms(const QString& cms);
    // Posts the signed request (markers removed, also from the caller's text); the un-escaped
    // answer, "" when nothing came back (ERRCode "1" then).
    QString callLoginCms(QString& cms);
    // Stores the token and sign of the answer for the record (0 = the global pair); false and
    // nothing stored when the answer holds an error or no ticket.
    bool setTokenSing(const QString& answer, int certId);
    static QString getLoginCmsSource(const QString& answer);
    static QString getLoginCmsDestination(const QString& answer);
    static QString getLoginCmsToken(const QString& answer);
    static QString getLoginCmsSign(const QString& answer);
    static QString getLoginCmsGenerationTime(const QString& answer);
    static QString getLoginCmsExpirationTime(const QString& answer);

    // Certificates and keys.
    void loadCert(int certId);
    QString getCertByPuntoId(int certId);
    QString getKeyByPuntoId(int certId);
    void getDataCertByPuntoId(int ptoVta, QString& cert, QString& key, QString& sign, QString& token, QString& cuit);
    int setWSFECertKey(int certId, int isKey, const QString& valor);

    // Whether a connection to the address can be made (TLS included).
    bool conexionPosible(const QString& url, QString* error = nullptr);
    // The POST every call shares (SOAP 1.1: Content-Type text/xml; charset=utf-8 and a SOAPAction
    // header, "" when the action is empty); stores it in oHttp.
    const AfipHttp& post(const QString& url, const QString& action, const QString& body);
    static QByteArray soapActionHeader(const QString& action);

private:
    QString drawAuth(int ptoVta, const QString& prefix);
    // After an exchange that brought no answer, or an error status without a readable fault:
    // ERRCode "1" and the reason; false then.
    bool respuestaRecibida();
    // The answer of an authorisation or a consultation: false, with no current number, when none
    // came or the agency reported errors.
    bool respuestaSinErrores(QString* answer);
};

} // namespace qv
