// The main window editing for the workshop program with saving into it allowed, against a
// recording host in this process: Save As, Save Selection and "Continue in Draw" of a changed
// measurement go through the dialog that saves into the workshop, with the warnings of each.

#include "shell/SaveToHostDialog.h"
#include "shell/Tracelon8_3D.h"

#include "client/tests/RecordingHost.h"
#include "core/PageId.h"
#include "core/ProcessState.h"
#include "drawing/SelectionModel.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "shell/tests/HostAnswers.h"
#include "testsupport/ModalAnswer.h"

#include "base/files/LogFile.h"
#include "base/geometry/Contour.h"
#include "base/geometry/ElemLine.h"
#include "base/text/DisplayState.h"
#include "base/text/HostSettings.h"
#include "base/text/Units.h"
#include "base/text/ValueFormatter.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrDim.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPick.h"
#include "measurement/MsrPoly.h"
#include "measurement/calibration/MsrCalib.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {
namespace host_save_window_test {

using namespace ClientTest;
using FieldShell::SaveToHostDialog;
using FieldShell::Tracelon8_3D;
using Tqn::Ipc::PayloadWriter;

// Two layers of one square each, every poly with a measured point.
QByteArray squaresBytes()
{
    // Both layers get the same square, so a test can tell them apart by layer index alone: 0 is A,
    // 1 is B.
    TqnSD::MsrDataModel model(u"TQ-9", 1700000000, false);
    for (const char16_t* layerName : { u"A", u"B" }) {
        TqnSD::MsrLayer* layer = model.layers().addLayer(layerName);
        TqnSD::MsrPoly* poly = layer->addPoly(nullptr, 0, 0.7, false, 9999.9, 1.6, false, false);
        poly->append(Ulv::Vec3(1, 2, 0), -1);
        // The contour is built complete under a unique_ptr and handed to the poly by release()
        // below, so from then on nothing here may delete it.
        auto contour = std::make_unique<Ulv::Contour>();
        const double corners[][2] = { { 0, 0 }, { 100, 0 }, { 100, 100 }, { 0, 100 } };
        for (int i = 0; i < 4; ++i) {
            // The end corner index wraps with % 4, which closes the outline: for i = 3 the edge
            // runs from (0, 100) back to (0, 0).
            Ulv::Elem_Line edge(Ulv::Vec3(corners[i][0], corners[i][1], 0),
                Ulv::Vec3(corners[(i + 1) % 4][0], corners[(i + 1) % 4][1], 0));
            // Ids run from 1 to 4, one above the corner index.
            edge.setId(i + 1);
            contour->appendElement(edge);
        }
        poly->setContour(contour.release(), false);
    }
    // A dimension on the first square.
    model.getDimList().append(std::make_unique<TqnSD::MsrDimLinear>(
        &model, 0, 0, 0, 0, Ulv::Vec2(0, 0), Ulv::Vec2(100, 0), Ulv::Vec2(1, 0), Ulv::Vec2(50, 20.0)));
    // A failed store yields an empty array instead of an error, so a broken model shows up later,
    // when a test uses the loaded measurement.
    return TqnSD::storeMsrDataModelToBytes(model).valueOr({});
}

// Encodes a small single-coloured image in memory, which gives the settings real PNG bytes without
// an image file on disk.
QByteArray pngIcon()
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    // The buffer writes straight into bytes and does not own it, so bytes has to be declared first
    // and outlive it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// What the dialog showed when it came up.
struct SeenDialog {
    // Taken from the dialog's group box, not from its window title.
    QString title;
    // Both warning flags come from isVisible(), which also depends on the parents being shown, so
    // they mean something only when read while the dialog is up.
    bool contourWarning = false;
    bool dimensionWarning = false;
    QString project;
    QString name;
};

// Starts a complete window against a recording host for each test. What the workshop would send is
// raised by emitting the proxies' signals directly, what the window sends is read back from
// m_host, and message boxes and the quit request are caught by hooks. A test calls answerDialog()
// before the action that opens the dialog, then checks m_seen, m_boxes, m_exitCode and the
// recorded payloads.
class HostSave : public ChannelFixture {
protected:
    void SetUp() override
    {
        ChannelFixture::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        // Unit, formatters, font and colour are process-wide, so their values are kept before the
        // window starts and put back in TearDown; otherwise one test's settings would leak into
        // the next.
        m_unit = Tqn::currentUnitIndex();
        m_format = Tqn::ValueFormatter::current();
        m_dimensionFormat = Tqn::dimensionFormatter();
        m_dimensionFont = Tqn::dimensionFont();
        m_dimensionColor = Tqn::hostDimensionColor();
        m_host = std::make_unique<RecordingHost>(fastOptions());
        m_host->recordAll();
        // The answers are in place before accept() and before the window is constructed, so that
        // requests made during the start already find them.
        ShellTest::answerWindowStart(*m_host, m_dir);
        m_host->setAnswer(HandOverMsg::SetMeasurement, PayloadWriter().writeBool(true).take());
        m_host->accept([&] { Tqn::Ipc::buildServiceProxies(m_proxies, fastOptions()); });
        // Stands in for running the box modally, which would wait for a user. Each box is noted as
        // "title | text" and answered with Ok.
        Kit::MsgBox::setExecHook([this](Kit::MsgBox& box) {
            m_boxes << box.windowTitle() + QStringLiteral(" | ") + box.textLabel->text();
            return int(Kit::MsgBox::Ok);
        });
        FieldShell::FieldHooks hooks;
        // Keeps the exit code instead of ending the process that runs the tests.
        hooks.quit = [this](int code) { m_exitCode = code; };
        m_window = std::make_unique<Tracelon8_3D>(&m_proxies, nullptr, hooks);
        // Settings come before the measurement, so the window already knows that saving into the
        // workshop is allowed when the measurement arrives.
        emit m_proxies.host->loadSettings(
            1, 0, true, 0x00FF00, 10, 2, 1, true, pngIcon(), QByteArray(), QString(), QByteArray());
        emit m_proxies.host->loadMeasurement(QStringLiteral("Smith"), QStringLiteral("kitchen"), squaresBytes(), {});
        // Drops the traffic of the start, so that the counts and last messages a test reads stem
        // from its own actions.
        m_host->clear();
    }
    void TearDown() override
    {
        // The window goes first, because it was given a pointer to m_proxies and needs the channel
        // while it is being destroyed.
        m_window.reset();
        // The hook captures this fixture, so it must not outlive it.
        Kit::MsgBox::setExecHook({});
        Tqn::setCurrentUnitIndex(m_unit);
        Tqn::ValueFormatter::setCurrent(m_format);
        Tqn::setDimensionFormatter(m_dimensionFormat);
        Tqn::setDimensionFont(m_dimensionFont);
        Tqn::setHostDimensionColor(m_dimensionColor);
        // The log path given to the window lies in m_dir, which is deleted with the fixture; an
        // open file could keep the folder from being removed on Windows.
        Tqn::LogFile::instance().close();
        FieldCore::resetProcessState();
        ChannelFixture::TearDown();
        m_host.reset();
    }

    // The next dialog into the workshop: noted, then OK with the name and the workshop's answer,
    // or Cancel for an empty name.
    void answerDialog(const QString& name, bool exists = false, const QString& error = QString())
    {
        // The callback runs later, when the dialog is modal, so the arguments are captured by
        // value; references would dangle once this method has returned.
        TqnTest::whenModal<SaveToHostDialog>([this, name, exists, error](SaveToHostDialog* d) {
            SeenDialog seen;
            seen.title = d->groupBox->title();
            seen.contourWarning = d->onlyContourWarningLabel->isVisible();
            seen.dimensionWarning = d->dimensionWarningWidget->isVisible();
            seen.project = d->projectEdit->text();
            seen.name = d->fileNameEdit->text();
            // Stored before the dialog is answered, so a cancelled dialog counts as seen too.
            m_seen = seen;
            if (name.isEmpty()) {
                d->cancelButton->click();
                return;
            }
            d->fileNameEdit->setText(name);
            d->okButton->click();
            // The workshop's reply has to follow the OK click, since it answers the save which
            // that click starts.
            emit m_proxies.host->saveMeasurementResponse(exists, error);
            // A dialog still open after the reply is cancelled; otherwise its modal loop would
            // never return to the test.
            if (d->isVisible())
                d->cancelButton->click();
        });
    }
    QString sentName()
    {
        const QByteArray payload = m_host->last(HandOverMsg::SaveMeasurement).payload;
        Tqn::Ipc::PayloadReader in(payload);
        QString name;
        EXPECT_TRUE(in.readString(name));
        return name;
    }
    // Decodes the measurement last sent to the workshop. Bytes that can't be loaded give null, so
    // callers assert on the result before using it.
    std::unique_ptr<TqnSD::MsrDataModel> sentModel()
    {
        const QByteArray payload = m_host->last(HandOverMsg::SetMeasurement).payload;
        Tqn::Ipc::PayloadReader in(payload);
        QByteArray bytes;
        EXPECT_TRUE(in.readByteArray(bytes));
        return TqnSD::loadMsrDataModelFromBytes(bytes).valueOr(nullptr);
    }
    FieldDrawing::SelectionModel& selection() const { return *m_window->form().drawingFrame->selection(); }
    // Picks the first poly of the layer with the given zero-based index, so polyPick(1) is the
    // square on layer B. The kind is set explicitly to mark the pick as a whole poly.
    TqnSD::MsrPickContResult polyPick(int32_t layer) const
    {
        TqnSD::MsrPickContResult pick(m_window->measurement(), layer, 0, TqnSD::MsrPickContResult::Position());
        pick.setKind(TqnSD::MsrAbstractPickResult::PolyKind);
        return pick;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<RecordingHost> m_host;
    Tqn::Ipc::ServiceProxies m_proxies;
    std::unique_ptr<Tracelon8_3D> m_window;
    QStringList m_boxes;
    std::optional<SeenDialog> m_seen;
    // Empty until the window asks to quit, which keeps "did not quit" apart from quitting with
    // code 0.
    std::optional<int> m_exitCode;
    int m_unit = 0;
    Tqn::ValueFormatter m_format;
    Tqn::ValueFormatter m_dimensionFormat;
    Tqn::FontSpec m_dimensionFont;
    uint32_t m_dimensionColor = 0;
};

TEST_F(HostSave, SaveAsGoesIntoTheWorkshopsProjectWithoutTheDevicesNameDialog)
{
    ASSERT_NE(m_window->measurement(), nullptr);
    // Both flags are set beforehand so that finding them cleared later, one in the sent copy and
    // one in the window's measurement, proves the save did it.
    m_window->measurement()->setTransferred(true);
    m_window->measurement()->setChanged(true);
    answerDialog(QStringLiteral("bath"));
    EXPECT_TRUE(m_window->saveAsButton_clicked());
    ASSERT_TRUE(m_seen);
    EXPECT_EQ(m_seen->title, QStringLiteral("Save Measurement"));
    EXPECT_FALSE(m_seen->contourWarning);
    EXPECT_FALSE(m_seen->dimensionWarning);
    EXPECT_EQ(m_seen->project, QStringLiteral("Smith"));
    EXPECT_EQ(m_seen->name, QStringLiteral("kitchen"));
    EXPECT_EQ(m_boxes, QStringList { QStringLiteral("Save Measurement | The measurement has been saved.") });
    EXPECT_EQ(sentName(), QStringLiteral("bath"));
    const std::unique_ptr<TqnSD::MsrDataModel> sent = sentModel();
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(QString::fromUtf16(sent->name()), QStringLiteral("bath"));
    EXPECT_FALSE(sent->isTransferred()) << "the workshop's copy is no transferred one";
    EXPECT_EQ(QString::fromUtf16(m_window->measurement()->name()), QStringLiteral("bath"));
    EXPECT_FALSE(m_window->measurement()->isModified());
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("projects/new/Smith")))) << "nothing on the device";
}

TEST_F(HostSave, ACancelledSaveKeepsTheChangeAndSaysNothing)
{
    m_window->measurement()->setChanged(true);
    answerDialog(QString());
    EXPECT_FALSE(m_window->saveAsButton_clicked());
    ASSERT_TRUE(m_seen);
    EXPECT_TRUE(m_boxes.isEmpty());
    EXPECT_TRUE(m_window->measurement()->isModified());
    EXPECT_EQ(QString::fromUtf16(m_window->measurement()->name()), QStringLiteral("kitchen"));
    // The dialog was cancelled before anything went out, so not even the measurement's bytes may
    // have reached the host.
    EXPECT_EQ(m_host->count(HandOverMsg::SetMeasurement), 0u);
}

struct SelectionRow {
    // Becomes the suffix of the test's name, so it may hold only letters, digits and underscores,
    // as GoogleTest requires.
    const char* name;
    bool withDimension; // the first square's dimension selected too, whose square is not
};

class HostSaveSelection : public HostSave, public testing::WithParamInterface<SelectionRow> { };

TEST_P(HostSaveSelection, SendsOnlyTheSelectionWarnsAsItMustAndKeepsTheMeasurement)
{
    TqnSD::MsrDataModel* current = m_window->measurement();
    // Selects the square on layer B, while the dimension belongs to the one on layer A. With both
    // selected, the dimension has no square in the copy and is dropped, which is what raises the
    // warning.
    selection().addOrRemove(polyPick(1));
    if (GetParam().withDimension)
        selection().addOrRemove(TqnSD::MsrPickDimResult(current, 0, 0.0));
    answerDialog(QStringLiteral("part"));
    m_window->saveSelectionButton_clicked();
    ASSERT_TRUE(m_seen);
    EXPECT_EQ(m_seen->title, QStringLiteral("Save Selection"));
    EXPECT_TRUE(m_seen->contourWarning);
    EXPECT_EQ(m_seen->dimensionWarning, GetParam().withDimension) << "only when a dimension was lost";
    EXPECT_TRUE(m_seen->name.isEmpty()) << "the copy carries no name";
    EXPECT_EQ(m_boxes, QStringList { QStringLiteral("Save Selection | The selection has been saved.") });
    EXPECT_EQ(sentName(), QStringLiteral("part"));
    const std::unique_ptr<TqnSD::MsrDataModel> sent = sentModel();
    ASSERT_NE(sent, nullptr);
    // One of the two layers is left, because layer A contributes no selected poly.
    EXPECT_EQ(sent->layers().count(), 1);
    EXPECT_EQ(sent->getDimList().count(), 0);
    EXPECT_EQ(QString::fromUtf16(sent->name()), QStringLiteral("part"));
    // Compares the pointer, so the window must still hold the very same object and not a reloaded
    // equal one.
    EXPECT_EQ(m_window->measurement(), current);
    EXPECT_EQ(QString::fromUtf16(current->name()), QStringLiteral("kitchen"));
    EXPECT_EQ(current->layers().count(), 2);
    EXPECT_EQ(selection().contCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Rows, HostSaveSelection,
    testing::Values(SelectionRow { "ContourOnly", false }, SelectionRow { "WithALostDimension", true }),
    [](const testing::TestParamInfo<SelectionRow>& row) { return std::string(row.param.name); });

TEST_F(HostSave, SaveSelectionWithoutSavingIntoTheWorkshopIsNotOffered)
{
    // Repeats the fixture's settings with the flag before the icon turned to false and without an
    // icon.
    emit m_proxies.host->loadSettings(
        1, 0, true, 0x00FF00, 10, 2, 1, false, QByteArray(), QByteArray(), QString(), QByteArray());
    // Something is selected on purpose, so an empty selection can't be the reason that nothing
    // happens.
    selection().addOrRemove(polyPick(1));
    m_window->saveSelectionButton_clicked();
    // Lets queued events run first, so that a late box or message would still be caught by the
    // checks below.
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_boxes.isEmpty());
    EXPECT_EQ(m_host->count(HandOverMsg::SetMeasurement), 0u) << "the workshop's edit is not replaced by the selection";
}

TEST_F(HostSave, ContinueInDrawOfAChangedMeasurementSavesItFirst)
{
    m_window->measurement()->setChanged(true);
    answerDialog(QString());
    m_window->continueInHostButtons().front()->click();
    ASSERT_TRUE(m_seen) << "the save into the workshop was offered";
    QCoreApplication::processEvents();
    EXPECT_EQ(m_host->count(HandOverMsg::OpenInHost), 0u) << "a cancelled save keeps the program on its page";
    EXPECT_FALSE(m_exitCode);

    // Cleared so that the next assertion can be met only by a second dialog, not by the one
    // cancelled above.
    m_seen.reset();
    answerDialog(QStringLiteral("kitchen"));
    m_window->continueInHostButtons().front()->click();
    ASSERT_TRUE(m_seen);
    EXPECT_EQ(
        m_host->last(HandOverMsg::OpenInHost).payload, PayloadWriter().writeString(QStringLiteral("kitchen")).take());
    // Once the save succeeds and the workshop is told which measurement to open, the program asks
    // to quit with code 0.
    EXPECT_EQ(m_exitCode, std::optional<int>(0));
}

} // namespace host_save_window_test
} // namespace
