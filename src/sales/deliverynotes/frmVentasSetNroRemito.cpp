#include "sales/deliverynotes/frmVentasSetNroRemito.h"
#include "ui_frmVentasSetNroRemito.h"

#include "core/SavingButtons.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/clsMainFunctions.h"
#include "sales/deliverynotes/clsAppVentasRemito.h"
#include "sales/einvoicing/clsAppWebServicesAFIP.h"

#include <QApplication>
#include <QShowEvent>
#include <cmath>

namespace qv {

FiscalDeliveryNotePrinter& fiscalDeliveryNotePrinter()
{
    static FiscalDeliveryNotePrinter printer;
    return printer;
}

frmVentasSetNroRemito::frmVentasSetNroRemito(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmVentasSetNroRemito>())
{
    ui->setupUi(this);
    ui->fraImprimiendo->setVisible(false);
    connect(ui->Command2, &QPushButton::clicked, this, [this] { runGuarded([this] { Command2_Click(); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->cboPuntoVta, &QComboBox::activated, this, [this] {
        if (m_tipoPtoVta == 0) leerTipo();
    });
}

frmVentasSetNroRemito::~frmVentasSetNroRemito() = default;

void frmVentasSetNroRemito::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_cargado) return;
    m_cargado = true;
    runGuarded([this] { initForm(); });
}

void frmVentasSetNroRemito::leerTipo()
{
    const int pto = MainFunctions().GetCboValor(ui->cboPuntoVta);
    if (pto == 0) return;
    clsAppWebServicesAFIP afip;
    m_tipoPtoVta = afip.getTipoPuntoVentaByPtoVta(pto);
}

void frmVentasSetNroRemito::initForm()
{
    MainFunctions().llenacbo(ui->cboPuntoVta, QStringLiteral("getPuntosDeVentas"));
    clsAppWebServicesAFIP afip;
    const int pto = afip.getPuntoVentaByTipoDoc(m_tpfTipoFacturaId, CurrentSession().usuUsuarioId);
    ui->cboPuntoVta->setCurrentIndex(-1);
    MainFunctions().setComboBox(ui->cboPuntoVta, pto);
    m_tipoPtoVta = 0;
    leerTipo();
    m_remito = std::make_unique<clsAppVentasRemito>();
    m_remito->load(m_intFacID);
    ui->txtNro->setText(QString::number(m_remito->rmvNroFactura));
    m_bolImprime = false;
}

void frmVentasSetNroRemito::Command2_Click()
{
    // A new firm has no point of sale yet: say so, and where one is made, rather than ask for a
    // choice from an empty list.
    if (ui->cboPuntoVta->count() == 0) {
        MsgBox(QStringLiteral("Todavía no hay ningún punto de venta cargado y el remito se numera en uno. "
                              "Los puntos de venta se cargan en Herramientas > Mantenimiento > Sucursales."),
               vbExclamation);
        return;
    }
    if (!MainFunctions().ValidarCbo(ui->cboPuntoVta, QStringLiteral("Punto de Venta"))) return;
    if (m_tipoPtoVta == 0) leerTipo();
    // Each road below enables "Aceptar" again where the dialog stays to be accepted again; an
    // error met on the way (a server lost) enables it too.
    SavingButtons saving{ui->Command2};
    saving.enableOnErrorOnly();
    double nro = 0;
    const QString texto = ui->txtNro->text().trimmed();
    if (!parseNumber(texto, &nro) || nro < 0 || nro != std::floor(nro)) {
        MsgBox(QStringLiteral("Ingrese un número de remito válido"), vbCritical);
        ui->Command2->setEnabled(true);
        ui->txtNro->setFocus();
        return;
    }
    const int pto = MainFunctions().GetCboValor(ui->cboPuntoVta);
    if (nro != 0) {
        if (m_remito->setNroFactura(m_intFacID, pto, nro) > 0) {
            m_bolImprime = true;
            accept();
            return;
        }
        ui->Command2->setEnabled(true);
        return;
    }
    if (m_tipoPtoVta == 1) {
        const QVariant prop = m_remito->getNroFactura(m_tpfTipoFacturaId, pto, m_intFacID);
        double n = 0;
        if (prop.isValid() && !prop.isNull() && parseNumber(CStr(prop), &n) && n > 0)
            ui->txtNro->setText(QStringLiteral("%1").arg(qint64(n), 8, 10, QLatin1Char('0')));
        else
            MsgBox(QStringLiteral("No hay un número para proponer: ingrese el número del remito"), vbInformation);
        ui->Command2->setEnabled(true);
        return;
    }
    if (m_tipoPtoVta == 2) {
        clsAppWebServicesAFIP afip;
        int port = 0, baud = 0, maxChar = 0, copias = 0, tam = 0, marca = 0;
        QString salida, form, letra;
        afip.getPropiedadesByPuntoId(pto, port, baud, maxChar, salida, copias, form, tam, marca, letra);
        if (marca == 2) {
            if (!fiscalDeliveryNotePrinter()) {
                MsgBox(QStringLiteral("No está instalada la impresión de remitos en impresora fiscal"), vbCritical);
                ui->Command2->setEnabled(true);
                return;
            }
            ui->fraImprimiendo->setVisible(true);
            QApplication::processEvents();
            QString nroDoc = QStringLiteral("0");
            const bool ok = fiscalDeliveryNotePrinter()({this, m_remito.get(), marca, pto, baud, port}, &nroDoc);
            ui->Command2->setEnabled(true);
            if (!ok) return;
            ui->txtNro->setText(nroDoc);
            double n = 0;
            if (!parseNumber(nroDoc, &n)) return;
            ui->fraImprimiendo->setVisible(false);
            QApplication::processEvents();
            Command2_Click();
            return;
        }
        if (marca == 3 && !MainFunctions().Comprobar(QStringLiteral("Hasar.Fiscal.1"))) {
            MsgBox(QStringLiteral("NO TIENE INSTALADO EL CONTROLADOR FISCAL HASAR"), vbCritical);
            ui->Command2->setEnabled(true);
            return;
        }
    }
    // No way to obtain a number here: wait for a typed one.
    MsgBox(QStringLiteral("Este punto de venta no entrega números de remito: ingrese el número"), vbInformation);
    ui->Command2->setEnabled(true);
    ui->txtNro->setFocus();
}

} // namespace qv
