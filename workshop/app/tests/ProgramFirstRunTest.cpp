// The first-run wizard as the program runs it: the slab list's box is the slab module's own
// form over the module's local slab folder, a shared folder that is gone keeps the page, and the
// folder chosen reaches the slab module when the wizard finishes.

#include "testsupport/ModalAnswer.h"
#include "testsupport/TestSupport.h"
#include "workshop/app/ProgramHooks.h"
#include "workshop/core/company/CompanyInfo.h"
#include "workshop/core/files/Log.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/shell/FirstRunWizard.h"
#include "workshop/slabs/SlabListPathWidget.h"
#include "workshop/slabs/SlabModule.h"
#include "workshop/slabs/SlabModuleSettings.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {
namespace program_first_run_test {

using SlabInventoryModule::SlabListPathWidget;
using Workshop::FirstRunWizard;

// Answers every message box that opens while it lives with the given button, keeping its text.
class BoxAnswerer {
public:
    // Polls instead of reacting to a signal, because a modal box runs its own event loop inside
    // the call that opened it. The answerer must therefore exist before that call; the timer then
    // fires within the box's loop. It repeats, so several boxes in a row are each answered.
    explicit BoxAnswerer(QMessageBox::StandardButton answer = QMessageBox::Ok)
    {
        // The lambda holds a bare this. That holds up because the timer is a member: its
        // connection ends when it is destroyed together with the answerer.
        QObject::connect(&m_timer, &QTimer::timeout, [this, answer] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                // Kept before the click, since closing the box may end its life.
                texts << box->text();
                // button() gives null when the box has no such standard button. Rejecting the box
                // then still ends its loop, where doing nothing would leave the test hanging.
                if (QAbstractButton* button = box->button(answer))
                    button->click();
                else
                    box->reject();
            }
        });
        m_timer.start(10);
    }
    QStringList texts;

private:
    QTimer m_timer;
};

QString qpath(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

// Removed both before and after each test, so a company file written by one run is not found by
// the next.
QString companyInfoFile()
{
    return QDir(Workshop::defaultDataPath()).filePath(QString::fromLatin1(Workshop::kCompanyInfoFileName));
}

class ProgramFirstRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Cleared before the module is created, so it starts without a slab folder stored by an
        // earlier test.
        Workshop::HostSettings().clear();
        QFile::remove(companyInfoFile());
        std::filesystem::create_directories(dir.path() / "local");
        std::filesystem::create_directories(dir.path() / "shared");
        SlabInventoryModule::Module::create(qpath(dir.path() / "local"));
    }
    void TearDown() override
    {
        // Goes before the settings are cleared, so anything stored on the way out is wiped too. It
        // also runs after a test that has already destroyed the module itself.
        SlabInventoryModule::Module::destroy();
        Workshop::HostSettings().clear();
        QFile::remove(companyInfoFile());
    }

    // Runs the program's wizard with the steps inside it; a wizard the steps leave open is left
    // with "Exit". True when it was accepted.
    bool runWizard(const std::function<void(FirstRunWizard& wizard)>& steps)
    {
        Workshop::WorkshopHooks hooks = Workshop::workshopProgramHooks();
        // EXPECT with an explicit return, because gtest's ASSERT macros only work in functions
        // returning void.
        EXPECT_TRUE(hooks.runFirstRunWizard);
        if (!hooks.runFirstRunWizard)
            return false;
        // Registered before the wizard starts, as the call below blocks until it closes. An ASSERT
        // that fails inside the steps returns from the steps alone; control comes back here and
        // the wizard is still closed, so a failure does not hang the run.
        TqnTest::whenModal<FirstRunWizard>([&steps](FirstRunWizard* wizard) {
            steps(*wizard);
            // After a successful Finish the wizard is already hidden, and rejecting it is skipped.
            if (wizard->isVisible()) {
                // Must stand before reject(), which does not return while a question it opened is
                // waiting.
                BoxAnswerer yes(QMessageBox::Yes);
                wizard->reject();
            }
        });
        return hooks.runFirstRunWizard(nullptr);
    }

    // Gives null when the box or the form is absent or of another type, leaving the ASSERT to the
    // caller. Callers first press Next to reach the file location page.
    static SlabListPathWidget* slabForm(FirstRunWizard& wizard)
    {
        auto* box = wizard.findChild<QGroupBox*>(QStringLiteral("slablistGroupBox"));
        if (box == nullptr)
            return nullptr;
        return qobject_cast<SlabListPathWidget*>(box->findChild<QWidget*>(QStringLiteral("slablistWidget")));
    }

    // Returns once the page change has been tried and its boxes are closed. An empty list means no
    // box appeared; whether the page was left has to be read from currentId().
    static QStringList pressNext(FirstRunWizard& wizard)
    {
        BoxAnswerer answerer;
        wizard.next();
        return answerer.texts;
    }

    QDir local() const { return QDir(qpath(dir.path() / "local")); }
    QString shared() const { return qpath(dir.path() / "shared"); }

    TqnTest::TempDir dir;
};

TEST_F(ProgramFirstRun, TheSlabListBoxIsTheSlabModulesOwnForm)
{
    QStringList captions;
    bool localChecked = false;
    QStringList refusals;
    // A start value that no check accepts: if the steps stop early, the comparison with the empty
    // path fails instead of passing by accident.
    QString chosenPath = QStringLiteral("unset");
    const bool accepted = runWizard([&](FirstRunWizard& wizard) {
        wizard.next();
        ASSERT_EQ(wizard.currentId(), FirstRunWizard::FileLocation);
        SlabListPathWidget* form = slabForm(wizard);
        ASSERT_NE(form, nullptr) << "the slab list's box holds no slab list form";
        for (const QAbstractButton* button : form->findChildren<QAbstractButton*>())
            captions << button->text();
        auto* own = form->findChild<QRadioButton*>(QStringLiteral("localRadio"));
        ASSERT_NE(own, nullptr);
        localChecked = own->isChecked();
        // The form knows the module's local slab folder: it is never taken as a shared one.
        form->setPrompts({ [this](const QString&) { return local().absolutePath(); }, [] { return 2; },
            [&refusals](const QString& text) { refusals << text; } });
        // The slot is called directly and the prompts stand in for its dialogs, so the outcome can
        // be read on the next line.
        form->on_browseRemoteLocationButton_clicked();
        chosenPath = form->path();
    });
    // The steps end with the wizard still open, so runWizard() rejects it.
    EXPECT_FALSE(accepted);
    EXPECT_TRUE(captions.contains(QStringLiteral("Use my own slab list (not shared)")))
        << captions.join(u'|').toStdString();
    EXPECT_TRUE(captions.contains(QStringLiteral("Use the following shared slab list:")))
        << captions.join(u'|').toStdString();
    EXPECT_FALSE(captions.contains(QStringLiteral("Use my own library (not shared)")))
        << captions.join(u'|').toStdString();
    EXPECT_TRUE(localChecked);
    // Joining also checks the count: two refusals would read as the sentence twice with "|"
    // between and fail.
    EXPECT_EQ(refusals.join(u'|').toStdString(), "The selected folder is not allowed.");
    EXPECT_EQ(chosenPath.toStdString(), "");
    EXPECT_EQ(SlabInventoryModule::storedDatabaseFolder().toStdString(), "") << "the wizard was left";
}

// As in the program, where the wizard runs before the slab module is made.
TEST_F(ProgramFirstRun, BeforeTheModuleIsMadeTheFormKnowsItsFolderAndLeavingMakesNothing)
{
    // Undoes the creation in SetUp(), so the form has no module to ask for its folder.
    SlabInventoryModule::Module::destroy();
    const QString defaultLocal = SlabInventoryModule::defaultLocalSlabFolderPath();
    // Guards the removal below: QDir takes an empty path as the working directory, which would
    // then be deleted.
    ASSERT_FALSE(defaultLocal.isEmpty());
    // The folder of an earlier test of this process; the test's own data location.
    if (QDir(defaultLocal).exists()) {
        // Without this, a folder left from before would make the final check fail even though the
        // wizard created nothing.
        ASSERT_TRUE(QDir(defaultLocal).removeRecursively());
    }
    QStringList refusals;
    const bool accepted = runWizard([&](FirstRunWizard& wizard) {
        wizard.next();
        SlabListPathWidget* form = slabForm(wizard);
        ASSERT_NE(form, nullptr);
        form->setPrompts({ [&defaultLocal](const QString&) { return defaultLocal; }, [] { return 2; },
            [&refusals](const QString& text) { refusals << text; } });
        form->on_browseRemoteLocationButton_clicked();
    });
    EXPECT_FALSE(accepted);
    EXPECT_EQ(refusals.join(u'|').toStdString(), "The selected folder is not allowed.");
    EXPECT_FALSE(SlabInventoryModule::Module::exists());
    EXPECT_FALSE(QDir(defaultLocal).exists());
}

TEST_F(ProgramFirstRun, AGoneSharedFolderKeepsThePageAndTheChosenOneReachesTheModule)
{
    // A local slab makes the form ask whether to copy it; without the copy, the module empties
    // the local folder when it moves to the shared one.
    {
        // The inner scope closes the file, so its content is on disk and no handle is open when
        // the module later empties the folder.
        QFile slab(local().absoluteFilePath(QStringLiteral("00000001.slab")));
        ASSERT_TRUE(slab.open(QIODevice::WriteOnly));
        slab.write("x");
    }
    const QString gone = qpath(dir.path() / "gone");
    QStringList goneBoxes;
    // QWizard's id for "no page", so it cannot be mistaken for the file location page.
    int goneStaysOn = -1;
    QStringList sharedBoxes;
    int asked = 0;
    const bool accepted = runWizard([&](FirstRunWizard& wizard) {
        wizard.next();
        SlabListPathWidget* form = slabForm(wizard);
        ASSERT_NE(form, nullptr);
        QString chosen;
        // Captured by reference, so one set of prompts serves both browses: changing chosen
        // changes what the next one returns.
        form->setPrompts({ [&chosen](const QString&) { return chosen; },
            [&asked] {
                ++asked;
                return 1; // don't copy
            },
            {} });

        // Chosen while it was there, gone when the page is left.
        ASSERT_TRUE(QDir().mkpath(gone));
        chosen = gone;
        form->on_browseRemoteLocationButton_clicked();
        // Shows that the folder was accepted while it existed, so the box that follows comes from
        // its removal.
        ASSERT_EQ(form->path(), QDir::toNativeSeparators(gone));
        ASSERT_TRUE(QDir(gone).removeRecursively());
        goneBoxes = pressNext(wizard);
        goneStaysOn = wizard.currentId();

        chosen = shared();
        form->on_browseRemoteLocationButton_clicked();
        sharedBoxes = pressNext(wizard);
        // One page lies between the file location and the disclaimer. No answerer is active here,
        // as no box is expected.
        wizard.next();
        ASSERT_EQ(wizard.currentId(), FirstRunWizard::Disclaimer);
        auto* accept = wizard.findChild<QRadioButton*>(QStringLiteral("acceptRadio"));
        ASSERT_NE(accept, nullptr);
        accept->setChecked(true);
        BoxAnswerer answerer;
        // click() does nothing on a disabled button. If Finish were not available, the wizard
        // would stay visible, be rejected by runWizard() and make accepted false.
        wizard.button(QWizard::FinishButton)->click();
        EXPECT_TRUE(answerer.texts.isEmpty()) << answerer.texts.join(u'|').toStdString();
    });
    EXPECT_EQ(goneBoxes.join(u'|').toStdString(), "Enter a valid shared slab list location.");
    EXPECT_EQ(goneStaysOn, FirstRunWizard::FileLocation);
    EXPECT_TRUE(sharedBoxes.isEmpty()) << sharedBoxes.join(u'|').toStdString();
    // Two folders were picked, gone and then shared. A count of 3 would mean one of them was asked
    // about twice.
    EXPECT_EQ(asked, 2);
    // Fatal, because the stored folder says nothing about the wizard's finish if it was not
    // accepted.
    ASSERT_TRUE(accepted);
    EXPECT_EQ(
        SlabInventoryModule::storedDatabaseFolder().toStdString(), QDir::toNativeSeparators(shared()).toStdString());
    // The stored path alone could come from writing the setting directly; the emptied local folder
    // shows that the module made the move.
    EXPECT_FALSE(local().exists(QStringLiteral("00000001.slab"))) << "the module's own setter did not run";
}

// The shared folder typed rather than browsed: the field takes the typing, the local slab folder
// is refused as from the browser, and a folder that may be shared asks about the local slabs
// and reaches the module.
TEST_F(ProgramFirstRun, ATypedSharedFolderMeetsTheBrowsersChecksAndReachesTheModule)
{
    {
        QFile slab(local().absoluteFilePath(QStringLiteral("00000001.slab")));
        ASSERT_TRUE(slab.open(QIODevice::WriteOnly));
        slab.write("x");
    }
    // Starts as true, so the check fails if the steps never reach the field.
    bool readOnly = true;
    QStringList refusals;
    QStringList localBoxes;
    int localStaysOn = -1;
    QString localLeft = QStringLiteral("unset");
    QStringList sharedBoxes;
    int asked = 0;
    const bool accepted = runWizard([&](FirstRunWizard& wizard) {
        wizard.next();
        SlabListPathWidget* form = slabForm(wizard);
        ASSERT_NE(form, nullptr);
        // The browse prompt returns nothing, since this test never presses the browse button.
        form->setPrompts({ [](const QString&) { return QString(); },
            [&asked] {
                ++asked;
                return 1; // don't copy
            },
            [&refusals](const QString& text) { refusals << text; } });
        auto* edit = form->findChild<QLineEdit*>(QStringLiteral("remoteLocationEdit"));
        auto* shares = form->findChild<QRadioButton*>(QStringLiteral("remoteRadio"));
        ASSERT_NE(edit, nullptr);
        ASSERT_NE(shares, nullptr);
        readOnly = edit->isReadOnly();

        // Key events make the field report an edit by the user, which setText() would not do.
        QTest::keyClicks(edit, QDir::toNativeSeparators(local().absolutePath()));
        EXPECT_TRUE(shares->isChecked()) << "typing chooses the shared list";
        // Two messages result: the refusal goes to the prompt, not to a box, and the location left
        // empty brings up the page's own box.
        localBoxes = pressNext(wizard);
        localStaysOn = wizard.currentId();
        localLeft = edit->text();

        // keyClicks() inserts at the cursor, so leftover text would be joined to the new path.
        edit->clear();
        QTest::keyClicks(edit, QDir::toNativeSeparators(shared()));
        sharedBoxes = pressNext(wizard);
        EXPECT_NE(wizard.currentId(), FirstRunWizard::FileLocation);
        wizard.next();
        ASSERT_EQ(wizard.currentId(), FirstRunWizard::Disclaimer);
        auto* accept = wizard.findChild<QRadioButton*>(QStringLiteral("acceptRadio"));
        ASSERT_NE(accept, nullptr);
        accept->setChecked(true);
        BoxAnswerer answerer;
        wizard.button(QWizard::FinishButton)->click();
        EXPECT_TRUE(answerer.texts.isEmpty()) << answerer.texts.join(u'|').toStdString();
    });
    EXPECT_FALSE(readOnly);
    EXPECT_EQ(refusals.join(u'|').toStdString(), "The selected folder is not allowed.");
    EXPECT_EQ(localBoxes.join(u'|').toStdString(), "Enter a valid shared slab list location.");
    EXPECT_EQ(localStaysOn, FirstRunWizard::FileLocation);
    EXPECT_EQ(localLeft.toStdString(), "") << "the refused folder does not stay in the field";
    EXPECT_TRUE(sharedBoxes.isEmpty()) << sharedBoxes.join(u'|').toStdString();
    // Only the shared folder leads to the copy question; the local one is refused without it.
    EXPECT_EQ(asked, 1);
    ASSERT_TRUE(accepted);
    EXPECT_EQ(
        SlabInventoryModule::storedDatabaseFolder().toStdString(), QDir::toNativeSeparators(shared()).toStdString());
}

} // namespace program_first_run_test
} // namespace
