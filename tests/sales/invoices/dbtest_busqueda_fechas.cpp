// The invoice search by dates ("getVentasFacturasByDate") against a fixture whose invoices differ
// in every column the search looks at: each action mode, each date kind, one customer or all,
// one branch or all. The expected rows come from the fixture's own table and the modes' rule.
#include "TestDb.h"
#include "core/modConect.h"
#include "sales/invoices/clsAppVentasFactura.h"

#include <QDate>
#include <QDateTime>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

using qvtest::TestDb;

namespace {

void exec(const QString& sql, const QVariantList& a = {}) { TestDb::admin().query(sql, a); }

constexpr int kA = 9701, kB = 9702; // the two customers
const QDate kDia(2026, 3, 10);      // the searched range: this day and the next

struct Fila {
    int id;
    int cliente;
    QDateTime creada;
    QDateTime impresa; // null: not printed
    int nro;           // 0: no number
    int anulada;
    int acopio;
    int sucursal;
    bool porRemitir;   // a line with goods still to deliver
};

QDateTime dt(int dias, int h, int m = 0, int s = 0) { return QDateTime(kDia.addDays(dias), QTime(h, m, s)); }

const Fila kFilas[] = {
    {970001, kA, dt(0, 9), dt(0, 10), 1, 0, 0, 1, true},       // printed
    {970002, kA, dt(0, 0), {}, 0, 0, 0, 1, true},              // not printed, first second of the range
    {970003, kB, dt(0, 11), dt(1, 12), 2, 0, 0, 1, false},     // printed the next day
    {970004, kA, dt(-1, 23, 59, 59), dt(0, 8), 3, 0, 0, 1, false}, // created the day before
    {970005, kB, dt(0, 12), {}, 0, 1, 0, 1, false},            // annulled, not printed
    {970006, kA, dt(1, 23, 59, 59), dt(2, 0), 4, 0, 0, 1, false},  // printed after the range
    {970007, kB, dt(2, 0), {}, 5, 0, 0, 1, false},             // created after; a number only
    {970008, kA, dt(0, 13), {}, 0, 0, 1, 1, false},            // stockpile sale
    {970009, kA, dt(1, 9), dt(1, 9), 6, 0, 2, 2, false},       // stockpile, the other branch
    {970010, kB, dt(1, 10), dt(1, 11), 0, 1, 0, 2, false},     // annulled, print date without number
    {970011, kB, dt(0, 14), dt(1, 15), 7, 1, 0, 1, false},     // annulled after printing
};

// Which invoices each action mode lists (the search window's modes).
bool califica(int accion, const Fila& f)
{
    const bool impresa = f.nro != 0 || f.impresa.isValid();
    switch (accion) {
    case 2:
    case 3:
    case 4: return !f.anulada && !impresa;
    case 5: return !f.anulada;
    case 6:
    case 7: return !f.anulada && impresa;
    case 8: return f.anulada;
    case 11: return !f.anulada && f.acopio != 0;
    case 12: return !f.anulada && f.acopio == 0 && f.porRemitir;
    default: return !f.anulada;
    }
}

// The fixture's invoices a search lists, newest first.
QList<int> esperadas(int accion, bool porCreacion, int cliente, int sucursal)
{
    const QDateTime inicio(kDia, QTime(0, 0)), fin(kDia.addDays(2), QTime(0, 0));
    QList<int> ids;
    for (const Fila& f : kFilas) {
        const QDateTime& fecha = porCreacion ? f.creada : f.impresa;
        if (fecha.isValid() && fecha >= inicio && fecha < fin && (cliente == 0 || f.cliente == cliente)
            && (sucursal == 0 || f.sucursal == sucursal) && califica(accion, f))
            ids.prepend(f.id);
    }
    return ids;
}

class BusquedaPorFechas : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestDb::reset();
        exec(QStringLiteral("INSERT IGNORE INTO vel_sucursales (sucSucursalId, sucDescript) VALUES (2, 'Sucursal Norte')"));
        exec(QStringLiteral("INSERT INTO vel_clientes (cliClienteId, cliNombre) VALUES (?, 'CLIENTE A'), (?, 'CLIENTE B')"), {kA, kB});
        for (const Fila& f : kFilas) {
            exec(QStringLiteral("INSERT INTO vel_facturaventa (fvtFacturaVentaId, cliClienteId, tpfTipoFacturaId, fvtFecha, sucSucursalId, "
                                "audFecCrea, fvtFechaImpresion, fvtNroFactura, fvtAnulada, fvtTipoAcopio, fvtTotal, audUser, "
                                "fvsFacturaVentaEstadoId) VALUES (?, ?, 1 + MOD(?, 2), ?, ?, ?, NULLIF(?, ''), NULLIF(?, 0), ?, ?, ? / 100, 'qvt_busca', "
                                "MOD(?, 4))"),
                 {f.id, f.cliente, f.id, f.creada.date(), f.sucursal, f.creada,
                  f.impresa.isValid() ? f.impresa.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString(), f.nro, f.anulada,
                  f.acopio, f.id, f.id});
            // Every invoice has a line; the ones with goods to deliver an undelivered one.
            exec(QStringLiteral("INSERT INTO vel_renglonfacventa (fvtFacturaVentaId, prdProductoId, rfvCantidad, rfvRemitidos) "
                                "VALUES (?, 1, 2, ?)"),
                 {f.id, f.porRemitir ? 1 : 2});
        }
    }
};

TEST_F(BusquedaPorFechas, EachModeDateKindCustomerAndBranchListsItsInvoicesNewestFirst)
{
    const QString desde = kDia.toString(QStringLiteral("yyyyMMdd")), hasta = kDia.addDays(1).toString(QStringLiteral("yyyyMMdd"));
    int vistas = 0;
    for (int accion : {2, 3, 4, 5, 6, 7, 8, 9, 11, 12})
        for (int porCreacion : {1, 0})
            for (int cliente : {0, kA, kB})
                for (int sucursal : {0, 1, 2}) {
                    SCOPED_TRACE(QStringLiteral("modo %1, %2, cliente %3, sucursal %4")
                                     .arg(accion)
                                     .arg(porCreacion ? QStringLiteral("creación") : QStringLiteral("impresión"))
                                     .arg(cliente)
                                     .arg(sucursal)
                                     .toStdString());
                    const QList<int> ids = esperadas(accion, porCreacion, cliente, sucursal);
                    const qv::Recordset rs = TestDb::admin().callRecordset(
                        QStringLiteral("getVentasFacturasByDate"), {cliente, desde, hasta, accion, 1, 1, porCreacion, sucursal});
                    QList<int> listadas;
                    for (int r = 0; r < rs.RecordCount(); ++r) listadas << rs.at(r, 0).toInt();
                    EXPECT_EQ(listadas, ids);
                    vistas += int(ids.size());
                }
    EXPECT_GT(vistas, 100) << "the fixture lists something in most cases";
}

TEST_F(BusquedaPorFechas, TheRowsCarryTheListsColumns)
{
    const qv::Recordset rs = TestDb::admin().callRecordset(
        QStringLiteral("getVentasFacturasByDate"),
        {kA, kDia.toString(QStringLiteral("yyyyMMdd")), kDia.addDays(1).toString(QStringLiteral("yyyyMMdd")), 9, 1, 1, 1, 2});
    ASSERT_EQ(rs.RecordCount(), 1);
    const QStringList columnas{QStringLiteral("fvtFacturaVentaId"), QStringLiteral("fvtNroFactura"), QStringLiteral("audFecCrea"),
                               QStringLiteral("fvtFechaImpresion"), QStringLiteral("fvtTotal"), QStringLiteral("audUser"),
                               QStringLiteral("sucDescript"), QStringLiteral("fvsDescrip"), QStringLiteral("tpfTipoFacturaId"),
                               QStringLiteral("tptLetra"), QStringLiteral("pvtNro")};
    QStringList nombres;
    nombres = rs.fieldNames();
    EXPECT_EQ(nombres, columnas);
    const QVariantList valores{970009, 6, dt(1, 9), dt(1, 9), QStringLiteral("9700.0900"), QStringLiteral("qvt_busca"),
                               QStringLiteral("Sucursal Norte"), QStringLiteral("RETENIDA POR CRÉDITO"), 2,
                               QStringLiteral("B"), QVariant()};  // stored without a point of sale
    for (int c = 0; c < columnas.size(); ++c) EXPECT_EQ(rs.at(0, c).toString(), valores[c].toString()) << columnas[c].toStdString();
}

// The search window's list: the rows the search answers (of the window's invoice type, when it
// has one), each with its texts, every column but the number right-aligned.
TEST_F(BusquedaPorFechas, TheListShowsTheAnsweredRowsWithTheirTexts)
{
    TestDb::createLogin(QStringLiteral("qvt_busca"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
    TestDb::connectAs(QStringLiteral("qvt_busca"), QStringLiteral("clave"));
    qv::clsAppVentasFactura f;
    QTreeWidget lst;
    f.IniciaListaFacturas(&lst);
    auto ids = [&] {
        QList<int> out;
        for (int i = 0; i < lst.topLevelItemCount(); ++i) out << lst.topLevelItem(i)->data(0, Qt::UserRole).toString().mid(3).toInt();
        return out;
    };
    f.inttipodoc = 0;
    f.setGrillaBuscar(0, kDia, kDia.addDays(1), 9, 1, &lst, 0);
    EXPECT_EQ(ids(), esperadas(9, true, 0, 0));
    f.setGrillaBuscar(kA, kDia, kDia.addDays(1), 9, 1, &lst, 2);
    ASSERT_EQ(ids(), QList<int>{970009});
    const QTreeWidgetItem* it = lst.topLevelItem(0);
    const QStringList textos{QStringLiteral("B 0000-00000006"), QStringLiteral("11/03/2026 09:00:00"), QStringLiteral("11/03/2026 09:00:00"),
                             QStringLiteral("9.700,09"), QStringLiteral("qvt_busca"), QStringLiteral("Sucursal Norte"),
                             QStringLiteral("RETENIDA POR CRÉDITO")};
    for (int c = 0; c < textos.size(); ++c) {
        EXPECT_EQ(it->text(c), textos[c]) << c;
        EXPECT_EQ(it->textAlignment(c), c == 0 ? 0 : int(Qt::AlignRight | Qt::AlignVCenter)) << c;
    }
    // Of one invoice type (the fixture's odd ids are type 2); the previous rows go.
    f.inttipodoc = 2;
    f.setGrillaBuscar(0, kDia, kDia.addDays(1), 9, 1, &lst, 0);
    QList<int> impares;
    for (int id : esperadas(9, true, 0, 0))
        if (id % 2) impares << id;
    EXPECT_EQ(ids(), impares);
    EXPECT_FALSE(impares.isEmpty());
}

} // namespace
