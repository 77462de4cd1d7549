// The Info screen looked at and left as a templater checks it before the customer signs: the
// Project or the Measurement tab shown, another tab, the screen's Close and the edit page's
// Close. A number field of two decimals that holds more (typed so, or set in the workshop) shows
// rounded; looking at it changes nothing: no question, nothing to save, the project's file and
// the measurement's value as they were. At the unit of a new device and in inches beside it.

#include "shell/Tracelon8_3D.h"

#include "base/text/Units.h"
#include "core/DeviceFolders.h"
#include "core/PageId.h"
#include "core/ProcessState.h"
#include "kit/MsgBox.h"
#include "kit/UserFieldsFrame.h"
#include "projects/ProjectInfoFile.h"
#include "settings/MsrAttrFrame.h"
#include "transfer/ReportInfoFrame.h"

#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"

#include "shell/tests/SettingsSnapshot.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>

#include <memory>
#include <ostream>
#include <string>

namespace {
namespace info_screen_viewing_test {

using FieldShell::Tracelon8_3D;

// The information lists of a shop that asks for a slab thickness of two decimals.
TqnSD::MsrAttrList information(const char16_t* text)
{
    TqnSD::MsrAttrDefList fields;
    fields.append(TqnSD::MsrAttrDefString(u"Customer", false));
    TqnSD::MsrAttrDefDouble thickness(u"Thickness", false);
    thickness.decimals = 2;
    fields.append(thickness);
    TqnSD::MsrAttrList list(fields);
    EXPECT_TRUE(list.set(0, text));
    EXPECT_TRUE(list.set(1, 1234.567));
    list.setChanged(false);
    list.definitions().setChanged(false);
    return list;
}

struct ViewRow {
    const char* name;
    // The tab looked at: the Project tab's editor or the Measurement tab's.
    bool project;
    int unit;
    // What the number field reads on the screen.
    const char* shown;
};

void PrintTo(const ViewRow& row, std::ostream* out)
{
    *out << row.name;
}

class InfoScreenViewed : public testing::TestWithParam<ViewRow> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        FieldCore::setDeviceBaseFolders({ [this] { return m_dir.filePath(QStringLiteral("projects")); },
            [this] { return m_dir.filePath(QStringLiteral("settings")); } });
        Kit::MsgBox::setExecHook([this](Kit::MsgBox& box) {
            m_boxes << box.windowTitle() + QStringLiteral(": ") + box.textLabel->text();
            return int(Kit::MsgBox::Yes);
        });
        m_unit = Tqn::currentUnitIndex();
        Tqn::setCurrentUnitIndex(GetParam().unit);
        ASSERT_TRUE(FieldProjects::storeProjectInfoFile(QStringLiteral("Job"), information(u"Olsen")));
        QFile file(FieldProjects::projectInfoFilePath(QStringLiteral("Job")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        m_projectFile = file.readAll();
        window = std::make_unique<Tracelon8_3D>(nullptr, nullptr);
        // Shown, as on the device: a tab that is left is hidden, and the screen takes its values.
        window->resize(1024, 768);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        window.reset();
        Tqn::setCurrentUnitIndex(m_unit);
        Kit::MsgBox::setExecHook({});
        FieldCore::resetProcessState();
    }
    QAbstractButton* button(const char* name) const
    {
        return window->findChild<QAbstractButton*>(QLatin1StringView(name));
    }

    QTemporaryDir m_dir;
    ShellTest::SettingsSnapshot m_savedSettings { "LastSketchIndex", "SignatureDisclaimer" };
    int m_unit = 0;
    QByteArray m_projectFile;
    QStringList m_boxes;
    std::unique_ptr<Tracelon8_3D> window;
};

TEST_P(InfoScreenViewed, ChangesNothing)
{
    const ViewRow& row = GetParam();
    auto model = std::make_unique<TqnSD::MsrDataModel>(u"SN-1", 1700000000, false);
    model->setProject(u"Job");
    model->setName(u"Kitchen");
    model->layers().addLayer(u"A");
    model->setAttrList(information(u"Olsen"));
    model->clearModified();
    window->setMeasurement(std::move(model));
    TqnSD::MsrDataModel& shown = *window->measurement();

    window->showPage(FieldCore::kEditPage, true);
    button("editInfoButton")->click();
    button("sketchEditContinueButton")->click();
    ASSERT_EQ(window->currentPage(), FieldCore::kReportInfoPage);
    FieldTransfer::ReportInfoFrame& screen = *window->form().reportInfoFrame;
    screen.tabWidget->setCurrentWidget(row.project ? screen.tabProject : screen.tabMeasurement);
    Field::MsrAttrFrame* tab = row.project ? screen.projectInfoFrame : screen.measurementInfoFrame;
    QStringList texts;
    for (QLineEdit* edit : tab->userFields->findChildren<QLineEdit*>())
        texts << edit->text();
    EXPECT_TRUE(texts.contains(QLatin1String(row.shown))) << texts.join(u',').toStdString();

    // Another tab, the screen's Close, the edit page's Close.
    screen.tabWidget->setCurrentWidget(screen.tabSignature);
    EXPECT_TRUE(m_boxes.isEmpty()) << m_boxes.join(u'\n').toStdString();
    button("sketchCloseButton")->click();
    ASSERT_EQ(window->currentPage(), FieldCore::kEditPage);
    EXPECT_TRUE(m_boxes.isEmpty()) << m_boxes.join(u'\n').toStdString();
    EXPECT_FALSE(shown.isModified()) << "looking at the screen is no change";
    EXPECT_DOUBLE_EQ(shown.attrList()->getDouble(1), 1234.567);
    button("editCloseButton")->click();
    EXPECT_EQ(window->currentPage(), FieldCore::kSplashPage);
    EXPECT_TRUE(m_boxes.isEmpty()) << m_boxes.join(u'\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("projects/new/Job/Kitchen.tqn8"))))
        << "nothing was saved";
    QFile file(FieldProjects::projectInfoFilePath(QStringLiteral("Job")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), m_projectFile) << "the project's file as it was";
}

INSTANTIATE_TEST_SUITE_P(Tabs, InfoScreenViewed,
    testing::Values(ViewRow { "ProjectTab", true, 0, "1234.57" }, ViewRow { "MeasurementTab", false, 0, "1234.57" },
        ViewRow { "ProjectTabInches", true, 3, "48.61" }, ViewRow { "MeasurementTabInches", false, 3, "48.61" }),
    [](const testing::TestParamInfo<ViewRow>& row) { return std::string(row.param.name); });

} // namespace info_screen_viewing_test
} // namespace
