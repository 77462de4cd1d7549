#pragma once
// The layer transformation command: four points picked on contours, then the four points they
// belong on; the rigid transformation between the groups (the leap solver's four-point fit) is
// offered with its deviation and, once accepted, applied to every layer picked after it, each
// layer one undo step.

#include <QtCore/QMetaObject>

#include <vector>

#include "commands/DrawingCommand.h"
#include "measurement/MsrPick.h"

class QPainter;

namespace FieldCommands {

class CommandTransformLayer : public DrawingCommand {
    Q_OBJECT
public:
    static constexpr int32_t kGroupSize = 4;

    CommandTransformLayer(CmdStack* stack, Tqn::Ipc::ServiceProxies* services);

    void paint(QPainter* painter) override;

    int32_t step() const { return m_step; }
    const std::vector<TqnSD::MsrPickContResult>& firstGroup() const { return m_firstGroup; }
    const std::vector<TqnSD::MsrPickContResult>& secondGroup() const { return m_secondGroup; }
    const Ulv::Trf3& transformation() const { return m_transformation; }

    // A transformation that may move measured layers: finite, its rotation orthonormal within
    // 1e-9 and of determinant +1 (no mirror, no scale).
    static bool isRigid(const Ulv::Trf3& t);

public slots:
    void continueClicked();

protected:
    void press(const QPoint& at) override;
    void onActivate() override;
    void onSuspend() override;
    void onResume() override;
    void onDeactivate() override;

private:
    void updatePrompt();
    void computeTransformation();
    void transformLayer(const TqnSD::MsrPickContResult& pick);
    void connectButton();
    void reset();

    int32_t m_step = 0;
    std::vector<TqnSD::MsrPickContResult> m_firstGroup;
    std::vector<TqnSD::MsrPickContResult> m_secondGroup;
    Ulv::Trf3 m_transformation;
    QMetaObject::Connection m_connection;
};

// The first entry of the list on the same layer and poly whose picked point lies within 1e-4 of
// the pick's; -1 for none.
int32_t findPointPick(const std::vector<TqnSD::MsrPickContResult>& list, const TqnSD::MsrPickContResult& pick);
// Removes the entry; nothing for an index out of range.
void removePickAt(std::vector<TqnSD::MsrPickContResult>& list, int32_t index);

} // namespace FieldCommands
