/*
 * Projects selected contours, or one picked vertex, from the drawing where the tool started onto
 * the drawing that is current later. The state moves from picking a vertex, if nothing was
 * selected, to waiting on the source and then to previewing on a target; followDrawing switches
 * between the last two as the user changes drawings. Each change of drawing or source surface
 * rebuilds the projected contours and the distances in the panel, and onConfirm commits those same
 * contours to the target sketch. Several checks compare modes with < and >=, so the picking modes
 * must stay ordered before OnSource and OnTarget.
 */
#include "workshop/draw/tools/ProjectToPlaneState.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <utility>

#include "base/text/ValueFormatter.h"
#include "paint/PreviewPens.h"
#include "paint/QtSketchPaintTarget.h"
#include "sketch/Sketch.h"
#include "sketch/SketchPainter.h"
#include "sketch/Space3D.h"
#include "workshop/draw/editor/DrawingTabWidget.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/tools/DrawToolLaunch.h"
#include "workshop/draw/tools/IntersectPlanesState.h"

namespace DrawingModule {

namespace {

// Arcs are cut into steps of at most this angle before projection.
constexpr double kProjectArcStep = std::numbers::pi / 18.0;
// No arc of a sane sketch needs more steps; a damaged sweep cannot make the loop run away.
constexpr double kProjectMaxArcSteps = 3600.0;
// Squared, so points within 0.001 of each other count as one.
constexpr double kProjectPointToleranceSquared = 1e-6;
// Two unit directions this close (squared) continue one straight run.
constexpr double kProjectDirectionToleranceSquared = 1e-18;
// Sources shorter than this in all are one picked point.
constexpr double kProjectPointLength = 0.001;
constexpr double kProjectMarkRadiusPixels = 6.0;

// The context string must equal the one given to QT_TRANSLATE_NOOP at the call, otherwise the
// lookup misses and the source text is shown untranslated.
QString projectText(const char* text)
{
    return QCoreApplication::translate("DrawingModule::ProjectToPlaneState", text);
}

QString projectPanelText(const char* text)
{
    return QCoreApplication::translate("DrawingModule::ProjectToPlaneInputWidget", text);
}

Tqn::Point2D planarPart(const Tqn::Point3D& p)
{
    return { p.x, p.y };
}

} // namespace

// Builds the map from sketch coordinates on the chosen source surface to the target's plane
// coordinates. The result is empty when the source frame has no inverse. In the mapped point, x
// and y are the target sketch position and z is the height above the target's back surface.
std::optional<Tqn::Transformation3D> projectionMap(
    const DrawingData::Drawing& source, const DrawingData::Drawing& target, bool frontSurface)
{
    Tqn::Transformation3D sourceFrame = source.worldToPlane;
    // Shifts the frame so that z = 0 lies on the chosen surface, which lets projectContour feed
    // its flat points in with z = 0. With an offset of 10 and a thickness of 5, the front surface
    // subtracts 15 and the back one 10.
    sourceFrame.m23 -= source.planeOffset + (frontSurface ? source.thickness : 0.0);
    Tqn::Transformation3D targetFrame = target.worldToPlane;
    targetFrame.m23 -= target.planeOffset;
    const std::optional<Tqn::Transformation3D> sourceToWorld = sourceFrame.tryInverse();
    if (!sourceToWorld)
        return std::nullopt;
    // The right factor acts first: source plane to world, then world to target plane. The target's
    // thickness is left out here; updateProjectedContours accounts for it when it measures to the
    // front surface.
    return targetFrame * *sourceToWorld;
}

// Maps the curves one after another into a new contour and collects the box and height range of
// the mapped points on the way. Every piece made from a curve keeps that curve's display info. A
// source without curves gives an empty contour, with zmin and zmax left at 0.
ProjectedContour projectContour(const Tqn::SketchContour& source, const Tqn::Transformation3D& map, std::string name)
{
    ProjectedContour out { Tqn::SketchContour(std::move(name), Tqn::CompositeCurve2D(), nullptr), {}, 0.0, 0.0 };
    Tqn::BoundingBox3D range;
    // Besides mapping, this extends the range, so every point that goes into the output must pass
    // through it or the bounds and distances would miss it. The height is recorded before
    // planarPart drops it.
    const auto mapped = [&map, &range](Tqn::Point2D p) {
        const Tqn::Point3D q = map.apply({ p.x, p.y, 0.0 });
        range.extend(q);
        return planarPart(q);
    };
    const auto& curves = source.curve().curves();
    for (size_t i = 0; i < curves.size(); ++i) {
        const Tqn::VariantCurve2D& c = curves[i];
        const Tqn::SketchContour::DisplayInfoPtr& info = source.displayInfo(i);
        if (c.isLine()) {
            const Tqn::Point2D a = mapped(c.start);
            const Tqn::Point2D b = mapped(c.endPoint());
            out.contour.appendCurve(Tqn::VariantCurve2D::line(a, b), info);
            continue;
        }
        // An arc does not stay an arc under projection: a polyline of small steps whose
        // straight runs (an arc seen edge-on) are merged into single lines.
        const double steps = std::floor(std::fabs(c.sweep) / kProjectArcStep);
        // A sweep of 45 degrees gives 4.5, so n = 4 inner points and n + 1 = 5 steps of 9 degrees.
        // An infinite or NaN sweep gives n = 0, which skips the loop and leaves one line from
        // start to end; casting such a value to an integer would be undefined.
        const int32_t n = std::isfinite(steps) ? static_cast<int32_t>(std::min(steps, kProjectMaxArcSteps)) : 0;
        const double step = c.sweep / static_cast<double>(n + 1);
        Tqn::Point2D s = mapped(c.start);
        Tqn::Point2D e = s;
        // Merges points into straight runs: s is where the open run starts and e is where it ends
        // so far. A point that continues the direction only moves e; a turn writes the line s-e
        // and opens a new run from e. An arc seen edge-on that doubles back also counts as a turn,
        // since the two unit directions are then opposite.
        const auto feed = [&](Tqn::Point2D p) {
            // The two distance tests come first so that a zero-length vector is never normalized:
            // the first covers a run that has no length yet, the second a point that repeats the
            // end.
            if (Tqn::distanceSquared(e, s) <= kProjectPointToleranceSquared
                || Tqn::distanceSquared(p, e) <= kProjectPointToleranceSquared
                || Tqn::distanceSquared(Tqn::normalized(p - e), Tqn::normalized(e - s))
                    <= kProjectDirectionToleranceSquared) {
                e = p;
                return;
            }
            out.contour.appendCurve(Tqn::VariantCurve2D::line(s, e), info);
            s = e;
            e = p;
        };
        const Tqn::Point2D centre = c.centre();
        Tqn::Point2D radius = c.start - centre;
        const double cs = std::cos(step);
        const double sn = std::sin(step);
        for (int32_t k = 0; k < n; ++k) {
            // Turns the radius vector by one more step. The sign of the sweep carries over into
            // step, so clockwise and counter-clockwise arcs share this loop.
            radius = { radius.x * cs - radius.y * sn, radius.x * sn + radius.y * cs };
            feed(mapped(centre + radius));
        }
        // The last point is taken from the arc itself and not from the repeated rotation, so
        // rounding cannot open a gap to the next curve.
        feed(mapped(c.endPoint()));
        // feed writes a run only when the next one begins, so the last run is still open here.
        // This also means that an arc yields at least one line.
        out.contour.appendCurve(Tqn::VariantCurve2D::line(s, e), info);
    }
    if (!range.isEmpty()) {
        out.bounds = Tqn::BoundingBox2D(range.min.x, range.min.y, range.max.x, range.max.y);
        out.zmin = range.min.z;
        out.zmax = range.max.z;
    }
    return out;
}

// Widens a range of unsigned distances by a contour that spans zmin to zmax, measured from a
// surface at the given height. With zmin 12 and zmax 20, a surface at 0 gives 12 to 20. A surface
// at 18 gives -6 and 2: the contour crosses it, so the minimum becomes 0 and the maximum 6.
// Repeated calls accumulate over several contours.
void widenProjectedRange(ProjectedRange& range, double zmin, double zmax, double surface)
{
    const double low = zmin - surface;
    const double high = zmax - surface;
    if ((low < 0.0) == (high < 0.0))
        range.min = std::min(range.min, std::min(std::fabs(low), std::fabs(high)));
    else
        range.min = 0.0;
    range.max = std::max(range.max, std::max(std::fabs(low), std::fabs(high)));
}

// Builds the fixed bottom row; the distance box is put above it later by setContent. Without
// kHasThickness the side chooser is not created and m_side is left alone, so users of
// sideChooser() must allow for null.
ProjectToPlaneInputWidget::ProjectToPlaneInputWidget(int flags)
    : m_singlePoint((flags & kSinglePoint) != 0)
{
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    if ((flags & kHasThickness) != 0) {
        m_side = new QComboBox(this);
        m_side->setObjectName(QStringLiteral("sideComboBox"));
        // The order of the two items matters: frontSideChosen takes index 0 as the back surface
        // and anything else as the front.
        m_side->addItem(
            projectPanelText(QT_TRANSLATE_NOOP("DrawingModule::ProjectToPlaneInputWidget", "From back surface")));
        m_side->addItem(
            projectPanelText(QT_TRANSLATE_NOOP("DrawingModule::ProjectToPlaneInputWidget", "From front surface")));
        m_side->setCurrentIndex(0);
        connect(m_side, &QComboBox::currentIndexChanged, this, &ProjectToPlaneInputWidget::sideChanged);
        row->addWidget(m_side);
    }
    m_add = new QPushButton(
        projectPanelText(QT_TRANSLATE_NOOP("DrawingModule::ProjectToPlaneInputWidget", "Add projection")), this);
    m_add->setObjectName(QStringLiteral("addProjectionButton"));
    m_add->setAutoDefault(false);
    // Stays disabled until showDistances has a projection to report.
    m_add->setEnabled(false);
    connect(m_add, &QPushButton::clicked, this, &ProjectToPlaneInputWidget::confirm);
    row->addWidget(m_add);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addLayout(row);
}

// Replaces the distance box, or removes it when given null. The widget takes ownership: the layout
// reparents the new box, and the old one is deleted here, which also takes it out of the layout.
void ProjectToPlaneInputWidget::setContent(std::unique_ptr<QWidget> content)
{
    delete m_distances;
    m_distances = content.release();
    if (m_distances != nullptr) {
        m_layout->insertWidget(0, m_distances);
        // Shown before the parent is resized below, because a layout leaves hidden widgets out of
        // its size.
        m_distances->show();
    }
    else {
        updateGeometry();
    }
    if (parentWidget() != nullptr)
        parentWidget()->adjustSize();
}

// Rebuilds the whole box on each call and enables the add button. An empty front means that the
// target has no thickness, so one row "To surface:" replaces the back and front pair.
void ProjectToPlaneInputWidget::showDistances(const ProjectedRange& back, const std::optional<ProjectedRange>& front)
{
    auto box = std::make_unique<QGroupBox>(
        projectPanelText(QT_TRANSLATE_NOOP("DrawingModule::ProjectToPlaneInputWidget", "Projected distance")));
    box->setObjectName(QStringLiteral("distanceBox"));
    auto* grid = new QGridLayout(box.get());
    int row = 0;
    if (!m_singlePoint) {
        grid->setContentsMargins(9, 3, 9, 9);
        grid->addWidget(
            new QLabel(projectPanelText(QT_TRANSLATE_NOOP("DrawingModule::ProjectToPlaneInputWidget", "min."))), 0, 1);
        grid->addWidget(
            new QLabel(projectPanelText(QT_TRANSLATE_NOOP("DrawingModule::ProjectToPlaneInputWidget", "max."))), 0, 2);
        row = 1;
    }
    const Tqn::ValueFormatter formatter = Tqn::ValueFormatter::current();
    // The unit goes in the column after the numbers: column 2 for a single point, which shows one
    // distance and no heading row, and column 3 when both min. and max. are shown.
    const int last = m_singlePoint ? 2 : 3;
    const QString unit = QString::fromStdString(formatter.unitText(Tqn::PropertyType::Length));
    const auto value = [&formatter](double mm, const char* name) {
        auto* label = new QLabel(
            Tqn::formatValueText(Tqn::PropertyType::Length, Tqn::Value::fromDecimal(mm), false, formatter));
        label->setObjectName(QLatin1String(name));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
    };
    const auto addRow
        = [&](const QString& title, const ProjectedRange& range, const char* minName, const char* maxName) {
              grid->addWidget(new QLabel(title), row, 0);
              grid->addWidget(value(range.min, minName), row, 1);
              if (!m_singlePoint)
                  grid->addWidget(value(range.max, maxName), row, 2);
              grid->addWidget(new QLabel(unit), row, last);
              ++row;
          };
    if (front) {
        addRow(projectPanelText(QT_TRANSLATE_NOOP("DrawingModule::ProjectToPlaneInputWidget", "To back surface:")),
            back, "backMinimum", "backMaximum");
        addRow(projectPanelText(QT_TRANSLATE_NOOP("DrawingModule::ProjectToPlaneInputWidget", "To front surface:")),
            *front, "frontMinimum", "frontMaximum");
    }
    else {
        addRow(projectPanelText(QT_TRANSLATE_NOOP("DrawingModule::ProjectToPlaneInputWidget", "To surface:")), back,
            "backMinimum", "backMaximum");
    }
    // The unit column takes the spare width, so the numbers stay next to their titles.
    grid->setColumnStretch(last, 1);
    setContent(std::move(box));
    m_add->setEnabled(true);
}

// Collects the sources from the selection. A contour selected in part contributes its selected
// chains as new contours, while one selected whole is shared with the sketch by pointer.
ProjectToPlaneState::ProjectToPlaneState(
    DrawingModuleState& previous, QString toolName, MarkCallback mark, Confirm confirm)
    : DrawingModuleState(previous, std::move(toolName))
    , m_mark(std::move(mark))
    , m_confirm(std::move(confirm))
{
    if (const Tqn::Sketch* s = sketch()) {
        const Tqn::NestedSelection<2>& selection = drawingWidget()->contourSelection();
        for (size_t c = 0; c < s->contours.size(); ++c) {
            const auto ci = static_cast<int32_t>(c);
            if (selection.hasPartExceptions(ci)) {
                for (Tqn::SketchContour& run :
                    s->contours[c]->filterChains([&selection, ci](int32_t e) { return selection.getPart(ci, e); }))
                    m_sources.push_back(std::make_shared<Tqn::SketchContour>(std::move(run)));
            }
            else if (selection.itemFlag(ci)) {
                m_sources.push_back(s->contours[c]);
            }
        }
    }
    // Must follow the loop above, which still reads the selection.
    clearSelection();
    m_mode = m_sources.empty() ? Picking : OnSource;
}

// Clears the mark that enter set on the source drawing by sending an empty name. If the tool ends
// while a vertex is still being picked, m_source was never set and no call is made.
ProjectToPlaneState::~ProjectToPlaneState()
{
    if (m_source && m_mark)
        m_mark(std::string());
}

// Holds for a picked vertex, which is stored as a line of length 0, and also for a single selected
// contour shorter than 0.001.
bool ProjectToPlaneState::isSinglePoint() const
{
    return m_sources.size() == 1 && m_sources.front()->curve().totalLength() < kProjectPointLength;
}

bool ProjectToPlaneState::frontSideChosen() const
{
    return !m_input.isNull() && m_input->sideChooser() != nullptr && m_input->sideChooser()->currentIndex() != 0;
}

// Includes the preview only while a target is shown, because m_previewBounds keeps its old value
// after a return to the source drawing.
Tqn::BoundingBox2D ProjectToPlaneState::contentBounds() const
{
    Tqn::BoundingBox2D box = DrawingModuleState::contentBounds();
    if (m_mode == OnTarget && !m_previewBounds.isEmpty())
        box.extend(m_previewBounds);
    return box;
}

// Runs in two phases. While no source exists it only asks for a vertex; mouseRelease calls it
// again once one is picked, and that second pass records the source drawing, marks it and shows
// the panel. A tool started with a selection goes straight to the second phase.
void ProjectToPlaneState::enter()
{
    if (m_mode < OnSource) {
        showInstruction(instructionBullet()
            + projectText(QT_TRANSLATE_NOOP(
                "DrawingModule::ProjectToPlaneState", "Select the point to project onto another plane."))
            + QLatin1Char('\n') + instructionBullet()
            + projectText(
                QT_TRANSLATE_NOOP("DrawingModule::ProjectToPlaneState", "To project lines/arcs, select them first.")));
        return;
    }
    const DrawingData& doc = drawingWidget()->document();
    const int current = drawingWidget()->currentDrawingIndex();
    // Kept for the life of the tool: the current drawing changes when the user goes to a target,
    // but the projection still starts from this one.
    if (current >= 0 && static_cast<size_t>(current) < doc.drawings.size())
        m_source = doc.drawings[static_cast<size_t>(current)];
    if (m_source && m_mark)
        m_mark((*m_source)->name);
    const int flags = (m_source && (*m_source)->thickness > 0.0 ? ProjectToPlaneInputWidget::kHasThickness : 0)
        | (isSinglePoint() ? ProjectToPlaneInputWidget::kSinglePoint : 0);
    auto input = std::make_unique<ProjectToPlaneInputWidget>(flags);
    connect(input.get(), &ProjectToPlaneInputWidget::sideChanged, this, &ProjectToPlaneState::updateProjectedContours);
    connect(input.get(), &ProjectToPlaneInputWidget::confirm, this, &ProjectToPlaneState::onConfirm);
    // The instruction receives the widget below, so the tool keeps only this reference and tests
    // it with isNull before use.
    m_input = input.get();
    showInstruction(instructionBullet()
            + projectText(QT_TRANSLATE_NOOP("DrawingModule::ProjectToPlaneState", "Select the drawing to project to.")),
        std::move(input));
}

// Finds the vertex nearest to the cursor within the pick tolerance, among the sketch's contours
// and its cutouts. The result is in sketch coordinates.
std::optional<Tqn::Point2D> ProjectToPlaneState::pickVertex(QPoint position) const
{
    const Tqn::Sketch* s = sketch();
    if (s == nullptr)
        return std::nullopt;
    const Tqn::Point2D p = view->toWorld(QPointF(position));
    double best = pickToleranceSquared();
    std::optional<Tqn::Point2D> found;
    const auto consider = [&](Tqn::Point2D v) {
        const double d = Tqn::distanceSquared(v, p);
        // The first vertex within reach, then only strictly nearer ones.
        if (found ? d < best : d <= best) {
            best = d;
            found = v;
        }
    };
    const auto verticesOf = [&consider](const Tqn::SketchContour& contour, const Tqn::Transformation2D& placement) {
        const auto& curves = contour.curve().curves();
        // Starts are enough inside a chain, since each curve begins where the one before ended;
        // only the last end has to be added.
        for (const Tqn::VariantCurve2D& c : curves)
            consider(placement.apply(c.start));
        if (!curves.empty())
            consider(placement.apply(curves.back().endPoint()));
    };
    for (const Tqn::SketchContourPtr& contour : s->contours) {
        if (contour)
            verticesOf(*contour, Tqn::Transformation2D::identity());
    }
    for (const Tqn::CutoutPtr& cutout : s->cutouts) {
        if (!cutout)
            continue;
        // Cutout contours are stored in their own coordinates, so they are compared at their
        // placed position.
        for (const Tqn::SketchContour& contour : *cutout->contours)
            verticesOf(contour, cutout->transformation);
    }
    return found;
}

std::unique_ptr<Tqn::Shapes2DWidget::State> ProjectToPlaneState::mousePress(
    QPoint position, Qt::KeyboardModifiers modifiers)
{
    (void)modifiers;
    if (m_mode >= OnSource)
        return nullptr;
    if (const std::optional<Tqn::Point2D> v = pickVertex(position)) {
        m_picked = *v;
        m_mode = PressedOnVertex;
    }
    else {
        // Blocks hovering until the button is released, as mouseMove ignores this mode.
        m_mode = PressedAway;
    }
    m_pressPosition = position;
    view->update();
    return nullptr;
}

// Tracks hovering while the button is up, and turns a press into a drag once either axis moves
// past the drag distance. After that the press cannot pick any more, even if the cursor returns to
// the vertex.
std::unique_ptr<Tqn::Shapes2DWidget::State> ProjectToPlaneState::mouseMove(
    QPoint position, Qt::KeyboardModifiers modifiers)
{
    (void)modifiers;
    const int drag = QApplication::startDragDistance();
    if (m_mode == PressedOnVertex) {
        const QPoint moved = position - m_pressPosition;
        if (std::abs(moved.x()) > drag || std::abs(moved.y()) > drag) {
            m_mode = PressedAway;
            view->update();
            view->setCursor(Qt::ArrowCursor);
        }
        return nullptr;
    }
    if (m_mode != Picking && m_mode != OverVertex)
        return nullptr;
    if (const std::optional<Tqn::Point2D> v = pickVertex(position)) {
        m_picked = *v;
        m_mode = OverVertex;
        view->update();
        view->setCursor(Qt::PointingHandCursor);
    }
    else if (m_mode == OverVertex) {
        // Only the step from over a vertex to off it repaints; moving across empty space changes
        // nothing.
        m_mode = Picking;
        view->update();
        view->setCursor(Qt::ArrowCursor);
    }
    return nullptr;
}

std::unique_ptr<Tqn::Shapes2DWidget::State> ProjectToPlaneState::mouseRelease(
    QPoint position, Qt::KeyboardModifiers modifiers)
{
    if (m_mode >= OnSource)
        return nullptr;
    const int drag = QApplication::startDragDistance();
    const QPoint moved = position - m_pressPosition;
    // The distance is checked again because the release can arrive without a move event before it.
    // With a drag distance of 10, a shift of 10 still picks and 11 does not.
    if (m_mode == PressedOnVertex && std::abs(moved.x()) <= drag && std::abs(moved.y()) <= drag) {
        m_mode = OnSource;
        Tqn::CompositeCurve2D point;
        // A line from the point to itself lets a picked vertex take the same path through
        // projection, preview and commit as selected contours.
        point.append(Tqn::VariantCurve2D::line(m_picked, m_picked));
        m_sources = { std::make_shared<Tqn::SketchContour>(std::string(), point, nullptr) };
        view->update();
        // Called after m_mode and m_sources are set, because enter chooses its phase by the mode
        // and isSinglePoint reads the sources.
        enter();
        view->setCursor(Qt::ArrowCursor);
        return nullptr;
    }
    m_mode = Picking;
    // Looks for a vertex under the cursor at once, so the highlight does not wait for the next
    // move.
    return mouseMove(position, modifiers);
}

bool ProjectToPlaneState::endsOnDrawingChange() const
{
    // The editor asks this on every change of the current drawing; the tool follows it.
    const_cast<ProjectToPlaneState*>(this)->followDrawing();
    return false;
}

// Compares drawings by identity and not by index, so the source is still recognised when its
// position in the list changes. Does nothing while a vertex is being picked.
void ProjectToPlaneState::followDrawing()
{
    if (m_mode < OnSource)
        return;
    const DrawingData& doc = drawingWidget()->document();
    const int current = drawingWidget()->currentDrawingIndex();
    const bool onSource = current >= 0 && static_cast<size_t>(current) < doc.drawings.size() && m_source
        && doc.drawings[static_cast<size_t>(current)].get() == m_source->get();
    m_mode = onSource ? OnSource : OnTarget;
    updateProjectedContours();
}

// Cutout vertices are shown exactly while pickVertex may be asked to choose among them.
bool ProjectToPlaneState::showsCutoutVertices(int32_t cutout) const
{
    (void)cutout;
    return m_mode < OnSource;
}

// Rebuilds the preview, the contour names and the distances for the current drawing; runs when the
// drawing or the chosen source surface changes. Away from a target it only empties the panel. The
// projections of the last target may then remain in m_projections, which is why paint and
// onConfirm check the mode as well.
void ProjectToPlaneState::updateProjectedContours()
{
    if (m_input.isNull())
        return;
    if (m_mode != OnTarget) {
        m_input->setContent(nullptr);
        m_input->addButton()->setEnabled(false);
        return;
    }
    const DrawingData& doc = drawingWidget()->document();
    const int current = drawingWidget()->currentDrawingIndex();
    m_previewBounds = Tqn::BoundingBox2D();
    m_projections.clear();
    if (!m_source || current < 0 || static_cast<size_t>(current) >= doc.drawings.size())
        return;
    const DrawingData::Drawing& target = *doc.drawings[static_cast<size_t>(current)];
    const DrawingData::Drawing& source = **m_source;
    const bool front = frontSideChosen();
    // The name is put together in parts: for a source "Lid" with thickness, front side chosen, and
    // a contour "Rim", it reads "Projected from Lid (front surface) - Rim".
    QString base = projectText(QT_TRANSLATE_NOOP("DrawingModule::ProjectToPlaneState", "Projected from %1"))
                       .arg(QString::fromStdString(source.name));
    if (source.thickness > 0.0) {
        base += QStringLiteral(" (")
            + (front ? projectText(QT_TRANSLATE_NOOP("DrawingModule::ProjectToPlaneState", "front surface"))
                     : projectText(QT_TRANSLATE_NOOP("DrawingModule::ProjectToPlaneState", "back surface")))
            + QLatin1Char(')');
    }
    const std::optional<Tqn::Transformation3D> map = projectionMap(source, target, front);
    if (!map) {
        // A source plane that cannot be inverted projects nothing; nothing can be added.
        m_input->setContent(nullptr);
        m_input->addButton()->setEnabled(false);
        view->update();
        return;
    }
    ProjectedRange back;
    ProjectedRange frontRange;
    for (const Tqn::SketchContourPtr& s : m_sources) {
        QString name = base;
        if (!s->name().empty())
            name += QStringLiteral(" - ") + QString::fromStdString(s->name());
        ProjectedContour projected = projectContour(*s, *map, name.toStdString());
        m_projections.push_back(std::make_shared<Tqn::SketchContour>(std::move(projected.contour)));
        if (!projected.bounds.isEmpty())
            m_previewBounds.extend(projected.bounds);
        // Heights are measured from the target's back surface, so that surface is at 0 and the
        // front one at the target's thickness.
        widenProjectedRange(back, projected.zmin, projected.zmax, 0.0);
        widenProjectedRange(frontRange, projected.zmin, projected.zmax, target.thickness);
    }
    m_input->showDistances(back, target.thickness > 0.0 ? std::optional<ProjectedRange>(frontRange) : std::nullopt);
    view->update();
}

// Adds the previewed contours to a copy of the sketch and commits it, so the current sketch is not
// touched before commitSketch.
void ProjectToPlaneState::onConfirm()
{
    const Tqn::Sketch* current = sketch();
    if (m_mode != OnTarget || current == nullptr || m_projections.empty())
        return;
    DrawingWidget& widget = *drawingWidget();
    Tqn::Sketch copy = *current;
    Tqn::NestedSelection<2> added;
    Tqn::Sketch::ElementList listed;
    for (const Tqn::SketchContourPtr& projection : m_projections) {
        // Read before the push, so it is the index the new contour will get: with 4 contours in
        // the sketch, two projections become 4 and 5. The selection and the element list both
        // refer to it.
        const size_t index = copy.contours.size();
        added.setItem(true, static_cast<int32_t>(index));
        for (size_t e = 0; e < projection->size(); ++e)
            listed[index].insert(e);
        copy.contours.push_back(projection);
    }
    SketchCommit edit(std::move(copy));
    edit.contours = added;
    edit.cut = true;
    edit.listed = std::move(listed);
    edit.cutEachOther = true;
    edit.join = true;
    widget.commitSketch(std::move(edit));
    // The callback posts the Select action; the tool ends when the event loop runs it.
    if (m_confirm)
        (void)m_confirm();
}

void ProjectToPlaneState::paint(QPainter& painter)
{
    DrawingModuleState::paint(painter);
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const auto mark = [&painter, this](Tqn::Point2D at) {
        // This is the Tqn function, not the DrawingModule one of the same name. The circle is
        // drawn in widget coordinates, so it keeps its size at every zoom.
        Tqn::setPreviewPen(painter);
        painter.drawEllipse(view->toWidget(at), kProjectMarkRadiusPixels, kProjectMarkRadiusPixels);
    };
    const PaintStateFunction selected = [](int32_t) { return PaintState::Selected; };
    const auto paintAll = [&](const std::vector<Tqn::SketchContourPtr>& contours, uint32_t endFlags) {
        Tqn::QtSketchPaintTarget target(painter);
        Tqn::SketchPainter sketchPainter(target, view->transform(), 1.0);
        for (const Tqn::SketchContourPtr& contour : contours) {
            paintContourCurves(sketchPainter, *contour, selected);
            if (contour->size() > 0)
                paintContourVertices(sketchPainter, *contour, selected, endFlags);
        }
    };
    if (m_mode == OverVertex || m_mode == PressedOnVertex) {
        mark(m_picked);
    }
    else if (m_mode == OnSource) {
        if (isSinglePoint())
            mark(m_sources.front()->curve().curves().front().start);
        else
            paintAll(m_sources, 0);
    }
    else if (m_mode == OnTarget) {
        // Unlike the sources, projections show their first and last points.
        paintAll(m_projections, kMarkFirstPoint | kMarkLastPoint);
    }
    painter.restore();
}

void installProjectToPlaneTool(ToolSet& tools)
{
    // The launching rule checks the drawings and names the tool.
    tools.makeProjectToPlane = [](DrawingModuleState& current, const QString& toolName,
                                   std::function<void(const QString& drawingName)> targetDrawing,
                                   ToolContinuation finish) {
        // The wrapper makes m_mark non-empty in every case, so targetDrawing itself must be
        // callable; it is called with an empty name when the tool ends.
        return ToolStatePtr(std::make_unique<ProjectToPlaneState>(
            current, toolName,
            [target = std::move(targetDrawing)](const std::string& name) { target(QString::fromStdString(name)); },
            std::move(finish)));
    };
}

} // namespace DrawingModule
