#include "suppliers/clsAppProveedoresProveedores.h"
#include "core/FormControls.h"
#include "core/Numbers.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "customers/ListViewCliente.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QTreeWidget>

namespace qv {

namespace {

using K = SubRecordTable::Kind;
const QString kIndex = QStringLiteral("IndexId");

QString text(const QVariant& v) { return v.isNull() ? QString() : CStr(v); }
int toInt(const QVariant& v) { return v.isNull() || !v.isValid() ? 0 : CLng(v); }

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

// The text a combo of the form shows for an item data (the month and period names of a prize).
QString comboText(QWidget* form, const char* name, int id)
{
    auto* c = form ? ctl<QComboBox>(form, name) : nullptr;
    const int i = c ? c->findData(id) : -1;
    return i >= 0 ? c->itemText(i) : QString();
}

QStringList names(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* n : list) out << QString::fromUtf8(n);
    return out;
}

// Every column of a table, for the grids whose columns are all read-only.
QStringList allColumns(const SubRecordTable& t)
{
    QStringList out;
    for (const auto& c : t.columns()) out << c.name;
    return out;
}

// Rewrites the row of a key and leaves no row current (a change walks the whole table).
void rewrite(SubRecordTable& t, int key, const QVariantMap& values)
{
    const int r = t.rowOfKey(key);
    if (r < 0) return;
    for (auto it = values.begin(); it != values.end(); ++it) t.setValue(r, it.key(), it.value());
    t.setCurrentRow(-1);
}

} // namespace

clsAppProveedoresProveedores::clsAppProveedoresProveedores() = default;
clsAppProveedoresProveedores::~clsAppProveedoresProveedores() = default;

// --- Sub-record tables --------------------------------------------------------------------------

void clsAppProveedoresProveedores::IniciaGrillaContactos(QTableView* grd)
{
    m_contactos = std::make_unique<SubRecordTable>(
        QList<SubRecordTable::Column>{{QStringLiteral("Nombre")}, {QStringLiteral("Cargo")}, {QStringLiteral("Telefono")},
                                      {QStringLiteral("e-mail")}, {QString::fromUtf8("Observación")}, {kIndex, K::Int32}},
        kIndex);
    if (grd)
        m_contactos->bind(grd,
                          {{QStringLiteral("Nombre"), 1500}, {QStringLiteral("Cargo"), 1500}, {QStringLiteral("Telefono"), 1500},
                           {QStringLiteral("e-mail"), 1500}},
                          names({"Nombre", "Cargo", "Telefono", "e-mail", "IndexId"}), {kIndex});
}

void clsAppProveedoresProveedores::IniciaGrillaDtos(QTableView* grd)
{
    // The discount is a number kept as typed: its XML text turns a decimal comma into a point.
    m_dtos = std::make_unique<SubRecordTable>(
        QList<SubRecordTable::Column>{{QString::fromUtf8("Descripción")}, {QStringLiteral("Dto."), K::Double}});
    if (grd) m_dtos->bind(grd, {{QString::fromUtf8("Descripción"), 3800}, {QStringLiteral("Dto."), 500}}, {}, {});
}

void clsAppProveedoresProveedores::IniciaGrillaReferenciaBancaria(QTableView* grd)
{
    m_bancos = std::make_unique<SubRecordTable>(
        QList<SubRecordTable::Column>{{QStringLiteral("ID"), K::Int32}, {QStringLiteral("Banco")}, {QStringLiteral("Sucursal")},
                                      {QStringLiteral("Domicilio")}, {QString::fromUtf8("Teléfono")}, {QStringLiteral("Nro Cta")},
                                      {QStringLiteral("CBU")}, {kIndex, K::Int32}},
        kIndex);
    if (grd) {
        m_bancos->bind(grd,
                       {{QStringLiteral("Banco"), 2000}, {QStringLiteral("Sucursal"), 2000}, {QStringLiteral("Domicilio"), 2000},
                        {QString::fromUtf8("Teléfono"), 800}, {QStringLiteral("Nro Cta"), 800}, {QStringLiteral("CBU"), 800}},
                       allColumns(*m_bancos), {QStringLiteral("ID"), kIndex});
        grd->setWindowTitle(QStringLiteral("REFERENCIAS BANCARIAS"));
        grd->setToolTip(QStringLiteral("REFERENCIAS BANCARIAS"));
    }
}

void clsAppProveedoresProveedores::IniciaGrillaPremios(QTableView* grd)
{
    m_premios = std::make_unique<SubRecordTable>(
        QList<SubRecordTable::Column>{{QString::fromUtf8("Descripción")}, {QStringLiteral("Mes Inicio")},
                                      {QString::fromUtf8("Período")}, {QStringLiteral("Meta"), K::Money},
                                      {QStringLiteral("Premio"), K::Money}, {QStringLiteral("MesId"), K::Int32},
                                      {QStringLiteral("PeriodoId"), K::Int32}, {kIndex, K::Int32},
                                      {QStringLiteral("PremioId"), K::Int32}},
        kIndex);
    if (grd)
        m_premios->bind(grd,
                        {{QString::fromUtf8("Descripción"), 3000}, {QStringLiteral("Mes Inicio"), 1100},
                         {QString::fromUtf8("Período"), 1100}, {QStringLiteral("Meta"), 1100}, {QStringLiteral("Premio"), 1100}},
                        allColumns(*m_premios), {QStringLiteral("MesId"), QStringLiteral("PeriodoId"), kIndex, QStringLiteral("PremioId")});
}

void clsAppProveedoresProveedores::IniciaRdsPremiosEliminar()
{
    m_premiosEliminar = std::make_unique<SubRecordTable>(QList<SubRecordTable::Column>{{QStringLiteral("PremioId"), K::Int32}});
}

void clsAppProveedoresProveedores::addContacto(const QString& nombre, const QString& cargo, const QString& telefono,
                                               const QString& mail, const QString& observacion)
{
    m_contactos->appendRow({{QStringLiteral("Nombre"), nombre}, {QStringLiteral("Cargo"), cargo},
                            {QStringLiteral("Telefono"), telefono}, {QStringLiteral("e-mail"), mail},
                            {QString::fromUtf8("Observación"), observacion}, {kIndex, m_contactos->takeNextKey()}});
}

void clsAppProveedoresProveedores::updContacto(int indexId, const QString& nombre, const QString& cargo,
                                               const QString& telefono, const QString& mail, const QString& observacion)
{
    rewrite(*m_contactos, indexId,
            {{QStringLiteral("Nombre"), nombre}, {QStringLiteral("Cargo"), cargo}, {QStringLiteral("Telefono"), telefono},
             {QStringLiteral("e-mail"), mail}, {QString::fromUtf8("Observación"), observacion}});
}

void clsAppProveedoresProveedores::deleteContacto() { m_contactos->removeRow(m_contactos->currentRow()); }

void clsAppProveedoresProveedores::addRefBancaria(int bancoId, const QString& banco, const QString& sucursal,
                                                  const QString& nroCta, const QString& telefono,
                                                  const QString& domicilio, const QString& cbu)
{
    m_bancos->appendRow({{QStringLiteral("ID"), bancoId}, {QStringLiteral("Banco"), banco},
                         {QStringLiteral("Sucursal"), sucursal}, {QStringLiteral("Domicilio"), domicilio},
                         {QString::fromUtf8("Teléfono"), telefono}, {QStringLiteral("Nro Cta"), nroCta},
                         {QStringLiteral("CBU"), cbu}, {kIndex, m_bancos->takeNextKey()}});
}

void clsAppProveedoresProveedores::updRefBancaria(int indexId, int bancoId, const QString& banco, const QString& sucursal,
                                                  const QString& nroCta, const QString& telefono,
                                                  const QString& domicilio, const QString& cbu)
{
    rewrite(*m_bancos, indexId,
            {{QStringLiteral("ID"), bancoId}, {QStringLiteral("Banco"), banco}, {QStringLiteral("Sucursal"), sucursal},
             {QStringLiteral("Domicilio"), domicilio}, {QString::fromUtf8("Teléfono"), telefono},
             {QStringLiteral("Nro Cta"), nroCta}, {QStringLiteral("CBU"), cbu}});
}

void clsAppProveedoresProveedores::deleteRefBancaria() { m_bancos->removeRow(m_bancos->currentRow()); }

void clsAppProveedoresProveedores::addDto(const QString& descripcion, const QString& dto)
{
    m_dtos->appendRow({{QString::fromUtf8("Descripción"), descripcion}, {QStringLiteral("Dto."), dto}});
}

void clsAppProveedoresProveedores::deleteDto() { m_dtos->removeRow(m_dtos->currentRow()); }

void clsAppProveedoresProveedores::addPremio(const QString& descripcion, const QString& mes, int mesId,
                                             const QString& periodo, int periodoId, Currency meta, Currency premio,
                                             int premioId)
{
    m_premios->appendRow({{QString::fromUtf8("Descripción"), descripcion}, {QStringLiteral("Mes Inicio"), mes},
                          {QString::fromUtf8("Período"), periodo}, {QStringLiteral("Meta"), QVariant::fromValue(meta)},
                          {QStringLiteral("Premio"), QVariant::fromValue(premio)}, {QStringLiteral("MesId"), mesId},
                          {QStringLiteral("PeriodoId"), periodoId}, {kIndex, m_premios->takeNextKey()},
                          {QStringLiteral("PremioId"), premioId}});
}

void clsAppProveedoresProveedores::updPremio(int indexId, const QString& descripcion, const QString& mes, int mesId,
                                             const QString& periodo, int periodoId, Currency meta, Currency premio)
{
    rewrite(*m_premios, indexId,
            {{QString::fromUtf8("Descripción"), descripcion}, {QStringLiteral("Mes Inicio"), mes},
             {QString::fromUtf8("Período"), periodo}, {QStringLiteral("Meta"), QVariant::fromValue(meta)},
             {QStringLiteral("Premio"), QVariant::fromValue(premio)}, {QStringLiteral("MesId"), mesId},
             {QStringLiteral("PeriodoId"), periodoId}});
}

void clsAppProveedoresProveedores::deletePremio() { m_premios->removeRow(m_premios->currentRow()); }

void clsAppProveedoresProveedores::addEliminarPremio()
{
    const int r = m_premios->currentRow();
    if (r < 0) return;
    const int id = toInt(m_premios->value(r, QStringLiteral("PremioId")));
    if (id != 0) m_premiosEliminar->appendRow({{QStringLiteral("PremioId"), id}});
}

QString clsAppProveedoresProveedores::ContactosXML() const
{
    return subRecordXml(*m_contactos, names({"Nombre", "Cargo", "Telefono", "Mail", "FechaNaci"}),
                        names({"Nombre", "Cargo", "Telefono", "e-mail", "Observación"}));
}

QString clsAppProveedoresProveedores::DtosXML() const
{
    return subRecordXml(*m_dtos, names({"descrip", "dto"}), names({"Descripción", "Dto."}));
}

QString clsAppProveedoresProveedores::RefBancariasXML() const
{
    return subRecordXml(*m_bancos, names({"IntID", "strSucursal", "strTelefono", "strNroCta", "strDomicilio", "CBU"}),
                        names({"ID", "Sucursal", "Teléfono", "Nro Cta", "Domicilio", "CBU"}));
}

QString clsAppProveedoresProveedores::PremiosXML(bool conId) const
{
    QStringList attrs = names({"Descripcion", "MesId", "PeriodoId", "Meta", "Premio"});
    QStringList cols = names({"Descripción", "MesId", "PeriodoId", "Meta", "Premio"});
    if (conId) {
        attrs << QStringLiteral("PremioId");
        cols << QStringLiteral("PremioId");
    }
    return subRecordXml(*m_premios, attrs, cols);
}

QString clsAppProveedoresProveedores::PremiosEliminarXML() const
{
    return subRecordXml(*m_premiosEliminar, {QStringLiteral("PremioId")}, {QStringLiteral("PremioId")});
}

// --- Storing ------------------------------------------------------------------------------------

int clsAppProveedoresProveedores::Add(const ProveedorDatos& d) { return store(0, d); }
int clsAppProveedoresProveedores::update(int intId, const ProveedorDatos& d) { return store(intId, d); }

int clsAppProveedoresProveedores::store(int intId, const ProveedorDatos& d)
{
    const bool nuevo = intId == 0;
    const QString premios = PremiosXML(!nuevo), contactos = ContactosXML(), bancos = RefBancariasXML(), dtos = DtosXML();
    Command cmd(MainConnection(), nuevo ? QStringLiteral("addProveedor") : QStringLiteral("updateProveedores"));
    auto in = [&](const char* name, int type, int size, const QVariant& v) {
        cmd.addParameter(QString::fromLatin1(name), type, adParamInput, size, v);
    };
    if (!nuevo) in("ProvId", adInteger, 0, intId);
    in("nombre", adVarChar, 100, d.strNombre);
    in("direccion", adVarChar, 100, d.strDireccion);
    in("cliTelefono", adVarChar, 100, d.strTelefono);
    in("proLocalidad", adInteger, 100, d.cliLocalidad);
    in("proCp", adVarChar, 10, d.cliCp);
    in("proNroIngBruto", adVarChar, 20, d.cliNroIngBruto);
    in("prvTipoDoc", adInteger, 0, d.prvTipoDoc);
    in("cliCuit", adVarChar, 15, d.strCuit);
    in("proProvinciaId", adInteger, 0, d.prvProvinciaId);
    in("civCondIvaId", adInteger, 0, d.intCondIva);
    // The sub-record texts go whole, whatever their length.
    in("ContactosXML", adLongVarWChar, 1073741823, contactos);
    in("web", adVarChar, 100, d.web);
    in("mail", adVarChar, 100, d.mail);
    in("cliRep", adVarChar, 100, d.strRep);
    in("Dto", adCurrency, 0, QVariant::fromValue(d.cliDto));
    in("Observacion", adVarChar, 4000, d.strObserva);
    in("intTipoProv", adInteger, 0, d.prvTipoProveedor);
    in("deshabilitado", adInteger, 0, d.intHabilitado == 1 ? 1 : 0);
    in("moneda", adInteger, 0, d.intMoneda);
    in("DtosXML", adLongVarWChar, 1073741823, dtos);
    in("DatosBancariosXML", adLongVarWChar, 1073741823, bancos);
    in("XMLPremios", adLongVarWChar, 1073741823, premios);
    in("pproTelefono1", adVarChar, 50, d.txtTelefono1);
    in("pproTelefono2", adVarChar, 50, d.txtTelefono2);
    in("pproCantDiasFacturas", adInteger, 0, d.pCantDias);
    in("pdcpDescPagoId", adInteger, 0, d.intDescFormaPago);
    in("XMLFormasPagos", adLongVarWChar, 1073741823, d.XMLFormaCobro);
    if (!nuevo) in("EliminarPremiosXML", adLongVarWChar, 1073741823, PremiosEliminarXML());
    in("ptrtTipoRetencionId", adInteger, 0, d.intPercep);
    in("pproAlicRetencion", adCurrency, 0, QVariant::fromValue(d.curPerc));
    in("pproImportador", adInteger, 0, d.prvImportador == 1 ? 1 : 0);
    in("pgprGrupoId", adInteger, 0, d.pgprGrupoId);
    Recordset rs = cmd.execute();
    m_detalle.clear();
    if (rs.RecordCount() == 0) return 0;
    rs.MoveFirst();
    if (rs.fieldCount() > 1) m_detalle = text(rs.value(1));
    return toInt(rs.value(0));
}

QString clsAppProveedoresProveedores::mensajeError(int code, bool nuevo, const QString& detalle)
{
    const QString base = nuevo ? QStringLiteral("Error al cargar el proveedor") : QStringLiteral("Error al editar el proveedor");
    switch (code) {
    case -2: return base + QStringLiteral(": Error al cargar un contacto");
    case -3: return base + QStringLiteral(": Error al cargar un descuento");
    case -4: return QStringLiteral("El nombre de proveedor ya existe");
    case -5: return base + QStringLiteral(": Error al cargar una referencia bancaria");
    case -6: return base + QStringLiteral(": Error al cargar un premio");
    case -7: return base + QStringLiteral(": Error al cargar una forma de pago");
    case -8:
        return base + QString::fromUtf8(": la referencia bancaria %1 no se puede quitar porque la usan pagos cargados").arg(detalle);
    case -9:
        return base + QString::fromUtf8(": el descuento %1 no se puede quitar porque lo usan comprobantes de compra").arg(detalle);
    case -10:
        return base + QString::fromUtf8(": el premio %1 no se puede quitar porque lo liquida una nota de crédito").arg(detalle);
    case -20: return base + QStringLiteral(": No tiene permiso para esta operación");
    default: return base;
    }
}

bool clsAppProveedoresProveedores::setFormToEdit(int intId, QWidget* form, int& ciudadId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProveedorByID"), {intId});
    if (rs.RecordCount() == 0) return false;
    rs.MoveFirst();
    setCombo(form, "cboGrupo", rs["gprGrupoId"]);
    setCombo(form, "cboRetencion", rs["trtTipoRetencionId"]);
    setText(form, "txtAlicRet", rs["proAlicRetencion"], false);
    setText(form, "txtCantDiasVtoFactura", rs["proCantDiasFacturas"], false);
    setText(form, "txtNombre", rs["proNombre"], true);
    setText(form, "txtDir", rs["proDireccion"], true);
    setText(form, "txtTel", rs["proTelefono"], true);
    setCombo(form, "cboProv", rs["proProvinciaId"]);
    setCombo(form, "cboInfoPago", rs["dcpDescPagoId"]);
    setText(form, "txtCp", rs["proCp"], true);
    setText(form, "txtIngBruto", rs["proIngBruto"], true);
    setCombo(form, "cboIdentProv", rs["icoIndentConpradorID"]);
    setText(form, "txtCuit", rs["proCuit"], true);
    setText(form, "txtDto", rs["proDto"], true);
    setText(form, "txtWeb", rs["proWeb"], true);
    setText(form, "txtEmail", rs["proEmail"], true);
    setCombo(form, "cboCondIva", rs["civCondIvaId"]);
    setText(form, "txtRep", rs["prdRepre"], true);
    setCombo(form, "cboTipo", rs["proTipoProveedor"]);
    if (toInt(rs["proDeshabilitar"]) != 0)
        if (auto* c = ctl<QCheckBox>(form, "chkDeshabilitar")) c->setChecked(true);
    if (!rs["proImportador"].isNull())
        if (auto* c = ctl<QCheckBox>(form, "chkImportador")) c->setChecked(toInt(rs["proImportador"]) == 1);
    // A supplier in pesos stores no currency: it comes back as the "PESOS" item (id 0).
    if (rs["monMonedasId"].isNull()) {
        if (auto* c = ctl<QComboBox>(form, "cboMoneda")) MainFunctions().setComboBoxConCero(c, 0);
    } else {
        setCombo(form, "cboMoneda", rs["monMonedasId"]);
    }
    setText(form, "txtObs", rs["proObservacion"], true);
    setText(form, "txtUltimaLista", rs["proFechaUltimaLista"], true);
    setText(form, "txtNroLista", rs["proNroLista"], true);
    setText(form, "txtTel1", rs["proTelefono1"], true);
    setText(form, "txtTel2", rs["proTelefono2"], true);
    ciudadId = toInt(rs["proLocalidad"]);
    rs.close();

    const QVariantList id{intId};
    Recordset r = CallProcedureRecordset(QStringLiteral("getContactosByProvId"), id);
    for (r.MoveFirst(); !r.eof(); r.MoveNext())
        addContacto(text(r["conNombre"]).trimmed(), text(r["conCargo"]).trimmed(), text(r["conTelefono"]).trimmed(),
                    text(r["conEmail"]).trimmed(), text(r["conFecNac"]).trimmed());
    r = CallProcedureRecordset(QStringLiteral("getDtosByProvId"), id);
    for (r.MoveFirst(); !r.eof(); r.MoveNext()) addDto(text(r["dprDescrip"]).trimmed(), text(r["dprDto"]).trimmed());
    r = CallProcedureRecordset(QStringLiteral("getRefBancariasProveedor"), id);
    for (r.MoveFirst(); !r.eof(); r.MoveNext())
        addRefBancaria(toInt(r["banBancoId"]), text(r["banNombre"]), text(r["pbaSucursal"]), text(r["pbaNroCta"]),
                       text(r["pbaTelefono"]), text(r["pbaDomicilio"]), text(r["pbaCBU"]));
    r = CallProcedureRecordset(QStringLiteral("getPremiosProveedoresByProvId"), id);
    for (r.MoveFirst(); !r.eof(); r.MoveNext()) {
        const int mes = toInt(r["pvpMesId"]), periodo = toInt(r["pvpPeriodoId"]);
        addPremio(text(r["pvpDescrip"]), comboText(form, "cboMesPremio", mes), mes, comboText(form, "cboPeriodo", periodo),
                  periodo, Currency::fromVariant(r["pvpMeta"]), Currency::fromVariant(r["pvpPremio"]),
                  toInt(r["pvpProveedorPremioId"]));
    }
    r = CallProcedureRecordset(QStringLiteral("getFormasDePagoByProvId"), id);
    if (auto* lst = ctl<QListWidget>(form, "lstFormasPago"))
        for (r.MoveFirst(); !r.eof(); r.MoveNext())
            for (int i = 0; i < lst->count(); ++i)
                if (lst->item(i)->data(Qt::UserRole).toInt() == toInt(r["fcoFormaCobroId"]))
                    lst->item(i)->setCheckState(Qt::Checked);
    return true;
}

// --- Checks, counts and deletion ----------------------------------------------------------------

int clsAppProveedoresProveedores::countOf(const QString& procedure, const QVariantList& args)
{
    Recordset rs = CallProcedureRecordset(procedure, args);
    if (rs.RecordCount() == 0) return 0;
    rs.MoveFirst();
    return toInt(rs.value(0));
}

int clsAppProveedoresProveedores::Delete(int intId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("deleteProveedor"), {intId});
    if (rs.RecordCount() == 0) return -1;
    rs.MoveFirst();
    return toInt(rs.value(0));
}

int clsAppProveedoresProveedores::getNotaPedidoByProveedorId(int id) { return countOf(QStringLiteral("getNotaPedidoQttByPrvId"), {id}); }
int clsAppProveedoresProveedores::getFacturaByProveeId(int id) { return countOf(QStringLiteral("getFacturasQttByPrvId"), {id}); }
int clsAppProveedoresProveedores::getRemitoByPrvId(int id) { return countOf(QStringLiteral("getRemitoQttByPrvId"), {id}); }

bool clsAppProveedoresProveedores::chekProveedorExisteNombre(int id, const QString& nombre)
{
    return countOf(QStringLiteral("checkProveedorQttyNombre"), {id, nombre}) <= 0;
}

bool clsAppProveedoresProveedores::chekProveedorExisteNroDoc(int id, const QString& nroDoc)
{
    return countOf(QStringLiteral("checkProveedorQttyNroDoc"), {id, nroDoc}) <= 0;
}

// --- Lookups of the purchasing forms ------------------------------------------------------------

QVariant clsAppProveedoresProveedores::getBonif(int id)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getBonifByIDProv"), {id});
    if (rs.RecordCount() == 0) return QVariant::fromValue(Currency());
    rs.MoveFirst();
    return rs.value(0);
}

Currency clsAppProveedoresProveedores::getCotizacionByMonedaId(int monedaId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getCotizacionByMonedaId"), {monedaId});
    if (rs.RecordCount() == 0) return Currency(1);
    rs.MoveFirst();
    return rs["monCotiza"].isNull() ? Currency(1) : Currency::fromVariant(rs["monCotiza"]);
}

int clsAppProveedoresProveedores::getTipoProveedor(int id) { return countOf(QStringLiteral("getComprasProveedorTipoByProvId"), {id}); }

int clsAppProveedoresProveedores::getProveedorCantDiasFactura(int id)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProveedoresAllById"), {id});
    if (rs.RecordCount() == 0) return 0;
    rs.MoveFirst();
    return toInt(rs["proCantDiasFacturas"]);
}

bool clsAppProveedoresProveedores::getTieneAcuerdosMarco(int id)
{
    return CallProcedureRecordset(QStringLiteral("getProveedorAcuerdoMarco"), {id, 0}).RecordCount() > 0;
}

void clsAppProveedoresProveedores::setListDescuentosProveedor(QTreeWidget* lst, int id)
{
    addListColumns(lst, {{QString::fromUtf8("Descripción"), 4500}, {QStringLiteral("Descuento"), 1100}});
    lst->setSelectionBehavior(QAbstractItemView::SelectRows);
    lst->clear();
    Recordset rs = CallProcedureRecordset(QStringLiteral("getDtosByProvId"), {id});
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext())
        addListRow(lst, QStringLiteral("DTO-") + text(rs["dprDtoProveedoresId"]),
                   {text(rs["dprDescrip"]), text(rs["dprDto"]).trimmed()});
}

void clsAppProveedoresProveedores::setListOtrosDescuentosProveedor(QTreeWidget* lst)
{
    lst->clear();
    addListColumns(lst, {{QString::fromUtf8("Descripción"), 5000}, {QStringLiteral("Descuento"), 1100}});
    lst->setSelectionBehavior(QAbstractItemView::SelectRows);
}

int clsAppProveedoresProveedores::isImportador(int id)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProveedorByID"), {id});
    if (rs.RecordCount() == 0) return 0;
    rs.MoveFirst();
    return toInt(rs["proImportador"]);
}

void clsAppProveedoresProveedores::setBusquedaDatosLike(int intHabilitado, int intTipoBusqueda, const QString& txtBuscar,
                                                        QTableView* grd)
{
    auto rs = std::make_shared<Recordset>(
        CallProcedureRecordset(QStringLiteral("getProveedoresDatosLike"), {intHabilitado, intTipoBusqueda, txtBuscar}));
    auto* model = qobject_cast<RecordsetModel*>(grd->model());
    if (!model) {
        model = new RecordsetModel(grd);
        grd->setModel(model);
    }
    model->setRecordset(rs);
    // "Código", "Nombre", "Nro Doc", "Direccion": 600, 4600, 1200 and 2500 twips; read-only.
    const int anchos[] = {600, 4600, 1200, 2500};
    for (int c = 0; c < 4 && c < model->columnCount(); ++c) fitColumnWidth(grd, c, anchos[c] / 15);
    grd->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

// --- Payment-form descriptions ------------------------------------------------------------------

int clsAppProveedoresProveedores::addFormaPagoDescript(const QString& descripcion)
{
    return countOf(QStringLiteral("addProveedoresFormaPago"), {descripcion});
}

int clsAppProveedoresProveedores::updateFormaPagoDescript(int id, const QString& descripcion)
{
    return countOf(QStringLiteral("updateProveedoresFormaPago"), {id, descripcion});
}

void clsAppProveedoresProveedores::setFormaPagoToEdit(int id, QLineEdit* txt)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getProveedorFormaPagoById"), {id});
    if (rs.RecordCount() == 0) return;
    rs.MoveFirst();
    txt->setText(text(rs["dcpDesc"]).trimmed());
}

int clsAppProveedoresProveedores::deleteFormaPagoProveedor(int id)
{
    return countOf(QStringLiteral("deleteFormaPagoProveedor"), {id});
}

// --- Salesmen, carriers and zones ---------------------------------------------------------------

void clsAppProveedoresProveedores::addVendedor(const Tercero& t) { clsAppClientesClientes().addVendedor(t); }
void clsAppProveedoresProveedores::updateVendedor(int id, const Tercero& t) { clsAppClientesClientes().updateVendedor(id, t); }
void clsAppProveedoresProveedores::deleteVendedor(int id) { clsAppClientesClientes().deleteVendedor(id); }
bool clsAppProveedoresProveedores::setVendedorToEdit(int id, Tercero& t) { return clsAppClientesClientes().setVendedorToEdit(id, t); }
void clsAppProveedoresProveedores::addTransporte(const Tercero& t) { clsAppClientesClientes().addTransporte(t); }
void clsAppProveedoresProveedores::updateTransporte(int id, const Tercero& t) { clsAppClientesClientes().updateTransporte(id, t); }
void clsAppProveedoresProveedores::deleteTransporte(int id) { clsAppClientesClientes().deleteTransporte(id); }
bool clsAppProveedoresProveedores::setTransporteToEdit(int id, Tercero& t) { return clsAppClientesClientes().setTransporteToEdit(id, t); }
void clsAppProveedoresProveedores::setZonaToEdit(int id, QLineEdit* txt) { clsAppClientesClientes().setZonaToEdit(id, txt); }
void clsAppProveedoresProveedores::updateZona(int id, const QString& nombre) { clsAppClientesClientes().updateZona(id, nombre); }

} // namespace qv
