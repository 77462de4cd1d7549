/*
 * Checks the two insert panels: the numbers they show, the values they keep in the settings and
 * the texts on their forms. Lengths appear in the current unit but are stored in millimetres, and
 * a panel stores its values when it is destroyed. The tests therefore put a panel in an inner
 * block, let it end, and then read the settings or build a second panel. The current unit and the
 * settings belong to the whole process, so the fixture resets both around each test.
 */
#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QSettings>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>

#include <memory>

#include <gtest/gtest.h>

#include "base/text/Units.h"
#include "core/InsertPanels.h"
#include "kit/LineEdit.h"
#include "kit/ToolbarButton.h"

namespace {
namespace insert_panels_test {

using namespace FieldCore;

class InsertPanels : public ::testing::Test {
protected:
    void SetUp() override
    {
        QSettings().clear();
        Tqn::setCurrentUnitIndex(0);
    }
    void TearDown() override
    {
        QSettings().clear();
        Tqn::setCurrentUnitIndex(0);
    }
    static QVariant stored(const char* group, const char* key)
    {
        // A new settings object is opened for each lookup, so the group is left again when it goes
        // out of scope.
        QSettings s;
        s.beginGroup(QString::fromLatin1(group));
        return s.value(QString::fromLatin1(key));
    }
};

struct UnitRow {
    const char* name;
    int unit;
    const char* shown;
};

class FirstUseInUnit : public InsertPanels, public ::testing::WithParamInterface<UnitRow> { };

TEST_P(FirstUseInUnit, ShowsOneHundredMillimetres)
{
    Tqn::setCurrentUnitIndex(GetParam().unit);
    {
        // The block ends the lives of both panels, which writes their values before the checks
        // below read them.
        InsertCutoutPanel cutout;
        EXPECT_EQ(cutout.form().offsetEdit->text(), QString::fromLatin1(GetParam().shown));
        EXPECT_EQ(cutout.form().moveEdit->text(), QString::fromLatin1(GetParam().shown));
        InsertFilePanel file;
        EXPECT_EQ(file.form().moveEdit->text(), QString::fromLatin1(GetParam().shown));
        // The angle has no length unit, so its text is the same in every row.
        EXPECT_EQ(file.form().angleEdit->text(), QStringLiteral("5"));
    }
    // written back unchanged in millimetres
    EXPECT_NEAR(stored("InsertCutoutPanel", "OffsetValue").toDouble(), 100.0, 1e-3);
    // The tolerance covers rounding in the shown text: 3.937 inches times 25.4 is 99.9998 mm, not
    // exactly 100.
    EXPECT_NEAR(stored("InsertFilePanel", "MoveValue").toDouble(), 100.0, 1e-3);
}

// The unit decides the number of decimals as well as the factor: 100 mm is 10.00 in centimetres,
// and 3.937 or 3.9370 in the two inch units.
INSTANTIATE_TEST_SUITE_P(Units, FirstUseInUnit,
    ::testing::Values(UnitRow { "mm", 0, "100.0" }, UnitRow { "cm", 1, "10.00" }, UnitRow { "inch3", 3, "3.937" },
        UnitRow { "inch5", 5, "3.9370" }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(InsertPanels, CentimetresTypedAreStoredInMillimetres)
{
    Tqn::setCurrentUnitIndex(1);
    {
        InsertCutoutPanel panel;
        // The unit is centimetres here, so 50 must be read and stored as 500 mm.
        panel.form().offsetEdit->setText(QStringLiteral("50"));
        // Text that is no number counts as 0 and is stored as 0.
        panel.form().moveEdit->setText(QStringLiteral("abc"));
        EXPECT_DOUBLE_EQ(panel.offset(), 500.0);
        EXPECT_DOUBLE_EQ(panel.move(), 0.0);
    }
    EXPECT_DOUBLE_EQ(stored("InsertCutoutPanel", "OffsetValue").toDouble(), 500.0);
    EXPECT_DOUBLE_EQ(stored("InsertCutoutPanel", "MoveValue").toDouble(), 0.0);
    // The stored values do not depend on the unit, so a new panel in millimetres shows 500.0 for
    // the 50 cm typed before.
    Tqn::setCurrentUnitIndex(0);
    InsertCutoutPanel again;
    EXPECT_EQ(again.form().offsetEdit->text(), QStringLiteral("500.0"));
    EXPECT_EQ(again.form().moveEdit->text(), QStringLiteral("0.0"));
}

TEST_F(InsertPanels, FilePanelKeepsTheAngleTextAsTyped)
{
    {
        InsertFilePanel panel;
        // The comma and the x make this no number, so angle() gives 0, yet the settings keep the
        // text itself. The move value is treated differently: it is stored as the number it was
        // read as.
        panel.form().angleEdit->setText(QStringLiteral("12,5x"));
        panel.form().moveEdit->setText(QStringLiteral("not a number"));
        EXPECT_DOUBLE_EQ(panel.angle(), 0.0);
    }
    EXPECT_EQ(stored("InsertFilePanel", "RotateValue").toString(), QStringLiteral("12,5x"));
    EXPECT_DOUBLE_EQ(stored("InsertFilePanel", "MoveValue").toDouble(), 0.0);
}

// Spaces around a number are accepted, but a decimal comma is not, whatever the locale. Infinity,
// not-a-number and a finite but huge value such as 1e300 all become 0, while a negative number
// keeps its sign.
TEST_F(InsertPanels, NumbersAreReadWithoutTheLocaleAndBounded)
{
    EXPECT_DOUBLE_EQ(typedNumberOrZero(QStringLiteral(" 12.5 ")), 12.5);
    EXPECT_DOUBLE_EQ(typedNumberOrZero(QStringLiteral("12,5")), 0.0);
    EXPECT_DOUBLE_EQ(typedNumberOrZero(QStringLiteral("inf")), 0.0);
    EXPECT_DOUBLE_EQ(typedNumberOrZero(QStringLiteral("nan")), 0.0);
    EXPECT_DOUBLE_EQ(typedNumberOrZero(QStringLiteral("1e300")), 0.0);
    EXPECT_DOUBLE_EQ(typedNumberOrZero(QStringLiteral("-7")), -7.0);
}

TEST_F(InsertPanels, FormsHoldTheNamedWidgetsAndKeypads)
{
    InsertCutoutPanel cutout;
    EXPECT_EQ(cutout.form().stackedWidget->count(), 2);
    EXPECT_EQ(cutout.form().stackedWidget->currentIndex(), InsertCutoutPanel::kBaselinePage);
    EXPECT_EQ(cutout.form().offsetEdit->m_inputKind, 2);
    EXPECT_EQ(cutout.form().moveEdit->m_inputKind, 3);
    EXPECT_EQ(cutout.height(), 77);
    // The lookup goes by type and object name, so renaming a button or changing its class fails
    // here.
    for (const char* name : { "continueButton", "flipButton", "applyButton", "moveLeftButton", "moveRightButton" })
        EXPECT_NE(cutout.findChild<Kit::ToolbarButton*>(QString::fromLatin1(name)), nullptr) << name;
    InsertFilePanel file;
    EXPECT_EQ(file.form().stackedWidget->count(), 3);
    EXPECT_EQ(file.form().angleEdit->m_inputKind, 3);
    EXPECT_EQ(file.form().moveEdit->m_inputKind, 3);
    EXPECT_EQ(file.form().angleSignLabel->text(), QStringLiteral("\u00B0"));
    EXPECT_EQ(file.form().referencePointsPromptLabel->text(), QStringLiteral("Select the first reference point."));
}

TEST_F(InsertPanels, LanguageChangeSetsEveryTextAgain)
{
    InsertCutoutPanel panel;
    const InsertCutoutPanelForm& f = panel.form();
    const std::vector<QAbstractButton*> buttons
        = { f.continueButton, f.flipButton, f.applyButton, f.moveLeftButton, f.moveRightButton };
    const std::vector<QLabel*> labels = { f.baselinePromptLabel, f.offsetLabel, f.centerlinePromptLabel, f.moveLabel };
    // The texts are blanked first, so any text found later must have been set by the language
    // change.
    for (auto* b : buttons)
        b->setText(QString());
    for (auto* l : labels)
        l->setText(QString());
    QEvent change(QEvent::LanguageChange);
    // sendEvent() calls the handler at once, so no event loop has to run. No translator is
    // installed, so the source texts come back.
    QCoreApplication::sendEvent(&panel, &change);
    for (auto* b : buttons)
        EXPECT_FALSE(b->text().isEmpty()) << b->objectName().toStdString();
    for (auto* l : labels)
        EXPECT_FALSE(l->text().isEmpty()) << l->objectName().toStdString();
    EXPECT_EQ(
        f.centerlinePromptLabel->text(), QStringLiteral("Select a point to center the cutout on or move it manually."));
}

} // namespace insert_panels_test
} // namespace
