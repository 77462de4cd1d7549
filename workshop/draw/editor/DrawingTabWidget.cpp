/*
 * Shows the drawings twice, as tabs in a strip and as rows of a popup table, and turns user
 * actions into signals that carry an index into the drawing list last handed in. The tabs are a
 * leading part of m_entries, so a tab position is also an entry position, while the table keeps
 * its own sorted rows; both lead back to the document through drawingIndex. Tabs and rows selected
 * by the code itself are set with signals blocked, so that they are not reported as the user's
 * choice. Rebuilding the tabs loses the current one, so setDrawings needs a setCurrentDrawing
 * after it.
 */
#include "workshop/draw/editor/DrawingTabWidget.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTabBar>

#include <algorithm>
#include <map>

#include "workshop/draw/panels/DrawIcons.h"

namespace DrawingModule {

namespace {

// The tab bar's style sheet repeats this height as a literal 24px, so the two have to change
// together.
constexpr int kStripHeight = 24;
// Equals the min-width of 60px in the tab style sheet: with less room than this, no further tab
// can fit.
constexpr int kMinTabRoom = 60;
constexpr int kMaxColumnWidth = 150;
constexpr int kMaxListHeight = 600;
// Name, measurement, copy and remove, in this order; the model and setHiddenColumns address the
// columns by these positions.
constexpr int kColumnCount = 4;

const char kFrameStyle[] = "QFrame { border-top: 0px solid red; border-bottom: 1px solid rgb(160, 160, 160); }";
const char kListStyle[] = "QTableView {  selection-background-color: rgb(105, 169, 211);}QHeaderView::section:vertical "
                          "{  background-color: white;  padding-left: 2px;  border: 0px solid red;}"
                          "QHeaderView::section:checked {  background-color: white;}";

QIcon listButtonIcon()
{
    // Matches the icon size set on the list button. The 16 pixel picture takes the left part, and
    // the downward arrow spans x from 17 to 25 beside it.
    QPixmap pixmap(28, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(0, 0, drawPixmap(QStringLiteral("drawing.png"), 16));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    const QPointF triangle[3] = { { 17, 6 }, { 25, 6 }, { 21, 10 } };
    p.drawPolygon(triangle, 3);
    return QIcon(pixmap);
}

const QIcon& kindIcon(int kind)
{
    // Made once per run, as the list asks for them on every paint.
    static const std::array<QIcon, 4> icons = {
        QIcon(drawPixmap(QStringLiteral("drawing.png"), 16)),
        QIcon(drawPixmap(QStringLiteral("cad.png"), 16)),
        QIcon(drawPixmap(QStringLiteral("slab.png"), 16)),
        QIcon(drawPixmap(QStringLiteral("slab_leftover.png"), 16)),
    };
    // A kind outside 0 to 3 falls back to the nearest icon and does not read past the array.
    return icons[static_cast<size_t>(std::clamp(kind, 0, 3))];
}

QFrame* framed(QWidget* child, QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setStyleSheet(QLatin1String(kFrameStyle));
    frame->setFixedHeight(kStripHeight);
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    // Adding the child to the layout makes the frame its parent, so the child is shown, moved and
    // deleted with the frame.
    layout->addWidget(child);
    return frame;
}

} // namespace

// ---- table model ----

void DrawingTableModel::setDrawings(const std::vector<DrawingData::DrawingPtr>& drawings)
{
    // The rows are replaced between the begin and end of a reset, so attached views drop their old
    // indexes and do not read rows that are gone.
    beginResetModel();
    m_rows.clear();
    for (size_t i = 0; i < drawings.size(); ++i) {
        const DrawingData::Drawing& d = *drawings[i];
        Row row;
        row.name = QString::fromStdString(d.name);
        row.measurementName = d.measurement ? QString::fromStdString(d.measurement->name) : QString();
        // Remembers the position in the caller's list, because sorting makes the row number
        // useless for naming a drawing in the signals.
        row.drawingIndex = static_cast<int>(i);
        // The slab flags are tested before the measurement, so a slab outline that also has a
        // measurement is shown as a slab.
        if ((d.flags & DrawingData::SlabOutline) != 0)
            row.kind = Slab;
        else if ((d.flags & DrawingData::SlabLeftover) != 0)
            row.kind = SlabLeftover;
        else if (d.measurement)
            row.kind = Measured;
        else
            row.kind = Plain;
        m_rows.push_back(std::move(row));
    }
    // The new rows arrive in document order, so the sort last chosen is applied again before the
    // views read them.
    sortRows();
    endResetModel();
}

void DrawingTableModel::setCurrentName(const QString& name)
{
    m_currentName = name;
    // Covers all rows, because both the former and the new current row change colour. An empty
    // model has no last row to form an index from, so nothing is emitted.
    if (!m_rows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, kColumnCount - 1), { Qt::ForegroundRole });
}

int DrawingTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int DrawingTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant DrawingTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        // The vertical header carries the kind icon in place of row numbers, hence the empty
        // display text below.
        if (section < 0 || section >= rowCount())
            return {};
        if (role == Qt::DecorationRole)
            return kindIcon(m_rows[static_cast<size_t>(section)].kind);
        if (role == Qt::SizeHintRole)
            return QSize(20, 20);
        if (role == Qt::DisplayRole)
            return QString();
        return {};
    }
    if (role == Qt::DisplayRole) {
        if (section == 0)
            return tr("Name");
        if (section == 1)
            return tr("Measurement");
        return QString();
    }
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    if (role == Qt::SizeHintRole && section >= 2)
        return QSize(24, 20);
    return {};
}

Qt::ItemFlags DrawingTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (index.column() == 0)
        f |= Qt::ItemIsEditable;
    // A measurement name can be edited only where there is one. The copy and remove columns are
    // not editable and work through onClicked.
    if (index.column() == 1 && !m_rows[static_cast<size_t>(index.row())].measurementName.isEmpty())
        f |= Qt::ItemIsEditable;
    return f;
}

bool DrawingTableModel::removable(const Row& row) const
{
    // The last remaining drawing and slab outlines stay. A slab leftover can be removed as soon as
    // there are two rows. The icon in data and the click in onClicked both ask here, so they
    // agree.
    return m_rows.size() >= 2 && row.kind != Slab;
}

QVariant DrawingTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Row& row = m_rows[static_cast<size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (index.column() == 0)
            return row.name;
        if (index.column() == 1)
            return row.measurementName;
        return {};
    case Qt::DecorationRole:
        if (index.column() == 2)
            return drawIcon(QStringLiteral("copy.png"));
        if (index.column() == 3 && removable(row))
            return drawIcon(QStringLiteral("recycle_bin.png"));
        return {};
    case Qt::ForegroundRole:
        // Compared by name and without regard to the column, so the whole row takes the colour.
        if (row.name == m_currentName)
            return QColor::fromRgba(kCurrentDrawingColor);
        return {};
    default:
        return {};
    }
}

bool DrawingTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.row() >= rowCount())
        return false;
    const Row& row = m_rows[static_cast<size_t>(index.row())];
    // Trimming comes before the comparisons, so an edit that is blank or adds only outer spaces
    // emits no rename.
    const QString text = value.toString().trimmed();
    if (index.column() == 0 && !text.isEmpty() && text != row.name)
        emit renameDrawing(row.drawingIndex, text);
    else if (index.column() == 1 && !text.isEmpty() && text != row.measurementName)
        emit renameMeasurement(row.drawingIndex, text);
    // The row changes only when the document does.
    return false;
}

void DrawingTableModel::sortRows()
{
    const int column = m_sortColumn;
    const bool descending = m_sortOrder == Qt::DescendingOrder;
    // Rows that compare equal keep their present order. Descending uses a strict greater-than and
    // not a negated less-than, since the sort needs equal rows to compare false both ways. Case is
    // ignored, so "a" and "A" are equal.
    std::stable_sort(m_rows.begin(), m_rows.end(), [column, descending](const Row& a, const Row& b) {
        const QString& ta = column == 0 ? a.name : a.measurementName;
        const QString& tb = column == 0 ? b.name : b.measurementName;
        const int c = QString::compare(ta, tb, Qt::CaseInsensitive);
        return descending ? c > 0 : c < 0;
    });
}

void DrawingTableModel::sort(int column, Qt::SortOrder order)
{
    // The icon columns have no text to sort by, so a click on their headers leaves the sort column
    // and order as they were.
    if (column > 1 || column < 0)
        return;
    beginResetModel();
    m_sortColumn = column;
    m_sortOrder = order;
    sortRows();
    endResetModel();
}

void DrawingTableModel::onClicked(const QModelIndex& index)
{
    if (!index.isValid() || index.row() >= rowCount())
        return;
    const Row& row = m_rows[static_cast<size_t>(index.row())];
    // Single clicks act as buttons in the two icon columns. The model keeps its rows and waits for
    // the host to hand in a new list.
    if (index.column() == 2)
        emit copyDrawing(row.drawingIndex);
    else if (index.column() == 3 && removable(row))
        emit removeDrawing(row.drawingIndex);
}

// ---- popup list ----

PopupTableView::PopupTableView(QWidget* parent)
    : QTableView(parent)
{
    // As a popup it is a window of its own although it has a parent, so it can reach beyond the
    // strip's small height.
    setWindowFlags(Qt::Popup);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(24);
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setShowGrid(false);
    setSortingEnabled(true);
}

QSize PopupTableView::sizeHint() const
{
    int width = 2 + verticalHeader()->width();
    // The hint can be asked for before a model is set, in which case it covers just the headers
    // and margins. A hidden column has width 0 and adds nothing.
    const int columns = model() ? model()->columnCount() : 0;
    for (int c = 0; c < columns; ++c)
        width += columnWidth(c);
    const int rows = model() ? model()->rowCount() : 0;
    // With a header of 24 and rows of 30 pixels, 10 rows give 2 + 24 + 300 = 326, while 20 rows
    // would give 626 and are cut to 600; the rest is reached by scrolling.
    int height = 2 + horizontalHeader()->height() + verticalHeader()->defaultSectionSize() * rows;
    if (height > kMaxListHeight)
        height = kMaxListHeight;
    width += verticalScrollBar()->sizeHint().width();
    return { width, height };
}

void PopupTableView::hideEvent(QHideEvent* event)
{
    QTableView::hideEvent(event);
    // Whichever way the list closes, its button pops up again. setChecked does not emit clicked,
    // so onListButtonClicked is not entered a second time.
    if (auto* button = qobject_cast<QPushButton*>(parentWidget()))
        button->setChecked(false);
}

// ---- tab widget ----

DrawingTabWidget::DrawingTabWidget(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setFixedHeight(kStripHeight);

    m_listButton = new QPushButton(this);
    m_listButton->setObjectName(QStringLiteral("listButton"));
    m_listButton->setCheckable(true);
    // Keeps Return from pressing the button when the strip sits in a dialog.
    m_listButton->setAutoDefault(false);
    m_listButton->setFixedWidth(34);
    m_listButton->setIconSize(QSize(28, 16));
    m_listButton->setIcon(listButtonIcon());

    m_moreButton = new QPushButton(QStringLiteral("..."), this);
    m_moreButton->setObjectName(QStringLiteral("moreButton"));
    m_moreButton->setAutoDefault(false);
    m_moreButton->setFixedWidth(24);
    m_moreButton->hide();

    m_tabBar = new QTabBar(this);
    m_tabBar->setObjectName(QStringLiteral("tabBar"));
    m_tabBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_tabBar->setExpanding(false);
    m_tabBar->setMovable(true);
    m_tabBar->setFixedHeight(kStripHeight);
    m_tabBar->setStyleSheet(QStringLiteral("QTabBar::tab { height: 24px; min-width: 60px; }"));

    // The button has to be the parent, because hideEvent looks for it there to release it.
    m_listView = new PopupTableView(m_listButton);
    m_listView->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_listView->setStyleSheet(QLatin1String(kListStyle));
    m_listModel = new DrawingTableModel(this);
    m_listView->setModel(m_listModel);
    // Runs after setModel, so that the header's sort mark and the model's order start out the
    // same.
    m_listView->sortByColumn(0, Qt::AscendingOrder);

    layout->addWidget(framed(m_listButton, this));
    layout->addWidget(m_tabBar);
    layout->addWidget(framed(m_moreButton, this));

    connect(m_listButton, &QPushButton::clicked, this, &DrawingTabWidget::onListButtonClicked);
    // The "..." button has no list of its own: it clicks the list button, which toggles the
    // checked state and opens or closes the popup.
    connect(m_moreButton, &QPushButton::clicked, m_listButton, &QPushButton::click);
    connect(m_tabBar, &QTabBar::tabMoved, this, &DrawingTabWidget::onTabMoved);
    connect(m_tabBar, &QTabBar::currentChanged, this, &DrawingTabWidget::onCurrentTabChanged);
    connect(m_listView, &QTableView::clicked, m_listModel, &DrawingTableModel::onClicked);
    // setModel gives the view a new selection model, so this connection has to come after it and
    // would be lost if another model were set.
    connect(m_listView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        &DrawingTabWidget::onCurrentRowChanged);
    connect(m_listModel, &DrawingTableModel::renameDrawing, this, &DrawingTabWidget::renameDrawing);
    connect(m_listModel, &DrawingTableModel::renameMeasurement, this, &DrawingTabWidget::renameMeasurement);
    connect(m_listModel, &DrawingTableModel::copyDrawing, this, &DrawingTabWidget::copyDrawing);
    connect(m_listModel, &DrawingTableModel::removeDrawing, this, &DrawingTabWidget::removeDrawing);
    m_listView->installEventFilter(this);
}

DrawingTabWidget::~DrawingTabWidget() = default;

void DrawingTabWidget::setDrawings(const std::vector<DrawingData::DrawingPtr>& drawings, bool keepOrder)
{
    const int count = static_cast<int>(drawings.size());
    // Sort rank by name. With keepOrder, known names rank from count upwards and new ones keep
    // their index below count, so new drawings come first. For entries B, A and drawings A, B, C
    // the ranks are B 3, A 4, C 2, which gives C, B, A.
    std::map<std::string, int> rank;
    if (keepOrder) {
        int position = 0;
        for (const Entry& e : m_entries)
            rank[e.name] = count + position++;
    }
    for (int i = 0; i < count; ++i) {
        // A name not seen before is inserted with 0, which marks it as still without a rank.
        int& r = rank[drawings[static_cast<size_t>(i)]->name];
        if (r == 0)
            r = i;
    }
    // The entries are rebuilt and not patched, since a drawing's index may have moved even where
    // its tab keeps its place.
    m_entries.assign(static_cast<size_t>(count), Entry {});
    for (int i = 0; i < count; ++i)
        m_entries[static_cast<size_t>(i)] = Entry { drawings[static_cast<size_t>(i)]->name, i };
    std::stable_sort(m_entries.begin(), m_entries.end(),
        [&rank](const Entry& a, const Entry& b) { return rank[a.name] < rank[b.name]; });
    updateTabs();
    m_listModel->setDrawings(drawings);
    // The new rows may need another size; a closed list is fitted when it opens.
    if (m_listView->isVisible())
        fitColumns();
}

void DrawingTabWidget::updateTabs()
{
    // Removing and adding tabs changes the current tab, and without the block each such change
    // would be reported as a choice of the user.
    const bool blocked = m_tabBar->blockSignals(true);
    while (m_tabBar->count() > 0)
        m_tabBar->removeTab(m_tabBar->count() - 1);
    // isHidden tells whether the button itself was hidden, so the answer also holds while the
    // strip is not on screen yet.
    const bool moreShown = !m_moreButton->isHidden();
    // The width the tabs would have without the "..." button. Counting it in keeps the result from
    // depending on whether the button was shown before.
    const int available = m_tabBar->width() + (moreShown ? m_moreButton->width() : 0);
    bool leftOut = false;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const int tab = m_tabBar->addTab(QString::fromStdString(m_entries[i].name));
        // The tabs are new, so the colours of the current and the marked drawing have to be set
        // again. An empty marked name is ruled out first, or it would match a drawing without a
        // name.
        if (m_entries[i].name == m_currentName || (!m_markedName.empty() && m_entries[i].name == m_markedName))
            m_tabBar->setTabTextColor(tab, QColor::fromRgba(kCurrentDrawingColor));
        const int room = available - m_tabBar->sizeHint().width();
        if (room < 0) {
            leftOut = true;
            break;
        }
        if (room < kMinTabRoom) {
            // Too little room for one more tab matters only if entries remain. With 300 pixels
            // available and 250 used, the 50 left end the loop, and the button appears unless this
            // was the last entry.
            leftOut = i + 1 < m_entries.size();
            break;
        }
    }
    m_moreButton->setHidden(!leftOut);
    if (leftOut) {
        // The button takes room of its own, so tabs are dropped from the end until the rest fits
        // beside it. One tab stays even if it is too wide.
        while (m_tabBar->count() > 1 && m_tabBar->sizeHint().width() > available - m_moreButton->width())
            m_tabBar->removeTab(m_tabBar->count() - 1);
    }
    m_tabBar->blockSignals(blocked);
}

void DrawingTabWidget::setCurrentTab(int position)
{
    if (position < 0)
        return;
    if (position < m_tabBar->count()) {
        const bool blocked = m_tabBar->blockSignals(true);
        m_tabBar->setCurrentIndex(position);
        m_tabBar->blockSignals(blocked);
        return;
    }
    if (static_cast<size_t>(position) >= m_entries.size())
        return;
    // The wanted drawing has no tab, so its entry moves to the front, where a tab is sure to
    // exist, and the others shift back by one. The copy is needed because erase destroys the
    // original.
    const Entry moved = m_entries[static_cast<size_t>(position)];
    m_entries.erase(m_entries.begin() + position);
    m_entries.push_front(moved);
    updateTabs();
    const bool blocked = m_tabBar->blockSignals(true);
    m_tabBar->setCurrentIndex(0);
    m_tabBar->blockSignals(blocked);
}

void DrawingTabWidget::selectRowOf(int drawingIndex)
{
    const auto& rows = m_listModel->rows();
    for (size_t r = 0; r < rows.size(); ++r) {
        if (rows[r].drawingIndex != drawingIndex)
            continue;
        // A row that is already current is left alone. Otherwise the signals are blocked, so that
        // an open list does not report this choice back to the host.
        if (m_listView->currentIndex().row() != static_cast<int>(r)) {
            const bool blocked = m_listView->selectionModel()->blockSignals(true);
            m_listView->selectionModel()->setCurrentIndex(m_listModel->index(static_cast<int>(r), 0),
                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            m_listView->selectionModel()->blockSignals(blocked);
        }
        return;
    }
}

void DrawingTabWidget::setCurrentDrawing(int drawingIndex)
{
    // An index with no entry leaves -1, which setCurrentTab ignores.
    int position = -1;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].drawingIndex == drawingIndex)
            position = static_cast<int>(i);
    }
    setCurrentTab(position);
    selectRowOf(drawingIndex);
}

void DrawingTabWidget::setCurrentName(const std::string& name)
{
    for (int t = 0; t < m_tabBar->count() && static_cast<size_t>(t) < m_entries.size(); ++t) {
        const std::string& tabName = m_entries[static_cast<size_t>(t)].name;
        if (tabName == name)
            m_tabBar->setTabTextColor(t, QColor::fromRgba(kCurrentDrawingColor));
        else if (tabName == m_currentName && tabName != m_markedName)
            m_tabBar->setTabTextColor(t, QColor());
    }
    m_currentName = name;
    m_listModel->setCurrentName(QString::fromStdString(name));
}

void DrawingTabWidget::markDrawing(const std::string& name)
{
    m_markedName = name;
    // Every shown tab is set anew, which also clears the colour of the drawing marked before.
    // Entries without a tab get theirs when updateTabs next adds them.
    for (int t = 0; t < m_tabBar->count() && static_cast<size_t>(t) < m_entries.size(); ++t) {
        const std::string& tabName = m_entries[static_cast<size_t>(t)].name;
        const bool highlighted = tabName == m_currentName || (!name.empty() && tabName == name);
        m_tabBar->setTabTextColor(t, highlighted ? QColor::fromRgba(kCurrentDrawingColor) : QColor());
    }
}

void DrawingTabWidget::setHiddenColumns(int flags)
{
    m_listView->setColumnHidden(1, (flags & 1) != 0);
    m_listView->setColumnHidden(2, (flags & 2) != 0);
}

void DrawingTabWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Read before the rebuild, which makes the first tab current. If the strip has become too
    // narrow for this position, setCurrentTab brings its entry to the front.
    const int current = m_tabBar->currentIndex();
    updateTabs();
    if (current >= 0)
        setCurrentTab(current);
}

void DrawingTabWidget::onTabMoved(int from, int to)
{
    if (from < 0 || to < 0 || static_cast<size_t>(from) >= m_entries.size()
        || static_cast<size_t>(to) >= m_entries.size())
        return;
    std::swap(m_entries[static_cast<size_t>(from)], m_entries[static_cast<size_t>(to)]);
}

void DrawingTabWidget::onCurrentTabChanged(int position)
{
    // The host gets the drawing's index and not the tab position, as the two differ once tabs have
    // been reordered.
    if (position >= 0 && static_cast<size_t>(position) < m_entries.size())
        emit currentDrawingIndexChanged(m_entries[static_cast<size_t>(position)].drawingIndex);
}

void DrawingTabWidget::onCurrentRowChanged(const QModelIndex& index)
{
    // Row changes count as a choice only while the list is open; selectRowOf may also move the row
    // while it is closed.
    if (!m_listView->isVisible() || !index.isValid())
        return;
    const auto& rows = m_listModel->rows();
    if (index.row() < static_cast<int>(rows.size()))
        emit currentDrawingIndexChanged(rows[static_cast<size_t>(index.row())].drawingIndex);
}

void DrawingTabWidget::fitColumns()
{
    for (int c = 0; c < kColumnCount; ++c) {
        m_listView->resizeColumnToContents(c);
        if (m_listView->columnWidth(c) > kMaxColumnWidth)
            m_listView->setColumnWidth(c, kMaxColumnWidth);
    }
    // No layout manages the popup, so its size is set by hand, after the column widths that
    // sizeHint adds up.
    m_listView->resize(m_listView->sizeHint());
}

void DrawingTabWidget::onListButtonClicked(bool checked)
{
    if (!checked) {
        m_listView->hide();
        return;
    }
    const int tab = m_tabBar->currentIndex();
    // The row of the current tab is selected before the list is shown, so it opens on the drawing
    // in use.
    if (tab >= 0 && static_cast<size_t>(tab) < m_entries.size())
        selectRowOf(m_entries[static_cast<size_t>(tab)].drawingIndex);
    fitColumns();
    // One pixel less than the button's height, so the list overlaps the button's lower edge and
    // leaves no gap.
    m_listView->move(m_listButton->mapToGlobal(QPoint(0, m_listButton->height() - 1)));
    m_listView->show();
    m_listView->setFocus();
    m_listView->setMouseTracking(true);
}

bool DrawingTabWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_listView)
        return QWidget::eventFilter(watched, event);
    // Qt sends this event before it looks for a matching shortcut. Accepting it claims Escape for
    // the list, so the key closes the list and does not also trigger a shortcut elsewhere.
    if (event->type() == QEvent::ShortcutOverride) {
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            m_listView->hide();
            event->accept();
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint global = mouse->globalPosition().toPoint();
        // An open popup also receives presses made outside it, so the position is compared with
        // the list's own rectangle.
        if (!m_listView->rect().contains(m_listView->mapFromGlobal(global))) {
            const bool onButton = m_listButton->rect().contains(m_listButton->mapFromGlobal(global));
            m_listView->hide();
            // Hiding the list has just released the button. Checking it again lets a click that
            // goes on to reach the button switch it off, where it would otherwise open the list
            // once more.
            if (onButton)
                m_listButton->setChecked(true);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace DrawingModule
