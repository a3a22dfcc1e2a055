#include "sales/invoices/ListaDocumentos.h"

#include "core/Numbers.h"
#include "core/Recordset.h"
#include "core/Session.h"
#include "core/TablasDocumento.h"

#include <QFrame>
#include <QTreeWidget>

namespace qv {

namespace {
constexpr int kColumnas = 7;

QVariant campo(const Recordset& rs, int r, const char* nombre) { return tablas::get(rs, r, QLatin1String(nombre)); }
} // namespace

void iniciaListaDocumentos(QTreeWidget* lst, const QString& ultimaColumna)
{
    lst->clear();
    lst->setColumnCount(kColumnas);
    lst->setHeaderLabels({QStringLiteral("Nro"), QStringLiteral("Fecha Creación"), QStringLiteral("Fecha Impresión"),
                          QStringLiteral("Importe"), QStringLiteral("Usuario"), QStringLiteral("Sucursal"), ultimaColumna});
    for (int c = 0; c < kColumnas; ++c) {
        lst->setColumnWidth(c, 1400 / 15);  // 1400 twips
        if (c > 0) lst->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    lst->setRootIsDecorated(false);
    lst->setFrameShape(QFrame::Box);
    lst->setSelectionMode(QAbstractItemView::SingleSelection);
    lst->setAllColumnsShowFocus(true);  // the whole row shows the selection
}

QTreeWidgetItem* agregarFilaDocumento(QTreeWidget* lst, const Recordset& rs, int r, const ColumnasDocumento& c)
{
    const QString formato = SessionSettings().NumberFormat.isEmpty() ? QStringLiteral("###,###,##0.00")
                                                                      : SessionSettings().NumberFormat;
    auto* it = new QTreeWidgetItem(lst);
    it->setData(0, Qt::UserRole, QStringLiteral("NP-") + QString::number(CLng(campo(rs, r, c.id))));
    it->setText(0, CStr(campo(rs, r, c.nro)));
    it->setText(1, CStr(campo(rs, r, "audFecCrea")));
    const QVariant impresa = campo(rs, r, c.impresa);
    if (!impresa.isNull()) it->setText(2, CStr(impresa));
    it->setText(3, Format(campo(rs, r, c.total), formato));
    it->setText(4, CStr(campo(rs, r, "audUser")));
    it->setText(5, CStr(campo(rs, r, "sucDescript")));
    it->setText(6, c.ultima && *c.ultima ? CStr(campo(rs, r, c.ultima)) : QString());
    for (int col = 1; col < kColumnas; ++col) it->setTextAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
    return it;
}

} // namespace qv
