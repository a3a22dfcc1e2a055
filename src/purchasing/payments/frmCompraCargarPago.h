#pragma once
#include "core/Currency.h"

#include <QDialog>
#include <memory>

class QShowEvent;

namespace Ui {
class frmCompraCargarPago;
}

namespace qv {

class clsAppComprasPagos;

// Pays one purchase invoice ("FC") or debit note ("ND") of a supplier with cash, portfolio cheques,
// credit notes and earlier receipts. Its save is the box's funds check: nothing is stored.
class frmCompraCargarPago : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString strDoc MEMBER strDoc)
public:
    explicit frmCompraCargarPago(QWidget* parent = nullptr);
    ~frmCompraCargarPago() override;

    // Kind of the document taken; set from the chosen document when it is taken.
    QString strDoc;
    clsAppComprasPagos* objCobro() const { return m_obj.get(); }

    void initForm();
    void elegirProveedor();
    void tomarDocumento();
    void elegirFormaCobro();
    void elegirCheque();
    void elegirNotaCredito();
    void elegirRecibo();
    void agregar();
    void guardar();
    void confirmar();
    void cancelarConfirmacion();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool guardarPaso();
    void terminar();
    void mostrarMontos();
    int kindDeForma(int forma);
    Currency montoDe(const QString& texto) const;

    std::unique_ptr<Ui::frmCompraCargarPago> ui;
    std::unique_ptr<clsAppComprasPagos> m_obj;
    bool m_loaded = false;
};

} // namespace qv
