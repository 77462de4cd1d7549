/*
 * Lets the user pick one record of a library table, or one or more catalogs, in a modal dialog.
 * For records, loadDatabase chooses the table through the selector, puts a picture list or a
 * sortable table over it and rebuilds the filter and the detail rows. Changes of search text,
 * filter or view mode then run through onFilterChanged, which sets the model's filter and keeps a
 * row selected, and on to onSelectionChanged, which fills the details. The table pointer refers
 * into the database held by the dialog, and the models use that table's connection, so a reload
 * drops the models first, then the database.
 */
#include "workshop/library/SelectLibraryItemDialog.h"

#include "base/text/ValueFormatter.h"
#include "basegui/CursorGuards.h"
#include "widgets/db/PropertyValues.h"
#include "widgets/filters/Filter.h"
#include "widgets/forms/FieldsWidget.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/core/settings/Keys.h"
#include "workshop/library/LibraryDatabase.h"
#include "workshop/library/LibraryKeys.h"
#include "workshop/library/LibraryModule.h"
#include "workshop/library/LibrarySettings.h"
#include "workshop/library/LibrarySettingsWidget.h"
#include "workshop/library/ShapeEditor.h"

#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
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

#include <algorithm>
#include <cmath>

namespace LibraryModule {

namespace {

namespace PT = Tqn::PropertyType;

const QString kDialogGroup = QString::fromLatin1(Workshop::Keys::Library::kSelectLibraryItemDialog);
const QString kGeometryKey = QString::fromLatin1(Workshop::Keys::kWindowGeometry);
const QString kSplitterKey = QString::fromLatin1(Workshop::Keys::kSplitter);
const QString kViewModePrefix = QString::fromLatin1(Workshop::Keys::Library::kViewModePrefix);
// Filter pane and right pane as one to three. It is used only when a window geometry was stored
// without splitter sizes.
const QString kDefaultSplitter = QStringLiteral("100, 300");
const QString kSelectionStyle
    = QStringLiteral("selection-background-color: rgb(105, 169, 211);\nselection-color: rgb(255, 255, 255);");

// Raw data and pictures cannot be read as text in a cell, so such fields get neither a table
// column nor a filter item, even when visible.
bool listedField(const Tqn::PropertyInfo& field)
{
    return field.isVisible && field.type != PT::Data && field.type != PT::Image;
}

bool isMaterialPrice(const Tqn::PropertyInfo& field)
{
    return field.fieldId == FieldId::UnitPrice || field.fieldId == FieldId::AreaPrice;
}

// A price the material is sold by: a number other than zero.
bool isNonZeroPrice(const QVariant& value)
{
    bool ok = false;
    const double price = value.toDouble(&ok);
    // For example 12.5 passes, while 0, a null value, text that is no number and NaN do not. A
    // negative number counts as a price.
    return ok && std::isfinite(price) && std::fabs(price) > 0.0;
}

} // namespace

ListModel::ListModel(Tqn::SqlConnection& connection, QString tableName, Tqn::PropertyDatabase& imageSource)
    : ImageListModel(connection, std::move(tableName), imageSource)
{
}

// Needs the table to be set beforehand: without it, or with a field the table lacks, the field is
// taken for a shape. The flag is set before the base class switches field, so that a thumbnail
// requested from then on is already drawn the right way.
void ListModel::setImageField(int fieldId)
{
    const Tqn::PropertyInfo* field = m_table ? m_table->field(fieldId) : nullptr;
    m_drawShapes = !field || field->type != PT::Image;
    ImageListModel::setImageField(fieldId);
}

// Draws shape fields through the table's shape editor and leaves picture fields to the base class,
// which also takes over when there is no table or no editor.
QPixmap ListModel::thumbnail(const QSize& size, const QVariant& recordId, int fieldId) const
{
    if (!m_drawShapes || !m_table || !m_table->shapeEditor())
        return ImageListModel::thumbnail(size, recordId, fieldId);
    QPixmap pixmap(size);
    // A new pixmap has undefined contents, so it is cleared before the preview is drawn on it.
    pixmap.fill(Qt::transparent);
    const QByteArray shape = m_table->value(recordId, fieldId).toByteArray();
    // A record with no shape, or one the editor cannot draw, yields a null pixmap rather than an
    // empty transparent one.
    if (shape.isEmpty() || !m_table->shapeEditor()->drawPreview(pixmap, shape, 5))
        return {};
    return pixmap;
}

// Builds the form, connects it and loads the library at the end, since loading fills the widgets
// made here. showShapes is only the starting mode: a mode stored for the table replaces it in
// loadDatabase.
SelectLibraryItemDialog::SelectLibraryItemDialog(
    const QString& title, TableSelector tableSelector, QWidget* parent, bool showShapes)
    : QDialog(parent)
    , m_tableSelector(std::move(tableSelector))
{
    buildForm();
    // The item's data is the field to show, but its index is what the settings store: 0 for
    // images, 1 for shapes. Changing the order would change the meaning of stored choices.
    m_viewModeCombo->addItem(tr("Images"), FieldId::Image);
    m_viewModeCombo->addItem(tr("Shapes"), FieldId::Shape);
    m_viewModeCombo->setCurrentIndex(showShapes ? 1 : 0);

    // Connected after the combo box is filled and set, so that doing this does not run the slot
    // before a table is loaded.
    connect(m_viewModeCombo, &QComboBox::currentIndexChanged, this, &SelectLibraryItemDialog::onViewModeChanged);
    Module& module = Module::instance();
    connect(&module, &Module::remoteModified, m_warning, &RemoteLibraryWarningWidget::showRemoteModifiedWarning);
    connect(
        &module, &Module::remoteDisconnected, m_warning, &RemoteLibraryWarningWidget::showRemoteDisconnectedWarning);
    connect(m_warning, &RemoteLibraryWarningWidget::reload, this, &SelectLibraryItemDialog::reloadDatabase);
    connect(m_warning, &RemoteLibraryWarningWidget::reconnect, this, &SelectLibraryItemDialog::reloadDatabase);
    connect(m_searchEdit, &QLineEdit::textChanged, this, &SelectLibraryItemDialog::onFilterChanged);
    connect(m_filter, &Tqn::FilterGroupBox::filterChanged, this, &SelectLibraryItemDialog::onFilterChanged);
    setWindowTitle(title);
    loadDatabase();
}

SelectLibraryItemDialog::~SelectLibraryItemDialog()
{
    // The views go with the dialog after the models: detach them first.
    m_listView->setModel(nullptr);
    m_tableView->setModel(nullptr);
}

// Creates the widgets once; what they show, and which of them are visible, is settled by
// loadDatabase each time it runs.
void SelectLibraryItemDialog::buildForm()
{
    resize(900, 600);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(6);

    m_warning = new RemoteLibraryWarningWidget(this);
    m_warning->setObjectName(QStringLiteral("warningWidget"));
    m_warning->setModifiedText(tr("The library has been updated externally."));
    m_warning->setDisconnectedText(
        tr("Connection to the remote location has been lost.\nYou will not be notified of changes to the library."));
    m_warning->hide();
    layout->addWidget(m_warning);

    // Takes the place of the splitter when there is no library. loadDatabase shows exactly one of
    // the two.
    m_noLibraryLabel = new QLabel(tr("No library is available."), this);
    m_noLibraryLabel->setObjectName(QStringLiteral("noLibraryLabel"));
    m_noLibraryLabel->setAlignment(Qt::AlignCenter);
    m_noLibraryLabel->hide();
    layout->addWidget(m_noLibraryLabel, 1);

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    m_splitter->setHandleWidth(6);
    m_splitter->setChildrenCollapsible(false);
    m_filter = new Tqn::FilterGroupBox(m_splitter);
    m_filter->setTitle(tr("Filter"));
    m_splitter->addWidget(m_filter);

    auto* right = new QWidget(m_splitter);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    auto* searchRow = new QHBoxLayout;
    m_searchEdit = new QLineEdit(right);
    m_searchEdit->setPlaceholderText(tr("Search"));
    searchRow->addWidget(m_searchEdit);
    auto* clearButton = new QPushButton(tr("Clear"), right);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter in the search
    // field would then press one of them. The other buttons of this dialog are set the same way.
    clearButton->setAutoDefault(false);
    searchRow->addWidget(clearButton);
    searchRow->addStretch();
    m_showLabel = new QLabel(tr("Show:"), right);
    searchRow->addWidget(m_showLabel);
    m_viewModeCombo = new QComboBox(right);
    m_viewModeCombo->setWhatsThis(tr("Select wether to display images or shapes."));
    searchRow->addWidget(m_viewModeCombo);
    rightLayout->addLayout(searchRow);

    // Page 0 is the picture list and page 1 the table. currentModel, selectedRow and
    // onFilterChanged rely on these numbers.
    m_pages = new QStackedWidget(right);
    m_listView = new QListView(m_pages);
    m_listView->setViewMode(QListView::IconMode);
    m_listView->setFlow(QListView::LeftToRight);
    m_listView->setWrapping(true);
    m_listView->setResizeMode(QListView::Adjust);
    m_listView->setUniformItemSizes(true);
    m_listView->setMovement(QListView::Static);
    m_tableView = new QTableView(m_pages);
    m_tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tableView->setSortingEnabled(true);
    m_tableView->horizontalHeader()->setHighlightSections(false);
    m_tableView->verticalHeader()->hide();
    for (QAbstractItemView* view :
        { static_cast<QAbstractItemView*>(m_listView), static_cast<QAbstractItemView*>(m_tableView) }) {
        view->setStyleSheet(kSelectionStyle);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // A double click goes through the same check as the OK button; the slot takes no index and
        // reads the selection itself.
        connect(view, &QAbstractItemView::doubleClicked, this, &SelectLibraryItemDialog::on_okButton_clicked);
    }
    m_pages->addWidget(m_listView);
    m_pages->addWidget(m_tableView);
    m_pages->setCurrentIndex(0);
    rightLayout->addWidget(m_pages, 1);

    auto* detailsBox = new QGroupBox(tr("Details"), right);
    auto* detailsLayout = new QVBoxLayout(detailsBox);
    m_details = new Tqn::FieldsWidget(detailsBox);
    detailsLayout->addWidget(m_details);
    rightLayout->addWidget(detailsBox);
    m_splitter->addWidget(right);
    layout->addWidget(m_splitter, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 6, 0, 0);
    buttons->addStretch();
    m_okButton = new QPushButton(tr("OK"), this);
    // connectSlotsByName finds on_okButton_clicked through this name, so renaming the button or
    // the slot alone would leave OK unconnected.
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->setAutoDefault(false);
    auto* cancelButton = new QPushButton(tr("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setAutoDefault(false);
    buttons->addWidget(m_okButton);
    buttons->addWidget(cancelButton);
    layout->addLayout(buttons);

    // Each call links just two widgets, so the calls follow the chain: list, table, OK, Cancel,
    // search, Clear, view mode. A view on the hidden page is passed over.
    setTabOrder(m_listView, m_tableView);
    setTabOrder(m_tableView, m_okButton);
    setTabOrder(m_okButton, cancelButton);
    setTabOrder(cancelButton, m_searchEdit);
    setTabOrder(m_searchEdit, clearButton);
    setTabOrder(clearButton, m_viewModeCombo);

    connect(clearButton, &QPushButton::clicked, m_searchEdit, &QLineEdit::clear);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Must come after the buttons exist and have their names, because it looks at the children
    // present at this moment.
    QMetaObject::connectSlotsByName(this);
}

// Compares addresses, which works because m_table points at a table inside m_database and not at a
// copy.
bool SelectLibraryItemDialog::materialPrices() const
{
    return m_database && m_table == &m_database->materials();
}

// Decides which fields have a detail row. loadDatabase uses it to create the rows and
// onSelectionChanged to fill them, so both must keep asking this one method. Material prices get a
// row even when the library hides them; onSelectionChanged then shows or hides it per record.
bool SelectLibraryItemDialog::inDetails(const Tqn::PropertyInfo& field) const
{
    // A custom quote item is chosen for its price, which its table does not list as a column.
    const bool itemPrice = m_database && m_table == &m_database->miscellaneous() && field.fieldId == FieldId::UnitPrice;
    return listedField(field) || (materialPrices() && isMaterialPrice(field)) || itemPrice;
}

// The table name is part of the key, so each table remembers its own choice between images and
// shapes.
QString SelectLibraryItemDialog::viewModeKey() const
{
    return kViewModePrefix + (m_table ? m_table->tableName() : QString());
}

// The model behind the visible page. It is null when no library is loaded, so callers have to
// check it.
Tqn::PropertyTableModel* SelectLibraryItemDialog::currentModel() const
{
    if (m_pages->currentIndex() == 0)
        return m_listModel.get();
    return m_tableModel.get();
}

// Returns -1 when the view has no model or nothing is selected. In the table a selected row gives
// one index per column, all with the same row, so the first is enough.
int SelectLibraryItemDialog::selectedRow() const
{
    QAbstractItemView* view = m_pages->currentIndex() == 0 ? static_cast<QAbstractItemView*>(m_listView)
                                                           : static_cast<QAbstractItemView*>(m_tableView);
    if (!view->model() || !view->selectionModel())
        return -1;
    const QModelIndexList rows = view->selectionModel()->selectedIndexes();
    return rows.isEmpty() ? -1 : rows.first().row();
}

// Used for the first load and for reloads. Models of an earlier load must be gone before it is
// called, as reloadDatabase sees to, because it releases the database they read from.
void SelectLibraryItemDialog::loadDatabase()
{
    Tqn::WaitCursorGuard wait;
    std::any saved;
    // Only a reload has a filter state to keep. It is saved before the filter items are thrown
    // away below and is put back once they are rebuilt.
    if (m_table)
        saved = m_filter->saveSelection(m_searchEdit->text());

    // The table belongs to the database, so the pointer is cleared together with it and is not
    // left dangling if no new library is found.
    m_database.reset();
    m_table = nullptr;
    Module& module = Module::instance();
    m_database = module.database();
    SharedDatabase& shared = module.sharedDatabase();
    // The warning is for a shared library that is no longer watched; a local library, or a shared
    // one with a running watcher, needs none.
    if (!shared.isShared() || shared.watcherRunning())
        m_warning->hide();
    else
        m_warning->showRemoteDisconnectedWarning();

    // Without a library there is nothing to choose from: say so and leave only Cancel.
    const bool haveLibrary = m_database != nullptr;
    m_noLibraryLabel->setVisible(!haveLibrary);
    m_splitter->setVisible(haveLibrary);
    m_okButton->setEnabled(haveLibrary);
    // With a null table and no models, the filter, selection and view mode slots return early, so
    // they can still be triggered in this state.
    if (!haveLibrary) {
        m_listView->setModel(nullptr);
        m_tableView->setModel(nullptr);
        m_listModel.reset();
        m_tableModel.reset();
        return;
    }
    m_table = &m_tableSelector(*m_database);
    const bool hasImages = m_table->field(FieldId::Image) != nullptr;
    const bool hasShapes = m_table->field(FieldId::Shape) != nullptr;
    // The choice is offered only when the table has both fields; with one of them the list shows
    // that one.
    m_showLabel->setVisible(hasImages && hasShapes);
    m_viewModeCombo->setVisible(hasImages && hasShapes);
    m_pages->setCurrentIndex(hasImages || hasShapes ? 0 : 1);

    if (hasImages || hasShapes) {
        auto model = std::make_unique<ListModel>(m_table->connection(), m_table->tableName(), *m_database);
        // The table goes in before the image field is set, because the model looks up the field's
        // type in it to choose between pictures and shapes.
        model->setTable(m_table);
        model->setThumbnailSize(QSize(128, 128));
        m_tableView->setModel(nullptr);
        m_tableModel.reset();
        // The view moves to the new model before the old one is replaced. Setting a model also
        // gives the view a new selection model, so the connection below has to be made again on
        // each load.
        m_listView->setModel(model.get());
        m_listModel = std::move(model);
        connect(m_listView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &SelectLibraryItemDialog::onSelectionChanged);
        if (hasImages && hasShapes) {
            const QVariant stored = Settings(kDialogGroup).value(viewModeKey());
            // An index outside the combo box, such as 2 with its two items, is ignored and the
            // present mode stays.
            if (stored.isValid() && stored.toInt() >= 0 && stored.toInt() < m_viewModeCombo->count()) {
                // The slot is called directly below, so it runs exactly once whether or not the
                // index changes. It also applies the filter as it stands now; the call at the end
                // of this method repeats that with the rebuilt one.
                const QSignalBlocker block(m_viewModeCombo);
                m_viewModeCombo->setCurrentIndex(stored.toInt());
            }
            onViewModeChanged();
        }
        else {
            m_listModel->setImageField(hasImages ? FieldId::Image : FieldId::Shape);
        }
    }
    else {
        std::vector<Tqn::PropertyColumn> columns;
        for (const Tqn::PropertyInfo& field : m_table->fields()) {
            if (!listedField(field))
                continue;
            Tqn::PropertyColumn column(field);
            // Fields with ids from 1000 up keep the name the column was built with.
            if (field.fieldId < 1000)
                column.displayName = m_table->displayName(field);
            columns.push_back(std::move(column));
        }
        auto model = std::make_unique<Tqn::PropertyTableModel>(m_table->connection(), m_table->tableName(), columns);
        model->setHeaderFont(&m_tableView->horizontalHeader()->font());
        m_listView->setModel(nullptr);
        m_listModel.reset();
        m_tableView->setModel(model.get());
        m_tableModel = std::move(model);
        connect(m_tableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &SelectLibraryItemDialog::onSelectionChanged);
        QHeaderView* header = m_tableView->horizontalHeader();
        for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
            // Column i of the vector is section i of the header, as the model was built from the
            // same list. The rows start sorted by name.
            const int type = columns[static_cast<size_t>(i)].info.type;
            if (columns[static_cast<size_t>(i)].info.fieldId == FieldId::Name)
                m_tableView->sortByColumn(i, Qt::AscendingOrder);
            if (type == PT::Text || type == PT::MultilineText) {
                header->setSectionResizeMode(i, QHeaderView::Interactive);
                header->resizeSection(i, 200);
            }
            else {
                header->setSectionResizeMode(i, QHeaderView::Fixed);
                // The wider of the type's usual width and the header's own need: with 60 for the
                // type and 85 for the caption, the column gets 85. Text columns instead start at
                // 200 and can be dragged.
                header->resizeSection(
                    i, std::max(Tqn::columnWidthForType(type, m_tableView), header->sectionSizeHint(i)));
            }
        }
    }

    // The size label is one of the rows being removed, so its pointer is cleared as well;
    // onSelectionChanged takes null to mean that there is no size row.
    m_details->truncate(0);
    m_sizeLabel = nullptr;
    m_visibleFieldIds.clear();
    {
        // Filling the filter and restoring the search text would otherwise trigger a query at each
        // step. The blockers end with this scope, and one call afterwards applies the result.
        const QSignalBlocker blockFilter(m_filter);
        const QSignalBlocker blockSearch(m_searchEdit);
        m_filter->removeAllItems();
        m_filter->setBaseClause(m_table->filter());
        for (const Tqn::PropertyInfo& field : m_table->fields()) {
            if (!inDetails(field))
                continue;
            // Captions may hold a line break for narrow column headers; here "Unit\nprice" becomes
            // "Unit price".
            const QString caption = m_table->displayName(field).replace(u'\n', u' ');
            // The name gets no filter item, and neither does a price that is in the details
            // without being a listed field.
            if (field.fieldId != FieldId::Name && listedField(field))
                m_filter->addFilterItemForType(Tqn::PropertyTable::columnNameOfId(field.fieldId), caption, field.type);
            m_details->addField(field, caption, QStringLiteral(":"), QVariant());
            m_visibleFieldIds.push_back(field.fieldId);
        }
        // A cutout's size, so that one drawn in the wrong unit shows before it is placed.
        if (m_table->field(FieldId::Shape) != nullptr && m_table->shapeEditor() != nullptr) {
            m_sizeLabel = new QLabel(m_details);
            m_sizeLabel->setObjectName(QStringLiteral("sizeLabel"));
            m_details->addRow(tr("Size") + QStringLiteral(":"), m_sizeLabel, QString());
        }
        m_details->layoutRows(true);
        m_filter->loadValues(m_table->connection(), m_table->tableName());
        // Comes after the items and their values are loaded, as the saved selection is applied to
        // them. The call returns the search text that was saved with it.
        if (saved.has_value())
            m_searchEdit->setText(m_filter->restoreSelection(saved));
    }
    onFilterChanged();
}

// Switches the list between the picture and the shape field and stores the choice for this table.
// Tables shown on the table page have no list model and stop at the check.
void SelectLibraryItemDialog::onViewModeChanged()
{
    if (!m_listModel || !m_table)
        return;
    m_listModel->setImageField(m_viewModeCombo->currentData().toInt());
    Settings(kDialogGroup).setValue(viewModeKey(), m_viewModeCombo->currentIndex());
    onFilterChanged();
}

// Applies filter and search text to the visible model, then makes sure that a row is selected
// whenever there is one, so that the details are filled and OK has something to accept.
void SelectLibraryItemDialog::onFilterChanged()
{
    Tqn::PropertyTableModel* model = currentModel();
    if (!model || !m_table)
        return;
    model->setFilter(Tqn::buildFilterWhereClause(*m_filter, m_searchEdit->text().trimmed()));
    // A changed filter re-reads the rows and so drops the selection: the first row is chosen
    // then; an unchanged filter keeps the chosen item.
    int row = selectedRow();
    if (row < 0)
        row = 0;
    // With no matching rows this is 0 >= 0: nothing can be selected, and the details are emptied
    // instead.
    if (row >= model->rowCount()) {
        onSelectionChanged();
        return;
    }
    if (m_pages->currentIndex() == 0)
        m_listView->selectionModel()->setCurrentIndex(
            model->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        m_tableView->selectRow(row);
    // Called directly because selecting a row that is already selected sends no signal, yet the
    // detail rows may have been rebuilt since, as during loadDatabase.
    onSelectionChanged();
}

// Reads the selected record again and writes it into the detail rows. Without a selection the
// values stay empty, and each row is set to a null value, so nothing of the previous record
// remains.
void SelectLibraryItemDialog::onSelectionChanged()
{
    if (!m_table)
        return;
    const int row = selectedRow();
    Tqn::PropertyTableModel* model = currentModel();
    std::vector<QVariant> values;
    // The values are matched to the table's fields by position; the loops below check both
    // lengths, since the list may be empty.
    if (row >= 0 && model)
        values = Tqn::PropertyDatabase::selectRows(*m_table, model->recordId(row));
    const auto& fields = m_table->fields();
    std::vector<std::pair<const Tqn::PropertyInfo*, QVariant>> prices;
    if (m_sizeLabel) {
        QString size;
        for (size_t i = 0; i < fields.size() && i < values.size(); ++i) {
            if (fields[i].fieldId == FieldId::Shape && m_table->shapeEditor())
                size = Tqn::shapeSizeText(
                    m_table->shapeEditor()->box(values[i].toByteArray()), Tqn::ValueFormatter::current());
        }
        m_sizeLabel->setText(size);
    }
    for (size_t i = 0; i < fields.size(); ++i) {
        if (!inDetails(fields[i]))
            continue;
        const QVariant value = i < values.size() ? Tqn::sqlValueToVariant(fields[i].type, values[i]) : QVariant();
        m_details->setFieldValue(fields[i].fieldId, value);
        if (materialPrices() && isMaterialPrice(fields[i]))
            prices.emplace_back(&fields[i], value);
    }
    // The prices the quote charges, as Draw's Material tab shows them: a material priced per
    // area shows its area price even where the library hides that column, and not a unit
    // price of zero beside it; an unpriced one shows the columns the library shows.
    const bool priced
        = std::any_of(prices.begin(), prices.end(), [](const auto& price) { return isNonZeroPrice(price.second); });
    // With a unit price of 0 and an area price of 12.5, only the area price is shown. With both at
    // 0 the material is unpriced, and each listed price that is not null is shown, zeros included.
    for (const auto& [field, value] : prices) {
        const bool shown = priced ? isNonZeroPrice(value) : listedField(*field) && !value.isNull();
        for (const Tqn::FieldsWidget::Row& line : m_details->rows()) {
            // Rows that stand for no field carry no field info and are skipped.
            if (!line.info || line.info->fieldId != field->fieldId)
                continue;
            // Caption, value and unit are separate widgets and are hidden together; a row may lack
            // some of them.
            for (QWidget* part :
                { static_cast<QWidget*>(line.caption), line.widget, static_cast<QWidget*>(line.unitLabel) })
                if (part)
                    part->setVisible(shown);
        }
    }
    // Hiding or showing price rows changes the height the details need.
    m_details->updateGeometry();
}

// Stores the id only when a row with a non-empty id is selected; otherwise the dialog stays open
// after the message.
void SelectLibraryItemDialog::on_okButton_clicked()
{
    const int row = selectedRow();
    Tqn::PropertyTableModel* model = currentModel();
    const QByteArray bytes = row >= 0 && model ? model->recordId(row).toByteArray() : QByteArray();
    if (bytes.isEmpty()) {
        QMessageBox::critical(this, tr("Invalid selection"), tr("Please select an item."), QMessageBox::Ok);
        return;
    }
    m_selectedId = Tqn::LibraryId::fromByteArray(bytes);
    accept();
}

// Answers both reload and reconnect from the warning bar. Views are detached first, then the
// models go, and only then does loadDatabase let go of the database.
void SelectLibraryItemDialog::reloadDatabase()
{
    Tqn::WaitCursorGuard wait;
    m_listView->setModel(nullptr);
    m_tableView->setModel(nullptr);
    m_listModel.reset();
    m_tableModel.reset();
    loadDatabase();
    SharedDatabase& shared = Module::instance().sharedDatabase();
    if (shared.isShared() && !shared.watcherRunning()) {
        // The message box waits for the user, so the wait cursor is given back before it opens.
        wait.release();
        QMessageBox::critical(this, windowTitle(), tr("Cannot connect to remote location."), QMessageBox::Ok);
    }
}

// Wraps the modal run with restoring and saving the window layout. The layout is saved after
// Cancel as well as after OK.
int SelectLibraryItemDialog::exec()
{
    {
        // The block closes this settings object before the dialog runs, because onViewModeChanged
        // writes to the same group while it is open.
        Settings settings(kDialogGroup);
        if (settings.contains(kGeometryKey)) {
            restoreGeometry(settings.value(kGeometryKey).toByteArray());
            m_splitter->setSizes(Workshop::intListFromVariant(settings.value(kSplitterKey, kDefaultSplitter)));
        }
    }
    const int result = QDialog::exec();
    Settings settings(kDialogGroup);
    settings.setValue(kGeometryKey, saveGeometry());
    settings.setValue(kSplitterKey, Workshop::intListToString(m_splitter->sizes()));
    return result;
}

// Keeps one flag per catalog name, in the order of the names, so a position in the flags is also a
// position in the list passed in.
SelectCatalogsDialog::SelectCatalogsDialog(const QStringList& catalogNames, QWidget* parent)
    : QDialog(parent)
    , m_flags(static_cast<size_t>(catalogNames.size()), false)
{
    resize(300, 62);
    setWindowTitle(tr("Select catalogs"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Select one or more catalogs:"), this));
    for (int i = 0; i < catalogNames.size(); ++i) {
        auto* box = new QCheckBox(catalogNames[i], this);
        layout->addWidget(box);
        // The index is captured by value, since the loop variable is gone by the time a box is
        // clicked.
        connect(box, &QCheckBox::toggled, this, [this, i] { onToggled(i); });
        m_boxes.push_back(box);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    // Enter presses OK here, unlike in the item dialog.
    ok->setDefault(true);
    ok->setAutoDefault(false);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setAutoDefault(false);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    QMetaObject::connectSlotsByName(this);
}

// Flips the flag instead of reading the box. This stays right because box and flag both start off
// and each toggled signal means one change: two clicks on a box take its flag from false to true
// and back.
void SelectCatalogsDialog::onToggled(int index)
{
    if (index >= 0 && static_cast<size_t>(index) < m_flags.size())
        m_flags[static_cast<size_t>(index)] = !m_flags[static_cast<size_t>(index)];
}

void SelectCatalogsDialog::on_okButton_clicked()
{
    // With an empty list of names there is no flag to find, so only Cancel closes the dialog.
    if (std::find(m_flags.begin(), m_flags.end(), true) == m_flags.end()) {
        QMessageBox::critical(this, tr("Invalid selection"), tr("Select at least one catalog."), QMessageBox::Ok);
        return;
    }
    accept();
}

} // namespace LibraryModule
