#pragma once
// The step in which the slab's shape comes from a file: a measurement (".tqn8") or a DXF
// drawing. Every contour of the file is listed under its layer's name; the user picks the
// slab outline and, for a measurement, the contour whose four points are the target points.
// What is picked goes straight into the creator.

#include <QtGui/QColor>

#include <functional>
#include <vector>

#include "sketch/CompositeCurve2D.h"

#include "workshop/slabs/creator/CreateSlabWizardPage.h"

class QComboBox;
class QGroupBox;
class QLabel;

namespace Workshop {
class BrowseExternalFileWidget;
}

namespace SlabInventoryModule {

class SlabCreator;

class SelectMeasuredSlabPage : public CreateSlabWizardPage {
    Q_OBJECT
public:
    // File types: bit 0 measurements, bit 1 DXF drawings.
    enum FileTypes { Measurements = 1, DxfDrawings = 2 };
    static constexpr int kTargetPointCount = 4;

    SelectMeasuredSlabPage(SlabCreator* creator, int fileTypes, bool useTargetPoints, QWidget* parent = nullptr);
    ~SelectMeasuredSlabPage() override;

    void loadSettings() override;
    void saveSettings() override;
    QString incompleteMessage() override;

    // The millimetres per drawing unit of a DXF that names none; by default the user is asked.
    void setUnitsQuestion(std::function<double(const QString& question)> ask) { m_askUnits = std::move(ask); }
    // The browse widget's check: empty when the file reads.
    static QString checkFile(const QString& path);

    Workshop::BrowseExternalFileWidget* browseWidget() const { return m_browse; }
    QComboBox* contourComboBox() const { return m_contour; }
    QComboBox* targetPointsComboBox() const { return m_targets; }
    QLabel* contourWarningLabel() const { return m_contourWarning; }
    QLabel* targetPointsWarningLabel() const { return m_targetsWarning; }
    QWidget* previewWidget() const { return m_preview; }

public slots:
    void onFileChanged(const QString& path);
    void on_contourComboBox_currentIndexChanged(int row);
    void on_targetPointsComboBox_currentIndexChanged(int row);

private:
    void fill(QComboBox* box, const QString& none);
    void showWarning(QLabel* icon, QLabel* text, bool visible);

    SlabCreator* m_creator;
    bool m_useTargetPoints;
    std::function<double(const QString&)> m_askUnits;
    Workshop::BrowseExternalFileWidget* m_browse;
    QLabel* m_contourLabel;
    QComboBox* m_contour;
    QLabel* m_contourIcon;
    QLabel* m_contourWarning;
    QLabel* m_targetsLabel;
    QComboBox* m_targets;
    QLabel* m_targetsIcon;
    QLabel* m_targetsWarning;
    QGroupBox* m_previewGroup;
    QWidget* m_preview;
};

// The points of a chain: every element's start, then the last element's end.
std::vector<Tqn::Point2D> chainPoints(const Tqn::CompositeCurve2D& chain);
// Entry i's colour: Qt's global colours from red on, twelve in turn.
QColor layerColour(size_t index);

} // namespace SlabInventoryModule
