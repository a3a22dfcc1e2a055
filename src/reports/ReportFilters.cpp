#include "reports/ReportFilters.h"
#include "core/InputBoxes.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/clsMainFunctions.h"
#include "core/WindowRegistry.h"

#include <QCalendarWidget>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace qv {

QDate firstOfMonth(int year, int month) { return QDate(year, month, 1); }

QDate firstOfNextMonth(int year, int month) { return firstOfMonth(year, month).addMonths(1); }

QDate lastOfMonth(int year, int month) { return firstOfNextMonth(year, month).addDays(-1); }

void wireDateField(QLineEdit* box, QPushButton* button, QCalendarWidget* calendar)
{
    // The box shows a whole date ("01/12/2026"), never one cut at either end.
    QStyleOptionFrame opt;
    opt.initFrom(box);
    const int texto = box->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000"));
    box->setMinimumWidth(qMax(box->minimumWidth(),
                              box->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, QSize(texto, box->fontMetrics().height()), box).width()));
    calendar->hide();
    QObject::connect(button, &QPushButton::clicked, calendar, [calendar] { calendar->setVisible(calendar->isHidden()); });
    QObject::connect(calendar, &QCalendarWidget::clicked, box, [box, calendar](const QDate& d) {
        box->setText(formatDate(d));
        calendar->hide();
    });
}

void setDateField(QLineEdit* box, QCalendarWidget* calendar, const QDate& date)
{
    calendar->setSelectedDate(date);
    box->setText(formatDate(date));
}

bool readDateField(QLineEdit* box, const QString& which, QDate* out)
{
    QDate d;
    if (parseDate(typedDateText(box->text()), &d)) {
        // What is read is what the box shows.
        if (box->inputMask().isEmpty() && box->text() != formatDate(d)) box->setText(formatDate(d));
        *out = d;
        return true;
    }
    MsgBox(QStringLiteral("La fecha %1 no es una fecha válida").arg(which), vbExclamation);
    box->setFocus();
    box->selectAll();
    return false;
}

namespace {

// The text typed into a filter list that named no entry when the clerk left it.
constexpr const char* kUnnamed = "qvFiltroSinElegir";

// The entry whose whole text (any letter case) is `text`; -1 when none is.
int namedEntry(const QComboBox* combo, const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? -1 : combo->findText(t, Qt::MatchFixedString);
}

// Leaving a filter list empties a text that names no entry (the type-ahead's rule): the text is
// noted first and put back once the leaving is over, so that the list shows what it will be
// read as and reading it refuses it.
class FilterListGuard : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* combo = qobject_cast<QComboBox*>(o);
        if (!combo || e->type() != QEvent::FocusOut || !combo->isEditable()) return false;
        if (static_cast<QFocusEvent*>(e)->reason() == Qt::PopupFocusReason) return false;
        const QString typed = combo->currentText().trimmed();
        if (typed.isEmpty() || namedEntry(combo, typed) >= 0) {
            combo->setProperty(kUnnamed, QVariant());
            return false;
        }
        combo->setProperty(kUnnamed, typed);
        QTimer::singleShot(0, combo, [c = QPointer<QComboBox>(combo)] {
            if (!c) return;
            const QString noted = c->property(kUnnamed).toString();
            if (!noted.isEmpty() && c->currentIndex() < 0 && c->currentText().isEmpty()) c->setEditText(noted);
        });
        return false;
    }
};

} // namespace

void wireFilterList(QComboBox* list)
{
    static QPointer<FilterListGuard> guard;
    if (!guard) guard = new FilterListGuard(qApp);
    // Installed last, it sees the leaving before the type-ahead empties the list.
    list->removeEventFilter(guard);
    list->installEventFilter(guard);
    // An entry chosen, or the text typed again, ends what was noted.
    QObject::connect(list, &QComboBox::currentIndexChanged, list, [list](int i) {
        if (i >= 0) list->setProperty(kUnnamed, QVariant());
    });
    if (QLineEdit* edit = list->lineEdit())
        QObject::connect(edit, &QLineEdit::textEdited, list, [list] { list->setProperty(kUnnamed, QVariant()); });
}

void wireSupplierList(QComboBox* list, QLineEdit* code)
{
    wireComboFilter(list);
    wireFilterList(list);
    QObject::connect(list, &QComboBox::currentIndexChanged, code, [list, code](int index) {
        code->setText(index >= 0 ? QString::number(list->itemData(index).toInt()) : QString());
    });
}

void fillSupplierList(QComboBox* list)
{
    MainFunctions().llenacbo(list, QStringLiteral("getProveedores"), QVariantList{2});
    list->setCurrentIndex(-1);
    list->setEditText(QString());
}

void appendAllItem(QComboBox* combo, const QString& text)
{
    combo->addItem(text, 0);
    combo->setCurrentIndex(combo->count() - 1);
}

int chosenId(const QComboBox* combo)
{
    int index = combo->currentIndex();
    // A whole name typed into a list that takes text is chosen as leaving the list chooses it,
    // also while the focus is still in the list (a click on a button that takes no focus).
    if (combo->isEditable() && (index < 0 || combo->currentText().compare(combo->itemText(index), Qt::CaseInsensitive) != 0))
        index = combo->currentText().trimmed().isEmpty() ? -1 : combo->findText(combo->currentText().trimmed(), Qt::MatchFixedString);
    if (index < 0) return 0;
    return combo->itemData(index).toInt();
}

bool readChosenId(QComboBox* combo, const QString& campo, int* out)
{
    if (!combo->isEditable()) {
        *out = chosenId(combo);
        return true;
    }
    QString typed = combo->currentText().trimmed();
    // Left with a name that is none, the list was emptied; what the clerk typed is what is read.
    if (typed.isEmpty() && combo->currentIndex() < 0) {
        typed = combo->property(kUnnamed).toString();
        if (!typed.isEmpty()) combo->setEditText(typed);
    }
    if (typed.isEmpty() || (combo->currentIndex() >= 0 && typed.compare(combo->itemText(combo->currentIndex()).trimmed(), Qt::CaseInsensitive) == 0)) {
        *out = chosenId(combo);
        return true;
    }
    if (const int i = namedEntry(combo, typed); i >= 0) {
        combo->setCurrentIndex(i);
        *out = combo->itemData(i).toInt();
        return true;
    }
    MsgBox(QStringLiteral("%1: ninguno de la lista se llama \"%2\". Elija uno de la lista.").arg(campo, typed), vbExclamation);
    combo->setFocus();
    combo->showPopup();
    return false;
}

namespace {

FilterReportOpener& opener()
{
    static FilterReportOpener o;
    return o;
}

void openWithReportWindows(const FilterReport& r)
{
    const QString cls = r.window == FilterReport::ById     ? QStringLiteral("frmAppShowReportById")
                        : r.window == FilterReport::List   ? QStringLiteral("frmAppShowReport")
                                                           : QStringLiteral("frmAppShowReportWhitSeleccionFormula");
    WindowRegistry& reg = WindowRegistry::instance();
    QWidget* w = reg.create(cls);
    if (!w) return;
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (r.window == FilterReport::ById) {
        WindowRegistry::applySettings(w, {{"strReportName", r.reportName}, {"strSelectFormula", r.selectFormula}});
        if (!r.caption.isEmpty()) WindowRegistry::applySettings(w, {{"strFormCaption", r.caption}});
        if (r.id) QMetaObject::invokeMethod(w, "pasarParametros", Q_ARG(int, *r.id));
        if (r.desde && r.hasta)
            QMetaObject::invokeMethod(w, "SetParametrosFechasDesdeHasta", Q_ARG(QDate, *r.desde), Q_ARG(QDate, *r.hasta));
        else if (r.desde)
            QMetaObject::invokeMethod(w, "SetParametroDate", Q_ARG(QDate, *r.desde));
        else if (r.hasta)
            QMetaObject::invokeMethod(w, "SetParametroDateHasta", Q_ARG(QDate, *r.hasta));
    } else if (r.window == FilterReport::WithFormula) {
        WindowRegistry::applySettings(w, {{"reporte", r.reportName}, {"strSelectFormula", r.selectFormula}});
        if (r.desde && r.hasta)
            QMetaObject::invokeMethod(w, "SetParametrosFechasDesdeHasta", Q_ARG(QDate, *r.desde), Q_ARG(QDate, *r.hasta));
    } else {
        WindowRegistry::applySettings(w, {{"reporte", r.reportName}, {"strSelectFormula", r.selectFormula}});
        if (!r.caption.isEmpty()) {
            QMetaObject::invokeMethod(w, "pasarParametros", Q_ARG(QString, r.caption));
            w->setWindowTitle(r.caption);
        }
    }
    reg.show(w, WindowRegistry::Show::Modal);
}

} // namespace

void setFilterReportOpener(FilterReportOpener o) { opener() = std::move(o); }

void openFilterReport(const FilterReport& report)
{
    if (opener()) opener()(report);
    else openWithReportWindows(report);
}

} // namespace qv
