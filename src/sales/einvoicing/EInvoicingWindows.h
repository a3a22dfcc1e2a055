#pragma once

namespace qv {

// The electronic-invoicing windows (last number, access ticket, certificates, consultation),
// the issuing dialog's electronic branch and the report window's barcode of an electronic
// document.
void registerEInvoicingWindows();

} // namespace qv
