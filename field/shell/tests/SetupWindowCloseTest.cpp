// The settings screen when the window is closed by its title bar's button, and the text profile's
// editor refusing what it cannot write: a temporary device without a device host, the Transfer
// tab's text profile opened as the templater opens it, typed into, and the window closed.

#include "shell/MainWindowForm.h"
#include "shell/Tracelon8_3D.h"

#include "core/PageId.h"
#include "core/ProcessState.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "settings/SetupFrame.h"
#include "transfer/TextOutProfileFrame.h"
#include "transfer/TransferSettingsWidget.h"
#include "transfer/TxtOutProfile.h"

#include "core/DeviceFolders.h"
#include "shell/tests/SettingsSnapshot.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <deque>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {
namespace setup_window_close_test {

using FieldShell::Tracelon8_3D;

const QString kSaveBeforeClosing = QStringLiteral("Settings modified | Save changes before closing? | Yes,No,Cancel");

class SetupClose : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        FieldCore::setDeviceBaseFolders({ [this] { return m_dir.filePath(QStringLiteral("projects")); },
            [this] { return m_dir.filePath(QStringLiteral("settings")); } });
        Kit::MsgBox::setExecHook([this](Kit::MsgBox& box) {
            QStringList shown;
            for (QPushButton* b : { box.button0, box.button1, box.button2, box.button3 }) {
                if (b && !b->isHidden())
                    shown << b->text();
            }
            boxes << box.windowTitle() + QStringLiteral(" | ") + box.textLabel->text() + QStringLiteral(" | ")
                    + shown.join(u',');
            if (answers.empty())
                return int(Kit::MsgBox::Ok);
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        });
        // The device's profile, chosen on the Transfer tab.
        FieldTransfer::TxtOutProfile profile;
        for (int32_t code = 0; code < FieldTransfer::TxtOutProfile::SummaryFile; ++code)
            profile.setCode(static_cast<FieldTransfer::TxtOutProfile::Code>(code), u"");
        profile.setCode(FieldTransfer::TxtOutProfile::Line, u"G1 X#3X Y#3Y");
        profile.setCode(FieldTransfer::TxtOutProfile::Footer, u"M30");
        profile.setCode(FieldTransfer::TxtOutProfile::SummaryFile, u"#p.txt");
        profile.setGenArcs(true);
        m_profile = FieldCore::profilesDir(true).filePath(QStringLiteral("Mill.txtpro8"));
        ASSERT_TRUE(FieldTransfer::TxtOutProfile::storeFile(profile, m_profile));
        QSettings().setValue(QStringLiteral("TextOutProfile"), QStringLiteral("Mill"));
        m_stored = bytes();
        FieldShell::FieldHooks hooks;
        hooks.quit = [this](int code) { quitCodes.push_back(code); };
        window = std::make_unique<Tracelon8_3D>(nullptr, nullptr, hooks);
    }
    void TearDown() override
    {
        window.reset();
        Kit::MsgBox::setExecHook({});
        FieldCore::resetProcessState();
    }

    QByteArray bytes() const
    {
        QFile file(m_profile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Setup from the start page, its Transfer tab, the text profile's settings.
    FieldTransfer::TextOutProfileFrame& openProfile()
    {
        window->findChild<QAbstractButton*>(QStringLiteral("mainSetupButton"))->click();
        Field::SetupFrame& setup = *window->form().setupFrame;
        setup.tabWidget->setCurrentWidget(setup.pageWidget(Field::kTransferSettings));
        auto* page
            = qobject_cast<FieldTransfer::TransferSettingsWidget*>(setup.settingsWidget(Field::kTransferSettings));
        EXPECT_NE(page, nullptr);
        page->msrTxtSettingsButton->click();
        EXPECT_EQ(page->profilesFrame->profileName(), QStringLiteral("Mill"));
        return *page->profilesFrame;
    }
    static void type(Kit::LineEdit* edit, const char* text)
    {
        edit->clear();
        QTest::keyClicks(edit, QLatin1String(text));
    }
    std::unique_ptr<FieldTransfer::TxtOutProfile> stored() const
    {
        auto loaded = FieldTransfer::TxtOutProfile::loadFile(m_profile);
        EXPECT_TRUE(loaded) << loaded.message().toStdString();
        return loaded ? std::move(loaded).value() : nullptr;
    }

    // What the Transfer tab stores goes with the test.
    ShellTest::SettingsSnapshot m_settings { "TextOutProfile" };
    QTemporaryDir m_dir;
    QString m_profile;
    QByteArray m_stored;
    QStringList boxes;
    std::deque<int> answers;
    std::vector<int> quitCodes;
    std::unique_ptr<Tracelon8_3D> window;
};

// A changed footer, then the title bar's button: the question of Setup's Close, with Cancel.
struct CloseRow {
    const char* name;
    int answer;
    bool closes;
    bool written;
};

void PrintTo(const CloseRow& row, std::ostream* os)
{
    *os << row.name;
}

class ClosingWithAChangedProfile : public SetupClose, public testing::WithParamInterface<CloseRow> { };

TEST_P(ClosingWithAChangedProfile, AsksAsSetupsCloseDoes)
{
    const CloseRow& row = GetParam();
    FieldTransfer::TextOutProfileFrame& editor = openProfile();
    type(editor.footerEdit, "M30 END");
    answers = { row.answer };
    EXPECT_EQ(window->close(), row.closes);
    EXPECT_EQ(boxes, QStringList { kSaveBeforeClosing });
    EXPECT_EQ(quitCodes, row.closes ? std::vector<int> { 0 } : std::vector<int> {});
    if (row.written) {
        const auto profile = stored();
        ASSERT_NE(profile, nullptr);
        EXPECT_EQ(profile->codeText(FieldTransfer::TxtOutProfile::Footer), QStringLiteral("M30 END"));
        EXPECT_EQ(profile->codeText(FieldTransfer::TxtOutProfile::Line), QStringLiteral("G1 X#3X Y#3Y"));
    }
    else {
        EXPECT_EQ(bytes(), m_stored) << "the profile keeps its old bytes";
    }
    if (!row.closes) {
        // The program goes on where it was, the typed footer kept.
        EXPECT_EQ(window->currentPage(), FieldCore::kSetupPage);
        EXPECT_EQ(editor.footerEdit->text(), QStringLiteral("M30 END"));
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, ClosingWithAChangedProfile,
    testing::Values(CloseRow { "YesWrites", Kit::MsgBox::Yes, true, true },
        CloseRow { "NoKeepsTheOldBytes", Kit::MsgBox::No, true, false },
        CloseRow { "CancelKeepsTheProgram", Kit::MsgBox::Cancel, false, false }),
    [](const testing::TestParamInfo<CloseRow>& row) { return std::string(row.param.name); });

TEST_F(SetupClose, AnUnchangedPageClosesWithoutAQuestion)
{
    (void)openProfile();
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(quitCodes, std::vector<int> { 0 });
    EXPECT_EQ(bytes(), m_stored);
}

// What the profile cannot hold is refused with its reason, on OK and on the closing's Yes alike,
// and nothing of it is written.
struct RefusedRow {
    const char* name;
    // The edit typed into, by its object name, and what is typed.
    const char* edit;
    const char* typed;
    const char* box;
};

void PrintTo(const RefusedRow& row, std::ostream* os)
{
    *os << row.name;
}

class ProfileRefuses : public SetupClose, public testing::WithParamInterface<RefusedRow> { };

TEST_P(ProfileRefuses, WhatItCannotHoldAndSaysWhy)
{
    const RefusedRow& row = GetParam();
    FieldTransfer::TextOutProfileFrame& editor = openProfile();
    auto* edit = editor.findChild<Kit::LineEdit*>(QLatin1String(row.edit));
    ASSERT_NE(edit, nullptr) << row.edit;
    type(edit, row.typed);
    // Back to the page's overview, where OK is.
    Field::SetupFrame& setup = *window->form().setupFrame;
    setup.backButton->click();
    ASSERT_TRUE(setup.okButton->isVisibleTo(window.get()));
    setup.okButton->click();
    // A box breaks a long line at a blank: its text is read as words.
    EXPECT_EQ(boxes.join(u'\n').simplified().toStdString(), row.box);
    EXPECT_EQ(window->currentPage(), FieldCore::kSetupPage) << "the page stays for the value to be mended";
    EXPECT_TRUE(edit->isVisibleTo(window.get())) << "the editor and the tab of the field are shown";
    EXPECT_EQ(edit->text(), QLatin1String(row.typed));
    EXPECT_EQ(bytes(), m_stored);

    // The title bar's button: Yes meets the same refusal and the program stays; No closes it
    // with the old profile.
    boxes.clear();
    answers = { Kit::MsgBox::Yes };
    EXPECT_FALSE(window->close());
    EXPECT_EQ(boxes.join(u'\n').simplified().toStdString(), kSaveBeforeClosing.toStdString() + " " + row.box);
    EXPECT_TRUE(quitCodes.empty());
    boxes.clear();
    answers = { Kit::MsgBox::No };
    EXPECT_TRUE(window->close());
    EXPECT_EQ(boxes, QStringList { kSaveBeforeClosing });
    EXPECT_EQ(bytes(), m_stored);
}

INSTANTIATE_TEST_SUITE_P(Rows, ProfileRefuses,
    testing::Values(RefusedRow { "LettersInTheLineNumberIncrement", "nrIncEdit", "ab0",
                        "Invalid Value | \"Line Number Increment\" must be a whole number. | Ok" },
        RefusedRow { "AnArcToleranceThatIsNoNumber", "arcTolEdit", "0,1x",
            "Invalid Value | \"Arc Tol.\" must be a number. | Ok" },
        RefusedRow { "TheDecimalSignAsSeparator", "lineEdit", "G1 X#3X.#3Y",
            "Invalid Separator | In \"Line\", only the decimal sign \".\" stands between #3X and #3Y: their numbers "
            "would run together. Put a blank or a comma between them. | Ok" }),
    [](const testing::TestParamInfo<RefusedRow>& row) { return std::string(row.param.name); });

} // namespace setup_window_close_test
} // namespace
