// The door page's static operations, which other screens use without a page or a device.

#include "measuring/MsrDoorFrame.h"

#include "base/Exceptions.h"
#include "measurement/calibration/MsrPen.h"

#include <gtest/gtest.h>

#include <string>

namespace {
namespace msr_door_frame_test {

using FieldMeasuring::MsrDoorFrame;

// Runs f and gives back the what() text of the std::exception it threw, or an empty string when it
// returns normally. The callers search the text for a function name, so an f that throws nothing
// ends in npos and fails the expectation. An exception of another kind is not caught here and
// fails the test by itself.
template <class F> std::string thrownText(F f)
{
    try {
        f();
    }
    catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

TEST(MsrDoorFrameStatics, DoorPicturesBySide)
{
    EXPECT_EQ(MsrDoorFrame::getImageFromHingeSide(0), QStringLiteral(":/images/DoorSingleHngLeft.png"));
    EXPECT_EQ(MsrDoorFrame::getImageFromHingeSide(1), QStringLiteral(":/images/DoorSingleHngRight.png"));
    // A side of 7 gives the right hinge picture just as 1 does, while 2 throws below, so the
    // accepted sides are neither a plain 0 or 1 nor a closed range.
    EXPECT_EQ(MsrDoorFrame::getImageFromHingeSide(7), QStringLiteral(":/images/DoorSingleHngRight.png"));
    EXPECT_EQ(MsrDoorFrame::getImageFromActiveSide(0), QStringLiteral(":/images/DoorDoubleActiveLeft.png"));
    EXPECT_EQ(MsrDoorFrame::getImageFromActiveSide(1), QStringLiteral(":/images/DoorDoubleActiveRight.png"));
    EXPECT_NE(
        thrownText([] { (void)MsrDoorFrame::getImageFromHingeSide(2); }).find("MsrDoorFrame::getImageFromHingeSide"),
        std::string::npos);
    EXPECT_NE(
        thrownText([] { (void)MsrDoorFrame::getImageFromActiveSide(2); }).find("MsrDoorFrame::getImageFromActiveSide"),
        std::string::npos);
    EXPECT_THROW((void)MsrDoorFrame::getImageFromHingeSide(2), Ulv::IllegalArgumentException);
}

TEST(MsrDoorFrameStatics, WithoutServicesTheCalibrationIsANullPointer)
{
    // The message has to name the static function that was called, which tells the two apart
    // although both fail on the same null services pointer.
    EXPECT_NE(thrownText([] { (void)MsrDoorFrame::getSerialNr(nullptr); }).find("MsrDoorFrame::getSerialNr"),
        std::string::npos);
    EXPECT_NE(
        thrownText([] { (void)MsrDoorFrame::getPenLst(nullptr); }).find("MsrDoorFrame::getPenLst"), std::string::npos);
    EXPECT_THROW((void)MsrDoorFrame::getPenLst(nullptr), Ulv::NullPointerException);
}

TEST(MsrDoorFrameStatics, OnlyAPenOfTheIptTypeCannotMeasureADoor)
{
    for (int32_t type : { TqnSD::MsrPen::Pointer, TqnSD::MsrPen::Scanner, TqnSD::MsrPen::Toucher,
             TqnSD::MsrPen::SmartPen, TqnSD::MsrPen::Laser, TqnSD::MsrPen::Ipt }) {
        TqnSD::MsrPen pen(1.0, 80, 335, 0, 0, true, u"Probe B", true, type);
        // Set again after construction, so the tested type does not hang on what the constructor
        // does with its last argument.
        pen.setType(type);
        const QString text = MsrDoorFrame::penIncompatibleText(pen);
        // An empty text is the answer for a usable pen. The full sentence is compared, so the
        // pen's name must be filled in between the quotes.
        if (type == TqnSD::MsrPen::Ipt)
            EXPECT_EQ(text, QStringLiteral("Pen 'Probe B' cannot be used to measure a door."));
        else
            EXPECT_TRUE(text.isEmpty()) << type;
    }
}

TEST(MsrDoorFrameStatics, AMissingFileReadsAsNoOpening)
{
    // The folder is missing as well as the file. Both readers answer with a null pointer and not
    // with an exception, so callers have to test the result.
    EXPECT_EQ(MsrDoorFrame::readOpeningFile(QStringLiteral("/nonexistent/Job/Front.tqno")), nullptr);
    EXPECT_EQ(MsrDoorFrame::readOpeningModel(QStringLiteral("/nonexistent/Job/Front.tqno")), nullptr);
}

} // namespace msr_door_frame_test
} // namespace
