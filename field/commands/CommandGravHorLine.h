#pragma once
// A level line: from the first tap along the direction of the layer plane that is perpendicular
// to the measurement's gravity; the second tap fixes only how far it goes. A line from a closed
// outline goes into a contour of its own.

#include "commands/LineSteps.h"

namespace FieldCommands {

class CommandGravHorLine : public LineStepCommand {
    Q_OBJECT
public:
    static constexpr double kMinLength = 20.0;

    explicit CommandGravHorLine(CmdStack* stack);

    // The measurement's gravity direction when it holds a usable one (finite and not of zero
    // length).
    static std::optional<Ulv::Vec3> usableGravity(const TqnSD::MsrDataModel& model);

protected:
    void press(const QPoint& at) override;
    void onActivate() override;
    void onResume() override;
    void onDeactivate() override;

    TqnSD::EditResult buildLine(
        TqnSD::MsrEditTransaction& edit, int32_t layer, int32_t poly, Ulv::Vec3 start, Ulv::Vec3 end) override;
    void showShortLine() override;
    void refreshPrompt() override;
    const char* name() const override { return "CommandGravHorLine"; }
};

} // namespace FieldCommands
