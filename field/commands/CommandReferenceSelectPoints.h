#pragma once
// The custom coordinate system command: three tapped points (origin, a point on the positive X
// axis, a point on the positive Y side) become the measurement's user transformation on Finish,
// as one undo step. Tapping a chosen point again steps back to it.

#include <QtCore/QMetaObject>

#include <array>
#include <memory>

#include "commands/DrawingCommand.h"

class QPainter;

namespace TqnSD {
class MsrUndoable;
}

namespace FieldCommands {

class CommandReferenceSelectPoints : public DrawingCommand {
    Q_OBJECT
public:
    // Points closer than this to the origin or to the X axis cannot define an axis.
    static constexpr double kMinimumSpacing = 10.0;

    CommandReferenceSelectPoints(CmdStack* stack, Tqn::Ipc::ServiceProxies* services);

    void paint(QPainter* painter) override;

    int32_t count() const { return m_count; }
    const Ulv::Vec3& point(int32_t index) const { return m_points.at(static_cast<std::size_t>(index)); }

    // The frame of the three points: origin o, X along x - o, Y on the side of y; nothing when
    // the points do not span a plane or the result is not a finite right-handed rotation.
    static std::optional<Ulv::Trf3> frameOf(const Ulv::Vec3& o, const Ulv::Vec3& x, const Ulv::Vec3& y);

public slots:
    void onFinishButtonClicked();

protected:
    void press(const QPoint& at) override;
    void onActivate() override;
    void onSuspend() override;
    void onResume() override;
    void onDeactivate() override { onSuspend(); }

private:
    void updatePrompt();

    std::array<Ulv::Vec3, 3> m_points;
    int32_t m_count = 0;
    QMetaObject::Connection m_connection;
};

// An undo step of the user transformation alone, which the model's snapshot does not hold: its
// one operation exchanges the stored and the live transformation, for undo and redo alike.
std::unique_ptr<TqnSD::MsrUndoable> userTransformationStep(TqnSD::MsrDataModel& model, const Ulv::Trf3& before);

} // namespace FieldCommands
