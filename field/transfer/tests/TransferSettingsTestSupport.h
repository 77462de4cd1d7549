#pragma once
// The transfer settings pages under test: a settings folder of the test's own (served as the
// device's), no stored settings, and message boxes answered from a list.

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTranslator>

#include <deque>
#include <string>
#include <vector>

#include "base/text/Units.h"
#include "core/ProcessState.h"
#include "kit/MsgBox.h"

namespace TransferSettingsTest {

// Answers each box with the next code of the list (the first button once it is used up) and
// keeps what the boxes said.
class Answers {
public:
    explicit Answers(std::deque<int> codes = {})
        : m_codes(std::move(codes))
    {
        Kit::MsgBox::setExecHook([this](Kit::MsgBox& box) {
            titles.push_back(box.windowTitle().toStdString());
            texts.push_back(box.textLabel->text().toStdString());
            if (m_codes.empty())
                return box.buttonCodes[0];
            const int code = m_codes.front();
            m_codes.pop_front();
            return code;
        });
    }
    ~Answers() { Kit::MsgBox::setExecHook({}); }
    Answers(const Answers&) = delete;
    Answers& operator=(const Answers&) = delete;

    std::vector<std::string> titles;
    std::vector<std::string> texts;

private:
    std::deque<int> m_codes;
};

// Puts every text of the given contexts in brackets, so that a test sees what was translated
// again.
class BracketTranslator : public QTranslator {
public:
    explicit BracketTranslator(std::vector<std::string> contexts)
        : m_contexts(std::move(contexts))
    {
    }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        for (const std::string& c : m_contexts) {
            if (c == context)
                return QLatin1Char('[') + QString::fromUtf8(source) + QLatin1Char(']');
        }
        return QString();
    }
    bool isEmpty() const override { return false; }

private:
    std::vector<std::string> m_contexts;
};

// The length unit of the program for one scope.
class UnitGuard {
public:
    explicit UnitGuard(int unit)
        : m_before(Tqn::currentUnitIndex())
    {
        Tqn::setCurrentUnitIndex(unit);
    }
    ~UnitGuard() { Tqn::setCurrentUnitIndex(m_before); }
    UnitGuard(const UnitGuard&) = delete;
    UnitGuard& operator=(const UnitGuard&) = delete;

private:
    int m_before;
};

class SettingsFolder : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_settings = m_dir.filePath(QStringLiteral("settings"));
        QDir().mkpath(m_settings);
        FieldCore::setDeviceBaseFolders({ [this] { return m_dir.path(); }, [this] { return m_settings; } });
        QSettings().clear();
    }
    void TearDown() override
    {
        FieldCore::resetProcessState();
        QSettings().clear();
    }
    QString profiles() const { return m_settings + QStringLiteral("/profiles"); }
    QString camDxf() const { return m_settings + QStringLiteral("/camDxfConfig"); }
    QString outside(const QString& name) const { return m_dir.filePath(name); }
    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(bytes);
    }

    QTemporaryDir m_dir;
    QString m_settings;
};

} // namespace TransferSettingsTest
