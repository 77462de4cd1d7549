#pragma once
// The process's settings kept before a test and put back after it: the suite runs with settings
// of its own (the end-user agreement is not asked) that a test must not take away. The keys a
// test reads are removed for it.

#include <QtCore/QSettings>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <initializer_list>
#include <map>

namespace ShellTest {

class SettingsSnapshot {
public:
    explicit SettingsSnapshot(std::initializer_list<const char*> cleared)
    {
        QSettings settings;
        for (const QString& key : settings.allKeys())
            m_values[key] = settings.value(key);
        for (const char* key : cleared)
            settings.remove(QLatin1String(key));
    }
    ~SettingsSnapshot()
    {
        QSettings settings;
        settings.clear();
        for (const auto& [key, value] : m_values)
            settings.setValue(key, value);
    }
    SettingsSnapshot(const SettingsSnapshot&) = delete;
    SettingsSnapshot& operator=(const SettingsSnapshot&) = delete;

private:
    std::map<QString, QVariant> m_values;
};

// What the new-measurement screen reads and writes.
inline constexpr std::initializer_list<const char*> kNewMeasurementKeys
    = { "LastProject", "LastFile", "LastUsedProject", "LastUsedFile", "LastMsrMode", "ProjectionMode", "ClosePoly",
          "NewFilePointerCompesation", "NewFilePlaneOffset", "AlongYAxis" };

} // namespace ShellTest
