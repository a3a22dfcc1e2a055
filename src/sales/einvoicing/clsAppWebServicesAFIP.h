#pragma once
#include <QString>

namespace qv {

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
    // The kind of the point of sale: 1 pre-printed, 2 fiscal printer, 3 electronic, 0 none.
    int getTipoPuntoVentaByPtoVta(int PtoId);
    void getPropiedadesByPuntoId(int ImpId, int& pPort, int& pBaudRate, int& pMaxChart, QString& pprtTipoSalida,
                                 int& pprtCantCopias, QString& pprtTipoForm, int& pprtTamanoCaracter, int& pMarca,
                                 QString& ppvtFactura);


    // --- Tax-agency calls: transport, answers, authorisation, last number, consultation,
    // barcode, access ticket and certificates (clsAppWebServicesAFIP.cpp and its neighbours).

};

} // namespace qv
