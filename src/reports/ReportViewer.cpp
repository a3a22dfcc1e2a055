#include "reports/ReportViewer.h"
#include "core/Error.h"
#include "core/MessageBox.h"
#include "reports/ReportEngine.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv::reports {

namespace {
ReportViewer::PrintResponder& printResponder()
{
    static ReportViewer::PrintResponder r;
    return r;
}
} // namespace

void ReportViewer::setPrintResponder(PrintResponder responder) { printResponder() = std::move(responder); }

ReportViewer::ReportViewer(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("tbrVisor"));
    layout->addWidget(bar);

    m_previewPrinter = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
    m_preview = new QPrintPreviewWidget(m_previewPrinter.get(), this);
    m_preview->setObjectName(QStringLiteral("prvPaginas"));
    layout->addWidget(m_preview, 1);

    auto addButton = [&](const QString& name, const QString& text, auto slot) {
        auto* b = new QToolButton(bar);
        b->setObjectName(name);
        b->setText(text);
        b->setToolTip(text);
        connect(b, &QToolButton::clicked, this, slot);
        bar->addWidget(b);
        return b;
    };
    m_print = addButton(QStringLiteral("cmdVisorImprimir"), QStringLiteral("Imprimir"), [this] { emit printRequested(); });
    addButton(QStringLiteral("cmdVisorPdf"), QStringLiteral("Guardar PDF"), [this] { exportPdf(); });
    bar->addSeparator();
    addButton(QStringLiteral("cmdVisorPrimera"), QStringLiteral("|<"), [this] { m_preview->setCurrentPage(1); });
    addButton(QStringLiteral("cmdVisorAnterior"), QStringLiteral("<"), [this] { m_preview->setCurrentPage(m_preview->currentPage() - 1); });
    addButton(QStringLiteral("cmdVisorSiguiente"), QStringLiteral(">"), [this] { m_preview->setCurrentPage(m_preview->currentPage() + 1); });
    addButton(QStringLiteral("cmdVisorUltima"), QStringLiteral(">|"), [this] { m_preview->setCurrentPage(m_preview->pageCount()); });
    m_pageLabel = new QLabel(bar);
    m_pageLabel->setObjectName(QStringLiteral("lblVisorPagina"));
    bar->addWidget(m_pageLabel);
    bar->addSeparator();
    addButton(QStringLiteral("cmdVisorAcercar"), QStringLiteral("+"), [this] { m_preview->zoomIn(); });
    addButton(QStringLiteral("cmdVisorAlejar"), QStringLiteral("-"), [this] { m_preview->zoomOut(); });
    addButton(QStringLiteral("cmdVisorAncho"), QStringLiteral("Ancho"), [this] { m_preview->fitToWidth(); });

    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
        try {
            if (m_doc) m_doc->print(*printer);
        } catch (const Error&) {
            // A preview that cannot paint stays empty; printing and PDF report their own failures.
        }
    });
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this, [this] { updatePageLabel(); });
}

ReportViewer::~ReportViewer() = default;

void ReportViewer::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // A report window opens maximised. Where nothing maximises it (a desktop without a window
    // manager), it is given the screen's free area itself, never left small in a corner.
    QPointer<QWidget> w = window();
    QTimer::singleShot(0, w, [w] {
        if (!w || !w->isWindow() || !(w->windowState() & Qt::WindowMaximized)) return;
        QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
        if (!screen) return;
        const QRect free = screen->availableGeometry();
        if (w->frameGeometry().width() < free.width() * 9 / 10 || w->frameGeometry().height() < free.height() * 9 / 10)
            w->setGeometry(free);
    });
}

void ReportViewer::setDocument(const ReportDocument* doc)
{
    m_doc = doc;
    if (doc) m_previewPrinter->setPageLayout(doc->pageLayout());
    m_preview->updatePreview();
    m_preview->fitToWidth();
}

void ReportViewer::setEnablePrintButton(bool on)
{
    m_printEnabled = on;
    m_print->setVisible(on);
}

void ReportViewer::updatePageLabel()
{
    m_pageLabel->setText(QStringLiteral(" Página %1 de %2 ").arg(m_preview->currentPage()).arg(m_preview->pageCount()));
}

bool ReportViewer::printReport(QWidget* owner)
{
    if (!m_doc) return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(m_doc->pageLayout());
    printer.setFromTo(1, m_doc->pageCount());
    if (printResponder()) {
        if (!printResponder()(printer)) return false;
    } else {
        QPageSetupDialog setup(&printer, owner);
        if (setup.exec() != QDialog::Accepted) return false;
        QPrintDialog dialog(&printer, owner);
        dialog.setMinMax(1, m_doc->pageCount());
        if (dialog.exec() != QDialog::Accepted) return false;
    }
    const bool range = printer.printRange() == QPrinter::PageRange;
    m_doc->print(printer, range ? printer.fromPage() : 0, range ? printer.toPage() : 0);
    return true;
}

bool ReportViewer::exportPdf()
{
    if (!m_doc) return false;
    // The report's title is the proposed file name.
    QString nombre = window()->windowTitle().trimmed();
    nombre.replace(QRegularExpression(QStringLiteral("[^\\w .-]+")), QStringLiteral("_"));
    if (nombre.isEmpty()) nombre = QStringLiteral("informe");
    const QString path = getSaveFileName(this, QStringLiteral("Guardar como PDF"), nombre + QStringLiteral(".pdf"),
                                         QStringLiteral("Documentos PDF (*.pdf)"));
    if (path.isEmpty()) return false;
    try {
        m_doc->writePdf(path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? path : path + QStringLiteral(".pdf"));
    } catch (const Error& e) {
        MsgBox(e.description(), vbCritical);
        return false;
    }
    return true;
}

} // namespace qv::reports
