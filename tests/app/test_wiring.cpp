// After registerAllWindows (what main() calls), nothing a window reaches through a hook, a
// module-installed factory or the window registry is missing. The hooks are emptied first, so
// only the program's own registration can fill them.
#include "SourceScan.h"
#include "app/AllWindows.h"
#include "core/WindowRegistry.h"
#include "reports/ReportHooks.h"
#include "sales/einvoicing/ImportarFacAfip.h"
#include "sales/issuing/IssuingBranches.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>
#include <map>

using namespace qv;

namespace {

void registerLikeTheProgram()
{
    reports::reportPrintHooks() = reports::ReportPrintHooks();
    WindowRegistry::instance().clear();
    registerAllWindows();
}

TEST(Wiring, EveryReportPrintHookIsSetByTheProgramsRegistration)
{
    registerLikeTheProgram();
    const reports::ReportPrintHooks& h = reports::reportPrintHooks();
    const std::pair<const char*, bool> hooks[] = {
        {"issueDocument", bool(h.issueDocument)},
        {"numberDeliveryNote", bool(h.numberDeliveryNote)},
        {"loadSalesOrder", bool(h.loadSalesOrder)},
        {"requestOrderAuthorisation", bool(h.requestOrderAuthorisation)},
        {"stampSalesOrder", bool(h.stampSalesOrder)},
        {"stampSalesInvoice", bool(h.stampSalesInvoice)},
        {"stampSalesDebitNote", bool(h.stampSalesDebitNote)},
        {"stampSalesCreditNote", bool(h.stampSalesCreditNote)},
        {"customerDebt", bool(h.customerDebt)},
        {"checkCustomer", bool(h.checkCustomer)},
        {"barcodeWSFEv1", bool(h.barcodeWSFEv1)},
        {"qrWSFEv1", bool(h.qrWSFEv1)},
        {"purchaseOrderBranch", bool(h.purchaseOrderBranch)},
        {"openCollection", bool(h.openCollection)},
    };
    static_assert(sizeof(reports::ReportPrintHooks) == std::size(hooks) * sizeof(h.openCollection),
                  "a hook was added to ReportPrintHooks: list it here");
    for (const auto& [name, set] : hooks) EXPECT_TRUE(set) << name << " is set by no module";
}

TEST(Wiring, EveryModuleInstalledPieceOfTheIssuingIsSet)
{
    registerLikeTheProgram();
    for (int clase : {1, 2, 3}) EXPECT_TRUE(bool(importadorAfip(clase))) << "no import of document class " << clase;
    EXPECT_NE(issuing::makeElectronicIssuer(), nullptr);
    for (int marca : {1, 2, 3}) EXPECT_NE(issuing::makeFiscalPrinter(marca), nullptr) << "no driver of brand " << marca;
}

// Every window class a window opens by name (a literal "frm..." naming a form of the program, one
// that has its own header) is registered. The single-document supplier payment is built but left
// unregistered on purpose: its save would store nothing.
TEST(Wiring, EveryWindowOpenedByNameIsRegistered)
{
    registerLikeTheProgram();
    const QSet<QString> unregisteredOnPurpose{QStringLiteral("frmCompraCargarPago")};
    const std::vector<qvtest::SourceFile> sources = qvtest::programSources();
    QSet<QString> forms;
    for (const qvtest::SourceFile& f : sources)
        if (f.path.endsWith(QLatin1String(".h"))) forms << QFileInfo(f.path).completeBaseName();
    ASSERT_GT(forms.size(), 200) << "the program's headers were not found (QV_SOURCE_DIR)";
    static const QRegularExpression literal(QStringLiteral(R"re("(frm[A-Za-z0-9_]+)")re"));
    std::map<QString, QString> named; // class -> first place
    for (const qvtest::SourceFile& f : sources)
        for (auto it = literal.globalMatch(f.code); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (forms.contains(m.captured(1)) && !named.count(m.captured(1)))
                named[m.captured(1)] = QStringLiteral("%1:%2").arg(f.path).arg(f.lineOf(m.capturedStart()));
        }
    ASSERT_GT(named.size(), 150u);
    const WindowRegistry& reg = WindowRegistry::instance();
    for (const auto& [cls, where] : named) {
        if (unregisteredOnPurpose.contains(cls)) {
            EXPECT_FALSE(reg.isRegistered(cls)) << cls.toStdString() << " is registered now: take it out of the list";
            continue;
        }
        EXPECT_TRUE(reg.isRegistered(cls)) << where.toStdString() << " names " << cls.toStdString()
                                           << ", which no module registers";
    }
}

// The signals a window class declares are for its opener (a chooser's choice, a finished move):
// each window that opens the class by name connects every one of them, or the choice reaches
// nobody. Openers that connect nothing on purpose are named with why.
TEST(Wiring, EveryOpenerConnectsTheSignalsOfTheWindowItOpens)
{
    // "opener file|window class|signal": left unconnected on purpose, or by a mend still due.
    const QSet<QString> unconnectedOnPurpose{
    };
    const std::vector<qvtest::SourceFile> sources = qvtest::programSources();
    static const QRegularExpression signalsBlock(QStringLiteral(R"re((?:signals|Q_SIGNALS)\s*:([^}]*?)(?=\b(?:public|protected|private)\b|\};))re"));
    static const QRegularExpression signalName(QStringLiteral(R"re(\bvoid\s+(\w+)\s*\()re"));
    std::map<QString, QStringList> declared; // window class -> its signals
    for (const qvtest::SourceFile& f : sources) {
        const QString cls = QFileInfo(f.path).completeBaseName();
        if (!f.path.endsWith(QLatin1String(".h")) || !cls.startsWith(QLatin1String("frm"))) continue;
        for (auto b = signalsBlock.globalMatch(f.code); b.hasNext();)
            for (auto m = signalName.globalMatch(b.next().captured(1)); m.hasNext();) declared[cls] << m.next().captured(1);
    }
    ASSERT_FALSE(declared.empty()) << "no window declares a signal: the scan found no header";
    int openers = 0;
    for (const auto& [cls, sigs] : declared) {
        const QRegularExpression opening(QStringLiteral(R"re(\b(?:open|create|shared|openWindow)\s*\(\s*(?:QStringLiteral\s*\()?"%1")re").arg(cls));
        for (const qvtest::SourceFile& f : sources) {
            const QString base = QFileInfo(f.path).completeBaseName();
            if (base == cls || !f.code.contains(opening)) continue;
            ++openers;
            for (const QString& sig : sigs) {
                if (unconnectedOnPurpose.contains(f.path + QLatin1Char('|') + cls + QLatin1Char('|') + sig)) continue;
                const bool connected = f.code.contains(QStringLiteral("::") + sig) || f.code.contains(QStringLiteral("SIGNAL(") + sig);
                EXPECT_TRUE(connected) << f.path.toStdString() << " opens " << cls.toStdString() << " and does not connect its signal "
                                       << sig.toStdString() << ": what the window hands back reaches nobody";
            }
        }
    }
    EXPECT_GT(openers, 0);
}

} // namespace
