#pragma once
// The tool that changes the radius of one arc of a contour while its end points stay, so that
// its neighbours stay joined: the arc follows the pointer through its two ends, or takes a
// typed radius.

#include <functional>
#include <optional>

#include "sketch/VariantCurve2D.h"
#include "workshop/draw/tools/DraggingState.h"

namespace DrawingModule {

// Radii the arc tools accept, in millimetres.
inline constexpr double kMinimumArcRadius = 0.1;
inline constexpr double kMaximumArcRadius = 10000.0;

// The arc with the same end points, turning sense and kind (less or more than a half turn)
// and radius r; a full circle keeps its centre (or its start, with keepStart). None when r is
// out of range or below half the chord.
std::optional<Tqn::VariantCurve2D> arcWithRadius(const Tqn::VariantCurve2D& arc, double r, bool keepStart);
// The arc from the same start to the same end through p (with a direction: whose centre lies
// on the line through the chord's midpoint along it); a radius beyond the range gives the
// arc of the limit radius. None when p is on the start or the construction has no centre.
std::optional<Tqn::VariantCurve2D> arcThroughPoint(
    const Tqn::VariantCurve2D& arc, Tqn::Point2D p, std::optional<Tqn::Point2D> direction = std::nullopt);

class ChangeArcRadiusState : public DraggingState {
public:
    // The radius label of an arc, also used by the arc drawing tool.
    class InputRadius : public Tqn::InputDimension {
    public:
        InputRadius(const Tqn::VariantCurve2D* arc, std::function<void(double)> callback)
            : m_arc(arc)
            , m_callback(std::move(callback))
        {
        }
        std::optional<Tqn::SketchFeature> annotation(const Tqn::SketchPainter& painter) const override;
        void apply(double typed) override;

    private:
        const Tqn::VariantCurve2D* m_arc;
        std::function<void(double)> m_callback;
    };

    ChangeArcRadiusState(
        DrawingModuleState& previous, QString toolName, int32_t contour, int32_t element, Confirm confirm);

    void paint(QPainter& painter) override;
    void enter() override;
    bool isElementExcluded(int32_t contour, int32_t element) const override;
    bool commit() override;
    bool hitTest(Tqn::Point2D world, QCursor& cursor) override;
    void dragTo(Tqn::Point2D world, Qt::KeyboardModifiers modifiers) override;

    void applyRadius(double r);
    const Tqn::VariantCurve2D& arc() const { return m_arc; }

private:
    int32_t m_contour;
    int32_t m_element;
    Tqn::VariantCurve2D m_arc;
};

} // namespace DrawingModule
