#pragma once
// The new-measurement screen's module buttons and start: which module is chosen, what each
// module button does to the two frames, the fresh settings of the page, and the start that
// copies the prepared measurement and hands the copy on only when measuring starts.

#include <functional>
#include <memory>

class QAbstractButton;
class QWidget;

namespace FieldMeasuring {
class NewMsrFrame;
}
namespace FieldProjects {
class NewFileFrame;
}
namespace TqnSD {
class MsrDataModel;
}

namespace FieldShell {

inline constexpr char kLastMsrModeKey[] = "LastMsrMode";

// The five module buttons and the settings button of the new-measurement button page.
struct ModuleButtons {
    QAbstractButton* standard = nullptr;
    QAbstractButton* door = nullptr;
    QAbstractButton* tube = nullptr;
    QAbstractButton* stairs = nullptr;
    QAbstractButton* survey = nullptr;
    QAbstractButton* settings = nullptr;
};
// By their names below root; a missing one stays null.
ModuleButtons findModuleButtons(const QWidget& root);
// The module of the checked button that is not hidden, asked in the order door, tube, stairs,
// survey; the standard module when none of these is.
int checkedModule(const ModuleButtons& buttons);

// A started measurement and its module; no measurement when the start was refused.
struct StartedMeasurement {
    std::unique_ptr<TqnSD::MsrDataModel> model;
    int module = 0;
};

class NewMeasurement {
public:
    // Starts measuring a module on the copy; false when it did not start.
    using StartMeasuring = std::function<bool(TqnSD::MsrDataModel& model, int module)>;

    // leveled: whether the arm can level (its calibration is not the default one), asked when
    // an offer is made.
    NewMeasurement(FieldProjects::NewFileFrame& file, FieldMeasuring::NewMsrFrame& settings, ModuleButtons buttons,
        std::function<bool()> leveled);

    // The settings button and the new-file page's settings block follow the checked module:
    // usable for standard, stairs and survey.
    void updateModuleButtons();
    // A module button other than the door's: its projection offer, and the contour choice for
    // the standard module only (open contours for the others).
    void chooseModule(int module);
    // The door's button: no settings of the page apply to it.
    void chooseDoor();
    // The page shown afresh: the settings frame reloaded for stairs, tube or else the standard
    // module's offer.
    void resetSettings();
    // "LastMsrMode" := checkedModule.
    void storeLastMsrMode();
    // Completes the prepared measurement (false from the new-file page: nothing happens) and
    // starts a copy of it: the door module as it is, with the first measured line as the Y
    // axis; the others once the settings page wrote its choices and measuring started. A copy
    // that does not start is deleted here. No prepared measurement is a programming error.
    // closeCurrent runs once the page accepted the project and name, before the copy is made.
    StartedMeasurement start(const std::function<void()>& closeCurrent, const StartMeasuring& startMeasuring);

private:
    FieldProjects::NewFileFrame& m_file;
    FieldMeasuring::NewMsrFrame& m_settings;
    ModuleButtons m_buttons;
    std::function<bool()> m_leveled;
};

} // namespace FieldShell
