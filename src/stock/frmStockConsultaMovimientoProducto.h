#pragma once
#include "stock/StockDialog.h"

#include <QDate>
#include <memory>

namespace Ui { class frmStockConsultaMovimientoProducto; }

namespace qv {
class clsAppStockProductoBusqueda;
namespace stock { class ProductFinderPanel; }

// "Consulta de Movimiento de Producto": one product, a date range and a warehouse (internal
// movements, "rptStockMovimientoInternoDeProducto.rpt") or a customer (movements,
// "rptStockMovimientoDeProducto.rpt"), printed in the by-id report window. The report file
// the opener sets chooses the mode; vAcc 4 shows the print button.
class frmStockConsultaMovimientoProducto : public stock::StockDialog {
    Q_OBJECT
    Q_PROPERTY(int vAcc MEMBER vAcc)
    Q_PROPERTY(QString strReportName MEMBER strReportName)
    Q_PROPERTY(int ProductoId READ productoId WRITE setProductoId)
    Q_PROPERTY(int ClienteID MEMBER ClienteID)
public:
    explicit frmStockConsultaMovimientoProducto(QWidget* parent = nullptr);
    ~frmStockConsultaMovimientoProducto() override;

    int vAcc = 0;
    QString strReportName;
    int ClienteID = 0;
    int productoId() const;
    void setProductoId(int id);

    Q_INVOKABLE void initForm();
    Q_INVOKABLE void setBarcode(const QString& text);
    void imprimir();
    bool modoCliente() const;
    // The first and last day of the month of `today`.
    static QDate primerDiaMes(const QDate& today);
    static QDate ultimoDiaMes(const QDate& today);

protected:
    void load() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void codigoClienteSalir();
    void listaClienteElegir(bool hide);
    std::unique_ptr<Ui::frmStockConsultaMovimientoProducto> ui;
    std::unique_ptr<clsAppStockProductoBusqueda> m_obj;
    stock::ProductFinderPanel* m_finder = nullptr;
    bool m_loaded = false;
};

} // namespace qv
