#pragma once
// The preview of one slab in the slab details, the creator's pages and the slab dialogs: the
// slab drawn to fit, or a picture (such as the stored thumbnail), with a button that shows it
// full screen.

#include <functional>

#include <QtGui/QPixmap>
#include <QtWidgets/QFrame>

#include "workshop/nesting/model/forward.h"

class QToolButton;

namespace SlabInventoryModule {

// Gives the full slab (with its photograph) when the full-screen view opens on a frame that
// only shows a picture; the slab module fills it from the slab database.
using SlabSource = std::function<Tqn::Slab()>;

class SlabPreviewFrame : public QFrame {
    Q_OBJECT

public:
    explicit SlabPreviewFrame(QWidget* parent = nullptr);
    ~SlabPreviewFrame() override;

    // Shows the slab, which must outlive its display, and clears the picture; null shows
    // nothing. The owner calls update() after a change.
    void setSlab(const Tqn::Slab* slab);
    // Shows the picture and clears the slab.
    void setPixmap(const QPixmap& pixmap);
    void setFullscreenButtonVisible(bool visible);
    void setSlabSource(SlabSource source);

    const Tqn::Slab* slab() const { return m_slab; }
    const QPixmap& pixmap() const { return m_pixmap; }

public slots:
    // Runs the full-screen view modally until a click or Escape closes it.
    void onFullscreen();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* m_fullscreenButton = nullptr;
    const Tqn::Slab* m_slab = nullptr;
    QPixmap m_pixmap;
    SlabSource m_slabSource;
};

} // namespace SlabInventoryModule
