/*
 * Finds the line or arc under the mouse and writes one display record, which may be null, into its
 * slot of the contour. Moving and pressing run the same search, so the hand cursor shows where a
 * press finds an element. A press changes a copy of the sketch and hands it to the drawing widget
 * as a commit. Apart from its record the tool keeps nothing between events, so a click is judged
 * against the sketch as it is then.
 */
#include "workshop/draw/tools/InsertProfileState.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointF>

#include <utility>

#include "sketch/Distance2D.h"
#include "sketch/Sketch.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/widgets/Shapes2DWidget.h"

namespace DrawingModule {

namespace {

// The context must match the one in the QT_TRANSLATE_NOOP marks at the calls, otherwise the lookup
// falls back to the English text.
QString insertProfileText(const char* text)
{
    return QCoreApplication::translate("InsertProfileState", text);
}

} // namespace

InsertProfileState::InsertProfileState(
    DrawingModuleState& previous, QString toolName, Tqn::SketchContour::DisplayInfoPtr info)
    : DrawingModuleState(previous, std::move(toolName))
    , m_info(std::move(info))
{
}

InsertProfileState::~InsertProfileState() = default;

void InsertProfileState::enter()
{
    showInstruction(instructionBullet()
        + (m_info ? insertProfileText(
               QT_TRANSLATE_NOOP("InsertProfileState", "Select the lines/arcs you want to apply the profile to."))
                  : insertProfileText(QT_TRANSLATE_NOOP(
                      "InsertProfileState", "Select the lines/arcs you want to remove the profile from."))));
}

std::optional<InsertProfileState::Pick> InsertProfileState::pick(QPoint position) const
{
    const Tqn::Sketch* s = sketch();
    if (s == nullptr)
        return std::nullopt;
    const Tqn::Point2D p = view->toWorld(QPointF(position));
    // Strictly nearer only, so that of two elements at one distance the earlier one wins.
    double best = pickToleranceSquared();
    std::optional<Pick> found;
    for (size_t c = 0; c < s->contours.size(); ++c) {
        const auto& curves = s->contours[c]->curve().curves();
        for (size_t e = 0; e < curves.size(); ++e) {
            const Tqn::VariantCurve2D& curve = curves[e];
            // Both helpers give squared distances and the limit is squared too, so no root is
            // taken. With a limit of 4 and elements at 3, 3 and 1, the first is taken, the second
            // is not nearer and the third replaces it.
            const double d
                = curve.isLine() ? Tqn::pointSegmentDistanceSquared(p, curve) : Tqn::pointArcDistanceSquared(p, curve);
            if (d < best) {
                best = d;
                found = Pick { static_cast<int32_t>(c), static_cast<int32_t>(e) };
            }
        }
    }
    return found;
}

std::unique_ptr<Tqn::Shapes2DWidget::State> InsertProfileState::mouseMove(
    QPoint position, Qt::KeyboardModifiers modifiers)
{
    (void)modifiers;
    view->setCursor(pick(position) ? Qt::PointingHandCursor : Qt::ArrowCursor);
    return nullptr;
}

std::unique_ptr<Tqn::Shapes2DWidget::State> InsertProfileState::mousePress(
    QPoint position, Qt::KeyboardModifiers modifiers)
{
    (void)modifiers;
    const std::optional<Pick> hit = pick(position);
    const Tqn::Sketch* s = sketch();
    if (!hit || s == nullptr)
        return nullptr;
    const auto c = static_cast<size_t>(hit->contour);
    const auto e = static_cast<size_t>(hit->element);
    const Tqn::SketchContour& contour = *s->contours[c];
    // The record list may be shorter than the curves. A missing slot counts as no record, so a
    // click there in remove mode changes nothing.
    const Tqn::SketchContour::DisplayInfoPtr current
        = e < contour.displayInfos().size() ? contour.displayInfo(e) : Tqn::SketchContour::DisplayInfoPtr();
    // The same record object is nothing to do; another object of the same profile is changed,
    // so that the element joins the pooled one.
    if (current == m_info)
        return nullptr;
    Tqn::Sketch copy = *s;
    // The contour may be shared with older history entries: it is copied before it changes.
    Tqn::SketchContour& changed = Tqn::detach(copy.contours[c]);
    // The list is brought to the contour's size before the write, new slots being null. Four
    // elements with an empty list and a click on element 2 give null, null, record, null.
    changed.mutableDisplayInfos().resize(changed.size());
    changed.mutableDisplayInfos()[e] = m_info;
    drawingWidget()->commitSketch(std::move(copy));
    view->update();
    return nullptr;
}

ToolStatePtr makeInsertProfileState(const std::array<QString, ToolNameCount>& toolNames, DrawingModuleState& previous,
    Tqn::SketchContour::DisplayInfoPtr info)
{
    // Chosen before the next line moves the record away, after which it could no longer be tested.
    const QString& name = toolNames[info ? ApplyProfileName : RemoveProfileName];
    return std::make_unique<InsertProfileState>(previous, name, std::move(info));
}

void installInsertProfileTool(ToolSet& tools)
{
    tools.makeInsertProfile = [](DrawingModuleState& current, const std::array<QString, ToolNameCount>& toolNames,
                                  Tqn::SketchContour::DisplayInfoPtr info) {
        return makeInsertProfileState(toolNames, current, std::move(info));
    };
}

} // namespace DrawingModule
