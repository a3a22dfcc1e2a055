#pragma once
#include <QWidget>
#include <memory>

namespace Ui {
class frmComprasBuscarFacturasFechaDesdeHasta;
}

namespace qv {

// "Buscar": the projected purchase debt between two dates, by week, fortnight, month, quarter,
// half-year or year (one report file per period length). Stays open for more prints.
class frmComprasBuscarFacturasFechaDesdeHasta : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString strRptName MEMBER strRptName)
public:
    explicit frmComprasBuscarFacturasFechaDesdeHasta(QWidget* parent = nullptr);
    ~frmComprasBuscarFacturasFechaDesdeHasta() override;
    QString strRptName;
    // The report file of the chosen period.
    QString informeElegido() const;
    void imprimir();

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<Ui::frmComprasBuscarFacturasFechaDesdeHasta> ui;
    bool m_loaded = false;
};

} // namespace qv
