#include "testsupport/WidgetTestMain.h"

// The reports paint pictures and fonts, which need the application before any test runs.
int main(int argc, char** argv)
{
    return TqnTest::runWidgetTests(argc, argv);
}
