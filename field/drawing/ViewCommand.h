#pragma once

// What the drawing view asks of the commands it serves, before the command set exists: a
// command receives the view's pointer events, widens the box a zoom to everything shows by its
// temporary geometry and paints that geometry; the stack holds the commands at levels 0 to 3 and
// takes the presses. The command set derives its command and stack from these two.

#include <cstdint>

#include "base/geometry/Geometry.h"

class QMouseEvent;
class QPainter;

namespace FieldDrawing {

class ViewCommand {
public:
    virtual ~ViewCommand() = default;
    virtual void mousePressEvent(QMouseEvent* /*event*/) { }
    virtual void mouseReleaseEvent(QMouseEvent* /*event*/) { }
    virtual void mouseMoveEvent(QMouseEvent* /*event*/) { }
    // Extends box by the temporary geometry in the rotated coordinates; scale in pixels per
    // millimetre.
    virtual void addExtents(const Ulv::Trf3& /*rotation*/, double /*scale*/, Ulv::Rect_Ax& /*box*/) { }
    virtual void paint(QPainter* /*painter*/) { }
};

class ViewCommandStack {
public:
    static constexpr int32_t kLevels = 4;

    virtual ~ViewCommandStack() = default;
    // Gives a press to the top stacked command, or starts the default command with it.
    virtual void mousePressEvent(QMouseEvent* event) = 0;
    // The command at level 0 to 3, or null.
    virtual ViewCommand* command(int32_t level) const = 0;
};

} // namespace FieldDrawing
