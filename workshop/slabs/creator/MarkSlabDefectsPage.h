#pragma once
// The "Mark defects" step: defects drawn in the defect widget, and closed measured contours
// ticked in a list. The page keeps the ticks and the creator's defects in step: a ticked
// contour is a defect with that contour as its source.

#include <memory>

#include "workshop/slabs/creator/CreateSlabWizardPage.h"

class QFrame;
class QListWidget;
class QListWidgetItem;

namespace SlabInventoryModule {

class DrawSlabDefectsWidget;
class SlabCreator;

class MarkSlabDefectsPage : public CreateSlabWizardPage {
    Q_OBJECT
public:
    MarkSlabDefectsPage(SlabCreator* creator, QWidget* parent = nullptr);
    ~MarkSlabDefectsPage() override;

    void activate() override;

    DrawSlabDefectsWidget* defectsWidget() const;
    QListWidget* layerListWidget() const;
    QFrame* measuredFrame() const;

    // The list row's data role that holds the layer's index.
    static constexpr int kLayerRole = Qt::UserRole + 1;

public slots:
    void on_layerListWidget_itemChanged(QListWidgetItem* item);

private:
    class Impl;

    SlabCreator* m_creator;
    std::unique_ptr<Impl> m_impl;
};

} // namespace SlabInventoryModule
