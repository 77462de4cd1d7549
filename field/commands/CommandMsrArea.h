#pragma once
// The area and radius measuring commands. CommandMsrArea shows the area enclosed by a picked
// contour, joined end to end with the contours that touch it until they close (across layers in a
// single-plane measurement); CommandMsrRadius shows the radius of a picked arc or circle. Neither
// changes the measurement.

#include <memory>

#include "commands/DrawingCommand.h"
#include "measurement/MsrPick.h"

class QPainter;

namespace Ulv {
class Contour;
}

namespace FieldCommands {

class CommandMsrArea : public DrawingCommand {
    Q_OBJECT
public:
    // Two ends meet within this squared plan distance.
    static constexpr double kTouchSquared = 1e-8;

    CommandMsrArea(CmdStack* stack, Tqn::Ipc::ServiceProxies* services);

    void paint(QPainter* painter) override;

    // Square millimetres, 0 or positive.
    double area() const { return m_area; }
    const TqnSD::MsrPickContResult& pick() const { return m_pick; }

    // The closed contour made of the picked contour and every contour that touches it end to end,
    // directly or through others: from the picked layer, or with singlePlane from every layer of
    // the model. Contours holding a full circle never join. Null when the elements do not form one
    // closed chain. The model is only read.
    static std::unique_ptr<Ulv::Contour> closedContour(
        const Ulv::Contour& picked, const TqnSD::MsrDataModel& model, int32_t layer, bool singlePlane);
    // The unit an area is shown in for the current unit index.
    static int32_t displayUnit(int32_t unit, double squareMm);

protected:
    void press(const QPoint& at) override;
    void onActivate() override;
    void onResume() override;
    void onDeactivate() override;

private:
    void updatePrompt();
    std::unique_ptr<Ulv::Contour> closedOfPick() const;

    TqnSD::MsrPickContResult m_pick;
    double m_area = 0.0;
};

class CommandMsrRadius : public DrawingCommand {
    Q_OBJECT
public:
    CommandMsrRadius(CmdStack* stack, Tqn::Ipc::ServiceProxies* services);

    const TqnSD::MsrPickContResult& pick() const { return m_pick; }

protected:
    void press(const QPoint& at) override;
    void onActivate() override;
    void onResume() override { updatePrompt(); }
    void onDeactivate() override;

private:
    void updatePrompt();

    TqnSD::MsrPickContResult m_pick;
};

} // namespace FieldCommands
