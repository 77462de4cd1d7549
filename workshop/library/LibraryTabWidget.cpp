/*
 * Shows one library table as a grid with a search box, filters and an image and shape panel, and
 * carries edits back to the library. Construction makes the column list first, then the filters,
 * model, header and panel from it, and ends by applying the initial filter. Search and filter
 * changes meet in onFilterChanged, which gives the model one clause; bulk statements use the same
 * clause to reach just the rows on show. The panel follows the selected row and writes through the
 * edit table, and changes are announced with dataChanged.
 */
#include "workshop/library/LibraryTabWidget.h"

#include "base/text/TypedText.h"
#include "base/text/ValueFormatter.h"
#include "basegui/CursorGuards.h"
#include "widgets/db/PropertyTable.h"
#include "widgets/filters/Filter.h"
#include "widgets/filters/FilterItemContentsWidget.h"
#include "widgets/forms/FieldsWidget.h"
#include "workshop/library/CuttingToolWidget.h"
#include "workshop/library/ImageWidget.h"
#include "workshop/library/LibraryDatabase.h"
#include "workshop/library/LibraryNumbers.h"
#include "workshop/library/LibraryPicture.h"
#include "workshop/library/ProfileStyleComboBox.h"
#include "workshop/library/ShapeWidget.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QItemSelectionModel>
#include <QtGui/QPixmap>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace LibraryModule {

namespace {

namespace PT = Tqn::PropertyType;

// Held as an int so that data() can return it directly as a QVariant.
constexpr int kPageLeftCentred = Qt::AlignLeft | Qt::AlignVCenter;
const QString kPageSelectionStyle
    = QStringLiteral("selection-background-color: rgb(105, 169, 211);\nselection-color: rgb(255, 255, 255);");
const QString kPageSearchActiveStyle = QStringLiteral("font-weight: bold; background: rgb(255, 155, 88);");

// Rich text whose every character of the value is shown as it is.
QString pageEscapedToolTip(const QString& text)
{
    // Escaping comes first; done afterwards, it would also escape the line breaks put in here and
    // show them as text.
    return QStringLiteral("<qt>") + text.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"))
        + QStringLiteral("</qt>");
}

// The editor of the cutting-operation column: a list of the library's operations, the first
// entry meaning "the profile's default".
class CuttingOperationDelegate : public QStyledItemDelegate {
public:
    // The choices are a snapshot: operations added or renamed later appear only once a new
    // delegate is made, which is why onCuttingOperationsChanged drops this one.
    CuttingOperationDelegate(std::vector<CuttingOperationChoice> choices, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_choices(std::move(choices))
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* combo = new QComboBox(parent);
        for (const CuttingOperationChoice& choice : m_choices)
            combo->addItem(choice.name, choice.id);
        return combo;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* combo = static_cast<QComboBox*>(editor);
        const QByteArray stored = index.data(Qt::EditRole).toByteArray();
        // An empty cell, or an id that is not in the list, leaves the first entry chosen.
        int found = 0;
        for (int i = 0; i < static_cast<int>(m_choices.size()); ++i) {
            if (!stored.isEmpty() && m_choices[static_cast<size_t>(i)].id == stored)
                found = i;
        }
        combo->setCurrentIndex(found);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* combo = static_cast<QComboBox*>(editor);
        // The first entry carries empty bytes, which LibraryTableModel::setData turns into NULL.
        model->setData(index, combo->currentData().toByteArray(), Qt::EditRole);
    }

private:
    std::vector<CuttingOperationChoice> m_choices;
};

// Turns a stored id into a LibraryId. Anything that is not exactly 20 bytes long, such as the
// invalid variant of an empty selection, gives a default id.
Tqn::LibraryId pageIdFromStored(const QVariant& stored)
{
    const QByteArray bytes = stored.toByteArray();
    if (bytes.size() != 20)
        return {};
    return Tqn::LibraryId::fromByteArray(bytes);
}

} // namespace

// ---- LibraryTableModel ----

LibraryTableModel::LibraryTableModel(LibraryTable& table, std::vector<Tqn::PropertyColumn> columns)
    : Tqn::PropertyTableModel(table.connection(), table.tableName(), std::move(columns))
    , m_table(&table)
{
}

// The field behind a column, or 0 for an invalid index. The table's own field members also use 0
// for a field it does not have, so callers test the member against 0 before comparing; otherwise a
// missing field would match an index without one.
int32_t LibraryTableModel::fieldIdOf(const QModelIndex& index) const
{
    if (!index.isValid() || index.column() >= static_cast<int>(m_columns.size()))
        return 0;
    return m_columns[static_cast<size_t>(index.column())].info.fieldId;
}

// Gives two kinds of column their own text, the cutting operation and the tool type, and leaves
// the rest to the base model apart from tool tips. The order matters: the cutting-operation column
// answers its tool tip before the general tool tip rule, which would refuse it unless its type
// were a text type.
QVariant LibraryTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const int32_t fieldId = fieldIdOf(index);
    if (m_table->cuttingOperationFieldId != 0 && fieldId == m_table->cuttingOperationFieldId) {
        switch (role) {
        case Qt::EditRole:
            // The editor needs the raw id to find its entry; the name is only for display.
            return value(index);
        case Qt::DisplayRole:
            // The name is not cached: each request runs a query for this one row, so it follows
            // changes to the operations without a reload.
            return cuttingOperationText(recordId(index.row()));
        case Qt::ToolTipRole:
            return pageEscapedToolTip(cuttingOperationText(recordId(index.row())));
        case Qt::TextAlignmentRole:
            return kPageLeftCentred;
        default:
            return Tqn::PropertyTableModel::data(index, role);
        }
    }
    if (m_table->toolTypeFieldId != 0 && fieldId == m_table->toolTypeFieldId) {
        if (role == Qt::DisplayRole) {
            const QVariant v = value(index);
            // An empty cell shows nothing; converted to a number it would become 0 and be shown as
            // the type with that number.
            return v.isValid() ? CuttingToolTypeFilterWidget::typeText(v.toInt()) : QString();
        }
        if (role == Qt::TextAlignmentRole)
            return kPageLeftCentred;
    }
    if (role == Qt::ToolTipRole) {
        // Texts are cut at their first line in the cell; the tool tip shows all of it.
        const int type = m_columns[static_cast<size_t>(index.column())].info.type;
        if (type != PT::Text && type != PT::MultilineText)
            return {};
        const QString text = value(index).toString();
        return text.isEmpty() ? QVariant() : QVariant(pageEscapedToolTip(text));
    }
    return Tqn::PropertyTableModel::data(index, role);
}

// Takes edits from the delegates and from typed text. The cutting operation is stored as bytes,
// typed numbers may be refused with a message, and everything else goes to the base model
// unchanged.
bool LibraryTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role == Qt::EditRole && m_table->cuttingOperationFieldId != 0 && index.isValid()
        && fieldIdOf(index) == m_table->cuttingOperationFieldId) {
        if (index.row() >= rowCount())
            return false;
        const QByteArray bytes = value.toByteArray();
        // No bytes means the default operation, stored as NULL because cuttingOperationText tells
        // the default from a missing operation by that NULL.
        return setValue(index, bytes.isEmpty() ? QVariant() : QVariant(bytes));
    }
    if (role == Qt::EditRole && index.isValid() && index.column() < static_cast<int>(m_columns.size())) {
        const Tqn::PropertyColumn& column = m_columns[static_cast<size_t>(index.column())];
        const QString typed = value.toString().trimmed();
        // Only what a user typed is read in the language: a number handed over as a number
        // is taken as it is.
        const bool typedText = value.typeId() == QMetaType::QString;
        // Clearing a number cell is no typing error, so an empty text skips this branch and
        // reaches the base model with the value as it was given.
        if (typedText && isTypedNumberType(column.info.type) && !typed.isEmpty()) {
            const char sign = Tqn::typedDecimalSign();
            // The table reads the number as the language writes it; a refusal says how to.
            if (Tqn::PropertyTableModel::setData(index, typed, role))
                return true;
            // A read-only column refuses every text, so a message about the value would mislead;
            // the edit then fails silently.
            if (column.info.isEditable)
                emit valueRefused(withDecimalSignHint(
                    QCoreApplication::translate("LibraryModule::LibraryTableModel", "\"%1\" is not a value for '%2'.")
                        .arg(typed,
                            column.displayName.isEmpty() ? QString::fromStdString(column.info.name)
                                                         : column.displayName),
                    typed, sign));
            return false;
        }
    }
    return Tqn::PropertyTableModel::setData(index, value, role);
}

// Reads the rows again inside a model reset, so that attached views drop their indexes and
// selection instead of keeping ones that point at other rows.
void LibraryTableModel::reload()
{
    beginResetModel();
    select();
    endResetModel();
}

// The operation name shown for one row, found by joining the row's stored operation id to the
// operations table. A row id that matches nothing gives an empty text.
QString LibraryTableModel::cuttingOperationText(const QVariant& rowId) const
{
    const QString c = Tqn::PropertyTable::columnNameOfId(m_table->cuttingOperationFieldId);
    const QString n = Tqn::PropertyTable::columnNameOfId(FieldId::Name);
    // The LEFT JOIN keeps the row even when no operation has its id. That leaves three outcomes: a
    // NULL id is the default, an id with a NULL name is an operation that was not found, and
    // otherwise the name is shown.
    const QString sql = QStringLiteral("SELECT t.") + c + QStringLiteral(", c.") + n + QStringLiteral(" FROM ")
        + m_table->tableName() + QStringLiteral(" t") + QStringLiteral(" LEFT JOIN ")
        + itemTableName(ItemTable::CuttingOperations) + QStringLiteral(" c ON t.") + c + QStringLiteral(" = c.")
        + QStringLiteral("id") + QStringLiteral(" WHERE t.") + QStringLiteral("id") + QStringLiteral(" = ?");
    QSqlQuery q = Tqn::execBoundQuery(m_table->connection(), sql, rowId);
    QString text;
    if (q.next()) {
        if (q.value(0).isNull())
            text = QCoreApplication::translate("LibraryModule::LibraryTableModel", "(use default)",
                "placeholder to indicate that default cutting operation is associated with a profile");
        else if (q.value(1).isNull())
            text = QCoreApplication::translate("LibraryModule::LibraryTableModel", "(not found)",
                "placeholder to indicate that cutting operation is not found");
        else
            text = q.value(1).toString();
    }
    // Ends the read at once, so that the statement does not stay active on the connection.
    q.finish();
    return text;
}

// ---- LibraryTabWidget ----

LibraryTabWidget::LibraryTabWidget(LibraryDatabase& database, LibraryTable& table, QWidget* parent)
    : LibraryTabWidget(database, nullptr, table, nullptr, parent)
{
}

// Both edit pointers may be null, as the shorter constructor passes them, for a page that only
// shows its table. The databases and tables are held by address and not deleted here, so they must
// outlive the page.
LibraryTabWidget::LibraryTabWidget(LibraryDatabase& database, LibraryDatabase* editDatabase, LibraryTable& table,
    LibraryTable* editTable, QWidget* parent)
    : QWidget(parent)
    , m_database(&database)
    , m_editDatabase(editDatabase)
    , m_table(&table)
    , m_editTable(editTable)
{
    build();
}

LibraryTabWidget::~LibraryTabWidget()
{
    // The view goes with the widgets; it must not outlive its model by a moment.
    m_view->setModel(nullptr);
    // The delegate was made without a parent and a view does not own its delegates, so nothing
    // else would free it.
    delete m_cuttingOperationDelegate;
}

// Creates the controls and wires them up. The steps after the layout depend on each other: the
// header needs the model's columns to exist as sections, and the panel reads the selection, which
// exists only once the view has a model.
void LibraryTabWidget::build()
{
    setObjectName(QStringLiteral("LibraryTabWidget"));
    resize(862, 607);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("libraryTabWidgetSplitter"));
    // Keeps the user from dragging the filter or the table down to nothing.
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setStyleSheet(QStringLiteral("#libraryTabWidgetSplitter::handle { background-color: transparent; }"));
    outer->addWidget(m_splitter);

    m_filter = new Tqn::FilterGroupBox(m_splitter);
    m_filter->setObjectName(QStringLiteral("filterGroupBox"));
    m_filter->setTitle(tr("Filter"));
    m_filter->setMinimumWidth(230);
    m_splitter->addWidget(m_filter);

    auto* right = new QWidget(m_splitter);
    auto* column = new QVBoxLayout(right);
    column->setContentsMargins(0, 0, 0, 0);
    auto* searchRow = new QHBoxLayout();
    m_searchEdit = new QLineEdit(right);
    m_searchEdit->setObjectName(QStringLiteral("searchEdit"));
    m_searchEdit->setPlaceholderText(tr("Search"));
    m_clearButton = new QPushButton(tr("Clear"), right);
    m_clearButton->setObjectName(QStringLiteral("clearButton"));
    searchRow->addWidget(m_searchEdit);
    searchRow->addWidget(m_clearButton);
    searchRow->addStretch();
    column->addLayout(searchRow);

    m_view = new QTableView(right);
    m_view->setObjectName(QStringLiteral("tableView"));
    m_view->setStyleSheet(kPageSelectionStyle);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSortingEnabled(true);
    m_view->horizontalHeader()->setSortIndicatorShown(true);
    m_view->horizontalHeader()->setHighlightSections(false);
    m_view->verticalHeader()->setVisible(false);
    column->addWidget(m_view, 1);

    m_panel = new QWidget(right);
    m_panel->setObjectName(QStringLiteral("imageShapeWidget"));
    auto* panelRow = new QHBoxLayout(m_panel);
    panelRow->setContentsMargins(0, 0, 0, 0);
    m_imageWidget = new ImageWidget(m_panel);
    m_shapeWidget = new ShapeWidget(m_panel);
    panelRow->addWidget(m_imageWidget);
    panelRow->addWidget(m_shapeWidget);
    panelRow->addStretch(1);
    column->addWidget(m_panel);
    column->addSpacing(6);
    auto* required = new QLabel(tr("* Required field"), right);
    required->setObjectName(QStringLiteral("requiredLabel"));
    column->addWidget(required);
    m_splitter->addWidget(right);
    setTabOrder(m_view, m_searchEdit);
    setTabOrder(m_searchEdit, m_clearButton);

    // One list serves the filters, the model and the header, so a position in it is also the
    // model's column number and the header's section number.
    const std::vector<Tqn::PropertyColumn> columns = makeColumns();
    buildFilters(columns);

    m_model = std::make_unique<LibraryTableModel>(*m_table, columns);
    // The general delegate for the whole view; setUpHeader then puts special ones on single
    // columns, and those take precedence.
    m_view->setItemDelegate(new Tqn::PropertyTableItemDelegate(m_view));
    m_model->setHeaderFont(&m_view->horizontalHeader()->font());
    // setModel also creates the selection model, so the selectionChanged connection below has to
    // come after it.
    m_view->setModel(m_model.get());
    setUpHeader(columns);
    setUpPanel();

    connect(
        m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this, &LibraryTabWidget::onSelectionChanged);
    connect(m_clearButton, &QPushButton::clicked, m_searchEdit, &QLineEdit::clear);
    connect(m_model.get(), &Tqn::PropertyTableModel::valueChanged, this, &LibraryTabWidget::onValueChanged);
    connect(m_model.get(), &LibraryTableModel::valueRefused, this, &LibraryTabWidget::valueRefused);
    connect(m_searchEdit, &QLineEdit::textChanged, this, &LibraryTabWidget::on_searchEdit_textChanged);
    // The filter of the initial state: the catalog restriction of the read view.
    onFilterChanged();
}

// Lists the catalog membership columns first, then the table's fields. Column positions are not
// fixed, since they shift with the number of catalogs; other methods find a column by its field id
// or name.
std::vector<Tqn::PropertyColumn> LibraryTabWidget::makeColumns() const
{
    std::vector<Tqn::PropertyColumn> columns;
    for (const CatalogRecord& catalog : m_database->catalogNames().allCatalogs()) {
        // A catalog id that yields no column name is left out, as it could not be used in a
        // statement.
        const std::optional<QString> name = catalogColumnName(catalog.id);
        if (!name)
            continue;
        Tqn::PropertyColumn c;
        c.displayName = tr("In catalog");
        if (!catalog.name.isEmpty())
            c.displayName += u'\n' + catalog.name;
        c.columnName = *name;
        // Membership columns are no fields of the table. With -1 they match neither a field id nor
        // the 0 that means "none".
        c.info.fieldId = -1;
        c.info.type = PT::YesNo;
        c.info.isMandatory = false;
        c.info.isEditable = isEditing();
        c.info.isVisible = true;
        columns.push_back(std::move(c));
    }
    for (const Tqn::PropertyInfo& field : m_table->fields()) {
        // Style, tool and cutting operation are kept even when they are stored as raw data,
        // because each has a delegate or text of its own. Other data and image fields have no
        // readable cell; an image is shown in the panel instead.
        const bool special = field.fieldId != 0
            && (field.fieldId == m_table->styleFieldId || field.fieldId == m_table->toolFieldId
                || field.fieldId == m_table->cuttingOperationFieldId);
        if (!special && (field.type == PT::Data || field.type == PT::Image))
            continue;
        Tqn::PropertyColumn c(field);
        c.info.isEditable = field.isEditable && isEditing();
        if (field.fieldId < FieldId::FirstCustom)
            c.displayName = m_table->displayName(field);
        columns.push_back(std::move(c));
    }
    // Done last so that the star ends the final name, whichever branch set it. The label under the
    // table explains it.
    for (Tqn::PropertyColumn& c : columns) {
        if (c.info.isMandatory)
            c.displayName += u'*';
    }
    return columns;
}

// Fills the filter box with one item per column except the name, which the search box covers. In
// build() this runs before the model exists, so nothing here may lead to onFilterChanged, which
// uses the model.
void LibraryTabWidget::buildFilters(const std::vector<Tqn::PropertyColumn>& columns)
{
    const QSignalBlocker block(m_filter);
    m_filter->removeAllItems();
    m_filter->setBaseClause(m_table->filter());
    bool hasName = false;
    for (const Tqn::PropertyColumn& c : columns) {
        // A catalog title breaks over two lines in the header; here "In catalog" and the catalog's
        // name go on one line.
        const QString title = QString(c.displayName).replace(u'\n', u' ');
        if (c.info.fieldId == FieldId::Name) {
            hasName = true;
            continue;
        }
        if (m_table->toolTypeFieldId != 0 && c.info.fieldId == m_table->toolTypeFieldId)
            m_filter->addFilterItem(c.columnName, title, new CuttingToolTypeFilterWidget());
        else
            m_filter->addFilterItemForType(c.columnName, title, c.info.type);
    }
    // Without a name column the search would have nothing to look in.
    m_searchEdit->setEnabled(hasName);
    m_filter->loadValues(m_table->connection(), m_table->tableName());
    // The unique connection keeps a second call from making onFilterChanged run twice per change.
    connect(
        m_filter, &Tqn::FilterGroupBox::filterChanged, this, &LibraryTabWidget::onFilterChanged, Qt::UniqueConnection);
}

void LibraryTabWidget::setUpHeader(const std::vector<Tqn::PropertyColumn>& columns)
{
    QHeaderView* header = m_view->horizontalHeader();
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        const Tqn::PropertyInfo& info = columns[static_cast<size_t>(i)].info;
        // Rows start in order of name. This sets only the sorting; the column's width still comes
        // from the branches below.
        if (info.fieldId == FieldId::Name)
            m_view->sortByColumn(i, Qt::AscendingOrder);
        if (info.type == PT::Text || info.type == PT::MultilineText) {
            header->setSectionResizeMode(i, QHeaderView::Interactive);
            header->resizeSection(i, 200);
        }
        else if (m_table->styleFieldId != 0 && info.fieldId == m_table->styleFieldId) {
            m_view->setItemDelegateForColumn(i, new ProfileStyleItemDelegate(m_view));
        }
        else if (m_table->toolFieldId != 0 && info.fieldId == m_table->toolFieldId) {
            m_view->setItemDelegateForColumn(i, new CuttingToolItemDelegate(m_view));
            header->setSectionResizeMode(i, QHeaderView::Stretch);
        }
        else if (m_table->cuttingOperationFieldId != 0 && info.fieldId == m_table->cuttingOperationFieldId) {
            // Only the position is noted. The delegate needs a query for its list, so
            // ensureCuttingOperationDelegate makes it later.
            m_cuttingOperationColumn = i;
        }
        else {
            header->setSectionResizeMode(i, QHeaderView::Fixed);
            // Takes the wider of the two needs: if the values need 60 pixels and the title 85, the
            // column is fixed at 85.
            header->resizeSection(i, std::max(Tqn::columnWidthForType(info.type, m_view), header->sectionSizeHint(i)));
        }
    }
}

// Prepares the image and shape editors for the fields this table has and hides the others. The two
// flags set here tell onSelectionChanged which fields it may read for a row.
void LibraryTabWidget::setUpPanel()
{
    const Tqn::PropertyInfo* image = m_table->field(FieldId::Image);
    const Tqn::PropertyInfo* shape = m_table->field(FieldId::Shape);
    m_hasImage = image != nullptr;
    m_hasShape = shape != nullptr;
    if (image) {
        m_imageWidget->setup(
            m_table->tableName(), m_table->displayName(*image), image->isMandatory, m_table->hasImageScale());
        m_imageWidget->setEditable(isEditing());
        connect(m_imageWidget, &ImageWidget::fileNameChanged, this, &LibraryTabWidget::onImageFileNameChanged);
        connect(m_imageWidget, &ImageWidget::resolutionChanged, this, &LibraryTabWidget::onImageResolutionChanged);
    }
    else {
        m_imageWidget->hide();
    }
    if (shape) {
        m_shapeWidget->setEditable(isEditing());
        m_shapeWidget->setEditor(m_table->shapeEditor());
        m_shapeWidget->updatePreview();
        m_shapeWidget->setField(m_table->tableName(), m_table->displayName(*shape), shape->isMandatory);
        connect(m_shapeWidget, &ShapeWidget::shapeChanged, this, &LibraryTabWidget::onShapeChanged);
    }
    else {
        m_shapeWidget->hide();
    }
    // With neither field the whole panel goes. Otherwise the selection handler runs once, so the
    // panel starts in the state that fits the current selection, normally empty and disabled.
    if (!image && !shape)
        m_panel->hide();
    else
        onSelectionChanged();
}

QList<int> LibraryTabWidget::splitterSizes() const
{
    return m_splitter->sizes();
}

void LibraryTabWidget::setSplitterSizes(const QList<int>& sizes)
{
    m_splitter->setSizes(sizes);
}

// The search text travels inside the filter's state, so both come back together in
// restoreFilterState.
std::any LibraryTabWidget::saveFilterState() const
{
    return m_filter->saveSelection(m_searchEdit->text());
}

void LibraryTabWidget::restoreFilterState(const std::any& state)
{
    QString search;
    {
        // The box stays silent while its items are restored, so the table is not queried for
        // half-restored states; the single onFilterChanged at the end applies them all.
        const QSignalBlocker block(m_filter);
        search = m_filter->restoreSelection(state);
    }
    const QSignalBlocker blockSearch(m_searchEdit);
    m_searchEdit->setText(search);
    // With its signals blocked the search box does not reach on_searchEdit_textChanged, so the
    // highlight is set here as well.
    m_searchEdit->setStyleSheet(search.trimmed().isEmpty() ? QString() : kPageSearchActiveStyle);
    onFilterChanged();
}

Tqn::FilterClause LibraryTabWidget::currentFilter() const
{
    // The search text is trimmed, so spaces alone do not narrow the rows; the highlight uses the
    // same test.
    return Tqn::buildFilterWhereClause(*m_filter, m_searchEdit->text().trimmed());
}

// Brings the page in line with the table after a change made outside the grid. The selection goes
// first, since its row number may mean another item after the reload, and the filter is applied
// last, once its values have been read again.
void LibraryTabWidget::refresh()
{
    m_view->clearSelection();
    m_model->reload();
    m_filter->loadValues(m_table->connection(), m_table->tableName());
    onFilterChanged();
}

bool LibraryTabWidget::hasSelection() const
{
    return selectedRow() >= 0;
}

int LibraryTabWidget::selectedRow() const
{
    // Before the view has a model there is no selection model, which counts as no selection.
    const QModelIndexList rows
        = m_view->selectionModel() ? m_view->selectionModel()->selectedRows() : QModelIndexList();
    if (rows.isEmpty())
        return -1;
    int first = rows.front().row();
    for (const QModelIndex& i : rows)
        first = std::min(first, i.row());
    return first;
}

// The id of the selected row as the model stores it, or an invalid variant without a selection.
// The panel handlers rely on that invalid value to do nothing.
QVariant LibraryTabWidget::selectedRowId() const
{
    const int row = selectedRow();
    return row < 0 ? QVariant() : m_model->recordId(row);
}

Tqn::LibraryId LibraryTabWidget::selectedId() const
{
    return pageIdFromStored(selectedRowId());
}

// One id per row in the order shown. A row whose stored id has the wrong length still adds a
// default id, so positions in the result match the row numbers.
std::vector<Tqn::LibraryId> LibraryTabWidget::visibleIds() const
{
    std::vector<Tqn::LibraryId> ids;
    for (int row = 0; m_model && row < m_model->rowCount(); ++row)
        ids.push_back(pageIdFromStored(m_model->recordId(row)));
    return ids;
}

// Runs an UPDATE or DELETE on the rows that pass the current filter, through the edit database.
// The statement must come without a WHERE of its own and without placeholders, because the
// filter's text is appended and only its values are bound. Callers test isEditing() first, as the
// edit database is used here without a check.
bool LibraryTabWidget::runOnVisible(const QString& statement)
{
    const Tqn::FilterClause clause = currentFilter();
    QString sql = statement;
    // An empty clause leaves the statement unrestricted, so it then reaches every row of the
    // table.
    if (!clause.isEmpty())
        sql += QStringLiteral(" WHERE ") + clause.text;
    QSqlQuery q = Tqn::execBoundQuery(m_editDatabase->connection(), sql, clause.values);
    // Tells whether the statement ran, not whether it changed anything: one that matched no row is
    // a success too.
    const bool ran = q.isActive() && !q.lastError().isValid();
    q.finish();
    return ran;
}

void LibraryTabWidget::afterBulkChange()
{
    refresh();
    emit dataChanged();
}

// Puts the visible rows into the given catalogs or takes them out, with one UPDATE that sets a
// column per catalog. Having nothing to do, for lack of catalogs or of editing, counts as success.
bool LibraryTabWidget::setVisibleInCatalogs(const std::vector<int32_t>& catalogIds, bool member)
{
    if (!isEditing() || catalogIds.empty())
        return true;
    QString sql = QStringLiteral("UPDATE ") + m_table->tableName() + QStringLiteral(" SET ");
    for (int32_t id : catalogIds) {
        const std::optional<QString> column = catalogColumnName(id);
        if (!column)
            continue;
        sql += *column + QStringLiteral(" = ") + (member ? u'1' : u'0') + QStringLiteral(", ");
    }
    // No trailing comma means that none of the ids had a column, and an UPDATE with an empty SET
    // list would not parse.
    if (!sql.endsWith(QStringLiteral(", ")))
        return true;
    // Each assignment ends in a comma and a space. Two catalogs give "a = 1, b = 1, " and dropping
    // the last two characters leaves a valid list.
    sql.chop(2);
    const bool changed = runOnVisible(sql);
    // Runs after a failure as well, so the grid shows what the table really holds.
    afterBulkChange();
    return changed;
}

bool LibraryTabWidget::removeSelected()
{
    const int row = selectedRow();
    if (row < 0 || !isEditing())
        return false;
    Tqn::OverrideCursorGuard cursor;
    // Read before the removal, because afterwards the same row number may belong to another item.
    const QVariant id = m_model->recordId(row);
    if (!m_model->removeRow(row))
        return false;
    // The model shows the table afresh whether or not its DELETE went through: a row it
    // still shows is one the library kept.
    bool kept = false;
    for (int r = 0; r < m_model->rowCount() && !kept; ++r)
        kept = m_model->recordId(r) == id;
    m_filter->loadValues(m_table->connection(), m_table->tableName());
    emit dataChanged();
    return !kept;
}

// Deletes the rows on show, or the whole table when no filter applies. An empty view gives false
// without running anything.
bool LibraryTabWidget::removeVisible()
{
    if (m_model->rowCount() == 0 || !isEditing())
        return false;
    Tqn::OverrideCursorGuard cursor;
    const bool removed = runOnVisible(QStringLiteral("DELETE FROM ") + m_table->tableName());
    afterBulkChange();
    return removed;
}

// Reloads the page and selects the first row, from the top, whose id is among those given; their
// order in the list does not matter. An item that the current filter hides is not found, and then
// nothing is selected, but dataChanged is emitted all the same.
void LibraryTabWidget::refreshAndSelect(const std::vector<Tqn::LibraryId>& ids)
{
    refresh();
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QByteArray stored = m_model->recordId(row).toByteArray();
        if (stored.size() != 20)
            continue;
        const bool wanted
            = std::any_of(ids.begin(), ids.end(), [&](const Tqn::LibraryId& id) { return id.toByteArray() == stored; });
        if (wanted) {
            m_view->selectRow(row);
            break;
        }
    }
    emit dataChanged();
}

// Makes the operation list on first need. It does nothing for a table without that column or while
// a delegate is already in place, so repeated calls cost nothing.
void LibraryTabWidget::ensureCuttingOperationDelegate()
{
    if (m_cuttingOperationColumn < 0 || m_cuttingOperationDelegate)
        return;
    std::vector<CuttingOperationChoice> choices;
    // Must stay first with empty bytes: the delegate falls back to position 0 and writes this
    // entry's empty id for the default.
    choices.push_back({ QCoreApplication::translate("LibraryModule::LibraryTabWidget", "(use default)",
                            "placeholder to indicate that default cutting operation is associated with a profile"),
        QByteArray() });
    LibraryTable& operations = m_database->cuttingOperations();
    QSqlQuery q
        = Tqn::execBoundQuery(operations.connection(), QStringLiteral("SELECT _1, id FROM ") + operations.tableName());
    while (q.next())
        choices.push_back({ q.value(0).toString(), q.value(1).toByteArray() });
    q.finish();
    // Made without a parent, since the page deletes it itself, in its destructor or when the
    // operations change.
    m_cuttingOperationDelegate = new CuttingOperationDelegate(std::move(choices), nullptr);
    m_view->setItemDelegateForColumn(m_cuttingOperationColumn, m_cuttingOperationDelegate);
}

// Throws away the outdated list. A new one is read from the table by the next
// ensureCuttingOperationDelegate.
void LibraryTabWidget::onCuttingOperationsChanged()
{
    if (!m_cuttingOperationDelegate)
        return;
    // The column is released before the deletion, so the view never asks a deleted delegate to
    // paint or edit.
    m_view->setItemDelegateForColumn(m_cuttingOperationColumn, nullptr);
    delete m_cuttingOperationDelegate;
}

void LibraryTabWidget::on_searchEdit_textChanged(const QString& text)
{
    m_searchEdit->setStyleSheet(text.trimmed().isEmpty() ? QString() : kPageSearchActiveStyle);
    onFilterChanged();
}

void LibraryTabWidget::onFilterChanged()
{
    // The clause is built afresh from both the box and the search text, so whichever of them
    // changed, the other still applies.
    m_model->setFilter(currentFilter());
}

// After an edit in the grid, reads the filter's choices again for that column alone, so a new
// value can be picked there. A column without a filter item, such as the name, needs no reading.
void LibraryTabWidget::onValueChanged(const QModelIndex& index)
{
    if (index.isValid() && index.column() < static_cast<int>(m_model->columns().size())) {
        const QString column = m_model->columns()[static_cast<size_t>(index.column())].columnName;
        for (const Tqn::Filter::Item& item : m_filter->items()) {
            if (item.name == column)
                m_filter->loadValuesOf(m_table->connection(), m_table->tableName(), column);
        }
    }
    emit dataChanged();
}

// Loads the selected row's image and shape into the panel, or empties and disables it when no row
// is selected. The values come from the table by row id, because image fields have no column in
// the model.
void LibraryTabWidget::onSelectionChanged()
{
    const QVariant id = selectedRowId();
    if (!id.isValid()) {
        m_imageWidget->setImage(QPixmap(), 1.0);
        m_shapeWidget->setShape(QByteArray());
        m_shapeWidget->updatePreview();
        // With no row to write to, the editors must not take input.
        m_panel->setEnabled(false);
    }
    else {
        if (m_hasImage) {
            const int32_t imageId = m_table->value(id, FieldId::Image).toInt();
            // A table without image scales uses 1.0, the same neutral scale as the empty picture
            // above.
            const double scale = m_table->hasImageScale() ? m_database->imageScale(imageId) : 1.0;
            m_imageWidget->setImage(QPixmap::fromImage(m_database->image(imageId)), scale);
        }
        if (m_hasShape) {
            m_shapeWidget->setShape(m_table->value(id, FieldId::Shape).toByteArray());
            m_shapeWidget->updatePreview();
        }
        m_panel->setEnabled(true);
    }
    emit selectionChanged(this);
}

// Stores a newly chosen picture file for the selected row, or clears the field when the name is
// empty. Without an edit database and edit table, or without a selection, the change is dropped.
void LibraryTabWidget::onImageFileNameChanged(const QString& fileName, double pixelToMm)
{
    const QVariant id = selectedRowId();
    if (!id.isValid() || !m_editDatabase || !m_editTable)
        return;
    // Left invalid for an empty file name, so that the field is set to no value at all.
    QVariant stored;
    if (!fileName.isEmpty()) {
        // The image store keeps a file's bytes as they are: one that is no picture would
        // only fail later, in every module that shows the item.
        const int32_t imageId = loadLibraryPicture(fileName) ? m_editDatabase->addImageFile(fileName) : 0;
        // The scale is kept under the image's id, so it can be set only after the file was added
        // and gave a nonzero one.
        if (imageId != 0 && m_editTable->hasImageScale())
            m_editDatabase->setImageScale(imageId, pixelToMm);
        stored = imageId;
    }
    (void)m_editTable->setValue(id, FieldId::Image, stored);
    emit dataChanged();
}

// Changes the scale of the image the selected row refers to. The row itself is not written: the
// scale belongs to the image id, so other rows that refer to the same image see it too.
void LibraryTabWidget::onImageResolutionChanged(double pixelToMm)
{
    const QVariant id = selectedRowId();
    if (!id.isValid() || !m_editDatabase || !m_editTable)
        return;
    const int32_t imageId = m_editTable->value(id, FieldId::Image).toInt();
    // Id 0 stands for no image, so there is nothing to scale.
    if (imageId == 0)
        return;
    m_editDatabase->setImageScale(imageId, pixelToMm);
    emit dataChanged();
}

// Writes the edited shape to the selected row. Unlike the image handlers it needs only the edit
// table, as the shape's bytes are stored in the row itself.
void LibraryTabWidget::onShapeChanged(const QByteArray& shape)
{
    const QVariant id = selectedRowId();
    if (!id.isValid() || !m_editTable)
        return;
    (void)m_editTable->setValue(id, FieldId::Shape, shape);
    emit dataChanged();
}

} // namespace LibraryModule
