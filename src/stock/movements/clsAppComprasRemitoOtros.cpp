#include "stock/movements/clsAppComprasRemitoOtros.h"

#include "core/Error.h"
#include "core/MessageBox.h"
#include "core/Numbers.h"
#include "core/Session.h"
#include "core/XmlText.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "core/DocumentGridModel.h"
#include "stock/StockGrid.h"

#include <QComboBox>
#include <QDomDocument>
#include <QLineEdit>
#include <QTableView>
#include <QTreeWidget>

namespace qv {

namespace {

bool vacio(const QVariant& v) { return !v.isValid() || v.isNull() || CStr(v).trimmed().isEmpty(); }

int colDe(const Recordset& rs, const QString& name)
{
    const int c = rs.fieldIndex(name);
    if (c < 0) throw Error(3265, QStringLiteral("No se encontró el campo \"%1\".").arg(name));
    return c;
}

QVariant valor(const Recordset& rs, int row, const char* name) { return rs.at(row, colDe(rs, QLatin1String(name))); }

// A value's text with a decimal comma written as a point.
QString conPunto(const QVariant& v) { return CStr(v).replace(QLatin1Char(','), QLatin1Char('.')); }

} // namespace

clsAppComprasRemitoOtros::clsAppComprasRemitoOtros() = default;
clsAppComprasRemitoOtros::~clsAppComprasRemitoOtros() = default;

// --- Lines -------------------------------------------------------------------------------------

void clsAppComprasRemitoOtros::IniciaGrillaProductosOtros(QTableView* grd)
{
    rsProductos = std::make_shared<Recordset>();
    rsProductos->open({QStringLiteral("ID"), QStringLiteral("Codigo"), QStringLiteral("Descripcion"), QStringLiteral("Cantidad")},
                      {QMetaType::fromType<int>(), QMetaType::fromType<QVariant>(), QMetaType::fromType<QVariant>(),
                       QMetaType::fromType<double>()});
    m_lines = nullptr;
    if (!grd) return;
    auto* lines = new stock::LineGridModel(rsProductos);
    lines->setQuantityFormat(QStringLiteral("Cantidad"));
    m_lines = lines;
    for (const char* c : {"ID", "Codigo", "Descripcion", "Cantidad"}) m_lines->setLocked(QLatin1String(c));
    m_lines->setRightAligned(QStringLiteral("Cantidad"));
    m_lines->setButtonColumns({QStringLiteral("B")});
    m_lines->bind(grd);
    grd->setWindowTitle(QStringLiteral("PRODUCTOS"));
    const std::pair<int, int> anchos[] = {{0, 100}, {1, 1000}, {2, 6100}, {3, 1000}, {4, 245}};
    for (const auto& [c, twips] : anchos) grd->setColumnWidth(c, twipsToPixels(twips));
    grd->setColumnHidden(0, true);
}

bool clsAppComprasRemitoOtros::getExistProducById(int intProductid)
{
    if (!rsProductos || rsProductos->RecordCount() == 0) return false;
    Recordset& rs = *rsProductos;
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const QVariant v = rs.at(r, 0);
        if (!vacio(v) && CLng(v) == intProductid) {
            rs.Move(r);
            return true;
        }
    }
    rs.Move(rs.RecordCount());
    return false;
}

void clsAppComprasRemitoOtros::addProducto(int intId, const QString& strCod, const QString& strDescrip, double dblCant)
{
    if (!rsProductos) IniciaGrillaProductosOtros(nullptr);
    rsProductos->appendRow(std::vector<QVariant>{intId, strCod, strDescrip, dblCant});
    rsProductos->MoveLast();
    if (m_lines) m_lines->refresh();
}

void clsAppComprasRemitoOtros::deleteProducto()
{
    if (!rsProductos || rsProductos->eof() || rsProductos->AbsolutePosition() < 0)
        throw Error(3021, QStringLiteral("No hay registro actual"));
    Recordset& rs = *rsProductos;
    rs.removeRow(rs.AbsolutePosition());
    if (rs.AbsolutePosition() >= rs.RecordCount()) rs.MoveLast();
    if (m_lines) m_lines->refresh();
}

int clsAppComprasRemitoOtros::getProductosCount() const { return rsProductos ? rsProductos->RecordCount() : 0; }

void clsAppComprasRemitoOtros::setGrillaArticulosRemito(int intId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getRenglonesRemitoOtrosCompraByRemitoId"), {intId});
    for (int r = 0; r < rs.RecordCount(); ++r)
        addProducto(CLng(valor(rs, r, "prdProductoId")), CStr(valor(rs, r, "codigo")), CStr(valor(rs, r, "prdNombre")),
                    CDbl(valor(rs, r, "rrcCantidad")));
}

void clsAppComprasRemitoOtros::setFormToEditOtros(int intRemitoId, QLineEdit* txtCliCod, QLineEdit* txtPrvCod,
                                             QLineEdit* txtNomCli, QLineEdit* txtNomPrv, QLineEdit* txtFecha,
                                             QLineEdit* strNota, QLineEdit* NroRem, QLineEdit* txtValor,
                                             QComboBox* cboDeposito, QComboBox* cboMotivo)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getComprasRemitoByID"), {intRemitoId});
    if (rs.RecordCount() == 0) return;
    auto v = [&](const char* n) { return valor(rs, 0, n); };
    auto poner = [](QLineEdit* box, const QString& text) {
        if (box) box->setText(text);
    };
    if (!vacio(v("cliClienteId")) && CLng(v("cliClienteId")) != 0) {
        poner(txtPrvCod, QStringLiteral("0"));
        poner(txtCliCod, CStr(v("cliClienteId")));
        poner(txtNomCli, CStr(v("cliNombre")));
    }
    if (!vacio(v("proProveedorId")) && CLng(v("proProveedorId")) != 0) {
        poner(txtPrvCod, CStr(v("proProveedorId")));
        poner(txtCliCod, QStringLiteral("0"));
        poner(txtNomPrv, CStr(v("proNombre")));
    }
    if (cboDeposito && !vacio(v("rmcDepositoId"))) MainFunctions().setComboBox(cboDeposito, CLng(v("rmcDepositoId")));
    if (cboMotivo && !vacio(v("motMotivoOtrosRemitoId")))
        MainFunctions().setComboBox(cboMotivo, CLng(v("motMotivoOtrosRemitoId")));
    poner(txtValor, vacio(v("rmcValor")) ? QStringLiteral("0") : CStr(v("rmcValor")));
    poner(NroRem, vacio(v("rmcNro")) ? QStringLiteral("0") : CStr(v("rmcNro")));
    poner(txtFecha, vacio(v("rmcFecha")) ? QString() : formatDate(v("rmcFecha").toDate()));
    poner(strNota, vacio(v("rmcNota")) ? QString() : CStr(v("rmcNota")));
    setGrillaArticulosRemito(intRemitoId);
}

// --- Storing -----------------------------------------------------------------------------------

QString clsAppComprasRemitoOtros::getRenglonesOtrosXML(Recordset& rs)
{
    return MainFunctions().GeneraXML(rs, {QStringLiteral("ProductoID"), QStringLiteral("Cant")},
                                     {QStringLiteral("ID"), QStringLiteral("Cantidad")});
}

int clsAppComprasRemitoOtros::addOtrosRemitos(const QDate& strFecha, const QString& strNota, int TipoID, int ProveedorId,
                                         int DepositoId, const QString& NroRem, int ClienteID, Currency ValorDecla,
                                         int motMotivoOtrosRemitoId, const QString& pstrXML)
{
    QString renglones = pstrXML;
    if (renglones.isEmpty()) renglones = rsProductos ? getRenglonesOtrosXML(*rsProductos) : QStringLiteral("<ROOT></ROOT>");
    Command cmd(MainConnection(), QStringLiteral("addComprasOtrosRemitos"));
    cmd.addParameter(QStringLiteral("prmcFecha"), adVarChar, adParamInput, 8, toYmd(strFecha));
    cmd.addParameter(QStringLiteral("prmcNota"), adLongVarWChar, adParamInput, 1073741823, strNota);
    cmd.addParameter(QStringLiteral("prmcTipo"), adInteger, adParamInput, 0, TipoID);
    cmd.addParameter(QStringLiteral("pproProveedorId"), adInteger, adParamInput, 0, ProveedorId);
    cmd.addParameter(QStringLiteral("prmcDepositoId"), adInteger, adParamInput, 0, DepositoId);
    cmd.addParameter(QStringLiteral("prmcNro"), adVarChar, adParamInput, 10, NroRem);
    cmd.addParameter(QStringLiteral("pcliClienteId"), adInteger, adParamInput, 0, ClienteID);
    cmd.addParameter(QStringLiteral("prmcValor"), adCurrency, adParamInput, 0, QVariant::fromValue(ValorDecla));
    cmd.addParameter(QStringLiteral("RenglonesXML"), adLongVarWChar, adParamInput, 1073741823, renglones);
    cmd.addParameter(QStringLiteral("pmotMotivoOtrosRemitoId"), adInteger, adParamInput, 0, motMotivoOtrosRemitoId);
    return CLng(MainFunctions().GetStoreProcedureRta(cmd));
}

int clsAppComprasRemitoOtros::updOtrosRemitos(QWidget*, int intId)
{
    const QString renglones = rsProductos ? getRenglonesOtrosXML(*rsProductos) : QStringLiteral("<ROOT></ROOT>");
    Command cmd(MainConnection(), QStringLiteral("updateComprasOtrosRemitos"));
    cmd.addParameter(QStringLiteral("RenglonesXML"), adLongVarWChar, adParamInput, 1073741823, renglones);
    cmd.addParameter(QStringLiteral("intRemitoId"), adInteger, adParamInput, 0, intId);
    cmd.addParameter(QStringLiteral("intOutId"), adInteger, adParamOutput, 0);
    cmd.execute();
    return CLng(cmd.outputValue(QStringLiteral("intOutId")));
}

// --- Stored notes --------------------------------------------------------------------------------

int clsAppComprasRemitoOtros::getQttyRows() const { return rsRemitos ? rsRemitos->RecordCount() : 0; }

QString clsAppComprasRemitoOtros::getRengRemPreNotaXMLById(int intId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getRenglonCompraPreOrdCompraByRengRemID"), {intId});
    // Written by hand: the attributes keep their order (a DOM does not promise one).
    if (rs.RecordCount() == 0) return QStringLiteral("<Renglones/>");
    QString out = QStringLiteral("<Renglones>");
    for (int r = 0; r < rs.RecordCount(); ++r)
        out += QStringLiteral("<Renglon RengPreOrdenCompraId=\"") + xmlEscape(CStr(valor(rs, r, "rpoRengPreOrdenCompraId")))
               + QStringLiteral("\" Cantidad=\"") + xmlEscape(conPunto(valor(rs, r, "rrpCant"))) + QStringLiteral("\"/>");
    return out + QStringLiteral("</Renglones>");
}

QString clsAppComprasRemitoOtros::getRenglonesRemitosXML(int RemId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getComprasRenglonesRemitoByRemId"), {RemId});
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("ROOT"));
    for (int r = 0; r < rs.RecordCount(); ++r) {
        QDomElement file = doc.createElement(QStringLiteral("File"));
        const QString lineaId = conPunto(valor(rs, r, "rrcRenglonRemitoCompraId")).trimmed();
        const std::pair<const char*, QString> hijos[] = {
            {"RenglonRemitoCompraId", lineaId},
            {"RenglonOrdenCompraId", conPunto(valor(rs, r, "rocRenglonOrdenCompraId")).trimmed()},
            {"vrrcCantidad", conPunto(valor(rs, r, "rrcCantidad")).trimmed()},
            {"vprdProductoId", CStr(valor(rs, r, "prdProductoId"))},
            {"rrcAnulado", CStr(valor(rs, r, "rrcAnulado"))},
            {"XMLRengPreNota", getRengRemPreNotaXMLById(CLng(valor(rs, r, "rrcRenglonRemitoCompraId")))},
        };
        for (const auto& [nombre, texto] : hijos) {
            QDomElement e = doc.createElement(QLatin1String(nombre));
            e.appendChild(doc.createCDATASection(texto));
            file.appendChild(e);
        }
        root.appendChild(file);
    }
    doc.appendChild(root);
    return doc.toString(-1);
}

int clsAppComprasRemitoOtros::deleteRemito(int intRemitoId)
{
    const QString xml = getRenglonesRemitosXML(intRemitoId);
    Command cmd(MainConnection(), QStringLiteral("deleteComprasRemito"));
    cmd.addParameter(QStringLiteral("strXML"), adLongVarWChar, adParamInput, 1073741823, xml);
    cmd.addParameter(QStringLiteral("intRemitoId"), adInteger, adParamInput, 0, intRemitoId);
    const int rta = CLng(MainFunctions().GetStoreProcedureRta(cmd));
    if (rta == -1 || rta == -2 || rta == -4) MsgBox(mensajeEliminar(rta), vbCritical);
    return rta;
}

void clsAppComprasRemitoOtros::load(int intId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getComprasRemitoByID"), {intId});
    if (rs.RecordCount() == 0) return;
    auto v = [&](const char* n) { return valor(rs, 0, n); };
    auto entero = [&](const char* n) { return vacio(v(n)) ? 0 : CLng(v(n)); };
    rmcRemitoCompraId = entero("rmcRemitoCompraId");
    rmcFecha = v("rmcFecha").toDate();
    rmcNota = vacio(v("rmcNota")) ? QString() : CStr(v("rmcNota"));
    rmcTipo = entero("rmcTipo");
    proProveedorId = entero("proProveedorId");
    rmcDepositoId = entero("rmcDepositoId");
    rmcNro = CStr(v("rmcNro"));
    cliClienteId = entero("cliClienteId");
    rmcValor = vacio(v("rmcValor")) ? Currency() : CCur(v("rmcValor"));
    rmcFechaImgreso = vacio(v("rmcFechaImgreso")) ? QDate::currentDate() : v("rmcFechaImgreso").toDate();
    rmcNotaCreditoId = entero("rmcNotaCreditoId");
}

void clsAppComprasRemitoOtros::IniciaGrillaRemitos(QTableView* grd)
{
    rsRemitos = std::make_shared<Recordset>();
    rsRemitos->open({QStringLiteral("Remito"), QStringLiteral("ID")}, {QMetaType::fromType<QVariant>(), QMetaType::fromType<QVariant>()});
    m_remitos = nullptr;
    if (!grd) return;
    m_remitos = new RecordsetModel(rsRemitos, grd);
    grd->setModel(m_remitos);
    grd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd->setSelectionMode(QAbstractItemView::SingleSelection);
    grd->setWindowTitle(QStringLiteral("Remitos"));
    grd->setColumnWidth(0, twipsToPixels(4000));
    grd->setColumnWidth(1, twipsToPixels(100));
    grd->setColumnHidden(1, true);
}

void clsAppComprasRemitoOtros::setGrillaBuscar(int intId, int vTipoBusqueda, bool vIsCliente, int vNroDesde, int vNroHasta,
                                          const QDate& dtmFecDesde, const QDate& dtmFecHasta, int vrmvTipo)
{
    if (!rsRemitos) IniciaGrillaRemitos(nullptr);
    Recordset rs;
    if (vTipoBusqueda == 1)
        rs = CallProcedureRecordset(QStringLiteral("getComprasRemitosUltimos"), {intId, vNroDesde, vrmvTipo, vIsCliente ? 1 : 0});
    else
        rs = CallProcedureRecordset(QStringLiteral("getComprasRemitosBuscar"),
                                    {intId, vIsCliente ? 1 : 0, vTipoBusqueda, vNroDesde, vNroHasta, toYmd(dtmFecDesde),
                                     toYmd(dtmFecHasta), vrmvTipo});
    if (m_remitos) m_remitos->setRecordset(nullptr);
    while (rsRemitos->RecordCount() > 0) rsRemitos->removeRow(0);
    for (int r = 0; r < rs.RecordCount(); ++r)
        rsRemitos->appendRow(std::vector<QVariant>{valor(rs, r, "show"), valor(rs, r, "rmcRemitoCompraId")});
    rsRemitos->MoveFirst();
    if (m_remitos) m_remitos->setRecordset(rsRemitos);
}

QString clsAppComprasRemitoOtros::mensajeEliminar(int codigo)
{
    switch (codigo) {
    case -1: return QStringLiteral("No puede eliminar este remito, El legajo fue transferido");
    case -2: return QStringLiteral("No puede eliminar este remito, El remito fué facturado");
    case -4: return QStringLiteral("No puede eliminar este remito, Uno de los despacho fue utilizado");
    case -9: return QStringLiteral("El remito no existe");
    case -20: return QStringLiteral("No tiene permiso para eliminar remitos de ingreso");
    default: return QStringLiteral("No se pudo eliminar el remito (código %1)").arg(codigo);
    }
}

QString clsAppComprasRemitoOtros::mensajeGuardar(int codigo)
{
    switch (codigo) {
    case -1:
        return QStringLiteral("No se pudo guardar el remito: revise el motivo (debe ser de ingreso), el depósito, "
                              "el cliente o proveedor, la fecha y el número (hasta 10 caracteres)");
    case -2: return QStringLiteral("No se pudo guardar el remito: hay un producto inexistente o una cantidad no válida");
    case -6: return QStringLiteral("No puede modificar este remito, El remito fué facturado");
    case -9: return QStringLiteral("El remito no existe o no es un remito de ingreso que pueda modificarse");
    case -20: return QStringLiteral("No tiene permiso para guardar este remito");
    default: return QStringLiteral("No se pudo guardar el remito (código %1)").arg(codigo);
    }
}

} // namespace qv
