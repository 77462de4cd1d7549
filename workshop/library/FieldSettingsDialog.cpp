/*
 * Lets the user edit the field lists of the library's item tables, one tab with its own editor for
 * each table. The constructor hands each editor the table's present fields, the standard fields it
 * may offer and a list of fixed ids. OK works in two passes: it validates all editors and stops at
 * the first error, and only then writes the lists to the tables. The constant lists and the
 * editors are all indexed by the value of ItemTable, so their order must follow that enum.
 */
#include "workshop/library/FieldSettingsDialog.h"

#include "widgets/forms/FieldSettingsWidget.h"
#include "workshop/library/LibraryDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace LibraryModule {

namespace {

namespace PT = Tqn::PropertyType;

// An id has a meaning only within its table: 102 is a price per area in the first list, a price
// per length in the third, a text in the fourth and an integer in the fifth.
struct StandardField {
    int32_t id;
    int32_t type;
    bool mandatory;
    bool editable;
    bool visible;
};

// The standard fields each table may hold, in the order the editor offers them.
const std::array<std::vector<StandardField>, 5> kStandardFields { {
    { { 1, PT::Text, true, true, true }, { 51, PT::Image, false, true, true }, { 101, PT::Price, false, true, false },
        { 102, PT::PricePerArea, false, true, false } },
    { { 1, PT::Text, true, true, true }, { 53, PT::Text, false, true, false }, { 51, PT::Image, false, true, true },
        { 52, PT::Data, true, true, true }, { 101, PT::Price, false, true, false } },
    { { 1, PT::Text, true, true, true }, { 53, PT::Text, false, true, false }, { 51, PT::Image, false, true, true },
        { 52, PT::Data, true, true, true }, { 101, PT::Price, false, true, false },
        { 102, PT::PricePerLength, false, true, false }, { 103, PT::Color, true, true, true },
        { 104, PT::Data, false, true, true }, { 105, PT::Data, false, true, true } },
    { { 1, PT::Text, true, true, true }, { 53, PT::Text, false, true, false }, { 102, PT::Text, false, true, true },
        { 101, PT::Price, false, true, false }, { 103, PT::YesNo, true, true, false },
        { 104, PT::YesNo, true, true, false } },
    { { 1, PT::Text, true, true, true }, { 102, PT::Integer, false, false, true },
        { 101, PT::Data, true, true, true } },
} };

// Ids given to each table's editor apart from the standard definitions. The mandatory flag there
// is a separate matter: 52 is flagged mandatory in the second list but is not named here.
const std::array<std::vector<int32_t>, 5> kFixedMandatory { {
    { 1 },
    { 1 },
    { 1 },
    { 1, 104 },
    { 1, 101, 102 },
} };

// Holds the untranslated text; the constructor translates it when it adds the tab, because these
// constants are built before a translator can be installed.
struct TabPage {
    const char* objectName;
    const char* text;
};
constexpr std::array<TabPage, 5> kFieldTabs { {
    { "materialsTab", QT_TRANSLATE_NOOP("FieldSettingsDialog", "Materials") },
    { "cutoutsTab", QT_TRANSLATE_NOOP("FieldSettingsDialog", "Cutouts") },
    { "profilesTab", QT_TRANSLATE_NOOP("FieldSettingsDialog", "Profiles") },
    { "miscellaneousTab", QT_TRANSLATE_NOOP("FieldSettingsDialog", "Miscellaneous") },
    { "cuttingOperationsTab", QT_TRANSLATE_NOOP("FieldSettingsDialog", "Cutting operations") },
} };

// Turns a table's rows into the definitions its editor takes. The names are not stored in the rows
// but come from the table's naming function, called with the field's id and an empty string.
std::vector<Tqn::PropertyInfo> standardDefinitions(ItemTable kind)
{
    const NamingFunction name = namingFunction(kind);
    std::vector<Tqn::PropertyInfo> out;
    for (const StandardField& f : kStandardFields[static_cast<size_t>(kind)]) {
        Tqn::PropertyInfo info;
        info.fieldId = f.id;
        info.name = name(f.id, QString()).toStdString();
        info.type = f.type;
        info.isMandatory = f.mandatory;
        info.isEditable = f.editable;
        info.isVisible = f.visible;
        out.push_back(std::move(info));
    }
    return out;
}

} // namespace

// Keeps a pointer to the database and writes to it on OK, so the database must outlive the dialog.
FieldSettingsDialog::FieldSettingsDialog(LibraryDatabase& database, int tabIndex, QWidget* parent)
    : QDialog(parent)
    , m_database(&database)
{
    setObjectName(QStringLiteral("FieldSettingsDialog"));
    setWindowTitle(QCoreApplication::translate("FieldSettingsDialog", "Manage fields"));
    resize(550, 340);
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabWidget"));
    grid->addWidget(m_tabs, 0, 0, 1, 3);
    grid->addItem(new QSpacerItem(367, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
    auto* ok = new QPushButton(QCoreApplication::translate("FieldSettingsDialog", "OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setAutoDefault(false);
    auto* cancel = new QPushButton(QCoreApplication::translate("FieldSettingsDialog", "Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setAutoDefault(false);
    grid->addWidget(ok, 1, 1);
    grid->addWidget(cancel, 1, 2);
    for (ItemTable kind : kItemTables) {
        // Picks the tab text, the fixed ids and the editor slot of this table, while the tab
        // itself lands in the order of the loop.
        const size_t i = static_cast<size_t>(kind);
        auto* page = new QWidget(m_tabs);
        page->setObjectName(QString::fromLatin1(kFieldTabs[i].objectName));
        auto* layout = new QVBoxLayout(page);
        m_editors[i] = new Tqn::FieldSettingsWidget(
            database.table(kind).fields(), standardDefinitions(kind), kFixedMandatory[i], page);
        layout->addWidget(m_editors[i]);
        m_tabs->addTab(page, QCoreApplication::translate("FieldSettingsDialog", kFieldTabs[i].text));
    }
    // Has to follow the loop, because QTabWidget ignores an index for which it has no page yet.
    m_tabs->setCurrentIndex(tabIndex);
    connect(ok, &QPushButton::clicked, this, &FieldSettingsDialog::on_okButton_clicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

FieldSettingsDialog::~FieldSettingsDialog() = default;

void FieldSettingsDialog::on_okButton_clicked()
{
    for (size_t i = 0; i < m_editors.size(); ++i) {
        const QString error = m_editors[i]->validate();
        // A null string means valid. An empty string that is not null would still count as an
        // error.
        if (error.isNull())
            continue;
        // Brings the faulty editor to the front before the message. The editor's index serves as
        // the tab index, which needs kItemTables to list the tables in the order of their enum
        // values.
        m_tabs->setCurrentIndex(static_cast<int>(i));
        QMessageBox::critical(this, QCoreApplication::translate("LibraryModule::FieldSettingsDialog", "Invalid input"),
            error, QMessageBox::Ok);
        return;
    }
    // Starts after all editors have passed, so an error in the last tab leaves the first tables
    // unwritten as well.
    for (ItemTable kind : kItemTables) {
        LibraryTable& table = m_database->table(kind);
        (void)table.setFields(m_editors[static_cast<size_t>(kind)]->fields());
        if (kind == ItemTable::Profiles) {
            // Looked up after setFields, so the two ids follow the table's new list: a field that
            // is no longer in it gives 0, and one that was added gives its id.
            table.styleFieldId = table.field(FieldId::Style) ? FieldId::Style : 0;
            table.cuttingOperationFieldId = table.field(FieldId::CuttingOperation) ? FieldId::CuttingOperation : 0;
        }
    }
    accept();
}

} // namespace LibraryModule
