// The pen editor's keyboards on a desktop with a window manager (openbox, on the test's display
// for the test alone), opened as a user opens them: the window on the real device host, its Setup
// page, New Pen, a tap on the name or on the minimum radius. Where the panel and the editor
// overlap, the panel is on top, where the window manager had stacked it below the editor.

#include "manager/SetupFrame.h"
#include "manager/TracelonConfig.h"
#include "manager/calibration/EditUserPenDlg.h"
#include "manager/tests/ManagerDesktop.h"
#include "manager/tests/ScriptedHost.h"
#include "network/EditProfileCifsDlg.h"

#include "devicehost/config/AppNetProfile.h"
#include "kit/Keyboards.h"
#include "kit/KeypadDlg.h"
#include "kit/LineEdit.h"
#include "kit/tests/KitHostSupport.h"
#include "kit/tests/PanelFit.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"
#include "packages/UpdateFrame.h"
#include "packages/tests/FakePackages.h"
#include "testsupport/DisplayTests.h"
#include "testsupport/WindowManager.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

namespace {
namespace pen_keyboard_test {

using Manager::EditUserPenDlg;
using ManagerTest::PrintTo;

// Both members are functions because neither widget exists yet when the row is built: the editor
// is created by the Setup page and passed in later, and the panel is asked for after the tap.
struct PanelRow {
    // Also the test's name suffix and part of the screenshot's file name, so letters and digits
    // without spaces.
    const char* name;
    std::function<Kit::LineEdit*(EditUserPenDlg&)> field;
    std::function<QDialog*()> panel; // the shared panel that the field opens
};

// Adds nothing to its base: it gives the plain test below its own suite name and both
// parameterized fixtures a common parent.
class PenEditorOnADesktop : public ManagerTest::ManagerOnADesktop { };

class PenEditorPanels : public PenEditorOnADesktop, public testing::WithParamInterface<PanelRow> { };

// The editor runs modally inside the combo box's index change, so the checks are made in a
// callback and their results kept in locals. The assertions wait until the editor has closed: an
// ASSERT inside the callback would leave just the callback, with the editor still open and the
// test hanging.
TEST_P(PenEditorPanels, OpenOverTheEditor)
{
    const PanelRow& row = GetParam();
    startHost("wait 10\n");
    Manager::ManagerHooks hooks;
    // Fakes for the update page: packages come from FakePackages, and a reboot request is recorded
    // in the fixture's m_reboots. The fixture outlives the window, so capturing this holds.
    hooks.packageManager = [] { return std::make_unique<PackagesTest::FakePackages>(); };
    hooks.rebooter = [this] { return std::make_unique<PackagesTest::RecordingRebooter>(m_reboots); };
    Manager::TracelonConfig w(m_proxies.get(), nullptr, std::move(hooks));
    w.form().updateFrame->chooseFolder = [] { return QString(); };
    w.show();
    // 20000 ms is an upper limit; the wait returns as soon as the window manager has activated the
    // window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w, 20000));
    w.findChild<QPushButton*>(QStringLiteral("setupButton"))->click();
    auto* setup = w.findChild<Manager::SetupFrame*>();
    ASSERT_NE(setup, nullptr);
    // These starting values are what a callback that did not run leaves behind, so the first
    // ASSERT below then fails.
    bool shown = false, overlap = false, onTop = false;
    std::string atPoint;
    std::vector<std::string> faults;
    // Set up before the editor opens, since the call that opens it does not return until it
    // closes. The timer is owned by edit, which must stay in scope: dropping it would end the
    // watch.
    const auto edit = ManagerTest::whenShown<EditUserPenDlg>([&](EditUserPenDlg& editor) {
        shown = QTest::qWaitForWindowActive(&editor, 20000);
        QTest::mouseClick(row.field(editor), Qt::LeftButton);
        QDialog* panel = row.panel();
        if (shown && panel && QTest::qWaitForWindowExposed(panel, 20000)) {
            // Both rectangles are in screen coordinates with the window frames included. A panel
            // at (0,300) sized 800x300 and an editor at (100,100) sized 600x400 share (100,300)
            // sized 600x200, whose centre (399,399) is the point probed below.
            const QRect both = panel->frameGeometry() & editor.frameGeometry();
            overlap = !both.isEmpty();
            // What the screen shows there, as the X server stacks the windows.
            const auto top = [&] {
                // The widget found is usually a key or a label inside a window, so its top-level
                // window is compared. Null means that no widget of this process is there.
                const QWidget* at = QApplication::widgetAt(both.center());
                return at ? at->window() : nullptr;
            };
            // Restacking happens in another process and takes a moment, hence the polling for up
            // to 5 seconds. Without an overlap the centre means nothing, so the wait is skipped.
            onTop = overlap && QTest::qWaitFor([&] { return top() == panel; }, 5000);
            const QWidget* seen = top();
            atPoint = seen ? seen->metaObject()->className() : "nothing";
            faults = KitTest::panelFaults(*panel, screenArea(w));
            // The whole screen as the X server shows it, for a look.
            const QString folder = qEnvironmentVariable("TQN_SCREENSHOT_DIR");
            // Written only when the variable names a folder, for instance
            // pen-editor-KeypadOfTheMinimumRadius.png.
            if (!folder.isEmpty())
                QGuiApplication::primaryScreen()->grabWindow(0).save(
                    folder + QStringLiteral("/pen-editor-") + QLatin1String(row.name) + QStringLiteral(".png"));
            // The panel is a shared instance that outlasts this editor, so it is put away before
            // the editor closes.
            panel->hide();
        }
        // Outside the condition on purpose: the editor must close on failure too, or the index
        // change below would not return.
        editor.cancelButton->click();
    });
    // The last entry is New Pen. Choosing it opens the editor, and the callback above runs during
    // this call.
    setup->penCombo->setCurrentIndex(setup->penCombo->count() - 1);
    ASSERT_TRUE(shown) << "the pen editor came up active";
    // Also fails when the panel did not come up, because overlap is set only once the panel is
    // exposed.
    ASSERT_TRUE(overlap) << "the panel stands over part of the editor";
    EXPECT_TRUE(onTop) << "on top there: " << atPoint;
    EXPECT_TRUE(faults.empty()) << KitTest::describe(faults);
}

// A minimum radius with decimals typed on the pen editor's keypad, as a templater without a
// keyboard types it: the field tapped, its keys tapped, Enter, OK. The device stores the value.
TEST_F(PenEditorOnADesktop, ADecimalTypedOnTheKeypadIsStored)
{
    startHost("wait 10\n");
    Manager::ManagerHooks hooks;
    hooks.packageManager = [] { return std::make_unique<PackagesTest::FakePackages>(); };
    hooks.rebooter = [this] { return std::make_unique<PackagesTest::RecordingRebooter>(m_reboots); };
    Manager::TracelonConfig w(m_proxies.get(), nullptr, std::move(hooks));
    w.form().updateFrame->chooseFolder = [] { return QString(); };
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w, 20000));
    w.findChild<QPushButton*>(QStringLiteral("setupButton"))->click();
    auto* setup = w.findChild<Manager::SetupFrame*>();
    ASSERT_NE(setup, nullptr);
    std::string typed;
    std::vector<std::string> greyed;
    const auto edit = ManagerTest::whenShown<EditUserPenDlg>([&](EditUserPenDlg& editor) {
        // Each early way out cancels the editor so that the modal loop ends; typed stays empty and
        // the comparison with 337.45 reports the failure.
        if (!QTest::qWaitForWindowActive(&editor, 20000))
            return editor.cancelButton->click();
        Kit::LineEdit* radius = editor.valueEdits[EditUserPenDlg::Offset];
        // A tap as a finger makes it: the pointer drifts from x 20 to x 22 between press and
        // release, at half the field's height, and must still open the keypad.
        QTest::mousePress(radius, Qt::LeftButton, {}, QPoint(20, radius->height() / 2));
        QTest::mouseMove(radius, QPoint(22, radius->height() / 2));
        QTest::mouseRelease(radius, Qt::LeftButton, {}, QPoint(22, radius->height() / 2));
        Kit::KeypadDlg* pad = Kit::KeypadDlg::instance();
        if (!pad || !QTest::qWaitForWindowExposed(pad, 20000))
            return editor.cancelButton->click();
        // The keys in order give 3, 3, 7, the point, 4, 5. A disabled key is noted by name, since
        // a click on it enters nothing and the text alone would not say which key was refused.
        for (const char* key :
            { "threeButton", "threeButton", "sevenButton", "periodButton", "fourButton", "fiveButton" }) {
            QPushButton* button = pad->key(key);
            if (!button->isEnabled())
                greyed.push_back(key);
            QTest::mouseClick(button, Qt::LeftButton);
        }
        // Read while the keypad is still open, so this is the text as the keys left it, before
        // Enter or OK can reformat it.
        typed = radius->text().toStdString();
        QTest::mouseClick(pad->key("enterButton"), Qt::LeftButton);
        QTest::mouseClick(editor.okButton, Qt::LeftButton);
    });
    // The first pen is edited, which is why entry 0 of the stored list is checked at the end.
    setup->penCombo->setCurrentIndex(0);
    setup->editPenButton->click();
    // The message is built only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(greyed.empty()) << "greyed: " << greyed.front();
    EXPECT_EQ(typed, "337.45");
    // Read from the disk and not through the proxies, to prove that the value reached the file. A
    // file that cannot be opened gives empty bytes.
    std::ifstream in(dataFile("Tracelon.tqn8Cal"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::unique_ptr<TqnSD::MsrCalib> stored(
        TqnSD::MsrCalib::fromBytes(QByteArray(bytes.data(), qsizetype(bytes.size()))));
    ASSERT_NE(stored, nullptr) << "nothing stored";
    ASSERT_GT(stored->penList().count(), 0);
    // Tight enough to catch a lost decimal: 337.4 or 337 would fail.
    EXPECT_NEAR(stored->penList()[0].offset(), 337.45, 1e-9);
}

// The last function names the tests after their rows, as in
// Fields/PenEditorPanels.OpenOverTheEditor/LetterKeyboardOfTheName.
INSTANTIATE_TEST_SUITE_P(Fields, PenEditorPanels,
    testing::Values(PanelRow { "LetterKeyboardOfTheName", [](EditUserPenDlg& e) { return e.nameEdit; },
                        []() -> QDialog* { return Kit::KeyboardDlg::instance(); } },
        PanelRow { "KeypadOfTheMinimumRadius", [](EditUserPenDlg& e) { return e.valueEdits[EditUserPenDlg::Offset]; },
            []() -> QDialog* { return Kit::KeypadDlg::instance(); } }),
    [](const testing::TestParamInfo<PanelRow>& row) { return std::string(row.param.name); });

// The share profile editor's keyboards over the manager's window: the folder's (with its slash
// key) and the login's (the full keyboard).
struct ProfilePanelRow {
    const char* name;
    std::function<Kit::LineEdit*(Manager::EditProfileCifsDlg&)> field;
    std::function<QDialog*()> panel;
};

class ProfileEditorPanels : public PenEditorOnADesktop, public testing::WithParamInterface<ProfilePanelRow> { };

// The profile editor is built directly over the window, without a walk through the pages, and run
// by exec(); the callback looks at the panel meanwhile.
TEST_P(ProfileEditorPanels, FitTheScreenWithEveryKeyLabelled)
{
    const ProfilePanelRow& row = GetParam();
    startHost("wait 10\n");
    Manager::ManagerHooks hooks;
    hooks.packageManager = [] { return std::make_unique<PackagesTest::FakePackages>(); };
    hooks.rebooter = [this] { return std::make_unique<PackagesTest::RecordingRebooter>(m_reboots); };
    Manager::TracelonConfig w(m_proxies.get(), nullptr, std::move(hooks));
    w.form().updateFrame->chooseFolder = [] { return QString(); };
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w, 20000));
    // With an empty list, -1 names no existing profile. The editor gets a pointer to the list, so
    // the list is declared first and destroyed after it.
    TqnSD::AppNetProfileList none;
    // On the stack although it has a parent: declared after the window, it is destroyed first, so
    // the parent does not delete it.
    Manager::EditProfileCifsDlg editor(&w, m_proxies.get(), &none, -1);
    bool shown = false;
    std::vector<std::string> faults;
    const auto look = ManagerTest::whenShown<Manager::EditProfileCifsDlg>([&](Manager::EditProfileCifsDlg& dialog) {
        if (QTest::qWaitForWindowActive(&dialog, 20000)) {
            QTest::mouseClick(row.field(dialog), Qt::LeftButton);
            QDialog* panel = row.panel();
            // Here shown stands for the panel, not for the editor as in the pen test.
            shown = panel && QTest::qWaitForWindowExposed(panel, 20000);
            if (shown) {
                // Lets pending layout and paint events run before the panel is measured.
                QCoreApplication::processEvents();
                faults = KitTest::panelFaults(*panel, screenArea(w));
                const QString folder = qEnvironmentVariable("TQN_SCREENSHOT_DIR");
                if (!folder.isEmpty())
                    QGuiApplication::primaryScreen()->grabWindow(0).save(
                        folder + QStringLiteral("/profile-editor-") + QLatin1String(row.name) + QStringLiteral(".png"));
                panel->hide();
            }
        }
        // Reached on each path, so that exec() returns even when no panel came up.
        dialog.reject();
    });
    (void)editor.exec();
    // Checked first, because faults is also empty when no panel was examined.
    ASSERT_TRUE(shown) << "no panel came up";
    EXPECT_TRUE(faults.empty()) << KitTest::describe(faults);
}

// The two fields open different panels: KeyboardDlg for the folder and KeyboardAllDlg for the
// login.
INSTANTIATE_TEST_SUITE_P(Fields, ProfileEditorPanels,
    testing::Values(ProfilePanelRow { "KeyboardWithTheSlashOfTheFolder",
                        [](Manager::EditProfileCifsDlg& e) { return e.directoryEdit; },
                        []() -> QDialog* { return Kit::KeyboardDlg::instance(); } },
        ProfilePanelRow { "FullKeyboardOfTheLogin", [](Manager::EditProfileCifsDlg& e) { return e.loginEdit; },
            []() -> QDialog* { return Kit::KeyboardAllDlg::instance(); } }),
    [](const testing::TestParamInfo<ProfilePanelRow>& row) { return std::string(row.param.name); });

} // namespace pen_keyboard_test
} // namespace
