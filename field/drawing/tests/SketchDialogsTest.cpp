/*
 * Checks the drawing dialogs and popup menus as real widgets, without a main window. Most tests
 * build a widget, read its form members, simulate input and compare the outcome. For modal dialogs
 * the input is queued with whenModal() before exec(), because exec() blocks until the dialog
 * closes. The information dialog gets its data from infoSketch(), and its texts depend on the
 * global unit index, which UnitScope sets and resets.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <numbers>
#include <vector>

#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

#include "base/text/Units.h"
#include "drawing/AddAbbreviationPrompt.h"
#include "drawing/ApplyToSketchDialog.h"
#include "drawing/DimPopupMenu.h"
#include "drawing/SketchInfoDialog.h"
#include "drawing/SketchSelectionDialogs.h"
#include "drawing/TextAlignmentDialog.h"
#include "drawing/TextPopupMenu.h"
#include "sketch/CompositeCurve2D.h"
#include "sketch/Sketch.h"
#include "testsupport/TestSupport.h"

namespace {
namespace sketch_dialogs_test {

using namespace FieldDrawing;

using Tqn::Point2D;

// Selects a unit for the lifetime of the object. The destructor goes back to index 0, not to the
// previous unit, so scopes should follow one another rather than nest.
class UnitScope {
public:
    explicit UnitScope(int index) { Tqn::setCurrentUnitIndex(index); }
    ~UnitScope() { Tqn::setCurrentUnitIndex(0); }
    // A copy would reset the unit when it is destroyed, while the first object is still meant to
    // hold it.
    UnitScope(const UnitScope&) = delete;
    UnitScope& operator=(const UnitScope&) = delete;
};

// Runs action on the modal dialog once its event loop turns; a dialog that never shows
// leaves the action unrun, which the caller's expectations then reveal.
void whenModal(std::function<void(QWidget*)> action)
{
    // A zero timer fires only when an event loop runs, so this call has to come before exec(). The
    // action must also end the dialog, or exec() would not return. The lambda owns the action,
    // since the caller's temporary is gone by then.
    QTimer::singleShot(0, [action = std::move(action)] {
        if (QWidget* modal = QApplication::activeModalWidget())
            action(modal);
    });
}

// A screenshot to look at by hand: kept where TQN_SCREENSHOT_DIR points, else thrown away.
void saveScreenshot(QWidget& widget, const char* name)
{
    // Lives until the function returns, so the folder still exists when the picture is written and
    // read back.
    const TqnTest::TempDir temp;
    const QByteArray kept = qgetenv("TQN_SCREENSHOT_DIR");
    const QString folder = kept.isEmpty() ? QString::fromStdString(temp.path().string()) : QString::fromLocal8Bit(kept);
    const QString shot = QDir(folder).filePath(QLatin1String(name));
    const QPixmap pixmap = widget.grab();
    // A fatal assertion leaves only this helper; the calling test carries on.
    ASSERT_TRUE(pixmap.save(shot));
    // Loading the file again shows that a readable picture was written, not just that save()
    // reported success.
    EXPECT_EQ(QImage(shot).size(), pixmap.size());
}

// Searches the whole widget tree below parent by type and object name. It uses EXPECT_NE because
// fatal assertions need a void function. Callers use the result at once, so the name must exist.
template <class T> T* child(QWidget* parent, const char* name)
{
    T* found = parent->findChild<T*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

TEST(DimPopupMenu, FiveCheckableEntriesThreeAboveTwo)
{
    DimPopupMenu menu;
    EXPECT_EQ(menu.objectName(), QStringLiteral("DimPopupMenuClass"));
    // Three 48 pixel columns with two gaps of 2 give 148; two rows with one gap give 98.
    EXPECT_EQ(menu.size(), QSize(148, 98));
    EXPECT_EQ(menu.columns(), 3);
    const auto& f = menu.form();
    const std::vector<QPushButton*> entries { f.horButton, f.verButton, f.alignedButton, f.radiusButton,
        f.angleButton };
    // Row and column for each entry in the order of the list above, so the fourth entry starts the
    // second row.
    const std::vector<std::pair<int, int>> cells { { 0, 0 }, { 0, 1 }, { 0, 2 }, { 1, 0 }, { 1, 1 } };
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(entries[i]->isCheckable());
        EXPECT_EQ(entries[i]->minimumSize(), QSize(48, 48));
        EXPECT_EQ(entries[i]->iconSize(), QSize(32, 32));
        int row = -1;
        int column = -1;
        int span = 0;
        // Both spans go into one variable because only the cell matters here.
        f.gridLayout->getItemPosition(f.gridLayout->indexOf(entries[i]), &row, &column, &span, &span);
        EXPECT_EQ(std::make_pair(row, column), cells[i]);
    }
    EXPECT_EQ(menu.objectName(), QStringLiteral("DimPopupMenuClass"));
}

TEST(DimPopupMenu, OpensThreeAboveTwoWithAFiller)
{
    QWidget frame;
    frame.resize(400, 300);
    Kit::PopupButton button(&frame);
    DimPopupMenu menu(&frame);
    menu.setParentWindow(&frame);
    button.setPopupMenu(&menu);
    // Called directly, so the positions can be checked without opening the menu.
    menu.layoutButtons();
    EXPECT_EQ(menu.size(), QSize(148, 98));
    // Fatal, because the next line dereferences the filler.
    ASSERT_NE(menu.m_fillerRight, nullptr);
    // The filler takes the unused third cell of the second row: x is 2 * (48 + 2) = 100 and y is
    // 48 + 2 = 50.
    EXPECT_EQ(menu.m_fillerRight->geometry(), QRect(100, 50, 48, 48));
    EXPECT_EQ(menu.form().angleButton->pos(), QPoint(50, 50));
    // The first entry is current and the button shows whether its tool runs.
    EXPECT_EQ(menu.m_currentButton, menu.form().horButton);
    menu.form().horButton->setChecked(true);
    // Checking the entry is followed by an explicit sync, after which the popup button shows the
    // checked state of its current entry.
    menu.syncChecked();
    EXPECT_TRUE(button.isChecked());
}

TEST(TextPopupMenu, TwoCheckableToolsSideBySide)
{
    TextPopupMenu menu;
    EXPECT_EQ(menu.objectName(), QStringLiteral("TextPopupMenu"));
    // Two 48 pixel buttons and a gap of 2 give a width of 98; there is one row.
    EXPECT_EQ(menu.size(), QSize(98, 48));
    EXPECT_TRUE(menu.form().textButton->isCheckable());
    EXPECT_TRUE(menu.form().abbreviationButton->isCheckable());
    EXPECT_EQ(menu.form().textButton->objectName(), QStringLiteral("textButton"));
    EXPECT_EQ(menu.form().abbreviationButton->objectName(), QStringLiteral("abbreviationButton"));
    QSignalSpy clicked(menu.form().abbreviationButton, &QPushButton::clicked);
    // Shown first, so that the simulated click reaches a visible button.
    menu.show();
    QTest::mouseClick(menu.form().abbreviationButton, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
}

TEST(AddAbbreviationPrompt, ChoosingEmitsTheItemsTextsOnce)
{
    AddAbbreviationPrompt prompt;
    QSignalSpy selected(&prompt, &AddAbbreviationPrompt::abbreviationSelected);
    const std::vector<Tqn::SketchAbbreviation> list { { QStringLiteral("BS"), QStringLiteral("Backsplash") },
        { QStringLiteral("X"), QString() } };
    prompt.showSelectControls(list);
    auto& f = prompt.form();
    EXPECT_EQ(f.stackedWidget->currentIndex(), AddAbbreviationPrompt::kPickOrSelectPage);
    // Two abbreviations plus the blank entry in front, which stands for no choice.
    ASSERT_EQ(f.abbreviationsComboBox->count(), 3);
    EXPECT_TRUE(f.abbreviationsComboBox->itemText(0).isEmpty());
    EXPECT_EQ(f.abbreviationsComboBox->itemText(1), QStringLiteral("BS (Backsplash)"));
    // An empty description still gets its parentheses.
    EXPECT_EQ(f.abbreviationsComboBox->itemText(2), QStringLiteral("X ()"));
    // Filling the box changes its current index internally, but that must not count as a choice.
    EXPECT_EQ(selected.count(), 0);

    // Three index changes give two signals, because going back to the blank entry emits nothing.
    // Choosing the same abbreviation again after that does emit.
    f.abbreviationsComboBox->setCurrentIndex(1);
    f.abbreviationsComboBox->setCurrentIndex(0);
    f.abbreviationsComboBox->setCurrentIndex(1);
    ASSERT_EQ(selected.count(), 2);
    // The second emission, first argument: the abbreviation itself, not the text shown in the box.
    const auto chosen = selected.at(1).at(0).value<Tqn::SketchAbbreviation>();
    EXPECT_EQ(chosen, list[0]);
}

TEST(AddAbbreviationPrompt, PagesFollowTheList)
{
    AddAbbreviationPrompt prompt;
    auto& f = prompt.form();
    // Leaves two entries in the box, the blank one and A, which the next call does not clear.
    prompt.showSelectControls({ { QStringLiteral("A"), QStringLiteral("Apron") } });
    // No miscellaneous texts: pick only; the old entries stay hidden behind.
    prompt.showSelectControls({});
    EXPECT_EQ(f.stackedWidget->currentIndex(), AddAbbreviationPrompt::kPickPage);
    EXPECT_EQ(f.abbreviationsComboBox->count(), 2);

    QSignalSpy change(&prompt, &AddAbbreviationPrompt::changeAbbreviation);
    // The tags in the name must appear literally in the label text.
    prompt.showInsertControls({ QStringLiteral("<b>A</b>"), QStringLiteral("Apron") });
    EXPECT_EQ(f.stackedWidget->currentIndex(), AddAbbreviationPrompt::kInsertPage);
    EXPECT_EQ(f.insertLabel->text(), QStringLiteral("Click anywhere to insert: <b>A</b> (Apron)"));
    // A library name is never markup.
    EXPECT_EQ(f.insertLabel->textFormat(), Qt::PlainText);
    f.changeAbbreviationButton->click();
    EXPECT_EQ(change.count(), 1);
}

TEST(ApplyToSketchDialog, ChoiceInAndOut)
{
    // Expected radio states for a stored choice. The value 7 matches neither button, so both start
    // unchecked.
    struct Case {
        int choice;
        bool current;
        bool all;
    };
    for (const Case& c : { Case { 0, true, false }, Case { 1, false, true }, Case { 7, false, false } }) {
        SCOPED_TRACE(c.choice);
        ApplyToSketchDialog dialog(nullptr, c.choice);
        EXPECT_EQ(dialog.m_currentRadioButton->isChecked(), c.current);
        EXPECT_EQ(dialog.m_allRadioButton->isChecked(), c.all);
        whenModal([](QWidget* modal) { child<QPushButton>(modal, "okButton")->click(); });
        EXPECT_EQ(dialog.exec(), QDialog::Accepted);
        // A stored choice other than 0 or 1 confirmed as it is keeps the current sketch.
        EXPECT_EQ(dialog.applyToAll(), c.all);
    }
    // The cancel path, starting from the choice that applies to all sketches.
    ApplyToSketchDialog dialog(nullptr, 1);
    whenModal([](QWidget* modal) { child<QPushButton>(modal, "cancelButton")->click(); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
}

TEST(TextAlignmentDialog, MarksTheCurrentAlignment)
{
    struct Case {
        int alignment;
        const char* marked; // none when null
    };
    // The values are Qt alignment flags, one horizontal and one vertical: 132 is 128 + 4 for the
    // centre, 33 is 32 + 1 for top left, 66 is 64 + 2 for bottom right. The last two cases have
    // only one of the flags, so no button matches.
    const std::vector<Case> cases { { 132, "middleCenterButton" }, { 33, "topLeftButton" }, { 66, "bottomRightButton" },
        { int(Qt::AlignLeft), nullptr }, { int(Qt::AlignTop), nullptr } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alignment);
        TextAlignmentDialog dialog(nullptr, c.alignment);
        QPushButton* marked = dialog.markCurrentAlignment();
        if (!c.marked) {
            EXPECT_EQ(marked, nullptr);
            for (QPushButton* b : dialog.form().buttons)
                EXPECT_FALSE(b->isChecked());
            continue;
        }
        ASSERT_NE(marked, nullptr);
        EXPECT_EQ(marked->objectName(), QLatin1String(c.marked));
        EXPECT_TRUE(marked->isChecked());
        // The mark is visible as a button colour in addition to the checked state.
        EXPECT_EQ(marked->palette().color(QPalette::Button), QColor(246, 138, 57));
    }
}

TEST(TextAlignmentDialog, EveryButtonHasItsIcon)
{
    TextAlignmentDialog dialog(nullptr, 36);
    // Called by hand because the dialog is not executed here, so the screenshot includes the mark.
    dialog.markCurrentAlignment();
    for (QPushButton* b : dialog.form().buttons)
        EXPECT_FALSE(b->icon().isNull()) << b->objectName().toStdString();
    saveScreenshot(dialog, "TextAlignmentDialog.png");
    DimPopupMenu menu;
    for (QAbstractButton* b : menu.findChildren<QPushButton*>()) {
        EXPECT_FALSE(b->icon().pixmap(32, 32).isNull()) << b->objectName().toStdString();
        // The disabled variant is requested as well, since a menu entry can be drawn in that
        // state.
        EXPECT_FALSE(b->icon().pixmap(QSize(32, 32), QIcon::Disabled).isNull());
    }
    saveScreenshot(menu, "DimPopupMenu.png");
}

TEST(TextAlignmentDialog, AButtonChoosesAndCloses)
{
    TextAlignmentDialog dialog(nullptr, 132);
    // Fatal, because the loop uses one index for both the buttons and the cell table. The two must
    // have the same length and order.
    ASSERT_EQ(dialog.form().buttons.size(), TextAlignmentDialog::kCells.size());
    for (size_t i = 0; i < TextAlignmentDialog::kCells.size(); ++i)
        EXPECT_EQ(dialog.form().buttons[i]->objectName(), QLatin1String(TextAlignmentDialog::kCells[i].name));
    whenModal([](QWidget* modal) { QTest::mouseClick(child<QPushButton>(modal, "bottomLeftButton"), Qt::LeftButton); });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    // Bottom left is 64 + 1 = 65.
    EXPECT_EQ(dialog.m_alignment, 65);

    // The marked button again: accepted, same alignment.
    TextAlignmentDialog same(nullptr, 132);
    whenModal([](QWidget* modal) { child<QPushButton>(modal, "middleCenterButton")->click(); });
    EXPECT_EQ(same.exec(), QDialog::Accepted);
    EXPECT_EQ(same.m_alignment, 132);

    TextAlignmentDialog closed(nullptr, 36);
    // Closes without a choice, which must leave the alignment passed in untouched.
    whenModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
    EXPECT_EQ(closed.exec(), QDialog::Rejected);
    EXPECT_EQ(closed.m_alignment, 36);
}

TEST(SketchOverviewSelectionDlg, RowsAreIndependentAndStartUnchanged)
{
    SketchOverviewSelectionDlg dialog;
    using Choice = SketchOverviewSelectionDlg::Choice;
    // Clicks in two of the three rows only; the third has to keep its initial choice.
    whenModal([](QWidget* modal) {
        QTest::mouseClick(child<QRadioButton>(modal, "dxfNoneRadio"), Qt::LeftButton);
        QTest::mouseClick(child<QRadioButton>(modal, "pdfAllRadio"), Qt::LeftButton);
        // A checked radio clicked again stays checked.
        QTest::mouseClick(child<QRadioButton>(modal, "pdfAllRadio"), Qt::LeftButton);
        child<QPushButton>(modal, "okButton")->click();
    });
    ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.choice(0), Choice::SelectNone);
    EXPECT_EQ(dialog.choice(1), Choice::SelectAll);
    EXPECT_EQ(dialog.choice(2), Choice::NoChange);
    // Within a row the radios are ordered all, none, no change.
    EXPECT_TRUE(dialog.m_radios[1][0]->isChecked());
    EXPECT_FALSE(dialog.m_radios[1][2]->isChecked());
    EXPECT_TRUE(dialog.m_radios[0][1]->isChecked());
    // Each row controls one bit. Row 0 clears 0x01, row 1 sets 0x02, row 2 leaves 0x04 as it was,
    // and 0x80 belongs to no row and passes through: 0x85 becomes 0x86.
    EXPECT_EQ(dialog.applyTo(0x01u | 0x04u | 0x80u), 0x02u | 0x04u | 0x80u);

    // Whatever was chosen last, every row opens at "Don't change".
    whenModal([](QWidget* modal) { child<QPushButton>(modal, "cancelButton")->click(); });
    // Runs the same dialog object a second time, so the choices of the first run would show up
    // here if they were kept.
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(dialog.choice(row), Choice::NoChange) << row;
    EXPECT_EQ(dialog.applyTo(0x05u), 0x05u);
}

// The result of exec() itself tells which button was used, so the three answers need distinct
// codes.
TEST(SketchSelectionDialog, AnswersProfileCutoutOrNone)
{
    struct Case {
        const char* button;
        int answer;
    };
    for (const Case& c : { Case { "profileButton", 2 }, Case { "cutoutButton", 3 }, Case { "noneButton", 1 } }) {
        SCOPED_TRACE(c.button);
        SketchSelectionDialog dialog(QStringLiteral("Ogee"), QStringLiteral("Sink"));
        EXPECT_EQ(dialog.m_profileButton->text(), QStringLiteral("Ogee"));
        EXPECT_EQ(dialog.m_cutoutButton->text(), QStringLiteral("Sink"));
        // Copied out of the case so the lambda can capture it by value; it points to a string
        // literal and stays valid.
        const char* name = c.button;
        whenModal([name](QWidget* modal) { QTest::mouseClick(child<QToolButton>(modal, name), Qt::LeftButton); });
        EXPECT_EQ(dialog.exec(), c.answer);
    }
    SketchSelectionDialog dialog(QStringLiteral("Ogee"), QStringLiteral("Sink"));
    // Escape presses no button, yet ask() must still give a definite answer.
    whenModal([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    EXPECT_EQ(dialog.ask(), SketchSelectionDialog::Answer::None);
}

// A 1000 x 1000 square with a profile on its bottom edge (1500 mm in all with the top edge),
// and the cutouts named.
std::shared_ptr<Tqn::Sketch> infoSketch(const std::vector<const char*>& cutouts, bool closed)
{
    auto s = std::make_shared<Tqn::Sketch>();
    auto profile = std::make_shared<Tqn::Profile>();
    profile->name = "Ogee <i>";
    auto info = std::make_shared<Tqn::SketchContour::DisplayInfo>();
    info->profile = profile;
    auto outline = std::make_shared<Tqn::SketchContour>();
    outline->appendCurve(Tqn::VariantCurve2D::line({ 0, 0 }, { 1000, 0 }), info);
    outline->appendCurve(Tqn::VariantCurve2D::line({ 1000, 0 }, { 1000, 1000 }), nullptr);
    // A second display info with the same profile: the dialog has to add up lengths by profile,
    // not by display info.
    auto half = std::make_shared<Tqn::SketchContour::DisplayInfo>();
    half->profile = profile;
    // The top edge is split at x = 500, so only half of it carries the profile.
    outline->appendCurve(Tqn::VariantCurve2D::line({ 1000, 1000 }, { 500, 1000 }), half);
    outline->appendCurve(Tqn::VariantCurve2D::line({ 500, 1000 }, { 0, 1000 }), nullptr);
    // Without this left edge the outline stays open between (0, 1000) and (0, 0).
    if (closed)
        outline->appendCurve(Tqn::VariantCurve2D::line({ 0, 1000 }, { 0, 0 }), nullptr);
    s->contours.push_back(outline);
    // A repeated name creates a separate cutout each time, which lets the tests check the
    // counting.
    for (const char* name : cutouts) {
        auto cutout = std::make_shared<Tqn::Cutout>();
        auto cutoutInfo = std::make_shared<Tqn::CutoutInfo>();
        cutoutInfo->name = name;
        cutout->info = cutoutInfo;
        s->cutouts.push_back(cutout);
    }
    return s;
}

// Reads one grid column from top to bottom. Empty cells are skipped, since a grid reports at least
// one row even without content. Each widget found must be a QLabel, as the cast is unchecked.
QStringList columnTexts(QGridLayout* grid, int column)
{
    QStringList texts;
    for (int row = 0; row < grid->rowCount(); ++row) {
        if (QLayoutItem* item = grid->itemAtPosition(row, column))
            texts << static_cast<QLabel*>(item->widget())->text();
    }
    return texts;
}

TEST(SketchInfoDialog, AreasMaterialCutoutsAndProfiles)
{
    const UnitScope mm(0);
    auto sketch = infoSketch({ "Sink", "Cooktop", "Sink", "Sink" }, true);
    auto material = std::make_shared<Tqn::Material>();
    material->name = "Granite <b>Black</b>";
    sketch->material = material;
    SketchInfoDialog dialog(nullptr, *sketch);
    // 1000 mm x 1000 mm is 1,000,000 mm², shown as one square metre. The shape fills its bounding
    // box, so both areas agree.
    EXPECT_EQ(dialog.m_areaShapeValueLabel->text(), QStringLiteral("1.0000 m²"));
    EXPECT_EQ(dialog.m_areaBoxValueLabel->text(), QStringLiteral("1.0000 m²"));
    EXPECT_EQ(dialog.m_materialNameLabel->text(), QStringLiteral("Granite <b>Black</b>"));
    EXPECT_EQ(dialog.m_materialNameLabel->textFormat(), Qt::PlainText);
    // Equal names collapse into one row with a count, and the rows are sorted by name: Cooktop
    // comes first although Sink was added first.
    EXPECT_EQ(columnTexts(dialog.m_cutoutsLayout, 0), (QStringList { "Cooktop", "Sink (3x)" }));
    EXPECT_EQ(columnTexts(dialog.m_profilesLayout, 0), QStringList { "Ogee <i>" });
    // 1000 mm of the bottom edge and 500 mm of the top edge are summed to 1.5 m.
    EXPECT_EQ(columnTexts(dialog.m_profilesLayout, 1), QStringList { "1.5000 m" });
    // 0x22 combines the Qt flags for right (0x02) and top (0x20).
    EXPECT_EQ(dialog.m_profilesLayout->itemAtPosition(0, 1)->widget()->property("alignment").toInt(), 0x22);

    dialog.resize(420, 420);
    saveScreenshot(dialog, "SketchInfoDialog.png");
}

TEST(SketchInfoDialog, InchShowsFeetOpenSketchIsIndeterminateEmptyShowsDashes)
{
    {
        // The inner block ends this scope before the next one starts, so the two unit settings do
        // not overlap.
        const UnitScope inch(3);
        // A square foot is 92,903.04 mm², so the input is ten of them; below, 1524 / 304.8 gives 5
        // feet.
        EXPECT_EQ(SketchInfoDialog::areaText(929030.4), QStringLiteral("10.0000 ft²"));
        EXPECT_EQ(SketchInfoDialog::lengthText(1524.0), QStringLiteral("5.0000 ft"));
    }
    const UnitScope mm(0);
    EXPECT_EQ(SketchInfoDialog::lengthText(1500.0), QStringLiteral("1.5000 m"));
    // An open outline encloses no area, but its points still span 1000 x 1000, so the box area is
    // known.
    auto open = infoSketch({}, false);
    SketchInfoDialog openDialog(nullptr, *open);
    EXPECT_EQ(openDialog.m_areaShapeValueLabel->text(), QStringLiteral("indeterminate"));
    EXPECT_EQ(openDialog.m_areaBoxValueLabel->text(), QStringLiteral("1.0000 m²"));

    // No contours, cutouts or material: lists and material fall back to a dash, while the shape
    // area reads the same as for an open outline.
    Tqn::Sketch empty;
    SketchInfoDialog emptyDialog(nullptr, empty);
    EXPECT_EQ(emptyDialog.m_materialNameLabel->text(), QStringLiteral("-"));
    EXPECT_EQ(columnTexts(emptyDialog.m_cutoutsLayout, 0), QStringList { "-" });
    EXPECT_EQ(columnTexts(emptyDialog.m_profilesLayout, 0), QStringList { "-" });
    EXPECT_EQ(emptyDialog.m_areaShapeValueLabel->text(), QStringLiteral("indeterminate"));
}

} // namespace sketch_dialogs_test
} // namespace
