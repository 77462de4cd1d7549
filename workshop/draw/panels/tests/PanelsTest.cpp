// The instruction bar, the tool buttons, the item details tool tip and the profile icon.

#include <gtest/gtest.h>

#include <QtCore/QPointer>
#include <QtCore/QTemporaryFile>
#include <QtGui/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include "base/text/ValueFormatter.h"
#include "workshop/draw/panels/InstructionBarWidget.h"
#include "workshop/draw/panels/ToolButtons.h"
#include "workshop/draw/panels/ToolbarButton.h"

namespace {
namespace panels_test {

using namespace DrawingModule;

// Checks the small widgets around the canvas and two functions that produce tool tip markup and a
// profile icon. Each test stands alone and builds its widgets on a parent declared first, so the
// children go before it. The button tests work in both directions: a click must trigger the
// action, and a change of the action must show on the button. No window is shown here, so
// visibility is read through isHidden(), which reports the widget's own state.
TEST(InstructionBar, HelpLinkOnlyForAnExistingFileAndInputWidgetsAreReplaced)
{
    QWidget canvas;
    InstructionBarWidget bar(&canvas);
    bar.showInstruction(
        InstructionBarWidget::Instruction, QStringLiteral("Draw line"), QString(), QStringLiteral("- Click."));
    EXPECT_TRUE(bar.helpLabel()->isHidden());
    // A path that names no file hides the link just as an empty path does.
    bar.showInstruction(
        InstructionBarWidget::Warning, QStringLiteral("T"), QStringLiteral("/no/such/help.html"), QStringLiteral("x"));
    EXPECT_TRUE(bar.helpLabel()->isHidden());
    QTemporaryFile page;
    // The temporary file exists on disk, and has its final name, once it is opened.
    ASSERT_TRUE(page.open());
    bar.showInstruction(InstructionBarWidget::Error, QStringLiteral("T"), page.fileName(), QStringLiteral("x"));
    EXPECT_FALSE(bar.helpLabel()->isHidden());
    EXPECT_TRUE(
        bar.helpLabel()->text().contains(QStringLiteral("<a href=\"") + page.fileName() + QStringLiteral("\">?</a>")));

    auto first = std::make_unique<QLineEdit>();
    // QPointer becomes null when its object is deleted, which shows whether the bar destroyed the
    // old input widget.
    QPointer<QLineEdit> firstWatch = first.get();
    // Ownership passes to the bar here; the test keeps just the watching pointer.
    bar.setInputWidget(std::move(first));
    EXPECT_EQ(bar.inputWidget(), firstWatch.data());
    bar.setInputWidget(std::make_unique<QLineEdit>());
    // The old widget is gone as soon as the call returns, without waiting for an event loop.
    EXPECT_TRUE(firstWatch.isNull());
    bar.setInputWidget(nullptr);
    EXPECT_EQ(bar.inputWidget(), nullptr);
}

TEST(InstructionBar, LongMessagesWrapAtThreeHundredPixelsAndGrowInHeight)
{
    QWidget canvas;
    InstructionBarWidget bar(&canvas);
    bar.showInstruction(0, QStringLiteral("T"), QString(), QStringLiteral("short"));
    // The height of a one-line message, measured with the same label and font, serves as the unit
    // for the check below.
    const int oneLine = bar.messageLabel()->minimumHeight();
    QString longText;
    // Forty words give 270 characters, against five in the first message.
    for (int i = 0; i < 40; ++i)
        longText += QStringLiteral("word%1 ").arg(i);
    bar.showInstruction(0, QStringLiteral("T"), QString(), longText);
    EXPECT_LE(bar.messageLabel()->minimumWidth(), InstructionBarWidget::kMaxTextWidth);
    EXPECT_GT(bar.messageLabel()->minimumHeight(), 2 * oneLine);
}

TEST(MenuToolButton, ShowsTheFirstActionUntilAnotherIsChosenAndTriggersTheCurrentOne)
{
    QWidget bar;
    MenuToolButton button(&bar);
    QAction a(QStringLiteral("a"));
    QAction b(QStringLiteral("b"));
    int aRuns = 0;
    int bRuns = 0;
    QObject::connect(&a, &QAction::triggered, [&] { ++aRuns; });
    QObject::connect(&b, &QAction::triggered, [&] { ++bRuns; });
    button.setCheckable(true);
    button.addMenuAction(&a);
    button.addMenuAction(&b);
    // The first action added becomes the current one without being triggered.
    EXPECT_EQ(button.currentAction(), &a);
    button.click();
    EXPECT_EQ(aRuns, 1);
    // Triggering b counts its first run, makes it current and checks the button. The click that
    // follows then runs b again, which gives 2, while a stays at 1.
    b.trigger();
    EXPECT_EQ(button.currentAction(), &b);
    EXPECT_TRUE(button.isChecked());
    button.click();
    EXPECT_EQ(bRuns, 2);
    // The call names the base class to get its plain size hint; the button asks for two pixels
    // more in each direction.
    EXPECT_EQ(button.minimumSizeHint(), button.QToolButton::sizeHint() + QSize(2, 2));
    ToolButtonMenuStyle style;
    EXPECT_EQ(style.pixelMetric(QStyle::PM_SmallIconSize), 32);
}

TEST(ToolbarButton, FollowsTheActionsStates)
{
    QWidget bar;
    QAction checkable(QStringLiteral("c"));
    checkable.setCheckable(true);
    checkable.setToolTip(QStringLiteral("tip"));
    // The states the action already has are taken over on construction, before any change is
    // signalled.
    ToolbarButton button(&bar, &checkable);
    EXPECT_TRUE(button.isCheckable());
    EXPECT_EQ(button.toolTip(), QStringLiteral("tip"));
    checkable.setChecked(true);
    EXPECT_TRUE(button.isChecked());
    checkable.setChecked(false);
    EXPECT_FALSE(button.isChecked());
    checkable.setVisible(false);
    EXPECT_TRUE(button.isHidden());
    checkable.setVisible(true);
    EXPECT_FALSE(button.isHidden());
    checkable.setEnabled(false);
    EXPECT_FALSE(button.isEnabled());

    QAction plain(QStringLiteral("p"));
    ToolbarButton other(&bar, &plain);
    // The button is made checkable by hand while its action is not.
    other.setCheckable(true);
    // A new text makes the action emit changed(), on which the button reads the states again; it
    // must not end up checked.
    plain.setText(QStringLiteral("q")); // a change
    EXPECT_FALSE(other.isChecked());
    int runs = 0;
    QObject::connect(&plain, &QAction::triggered, [&] { ++runs; });
    other.click();
    // One click runs the action exactly once, so the action's signals do not trigger it a second
    // time through the button.
    EXPECT_EQ(runs, 1);
}

Tqn::Property property(int32_t id, const char* text, bool visible)
{
    Tqn::Property p;
    p.fieldId = id;
    p.type = Tqn::PropertyType::Text;
    p.isVisible = visible;
    p.value = Tqn::makeTextValue(QString::fromUtf8(text));
    return p;
}

TEST(SketchToolTip, FrameNamesAndEscapedValues)
{
    // The name depends on the id alone, so field 7 appears as "F7" in the text.
    const PropertyNameFunction names = [](int32_t id, const Tqn::Property&) { return QStringLiteral("F%1").arg(id); };
    const QString bare = sketchToolTipText({}, {}, names, QString(), false);
    EXPECT_EQ(bare, QStringLiteral("<html><head/><body><dl></dl></body></html>"));
    // The last argument leaves out hidden properties, here 8. Property 9 is visible but has an
    // empty value and gets no row either.
    const QString text = sketchToolTipText("Sink <b>Deluxe</b>",
        { property(7, "a & b", true), property(8, "hidden", false), property(9, "", true) }, names,
        QStringLiteral("Cut<out>"), true);
    EXPECT_TRUE(text.contains(QStringLiteral("<b><u>Cut&lt;out&gt;</u></b>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<dd>Sink &lt;b&gt;Deluxe&lt;/b&gt;</dd>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<dt>F7:</dt><dd>a &amp; b</dd>")));
    EXPECT_FALSE(text.contains(QStringLiteral("F8")));
    EXPECT_FALSE(text.contains(QStringLiteral("F9")));
    // With the last argument false the same hidden property is listed.
    EXPECT_TRUE(sketchToolTipText({}, { property(8, "hidden", false) }, names, QString(), false)
                    .contains(QStringLiteral("F8")));
}

TEST(ProfileIcon, WithoutCurvesADiagonalWithCurvesASolidDrawing)
{
    Tqn::ProfileStyle dashed;
    dashed.lineWidth = 2;
    dashed.dashPattern = { 3.0, 3.0 };
    const QImage diagonal = profileIcon({}, QColor(0, 0, 255), dashed).toImage();
    EXPECT_EQ(diagonal.size(), QSize(32, 32));
    // The line runs from the bottom left to the top right, so the bottom right corner must stay
    // transparent.
    EXPECT_EQ(diagonal.pixelColor(29, 29).alpha(), 0);
    int inked = 0;
    // Samples 26 points along the diagonal, where x = i goes with y = 31 - i, and counts those
    // with clear ink. Between 6 and 23 must be inked: fewer means no line, more means no gaps.
    for (int i = 3; i < 29; ++i)
        inked += diagonal.pixelColor(i, 31 - i).alpha() > 100 ? 1 : 0;
    EXPECT_GT(inked, 5);
    EXPECT_LT(inked, 24); // dashed: gaps along the diagonal

    Tqn::CompositeCurve2D edge;
    edge.append(Tqn::VariantCurve2D::line({ 0, 0 }, { 10, 0 }));
    edge.append(Tqn::VariantCurve2D::line({ 10, 0 }, { 10, 10 }));
    // The colour has an alpha of just 40, yet the loop below looks for pixels with an alpha over
    // 200: the drawing must come out opaque.
    const QImage drawn = profileIcon({ edge }, QColor(255, 0, 0, 40), dashed).toImage();
    int opaqueRed = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QColor c = drawn.pixelColor(x, y);
            // The thresholds leave out the faint pixels at the edges of a smoothed line, and
            // counting over the whole image makes the check independent of where the curve lands.
            opaqueRed += (c.alpha() > 200 && c.red() > 200 && c.blue() < 60) ? 1 : 0;
        }
    }
    EXPECT_GT(opaqueRed, 20);
}

} // namespace panels_test
} // namespace
