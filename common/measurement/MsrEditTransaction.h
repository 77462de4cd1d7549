#pragma once

// One edit of the measurement's contours, written once for every editing
// operation: it begins the pending undo step, runs the edit on the model,
// and for each poly the edit reports changed sets "ContModified", gives the
// contour a new edition (picks of it go stale) and updates the dimensions
// and countertop profiles that refer to it. A successful edit commits the
// step and marks the model changed; any other outcome puts model and
// history back as they were. A contour panic of the kernel in the middle of
// an edit is such an outcome (KernelFault, logged with its code); any other
// exception is reverted the same way and passes on.

#include <cstdint>
#include <functional>

namespace TqnSD {

class MsrDataModel;
class MsrPickContResult;

enum class EditResult {
    Done,
    // Nothing to do (a radius the element has): no step.
    Unchanged,
    // The picks or values do not allow the edit; nothing began.
    Refused,
    NoIntersection,
    NotContiguous,
    NoFillet,
    // The start point of a perpendicular already lies on the element.
    OnElement,
    // The geometry gave nothing to put in (an empty offset, a failed split).
    NoResult,
    KernelFault,
};

// Done and Unchanged.
inline bool succeeded(EditResult r)
{
    return r == EditResult::Done || r == EditResult::Unchanged;
}

class MsrEditTransaction {
public:
    using Body = std::function<EditResult(MsrEditTransaction&)>;
    // Undo modes of a one-layer step.
    enum Mode : int32_t { LayerAdded = 0, LayerRemoved = 1, LayerChanged = 2 };

    // Below this plan length a picked element is refused.
    static constexpr double kMinPlanLength = 1e-4;

    explicit MsrEditTransaction(MsrDataModel& model)
        : m_model(model)
    {
    }
    MsrEditTransaction(const MsrEditTransaction&) = delete;
    MsrEditTransaction& operator=(const MsrEditTransaction&) = delete;

    // A step for one layer, or for the layers from first to last (wrapping).
    EditResult run(int32_t layer, int32_t mode, const Body& body);
    EditResult runRange(int32_t firstLayer, int32_t lastLayer, const Body& body);

    MsrDataModel& model() const { return m_model; }
    // The poly's contour changed: "ContModified" as asked, a new contour
    // edition, the dimensions and profiles that no longer fit it go.
    void touch(int32_t layer, int32_t poly, bool contourModified = true);

    // The common refusals of an edit of a picked element: not a valid pick,
    // no element, poly or contour, an element shorter than kMinPlanLength,
    // a layer of projection kind 6.
    static bool refusesElementPick(const MsrPickContResult& pick);

    // Tests: called after the edit's body and before its step is committed
    // (null: none); a contour panic raised there must leave the model as it was.
    static void setFaultHookForTests(std::function<void()> hook);

private:
    EditResult finish(const Body& body);

    MsrDataModel& m_model;
};

} // namespace TqnSD
