#pragma once
// The step in which the user fixes the slab's numbered reference points: picked on the slab,
// removed again, or taken all at once from a measured layer.

#include <vector>

#include "sketch/Point.h"
#include "workshop/slabs/creator/CreateSlabWizardPage.h"
#include "workshop/slabs/creator/SlabCreator.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace Tqn {
class Shapes2DWidget;
class Shapes2DZoomWidget;
} // namespace Tqn

namespace SlabInventoryModule {

class SelectReferencePointsPage : public CreateSlabWizardPage {
    Q_OBJECT
public:
    SelectReferencePointsPage(SlabCreator* creator, QWidget* parent = nullptr);
    ~SelectReferencePointsPage() override;

    void saveSettings() override;
    void activate() override;

    Tqn::Shapes2DWidget* view() const { return m_view; }
    QComboBox* measuredLayersComboBox() const { return m_layers; }
    QWidget* measuredLayersWidget() const { return m_layersWidget; }
    QPushButton* addPointButton() const { return m_add; }
    QPushButton* removePointButton() const { return m_remove; }
    QLabel* infoLabel() const { return m_info; }

    // Within this many pixels a click takes a point off.
    static constexpr double kRemovePixels = 7.5;

public slots:
    void on_measuredLayersComboBox_currentIndexChanged(int row);
    void on_addPointButton_clicked();
    void on_removePointButton_clicked();
    void onSlabCreatorStateChanged();

private:
    SlabCreator* m_creator;
    QWidget* m_layersWidget;
    QComboBox* m_layers;
    QPushButton* m_add;
    QPushButton* m_remove;
    QLabel* m_info;
    Tqn::Shapes2DZoomWidget* m_zoom;
    Tqn::Shapes2DWidget* m_view;
};

// The index after the name group that begins at first: the first later layer whose name
// compares greater, letter case ignored (the layers are sorted by name).
size_t layerGroupEnd(const std::vector<SlabCreator::MeasuredLayer>& layers, size_t first);
// The points of the group's chains in order: a closed chain leaves out its repeated start,
// and a chain that begins where the last one ended leaves out the joint.
std::vector<Tqn::Point2D> layerGroupPoints(const std::vector<SlabCreator::MeasuredLayer>& layers, size_t first);

} // namespace SlabInventoryModule
