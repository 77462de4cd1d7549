#pragma once
// The display settings page: which parts of the measurement the drawing view draws, the line
// thickness and the look of dimensions. The window fills it on entry; OK stores the dimension
// settings, applies the display flags to the drawing view and goes back to the page before;
// Cancel goes back without any change.

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace Kit {
class LineEdit;
}

namespace FieldShell {

class Tracelon8_3D;

// The flags the drawing view shows the frame on entry.
struct ViewModeFlags {
    bool rawData = false;
    bool zLines = false;
    bool compensatedContour = true;
    bool elemPoints = false;
    bool openElems = false;
    bool origin = false;
    bool mchOrigin = false;
    bool dimensions = false;
    bool ctProfiles = false;
    bool identifyFirstContour = false;
};

class ViewModeFrame : public QWidget {
    Q_OBJECT
public:
    explicit ViewModeFrame(QWidget* parent = nullptr);
    ~ViewModeFrame() override;

    // Fills the page from the settings and the view's flags; the owner is the window to return
    // to, which has pushed the page it leaves.
    void init(bool offerIdentifyFirstContour, const ViewModeFlags& flags, Tracelon8_3D* owner);
    // Hides the dimension look for good: the workshop program decides it.
    void hideDimensionParams();
    void setDimColor(const QColor& color);
    QColor dimColor() const { return m_dimColor; }
    // "0", "1", "2", and "Fractions" for the inch and foot units.
    void fillDecimalsCombo();

    QVBoxLayout* vboxLayout = nullptr;
    QGroupBox* displayGroup = nullptr;
    QGridLayout* gridLayout = nullptr;
    QLabel* lineThickLabel = nullptr;
    Kit::LineEdit* lineThickEdit = nullptr;
    QCheckBox* compensatedCheck = nullptr;
    QCheckBox* elemPtsCheck = nullptr;
    QCheckBox* openElemCheck = nullptr;
    QCheckBox* rawDataCheck = nullptr;
    QCheckBox* showDimensionsCheck = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* dimColorLabel = nullptr;
    QPushButton* dimColorButton = nullptr;
    QLabel* dimFontSizeLabel = nullptr;
    Kit::LineEdit* dimFontSizeEdit = nullptr;
    QLabel* dimArrowSizeLabel = nullptr;
    Kit::LineEdit* dimArrowSizeEdit = nullptr;
    QLabel* dimDecimalsLabel = nullptr;
    QComboBox* dimDecimalsCombo = nullptr;
    QCheckBox* showCtProfilesCheck = nullptr;
    QCheckBox* showOriginCheck = nullptr;
    QCheckBox* showMchOriginCheck = nullptr;
    QCheckBox* showZeroPlaneCheck = nullptr;
    QCheckBox* dropLinesCheck = nullptr;
    QCheckBox* identifyFirstContour = nullptr;
    QCheckBox* showLeapCheck = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QComboBox* leapFrogCombo = nullptr;
    QHBoxLayout* hboxLayout = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

signals:
    void dimParamsChanged();

public slots:
    void on_dimColorButton_clicked();
    void on_okButton_clicked();
    void on_cancelButton_clicked();
    void on_rawDataCheck_stateChanged(int state);
    void on_compensatedCheck_stateChanged(int state);
    void on_showLeapCheck_stateChanged(int state);

protected:
    void changeEvent(QEvent* event) override;

private:
    void setupUi();
    void retranslateUi();
    Tracelon8_3D* mainWindow() const;
    void leave();

    Tracelon8_3D* m_owner = nullptr;
    QColor m_dimColor { 255, 0, 0 };
};

} // namespace FieldShell
