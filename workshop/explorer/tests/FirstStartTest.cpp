// A new user's first minutes, through the real widgets: the first-run wizard's projects
// location becomes the explorer's root, an explorer without a root says how to add one, and
// the settings page's Add... sets the administrator password and goes on to the folder chooser.

#include "ExplorerTestSupport.h"
#include "workshop/core/company/AdminPassword.h"
#include "workshop/core/company/PasswordDialog.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/core/settings/Keys.h"
#include "workshop/explorer/ExplorerFrame.h"
#include "workshop/explorer/ExplorerModels.h"
#include "workshop/explorer/ExplorerModuleEntry.h"
#include "workshop/explorer/ExplorerSettings.h"
#include "workshop/explorer/ExplorerSettingsPage.h"
#include "workshop/shell/FirstRunWizard.h"
#include "workshop/shell/SettingsDialog.h"
#include "workshop/shell/StandardHooks.h"
#include "workshop/shell/TracelonHost.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

#include <functional>
#include <string>
#include <vector>

using namespace ExplorerModule;
using ExplorerTest::qpath;

namespace {
namespace first_start_test {

// Answers the windows that run modally while the code under test waits in their loops: each
// time another window becomes the modal one, the next step runs on it. Steps press buttons
// through the event loop (queued), so that a window a press opens runs in the dialog's own
// loop, not inside this one's timer. The class names of the windows met are kept in order.
class ModalSteps {
public:
    using Step = std::function<void(QWidget* modal)>;

    explicit ModalSteps(std::vector<Step> steps)
        : m_steps(std::move(steps))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_timer.start(10);
    }

    bool done() const { return m_next == m_steps.size(); }
    std::vector<std::string> met;

private:
    void tick()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == m_active)
            return;
        m_active = modal;
        if (modal == nullptr || done())
            return;
        // On the next pass of the loop: a window whose loop is ending hands the screen back to
        // the one below before its own exec has returned to the code that waits on it.
        QTimer::singleShot(0, &m_timer, [this, seen = QPointer<QWidget>(modal)] {
            if (seen.isNull() || seen != QApplication::activeModalWidget()) {
                m_active = nullptr;
                return;
            }
            met.emplace_back(seen->metaObject()->className());
            m_steps[m_next++](seen);
        });
    }

    std::vector<Step> m_steps;
    size_t m_next = 0;
    QPointer<QWidget> m_active;
    QTimer m_timer;
};

void pressLater(QAbstractButton* button)
{
    ASSERT_NE(button, nullptr);
    QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
}

template <typename T> T* child(QWidget* parent, const char* name)
{
    return parent->findChild<T*>(QLatin1String(name));
}

QAction* action(ExplorerFrame& frame, const char* name)
{
    return frame.findChild<QAction*>(QLatin1String(name));
}

class FirstStart : public testing::Test {
protected:
    void SetUp() override
    {
        Workshop::HostSettings().clear();
        m_tmp = qpath(m_dir.path());
    }
    void TearDown() override { Workshop::HostSettings().clear(); }

    // The workshop's window with the explorer in place of its stub, its settings dialog the
    // standard one; no welcome or help pages (they have tests of their own).
    std::unique_ptr<Workshop::TracelonHost> makeWindow()
    {
        Workshop::WorkshopHooks hooks;
        hooks.showSettings = [](QWidget* parent) {
            if (auto* window = qobject_cast<Workshop::TracelonHost*>(parent))
                Workshop::runSettingsDialog(*window, {});
        };
        installExplorerModule(hooks);
        auto window = std::make_unique<Workshop::TracelonHost>(QString(), hooks);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }
    static ExplorerFrame& explorerOf(const Workshop::TracelonHost& window)
    {
        auto* frame = qobject_cast<ExplorerFrame*>(window.frameOf(Workshop::ModuleRole::Explorer));
        EXPECT_NE(frame, nullptr);
        return *frame;
    }

    // The settings page's Add...: the settings dialog opened on the explorer's page, its Add...
    // pressed, the administrator password answered by the step given.
    static ModalSteps::Step pressAddOnTheExplorerPage()
    {
        return [](QWidget* modal) {
            auto* page = modal->findChild<ExplorerSettingsPage*>();
            ASSERT_NE(page, nullptr) << modal->metaObject()->className();
            EXPECT_TRUE(page->isVisible()) << "the explorer's page is not the one shown";
            pressLater(page->addButton());
        };
    }
    static ModalSteps::Step setPassword(const QString& password)
    {
        return [password](QWidget* modal) {
            auto* dialog = qobject_cast<Workshop::PasswordDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            ASSERT_EQ(dialog->mode(), Workshop::PasswordDialog::Mode::Set);
            dialog->passwordEdit()->setText(password);
            dialog->repeatEdit()->setText(password);
            pressLater(child<QPushButton>(dialog, "okButton"));
        };
    }
    static ModalSteps::Step chooseFolder(const QString& folder)
    {
        return [folder](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
            // Nothing picked in the folder shown: the dialog answers that folder. (Picking it in
            // its parent's list would depend on when the dialog has read that folder.)
            dialog->setDirectory(folder);
            QMetaObject::invokeMethod(dialog, &QDialog::accept, Qt::QueuedConnection);
        };
    }
    static ModalSteps::Step pressSettings(const char* button, QStringList* listed)
    {
        return [button, listed](QWidget* modal) {
            auto* page = modal->findChild<ExplorerSettingsPage*>();
            ASSERT_NE(page, nullptr);
            *listed = page->rootFolders();
            pressLater(child<QPushButton>(modal, button));
        };
    }

    TqnTest::TempDir m_dir;
    QString m_tmp;
};

TEST_F(FirstStart, WizardsProjectsLocationIsTheFirstRootAndNewProjectWorksAtOnce)
{
    const QString projects = m_tmp + QStringLiteral("/Shop Projects");
    ASSERT_FALSE(QFileInfo::exists(projects));
    {
        Workshop::FirstRunWizard wizard(
            Workshop::SharedLocationSetters { [](const QString&) {}, [](const QString&) {} });
        wizard.show();
        auto* locations
            = qobject_cast<Workshop::FileLocationWizardPage*>(wizard.page(Workshop::FirstRunWizard::FileLocation));
        ASSERT_NE(locations, nullptr);
        auto* next = wizard.button(QWizard::NextButton);
        QTest::mouseClick(next, Qt::LeftButton);
        ASSERT_EQ(wizard.currentId(), Workshop::FirstRunWizard::FileLocation);
        locations->projectEdit()->clear();
        QTest::keyClicks(locations->projectEdit(), QDir::toNativeSeparators(projects));
        QTest::mouseClick(next, Qt::LeftButton);
        QTest::mouseClick(next, Qt::LeftButton);
        ASSERT_EQ(wizard.currentId(), Workshop::FirstRunWizard::Disclaimer);
        auto* accept = child<QRadioButton>(&wizard, "acceptRadio");
        ASSERT_NE(accept, nullptr);
        QTest::mouseClick(accept, Qt::LeftButton);
        QTest::mouseClick(wizard.button(QWizard::FinishButton), Qt::LeftButton);
        ASSERT_EQ(wizard.result(), QDialog::Accepted);
    }

    auto window = makeWindow();
    ExplorerFrame& explorer = explorerOf(*window);
    EXPECT_TRUE(QFileInfo(projects).isDir());
    ASSERT_EQ(explorer.rootCombo()->count(), 1);
    EXPECT_EQ(explorer.rootCombo()->itemData(0).toString(), projects);
    EXPECT_EQ(sharedRootFolders(), QStringList { projects });
    EXPECT_FALSE(explorer.showsNoRootsText());
    EXPECT_TRUE(explorer.projectView()->isVisible());
    EXPECT_TRUE(explorer.showsNoProjectsHint());
    QAction* newProject = action(explorer, "actionNewProject");
    ASSERT_NE(newProject, nullptr);
    ASSERT_TRUE(newProject->isEnabled());

    ModalSteps steps({ [](QWidget* modal) {
        auto* input = qobject_cast<QInputDialog*>(modal);
        ASSERT_NE(input, nullptr);
        input->setTextValue(QStringLiteral("Smith"));
        QMetaObject::invokeMethod(input, &QDialog::accept, Qt::QueuedConnection);
    } });
    newProject->trigger();
    EXPECT_TRUE(steps.done());
    EXPECT_TRUE(QFileInfo(projects + QStringLiteral("/Smith")).isDir());
    ASSERT_NE(explorer.projectModel(), nullptr);
    ASSERT_TRUE(ExplorerTest::processUntil([&] { return explorer.projectModel()->rowCount() == 1; }));
    EXPECT_EQ(explorer.currentProject(), QStringLiteral("Shop Projects/Smith/"));
    EXPECT_FALSE(explorer.showsNoProjectsHint());
    // A search that keeps nothing is not taken for an empty root.
    explorer.setSearchText(QStringLiteral("Jones"));
    EXPECT_EQ(explorer.projectModel()->rowCount(), 0);
    EXPECT_FALSE(explorer.showsNoProjectsHint());

    // The next start keeps the stored roots, also when the user has removed the first one.
    setSharedRootFolders({});
    window.reset();
    window = makeWindow();
    EXPECT_EQ(explorerOf(*window).rootCombo()->count(), 0);
}

TEST_F(FirstStart, WithoutARootTheExplorerSaysHowToAddOneUntilItIsAdded)
{
    auto window = makeWindow();
    ExplorerFrame& explorer = explorerOf(*window);
    EXPECT_TRUE(explorer.showsNoRootsText());
    ASSERT_NE(explorer.noRootsText(), nullptr);
    EXPECT_TRUE(explorer.noRootsText()->isVisible());
    EXPECT_TRUE(explorer.noRootsText()->text().contains(QStringLiteral("root folder")));
    EXPECT_FALSE(explorer.projectView()->isVisible());
    EXPECT_FALSE(action(explorer, "actionNewProject")->isEnabled());

    // Its button opens the settings on the explorer's page; Add... with no password stored asks
    // for a new one, then the folder chooser opens at once.
    const QString root = m_tmp + QStringLiteral("/Jobs");
    ASSERT_TRUE(QDir().mkpath(root));
    QStringList listed;
    ModalSteps steps({ pressAddOnTheExplorerPage(), setPassword(QStringLiteral("s3cret")), chooseFolder(root),
        pressSettings("okButton", &listed) });
    auto* open = child<QPushButton>(&explorer, "openSettingsButton");
    ASSERT_NE(open, nullptr);
    ASSERT_TRUE(open->isVisible());
    QTest::mouseClick(open, Qt::LeftButton);

    EXPECT_TRUE(steps.done());
    EXPECT_EQ(steps.met,
        (std::vector<std::string> {
            "Workshop::SettingsDialog", "Workshop::PasswordDialog", "QFileDialog", "Workshop::SettingsDialog" }));
    EXPECT_EQ(listed, QStringList { root });
    EXPECT_TRUE(Workshop::verifyAdminPassword(QStringLiteral("s3cret"), Workshop::storedAdminPasswordHash()));
    EXPECT_EQ(sharedRootFolders(), QStringList { root });
    EXPECT_FALSE(explorer.showsNoRootsText());
    EXPECT_FALSE(explorer.noRootsText()->isVisible());
    EXPECT_TRUE(explorer.projectView()->isVisible());
    EXPECT_TRUE(action(explorer, "actionNewProject")->isEnabled());
}

TEST_F(FirstStart, ACancelledPasswordAddsNothingAndOpensNoChooser)
{
    auto window = makeWindow();
    QStringList listed { QStringLiteral("not read") };
    ModalSteps steps({ pressAddOnTheExplorerPage(),
        [](QWidget* modal) {
            ASSERT_NE(qobject_cast<Workshop::PasswordDialog*>(modal), nullptr);
            pressLater(child<QPushButton>(modal, "cancelButton"));
        },
        pressSettings("okButton", &listed) });
    QTest::mouseClick(window->settingsButton(), Qt::LeftButton);

    EXPECT_TRUE(steps.done());
    EXPECT_EQ(steps.met,
        (std::vector<std::string> {
            "Workshop::SettingsDialog", "Workshop::PasswordDialog", "Workshop::SettingsDialog" }));
    EXPECT_TRUE(listed.isEmpty());
    EXPECT_TRUE(Workshop::storedAdminPasswordHash().isEmpty());
    EXPECT_TRUE(sharedRootFolders().isEmpty());
    EXPECT_TRUE(explorerOf(*window).showsNoRootsText());
}

} // namespace first_start_test
} // namespace
