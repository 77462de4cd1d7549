/*
 * Exercises the date editor, the placement of popups, the colour combo and the image list model
 * with real widgets, synthetic key and mouse events, and signal counts. The date tests set the
 * current ValueFormatter before they create an editor, because the display format comes from it
 * and the setting is shared by all tests in the program. Small subclasses give the tests control:
 * one replaces the colour dialog, another counts how often a thumbnail is computed. Popups and
 * calendars are reached through the combo after showPopup has been called.
 */
#include "WidgetsTestSupport.h"

#include "base/text/ValueFormatter.h"
#include "widgets/db/PropertyDatabase.h"
#include "widgets/db/PropertyTable.h"
#include "widgets/editors/ColorCombo.h"
#include "widgets/editors/DateTimeEdit.h"
#include "widgets/models/ImageListModel.h"

#include <QtCore/QTimeZone>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {
namespace editors_and_images_test {

using WidgetsTest::qpath;

TEST(DateTimeEdit, PlaceholderFollowsTheDateFormat)
{
    // The first argument selects the date format: 1 gives month first with slashes, 0 gives day
    // first with dashes. The editor's own bool adds the time part.
    Tqn::ValueFormatter::setCurrent(Tqn::ValueFormatter(1, 0, "EUR"));
    Tqn::DateTimeEdit monthFirst(true);
    EXPECT_EQ(monthFirst.comboBox()->lineEdit()->placeholderText(), QStringLiteral("MM/dd/yyyy HH:mm:ss"));
    EXPECT_TRUE(monthFirst.isEmpty());
    Tqn::ValueFormatter::setCurrent(Tqn::ValueFormatter(0, 0, "EUR"));
    Tqn::DateTimeEdit dayFirst(false);
    EXPECT_EQ(dayFirst.displayFormat(), QStringLiteral("dd-MM-yyyy"));
    EXPECT_GT(dayFirst.sizeHint().width(), 0);
    // A format number without a pattern yields an empty text.
    EXPECT_EQ(Tqn::DateTimeEdit::displayFormatFor(5, false), QString());
}

TEST(DateTimeEdit, TypingInvalidOrSameDateEmitsNothing)
{
    Tqn::ValueFormatter::setCurrent(Tqn::ValueFormatter(0, 0, "EUR"));
    Tqn::DateTimeEdit edit(false);
    edit.show();
    QSignalSpy changed(&edit, &Tqn::DateTimeEdit::valueChanged);
    QSignalSpy edited(&edit, &Tqn::DateTimeEdit::valueEdited);
    QLineEdit* line = edit.comboBox()->lineEdit();
    line->setFocus();
    // This date has the right format but does not exist. Typing emits valueEdited, while
    // valueChanged waits for a valid new date, and the wrong text stays in the line so that the
    // user can correct it.
    QTest::keyClicks(line, QStringLiteral("31-02-2020"));
    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_GT(edited.count(), 0);
    EXPECT_EQ(line->text(), QStringLiteral("31-02-2020"));
    EXPECT_FALSE(edit.dateTime().isValid());
    line->clear();
    QTest::keyClicks(line, QStringLiteral("29-02-2020"));
    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(edit.date(), QDate(2020, 2, 29));
    // Without a time part the editor returns midnight in UTC, not in local time.
    EXPECT_EQ(edit.dateTime(), QDateTime(QDate(2020, 2, 29), QTime(0, 0), QTimeZone::utc()));
    // The text is cleared and typed again, yet the date ends up the same, so the count stays at 1:
    // valueChanged compares dates and not keystrokes.
    line->clear();
    QTest::keyClicks(line, QStringLiteral("29-02-2020"));
    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_EQ(changed.count(), 1);
    // Setting from code writes the text and emits nothing.
    edit.setDate(QDate(2021, 1, 2));
    EXPECT_EQ(line->text(), QStringLiteral("02-01-2021"));
    EXPECT_EQ(changed.count(), 1);
}

TEST(DateTimeEdit, CalendarPickEmitsEditedThenChanged)
{
    Tqn::ValueFormatter::setCurrent(Tqn::ValueFormatter(0, 0, "EUR"));
    Tqn::DateTimeEdit edit(false);
    edit.show();
    edit.setDate(QDate(2020, 5, 5));
    edit.comboBox()->showPopup();
    ASSERT_NE(edit.calendar(), nullptr);
    EXPECT_EQ(edit.calendar()->selectedDate(), QDate(2020, 5, 5));
    // Both handlers append to one vector, because two separate spies would give the counts but not
    // the order between the signals.
    std::vector<QString> order;
    QObject::connect(&edit, &Tqn::DateTimeEdit::valueEdited, [&] { order.push_back(QStringLiteral("edited")); });
    QObject::connect(&edit, &Tqn::DateTimeEdit::valueChanged, [&] { order.push_back(QStringLiteral("changed")); });
    // Emitting the calendar's signal directly avoids having to find a day cell by its position.
    // The picked date equals the one already set and both signals still come, unlike typing the
    // same date again.
    emit edit.calendar()->clicked(QDate(2020, 5, 5));
    EXPECT_EQ(order, (std::vector<QString> { QStringLiteral("edited"), QStringLiteral("changed") }));
    EXPECT_FALSE(edit.comboBox()->popup()->isVisible());
}

// A press on the combo's own arrow while the calendar is open closes it for good: the press is
// not handed on to the combo, which would open it again at once. A press elsewhere outside
// closes it and is handed on.
TEST(DateTimeEdit, ClickOnTheArrowClosesTheCalendar)
{
    Tqn::ValueFormatter::setCurrent(Tqn::ValueFormatter(0, 0, "EUR"));
    Tqn::DateTimeEdit edit(false);
    edit.resize(200, 30);
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    QComboBox* combo = edit.comboBox();
    // Four pixels from the right edge lies on the arrow, and six from the left edge lies on the
    // text. The third check below uses a point beyond the right edge, which must not count as the
    // arrow although it is further right.
    const QPoint arrow = combo->mapToGlobal(QPoint(combo->width() - 4, combo->height() / 2));
    const QPoint text = combo->mapToGlobal(QPoint(6, combo->height() / 2));
    EXPECT_TRUE(Tqn::pressOnComboArrow(combo, arrow));
    EXPECT_FALSE(Tqn::pressOnComboArrow(combo, text));
    EXPECT_FALSE(Tqn::pressOnComboArrow(combo, combo->mapToGlobal(QPoint(combo->width() + 10, 0))));

    combo->showPopup();
    QWidget* popup = edit.comboBox()->popup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->isVisible());
    // If the calendar covered this point, the press would fall inside the popup and would not be
    // one that closes it.
    ASSERT_FALSE(popup->geometry().contains(text)) << "the calendar covers the combo";
    // An open popup receives the presses made outside it, so the event is sent to the popup, with
    // the screen position converted to the popup's coordinates.
    QTest::mousePress(popup, Qt::LeftButton, {}, popup->mapFromGlobal(text));
    EXPECT_FALSE(popup->isVisible());
    EXPECT_FALSE(popup->testAttribute(Qt::WA_NoMouseReplay));

    combo->showPopup();
    ASSERT_TRUE(popup->isVisible());
    QTest::mousePress(popup, Qt::LeftButton, {}, popup->mapFromGlobal(arrow));
    EXPECT_FALSE(popup->isVisible());
    // With this attribute set, Qt does not pass the press that closed the popup on to the widget
    // below it.
    EXPECT_TRUE(popup->testAttribute(Qt::WA_NoMouseReplay));
}

struct PlacementRow {
    const char* name;
    QPoint bottomLeft;
    QPoint topRight;
    QPoint expected;
};

class PopupPlacement : public testing::TestWithParam<PlacementRow> { };

// The popup is 200 x 150 on a 1000 x 800 screen. Below fits at y 300, but from 700 it would reach
// 850, so it goes above: 680 - 150 = 530. From x 900 it would reach 1100, so its right edge is
// aligned: 980 - 200 = 780. If neither side fits (700 + 150 > 800 and 100 - 150 < 0), it is
// centred: the screen centre (499, 399) minus (100, 75) gives (399, 324).
TEST_P(PopupPlacement, BelowAboveOrCentred)
{
    const QRect screen(0, 0, 1000, 800);
    const QSize popup(200, 150);
    EXPECT_EQ(Tqn::popupPosition(screen, popup, GetParam().bottomLeft, GetParam().topRight), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, PopupPlacement,
    testing::Values(PlacementRow { "Below", QPoint(100, 300), QPoint(250, 280), QPoint(100, 300) },
        PlacementRow { "AboveNearBottom", QPoint(100, 700), QPoint(250, 680), QPoint(100, 530) },
        PlacementRow { "RightEdgeAligned", QPoint(900, 300), QPoint(980, 280), QPoint(780, 300) },
        PlacementRow { "CentredWhenNeitherFits", QPoint(100, 700), QPoint(250, 100), QPoint(399, 324) }),
    [](const auto& row) { return std::string(row.param.name); });

class CancelledColorCombo : public Tqn::ColorCombo {
public:
    int asked = 0;

protected:
    // Returns an invalid colour, as a cancelled QColorDialog does, and so keeps a modal dialog
    // from blocking the test.
    QColor askCustomColor(const QColor&) override
    {
        ++asked;
        return {};
    }
};

TEST(ColorCombo, PresetsAndCancelledDialog)
{
    CancelledColorCombo combo;
    combo.show();
    EXPECT_EQ(combo.count(), 0);
    combo.setColor(QColor(1, 2, 3));
    EXPECT_EQ(combo.count(), 1);
    QSignalSpy activated(&combo, &Tqn::ColorCombo::activated);
    combo.showPopup();
    ASSERT_NE(combo.popup(), nullptr);
    QTest::mouseClick(combo.popup()->presetButton(10), Qt::LeftButton);
    EXPECT_EQ(combo.color(), QColor(192, 0, 0));
    EXPECT_EQ(activated.count(), 1);
    EXPECT_FALSE(combo.popup()->isVisible());
    combo.showPopup();
    QTest::mouseClick(combo.popup()->customButton(), Qt::LeftButton);
    // The dialog was asked for once, but cancelling it must neither change the colour nor emit
    // activated a second time.
    EXPECT_EQ(combo.asked, 1);
    EXPECT_EQ(combo.color(), QColor(192, 0, 0));
    EXPECT_EQ(activated.count(), 1);
}

class ImageDatabase : public Tqn::PropertyDatabase {
public:
    using PropertyDatabase::PropertyDatabase;
    std::set<int32_t> usedImageIds() override { return {}; }
};

class CountingImageModel : public Tqn::ImageListModel {
public:
    using ImageListModel::ImageListModel;
    // Mutable because thumbnail is const. The count shows how often the model had to compute an
    // image instead of taking it from its cache.
    mutable int queries = 0;
    QPixmap thumbnail(const QSize& size, const QVariant& recordId, int fieldId) const override
    {
        ++queries;
        return ImageListModel::thumbnail(size, recordId, fieldId);
    }
};

TEST(ImageListModel, ThumbnailsFittedCachedAndPlaceholder)
{
    TqnTest::TempDir dir;
    ImageDatabase db(qpath(dir.file("i.db")), QDir(QString()));
    Tqn::PropertyTable table(db.connection(), QStringLiteral("items"), QStringLiteral("fields"));
    Tqn::PropertyInfo name;
    name.fieldId = 1;
    name.type = 3;
    Tqn::PropertyInfo picture;
    picture.fieldId = 51;
    picture.type = 17;
    ASSERT_TRUE(table.setFields({ name, picture }));
    QImage wide(256, 128, QImage::Format_ARGB32);
    wide.fill(Qt::red);
    const int32_t imageId = db.addImage(wide, QStringLiteral("wide"));
    // Column names are an underscore followed by the field id. Record "b" goes in first and has
    // the picture; "a" has none and still ends up in row 0, so the rows do not follow the order of
    // insertion.
    table.insertRecord({ { QStringLiteral("id"), QVariant(QByteArray("b")) },
        { QStringLiteral("_1"), QVariant(QStringLiteral("B")) }, { QStringLiteral("_51"), QVariant(imageId) } });
    table.insertRecord({ { QStringLiteral("id"), QVariant(QByteArray("a")) },
        { QStringLiteral("_1"), QVariant(QStringLiteral("A")) } });

    CountingImageModel model(db.connection(), QStringLiteral("items"), db);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("A"));
    // Until an image field is set, the model offers no decoration.
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::DecorationRole).isValid());
    model.setImageField(51);
    const QPixmap none = model.data(model.index(0, 0), Qt::DecorationRole).value<QPixmap>();
    EXPECT_EQ(none.toImage(), model.placeholder().toImage());
    // Asks for row 0 a second time. Together with row 1 this makes three requests but two
    // computations, so the placeholder of a record without a picture is cached too.
    model.data(model.index(0, 0), Qt::DecorationRole);
    const QImage thumb = model.data(model.index(1, 0), Qt::DecorationRole).value<QPixmap>().toImage();
    EXPECT_EQ(model.queries, 2);
    // The 256 x 128 image is scaled to 128 x 64 and centred in the square: (128 - 64) / 2 = 32, so
    // red covers rows 32 to 95 and the rest stays transparent. The sampled rows lie just inside
    // and just outside these borders.
    ASSERT_EQ(thumb.size(), QSize(128, 128));
    EXPECT_EQ(thumb.pixelColor(64, 31).alpha(), 0);
    EXPECT_EQ(thumb.pixelColor(64, 33), QColor(Qt::red));
    EXPECT_EQ(thumb.pixelColor(64, 94), QColor(Qt::red));
    EXPECT_EQ(thumb.pixelColor(64, 97).alpha(), 0);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    // Setting the size that is already in use must not reset the model; a real change resets it
    // and empties the cache.
    model.setThumbnailSize(QSize(128, 128));
    EXPECT_EQ(resets.count(), 0);
    model.setThumbnailSize(QSize(200, 200));
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(model.cachedThumbnailCount(), 0);
}

TEST(ImageListModel, SmallPlaceholderCentredUnscaled)
{
    QPixmap small(10, 6);
    small.fill(Qt::blue);
    // The 10 x 6 pixmap keeps its size in the 30 x 30 area: it starts at (30 - 10) / 2 = 10 and
    // (30 - 6) / 2 = 12, and so ends at column 19 and row 17.
    const QImage p = Tqn::ImageListModel::makePlaceholder(small, QSize(30, 30)).toImage();
    EXPECT_EQ(p.pixelColor(10, 12), QColor(Qt::blue));
    EXPECT_EQ(p.pixelColor(19, 17), QColor(Qt::blue));
    EXPECT_EQ(p.pixelColor(9, 12).alpha(), 0);
    EXPECT_EQ(p.pixelColor(20, 12).alpha(), 0);
}

} // namespace editors_and_images_test
} // namespace
