// The on-screen remote control against a measuring run on a host endpoint in this process: its
// five buttons and the clicker keys reach the controller as the arm's remote does, a held key
// acts once, and without a run nothing happens.

#include "shell/RemoteCtrlDlg.h"

#include "measuring/DefaultMeasurementState.h"
#include "measuring/ExternalDevicesController.h"
#include "measuring/WarningDialog.h"
#include "measuring/tests/MeasuringTestSupport.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QPushButton>

#include <functional>
#include <string>

namespace {
namespace remote_ctrl_dlg_test {

using FieldShell::RemoteCtrlDlg;
using MeasuringTest::Beep;

// Fixture whose tests start with one layer holding one contour of two points, so shape() reads { {
// 2 } }. The points are taken through the panel itself.
class RemotePanel : public MeasuringTest::Run {
protected:
    void SetUp() override
    {
        MeasuringTest::Run::SetUp();
        // Written before the controller and its state are built, so that they start with the
        // projection check off.
        QSettings().setValue(QLatin1String(FieldMeasuring::kCheckProjectionKey), false);
        m_controller = std::make_unique<FieldMeasuring::ExternalDevicesController>(nullptr, services(), &m_model);
        (void)m_controller->setState(
            std::make_unique<FieldMeasuring::DefaultMeasurementState>(&m_model, &m_view, services(), true));
        // The panel has to know the controller before the clicks below, since without one its
        // buttons do nothing.
        m_panel.setController(m_controller.get());
        // Two points to work on.
        m_panel.msrButton->click();
        // The beeps of both clicks are read off right afterwards, so a test that compares beeps
        // sees its own alone.
        m_panel.msrButton->click();
        (void)beeps();
    }
    void TearDown() override
    {
        // The panel outlives the controller, as it is a member destroyed after TearDown, so its
        // plain pointer is cleared first.
        m_panel.setController(nullptr);
        // The controller was built on the base fixture's services and model and has to go before
        // the base tears them down.
        m_controller.reset();
        MeasuringTest::Run::TearDown();
    }
    // Delivers the key straight to the panel and returns once it is handled, so no focus or
    // visible window is needed. autoRepeat marks the event as one from a key held down.
    void press(int key, bool autoRepeat = false)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
        QCoreApplication::sendEvent(&m_panel, &event);
    }

    std::unique_ptr<FieldMeasuring::ExternalDevicesController> m_controller;
    RemoteCtrlDlg m_panel;
};

// One button and the shape expected after one click on it. The outer list has an entry for each
// layer, the inner one the point count of each contour.
struct ButtonRow {
    const char* name;
    // A function rather than a pointer, because the rows are made before the test's panel exists.
    std::function<QPushButton*(RemoteCtrlDlg&)> button;
    std::vector<std::vector<int>> shape;
};

class RemoteButtons : public RemotePanel, public ::testing::WithParamInterface<ButtonRow> { };

TEST_P(RemoteButtons, ActLikeTheArmsRemote)
{
    // Confirms the starting shape, so that the row's result can be put down to the one click.
    EXPECT_EQ(shape(), (std::vector<std::vector<int>> { { 2 } }));
    GetParam().button(m_panel)->click();
    EXPECT_EQ(shape(), GetParam().shape);
}

// From { { 2 } }, a new contour gives { { 2, 0 } }, an empty contour in the same layer, while a
// new layer gives { { 2 }, { 0 } }. Clearing empties the contour but leaves it in place: { { 0 }
// }.
INSTANTIATE_TEST_SUITE_P(RemotePanel, RemoteButtons,
    ::testing::Values(ButtonRow { "take_point", [](RemoteCtrlDlg& p) { return p.msrButton; }, { { 3 } } },
        ButtonRow { "new_contour", [](RemoteCtrlDlg& p) { return p.newContourButton; }, { { 2, 0 } } },
        ButtonRow { "new_layer", [](RemoteCtrlDlg& p) { return p.newLayerButton; }, { { 2 }, { 0 } } },
        ButtonRow { "delete_point", [](RemoteCtrlDlg& p) { return p.delPointButton; }, { { 1 } } },
        ButtonRow { "clear_contour", [](RemoteCtrlDlg& p) { return p.delContourButton; }, { { 0 } } }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(RemotePanel, WhileContinuousNewLayerAndClearChangeNothingAndBeep)
{
    m_controller->remoteCtrl(2, false);
    (void)beeps();
    m_panel.newLayerButton->click();
    m_panel.delContourButton->click();
    EXPECT_EQ(shape(), (std::vector<std::vector<int>> { { 2 } }));
    const Beep error { MeasuringTest::kErrorBeep, 0 };
    // Two refused clicks give two error beeps, one for each button.
    EXPECT_EQ(beeps(), (std::vector<Beep> { error, error }));
}

struct KeyRow {
    const char* name;
    int key;
    std::vector<std::vector<int>> shape;
};

class ClickerKeys : public RemotePanel, public ::testing::WithParamInterface<KeyRow> { };

TEST_P(ClickerKeys, ActOncePerPress)
{
    // One real press followed by two repeats. For B the count goes from 2 to 3, and would reach 5
    // if the repeats counted.
    press(GetParam().key);
    press(GetParam().key, true);
    press(GetParam().key, true);
    EXPECT_EQ(shape(), GetParam().shape);
}

// The last row uses a key without a meaning here and expects the starting shape.
INSTANTIATE_TEST_SUITE_P(RemotePanel, ClickerKeys,
    ::testing::Values(KeyRow { "b_takes_a_point", Qt::Key_B, { { 3 } } },
        KeyRow { "page_up_deletes_the_point", Qt::Key_PageUp, { { 1 } } },
        KeyRow { "page_down_starts_a_contour", Qt::Key_PageDown, { { 2, 0 } } },
        KeyRow { "other_keys_pass", Qt::Key_A, { { 2 } } }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(RemotePanel, WithoutARunNothingHappens)
{
    // Just the panel loses its controller. The model keeps its two points, so a stray action would
    // show in shape() or as a beep.
    m_panel.setController(nullptr);
    for (QPushButton* b : { m_panel.msrButton, m_panel.newContourButton, m_panel.newLayerButton, m_panel.delPointButton,
             m_panel.delContourButton })
        b->click();
    press(Qt::Key_B);
    EXPECT_EQ(shape(), (std::vector<std::vector<int>> { { 2 } }));
    EXPECT_TRUE(beeps().empty());
}

TEST_F(RemotePanel, ShowsAtTheTopLeftOfItsParent)
{
    QWidget parent;
    m_panel.setParent(&parent);
    // Moved away from the corner first, so that the position (0, 0) below can come from showing
    // the panel alone.
    m_panel.move(50, 60);
    parent.show();
    m_panel.show();
    EXPECT_EQ(m_panel.pos(), QPoint(0, 0));
    // A parent widget deletes its children when it is destroyed. The panel is a member of the
    // fixture and not on the heap, so it is detached before the local parent goes out of scope.
    m_panel.setParent(nullptr);
}

} // namespace remote_ctrl_dlg_test
} // namespace
