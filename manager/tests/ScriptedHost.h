/*
 * Connects real client proxies to a RecordingHost that replies with prepared payloads, so dialogs
 * run their normal request path without a device. SetUp loads default answers, starts recording
 * and then lets the client connect; a test replaces answers through the set functions and reads
 * the traffic back with sentOf. The small answer functions encode the payloads, whose field widths
 * and order must match what the client decodes. whenShown is independent of the host: it drives a
 * modal dialog from a timer while the test is blocked in the call that opened it.
 */
#pragma once
// A scripted host endpoint in the test process for the manager's dialogs: every answer is chosen
// by the test, every request and post is recorded. The settings store and the data folder are
// the test's own.

#include "manager/DefaultSettings.h"

#include "client/Proxies.h"
#include "client/ServiceProxies.h"
#include "client/tests/RecordingHost.h"
#include "ipc/PayloadCodec.h"
#include "kit/tests/KitTestSupport.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"

#include <gtest/gtest.h>

#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace ManagerTest {

using ClientTest::RecordingHost;
using namespace ClientTest::Messages;
using Tqn::Ipc::PayloadWriter;

// A table row prints as its name.
template <class Row>
requires requires(const Row& row)
{
    std::string(row.name);
}
// The constraint keeps this template to types whose name converts to a string. Row types in other
// namespaces need a using declaration for googletest to find it, and a plain PrintTo for a given
// row type takes precedence.
void PrintTo(const Row& row, std::ostream* os)
{
    *os << row.name;
}

inline QByteArray boolAnswer(bool v)
{
    return PayloadWriter().writeBool(v).take();
}
inline QByteArray intAnswer(int32_t v)
{
    return PayloadWriter().writeI32(v).take();
}
// 16 bits wide, for the battery levels, where intAnswer writes 32.
inline QByteArray levelAnswer(uint16_t v)
{
    return PayloadWriter().writeU16(v).take();
}

inline TqnSD::MsrCalib defaultCalib()
{
    TqnSD::MsrCalib calib;
    calib.setDefaults();
    return calib;
}

// Appends, so the new pen's index is count() - 1. This changes the given object alone; the host
// answers with it after setCalibration.
inline void addPen(TqnSD::MsrCalib& calib, const char16_t* name, double offset, uint16_t mask = 0)
{
    TqnSD::MsrPen pen(1.0, 0, offset, 0, 0, false, name, true, TqnSD::MsrPen::NoType);
    pen.setPropertyMask(mask);
    calib.penList().add(pen);
}

// Types into a field as the keypad does: the text changes and textEdited follows.
inline void type(QLineEdit* edit, const QString& text)
{
    // Qt's setText emits textChanged but not textEdited, so slots that listen for user edits need
    // the explicit signal.
    edit->setText(text);
    emit edit->textEdited(text);
}

class ScriptedHost : public ClientTest::ChannelFixture {
protected:
    void SetUp() override
    {
        ClientTest::ChannelFixture::SetUp();
        // Settings saved by an earlier test would otherwise carry over into this one.
        QSettings(Manager::settingsOrganisation(), Manager::settingsApplication()).clear();
        qputenv("XDG_DATA_HOME", m_data.path().toUtf8());
        m_host = std::make_unique<RecordingHost>(ClientTest::fastOptions());
        // Commands that succeed by default. The list mixes two enum types, so its element type is
        // spelled out; the next loop has one type and needs no help.
        for (Tqn::Ipc::MessageId id : std::initializer_list<Tqn::Ipc::MessageId> { Tqn::Ipc::EncoderMsg::SetConnected,
                 Tqn::Ipc::EncoderMsg::Reset, Tqn::Ipc::EncoderMsg::ClearFlags, Tqn::Ipc::EncoderMsg::ChooseLaser,
                 Tqn::Ipc::EncoderMsg::SelectPen, Tqn::Ipc::EncoderMsg::SetCalibration,
                 Tqn::Ipc::EncoderMsg::WriteCalibration, Tqn::Ipc::EncoderMsg::WriteFactoryCalibration,
                 Tqn::Ipc::PowerMsg::SetBatteryFull, Tqn::Ipc::PowerMsg::SetBatteryShutdown,
                 Tqn::Ipc::PowerMsg::SetBatteryWarn })
            m_host->setAnswer(id, boolAnswer(true));
        for (Tqn::Ipc::EncoderMsg id : { Tqn::Ipc::EncoderMsg::IsConnected, Tqn::Ipc::EncoderMsg::GravityReady })
            m_host->setAnswer(id, boolAnswer(false));
        m_host->setAnswer(Tqn::Ipc::EncoderMsg::DeviceFlags, intAnswer(0));
        m_host->setAnswer(Tqn::Ipc::EncoderMsg::SelectedPen, intAnswer(0));
        setBattery(1000, 800, 600);
        // Fills the converter values as well, through setReading.
        setReading(0, 0, 0, 0);
        setCalibration(defaultCalib());
        // Switched on before the client connects, so that requests made while the proxies are
        // built count too.
        m_host->recordAll();
        m_host->accept([&] { Tqn::Ipc::buildServiceProxies(*m_proxies, ClientTest::fastOptions()); });
    }
    void TearDown() override
    {
        // The client goes first, while its host still exists to talk to.
        m_proxies.reset();
        m_host.reset();
        qunsetenv("XDG_DATA_HOME");
        ClientTest::ChannelFixture::TearDown();
    }
    void setCalibration(const TqnSD::MsrCalib& calib)
    {
        // The bytes are a snapshot: later changes to calib reach the client only after another
        // call.
        m_host->setAnswer(
            Tqn::Ipc::EncoderMsg::Calibration, PayloadWriter().writeBool(true).writeByteArray(calib.toBytes()).take());
    }
    void setBattery(uint16_t full, uint16_t warn, uint16_t shutdown)
    {
        m_host->setAnswer(Tqn::Ipc::PowerMsg::BatteryFull, levelAnswer(full));
        m_host->setAnswer(Tqn::Ipc::PowerMsg::BatteryWarn, levelAnswer(warn));
        m_host->setAnswer(Tqn::Ipc::PowerMsg::BatteryShutdown, levelAnswer(shutdown));
    }
    void setReading(double radial, double azimuth, double elevation, double fromIndex, bool valid = true)
    {
        // The wire order is not the parameter order, and azimuth and elevation go out twice.
        // setReading(1, 2, 3, 4) writes true, 4, 2, 1, 3, 3, 2.
        m_host->setAnswer(Tqn::Ipc::EncoderMsg::Angles,
            PayloadWriter()
                .writeBool(valid)
                .writeDouble(fromIndex)
                .writeDouble(azimuth)
                .writeDouble(radial)
                .writeDouble(elevation)
                .writeDouble(elevation)
                .writeDouble(azimuth)
                .take());
        // Overwrites earlier converter values, so a test that wants its own calls
        // setConverterValues after setReading.
        setConverterValues({ 100, -100, 200, -200 });
    }
    void setConverterValues(std::array<int16_t, 4> adc)
    {
        PayloadWriter w;
        w.writeBool(true).writeDouble(0).writeDouble(0).writeDouble(0);
        for (int16_t v : adc)
            w.writeI16(v);
        m_host->setAnswer(Tqn::Ipc::EncoderMsg::PointAndAdc, w.take());
    }
    // The ids of interest that the client sent, in order.
    std::vector<int> sentOf(std::initializer_list<int> ids)
    {
        // Order and repeats are kept: with 5, 7, 5, 9 sent, asking for 5 and 9 gives 5, 5, 9.
        std::vector<int> out;
        for (const ClientTest::Sent& s : m_host->sent()) {
            if (std::find(ids.begin(), ids.end(), int(s.id)) != ids.end())
                out.push_back(s.id);
        }
        return out;
    }
    QTemporaryDir m_data;
    std::unique_ptr<RecordingHost> m_host;
    std::unique_ptr<Tqn::Ipc::ServiceProxies> m_proxies = std::make_unique<Tqn::Ipc::ServiceProxies>();
};

// Acts on the first modal dialog of type T once it shows.
template <class T> std::unique_ptr<QTimer> whenShown(std::function<void(T&)> action)
{
    // The caller must hold the returned timer until the dialog has been handled; destroying it
    // ends the watch.
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(10);
    QObject::connect(timer.get(), &QTimer::timeout, [t = timer.get(), action] {
        // The cast gives null for no modal widget or one of another type, and the timer then keeps
        // polling.
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            // Stopped before the action, which may run the event loop itself: a further tick would
            // start the action again inside itself.
            t->stop();
            action(*dialog);
        }
    });
    timer->start();
    return timer;
}

} // namespace ManagerTest
