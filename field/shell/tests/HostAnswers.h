#pragma once
// What a device host answers the field window while it starts on the channel: a calibration
// with a serial number, no network profiles, the projects, settings and log below one folder, no
// pen selected, the program's entry 2 and its unit accepted.

#include "client/tests/RecordingHost.h"
#include "ipc/PayloadCodec.h"
#include "measurement/calibration/MsrCalib.h"

#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

namespace ShellTest {

inline void answerWindowStart(ClientTest::RecordingHost& host, const QTemporaryDir& dir)
{
    using namespace ClientTest::Messages;
    using Tqn::Ipc::PayloadWriter;
    TqnSD::MsrCalib calibration;
    calibration.setSerialNr(u"TQ-9");
    host.setAnswer(SettingsMsg::VncSupport, PayloadWriter().writeBool(false).take());
    host.setAnswer(SettingsMsg::EuDateFormat, PayloadWriter().writeBool(true).take());
    host.setAnswer(SettingsMsg::ScreenFlipped, PayloadWriter().writeBool(false).take());
    host.setAnswer(
        EncoderMsg::Calibration, PayloadWriter().writeBool(true).writeByteArray(calibration.toBytes()).take());
    host.setAnswer(NetProfilesMsg::Profiles, PayloadWriter().writeBool(false).writeByteArray({}).take());
    host.setAnswer(
        SettingsMsg::ProjectDir, PayloadWriter().writeString(dir.filePath(QStringLiteral("projects"))).take());
    host.setAnswer(
        SettingsMsg::SettingsDir, PayloadWriter().writeString(dir.filePath(QStringLiteral("settings"))).take());
    host.setAnswer(SettingsMsg::FlashScreen, PayloadWriter().writeBool(false).take());
    host.setAnswer(
        SettingsMsg::LogFilePath, PayloadWriter().writeString(dir.filePath(QStringLiteral("device.log"))).take());
    host.setAnswer(EncoderMsg::SelectedPen, PayloadWriter().writeI32(-1).take());
    host.setAnswer(ProgramListMsg::OwnEntry, PayloadWriter().writeI32(2).take());
    host.setAnswer(ProgramListMsg::SetUnit, PayloadWriter().writeBool(true).take());
}

} // namespace ShellTest
