#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTreeWidget>

#include "testsupport/ModalAnswer.h"
#include "testsupport/TestSupport.h"
#include "workshop/core/company/PasswordDialog.h"
#include "workshop/core/files/OpenUrl.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/draw/model/DrawingData.h"
#include "workshop/draw/model/DrawingStorage.h"
#include "workshop/draw/model/tests/DrawModelSamples.h"
#include "workshop/explorer/ExplorerDatabase.h"
#include "workshop/nesting/export/tests/ExportTestNesting.h"
#include "workshop/nesting/model/NestingFile.h"
#include "workshop/publish/PublishDialog.h"
#include "workshop/publish/PublishTemplates.h"
#include "workshop/publish/Publisher.h"
#include "workshop/publish/tests/StoredCamConfiguration.h"

namespace {
namespace publish_dialog_test {

using namespace ExplorerModule;

struct Said {
    std::vector<std::string> messages; // "title|text"
    std::vector<PublishSettingsPages> settingsRuns;
    QString folderChoice;
};

PublishDialog::Prompts scripted(Said& said)
{
    PublishDialog::Prompts prompts;
    prompts.message = [&said](QWidget*, QMessageBox::Icon, const QString& title, const QString& text) {
        said.messages.push_back((title + QLatin1Char('|') + text).toStdString());
    };
    prompts.chooseFolder = [&said](QWidget*, const QString&, const QString&) { return said.folderChoice; };
    prompts.runSettings = [&said](QWidget*, const PublishSettingsPages& pages) { said.settingsRuns.push_back(pages); };
    return prompts;
}

std::vector<Workshop::ExplorerPath> paths(std::initializer_list<const char*> names)
{
    std::vector<Workshop::ExplorerPath> list;
    for (const char* name : names)
        list.push_back(QStringLiteral("Shop/Job/") + QLatin1String(name));
    return list;
}

// Every row as "key" (groups) or "  key" (options), in tree order.
std::vector<std::string> rows(const PublishDialog& dialog)
{
    std::vector<std::string> list;
    auto* tree = dialog.findChild<QTreeWidget*>(QStringLiteral("treeWidget"));
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* group = tree->topLevelItem(i);
        list.push_back(group->data(0, Qt::UserRole).toString().toStdString());
        for (int j = 0; j < group->childCount(); ++j)
            list.push_back("  " + group->child(j)->data(0, Qt::UserRole).toString().toStdString());
    }
    return list;
}

QTreeWidgetItem* row(const PublishDialog& dialog, const QString& key, bool group)
{
    auto* tree = dialog.findChild<QTreeWidget*>(QStringLiteral("treeWidget"));
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = tree->topLevelItem(i);
        if (group && top->data(0, Qt::UserRole).toString() == key)
            return top;
        for (int j = 0; !group && j < top->childCount(); ++j) {
            if (top->child(j)->data(0, Qt::UserRole).toString() == key)
                return top->child(j);
        }
    }
    return nullptr;
}

class PublishDialogTest : public ::testing::Test {
protected:
    void SetUp() override { Workshop::HostSettings().remove(QStringLiteral("Explorer")); }
    void TearDown() override { Workshop::HostSettings().remove(QStringLiteral("Explorer")); }
    Said said;
};

struct TreeCase {
    const char* name;
    std::vector<Workshop::ExplorerPath> files;
    std::vector<std::string> expected;
};

class PublishDialogTree : public PublishDialogTest, public ::testing::WithParamInterface<TreeCase> { };

TEST_P(PublishDialogTree, OffersTheGroupsOfTheSelectedTypes)
{
    PublishDialog dialog(nullptr, GetParam().files, scripted(said));
    EXPECT_EQ(rows(dialog), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Selections, PublishDialogTree,
    ::testing::Values(
        TreeCase { "Measurement", paths({ "Top.tqn8" }),
            { "MSR", "  MSR/TQNP", "  MSR/TQN8", "  MSR/DXF", "SKETCH", "  SKETCH/DXF", "  SKETCH/DXF-EXPLODED_VIEW",
                "  SKETCH/DXF-DONATONI", "  SKETCH/DXF-DONATONI-EXPLODED_VIEW", "  SKETCH/DXF-MORVEK",
                "  SKETCH/DXF-MORVEK-EXPLODED_VIEW", "  SKETCH/CAM-DXF", "  SKETCH/CAM-DXF-EXPLODED_VIEW",
                "  SKETCH/XML", "  SKETCH/XML-EXPLODED_VIEW", "REPORT", "  REPORT/PDF", "  REPORT/TXT-REMARKS",
                "  REPORT/XML-INFO" } },
        // Capitals count: extensions are compared without regard to case.
        TreeCase { "DrawingInCapitals", paths({ "Plan.TQNSKETCH" }),
            { "DRAWING", "  DRAWING/DXF", "  DRAWING/DXF-DONATONI", "  DRAWING/CAM-DXF", "SKETCH", "  SKETCH/DXF",
                "  SKETCH/DXF-EXPLODED_VIEW", "  SKETCH/DXF-DONATONI", "  SKETCH/DXF-DONATONI-EXPLODED_VIEW",
                "  SKETCH/DXF-MORVEK", "  SKETCH/DXF-MORVEK-EXPLODED_VIEW", "  SKETCH/CAM-DXF",
                "  SKETCH/CAM-DXF-EXPLODED_VIEW", "  SKETCH/3D-DXF", "  SKETCH/XML", "  SKETCH/XML-EXPLODED_VIEW",
                "REPORT", "  REPORT/PDF-DRAWING" } },
        TreeCase {
            "Opening", paths({ "Door.tqno" }), { "OPENING", "  OPENING/DXF", "REPORT", "  REPORT/PDF-OPENING" } },
        TreeCase { "QuoteAndImage", paths({ "Offer.dvq", "Photo.Jpeg" }),
            { "DVQ", "  DVQ/PDF", "  DVQ/XML", "IMAGE", "  IMAGE" } },
        TreeCase { "TextAndNoSuffix", paths({ "Note.txt", "README" }), {} }),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(PublishDialogTest, StoredStatesAndTheLoneGroupForcedChecked)
{
    {
        Workshop::HostSettings settings;
        settings.beginGroup(QStringLiteral("Explorer/PublishDialog/publish"));
        settings.setValue(QStringLiteral("DVQ"), false);
        settings.setValue(QStringLiteral("DVQ/XML"), false);
        settings.setValue(QStringLiteral("REPORT"), false);
    }
    PublishDialog alone(nullptr, paths({ "Offer.dvq" }), scripted(said));
    EXPECT_EQ(row(alone, QStringLiteral("DVQ"), true)->checkState(0), Qt::Checked);
    EXPECT_TRUE(row(alone, QStringLiteral("DVQ"), true)->isExpanded());
    EXPECT_EQ(row(alone, QStringLiteral("DVQ/XML"), false)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(row(alone, QStringLiteral("DVQ/PDF"), false)->checkState(0), Qt::Checked);

    PublishDialog two(nullptr, paths({ "Door.tqno" }), scripted(said));
    QTreeWidgetItem* report = row(two, QStringLiteral("REPORT"), true);
    EXPECT_EQ(report->checkState(0), Qt::Unchecked);
    EXPECT_FALSE(report->isExpanded());
    // Options of an unchecked group are not chosen; checking the group expands it.
    EXPECT_EQ(two.chosenKeys(), QStringList { QStringLiteral("OPENING/DXF") });
    report->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(report->isExpanded());
    EXPECT_EQ(two.chosenKeys(), (QStringList { QStringLiteral("OPENING/DXF"), QStringLiteral("REPORT/PDF-OPENING") }));
}

TEST_F(PublishDialogTest, NothingToOfferShowsTheMessageAndNoDialog)
{
    QWidget parent;
    PublishDialog dialog(nullptr, paths({ "Note.txt" }), scripted(said), &parent);
    EXPECT_EQ(dialog.exec(), 0);
    EXPECT_FALSE(dialog.isVisible());
    // The box says why: what kinds of file can be published.
    EXPECT_EQ(said.messages,
        std::vector<std::string> { "Publish files|Cannot publish the selected files.\n\nNone of them is a file that "
                                   "can be published: a measurement (.tqn8), an opening (.tqno), a drawing "
                                   "(.tqnsketch), a nesting (.dvnx), a quote (.dvq) or an image (.jpg, .jpeg, "
                                   ".png)." });
}

struct PagesCase {
    const char* name;
    std::vector<Workshop::ExplorerPath> files;
    bool settings;
    PublishSettingsPages pages;
};

class PublishDialogPages : public PublishDialogTest, public ::testing::WithParamInterface<PagesCase> { };

TEST_P(PublishDialogPages, SettingsButtonAndPageSwitches)
{
    PublishDialog dialog(nullptr, GetParam().files, scripted(said));
    auto* button = dialog.findChild<QPushButton*>(QStringLiteral("settingsButton"));
    EXPECT_EQ(dialog.hasExportSettings(), GetParam().settings);
    EXPECT_EQ(!button->isHidden(), GetParam().settings);
    EXPECT_EQ(dialog.settingsPages(), GetParam().pages);
    if (GetParam().settings) {
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_EQ(said.settingsRuns.size(), 1u);
        EXPECT_EQ(said.settingsRuns[0], GetParam().pages);
    }
}

// Pages: measurement DXF, sketch DXF, sketch Morvek, sketch Intermac, nesting, nesting Morvek, PDF.
INSTANTIATE_TEST_SUITE_P(Selections, PublishDialogPages,
    ::testing::Values(
        PagesCase { "Measurement", paths({ "a.tqn8" }), true, { true, true, true, true, false, false, true } },
        PagesCase { "Drawing", paths({ "a.tqnsketch" }), true, { false, true, true, true, false, false, true } },
        PagesCase { "Opening", paths({ "a.tqno" }), true, { true, false, false, false, false, false, false } },
        PagesCase { "Nesting", paths({ "a.dvnx" }), true, { false, true, true, true, true, true, false } },
        PagesCase { "QuoteAndImage", paths({ "a.dvq", "b.png" }), false, {} }),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A root "Shop" with one project of three images.
class PublishDialogRun : public PublishDialogTest {
protected:
    void SetUp() override
    {
        PublishDialogTest::SetUp();
        root = QDir(base.path()).absoluteFilePath(QStringLiteral("Shop"));
        ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/Job")));
        for (const char* name : { "One.jpg", "Two.png", "Three.jpeg" }) {
            QFile file(root + QStringLiteral("/Job/") + QLatin1String(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("image bytes");
        }
        database = std::make_unique<ExplorerDatabase>(
            root, ExplorerDatabase::Watching::Off, QDir(base.path()).absoluteFilePath(QStringLiteral("cache")));
        previousOpen = Workshop::setOpenUrlHandler([this](const QUrl& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override
    {
        Workshop::setOpenUrlHandler(previousOpen);
        PublishDialogTest::TearDown();
    }

    std::unique_ptr<PublishDialog> makeDialog()
    {
        auto dialog = std::make_unique<PublishDialog>(
            database.get(), paths({ "One.jpg", "Two.png", "Three.jpeg" }), scripted(said));
        dialog->show();
        return dialog;
    }
    static void setFolder(PublishDialog& dialog, const QString& folder)
    {
        dialog.findChild<QLineEdit*>(QStringLiteral("folderEdit"))->setText(QDir::toNativeSeparators(folder));
    }
    static QPushButton* button(PublishDialog& dialog, const char* name)
    {
        return dialog.findChild<QPushButton*>(QLatin1String(name));
    }
    int written(const QString& folder) const
    {
        int count = 0;
        QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            ++count;
        }
        return count;
    }

    QTemporaryDir base;
    QString root;
    std::unique_ptr<ExplorerDatabase> database;
    std::vector<QUrl> opened;
    Workshop::OpenUrlHandler previousOpen;
};

TEST_F(PublishDialogRun, FolderRefusals)
{
    QFile file(QDir(base.path()).absoluteFilePath(QStringLiteral("plain")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const struct {
        QString folder;
        const char* message;
    } cases[] = {
        { QString(), "Invalid export folder|Please enter an export folder." },
        { QStringLiteral("relative/out"), "Invalid export folder|Please enter an export folder." },
        { QDir(base.path()).absoluteFilePath(QStringLiteral("missing/out")),
            "Invalid export folder|Cannot create the export folder." },
        { file.fileName(), "Invalid export folder|Cannot create the export folder." },
    };
    for (const auto& c : cases) {
        said.messages.clear();
        auto dialog = makeDialog();
        setFolder(*dialog, c.folder);
        QTest::mouseClick(button(*dialog, "publishButton"), Qt::LeftButton);
        EXPECT_EQ(said.messages, std::vector<std::string> { c.message }) << c.folder.toStdString();
        EXPECT_EQ(dialog->state(), PublishDialog::State::Idle);
        // Refused before anything is remembered.
        EXPECT_FALSE(Workshop::HostSettings().contains(QStringLiteral("Explorer/PublishDialog/lastExportFolder")));
    }
    EXPECT_FALSE(QFileInfo::exists(QDir(base.path()).absoluteFilePath(QStringLiteral("missing"))));
}

TEST_F(PublishDialogRun, NothingToPublishStillStoresTheChoices)
{
    auto dialog = makeDialog();
    const QString out = QDir(base.path()).absoluteFilePath(QStringLiteral("out"));
    setFolder(*dialog, out);
    dialog->findChild<QCheckBox*>(QStringLiteral("subFolderCheck"))->setChecked(true);
    row(*dialog, QStringLiteral("IMAGE"), false)->setCheckState(0, Qt::Unchecked);
    QTest::mouseClick(button(*dialog, "publishButton"), Qt::LeftButton);
    EXPECT_EQ(said.messages, std::vector<std::string> { "Nothing to publish|Select what you want to publish." });
    EXPECT_EQ(dialog->state(), PublishDialog::State::Idle);
    EXPECT_TRUE(QFileInfo(out).isDir());
    Workshop::HostSettings settings;
    settings.beginGroup(QStringLiteral("Explorer/PublishDialog"));
    EXPECT_EQ(settings.value(QStringLiteral("lastExportFolder")).toString(), out);
    EXPECT_TRUE(settings.value(QStringLiteral("lastExportSubFolder")).toBool());
    // The option shares the group's key and is written last.
    EXPECT_EQ(settings.value(QStringLiteral("publish/IMAGE")), QVariant(false));

    PublishDialog again(database.get(), paths({ "One.jpg" }), scripted(said));
    EXPECT_EQ(again.findChild<QLineEdit*>(QStringLiteral("folderEdit"))->text(), QDir::toNativeSeparators(out));
    EXPECT_TRUE(again.findChild<QCheckBox*>(QStringLiteral("subFolderCheck"))->isChecked());
    EXPECT_EQ(row(again, QStringLiteral("IMAGE"), false)->checkState(0), Qt::Unchecked);
}

TEST_F(PublishDialogRun, CompletedRunOffersTheFolder)
{
    auto dialog = makeDialog();
    const QString out = QDir(base.path()).absoluteFilePath(QStringLiteral("out"));
    setFolder(*dialog, out);
    std::vector<QString> labels;
    auto* label = dialog->findChild<QLabel*>(QStringLiteral("progressLabel"));
    auto* bar = dialog->findChild<QProgressBar*>(QStringLiteral("progressBar"));
    QObject::connect(bar, &QProgressBar::valueChanged, [&] { labels.push_back(label->text()); });
    QTest::mouseClick(button(*dialog, "publishButton"), Qt::LeftButton);
    EXPECT_TRUE(said.messages.empty());
    ASSERT_EQ(dialog->state(), PublishDialog::State::Done);
    EXPECT_EQ(written(out), 3);
    EXPECT_EQ(label->text(), QStringLiteral("Export completed. Files written: 3."));
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_TRUE(
        std::find(labels.begin(), labels.end(), QStringLiteral("Exporting file 3 out of 3...")) != labels.end());
    EXPECT_EQ(button(*dialog, "cancelButton")->text(), QStringLiteral("Close"));
    QPushButton* publish = button(*dialog, "publishButton");
    EXPECT_EQ(publish->text(), QStringLiteral("Open folder"));
    EXPECT_TRUE(publish->isEnabled());
    EXPECT_FALSE(dialog->findChild<QTreeWidget*>(QStringLiteral("treeWidget"))->isEnabled());
    // The button now opens the folder, any number of times, and publishes nothing more.
    QTest::mouseClick(publish, Qt::LeftButton);
    QTest::mouseClick(publish, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(QDir(opened[0].toLocalFile()).canonicalPath(), QDir(out).canonicalPath());
    EXPECT_EQ(written(out), 3);
    button(*dialog, "cancelButton")->click();
    EXPECT_FALSE(dialog->isVisible());
}

// Answers every problem with Ignore and keeps it.
class IgnoringAsker : public PublishAsker {
public:
    bool askYesNo(const QString& caption, const QString& text) override
    {
        refused.push_back((caption + QLatin1Char('|') + text).toStdString());
        return false;
    }
    // The questions, each answered No.
    std::vector<std::string> refused;
    bool reportProblem(const QString& title, const QString& text) override
    {
        problems.push_back((title + QLatin1Char('|') + text).toStdString());
        return true;
    }
    void showError(const QString&, const QString&) override { }
    bool warnBeforeRun(const QString& title, const QString& text) override
    {
        warnings.push_back((title + QLatin1Char('|') + text).toStdString());
        return true;
    }
    std::vector<std::string> problems;
    std::vector<std::string> warnings;
};

// A writer that fails is that output's problem, and the end counts it instead of calling the
// run completed.
TEST_F(PublishDialogRun, FailedOutputIsCountedAndNotCompleted)
{
    const QString out = QDir(base.path()).absoluteFilePath(QStringLiteral("out"));
    const QString blocked = QDir(out).absoluteFilePath(QStringLiteral("Job - Two.png"));
    ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/kept")));
    IgnoringAsker asker;
    PublishDialog::Prompts prompts = scripted(said);
    prompts.asker = &asker;
    PublishDialog dialog(database.get(), paths({ "One.jpg", "Two.png", "Three.jpeg" }), prompts);
    dialog.show();
    setFolder(dialog, out);
    QTest::mouseClick(button(dialog, "publishButton"), Qt::LeftButton);
    ASSERT_EQ(asker.problems.size(), 1u);
    EXPECT_EQ(asker.problems[0].rfind("Export image failed|Cannot write to file '"
                      + QDir::toNativeSeparators(blocked).toStdString() + "'.\n\n",
                  0),
        0u)
        << asker.problems[0];
    EXPECT_EQ(dialog.state(), PublishDialog::State::Done);
    auto* label = dialog.findChild<QLabel*>(QStringLiteral("progressLabel"));
    EXPECT_EQ(label->text(), QStringLiteral("Export finished with problems. Files written: 2, outputs failed: 1."));
    EXPECT_FALSE(label->text().contains(QStringLiteral("completed"), Qt::CaseInsensitive));
    EXPECT_TRUE(QFileInfo(blocked + QStringLiteral("/kept")).isDir());
}

TEST_F(PublishDialogRun, StopEndsTheRunAfterTheCurrentOutput)
{
    auto dialog = makeDialog();
    const QString out = QDir(base.path()).absoluteFilePath(QStringLiteral("out"));
    setFolder(*dialog, out);
    QPushButton* cancel = button(*dialog, "cancelButton");
    auto* bar = dialog->findChild<QProgressBar*>(QStringLiteral("progressBar"));
    QString textDuringRun;
    QObject::connect(bar, &QProgressBar::valueChanged, [&](int value) {
        if (value == 1) {
            textDuringRun = cancel->text();
            cancel->click();
        }
    });
    QTest::mouseClick(button(*dialog, "publishButton"), Qt::LeftButton);
    EXPECT_EQ(textDuringRun, QStringLiteral("Stop"));
    EXPECT_EQ(written(out), 1);
    // Back to Idle: still shown, everything enabled, the progress hidden, publishing again possible.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->state(), PublishDialog::State::Idle);
    EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
    EXPECT_TRUE(button(*dialog, "publishButton")->isEnabled());
    EXPECT_TRUE(bar->isHidden());
    EXPECT_TRUE(opened.empty());
    // The end still says what was written.
    auto* label = dialog->findChild<QLabel*>(QStringLiteral("progressLabel"));
    EXPECT_FALSE(label->isHidden());
    EXPECT_EQ(label->text(), QStringLiteral("Export stopped. Files written: 1, outputs failed: 0."));
}

// The corpus countertop, a measurement without pieces, published with the dialog's defaults
// (every row checked): each checked row has its file, or a line that says why it has none, and
// the run completes. The files read in their outside readers.
// Eight lines after a run read without scrolling: the list is as high as its lines, up to half
// the dialog; a dialog made smaller keeps the list to half of it, and the list scrolls there.
TEST_F(PublishDialogRun, EightLinesReadWithoutScrolling)
{
    const PublishTest::StoredCamConfiguration config;
    ASSERT_TRUE(config.saved);
    setPdfTemplateFolder(QStringLiteral(TQN_BUILT_TEMPLATES));
    const std::filesystem::path corpus
        = TqnTest::sourceRoot() / "field/drawing/fuzz/corpus/seam/countertop-with-sink.tqn8";
    ASSERT_TRUE(QFile::copy(QString::fromStdString(corpus.string()), root + QStringLiteral("/Job/Counter.tqn8")));
    database->rescan();
    IgnoringAsker asker;
    PublishDialog::Prompts prompts = scripted(said);
    prompts.asker = &asker;
    PublishDialog dialog(database.get(), paths({ "Counter.tqn8" }), prompts);
    dialog.show();
    // Ten sketch outputs have nothing to publish without pieces; two of them left out.
    row(dialog, QStringLiteral("SKETCH/XML"), false)->setCheckState(0, Qt::Unchecked);
    row(dialog, QStringLiteral("SKETCH/XML-EXPLODED_VIEW"), false)->setCheckState(0, Qt::Unchecked);
    setFolder(dialog, QDir(base.path()).absoluteFilePath(QStringLiteral("out")));
    QTest::mouseClick(button(dialog, "publishButton"), Qt::LeftButton);
    setPdfTemplateFolder(QString());
    ASSERT_EQ(dialog.state(), PublishDialog::State::Done);
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("noticeList"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 8);
    QCoreApplication::processEvents();
    const auto allShown = [list] {
        for (int i = 0; i < list->count(); ++i) {
            if (!list->viewport()->rect().contains(list->visualItemRect(list->item(i))))
                return false;
        }
        return true;
    };
    EXPECT_TRUE(allShown());
    EXPECT_EQ(list->verticalScrollBar()->maximum(), 0);
    EXPECT_LE(list->height(), dialog.height() / 2);

    dialog.resize(dialog.width(), dialog.minimumSizeHint().height());
    QCoreApplication::processEvents();
    EXPECT_LE(list->height(), dialog.height() / 2);
    EXPECT_FALSE(allShown());
    EXPECT_GT(list->verticalScrollBar()->maximum(), 0);
}

// Grown for the lines of its run, the dialog stays on the screen whole, its Close button too,
// however low it stood: on a screen 1000 pixels high it grew below the bottom.
TEST_F(PublishDialogRun, GrownForItsLinesItStaysOnTheScreen)
{
    const PublishTest::StoredCamConfiguration config;
    ASSERT_TRUE(config.saved);
    setPdfTemplateFolder(QStringLiteral(TQN_BUILT_TEMPLATES));
    const std::filesystem::path corpus
        = TqnTest::sourceRoot() / "field/drawing/fuzz/corpus/seam/countertop-with-sink.tqn8";
    ASSERT_TRUE(QFile::copy(QString::fromStdString(corpus.string()), root + QStringLiteral("/Job/Counter.tqn8")));
    database->rescan();
    IgnoringAsker asker;
    PublishDialog::Prompts prompts = scripted(said);
    prompts.asker = &asker;
    PublishDialog dialog(database.get(), paths({ "Counter.tqn8" }), prompts);
    dialog.show();
    ASSERT_NE(dialog.screen(), nullptr);
    const QRect screen = dialog.screen()->availableGeometry();
    // Where a dialog over a low window opens: its bottom just above the screen's.
    dialog.move(dialog.x(), screen.bottom() - dialog.frameGeometry().height() - 4);
    QCoreApplication::processEvents();
    const int heightBefore = dialog.height();
    setFolder(dialog, QDir(base.path()).absoluteFilePath(QStringLiteral("out")));
    QTest::mouseClick(button(dialog, "publishButton"), Qt::LeftButton);
    setPdfTemplateFolder(QString());
    ASSERT_EQ(dialog.state(), PublishDialog::State::Done);
    QCoreApplication::processEvents();
    ASSERT_GT(dialog.height(), heightBefore) << "grown for its lines";
    EXPECT_TRUE(screen.contains(dialog.frameGeometry()))
        << "dialog " << dialog.frameGeometry().top() << ".." << dialog.frameGeometry().bottom() << " on a screen "
        << screen.top() << ".." << screen.bottom();
    QPushButton* close = button(dialog, "cancelButton");
    ASSERT_EQ(close->text(), QStringLiteral("Close"));
    const QRect closeOnScreen(close->mapToGlobal(QPoint(0, 0)), close->size());
    EXPECT_TRUE(screen.contains(closeOnScreen));
}

// A fresh install has set up no Intermac machine: its machine outputs start unchecked and a
// nesting publishes without a question about a configuration never made. Once a configuration
// is there, they start checked.
TEST_F(PublishDialogRun, AFreshInstallAsksNothingOfAMachineItNeverSetUp)
{
    ExportTest::TestNesting t;
    Tqn::Result<QByteArray> bytes = NestingModule::writeNestingFile(t.nesting, {}, {}, {});
    ASSERT_TRUE(bytes.ok()) << bytes.message().toStdString();
    QFile file(root + QStringLiteral("/Job/Cut.dvnx"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.value());
    file.close();
    database->rescan();
    setPdfTemplateFolder(QStringLiteral(TQN_BUILT_TEMPLATES));
    IgnoringAsker asker;
    PublishDialog::Prompts prompts = scripted(said);
    prompts.asker = &asker;
    {
        PublishDialog dialog(database.get(), paths({ "Cut.dvnx" }), prompts);
        dialog.show();
        EXPECT_EQ(row(dialog, QStringLiteral("DVNX/CAM-DXF-SAW_LAYOUT"), false)->checkState(0), Qt::Unchecked);
        for (const char* key : { "DVNX/DXF", "DVNX/DXF-SAW_LAYOUT", "DVNX/DXF-DONATONI-SAW_LAYOUT", "DVNX/DXF-MORVEK",
                 "DVNX/PDF-SAW_LAYOUT" })
            EXPECT_EQ(row(dialog, QLatin1String(key), false)->checkState(0), Qt::Checked) << key;
        setFolder(dialog, QDir(base.path()).absoluteFilePath(QStringLiteral("out")));
        QTest::mouseClick(button(dialog, "publishButton"), Qt::LeftButton);
        EXPECT_TRUE(asker.refused.empty()) << asker.refused.front();
        EXPECT_EQ(dialog.state(), PublishDialog::State::Done);
    }
    setPdfTemplateFolder(QString());
    Workshop::HostSettings().remove(QStringLiteral("Explorer/PublishDialog"));
    const PublishTest::StoredCamConfiguration config;
    ASSERT_TRUE(config.saved);
    PublishDialog configured(database.get(), paths({ "Cut.dvnx" }), prompts);
    EXPECT_EQ(row(configured, QStringLiteral("DVNX/CAM-DXF-SAW_LAYOUT"), false)->checkState(0), Qt::Checked);
}

TEST_F(PublishDialogRun, EveryCheckedRowOfAMeasurementHasAFileOrALine)
{
    const PublishTest::StoredCamConfiguration config;
    ASSERT_TRUE(config.saved);
    setPdfTemplateFolder(QStringLiteral(TQN_BUILT_TEMPLATES));
    const std::filesystem::path corpus
        = TqnTest::sourceRoot() / "field/drawing/fuzz/corpus/seam/countertop-with-sink.tqn8";
    ASSERT_TRUE(QFile::copy(QString::fromStdString(corpus.string()), root + QStringLiteral("/Job/Counter.tqn8")));
    database->rescan();
    IgnoringAsker asker;
    PublishDialog::Prompts prompts = scripted(said);
    prompts.asker = &asker;
    PublishDialog dialog(database.get(), paths({ "Counter.tqn8" }), prompts);
    dialog.show();
    const QString out = QDir(base.path()).absoluteFilePath(QStringLiteral("out"));
    setFolder(dialog, out);
    const QStringList chosen = dialog.chosenKeys();
    ASSERT_EQ(chosen.size(), 16) << chosen.join(QLatin1Char(' ')).toStdString();
    QTest::mouseClick(button(dialog, "publishButton"), Qt::LeftButton);
    setPdfTemplateFolder(QString());
    EXPECT_TRUE(said.messages.empty()) << said.messages.front();
    EXPECT_TRUE(asker.problems.empty()) << asker.problems.front();
    ASSERT_EQ(dialog.state(), PublishDialog::State::Done);

    const QString b = QStringLiteral("Job - Counter_measurement");
    const std::map<QString, QString> files { { QStringLiteral("MSR/TQNP"), QStringLiteral("Job.tqnp") },
        { QStringLiteral("MSR/TQN8"), b + QStringLiteral(".tqn8") },
        { QStringLiteral("MSR/DXF"), b + QStringLiteral(".dxf") },
        { QStringLiteral("REPORT/PDF"), b + QStringLiteral(".pdf") },
        { QStringLiteral("REPORT/TXT-REMARKS"), b + QStringLiteral("_remarks.txt") },
        { QStringLiteral("REPORT/XML-INFO"), b + QStringLiteral("_info.xml") } };
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("noticeList"));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    std::map<QString, QString> lines;
    for (int i = 0; i < list->count(); ++i)
        lines[list->item(i)->data(Qt::UserRole).toString()] = list->item(i)->text();
    for (const QString& key : chosen) {
        const auto file = files.find(key);
        const bool written = file != files.end() && QFileInfo(QDir(out).absoluteFilePath(file->second)).isFile();
        const auto line = lines.find(key);
        EXPECT_TRUE(written != (line != lines.end())) << key.toStdString() << ": a file or a line, not both";
        if (line != lines.end()) {
            // The file, the row and why.
            EXPECT_TRUE(line->second.startsWith(QStringLiteral("Counter.tqn8: ")));
            EXPECT_TRUE(line->second.contains(QStringLiteral(": nothing to publish: no production piece is marked")))
                << line->second.toStdString();
        }
    }
    EXPECT_EQ(lines.size(), 10u);
    EXPECT_EQ(written(out), 6);
    auto* label = dialog.findChild<QLabel*>(QStringLiteral("progressLabel"));
    EXPECT_EQ(
        label->text(), QStringLiteral("Export completed. Files written: 6, outputs with nothing to publish: 10."));
    const std::string dxf = QDir(out).absoluteFilePath(b + QStringLiteral(".dxf")).toStdString();
    const TqnTest::CheckerResult audit = TqnTest::runChecker({ "ezdxf", "audit", dxf });
    EXPECT_EQ(audit.exitCode, 0) << audit.output;
    const TqnTest::CheckerResult lint = TqnTest::runChecker(
        { "xmllint", "--noout", QDir(out).absoluteFilePath(b + QStringLiteral("_info.xml")).toStdString() });
    EXPECT_EQ(lint.exitCode, 0) << lint.output;
    const TqnTest::CheckerResult pdf
        = TqnTest::runChecker({ "pdfinfo", QDir(out).absoluteFilePath(b + QStringLiteral(".pdf")).toStdString() });
    EXPECT_EQ(pdf.exitCode, 0) << pdf.output;
}

// Answers every question with Yes and every problem with Ignore, and keeps them.
class YesAsker : public IgnoringAsker {
public:
    bool askYesNo(const QString& caption, const QString& text) override
    {
        questions.push_back((caption + QLatin1Char('|') + text).toStdString());
        return true;
    }
    std::vector<std::string> questions;
};

// Going on without the measurement report's template: the end counts the output left out,
// and its line says why, where before the run ended "Export completed" as if nothing were
// missing.
TEST_F(PublishDialogRun, OutputsLeftOutAreCountedAtTheEnd)
{
    const QTemporaryDir noTemplates;
    setPdfTemplateFolder(noTemplates.path());
    const std::filesystem::path corpus
        = TqnTest::sourceRoot() / "field/drawing/fuzz/corpus/seam/countertop-with-sink.tqn8";
    ASSERT_TRUE(QFile::copy(QString::fromStdString(corpus.string()), root + QStringLiteral("/Job/Counter.tqn8")));
    database->rescan();
    YesAsker asker;
    PublishDialog::Prompts prompts = scripted(said);
    prompts.asker = &asker;
    PublishDialog dialog(database.get(), paths({ "Counter.tqn8" }), prompts);
    dialog.show();
    row(dialog, QStringLiteral("SKETCH"), true)->setCheckState(0, Qt::Unchecked);
    const QString out = QDir(base.path()).absoluteFilePath(QStringLiteral("out"));
    setFolder(dialog, out);
    QTest::mouseClick(button(dialog, "publishButton"), Qt::LeftButton);
    setPdfTemplateFolder(QString());
    ASSERT_EQ(asker.questions.size(), 1u);
    EXPECT_EQ(asker.questions[0].rfind("Export failed|Cannot load the measurement PDF template.", 0), 0u)
        << asker.questions[0];
    ASSERT_EQ(dialog.state(), PublishDialog::State::Done);
    auto* label = dialog.findChild<QLabel*>(QStringLiteral("progressLabel"));
    EXPECT_EQ(label->text(), QStringLiteral("Export completed. Files written: 5, outputs left out: 1."));
    EXPECT_EQ(written(out), 5);
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("noticeList"));
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(),
        QStringLiteral("Counter.tqn8: Create Measurement Report: left out: the measurement PDF template cannot be "
                       "loaded"));
}

// A piece published while its drawing has changed since: the run ends "with warnings", and the
// line gives Draw's words.
TEST_F(PublishDialogRun, APieceOlderThanItsDrawingEndsWithWarnings)
{
    DrawingModule::DrawingData document;
    DrawingModule::DrawingData::Drawing plane;
    plane.sketch = Tqn::CopyOnWrite<Tqn::Sketch>(*DrawSamples::rectangleSketch(0, 0, 2000, 650));
    plane.name = "Kitchen";
    document.addDrawing(DrawingModule::DrawingData::DrawingPtr(std::move(plane)));
    document.addProductionPiece(DrawSamples::rectangleSketch(0, 0, 2000, 650), "Whole", 0);
    document.addProductionPiece(DrawSamples::rectangleSketch(0, 0, 1000, 600), "Old", 0);
    QFile file(root + QStringLiteral("/Job/Counter.tqnsketch"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(DrawingModule::writeDrawingDocument(document, {}));
    file.close();
    database->rescan();
    PublishDialog dialog(database.get(), paths({ "Counter.tqnsketch" }), scripted(said));
    dialog.show();
    for (const char* group : { "DRAWING", "REPORT" })
        row(dialog, QLatin1String(group), true)->setCheckState(0, Qt::Unchecked);
    for (const char* key : { "SKETCH/DXF-EXPLODED_VIEW", "SKETCH/DXF-DONATONI", "SKETCH/DXF-DONATONI-EXPLODED_VIEW",
             "SKETCH/DXF-MORVEK", "SKETCH/DXF-MORVEK-EXPLODED_VIEW", "SKETCH/CAM-DXF", "SKETCH/CAM-DXF-EXPLODED_VIEW",
             "SKETCH/3D-DXF", "SKETCH/XML", "SKETCH/XML-EXPLODED_VIEW" })
        row(dialog, QLatin1String(key), false)->setCheckState(0, Qt::Unchecked);
    const QString out = QDir(base.path()).absoluteFilePath(QStringLiteral("out"));
    setFolder(dialog, out);
    QTest::mouseClick(button(dialog, "publishButton"), Qt::LeftButton);
    EXPECT_TRUE(said.messages.empty()) << said.messages.front();
    ASSERT_EQ(dialog.state(), PublishDialog::State::Done);
    EXPECT_EQ(written(out), 2);
    auto* label = dialog.findChild<QLabel*>(QStringLiteral("progressLabel"));
    EXPECT_EQ(label->text(), QStringLiteral("Export completed with warnings. Files written: 2, warnings: 1."));
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("noticeList"));
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(),
        QStringLiteral(
            "Counter.tqnsketch: Drawing \"Kitchen\" has been modified after creating production piece \"Old\"."));
}

// A problem's box shows its whole title, however short its text: "Cannot generate Intermac DXF
// file" above "No macro defined for profile 'B'." was cut in the title bar.
TEST(PublishBoxes, AreAsWideAsTheirTitle)
{
    MessageBoxAsker asker(nullptr);
    int width = 0;
    int needed = 0;
    TqnTest::whenModal<QMessageBox>([&](QMessageBox* box) {
        width = box->width();
        needed = Workshop::PasswordDialog::titleBarWidth(*box);
        box->button(QMessageBox::Ignore)->click();
    });
    EXPECT_TRUE(asker.reportProblem(
        QStringLiteral("Cannot generate Intermac DXF file"), QStringLiteral("No macro defined for profile 'B'.")));
    EXPECT_GT(needed, 0);
    EXPECT_GE(width, needed);
}

} // namespace publish_dialog_test
} // namespace
