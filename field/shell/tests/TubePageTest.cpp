// The tube measuring page as the templater uses it on the simulated arm through the real device
// host: Close of a tube with nothing measured goes back without a question unless something typed
// for it before is unsaved, and the number pad of its diameter field leaves Next within reach and
// closes on a key of a physical keyboard.

#include "shell/Startup.h"
#include "shell/Tracelon8_3D.h"
#include "shell/tests/ArmWindowFixture.h"

#include "client/Proxies.h"
#include "client/tests/RecordingHost.h"
#include "core/PageId.h"
#include "kit/KeypadDlg.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "kit/tests/KitHostSupport.h"
#include "measuring/MeasurePanels.h"
#include "projects/NewFileFrame.h"
#include "projects/ProjectInfoFile.h"

#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrLayer.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace {
namespace tube_page_test {
using namespace ClientTest::Messages;
using namespace std::chrono_literals;
using FieldShell::Tracelon8_3D;

class TubePage : public ShellTest::ArmWindowFixture {
protected:
    void SetUp() override
    {
        ShellTest::ArmWindowFixture::SetUp();
        Kit::MsgBox::setExecHook([this](Kit::MsgBox& box) {
            m_boxes << box.windowTitle() + QStringLiteral(" | ") + box.textLabel->text();
            return int(Kit::MsgBox::Cancel);
        });
    }
    // The window on the tube page of a new measurement, the arm ready; before is done to the
    // measurement before measuring starts.
    void startTube(const std::function<void(TqnSD::MsrDataModel&)>& before = {})
    {
        ASSERT_NO_FATAL_FAILURE(startHost("status 5 0\nindex 3\nmm 600 -200 100\nwait 100000\n"));
        ASSERT_TRUE(Tqn::Ipc::requestBool(EncoderMsg::Reset));
        ASSERT_TRUE(ClientTest::pumpUntil([] { return Tqn::Ipc::requestBool(EncoderMsg::Initialised); }, 20s));
        m_window = std::make_unique<Tracelon8_3D>(m_proxies.get(), nullptr);
        FieldShell::addTubeModeEntries(*m_window);
        auto model = std::make_unique<TqnSD::MsrDataModel>(u"TQ-0001", 0, false);
        model->setProject(u"Smith");
        model->setName(u"rail");
        if (before) {
            ASSERT_NO_FATAL_FAILURE(before(*model));
        }
        m_window->setMeasurement(std::move(model));
        m_window->setGeometry(0, 0, 800, 600);
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        KitTest::IndexDialogGuard guard(60s);
        ASSERT_TRUE(m_window->startMeasuring(FieldCore::kTubeMsrPage));
        ASSERT_EQ(m_window->currentPage(), FieldCore::kTubeMsrPage);
    }
    // The window on the tube page of the measurement that the New page starts for "Smith" /
    // "rail", after typed has filled in its fields.
    void startFromNewPage(const std::function<void(FieldProjects::NewFileFrame&)>& typed)
    {
        ASSERT_NO_FATAL_FAILURE(startHost("status 5 0\nindex 3\nmm 600 -200 100\nwait 100000\n"));
        ASSERT_TRUE(Tqn::Ipc::requestBool(EncoderMsg::Reset));
        ASSERT_TRUE(ClientTest::pumpUntil([] { return Tqn::Ipc::requestBool(EncoderMsg::Initialised); }, 20s));
        ASSERT_TRUE(QDir().mkpath(m_folders.filePath(QStringLiteral("projects/new/Smith"))));
        m_window = std::make_unique<Tracelon8_3D>(m_proxies.get(), nullptr);
        FieldShell::addTubeModeEntries(*m_window);
        m_window->setGeometry(0, 0, 800, 600);
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        m_window->showPage(FieldCore::kNewFilePage, true);
        auto* file = m_window->findChild<FieldProjects::NewFileFrame*>(QStringLiteral("newFileFrame"));
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(file->projectList->count(), 1);
        file->projectList->setCurrentRow(0);
        file->fileEdit->setText(QStringLiteral("rail"));
        if (typed)
            typed(*file);
        button("tubeMsrModeButton")->setChecked(true);
        KitTest::IndexDialogGuard guard(60s);
        button("msrNewStartButton")->click();
        ASSERT_EQ(m_window->currentPage(), FieldCore::kTubeMsrPage);
        ASSERT_NE(m_window->measurement(), nullptr);
    }
    QAbstractButton* button(const char* name) const
    {
        return m_window->findChild<QAbstractButton*>(QLatin1String(name));
    }

    QStringList m_boxes;
};

TEST_F(TubePage, CloseWithNothingMeasuredAsksNothing)
{
    ASSERT_NO_FATAL_FAILURE(startTube());
    button("msrTubeCloseButton")->click();
    EXPECT_TRUE(m_boxes.isEmpty()) << m_boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(m_window->currentPage(), FieldCore::kSplashPage);
    EXPECT_EQ(m_window->measurement(), nullptr);
}

// A value typed in the run is kept: Close asks, and Cancel keeps the page and the value.
TEST_F(TubePage, CloseAfterATypedDiameterAsks)
{
    ASSERT_NO_FATAL_FAILURE(startTube());
    Kit::LineEdit* diameter = m_window->form().measureTubePanel->diameterEdit;
    diameter->setText(QStringLiteral("42"));
    emit diameter->editingFinished();
    button("msrTubeCloseButton")->click();
    ASSERT_EQ(m_boxes.size(), 1);
    EXPECT_TRUE(m_boxes[0].startsWith(QStringLiteral("Model Modified | "))) << m_boxes[0].toStdString();
    EXPECT_EQ(m_window->currentPage(), FieldCore::kTubeMsrPage);
    ASSERT_NE(m_window->measurement(), nullptr);
    EXPECT_TRUE(m_window->measurement()->isModified());
}

// What was typed for a tube measurement before its run is not dropped by a Close with nothing
// measured: the question comes, and Cancel keeps the page and the value; a new measurement as the
// New page made it closes without one.
struct TypedBeforeRow {
    const char* name;
    // The measuring page of the row's measurement, what was typed for it done.
    std::function<void(TubePage&)> start;
    bool asks;
};

void PrintTo(const TypedBeforeRow& row, std::ostream* out)
{
    *out << row.name;
}

class TypedBefore : public TubePage, public testing::WithParamInterface<TypedBeforeRow> {
public:
    using TubePage::m_folders;
    using TubePage::startFromNewPage;
    using TubePage::startTube;
};

TEST_P(TypedBefore, IsKeptByACloseWithNothingMeasured)
{
    const TypedBeforeRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(row.start(*this));
    TqnSD::MsrDataModel* measurement = m_window->measurement();
    button("msrTubeCloseButton")->click();
    if (!row.asks) {
        EXPECT_TRUE(m_boxes.isEmpty()) << m_boxes.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(m_window->currentPage(), FieldCore::kSplashPage);
        EXPECT_EQ(m_window->measurement(), nullptr);
        return;
    }
    ASSERT_EQ(m_boxes.size(), 1);
    EXPECT_TRUE(m_boxes[0].startsWith(QStringLiteral("Model Modified | "))) << m_boxes[0].toStdString();
    EXPECT_EQ(m_window->currentPage(), FieldCore::kTubeMsrPage);
    ASSERT_EQ(m_window->measurement(), measurement);
    EXPECT_TRUE(measurement->isModified());
    ASSERT_NE(measurement->attrList(), nullptr);
    EXPECT_EQ(QString::fromUtf16(measurement->attrList()->getString(u"User")), QStringLiteral("Smith & Sons"));
}

INSTANTIATE_TEST_SUITE_P(Rows, TypedBefore,
    testing::Values(TypedBeforeRow { "ANewMeasurementAsTheNewPageMadeIt",
                        [](TubePage& page) { static_cast<TypedBefore&>(page).startFromNewPage({}); }, false },
        // The New page's measurement information, as its dialog leaves it in the prepared measurement.
        TypedBeforeRow { "TheNewPagesInformation",
            [](TubePage& page) {
                static_cast<TypedBefore&>(page).startFromNewPage([](FieldProjects::NewFileFrame& file) {
                    auto definitions = FieldProjects::builtInInfoDefinitions();
                    TqnSD::MsrAttrList information(*definitions);
                    ASSERT_TRUE(information.set(u"User", u"Smith & Sons"));
                    file.model()->setAttrList(information);
                });
            },
            true },
        // A measurement saved without a point, its information changed before measuring.
        TypedBeforeRow { "ASavedMeasurementsChangedInformation",
            [](TubePage& page) {
                auto& test = static_cast<TypedBefore&>(page);
                test.startTube([&test](TqnSD::MsrDataModel& model) {
                    const QString path = test.m_folders.filePath(QStringLiteral("projects/new/Smith/rail.tqn8"));
                    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
                    ASSERT_TRUE(TqnSD::storeMsrDataModelFile(model, path).ok());
                    auto definitions = FieldProjects::builtInInfoDefinitions();
                    model.setAttrList(TqnSD::MsrAttrList(*definitions));
                    model.clearModified();
                    ASSERT_TRUE(model.attrList()->set(u"User", u"Smith & Sons"));
                    ASSERT_TRUE(model.isModified());
                });
            },
            true }),
    [](const testing::TestParamInfo<TypedBeforeRow>& row) { return std::string(row.param.name); });

// The number pad of the diameter field: Next stays free beside it and takes its press; a key of
// the physical keyboard closes the pad and types into the field.
TEST_F(TubePage, TheNumberPadLeavesNextFreeAndClosesOnAPhysicalKey)
{
    ASSERT_NO_FATAL_FAILURE(startTube());
    Kit::LineEdit* diameter = m_window->form().measureTubePanel->diameterEdit;
    QTest::mouseClick(diameter, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    Kit::KeypadDlg* pad = Kit::KeypadDlg::instance();
    ASSERT_TRUE(pad && pad->isVisible());
    ASSERT_EQ(pad->lineEdit(), diameter);
    for (const char* name : { "msrTubeNextButton", "msrTubeCloseButton" }) {
        QAbstractButton* b = button(name);
        ASSERT_TRUE(b->isVisible()) << name;
        const QRect placed(b->mapToGlobal(QPoint(0, 0)), b->size());
        EXPECT_FALSE(pad->frameGeometry().intersects(placed)) << name;
    }
    EXPECT_FALSE(pad->frameGeometry().intersects(QRect(diameter->mapToGlobal(QPoint(0, 0)), diameter->size())));
    pad->key("threeButton")->click();
    EXPECT_TRUE(pad->isVisible());
    QTest::keyClick(diameter, Qt::Key_2);
    EXPECT_FALSE(pad->isVisible());
    EXPECT_EQ(diameter->text(), QStringLiteral("32"));
    QTest::keyClick(diameter, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(m_window->form().measureTubePanel->m_tubeDiameter, 32.0);
}

} // namespace tube_page_test
} // namespace
