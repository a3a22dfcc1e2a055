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

// A row of the list: every column but the first is right-aligned, told by the item itself
// instead of stored in each of its cells (thousands of rows fill and clear faster).
class FilaDocumento : public QTreeWidgetItem {
public:
    QVariant data(int column, int role) const override
    {
        if (role == Qt::TextAlignmentRole && column > 0) return int(Qt::AlignRight | Qt::AlignVCenter);
        return QTreeWidgetItem::data(column, role);
    }
};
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
    lst->setUniformRowHeights(true); // one line each: a long list is laid out without measuring every row
    lst->setFrameShape(QFrame::Box);
    lst->setSelectionMode(QAbstractItemView::SingleSelection);
    lst->setAllColumnsShowFocus(true);  // the whole row shows the selection
}

namespace {
// The recordset's columns that feed the list, found once for all its rows.
struct Columnas {
    int id, nro, creada, impresa, total, usuario, sucursal, ultima;
    Columnas(const Recordset& rs, const ColumnasDocumento& c)
        : id(tablas::col(rs, QLatin1String(c.id))), nro(tablas::col(rs, QLatin1String(c.nro))),
          creada(tablas::col(rs, QStringLiteral("audFecCrea"))), impresa(tablas::col(rs, QLatin1String(c.impresa))),
          total(tablas::col(rs, QLatin1String(c.total))), usuario(tablas::col(rs, QStringLiteral("audUser"))),
          sucursal(tablas::col(rs, QStringLiteral("sucDescript"))),
          ultima(c.ultima && *c.ultima ? tablas::col(rs, QLatin1String(c.ultima)) : -1)
    {
    }
};

QString formatoImporte()
{
    return SessionSettings().NumberFormat.isEmpty() ? QStringLiteral("###,###,##0.00") : SessionSettings().NumberFormat;
}

// Row `r` as an item not yet in any list (filling an item outside the list signals nothing).
QTreeWidgetItem* filaDocumento(const Recordset& rs, int r, const Columnas& c, const QString& formato)
{
    auto* it = new FilaDocumento;
    it->setData(0, Qt::UserRole, QStringLiteral("NP-") + QString::number(CLng(rs.at(r, c.id))));
    it->setText(0, CStr(rs.at(r, c.nro)));
    it->setText(1, CStr(rs.at(r, c.creada)));
    const QVariant impresa = rs.at(r, c.impresa);
    if (!impresa.isNull()) it->setText(2, CStr(impresa));
    it->setText(3, Format(rs.at(r, c.total), formato));
    it->setText(4, CStr(rs.at(r, c.usuario)));
    it->setText(5, CStr(rs.at(r, c.sucursal)));
    it->setText(6, c.ultima >= 0 ? CStr(rs.at(r, c.ultima)) : QString());
    return it;
}
} // namespace

QTreeWidgetItem* agregarFilaDocumento(QTreeWidget* lst, const Recordset& rs, int r, const ColumnasDocumento& c)
{
    QTreeWidgetItem* it = filaDocumento(rs, r, Columnas(rs, c), formatoImporte());
    lst->addTopLevelItem(it);
    return it;
}

void llenarListaDocumentos(QTreeWidget* lst, const Recordset& rs, const ColumnasDocumento& c, const std::function<bool(int)>& admitir)
{
    lst->clear();
    if (rs.RecordCount() == 0) return;
    const Columnas columnas(rs, c);
    const QString formato = formatoImporte();
    QList<QTreeWidgetItem*> filas;
    filas.reserve(rs.RecordCount());
    for (int r = 0; r < rs.RecordCount(); ++r)
        if (!admitir || admitir(r)) filas << filaDocumento(rs, r, columnas, formato);
    lst->addTopLevelItems(filas);
}

} // namespace qv
