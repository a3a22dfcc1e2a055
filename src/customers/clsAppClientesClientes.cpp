#include "customers/clsAppClientesClientes.h"
#include "core/FormControls.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

namespace qv {

namespace {

using K = SubRecordTable::Kind;

QString text(const QVariant& v) { return v.isNull() ? QString() : CStr(v); }
int toInt(const QVariant& v) { return v.isNull() || !v.isValid() ? 0 : CLng(v); }

// The form's control of that name, or nullptr.
template <class T>
T* ctl(QWidget* form, const char* name)
{
    return form->findChild<T*>(QString::fromLatin1(name));
}

void setText(QWidget* form, const char* name, const QVariant& v, bool trim)
{
    if (v.isNull()) return;
    if (QWidget* w = ctl<QWidget>(form, name)) setTextBoxText(w, trim ? CStr(v).trimmed() : CStr(v));
}

void setCombo(QWidget* form, const char* name, const QVariant& v)
{
    if (v.isNull()) return;
    if (auto* c = ctl<QComboBox>(form, name)) MainFunctions().setComboBox(c, CLng(v));
}

// A "dd/mm/yyyy" text as the server's "yyyymmdd"; an empty or unreadable text stays empty.
QString ymdOf(const QString& typed)
{
    QDate d;
    if (typed.trimmed().isEmpty() || !parseDate(typed.trimmed(), &d)) return QString();
    return toYmd(d);
}

} // namespace

clsAppClientesClientes::clsAppClientesClientes() = default;
clsAppClientesClientes::~clsAppClientesClientes() = default;

// --- Sub-record tables --------------------------------------------------------------------------

void clsAppClientesClientes::IniciaGrillaContactos(QTableView* grd)
{
    m_contactos = std::make_unique<SubRecordTable>(QList<SubRecordTable::Column>{
        {QStringLiteral("Nombre")}, {QStringLiteral("Cargo")}, {QStringLiteral("Telefono")}, {QStringLiteral("e-mail")},
        {QStringLiteral("Observación")}, {QStringLiteral("Enviar Mail")}, {QStringLiteral("intEnviarMail"), K::Int32},
        {QStringLiteral("Index"), K::Int32}});
    if (grd)
        m_contactos->bind(grd,
                          {{QStringLiteral("Nombre"), 1500}, {QStringLiteral("Cargo"), 1500}, {QStringLiteral("Telefono"), 1500},
                           {QStringLiteral("e-mail"), 1500}, {QStringLiteral("Observación"), 1500}, {QStringLiteral("Enviar Mail"), 1000}},
                          {QStringLiteral("Nombre"), QStringLiteral("Cargo"), QStringLiteral("Telefono"), QStringLiteral("e-mail"),
                           QStringLiteral("Observación"), QStringLiteral("Enviar Mail"), QStringLiteral("intEnviarMail"), QStringLiteral("Index")},
                          {QStringLiteral("intEnviarMail"), QStringLiteral("Index")});
}

void clsAppClientesClientes::IniciaGrillaCargosFijos(QTableView* grd)
{
    m_cargos = std::make_unique<SubRecordTable>(QList<SubRecordTable::Column>{
        {QStringLiteral("ID"), K::Int32}, {QStringLiteral("Descripción")}, {QStringLiteral("Alicuota"), K::Money}});
    if (grd)
        m_cargos->bind(grd, {{QStringLiteral("Descripción"), 3000}, {QStringLiteral("Alicuota"), 1000}}, {},
                       {QStringLiteral("ID")});
}

void clsAppClientesClientes::IniciaGrillaReferenciaBancaria(QTableView* grd)
{
    m_bancos = std::make_unique<SubRecordTable>(QList<SubRecordTable::Column>{
        {QStringLiteral("ID"), K::Int32}, {QStringLiteral("Banco")}, {QStringLiteral("Sucursal")}, {QStringLiteral("Teléfono")},
        {QStringLiteral("Nro Cta")}, {QStringLiteral("Domicilio")}, {QStringLiteral("Descubierto"), K::Double},
        {QStringLiteral("Index"), K::Int32}, {QStringLiteral("CiudadId"), K::Int32}});
    if (grd) {
        QStringList all;
        for (const auto& c : m_bancos->columns()) all << c.name;
        m_bancos->bind(grd,
                       {{QStringLiteral("Banco"), 2000}, {QStringLiteral("Sucursal"), 2000}, {QStringLiteral("Teléfono"), 800},
                        {QStringLiteral("Nro Cta"), 800}, {QStringLiteral("Domicilio"), 2000}, {QStringLiteral("Descubierto"), 800}},
                       all, {QStringLiteral("ID"), QStringLiteral("Index"), QStringLiteral("CiudadId")});
    }
}

void clsAppClientesClientes::IniciaGrillaProveeMatElectricos(QTableView* grd)
{
    m_matElec = std::make_unique<SubRecordTable>(QList<SubRecordTable::Column>{
        {QStringLiteral("ID"), K::Int32}, {QStringLiteral("Empresa")}, {QStringLiteral("Teléfono")}, {QStringLiteral("Domicilio")},
        {QStringLiteral("Contacto")}, {QStringLiteral("Index"), K::Int32}});
    if (grd) {
        QStringList all;
        for (const auto& c : m_matElec->columns()) all << c.name;
        m_matElec->bind(grd,
                        {{QStringLiteral("Empresa"), 2000}, {QStringLiteral("Teléfono"), 2000}, {QStringLiteral("Domicilio"), 2000},
                         {QStringLiteral("Contacto"), 2000}},
                        all, {QStringLiteral("ID"), QStringLiteral("Index")});
    }
}

void clsAppClientesClientes::IniciaGrillaProveeOtros(QTableView* grd)
{
    m_otros = std::make_unique<SubRecordTable>(QList<SubRecordTable::Column>{
        {QStringLiteral("ID"), K::Int32}, {QStringLiteral("Empresa")}, {QStringLiteral("Actividad")}, {QStringLiteral("Teléfono")},
        {QStringLiteral("Domicilio")}, {QStringLiteral("Contacto")}, {QStringLiteral("Index"), K::Int32}});
    if (grd) {
        QStringList all;
        for (const auto& c : m_otros->columns()) all << c.name;
        m_otros->bind(grd,
                      {{QStringLiteral("Empresa"), 2000}, {QStringLiteral("Actividad"), 1500}, {QStringLiteral("Teléfono"), 1000},
                       {QStringLiteral("Domicilio"), 2000}, {QStringLiteral("Contacto"), 2000}},
                      all, {QStringLiteral("ID"), QStringLiteral("Index")});
    }
}

void clsAppClientesClientes::IniciaGrillaAutorizacion(QTableView* grd)
{
    m_autorizacion = std::make_unique<SubRecordTable>(QList<SubRecordTable::Column>{
        {QStringLiteral("ID"), K::Int32}, {QStringLiteral("Nombre")}, {QStringLiteral("Domicilio")}, {QStringLiteral("DNI")},
        {QStringLiteral("Firma")}, {QStringLiteral("Index"), K::Int32}});
    if (grd) {
        QStringList all;
        for (const auto& c : m_autorizacion->columns()) all << c.name;
        m_autorizacion->bind(grd,
                             {{QStringLiteral("Nombre"), 2000}, {QStringLiteral("Domicilio"), 2000}, {QStringLiteral("DNI"), 2000},
                              {QStringLiteral("Firma"), 2000}},
                             all, {QStringLiteral("ID"), QStringLiteral("Index")});
    }
}

void clsAppClientesClientes::IniciaGrillaFormasPago(QTableView* grd)
{
    m_formaPago = std::make_unique<SubRecordTable>(QList<SubRecordTable::Column>{
        {QStringLiteral("Forma Pago")}, {QStringLiteral("ID"), K::Int32}});
    if (grd)
        m_formaPago->bind(grd, {{QStringLiteral("Forma Pago"), 3000}}, {QStringLiteral("Forma Pago"), QStringLiteral("ID")},
                          {QStringLiteral("ID")});
}

void clsAppClientesClientes::addContacto(const QString& strNombre, const QString& strCargo, const QString& strTelefono,
                                         const QString& strMail, int intEnviaMail, const QString& strFecNac)
{
    m_contactos->appendRow({{QStringLiteral("Nombre"), strNombre}, {QStringLiteral("Cargo"), strCargo},
                            {QStringLiteral("Telefono"), strTelefono}, {QStringLiteral("e-mail"), strMail},
                            {QStringLiteral("Observación"), strFecNac},
                            {QStringLiteral("Enviar Mail"), intEnviaMail != 0 ? QStringLiteral("SI") : QStringLiteral("NO")},
                            {QStringLiteral("intEnviarMail"), intEnviaMail},
                            {QStringLiteral("Index"), m_contactos->takeNextKey()}});
}

void clsAppClientesClientes::addCargo(int intId, Currency strTasa, const QString& strdesc)
{
    m_cargos->appendRow({{QStringLiteral("ID"), intId}, {QStringLiteral("Descripción"), strdesc},
                         {QStringLiteral("Alicuota"), QVariant::fromValue(strTasa)}});
}

void clsAppClientesClientes::addRefBancaria(int intBancoId, const QString& strbanco, const QString& strSuc,
                                            const QString& strNroCta, const QString& strTelefono,
                                            const QString& strDomicilio, double dblDesc, int CiudadId)
{
    m_bancos->appendRow({{QStringLiteral("ID"), intBancoId}, {QStringLiteral("Banco"), strbanco},
                         {QStringLiteral("Sucursal"), strSuc}, {QStringLiteral("Nro Cta"), strNroCta},
                         {QStringLiteral("Teléfono"), strTelefono}, {QStringLiteral("Domicilio"), strDomicilio},
                         {QStringLiteral("Descubierto"), dblDesc}, {QStringLiteral("Index"), m_bancos->takeNextKey()},
                         {QStringLiteral("CiudadId"), CiudadId}});
}

void clsAppClientesClientes::addRefMaterialesElec(const QString& strEmpresa, const QString& strTelefono,
                                                  const QString& strDomicilio, const QString& strContacto)
{
    m_matElec->appendRow({{QStringLiteral("ID"), 0}, {QStringLiteral("Empresa"), strEmpresa},
                          {QStringLiteral("Teléfono"), strTelefono}, {QStringLiteral("Domicilio"), strDomicilio},
                          {QStringLiteral("Contacto"), strContacto}, {QStringLiteral("Index"), m_matElec->takeNextKey()}});
}

void clsAppClientesClientes::addRefOtros(const QString& strEmpresa, const QString& strActividad,
                                         const QString& strTelefono, const QString& strDomicilio,
                                         const QString& strContacto)
{
    m_otros->appendRow({{QStringLiteral("ID"), 0}, {QStringLiteral("Empresa"), strEmpresa},
                        {QStringLiteral("Actividad"), strActividad}, {QStringLiteral("Teléfono"), strTelefono},
                        {QStringLiteral("Domicilio"), strDomicilio}, {QStringLiteral("Contacto"), strContacto},
                        {QStringLiteral("Index"), m_otros->takeNextKey()}});
}

void clsAppClientesClientes::addAutorizacion(const QString& strNombre, const QString& strDomicilio,
                                             const QString& strDNI, const QString& strFirma)
{
    m_autorizacion->appendRow({{QStringLiteral("ID"), 0}, {QStringLiteral("Nombre"), strNombre},
                               {QStringLiteral("Domicilio"), strDomicilio}, {QStringLiteral("DNI"), strDNI},
                               {QStringLiteral("Firma"), strFirma}, {QStringLiteral("Index"), m_autorizacion->takeNextKey()}});
}

void clsAppClientesClientes::addFormaPago(int intId, const QString& strNombre)
{
    m_formaPago->appendRow({{QStringLiteral("Forma Pago"), strNombre}, {QStringLiteral("ID"), intId}});
}

void clsAppClientesClientes::updateContacto(int IndexId, const QString& strNombre, const QString& strCargo,
                                            const QString& strTelefono, const QString& strMail, int intEnviaMail,
                                            const QString& strFecNac)
{
    const int r = m_contactos->rowOfKey(IndexId);
    if (r < 0) return;
    m_contactos->setValue(r, QStringLiteral("Nombre"), strNombre);
    m_contactos->setValue(r, QStringLiteral("Cargo"), strCargo);
    m_contactos->setValue(r, QStringLiteral("Telefono"), strTelefono);
    m_contactos->setValue(r, QStringLiteral("e-mail"), strMail);
    m_contactos->setValue(r, QStringLiteral("Observación"), strFecNac);
    m_contactos->setValue(r, QStringLiteral("Enviar Mail"), intEnviaMail != 0 ? QStringLiteral("SI") : QStringLiteral("NO"));
    m_contactos->setValue(r, QStringLiteral("intEnviarMail"), intEnviaMail);
}

void clsAppClientesClientes::udpRefBancaria(int intIndexId, int intBancoId, const QString& strbanco,
                                            const QString& strSuc, const QString& strNroCta,
                                            const QString& strTelefono, const QString& strDomicilio, double dblDesc,
                                            int CiudadId)
{
    const int r = m_bancos->rowOfKey(intIndexId);
    if (r < 0) return;
    m_bancos->setValue(r, QStringLiteral("ID"), intBancoId);
    m_bancos->setValue(r, QStringLiteral("Banco"), strbanco);
    m_bancos->setValue(r, QStringLiteral("Sucursal"), strSuc);
    m_bancos->setValue(r, QStringLiteral("Teléfono"), strTelefono);
    m_bancos->setValue(r, QStringLiteral("Nro Cta"), strNroCta);
    m_bancos->setValue(r, QStringLiteral("Domicilio"), strDomicilio);
    m_bancos->setValue(r, QStringLiteral("Descubierto"), dblDesc);
    m_bancos->setValue(r, QStringLiteral("CiudadId"), CiudadId);
}

void clsAppClientesClientes::udtRefMaterialesElec(int IndexId, const QString& strEmpresa, const QString& strTelefono,
                                                  const QString& strDomicilio, const QString& strContacto)
{
    const int r = m_matElec->rowOfKey(IndexId);
    if (r < 0) return;
    m_matElec->setValue(r, QStringLiteral("Empresa"), strEmpresa);
    m_matElec->setValue(r, QStringLiteral("Teléfono"), strTelefono);
    m_matElec->setValue(r, QStringLiteral("Domicilio"), strDomicilio);
    m_matElec->setValue(r, QStringLiteral("Contacto"), strContacto);
}

void clsAppClientesClientes::updRefOtros(int IndexId, const QString& strEmpresa, const QString& strActividad,
                                         const QString& strTelefono, const QString& strDomicilio,
                                         const QString& strContacto)
{
    const int r = m_otros->rowOfKey(IndexId);
    if (r < 0) return;
    m_otros->setValue(r, QStringLiteral("Empresa"), strEmpresa);
    m_otros->setValue(r, QStringLiteral("Actividad"), strActividad);
    m_otros->setValue(r, QStringLiteral("Teléfono"), strTelefono);
    m_otros->setValue(r, QStringLiteral("Domicilio"), strDomicilio);
    m_otros->setValue(r, QStringLiteral("Contacto"), strContacto);
}

void clsAppClientesClientes::updAutorizacion(int IndexId, const QString& strNombre, const QString& strDomicilio,
                                             const QString& strDNI, const QString& strFirma)
{
    const int r = m_autorizacion->rowOfKey(IndexId);
    if (r < 0) return;
    m_autorizacion->setValue(r, QStringLiteral("Nombre"), strNombre);
    m_autorizacion->setValue(r, QStringLiteral("Domicilio"), strDomicilio);
    m_autorizacion->setValue(r, QStringLiteral("DNI"), strDNI);
    m_autorizacion->setValue(r, QStringLiteral("Firma"), strFirma);
}

void clsAppClientesClientes::deleteContacto() { m_contactos->removeRow(m_contactos->currentRow()); }
void clsAppClientesClientes::deleteCargoFijo() { m_cargos->removeRow(m_cargos->currentRow()); }
void clsAppClientesClientes::deleteRefBancaria() { m_bancos->removeRow(m_bancos->currentRow()); }
void clsAppClientesClientes::deleteRefProvMatElectricos() { m_matElec->removeRow(m_matElec->currentRow()); }
void clsAppClientesClientes::deleteRefOtrosProv() { m_otros->removeRow(m_otros->currentRow()); }
void clsAppClientesClientes::deleteAutorizado() { m_autorizacion->removeRow(m_autorizacion->currentRow()); }
void clsAppClientesClientes::deleteFormaPago() { m_formaPago->removeRow(m_formaPago->currentRow()); }

bool clsAppClientesClientes::getExistCargoById(int intId)
{
    for (int r = 0; r < m_cargos->RecordCount(); ++r) {
        if (m_cargos->value(r, QStringLiteral("ID")).toInt() == intId) {
            m_cargos->setCurrentRow(r);
            return true;
        }
    }
    return false;
}

bool clsAppClientesClientes::chekFormaPagoExiste(int intId) const
{
    bool libre = true;
    for (int r = 0; r < m_formaPago->RecordCount(); ++r)
        if (m_formaPago->value(r, QStringLiteral("ID")).toInt() == intId) libre = false;
    return libre;
}

QString clsAppClientesClientes::ContactosXML() const
{
    return subRecordXml(*m_contactos,
                        {QStringLiteral("Nombre"), QStringLiteral("Cargo"), QStringLiteral("Telefono"), QStringLiteral("Mail"),
                         QStringLiteral("FechaNaci"), QStringLiteral("intEnviarMail")},
                        {QStringLiteral("Nombre"), QStringLiteral("Cargo"), QStringLiteral("Telefono"), QStringLiteral("e-mail"),
                         QStringLiteral("Observación"), QStringLiteral("intEnviarMail")});
}

QString clsAppClientesClientes::CargoXML() const
{
    return subRecordXml(*m_cargos, {QStringLiteral("IntID"), QStringLiteral("Tasa")},
                        {QStringLiteral("ID"), QStringLiteral("Alicuota")});
}

QString clsAppClientesClientes::RefBancariasXML() const
{
    return subRecordXml(*m_bancos,
                        {QStringLiteral("IntID"), QStringLiteral("strSucursal"), QStringLiteral("strTelefono"),
                         QStringLiteral("strNroCta"), QStringLiteral("strDomicilio"), QStringLiteral("strDescubierto"),
                         QStringLiteral("CiudadId")},
                        {QStringLiteral("ID"), QStringLiteral("Sucursal"), QStringLiteral("Teléfono"), QStringLiteral("Nro Cta"),
                         QStringLiteral("Domicilio"), QStringLiteral("Descubierto"), QStringLiteral("CiudadId")});
}

QString clsAppClientesClientes::RefMatElectricosXML() const
{
    return subRecordXml(*m_matElec,
                        {QStringLiteral("IntID"), QStringLiteral("strEmpresa"), QStringLiteral("strTelefono"),
                         QStringLiteral("strDomicilio"), QStringLiteral("strContacto")},
                        {QStringLiteral("ID"), QStringLiteral("Empresa"), QStringLiteral("Teléfono"), QStringLiteral("Domicilio"),
                         QStringLiteral("Contacto")});
}

QString clsAppClientesClientes::RefOtrosRubrosXML() const
{
    return subRecordXml(*m_otros,
                        {QStringLiteral("IntID"), QStringLiteral("strEmpresa"), QStringLiteral("strActividad"),
                         QStringLiteral("strTelefono"), QStringLiteral("strDomicilio"), QStringLiteral("strContacto")},
                        {QStringLiteral("ID"), QStringLiteral("Empresa"), QStringLiteral("Actividad"), QStringLiteral("Teléfono"),
                         QStringLiteral("Domicilio"), QStringLiteral("Contacto")});
}

QString clsAppClientesClientes::AutorizadosXML() const
{
    return subRecordXml(*m_autorizacion,
                        {QStringLiteral("IntID"), QStringLiteral("strNombre"), QStringLiteral("strDomicilio"),
                         QStringLiteral("strDNI"), QStringLiteral("strFirma")},
                        {QStringLiteral("ID"), QStringLiteral("Nombre"), QStringLiteral("Domicilio"), QStringLiteral("DNI"),
                         QStringLiteral("Firma")});
}

QString clsAppClientesClientes::FormaPagoXML() const
{
    return subRecordXml(*m_formaPago, {QStringLiteral("intID")}, {QStringLiteral("ID")});
}

// --- Storing ---------------------------------------------------------------------------------

int clsAppClientesClientes::addCliente(const ClienteDatos& d)
{
    const QString formas = FormaPagoXML(), contactos = ContactosXML(), cargos = CargoXML(), bancos = RefBancariasXML(),
                  matElec = RefMatElectricosXML(), otros = RefOtrosRubrosXML(), autorizados = AutorizadosXML();
    Command cmd(MainConnection(), QStringLiteral("addCliente"));
    auto in = [&](const char* name, int type, int size, const QVariant& v) {
        cmd.addParameter(QString::fromLatin1(name), type, adParamInput, size, v);
    };
    in("nombre", adVarChar, 100, d.strNombre);
    in("direccion", adVarChar, 100, d.strDireccion);
    in("pcliTelefono", adVarChar, 100, d.cliTelefono);
    in("pcliTelefono1", adVarChar, 100, d.cliTelefono1);
    in("pcliTelefono2", adVarChar, 100, d.cliTelefono2);
    in("pcliFax", adVarChar, 100, d.cliFax);
    in("pcliCel", adVarChar, 100, d.cliCel);
    in("pvenVendedorId", adInteger, 0, d.venVendedorId);
    in("pcliLocalidad", adInteger, 100, d.pCiudadId);
    in("pcliCuit", adVarChar, 15, d.strCuit);
    in("pcliBonif", adCurrency, 0, d.cliBonif.toString());
    in("pcivCondIvaId", adInteger, 0, d.intCondIva);
    in("troTransporteId", adInteger, 0, d.intTransporteId);
    in("pzonZonaId", adInteger, 0, d.intZonaId);
    in("ContactosXML", adLongVarWChar, 10000, contactos);
    in("web", adVarChar, 100, d.txtWeb);
    in("mail", adVarChar, 100, d.txtMail);
    in("Observacion", adVarChar, 4000, d.txtObserva);
    in("deshabilitado", adInteger, 0, d.chkDehabilita == 1 ? 1 : 0);
    in("pcliListaId", adInteger, 0, d.intLista);
    in("pcliIndentConpradorId", adInteger, 0, d.cboTipoDoc);
    in("CargoXML", adLongVarWChar, 10000, cargos);
    in("pcliDeudaMaxima", adCurrency, 0, QVariant::fromValue(d.txtLimiteCredito));
    in("intTipoCli", adInteger, 0, d.cboTipoCliId);
    in("dblPlazoDias", adInteger, 0, d.dblPlazoDias);
    in("intTipoSoc", adInteger, 0, d.intTipoSoc);
    in("fecInicioActividad", adVarChar, 8, d.fecInicioActividad);
    in("strTomoContrato", adVarChar, 100, d.strTomoContrato);
    in("strFolioContrato", adVarChar, 100, d.strFolioContrato);
    in("strNroContrato", adVarChar, 100, d.strNroContrato);
    in("strNroIngBrutos", adVarChar, 100, d.strNroIngBrutos);
    in("dtmFechaContrato", adVarChar, 8, ymdOf(d.dtmFechaContrato));
    in("strHabilitacionMuni", adVarChar, 100, d.strHabilitacionMuni);
    in("strRefBancariasXML", adLongVarWChar, 1073741823, bancos);
    in("strRefMatElectricosXML", adLongVarWChar, 1073741823, matElec);
    in("strRefOtrosRubrosXML", adLongVarWChar, 1073741823, otros);
    in("strAutorizadosXML", adLongVarWChar, 1073741823, autorizados);
    in("strFormaPagoXML", adLongVarWChar, 1073741823, formas);
    in("intIIBBid", adInteger, 0, d.pIIBBId);
    in("pcliAlicPercep", adCurrency, 0, QVariant::fromValue(d.pcliAlicPercep));
    in("pcliNroIb", adVarChar, 30, d.pcliNroIb);
    in("pcliNroConvenio", adVarChar, 30, d.pcliNroConvenio);
    in("pprvProvinciaId", adInteger, 0, d.pProvId);
    in("pcliListaPreciosPedido", adInteger, 0, d.pcliListaPreciosPedido);
    in("pcliClienteComisionId", adInteger, 0, d.pcliClienteComisionId);
    in("pcliComTipoId", adInteger, 0, d.pcliComTipoId);
    in("pcliComPorcent", adCurrency, 0, QVariant::fromValue(d.pcliComPorcent));
    in("pcliComListaId", adInteger, 0, d.pcliComListaId);
    in("pcliMoroso", adInteger, 0, d.pcliMoroso);
    in("pcliAjustaDolar", adInteger, 0, d.pcliAjustaDolar);
    const QVariant r = MainFunctions().GetStoreProcedureRta(cmd);
    const int code = r.isNull() ? 0 : CLng(r);
    static const char* const messages[] = {
        "Error al cargar el cliente",
        "Error al cargar el cliente: Error al cargar un contacto",
        "Error al cargar el cliente: Error al cargar un cargo fijo",
        "Error al cargar el cliente: El nombre de cliente ya existe",
        "Error al cargar el cliente: Error al cargar una referencia bancaria",
        "Error al cargar el cliente: Error al cargar una referencia empresas",
        "Error al cargar el cliente: Error al cargar una autorización",
        "Error al cargar el cliente: Error al cargar una condición de pago",
    };
    if (code == 0) MsgBox(QString::fromUtf8(messages[0]), vbCritical);
    else if (code <= -1 && code >= -8) MsgBox(QString::fromUtf8(messages[-code - 1]), vbCritical);
    else if (code == -20) MsgBox(QStringLiteral("Error al cargar el cliente: No tiene permiso para cargar clientes"), vbCritical);
    else if (code < 0) MsgBox(QString::fromUtf8(messages[0]), vbCritical);
    return code;
}

int clsAppClientesClientes::updateCliente(int intClienteId, const ClienteDatos& d, int intAutoriza,
                                          const QString& strMotivoAutoriza)
{
    const QString formas = FormaPagoXML(), contactos = ContactosXML(), cargos = CargoXML(), bancos = RefBancariasXML(),
                  matElec = RefMatElectricosXML(), otros = RefOtrosRubrosXML(), autorizados = AutorizadosXML();
    Command cmd(MainConnection(), QStringLiteral("updateCliente"));
    auto in = [&](const char* name, int type, int size, const QVariant& v) {
        cmd.addParameter(QString::fromLatin1(name), type, adParamInput, size, v);
    };
    in("intClienteId", adInteger, 0, intClienteId);
    in("nombre", adVarChar, 100, d.strNombre);
    in("direccion", adVarChar, 100, d.strDireccion);
    in("cliTelefono", adVarChar, 100, d.cliTelefono);
    in("cliTelefono1", adVarChar, 100, d.cliTelefono1);
    in("cliTelefono2", adVarChar, 100, d.cliTelefono2);
    in("cliFax", adVarChar, 100, d.cliFax);
    in("cliCel", adVarChar, 100, d.cliCel);
    in("venVendedorId", adInteger, 0, d.venVendedorId);
    in("cliLocalidad", adInteger, 0, d.pCiudadId);
    in("cliCuit", adVarChar, 15, d.strCuit);
    in("cliBonif", adCurrency, 0, d.cliBonif.toString());
    in("civCondIvaId", adInteger, 0, d.intCondIva);
    in("troTransporteId", adInteger, 0, d.intTransporteId);
    in("zonZonaId", adInteger, 0, d.intZonaId);
    in("ContactosXML", adLongVarWChar, 10000, contactos);
    in("web", adVarChar, 100, d.txtWeb);
    in("mail", adVarChar, 100, d.txtMail);
    in("Observacion", adVarChar, 4000, d.txtObserva);
    in("deshabilitado", adInteger, 0, d.chkDehabilita == 1 ? 1 : 0);
    in("cliListaId", adInteger, 0, d.intLista);
    in("cliIndentConpradorId", adInteger, 0, d.cboTipoDoc);
    in("CargoXML", adLongVarWChar, 10000, cargos);
    in("cliDeudaMaxima", adCurrency, 0, QVariant::fromValue(d.txtLimiteCredito));
    in("intTipoCli", adInteger, 0, d.cboTipoCliId);
    in("dblPlazoDias", adInteger, 0, d.dblPlazoDias);
    in("intTipoSoc", adInteger, 0, d.intTipoSoc);
    in("fecInicioActividad", adVarChar, 8, d.fecInicioActividad);
    in("strTomoContrato", adVarChar, 100, d.strTomoContrato);
    in("strFolioContrato", adVarChar, 100, d.strFolioContrato);
    in("strNroContrato", adVarChar, 100, d.strNroContrato);
    in("strNroIngBrutos", adVarChar, 100, d.strNroIngBrutos);
    in("dtmFechaContrato", adVarChar, 8, ymdOf(d.dtmFechaContrato));
    in("strHabilitacionMuni", adVarChar, 100, d.strHabilitacionMuni);
    in("strRefBancariasXML", adLongVarWChar, 1073741823, bancos);
    in("strRefMatElectricosXML", adLongVarWChar, 1073741823, matElec);
    in("strRefOtrosRubrosXML", adLongVarWChar, 1073741823, otros);
    in("strAutorizadosXML", adLongVarWChar, 1073741823, autorizados);
    in("intAccionAutorizar", adInteger, 0, intAutoriza);
    in("strMotivoAutorizacion", adVarChar, 2000, strMotivoAutoriza);
    in("strFormaPagoXML", adLongVarWChar, 1073741823, formas);
    in("intIIBBid", adInteger, 0, d.pIIBBId);
    in("pcliAlicPercep", adCurrency, 0, QVariant::fromValue(d.pcliAlicPercep));
    in("pcliNroIb", adVarChar, 30, d.pcliNroIb);
    in("pcliNroConvenio", adVarChar, 30, d.pcliNroConvenio);
    in("vprvProvinciaId", adInteger, 0, d.pProvId);
    in("pcliClienteComisionId", adInteger, 0, d.pcliClienteComisionId);
    in("pcliDeudaMaximaPedido", adCurrency, 0, QVariant::fromValue(d.pcliDeudaMaximaPedido));
    in("pcliPlazoDiasPedido", adInteger, 0, d.pcliPlazoDiasPedido);
    in("pcliListaPreciosPedido", adInteger, 0, d.pcliListaPreciosPedido);
    in("pcliComTipoId", adInteger, 0, d.pcliComTipoId);
    in("pcliComPorcent", adCurrency, 0, QVariant::fromValue(d.pcliComPorcent));
    in("pcliComListaId", adInteger, 0, d.pcliComListaId);
    in("pcliMoroso", adInteger, 0, d.pcliMoroso);
    in("pcliAjustaDolar", adInteger, 0, d.pcliAjustaDolar);
    const QVariant r = MainFunctions().GetStoreProcedureRta(cmd);
    const int code = r.isNull() ? 0 : CLng(r);
    // Every failure is reported: the edit form stays open on a failed update.
    static const char* const messages[] = {
        "Error al editar el cliente",
        "Error al editar el cliente: Error al cargar un contacto",
        "Error al editar el cliente: Error al cargar un cargo fijo",
        "Error al editar el cliente: El nombre de cliente ya existe",
        "Error al editar el cliente: Error al cargar una referencia bancaria",
        "Error al editar el cliente: Error al cargar una referencia empresas",
        "Error al editar el cliente: Error al cargar una autorización",
        "Error al editar el cliente: Error al cargar una condición de pago",
    };
    if (code <= -1 && code >= -8) MsgBox(QString::fromUtf8(messages[-code - 1]), vbCritical);
    else if (code == -20)
        MsgBox(QStringLiteral("Error al editar el cliente: No tiene permiso para esta operación (autorizar la cuenta o "
                              "cambiar el límite de crédito o el plazo)"),
               vbCritical);
    else if (code <= 0) MsgBox(QString::fromUtf8(messages[0]), vbCritical);
    return code;
}

bool clsAppClientesClientes::setFormToEdit(int intClienteId, QWidget* form, int& ciudadId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getClienteById"), {intClienteId});
    if (rs.RecordCount() == 0) return false;
    rs.MoveFirst();
    cliClienteComisionId = toInt(rs["cliClienteComisionId"]);
    if (auto* c = ctl<QCheckBox>(form, "Check2")) c->setChecked(toInt(rs["cliMoroso"]) == 1);
    setCombo(form, "cboTipoCom", rs["cliComTipoId"]);
    setCombo(form, "cboListaCom", rs["cliComListaId"]);
    setText(form, "txtPorcenCom", rs["cliComPorcent"], true);
    setCombo(form, "cboPercep", rs["perPercepcionId"]);
    setText(form, "txtAlicPerc", rs["cliAlicPercep"], true);
    setText(form, "txtNroIb", rs["cliNroIb"], true);
    setText(form, "txtNroConv", rs["cliNroConvenio"], true);
    setText(form, "txtNombre", rs["cliNombre"], true);
    setText(form, "txtDir", rs["cliDireccion"], true);
    setText(form, "txtCp", rs["cliCp"], true);
    setText(form, "txtTel", rs["cliTelefono"], true);
    setText(form, "txtTel1", rs["cliTelefono1"], true);
    setText(form, "txtTel2", rs["cliTelefono2"], true);
    setText(form, "txtFax", rs["cliFax"], true);
    setText(form, "txtCel", rs["cliCelular"], true);
    setText(form, "txtCuit", rs["cliCuit"], true);
    setText(form, "txtBonif", rs["cliBonif"], true);
    setText(form, "txtLimiteCredito", rs["cliDeudaMaxima"], true);
    setText(form, "txtLimiteCreditoPedido", rs["cliDeudaMaximaPedido"], true);
    setText(form, "txtWeb", rs["cliWeb"], true);
    setText(form, "txtEmail", rs["cliEmail"], true);
    setCombo(form, "cboProv", rs["prvProvinciaId"]);
    setCombo(form, "cboVendedor", rs["venVendedorId"]);
    setCombo(form, "cboZona", rs["zonZonaId"]);
    setCombo(form, "cboCondIva", rs["civCondIvaId"]);
    setCombo(form, "cboTipoCliente", rs["tliTipoClienteId"]);
    setCombo(form, "cboTransporte", rs["traTransporteId"]);
    setCombo(form, "cboListaNueva", rs["cliListaPreciosPedido"]);
    setCombo(form, "cboLista", rs["cliListaPrecios"]);
    setCombo(form, "cboIdentCliente", rs["cliIndentConpradorId"]);
    setText(form, "txtObs", rs["cliNota"], true);
    setText(form, "txtMotivoCuentaCorriente", rs["cliMotivoAutorizacion"], true);
    setText(form, "txtFechaIngreso", rs["audFecCrea"], false);
    setText(form, "txtPlazo", rs["cliPlazoDias"], false);
    setText(form, "txtPlazoPedido", rs["cliPlazoDiasPedido"], false);
    setCombo(form, "cboTipoSociedad", rs["tsoTipoSociedadId"]);
    setText(form, "txtFechaInicio", rs["cliContInicioActividad"], false);
    setText(form, "txtContratoTomo", rs["cliContTomo"], false);
    setText(form, "txtContratoFolio", rs["cliContFolio"], false);
    setText(form, "txtContratoNro", rs["cliContNro"], false);
    setText(form, "txtIngBrutos", rs["cliNroIngBrutos"], false);
    setText(form, "txtFechaContrato", rs["cliContFecha"], false);
    setText(form, "txtHabilitacion", rs["cliHabilitacionMuni"], false);
    if (!rs["cddCiudadId"].isNull()) ciudadId = CLng(rs["cddCiudadId"]);
    const QVariant estado = rs["cesClienteEstadoId"];
    const int deshabilitar = toInt(rs["cliDeshabilitar"]);
    const int ajusta = toInt(rs["cliAjustaDolar"]);
    rs.close();

    // The account state and what it locks.
    if (!estado.isNull()) {
        Recordset es = CallProcedureRecordset(QStringLiteral("getClientesEstadoByEstadoId"), {estado});
        if (es.RecordCount() > 0) {
            es.MoveFirst();
            setText(form, "txtCliEstado", es["cesDescrip"], true);
        }
    }
    if (!estado.isNull() && CLng(estado) == 2) {
        if (auto* w = ctl<QWidget>(form, "txtPlazo")) w->setEnabled(false);
        if (auto* w = ctl<QWidget>(form, "txtLimiteCredito")) w->setEnabled(false);
    }
    if (auto* c = ctl<QCheckBox>(form, "chkDeshabilitar")) c->setChecked(deshabilitar == 1);
    if (auto* c = ctl<QCheckBox>(form, "chkAjustar")) c->setChecked(ajusta == 1);

    // The sub-records, in the server's order.
    const QVariantList id{intClienteId};
    Recordset r = CallProcedureRecordset(QStringLiteral("getContactosByClientId"), id);
    for (r.MoveFirst(); !r.eof(); r.MoveNext())
        addContacto(text(r["conNombre"]).trimmed(), text(r["conCargo"]).trimmed(), text(r["conTelefono"]).trimmed(),
                    text(r["conEmail"]).trimmed(), toInt(r["conEnviarCtaCte"]), text(r["conFecNac"]).trimmed());
    r = CallProcedureRecordset(QStringLiteral("getVentasCargosFijosVentaByCliId"), id);
    for (r.MoveFirst(); !r.eof(); r.MoveNext())
        addCargo(toInt(r["carCagoFijoId"]), Currency::fromVariant(r["cliAlicuota"]), text(r["carDescripcion"]));
    r = CallProcedureRecordset(QStringLiteral("getClientesAutRetiro"), id);
    for (r.MoveFirst(); !r.eof(); r.MoveNext())
        addAutorizacion(text(r["carNombre"]), text(r["carDomicilio"]), text(r["carDNI"]), text(r["carFirma"]));
    r = CallProcedureRecordset(QStringLiteral("getClientesRefBanco"), id);
    for (r.MoveFirst(); !r.eof(); r.MoveNext())
        addRefBancaria(toInt(r["banBancoId"]), text(r["banNombre"]), text(r["rbaSucursal"]), text(r["rbaNroCta"]),
                       text(r["rbaTelefono"]), text(r["rbaDomicilio"]),
                       r["rbaDescubierto"].isNull() ? 0.0 : CDbl(r["rbaDescubierto"]), toInt(r["cddCiudadId"]));
    r = CallProcedureRecordset(QStringLiteral("getClientesRefMatElec"), id);
    for (r.MoveFirst(); !r.eof(); r.MoveNext())
        addRefMaterialesElec(text(r["crmEmpresa"]), text(r["crmTelefono"]), text(r["crmDomicilio"]), text(r["crmContacto"]));
    r = CallProcedureRecordset(QStringLiteral("getClientesRefOtros"), id);
    for (r.MoveFirst(); !r.eof(); r.MoveNext())
        addRefOtros(text(r["croEmpresa"]), text(r["croActividad"]), text(r["croTelefono"]), text(r["croDomicilio"]),
                    text(r["croContacto"]));
    r = CallProcedureRecordset(QStringLiteral("getVentasFormasDeCobroByCliID"), id);
    for (r.MoveFirst(); !r.eof(); r.MoveNext()) addFormaPago(toInt(r[0]), text(r[1]));
    return true;
}

void clsAppClientesClientes::loadAllData(int id)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getClientesAllById"), {id});
    if (rs.RecordCount() == 0) return;
    rs.MoveFirst();
    if (!rs["Provincia"].isNull()) prvNombre = text(rs["Provincia"]);
    if (!rs["cddDesc"].isNull()) cddDesc = text(rs["cddDesc"]);
    if (!rs["icoDescrip"].isNull()) icoDescrip = text(rs["icoDescrip"]);
    if (!rs["cloNombre"].isNull()) cloNombre = text(rs["cloNombre"]);
}

void clsAppClientesClientes::setBusquedaDatosLike(int filtro, int tipo, const QString& texto, QTableView* grd)
{
    auto rs = std::make_shared<Recordset>(
        CallProcedureRecordset(QStringLiteral("getClientesDatosLike"), {filtro, tipo, texto}));
    auto* model = qobject_cast<RecordsetModel*>(grd->model());
    if (!model) {
        model = new RecordsetModel(grd);
        grd->setModel(model);
    }
    model->setRecordset(rs);
    // "Código", "Nombre", "Nro Doc", "Direccion": 600, 4600, 1200 and 2500 twips; read-only.
    const int anchos[] = {600, 4600, 1200, 2500};
    for (int c = 0; c < 4 && c < model->columnCount(); ++c) grd->setColumnWidth(c, anchos[c] / 15);
    grd->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

// --- Checks, counts and deletion --------------------------------------------------------------

int clsAppClientesClientes::countOf(const QString& procedure, const QVariantList& args)
{
    Recordset rs = CallProcedureRecordset(procedure, args);
    if (rs.RecordCount() == 0) return 0;
    rs.MoveFirst();
    return toInt(rs.value(0));
}

bool clsAppClientesClientes::chekClienteExisteNombre(int id, const QString& nombre)
{
    return countOf(QStringLiteral("checkClientesQttyNombre"), {id, nombre}) <= 0;
}

bool clsAppClientesClientes::chekClienteExisteNroDoc(int id, const QString& nroDoc)
{
    return countOf(QStringLiteral("checkClientesQttyNroDoc"), {id, nroDoc}) <= 0;
}

int clsAppClientesClientes::getNotaPedidoByClienteId(int id) { return countOf(QStringLiteral("getNotaPedidoQttByCliId"), {id}); }
int clsAppClientesClientes::getFacturaByClienteId(int id) { return countOf(QStringLiteral("getFacturasQttByCliId"), {id}); }
int clsAppClientesClientes::getRemitoByClienteId(int id) { return countOf(QStringLiteral("getRemitoQttByCliId"), {id}); }

int clsAppClientesClientes::Delete(int id)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("deleteCliente"), {id});
    if (rs.RecordCount() == 0) return -1;
    rs.MoveFirst();
    return toInt(rs.value(0));
}

int clsAppClientesClientes::validarTipoClienteTipoDoc(int condIvaId)
{
    return qint16(countOf(QStringLiteral("getClientesTipoDocBYTipoCliId"), {condIvaId}));
}

// --- Zones and customer types ----------------------------------------------------------------

void clsAppClientesClientes::addZona(const QString& nombre) { CallProcedureExecute(QStringLiteral("addZonas"), {nombre}); }

void clsAppClientesClientes::setZonaToEdit(int id, QLineEdit* txt)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getZonaById"), {id});
    if (rs.RecordCount() == 0) return;
    rs.MoveFirst();
    txt->setText(text(rs["zonNombre"]).trimmed());
}

void clsAppClientesClientes::updateZona(int id, const QString& nombre)
{
    CallProcedureExecute(QStringLiteral("updateZona"), {id, nombre});
}

int clsAppClientesClientes::chekZonaToDelete(int id) { return countOf(QStringLiteral("getZonasQttById"), {id}); }
void clsAppClientesClientes::deleteZona(int id) { CallProcedureExecute(QStringLiteral("delZonaById"), {id}); }

void clsAppClientesClientes::addTipoCliente(const QString& nombre)
{
    Command cmd(MainConnection(), QStringLiteral("addTipoCliente"));
    cmd.addParameter(QStringLiteral("tldesc"), adVarChar, adParamInput, 50, nombre);
    MainFunctions().GetStoreProcedureRta(cmd);
}

void clsAppClientesClientes::setTipoClienteToEdit(int id, QLineEdit* txt)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getTipoClienteById"), {id});
    if (rs.RecordCount() == 0) return;
    rs.MoveFirst();
    txt->setText(text(rs["tliDesc"]).trimmed());
}

void clsAppClientesClientes::updateTipoCliente(int id, const QString& nombre)
{
    CallProcedureExecute(QStringLiteral("updateTipoCliente"), {id, nombre});
}

int clsAppClientesClientes::chekTipoToDelete(int id) { return countOf(QStringLiteral("getTipoClienteQttById"), {id}); }
void clsAppClientesClientes::deleteTipoCliente(int id) { CallProcedureExecute(QStringLiteral("delTipoClienteById"), {id}); }

// --- Salesmen and carriers --------------------------------------------------------------------

void clsAppClientesClientes::addVendedor(const Tercero& t)
{
    Command cmd(MainConnection(), QStringLiteral("addVendedor"));
    cmd.addParameter(QStringLiteral("venNombre"), adVarChar, adParamInput, 100, t.nombre);
    cmd.addParameter(QStringLiteral("venRepresenta"), adVarChar, adParamInput, 100, t.representa);
    cmd.addParameter(QStringLiteral("venDireccion"), adVarChar, adParamInput, 100, t.direccion);
    cmd.addParameter(QStringLiteral("venLocalidad"), adVarChar, adParamInput, 100, t.localidad);
    cmd.addParameter(QStringLiteral("venCp"), adVarChar, adParamInput, 10, t.cp);
    cmd.addParameter(QStringLiteral("venTelefono1"), adVarChar, adParamInput, 50, t.telefono1);
    cmd.addParameter(QStringLiteral("venTelefono2"), adVarChar, adParamInput, 50, t.telefono2);
    cmd.addParameter(QStringLiteral("venProvincia"), adInteger, adParamInput, 0, t.provincia);
    cmd.addParameter(QStringLiteral("venObservacion"), adLongVarWChar, adParamInput, 2000, t.observacion);
    cmd.addParameter(QStringLiteral("venMail"), adVarChar, adParamInput, 100, t.mail);
    cmd.execute();
}

void clsAppClientesClientes::updateVendedor(int id, const Tercero& t)
{
    CallProcedureExecute(QStringLiteral("updateVendedor"),
                         {id, t.nombre, t.representa, t.direccion, t.localidad, t.cp, t.telefono1, t.telefono2,
                          t.provincia, t.observacion, t.mail});
}

bool clsAppClientesClientes::setVendedorToEdit(int id, Tercero& t)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVendedorById"), {id});
    if (rs.RecordCount() == 0) return false;
    rs.MoveFirst();
    auto take = [&](const char* col, QString& field) {
        if (!rs[QString::fromLatin1(col)].isNull()) field = text(rs[QString::fromLatin1(col)]);
    };
    take("venNombre", t.nombre);
    take("venRepresenta", t.representa);
    take("venDireccion", t.direccion);
    take("venLocalidad", t.localidad);
    take("venCp", t.cp);
    take("venTelefono1", t.telefono1);
    take("venTelefono2", t.telefono2);
    take("venRubro1", t.observacion);
    take("venMail", t.mail);
    if (!rs["prvProvinciaId"].isNull()) t.provincia = CLng(rs["prvProvinciaId"]);
    return true;
}

int clsAppClientesClientes::chekVendedoresToDelete(int id) { return countOf(QStringLiteral("getVendedorQttById"), {id}); }
void clsAppClientesClientes::deleteVendedor(int id) { CallProcedureExecute(QStringLiteral("delVendById"), {id}); }

namespace {
void transporteParams(Command& cmd, const clsAppClientesClientes::Tercero& t)
{
    cmd.addParameter(QStringLiteral("venNombre"), adVarChar, adParamInput, 100, t.nombre);
    cmd.addParameter(QStringLiteral("venReferente"), adVarChar, adParamInput, 100, t.representa);
    cmd.addParameter(QStringLiteral("venDireccion"), adVarChar, adParamInput, 100, t.direccion);
    cmd.addParameter(QStringLiteral("venLocalidad"), adVarChar, adParamInput, 100, t.localidad);
    cmd.addParameter(QStringLiteral("venCp"), adVarChar, adParamInput, 20, t.cp);
    cmd.addParameter(QStringLiteral("venTelefono1"), adVarChar, adParamInput, 100, t.telefono1);
    cmd.addParameter(QStringLiteral("venTelefono2"), adVarChar, adParamInput, 100, t.telefono2);
    cmd.addParameter(QStringLiteral("venProvincia"), adInteger, adParamInput, 0, t.provincia);
    cmd.addParameter(QStringLiteral("venObservacion"), adLongVarWChar, adParamInput, 2000, t.observacion);
    cmd.addParameter(QStringLiteral("venMail"), adVarChar, adParamInput, 100, t.mail);
    cmd.addParameter(QStringLiteral("intTipoIva"), adInteger, adParamInput, 0, t.condIva);
    cmd.addParameter(QStringLiteral("venCuit"), adVarChar, adParamInput, 20, t.cuit);
}
} // namespace

int clsAppClientesClientes::addTransporte(const Tercero& t)
{
    Command cmd(MainConnection(), QStringLiteral("addTransporte"));
    transporteParams(cmd, t);
    const QVariant r = MainFunctions().GetStoreProcedureRta(cmd);
    return r.isNull() ? 0 : CLng(r);
}

void clsAppClientesClientes::updateTransporte(int id, const Tercero& t)
{
    Command cmd(MainConnection(), QStringLiteral("updateTransporte"));
    cmd.addParameter(QStringLiteral("intId"), adInteger, adParamInput, 0, id);
    transporteParams(cmd, t);
    MainFunctions().GetStoreProcedureRta(cmd);
}

bool clsAppClientesClientes::setTransporteToEdit(int id, Tercero& t)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getTransporteById"), {id});
    if (rs.RecordCount() == 0) return false;
    rs.MoveFirst();
    auto take = [&](const char* col, QString& field) {
        if (!rs[QString::fromLatin1(col)].isNull()) field = text(rs[QString::fromLatin1(col)]);
    };
    take("traNombre", t.nombre);
    take("traReferente", t.representa);
    take("traDireccion", t.direccion);
    take("traLocalidad", t.localidad);
    take("traCp", t.cp);
    take("traTelefono1", t.telefono1);
    take("traTelefono2", t.telefono2);
    take("TraObservacion", t.observacion);
    take("traMail", t.mail);
    if (!rs["traTipoInsc"].isNull()) t.condIva = CLng(rs["traTipoInsc"]);
    if (!rs["traProvincia"].isNull()) t.provincia = CLng(rs["traProvincia"]);
    take("traCuit", t.cuit);
    return true;
}

int clsAppClientesClientes::chekTransporteToDelete(int id) { return countOf(QStringLiteral("getTransporteQttById"), {id}); }
void clsAppClientesClientes::deleteTransporte(int id) { CallProcedureExecute(QStringLiteral("delTransporteById"), {id}); }

// --- Sale conditions --------------------------------------------------------------------------

namespace CondicionVenta {

void addFormaPago(const QString& nombre) { CallProcedureExecute(QStringLiteral("addVentaCondicionVenta"), {nombre}); }

void setFormaPagoToEdit(int id, QLineEdit* txt)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getCondicionVentaByID"), {id});
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) txt->setText(text(rs["cvtNombre"]));
}

void updateFormaPago(int id, const QString& nombre)
{
    CallProcedureExecute(QStringLiteral("updateVentaCondicionVenta"), {id, nombre});
}

int checkFormaPagoDelete(int id)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("checkQtyFormaPagoDelete"), {id});
    if (rs.RecordCount() == 0) return 0;
    rs.MoveFirst();
    return toInt(rs.value(0));
}

void deleteFormaPago(int id) { CallProcedureExecute(QStringLiteral("deleteFormaPago"), {id}); }

} // namespace CondicionVenta

} // namespace qv
