// The open page on a temporary device: the file list of picked projects (both working folders
// merged) and of a USB disk's folder tree, the Open button's rule, what Open hands on (project
// and transferred flag by where the file lies) and refuses, the preview, and the last used
// project and file picked again.

#include "projects/OpenFileFrame.h"

#include "projects/FileSystemModel.h"

#include "ProjectsTestSupport.h"

#include "base/geometry/Contour.h"
#include "base/geometry/Elem.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"

#include <QtCore/QItemSelectionModel>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeView>

#include <algorithm>
#include <utility>
#include <vector>

namespace {
namespace open_file_frame_test {

using FieldProjects::OpenFileFrame;

// A fixture that gives each test a fresh page over a fresh set of device folders. Tests write
// files with storeMeasurement or touch, set the root path, pick rows through the selection models
// as a user would, and click the real buttons. What Open hands on lands in opened, so a null
// opened after a click means that nothing was handed on.
class OpenPage : public ProjectsTest::DeviceFolders {
protected:
    void SetUp() override
    {
        // The base goes first so that the device folders stand before the page is built.
        DeviceFolders::SetUp();
        frame = std::make_unique<OpenFileFrame>();
        // The page gives the model away, so a later open replaces the former one. A test that
        // opens twice has to reset opened in between, or it would check the old model.
        frame->openMeasurement = [this](std::unique_ptr<TqnSD::MsrDataModel> model) { opened = std::move(model); };
    }
    void TearDown() override
    {
        // The page goes before the folders it works on, and with it the callback that holds this
        // fixture's pointer.
        frame.reset();
        DeviceFolders::TearDown();
    }
    // The path is relative to the device folder, which lies inside m_dir: "../usb/c.tqn8"
    // therefore lands in the usb folder beside the device.
    void storeMeasurement(const QString& relative)
    {
        TqnSD::MsrDataModel model(u"SN-1", 1700000000, false);
        TqnSD::MsrLayer* layer = model.layers().addLayer(u"A");
        TqnSD::MsrPoly* poly = layer->addPoly(nullptr, 0, 0.7, false, 9999.9, 1.6, false, false);
        // Three corners, (0,0), (100,0) and (100,50), give the preview an extent to draw.
        for (const auto& [x, y] : { std::pair(0.0, 0.0), std::pair(100.0, 0.0), std::pair(100.0, 50.0) })
            poly->append(Ulv::Vec3(x, y, 0), -1);
        // The file names a project that no test expects back. A model that opens with "Jones" or
        // with an empty project thus shows that the place of the file decided, not its content.
        model.setProject(u"Stored");
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path(relative)).absolutePath()));
        ASSERT_TRUE(TqnSD::storeMsrDataModel(model, path(relative)).ok());
    }
    void selectProject(const QString& name)
    {
        QAbstractItemModel* model = frame->folderTree->model();
        // Without the recursive flag only the rows beside the first one are searched, and -1 asks
        // for every hit, so a project that was listed twice would be noticed below.
        const QModelIndexList rows
            = model->match(model->index(0, 0), Qt::DisplayRole, name, -1, Qt::MatchExactly | Qt::MatchCaseSensitive);
        // A fatal assertion leaves only this helper. The calling test goes on, with its old
        // selection.
        ASSERT_EQ(rows.size(), 1) << name.toStdString();
        frame->folderTree->selectionModel()->select(rows.front(), QItemSelectionModel::ClearAndSelect);
    }
    // The names come in the order of the rows, so comparing them with a list checks the sorting
    // too.
    QStringList shown() const
    {
        QStringList names;
        for (int row = 0; row < frame->fileListModel()->rowCount(); ++row)
            names << frame->fileListModel()->index(row).data().toString();
        return names;
    }
    // Takes the first row of that name, so of two rows "M1" the second can't be reached this way.
    // Pass Select as the flag to add to a selection instead of replacing it.
    void selectFile(const QString& name, QItemSelectionModel::SelectionFlags how = QItemSelectionModel::ClearAndSelect)
    {
        for (int row = 0; row < frame->fileListModel()->rowCount(); ++row) {
            const QModelIndex index = frame->fileListModel()->index(row);
            if (index.data().toString() == name) {
                frame->fileList->selectionModel()->select(index, how);
                return;
            }
        }
        ADD_FAILURE() << "no row " << name.toStdString();
    }

    std::unique_ptr<OpenFileFrame> frame;
    std::unique_ptr<TqnSD::MsrDataModel> opened;
};

TEST_F(OpenPage, AProjectInBothFoldersListsBothMeasurementFilesByName)
{
    storeMeasurement(QStringLiteral("new/Smith/M1.tqn8"));
    storeMeasurement(QStringLiteral("inTransfer/Smith/M1.tqn8"));
    storeMeasurement(QStringLiteral("inTransfer/Smith/a2.tqn8"));
    touch(QStringLiteral("inTransfer/Smith/door.tqno"));
    touch(QStringLiteral("new/Smith/M1.dxf"));
    touch(QStringLiteral("new/Smith/notes.txt"));
    // An empty root path stands for the device itself; its projects are listed, and no file shows
    // until one is picked.
    frame->setRootPath(QString());
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_FALSE(frame->openButton->isEnabled());
    EXPECT_TRUE(frame->importButton->isHidden());
    selectProject(QStringLiteral("Smith"));
    // The order ignores case, otherwise "M1" would come before "a2". On the device names show
    // without extension, the drawing M1.dxf and the text file are left out, and the two M1 keep a
    // row each.
    EXPECT_EQ(shown(), (QStringList { "a2", "door", "M1", "M1" }));
    // One M1 is new on the device, the other transferred: each shows its own mark.
    const QImage first = frame->fileListModel()->index(2).data(Qt::DecorationRole).value<QPixmap>().toImage();
    // Rows 2 and 3 are the two M1. The pixmaps are turned into images because QPixmap offers no
    // comparison by content.
    const QImage second = frame->fileListModel()->index(3).data(Qt::DecorationRole).value<QPixmap>().toImage();
    // Without the null checks, one icon that failed to load would pass as a difference.
    EXPECT_FALSE(first.isNull());
    EXPECT_FALSE(second.isNull());
    EXPECT_NE(first, second);
}

TEST_F(OpenPage, AUsbDiskListsItsRootWithExtensionsAndOpensWithoutProject)
{
    const QString usb = m_dir.filePath(QStringLiteral("usb"));
    // QFile creates no folders, so "sub" has to exist before sub/e.tqn8 is written below.
    ASSERT_TRUE(QDir().mkpath(usb + QStringLiteral("/sub")));
    storeMeasurement(QStringLiteral("../usb/c.tqn8"));
    for (const char* name : { "a.dxf", "b.tqnp", "d.txt", "sub/e.tqn8" }) {
        QFile f(usb + QLatin1Char('/') + QString::fromLatin1(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    frame->setRootPath(usb);
    EXPECT_FALSE(frame->isLocalMode());
    EXPECT_FALSE(frame->importButton->isHidden());
    EXPECT_TRUE(frame->projectCopyButton->isHidden());
    // On a disk the extension stays visible and drawings and project files are listed as well;
    // d.txt is filtered out, and e.tqn8 does not show because it lies a folder deeper.
    EXPECT_EQ(shown(), (QStringList { "a.dxf", "b.tqnp", "c.tqn8" }));

    selectFile(QStringLiteral("c.tqn8"));
    // Clicking a disabled button does nothing, so the test stops here rather than blame the
    // opening.
    ASSERT_TRUE(frame->openButton->isEnabled());
    frame->openButton->click();
    ASSERT_NE(opened, nullptr);
    // The stored project "Stored" is dropped and the name comes from the file, "c". Neither may
    // mark the model as modified.
    EXPECT_EQ(QString::fromUtf16(opened->project()), QString());
    EXPECT_EQ(QString::fromUtf16(opened->name()), QStringLiteral("c"));
    EXPECT_FALSE(opened->isTransferred());
    EXPECT_FALSE(opened->isModified());

    // A drawing that does not read is said, and nothing opens.
    selectFile(QStringLiteral("a.dxf"));
    // The model of c.tqn8 is still held here; without the reset the null check below would fail.
    opened.reset();
    texts.clear();
    frame->openButton->click();
    EXPECT_EQ(opened, nullptr);
    // Only the texts were cleared, so the title is taken from the end of the list.
    EXPECT_EQ(titles.back(), QStringLiteral("Dxf Import Failed"));
    EXPECT_EQ(texts, QStringList { QStringLiteral("Could not load the Dxf file.") });
}

// A DXF of a shop's drawing on a USB disk opens as a measurement of its own: one layer "Dxf"
// whose contours are the drawing's connected chains, with no device project.
TEST_F(OpenPage, ADrawingOnAUsbDiskOpensAsAMeasurementOfItsChains)
{
    const QString usb = m_dir.filePath(QStringLiteral("usb/Site"));
    ASSERT_TRUE(QDir().mkpath(usb));
    // A 600 x 400 top drawn corner by corner, its lines in another order than they join, and a
    // backsplash line of 250 apart.
    const double lines[][4]
        = { { 600, 0, 600, 400 }, { 0, 0, 600, 0 }, { 0, 400, 0, 0 }, { 600, 400, 0, 400 }, { 0, 500, 250, 500 } };
    // DXF is pairs of lines, a group code and its value: 8 is the layer, 10, 20 and 30 are the
    // start point, 11, 21 and 31 the end point.
    QByteArray dxf = "0\nSECTION\n2\nENTITIES\n";
    for (const auto& l : lines)
        dxf += QStringLiteral("0\nLINE\n8\nTop\n10\n%1\n20\n%2\n30\n0\n11\n%3\n21\n%4\n31\n0\n")
                   .arg(l[0])
                   .arg(l[1])
                   .arg(l[2])
                   .arg(l[3])
                   .toLatin1();
    dxf += "0\nENDSEC\n0\nEOF\n";
    QFile f(usb + QStringLiteral("/plan.dxf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(dxf), dxf.size());
    // Closing flushes the buffered bytes, so the page reads a whole file.
    f.close();
    frame->setRootPath(m_dir.filePath(QStringLiteral("usb")));
    // The disk's folders are read as the tree asks for them.
    QAbstractItemModel* tree = frame->folderTree->model();
    // The rows arrive while events are processed, so the search is repeated for up to 10000 ms.
    // With no rows yet the start index is invalid and the match is empty.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !tree->match(tree->index(0, 0, frame->folderTree->rootIndex()), Qt::DisplayRole,
                            QStringLiteral("Site"), 1, Qt::MatchExactly)
                        .isEmpty();
        },
        10000));
    const QModelIndexList site = tree->match(tree->index(0, 0, frame->folderTree->rootIndex()), Qt::DisplayRole,
        QStringLiteral("Site"), 1, Qt::MatchExactly);
    frame->folderTree->selectionModel()->select(site.front(), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(shown(), QStringList { QStringLiteral("plan.dxf") });
    selectFile(QStringLiteral("plan.dxf"));
    frame->openButton->click();
    // On failure the messages the page has shown are printed, which tell why nothing opened.
    ASSERT_NE(opened, nullptr) << texts.join(u'|').toStdString();
    EXPECT_EQ(QString::fromUtf16(opened->name()), QStringLiteral("plan"));
    EXPECT_EQ(QString::fromUtf16(opened->project()), QString());
    EXPECT_FALSE(opened->isModified());
    ASSERT_EQ(opened->layers().count(), 1);
    const TqnSD::MsrLayer& layer = opened->layers()[0];
    EXPECT_EQ(QString::fromUtf16(layer.objectName()), QStringLiteral("Dxf"));
    // One pair per contour: whether it is closed, and its length.
    std::vector<std::pair<bool, double>> contours;
    for (int32_t i = 0; i < layer.count(); ++i) {
        const Ulv::Contour* c = layer[i].contour();
        ASSERT_NE(c, nullptr) << i;
        double length = 0.0;
        const auto* head = c->elements().head();
        // The walk ends at a null link as well as on coming back to the head, so it works for a
        // chain that is linked in a ring and for one that is not.
        for (const auto* node = head; node; node = node->next == head ? nullptr : node->next)
            length += node->value ? node->value->length() : 0.0;
        contours.emplace_back(c->isClosed(), length);
    }
    // The order of the contours is not part of the check. False sorts before true, so the open
    // chain comes first.
    std::sort(contours.begin(), contours.end());
    ASSERT_EQ(contours.size(), 2u);
    EXPECT_FALSE(contours[0].first);
    EXPECT_NEAR(contours[0].second, 250.0, 1e-9);
    EXPECT_TRUE(contours[1].first);
    // 600 + 400 + 600 + 400 = 2000: the four shuffled lines were joined into one ring. A line left
    // out of it would have made a third contour.
    EXPECT_NEAR(contours[1].second, 2000.0, 1e-9);
}

TEST_F(OpenPage, OpenKeepsTheProjectOfTheDeviceAndMarksTransferredOnes)
{
    for (const auto& [folder, transferred] :
        { std::pair(QStringLiteral("inTransfer"), true), std::pair(QStringLiteral("new"), false) }) {
        storeMeasurement(folder + QStringLiteral("/Jones/Bath.tqn8"));
        // The root is set again in each round, after the file is written, so that the new file is
        // in the listing.
        frame->setRootPath(QString());
        selectProject(QStringLiteral("Jones"));
        selectFile(QStringLiteral("Bath"));
        opened.reset();
        frame->openButton->click();
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(QString::fromUtf16(opened->project()), QStringLiteral("Jones"));
        EXPECT_EQ(opened->isTransferred(), transferred);
        // Both working folders are merged in the list. If the first Bath stayed, the second round
        // would see two rows of that name and might open the wrong one.
        ASSERT_TRUE(QDir(path(folder + QStringLiteral("/Jones"))).removeRecursively());
    }
}

TEST_F(OpenPage, AFolderBesideTheWorkingFoldersIsNeitherTransferredNorOfAProject)
{
    // Names that begin like the working folders, shown as a disk: only the folders themselves
    // and what lies below them count.
    for (const char* folder : { "inTransferOld", "newer" }) {
        const QString root = path(QString::fromLatin1(folder));
        storeMeasurement(QString::fromLatin1(folder) + QStringLiteral("/Bath.tqn8"));
        // A root that is not empty puts the page in disk mode, although this folder lies on the
        // device; hence the extension in the name picked below.
        frame->setRootPath(root);
        selectFile(QStringLiteral("Bath.tqn8"));
        opened.reset();
        frame->openButton->click();
        ASSERT_NE(opened, nullptr) << folder;
        EXPECT_EQ(QString::fromUtf16(opened->project()), QString()) << folder;
        // "inTransferOld" begins with "inTransfer", so a plain comparison of path beginnings would
        // call this file transferred.
        EXPECT_FALSE(opened->isTransferred()) << folder;
    }
}

TEST_F(OpenPage, OpenRefusesWhatDoesNotReadOrHasAnotherCase)
{
    // A whole, readable measurement; only the capitals of its extension are unusual.
    storeMeasurement(QStringLiteral("new/Smith/Upper.TQN8"));
    touch(QStringLiteral("new/Smith/broken.tqn8"), "not a measurement");
    frame->setRootPath(QString());
    selectProject(QStringLiteral("Smith"));
    // The listing ignores the case of the extension while Open does not, so "Upper" can be picked
    // and is then refused.
    EXPECT_EQ(shown(), (QStringList { "broken", "Upper" }));
    struct Row {
        const char* file;
        const char* title;
        const char* text;
    };
    for (const Row& row : { Row { "Upper", "Error opening file", "The file type is not supported." },
             Row { "broken", "Error loading file", "Cannot load file:\nbroken" } }) {
        selectFile(QString::fromLatin1(row.file));
        // Both lists are emptied before each click so that the comparisons below also prove that
        // exactly one message came.
        titles.clear();
        texts.clear();
        frame->openButton->click();
        EXPECT_EQ(opened, nullptr) << row.file;
        EXPECT_EQ(titles, QStringList { QString::fromLatin1(row.title) }) << row.file;
        EXPECT_EQ(texts, QStringList { QString::fromUtf8(row.text) }) << row.file;
    }
}

TEST_F(OpenPage, OpenNeedsExactlyOneFile)
{
    storeMeasurement(QStringLiteral("new/Smith/A.tqn8"));
    storeMeasurement(QStringLiteral("new/Smith/B.tqn8"));
    frame->setRootPath(QString());
    // Lets the list hold two files at once, which this test needs.
    frame->setSelectionMode(QAbstractItemView::MultiSelection);
    selectProject(QStringLiteral("Smith"));
    selectFile(QStringLiteral("A"));
    EXPECT_TRUE(frame->openButton->isEnabled());
    // Select adds B to A; the default flag would have replaced A and left Open enabled.
    selectFile(QStringLiteral("B"), QItemSelectionModel::Select);
    EXPECT_FALSE(frame->openButton->isEnabled());
    EXPECT_FALSE(frame->fileRenameButton->isEnabled());
}

TEST_F(OpenPage, TheSelectedFileIsPreviewedAndAnUnreadableOneClearsIt)
{
    storeMeasurement(QStringLiteral("new/Smith/Shape.tqn8"));
    touch(QStringLiteral("new/Smith/broken.tqn8"), "nope");
    frame->setRootPath(QString());
    selectProject(QStringLiteral("Smith"));
    // The spies start after the project is picked, so only signals caused by picking a file are
    // counted.
    QSignalSpy previews(frame.get(), &OpenFileFrame::setPreview);
    QSignalSpy clears(frame.get(), &OpenFileFrame::clearPreview);
    selectFile(QStringLiteral("Shape"));
    ASSERT_EQ(previews.size(), 1);
    // The first argument of the first signal is the picture.
    const QPixmap preview = previews.front().front().value<QPixmap>();
    EXPECT_FALSE(preview.isNull());
    EXPECT_GT(preview.width(), 1);
    selectFile(QStringLiteral("broken"));
    EXPECT_EQ(clears.size(), 1);
}

TEST_F(OpenPage, ShowLocalPicksTheLastUsedProjectAndFile)
{
    storeMeasurement(QStringLiteral("new/Smith/A.tqn8"));
    storeMeasurement(QStringLiteral("new/Smith/B.tqn8"));
    storeMeasurement(QStringLiteral("new/Jones/C.tqn8"));
    // The page reads both names from the settings. The file is named without extension, as the
    // device list shows it.
    QSettings().setValue(QStringLiteral("LastUsedProject"), QStringLiteral("Smith"));
    QSettings().setValue(QStringLiteral("LastUsedFile"), QStringLiteral("B"));
    frame->showLocal();
    // C.tqn8 of Jones is not among them, so Smith was picked without the test touching the tree.
    EXPECT_EQ(shown(), (QStringList { "A", "B" }));
    const QModelIndexList rows = frame->fileList->selectionModel()->selectedRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.front().data().toString(), QStringLiteral("B"));

    // A file that is not listed selects nothing.
    QSettings().setValue(QStringLiteral("LastUsedFile"), QStringLiteral("Z"));
    // B was selected by the first call; it must not stay selected when the remembered name matches
    // no row.
    frame->showLocal();
    EXPECT_TRUE(frame->fileList->selectionModel()->selectedRows().isEmpty());
}

} // namespace open_file_frame_test
} // namespace
