// Mobile order files before they reach the server: the customer taken from the name, the XML
// checks (document type and entities refused, well-formedness, size cap) and the text sent.
#include "sales/orders/MobileOrderFile.h"

#include <gtest/gtest.h>

using namespace qv;

TEST(ArchivoMovil, CustomerIsTheWholeNumberBeforeTheFirstUnderscore)
{
    // An id of 0 means no customer was found. The digits must run unbroken up to the underscore,
    // so 7a fails; 12345678901 does not fit a 32-bit int, and leading zeros are dropped.
    const struct {
        const char* name;
        int id;
    } cases[] = {{"77_a_b.xml", 77}, {"1_pedido.xml", 1}, {"_1.xml", 0}, {"7a_x.xml", 0}, {"pedido.xml", 0},
                 {"-3_x.xml", 0}, {"12345678901_x.xml", 0}, {"0012_x.xml", 12}};
    for (const auto& c : cases) EXPECT_EQ(mobile::customerFromName(QString::fromLatin1(c.name)), c.id) << c.name;
}

TEST(ArchivoMovil, OnlyAWellFormedRootDocumentWithoutDoctypePasses)
{
    EXPECT_EQ(mobile::checkXml("<?xml version=\"1.0\"?><ROOT><File CodProd=\"A\" Cantidad=\"1\"/></ROOT>"), QString());
    // An empty answer from checkXml means accepted; here a reason must come back. The last text
    // has no doctype, yet its entity is undeclared, so it is not well-formed.
    const char* refused[] = {
        "<?xml version=\"1.0\"?><!DOCTYPE ROOT [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><ROOT>&x;</ROOT>",
        "<!DOCTYPE ROOT [<!ENTITY a \"aaaa\">]><ROOT>&a;</ROOT>",
        "<ROOT><File CodProd=\"A\"></ROOT>",
        "<OTRO/>",
        "",
        "<ROOT>&desconocida;</ROOT>",
    };
    for (const char* x : refused) EXPECT_NE(mobile::checkXml(x), QString()) << x;
    // The padding alone fills the cap and the tags add 13 bytes. The document is otherwise
    // well-formed, so size is what refuses it.
    QByteArray grande = "<ROOT>" + QByteArray(mobile::kMaxFileBytes, ' ') + "</ROOT>";
    EXPECT_EQ(mobile::checkXml(grande), QStringLiteral("archivo demasiado grande"));
}

TEST(ArchivoMovil, TextEndsEveryLineWithCrLf)
{
    EXPECT_EQ(mobile::fileText("<ROOT>\n<File/>\n</ROOT>"), QStringLiteral("<ROOT>\r\n<File/>\r\n</ROOT>\r\n"));
    // An existing CRLF is kept, neither doubled nor followed by another.
    EXPECT_EQ(mobile::fileText("<ROOT/>\r\n"), QStringLiteral("<ROOT/>\r\n"));
    EXPECT_EQ(mobile::fileText("<R a=\"\xe1\"/>"), QStringLiteral("<R a=\"\u00e1\"/>\r\n")); // Latin-1 bytes
    // The same letter as UTF-8 gives the same text; a lone E1 byte is invalid UTF-8.
    EXPECT_EQ(mobile::fileText("<R a=\"\xc3\xa1\"/>"), QStringLiteral("<R a=\"\u00e1\"/>\r\n"));
}
