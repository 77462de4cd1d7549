#pragma once
// The application object the library's fuzz targets paint and decode pictures under: made
// once, on the offscreen platform unless one is named, and never torn down.

#include <QtGui/QGuiApplication>

namespace LibraryFuzz {

inline void ensureApplication()
{
    static int argc = 1;
    static char name[] = "fuzz_workshoplibrary";
    static char* argv[] = { name, nullptr };
    if (QGuiApplication::instance() != nullptr)
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(argc, argv);
}

} // namespace LibraryFuzz
