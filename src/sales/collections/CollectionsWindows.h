#pragma once
#include <functional>

class QWidget;

namespace qv {

// Registers the collection and receipt windows with the window registry and fills the report
// window's "Cargar Cobro" hook.
void registerCollectionsWindows();

// Prints a stored collection ("rptVentasCobro.rpt", "Detalle de Cobro") through the by-id report
// window, modally. Tests replace who opens it.
void openCollectionReport(QWidget* owner, int cobroId);
// A stored sales receipt ("rptVentasReciboVenta.rpt") the same way: the entry window captions it
// "Factura de Venta", the receipt search "Recibo Venta".
void openReceiptReport(QWidget* owner, int reciboId, const char* caption = "Factura de Venta");
// Tests replace who opens them (report name, window caption and id).
using CollectionReportOpener = std::function<void(const char* report, const char* caption, int id)>;
void setCollectionReportOpener(CollectionReportOpener opener);

} // namespace qv
