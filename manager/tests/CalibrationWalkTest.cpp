// The dealer calibration walked on the simulated arm, as a dealer tries it without an arm: the
// real device host on the arm of the manager's walk (common/devicehost/armsim), the main window,
// the About page's gesture, the calibration dialog with its five measuring procedures in the
// walk's order, Save, and the calibration that the host stored, whose values come back within the
// procedures' own tolerances of the arm's. The arm takes each reading when the test lets it (the
// walk's procedure lines with a path to wait for). The dealer area's way to the diagnostics
// dialog, its Leveling tab and the inclinometer check, driven by clicks, on the same host.

#include "manager/AboutFrame.h"
#include "manager/TracelonConfig.h"
#include "manager/calibration/CalibInclinoCheckDialog.h"
#include "manager/calibration/CalibrationDlg.h"
#include "manager/diagnostics/DiagnosticsDlg.h"
#include "manager/tests/EventPump.h"
#include "manager/tests/ScriptedHost.h"

#include "base/Numbers.h"
#include "base/geometry/Geometry.h"
#include "client/Proxies.h"
#include "kit/IndexDlg.h"
#include "kit/LineEdit.h"
#include "kit/tests/KitHostSupport.h"
#include "kit/tests/KitTestSupport.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"
#include "packages/UpdateFrame.h"
#include "packages/tests/FakePackages.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <numbers>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace calibration_walk_test {

using namespace std::chrono_literals;
using Manager::CalibrationDlg;
using Manager::TracelonConfig;

using ManagerTest::pump;

// The walk that ./dev.sh run manager gives the arm, the arm's own values in it and the
// procedures in the walk's order.
struct Walk {
    std::vector<std::string> lines;
    std::map<std::string, std::vector<double>> arm; // by the field of its "calib" line
    std::vector<std::string> procedures;
};

Walk readWalk()
{
    Walk walk;
    std::ifstream in(TQN_ARM_WALK);
    for (std::string line; std::getline(in, line);) {
        walk.lines.push_back(line);
        std::istringstream words(line);
        std::string keyword, field;
        words >> keyword >> field;
        if (keyword == "procedure")
            walk.procedures.push_back(field);
        if (keyword != "calib")
            continue;
        for (double v; words >> v;)
            walk.arm[field].push_back(v);
    }
    return walk;
}

double number(const QLineEdit* edit)
{
    bool ok = false;
    const double v = edit->text().toDouble(&ok);
    return ok ? v : std::nan("");
}

class CalibrationWalk : public KitTest::RealHost {
protected:
    // The walk's script, each procedure waiting for the test before every reading.
    std::string script() const
    {
        std::string out;
        for (const std::string& line : m_walk.lines) {
            out += line;
            if (line.rfind("procedure ", 0) == 0) {
                std::istringstream words(line);
                std::string keyword, name;
                words >> keyword >> name;
                out += " " + file("walk-" + name).string();
            }
            out += "\n";
        }
        return out;
    }
    std::unique_ptr<TracelonConfig> openWindow()
    {
        startHost(script());
        Manager::ManagerHooks hooks;
        // The Update page never meets the system's packages nor restarts the machine.
        hooks.packageManager = [] { return std::make_unique<PackagesTest::FakePackages>(); };
        hooks.rebooter = [this] { return std::make_unique<PackagesTest::RecordingRebooter>(m_reboots); };
        auto window = std::make_unique<TracelonConfig>(m_proxies.get(), nullptr, std::move(hooks));
        window->form().updateFrame->chooseFolder = [] { return QString(); };
        window->show();
        return window;
    }
    // The About button, the gesture and Ok: the dealer calibration runs until it is closed.
    static void enterDealerArea(TracelonConfig& w)
    {
        w.findChild<QPushButton*>(QStringLiteral("aboutButton"))->click();
        Manager::AboutFrame& about = *w.form().aboutFrame;
        for (const char* label : { "logoLabel", "logoLabel", "logoLabel", "urlLabel" })
            QTest::mouseClick(about.findChild<QLabel*>(QString::fromLatin1(label)), Qt::LeftButton);
        about.form().okButton->click();
    }
    // One procedure: Start (its index search runs and ends), then each reading as the arm is
    // let go on to it; true when every reading was taken.
    bool measure(CalibrationDlg& d, int tab, QPushButton* start, const char* name, int readings)
    {
        d.tabWidget->setCurrentIndex(tab);
        start->click();
        if (d.readingCount != 0)
            return false;
        for (int k = 1; k <= readings; ++k) {
            touch("walk-" + std::string(name) + "-" + std::to_string(k));
            if (!pump([&] { return d.readingCount == k; }))
                return false;
        }
        return true;
    }
    // A correction procedure, then the arm's own correction typed and applied: how far the
    // pair distances spread before and after.
    struct Corrected {
        bool walked = false;
        double before = -1;
        double after = -1;
    };
    Corrected correct(CalibrationDlg& d, bool horizontal)
    {
        const std::vector<double>& arm = m_walk.arm[horizontal ? "azimuth" : "elevation"];
        Kit::LineEdit* amplitude = horizontal ? d.horAmplitudeEdit : d.verAmplitudeEdit;
        Kit::LineEdit* phase = horizontal ? d.horPhaseEdit : d.verPhaseEdit;
        const std::span<Kit::LineEdit* const> distances = horizontal ? std::span<Kit::LineEdit* const>(d.horDistEdits)
                                                                     : std::span<Kit::LineEdit* const>(d.verDistEdits);
        Corrected c;
        c.walked = horizontal ? measure(d, Manager::HorCorrTab, d.horCorrStartButton, "horizontal", 48)
                              : measure(d, Manager::VerCorrTab, d.verCorrStartButton, "vertical", 24);
        c.before = spread(distances);
        ManagerTest::type(amplitude, QString::number(arm[0]));
        // The angle field takes whole degrees.
        ManagerTest::type(phase, QString::number(arm[1], 'f', 0));
        (horizontal ? d.horCorrApplyButton : d.verCorrApplyButton)->click();
        c.after = spread(distances);
        return c;
    }
    // The mean distances the correction tab shows: their spread, largest less smallest.
    static double spread(std::span<Kit::LineEdit* const> distances)
    {
        std::vector<double> values;
        for (const Kit::LineEdit* edit : distances)
            values.push_back(number(edit));
        return *std::max_element(values.begin(), values.end()) - *std::min_element(values.begin(), values.end());
    }

    Walk m_walk = readWalk();
    int m_reboots = 0;
};

TEST_F(CalibrationWalk, FromTheAboutGestureToAStoredCalibrationOfTheArm)
{
    ASSERT_EQ(m_walk.arm.size(), 5u) << "the walk names the arm's offset, drum, zero and both corrections";
    ASSERT_EQ(m_walk.procedures.size(), 5u);
    const auto w = openWindow();
    KitTest::BoxRecorder boxes;
    const KitTest::IndexDialogGuard guard(240s);
    bool walked = false;
    Corrected vertical, horizontal;
    double drum = 0, offset = 0;
    int zero = 0;
    QString radCircum, eleZeroPos;
    const auto walk = ManagerTest::whenShown<CalibrationDlg>([&](CalibrationDlg& d) {
        walked = true;
        for (const std::string& procedure : m_walk.procedures) {
            if (procedure == "vertical") {
                // The encoders' errors: the pair distances spread until the arm's correction is
                // applied, and agree after it.
                vertical = correct(d, false);
            }
            else if (procedure == "horizontal") {
                horizontal = correct(d, true);
            }
            else if (procedure == "drum") {
                // The drum, the pen, the zero: each as the procedure computes it, then applied.
                ManagerTest::type(d.drumCircumNominalEdit, QStringLiteral("2000"));
                walked = walked && measure(d, Manager::DrumTab, d.drumCircumStartButton, "drum", 2);
                drum = number(d.drumCircumCalculatedEdit);
                d.drumCircumApplyButton->click();
            }
            else if (procedure == "minradius") {
                ManagerTest::type(d.minRadNominalEdit, QStringLiteral("1000"));
                walked = walked && measure(d, Manager::MinRadTab, d.minRadStartButton, "minradius", 2);
                offset = number(d.minRadCalculatedEdit);
                d.minRadApplyButton->click();
            }
            else if (procedure == "elevation") {
                walked = walked && measure(d, Manager::EleZeroTab, d.eleZeroPosStartButton, "elevation", 4);
                zero = d.eleZeroIdxEdit->text().toInt();
                d.eleZeroPosApplyButton->click();
            }
            else {
                ADD_FAILURE() << "a procedure of the walk the test does not know: " << procedure;
            }
        }
        // What the Encoders tab shows of it.
        radCircum = d.radCircumEdit->text();
        eleZeroPos = d.eleZeroPosEdit->text();
        d.saveButton->click();
        d.closeButton->click();
    });
    enterDealerArea(*w);
    ASSERT_TRUE(walked && vertical.walked && horizontal.walked);
    for (const KitTest::BoxRecorder::Seen& box : boxes.boxes)
        ADD_FAILURE() << "box " << box.title.toStdString() << ": " << box.text.toStdString();

    // The distances show to a hundredth: the arm's error moves them by more, its correction
    // brings them together.
    EXPECT_GT(vertical.before, 0.05);
    EXPECT_LE(vertical.after, 0.011);
    EXPECT_GT(horizontal.before, 0.05);
    EXPECT_LE(horizontal.after, 0.011);
    // The two-point procedures stop within 1e-6 mm of the reference and show four decimals.
    EXPECT_NEAR(drum, m_walk.arm["drum"][0], 1e-4);
    EXPECT_NEAR(offset, m_walk.arm["offset"][0], 1e-4);
    // The zero position stops in whole counts once the pairs agree within 0.01 mm, which this
    // set-up reaches within one count either side of the arm's (0.0067 mm a count).
    EXPECT_LE(std::abs(zero - int(m_walk.arm["zero"][0])), 1);
    EXPECT_EQ(radCircum.toDouble(), drum);
    EXPECT_EQ(eleZeroPos.toInt(), zero);

    // Stored: in the host's calibration file and as the factory calibration too.
    QFile stored(QString::fromStdString(dataFile("Tracelon.tqn8Cal").string()));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    std::string why;
    const std::unique_ptr<TqnSD::MsrCalib> calib(TqnSD::MsrCalib::fromBytes(stored.readAll(), &why));
    ASSERT_TRUE(calib) << why;
    const std::unique_ptr<TqnSD::MsrCalib> factory = m_proxies->encoders->loadFactoryCalibration();
    ASSERT_TRUE(factory);
    for (const TqnSD::MsrCalib* c : { calib.get(), factory.get() }) {
        EXPECT_NEAR(c->drumCircumference, m_walk.arm["drum"][0], 1e-4);
        EXPECT_EQ(c->eleIdxPos, zero);
        ASSERT_GE(c->penList().count(), 2);
        EXPECT_NEAR(c->penList()[0].offset(), m_walk.arm["offset"][0], 1e-4);
        // The standard pens share their offset.
        EXPECT_TRUE(Ulv::exactlyEqual(c->penList()[1].offset(), c->penList()[0].offset()));
        EXPECT_NEAR(c->aziAmplitude, m_walk.arm["azimuth"][0], 1e-12);
        EXPECT_NEAR(c->aziPhase, m_walk.arm["azimuth"][1] * std::numbers::pi / 180.0, 1e-12);
        EXPECT_NEAR(c->eleAmplitude, m_walk.arm["elevation"][0], 1e-12);
        EXPECT_NEAR(c->elePhase, m_walk.arm["elevation"][1] * std::numbers::pi / 180.0, 1e-12);
    }
    EXPECT_EQ(w->currentPage(), w->form().aboutPage);
}

TEST_F(CalibrationWalk, TheSystemTabOpensTheDiagnosticsWhoseLevelingTabChecksTheInclinometer)
{
    const auto w = openWindow();
    // Sensors that have been located: the Leveling tab is there.
    TqnSD::MsrCalib located = *m_proxies->encoders->loadCalibration(false);
    const double offsets[6] = { 0.4, 0.5, 0.5, 0.5, 0.5, 0.5 };
    const Ulv::Vec3 vectors[6] = { Ulv::Vec3(7.5, 0.25, 0.0), Ulv::Vec3(0, 8, 0), Ulv::Vec3(0, 0, 8),
        Ulv::Vec3(8, 0, 0), Ulv::Vec3(0, 8, 0), Ulv::Vec3(0, 0, 8) };
    located.setGravity(offsets, vectors);
    ASSERT_FALSE(located.hasDefaultGravity());
    ASSERT_TRUE(m_proxies->encoders->storeCalibration(located));
    KitTest::BoxRecorder boxes;
    const KitTest::IndexDialogGuard guard(60s);
    QString levelingTab, prompt;
    bool checkShown = false;
    const auto check
        = ManagerTest::whenShown<Manager::CalibInclinoCheckDialog>([&](Manager::CalibInclinoCheckDialog& c) {
              checkShown = true;
              prompt = c.findChild<QLabel*>(QStringLiteral("promptLabel"))->text();
              c.findChild<QPushButton*>(QStringLiteral("closeButton"))->click();
          });
    const auto diagnostics = ManagerTest::whenShown<Manager::DiagnosticsDlg>([&](Manager::DiagnosticsDlg& d) {
        auto* tabs = d.findChild<QTabWidget*>(QStringLiteral("diagTabWidget"));
        QWidget* leveling = d.findChild<QWidget*>(QStringLiteral("gravityTab"));
        levelingTab = tabs->tabText(tabs->indexOf(leveling));
        tabs->setCurrentWidget(leveling);
        d.findChild<QPushButton*>(QStringLiteral("gravityCheckInclinoButton"))->click();
        d.findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    });
    const auto calibration = ManagerTest::whenShown<CalibrationDlg>([&](CalibrationDlg& d) {
        d.tabWidget->setCurrentIndex(Manager::SystemTab);
        d.sysDiagnosticsButton->click();
        d.closeButton->click();
    });
    enterDealerArea(*w);
    EXPECT_EQ(levelingTab, QStringLiteral("Leveling"));
    EXPECT_TRUE(checkShown);
    EXPECT_EQ(prompt, QStringLiteral("Measure plane point 1/12."));
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes[0].title.toStdString();
}

} // namespace calibration_walk_test
} // namespace
