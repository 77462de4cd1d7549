// The information panel: its form and the controls shown per state, values written back into
// the measurement's list, project information offered for saving when the panel is left (and
// stored as the project's file), template editing with its checks and the menu area off while
// it lasts, "Save as default" writing the configuration's template, and failed stores that keep
// the edits.

#include "settings/MsrAttrFrame.h"

#include "settings/tests/InfoSettingsTestSupport.h"

#include "kit/UserFieldsFrame.h"
#include "library/FieldKeys.h"
#include "projects/InformationWindow.h"

#include "measurement/MsrAttrList.h"

#include <QtCore/QSettings>
#include <QtCore/QTranslator>
#include <QtGui/QFont>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <memory>
#include <string>
#include <vector>

namespace {
namespace msr_attr_frame_test {

using InfoSettingsTest::InfoDevice;
using InfoSettingsTest::text;
using SettingsTest::Answers;

// The program's window as far as the panel needs it: the store of a project's information file
// for its open measurement's project, and the menu area.
class InfoWindow : public QWidget, public FieldProjects::InformationWindow {
public:
    // Refuses each request and leaves the list as it is.
    bool editInformation(QWidget*, TqnSD::MsrAttrList&, bool, bool, const QString&) override { return false; }
    // Stores the list as the project's information file and reports whether that worked. An empty
    // project name stands for the current project. A refused or failed store returns before the
    // changed flags are touched, so the panel still sees unsaved edits and can offer them again.
    bool saveProjectInformation(TqnSD::MsrAttrList* list, const QString& project) override
    {
        const QString name = project.isEmpty() ? currentProject : project;
        // The null check comes before the list is dereferenced, and the file is written last, so a
        // refusal leaves nothing on disk.
        if (!storing || name.isEmpty() || !list || !FieldProjects::storeProjectInfoFile(name, *list).ok())
            return false;
        // Values and definitions carry separate changed flags. Both must be cleared, or a stored
        // list would still look edited the next time the panel is left.
        list->setChanged(false);
        list->definitions().setChanged(false);
        return true;
    }
    // Keeps the calls in order, so the tests can check that each switch-off is followed by exactly
    // one switch-on.
    void setMenuAreaEnabled(bool enabled) override { menuArea.push_back(enabled); }

    // Must match the project folder in the path that storedUser() reads.
    QString currentProject = QStringLiteral("Smith");
    // False makes a store fail without touching the file system.
    bool storing = true;
    std::vector<bool> menuArea;
};

// Puts the panel into a window that can store, inside the device sandbox. The tests share the
// window's record of calls and the project file below the sandbox, and both start anew with each
// test.
class Panel : public InfoDevice {
protected:
    void SetUp() override
    {
        InfoDevice::SetUp();
        window = std::make_unique<InfoWindow>();
        panel = new Field::MsrAttrFrame(window.get());
        // Shown after the panel was created, so the child becomes visible with it. A child added
        // to a window already on screen would stay hidden, and leave() would then have nothing to
        // hide.
        window->show();
    }
    void TearDown() override
    {
        // The panel goes before the window, so that its leaving asks nothing unanswered.
        delete panel;
        window.reset();
        InfoDevice::TearDown();
    }
    // Gives each caller a new list on the built-in definitions, with no values yet. The tests rely
    // on their order: three fields, "User" first and "Remarks" last.
    static std::unique_ptr<TqnSD::MsrAttrList> builtIn()
    {
        return std::make_unique<TqnSD::MsrAttrList>(*FieldProjects::builtInInfoDefinitions());
    }
    // Returns null for an index out of range and for a field whose value widget is no line edit,
    // so tests check the result before a first use.
    QLineEdit* valueEdit(int index) const
    {
        return qobject_cast<QLineEdit*>(panel->userFields->m_valueWidgets.value(index));
    }
    // Leaves the panel and shows it again, as a page or tab change does.
    void leave() const
    {
        // Hiding is what counts as leaving; the panel is shown again so that a test can leave it
        // several times.
        panel->hide();
        panel->show();
    }
    QString storedUser() const
    {
        const auto stored = FieldProjects::readProjectInfo(read(QStringLiteral("../projects/new/Smith/info.tqpa")));
        return stored ? text(stored->getString(0)) : QStringLiteral("<none>");
    }
    // Removes the second field in template editing (its question answered Yes).
    void removeSecondField() const
    {
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_TRUE(panel->userFields->m_removeButtons.value(1));
        Answers answers;
        panel->userFields->m_removeButtons.value(1)->click();
    }

    std::unique_ptr<InfoWindow> window;
    // Deleted in TearDown(). A test that deletes it earlier has to set it to null.
    Field::MsrAttrFrame* panel = nullptr;
};

// The four controls: Edit Template, Save as default, OK, Cancel.
std::vector<bool> shown(const Field::MsrAttrFrame& panel)
{
    // isHidden() tells each control's own state, whether or not the panel is on screen at that
    // moment.
    return { !panel.editTmplButton->isHidden(), !panel.saveTmplAsDefaultCheck->isHidden(),
        !panel.okTmplButton->isHidden(), !panel.cancelTmplButton->isHidden() };
}

TEST_F(Panel, TheFormIsNamedAndAPanelWithoutAListShowsNoButtonAndDoesNothingWhenLeft)
{
    EXPECT_EQ(panel->objectName(), QStringLiteral("MsrAttrFrameClass"));
    EXPECT_EQ(panel->size(), QSize(680, 458));
    EXPECT_EQ(panel->editTmplButton->text(), QStringLiteral("Edit Template"));
    EXPECT_EQ(panel->saveTmplAsDefaultCheck->text(), QStringLiteral("Save as default"));
    EXPECT_EQ(panel->okTmplButton->text(), QStringLiteral("OK"));
    EXPECT_EQ(panel->cancelTmplButton->text(), QStringLiteral("Cancel"));
    EXPECT_GE(panel->okTmplButton->minimumWidth(), 120);
    EXPECT_GE(panel->okTmplButton->minimumHeight(), 48);
    EXPECT_EQ(shown(*panel), (std::vector<bool> { false, false, false, false }));
    // Collects the titles and texts of the message boxes that come up while it exists, so an empty
    // list proves that nothing was asked.
    Answers answers;
    leave();
    // Without a list there are no definitions to edit, so the slot must return without entering
    // the editing state.
    panel->on_editTmplButton_clicked();
    EXPECT_FALSE(panel->isEditingTemplate());
    EXPECT_TRUE(answers.titles.empty());
    EXPECT_FALSE(QFileInfo::exists(QDir(m_projectDir).filePath(QStringLiteral("new/Smith/info.tqpa"))));
}

// The measurement's list remains the test's own and is changed in place: the typed text reaches it
// when the panel is left, without a question and without a project file. A project's list, in
// contrast, is handed over to the panel.
TEST_F(Panel, LeavingWritesTheMeasurementValuesBackAndAsksNothing)
{
    std::unique_ptr<TqnSD::MsrAttrList> measurement = builtIn();
    panel->setMeasurementInfo(measurement.get(), true);
    ASSERT_TRUE(valueEdit(1));
    valueEdit(1)->setText(QStringLiteral("Kitchen"));
    Answers answers;
    leave();
    EXPECT_TRUE(answers.titles.empty());
    EXPECT_EQ(text(measurement->getString(1)), QStringLiteral("Kitchen"));
    EXPECT_FALSE(QFileInfo::exists(QDir(m_projectDir).filePath(QStringLiteral("new/Smith/info.tqpa"))));
    panel->setMeasurementInfo(nullptr, true);
    EXPECT_EQ(panel->attrList(), nullptr);
}

struct LeaveRow {
    const char* name;
    // Answer to the first question; a following "Save Failed" message has none scripted.
    int answer;
    bool storing;
    // Titles of all boxes expected on the first leave after the change, in order.
    std::vector<std::string> titles;
    const char* stored;
    // Whether leaving again without a new change asks again.
    bool asksAgain;
};

class LeaveProject : public Panel, public testing::WithParamInterface<LeaveRow> { };

// Walks through three leaves: one with nothing changed, one with a changed value, and one more
// without a new change. Whether the last asks again depends on the changed flag, which a
// successful store and a declined offer both clear but a failed store leaves set.
TEST_P(LeaveProject, AChangedValueIsOfferedAndStoredAsTheProjectsFile)
{
    const LeaveRow& row = GetParam();
    window->storing = row.storing;
    panel->setProjectInfo(builtIn(), true);
    {
        Answers answers;
        leave();
        EXPECT_TRUE(answers.titles.empty()) << "nothing changed yet";
    }
    valueEdit(0)->setText(QStringLiteral("Anna"));
    {
        Answers answers({ row.answer });
        leave();
        EXPECT_EQ(answers.titles, row.titles);
        // A second text exists only when the store failed, so the other rows skip this check.
        if (answers.texts.size() > 1) {
            EXPECT_EQ(answers.texts[1], "Unable to save the project info.");
        }
    }
    EXPECT_EQ(storedUser(), QString::fromUtf8(row.stored));
    // The panel's list holds the value unless it was declined.
    EXPECT_EQ(
        text(panel->attrList()->getString(0)), row.answer == Kit::MsgBox::Yes ? QStringLiteral("Anna") : QString());
    // Stays in force until the end of the test. Its single No goes to the repeated question after
    // a failed store, or to the question about the new value in the row that declined.
    Answers again({ Kit::MsgBox::No });
    leave();
    EXPECT_EQ(!again.titles.empty(), row.asksAgain);
    if (row.answer == Kit::MsgBox::No) {
        valueEdit(0)->setText(QStringLiteral("Bert"));
        leave();
        // The count is one and not two, because the leave before it, with nothing new, had asked
        // nothing.
        EXPECT_EQ(again.titles.size(), 1u) << "a new change asks again";
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, LeaveProject,
    testing::Values(LeaveRow { "Yes", Kit::MsgBox::Yes, true, { "Project Info Modified" }, "Anna", false },
        LeaveRow { "No", Kit::MsgBox::No, true, { "Project Info Modified" }, "<none>", false },
        LeaveRow { "StoreFails", Kit::MsgBox::Yes, false, { "Project Info Modified", "Save Failed" }, "<none>", true }),
    [](const auto& row) { return std::string(row.param.name); });

// A panel without a surrounding information window has nobody to store the file, so after Yes the
// failure message must follow instead of the edit being dropped silently.
TEST_F(Panel, OutsideTheWindowAStoreIsNotPossibleAndSaidSo)
{
    Field::MsrAttrFrame alone;
    alone.show();
    alone.setProjectInfo(builtIn(), false);
    qobject_cast<QLineEdit*>(alone.userFields->m_valueWidgets.value(0))->setText(QStringLiteral("Anna"));
    Answers answers({ Kit::MsgBox::Yes });
    alone.hide();
    EXPECT_EQ(answers.titles, (std::vector<std::string> { "Project Info Modified", "Save Failed" }));
    // Takes away the list with its unsaved value while the answers object still exists. Being
    // declared later, that object is destroyed before the panel is.
    alone.setProjectInfo(nullptr, false);
}

// With false as the second argument, neither the edit button nor the default box appears. The slot
// itself still opens editing, which then offers just OK and Cancel.
TEST_F(Panel, WithoutSaveAsDefaultTheTemplateControlsAreNeverOffered)
{
    panel->setProjectInfo(builtIn(), false);
    EXPECT_EQ(shown(*panel), (std::vector<bool> { false, false, false, false }));
    panel->on_editTmplButton_clicked();
    EXPECT_EQ(shown(*panel), (std::vector<bool> { false, false, true, true }));
    panel->on_cancelTmplButton_clicked();
    EXPECT_EQ(shown(*panel), (std::vector<bool> { false, false, false, false }));
}

// Goes through editing twice, first ended by Cancel and then by OK. The menu area must go off on
// entry and come back on either way out, which gives false, true, false, true in the end.
TEST_F(Panel, EditingTheTemplateTurnsTheMenuAreaOffUntilOkOrCancel)
{
    std::unique_ptr<TqnSD::MsrAttrList> measurement = builtIn();
    // Locked beforehand so that the unlocking done by template editing can be seen.
    measurement->definitions().setLocked(true);
    panel->setMeasurementInfo(measurement.get(), true);
    EXPECT_EQ(shown(*panel), (std::vector<bool> { true, false, false, false }));
    // Typed but not yet written back. Entering the template editing has to move it into the list
    // first, or rebuilding the fields would lose it.
    valueEdit(0)->setText(QStringLiteral("Anna"));
    panel->editTmplButton->click();
    EXPECT_TRUE(panel->isEditingTemplate());
    EXPECT_EQ(shown(*panel), (std::vector<bool> { false, true, true, true }));
    EXPECT_FALSE(panel->okTmplButton->isEnabled()) << "no definition changed yet";
    EXPECT_FALSE(panel->saveTmplAsDefaultCheck->isChecked());
    EXPECT_FALSE(measurement->definitions().isLocked());
    EXPECT_EQ(text(measurement->getString(0)), QStringLiteral("Anna")) << "the typed value kept";
    EXPECT_EQ(window->menuArea, std::vector<bool> { false });
    {
        // Leaving during editing asks nothing and ends nothing, so the user finds the half-edited
        // template again.
        Answers answers;
        leave();
        EXPECT_TRUE(answers.titles.empty());
        EXPECT_TRUE(panel->isEditingTemplate()) << "leaving keeps the template being edited";
    }

    // Cancel drops the definition change.
    removeSecondField();
    EXPECT_TRUE(panel->okTmplButton->isEnabled());
    panel->cancelTmplButton->click();
    EXPECT_FALSE(panel->isEditingTemplate());
    // The removed field is back, so Cancel restores the definitions from before the editing.
    EXPECT_EQ(measurement->definitions().count(), 3);
    EXPECT_EQ(shown(*panel), (std::vector<bool> { true, false, false, false }));
    EXPECT_EQ(window->menuArea, (std::vector<bool> { false, true }));

    // OK takes it.
    panel->editTmplButton->click();
    removeSecondField();
    panel->okTmplButton->click();
    EXPECT_FALSE(panel->isEditingTemplate());
    // Has to hold before the element at index 1 is read. With the second of three fields gone, the
    // former third one, "Remarks", has moved there.
    ASSERT_EQ(measurement->definitions().count(), 2);
    EXPECT_EQ(text(measurement->definitions()[1].name()), QStringLiteral("Remarks"));
    EXPECT_EQ(window->menuArea, (std::vector<bool> { false, true, false, true }));
    EXPECT_FALSE(measurement->definitions().isLocked()) << "the definitions stay unlocked";
}

TEST_F(Panel, ANamelessFieldIsRefusedAndEditingGoesOn)
{
    panel->setProjectInfo(builtIn(), true);
    panel->editTmplButton->click();
    auto* name = qobject_cast<QLineEdit*>(panel->userFields->m_nameWidgets.value(0));
    ASSERT_TRUE(name);
    name->setText(QString());
    // setText() emits textChanged but not textEdited, so the user's typing is signalled by hand.
    Q_EMIT name->textEdited(QString());
    EXPECT_TRUE(panel->okTmplButton->isEnabled()) << "a rename is a change";
    Answers answers;
    panel->okTmplButton->click();
    EXPECT_EQ(answers.titles, std::vector<std::string> { "Invalid Name" });
    EXPECT_TRUE(panel->isEditingTemplate());
    // A refused OK must not give the menu area back, since editing continues.
    EXPECT_EQ(window->menuArea, std::vector<bool> { false });
    panel->cancelTmplButton->click();
    // The empty name lived in the edited state only, and Cancel brings the old one back.
    EXPECT_EQ(text(panel->attrList()->definitions()[0].name()), QStringLiteral("User"));
}

struct DefaultRow {
    const char* name;
    // Chooses whether the panel gets a project's or a measurement's list, and with it which of the
    // two templates is expected to change.
    bool project;
    // Whether a current configuration exists; without one there is no template to write to.
    bool configured;
    // Texts of the message boxes expected on OK, empty when the template is written.
    std::vector<std::string> messages;
    // The template's place is taken by a folder, so that nothing can be written there.
    bool blocked = false;
};

class SaveAsDefault : public Panel, public testing::WithParamInterface<DefaultRow> { };

// Removes one field, ticks the default box and presses OK. The edit itself succeeds in every row;
// a template that can't be written adds a message but neither keeps the editing open nor undoes
// the change.
TEST_P(SaveAsDefault, WritesTheTemplateOfTheCurrentConfigurationOrSaysItCouldNot)
{
    const DefaultRow& row = GetParam();
    if (row.configured) {
        // The second argument is the prefix of the configuration's template files, here AMsr.tqad
        // and APrj.tqad.
        writeCompleteConfig(QStringLiteral("Alpha"), QStringLiteral("A"));
        QSettings().setValue(QLatin1String(Field::Keys::kInfoConfiguration), QStringLiteral("Alpha"));
    }
    if (row.blocked) {
        // The assertion also proves that the template was at this path, so the folder created next
        // really takes its place.
        ASSERT_TRUE(QFile::remove(settingsFile(QStringLiteral("attrDef/AMsr.tqad"))));
        makeFolder(QStringLiteral("attrDef/AMsr.tqad"));
    }
    std::unique_ptr<TqnSD::MsrAttrList> measurement = builtIn();
    if (row.project)
        panel->setProjectInfo(builtIn(), true);
    else
        panel->setMeasurementInfo(measurement.get(), true);
    panel->editTmplButton->click();
    removeSecondField();
    panel->saveTmplAsDefaultCheck->setChecked(true);
    Answers answers;
    panel->okTmplButton->click();
    EXPECT_EQ(answers.texts, row.messages);
    if (!answers.titles.empty()) {
        EXPECT_EQ(answers.titles.front(), "Internal Error");
    }
    EXPECT_FALSE(panel->isEditingTemplate());
    // The edited fields are the panel's either way.
    EXPECT_EQ(panel->attrList()->definitions().count(), 2);
    // The remaining checks read the template files, which these rows either don't have or have
    // replaced by a folder.
    if (!row.configured || row.blocked)
        return;
    // The written template must have two fields and the other one still three, which catches a
    // save that goes to the wrong file or to both.
    const QString own = row.project ? QStringLiteral("attrDef/APrj.tqad") : QStringLiteral("attrDef/AMsr.tqad");
    const QString other = row.project ? QStringLiteral("attrDef/AMsr.tqad") : QStringLiteral("attrDef/APrj.tqad");
    const auto stored = FieldProjects::loadInfoTemplate(settingsFile(own));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->count(), 2);
    EXPECT_EQ(text(stored->get(1).name()), QStringLiteral("Remarks"));
    const auto untouched = FieldProjects::loadInfoTemplate(settingsFile(other));
    ASSERT_TRUE(untouched);
    EXPECT_EQ(untouched->count(), 3);
}

INSTANTIATE_TEST_SUITE_P(Rows, SaveAsDefault,
    testing::Values(DefaultRow { "Measurement", false, true, {} }, DefaultRow { "Project", true, true, {} },
        DefaultRow { "NoConfiguration", false, false, { "Could not save the template as default." } },
        DefaultRow { "WriteFails", false, true, { "Could not save the template as default." }, true }),
    [](const auto& row) { return std::string(row.param.name); });

// No value is typed here. A changed definition alone must be enough for the offer on leaving, and
// the stored file must carry the two remaining definitions.
TEST_F(Panel, AProjectTemplateChangedOnThePanelIsOfferedWhenLeft)
{
    panel->setProjectInfo(builtIn(), true);
    panel->editTmplButton->click();
    removeSecondField();
    panel->okTmplButton->click();
    Answers answers({ Kit::MsgBox::Yes });
    leave();
    EXPECT_EQ(answers.titles, std::vector<std::string> { "Project Info Modified" });
    const auto stored = FieldProjects::readProjectInfo(read(QStringLiteral("../projects/new/Smith/info.tqpa")));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->definitions().count(), 2);
}

// The second list arrives while the first is being edited. The panel has to end that editing
// itself and switch the menu area on once, as if it had been cancelled, and then offer the edit
// button for the new list.
TEST_F(Panel, ANewListEndsTemplateEditingAndGivesTheMenuAreaBack)
{
    panel->setProjectInfo(builtIn(), true);
    panel->editTmplButton->click();
    panel->setProjectInfo(builtIn(), true);
    EXPECT_FALSE(panel->isEditingTemplate());
    EXPECT_EQ(window->menuArea, (std::vector<bool> { false, true }));
    EXPECT_EQ(shown(*panel), (std::vector<bool> { true, false, false, false }));
}

// The destructor has to switch the menu area back on, since otherwise the window would stay
// without its menu after the panel is gone.
TEST_F(Panel, APanelThatGoesWhileEditingGivesTheMenuAreaBack)
{
    panel->setProjectInfo(builtIn(), true);
    panel->editTmplButton->click();
    delete panel;
    // TearDown() deletes this pointer as well, and deleting null does nothing.
    panel = nullptr;
    EXPECT_EQ(window->menuArea, (std::vector<bool> { false, true }));
}

TEST_F(Panel, TheTextsFollowALanguageChange)
{
    SettingsTest::BracketTranslator translator("MsrAttrFrameClass");
    QCoreApplication::installTranslator(&translator);
    // Delivers the posted language change; before this the buttons still show the old texts.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(panel->editTmplButton->text(), QStringLiteral("[Edit Template]"));
    EXPECT_EQ(panel->saveTmplAsDefaultCheck->text(), QStringLiteral("[Save as default]"));
    EXPECT_EQ(panel->okTmplButton->text(), QStringLiteral("[OK]"));
    EXPECT_EQ(panel->cancelTmplButton->text(), QStringLiteral("[Cancel]"));
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(panel->okTmplButton->text(), QStringLiteral("OK"));
}

struct LanguageRow {
    // Serves both as the base name of the translation resource and as the test's name suffix.
    const char* language;
    const char* editTemplate;
};

class ShippedLanguage : public Panel, public testing::WithParamInterface<LanguageRow> { };

// The panel's own texts come translated, and its row of controls while a template is edited fits
// the width of the information screen's tabs.
TEST_P(ShippedLanguage, TranslatesTheControlsAndTheirRowFits)
{
    QTranslator translator;
    ASSERT_TRUE(translator.load(QStringLiteral(":/lang/%1.qm").arg(QLatin1String(GetParam().language))));
    QCoreApplication::installTranslator(&translator);
    QCoreApplication::sendPostedEvents();
    // The row's width depends on the font, so family and size are set to make the measurement
    // below repeatable.
    panel->setFont(QFont(QStringLiteral("Liberation Sans"), 16));
    panel->setProjectInfo(builtIn(), true);
    // Editing shows the default box, OK and Cancel together, which is the widest state to measure.
    panel->editTmplButton->click();
    EXPECT_EQ(panel->editTmplButton->text(), QString::fromUtf8(GetParam().editTemplate));
    // Compares the least width the row can shrink to with 680, the panel's own width in its form.
    EXPECT_LE(panel->horizontalLayout->minimumSize().width(), 680);
    panel->cancelTmplButton->click();
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::sendPostedEvents();
}

INSTANTIATE_TEST_SUITE_P(Languages, ShippedLanguage,
    testing::Values(LanguageRow { "Greek", "Επεξεργασία προτύπου" }, LanguageRow { "Russian", "Изменение шаблона" }),
    [](const auto& row) { return std::string(row.param.language); });

} // namespace msr_attr_frame_test
} // namespace
