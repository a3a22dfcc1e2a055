#pragma once
// A recording stand-in of the Hasar control: every call is kept as a line of text, in order, and
// any operation can be made to fail with a description.
#include "sales/fiscal/hasar/HasarControl.h"

#include <QStringList>
#include <map>

namespace qvtest {

class HasarRecorder : public qv::fiscal::HasarControl {
public:
    QStringList calls;
    QString numero = QStringLiteral("00000123");   // CampoRespuesta(3)
    std::map<QString, QString> fallas;             // operation name -> description of its refusal
    int modelo = 8;
    QStringList* copia = nullptr;                  // when set, every call is also kept there

    void setPuerto(int p) override { rec(QStringLiteral("Puerto"), QString::number(p)); }
    void setModelo(int m) override { modelo = m; rec(QStringLiteral("Modelo"), QString::number(m)); }
    int Modelo() const override { return modelo; }
    void Comenzar() override { rec(QStringLiteral("Comenzar")); }
    void Operacion36() override { rec(QStringLiteral("Op36")); }
    void Finalizar() override { rec(QStringLiteral("Finalizar")); }
    void LineaEncabezadoPie(int l, const QString& t) override
    {
        rec(QStringLiteral("LineaEncabezadoPie"), QString::number(l) + QLatin1Char('|') + t);
    }
    void LineaDocumentoReferencia(int l, const QString& t) override
    {
        rec(QStringLiteral("LineaDocumentoReferencia"), QString::number(l) + QLatin1Char('|') + t);
    }
    void DatosCliente(const QString& n, const QString& d, int td, int r, const QString& a) override
    {
        rec(QStringLiteral("DatosCliente"), QStringList{n, d, QString::number(td), QString::number(r), a}.join(QLatin1Char('|')));
    }
    void EnviarComando(const QString& c) override
    {
        QString t = c;
        t.replace(QChar(28), QLatin1Char('^'));
        rec(QStringLiteral("EnviarComando"), t);
    }
    void setPRECIOBASE(bool b) override { rec(QStringLiteral("PRECIOBASE"), b ? QStringLiteral("1") : QStringLiteral("0")); }
    void AbrirComprobanteFiscal(int c) override { rec(QStringLiteral("AbrirComprobanteFiscal"), QString::number(c)); }
    void AbrirDNFH(int c) override { rec(QStringLiteral("AbrirDNFH"), QString::number(c)); }
    void ImprimirItem(const QString& t, double q, double p, double i, double ii) override
    {
        rec(QStringLiteral("ImprimirItem"), QStringList{t, num(q), num(p), num(i), num(ii)}.join(QLatin1Char('|')));
    }
    void ImprimirPercepcion(const QString& t, double m) override { rec(QStringLiteral("ImprimirPercepcion"), t + QLatin1Char('|') + num(m)); }
    void ImprimirPago(const QString& t, double m) override { rec(QStringLiteral("ImprimirPago"), t + QLatin1Char('|') + num(m)); }
    void ImprimirItemRemito(const QString& t, double q) override { rec(QStringLiteral("ImprimirItemRemito"), t + QLatin1Char('|') + num(q)); }
    void SubTotal(bool b) override { rec(QStringLiteral("SubTotal"), b ? QStringLiteral("1") : QStringLiteral("0")); }
    void CerrarComprobanteFiscal() override { rec(QStringLiteral("CerrarComprobanteFiscal")); }
    void CerrarDNFH() override { rec(QStringLiteral("CerrarDNFH")); }
    QString CampoRespuesta(int c) override
    {
        rec(QStringLiteral("CampoRespuesta"), QString::number(c));
        return c == 3 ? numero : QString();
    }
    void Operacion78() override { rec(QStringLiteral("Op78")); }
    void Cancelar() override { rec(QStringLiteral("Cancelar")); }
    void ReporteZ() override { rec(QStringLiteral("ReporteZ")); }
    void ReporteX() override { rec(QStringLiteral("ReporteX")); }
    long UltimoDocumentoFiscalA() override { rec(QStringLiteral("UltimoDocumentoFiscalA")); return 41; }
    QDateTime FechaHoraFiscal() override
    {
        rec(QStringLiteral("FechaHoraFiscal"));
        return QDateTime(QDate(2026, 12, 17), QTime(9, 30));
    }
    QString DescripcionStatusFiscal() override { rec(QStringLiteral("DescripcionStatusFiscal")); return QStringLiteral("OK"); }
    bool HuboErrorFiscal() override { rec(QStringLiteral("HuboErrorFiscal")); return false; }
    bool HuboErrorMecanico() override { rec(QStringLiteral("HuboErrorMecanico")); return false; }
    bool HuboFaltaPapel() override { rec(QStringLiteral("HuboFaltaPapel")); return true; }

    static QString num(double v) { return QString::number(v, 'g', 12); }

private:
    void rec(const QString& op, const QString& args = {})
    {
        calls << (args.isNull() ? op : op + QLatin1Char('(') + args + QLatin1Char(')'));
        if (copia) *copia << calls.last();
        auto f = fallas.find(op);
        if (f != fallas.end()) {
            const QString d = f->second;
            fallas.erase(f);  // one refusal: a retried step succeeds
            throw qv::fiscal::HasarError(d);
        }
    }
};

} // namespace qvtest
