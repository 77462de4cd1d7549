// The report's data item of a measurement on the device: its date from the stored file, the
// project information from the window above it, and the logo with its fallback.

#include "transfer/PdfDataItem.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QWidget>

#include "core/DeviceFolders.h"
#include "core/ProcessState.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "projects/ProjectInfoFile.h"

namespace {
namespace pdf_data_item_test {

using FieldTransfer::PdfDataItem;

// Stands in for the program's window: the data item must find it among its parents both as a
// QWidget and as a ProjectInformationSource, so it derives from the two.
class Window : public QWidget, public FieldTransfer::ProjectInformationSource {
public:
    // Mutable because projectInformationCopy is const. It gets one entry per question, so a test
    // can count the questions as well as read the names.
    mutable QStringList asked;
    std::unique_ptr<TqnSD::MsrAttrList> projectInformationCopy(const QString& project) const override
    {
        asked << project;
        auto definitions = FieldProjects::builtInInfoDefinitions();
        return std::make_unique<TqnSD::MsrAttrList>(*definitions);
    }
};

class DataItem : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Both callbacks capture this, so TearDown resets the process state while m_dir still
        // exists.
        FieldCore::setDeviceBaseFolders({ [this] { return m_dir.path(); }, [this] { return m_dir.path(); } });
        QSettings().clear();
    }
    void TearDown() override
    {
        FieldCore::resetProcessState();
        QSettings().clear();
    }
    QTemporaryDir m_dir;
    TqnSD::MsrDataModel model { u"SN", 0, false };
};

TEST_F(DataItem, ANeverSavedMeasurementHasNoDateAndAStoredOneItsFilesTime)
{
    PdfDataItem unsaved(nullptr, QStringLiteral("Job"), QStringLiteral("A"), &model);
    EXPECT_TRUE(unsaved.dateTime().isNull());
    EXPECT_EQ(unsaved.model(), &model);
    EXPECT_EQ(unsaved.projectName(), QStringLiteral("Job"));
    EXPECT_EQ(unsaved.measurementName(), QStringLiteral("A"));
    EXPECT_FALSE(unsaved.logo().isNull()) << "the default logo stands in";

    // The item is given no path: it finds the file from the project and measurement names, so the
    // test has to store it exactly at Job/A.tqn8 in the transfer folder.
    const QString path = FieldCore::inTransferDir().filePath(QStringLiteral("Job/A.tqn8"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    ASSERT_TRUE(TqnSD::storeMsrDataModel(model, path));
    PdfDataItem saved(nullptr, QStringLiteral("Job"), QStringLiteral("A"), &model);
    // Compared with the file's own time and not with the clock, so the time the test takes does
    // not matter.
    EXPECT_EQ(saved.dateTime(), QFileInfo(path).lastModified());
}

TEST_F(DataItem, ProjectInformationComesFromTheWindowAboveOnly)
{
    QWidget outside;
    PdfDataItem none(&outside, QStringLiteral("Job"), QStringLiteral("A"), &model);
    EXPECT_EQ(none.projectAttributes(), nullptr);

    Window window;
    // The screen sits two levels below the window, so a look at the direct parent alone would not
    // find the source.
    QWidget page(&window);
    QWidget screen(&page);
    PdfDataItem item(&screen, QStringLiteral("Job"), QStringLiteral("A"), &model);
    ASSERT_NE(item.projectAttributes(), nullptr);
    // A single entry: building the item and reading its attributes once asked the window once.
    EXPECT_EQ(window.asked, QStringList { QStringLiteral("Job") });
}

} // namespace pdf_data_item_test
} // namespace
