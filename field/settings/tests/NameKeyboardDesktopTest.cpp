// The name keyboard of the field program's name dialogs (Create Sketch, Save File As) on a desktop
// with a window manager (openbox, on the test's display for the test alone), in the program's
// style and font, over a main window at the device's screen sizes: a tap on the name opens the
// keyboard on top, inside the screen, clear of the name and of the dialog's buttons, with every
// key labelled; a name typed on it is the dialog's and a tap on OK goes to OK. With
// TQN_SCREENSHOT_DIR set, the screen is saved there for a look.

#include "projects/SaveDialogs.h"
#include "settings/NewSketchDlg.h"

#include "core/ProcessState.h"
#include "kit/Keyboards.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "kit/TracelonApp.h"
#include "kit/TracelonStyle.h"
#include "kit/tests/PanelFit.h"
#include "sketch/CompositeCurve2D.h"
#include "sketch/Sketch.h"
#include "testsupport/DisplayTests.h"
#include "testsupport/WindowManager.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtCore/QTranslator>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {
namespace name_keyboard_desktop_test {

// Writes a rectangle for the failure messages as position and size, so QRect(10, 20, 300, 48)
// reads "10,20 300x48".
std::string text(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x"
        + std::to_string(r.height());
}

// Gives the widget's place in screen coordinates. geometry() would be relative to the parent, and
// could not be compared with the keyboard, which is a window of its own.
QRect globalRect(const QWidget& widget)
{
    return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
}

// A tap where the screen shows the widget's centre: it goes to whatever the X server has on top
// there, as a finger's does, once the window manager has put the widget's window where it shows
// it (the widget or an on-screen keyboard over it is there). What it reached.
QWidget* tapOver(QWidget* widget)
{
    // Worked out anew at each call, since the window manager may still move the window while the
    // wait below runs.
    const auto centre = [widget] { return widget->mapToGlobal(widget->rect().center()); };
    // Either answer ends the wait: the widget itself is on top, or a keyboard window lies over it.
    // The second case is let through so that a covered widget shows up as a tap that went
    // elsewhere and not as a timeout.
    const auto shown = [&] {
        const QWidget* there = QApplication::widgetAt(centre());
        return there && (there == widget || qobject_cast<const Kit::KeyboardBase*>(there->window()));
    };
    (void)QTest::qWaitFor(shown, 5000);
    // The wait's result is dropped on purpose. After five seconds without success the tap is made
    // all the same, and the caller judges it by the widget returned.
    const QPoint at = centre();
    QWidget* reached = QApplication::widgetAt(at);
    // widgetAt() is null where no widget of this program is on top. Nothing is clicked then and
    // the caller gets null.
    if (reached)
        QTest::mouseClick(reached, Qt::LeftButton, {}, reached->mapFromGlobal(at));
    return reached;
}

// A closed rectangle, 2400 by 650, for the Create Sketch dialog. It must have a contour, because
// that dialog disables OK for an empty sketch.
std::unique_ptr<Tqn::Sketch> aTop()
{
    auto sketch = std::make_unique<Tqn::Sketch>();
    const std::vector<Tqn::Point2D> corners { { 0, 0 }, { 2400, 0 }, { 2400, 650 }, { 0, 650 } };
    sketch->addContour("top", Tqn::CompositeCurve2D::polyline(corners, true));
    return sketch;
}

// One dialog under test. The field and ok functions cast the QDialog down to the type that make
// built, without a check, so they may be given only a dialog from the same row.
struct NameDialog {
    const char* name;
    std::function<std::unique_ptr<QDialog>(QWidget* parent)> make;
    std::function<Kit::LineEdit*(QDialog&)> field;
    std::function<QPushButton*(QDialog&)> ok;
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of NameDialog.
// A failing test then prints the row's name and not the bytes of the struct.
void PrintTo(const NameDialog& row, std::ostream* out)
{
    *out << row.name;
}

const NameDialog kDialogs[] = {
    { "CreateSketch",
        [](QWidget* parent) -> std::unique_ptr<QDialog> {
            // The name check accepts whatever it is given and both sketch options get the same
            // closed shape, so the dialog has no reason of its own to refuse OK.
            return std::make_unique<Field::NewSketchDlg>(
                "Sketch 1", [](const std::string&) { return true; }, [](bool) { return aTop(); }, parent);
        },
        [](QDialog& d) { return static_cast<Field::NewSketchDlg&>(d).nameEdit; },
        [](QDialog& d) { return static_cast<Field::NewSketchDlg&>(d).okButton; } },
    { "SaveFileAs",
        [](QWidget* parent) -> std::unique_ptr<QDialog> {
            // "Kitchen" is the folder that SetUp makes under projects/new, so the fixture's device
            // folders have to be set before this runs.
            auto dialog = std::make_unique<FieldProjects::SaveAsDlg>(parent);
            dialog->selectProject(QStringLiteral("Kitchen"));
            return dialog;
        },
        [](QDialog& d) { return static_cast<FieldProjects::SaveAsDlg&>(d).fileNameEdit; },
        [](QDialog& d) { return static_cast<FieldProjects::SaveAsDlg&>(d).okButton; } },
};

// The size asked of the main window, not of the display. The display may be larger, and the test
// narrows its bounds to the main window.
struct Screen {
    const char* name;
    QSize size;
};

void PrintTo(const Screen& screen, std::ostream* out)
{
    *out << screen.name;
}

// Gives each test a window manager, a device folder and the program's look, and puts the
// application's style, font and hooks back afterwards, since these are shared by the whole test
// process.
class NameKeyboardOnADesktop : public testing::TestWithParam<std::tuple<NameDialog, Screen>> {
protected:
    void SetUp() override
    {
        TQN_NEEDS_X_SERVER("needs an X display (the display tests run under Xvfb)");
        const QString openbox = TqnTest::openboxProgram();
        TQN_DISPLAY_TEST_NEEDS(!openbox.isEmpty(),
            "openbox is not installed (Debian package openbox): no window manager to stack the windows");
        // A failed ASSERT ends SetUp here and skips the test's body, but TearDown still runs, so
        // TearDown has to cope with a fixture that is only partly set up.
        ASSERT_TRUE(m_cache.isValid());
        m_windowManager = std::make_unique<TqnTest::WindowManager>(openbox, m_cache.path());
        ASSERT_TRUE(m_windowManager->started()) << "openbox did not start";
        ASSERT_TRUE(TqnTest::WindowManager::framesWindows()) << "openbox frames no window";
        // A device of the test's own, with a project that Save File As offers.
        ASSERT_TRUE(m_device.isValid());
        // The two paths are captured by value below, because the functions handed over are called
        // after SetUp has returned.
        const QString projects = m_device.filePath(QStringLiteral("projects"));
        const QString settings = m_device.filePath(QStringLiteral("settings"));
        ASSERT_TRUE(QDir().mkpath(projects + QStringLiteral("/new/Kitchen")));
        ASSERT_TRUE(QDir().mkpath(settings));
        FieldCore::setDeviceBaseFolders({ [projects] { return projects; }, [settings] { return settings; } });
        // The field program's look: its style, and the font its language brings.
        m_style = QApplication::style()->name();
        // Style and font are both noted before they are replaced. The style is kept by name
        // because QApplication deletes the old style object when a new one is set, which would
        // leave a pointer dangling.
        m_font = QApplication::font();
        QApplication::setStyle(new Kit::TracelonStyle);
        ASSERT_TRUE(Kit::TracelonApplication::installLanguage(m_translator, QStringLiteral("English")));
        // A message box is answered with OK at once and its text kept, for example "title:
        // message". Without this a box would run its own modal loop and the test would hang in it.
        Kit::MsgBox::setExecHook([this](Kit::MsgBox& box) {
            m_boxes.push_back(box.windowTitle().toStdString() + ": " + box.textLabel->text().toStdString());
            return int(Kit::MsgBox::Ok);
        });
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it has to go before the fixture does.
        Kit::MsgBox::setExecHook({});
        Kit::resetSharedPanels();
        FieldCore::resetProcessState();
        // Empty when SetUp stopped before the style was changed, and then there is nothing to put
        // back.
        if (!m_style.isEmpty())
            QApplication::setStyle(m_style);
        // Needs no such check: a default constructed QFont already holds the application's font,
        // so an early stop in SetUp puts back the same one.
        QApplication::setFont(m_font);
        // Stopped last, so that the shared keyboards are reset while their window manager still
        // runs.
        m_windowManager.reset();
    }

    QTemporaryDir m_cache;
    QTemporaryDir m_device;
    std::unique_ptr<TqnTest::WindowManager> m_windowManager;
    QTranslator m_translator;
    QString m_style;
    QFont m_font;
    // What the message boxes said, in order. The test expects none.
    std::vector<std::string> m_boxes;
};

// exec() blocks until the dialog closes, so the whole scenario runs from a timer inside exec()'s
// event loop. Each way out of the timer's function has to leave the dialog closed, or exec() would
// not return.
TEST_P(NameKeyboardOnADesktop, LeavesTheNameAndTheButtonsFreeAndOkTakesTheTap)
{
    const auto& [row, screen] = GetParam();
    QMainWindow main;
    main.resize(screen.size);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main, 20000));
    const std::unique_ptr<QDialog> dialog = row.make(&main);
    // Filled in by the timer's function and checked after exec() has returned. The starting values
    // stand for "did not get that far".
    bool shown = false, onTop = false;
    int okClicks = 0;
    std::string tapped, tappedField;
    QString typed;
    std::vector<std::string> covered, faults;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The first ticks can come before exec() has made the dialog modal. They return here and
        // the next one, 10 ms later, looks again.
        if (QApplication::activeModalWidget() != dialog.get())
            return;
        // The waits below process events, so a timer left running would enter this function a
        // second time in the middle of the first.
        poll.stop();
        if (!QTest::qWaitForWindowActive(dialog.get(), 20000))
            return dialog->reject();
        Kit::LineEdit* edit = row.field(*dialog);
        const QWidget* first = tapOver(edit);
        tappedField = first == edit ? "the name" : first ? first->metaObject()->className() : "nothing";
        Kit::KeyboardBase* panel = nullptr;
        shown = QTest::qWaitFor(
                    [&] {
                        // Which of the two shared keyboards to expect depends on the field: input
                        // kind 8 has KeyboardAllDlg, the others KeyboardDlg. It is looked up on
                        // each try, as there may be no instance before the tap.
                        panel = edit->m_inputKind == 8
                            ? static_cast<Kit::KeyboardBase*>(Kit::KeyboardAllDlg::instance())
                            : Kit::KeyboardDlg::instance();
                        // The keyboard is shared between fields, so being visible is not enough:
                        // it must be serving this one.
                        return panel && panel->isVisible() && panel->lineEdit() == edit;
                    },
                    20000)
            && QTest::qWaitForWindowExposed(panel, 20000);
        if (!shown)
            return dialog->reject();
        // Being visible does not mean being on top, as the window manager decides the stacking.
        // The widget at the keyboard's centre has to belong to the keyboard's window.
        onTop = QTest::qWaitFor(
            [&] {
                const QWidget* at = QApplication::widgetAt(panel->frameGeometry().center());
                return at && at->window() == panel;
            },
            5000);
        QCoreApplication::processEvents();
        // The part of the display that the main window covers. On a larger display the keyboard
        // must still fit the small window's frame, as it would have to on a device of that size.
        const QRect area = QGuiApplication::primaryScreen()->geometry() & main.frameGeometry();
        const QRect keys = panel->frameGeometry();
        faults = KitTest::panelFaults(*panel, area);
        if (!area.contains(dialog->frameGeometry()))
            faults.push_back("the dialog at " + text(dialog->frameGeometry()) + " leaves " + text(area));
        if (keys.intersects(globalRect(*edit)))
            covered.push_back("the name at " + text(globalRect(*edit)));
        // findChildren() also goes into child windows and finds hidden buttons. Only visible
        // buttons in the dialog's own window count, because the others cannot be tapped there.
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
            if (button->window() == dialog.get() && button->isVisibleTo(dialog.get())
                && keys.intersects(globalRect(*button)))
                covered.push_back(button->objectName().toStdString() + " at " + text(globalRect(*button)));
        }
        // Added only when something is covered, since an empty list is what passes.
        if (!covered.empty())
            covered.insert(covered.begin(), "under the keyboard at " + text(keys) + ":");
        // Taken before typing, with keyboard and dialog both up. One file is
        // field-name-keyboard-CreateSketch-Screen800x600.png.
        const QString shots = qEnvironmentVariable("TQN_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            QGuiApplication::primaryScreen()
                ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                .save(shots + QStringLiteral("/field-name-keyboard-") + QLatin1String(row.name) + QLatin1Char('-')
                    + QLatin1String(screen.name) + QStringLiteral(".png"));
        // The four keys spell "top8". Create Sketch opens with "Sketch 1" in the field, so the
        // result expected below also means that typing replaces the name offered and does not add
        // to it.
        for (const char* key : { "tButton", "oButton", "pButton", "eightButton" })
            QTest::mouseClick(panel->key(key), Qt::LeftButton);
        typed = edit->text();
        QPushButton* ok = row.ok(*dialog);
        // Has to exist before the tap, or the click would be missed.
        QSignalSpy clicks(ok, &QAbstractButton::clicked);
        // Goes through the screen and not straight to the button, so a keyboard lying over OK
        // would take the tap and its key would be named in the failure.
        const QWidget* hit = tapOver(ok);
        tapped = hit == ok ? "ok" : hit ? hit->objectName().toStdString() : "nothing";
        okClicks = int(clicks.count());
        // An accepted dialog is already hidden. One still open is rejected so that exec() returns,
        // and the result checked at the end then fails.
        if (dialog->isVisible())
            dialog->reject();
    });
    poll.start();
    (void)dialog->exec();
    poll.stop();
    // Comes first and ends the test, because without a keyboard the values below were never
    // measured.
    ASSERT_TRUE(shown) << "no keyboard came up; the tap on the name reached " << tappedField;
    EXPECT_TRUE(onTop);
    EXPECT_TRUE(covered.empty()) << KitTest::describe(covered);
    EXPECT_TRUE(faults.empty()) << KitTest::describe(faults);
    EXPECT_EQ(typed, QStringLiteral("top8"));
    EXPECT_EQ(tapped, "ok");
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(m_boxes.empty()) << m_boxes.front();
}

// Two dialogs by two sizes make four tests.
INSTANTIATE_TEST_SUITE_P(Dialogs, NameKeyboardOnADesktop,
    testing::Combine(testing::ValuesIn(kDialogs),
        testing::Values(Screen { "Screen800x600", QSize(800, 600) }, Screen { "Screen1024x768", QSize(1024, 768) })),
    [](const testing::TestParamInfo<std::tuple<NameDialog, Screen>>& row) {
        // GoogleTest allows only letters, digits and underscores here, as in
        // CreateSketch_Screen800x600.
        return std::string(std::get<0>(row.param).name) + "_" + std::get<1>(row.param).name;
    });

} // namespace name_keyboard_desktop_test
} // namespace
