// The Open page's sources as a templater uses them, on the real device host with a stand-in USB
// disk (the notifier watching folders built in place of /sys and /proc): the page shows its three
// source buttons beside the list, the USB button lists the stick's measurements and drawings,
// a measurement opens and imports into the device's projects, a drawing opens as a measurement of
// its contours, and the disk pulled while the page shows it returns the page to the device.

#include "shell/Tracelon8_3D.h"
#include "shell/tests/ArmWindowFixture.h"

#include "client/tests/RecordingHost.h"
#include "core/PageId.h"
#include "kit/MsgBox.h"
#include "kit/tests/KitHostSupport.h"
#include "projects/OpenFileFrame.h"

#include "base/geometry/Contour.h"
#include "base/geometry/Elem.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/calibration/MsrPen.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTreeView>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {
namespace open_sources_test {
using namespace std::chrono_literals;

// The screen as the templater sees it, when pictures are asked for.
void picture(const char* name)
{
    const QString folder = qEnvironmentVariable("TQN_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QCoreApplication::processEvents();
    QGuiApplication::primaryScreen()->grabWindow(0).save(
        folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

class OpenSources : public ShellTest::ArmWindowFixture {
protected:
    void SetUp() override
    {
        ShellTest::ArmWindowFixture::SetUp();
        Kit::MsgBox::setExecHook([this](Kit::MsgBox& box) {
            m_boxes.push_back(box.windowTitle() + QStringLiteral(": ") + box.textLabel->text());
            return int(Kit::MsgBox::Ok);
        });
        ASSERT_TRUE(QDir().mkpath(m_folders.filePath(QStringLiteral("projects/new/Job"))));
    }
    std::filesystem::path stick() const { return m_root / "media/STICK"; }
    void putOnStick()
    {
        std::filesystem::create_directories(stick() / "Site");
        TqnSD::MsrDataModel model(u"TQ-7", 1700000000, false);
        TqnSD::MsrLayer* layer = model.layers().addLayer(u"Top");
        TqnSD::MsrPoly* poly = layer->addPoly(nullptr, 0, 0.7, false, 9999.9, 1.6, false, false);
        for (const auto& [x, y] : { std::pair(0.0, 0.0), std::pair(600.0, 0.2), std::pair(600.3, 400.0) })
            poly->append(Ulv::Vec3(x, y, 0), -1);
        ASSERT_TRUE(TqnSD::storeMsrDataModel(model, QString::fromStdString((stick() / "Site/kitchen.tqn8").string())));
        // The shop's drawing of the top, its lines in another order than they join.
        std::ofstream dxf(stick() / "Site/plan.dxf");
        dxf << "0\nSECTION\n2\nENTITIES\n";
        for (const auto& l : std::vector<std::vector<double>> {
                 { 600, 0, 600, 400 }, { 0, 0, 600, 0 }, { 0, 400, 0, 0 }, { 600, 400, 0, 400 } })
            dxf << "0\nLINE\n8\nTop\n10\n"
                << l[0] << "\n20\n"
                << l[1] << "\n30\n0\n11\n"
                << l[2] << "\n21\n"
                << l[3] << "\n31\n0\n";
        dxf << "0\nENDSEC\n0\nEOF\n";
        std::ofstream(stick() / "Site/notes.txt") << "measured on Monday";
    }
    QAbstractButton* button(const char* name) const
    {
        QAbstractButton* b = m_window->findChild<QAbstractButton*>(QLatin1String(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    FieldProjects::OpenFileFrame* page() const { return m_window->form().openFileFrame; }
    QStringList files() const
    {
        QStringList names;
        const QAbstractItemModel* model = page()->fileList->model();
        for (int r = 0; model && r < model->rowCount(); ++r)
            names << model->index(r, 0).data().toString();
        return names;
    }
    void selectFolder(const QString& name)
    {
        QAbstractItemModel* model = page()->folderTree->model();
        const QModelIndexList rows = model->match(model->index(0, 0, page()->folderTree->rootIndex()), Qt::DisplayRole,
            name, -1, Qt::MatchExactly | Qt::MatchCaseSensitive);
        ASSERT_EQ(rows.size(), 1) << name.toStdString();
        page()->folderTree->selectionModel()->select(rows.front(), QItemSelectionModel::ClearAndSelect);
    }
    void selectFile(const QString& name)
    {
        const int row = int(files().indexOf(name));
        ASSERT_GE(row, 0) << name.toStdString() << " in " << files().join(u' ').toStdString();
        page()->fileList->selectionModel()->setCurrentIndex(
            page()->fileList->model()->index(row, 0), QItemSelectionModel::ClearAndSelect);
    }
    // Measure's Open, the USB disk's button, the stick's folder.
    void showStick()
    {
        button("fileOpenButton")->click();
        ASSERT_EQ(m_window->currentPage(), FieldCore::kOpenFilePage);
        button("fileOpenUSBStick")->click();
        ASSERT_TRUE(button("fileOpenUSBStick")->isChecked()) << m_boxes.join(u'\n').toStdString();
        ASSERT_FALSE(page()->isLocalMode());
        ASSERT_NO_FATAL_FAILURE(selectFolder(QStringLiteral("Site")));
    }
    std::string boxes() const { return m_boxes.join(u'\n').toStdString(); }

    QStringList m_boxes;
};

TEST_F(OpenSources, TheUsbDiskListsOpensAndImportsAndItsRemovalReturnsToTheDevice)
{
    ASSERT_NO_FATAL_FAILURE(putOnStick());
    plugIn();
    mount();
    ASSERT_NO_FATAL_FAILURE(startHost("status 5 0\nindex 3\n"));
    m_window = std::make_unique<FieldShell::Tracelon8_3D>(m_proxies.get(), nullptr);
    m_window->resize(800, 600);
    m_window->show();

    // The page: the device's projects, its three source buttons and the preview beside the list.
    button("fileOpenButton")->click();
    ASSERT_EQ(m_window->currentPage(), FieldCore::kOpenFilePage);
    picture("open-page");
    for (const char* name : { "fileOpenLocal", "fileOpenUSBStick", "fileOpenNetworkShare" }) {
        QAbstractButton* b = button(name);
        EXPECT_TRUE(b->isVisible()) << name;
        EXPECT_TRUE(m_window->rect().contains(QRect(b->mapTo(m_window.get(), QPoint(0, 0)), b->size()))) << name;
    }
    for (const char* name : { "fileOpenLocal", "fileOpenUSBStick" }) {
        EXPECT_TRUE(button(name)->isEnabled()) << name;
        EXPECT_FALSE(button(name)->icon().isNull()) << name;
    }
    // A new device has no share profile: its button stands blank until one is made.
    EXPECT_FALSE(button("fileOpenNetworkShare")->isEnabled());
    EXPECT_TRUE(button("fileOpenLocal")->isChecked());
    EXPECT_TRUE(m_window->form().previewLabel->isVisible());
    EXPECT_TRUE(page()->isLocalMode());

    // The USB disk: the stick's measurements and drawings, with their extensions.
    button("fileOpenUSBStick")->click();
    ASSERT_TRUE(button("fileOpenUSBStick")->isChecked()) << boxes();
    EXPECT_FALSE(button("fileOpenLocal")->isChecked());
    ASSERT_FALSE(page()->isLocalMode());
    ASSERT_NO_FATAL_FAILURE(selectFolder(QStringLiteral("Site")));
    EXPECT_EQ(files(), (QStringList { QStringLiteral("kitchen.tqn8"), QStringLiteral("plan.dxf") }));
    picture("open-page-usb");

    // A measurement opens, with no device project.
    ASSERT_NO_FATAL_FAILURE(selectFile(QStringLiteral("kitchen.tqn8")));
    page()->openButton->click();
    ASSERT_EQ(m_window->currentPage(), FieldCore::kOpenedMsrPage) << boxes();
    ASSERT_NE(m_window->measurement(), nullptr);
    EXPECT_EQ(QString::fromUtf16(m_window->measurement()->name()), QStringLiteral("kitchen"));
    EXPECT_EQ(QString::fromUtf16(m_window->measurement()->project()), QString());
    EXPECT_EQ(m_window->measurement()->layers()[0].count(), 1);
    button("openCancelButton")->click();
    ASSERT_EQ(m_window->currentPage(), FieldCore::kSplashPage) << boxes();

    // A drawing opens as a measurement of its contours.
    ASSERT_NO_FATAL_FAILURE(showStick());
    ASSERT_NO_FATAL_FAILURE(selectFile(QStringLiteral("plan.dxf")));
    m_boxes.clear();
    page()->openButton->click();
    ASSERT_EQ(m_window->currentPage(), FieldCore::kOpenedMsrPage) << boxes();
    EXPECT_TRUE(m_boxes.isEmpty()) << boxes();
    const TqnSD::MsrDataModel* drawing = m_window->measurement();
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(QString::fromUtf16(drawing->name()), QStringLiteral("plan"));
    ASSERT_EQ(drawing->layers().count(), 1);
    EXPECT_EQ(QString::fromUtf16(drawing->layers()[0].objectName()), QStringLiteral("Dxf"));
    ASSERT_EQ(drawing->layers()[0].count(), 1);
    const Ulv::Contour* outline = drawing->layers()[0][0].contour();
    ASSERT_NE(outline, nullptr);
    EXPECT_TRUE(outline->isClosed());
    EXPECT_NEAR(std::fabs(outline->area()), 600.0 * 400.0, 1e-6);
    // The device's pens, as a measurement measured on it has them.
    EXPECT_GT(drawing->pens().count(), 0);
    button("openCancelButton")->click();
    ASSERT_EQ(m_window->currentPage(), FieldCore::kSplashPage) << boxes();

    // Import: the measurement into the device's project of its folder's name.
    ASSERT_NO_FATAL_FAILURE(showStick());
    ASSERT_NO_FATAL_FAILURE(selectFile(QStringLiteral("kitchen.tqn8")));
    m_boxes.clear();
    page()->importButton->click();
    EXPECT_EQ(m_boxes, QStringList { QStringLiteral("Import Completed: kitchen is imported.") });
    EXPECT_TRUE(QFileInfo::exists(m_folders.filePath(QStringLiteral("projects/new/Site/kitchen.tqn8"))));
    EXPECT_EQ(m_window->currentPage(), FieldCore::kOpenFilePage);

    // The stick pulled while the page shows it: the device's projects again.
    std::filesystem::remove_all(m_root / "sys/block/sdb");
    unmount();
    ASSERT_TRUE(ClientTest::pumpUntil([&] { return page()->isLocalMode(); }, 20s)) << boxes();
    EXPECT_TRUE(button("fileOpenLocal")->isChecked());
    EXPECT_FALSE(button("fileOpenUSBStick")->isChecked());
    EXPECT_EQ(m_window->currentPage(), FieldCore::kOpenFilePage);
    picture("open-page-pulled");
}

} // namespace open_sources_test
} // namespace
