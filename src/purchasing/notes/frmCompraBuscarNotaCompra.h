#pragma once
#include <QDialog>
#include <memory>

class QShowEvent;
class QTreeWidget;

namespace Ui { class frmCompraBuscarNotaCompra; }

namespace qv {

class clsAppComprasNotaDeCredito;
class clsAppComprasNotaDeDebito;

// The search of a supplier's purchase credit notes or debit notes (one implementation for both):
// the latest notes, by entry or document date, by the user's own, by product (credit notes only)
// or by a range of numbers; its action opens the note in the entry window (modes 2 and 3), prints
// it (4) or opens the panel that moves it to another VAT-book month and changes its date and
// number (11). After every action the search runs again and the same position is selected.
class frmCompraBuscarNotaCompra : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
public:
    enum class Tipo { Credito, Debito };
    frmCompraBuscarNotaCompra(Tipo tipo, QWidget* parent = nullptr);
    ~frmCompraBuscarNotaCompra() override;

    int vAccion = 2;
    int intNotaId = 0;

    void initForm();
    void buscar();
    void btnAccion();
    void guardarPeriodo();
    QTreeWidget* lista() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void mostrarPanel(QWidget* panel);
    void proveedorPorCodigo();
    void proveedorElegido();
    void abrirPeriodo(int id);
    void numeroOculto();
    int proveedor() const;

    Tipo m_tipo;
    std::unique_ptr<Ui::frmCompraBuscarNotaCompra> ui;
    std::unique_ptr<clsAppComprasNotaDeCredito> m_credito;
    std::unique_ptr<clsAppComprasNotaDeDebito> m_debito;
    bool m_cargado = false;
};

class frmCompraBuscarNotaCredito : public frmCompraBuscarNotaCompra {
    Q_OBJECT
    Q_PROPERTY(int intNotaCreditoId MEMBER intNotaId)
public:
    explicit frmCompraBuscarNotaCredito(QWidget* parent = nullptr) : frmCompraBuscarNotaCompra(Tipo::Credito, parent) {}
};

class frmCompraBuscarNotaDebito : public frmCompraBuscarNotaCompra {
    Q_OBJECT
    Q_PROPERTY(int intNotaDebitoId MEMBER intNotaId)
public:
    explicit frmCompraBuscarNotaDebito(QWidget* parent = nullptr) : frmCompraBuscarNotaCompra(Tipo::Debito, parent) {}
};

} // namespace qv
