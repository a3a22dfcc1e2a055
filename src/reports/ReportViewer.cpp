#include "reports/ReportViewer.h"
#include "core/Error.h"
#include "core/WindowFit.h"
#include "core/MessageBox.h"
#include "reports/ReportEngine.h"
#include "reports/ReportPageView.h"

#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QPageSetupDialog>
#include <QPrintDialog>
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

    m_preview = new ReportPageView(this);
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
    bar->addSeparator();
    // Every preview closes from its own bar (and with Escape), not only from the title bar.
    addButton(QStringLiteral("cmdVisorCerrar"), QStringLiteral("Cerrar"), [this] { window()->close(); });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, [this] { window()->close(); });
    // Until the reader moves through the pages, the preview keeps to the top of the first one.
    for (QScrollBar* sb : {m_preview->verticalScrollBar(), m_preview->horizontalScrollBar()})
        connect(sb, &QAbstractSlider::actionTriggered, this, [this] { m_atStart = false; });
    for (QToolButton* b : bar->findChildren<QToolButton*>())
        if (b != m_print) connect(b, &QToolButton::clicked, this, [this] { m_atStart = false; });

    connect(m_preview, &ReportPageView::pagesChanged, this, [this] { updatePageLabel(); });
}

ReportViewer::~ReportViewer() = default;

void ReportViewer::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // A report window opens maximised.
    fillScreenWhenMaximised(window());
    showStart();
}

void ReportViewer::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (m_atStart) showStart();
}

// The first page from its top, as wide as the viewer: the preview by itself centres the page,
// which at the width of a screen shows the middle of the page (often blank) first.
void ReportViewer::showStart()
{
    QPointer<ReportViewer> self = this;
    QTimer::singleShot(0, this, [self] {
        if (!self || !self->m_atStart) return;
        self->m_preview->fitToWidth();
        if (self->m_preview->pageCount() > 0) self->m_preview->setCurrentPage(1);
        self->m_preview->verticalScrollBar()->setValue(self->m_preview->verticalScrollBar()->minimum());
        self->m_preview->horizontalScrollBar()->setValue(self->m_preview->horizontalScrollBar()->minimum());
        self->updatePageLabel();
    });
}

void ReportViewer::setDocument(const ReportDocument* doc)
{
    m_doc = doc;
    // The pages are painted from the document as they come into sight.
    m_preview->setDocument(doc);
    m_preview->fitToWidth();
    m_atStart = true;
    showStart();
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
