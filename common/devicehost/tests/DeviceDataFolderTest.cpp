// The device data folder is made on first use and always used.
#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>

#include <cstdlib>

#include "devicehost/DeviceDataFolder.h"
#include "testsupport/TestSupport.h"

namespace {
namespace device_data_folder_test {

using namespace TqnSD;

namespace {

class DeviceDataFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Dravik"));
        QCoreApplication::setApplicationName(QStringLiteral("Dravik Corvane"));
        const char* old = std::getenv("XDG_DATA_HOME");
        m_hadOld = old != nullptr;
        if (m_hadOld)
            m_old = old;
        ::setenv("XDG_DATA_HOME", m_dir.path().c_str(), 1);
    }
    void TearDown() override
    {
        if (m_hadOld)
            ::setenv("XDG_DATA_HOME", m_old.c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
    }
    QString dataLocation() const { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }

    TqnTest::TempDir m_dir;
    bool m_hadOld = false;
    std::string m_old;
};

} // namespace

TEST_F(DeviceDataFolderTest, FolderIsCreatedAndFilesResolveInsideIt)
{
    const QString expectedFolder = QDir(dataLocation()).absoluteFilePath(QStringLiteral("TracelonSD"));
    ASSERT_TRUE(expectedFolder.startsWith(QString::fromStdString(m_dir.path().string())));
    EXPECT_FALSE(QFileInfo::exists(expectedFolder));

    const QString path = deviceDataFilePath(QStringLiteral("TracelonProfiles.conf"));
    EXPECT_EQ(path, expectedFolder + QStringLiteral("/TracelonProfiles.conf"));
    EXPECT_TRUE(QFileInfo(expectedFolder).isDir());
    // The same path before and after the folder exists.
    EXPECT_EQ(deviceDataFilePath(QStringLiteral("TracelonProfiles.conf")), path);
    EXPECT_EQ(deviceDataFilePath(QStringLiteral("TracelonSupervisor.conf")),
        expectedFolder + QStringLiteral("/TracelonSupervisor.conf"));
}

TEST_F(DeviceDataFolderTest, AbsoluteNamesAreReturnedUnchanged)
{
    EXPECT_EQ(deviceDataFilePath(QStringLiteral("/etc/x.conf")), QStringLiteral("/etc/x.conf"));
}

TEST_F(DeviceDataFolderTest, AFileInTheFoldersPlaceGivesNoPath)
{
    // Something that is not a folder blocks the folder: no path, never the
    // data location itself.
    QDir().mkpath(dataLocation());
    QFile blocker(QDir(dataLocation()).absoluteFilePath(QStringLiteral("TracelonSD")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_TRUE(deviceDataFilePath(QStringLiteral("TracelonProfiles.conf")).isEmpty());
}

} // namespace device_data_folder_test
} // namespace
