// The new-measurement pages' device access against the real device host and its simulated arm:
// the pen in use is the host's, and the new-file page shows it.

#include "projects/DeviceAccess.h"
#include "projects/NewFileFrame.h"

#include "client/ServiceProxies.h"
#include "core/ProcessState.h"
#include "devicehost/tests/HostTestSupport.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtWidgets/QLineEdit>

#include <fstream>

namespace {
namespace device_access_test {

using namespace std::chrono_literals;

// Each test gets its own host process: SetUp starts it and connects m_proxies, TearDown stops it.
// The tests then reach the simulated arm through those proxies, as the pages do.
class HostDevice : public HostTest::HostFixture {
protected:
    void SetUp() override
    {
        HostTest::HostFixture::SetUp();
        // A placeholder client program marks the moment the host waits for the greeting.
        std::ofstream(file("script.txt")) << "status 5 0\n";
        const std::string ready = file("ready").string();
        // The client's shell creates the ready file and then sleeps, so the host keeps a live
        // client while the test itself uses the services.
        m_host = std::make_unique<HostTest::Process>(
            std::vector<std::string> { HostTest::binary("devicehost"), "--armsim", "--armsim-script",
                file("script.txt").string(), "--client", "/bin/sh", "-c", "touch '" + ready + "'; exec sleep 120" });
        // The proxies are built only after the ready file appears; building them earlier would
        // race with the host's start.
        ASSERT_TRUE(TqnTest::waitUntil([&] { return std::filesystem::exists(ready); }, 30s));
        ASSERT_NO_THROW(Tqn::Ipc::buildServiceProxies(m_proxies));
    }
    void TearDown() override
    {
        // The folders set with setDeviceBaseFolders belong to the process, not to the fixture, so
        // they must not carry over to the next test.
        FieldCore::resetProcessState();
        m_host.reset();
        HostTest::HostFixture::TearDown();
    }

    std::unique_ptr<HostTest::Process> m_host;
    Tqn::Ipc::ServiceProxies m_proxies;
};

TEST_F(HostDevice, ThePenInUseIsTheOneTheHostAccepted)
{
    const FieldProjects::DeviceAccess device = FieldProjects::deviceAccessOf(&m_proxies);
    const int32_t pens = device.calibration()->penList().count();
    // The test needs a second pen, because it starts at index 0 and must see the index move.
    ASSERT_GE(pens, 2);
    EXPECT_EQ(device.currentPenIndex(), 0);
    EXPECT_TRUE(device.selectPen(pens - 1));
    EXPECT_EQ(device.currentPenIndex(), pens - 1);
    // The count is one past the last valid index: with 3 pens, index 3 is refused and 2 stays in
    // use.
    EXPECT_FALSE(device.selectPen(pens));
    EXPECT_EQ(device.currentPenIndex(), pens - 1);
}

TEST_F(HostDevice, TheNewFilePageShowsThePenInUse)
{
    const QString projects = QString::fromStdString(file("projects").string());
    ASSERT_TRUE(QDir().mkpath(projects + QStringLiteral("/new")));
    FieldCore::setDeviceBaseFolders({ [projects] { return projects; }, [projects] { return projects; } });
    const FieldProjects::DeviceAccess device = FieldProjects::deviceAccessOf(&m_proxies);
    const std::shared_ptr<TqnSD::MsrCalib> calibration = device.calibration();
    const int32_t last = calibration->penList().count() - 1;
    ASSERT_GE(last, 1);
    // The last pen is chosen rather than the first, so a page that just showed pen 0 would fail.
    ASSERT_TRUE(device.selectPen(last));
    FieldProjects::NewFileFrame frame;
    frame.setServiceProxies(&m_proxies);
    frame.prepare(true, TqnSD::PlaneMode0, false);
    EXPECT_EQ(frame.penEdit->text(), QString::fromUtf16(calibration->penList()[last].penName()));
}

} // namespace device_access_test
} // namespace
