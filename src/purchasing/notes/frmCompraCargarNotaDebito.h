#pragma once
#include "core/Currency.h"

#include <QDate>
#include <QDialog>
#include <QVector>
#include <memory>

class QShowEvent;

namespace Ui { class frmCompraCargarNotaDebito; }

namespace qv {

class clsAppComprasNotaDeDebito;

// "Nota de Débito Compra": a supplier's debit note (mode 1), a stored one shown (2) or to delete
// (3). The header (supplier, type, number, VAT-book month) is confirmed first; then the amount,
// discount, concept, taxes, not-taxed amount, withholdings and the cheques given to the supplier
// that the note charges back, each cheque's amount added to the not-taxed amount.
class frmCompraCargarNotaDebito : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int intNotaId MEMBER intNotaId)
public:
    explicit frmCompraCargarNotaDebito(QWidget* parent = nullptr);
    ~frmCompraCargarNotaDebito() override;

    int vAccion = 1;
    int intNotaId = 0;
    QDate dtmFechaIva;

    void initForm();
    void calculaImpuestos();
    void Command2_Click();
    // Saves (and prints with imprimir); answers the new id, or 0/negative when nothing was stored.
    int guardar(bool imprimir);
    void cmdEliminar_Click();
    // What a pick of the cheque picker hands back.
    void agregarCheques(const QVector<int>& ids);
    void Command1_Click();
    void Command3_Click();
    // The cost centre of the picker: 2 for invoice type 4, 1 for another, 0 for none chosen.
    int centroCosto() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void proveedorElegido();
    void proveedorPorCodigo();
    void calculaNeto();
    Currency netoAlCentavo() const;
    void calculaTotal();
    void cargarNota();
    void numeroOculto();

    std::unique_ptr<Ui::frmCompraCargarNotaDebito> ui;
    std::unique_ptr<clsAppComprasNotaDeDebito> m_nota;
    QVector<int> m_cheques{0};
    bool m_cargado = false;
};

} // namespace qv
