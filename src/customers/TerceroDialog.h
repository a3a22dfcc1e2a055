#pragma once
#include "core/EnterAsTab.h"
#include "core/MessageBox.h"
#include "core/clsMainFunctions.h"
#include "customers/clsAppClientesClientes.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace qv::tercero {

// What the salesman and carrier dialogs share: the same address card (their .ui files name the
// same controls), loaded from and read into a clsAppClientesClientes::Tercero. The carrier's
// card adds a VAT condition and a CUIT, found by name.

// Wires the dialog: combos take only entries of their lists, Enter moves on, the observation
// holds what its parameter carries (2000 characters), the buttons save and close.
template <class UiT>
void setup(QDialog* dialog, UiT& ui, const std::function<void()>& save)
{
    // Only an entry picked from a list gives an id; typed text does not.
    for (QComboBox* c : dialog->findChildren<QComboBox*>()) c->setInsertPolicy(QComboBox::NoInsert);
    installEnterAsTab(dialog);
    QPlainTextEdit* obs = ui.txtObservacion;
    QObject::connect(obs, &QPlainTextEdit::textChanged, dialog, [obs] {
        constexpr int MaxObservacion = 2000;
        const QString t = obs->toPlainText();
        if (t.size() <= MaxObservacion) return;
        const QSignalBlocker b(obs);
        obs->setPlainText(t.left(MaxObservacion));
        obs->moveCursor(QTextCursor::End);
    });
    QObject::connect(ui.cmdGuardar, &QPushButton::clicked, dialog, [save] { runGuarded(save); });
    QObject::connect(ui.cmdSalir, &QPushButton::clicked, dialog, &QDialog::reject);
}

// Fills the lists and empties their texts.
template <class UiT>
void fillLists(QDialog* dialog, UiT& ui)
{
    clsMainFunctions& mf = MainFunctions();
    if (auto* iva = dialog->findChild<QComboBox*>(QStringLiteral("cboCondIva"))) mf.llenacbo(iva, QStringLiteral("getCondIva"));
    mf.llenacbo(ui.cboProv, QStringLiteral("getProvincias"));
    for (QComboBox* c : dialog->findChildren<QComboBox*>()) c->setEditText(QString());
}

template <class UiT>
void show(QDialog* dialog, UiT& ui, const clsAppClientesClientes::Tercero& t)
{
    clsMainFunctions& mf = MainFunctions();
    ui.txtNombre->setText(t.nombre);
    ui.txtRepresenta->setText(t.representa);
    ui.txtDireccion->setText(t.direccion);
    ui.txtLocalidad->setText(t.localidad);
    ui.txtCp->setText(t.cp);
    ui.txtTelefono1->setText(t.telefono1);
    ui.txtTelefono2->setText(t.telefono2);
    ui.txtObservacion->setPlainText(t.observacion);
    ui.txtMail->setText(t.mail);
    mf.setComboBox(ui.cboProv, t.provincia);
    if (auto* iva = dialog->findChild<QComboBox*>(QStringLiteral("cboCondIva"))) mf.setComboBox(iva, t.condIva);
    if (auto* cuit = dialog->findChild<QLineEdit*>(QStringLiteral("txtCuit"))) cuit->setText(t.cuit);
}

template <class UiT>
clsAppClientesClientes::Tercero read(QDialog* dialog, UiT& ui)
{
    clsMainFunctions& mf = MainFunctions();
    clsAppClientesClientes::Tercero t;
    // A typed text that is not an entry of the list gives no id.
    auto idOf = [&](QComboBox* c) {
        return c->currentIndex() >= 0 && c->currentText() == c->itemText(c->currentIndex()) ? mf.GetCboValor(c) : 0;
    };
    if (auto* iva = dialog->findChild<QComboBox*>(QStringLiteral("cboCondIva"))) t.condIva = idOf(iva);
    t.provincia = idOf(ui.cboProv);
    t.nombre = ui.txtNombre->text();
    t.representa = ui.txtRepresenta->text();
    t.direccion = ui.txtDireccion->text();
    t.localidad = ui.txtLocalidad->text();
    t.cp = ui.txtCp->text();
    t.telefono1 = ui.txtTelefono1->text();
    t.telefono2 = ui.txtTelefono2->text();
    t.observacion = ui.txtObservacion->toPlainText();
    t.mail = ui.txtMail->text();
    if (auto* cuit = dialog->findChild<QLineEdit*>(QStringLiteral("txtCuit"))) t.cuit = cuit->text();
    return t;
}

} // namespace qv::tercero
