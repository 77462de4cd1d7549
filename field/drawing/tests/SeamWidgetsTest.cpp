/*
 * Drives the seam prompt panel, the seam type dialog, the selection menu and the seam calculator:
 * a test sets combo boxes, radio buttons and edits, then reads back values, signals, messages and
 * stored settings. Lengths are held in millimetres while the edits show the current unit, so the
 * unit tests pair a value typed in inches with one read in millimetres. The unit, the message box
 * hook, QSettings and the active library are shared by the whole process. A test sets them before
 * it builds the widget that reads them; guard objects or a closing call put the unit, the hook and
 * the library back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include <QtCore/QDir>
#include <QtCore/QEvent>
#include <QtCore/QSettings>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>

#include "base/geometry/ElemLine.h"
#include "base/text/Units.h"
#include "base/text/ValueFormatter.h"
#include "drawing/SeamCalculator.h"
#include "drawing/SeamPromptPanel.h"
#include "drawing/SelectPopupMenu.h"
#include "drawing/SelectSeamTypeDialog.h"
#include "drawing/tests/ProfileLibrary.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "library/FieldKeys.h"
#include "library/Library.h"
#include "measurement/MsrCtProfile.h"
#include "measurement/tests/EditSamples.h"
#include "sketch/ProfileStyle.h"
#include "testsupport/TestSupport.h"
#include "widgets/db/DatabaseInfoTable.h"
#include "widgets/db/PropertyTable.h"
#include "widgets/db/PropertyValues.h"
#include "widgets/db/SqlConnection.h"

namespace {
namespace seam_widgets_test {

using namespace FieldDrawing;
using DrawingTest::useProfileLibrary;

// The current unit for one test.
class UnitScope {
public:
    // Construct it before the widget under test, so that the widget is filled in this unit and is
    // gone before the unit changes back.
    explicit UnitScope(int index) { Tqn::setCurrentUnitIndex(index); }
    // Goes back to index 0, not to the unit that was current before, so an inner scope would also
    // end an outer one.
    ~UnitScope() { Tqn::setCurrentUnitIndex(0); }
    UnitScope(const UnitScope&) = delete;
    UnitScope& operator=(const UnitScope&) = delete;
};

// Every message box answered at once; the texts are kept.
class MessageRecorder {
public:
    // The hook captures this, so the recorder has to stay at its address for as long as the hook
    // is set.
    MessageRecorder()
    {
        Kit::MsgBox::setExecHook([this](Kit::MsgBox& box) {
            titles << box.windowTitle();
            texts << box.textLabel->text();
            // The answer a user would give by pressing Ok, so no test waits for input.
            return int(Kit::MsgBox::Ok);
        });
    }
    // An empty hook takes the lambda away before the lists it writes to are destroyed.
    ~MessageRecorder() { Kit::MsgBox::setExecHook({}); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;
    // Both lists grow by one for each box, so titles[i] and texts[i] belong to the same box.
    QStringList titles;
    QStringList texts;
};

// Removing the group's key also removes the keys below it: type, sizes and profile. Tests of the
// dialog start with this, since one test's OK would otherwise supply the next one's start values.
void clearSeamSettings()
{
    QSettings().remove(QLatin1String(Field::Keys::kSelectSeamTypeDialog));
}

TEST(SeamPromptPanel, ShowsTheOffsetPageWithTheFourDirections)
{
    SeamPromptPanel panel;
    SeamPromptPanelForm& f = panel.form();
    EXPECT_EQ(panel.objectName(), QStringLiteral("SeamPromptPanel"));
    EXPECT_EQ(f.stackedWidget->currentWidget(), f.offsetPage);
    // Stops here on a wrong count, as the loop below reads four entries.
    ASSERT_EQ(f.offsetDirectionCombo->count(), 4);
    // The position in this list is also the item data expected: "Right" is entry 2 with data 2.
    const QStringList texts { "None", "Left", "Right", "Middle" };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(f.offsetDirectionCombo->itemText(i), texts[i]);
        EXPECT_EQ(f.offsetDirectionCombo->itemData(i).toInt(), i);
        EXPECT_EQ(f.offsetDirectionCombo->itemData(i, Qt::SizeHintRole).toSize().height(), 36);
    }
    EXPECT_EQ(f.offsetEdit->m_inputKind, 3);
    EXPECT_EQ(f.offsetEdit->width(), 100);
    // An auto-default button in a dialog would react to Enter pressed in the offset edit.
    EXPECT_FALSE(f.doneButton->autoDefault());
    EXPECT_EQ(f.offsetTextLabel->text(), QStringLiteral("Specify the offset."));
    EXPECT_EQ(panel.direction(), FieldDrawing::SeamDirectionNone);
}

TEST(SeamPromptPanel, TakesAndGivesMillimetresInTheCurrentUnit)
{
    // Index 3 shows inches, so 50.8 mm has to appear as 50.8 / 25.4 = 2.000.
    const UnitScope inches(3);
    SeamPromptPanel panel;
    SeamPromptPanelForm& f = panel.form();
    // Direction and page are first moved away from their start values; otherwise the checks after
    // setOffset would pass even if it reset neither.
    f.offsetDirectionCombo->setCurrentIndex(2);
    f.stackedWidget->setCurrentIndex(SeamPromptPanel::kPromptPage);
    panel.setOffset(50.8);
    EXPECT_EQ(f.stackedWidget->currentIndex(), SeamPromptPanel::kOffsetPage);
    EXPECT_EQ(panel.direction(), FieldDrawing::SeamDirectionNone);
    EXPECT_EQ(f.offsetEdit->text(), QStringLiteral("2.000"));
    EXPECT_EQ(f.offsetUnitLabel->text(), QStringLiteral("inch"));
    // Typed in the current unit: 1 inch has to come back as 25.4 mm.
    f.offsetEdit->setText(QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(panel.offset(), 25.4);
}

TEST(SeamPromptPanel, ATextThatIsNoNumberIsNoGap)
{
    SeamPromptPanel panel;
    // "inf" and "nan" stand beside plain garbage because number parsers can accept them, and "1,5"
    // because a comma is no decimal point here. Each counts as an offset of 0.
    for (const char* text : { "", "abc", "1,5", "inf", "nan" }) {
        panel.form().offsetEdit->setText(QLatin1String(text));
        EXPECT_DOUBLE_EQ(panel.offset(), 0.0) << text;
    }
    // Blanks around a number do no harm.
    panel.form().offsetEdit->setText(QStringLiteral(" 12.5 "));
    EXPECT_DOUBLE_EQ(panel.offset(), 12.5);
}

TEST(SeamPromptPanel, SignalsDoneAndEveryChangeOfDirectionOrOffset)
{
    SeamPromptPanel panel;
    QSignalSpy done(&panel, &SeamPromptPanel::doneClicked);
    QSignalSpy changed(&panel, &SeamPromptPanel::offsetChanged);
    panel.show();
    QTest::mouseClick(panel.form().doneButton, Qt::LeftButton);
    EXPECT_EQ(done.count(), 1);
    // The combo starts at entry 0, so this is a real change; setting the same index again would
    // send nothing.
    panel.form().offsetDirectionCombo->setCurrentIndex(3);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(panel.direction(), FieldDrawing::SeamDirectionMiddle);
    // Emitted by hand because setText does not send editingFinished. The panel passes it on
    // although the text is unchanged.
    emit panel.form().offsetEdit->editingFinished();
    EXPECT_EQ(changed.count(), 2);
}

TEST(SeamPromptPanel, ALanguageChangeKeepsTheSelectedDirectionWithoutASignal)
{
    SeamPromptPanel panel;
    panel.form().offsetDirectionCombo->setCurrentIndex(2);
    // The spy comes after the selection above, so that this first change is not counted.
    QSignalSpy changed(&panel, &SeamPromptPanel::offsetChanged);
    QEvent change(QEvent::LanguageChange);
    // sendEvent delivers before it returns, so the combo can be checked on the next line.
    QApplication::sendEvent(&panel, &change);
    // Still four: a new language replaces the entries and does not append another set.
    EXPECT_EQ(panel.form().offsetDirectionCombo->count(), 4);
    EXPECT_EQ(panel.direction(), FieldDrawing::SeamDirectionRight);
    EXPECT_EQ(changed.count(), 0);
}

TEST(SeamPromptPanel, Screenshot)
{
    // Written where TQN_SCREENSHOT_DIR points, for a look by eye.
    const QString folder = qEnvironmentVariable("TQN_SCREENSHOT_DIR");
    SeamPromptPanel panel;
    // The offset goes first, because setOffset puts the direction back to None and would undo the
    // next line.
    panel.setOffset(10.0);
    panel.form().offsetDirectionCombo->setCurrentIndex(3);
    panel.show();
    const QImage shot = panel.grab().toImage();
    // The width is checked on every run; the picture is written only when a folder is given.
    EXPECT_EQ(shot.width(), 615);
    if (!folder.isEmpty()) {
        EXPECT_TRUE(shot.save(QDir(folder).filePath(QStringLiteral("SeamPromptPanel.png"))));
    }
}

TEST(SelectSeamTypeDialog, FirstStartShowsTheDefaults)
{
    clearSeamSettings();
    SelectSeamTypeDialog dialog;
    SelectSeamTypeDialogForm& f = dialog.form();
    EXPECT_TRUE(f.extendRadio->isChecked());
    EXPECT_EQ(dialog.seamType(), SeamTypeExtendLine);
    EXPECT_EQ(f.arcRadiusEdit->text(), QStringLiteral("50.0"));
    EXPECT_EQ(f.lineLengthEdit->text(), QStringLiteral("20.0"));
    EXPECT_EQ(f.profileCombo->currentText(), QStringLiteral("(none)"));
    EXPECT_EQ(dialog.profileId().item, 0);
    // isHidden and not isVisible: the dialog is never shown, so isVisible would be false for a
    // part that is switched on as well.
    EXPECT_TRUE(f.euroMiterWidget->isHidden());
    EXPECT_EQ(f.seamTypeGroup->title(), QStringLiteral("Seam Type"));
    // The button's id in the group is the seam type itself, so the ids have to follow the enum.
    EXPECT_EQ(f.buttonGroup->id(f.pointToPointRadio), SeamTypePointToPoint);
    EXPECT_EQ(f.lineLengthEdit->m_inputKind, 3);
    EXPECT_FALSE(f.okButton->autoDefault());
}

TEST(SelectSeamTypeDialog, AStoredMiterOpensItsSizesInTheCurrentUnitAndStoresMillimetres)
{
    clearSeamSettings();
    {
        // The block ends this QSettings object before the dialog is built and reads the group.
        QSettings s;
        s.beginGroup(QLatin1String(Field::Keys::kSelectSeamTypeDialog));
        // 2 is the miter: the dialog opens with euroMiterRadio checked and its sizes shown.
        s.setValue(QLatin1String(Field::Keys::kSeamType), 2);
        // Stored in millimetres whatever the unit; the edit shows it as 2.000 inch.
        s.setValue(QLatin1String(Field::Keys::kEuroMiterArcRadius), 50.8);
    }
    const UnitScope inches(3);
    SelectSeamTypeDialog dialog;
    SelectSeamTypeDialogForm& f = dialog.form();
    EXPECT_TRUE(f.euroMiterRadio->isChecked());
    EXPECT_FALSE(f.euroMiterWidget->isHidden());
    EXPECT_EQ(f.arcRadiusEdit->text(), QStringLiteral("2.000"));
    EXPECT_EQ(f.arcRadiusUnitLabel->text(), QStringLiteral("inch"));
    f.arcRadiusEdit->setText(QStringLiteral("1"));
    dialog.on_okButton_clicked();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(dialog.arcRadius(), 25.4);
    QSettings s;
    s.beginGroup(QLatin1String(Field::Keys::kSelectSeamTypeDialog));
    // The stored value is 25.4 and not the typed 1, so a later change of unit does not alter the
    // size.
    EXPECT_DOUBLE_EQ(s.value(QLatin1String(Field::Keys::kEuroMiterArcRadius)).toDouble(), 25.4);
    EXPECT_EQ(s.value(QLatin1String(Field::Keys::kSeamType)).toInt(), 2);
}

// One pair of typed texts and the message that pressing OK has to give for it.
struct MiterRow {
    const char* name;
    const char* lineLength;
    const char* arcRadius;
    // Empty: accepted.
    const char* message;
};

class MiterSizes : public ::testing::TestWithParam<MiterRow> { };

// A refused pair must leave the dialog unaccepted, show one message and write no seam type; an
// accepted pair must show no message and write it.
TEST_P(MiterSizes, AreCheckedBeforeAnythingIsStored)
{
    clearSeamSettings();
    MessageRecorder messages;
    SelectSeamTypeDialog dialog;
    SelectSeamTypeDialogForm& f = dialog.form();
    // Checking the radio button is what brings up the size fields; no stored type is involved
    // here.
    f.euroMiterRadio->setChecked(true);
    EXPECT_FALSE(f.euroMiterWidget->isHidden());
    f.lineLengthEdit->setText(QLatin1String(GetParam().lineLength));
    f.arcRadiusEdit->setText(QLatin1String(GetParam().arcRadius));
    dialog.on_okButton_clicked();
    const QString expected = QLatin1String(GetParam().message);
    if (expected.isEmpty()) {
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(messages.texts.isEmpty());
        EXPECT_TRUE(QSettings().contains(QStringLiteral("SelectSeamTypeDialog/SeamType")));
    }
    else {
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        // Guards the access to element 0 below when no message came.
        ASSERT_EQ(messages.texts.size(), 1);
        EXPECT_EQ(messages.texts[0], expected);
        EXPECT_EQ(messages.titles[0], QStringLiteral("Seam Type"));
        EXPECT_FALSE(QSettings().contains(QStringLiteral("SelectSeamTypeDialog/SeamType")));
    }
}

// One size may be 0 as long as the other is above it: 0 and 30 pass, 15 and 0 pass, 0 and 0 do
// not. A text that is no number, "x" or nothing at all, is not read as 0 but gets the same message
// as a negative size.
INSTANTIATE_TEST_SUITE_P(Rows, MiterSizes,
    ::testing::Values(MiterRow { "BothZero", "0", "0", "Specify line length and/or arc radius." },
        MiterRow { "LineZeroRadius30", "0", "30", "" }, MiterRow { "LineOnly", "15", "0", "" },
        MiterRow { "NegativeRadius", "10", "-1", "Arc radius must be at least 0." },
        MiterRow { "RadiusNoNumber", "10", "x", "Arc radius must be at least 0." },
        MiterRow { "LengthNoNumber", "", "10", "Starting line length must be at least 0." }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(SelectSeamTypeDialog, OffersTheLibraryProfilesAndRemembersTheChoice)
{
    clearSeamSettings();
    TqnTest::TempDir dir;
    Tqn::LibraryId id;
    // Both ids share the library part and differ in the item number, 17 against 18, so a mix-up of
    // items would show.
    id.library.fill(3);
    id.item = 17;
    Tqn::LibraryId other = id;
    other.item = 18;
    useProfileLibrary(
        dir.file("Profiles.tqnctlib"), { { other, QStringLiteral("Bullnose") }, { id, QStringLiteral("Ogee") } });
    {
        SelectSeamTypeDialog dialog;
        SelectSeamTypeDialogForm& f = dialog.form();
        const int ogee = f.profileCombo->findText(QStringLiteral("Ogee"));
        // Entry 0 is "(none)" and findText gives -1 for a missing text, so a profile that was
        // found lies above 0.
        ASSERT_GT(ogee, 0);
        f.profileCombo->setCurrentIndex(ogee);
        f.pointToPointRadio->setChecked(true);
        EXPECT_EQ(dialog.profileId(), id);
        dialog.on_okButton_clicked();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    // A second dialog, built after the first is gone, can know the choice from the settings only.
    SelectSeamTypeDialog again;
    EXPECT_EQ(again.form().profileCombo->currentText(), QStringLiteral("Ogee"));
    EXPECT_EQ(again.seamType(), SeamTypePointToPoint);
    EXPECT_EQ(again.profileId(), id);
    // The active library outlives the test unless it is replaced, and later tests would be offered
    // these profiles.
    Tqn::Library::replaceActiveLibrary(QString(), QString(), {});
}

TEST(SeamWithLibraryProfile, ANewProfileTakesTheLibraryItemsStyleAndColour)
{
    TqnTest::TempDir dir;
    Tqn::LibraryId id;
    id.library.fill(9);
    id.item = 4;
    useProfileLibrary(dir.file("Profiles.tqnctlib"), { { id, QStringLiteral("Eased") } });
    auto m = MsrTest::newFieldModel();
    TqnSD::MsrLayer& layer = MsrTest::addPlanLayer(*m);
    MsrTest::Elems outline;
    // A 200 x 100 rectangle with an extra corner at x = 100 on both long sides, for the seam to
    // run between. The last point repeats the first and closes the outline: seven points give six
    // lines.
    const double corners[][2] = { { 0, 0 }, { 100, 0 }, { 200, 0 }, { 200, 100 }, { 100, 100 }, { 0, 100 }, { 0, 0 } };
    for (size_t i = 0; i + 1 < std::size(corners); ++i)
        outline.push_back(MsrTest::line(corners[i][0], corners[i][1], corners[i + 1][0], corners[i + 1][1]));
    MsrTest::addDrawnPoly(*m, layer, std::move(outline));
    MsrTest::settle(*m);

    // The calculator leaves the joining line to this callback, which connects the end of each
    // picked edge that lies nearer to the pick. The pick at 90 on the edge from 0 to 100 gives
    // (100, 0), the one at 110 on the opposite side gives (100, 100).
    FieldDrawing::SeamCalculator seam(
        [](Ulv::ElemList& out, const TqnSD::MsrPickContResult& a, const TqnSD::MsrPickContResult& b) {
            const Ulv::Vec3 p = a.isNearEnd() ? a.element()->getEndPnt() : a.element()->getStartPnt();
            const Ulv::Vec3 q = b.isNearEnd() ? b.element()->getEndPnt() : b.element()->getStartPnt();
            out.append(std::make_unique<Ulv::Elem_Line>(p, q));
        });
    ASSERT_TRUE(seam.computeLine(MsrTest::pickAt(*m, 90, 0), MsrTest::pickAt(*m, 110, 100)));
    // The line has to be computed before an offset can be applied to it; the 4.0 to the left
    // separates edge and seam line.
    ASSERT_TRUE(seam.setOffset(FieldDrawing::SeamDirectionLeft, 4.0, m->offsetLimitAngle()));
    ASSERT_EQ(seam.applyAsStep(*m, id), FieldDrawing::SeamCalculator::ApplyResult::Done);
    ASSERT_EQ(m->getCtProfileList().count(), 1);
    const TqnSD::MsrCtProfile& profile = m->getCtProfileList().get(0);
    ASSERT_NE(profile.shape(), nullptr);
    EXPECT_EQ(profile.shape()->id, id);
    EXPECT_EQ(profile.lineWidth(), 5);
    // The mask drops the top byte, so red, green and blue are compared and nothing else.
    EXPECT_EQ(profile.color() & 0xFFFFFFu, 0xFF0000u);
    EXPECT_EQ(profile.dashPattern(), (std::vector<double> { 2.0, 1.0 }));
    // Both new polylines (the edge and the seam line) carry it.
    EXPECT_EQ(profile.elementCount(), 2);
    Tqn::Library::replaceActiveLibrary(QString(), QString(), {});
}

TEST(SelectSeamTypeDialog, StoredValuesThatNoLongerFitFallBack)
{
    clearSeamSettings();
    {
        QSettings s;
        s.beginGroup(QLatin1String(Field::Keys::kSelectSeamTypeDialog));
        // No seam type has the number 9, so the dialog goes back to the extended line.
        s.setValue(QLatin1String(Field::Keys::kSeamType), 9);
        // Twenty bytes are a whole id, but of a profile that is not on offer, so the combo stays
        // on "(none)".
        s.setValue(QLatin1String(Field::Keys::kSeamProfileId), QByteArray(20, '\x05'));
    }
    SelectSeamTypeDialog dialog;
    EXPECT_TRUE(dialog.form().extendRadio->isChecked());
    EXPECT_EQ(dialog.form().profileCombo->currentIndex(), 0);
}

TEST(SelectPopupMenu, OffersFourKindsOnceTheAllButtonIsRemoved)
{
    QWidget window;
    // The window owns the menu and deletes it.
    auto* menu = new SelectPopupMenu(&window);
    SelectPopupMenuForm& f = menu->form();
    EXPECT_EQ(menu->objectName(), QStringLiteral("SelectPopupMenuClass"));
    for (QPushButton* b : { f.elementButton, f.contourButton, f.layerButton, f.freeButton, f.allButton }) {
        EXPECT_TRUE(b->isCheckable());
        EXPECT_EQ(b->iconSize(), QSize(32, 32));
        EXPECT_GE(b->minimumWidth(), 48);
        EXPECT_FALSE(b->icon().isNull()) << b->objectName().toStdString();
    }
    menu->hideItem(f.allButton);
    // hideItem leaves the button in the list, so the list's size says nothing about how many are
    // shown; that is counted with isHidden below.
    EXPECT_EQ(menu->itemButtons().size(), 5);
    int shown = 0;
    for (QAbstractButton* b : menu->itemButtons())
        shown += b->isHidden() ? 0 : 1;
    EXPECT_EQ(shown, 4);
    // Hiding an item also takes its icon away.
    EXPECT_TRUE(f.allButton->icon().isNull());
}

TEST(SelectPopupMenu, ADisabledButtonShowsItsGreyImage)
{
    SelectPopupMenu menu;
    QPushButton* b = menu.form().elementButton;
    const QImage normal = b->icon().pixmap(QSize(32, 32), QIcon::Normal).toImage();
    // Qt derives a disabled picture from the normal one when an icon has none of its own, so a
    // grey pixmap alone proves little. It is compared with the resource image.
    const QImage grey = b->icon().pixmap(QSize(32, 32), QIcon::Disabled).toImage();
    const QImage expected = QImage(QStringLiteral(":/images/SelectElementGrey.png"));
    ASSERT_FALSE(expected.isNull());
    // The loop reads both images at the same coordinates and needs equal sizes.
    ASSERT_EQ(grey.size(), expected.size());
    int same = 0;
    int differentFromNormal = 0;
    for (int y = 0; y < grey.height(); ++y) {
        for (int x = 0; x < grey.width(); ++x) {
            // Edge pixels go through premultiplied alpha on the way; their alpha is what counts.
            const QRgb g = grey.pixel(x, y);
            const QRgb e = expected.pixel(x, y);
            const bool opaque = qAlpha(e) == 255;
            // Alpha may differ by 2; the colour must match exactly where the expected pixel is
            // fully opaque. Alpha 127 against 128 passes with another colour, alpha 255 with
            // another colour does not.
            same += std::abs(qAlpha(g) - qAlpha(e)) <= 2 && (!opaque || g == e) ? 1 : 0;
            differentFromNormal += grey.pixel(x, y) != normal.pixel(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(same, grey.width() * grey.height());
    // Shows that the normal and the grey picture really differ, and not by a few stray pixels.
    EXPECT_GT(differentFromNormal, 20);
}

} // namespace seam_widgets_test
} // namespace
