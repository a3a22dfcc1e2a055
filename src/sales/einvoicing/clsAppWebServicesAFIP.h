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
    // fiscal-printer settings (PuntosVenta.cpp).


    // --- Tax-agency calls: transport, answers, authorisation, last number, consultation,
    // barcode, access ticket and certificates (clsAppWebServicesAFIP.cpp and its neighbours).

};

} // namespace qv
