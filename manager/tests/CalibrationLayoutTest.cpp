// The calibration dialog as the device's screen shows it: 800 x 600, the manager's style and
// font, in each language the manager carries. Every field shows its longest value whole and
// nothing else on a tab is cut. With TQN_SCREENSHOT_DIR set, each tab is also saved there as a
// picture for a look.

#include "manager/ManagerStyle.h"
#include "manager/calibration/CalibrationDlg.h"
#include "manager/tests/ProgramLook.h"
#include "manager/tests/ScriptedHost.h"

#include "client/ServiceProxies.h"
#include "kit/LineEdit.h"
#include "kit/TracelonApp.h"
#include "measurement/calibration/MsrCalib.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QTranslator>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionFrame>
#include <QtWidgets/QTabWidget>

#include <cstdint>
#include <limits>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace {
namespace calibration_layout_test {

using Manager::CalibrationDlg;
using Tqn::Ipc::PayloadWriter;

using namespace ManagerTest;

// The width the line edit draws its text in: the style's contents rectangle less the text
// margins and the two pixels it keeps clear on either side. A text wider than that, less the
// cursor's pixel, is scrolled and shows cut.
int textRoom(const QLineEdit& edit)
{
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.contentsRect();
    option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    const QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    const QMargins margins = edit.textMargins();
    return contents.width() - margins.left() - margins.right() - 2 * 2 - 1;
}

int textWidth(const QLineEdit& edit)
{
    return QFontMetrics(edit.font()).horizontalAdvance(edit.text());
}

std::string widgetName(const QWidget* w)
{
    if (!w->objectName().isEmpty())
        return w->objectName().toStdString();
    const auto* label = qobject_cast<const QLabel*>(w);
    return std::string(w->metaObject()->className()) + (label ? " \"" + label->text().toStdString() + "\"" : "");
}

// What is cut on a page as it is laid out: a field whose text does not fit, a label, button or
// list narrower or lower than it asks for, a widget that reaches out of its parent.
std::vector<std::string> cutOnPage(QWidget& page)
{
    std::vector<std::string> cut;
    for (QWidget* w : page.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&page))
            continue;
        if (!w->parentWidget()->rect().contains(w->geometry()))
            cut.push_back(widgetName(w) + " reaches out of its parent");
        if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            if (textWidth(*edit) > textRoom(*edit))
                cut.push_back(widgetName(w) + " shows \"" + edit->text().toStdString() + "\" in "
                    + std::to_string(textRoom(*edit)) + " of " + std::to_string(textWidth(*edit)) + " px");
        }
        else if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w)) {
            const QSize asked = w->minimumSizeHint();
            if (w->width() < asked.width() || w->height() < asked.height())
                cut.push_back(widgetName(w) + " is " + std::to_string(w->width()) + " x " + std::to_string(w->height())
                    + ", asks " + std::to_string(asked.width()) + " x " + std::to_string(asked.height()));
        }
    }
    return cut;
}

// The longest text each encoder field can show. The integer fields: the longest numbers their
// validators let through (a count of 32 bits). The fields of six significant digits: a value
// below 1 with four zeros after the point, as long as any such text short of a three-digit
// exponent. The angles: six decimals of a whole turn, signed.
constexpr double kLongestShortest = 0.000123457;
constexpr double kLongestDegrees = -359.999999;

TqnSD::MsrCalib longestCalib()
{
    TqnSD::MsrCalib calib = defaultCalib();
    const int32_t most = std::numeric_limits<int32_t>::max();
    const int32_t least = std::numeric_limits<int32_t>::min();
    calib.radResolution = most;
    calib.aziResolution = most;
    calib.eleResolution = most;
    calib.drumRadLim = least;
    calib.aziMinLim = least;
    calib.aziMaxLim = least;
    calib.eleIdxPos = least;
    calib.eleMinLim = least;
    calib.eleMaxLim = least;
    for (double TqnSD::MsrCalib::*value : { &TqnSD::MsrCalib::drumCircumference, &TqnSD::MsrCalib::drumPitch,
             &TqnSD::MsrCalib::strainCorr, &TqnSD::MsrCalib::drumSweep, &TqnSD::MsrCalib::drumWidth })
        calib.*value = kLongestShortest;
    calib.eleAlign = kLongestDegrees * std::numbers::pi / 180.0;
    calib.armAlign = kLongestDegrees * std::numbers::pi / 180.0;
    // The other tabs: correction amplitudes and angles, and gravity data of the magnitude the
    // simulated arm's sensors read.
    calib.aziAmplitude = -9999.9;
    calib.eleAmplitude = -9999.9;
    calib.aziPhase = kLongestDegrees * std::numbers::pi / 180.0;
    calib.elePhase = kLongestDegrees * std::numbers::pi / 180.0;
    double offsets[6];
    Ulv::Vec3 vectors[6];
    for (int i = 0; i < 6; ++i) {
        offsets[i] = 999.9999;
        vectors[i] = Ulv::Vec3(-999.9999, 0, 0);
    }
    calib.setGravity(offsets, vectors);
    calib.setGravityPolynomial({ -999.9999, -999.9999, -999.9999, -999.9999 });
    return calib;
}

struct FieldText {
    Kit::LineEdit* CalibrationDlg::*field;
    const char* text;
};

const FieldText kEncoderFields[] = {
    { &CalibrationDlg::radResolutionEdit, "2147483647" },
    { &CalibrationDlg::radCircumEdit, "0.000123457" },
    { &CalibrationDlg::radDrumWidthEdit, "0.000123457" },
    { &CalibrationDlg::radSweepLenEdit, "0.000123457" },
    { &CalibrationDlg::radPitchEdit, "0.000123457" },
    { &CalibrationDlg::strainCorrEdit, "0.000123457" },
    { &CalibrationDlg::radMaxAlarmEdit, "-2147483648" },
    { &CalibrationDlg::aziResolutionEdit, "2147483647" },
    { &CalibrationDlg::aziMinAlarmEdit, "-2147483648" },
    { &CalibrationDlg::aziMaxAlarmEdit, "-2147483648" },
    { &CalibrationDlg::eleResolutionEdit, "2147483647" },
    { &CalibrationDlg::eleZeroPosEdit, "-2147483648" },
    { &CalibrationDlg::eleAxisAlignEdit, "-359.999999" },
    { &CalibrationDlg::eleArmAlignEdit, "-359.999999" },
    { &CalibrationDlg::eleMinAlarmEdit, "-2147483648" },
    { &CalibrationDlg::eleMaxAlarmEdit, "-2147483648" },
};

class Layout : public ScriptedHost, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        ScriptedHost::SetUp();
        // Inclinometers fitted, so that the gravity tab shows its table; readouts, levels and
        // converter values as long as they come.
        m_host->setAnswer(EncoderMsg::GravityReady, boolAnswer(true));
        setCalibration(longestCalib());
        setBattery(65535, 65535, 65535);
        setReading(-2147483648.0, -2147483648.0, -2147483648.0, -2147483648.0);
        setConverterValues({ -32768, -32768, -32768, -32768 });
        PayloadWriter gravity;
        gravity.writeI32(6);
        for (int i = 0; i < 6; ++i)
            gravity.writeDouble(-4796.0);
        const QByteArray values = gravity.take();
        m_host->setAnswer(EncoderMsg::CalibratedGravity, values);
        m_host->setAnswer(EncoderMsg::RawGravity, values);
        m_look = std::make_unique<ProgramLook>(QString::fromLatin1(GetParam()));
    }
    void TearDown() override
    {
        m_look.reset();
        ScriptedHost::TearDown();
    }

    // The dialog as the dealer calibration shows it, in the program's look.
    std::unique_ptr<CalibrationDlg> openShown()
    {
        EXPECT_TRUE(m_look->loaded());
        auto d = std::make_unique<CalibrationDlg>(m_proxies.get());
        d->prepare();
        d->readoutTimer.stop();
        d->show();
        return d;
    }

    // The dialog at its size on the screen, on the tab of the index.
    void showTab(CalibrationDlg& d, int index)
    {
        d.tabWidget->setCurrentIndex(index);
        d.updateDynamic();
        QApplication::processEvents();
        const QString folder = qEnvironmentVariable("TQN_SCREENSHOT_DIR");
        if (!folder.isEmpty())
            (void)d.grab().save(QDir(folder).filePath(
                QStringLiteral("calibration-%1-%2.png").arg(QString::fromLatin1(GetParam())).arg(index)));
    }

    std::unique_ptr<ProgramLook> m_look;
};

TEST_P(Layout, EveryEncoderFieldShowsItsLongestValueWhole)
{
    const auto dialog = openShown();
    CalibrationDlg& d = *dialog;
    showTab(d, Manager::EncoderTab);
    EXPECT_EQ(d.size(), QSize(800, 600));
    for (const FieldText& f : kEncoderFields) {
        const Kit::LineEdit& edit = *(d.*f.field);
        EXPECT_EQ(edit.text(), QString::fromLatin1(f.text)) << edit.objectName().toStdString();
        EXPECT_LE(textWidth(edit), textRoom(edit)) << edit.objectName().toStdString() << " shows " << f.text;
    }
    EXPECT_EQ(cutOnPage(*d.tabWidget->widget(Manager::EncoderTab)), std::vector<std::string> {});
}

TEST_P(Layout, NoOtherTabCutsAFieldsTextALabelOrAButton)
{
    const auto dialog = openShown();
    CalibrationDlg& d = *dialog;
    for (int tab = Manager::EncoderTab + 1; tab < d.tabWidget->count(); ++tab) {
        showTab(d, tab);
        EXPECT_EQ(d.size(), QSize(800, 600)) << tab;
        EXPECT_EQ(cutOnPage(*d.tabWidget->widget(tab)), std::vector<std::string> {})
            << d.tabWidget->widget(tab)->objectName().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, Layout, testing::Values("English", "Greek", "Russian"),
    [](const testing::TestParamInfo<const char*>& row) { return std::string(row.param); });

} // namespace calibration_layout_test
} // namespace
