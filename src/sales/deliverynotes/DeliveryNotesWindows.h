#pragma once

namespace qv {
// Registers the delivery-note windows and the report window's numbering of delivery notes.
void registerDeliveryNotesWindows();
}
