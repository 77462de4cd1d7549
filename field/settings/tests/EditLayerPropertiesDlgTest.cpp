/*
 * Drives the layer list editor through its widgets and checks what it shows and what it writes to
 * its own copy of the list. A test clicks or types, then reads the copy through
 * layerPropertyList() and compares it with the fixture's source list. Prompts, pickers and message
 * boxes open inside the click that causes them, so their scripted answers must exist before that
 * click. Dialogs answers prompts and pickers through a hook shared by the whole program, while
 * Answers handles message boxes.
 */
#include "settings/EditLayerPropertiesDlg.h"

#include "settings/DialogRunner.h"
#include "settings/tests/SettingsTestSupport.h"

#include "core/LayerPropertyList.h"
#include "kit/ColorPickerDlg.h"
#include "kit/LineEdit.h"
#include "kit/PromptDlg.h"

#include <gtest/gtest.h>

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <deque>
#include <functional>

namespace {
namespace edit_layer_properties_test {

using Field::EditLayerPropertiesDlg;
using FieldCore::LayerProperty;
using FieldCore::LayerPropertyList;
using SettingsTest::Answers;

// Keeps the given order, which is also the order of the dialog's rows, and hands the new list to
// the caller.
std::unique_ptr<LayerPropertyList> list(
    const char16_t* name, const std::vector<std::pair<const char16_t*, int32_t>>& properties)
{
    auto made = std::make_unique<LayerPropertyList>(name);
    for (const auto& [property, color] : properties)
        made->add(std::make_unique<LayerProperty>(property, color));
    // Clears the flag after filling, so that a later isModified() tells only of edits made through
    // the dialog. The colour and cancel tests rely on this.
    made->setModified(false);
    return made;
}

// The dialogs the editor runs (prompt, colour picker), answered in order.
class Dialogs {
public:
    // Installs a hook that captures this, so the object must stay where it is while the hook is
    // set.
    explicit Dialogs(std::deque<std::function<int(QDialog&)>> steps)
        : m_steps(std::move(steps))
    {
        Field::setDialogHook([this](QDialog& dialog) {
            ++runs;
            // With the script used up, a further dialog is rejected instead of waiting for a user.
            // It is still counted in runs, so a test sees it.
            if (m_steps.empty())
                return int(QDialog::Rejected);
            // The step leaves the queue before it runs, so a dialog opened from within it would
            // take the next step.
            auto step = std::move(m_steps.front());
            m_steps.pop_front();
            return step(dialog);
        });
    }
    // Clears the hook before the captured pointer dangles. Two objects must not overlap in scope,
    // since the one destroyed first would also remove the other's hook.
    ~Dialogs() { Field::setDialogHook({}); }
    Dialogs(const Dialogs&) = delete;
    Dialogs& operator=(const Dialogs&) = delete;
    int runs = 0;

private:
    std::deque<std::function<int(QDialog&)>> m_steps;
};

// Makes a step that types the text into a prompt and accepts it. The cast is to a reference, so
// another kind of dialog throws std::bad_cast instead of passing unnoticed.
std::function<int(QDialog&)> typed(const QString& text)
{
    return [text](QDialog& dialog) {
        auto& prompt = dynamic_cast<Kit::PromptDlg&>(dialog);
        // One title is enough, either on the window or on the group box.
        EXPECT_EQ(prompt.windowTitle().isEmpty() && prompt.m_groupBox->title().isEmpty(), false);
        prompt.m_lineEdit->setText(text);
        return int(QDialog::Accepted);
    };
}

class LayerEditor : public SettingsTest::SettingsSandbox {
protected:
    // Colours are ARGB: 0xFF102030 is opaque with red 16, green 32 and blue 48. The value is above
    // the int32_t maximum, hence the casts here and the casts back to unsigned in the checks.
    std::unique_ptr<LayerPropertyList> source
        = list(u"Kitchen", { { u"Wall", int32_t(0xFF102030) }, { u"Floor", int32_t(0xFF00FF00) } });
    // Names of the other lists, which the edited list may not take.
    QStringList others { QStringLiteral("Bath"), QStringLiteral("Garage") };
};

TEST_F(LayerEditor, TheRowsShowTheCopyOfTheList)
{
    EditLayerPropertiesDlg dialog(*source, &others, nullptr);
    EXPECT_EQ(dialog.objectName(), QStringLiteral("EditLayerPropertiesDlgClass"));
    EXPECT_EQ(dialog.groupBox->title(), QStringLiteral("Edit Layer List"));
    EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(dialog.listNameEdit->text(), QStringLiteral("Kitchen"));
    ASSERT_EQ(dialog.nameEdits.size(), 2);
    // Row numbers count from 1, so index 1 shows 2.
    EXPECT_EQ(dialog.numberLabels[1]->text(), QStringLiteral("2"));
    EXPECT_EQ(dialog.nameEdits[0]->text(), QStringLiteral("Wall"));
    EXPECT_EQ(dialog.colorButtons[0]->styleSheet(), QStringLiteral("* { background-color: rgb(16,32,48) }"));
    EXPECT_EQ(dialog.removeButtons[1]->text(), QStringLiteral("Remove"));
    EXPECT_EQ(dialog.removeButtons[1]->focusPolicy(), Qt::NoFocus);
    // Two properties fill grid rows 0 and 1, which puts the button in row 2.
    EXPECT_EQ(dialog.itemsLayout->itemAtPosition(2, 1)->widget(), dialog.addButton);
    EXPECT_NE(dialog.layerPropertyList(), source.get());
}

TEST_F(LayerEditor, AnEmptyListShowsOnlyTheAddButton)
{
    const auto empty = list(u"Empty", {});
    EditLayerPropertiesDlg dialog(*empty, &others, nullptr);
    EXPECT_TRUE(dialog.nameEdits.isEmpty());
    ASSERT_TRUE(dialog.itemsLayout->itemAtPosition(0, 1));
    EXPECT_EQ(dialog.itemsLayout->itemAtPosition(0, 1)->widget(), dialog.addButton);
    // One item in the grid means no row widgets were made besides the button.
    EXPECT_EQ(dialog.itemsLayout->count(), 1);
}

struct NameCase {
    const char* name;
    const char* listName;
    std::vector<const char*> rowNames;
    // Titles and texts of the expected message boxes, in order. Empty vectors mean that OK accepts
    // the dialog.
    std::vector<std::string> titles;
    std::vector<std::string> texts;
};

class LayerEditorOk : public LayerEditor, public testing::WithParamInterface<NameCase> { };

TEST_P(LayerEditorOk, NamesAreCheckedAtOk)
{
    EditLayerPropertiesDlg dialog(*source, &others, nullptr);
    dialog.listNameEdit->setText(QLatin1String(GetParam().listName));
    for (std::size_t i = 0; i < GetParam().rowNames.size(); ++i) {
        const QString text = QLatin1String(GetParam().rowNames[i]);
        dialog.nameEdits[int(i)]->setText(text);
        // QLineEdit emits textEdited for user typing but not for setText(), so the signal is sent
        // by hand to carry the name to the copy.
        emit dialog.nameEdits[int(i)]->textEdited(text);
    }
    Answers boxes;
    dialog.okButton->click();
    EXPECT_EQ(boxes.titles, GetParam().titles);
    EXPECT_EQ(boxes.texts, GetParam().texts);
    // A QDialog's result starts as Rejected, so a refused OK leaves that value in place.
    EXPECT_EQ(dialog.result(), GetParam().titles.empty() ? QDialog::Accepted : QDialog::Rejected);
    // A refused list name never reaches the copy.
    const bool listNameRefused = !GetParam().titles.empty() && GetParam().titles[0] == "Invalid List Name";
    EXPECT_EQ(QString::fromUtf16(dialog.layerPropertyList()->name()),
        listNameRefused ? QStringLiteral("Kitchen") : QLatin1String(GetParam().listName));
}

// In duplicateRows the first row changes from Wall to Floor and collides with the second row. The
// ownName case shows that the list's present name is no conflict.
INSTANTIATE_TEST_SUITE_P(Rows, LayerEditorOk,
    testing::Values(NameCase { "ownName", "Kitchen", {}, {}, {} }, NameCase { "newName", "Kitchen 2", {}, {}, {} },
        NameCase {
            "emptyListName", "", {}, { "Invalid List Name" }, { "The name for the layer list cannot be empty." } },
        NameCase {
            "otherList", "Bath", {}, { "Invalid List Name" }, { "The name for the layer list is already in use." } },
        NameCase { "emptyRow", "Kitchen", { "" }, { "Invalid Name" }, { "The name cannot be empty." } },
        NameCase { "duplicateRows", "Kitchen", { "Floor" }, { "Invalid Name" }, { "Floor is already in use." } }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(LayerEditor, AddAsksAgainForAnEmptyOrTakenNameAndAddsABlackRow)
{
    EditLayerPropertiesDlg dialog(*source, &others, nullptr);
    dialog.listNameEdit->setText(QStringLiteral("typed but not confirmed"));
    Answers boxes;
    // Three rounds: blanks count as empty, Wall is taken, and Ceiling is accepted with its outer
    // spaces removed.
    Dialogs prompts(
        { typed(QStringLiteral("   ")), typed(QStringLiteral("Wall")), typed(QStringLiteral(" Ceiling ")) });
    dialog.addButton->click();
    EXPECT_EQ(prompts.runs, 3);
    EXPECT_EQ(boxes.texts, (std::vector<std::string> { "The name cannot be empty.", "Wall is already in use." }));
    const LayerPropertyList& edited = *dialog.layerPropertyList();
    ASSERT_EQ(edited.count(), 3);
    EXPECT_EQ(QString::fromUtf16(edited[2].name()), QStringLiteral("Ceiling"));
    // The new colour is 0 in its alpha byte too, though the button shows plain rgb(0,0,0).
    EXPECT_EQ(edited[2].color(), 0);
    EXPECT_TRUE(edited.isModified());
    ASSERT_EQ(dialog.colorButtons.size(), 3);
    EXPECT_EQ(dialog.colorButtons[2]->styleSheet(), QStringLiteral("* { background-color: rgb(0,0,0) }"));
    // The third property takes grid row 2 and pushes the button down to row 3.
    EXPECT_EQ(dialog.itemsLayout->itemAtPosition(3, 1)->widget(), dialog.addButton);
    EXPECT_EQ(dialog.listNameEdit->text(), QStringLiteral("Kitchen")) << "the rebuild shows the list's own name";
    EXPECT_EQ(source->count(), 2) << "the caller's list is untouched";
}

TEST_F(LayerEditor, TheColourPickerSetsTheColourOnlyWhenAccepted)
{
    EditLayerPropertiesDlg dialog(*source, &others, nullptr);
    {
        // The inner scope ends this hook before the second Dialogs installs its own.
        Dialogs pickers({ [](QDialog&) { return int(QDialog::Rejected); } });
        dialog.colorButtons[0]->click();
        EXPECT_EQ(pickers.runs, 1);
    }
    EXPECT_EQ(uint32_t((*dialog.layerPropertyList())[0].color()), 0xFF102030u);
    EXPECT_EQ(dialog.colorButtons[0]->styleSheet(), QStringLiteral("* { background-color: rgb(16,32,48) }"));
    EXPECT_FALSE(dialog.layerPropertyList()->isModified());

    QColor shown;
    Dialogs pickers({ [&](QDialog& d) {
        auto& picker = dynamic_cast<Kit::ColorPickerDlg&>(d);
        // Read before the red button is clicked, so it holds the colour the picker was opened
        // with.
        shown = picker.color();
        picker.m_redButton->click();
        return int(QDialog::Accepted);
    } });
    dialog.colorButtons[0]->click();
    EXPECT_EQ(shown.rgb(), QColor(16, 32, 48).rgb()) << "the picker starts from the row's colour";
    const QColor red = QColor::fromRgba(uint32_t((*dialog.layerPropertyList())[0].color()));
    EXPECT_EQ(red.red(), 255);
    EXPECT_EQ(red.green(), 0);
    EXPECT_EQ(red.blue(), 0);
    EXPECT_TRUE(dialog.layerPropertyList()->isModified());
    EXPECT_EQ(dialog.colorButtons[0]->styleSheet(), QStringLiteral("* { background-color: rgb(255,0,0) }"));
}

TEST_F(LayerEditor, RemovingARowAsksFirst)
{
    EditLayerPropertiesDlg dialog(*source, &others, nullptr);
    {
        Answers boxes({ Kit::MsgBox::Cancel });
        dialog.removeButtons[0]->click();
        ASSERT_EQ(boxes.texts.size(), 1u);
        EXPECT_EQ(boxes.texts[0], "The following item will be deleted:\nWall");
    }
    EXPECT_EQ(dialog.layerPropertyList()->count(), 2);
    Answers boxes({ Kit::MsgBox::Ok });
    dialog.removeButtons[0]->click();
    ASSERT_EQ(dialog.layerPropertyList()->count(), 1);
    // Removing Wall moves Floor from index 1 to index 0.
    EXPECT_EQ(QString::fromUtf16((*dialog.layerPropertyList())[0].name()), QStringLiteral("Floor"));
    ASSERT_EQ(dialog.nameEdits.size(), 1);
    EXPECT_EQ(dialog.nameEdits[0]->text(), QStringLiteral("Floor"));
    // The rows' indexes follow the rebuild: the remaining row edits the remaining property.
    dialog.nameEdits[0]->setText(QStringLiteral("Base"));
    emit dialog.nameEdits[0]->textEdited(QStringLiteral("Base"));
    EXPECT_EQ(QString::fromUtf16((*dialog.layerPropertyList())[0].name()), QStringLiteral("Base"));
}

TEST_F(LayerEditor, DeletingTheWholeListAcceptsEvenWithInvalidNames)
{
    EditLayerPropertiesDlg dialog(*source, &others, nullptr);
    // An empty list name would be refused at OK, which makes it a probe for name checks on the
    // delete path.
    dialog.listNameEdit->setText(QString());
    {
        Answers boxes({ Kit::MsgBox::Cancel });
        dialog.removeListButton->click();
        EXPECT_EQ(boxes.titles, (std::vector<std::string> { "Delete Entire List" }));
        EXPECT_EQ(boxes.texts, (std::vector<std::string> { "The entire layer list will be deleted." }));
    }
    EXPECT_FALSE(dialog.listDeleted());
    // Rejected is also the starting value; with listDeleted() still false, the cancelled question
    // changed nothing.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    Answers boxes({ Kit::MsgBox::Ok });
    dialog.removeListButton->click();
    EXPECT_TRUE(dialog.listDeleted());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(boxes.titles.size(), 1u) << "no name checks";
}

TEST_F(LayerEditor, CancelLeavesTheCallersListAsItWas)
{
    EditLayerPropertiesDlg dialog(*source, &others, nullptr);
    dialog.nameEdits[1]->setText(QStringLiteral("Changed"));
    // Sends the new name to the copy, so that cancelling has an edit to discard.
    emit dialog.nameEdits[1]->textEdited(QStringLiteral("Changed"));
    dialog.cancelButton->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(QString::fromUtf16((*source)[1].name()), QStringLiteral("Floor"));
    EXPECT_FALSE(source->isModified());
}

} // namespace edit_layer_properties_test
} // namespace
