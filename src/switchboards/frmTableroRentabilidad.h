#pragma once
#include <QWidget>
#include <memory>

namespace Ui {
class frmTableroRentabilidad;
}

namespace qv {

class clsAppVentasTablero;

// "Rentabilidad": a stored job's lines set against the cost of the material used for it. The
// user may type other used quantities or unit costs to see the effect; nothing is stored, and
// "Cancelar" reads the job again. The two save buttons have no action and are not shown.
class frmTableroRentabilidad : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int talTableroId MEMBER talTableroId)
public:
    explicit frmTableroRentabilidad(QWidget* parent = nullptr);
    ~frmTableroRentabilidad() override;

    int talTableroId = 0;
    Q_INVOKABLE void initForm();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void mostrarTotales();
    void celdaEditada(int row);

    std::unique_ptr<Ui::frmTableroRentabilidad> ui;
    std::unique_ptr<clsAppVentasTablero> m_tablero;
    bool m_loaded = false;
};

} // namespace qv
