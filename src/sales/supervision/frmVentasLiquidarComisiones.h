#pragma once
#include <functional>
#include <QDialog>
#include <memory>

namespace Ui {
class frmVentasLiquidarComisiones;
}

namespace qv {

class clsAppVentasComisiones;

// "Liquidación de Comisiones": the collected lines of one salesman that still owe commission, the
// amount paid on each (at most what is owed; a credit-note line is a deduction) and the settlement
// stored with its date. Mode 1 settles; mode 3 shows a stored settlement read-only and deletes it;
// mode 2 shows a stored settlement read-only (a settlement is changed by deleting it and settling
// again).
class frmVentasLiquidarComisiones : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int intComId MEMBER intComId)
public:
    explicit frmVentasLiquidarComisiones(QWidget* parent = nullptr);
    ~frmVentasLiquidarComisiones() override;

    int vAccion = 1;
    int intComId = 0;

    Q_INVOKABLE void initForm();
    clsAppVentasComisiones* objeto() const { return m_obj.get(); }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void cargar();
    // Stores the settlement; its number, or 0 when nothing was stored (a message was shown).
    int guardar();
    void cmdGuardar_Click();
    void Command1_Click();
    void cmdEliminar_Click();
    // After a stored liquidation: empties the window, then prints (when asked) and reads its lists again.
    void reiniciar(int id, const std::function<void()>& imprimir = {});

    std::unique_ptr<Ui::frmVentasLiquidarComisiones> ui;
    std::unique_ptr<clsAppVentasComisiones> m_obj;
    bool m_loaded = false;
};

} // namespace qv
