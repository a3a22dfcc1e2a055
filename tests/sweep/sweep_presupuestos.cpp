// The sweep of the documents whose lines state their VAT: quotes in pesos and in foreign currency
// (new and edited) and switchboard jobs (new and edited). Each consistent call is what the
// windows send (core's renglonConIva); every line field, header amount and other cost moved is
// refused with nothing stored.
#include "Barrido.h"
#include "TestDb.h"

#include <QDate>
#include <gtest/gtest.h>

using qvtest::TestDb;

namespace {

const bool registrado =
    qvsweep::registrarBarridos({"addPresupuesto", "updatePresupuesto", "addTableroPresupuesto", "updateTableroPresupuesto"});

constexpr int kCliente = 71;

// One line as the windows write it. 3 x 101,19 at 10,5 %: net 101,19, VAT of one unit 10,62,
// 303,57 + 31,87 = 335,44.
QString linea(const char* nro = "1", const char* moneda = "0", const char* cotiza = "1")
{
    return QStringLiteral("<File  ProductoID=\"1\" Cantidad=\"3\" PrecioU=\"101.19\" Dto=\"0\" PrecioConDto=\"101.19\" IVA=\"10.5\" "
                          "ImpIva=\"10.62\" PrecioUConIva=\"111.81\" STotalSinIVA=\"303.57\" TotalIva=\"31.87\" TOTAL=\"335.44\" "
                          "PrecioCompra=\"100\" RentDeseada=\"0\" Rec=\"0\" NroRec=\"%1\" ofpOfertaProductoId=\"0\" "
                          "rpsDescrip=\"VARIOS\" monMonedasId=\"%2\" monCotiza=\"%3\"/>")
        .arg(QLatin1String(nro), QLatin1String(moneda), QLatin1String(cotiza));
}
// A second line: 2,5 m at 110,50 less 10 % plus 5 % at 21 %: 99,45 then 104,42 (a hundredth of a
// point of either moves it); 261,05 + 54,82 = 315,87.
QString cable(const char* nro = "2")
{
    return QStringLiteral("<File  ProductoID=\"1\" Cantidad=\"2.5\" PrecioU=\"110.5\" Dto=\"10\" PrecioConDto=\"104.42\" IVA=\"21\" "
                          "ImpIva=\"21.93\" PrecioUConIva=\"126.35\" STotalSinIVA=\"261.05\" TotalIva=\"54.82\" TOTAL=\"315.87\" "
                          "PrecioCompra=\"5\" RentDeseada=\"0\" Rec=\"5\" NroRec=\"%1\" ofpOfertaProductoId=\"0\"/>")
        .arg(QLatin1String(nro));
}

QList<qvsweep::Importe> renglon(int arg, int fila)
{
    using qvsweep::Clase;
    const QString f = QStringLiteral("File[%1]/").arg(fila);
    QList<qvsweep::Importe> r;
    const std::pair<const char*, Clase> campos[] = {
        {"Cantidad", Clase::Importe},     {"PrecioU", Clase::Precio},         {"Dto", Clase::Porcentaje},
        {"Rec", Clase::Porcentaje},       {"PrecioConDto", Clase::Precio},    {"IVA", Clase::Porcentaje},
        {"ImpIva", Clase::Importe},       {"PrecioUConIva", Clase::Precio},   {"STotalSinIVA", Clase::Importe},
        {"TotalIva", Clase::Importe},     {"TOTAL", Clase::Importe}};
    for (const auto& [campo, clase] : campos)
        r << qvsweep::Importe{f + QLatin1String(campo), arg, f + QLatin1String(campo), clase};
    return r;
}

class SweepConIva : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        TestDb::reset();
        TestDb::admin().query(QStringLiteral(
            "INSERT IGNORE INTO vel_clientes (cliClienteId, cliNombre, civCondIvaId, cliIndentConpradorId, venVendedorId, zonZonaId, "
            "traTransporteId, cvtCondicionVentaId, cliListaPrecios, cesClienteEstadoId, cliBonif) "
            "VALUES (71, 'BARRIDO SA', 1, 80, 1, 1, 1, 1, 1, 2, 0)"));
        TestDb::admin().query(QStringLiteral("UPDATE vel_monedas SET monCotizaOficial = 250 WHERE monMonedasId = 1"));
        TestDb::createLogin(QStringLiteral("qvt_barrido_iva"), QStringLiteral("clave"), {QStringLiteral("Administrador")});
        TestDb::admin().query(QStringLiteral("UPDATE vel_usuarios SET usuRegEditable = 1 WHERE usuUserName = 'qvt_barrido_iva'"));
    }
    void SetUp() override { TestDb::connectAs(QStringLiteral("qvt_barrido_iva"), QStringLiteral("clave")); }
};

// Header in pesos with a bonus of 10 %: the lines' 564,62 and 86,69 less it, 508,16 and 78,02.
QVariantList presupuesto(const QString& lineas, int moneda = 0)
{
    if (moneda == 0)
        return {QString::number(kCliente), QDate::currentDate().toString(QStringLiteral("yyyyMMdd")), QStringLiteral("20261230"),
                QStringLiteral("barrido"), 564.62, 10.0, 508.16, 78.02, 586.18, 1, 1, 1, lineas, QStringLiteral("bonificación"),
                QString(), 5, 0, 0, 0};
    // Foreign currency: the lines at the official rate of 250, in pesos, no bonus.
    return {QString::number(kCliente), QDate::currentDate().toString(QStringLiteral("yyyyMMdd")), QStringLiteral("20261230"),
            QStringLiteral("barrido"), 75892.50, 0.0, 75892.50, 7967.50, 83860.00, 0, 1, 1, lineas, QString(), QString(), 0, 0, 0, 1};
}

QList<qvsweep::Importe> cabeceraPresupuesto(bool bonif)
{
    QList<qvsweep::Importe> r = {{QStringLiteral("subtotal"), 4}, {QStringLiteral("subtotal con bonificación"), 6},
                                 {QStringLiteral("IVA"), 7}, {QStringLiteral("total"), 8}};
    if (bonif) r << qvsweep::Importe{QStringLiteral("bonificación"), 5, QString(), qvsweep::Clase::Porcentaje};
    return r;
}

TEST_F(SweepConIva, PresupuestoEnPesosYEnMonedaExtranjera)
{
    qvsweep::Barrido b;
    b.procedimiento = QStringLiteral("addPresupuesto");
    b.argumentos = presupuesto(QStringLiteral("<ROOT>") + linea() + cable() + QStringLiteral("</ROOT>"));
    b.tablas = {QStringLiteral("vel_presupuesto"), QStringLiteral("vel_renglonpresupuesto")};
    b.importes = cabeceraPresupuesto(true) + renglon(12, 0) + renglon(12, 1);
    // A total before the bonus (a save that dropped it) and a subtotal after it are refused too.
    b.variantes = {{QStringLiteral("el total antes de la bonificación"), [](QVariantList& a) { a[7] = 86.69; a[8] = 651.31; }},
                   {QStringLiteral("bonificación de 150"), [](QVariantList& a) { a[5] = 150.0; }}};
    qvsweep::barrer(b);

    qvsweep::Barrido m;
    m.procedimiento = QStringLiteral("addPresupuesto");
    m.argumentos = presupuesto(QStringLiteral("<ROOT>") + linea("1", "1", "250") + QStringLiteral("</ROOT>"), 1);
    m.tablas = b.tablas;
    m.importes = cabeceraPresupuesto(false) + renglon(12, 0);
    // The header is the lines at the currency's official rate, not at another one.
    m.variantes = {{QStringLiteral("la cabecera a otra cotización"), [](QVariantList& a) {
                        a[4] = 303.57; a[6] = 303.57; a[7] = 31.87; a[8] = 335.44; }}};
    qvsweep::barrer(m);
}

TEST_F(SweepConIva, PresupuestoEditado)
{
    const QVariantList nuevo = presupuesto(QStringLiteral("<ROOT>") + linea() + cable() + QStringLiteral("</ROOT>"));
    const int id = qv::MainConnection().callRecordset(QStringLiteral("addPresupuesto"), nuevo).at(0, 0).toInt();
    ASSERT_GT(id, 0);
    // The edit adds a third line (the lines table gains a row), 3 x 101,19 again: 868,19 and 118,56
    // less 10 %: 781,37 and 106,70.
    qvsweep::Barrido b;
    b.procedimiento = QStringLiteral("updatePresupuesto");
    b.argumentos = {id, 868.19, 10.0, 781.37, 106.70, 888.07, QStringLiteral("editado"), 1,
                    QStringLiteral("<ROOT>") + linea() + cable() + linea("3") + QStringLiteral("</ROOT>"), 1,
                    QStringLiteral("bonificación"), 5, 0};
    b.tablas = {QStringLiteral("vel_renglonpresupuesto"), QStringLiteral("vel_presupuesto")};
    b.importes = {{QStringLiteral("subtotal"), 1}, {QStringLiteral("bonificación"), 2, QString(), qvsweep::Clase::Porcentaje},
                  {QStringLiteral("subtotal con bonificación"), 3}, {QStringLiteral("IVA"), 4}, {QStringLiteral("total"), 5}};
    b.importes += renglon(8, 0) + renglon(8, 1) + renglon(8, 2);
    b.variantes = {{QStringLiteral("el total antes de la bonificación"), [](QVariantList& a) { a[4] = 118.56; a[5] = 986.75; }}};
    qvsweep::barrer(b);
}

// A job of the two lines and 100 of labour, with a bonus of 10 %: the net before the bonus
// (564,62, what the material requests measure against), the VAT after it (78,02), the total the
// net after it plus that VAT (508,16 + 78,02).
QVariantList tablero(int idOCliente, const QString& lineas)
{
    return {idOCliente, QStringLiteral("20261230"), QStringLiteral("barrido"), 564.62, 10.0, 100.0, 78.02, 586.18, 1, 1, 1, lineas,
            QStringLiteral("<ROOT><File  torDesc=\"Mano de obra\" torImporte=\"100\"/></ROOT>"), QStringLiteral("Tablero")};
}

QList<qvsweep::Importe> cabeceraTablero()
{
    return {{QStringLiteral("neto"), 3},
            {QStringLiteral("bonificación"), 4, QString(), qvsweep::Clase::Porcentaje},
            {QStringLiteral("otros gastos"), 5},
            {QStringLiteral("IVA"), 6},
            {QStringLiteral("total"), 7},
            {QStringLiteral("otro gasto"), 12, QStringLiteral("File[0]/torImporte")}};
}

// Job lines carry no currency: the same two lines without it.
QString sinMoneda(QString xml)
{
    xml.replace(QStringLiteral(" rpsDescrip=\"VARIOS\" monMonedasId=\"0\" monCotiza=\"1\""), QString());
    return xml;
}

TEST_F(SweepConIva, TableroNuevoYEditado)
{
    const QString dos = sinMoneda(QStringLiteral("<ROOT>") + linea() + cable() + QStringLiteral("</ROOT>"));
    qvsweep::Barrido b;
    b.procedimiento = QStringLiteral("addTableroPresupuesto");
    b.argumentos = tablero(kCliente, dos);
    b.tablas = {QStringLiteral("vel_tablero"), QStringLiteral("vel_tablerorenglon"), QStringLiteral("vel_tablerootrosgastos")};
    b.importes = cabeceraTablero() + renglon(11, 0) + renglon(11, 1);
    // A save that dropped the bonus: the VAT and total before it.
    b.variantes = {{QStringLiteral("IVA y total antes de la bonificación"), [](QVariantList& a) { a[6] = 86.69; a[7] = 651.31; }},
                   {QStringLiteral("el total antes de la bonificación"), [](QVariantList& a) { a[7] = 642.64; }},
                   {QStringLiteral("el neto después de la bonificación"), [](QVariantList& a) { a[3] = 508.16; }}};
    qvsweep::barrer(b);

    const int id = TestDb::scalar(QStringLiteral("SELECT MAX(talTableroId) FROM vel_tablero")).toInt();
    qvsweep::Barrido e;
    e.procedimiento = QStringLiteral("updateTableroPresupuesto");
    // A third line: 868,19 and 118,56; after the bonus 781,37 and 106,70.
    QVariantList args = tablero(id, sinMoneda(QStringLiteral("<ROOT>") + linea() + cable() + linea("3") + QStringLiteral("</ROOT>")));
    args[3] = 868.19;
    args[6] = 106.70;
    args[7] = 888.07;
    e.argumentos = args;
    e.tablas = {QStringLiteral("vel_tablerorenglon"), QStringLiteral("vel_tablero"), QStringLiteral("vel_tablerootrosgastos")};
    e.importes = cabeceraTablero() + renglon(11, 0) + renglon(11, 1) + renglon(11, 2);
    e.variantes = {{QStringLiteral("IVA y total antes de la bonificación"), [](QVariantList& a) { a[6] = 118.56; a[7] = 986.75; }}};
    qvsweep::barrer(e);
}

} // namespace
