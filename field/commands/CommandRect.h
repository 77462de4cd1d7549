#pragma once
// Draws a rectangle of a typed width and height into a layer: a tap on a contour point (or on a
// layer that faces the screen) gives the origin corner, a drag the side on which it lies, Apply
// adds it as a new contour-only poly of that layer, one undo step each. A first rectangle in an
// empty layer moves the layer's origin to the rectangle's lower-left corner.

#include <QtCore/QMetaObject>
#include <QtCore/QPoint>

#include <array>

#include "commands/DrawingCommand.h"

namespace FieldCommands {

class CommandRect : public DrawingCommand {
    Q_OBJECT
public:
    static constexpr double kDefaultSize = 100.0;
    // The prompt items the command shows: both value rows, the message and the Apply button.
    static constexpr int32_t kPromptMask = 0x3BD;

    explicit CommandRect(CmdStack* stack, Tqn::Ipc::ServiceProxies* services = nullptr);

    void mouseMoveEvent(QMouseEvent* event) override;
    void paint(QPainter* painter) override;
    bool clearsSelectionOnStart() const override { return true; }
    bool couplesBaseCommand() const override { return false; }

    bool shown() const { return m_shown; }
    int32_t layerIndex() const { return m_layerIndex; }
    double width() const { return m_width; }
    double height() const { return m_height; }
    // c0 the origin corner, then c1, c2, c3 around, in the target layer's plane coordinates.
    const std::array<Ulv::Vec3, 4>& corners() const { return m_corners; }

public slots:
    void heightEdited();
    void widthEdited();
    void createRect();

protected:
    void press(const QPoint& at) override;
    void onActivate() override;
    void onSuspend() override;
    void onResume() override;
    void onDeactivate() override;

private:
    void showPrompt();
    void computeCorners(const QPoint& at);
    // A typed width or height; false (and the old value shown again) for one that is not above 0.
    bool readSize(int32_t field, double& target, const char* key);

    std::array<Ulv::Vec3, 4> m_corners {};
    double m_width = kDefaultSize;
    double m_height = kDefaultSize;
    QPoint m_pressPos;
    QPoint m_lastMovePos;
    bool m_shown = false;
    int32_t m_layerIndex = -1;
    std::array<QMetaObject::Connection, 3> m_connections;
};

} // namespace FieldCommands
