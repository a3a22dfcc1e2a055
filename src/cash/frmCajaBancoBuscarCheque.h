#pragma once
#include "cash/CashForms.h"
#include "cash/DestinosCheques.h"
#include "cash/clsAppCajaBancosCheques.h"

#include <QVector>
#include <memory>

class QTreeWidgetItem;

namespace Ui { class frmCajaBancoBuscarCheque; }

namespace qv {

// "Buscar Cheque": searches the received cheques and hands the ticked ones to the document that
// opened it, as its mode says: 1 cheque history (search and print, no ticks), 2 cash expense,
// 3 batch supplier payment, 4 transfer, 5 bank deposit, 6 purchase receipt, 7 purchase debit
// note, 8 transfer of rejected cheques, 9 sales debit note. Modes 2 to 6 and 8 write into the
// opener's interface (setDestino) while the picker stays open; modes 7 and 9 close and the
// opener reads the chosen ids with pasarCheques. A cheque already in the document is not added
// twice.
class frmCajaBancoBuscarCheque : public CashDialog {
    Q_OBJECT
    Q_PROPERTY(int vAccion MEMBER vAccion)
    Q_PROPERTY(int intCajaId MEMBER intCajaId)
    Q_PROPERTY(int intEnCartera MEMBER intEnCartera)
    Q_PROPERTY(int intCentroID MEMBER intCentroID)
    Q_PROPERTY(int cheRechazado MEMBER cheRechazado)
    Q_PROPERTY(int pProveedorId MEMBER pProveedorId)
    Q_PROPERTY(int ClienteID READ ClienteID WRITE setClienteID)
public:
    explicit frmCajaBancoBuscarCheque(QWidget* parent = nullptr);
    ~frmCajaBancoBuscarCheque() override;

    int vAccion = 0;
    int intCajaId = 0;
    int intEnCartera = 0;
    int intCentroID = -1;
    int cheRechazado = 0;
    int pProveedorId = 0;
    int ClienteID() const { return m_clienteId; }
    void setClienteID(int id) { m_clienteId = id; }

    void setDestino(DestinoChequesEgreso* d) { m_egreso = d; }
    void setDestino(DestinoChequesPago* d) { m_pago = d; }
    void setDestino(DestinoTransferencia* d) { m_transferencia = d; }
    void setDestino(DestinoChequesDeposito* d) { m_deposito = d; }

    void initForm();
    // A copy of the chosen cheque ids (modes 7 and 9); a single 0 when none was chosen.
    void pasarCheques(QVector<int>& pChequesId) const { pChequesId = m_cheques; }

    // The sort key of a cell under a column tag ("DATE", "NUMBER", anything else: the text).
    static QString claveOrden(const QString& texto, const QString& tag);

protected:
    void load() override;

private:
    void mostrarFiltro(QWidget* frame);
    void buscar();
    void ajustarColumnas();
    void importar();
    void imprimir();
    void ordenar(int columna);
    void marcarTodos(bool todos);
    void actualizarSeleccionado();
    void codigoCliente();
    void elegirCliente(bool ocultar);
    static QString descripcion(const QTreeWidgetItem* it, int hasta);
    bool eventFilter(QObject* o, QEvent* e) override;

    std::unique_ptr<Ui::frmCajaBancoBuscarCheque> ui;
    std::unique_ptr<clsAppCajaBancosCheques> objCheques;
    QVector<int> m_cheques{0};
    int m_clienteId = -1;
    Qt::SortOrder m_orden = Qt::DescendingOrder; // the first header click sorts ascending
    bool m_llenando = false;
    DestinoChequesEgreso* m_egreso = nullptr;
    DestinoChequesPago* m_pago = nullptr;
    DestinoTransferencia* m_transferencia = nullptr;
    DestinoChequesDeposito* m_deposito = nullptr;
};

} // namespace qv
