/*
 * Drives the explorer frame of the workshop program end to end against real files in a temporary
 * folder. The base fixture writes a small root folder with projects, a field definition and a slab
 * use, then builds the frame with hooks that record what the frame would ask, warn or show. Tests
 * act through the frame, its database, its models or its signals and compare both the lists and
 * the files on disk. Building the frame again on the same cache folder stands for a restart, and
 * with the watcher off a test has to rescan after changing files behind the frame's back.
 * Settings, the address handler and the tube rotation type outlive a test, so tests that touch
 * them put them back.
 */
#include "workshop/explorer/ExplorerFrame.h"

#include "ExplorerTestSupport.h"
#include "base/text/ValueFormatter.h"
#include "measurement/MeasurementFiles.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "report/InfoConfig.h"
#include "sketch/BoundingBox2D.h"
#include "testsupport/ModalAnswer.h"
#include "testsupport/PermissionsBind.h"
#include "widgets/filters/Filter.h"
#include "widgets/filters/FilterStringWidget.h"
#include "widgets/forms/FieldSettingsWidget.h"
#include "widgets/forms/FieldsWidget.h"
#include "workshop/core/company/AdminPassword.h"
#include "workshop/core/company/PasswordDialog.h"
#include "workshop/core/files/OpenUrl.h"
#include "workshop/explorer/ExplorerDialogs.h"
#include "workshop/explorer/ExplorerFrameDialogs.h"
#include "workshop/explorer/ExplorerKeys.h"
#include "workshop/explorer/ExplorerModels.h"
#include "workshop/explorer/ExplorerRoots.h"
#include "workshop/explorer/ExplorerSettings.h"
#include "workshop/explorer/ExplorerSettingsPage.h"
#include "workshop/explorer/PropertyFiles.h"
#include "workshop/tubecheck/TubeCheckDataDlg.h"
#include "workshop/tubecheck/TubeDisplayFrame.h"
#include "workshop/widgets/Shapes2DWidget.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <optional>

using namespace ExplorerModule;
using ExplorerTest::qpath;
using ExplorerTest::writeText;

namespace {
namespace explorer_frame_test {

// Two slab identities of 20 bytes, 40 hex digits each. SetUp records the first one as used by a
// nesting; the other is written to no file, so counts and searches for it must come out empty.
const QByteArray kUsedSlab = QByteArray::fromHex("00112233445566778899aabbccddeeff01020304");
const QByteArray kOtherSlab = QByteArray::fromHex("ffeeddccbbaa99887766554433221100ffffffff");

// The serial text and the time are fixed, so callers differ only by name. A failed store gives an
// empty array and not an error, so a test comparing with these bytes should also check something
// that needs real content.
QByteArray measurementBytes(const char16_t* name)
{
    TqnSD::MsrDataModel model(u"SN", 1700000000, false);
    model.setName(name);
    return TqnSD::storeMsrDataModelToBytes(model).valueOr({});
}

// A file that is missing or cannot be opened reads as an empty array, the same as an empty file.
// Tests for a file's absence therefore ask QFileInfo instead.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Shared ground for the frame tests, those with parameters and the settings page included. Each
// test gets its own folder tree, cache and frame, so none sees another's projects.
class FrameTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The last folder's name becomes the first part of each explorer path: the file
        // Jobs/Smith/offer.dvq in the explorer is Smith/offer.dvq below this folder.
        root = qpath(dir.path() / "Jobs");
        writeText(root + QStringLiteral("/Smith/kitchen.tqn8"), measurementBytes(u"kitchen"));
        // The suffix is in capitals on purpose: opening by suffix has to treat it like the
        // lower-case one.
        writeText(root + QStringLiteral("/Smith/plan.DVNX"), "nesting");
        writeText(root + QStringLiteral("/Smith/offer.dvq"), "quote");
        writeText(root + QStringLiteral("/Smith/report.pdf"), "%PDF-1.4");
        // A folder inside a project is a project of its own, listed as Jobs/Smith/annex/; its
        // drawing does not appear among the files of the outer project.
        writeText(root + QStringLiteral("/Smith/annex/stairs.tqnsketch"), "drawing");
        writeText(root + QStringLiteral("/Jones/bath.dxf"), "0\nEOF\n");
        // The percent sign is there for the search test, where it has to count as an ordinary
        // letter.
        writeText(root + QStringLiteral("/100% Stone/x.txt"), "x");
        // The field definition and the project's values have to be on disk before makeFrame,
        // because the frame built there reads them and turns the field into a column and a filter.
        RootFields fields;
        Tqn::PropertyInfo customer;
        customer.name = "Customer";
        customer.fieldId = 1001;
        customer.type = Tqn::PropertyType::Text;
        fields.projectFields.push_back(customer);
        const Tqn::Result<void> written = writeFieldsFile(rootFieldsFile(root), fields);
        ASSERT_TRUE(written) << written.message().toStdString();
        QString error;
        // Just one project gets a stored value. The others have the field but nothing in it, which
        // the filter and the field editing tests rely on.
        ASSERT_TRUE(writePropertiesFile(root + QStringLiteral("/Smith/.tqnprops"), { customerValue("Mrs Smith") }));
        makeFrame();
        // A nesting of the Jones project uses a slab.
        ASSERT_TRUE(frame->currentDatabase()->writeFile(
            QStringLiteral("Jobs/Jones/cut.dvnx"), "n", {}, QImage(), { kUsedSlab }, &error))
            << error.toStdString();
    }

    // The handler is global and may hold references to a test's local variables. Left in place, it
    // would outlive them and be called by a later test.
    void TearDown() override { Workshop::setOpenUrlHandler({}); }

    // Name, id and type repeat the definition written in SetUp. The id 1001 ties the value to its
    // field, so a change in one place has to be made in the other too.
    Tqn::Property customerValue(const char* text)
    {
        Tqn::Property p;
        p.name = "Customer";
        p.fieldId = 1001;
        p.type = Tqn::PropertyType::Text;
        p.value = Tqn::Value::fromText(text);
        return p;
    }

    // Called once by SetUp and again by tests that add files first or need a restart. The recorded
    // warnings, questions and images are kept across calls.
    void makeFrame(ExplorerDatabase::Watching watching = ExplorerDatabase::Watching::Off)
    {
        // The old frame goes before the new one is built, so two frames never hold the same cache
        // folder at once.
        frame.reset();
        ExplorerFrame::Options options;
        options.rootFolders = QStringList { root };
        options.watching = watching;
        // The same folder on each call, so a second frame starts from the cache the first one
        // left.
        options.cacheFolder = qpath(dir.path() / "cache");
        options.temporaryFolder = qpath(dir.path() / "tmp");
        QDir().mkpath(options.temporaryFolder);
        ExplorerFrame::Hooks hooks;
        // The hooks capture the fixture and read its members when they run, so a test may change
        // the answer or the chosen root after the frame is built.
        hooks.prompts.ask = [this](QWidget*, const QString& text) {
            asked << text;
            return answer;
        };
        // An empty optional is what a cancelled input gives. The label is recorded, so a test can
        // prove that nothing was asked.
        hooks.askText = [this](QWidget*, const QString&, const QString& label, const QString&) {
            asked << label;
            return std::optional<QString>();
        };
        hooks.prompts.warn = [this](QWidget*, const QString& text) { warnings << text; };
        // Reports that nothing went to the trash, which brings the frame to its question about
        // deleting for good. The answer member then decides.
        hooks.trash = [](const QString&) { return false; };
        hooks.showImage = [this](QWidget*, const QString& file) { shownImages << file; };
        // The one hook that opens the real dialog; the settings page tests answer it from a timer.
        hooks.askAdminPassword = [](QWidget* parent) { return Workshop::askAdminPassword(parent); };
        hooks.chooseRootFolder = [this](QWidget*) { return chosenRoot; };
        frame = std::make_unique<ExplorerFrame>(options, hooks);
    }

    // Paths come in the order of the model's rows, so comparing with a list checks the sorting as
    // well as the content.
    QStringList projectPaths() const
    {
        QStringList paths;
        for (int row = 0; row < frame->projectModel()->rowCount(); ++row)
            paths << frame->projectModel()->pathOf(row);
        return paths;
    }

    QStringList fileNames() const
    {
        QStringList names;
        // The file model may be null, in which case the list is empty. The test stands in the loop
        // condition, ahead of the call to rowCount.
        for (int row = 0; frame->fileModel() && row < frame->fileModel()->rowCount(); ++row)
            names << frame->fileModel()->index(row, 0).data().toString();
        return names;
    }

    // Declared before the frame, and so destroyed after it: members go in reverse order, and the
    // frame still has its cache and temporary folders while it shuts down.
    TqnTest::TempDir dir;
    QString root;
    QString chosenRoot;
    std::unique_ptr<ExplorerFrame> frame;
    QStringList warnings;
    QStringList asked; // questions and texts asked for
    QStringList shownImages;
    bool answer = true;
};

// Checks the start-up state built by SetUp: projects, the field's column and filter, then the
// files and preview of a chosen project.
TEST_F(FrameTest, ListsTheProjectsAndFilesOfTheRoot)
{
    // In warning mode the tester logs a broken model rule and does not fail the test. It keeps
    // watching the model until the end of the scope.
    QAbstractItemModelTester projects(frame->projectModel(), QAbstractItemModelTester::FailureReportingMode::Warning);
    EXPECT_EQ(frame->rootCombo()->count(), 1);
    EXPECT_EQ(projectPaths(), (QStringList { "Jobs/100% Stone/", "Jobs/Jones/", "Jobs/Smith/", "Jobs/Smith/annex/" }));
    EXPECT_EQ(frame->projectModel()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Customer"));
    // Rows follow the list above, so row 2 is Jobs/Smith/. Column 0 is the name and column 1 the
    // first project field.
    EXPECT_EQ(frame->projectModel()->index(2, 1).data().toString(), QStringLiteral("Mrs Smith"));
    EXPECT_EQ(frame->filterPanel()->items().size(), 1u);

    ASSERT_TRUE(frame->selectPath(QStringLiteral("Jobs/Smith/")));
    QAbstractItemModelTester files(frame->fileModel(), QAbstractItemModelTester::FailureReportingMode::Warning);
    // The hidden properties file in the same folder must not be listed, nor the drawing of the
    // nested project.
    EXPECT_EQ(fileNames(), (QStringList { "kitchen.tqn8", "offer.dvq", "plan.DVNX", "report.pdf" }));
    EXPECT_EQ(frame->fileModel()->index(0, 1).data().toString(), QStringLiteral("Measurement"));
    // The project's fields are in the details pane, editable.
    ASSERT_EQ(frame->detailsWidget()->rows().size(), 1u);
    ASSERT_TRUE(frame->selectPath(QStringLiteral("Jobs/Smith/kitchen.tqn8")));
    EXPECT_EQ(frame->currentFile(), QStringLiteral("Jobs/Smith/kitchen.tqn8"));
    // The measurement written in SetUp was given no picture, so a preview has to appear even
    // without a stored one.
    EXPECT_FALSE(frame->previewLabel()->pixmap().isNull());
}

// A click on the name header sorts the list the other way, a second click back, letter case
// aside; the project chosen stays chosen with its files.
TEST_F(FrameTest, TheNameHeaderSortsTheProjectsBothWays)
{
    // A lower-case name shows whether case is ignored. By character codes alder would come after
    // Zeta; here it belongs right behind 100% Stone.
    writeText(root + QStringLiteral("/alder/top.dxf"), "0\nEOF\n");
    writeText(root + QStringLiteral("/Zeta/top.dxf"), "0\nEOF\n");
    // The frame from SetUp has no watcher and knows nothing of the two new folders, so it is built
    // again.
    makeFrame();
    frame->resize(1000, 700);
    frame->show();
    auto* view = frame->findChild<QTableView*>(QStringLiteral("projectView"));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(frame->selectPath(QStringLiteral("Jobs/Smith/")));
    // Kept for comparison in the loop: sorting may move the project's row but must not change
    // which files are listed.
    const QStringList files = fileNames();
    ASSERT_FALSE(files.isEmpty());

    const QStringList ascending { "Jobs/100% Stone/", "Jobs/alder/", "Jobs/Jones/", "Jobs/Smith/", "Jobs/Smith/annex/",
        "Jobs/Zeta/" };
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    EXPECT_EQ(projectPaths(), ascending);
    QHeaderView* header = view->horizontalHeader();
    EXPECT_TRUE(header->isSortIndicatorShown());
    // The middle of the first section, in the viewport's coordinates, because the click below goes
    // to the header's viewport and not to the header itself.
    const QPoint name(header->sectionViewportPosition(0) + header->sectionSize(0) / 2, header->height() / 2);
    // The list starts ascending, so the first click must give the descending order and the second
    // bring the ascending one back.
    for (const QStringList& expected : { descending, ascending }) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, name);
        EXPECT_EQ(projectPaths(), expected);
        EXPECT_EQ(header->sortIndicatorSection(), 0);
        EXPECT_EQ(frame->currentProject(), QStringLiteral("Jobs/Smith/"));
        EXPECT_EQ(fileNames(), files);
    }
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);

    // A search keeps the order chosen.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, name);
    // The click before this was the third, so the list is descending when the search narrows it.
    frame->findChild<QLineEdit*>(QStringLiteral("searchEdit"))->setText(QStringLiteral("e"));
    const QStringList found = projectPaths();
    QStringList kept;
    // Filters the full descending list by what the search found. Since both lists then hold the
    // same paths, comparing them checks the order alone.
    for (const QString& path : descending) {
        if (found.contains(path))
            kept << path;
    }
    // With no hit or a single one the order check would pass without proving anything, so at least
    // two are required.
    EXPECT_GE(found.size(), 2) << found.join(u' ').toStdString();
    EXPECT_EQ(found, kept);
}

// A measurement whose file carries a picture: a black square on white.
QByteArray measurementWithPreview(const char16_t* name)
{
    TqnSD::MsrDataModel model(u"SN", 1700000000, false);
    model.setName(name);
    // Large enough to have a wide black area after scaling: the square runs from 60 to 189 both
    // ways, 130 by 130 pixels, with a white border around it.
    QImage picture(250, 250, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 60; y < 190; ++y) {
        for (int x = 60; x < 190; ++x)
            picture.setPixel(x, y, qRgb(0, 0, 0));
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    // The model takes encoded bytes, not an image, and the format has to be set along with them so
    // that a reader can tell what they are.
    model.preview().data.assign(png.begin(), png.end());
    model.preview().format = "png";
    return TqnSD::storeMsrDataModelToBytes(model).valueOr({});
}

// Counts pixels whose grey value is under 128. The half-way threshold still recognises black lines
// after smooth scaling has blended their edges with white.
int inkedPixels(const QImage& image)
{
    int inked = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            inked += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    }
    return inked;
}

// On a page 1280 pixels wide, a drawing and a measurement of one long name are both listed
// whole, on one line, with the name as the tool tip.
TEST_F(FrameTest, LongNamesShowWholeAt1280Pixels)
{
    writeText(root + QStringLiteral("/Miller/countertop-with-sink.tqnsketch"), "drawing");
    writeText(root + QStringLiteral("/Miller/countertop-with-sink.tqn8"), measurementBytes(u"countertop-with-sink"));
    makeFrame();
    frame->resize(1280, 800);
    frame->show();
    // Column widths and cell rectangles are worked out for a shown window, so measuring has to
    // wait for it and then for the pending events of the selection.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    ASSERT_TRUE(frame->selectPath(QStringLiteral("Jobs/Miller/")));
    QCoreApplication::processEvents();
    QTableView* view = frame->fileView();
    ASSERT_EQ(fileNames(), (QStringList { "countertop-with-sink.tqn8", "countertop-with-sink.tqnsketch" }));
    EXPECT_FALSE(view->wordWrap());
    // Measures with the view's own font, since the width a name needs depends on the font the list
    // draws it in.
    const QFontMetrics metrics(view->font());
    for (int row = 0; row < 2; ++row) {
        const QModelIndex index = frame->fileModel()->index(row, 0);
        const QString name = index.data().toString();
        SCOPED_TRACE(name.toStdString());
        const QRect cell = view->visualRect(index);
        // The text and the cell's margins on both sides fit the cell, and the cell the list.
        const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        // The margin counts on both sides: a name 200 pixels wide with a margin of 3 needs a cell
        // of at least 206, otherwise the view would cut it short.
        EXPECT_GE(cell.width(), metrics.horizontalAdvance(name) + 2 * margin);
        // QRect's right edge is the last pixel inside, so a cell that fills a viewport 600 pixels
        // wide ends at 599.
        EXPECT_LE(cell.right(), view->viewport()->width());
        EXPECT_GE(cell.height(), metrics.height());
        EXPECT_EQ(index.data(Qt::ToolTipRole).toString(), name);
    }
    // The type column takes the rest of the width.
    const QHeaderView* header = view->horizontalHeader();
    // An exact sum means that neither a gap is left beside the columns nor a horizontal scroll bar
    // needed.
    EXPECT_EQ(header->sectionSize(0) + header->sectionSize(1), view->viewport()->width());
    frame->hide();
}

// The selected measurement's stored picture fills the details pane, and the pane leaves no
// empty band of the window's colour behind the page.
TEST_F(FrameTest, AMeasurementsPictureShowsInAPaneWithoutEmptyBands)
{
    writeText(root + QStringLiteral("/Miller/kitchen.tqn8"), measurementWithPreview(u"kitchen"));
    makeFrame();
    QWidget host;
    // The style sheet's selector picks this name, so the colour belongs to the host alone and is
    // not handed down to the frame's widgets.
    host.setObjectName(QStringLiteral("host"));
    // The main window's colour behind the page, as the workshop program paints it.
    host.setStyleSheet(QStringLiteral("#host { background: #0063a6; }"));
    auto* layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    // From here the host is the frame's Qt parent while the fixture's unique_ptr still holds it. A
    // QWidget deletes its children, so the frame has to be detached and released before the host
    // leaves its scope.
    frame->setParent(&host);
    layout->addWidget(frame.get());
    host.resize(1280, 800);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    ASSERT_TRUE(frame->selectPath(QStringLiteral("Jobs/Miller/kitchen.tqn8")));
    QCoreApplication::processEvents();
    const QPixmap shown = frame->previewLabel()->pixmap();
    ASSERT_FALSE(shown.isNull());
    // The stored picture has a black square, so dark pixels show that something was drawn and not
    // just a blank pixmap set.
    EXPECT_GT(inkedPixels(shown.toImage()), 0);
    // Larger than the stored picture's box of old: it grows with the pane.
    EXPECT_GT(shown.width(), kPreviewBoxSize);

    // Painting the host into an image also captures its background, which shows through wherever
    // the page leaves a spot unpainted.
    const QImage page = host.grab().toImage();
    const QWidget* pages = frame->findChild<QWidget*>(QStringLiteral("explorerPages"));
    ASSERT_NE(pages, nullptr);
    // The page's rectangle is moved into the host's coordinates, because those are the coordinates
    // of the grabbed image.
    const QRect area(pages->mapTo(&host, QPoint(0, 0)), pages->size());
    int bands = 0;
    // The bottom and right edges of a QRect are inside it, hence the comparison with <= in both
    // loops.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        // Looks for the host's exact colour. A single pixel of it inside the page is enough to
        // fail.
        for (int x = area.left(); x <= area.right(); ++x)
            bands += page.pixel(x, y) == qRgb(0x00, 0x63, 0xa6) ? 1 : 0;
    }
    EXPECT_EQ(bands, 0);
    host.hide();
    // The frame goes before the host that holds it.
    frame->setParent(nullptr);
    frame.reset();
}

// One search and the projects it must leave, in list order. The name becomes part of the test's
// name and so may hold letters, digits and underscores only.
struct SearchRow {
    const char* name;
    QString search;
    QStringList projects;
};

// Each row runs on a tree and frame of its own, so no search text carries over from the row
// before.
class SearchTest : public FrameTest, public testing::WithParamInterface<SearchRow> { };

TEST_P(SearchTest, KeepsTheMatchingProjects)
{
    frame->setSearchText(GetParam().search);
    EXPECT_EQ(projectPaths(), GetParam().projects);
}

// Computed from the slab constant above when the program starts. Both are in one source file and
// initialised from top to bottom, so this has to stay below it and above the rows that use it.
const QString kUsedHex = QString::fromLatin1(kUsedSlab.toHex());

// A slab search needs the prefix and exactly 40 hex digits in either case, with or without the
// blank. The first 32 digits, 42 digits, or 38 digits followed by zz find nothing. In an ordinary
// search the percent sign, the underscore and the quote stand for themselves, and an empty text
// lists everything.
INSTANTIATE_TEST_SUITE_P(Rows, SearchTest,
    testing::Values(
        SearchRow { "Nothing", "", { "Jobs/100% Stone/", "Jobs/Jones/", "Jobs/Smith/", "Jobs/Smith/annex/" } },
        SearchRow { "NamePartCaseIgnored", "smi", { "Jobs/Smith/" } },
        SearchRow { "NestedByOwnName", "ann", { "Jobs/Smith/annex/" } },
        SearchRow { "PercentIsALetter", "100%", { "Jobs/100% Stone/" } }, SearchRow { "UnderscoreIsALetter", "_", {} },
        SearchRow { "Quote", "o'", {} },
        SearchRow { "SlabUpperCase", "Slab: " + kUsedHex.toUpper(), { "Jobs/Jones/" } },
        SearchRow { "SlabLowerCaseNoBlank", "Slab:" + kUsedHex, { "Jobs/Jones/" } },
        SearchRow { "SlabUnused", "Slab: " + QString::fromLatin1(kOtherSlab.toHex()), {} },
        SearchRow { "SlabPrefixIsNoMatch", "Slab: " + kUsedHex.left(32), {} },
        SearchRow { "SlabTooLong", "Slab: " + kUsedHex + "00", {} },
        SearchRow { "SlabNotHex", "Slab: " + kUsedHex.left(38) + "zz", {} },
        SearchRow { "SlabInjection", "Slab: ' OR 1=1 --", {} }),
    [](const testing::TestParamInfo<SearchRow>& row) { return std::string(row.param.name); });

TEST_F(FrameTest, PublishReachesTheHookWithTheRootAndTheFiles)
{
    // Without a hook nothing is published and the action is hidden.
    EXPECT_FALSE(frame->publishAction()->isVisible());
    frame->publishAction()->trigger();

    // Collects the database and the files of each call in order, so that the sequence can be
    // checked at the end.
    std::vector<std::pair<ExplorerDatabase*, std::vector<Workshop::ExplorerPath>>> calls;
    frame->setPublishFunction(
        [&calls](QWidget*, ExplorerDatabase* database, const std::vector<Workshop::ExplorerPath>& files) {
            calls.emplace_back(database, files);
        });
    // Setting a function is what shows the action; setting an empty one at the end hides it again.
    EXPECT_TRUE(frame->publishAction()->isVisible());
    ASSERT_TRUE(frame->selectPath(QStringLiteral("Jobs/Smith/offer.dvq")));
    frame->publishAction()->trigger();
    // Another module's file: the root that holds it, one path.
    frame->onPublish(QStringLiteral("Jobs/Jones/cut.dvnx"));
    // A path outside every root publishes nothing.
    frame->onPublish(QStringLiteral("Elsewhere/x.dvq"));
    // Three requests were made since the hook was set, and the one outside the roots must have
    // been dropped before reaching it.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].first, frame->currentDatabase());
    EXPECT_EQ(calls[0].second, std::vector<Workshop::ExplorerPath> { QStringLiteral("Jobs/Smith/offer.dvq") });
    EXPECT_EQ(calls[1].first, frame->currentDatabase());
    EXPECT_EQ(calls[1].second, std::vector<Workshop::ExplorerPath> { QStringLiteral("Jobs/Jones/cut.dvnx") });

    frame->setPublishFunction({});
    EXPECT_FALSE(frame->publishAction()->isVisible());
}

// Checks one value in the filter panel, then combines it with searches to show that both
// conditions have to hold.
TEST_F(FrameTest, FilterPanelKeepsTheProjectsOfTheCheckedValue)
{
    ASSERT_EQ(frame->filterPanel()->items().size(), 1u);
    auto* customers = qobject_cast<Tqn::FilterStringWidget*>(frame->filterPanel()->items().front().contents);
    ASSERT_NE(customers, nullptr);
    // indexOf gives -1 for a value that is not offered, which the next line catches before the row
    // is used as an index.
    const int row = static_cast<int>(customers->model()->values().indexOf(QStringLiteral("Mrs Smith")));
    ASSERT_GE(row, 0) << customers->model()->values().join(u',').toStdString();
    ASSERT_TRUE(customers->model()->setData(customers->model()->index(row), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(projectPaths(), QStringList { "Jobs/Smith/" });
    // The panel and the search narrow together.
    frame->setSearchText(QStringLiteral("Jon"));
    // The search alone would find Jobs/Jones/, but the panel keeps only Jobs/Smith/, so nothing is
    // left. The slab search below behaves the same way.
    EXPECT_TRUE(projectPaths().isEmpty());
    frame->setSearchText(QStringLiteral("Slab: ") + QString::fromLatin1(kUsedSlab.toHex()));
    EXPECT_TRUE(projectPaths().isEmpty());
    // With the panel cleared the slab search is still in force after the reload, so the list shows
    // that search's project and not all of them.
    frame->filterPanel()->clearSelection();
    frame->reloadRoots({ root });
    EXPECT_EQ(projectPaths(), QStringList { "Jobs/Jones/" });
}

// Follows the way other modules ask about slabs: a jump to the projects of one slab, and callbacks
// for use counts, properties and the slabs of a file.
TEST_F(FrameTest, ShowSlabProjectsFiltersByTheWholeIdentity)
{
    frame->showSlabProjects(Tqn::LibraryId::fromByteArray(kUsedSlab));
    // The jump works through the search field, so the user sees the condition, in capitals, and
    // can clear it like typed text.
    EXPECT_EQ(frame->searchEdit()->text(), QStringLiteral("Slab: ") + kUsedHex.toUpper());
    EXPECT_EQ(projectPaths(), QStringList { "Jobs/Jones/" });
    EXPECT_EQ(frame->slabUseCountCallback()(kUsedSlab), 1);
    EXPECT_EQ(frame->slabUseCountCallback()(kOtherSlab), 0);
    // A path that is in no project gives empty results from the callbacks, so callers need no
    // check of their own beforehand.
    EXPECT_TRUE(frame->filePropertiesCallback()(QStringLiteral("Jobs/Nowhere/x.dxf")).empty());
    EXPECT_TRUE(frame->slabsOfFileCallback()(QStringLiteral("Jobs/Nowhere/x.dxf")).empty());
    EXPECT_EQ(
        frame->slabsOfFileCallback()(QStringLiteral("Jobs/Jones/cut.dvnx")), std::vector<QByteArray> { kUsedSlab });
}

TEST_F(FrameTest, ProjectListClauseBindsItsValues)
{
    // The typed identity must appear nowhere in the clause's text. It travels as one bound value,
    // converted from hex to its 20 bytes.
    const Tqn::FilterClause slab = projectListClause(nullptr, "Slab: " + kUsedHex);
    EXPECT_FALSE(slab.text.contains(kUsedHex, Qt::CaseInsensitive));
    ASSERT_EQ(slab.values.size(), 1u);
    EXPECT_EQ(slab.values[0].toByteArray(), kUsedSlab);
    // Typed quotes must not become part of the clause's text either, where they would change its
    // meaning instead of being searched for.
    const Tqn::FilterClause search = projectListClause(nullptr, "x' OR '1'='1");
    EXPECT_FALSE(search.text.contains(QStringLiteral("OR '1'")));
}

TEST_F(FrameTest, DoubleClickOpensByTheSuffix)
{
    // One spy for each module's signal. With four files opened and one signal or address expected
    // from each, a file sent to the wrong place shows up in the counts.
    QSignalSpy draw(frame.get(), &ExplorerFrame::openInDraw);
    QSignalSpy nest(frame.get(), &ExplorerFrame::openInNest);
    QSignalSpy quote(frame.get(), &ExplorerFrame::openInQuote);
    QList<QUrl> opened;
    // Takes the place of the desktop, so no outside program starts. Returning true reports the
    // address as opened.
    Workshop::setOpenUrlHandler([&](const QUrl& url) {
        opened << url;
        return true;
    });
    for (const char* file : { "kitchen.tqn8", "plan.DVNX", "offer.dvq", "report.pdf" }) {
        ASSERT_TRUE(frame->selectPath(QStringLiteral("Jobs/Smith/") + QLatin1String(file))) << file;
        frame->openCurrent();
    }
    ASSERT_EQ(draw.size(), 1);
    EXPECT_EQ(draw[0][0].toString(), QStringLiteral("Jobs/Smith/kitchen.tqn8"));
    // The second argument carries the file's content, so the receiving module does not have to
    // read the explorer's folders itself.
    EXPECT_EQ(draw[0][1].toByteArray(), fileBytes(root + QStringLiteral("/Smith/kitchen.tqn8")));
    ASSERT_EQ(nest.size(), 1);
    EXPECT_EQ(nest[0][1].toByteArray(), QByteArray("nesting"));
    ASSERT_EQ(quote.size(), 1);
    ASSERT_EQ(opened.size(), 1);
    // The desktop's program gets a copy in the open folder, which goes with the frame.
    const QString copy = opened[0].toLocalFile();
    EXPECT_EQ(QFileInfo(copy).absolutePath(), frame->openFolder());
    EXPECT_EQ(fileBytes(copy), QByteArray("%PDF-1.4"));
    // The PDF was opened last, yet the quote before it is at the front: a file handed to the
    // desktop does not go to the head of the recent files.
    EXPECT_EQ(frame->recentFiles().front(), QStringLiteral("Jobs/Smith/offer.dvq"));
    // The name has to be copied while the frame still exists, as the folder can only be asked for
    // there.
    const QString folder = frame->openFolder();
    frame.reset();
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(FrameTest, OpenInDrawModuleStaysInsideTheRoots)
{
    QSignalSpy draw(frame.get(), &ExplorerFrame::openInDraw);
    // A real file just outside the root. Without it the first request below could fail merely
    // because there was nothing to open.
    writeText(qpath(dir.path() / "secret.tqn8"), "secret");
    // From Smith two steps up lead out of the root folder to that file. The path starts with the
    // root's name, so a look at the beginning alone would let it through.
    frame->onOpenInDrawModule(QStringLiteral("Jobs/Smith/../../secret.tqn8"));
    frame->onOpenInDrawModule(QStringLiteral("Jobs/Smith/missing.tqn8"));
    EXPECT_EQ(draw.size(), 0);
    frame->onOpenInDrawModule(QStringLiteral("Jobs/Smith/kitchen.tqn8"));
    ASSERT_EQ(draw.size(), 1);
    EXPECT_EQ(draw[0][1].toByteArray(), fileBytes(root + QStringLiteral("/Smith/kitchen.tqn8")));
}

// Follows a new tube measurement from its creation through the signal that offers it for editing
// to the answers the saves get.
TEST_F(FrameTest, NewMeasurementIsOfferedForEditingAndSavedBack)
{
    QSignalSpy edit(frame.get(), &ExplorerFrame::editMeasurement);
    QSignalSpy response(frame.get(), &ExplorerFrame::saveMeasurementResponse);
    ASSERT_TRUE(frame->selectPath(QStringLiteral("Jobs/Smith/")));
    // A tube check is asked for without any data prepared. The stored model must still carry a
    // tube-check part, as checked further down.
    const OperationResult result = frame->newMeasurement({ "tube run", true, nullptr });
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    const QString file = root + QStringLiteral("/Smith/tube run.tqn8");
    ASSERT_EQ(edit.size(), 1);
    EXPECT_EQ(edit[0][0].toString(), QStringLiteral("Jobs/Smith/tube run.tqn8"));
    EXPECT_EQ(edit[0][1].toByteArray(), fileBytes(file));
    // The project's values go along with the measurement, so the customer known to the project
    // reaches the editor without being read again.
    const auto properties = edit[0][2].value<std::vector<Tqn::Property>>();
    ASSERT_EQ(properties.size(), 1u);
    EXPECT_EQ(properties[0].value, Tqn::Value::fromText("Mrs Smith"));
    EXPECT_NE(edit[0][3].value<std::shared_ptr<const Tqn::InfoConfig>>(), nullptr);
    EXPECT_EQ(edit[0][5].value<QWidget*>(), frame->window());
    auto modelRead = TqnSD::loadMeasurementFile(QFileInfo(file), QString(), QString());
    ASSERT_TRUE(modelRead) << modelRead.message().toStdString();
    const auto model = std::move(modelRead).valueOr({});
    EXPECT_NE(model->tubeCheckData(), nullptr);
    EXPECT_EQ(frame->currentFile(), QStringLiteral("Jobs/Smith/tube run.tqn8"));

    // The field application saves it back, then tries a name outside the edited project.
    const QByteArray edited = measurementBytes(u"tube run");
    // The three saves differ in the flag and the path. The first two rewrite the measurement being
    // edited, once with each flag; the third names another project.
    frame->onSaveMeasurement(QStringLiteral("Jobs/Smith/tube run.tqn8"), edited, false);
    frame->onSaveMeasurement(QStringLiteral("Jobs/Smith/tube run.tqn8"), edited, true);
    frame->onSaveMeasurement(QStringLiteral("Jobs/Jones/tube run.tqn8"), edited, true);
    ASSERT_EQ(response.size(), 3);
    EXPECT_TRUE(response[0][0].toBool());
    // The text is what tells success: it is empty for both accepted saves, while the first value
    // is true for the call with false and false for the call with true.
    EXPECT_TRUE(response[0][1].toString().isEmpty());
    EXPECT_FALSE(response[1][0].toBool());
    EXPECT_TRUE(response[1][1].toString().isEmpty());
    EXPECT_EQ(fileBytes(file), edited);
    // The refused save answers with a reason and leaves no file behind in the other project.
    EXPECT_FALSE(response[2][1].toString().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/Jones/tube run.tqn8")));
}

TEST_F(FrameTest, ProjectFieldsAreSavedToTheProjectFile)
{
    ASSERT_TRUE(frame->selectPath(QStringLiteral("Jobs/Jones/")));
    frame->detailsWidget()->setFieldValue(1001, QStringLiteral("Mr Jones"));
    ASSERT_TRUE(frame->saveProjectFields());
    // Reads the file itself, to show that the value reached the disk and not just the widget or
    // the model.
    const auto stored = readPropertiesFile(root + QStringLiteral("/Jones/.tqnprops"));
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->size(), 1u);
    EXPECT_EQ(stored->front().value, Tqn::Value::fromText("Mr Jones"));
    frame->setSearchText(QString());
    // Jobs/Jones/ is row 1 in the unfiltered list, and column 1 is the customer field, so this
    // proves that the list took the new value too.
    EXPECT_EQ(frame->projectModel()->index(1, 1).data().toString(), QStringLiteral("Mr Jones"));
}

// Takes one file through import, renaming and deletion, then makes a project; each step works on
// the selection the one before it left.
TEST_F(FrameTest, ImportRenameAndDeleteThroughTheFrame)
{
    ASSERT_TRUE(frame->selectPath(QStringLiteral("Jobs/Jones/")));
    const QString source = qpath(dir.path() / "extra.dxf");
    writeText(source, "0\nEOF\n");
    const auto results = frame->importFiles({ source });
    ASSERT_EQ(results.size(), 1u);
    ASSERT_TRUE(results[0].ok()) << results[0].error.toStdString();
    EXPECT_EQ(fileNames(), (QStringList { "bath.dxf", "cut.dvnx", "extra.dxf" }));
    ASSERT_TRUE(frame->selectPath(QStringLiteral("Jobs/Jones/extra.dxf")));
    // The new name is given without a suffix and the file keeps its own: extra.dxf becomes
    // more.dxf, and the selection follows it.
    ASSERT_TRUE(frame->renameCurrent("more").ok());
    EXPECT_EQ(frame->currentFile(), QStringLiteral("Jobs/Jones/more.dxf"));
    answer = true; // no trash here: deleted for good after the question
    ASSERT_TRUE(frame->deleteCurrent().ok());
    EXPECT_EQ(fileNames(), (QStringList { "bath.dxf", "cut.dvnx" }));
    ASSERT_TRUE(frame->newProject("Brown").ok());
    EXPECT_EQ(frame->currentProject(), QStringLiteral("Jobs/Brown/"));
    // A colon is not accepted in a project's name, so the call has to report an error.
    EXPECT_FALSE(frame->newProject("a:b").ok());
}

// The ways a job can arrive. The test prepares each one differently and then expects the same
// result from all of them.
enum class JobArrives { ProjectFileImported, FolderCopiedIn, ZippedFolderImported };

struct JobRow {
    const char* name;
    JobArrives arrives;
};

class DeviceJob : public FrameTest, public testing::WithParamInterface<JobRow> {
protected:
    // The details pane's rows as "caption value", the captions without their colon.
    QStringList detailRows() const
    {
        QStringList rows;
        // Rows hold different widgets: an editable field is a line edit, recorded information a
        // label. Any other widget gives an empty value, and a missing caption an empty caption.
        for (const Tqn::FieldsWidget::Row& row : frame->detailsWidget()->rows()) {
            const auto* edit = qobject_cast<const QLineEdit*>(row.widget);
            const auto* label = qobject_cast<const QLabel*>(row.widget);
            const QString value = edit ? edit->text() : label ? label->text() : QString();
            QString caption = row.caption ? row.caption->text() : QString();
            // Dropping the colon and adding it back with a blank gives one form for captions with
            // and without it, so a field with no value reads "Customer: ".
            if (caption.endsWith(QLatin1Char(':')))
                caption.chop(1);
            rows << caption + QStringLiteral(": ") + value;
        }
        return rows;
    }
};

// A job from the measuring device, as it reaches the shop: its project file imported, or its
// project folder with the information file copied into the root (or zipped and imported).
// Selecting the project lists what the device recorded beside the shop's own fields, and the
// search finds the job by its customer, whatever the case the shop types.
TEST_P(DeviceJob, ShowsAndFindsTheProjectsInformation)
{
    const JobRow& row = GetParam();
    // Stands for the removable medium and lies outside the root, so files in it become visible
    // only through an import.
    const QString outside = qpath(dir.path() / "stick");
    ASSERT_TRUE(QDir().mkpath(outside));
    if (row.arrives == JobArrives::ProjectFileImported) {
        ASSERT_TRUE(ExplorerTest::writeJobProjectFile(outside + QStringLiteral("/Müller.tqnp")));
        const auto results = frame->importFiles({ outside + QStringLiteral("/Müller.tqnp") });
        ASSERT_EQ(results.size(), 1u);
        ASSERT_TRUE(results[0].ok()) << results[0].error.toStdString();
    }
    else {
        const QString folder = row.arrives == JobArrives::FolderCopiedIn ? root + QStringLiteral("/Müller")
                                                                         : outside + QStringLiteral("/Müller");
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(
            TqnSD::MsrAttrList::save(ExplorerTest::jobInformation(), folder + QStringLiteral("/Müller.tqnattr")));
        writeText(folder + QStringLiteral("/Küche.tqn8"), measurementBytes(u"Küche"));
        if (row.arrives == JobArrives::FolderCopiedIn) {
            // The folder was written directly into the root and the watcher is off, so the frame
            // learns of it only by reading again.
            frame->currentDatabase()->rescan();
        }
        else {
            const QString archive = outside + QStringLiteral("/Müller.tqnprj");
            // Each file under its own name, as a zipped project folder holds them.
            const TqnTest::CheckerResult zipped = TqnTest::runChecker({ TqnTest::systemPython(), "-m", "zipfile", "-c",
                archive.toStdString(), (folder + QStringLiteral("/Müller.tqnattr")).toStdString(),
                (folder + QStringLiteral("/Küche.tqn8")).toStdString() });
            ASSERT_EQ(zipped.exitCode, 0) << zipped.output;
            const auto results = frame->importFiles({ archive });
            ASSERT_EQ(results.size(), 1u);
            ASSERT_TRUE(results[0].ok()) << results[0].error.toStdString();
        }
    }
    const QString job = QStringLiteral("Jobs/Müller/");
    ASSERT_TRUE(frame->selectPath(job));
    // Selecting a project may leave a file current. The pane then describes that file, so the
    // selection is cleared to get the project's own rows.
    frame->fileView()->clearSelection();
    ASSERT_EQ(frame->currentFile(), QString());
    // The shop's field comes first and is empty, because nobody has filled it in for this job; the
    // recorded information follows.
    EXPECT_EQ(detailRows(), QStringList { "Customer: " } + ExplorerTest::jobInformationShown());
    // The shop's own field stays the one that is edited and saved.
    EXPECT_TRUE(frame->findChild<QPushButton*>(QStringLiteral("saveFieldsButton"))->isVisibleTo(frame.get()));

    // The information file itself lists the same, as the file it is.
    const QStringList files = fileNames();
    // This holds for the imported project file as well, although the test writes no information
    // file of its own in that case.
    ASSERT_TRUE(files.contains(QStringLiteral("Müller.tqnattr"))) << files.join(u'|').toStdString();
    ASSERT_TRUE(frame->selectPath(job + QStringLiteral("Müller.tqnattr")));
    // With the information file selected the shop's customer row is gone, as that field belongs to
    // the project.
    EXPECT_EQ(detailRows(), ExplorerTest::jobInformationShown());

    // The capitals include an umlaut, so folding the case of plain ASCII letters would not be
    // enough. The last two show that an address part and another recorded value are searched as
    // well.
    for (const char* search : { "Familie Müller", "familie müller", "FAMILIE MÜLLER", "lindenstr", "Facette" }) {
        frame->setSearchText(QString::fromUtf8(search));
        EXPECT_EQ(projectPaths(), QStringList { job }) << search;
    }
    // A field's name is no value of this job's: the search finds no job by it.
    frame->setSearchText(QStringLiteral("Kunde"));
    EXPECT_TRUE(projectPaths().isEmpty());
    // A search for another project must not bring up this job, so the hits above are not simply a
    // search that lets everything pass.
    frame->setSearchText(QStringLiteral("smi"));
    EXPECT_EQ(projectPaths(), QStringList { "Jobs/Smith/" });

    // Read again from the cache when the explorer opens next time.
    makeFrame();
    // The frame is new but the cache folder is the same, so the recorded information has to be
    // searchable without importing the job again.
    frame->setSearchText(QStringLiteral("müller"));
    EXPECT_EQ(projectPaths(), QStringList { job });
}

INSTANTIATE_TEST_SUITE_P(Rows, DeviceJob,
    testing::Values(JobRow { "ProjectFileImported", JobArrives::ProjectFileImported },
        JobRow { "FolderCopiedIn", JobArrives::FolderCopiedIn },
        JobRow { "ZippedFolderImported", JobArrives::ZippedFolderImported }),
    [](const testing::TestParamInfo<JobRow>& row) { return std::string(row.param.name); });

// The root folder renamed away (a share unplugged): the page says the folder cannot be
// reached, above the lists as they were last seen; a save is refused and makes nothing; once
// the folder is back, the next save lands in it and the page lists every project again.
TEST_F(FrameTest, ALostRootIsShownUntilASaveFindsItBack)
{
    const QStringList all { "Jobs/100% Stone/", "Jobs/Jones/", "Jobs/Smith/", "Jobs/Smith/annex/" };
    ASSERT_FALSE(frame->showsLostRoot());
    // Renaming makes the path vanish while the content stays intact, so the same folder can be put
    // back later.
    ASSERT_TRUE(QDir().rename(root, root + QStringLiteral("-away")));
    QString error;
    // With the watcher off, this failed write is what makes the frame notice the loss.
    EXPECT_FALSE(
        frame->currentDatabase()->writeFile(QStringLiteral("Jobs/Smith/top.dvq"), "q", {}, QImage(), {}, &error));
    EXPECT_TRUE(frame->showsLostRoot());
    EXPECT_EQ(frame->lostRootText()->text(),
        QStringLiteral("The projects folder \"%1\" cannot be reached. The lists show it as it was last seen; nothing "
                       "can be saved into it until it is back.")
            .arg(root));
    // The projects stay listed although their folder is gone: an unreachable root is not the same
    // as an empty one.
    EXPECT_EQ(projectPaths(), all);
    // A save must not create the missing root. Files put there would lie beside the real projects,
    // and the folder could not simply be renamed back.
    EXPECT_FALSE(QFileInfo::exists(root));

    ASSERT_TRUE(QDir().rename(root + QStringLiteral("-away"), root));
    ASSERT_TRUE(
        frame->currentDatabase()->writeFile(QStringLiteral("Jobs/Smith/top.dvq"), "q", {}, QImage(), {}, &error))
        << error.toStdString();
    // The successful save alone clears the message; no reload or rescan is called in between.
    EXPECT_FALSE(frame->showsLostRoot());
    EXPECT_EQ(projectPaths(), all);
    ASSERT_TRUE(frame->selectPath(QStringLiteral("Jobs/Smith/")));
    EXPECT_EQ(fileNames(), (QStringList { "kitchen.tqn8", "offer.dvq", "plan.DVNX", "report.pdf", "top.dvq" }));
}

// With the watcher, as the program runs: the loss shows at once, the return within the time the
// cache takes to look for the folder again.
TEST_F(FrameTest, TheWatchedRootsLossAndReturnShowByThemselves)
{
    makeFrame(ExplorerDatabase::Watching::On);
    const QStringList all { "Jobs/100% Stone/", "Jobs/Jones/", "Jobs/Smith/", "Jobs/Smith/annex/" };
    ASSERT_EQ(projectPaths(), all);
    ASSERT_TRUE(QDir().rename(root, root + QStringLiteral("-away")));
    // Runs the event loop until the condition holds or the time is up, because the watcher's news
    // arrives through events.
    EXPECT_TRUE(ExplorerTest::processUntil([&] { return frame->showsLostRoot(); }));
    ASSERT_TRUE(QDir().rename(root + QStringLiteral("-away"), root));
    // Three times the reconnect interval leaves room for a look that just missed the folder's
    // return.
    EXPECT_TRUE(ExplorerTest::processUntil(
        [&] { return !frame->showsLostRoot(); }, std::chrono::milliseconds(3 * kReconnectIntervalMs)));
    EXPECT_EQ(projectPaths(), all);
}

// A share pulled leaves its mount point behind, empty: the explorer reads the root without its
// projects, and the selection has no row. Plugged in again, the projects are back, and so is
// the project and file the user had selected; whether a save finds it back or the watcher does,
// as the program runs.
struct ReturnRow {
    // Pairs a name for the test with the way the return is noticed: by reading again or by the
    // watcher.
    const char* name;
    ExplorerDatabase::Watching watching;
};

// GoogleTest finds this function by its name and uses it to print the parameter; without it the
// row would be printed as raw bytes.
void PrintTo(const ReturnRow& row, std::ostream* os)
{
    *os << row.name;
}

class ShareReturns : public FrameTest, public testing::WithParamInterface<ReturnRow> { };

TEST_P(ShareReturns, TheSelectedProjectAndFileAreSelectedAgain)
{
    makeFrame(GetParam().watching);
    const QStringList all { "Jobs/100% Stone/", "Jobs/Jones/", "Jobs/Smith/", "Jobs/Smith/annex/" };
    ASSERT_TRUE(frame->selectPath(QStringLiteral("Jobs/Smith/offer.dvq")));
    ASSERT_EQ(frame->currentProject(), QStringLiteral("Jobs/Smith/"));
    const bool watched = GetParam().watching == ExplorerDatabase::Watching::On;
    // Brings both variants to a common point. Without a watcher the root is read again by hand;
    // then both wait until the list is the expected one or the time is up.
    const auto settles = [&](const QStringList& listed) {
        if (!watched)
            frame->currentDatabase()->rescan();
        return ExplorerTest::processUntil(
            [&] { return projectPaths() == listed; }, std::chrono::milliseconds(3 * kReconnectIntervalMs));
    };
    // Pulled: the mount point stays, empty.
    ASSERT_TRUE(QDir().rename(root, root + QStringLiteral("-away")));
    // The empty folder separates this case from a lost root: it can be read, so its projects
    // really disappear from the list instead of staying as last seen.
    ASSERT_TRUE(QDir().mkdir(root));
    ASSERT_TRUE(settles({}));
    EXPECT_TRUE(frame->currentProject().isEmpty());
    // Plugged in again.
    ASSERT_TRUE(QDir().rmdir(root));
    // The empty mount point had to go first, so that the real folder can take its name again.
    ASSERT_TRUE(QDir().rename(root + QStringLiteral("-away"), root));
    ASSERT_TRUE(settles(all));
    EXPECT_EQ(frame->currentProject(), QStringLiteral("Jobs/Smith/"));
    // The file is expected back along with the project, though the selection was empty in between:
    // the frame has to remember both paths.
    EXPECT_EQ(frame->currentFile(), QStringLiteral("Jobs/Smith/offer.dvq"));
    // A project the user chooses meanwhile is no longer replaced by the old one.
    ASSERT_TRUE(frame->selectPath(QStringLiteral("Jobs/Jones/")));
    // Another reading gives the frame a chance to restore the old selection, which it must not do
    // once the user has chosen again.
    frame->currentDatabase()->rescan();
    EXPECT_EQ(frame->currentProject(), QStringLiteral("Jobs/Jones/"));
}

INSTANTIATE_TEST_SUITE_P(FrameTest, ShareReturns,
    testing::Values(ReturnRow { "ReadAgain", ExplorerDatabase::Watching::Off },
        ReturnRow { "TheWatcherFindsItBack", ExplorerDatabase::Watching::On }),
    [](const testing::TestParamInfo<ReturnRow>& row) { return std::string(row.param.name); });

// A project folder the user may not write: Rename and Delete of its file say why at once, in the
// explorer's names, and ask nothing.
TEST_F(FrameTest, RenameAndDeleteInAReadOnlyFolderSayWhyAndAskNothing)
{
    ASSERT_TRUE(frame->selectPath(QStringLiteral("Jobs/Smith/report.pdf")));
    const std::string folder = (root + QStringLiteral("/Smith")).toStdString();
    // On a file system with Unix permissions, renaming or deleting a file needs the right to write
    // to its folder, not to the file. So the right is taken from the folder for owner, group and
    // others.
    std::filesystem::permissions(folder,
        std::filesystem::perms::owner_write | std::filesystem::perms::group_write
            | std::filesystem::perms::others_write,
        std::filesystem::perm_options::remove);
    {
        // Lives only in this block, around the two actions. The test goes on only if it reports
        // that it is held.
        const TqnTest::PermissionsBind bind;
        ASSERT_TRUE(bind.held());
        frame->on_actionRename_triggered();
        frame->on_actionDelete_triggered();
    }
    // The owner gets the right back before any check, so that the temporary folder can be emptied
    // even when an expectation below fails.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    // The messages name the file and folder by their explorer paths, not by where they lie on the
    // disk.
    EXPECT_EQ(warnings,
        (QStringList { "\"Jobs/Smith/report.pdf\" cannot be renamed: the folder \"Jobs/Smith\" is read-only.",
            "\"Jobs/Smith/report.pdf\" cannot be deleted: the folder \"Jobs/Smith\" is read-only." }));
    EXPECT_TRUE(asked.isEmpty()) << asked.join(u'|').toStdString();
    EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("/Smith/report.pdf")));
}

TEST_F(FrameTest, ImagesOpenInTheViewer)
{
    // The suffix is in capitals here too, so the choice of the viewer must not depend on its case.
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(root + QStringLiteral("/Jones/photo.PNG")));
    // The image was written past the database, so a rescan has to list it before it can be
    // selected.
    frame->currentDatabase()->rescan();
    ASSERT_TRUE(frame->selectPath(QStringLiteral("Jobs/Jones/photo.PNG")));
    frame->openCurrent();
    ASSERT_EQ(shownImages.size(), 1);
    EXPECT_TRUE(shownImages[0].endsWith(QStringLiteral("/Jones/photo.PNG")));
}

// The tube-check button of the new-measurement dialog: its dialog opens with the explorer's
// settings, its data reach the new measurement after OK, and Cancel keeps what was there.
TEST_F(FrameTest, TubeCheckDataFromTheirDialogGoIntoTheNewMeasurement)
{
    {
        // Stored before the dialog is made, with values that differ from those chosen later, so
        // that both reading and writing of the settings can be seen.
        ExplorerSettings settings;
        settings.setLastTubeMasterDataFormat(2);
        settings.setValue(QLatin1String(Workshop::Keys::Explorer::kTubeRotationType), 1);
    }
    NewMeasurementDialog dialog;
    dialog.nameEdit()->setText(QStringLiteral("bent"));
    dialog.kindCombo()->setCurrentIndex(0);
    // The button follows the kind: off for entry 0, the standard measurement, and on for entry 1,
    // the tube check.
    EXPECT_FALSE(dialog.tubeCheckButton()->isEnabled());
    dialog.kindCombo()->setCurrentIndex(1);
    ASSERT_TRUE(dialog.tubeCheckButton()->isEnabled());
    TqnSD::MsrTubeModel tube;
    // The points come in pairs, the start and end of each straight: (0,0,0) to (0,80,0) and
    // (20,100,0) to (90,100,0). That makes two sections with a bend between them.
    ASSERT_TRUE(tube.buildFromXyzTangent({ { 0, 0, 0 }, { 0, 80, 0 }, { 20, 100, 0 }, { 90, 100, 0 } }));
    bool opened = false;
    // Called just before the dialog runs. The modal call blocks the test, so the steps to be done
    // inside it have to be arranged here.
    dialog.beforeTubeCheckDialog = [&](TubeCheck::TubeCheckDataDlg& tubeDialog) {
        TqnTest::whenModal<TubeCheck::TubeCheckDataDlg>([&](TubeCheck::TubeCheckDataDlg* d) {
            opened = true;
            EXPECT_EQ(d->masterDataFormatComboBox()->currentIndex(), 2);
            // The stored rotation type 1 must be in force while the dialog is open: clockwise, not
            // absolute.
            EXPECT_TRUE(TqnSD::tubeRotationClockwise());
            EXPECT_FALSE(TqnSD::tubeRotationAbsolute());
            // The dialog takes a diameter while the data hold a radius, so 12 typed here is
            // checked as 6 below.
            d->diameterEdit()->setText(QStringLiteral("12"));
            d->wallEdit()->setText(QStringLiteral("1"));
            d->masterDataFormatComboBox()->setCurrentIndex(1);
            // Selects the tube's four points, which become the alignment points 0 to 3.
            d->displayFrame()->selectAll();
            d->okButton()->click();
        });
        // Given before the dialog becomes modal, so the tube is there when the steps above select
        // its points.
        tubeDialog.data.master = tube;
    };
    dialog.tubeCheckButton()->click();
    // The rotation type is shared by the whole process, so it is set back at once, even before the
    // checks that may end the test.
    TqnSD::setTubeRotationType(0);
    // The expectations inside the dialog count only if they ran, so the test stops here if the
    // dialog never opened.
    ASSERT_TRUE(opened);
    ASSERT_NE(dialog.tubeCheckData(), nullptr);
    EXPECT_DOUBLE_EQ(dialog.tubeCheckData()->tubeRadius, 6.0);
    EXPECT_EQ(dialog.tubeCheckData()->alignmentPoints, (std::vector<int32_t> { 0, 1, 2, 3 }));
    EXPECT_EQ(ExplorerSettings().lastTubeMasterDataFormat(), 1);
    // Cancel leaves the data as they were.
    dialog.beforeTubeCheckDialog = [](TubeCheck::TubeCheckDataDlg& tubeDialog) {
        TqnTest::whenModal<TubeCheck::TubeCheckDataDlg>([](TubeCheck::TubeCheckDataDlg* d) {
            // Typed and then rejected: the wall must still be 1 afterwards, not 3.
            d->wallEdit()->setText(QStringLiteral("3"));
            d->reject();
        });
        // The second opening starts from the data accepted the first time.
        EXPECT_DOUBLE_EQ(tubeDialog.data.tubeRadius, 6.0);
    };
    dialog.tubeCheckButton()->click();
    EXPECT_DOUBLE_EQ(dialog.tubeCheckData()->wall, 1.0);

    ASSERT_TRUE(frame->selectPath(QStringLiteral("Jobs/Smith/")));
    const NewMeasurementChoice choice = dialog.choice();
    ASSERT_TRUE(choice.tubeCheck);
    ASSERT_TRUE(frame->newMeasurement(choice).ok());
    // Loaded again from the file, to show that the data went through storing and not only through
    // the dialog's choice.
    auto read = TqnSD::loadMsrDataModel(QFileInfo(root + QStringLiteral("/Smith/bent.tqn8")));
    ASSERT_TRUE(read);
    const TqnSD::MsrTubeCheckData* stored = (*read)->tubeCheckData();
    ASSERT_NE(stored, nullptr);
    EXPECT_DOUBLE_EQ(stored->tubeRadius, 6.0);
    EXPECT_DOUBLE_EQ(stored->wall, 1.0);
    ASSERT_EQ(stored->master.sectionCount(), 2);
    // The second straight ends at x = 90, the last of the four points above.
    EXPECT_NEAR(stored->master.sections[1].tangentEnd.x, 90.0, 1e-9);
    EXPECT_EQ(stored->alignmentPoints, (std::vector<int32_t> { 0, 1, 2, 3 }));
    // A standard measurement carries none, whatever was prepared.
    dialog.kindCombo()->setCurrentIndex(0);
    // The prepared data are left out by the choice once the kind is standard, so switching kinds
    // cannot smuggle them into the file.
    EXPECT_EQ(dialog.choice().tubeCheckData, nullptr);
}

TEST(ExplorerFrameDialogs, NewMeasurementRemembersTheKind)
{
    {
        NewMeasurementDialog dialog;
        // The blanks around the name are there to be removed: the choice must give it without
        // them.
        dialog.nameEdit()->setText(QStringLiteral("  survey "));
        dialog.kindCombo()->setCurrentIndex(1);
        // Accepting is what stores the kind; the second dialog is a new object and can know it
        // only from the settings.
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.choice().name, QStringLiteral("survey"));
        EXPECT_TRUE(dialog.choice().tubeCheck);
    }
    NewMeasurementDialog again;
    EXPECT_EQ(again.kindCombo()->currentIndex(), 1);
    // Accepting with entry 0 puts the remembered kind back for whatever dialog comes next.
    again.kindCombo()->setCurrentIndex(0);
    again.nameEdit()->setText(QStringLiteral("x"));
    again.accept();
}

TEST(ExplorerFrameDialogs, ImageViewerShowsTheImageOrNothing)
{
    TqnTest::TempDir dir;
    const QString good = qpath(dir.path() / "photo.png");
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(good));
    ImageViewerDialog viewer(good);
    EXPECT_EQ(viewer.image().size(), QSize(40, 30));
    // One pixel counts as one unit of the drawing, so the bounds equal the image's 40 by 30.
    const Tqn::BoundingBox2D bounds = viewer.view()->state().contentBounds();
    EXPECT_NEAR(bounds.width(), 40.0, 1e-9);
    EXPECT_NEAR(bounds.height(), 30.0, 1e-9);
    const QString bad = qpath(dir.path() / "broken.png");
    // Begins like a PNG but cannot be decoded, so the viewer has to come up with a null image and
    // an empty view instead of failing.
    writeText(bad, "\x89PNG\r\n broken");
    ImageViewerDialog broken(bad);
    EXPECT_TRUE(broken.image().isNull());
    EXPECT_TRUE(broken.view()->state().contentBounds().isEmpty());
}

// ---- the settings page

class SettingsPageTest : public FrameTest {
protected:
    // Answers the password dialog that the next step opens; a wrong password's message is
    // closed as well. Only a wrong one waits for that message: a wait left pending after a right
    // one held up whatever ran the event loop next, the next test included, for its whole bound.
    void answerPassword(const QString& password, bool wrong)
    {
        // Has to be called before the click that opens the dialog. The click blocks in the
        // dialog's own event loop, and the timer fires there. The password is captured by value,
        // as this function has returned by then.
        QTimer::singleShot(0, [password, wrong] {
            ASSERT_TRUE(ExplorerTest::processUntil(
                [] { return qobject_cast<Workshop::PasswordDialog*>(QApplication::activeModalWidget()) != nullptr; }));
            auto* dialog = qobject_cast<Workshop::PasswordDialog*>(QApplication::activeModalWidget());
            dialog->passwordEdit()->setText(password);
            // Has to be set up before onOk, which does not return while the message is open; the
            // timer then runs inside the message's event loop.
            if (wrong)
                QTimer::singleShot(0, [] {
                    EXPECT_TRUE(ExplorerTest::processUntil([] {
                        return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr;
                    })) << "a wrong password shows no message";
                    // A failed expectation does not stop the function, so the box is looked up
                    // once more before it is used.
                    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                        box->done(QMessageBox::Ok);
                });
            dialog->onOk();
        });
    }
};

TEST_F(SettingsPageTest, RootsChangeOnlyWithTheAdministratorPassword)
{
    Workshop::storeAdminPasswordHash(Workshop::hashAdminPassword(QStringLiteral("s3cret")));
    // The page reads the shared list of roots, which is kept apart from the options the frame was
    // built with.
    setSharedRootFolders({ root });
    chosenRoot = qpath(dir.path() / "Second");
    // Writing a file also makes the folder, so the root the hook will offer exists and has a
    // project in it.
    writeText(chosenRoot + QStringLiteral("/Project/a.dxf"), "0\nEOF\n");
    ExplorerSettingsPage page(frame.get());
    page.load();
    EXPECT_EQ(page.rootFolders(), QStringList { root });

    // Differs from the right password only by a blank at the end, so the input must be compared as
    // typed, without trimming.
    answerPassword(QStringLiteral("s3cret "), true);
    page.on_addButton_clicked();
    EXPECT_EQ(page.rootFolders(), QStringList { root });
    // A refused password leaves the page untouched, so there is nothing to save either.
    EXPECT_FALSE(page.isModified());

    answerPassword(QStringLiteral("s3cret"), false);
    page.on_addButton_clicked();
    EXPECT_EQ(page.rootFolders(), (QStringList { root, chosenRoot }));
    EXPECT_TRUE(page.isModified());
    page.save();
    // The new list is stored on save and taken over by the running frame, whose root box then
    // shows two entries.
    EXPECT_EQ(sharedRootFolders(), (QStringList { root, chosenRoot }));
    EXPECT_EQ(frame->rootCombo()->count(), 2);

    // Removing works on the current row, so the first root is chosen; the wrong password must
    // leave both in place.
    page.rootList()->setCurrentRow(0);
    answerPassword(QStringLiteral("wrong"), true);
    page.on_removeButton_clicked();
    EXPECT_EQ(page.rootFolders().size(), 2);
    answerPassword(QStringLiteral("s3cret"), false);
    page.on_removeButton_clicked();
    EXPECT_EQ(page.rootFolders(), QStringList { chosenRoot });
    // Both settings are shared and outlive this test, so they are reset for the ones that follow.
    Workshop::storeAdminPasswordHash(QString());
    setSharedRootFolders({});
}

TEST_F(SettingsPageTest, FieldsAreStoredAndReadBackAfterARestart)
{
    setSharedRootFolders({ root });
    {
        ExplorerSettingsPage page(frame.get());
        page.load();
        Tqn::FieldSettingsWidget* files = page.fileFieldsWidget();
        ASSERT_NE(files, nullptr);
        const int row = files->model()->addField();
        // Column 0 of the new row is the field's name. A field needs one before the page's
        // validation is asked for its verdict.
        ASSERT_TRUE(files->model()->setData(files->model()->index(row, 0), QStringLiteral("Thickness")));
        EXPECT_TRUE(page.isModified());
        EXPECT_TRUE(page.validate().isEmpty()) << page.validate().toStdString();
        page.save();
    }
    const auto stored = readFieldsFile(rootFieldsFile(root));
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->fileFields.size(), 1u);
    EXPECT_EQ(stored->fileFields[0].name, "Thickness");
    // The page chooses the id itself, above the start of the range for user fields, so it stays
    // apart from those below it.
    EXPECT_GT(stored->fileFields[0].fieldId, kFirstUserFieldId);
    // Saving the file fields must keep the project field that SetUp wrote into the same file.
    ASSERT_EQ(stored->projectFields.size(), 1u);

    makeFrame();
    ASSERT_NE(frame->currentDatabase(), nullptr);
    EXPECT_EQ(frame->currentDatabase()->fields(), *stored);
    ASSERT_TRUE(frame->selectPath(QStringLiteral("Jobs/Smith/")));
    // File fields follow the two fixed columns, name and type, so the first one is column 2.
    EXPECT_EQ(frame->fileModel()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Thickness"));
    ExplorerSettingsPage again(frame.get());
    again.load();
    EXPECT_EQ(again.fileFieldsWidget()->fields(), stored->fileFields);
    // Loading fills the widgets but must not count as a change, or the page would ask to be saved
    // without an edit.
    EXPECT_FALSE(again.isModified());
    setSharedRootFolders({});
}

} // namespace explorer_frame_test
} // namespace
