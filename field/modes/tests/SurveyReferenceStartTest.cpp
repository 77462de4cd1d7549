// A reference drawing that the shop put into a device project folder, as the survey meets it after
// the program's start: the start's clean-up keeps one that a measurement of the folder names and
// the one the survey remembers, and the survey says where one went that the clean-up took away.

#include "modes/survey/ReferenceModelDialog.h"

#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include "core/DeviceFolders.h"
#include "kit/MsgBox.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrLayer.h"
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {
namespace survey_reference_start_test {

// A drawing of one 2000 x 1000 rectangle on the layer "walls".
std::string rectangleDxf()
{
    std::string s = "0\nSECTION\n2\nENTITIES\n";
    const int c[4][2] = { { 0, 0 }, { 2000, 0 }, { 2000, 1000 }, { 0, 1000 } };
    for (int k = 0; k < 4; ++k) {
        const auto& a = c[k];
        const auto& b = c[(k + 1) % 4];
        s += "0\nLINE\n8\nwalls\n10\n" + std::to_string(a[0]) + "\n20\n" + std::to_string(a[1]) + "\n30\n0\n11\n"
            + std::to_string(b[0]) + "\n21\n" + std::to_string(b[1]) + "\n31\n0\n";
    }
    return s + "0\nENDSEC\n0\nEOF\n";
}

// Message boxes answered with their first button, their texts kept.
class Boxes {
public:
    Boxes()
    {
        Kit::MsgBox::setExecHook([this](Kit::MsgBox& box) {
            texts << box.windowTitle() + QStringLiteral(" | ") + box.textLabel->text();
            return box.buttonCodes[0] & 0xff;
        });
    }
    ~Boxes() { Kit::MsgBox::setExecHook({}); }
    Boxes(const Boxes&) = delete;
    Boxes& operator=(const Boxes&) = delete;
    QStringList texts;
};

class SurveyReferenceAtStart : public ::testing::Test {
protected:
    void SetUp() override { QSettings().remove(QStringLiteral("Survey")); }
    void TearDown() override { SetUp(); }

    QString put(const std::string& relative, const std::string& bytes) const
    {
        const std::filesystem::path path = m_dir.path() / "projects" / relative;
        std::filesystem::create_directories(path.parent_path());
        TqnTest::writeFileBytes(path, bytes.data(), bytes.size());
        return QString::fromStdString(path.string());
    }
    QString projects() const { return QString::fromStdString((m_dir.path() / "projects").string()); }
    // The measurement "Hall" of the customer Smith, as the templater makes it.
    void putHall() const
    {
        TqnSD::MsrDataModel hall(u"SN", 1700000000, false);
        (void)hall.layers().addLayer(u"Top");
        const QString path = put("new/Smith/Hall.tqn8", "");
        ASSERT_TRUE(TqnSD::storeMsrDataModel(hall, path));
    }
    // What the program's start hands the clean-up to keep.
    void startProgram() const
    {
        FieldCore::cleanUpProjectFolders(projects(), {}, { FieldModes::ReferenceModelDialog::rememberedModel() });
    }

    TqnTest::TempDir m_dir;
};

TEST_F(SurveyReferenceAtStart, ANamedOneStaysAndOneClearedAtTheStartIsSaidToBeRemoved)
{
    // The templater's measurement "Hall" and two drawings the shop put beside it.
    ASSERT_NO_FATAL_FAILURE(putHall());
    const QString named = put("new/Smith/Hall reference.dxf", rectangleDxf());
    const QString unnamed = put("new/Smith/plan.dxf", rectangleDxf());
    // The survey used the unnamed one last.
    QSettings().setValue(QStringLiteral("Survey/lastFileName"), unnamed);

    // A start that keeps no file by its path.
    FieldCore::cleanUpProjectFolders(projects(), {});
    EXPECT_TRUE(QFileInfo::exists(named)) << "a measurement of the folder names it";
    EXPECT_FALSE(QFileInfo::exists(unnamed));
    EXPECT_TRUE(FieldCore::removedByCleanUp(unnamed));
    EXPECT_FALSE(FieldCore::removedByCleanUp(named));

    // The survey recalls its last model: it says where it went, and loads the named one.
    Boxes boxes;
    FieldModes::ReferenceModelDialog dialog(nullptr, { true, true, true, true }, nullptr);
    EXPECT_EQ(boxes.texts,
        QStringList { QStringLiteral("Select reference model | \"plan.dxf\" was removed when the program started: it "
                                     "lay in a project folder where no measurement bears its name.\nPut it there "
                                     "again under a name that holds the name of its measurement.") });
    boxes.texts.clear();
    EXPECT_TRUE(dialog.loadModel(named, false));
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'|').toStdString();

    // A file that is simply not there is what it was: quiet when recalled, "Cannot open file." when
    // chosen.
    const QString missing = QString::fromStdString((m_dir.path() / "projects/new/Smith/gone.dxf").string());
    EXPECT_FALSE(dialog.loadModel(missing, true));
    EXPECT_TRUE(boxes.texts.isEmpty());
    EXPECT_FALSE(dialog.loadModel(missing, false));
    EXPECT_EQ(boxes.texts, QStringList { QStringLiteral("Select reference model | Cannot open file.") });
}

TEST_F(SurveyReferenceAtStart, TheRememberedModelStaysUnderAnyNameAndTheSurveyOpensWithIt)
{
    ASSERT_NO_FATAL_FAILURE(putHall());
    const QString plan = put("new/Smith/plan.dxf", rectangleDxf());
    const QString stray = put("new/Smith/old plan.dxf", rectangleDxf());
    // The user chose the plan, which no measurement of the folder names, as the survey's model.
    {
        Boxes boxes;
        FieldModes::ReferenceModelDialog dialog(nullptr, { true, true, true, true }, nullptr);
        ASSERT_TRUE(dialog.loadModel(plan, false));
        EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'|').toStdString();
    }

    // The program starts: the plan stays, the other leftover goes.
    startProgram();
    EXPECT_TRUE(QFileInfo::exists(plan));
    EXPECT_FALSE(FieldCore::removedByCleanUp(plan));
    EXPECT_FALSE(QFileInfo::exists(stray));
    EXPECT_TRUE(FieldCore::removedByCleanUp(stray));

    // The survey opens with the plan loaded and nothing to say.
    Boxes boxes;
    FieldModes::ReferenceModelDialog dialog(nullptr, { true, true, true, true }, nullptr);
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'|').toStdString();
    ASSERT_NE(dialog.referenceMeasurement(), nullptr);
    EXPECT_EQ(dialog.form().fileEdit->text(), plan);
}

} // namespace survey_reference_start_test
} // namespace
