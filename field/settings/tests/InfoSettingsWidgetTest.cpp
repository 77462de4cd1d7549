// The information page on a temporary device: the configurations read from the settings folder,
// the device's own configuration while none exists, names that no file matches shown in red,
// new templates, adding and removing configurations, and saving with its two refusals.

#include "settings/tests/InfoSettingsTestSupport.h"

#include "base/text/FieldAppKeys.h"
#include "kit/UserFieldsDlg.h"
#include "kit/UserFieldsFrame.h"
#include "library/FieldKeys.h"
#include "projects/ProjectInfoFile.h"
#include "testsupport/ModalAnswer.h"

#include <QtCore/QSettings>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <memory>
#include <string>
#include <vector>

namespace {

using InfoSettingsTest::InfoDevice;
using InfoSettingsTest::ScriptedPage;
using InfoSettingsTest::text;
using SettingsTest::Answers;

// A missing key and a stored empty text both come back as an empty string; a test that must tell
// them apart asks QSettings::contains as well.
QString storedSetting()
{
    return QSettings().value(QLatin1String(Field::Keys::kInfoConfiguration)).toString();
}

// A name that is not among the items can only be shown through a line edit, so the combo box has
// to be editable, while read-only keeps the user from typing there. The isEditable check comes
// first because lineEdit() is null on a combo box that is not editable.
bool shownRed(const QComboBox* combo, const QString& name)
{
    return combo->isEditable() && combo->lineEdit()->text() == name && combo->lineEdit()->isReadOnly()
        && combo->lineEdit()->palette().color(QPalette::Base) == QColor(Qt::red)
        && combo->lineEdit()->palette().color(QPalette::Text) == QColor(Qt::white);
}

// Creates the page but does not load it: a test first writes its files and settings and then calls
// load().
class InfoPage : public InfoDevice {
protected:
    void SetUp() override
    {
        // The base folders and the default names have to be in place before the page is created.
        InfoDevice::SetUp();
        installStandard();
        page = std::make_unique<ScriptedPage>();
        page->resize(637, 399);
        page->show();
    }
    // The device's default configuration as an install of Standard names it in the program's
    // settings (its files are left out, so that the folders list only a test's own).
    static void installStandard()
    {
        QSettings settings;
        settings.setValue(QLatin1String(Tqn::FieldAppKeys::kPrjAttrDefinitions), QStringLiteral("StandardPrj"));
        settings.setValue(QLatin1String(Tqn::FieldAppKeys::kMsrAttrDefinitions), QStringLiteral("StandardMsr"));
        settings.setValue(QLatin1String(Tqn::FieldAppKeys::kPdfDefinitions), QStringLiteral("Standard"));
    }
    void TearDown() override
    {
        // The page goes first, so that it does not outlive the device folders and process state it
        // was working with.
        page.reset();
        InfoDevice::TearDown();
    }
    std::unique_ptr<ScriptedPage> page;
};

// With no file in the config folder the page has no current configuration at all, a null pointer,
// and shows the installed names merely for information. Everything that would need a configuration
// to work on is therefore disabled.
TEST_F(InfoPage, WithoutConfigurationsTheDeviceDefaultShowsAndOnlyAddIsOffered)
{
    page->load();
    EXPECT_EQ(items(page->configCombo), QStringList { QStringLiteral("(default)") });
    EXPECT_EQ(page->currentConfig(), nullptr);
    // The names of the installed configuration.
    const QStringList names { QStringLiteral("StandardPrj"), QStringLiteral("StandardMsr"),
        QStringLiteral("Standard") };
    // In the same order as the names above, since the loop pairs them by index.
    const QComboBox* const combos[] = { page->prjTmplCombo, page->msrTmplCombo, page->pdfTmplCombo };
    for (int i = 0; i < 3; ++i) {
        const QComboBox* combo = combos[i];
        EXPECT_EQ(combo->currentText(), names[i]);
        // Without a current configuration the red marking is undone.
        ASSERT_TRUE(combo->isEditable());
        EXPECT_NE(combo->lineEdit()->palette().color(QPalette::Base), QColor(Qt::red));
    }
    // Two null images would also compare equal, so the next check makes sure there really is a
    // logo.
    EXPECT_EQ(page->shownLogo().toImage(), Field::InfoSettingsWidget::defaultLogo().toImage());
    EXPECT_FALSE(page->shownLogo().isNull());
    EXPECT_TRUE(page->configAddButton->isEnabled());
    for (QWidget* widget : std::initializer_list<QWidget*> { page->configCombo, page->configRemoveButton,
             page->prjTmplCombo, page->prjTmplEditButton, page->msrTmplCombo, page->msrTmplEditButton,
             page->pdfTmplCombo, page->logoCombo, page->infoExportButton })
        EXPECT_FALSE(widget->isEnabled()) << widget->objectName().toStdString();
    EXPECT_FALSE(page->isModified());
    // The default is never written.
    EXPECT_TRUE(page->save());
    // Saving succeeds with nothing to store, and neither a file nor a setting appears.
    EXPECT_TRUE(configFiles().isEmpty());
    EXPECT_EQ(storedSetting(), QString());
}

// A device no configuration was installed on offers no default that it does not have.
TEST_F(InfoPage, WithoutAnInstalledConfigurationNoDefaultIsOffered)
{
    // Removes the three names SetUp stored, so the page finds neither files nor an installed
    // default.
    QSettings().clear();
    page->load();
    // Not even the "(default)" entry is there. Adding stays possible, as it is the way out of this
    // state.
    EXPECT_TRUE(items(page->configCombo).isEmpty());
    EXPECT_EQ(page->currentConfig(), nullptr);
    for (QComboBox* combo : { page->prjTmplCombo, page->msrTmplCombo, page->pdfTmplCombo, page->logoCombo })
        EXPECT_TRUE(combo->currentText().isEmpty()) << combo->objectName().toStdString();
    EXPECT_TRUE(page->shownLogo().isNull());
    EXPECT_TRUE(page->configAddButton->isEnabled());
}

// An empty current stands for "the first configuration in the page's own list".
struct CurrentRow {
    const char* name;
    const char* setting;
    const char* current;
};

// The setting is looked up with or without the file extension: "Beta.iconf" finds Beta and counts
// as unmodified. "Gamma" matches nothing, so the first configuration is shown and the page reports
// an edit, because saving would now store a different name.
TEST_F(InfoPage, TheStoredNameChoosesTheCurrentConfigurationOrElseTheFirst)
{
    writeCompleteConfig(QStringLiteral("Alpha"), QStringLiteral("A"));
    writeCompleteConfig(QStringLiteral("Beta"), QStringLiteral("B"));
    // A file that does not read is left out.
    writeFile(QStringLiteral("config/Broken.iconf"), "not a configuration");
    const CurrentRow rows[] = {
        { "stored name", "Beta", "Beta" },
        { "stored with its extension", "Beta.iconf", "Beta" },
        { "no such configuration", "Gamma", "" },
        { "nothing stored", "", "" },
    };
    for (const CurrentRow& row : rows) {
        // The same page is loaded again for each row, so load() also has to replace the list and
        // the selection of the row before.
        QSettings().setValue(QLatin1String(Field::Keys::kInfoConfiguration), QLatin1String(row.setting));
        page->load();
        // Three files lie in the folder; a size of two shows that the unreadable one was skipped
        // without spoiling the rest.
        ASSERT_EQ(page->configs().size(), 2u) << row.name;
        ASSERT_NE(page->currentConfig(), nullptr) << row.name;
        // Taken from the page's list, so the test does not depend on the order in which the files
        // were read.
        const QString expected = *row.current ? QLatin1String(row.current) : page->configs().front()->name();
        EXPECT_EQ(page->currentConfig()->name(), expected) << row.name;
        EXPECT_EQ(page->configCombo->currentText(), expected) << row.name;
        EXPECT_EQ(page->prjTmplCombo->currentText(), text(page->currentConfig()->projectTemplateName())) << row.name;
        EXPECT_FALSE(page->prjTmplCombo->isEditable()) << row.name;
        EXPECT_TRUE(page->prjTmplEditButton->isEnabled()) << row.name;
        EXPECT_FALSE(page->shownLogo().isNull()) << row.name;
        // A stored name that is not the one shown counts as an edit.
        EXPECT_EQ(page->isModified(), *row.current == 0) << row.name;
    }
}

// Files are picked by extension, which keeps notes.txt out of the template lists. The project and
// measurement lists are filled from the same folder and so hold the same names.
TEST_F(InfoPage, TheListsHoldTheStoredFilesThenBrowseAndNew)
{
    writeTemplate(QStringLiteral("kitchen"));
    writeTemplate(QStringLiteral("Bath"));
    writeFile(QStringLiteral("attrDef/notes.txt"), "x");
    writeFile(QStringLiteral("pdfDef/Quote.pdfTmpl"), "x");
    writeLogo(QStringLiteral("Shop.png"));
    writeConfig(QStringLiteral("Alpha"), QStringLiteral("Bath"), QStringLiteral("kitchen"), QStringLiteral("Quote"),
        QStringLiteral("Shop.png"));
    QSettings().setValue(QLatin1String(Field::Keys::kInfoConfiguration), QStringLiteral("Alpha"));
    page->load();
    // "kitchen" was written first but is listed second: the order is by name, not by creation. The
    // two actions follow after the files.
    const QStringList templates
        = { QStringLiteral("Bath"), QStringLiteral("kitchen"), QStringLiteral("Browse"), QStringLiteral("New") };
    EXPECT_EQ(items(page->prjTmplCombo), templates);
    EXPECT_EQ(items(page->msrTmplCombo), templates);
    // Reports and logos can be browsed for but not created here, so these lists have no "New"
    // entry. Logos keep their extension.
    EXPECT_EQ(items(page->pdfTmplCombo), (QStringList { QStringLiteral("Quote"), QStringLiteral("Browse") }));
    EXPECT_EQ(items(page->logoCombo), (QStringList { QStringLiteral("Shop.png"), QStringLiteral("Browse") }));
    // The actions are told from file names by their item data, here at indexes 2 and 3, right
    // behind the two templates.
    EXPECT_EQ(page->prjTmplCombo->itemData(2).toInt(), int(Field::InfoSettingsWidget::kBrowseItem));
    EXPECT_EQ(page->prjTmplCombo->itemData(3).toInt(), int(Field::InfoSettingsWidget::kNewItem));
    EXPECT_EQ(page->msrTmplCombo->currentText(), QStringLiteral("kitchen"));
    EXPECT_FALSE(page->isModified());
}

// Both rows go into the project template, leaving the other three names valid.
struct MissingRow {
    const char* name;
    const char* templateName;
};

// A name is valid when the list from the folder contains it. "../Bath" is therefore treated like a
// deleted template, although a Bath template exists inside the folder.
TEST_F(InfoPage, ANameNoFileMatchesShowsRedAndBlocksEditAndSave)
{
    const MissingRow rows[] = {
        { "deleted template", "Gone" },
        { "a path out of the folder", "../Bath" },
    };
    writeTemplate(QStringLiteral("Bath"));
    writeFile(QStringLiteral("pdfDef/Quote.pdfTmpl"), "x");
    writeLogo(QStringLiteral("Shop.png"));
    for (const MissingRow& row : rows) {
        // Overwrites the Alpha file of the previous row, so there is one configuration in the
        // folder and it becomes current.
        writeConfig(QStringLiteral("Alpha"), QLatin1String(row.templateName), QStringLiteral("Bath"),
            QStringLiteral("Quote"), QStringLiteral("Shop.png"));
        page->load();
        EXPECT_TRUE(shownRed(page->prjTmplCombo, QLatin1String(row.templateName))) << row.name;
        // Only the button beside the bad name is blocked; the measurement template can still be
        // edited.
        EXPECT_FALSE(page->prjTmplEditButton->isEnabled()) << row.name;
        EXPECT_TRUE(page->msrTmplEditButton->isEnabled()) << row.name;
        // In place before save(), so that the message box it raises is answered and its title and
        // text are recorded.
        Answers answers;
        EXPECT_FALSE(page->save()) << row.name;
        ASSERT_EQ(answers.titles.size(), 1u) << row.name;
        EXPECT_EQ(answers.titles[0], "Update Failed");
        EXPECT_EQ(answers.texts[0],
            "Could not set \"Alpha\" as default for the Tracelon.\n\nThe following fields are missing or invalid:\n  "
            "-Project Template");
        // The refusal comes before the setting is touched, so it is still absent.
        EXPECT_EQ(storedSetting(), QString()) << row.name;
    }
}

// Only the current configuration has to be complete. Here the incomplete one is selected while the
// setting still names the complete one.
TEST_F(InfoPage, SavingWithAMissingLogoWritesEveryConfigurationButKeepsTheSetting)
{
    writeCompleteConfig(QStringLiteral("Alpha"), QStringLiteral("A"));
    writeCompleteConfig(QStringLiteral("Beta"), QStringLiteral("B"));
    // Deleted before load(), because the page compares the names with the files it finds then.
    ASSERT_TRUE(QFile::remove(settingsFile(QStringLiteral("images/A.png"))));
    QSettings().setValue(QLatin1String(Field::Keys::kInfoConfiguration), QStringLiteral("Beta"));
    page->load();
    // Makes Alpha current through the combo box, as a user's choice would; the stored setting
    // still says Beta.
    page->configCombo->setCurrentText(QStringLiteral("Alpha"));
    ASSERT_EQ(page->currentConfig()->name(), QStringLiteral("Alpha"));
    EXPECT_TRUE(shownRed(page->logoCombo, QStringLiteral("A.png")));
    EXPECT_TRUE(page->shownLogo().isNull());
    Answers answers;
    EXPECT_FALSE(page->save());
    ASSERT_EQ(answers.texts.size(), 1u);
    EXPECT_EQ(answers.texts[0],
        "Could not set \"Alpha\" as default for the Tracelon.\n\nThe following fields are missing or "
        "invalid:\n  -Logo");
    EXPECT_EQ(configFiles(), (QStringList { QStringLiteral("Alpha.iconf"), QStringLiteral("Beta.iconf") }));
    // The setting stays on the configuration stored before and does not move to one with a missing
    // logo.
    EXPECT_EQ(storedSetting(), QStringLiteral("Beta"));
}

// Neither configuration is altered here. The edit is just the difference between the selected name
// and the stored one, so it ends once saving has stored "Beta".
TEST_F(InfoPage, SelectingAnotherConfigurationIsAnEditThatSavingStores)
{
    writeCompleteConfig(QStringLiteral("Alpha"), QStringLiteral("A"));
    writeCompleteConfig(QStringLiteral("Beta"), QStringLiteral("B"));
    QSettings().setValue(QLatin1String(Field::Keys::kInfoConfiguration), QStringLiteral("Alpha"));
    page->load();
    EXPECT_FALSE(page->isModified());
    page->configCombo->setCurrentText(QStringLiteral("Beta"));
    EXPECT_EQ(page->prjTmplCombo->currentText(), QStringLiteral("BPrj"));
    EXPECT_TRUE(page->isModified());
    Answers answers;
    EXPECT_TRUE(page->save());
    // A save that goes through shows no message.
    EXPECT_TRUE(answers.titles.empty());
    EXPECT_EQ(storedSetting(), QStringLiteral("Beta"));
    EXPECT_FALSE(page->isModified());
}

TEST_F(InfoPage, ChoosingAStoredTemplateChangesTheConfigurationUntilSaved)
{
    writeCompleteConfig(QStringLiteral("Alpha"), QStringLiteral("A"));
    writeTemplate(QStringLiteral("Bath"));
    page->load();
    page->msrTmplCombo->setCurrentIndex(page->msrTmplCombo->findText(QStringLiteral("Bath")));
    // Qt emits textActivated for a user's choice but not for setCurrentIndex, so the test sends it
    // by hand. The index is set first, because the page may look at the current item.
    emit page->msrTmplCombo->textActivated(QStringLiteral("Bath"));
    EXPECT_EQ(text(page->currentConfig()->measurementTemplateName()), QStringLiteral("Bath"));
    EXPECT_TRUE(page->isModified());
    EXPECT_TRUE(page->save());
    // Read back from the file, since the page's own object already had the new name before saving.
    EXPECT_EQ(text(storedConfig(QStringLiteral("Alpha"))->measurementTemplateName()), QStringLiteral("Bath"));
    EXPECT_FALSE(page->isModified());
}

TEST_F(InfoPage, AConfigurationNameMissingFromTheListIsAnInternalError)
{
    writeCompleteConfig(QStringLiteral("Alpha"), QStringLiteral("A"));
    page->load();
    Answers answers;
    // The slot is called directly, because the combo box itself cannot offer a name the page does
    // not know.
    page->on_configCombo_currentIndexChanged(QStringLiteral("Nowhere"));
    ASSERT_EQ(answers.texts.size(), 1u);
    EXPECT_EQ(answers.titles[0], "Internal Error");
    EXPECT_EQ(answers.texts[0], "Could not locate Info Configuration.");
    // The page ends with no current configuration instead of keeping Alpha, so later steps cannot
    // act on one that is not the one named; removing is disabled with it.
    EXPECT_EQ(page->currentConfig(), nullptr);
    EXPECT_FALSE(page->configRemoveButton->isEnabled());
}

// The entries are typed in turn at the name prompt, and each refused one adds one message. The
// file is relative to attrDef, and the fields are the names expected in it, in order.
struct NewTemplateRow {
    const char* name;
    bool project;
    std::vector<const char*> entries;
    std::vector<std::string> messages;
    const char* file;
    std::vector<const char16_t*> fields;
};

// The template file is created as soon as a name is accepted, without save(), while the
// configuration that now uses it changes only in memory. In the fourth row "" is refused as empty
// and "APrj" because that file exists, which gives two messages; "Hall" is then free.
TEST_F(InfoPage, NewTemplatesAreWrittenAtOnceWithTheBuiltInFields)
{
    writeCompleteConfig(QStringLiteral("Alpha"), QStringLiteral("A"));
    const NewTemplateRow rows[] = {
        { "project", true, { "Kitchen" }, {}, "Kitchen.tqad", { u"User", u"Location" } },
        { "measurement", false, { "Worktop" }, {}, "Worktop.tqad", { u"User", u"Location", u"Remarks" } },
        { "extension given", true, { "Bath.tqad" }, {}, "Bath.tqad", { u"User", u"Location" } },
        { "empty, then taken, then free", true, { "", "APrj", "Hall" },
            { "Name cannot be empty.", "Name is already in use." }, "Hall.tqad", { u"User", u"Location" } },
        { "a path", true, { "../Out", "Cellar" }, { "The name is not a valid file name." }, "Cellar.tqad",
            { u"User", u"Location" } },
    };
    for (const NewTemplateRow& row : rows) {
        // Returns Alpha to its stored names, as the previous row's change was not saved. The
        // template files of earlier rows stay in the folder.
        page->load();
        for (const char* entry : row.entries)
            page->promptEntries.push_back(QLatin1String(entry));
        Answers answers;
        QComboBox* combo = row.project ? page->prjTmplCombo : page->msrTmplCombo;
        // Found by item data, because the position of "New" moves as each row adds a template.
        combo->setCurrentIndex(combo->findData(int(Field::InfoSettingsWidget::kNewItem)));
        emit combo->textActivated(combo->currentText());
        EXPECT_EQ(answers.texts, row.messages) << row.name;
        const QString file = QStringLiteral("attrDef/") + QLatin1String(row.file);
        ASSERT_TRUE(exists(file)) << row.name;
        const auto stored = FieldProjects::loadInfoTemplate(settingsFile(file));
        ASSERT_TRUE(stored) << row.name;
        // A project template gets two built-in fields, a measurement template a third, Remarks.
        ASSERT_EQ(stored->count(), int32_t(row.fields.size())) << row.name;
        for (std::size_t i = 0; i < row.fields.size(); ++i)
            EXPECT_EQ(text(stored->get(int32_t(i)).name()), QString::fromUtf16(row.fields[i])) << row.name;
        // "Bath.tqad" becomes "Bath": a typed extension is neither doubled in the file name nor
        // kept in the configuration.
        const QString base = QFileInfo(file).completeBaseName();
        const Tqn::InfoConfig& config = *page->currentConfig();
        EXPECT_EQ(text(row.project ? config.projectTemplateName() : config.measurementTemplateName()), base)
            << row.name;
        EXPECT_EQ(combo->currentText(), base) << row.name;
        // Both lists must offer the new template, whichever of them created it, since they share a
        // folder.
        EXPECT_GE(page->prjTmplCombo->findText(base), 0) << row.name;
        EXPECT_GE(page->msrTmplCombo->findText(base), 0) << row.name;
    }
    // From attrDef, "../Out" would lead to this place in the settings folder.
    EXPECT_FALSE(exists(QStringLiteral("Out.tqad")));
}

// No entry is queued, so the one prompt is cancelled.
TEST_F(InfoPage, ACancelledNewTemplateWritesNothing)
{
    writeCompleteConfig(QStringLiteral("Alpha"), QStringLiteral("A"));
    // With the shown name already stored the page starts unmodified, which is what lets the last
    // check show that cancelling is no edit.
    QSettings().setValue(QLatin1String(Field::Keys::kInfoConfiguration), QStringLiteral("Alpha"));
    page->load();
    const QStringList before = QDir(settingsFile(QStringLiteral("attrDef"))).entryList(QDir::Files);
    page->prjTmplCombo->setCurrentIndex(page->prjTmplCombo->findData(int(Field::InfoSettingsWidget::kNewItem)));
    emit page->prjTmplCombo->textActivated(QStringLiteral("New"));
    EXPECT_EQ(page->prompts, 1);
    EXPECT_EQ(QDir(settingsFile(QStringLiteral("attrDef"))).entryList(QDir::Files), before);
    // The combo box goes back from "New" to the template the configuration still names.
    EXPECT_EQ(page->prjTmplCombo->currentText(), QStringLiteral("APrj"));
    EXPECT_FALSE(page->isModified());
}

// New configurations live in the page's list until saving. One based on another takes over its
// template and logo names; it refers to the same files and does not copy them.
TEST_F(InfoPage, AddingTakesTheNewConfigurationAsCurrentAndWritesOnlyOnSave)
{
    writeCompleteConfig(QStringLiteral("Alpha"), QStringLiteral("A"));
    page->load();
    // Queued before the click, because the click runs the whole dialog step before it returns.
    page->newConfigAnswers.push_back({ QStringLiteral("Copy"), QStringLiteral("Alpha"), true });
    page->configAddButton->click();
    ASSERT_EQ(page->configs().size(), 2u);
    ASSERT_EQ(page->currentConfig()->name(), QStringLiteral("Copy"));
    EXPECT_EQ(page->configCombo->currentText(), QStringLiteral("Copy"));
    EXPECT_EQ(page->prjTmplCombo->currentText(), QStringLiteral("APrj"));
    EXPECT_EQ(text(page->currentConfig()->logoName()), QStringLiteral("A.png"));
    EXPECT_TRUE(page->isModified());
    EXPECT_EQ(configFiles(), QStringList { QStringLiteral("Alpha.iconf") });

    // An empty base gives a configuration whose names are empty, so it is incomplete until
    // templates are chosen.
    page->newConfigAnswers.push_back({ QStringLiteral("Plain"), QString(), true });
    page->configAddButton->click();
    ASSERT_EQ(page->currentConfig()->name(), QStringLiteral("Plain"));
    EXPECT_EQ(text(page->currentConfig()->projectTemplateName()), QString());
    EXPECT_TRUE(shownRed(page->prjTmplCombo, QString()) || page->prjTmplCombo->currentText().isEmpty());

    page->newConfigAnswers.push_back({ QStringLiteral("Dropped"), QString(), false });
    page->configAddButton->click();
    // Alpha, Copy and Plain; the dismissed dialog added nothing.
    EXPECT_EQ(page->configs().size(), 3u);

    Answers answers;
    // The new empty one cannot become current, but every file is written.
    EXPECT_FALSE(page->save());
    // Saving writes the files first and judges the current configuration separately, so the
    // refusal for Plain does not cost Copy its file.
    EXPECT_EQ(configFiles(),
        (QStringList { QStringLiteral("Alpha.iconf"), QStringLiteral("Copy.iconf"), QStringLiteral("Plain.iconf") }));
    // Copy names Alpha's existing files and is therefore complete, so the same page can now save.
    page->configCombo->setCurrentText(QStringLiteral("Copy"));
    EXPECT_TRUE(page->save());
    EXPECT_EQ(storedSetting(), QStringLiteral("Copy"));
    EXPECT_EQ(text(storedConfig(QStringLiteral("Copy"))->pdfTemplateName()), QStringLiteral("A"));
}

// Removal, like adding, touches only the page's list; the files go when saving brings the folder
// in line with it.
TEST_F(InfoPage, RemovingTheLastConfigurationEmptiesTheFolderAndTheSettingOnSave)
{
    writeCompleteConfig(QStringLiteral("Alpha"), QStringLiteral("A"));
    writeCompleteConfig(QStringLiteral("Beta"), QStringLiteral("B"));
    QSettings().setValue(QLatin1String(Field::Keys::kInfoConfiguration), QStringLiteral("Beta"));
    page->load();
    page->configRemoveButton->click();
    ASSERT_NE(page->currentConfig(), nullptr);
    // The remaining configuration takes over as current, so the next click removes that one.
    EXPECT_EQ(page->currentConfig()->name(), QStringLiteral("Alpha"));
    EXPECT_EQ(configFiles().size(), 2);
    page->configRemoveButton->click();
    EXPECT_EQ(page->currentConfig(), nullptr);
    // With the list empty, the installed default is shown again, as on a device without
    // configurations.
    EXPECT_EQ(items(page->configCombo), QStringList { QStringLiteral("(default)") });
    EXPECT_TRUE(page->isModified());
    EXPECT_TRUE(page->save());
    EXPECT_TRUE(configFiles().isEmpty());
    EXPECT_EQ(storedSetting(), QString());
    // The key is kept with an empty value, which storedSetting() alone could not tell from a
    // removed key.
    EXPECT_TRUE(QSettings().contains(QLatin1String(Field::Keys::kInfoConfiguration)));
}

// One failed file must neither stop the others nor count as success. Gamma fails, Beta's change
// still reaches its file, and the setting is held back until a save succeeds as a whole.
TEST_F(InfoPage, AConfigurationThatCannotBeWrittenIsNamedAndTheOthersAreStillWritten)
{
    writeCompleteConfig(QStringLiteral("Alpha"), QStringLiteral("A"));
    writeCompleteConfig(QStringLiteral("Beta"), QStringLiteral("B"));
    QSettings().setValue(QLatin1String(Field::Keys::kInfoConfiguration), QStringLiteral("Alpha"));
    page->load();
    page->newConfigAnswers.push_back({ QStringLiteral("Gamma"), QStringLiteral("Alpha"), true });
    page->configAddButton->click();
    // Beta gets a change of its own, so that its file can prove it was written in the failing
    // save.
    page->configCombo->setCurrentText(QStringLiteral("Beta"));
    page->pdfTmplCombo->setCurrentIndex(page->pdfTmplCombo->findText(QStringLiteral("A")));
    emit page->pdfTmplCombo->textActivated(QStringLiteral("A"));
    ASSERT_EQ(text(page->currentConfig()->pdfTemplateName()), QStringLiteral("A"));
    // A folder in the way of the new configuration's file.
    makeFolder(QStringLiteral("config/Gamma.iconf"));
    Answers answers;
    EXPECT_FALSE(page->save());
    ASSERT_EQ(answers.titles.size(), 1u);
    EXPECT_EQ(answers.titles[0], "Save Failed");
    EXPECT_EQ(answers.texts[0], "Could not store the following configurations:\n  Gamma");
    EXPECT_EQ(text(storedConfig(QStringLiteral("Beta"))->pdfTemplateName()), QStringLiteral("A"));
    EXPECT_TRUE(storedConfig(QStringLiteral("Alpha")));
    // The obstacle is left alone and not replaced by the file.
    EXPECT_TRUE(QFileInfo(settingsFile(QStringLiteral("config/Gamma.iconf"))).isDir());
    // Still modified, so the page does not lose sight of Gamma and a second attempt is possible.
    EXPECT_TRUE(page->isModified());
    EXPECT_EQ(storedSetting(), QStringLiteral("Alpha"));
    // Once the way is clear, the same page saves.
    ASSERT_TRUE(QDir(settingsFile(QStringLiteral("config/Gamma.iconf"))).removeRecursively());
    EXPECT_TRUE(page->save());
    EXPECT_TRUE(storedConfig(QStringLiteral("Gamma")));
    // The setting moves to the selected configuration now that each file could be written.
    EXPECT_EQ(storedSetting(), QStringLiteral("Beta"));
}

TEST_F(InfoPage, EditingATemplateOpensTheEditorWithTheLimitsAndTakesASaveAsName)
{
    writeCompleteConfig(QStringLiteral("Alpha"), QStringLiteral("A"));
    // The limit on the number of fields is taken from the settings; the 5 turns up in the editor
    // below. The two length limits are not set here.
    QSettings().setValue(QLatin1String(Field::Keys::kInfoItemMaxCount), 5);
    page->load();
    // Listens from before the click, since the signal comes while the click is being handled.
    QSignalSpy close(page.get(), &Field::AbstractSettingsWidget::showClose);
    QString edited;
    // Runs inside the click, in place of the editor's own event loop. The captured local is thus
    // still alive, and the step is replaced before the second click.
    page->editorStep = [&edited, this](Kit::UserFieldsDlg& editor) {
        edited = editor.m_templatePath;
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("Edit Template"));
        EXPECT_EQ(editor.m_userFields->m_maxCount, 5);
        EXPECT_EQ(editor.m_userFields->m_maxNameLength, 15);
        EXPECT_EQ(editor.m_userFields->m_maxValueLength, 30);
        EXPECT_TRUE(editor.m_userFields->m_editDefinitions);
        // Stands in for the editor's Save As: the new file has to exist by the time the page takes
        // up its name.
        writeTemplate(QStringLiteral("Copied"));
        editor.m_savedAsName = QStringLiteral("Copied");
        return true;
    };
    page->msrTmplEditButton->click();
    EXPECT_EQ(page->editorRuns, 1);
    // The editor was given the full path of the measurement template, not just its name.
    EXPECT_EQ(edited, settingsFile(QStringLiteral("attrDef/AMsr.tqad")));
    EXPECT_EQ(close.count(), 1);
    // At index 0 although it sorts after AMsr, so a saved-as name is put at the front of the list.
    EXPECT_EQ(page->msrTmplCombo->itemText(0), QStringLiteral("Copied"));
    EXPECT_EQ(page->msrTmplCombo->currentText(), QStringLiteral("Copied"));
    EXPECT_EQ(text(page->currentConfig()->measurementTemplateName()), QStringLiteral("Copied"));
    // Saving under another name affects only the template the editor was opened for.
    EXPECT_EQ(text(page->currentConfig()->projectTemplateName()), QStringLiteral("APrj"));

    // A cancelled editor changes nothing and asks for no Close.
    page->editorStep = [](Kit::UserFieldsDlg&) { return false; };
    page->prjTmplEditButton->click();
    // Still the one signal from the first run.
    EXPECT_EQ(close.count(), 1);
    EXPECT_EQ(page->prjTmplCombo->currentText(), QStringLiteral("APrj"));
}

// Edit Fields: a field renamed to the name another field has is refused in the words the Add
// dialog refuses it with, and the template keeps its bytes; renamed to a name of its own, it is
// saved.
TEST_F(InfoPage, ARenameToANameInUseIsRefusedAsTheAddDialogRefusesIt)
{
    writeCompleteConfig(QStringLiteral("Alpha"), QStringLiteral("A"));
    page->load();
    const QString file = QStringLiteral("attrDef/APrj.tqad");
    // The bytes are kept, since a rewrite with the same fields would pass a comparison by field
    // names.
    const QByteArray before = read(file);
    // Opens the real editor and types the name into the second field. After a refusal the dialog
    // stays open, so thenCancel has to close it or exec() would not return.
    const auto rename = [this](const char* name, bool thenCancel) {
        page->editorStep = [name, thenCancel](Kit::UserFieldsDlg& editor) {
            // Arranged before exec(), which blocks until the dialog closes; the callback acts on
            // it from within that loop.
            TqnTest::whenModal<Kit::UserFieldsDlg>([name, thenCancel](Kit::UserFieldsDlg* shown) {
                // The built-in fields: User, Location, Remarks.
                auto* location = qobject_cast<QLineEdit*>(shown->m_userFields->m_nameWidgets.value(1));
                ASSERT_NE(location, nullptr);
                ASSERT_EQ(location->text(), QStringLiteral("Location"));
                // Selected so that the typed keys replace "Location" instead of adding to it.
                location->selectAll();
                QTest::keyClicks(location, QLatin1String(name));
                shown->m_saveButton->click();
                if (thenCancel)
                    shown->m_cancelButton->click();
            });
            // An exec() result of 1 is QDialog::Accepted, the value that tells the page the
            // template was saved.
            return editor.exec() == 1;
        };
        page->prjTmplEditButton->click();
    };
    {
        Answers answers;
        // "User" is the name of the first field, so renaming the second to it collides.
        rename("User", true);
        EXPECT_EQ(answers.titles, std::vector<std::string> { "Invalid Name" });
        EXPECT_EQ(answers.texts, std::vector<std::string> { "The Name is already in use." });
        EXPECT_EQ(read(file), before);
    }
    {
        Answers answers;
        rename("Site", false);
        // The streamed text is evaluated only if the check fails, so front() is not called on an
        // empty list when it passes.
        EXPECT_TRUE(answers.titles.empty()) << answers.texts.front();
        const auto saved = FieldProjects::loadInfoTemplate(settingsFile(file));
        ASSERT_TRUE(saved);
        // The rename replaces a name in place: the template still has its three fields in the same
        // order.
        ASSERT_EQ(saved->count(), 3);
        EXPECT_EQ(InfoSettingsTest::text(saved->get(0).name()), QStringLiteral("User"));
        EXPECT_EQ(InfoSettingsTest::text(saved->get(1).name()), QStringLiteral("Site"));
    }
}

TEST_F(InfoPage, EditingATemplateWhoseFileWentAwayIsAnInternalError)
{
    writeCompleteConfig(QStringLiteral("Alpha"), QStringLiteral("A"));
    page->load();
    // Deleted after load(), so the page still lists the name as valid and notices the loss only
    // when the edit begins.
    ASSERT_TRUE(QFile::remove(settingsFile(QStringLiteral("attrDef/APrj.tqad"))));
    Answers answers;
    page->on_prjTmplEditButton_clicked();
    // The file is checked before the editor is opened, so the user does not get an editor for a
    // template that is gone.
    EXPECT_EQ(page->editorRuns, 0);
    ASSERT_EQ(answers.texts.size(), 1u);
    EXPECT_EQ(answers.titles[0], "Internal Error");
    EXPECT_EQ(answers.texts[0], "Could not locate the template.");
}

} // namespace
