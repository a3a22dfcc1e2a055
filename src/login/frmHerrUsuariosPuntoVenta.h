#pragma once
#include <QHash>
#include "login/clsUsuario.h"

#include <QDialog>
#include <memory>

class QModelIndex;

namespace Ui {
class frmHerrUsuariosPuntoVenta;
}

namespace qv {

// The points of sale of the user vUsuarioId: one per cost centre, chosen from a drop-down list
// under the grid's "Punto Venta" cell, and one electronic point of sale.
class frmHerrUsuariosPuntoVenta : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int vUsuarioId MEMBER vUsuarioId)
public:
    explicit frmHerrUsuariosPuntoVenta(QWidget* parent = nullptr);
    ~frmHerrUsuariosPuntoVenta() override;

    int vUsuarioId = 0;
    Q_INVOKABLE void initForm();

public slots:
    void Command3_Click();
    // The drop-down button of a "Punto Venta" cell: shows or hides List1 under the row.
    void DataGrid1_ButtonClick(const QModelIndex& index);
    // A point of sale chosen in List1: written into the current row.
    void List1_MouseUp();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    int puntoVentaColumn() const;
    std::unique_ptr<Ui::frmHerrUsuariosPuntoVenta> ui;
    clsUsuario m_usuario;
    int m_row = -1;
    QHash<int, int> m_centroDelPunto; // point of sale id -> its cost centre
    bool m_hiddenByPress = false, m_toggledOff = false;
    bool m_loaded = false;
};

} // namespace qv
