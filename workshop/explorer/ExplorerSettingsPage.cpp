/*
 * Lets the user edit the list of root folders and, for each root, its project and file fields. The
 * edited root list lives in the list widget, the field edits in m_editedFields beside
 * m_loadedFields, and comparing each with its stored counterpart tells what changed. Editors exist
 * for one root at a time, so their content is copied into m_editedFields before they are replaced
 * and before saving. load() fills both sides of these comparisons and so comes before editing and
 * save().
 */
#include "workshop/explorer/ExplorerSettingsPage.h"

#include "base/files/FileTypes.h"
#include "widgets/forms/FieldSettingsWidget.h"
#include "workshop/explorer/ExplorerFrame.h"
#include "workshop/explorer/ExplorerSettings.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace ExplorerModule {

// A field that still has kFirstUserFieldId (1000) counts as new and gets the next id above the
// highest in use. All ids are scanned first, so none is given twice: 1000, 1005, 1000 becomes
// 1006, 1005, 1007.
std::vector<Tqn::PropertyInfo> assignFieldIds(std::vector<Tqn::PropertyInfo> fields)
{
    int32_t highest = kFirstUserFieldId;
    for (const Tqn::PropertyInfo& field : fields)
        highest = std::max(highest, field.fieldId);
    for (Tqn::PropertyInfo& field : fields) {
        if (field.fieldId == kFirstUserFieldId)
            field.fieldId = ++highest;
    }
    return fields;
}

QString rootFieldsFile(const QString& rootFolder)
{
    // The suffix alone is the file's name, directly in the root folder.
    return QDir(rootFolder).filePath(Tqn::Suffix::FieldDefinitions.toString());
}

ExplorerSettingsPage::ExplorerSettingsPage(ExplorerFrame* frame, QWidget* parent)
    : Workshop::AbstractSettingsPage(parent)
    , m_frame(frame)
    , m_roots(new QListWidget(this))
    , m_add(new QPushButton(tr("Add..."), this))
    , m_remove(new QPushButton(tr("Remove"), this))
    , m_fieldRoot(new QComboBox(this))
{
    setObjectName(QStringLiteral("ExplorerSettingsPage"));
    m_roots->setObjectName(QStringLiteral("rootList"));
    m_add->setObjectName(QStringLiteral("addButton"));
    m_remove->setObjectName(QStringLiteral("removeButton"));
    auto* rootsBox = new QGroupBox(tr("Root folders"), this);
    auto* rootsLayout = new QHBoxLayout(rootsBox);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_remove);
    buttons->addStretch();
    rootsLayout->addWidget(m_roots, 1);
    rootsLayout->addLayout(buttons);

    auto* fieldsBox = new QGroupBox(tr("Fields"), this);
    auto* fieldsLayout = new QVBoxLayout(fieldsBox);
    fieldsLayout->addWidget(m_fieldRoot);
    fieldsLayout->addWidget(new QLabel(tr("Project fields"), this));
    fieldsLayout->addWidget(new QLabel(tr("File fields"), this));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rootsBox);
    layout->addWidget(fieldsBox, 1);

    connect(m_add, &QPushButton::clicked, this, &ExplorerSettingsPage::on_addButton_clicked);
    connect(m_remove, &QPushButton::clicked, this, &ExplorerSettingsPage::on_removeButton_clicked);
    // The visible text is just the folder's last name; the item data holds the full path that keys
    // the field maps. The index is -1 when the box is empty.
    connect(m_fieldRoot, &QComboBox::currentIndexChanged, this,
        [this](int index) { showFieldsOf(index < 0 ? QString() : m_fieldRoot->itemData(index).toString()); });
}

ExplorerSettingsPage::~ExplorerSettingsPage() = default;

QStringList ExplorerSettingsPage::rootFolders() const
{
    QStringList folders;
    for (int row = 0; row < m_roots->count(); ++row)
        folders << m_roots->item(row)->text();
    return folders;
}

void ExplorerSettingsPage::load()
{
    m_storedRoots = sharedRootFolders();
    m_roots->clear();
    m_roots->addItems(m_storedRoots);
    m_loadedFields.clear();
    m_editedFields.clear();
    // Clearing the box and adding its first item change the current index; unblocked, that would
    // call showFieldsOf() while the maps are half filled.
    const QSignalBlocker blocker(m_fieldRoot);
    m_fieldRoot->clear();
    for (const QString& root : m_storedRoots) {
        const auto read = readFieldsFile(rootFieldsFile(root));
        // A file that cannot be read counts as a root without fields.
        m_loadedFields[root] = read ? *read : RootFields {};
        m_fieldRoot->addItem(QFileInfo(root).fileName(), root);
    }
    m_editedFields = m_loadedFields;
    showFieldsOf(m_storedRoots.isEmpty() ? QString() : m_storedRoots.front());
}

void ExplorerSettingsPage::keepEditedFields()
{
    if (m_shownRoot.isEmpty() || !m_projectFields || !m_fileFields)
        return;
    m_editedFields[m_shownRoot] = { m_projectFields->fields(), m_fileFields->fields() };
}

void ExplorerSettingsPage::showFieldsOf(const QString& root)
{
    // Has to come first, while m_shownRoot and the editors still belong to the root being left.
    keepEditedFields();
    // Adding the combo box to this layout made the group box its parent, so the layout is found
    // through it.
    auto* fieldsLayout = static_cast<QVBoxLayout*>(m_fieldRoot->parentWidget()->layout());
    // A deleted widget leaves its layout, which brings it back to the combo box and two labels
    // that the fixed positions below count on.
    delete m_projectFields;
    delete m_fileFields;
    m_projectFields = nullptr;
    m_fileFields = nullptr;
    m_shownRoot = root;
    if (root.isEmpty())
        return;
    const RootFields& fields = m_editedFields[root];
    m_projectFields = new Tqn::FieldSettingsWidget(fields.projectFields, {}, {}, this);
    m_projectFields->setObjectName(QStringLiteral("projectFields"));
    m_fileFields = new Tqn::FieldSettingsWidget(fields.fileFields, {}, {}, this);
    m_fileFields->setObjectName(QStringLiteral("fileFields"));
    // The combo box is at 0 and the labels at 1 and 2. Inserting at 2 moves the "File fields"
    // label to 3, so its editor goes to 4.
    fieldsLayout->insertWidget(2, m_projectFields, 1);
    fieldsLayout->insertWidget(4, m_fileFields, 1);
}

bool ExplorerSettingsPage::isModified() const
{
    if (rootFolders() != m_storedRoots)
        return true;
    // Works on a copy, because this const method must not store the open editors' content, which
    // m_editedFields may not have yet.
    auto edited = m_editedFields;
    if (!m_shownRoot.isEmpty() && m_projectFields && m_fileFields)
        edited[m_shownRoot] = { m_projectFields->fields(), m_fileFields->fields() };
    return edited != m_loadedFields;
}

QString ExplorerSettingsPage::validate()
{
    for (const Tqn::FieldSettingsWidget* widget : { m_projectFields, m_fileFields }) {
        // A null string means accepted; the first editor with a message decides.
        if (widget && !widget->validate().isNull())
            return widget->validate();
    }
    return {};
}

void ExplorerSettingsPage::save()
{
    keepEditedFields();
    const QStringList roots = rootFolders();
    setSharedRootFolders(roots);
    for (auto& [root, fields] : m_editedFields) {
        const auto loaded = m_loadedFields.find(root);
        // The field file of a removed root is left as it is, and unchanged fields are not written
        // again.
        if (!roots.contains(root) || (loaded != m_loadedFields.end() && loaded->second == fields))
            continue;
        // The two lists are numbered separately, so a project field and a file field may share an
        // id.
        const RootFields stored { assignFieldIds(fields.projectFields), assignFieldIds(fields.fileFields) };
        const Tqn::Result<void> written = writeFieldsFile(rootFieldsFile(root), stored);
        if (!written && m_frame && m_frame->hooks().prompts.warn)
            m_frame->hooks().prompts.warn(this, written.message());
        fields = stored;
        m_loadedFields[root] = stored;
    }
    m_storedRoots = roots;
    // Comes last, once the root list is stored and the field files have been handled.
    if (m_frame)
        m_frame->reloadRoots(roots);
}

void ExplorerSettingsPage::on_addButton_clicked()
{
    // Without a password prompt the change is refused, just as when the prompt returns false.
    if (!m_frame || !m_frame->hooks().askAdminPassword || !m_frame->hooks().askAdminPassword(this))
        return;
    const QString folder = m_frame->hooks().chooseRootFolder ? m_frame->hooks().chooseRootFolder(this) : QString();
    if (folder.isEmpty())
        return;
    // Cleaned so that "/data/Plans/" and "/data/Plans" count as one root.
    const QString cleaned = QDir::cleanPath(QDir::fromNativeSeparators(folder));
    if (!rootFolders().contains(cleaned))
        m_roots->addItem(cleaned);
}

void ExplorerSettingsPage::on_removeButton_clicked()
{
    const int row = m_roots->currentRow();
    // The row is tested first, so no password is asked for when nothing is selected.
    if (row < 0 || !m_frame || !m_frame->hooks().askAdminPassword || !m_frame->hooks().askAdminPassword(this))
        return;
    // takeItem() hands the item over to the caller, who must delete it. The folder on disk is not
    // touched.
    delete m_roots->takeItem(row);
}

} // namespace ExplorerModule
