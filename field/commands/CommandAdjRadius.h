#pragma once
// Radii typed for a tapped element: CommandAdjRadius gives a tapped arc or circle a new radius
// about its centre; CommandApproxCircle replaces a tapped contour by the circle that fits its
// measured points best and then takes new radii for it. The pick follows the element that
// replaced it, so that several radii can be typed one after the other.

#include <QtCore/QMetaObject>

#include "commands/DrawingCommand.h"

namespace FieldCommands {

class RadiusEditCommand : public DrawingCommand {
    Q_OBJECT
public:
    using DrawingCommand::DrawingCommand;

    const TqnSD::MsrPickContResult& pick() const { return m_pick; }

public slots:
    void radiusChanged();

protected:
    void onActivate() override;
    void onResume() override { refreshPrompt(); }
    void onDeactivate() override;

    virtual QString message() const = 0;
    virtual void refreshPrompt();
    // The picked element's radius into the value field, in the current unit.
    void showRadius();
    // The element at the pick's place after an edit replaced it: the arc or circle of its poly
    // about the same centre.
    void followReplacement(const Ulv::Vec2& centre);

    TqnSD::MsrPickContResult m_pick;

private:
    QMetaObject::Connection m_connection;
};

class CommandAdjRadius : public RadiusEditCommand {
    Q_OBJECT
public:
    CommandAdjRadius(CmdStack* stack, Tqn::Ipc::ServiceProxies* services);

protected:
    void press(const QPoint& at) override;
    QString message() const override { return tr("Select arc or circle for radius change"); }
};

class CommandApproxCircle : public RadiusEditCommand {
    Q_OBJECT
public:
    CommandApproxCircle(CmdStack* stack, Tqn::Ipc::ServiceProxies* services);

protected:
    void press(const QPoint& at) override;
    QString message() const override { return tr("Select contour for circle approximation"); }
    void refreshPrompt() override;
};

// The centre and radius of an arc or circle; false for any other element.
bool curveCentre(const Ulv::Elem& element, Ulv::Vec2& centre, double& radius);

} // namespace FieldCommands
