// Which procedures the sweep must reach: those db/ holds that store a document with lines, each
// swept by a file of this folder or pending on the list below; and the harness's own reading of
// the XML texts it moves.
#include "Barrido.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Procedures that store a document with lines and have no sweep yet: one a line, sorted.
const QStringList kPendientes = {
};

QStringList descubiertos()
{
    return qvsweep::procedimientosConRenglones(QDir(qEnvironmentVariable("QV_SOURCE_DIR")).filePath(QStringLiteral("db/procedures")));
}

TEST(Descubrimiento, EveryProcedureThatStoresLinesIsSweptOrPending)
{
    const QStringList todos = descubiertos();
    // The rule finds the invoice's save and leaves out its helpers and the procedures without amounts.
    ASSERT_TRUE(todos.contains(QStringLiteral("addVentaFacturaVenta")));
    EXPECT_FALSE(todos.contains(QStringLiteral("setVentaFacturaGrabar")));
    const QStringList barridos = qvsweep::procedimientosBarridos();
    for (const QString& p : todos)
        EXPECT_TRUE(barridos.contains(p) || kPendientes.contains(p))
            << p.toStdString() << " stores a document with lines and is neither swept nor on kPendientes";
    QStringList ordenados = kPendientes;
    ordenados.sort();
    EXPECT_EQ(kPendientes, ordenados) << "kPendientes is kept sorted";
    for (const QString& p : kPendientes) {
        EXPECT_TRUE(todos.contains(p)) << p.toStdString() << " is pending but stores no lines (or is gone)";
        EXPECT_FALSE(barridos.contains(p)) << p.toStdString() << " is swept: take it off kPendientes";
    }
    for (const QString& p : barridos) EXPECT_TRUE(todos.contains(p)) << p.toStdString() << " is swept but stores no lines";
}

TEST(Descubrimiento, AmountsAreFoundAndMovedInTheirPlace)
{
    const QString xml = QStringLiteral(
        "<Renglones><File><Precio><![CDATA[100]]></Precio><Impuestos><![CDATA[<Impuestos><Impuesto ImpID=\"1\" Total=\"21,00\"/>"
        "<Impuesto ImpID=\"2\" Total=\"3.5\"/></Impuestos>]]></Impuestos><Total>121.00</Total></File>"
        "<File><Precio><![CDATA[7,5]]></Precio></File></Renglones>");
    EXPECT_EQ(qvsweep::valorEn(xml, QStringLiteral("File[0]/Precio")), QStringLiteral("100"));
    EXPECT_EQ(qvsweep::valorEn(xml, QStringLiteral("File[1]/Precio")), QStringLiteral("7,5"));
    EXPECT_EQ(qvsweep::valorEn(xml, QStringLiteral("File[0]/Total")), QStringLiteral("121.00"));
    EXPECT_EQ(qvsweep::valorEn(xml, QStringLiteral("File[0]/Impuestos/Impuesto[1]/Total")), QStringLiteral("3.5"));
    EXPECT_TRUE(qvsweep::valorEn(xml, QStringLiteral("File[2]/Precio")).isNull());
    const QString movido = qvsweep::conValor(xml, QStringLiteral("File[0]/Impuestos/Impuesto[0]/Total"),
                                             qvsweep::moverTexto(QStringLiteral("21,00"), 0.01));
    EXPECT_EQ(qvsweep::valorEn(movido, QStringLiteral("File[0]/Impuestos/Impuesto[0]/Total")), QStringLiteral("21,01"));
    EXPECT_EQ(qvsweep::valorEn(movido, QStringLiteral("File[0]/Impuestos/Impuesto[1]/Total")), QStringLiteral("3.5"));
    EXPECT_EQ(qvsweep::moverTexto(QStringLiteral("3.5"), 1), QStringLiteral("4.50"));
    EXPECT_EQ(qvsweep::moverTexto(QStringLiteral("33.3333"), 0.01), QStringLiteral("33.3433"));
}

} // namespace
