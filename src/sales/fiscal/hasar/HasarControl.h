#pragma once
#include <QDateTime>
#include <QString>
#include <stdexcept>

namespace qv::fiscal {

// A failure of the Hasar printer or of the line to it: a refusal in the status words, a time-out,
// a model the driver does not know. `description` is the Spanish text shown after
// "Error Impresora: ".
class HasarError : public std::runtime_error {
public:
    explicit HasarError(const QString& description)
        : std::runtime_error(description.toStdString()), m_description(description) {}
    const QString& description() const { return m_description; }

private:
    QString m_description;
};

// The Hasar fiscal-printer control as the printing routines, the issuing dialog and the printer
// manager drive it. Each member names the dispatch id of the operation it stands for. Every
// operation is synchronous; a refusal or a communication failure throws HasarError.
class HasarControl {
public:
    virtual ~HasarControl() = default;

    // --- Connection.
    virtual void setPuerto(int puerto) = 0;                 // 1, write: serial port number
    virtual void setModelo(int modelo) = 0;                 // 3, write: 8 invoice printer, 2 ticket printer
    virtual int Modelo() const = 0;                         // 3, read
    virtual void Comenzar() = 0;                            // 28: opens the connection
    virtual void Operacion36() = 0;                         // 36: right after Comenzar (no printer command)
    virtual void Finalizar() = 0;                           // 29: ends the connection

    // --- Document data.
    virtual void LineaEncabezadoPie(int linea, const QString& texto) = 0;       // 57: header 3-5, footer 11-14
    virtual void LineaDocumentoReferencia(int linea, const QString& texto) = 0; // 79
    virtual void DatosCliente(const QString& nombre, const QString& documento, int tipoDocumento,
                              int responsabilidad, const QString& direccion) = 0; // 30
    virtual void EnviarComando(const QString& comando) = 0;  // 4: one raw command, fields split by char 28
    virtual void setPRECIOBASE(bool sinIva) = 0;             // 26

    // --- Documents.
    virtual void AbrirComprobanteFiscal(int codigo) = 0;     // 8
    virtual void AbrirDNFH(int codigo) = 0;                  // 72
    virtual void ImprimirItem(const QString& texto, double cantidad, double precio, double iva, double impInterno) = 0; // 10
    virtual void ImprimirPercepcion(const QString& texto, double monto) = 0; // 32
    virtual void ImprimirPago(const QString& texto, double monto) = 0;       // 14
    virtual void ImprimirItemRemito(const QString& texto, double cantidad) = 0; // 73
    virtual void SubTotal(bool imprimir) = 0;                // 59
    virtual void CerrarComprobanteFiscal() = 0;              // 9
    virtual void CerrarDNFH() = 0;                           // 76
    virtual QString CampoRespuesta(int campo) = 0;           // 44: answer field of the last command (3: number)
    virtual void Operacion78() = 0;                          // 78: after a delivery note's number (no printer command)
    // Cancels the document open on the printer (the failure path of every printing routine).
    virtual void Cancelar() = 0;

    // --- Closings and status (the printer manager).
    virtual void ReporteZ() = 0;                             // 19: daily closing
    virtual void ReporteX() = 0;                             // cashier change: partial (X) closing
    virtual long UltimoDocumentoFiscalA() = 0;               // 63: asks the status; number of the last A document
    virtual QDateTime FechaHoraFiscal() = 0;                 // 55
    virtual QString DescripcionStatusFiscal() = 0;           // 83: status words of the last answer, described
    virtual bool HuboErrorFiscal() = 0;                      // 23
    virtual bool HuboErrorMecanico() = 0;                    // 22
    virtual bool HuboFaltaPapel() = 0;                       // 21
};

} // namespace qv::fiscal
