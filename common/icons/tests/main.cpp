/*
 * Runs GoogleTest under a QGuiApplication, setting an offscreen default first because its
 * constructor reads the variable.
 */
#include <gtest/gtest.h>

#include <QtGui/QGuiApplication>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
