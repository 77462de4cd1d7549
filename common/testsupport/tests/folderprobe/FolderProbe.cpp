// A test process in miniature: its folders set up as every test executable's main does, the
// places Qt gives for writing printed one a line, then it waits until its input closes, so that
// a test can run two of it side by side and compare what each was given while both live.

#include "testsupport/TestSupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    // As the field programs' test mains ask for it before their folder is made.
    QStandardPaths::setTestModeEnabled(true);
    const TqnTest::ProcessSettingsFolder folder;
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("TracelonTests"));
    const auto line
        = [](const char* name, const QString& path) { std::cout << name << '=' << path.toStdString() << '\n'; };
    line("AppData", QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    line("GenericData", QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    line("Cache", QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
    line("Config", QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
    line("Settings", QSettings().fileName());
    line("Folder", QString::fromStdString(folder.path().string()));
    std::cout << "ready" << std::endl;
    std::string rest;
    while (std::getline(std::cin, rest)) { }
    return 0;
}
