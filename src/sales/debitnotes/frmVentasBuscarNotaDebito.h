#pragma once
#include "sales/collections/BuscarCobrosBase.h"

#include <memory>

namespace Ui { class frmVentasBuscarNotaDebito; }

namespace qv {

class clsAppVentasNotaDeDebito;

// "Buscar Nota de Débito": a customer's debit notes by creation or print date, the last N, the
// user's own or a number range; the mode's one action on the chosen note: 2 modify, 3 delete
// (both in the entry form), 4 print, 5 annul, 6 reprint.
class frmVentasBuscarNotaDebito : public BuscarCobrosBase {
    Q_OBJECT
    Q_PROPERTY(int intTipoDocId MEMBER intTipoDocId)
    Q_PROPERTY(bool setImprime MEMBER setImprime)
public:
    explicit frmVentasBuscarNotaDebito(QWidget* parent = nullptr);
    ~frmVentasBuscarNotaDebito() override;

    int intTipoDocId = 0;
    bool setImprime = false;
    // The report a note of that type prints with.
    static QString informeDeTipo(int tipo);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void iniciaLista() override;
    void ultimos(int cantidad) override;
    void porUsuario(const QString& login) override;
    void porNumero(int desde, int hasta) override;
    void porFecha(const QDate& desde, const QDate& hasta) override;
    void accion(int id) override;

private:
    std::unique_ptr<Ui::frmVentasBuscarNotaDebito> ui;
    std::unique_ptr<clsAppVentasNotaDeDebito> m_obj;
};

} // namespace qv
