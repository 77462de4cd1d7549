/*
 * Exercises the stored administrator password from hashing and verifying up to the modal dialogs
 * that check, set or change it. A dialog's exec() blocks until it closes, so the tests queue their
 * typing on a timer first and let the dialog's own event loop run it. Message boxes opened on the
 * way block too, and are answered by a polling timer that also counts them. The stored hash lives
 * in HostSettings and is shared by all code under test, so the fixture removes it around each
 * test.
 */
#include "workshop/core/company/AdminPassword.h"
#include "workshop/core/company/PasswordDialog.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/core/settings/Keys.h"

#include <QtCore/QTimer>
#include <QtGui/QFontMetrics>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
namespace password_test {

using namespace Workshop;

// Answers every message box that opens while the dialog runs, counting them.
struct BoxCloser {
    int count = 0;
    QTimer timer;
    BoxCloser()
    {
        // The callback holds this, yet the connection ends with the timer member, so it cannot
        // outlive the struct.
        QObject::connect(&timer, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                // topLevelWidgets() also lists hidden widgets; without the visibility check a box
                // already answered but not yet destroyed would be counted again.
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    ++count;
                    // done() ends the box's own event loop, so the code that opened it continues.
                    box->done(QMessageBox::Ok);
                }
            }
        });
        timer.start(10);
    }
};

class AdminPasswordTest : public testing::Test {
protected:
    // Removed before the test as well, because a hash left by an aborted run would make
    // askAdminPassword() check a password instead of setting one.
    void SetUp() override { HostSettings().remove(Keys::kAdminPasswordHash); }
    void TearDown() override { HostSettings().remove(Keys::kAdminPasswordHash); }

    // Types the text into the dialog's fields once it shows, then presses OK.
    static int runTyping(PasswordDialog& dialog, const QString& text, const QString& repeat = QString())
    {
        // The captured references hold because exec() below is still running when the lambda is
        // called.
        QTimer::singleShot(0, &dialog, [&] {
            QTest::keyClicks(dialog.passwordEdit(), text);
            // The repeat field may be absent, in which case the repeat text is ignored.
            if (dialog.repeatEdit())
                QTest::keyClicks(dialog.repeatEdit(), repeat);
            // The button is found by object name, so renaming it in the dialog breaks this helper.
            // A refused password opens its message box inside click(), which then returns only
            // once a BoxCloser has answered it.
            dialog.findChild<QPushButton*>(QStringLiteral("okButton"))->click();
        });
        return dialog.exec();
    }
};

TEST_F(AdminPasswordTest, HashTextHasSchemeIterationsSaltAndHash)
{
    const QString stored = hashAdminPassword(QStringLiteral("s3cret"));
    const QStringList parts = stored.split(QLatin1Char('$'));
    // Fatal on failure, since the lines below index all four parts.
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(parts[0].toStdString(), "pbkdf2-sha256");
    EXPECT_GE(parts[1].toInt(), 200000);
    // Sizes are checked after decoding: a 16-byte salt and the 32 bytes of a SHA-256 result.
    EXPECT_EQ(QByteArray::fromBase64(parts[2].toLatin1()).size(), 16);
    EXPECT_EQ(QByteArray::fromBase64(parts[3].toLatin1()).size(), 32);
    EXPECT_FALSE(stored.contains(QStringLiteral("s3cret")));
    // A fresh salt each time.
    EXPECT_NE(stored, hashAdminPassword(QStringLiteral("s3cret")));
}

// The stored text is what hashlib derives from the same password, salt and iterations: an
// outside implementation, so that a hash other programs (or a later version) compute matches.
TEST_F(AdminPasswordTest, StoredHashIsThePbkdf2OfHashlib)
{
    // The non-ASCII letters make the encoding matter: these 10 characters are 13 bytes in UTF-8,
    // and the checker is handed exactly those bytes.
    const QString password = QStringLiteral("Gr\u00fcn it 7\u20ac");
    storeAdminPasswordHash(hashAdminPassword(password));
    const QStringList parts = storedAdminPasswordHash().split(QLatin1Char('$'));
    ASSERT_EQ(parts.size(), 4);
    const QByteArray hash = QByteArray::fromBase64(parts[3].toLatin1());
    // The checker gets the iterations and the salt as they stand in the stored text, the salt
    // still in base64, so both sides derive from the same input.
    const TqnTest::CheckerResult python = TqnTest::runChecker(
        { TqnTest::systemPython(), (TqnTest::sourceRoot() / "workshop/core/tests/check_pbkdf2.py").string(),
            parts[1].toStdString(), parts[2].toStdString(), std::to_string(hash.size()) },
        password.toUtf8().toStdString());
    ASSERT_EQ(python.exitCode, 0) << python.output;
    EXPECT_EQ(python.output, parts[3].toStdString());
    EXPECT_EQ(parts[1].toInt(), kAdminPasswordIterations);
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct VerifyRow {
    const char* name;
    const char* typed;
    bool accepted;
};

class VerifyAdminPassword : public testing::TestWithParam<VerifyRow> { };

TEST_P(VerifyAdminPassword, ExactComparison)
{
    // Static, so the slow derivation of the stored text runs once per process instead of once per
    // row.
    static const QString stored = hashAdminPassword(QStringLiteral("Granite 7"));
    EXPECT_EQ(verifyAdminPassword(QString::fromUtf8(GetParam().typed), stored), GetParam().accepted);
}

// The refused rows differ by one letter's case, by a trailing blank or by being empty, so any
// trimming or case folding before hashing would show up here.
INSTANTIATE_TEST_SUITE_P(Rows, VerifyAdminPassword,
    testing::Values(VerifyRow { "Right", "Granite 7", true }, VerifyRow { "Wrong", "granite 7", false },
        VerifyRow { "TrailingBlank", "Granite 7 ", false }, VerifyRow { "Empty", "", false }),
    [](const testing::TestParamInfo<VerifyRow>& row) { return std::string(row.param.name); });

// The password is right in every call and only the stored text is bad: empty, without separators,
// of another scheme, with an iteration count of 1000, or with a salt that has no base64 character.
TEST(VerifyAdminPasswordText, MalformedOrWeakStoredTextsNeverMatch)
{
    const QString good = hashAdminPassword(QStringLiteral("x"));
    const QStringList parts = good.split(QLatin1Char('$'));
    EXPECT_FALSE(verifyAdminPassword(QStringLiteral("x"), QString()));
    EXPECT_FALSE(verifyAdminPassword(QStringLiteral("x"), QStringLiteral("x")));
    EXPECT_FALSE(verifyAdminPassword(QStringLiteral("x"), QStringLiteral("md5$1$a$b")));
    // The "$" is part of the pattern so that the count is matched as a whole field.
    EXPECT_FALSE(verifyAdminPassword(QStringLiteral("x"), QString(good).replace(parts[1] + "$", "1000$")));
    EXPECT_FALSE(verifyAdminPassword(QStringLiteral("x"), parts[0] + "$" + parts[1] + "$!!$" + parts[3]));
}

TEST_F(AdminPasswordTest, DialogAcceptsTheRightPasswordAndRefusesOthersWithAMessage)
{
    storeAdminPasswordHash(hashAdminPassword(QStringLiteral("pw")));
    {
        // Declared before the dialog so that it is still polling for as long as the dialog exists.
        BoxCloser boxes;
        PasswordDialog dialog(nullptr, QString());
        // An empty title makes the dialog use its default one.
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Enter administrator password");
        EXPECT_EQ(runTyping(dialog, QStringLiteral("pw")), QDialog::Accepted);
        EXPECT_EQ(boxes.count, 0);
    }
    {
        BoxCloser boxes;
        PasswordDialog dialog(nullptr, QStringLiteral("Unlock"));
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Unlock");
        // The blank after "pw" counts as part of the password. One wrong entry shows a message and
        // then ends the dialog, as nothing else closes it here.
        EXPECT_EQ(runTyping(dialog, QStringLiteral("pw ")), QDialog::Rejected);
        EXPECT_EQ(boxes.count, 1);
    }
    {
        BoxCloser boxes;
        PasswordDialog dialog(nullptr, QString());
        // Escape cancels without checking a password, hence no message box.
        QTimer::singleShot(0, &dialog, [&] { QTest::keyClick(&dialog, Qt::Key_Escape); });
        EXPECT_EQ(dialog.exec(), QDialog::Rejected);
        EXPECT_EQ(boxes.count, 0);
    }
}

struct TitleRow {
    const char* name;
    PasswordDialog::Mode mode;
    const char* title;
};

class PasswordDialogTitle : public testing::TestWithParam<TitleRow> { };

// The fixed-size dialog is as wide as its title bar needs for the whole title.
TEST_P(PasswordDialogTitle, FitsTheDialog)
{
    PasswordDialog dialog(nullptr, QString::fromUtf8(GetParam().title), GetParam().mode);
    dialog.show();
    // The width is compared only after the window is really on screen, when its layout has been
    // applied.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QFont bold = dialog.font();
    bold.setBold(true);
    // Measured in bold, which usually needs more room, and on windowTitle() rather than the row's
    // text, because an empty row title is replaced by the dialog.
    EXPECT_GE(dialog.width(), QFontMetrics(bold).horizontalAdvance(dialog.windowTitle()));
    EXPECT_GE(dialog.width(), PasswordDialog::titleBarWidth(dialog));
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()); // still fixed in size
    dialog.reject();
}

INSTANTIATE_TEST_SUITE_P(Rows, PasswordDialogTitle,
    testing::Values(TitleRow { "SetsAPassword", PasswordDialog::Mode::Set, "" },
        TitleRow { "ChecksAPassword", PasswordDialog::Mode::Check, "" },
        TitleRow { "ALongTitleOfTheCaller", PasswordDialog::Mode::Check,
            "Enter the administrator password to change the root folders of the explorer" }),
    [](const testing::TestParamInfo<TitleRow>& row) { return std::string(row.param.name); });

// A message box of a long title and a short text is widened to show its title whole.
TEST(MessageBoxTitle, IsFittedToTheWholeTitle)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Cannot generate Intermac DXF file for the kitchen's top"),
        QStringLiteral("No."), QMessageBox::Ok);
    // Called before show(), so the box already opens at the fitted width.
    fitToTitle(box);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    EXPECT_GE(box.width(), PasswordDialog::titleBarWidth(box));
    box.close();
}

TEST_F(AdminPasswordTest, NothingStoredAsksToSetOneTwice)
{
    BoxCloser boxes;
    bool asked = false;
    QTimer::singleShot(0, [&] {
        // The dialog is created inside askAdminPassword(), so the test can reach it only as the
        // active modal widget.
        auto* dialog = qobject_cast<PasswordDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        asked = dialog->mode() == PasswordDialog::Mode::Set;
        QTest::keyClicks(dialog->passwordEdit(), QStringLiteral("new one"));
        QTest::keyClicks(dialog->repeatEdit(), QStringLiteral("new one"));
        dialog->onOk();
    });
    EXPECT_TRUE(askAdminPassword(nullptr));
    EXPECT_TRUE(asked);
    // Unlike askNewAdminPassword(), this path stores the new hash itself.
    EXPECT_TRUE(verifyAdminPassword(QStringLiteral("new one"), storedAdminPasswordHash()));
}

TEST_F(AdminPasswordTest, SetRefusesTwoDifferentEntriesAndStaysOpen)
{
    BoxCloser boxes;
    PasswordDialog dialog(nullptr, QString(), PasswordDialog::Mode::Set);
    QTimer::singleShot(0, &dialog, [&] {
        QTest::keyClicks(dialog.passwordEdit(), QStringLiteral("abc"));
        QTest::keyClicks(dialog.repeatEdit(), QStringLiteral("abd"));
        // Returns only after the mismatch message has been answered, so the visibility check below
        // sees the dialog's state after the refusal.
        dialog.onOk();
        EXPECT_TRUE(dialog.isVisible());
        // Needed to end exec(), since a mismatch leaves the dialog open.
        dialog.reject();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_EQ(boxes.count, 1);
    EXPECT_TRUE(storedAdminPasswordHash().isEmpty());
}

TEST_F(AdminPasswordTest, ChangeAsksTheOldOneFirstAndLeavesTheStoringToTheCaller)
{
    storeAdminPasswordHash(hashAdminPassword(QStringLiteral("old")));
    BoxCloser boxes;
    int step = 0;
    // A named std::function, because the lambda has to queue itself again. It refers to itself and
    // to step, which both live until askNewAdminPassword() has returned.
    std::function<void()> answer = [&] {
        auto* dialog = qobject_cast<PasswordDialog*>(QApplication::activeModalWidget());
        // Between the two dialogs there may be no modal widget for a moment, so it tries again 5
        // ms later.
        if (!dialog) {
            QTimer::singleShot(5, answer);
            return;
        }
        if (step == 0) {
            EXPECT_EQ(dialog->mode(), PasswordDialog::Mode::Check);
            dialog->passwordEdit()->setText(QStringLiteral("old"));
        }
        else {
            EXPECT_EQ(dialog->mode(), PasswordDialog::Mode::Set);
            dialog->passwordEdit()->setText(QStringLiteral("newer"));
            dialog->repeatEdit()->setText(QStringLiteral("newer"));
        }
        ++step;
        dialog->onOk();
        // Queued once more for the second dialog only: step goes from 0 to 1 and queues, then from
        // 1 to 2 and stops.
        if (step == 1)
            QTimer::singleShot(5, answer);
    };
    QTimer::singleShot(0, answer);
    const QString chosen = askNewAdminPassword(nullptr);
    EXPECT_EQ(step, 2);
    EXPECT_TRUE(verifyAdminPassword(QStringLiteral("newer"), chosen));
    // Stored only by the caller that keeps the change.
    EXPECT_TRUE(verifyAdminPassword(QStringLiteral("old"), storedAdminPasswordHash()));
}

} // namespace password_test
} // namespace
