#pragma once
// The pattern fill tool: shows a library pattern over a closed area of the drawing (one or more
// closed chains; chains inside others are holes), lets the user move it by dragging and turn it
// by Ctrl-dragging or with the rotation input, and on confirmation cuts the pattern's curves to
// the area and adds them as new contours named after the pattern, in one history step.

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtGui/QPainterPath>

#include <memory>
#include <string>
#include <vector>

#include "sketch/BoundingBox2D.h"
#include "sketch/CompositeCurve2D.h"
#include "sketch/IndexedName.h"
#include "sketch/Point.h"
#include "sketch/Transformation.h"
#include "workshop/draw/panels/PainterPaths.h"
#include "workshop/draw/patterns/Pattern.h"
#include "workshop/draw/tools/DraggingState.h"

namespace DrawingModule {

class PatternInputWidget;

// One outer perimeter with every chain nested in it (its holes), in chain order.
struct PatternFillRegion {
    std::vector<Tqn::CompositeCurve2D> chains;
    Tqn::BoundingBox2D box;

    // Odd-even rule over all the region's chains: a point in a hole is outside.
    bool contains(Tqn::Point2D p) const;
    // Whether the region contains the curve's midpoint (an arc's: its start turned about the
    // centre by half the sweep).
    bool containsCurveMidpoint(const Tqn::VariantCurve2D& curve) const;
};

// The regions to fill, the outline path of all their chains (odd-even fill) and the centre of
// the union of the region boxes.
struct PatternFillArea {
    std::vector<PatternFillRegion> regions;
    QPainterPath path;
    Tqn::Point2D centre;

    // The chains must be closed and must not cross each other (the pattern action checks).
    static PatternFillArea fromChains(const std::vector<Tqn::CompositeCurve2D>& chains);
    bool contains(Tqn::Point2D p) const;
};

// The point at a station of the chain (clamped to its ends).
Tqn::Point2D chainPointAtStation(const Tqn::CompositeCurve2D& chain, double station);
// Raises the name's index past a contour name that continues the base name with a number:
// "Stars" counts as 1, "Stars 3" as 3; a name of another base changes nothing.
void raiseIndexPast(Tqn::IndexedName& name, const std::string& contourName);

class PatternState : public QObject, public DraggingState {
    Q_OBJECT
public:
    PatternState(DrawingModuleState& previous, QString toolName, const std::vector<Tqn::CompositeCurve2D>& chains,
        Pattern pattern, Confirm confirm);
    ~PatternState() override;

    void enter() override;
    void paint(QPainter& painter) override;
    // Adds the clipped copies in one history step; a grid that is refused (too many copies)
    // is shown as a warning, nothing is committed and the tool stays.
    bool commit() override;
    bool hitTest(Tqn::Point2D world, QCursor& cursor) override;
    void dragTo(Tqn::Point2D world, Qt::KeyboardModifiers modifiers) override;

    // translate(offset) * rotate(angle about the pattern box's centre).
    Tqn::Transformation2D patternTransform() const;
    const PatternFillArea& fillArea() const { return m_area; }
    const Pattern& pattern() const { return m_pattern; }
    Tqn::Point2D offset() const { return m_offset; }
    double angle() const { return m_angle; }
    const QPainterPath& patternPath() const { return m_patternPath; }
    const std::vector<Tqn::Point2D>& patternPoints() const { return m_patternPoints; }
    // The contours a commit would add, with their names: per region, the copies merged,
    // simplified, cut at the region's chains and kept where their curves' midpoints lie inside.
    // A refused grid leaves the contours empty and gives its message.
    struct Fill {
        std::vector<Tqn::SketchContour> contours;
        QString refusal;
    };
    Fill buildFill(const std::vector<std::shared_ptr<Tqn::SketchContour>>& existing) const;

signals:
    void rotationChanged(double radians);

public slots:
    void setRotation(double radians);

private:
    void showToolInstruction(const QString& warning);
    void paintCopy(QPainter& painter, const Tqn::Transformation2D& view, const Tqn::Transformation2D& copy) const;

    PatternFillArea m_area;
    Pattern m_pattern;
    QPainterPath m_patternPath;
    std::vector<Tqn::Point2D> m_patternPoints;
    Tqn::Point2D m_centre; // of the pattern's box, in pattern coordinates
    Tqn::Point2D m_offset;
    double m_angle = 0.0;
    Tqn::Point2D m_lastDrag;
};

} // namespace DrawingModule
