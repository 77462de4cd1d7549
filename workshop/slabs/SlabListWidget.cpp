/*
 * Shows the slab stock as a table or as images, with a filter panel, a search field, details of
 * the current slab, totals and an export. onUpdateGui builds both models once the module has a
 * database, and releaseModels takes them down again on a reset. In between, changes of the panel
 * or the search text end in onFilterChanged, which filters both models with one clause, finds the
 * current slab again and renews the totals. m_filtersReady and m_selectionHandling silence the
 * handlers while the code itself changes filters or selections. m_currentId outlives a database
 * reset but not a cache reset.
 */
#include "workshop/slabs/SlabListWidget.h"

#include "base/text/ValueFormatter.h"
#include "basegui/CursorGuards.h"
#include "widgets/filters/Filter.h"
#include "widgets/filters/FilterStringWidget.h"
#include "workshop/core/files/DatabaseNames.h"
#include "workshop/core/files/OpenUrl.h"
#include "workshop/slabs/SlabDetailsWidget.h"
#include "workshop/slabs/SlabImageModel.h"
#include "workshop/slabs/SlabKeys.h"
#include "workshop/slabs/SlabModule.h"
#include "workshop/slabs/SlabTableModel.h"
#include "workshop/slabs/SlabWarningWidget.h"
#include "workshop/slabs/db/SlabDatabase.h"

#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

namespace SlabInventoryModule {

namespace {

namespace PT = Tqn::PropertyType;
namespace Field = Tqn::SlabField;
namespace Keys = Workshop::Keys;

QSplitter* makeSplitter(Qt::Orientation orientation, const char* name, QWidget* parent)
{
    auto* splitter = new QSplitter(orientation, parent);
    splitter->setObjectName(QString::fromLatin1(name));
    splitter->setHandleWidth(6);
    // Dragging a handle can shrink a pane to its minimum size but not make it vanish.
    splitter->setChildrenCollapsible(false);
    splitter->setStyleSheet(QStringLiteral("QSplitter::handle { background-color: transparent; }"));
    return splitter;
}

// Column names may carry a line break that suits a table header; a filter caption is put on one
// line, so "Area\nprice" becomes "Area price".
QString filterCaption(QString caption)
{
    return caption.replace(u'\n', u' ');
}

// Writes splitter sizes for the settings, for example 230 and 570 as "230,570"; sizesOf reads them
// back.
QString sizesText(const QList<int>& sizes)
{
    QStringList parts;
    for (int size : sizes)
        parts << QString::number(size);
    return parts.join(u',');
}

QList<int> sizesOf(const QString& text)
{
    QList<int> sizes;
    // Splitting an empty text gives one empty part, which would turn into a size of 0. The empty
    // list tells restoreState that nothing was saved.
    if (text.isEmpty())
        return sizes;
    for (const QString& part : text.split(u','))
        sizes << part.toInt();
    return sizes;
}

// Searches the rows one after another and gives -1 if the key is not among them. The row holds for
// the model's present order and filter only, so look it up again after a sort or a reload.
int rowOfKey(const Tqn::PropertyTableModel& model, const QByteArray& key)
{
    const std::vector<QVariant>& ids = model.ids();
    for (size_t row = 0; row < ids.size(); ++row) {
        if (ids[row].toByteArray() == key)
            return static_cast<int>(row);
    }
    return -1;
}

// The default for m_chooseExportFile, held there as a replaceable function. An empty result means
// the user cancelled.
QString chooseExportFileWithDialog(QWidget* parent, const QString& start)
{
    return QFileDialog::getSaveFileName(parent, SlabListWidget::tr("Export View"), start,
        SlabListWidget::tr("Tab Separated Values (Excel)") + QStringLiteral(" (*.txt)"));
}

} // namespace

SlabListWidget::SlabListWidget(QWidget* parent)
    : QWidget(parent)
    , m_chooseExportFile(chooseExportFileWithDialog)
{
    setObjectName(QStringLiteral("SlabListWidgetClass"));
    resize(800, 500);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_warning = new SlabWarningWidget(this);
    m_warning->setObjectName(QStringLiteral("warningWidget"));
    layout->addWidget(m_warning);
    m_filterSplitter = makeSplitter(Qt::Horizontal, "filterSplitter", this);
    layout->addWidget(m_filterSplitter, 1);

    auto* left = new QWidget(m_filterSplitter);
    left->setObjectName(QStringLiteral("layoutWidget_2"));
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    m_filterBox = new Tqn::FilterGroupBox(left);
    m_filterBox->setObjectName(QStringLiteral("filterGroupBox"));
    m_filterBox->setTitle(tr("Filter"));
    m_filterBox->setMinimumWidth(230);
    m_summaryBox = new QGroupBox(tr("Summary"), left);
    m_summaryBox->setObjectName(QStringLiteral("summaryGroupBox"));
    leftLayout->addWidget(m_filterBox, 1);
    leftLayout->addWidget(m_summaryBox);
    m_filterSplitter->addWidget(left);

    auto* right = new QWidget(m_filterSplitter);
    right->setObjectName(QStringLiteral("layoutWidget"));
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    m_searchEdit = new QLineEdit(right);
    m_searchEdit->setObjectName(QStringLiteral("searchEdit"));
    m_searchEdit->setMinimumWidth(150);
    m_searchEdit->setPlaceholderText(tr("Search"));
    m_searchEdit->setWhatsThis(tr("Search for a phrase in the slab name."));
    m_clearButton = new QPushButton(tr("Clear"), right);
    m_clearButton->setObjectName(QStringLiteral("clearSearchButton"));
    m_clearButton->setWhatsThis(tr("Clear the search field."));
    // Keeps Enter in a surrounding dialog from pressing this button and emptying the search.
    m_clearButton->setAutoDefault(false);
    m_viewMode = new QComboBox(right);
    m_viewMode->setObjectName(QStringLiteral("viewModeComboBox"));
    // The order of the entries matters: 0 is the table, 1 small and 2 large images. The view mode
    // handler tests these numbers and saveState stores them.
    m_viewMode->addItem(QIcon(QStringLiteral(":/images/list_view.png")), tr("Details"));
    m_viewMode->addItem(QIcon(QStringLiteral(":/images/small_image_view.png")), tr("Small Images"));
    m_viewMode->addItem(QIcon(QStringLiteral(":/images/large_image_view.png")), tr("Large Images"));
    m_viewMode->setWhatsThis(tr("Change the way your slabs are displayed. You can either show the image of each slab "
                                "or show a table with all information about each slab."));
    m_exportButton = new QPushButton(right);
    m_exportButton->setObjectName(QStringLiteral("exportListButton"));
    m_exportButton->setFlat(true);
    m_exportButton->setIcon(QIcon(QStringLiteral(":/images/publish.png")));
    m_exportButton->setIconSize(QSize(24, 24));
    m_exportButton->setMaximumSize(24, 24);
    m_exportButton->setFocusPolicy(Qt::NoFocus);
    m_exportButton->setToolTip(tr("Export view"));
    m_exportButton->setWhatsThis(tr("Export a list of all slabs which are shown with the current filter to a file."));
    row->addWidget(m_searchEdit);
    row->addWidget(m_clearButton);
    row->addStretch(1);
    row->addWidget(m_viewMode);
    row->addWidget(m_exportButton);
    rightLayout->addLayout(row);
    m_detailsSplitter = makeSplitter(Qt::Vertical, "detailsSplitter", right);
    rightLayout->addWidget(m_detailsSplitter, 1);
    m_filterSplitter->addWidget(right);
    m_filterSplitter->setStretchFactor(1, 1);

    // Page 0 is the table and page 1 the image list, in the order of the addWidget calls below;
    // the selection code tests for page 1.
    m_stack = new QStackedWidget(m_detailsSplitter);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    m_tableView = new QTableView;
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setStyleSheet(
        QStringLiteral("selection-background-color: rgb(105, 169, 211);\nselection-color: rgb(255, 255, 255);"));
    m_tableView->setDropIndicatorShown(false);
    m_tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tableView->setSortingEnabled(true);
    m_tableView->horizontalHeader()->setHighlightSections(false);
    m_tableView->verticalHeader()->hide();
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listView = new QListView;
    m_listView->setObjectName(QStringLiteral("listView"));
    m_listView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listView->setDropIndicatorShown(false);
    m_listView->setViewMode(QListView::IconMode);
    m_listView->setMovement(QListView::Static);
    m_listView->setFlow(QListView::LeftToRight);
    m_listView->setWrapping(true);
    m_listView->setResizeMode(QListView::Adjust);
    m_listView->setUniformItemSizes(true);
    m_stack->addWidget(m_tableView);
    m_stack->addWidget(m_listView);
    m_detailsSplitter->addWidget(m_stack);
    m_details = new SlabDetailsWidget(m_detailsSplitter);
    m_details->setObjectName(QStringLiteral("detailsWidget"));
    m_detailsSplitter->addWidget(m_details);
    m_detailsSplitter->setStretchFactor(0, 1);
    setTabOrder(m_searchEdit, m_viewMode);
    setTabOrder(m_viewMode, m_listView);
    // Both stay hidden until configure is told to show them.
    m_summaryBox->hide();
    m_exportButton->hide();

    // Connected after the widgets are filled, since adding the first combo box entry already
    // changes its current index and would run the view mode handler during construction.
    connect(m_filterBox, &Tqn::FilterGroupBox::filterChanged, this, &SlabListWidget::onFilterChanged);
    // Clearing changes the text, and that signal runs the filter again, so the button needs no
    // handler of its own.
    connect(m_clearButton, &QPushButton::clicked, m_searchEdit, &QLineEdit::clear);
    connect(m_searchEdit, &QLineEdit::textChanged, this, &SlabListWidget::on_searchEdit_textChanged);
    connect(
        m_viewMode, &QComboBox::currentIndexChanged, this, &SlabListWidget::on_viewModeComboBox_currentIndexChanged);
    connect(m_exportButton, &QPushButton::clicked, this, &SlabListWidget::on_exportListButton_clicked);
    connect(m_details, &SlabDetailsWidget::editProperties, this, &SlabListWidget::editProperties);
    connect(m_details, &SlabDetailsWidget::editDefects, this, &SlabListWidget::editDefects);
    connect(m_details, &SlabDetailsWidget::openProjectList, this, &SlabListWidget::openProjectList);
    connect(m_tableView, &QAbstractItemView::doubleClicked, this, [this] { emit doubleClicked(); });
    connect(m_listView, &QAbstractItemView::doubleClicked, this, [this] { emit doubleClicked(); });
    Module& module = Module::instance();
    connect(&module, &Module::beginSlabPropertiesChange, this, &SlabListWidget::onBeginPropertiesChange);
    connect(&module, &Module::endSlabPropertiesChange, this, &SlabListWidget::onEndPropertiesChange);
    connect(&module, &Module::resetDatabase, this, &SlabListWidget::onResetDatabase);
    connect(&module, &Module::resetCache, this, &SlabListWidget::onResetCache);
    connect(m_warning, &SlabWarningWidget::updateGui, this, &SlabListWidget::onUpdateGui);
}

SlabListWidget::~SlabListWidget()
{
    // The views are child widgets and are destroyed after this class's members, so they let go of
    // the models and of the slab delegate here.
    releaseModels();
}

// Belongs before the first updateList: onUpdateGui reads m_restricted and m_editable while it
// builds the columns and the delegate, and it does not rebuild a list that already has its
// database.
void SlabListWidget::configure(const QString& caption, int options)
{
    Q_UNUSED(caption);
    m_restricted = !(options & FullView);
    m_showSummary = options & Summary;
    m_editable = options & Editable;
    m_exportButton->setVisible(options & ExportButton);
    m_summaryBox->setVisible(m_showSummary);
    m_tableView->setEditTriggers(m_editable ? QAbstractItemView::DoubleClicked : QAbstractItemView::NoEditTriggers);
    // The mode is 0 for viewing, 1 for editing and 3 for editing with defects, with FullDetails
    // added as a flag. DefectsEditable without Editable changes nothing and leaves 0.
    int mode = 0;
    if (m_editable)
        mode = (options & DefectsEditable) ? 3 : 1;
    if (options & FullView)
        mode |= SlabDetailsWidget::FullDetails;
    // The details pane gets its database back in onUpdateGui.
    m_details->setDatabase(nullptr);
    m_details->setMode(mode);
}

// Brings the data up to date according to the connection's state, then makes sure the models
// exist. It can be called repeatedly: with data already synchronized and the models in place, just
// the details are asked for again.
void SlabListWidget::updateList()
{
    Module& module = Module::instance();
    SlabDatabase* database = module.database();
    // A missing database is treated like a lost connection and leads to reconnect as well.
    const SynchronizationState state = database ? database->state() : SynchronizationState::NotConnected;
    switch (state) {
    case SynchronizationState::NotConnected:
    case SynchronizationState::FieldsChanged:
        module.reconnect();
        break;
    case SynchronizationState::Connected:
        database->synchronize();
        break;
    case SynchronizationState::Synchronized:
    case SynchronizationState::SynchronizedWithErrors:
        break;
    }
    onUpdateGui();
    // Nestings and quotes saved on the current slab while the list was away (in Nest, Quote or
    // the explorer) change how many files use it; the row stays selected, so ask again.
    if (m_database && m_currentId.item != 0)
        m_details->setSlab(m_currentId, usageOf(m_currentId));
}

// Either function may be empty: usageOf then gives 0 and a file search lists no slabs. Setting
// them does not filter again, so they take effect with the next filter change or slab selection.
void SlabListWidget::setProjectQueries(SlabsOfFile slabsOfFile, SlabUsageCount usageCount)
{
    m_slabsOfFile = std::move(slabsOfFile);
    m_usageCount = std::move(usageCount);
}

Tqn::LibraryId SlabListWidget::currentSlabId() const
{
    // m_currentId is kept across a database reset to select the slab again later. Callers get an
    // empty id meanwhile, because there is no database to look it up in.
    return m_database ? m_currentId : Tqn::LibraryId();
}

// The models, the totals and the export all take their clause from here, which keeps them in
// agreement about the slabs shown.
Tqn::FilterClause SlabListWidget::currentFilter() const
{
    return composeSlabFilter(*m_filterBox, m_searchEdit->text(), m_slabsOfFile);
}

Workshop::ExplorerPath SlabListWidget::fileFilterPath() const
{
    return fileSearchPath(m_searchEdit->text());
}

// Gives 0 both for no slab and for a missing usage query, so a 0 does not prove that the slab is
// unused.
int SlabListWidget::usageOf(const Tqn::LibraryId& id) const
{
    return id.item != 0 && m_usageCount ? m_usageCount(id.toByteArray()) : 0;
}

// The order matters: the views drop the models first, then the delegate that refers to the table
// model goes, and the models are destroyed last. Clearing m_database is what lets onUpdateGui
// build anew. m_currentId and the saved filter are left to the callers.
void SlabListWidget::releaseModels()
{
    m_tableView->setModel(nullptr);
    m_listView->setModel(nullptr);
    // The slab delegate edits the model that goes now.
    QAbstractItemDelegate* delegate = m_tableView->itemDelegate();
    if (qobject_cast<SlabTableItemDelegate*>(delegate)) {
        // A view does not own its delegate, so the old one is deleted by hand, after the plain one
        // has taken its place.
        m_tableView->setItemDelegate(new QStyledItemDelegate(m_tableView));
        delete delegate;
    }
    m_tableModel.reset();
    m_imageModel.reset();
    m_details->setDatabase(nullptr);
    m_database = nullptr;
}

void SlabListWidget::onUpdateGui()
{
    // With a database already in hand the list is complete, so repeated signals do nothing until
    // releaseModels has run.
    if (m_database)
        return;
    SlabDatabase* database = Module::instance().database();
    if (!database)
        return;
    m_database = database;
    m_details->setDatabase(database);
    // A slab remembered from before a reset appears in the details again; its row is selected
    // later by onFilterChanged.
    if (m_currentId.item != 0)
        m_details->setSlab(m_currentId, usageOf(m_currentId));

    std::vector<Tqn::PropertyTableModel::Column> columns;
    for (const SlabField& field : database->cache().fields()) {
        // Data and image fields get no column. In the restricted view, fields not marked visible
        // are missing from the table and, since the filter items come from the same columns, from
        // the filter panel too.
        if (field.type == PT::Data || field.type == PT::Image || (m_restricted && !field.isVisible))
            continue;
        Tqn::PropertyTableModel::Column column(field);
        // Fields with ids below kNewFieldId are captioned by slabFieldName; from that id on, the
        // caption set up by the Column constructor stays.
        if (field.fieldId < kNewFieldId)
            column.displayName = slabFieldName(field);
        columns.push_back(column);
    }

    // Clearing the search and replacing the filter items would otherwise start onFilterChanged
    // with a half-built panel.
    m_filtersReady = false;
    m_searchEdit->clear();
    m_filterBox->removeAllItems();
    // A shop searches its stock by name or by stone: "Nero" finds the slabs of that material.
    QStringList searched { Tqn::PropertyTable::columnNameOfId(Field::kName) };
    for (const auto& column : columns) {
        // The material is searched only if it is among the columns and is a text field, so a
        // material hidden in the restricted view cannot cause unexplained matches.
        if (column.info.fieldId == Field::kMaterial && column.info.type == PT::Text)
            searched << column.columnName;
    }
    m_filterBox->setSearchColumns(searched);
    // Status is added ahead of the other filter items and gets its own widget, which is why the
    // loop below leaves it out. The name is left out there because the search field covers it.
    for (const auto& column : columns) {
        if (column.info.fieldId == Field::kStatus) {
            m_filterBox->addFilterItem(
                column.columnName, filterCaption(column.displayName), new SqlFilterStatusWidget(*database));
            break;
        }
    }
    for (const auto& column : columns) {
        if (column.info.fieldId != Field::kName && column.info.fieldId != Field::kStatus)
            m_filterBox->addFilterItemForType(column.columnName, filterCaption(column.displayName), column.info.type);
    }
    m_filterBox->loadValues(database->cache().connection(), QString::fromLatin1(Workshop::Db::kSlabsTable));
    m_filtersReady = true;
    // The star is added after the filter items have taken their captions, so it shows in the table
    // header but not in the panel.
    for (auto& column : columns) {
        if (column.info.isMandatory)
            column.displayName += u'*';
    }

    auto table = std::make_unique<SlabTableModel>(*database, columns, this);
    // Fetched before the replacement, because the view does not delete its former delegate. Only a
    // slab delegate is deleted below; the view's built-in one is left alone.
    QAbstractItemDelegate* oldDelegate = m_tableView->itemDelegate();
    m_tableView->setModel(table.get());
    if (m_editable) {
        auto* delegate = new SlabTableItemDelegate(*table, m_tableView);
        connect(delegate, &QAbstractItemDelegate::closeEditor, delegate, &SlabTableItemDelegate::onCloseEditor);
        m_tableView->setItemDelegate(delegate);
        if (qobject_cast<SlabTableItemDelegate*>(oldDelegate))
            delete oldDelegate;
    }
    m_tableModel = std::move(table);
    // The model is handed a pointer to the font, so the copy lives in a member and not in a local
    // variable.
    m_headerFont = m_tableView->horizontalHeader()->font();
    m_tableModel->setHeaderFont(&m_headerFont);
    QHeaderView* header = m_tableView->horizontalHeader();
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        const auto& info = columns[static_cast<size_t>(c)].info;
        // The list opens sorted by name; as sorting is enabled, the user can pick another column
        // afterwards.
        if (info.fieldId == Field::kName)
            m_tableView->sortByColumn(c, Qt::AscendingOrder);
        // Text columns start at 200 pixels and can be resized. Other columns are fixed at the
        // larger of the type's width and what the header needs: 60 for the type under a header of
        // 85 gives 85.
        if (info.type == PT::Text || info.type == PT::MultilineText) {
            header->setSectionResizeMode(c, QHeaderView::Interactive);
            m_tableView->setColumnWidth(c, 200);
        }
        else {
            header->setSectionResizeMode(c, QHeaderView::Fixed);
            m_tableView->setColumnWidth(
                c, std::max(Tqn::columnWidthForType(info.type, m_tableView), header->sectionSizeHint(c)));
        }
    }

    auto images = std::make_unique<SlabImageModel>(*database, m_viewMode->currentIndex() == 1, this);
    m_listView->setModel(images.get());
    m_imageModel = std::move(images);
    // Setting a model gives a view a new selection model, so these connections have to be made
    // after setModel and again for each new pair of models.
    connect(m_tableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        [this](const QItemSelection& selected) { onSelectionChanged(selected); });
    connect(m_listView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        [this](const QItemSelection& selected) { onSelectionChanged(selected); });
    // Does the remaining work of a fresh start: it loads the rows, restores the filter saved by
    // onResetDatabase if there is one, sets both flags and runs the filter.
    onEndPropertiesChange();
    emit selectionChanged();
}

void SlabListWidget::onFilterChanged()
{
    if (!m_filtersReady)
        return;
    const Tqn::FilterClause clause = currentFilter();
    // Filling the models and selecting rows below may report selection changes. These must not
    // reach onSelectionChanged, which could empty m_currentId before the slab has been looked for.
    m_selectionHandling = false;
    const QByteArray key = m_currentId.toByteArray();
    bool found = false;
    const std::pair<Tqn::PropertyTableModel*, QAbstractItemView*> pairs[] = {
        { m_tableModel.get(), m_tableView },
        { m_imageModel.get(), m_listView },
    };
    // The hidden view is filtered as well, so that switching the view finds matching rows and
    // selection.
    for (const auto& [model, view] : pairs) {
        if (!model)
            continue;
        model->setFilter(clause);
        if (m_currentId.item == 0)
            continue;
        // Looked up in each model separately, because the same slab can stand in different rows of
        // the two.
        const int row = rowOfKey(*model, key);
        if (row >= 0) {
            view->selectionModel()->setCurrentIndex(model->index(row, 0),
                QItemSelectionModel::Select | QItemSelectionModel::Current | QItemSelectionModel::Rows);
            found = true;
        }
    }
    m_selectionHandling = true;
    // The filter now excludes the current slab, so the details are emptied and listeners are told.
    // This comes after the flag is set again, as onSelectionChanged would otherwise return at
    // once.
    if (m_currentId.item != 0 && !found)
        onSelectionChanged(QItemSelection());
    updateSummary();
    emit filterChanged();
}

void SlabListWidget::onBeginPropertiesChange()
{
    // Without a database there is no filter worth saving, and a state saved by an earlier reset is
    // kept for the next start.
    if (m_database)
        m_savedFilterState = m_filterBox->saveSelection(m_searchEdit->text());
}

void SlabListWidget::onEndPropertiesChange()
{
    if (!m_database)
        return;
    // Reloading, filling the filter values and restoring the search text would each start a filter
    // run or a selection change. Both flags hold these back, and the single onFilterChanged at the
    // end does the work once.
    m_filtersReady = false;
    m_selectionHandling = false;
    if (m_tableModel)
        m_tableModel->reload();
    if (m_imageModel)
        m_imageModel->reload();
    m_filterBox->loadValues(m_database->cache().connection(), QString::fromLatin1(Workshop::Db::kSlabsTable));
    if (m_savedFilterState.has_value()) {
        try {
            // Setting the text still runs on_searchEdit_textChanged, which colours the field,
            // while the filter call in it returns early.
            m_searchEdit->setText(m_filterBox->restoreSelection(m_savedFilterState));
        }
        catch (const std::bad_any_cast&) {
            // A state of other filter items: the list starts unfiltered.
        }
        // A saved state is used once; a later change saves a new one through
        // onBeginPropertiesChange.
        m_savedFilterState.reset();
    }
    m_selectionHandling = true;
    m_filtersReady = true;
    onFilterChanged();
    // The current slab may be the one whose properties changed, and setCurrent does nothing for an
    // unchanged id.
    m_details->refresh();
}

void SlabListWidget::onResetDatabase()
{
    // Must precede releaseModels, since saving requires m_database to be set. The current slab is
    // kept too, so the next onUpdateGui brings back both filter and selection.
    onBeginPropertiesChange();
    releaseModels();
    emit selectionChanged();
}

void SlabListWidget::onResetCache()
{
    // Unlike a database reset, this forgets the saved filter and the current slab, so the next
    // start is unfiltered and without a selection.
    m_savedFilterState.reset();
    m_currentId = {};
    releaseModels();
    emit selectionChanged();
}

void SlabListWidget::setCurrent(const Tqn::LibraryId& id)
{
    // Returning to the same slab does not load the details again. Where a fresh usage count is
    // wanted, as in updateList, setSlab is called directly.
    if (id == m_currentId)
        return;
    m_currentId = id;
    m_details->setSlab(id, usageOf(id));
}

void SlabListWidget::onSelectionChanged(const QItemSelection& selection)
{
    if (!m_selectionHandling)
        return;
    Tqn::LibraryId id;
    // An empty selection leaves the id empty, which clears the details.
    if (!selection.isEmpty()) {
        // The row number belongs to the visible view, so its own model has to translate it; the
        // other model may hold a different slab in that row.
        const Tqn::PropertyTableModel* model = m_stack->currentIndex() == 1
            ? static_cast<Tqn::PropertyTableModel*>(m_imageModel.get())
            : static_cast<Tqn::PropertyTableModel*>(m_tableModel.get());
        if (model)
            id = Tqn::LibraryId::fromByteArray(model->recordId(selection.first().top()).toByteArray());
    }
    setCurrent(id);
    emit selectionChanged();
}

// Selects one slab: the first row in the table's order whose id is among those given. With the
// rows A, B, C and the ids C and A, slab A is selected. Ids hidden by the filter are passed over,
// and without a match the selection stays.
void SlabListWidget::selectSlabs(const std::vector<Tqn::LibraryId>& ids)
{
    if (!m_tableModel)
        return;
    for (int row = 0; row < m_tableModel->rowCount(); ++row) {
        const Tqn::LibraryId id = m_tableModel->slabIdOfRow(row);
        if (id.item == 0 || std::find(ids.begin(), ids.end(), id) == ids.end())
            continue;
        if (m_stack->currentIndex() == 1 && m_imageModel) {
            // The row found in the table says nothing about the image list, so the key is looked
            // up there.
            const int imageRow = rowOfKey(*m_imageModel, id.toByteArray());
            if (imageRow >= 0)
                m_listView->selectionModel()->setCurrentIndex(m_imageModel->index(imageRow, 0),
                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Current);
        }
        else {
            m_tableView->selectRow(row);
        }
        return;
    }
}

void SlabListWidget::on_viewModeComboBox_currentIndexChanged(int index)
{
    // Carrying the selection from one view to the other is no new choice by the user, so
    // m_currentId and the details stay untouched.
    m_selectionHandling = false;
    if (index == 1 || index == 2) {
        const bool small = index == 1;
        // A grid cell is larger than its icon to leave room around and below it: 150 by 100 sits
        // in 160 by 130, 30 in height being left.
        m_listView->setIconSize(small ? QSize(150, 100) : QSize(300, 200));
        m_listView->setGridSize(small ? QSize(160, 130) : QSize(310, 230));
        if (m_imageModel)
            m_imageModel->setBadgeSize(small ? 30 : 15);
        // Changing between small and large images stays on the same page and keeps its selection;
        // it is carried over only when coming from the table.
        if (m_stack->currentIndex() == 0) {
            m_listView->clearSelection();
            // A view has no selection model before its first model is set, for instance when
            // restoreState runs ahead of updateList.
            const QModelIndexList rows
                = m_tableView->selectionModel() ? m_tableView->selectionModel()->selectedRows() : QModelIndexList();
            if (!rows.isEmpty() && m_tableModel && m_imageModel) {
                const int row = rowOfKey(*m_imageModel, m_tableModel->recordId(rows.first().row()).toByteArray());
                if (row >= 0)
                    m_listView->selectionModel()->setCurrentIndex(
                        m_imageModel->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Current);
            }
            m_stack->setCurrentIndex(1);
        }
    }
    else if (m_stack->currentIndex() == 1) {
        // The old table selection is dropped first, so if the slab is not found no outdated row
        // remains marked.
        m_tableView->clearSelection();
        const QModelIndexList items
            = m_listView->selectionModel() ? m_listView->selectionModel()->selectedIndexes() : QModelIndexList();
        if (!items.isEmpty() && m_tableModel && m_imageModel) {
            const int row = rowOfKey(*m_tableModel, m_imageModel->recordId(items.first().row()).toByteArray());
            if (row >= 0)
                m_tableView->selectRow(row);
        }
        m_stack->setCurrentIndex(0);
    }
    m_listView->viewport()->update();
    m_selectionHandling = true;
}

void SlabListWidget::showSlabsOfFile(const Workshop::ExplorerPath& path)
{
    const QString text = tr("File:") + u' ' + Workshop::toNativePath(path);
    // Setting an equal text sends no signal. The filter is then run directly, so that slabs added
    // to or removed from the file since the last call are noticed.
    if (m_searchEdit->text() == text)
        onFilterChanged();
    else
        m_searchEdit->setText(text);
}

// Sets the panel's material item to this one value. Nothing happens if the panel has no such item,
// as before onUpdateGui, or if the item is not a text filter.
void SlabListWidget::presetMaterialFilter(const QString& material)
{
    const QString column = Tqn::PropertyTable::columnNameOfId(Field::kMaterial);
    for (const Tqn::Filter::Item& item : m_filterBox->items()) {
        if (item.name != column)
            continue;
        if (auto* strings = qobject_cast<Tqn::FilterStringWidget*>(item.contents))
            strings->setSelection(Tqn::FilterStringWidget::Selection { material });
        return;
    }
}

void SlabListWidget::restoreState(QSettings& settings)
{
    const QList<int> details = sizesOf(settings.value(QString::fromLatin1(Keys::Slabs::kDetailsSplitter)).toString());
    // Without saved sizes the splitters keep the layout they have.
    if (!details.isEmpty())
        m_detailsSplitter->setSizes(details);
    const QList<int> filter = sizesOf(settings.value(QString::fromLatin1(Keys::Slabs::kFilterSplitter)).toString());
    if (!filter.isEmpty())
        m_filterSplitter->setSizes(filter);
    // A stored number outside the entries is brought into range: 7 becomes 2 and -1 becomes 0.
    const int mode = std::clamp(settings.value(QString::fromLatin1(Keys::Slabs::kSlabListViewMode), 0).toInt(), 0, 2);
    // The combo box sends no signal if its index stays the same, so the handler is called directly
    // to apply the mode.
    if (mode == m_viewMode->currentIndex())
        on_viewModeComboBox_currentIndexChanged(mode);
    else
        m_viewMode->setCurrentIndex(mode);
}

void SlabListWidget::saveState(QSettings& settings) const
{
    settings.setValue(QString::fromLatin1(Keys::Slabs::kDetailsSplitter), sizesText(m_detailsSplitter->sizes()));
    settings.setValue(QString::fromLatin1(Keys::Slabs::kFilterSplitter), sizesText(m_filterSplitter->sizes()));
    settings.setValue(QString::fromLatin1(Keys::Slabs::kSlabListViewMode), m_viewMode->currentIndex());
}

void SlabListWidget::on_searchEdit_textChanged(const QString& text)
{
    // The colour marks an active search, so a short list is not mistaken for the whole stock.
    // Blanks alone do not count as a search.
    m_searchEdit->setStyleSheet(
        text.trimmed().isEmpty() ? QString() : QStringLiteral("font-weight: bold; background: rgb(255, 155, 88);"));
    onFilterChanged();
}

void SlabListWidget::updateSummary()
{
    if (!m_showSummary || !m_database)
        return;
    const std::vector<SlabSummaryRow> rows = buildSlabSummary(*m_database, currentFilter());
    auto* grid = qobject_cast<QGridLayout*>(m_summaryBox->layout());
    // The grid has one header row above the totals, so four totals need five rows. The number of
    // totals depends on the fields present, and the labels are made anew only when it changes.
    const bool rebuild = !grid || grid->rowCount() != static_cast<int>(rows.size()) + 1;
    if (rebuild) {
        // Deleting a layout leaves its widgets alive, so the labels are removed separately. The
        // layout must go too, because a widget that still has one does not accept another.
        for (QLabel* label : m_summaryBox->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            delete label;
        delete m_summaryBox->layout();
        grid = new QGridLayout(m_summaryBox);
        grid->setHorizontalSpacing(12);
        // Column 0 holds the captions, 1 to 3 the statuses and 4 the total. This must stay in the
        // order of the values in SlabSummaryRow.
        for (int status = 0; status < 3; ++status)
            grid->addWidget(new QLabel(Tqn::slabStatusText(status), m_summaryBox), 0, status + 1);
        grid->addWidget(new QLabel(tr("Total"), m_summaryBox), 0, 4);
        grid->setColumnStretch(4, 1);
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        const int gridRow = static_cast<int>(i) + 1;
        // The caption and four values make the five texts the column loop relies on. Captions are
        // rewritten too, since the same number of rows may stand for different totals.
        QStringList texts { rows[i].caption + u':' };
        for (const Tqn::Value& value : rows[i].values)
            texts << formatSummaryValue(rows[i].type, value);
        for (int column = 0; column < 5; ++column) {
            // After a rebuild the cells are empty and labels are created; otherwise the label
            // found in the cell just gets its new text.
            QLayoutItem* item = rebuild ? nullptr : grid->itemAtPosition(gridRow, column);
            if (auto* label = item ? qobject_cast<QLabel*>(item->widget()) : nullptr) {
                label->setText(texts[column]);
            }
            else {
                auto* cell = new QLabel(texts[column], m_summaryBox);
                if (column > 0)
                    cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                grid->addWidget(cell, gridRow, column);
            }
        }
    }
}

void SlabListWidget::on_exportListButton_clicked()
{
    if (!m_database || !m_tableModel)
        return;
    QString start = m_lastExportFile.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::HomeLocation)
                                               : m_lastExportFile;
    // Runs until the file is written or the user cancels the file dialog, so a failed write leads
    // back to choosing a file.
    for (;;) {
        const QString path = m_chooseExportFile(this, start);
        if (path.isEmpty())
            return;
        // Remembered even if writing fails, as the starting point of the next export.
        m_lastExportFile = path;
        QString error;
        {
            // The inner block ends the wait cursor before the message box or the opened file
            // appears.
            Tqn::WaitCursorGuard cursor;
            // The totals are computed afresh under the current filter, so the export has them even
            // where the summary box is hidden. The rows come from the table model, also while the
            // images are shown.
            error = writeSlabListExport(
                path, slabListExport(buildSlabSummary(*m_database, currentFilter()), *m_tableModel));
        }
        if (error.isEmpty()) {
            Workshop::openUrl(QUrl::fromLocalFile(path));
            return;
        }
        QMessageBox::critical(this, tr("Export View"), error, QMessageBox::Ok);
        // The dialog opens again at the path that failed, so the user can correct the name or
        // folder without starting over.
        start = path;
    }
}

} // namespace SlabInventoryModule
