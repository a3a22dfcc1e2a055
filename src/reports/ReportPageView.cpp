/*
 * Shows a report's pages as one scrolling column of white sheets and paints those the exposed area
 * touches. Page positions are not stored: painting computes them from the page size in
 * millimetres, the zoom and the scroll values, and the current page is read back from the vertical
 * scroll value. A new document or zoom therefore sets the scroll ranges again before the repaint.
 * The view does not own the document, which must stay alive until another one or null is set.
 */
#include "reports/ReportPageView.h"
#include "reports/ReportEngine.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <cmath>

namespace qv::reports {

namespace {
constexpr double kMargin = 10;  // pixels around the pages
constexpr double kGap = 10;     // pixels between two pages
constexpr double kZoomStep = 1.1;
constexpr double kMinZoom = 0.1, kMaxZoom = 8;
} // namespace

ReportPageView::ReportPageView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
    // Qt no longer clears the viewport first, so paintEvent must cover the whole exposed area.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        viewport()->update();
        emit pagesChanged();
    });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { viewport()->update(); });
}

void ReportPageView::setDocument(const ReportDocument* doc)
{
    m_doc = doc;
    if (doc) m_pageMm = doc->pageLayout().fullRect(QPageLayout::Millimeter).size();
    updateScrollBars();
    viewport()->update();
    emit pagesChanged();
}

int ReportPageView::pageCount() const { return m_doc ? m_doc->pageCount() : 0; }

double ReportPageView::pixelsPerMm() const { return viewport()->logicalDpiX() / 25.4 * m_zoom; }

QSizeF ReportPageView::pageSizePixels() const
{
    const double k = pixelsPerMm();
    return QSizeF(m_pageMm.width() * k, m_pageMm.height() * viewport()->logicalDpiY() / 25.4 * m_zoom);
}

double ReportPageView::pageStride() const { return pageSizePixels().height() + kGap; }

int ReportPageView::currentPage() const
{
    const int n = pageCount();
    if (n == 0) return 0;
    // The page under the middle of the view counts as current, and a gap belongs to the page above
    // it. With a stride of 1010, a view 600 high and scroll value 800, the middle is 1090, so page
    // 2.
    const double middle = verticalScrollBar()->value() + viewport()->height() / 2.0 - kMargin;
    return std::clamp(int(std::floor(middle / pageStride())), 0, n - 1) + 1;
}

void ReportPageView::setCurrentPage(int page)
{
    const int n = pageCount();
    if (n == 0) return;
    page = std::clamp(page, 1, n);
    verticalScrollBar()->setValue(int(std::lround((page - 1) * pageStride())));
    emit pagesChanged();
}

void ReportPageView::zoomIn() { setZoom(m_zoom * kZoomStep, CustomZoom); }

void ReportPageView::zoomOut() { setZoom(m_zoom / kZoomStep, CustomZoom); }

void ReportPageView::fitToWidth()
{
    if (m_pageMm.isEmpty()) {
        // Without a page size only the mode is kept; a later resize then does the fitting.
        m_mode = FitToWidth;
        return;
    }
    const double realWidth = m_pageMm.width() * viewport()->logicalDpiX() / 25.4;
    const double available = viewport()->width() - 2 * kMargin;
    setZoom(available > 0 ? available / realWidth : m_zoom, FitToWidth);
}

// A new zoom keeps the point in the middle of the view where it was on its page.
void ReportPageView::setZoom(double zoom, ZoomMode mode)
{
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    m_mode = mode;
    if (zoom == m_zoom) return;
    const double oldStride = pageStride();
    const double middle = verticalScrollBar()->value() + viewport()->height() / 2.0;
    m_zoom = zoom;
    // The new range must be in place first, or the scroll bar would cut the value set next to the
    // old one.
    updateScrollBars();
    // With strides 1010 and 1110, a view 600 high and scroll value 710, the middle moves from 1010
    // to 1110 and the value becomes 810.
    verticalScrollBar()->setValue(int(std::lround(middle * pageStride() / oldStride - viewport()->height() / 2.0)));
    viewport()->update();
    emit pagesChanged();
}

void ReportPageView::updateScrollBars()
{
    const int n = pageCount();
    const QSizeF page = pageSizePixels();
    // Three pages 1000 high need 20 + 3000 + 20 = 3040 pixels; a view 600 high then scrolls from 0
    // to 2440.
    const double height = n ? 2 * kMargin + n * page.height() + (n - 1) * kGap : 0;
    const double width = n ? 2 * kMargin + page.width() : 0;
    QScrollBar* v = verticalScrollBar();
    v->setRange(0, std::max(0, int(std::floor(height)) - viewport()->height()));
    v->setPageStep(viewport()->height());
    v->setSingleStep(20);
    QScrollBar* h = horizontalScrollBar();
    h->setRange(0, std::max(0, int(std::floor(width)) - viewport()->width()));
    h->setPageStep(viewport()->width());
    h->setSingleStep(20);
}

void ReportPageView::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    if (m_mode == FitToWidth) fitToWidth();
    updateScrollBars();
}

void ReportPageView::paintEvent(QPaintEvent* e)
{
    QPainter p(viewport());
    p.fillRect(e->rect(), palette().brush(QPalette::Dark));
    const int n = pageCount();
    if (n == 0) return;
    const QSizeF page = pageSizePixels();
    const double stride = pageStride();
    const int top = verticalScrollBar()->value();
    // A page too wide for the view follows the horizontal scroll bar; a narrower one is centred.
    const double x = page.width() + 2 * kMargin > viewport()->width() ? kMargin - horizontalScrollBar()->value()
                                                                       : (viewport()->width() - page.width()) / 2;
    const int first = std::max(0, int(std::floor((top + e->rect().top() - kMargin) / stride)));
    const int last = std::min(n - 1, int(std::floor((top + e->rect().bottom() - kMargin) / stride)));
    // The document paints in millimetres of whatever device it is given; this one may be an
    // image the view is rendered into instead of the screen.
    const double sx = m_zoom * viewport()->logicalDpiX() / p.device()->logicalDpiX();
    // At zoom 2, a 96 dpi viewport rendered into a 192 dpi image gives a scale of 1.
    const double sy = m_zoom * viewport()->logicalDpiY() / p.device()->logicalDpiY();
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int i = first; i <= last; ++i) {
        const QRectF r(x, kMargin + i * stride - top, page.width(), page.height());
        p.fillRect(r.translated(3, 3), QColor(0, 0, 0, 90));
        p.fillRect(r, Qt::white);
        // Restoring after each page keeps its clip, offset and scale from building up on the next.
        p.save();
        p.setClipRect(r);
        p.translate(r.topLeft());
        p.scale(sx, sy);
        m_doc->paintPage(p, i);
        p.restore();
    }
}

} // namespace qv::reports
