#include "core/CantidadProducto.h"

#include "core/Error.h"
#include "core/InputBoxes.h"
#include "core/MessageBox.h"
#include "core/modConect.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>

namespace qv {

int reglaCantidadProducto(int prdProductoId)
{
    if (prdProductoId <= 0) return NumberDecimals;
    try {
        const Recordset rs = CallProcedureRecordset(QStringLiteral("getProductoFraccionadoById"), {prdProductoId});
        if (rs.RecordCount() > 0 && rs.at(0, 0).toInt() != 0) return NumberDecimals;
    } catch (const Error&) {
        // Asked while painting a grid: a lost server keeps the stricter rule instead of failing.
    }
    return NumberWhole;
}

namespace {

constexpr const char* kQuantityBox = "qvCantidadProducto";

// What a product quantity box knows: whose product it counts, and the rule of the last product
// it read (asked of the server once per product chosen).
class ProductQuantity : public QObject {
public:
    ProductQuantity(QLineEdit* box, std::function<int()> producto, const QString& campo)
        : QObject(box), m_box(box), m_producto(std::move(producto)), m_campo(campo)
    {
        setObjectName(QLatin1String(kQuantityBox));
    }
    // Marks the box with the rule of the product chosen now.
    int refresh()
    {
        const int p = m_producto ? m_producto() : 0;
        if (p != m_product || m_rule < 0) {
            m_product = p;
            // Before a product is chosen the box keeps the stricter rule, whole units.
            m_rule = p > 0 ? reglaCantidadProducto(p) : int(NumberWhole);
            markNumberBox(m_box, m_campo, m_rule);
        }
        return m_rule;
    }
    const QString& campo() const { return m_campo; }

private:
    QLineEdit* m_box;
    std::function<int()> m_producto;
    QString m_campo;
    int m_product = 0;
    int m_rule = -1;
};

ProductQuantity* quantityOf(QObject* o)
{
    auto* box = qobject_cast<QLineEdit*>(o);
    if (!box || !box->property(kQuantityBox).toBool()) return nullptr;
    return box->findChild<ProductQuantity*>(QLatin1String(kQuantityBox), Qt::FindDirectChildrenOnly);
}

// Installed on the application after the input rules, so it runs before them: the box carries
// the rule of its product when the input rules check a key or the text left in it.
class ProductQuantityGuard : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::KeyPress:
            if (ProductQuantity* q = quantityOf(o)) q->refresh();
            break;
        default:
            break;
        }
        return false;
    }
};

void ensureQuantityGuard()
{
    static QPointer<ProductQuantityGuard> guard;
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (guard || !app) return;
    guard = new ProductQuantityGuard(app);
    app->installEventFilter(guard);
}

} // namespace

void markProductQuantityBox(QLineEdit* box, std::function<int()> producto, const QString& campo)
{
    if (!box) return;
    // The input rules first (markNumberBox installs them), this guard after them.
    markNumberBox(box, campo, NumberDecimals);
    ensureQuantityGuard();
    if (ProductQuantity* old = quantityOf(box)) delete old;
    box->setProperty(kQuantityBox, true);
    (new ProductQuantity(box, std::move(producto), campo))->refresh();
}

bool checkProductQuantityBox(QLineEdit* box)
{
    ProductQuantity* q = quantityOf(box);
    if (!q) return true;
    const int rule = q->refresh();
    const QString typed = typedNumberText(box->text(), rule);
    const QString problem = numberProblem(typed, rule, q->campo());
    if (problem.isEmpty()) {
        // Read as the rule reads it: a full stop that is the decimal comma is written as one.
        if (typed != box->text()) box->setText(typed);
        return true;
    }
    MsgBox(problem, vbExclamation);
    box->setFocus();
    box->selectAll();
    return false;
}

} // namespace qv
