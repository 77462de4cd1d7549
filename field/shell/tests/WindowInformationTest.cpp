// Information in the main window without a device host: the new-file page's two Info buttons
// open the remarks dialog of their kind and what it accepts is stored as the project's file or
// given to the new measurement; an information panel inside the window turns the menu area off
// while its template is edited and, when left, stores the project information of the open
// measurement's project.

#include "shell/Tracelon8_3D.h"

#include "core/PageId.h"
#include "core/ProcessState.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "kit/UserFieldsFrame.h"
#include "projects/NewFileFrame.h"
#include "projects/ProjectInfoFile.h"
#include "settings/DialogRunner.h"
#include "settings/MsrAttrFrame.h"
#include "settings/RemarksDlg.h"

#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataModel.h"
#include "measurement/calibration/MsrCalib.h"

#include "shell/tests/SettingsSnapshot.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>

#include <memory>

namespace {
namespace window_information_test {

using FieldShell::Tracelon8_3D;

// Checks where information typed in the main window ends up: in the project's info.tqpa on disk or
// in the new measurement's attribute list. The fixture points the device folders at a temporary
// directory and answers message boxes and dialogs through hooks, so a click runs to its end
// without waiting for a user. Tests click real buttons by object name and read back storedUser()
// or the model. Folders and hooks are set before the window is built, and the window goes before
// the hooks are cleared, since they reach into the fixture.
QString text(const char16_t* value)
{
    return value ? QString::fromUtf16(value) : QString();
}

class InformationWindow : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        FieldCore::setDeviceBaseFolders({ [this] { return m_dir.filePath(QStringLiteral("projects")); },
            [this] { return m_dir.filePath(QStringLiteral("settings")); } });
        ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QStringLiteral("projects/inTransfer/Smith"))));
        Kit::MsgBox::setExecHook([this](Kit::MsgBox& box) {
            titles << box.windowTitle();
            return answer;
        });
        // The remarks dialog: its kind and title noted, the first value typed, then OK or Cancel.
        Field::setDialogHook([this](QDialog& dialog) {
            auto* remarks = qobject_cast<Field::RemarksDlg*>(&dialog);
            if (!remarks)
                return int(QDialog::Rejected);
            dialogTitles << remarks->remarksGroup->title();
            dialogOwners << (remarks->parentWidget() ? remarks->parentWidget()->objectName() : QString());
            // A first field that is missing or no line edit casts to null, and the dialog is then
            // rejected like a cancelled one, with its title already noted.
            auto* first = qobject_cast<QLineEdit*>(remarks->userFields->m_valueWidgets.value(0));
            if (!accept || !first)
                return int(QDialog::Rejected);
            first->setText(QStringLiteral("Anna"));
            // Pressing the dialog's own OK runs its own acceptance; result() then reports what
            // came of it, so a refused OK would not pass as accepted.
            remarks->okButton->click();
            return remarks->result();
        });
        m_window = std::make_unique<Tracelon8_3D>(nullptr, nullptr);
        file = m_window->findChild<FieldProjects::NewFileFrame*>(QStringLiteral("newFileFrame"));
        ASSERT_NE(file, nullptr);
        auto calibration = std::make_shared<TqnSD::MsrCalib>();
        file->setDevice({ [calibration] { return calibration; }, [] { return 0; }, {}, [] { return false; } });
    }
    void TearDown() override
    {
        m_window.reset();
        Field::setDialogHook({});
        Kit::MsgBox::setExecHook({});
        FieldCore::resetProcessState();
    }
    QAbstractButton* button(const char* name) const
    {
        return m_window->findChild<QAbstractButton*>(QLatin1String(name));
    }
    QString storedUser() const
    {
        QFile stored(m_dir.filePath(QStringLiteral("projects/new/Smith/info.tqpa")));
        if (!stored.open(QIODevice::ReadOnly))
            return QStringLiteral("<none>");
        const auto list = FieldProjects::readProjectInfo(stored.readAll());
        return list ? text(list->getString(0)) : QStringLiteral("<damaged>");
    }
    void enterNewFilePage()
    {
        m_window->showPage(FieldCore::kNewFilePage, true);
        // Smith is the one project SetUp made, so a count of 1 also shows that the list reads the
        // temporary folder.
        ASSERT_EQ(file->projectList->count(), 1);
        file->projectList->setCurrentRow(0);
    }

    QTemporaryDir m_dir;
    ShellTest::SettingsSnapshot m_savedSettings { ShellTest::kNewMeasurementKeys };
    QStringList titles;
    QStringList dialogTitles;
    QStringList dialogOwners;
    int answer = Kit::MsgBox::Ok;
    bool accept = true;
    std::unique_ptr<Tracelon8_3D> m_window;
    FieldProjects::NewFileFrame* file = nullptr;
};

TEST_F(InformationWindow, TheProjectInfoButtonStoresTheAcceptedInformationAsTheProjectsFile)
{
    enterNewFilePage();
    QAbstractButton* info = button("infoProjectButton");
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isEnabled());
    accept = false;
    info->click();
    EXPECT_EQ(storedUser(), QStringLiteral("<none>")) << "cancelled";
    accept = true;
    info->click();
    // Two titles for one stored file: the hook notes the title before it looks at accept, so the
    // cancelled try counts too.
    EXPECT_EQ(dialogTitles, QStringList({ "Project Info", "Project Info" }));
    EXPECT_EQ(dialogOwners.value(0), QStringLiteral("newFileFrame")) << "over the page that asked";
    EXPECT_EQ(storedUser(), QStringLiteral("Anna"));
    EXPECT_TRUE(titles.isEmpty());
}

TEST_F(InformationWindow, TheFileInfoButtonGivesTheAcceptedInformationToTheNewMeasurement)
{
    enterNewFilePage();
    ASSERT_NE(file->model(), nullptr);
    QAbstractButton* info = button("infoFileButton");
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isEnabled());
    info->click();
    EXPECT_EQ(dialogTitles, QStringList({ "Measurement Info" }));
    ASSERT_NE(file->model()->attrList(), nullptr);
    EXPECT_EQ(text(file->model()->attrList()->getString(0)), QStringLiteral("Anna"));
    // The measurement's information must not reach the project's file as well.
    EXPECT_EQ(storedUser(), QStringLiteral("<none>"));
}

TEST_F(InformationWindow, APanelInsideTurnsTheMenuAreaOffWhileEditingAndStoresTheProjectWhenLeft)
{
    auto model = std::make_unique<TqnSD::MsrDataModel>(u"SN-42", 0, false);
    // The panel below is given no project name, so this one decides that its information lands in
    // new/Smith.
    model->setProject(u"Smith");
    m_window->setMeasurement(std::move(model));
    m_window->show();
    auto* panel = new Field::MsrAttrFrame(m_window->centralWidget());
    panel->show();
    panel->setProjectInfo(FieldProjects::loadProjectInfoFile(QFileInfo(), FieldProjects::projectTemplatePath()), true);
    panel->editTmplButton->click();
    EXPECT_FALSE(m_window->form().menuStack->isEnabled());
    panel->cancelTmplButton->click();
    EXPECT_TRUE(m_window->form().menuStack->isEnabled());

    auto* first = qobject_cast<QLineEdit*>(panel->userFields->m_valueWidgets.value(0));
    ASSERT_NE(first, nullptr);
    first->setText(QStringLiteral("Anna"));
    // Text and answer must be in place before hide(): hiding opens the question at once, and the
    // fixture's default answer is Ok, not Yes.
    answer = Kit::MsgBox::Yes;
    panel->hide();
    EXPECT_EQ(titles, QStringList({ "Project Info Modified" }));
    EXPECT_EQ(storedUser(), QStringLiteral("Anna"));
    EXPECT_FALSE(panel->attrList()->isChanged()) << "the stored list counts as unmodified";
    // Deleted while the window still lives, which takes it out of its parent's children, so the
    // window does not delete it again.
    delete panel;
}

} // namespace window_information_test
} // namespace
