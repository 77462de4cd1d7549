/*
 * Runs the screen calibration and the switch to a language that needs its own font. Calibration
 * blocks in modal windows, so a ModalDriver callback answers them from inside the call and stores
 * what it saw for the checks that follow. The language tests install an empty translator, offer a
 * renamed font where one is wanted, and then call installLanguage. Translators and fonts belong to
 * the whole application, so TearDown takes them out again.
 */
#include "kit/ScreenCalib.h"
#include "kit/TracelonApp.h"

#include "KitTestSupport.h"
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtCore/QTranslator>
#include <QtGui/QFontDatabase>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

namespace {
namespace calibration_and_font_test {

using namespace Kit;

using KitTest::BoxRecorder;

// The flag is handed to calibrateScreen, and textPart is a piece of the message expected for it.
struct CalibrationRow {
    const char* name;
    bool notYetCalibrated;
    const char* textPart;
};

class Calibration : public testing::TestWithParam<CalibrationRow> { };

// The start-up calibration as the user meets it: the real message box first, closed by its
// button, then the cross screen, which five presses finish; the mouse is free again after.
TEST_P(Calibration, TheBoxLeadsToTheCrossScreenThatFivePressesFinish)
{
    // The callback writes to these by reference. They are declared before the driver and so
    // outlive it.
    QString title;
    QString text;
    // Neither Accepted (1) nor Rejected (0), so a screen that never reports its end fails the
    // check below.
    int screenResult = -2;
    int presses = 0;
    bool screenHadTheMouse = false;
    KitTest::ModalDriver driver([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            title = box->windowTitle();
            text = box->text();
            // A fatal assertion here leaves only the callback, not the test.
            ASSERT_FALSE(box->buttons().isEmpty());
            QTest::mouseClick(box->buttons().first(), Qt::LeftButton);
        }
        else if (auto* screen = qobject_cast<ScreenCalib*>(modal)) {
            // Read before the presses, because the fifth one ends the screen and gives the mouse
            // back.
            screenHadTheMouse = QWidget::mouseGrabber() == screen;
            // Connected before the presses for the same reason. The press count is read in the
            // handler, while the screen still exists.
            QObject::connect(screen, &QDialog::finished, [&, screen](int result) {
                screenResult = result;
                presses = screen->m_presses;
            });
            // All five presses land on the same point: the test is about their number, not about
            // how well they hit a cross.
            for (int i = 0; i < 5; ++i)
                QTest::mouseClick(screen, Qt::LeftButton, Qt::NoModifier, QPoint(400, 300));
        }
    });
    ScreenCalib::calibrateScreen(GetParam().notYetCalibrated);
    EXPECT_FALSE(driver.timedOut);
    EXPECT_EQ(title, QStringLiteral("Screen Calibration"));
    EXPECT_TRUE(text.contains(QLatin1String(GetParam().textPart))) << text.toStdString();
    // Compares both ways: the phrase must be there for a first start and must be missing for a
    // recalibration.
    EXPECT_EQ(text.contains(QLatin1String("not yet calibrated")), GetParam().notYetCalibrated);
    EXPECT_EQ(screenResult, QDialog::Accepted);
    EXPECT_EQ(presses, 5);
    EXPECT_TRUE(screenHadTheMouse);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Rows, Calibration,
    testing::Values(CalibrationRow { "FirstStart", true, "Please calibrate before proceeding" },
        CalibrationRow { "Recalibration", false, "close after 10 seconds" }),
    [](const testing::TestParamInfo<CalibrationRow>& row) { return std::string(row.param.name); });

// A CJK language loads its translation, then needs a font with its characters: one of the
// families the devices or a Linux desktop carry, at the kit's 16 points. The tests' own
// ":/lang/Japanese" reaches that step; the family is a renamed copy of a Latin font.
class AsianLanguage : public testing::Test {
protected:
    void SetUp() override
    {
        // Installed while still empty; once installLanguage has loaded a table into it, translate
        // calls find the new texts.
        QCoreApplication::installTranslator(&translator);
        // A CJK font of the machine would satisfy the search by itself, and then neither the
        // fallback nor the warning could be tested. After a skip here the test body does not run,
        // but TearDown does.
        if (!TracelonApplication::asianFontFamily().isEmpty())
            GTEST_SKIP() << "this machine has a CJK font of its own";
    }
    void TearDown() override
    {
        (void)TracelonApplication::installLanguage(translator, QStringLiteral("English"));
        QCoreApplication::removeTranslator(&translator);
        // The id stays -1 when no family was offered or the font could not be added; then there is
        // nothing to remove.
        if (m_fontId >= 0)
            QFontDatabase::removeApplicationFont(m_fontId);
    }
    // Writes a copy of the Latin font under the given family name and adds it to the application.
    // It needs the source font and a working Python on the machine. Its assertions leave only this
    // method, so the calling test goes on without the font and fails at its own checks.
    void offerFamily(const char* family)
    {
        const std::filesystem::path source = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
        ASSERT_TRUE(std::filesystem::exists(source));
        const std::filesystem::path font = m_dir.file("fallback.ttf");
        ASSERT_TRUE(TqnTest::pythonCheck(
            TqnTest::sourceRoot() / "field/kit/tests/renamed_font.py", { source.string(), family, font.string() }));
        m_fontId = QFontDatabase::addApplicationFont(QString::fromStdString(font.string()));
        ASSERT_GE(m_fontId, 0);
    }

    KitTest::PanelReset m_reset;
    QTranslator translator;
    // Holds the font file. TearDown removes the font from the application before this member is
    // destroyed.
    TqnTest::TempDir m_dir;
    int m_fontId = -1;
};

TEST_F(AsianLanguage, AFallbackFamilyIsTakenAtSixteenPoints)
{
    offerFamily("WenQuanYi Zen Hei");
    BoxRecorder recorder;
    EXPECT_TRUE(TracelonApplication::installLanguage(translator, QStringLiteral("Japanese")));
    // No box means that the family was found and no warning was due.
    EXPECT_TRUE(recorder.boxes.empty());
    EXPECT_EQ(QApplication::font().family(), QStringLiteral("WenQuanYi Zen Hei"));
    EXPECT_EQ(QApplication::font().pointSize(), 16);
    EXPECT_EQ(QCoreApplication::translate("KeyboardDlgClass", "Done"), QStringLiteral("完了"));
    EXPECT_EQ(TracelonApplication::keyboardAlphabet, 0);
}

TEST_F(AsianLanguage, WithoutAFontItWarnsAndStaysEnglish)
{
    // Set up before the call so that the warning raised inside it is recorded.
    BoxRecorder recorder;
    EXPECT_FALSE(TracelonApplication::installLanguage(translator, QStringLiteral("Japanese")));
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].title, QStringLiteral("No Font"));
    EXPECT_TRUE(recorder.boxes[0].text.startsWith(QStringLiteral("No font available for 'Japanese'")));
    // The table loaded before the font search is dropped again, so a refused language leaves no
    // mix of translated texts and a font that cannot show them. An empty translator makes
    // translate return its source text, "Done".
    EXPECT_TRUE(translator.isEmpty());
    EXPECT_EQ(QCoreApplication::translate("KeyboardDlgClass", "Done"), QStringLiteral("Done"));
    EXPECT_EQ(QApplication::font().family(), QStringLiteral("Arial"));
}

} // namespace calibration_and_font_test
} // namespace
