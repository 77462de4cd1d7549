// The view-mode page in the window: filled from the drawing view on entry, its OK handing the
// boxes to the view (and the view's stored display keys), the line thickness and the dimension
// look to the settings and the window's painters; Cancel changing nothing; the dimension fields
// hidden for the workshop's hand-over.

#include "shell/Tracelon8_3D.h"

#include "measuring/LeapPickFrames.h"
#include "shell/ViewModeFrame.h"
#include "shell/tests/SettingsSnapshot.h"

#include "core/PageId.h"
#include "drawing/DrawingFrame.h"
#include "kit/ColorPickerDlg.h"
#include "kit/LineEdit.h"
#include "kit/tests/KitTestSupport.h"
#include "library/FieldKeys.h"

#include "base/text/DisplayState.h"
#include "base/text/HostSettings.h"
#include "base/text/Units.h"
#include "measurement/Leap.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QSettings>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <memory>

namespace {
namespace view_mode_page_test {

using FieldShell::Tracelon8_3D;
using FieldShell::ViewModeFrame;
namespace K = Field::Keys;

// Each test gets a fresh window holding a measurement with one layer, standing on the edit page.
// Members are built in the order they are declared and destroyed in reverse, so the settings
// snapshot and the box recorder are in place before the window is built and outlive it. Keep the
// window last.
class ViewModePage : public testing::Test {
protected:
    void SetUp() override
    {
        // The dimension font, its colour and the unit belong to the process, not to the window.
        // What OK or a test sets would otherwise carry over into the tests that follow.
        m_font = Tqn::dimensionFont();
        m_colour = Tqn::hostDimensionColor();
        m_unit = Tqn::currentUnitIndex();
        auto model = std::make_unique<TqnSD::MsrDataModel>(u"SN-1", 1700000000, false);
        TqnSD::MsrLayer* layer = model->layers().addLayer(u"Top");
        // Plane mode 0 is what makes the page offer the first-contour box. The test that needs the
        // box hidden switches this layer to plane mode 5.
        layer->setPlaneMode(TqnSD::PlaneMode0);
        m_window.setMeasurement(std::move(model));
        // This is the page that OK and Cancel are expected to come back to, leaving the page
        // history empty.
        m_window.showPage(FieldCore::kEditPage, true);
    }
    void TearDown() override
    {
        Tqn::setDimensionFont(m_font);
        Tqn::setHostDimensionColor(m_colour);
        Tqn::setCurrentUnitIndex(m_unit);
    }

    ViewModeFrame& frame() { return *m_window.form().viewModeFrame; }
    FieldDrawing::DrawingFrame& view() { return *m_window.form().drawingFrame; }
    void enter() { m_window.showPage(FieldCore::kViewModePage, true); }
    // Reads through a QSettings object of its own, so it sees what the page has stored by then. A
    // key that was never written gives an invalid QVariant, which is how the Cancel test tells
    // "not stored" from "stored as a default".
    static QVariant stored(const char* key) { return QSettings().value(QLatin1String(key)); }

    // The settings that these tests write or read back are all on this list, so a test that
    // touches another one has to add its key. The Cancel test counts on LineThickness being absent
    // when it starts.
    ShellTest::SettingsSnapshot m_settings { "LineThickness", "DimFontSize", "DimArrowSize", "DimDecimals", "DimColor",
        "DisplaySelection", K::kDisplayCompensatedContour, K::kDisplayElemPoints, K::kDisplayOpenElems,
        K::kDisplayRawData, K::kDisplayZLines, K::kDisplayDimensions, K::kDisplayOrigin, K::kDisplayMchOrigin,
        K::kDisplayZeroPlane, K::kDisplayCtProfiles, K::kDisplayIdentifyFirstContour };
    KitTest::BoxRecorder m_boxes { [](Kit::MsgBox&) { return int(Kit::MsgBox::Ok); } };
    Tqn::FontSpec m_font;
    uint32_t m_colour = 0;
    int m_unit = 0;
    Tracelon8_3D m_window { nullptr, nullptr };
};

TEST_F(ViewModePage, EntryShowsTheViewsFlagsAndTheStoredLook)
{
    // A stored thickness of 0 has to show as 1, while the font size of 7 shows as it is. Arrow
    // size, decimals and colour are left unwritten, so the expected 3, 1 and red are what entry
    // falls back to.
    QSettings().setValue(QStringLiteral("LineThickness"), 0);
    QSettings().setValue(QStringLiteral("DimFontSize"), 7);
    // The first eight flags line up with the first eight box expectations below, and the last one
    // with the first-contour box. The mix of true and false shows up a flag that lands in the
    // wrong box.
    view().setDisplayFlags(true, true, false, false, true, true, false, true, true, true, true, false, true);
    enter();
    ASSERT_EQ(m_window.currentPage(), FieldCore::kViewModePage);
    // While the page is shown, the page it was entered from waits in the history. OK and Cancel
    // take it off again.
    EXPECT_EQ(m_window.lastHistoryPage(), FieldCore::kEditPage);
    ViewModeFrame& f = frame();
    EXPECT_EQ(f.lineThickEdit->text(), "1");
    EXPECT_EQ(f.dimFontSizeEdit->text(), "7");
    EXPECT_EQ(f.dimArrowSizeEdit->text(), "3");
    EXPECT_EQ(f.dimDecimalsCombo->currentData().toInt(), 1);
    EXPECT_EQ(f.dimColor(), QColor(255, 0, 0));
    EXPECT_TRUE(f.compensatedCheck->isChecked());
    EXPECT_TRUE(f.elemPtsCheck->isChecked());
    EXPECT_FALSE(f.openElemCheck->isChecked());
    EXPECT_FALSE(f.rawDataCheck->isChecked());
    EXPECT_TRUE(f.dropLinesCheck->isChecked());
    EXPECT_TRUE(f.showDimensionsCheck->isChecked());
    EXPECT_FALSE(f.showOriginCheck->isChecked());
    EXPECT_TRUE(f.showMchOriginCheck->isChecked());
    EXPECT_TRUE(f.showCtProfilesCheck->isChecked());
    // The zero-plane box is out of the user's reach and stays unchecked, so OK stores that flag as
    // false.
    EXPECT_TRUE(f.showZeroPlaneCheck->isHidden());
    EXPECT_FALSE(f.showZeroPlaneCheck->isChecked());
    EXPECT_FALSE(f.identifyFirstContour->isHidden()) << "a layer measured in plane mode 0";
    EXPECT_TRUE(f.identifyFirstContour->isChecked());
    EXPECT_FALSE(f.showLeapCheck->isEnabled()) << "no leap definitions";
    EXPECT_FALSE(f.leapFrogCombo->isEnabled());
}

TEST_F(ViewModePage, AViewWithoutContourAndRawPointsOpensWithRawPoints)
{
    // Any plane mode but 0 would not do here without checking the page's rule: the last
    // expectation needs the first-contour box hidden, and mode 5 is known to give that.
    m_window.measurement()->layers()[0].setPlaneMode(TqnSD::PlaneMode5);
    // Contour and raw points both start off, with element points and open elements on. Entry must
    // not show such a state: it turns raw points on, and clears the two boxes that depend on the
    // contour.
    view().setDisplayFlags(false, true, true, false, false, false, false, false, false, false, true, false, false);
    enter();
    ViewModeFrame& f = frame();
    EXPECT_TRUE(f.rawDataCheck->isChecked());
    EXPECT_FALSE(f.compensatedCheck->isChecked());
    EXPECT_FALSE(f.elemPtsCheck->isChecked());
    EXPECT_FALSE(f.elemPtsCheck->isEnabled());
    EXPECT_FALSE(f.openElemCheck->isChecked());
    EXPECT_TRUE(f.identifyFirstContour->isHidden());
}

TEST_F(ViewModePage, OkHandsTheBoxesToTheViewAndItsStoredKeys)
{
    view().setDisplayFlags(true, false, false, true, false, false, false, false, false, false, true, false, false);
    // The view stores its selection flag itself; OK reads it from there.
    QSettings().setValue(QStringLiteral("DisplaySelection"), false);
    // The measurement has no leap definitions, so index 2 points at nothing. Starting from a value
    // other than -1 proves that OK writes -1 itself and does not just leave the old value.
    view().display().options.shownLeapDef = 2;
    enter();
    ViewModeFrame& f = frame();
    f.openElemCheck->setChecked(true);
    f.dropLinesCheck->setChecked(true);
    f.showDimensionsCheck->setChecked(true);
    f.showOriginCheck->setChecked(true);
    f.showCtProfilesCheck->setChecked(true);
    f.identifyFirstContour->setChecked(true);
    f.lineThickEdit->setText(QStringLiteral("3"));
    // OK is the one step that carries the boxes over: the checks below look at the view's options,
    // at its line thickness and at the stored keys.
    f.okButton->click();

    EXPECT_EQ(m_window.currentPage(), FieldCore::kEditPage);
    EXPECT_TRUE(m_window.pageHistory().empty());
    const auto& o = view().options();
    EXPECT_TRUE(o.displayCompensatedContour);
    EXPECT_FALSE(o.displayElemPoints);
    EXPECT_TRUE(o.displayOpenElems);
    EXPECT_TRUE(o.displayRawData);
    EXPECT_TRUE(o.displayZLines);
    EXPECT_TRUE(o.displayDimensions);
    EXPECT_TRUE(o.displayOrigin);
    EXPECT_FALSE(o.displayMchOrigin);
    EXPECT_FALSE(o.displayZeroPlane);
    EXPECT_TRUE(o.displayCtProfiles);
    EXPECT_FALSE(o.displaySelection) << "the stored selection flag";
    EXPECT_FALSE(o.displaySelRawPointSeq);
    EXPECT_TRUE(o.displayIdentifyFirstContour);
    EXPECT_EQ(o.shownLeapDef, -1) << "no leap offered";
    EXPECT_EQ(view().lineThickness(), 3);
    EXPECT_EQ(stored("LineThickness").toInt(), 3);
    EXPECT_TRUE(stored(K::kDisplayOpenElems).toBool());
    EXPECT_TRUE(stored(K::kDisplayZLines).toBool());
    EXPECT_TRUE(stored(K::kDisplayCtProfiles).toBool());
    EXPECT_FALSE(stored(K::kDisplayElemPoints).toBool());
    EXPECT_FALSE(stored(K::kDisplayZeroPlane).toBool());
}

TEST_F(ViewModePage, TheContourAndRawPointBoxesKeepOneOfThemChecked)
{
    enter();
    ViewModeFrame& f = frame();
    // The contour goes on first because the element-point and open-element boxes depend on it.
    // With both checked, their clearing further down can be seen.
    f.compensatedCheck->setChecked(true);
    f.elemPtsCheck->setChecked(true);
    f.openElemCheck->setChecked(true);
    f.rawDataCheck->setChecked(false);
    // Raw points are already off, so taking the contour away would leave neither. Raw points come
    // back on, and the two dependent boxes are cleared and disabled.
    f.compensatedCheck->setChecked(false);
    EXPECT_TRUE(f.rawDataCheck->isChecked());
    EXPECT_FALSE(f.elemPtsCheck->isChecked());
    EXPECT_FALSE(f.elemPtsCheck->isEnabled());
    EXPECT_FALSE(f.openElemCheck->isChecked());
    EXPECT_FALSE(f.openElemCheck->isEnabled());
    // The same rule the other way round: the contour comes back on, and the element-point box can
    // be used again.
    f.rawDataCheck->setChecked(false);
    EXPECT_TRUE(f.compensatedCheck->isChecked());
    EXPECT_TRUE(f.elemPtsCheck->isEnabled());
}

// The text typed into the three size fields alike, and the number that OK should store for each of
// them.
struct SizeRow {
    const char* typed;
    int stored;
};

// The parameters sit on a class of their own, because GetParam has no value in the plain TEST_F
// tests of the base fixture.
class ViewModeSizes : public ViewModePage, public testing::WithParamInterface<SizeRow> { };

TEST_P(ViewModeSizes, BelowOneIsStoredAsOne)
{
    enter();
    ViewModeFrame& f = frame();
    for (Kit::LineEdit* e : { f.lineThickEdit, f.dimFontSizeEdit, f.dimArrowSizeEdit })
        e->setText(QString::fromLatin1(GetParam().typed));
    f.okButton->click();
    EXPECT_EQ(stored("LineThickness").toInt(), GetParam().stored);
    EXPECT_EQ(stored("DimFontSize").toInt(), GetParam().stored);
    EXPECT_EQ(stored("DimArrowSize").toInt(), GetParam().stored);
}

// Empty text and "x" are no numbers and end at 1, just as 0 and -4 do. The rows 1 and 6 show that
// the lower bound itself and larger values pass unchanged.
INSTANTIATE_TEST_SUITE_P(Rows, ViewModeSizes,
    testing::Values(SizeRow { "0", 1 }, SizeRow { "", 1 }, SizeRow { "-4", 1 }, SizeRow { "x", 1 }, SizeRow { "1", 1 },
        SizeRow { "6", 6 }));

TEST_F(ViewModePage, DimensionValuesReachTheWindowsPainters)
{
    // Entry fills the fields from the settings, so the new values have to be typed after it.
    enter();
    ViewModeFrame& f = frame();
    f.dimFontSizeEdit->setText(QStringLiteral("6"));
    f.dimArrowSizeEdit->setText(QStringLiteral("4"));
    // Looked up by the item's data, the number of decimals, and not by its row, because the rows
    // depend on the current unit.
    f.dimDecimalsCombo->setCurrentIndex(f.dimDecimalsCombo->findData(2));
    {
        // The colour button opens its picker as a modal dialog and the click returns only once
        // that closes. The driver therefore has to stand ready before the click, and its scope
        // ends before the page's own OK.
        KitTest::ModalDriver picker([](QWidget* modal) {
            if (auto* dialog = qobject_cast<Kit::ColorPickerDlg*>(modal)) {
                dialog->m_blueButton->click();
                dialog->m_okButton->click();
            }
        });
        f.dimColorButton->click();
        EXPECT_FALSE(picker.timedOut);
    }
    const QColor blue = f.dimColor();
    EXPECT_EQ(blue.blue(), 255);
    EXPECT_EQ(blue.red(), 0);
    f.okButton->click();
    EXPECT_EQ(stored("DimFontSize").toInt(), 6);
    EXPECT_EQ(stored("DimArrowSize").toInt(), 4);
    EXPECT_EQ(stored("DimDecimals").toInt(), 2);
    // The colour is stored as one unsigned ARGB number, the same form the painters' colour is
    // compared in below.
    EXPECT_EQ(stored("DimColor").toUInt(), blue.rgba());
    EXPECT_EQ(Tqn::dimensionFont().pointSize, 14) << "2 x 6 + 2";
    EXPECT_EQ(Tqn::hostDimensionColor(), blue.rgba());
}

TEST_F(ViewModePage, CancelChangesNothing)
{
    QSettings().setValue(QStringLiteral("DimColor"), uint(0xFF00FF00u));
    view().setDisplayFlags(true, false, false, false, false, false, false, false, false, false, true, false, false);
    // Taken before entry, so that the last check covers entering the page as well as cancelling
    // it.
    const uint32_t colourBefore = Tqn::hostDimensionColor();
    enter();
    ViewModeFrame& f = frame();
    {
        // A colour the picker offered but the user did not accept stays away.
        KitTest::ModalDriver picker([](QWidget* modal) {
            if (auto* dialog = qobject_cast<Kit::ColorPickerDlg*>(modal)) {
                dialog->m_blueButton->click();
                dialog->m_cancelButton->click();
            }
        });
        f.dimColorButton->click();
    }
    EXPECT_EQ(f.dimColor().rgba(), 0xFF00FF00u);
    // The cancelled picker left nothing to discard. Setting a colour directly gives the page a
    // pending change that its own Cancel has to drop.
    f.setDimColor(Qt::magenta);
    f.dropLinesCheck->setChecked(true);
    f.lineThickEdit->setText(QStringLiteral("5"));
    f.cancelButton->click();
    EXPECT_EQ(m_window.currentPage(), FieldCore::kEditPage);
    EXPECT_TRUE(m_window.pageHistory().empty());
    EXPECT_EQ(stored("DimColor").toUInt(), 0xFF00FF00u);
    // Not even the default may be written: the key was absent before and has to be absent still.
    EXPECT_FALSE(stored("LineThickness").isValid());
    EXPECT_FALSE(view().options().displayZLines);
    EXPECT_EQ(view().lineThickness(), 1);
    EXPECT_EQ(Tqn::hostDimensionColor(), colourBefore);
}

// The unit's index, the stored decimals, how many choices the list then offers, and the data of
// the chosen item, which is not its row. The value -1 stands for the fraction choice.
struct DecimalsRow {
    int unit;
    int stored;
    int items;
    int selected;
};

class ViewModeDecimals : public ViewModePage, public testing::WithParamInterface<DecimalsRow> { };

TEST_P(ViewModeDecimals, FractionsOnlyForInchAndFoot)
{
    // Unit and stored value both have to be set before entry, which builds the list and picks the
    // item from them.
    Tqn::setCurrentUnitIndex(GetParam().unit);
    QSettings().setValue(QStringLiteral("DimDecimals"), GetParam().stored);
    enter();
    EXPECT_EQ(frame().dimDecimalsCombo->count(), GetParam().items);
    EXPECT_EQ(frame().dimDecimalsCombo->currentData().toInt(), GetParam().selected);
}

// Unit 0 has no fraction choice, so a stored -1 falls back to 1; units 3 and 4 offer a fourth item
// and keep -1 or 0. In the last row 7 matches no item and also ends at 1.
INSTANTIATE_TEST_SUITE_P(Rows, ViewModeDecimals,
    testing::Values(DecimalsRow { 0, -1, 3, 1 }, DecimalsRow { 0, 2, 3, 2 }, DecimalsRow { 3, -1, 4, -1 },
        DecimalsRow { 4, 0, 4, 0 }, DecimalsRow { 2, 7, 3, 1 }));

TEST_F(ViewModePage, TheLeapChoiceFollowsTheViewAndOkSetsTheShownLeap)
{
    for (const char16_t* name : { u"First", u"Second" }) {
        auto* def = new TqnSD::MsrLeapDef;
        def->setObjectName(name);
        m_window.measurement()->leapDefs().append(def);
    }
    view().setModel(m_window.measurement(), true);
    // The shown leap is an index into the measurement's definitions, so 1 is "Second".
    view().display().options.shownLeapDef = 1;
    enter();
    ViewModeFrame& f = frame();
    EXPECT_TRUE(f.showLeapCheck->isEnabled());
    EXPECT_TRUE(f.showLeapCheck->isChecked());
    EXPECT_TRUE(f.leapFrogCombo->isEnabled());
    ASSERT_EQ(f.leapFrogCombo->count(), 2);
    EXPECT_EQ(f.leapFrogCombo->itemText(0), "First");
    EXPECT_EQ(f.leapFrogCombo->currentIndex(), 1);
    f.leapFrogCombo->setCurrentIndex(0);
    f.okButton->click();
    EXPECT_EQ(view().options().shownLeapDef, 0);

    // The second entry reads the view again and finds the 0 that OK set. The frame is the same
    // object on each entry, so the reference stays good.
    enter();
    EXPECT_EQ(f.leapFrogCombo->currentIndex(), 0);
    f.showLeapCheck->setChecked(false);
    EXPECT_FALSE(f.leapFrogCombo->isEnabled());
    f.okButton->click();
    EXPECT_EQ(view().options().shownLeapDef, -1);

    // A shown leap the measurement does not hold leaves the choice off.
    view().display().options.shownLeapDef = 5;
    enter();
    // Index 5 is past the two definitions. The box can still be used because there are definitions
    // to choose from, unlike in a measurement with none, where it is disabled.
    EXPECT_TRUE(f.showLeapCheck->isEnabled());
    EXPECT_FALSE(f.showLeapCheck->isChecked());
    EXPECT_FALSE(f.leapFrogCombo->isEnabled());
}

// Entered from a leap pick page, the leap choice is that page's drawing's.
TEST_F(ViewModePage, FromALeapPickPageTheLeapChoiceIsThatPagesDrawings)
{
    for (const char16_t* name : { u"First", u"Second" }) {
        auto* def = new TqnSD::MsrLeapDef;
        def->setObjectName(name);
        m_window.measurement()->leapDefs().append(def);
    }
    m_window.showPage(FieldCore::kNewLeapPickPage, true);
    FieldDrawing::DrawingFrame* pick = m_window.form().newLeapPickFrame->drawingView();
    ASSERT_EQ(m_window.currentDrawingView(), pick);
    ASSERT_EQ(pick->model(), m_window.measurement());
    // The two drawings get different values, so the page's choice shows which of them it read: 1
    // from the pick page, or -1 from the main view.
    pick->display().options.shownLeapDef = 1;
    view().display().options.shownLeapDef = -1;
    enter();
    EXPECT_TRUE(frame().showLeapCheck->isChecked());
    EXPECT_EQ(frame().leapFrogCombo->currentIndex(), 1);
}

TEST_F(ViewModePage, WithoutAMeasurementTheEntryIsLeftAlone)
{
    m_window.setMeasurement(nullptr);
    // The 9 is a marker. Had entry filled the page, the field would show the stored or default
    // thickness instead.
    frame().lineThickEdit->setText(QStringLiteral("9"));
    enter();
    EXPECT_TRUE(m_window.pageHistory().empty());
    EXPECT_EQ(frame().lineThickEdit->text(), "9");
}

TEST_F(ViewModePage, HiddenDimensionFieldsStayHiddenAndOkStoresWhatEntryRead)
{
    QSettings().setValue(QStringLiteral("DimFontSize"), 8);
    // Hidden fields are still filled on entry and stored by OK. The 8 goes through unchanged,
    // while this 0 is raised to 1 on the way.
    QSettings().setValue(QStringLiteral("DimArrowSize"), 0);
    ViewModeFrame& f = frame();
    f.hideDimensionParams();
    enter();
    // isHidden tells whether the widget itself was hidden. isVisible would also be false for a
    // field whose window is not on the screen, and so would prove nothing here.
    for (QWidget* w : std::initializer_list<QWidget*> { f.dimColorLabel, f.dimColorButton, f.dimFontSizeLabel,
             f.dimFontSizeEdit, f.dimArrowSizeLabel, f.dimArrowSizeEdit, f.dimDecimalsLabel, f.dimDecimalsCombo })
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_FALSE(f.showDimensionsCheck->isHidden());
    EXPECT_FALSE(f.lineThickEdit->isHidden());
    f.okButton->click();
    EXPECT_EQ(stored("DimFontSize").toInt(), 8);
    EXPECT_EQ(stored("DimArrowSize").toInt(), 1);
    enter();
    EXPECT_TRUE(f.dimFontSizeEdit->isHidden());
}

TEST_F(ViewModePage, AfterTheWorkshopsHandOverOkLeavesTheDimensionLookAlone)
{
    Tqn::FontSpec handedOver = Tqn::dimensionFont();
    // A size from the page's field is always even, 2 x size + 2, so 11 cannot come from there. Had
    // OK applied the stored size 2, the font would be at 6 points.
    handedOver.pointSize = 11;
    Tqn::setDimensionFont(handedOver);
    QSettings().setValue(QStringLiteral("DimFontSize"), 2);
    m_window.handDimensionLookToWorkshop();
    enter();
    EXPECT_TRUE(frame().dimFontSizeEdit->isHidden());
    EXPECT_TRUE(frame().dimColorButton->isHidden());
    frame().okButton->click();
    EXPECT_EQ(m_window.currentPage(), FieldCore::kEditPage);
    EXPECT_EQ(Tqn::dimensionFont().pointSize, 11) << "the workshop's look stays";
}

TEST_F(ViewModePage, ALanguageChangeRefillsTheDecimalsKeepingTheChoice)
{
    Tqn::setCurrentUnitIndex(3);
    enter();
    ViewModeFrame& f = frame();
    // Unit 3 offers four choices, so row 2 still exists after the refill and has to stay chosen.
    f.dimDecimalsCombo->setCurrentIndex(2);
    QEvent change(QEvent::LanguageChange);
    // sendEvent delivers at once, so the list is already refilled when the checks run.
    QCoreApplication::sendEvent(&f, &change);
    EXPECT_EQ(f.dimDecimalsCombo->count(), 4);
    EXPECT_EQ(f.dimDecimalsCombo->currentIndex(), 2);
    f.dimDecimalsCombo->setCurrentIndex(3);
    // Millimetres offer no fractions: the choice that went becomes "1".
    Tqn::setCurrentUnitIndex(0);
    QCoreApplication::sendEvent(&f, &change);
    EXPECT_EQ(f.dimDecimalsCombo->count(), 3);
    EXPECT_EQ(f.dimDecimalsCombo->currentIndex(), 1);
}

TEST(ViewModeFrame, FormTextsAndInputKinds)
{
    // A frame on its own, with no window around it and no entry, so what it shows comes from its
    // constructor and from the calls below.
    ViewModeFrame f;
    EXPECT_EQ(f.objectName(), "ViewModeFrameClass");
    EXPECT_EQ(f.displayGroup->title(), "Display");
    EXPECT_EQ(f.okButton->text(), "Ok");
    EXPECT_EQ(f.showLeapCheck->text(), "Show Leapfrog");
    for (Kit::LineEdit* e : { f.lineThickEdit, f.dimFontSizeEdit, f.dimArrowSizeEdit })
        EXPECT_EQ(e->m_inputKind, 1);
    f.setDimColor(QColor(1, 2, 3));
    // The colour goes into both the style sheet and the palette, and the two have to agree.
    EXPECT_EQ(f.dimColorButton->styleSheet(), "* { background-color: rgb(1,2,3) }");
    EXPECT_EQ(f.dimColorButton->palette().color(QPalette::Button), QColor(1, 2, 3));
    // Outside a window OK and Cancel do nothing.
    f.okButton->click();
    f.cancelButton->click();
}

} // namespace view_mode_page_test
} // namespace
