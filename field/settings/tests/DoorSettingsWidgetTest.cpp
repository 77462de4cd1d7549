/*
 * Checks the door settings page first on its own and then inside the setup frame. The tests on the
 * page alone click its radio buttons and compare three things: the picture shown, the answer of
 * isModified, and the keys found in QSettings. The parameterised round trip starts from every
 * combination of the two stored choices. The frame tests go through the OK button and the question
 * asked on leaving a modified tab, and the last suite grabs the door tab in three languages.
 * SettingsSandbox is the common base of the fixtures.
 */
#include "settings/DoorSettingsWidget.h"

#include "settings/SetupFrame.h"
#include "settings/tests/SettingsTestSupport.h"

#include "kit/TabWidget.h"
#include "kit/TracelonStyle.h"
#include "library/FieldKeys.h"
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QSettings>
#include <QtCore/QTranslator>
#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabBar>

namespace {

using Field::DoorSettingsWidget;
using SettingsTest::SettingsSandbox;

// The pictures for the two handings once the page has loaded. The form starts with a third one,
// which lets the first test tell a page that has not loaded from one that has.
const QString kEuropean = QStringLiteral(":/images/SitSinglePosOutHngLeft.png");
const QString kAmerican = QStringLiteral(":/images/SitSinglePosOutHngRight.png");

// Returns an invalid QVariant for a key that was never written, which lets the tests tell "not
// stored" from a stored false.
QVariant stored(const char* key)
{
    return QSettings().value(QLatin1String(key));
}

// The label shows the picture of the resource, pixel for pixel.
bool showsImage(const DoorSettingsWidget& page, const QString& resource)
{
    // QImage equality also compares the pixel format, so both sides are brought to the same one
    // first.
    const QImage expected = QImage(resource).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A missing resource fails here with its path, so that an empty picture is not compared with
    // an empty label.
    EXPECT_FALSE(expected.isNull()) << resource.toStdString();
    return !expected.isNull() && page.handingImage() == resource
        && page.doorHandingImgLabel->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied)
        == expected;
}

// The page is a member and so is constructed before SetUp runs. SetUp shows it without loading,
// and each test calls load itself when it needs the stored values.
class DoorPage : public SettingsSandbox {
protected:
    void SetUp() override
    {
        SettingsSandbox::SetUp();
        page.show();
    }
    DoorSettingsWidget page;
};

TEST_F(DoorPage, TheFormHasItsObjectsTextsAndFirstPicture)
{
    EXPECT_EQ(page.objectName(), QStringLiteral("DoorSettingsWidgetClass"));
    EXPECT_EQ(page.doorHandingGroup->title(), QStringLiteral("Handing Definition"));
    EXPECT_EQ(page.doorHandingEuroRadio->text(), QStringLiteral("European"));
    EXPECT_EQ(page.doorHandingUSRadio->text(), QStringLiteral("American"));
    EXPECT_EQ(page.doorExampleLeftLabel->text(), QStringLiteral("Example: Left Handing"));
    EXPECT_EQ(page.doorTypeOfMsrGroup->title(), QStringLiteral("Type of Measurement"));
    EXPECT_EQ(page.doorInCornerRadio->text(), QStringLiteral("In corner"));
    EXPECT_EQ(page.doorOutCornerRadio->text(), QStringLiteral("Out of corner"));
    // findChild searches by object name, so this also covers names that the public members alone
    // would not reveal.
    for (const char* name : { "doorHandingGroup", "doorHandingEuroRadio", "doorHandingUSRadio", "doorExampleLeftLabel",
             "doorHandingImgLabel", "doorTypeOfMsrGroup", "doorInCornerRadio", "doorOutCornerRadio" })
        EXPECT_TRUE(page.findChild<QWidget*>(QLatin1String(name))) << name;
    // Radio buttons exclude each other among siblings, so the two pairs need separate parents; in
    // one group, choosing a corner would clear the handing.
    EXPECT_EQ(page.doorHandingEuroRadio->parentWidget(), page.doorHandingGroup);
    EXPECT_EQ(page.doorInCornerRadio->parentWidget(), page.doorTypeOfMsrGroup);
    EXPECT_TRUE(page.doorExampleLeftLabel->alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(page.doorHandingImgLabel->alignment() & Qt::AlignHCenter);
    // Nothing is read before the first loading, which replaces the form's picture.
    EXPECT_TRUE(showsImage(page, QStringLiteral(":/images/SitSinglePosInHngLeft.png")));
}

TEST_F(DoorPage, WithNoKeysStoredEuropeanAndInCornerAreCheckedAndNothingIsModified)
{
    page.load();
    EXPECT_TRUE(page.doorHandingEuroRadio->isChecked());
    EXPECT_FALSE(page.doorHandingUSRadio->isChecked());
    EXPECT_TRUE(page.doorInCornerRadio->isChecked());
    EXPECT_FALSE(page.doorOutCornerRadio->isChecked());
    EXPECT_TRUE(showsImage(page, kEuropean));
    EXPECT_FALSE(page.isModified());
    // An invalid value shows that the defaults came from the page and were not put into the store
    // by loading.
    EXPECT_FALSE(stored(Field::Keys::kDoorEuroHanding).isValid()) << "loading writes nothing";
}

// Going back to the stored choice clears the modified state, because the page compares values and
// does not remember that something was clicked.
TEST_F(DoorPage, AmericanSwitchesThePictureAndModifiesEuropeanAgainDoesNot)
{
    page.load();
    page.doorHandingUSRadio->click();
    EXPECT_TRUE(showsImage(page, kAmerican));
    EXPECT_FALSE(page.euroHanding());
    EXPECT_TRUE(page.isModified());
    page.doorHandingEuroRadio->click();
    EXPECT_TRUE(showsImage(page, kEuropean));
    EXPECT_FALSE(page.isModified());
}

TEST_F(DoorPage, OutOfCornerModifiesAndSavingStoresIt)
{
    page.load();
    page.doorOutCornerRadio->click();
    EXPECT_FALSE(page.inCorner());
    EXPECT_TRUE(page.isModified());
    EXPECT_TRUE(page.save());
    EXPECT_FALSE(page.isModified());
    EXPECT_EQ(stored(Field::Keys::kDoorMsrInCorner), QVariant(false));
    // The handing was not touched, yet its key now exists: saving writes both choices, not just
    // the changed one.
    EXPECT_EQ(stored(Field::Keys::kDoorEuroHanding), QVariant(true));
}

TEST_F(DoorPage, TheTextsFollowALanguageChange)
{
    SettingsTest::BracketTranslator translator("DoorSettingsWidgetClass");
    QCoreApplication::installTranslator(&translator);
    // The language change reaches the widgets as posted events, so the queue has to be emptied
    // before the texts are read. The same holds after the translator is removed below.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(page.doorHandingGroup->title(), QStringLiteral("[Handing Definition]"));
    EXPECT_EQ(page.doorHandingUSRadio->text(), QStringLiteral("[American]"));
    EXPECT_EQ(page.doorExampleLeftLabel->text(), QStringLiteral("[Example: Left Handing]"));
    EXPECT_EQ(page.doorOutCornerRadio->text(), QStringLiteral("[Out of corner]"));
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(page.doorTypeOfMsrGroup->title(), QStringLiteral("Type of Measurement"));
}

// Stored choices: what loading shows, and the opposite clicked, saved and loaded again.
struct Stored {
    const char* name;
    bool euro;
    bool inCorner;
};

// Has no page member, because the keys must be in the store before the page under test is created
// and loaded.
class DoorRoundTrip : public SettingsSandbox, public testing::WithParamInterface<Stored> { };

TEST_P(DoorRoundTrip, LoadShowsTheKeysAndSaveWritesTheClickedChoices)
{
    const Stored& row = GetParam();
    {
        // The block ends the life of this QSettings object before the page reads the keys.
        QSettings settings;
        settings.setValue(QLatin1String(Field::Keys::kDoorEuroHanding), row.euro);
        settings.setValue(QLatin1String(Field::Keys::kDoorMsrInCorner), row.inCorner);
    }
    DoorSettingsWidget page;
    page.show();
    page.load();
    // Both buttons of each pair are checked, so a pair with none or both set would fail.
    EXPECT_EQ(page.doorHandingEuroRadio->isChecked(), row.euro);
    EXPECT_EQ(page.doorHandingUSRadio->isChecked(), !row.euro);
    EXPECT_EQ(page.doorInCornerRadio->isChecked(), row.inCorner);
    EXPECT_EQ(page.doorOutCornerRadio->isChecked(), !row.inCorner);
    EXPECT_TRUE(showsImage(page, row.euro ? kEuropean : kAmerican));
    EXPECT_FALSE(page.isModified());

    (row.euro ? page.doorHandingUSRadio : page.doorHandingEuroRadio)->click();
    (row.inCorner ? page.doorOutCornerRadio : page.doorInCornerRadio)->click();
    // Both clicks chose the opposite of what was stored. For EuropeanOutOfCorner, stored as true
    // and false, American and "In corner" are clicked, and the store must then hold false and
    // true.
    EXPECT_TRUE(page.isModified());
    ASSERT_TRUE(page.save());
    EXPECT_EQ(stored(Field::Keys::kDoorEuroHanding), QVariant(!row.euro));
    EXPECT_EQ(stored(Field::Keys::kDoorMsrInCorner), QVariant(!row.inCorner));

    // A second page shows that the choices come back from the store and not from the state of the
    // first page.
    DoorSettingsWidget again;
    again.load();
    EXPECT_EQ(again.doorHandingEuroRadio->isChecked(), !row.euro);
    EXPECT_EQ(again.doorInCornerRadio->isChecked(), !row.inCorner);
    EXPECT_FALSE(again.isModified());
}

// Two choices with two values each give four rows. The name of a row becomes the end of the test's
// name, where GoogleTest accepts letters, digits and underscores and requires each name to be
// unique.
INSTANTIATE_TEST_SUITE_P(Keys, DoorRoundTrip,
    testing::Values(Stored { "EuropeanInCorner", true, true }, Stored { "EuropeanOutOfCorner", true, false },
        Stored { "AmericanInCorner", false, true }, Stored { "AmericanOutOfCorner", false, false }),
    [](const testing::TestParamInfo<Stored>& row) { return std::string(row.param.name); });

TEST_F(DoorPage, LoadingAgainDiscardsTheEdits)
{
    page.load();
    page.doorHandingUSRadio->click();
    page.doorOutCornerRadio->click();
    // No save comes in between, so the second load must put both pairs and the picture back to the
    // defaults.
    page.load();
    EXPECT_TRUE(page.doorHandingEuroRadio->isChecked());
    EXPECT_TRUE(page.doorInCornerRadio->isChecked());
    EXPECT_TRUE(showsImage(page, kEuropean));
    EXPECT_FALSE(page.isModified());
}

// The page was not touched, only the store was. It still counts as modified, because it is
// measured against the current keys and not against what load once read.
TEST_F(DoorPage, AKeyChangedElsewhereMakesThePageModified)
{
    page.load();
    QSettings().setValue(QLatin1String(Field::Keys::kDoorEuroHanding), false);
    EXPECT_TRUE(page.isModified());
}

TEST_F(DoorPage, AnEditDroppedByResetIsGoneOnTheNextLoad)
{
    page.load();
    page.doorHandingUSRadio->click();
    page.resetPage();
    // Resetting must not write the dropped edit; the load after it then finds no key and falls
    // back to European.
    EXPECT_FALSE(stored(Field::Keys::kDoorEuroHanding).isValid());
    page.load();
    EXPECT_TRUE(page.doorHandingEuroRadio->isChecked());
    EXPECT_FALSE(page.isModified());
}

// Used where the setup frame supplies the page, so no separate DoorSettingsWidget is made.
class DoorTab : public SettingsSandbox { };

TEST_F(DoorTab, AmericanThenOkStoresItAndReturns)
{
    Field::SetupFrame frame;
    frame.show();
    SettingsTest::RecordingWindow window;
    window.pushPage(0);
    // The frame returns the page it opened. The checked European button below shows that opening
    // also loaded the page, since this test never calls load.
    EXPECT_EQ(frame.open(&window, Field::kDoorSettings), Field::kDoorSettings);
    auto* door = qobject_cast<DoorSettingsWidget*>(frame.settingsWidget(Field::kDoorSettings));
    ASSERT_TRUE(door);
    EXPECT_TRUE(door->doorHandingEuroRadio->isChecked());
    door->doorHandingUSRadio->click();
    frame.okButton->click();
    EXPECT_EQ(stored(Field::Keys::kDoorEuroHanding), QVariant(false));
    // OK leads back to page 0, the one pushed before the frame was opened, and the window records
    // exactly one such change.
    EXPECT_EQ(window.shown, (std::vector<std::pair<int, bool>> { { 0, false } }));
}

// Answering No must let the tab change go through, keep the key out of the store and undo the
// click on the page.
TEST_F(DoorTab, LeavingTheModifiedDoorTabAsksAndNoDropsTheEdit)
{
    Field::SetupFrame frame;
    frame.show();
    SettingsTest::RecordingWindow window;
    frame.open(&window, Field::kDoorSettings);
    auto* door = qobject_cast<DoorSettingsWidget*>(frame.settingsWidget(Field::kDoorSettings));
    ASSERT_TRUE(door);
    door->doorOutCornerRadio->click();
    {
        // Supplies the answer No to the question and collects the texts asked. It lives only as
        // long as this block, so the open further down runs without it.
        const SettingsTest::Answers answers({ Kit::MsgBox::No });
        frame.showPage(Field::kTubeSettings);
        EXPECT_EQ(answers.texts, (std::vector<std::string> { "Save changes?" }));
    }
    EXPECT_EQ(frame.currentPageIndex(), Field::kTubeSettings);
    EXPECT_FALSE(stored(Field::Keys::kDoorMsrInCorner).isValid());
    // Opening the tab again brings back the default, which shows that the edit did not survive on
    // the widget.
    frame.open(&window, Field::kDoorSettings);
    EXPECT_TRUE(door->doorInCornerRadio->isChecked());
}

// Pictures of the screen on its door tab in the program's style and font, in English and in the two
// languages the program ships, to look at by eye: kept where TQN_SCREENSHOT_DIR points, else in a
// folder thrown away.
class DoorTabPicture : public DoorTab, public testing::WithParamInterface<const char*> { };

// Beyond saving the picture, this checks its size, that the tab titles fit, and that the
// translation took effect.
TEST_P(DoorTabPicture, TheScreenOnItsDoorTabCanBeGrabbed)
{
    const QString language = QLatin1String(GetParam());
    QTranslator translator;
    // English is the language of the source texts and has no file to load. The others are
    // installed before the frame is created, so its texts are translated from the start.
    if (language != QLatin1String("English")) {
        ASSERT_TRUE(translator.load(QStringLiteral(":/lang/%1.qm").arg(language)));
        QCoreApplication::installTranslator(&translator);
    }
    // Setting a new style deletes the one the application owned, so its name is kept and a style
    // of that name is made again at the end.
    const QString styleBefore = QApplication::style()->name();
    QApplication::setStyle(new Kit::TracelonStyle);
    {
        // The program's font, and the room its window leaves the screen on an 800 by 600 display.
        Field::SetupFrame frame;
        frame.setFont(QFont(QStringLiteral("Liberation Sans"), 16));
        frame.resize(620, 555);
        frame.show();
        SettingsTest::RecordingWindow window;
        frame.open(&window, Field::kDoorSettings);
        QCoreApplication::sendPostedEvents();
        // Deleted with its contents at the end of this block, so the picture has to be read back
        // before then.
        const TqnTest::TempDir temp;
        const QByteArray kept = qgetenv("TQN_SCREENSHOT_DIR");
        const QString folder
            = kept.isEmpty() ? QString::fromStdString(temp.path().string()) : QString::fromLocal8Bit(kept);
        const QString shot = QDir(folder).filePath(QStringLiteral("SetupFrameDoor%1.png").arg(language));
        const QPixmap pixmap = frame.grab();
        EXPECT_TRUE(pixmap.save(shot));
        EXPECT_EQ(QImage(shot).size(), QSize(620, 555));
        // Every title fits beside the others, in every language.
        const QTabBar* bar = frame.tabWidget->tabBar();
        // Measures from the left edge of the first of eight tabs to the right edge of the last.
        // QRect::right() is the last pixel inside, hence the 1: edges at 0 and 99 make a width of
        // 100.
        EXPECT_LE(bar->tabRect(7).right() - bar->tabRect(0).left() + 1, frame.tabWidget->contentsRect().width());
        const QString doorTitle = frame.tabWidget->tabText(Field::kDoorSettings);
        // Compares two truths: the title is "Door" exactly when the language is English, so a
        // translation that loads but leaves this title in English fails.
        EXPECT_EQ(doorTitle == QStringLiteral("Door"), language == QLatin1String("English"));
    }
    // Style and translator belong to the whole application and would otherwise carry over into
    // later tests. Removing a translator that was never installed, as in the English run, has no
    // effect.
    QApplication::setStyle(styleBefore);
    QCoreApplication::removeTranslator(&translator);
}

INSTANTIATE_TEST_SUITE_P(Languages, DoorTabPicture, testing::Values("English", "Greek", "Russian"),
    [](const testing::TestParamInfo<const char*>& row) { return std::string(row.param); });

} // namespace
