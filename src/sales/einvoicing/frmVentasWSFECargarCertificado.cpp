#include "sales/einvoicing/frmVentasWSFECargarCertificado.h"
#include "ui_frmVentasWSFECargarCertificado.h"

#include "core/EscapeGuard.h"
#include "core/MessageBox.h"
#include "core/clsMainFunctions.h"
#include "sales/einvoicing/clsAppWebServicesAFIP.h"

#include <QFile>

namespace qv {

namespace {

// A file read as text lines: a line ends at a carriage return (with or without a line feed
// after it), and each line is written back followed by a carriage return and a line feed.
QString leerLineas(const QByteArray& datos)
{
    const QString t = QString::fromLatin1(datos);
    QString r;
    qsizetype i = 0;
    while (i < t.size()) {
        qsizetype j = t.indexOf(QLatin1Char('\r'), i);
        if (j < 0) j = t.size();
        r += t.mid(i, j - i) + QStringLiteral("\r\n");
        i = j + 1;
        if (i < t.size() && t.at(i) == QLatin1Char('\n')) ++i;
    }
    return r;
}

} // namespace

frmVentasWSFECargarCertificado::frmVentasWSFECargarCertificado(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmVentasWSFECargarCertificado>())
{
    ui->setupUi(this);
    connect(ui->Command1, &QPushButton::clicked, this, [this] { runGuarded([&] { cargarArchivo(false); }); });
    connect(ui->Command2, &QPushButton::clicked, this, [this] { runGuarded([&] { cargarArchivo(true); }); });
    connect(ui->cmdGuardar, &QPushButton::clicked, this, [this] { runGuarded([&] { guardar(false); }); });
    connect(ui->Command3, &QPushButton::clicked, this, [this] { runGuarded([&] { guardar(true); }); });
    connect(ui->cmdSalir, &QPushButton::clicked, this, &QDialog::reject);
}

frmVentasWSFECargarCertificado::~frmVentasWSFECargarCertificado()
{
    m_clave.fill(QLatin1Char(' '));
}

void frmVentasWSFECargarCertificado::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_loaded) return;
    m_loaded = true;
    runGuarded([&] { initForm(); });
}

void frmVentasWSFECargarCertificado::initForm()
{
    m_afip = std::make_unique<clsAppWebServicesAFIP>();
    MainFunctions().llenacbo(ui->cboCert, QStringLiteral("getWSFECertificandos"));
    // Nothing to choose on a new database: say where records are made.
    ui->lblSinCertificados->setText(textoSinCertificados());
    ui->lblSinCertificados->setVisible(ui->cboCert->count() == 0);
}

void frmVentasWSFECargarCertificado::cargarArchivo(bool clave)
{
    const QString path = getOpenFileName(this, QStringLiteral("Archivos"), QString(), QStringLiteral("*.*"));
    if (path.isEmpty()) return;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        MsgBox(QStringLiteral("No se puede leer el archivo ") + path, vbCritical);
        return;
    }
    const QString texto = leerLineas(f.readAll());
    if (clave) {
        ui->txtClaveFile->setText(path);
        m_clave = texto;
        ui->txtClave->setText(QString(texto.size(), QLatin1Char('*')));
    } else {
        ui->txtCertFile->setText(path);
        m_cert = texto;
        ui->txtCert->setPlainText(texto);
        ui->txtCert->document()->setModified(false);  // loaded, not typed
    }
}

void frmVentasWSFECargarCertificado::guardar(bool clave)
{
    if (ui->cboCert->count() == 0) {
        MsgBox(textoSinCertificados(), vbInformation);
        return;
    }
    if (!MainFunctions().ValidarCbo(ui->cboCert, QStringLiteral("Certificado"))) return;
    // The box shows line ends as plain breaks: the text as read is stored unless the user edited it.
    QString cert = ui->txtCert->toPlainText();
    QString leido = m_cert;
    leido.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (cert == leido || cert + QLatin1Char('\n') == leido) cert = m_cert;
    else cert.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    // An empty box would erase the stored key or certificate, and with it every authorisation
    // to come: it stores nothing.
    const QString& valor = clave ? m_clave : cert;
    if (valor.trimmed().isEmpty()) {
        MsgBox(clave ? QStringLiteral("No hay ninguna clave cargada: no se guardó nada y la clave guardada no cambió. "
                                      "Use \"Cargar Clave\" para elegir el archivo de la clave.")
                     : QStringLiteral("El certificado está vacío: no se guardó nada y el certificado guardado no cambió. "
                                      "Use \"Cargar Certificado\" para elegir el archivo del certificado."),
               vbExclamation);
        return;
    }
    const int r = m_afip->setWSFECertKey(ui->cboCert->currentData().toInt(), clave ? 1 : 0, valor);
    if (r == 1) {
        // What was typed into the certificate box is stored with it; saving the key leaves an
        // edited certificate still to save.
        if (!clave) ui->txtCert->document()->setModified(false);
        if (!ui->txtCert->document()->isModified()) markEscapeGuardClean(this);
        MsgBox(clave ? QStringLiteral("CLAVE ACTUALIZADA") : QStringLiteral("CERTIFICADO ACTUALIZADO"), vbInformation);
        return;
    }
    MsgBox(r == -20   ? QStringLiteral("No tiene permiso para cambiar certificados y claves de la AFIP")
           : r == -2 ? QStringLiteral("No se guardó nada: el texto está vacío")
                     : QStringLiteral("No se pudo guardar: el certificado elegido no existe"),
           vbCritical);
}

} // namespace qv
