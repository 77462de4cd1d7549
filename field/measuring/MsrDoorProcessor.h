#pragma once
// What happens to a completely measured door opening: the opening processor fits its frame and
// chooses the blank of each leaf; a leaf without a blank or out of tolerance is put to the
// templater (approve anyway?), and the processed result is stored (State 1) or dropped (State 0).
// The contour questions of the opening processor itself are approved without asking.

#include <QtCore/QObject>

#include "measurement/doors/FrameCheck.h"

namespace TqnSD {
class Opening;
}

namespace FieldMeasuring {

// What the door frame hands the opening processor: with these, only a missing or impossible
// result stops a run; the door's own tolerances are not applied here.
inline constexpr double kDoorRunTolerance = 9999.9;

class MsrDoorProcessor : public QObject, public TqnSD::OpeningProcApprove {
    Q_OBJECT
public:
    explicit MsrDoorProcessor(QObject* parent = nullptr);
    ~MsrDoorProcessor() override;

    // True when the run finished (approved or not); false when it was cancelled or failed.
    bool process(TqnSD::Opening* opening);

    bool approve(const QString& title, const QString& text) override;
};

} // namespace FieldMeasuring
