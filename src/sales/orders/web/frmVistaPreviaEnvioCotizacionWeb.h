#pragma once
#include <QPointer>
#include <QWidget>
#include <memory>

namespace Ui {
class frmVistaPreviaEnvioCotizacionWeb;
}

namespace qv {

// "Enviar Cotización": shows the quotation of one web request with the customer's name, address
// and question, lets the user type an answer, and sends it all as one e-mail through the
// workstation's mail settings (Quelvorant.ini, [Correo]). It tells its opener (frmOrigen, a
// window with the property boolMailEnviado) whether the e-mail went out. What the user types
// into the quotation box is not sent: the e-mail takes the heading and the quotation as given.
class frmVistaPreviaEnvioCotizacionWeb : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString strEmail MEMBER strEmail)
    Q_PROPERTY(QString strDestinatario MEMBER strDestinatario)
    Q_PROPERTY(QString strConsulta MEMBER strConsulta)
    Q_PROPERTY(QString strCotizacion MEMBER strCotizacion)
    Q_PROPERTY(QString strMensajeEncabezado MEMBER strMensajeEncabezado)
    Q_PROPERTY(QObject* frmOrigen READ origen WRITE setOrigen)
public:
    explicit frmVistaPreviaEnvioCotizacionWeb(QWidget* parent = nullptr);
    ~frmVistaPreviaEnvioCotizacionWeb() override;

    QString strEmail, strDestinatario, strConsulta, strCotizacion, strMensajeEncabezado;
    QObject* origen() const { return frmOrigen; }
    void setOrigen(QObject* o) { frmOrigen = o; }

    Q_INVOKABLE void initForm();
    void cmdGuardar_Click();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void setMailEnviado(bool enviado);

    std::unique_ptr<Ui::frmVistaPreviaEnvioCotizacionWeb> ui;
    QPointer<QObject> frmOrigen;
    bool m_loaded = false;
};

} // namespace qv
