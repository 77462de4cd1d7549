#pragma once
// One QApplication for every benchmark of the tools' executable, made on first use.

#include <QtWidgets/QApplication>

namespace DrawToolsBench {

inline void ensureApplication()
{
    static int argc = 1;
    static char name[] = "bench_drawtools";
    static char* argv[] = { name, nullptr };
    if (QApplication::instance() != nullptr)
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: from an exit handler its destructor would run after Qt's own statics
    // (the font cache's thread storage) are gone, and crash.
    static QApplication* app = new QApplication(argc, argv);
    static_cast<void>(app);
}

} // namespace DrawToolsBench
