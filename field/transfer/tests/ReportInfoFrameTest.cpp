// The Info screen: its tabs in order, how they are fed from a measurement and emptied when it is
// let go, the defaults taken for a measurement without custom items or information, and every
// edit marking the measurement and its information modified. The custom page's blocks and
// tables with their add, edit and delete, the stored default and a malformed one; the
// signature's strokes, name and disclaimer.

#include "transfer/ReportInfoFrame.h"
#include "transfer/PdfDataItem.h"
#include "transfer/ReportTextPage.h"
#include "transfer/SignatureFrame.h"

#include "core/DeviceFolders.h"
#include "core/ProcessState.h"
#include "kit/KeyboardExtDlg.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "projects/ProjectInfoFile.h"
#include "settings/DrawingInfoFrame.h"
#include "settings/MsrAttrFrame.h"

#include "base/files/FileHelpers.h"
#include "base/text/ValueFormatter.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrSignature.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {
namespace report_info_frame_test {

using FieldTransfer::ReportInfoFrame;
using FieldTransfer::ReportTextBlockWidget;
using FieldTransfer::ReportTextPageWidget;
using FieldTransfer::ReportTextTableWidget;
using FieldTransfer::SignatureFrame;
using TqnSD::MsrReportContent;
using TqnSD::MsrReportTextBlock;
using TqnSD::MsrReportTextTable;

// Runs the Info screen against a measurement held by the same fixture and reads most results back
// from the measurement. Passing it to setMeasurement fills the tabs; passing nullptr first writes
// what is still being typed and then lets it go. After a click on a delete button the tests run
// the event loop before they look at the page, and they fetch its widgets again instead of keeping
// old pointers. Settings, device folders and the message-box hook belong to the process, so the
// fixtures clear them. Signature tests also show the window, because they send it real mouse
// events.
class Boxes {
public:
    Boxes()
    {
        // The hook holds this object's address and takes the place of showing the box, so a test
        // goes on at once with Ok as the answer.
        Kit::MsgBox::setExecHook([this](Kit::MsgBox& box) {
            titles.push_back(box.windowTitle().toStdString());
            std::vector<std::string> shown;
            for (QPushButton* button : { box.button0, box.button1, box.button2, box.button3 }) {
                // In a box that is not on screen no button is visible, so isVisible could not tell
                // them apart; isHidden finds those that were hidden on their own.
                if (!button->isHidden())
                    shown.push_back(button->text().toStdString());
            }
            buttons.push_back(shown);
            return int(Kit::MsgBox::Ok);
        });
    }
    ~Boxes() { Kit::MsgBox::setExecHook({}); }
    // A copy would not be the object the hook writes to, and its destructor would remove the hook
    // while the first one still needs it.
    Boxes(const Boxes&) = delete;
    Boxes& operator=(const Boxes&) = delete;
    std::vector<std::string> titles;
    std::vector<std::vector<std::string>> buttons; // the shown buttons of each box
};

// Gives each test an empty device folder, empty settings, an unmarked measurement and a screen
// without a parent window. The members are built before SetUp runs, so the screen already exists
// when the folders are set.
class Device : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        FieldCore::setDeviceBaseFolders({ [this] { return m_dir.path(); }, [this] { return m_dir.path(); } });
        // A disclaimer stored by an earlier test would otherwise be taken into the next new
        // signature.
        QSettings().clear();
        // From here on a changed mark can come only from what the test does.
        model.clearChanged();
    }
    void TearDown() override
    {
        FieldCore::resetProcessState();
        QSettings().clear();
    }
    static MsrReportContent twoBlocks()
    {
        // Titles with empty texts, the form in which blocks are kept in a stored default.
        MsrReportContent list;
        list.textBlocks = { { "Terms", "" }, { "Care", "" } };
        return list;
    }
    void writeDefault(const QByteArray& bytes)
    {
        // Writes the bytes as they are, past the normal saving, so that a test can place a
        // document that saving would not produce.
        ASSERT_TRUE(Tqn::writeWholeFile(FieldCore::defaultCustomInfoFile().absoluteFilePath(), bytes, nullptr));
    }
    ReportTextPageWidget& page() { return *screen.customInfoWidget; }
    // Gives null both for an index behind the last frame and for a frame that holds the other kind
    // of item, so the tests also use it to ask which kind stands at a position.
    template <class W> W* itemAt(int index)
    {
        const auto& frames = page().frames();
        return index < int(frames.size()) ? dynamic_cast<W*>(frames[std::size_t(index)]->item()) : nullptr;
    }

    // Members are destroyed from the last to the first: the screen goes while the measurement it
    // may still show, the hook and the folder are alive. Keep the screen last.
    QTemporaryDir m_dir;
    TqnSD::MsrDataModel model { u"SN", 0, false };
    Boxes boxes;
    ReportInfoFrame screen;
};

// ---------------------------------------------------------------- Info screen

TEST_F(Device, TheFiveTabsAreInTheirOrderWithTheirContentAndTheDetailsCurrent)
{
    QTabWidget* tabs = screen.tabWidget;
    ASSERT_EQ(tabs->count(), 5);
    // Both lists are in tab order, so an index must mean the same tab in each.
    const char* names[] = { "tabProfiles", "tabProject", "tabMeasurement", "tabCustomInfo", "tabSignature" };
    const char* titles[] = { "Details", "Project", "Measurement", "Custom Info", "Signature" };
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(tabs->widget(i)->objectName(), QLatin1String(names[i]));
        EXPECT_EQ(tabs->tabText(i), QLatin1String(titles[i]));
    }
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(screen.drawingInfoFrame->parentWidget(), screen.tabProfiles);
    EXPECT_EQ(screen.projectInfoFrame->parentWidget(), screen.tabProject);
    EXPECT_EQ(screen.measurementInfoFrame->parentWidget(), screen.tabMeasurement);
    EXPECT_EQ(screen.customInfoWidget->parentWidget(), screen.tabCustomInfo);
    EXPECT_EQ(screen.signatureFrame->parentWidget(), screen.tabSignature);
    EXPECT_EQ(screen.signatureFrame->frameShadow(), QFrame::Raised);
}

struct DefaultRow {
    const char* name;
    bool file;
    std::size_t blocks;
    // Taking the default changes the measurement and marks it; finding none must leave it
    // unmarked.
    bool modified;
};

class CustomDefault : public Device, public testing::WithParamInterface<DefaultRow> { };

TEST_P(CustomDefault, AMeasurementWithoutCustomItemsTakesTheDefaultWhenThereIsOne)
{
    // The default must be on the device before the measurement is set, since that is when it is
    // looked up.
    if (GetParam().file) {
        ASSERT_TRUE(FieldTransfer::storeDefaultReportItems(twoBlocks()));
    }
    screen.setMeasurement(&model, true);
    EXPECT_EQ(model.reportItems().textBlocks.size(), GetParam().blocks);
    EXPECT_EQ(page().frames().size(), GetParam().blocks);
    EXPECT_EQ(model.isChanged(), GetParam().modified);
}

INSTANTIATE_TEST_SUITE_P(Entering, CustomDefault,
    testing::Values(DefaultRow { "TwoDefaultBlocks", true, 2, true }, DefaultRow { "NoDefaultFile", false, 0, false }),
    [](const testing::TestParamInfo<DefaultRow>& row) { return std::string(row.param.name); });

TEST_F(Device, ItemsDeletedToNoneGetTheDefaultAgainOnTheNextVisitOnly)
{
    ASSERT_TRUE(FieldTransfer::storeDefaultReportItems(twoBlocks()));
    MsrReportContent own;
    own.textBlocks = { { "Own", "kept" } };
    model.setReportItems(own);
    screen.setMeasurement(&model, true);
    EXPECT_EQ(model.reportItems(), own) << "a measurement with items keeps them";
    page().frames()[0]->deleteButton->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(model.reportItems().textBlocks.empty());
    // Leaving with no items does not bring the default back; only the entry below does.
    screen.setMeasurement(nullptr, true);
    EXPECT_TRUE(model.reportItems().textBlocks.empty());
    screen.setMeasurement(&model, true);
    EXPECT_EQ(model.reportItems().textBlocks.size(), 2u);
}

TEST_F(Device, AMeasurementWithoutInformationGetsTheTemplateOnceAndKeepsIt)
{
    ASSERT_EQ(model.attrList(), nullptr);
    screen.setMeasurement(&model, false);
    // The address is kept to show that the second visit uses the same list and not merely an equal
    // one, which would lose edits made in between.
    TqnSD::MsrAttrList* installed = model.attrList();
    ASSERT_NE(installed, nullptr);
    EXPECT_EQ(installed->definitions().count(), FieldProjects::builtInInfoDefinitions()->count());
    EXPECT_EQ(screen.measurementInfoFrame->attrList(), installed);
    EXPECT_FALSE(screen.measurementInfoFrame->isProjectInfo());
    screen.setMeasurement(nullptr, false);
    screen.setMeasurement(&model, false);
    EXPECT_EQ(model.attrList(), installed);
    EXPECT_EQ(screen.measurementInfoFrame->attrList(), installed);
}

// Stands in for the main window: a screen created as its child can ask it for the project's
// information.
class Window : public QWidget, public FieldTransfer::ProjectInformationSource {
public:
    // Counts the requests; mutable because the interface makes the method const.
    mutable int asked = 0;
    std::unique_ptr<TqnSD::MsrAttrList> projectInformationCopy(const QString& project) const override
    {
        ++asked;
        EXPECT_TRUE(project.isEmpty()) << "the current measurement's project";
        auto definitions = FieldProjects::builtInInfoDefinitions();
        auto list = std::make_unique<TqnSD::MsrAttrList>(*definitions);
        // Marked on purpose, so the test can see that the screen clears the mark on the copy it
        // receives.
        list->setChanged(true);
        return list;
    }
};

TEST_F(Device, TheProjectTabOwnsTheWindowsCopyAndElseOneFromTheTemplate)
{
    // The fixture's screen has no parent to ask, so its project tab is filled from the template,
    // and that one may be saved as default.
    screen.setMeasurement(&model, true);
    ASSERT_NE(screen.projectInfoFrame->attrList(), nullptr) << "no window: the template";
    EXPECT_TRUE(screen.projectInfoFrame->isProjectInfo());
    EXPECT_TRUE(screen.projectInfoFrame->allowSaveAsDefault());
    screen.setMeasurement(nullptr, true);

    Window window;
    // Owned by the window and deleted with it.
    auto* inside = new ReportInfoFrame(&window);
    inside->setMeasurement(&model, false);
    EXPECT_EQ(window.asked, 1);
    ASSERT_NE(inside->projectInfoFrame->attrList(), nullptr);
    EXPECT_FALSE(inside->projectInfoFrame->attrList()->isChanged()) << "only edits on the panel count";
    // Information that comes from the window's project must not be offered as a new default.
    EXPECT_FALSE(inside->projectInfoFrame->allowSaveAsDefault());
    // Lets go of the measurement before the window and its child are destroyed at the end of the
    // test.
    inside->setMeasurement(nullptr, false);
}

TEST_F(Device, EveryCustomEditMarksTheMeasurementAndItsInformationModified)
{
    model.setReportItems(twoBlocks());
    screen.setMeasurement(&model, true);
    // Entering can mark the measurement by itself, for example by installing the information, so
    // the marks are cleared afterwards to leave those of the edit alone.
    model.clearChanged();
    ASSERT_NE(model.attrList(), nullptr);
    ASSERT_FALSE(model.isModified());
    auto* block = itemAt<ReportTextBlockWidget>(0);
    ASSERT_NE(block, nullptr);
    // One key is enough: the title reaches the measurement while it is typed, without leaving the
    // field.
    QTest::keyClicks(block->titleEdit, QStringLiteral("X"));
    EXPECT_TRUE(model.isChanged());
    EXPECT_TRUE(model.attrList()->isChanged());
    EXPECT_EQ(model.reportItems().textBlocks[0].title, "TermsX");

    model.clearChanged();
    // Adding an item counts as an edit although nothing has been typed into it yet.
    screen.customInfoWidget->addTextTableButton->click();
    EXPECT_TRUE(model.isChanged());
    EXPECT_EQ(model.reportItems().textTables.size(), 1u);
}

TEST_F(Device, LeavingWritesTheTextBeingTypedAndEmptiesTheDetailsAndTheSignature)
{
    model.setName(u"Kitchen");
    model.setReportItems(twoBlocks());
    screen.setMeasurement(&model, true);
    EXPECT_EQ(screen.drawingInfoFrame->measurementEdit->text(), QStringLiteral("Kitchen"));
    // The addresses are equal, so the widget works on the measurement's own signature and strokes
    // need no copying back. It also means the pointer must be dropped on leaving.
    EXPECT_EQ(screen.signatureFrame->signatureWidget->signature(), &model.signature());
    // A text confirmed in the block's dialog but not yet committed by a hide.
    itemAt<ReportTextBlockWidget>(1)->textEdit->setPlainText(QStringLiteral("Wipe dry.\nNo acid."));
    // The pending text has to be written before the frames are removed, or it would be lost with
    // them.
    screen.setMeasurement(nullptr, true);
    EXPECT_EQ(model.reportItems().textBlocks[1].text, "Wipe dry.\nNo acid.");
    EXPECT_TRUE(screen.drawingInfoFrame->measurementEdit->text().isEmpty());
    EXPECT_EQ(screen.signatureFrame->signatureWidget->signature(), nullptr);
    EXPECT_EQ(screen.measurementInfoFrame->attrList(), nullptr) << "nothing of the measurement is held";
    EXPECT_TRUE(page().frames().empty());
    // Without a signature the area is painted grey, with one its ground is white; the image starts
    // with undefined pixels, so the colour can only come from the widget.
    QImage grey(screen.signatureFrame->signatureWidget->size(), QImage::Format_RGB32);
    screen.signatureFrame->signatureWidget->render(&grey);
    EXPECT_EQ(QColor(grey.pixel(5, 5)), QColor(Qt::gray));
}

TEST_F(Device, TheDetailsShowTheDatesInTheProgramsFormat)
{
    TqnSD::MsrDataModel dated(u"SN", 1700000000, false);
    // The formatter is shared by the whole process and is put back at the end.
    const Tqn::ValueFormatter saved = Tqn::ValueFormatter::current();
    for (const auto& [monthFirst, format] :
        { std::pair { 0, "dd-MM-yyyy hh:mm:ss" }, std::pair { 1, "MM/dd/yyyy hh:mm:ss" } }) {
        // Set before entering, because the date is turned into text when the measurement is set.
        Tqn::ValueFormatter::setCurrent(Tqn::ValueFormatter(monthFirst, 0, "EUR"));
        screen.setMeasurement(&dated, true);
        // The expected text is also made in local time, so the test holds in any time zone.
        EXPECT_EQ(screen.drawingInfoFrame->createDateEdit->text(),
            QDateTime::fromSecsSinceEpoch(1700000000).toString(QLatin1String(format)));
        // This measurement is local to the test while the screen outlives it, so it must be let go
        // before it is destroyed.
        screen.setMeasurement(nullptr, true);
    }
    Tqn::ValueFormatter::setCurrent(saved);
}

// ---------------------------------------------------------------- custom pages

TEST_F(Device, TablesShowFirstAndDeletingTheFirstFrameRemovesTheTable)
{
    MsrReportContent list = twoBlocks();
    list.textTables = { { "Stone", { "Kind" }, { "Granite" } } };
    model.setReportItems(list);
    screen.setMeasurement(&model, true);
    ASSERT_EQ(page().frames().size(), 3u);
    // The table comes first although the list was built from the blocks: frame 0 is the table,
    // frames 1 and 2 are the blocks.
    EXPECT_NE(itemAt<ReportTextTableWidget>(0), nullptr);
    EXPECT_EQ(page().frames()[0]->groupBox->title(), QStringLiteral("Text Table"));
    EXPECT_EQ(page().frames()[1]->groupBox->title(), QStringLiteral("Text Block"));
    // A frame's index is not the index in its own list. Frame 0 must remove table 0; with the two
    // mixed up the block "Terms" would go instead.
    page().frames()[0]->deleteButton->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(model.reportItems().textTables.empty());
    ASSERT_EQ(page().frames().size(), 2u);
    EXPECT_EQ(itemAt<ReportTextBlockWidget>(0)->titleEdit->text(), QStringLiteral("Terms"));
}

TEST_F(Device, ANewTableGoesAfterTheTablesAndANewBlockKeepsWhatWasTyped)
{
    MsrReportContent list;
    list.textBlocks = { { "B", "" } };
    list.textTables = { { "T", { "f" }, { "v" } } };
    model.setReportItems(list);
    screen.setMeasurement(&model, true);
    // Typed but not yet written to the measurement. The buttons below rearrange the frames, so the
    // page must save the text first.
    itemAt<ReportTextBlockWidget>(1)->textEdit->setPlainText(QStringLiteral("typed"));
    page().addTextTableButton->click();
    ASSERT_EQ(page().frames().size(), 3u);
    auto* added = itemAt<ReportTextTableWidget>(1);
    ASSERT_NE(added, nullptr) << "the new table is second, before the block";
    // A new table starts with one row to type into.
    EXPECT_EQ(added->rows().size(), 1u);
    EXPECT_NE(itemAt<ReportTextBlockWidget>(2), nullptr);
    page().addTextBlockButton->click();
    ASSERT_EQ(model.reportItems().textBlocks.size(), 2u);
    EXPECT_EQ(model.reportItems().textBlocks[0].text, "typed");
    // The new block is empty and goes behind the existing one.
    EXPECT_EQ(model.reportItems().textBlocks[1], MsrReportTextBlock {});
}

TEST_F(Device, DeletingARowKeepsTheEditsOfTheOthers)
{
    MsrReportContent list;
    list.textTables = { { "T", { "a", "b", "c" }, { "1", "2", "3" } } };
    model.setReportItems(list);
    screen.setMeasurement(&model, true);
    auto* table = itemAt<ReportTextTableWidget>(0);
    ASSERT_EQ(table->rows().size(), 3u);
    // Left uncommitted, so the deletion of the next row must carry it over.
    table->rows()[0]->valueEdit->setText(QStringLiteral("one"));
    table->rows()[1]->deleteButton->click();
    QCoreApplication::processEvents();
    // Fetched again, since the deletion may have replaced the widget.
    table = itemAt<ReportTextTableWidget>(0);
    ASSERT_EQ(table->rows().size(), 2u);
    EXPECT_EQ(table->rows()[0]->valueEdit->text(), QStringLiteral("one"));
    const MsrReportTextTable& stored = model.reportItems().textTables[0];
    // Fields and values are separate lists matched by position, so row 1 must leave both: "b" and
    // "2" go together and "c" keeps its "3".
    EXPECT_EQ(stored.fields, (std::vector<std::string> { "a", "c" }));
    EXPECT_EQ(stored.values, (std::vector<std::string> { "one", "3" }));
    table->addButton->click();
    EXPECT_EQ(model.reportItems().textTables[0].fields.size(), 3u);
}

TEST_F(Device, ATableWithFewerValuesThanFieldsShowsAndCommitsTheMissingOnesEmpty)
{
    MsrReportContent list;
    // Two fields but one value, as a stored measurement may hold them; reading the second value by
    // its field's index would run past the end.
    list.textTables = { { "T", { "a", "b" }, { "1" } } };
    model.setReportItems(list);
    screen.setMeasurement(&model, true);
    auto* table = itemAt<ReportTextTableWidget>(0);
    ASSERT_EQ(table->rows().size(), 2u);
    EXPECT_TRUE(table->rows()[1]->valueEdit->text().isEmpty());
    screen.setMeasurement(nullptr, true);
    // Leaving writes as many values as there are fields, even when nothing was edited.
    EXPECT_EQ(model.reportItems().textTables[0].values, (std::vector<std::string> { "1", "" }));
}

TEST_F(Device, SaveAsDefaultKeepsTheFieldsWithoutValuesAndLeavesTheMeasurement)
{
    MsrReportContent list;
    list.textBlocks = { { "Terms", "Pay in 30 days" } };
    list.textTables = { { "Stone", { "Kind", "Edge" }, { "Granite", "Bevel" } } };
    model.setReportItems(list);
    screen.setMeasurement(&model, true);
    // Clears the marks set by the preparation, so the check below shows that saving the default is
    // no edit of the measurement.
    model.clearChanged();
    page().saveAsDefaultButton->click();
    EXPECT_EQ(boxes.titles, std::vector<std::string> { "Settings Stored" });
    EXPECT_EQ(boxes.buttons, std::vector<std::vector<std::string>> { { "Ok" } });
    EXPECT_EQ(model.reportItems(), list);
    EXPECT_FALSE(model.isChanged());
    QByteArray bytes;
    // Reads at most 1 MiB, far more than this document needs.
    ASSERT_TRUE(Tqn::readWholeFile(FieldCore::defaultCustomInfoFile().absoluteFilePath(), 1 << 20, bytes, nullptr));
    EXPECT_FALSE(bytes.contains('\n')) << "written without indentation";
    // A value belongs to one customer's measurement and must not show up in the next one through
    // the default.
    EXPECT_FALSE(bytes.contains("Granite"));
    MsrReportContent stored;
    FieldCore::loadDefaultReportItemList(stored);
    MsrReportContent expected;
    expected.textBlocks = { { "Terms", "" } };
    // The values are emptied and not removed, so each of the two fields still has its partner.
    expected.textTables = { { "Stone", { "Kind", "Edge" }, { "", "" } } };
    EXPECT_EQ(stored, expected);
    const QStringList left = QDir(FieldCore::defaultCustomInfoFile().absolutePath()).entryList(QDir::Files);
    EXPECT_EQ(left, QStringList { FieldCore::defaultCustomInfoFile().fileName() }) << "nothing left beside";
}

TEST_F(Device, ADefaultThatCannotBeWrittenIsReportedAndTheOldOneStays)
{
    model.setReportItems(twoBlocks());
    screen.setMeasurement(&model, true);
    // A folder in the file's place cannot be replaced.
    ASSERT_TRUE(QDir().mkpath(FieldCore::defaultCustomInfoFile().absoluteFilePath()));
    page().saveAsDefaultButton->click();
    EXPECT_EQ(boxes.titles, std::vector<std::string> { "Store Failed" });
    // The folder is still there: the failed attempt did not clear it away to make room.
    EXPECT_TRUE(FieldCore::defaultCustomInfoFile().isDir());
}

struct MalformedRow {
    const char* name;
    // Taken up to its first zero byte, so a row cannot contain one.
    const char* document;
};

class MalformedDefault : public Device, public testing::WithParamInterface<MalformedRow> { };

TEST_P(MalformedDefault, GivesNoItemsAndTheMeasurementStaysAsItWas)
{
    writeDefault(QByteArray(GetParam().document));
    screen.setMeasurement(&model, true);
    // The outcome is the same as with no default file at all: no items and no mark.
    EXPECT_EQ(model.reportItems(), MsrReportContent {});
    EXPECT_FALSE(model.isChanged());
    EXPECT_TRUE(page().frames().empty());
}

// The truncated row ends inside an element after a complete title. Like the row with the bad table
// it offers something readable before the error, which shows that the default is taken as a whole
// or not at all.
INSTANTIATE_TEST_SUITE_P(Files, MalformedDefault,
    testing::Values(MalformedRow { "NoReportItemList", "<other/>" }, MalformedRow { "Empty", "" },
        MalformedRow {
            "Truncated", "<reportItemList><picturePages size=\"0\"/><textBlocks size=\"1\"><elem><title>A</title>" },
        // One good block before a table whose size is a lie: none of it is taken.
        MalformedRow { "BadTableAfterAGoodBlock",
            "<reportItemList><picturePages size=\"0\"/><textBlocks size=\"1\"><elem><title>A</title><text/></elem>"
            "</textBlocks><textTables size=\"-5\"/></reportItemList>" },
        MalformedRow { "RandomBytes", "\x01\x02\xff<<" }),
    [](const testing::TestParamInfo<MalformedRow>& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------- signature

// The strokes in whole pixels, as the touch gives them.
using PixelStrokes = std::vector<std::vector<std::pair<int, int>>>;
// Rounds to whole pixels, so strokes can be compared without regard to small fractions in the
// stored coordinates.
PixelStrokes pixels(const std::vector<TqnSD::MsrSignatureStroke>& strokes)
{
    PixelStrokes out;
    for (const TqnSD::MsrSignatureStroke& stroke : strokes) {
        // Added before the points are read, so an empty stroke stays in the result as an empty
        // list.
        out.emplace_back();
        for (const Tqn::Point2D& p : stroke)
            out.back().emplace_back(int(std::lround(p.x)), int(std::lround(p.y)));
    }
    return out;
}
// The state of a signature nobody has signed: the last stroke in the list is empty and waits for
// the next press. One finished drag therefore makes two strokes, its own and a new empty one.
const PixelStrokes kOneEmptyStroke(1);

// Shows the screen with the signature tab in front, so that the drawing area has its real size and
// receives the mouse.
class Signature : public Device {
protected:
    void SetUp() override
    {
        Device::SetUp();
        screen.resize(716, 562);
        // Chosen before the window is shown, so the area is laid out when the first event arrives.
        screen.tabWidget->setCurrentWidget(screen.tabSignature);
        screen.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    }
    SignatureFrame& frame() { return *screen.signatureFrame; }
    QWidget* area() { return frame().signatureWidget; }
    const std::vector<TqnSD::MsrSignatureStroke>& strokes() { return model.signature().strokes(); }
    // Presses at the first point, moves through the others and releases at the last, which is thus
    // reported twice when there was a move. At least one point is required.
    void drag(std::initializer_list<QPoint> points)
    {
        auto p = points.begin();
        QTest::mousePress(area(), Qt::LeftButton, {}, *p);
        for (++p; p != points.end(); ++p)
            QTest::mouseMove(area(), *p);
        QTest::mouseRelease(area(), Qt::LeftButton, {}, *(points.end() - 1));
    }
};

TEST_F(Signature, ANewSignatureTakesTheStoredDisclaimerAndMarksTheMeasurement)
{
    // Stored before the measurement is set, since the disclaimer is copied into the signature on
    // entry.
    QSettings().setValue(QStringLiteral("SignatureDisclaimer"), QStringLiteral("I accept the template."));
    screen.setMeasurement(&model, true);
    EXPECT_EQ(frame().disclaimerEdit->toPlainText(), QStringLiteral("I accept the template."));
    EXPECT_EQ(QString::fromUtf16(model.signature().disclaimer()), QStringLiteral("I accept the template."));
    // The copied disclaimer becomes part of the measurement, so it has to be saved with it.
    EXPECT_TRUE(model.isChanged());
    ASSERT_EQ(strokes().size(), 1u);
    EXPECT_TRUE(strokes().back().empty());
}

TEST_F(Signature, ADragIsOneStrokeAndPointsOutsideAreDropped)
{
    screen.setMeasurement(&model, true);
    model.clearChanged();
    const int w = area()->width();
    drag({ QPoint(10, 10), QPoint(20, 12), QPoint(w + 40, 12), QPoint(30, 20) });
    // The point 40 beyond the right edge is left out and the stroke goes on, instead of ending
    // there and starting anew. (30, 20) appears twice, once for the move and once for the release.
    EXPECT_EQ(pixels(strokes()), (PixelStrokes { { { 10, 10 }, { 20, 12 }, { 30, 20 }, { 30, 20 } }, {} }));
    EXPECT_TRUE(model.isChanged());
    // A press outside starts nothing.
    model.clearChanged();
    // The move and the release at (15, 15) lie inside, but there is no stroke for them to join.
    drag({ QPoint(w + 5, 5), QPoint(15, 15) });
    EXPECT_EQ(strokes().size(), 2u);
    EXPECT_FALSE(model.isChanged());
}

TEST_F(Signature, ANameOrDisclaimerChangeVoidsTheStrokesAndTheSameNameKeepsThem)
{
    screen.setMeasurement(&model, true);
    drag({ QPoint(10, 10), QPoint(40, 40) });
    ASSERT_EQ(strokes().size(), 2u);
    // Sent by hand in place of closing the keyboard. The name is compared with the stored one, so
    // closing without a change keeps the signature.
    emit frame().nameEdit->lineEditHidden();
    EXPECT_EQ(strokes().size(), 2u) << "the keyboard closed without a change";
    frame().nameEdit->setText(QStringLiteral("A. Client"));
    // Cleared after the text is set, so the mark checked below comes from taking the name.
    model.clearChanged();
    emit frame().nameEdit->lineEditHidden();
    EXPECT_EQ(QString::fromUtf16(model.signature().signatureName()), QStringLiteral("A. Client"));
    // The strokes were given for the old name and do not hold for the new one.
    EXPECT_EQ(pixels(strokes()), kOneEmptyStroke);
    EXPECT_TRUE(model.isChanged());

    drag({ QPoint(10, 10), QPoint(40, 40) });
    frame().disclaimerEdit->setPlainText(QStringLiteral("New terms"));
    model.clearChanged();
    // The disclaimer is taken on this signal and voids the strokes in the same way as the name.
    emit frame().disclaimerEdit->changed();
    EXPECT_EQ(QString::fromUtf16(model.signature().disclaimer()), QStringLiteral("New terms"));
    EXPECT_EQ(pixels(strokes()), kOneEmptyStroke);
    EXPECT_TRUE(model.isChanged());
    // The new text also becomes the disclaimer that later signatures start with.
    EXPECT_EQ(QSettings().value(QStringLiteral("SignatureDisclaimer")).toString(), QStringLiteral("New terms"));
}

// A name typed and left without Done, the customer signing under it, the field left at last: the
// name is taken as the finger comes down and the stroke stays, where the late take voided it.
TEST_F(Signature, ANameTypedBeforeSigningIsTakenAndTheSignatureStays)
{
    screen.setMeasurement(&model, true);
    // A stroke given while the name was still empty.
    drag({ QPoint(5, 5), QPoint(25, 25) });
    frame().nameEdit->setText(QStringLiteral("A. Client"));
    // The press takes the waiting name first, which voids the earlier stroke, and only then begins
    // the new one. In the other order the new stroke would be voided with it.
    drag({ QPoint(10, 10), QPoint(40, 40) });
    EXPECT_EQ(QString::fromUtf16(model.signature().signatureName()), QStringLiteral("A. Client"));
    EXPECT_EQ(pixels(strokes()), (PixelStrokes { { { 10, 10 }, { 40, 40 }, { 40, 40 } }, {} }))
        << "the stroke before the name went with the old name";
    model.clearChanged();
    // The late signal finds the name already stored, so it neither voids the stroke nor marks the
    // measurement.
    emit frame().nameEdit->lineEditHidden();
    EXPECT_EQ(strokes().size(), 2u);
    EXPECT_FALSE(model.isChanged());
    // Shown again on a device without a disclaimer: the signature as it was given.
    screen.setMeasurement(nullptr, true);
    // The settings hold no disclaimer here, so entering again has nothing to put into the
    // signature that would void it.
    screen.setMeasurement(&model, true);
    EXPECT_EQ(pixels(strokes()), (PixelStrokes { { { 10, 10 }, { 40, 40 }, { 40, 40 } }, {} }));
    EXPECT_FALSE(model.isChanged());
}

TEST_F(Signature, ClearingSingleTapsResetsThemWithoutMarkingTheMeasurement)
{
    screen.setMeasurement(&model, true);
    // Two strokes of one point each are taps and draw no line, so clearing them loses no
    // signature.
    model.signature().setStrokes({ { Tqn::Point2D(3, 3) }, { Tqn::Point2D(5, 5) }, {} });
    model.clearChanged();
    frame().clearSignatureButton->click();
    EXPECT_EQ(pixels(strokes()), kOneEmptyStroke);
    EXPECT_FALSE(model.isChanged());
    // Two points make a line; clearing that is a change to the measurement.
    model.signature().setStrokes({ { Tqn::Point2D(3, 3), Tqn::Point2D(9, 9) }, {} });
    frame().clearSignatureButton->click();
    EXPECT_TRUE(model.isChanged());
}

TEST_F(Signature, StrokesArePaintedBlackAndOnesWithPointsThatAreNotFiniteAreDropped)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A signature read from a file: signed under its disclaimer.
    model.signature().setDisclaimer(u"Agreed");
    // The second stroke has finite ends and a bad point between them. It must go as a whole:
    // joining the ends across the gap would draw a line nobody made.
    model.signature().setStrokes({ { Tqn::Point2D(10, 20), Tqn::Point2D(60, 20) },
        { Tqn::Point2D(10, 60), Tqn::Point2D(nan, 60), Tqn::Point2D(60, 60) }, {} });
    screen.setMeasurement(&model, true);
    QImage image(area()->size(), QImage::Format_RGB32);
    area()->render(&image);
    // (35, 20) is the middle of the first stroke and (35, 60) the middle of the dropped one. (35,
    // 40) lies between them and shows that the ground is white.
    EXPECT_EQ(QColor(image.pixel(35, 20)), QColor(Qt::black));
    EXPECT_EQ(QColor(image.pixel(35, 60)), QColor(Qt::white));
    EXPECT_EQ(QColor(image.pixel(35, 40)), QColor(Qt::white));
}

} // namespace report_info_frame_test
} // namespace
