/*
 * Drives the insert-file command and its dialog with simulated taps, button clicks and scripted
 * answers, then checks the prompts, message boxes and resulting drawing. The command tests skip
 * the dialog: an InsertFileSource hands over a ready contour, which is placed by two tapped
 * points, moved, rotated and applied. The dialog tests do load files, either fixtures or ones
 * written to a temporary folder, with AnsweredBrowser standing in for the file browser. Where the
 * open measurement matters, its bytes are taken beforehand and compared through the runner, so one
 * undo step or no change at all can be told apart.
 */
#include <gtest/gtest.h>

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>

#include <deque>

#include "DrawingRunner.h"
#include "commands/CommandCatalog.h"
#include "commands/CommandInsertFile.h"
#include "commands/InsertFileDialog.h"
#include "core/InsertPanels.h"
#include "kit/BrowseDlg.h"
#include "kit/LineEdit.h"

namespace {
namespace insert_file_command_test {

using namespace CommandTest;

// A file whose one contour is the line from its first reference point 10 along its direction.
InsertFileSource oneLine(bool cancel = false)
{
    // The flag is captured by value because the returned function runs after oneLine() has
    // returned. An empty optional is how a source reports that no file was chosen.
    return [cancel](QWidget*) -> std::optional<InsertedFile> {
        if (cancel)
            return std::nullopt;
        InsertedFile f;
        f.baseName = QStringLiteral("plan.old");
        auto c = std::make_unique<Ulv::Contour>();
        // File coordinates have the first reference point at the origin and the second on the x
        // axis. After placing, the line's start therefore shows the location and its end shows the
        // direction.
        c->appendElement(Ulv::Elem_Line(Ulv::Vec3(0, 0, 0), Ulv::Vec3(10, 0, 0)));
        f.contours.push_back(std::move(c));
        return f;
    };
}

// The command keeps a pointer to the panel, so filePanel is declared first: members are destroyed
// in reverse order, and the command goes before the panel it points to.
struct InsertRunner : public DrawingRunner {
    InsertRunner()
    {
        command.setPanel(&filePanel);
        command.setSource(oneLine());
    }
    // The pending line's ends in measurement coordinates.
    std::pair<Ulv::Vec3, Ulv::Vec3> pendingLine() const
    {
        // The plane transformation leads from measurement to layer coordinates, so its inverse
        // brings the contour's points back. A failed inversion is recorded with EXPECT, since
        // ASSERT cannot be used in a function that returns a value. The pending layer must already
        // hold a contour, so call this after the points are set.
        Ulv::Trf3 toModel;
        EXPECT_TRUE(command.pendingLayer().planeTransformation().invert(toModel));
        const Ulv::Elem& e = *command.pendingLayer()[0].contour()->elements().head()->value;
        return { toModel * e.getStartPnt(), toModel * e.getEndPnt() };
    }
    FieldCore::InsertFilePanel filePanel;
    CommandInsertFile command { &stack, nullptr };
};

void expectPoint(const Ulv::Vec3& p, double x, double y)
{
    TQN_EXPECT_NEAR(p.x, x, 1e-9);
    TQN_EXPECT_NEAR(p.y, y, 1e-9);
}

// The steps depend on each other: both points must be set before continueButton leads to Moving,
// and the rotation starts from where the two moves left the line.
TEST(InsertFileCommand, PlacesByTwoPointsMovesRotatesAndAppliesAsOneStep)
{
    InsertRunner r;
    const QByteArray before = r.bytes();
    r.start(r.command);
    ASSERT_EQ(r.command.step(), CommandInsertFile::ReferencePoints);
    const auto& form = r.filePanel.form();
    EXPECT_EQ(form.stackedWidget->currentIndex(), 0);
    EXPECT_EQ(
        form.referencePointsPromptLabel->text(), QStringLiteral("Select the first reference point for location."));
    r.tap(Ulv::Vec3(10, 0, 0)); // the square's bottom edge, nearer end (0, 0)
    EXPECT_EQ(
        form.referencePointsPromptLabel->text(), QStringLiteral("Select the second reference point for direction."));
    r.tap(Ulv::Vec3(0, 90, 0)); // the left edge, nearer end (0, 100): the file's x axis runs up
    ASSERT_TRUE(r.command.hasDirection());
    auto [s, e] = r.pendingLine();
    expectPoint(s, 0, 0);
    expectPoint(e, 0, 10);
    form.continueButton->click();
    ASSERT_EQ(r.command.step(), CommandInsertFile::Moving);
    EXPECT_EQ(form.stackedWidget->currentIndex(), 1);
    // moves run along the drawing's own axes
    form.moveEdit->setText(QStringLiteral("5"));
    // The file's x axis runs up the measurement, so "right" by 5 adds 5 to y and the start goes
    // from (0, 0) to (0, 5). "Up" is then the measurement's negative x, which gives (-5, 5).
    form.moveRightButton->click();
    std::tie(s, e) = r.pendingLine();
    expectPoint(s, 0, 5);
    form.moveUpButton->click();
    std::tie(s, e) = r.pendingLine();
    expectPoint(s, -5, 5);
    // a quarter turn about the centre of the drawing's box
    form.rotateButton->click();
    EXPECT_EQ(form.stackedWidget->currentIndex(), 2);
    form.angleEdit->setText(QStringLiteral("90"));
    // Before the turn the line runs from (-5, 5) to (-5, 15), so its centre is (-5, 10).
    // Afterwards it must be level, still 10 long and centred there. Which end lies on the left is
    // not checked.
    form.rotateCwButton->click();
    std::tie(s, e) = r.pendingLine();
    TQN_EXPECT_NEAR(std::hypot(e.x - s.x, e.y - s.y), 10.0, 1e-9);
    TQN_EXPECT_NEAR(e.y - s.y, 0.0, 1e-9);
    TQN_EXPECT_NEAR((s.x + e.x) / 2.0, -5.0, 1e-9); // the centre stays where it was
    TQN_EXPECT_NEAR((s.y + e.y) / 2.0, 10.0, 1e-9);
    form.apply2Button->click();
    ASSERT_EQ(r.model->layers().count(), 2);
    // The base name becomes the layer name unshortened: ".old" is part of the name and must not be
    // cut off as a suffix.
    EXPECT_EQ(QString::fromUtf16(r.model->layers()[1].objectName()), QStringLiteral("plan.old"));
    EXPECT_EQ(r.stack.levelCommand(0), nullptr);
    EXPECT_FALSE(r.filePanel.isVisibleTo(&r.filePanel));
    r.expectOneStep(before, 0);
}

// Continuing too early shows a box but leaves the command picking points, as the following taps
// prove. A second point equal to the first gives no direction, so both are dropped rather than
// just the second.
TEST(InsertFileCommand, SamePointTwiceStartsOverAndNextNeedsBothPoints)
{
    InsertRunner r;
    r.start(r.command);
    r.filePanel.form().continueButton->click();
    Seen box = r.takeBox();
    EXPECT_EQ(box.title, QStringLiteral("No Reference Points"));
    EXPECT_EQ(box.text, QStringLiteral("Select the two reference points."));
    r.tap(Ulv::Vec3(10, 0, 0));
    r.tap(Ulv::Vec3(0, 10, 0)); // snaps to (0, 0) as well
    EXPECT_FALSE(r.command.hasLocation());
    EXPECT_FALSE(r.command.hasDirection());
    // a third press after both starts over with a new location
    r.tap(Ulv::Vec3(10, 0, 0));
    r.tap(Ulv::Vec3(0, 90, 0));
    // The top edge's nearer end is (100, 100). With location and direction both set, this press
    // becomes the new location and the old direction is discarded.
    r.tap(Ulv::Vec3(90, 100, 0));
    EXPECT_TRUE(r.command.hasLocation());
    EXPECT_FALSE(r.command.hasDirection());
}

TEST(InsertFileCommand, GivenUpFileEndsTheCommand)
{
    InsertRunner r;
    // Replaces the source set by the runner's constructor. This has to come before start(),
    // because the command asks its source while starting and ends there if it gets nothing.
    r.command.setSource(oneLine(true));
    r.start(r.command);
    EXPECT_EQ(r.stack.levelCommand(0), nullptr);
    ASSERT_NE(findCommandRow("CommandInsertFile", -1), nullptr);
    EXPECT_NE(findCommandRow("CommandInsertFile", -1)->make, nullptr);
}

// ---- the dialog, with the file browser answered by the test

struct AnsweredBrowser {
    explicit AnsweredBrowser(std::deque<QString> answers)
        : m_answers(std::move(answers))
    {
        // The hook is shared by the whole program and captures this, so the object must stay in
        // place while dialogs may ask, and a second instance would displace the first one's hook.
        Kit::BrowseDlg::setFileDialogHook([this](const Kit::BrowseDlg::FileQuestion& question) {
            ++asked;
            filter = question.filter;
            // Once the answers run out, an empty path acts as a cancel. That ends the dialog's
            // loop of asking again after a bad file, and it keeps front() from being called on an
            // empty deque.
            if (m_answers.empty())
                return QString();
            const QString a = m_answers.front();
            m_answers.pop_front();
            return a;
        });
    }
    // An empty hook is put back so that a later test cannot call into a destroyed object.
    ~AnsweredBrowser() { Kit::BrowseDlg::setFileDialogHook({}); }
    int asked = 0;
    QString filter;

private:
    std::deque<QString> m_answers;
};

QString loaderFixture(const char* name)
{
    return QString::fromStdString((TqnTest::sourceRoot() / "common/formats/tests/data/loader" / name).string());
}

TEST(InsertFileDialog, LoadsADxfShowsItsFolderAndNeedsTwoPoints)
{
    DrawingRunner r;
    AnsweredBrowser browser({ loaderFixture("rectangle.dxf") });
    InsertFileDialog dialog(&r.frame, nullptr, &r.window);
    ASSERT_TRUE(dialog.on_fileBrowseButton_clicked());
    // The edit shows the last folder and the file name, not the full path, while the base name
    // drops the suffix.
    EXPECT_EQ(dialog.form().fileEdit->text(), QStringLiteral("loader/rectangle.dxf"));
    EXPECT_EQ(dialog.fileBaseName(), QStringLiteral("rectangle"));
    EXPECT_EQ(dialog.preview().layers()[0].count(), 2);
    dialog.on_okButton_clicked();
    const Seen box = r.takeBox();
    EXPECT_EQ(box.title, QStringLiteral("No reference points"));
    EXPECT_TRUE(dialog.referencedContours().empty());
}

// The file dialog's own filter leads to both kinds of file: no entry is empty (which the dialog
// would read as every file), and the DXF files have one of their own.
TEST(InsertFileDialog, TheBrowsersFiltersNameMeasurementsAndDxfFiles)
{
    DrawingRunner r;
    AnsweredBrowser browser({ loaderFixture("rectangle.dxf") });
    InsertFileDialog dialog(&r.frame, nullptr, &r.window);
    ASSERT_TRUE(dialog.on_fileBrowseButton_clicked());
    const QStringList entries = browser.filter.split(QStringLiteral(";;"));
    EXPECT_EQ(entries,
        (QStringList { QStringLiteral("Supported Files (*.tqn8 *.dxf)"), QStringLiteral("Tracelon Files (*.tqn8)"),
            QStringLiteral("DXF Files (*.dxf)") }))
        << browser.filter.toStdString();
    for (const QString& entry : entries)
        EXPECT_FALSE(entry.trimmed().isEmpty());
}

TEST(InsertFileDialog, PicksTwoPointsATapOnOneTakesItAwayAThirdStartsOver)
{
    DrawingRunner r;
    AnsweredBrowser browser({ loaderFixture("rectangle.dxf") });
    InsertFileDialog dialog(&r.frame, nullptr, &r.window);
    dialog.show();
    ASSERT_TRUE(dialog.on_fileBrowseButton_clicked());
    DrawingTest::FrameDriver driver(*dialog.form().drawingFrame);
    driver.click(Ulv::Vec3(0, 0, 0));
    ASSERT_EQ(dialog.points().size(), 1u);
    EXPECT_EQ(dialog.form().promptLabel->text(), QStringLiteral("Select the second point for direction."));
    // A click on a point already picked removes it, so the next click counts as the first again.
    driver.click(Ulv::Vec3(0, 0, 0));
    EXPECT_EQ(dialog.points().size(), 0u);
    driver.click(Ulv::Vec3(0, 0, 0));
    driver.click(Ulv::Vec3(10, 0, 0));
    ASSERT_EQ(dialog.points().size(), 2u);
    EXPECT_EQ(dialog.form().promptLabel->text(), QStringLiteral("Press 'ok' to continue or reselect the first point."));
    const auto contours = dialog.referencedContours();
    EXPECT_EQ(contours.size(), 2u);
    // With two points set, a click elsewhere clears both and becomes the new first point, leaving
    // one.
    driver.click(Ulv::Vec3(5, 0, 0));
    EXPECT_EQ(dialog.points().size(), 1u);
}

TEST(InsertFileDialog, BadFilesShowTheirMessageAndTheBrowserComesBack)
{
    DrawingRunner r;
    TqnTest::TempDir dir;
    const QString broken = QString::fromStdString(dir.file("broken.dxf").string());
    // A section that is opened and never ended: the suffix is accepted, but loading has to fail.
    TqnTest::writeFileBytes(dir.file("broken.dxf"), "0\nSECTION\n", 10);
    const QString capital = QString::fromStdString(dir.file("plan.DXF").string());
    TqnTest::writeFileBytes(dir.file("plan.DXF"), "x", 1);
    AnsweredBrowser browser({ capital, broken });
    InsertFileDialog dialog(&r.frame, nullptr, &r.window);
    EXPECT_FALSE(dialog.on_fileBrowseButton_clicked());
    // The first answer raises no box, which is why a single takeBox() finds the message for the
    // second file.
    EXPECT_EQ(browser.asked, 3); // the capital suffix is passed over, the broken file told, then cancel
    const Seen box = r.takeBox();
    EXPECT_EQ(box.title, QStringLiteral("Invalid File"));
    EXPECT_EQ(box.text, QStringLiteral("Could not load the dxf file.\nMost likely the file is corrupt."));
    EXPECT_EQ(dialog.preview().layers()[0].count(), 0);
    // No reference points are set here either, yet the box is about missing content: an empty
    // preview is reported ahead of missing points.
    dialog.on_okButton_clicked();
    EXPECT_EQ(r.takeBox().title, QStringLiteral("Nothing to import"));
}

TEST(InsertFileDialog, UnreadableMeasurementIsToldAndTheOpenMeasurementStaysUntouched)
{
    DrawingRunner r;
    const QByteArray before = r.bytes();
    TqnTest::TempDir dir;
    // The length is passed explicitly because the data begins with a zero byte, which would end a
    // C string at once.
    TqnTest::writeFileBytes(dir.file("broken.tqn8"), "\x00\x01garbage", 9);
    AnsweredBrowser browser({ QString::fromStdString(dir.file("broken.tqn8").string()) });
    InsertFileDialog dialog(&r.frame, nullptr, &r.window);
    EXPECT_FALSE(dialog.on_fileBrowseButton_clicked());
    EXPECT_EQ(browser.asked, 2);
    const Seen box = r.takeBox();
    EXPECT_EQ(box.title, QStringLiteral("Invalid File"));
    EXPECT_EQ(box.text, QStringLiteral("The file could not be opened.\nMost likely the file is corrupt."));
    r.expectUntouched(before, 0);
}

TEST(InsertFileDialog, LargeDxfAsksFirstAndCancelGoesBackToTheBrowser)
{
    DrawingRunner r;
    TqnTest::TempDir dir;
    std::string big = "0\nSECTION\n2\nENTITIES\n";
    // Group code 999 marks a DXF comment, so the file grows just past 11 * 2^20 bytes without
    // gaining any entities.
    while (big.size() < (11u << 20))
        big += "999\nfiller comment line of a large drawing\n";
    // One real line is added, so an empty preview at the end comes from the cancelled question and
    // not from an empty drawing.
    big += "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n0\n0\nENDSEC\n0\nEOF\n";
    TqnTest::writeFileBytes(dir.file("big.dxf"), big.data(), big.size());
    AnsweredBrowser browser({ QString::fromStdString(dir.file("big.dxf").string()) });
    // Has to be set before browsing, since the question is asked and answered inside the click
    // handler.
    r.answer = 1; // "Cancel"
    InsertFileDialog dialog(&r.frame, nullptr, &r.window);
    EXPECT_FALSE(dialog.on_fileBrowseButton_clicked());
    const Seen box = r.takeBox();
    EXPECT_EQ(box.title, QStringLiteral("Insert 2D File"));
    EXPECT_EQ(box.text,
        QStringLiteral("The size of the selected file is 11 MB.\nPerformance may suffer when opening this file."));
    EXPECT_EQ(dialog.preview().layers()[0].count(), 0);
}

} // namespace insert_file_command_test
} // namespace
