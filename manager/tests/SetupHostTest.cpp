// The Setup page and the pen procedures on the real device host: what the sound board plays for
// the volume's test beep, what the host measures with after a cancelled length calibration, what
// it measures with and keeps stored after the pen editor is cancelled over a new pen whose
// length and minimum radius the simulated arm measured and the procedures saved, and what the
// pen editor's OK stores over a calibration file that does not read.

#include "manager/SetupFrame.h"
#include "manager/calibration/CalibrateUserPenDlg.h"
#include "manager/calibration/CalibrateUserPenLengthDlg.h"
#include "manager/calibration/EditUserPenDlg.h"
#include "manager/tests/EventPump.h"
#include "manager/tests/ScriptedHost.h"

#include "client/Proxies.h"
#include "client/ServiceClient.h"
#include "ipc/MessageIds.h"
#include "kit/IndexDlg.h"
#include "kit/LineEdit.h"
#include "kit/tests/KitHostSupport.h"
#include "kit/tests/KitTestSupport.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>

namespace {
namespace setup_host_test {

using namespace std::chrono_literals;
using ManagerTest::PrintTo;

class SetupOnHost : public KitTest::RealHost { };

TEST_F(SetupOnHost, TheRestingSliderPlaysOneConfirmSound)
{
    startHost("wait 10\n");
    Manager::SetupFrame page;
    page.setServices(m_proxies.get());
    page.start();
    page.volumeCheckBox->setChecked(true);
    page.volumeSlider->setEnabled(true);
    const std::size_t before = m_board.played(4);
    for (int value : { 20, 25, 30 })
        page.volumeSlider->setValue(value);
    EXPECT_TRUE(TqnTest::waitUntil(
        [&] {
            QCoreApplication::processEvents();
            return m_board.played(4) == before + 1;
        },
        20s));
    EXPECT_FALSE(page.volumeTimer()->isActive());
    page.clockTimer()->stop();
}

TEST_F(SetupOnHost, ACancelledLengthCalibrationLeavesTheHostsCalibrationAndPen)
{
    startHost("wait 10\n");
    const std::shared_ptr<TqnSD::MsrCalib> device = m_proxies->encoders->loadCalibration(false);
    const TqnSD::MsrCalib original(*device);
    const int32_t pen = m_proxies->encoders->selectedPointer();
    TqnSD::MsrCalib tested(original);
    tested.penList().add(TqnSD::MsrPen(1.0, 80.0, 5.0, 0, 0, false, u"Tested", true, TqnSD::MsrPen::Ipt));
    const int32_t testedPen = tested.penList().count() - 1;
    {
        Manager::CalibrateUserPenLengthDlg dialog(m_proxies.get(), tested, testedPen);
        // While the dialog is open the host measures with the pen under test.
        EXPECT_EQ(m_proxies->encoders->selectedPointer(), testedPen);
        EXPECT_TRUE(m_proxies->encoders->loadCalibration(false)->isEqual(tested));
        dialog.cancelButton->click();
    }
    EXPECT_TRUE(m_proxies->encoders->loadCalibration(false)->isEqual(original));
    EXPECT_EQ(m_proxies->encoders->selectedPointer(), pen);
}

// The arm of the pen editor: it starts on the host's first reset, passes its marks at every
// later one (each procedure's index search), measures the length's front and back points when the test lets it (a row
// with the length), and then plays the minimum radius's two readings of a 1000 mm reference.
std::string penEditorScript(bool withLength, const std::string& length, const std::string& radius)
{
    std::string script = "status 5 0\nbattery 7900\ntemp 21.5\ncalib offset 337.45\nindex 3\nindexing 3\n"
                         "mm 700 0 100\n";
    if (withLength)
        script += "await " + length + "-1\nmm 500 0 100\nbutton 1\nawait " + length + "-2\nmm 750 0 100\nbutton 1\n";
    return script + "procedure minradius 1000 " + radius + "\n";
}

std::unique_ptr<TqnSD::MsrCalib> storedCalibration(const std::filesystem::path& path)
{
    QFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    std::string why;
    return std::unique_ptr<TqnSD::MsrCalib>(TqnSD::MsrCalib::fromBytes(file.readAll(), &why));
}

struct PenEditorRow {
    const char* name;
    bool length; // the length calibrated and saved before the minimum radius
};

class PenEditorOnHost : public SetupOnHost, public testing::WithParamInterface<PenEditorRow> {
protected:
    // The length procedure: Start, the front and the back point as the arm is let go on to
    // them, Save. False when it could not be saved.
    bool saveLength(Manager::EditUserPenDlg& editor)
    {
        bool saved = false;
        const auto measure
            = ManagerTest::whenShown<Manager::CalibrateUserPenLengthDlg>([&](Manager::CalibrateUserPenLengthDlg& d) {
                  d.startButton->click();
                  for (int k = 1; k <= 2; ++k) {
                      touch("length-" + std::to_string(k));
                      if (!ManagerTest::pump([&] { return d.step() == k + 1; }))
                          break;
                  }
                  saved = d.saveButton->isEnabled();
                  (saved ? d.saveButton : d.cancelButton)->click();
              });
        editor.calibrateLengthButton->click();
        return saved;
    }
    // The minimum radius: its reference, Start, both readings, the grade seen, Save.
    bool saveMinimumRadius(Manager::EditUserPenDlg& editor)
    {
        bool saved = false;
        const auto measure = ManagerTest::whenShown<Manager::CalibrateUserPenDlg>([&](Manager::CalibrateUserPenDlg& d) {
            const auto grade = ManagerTest::whenShown<Manager::UserCalibResultDlg>(
                [](Manager::UserCalibResultDlg& r) { r.accept(); });
            d.nomMinRadDistEdit->setText(QStringLiteral("1000"));
            d.calibStartButton->click();
            for (int k = 1; k <= 2; ++k) {
                touch("radius-" + std::to_string(k));
                if (!ManagerTest::pump([&] { return d.state() == k; }))
                    break;
            }
            saved = d.calibSaveButton->isEnabled();
            if (saved)
                d.calibSaveButton->click();
            else
                d.reject();
        });
        editor.calibrateOffsetButton->click();
        return saved;
    }
};

// A new IPT pen whose procedures measured on the arm and saved (each hands the device the pen
// under test, selects it and stores it), then the editor cancelled: the device measures with the
// calibration and the pen it had when the editor opened, and its file holds that calibration,
// where before a pen with no name stayed stored and selected.
TEST_P(PenEditorOnHost, CancelAfterSavedProceduresLeavesTheDeviceAsItWas)
{
    const PenEditorRow& row = GetParam();
    startHost(penEditorScript(row.length, file("length").string(), file("radius").string()));
    TqnSD::MsrCalib device(*m_proxies->encoders->loadCalibration(false));
    device.penList().add(TqnSD::MsrPen(1.0, 80.0, 5.0, 0, 0, false, u"Probe", true, TqnSD::MsrPen::Ipt));
    ASSERT_TRUE(m_proxies->encoders->storeCalibration(device));
    ASSERT_TRUE(m_proxies->encoders->setPointerSelection(1));
    ASSERT_TRUE(Tqn::Ipc::requestBool(Tqn::Ipc::EncoderMsg::WriteCalibration));
    // The arm switched on before the editor opens.
    ASSERT_TRUE(Tqn::Ipc::requestBool(Tqn::Ipc::EncoderMsg::Reset));
    const int32_t pens = device.penList().count();

    KitTest::BoxRecorder boxes;
    const KitTest::IndexDialogGuard guard(60s);
    Manager::EditUserPenDlg editor(m_proxies.get(), -1);
    editor.nameEdit->setText(QStringLiteral("IPT 1"));
    editor.typeCombo->setCurrentIndex(editor.typeCombo->findData(int(TqnSD::MsrPen::Ipt)));
    if (row.length) {
        ASSERT_TRUE(saveLength(editor));
        EXPECT_GT(editor.value(Manager::EditUserPenDlg::Length), 100.0);
        EXPECT_EQ(m_proxies->encoders->loadCalibration(false)->penList().count(), pens + 1)
            << "the length's Save stored the pen under test";
    }
    ASSERT_TRUE(saveMinimumRadius(editor));
    EXPECT_NEAR(editor.value(Manager::EditUserPenDlg::Offset), 337.45, 1e-3);
    EXPECT_EQ(m_proxies->encoders->selectedPointer(), pens) << "the minimum radius's Save selected the pen under test";
    const std::unique_ptr<TqnSD::MsrCalib> measured = storedCalibration(dataFile("Tracelon.tqn8Cal"));
    ASSERT_TRUE(measured);
    EXPECT_EQ(measured->penList().count(), pens + 1) << "and stored it";

    editor.cancelButton->click();
    EXPECT_EQ(editor.result(), int(QDialog::Rejected));
    for (const KitTest::BoxRecorder::Seen& box : boxes.boxes)
        ADD_FAILURE() << "box " << box.title.toStdString() << ": " << box.text.toStdString();
    const std::shared_ptr<TqnSD::MsrCalib> after = m_proxies->encoders->loadCalibration(false);
    EXPECT_EQ(after->penList().count(), pens);
    EXPECT_TRUE(after->isEqual(device)) << "the device's calibration as the editor found it";
    EXPECT_EQ(m_proxies->encoders->selectedPointer(), 1) << "and its pen";
    const std::unique_ptr<TqnSD::MsrCalib> stored = storedCalibration(dataFile("Tracelon.tqn8Cal"));
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->isEqual(device)) << "the file the procedures stored holds it again";
}

INSTANTIATE_TEST_SUITE_P(Rows, PenEditorOnHost,
    testing::Values(PenEditorRow { "LengthThenMinimumRadius", true }, PenEditorRow { "MinimumRadiusAlone", false }),
    [](const testing::TestParamInfo<PenEditorRow>& row) { return std::string(row.param.name); });

// Setup > Pens > Edit (the Pointer) > OK, with nothing changed or with a minimum radius typed, on
// a device as it comes (no calibration file yet) and with the arm's calibration file cut to its
// first 300 bytes and no factory calibration beside it, where the host measures with the
// built-in defaults: the question that a change asks there answered as the row says.
struct CutOkRow {
    const char* name;
    bool cut; // else no calibration file at all
    const char* typed; // the Min. Radius typed before OK; null: nothing changed
    int answer; // to the question before the store
    bool stored; // the file replaced
};

void PrintTo(const CutOkRow& row, std::ostream* out)
{
    *out << row.name;
}

class PenEditorOverACutFile : public SetupOnHost, public testing::WithParamInterface<CutOkRow> {
protected:
    static std::string bytesOf(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

TEST_P(PenEditorOverACutFile, StoresOnlyAChangeAndOnlyWhenTheQuestionIsAnsweredYes)
{
    const CutOkRow& row = GetParam();
    TqnSD::MsrCalib arm;
    arm.setSerialNr(u"TQ-ARM");
    for (int32_t i = 0; i < arm.penList().count(); ++i)
        arm.penList()[i].setOffset(337.45);
    const std::string cut = arm.toBytes().left(300).toStdString();
    std::filesystem::create_directories(dataFile("x").parent_path());
    if (row.cut)
        std::ofstream(dataFile("Tracelon.tqn8Cal"), std::ios::binary) << cut;
    startHost("wait 10\n");
    ASSERT_EQ(m_proxies->encoders->calibrationFileReport().state,
        row.cut ? Tqn::Ipc::CalibrationFileState::DefaultsInUse : Tqn::Ipc::CalibrationFileState::Read);

    Manager::SetupFrame page;
    page.setServices(m_proxies.get());
    page.start();
    KitTest::BoxRecorder boxes([&row](Kit::MsgBox&) { return row.answer; });
    bool okPressed = false;
    const auto edit = ManagerTest::whenShown<Manager::EditUserPenDlg>([&](Manager::EditUserPenDlg& editor) {
        if (row.typed) {
            Kit::LineEdit* radius = editor.valueEdits[Manager::EditUserPenDlg::Offset];
            radius->setText(QLatin1String(row.typed));
            emit radius->editingFinished();
        }
        editor.okButton->click();
        okPressed = true;
        // A declined store keeps the editor open: Cancel leaves the device as it found it.
        if (editor.isVisible())
            editor.cancelButton->click();
    });
    page.penCombo->setCurrentIndex(0);
    page.editPenButton->click();
    page.clockTimer()->stop();
    ASSERT_TRUE(okPressed);
    std::vector<std::string> seen;
    for (const KitTest::BoxRecorder::Seen& box : boxes.boxes)
        seen.push_back((box.title + QStringLiteral(": ") + box.text.simplified()).toStdString());
    if (!row.typed || !row.cut) {
        EXPECT_TRUE(seen.empty()) << seen.front();
    }
    else {
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_NE(seen[0].find("the points measured with it would be wrong"), std::string::npos) << seen[0];
    }
    if (!row.stored && !row.cut) {
        EXPECT_FALSE(std::filesystem::exists(dataFile("Tracelon.tqn8Cal"))) << "a file was written";
        return;
    }
    if (!row.stored) {
        EXPECT_EQ(bytesOf(dataFile("Tracelon.tqn8Cal")), cut) << "the cut file was written over";
        // The next measuring start says so and starts nothing.
        boxes.boxes.clear();
        EXPECT_FALSE(Kit::IndexDlg::noticeCalibration(nullptr, m_proxies.get(), true));
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_TRUE(boxes.boxes[0].text.contains(QStringLiteral("Measuring is not possible")))
            << boxes.boxes[0].text.toStdString();
        return;
    }
    const std::unique_ptr<TqnSD::MsrCalib> stored = storedCalibration(dataFile("Tracelon.tqn8Cal"));
    ASSERT_TRUE(stored) << "the file holds a calibration that reads";
    EXPECT_NEAR(stored->penList()[0].offset(), 337.45, 1e-9);
    EXPECT_EQ(m_proxies->encoders->calibrationFileReport().state, Tqn::Ipc::CalibrationFileState::Read);
}

INSTANTIATE_TEST_SUITE_P(Rows, PenEditorOverACutFile,
    testing::Values(CutOkRow { "AsItComesNothingChanged", false, nullptr, int(Kit::MsgBox::No), false },
        CutOkRow { "AsItComesARadiusTyped", false, "337.45", int(Kit::MsgBox::No), true },
        CutOkRow { "CutNothingChanged", true, nullptr, int(Kit::MsgBox::Yes), false },
        CutOkRow { "CutARadiusTypedAndTheStoreDeclined", true, "337.45", int(Kit::MsgBox::No), false },
        CutOkRow { "CutARadiusTypedAndStoredAnyway", true, "337.45", int(Kit::MsgBox::Yes), true }),
    [](const testing::TestParamInfo<CutOkRow>& row) { return std::string(row.param.name); });

} // namespace setup_host_test
} // namespace
