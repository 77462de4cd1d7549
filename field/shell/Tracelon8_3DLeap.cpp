// The leap pages of the window: the list of stored leaps and the two pages that measure the
// reference points before and after the arm is moved.

#include "shell/Tracelon8_3D.h"

#include "measuring/ConnectLeapFrame.h"
#include "measuring/ExternalDevicesController.h"
#include "measuring/LeapFrame.h"
#include "measuring/NewLeapFrame.h"

#include "core/PageId.h"
#include "projects/DeviceAccess.h"

namespace FieldShell {

void Tracelon8_3D::setUpLeapPages()
{
    m_ui.leapFrame->setServiceProxies(m_services);
    m_ui.leapFrame->setPageRequests(
        [this] { showPage(FieldCore::kNewLeapPage, true); }, [this] { showPage(FieldCore::kConnectLeapPage, true); });
    m_ui.newLeapFrame->setServiceProxies(m_services);
    m_ui.newLeapFrame->setSaveMeasurement([this] { saveIfModified(); });
    m_ui.connectLeapFrame->setServiceProxies(m_services);
    m_ui.connectLeapFrame->setDevice(FieldProjects::deviceAccessOf(m_services));
}

void Tracelon8_3D::enterLeapPage(int page)
{
    TqnSD::MsrDataModel* model = m_measurement.get();
    switch (page) {
    case FieldCore::kLeapPage:
        if ((m_ui.leapFrame->isClosed() || m_ui.leapFrame->model() == nullptr) && model != nullptr) {
            pushPage(m_currentPage);
            m_ui.leapFrame->open(model);
        }
        m_ui.leapFrame->refreshLeapList();
        break;
    case FieldCore::kNewLeapPage:
        if (m_ui.newLeapFrame->isClosed() && model != nullptr && m_controller) {
            pushPage(m_currentPage);
            if (!m_ui.newLeapFrame->activate(model, m_controller.get(), this))
                (void)popPage();
        }
        break;
    case FieldCore::kConnectLeapPage: {
        const int index = m_ui.leapFrame->currentLeapIndex();
        if (m_ui.connectLeapFrame->isClosed() && model != nullptr && m_controller && index >= 0) {
            pushPage(m_currentPage);
            if (!m_ui.connectLeapFrame->activate(model, index, m_controller.get(), this))
                (void)popPage();
        }
        break;
    }
    default:
        break;
    }
}

} // namespace FieldShell
