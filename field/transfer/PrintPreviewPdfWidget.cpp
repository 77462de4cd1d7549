/*
 * Paints the pages of a borrowed generator and turns page choices and mouse drags into a page
 * number or a vertical offset. The offset is 0 or negative and shifts the painter, not the widget,
 * so the widget stays one page tall while the pages pass through it. Signals tell the frame which
 * page was entered and whether the ends of the report are in view.
 */
#include "transfer/PrintPreviewPdfWidget.h"

#include "report/PdfGenerator.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

#include <algorithm>

namespace FieldTransfer {

namespace {
namespace preview_widget {

// The gap the generator leaves below each page of a stacked preview.
constexpr int kPageGap = 10;

} // namespace preview_widget
} // namespace

PrintPreviewPdfWidget::PrintPreviewPdfWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PrintPreviewPdfWidgetClass"));
    resize(330, 300);
}

PrintPreviewPdfWidget::~PrintPreviewPdfWidget() = default;

void PrintPreviewPdfWidget::setGenerator(Tqn::PdfGenerator* generator, int pages)
{
    m_generator = generator;
    m_pages = pages;
    update();
}

int PrintPreviewPdfWidget::pageCount() const
{
    if (!m_generator)
        return 0;
    // The limit given to setGenerator can lower the generator's own count but not raise it.
    const int all = std::max(m_generator->pageCount(), 0);
    return m_pages < 0 ? all : std::min(m_pages, all);
}

int PrintPreviewPdfWidget::parentHeight() const
{
    return parentWidget() ? parentWidget()->height() : height();
}

void PrintPreviewPdfWidget::setPage(int page)
{
    using preview_widget::kPageGap;
    if (m_mode == WholePage) {
        m_pageToDraw = page;
    }
    else {
        // With pages 1018 tall, page 2 lies at -2 * 1028 = -2056.
        m_offset = -page * (height() + kPageGap);
        emit showTopBorder(m_offset == 0);
    }
    m_currentPage = page;
    emit pageEntered(page);
    update();
}

void PrintPreviewPdfWidget::paintEvent(QPaintEvent*)
{
    if (!m_generator)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (pageCount() > 0) {
        painter.translate(0, m_offset);
        (void)m_generator->generate(m_pageToDraw, &painter);
    }
    else {
        painter.drawText(
            rect(), Qt::AlignCenter | Qt::TextWordWrap, tr("Preview not available.\nCreate at least one sketch."));
    }
}

void PrintPreviewPdfWidget::mousePressEvent(QMouseEvent* event)
{
    m_dragging = true;
    m_lastPosition = event->position().toPoint();
    QWidget::mousePressEvent(event);
}

void PrintPreviewPdfWidget::mouseMoveEvent(QMouseEvent* event)
{
    using preview_widget::kPageGap;
    if (!m_dragging || m_mode != Scroll) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const QPoint position = event->position().toPoint();
    const int pages = m_pageToDraw == -1 ? pageCount() : 1;
    const int step = height() + kPageGap;
    // A report shorter than the frame has nowhere to move to.
    const int lowest = std::min(parentHeight() - pages * step - kPageGap, 0);
    m_offset = std::clamp(m_offset + position.y() - m_lastPosition.y(), lowest, 0);
    emit showBottomBorder(m_offset == lowest);
    emit showTopBorder(m_offset == 0);
    if (height() > 0) {
        // The page in the middle of the frame counts as entered. At offset -1500 with the same
        // sizes this is 1.46 + 0.44 = 1.90, so page 1; at -1700 it is 2.10, so page 2.
        const double at = -double(m_offset) / step + 0.5 * parentHeight() / height();
        if (at >= 0.0 && at <= pages && int(at) != m_currentPage) {
            m_currentPage = int(at);
            emit pageEntered(m_currentPage);
        }
    }
    // Stored even when the offset was held at an end, so that the pages follow at once when the
    // drag turns back.
    m_lastPosition = position;
    update();
}

void PrintPreviewPdfWidget::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

} // namespace FieldTransfer
