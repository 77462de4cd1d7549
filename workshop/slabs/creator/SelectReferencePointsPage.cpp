/*
 * Lets the user edit the creator's list of reference points on a drawing of the slab. The page
 * keeps no points itself: the tool states and the layer combo box each build a complete new list
 * and hand it to the SlabCreator, and the view draws what the creator holds at the next paint.
 * Picking and removing are drawing states built from the state already in the view, so the
 * constructor installs a first one. Entering the page refills the combo box from the creator and
 * starts the pick tool.
 */
#include "workshop/slabs/creator/SelectReferencePointsPage.h"

#include <QtCore/QSignalBlocker>
#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

#include "workshop/core/display/DisplayConstants.h"
#include "workshop/slabs/SlabKeys.h"
#include "workshop/slabs/creator/CreatorWidgets.h"
#include "workshop/slabs/creator/SlabDrawingStates.h"
#include "workshop/widgets/Shapes2DWidget.h"
#include "workshop/widgets/Shapes2DZoomWidget.h"

namespace SlabInventoryModule {

namespace {

void paintReferencePoints(QPainter& painter, const Tqn::Shapes2DWidget& view, const std::vector<Tqn::Point2D>& points)
{
    painter.save();
    painter.setFont(Workshop::dimensionFont());
    const QFontMetrics metrics(painter.font());
    const QPen white(QBrush(Qt::white), 4, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin);
    const QPen red(QBrush(Qt::red), 2, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin);
    for (size_t i = 0; i < points.size(); ++i) {
        // Casting a coordinate that is not finite to int is undefined, so such a point is not
        // drawn. The others keep their numbers, which follow the place in the list.
        const QPointF w = view.toWidget(points[i]);
        if (!std::isfinite(w.x()) || !std::isfinite(w.y()))
            continue;
        const int x = static_cast<int>(w.x());
        const int y = static_cast<int>(w.y());
        // Each cross is drawn twice, 4 wide in white and then 2 wide in red, which leaves a white
        // rim around the red lines.
        for (const QPen& pen : { white, red }) {
            painter.setPen(pen);
            painter.drawLine(x - 5, y, x + 5, y);
            painter.drawLine(x, y - 5, x, y + 5);
        }
        const QString number = QString::number(i + 1);
        const QSize size = metrics.size(Qt::TextSingleLine, number);
        // The label sits above and to the right of the cross. For a cross at (100, 100) and a
        // number of 8 x 14 pixels it runs from (105, 81) to (111, 93).
        const QRect label(QPoint(x + 5, y - 5 - size.height()), QPoint(x + 3 + size.width(), y - 7));
        painter.setPen(QPen(QBrush(QColor(255, 255, 255, 128)), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.setBrush(Qt::white);
        painter.drawEllipse(label.adjusted(-1, 2, 2, 0));
        painter.setPen(Qt::red);
        painter.drawText(label, Qt::TextSingleLine, number);
    }
    painter.restore();
}

// Base of both tools. It takes the view and the slab from the state it replaces and draws the
// points over what SlabDrawingState paints. The list is read afresh at each paint, so a changed
// list shows once the view is updated.
class PointState : public SlabDrawingState {
public:
    PointState(const SlabDrawingState& state, SlabCreator* creator)
        : SlabDrawingState(state.viewWidget(), state.slab())
        , m_creator(creator)
    {
    }

    void paint(QPainter& painter) override
    {
        SlabDrawingState::paint(painter);
        paintReferencePoints(painter, *view, m_creator->slab().referencePoints);
    }

protected:
    SlabCreator* creator() const { return m_creator; }

private:
    SlabCreator* m_creator;
};

class DrawPointState : public PointState {
public:
    using PointState::PointState;

    std::unique_ptr<State> mousePress(QPoint position, Qt::KeyboardModifiers /*modifiers*/) override
    {
        const Tqn::Point2D p = view->toWorld(QPointF(position));
        // The list is copied, extended and handed back whole. It goes back with kNoLayer, because
        // a list edited by hand no longer stands for a measured layer.
        std::vector<Tqn::Point2D> points = creator()->slab().referencePoints;
        const bool taken = std::any_of(points.begin(), points.end(),
            [p](const Tqn::Point2D& q) { return Tqn::distanceSquared(p, q) <= kSamePointSquared; });
        // A click within the kSamePointSquared limit of an existing point adds nothing, nor does a
        // position without finite world coordinates.
        if (!taken && p.isFinite()) {
            points.push_back(p);
            creator()->setReferencePoints(std::move(points), kNoLayer);
            view->update();
        }
        return nullptr;
    }
};

class RemovePointState : public PointState {
public:
    using PointState::PointState;

    std::unique_ptr<State> mousePress(QPoint position, Qt::KeyboardModifiers modifiers) override
    {
        const int index = pointAt(position);
        if (index >= 0) {
            std::vector<Tqn::Point2D> points = creator()->slab().referencePoints;
            // The later points move up by one: when 2 is removed from 1, 2 and 3, the old 3
            // becomes the new 2.
            points.erase(points.begin() + index);
            creator()->setReferencePoints(std::move(points), kNoLayer);
            view->update();
        }
        // The point under the mouse may be gone although the mouse has not moved, so the cursor
        // shape is worked out again here.
        return mouseMove(position, modifiers);
    }

    std::unique_ptr<State> mouseMove(QPoint position, Qt::KeyboardModifiers /*modifiers*/) override
    {
        view->setCursor(pointAt(position) >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
        return nullptr;
    }

private:
    // Gives the index of the nearest point in reach, or -1. The pixel limit is converted to world
    // units at the time of the call, to be compared with world distances. The comparison is
    // strict: a point exactly at the limit is missed, and of two equally near points the one with
    // the lower number wins.
    int pointAt(QPoint position) const
    {
        const Tqn::Point2D p = view->toWorld(QPointF(position));
        const double t = view->pixelsToWorld(SelectReferencePointsPage::kRemovePixels);
        double best = t * t;
        int found = -1;
        const std::vector<Tqn::Point2D>& points = creator()->slab().referencePoints;
        for (size_t i = 0; i < points.size(); ++i) {
            const double d = Tqn::distanceSquared(p, points[i]);
            if (d < best) {
                best = d;
                found = static_cast<int>(i);
            }
        }
        return found;
    }
};

} // namespace

// For a valid first the result is at least first + 1, so a loop that steps from group to group
// comes to an end. With the layers Edge, Edge, Hole it is 2 from index 0 and 3 from index 2.
size_t layerGroupEnd(const std::vector<SlabCreator::MeasuredLayer>& layers, size_t first)
{
    // A scan, not a binary search: the layers are sorted by code units, and a comparison that
    // ignores letter case does not divide that order into a lesser and a greater part.
    size_t next = first + 1;
    while (next < layers.size() && QString::compare(layers[next].name, layers[first].name, Qt::CaseInsensitive) <= 0)
        ++next;
    // Takes effect when first is already at or past the end, where first + 1 would lie outside the
    // list.
    return std::min(next, layers.size());
}

std::vector<Tqn::Point2D> layerGroupPoints(const std::vector<SlabCreator::MeasuredLayer>& layers, size_t first)
{
    std::vector<Tqn::Point2D> points;
    const size_t end = layerGroupEnd(layers, first);
    for (size_t i = first; i < end; ++i) {
        const Tqn::CompositeCurve2D& chain = layers[i].curve;
        if (chain.isEmpty())
            continue;
        size_t from = 0;
        // A chain of n elements has the vertices 0 to n. Four open elements give five points, four
        // closed ones only the vertices 0 to 3. Empty chains were skipped above, so the decrement
        // cannot wrap around.
        size_t to = chain.size();
        if (chain.isClosed())
            --to;
        // The chain's start is compared with the last point kept so far, whichever chain of the
        // group that came from.
        if (!points.empty() && Tqn::distanceSquared(chain.vertex(0), points.back()) <= kSamePointSquared)
            from = 1;
        for (size_t v = from; v <= to; ++v)
            points.push_back(chain.vertex(v));
    }
    return points;
}

SelectReferencePointsPage::SelectReferencePointsPage(SlabCreator* creator, QWidget* parent)
    : CreateSlabWizardPage(parent)
    , m_creator(creator)
{
    setObjectName(QStringLiteral("SelectReferencePointsPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(makeTitleLabel(tr("Select reference points"), this));

    m_layersWidget = new QWidget(this);
    m_layersWidget->setObjectName(QStringLiteral("measuredLayersWidget"));
    auto* row = new QHBoxLayout(m_layersWidget);
    row->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(tr("Use measured layer:"), m_layersWidget);
    label->setObjectName(QStringLiteral("measuredLayersLabel"));
    m_layers = new QComboBox(m_layersWidget);
    m_layers->setObjectName(QStringLiteral("measuredLayersComboBox"));
    row->addWidget(label);
    row->addWidget(m_layers);
    row->addStretch();
    layout->addWidget(m_layersWidget);

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    const SlabToolView parts = buildSlabToolView(frame, Workshop::Keys::Slabs::kSelectReferencePointsPage);
    m_add = makeToolButton(parts.tools, "addPointButton", ":/images/pick_point.png", tr("Pick point"),
        tr("Select this tool to add a reference point by picking a point on the screen."));
    m_remove = makeToolButton(parts.tools, "removePointButton", ":/images/eraser.png", tr("Remove point"),
        tr("Select this tool to remove a point."));
    parts.addTool(m_add);
    parts.addTool(m_remove);
    m_info = parts.info;
    m_zoom = parts.zoom;
    m_view = parts.view;
    layout->addWidget(frame, 1);

    connect(m_creator, &SlabCreator::stateChanged, this, &SelectReferencePointsPage::onSlabCreatorStateChanged);
    connect(m_layers, &QComboBox::currentIndexChanged, this,
        &SelectReferencePointsPage::on_measuredLayersComboBox_currentIndexChanged);
    connect(m_add, &QPushButton::clicked, this, &SelectReferencePointsPage::on_addPointButton_clicked);
    connect(m_remove, &QPushButton::clicked, this, &SelectReferencePointsPage::on_removePointButton_clicked);
    // The tool buttons build their states from a SlabDrawingState found in the view. Without this
    // first one their cast would fail and no tool would start.
    m_view->setState(makeSlabDrawingState(m_view, &m_creator->slab()));
}

SelectReferencePointsPage::~SelectReferencePointsPage() = default;

void SelectReferencePointsPage::saveSettings()
{
    saveZoomSettings(*m_zoom, Workshop::Keys::Slabs::kSelectReferencePointsPage);
}

void SelectReferencePointsPage::activate()
{
    {
        // Filling the box changes its current row. Unblocked, the row (none) would become current
        // first, and the slot would wipe the creator's points each time the page is entered.
        const QSignalBlocker block(m_layers);
        m_layers->clear();
        m_layers->addItem(tr("(none)", "Option indicating 'no layer'"), kNoLayer);
        const std::vector<SlabCreator::MeasuredLayer>& layers = m_creator->layers();
        // One entry per name group, with the index of the group's first layer as its data. Edge,
        // Edge, Hole give two entries with the data 0 and 2.
        for (size_t i = 0; i < layers.size(); i = layerGroupEnd(layers, i))
            m_layers->addItem(layers[i].name, static_cast<int>(i));
        const int found = m_layers->findData(m_creator->referencePointsLayer());
        m_layers->setCurrentIndex(found < 0 ? 0 : found);
    }
    // With (none) as the only entry there is nothing to choose, so the whole row is hidden.
    m_layersWidget->setVisible(m_layers->count() > 1);
    // The click runs on_addPointButton_clicked, so the page opens with the pick tool and its hint,
    // whichever tool was used last.
    m_add->click();
    m_view->zoomToFit();
}

void SelectReferencePointsPage::on_measuredLayersComboBox_currentIndexChanged(int row)
{
    if (row < 0)
        return;
    const int k = m_layers->itemData(row).toInt();
    // Choosing a layer replaces the whole list, hand-picked points included, and choosing (none)
    // empties it. The index k goes along so that activate can find the entry again.
    if (k < 0 || static_cast<size_t>(k) >= m_creator->layers().size())
        m_creator->setReferencePoints({}, kNoLayer);
    else
        m_creator->setReferencePoints(layerGroupPoints(m_creator->layers(), static_cast<size_t>(k)), k);
    m_view->update();
}

void SelectReferencePointsPage::on_addPointButton_clicked()
{
    // The new state is complete before setState is called, so it can still read the view and the
    // slab from the old one.
    if (auto* state = dynamic_cast<SlabDrawingState*>(&m_view->state()))
        m_view->setState(std::make_unique<DrawPointState>(*state, m_creator));
    m_info->setText(tr("Click on the slab to insert a reference point."));
}

void SelectReferencePointsPage::on_removePointButton_clicked()
{
    if (auto* state = dynamic_cast<SlabDrawingState*>(&m_view->state()))
        m_view->setState(std::make_unique<RemovePointState>(*state, m_creator));
    m_info->setText(tr("Click on a reference point to remove it."));
}

void SelectReferencePointsPage::onSlabCreatorStateChanged()
{
    // Once no points are left, the box goes back to (none). The signal is blocked because the slot
    // would otherwise call setReferencePoints again from within the creator's own notification.
    if (!m_creator->hasReferencePoints() && m_layers->currentIndex() > 0) {
        const QSignalBlocker block(m_layers);
        m_layers->setCurrentIndex(0);
    }
}

} // namespace SlabInventoryModule
