#include "measuring/SwappedState.h"

#include "measuring/ExternalDevicesController.h"

namespace FieldMeasuring {

namespace {
// GUI thread only, as are the pages that swap.
const SwappedState* g_holder = nullptr;
} // namespace

SwappedState::~SwappedState()
{
    release();
}

bool SwappedState::anyHeld()
{
    return g_holder != nullptr;
}

bool SwappedState::swapIn(ExternalDevicesController* controller, std::unique_ptr<MeasurementState> own)
{
    if (controller == nullptr || g_holder != nullptr || !own)
        return false;
    m_controller = controller;
    m_previous = controller->setState(std::move(own));
    m_held = true;
    g_holder = this;
    return true;
}

void SwappedState::release()
{
    if (!m_held)
        return;
    m_held = false;
    if (g_holder == this)
        g_holder = nullptr;
    if (m_controller)
        (void)m_controller->setState(std::move(m_previous));
    m_previous.reset();
    m_controller.clear();
}

} // namespace FieldMeasuring
