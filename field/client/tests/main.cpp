#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>

// Queued signals of the proxies need an event loop in the test's main thread.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
