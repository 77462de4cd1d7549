#pragma once
// The one QApplication of the widgets' benchmark executable, made by whichever benchmark runs
// first: a second one would be refused by Qt.

#include <QtWidgets/QApplication>

namespace WidgetsBench {

inline QApplication& application()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "bench_widgets";
    static char* argv[] = { name, nullptr };
    // Never destroyed: at exit Qt SQL's own globals may already be gone when the application
    // object would run its post routines.
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

} // namespace WidgetsBench
