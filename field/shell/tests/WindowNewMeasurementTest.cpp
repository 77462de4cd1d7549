// The new-measurement screen in the main window without a device host: the real frames stand
// on their pages, and the settings and start buttons reach their pages only for a project and a
// name, the start handing the window a measurement of that project and name.

#include "shell/Tracelon8_3D.h"

#include "core/PageId.h"
#include "core/ProcessState.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "measuring/ChangeLayerFrame.h"
#include "measuring/NewMsrFrame.h"
#include "measuring/ProjectionChoice.h"
#include "measuring/ProjectionGroupForm.h"
#include "projects/NewFileFrame.h"

#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/calibration/MsrCalib.h"

#include "shell/tests/SettingsSnapshot.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>

#include <functional>
#include <map>
#include <ostream>
#include <string>

namespace {
namespace window_new_measurement_test {

using FieldShell::Tracelon8_3D;

// Walks from the new-file page through the window's own buttons and checks which page, message and
// measurement come out. The fixture builds the window on a temporary device with the single
// project Smith and gives both frames device callbacks around one shared calibration. The
// parameterised suites derive from it, so each row starts with a fresh window. Message boxes go
// through a hook that notes the title and answers Ok, so no click waits for a user. The hook
// reaches into the fixture, which is why the window goes before it is cleared.
class NewMeasurementWindow : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        FieldCore::setDeviceBaseFolders({ [this] { return m_dir.filePath(QStringLiteral("projects")); },
            [this] { return m_dir.filePath(QStringLiteral("settings")); } });
        ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QStringLiteral("projects/inTransfer/Smith"))));
        Kit::MsgBox::setExecHook([this](Kit::MsgBox& box) {
            titles << box.windowTitle();
            return int(Kit::MsgBox::Ok);
        });
        m_window = std::make_unique<Tracelon8_3D>(nullptr, nullptr);
        file = m_window->findChild<FieldProjects::NewFileFrame*>(QStringLiteral("newFileFrame"));
        settings = m_window->findChild<FieldMeasuring::NewMsrFrame*>(QStringLiteral("newMsrFrame"));
        ASSERT_NE(file, nullptr);
        ASSERT_NE(settings, nullptr);
        auto calibration = std::make_shared<TqnSD::MsrCalib>();
        file->setDevice({ [calibration] { return calibration; }, [] { return 0; }, {}, [] { return false; } });
        settings->setDevice(
            { [calibration] { return calibration; }, [] { return 0; }, [](int32_t) { return true; }, {} });
    }
    void TearDown() override
    {
        m_window.reset();
        Kit::MsgBox::setExecHook({});
        FieldCore::resetProcessState();
    }
    QAbstractButton* button(const char* name) const
    {
        return m_window->findChild<QAbstractButton*>(QLatin1String(name));
    }
    // The project is picked before the name is typed; an empty name leaves the page with a project
    // only, the case the "No Filename" rows need.
    void enterNewFilePage(const QString& name)
    {
        m_window->showPage(FieldCore::kNewFilePage, true);
        ASSERT_EQ(file->projectList->count(), 1);
        file->projectList->setCurrentRow(0);
        file->fileEdit->setText(name);
    }

    QTemporaryDir m_dir;
    ShellTest::SettingsSnapshot m_savedSettings { ShellTest::kNewMeasurementKeys };
    QStringList titles;
    std::unique_ptr<Tracelon8_3D> m_window;
    FieldProjects::NewFileFrame* file = nullptr;
    FieldMeasuring::NewMsrFrame* settings = nullptr;
};

TEST_F(NewMeasurementWindow, TheFramesStandOnTheirPagesAndFollowTheProjection)
{
    EXPECT_EQ(file->parentWidget()->objectName(), QStringLiteral("newFilePage"));
    EXPECT_EQ(settings->parentWidget()->objectName(), QStringLiteral("newMsrPage"));
    // Stored before the page is shown, because entering the page is what brings the setting into
    // the edit: a stored 9 must read as the average of all points.
    QSettings().setValue(QLatin1String(FieldMeasuring::kProjectionModeKey), 9);
    m_window->showPage(FieldCore::kNewFilePage, true);
    EXPECT_EQ(file->projectionEdit->text(), QStringLiteral("Multiple planes: Average of all points"));
    ASSERT_NE(file->model(), nullptr);
}

// One click on the new-file page: the button pressed, the name typed and what must follow. An
// empty message stands for no box.
struct StartRow {
    const char* name;
    const char* button;
    const char* typed;
    int page;
    const char* message;
};

class NewMeasurementButtons : public NewMeasurementWindow, public testing::WithParamInterface<StartRow> { };

TEST_P(NewMeasurementButtons, ReachTheirPageOnlyWithAProjectAndName)
{
    const StartRow& row = GetParam();
    enterNewFilePage(QString::fromUtf8(row.typed));
    button(row.button)->click();
    EXPECT_EQ(m_window->currentPage(), row.page);
    // The first character decides: "" gives an empty list, so no box may have opened, while "No
    // Filename" gives a list of exactly that one title.
    EXPECT_EQ(titles, *row.message ? QStringList({ QString::fromUtf8(row.message) }) : QStringList());
    if (row.page == FieldCore::kStandardMsrPage) {
        ASSERT_NE(m_window->measurement(), nullptr);
        // The start hands over a measurement of its own, not the page's model.
        EXPECT_NE(m_window->measurement(), file->model());
        EXPECT_EQ(QString::fromUtf16(m_window->measurement()->project()), QStringLiteral("Smith"));
        EXPECT_EQ(QString::fromUtf16(m_window->measurement()->name()), QStringLiteral("Site 1"));
    }
    else {
        // Opening the settings page is not yet a start, so even its row with a name leaves the
        // window without a measurement.
        EXPECT_EQ(m_window->measurement(), nullptr);
    }
}

// The last row types a single blank: it has to count as no name and give the same page and box as
// the empty text.
INSTANTIATE_TEST_SUITE_P(Rows, NewMeasurementButtons,
    testing::Values(StartRow { "SettingsWithName", "msrNewSettingsButton", "Site 1", 5, "" },
        StartRow { "SettingsWithoutName", "msrNewSettingsButton", "", 4, "No Filename" },
        StartRow { "StartWithName", "msrNewStartButton", "Site 1", 20, "" },
        StartRow { "StartWithoutName", "msrNewStartButton", " ", 4, "No Filename" }),
    [](const auto& row) { return std::string(row.param.name); });

// Close of a measurement just started asks only when closing would lose something of the
// templater's: a point, information typed for it, or a change once it has a file of its own.
struct CloseRow {
    const char* name;
    // Runs while the new-file page is up, so it can change the page's model before the start uses
    // it. An empty function means the step is skipped.
    std::function<void(Tracelon8_3D&, FieldProjects::NewFileFrame&)> beforeStart;
    std::function<void(Tracelon8_3D&)> afterStart;
    bool asks;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const CloseRow& row, std::ostream* out)
{
    *out << row.name;
}

class NewMeasurementClose : public NewMeasurementWindow, public testing::WithParamInterface<CloseRow> { };

TEST_P(NewMeasurementClose, AsksOnlyWhenSomethingWouldBeLost)
{
    const CloseRow& row = GetParam();
    enterNewFilePage(QStringLiteral("Site 1"));
    if (row.beforeStart)
        row.beforeStart(*m_window, *file);
    button("msrNewStartButton")->click();
    ASSERT_EQ(m_window->currentPage(), FieldCore::kStandardMsrPage);
    if (row.afterStart)
        row.afterStart(*m_window);
    // Boxes from the steps before must not count as Close asking.
    titles.clear();
    button("msrCloseButton")->click();
    if (!row.asks) {
        EXPECT_TRUE(titles.isEmpty()) << titles.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(m_window->currentPage(), FieldCore::kSplashPage);
        EXPECT_EQ(m_window->measurement(), nullptr);
        return;
    }
    // The box is answered Ok, neither Yes nor No: the page stays with its measurement.
    EXPECT_EQ(titles, QStringList { QStringLiteral("Model Modified") });
    EXPECT_EQ(m_window->currentPage(), FieldCore::kStandardMsrPage);
    EXPECT_NE(m_window->measurement(), nullptr);
}

// Works on whatever the start left: it takes the first layer, or adds "1" when there is none, and
// begins a poly when that layer is empty, so the point has one to go into.
void addPoint(Tracelon8_3D& w)
{
    TqnSD::MsrDataModel& m = *w.measurement();
    TqnSD::MsrLayer* layer = m.layers().count() > 0 ? &m.layers()[0] : m.layers().addLayer(u"1");
    if (layer->count() == 0)
        (void)m.newPoly(*layer, false);
    m.addPoint(Ulv::Vec3(100, 200, 0), *layer);
}

INSTANTIATE_TEST_SUITE_P(Rows, NewMeasurementClose,
    testing::Values(CloseRow { "NothingTypedNoPoint", {}, {}, false },
        // As the information dialog leaves the list it edited.
        CloseRow { "InformationTyped",
            [](Tracelon8_3D&, FieldProjects::NewFileFrame& frame) {
                // The list has no definitions and no text, so its changed flag alone has to make
                // Close ask. It is set on the page's model, so the start must carry it into the
                // window's measurement.
                TqnSD::MsrAttrList information { TqnSD::MsrAttrDefList() };
                information.setChanged(true);
                frame.model()->setAttrList(information);
            },
            {}, true },
        CloseRow { "APoint", {}, addPoint, true },
        CloseRow { "ChangedOnceSaved", {},
            [](Tracelon8_3D& w) {
                // The save comes first because it gives the measurement its file; markChanged()
                // then marks a change without a point, which must be enough for Close to ask.
                ASSERT_TRUE(w.saveCurrentMeasurement());
                w.measurement()->markChanged();
            },
            true }),
    [](const auto& row) { return std::string(row.param.name); });

// Coming back by the door shows the new-file page with its settings button off, and picking the
// standard mode turns it on again. Until then a click on that button would do nothing.
TEST_F(NewMeasurementWindow, TheDoorButtonLeavesTheSettingsPage)
{
    enterNewFilePage(QStringLiteral("Site 1"));
    button("msrNewSettingsButton")->click();
    ASSERT_EQ(m_window->currentPage(), FieldCore::kNewMsrPage);
    button("doorMsrModeButton")->click();
    EXPECT_EQ(m_window->currentPage(), FieldCore::kNewFilePage);
    EXPECT_FALSE(button("msrNewSettingsButton")->isEnabled());
    button("stdMsrModeButton")->click();
    EXPECT_TRUE(button("msrNewSettingsButton")->isEnabled());
}

// The layer page's projection is the job's own: a next job's New page, at the settings a new
// device has, shows what was chosen there, not the multiple planes of the job before.
TEST_F(NewMeasurementWindow, ALayerPagesMultiplePlanesStaysWithItsJob)
{
    // Removed, not set to some value, so the page falls back to its default. That text is kept in
    // fresh and compared at the end, which spares the test the default's exact wording.
    QSettings().remove(QLatin1String(FieldMeasuring::kProjectionModeKey));
    enterNewFilePage(QStringLiteral("Top 1"));
    const QString fresh = file->projectionEdit->text();
    EXPECT_FALSE(fresh.startsWith(QStringLiteral("Multiple planes"))) << fresh.toStdString();
    button("msrNewStartButton")->click();
    ASSERT_EQ(m_window->currentPage(), FieldCore::kStandardMsrPage) << titles.join(u'|').toStdString();

    m_window->showPage(FieldCore::kLayerPage, true);
    ASSERT_EQ(m_window->currentPage(), FieldCore::kLayerPage);
    FieldMeasuring::ChangeLayerFrame* layer = m_window->form().changeLayerFrame;
    QComboBox* projection = layer->projection.projectionComboBox;
    // Looked up by its data, not its label; findData gives -1 when the entry is missing, which the
    // check below catches before the index is used.
    const int multiple = projection->findData(int32_t(FieldMeasuring::ProjectionKind::MultiplePlanes));
    ASSERT_GE(multiple, 0);
    projection->setCurrentIndex(multiple);
    layer->okButton->click();
    ASSERT_EQ(m_window->currentPage(), FieldCore::kStandardMsrPage) << titles.join(u'|').toStdString();

    // Ends the first job, so the second New page cannot take its projection from a measurement
    // still open.
    m_window->showPage(FieldCore::kSplashPage, true);
    ASSERT_EQ(m_window->measurement(), nullptr);
    enterNewFilePage(QStringLiteral("Top 2"));
    EXPECT_EQ(file->projectionEdit->text(), fresh);
}

} // namespace window_new_measurement_test
} // namespace
