#include <opencv2/core/utility.hpp>

#include "basegui/ImageLimits.h"
#include "testsupport/WidgetTestMain.h"

int main(int argc, char** argv)
{
    // OpenCV's worker threads outlive the tests; the leak checker's tracer, which stops every
    // thread at exit, crashes on them. The pictures are small, so one thread costs nothing here.
    cv::setNumThreads(1);
    // As the workshop program sets it at its start.
    Tqn::setImageAllocationLimit();
    return TqnTest::runWidgetTests(argc, argv);
}
