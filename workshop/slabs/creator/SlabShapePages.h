#pragma once
// The first step of a slab made from its size alone (a rectangle of length by width, whose
// corners are also the picture's target points) and the one step of a slab made from a
// pattern picture (a rectangle with the picture fitted into it or repeated at a resolution).
// Lengths are millimetres; the edits show the display unit. A size that is no finite number
// or larger than kMaxSlabSize is no size at all.

#include <QtCore/QString>

#include "base/text/ValueFormatter.h"
#include "sketch/CompositeCurve2D.h"
#include "workshop/slabs/creator/CreateSlabWizardPage.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Tqn {
class ValueEdit;
}

namespace SlabInventoryModule {

class BrowseImageWidget;
class SlabCreator;

// 100 m: no slab is larger, and a bigger number is a typing error (or "inf").
inline constexpr double kMaxSlabSize = 100000.0;

// The closed rectangle (0, W) -> (L, W) -> (L, 0) -> (0, 0) -> (0, W) of straight segments.
Tqn::CompositeCurve2D slabRectangle(double length, double width);

class CreateRectangularSlabPage : public CreateSlabWizardPage {
    Q_OBJECT
public:
    CreateRectangularSlabPage(SlabCreator* creator, QWidget* parent = nullptr);
    ~CreateRectangularSlabPage() override;

    void loadSettings() override;
    void saveSettings() override;
    QString incompleteMessage() override;

    QLineEdit* lengthEdit() const { return m_length; }
    QLineEdit* widthEdit() const { return m_width; }
    QLabel* lengthUnitLabel() const { return m_lengthUnit; }
    QGroupBox* previewGroup() const { return m_previewGroup; }
    const Tqn::CompositeCurve2D& rectangle() const { return m_rectangle; }

public slots:
    void updateCurve();

private:
    SlabCreator* m_creator;
    Tqn::CompositeCurve2D m_rectangle;
    QLineEdit* m_length;
    QLineEdit* m_width;
    QLabel* m_lengthUnit;
    QLabel* m_widthUnit;
    QGroupBox* m_previewGroup;
};

class CreatePatternSlabPage : public CreateSlabWizardPage {
    Q_OBJECT
public:
    CreatePatternSlabPage(SlabCreator* creator, QWidget* parent = nullptr);
    ~CreatePatternSlabPage() override;

    void loadSettings() override;
    void saveSettings() override;
    QString incompleteMessage() override;

    Tqn::ValueEdit* lengthEdit() const { return m_length; }
    Tqn::ValueEdit* widthEdit() const { return m_width; }
    Tqn::ValueEdit* resolutionEdit() const { return m_resolution; }
    QLabel* resolutionUnitLabel() const { return m_resolutionUnit; }
    BrowseImageWidget* browseWidget() const { return m_browse; }
    QWidget* scaleWidget() const { return m_scale; }
    QRadioButton* fitToSlabRadio() const { return m_fit; }
    QRadioButton* repeatRadio() const { return m_repeat; }
    QPushButton* fromDimensionsButton() const { return m_fromDimensions; }
    QGroupBox* previewGroup() const { return m_previewGroup; }
    const SlabCreator* creator() const { return m_creator; }

public slots:
    void onFileChanged();
    void onFitToSlabChanged();
    void on_fromDimensionsButton_clicked();
    void updateSlabContour();
    void updateSlabImage();

private:
    // The edit holds a finite value within its bounds.
    static bool holdsValue(const Tqn::ValueEdit& edit);

    SlabCreator* m_creator;
    Tqn::ValueFormatter m_formatter;
    Tqn::ValueEdit* m_length;
    Tqn::ValueEdit* m_width;
    Tqn::ValueEdit* m_resolution;
    QLabel* m_resolutionUnit;
    BrowseImageWidget* m_browse;
    QWidget* m_scale;
    QRadioButton* m_fit;
    QRadioButton* m_repeat;
    QPushButton* m_fromDimensions;
    QGroupBox* m_previewGroup;
};

} // namespace SlabInventoryModule
