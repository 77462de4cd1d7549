// The two ways into the settings screen: the start page's Setup button and the top bar's wrench.

#include "shell/Guarded.h"
#include "shell/MainWindowForm.h"
#include "shell/Tracelon8_3D.h"

#include "commands/CmdStack.h"
#include "core/PageId.h"
#include "settings/SetupFrame.h"

#include <QtWidgets/QPushButton>

namespace FieldShell {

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

void Tracelon8_3D::on_mainSettingsButton_clicked()
{
    guarded([this] {
        m_ui.mainSettingsButton->setChecked(false);
        int tab = Field::kGeneralSettings;
        switch (m_currentPage) {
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

} // namespace FieldShell
