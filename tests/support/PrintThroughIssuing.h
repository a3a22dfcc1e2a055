#pragma once
// A clerk printing a document from its preview on a pre-printed point of sale, for tests of
// programs that link the report window: while it lives, the preview's issue button is pressed,
// the issuing dialog's Aceptar is pressed twice (the proposal, then the number stored), and the
// print dialog is cancelled (Cancelar in the page set-up) or prints to a PDF, as `imprime` says;
// `impresos` counts the prints that ran.
#include "core/WindowRegistry.h"
#include "reports/ReportViewer.h"

#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>

namespace qvtest {

struct PrintThroughIssuing {
    bool imprime = false;
    int impresos = 0;
    QTemporaryDir salida;

    PrintThroughIssuing()
    {
        qv::reports::ReportViewer::setPrintResponder([this](QPrinter& p) {
            if (!imprime) return false;
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(salida.filePath(QStringLiteral("impreso.pdf")));
            ++impresos;
            return true;
        });
        qv::WindowRegistry::instance().setModalRunner([](QWidget* win) {
            const QString clase = QString::fromLatin1(win->metaObject()->className());
            if (clase == QLatin1String("qv::frmAppShowReportById")) {
                auto* b = win->findChild<QPushButton*>(QStringLiteral("cmdTemp"));
                b->setVisible(true);
                b->click();
            } else if (clase == QLatin1String("qv::frmVentasSetNroFactura")) {
                QPointer<QWidget> d = win;
                auto* aceptar = win->findChild<QPushButton*>(QStringLiteral("Command2"));
                for (int i = 0; i < 2 && d && d->isVisible(); ++i) aceptar->click();
            }
        });
    }
    ~PrintThroughIssuing()
    {
        qv::WindowRegistry::instance().setModalRunner({});
        qv::reports::ReportViewer::setPrintResponder({});
    }
    PrintThroughIssuing(const PrintThroughIssuing&) = delete;
    PrintThroughIssuing& operator=(const PrintThroughIssuing&) = delete;
};

} // namespace qvtest
