#include "sales/einvoicing/clsAppWebServicesAFIP.h"

namespace qv {

clsAppWebServicesAFIP::clsAppWebServicesAFIP() = default;
clsAppWebServicesAFIP::~clsAppWebServicesAFIP() = default;

} // namespace qv
