#pragma once
// A field window as the templater uses it on the simulated arm: the real device host with the
// test process as its client, the window's settings cleared, its device folders in a temporary
// folder of the test's own, every message box answered Ok unless the test answers them itself;
// all of it put back afterwards.

#include "shell/Tracelon8_3D.h"

#include "core/ProcessState.h"
#include "kit/MsgBox.h"
#include "kit/tests/KitHostSupport.h"

#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>

#include <memory>

namespace ShellTest {

class ArmWindowFixture : public KitTest::RealHost {
protected:
    void SetUp() override
    {
        KitTest::RealHost::SetUp();
        QSettings().clear();
        QSettings().setValue(QStringLiteral("ShowDisclaimer"), false);
        FieldCore::setDeviceBaseFolders({ [this] { return m_folders.filePath(QStringLiteral("projects")); },
            [this] { return m_folders.filePath(QStringLiteral("settings")); } });
        Kit::MsgBox::setExecHook([](Kit::MsgBox&) { return int(Kit::MsgBox::Ok); });
    }
    void TearDown() override
    {
        m_window.reset();
        Kit::MsgBox::setExecHook({});
        FieldCore::resetProcessState();
        QSettings().clear();
        // As the test program keeps it for every test.
        QSettings().setValue(QStringLiteral("ShowDisclaimer"), false);
        KitTest::RealHost::TearDown();
    }

    QTemporaryDir m_folders;
    std::unique_ptr<FieldShell::Tracelon8_3D> m_window;
};

} // namespace ShellTest
