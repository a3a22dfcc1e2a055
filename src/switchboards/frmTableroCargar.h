#pragma once
#include <QDialog>
#include <memory>
#include <vector>

namespace Ui {
class frmTableroCargar;
}

namespace qv {

class clsAppVentasTablero;
class clsAppClientesClientes;

// "Nuevo Tablero": enters a switchboard job for one customer (mode 1, a cycle: header, lines and
// other costs, save, and the window is empty for the next job), or shows a stored one to edit (2),
// delete (3) or confirm into a sales invoice (7). The lines and the totals live in the job object;
// the window computes a typed line and shows the job's totals after its global discount.
class frmTableroCargar : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int intNotaPedidoId MEMBER intNotaPedidoId)
    Q_PROPERTY(int ClienteID MEMBER m_clienteId)
    Q_PROPERTY(int ProductoId MEMBER m_productoId)
public:
    explicit frmTableroCargar(QWidget* parent = nullptr);
    ~frmTableroCargar() override;

    int vAccion = 0;
    int intNotaPedidoId = 0;

    Q_INVOKABLE void initForm();
    void validarCliente();
    void setEstadoEditarPrecio(bool pModifica);
    void setTotales();
    void setPrecio();
    void limpiarRenglon();
    clsAppVentasTablero* tablero() const { return m_tablero.get(); }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void cargarDatosCliente();
    void barcodeCliente();
    void aceptarCabecera();
    void cambiarLista();
    void cargarOtroGasto();
    void calcularRenglon();
    void agregarRenglon();
    void editarRenglon(int row);
    void borrarRenglon(int row);
    void borrarOtroGasto(int row);
    void celdaEditada(int row, const QString& field);
    void guardar(bool imprimir);
    void eliminar();
    void confirmar();
    void mostrarStock();
    void ponerProducto(int id, const QString& codigo, const QString& nombre);

    std::unique_ptr<Ui::frmTableroCargar> ui;
    std::unique_ptr<clsAppVentasTablero> m_tablero;
    std::unique_ptr<clsAppClientesClientes> m_cliente;
    std::vector<int> m_ofertas;
    int m_clienteId = -1;
    int m_productoId = -1;
    int vListaId = 0;
    int intModoRenglon = 1;
    int m_nroEditado = 0; // the number of the line loaded for replacing
    int pofpOfertaProductoId = 0;
    bool boolPorBarcode = false;
    bool onLoad = false;
    bool m_loaded = false;
};

} // namespace qv
