/*
 * Gives each test a fresh device and takes it away afterwards. SetUp points the program's base
 * folders at the temporary directory before a test touches any file, then answers message boxes
 * through a hook that fills two lists. The path helpers work below the project folder. TearDown
 * removes the hook and resets the shared process state.
 */
#pragma once
// A device of the tests' own: a temporary project folder (with "new" and "inTransfer") and
// settings folder, clean settings, and every message box answered at once with its texts kept.

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include "core/ProcessState.h"
#include "kit/MsgBox.h"

#include <QtWidgets/QLabel>

namespace ProjectsTest {

class DeviceFolders : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_projects = m_dir.filePath(QStringLiteral("projects"));
        m_settingsDir = m_dir.filePath(QStringLiteral("settings"));
        ASSERT_TRUE(QDir().mkpath(m_projects));
        ASSERT_TRUE(QDir().mkpath(m_settingsDir));
        FieldCore::setDeviceBaseFolders({ [this] { return m_projects; }, [this] { return m_settingsDir; } });
        QSettings().clear();
        // Answering with Ok lets code that waits for the user run on in a test with nobody at the
        // screen.
        Kit::MsgBox::setExecHook([this](Kit::MsgBox& box) {
            titles << box.windowTitle();
            texts << box.textLabel->text();
            return int(Kit::MsgBox::Ok);
        });
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it has to go before the fixture does.
        Kit::MsgBox::setExecHook({});
        FieldCore::resetProcessState();
        QSettings().clear();
    }

    // A path below the project folder ("new/Smith/M1.tqn8").
    QString path(const QString& relative) const { return QDir(m_projects).filePath(relative); }
    void makeFolder(const QString& relative) const { ASSERT_TRUE(QDir().mkpath(path(relative))); }
    void touch(const QString& relative, const QByteArray& content = "x") const
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path(relative)).absolutePath()));
        QFile file(path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // The target is used as given; the link's own name alone is taken below the project folder.
    void link(const QString& target, const QString& relative) const
    {
        ASSERT_TRUE(QFile::link(target, path(relative))) << relative.toStdString();
    }
    bool exists(const QString& relative) const { return QFileInfo::exists(path(relative)); }

    QTemporaryDir m_dir;
    QString m_projects;
    QString m_settingsDir;
    // One entry per box, at the same index as in texts.
    QStringList titles;
    QStringList texts;
};

} // namespace ProjectsTest
