// The editor's layer tree (model, attribute column, selection by profile, change of layer) and
// the commands that edit the current selection without a tool: remove, cut, copy, paste,
// simplify, rename contours and set display records. Each change is one undo step through
// commitSketch, and every command ends on the Select tool.

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QAbstractItemDelegate>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeView>

#include <algorithm>
#include <cmath>
#include <utility>

#include "sketch/OutlineMeasures.h"
#include "sketch/Tolerances.h"
#include "workshop/draw/editor/ChangeLayerInputDialog.h"
#include "workshop/draw/editor/DrawingModuleState.h"
#include "workshop/draw/editor/DrawingTabWidget.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/editor/ProfileConverter.h"
#include "workshop/draw/editor/ProfileSelection.h"
#include "workshop/draw/editor/SelectionCallbacks.h"
#include "workshop/draw/editor/SketchInfoWidget.h"
#include "workshop/draw/panels/LayerTreeModel.h"
#include "workshop/draw/panels/LibraryItemDelegate.h"
#include "workshop/library/LibraryDatabase.h"
#include "workshop/library/LibraryFields.h"
#include "workshop/library/LibraryModule.h"
#include "workshop/shell/HelpDialog.h"
#include "workshop/widgets/Shapes2DWidget.h"

namespace DrawingModule {

namespace {

// Lengths within this count as the same curve when pasted or simplified geometry is compared.
constexpr double kSameCurveTolerance = 0.001;
// A pasted copy that lands on what it was copied from goes below the content by this share of
// the larger height.
constexpr double kPasteGap = 0.05;
// Cutout placements are compared relative to their size.
constexpr double kPlacementTolerance = 1e-12;
// Squared, so it allows a distance of 0.001, the same length as kSameCurveTolerance. It limits
// both the position and the size of a text, without taking a square root.
constexpr double kAnchorDistanceSquared = 1e-6;
constexpr int kColumnWidth = 100;

// How much of a contour a selection covers. Partly makes remove, copy and rename break the contour
// into runs; None and Wholly let them handle it as one object.
enum class Involvement { None, Partly, Wholly };

// Read from the elements that exist, so entries beyond the contour never count.
Involvement involvementOf(const Tqn::NestedSelection<2>& selection, int32_t contour, size_t elements)
{
    // An empty contour has no parts to count, so its item flag decides. Without this branch it
    // would come out as None even when selected, and could not be removed.
    if (elements == 0)
        return selection.itemFlag(contour) ? Involvement::Wholly : Involvement::None;
    // With parts 0 and 1 of 3 elements selected the count is 2, hence Partly. A leftover flag for
    // part 7 is not even asked for.
    size_t selected = 0;
    for (size_t e = 0; e < elements; ++e) {
        if (selection.getPart(contour, static_cast<int32_t>(e)))
            ++selected;
    }
    if (selected == 0)
        return Involvement::None;
    return selected == elements ? Involvement::Wholly : Involvement::Partly;
}

// The tolerance scales with the current value, so the arguments are not interchangeable. For 2000
// the allowed difference is 2000 * 1e-12 = 2e-9. A current value of 0, as in the off-diagonal
// entries of an unrotated placement, would leave no room at all, so there the pasted value is
// measured against the bare tolerance.
bool sameNumber(double pasted, double current)
{
    if (std::fabs(current) <= kPlacementTolerance)
        return std::fabs(pasted) <= kPlacementTolerance;
    return std::fabs(pasted - current) <= kPlacementTolerance * std::fabs(current);
}

// All six entries have to agree, the linear part as well as the shifts m02 and m12, so a cutout
// turned in place has another placement.
bool samePlacement(const Tqn::Transformation2D& a, const Tqn::Transformation2D& b)
{
    return sameNumber(a.m00, b.m00) && sameNumber(a.m01, b.m01) && sameNumber(a.m02, b.m02) && sameNumber(a.m10, b.m10)
        && sameNumber(a.m11, b.m11) && sameNumber(a.m12, b.m12);
}

// Null for a null feature and for other kinds. The kind is checked first because std::get throws
// when the variant holds another alternative. The pointer refers to the feature's own body and
// gives no ownership.
const Tqn::SketchText* textOf(const Tqn::SketchFeaturePtr& feature)
{
    if (!feature || feature->kind() != Tqn::SketchFeature::Text)
        return nullptr;
    return &std::get<Tqn::SketchText>(feature->body());
}

// Whether a curve has an equal among the curves: lines by their end points, arcs as curves.
bool hasEqualCurve(const Tqn::VariantCurve2D& curve, const std::vector<Tqn::VariantCurve2D>& curves)
{
    for (const Tqn::VariantCurve2D& other : curves) {
        // A line never matches an arc, even between the same end points, so the comparison below
        // gets two curves of one kind.
        if (curve.isLine() != other.isLine())
            continue;
        if (curve.isLine() ? curve.sameEndpoints(other, kSameCurveTolerance)
                           : curve.sameCurve(other, kSameCurveTolerance))
            return true;
    }
    return false;
}

// Whether anything of the clipboard lies where the same thing lies in the sketch already.
bool overlaps(const Tqn::Sketch& clipboard, const Tqn::Sketch& sketch)
{
    // One match anywhere is enough: if a single line out of ten lies on an existing one, the paste
    // command moves the whole clipboard, which keeps the pasted parts in place relative to each
    // other.
    for (const Tqn::SketchContourPtr& pasted : clipboard.contours) {
        for (const Tqn::VariantCurve2D& curve : pasted->curve().curves()) {
            for (const Tqn::SketchContourPtr& current : sketch.contours) {
                if (hasEqualCurve(curve, current->curve().curves()))
                    return true;
            }
        }
    }
    for (const Tqn::CutoutPtr& pasted : clipboard.cutouts) {
        for (const Tqn::CutoutPtr& current : sketch.cutouts) {
            // The same cutout at another place, or another cutout at the same place, is no
            // overlap.
            if (pasted->info->id == current->info->id && samePlacement(pasted->transformation, current->transformation))
                return true;
        }
    }
    // Features without a text are passed over on both sides; the copy command puts only texts on
    // the clipboard.
    for (const Tqn::SketchFeaturePtr& pasted : clipboard.features) {
        const Tqn::SketchText* text = textOf(pasted);
        if (text == nullptr)
            continue;
        for (const Tqn::SketchFeaturePtr& current : sketch.features) {
            const Tqn::SketchText* other = textOf(current);
            if (other != nullptr && Tqn::distanceSquared(text->position, other->position) <= kAnchorDistanceSquared
                && Tqn::distanceSquared(text->size, other->size) <= kAnchorDistanceSquared)
                return true;
        }
    }
    return false;
}

// Profiles are compared by address, so two objects with equal content differ. An element beyond
// the display records, or with a null record, has no profile and therefore matches a null profile.
bool hasProfile(const Tqn::SketchContour& contour, size_t element, const Tqn::Profile* profile)
{
    const Tqn::SketchContour::DisplayInfoPtr info
        = element < contour.displayInfos().size() ? contour.displayInfo(element) : nullptr;
    const Tqn::Profile* own = info ? info->profile.get() : nullptr;
    return own == profile;
}

} // namespace

// True for an empty contour whatever the profile is, since no element contradicts it. A null
// profile asks whether no element has one.
bool contourHasOnlyProfile(const Tqn::SketchContour& contour, const Tqn::Profile* profile)
{
    for (size_t e = 0; e < contour.size(); ++e) {
        if (!hasProfile(contour, e, profile))
            return false;
    }
    return true;
}

// Whole contours are selected as items, mixed ones by their parts. If contour 0 has the profile on
// both elements and contour 1 only on its first, the result is item 0 and part (1, 0). A null
// profile selects the elements without one.
Tqn::NestedSelection<2> profileSelection(const Tqn::Sketch& sketch, const Tqn::Profile* profile)
{
    Tqn::NestedSelection<2> selection;
    bool all = true;
    for (size_t c = 0; c < sketch.contours.size(); ++c) {
        const Tqn::SketchContour& contour = *sketch.contours[c];
        const auto ci = static_cast<int32_t>(c);
        if (contourHasOnlyProfile(contour, profile)) {
            selection.setItem(true, ci);
            continue;
        }
        all = false;
        for (size_t e = 0; e < contour.size(); ++e) {
            if (hasProfile(contour, e, profile))
                selection.setPart(true, ci, static_cast<int32_t>(e));
        }
    }
    // When each contour matched, the selection is set as a whole instead of item by item. The test
    // for contours is needed because all is still true for a sketch without them, which has to
    // give an empty selection.
    if (!sketch.contours.empty() && all)
        selection.reset(true);
    return selection;
}

// The model gets the address of m_contourSelection, so tree and canvas work on one selection and
// nothing has to be copied between them. A change made in the tree only needs the repaint and the
// call of onSelectionChanged connected here.
void DrawingWidget::setUpLayerTree()
{
    m_layerModel = new LayerTreeModel(&m_contourSelection, this);
    m_layerModel->setObjectName(QStringLiteral("layerTreeModel"));
    connect(m_layerModel, &LayerTreeModel::selectionChanged, m_canvas, qOverload<>(&QWidget::update));
    connect(m_layerModel, &LayerTreeModel::selectionChanged, this, &DrawingWidget::onSelectionChanged);
    connect(m_layerModel, &LayerTreeModel::rename, this, &DrawingWidget::onRenameContours);
    connect(m_layerModel, &LayerTreeModel::setDisplayInfo, this, &DrawingWidget::onSetDisplayInfo);
    if (m_options.profiles)
        m_layerModel->setConverter(std::make_unique<ProfileConverter>(&m_displayInfoRegistry));
    m_layersTree->setModel(m_layerModel);
    // The header is set up after setModel, because a resize mode for a single section needs that
    // section to exist. The mode for all sections comes first, since it would overwrite the one
    // for section 0 and the one refreshColumnDelegate sets for column 1.
    QHeaderView* header = m_layersTree->header();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    if (m_options.profiles)
        refreshColumnDelegate();
    // Delayed so the event loop can show the window first. With this as context the call is
    // dropped if the widget is destroyed within the 100 ms.
    if (m_options.showDrawingTabs)
        QTimer::singleShot(100, this, &DrawingWidget::onShowDrawingListHelp);
}

// Does nothing before setUpLayerTree has made the model. Without a current sketch the model gets
// an empty list, so no rows of an earlier sketch remain.
void DrawingWidget::rebuildLayerTree(bool keepExpansion)
{
    if (m_layerModel == nullptr)
        return;
    const Tqn::Sketch* sketch = currentSketch();
    m_layerModel->rebuild(
        sketch != nullptr ? sketch->contours : std::vector<Tqn::SketchContourPtr>(), m_layersTree, keepExpansion);
}

// Builds the choices anew from the library's profiles, so it has to run again for the column to
// offer changed profiles. Without a database the only choice left is the one for no profile.
void DrawingWidget::refreshColumnDelegate()
{
    std::vector<LibraryItemChoice> choices;
    // The program makes the library at start; the editor never makes one of its own.
    const std::shared_ptr<LibraryModule::LibraryDatabase> database
        = LibraryModule::Module::exists() ? LibraryModule::Module::instance().database() : nullptr;
    if (database)
        choices = libraryItemChoices(database->profiles(), tr("(no profile)"));
    else
        choices.push_back({ tr("(no profile)"), QByteArray(), QPixmap() });
    auto delegate = std::make_unique<LibraryItemDelegate>(std::move(choices), false);
    // The view does not own its delegates; m_columnDelegate does. The new one is installed before
    // the assignment destroys the old, so the view never points to a deleted delegate.
    m_layersTree->setItemDelegateForColumn(1, delegate.get());
    m_columnDelegate = std::move(delegate);
    if (m_layerModel != nullptr && m_layerModel->columnCount() > 1) {
        m_layersTree->header()->setSectionResizeMode(1, QHeaderView::Interactive);
        m_layersTree->header()->resizeSection(1, kColumnWidth);
    }
}

// Puts another attribute column in place of the profile column and fixes the info pane on the
// given sketch. The model must exist already, as it is used without a check. The rows of the tree
// still come from currentSketch(); the parameter feeds only the info pane.
void DrawingWidget::setLayerTreeConverter(std::unique_ptr<DisplayInfoConverter> converter,
    std::unique_ptr<QAbstractItemDelegate> delegate, const Tqn::Sketch& sketch)
{
    m_layerModel->setConverter(std::move(converter));
    m_layersTree->setItemDelegateForColumn(1, delegate.get());
    m_columnDelegate = std::move(delegate);
    m_layersTree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // A converter may leave the model with one column, and section 1 must not be addressed then.
    if (m_layerModel->columnCount() > 1) {
        m_layersTree->header()->setSectionResizeMode(1, QHeaderView::Interactive);
        m_layersTree->header()->resizeSection(1, kColumnWidth);
    }
    m_sketchInfo->addPages(false, false, true, false, {});
    m_sketchInfo->setSketches({ SketchAreaEntry { &sketch, 0.0, 0.0 } });
    m_sketchInfoFixed = true;
    m_drawingChangedCallback = nullptr;
    m_infoPane->show();
    rebuildLayerTree(true);
}

// Replaces the selection instead of adding to it. The member is written directly, so the model
// emits no selectionChanged, and the two calls its connections would make are made by hand.
void DrawingWidget::selectElementsWithProfile(const Tqn::Profile* profile)
{
    const Tqn::Sketch* sketch = currentSketch();
    if (sketch == nullptr)
        return;
    m_contourSelection = profileSelection(*sketch, profile);
    m_cutoutSelection.reset(false);
    m_featureSelection.reset(false);
    onSelectionChanged();
    m_canvas->update();
    (void)m_context.makeDefaultTool(); // only its posted return to Select counts
}

// The selection is copied before it is passed on, because onRenameContours replaces
// m_contourSelection and its parameter would otherwise refer to that same object. It also fetches
// the sketch again, so the pointer taken before the dialog is not used after it.
void DrawingWidget::changeLayer()
{
    const Tqn::Sketch* sketch = currentSketch();
    if (sketch == nullptr)
        return;
    ChangeLayerInputDialog dialog(*sketch, parentWidget());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The dialog ran the event loop: the selection is read now, not before.
    const Tqn::NestedSelection<2> selection = m_contourSelection;
    onRenameContours(selection, dialog.layerName().toStdString());
}

// Builds a copy of the sketch from what is not selected; copying first and then clearing the three
// lists keeps the sketch's other data. Unselected contours, cutouts and features are shared by
// pointer.
void DrawingWidget::on_removeButton_clicked()
{
    const Tqn::Sketch* sketch = currentSketch();
    if (sketch == nullptr || !hasSelection())
        return;
    Tqn::Sketch result = *sketch;
    result.contours.clear();
    result.cutouts.clear();
    result.features.clear();
    for (size_t c = 0; c < sketch->contours.size(); ++c) {
        const Tqn::SketchContourPtr& contour = sketch->contours[c];
        const auto ci = static_cast<int32_t>(c);
        switch (involvementOf(m_contourSelection, ci, contour->size())) {
        case Involvement::Partly: {
            // The predicate names what stays. With element 2 of 0 to 4 selected it accepts 0, 1, 3
            // and 4, and each run that filterChains returns becomes a contour of its own.
            const auto& selection = m_contourSelection;
            for (Tqn::SketchContour& run :
                contour->filterChains([&selection, ci](int32_t e) { return !selection.getPart(ci, e); }))
                result.contours.push_back(std::make_shared<Tqn::SketchContour>(std::move(run)));
            break;
        }
        case Involvement::None:
            result.contours.push_back(contour);
            break;
        case Involvement::Wholly:
            break;
        }
    }
    for (size_t i = 0; i < sketch->cutouts.size(); ++i) {
        if (!m_cutoutSelection.get(static_cast<int32_t>(i)))
            result.cutouts.push_back(sketch->cutouts[i]);
    }
    for (size_t i = 0; i < sketch->features.size(); ++i) {
        if (!m_featureSelection.get(static_cast<int32_t>(i)))
            result.features.push_back(sketch->features[i]);
    }
    result.mergeContours();
    result.removeFailingFeatures();
    commitSketch(std::move(result));
    // The selection's indices belong to the old lists; kept, they would mark whatever moved into
    // those places.
    clearSelection();
    m_actionSelect->trigger();
}

// Replaces the clipboard even if nothing is selected; it is empty then, and the paste command
// returns early. Wholly selected contours are shared with the sketch, not copied, so code that
// changes one has to copy it first.
void DrawingWidget::on_copyButton_clicked()
{
    const Tqn::Sketch* sketch = currentSketch();
    if (sketch == nullptr)
        return;
    m_clipboard = Tqn::Sketch();
    for (size_t c = 0; c < sketch->contours.size(); ++c) {
        const Tqn::SketchContourPtr& contour = sketch->contours[c];
        const auto ci = static_cast<int32_t>(c);
        switch (involvementOf(m_contourSelection, ci, contour->size())) {
        case Involvement::Partly: {
            const auto& selection = m_contourSelection;
            for (Tqn::SketchContour& run :
                contour->filterChains([&selection, ci](int32_t e) { return selection.getPart(ci, e); }))
                m_clipboard.contours.push_back(std::make_shared<Tqn::SketchContour>(std::move(run)));
            break;
        }
        case Involvement::Wholly:
            m_clipboard.contours.push_back(contour);
            break;
        case Involvement::None:
            break;
        }
    }
    for (size_t i = 0; i < sketch->cutouts.size(); ++i) {
        if (m_cutoutSelection.get(static_cast<int32_t>(i)))
            m_clipboard.cutouts.push_back(sketch->cutouts[i]);
    }
    for (size_t i = 0; i < sketch->features.size(); ++i) {
        if (m_featureSelection.get(static_cast<int32_t>(i)) && textOf(sketch->features[i]) != nullptr)
            m_clipboard.features.push_back(sketch->features[i]);
    }
    button("pasteButton")->setEnabled(true);
}

// Copying has to come first, because removing clears the selection that the copy reads.
void DrawingWidget::on_cutButton_clicked()
{
    on_copyButton_clicked();
    on_removeButton_clicked();
}

// Appends the clipboard to a copy of the sketch and selects what was added. Content that coincides
// with something present is moved below everything; otherwise it stays in place and is cut and
// merged with the sketch.
void DrawingWidget::on_pasteButton_clicked()
{
    const Tqn::Sketch* sketch = currentSketch();
    if (sketch == nullptr
        || (m_clipboard.contours.empty() && m_clipboard.cutouts.empty() && m_clipboard.features.empty()))
        return;
    // Done before the clipboard's contours are shared or copied into the result, so the pasted
    // ones carry the unified records.
    m_displayInfoRegistry.unify(m_clipboard);
    const bool overlap = overlaps(m_clipboard, *sketch);
    Tqn::Sketch result = *sketch;
    const size_t firstContour = result.contours.size();
    const size_t firstCutout = result.cutouts.size();
    const size_t firstFeature = result.features.size();
    if (overlap) {
        const Tqn::BoundingBox2D content = currentTool() != nullptr
            ? currentTool()->contentBounds()
            : DrawingModuleState(m_canvas->state(), this).contentBounds();
        const Tqn::SketchBoundingRect clip = Tqn::sketchBoundingRect(m_clipboard, Tqn::Transformation2D());
        // Aligns the left edges and puts the top of the copy one gap below the content. For
        // content from (0, 0) to (200, 100) and a clip from (50, 20) to (90, 60), height is 100,
        // dx = -50 and dy = 0 - 5 - 60 = -65, so the copy spans (0, -45) to (40, -5).
        const double height = std::max(clip.y2 - clip.y1, content.ymax - content.ymin);
        const double dx = content.xmin - clip.x1;
        const double dy = content.ymin - kPasteGap * height - clip.y2;
        const Tqn::Transformation2D move = Tqn::Transformation2D::translation({ dx, dy });
        for (const Tqn::SketchContourPtr& contour : m_clipboard.contours)
            result.contours.push_back(std::make_shared<Tqn::SketchContour>(contour->transformed(move)));
        for (const Tqn::CutoutPtr& cutout : m_clipboard.cutouts) {
            // Moved on a copy, since the clipboard keeps its own object for the next paste. Adding
            // to m02 and m12 shifts the cutout in sketch coordinates, whatever its rotation.
            auto placed = std::make_shared<Tqn::Cutout>(*cutout);
            placed->transformation.m02 += dx;
            placed->transformation.m12 += dy;
            result.cutouts.push_back(std::move(placed));
        }
        for (const Tqn::SketchFeaturePtr& feature : m_clipboard.features)
            result.features.push_back(std::make_shared<Tqn::SketchFeature>(feature->transformed(move)));
    }
    else {
        result.contours.insert(result.contours.end(), m_clipboard.contours.begin(), m_clipboard.contours.end());
        result.cutouts.insert(result.cutouts.end(), m_clipboard.cutouts.begin(), m_clipboard.cutouts.end());
        result.features.insert(result.features.end(), m_clipboard.features.begin(), m_clipboard.features.end());
    }
    m_contourSelection.reset(false);
    // Pasted objects were appended, so they are exactly the indices from the old size on.
    for (size_t c = firstContour; c < result.contours.size(); ++c)
        m_contourSelection.setItem(true, static_cast<int32_t>(c));
    m_cutoutSelection.reset(false);
    for (size_t c = firstCutout; c < result.cutouts.size(); ++c)
        m_cutoutSelection.set(true, static_cast<int32_t>(c));
    m_featureSelection.reset(false);
    for (size_t f = firstFeature; f < result.features.size(); ++f)
        m_featureSelection.set(true, static_cast<int32_t>(f));
    // Only the pasted elements are listed for cutting. The callbacks get the selection because
    // cutting and merging renumber contours and elements, so it has to be filled before this step.
    if (!overlap) {
        Tqn::Sketch::ElementList listed;
        for (size_t c = firstContour; c < result.contours.size(); ++c) {
            for (size_t e = 0; e < result.contours[c]->size(); ++e)
                listed[c].insert(e);
        }
        IntersectCallback cut(m_contourSelection);
        result.intersect(listed, false, &cut);
        MergeContoursCallback merge(m_contourSelection);
        result.mergeContours(nullptr, &merge);
    }
    commitSketch(std::move(result));
    onSelectionChanged();
    m_canvas->zoomToFit();
    m_actionSelect->trigger();
}

// Replaces contours in place, so index c means the same contour in both sketches until the
// intersection below.
void DrawingWidget::on_simplifyButton_clicked()
{
    const Tqn::Sketch* sketch = currentSketch();
    if (sketch == nullptr)
        return;
    Tqn::Sketch result = *sketch;
    Tqn::Sketch::ElementList recorded;
    for (size_t c = 0; c < sketch->contours.size(); ++c) {
        const Tqn::SketchContour& contour = *sketch->contours[c];
        const auto ci = static_cast<int32_t>(c);
        if (involvementOf(m_contourSelection, ci, contour.size()) == Involvement::None)
            continue;
        const auto& selection = m_contourSelection;
        std::optional<Tqn::SketchContour> simpler
            = contour.simplify([&selection, ci](int32_t e) { return selection.getPart(ci, e); });
        if (!simpler)
            continue;
        // Records only curves the contour did not have before. Two lines from 0 to 10 and 10 to 25
        // joined into one from 0 to 25 match neither original, so the new line is recorded.
        for (size_t e = 0; e < simpler->size(); ++e) {
            if (!hasEqualCurve(simpler->curve().curve(e), contour.curve().curves()))
                recorded[c].insert(e);
        }
        result.contours[c] = std::make_shared<Tqn::SketchContour>(std::move(*simpler));
    }
    // Without a new curve nothing is committed: no undo step is made and the selection stays.
    if (recorded.empty())
        return;
    // Cleared before the intersection because its part numbers refer to the old elements; hence no
    // callback is needed to update it.
    clearSelection();
    result.intersect(recorded, true, nullptr);
    result.removeInvalidFeatures();
    commitSketch(std::move(result));
    m_actionSelect->trigger();
}

// A partly selected contour is split: the selected runs get the new name, the others keep the old
// one. The contours that were renamed become the new selection.
void DrawingWidget::onRenameContours(const Tqn::NestedSelection<2>& selection, const std::string& name)
{
    const Tqn::Sketch* sketch = currentSketch();
    if (sketch == nullptr)
        return;
    std::vector<Tqn::SketchContourPtr> list;
    Tqn::NestedSelection<2> renamed;
    bool changed = false;
    // A contour may be shared with the clipboard or the old sketch, so the name is set on a copy.
    // The index is taken before push_back: with 3 pieces in the list the renamed one becomes
    // number 3.
    const auto add = [&list, &renamed, &changed](Tqn::SketchContourPtr piece, const std::string& pieceName) {
        if (piece->name() != pieceName) {
            auto copy = std::make_shared<Tqn::SketchContour>(*piece);
            copy->setName(pieceName);
            piece = std::move(copy);
            changed = true;
            renamed.setItem(true, static_cast<int32_t>(list.size()));
        }
        list.push_back(std::move(piece));
    };
    for (size_t c = 0; c < sketch->contours.size(); ++c) {
        const Tqn::SketchContourPtr& contour = sketch->contours[c];
        const auto ci = static_cast<int32_t>(c);
        const Involvement involvement = involvementOf(selection, ci, contour->size());
        if (involvement == Involvement::Partly) {
            for (Tqn::SketchContour& run :
                contour->filterChains([&selection, ci](int32_t e) { return selection.getPart(ci, e); }))
                add(std::make_shared<Tqn::SketchContour>(std::move(run)), name);
            for (Tqn::SketchContour& run :
                contour->filterChains([&selection, ci](int32_t e) { return !selection.getPart(ci, e); }))
                add(std::make_shared<Tqn::SketchContour>(std::move(run)), contour->name());
        }
        else {
            add(contour, involvement == Involvement::Wholly ? name : contour->name());
        }
    }
    // Giving a contour the name it already has, even to a part of it, ends here, so the split is
    // discarded and no undo step appears.
    if (!changed)
        return;
    // The parameter may refer to m_contourSelection itself, so it must not be read from here on.
    m_contourSelection = std::move(renamed);
    m_cutoutSelection.reset(false);
    m_featureSelection.reset(false);
    Tqn::Sketch result = *sketch;
    result.contours = std::move(list);
    MergeContoursCallback merge(m_contourSelection);
    result.mergeContours(nullptr, &merge);
    commitSketch(std::move(result));
    onSelectionChanged();
    m_actionSelect->trigger();
}

// applyDisplayInfo works on the unchanged sketch and returns a flag with the result; a false flag
// ends the command without an undo step. The selection is left as it is.
void DrawingWidget::onSetDisplayInfo(
    const Tqn::NestedSelection<2>& selection, const Tqn::SketchContour::DisplayInfoPtr& info)
{
    const Tqn::Sketch* sketch = currentSketch();
    if (sketch == nullptr)
        return;
    std::pair<bool, Tqn::Sketch> applied = applyDisplayInfo(*sketch, selection, info);
    if (!applied.first)
        return;
    commitSketch(std::move(applied.second));
    m_canvas->update();
}

// Runs from the timer, when the tab bar may have no list button or a hidden one; the hint would
// then point at nothing, so it is skipped.
void DrawingWidget::onShowDrawingListHelp()
{
    QPushButton* list = m_tabBar->listButton();
    if (list == nullptr || !list->isVisible())
        return;
    QLabel* hint = Workshop::showHintLabel(tr("Click here to view and manage all tabs."), this);
    hint->setObjectName(QStringLiteral("drawingListHint"));
    // The hint is a child of this widget, so the button's corner is mapped into this widget's
    // coordinates. Raising it keeps sibling widgets from covering it.
    hint->move(list->mapTo(this, list->rect().bottomLeft()));
    hint->raise();
}

} // namespace DrawingModule
