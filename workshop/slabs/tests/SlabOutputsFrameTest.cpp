// The stock page's three outputs from their buttons, in the main window over a slab folder:
// the labels' PDF opened once written, the ".vantry" file of the slabs shown, the pictures'
// folder opened, and the empty library refused before any dialog.

#include "workshop/slabs/SlabInventoryFrame.h"
#include "workshop/slabs/SlabListWidget.h"

#include "testsupport/ModalAnswer.h"
#include "testsupport/TestSupport.h"
#include "workshop/core/files/OpenUrl.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/shell/TracelonHost.h"
#include "workshop/slabs/SlabModule.h"
#include "workshop/slabs/SlabModuleEntry.h"
#include "workshop/slabs/SlabOutputDialogs.h"
#include "workshop/slabs/db/SlabDatabase.h"
#include "workshop/slabs/db/tests/SlabDatabaseTestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

namespace {
namespace slab_outputs_frame_test {

using namespace SlabInventoryModule;
using namespace SlabDatabaseTesting;

// Runs the exports inside a real TracelonHost window by triggering the frame's actions. The
// settings point at a shared folder and the module is created on a separate local one. A test adds
// its slabs, calls show() to bring up the page, registers with whenModal the answers to the
// dialogs it expects and only then triggers the action, which returns when those dialogs are done.
// A replacement for the URL handler collects in "opened" what would otherwise be opened on the
// desktop. Written files are checked with outside tools such as pdfinfo and sqlite3.
class SlabOutputs : public ::testing::Test {
protected:
    void SetUp() override
    {
        Workshop::HostSettings().clear();
        SlabInventorySettings().remove(QString());
        // Stored before the module and the window exist, so that the first opening already goes to
        // the shared folder.
        SlabInventorySettings().setValue(
            QStringLiteral("SlabInventoryFrame/databaseFolder"), folder.sharedDir().absolutePath());
        Module::create(qpath(folder.local("here"))).setJobRunner(runJobUnseen);
        installSlabModule(hooks);
        // The hooks must be installed by now, since the window receives them here. Nothing in the
        // fixture opens the database itself, yet add() relies on it being open once SetUp is over.
        window = std::make_unique<Workshop::TracelonHost>(QString(), hooks);
        frame = qobject_cast<SlabInventoryFrame*>(window->frameOf(Workshop::ModuleRole::SlabCreator));
        ASSERT_NE(frame, nullptr);
        // The earlier handler is kept so that TearDown can put it back. Returning true reports the
        // URL as opened.
        previous = Workshop::setOpenUrlHandler([this](const QUrl& url) {
            opened << url.toLocalFile();
            return true;
        });
    }
    // The handler refers to this fixture, so it is replaced first. The window goes before the
    // module its page works with, and the settings are cleared last, which also removes whatever
    // was stored during the test.
    void TearDown() override
    {
        Workshop::setOpenUrlHandler(previous);
        window.reset();
        Module::destroy();
        SlabInventorySettings().remove(QString());
        Workshop::HostSettings().clear();
    }
    void show()
    {
        window->activateModule(window->indexOf(Workshop::ModuleRole::SlabCreator));
        // The tests reach the search field through the list widget, so its presence is checked
        // once the page is active.
        ASSERT_NE(frame->listWidget(), nullptr);
    }
    void add(const std::string& name)
    {
        Module::instance().database()->createSlab(namedSlab(name), { 1, 0, 0 }, QByteArray());
    }
    QString path(const char* name) const { return QString::fromStdString((out.path() / name).string()); }

    Workstations folder;
    Workshop::WorkshopHooks hooks;
    std::unique_ptr<Workshop::TracelonHost> window;
    // Obtained from the window, so it must not be used after the window is reset.
    SlabInventoryFrame* frame = nullptr;
    Workshop::OpenUrlHandler previous;
    QStringList opened;
    TqnTest::TempDir out;
};

TEST_F(SlabOutputs, TheLabelsOfTheWholeLibraryOpenOnceWritten)
{
    add("alpha");
    add("beta");
    show();
    const QString pdf = path("labels.pdf");
    QString start;
    // Replaces the file dialog and checks the caption and filter it would have been given.
    frame->setSaveFileChooser([&](QWidget*, const QString& caption, const QString& from, const QString& filter) {
        EXPECT_EQ(caption, QStringLiteral("Save as PDF"));
        EXPECT_EQ(filter, QStringLiteral("PDF Files (*.pdf)"));
        start = from;
        return pdf;
    });
    // The answer has to be registered before the trigger, because the dialog blocks the trigger
    // until it is closed.
    TqnTest::whenModal<PrintSlabQrCodeDialog>([](PrintSlabQrCodeDialog* dialog) {
        EXPECT_EQ(dialog->libraryRadioButton()->text(), QStringLiteral("Whole library (2 slabs)"));
        dialog->libraryRadioButton()->setChecked(true);
        dialog->okButton()->click();
    });
    frame->action("actionPrintQrCode")->trigger();
    EXPECT_EQ(opened, QStringList { pdf });
    const TqnTest::CheckerResult info = TqnTest::runChecker({ "pdfinfo", pdf.toStdString() });
    // The line break belongs to the text searched for, so a count such as 20 does not match. Two
    // slabs at one sticker a page make two pages.
    EXPECT_NE(info.output.find("Pages:           2\n"), std::string::npos) << "one sticker a page by default\n"
                                                                           << info.output;
    SlabInventorySettings settings;
    EXPECT_EQ(settings.value(QStringLiteral("SlabInventoryFrame/PrintQrCodePath")).toString(), pdf);
}

// A fresh home without a desktop folder, for as long as the object lives.
class FreshHome {
public:
    // The old values are taken in the initialiser list, before the body overwrites them.
    // XDG_CONFIG_HOME is moved as well, because a value set there takes precedence over ".config"
    // under HOME and could still lead to the real user's desktop folder.
    FreshHome()
        : m_home(qgetenv("HOME"))
        , m_config(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", QFile::encodeName(path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(path() + QStringLiteral("/.config")));
    }
    // Puts the earlier values back, so that later tests in the same process do not look into the
    // temporary home.
    ~FreshHome()
    {
        qputenv("HOME", m_home);
        qputenv("XDG_CONFIG_HOME", m_config);
    }
    QString path() const { return QString::fromStdString(m_dir.path().string()); }

private:
    TqnTest::TempDir m_dir;
    QByteArray m_home;
    QByteArray m_config;
};

// The labels' file asked in the file dialog as a user meets it at home without a desktop
// folder: it opens in the home folder with no name proposed, Return on the empty name writes
// nothing, and a name typed without suffix is saved as a PDF; the next time the dialog
// proposes that file.
TEST_F(SlabOutputs, TheLabelsFileIsAskedInAFolderThatIsThereAndATypedNameBecomesAPdf)
{
    FreshHome home;
    add("alpha");
    show();
    // Checks the premise: with a desktop folder present, the dialog would have no reason to fall
    // back to the home folder.
    ASSERT_FALSE(QFileInfo(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation)).exists());
    // Runs the action once with both dialogs answered, the label options first and the file dialog
    // second. No file chooser is set in this test, so the real QFileDialog appears.
    const auto print = [&](const std::function<void(QFileDialog*)>& answer) {
        TqnTest::whenModal<PrintSlabQrCodeDialog>([](PrintSlabQrCodeDialog* dialog) { dialog->okButton()->click(); });
        TqnTest::whenModal<QFileDialog>(answer);
        frame->action("actionPrintQrCode")->trigger();
    };
    QString shownFolder, proposed;
    bool stayed = false;
    print([&](QFileDialog* dialog) {
        shownFolder = dialog->directory().absolutePath();
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        proposed = name->text();
        // Return on the empty name must leave the dialog open. The result is noted at once,
        // because the second Return below closes it.
        QTest::keyClick(name, Qt::Key_Return);
        stayed = dialog->isVisible();
        QTest::keyClicks(name, QStringLiteral("labels"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    EXPECT_EQ(shownFolder.toStdString(), home.path().toStdString());
    EXPECT_EQ(proposed.toStdString(), "") << "no folder name to save to";
    EXPECT_TRUE(stayed) << "Return on no name writes nothing";
    const QString pdf = home.path() + QStringLiteral("/labels.pdf");
    EXPECT_EQ(opened.join(u' ').toStdString(), pdf.toStdString());
    // The only file in the home folder is the PDF, so neither the empty name nor the bare "labels"
    // was written.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files).join(u' ').toStdString(), "labels.pdf");
    const TqnTest::CheckerResult info = TqnTest::runChecker({ "pdfinfo", pdf.toStdString() });
    // An exit code of 0 means that pdfinfo could read the file as a PDF.
    EXPECT_EQ(info.exitCode, 0) << info.output;

    print([&](QFileDialog* dialog) {
        shownFolder = dialog->directory().absolutePath();
        proposed = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        // The second round only looks at what is proposed and is then cancelled, so the file is
        // not written again.
        dialog->reject();
    });
    EXPECT_EQ(shownFolder.toStdString(), home.path().toStdString());
    EXPECT_EQ(proposed.toStdString(), "labels.pdf");
}

// A dialog that hands back a name without suffix (as some desktops' own do): the file is the
// PDF of that name, and one already there is replaced only when the user says so.
TEST_F(SlabOutputs, ANameWithoutSuffixIsThePdfOfThatNameReplacedOnlyWhenAsked)
{
    add("alpha");
    show();
    const QString stem = path("stickers");
    // Gives the same bare name on both runs, so the second run meets the file made by the first.
    frame->setSaveFileChooser([&](QWidget*, const QString&, const QString&, const QString&) { return stem; });
    TqnTest::whenModal<PrintSlabQrCodeDialog>([](PrintSlabQrCodeDialog* dialog) { dialog->okButton()->click(); });
    frame->action("actionPrintQrCode")->trigger();
    EXPECT_EQ(opened.join(u' ').toStdString(), (stem + QStringLiteral(".pdf")).toStdString());
    // The suffix is part of the file written, not just of the path opened.
    EXPECT_FALSE(QFileInfo::exists(stem));

    QString question;
    TqnTest::whenModal<PrintSlabQrCodeDialog>([](PrintSlabQrCodeDialog* dialog) { dialog->okButton()->click(); });
    // Comes only on the second run, when "stickers.pdf" is there. The question names the file
    // without its folder.
    TqnTest::whenModal<QMessageBox>([&](QMessageBox* box) {
        question = box->text();
        box->button(QMessageBox::No)->click();
    });
    frame->action("actionPrintQrCode")->trigger();
    EXPECT_EQ(question.toStdString(), "\"stickers.pdf\" already exists.\nDo you want to replace it?");
    EXPECT_EQ(opened.size(), 1) << "No writes nothing";
}

TEST_F(SlabOutputs, ALabelRunThatFailsSaysSoAndOpensNothing)
{
    add("alpha");
    show();
    // The folder "missing" is not there, so the PDF cannot be created at this path.
    frame->setSaveFileChooser(
        [&](QWidget*, const QString&, const QString&, const QString&) { return path("missing/labels.pdf"); });
    TqnTest::whenModal<PrintSlabQrCodeDialog>([](PrintSlabQrCodeDialog* dialog) { dialog->okButton()->click(); });
    QString report;
    TqnTest::whenModal<QMessageBox>([&report](QMessageBox* box) {
        report = box->text();
        box->accept();
    });
    // The report is filled while the action runs, so it can be checked as soon as the trigger
    // returns. A failed run must not hand the path to the URL handler.
    frame->action("actionPrintQrCode")->trigger();
    EXPECT_EQ(report, QStringLiteral("Cannot generate the PDF."));
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(SlabOutputs, AnEmptyLibraryIsRefusedBeforeTheExportDialogs)
{
    show();
    for (const char* name : { "actionExportVantryLibrary", "actionExportImages" }) {
        // Declared inside the loop, so a message from the first action cannot satisfy the check
        // for the second.
        QString report;
        TqnTest::whenModal<QMessageBox>([&report](QMessageBox* box) {
            report = box->text();
            box->accept();
        });
        frame->action(name)->trigger();
        EXPECT_EQ(report, QStringLiteral("Nothing to export.\nThe Slab library does not contain any slabs.")) << name;
    }
}

TEST_F(SlabOutputs, TheVantryFileOfTheSlabsShown)
{
    add("alpha");
    add("apex");
    add("beta");
    show();
    // Of the three names only "apex" contains "ap"; in "alpha" an "l" stands between the two
    // letters. The view therefore has one slab while the library has three.
    frame->listWidget()->findChild<QLineEdit*>(QStringLiteral("searchEdit"))->setText(QStringLiteral("ap"));
    const QString file = path("stock");
    TqnTest::whenModal<ExportVantryLibraryDialog>([&](ExportVantryLibraryDialog* dialog) {
        EXPECT_EQ(dialog->currentViewRadioButton()->text(), QStringLiteral("Current view (1 slabs)"));
        dialog->currentViewRadioButton()->setChecked(true);
        dialog->fileLineEdit()->setText(file);
        dialog->exportButton()->click();
    });
    frame->action("actionExportVantryLibrary")->trigger();
    // The exported file is an SQLite database, so it can be queried directly. The path was typed
    // without suffix and is looked up with it. A single row in the output shows that the slabs
    // filtered out of the view were not exported.
    const TqnTest::CheckerResult r = TqnTest::runChecker(
        { "sqlite3", "-batch", "-noheader", (file + QStringLiteral(".vantry")).toStdString(), "SELECT _0 FROM slabs" });
    EXPECT_EQ(r.output, "apex\n");
}

TEST_F(SlabOutputs, PicturesOfAnEmptyViewStillOpenTheFolder)
{
    add("alpha");
    show();
    // No name contains "zzz", so the view is empty while the library is not. Only an empty library
    // is refused, so the dialog still appears, with a count of 0.
    frame->listWidget()->findChild<QLineEdit*>(QStringLiteral("searchEdit"))->setText(QStringLiteral("zzz"));
    const QString target = path("pictures");
    TqnTest::whenModal<ExportSlabImagesDialog>([&](ExportSlabImagesDialog* dialog) {
        EXPECT_EQ(dialog->exportCurrentViewRadioButton()->text(), QStringLiteral("Export current view (0 slabs)"));
        dialog->exportCurrentViewRadioButton()->setChecked(true);
        dialog->folderEdit()->setText(target);
        dialog->okButton()->click();
    });
    frame->action("actionExportImages")->trigger();
    // The target folder did not exist before. It is created and opened although there is no
    // picture to put in it.
    EXPECT_EQ(opened, QStringList { target });
    EXPECT_TRUE(QFileInfo(target).isDir()) << "the folder is made";
}

} // namespace slab_outputs_frame_test
} // namespace
