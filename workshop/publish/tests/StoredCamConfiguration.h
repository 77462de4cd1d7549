#pragma once
// A stored machine configuration for the publish tests' Intermac outputs.

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QString>

#include "formats/CamDxfConfiguration.h"
#include "workshop/explorer/ExplorerSettings.h"

namespace PublishTest {

// A stored machine configuration for the Intermac outputs, removed again at the end. The data
// folder is shared by the test processes that run side by side (the settings are not): the
// configuration is named after this process, so that no other process finds it.
class StoredCamConfiguration {
public:
    StoredCamConfiguration()
        : StoredCamConfiguration(named("Test machine"))
    {
    }
    explicit StoredCamConfiguration(const camdxf::Configuration& configuration)
    {
        ExplorerModule::ExplorerSettings().setCamDxfConfigName(
            QStringLiteral("Test machine %1").arg(QCoreApplication::applicationPid()));
        m_file = ExplorerModule::currentCamDxfConfigFile(true);
        saved = !m_file.filePath().isEmpty() && camdxf::writeConfigurationXml(configuration, m_file);
    }
    ~StoredCamConfiguration()
    {
        QFile::remove(m_file.absoluteFilePath());
        ExplorerModule::ExplorerSettings().setCamDxfConfigName(QString());
    }
    StoredCamConfiguration(const StoredCamConfiguration&) = delete;
    StoredCamConfiguration& operator=(const StoredCamConfiguration&) = delete;
    bool saved = false;

private:
    static camdxf::Configuration named(const char* name)
    {
        camdxf::Configuration configuration;
        configuration.name = name;
        return configuration;
    }
    QFileInfo m_file;
};

} // namespace PublishTest
