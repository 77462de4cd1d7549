/*
 * The preview frame is driven through its public methods and real Qt events, and what it shows is
 * judged from grabbed images and their colours. A frame shows a slab, a pixmap or nothing, and
 * setting one of the two replaces the other. The fullscreen tests go one step further: the view is
 * a modal dialog that blocks its caller, so an answer is registered with whenModal first, then the
 * view is opened, and the answer inspects and closes it. Only after that does the test go on and
 * check that the answer has run.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtGui/QPixmap>
#include <QtGui/QResizeEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLayout>
#include <QtWidgets/QToolButton>

#include "SlabSamples.h"
#include "testsupport/ModalAnswer.h"
#include "workshop/nesting/model/Slab.h"
#include "workshop/slabs/SlabPreview.h"

namespace {

using SlabInventoryModule::SlabPreviewFrame;
using SlabTest::sameColour;

using SlabTest::kRed;
using SlabTest::kWhite;
const QColor kGreen = SlabTest::kBackground;

// Finds the button by its type, so the test needs no access to the frame's members. Null if there
// is none.
QToolButton* fullscreenButton(SlabPreviewFrame& frame)
{
    return frame.findChild<QToolButton*>();
}

QPixmap redPixmap(int width, int height)
{
    QPixmap pixmap(width, height);
    pixmap.fill(kRed);
    return pixmap;
}

// grab() renders the widget at once, even if it was never shown. The middle is taken from the
// image's own size, which may exceed the widget's on a scaled screen.
QColor centre(QWidget* widget)
{
    const QImage image = widget->grab().toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// Pixels of the middle row in the dark of the hint's plate.
int darkPixelsOfTheMiddleRow(QWidget* widget)
{
    const QImage image = widget->grab().toImage();
    int n = 0;
    for (int x = 0; x < image.width(); ++x)
        n += image.pixelColor(x, image.height() / 2).lightness() < 120 ? 1 : 0;
    return n;
}

TEST(SlabPreviewFrame, StartsWithAHiddenFullscreenButton)
{
    SlabPreviewFrame frame;
    QToolButton* button = fullscreenButton(frame);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isHidden());
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(button->whatsThis(), QStringLiteral("Show the preview of the slab in fullscreen."));
    EXPECT_TRUE(button->autoRaise());
    EXPECT_FALSE(button->icon().isNull()) << "the picture is built into the library";
    ASSERT_NE(frame.layout(), nullptr);
    EXPECT_EQ(frame.layout()->itemAt(0)->alignment(), Qt::AlignRight | Qt::AlignTop);
    frame.setFullscreenButtonVisible(true);
    // The frame itself isn't shown, so isVisible() would still be false here; isHidden() tells
    // what was asked for the button alone.
    EXPECT_FALSE(button->isHidden());
    EXPECT_EQ(frame.slab(), nullptr);
    EXPECT_TRUE(frame.pixmap().isNull());
}

// The minimum width follows the new height as height * 3 / 2 in whole numbers, capped at 300: 120
// gives 180, 121 gives 181, and 500 would give 750 and is cut to 300.
struct ResizeCase {
    std::string name;
    int oldHeight;
    int newHeight;
    int minimumWidth;
};

class PreviewShape : public ::testing::TestWithParam<ResizeCase> { };

TEST_P(PreviewShape, KeepsThreeToTwoUpToTheThumbnailsSize)
{
    const ResizeCase& c = GetParam();
    SlabPreviewFrame frame;
    // No height in the table leads to 7, so finding it afterwards proves that the width was left
    // alone.
    frame.setMinimumWidth(7);
    // The event is made by hand and delivered directly, so old and new height can be chosen freely
    // without a real resize. sendEvent doesn't take ownership, which allows an event on the stack.
    QResizeEvent event(QSize(400, c.newHeight), QSize(400, c.oldHeight));
    QApplication::sendEvent(&frame, &event);
    EXPECT_EQ(frame.minimumWidth(), c.minimumWidth);
}

INSTANTIATE_TEST_SUITE_P(SlabPreviewFrame, PreviewShape,
    ::testing::Values(ResizeCase { "height120", 100, 120, 180 }, ResizeCase { "height500IsCapped", 100, 500, 300 },
        ResizeCase { "heightOfTheThumbnail", 100, 200, 300 }, ResizeCase { "oddHeightRoundsDown", 100, 121, 181 },
        ResizeCase { "sameHeightChangesNothing", 120, 120, 7 }, ResizeCase { "noHeightChangesNothing", 120, 0, 7 }),
    [](const ::testing::TestParamInfo<ResizeCase>& row) { return row.param.name; });

TEST(SlabPreviewFrame, PaintsTheSlabOrThePictureOrNothingOfItsOwn)
{
    // The frame is given this slab's address, so the slab is declared first and outlives it.
    const Tqn::Slab slab = SlabTest::plainSlab(0, 0, 300, 200);
    SlabPreviewFrame frame;
    frame.resize(300, 200);
    QPalette palette = frame.palette();
    // Green shows through where the frame paints nothing of its own, which tells an empty frame
    // from one that paints white.
    palette.setColor(QPalette::Window, kGreen);
    frame.setPalette(palette);
    frame.setAutoFillBackground(true);

    EXPECT_TRUE(sameColour(centre(&frame), kGreen, 0)) << "nothing shown";

    // Much smaller than the frame of 300 x 200, so the point (2, 2) lies in the border around the
    // picture.
    frame.setPixmap(redPixmap(100, 50));
    EXPECT_TRUE(sameColour(centre(&frame), kRed, 0)) << "the picture";
    EXPECT_TRUE(sameColour(frame.grab().toImage().pixelColor(2, 2), kWhite, 0)) << "white around the picture";

    frame.setSlab(&slab);
    EXPECT_TRUE(frame.pixmap().isNull());
    EXPECT_TRUE(sameColour(centre(&frame), kWhite, 0)) << "the slab";
    EXPECT_TRUE(sameColour(frame.grab().toImage().pixelColor(2, 2), kWhite, 0)) << "white around the slab";

    // The other direction: a picture set after a slab must drop the slab.
    frame.setPixmap(redPixmap(100, 50));
    EXPECT_EQ(frame.slab(), nullptr);
    EXPECT_TRUE(sameColour(centre(&frame), kRed, 0));

    frame.setPixmap(QPixmap());
    EXPECT_TRUE(sameColour(centre(&frame), kGreen, 0)) << "an empty picture is nothing";
}

// What the slab source returns. None installs no source at all, while Blank installs one whose
// slab has neither an id nor a material.
enum class Source { None, WithId, WithMaterial, Blank };

struct FullscreenCase {
    std::string name;
    bool frameHasSlab;
    Source source;
    QColor centre;
    int sourceCalls;
};

class FullscreenView : public ::testing::TestWithParam<FullscreenCase> { };

TEST_P(FullscreenView, ShowsTheSlabOrThePictureUntilAClick)
{
    const FullscreenCase& c = GetParam();
    // The frame's own slab is a picture-less slab: white in the middle.
    const Tqn::Slab ownSlab = SlabTest::plainSlab(0, 0, 300, 200);
    SlabPreviewFrame frame;
    // Red marks the picture and white the slab, so the colour in the middle tells which of them
    // the view has chosen. In the cases with a slab of its own, setSlab then drops this picture.
    frame.setPixmap(redPixmap(40, 20));
    if (c.frameHasSlab)
        frame.setSlab(&ownSlab);
    int calls = 0;
    if (c.source != Source::None) {
        // Counts its calls, since a frame that has its own slab must not ask the source.
        frame.setSlabSource([&calls, kind = c.source] {
            ++calls;
            Tqn::Slab slab = SlabTest::plainSlab(0, 0, 300, 200);
            if (kind == Source::WithId)
                slab.id.item = 5;
            else if (kind == Source::WithMaterial)
                slab.materialId.item = 3;
            return slab;
        });
    }
    bool answered = false;
    // Has to be registered before onFullscreen, which returns only after the dialog has closed.
    TqnTest::whenModal<QDialog>([&](QDialog* dialog) {
        answered = true;
        EXPECT_TRUE(dialog->isFullScreen());
        EXPECT_EQ(dialog->parentWidget(), &frame);
        // The hint covers the middle while it lasts.
        if (auto* timer = dialog->findChild<QTimer*>())
            timer->stop();
        const QColor seen = centre(dialog);
        EXPECT_TRUE(sameColour(seen, c.centre, 0)) << "seen " << seen.name().toStdString();
        // A left click in a corner is enough to close the view, and it counts as accepted.
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
    });
    frame.onFullscreen();
    EXPECT_TRUE(answered);
    EXPECT_EQ(calls, c.sourceCalls);
}

// An id or a material alone makes the sourced slab worth showing. With neither, the source is
// asked once and the picture stays.
INSTANTIATE_TEST_SUITE_P(SlabPreviewFrame, FullscreenView,
    ::testing::Values(FullscreenCase { "pictureWithoutSource", false, Source::None, kRed, 0 },
        FullscreenCase { "sourcedSlabWithAnId", false, Source::WithId, kWhite, 1 },
        FullscreenCase { "sourcedSlabWithAMaterial", false, Source::WithMaterial, kWhite, 1 },
        FullscreenCase { "sourcedSlabWithNeitherLeavesThePicture", false, Source::Blank, kRed, 1 },
        FullscreenCase { "ownSlabAsksNoSource", true, Source::WithId, kWhite, 0 }),
    [](const ::testing::TestParamInfo<FullscreenCase>& row) { return row.param.name; });

TEST(SlabPreviewFrame, FullscreenHintLastsWhileItsTimerRunsAndEscapeCloses)
{
    SlabPreviewFrame frame;
    bool answered = false;
    TqnTest::whenModal<QDialog>([&](QDialog* dialog) {
        answered = true;
        auto* timer = dialog->findChild<QTimer*>();
        // A plain ASSERT would only leave this function, and the open dialog would keep
        // onFullscreen waiting. So the failure is recorded and the dialog closed by hand.
        if (timer == nullptr) {
            ADD_FAILURE() << "the view has no timer for its hint";
            dialog->reject();
            return;
        }
        EXPECT_TRUE(timer->isSingleShot());
        EXPECT_EQ(timer->interval(), 3000);
        EXPECT_TRUE(timer->isActive());
        EXPECT_GT(darkPixelsOfTheMiddleRow(dialog), 20) << "the hint shows at first";
        // Stopping the timer stands for its running out and spares the test three seconds. The
        // hint is drawn only while the timer is active.
        timer->stop();
        EXPECT_EQ(darkPixelsOfTheMiddleRow(dialog), 0) << "and is gone once the timer has run";
        QTest::keyClick(dialog, Qt::Key_Escape);
        // Escape closes the view as rejected, where a click accepts it.
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
    });
    frame.onFullscreen();
    EXPECT_TRUE(answered);
}

TEST(SlabPreviewFrame, ButtonOpensTheFullscreenView)
{
    SlabPreviewFrame frame;
    frame.resize(300, 200);
    frame.setFullscreenButtonVisible(true);
    // The click goes to the button's middle, so the frame must be on screen and laid out first.
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    bool answered = false;
    TqnTest::whenModal<QDialog>([&](QDialog* dialog) {
        answered = true;
        dialog->accept();
    });
    QTest::mouseClick(fullscreenButton(frame), Qt::LeftButton);
    // The click returns after the view has closed, so the flag can be read right away.
    EXPECT_TRUE(answered);
}

} // namespace
