/*
 * Gives the purchase note windows their common box rules, date lists, report printing, saved
 * message and search table. The functions keep no state of their own: each works on the widgets or
 * the table handed to it, and the only object that outlives a call on the form's side is the digit
 * filter, owned by the form. Amounts are read with importe after the box rules have done their
 * work.
 */
#include "purchasing/notes/NotasCompraComun.h"

#include "core/InputBoxes.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/WindowRegistry.h"
#include "core/modConect.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

namespace qv::notascompra {

namespace {

// Lets through keys that write nothing printable, such as Backspace and the arrows, and swallows
// each other key with a beep unless it is a plain digit.
class FiltroTeclas : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        auto* t = qobject_cast<QLineEdit*>(o);
        if (!t || k->text().isEmpty() || !k->text().at(0).isPrint()) return false;
        const QString c = k->text();
        // isDigit also accepts digits of other scripts, so the limit of 128 keeps only 0 to 9.
        if (c.size() == 1 && c.at(0).isDigit() && c.at(0).unicode() < 128) return false;
        QApplication::beep();
        return true;
    }
};

} // namespace

void instalarFiltroNumerico(QWidget*, std::initializer_list<QLineEdit*> boxes)
{
    // The core's rule of typed amounts: "1.000,50" as typed, "2.5" two and a half.
    for (QLineEdit* t : boxes)
        if (numberRules(t) < 0) markAmountBox(t);
}

void instalarFiltroDigitos(QWidget* form, std::initializer_list<QLineEdit*> boxes)
{
    // One filter serves all the boxes and is deleted with the form, its parent.
    auto* f = new FiltroTeclas(form);
    for (QLineEdit* t : boxes) t->installEventFilter(f);
}

void ceroSiVacio(QLineEdit* t)
{
    // A text that is not a number never gets here as one: the box's rule refused it in words and
    // gave the box its value back; only a box left blank reads 0.
    if (t->text().trimmed().isEmpty()) t->setText(QStringLiteral("0"));
}

// Unreadable text counts as zero.
Currency importe(const QLineEdit* t)
{
    Currency c;
    return parseAmount(t->text(), &c) ? c : Currency();
}

void llenarMesesAnos(QComboBox* meses, QComboBox* anos)
{
    const QLocale es(QLocale::Spanish, QLocale::Argentina);
    // A list that already has its 12 or 101 entries is kept, so calling this again only moves the
    // selection back to today.
    if (meses->count() != 12) {
        meses->clear();
        for (int m = 1; m <= 12; ++m) {
            // The names come from a fixed Spanish locale, whatever the system language, and Qt
            // gives them in lower case: enero becomes Enero.
            QString n = es.standaloneMonthName(m);
            if (!n.isEmpty()) n[0] = n[0].toUpper();
            meses->addItem(n, m - 1);
        }
    }
    if (anos->count() != 101) {
        anos->clear();
        for (int y = 2000; y <= 2100; ++y) anos->addItem(QString::number(y), y);
    }
    const QDate hoy = QDate::currentDate();
    meses->setCurrentIndex(hoy.month() - 1);
    anos->setCurrentIndex(anos->findData(hoy.year()));
}

void imprimir(QWidget*, int id, const QString& reporte, const QString& caption, int documento)
{
    WindowRegistry& reg = WindowRegistry::instance();
    // Asking the registry first turns an absent report window into a message to the user.
    QWidget* w = reg.isRegistered(QStringLiteral("frmAppShowReportById")) ? reg.create(QStringLiteral("frmAppShowReportById")) : nullptr;
    if (!w) {
        MsgBox(QStringLiteral("El visor de reportes no está disponible"), vbExclamation);
        return;
    }
    QList<WindowSetting> s{{"pasarParametros", id}, {"strReportName", reporte}, {"strFormCaption", caption}};
    // The setting is left out for 0, so the report window keeps its own value.
    if (documento != 0) s << WindowSetting{"strDocumento", documento};
    WindowRegistry::applySettings(w, s);
    reg.show(w, WindowRegistry::Show::Modal);
}

void avisarGuardada(const QString& nota, const QString& letra, const QString& numero, int id)
{
    MsgBox(QStringLiteral("%1 %2 %3 guardada correctamente (Nro interno %4)").arg(nota, letra.trimmed(), numero.trimmed()).arg(id),
           vbInformation);
}

void buscarPorAccion(RecordsetPtr& tabla, const QString& columnaTexto, const QString& campoId, const QString& procEdicion,
                     const QString& procEliminacion, const QString& procImpresion, int proveedorId, const QDate& desde,
                     const QDate& hasta, int vAccion)
{
    // The table is created once and afterwards emptied in place, so whoever shares the pointer
    // sees the new rows.
    if (!tabla) {
        tabla = std::make_shared<Recordset>();
        tabla->open({columnaTexto, QStringLiteral("ID")}, {QMetaType(QMetaType::QVariant), QMetaType(QMetaType::QVariant)});
    }
    while (tabla->RecordCount() > 0) tabla->removeRow(0);
    const QString proc = vAccion == 2 || vAccion == 5 ? procEdicion
                         : vAccion == 3               ? procEliminacion
                         : vAccion == 4               ? procImpresion
                                                      : QString();
    if (proc.isEmpty()) return;
    Recordset rs = CallProcedureRecordset(proc, {proveedorId, toYmd(desde), toYmd(hasta)});
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) tabla->appendRow(QVariantList{rs.value(QStringLiteral("show")), rs.value(campoId)});
}

} // namespace qv::notascompra
