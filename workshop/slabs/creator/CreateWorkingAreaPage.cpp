/*
 * Lets the user pick or draw the slab's working area and passes each result to the creator, which
 * holds the actual area. Drawing states in the view report finished shapes through a function
 * object to setWorkingArea, while the choice box writes to the creator in its own handler. Both
 * paths first clear the working-area flag of the layers, then set area and source together. The
 * page keeps a copy of the last drawn shape, so that the user can go to a ready contour and back.
 * Code that changes the choice box itself blocks its signals, otherwise the handler would set the
 * area again.
 */
#include "workshop/slabs/creator/CreateWorkingAreaPage.h"

#include <QtCore/QSignalBlocker>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include "workshop/slabs/SlabKeys.h"
#include "workshop/slabs/creator/CreatorWidgets.h"
#include "workshop/slabs/creator/SlabCreator.h"
#include "workshop/slabs/creator/SlabDrawingStates.h"
#include "workshop/widgets/Shapes2DWidget.h"
#include "workshop/widgets/Shapes2DZoomWidget.h"

namespace SlabInventoryModule {

namespace {

using Setter = std::function<void(const Tqn::CompositeCurve2D&, int32_t)>;

// Reports a closed polygon as the working area and then starts over in the same state, so the next
// click begins a new polygon without selecting the tool again.
class AreaPolygonState : public SlabDrawPolygonState {
public:
    AreaPolygonState(const SlabDrawingState& state, Setter setter)
        : SlabDrawPolygonState(state)
        , m_set(std::move(setter))
    {
    }

    std::unique_ptr<State> mousePress(QPoint position, Qt::KeyboardModifiers modifiers) override
    {
        std::unique_ptr<State> next = SlabDrawPolygonState::mousePress(position, modifiers);
        if (polygon().size() > 2 && polygon().isClosed()) {
            // The polygon is handed over before reset, which discards it.
            m_set(polygon(), WorkingAreaSource::kDrawn);
            reset();
            return next;
        }
        // A new polygon begins: until it is closed the slab has no working area.
        if (polygon().isEmpty())
            m_set({}, WorkingAreaSource::kDrawn);
        view->update();
        return next;
    }

private:
    Setter m_set;
};

// Rectangle counterpart of the polygon state: a press withdraws the current area and the release
// that finishes the rectangle sets the new one.
class AreaRectangleState : public SlabDrawRectangleState {
public:
    AreaRectangleState(const SlabDrawingState& state, Setter setter)
        : SlabDrawRectangleState(state)
        , m_set(std::move(setter))
    {
    }

    std::unique_ptr<State> mousePress(QPoint position, Qt::KeyboardModifiers modifiers) override
    {
        // Runs on every press, before the base state sees it, so the slab has no working area
        // while a rectangle is being drawn. Through the page's setter this also empties the stored
        // user-drawn shape.
        m_set({}, WorkingAreaSource::kDrawn);
        return SlabDrawRectangleState::mousePress(position, modifiers);
    }

    std::unique_ptr<State> mouseRelease(QPoint position, Qt::KeyboardModifiers modifiers) override
    {
        std::unique_ptr<State> next = SlabDrawRectangleState::mouseRelease(position, modifiers);
        // A release need not finish the rectangle, so the phase decides. The rectangle is read
        // before reset drops it.
        if (phase() == Phase::Finished) {
            m_set(rectangle(), WorkingAreaSource::kDrawn);
            reset();
        }
        view->update();
        return next;
    }

private:
    Setter m_set;
};

// Decides which measured layers appear in the choice box. A layer with either the outline or the
// target-point flag is left out, even if it has other flags too; the outline has an entry of its
// own. The rest must be non-empty, closed and free of self-intersections to bound an area.
bool offeredAsWorkingArea(const SlabCreator::MeasuredLayer& layer)
{
    if (layer.usage & (LayerUsage::kOutline | LayerUsage::kTargetPoints))
        return false;
    return !layer.curve.isEmpty() && layer.curve.isClosed() && !layer.curve.isSelfIntersecting();
}

} // namespace

CreateWorkingAreaPage::CreateWorkingAreaPage(SlabCreator* creator, bool offsetMode, QWidget* parent)
    : CreateSlabWizardPage(parent)
    , m_creator(creator)
    , m_offsetMode(offsetMode)
{
    setObjectName(QStringLiteral("CreateWorkingAreaPageClass"));
    resize(314, 228);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makeTitleLabel(tr("Define the working area on the slab"), this));

    m_selectLayer = new QWidget(this);
    m_selectLayer->setObjectName(QStringLiteral("selectLayerWidget"));
    auto* row = new QHBoxLayout(m_selectLayer);
    row->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(tr("Working area:"), m_selectLayer);
    label->setObjectName(QStringLiteral("workingAreaLabel"));
    m_choice = new QComboBox(m_selectLayer);
    m_choice->setObjectName(QStringLiteral("workingAreaComboBox"));
    m_choice->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_choice->setWhatsThis(tr("Opens a drop-down list where you can select the contour to use as working area."));
    row->addWidget(label);
    row->addWidget(m_choice);
    row->addStretch();
    layout->addWidget(m_selectLayer);

    // The drawing area needs a container of its own, because buildSlabToolView installs a grid
    // layout on it and the page already has a layout.
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    const SlabToolView parts = buildSlabToolView(frame, Workshop::Keys::Slabs::kCreateWorkingAreaPage);
    m_rectangle
        = makeToolButton(parts.tools, "drawRectangleButton", ":/images/draw_rectangle.png", tr("Draw rectangle"),
            tr("Select this tool to draw a rectangular working area. First click in a corner, then click in the "
               "opposite corner."));
    m_polygon = makeToolButton(parts.tools, "drawPolygonButton", ":/images/draw_polyline.png", tr("Draw polygon"),
        tr("Select this tool to draw a closed shape as working area. Press and hold the left mouse for free hand "
           "drawing."));
    parts.addTool(m_rectangle);
    parts.addTool(m_polygon);
    m_info = parts.info;
    m_zoom = parts.zoom;
    m_view = parts.view;
    layout->addWidget(frame, 1);

    connect(m_choice, &QComboBox::currentIndexChanged, this,
        &CreateWorkingAreaPage::on_workingAreaComboBox_currentIndexChanged);
    connect(m_rectangle, &QPushButton::clicked, this, &CreateWorkingAreaPage::on_drawRectangleButton_clicked);
    connect(m_polygon, &QPushButton::clicked, this, &CreateWorkingAreaPage::on_drawPolygonButton_clicked);
    connect(m_creator, &SlabCreator::stateChanged, this, &CreateWorkingAreaPage::onSlabCreatorStateChanged);

    // The tool slots derive their states from the slab state they find in the view, so one must be
    // there before the first click. It is given the address of the creator's slab, not a copy.
    m_view->setState(makeSlabDrawingState(m_view, &m_creator->slab()));
}

CreateWorkingAreaPage::~CreateWorkingAreaPage() = default;

void CreateWorkingAreaPage::saveSettings()
{
    saveZoomSettings(*m_zoom, Workshop::Keys::Slabs::kCreateWorkingAreaPage);
}

// Rebuilds the choice on each visit, since outline and layers may have changed on other pages.
// Offset mode leaves the box empty and hidden.
void CreateWorkingAreaPage::activate()
{
    if (!m_offsetMode) {
        // Clearing the box and adding its first item both change the current index. Unblocked, the
        // handler would replace the creator's area with the stored user-drawn one during the
        // rebuild.
        const QSignalBlocker block(m_choice);
        m_choice->clear();
        m_choice->addItem(tr("User drawn"), WorkingAreaSource::kDrawn);
        if (m_creator->hasOutline())
            m_choice->addItem(tr("Slab outline"), WorkingAreaSource::kOutline);
        const std::vector<SlabCreator::MeasuredLayer>& layers = m_creator->layers();
        // The item data is the layer's index, not its position in the box. With an outline in
        // layer 0 and a closed contour in layer 1, the contour is the third entry but carries 1,
        // which the handler uses to index layers().
        for (size_t i = 0; i < layers.size(); ++i) {
            if (offeredAsWorkingArea(layers[i]))
                m_choice->addItem(layers[i].name, static_cast<int>(i));
        }
        // A source without an entry shows the first one; as signals are blocked, the creator's
        // area stays as it is.
        const int found = m_choice->findData(m_creator->workingAreaSource());
        m_choice->setCurrentIndex(found < 0 ? 0 : found);
    }
    // With "User drawn" as the sole entry there is nothing to choose.
    m_selectLayer->setVisible(!m_offsetMode && m_choice->count() > 1);
    // A click, rather than a direct call of the slot, also checks the button and unchecks the
    // other tool.
    m_polygon->click();
    m_view->zoomToFit();
}

QString CreateWorkingAreaPage::incompleteMessage()
{
    return m_creator->hasWorkingArea() ? QString() : tr("Use one of the tools to define the working area on the slab.");
}

// Shows a source that has already been applied. A source without an entry gives index -1, which
// leaves the box without a selection, as in offset mode where it has no items.
void CreateWorkingAreaPage::selectSource(int32_t source)
{
    const QSignalBlocker block(m_choice);
    m_choice->setCurrentIndex(m_choice->findData(source));
}

void CreateWorkingAreaPage::setWorkingArea(const Tqn::CompositeCurve2D& chain, int32_t source)
{
    m_creator->clearLayerUsage(LayerUsage::kWorkingArea);
    m_creator->setWorkingArea(chain, source);
    // Stored after the calls to the creator: a stateChanged that arrives while the creator has no
    // area empties m_userDrawn.
    m_userDrawn = chain;
    selectSource(source);
}

// Applies the entry the user chose. The named sources are tested first; another value counts as a
// layer index only if it lies within the current layers.
void CreateWorkingAreaPage::on_workingAreaComboBox_currentIndexChanged(int index)
{
    // The index is -1 when nothing is selected, and there is then no source to read.
    if (index < 0)
        return;
    m_creator->clearLayerUsage(LayerUsage::kWorkingArea);
    const int32_t source = m_choice->itemData(index).toInt();
    auto* state = dynamic_cast<SlabDrawingState*>(&m_view->state());
    if (source == WorkingAreaSource::kDrawn) {
        m_creator->setWorkingArea(m_userDrawn, source);
    }
    else if (source == WorkingAreaSource::kOutline) {
        // The flag goes to every layer that forms the outline, while the area itself is the slab's
        // contour curve.
        for (size_t i = 0; i < m_creator->layers().size(); ++i) {
            if (m_creator->layers()[i].usage & LayerUsage::kOutline)
                m_creator->setLayerUsage(i, LayerUsage::kWorkingArea, true);
        }
        m_creator->setWorkingArea(m_creator->slab().contour.curve(), source);
        // Drops a shape still being drawn, as the area now comes from a ready contour.
        if (state)
            state->reset();
    }
    else if (source >= 0 && static_cast<size_t>(source) < m_creator->layers().size()) {
        m_creator->setLayerUsage(static_cast<size_t>(source), LayerUsage::kWorkingArea, true);
        m_creator->setWorkingArea(m_creator->layers()[static_cast<size_t>(source)].curve, source);
        if (state)
            state->reset();
    }
    update();
    m_view->update();
}

void CreateWorkingAreaPage::on_drawPolygonButton_clicked()
{
    auto* state = dynamic_cast<SlabDrawingState*>(&m_view->state());
    // The new state is fully built from the old one before setState replaces it, so the reference
    // stays valid for as long as it is needed.
    if (state)
        m_view->setState(std::make_unique<AreaPolygonState>(
            *state, [this](const Tqn::CompositeCurve2D& chain, int32_t source) { setWorkingArea(chain, source); }));
    m_info->setText(tr("Click to draw connected lines or drag for free-form drawing. Close the shape to finish."));
    update();
}

// In normal mode starts free rectangle drawing; in offset mode edits a rectangle measured against
// a reference box.
void CreateWorkingAreaPage::on_drawRectangleButton_clicked()
{
    auto* state = dynamic_cast<SlabDrawingState*>(&m_view->state());
    if (!state)
        return;
    const auto setter = [this](const Tqn::CompositeCurve2D& chain, int32_t source) { setWorkingArea(chain, source); };
    if (!m_offsetMode) {
        m_view->setState(std::make_unique<AreaRectangleState>(*state, setter));
        m_info->setText(tr("Click on two opposing corners to draw a rectangle."));
        update();
        return;
    }
    const Tqn::Slab& slab = m_creator->slab();
    // Offsets refer to the outline if there is one, else to the picture; with neither the box
    // stays as default-constructed.
    Tqn::BoundingBox2D reference;
    if (m_creator->hasOutline())
        reference = slab.contour.boundingBox();
    else if (m_creator->hasImage())
        reference = slab.image.contour.boundingBox();
    auto offset = std::make_unique<OffsetRectangleState>(
        *state, [setter](Tqn::CompositeCurve2D chain, int32_t kind) { setter(chain, kind); },
        WorkingAreaSource::kOffsetRectangle, reference);
    // An earlier offset rectangle is taken up again for editing. An area from another source is
    // not, since its bounding box could differ from its shape.
    if (m_creator->hasWorkingArea() && m_creator->workingAreaSource() == WorkingAreaSource::kOffsetRectangle)
        offset->setArea(slab.workingArea.boundingBox());
    m_view->setState(std::move(offset));
    m_info->setText(tr("Enter size/offset or drag an edge."));
    m_view->update();
    update();
}

void CreateWorkingAreaPage::onSlabCreatorStateChanged()
{
    // Once the creator has no area, the stored shape must go too, or choosing "User drawn" would
    // bring it back.
    if (!m_creator->hasWorkingArea())
        m_userDrawn.clear();
}

void CreateWorkingAreaPage::keyPressEvent(QKeyEvent* event)
{
    // Escape abandons the shape in progress. The event is not passed to the base class, so a
    // surrounding dialog does not take it as a wish to close.
    if (event->key() == Qt::Key_Escape) {
        if (auto* state = dynamic_cast<SlabDrawingState*>(&m_view->state()))
            state->reset();
        m_view->update();
        update();
        return;
    }
    CreateSlabWizardPage::keyPressEvent(event);
}

} // namespace SlabInventoryModule
