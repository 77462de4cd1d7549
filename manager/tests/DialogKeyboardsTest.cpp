// Every dialog of the device manager whose fields open an on-screen keyboard, opened the way a
// dealer opens it, in the manager's look, over the manager's window at the device's screen sizes
// (800 x 600 and 1024 x 768) on a desktop with a window manager. For each field: a tap opens the
// keyboard on top, inside the screen, clear of the field it types into and of the dialog's
// buttons; a word typed on its keys is the field's; a tap on Ok goes where the screen shows Ok
// (the button, not a key lying over it). The dialog's form shows its fields and labels whole at
// the touch font. With TQN_SCREENSHOT_DIR set, the screen is saved there
// for a look, with the keyboard open.

#include "manager/AboutFrame.h"
#include "manager/SetupFrame.h"
#include "manager/TracelonConfig.h"
#include "manager/calibration/CalibrationDlg.h"
#include "manager/tests/ManagerDesktop.h"
#include "manager/tests/ProgramLook.h"
#include "network/NetworkFrame.h"

#include "kit/IndexDlg.h"
#include "kit/Keyboards.h"
#include "kit/LineEdit.h"
#include "kit/PromptDlg.h"
#include "kit/tests/KitTestSupport.h"
#include "kit/tests/PanelFit.h"

#include <gtest/gtest.h>

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {
namespace dialog_keyboards_test {

using Manager::TracelonConfig;
using ManagerTest::ProgramLook;

std::string text(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x"
        + std::to_string(r.height());
}

QRect globalRect(const QWidget& widget)
{
    return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
}

// A tap where the screen shows the widget's centre: it goes to whatever the X server has on top
// there, as a finger's does, once the window manager has put the widget's window where it shows
// it (the widget or an on-screen keyboard over it is there). What it reached.
QWidget* tapOver(QWidget* widget)
{
    const auto centre = [widget] { return widget->mapToGlobal(widget->rect().center()); };
    const auto shown = [&] {
        const QWidget* there = QApplication::widgetAt(centre());
        return there && (there == widget || qobject_cast<const Kit::KeyboardBase*>(there->window()));
    };
    (void)QTest::qWaitFor(shown, 5000);
    const QPoint at = centre();
    QWidget* reached = QApplication::widgetAt(at);
    if (reached)
        QTest::mouseClick(reached, Qt::LeftButton, {}, reached->mapFromGlobal(at));
    return reached;
}

std::string nameOf(const QWidget* widget)
{
    if (!widget)
        return "nothing";
    const std::string name = widget->objectName().toStdString();
    return std::string(widget->window()->metaObject()->className()) + " " + (name.empty() ? "(unnamed)" : name);
}

// What the dialog's form cuts at the touch font: a field narrower than ten letters, a label lower
// or narrower than its text asks (a note of two lines squeezed into one).
std::vector<std::string> formFaults(const QDialog& dialog)
{
    std::vector<std::string> faults;
    for (const Kit::LineEdit* edit : dialog.findChildren<Kit::LineEdit*>()) {
        const int least = 10 * edit->fontMetrics().averageCharWidth();
        if (edit->isVisibleTo(&dialog) && edit->width() < least)
            faults.push_back(edit->objectName().toStdString() + " is " + std::to_string(edit->width())
                + " px wide, less than ten letters (" + std::to_string(least) + " px)");
    }
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&dialog) || label->text().isEmpty())
            continue;
        const int height
            = label->hasHeightForWidth() ? label->heightForWidth(label->width()) : label->minimumSizeHint().height();
        if (label->height() < height || (!label->wordWrap() && label->width() < label->minimumSizeHint().width()))
            faults.push_back("\"" + label->text().toStdString() + "\" is " + std::to_string(label->width()) + " x "
                + std::to_string(label->height()) + ", asks " + std::to_string(label->minimumSizeHint().width()) + " x "
                + std::to_string(height));
    }
    return faults;
}

class DialogKeyboards;

// A dialog as a dealer reaches it from the shown window, and what its fields need so that Ok
// takes them.
struct Opening {
    const char* name;
    const char* className; // the dialog's object name
    // Opens the dialog from the window; returns when it has closed.
    std::function<void(DialogKeyboards&, TracelonConfig&)> open;
    // Before the tap on the field: the other fields filled so that Ok takes them, the field shown.
    std::function<void(QDialog&)> prepare;
    const char* ok; // the button that takes the text; none: the keyboard's Done does
    bool okCloses = true; // the tap on its button accepts it
    bool opensAtOnce = false; // its keyboard opens with it, without a tap on the field
    // Opened from another dialog by a button of that one (its object name, the button's).
    const char* via = nullptr;
    const char* viaButton = nullptr;
    bool doneFirst = false; // its button takes the text once the keyboard's Done has ended it
};

struct FieldRow {
    const Opening* dialog;
    const char* field;
};

void PrintTo(const FieldRow& row, std::ostream* out)
{
    *out << row.dialog->name << " " << row.field;
}

struct Screen {
    const char* name;
    QSize size;
};

void PrintTo(const Screen& screen, std::ostream* out)
{
    *out << screen.name;
}

class DialogKeyboards : public ManagerTest::ManagerOnADesktop,
                        public testing::WithParamInterface<std::tuple<FieldRow, Screen>> {
public:
    // Through the About page's gesture into the dealer calibration, whose arm search is skipped.
    static void enterDealerArea(TracelonConfig& w)
    {
        w.findChild<QPushButton*>(QStringLiteral("aboutButton"))->click();
        Manager::AboutFrame& about = *w.form().aboutFrame;
        for (const char* label : { "logoLabel", "logoLabel", "logoLabel", "urlLabel" })
            QTest::mouseClick(about.findChild<QLabel*>(QString::fromLatin1(label)), Qt::LeftButton);
        about.form().okButton->click();
    }
};

void fill(QDialog& dialog, std::initializer_list<std::pair<const char*, const char*>> fields)
{
    for (const auto& [name, value] : fields)
        dialog.findChild<Kit::LineEdit*>(QString::fromLatin1(name))->setText(QString::fromLatin1(value));
}

const Opening kShareProfile { "ShareProfile", "EditProfileCifsDlgClass",
    [](DialogKeyboards&, TracelonConfig& w) {
        w.findChild<QPushButton*>(QStringLiteral("networkButton"))->click();
        w.form().networkFrame->newButton->click();
    },
    [](QDialog& d) {
        fill(d,
            { { "nameEdit", "office" }, { "serverEdit", "nas" }, { "shareEdit", "jobs" }, { "loginEdit", "templater" },
                { "passwordEdit", "secret" }, { "directoryEdit", "tops" } });
    },
    "okButton" };

const Opening kPenEditor { "PenEditor", "EditUserPenDlgClass",
    [](DialogKeyboards&, TracelonConfig& w) {
        w.findChild<QPushButton*>(QStringLiteral("setupButton"))->click();
        Manager::SetupFrame* setup = w.form().setupFrame;
        setup->penCombo->setCurrentIndex(0);
        setup->editPenButton->click();
    },
    [](QDialog&) {}, "okButton" };

// The dealer calibration's System tab: the serial number.
const Opening kCalibration { "DealerCalibration", "CalibrationDlgClass",
    [](DialogKeyboards&, TracelonConfig& w) { DialogKeyboards::enterDealerArea(w); },
    [](QDialog& d) { static_cast<Manager::CalibrationDlg&>(d).tabWidget->setCurrentIndex(Manager::SystemTab); },
    "saveButton", false };

// The dealer calibration's file saved to the USB stick: its name.
const Opening kCalibrationFile { "CalibrationFile", "CalibFileDlgClass",
    [](DialogKeyboards&, TracelonConfig& w) { DialogKeyboards::enterDealerArea(w); }, [](QDialog&) {}, "okButton", true,
    false, "CalibrationDlgClass", "saveCalibButton", true };

// The smart pen's new name, asked by the Bluetooth page's prompt.
const Opening kPenName { "SmartpenName", "PromptDlgClass",
    [](DialogKeyboards&, TracelonConfig& w) {
        Kit::PromptDlg prompt(
            &w, QStringLiteral("Rename Smartpen"), QStringLiteral("New Smartpen name?"), 8, QStringLiteral("Pen 1"));
        (void)prompt.exec();
    },
    [](QDialog&) {}, nullptr, true, true };

TEST_P(DialogKeyboards, LeaveTheFieldAndTheButtonsFreeAndOkTakesTheTap)
{
    const auto& [row, screen] = GetParam();
    const ProgramLook look(QStringLiteral("English"));
    // A USB stick in the device, for what is saved to it.
    plugIn();
    mount();
    startHost("wait 10\n");
    const std::unique_ptr<TracelonConfig> w = makeWindow();
    w->resize(screen.size);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get(), 20000));
    KitTest::BoxRecorder boxes([](Kit::MsgBox&) { return int(Kit::MsgBox::Ok); });

    bool reached = false, shown = false, onTop = false, accepted = false, passed = false;
    std::vector<std::string> covered, faults, form;
    std::string tappedOk, atPanel, tappedField;
    QString typed;
    int okClicks = 0;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // The dealer calibration's arm search is skipped; the dialog opens without it.
        if (auto* index = qobject_cast<Kit::IndexDlg*>(modal)) {
            index->reject();
            return;
        }
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (dialog && row.dialog->via && !passed && dialog->objectName() == QLatin1String(row.dialog->via)) {
            passed = true;
            if (auto* calibration = qobject_cast<Manager::CalibrationDlg*>(dialog))
                calibration->tabWidget->setCurrentIndex(Manager::SystemTab);
            QPointer<QPushButton> button = dialog->findChild<QPushButton*>(QString::fromLatin1(row.dialog->viaButton));
            QTimer::singleShot(0, dialog, [button] {
                if (button)
                    button->click();
            });
            return;
        }
        if (!dialog || dialog->objectName() != QLatin1String(row.dialog->className))
            return;
        poll.stop();
        reached = true;
        const QPointer<QDialog> alive(dialog);
        if (!QTest::qWaitForWindowActive(dialog, 20000))
            return dialog->reject();
        row.dialog->prepare(*dialog);
        form = formFaults(*dialog);
        auto* edit = dialog->findChild<Kit::LineEdit*>(QString::fromLatin1(row.field));
        if (!edit)
            return dialog->reject();
        if (!row.dialog->opensAtOnce)
            tappedField = nameOf(tapOver(edit));
        Kit::KeyboardBase* panel = nullptr;
        shown = QTest::qWaitFor(
                    [&] {
                        panel = edit->m_inputKind == 8
                            ? static_cast<Kit::KeyboardBase*>(Kit::KeyboardAllDlg::instance())
                            : Kit::KeyboardDlg::instance();
                        return panel && panel->isVisible() && panel->lineEdit() == edit;
                    },
                    20000)
            && QTest::qWaitForWindowExposed(panel, 20000);
        if (!shown)
            return dialog->reject();
        // On top where it stands, once the window manager has stacked and placed it.
        const auto top = [&] {
            const QWidget* at = QApplication::widgetAt(panel->frameGeometry().center());
            return at ? at->window() : nullptr;
        };
        onTop = QTest::qWaitFor([&] { return top() == panel; }, 5000);
        atPanel = nameOf(QApplication::widgetAt(panel->frameGeometry().center()));
        QCoreApplication::processEvents();
        const QRect keys = panel->frameGeometry();
        const QRect area = screenArea(*w);
        faults = KitTest::panelFaults(*panel, area);
        if (!area.contains(dialog->frameGeometry()))
            faults.push_back("the dialog at " + text(dialog->frameGeometry()) + " leaves " + text(area));
        // The field, and the dialog's row of buttons that end it (its lowest row), are never
        // under the keyboard; its other buttons neither, unless the screen has no room for the
        // dialog beside the keyboard (a dialog taller than the screen less the keyboard).
        if (keys.intersects(globalRect(*edit)))
            covered.push_back(std::string(row.field) + " at " + text(globalRect(*edit)));
        std::vector<QAbstractButton*> buttons;
        int lowest = std::numeric_limits<int>::min();
        QRect lowestRow;
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
            if (button->window() != dialog || !button->isVisibleTo(dialog))
                continue;
            buttons.push_back(button);
            if (qobject_cast<QPushButton*>(button) && globalRect(*button).bottom() > lowest) {
                lowest = globalRect(*button).bottom();
                lowestRow = globalRect(*button);
            }
        }
        const bool room = dialog->frameGeometry().height() + keys.height() <= area.height();
        for (QAbstractButton* button : buttons) {
            const QRect at = globalRect(*button);
            const bool ending = qobject_cast<QPushButton*>(button) && at.top() <= lowestRow.bottom()
                && at.bottom() >= lowestRow.top();
            if (keys.intersects(at) && (ending || room))
                covered.push_back(button->objectName().toStdString() + " at " + text(at));
        }
        if (!covered.empty())
            covered.insert(covered.begin(), "under the keyboard at " + text(keys) + ":");
        const QString shots = qEnvironmentVariable("TQN_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            QGuiApplication::primaryScreen()
                ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                .save(shots + QStringLiteral("/manager-keyboard-") + QLatin1String(row.dialog->name) + QLatin1Char('-')
                    + QLatin1String(row.field) + QLatin1Char('-') + QLatin1String(screen.name)
                    + QStringLiteral(".png"));
        for (const char* key : { "nButton", "aButton", "sButton", "eightButton" })
            QTest::mouseClick(panel->key(key), Qt::LeftButton);
        typed = edit->text();
        if (row.dialog->doneFirst)
            QTest::mouseClick(panel->key("doneButton"), Qt::LeftButton);
        if (row.dialog->ok) {
            auto* ok = dialog->findChild<QPushButton*>(QString::fromLatin1(row.dialog->ok));
            QSignalSpy clicks(ok, &QAbstractButton::clicked);
            const QWidget* hit = tapOver(ok);
            tappedOk = hit == ok ? "ok" : nameOf(hit);
            okClicks = int(clicks.count());
        }
        else {
            QTest::mouseClick(panel->key("doneButton"), Qt::LeftButton);
            tappedOk = "ok";
            okClicks = 1;
        }
        if (alive) {
            accepted = alive->result() == QDialog::Accepted;
            if (alive->isVisible())
                alive->reject();
        }
        // The dialog it was opened from closes too.
        if (row.dialog->via) {
            QTimer::singleShot(0, [] {
                if (auto* from = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                    from->reject();
            });
        }
    });
    poll.start();
    row.dialog->open(*this, *w);
    poll.stop();
    ASSERT_TRUE(reached) << "the dialog did not come up";
    ASSERT_TRUE(shown) << "no keyboard came up; the tap on the field reached " << tappedField;
    EXPECT_TRUE(onTop) << "on top there: " << atPanel;
    EXPECT_TRUE(covered.empty()) << KitTest::describe(covered);
    EXPECT_TRUE(faults.empty()) << KitTest::describe(faults);
    EXPECT_TRUE(form.empty()) << KitTest::describe(form);
    EXPECT_EQ(typed, QStringLiteral("nas8"));
    EXPECT_EQ(tappedOk, "ok");
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(accepted, row.dialog->okCloses);
}

const FieldRow kFields[] = {
    { &kShareProfile, "nameEdit" },
    { &kShareProfile, "serverEdit" },
    { &kShareProfile, "shareEdit" },
    { &kShareProfile, "directoryEdit" },
    { &kShareProfile, "loginEdit" },
    { &kShareProfile, "passwordEdit" },
    { &kPenEditor, "nameEdit" },
    { &kCalibration, "serialNrEdit" },
    { &kCalibrationFile, "fileNameEdit" },
    { &kPenName, "lineEdit" },
};

INSTANTIATE_TEST_SUITE_P(Fields, DialogKeyboards,
    testing::Combine(testing::ValuesIn(kFields),
        testing::Values(Screen { "Screen800x600", QSize(800, 600) }, Screen { "Screen1024x768", QSize(1024, 768) })),
    [](const testing::TestParamInfo<std::tuple<FieldRow, Screen>>& row) {
        const FieldRow& field = std::get<0>(row.param);
        return std::string(field.dialog->name) + "_" + field.field + "_" + std::get<1>(row.param).name;
    });

} // namespace dialog_keyboards_test
} // namespace
