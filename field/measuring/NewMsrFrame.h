#pragma once
// The settings page of a new measurement: pen, projection, open or closed contours and the
// compensation side. The main window resets it when it shows the page afresh, hands it the
// projection offer of each measuring module, and on start lets it write the choices into the
// new measurement; the choices are remembered for the next one.

#include <QtWidgets/QFrame>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "measuring/ProjectionChoice.h"
#include "measuring/ProjectionGroupForm.h"
#include "projects/DeviceAccess.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QStackedWidget;
class QWidget;

namespace Tqn::Ipc {
class ServiceProxies;
}
namespace TqnSD {
class MsrCalib;
class MsrDataModel;
} // namespace TqnSD

namespace FieldMeasuring {

inline constexpr char kPlaneOffsetKey[] = "NewFilePlaneOffset";

class NewMsrFrame : public QFrame {
    Q_OBJECT
public:
    explicit NewMsrFrame(QWidget* parent = nullptr);
    ~NewMsrFrame() override;

    void setServiceProxies(Tqn::Ipc::ServiceProxies* proxies);
    // Absent, the pen list stays empty and a start is refused.
    void setDevice(FieldProjects::DeviceAccess device);

    // A fresh page: pens, contour, compensation and offset from the settings, the offer, then
    // the stored projection.
    void resetFromSettings(const ProjectionOptions& options);
    // Another module's offer; the choice stays where the offer still has it.
    void changeProjectionOptions(const ProjectionOptions& options);
    // The combo's kind (-1 when it is empty) and the chosen plane mode (kNoPlaneMode for none).
    int32_t projectionKind() const;
    TqnSD::PlaneMode planeMode() const;
    const ProjectionOptions& options() const { return m_options; }
    bool offsetPlane() const { return m_offsetPlane; }

    // Writes the choices into a new measurement the caller owns. A missing pen, no plane
    // definition or a declined inclinometer warning is shown and leaves the measurement and the
    // settings untouched (false).
    bool applyToModel(TqnSD::MsrDataModel& model);

    // The form ("NewMsrFrameClass").
    QGroupBox* penGroup = nullptr;
    QComboBox* pointerCombo = nullptr;
    QGroupBox* projectionGroup = nullptr;
    QComboBox* projectionComboBox = nullptr;
    QStackedWidget* projectionStackedWidget = nullptr;
    QWidget* pageSinglePlane = nullptr;
    QWidget* pageMultiplePlanes = nullptr;
    QWidget* page3D = nullptr;
    QLabel* label = nullptr;
    QLabel* label_2 = nullptr;
    QRadioButton* firstContourRadio1 = nullptr;
    QWidget* zLevelWidget1 = nullptr;
    QCheckBox* zLevelCheckBox1 = nullptr;
    QRadioButton* averagePlaneRadio1 = nullptr;
    QRadioButton* horizontalPlaneRadio1 = nullptr;
    QRadioButton* verticalPlaneRadio1 = nullptr;
    QRadioButton* firstContourRadio2 = nullptr;
    QWidget* zLevelWidget2 = nullptr;
    QCheckBox* zLevelCheckBox2 = nullptr;
    QRadioButton* averagePlaneRadio2 = nullptr;
    QRadioButton* horizontalPlaneRadio2 = nullptr;
    QRadioButton* verticalPlaneRadio2 = nullptr;
    QRadioButton* threeDimensionalPlaneRadio2 = nullptr;
    QRadioButton* verticalOffsetYesRadio = nullptr;
    QRadioButton* verticalOffsetNoneRadio = nullptr;
    QGroupBox* contourGroup = nullptr;
    QRadioButton* openContourRadio = nullptr;
    QRadioButton* closedContourRadio = nullptr;
    QGroupBox* compensationGroup = nullptr;
    QRadioButton* leftCompRadio = nullptr;
    QRadioButton* noneCompRadio = nullptr;
    QRadioButton* rightCompRadio = nullptr;

signals:
    // Single-plane flag (the kind is not multiple planes) and the chosen plane mode.
    void planeModeChanged(bool singlePlane, TqnSD::PlaneMode mode);

public slots:
    void on_selectedProjection_changed();
    void on_planeDefinition_changed();
    void on_verticalOffsetYesRadio_toggled(bool checked);
    void on_verticalOffsetNoneRadio_toggled(bool checked);

protected:
    void changeEvent(QEvent* event) override;

private:
    void setupUi();
    QWidget* setupProjectionGroup();
    void retranslateUi();
    void setProjectionOptions(const ProjectionOptions& options);
    void fillPenList();
    void selectPlaneMode(bool singlePlane, TqnSD::PlaneMode mode);
    void showCurrentPage();
    static void selectPlaneOption(const PlaneModeButtonMap& map, TqnSD::PlaneMode mode);

    // The radio of the compensation side checked; null when none is.
    QRadioButton* checkedCompensation() const;

    // The templater's compensation, plane offset and projection while a module that measures
    // without a plane (survey, tube) is chosen.
    struct HeldChoice {
        QRadioButton* compensation = nullptr;
        bool offsetPlane = true;
        ProjectionChoice projection;
    };

    FieldProjects::DeviceAccess m_device;
    ProjectionGroupForm m_projection;
    ProjectionOptions m_options;
    bool m_offsetPlane = true;
    std::optional<HeldChoice> m_held;
};

} // namespace FieldMeasuring
