/*
 * Carries the shared behaviour of search dialogs that list a customer's documents and act on the
 * chosen one. A derived window calls conectar once its controls exist; each show then runs
 * initForm, which resets the criteria. buscar needs a chosen customer, reads the ticked option and
 * passes its values to one of four virtual queries, while btnAccion runs the virtual action and
 * searches again. m_clienteId ties these steps together: -1 means no customer, and a change of
 * customer empties the list so that it does not show another customer's rows.
 */
#include "sales/collections/BuscarCobrosBase.h"
#include "core/ListaRapida.h"

#include "core/SelectOnFocus.h"
#include "core/EnterAsTab.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/Skin.h"
#include "core/WaitCursor.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "customers/ClientePorCodigo.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include "core/InputBoxes.h"

namespace qv {

namespace {
// Gives null when no child has that name and type. Callers here use the result unchecked, so
// renaming a control in a derived form breaks them at run time, not at compile time.
template <typename T> T* hijo(const QWidget* w, const char* name) { return w->findChild<T*>(QString::fromLatin1(name)); }
} // namespace

QTreeWidget* BuscarCobrosBase::lista() const { return hijo<QTreeWidget>(this, "ListView1"); }

int BuscarCobrosBase::sucursal() const
{
    return hijo<QCheckBox>(this, "Check1")->isChecked() ? 0 : CurrentSession().usuSucursal;
}

// To be called once per window: a second call would connect the signals again, and one click would
// then run its handler twice.
void BuscarCobrosBase::conectar()
{
    installEnterAsTab(this);
    const std::pair<const char*, const char*> opciones[] = {
        {"Option3", "frmUltimos"}, {"Option4", "frmMiUsuario"}, {"Option6", "frmNroPedido"}, {"Option1", "frmFechaCreacion"}};
    for (const auto& [opcion, panel] : opciones) {
        // Copied into a QString that the lambda keeps by value, since it runs long after this loop
        // has ended.
        const QString mio = QString::fromLatin1(panel);
        connect(hijo<QRadioButton>(this, opcion), &QRadioButton::toggled, this, [this, mio](bool on) {
            if (!on) return;
            for (const char* p : {"frmUltimos", "frmMiUsuario", "frmNroPedido", "frmFechaCreacion"})
                hijo<QWidget>(this, p)->setVisible(QString::fromLatin1(p) == mio);
        });
    }
    const std::tuple<const char*, const char*, const char*> fechas[] = {{"txtFecDesde", "cmdFechaDesde", "calFecDesde"},
                                                                      {"txtFecHasta", "cmdFechaHasta", "calFechaHasta"}};
    for (const auto& [caja, boton, calendario] : fechas) {
        QLineEdit* box = hijo<QLineEdit>(this, caja);
        QCalendarWidget* cal = hijo<QCalendarWidget>(this, calendario);
        // The same button opens and closes its calendar; picking a day writes the box and closes
        // it too.
        connect(hijo<QPushButton>(this, boton), &QPushButton::clicked, this, [cal] { cal->setVisible(!cal->isVisible()); });
        connect(cal, &QCalendarWidget::clicked, this, [box, cal](const QDate& d) {
            box->setText(formatDate(d));
            cal->hide();
        });
    }
    QLineEdit* codigo = hijo<QLineEdit>(this, "txtCodigo");
    connect(codigo, &QLineEdit::editingFinished, this, [this] { runGuarded([this] { elegirCliente(); }); });
    QLineEdit* nombre = hijo<QLineEdit>(this, "txtCliente");
    QListWidget* clientes = hijo<QListWidget>(this, "cboCliente");
    // The customer the list's selection reaches (a click, the arrows) is the chosen one; a double
    // click or Enter also hides the list. The name typed over, no customer and no list of its own.
    clienteEnCajas(codigo, nombre, clientes, [this, codigo, nombre](QListWidgetItem* it) {
        // Remembered so that reselecting the same customer keeps the results already listed.
        const int antes = m_clienteId;
        m_clienteId = it->data(Qt::UserRole).toInt();
        if (m_clienteId != antes) lista()->clear(); // the list follows the customer shown
        codigo->setText(QString::number(m_clienteId));
        nombre->setText(it->text());
    }, [this] {
        m_clienteId = -1;
        lista()->clear();
    });
    selectTextOnFocus({codigo, nombre, hijo<QLineEdit>(this, "txtNroDesde"), hijo<QLineEdit>(this, "txtNroHasta")});
    connect(hijo<QPushButton>(this, "cmbBuscar"), &QPushButton::clicked, this, [this] { runGuarded([this] { buscar(); }); });
    for (const char* b : {"cmdEditar", "cmdEliminar", "cmdImprimir"})
        connect(hijo<QPushButton>(this, b), &QPushButton::clicked, this, [this] { runGuarded([this] { btnAccion(); }); });
    connect(hijo<QPushButton>(this, "cmdSalir"), &QPushButton::clicked, this, &QDialog::close);
}

// Starts the window again at each show, with this month's dates, zero numbers and no customer. It
// also comes late enough for iniciaLista, a pure virtual that the base constructor could not call.
void BuscarCobrosBase::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    runGuarded([this] { initForm(); });
}

void BuscarCobrosBase::initForm()
{
    applyUserSkin(this);
    iniciaLista();
    const QDate hoy = QDate::currentDate();
    const QDate primero(hoy.year(), hoy.month(), 1);
    hijo<QCalendarWidget>(this, "calFecDesde")->setSelectedDate(primero);
    // The first of next month less one day is the last of this month, whatever its length:
    // 01/02/2024 becomes 01/03/2024, then 29/02/2024.
    hijo<QCalendarWidget>(this, "calFechaHasta")->setSelectedDate(primero.addMonths(1).addDays(-1));
    hijo<QLineEdit>(this, "txtFecDesde")->setText(formatDate(primero));
    hijo<QLineEdit>(this, "txtFecHasta")->setText(formatDate(primero.addMonths(1).addDays(-1)));
    hijo<QLineEdit>(this, "txtNroDesde")->setText(QStringLiteral("0"));
    hijo<QLineEdit>(this, "txtNroHasta")->setText(QStringLiteral("0"));
    hijo<QLabel>(this, "lbUsuario")->setText(CurrentSession().usuNomUsuario);
    m_clienteId = -1;
    QComboBox* ultimos = hijo<QComboBox>(this, "txtUltimos");
    ultimos->clear();
    MainFunctions().setComboCantBuscar(ultimos);
    ultimos->setCurrentIndex(0);
    // One button per mode: 2 shows edit, 3 delete, 4 print. With another value, such as 1, the
    // second half of each condition holds and the three buttons appear together.
    hijo<QPushButton>(this, "cmdEditar")->setVisible(vAccion == 2 || (vAccion != 3 && vAccion != 4));
    hijo<QPushButton>(this, "cmdEliminar")->setVisible(vAccion == 3 || (vAccion != 2 && vAccion != 4));
    hijo<QPushButton>(this, "cmdImprimir")->setVisible(vAccion == 4 || (vAccion != 2 && vAccion != 3));
}

// Turns the typed code into a customer. An unknown code gives -1, which puts "0" in the code box
// and empties the name, so the boxes never keep a customer that the search would refuse.
void BuscarCobrosBase::elegirCliente()
{
    QLineEdit* codigo = hijo<QLineEdit>(this, "txtCodigo");
    QLineEdit* nombre = hijo<QLineEdit>(this, "txtCliente");
    const QString t = codigo->text().trimmed();
    QString nombreCliente;
    // editingFinished can also fire when the box is merely left, so the old id is compared before
    // the list is emptied.
    const int antes = m_clienteId;
    m_clienteId = clientePorCodigo(t, &nombreCliente);
    // The list follows the customer shown: another customer empties it until the next search.
    if (m_clienteId != antes) lista()->clear();
    if (m_clienteId != -1) {
        nombre->setText(nombreCliente);
        return;
    }
    codigo->setText(QStringLiteral("0"));
    nombre->clear();
}

void BuscarCobrosBase::buscar()
{
    if (m_clienteId == -1) {
        MsgBox(QStringLiteral("Debe seleccionar un cliente"), vbCritical);
        return;
    }
    const WaitCursor espera;
    if (hijo<QRadioButton>(this, "Option3")->isChecked()) {
        QComboBox* ultimos = hijo<QComboBox>(this, "txtUltimos");
        // The local combo box hides the method of the same name, hence the explicit this->.
        if (ultimos->currentIndex() >= 0) this->ultimos(ultimos->currentData().toInt());
    } else if (hijo<QRadioButton>(this, "Option4")->isChecked()) {
        porUsuario(CurrentSession().usuNomUsuario);
    } else if (hijo<QRadioButton>(this, "Option6")->isChecked()) {
        double d = 0, h = 0;
        // Both ends must be readable before the query runs; one bad box stops the search with the
        // old list still in place.
        if (!parseNumber(hijo<QLineEdit>(this, "txtNroDesde")->text(), &d) || !parseNumber(hijo<QLineEdit>(this, "txtNroHasta")->text(), &h)) {
            MsgBox(QStringLiteral("Ingrese números válidos"), vbInformation);
            return;
        }
        // The conversion cuts fractions: 12.9 searches as 12.
        porNumero(int(d), int(h));
    } else {
        QDate d, h;
        if (!parseDate(typedDateText(hijo<QLineEdit>(this, "txtFecDesde")->text()), &d) || !parseDate(typedDateText(hijo<QLineEdit>(this, "txtFecHasta")->text()), &h)) {
            MsgBox(QStringLiteral("Ingrese fechas válidas"), vbInformation);
            return;
        }
        porFecha(d, h);
    }
}

void BuscarCobrosBase::btnAccion()
{
    QTreeWidget* lst = lista();
    if (lst->topLevelItemCount() == 0 || !lst->currentItem()) return;
    // The id and position are taken before the action because the search that follows may replace
    // the list's items.
    const int id = ListViewItemId(lst->currentItem());
    // Counted from 1, so it compares directly with the new row count. If the third of five rows
    // disappears, position 3 still fits in four rows and the row that moved up is selected; if the
    // fifth disappears, 5 exceeds 4 and m_sinFilaSiFalta decides.
    const int posicion = lst->indexOfTopLevelItem(lst->currentItem()) + 1;
    accion(id);
    buscar();
    if (posicion > 0 && posicion <= lst->topLevelItemCount()) {
        lst->setCurrentItem(lst->topLevelItem(posicion - 1));
        lst->scrollToItem(lst->currentItem());
    } else if (m_sinFilaSiFalta) {
        lst->setCurrentItem(nullptr);
    }
}

} // namespace qv
