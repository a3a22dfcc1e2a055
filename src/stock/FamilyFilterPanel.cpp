/*
 * Drives the filter controls of a form: the constructor finds them by object name and connects
 * them, so the form must have its controls before the panel is made. fill loads the independent
 * combos with the cascade blocked; from then on a change of category or sub-category refills the
 * level below and, through setCboMarcas, the family's brands. The event filter adds type-ahead and
 * Enter handling, while option and ids report the current choice.
 */
#include "stock/FamilyFilterPanel.h"

#include "core/clsMainFunctions.h"
#include "stock/StockDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QRadioButton>
#include <QSignalBlocker>

namespace qv::stock {

// The form is the QObject parent, so Qt deletes the panel with it. A control the form lacks stays
// null and gets no connection.
FamilyFilterPanel::FamilyFilterPanel(QWidget* form, Options options) : QObject(form), m_form(form), m_alive(form), m_opt(std::move(options))
{
    auto cbo = [form](const char* n) { return form->findChild<QComboBox*>(QLatin1String(n)); };
    auto opt = [form](const char* n) { return form->findChild<QRadioButton*>(QLatin1String(n)); };
    cboCategoria = cbo("cboCategoria");
    cboSubCategoria = cbo("cboSubCategoria");
    cboClasificacion = cbo("cboClasificacion");
    cboMarcaFlia = cbo("cboMarcaFlia");
    cboMarca = cbo("cboMarca");
    cboProveedor = cbo("cboProveedor");
    optProd = opt("optProd");
    optFlia = opt("optFlia");
    optMarca = opt("optMarca");
    optProvee = opt("optProvee");

    // clicked is not sent by setChecked, so showOption can check the button without being called
    // again.
    for (QRadioButton* o : {optProd, optFlia, optMarca, optProvee})
        if (o) connect(o, &QRadioButton::clicked, this, [this, o] { showOption(o); });

    if (cboCategoria) connect(cboCategoria, &QComboBox::currentIndexChanged, this, [this] { categoriaClick(); });
    if (cboSubCategoria) connect(cboSubCategoria, &QComboBox::currentIndexChanged, this, [this] { subCategoriaClick(); });
    if (cboClasificacion) connect(cboClasificacion, &QComboBox::currentIndexChanged, this, [this] { clasificacionClick(); });

    for (QComboBox* c : {cboCategoria, cboSubCategoria, cboClasificacion, cboMarcaFlia, cboMarca, cboProveedor}) {
        if (!c) continue;
        // With typeAhead holding only cboMarca, that combo becomes editable and the others stay as
        // they are. The property carries the choice to eventFilter.
        const bool typeAhead = m_opt.typeAhead.isEmpty() || m_opt.typeAhead.contains(c->objectName());
        c->setProperty("qvTypeAhead", typeAhead);
        if (typeAhead) c->setEditable(true);
        c->installEventFilter(this);
    }
}

void FamilyFilterPanel::fill()
{
    clsMainFunctions& f = MainFunctions();
    // Without the blockers, filling these combos and setting them to -1 would run the cascade in
    // the middle of the load. QSignalBlocker accepts a null pointer, so an absent combo needs no
    // test here.
    const QSignalBlocker b1(cboCategoria), b2(cboSubCategoria), b3(cboClasificacion);
    if (cboProveedor) f.llenacbo(cboProveedor, QStringLiteral("getProveedores"), QVariantList{0});
    if (cboCategoria) f.llenacbo(cboCategoria, QStringLiteral("getCategorias"));
    if (cboMarca) f.llenacbo(cboMarca, QStringLiteral("getMarcas"));
    if (cboMarcaFlia) f.llenacbo(cboMarcaFlia, QStringLiteral("getMarcas"));
    for (QComboBox* c : {cboProveedor, cboCategoria, cboMarca, cboMarcaFlia})
        if (c) c->setCurrentIndex(-1);
    if (cboSubCategoria) cboSubCategoria->clear();
    if (cboClasificacion) cboClasificacion->clear();
    // The cascade was blocked and has not updated these, so they are reset by hand.
    intCate = intClasif = 0;
}

void FamilyFilterPanel::setCboMarcas(int intCateArg, int intClasifArg)
{
    if (!cboMarcaFlia) return;
    // The procedure takes the arguments in the reverse of this method's order: setCboMarcas(5, 12)
    // sends {12, 5}.
    MainFunctions().llenacbo(cboMarcaFlia, QStringLiteral("getMarcasByFlia"), QVariantList{intClasifArg, intCateArg});
    cboMarcaFlia->setCurrentIndex(-1);
}

void FamilyFilterPanel::setProductOption(QRadioButton* option)
{
    // Passing the button already in use does nothing, which keeps its clicked signal from being
    // connected twice.
    if (!option || option == optProd) return;
    optProd = option;
    connect(option, &QRadioButton::clicked, this, [this, option] { showOption(option); });
}

void FamilyFilterPanel::showOption(QRadioButton* option)
{
    if (!option) return;
    // A click has already checked the button; this serves calls made from code.
    option->setChecked(true);
    auto show = [this](const QString& name, bool visible) {
        if (name.isEmpty()) return;
        if (QWidget* w = m_form->findChild<QWidget*>(name)) w->setVisible(visible);
    };
    show(m_opt.productFrame, option == optProd);
    show(QStringLiteral("fraProd"), option == optFlia);
    show(QStringLiteral("fraMarca"), option == optMarca);
    show(QStringLiteral("fraProvee"), option == optProvee);
    if (option != optProd)
        for (const QString& n : m_opt.hiddenByOtherOptions) show(n, false);
}

FilterOption FamilyFilterPanel::option() const
{
    // The product option has no value of its own: with optProd checked, or nothing checked, the
    // answer is Family, so a caller that offers a product search must test optProd itself.
    if (optMarca && optMarca->isChecked()) return FilterOption::Brand;
    if (optProvee && optProvee->isChecked()) return FilterOption::Supplier;
    return FilterOption::Family;
}

FilterIds FamilyFilterPanel::ids() const
{
    auto v = [](const QComboBox* c) { return c ? MainFunctions().GetCboValor(c) : 0; };
    FilterIds i;
    i.categoria = v(cboCategoria);
    i.subCategoria = v(cboSubCategoria);
    i.clasificacion = v(cboClasificacion);
    i.marcaFlia = v(cboMarcaFlia);
    i.marca = v(cboMarca);
    i.proveedor = v(cboProveedor);
    return i;
}

void FamilyFilterPanel::refillSubCategorias()
{
    if (!cboSubCategoria) return;
    // Blocked so that emptying the two lower levels does not run their handlers. categoriaClick
    // then refills the brands once, or not at all when categoryRefillsBrands is false.
    const QSignalBlocker b1(cboSubCategoria), b2(cboClasificacion);
    MainFunctions().llenacbo(cboSubCategoria, QStringLiteral("getSubCategorias"),
                             QVariantList{MainFunctions().GetCboValor(cboCategoria)});
    cboSubCategoria->setCurrentIndex(-1);
    // No sub-category is chosen at this point, so the classifications are emptied rather than
    // refilled.
    if (cboClasificacion) cboClasificacion->clear();
}

void FamilyFilterPanel::refillClasificaciones()
{
    if (!cboClasificacion) return;
    const QSignalBlocker b(cboClasificacion);
    MainFunctions().llenacbo(cboClasificacion, QStringLiteral("getClasificacion"),
                             QVariantList{MainFunctions().GetCboValor(cboSubCategoria)});
    cboClasificacion->setCurrentIndex(-1);
}

// Runs after the refills, because it reads the combos as those leave them.
void FamilyFilterPanel::readIdsAndRefillBrands()
{
    intCate = cboSubCategoria ? MainFunctions().GetCboValor(cboSubCategoria) : 0;
    intClasif = cboClasificacion ? MainFunctions().GetCboValor(cboClasificacion) : 0;
    setCboMarcas(intCate, intClasif);
}

void FamilyFilterPanel::categoriaClick()
{
    // With no category chosen there is no id to filter by, so the lower list is left alone.
    if (cboCategoria->currentIndex() >= 0) refillSubCategorias();
    if (!categoryRefillsBrands) {
        intCate = cboSubCategoria ? MainFunctions().GetCboValor(cboSubCategoria) : 0;
        intClasif = cboClasificacion ? MainFunctions().GetCboValor(cboClasificacion) : 0;
        return;
    }
    readIdsAndRefillBrands();
}

void FamilyFilterPanel::subCategoriaClick()
{
    if (cboSubCategoria->currentIndex() >= 0) refillClasificaciones();
    readIdsAndRefillBrands();
}

void FamilyFilterPanel::clasificacionClick() { readIdsAndRefillBrands(); }

bool FamilyFilterPanel::eventFilter(QObject* o, QEvent* e)
{
    if (!m_alive()) return false;
    auto* c = qobject_cast<QComboBox*>(o);
    if (!c || !c->property("qvTypeAhead").toBool()) {
        // A combo without type-ahead gets only its Enter key handled here; other keys go on to the
        // combo.
        if (c && e->type() == QEvent::KeyPress && m_opt.enterTabs) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                sendTab(m_form);
                return true;
            }
        }
        return false;
    }
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (enter) {
            // Enter is passed as character 13, the carriage return. It is consumed even when
            // enterTabs is off.
            MainFunctions().setComboFilter_KeyPress(c, 13);
            if (m_opt.enterTabs) sendTab(m_form);
            return true;
        }
        // Arrows carry no text and Backspace carries a control character, so neither counts as
        // typing. The event is not consumed, so the combo still receives the character itself.
        if (k->text().size() == 1 && k->text().at(0).isPrint()) MainFunctions().setComboFilter_KeyPress(c, k->text().at(0).unicode());
    } else if (e->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) {
        const int before = c->currentIndex();
        // If this call changes the index, currentIndexChanged has already run the cascade;
        // comparing with the earlier index keeps the refill from running twice.
        MainFunctions().setComboFilter_LostFocus(c);
        // Leaving a family level refills the level below even when the choice stayed.
        if (c->currentIndex() == before && c->currentIndex() >= 0) {
            if (c == cboCategoria) refillSubCategorias();
            else if (c == cboSubCategoria) refillClasificaciones();
        }
    }
    return false;
}

} // namespace qv::stock
