// The measuring-head and profile requests of the device manager against a recording host: what
// goes on the wire, how the fixed answer layouts are read, and answers of the wrong length.

#include "RecordingHost.h"

#include "base/geometry/Geometry.h"
#include "client/ServiceProxies.h"
#include "devicehost/config/AppNetProfile.h"
#include "ipc/IpcCommon.h"
#include "ipc/PayloadCodec.h"
#include "measurement/calibration/MsrCalib.h"

#include <gtest/gtest.h>

#include <QtCore/QByteArray>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace {
namespace manager_requests_test {

using namespace ClientTest;
using Tqn::Ipc::PayloadWriter;
using Tqn::Ipc::ServiceProxies;

class ManagerRequests : public ChannelFixture {
protected:
    void connect(RecordingHost& host, ServiceProxies& proxies)
    {
        host.recordAll();
        host.accept([&] { Tqn::Ipc::buildServiceProxies(proxies, fastOptions()); });
    }
};

QByteArray doubles(std::initializer_list<double> values)
{
    PayloadWriter w;
    for (double v : values)
        w.writeDouble(v);
    return w.take();
}

QByteArray gravityAnswer(int32_t count)
{
    return PayloadWriter().writeI32(count).take() + doubles({ 1.5, -2.5, 3.5, 4.5, 5.5, 6.5 });
}

std::string cannotDeserialize(const std::function<void()>& action)
{
    try {
        action();
    }
    catch (const std::runtime_error& e) {
        return e.what();
    }
    return "(no error)";
}

// --- Answers read in their fixed layouts ------------------------------------------------------

struct AnswerRow {
    const char* name;
    uint16_t id;
    QByteArray answer; // payload after the 4-byte header
    std::size_t answerMessage; // bytes of the answer's queue message (0: in a block)
    std::function<std::string(ServiceProxies&)> read;
    std::string expected;
};

class AnswerTable : public ManagerRequests, public ::testing::WithParamInterface<AnswerRow> { };

TEST_P(AnswerTable, ReadsEveryFieldInAnswerOrder)
{
    const AnswerRow& row = GetParam();
    if (row.answerMessage != 0) {
        ASSERT_EQ(std::size_t(row.answer.size()) + Tqn::Ipc::kHeaderSize, row.answerMessage);
    }
    RecordingHost host(fastOptions());
    ServiceProxies proxies;
    host.setAnswer(onWire(row.id), row.answer);
    connect(host, proxies);
    EXPECT_EQ(row.read(proxies), row.expected);
    const Sent request = host.last(onWire(row.id));
    EXPECT_EQ(request.length, Tqn::Ipc::kHeaderSize);
    EXPECT_TRUE(request.payload.isEmpty());
}

std::string gravityText(const Tqn::Ipc::GravityValues& g)
{
    std::string out = std::to_string(g.count);
    for (double v : g.values)
        out += " " + QString::number(v).toStdString();
    return out;
}

const AnswerRow kAnswerRows[] = {
    { "Reading616", 616, PayloadWriter().writeBool(true).take() + doubles({ 1, 2, 3, 4, 5, 6 }), 53,
        [](ServiceProxies& p) {
            const Tqn::Ipc::EncoderReading r = p.encoders->getReading();
            return QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                .arg(r.valid)
                .arg(r.elevationFromIndex)
                .arg(r.azimuth)
                .arg(r.radial)
                .arg(r.elevation)
                .arg(r.rawElevation)
                .arg(r.rawAzimuth)
                .toStdString();
        },
        "1 1 2 3 4 5 6" },
    { "ConverterValues617", 617,
        PayloadWriter().writeBool(true).take() + doubles({ 10.25, -20.5, 30.75 })
            + QByteArray::fromHex("0100ffff0080ff7f"),
        37,
        [](ServiceProxies& p) {
            Tqn::Ipc::ConverterValues v;
            const bool valid = p.encoders->getConverterValues(v);
            return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                .arg(valid)
                .arg(v.x)
                .arg(v.y)
                .arg(v.z)
                .arg(v.adc[0])
                .arg(v.adc[1])
                .arg(v.adc[2])
                .arg(v.adc[3])
                .toStdString();
        },
        "1 10.25 -20.5 30.75 1 -1 -32768 32767" },
    { "InvalidConverterValuesAreTheResult617", 617,
        PayloadWriter().writeBool(false).take() + doubles({ 0, 0, 0 }) + QByteArray(8, '\0'), 37,
        [](ServiceProxies& p) {
            Tqn::Ipc::ConverterValues v;
            return std::to_string(p.encoders->getConverterValues(v));
        },
        "0" },
    { "CalibratedGravity618", 618, gravityAnswer(6), 56,
        [](ServiceProxies& p) { return gravityText(p.encoders->readGravity()); }, "6 1.5 -2.5 3.5 4.5 5.5 6.5" },
    { "CountThreeStillCarriesSix619", 619, gravityAnswer(3), 56,
        [](ServiceProxies& p) { return gravityText(p.encoders->readGravityRaw()); }, "3 1.5 -2.5 3.5 4.5 5.5 6.5" },
    { "IndexMissing620", 620, gravityAnswer(-1), 56,
        [](ServiceProxies& p) { return gravityText(p.encoders->readGravityRawWhenReady()); },
        "-1 1.5 -2.5 3.5 4.5 5.5 6.5" },
    { "HeadStatus623", 623, QByteArray::fromHex("01a57e"), 7,
        [](ServiceProxies& p) {
            const Tqn::Ipc::HeadStatus h = p.encoders->getHeadStatus();
            return std::to_string(h.valid) + " " + std::to_string(h.first) + " " + std::to_string(h.second);
        },
        "1 165 126" },
    { "NoFactoryCalibration629", 629, PayloadWriter().writeBool(false).writeByteArray({}).take(), 9,
        [](ServiceProxies& p) { return std::string(p.encoders->loadFactoryCalibration() ? "some" : "none"); }, "none" },
    { "UnreadableFactoryCalibration629", 629,
        PayloadWriter().writeBool(true).writeByteArray(QByteArray(12, 'x')).take(), 21,
        [](ServiceProxies& p) { return std::string(p.encoders->loadFactoryCalibration() ? "some" : "none"); }, "none" },
};

INSTANTIATE_TEST_SUITE_P(Answers, AnswerTable, ::testing::ValuesIn(kAnswerRows),
    [](const auto& row) { return std::string(row.param.name); });

// --- Answers of the wrong length ----------------------------------------------------------------

struct LengthRow {
    const char* name;
    uint16_t id;
    int answerSize;
    std::function<void(ServiceProxies&)> action;
};

class WrongLength : public ManagerRequests, public ::testing::WithParamInterface<LengthRow> { };

TEST_P(WrongLength, IsRefusedAndLeavesTheCachedCalibration)
{
    const LengthRow& row = GetParam();
    RecordingHost host(fastOptions());
    ServiceProxies proxies;
    TqnSD::MsrCalib stored;
    stored.setSerialNr(u"TQ-CACHED");
    host.setAnswer(EncoderMsg::SetCalibration, QByteArray::fromHex("01"));
    host.setAnswer(onWire(row.id), QByteArray(row.answerSize, char(1)));
    connect(host, proxies);
    ASSERT_TRUE(proxies.encoders->storeCalibration(stored));
    EXPECT_EQ(cannotDeserialize([&] { row.action(proxies); }), Tqn::Ipc::kCannotDeserialize);
    ASSERT_TRUE(proxies.encoders->cachedCalibration());
    EXPECT_TRUE(proxies.encoders->cachedCalibration()->isEqual(stored));
}

const LengthRow kLengthRows[] = {
    { "ReadingShort", 616, 48, [](ServiceProxies& p) { (void)p.encoders->getReading(); } },
    { "ReadingLong", 616, 50, [](ServiceProxies& p) { (void)p.encoders->getReading(); } },
    { "ConverterShort", 617, 32,
        [](ServiceProxies& p) {
            Tqn::Ipc::ConverterValues v;
            (void)p.encoders->getConverterValues(v);
        } },
    { "GravityShort", 618, 51, [](ServiceProxies& p) { (void)p.encoders->readGravity(); } },
    { "GravityLongInABlock", 620, 53, [](ServiceProxies& p) { (void)p.encoders->readGravityRawWhenReady(); } },
    { "HeadStatusShort", 623, 2, [](ServiceProxies& p) { (void)p.encoders->getHeadStatus(); } },
    { "HeadStatusLong", 623, 4, [](ServiceProxies& p) { (void)p.encoders->getHeadStatus(); } },
    { "CalibrationAnswerEmpty", 626, 0,
        [](ServiceProxies& p) {
            TqnSD::MsrCalib other;
            (void)p.encoders->setCalibrationAndPointer(other, 0);
        } },
    { "CalibrationAnswerLong", 626, 2,
        [](ServiceProxies& p) {
            TqnSD::MsrCalib other;
            (void)p.encoders->setCalibrationAndPointer(other, 0);
        } },
};

INSTANTIATE_TEST_SUITE_P(
    Rows, WrongLength, ::testing::ValuesIn(kLengthRows), [](const auto& row) { return std::string(row.param.name); });

// --- Requests with a payload --------------------------------------------------------------------

struct CalibrationBytesRow {
    const char* name;
    int size;
    std::size_t length; // of the request's queue message
    std::size_t blockSize; // 0: inline
};

class CalibrationBytes : public ManagerRequests, public ::testing::WithParamInterface<CalibrationBytesRow> { };

TEST_P(CalibrationBytes, TravelInlineUpToTheMessageAndInABlockBeyond)
{
    const CalibrationBytesRow& row = GetParam();
    RecordingHost host(fastOptions());
    ServiceProxies proxies;
    host.setAnswer(EncoderMsg::SetCalibrationAndPen, QByteArray::fromHex("01"));
    connect(host, proxies);
    const QByteArray bytes(row.size, char(0x5A));
    EXPECT_TRUE(proxies.encoders->sendCalibrationBytes(bytes, 2));
    const Sent s = host.last(EncoderMsg::SetCalibrationAndPen);
    EXPECT_EQ(s.length, row.length);
    EXPECT_EQ(s.blockSize, row.blockSize);
    const QByteArray expected = PayloadWriter().writeI32(row.size).take() + bytes + QByteArray::fromHex("02000000");
    EXPECT_EQ(s.payload.toHex().toStdString(), expected.toHex().toStdString());
    // Bytes alone are no calibration to keep.
    EXPECT_FALSE(proxies.encoders->cachedCalibration());
}

INSTANTIATE_TEST_SUITE_P(Rows, CalibrationBytes,
    ::testing::Values(
        CalibrationBytesRow { "FortyFourInline", 44, 56, 0 }, CalibrationBytesRow { "FortyFiveInABlock", 45, 4, 53 }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ManagerRequests, CalibrationAndPenCachesACopyOnlyWhenAccepted)
{
    RecordingHost host(fastOptions());
    ServiceProxies proxies;
    host.setAnswer(EncoderMsg::SetCalibrationAndPen, QByteArray::fromHex("00"));
    connect(host, proxies);
    TqnSD::MsrCalib calib;
    calib.setSerialNr(u"TQ-626");
    EXPECT_FALSE(proxies.encoders->setCalibrationAndPointer(calib, 1));
    EXPECT_FALSE(proxies.encoders->cachedCalibration());
    const Sent refused = host.last(EncoderMsg::SetCalibrationAndPen);
    const QByteArray persisted = calib.toBytes();
    EXPECT_EQ(refused.payload,
        PayloadWriter().writeI32(int32_t(persisted.size())).take() + persisted + QByteArray::fromHex("01000000"));

    host.setAnswer(EncoderMsg::SetCalibrationAndPen, QByteArray::fromHex("01"));
    EXPECT_TRUE(proxies.encoders->setCalibrationAndPointer(calib, 1));
    ASSERT_TRUE(proxies.encoders->cachedCalibration());
    EXPECT_TRUE(proxies.encoders->cachedCalibration()->isEqual(calib));
    // A copy: changing the caller's calibration does not change the cache.
    calib.setSerialNr(u"TQ-OTHER");
    EXPECT_EQ(proxies.encoders->calibrationName(), QStringLiteral("TQ-626"));
}

TEST_F(ManagerRequests, FactoryCalibrationIsTheCallersAndLeavesTheCache)
{
    RecordingHost host(fastOptions());
    ServiceProxies proxies;
    TqnSD::MsrCalib factory;
    factory.setSerialNr(u"TQ-FACTORY");
    host.setAnswer(
        EncoderMsg::FactoryCalibration, PayloadWriter().writeBool(true).writeByteArray(factory.toBytes()).take());
    connect(host, proxies);
    const std::unique_ptr<TqnSD::MsrCalib> read = proxies.encoders->loadFactoryCalibration();
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->isEqual(factory));
    EXPECT_FALSE(proxies.encoders->cachedCalibration());
}

TEST_F(ManagerRequests, InvalidPointLeavesTheCallersPoint)
{
    RecordingHost host(fastOptions());
    ServiceProxies proxies;
    host.setAnswer(EncoderMsg::CurrentPoint, PayloadWriter().writeU8(0).take() + doubles({ 7, 8, 9 }));
    connect(host, proxies);
    Ulv::Vec3 point(1, 2, 3, true);
    EXPECT_FALSE(proxies.encoders->getPoint(point));
    EXPECT_EQ(QStringLiteral("%1 %2 %3").arg(point.x).arg(point.y).arg(point.z), QStringLiteral("1 2 3"));

    host.setAnswer(EncoderMsg::CurrentPoint, PayloadWriter().writeU8(1).take() + doubles({ 7, 8, 9 }));
    EXPECT_TRUE(proxies.encoders->getPoint(point));
    EXPECT_EQ(QStringLiteral("%1 %2 %3").arg(point.x).arg(point.y).arg(point.z), QStringLiteral("7 8 9"));
    EXPECT_TRUE(point.isDerivative) << "only the coordinates are filled";
}

TEST_F(ManagerRequests, NetProfilesGoAsTheirPersistentBytes)
{
    RecordingHost host(fastOptions());
    ServiceProxies proxies;
    host.setAnswer(NetProfilesMsg::SetProfiles, QByteArray::fromHex("01"));
    connect(host, proxies);
    TqnSD::AppNetProfileList list;
    TqnSD::AppNetProfileCifs profile;
    profile.setName(u"Office");
    profile.setHost(u"nas");
    profile.setLogin(u"user");
    profile.setPasswd(u"secret");
    profile.setShare(u"scans");
    ASSERT_GE(list.add(profile), 0);
    EXPECT_TRUE(Tqn::Ipc::setNetProfiles(list));
    QByteArray bytes;
    ASSERT_TRUE(list.toBytes(bytes));
    const Sent s = host.last(NetProfilesMsg::SetProfiles);
    EXPECT_EQ(s.payload, PayloadWriter().writeByteArray(bytes).take());
    EXPECT_EQ(s.blockSize, std::size_t(s.payload.size()));
}

} // namespace manager_requests_test
} // namespace
