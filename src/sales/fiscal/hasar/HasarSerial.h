#pragma once
#include "sales/fiscal/hasar/HasarControl.h"
#include "sales/fiscal/hasar/HasarProtocolo.h"

#include <QByteArray>
#include <functional>
#include <memory>

namespace qv::fiscal {

// The byte line to the printer: the workstation's serial port in the program, a pseudo-terminal
// in the tests.
class HasarCanal {
public:
    virtual ~HasarCanal() = default;
    // Opens the line of port `puerto`; throws HasarError with a Spanish message when it cannot.
    virtual void abrir(int puerto) = 0;
    virtual void cerrar() = 0;
    virtual void escribir(const QByteArray& bytes) = 0;
    // The bytes that arrive within `ms` milliseconds (at least one, or none after a silence).
    virtual QByteArray leer(int ms) = 0;
};

// The Hasar control over its first-generation serial protocol (HasarProtocolo.h). One instance
// per connection; not shared between threads.
class HasarSerialControl : public HasarControl {
public:
    explicit HasarSerialControl(std::unique_ptr<HasarCanal> canal);
    ~HasarSerialControl() override;

    int silencioMs = 2000;  // a silence this long ends one attempt
    int intentos = 3;       // attempts per packet

    // The models this driver speaks to: 8 (invoice printer) and 2 (ticket printer).
    static bool modeloSoportado(int modelo) { return modelo == 2 || modelo == 8; }

    void setPuerto(int puerto) override { m_puerto = puerto; }
    void setModelo(int modelo) override { m_modelo = modelo; }
    int Modelo() const override { return m_modelo; }
    void Comenzar() override;
    void Operacion36() override {}
    void Finalizar() override;
    void LineaEncabezadoPie(int linea, const QString& texto) override;
    void LineaDocumentoReferencia(int linea, const QString& texto) override;
    void DatosCliente(const QString& nombre, const QString& documento, int tipoDocumento, int responsabilidad,
                      const QString& direccion) override;
    void EnviarComando(const QString& comando) override;
    void setPRECIOBASE(bool sinIva) override { m_precioBase = sinIva; }
    void AbrirComprobanteFiscal(int codigo) override;
    void AbrirDNFH(int codigo) override;
    void ImprimirItem(const QString& texto, double cantidad, double precio, double iva, double impInterno) override;
    void ImprimirPercepcion(const QString& texto, double monto) override;
    void ImprimirPago(const QString& texto, double monto) override;
    void ImprimirItemRemito(const QString& texto, double cantidad) override;
    void SubTotal(bool imprimir) override;
    void CerrarComprobanteFiscal() override;
    void CerrarDNFH() override;
    QString CampoRespuesta(int campo) override;
    void Operacion78() override {}
    void Cancelar() override;
    void ReporteZ() override;
    void ReporteX() override;
    long UltimoDocumentoFiscalA() override;
    QDateTime FechaHoraFiscal() override;
    QString DescripcionStatusFiscal() override;
    bool HuboErrorFiscal() override;
    bool HuboErrorMecanico() override;
    bool HuboFaltaPapel() override;

    // Sends one command and answers the printer's answer; a refusal in the status words throws
    // unless `aceptaRechazo` (status requests read the words instead).
    hasar::Respuesta enviar(uint8_t comando, const QList<QByteArray>& campos, bool aceptaRechazo = false);

private:
    void conectado() const;

    std::unique_ptr<HasarCanal> m_canal;
    int m_puerto = 1;
    int m_modelo = 8;
    bool m_abierto = false;
    bool m_precioBase = false;
    uint8_t m_secuencia = 0x20;
    hasar::Respuesta m_ultima;
};

// The line of the workstation's serial port, or of `dispositivo` when it is given.
std::unique_ptr<HasarCanal> crearCanalSerie(const QString& dispositivo);
// The control of the workstation's serial port.
std::unique_ptr<HasarControl> crearHasarSerial();

// The control every Hasar window drives: the serial one unless another is installed (tests
// install a simulator's or a recording one; an empty function restores the serial one).
using HasarControlFactory = std::function<std::unique_ptr<HasarControl>()>;
void setHasarControlFactory(HasarControlFactory f);
std::unique_ptr<HasarControl> crearHasarControl();

} // namespace qv::fiscal
