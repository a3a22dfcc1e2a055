#pragma once
#include "stock/StockDialog.h"

#include <memory>

namespace Ui { class frmStockProductoBuscar; }

namespace qv {
class clsAppStockProductoBusqueda;
namespace stock { class ProductFinderPanel; }

// "Buscar Producto": finds one product with the finder fields and prints its movement report
// (strReportName) in the by-id report window. One instance serves the whole run and keeps
// ProductoId between openings; vAcc 4 shows the print button.
class frmStockProductoBuscar : public stock::StockDialog {
    Q_OBJECT
    Q_PROPERTY(int vAcc MEMBER vAcc)
    Q_PROPERTY(QString strReportName MEMBER strReportName)
    Q_PROPERTY(int ProductoId READ productoId WRITE setProductoId)
public:
    explicit frmStockProductoBuscar(QWidget* parent = nullptr);
    ~frmStockProductoBuscar() override;

    int vAcc = 0;
    QString strReportName;
    int productoId() const;
    void setProductoId(int id);

    Q_INVOKABLE void initForm();
    Q_INVOKABLE void setBarcode(const QString& text);
    void imprimir();

protected:
    void load() override { initForm(); }

private:
    std::unique_ptr<Ui::frmStockProductoBuscar> ui;
    std::unique_ptr<clsAppStockProductoBusqueda> m_obj;
    stock::ProductFinderPanel* m_finder = nullptr;
};

} // namespace qv
