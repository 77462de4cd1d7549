// The two ways into the settings screen (the start page's Setup button and the top bar's wrench)
// and what its pages change in the running program.

#include "shell/Guarded.h"
#include "shell/MainWindowForm.h"
#include "shell/Tracelon8_3D.h"

#include "kit/TouchWidgets.h"

#include "base/text/Units.h"
#include "client/Proxies.h"
#include "commands/CmdStack.h"
#include "core/PageId.h"
#include "drawing/DrawingFrame.h"
#include "kit/MsgBox.h"
#include "measuring/CoordinateDisplayController.h"
#include "measuring/DefaultMeasurementState.h"
#include "measuring/ExternalDevicesController.h"
#include "settings/SetupFrame.h"
#include "shell/Startup.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QPushButton>

namespace FieldShell {

// Opens the setup page on the given tab. The current page is pushed before showPage, while
// m_currentPage still names the page being left, so the way back leads there.
void Tracelon8_3D::openSetupOn(int tab)
{
    m_cmdStack->cancelAll();
    pushPage(m_currentPage);
    showPage(FieldCore::kSetupPage, false);
    m_ui.setupFrame->open(this, tab);
}

void Tracelon8_3D::on_mainSetupButton_clicked()
{
    guarded([this] { openSetupOn(Field::kMeasureSettings); });
}

void Tracelon8_3D::on_mainExitButton_clicked()
{
    // Either a false from saveIfModified or an answer other than Yes keeps the program running;
    // the save comes first, so the exit question is asked only once that has succeeded.
    guarded([this] {
        m_cmdStack->cancelAll();
        if (!saveIfModified())
            return;
        if (Kit::MsgBox::question(this, tr("Exit"), tr("Exit the Tracelon?"), Kit::MsgBox::Yes, Kit::MsgBox::No)
            != Kit::MsgBox::Yes)
            return;
        endProgram(0);
    });
}

void Tracelon8_3D::on_mainSettingsButton_clicked()
{
    guarded([this] {
        // Unchecked ahead of the switch, because the setup page case returns early and would
        // otherwise leave the button looking pressed.
        m_ui.mainSettingsButton->setChecked(false);
        int tab = Field::kGeneralSettings;
        switch (m_currentPage) {
        // Opening setup from within setup would push the page onto the history as its own
        // predecessor.
        case FieldCore::kSetupPage:
            return;
        case FieldCore::kNewMsrPage:
            tab = Field::kMeasureSettings;
            break;
        case FieldCore::kTransferPage:
            tab = Field::kTransferSettings;
            break;
        case FieldCore::kReportSketchPage:
        case FieldCore::kReportInfoPage:
        case FieldCore::kPrintPreviewPage:
            tab = Field::kInfoSettings;
            break;
        case FieldCore::kStairsPage:
            tab = Field::kStairsSettings;
            break;
        default:
            break;
        }
        openSetupOn(tab);
    });
}

void Tracelon8_3D::setFlashScreen(bool on)
{
    // Kept in the member even when there is no drawing frame to pass it to.
    m_flashScreen = on;
    if (m_ui.drawingFrame)
        m_ui.drawingFrame->setFlashScreen(on);
}

void Tracelon8_3D::updateLanguage(const QString& language)
{
    onUpdateLanguage(language);
}

void Tracelon8_3D::reloadMeasuringSettings()
{
    // Without a controller there are no measuring states to reload; with one, each of the two
    // states is optional and looked up separately.
    if (!m_controller)
        return;
    if (auto* display = m_controller->findState<FieldMeasuring::CoordinateDisplayController>())
        display->reloadSettings();
    if (auto* state = m_controller->findState<FieldMeasuring::DefaultMeasurementState>())
        state->reloadSettings();
}

void Tracelon8_3D::endProgram(int code)
{
    // Set before the quit call, so code that runs during the shutdown can already see it. A quit
    // hook replaces the application's own exit.
    m_quitting = true;
    if (m_hooks.quit)
        m_hooks.quit(code);
    else
        QCoreApplication::exit(code);
}

void Tracelon8_3D::applyDisplayFormats(const QString& currency)
{
    // The && keeps m_services untouched without a host; the date format is then false and the date
    // field is left alone.
    const bool euDate = hasHost() && m_services->settings->getEuDateFormat();
    applyLengthUnit(Tqn::currentUnitIndex(), euDate, currency);
    if (hasHost()) {
        m_ui.dateTimeField->m_euDateFormat = euDate;
        m_ui.dateTimeField->tick();
    }
    // Comes last, so the dimensions are refreshed under the unit just applied.
    updateDimParams();
}

} // namespace FieldShell
