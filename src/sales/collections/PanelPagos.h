#pragma once
#include "core/WindowAlive.h"
#include <QObject>
#include <QString>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;
class QWidget;

namespace qv {

class clsAppVentasCobros;

// The payment-line panel that the collection window and the receipt window share: the form of
// payment and its frame (cheque, own cheque, deposit, card, foreign currency, credit note,
// receipt), the checks and caps of a line, and its hand-over to the collection object's engine.
// It finds its controls in the window by their object names. Optional controls (the debt box
// and the automatic-allocation tick of the collection window) may be absent.
// Keeps a list's longest item whole in the box and in its dropped list (the layout would
// otherwise squeeze the box to a few letters); called again after the list is filled.
void mostrarItemsEnteros(QComboBox* cbo);

// The city and postcode quick-pick lists of a payment panel, found in `form` by name (txtCiudad
// with txtCiudadLista, txtCp with lstCodPostal, and txtNroCheque beside them): two typed letters
// fill the box's list, and editing either box forgets the picked city (`olvidar`); the Down arrow
// enters the list, a click or a move picks the item's city (`elegir`, with its id), Enter or a
// double click picks it, hides the list and returns to the city box; a list hides as it is left
// and as the boxes around it are entered. One piece for every window that takes a cheque's city.
// A click on an item picks it and closes the list, back in the city box; a click on the list
// where there is no item empties the city box and forgets the city. The lists float over the
// panel under their box, so that showing or hiding one moves no control of the panel.
class ListasCiudad : public QObject {
public:
    ListasCiudad(QWidget* form, std::function<void(int)> elegir, std::function<void()> olvidar);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* m_form;
    std::function<void()> m_olvidar;
};

// The cheque's branch number of a payment panel: digits only, "." and "," dropped; a letter or a
// minus sign refused in words.
void marcarSucursalCheque(QLineEdit* sucursal);

// After a line is added the panel's detail fields start again for the next one (the added
// cheque's bank, number, holder, dates... never stay to be added twice): their boxes emptied,
// their lists unchosen, every date (the cheque's too) today's. The form of payment, the cash box
// and the amount stay (a receipt's amount goes: no balance proposes the next); the caller forgets
// the city.
void limpiarLineaPago(QWidget* form);

// Whether the panel's detail fields of `form` hold what the user typed or chose since
// `seguirTecleo` started following them (or since `olvidarTecleo`): a line being typed that
// has not been added yet.
void seguirTecleo(QWidget* form);
bool lineaPagoTecleada(const QWidget* form);
void olvidarTecleo(QWidget* form);

class PanelPagos : public QObject {
    Q_OBJECT
public:
    // `objeto` gives the window's current collection object (it is replaced by each set-up).
    PanelPagos(QWidget* form, std::function<clsAppVentasCobros*()> objeto);

    int intCiudadId = -1;
    // Fills the panel's fixed lists (cheque types, accounts, currencies, cards, banks).
    void llenarListas();
    // The customer-dependent lists; then the form of payment 1 is chosen when the customer has it.
    void llenarListasCliente(int clienteId, int tipoDocId);
    void fechasIniciales();
    void limpiarBanco();
    void setCiudad(int ciudadId);
    void cambioFormaCobro();
    void agregarLinea();
    void borrarLinea(int row);
    // Text of the customer's name box (the holder of an own cheque).
    std::function<QString()> nombreCliente;
    // The receipt takes only lines of cash, cheques, deposits and foreign currency above 0; a
    // collection also takes a line of 0 (a credit note capped by a debt already paid).
    bool exigeImporte = false;
    // The receipt adds lines of cash, cheques, deposits and foreign currency only: any other
    // form of payment shows no frame and leaves the add button disabled.
    bool formasDeRecibo = false;

protected:
    // The foreign total works out its amount when left.
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    template <typename T> T* w(const char* name) const;
    int kindOfForma(int forma);
    void setBancoHabilitado(bool enabled);
    void refBanco();
    void calcularMonedaExtranjera();
    void mostrarTotal(bool formateado);
    void imputar();

    QWidget* m_form;
    WindowAlive m_alive; // nothing worked out once the form is being destroyed
    std::function<clsAppVentasCobros*()> m_objeto;
};

} // namespace qv
