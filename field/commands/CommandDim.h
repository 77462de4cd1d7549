#pragma once
// The dimension commands: a linear dimension between two snapped points (horizontal, vertical or
// aligned), the radius of an arc or circle, and the angle between two elements. The templater
// picks the geometry and then taps where the text goes; each dimension is one undo step of the
// measurement's dimension list, and the command then waits for the next one.

#include <optional>

#include "commands/DrawingCommand.h"

namespace FieldCommands {

// What the three commands share: the picks, the step count, activation, and the tap that places
// the text.
class DimCommand : public DrawingCommand {
    Q_OBJECT
public:
    using DrawingCommand::DrawingCommand;

    int32_t count() const { return m_count; }
    const TqnSD::MsrPickContResult& firstPick() const { return m_firstPick; }

protected:
    void onActivate() override;
    void onResume() override { refreshPrompt(); }
    void onDeactivate() override;

    virtual void refreshPrompt() = 0;
    virtual void bindPicks();
    // The tap carried onto the first pick's layer plane along the view; nothing (and a beep)
    // when the plane is seen edge-on.
    std::optional<Ulv::Vec3> textPosition(const QPoint& at) const;
    // A point of pick's layer (plane coordinates) in the first pick's layer coordinates.
    std::optional<Ulv::Vec3> intoFirstLayer(const TqnSD::MsrPickContResult& pick, const Ulv::Vec3& point) const;
    bool samePlane(const TqnSD::MsrPickContResult& a, const TqnSD::MsrPickContResult& b) const;
    // After a dimension was added.
    void dimensionAdded();

    int32_t m_count = 0;
    TqnSD::MsrPickContResult m_firstPick;
};

// The commands that pick two things before the text: the second pick and the tap dispatched by
// the step count.
class TwoPickDimCommand : public DimCommand {
    Q_OBJECT
public:
    using DimCommand::DimCommand;

protected:
    void press(const QPoint& at) override;
    void bindPicks() override;

    virtual void pressFirst(const QPoint& at) = 0;
    virtual void pressSecond(const QPoint& at) = 0;
    virtual void pressText(const QPoint& at) = 0;

    TqnSD::MsrPickContResult m_secondPick;
};

class CommandDimLinear : public TwoPickDimCommand {
    Q_OBJECT
public:
    enum Kind : int32_t { Horizontal = 0, Vertical = 1, Aligned = 2 };

    CommandDimLinear(CmdStack* stack, int32_t kind, Tqn::Ipc::ServiceProxies* services = nullptr);

    int32_t kind() const { return m_kind; }
    const Ulv::Vec3& direction() const { return m_direction; }

protected:
    void refreshPrompt() override;

private:
    void pressFirst(const QPoint& at) override;
    void pressSecond(const QPoint& at) override;
    void pressText(const QPoint& at) override;

    int32_t m_kind;
    Ulv::Vec3 m_direction;
};

class CommandDimRadius : public DimCommand {
    Q_OBJECT
public:
    explicit CommandDimRadius(CmdStack* stack, Tqn::Ipc::ServiceProxies* services = nullptr);

protected:
    void press(const QPoint& at) override;
    void refreshPrompt() override;

private:
    Ulv::Vec3 m_centre;
};

class CommandDimAngle : public TwoPickDimCommand {
    Q_OBJECT
public:
    explicit CommandDimAngle(CmdStack* stack, Tqn::Ipc::ServiceProxies* services = nullptr);

protected:
    void refreshPrompt() override;

private:
    // The circle and point refusals of either pick; true when the pick may be used.
    bool acceptable(TqnSD::MsrPickContResult& pick);
    void pressFirst(const QPoint& at) override;
    void pressSecond(const QPoint& at) override;
    void pressText(const QPoint& at) override;
};

} // namespace FieldCommands
