/*
 * Edits drawn dimensions in place through simulated key, mouse and focus events and checks what
 * comes out. A test adds dimensions to an InputDimensionSet, paints so that the labels get their
 * rectangles, presses on a label to open an edit, and types. The outcome arrives on two paths: the
 * value through the dimension's apply(), which records it in a shared Applied list, and the end of
 * the edit through the set's done callback, which raises a counter. Closed edits are deleted from
 * the event queue, and a cancel by focus loss runs there too, so such tests call settle() before
 * their last checks.
 */
#include <gtest/gtest.h>

#include <QtGui/QFocusEvent>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QTest>

#include <numbers>
#include <stdexcept>

#include "WorkshopWidgetsTestSupport.h"
#include "base/Numbers.h"
#include "base/text/HostSettings.h"
#include "sketch/Dimension.h"
#include "testsupport/TestSupport.h"
#include "workshop/widgets/InputDimension.h"

using namespace Tqn;
using namespace TqnWorkshopTest;

namespace {
namespace input_dimension_test {

// Keeps the values in call order, so a missing call, a repeated call and a wrong value can be told
// apart. Several dimensions may write to the same list.
struct Applied {
    std::vector<double> values;
};

// A horizontal length from the origin, shown above the line.
class LengthDimension : public InputDimension {
public:
    // Both references must outlive the dimension: apply() writes through them and annotation()
    // reads the length anew at each call. A larger y lifts the whole dimension, which keeps the
    // labels of two of them apart.
    LengthDimension(double& length, Applied& applied, double y = 0.0)
        : m_length(length)
        , m_applied(applied)
        , m_y(y)
    {
    }
    std::optional<SketchFeature> annotation(const SketchPainter&) const override
    {
        // Without an annotation the next paint leaves the label with no valid rectangle, so it
        // cannot be hit.
        if (!shown)
            return std::nullopt;
        // For length 100 at y = 0 the label position is (50, 10) and the measured points are (0,
        // 0) and (100, 0).
        return SketchFeature(
            layoutLinearDimension({ m_length / 2, m_y + 10 }, {}, { 0, m_y }, { m_length, m_y }, { 1, 0 }));
    }
    void apply(double v) override
    {
        // Storing the length as well makes the next paint lay the dimension out at its new size,
        // as when typing 2 inches turns 100 into 50.8.
        m_applied.values.push_back(v);
        m_length = v;
    }
    bool shown = true;

private:
    double& m_length;
    Applied& m_applied;
    double m_y;
};

// A fixed angle at the origin between (40, 0) and (0, 40), so its value is pi / 2. Its apply()
// only records: whatever is typed, the drawn angle stays the same.
class RightAngle : public InputDimension {
public:
    explicit RightAngle(Applied& applied)
        : m_applied(applied)
    {
    }
    std::optional<SketchFeature> annotation(const SketchPainter&) const override
    {
        return SketchFeature(layoutAngleDimension({ 20, 20 }, {}, { 0, 0 }, { 40, 0 }, { 0, 0 }, { 0, 40 }, {}, false));
    }
    void apply(double v) override { m_applied.values.push_back(v); }

private:
    Applied& m_applied;
};

struct InlineInput : ::testing::Test {
    void SetUp() override
    {
        // The unit system is not held by the set but shared by all tests, so it is put to
        // millimetres here and again in TearDown. A row in inches would otherwise change how later
        // tests read typed numbers.
        useUnitSystem(0);
        view.resize(600, 400);
        view.show();
        // A fatal failure in SetUp keeps gtest from running the test body, so no test presses in a
        // window that did not appear.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    void TearDown() override { useUnitSystem(0); }

    void paint()
    {
        QImage image(view.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        // The six numbers take a sketch point to the pixel (2x + 50, 300 - 2y), two pixels to the
        // unit with y pointing up. A length of 100 thus spans x = 50 to 250, with its label near
        // (150, 280).
        set.paint(p, { 2, 0, 50, 0, -2, 300 });
        lastImage = image;
    }
    // Paints first, so the rectangle fits the present length and unit, then presses on its centre.
    // The checks are EXPECTs because gtest's ASSERT macros need a function that returns void;
    // callers therefore assert on the returned pointer before using it.
    InputDimensionEdit* openOn(size_t index)
    {
        paint();
        const QRect r = set.dimensions().at(index)->labelRect;
        EXPECT_TRUE(r.isValid());
        EXPECT_TRUE(set.mousePress(r.center()));
        return set.currentEdit();
    }
    void settle()
    {
        // More than one round, so that events posted while others are handled get their turn too.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        // A plain processEvents() outside an event loop does not carry out deleteLater(), so those
        // events are sent by hand. Without this a QPointer to a closed edit would not turn null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The order of the members matters. They are destroyed from the last to the first, so the set
    // goes before the lengths and the list its dimensions refer to, and before the view that is
    // the parent of an open edit.
    QWidget view;
    int done = 0;
    Applied applied;
    double length = 100.0;
    double second = 40.0;
    InputDimensionSet set { &view, [this] { ++done; } };
    QImage lastImage;
};

struct StartRow {
    const char* name;
    int unitSystem;
    double length; // millimetres
    const char* text; // what the edit opens on; empty: any text that gives the value back
};

// gtest finds this function by its name and shows the row's name in a failure instead of the bytes
// of the struct.
void PrintTo(const StartRow& row, std::ostream* os)
{
    *os << row.name;
}

class EditStart : public InlineInput, public ::testing::WithParamInterface<StartRow> { };

// The edit opens on the value with the decimals it needs: a zero offset reads "0", not a row of
// zeros wider than the edit, and Return on the text as it opened applies the value unchanged.
TEST_P(EditStart, ShowsTheValueWithTheDecimalsItNeeds)
{
    // Must precede openOn(), because the edit writes its opening text in the unit system of that
    // moment.
    useUnitSystem(GetParam().unitSystem);
    length = GetParam().length;
    set.add(std::make_unique<LengthDimension>(length, applied));
    InputDimensionEdit* edit = openOn(0);
    ASSERT_TRUE(edit);
    // A value that needs every digit to come back exactly keeps them; the others read in full.
    if (*GetParam().text != '\0') {
        EXPECT_EQ(edit->text().toStdString(), GetParam().text);
        EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->text()), edit->contentsRect().width());
    }
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_EQ(applied.values.size(), 1u);
    // Exact on purpose: "33.3" read back would give 33.3 and not 100.0 / 3.0, so Return on an
    // untouched text has to hand back the starting value itself.
    EXPECT_TRUE(Ulv::exactlyEqual(applied.values[0], GetParam().length))
        << applied.values[0] << " for " << GetParam().length;
}

// In inches 50.8 / 25.4 = 2, and 2347.826086956522 / 25.4 = 92.4341, shown as 92.434. As a
// fraction, 0.4341 is 6.95 sixteenths, which rounds to 7/16.
INSTANTIATE_TEST_SUITE_P(Rows, EditStart,
    ::testing::Values(StartRow { "zeroOffset", 0, 0.0, "0" }, StartRow { "whole", 0, 100.0, "100" },
        StartRow { "half", 0, 12.5, "12.5" }, StartRow { "tenth", 0, 0.1, "0.1" },
        // Opened as its label reads, not with the sixteen digits that give it back exactly.
        StartRow { "third", 0, 100.0 / 3.0, "33.3" }, StartRow { "stretchedLength", 0, 2347.826086956522, "2347.8" },
        StartRow { "twoInches", 1, 50.8, "2" }, StartRow { "zeroInInches", 1, 0.0, "0" },
        StartRow { "inchesToTheirThreeDecimals", 1, 2347.826086956522, "92.434" },
        StartRow { "fractionalInches", 2, 2347.826086956522, "92 7/16" }),
    [](const auto& row) { return std::string(row.param.name); });

struct TypedRow {
    const char* name;
    int unitSystem;
    const char* text;
    std::optional<double> applied; // millimetres; none: refused, the edit stays open
    const char* reason; // a part of the refusal's text
};

void PrintTo(const TypedRow& row, std::ostream* os)
{
    *os << row.name;
}

class EditTyped : public InlineInput, public ::testing::WithParamInterface<TypedRow> { };

// Where inches are the unit a whole and a fraction is read as shops write it; a text that is
// no length is refused with the reason and never taken as 0.
TEST_P(EditTyped, ReadsAWholeAndAFractionOrSaysWhyNot)
{
    const TypedRow& row = GetParam();
    useUnitSystem(row.unitSystem);
    set.add(std::make_unique<LengthDimension>(length, applied));
    InputDimensionEdit* edit = openOn(0);
    ASSERT_TRUE(edit);
    // With everything selected the first key replaces the opening text; otherwise the row's text
    // would be joined to "100" or its inch value.
    edit->selectAll();
    QTest::keyClicks(edit, row.text);
    QTest::keyClick(edit, Qt::Key_Return);
    if (row.applied) {
        ASSERT_EQ(applied.values.size(), 1u) << edit->refusal().toStdString();
        TQN_EXPECT_NEAR(applied.values[0], *row.applied, 1e-9);
        return;
    }
    EXPECT_TRUE(applied.values.empty());
    // A refusal keeps the same edit open, marks it by a style sheet and gives one reason in two
    // places, refusal() and the tooltip.
    EXPECT_EQ(set.currentEdit(), edit);
    EXPECT_FALSE(edit->styleSheet().isEmpty());
    EXPECT_TRUE(edit->refusal().contains(QString::fromUtf8(row.reason))) << edit->refusal().toStdString();
    EXPECT_EQ(edit->toolTip(), edit->refusal());
}

// 97.5 inches are 97.5 * 25.4 = 2476.5 mm. Read as a minus, "97-1/2" would be 96.5 inches or
// 2451.1 mm. A blank on one side of the hyphen is enough to subtract: "10 -1/2" is 9.5 inches.
INSTANTIATE_TEST_SUITE_P(Rows, EditTyped,
    ::testing::Values(TypedRow { "inchWholeAndHalf", 1, "97 1/2", 2476.5, "" },
        TypedRow { "inchWithMark", 1, "97 1/2\"", 2476.5, "" },
        TypedRow { "inchHyphenIsNoMinus", 1, "97-1/2", 2476.5, "" }, TypedRow { "inchDecimal", 1, "97.5", 2476.5, "" },
        TypedRow { "inchCalculation", 1, "95+2.5", 2476.5, "" },
        // A hyphen with a blank beside it subtracts, fractions as well.
        TypedRow { "inchSubtractionWithBlanks", 1, "100 - 3/4", 99.25 * 25.4, "" },
        TypedRow { "inchSubtractionBlankBefore", 1, "10 -1/2", 9.5 * 25.4, "" },
        TypedRow { "fractionalInches", 2, "97 1/2", 2476.5, "" },
        TypedRow { "inchZeroBelowTheLine", 1, "97 1/0", std::nullopt, "greater than 0" },
        TypedRow { "inchNoLength", 1, "97 in", std::nullopt, "97 1/2 or 97-1/2" },
        TypedRow { "millimetreExpression", 0, "1200/3+15", 415.0, "" },
        // In millimetres a blank between two numbers is no length.
        TypedRow { "millimetreNoFraction", 0, "97 1/2", std::nullopt, "is not a number or a calculation" }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(InlineInput, PaintTakesValueAndTypeFromTheAnnotationAndDrawsInTheDimensionColour)
{
    set.add(std::make_unique<LengthDimension>(length, applied));
    paint();
    const InputDimension& d = *set.dimensions().front();
    TQN_EXPECT_NEAR(d.value, 100.0, 1e-12);
    EXPECT_EQ(d.type, 11);
    ASSERT_TRUE(d.labelRect.isValid());
    // The dimension line in the dimension colour somewhere along the measured span.
    bool found = false;
    // Antialiased lines blend with white: a clearly red pixel is enough.
    ASSERT_EQ(hostDimensionColor(), kDefaultDimensionColor);
    // Searches the pixels above the measured points and between its ends, and stops at the first
    // hit.
    for (int x = 60; x < 240 && !found; ++x) {
        for (int y = 200; y < 300 && !found; ++y) {
            const QColor c = lastImage.pixelColor(x, y);
            // Pure red covering half a white pixel gives (255, 128, 128): red leads by 127 and the
            // other two agree. White, black and grey have equal channels and fail.
            found = c.red() > c.green() + 60 && std::abs(c.green() - c.blue()) < 10;
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(InlineInput, EscapeCancelsWithTheStartingValue)
{
    set.add(std::make_unique<LengthDimension>(length, applied));
    // A QPointer turns null when the edit is deleted, so the deletion can be checked without
    // touching freed memory.
    QPointer<InputDimensionEdit> edit = openOn(0);
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->parentWidget(), &view);
    EXPECT_EQ(edit->size(), QSize(120, 20));
    QTest::keyClicks(edit, "55");
    QTest::keyClick(edit, Qt::Key_Escape);
    // Cancelling still calls apply(), with the value the edit opened on; the typed digits are
    // dropped.
    EXPECT_EQ(applied.values, (std::vector<double> { 100.0 }));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(set.currentEdit(), nullptr);
    // The set lets go of the edit at once, but the object dies in the queue. Looking at done again
    // afterwards would catch a closing edit that reports its end twice.
    settle();
    EXPECT_TRUE(edit.isNull());
    EXPECT_EQ(done, 1);
}

TEST_F(InlineInput, EnterCommitsAnExpression)
{
    set.add(std::make_unique<LengthDimension>(length, applied));
    InputDimensionEdit* edit = openOn(0);
    ASSERT_TRUE(edit);
    TQN_EXPECT_NEAR(edit->text().toDouble(), 100.0, 1e-9);
    edit->selectAll();
    QTest::keyClicks(edit, "1200/3+15");
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_EQ(applied.values.size(), 1u);
    TQN_EXPECT_NEAR(applied.values[0], 415.0, 1e-12);
    EXPECT_EQ(done, 1);
    settle();
    EXPECT_EQ(done, 1);
}

TEST_F(InlineInput, InvalidTextTurnsRedAndEnterWaits)
{
    set.add(std::make_unique<LengthDimension>(length, applied));
    InputDimensionEdit* edit = openOn(0);
    ASSERT_TRUE(edit);
    edit->selectAll();
    QTest::keyClicks(edit, "5 mm");
    // The colour is there before Enter is pressed, so the text is judged while it is typed. Even
    // the unit in use is refused when written out.
    EXPECT_EQ(edit->styleSheet(), QStringLiteral("background-color: rgb(255, 192, 192);"));
    QTest::keyClick(edit, Qt::Key_Enter);
    EXPECT_TRUE(applied.values.empty());
    EXPECT_EQ(set.currentEdit(), edit);
    // Three deletions lead from "5 mm" over "5 m" and "5 " to "5", which clears the colour and
    // lets Enter commit.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_TRUE(edit->styleSheet().isEmpty());
    QTest::keyClick(edit, Qt::Key_Enter);
    EXPECT_EQ(applied.values, (std::vector<double> { 5.0 }));
}

TEST_F(InlineInput, AClickElsewhereCancelsAndASecondLabelOpensInTheSamePress)
{
    set.add(std::make_unique<LengthDimension>(length, applied));
    set.add(std::make_unique<LengthDimension>(second, applied, 60.0));
    ASSERT_TRUE(openOn(0));
    // The press that closes an edit counts as handled although it hits no label. Repeated with
    // nothing open, it returns false and is left to the caller.
    EXPECT_TRUE(set.mousePress({ 5, 5 }));
    EXPECT_EQ(set.currentEdit(), nullptr);
    EXPECT_EQ(applied.values, (std::vector<double> { 100.0 }));
    EXPECT_FALSE(set.mousePress({ 5, 5 }));

    ASSERT_TRUE(openOn(0));
    const QRect other = set.dimensions().at(1)->labelRect;
    ASSERT_FALSE(other.intersects(set.dimensions().at(0)->labelRect));
    EXPECT_TRUE(set.mousePress(other.center()));
    ASSERT_NE(set.currentEdit(), nullptr);
    TQN_EXPECT_NEAR(set.currentEdit()->startValue(), 40.0, 1e-12);
    // One end for the click elsewhere and one for the switch between labels; the second edit is
    // still open and has not been counted.
    EXPECT_EQ(done, 2);
}

TEST_F(InlineInput, FocusLossCancelsOnceControlReturns)
{
    set.add(std::make_unique<LengthDimension>(length, applied));
    QPointer<InputDimensionEdit> edit = openOn(0);
    ASSERT_TRUE(edit);
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(edit, &out);
    // sendEvent() has already delivered the event here, yet nothing is applied: the cancel waits
    // in the queue and does not run inside the edit's own focus handling.
    EXPECT_TRUE(applied.values.empty());
    settle();
    EXPECT_EQ(applied.values, (std::vector<double> { 100.0 }));
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(edit.isNull());
}

TEST_F(InlineInput, InchUnitsApplyMillimetresAndDegreesApplyRadians)
{
    useUnitSystem(1);
    set.add(std::make_unique<LengthDimension>(length, applied));
    set.add(std::make_unique<RightAngle>(applied));
    InputDimensionEdit* edit = openOn(0);
    ASSERT_TRUE(edit);
    edit->selectAll();
    QTest::keyClicks(edit, "2");
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_EQ(applied.values.size(), 1u);
    TQN_EXPECT_NEAR(applied.values[0], 50.8, 1e-12);

    edit = openOn(1);
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->type(), 13);
    // The edit holds radians while its text is in degrees, so typing 90 gives pi / 2 again. The
    // inch setting has no effect on angles.
    TQN_EXPECT_NEAR(edit->startValue(), std::numbers::pi / 2, 1e-12);
    edit->selectAll();
    QTest::keyClicks(edit, "90");
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_EQ(applied.values.size(), 2u);
    TQN_EXPECT_NEAR(applied.values[1], std::numbers::pi / 2, 1e-12);
}

TEST_F(InlineInput, AHiddenDimensionIsNotClickableAndLeavesTheCursor)
{
    auto d = std::make_unique<LengthDimension>(length, applied);
    // Stays valid after the move, since only the ownership passes to the set and the object keeps
    // its address.
    auto* raw = d.get();
    set.add(std::move(d));
    paint();
    // Taken while the label is still shown, because hiding it makes the rectangle invalid.
    const QPoint inside = raw->labelRect.center();
    raw->shown = false;
    paint();
    EXPECT_FALSE(raw->labelRect.isValid());
    view.setCursor(Qt::CrossCursor);
    EXPECT_FALSE(set.mouseMove(inside));
    EXPECT_EQ(view.cursor().shape(), Qt::CrossCursor);
    EXPECT_FALSE(set.mousePress(inside));
}

TEST_F(InlineInput, DestroyingTheSetDeletesTheEditWithoutCallingBack)
{
    QPointer<InputDimensionEdit> edit;
    {
        // A set of its own in an inner block, so that its destructor runs in the middle of the
        // test while the view lives on.
        InputDimensionSet local(&view, [this] { ++done; });
        local.add(std::make_unique<LengthDimension>(length, applied));
        QImage image(view.size(), QImage::Format_ARGB32);
        QPainter p(&image);
        local.paint(p, { 2, 0, 50, 0, -2, 300 });
        p.end();
        ASSERT_TRUE(local.mousePress(local.dimensions().front()->labelRect.center()));
        edit = local.currentEdit();
        ASSERT_TRUE(edit);
    }
    // Null before settle() has run: the destructor deletes the edit directly. Running the queue
    // afterwards shows that no late apply() or done follows.
    EXPECT_TRUE(edit.isNull());
    settle();
    EXPECT_TRUE(applied.values.empty());
    EXPECT_EQ(done, 0);
}

TEST(InputDimensionSetContract, ADoneCallbackIsRequired)
{
    QWidget view;
    // A null callback is refused on construction, not when the first edit ends.
    EXPECT_THROW(InputDimensionSet(&view, nullptr), std::invalid_argument);
}

} // namespace input_dimension_test
} // namespace
