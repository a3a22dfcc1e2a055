#pragma once
#include <QDialog>
#include <memory>

class QComboBox;

namespace Ui { class frmHerrOfertas; }

class QLineEdit;

namespace qv {
class clsAppHerrOfertas;

// "Administración de Ofertas": creates (vAccion 1), changes (2) or deletes (3) an offer: its
// title, description and validity, its salesmen (ticked directly or by role) and its product
// rows, each priced in the product frame from the product's supplier price.
class frmHerrOfertas : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int OfertaID MEMBER OfertaID)
    Q_PROPERTY(int ProductoId MEMBER ProductoId)
public:
    explicit frmHerrOfertas(QWidget* parent = nullptr);
    ~frmHerrOfertas() override;

    int vAccion = 0;
    int OfertaID = 0;
    int ProductoId = 0;

    void setCboMarcas(int intCate, int intClasif);
    Q_INVOKABLE void initForm();
    // Pricing of the product frame.
    void calculaRentRenglon();
    // Loads the chosen product's supplier price into the boxes; false when it has none.
    bool setProductoProv();
    // Declared by the pricing of agreements; the offer form has neither of their price boxes.
    void calculaPrecioAcuerdo() {}
    void calculaDtoAcuerdo() {}
    void calculaDtoProveedor();
    void calculaDtoCompra();

    // Actions of the buttons (tests call them as the buttons do).
    void agregarProducto();
    // The family frame's "Cargar": every enabled product of the chosen family, priced from its
    // own supplier's price with the frame's surcharge and purchase discounts, as the product frame
    // prices one product; says how many were added and which had no supplier price.
    void cargarFamilia();
    bool guardar();
    void eliminar();
    void eliminarFila(int row);
    void elegirProducto(int itemRow);
    clsAppHerrOfertas* oferta() const { return m_ofe.get(); }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void familiaDejada(QComboBox* cbo);
    void abrirPanel(int index);
    void monedaElegida();
    void buscarNombre();
    void buscarCodPrv();
    void codigoLostFocus();
    void tomarItem(int row);
    void limpiarProducto();
    void rolCambiado(int row);
    // The box of the product frame that stops the row from being added, or none.
    QLineEdit* cajaInvalida() const;
    void agregarDesdeCajas();
    std::unique_ptr<Ui::frmHerrOfertas> ui;
    std::unique_ptr<clsAppHerrOfertas> m_ofe;
    int m_subCat = 0, m_clasif = 0;
    bool m_cargado = false;
    bool m_llenando = false;
    QString m_txtProvId = QStringLiteral("0");
    QString m_txtselec;
    QString m_txtparcial;
};

} // namespace qv
