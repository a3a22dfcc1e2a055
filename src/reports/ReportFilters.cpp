#include "reports/ReportFilters.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/clsMainFunctions.h"
#include "core/WindowRegistry.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace qv {

QDate firstOfMonth(int year, int month) { return QDate(year, month, 1); }

QDate firstOfNextMonth(int year, int month) { return firstOfMonth(year, month).addMonths(1); }

QDate lastOfMonth(int year, int month) { return firstOfNextMonth(year, month).addDays(-1); }

void wireDateField(QLineEdit* box, QPushButton* button, QCalendarWidget* calendar)
{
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
    if (parseDate(box->text(), out)) return true;
    MsgBox(QStringLiteral("La fecha %1 no es una fecha válida").arg(which), vbExclamation);
    box->setFocus();
    return false;
}

void wireSupplierList(QComboBox* list, QLineEdit* code)
{
    wireComboFilter(list);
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
