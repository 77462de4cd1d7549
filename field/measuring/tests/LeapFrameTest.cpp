// The leap page: its list of stored leaps, deleting one, and the checks before connecting to one
// (the pen, the new position, the index run), none of which changes anything when refused.

#include "measuring/LeapFrame.h"

#include "kit/MsgBox.h"
#include "kit/Utf16.h"
#include "kit/tests/KitTestSupport.h"

#include "measurement/Leap.h"
#include "measurement/MsrDataModel.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"

#include <gtest/gtest.h>

#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>

#include <memory>

namespace {
namespace leap_frame_test {

// A stored leap measured with pen penIndex of the default calibration (-1: without a pen).
void addLeap(TqnSD::MsrDataModel& model, const char16_t* name, int penIndex)
{
    // Handed to the model's list as a raw pointer at the end; this helper does not delete it.
    auto* def = new TqnSD::MsrLeapDef();
    if (penIndex >= 0) {
        const TqnSD::MsrCalib calib;
        def->setPen(&calib.penList()[penIndex]);
    }
    // Gives (0, 0, 0), (700, 900, 50), (1400, 0, 100) and (2100, 900, 150). The second argument is
    // the count before the append, which is the index the leap is about to take.
    for (int i = 0; i < 4; ++i)
        def->append(Ulv::Vec3(i * 700.0, (i % 2) * 900.0, i * 50.0), model.leapDefs().count());
    def->setObjectName(name);
    model.leapDefs().append(def);
}

// Opens the page on a model with two leaps, Wall made with pen 0 and Island with pen 1. The
// device, the page changes and the index run are replaced by callbacks that read or count in the
// fixture's members, so a test can change the current pen or the index answer after SetUp and then
// see how far a click got.
class LeapPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        addLeap(m_model, u"Wall", 0);
        addLeap(m_model, u"Island", 1);
        m_frame.setDevice(
            { [] { return std::make_shared<TqnSD::MsrCalib>(); }, [this] { return m_currentPen; }, {}, {} });
        m_frame.setPageRequests([this] { ++m_newPages; }, [this] { ++m_connectPages; });
        m_frame.setIndexRun([this] {
            // Counted before the answer is given, so a refused index run still counts as one.
            ++m_indexRuns;
            return m_indexAccepted;
        });
        m_frame.open(&m_model);
    }

    QStringList items() const
    {
        QStringList out;
        for (int i = 0; i < m_frame.leapCombo->count(); ++i)
            out << m_frame.leapCombo->itemText(i);
        return out;
    }

    // Declared before the frame, so the model is destroyed after the page that was opened on it.
    TqnSD::MsrDataModel m_model { u"TQ-0001", 0, false };
    FieldMeasuring::LeapFrame m_frame;
    int m_currentPen = 0;
    bool m_indexAccepted = true;
    int m_newPages = 0;
    int m_connectPages = 0;
    int m_indexRuns = 0;
};

TEST_F(LeapPage, ListsTheLeapsWithTheLastSelected)
{
    EXPECT_EQ(items(), (QStringList { "Wall", "Island" }));
    EXPECT_EQ(m_frame.currentLeapIndex(), 1);
    EXPECT_TRUE(m_frame.connectLeapButton->isEnabled());
    EXPECT_TRUE(m_frame.deleteLeapButton->isEnabled());
    m_frame.newLeapButton->click();
    EXPECT_EQ(m_newPages, 1);
}

TEST_F(LeapPage, DeleteAsksFirstAndTheLastDeletedDisablesConnectAndDelete)
{
    // The recorder's callback holds this by reference, so changing it later changes the answer to
    // the next box.
    int answer = Kit::MsgBox::Cancel;
    KitTest::BoxRecorder boxes { [&](Kit::MsgBox&) { return answer; } };
    m_frame.deleteLeapButton->click();
    ASSERT_EQ(boxes.boxes.size(), 1U);
    EXPECT_EQ(boxes.boxes[0].title, "Delete Leap");
    EXPECT_EQ(boxes.boxes[0].text, "The following leap will be deleted:\n  Island");
    EXPECT_EQ(m_model.leapDefs().count(), 2);

    answer = Kit::MsgBox::Ok;
    // Selects Wall, so the deletion follows the selection and not the end of the list. Island is
    // then current without another selection, and the next click deletes it.
    m_frame.leapCombo->setCurrentIndex(0);
    m_frame.deleteLeapButton->click();
    EXPECT_EQ(items(), (QStringList { "Island" }));
    m_frame.deleteLeapButton->click();
    EXPECT_TRUE(items().isEmpty());
    EXPECT_EQ(m_frame.currentLeapIndex(), -1);
    EXPECT_FALSE(m_frame.connectLeapButton->isEnabled());
    EXPECT_FALSE(m_frame.deleteLeapButton->isEnabled());
}

// One click on Connect with the state it starts from and how far it should get. indexRuns and
// connectPages are expected counts, so a check that runs too early or too late shows up even if
// the page stays closed.
struct ConnectRow {
    const char* name;
    int leap; // combo index
    int currentPen;
    int positionAnswer; // 0 Continue, 1 Cancel
    bool indexAccepted;
    const char* penMessage; // empty: the pen check passes
    int indexRuns;
    int connectPages;
};

class LeapConnectChecks : public LeapPage, public ::testing::WithParamInterface<ConnectRow> { };

TEST_P(LeapConnectChecks, OpenTheConnectPageOnlyWhenEveryCheckPasses)
{
    const ConnectRow& row = GetParam();
    // Takes combo index 2. The page was opened before this leap existed, so the list has to be
    // refreshed before the leap can be selected.
    addLeap(m_model, u"Bare", -1);
    m_frame.refreshLeapList();
    m_currentPen = row.currentPen;
    m_indexAccepted = row.indexAccepted;
    // The pen refusal and the position prompt share the title Leap Connect, so the start of the
    // text tells them apart. The position prompt gets the row's button number, other boxes get Ok.
    KitTest::BoxRecorder boxes { [&](Kit::MsgBox& box) {
        return box.windowTitle() == "Leap Connect" && box.textLabel->text().startsWith("Position")
            ? row.positionAnswer
            : int(Kit::MsgBox::Ok);
    } };
    m_frame.leapCombo->setCurrentIndex(row.leap);
    m_frame.connectLeapButton->click();
    ASSERT_FALSE(boxes.boxes.empty());
    if (*row.penMessage != '\0') {
        // A single box means that the position prompt did not follow the refusal.
        ASSERT_EQ(boxes.boxes.size(), 1U);
        EXPECT_EQ(boxes.boxes[0].title, "Leap Connect");
        EXPECT_EQ(boxes.boxes[0].text, QString("Cannot connect to this leap.\n") + row.penMessage);
        EXPECT_EQ(boxes.boxes[0].buttons, (QStringList { "Ok" }));
    }
    else {
        EXPECT_EQ(boxes.boxes[0].text, "Position the Tracelon in the new position.");
        EXPECT_EQ(boxes.boxes[0].buttons, (QStringList { "Continue", "Cancel" }));
    }
    EXPECT_EQ(m_indexRuns, row.indexRuns);
    EXPECT_EQ(m_connectPages, row.connectPages);
    EXPECT_EQ(m_model.leapDefs().count(), 3);
    // Holds for the Ready row too: passing the checks merely requests the connect page and stores
    // no connection.
    EXPECT_EQ(m_model.leapConnections().count(), 0);
}

// The rows show the order pen, position, index. OtherPen stops at the first check with no index
// run, PositionCancelled passes the pen but still has no index run, and IndexCancelled has one run
// and no page. The refusal names the pen of the leap, not the current one: Island was made with
// pen 1, so the text says Scanner while pen 0 is current.
INSTANTIATE_TEST_SUITE_P(Rows, LeapConnectChecks,
    ::testing::Values(ConnectRow { "Ready", 0, 0, 0, true, "", 1, 1 },
        ConnectRow {
            "OtherPen", 1, 0, 0, true, "The leap was made with pen 'Scanner', which is not the current pen.", 0, 0 },
        ConnectRow {
            "LeapWithoutPen", 2, 0, 0, true, "The leap was made with pen '?', which is not the current pen.", 0, 0 },
        ConnectRow { "PenOutsideCalibration", 0, 7, 0, true,
            "The leap was made with pen 'Pointer', which is not the current pen.", 0, 0 },
        ConnectRow { "NoCurrentPen", 0, -1, 0, true,
            "The leap was made with pen 'Pointer', which is not the current pen.", 0, 0 },
        ConnectRow { "PositionCancelled", 0, 0, 1, true, "", 0, 0 },
        ConnectRow { "IndexCancelled", 0, 0, 0, false, "", 1, 0 }),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace leap_frame_test
} // namespace
