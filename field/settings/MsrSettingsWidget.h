#pragma once
// The Measure page of the settings screen: the layer property list applied to new measurements
// (with the lists' own editor), the interpolation defaults, the axis of the first line, the
// projection warning, the arm's motion detection levels, the sampling tolerance and the
// on-screen remote. List files are written at once by Add and Edit; everything else on saving.

#include "settings/AbstractSettingsWidget.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QScrollBar;

namespace Kit {
class LineEdit;
}

namespace Field {

class MsrSettingsWidget : public AbstractSettingsWidget {
    Q_OBJECT
public:
    explicit MsrSettingsWidget(QWidget* parent = nullptr);
    ~MsrSettingsWidget() override;

    void load() override;
    bool save() override;
    bool isModified() override;

    const QString& currentListName() const { return m_currentListName; }
    bool closeFlag() const { return m_close; }

    // The text a stored tolerance shows in a unit: one decimal more than the unit's lengths.
    static QString toleranceText(double mm, int unit);
    // The sampling level of a stored tolerance, halves going up; not limited.
    static int samplingLevel(double tolerance);

    // The form ("MsrSettingsWidgetClass").
    QScrollArea* scrollArea = nullptr;
    QWidget* scrollAreaWidgetContents = nullptr;
    QGroupBox* defaultLayerGroup = nullptr;
    QCheckBox* defaultLayerApplyMsrCheck = nullptr;
    QComboBox* defaultLayerNamesCombo = nullptr;
    QPushButton* defaultLayerAddButton = nullptr;
    QPushButton* defaultLayerEditButton = nullptr;
    QGroupBox* interpolationGroup = nullptr;
    QLabel* toleranceLabel = nullptr;
    Kit::LineEdit* toleranceEdit = nullptr;
    QLabel* toleranceUnitsLabel = nullptr;
    QLabel* maxArcRadLabel = nullptr;
    Kit::LineEdit* maxArcRadEdit = nullptr;
    QLabel* maxArcRadUnitsLabel = nullptr;
    QRadioButton* interpolStandardRadio = nullptr;
    QRadioButton* interpolTangentRadio = nullptr;
    QGroupBox* axisGroupBox = nullptr;
    QCheckBox* alongYAxisCheck = nullptr;
    QGroupBox* projectionCheckGroupBox = nullptr;
    QCheckBox* projectionCheck = nullptr;
    QGroupBox* motionDetectionGroupBox = nullptr;
    QCheckBox* inclinationChangeCheckBox = nullptr;
    QScrollBar* inclinationChangeScrollBar = nullptr;
    QLabel* inclinationChangeLabel = nullptr;
    QCheckBox* hitDetectionCheckBox = nullptr;
    QScrollBar* hitDetectionScrollBar = nullptr;
    QLabel* hitDetectionLabel = nullptr;
    QGroupBox* samplingToleranceGroup = nullptr;
    QScrollBar* samplingToleranceScrollbar = nullptr;
    QLabel* samplingToleranceLabel = nullptr;
    QGroupBox* onScreenRemoteGroup = nullptr;
    QCheckBox* onScreenRemoteCheck = nullptr;

public slots:
    void updateFields();
    void on_defaultLayerNamesCombo_currentIndexChanged(const QString& name);
    void on_defaultLayerAddButton_clicked();
    void on_defaultLayerEditButton_clicked();
    void onUpdateInclinationChangeLabel();
    void onUpdateHitDetectionLabel();
    void on_samplingToleranceScrollbar_valueChanged(int level);

protected:
    void changeEvent(QEvent* event) override;

private:
    void setupUi();
    void retranslateUi();
    void report(bool emitClose);
    void refill();
    // The list names of the folder, in its order.
    static QStringList folderListNames();
    // The typed length in millimetres; none (after the page's message) for a text that is not a
    // positive number.
    bool typedLength(Kit::LineEdit* edit, const char* message, double& mm);

    QString m_currentListName;
    QStringList m_listNames;
    bool m_refilling = false;
    bool m_close = false;
    bool m_applyInMsr = true;
    bool m_tangential = false;
    bool m_alongYAxis = false;
    bool m_onScreenRemote = false;
    bool m_projectionCheck = true;
};

} // namespace Field
