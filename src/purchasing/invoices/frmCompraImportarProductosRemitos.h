#pragma once
#include <QPointer>
#include <QWidget>
#include <memory>

namespace Ui {
class frmCompraImportarProductosRemitos;
}

namespace qv {

class clsAppComprasRemito;

// "Importar Productos": a supplier's delivery notes open for invoicing and their received lines
// not yet invoiced, all ticked; the ticked lines go into the opener's invoice (each keeping the
// received line it invoices) and the notes' remarks into the opener's strNotasRemitos.
class frmCompraImportarProductosRemitos : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int intProvId MEMBER intProvId)
    // The entry window whose invoice receives the lines.
    Q_PROPERTY(QObject* opener READ opener WRITE setOpener)
public:
    explicit frmCompraImportarProductosRemitos(QWidget* parent = nullptr);
    ~frmCompraImportarProductosRemitos() override;
    int intProvId = 0;
    QObject* opener() const { return m_opener.data(); }
    void setOpener(QObject* o) { m_opener = o; }
    void llenar();
    void importar();

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<Ui::frmCompraImportarProductosRemitos> ui;
    std::unique_ptr<clsAppComprasRemito> m_remito;
    QPointer<QObject> m_opener;
    bool m_loaded = false;
    bool m_llenando = false;
};

} // namespace qv
