#pragma once
#include <QDialog>
#include <QTimer>
#include <functional>
#include <memory>

class QLineEdit;

namespace Ui { class frmVentasPFManager; }

namespace qv {

namespace fiscal { class HasarControl; class EpsonPrinter; }

// "Impresora Fiscal": the daily closing and the status of a point of sale's fiscal printer. The
// user picks a point of sale, connects with OBTENER, then closes the day (CERRAR) or asks for a
// status report (Obtener); the answer fills a grid of 17 caption/value rows (3 to 19). Hasar
// printers are driven through the Hasar control, Epson printers through the Epson printer object
// on the point of sale's port.
class frmVentasPFManager : public QDialog {
    Q_OBJECT
public:
    explicit frmVentasPFManager(QWidget* parent = nullptr);
    ~frmVentasPFManager() override;

    void initForm();
    void initFields();
    void setValorCamposHasar(const QString& letra);
    void setValorCampos(const QString& letra);
    void setRtaPfHasar(const QString& letra);
    void reporteZHasar();

    void Command4_Click();  // OBTENER
    void Command1_Click();  // CERRAR
    void Command2_Click();  // Obtener

    int marca() const { return m_marca; }
    int puerto() const { return m_puerto; }
    QLineEdit* campo(int fila) const;
    QLineEdit* valor(int fila) const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    // One printer step on a worker thread; false with the failure's description.
    bool paso(const std::function<void()>& trabajo, QString* error);
    // Opens a connection (port, Comenzar, operation 36).
    void conectar();
    // Epson: one request to the point of sale's printer (its port and speed); the answer's fields 3
    // to 19 fill the values of rows 3 to 19. A failure shows "Error Impresora: " and its description.
    void pedidoEpson(const std::function<bool(fiscal::EpsonPrinter&)>& pedido);

    std::unique_ptr<Ui::frmVentasPFManager> ui;
    std::unique_ptr<fiscal::HasarControl> m_control;
    QTimer m_animacion;
    bool m_cargado = false;
    int m_marca = 0;
    int m_puerto = 0;
    int m_baudios = 0;
};

} // namespace qv
