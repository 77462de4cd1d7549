// The text-output profile editor: creating (empty, used and unusable names), showing and editing
// every field, saving through a write beside the file, removing, what applying an unchanged form
// changes, the legend and the controls that follow the choices.

#include "transfer/TextOutProfileFrame.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTreeWidget>

#include "base/text/Units.h"
#include "kit/LineEdit.h"
#include "transfer/TxtOutProfile.h"
#include "transfer/tests/TransferSettingsTestSupport.h"

namespace {
namespace text_out_profile_frame_test {

using FieldTransfer::TextOutProfileFrame;
using FieldTransfer::TxtOutProfile;
using TransferSettingsTest::Answers;
using Code = TxtOutProfile::Code;

class ProfileEditor : public TransferSettingsTest::SettingsFolder {
protected:
    QString file(const QString& name) const { return profiles() + u'/' + name + QStringLiteral(".txtpro8"); }
    // Reads the profile anew from disk, so a test sees what was really written and not what the
    // editor holds in memory. A file that does not load gives null, so callers assert the pointer
    // before using it.
    std::unique_ptr<TxtOutProfile> stored(const QString& name) const
    {
        // A unique_ptr can only be moved, so the result is passed on as an rvalue for valueOr to
        // hand over its ownership.
        return std::move(TxtOutProfile::loadFile(file(name))).valueOr(nullptr);
    }
    // As a member, the editor is built after the base class constructor has run and destroyed
    // before the base class destructor, so it does not outlive the fixture's folder handling
    // there.
    TextOutProfileFrame frame;
};

// A name to try, read as UTF-8, and the exact message its refusal must show.
struct BadName {
    const char* name;
    const char* text;
};

TEST_F(ProfileEditor, CreatingRefusesEmptyUsedAndUnusableNamesAndWritesNothingOutside)
{
    ASSERT_TRUE(frame.createProfile(QStringLiteral("Mill")));
    ASSERT_TRUE(stored(QStringLiteral("Mill")));
    EXPECT_EQ(stored(QStringLiteral("Mill"))->lineInc(), 1) << "a new profile has the defaults";
    EXPECT_EQ(frame.profile(), nullptr) << "the editor does not load what it created";
    // Names are compared without regard to case, since "mill" and "Mill" would be one file on a
    // file system that ignores case. Separators, ".." and control characters are refused before a
    // path is built from them, with one shared message.
    const BadName rows[] = {
        { "", "The name cannot be empty." },
        { "mill", "The name is already in use." },
        { "MILL", "The name is already in use." },
        { "../escape", "The name cannot be used as a file name." },
        { "a/b", "The name cannot be used as a file name." },
        { "..", "The name cannot be used as a file name." },
        { "tab\there", "The name cannot be used as a file name." },
    };
    for (const BadName& row : rows) {
        // A new recorder for each row starts its lists empty, so the size check below means
        // exactly one message for this name.
        Answers answers;
        EXPECT_FALSE(frame.createProfile(QString::fromUtf8(row.name))) << row.name;
        ASSERT_EQ(answers.texts.size(), 1u) << row.name;
        EXPECT_EQ(answers.titles[0], "Invalid Name");
        EXPECT_EQ(answers.texts[0], row.text);
    }
    EXPECT_EQ(frame.profileNames(), QStringList { QStringLiteral("Mill") });
    // The disk is checked in both places as well, because a refusal message alone would not prove
    // that nothing was written.
    EXPECT_FALSE(QFileInfo::exists(outside(QStringLiteral("escape.txtpro8"))));
    EXPECT_FALSE(QFileInfo::exists(m_settings + QStringLiteral("/escape.txtpro8")));
}

TEST_F(ProfileEditor, EveryFieldIsShownEditedAndSavedBack)
{
    const TransferSettingsTest::UnitGuard mm(0);
    ASSERT_TRUE(frame.createProfile(QStringLiteral("Cnc")));
    ASSERT_TRUE(frame.loadProfile(QStringLiteral("Cnc")));
    EXPECT_EQ(frame.nrIncEdit->text(), QStringLiteral("1"));
    EXPECT_EQ(frame.arcTolEdit->text(), QStringLiteral("0.100"));
    EXPECT_EQ(frame.maxArcRadEdit->text(), QStringLiteral("9999.9"));
    EXPECT_EQ(frame.summaryNameEdit->text(), QStringLiteral("#p.txt"));
    EXPECT_TRUE(frame.lfRadio->isChecked());
    EXPECT_TRUE(frame.autoLFCheck->isChecked());

    // Attached after loading, so filling the form is not counted among the edits.
    QSignalSpy changed(&frame, &TextOutProfileFrame::dataChanged);
    frame.nrIncEdit->setText(QStringLiteral("10"));
    // Arcs have to be switched on before the next line: splitArcsCheck is disabled while they are
    // off, and click() does nothing on a disabled button.
    frame.genArcCheck->click();
    frame.splitArcsCheck->click();
    frame.crlfRadio->click();
    // This box was ticked after loading, so the click turns it off, and appendLF() must read back
    // false.
    frame.autoLFCheck->click();
    frame.genSummaryCheck->click();
    frame.summaryNameEdit->setText(QStringLiteral("#p-all.txt"));
    frame.arcTolEdit->setText(QStringLiteral("0.25"));
    frame.maxArcRadEdit->setText(QStringLiteral("500.5"));
    // The same pairs drive both the typing and the check after saving. Each text carries the
    // number of its code, so two swapped fields would be noticed, and a letter outside ASCII, so
    // damage from the file's encoding would be too.
    const std::pair<Kit::LineEdit*, Code> codes[] = { { frame.headerEdit, Code::Header },
        { frame.footerEdit, Code::Footer }, { frame.layerEdit, Code::Layer }, { frame.contourEdit, Code::Contour },
        { frame.moveEdit, Code::Move }, { frame.pointEdit, Code::Point }, { frame.lineEdit, Code::Line },
        { frame.arcCcwEdit, Code::ArcCcw }, { frame.arcCwEdit, Code::ArcCw }, { frame.circleEdit, Code::Circle } };
    for (const auto& [edit, code] : codes)
        edit->setText(QStringLiteral("N#n code %1 \u00e9").arg(int(code)));
    // There are 19 edits: one increment, five clicks, three further texts and ten codes. The check
    // is a lower bound because one action may signal more than once, as choosing one radio button
    // also clears the other.
    EXPECT_GE(changed.count(), 19);
    ASSERT_TRUE(frame.saveProfile());

    const auto back = stored(QStringLiteral("Cnc"));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->lineInc(), 10);
    EXPECT_TRUE(back->genArcs() && back->splitArcs() && back->genCR() && back->genSummary());
    EXPECT_FALSE(back->appendLF());
    EXPECT_FALSE(back->rawData());
    EXPECT_DOUBLE_EQ(back->arcTol(), 0.25);
    EXPECT_DOUBLE_EQ(back->maxArcRad(), 500.5);
    EXPECT_EQ(back->codeText(Code::SummaryFile), QStringLiteral("#p-all.txt"));
    for (const auto& [edit, code] : codes)
        EXPECT_EQ(back->codeText(code), QStringLiteral("N#n code %1 \u00e9").arg(int(code)));

    // Raw data round-trips too, and a fresh load shows it.
    frame.genRawDataCheck->click();
    ASSERT_TRUE(frame.saveProfile());
    ASSERT_TRUE(frame.loadProfile(QStringLiteral("Cnc")));
    EXPECT_TRUE(frame.genRawDataCheck->isChecked());
    // Code::Header has the number 0, hence the 0 in the text typed above.
    EXPECT_EQ(frame.headerEdit->text(), QStringLiteral("N#n code 0 \u00e9"));
    // Filling the form from a file must not count as an edit, or every profile opened would look
    // unsaved.
    EXPECT_FALSE(frame.profile()->isModified());
}

TEST_F(ProfileEditor, ApplyingAnUnchangedFormMarksOnlyWhatReadsBackDifferently)
{
    const TransferSettingsTest::UnitGuard mm(0);
    ASSERT_TRUE(frame.createProfile(QStringLiteral("P")));
    ASSERT_TRUE(frame.loadProfile(QStringLiteral("P")));
    // Applying many times over also catches a change that builds up from one pass to the next and
    // would not show after the first.
    for (int32_t c = 0; c < TxtOutProfile::kCodeCount; ++c)
        frame.applyToProfile();
    EXPECT_FALSE(frame.profile()->isModified()) << "a profile just added holds every text, empty";

    // A file without code texts (written elsewhere): absent texts become empty ones, once.
    TxtOutProfile bare;
    ASSERT_TRUE(TxtOutProfile::storeFile(bare, file(QStringLiteral("Bare"))));
    ASSERT_TRUE(frame.loadProfile(QStringLiteral("Bare")));
    frame.applyToProfile();
    EXPECT_TRUE(frame.profile()->isModified()) << "absent code texts become empty texts";
    ASSERT_TRUE(frame.saveProfile());
    ASSERT_TRUE(frame.loadProfile(QStringLiteral("Bare")));
    frame.applyToProfile();
    EXPECT_FALSE(frame.profile()->isModified()) << "once all texts are stored nothing changes";

    // Both guards live to the end of the test and are destroyed in reverse order, so the inch
    // setting is undone before the millimetre one.
    const TransferSettingsTest::UnitGuard inch(3);
    ASSERT_TRUE(frame.loadProfile(QStringLiteral("P")));
    // The stored 0.1 mm is 0.003937 inch, shown with four decimals as 0.0039. Reading that back
    // gives 0.0039 * 25.4 = 0.09906 mm, so applying the untouched form changes the value and marks
    // the profile modified.
    EXPECT_EQ(frame.arcTolEdit->text(), QStringLiteral("0.0039"));
    EXPECT_EQ(frame.arcTolUnitsLabel->text(), Tqn::unitName(3));
    frame.applyToProfile();
    EXPECT_TRUE(frame.profile()->isModified());
    EXPECT_NEAR(frame.profile()->arcTol(), 0.0039 * 25.4, 1e-12);
}

TEST_F(ProfileEditor, SavingRefusesMissingNamesAndAFailedWriteKeepsTheOldFile)
{
    EXPECT_TRUE(frame.saveProfile()) << "nothing held, nothing to save";
    ASSERT_TRUE(frame.createProfile(QStringLiteral("Keep")));
    ASSERT_TRUE(frame.loadProfile(QStringLiteral("Keep")));
    // The bytes are taken inside a lambda so that the file is closed again before the editor tries
    // to save over it.
    const QByteArray before = [&] {
        QFile f(file(QStringLiteral("Keep")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // An aggregate file is asked for while its name is empty. The save has to stop at this check,
    // before it touches the disk.
    frame.genSummaryCheck->click();
    frame.summaryNameEdit->clear();
    {
        // The recorder gets a block of its own, so it is gone before the next one starts and each
        // count covers a single save.
        Answers answers;
        EXPECT_FALSE(frame.saveProfile());
        ASSERT_EQ(answers.titles.size(), 1u);
        EXPECT_EQ(answers.titles[0], "No Aggregate Name");
        EXPECT_EQ(answers.texts[0], "You have not specified a name for the aggregate text file.");
    }
    QFile now(file(QStringLiteral("Keep")));
    ASSERT_TRUE(now.open(QIODevice::ReadOnly));
    EXPECT_EQ(now.readAll(), before) << "nothing written";
    // Windows does not let an open file be removed, and the file is removed a few lines below.
    now.close();

    // A folder in the way of the rename: the write fails, is reported, and the folder stays.
    frame.summaryNameEdit->setText(QStringLiteral("x.txt"));
    // The aggregate name is filled in again so that the save gets past the name check and reaches
    // the write. The file has to go first, because a folder cannot be created under a name that a
    // file holds.
    ASSERT_TRUE(QFile::remove(file(QStringLiteral("Keep"))));
    ASSERT_TRUE(QDir().mkpath(file(QStringLiteral("Keep"))));
    {
        Answers answers;
        EXPECT_FALSE(frame.saveProfile());
        ASSERT_EQ(answers.titles.size(), 1u);
        EXPECT_EQ(answers.titles[0], "Error On Write");
        EXPECT_EQ(answers.texts[0], "Cannot write profile file.");
    }
    EXPECT_TRUE(QFileInfo(file(QStringLiteral("Keep"))).isDir());

    EXPECT_TRUE(frame.loadProfile(QString())) << "an empty name only sets the name";
    // The profile loaded before is still held after the empty name, so the next save has something
    // to write but no name to write it under. With nothing held, saveProfile would return true
    // without a message.
    ASSERT_NE(frame.profile(), nullptr);
    Answers answers;
    EXPECT_FALSE(frame.saveProfile());
    ASSERT_EQ(answers.titles.size(), 1u);
    EXPECT_EQ(answers.titles[0], "No Name");
    EXPECT_EQ(answers.texts[0], "You have not specified a name for this profile.");
}

TEST_F(ProfileEditor, AProfileThatIsGoneOrDoesNotReadLeavesTheEditorEmpty)
{
    ASSERT_TRUE(frame.createProfile(QStringLiteral("First")));
    ASSERT_TRUE(frame.loadProfile(QStringLiteral("First")));
    frame.headerEdit->setText(QStringLiteral("edited"));
    // Unlike the empty name, a name whose file is missing drops the profile held and clears the
    // form, while profileName() already gives the new name. Had the old profile stayed, the next
    // save would have written its contents under that name.
    EXPECT_FALSE(frame.loadProfile(QStringLiteral("Gone")));
    EXPECT_EQ(frame.profile(), nullptr) << "nothing of First is kept under the name Gone";
    EXPECT_EQ(frame.profileName(), QStringLiteral("Gone"));
    EXPECT_TRUE(frame.headerEdit->text().isEmpty());
    EXPECT_TRUE(frame.saveProfile());
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("Gone")))) << "saving writes nothing back";

    writeFile(file(QStringLiteral("Broken")), "not a profile");
    EXPECT_FALSE(frame.loadProfile(QStringLiteral("Broken")));
    EXPECT_EQ(frame.profile(), nullptr);
    // A file that does not read leaves nothing held, so this save succeeds without writing and the
    // unreadable bytes stay as they are.
    EXPECT_TRUE(frame.saveProfile());
    QFile broken(file(QStringLiteral("Broken")));
    ASSERT_TRUE(broken.open(QIODevice::ReadOnly));
    EXPECT_EQ(broken.readAll(), QByteArray("not a profile")) << "loading overwrites nothing";
    EXPECT_FALSE(frame.loadProfile(QStringLiteral("../settings/profiles/First"))) << "a path is not a name";
}

TEST_F(ProfileEditor, RemovingDeletesOnlyAPlainFileOfTheFolder)
{
    // A profile that does not exist counts as removed, so a caller need not check for it first.
    EXPECT_TRUE(frame.removeProfile(QStringLiteral("Missing")));
    ASSERT_TRUE(frame.createProfile(QStringLiteral("Old")));
    EXPECT_TRUE(frame.removeProfile(QStringLiteral("Old")));
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("Old"))));
    // A folder that carries a profile's file name is not a profile: removing it must fail and
    // leave the folder in place.
    ASSERT_TRUE(QDir().mkpath(file(QStringLiteral("Folder"))));
    EXPECT_FALSE(frame.removeProfile(QStringLiteral("Folder")));
    EXPECT_TRUE(QFileInfo(file(QStringLiteral("Folder"))).isDir());
    // The file has the profile suffix, so the suffix alone would not keep it from being deleted.
    // It is the path in the name that must be refused.
    writeFile(outside(QStringLiteral("victim.txtpro8")), "keep");
    EXPECT_FALSE(frame.removeProfile(QStringLiteral("../../victim")));
    EXPECT_TRUE(QFileInfo::exists(outside(QStringLiteral("victim.txtpro8"))));
}

TEST_F(ProfileEditor, TheLegendShowsTheCodesOfTheEditPressed)
{
    // The press itself opens the keyboard; what the legend hears of it is clicked().
    emit frame.circleEdit->clicked();
    // The legend needs no profile: none has been loaded in this test. Rows 0 to 10 are codes for
    // values, and from row 11 on come the spellings of special characters.
    ASSERT_EQ(frame.codesTree->topLevelItemCount(), 15);
    EXPECT_EQ(frame.codesTree->topLevelItem(0)->text(0), QStringLiteral("#n"));
    EXPECT_EQ(frame.codesTree->topLevelItem(0)->text(1), QStringLiteral("Line number"));
    EXPECT_EQ(frame.codesTree->topLevelItem(10)->text(0), QStringLiteral("#4r"));
    EXPECT_EQ(frame.codesTree->topLevelItem(10)->text(1), QStringLiteral("Radius (4 dec)"));
    // In the source each backslash is doubled: this row shows a backslash and an n. Row 13 shows
    // two backslashes, which stand for one, and row 14 shows ## for a plain #, as a single #
    // begins a code.
    EXPECT_EQ(frame.codesTree->topLevelItem(11)->text(0), QStringLiteral("\\n"));
    EXPECT_EQ(frame.codesTree->topLevelItem(13)->text(0), QStringLiteral("\\\\"));
    EXPECT_EQ(frame.codesTree->topLevelItem(13)->text(1), QStringLiteral("\\"));
    EXPECT_EQ(frame.codesTree->topLevelItem(14)->text(0), QStringLiteral("##"));
    EXPECT_EQ(frame.codesTree->topLevelItem(14)->text(1), QStringLiteral("#"));
    // Each press replaces the list and does not add to it, so the count drops from 15 to 11.
    emit frame.headerEdit->clicked();
    EXPECT_EQ(frame.codesTree->topLevelItemCount(), 11);
    EXPECT_EQ(frame.codesTree->topLevelItem(4)->text(1), QStringLiteral("Time measured"));
    emit frame.layerEdit->clicked();
    EXPECT_EQ(frame.codesTree->topLevelItemCount(), 7);
    emit frame.contourEdit->clicked();
    EXPECT_EQ(frame.codesTree->topLevelItemCount(), 6);
    emit frame.moveEdit->clicked();
    EXPECT_EQ(frame.codesTree->topLevelItem(1)->text(0), QStringLiteral("#2X"));
    // The increment is a plain number that takes no codes, so pressing its edit empties the
    // legend.
    emit frame.nrIncEdit->clicked();
    EXPECT_EQ(frame.codesTree->topLevelItemCount(), 0);
    EXPECT_EQ(frame.codesTree->selectionMode(), QAbstractItemView::NoSelection);
    EXPECT_TRUE(frame.codesTree->isHeaderHidden());
}

TEST_F(ProfileEditor, TheControlsFollowRawDataArcsAndTheAggregateFile)
{
    EXPECT_FALSE(frame.splitArcsCheck->isEnabled()) << "arcs are off at first";
    frame.genArcCheck->click();
    // The list type is spelled out because the entries are of different widget classes and are
    // handled here through their common base.
    for (QWidget* w : std::initializer_list<QWidget*> { frame.splitArcsCheck, frame.arcTolEdit, frame.maxArcRadEdit,
             frame.arcCcwEdit, frame.arcCwEdit, frame.circleEdit })
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    // Raw data takes precedence over arcs: it disables the arc box and all that depends on it but
    // leaves the box ticked, so the choice made before is not lost.
    frame.genRawDataCheck->click();
    EXPECT_FALSE(frame.genArcCheck->isEnabled());
    EXPECT_TRUE(frame.genArcCheck->isChecked());
    for (QWidget* w : std::initializer_list<QWidget*> { frame.splitArcsCheck, frame.arcTolLabel, frame.arcTolEdit,
             frame.arcTolUnitsLabel, frame.maxArcRadEdit, frame.arcCcwEdit, frame.arcCwEdit, frame.circleEdit })
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(frame.summaryNameEdit->isEnabled());
    // Raw data is still on at this point, which shows that the aggregate name follows its own box
    // alone and not the raw data choice.
    frame.genSummaryCheck->click();
    EXPECT_TRUE(frame.summaryNameEdit->isEnabled());
    EXPECT_TRUE(frame.summaryExampleLabel->isEnabled());
}

} // namespace text_out_profile_frame_test
} // namespace
