/*
 * Adds and removes slab defects by two routes that meet in SlabCreator, which holds the defects,
 * their sources and the measured layers. The drawing widget calls back into Impl as its mediator,
 * while a tick in the list reaches the page as itemChanged. Removing a measured defect in the
 * drawing is sent through its list row, so that one handler clears both the defect and the layer's
 * usage. activate() connects the widget to the slab and rebuilds the list, so it has to run again
 * whenever the layers or their usage have changed.
 */
#include "workshop/slabs/creator/MarkSlabDefectsPage.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

#include "workshop/slabs/creator/CreatorWidgets.h"
#include "workshop/slabs/creator/DrawSlabDefectsWidget.h"
#include "workshop/slabs/creator/SlabCreator.h"
#include "workshop/widgets/Shapes2DWidget.h"

namespace SlabInventoryModule {

// Builds the page's widgets and answers the drawing widget from the creator, keeping no defects of
// its own. The widget pointers do not own: the widgets are deleted through their Qt parents, the
// page at the top.
class MarkSlabDefectsPage::Impl : public DrawSlabDefectsWidget::Mediator {
public:
    Impl(SlabCreator& creator, MarkSlabDefectsPage& page)
        : m_creator(creator)
    {
        auto* grid = new QGridLayout(&page);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->addWidget(makeTitleLabel(MarkSlabDefectsPage::tr("Mark the defects on the slab"), &page), 0, 0, 1, 2);
        auto* edit = new QFrame(&page);
        edit->setObjectName(QStringLiteral("editFrame"));
        edit->setFrameShape(QFrame::StyledPanel);
        auto* editLayout = new QGridLayout(edit);
        editLayout->setObjectName(QStringLiteral("gridLayout_2"));
        editLayout->setContentsMargins(0, 0, 0, 0);
        defects = new DrawSlabDefectsWidget(edit);
        defects->setObjectName(QStringLiteral("defectsWidget"));
        defects->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        editLayout->addWidget(defects);
        grid->addWidget(edit, 1, 0);
        measured = new QFrame(&page);
        measured->setObjectName(QStringLiteral("msrFrame"));
        auto* column = new QVBoxLayout(measured);
        column->setContentsMargins(0, 0, 0, 0);
        auto* label = new QLabel(MarkSlabDefectsPage::tr("Measured contours:"), measured);
        label->setObjectName(QStringLiteral("layerLabel"));
        label->setWordWrap(true);
        list = new QListWidget(measured);
        list->setObjectName(QStringLiteral("layerListWidget"));
        list->setMaximumWidth(150);
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        list->setSelectionMode(QAbstractItemView::NoSelection);
        list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        list->setWhatsThis(MarkSlabDefectsPage::tr(
            "Lists the measured contours that can be used as defects. You can add or remove contours from this "
            "list as defects by selecting or deselecting them, respectively."));
        column->addWidget(label);
        column->addWidget(list);
        grid->addWidget(measured, 1, 1);
        grid->setColumnStretch(0, 1);
        grid->setRowStretch(1, 1);
    }

    int defectCount() const override { return static_cast<int>(m_creator.slab().defects.size()); }
    const Tqn::CompositeCurve2D& defectCurve(int index) const override
    {
        // at() throws for an index outside the list; a negative one turns into a huge size_t and
        // throws as well.
        return m_creator.slab().defects.at(static_cast<size_t>(index)).curve();
    }
    void removeDefectAt(int index) override
    {
        // Sources run parallel to the defects: sources[i] is the layer that defect i came from,
        // negative for a drawn one. With sources {kDrawnDefect, 2}, index 1 leads to the row of
        // layer 2. An index outside the sources is treated as drawn.
        const std::vector<int32_t>& sources = m_creator.defectSources();
        const int32_t source = index >= 0 && static_cast<size_t>(index) < sources.size()
            ? sources[static_cast<size_t>(index)]
            : kDrawnDefect;
        if (source < 0) {
            m_creator.removeDefect(index);
            defects->view()->update();
            return;
        }
        // The row's tick removes the defect and its mark together.
        for (int row = 0; row < list->count(); ++row) {
            QListWidgetItem* item = list->item(row);
            if (item->data(kLayerRole).toInt() == source) {
                // Unticking emits itemChanged, and the page's handler then removes the defect,
                // clears the layer's usage and repaints. Removing it here as well would hit
                // whichever defect had moved up to this index.
                item->setCheckState(Qt::Unchecked);
                return;
            }
        }
        // No row stands for the source layer, so no tick can take the defect away.
        m_creator.removeDefect(index);
        defects->view()->update();
    }
    void addDrawnDefect(Tqn::CompositeCurve2D chain) override
    {
        // A defect off the stone marks nothing to cut around, and its leftovers would carry it.
        if (!m_creator.liesOnSlab(chain)) {
            QMessageBox::warning(defects, defects->window()->windowTitle(),
                MarkSlabDefectsPage::tr("The defect lies outside the slab: it is not kept."));
            defects->view()->update();
            return;
        }
        m_creator.addDefect(std::move(chain), kDrawnDefect);
        defects->view()->update();
    }

    DrawSlabDefectsWidget* defects = nullptr;
    QFrame* measured = nullptr;
    QListWidget* list = nullptr;

private:
    SlabCreator& m_creator;
};

MarkSlabDefectsPage::MarkSlabDefectsPage(SlabCreator* creator, QWidget* parent)
    : CreateSlabWizardPage(parent)
    , m_creator(creator)
{
    setObjectName(QStringLiteral("MarkSlabDefectsPage"));
    // Impl creates the list, so it has to exist before the list's signal can be connected.
    m_impl = std::make_unique<Impl>(*creator, *this);
    connect(m_impl->list, &QListWidget::itemChanged, this, &MarkSlabDefectsPage::on_layerListWidget_itemChanged);
}

// Defined here, where Impl is a complete type, as unique_ptr needs for deleting it.
MarkSlabDefectsPage::~MarkSlabDefectsPage() = default;

DrawSlabDefectsWidget* MarkSlabDefectsPage::defectsWidget() const
{
    return m_impl->defects;
}

QListWidget* MarkSlabDefectsPage::layerListWidget() const
{
    return m_impl->list;
}

QFrame* MarkSlabDefectsPage::measuredFrame() const
{
    return m_impl->measured;
}

void MarkSlabDefectsPage::activate()
{
    m_impl->defects->setSlab(&m_creator->slab(), m_impl.get());
    QListWidget* list = m_impl->list;
    {
        // Each new item is in the list from its construction, so setting its flags, data and tick
        // would emit itemChanged. The handler would then run before the layer index is set, read
        // it as 0 and act on the wrong layer, and restored ticks would add their defects a second
        // time.
        const QSignalBlocker block(list);
        list->clear();
        const std::vector<SlabCreator::MeasuredLayer>& layers = m_creator->layers();
        for (size_t i = 0; i < layers.size(); ++i) {
            const SlabCreator::MeasuredLayer& layer = layers[i];
            // Layers serving as outline or target points are left out; unused ones and those
            // already taken as defects stay, the latter so that they can be unticked.
            const bool candidate = !layer.usage || layer.usage.testFlag(LayerUsage::kDefect);
            if (!candidate || layer.curve.isEmpty() || !layer.curve.isClosed() || layer.curve.isSelfIntersecting())
                continue;
            auto* item = new QListWidgetItem(layer.name, list);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            // Skipped layers make row and layer index differ: if layer 0 is the outline and layer
            // 1 is open, row 0 stands for layer 2.
            item->setData(kLayerRole, static_cast<int>(i));
            item->setCheckState(layer.usage.testFlag(LayerUsage::kDefect) ? Qt::Checked : Qt::Unchecked);
        }
    }
    m_impl->measured->setVisible(list->count() > 0);
}

void MarkSlabDefectsPage::on_layerListWidget_itemChanged(QListWidgetItem* item)
{
    const int k = item->data(kLayerRole).toInt();
    if (k < 0 || static_cast<size_t>(k) >= m_creator->layers().size())
        return;
    if (item->checkState() == Qt::Checked) {
        const Tqn::CompositeCurve2D& curve = m_creator->layers()[static_cast<size_t>(k)].curve;
        if (!m_creator->liesOnSlab(curve)) {
            {
                // Without the block, taking back the tick would run this handler again through its
                // untick branch. The tick is reset before the message opens, so the list is right
                // while it shows.
                const QSignalBlocker block(m_impl->list);
                item->setCheckState(Qt::Unchecked);
            }
            QMessageBox::warning(this, window()->windowTitle(),
                tr("The contour \"%1\" lies outside the slab: it is not taken as a defect.").arg(item->text()));
            return;
        }
        m_creator->setLayerUsage(static_cast<size_t>(k), LayerUsage::kDefect, true);
        // The layer index becomes the defect's source, by which unticking and removeDefectAt()
        // find it again.
        m_creator->addDefect(curve, k);
    }
    else {
        m_creator->setLayerUsage(static_cast<size_t>(k), LayerUsage::kDefect, false);
        const std::vector<int32_t>& sources = m_creator->defectSources();
        // The defect's position is looked up anew each time, because drawn defects share the list
        // and removals shift it. A layer without a defect leaves the list unchanged.
        const auto found = std::find(sources.begin(), sources.end(), k);
        if (found != sources.end())
            m_creator->removeDefect(static_cast<int>(found - sources.begin()));
    }
    m_impl->defects->view()->update();
}

} // namespace SlabInventoryModule
