#include "sales/invoices/ListaDocumentos.h"

#include "core/Numbers.h"
#include "core/Recordset.h"
#include "core/Session.h"
#include "core/TablasDocumento.h"

#include <QApplication>
#include <QFrame>
#include <QHash>
#include <QPainter>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QtMath>

#include <memory>

namespace qv {

namespace {
constexpr int kColumnas = 7;

// The recordset's columns that feed the list, found once for all its rows.
struct Columnas {
    int id, nro, creada, impresa, total, usuario, sucursal, ultima, letra, punto;
    Columnas(const Recordset& rs, const ColumnasDocumento& c)
        : id(tablas::col(rs, QLatin1String(c.id))), nro(tablas::col(rs, QLatin1String(c.nro))),
          creada(tablas::col(rs, QStringLiteral("audFecCrea"))), impresa(tablas::col(rs, QLatin1String(c.impresa))),
          total(tablas::col(rs, QLatin1String(c.total))), usuario(tablas::col(rs, QStringLiteral("audUser"))),
          sucursal(tablas::col(rs, QStringLiteral("sucDescript"))),
          ultima(c.ultima && *c.ultima ? tablas::col(rs, QLatin1String(c.ultima)) : -1),
          letra(c.letra && *c.letra ? tablas::col(rs, QLatin1String(c.letra)) : -1),
          punto(c.punto && *c.punto ? tablas::col(rs, QLatin1String(c.punto)) : -1)
    {
    }
};

// What the rows of one fill read their texts from.
struct Fuente {
    Recordset rs;
    Columnas c;
    QString formato;

    QString texto(int r, int column) const
    {
        switch (column) {
        case 0:
            if (c.letra >= 0)
                return numeroComprobante(CStr(rs.peek(r, c.letra)), c.punto >= 0 ? rs.peek(r, c.punto) : QVariant(),
                                         rs.peek(r, c.nro));
            return CStr(rs.peek(r, c.nro));
        case 1: return CStr(rs.peek(r, c.creada));
        case 2: {
            const QVariant impresa = rs.peek(r, c.impresa);
            return impresa.isNull() ? QString() : CStr(impresa);
        }
        case 3: return Format(rs.peek(r, c.total), formato);
        case 4: return CStr(rs.peek(r, c.usuario));
        case 5: return CStr(rs.peek(r, c.sucursal));
        case 6: return c.ultima >= 0 ? CStr(rs.peek(r, c.ultima)) : QString();
        default: return QString();
        }
    }
};

// A row of the list: its texts and key come from its recordset row when first read, and every
// column but the first is right-aligned, told by the row itself instead of stored in its cells.
class FilaDocumento : public QTreeWidgetItem {
public:
    FilaDocumento(std::shared_ptr<const Fuente> fuente, int fila) : m_fuente(std::move(fuente)), m_fila(fila) {}

    QVariant data(int column, int role) const override
    {
        if (role == Qt::TextAlignmentRole && column > 0) return int(Qt::AlignRight | Qt::AlignVCenter);
        QVariant v = QTreeWidgetItem::data(column, role);
        if (v.isValid() || column < 0 || column >= kColumnas) return v;
        if (role == Qt::DisplayRole || role == Qt::EditRole) return m_fuente->texto(m_fila, column);
        if (role == Qt::UserRole && column == 0)
            return QString(QStringLiteral("NP-") + QString::number(CLng(m_fuente->rs.peek(m_fila, m_fuente->c.id))));
        return v;
    }

private:
    std::shared_ptr<const Fuente> m_fuente;
    int m_fila;
};

// Paints a cell the style would paint as its text alone (a row neither selected nor current, no
// font, colour, check or icon of its own, not centred, no skin) as that text, cut as the style
// cuts it when it does not fit, at a fraction of the style's cost: the first screen of a month
// of thousands of documents shows without waiting on its painting. Every other cell is painted
// by the style.
class TextoDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // A new fill lays out its texts anew.
    void olvidarTextos() { m_textos.clear(); }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QWidget* w = option.widget;
        const QStyle* style = w ? w->style() : QApplication::style();
        if (!simple(option, index, style)) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        QString texto = displayText(index.data(Qt::DisplayRole), option.locale);
        if (texto.isEmpty()) return;
        // The style's own text margin.
        const int margen = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
        const QRect r = option.rect.adjusted(margen, 0, -margen, 0);
        const QVariant alineacion = index.data(Qt::TextAlignmentRole);
        const Qt::Alignment a = QStyle::visualAlignment(
            option.direction, alineacion.isValid() ? Qt::Alignment(alineacion.toInt()) : option.displayAlignment);
        if (a & Qt::AlignHCenter) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        const QStaticText* linea = &dispuesto(texto, option.font);
        if (linea->size().width() > r.width()) {
            // Cut as the style cuts it (a user's long login name in every row): the text elided
            // to the box, then placed as any other.
            texto = option.fontMetrics.elidedText(texto, option.textElideMode, r.width());
            if (texto.isEmpty()) return;
            linea = &dispuesto(texto, option.font);
        }
        const qreal ancho = linea->size().width();
        const QRect caja = QStyle::alignedRect(Qt::LeftToRight, a, QSize(qCeil(ancho), option.fontMetrics.height()), r);
        const QPalette::ColorGroup grupo = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                           : (option.state & QStyle::State_Active)  ? QPalette::Normal
                                                                                    : QPalette::Inactive;
        p->setPen(option.palette.color(grupo, QPalette::Text));
        // Placed as the style places its line: a right-aligned text ends on the box's edge to the
        // fraction of a pixel.
        p->drawStaticText(QPointF((a & Qt::AlignRight) ? r.left() + r.width() - ancho : r.left(), caja.top()), *linea);
    }

private:
    // A text laid out in the font, kept for the fill: the texts that repeat down a column (the
    // user, the branch, the state) are laid out once.
    const QStaticText& dispuesto(const QString& texto, const QFont& fuente) const
    {
        if (fuente != m_fuente || m_textos.size() > 1000) {
            m_textos.clear();
            m_fuente = fuente;
        }
        auto it = m_textos.find(texto);
        if (it == m_textos.end()) {
            QStaticText st(texto);
            st.setTextFormat(Qt::PlainText);
            st.prepare(QTransform(), fuente);
            it = m_textos.insert(texto, st);
        }
        return *it;
    }

    mutable QHash<QString, QStaticText> m_textos;
    mutable QFont m_fuente;

    static bool simple(const QStyleOptionViewItem& option, const QModelIndex& index, const QStyle* style)
    {
        if ((option.state & (QStyle::State_Selected | QStyle::State_HasFocus)) || (option.features & QStyleOptionViewItem::Alternate)
            || style->inherits("QStyleSheetStyle"))
            return false;
        for (int role : {Qt::FontRole, Qt::ForegroundRole, Qt::BackgroundRole, Qt::CheckStateRole, Qt::DecorationRole})
            if (index.data(role).isValid()) return false;
        return true;
    }
};

QString formatoImporte()
{
    return SessionSettings().NumberFormat.isEmpty() ? QStringLiteral("###,###,##0.00") : SessionSettings().NumberFormat;
}
} // namespace

QString numeroComprobante(const QString& letra, const QVariant& puntoVenta, const QVariant& numero)
{
    const qlonglong nro = numero.isNull() ? 0 : numero.toLongLong();
    const QString l = letra.trimmed();
    if (nro == 0) return (l + QStringLiteral(" sin número")).trimmed();
    const qlonglong punto = puntoVenta.isNull() ? 0 : puntoVenta.toLongLong();
    return (l + QLatin1Char(' ') + QStringLiteral("%1-%2").arg(punto, 4, 10, QLatin1Char('0')).arg(nro, 8, 10, QLatin1Char('0')))
        .trimmed();
}

void iniciaListaDocumentos(QTreeWidget* lst, const QString& ultimaColumna)
{
    lst->clear();
    lst->setColumnCount(kColumnas);
    lst->setHeaderLabels({QStringLiteral("Nro"), QStringLiteral("Fecha Creación"), QStringLiteral("Fecha Impresión"),
                          QStringLiteral("Importe"), QStringLiteral("Usuario"), QStringLiteral("Sucursal"), ultimaColumna});
    // The two dates show whole ("19/12/2026 10:22:33"): a cut one hid its time.
    const int margen = lst->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lst) + 1;
    const int fecha = lst->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000 00:00:00")) + 2 * margen + 2;
    // A number named by letter and point of sale shows whole too ("A 0001-00000012").
    const int nro = lst->fontMetrics().horizontalAdvance(QStringLiteral("M 0000-00000000")) + 2 * margen + 2;
    for (int c = 0; c < kColumnas; ++c) {
        lst->setColumnWidth(c, c == 1 || c == 2 ? qMax(1400 / 15, fecha) : c == 0 ? qMax(1400 / 15, nro) : 1400 / 15);  // 1400 twips
        if (c > 0) lst->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    lst->setRootIsDecorated(false);
    lst->setUniformRowHeights(true); // one line each: a long list is laid out without measuring every row
    lst->setFrameShape(QFrame::Box);
    lst->setSelectionMode(QAbstractItemView::SingleSelection);
    lst->setAllColumnsShowFocus(true);  // the whole row shows the selection
    if (!dynamic_cast<TextoDelegate*>(lst->itemDelegate())) lst->setItemDelegate(new TextoDelegate(lst));
}

void llenarListaDocumentos(QTreeWidget* lst, Recordset rs, const ColumnasDocumento& c, const std::function<bool(const Recordset&, int)>& admitir)
{
    lst->clear();
    if (auto* d = dynamic_cast<TextoDelegate*>(lst->itemDelegate())) d->olvidarTextos();
    if (rs.RecordCount() == 0) return;
    const Columnas columnas(rs, c);
    auto fuente = std::make_shared<const Fuente>(Fuente{std::move(rs), columnas, formatoImporte()});
    const int n = fuente->rs.RecordCount();
    QList<QTreeWidgetItem*> filas;
    filas.reserve(n);
    for (int r = 0; r < n; ++r)
        if (!admitir || admitir(fuente->rs, r)) filas << new FilaDocumento(fuente, r);
    lst->addTopLevelItems(filas);
}

} // namespace qv
