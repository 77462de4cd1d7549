/*
 * Passes each operation on to the wrapped state, so a decorator derived from it overrides just the
 * ones it changes. With nothing wrapped, the calls return false, empty button descriptions or
 * kNoDevice, and endContinuous does nothing.
 */
#include "measuring/MeasurementState.h"

namespace FieldMeasuring {

MeasurementState::~MeasurementState() = default;

// The wrapped state goes first, through its own virtual destructor: a decorator inside deletes
// its own wrapped state in turn.
MeasurementStateDecorator::~MeasurementStateDecorator()
{
    m_wrapped.reset();
}

// After the swap the parameter holds the former state, which the caller now owns; dropping the
// result deletes it. Null is accepted and leaves the decorator without a state.
std::unique_ptr<MeasurementState> MeasurementStateDecorator::setWrapped(std::unique_ptr<MeasurementState> state)
{
    std::swap(state, m_wrapped);
    return state;
}

bool MeasurementStateDecorator::startContinuous()
{
    return m_wrapped && m_wrapped->startContinuous();
}

void MeasurementStateDecorator::endContinuous()
{
    if (m_wrapped)
        m_wrapped->endContinuous();
}

bool MeasurementStateDecorator::addPoint(const Ulv::Vec3& point, int kind, const std::vector<Ulv::Vec3>& samples)
{
    return m_wrapped && m_wrapped->addPoint(point, kind, samples);
}

bool MeasurementStateDecorator::autoTrim()
{
    return m_wrapped && m_wrapped->autoTrim();
}

bool MeasurementStateDecorator::newContour()
{
    return m_wrapped && m_wrapped->newContour();
}

bool MeasurementStateDecorator::newLayer()
{
    return m_wrapped && m_wrapped->newLayer();
}

bool MeasurementStateDecorator::undo()
{
    return m_wrapped && m_wrapped->undo();
}

bool MeasurementStateDecorator::clearContour()
{
    return m_wrapped && m_wrapped->clearContour();
}

RemoteButtonDescriptions MeasurementStateDecorator::buttonDescriptions()
{
    // Value-initialised descriptions have empty texts and disabled buttons.
    return m_wrapped ? m_wrapped->buttonDescriptions() : RemoteButtonDescriptions {};
}

int MeasurementStateDecorator::deviceKind()
{
    return m_wrapped ? m_wrapped->deviceKind() : kNoDevice;
}

} // namespace FieldMeasuring
