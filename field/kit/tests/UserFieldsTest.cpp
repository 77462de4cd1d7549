// The information fields editor, the new-field dialog and the template dialog, on attribute
// lists built here and on template files of both stored forms in a temporary folder.

#include "kit/KeyboardExtDlg.h"
#include "kit/LineEdit.h"
#include "kit/NewAttrDefDlg.h"
#include "kit/UserFieldsDlg.h"
#include "kit/UserFieldsFrame.h"
#include "kit/Utf16.h"

#include "KitTestSupport.h"
#include "base/Exceptions.h"
#include "base/text/Units.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <csignal>
#include <cstdio>
#include <deque>
#include <sys/resource.h>

namespace {
namespace user_fields_test {

using namespace Kit;

using KitTest::BoxRecorder;
using TqnSD::MsrAttrDef;

// The unit of a test is set back to millimetres whatever happens.
class UnitScope {
public:
    // Changes the process-wide unit index that length fields convert with; index 3 is the inch the
    // tests below use. The destructor goes back to index 0 rather than to the index found here, so
    // a nested scope would end the outer one's unit early.
    explicit UnitScope(int index) { Tqn::setCurrentUnitIndex(index); }
    ~UnitScope() { Tqn::setCurrentUnitIndex(0); }
    UnitScope(const UnitScope&) = delete;
    UnitScope& operator=(const UnitScope&) = delete;
};

// Customer (text), Count (integer 1..100), Length (number in mm, 2 decimals, at least 300),
// Hidden (invisible text), Remarks (remark, first), Grade (integer from items).
std::unique_ptr<TqnSD::MsrAttrDefList> sampleDefinitions()
{
    // The order of the append calls is a contract: each position is the index that the Field enum
    // names and the tests use for widgets, values and definitions.
    auto list = std::make_unique<TqnSD::MsrAttrDefList>();
    list->append(TqnSD::MsrAttrDefRemark(u"Remarks", false));
    list->append(TqnSD::MsrAttrDefString(u"Customer", false, false, false));
    TqnSD::MsrAttrDefInteger count(u"Count", false);
    count.hasMin = true;
    count.minVal = 1;
    count.hasMax = true;
    count.maxVal = 100;
    list->append(count);
    TqnSD::MsrAttrDefDouble length(u"Length", false);
    length.decimals = 2;
    length.hasMin = true;
    // The bound is in millimetres whatever unit is shown. In inches it lies near 11.81, so a typed
    // 11 (279.4 mm) fails and 12 (304.8 mm) passes.
    length.minVal = 300.0;
    list->append(length);
    list->append(TqnSD::MsrAttrDefString(u"Hidden", false, true, false, false));
    TqnSD::MsrAttrDefInteger grade(u"Grade", true);
    grade.items().add(1);
    grade.items().add(2);
    list->append(grade);
    return list;
}

// Positions in sampleDefinitions(), unscoped so that they serve directly as int indices. They hold
// only while no field has been removed: once Count is gone, index 2 is Length.
enum Field { Remarks = 0, Customer, Count, Length, Hidden, Grade };

// A filled list with two values that validation refuses as they stand: Length is under its minimum
// and Grade is not among its items. A test that expects apply to succeed with validation has to
// correct both first.
std::unique_ptr<TqnSD::MsrAttrList> sampleList()
{
    auto list = std::make_unique<TqnSD::MsrAttrList>(*sampleDefinitions());
    list->set(Customer, u"Stone & Co");
    list->setInt(Count, 4);
    // 254 mm is exactly 10 inches, which gives the display test a round "10.00".
    list->setDouble(Length, 254.0);
    list->set(Hidden, u"kept");
    list->setInt(Grade, 7); // not among the items of an immutable field
    // Filling the list is not an edit. With both flags cleared, a change seen later comes from the
    // frame under test.
    list->setChanged(false);
    list->definitions().setChanged(false);
    return list;
}

// Gives null where the row has no line edit: an invisible field's empty slot, an index without a
// widget, or Grade, which is a combo box. Callers use that null to skip typing.
QLineEdit* lineEditAt(UserFieldsFrame& frame, int index)
{
    return qobject_cast<QLineEdit*>(frame.m_valueWidgets.value(index));
}

// A widget outside the layout has index -1, for which getItemPosition leaves its outputs alone, so
// the result is then the initial -1.
int gridRow(UserFieldsFrame& frame, QWidget* widget)
{
    int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
    frame.m_fieldLayout->getItemPosition(frame.m_fieldLayout->indexOf(widget), &row, &column, &rowSpan, &columnSpan);
    return row;
}

// Runs action on the first modal dialog of type T that shows, from the event loop.
template <class T> void whenModal(std::function<void(T&)> action)
{
    // Call this before the code that opens the dialog, since exec() blocks the caller and only the
    // event loop inside it can run the action. The timer has no parent and frees itself once the
    // dialog is found.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        // A modal widget of another type fails the cast, and polling simply goes on at the next
        // tick.
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            // Stopped before the action runs, because an action that enters an event loop of its
            // own would otherwise be started again. deleteLater is needed as this lambda is still
            // running from the timer's own signal.
            timer->stop();
            timer->deleteLater();
            action(*dialog);
        }
    });
    timer->start(10);
}

TEST(UserFieldsFrame, ValuesModeRowsInInch)
{
    UnitScope inch(3);
    auto list = sampleList();
    UserFieldsFrame frame;
    frame.setAttrList(*list);
    // Six slots for six definitions, the invisible one included: its slot holds null, which keeps
    // widget indices equal to definition indices.
    ASSERT_EQ(frame.m_valueWidgets.size(), 6);
    EXPECT_EQ(lineEditAt(frame, Length)->text(), QStringLiteral("10.00"));
    EXPECT_EQ(static_cast<LineEdit*>(lineEditAt(frame, Length))->m_inputKind, 2);
    EXPECT_EQ(static_cast<LineEdit*>(lineEditAt(frame, Count))->m_inputKind, 0);
    EXPECT_EQ(frame.m_valueWidgets[Hidden], nullptr);
    EXPECT_NE(qobject_cast<TextEditModal*>(frame.m_valueWidgets[Remarks]), nullptr);
    EXPECT_EQ(qobject_cast<QLabel*>(frame.m_nameWidgets[Customer])->text(), QStringLiteral("Customer"));
    // The remark comes first in the template but after every other row.
    for (int i : { Customer, Count, Length, Grade })
        EXPECT_LT(gridRow(frame, frame.m_nameWidgets[i]), gridRow(frame, frame.m_nameWidgets[Remarks])) << i;
    // isHidden() reports an explicit hide. The frame is never shown here, so isVisible() would be
    // false for every child and prove nothing.
    EXPECT_TRUE(frame.m_addButton->isHidden());

    // 12 inches are 304.8 mm, above the 300 mm minimum that the stored 254 mm would miss.
    lineEditAt(frame, Length)->setText(QStringLiteral("12"));
    auto* grade = qobject_cast<QComboBox*>(frame.m_valueWidgets[Grade]);
    ASSERT_NE(grade, nullptr);
    grade->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the
    // test emits it to stand for one. Index 1 is the second item, the value 2 checked below.
    emit grade->activated(1);
    EXPECT_FALSE(grade->isEditable());
    TqnSD::MsrAttrList target(*sampleDefinitions());
    BoxRecorder boxes;
    ASSERT_TRUE(frame.apply(target, true));
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_DOUBLE_EQ(target.getDouble(Length), 304.8);
    EXPECT_EQ(target.getInt(Grade), 2);
    // Hidden has no widget, yet its value must travel from the source list to the target with the
    // others.
    EXPECT_EQ(fromUtf16(target.getString(Hidden)), QStringLiteral("kept"));
}

// One case: text is typed into field, then apply runs with the given validate flag. An empty
// message means that it succeeds, and title is then not looked at.
struct ValueRow {
    const char* name;
    int field;
    const char* text;
    bool validate;
    const char* title;
    const char* message; // empty: apply succeeds
};

class UserFieldsValues : public testing::TestWithParam<ValueRow> { };

TEST_P(UserFieldsValues, ChecksTheEnteredValue)
{
    UnitScope inch(3);
    const ValueRow& row = GetParam();
    auto list = sampleList();
    UserFieldsFrame frame;
    frame.setAttrList(*list);
    auto* grade = qobject_cast<QComboBox*>(frame.m_valueWidgets[Grade]);
    // The stored grade 7 is not among the items and would fail with its own message, hiding the
    // one a row expects. Only the Grade row leaves it in place.
    if (row.field != Grade) {
        grade->setCurrentIndex(0);
        emit grade->activated(0);
    }
    // Set before the row's own text, so that the rows for Length overwrite it and the others don't
    // trip over the stored 254 mm.
    lineEditAt(frame, Length)->setText(QStringLiteral("12")); // within its bounds
    // Null for the Grade row, whose text is therefore unused: its case is the untouched combo box.
    if (QLineEdit* edit = lineEditAt(frame, row.field))
        edit->setText(QString::fromUtf8(row.text));
    TqnSD::MsrAttrList target(*list);
    BoxRecorder boxes;
    const bool applied = frame.apply(target, row.validate);
    if (row.message[0] == 0) {
        EXPECT_TRUE(applied);
        EXPECT_TRUE(boxes.boxes.empty());
        return;
    }
    EXPECT_FALSE(applied);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, QString::fromUtf8(row.title));
    EXPECT_EQ(boxes.boxes[0].text, QString::fromUtf8(row.message));
    // Apply must be all or nothing. In the row that types 101 into Count, the target still holds 4
    // afterwards.
    EXPECT_EQ(target.getInt(Count), 4) << "nothing reaches the target";
}

// The validate flag governs bounds and empty texts, not whether a number can be read: an empty
// Count fails even without it, while an empty Customer passes. The first row types 11 inches, or
// 279.4 mm, and its message quotes the bound in millimetres.
INSTANTIATE_TEST_SUITE_P(Rows, UserFieldsValues,
    testing::Values(ValueRow { "BoundInMillimetres", Length, "11", true, "Invalid Field",
                        "Field Length must contain a value >= 300." },
        ValueRow { "EmptyIntegerEvenWithoutValidation", Count, "", false, "Invalid Field",
            "Field Count must contain an integer value." },
        ValueRow { "NotANumber", Length, "1x", true, "Invalid Field", "Field Length must contain a number." },
        ValueRow { "AboveMaximum", Count, "101", true, "Invalid Field", "Field Count must contain a value <= 100." },
        ValueRow { "EmptyTextNotAllowed", Customer, "", true, "Invalid Field", "Field Customer must not be empty." },
        ValueRow { "EmptyTextWithoutValidation", Customer, "", false, "", "" },
        ValueRow {
            "ImmutableValueNotAmongItems", Grade, "", true, "Invalid Value", "Select a valid value for \"Grade\"." }),
    [](const testing::TestParamInfo<ValueRow>& row) { return std::string(row.param.name); });

TEST(UserFieldsFrame, ImmutableSetValueIsSkippedAndNoChangeCopiesNothing)
{
    auto definitions = sampleDefinitions();
    // Made immutable before the list is built from these definitions. Unlike Grade in
    // sampleList(), Count then gets a value that the frame has no reason to ask for again.
    definitions->get(Count).setImmutable(true);
    TqnSD::MsrAttrList list(*definitions);
    list.setInt(Count, 4);
    list.setDouble(Length, 300.0);
    list.setInt(Grade, 1);
    list.set(Customer, u"A");
    list.setChanged(false);
    list.definitions().setChanged(false);
    UserFieldsFrame frame;
    frame.setAttrList(list);
    // setText works on a read-only edit, which blocks only the user. If apply read this field at
    // all, the text would fail as an integer, so its success shows that the field is skipped.
    lineEditAt(frame, Count)->setText(QStringLiteral("not even a number"));
    EXPECT_TRUE(lineEditAt(frame, Count)->isReadOnly());
    TqnSD::MsrAttrList target(*sampleDefinitions());
    BoxRecorder boxes;
    EXPECT_TRUE(frame.apply(target, false));
    EXPECT_TRUE(boxes.boxes.empty());
    // The target starts without values, and Customer is set to "A" in the source, so a copy made
    // despite the clear change flags would show here.
    EXPECT_FALSE(target.isSet(Customer)) << "nothing changed, nothing copied";
}

TEST(UserFieldsFrame, DefinitionsModeNamesRemoveAndLimits)
{
    auto list = sampleList();
    UserFieldsFrame frame;
    // The mode is chosen before setAttrList builds the rows, because they differ by it: here names
    // are line edits and value slots are null, where values mode has labels and value widgets.
    frame.m_editDefinitions = true;
    frame.m_maxCount = 6;
    frame.setAttrList(*list);
    EXPECT_FALSE(frame.m_addButton->isHidden());
    EXPECT_EQ(frame.m_valueWidgets[Customer], nullptr);
    // Index -1 means that the layout does not hold the button, which is how a row goes without
    // Remove.
    EXPECT_EQ(frame.m_fieldLayout->indexOf(frame.m_removeButtons[Remarks]), -1) << "a remark has no Remove";
    EXPECT_GE(frame.m_fieldLayout->indexOf(frame.m_removeButtons[Customer]), 0);
    EXPECT_TRUE(qobject_cast<QLineEdit*>(frame.m_nameWidgets[Grade])->isReadOnly()) << "immutable integer";

    // Answers Ok to every box, so it both dismisses the notices and confirms the deletion further
    // down.
    BoxRecorder boxes([](MsgBox&) { return int(MsgBox::Ok); });
    // Six definitions already meet m_maxCount, so the click must end in a box and not open the
    // new-field dialog.
    frame.m_addButton->click();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("A maximum of 6 Info Items can be created."));

    QSignalSpy changed(&frame, &UserFieldsFrame::attrDefChanged);
    auto* name = qobject_cast<QLineEdit*>(frame.m_nameWidgets[Customer]);
    name->clear();
    // clear() and setText() do not emit textEdited, which Qt keeps for typing, so each rename in
    // these tests emits it by hand.
    emit name->textEdited(QString());
    EXPECT_EQ(changed.size(), 1);
    TqnSD::MsrAttrList target(*list);
    EXPECT_FALSE(frame.apply(target, true));
    EXPECT_EQ(boxes.boxes.back().text, QStringLiteral("All fields must have a name."));

    name->setText(QStringLiteral("Client"));
    emit name->textEdited(name->text());
    frame.m_removeButtons[Count]->click();
    EXPECT_EQ(boxes.boxes.back().text, QStringLiteral("The following item will be deleted:\n Count"));
    // One signal each for clearing the name, typing "Client" and removing Count. The refused apply
    // in between adds none.
    EXPECT_EQ(changed.size(), 3);
    ASSERT_TRUE(frame.apply(target, true));
    ASSERT_EQ(target.definitions().count(), 5);
    EXPECT_EQ(fromUtf16(target.definitions()[Customer].name()), QStringLiteral("Client"));
    // Removal closes the gap: the slot that Count names now holds Length, and the enum's later
    // names are off by one from here on.
    EXPECT_EQ(fromUtf16(target.definitions()[Count].name()), QStringLiteral("Length"));
    // Five definitions remain, with indices 0 to 4, so 5 is the first index out of range.
    EXPECT_THROW(frame.removeAttrDef(5), Ulv::IndexOutOfBoundsException);

    // Below the maximum now: Add runs the new-field dialog.
    whenModal<NewAttrDefDlg>([](NewAttrDefDlg& dialog) {
        // Runs inside the click below, which does not return until the dialog closes.
        dialog.m_nameEdit->setText(QStringLiteral("Job"));
        dialog.m_okButton->click();
    });
    frame.m_addButton->click();
    EXPECT_EQ(changed.size(), 4);
    // Five rows plus the new one; a new field goes to the end, at index 5.
    ASSERT_EQ(frame.m_nameWidgets.size(), 6);
    EXPECT_EQ(qobject_cast<QLineEdit*>(frame.m_nameWidgets[5])->text(), QStringLiteral("Job"));
}

// One name typed into the new-field dialog, over a list that may be locked. An empty title means
// the name is accepted, and message is then unused.
struct NameRow {
    const char* name;
    const char16_t* typed;
    bool locked;
    const char* title; // empty: accepted
    const char* message;
};

class NewAttrDefNames : public testing::TestWithParam<NameRow> { };

TEST_P(NewAttrDefNames, TakesTheNameAsTyped)
{
    const NameRow& row = GetParam();
    auto list = sampleList();
    list->definitions().setLocked(row.locked);
    NewAttrDefDlg dialog(*list, 15);
    EXPECT_EQ(dialog.m_nameEdit->maxLength(), 15);
    EXPECT_EQ(dialog.m_nameEdit->m_inputKind, 6);
    BoxRecorder boxes;
    const QString typed = fromUtf16(row.typed);
    dialog.m_nameEdit->setText(typed);
    // The warning follows the typing, before OK is pressed, and only for an exact match.
    // isVisibleTo asks whether the label would show if the dialog did, as the dialog is never
    // opened here.
    EXPECT_EQ(dialog.m_nameWarnLabel->isVisibleTo(&dialog), typed == QStringLiteral("Customer"));
    dialog.m_okButton->click();
    if (row.title[0] == 0) {
        EXPECT_TRUE(boxes.boxes.empty());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        // Six definitions and the new one. Stopping here on a wrong count keeps index 6 below from
        // being read when it does not exist.
        ASSERT_EQ(list->definitions().count(), 7);
        const auto& added = static_cast<const TqnSD::MsrAttrDefString&>(list->definitions()[6]);
        EXPECT_EQ(fromUtf16(added.name()), typed);
        EXPECT_EQ(added.typeId(), MsrAttrDef::String);
        EXPECT_TRUE(added.emptyOk);
        EXPECT_FALSE(added.isImmutable());
        EXPECT_FALSE(added.multipleLine);
        EXPECT_TRUE(added.isVisible());
        return;
    }
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, QString::fromUtf8(row.title));
    EXPECT_EQ(boxes.boxes[0].text, QString::fromUtf8(row.message));
    // A refused name must leave the list as it was, also when the refusal comes from the list's
    // lock and not from the name.
    EXPECT_EQ(list->definitions().count(), 6);
}

// Names are compared exactly, by case and leading blank, and stored untrimmed, yet a name of
// blanks alone counts as empty. "Job" is a valid name, so the last row fails through the lock
// alone.
INSTANTIATE_TEST_SUITE_P(Rows, NewAttrDefNames,
    testing::Values(NameRow { "Empty", u"", false, "Invalid Name", "The Name cannot be empty." },
        NameRow { "BlanksOnly", u"   ", false, "Invalid Name", "The Name cannot be empty." },
        NameRow { "InUse", u"Customer", false, "Invalid Name", "The Name is already in use." },
        NameRow { "OtherCase", u"customer", false, "", "" },
        NameRow { "LeadingBlankKept", u" Customer", false, "", "" },
        NameRow { "LockedList", u"Job", true, "Create Failed", "Could not add the new Info Item." }),
    [](const testing::TestParamInfo<NameRow>& row) { return std::string(row.param.name); });

// The template dialog with its name prompt answered from a list; an empty list gives up.
class ScriptedFieldsDlg : public UserFieldsDlg {
public:
    using UserFieldsDlg::UserFieldsDlg;
    // Answers for the prompts, taken from the front. With none left the prompt reports a cancel,
    // so a test that runs out of names cannot loop forever.
    std::deque<QString> names;
    QStringList offered;

protected:
    bool promptName(QString& name) override
    {
        // name is both input and output: it arrives as the dialog's proposal, which is recorded
        // before an answer replaces it.
        offered << name;
        if (names.empty())
            return false;
        name = names.front();
        names.pop_front();
        return true;
    }
};

class TemplateFiles : public testing::Test {
protected:
    QString path(const QString& name) const { return m_dir.filePath(name + QStringLiteral(".tqad")); }
    // A bare definition list (this program's form) or an attribute list (the other's).
    QString write(const QString& name, bool locked, bool asAttrList = false)
    {
        // The lock is stored with the definitions, so the file itself carries the write protection
        // that the dialog later finds.
        auto definitions = sampleDefinitions();
        definitions->setLocked(locked);
        const bool saved = asAttrList ? TqnSD::MsrAttrList::save(TqnSD::MsrAttrList(*definitions), path(name))
                                      : TqnSD::MsrAttrDefList::save(*definitions, path(name));
        EXPECT_TRUE(saved);
        return path(name);
    }
    // Null when the file cannot be opened, hence the check on each result before it is used. The
    // handle is closed here, after the load.
    static std::unique_ptr<TqnSD::MsrAttrDefList> read(const QString& file)
    {
        FILE* handle = std::fopen(QFile::encodeName(file).constData(), "rb");
        if (handle == nullptr)
            return nullptr;
        auto list = TqnSD::MsrAttrDefList::load(handle);
        std::fclose(handle);
        return list;
    }
    static QByteArray bytes(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // A new folder for each test, removed with its contents when the fixture goes, so templates
    // never carry over.
    QTemporaryDir m_dir;
};

TEST_F(TemplateFiles, BothStoredFormsOpenAndSaveRenamedFields)
{
    for (bool asAttrList : { false, true }) {
        SCOPED_TRACE(asAttrList ? "attribute list" : "definition list");
        const QString file = write(QStringLiteral("Kitchen"), false, asAttrList);
        UserFieldsDlg dialog(file);
        dialog.m_userFields->m_editDefinitions = true;
        KitTest::ModalScript script;
        // Steps run from the event loop of exec() below, so they may refer to the dialog and click
        // its buttons as a user would.
        script.then([&] {
            auto* name = qobject_cast<QLineEdit*>(dialog.m_userFields->m_nameWidgets.value(Customer));
            name->setText(QStringLiteral("Client"));
            emit name->textEdited(name->text());
            dialog.m_saveButton->click();
        });
        script.start(&dialog);
        EXPECT_EQ(dialog.exec(), 1);
        // Set only by saving under another name; a plain Save writes to the file that was opened
        // and leaves it empty.
        EXPECT_TRUE(dialog.m_savedAsName.isEmpty());
        auto saved = read(file);
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(fromUtf16((*saved)[Customer].name()), QStringLiteral("Client"));
        EXPECT_EQ(saved->count(), 6);
        EXPECT_FALSE(saved->isLocked());
    }
}

TEST_F(TemplateFiles, LockedTemplateIsSavedOnlyUnderAnotherName)
{
    const QString file = write(QStringLiteral("Locked"), true);
    const QByteArray before = bytes(file);
    ScriptedFieldsDlg dialog(file);
    dialog.m_userFields->m_editDefinitions = true;
    // One answer per prompt, each but the last refused: the locked template itself, an empty name,
    // two with a path in them, one with a control character. "Bath" ends the loop.
    dialog.names = { QStringLiteral("Locked"), QString(), QStringLiteral("../escape"), QStringLiteral("a/b"),
        QStringLiteral("tab\there"), QStringLiteral("Bath") };
    // Presses the first button of each box. A button code carries flag bits beside its identity,
    // and these must be masked off to make a valid answer.
    BoxRecorder boxes([](MsgBox& box) { return box.buttonCodes[0] & ~int(MsgBox::FlagMask); }); // Yes / Ok
    KitTest::ModalScript script;
    script.then([&] { dialog.m_saveButton->click(); });
    script.start(&dialog);
    EXPECT_EQ(dialog.exec(), 1);
    EXPECT_TRUE(dialog.m_writeProtected);
    QStringList texts;
    for (const auto& box : boxes.boxes)
        texts << box.text;
    const QString invalid
        = QStringLiteral("A template name cannot contain \"/\", \"\\\", \"..\" or control characters.");
    // Seven boxes for six names: the offer to save elsewhere, two for "Locked" (replace, then
    // refused), one for the empty name and three for the invalid ones. "Bath" raises none.
    EXPECT_EQ(texts,
        QStringList({ QStringLiteral("This template is write protected.\nSave with different name?"),
            QStringLiteral("A template with the name\n\"Locked\" already exists.\nReplace it?"),
            QStringLiteral("The template cannot be replaced.\nIt is write protected."),
            QStringLiteral("Name cannot be empty."), invalid, invalid, invalid }));
    EXPECT_EQ(dialog.offered.first(), QStringLiteral("Locked"));
    EXPECT_EQ(dialog.m_savedAsName, QStringLiteral("Bath"));
    EXPECT_EQ(bytes(file), before);
    auto saved = read(path(QStringLiteral("Bath")));
    ASSERT_NE(saved, nullptr);
    // The lock is not inherited: the copy can be edited although its source cannot.
    EXPECT_FALSE(saved->isLocked());
    // The name points one level above the test's folder, so this shows that a refused name wrote
    // nothing there.
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("../escape.tqad"))));
}

TEST_F(TemplateFiles, ReplacesAnUnlockedTargetAndCancelKeepsTheDialogOpen)
{
    const QString file = write(QStringLiteral("Kitchen"), false);
    write(QStringLiteral("Other"), false);
    ScriptedFieldsDlg dialog(file);
    dialog.m_userFields->m_editDefinitions = true;
    BoxRecorder boxes([](MsgBox& box) { return box.buttonCodes[0] & ~int(MsgBox::FlagMask); });
    KitTest::ModalScript script;
    script
        .then([&] { dialog.m_saveAsButton->click(); }) // the prompt gives up: still open
        .then([&] {
            EXPECT_TRUE(dialog.isVisible());
            // The first step found no names and so cancelled. Filling the list only now lets the
            // same button succeed on the second try.
            dialog.names = { QStringLiteral("Other") };
            dialog.m_saveAsButton->click();
        });
    script.start(&dialog);
    EXPECT_EQ(dialog.exec(), 1);
    EXPECT_FALSE(script.timedOut);
    // The cancelled prompt counts too, as the proposal is recorded before the answer is looked up.
    EXPECT_EQ(dialog.offered.size(), 2);
    EXPECT_EQ(dialog.m_savedAsName, QStringLiteral("Other"));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("Template Exists"));
}

TEST_F(TemplateFiles, CorruptOrMissingTemplateIsNotShown)
{
    const QString corrupt = path(QStringLiteral("Broken"));
    {
        // The inner block closes the file, and so flushes it, before a dialog tries to read it.
        QFile f(corrupt);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a template at all");
    }
    for (const QString& file : { corrupt, path(QStringLiteral("Missing")) }) {
        // Declared ahead of the dialog, so that a box raised while the dialog is being built would
        // be recorded as well.
        BoxRecorder boxes;
        UserFieldsDlg dialog(file);
        EXPECT_EQ(dialog.exec(), 0);
        EXPECT_FALSE(dialog.isVisible());
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].title, QStringLiteral("Invalid Template"));
        EXPECT_EQ(boxes.boxes[0].text,
            QStringLiteral("Template \"%1\" is not accessible or corrupt.").arg(QFileInfo(file).completeBaseName()));
    }
    EXPECT_EQ(bytes(corrupt), QByteArray("not a template at all"));
}

// Writes beyond a few bytes fail for the whole process while it lives (root ignores folder
// permissions, a file-size limit it does not).
class FileSizeLimit {
public:
    FileSizeLimit()
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error that
        // the code under test can handle, so this must come before the limit is lowered.
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        // Starting from the old values keeps the hard limit, without which an ordinary process
        // could not raise the soft one again.
        rlimit tight = m_old;
        tight.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &tight);
    }
    // Undone in reverse: the limit is lifted before the signal gets its old handler back, so no
    // write can meet both the tight limit and the default action.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old {};
    void (*m_handler)(int) = nullptr;
};

TEST_F(TemplateFiles, FailedWriteKeepsTheOldTemplate)
{
    const QString file = write(QStringLiteral("Kitchen"), false);
    const QByteArray before = bytes(file);
    UserFieldsDlg dialog(file);
    dialog.m_userFields->m_editDefinitions = true;
    BoxRecorder boxes;
    // Starts as true so that the check below also fails if the step never ran.
    bool savedWhileLimited = true;
    KitTest::ModalScript script;
    script
        .then([&] {
            auto* name = qobject_cast<QLineEdit*>(dialog.m_userFields->m_nameWidgets.value(Customer));
            // The new name makes the content differ from the stored one, so an overwritten file
            // could not pass the byte comparison.
            name->setText(QStringLiteral("A much longer name than before"));
            emit name->textEdited(name->text());
            // Lives only to the end of this step. The limit covers the whole process, so the save
            // is all that should run under it.
            FileSizeLimit limit;
            savedWhileLimited = dialog.saveTemplate(file);
        })
        .then([&] { dialog.reject(); });
    script.start(&dialog);
    dialog.exec();
    EXPECT_FALSE(savedWhileLimited);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Unable to save the template."));
    EXPECT_EQ(bytes(file), before);
    // The old template must be the only file left: a partial or temporary file from the failed
    // save would appear in this list.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList({ QStringLiteral("Kitchen.tqad") }));
}

} // namespace user_fields_test
} // namespace
