#pragma once

class QWidget;

namespace qv {

// The windows of supplier payments and purchase receipts, registered with the window registry.
void registerPagosWindows();

// Prints a stored payment, withholding or receipt in the report window by id.
void abrirInformePago(QWidget* parent, const char* report, const char* caption, int id);

} // namespace qv
