/*
 * Hands the command line to runWidgetTests() and exits with its result.
 */
#include "testsupport/WidgetTestMain.h"

int main(int argc, char** argv)
{
    return TqnTest::runWidgetTests(argc, argv);
}
