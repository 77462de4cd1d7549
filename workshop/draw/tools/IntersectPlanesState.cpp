/*
 * Computes the line where the front surfaces of two drawings cross and runs the panel that adds it
 * to the current drawing. The geometry goes from both planes in world coordinates to their common
 * line, then back into the current sketch, where the contours decide its length. The state builds
 * the panel, keeps its button in step with the chosen and the current drawing, and on a click
 * either commits the line or shows a warning with a new panel. The drawings on offer are a list
 * handed over at the start, while the current one is looked up in the document each time.
 */
#include "workshop/draw/tools/IntersectPlanesState.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

#include "sketch/BoundingBox2D.h"
#include "sketch/Sketch.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/editor/SketchInfoWidget.h"
#include "workshop/draw/tools/DrawToolLaunch.h"

namespace DrawingModule {

namespace {

// Below this extent across or along the line the contours give no area to fit the line to.
constexpr double kIntersectFlatExtent = 0.001;
// The line spans at least this range about its foot point when there is no area.
constexpr double kIntersectMinimumHalfLength = 10.0;
constexpr double kIntersectMarginFraction = 0.1;
// Contours this far to one side of the line mean nearly parallel planes.
constexpr double kIntersectFarAway = 1e6;

// Uses the class name with its namespace as context; the marks at the calls must carry the same
// string for a translation to be found.
QString intersectText(const char* text)
{
    return QCoreApplication::translate("DrawingModule::Intersect3DPlanesState", text);
}

} // namespace

std::optional<Tqn::Plane3D> frontSurfacePlane(const DrawingData::Drawing& drawing)
{
    Tqn::Transformation3D surface = drawing.worldToPlane;
    // Shifts the map along the plane's normal so that the front surface becomes z = 0. With an
    // offset of 5 and a thickness of 18, a point at height 23 above the plane's origin now maps to
    // 0.
    surface.m23 -= drawing.planeOffset + drawing.thickness;
    const std::optional<Tqn::Transformation3D> toWorld = surface.tryInverse();
    if (!toWorld)
        return std::nullopt;
    // The third column of the inverse is the world direction of the plane's z axis, which is the
    // surface normal. Its fourth column, read below, is the world position of the plane's origin
    // and thus a point on the surface.
    const Tqn::Point3D axis { toWorld->m02, toWorld->m12, toWorld->m22 };
    if (!axis.isFinite() || !(axis.lengthSquared() > 0.0))
        return std::nullopt;
    const Tqn::Point3D n = Tqn::normalized(axis);
    const Tqn::Point3D origin { toWorld->m03, toWorld->m13, toWorld->m23 };
    // The plane is kept as a unit normal and d, so that a point p lies on it when dot(normal, p)
    // equals d.
    Tqn::Plane3D plane { n, Tqn::dot(n, origin) };
    if (!plane.normal.isFinite() || !std::isfinite(plane.d))
        return std::nullopt;
    return plane;
}

std::optional<Tqn::VariantCurve2D> planeIntersectionLine(
    const DrawingData::Drawing& current, const DrawingData::Drawing& other)
{
    const std::optional<Tqn::Plane3D> own = frontSurfacePlane(current);
    const std::optional<Tqn::Plane3D> theirs = frontSurfacePlane(other);
    if (!own || !theirs)
        return std::nullopt;
    const std::optional<Tqn::Line3D> line = Tqn::intersectPlanes(*theirs, *own);
    // A line that is not finite (nearly parallel planes far beyond the range of doubles) is
    // no line either: the user gets the parallel warning instead of a contour of NaNs.
    if (!line || !line->first.isFinite() || !line->second.isFinite())
        return std::nullopt;
    // The line lies in the current drawing's own front surface, so both points have the same z
    // there and dropping it loses nothing.
    const Tqn::Point3D a3 = current.worldToPlane.apply(line->first);
    const Tqn::Point3D b3 = current.worldToPlane.apply(line->second);
    const Tqn::Point2D a { a3.x, a3.y };
    const Tqn::Point2D along = Tqn::Point2D { b3.x, b3.y } - a;
    if (!a.isFinite() || !along.isFinite() || !(along.lengthSquared() > 0.0))
        return std::nullopt;
    const Tqn::Point2D u = Tqn::normalized(along);
    const Tqn::Point2D across { -u.y, u.x };
    // Maps a sketch point to its distance along the line from a (x) and its signed distance beside
    // the line (y), without scaling. With a = (0, 5) and u = (1, 0), the point (3, 7) becomes (3,
    // 2).
    const Tqn::Transformation2D lineFrame { u.x, u.y, -Tqn::dot(u, a), across.x, across.y, -Tqn::dot(across, a) };
    Tqn::BoundingBox2D extent;
    // The curves are transformed before their box is taken, so the box is measured along the line
    // itself and not along the sketch axes. Null and empty contours add nothing.
    for (const Tqn::SketchContourPtr& contour : current.sketch->contours) {
        if (contour && contour->size() > 0)
            extent.extend(contour->curve().transformed(lineFrame).boundingBox());
    }
    double t1 = extent.xmin;
    double t2 = extent.xmax;
    // Covers a sketch without contours and one whose contours are flat along or across the line.
    // The range is then widened to take in -10 to 10: a single segment that runs along the line
    // from 3 to 50 gives -10 to 50.
    if (extent.isEmpty() || std::min(extent.width(), extent.height()) <= kIntersectFlatExtent) {
        if (extent.isEmpty()) {
            t1 = -kIntersectMinimumHalfLength;
            t2 = kIntersectMinimumHalfLength;
        }
        else {
            t1 = std::min(t1, -kIntersectMinimumHalfLength);
            t2 = std::max(t2, kIntersectMinimumHalfLength);
        }
    }
    else if (extent.ymin > kIntersectFarAway || extent.ymax < -kIntersectFarAway) {
        // Reached for contours with an area that lie wholly beyond the limit on one side. A box
        // that reaches from 500 to 2000000 beside the line still gets its line.
        return std::nullopt;
    }
    // A range of 0 to 200 gives a margin of 20 and a line from -20 to 220.
    const double margin = (t2 - t1) * kIntersectMarginFraction;
    const Tqn::Point2D start = a + u * (t1 - margin);
    const Tqn::Point2D end = a + u * (t2 + margin);
    if (!start.isFinite() || !end.isFinite())
        return std::nullopt;
    return Tqn::VariantCurve2D::line(start, end);
}

Intersect3DPlanesState::InputWidget::InputWidget(const std::vector<DrawingData::DrawingPtr>& drawings)
{
    m_chooser = new SelectDrawingWidget();
    m_chooser->setDrawings(drawings);
    m_chooser->setMinimumWidth(150);
    m_chooser->setMaximumWidth(300);
    m_add = new QPushButton(
        intersectText(QT_TRANSLATE_NOOP("DrawingModule::Intersect3DPlanesState", "Add intersection")));
    m_add->setAutoDefault(false);
    auto* first = new QHBoxLayout();
    first->setContentsMargins(0, 0, 0, 0);
    first->addWidget(
        new QLabel(intersectText(QT_TRANSLATE_NOOP("DrawingModule::Intersect3DPlanesState", "Intersect with:"))));
    first->addWidget(m_chooser, 1);
    auto* second = new QHBoxLayout();
    second->setContentsMargins(0, 0, 0, 0);
    second->addStretch();
    second->addWidget(m_add);
    // Installing this layout on the panel makes the widgets of both rows its children, so the
    // panel deletes them.
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->addLayout(first);
    rows->addLayout(second);
}

Intersect3DPlanesState::Intersect3DPlanesState(
    DrawingModuleState& previous, QString toolName, std::vector<DrawingData::DrawingPtr> drawings, Confirm confirm)
    : DrawingModuleState(previous, std::move(toolName))
    , m_drawings(std::move(drawings))
    , m_confirm(std::move(confirm))
{
}

// Builds a connected panel and passes its ownership to the caller. m_input merely watches it and
// becomes null when the panel is destroyed, which is why the slots test it first.
std::unique_ptr<Intersect3DPlanesState::InputWidget> Intersect3DPlanesState::makeInputWidget()
{
    auto input = std::make_unique<InputWidget>(m_drawings);
    connect(input->chooser(), &SelectDrawingWidget::selectedDrawingChanged, this,
        &Intersect3DPlanesState::drawingIndexChanged);
    connect(input->chooser(), &SelectDrawingWidget::changeToCurrentDrawing, this,
        &Intersect3DPlanesState::onChangeToCurrentDrawing);
    connect(input->addButton(), &QPushButton::clicked, this, &Intersect3DPlanesState::onFinish);
    m_input = input.get();
    return input;
}

void Intersect3DPlanesState::enter()
{
    showInstruction(instructionBullet()
            + intersectText(
                QT_TRANSLATE_NOOP("DrawingModule::Intersect3DPlanesState", "Select drawings to intersect.")),
        makeInputWidget());
    // Needs the panel that the call above has just created. It selects the current drawing's row,
    // if there is one, and turns the button off; updateButton then decides by the drawing that is
    // really selected.
    onChangeToCurrentDrawing();
    updateButton();
}

// The tool goes on when the current drawing changes. The button is refreshed here because the
// chosen drawing may now be the current one, or no longer be it.
bool Intersect3DPlanesState::endsOnDrawingChange() const
{
    updateButton();
    return false;
}

void Intersect3DPlanesState::updateButton() const
{
    if (m_input.isNull())
        return;
    const int chosen = m_input->chooser()->selectedDrawing();
    const int current = drawingWidget()->currentDrawingIndex();
    const DrawingData& doc = drawingWidget()->document();
    bool other = false;
    // The two indexes count in different lists, so the drawings behind them are compared by
    // pointer. An index out of range leaves the button off.
    if (chosen >= 0 && static_cast<size_t>(chosen) < m_drawings.size() && current >= 0
        && static_cast<size_t>(current) < doc.drawings.size())
        other = m_drawings[static_cast<size_t>(chosen)].get() != doc.drawings[static_cast<size_t>(current)].get();
    m_input->addButton()->setEnabled(other);
}

void Intersect3DPlanesState::drawingIndexChanged()
{
    updateButton();
}

void Intersect3DPlanesState::onChangeToCurrentDrawing()
{
    if (m_input.isNull())
        return;
    const int current = drawingWidget()->currentDrawingIndex();
    const DrawingData& doc = drawingWidget()->document();
    if (current >= 0 && static_cast<size_t>(current) < doc.drawings.size()) {
        QComboBox* combo = m_input->chooser()->comboBox();
        // Looks the row up by name, ignoring case, and takes the first match. Without a match the
        // choice stays as it was.
        const int row = combo->findText(
            QString::fromStdString(doc.drawings[static_cast<size_t>(current)]->name), Qt::MatchFixedString);
        if (row >= 0)
            combo->setCurrentIndex(row);
    }
    // Stands after the row change, because a signal from that change may run updateButton.
    m_input->addButton()->setEnabled(false);
}

void Intersect3DPlanesState::onFinish()
{
    if (m_input.isNull())
        return;
    DrawingWidget& widget = *drawingWidget();
    const DrawingData& doc = widget.document();
    const int current = widget.currentDrawingIndex();
    const int chosen = m_input->chooser()->selectedDrawing();
    if (current < 0 || static_cast<size_t>(current) >= doc.drawings.size() || chosen < 0
        || static_cast<size_t>(chosen) >= m_drawings.size())
        return;
    const DrawingData::Drawing& own = *doc.drawings[static_cast<size_t>(current)];
    const DrawingData::Drawing& other = *m_drawings[static_cast<size_t>(chosen)];
    const std::optional<Tqn::VariantCurve2D> line = planeIntersectionLine(own, other);
    if (!line) {
        showParallelWarning(chosen);
        return;
    }
    // Works on a copy, so the document stays untouched until the commit.
    Tqn::Sketch sketch = *own.sketch;
    Tqn::CompositeCurve2D chain;
    chain.append(*line);
    // Taken before the append, so it is the index of the new contour; the contours already there
    // keep theirs.
    const size_t index = sketch.contours.size();
    sketch.contours.push_back(std::make_shared<Tqn::SketchContour>(
        intersectText(QT_TRANSLATE_NOOP("DrawingModule::Intersect3DPlanesState", "Intersection with %1"))
            .arg(QString::fromStdString(other.name))
            .toStdString(),
        chain, nullptr));
    SketchCommit edit(std::move(sketch));
    Tqn::NestedSelection<2> made;
    made.setItem(true, static_cast<int32_t>(index));
    edit.selectOnly(made);
    edit.cut = true;
    // Refers to the new contour and its element 0, the one line in the chain.
    edit.listed = { { index, { 0 } } };
    widget.commitSketch(std::move(edit));
    // The callback posts the Select action; the tool ends when the event loop runs it.
    if (m_confirm)
        (void)m_confirm();
}

void Intersect3DPlanesState::showParallelWarning(int chosen)
{
    // The bar takes a new panel along with the warning, and m_input now watches that one.
    std::unique_ptr<InputWidget> input = makeInputWidget();
    QComboBox* combo = input->chooser()->comboBox();
    // The row's data is the drawing's index, so the user's choice is found again whatever the
    // order of the rows.
    const int row = combo->findData(chosen);
    if (row >= 0)
        combo->setCurrentIndex(row);
    showWarning(
        intersectText(QT_TRANSLATE_NOOP("DrawingModule::Intersect3DPlanesState", "Selected drawings are parallel."))
            + QLatin1Char('\n') + instructionBullet()
            + intersectText(
                QT_TRANSLATE_NOOP("DrawingModule::Intersect3DPlanesState", "Select drawings to intersect.")),
        std::move(input));
}

void installIntersect3DPlanesTool(ToolSet& tools)
{
    // The launching rule checks the drawings and names the tool.
    tools.makeIntersect3DPlanes = [](DrawingModuleState& current, const QString& toolName,
                                      const std::vector<DrawingData::DrawingPtr>& drawings, ToolContinuation finish) {
        return ToolStatePtr(std::make_unique<Intersect3DPlanesState>(current, toolName, drawings, std::move(finish)));
    };
}

} // namespace DrawingModule
