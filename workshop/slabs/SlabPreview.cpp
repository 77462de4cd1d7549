/*
 * Shows one slab, or a picture in its place, in a frame and on request over the whole screen.
 * setSlab and setPixmap replace each other's content, so at most one of the two is set, and
 * painting goes through the helpers of SlabPainter. For full screen the frame passes its slab, or
 * one fetched from the slab source, together with the picture to a modal dialog, which falls back
 * to the picture when it gets no slab.
 */
#include "workshop/slabs/SlabPreview.h"

#include <algorithm>
#include <optional>

#include <QtCore/QTimer>
#include <QtGui/QIcon>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QDialog>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include "workshop/nesting/model/Slab.h"
#include "workshop/slabs/SlabPainter.h"

namespace SlabInventoryModule {

namespace {

// How long the full-screen view tells how to leave it.
constexpr int kHintMs = 3000;
// Up to the thumbnail's height the preview keeps the thumbnail's 3 : 2 shape.
constexpr int kShapeHeightLimit = kThumbnailHeight;

// Paints the slab it points at, which must outlive the dialog, or else its own copy of the pixmap.
// A click accepts it; Escape is handled by QDialog.
class FullScreenDialog : public QDialog {
public:
    FullScreenDialog(QWidget* parent, const Tqn::Slab* slab, QPixmap pixmap)
        : QDialog(parent)
        , m_slab(slab)
        , m_pixmap(std::move(pixmap))
        , m_hintTimer(new QTimer(this))
    {
        m_hintTimer->setSingleShot(true);
        m_hintTimer->setInterval(kHintMs);
        // A single-shot timer is no longer active when it times out, so the repaint asked for here
        // leaves the hint out.
        connect(m_hintTimer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    }

    void startHintTimer() { m_hintTimer->start(); }

protected:
    void mousePressEvent(QMouseEvent* /*event*/) override { accept(); }

    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        if (m_slab != nullptr)
            paintSlabInRect(painter, rect(), *m_slab);
        else if (!m_pixmap.isNull())
            drawPixmapCentered(painter, rect(), m_pixmap);
        if (m_hintTimer->isActive())
            drawFullscreenHint(painter, rect(), SlabPreviewFrame::tr("Click or press ESC to exit from fullscreen"));
    }

private:
    const Tqn::Slab* m_slab;
    QPixmap m_pixmap;
    QTimer* m_hintTimer;
};

} // namespace

SlabPreviewFrame::SlabPreviewFrame(QWidget* parent)
    : QFrame(parent)
    , m_fullscreenButton(new QToolButton(this))
{
    m_fullscreenButton->setFocusPolicy(Qt::NoFocus);
    m_fullscreenButton->setWhatsThis(tr("Show the preview of the slab in fullscreen."));
    m_fullscreenButton->setIcon(QIcon(QStringLiteral(":/images/fullscreen.png")));
    m_fullscreenButton->setAutoRaise(true);
    // Stays hidden when the frame is shown, until setFullscreenButtonVisible(true).
    m_fullscreenButton->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_fullscreenButton, 0, Qt::AlignRight | Qt::AlignTop);
    connect(m_fullscreenButton, &QToolButton::clicked, this, &SlabPreviewFrame::onFullscreen);
}

SlabPreviewFrame::~SlabPreviewFrame() = default;

// What the frame shows changes at once: a frame already on the screen paints it anew.
void SlabPreviewFrame::setSlab(const Tqn::Slab* slab)
{
    m_slab = slab;
    m_pixmap = QPixmap();
    update();
}

void SlabPreviewFrame::setPixmap(const QPixmap& pixmap)
{
    m_pixmap = pixmap;
    m_slab = nullptr;
    update();
}

void SlabPreviewFrame::setFullscreenButtonVisible(bool visible)
{
    m_fullscreenButton->setVisible(visible);
}

void SlabPreviewFrame::setSlabSource(SlabSource source)
{
    m_slabSource = std::move(source);
}

void SlabPreviewFrame::onFullscreen()
{
    // Kept for the whole modal run: the dialog only points at it.
    std::optional<Tqn::Slab> sourced;
    // The source is asked only when the frame has no slab of its own, and it runs to its end
    // before the dialog opens.
    if (m_slab == nullptr && m_slabSource)
        sourced = m_slabSource();
    const Tqn::Slab* shown = m_slab;
    // A result whose id and material id are both 0 counts as no slab, and the dialog shows the
    // picture instead.
    if (shown == nullptr && sourced && (sourced->id.item != 0 || sourced->materialId.item != 0))
        shown = &*sourced;
    FullScreenDialog dialog(this, shown, m_pixmap);
    // Full screen from its first showing: a dialog already shown before exec() would not be
    // modal.
    dialog.setWindowState(dialog.windowState() | Qt::WindowFullScreen);
    // Started right before exec(), so the hint's time runs from the opening of the view.
    dialog.startHintTimer();
    dialog.exec();
}

void SlabPreviewFrame::paintEvent(QPaintEvent* event)
{
    {
        // The inner block ends this painter before QFrame opens its own: a widget can have just
        // one active painter at a time. The frame line is then drawn over the content.
        QPainter painter(this);
        if (m_slab != nullptr) {
            painter.fillRect(rect(), Qt::white);
            paintSlabInRect(painter, rect(), *m_slab);
        }
        else if (m_pixmap.width() > 0 && m_pixmap.height() > 0) {
            painter.fillRect(rect(), Qt::white);
            drawPixmapCentered(painter, rect(), m_pixmap);
        }
    }
    QFrame::paintEvent(event);
}

void SlabPreviewFrame::resizeEvent(QResizeEvent* event)
{
    const int height = event->size().height();
    // Changing the minimum width can cause another resize, but one of the width alone, which this
    // test lets pass without setting it again. A height of 120 asks for a width of 180; from 200
    // upwards it stays at 300.
    if (height > 0 && height != event->oldSize().height())
        setMinimumWidth(std::min(height, kShapeHeightLimit) * 3 / 2);
    QFrame::resizeEvent(event);
}

} // namespace SlabInventoryModule
