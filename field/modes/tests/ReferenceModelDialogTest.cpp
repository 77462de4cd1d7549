// The reference-model wizard: its file loading (measurement and DXF, suffixes as offered, the
// size question), the points a layer gives, the checks of the reference points and the steps
// of the wizard up to the survey reference it hands over.

#include "modes/survey/ReferenceModelDialog.h"
#include "modes/survey/ReferenceMeasurementDialog.h"
#include "modes/survey/ReferenceModel.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSettings>
#include <QtCore/QTranslator>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

#include "base/geometry/Contour.h"
#include "base/geometry/ElemLine.h"
#include "drawing/DrawingFrame.h"
#include "kit/MsgBox.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/Survey.h"
#include "measurement/calibration/MsrPen.h"
#include "testsupport/ModalAnswer.h"
#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {
namespace reference_model_dialog_test {

using FieldModes::ReferenceModelDialog;

// Layer "walls": a 2000 x 1000 rectangle; a line on the default layer; layer "empty" named by
// the table only.
std::string designDxf(const char* wallsLayer = "walls")
{
    // A DXF file alternates lines of group code and value, so each string here has to hold whole
    // pairs; one dropped line would shift the reading of all that follows.
    std::string s = "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n";
    s += "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nempty\n70\n0\n62\n7\n0\nENDTAB\n0\nENDSEC\n";
    s += "0\nSECTION\n2\nENTITIES\n";
    const double c[4][2] = { { 0, 0 }, { 2000, 0 }, { 2000, 1000 }, { 0, 1000 } };
    // Each side is a LINE of its own that repeats the end of the one before, so the layer holds
    // eight line ends at four distinct corners. The tests that expect four reference points from
    // "walls" rest on that.
    for (int k = 0; k < 4; ++k) {
        const auto& a = c[k];
        // The modulo closes the outline: for k = 3 the line runs from (0, 1000) to c[0], which is
        // (0, 0).
        const auto& b = c[(k + 1) % 4];
        s += "0\nLINE\n8\n" + std::string(wallsLayer) + "\n10\n" + std::to_string(a[0]) + "\n20\n"
            + std::to_string(a[1]) + "\n30\n0\n11\n" + std::to_string(b[0]) + "\n21\n" + std::to_string(b[1])
            + "\n31\n0\n";
    }
    // No group 8 is written for this line, so it names no layer; the tests expect to find it under
    // "(no name)". At y = -500 it stays clear of the rectangle and shares no point with it.
    s += "0\nLINE\n10\n0\n20\n-500\n30\n0\n11\n300\n21\n-500\n31\n0\n";
    return s + "0\nENDSEC\n0\nEOF\n";
}

// Writes the bytes with their explicit length, so a stored measurement may hold zero bytes, and
// returns the full path in the form the dialogs and loaders take.
QString writeFile(const TqnTest::TempDir& dir, const char* name, const std::string& bytes)
{
    const auto path = dir.file(name);
    TqnTest::writeFileBytes(path, bytes.data(), bytes.size());
    return QString::fromStdString(path.string());
}

// Writes ten chunks of 1 << 20 spaces and one more byte: 10 * 1048576 + 1 = 10485761 bytes. The
// stream closes as the function returns, so the file is complete before a caller opens it.
QString writeLarge(const TqnTest::TempDir& dir, const char* name)
{
    const auto path = dir.file(name);
    std::ofstream out(path, std::ios::binary);
    const std::string chunk(1 << 20, ' ');
    for (int k = 0; k < 10; ++k)
        out << chunk;
    out << "x"; // one byte over the limit
    return QString::fromStdString(path.string());
}

// Message boxes answered by index, their titles and texts kept.
class Boxes {
public:
    // The hook is static and captures this, so the object must stay alive while boxes can appear,
    // and only one Boxes can be in force at a time. Tests that need several put each in its own
    // scope or create the next one after the last is gone.
    explicit Boxes(int answer = 0)
    {
        // With the hook set a message box is answered at once; without it a test that raises one
        // would wait for a user.
        Kit::MsgBox::setExecHook([this, answer](Kit::MsgBox& box) {
            titles << box.windowTitle();
            texts << box.textLabel->text();
            // The answer is a position in the box's own list of buttons, not a button code, so
            // that button has to exist on every box shown while this object lives. The low eight
            // bits of its code are returned.
            return box.buttonCodes[answer] & 0xff;
        });
    }
    // An empty hook takes the capturing one away. Left in place, it would write into the destroyed
    // lists at the next message box.
    ~Boxes() { Kit::MsgBox::setExecHook({}); }
    QStringList titles;
    QStringList texts;
};

class ReferenceModelTest : public ::testing::Test {
protected:
    // Removing the group key drops all keys below it, among them Survey/lastFileName and
    // Survey/lastReferenceMethod. The wizard reads both at construction, so a value left by
    // another test would change its first state.
    void SetUp() override
    {
        QSettings settings;
        settings.remove(QStringLiteral("Survey"));
    }
    // The same removal after the test, so that nothing stored here reaches tests that do not use
    // this fixture.
    void TearDown() override { SetUp(); }
    // gtest builds a new fixture for each test, so files of the same name in different tests do
    // not meet.
    TqnTest::TempDir m_dir;
};

// Copies the entries in display order, so a test can compare the whole list, order included, in
// one step.
std::vector<QString> comboTexts(const QComboBox* combo)
{
    std::vector<QString> out;
    for (int i = 0; i < combo->count(); ++i)
        out.push_back(combo->itemText(i));
    return out;
}

TEST_F(ReferenceModelTest, DxfLayersBecomeLayersWithOneUnchainedPoly)
{
    const std::string dxf = designDxf();
    const auto model = FieldModes::referenceModelFromBytes(QByteArray::fromStdString(dxf), true);
    ASSERT_TRUE(model);
    ASSERT_EQ(model->pens().count(), 1);
    // Checked first because a std::u16string must not be built from a null pointer.
    ASSERT_TRUE(model->pens()[0].penName());
    // The expected name is the four-letter text "null", not a missing name.
    EXPECT_EQ(std::u16string(model->pens()[0].penName()), u"null");
    EXPECT_EQ(std::u16string(model->pens()[0].objectName()), u"null");
    EXPECT_EQ(model->penIndex(), 0);
    const auto& layers = model->layers();
    // Only a lower bound: the two layers with lines have to be there, while a layer for the table
    // entry "empty" is neither required nor ruled out.
    ASSERT_GE(layers.count(), 2);
    std::vector<std::u16string> names;
    for (int32_t i = 0; i < layers.count(); ++i) {
        names.emplace_back(layers[i].objectName());
        // The four walls have to end up in a single poly, not in one poly per LINE.
        EXPECT_EQ(layers[i].count(), 1) << i;
    }
    EXPECT_NE(std::find(names.begin(), names.end(), u"walls"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), u"(no name)"), names.end());
    // Only layers with elements are offered.
    const auto usable = FieldModes::usableReferenceLayers(*model);
    // Here the count is exact, for this list feeds the wizard's selection boxes: "walls" and the
    // unnamed layer, and nothing for "empty".
    ASSERT_EQ(usable.size(), 2u);
    for (const auto& entry : usable)
        EXPECT_NE(entry.name, QStringLiteral("empty"));
}

TEST_F(ReferenceModelTest, ALayerGivesEachEndPointOnceInModelCoordinates)
{
    // The model gets a single layer, so 0 is the only valid layer index in this test.
    TqnSD::MsrDataModel model(u"TQ-0003", 0, false);
    TqnSD::MsrLayer& wall = *model.layers().addLayer(u"wall");
    // A vertical plane 500 along y: plane coordinates (x, y) are model (x, 500, y).
    const Ulv::Trf3 plane(1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 500);
    // Read as three rows of four, the numbers of the plane take model (100, 500, 50) to (100, 50,
    // 0), that is from model to plane. The expected points are therefore the result of the
    // opposite direction.
    wall.setProjection(5, plane, false);
    wall.setPlaneTransformation(plane);
    TqnSD::MsrPoly* poly = wall.addPoly(nullptr, 0, 0.1, false, 0.0, 0.0, false, true);
    auto contour = std::make_unique<Ulv::Contour>();
    // The two lines meet at (100, 0, 0). Four line ends thus give three points, with the shared
    // one listed once, at its first place.
    contour->appendElement(Ulv::Elem_Line(Ulv::Vec3(0, 0, 0), Ulv::Vec3(100, 0, 0)));
    contour->appendElement(Ulv::Elem_Line(Ulv::Vec3(100, 0, 0), Ulv::Vec3(100, 50, 0)));
    poly->setContour(contour.release(), false);
    const std::vector<Tqn::Point3D> points = FieldModes::referenceLayerPoints(model, 0);
    // The order counts as well, since the loop below compares by position: plane (100, 50, 0)
    // comes last, as model (100, 500, 50).
    const std::vector<Tqn::Point3D> expected = { { 0, 500, 0 }, { 100, 500, 0 }, { 100, 500, 50 } };
    ASSERT_EQ(points.size(), expected.size());
    for (size_t k = 0; k < points.size(); ++k) {
        EXPECT_NEAR(points[k].x, expected[k].x, 1e-9) << k;
        EXPECT_NEAR(points[k].y, expected[k].y, 1e-9) << k;
        EXPECT_NEAR(points[k].z, expected[k].z, 1e-9) << k;
    }
    // An index past the last layer or below zero gives an empty list instead of a failure, so a
    // caller need not check the range first.
    EXPECT_TRUE(FieldModes::referenceLayerPoints(model, 1).empty());
    EXPECT_TRUE(FieldModes::referenceLayerPoints(model, -1).empty());
}

TEST_F(ReferenceModelTest, ReferencePointChecks)
{
    using FieldModes::ReferencePointCheck;
    // The checks get a model without layers, so the results in the table come from the points and
    // the method number alone.
    TqnSD::MsrDataModel model(u"TQ-0003", 0, false);
    struct Row {
        const char* name;
        int32_t method;
        std::vector<Tqn::Point3D> points;
        ReferencePointCheck expected;
    };
    // The methods want 4 points for 1, 2 points for 2 and 3 points for 3. The smallest distance
    // allowed is 100 mm, limit included: 100 passes, 99.9 does not. The 99.9 lies along z alone,
    // so the height counts in the distance. Method 0 fails on the count even with an empty list.
    const Row rows[] = {
        { "4 points", 1, { { 0, 0, 0 }, { 1000, 0, 0 }, { 1000, 1000, 0 }, { 0, 1000, 0 } }, ReferencePointCheck::Ok },
        { "4 points, two 99 mm apart", 1, { { 0, 0, 0 }, { 99, 0, 0 }, { 1000, 1000, 0 }, { 0, 1000, 0 } },
            ReferencePointCheck::TooClose },
        { "4 points, three given", 1, { { 0, 0, 0 }, { 1000, 0, 0 }, { 0, 1000, 0 } },
            ReferencePointCheck::WrongCount },
        { "2 points 100 mm apart", 2, { { 0, 0, 0 }, { 100, 0, 0 } }, ReferencePointCheck::Ok },
        { "2 points 99.9 mm apart", 2, { { 0, 0, 0 }, { 0, 0, 99.9 } }, ReferencePointCheck::TooClose },
        { "3-2-1", 3, { { 0, 0, 0 }, { 1000, 0, 0 }, { 0, 1000, 0 } }, ReferencePointCheck::Ok },
        { "no method", 0, {}, ReferencePointCheck::WrongCount },
    };
    for (const Row& r : rows)
        EXPECT_EQ(FieldModes::checkReferencePoints(r.points, r.method, model), r.expected) << r.name;
    // The rows are used by index here, so reordering the table breaks these lines: rows[0] holds
    // four points, rows[3] two and rows[5] three. The returned pointer lives to the end of the
    // statement, long enough for the cast.
    EXPECT_TRUE(dynamic_cast<TqnSD::MsrRefBestFit*>(FieldModes::makeReferenceMethod(1, rows[0].points).get()));
    EXPECT_TRUE(dynamic_cast<TqnSD::MsrRefInclino*>(FieldModes::makeReferenceMethod(2, rows[3].points).get()));
    EXPECT_TRUE(dynamic_cast<TqnSD::MsrRefConnect321*>(FieldModes::makeReferenceMethod(3, rows[5].points).get()));
    // Null is the answer both to a wrong number of points (two for the four-point method) and to
    // an unknown method number with four good points, so callers have to test the result.
    EXPECT_FALSE(FieldModes::makeReferenceMethod(1, rows[3].points));
    EXPECT_FALSE(FieldModes::makeReferenceMethod(7, rows[0].points));
}

TEST_F(ReferenceModelTest, FilesByTheirSuffix)
{
    const std::string dxf = designDxf();
    TqnSD::MsrDataModel measurement(u"TQ-0004", 0, false);
    measurement.layers().addLayer(u"floor");
    // The good measurement bytes come from the library's own writer, so the test needs no sample
    // file and follows any change of the format.
    const auto stream = TqnSD::storeMsrDataModelToBytes(measurement);
    ASSERT_TRUE(stream.ok());
    struct Row {
        const char* name;
        std::string bytes;
        FieldModes::ReferenceModelStatus expected;
    };
    // Suffixes are compared with their case: the same bytes load as plan.dxf and are refused as
    // plan.DXF. A right suffix does not help wrong content, and right content does not help under
    // plan.txt.
    const Row rows[] = {
        { "plan.dxf", dxf, FieldModes::ReferenceModelStatus::Loaded },
        { "plan.DXF", dxf, FieldModes::ReferenceModelStatus::CannotOpen },
        { "site.tqn8", stream.value().toStdString(), FieldModes::ReferenceModelStatus::Loaded },
        { "site.TQN8", stream.value().toStdString(), FieldModes::ReferenceModelStatus::CannotOpen },
        { "broken.tqn8", "not a measurement", FieldModes::ReferenceModelStatus::CannotOpen },
        { "broken.dxf", "hello\nworld\n", FieldModes::ReferenceModelStatus::CannotOpen },
        { "plan.txt", dxf, FieldModes::ReferenceModelStatus::CannotOpen },
    };
    for (const Row& r : rows) {
        // Each file is written just before it is loaded, so names that differ only in case do no
        // harm even where the file system treats them as one. The empty callback is enough because
        // none of these files is large.
        const auto load = FieldModes::loadReferenceModel(writeFile(m_dir, r.name, r.bytes), {});
        EXPECT_EQ(load.status, r.expected) << r.name;
        // A model comes back exactly when the status is Loaded; a refused file leaves the pointer
        // null.
        EXPECT_EQ(load.model != nullptr, r.expected == FieldModes::ReferenceModelStatus::Loaded) << r.name;
    }
    // The suffix is appended to the path of a file that was written, giving "missing.dxfx.dxf",
    // which does not exist. The path thus has an accepted suffix and only the opening can fail.
    EXPECT_EQ(FieldModes::loadReferenceModel(writeFile(m_dir, "missing.dxf", "") + QStringLiteral("x.dxf"), {}).status,
        FieldModes::ReferenceModelStatus::CannotOpen);
}

TEST_F(ReferenceModelTest, LargeDxfOnlyAfterTheQuestion)
{
    const QString large = writeLarge(m_dir, "large.dxf");
    // Starts at 0 so that a question that was never put shows up in the comparison below.
    int64_t asked = 0;
    const auto declined = FieldModes::loadReferenceModel(large, [&](int64_t bytes) {
        asked = bytes;
        return false;
    });
    EXPECT_EQ(declined.status, FieldModes::ReferenceModelStatus::Declined);
    // The callback gets the exact size in bytes, 10 * 1048576 + 1, not a rounded one.
    EXPECT_EQ(asked, 10485761);
    // Without a callback nobody can agree, and that counts as a refusal: the large file is not
    // read.
    EXPECT_EQ(FieldModes::loadReferenceModel(large, {}).status, FieldModes::ReferenceModelStatus::Declined);
    // Opened anyway, its content decides (spaces are no drawing).
    EXPECT_EQ(FieldModes::loadReferenceModel(large, [](int64_t) { return true; }).status,
        FieldModes::ReferenceModelStatus::CannotOpen);
}

// ---- the dialogs

TEST(ReferenceMeasurementDialog, Form)
{
    FieldModes::ReferenceMeasurementDialog dialog;
    EXPECT_EQ(dialog.objectName(), QStringLiteral("ReferenceMeasurementDialog"));
    EXPECT_EQ(dialog.size(), QSize(362, 224));
    EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(dialog.referenceModelRadio->text(), QStringLiteral("Reference model"));
    EXPECT_EQ(dialog.selectPointsRadio->text(), QStringLiteral("Select points"));
    // With nothing chosen yet, neither radio may be preset.
    EXPECT_FALSE(dialog.referenceModelRadio->isChecked());
    EXPECT_FALSE(dialog.selectPointsRadio->isChecked());
    EXPECT_EQ(dialog.okButton->text(), QStringLiteral("Next"));
    EXPECT_GE(dialog.cancelButton->minimumWidth(), 100);
    EXPECT_GE(dialog.cancelButton->minimumHeight(), 48);
    dialog.show();
    // Next accepts the dialog even with no radio pressed; the caller has to deal with that answer,
    // which choose() reports as Neither.
    dialog.okButton->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Accepting hides the dialog, so it is shown again to try Cancel on the same object.
    dialog.show();
    dialog.cancelButton->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST(ReferenceMeasurementDialog, ChoiceIsRememberedAndOfferedAgain)
{
    using Dialog = FieldModes::ReferenceMeasurementDialog;
    struct Row {
        const char* name;
        // An invalid QVariant stands for a missing key, which is not the same as a stored 0: the 0
        // offers "Select points", the missing key offers nothing.
        QVariant stored;
        bool modelChecked, pointsChecked; // as shown
        const char* press; // the radio pressed before the button, or none
        bool accept;
        int answer;
        QVariant storedAfter;
    };
    // The stored values are 0 for points, 1 for the model and 2 for neither. The last row presses
    // the other radio and then cancels: choose() gives Rejected and the stored 1 stays, so only
    // Next writes the setting.
    const Row rows[] = {
        { "nothing stored, points chosen", QVariant(), false, false, "selectPointsRadio", true, Dialog::SelectPoints,
            0 },
        { "points offered, model chosen", 0, false, true, "referenceModelRadio", true, Dialog::ReferenceModel, 1 },
        { "model offered, kept", 1, true, false, nullptr, true, Dialog::ReferenceModel, 1 },
        { "neither offered nor chosen", 2, false, false, nullptr, true, Dialog::Neither, 2 },
        { "cancelled: nothing stored", 1, true, false, "selectPointsRadio", false, Dialog::Rejected, 1 },
    };
    for (const Row& r : rows) {
        QSettings settings;
        if (r.stored.isValid())
            settings.setValue(QStringLiteral("ReferenceMethod"), r.stored);
        else
            settings.remove(QStringLiteral("ReferenceMethod"));
        bool modelChecked = false, pointsChecked = false;
        // choose() blocks in its own event loop, so the answer is set up before the call. The two
        // radio states are read before the press; afterwards they would show the test's own click
        // and not what the dialog offered.
        TqnTest::whenModal<Dialog>([&](Dialog* d) {
            modelChecked = d->referenceModelRadio->isChecked();
            pointsChecked = d->selectPointsRadio->isChecked();
            if (r.press)
                d->findChild<QRadioButton*>(QString::fromLatin1(r.press))->click();
            (r.accept ? d->okButton : d->cancelButton)->click();
        });
        EXPECT_EQ(Dialog::choose(nullptr), r.answer) << r.name;
        EXPECT_EQ(modelChecked, r.modelChecked) << r.name;
        EXPECT_EQ(pointsChecked, r.pointsChecked) << r.name;
        // Read through a new QSettings object, so the value is the one choose() stored and not one
        // held by the test.
        EXPECT_EQ(QSettings().value(QStringLiteral("ReferenceMethod")).toInt(), r.storedAfter.toInt()) << r.name;
    }
    // The key lies outside the "Survey" group and this test does not use the fixture, so it has to
    // clean up for itself.
    QSettings().remove(QStringLiteral("ReferenceMethod"));
}

TEST_F(ReferenceModelTest, WizardRows)
{
    ReferenceModelDialog dialog(nullptr, { true, true, true, true }, nullptr);
    auto& f = dialog.form();
    EXPECT_EQ(dialog.objectName(), QStringLiteral("ReferenceModelDialog"));
    EXPECT_EQ(dialog.size(), QSize(750, 580));
    struct Row {
        QWidget* widget;
        const char* name;
        const char* text;
    };
    const Row rows[] = {
        { f.fileLabel, "fileLabel", "File:" },
        { f.fileBrowseButton, "fileBrowseButton", "..." },
        { f.referenceSelectionLabel, "referenceSelectionLabel", "Selection:" },
        { f.methodLabel, "methodLabel", "Method:" },
        { f.targetsLabel, "targetsLabel", "Selection:" },
        { f.backButton, "backButton", "Back" },
        { f.okButton, "okButton", "Next" },
        { f.cancelButton, "cancelButton", "Cancel" },
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.widget->objectName(), QString::fromLatin1(r.name));
        // Labels and buttons share one table; the cast picks the check that fits each widget and
        // the other one is skipped.
        if (auto* label = qobject_cast<QLabel*>(r.widget)) {
            EXPECT_EQ(label->text(), QString::fromLatin1(r.text)) << r.name;
        }
        if (auto* button = qobject_cast<QAbstractButton*>(r.widget)) {
            EXPECT_EQ(button->text(), QString::fromLatin1(r.text)) << r.name;
        }
    }
    EXPECT_TRUE(f.fileEdit->isReadOnly());
    EXPECT_EQ(f.fileBrowseButton->size(), QSize(56, 48));
    for (QToolButton* b : { f.panButton, f.zoomButton, f.rotateButton, f.zoomFitButton }) {
        EXPECT_EQ(b->size(), QSize(56, 48)) << b->objectName().toStdString();
        EXPECT_EQ(b->iconSize(), QSize(32, 32));
        // Pan, zoom and rotate are modes that stay pressed; fitting the view is a single action
        // and has no pressed state.
        EXPECT_EQ(b->isCheckable(), b != f.zoomFitButton);
    }
    // Without a calibrated inclinometer its method is not offered.
    EXPECT_EQ(comboTexts(f.methodComboBox), (std::vector<QString> { "4 points", "3-2-1 alignment" }));
    // The entry carries the method number, not its position: with method 2 left out, index 1 holds
    // 3. Code that took the index for the method would go wrong here.
    EXPECT_EQ(f.methodComboBox->itemData(1).toInt(), 3);
    EXPECT_EQ(dialog.currentStep(), 0);
    EXPECT_FALSE(f.backButton->isEnabled());
    EXPECT_TRUE(f.instructionLabel->text().isEmpty());
    EXPECT_EQ(f.stackedWidget->currentWidget(), f.filePage);
    // The step of the target points stays visible in the header for this set of options.
    EXPECT_FALSE(f.stepsHeader->isSectionHidden(2));
    FieldModes::StepsHeaderModel& header = dialog.headerModel();
    // The space in front is added to the finished text; the translation is asked for "1. Select
    // file" without it.
    EXPECT_EQ(header.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral(" 1. Select file"));
    EXPECT_EQ(header.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral(" 2. Reference points"));
    EXPECT_EQ(header.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral(" 3. Target points"));
    EXPECT_EQ(header.headerData(0, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(), QColor(246, 138, 57));
    EXPECT_EQ(header.headerData(0, Qt::Horizontal, Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));
    // A step that is not the current one gives an invalid value, which leaves the colour to the
    // view's own style.
    EXPECT_FALSE(header.headerData(1, Qt::Horizontal, Qt::BackgroundRole).isValid());
    EXPECT_FALSE(header.headerData(0, Qt::Vertical, Qt::DisplayRole).isValid());
    // The model serves its header alone: it has one row, but the cell gives no text.
    EXPECT_FALSE(header.data(header.index(0, 0), Qt::DisplayRole).isValid());
    EXPECT_EQ(header.columnCount(), 3);
    EXPECT_EQ(header.rowCount(), 1);
}

TEST_F(ReferenceModelTest, StoredMethodIsSelectedWhenOffered)
{
    struct Row {
        int stored;
        const char* expected;
    };
    // Method 2 exists but is not offered without a calibrated inclinometer, and 9 is no method at
    // all; both fall back to the first entry.
    const Row rows[] = { { 3, "3-2-1 alignment" }, { 2, "4 points" }, { 9, "4 points" } };
    for (const Row& r : rows) {
        // Stored before the dialog is built, since the constructor is what reads it.
        QSettings().setValue(QStringLiteral("Survey/lastReferenceMethod"), r.stored);
        ReferenceModelDialog dialog(nullptr, { true, true, true, true }, nullptr);
        EXPECT_EQ(dialog.form().methodComboBox->currentText(), QString::fromLatin1(r.expected)) << r.stored;
    }
}

TEST_F(ReferenceModelTest, WithoutTheTargetStep)
{
    ReferenceModelDialog dialog(nullptr, { false, true, false, true }, nullptr);
    auto& f = dialog.form();
    // The third section is hidden and not removed, so the indices of the header stay the same with
    // and without the target step.
    EXPECT_TRUE(f.stepsHeader->isSectionHidden(2));
    ASSERT_TRUE(dialog.loadModel(writeFile(m_dir, "plan.dxf", designDxf()), false));
    // Created before the first click so that an unexpected message is recorded and printed below
    // instead of blocking the test.
    Boxes boxes;
    f.okButton->click();
    EXPECT_EQ(dialog.currentStep(), 1);
    // The reference points are the last step here, so the button reads OK and not Next.
    EXPECT_EQ(f.okButton->text(), QStringLiteral("OK"));
    EXPECT_TRUE(f.backButton->isEnabled());
    EXPECT_EQ(f.instructionLabel->text(), QStringLiteral("Select 4 reference points."));
    f.methodComboBox->setCurrentIndex(1);
    // The instruction follows the method at once: entry 1 is method 3, which needs three points.
    EXPECT_EQ(f.instructionLabel->text(), QStringLiteral("Select 3 reference points."));
    f.methodComboBox->setCurrentIndex(0);
    // The walls' four corners.
    f.referenceSelectionComboBox->setCurrentIndex(f.referenceSelectionComboBox->findText(QStringLiteral("walls")));
    EXPECT_EQ(dialog.referencePoints().size(), 4u);
    f.okButton->click();
    EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const auto reference = dialog.takeSurveyReference();
    ASSERT_TRUE(reference);
    EXPECT_TRUE(dynamic_cast<TqnSD::MsrRefBestFit*>(reference->method.get()));
    EXPECT_EQ(reference->method->referencePointCount(), 4u);
    EXPECT_TRUE(reference->targetPoints.empty());
    // Taking the reference hands it to the caller and leaves the dialog with none, so it can be
    // taken once.
    EXPECT_FALSE(dialog.surveyReference());
    // The fixture cleared this key and a missing one would read as 0, so the 1 shows that the
    // wizard stored its method.
    EXPECT_EQ(QSettings().value(QStringLiteral("Survey/lastReferenceMethod")).toInt(), 1);
}

TEST_F(ReferenceModelTest, WizardStepsAndMessages)
{
    ReferenceModelDialog dialog(nullptr, { true, true, true, true }, nullptr);
    auto& f = dialog.form();
    {
        // The scope ends before the next Boxes is made; a destructor running later would take away
        // the newer hook.
        Boxes boxes;
        f.okButton->click();
        EXPECT_EQ(boxes.titles, QStringList { QStringLiteral("No reference model") });
        EXPECT_EQ(boxes.texts, QStringList { QStringLiteral("Please open a reference model.") });
        EXPECT_EQ(dialog.currentStep(), 0);
    }
    {
        Boxes boxes;
        EXPECT_FALSE(dialog.loadModel(writeFile(m_dir, "plan.DXF", designDxf()), false));
        EXPECT_EQ(boxes.titles, QStringList { QStringLiteral("Select reference model") });
        EXPECT_EQ(boxes.texts, QStringList { QStringLiteral("Cannot open file.") });
    }
    const QString plan = writeFile(m_dir, "plan.dxf", designDxf());
    ASSERT_TRUE(dialog.loadModel(plan, false));
    EXPECT_EQ(f.fileEdit->text(), plan);
    // A file that loaded is remembered under its full path, from which the next wizard opens it.
    EXPECT_EQ(QSettings().value(QStringLiteral("Survey/lastFileName")).toString(), plan);
    ASSERT_TRUE(dialog.referenceMeasurement());
    const std::vector<QString> entries = comboTexts(f.referenceSelectionComboBox);
    // The manual entry comes first and is followed by the two usable layers, the same for
    // reference and target points.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0], QStringLiteral("(manual)"));
    EXPECT_EQ(comboTexts(f.targetSelectionComboBox), entries);
    EXPECT_NE(std::find(entries.begin(), entries.end(), QStringLiteral("(no name)")), entries.end());
    EXPECT_EQ(std::find(entries.begin(), entries.end(), QStringLiteral("empty")), entries.end());

    Boxes boxes;
    f.okButton->click();
    ASSERT_EQ(dialog.currentStep(), 1);
    EXPECT_EQ(f.stackedWidget->currentWidget(), f.referencePage);
    EXPECT_EQ(dialog.headerModel().currentStep(), 1);
    // Manual picking: a second pick of a point takes it away again.
    dialog.pointPicked({ 0, 0, 0 });
    // It lies 99 mm from the first pick on purpose. Picking does not object to that; the distance
    // is checked only on Next.
    dialog.pointPicked({ 99, 0, 0 });
    dialog.pointPicked({ 2000, 1000, 0 });
    dialog.pointPicked({ 0, 1000, 0 });
    // It differs from the pick before by 0.0001 in z and still counts as the same point, so it
    // takes that one away: four picks, then three points left.
    dialog.pointPicked({ 0, 1000, 0.0001 });
    EXPECT_EQ(dialog.referencePoints().size(), 3u);
    f.okButton->click();
    // Puts the fourth point back. The count is now right, so the next click gets past it and fails
    // on the 99 mm between the first two.
    dialog.pointPicked({ 0, 1000, 0 });
    f.okButton->click();
    EXPECT_EQ(boxes.texts,
        QStringList(
            { QStringLiteral("Please select 4 points."), QStringLiteral("Selected points are too close together.") }));
    EXPECT_EQ(boxes.titles, QStringList({ QStringLiteral("Invalid selection"), QStringLiteral("Invalid selection") }));
    EXPECT_EQ(dialog.currentStep(), 1);
    // A layer entry fills the list; picks then change nothing; "(manual)" empties it.
    f.referenceSelectionComboBox->setCurrentIndex(f.referenceSelectionComboBox->findText(QStringLiteral("walls")));
    EXPECT_EQ(dialog.referencePoints().size(), 4u);
    dialog.pointPicked({ 500, 500, 0 });
    EXPECT_EQ(dialog.referencePoints().size(), 4u);
    f.referenceSelectionComboBox->setCurrentIndex(0);
    // Going back to manual does not bring back the points picked before the layer was chosen.
    EXPECT_TRUE(dialog.referencePoints().empty());
    f.referenceSelectionComboBox->setCurrentIndex(f.referenceSelectionComboBox->findText(QStringLiteral("walls")));
    // The two messages from above are dropped so that the comparison after the target step sees
    // only what comes next.
    boxes.texts.clear();
    f.okButton->click();
    ASSERT_EQ(dialog.currentStep(), 2) << boxes.texts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f.okButton->text(), QStringLiteral("OK"));
    EXPECT_EQ(f.instructionLabel->text(), QStringLiteral("Select target points."));
    // The survey reference already exists on entering the target step, before any target has been
    // picked.
    const TqnSD::MsrSurvey* first = dialog.surveyReference();
    ASSERT_TRUE(first);
    f.okButton->click();
    EXPECT_EQ(boxes.texts, QStringList { QStringLiteral("Please select at least 1 point.") });
    // Back and Next again replace the reference.
    f.backButton->click();
    EXPECT_EQ(dialog.currentStep(), 1);
    f.okButton->click();
    ASSERT_EQ(dialog.currentStep(), 2);
    EXPECT_NE(dialog.surveyReference(), nullptr);
    // Both points lie inside the rectangle and on none of its sides: pointPicked() takes the point
    // as given, and the search for a contour belongs to the press on the preview.
    dialog.pointPicked({ 500, 250, 0 });
    dialog.pointPicked({ 1500, 750, 0 });
    f.okButton->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const auto reference = dialog.takeSurveyReference();
    ASSERT_TRUE(reference);
    ASSERT_EQ(reference->targetPoints.size(), 2u);
    EXPECT_DOUBLE_EQ(reference->targetPoints[1].point.x, 1500.0);
    // A target picked this way has a normal with z = 0; no direction is derived from the drawing.
    EXPECT_DOUBLE_EQ(reference->targetPoints[1].normal.z, 0.0);
    // Back to the file step from the second.
    f.backButton->click();
    f.backButton->click();
    EXPECT_EQ(dialog.currentStep(), 0);
    EXPECT_FALSE(f.backButton->isEnabled());
}

TEST_F(ReferenceModelTest, RememberedFiles)
{
    // A remembered DXF over 10 MiB is not opened at construction, and nothing is asked.
    {
        // The setting has to be in place before the dialog is built, because the remembered file
        // is opened by the constructor.
        QSettings().setValue(QStringLiteral("Survey/lastFileName"), writeLarge(m_dir, "large.dxf"));
        Boxes boxes;
        ReferenceModelDialog dialog(nullptr, { true, true, true, true }, nullptr);
        EXPECT_FALSE(dialog.referenceMeasurement());
        EXPECT_TRUE(boxes.texts.isEmpty());
    }
    {
        // No file of that name was written. A remembered file that has gone is passed over without
        // a message, unlike one the user opens through loadModel().
        QSettings().setValue(QStringLiteral("Survey/lastFileName"), m_dir.file("gone.dxf").c_str());
        Boxes boxes;
        ReferenceModelDialog dialog(nullptr, { true, true, true, true }, nullptr);
        EXPECT_FALSE(dialog.referenceMeasurement());
        EXPECT_TRUE(boxes.texts.isEmpty());
    }
    {
        const QString plan = writeFile(m_dir, "plan.dxf", designDxf());
        QSettings().setValue(QStringLiteral("Survey/lastFileName"), plan);
        ReferenceModelDialog dialog(nullptr, { true, true, true, true }, nullptr);
        EXPECT_TRUE(dialog.referenceMeasurement());
        // The path of the reopened file shows in the field just as after a manual choice.
        EXPECT_EQ(dialog.form().fileEdit->text(), plan);
    }
}

TEST_F(ReferenceModelTest, TheSizeQuestion)
{
    const QString large = writeLarge(m_dir, "large.dxf");
    struct Row {
        int answer;
        QStringList texts;
    };
    // The 10485761 bytes appear as 10 MB in the text, so the odd byte over the limit is not
    // visible to the user.
    const QString question
        = QStringLiteral("The size of the selected file is 10 MB.\nPerformance may suffer when opening this file.");
    // Button 1 declines: the question is the only message. Button 0 opens the file anyway; its
    // spaces are no drawing, so the failure message follows.
    const Row rows[] = {
        { 1, { question } },
        { 0, { question, QStringLiteral("Cannot open file.") } },
    };
    for (const Row& r : rows) {
        ReferenceModelDialog dialog(nullptr, { true, true, true, true }, nullptr);
        Boxes boxes(r.answer);
        // False in both cases, so the caller cannot tell a declined file from an unreadable one by
        // the result; the messages make the difference.
        EXPECT_FALSE(dialog.loadModel(large, false));
        EXPECT_EQ(boxes.texts, r.texts) << r.answer;
        EXPECT_EQ(boxes.titles.value(0), QStringLiteral("Select reference model"));
    }
}

TEST_F(ReferenceModelTest, APressOnThePreviewPicksOnTheManualSteps)
{
    ReferenceModelDialog dialog(nullptr, { true, true, true, true }, nullptr);
    auto& f = dialog.form();
    ASSERT_TRUE(dialog.loadModel(writeFile(m_dir, "plan.dxf", designDxf()), false));
    dialog.show();
    // The mapping to the screen depends on the real size of the preview, so the window has to be
    // on screen before a position is worked out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    f.zoomFitButton->click();
    Ulv::Trf3 toScreen;
    // The identity stands for a layer whose coordinates are those of the model, as with the points
    // of this DXF.
    ASSERT_TRUE(f.drawingFrame->layerToScreen(Ulv::Trf3(), toScreen));
    // The middle of the rectangle's bottom side.
    const Ulv::Vec3 s = toScreen * Ulv::Vec3(1000, 0, 0);
    const QPoint at(static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(s.y)));
    // Guards the test itself: a click outside the preview would pick nothing and look like a
    // failure of the picking.
    ASSERT_TRUE(f.drawingFrame->rect().contains(at));
    Boxes boxes;
    // The file step takes no point.
    QTest::mouseClick(f.drawingFrame, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_TRUE(dialog.referencePoints().empty());
    EXPECT_TRUE(dialog.targetPoints().empty());
    f.okButton->click();
    ASSERT_EQ(dialog.currentStep(), 1);
    QTest::mouseClick(f.drawingFrame, Qt::LeftButton, Qt::NoModifier, at);
    // Polls for up to two seconds, since the pick may reach the dialog only after further events
    // have been handled.
    QTRY_COMPARE_WITH_TIMEOUT(dialog.referencePoints().size(), size_t(1), 2000);
    // The click was rounded to a whole pixel and may lie beside the side. The picked point still
    // has to be on the line y = 0 within 1 mm, and in the plane of the drawing.
    EXPECT_NEAR(dialog.referencePoints()[0].y, 0.0, 1.0);
    EXPECT_NEAR(dialog.referencePoints()[0].z, 0.0, 1e-9);
    // The same place again takes it away.
    QTest::mouseClick(f.drawingFrame, Qt::LeftButton, Qt::NoModifier, at);
    // The same pixel gives the same point, so the second click removes it and the list is empty
    // again.
    QTRY_COMPARE_WITH_TIMEOUT(dialog.referencePoints().size(), size_t(0), 2000);
    f.referenceSelectionComboBox->setCurrentIndex(f.referenceSelectionComboBox->findText(QStringLiteral("walls")));
    f.okButton->click();
    ASSERT_EQ(dialog.currentStep(), 2) << boxes.texts.join(QLatin1Char('|')).toStdString();
    QTest::mouseClick(f.drawingFrame, Qt::LeftButton, Qt::NoModifier, at);
    QTRY_COMPARE_WITH_TIMEOUT(dialog.targetPoints().size(), size_t(1), 2000);
    // In the target step a click goes to the targets alone; the four points from the layer stay as
    // they were.
    EXPECT_EQ(dialog.referencePoints().size(), 4u);
    // A press far from any contour picks nothing.
    QTest::mouseClick(f.drawingFrame, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_EQ(dialog.targetPoints().size(), 1u);
}

// A tap a few pixels beside a corner of the model, as a finger makes it: the manual pick takes
// the corner itself, where it took the point of the edge nearest to the tap (at the wizard's first
// view a pixel is some millimetres, so the point lay millimetres along the edge). A tap on the
// middle of an edge, with no corner within the catch distance, keeps the point on the edge.
struct TapRow {
    // Becomes part of the test's name, so it has to be unique and made of letters and digits.
    const char* name;
    int dx; // pixels right of the corner
    int dy; // pixels below it
};

// gtest finds this by argument lookup and shows the row's name in a failure instead of the raw
// bytes of the struct.
void PrintTo(const TapRow& row, std::ostream* out)
{
    *out << row.name;
}

class TapsBesideTheCorners : public ReferenceModelTest, public testing::WithParamInterface<TapRow> { };

TEST_P(TapsBesideTheCorners, PickTheCorners)
{
    const TapRow& row = GetParam();
    ReferenceModelDialog dialog(nullptr, { true, true, true, true }, nullptr);
    auto& f = dialog.form();
    ASSERT_TRUE(dialog.loadModel(writeFile(m_dir, "plan.dxf", designDxf()), false));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    Boxes boxes;
    f.okButton->click();
    ASSERT_EQ(dialog.currentStep(), 1);
    Ulv::Trf3 toScreen;
    ASSERT_TRUE(f.drawingFrame->layerToScreen(Ulv::Trf3(), toScreen));
    // Turns a model point into the nearest whole pixel of the preview, with the view as it stood
    // when toScreen was read. After a zoom or pan the lambda would give old positions.
    const auto screen = [&](double x, double y) {
        const Ulv::Vec3 s = toScreen * Ulv::Vec3(x, y, 0);
        return QPoint(static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(s.y)));
    };
    // Millimetres per pixel of the first view: a tap a few pixels off is millimetres off.
    const double pixel = 2000.0 / (screen(2000, 0) - screen(0, 0)).manhattanLength();
    // Makes sure the test can tell a corner from a point near it: with more than 1 mm per pixel,
    // an offset of several pixels is far outside the 1e-6 allowed below.
    ASSERT_GT(pixel, 1.0);
    const Tqn::Point3D corners[] = { { 0, 0, 0 }, { 2000, 0, 0 }, { 2000, 1000, 0 }, { 0, 1000, 0 } };
    for (const Tqn::Point3D& c : corners) {
        // The same offset is used at all four corners, so it falls on different sides of the
        // outline from one corner to the next.
        const QPoint at = screen(c.x, c.y) + QPoint(row.dx, row.dy);
        ASSERT_TRUE(f.drawingFrame->rect().contains(at));
        const std::size_t before = dialog.referencePoints().size();
        QTest::mouseClick(f.drawingFrame, Qt::LeftButton, Qt::NoModifier, at);
        // Waits for each pick before the next click, so the points arrive in the order of the
        // corners array.
        QTRY_COMPARE_WITH_TIMEOUT(dialog.referencePoints().size(), before + 1, 2000);
    }
    ASSERT_EQ(dialog.referencePoints().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const Tqn::Point3D& p = dialog.referencePoints()[i];
        // The tolerance leaves room for rounding only. A point on the edge beside the corner would
        // be off by millimetres and fail.
        EXPECT_NEAR(p.x, corners[i].x, 1e-6) << i;
        EXPECT_NEAR(p.y, corners[i].y, 1e-6) << i;
        EXPECT_NEAR(p.z, corners[i].z, 1e-6) << i;
    }
    // The four corners pass as reference points; the targets are picked the same way.
    f.okButton->click();
    // The nearest two corners are 1000 mm apart, well over the 100 mm limit, so this step raises
    // no message.
    ASSERT_EQ(dialog.currentStep(), 2) << boxes.texts.join(QLatin1Char('|')).toStdString();
    QTest::mouseClick(f.drawingFrame, Qt::LeftButton, Qt::NoModifier, screen(2000, 1000) + QPoint(row.dx, row.dy));
    QTRY_COMPARE_WITH_TIMEOUT(dialog.targetPoints().size(), size_t(1), 2000);
    EXPECT_NEAR(dialog.targetPoints()[0].x, 2000, 1e-6);
    EXPECT_NEAR(dialog.targetPoints()[0].y, 1000, 1e-6);

    // The middle of the bottom edge, tapped as much beside it: a point of the edge, no corner.
    QTest::mouseClick(f.drawingFrame, Qt::LeftButton, Qt::NoModifier, screen(1000, 0) + QPoint(row.dx, row.dy));
    QTRY_COMPARE_WITH_TIMEOUT(dialog.targetPoints().size(), size_t(2), 2000);
    const Tqn::Point3D& middle = dialog.targetPoints()[1];
    // The point has to lie on the side itself, so the dy part of the tap is dropped.
    EXPECT_NEAR(middle.y, 0.0, 1e-6);
    // Along the side the point follows the tap: with 5 mm per pixel and dx = 6 it is expected near
    // 1030. The 1.5 pixels allow for the rounding of the position to whole pixels. A catch at a
    // corner would give 0 or 2000.
    EXPECT_NEAR(middle.x, 1000.0 + row.dx * pixel, 1.5 * pixel);
}

// The offsets cover a diagonal on either side, an unequal one and one with dy = 0, where the tap
// beside a corner can lie right on an edge.
INSTANTIATE_TEST_SUITE_P(Rows, TapsBesideTheCorners,
    testing::Values(TapRow { "ThreePixelsInside", 3, -3 }, TapRow { "FourPixelsRightAndBelow", 4, 4 },
        TapRow { "TwoPixelsLeftFiveUp", -2, -5 }, TapRow { "SixPixelsAlongAnEdge", 6, 0 }),
    [](const auto& row) { return std::string(row.param.name); });

// Records the contexts the texts are asked in: a class's own tr() would ask under its namespace
// and miss the translations.
class ContextRecorder : public QTranslator {
public:
    // The null string means "no translation here", so Qt goes on to the source text and the
    // dialogs look as they do without this translator.
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        asked.insert(QString::fromUtf8(context) + QLatin1Char('|') + QString::fromUtf8(source));
        return QString();
    }
    // A QTranslator with no file loaded reports itself empty, and installTranslator() then returns
    // false and sends no language change. This one has no file but must count as filled.
    bool isEmpty() const override { return false; }
    // Mutable because translate() is const in the base class. A set is enough, since the test asks
    // only whether a text was requested and not how often.
    mutable QSet<QString> asked;
};

TEST_F(ReferenceModelTest, TextsAreAskedInTheirContexts)
{
    ContextRecorder recorder;
    // Installed before the dialogs are built, because their constructors already ask for most of
    // the form's texts.
    QCoreApplication::installTranslator(&recorder);
    {
        ReferenceModelDialog wizard(nullptr, { false, true, true, true }, nullptr);
        FieldModes::ReferenceMeasurementDialog question;
        Boxes boxes;
        // No model is loaded yet, so this click raises the "No reference model" box and gets its
        // title asked for; the refused plan.DXF below does the same for "Cannot open file."
        wizard.form().okButton->click();
        EXPECT_FALSE(wizard.loadModel(writeFile(m_dir, "plan.DXF", designDxf()), false));
        (void)wizard.headerModel().headerData(0, Qt::Horizontal, Qt::DisplayRole);
    }
    // Comes after the inner scope, when both dialogs are gone, so the language change sent here no
    // longer reaches them.
    QCoreApplication::removeTranslator(&recorder);
    // The wizard asks in two contexts: the fixed texts of its form under
    // ReferenceModelDialogClass, and the texts set by its code, such as methods, steps and
    // messages, under ReferenceModelDialog.
    for (const char* expected :
        { "ReferenceModelDialogClass|Next", "ReferenceModelDialogClass|Import model", "ReferenceModelDialog|4 points",
            "ReferenceModelDialog|No reference model", "ReferenceModelDialog|Cannot open file.",
            "ReferenceModelDialog|1. Select file", "ReferenceMeasurementDialog|Reference model" })
        EXPECT_TRUE(recorder.asked.contains(QString::fromLatin1(expected))) << expected;
    // Goes through everything recorded, not just the list above, so a new text asked under the
    // namespace fails here without a row of its own.
    for (const QString& entry : recorder.asked)
        EXPECT_FALSE(entry.startsWith(QLatin1String("FieldModes::"))) << entry.toStdString();
}

} // namespace reference_model_dialog_test
} // namespace
