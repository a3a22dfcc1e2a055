#include "cash/CashForms.h"
#include "cash/CashReports.h"
#include "cash/clsAppCajaBancos.h"
#include "core/AppPaths.h"
#include "core/Error.h"
#include "core/InputBoxes.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/clsMainFunctions.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

namespace qv {

void setDateBox(QLineEdit* box, QCalendarWidget* calendar, const QDate& date)
{
    if (calendar) calendar->setSelectedDate(date);
    box->setText(formatDate(date));
}

void wireDatePicker(QLineEdit* box, QPushButton* button, QCalendarWidget* calendar)
{
    calendar->hide();
    if (button) QObject::connect(button, &QPushButton::clicked, calendar, [calendar] { calendar->setVisible(calendar->isHidden()); });
    if (box)
        QObject::connect(calendar, &QCalendarWidget::clicked, box, [box, calendar](const QDate& d) {
            box->setText(formatDate(d));
            calendar->hide();
        });
}

bool refuseRequired(QWidget* control, const QString& campo)
{
    MsgBox(QStringLiteral("El campo ") + campo.toUpper() + QStringLiteral(" es obligatorio"), vbCritical,
           QStringLiteral("Campo Obligatorio"));
    if (control) control->setFocus();
    return false;
}

bool readDateBox(QLineEdit* box, const QString& campo, QDate* out)
{
    QDate d;
    if (!parseDate(typedDateText(box->text()).trimmed(), &d)) return refuseRequired(box, campo);
    *out = d;
    return true;
}

bool readChoice(QComboBox* combo, const QString& campo, int* out)
{
    int index = combo->currentIndex();
    if (combo->isEditable() && index >= 0 && combo->currentText().compare(combo->itemText(index), Qt::CaseInsensitive) != 0)
        index = combo->findText(combo->currentText(), Qt::MatchFixedString);
    if (index < 0) return refuseRequired(combo, campo);
    *out = combo->itemData(index).toInt();
    return true;
}

void addAllItem(QComboBox* combo, const QString& text)
{
    combo->addItem(text, 0);
    combo->setCurrentIndex(combo->count() - 1);
}

bool acceptResult(int result)
{
    if (result > 0) return true;
    MsgBox(clsAppCajaBancos::textoResultado(result), vbCritical);
    return false;
}

void showSaveFailure(const QString& message, int result)
{
    MsgBox(message + QStringLiteral("\n") + clsAppCajaBancos::textoResultado(result), vbCritical);
}

QString documentoConId(const QString& documento, int id) { return QStringLiteral("%1 (id %2)").arg(documento).arg(id); }

void showSaved(const QString& documento, int id, Currency monto)
{
    MsgBox(QStringLiteral("Se registró %1 por $ %2").arg(documentoConId(documento, id), formatNumber(monto, 2)), vbInformation);
}

void printDocument(const QString& report, const QString& caption, int id)
{
    ReportRequest r;
    r.reportName = report;
    r.caption = caption;
    r.id = id;
    openCashReport(r);
}

namespace {

class BoxFilter : public QObject {
public:
    BoxFilter(QObject* parent, std::function<QString()> restore) : QObject(parent), m_restore(std::move(restore)) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* box = qobject_cast<QLineEdit*>(o);
        if (box && e->type() == QEvent::FocusOut && !IsNumeric(box->text())) box->setText(m_restore());
        return false;
    }

private:
    std::function<QString()> m_restore;
};

} // namespace

void wireAmountBox(QLineEdit* box, std::function<QString()> restoreText, const QString& campo)
{
    if (!campo.isEmpty()) markNumberBox(box, campo, NumberDecimals);
    wireTxtNumber(box);
    // Installed last, so it sees the events first.
    if (restoreText) box->installEventFilter(new BoxFilter(box, std::move(restoreText)));
}

void fitListColumns(QTreeWidget* list, int leastWidth, int keepInSight)
{
    auto* view = static_cast<QAbstractItemView*>(list);
    list->header()->setStretchLastSection(false);
    for (int c = 0; c < list->columnCount(); ++c)
        list->setColumnWidth(c, qMax(leastWidth, qMax(view->sizeHintForColumn(c), list->header()->sectionSizeHint(c))));
    if (keepInSight < 0 || keepInSight >= list->columnCount()) return;
    // A long text before the kept column (a cheque's description before the amount) must not
    // push it out of the list: the widest column before it gives up the excess, showing its
    // beginning, and carries the whole text as the cell's tip.
    int end = 0, widest = -1;
    for (int c = 0; c <= keepInSight; ++c) {
        if (list->isColumnHidden(c)) continue;
        end += list->columnWidth(c);
        if (c < keepInSight && (widest < 0 || list->columnWidth(c) > list->columnWidth(widest))) widest = c;
    }
    const int room = list->viewport()->width();
    if (widest < 0 || room <= 0 || end <= room) return;
    list->setColumnWidth(widest, qMax(leastWidth, list->columnWidth(widest) - (end - room)));
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = list->topLevelItem(i);
        it->setToolTip(widest, it->text(widest));
    }
}

void wireWholeNumberBox(QLineEdit* box, const QString& campo)
{
    markNumberBox(box, campo, NumberWhole);
    wireTxtNumber(box);
}

} // namespace qv

#include <QShowEvent>

namespace qv {

CashDialog::CashDialog(QWidget* parent) : QDialog(parent) {}

void CashDialog::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (e->spontaneous()) return;
    applyUserSkin(this);
    runGuarded([this] { load(); });
}

} // namespace qv
