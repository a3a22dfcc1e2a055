#include "stock/movements/clsAppStockRemitoInterno.h"
#include "stock/movements/ListaColumnas.h"
#include "products/ProductCode.h"

#include "core/Error.h"
#include "core/Numbers.h"
#include "core/clsMainFunctions.h"
#include "core/modConect.h"
#include "core/DocumentGridModel.h"
#include "stock/StockGrid.h"

#include <QComboBox>
#include <QHeaderView>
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

// The first value of a procedure's first row, or 0 when it returns none (or a null).
double primerValor(const QString& proc, const QVariantList& args, const char* col)
{
    Recordset rs = CallProcedureRecordset(proc, args);
    if (rs.RecordCount() == 0) return 0;
    const QVariant v = valor(rs, 0, col);
    return vacio(v) ? 0 : CDbl(v);
}

int resultado(Command& cmd) { return CLng(MainFunctions().GetStoreProcedureRta(cmd)); }

// A stored line's request line: its id, 0 for a line that delivers none.
int requestLine(const QVariant& v) { return vacio(v) ? 0 : CLng(v); }

const QStringList kColumnasLista = {QStringLiteral("Nro"), QStringLiteral("Fecha"), QStringLiteral("Origen"),
                                    QStringLiteral("Destino"), QStringLiteral("Usuario"), QStringLiteral("Estado")};

} // namespace

clsAppStockRemitoInterno::clsAppStockRemitoInterno() = default;
clsAppStockRemitoInterno::~clsAppStockRemitoInterno() = default;

// --- Lines of a note being composed ----------------------------------------------------------------

void clsAppStockRemitoInterno::IniciaGrillaProductos(QTableView* grid)
{
    m_recepcion = false;
    rsProductos = std::make_shared<Recordset>();
    rsProductos->open({QStringLiteral("ID"), QStringLiteral("Codigo"), QStringLiteral("Descripcion"), QStringLiteral("Cant."),
                       QStringLiteral("IDRengPedId"), QStringLiteral("CantPedido")},
                      {QMetaType::fromType<int>(), QMetaType::fromType<QString>(), QMetaType::fromType<QString>(),
                       QMetaType::fromType<Currency>(), QMetaType::fromType<int>(), QMetaType::fromType<Currency>()});
    m_lines = nullptr;
    if (!grid) return;
    auto* lines = new stock::LineGridModel(rsProductos);
    lines->setQuantityFormat(QStringLiteral("Cant."));
    m_lines = lines;
    for (const char* c : {"ID", "Codigo", "Descripcion", "IDRengPedId", "CantPedido"}) m_lines->setLocked(QLatin1String(c));
    // A product sold in whole units takes whole quantities in its cell too.
    m_lines->setProductQuantity(QStringLiteral("Cant."), QStringLiteral("ID"));
    m_lines->setRightAligned(QStringLiteral("Cant."));
    m_lines->setButtonColumns({QStringLiteral("B")});
    m_lines->bind(grid);
    grid->setWindowTitle(QStringLiteral("PRODUCTOS"));
    const std::pair<int, int> anchos[] = {{0, 100}, {1, 1000}, {2, 5300}, {3, 1000}, {6, 245}};
    for (const auto& [c, twips] : anchos) grid->setColumnWidth(c, twipsToPixels(twips));
    for (int c : {0, 4, 5}) grid->setColumnHidden(c, true);
}

bool clsAppStockRemitoInterno::getExistProducById(int productId, int reqLineId)
{
    if (!rsProductos || rsProductos->RecordCount() == 0) return false;
    Recordset& rs = *rsProductos;
    rs.MoveFirst();
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const QVariant id = rs.at(r, 0);
        if (vacio(id) || CLng(id) != productId) continue;
        if (reqLineId >= 0) {
            const QVariant req = rs.at(r, 4);
            if ((vacio(req) ? 0 : CLng(req)) != reqLineId) continue;
        }
        rs.Move(r);
        return true;
    }
    rs.Move(rs.RecordCount());
    return false;
}

void clsAppStockRemitoInterno::addProducto(int productId, const QString& code, const QString& description, double quantity,
                                          int requestLineId, Currency pendingQuantity)
{
    if (!rsProductos || m_recepcion) IniciaGrillaProductos(nullptr);
    Recordset& rs = *rsProductos;
    const Currency cant = Currency::fromDouble(quantity);
    int fila;
    if (getExistProducById(productId, requestLineId)) {
        fila = rs.AbsolutePosition();
        rs.setAt(fila, 3, QVariant::fromValue(CCur(rs.at(fila, 3)) + cant));
    } else {
        rs.appendRow(std::vector<QVariant>{productId, code, description, QVariant::fromValue(cant), 0,
                                           QVariant::fromValue(Currency())});
        fila = rs.RecordCount() - 1;
    }
    rs.setAt(fila, 4, requestLineId);
    rs.setAt(fila, 5, QVariant::fromValue(pendingQuantity));
    rs.Move(fila);
    if (m_lines) m_lines->refresh();
}

void clsAppStockRemitoInterno::deleteProducto()
{
    if (!rsProductos || rsProductos->eof() || rsProductos->AbsolutePosition() < 0)
        throw Error(3021, QStringLiteral("No hay registro actual"));
    Recordset& rs = *rsProductos;
    rs.removeRow(rs.AbsolutePosition());
    if (rs.AbsolutePosition() >= rs.RecordCount()) rs.MoveLast();
    if (m_lines) m_lines->refresh();
}

int clsAppStockRemitoInterno::getProductosCount() const { return rsProductos ? rsProductos->RecordCount() : 0; }
int clsAppStockRemitoInterno::getQttyProducRows() const { return getProductosCount(); }

// --- Lines texts ---------------------------------------------------------------------------------------

QString clsAppStockRemitoInterno::lineasXml()
{
    if (!rsProductos) return QStringLiteral("<ROOT></ROOT>");
    return MainFunctions().GeneraXML(*rsProductos,
                                     {QStringLiteral("intId"), QStringLiteral("dblCant"), QStringLiteral("IDRengPedId"),
                                      QStringLiteral("CantPedido")},
                                     {QStringLiteral("ID"), QStringLiteral("Cant."), QStringLiteral("IDRengPedId"),
                                      QStringLiteral("CantPedido")});
}

QString clsAppStockRemitoInterno::lineasCortasXml()
{
    if (!rsProductos) return QStringLiteral("<ROOT></ROOT>");
    return MainFunctions().GeneraXML(*rsProductos, {QStringLiteral("intId"), QStringLiteral("dblCant")},
                                     {QStringLiteral("ID"), QStringLiteral("Cant.")});
}

QString clsAppStockRemitoInterno::lineasEdicionXml()
{
    if (!rsProductos) return QStringLiteral("<ROOT></ROOT>");
    return MainFunctions().GeneraXML(*rsProductos, {QStringLiteral("intId"), QStringLiteral("dblCant"), QStringLiteral("IDRengPedId")},
                                     {QStringLiteral("ID"), QStringLiteral("Cant."), QStringLiteral("IDRengPedId")});
}

QString clsAppStockRemitoInterno::recepcionXml()
{
    if (!rsProductos) return QStringLiteral("<ROOT></ROOT>");
    return MainFunctions().GeneraXML(*rsProductos, {QStringLiteral("intId"), QStringLiteral("dblCant")},
                                     {QStringLiteral("ID"), QStringLiteral("Recibido")});
}

// --- Storing, changing, loading, deleting --------------------------------------------------------------

int clsAppStockRemitoInterno::addRemito(int originWarehouseId, int destinationWarehouseId, const QString& note,
                                       int entryFlag, int stockRequestId)
{
    const QString lineas = lineasXml();
    Command cmd(MainConnection(), QStringLiteral("addStockRemitoInterno"));
    cmd.addParameter(QStringLiteral("intDepositoOrigenId"), adInteger, adParamInput, 0, originWarehouseId);
    cmd.addParameter(QStringLiteral("intDepositoDestinoId"), adInteger, adParamInput, 0, destinationWarehouseId);
    cmd.addParameter(QStringLiteral("prmvFecha"), adVarChar, adParamInput, 8, toYmd(QDate::currentDate()));
    cmd.addParameter(QStringLiteral("RenglonesXML"), adLongVarWChar, adParamInput, 1073741823, lineas);
    cmd.addParameter(QStringLiteral("Nota"), adLongVarWChar, adParamInput, 2000, note);
    cmd.addParameter(QStringLiteral("EntradaID"), adInteger, adParamInput, 0, entryFlag);
    cmd.addParameter(QStringLiteral("pPedidoStockID"), adInteger, adParamInput, 0, stockRequestId);
    return resultado(cmd);
}

int clsAppStockRemitoInterno::updRemito(int noteId, const QString& note)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("updateStockRemitoInterno"), {noteId, note, lineasEdicionXml()});
    return rs.RecordCount() > 0 && rs.fieldCount() > 0 ? CLng(rs.at(0, 0)) : 0;
}

double clsAppStockRemitoInterno::getExistenciaStock(int warehouseId, int productId)
{
    return primerValor(QStringLiteral("getQttyStockProd"), {productId, warehouseId}, "qty");
}

double clsAppStockRemitoInterno::getExistenciaStockTotal(int productId)
{
    return primerValor(QStringLiteral("getStockByProductoID"), {productId}, "Qtty");
}

bool clsAppStockRemitoInterno::setFormToEdit(int noteId, QComboBox* originCombo, QComboBox* destinationCombo,
                                            QLineEdit* dateBox, QLineEdit* noteBox)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getStockRemitoInternoByID"), {noteId});
    if (rs.RecordCount() == 0) return false;
    const QVariant origen = valor(rs, 0, "rmiDepositoOrigenId");
    const QVariant destino = valor(rs, 0, "rmiDepositoDestinoId");
    if (originCombo && !vacio(origen)) MainFunctions().setComboBox(originCombo, CLng(origen));
    if (destinationCombo && !vacio(destino)) MainFunctions().setComboBox(destinationCombo, CLng(destino));
    const QVariant fecha = valor(rs, 0, "rmiFecha");
    if (dateBox) dateBox->setText(vacio(fecha) ? QString() : formatDate(fecha.toDate()));
    const QVariant nota = valor(rs, 0, "rmiNota");
    if (noteBox) noteBox->setText(vacio(nota) ? QString() : CStr(nota));
    setRengRemToEdit(noteId);
    return true;
}

void clsAppStockRemitoInterno::setRengRemToEdit(int noteId)
{
    if (!rsProductos || m_recepcion) IniciaGrillaProductos(nullptr);
    Recordset& rs = *rsProductos;
    while (rs.RecordCount() > 0) rs.removeRow(0);
    Recordset r = CallProcedureRecordset(QStringLiteral("getRenglonesRemitoInternoByRemitoId"), {noteId});
    for (int i = 0; i < r.RecordCount(); ++i)
        rs.appendRow(std::vector<QVariant>{valor(r, i, "rriProductoId"), CStr(valor(r, i, "Codigo")),
                                           CStr(valor(r, i, "Producto")), QVariant::fromValue(CCur(valor(r, i, "rriCantidad"))),
                                           requestLine(valor(r, i, "trpTableroRengPedidoId")), QVariant()});
    rs.MoveFirst();
    if (m_lines) m_lines->refresh();
}

int clsAppStockRemitoInterno::deleteRemito(int noteId)
{
    const QString lineas = lineasCortasXml();
    Command cmd(MainConnection(), QStringLiteral("deleteStockRemitoInterno"));
    cmd.addParameter(QStringLiteral("intRemitoId"), adInteger, adParamInput, 0, noteId);
    cmd.addParameter(QStringLiteral("RenglonesXML"), adLongVarWChar, adParamInput, 1073741823, lineas);
    return resultado(cmd);
}

// --- Search ----------------------------------------------------------------------------------------------

void clsAppStockRemitoInterno::IniciaListaRemitos(QTreeWidget* listView)
{
    if (!listView) return;
    listView->clear();
    listView->setColumnCount(int(kColumnasLista.size()));
    listView->setHeaderLabels(kColumnasLista);
    const int anchos[] = {900, 1100, 2000, 2000, 1200, 1200};
    for (int c = 0; c < 6; ++c) listView->setColumnWidth(c, twipsToPixels(anchos[c]));
    listView->setRootIsDecorated(false);
    listView->setAllColumnsShowFocus(true);
    listView->setFrameShape(QFrame::Box);
}

void clsAppStockRemitoInterno::setGrillaBuscar(int warehouseId, const QDate& fromDate, const QDate& toDate, int actionMode,
                                              QTreeWidget* listView)
{
    if (!listView) return;
    listView->clear();
    Recordset rs = CallProcedureRecordset(QStringLiteral("getStockRemitosInternosByDate"),
                                          {warehouseId, toYmd(fromDate), toYmd(toDate), actionMode});
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const QString id = CStr(valor(rs, r, "rmiRemitoInternoId")).trimmed();
        auto* it = new QTreeWidgetItem(listView);
        it->setData(0, Qt::UserRole, QStringLiteral("REI-") + id);
        it->setText(0, id);
        it->setText(1, CStr(valor(rs, r, "rmiFecha")).trimmed());
        it->setText(2, CStr(valor(rs, r, "Origen")).trimmed());
        it->setText(3, CStr(valor(rs, r, "Destino")).trimmed());
        it->setText(4, CStr(valor(rs, r, "audUser")).trimmed());
        it->setText(5, CStr(valor(rs, r, "Estado")).trimmed());
    }
    stock::ensancharColumnas(listView);
}

// --- Reception and discard -------------------------------------------------------------------------------

void clsAppStockRemitoInterno::IniciaGrillaProductosRecepcion(QTableView* grid)
{
    m_recepcion = true;
    rsProductos = std::make_shared<Recordset>();
    rsProductos->open({QStringLiteral("ID"), QStringLiteral("Codigo"), QStringLiteral("Descripcion"), QStringLiteral("Cant."),
                       QStringLiteral("Disponible"), QStringLiteral("Recibido"), QStringLiteral("ProductoId")},
                      {QMetaType::fromType<int>(), QMetaType::fromType<QString>(), QMetaType::fromType<QString>(),
                       QMetaType::fromType<Currency>(), QMetaType::fromType<Currency>(), QMetaType::fromType<Currency>(),
                       QMetaType::fromType<int>()});
    m_lines = nullptr;
    if (!grid) return;
    auto* lines = new stock::LineGridModel(rsProductos);
    m_lines = lines;
    for (const char* c : {"ID", "Codigo", "Descripcion", "Cant.", "Disponible", "ProductoId"}) m_lines->setLocked(QLatin1String(c));
    // What is received of a product sold in whole units is a whole quantity.
    m_lines->setProductQuantity(QStringLiteral("Recibido"), QStringLiteral("ProductoId"));
    for (const char* c : {"Cant.", "Disponible", "Recibido"}) {
        m_lines->setRightAligned(QLatin1String(c));
        lines->setQuantityFormat(QLatin1String(c));
    }
    m_lines->bind(grid);
    grid->setWindowTitle(QStringLiteral("PRODUCTOS"));
    const int anchos[] = {100, 1000, 5300, 1000, 1000, 1000};
    for (int c = 0; c < 6; ++c) grid->setColumnWidth(c, twipsToPixels(anchos[c]));
    grid->setColumnHidden(0, true);
    grid->setColumnHidden(6, true);
}

void clsAppStockRemitoInterno::setRengRemRecepcion(int noteId)
{
    if (!rsProductos || !m_recepcion) IniciaGrillaProductosRecepcion(nullptr);
    Recordset r = CallProcedureRecordset(QStringLiteral("getRenglonesRemitoInternoByRemitoId"), {noteId});
    for (int i = 0; i < r.RecordCount(); ++i) {
        const Currency cant = CCur(valor(r, i, "rriCantidad"));
        const Currency pendiente = cant - CCur(valor(r, i, "rriRecibido"));
        if (!(pendiente > Currency())) continue;
        rsProductos->appendRow(std::vector<QVariant>{valor(r, i, "rriRenglonRemitoInternoId"), CStr(valor(r, i, "Codigo")),
                                                     CStr(valor(r, i, "Producto")), QVariant::fromValue(cant),
                                                     QVariant::fromValue(pendiente), QVariant::fromValue(pendiente),
                                                     valor(r, i, "rriProductoId")});
    }
    rsProductos->MoveFirst();
    if (m_lines) m_lines->refresh();
}

int clsAppStockRemitoInterno::addRemitoRecepcion(int noteId, const QString& note, int reject)
{
    const QString lineas = recepcionXml();
    Command cmd(MainConnection(), QStringLiteral("addStockRemitoInternoRecepcion"));
    cmd.addParameter(QStringLiteral("RemitoId"), adInteger, adParamInput, 0, noteId);
    cmd.addParameter(QStringLiteral("RenglonesXML"), adLongVarWChar, adParamInput, 1073741823, lineas);
    cmd.addParameter(QStringLiteral("Nota"), adLongVarWChar, adParamInput, 2000, note);
    cmd.addParameter(QStringLiteral("EntradaID"), adInteger, adParamInput, 0, 1);
    cmd.addParameter(QStringLiteral("Rechazar"), adInteger, adParamInput, 0, reject);
    return resultado(cmd);
}

QVariant clsAppStockRemitoInterno::descartarRemitoInterno(int noteId, const QString& note)
{
    const QString lineas = recepcionXml();
    Command cmd(MainConnection(), QStringLiteral("addStockRemitoInternoDescartar"));
    cmd.addParameter(QStringLiteral("intRemitoId"), adInteger, adParamInput, 0, noteId);
    cmd.addParameter(QStringLiteral("RenglonesXML"), adLongVarWChar, adParamInput, 1073741823, lineas);
    cmd.addParameter(QStringLiteral("Nota"), adLongVarWChar, adParamInput, 1024, note);
    return MainFunctions().GetStoreProcedureRta(cmd);
}

// --- Switchboard stock requests -------------------------------------------------------------------------

void clsAppStockRemitoInterno::limpiarPedidoStock()
{
    if (!rsProductos) return;
    while (rsProductos->RecordCount() > 0) rsProductos->removeRow(0);
    rsProductos->MoveFirst();
    if (m_lines) m_lines->refresh();
}

void clsAppStockRemitoInterno::setPedidoStock(int stockRequestId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getRenglonTableroPedidoStockById"), {stockRequestId, 0});
    for (int r = 0; r < rs.RecordCount(); ++r) {
        const Currency pendiente = CCur(valor(rs, r, "trpCant")) - CCur(valor(rs, r, "trpCantEntregada"));
        addProducto(CLng(valor(rs, r, "prdProductoId")), products::productCode(valor(rs, r, "prdCodigo"), valor(rs, r, "prdNroCodigo")),
                    CStr(valor(rs, r, "prdNombre")), pendiente.toDouble(), CLng(valor(rs, r, "trpTableroRengPedidoId")),
                    pendiente);
    }
}

int clsAppStockRemitoInterno::getTablerosPedidosQttyPendiente(int warehouseId)
{
    Recordset rs = CallProcedureRecordset(QStringLiteral("getVentasTablerosPedidosQttyPendiente"), {warehouseId});
    return rs.RecordCount() > 0 && rs.fieldCount() > 0 && !vacio(rs.at(0, 0)) ? CLng(rs.at(0, 0)) : 0;
}

QString clsAppStockRemitoInterno::mensaje(int codigo)
{
    switch (codigo) {
    case -1: return QStringLiteral("El depósito origen no puede ser igual al depósito destino, o uno de ellos no existe");
    case -2: return QStringLiteral("Hay un producto inexistente o una cantidad no válida en el remito");
    case -4: return QStringLiteral("No se pudo actualizar el stock del remito");
    case -5: return QStringLiteral("La nota del remito es demasiado larga");
    case -6: return QStringLiteral("La cantidad supera lo pendiente");
    case -7: return QStringLiteral("El remito ya fue recibido o descartado");
    case -8: return QStringLiteral("Debe recibir al menos un producto; para rechazar todo el remito, descártelo");
    case -9: return QStringLiteral("El remito no existe");
    case -10: return QStringLiteral("Un renglón del pedido de stock no está autorizado: espera la decisión del supervisor o fue rechazado");
    case -20: return QStringLiteral("No tiene permiso para realizar esta operación con el remito en ese depósito");
    default: return QStringLiteral("No se pudo guardar el remito (código %1)").arg(codigo);
    }
}

} // namespace qv
