// The debit note's XML texts, byte for byte, whatever the machine's locale.
#include "sales/debitnotes/clsAppVentasNotaDeDebito.h"

#include <QLocale>
#include <gtest/gtest.h>

using qv::clsAppVentasNotaDeDebito;

TEST(NotaDebitoTextos, LineaConPuntoDecimalEnCualquierLocale)
{
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    EXPECT_EQ(clsAppVentasNotaDeDebito::lineaXml(1234.5, 0, 0, 2.5),
              QStringLiteral("<ROOT><File  RengID=\"0\" CantNC=\"1\" monto=\"1234.5\" dto=\"0\" bonificacion=\"0\" comision=\"2.5\" /></ROOT>"));
    EXPECT_EQ(clsAppVentasNotaDeDebito::lineaXml(100, 10.25, 5, 0),
              QStringLiteral("<ROOT><File  RengID=\"0\" CantNC=\"1\" monto=\"100\" dto=\"10.25\" bonificacion=\"5\" comision=\"0\" /></ROOT>"));
    QLocale::setDefault(antes);
}

TEST(NotaDebitoTextos, ImpuestosYCheques)
{
    EXPECT_EQ(clsAppVentasNotaDeDebito::impuestosXml({1, 2}),
              QStringLiteral("<ROOT><File  ImpID=\"1\"  /><File  ImpID=\"2\"  /></ROOT>"));
    EXPECT_EQ(clsAppVentasNotaDeDebito::impuestosXml({}), QStringLiteral("<ROOT></ROOT>"));
    EXPECT_EQ(clsAppVentasNotaDeDebito::chequesXml({7, 12}),
              QStringLiteral("<ROOT><File ChequeId=\"7\"   /><File ChequeId=\"12\"   /></ROOT>"));
    EXPECT_EQ(clsAppVentasNotaDeDebito::chequesXml({}), QStringLiteral("<ROOT></ROOT>"));
}
