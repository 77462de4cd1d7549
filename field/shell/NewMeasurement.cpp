/*
 * Turns the choices on the new-file and settings pages into a measurement ready to open. While the
 * user chooses, the module buttons decide whether the settings can be reached and which
 * projections they show. Starting then runs in a fixed order: remember the module, create the
 * project file, close the current measurement, copy the prepared model, apply the settings and run
 * the first measuring. A step that reports failure ends the start with an empty result.
 */
#include "shell/NewMeasurement.h"

#include "shell/ModuleOffers.h"

#include "core/PageId.h"
#include "measuring/NewMsrFrame.h"
#include "projects/NewFileFrame.h"

#include "base/Exceptions.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataModel.h"

#include <QtCore/QSettings>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QRadioButton>

namespace FieldShell {

namespace {
namespace new_measurement {

bool isChecked(const QAbstractButton* button)
{
    return button != nullptr && button->isChecked();
}

void setEnabled(QAbstractButton* button, bool enabled)
{
    if (button)
        button->setEnabled(enabled);
}

} // namespace new_measurement
} // namespace

ModuleButtons findModuleButtons(const QWidget& root)
{
    // A name that is not found gives null, so the button helpers above accept null pointers.
    const auto find = [&root](const char* name) { return root.findChild<QAbstractButton*>(QLatin1String(name)); };
    return { find("stdMsrModeButton"), find("doorMsrModeButton"), find("tubeMsrModeButton"),
        find("stairsMsrModeButton"), find("surveyMsrModeButton"), find("msrNewSettingsButton") };
}

int checkedModule(const ModuleButtons& buttons)
{
    const std::pair<QAbstractButton*, int> order[]
        = { { buttons.door, FieldCore::kDoorMsrPage }, { buttons.tube, FieldCore::kTubeMsrPage },
              { buttons.stairs, FieldCore::kStairsMsrPage }, { buttons.survey, FieldCore::kSurveyMsrPage } };
    for (const auto& [button, module] : order) {
        // isHidden() tells whether the button itself was hidden, not whether its page is showing,
        // so a checked module still counts while another page is in front. A checked but hidden
        // button falls through to the next row and finally to the standard module.
        if (new_measurement::isChecked(button) && !button->isHidden())
            return module;
    }
    return FieldCore::kStandardMsrPage;
}

NewMeasurement::NewMeasurement(FieldProjects::NewFileFrame& file, FieldMeasuring::NewMsrFrame& settings,
    ModuleButtons buttons, std::function<bool()> leveled)
    : m_file(file)
    , m_settings(settings)
    , m_buttons(buttons)
    , m_leveled(std::move(leveled))
{
}

void NewMeasurement::updateModuleButtons()
{
    using new_measurement::isChecked;
    if (m_buttons.standard)
        m_buttons.standard->show();
    const bool settings = isChecked(m_buttons.standard) || isChecked(m_buttons.stairs) || isChecked(m_buttons.survey);
    new_measurement::setEnabled(m_buttons.settings, settings);
    m_file.setSettingsEnabled(settings);
}

void NewMeasurement::chooseModule(int module)
{
    new_measurement::setEnabled(m_buttons.settings, true);
    m_file.setSettingsEnabled(true);
    // The level state is asked anew on each choice; without a callback the arm counts as not
    // levelled.
    m_settings.changeProjectionOptions(projectionOptionsFor(m_leveled && m_leveled(), module));
    const bool contours = module == FieldCore::kStandardMsrPage;
    m_settings.contourGroup->setEnabled(contours);
    // Disabling the group leaves its radio buttons as they were, so a contour choice made for the
    // standard module has to be reset here.
    if (!contours)
        m_settings.openContourRadio->setChecked(true);
}

void NewMeasurement::chooseDoor()
{
    new_measurement::setEnabled(m_buttons.settings, false);
    m_file.setSettingsEnabled(false);
}

void NewMeasurement::resetSettings()
{
    using new_measurement::isChecked;
    const int module = isChecked(m_buttons.stairs) ? int(FieldCore::kStairsMsrPage)
        : isChecked(m_buttons.tube)                ? int(FieldCore::kTubeMsrPage)
                                                   : int(FieldCore::kStandardMsrPage);
    m_settings.resetFromSettings(projectionOptionsFor(m_leveled && m_leveled(), module));
}

void NewMeasurement::storeLastMsrMode()
{
    QSettings().setValue(QLatin1String(kLastMsrModeKey), checkedModule(m_buttons));
}

StartedMeasurement NewMeasurement::start(
    const std::function<void()>& closeCurrent, const StartMeasuring& startMeasuring)
{
    // Stored before anything can fail, so the choice is remembered even if the start is abandoned.
    storeLastMsrMode();
    if (!m_file.createProjectFile())
        return {};
    // Runs only once the project file exists: a failure there leaves the current measurement open,
    // whereas a failure further down finds it already closed.
    if (closeCurrent)
        closeCurrent();
    const TqnSD::MsrDataModel* prepared = m_file.model();
    if (prepared == nullptr)
        throw Ulv::NullPointerException("Tracelon8_3D::on_msrNewStartButton_clicked");
    auto copy = std::make_unique<TqnSD::MsrDataModel>(*prepared);
    // As the page makes it, with the names and settings chosen, the measurement holds nothing of
    // the templater's yet, and closing it asks nothing; the information typed for it does count.
    const bool typed = prepared->isAttrListChanged();
    // Taking typed by value fixes the answer before the run, so both calls settle the model alike
    // whatever the run does to the attribute list. The list is marked after clearModified() so
    // that the mark is the last word.
    const auto settled = [typed](std::unique_ptr<TqnSD::MsrDataModel> model) {
        model->clearModified();
        if (typed && model->attrList())
            model->attrList()->setChanged(true);
        return model;
    };
    const int module = checkedModule(m_buttons);
    // A door takes neither the projection settings nor the measuring run; it is returned as soon
    // as its direction is set.
    if (module == FieldCore::kDoorMsrPage) {
        if (!copy->alongYAxis()) {
            copy->setAlongYAxis(true);
            copy->markChanged();
        }
        return { settled(std::move(copy)), module };
    }
    if (!m_settings.applyToModel(*copy))
        return {};
    // Settled before the run as well: its states take the measurement as it came for unchanged.
    copy = settled(std::move(copy));
    if (!startMeasuring || !startMeasuring(*copy, module))
        return {};
    // Settled again because the run works on this same copy and may have marked it modified.
    return { settled(std::move(copy)), module };
}

} // namespace FieldShell
