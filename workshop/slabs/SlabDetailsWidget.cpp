/*
 * Shows one slab beside its preview: a thumbnail with edit buttons, two blocks of field rows and
 * the number of files using it. The mode decides which fields and buttons appear, setDatabase()
 * builds the rows from the database's field list, and setSlab() stores an id that refresh() uses
 * to fill them. Rows and values are made in separate passes that have to agree on which fields are
 * shown and in which block each one sits. Values come from the cache, while the full slab is read
 * from the database.
 */
#include "workshop/slabs/SlabDetailsWidget.h"

#include "base/text/ValueFormatter.h"
#include "basegui/CursorGuards.h"
#include "widgets/db/PropertyValues.h"
#include "widgets/forms/FieldsWidget.h"
#include "workshop/core/files/DatabaseNames.h"
#include "workshop/slabs/SlabPreview.h"
#include "workshop/slabs/SlabPropertyEditing.h"
#include "workshop/slabs/db/SlabDatabase.h"

#include <QtSql/QSqlQuery>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace SlabInventoryModule {

namespace {

namespace PT = Tqn::PropertyType;
namespace Field = Tqn::SlabField;

QPushButton* button(const QString& name, const QString& text, const QString& whatsThis, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setWhatsThis(whatsThis);
    // Keeps Enter from pressing the button when the widget sits in a dialog.
    b->setAutoDefault(false);
    return b;
}

} // namespace

SlabDetailsWidget::SlabDetailsWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SlabDetailsWidgetClass"));
    resize(500, 200);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* imageGroup = new QGroupBox(tr("Preview"), this);
    imageGroup->setObjectName(QStringLiteral("imageGroup"));
    imageGroup->setFlat(true);
    auto* imageLayout = new QHBoxLayout(imageGroup);
    imageLayout->setContentsMargins(0, 6, 0, 6);
    m_preview = new SlabPreviewFrame(imageGroup);
    m_preview->setObjectName(QStringLiteral("previewFrame"));
    imageLayout->addWidget(m_preview);
    auto* buttons = new QVBoxLayout;
    m_editProperties = button(QStringLiteral("editPropertiesButton"), tr("Edit details..."),
        tr("Opens a dialog where you can change the details of this slab."), imageGroup);
    m_editDefects = button(QStringLiteral("editDefectsButton"), tr("Edit defects..."),
        tr("Opens a dialog where you can mark defects on this slab."), imageGroup);
    buttons->addWidget(m_editProperties);
    buttons->addWidget(m_editDefects);
    buttons->addStretch(1);
    imageLayout->addLayout(buttons);
    layout->addWidget(imageGroup);

    auto* detailsGroup = new QGroupBox(tr("Details"), this);
    detailsGroup->setObjectName(QStringLiteral("detailsGroup"));
    detailsGroup->setFlat(true);
    auto* detailsLayout = new QVBoxLayout(detailsGroup);
    detailsLayout->setContentsMargins(6, 6, 6, 6);
    auto* columns = new QHBoxLayout;
    columns->setSpacing(24);
    m_fields = new Tqn::FieldsWidget(detailsGroup);
    m_fields->setObjectName(QStringLiteral("fieldsWidget"));
    m_fields->setMouseTracking(true);
    m_fixed = new Tqn::FieldsWidget(detailsGroup);
    m_fixed->setObjectName(QStringLiteral("fixedFieldsWidget"));
    // Both blocks are for display only; changes go through the edit buttons.
    m_fixed->editable = false;
    m_fields->editable = false;
    columns->addWidget(m_fields, 0, Qt::AlignTop);
    columns->addWidget(m_fixed, 0, Qt::AlignTop);
    columns->addStretch(1);
    detailsLayout->addLayout(columns, 1);
    auto* usage = new QHBoxLayout;
    m_usedIn = new QLabel(detailsGroup);
    m_usedIn->setObjectName(QStringLiteral("usedInLabel"));
    m_openProjectList = button(QStringLiteral("openProjectListButton"), tr("Show in Zezadod Ozuz"),
        tr("List all files that use this slab in the Zezadod Ozuz."), detailsGroup);
    m_openProjectList->setToolTip(tr("Show used in files in Zezadod Ozuz"));
    usage->addWidget(m_usedIn);
    usage->addWidget(m_openProjectList);
    usage->addStretch(1);
    detailsLayout->addLayout(usage);
    layout->addWidget(detailsGroup, 1);

    // The preview gets a function instead of a slab. The function looks at the current id when
    // called, so a new selection needs no new source.
    m_preview->setSlabSource([this] { return loadFullSlab(); });
    connect(m_editProperties, &QPushButton::clicked, this, &SlabDetailsWidget::editProperties);
    connect(m_editDefects, &QPushButton::clicked, this, &SlabDetailsWidget::editDefects);
    connect(m_openProjectList, &QPushButton::clicked, this, &SlabDetailsWidget::openProjectList);
    // Starts with all optional controls hidden and, through the zero id, the edit buttons
    // disabled.
    setMode(0);
    setSlab({}, 0);
}

SlabDetailsWidget::~SlabDetailsWidget() = default;

// The mode is a set of flags that may be combined. Only the buttons and the usage line follow it
// at once; the rows are chosen in setDatabase(), so the mode should be set before that call.
void SlabDetailsWidget::setMode(int mode)
{
    m_mode = mode;
    m_editProperties->setVisible(mode & EditDetails);
    m_editDefects->setVisible(mode & EditDefects);
    m_usedIn->setVisible(mode & FullDetails);
    m_openProjectList->setVisible(mode & FullDetails);
}

// Data and image fields never get a row, in any mode. FullDetails shows the others even if they
// are marked as not visible. Building and filling both ask here, which keeps them in step.
bool SlabDetailsWidget::shows(const SlabField& field) const
{
    if (field.type == PT::Data || field.type == PT::Image)
        return false;
    return (m_mode & FullDetails) || field.isVisible;
}

void SlabDetailsWidget::setDatabase(SlabDatabase* database)
{
    m_database = database;
    // The selected id belongs to the previous database, so it is dropped before the new rows are
    // built.
    setSlab({}, 0);
    {
        // Emptying the rows must not reach listeners as a change of values.
        const QSignalBlocker blocker(m_fields);
        m_fields->truncate(0);
    }
    m_fixed->truncate(0);
    // The material row went with the others; refresh() skips the material while this is null.
    m_material = nullptr;
    m_fields->editable = false;
    // A null database leaves the widget empty, with no rows.
    if (!database)
        return;
    const QSignalBlocker blocker(m_fields);
    for (const SlabField& field : database->cache().fields()) {
        if (!shows(field))
            continue;
        // The material needs a widget of its own, as it is shown from a text and an id together.
        if (field.fieldId == Field::kMaterial) {
            m_material = new EditMaterialWidget(this, false, m_mode & FullDetails);
            m_fields->addRow(slabFieldName(field) + u':', m_material, QString());
        }
        else {
            // The status is written as text, whatever the field's type says.
            SlabField shown = field;
            // Only the local copy changes type; the field description in the cache stays as it is.
            // Status always goes to the first block, even when not editable, because refresh()
            // writes it there.
            if (field.fieldId == Field::kStatus)
                shown.type = PT::Text;
            (field.isEditable || field.fieldId == Field::kStatus ? m_fields : m_fixed)
                ->addField(shown, slabFieldName(field), QStringLiteral(":"), QVariant());
        }
    }
    // Runs after the loop so that it covers all the rows just added.
    showFieldsAsPlainText(*m_fields);
    showFieldsAsPlainText(*m_fixed);
    refresh();
}

// An id whose item is 0 stands for no slab: the rows are cleared and both edit buttons disabled.
// The usage count is taken as given, and the project list button needs at least one file.
void SlabDetailsWidget::setSlab(const Tqn::LibraryId& id, int usageCount)
{
    m_slabId = id;
    refresh();
    m_editProperties->setEnabled(id.item != 0);
    m_editDefects->setEnabled(id.item != 0);
    // Only 1 takes the singular; 0 reads as "Used in 0 files".
    m_usedIn->setText(usageCount == 1 ? tr("Used in 1 file") : tr("Used in %1 files").arg(usageCount));
    m_openProjectList->setEnabled(usageCount > 0);
}

void SlabDetailsWidget::refresh()
{
    // Without a database there are no rows to fill, and setSlab() can still be called to store the
    // id.
    if (!m_database)
        return;
    // Values filled in by the program should not be announced as if they had been edited.
    const QSignalBlocker blocker(m_fields);
    SlabCache& cache = m_database->cache();
    const bool hasSlab = m_slabId.item != 0;
    // An empty pixmap removes the previous slab's picture when nothing is selected.
    m_preview->setPixmap(hasSlab ? cache.thumbnail(m_slabId) : QPixmap());
    m_preview->setFullscreenButtonVisible(hasSlab);
    m_preview->update();
    // The status is a summary of counts rather than a stored column, so it is written apart from
    // the loop and even when the cache holds no record of the slab.
    if (hasSlab)
        m_fields->setFieldValue(Field::kStatus, formatSlabStatusSummary(cache.statusCounts(m_slabId)));
    else
        m_fields->setFieldValue(Field::kStatus, QVariant());
    const bool cached = hasSlab && cache.contains(m_slabId);
    for (const SlabField& field : cache.fields()) {
        // Status is passed over here, or the column's value would replace the summary written
        // above.
        if (!shows(field) || field.fieldId == Field::kStatus)
            continue;
        // Stays invalid when no slab is selected or the query finds no row, which blanks the
        // field.
        QVariant value;
        if (cached) {
            QSqlQuery query = cache.selectValue(m_slabId, Tqn::PropertyTable::columnNameOfId(field.fieldId),
                QString::fromLatin1(Workshop::Db::kSlabsTable));
            // next() has to step onto the row before a value can be read. The raw value is then
            // converted by the field's declared type.
            if (query.next())
                value = Tqn::sqlValueToVariant(field.type, query.value(0));
        }
        else if (hasSlab) {
            // No record for the id: the rows keep what they showed.
            continue;
        }
        if (field.fieldId == Field::kMaterial) {
            // The name comes from the queried column and the id from the cache; without a slab
            // both are empty, which clears the row.
            if (m_material)
                m_material->setMaterial(value.toString(), cached ? cache.materialId(m_slabId) : Tqn::LibraryId());
            continue;
        }
        (field.isEditable ? m_fields : m_fixed)->setFieldValue(field.fieldId, value);
    }
}

Tqn::Slab SlabDetailsWidget::loadFullSlab()
{
    // The wait cursor lasts until the function returns, so it covers the whole read.
    Tqn::WaitCursorGuard cursor;
    if (!m_database)
        return {};
    // Reads by the id selected now, from the database itself and not from the cached columns the
    // rows use.
    return m_database->readSlab(m_slabId);
}

} // namespace SlabInventoryModule
