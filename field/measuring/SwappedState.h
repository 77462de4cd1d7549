#pragma once
// A page that collects the arm's points for itself puts its own measuring state into the
// controller and must give the previous one back on every way out. The scope holds what it took,
// gives it back once (on release or when it ends), and lets only one page swap at a time: a
// second page would otherwise hand back the first page's state and lose the measurement's.

#include "measuring/MeasurementState.h"

#include <QtCore/QPointer>

#include <memory>

namespace FieldMeasuring {

class ExternalDevicesController;

class SwappedState {
public:
    SwappedState() = default;
    ~SwappedState();
    SwappedState(const SwappedState&) = delete;
    SwappedState& operator=(const SwappedState&) = delete;

    // Makes own current in the controller and keeps the previous state. False (own dropped,
    // nothing changed) without a controller, while this scope holds a swap, or while another
    // scope does.
    bool swapIn(ExternalDevicesController* controller, std::unique_ptr<MeasurementState> own);
    // The previous state is current again and the page's own state is deleted. A controller
    // deleted meanwhile (the measurement was replaced) took its chain with it: the previous state
    // is then simply dropped. Nothing when nothing is held.
    void release();

    bool isHeld() const { return m_held; }
    ExternalDevicesController* controller() const { return m_controller; }
    // Whether any scope holds a swap now.
    static bool anyHeld();

private:
    QPointer<ExternalDevicesController> m_controller;
    std::unique_ptr<MeasurementState> m_previous;
    bool m_held = false;
};

} // namespace FieldMeasuring
