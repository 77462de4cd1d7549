/*
 * Lets the user pick one record from a table of the active library and hands back its identity, or
 * the all-zero identity when nothing was chosen. The static entry points open the library, turn
 * away an empty table and run the dialog modally. Inside, two models read the same table: one
 * feeds a picture list, the other a sortable table, and the stacked widget's page decides which of
 * them counts. Search text, filter panel and view mode all end in onFilterChanged(), which filters
 * the current model, restores the selection and refreshes the details. View mode and details
 * visibility are kept in QSettings between runs.
 */
#include "drawing/SelectLibraryItemDialog.h"

#include <algorithm>

#include <QtCore/QCoreApplication>
#include <QtCore/QSettings>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTableView>

#include "base/text/ValueFormatter.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "library/FieldKeys.h"
#include "library/Library.h"
#include "library/LibraryTables.h"
#include "sketch/ProfileStyle.h"
#include "sketch/ShapeSize.h"
#include "widgets/Resources.h"
#include "widgets/db/PropertyTable.h"
#include "widgets/db/PropertyValues.h"
#include "widgets/filters/Filter.h"
#include "widgets/forms/FieldsWidget.h"
#include "widgets/models/ImageListModel.h"

namespace FieldDrawing {

namespace {
namespace select_library_item_dialog {

namespace PT = Tqn::PropertyType;

// Field ids as the library tables number them. A table need not have the image or the shape field:
// the constructor looks both up and offers just the picture views it finds.
constexpr int32_t kNameField = 1;
constexpr int32_t kImageField = 51;
constexpr int32_t kShapeField = 52;
constexpr int kTextKeyboard = 6;
const QString kSelectionStyle
    = QStringLiteral("selection-background-color: rgb(105, 169, 211);\nselection-color: rgb(255, 255, 255);");

// The notice about a sample library is shown once per run of the program.
bool g_sampleNoticeShown = false;

// The form's own size; over a smaller main window (the device's is 800 x 600) it keeps the
// window's margin of 10 on each side, so that its edges and its buttons stay on the screen.
QSize formSize()
{
    // Over an 800 x 600 window the bound is 780 x 580, and both sides of the form shrink to it.
    // Over a 1920 x 1080 window the bound is 1900 x 1060 and the form keeps 1058 x 594.
    const QSize form(1058, 594);
    constexpr int kMargin = 10;
    if (const QMainWindow* window = Kit::findMainWindow())
        return form.boundedTo(window->size() - QSize(2 * kMargin, 2 * kMargin));
    // With no main window to measure, the screen's free area is the limit and no margin is taken
    // off.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return form.boundedTo(screen->availableSize());
    return form;
}

// Texts of the form are translated under another context than the dialog's messages, which go
// through tr(). A text looked up under the wrong context finds no translation and appears in its
// source language.
QString trForm(const char* text)
{
    return QCoreApplication::translate("SelectLibraryItemDialogClass", text);
}

QString tr(const char* text)
{
    return QCoreApplication::translate("SelectLibraryItemDialog", text);
}

// Field types that get no text column, no filter and no details row. The profile style is the one
// exception, made in the constructor, where a delegate draws it.
bool hiddenType(int type)
{
    return type == PT::Data || type == PT::Image;
}

// Brings fields not marked visible into the filter panel and the details; the table's columns do
// not depend on it. The constructor reads it once, so a change takes effect the next time the
// dialog opens.
bool showAllFields()
{
    return QSettings().value(QLatin1String(Field::Keys::kShowAllLibraryFields), false).toBool();
}

// The object name is more than a label: connectSlotsByName() in buildForm() uses it to find the
// slot, so "okButton" leads to on_okButton_clicked().
QPushButton* touchButton(const QString& text, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setMinimumSize(120, 48);
    b->setMaximumHeight(48);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in the search
    // field could then press one of them.
    b->setAutoDefault(false);
    return b;
}

// The picture list has this single column: the item's name, drawn as the caption under its
// picture.
std::vector<Tqn::PropertyTableModel::Column> nameColumn()
{
    Tqn::PropertyInfo info;
    info.fieldId = kNameField;
    info.type = PT::Text;
    info.isEditable = false;
    Tqn::PropertyTableModel::Column c(info);
    c.displayName = Tqn::getMaterialPropertyName(kNameField, info);
    return { c };
}

// What differs between the three choices. The texts are kept untranslated, marked with
// QT_TRANSLATE_NOOP, and select() translates them when it shows them, so the context in the marks
// must stay the one tr() uses.
struct Entry {
    Tqn::LibraryTableKind kind;
    const char* emptyTitle;
    const char* emptyText;
    const char* title;
    bool profileMode;
};

// Common path of the three public choices. A missing library and an empty table end in the same
// message, and these two cases and Cancel return a default identity.
Tqn::LibraryId select(QWidget* parent, const Entry& entry)
{
    std::shared_ptr<Tqn::Library> library = Tqn::Library::openActiveLibrary();
    if (library)
        SelectLibraryItemDialog::showSampleLibraryNotice(parent, *library);
    // The count uses the table's own filter, so a table whose records are all filtered out is
    // treated as empty. The test for a null library comes first because the rest dereferences it.
    if (!library || library->table(entry.kind).countRecords(library->table(entry.kind).filter()) <= 0) {
        Kit::MsgBox::information(parent, tr(entry.emptyTitle), tr(entry.emptyText));
        return {};
    }
    SelectLibraryItemDialog dialog(parent, library, entry.kind, tr(entry.title), entry.profileMode);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // This is the dialog's own result(), which hides the integer one of QDialog. It returns a
    // reference into the dialog, and the return by value copies it before the dialog is destroyed.
    return dialog.result();
}

} // namespace select_library_item_dialog
} // namespace

// --- ProfileStyleItemDelegate ------------------------------------------------------------------------

void ProfileStyleItemDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The style is stored as bytes, so the raw value is taken from the property model; under
    // another kind of model the edit role stands in for it.
    const auto* model = qobject_cast<const Tqn::PropertyTableModel*>(index.model());
    const QByteArray bytes = model ? model->value(index).toByteArray() : index.data(Qt::EditRole).toByteArray();
    const Tqn::ProfileStyle style = Tqn::profileStyleFromBytes(bytes);
    // The base class paints first, so that the cell's background and selection lie under the
    // sample line.
    QStyledItemDelegate::paint(painter, option, index);
    // The view uses one painter for many cells. Without save and restore, the pen and the
    // antialiasing would carry over into the cells painted next.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPen pen(Qt::black);
    pen.setWidth(style.lineWidth);
    if (!style.dashPattern.empty()) {
        QList<qreal> dashes(style.dashPattern.begin(), style.dashPattern.end());
        // Qt reads dashes and gaps in pairs.
        if (dashes.size() % 2 != 0)
            dashes += dashes;
        // Doubling an odd list keeps its rhythm: 3, 1, 2 becomes 3, 1, 2, 3, 1, 2. Qt measures
        // these lengths in pen widths, so a thicker line also gets longer dashes.
        pen.setDashPattern(dashes);
    }
    painter->setPen(pen);
    const QRect& r = option.rect;
    // Middle of the cell: for a top of 0 and a height of 31, bottom() is 30 and the line runs at
    // 15. It stops 5 short of the left and right edges.
    const int y = (r.top() + r.bottom()) / 2;
    painter->drawLine(r.left() + 5, y, r.right() - 5, y);
    painter->restore();
}

// The header sizes columns to their contents, so this 100 is what gives the sample a usable width.
// The height is passed through unchanged.
QSize ProfileStyleItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return { 100, option.rect.height() };
}

// --- ListModel ---------------------------------------------------------------------------------------

SelectLibraryItemDialog::ListModel::ListModel(Tqn::Library& library, Tqn::LibraryTableKind kind)
    : PropertyTableModel(
        library.table(kind).connection(), library.table(kind).tableName(), select_library_item_dialog::nameColumn())
    , m_library(&library)
    , m_kind(kind)
{
    // Must come before the placeholder is loaded: a ":/" path can be opened only once its resource
    // is registered.
    Tqn::initWidgetResources();
    m_placeholder = Tqn::ImageListModel::makePlaceholder(QPixmap(QStringLiteral(":/images/no_image.png")), m_size);
    sort(0, Qt::AscendingOrder);
}

// Called by the view for each item it draws, so pictures are made on first request and then kept.
// Roles not handled here get an empty value.
QVariant SelectLibraryItemDialog::ListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return value(index);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignHCenter | Qt::AlignBottom));
    case Qt::DecorationRole: {
        // Until setPictureField() has chosen a field there is nothing to draw, not even the
        // placeholder.
        if (m_pictureField <= 0)
            return {};
        const QVariant id = recordId(index.row());
        // The cache is keyed by record id and not by row, so entries stay right when sorting or
        // filtering moves the rows.
        const QByteArray key = id.toByteArray();
        auto it = m_pictures.find(key);
        if (it == m_pictures.end())
            it = m_pictures.insert(key, picture(id));
        // A null pixmap is cached like any other, so a record without a usable picture is tried
        // once and then shows the placeholder without another read.
        return it->isNull() ? m_placeholder : *it;
    }
    default:
        return {};
    }
}

// A model reset makes the view drop its selection. The early return matters because
// onViewModeChanged() runs again shortly after opening with the same field and mode, and must not
// reset then.
void SelectLibraryItemDialog::ListModel::setPictureField(int fieldId, bool shapeMode)
{
    if (fieldId == m_pictureField && shapeMode == m_shapeMode)
        return;
    beginResetModel();
    m_pictureField = fieldId;
    m_shapeMode = shapeMode;
    m_pictures.clear();
    endResetModel();
}

// The cached pictures and the placeholder are both made for m_size, so both have to be renewed
// when it changes.
void SelectLibraryItemDialog::ListModel::setThumbnailSize(const QSize& size)
{
    beginResetModel();
    m_size = size;
    m_pictures.clear();
    m_placeholder = Tqn::ImageListModel::makePlaceholder(QPixmap(QStringLiteral(":/images/no_image.png")), m_size);
    endResetModel();
}

// The two fields hold different things. The shape field carries the drawing data itself, which is
// rendered to the wanted size; the image field carries a number by which the library finds the
// picture, which is then fitted. A shape that gives no image returns a null pixmap, and data()
// shows the placeholder for it.
QPixmap SelectLibraryItemDialog::ListModel::picture(const QVariant& recordId) const
{
    const Tqn::PropertyTable& table = m_library->table(m_kind);
    if (m_shapeMode) {
        const QImage shape
            = Tqn::Library::renderShape(m_kind, table.value(recordId, m_pictureField).toByteArray(), m_size);
        return shape.isNull() ? QPixmap() : QPixmap::fromImage(shape);
    }
    const QImage image = m_library->picture(table.value(recordId, m_pictureField).toInt());
    return Tqn::ImageListModel::fitted(image, m_size);
}

// --- SelectLibraryItemDialog ---------------------------------------------------------------------------

Tqn::LibraryId SelectLibraryItemDialog::selectMaterial(QWidget* parent)
{
    return select_library_item_dialog::select(parent,
        { Tqn::LibraryTableKind::Materials, QT_TRANSLATE_NOOP("SelectLibraryItemDialog", "No Materials"),
            QT_TRANSLATE_NOOP(
                "SelectLibraryItemDialog", "The current library has no materials.\nPlease check your settings."),
            QT_TRANSLATE_NOOP("SelectLibraryItemDialog", "Select Material"), false });
}

Tqn::LibraryId SelectLibraryItemDialog::selectCutout(QWidget* parent)
{
    return select_library_item_dialog::select(parent,
        { Tqn::LibraryTableKind::Cutouts, QT_TRANSLATE_NOOP("SelectLibraryItemDialog", "No Cutout"),
            QT_TRANSLATE_NOOP(
                "SelectLibraryItemDialog", "The current library has no cutouts.\nPlease check your settings."),
            QT_TRANSLATE_NOOP("SelectLibraryItemDialog", "Select Cutout"), false });
}

Tqn::LibraryId SelectLibraryItemDialog::selectProfile(QWidget* parent)
{
    // The final true makes shapes the first view for profiles, as long as no view mode has been
    // stored for their table.
    return select_library_item_dialog::select(parent,
        { Tqn::LibraryTableKind::Profiles, QT_TRANSLATE_NOOP("SelectLibraryItemDialog", "No Profile"),
            QT_TRANSLATE_NOOP(
                "SelectLibraryItemDialog", "The current library has no profiles.\nPlease check your settings."),
            QT_TRANSLATE_NOOP("SelectLibraryItemDialog", "Select Profile"), true });
}

bool SelectLibraryItemDialog::showSampleLibraryNotice(QWidget* parent, const Tqn::Library& library)
{
    namespace d = select_library_item_dialog;
    QSettings settings;
    // The flag is set only after the notice was really shown. Opening an ordinary library first
    // therefore does not use up the notice for a sample library opened later in the same run.
    if (d::g_sampleNoticeShown || library.infoValue(QStringLiteral("Sample")).isEmpty()
        || !settings.value(QLatin1String(Field::Keys::kShowExampleLibraryMessage), true).toBool())
        return false;
    Kit::Dialog notice(parent);
    notice.setObjectName(QStringLiteral("SampleLibraryNotice"));
    auto* outer = new QVBoxLayout(&notice);
    auto* box = new QGroupBox(d::tr("Sample library"), &notice);
    box->setMaximumWidth(440);
    outer->addWidget(box);
    auto* column = new QVBoxLayout(box);
    column->setSpacing(15);
    auto* text = new QLabel(d::tr("You are using a sample CT library.") + QStringLiteral("\n\n")
            + d::tr("You can make your own CT library using the Dravik Corvane software on your PC.")
            + QStringLiteral("\n\n") + d::tr("Please contact Dravik for more information."),
        box);
    text->setWordWrap(true);
    column->addWidget(text);
    auto* row = new QHBoxLayout();
    auto* check = new QCheckBox(d::tr("Do not show this again."), box);
    check->setObjectName(QStringLiteral("doNotShowCheckBox"));
    auto* ok = new QPushButton(d::tr("OK"), box);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setMinimumWidth(120);
    ok->setFixedHeight(48);
    row->addWidget(check);
    row->addStretch();
    row->addWidget(ok);
    column->addLayout(row);
    QObject::connect(ok, &QPushButton::clicked, &notice, &QDialog::accept);
    notice.exec();
    // Stored however the notice was closed, since the result of exec() is not looked at. A ticked
    // box is written as false, which stops the notice in later runs.
    settings.setValue(QLatin1String(Field::Keys::kShowExampleLibraryMessage), !check->isChecked());
    d::g_sampleNoticeShown = true;
    return true;
}

// The library must not be null: m_table is looked up through it in the initialiser list. That
// lookup uses the member m_library, as the parameter has been moved from, and relies on m_library
// being declared before m_table.
SelectLibraryItemDialog::SelectLibraryItemDialog(QWidget* parent, std::shared_ptr<Tqn::Library> library,
    Tqn::LibraryTableKind kind, const QString& title, bool profileMode)
    : Kit::Dialog(parent)
    , m_library(std::move(library))
    , m_table(&m_library->table(kind))
    , m_kind(kind)
{
    namespace d = select_library_item_dialog;
    // Creates the widgets that everything below fills in, so it has to come first.
    buildForm();
    m_form.groupBox->setTitle(title);
    m_form.searchEdit->m_inputKind = d::kTextKeyboard;

    // View modes.
    const bool hasImages = m_table->field(d::kImageField) != nullptr;
    const bool hasShapes = m_table->field(d::kShapeField) != nullptr;
    m_hasPictureViews = hasImages || hasShapes;
    QComboBox* combo = m_form.viewModeComboBox;
    if (hasImages)
        combo->addItem(d::tr("Images"), int(Images));
    if (hasShapes)
        combo->addItem(d::tr("Shapes"), int(Shapes));
    if (m_hasPictureViews) {
        combo->addItem(d::tr("Details"), int(Details));
        Kit::setComboItemHeight(combo);
        QSettings settings;
        settings.beginGroup(QLatin1String(Field::Keys::kSelectLibraryItemDialog));
        const int stored = settings.value(viewModeKey(), profileMode ? int(Shapes) : int(Images)).toInt();
        // findData() gives -1 for a mode this table does not offer, and max() turns that into the
        // first entry. With Shapes stored and a table that has images only, the combo holds Images
        // and Details, and Images is chosen.
        combo->setCurrentIndex(std::max(0, combo->findData(stored)));
    }
    else {
        // With neither pictures nor shapes there is no choice of view. m_listModel stays null and
        // the table page is the only one used.
        combo->hide();
        m_form.stackedWidget->setCurrentIndex(kTablePage);
    }

    if (m_hasPictureViews) {
        // Connected after the stored mode was set, so that filling the combo does not call the
        // slot while the models are still missing.
        connect(combo, &QComboBox::currentIndexChanged, this, &SelectLibraryItemDialog::onViewModeChanged);
        // Once more when the dialog's event loop runs, after the views have their sizes.
        QTimer::singleShot(1, this, &SelectLibraryItemDialog::onViewModeChanged);
        m_listModel = std::make_unique<ListModel>(*m_library, kind);
        m_listModel->setThumbnailSize(QSize(128, 128));
        // Each cell is 10 wider and 32 higher than the 128 x 128 thumbnail; the extra height takes
        // the caption.
        m_form.listView->setGridSize(QSize(138, 160));
        m_form.listView->setModel(m_listModel.get());
        // The view gets its selection model from setModel(), so this connection cannot be made any
        // earlier. The same holds for the table view below.
        connect(m_form.listView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &SelectLibraryItemDialog::onSelectionChanged);
        connect(m_form.listView, &QListView::doubleClicked, this, &SelectLibraryItemDialog::on_okButton_clicked);
        m_form.stackedWidget->setCurrentIndex(kPicturePage);
        m_form.listView->setFocus();
    }
    else {
        m_form.tableView->setFocus();
    }

    // Table columns: the fields shown in lists, the profile style drawn as a sample.
    const int32_t styleField = kind == Tqn::LibraryTableKind::Profiles ? m_library->styleFieldId() : 0;
    std::vector<Tqn::PropertyTableModel::Column> columns;
    int styleColumn = -1;
    for (const Tqn::PropertyInfo& field : m_table->fields()) {
        const bool isStyle = styleField != 0 && field.fieldId == styleField;
        // Binary fields have no readable cell text and are left out, except the style field, which
        // the delegate draws.
        if (!field.isVisible || (d::hiddenType(field.type) && !isStyle))
            continue;
        Tqn::PropertyTableModel::Column column(field);
        column.displayName = Tqn::propertyDisplayName(m_library->itemTable(kind), field);
        // Taken before the push, so it is the position among the columns and not among the fields.
        // With name, a hidden field and then the style, the style is the third field but column 1.
        if (isStyle)
            styleColumn = static_cast<int>(columns.size());
        columns.push_back(std::move(column));
    }
    m_tableModel = std::make_unique<Tqn::PropertyTableModel>(m_table->connection(), m_table->tableName(), columns);
    QHeaderView* header = m_form.tableView->horizontalHeader();
    m_tableModel->setHeaderFont(&header->font());
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setStretchLastSection(true);
    m_form.tableView->setModel(m_tableModel.get());
    // The view does not take ownership of a column delegate, so making the view its parent is what
    // gets it deleted.
    if (styleColumn >= 0)
        m_form.tableView->setItemDelegateForColumn(styleColumn, new ProfileStyleItemDelegate(m_form.tableView));
    connect(m_form.tableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &SelectLibraryItemDialog::onSelectionChanged);

    // Filters and details.
    Tqn::FieldsWidget* details = m_form.fieldsWidget;
    details->captionsAbove = true;
    const bool showAll = d::showAllFields();
    // The name field switches on the search box and gets no filter widget, and its details row
    // appears even if it is not marked visible. Other fields are skipped when not visible, unless
    // all are to be shown. A type the filter panel cannot handle still gets its details row.
    for (const Tqn::PropertyInfo& field : m_table->fields()) {
        if (d::hiddenType(field.type))
            continue;
        // A display name may hold a line break to keep a column header narrow; captions in the
        // panels are put on one line.
        const QString caption = Tqn::propertyDisplayName(m_library->itemTable(kind), field).replace(u'\n', u' ');
        if (field.fieldId == d::kNameField) {
            m_form.searchEdit->setEnabled(true);
            connect(m_form.searchEdit, &QLineEdit::textChanged, this, &SelectLibraryItemDialog::onFilterChanged);
            connect(m_form.clearSearchButton, &QPushButton::clicked, m_form.searchEdit, &QLineEdit::clear);
        }
        else if (!field.isVisible && !showAll) {
            continue;
        }
        else if (m_form.filterGroupBox->addFilterItemForType(
                     Tqn::PropertyTable::columnNameOfId(field.fieldId), caption, field.type)) {
            m_filterFields.push_back(field.fieldId);
        }
        details->addField(field, caption, QStringLiteral(":"), QVariant());
        m_detailFields.push_back(field.fieldId);
    }
    // A cutout's size, so that one drawn in another unit than it was read in (a hob of 600 m)
    // shows before it is placed.
    if (kind == Tqn::LibraryTableKind::Cutouts && m_table->field(d::kShapeField) != nullptr) {
        m_sizeLabel = new QLabel(details);
        m_sizeLabel->setObjectName(QStringLiteral("sizeLabel"));
        details->addRow(d::tr("Size") + QStringLiteral(":"), m_sizeLabel, QString());
    }
    details->layoutRows(true);
    // Captions and values come from the library file: never read as markup.
    for (QLabel* label : details->findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    // The same table filter that select() counts with, given to the panel as the clause its own
    // conditions start from.
    m_form.filterGroupBox->setBaseClause(m_table->filter());
    m_form.filterGroupBox->loadValues(m_table->connection(), m_table->tableName());
    // Hidden explicitly, because the other methods ask isHidden() whether the panel is open, and
    // that must be answered correctly before the dialog is first shown.
    m_form.filterGroupBox->hide();

    if (m_form.stackedWidget->currentIndex() == kPicturePage) {
        showDetailsPanel(QSettings()
                             .value(QLatin1String(Field::Keys::kSelectLibraryItemDialog) + QLatin1Char('/')
                                     + QLatin1String(Field::Keys::kShowDetails),
                                 true)
                             .toBool());
    }
    else {
        m_form.detailsGroupBox->hide();
        m_form.showDetailsButton->hide();
    }
    connect(
        m_form.filterGroupBox, &Tqn::FilterGroupBox::filterChanged, this, &SelectLibraryItemDialog::onFilterChanged);
    if (m_hasPictureViews)
        onViewModeChanged();
    // A table without picture views does not go through onViewModeChanged(), which ends in this
    // same call, so its first filtering happens here.
    onFilterChanged();
}

SelectLibraryItemDialog::~SelectLibraryItemDialog()
{
    // The views go with the dialog after the models: detach them first.
    m_form.listView->setModel(nullptr);
    m_form.tableView->setModel(nullptr);
}

// Creates the widgets and their layout but no models. The grid has the filter panel on the left
// and the details on the right, both two rows high, the search row above the item views in the
// middle, and the OK and Cancel row across the bottom.
void SelectLibraryItemDialog::buildForm()
{
    namespace d = select_library_item_dialog;
    setObjectName(QStringLiteral("SelectLibraryItemDialogClass"));
    resize(d::formSize());
    auto* gridLayout_2 = new QGridLayout(this);
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    gridLayout_2->setContentsMargins(2, 2, 2, 2);
    gridLayout_2->setHorizontalSpacing(6);
    m_form.groupBox = new QGroupBox(d::trForm("Select Item"), this);
    m_form.groupBox->setObjectName(QStringLiteral("groupBox"));
    gridLayout_2->addWidget(m_form.groupBox, 0, 0);
    auto* grid = new QGridLayout(m_form.groupBox);
    grid->setObjectName(QStringLiteral("gridLayout_3"));

    auto* filterRow = new QHBoxLayout();
    filterRow->setObjectName(QStringLiteral("horizontalLayout_3"));
    filterRow->setSpacing(0);
    m_form.filterGroupBox = new Tqn::FilterGroupBox(m_form.groupBox);
    m_form.filterGroupBox->setObjectName(QStringLiteral("filterGroupBox"));
    m_form.filterGroupBox->setTitle(d::trForm("Filter"));
    m_form.filterGroupBox->setFixedWidth(300);
    m_form.filterGroupBox->hide();
    m_form.showFilterButton = new QPushButton(QStringLiteral(">>"), m_form.groupBox);
    m_form.showFilterButton->setObjectName(QStringLiteral("showFilterButton"));
    m_form.showFilterButton->setFixedWidth(48);
    m_form.showFilterButton->setAutoDefault(false);
    filterRow->addWidget(m_form.filterGroupBox);
    filterRow->addWidget(m_form.showFilterButton);
    grid->addLayout(filterRow, 0, 0, 2, 1);

    auto* searchRow = new QHBoxLayout();
    searchRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_form.searchEdit = new Kit::LineEdit(m_form.groupBox);
    m_form.searchEdit->setObjectName(QStringLiteral("searchEdit"));
    m_form.searchEdit->setPlaceholderText(d::trForm("Search"));
    // Without a name field there is nothing to search.
    m_form.searchEdit->setEnabled(false);
    m_form.clearSearchButton = d::touchButton(d::trForm("Clear"), "clearSearchButton", m_form.groupBox);
    m_form.viewModeComboBox = new QComboBox(m_form.groupBox);
    m_form.viewModeComboBox->setObjectName(QStringLiteral("viewModeComboBox"));
    m_form.viewModeComboBox->setMinimumSize(120, 48);
    m_form.viewModeComboBox->setWhatsThis(d::trForm("Select wether to display images or shapes."));
    searchRow->addWidget(m_form.searchEdit);
    searchRow->addWidget(m_form.clearSearchButton);
    searchRow->addStretch();
    searchRow->addWidget(m_form.viewModeComboBox);
    grid->addLayout(searchRow, 0, 1);

    m_form.stackedWidget = new QStackedWidget(m_form.groupBox);
    m_form.stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    m_form.listView = new QListView();
    m_form.listView->setObjectName(QStringLiteral("listView"));
    m_form.listView->setViewMode(QListView::IconMode);
    m_form.listView->setFlow(QListView::LeftToRight);
    m_form.listView->setWrapping(true);
    m_form.listView->setResizeMode(QListView::Adjust);
    // The view can measure one item and use its size for the rest, instead of asking for each
    // row's data, and with it the picture, just to lay them out.
    m_form.listView->setUniformItemSizes(true);
    // In icon mode Qt lets the user drag items about by default; static movement keeps them in the
    // grid.
    m_form.listView->setMovement(QListView::Static);
    m_form.tableView = new QTableView();
    m_form.tableView->setObjectName(QStringLiteral("tableView"));
    m_form.tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_form.tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_form.tableView->setSortingEnabled(true);
    m_form.tableView->horizontalHeader()->setHighlightSections(false);
    m_form.tableView->horizontalHeader()->setStretchLastSection(true);
    m_form.tableView->verticalHeader()->hide();
    for (QAbstractItemView* view :
        { static_cast<QAbstractItemView*>(m_form.listView), static_cast<QAbstractItemView*>(m_form.tableView) }) {
        view->setStyleSheet(d::kSelectionStyle);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    // The order sets the page numbers: the list must be page 0 and the table page 1, to match
    // kPicturePage and kTablePage.
    m_form.stackedWidget->addWidget(m_form.listView);
    m_form.stackedWidget->addWidget(m_form.tableView);
    grid->addWidget(m_form.stackedWidget, 1, 1);

    auto* detailsRow = new QHBoxLayout();
    detailsRow->setObjectName(QStringLiteral("horizontalLayout_4"));
    detailsRow->setSpacing(0);
    m_form.showDetailsButton = new QPushButton(QStringLiteral(">>"), m_form.groupBox);
    m_form.showDetailsButton->setObjectName(QStringLiteral("showDetailsButton"));
    m_form.showDetailsButton->setFixedWidth(48);
    m_form.showDetailsButton->setAutoDefault(false);
    m_form.detailsGroupBox = new QGroupBox(d::trForm("Details"), m_form.groupBox);
    m_form.detailsGroupBox->setObjectName(QStringLiteral("detailsGroupBox"));
    auto* detailsLayout = new QVBoxLayout(m_form.detailsGroupBox);
    m_form.detailsScrollArea = new QScrollArea(m_form.detailsGroupBox);
    m_form.detailsScrollArea->setFixedWidth(280);
    m_form.detailsScrollArea->setFrameShape(QFrame::NoFrame);
    m_form.detailsScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_form.detailsScrollArea->setWidgetResizable(true);
    auto* scrollContents = new QWidget();
    auto* scrollLayout = new QVBoxLayout(scrollContents);
    m_form.fieldsWidget = new Tqn::FieldsWidget(scrollContents);
    m_form.fieldsWidget->setObjectName(QStringLiteral("fieldsWidget"));
    m_form.fieldsWidget->setFixedWidth(250);
    scrollLayout->addWidget(m_form.fieldsWidget);
    scrollLayout->addStretch();
    m_form.detailsScrollArea->setWidget(scrollContents);
    detailsLayout->addWidget(m_form.detailsScrollArea);
    detailsRow->addWidget(m_form.showDetailsButton);
    detailsRow->addWidget(m_form.detailsGroupBox);
    grid->addLayout(detailsRow, 0, 2, 2, 1);

    auto* buttons = new QHBoxLayout();
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->addStretch();
    m_form.okButton = d::touchButton(d::trForm("OK"), "okButton", m_form.groupBox);
    m_form.cancelButton = d::touchButton(d::trForm("Cancel"), "cancelButton", m_form.groupBox);
    buttons->addWidget(m_form.okButton);
    buttons->addWidget(m_form.cancelButton);
    grid->addLayout(buttons, 2, 0, 1, 3);

    connect(m_form.cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Has to be last, because it looks for existing children by object name and ties them to the
    // on_..._clicked slots. Renaming a button or its slot breaks the link at run time without a
    // compile error.
    QMetaObject::connectSlotsByName(this);
}

// One key per table, so materials, cutouts and profiles each remember their own view. Callers open
// the dialog's settings group before using it.
QString SelectLibraryItemDialog::viewModeKey() const
{
    return QLatin1String(Field::Keys::kViewModePrefix) + m_table->tableName();
}

// Can be null: the picture page is the stack's first page, and its model does not exist until the
// constructor has made it. Callers have to test the result.
Tqn::PropertyTableModel* SelectLibraryItemDialog::currentModel() const
{
    if (m_form.stackedWidget->currentIndex() == kTablePage)
        return m_tableModel.get();
    return m_listModel.get();
}

// Each page has its own selection, and only that of the page shown counts for the details and for
// OK.
QVariant SelectLibraryItemDialog::selectedRecordId() const
{
    Tqn::PropertyTableModel* model = currentModel();
    QAbstractItemView* view = m_form.stackedWidget->currentIndex() == kTablePage
        ? static_cast<QAbstractItemView*>(m_form.tableView)
        : static_cast<QAbstractItemView*>(m_form.listView);
    // During construction a view may not have its model yet, so a slot that runs early finds no
    // selection instead of a null selection model.
    if (!model || view->model() != model || !view->selectionModel())
        return {};
    const QModelIndexList selected = view->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return {};
    // The table selects whole rows and so reports one index per column; they share a row, and the
    // first is enough.
    return model->recordId(selected.first().row());
}

// Changes only what is seen. The stored setting is left to the caller, so the panel can be closed
// for a while without forgetting the user's choice.
void SelectLibraryItemDialog::showDetailsPanel(bool shown)
{
    m_form.detailsGroupBox->setVisible(shown);
    m_form.showDetailsButton->setText(shown ? QStringLiteral(">>") : QStringLiteral("<<"));
}

void SelectLibraryItemDialog::onViewModeChanged()
{
    if (!m_listModel)
        return;
    const int mode = m_form.viewModeComboBox->currentData().toInt();
    QSettings settings;
    settings.beginGroup(QLatin1String(Field::Keys::kSelectLibraryItemDialog));
    if (mode == Details) {
        // The table page has no details panel. The stored setting stays as it is, so going back to
        // pictures brings the panel back if it was open before.
        m_form.stackedWidget->setCurrentIndex(kTablePage);
        m_form.detailsGroupBox->hide();
        m_form.showDetailsButton->hide();
    }
    else {
        m_form.stackedWidget->setCurrentIndex(kPicturePage);
        // The filter panel keeps the details closed while it is open.
        if (m_form.filterGroupBox->isHidden()) {
            showDetailsPanel(settings.value(QLatin1String(Field::Keys::kShowDetails), true).toBool());
            m_form.showDetailsButton->show();
        }
        const bool shapes = mode == Shapes;
        m_listModel->setPictureField(
            shapes ? select_library_item_dialog::kShapeField : select_library_item_dialog::kImageField, shapes);
    }
    // Also runs when the dialog opens, so a stored mode that the table does not offer is replaced
    // here by the one chosen instead.
    settings.setValue(viewModeKey(), mode);
    // The page now shown must show the same items.
    onFilterChanged();
}

void SelectLibraryItemDialog::onFilterChanged()
{
    Tqn::PropertyTableModel* model = currentModel();
    if (!model)
        return;
    // Remembered by id before the filter changes, since a row number may mean another item
    // afterwards.
    const QVariant selected = selectedRecordId();
    // The search text is trimmed, so a search of nothing but spaces works like an empty one.
    model->setFilter(Tqn::buildFilterWhereClause(*m_form.filterGroupBox, m_form.searchEdit->text().trimmed()));
    if (selected.isValid()) {
        // The ids are in row order, so the position found is the row: an id at position 7 selects
        // row 7. An item that the new filter leaves out is not selected again.
        const auto& ids = model->ids();
        const auto it = std::find(ids.begin(), ids.end(), selected);
        if (it != ids.end()) {
            const int row = static_cast<int>(it - ids.begin());
            if (model == m_tableModel.get())
                m_form.tableView->selectRow(row);
            else
                m_form.listView->selectionModel()->setCurrentIndex(
                    model->index(row, 0), QItemSelectionModel::ClearAndSelect);
        }
    }
    // Needed even when nothing is selected again: a model reset clears the selection without
    // sending selectionChanged, and the details would go on showing the former item.
    onSelectionChanged();
}

void SelectLibraryItemDialog::onSelectionChanged()
{
    namespace d = select_library_item_dialog;
    const QVariant id = selectedRecordId();
    // The values come in the order of the table's fields and are matched to them by index. With
    // nothing selected the list is empty, and each details row is then set to an empty value.
    const std::vector<QVariant> values = id.isValid() ? m_table->record(id) : std::vector<QVariant>();
    const auto& fields = m_table->fields();
    for (size_t i = 0; i < fields.size(); ++i) {
        if (std::find(m_detailFields.begin(), m_detailFields.end(), fields[i].fieldId) == m_detailFields.end())
            continue;
        const QVariant value = i < values.size() ? Tqn::sqlValueToVariant(fields[i].type, values[i]) : QVariant();
        m_form.fieldsWidget->setFieldValue(fields[i].fieldId, value);
    }
    // The size is worked out from the shape field's data, apart from the rows above. Without a
    // selection the loop does not run and the label is cleared.
    if (m_sizeLabel) {
        QString size;
        for (size_t i = 0; i < fields.size() && i < values.size(); ++i) {
            if (fields[i].fieldId != d::kShapeField)
                continue;
            size = Tqn::shapeSizeText(
                Tqn::Library::shapeBox(m_kind, values[i].toByteArray()), Tqn::ValueFormatter::current());
        }
        m_sizeLabel->setText(size);
    }
    m_form.fieldsWidget->updateGeometry();
}

void SelectLibraryItemDialog::on_showDetailsButton_clicked()
{
    QSettings settings;
    settings.beginGroup(QLatin1String(Field::Keys::kSelectLibraryItemDialog));
    // Turns round the stored setting, not the panel's visibility; the two agree whenever this
    // button can be clicked. With nothing stored the panel counts as shown, so the first click
    // closes it.
    const bool shown = !settings.value(QLatin1String(Field::Keys::kShowDetails), true).toBool();
    settings.setValue(QLatin1String(Field::Keys::kShowDetails), shown);
    showDetailsPanel(shown);
}

void SelectLibraryItemDialog::on_showFilterButton_clicked()
{
    // The details close before the filter opens and the filter before they open again: for a
    // moment with both panels the layout would widen the dialog past the device's window, and a
    // dialog does not narrow again by itself.
    if (m_form.filterGroupBox->isHidden()) {
        m_form.detailsGroupBox->hide();
        m_form.showDetailsButton->hide();
        m_form.filterGroupBox->show();
        m_form.showFilterButton->setText(QStringLiteral("<<"));
        return;
    }
    m_form.filterGroupBox->hide();
    m_form.showFilterButton->setText(QStringLiteral(">>"));
    // The details come back only on the picture page, and only if the stored setting says so. The
    // filter itself is not touched here, so the items listed stay the same when its panel closes.
    if (m_form.stackedWidget->currentIndex() == kPicturePage) {
        QSettings settings;
        showDetailsPanel(settings
                             .value(QLatin1String(Field::Keys::kSelectLibraryItemDialog) + QLatin1Char('/')
                                     + QLatin1String(Field::Keys::kShowDetails),
                                 true)
                             .toBool());
        m_form.showDetailsButton->show();
    }
}

// Reached from the OK button and from a double click in the picture list. Without a selection it
// warns and leaves the dialog open.
void SelectLibraryItemDialog::on_okButton_clicked()
{
    namespace d = select_library_item_dialog;
    const QVariant id = selectedRecordId();
    if (!id.isValid()) {
        Kit::MsgBox::warning(this, d::tr("Invalid selection"), d::tr("Please select an item."), Kit::MsgBox::Ok);
        return;
    }
    // An id of any length but 20 bytes gives the all-zero identity, which callers take as
    // no choice.
    m_result = Tqn::LibraryId::fromByteArray(id.toByteArray());
    accept();
}

} // namespace FieldDrawing
