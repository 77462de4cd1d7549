// The dialog that saves into the workshop program, against a recording host in this process: the
// name it sends and when, the replace question, the workshop's errors shown as plain text, the
// wait that neither closes nor cancels, its time-out, and the measurement's name, time and change
// state, kept only by a save that the workshop confirmed.

#include "shell/SaveToHostDialog.h"

#include "client/tests/RecordingHost.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"

#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrLayer.h"

#include <gtest/gtest.h>

#include <QtCore/QDateTime>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>

#include <deque>
#include <memory>
#include <string>

namespace {
namespace save_to_host_dialog_test {

using namespace ClientTest;
using FieldShell::SaveToHostDialog;
using Tqn::Ipc::PayloadWriter;

// Seconds since the epoch, well in the past, so a time set by a save is sure to differ from it.
constexpr int64_t kOldTime = 1600000000;

// What a message box showed, copied while the box exists so that a test can look at it afterwards.
struct Box {
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QStringList buttons;
    // Index of the default button from 0 to 2, or -1 if none is the default.
    int defaultButton = -1;
};

// Joins a real dialog and model to a recording host over a channel. What the dialog sends is read
// from the host. The workshop's reply to a save comes from answer(), or over the channel in the
// test that covers that path.
class SaveToHost : public ChannelFixture {
protected:
    void SetUp() override
    {
        ChannelFixture::SetUp();
        m_host = std::make_unique<RecordingHost>(fastOptions());
        m_host->recordAll();
        // The host confirms the measurement's bytes by default. The dialog goes on to send the
        // name on the strength of this reply.
        m_host->setAnswer(HandOverMsg::SetMeasurement, PayloadWriter().writeBool(true).take());
        m_host->accept([&] { Tqn::Ipc::buildServiceProxies(m_proxies, fastOptions()); });
        m_model = std::make_unique<TqnSD::MsrDataModel>(u"TQ-9", 1700000000, false);
        (void)m_model->layers().addLayer(u"Top");
        m_model->setProject(u"Smith");
        m_model->setName(u"kitchen");
        m_model->setDateModified(kOldTime);
        // Comes after the setters, since a change such as a new name marks the model as modified.
        m_model->clearModified();
        // Stands in for running the box: it records what the box shows and returns the next queued
        // answer at once, so no test waits for a click.
        Kit::MsgBox::setExecHook([this](Kit::MsgBox& box) {
            Box seen;
            seen.title = box.windowTitle();
            seen.text = box.textLabel->text();
            seen.format = box.textLabel->textFormat();
            QPushButton* const buttons[] = { box.button0, box.button1, box.button2 };
            for (int i = 0; i < 3; ++i) {
                // isHidden() tells whether the button itself was hidden. isVisible() would also be
                // false for each button of a box that is not on screen.
                if (!buttons[i]->isHidden())
                    seen.buttons << buttons[i]->text();
                if (buttons[i]->isDefault())
                    seen.defaultButton = i;
            }
            m_boxes.push_back(seen);
            // With no answer queued the box returns 0, its first button. That suits the boxes with
            // a lone OK button.
            if (m_answers.empty())
                return 0;
            const int answer = m_answers.front();
            m_answers.pop_front();
            return answer;
        });
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it must not stay installed beyond the test.
        Kit::MsgBox::setExecHook({});
        // The dialog holds plain pointers to the host proxy and the model, so it goes before
        // either of them.
        m_dialog.reset();
        ChannelFixture::TearDown();
        m_host.reset();
    }

    // Replaces the dialog of an earlier call. The returned reference is valid until m_dialog is
    // reset.
    SaveToHostDialog& open(const QString& title = QStringLiteral("Save Measurement"))
    {
        m_dialog = std::make_unique<SaveToHostDialog>(nullptr, title, m_proxies.host.get(), m_model.get());
        m_dialog->show();
        return *m_dialog;
    }
    // OK with that name, then the two messages it sends reached the host.
    void send(const QString& name)
    {
        m_dialog->fileNameEdit->setText(name);
        m_dialog->okButton->click();
        // Waits for a count above zero, not for one more message. A test that sends twice has to
        // clear the host's record in between.
        ASSERT_TRUE(m_host->count(HandOverMsg::SaveMeasurement) > 0
            || TqnTest::waitUntil([&] { return m_host->count(HandOverMsg::SaveMeasurement) > 0; }));
    }
    // Emits the proxy's signal directly instead of going through the host, so the tests can check
    // the dialog's reaction right after the call. An existing file is reported by exists, a
    // failure by a non-empty error, and false with an empty error means stored.
    void answer(bool exists, const QString& error) { emit m_proxies.host->saveMeasurementResponse(exists, error); }
    // Payloads of the messages that carry the name, in the order sent. Their id is 720, and the
    // one with the bytes has 719.
    std::vector<QByteArray> saves()
    {
        std::vector<QByteArray> out;
        for (const Sent& s : m_host->sent())
            if (s.id == 720)
                out.push_back(s.payload);
        return out;
    }
    // Builds the expected payload: the name, then one byte that is 1 to replace an existing file
    // and 0 otherwise.
    static QByteArray saveMessage(const QString& name, bool replace)
    {
        return PayloadWriter().writeString(name).writeU8(replace ? 1 : 0).take();
    }
    // The dialog is back on its entry page when the page, the name field and the waiting flag all
    // agree. A check of the page alone would miss a field left disabled.
    bool onEntryPage() const
    {
        return m_dialog->stackedWidget->currentWidget() == m_dialog->buttonsPage && m_dialog->fileNameEdit->isEnabled()
            && !m_dialog->isWaiting();
    }

    std::unique_ptr<RecordingHost> m_host;
    Tqn::Ipc::ServiceProxies m_proxies;
    std::unique_ptr<TqnSD::MsrDataModel> m_model;
    // Declared after the proxies and the model, so it is also destroyed before them.
    std::unique_ptr<SaveToHostDialog> m_dialog;
    std::vector<Box> m_boxes;
    // Return values for coming boxes, used from the front. For the replace question 0 is Overwrite
    // and 1 is Cancel.
    std::deque<int> m_answers;
};

TEST_F(SaveToHost, TheFormShowsTheProjectAndTheNameAndWaitsForOk)
{
    SaveToHostDialog& d = open(QStringLiteral("Save Selection"));
    EXPECT_EQ(d.groupBox->title(), QStringLiteral("Save Selection"));
    EXPECT_EQ(d.projectEdit->text(), QStringLiteral("Smith"));
    EXPECT_FALSE(d.projectEdit->isEnabled());
    EXPECT_TRUE(d.projectEdit->isReadOnly());
    EXPECT_EQ(d.fileNameEdit->text(), QStringLiteral("kitchen"));
    // The field's input kind is pinned, as the dialog has to set it on the field.
    EXPECT_EQ(d.fileNameEdit->m_inputKind, 6);
    EXPECT_EQ(d.messageLabel->text(), QStringLiteral("Saving measurement..."));
    EXPECT_EQ(d.dimensionWarningLabel->text(), QStringLiteral("Not all dimensions will be copied."));
    EXPECT_FALSE(d.dimensionWarningIconLabel->pixmap().isNull()) << "the warning sign is built in";
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then click
    // one.
    EXPECT_FALSE(d.okButton->autoDefault());
    EXPECT_FALSE(d.cancelButton->autoDefault());
    EXPECT_TRUE(onEntryPage());
    // Opening the dialog sends nothing; the bytes go out on OK.
    EXPECT_EQ(m_host->count(HandOverMsg::SetMeasurement), 0u);
    EXPECT_EQ(d.answerTimer()->interval(), SaveToHostDialog::kAnswerWaitMs);
    // In milliseconds, so the wait is half a minute. The literal makes a change of the constant
    // show up here.
    EXPECT_EQ(SaveToHostDialog::kAnswerWaitMs, 30000);
}

// A typed name that is refused and the exact text of the box that says why.
struct RefusedNameRow {
    const char* name;
    const char* typed;
    const char* box;
};

class RefusedName : public SaveToHost, public testing::WithParamInterface<RefusedNameRow> { };

TEST_P(RefusedName, SaysWhyAndSendsNothing)
{
    SaveToHostDialog& d = open();
    d.fileNameEdit->setText(QString::fromUtf8(GetParam().typed));
    d.okButton->click();
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].title, QStringLiteral("Save Measurement"));
    EXPECT_EQ(m_boxes[0].text, QString::fromUtf8(GetParam().box));
    EXPECT_EQ(m_boxes[0].buttons, QStringList { QStringLiteral("OK") });
    EXPECT_TRUE(onEntryPage());
    // Gives a message sent by mistake the chance to go out before the counts are checked for zero.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_host->count(HandOverMsg::SetMeasurement), 0u);
    EXPECT_EQ(m_host->count(HandOverMsg::SaveMeasurement), 0u);
    EXPECT_EQ(QString::fromUtf16(m_model->name()), QStringLiteral("kitchen")) << "the name stays untouched";
    // The name is checked before the model is touched, so a refusal does not mark the model as
    // modified either.
    EXPECT_FALSE(m_model->isModified());
}

// Blanks and tabs are trimmed away, so the second row counts as empty. In "../kitchen" the slash
// is what is refused, as dots are not in the list.
INSTANTIATE_TEST_SUITE_P(Rows, RefusedName,
    testing::Values(RefusedNameRow { "Empty", "", "Enter a file name." },
        RefusedNameRow { "BlanksOnly", "   \t ", "Enter a file name." },
        RefusedNameRow {
            "ClimbsOut", "../kitchen", "A file name must not hold any of the characters \\ / : * ? \" < > |." }),
    [](const testing::TestParamInfo<RefusedNameRow>& row) { return std::string(row.param.name); });

TEST_F(SaveToHost, OkSendsTheBytesThenTheTrimmedNameAndWaitsWithoutClosingOrCancelling)
{
    SaveToHostDialog& d = open();
    // Taken before the click. The times are whole seconds and may be equal, hence the comparison
    // with greater or equal below.
    const int64_t before = QDateTime::currentSecsSinceEpoch();
    send(QStringLiteral("  bath "));
    EXPECT_EQ(QString::fromUtf16(m_model->name()), QStringLiteral("bath"));
    EXPECT_GE(m_model->dateModified(), before);
    // Stored after the click, from the model that already has the new name and time. Equal bytes
    // therefore show that the dialog renames the model before it stores it. If storing fails here,
    // the expected bytes are empty and the comparison fails.
    const QByteArray expected = TqnSD::storeMsrDataModelToBytes(*m_model).valueOr({});
    EXPECT_EQ(m_host->last(HandOverMsg::SetMeasurement).payload, PayloadWriter().writeByteArray(expected).take());
    EXPECT_EQ(saves(), std::vector<QByteArray> { saveMessage(QStringLiteral("bath"), false) });
    const std::vector<Sent> sent = m_host->sent();
    ASSERT_EQ(sent.size(), 2u);
    // The bytes have to arrive before the name, because the save request carries the name and the
    // replace flag but no measurement.
    EXPECT_EQ(sent[0].id, 719);
    EXPECT_EQ(sent[1].id, 720);

    EXPECT_TRUE(d.isWaiting());
    EXPECT_EQ(d.stackedWidget->currentWidget(), d.messagePage);
    EXPECT_FALSE(d.fileNameEdit->isEnabled());
    // The override cursor belongs to the whole application, so one left set would outlast the
    // dialog. The checks after the answer make sure it is taken back.
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EXPECT_TRUE(d.answerTimer()->isActive());
    EXPECT_FALSE(d.close()) << "a close request is ignored while it waits";
    EXPECT_TRUE(d.isVisible());
    d.reject();
    EXPECT_TRUE(d.isVisible()) << "nor does Cancel reach it";
    // A second OK during the wait must not send the measurement again.
    d.okButton->click();
    EXPECT_EQ(m_host->count(HandOverMsg::SetMeasurement), 1u);

    // No existing file and no error: the save is confirmed, which ends the wait, the cursor and
    // the timer together.
    answer(false, QString());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(d.answerTimer()->isActive());
}

TEST_F(SaveToHost, AnExistingFileIsReplacedWithOnlyTheNameSentAgain)
{
    m_model->setChanged(true);
    SaveToHostDialog& d = open();
    send(QStringLiteral("kitchen"));
    // Queued before answer(), because the replace question is asked and answered within that call.
    m_answers = { 0 };
    answer(true, QString());
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, QStringLiteral("File \"kitchen\" already exists.\nDo you want to replace it?"));
    EXPECT_EQ(m_boxes[0].buttons, (QStringList { QStringLiteral("Overwrite"), QStringLiteral("Cancel") }));
    EXPECT_EQ(m_boxes[0].defaultButton, 1) << "Cancel is the default";
    // The second request travels over the channel, so the test waits for it to arrive.
    ASSERT_TRUE(TqnTest::waitUntil([&] { return m_host->count(HandOverMsg::SaveMeasurement) == 2; }));
    EXPECT_EQ(saves(),
        (std::vector<QByteArray> {
            saveMessage(QStringLiteral("kitchen"), false), saveMessage(QStringLiteral("kitchen"), true) }));
    EXPECT_EQ(m_host->count(HandOverMsg::SetMeasurement), 1u) << "the workshop holds the bytes already";
    // Overwrite starts a new wait. The dialog may close only when the workshop confirms the second
    // request.
    EXPECT_TRUE(d.isWaiting());
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);

    answer(false, QString());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // The dialog gives back the former name and time if it goes away without a confirmed save. It
    // is destroyed before the model is checked, to show that a confirmed one survives this.
    m_dialog.reset();
    EXPECT_FALSE(m_model->isModified()) << "a stored measurement counts as saved";
    EXPECT_EQ(QString::fromUtf16(m_model->name()), QStringLiteral("kitchen"));
    EXPECT_NE(m_model->dateModified(), kOldTime);
}

TEST_F(SaveToHost, AStoredMeasurementKeepsItsNewNameAndTimeAndIsUnmodified)
{
    m_model->setChanged(true);
    open();
    // Unlike the replace test, the name changes from "kitchen" to "bath", so a wrongly restored
    // name would be noticed.
    send(QStringLiteral("bath"));
    answer(false, QString());
    EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
    m_dialog.reset();
    EXPECT_EQ(QString::fromUtf16(m_model->name()), QStringLiteral("bath"));
    EXPECT_NE(m_model->dateModified(), kOldTime);
    EXPECT_FALSE(m_model->isModified());
}

// A save that is not completed: the model's state before it, the workshop's answer as exists and
// error, and the box that answer leads to.
struct BackOutRow {
    const char* name;
    bool modifiedBefore;
    bool exists;
    const char* error;
    const char* box;
};

class BackOut : public SaveToHost, public testing::WithParamInterface<BackOutRow> { };

TEST_P(BackOut, CancelAfterwardsGivesTheMeasurementItsFormerNameTimeAndState)
{
    const BackOutRow& row = GetParam();
    m_model->setChanged(row.modifiedBefore);
    SaveToHostDialog& d = open();
    send(QStringLiteral("bath"));
    // Renaming marks the model as modified even in the rows that start unmodified, so backing out
    // has to restore that state along with the name and time.
    EXPECT_TRUE(m_model->isModified()) << "renamed meanwhile";
    // Declines the replace question. In the error rows the box takes the same value and the dialog
    // returns to its entry page as well.
    m_answers = { 1 };
    answer(row.exists, QString::fromUtf8(row.error));
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, QString::fromUtf8(row.box));
    // With Qt's automatic format a text holding tags could be rendered as rich text, so the dialog
    // has to ask for plain text.
    EXPECT_EQ(m_boxes[0].format, Qt::PlainText);
    EXPECT_TRUE(onEntryPage());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // Still the first request alone: neither a declined replace nor an error sends another.
    EXPECT_EQ(m_host->count(HandOverMsg::SaveMeasurement), 1u);
    d.cancelButton->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_FALSE(d.isVisible());
    m_dialog.reset();
    EXPECT_EQ(QString::fromUtf16(m_model->name()), QStringLiteral("kitchen"));
    EXPECT_EQ(m_model->dateModified(), kOldTime);
    // Compared with the row's value, not with false: a measurement that had unsaved changes
    // beforehand must still have them.
    EXPECT_EQ(m_model->isModified(), row.modifiedBefore);
}

// Both kinds of answer, an existing file and an error, run once from an unmodified and once from a
// modified model.
INSTANTIATE_TEST_SUITE_P(Rows, BackOut,
    testing::Values(
        BackOutRow { "DeclinedReplace", false, true, "", "File \"bath\" already exists.\nDo you want to replace it?" },
        BackOutRow { "DeclinedReplaceOfAChangedOne", true, true, "",
            "File \"bath\" already exists.\nDo you want to replace it?" },
        // The workshop's text is shown as it is: markup in it stays text.
        BackOutRow { "WorkshopError", false, false, "<b>locked</b> <img src=x>", "<b>locked</b> <img src=x>" },
        BackOutRow { "WorkshopErrorOfAChangedOne", true, false, "Disk full", "Disk full" }),
    [](const testing::TestParamInfo<BackOutRow>& row) { return std::string(row.param.name); });

TEST_F(SaveToHost, AnErrorLetsTheUserTryAnotherName)
{
    SaveToHostDialog& d = open();
    send(QStringLiteral("bath"));
    answer(false, QStringLiteral("\"bath\" is locked."));
    ASSERT_TRUE(onEntryPage());
    // Without this, send() would be satisfied by the first save request, and the counts below
    // would include it.
    m_host->clear();
    send(QStringLiteral("bath2"));
    // Replacing under the same name sends the name alone. Here the stored bytes contain the old
    // name, so they have to go again.
    EXPECT_EQ(m_host->count(HandOverMsg::SetMeasurement), 1u) << "a new name sends the bytes again";
    EXPECT_EQ(saves(), std::vector<QByteArray> { saveMessage(QStringLiteral("bath2"), false) });
    answer(false, QString());
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(SaveToHost, WithoutAnAnswerTheWaitEndsOnTheEntryPage)
{
    // Starts unmodified, so the check at the end can tell whether the rename's mark was taken
    // back.
    m_model->setChanged(false);
    SaveToHostDialog& d = open();
    send(QStringLiteral("bath"));
    ASSERT_TRUE(d.answerTimer()->isActive());
    EXPECT_EQ(d.answerTimer()->interval(), 30000);
    // The test's own clock: the wait runs out at once.
    d.answerTimer()->setInterval(0);
    // Changing the interval of a running timer restarts it, so with 0 it fires as soon as events
    // are processed.
    ASSERT_TRUE(pumpUntil([&] { return !m_boxes.empty(); }));
    EXPECT_EQ(m_boxes[0].text, QStringLiteral("The workshop application does not answer."));
    EXPECT_TRUE(onEntryPage());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(d.isVisible());
    // An answer that comes late is not taken for a save of this entry.
    answer(false, QString());
    // The same answer would accept the dialog during a wait. After the time-out it must change
    // nothing, or the entry would count as saved without a confirmation.
    EXPECT_TRUE(d.isVisible());
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_TRUE(d.close()) << "closing works again";
    m_dialog.reset();
    // Closing the window backs out like Cancel does: the former name returns.
    EXPECT_EQ(QString::fromUtf16(m_model->name()), QStringLiteral("kitchen"));
    EXPECT_FALSE(m_model->isModified());
}

TEST_F(SaveToHost, TheWorkshopsAnswerComesOverTheChannel)
{
    SaveToHostDialog& d = open();
    send(QStringLiteral("bath"));
    // Queued first, as the question appears while events are pumped further down.
    m_answers = { 1 };
    // Posting is retried until the endpoint takes the event. The payload holds exists and then the
    // error text, the same two values that answer() passes.
    ASSERT_TRUE(TqnTest::waitUntil([&] {
        return m_host->endpoint().postEvent(
            Tqn::Ipc::wireId(HandOverMsg::SaveResponse), PayloadWriter().writeBool(true).writeString(QString()).take());
    }));
    // The event reaches the dialog through the event loop, so it has to be pumped until the box
    // has been recorded.
    ASSERT_TRUE(pumpUntil([&] { return !m_boxes.empty(); }));
    EXPECT_EQ(m_boxes[0].text, QStringLiteral("File \"bath\" already exists.\nDo you want to replace it?"));
    EXPECT_TRUE(onEntryPage());
    EXPECT_TRUE(d.isVisible());
}

TEST_F(SaveToHost, AWorkshopThatDoesNotTakeTheBytesIsToldAndTheEntryStays)
{
    // Takes back the confirmation set up by the fixture, so the host no longer accepts the bytes.
    m_host->clearAnswer(HandOverMsg::SetMeasurement);
    SaveToHostDialog& d = open();
    // Done by hand instead of with send(), which would wait for a save request that must not come
    // here.
    d.fileNameEdit->setText(QStringLiteral("bath"));
    d.okButton->click();
    // The box is there as soon as the click returns: the bytes are confirmed or given up within
    // it, before the wait for the save's answer would begin.
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, QStringLiteral("The workshop application does not answer."));
    EXPECT_TRUE(onEntryPage());
    EXPECT_EQ(m_host->count(HandOverMsg::SaveMeasurement), 0u);
    // Destroyed without Cancel or a close, which must also give the model its former name and
    // time.
    m_dialog.reset();
    EXPECT_EQ(QString::fromUtf16(m_model->name()), QStringLiteral("kitchen"));
    EXPECT_EQ(m_model->dateModified(), kOldTime);
}

} // namespace save_to_host_dialog_test
} // namespace
