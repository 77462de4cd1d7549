/*
 * Sums up sketches as material areas, cutout counts and profile lengths and shows the results on
 * tabbed pages; a second widget picks a drawing by name. The summaries are computed from a list of
 * entries and handed to the pages that addPages created, so addPages has to run before any
 * filling. Filling is immediate or deferred: the deferred way stores the sketch, an area function
 * and two flags, and a timer, a tab change or a show event then fills what is due. Custom items go
 * straight to their page and take no part in this waiting.
 */
#include "workshop/draw/editor/SketchInfoWidget.h"

#include <QtCore/QTimer>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QVBoxLayout>

#include <map>
#include <tuple>

#include "sketch/ClosedOutline.h"
#include "workshop/draw/panels/DrawIcons.h"
#include "workshop/library/LibraryDatabase.h"
#include "workshop/library/LibraryModule.h"
#include "workshop/library/LibraryTable.h"

namespace DrawingModule {

std::optional<double> shapeArea(const Tqn::Sketch& sketch)
{
    return Tqn::stoneArea(sketch, Tqn::CutoutOpenings::TakenAway);
}

std::vector<MaterialUsage> materialSums(const std::vector<SketchAreaEntry>& entries)
{
    std::vector<MaterialUsage> sums;
    for (const SketchAreaEntry& entry : entries) {
        if (entry.sketch == nullptr)
            continue;
        const std::shared_ptr<const Tqn::Material> material = entry.sketch->material;
        // Materials are compared by address: two objects with equal contents make two groups,
        // while sketches with a null material share one.
        auto at = std::find_if(sums.begin(), sums.end(),
            [&material](const MaterialUsage& s) { return s.material.get() == material.get(); });
        // The insertion may reallocate the vector, so the iterator is taken from its result and
        // stays usable below.
        if (at == sums.end())
            at = sums.insert(sums.end(), MaterialUsage { material });
        at->areas.add(entry.area, entry.boundingArea, entry.name);
    }
    return sums;
}

std::vector<CutoutCount> cutoutCounts(const std::vector<SketchAreaEntry>& entries)
{
    std::vector<CutoutCount> counts;
    // Grows in step with counts, so the position of a key is also the index of its count.
    std::vector<QByteArray> keys;
    for (const SketchAreaEntry& entry : entries) {
        if (entry.sketch == nullptr)
            continue;
        for (const Tqn::CutoutPtr& cutout : entry.sketch->cutouts) {
            if (!cutout || !cutout->info)
                continue;
            const QByteArray key = cutout->info->id.toByteArray();
            const auto at = std::find(keys.begin(), keys.end(), key);
            if (at == keys.end()) {
                keys.push_back(key);
                // The raw pointer comes from the first cutout with this id and owns nothing: the
                // result must not outlive the sketches it was counted from.
                counts.push_back(CutoutCount { cutout->info.get(), 1 });
            }
            else {
                ++counts[static_cast<size_t>(at - keys.begin())].count;
            }
        }
    }
    return counts;
}

namespace {

void addLengths(const Tqn::SketchContour& contour, std::vector<ProfileLength>& lengths)
{
    const auto& curves = contour.curve().curves();
    // Both bounds are checked, so a curve without a display entry is left out instead of reading
    // past the end.
    for (size_t i = 0; i < curves.size() && i < contour.displayInfos().size(); ++i) {
        const Tqn::SketchContour::DisplayInfoPtr& info = contour.displayInfo(i);
        if (!info || !info->profile)
            continue;
        // Matching goes by display record, not by profile: two records of one profile give two
        // sums. Curves of 2.0 and 3.5 on one record add up to 5.5.
        auto at = std::find_if(
            lengths.begin(), lengths.end(), [&info](const ProfileLength& p) { return p.displayInfo == info; });
        if (at == lengths.end())
            at = lengths.insert(lengths.end(), ProfileLength { info, 0.0 });
        at->length += curves[i].length();
    }
}

} // namespace

std::vector<ProfileLength> profileLengths(const std::vector<SketchAreaEntry>& entries)
{
    std::vector<ProfileLength> lengths;
    for (const SketchAreaEntry& entry : entries) {
        if (entry.sketch == nullptr)
            continue;
        for (const Tqn::SketchContourPtr& contour : entry.sketch->contours) {
            if (contour)
                addLengths(*contour, lengths);
        }
        for (const Tqn::CutoutPtr& cutout : entry.sketch->cutouts) {
            if (!cutout || !cutout->contours)
                continue;
            for (const Tqn::SketchContour& contour : *cutout->contours)
                addLengths(contour, lengths);
        }
    }
    return lengths;
}

SketchInfoWidget::SketchInfoWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SketchInfoWidget"));
    resize(179, 246);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabBar = new QTabBar(this);
    m_tabBar->setObjectName(QStringLiteral("tabBar"));
    m_tabBar->setExpanding(false);
    m_stack = new QStackedWidget(this);
    // The style sheet below selects the stack by this name; renaming one without the other loses
    // the border and background.
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    m_stack->setStyleSheet(
        QStringLiteral("#stackedWidget {\nborder-top: 0px solid red;\nborder-left: 1px solid rgb(160, "
                       "160, 160);\nborder-right: 1px solid rgb(160, 160, 160);\nborder-bottom: 1px "
                       "solid rgb(160, 160, 160);\nbackground-color: white;\n}"));
    layout->addWidget(m_tabBar);
    layout->addWidget(m_stack);
    connect(m_tabBar, &QTabBar::currentChanged, m_stack, &QStackedWidget::setCurrentIndex);
    // After the stack followed: a material page that becomes current gets its areas.
    connect(m_tabBar, &QTabBar::currentChanged, this, &SketchInfoWidget::updatePendingPages);
    m_pendingTimer = new QTimer(this);
    m_pendingTimer->setSingleShot(true);
    // With an interval of 0 the timer fires once control is back in the event loop, so the event
    // that named the sketch finishes first.
    m_pendingTimer->setInterval(0);
    connect(m_pendingTimer, &QTimer::timeout, this, &SketchInfoWidget::updatePendingPages);
}

SketchInfoWidget::~SketchInfoWidget() = default;

void SketchInfoWidget::addPage(const QString& title, QWidget* page)
{
    // The page goes in before its tab: adding the first tab makes it current and emits
    // currentChanged, and the stack must already hold that page. Adding both here also keeps tab
    // and page indexes equal.
    m_stack->addWidget(page);
    m_tabBar->addTab(title);
}

bool SketchInfoWidget::addPages(
    bool material, bool cutouts, bool profiles, bool miscellaneous, ProfileCallback profileCallback)
{
    if (material) {
        m_material = new MaterialInfoWidget(m_stack);
        connect(m_material, &MaterialInfoWidget::changeMaterial, this, &SketchInfoWidget::changeMaterial);
        addPage(tr("Material"), m_material);
    }
    if (cutouts) {
        m_cutouts = new CutoutInfoWidget(m_stack);
        addPage(tr("Cutouts"), m_cutouts);
    }
    if (profiles) {
        m_profiles = new ProfileInfoWidget(std::move(profileCallback), m_stack);
        // A library whose profiles carry no line style tells them apart by their shapes.
        if (LibraryModule::Module::exists()) {
            const auto database = LibraryModule::Module::instance().database();
            // Without a database the shapes stay off.
            m_profiles->showProfileShapes
                = database && database->profiles().field(LibraryModule::FieldId::Style) == nullptr;
        }
        addPage(tr("Profiles"), m_profiles);
    }
    if (miscellaneous) {
        m_miscellaneous = new MiscellaneousInfoWidget(m_stack);
        connect(m_miscellaneous, &MiscellaneousInfoWidget::addCustomItem, this, &SketchInfoWidget::addCustomItem);
        connect(m_miscellaneous, &MiscellaneousInfoWidget::removeCustomItem, this, &SketchInfoWidget::removeCustomItem);
        connect(m_miscellaneous, &MiscellaneousInfoWidget::changeCustomItemQuantity, this,
            &SketchInfoWidget::changeCustomItemQuantity);
        addPage(tr("Miscellaneous"), m_miscellaneous);
    }
    return m_tabBar->count() > 0;
}

namespace {

// The shared holder of a counted cutout, found again in the sketches.
std::shared_ptr<const Tqn::CutoutInfo> sharedCutoutInfo(
    const std::vector<SketchAreaEntry>& entries, const Tqn::CutoutInfo* info)
{
    // Compares addresses, not ids. The pointer was taken from these same entries, so its holder is
    // found as long as they are unchanged.
    for (const SketchAreaEntry& entry : entries) {
        if (entry.sketch == nullptr)
            continue;
        for (const Tqn::CutoutPtr& cutout : entry.sketch->cutouts) {
            if (cutout && cutout->info.get() == info)
                return cutout->info;
        }
    }
    return nullptr;
}

} // namespace

void SketchInfoWidget::fillPages(const std::vector<SketchAreaEntry>& entries, bool material, bool lists)
{
    // The two flags let the lists be filled while the material page still waits for its areas.
    // Pages that were not created are skipped.
    if (material && m_material != nullptr) {
        std::vector<MaterialUsage> usages = materialSums(entries);
        m_material->setMaterials(usages);
    }
    if (lists && m_cutouts != nullptr) {
        std::vector<CutoutCountEntry> counts;
        for (const CutoutCount& count : cutoutCounts(entries))
            counts.emplace_back(sharedCutoutInfo(entries, count.cutout), count.count);
        m_cutouts->setCutouts(std::move(counts));
    }
    if (lists && m_profiles != nullptr) {
        std::vector<ProfileUsage> usages;
        // The returned vector lives until the loop ends, so its records can be moved out.
        for (ProfileLength& length : profileLengths(entries))
            usages.push_back(ProfileUsage { std::move(length.displayInfo), length.length });
        m_profiles->setProfiles(usages);
    }
}

void SketchInfoWidget::setSketches(const std::vector<SketchAreaEntry>& entries)
{
    // Pending work is dropped first; otherwise a later timeout or tab change would overwrite these
    // entries with the older sketch.
    m_pendingTimer->stop();
    m_pendingSketch.reset();
    m_pendingAreas = nullptr;
    m_materialPending = m_listsPending = false;
    fillPages(entries, true, true);
}

void SketchInfoWidget::setSketchLater(std::shared_ptr<const Tqn::Sketch> sketch, AreaFunction areas)
{
    if (!sketch) {
        setSketches({});
        return;
    }
    m_pendingSketch = std::move(sketch);
    m_pendingAreas = std::move(areas);
    m_materialPending = m_material != nullptr;
    m_listsPending = m_cutouts != nullptr || m_profiles != nullptr;
    // With neither kind of page nothing would ever release the sketch, so it is let go at once. A
    // timer still running from an earlier call then finds no sketch and does nothing.
    if (!m_materialPending && !m_listsPending) {
        m_pendingSketch.reset();
        m_pendingAreas = nullptr;
        return;
    }
    // Starting a running timer restarts it, so several calls in a row lead to one timeout, which
    // sees only the last sketch.
    m_pendingTimer->start();
}

void SketchInfoWidget::updatePendingPages()
{
    // While the widget is hidden everything stays pending, and showEvent calls here again.
    if (!m_pendingSketch || !isVisible())
        return;
    // With Cutouts current, the first pass fills only the lists and keeps the sketch. Switching to
    // Material runs a second pass, which computes the areas and releases the sketch.
    const bool material = m_materialPending && m_stack->currentWidget() == m_material;
    if (!material && !m_listsPending)
        return;
    // The area stays empty when the material page is not due; fillPages then does not touch that
    // page, so the gap is not shown.
    SketchAreaEntry entry { m_pendingSketch.get() };
    if (material && m_pendingAreas)
        std::tie(entry.area, entry.boundingArea) = m_pendingAreas(*m_pendingSketch);
    fillPages({ entry }, material, m_listsPending);
    m_listsPending = false;
    m_materialPending = m_materialPending && !material;
    // Only the material page can still be waiting here, because each pass that gets this far also
    // fills the lists.
    if (!m_materialPending) {
        m_pendingSketch.reset();
        m_pendingAreas = nullptr;
    }
}

void SketchInfoWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Pages that waited while hidden are filled before they are first painted.
    updatePendingPages();
}

void SketchInfoWidget::setSketch(const Tqn::Sketch& sketch, std::optional<double> area, double boundingArea)
{
    setSketches({ SketchAreaEntry { &sketch, area, boundingArea } });
}

void SketchInfoWidget::setCustomItems(std::vector<DrawingData::CustomItemPtr> items)
{
    // Without a Miscellaneous page the items are dropped, not kept for a page added later.
    if (m_miscellaneous == nullptr)
        return;
    std::vector<MiscellaneousInfoWidget::ItemPtr> shown;
    shown.reserve(items.size());
    for (const DrawingData::CustomItemPtr& item : items)
        shown.push_back(item.shared());
    m_miscellaneous->setCustomItems(shown);
}

SelectDrawingWidget::SelectDrawingWidget()
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_combo = new QComboBox(this);
    m_combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_combo->setMaxVisibleItems(25);
    m_button = new QPushButton(this);
    m_button->setMaximumSize(16, 16);
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setIcon(drawIcon(QStringLiteral("arrow_left.png")));
    m_button->setFlat(true);
    // Keeps Enter in a surrounding dialog from pressing this button.
    m_button->setAutoDefault(false);
    m_button->setToolTip(tr("Use current drawing"));
    m_button->setWhatsThis(tr("Changes the selection in the list to the currently active drawing."));
    layout->addWidget(m_combo);
    layout->addWidget(m_button);
    // activated reports only the user's choices, so setting the current row from code does not
    // emit selectedDrawingChanged.
    connect(m_combo, &QComboBox::activated, this, &SelectDrawingWidget::onComboActivated);
    connect(m_button, &QPushButton::clicked, this, &SelectDrawingWidget::changeToCurrentDrawing);
}

SelectDrawingWidget::~SelectDrawingWidget() = default;

void SelectDrawingWidget::setDrawings(const std::vector<DrawingData::DrawingPtr>& drawings)
{
    const auto lessNoCase
        = [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; };
    // Sorts the names and drops repeats, as emplace leaves an existing key alone: with "Top" at 0
    // and "top" at 2, only "Top" with index 0 is listed.
    std::map<QString, int, decltype(lessNoCase)> byName(lessNoCase);
    for (size_t i = 0; i < drawings.size(); ++i)
        byName.emplace(QString::fromStdString(drawings[i]->name), static_cast<int>(i));
    // Clearing and refilling change the current row; blocked, the combo box tells its listeners
    // nothing of it.
    const bool blocked = m_combo->blockSignals(true);
    m_combo->clear();
    int widest = 0;
    const QFontMetrics metrics(m_combo->view()->font());
    for (const auto& [name, index] : byName) {
        // Rows are in name order, so the document index travels along as item data.
        m_combo->addItem(name, index);
        widest = std::max(widest, metrics.boundingRect(name).width());
    }
    // A list longer than the popup shows gets a scroll bar, which would otherwise cover the end of
    // the widest name.
    if (m_combo->count() > m_combo->maxVisibleItems())
        widest += m_combo->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    m_combo->view()->setMinimumWidth(widest);
    m_combo->blockSignals(blocked);
}

int SelectDrawingWidget::selectedDrawing() const
{
    // Without this check the empty item data would convert to 0 and pass for the first drawing.
    if (m_combo->currentIndex() < 0)
        return -1;
    return m_combo->currentData(Qt::UserRole).toInt();
}

void SelectDrawingWidget::onComboActivated(int row)
{
    (void)row;
    // The row is a place in the sorted list: for "Wall" and "Base", row 0 is "Base" and 1 is
    // emitted.
    emit selectedDrawingChanged(selectedDrawing());
}

} // namespace DrawingModule
