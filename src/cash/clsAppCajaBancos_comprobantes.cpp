/*
 * Fills the tree with the deposit movements that a stored procedure returns for one box and one
 * form of payment, starting from an empty list on each call and storing each movement's id as a
 * key on column 0.
 */
#include "cash/clsAppCajaBancos.h"

#include "core/Numbers.h"
#include "core/modConect.h"

#include <QTreeWidget>

namespace qv {

void clsAppCajaBancos::IniciaListaComprobantes(QTreeWidget* ListView1, int cajaId, int fcoFormaCobroId)
{
    ListView1->clear();
    ListView1->setColumnCount(7);
    ListView1->setHeaderLabels({QStringLiteral("Cuenta"), QStringLiteral("Fec. Ingreso"), QStringLiteral("Fec. Cobro"),
                                QStringLiteral("Nro. Comprobante"), QStringLiteral("Monto"), QStringLiteral("Descripción"),
                                QStringLiteral("Tipo Doc.")});
    const int anchos[] = {2000, 1200, 1200, 1200, 1200, 2000, 1200};
    // Widths are given in twips, and 15 twips make one pixel at 96 dpi, so 2000 becomes 133
    // pixels.
    for (int c = 0; c < 7; ++c) ListView1->setColumnWidth(c, anchos[c] / 15);
    ListView1->setRootIsDecorated(false);
    Recordset rs = CallProcedureRecordset(QStringLiteral("getCajaBancoMovimientosDepositosByCaja"), {cajaId, fcoFormaCobroId});
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        auto* it = new QTreeWidgetItem(ListView1);
        // The key is a prefix plus the movement id, so movement 57 is stored as "CH-57".
        it->setData(0, Qt::UserRole, QStringLiteral("CH-") + CStr(rs[QStringLiteral("movMovimientosId")]));
        it->setText(0, CStr(rs[QStringLiteral("cajDescripcion")]));
        it->setText(1, CStr(rs[QStringLiteral("dpbFechaIngreso")]));
        it->setText(2, CStr(rs[QStringLiteral("dpbFechaCobro")]));
        it->setText(3, CStr(rs[QStringLiteral("dpbNroComprobante")]));
        it->setText(4, CStr(rs[QStringLiteral("dpbMonto")]));
        it->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
        it->setText(5, CStr(rs[QStringLiteral("dpbDescrip")]));
        // Rows start checked, so the user unchecks those to leave out.
        it->setCheckState(0, Qt::Checked);
    }
}

} // namespace qv
