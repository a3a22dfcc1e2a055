#pragma once
#include <QDialog>
#include <memory>

namespace Ui {
class frmProveedorActualizarPrecios;
}

namespace qv {

class clsAppProveedoresProveedores;

// "Actualizar Lista de Precios": one supplier's purchase prices brought up to date from the
// supplier's Excel price list. The supplier and currency are confirmed, the supplier's discounts
// offered, a workbook and sheet read (products by supplier code into "Sincronizados", the codes
// that match nothing into "Diferencias"), the rows corrected cell by cell, and the marked rows
// stored 50 a call. The file dialog writes strpatharchivo and strdirarchivo.
class frmProveedorActualizarPrecios : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString strpatharchivo MEMBER strpatharchivo)
    Q_PROPERTY(QString strdirarchivo MEMBER strdirarchivo)
public:
    explicit frmProveedorActualizarPrecios(QWidget* parent = nullptr);
    ~frmProveedorActualizarPrecios() override;

    QString strpatharchivo;
    QString strdirarchivo;

    Q_INVOKABLE void initForm();
    clsAppProveedoresProveedores* proveedor() const { return m_proveedor.get(); }
    // The recomputation of a row after a cell of `columna` was edited (the row is current).
    void celdaEditada(const QString& columna);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void proveedorClick();
    void codigoCheck();
    void monedaClick();
    void Command1_Click();
    void Command2_Click();
    void leerLista();
    void Command4_Click();
    void Command6_Click();
    void cmdGuardar_Click();
    int proveedorId() const;
    void bindTablas();

    std::unique_ptr<Ui::frmProveedorActualizarPrecios> ui;
    std::unique_ptr<clsAppProveedoresProveedores> m_proveedor;
    bool m_loaded = false;
    bool m_redondear = false;
};

} // namespace qv
