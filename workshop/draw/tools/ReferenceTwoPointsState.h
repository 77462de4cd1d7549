#pragma once
// The tool that places the selected contours, runs of elements, cutouts and texts by two
// reference points: an origin and a direction picked on the selection, then a target origin
// and direction picked among the drawing's vertices. The selection follows the pointer as a
// preview; once the target is complete two labels take offsets along and across it, and a
// click, Return or Enter commits the move as one step.

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "sketch/Point.h"
#include "sketch/SketchContour.h"
#include "sketch/Transformation.h"
#include "workshop/draw/editor/DrawingModuleState.h"
#include "workshop/draw/tools/TwoPointReference.h"

namespace DrawingModule {

struct ToolSet;

class Reference2PointsState : public DrawingModuleState {
public:
    using Confirm = std::function<std::unique_ptr<State>()>;

    Reference2PointsState(DrawingModuleState& previous, QString toolName, Confirm confirm);

    void enter() override;
    void paint(QPainter& painter) override;
    std::unique_ptr<State> mousePress(QPoint position, Qt::KeyboardModifiers modifiers) override;
    std::unique_ptr<State> mouseMove(QPoint position, Qt::KeyboardModifiers modifiers) override;
    // Commits the move last computed (the identity before any preview) and gives the next tool.
    std::unique_ptr<State> onEnter() override;
    bool onEscape(std::unique_ptr<State>& next) override;
    bool endsOnDrawingChange() const override;
    bool paintsPlain() const override;
    bool isElementExcluded(int32_t contour, int32_t element) const override;
    bool isCutoutExcluded(int32_t cutout) const override;
    bool isFeatureExcluded(int32_t feature) const override;
    bool showsCutoutVertices(int32_t cutout) const override;

    // The vertex within the pick reach of the widget point: of the selection until its
    // reference is complete, then of every contour; the origin being completed counts as none.
    std::optional<Tqn::Point2D> pickVertex(QPoint position) const;

    // A reference whose two points are one holds only its origin.
    std::optional<TwoPointReference> selectionReference() const { return m_selectionReference; }
    std::optional<TwoPointReference> targetReference() const { return m_targetReference; }
    // The move shown now; none while no preview is shown.
    std::optional<Tqn::Transformation2D> previewTransformation() const;
    // The move a commit applies: the last one computed.
    const Tqn::Transformation2D& transformation() const { return m_matrix; }
    Tqn::Point2D selectionCentre() const { return m_centre; }
    double alongOffset() const { return m_along; }
    double acrossOffset() const { return m_across; }
    // The shift of the landing point: along the target direction and across it (zero until the
    // target is complete).
    Tqn::Point2D offsetVector() const;
    // A typed distance (not negative) along the label direction `w`: stored as the signed
    // offset along the target when `w` runs with it, else across; the preview follows.
    void applyOffset(double distance, Tqn::Point2D w);

private:
    void setPreview(const std::optional<TwoPointReference>& target, Tqn::Point2D offset);
    void commit();
    void paintReference(QPainter& painter, const TwoPointReference& reference) const;

    std::vector<Tqn::SketchContourPtr> m_pieces;
    std::vector<Tqn::SketchContourPtr> m_cutoutContours;
    Tqn::Point2D m_centre;
    double m_along = 0.0;
    double m_across = 0.0;
    std::optional<TwoPointReference> m_selectionReference;
    std::optional<TwoPointReference> m_targetReference;
    Tqn::Transformation2D m_matrix;
    bool m_previewShown = true;
    Confirm m_confirm;
};

// Connects the Reference action: with a contour, element or cutout selected it starts the
// tool; otherwise the Select tool comes back and shows why.
void installReferenceTwoPointsTool(ToolSet& tools);

} // namespace DrawingModule
