#pragma once
class QWidget;

namespace qv::purchasing {
// A search window whose only save is an edit panel (the VAT-book month and number of a stored
// document): what is typed into its search criteria is never unsaved data. Escape and "Salir"
// ask "¿Desea salir sin guardar...?" only while the panel is open and holds something other than
// what it showed when it opened; a save that closes the panel leaves nothing to ask about.
void guardarSoloPanelEdicion(QWidget* window, QWidget* panel);
} // namespace qv::purchasing
