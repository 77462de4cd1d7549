// The new-record, clone and common-properties dialogs on the tables of a real library: a
// cloned value of every field type comes back as stored, the picture and shape a table
// requires, the line style and cutting tool columns, and what the add-many values leave out.

#include "LibraryTestSupport.h"

#include "base/text/ValueFormatter.h"
#include "sketch/CuttingTool.h"
#include "sketch/ProfileStyle.h"
#include "sketch/ShapeBytes.h"
#include "sketch/Sketch.h"
#include "widgets/db/PropertyValues.h"
#include "widgets/forms/FieldsWidget.h"
#include "workshop/library/CuttingToolWidget.h"
#include "workshop/library/ImageWidget.h"
#include "workshop/library/ProfileStyleComboBox.h"
#include "workshop/library/RecordDialogs.h"
#include "workshop/library/ShapeWidget.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QTime>
#include <QtGui/QColor>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <cmath>
#include <filesystem>
#include <numbers>

namespace {
namespace record_dialogs_test {

using namespace LibraryModule;
using LibraryTest::BoxAnswers;
using LibraryTest::qpath;
namespace PT = Tqn::PropertyType;

// Every test works on its own copy of a new library. The value formatter is shared by the whole
// process, so it is saved, fixed to known settings for the test and put back afterwards.
class RecordDialogs : public testing::Test {
protected:
    void SetUp() override
    {
        saved = Tqn::ValueFormatter::current();
        Tqn::ValueFormatter::setCurrent(Tqn::ValueFormatter(0, 0, "EUR"));
    }
    void TearDown() override { Tqn::ValueFormatter::setCurrent(saved); }

    // The table's fields with the one given changed.
    static void changeField(LibraryTable& table, int32_t id, const std::function<void(Tqn::PropertyInfo&)>& change)
    {
        // setFields takes the complete list, so the list is copied, changed and written back
        // whole. An id that does not occur leaves the fields as they were.
        std::vector<Tqn::PropertyInfo> fields = table.fields();
        for (Tqn::PropertyInfo& field : fields) {
            if (field.fieldId == id)
                change(field);
        }
        // A failed ASSERT leaves only this helper; the calling test goes on and fails at its own
        // checks.
        ASSERT_TRUE(table.setFields(fields));
    }

    // Reads the record that serves as the template of a clone. An empty table is reported and
    // gives an empty vector, which AddRecordDialog treats as a new record.
    static std::vector<QVariant> firstRecord(LibraryTable& table)
    {
        const std::vector<Tqn::LibraryId> ids = table.itemIds({});
        EXPECT_FALSE(ids.empty());
        return ids.empty() ? std::vector<QVariant> {} : table.record(QVariant(ids.front().toByteArray()));
    }

    // The profile table with its line style column, as a library that has one opens.
    LibraryTable& profilesWithStyle()
    {
        std::vector<Tqn::PropertyInfo> fields = db.profiles().fields();
        fields.push_back(Tqn::PropertyInfo { "Style", 104, PT::Data, false, true, false });
        EXPECT_TRUE(db.profiles().setFields(fields));
        // The style column is recognised when a library is opened, so adding the field is not
        // enough: the same file is opened a second time and the table of that second database is
        // returned. The reference is good as long as reopened is, so tests must insert and read
        // through it and not through db.
        reopened = std::make_unique<LibraryDatabase>(qpath(dir.file("library.db")), 0);
        EXPECT_EQ(reopened->profiles().styleFieldId, 104);
        return reopened->profiles();
    }

    static QPixmap picture()
    {
        QPixmap p(40, 20);
        p.fill(Qt::darkGreen);
        return p;
    }

    // A new library is made once per run; each test opens a copy of it.
    static QString copyOfNewLibrary(const TqnTest::TempDir& into)
    {
        // Static, so that the made library lasts for the whole run and later tests can copy it.
        static const TqnTest::TempDir made;
        // The lambda runs once. Its database object is gone when it returns, so the file is closed
        // before the first copy is taken.
        static const bool once = [] {
            LibraryDatabase db(qpath(made.file("made.db")), 0);
            return true;
        }();
        (void)once;
        const std::filesystem::path file = into.file("library.db");
        EXPECT_TRUE(std::filesystem::copy_file(made.file("made.db"), file));
        return qpath(file);
    }

    Tqn::ValueFormatter saved;
    // Must stand before db, whose initialiser copies the library into this directory. Destruction
    // runs the other way round, so both databases are closed before the directory object goes.
    TqnTest::TempDir dir;
    LibraryDatabase db { copyOfNewLibrary(dir), 0 };
    std::unique_ptr<LibraryDatabase> reopened;
};

// One row for each field type. Where hasEditor is false the type has no editor in the form, and
// the clone must leave its column out altogether.
struct TypeRow {
    const char* name;
    int type;
    QVariant edited; // what the editor shows; the template holds its stored form
    bool hasEditor;
};

class ClonedFieldType : public RecordDialogs, public testing::WithParamInterface<TypeRow> { };

// Adds a field of the type, stores a record with a value in it, opens the dialog with that record
// as template and presses OK without touching anything. The value makes the whole trip from its
// stored form into an editor and back.
TEST_P(ClonedFieldType, ComesBackAsStored)
{
    const TypeRow& row = GetParam();
    LibraryTable& table = db.miscellaneous();
    std::vector<Tqn::PropertyInfo> fields = table.fields();
    // The id is asked for before the field is added; the same id then names the column in the
    // record and in the result.
    const int32_t id = table.nextColumnId();
    fields.push_back(Tqn::PropertyInfo { "Extra", id, row.type, false, true, true });
    ASSERT_TRUE(table.setFields(fields));
    Tqn::RecordValues values = LibraryTest::named(QStringLiteral("Delivery"));
    // The row holds the value as an editor shows it, but a record holds the form that goes into
    // the database, so it is converted first.
    const QVariant stored = Tqn::variantToSqlValue(row.edited, row.type);
    values.insert(Tqn::PropertyTable::columnNameOfId(id), stored);
    ASSERT_GT(table.insertItem(values).item, 0);

    AddRecordDialog dialog(nullptr, QStringLiteral("Clone"), table, firstRecord(table));
    // Collects the title and text of message boxes, so it must exist before OK is pressed.
    BoxAnswers answers;
    dialog.on_okButton_clicked();
    ASSERT_TRUE(answers.texts.isEmpty()) << answers.texts.join(QStringLiteral("; ")).toStdString();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    const QString column = Tqn::PropertyTable::columnNameOfId(id);
    ASSERT_EQ(dialog.values().contains(column), row.hasEditor);
    EXPECT_EQ(dialog.values().value(QStringLiteral("_1")).toString(), QStringLiteral("Delivery"));
    if (!row.hasEditor)
        return;
    const QVariant back = dialog.values().value(column);
    if (stored.typeId() == QMetaType::Double) {
        // The tolerance grows with the value but does not fall below 1e-9: a stored 2000000 may
        // differ by 0.002, a stored 0.5 by 0.000000001.
        EXPECT_NEAR(back.toDouble(), stored.toDouble(), 1e-9 * std::max(1.0, std::abs(stored.toDouble())));
    }
    else {
        // Compared as text, because the stored and the returned variant may differ in type while
        // meaning the same value.
        EXPECT_EQ(back.toString(), stored.toString()) << column.toStdString();
    }
}

// The text with markup must come back with its tags and ampersand as typed, and the multiline text
// with its line break.
INSTANTIATE_TEST_SUITE_P(Types, ClonedFieldType,
    testing::Values(TypeRow { "yesNo", PT::YesNo, true, true }, TypeRow { "integer", PT::Integer, 42, true },
        TypeRow { "number", PT::Number, 2.5, true },
        TypeRow { "textWithMarkup", PT::Text, QStringLiteral("Grey & <b>bold</b>"), true },
        TypeRow { "data", PT::Data, QByteArray("\x01\x02", 2), false },
        TypeRow { "date", PT::Date, QDate(2024, 3, 1), true }, TypeRow { "time", PT::Time, QTime(13, 45, 10), true },
        TypeRow { "dateTime", PT::DateTime, QDateTime(QDate(2024, 3, 1), QTime(13, 45, 10)), true },
        TypeRow { "price", PT::Price, 12.5, true }, TypeRow { "pricePerLength", PT::PricePerLength, 3.25, true },
        TypeRow { "pricePerArea", PT::PricePerArea, 80.0, true }, TypeRow { "length", PT::Length, 600.0, true },
        TypeRow { "area", PT::Area, 2e6, true }, TypeRow { "angle", PT::Angle, std::numbers::pi / 4, true },
        TypeRow { "color", PT::Color, QColor(10, 20, 30), true },
        TypeRow { "largeLength", PT::LargeLength, 2500.0, true }, TypeRow { "largeArea", PT::LargeArea, 4e6, true },
        TypeRow { "image", PT::Image, QVariant(), false },
        TypeRow { "multiline", PT::MultilineText, QStringLiteral("one\ntwo"), true },
        TypeRow { "resolution", PT::Resolution, 2.0, true }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(RecordDialogs, ANewRecordStartsEmptyWithYesNoUnticked)
{
    LibraryTable& table = db.cutouts();
    AddRecordDialog dialog(nullptr, QStringLiteral("New cutout"), table);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("New cutout"));
    int yesNo = 0;
    for (const Tqn::FieldsWidget::Row& row : dialog.fieldsWidget()->rows()) {
        // Yes/no fields are the rows whose editor is a check box; the cast gives null for the
        // other rows.
        if (auto* box = qobject_cast<QCheckBox*>(row.widget)) {
            ++yesNo;
            EXPECT_FALSE(box->isChecked()) << row.name.toStdString();
        }
    }
    EXPECT_GE(yesNo, 2) << "Verified and In Stock";
    // The mandatory Yes/no field "Verified" unticked is a value, not a missing one.
    BoxAnswers answers;
    // Field 1 is the name and ends up in column _1. It is the only field that has to be filled in
    // before this table accepts the record.
    dialog.fieldsWidget()->setFieldValue(1, QStringLiteral("Sink"));
    dialog.on_okButton_clicked();
    EXPECT_TRUE(answers.texts.isEmpty()) << answers.texts.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(dialog.values().value(QStringLiteral("_1")).toString(), QStringLiteral("Sink"));
    EXPECT_FALSE(dialog.values().contains(QStringLiteral("_52"))) << "no shape, no shape column";
}

// A refusal shows exactly one message under the dialog's own title, leaves values() empty and does
// not accept the dialog.
TEST_F(RecordDialogs, AMissingNameIsRefusedWithTheFieldsMessage)
{
    AddRecordDialog dialog(nullptr, QStringLiteral("New cutout"), db.cutouts());
    BoxAnswers answers;
    dialog.on_okButton_clicked();
    ASSERT_EQ(answers.texts.size(), 1);
    EXPECT_EQ(answers.titles.front(), QStringLiteral("New cutout"));
    EXPECT_TRUE(dialog.values().isEmpty());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
}

// A field named with markup by another workstation shows as it is, in its caption and in the
// message that names it.
TEST_F(RecordDialogs, FieldNamesAreShownAsPlainText)
{
    LibraryTable& table = db.miscellaneous();
    std::vector<Tqn::PropertyInfo> fields = table.fields();
    const int32_t id = table.nextColumnId();
    fields.push_back(Tqn::PropertyInfo { "<img src=x>Count", id, PT::Integer, false, true, true });
    ASSERT_TRUE(table.setFields(fields));
    AddRecordDialog dialog(nullptr, QStringLiteral("New"), table);
    const Tqn::FieldsWidget::Row* row = nullptr;
    for (const Tqn::FieldsWidget::Row& r : dialog.fieldsWidget()->rows()) {
        // A row may have no field behind it, so info is checked before its id is read.
        if (r.info && r.info->fieldId == id)
            row = &r;
    }
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->caption->textFormat(), Qt::PlainText);
    // The caption is the field's name with a colon added, the angle brackets unchanged.
    EXPECT_EQ(row->caption->text(), QStringLiteral("<img src=x>Count:"));
    // The name is filled in so that the bad number is the only thing left to complain about.
    dialog.fieldsWidget()->setFieldValue(1, QStringLiteral("Delivery"));
    auto* edit = qobject_cast<QLineEdit*>(row->widget);
    ASSERT_NE(edit, nullptr);
    edit->setText(QStringLiteral("many"));
    BoxAnswers answers;
    dialog.on_okButton_clicked();
    ASSERT_EQ(answers.texts.size(), 1);
    EXPECT_TRUE(answers.texts.front().contains(QStringLiteral("<img src=x>Count")))
        << answers.texts.front().toStdString();
    // The message box too must be set to plain text; otherwise the tag in the name would be
    // rendered and not shown.
    EXPECT_TRUE(answers.plainText.front());
}

// Without clone the dialog opens on an empty template; clearAfterwards presses the clear button
// before OK.
struct PictureRow {
    const char* name;
    bool clone;
    bool clearAfterwards;
    const char* error; // empty: accepted
};

class MandatoryPicture : public RecordDialogs, public testing::WithParamInterface<PictureRow> { };

TEST_P(MandatoryPicture, IsKeptFromTheTemplateOrAsked)
{
    const PictureRow& row = GetParam();
    LibraryTable& table = db.materials();
    // 51 is the picture field, which is made mandatory for this test.
    changeField(table, 51, [](Tqn::PropertyInfo& f) { f.isMandatory = true; });
    ASSERT_GT(table.insertItem(LibraryTest::named(QStringLiteral("Granite"))).item, 0);
    const std::vector<QVariant> values = row.clone ? firstRecord(table) : std::vector<QVariant> {};
    // The picture is passed in every case, even for the new record. That one must still be
    // refused, so a picture counts only together with a template record.
    AddRecordDialog dialog(nullptr, QStringLiteral("Material"), table, values, picture(), 0.5);
    // A clone already has its name from the template.
    if (!row.clone)
        dialog.fieldsWidget()->setFieldValue(1, QStringLiteral("Marble"));
    if (row.clearAfterwards)
        dialog.imageWidget()->findChild<QPushButton*>(QStringLiteral("clearImageButton"))->click();
    BoxAnswers answers;
    dialog.on_okButton_clicked();
    if (*row.error == '\0') {
        EXPECT_TRUE(answers.texts.isEmpty()) << answers.texts.join(QStringLiteral("; ")).toStdString();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        // pictureFile() has three states: a null string means no picture, an empty but not null
        // string means that the template's picture is kept, and other text is the path of a new
        // file. Code that tests only isEmpty() would mix up the first two.
        EXPECT_FALSE(dialog.pictureFile().isNull());
        EXPECT_TRUE(dialog.pictureFile().isEmpty()) << "the template's picture stays";
        EXPECT_DOUBLE_EQ(dialog.pictureScale(), 0.5);
    }
    else {
        ASSERT_EQ(answers.texts.size(), 1);
        EXPECT_EQ(answers.texts.front(), QString::fromLatin1(row.error));
        EXPECT_EQ(answers.titles.front(), QStringLiteral("Material"));
        // A refusal for the picture leaves no values either, although the fields themselves were
        // valid.
        EXPECT_TRUE(dialog.values().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, MandatoryPicture,
    testing::Values(PictureRow { "newRecordWithoutPicture", false, false, "An image is required." },
        PictureRow { "cloneKeepsThePicture", true, false, "" },
        PictureRow { "cloneWithThePictureCleared", true, true, "An image is required." }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(RecordDialogs, AMandatoryShapeIsAskedForAndAClonedOneIsKept)
{
    LibraryTable& table = db.cutouts();
    // 52 is the shape field; the table now refuses a record without a shape.
    changeField(table, 52, [](Tqn::PropertyInfo& f) { f.isMandatory = true; });
    {
        // First the new record, with a name but no shape. The inner block ends this dialog and its
        // message collector before the clone is tried.
        AddRecordDialog dialog(nullptr, QStringLiteral("Cutout"), table);
        dialog.fieldsWidget()->setFieldValue(1, QStringLiteral("Sink"));
        BoxAnswers answers;
        dialog.on_okButton_clicked();
        EXPECT_EQ(answers.texts, QStringList { QStringLiteral("A valid shape is required.") });
        EXPECT_TRUE(dialog.values().isEmpty());
    }
    Tqn::Sketch sketch;
    // A single open line is enough to count as a valid shape here.
    sketch.addContour("outline",
        Tqn::CompositeCurve2D::fromCurves(
            std::vector<Tqn::VariantCurve2D> { Tqn::VariantCurve2D::line({ 0, 0 }, { 10, 0 }) }));
    const QByteArray shape = Tqn::writeContours({ *sketch.contours.front() });
    Tqn::RecordValues values = LibraryTest::named(QStringLiteral("Hob"));
    values.insert(QStringLiteral("_52"), shape);
    ASSERT_GT(table.insertItem(values).item, 0);
    AddRecordDialog dialog(nullptr, QStringLiteral("Cutout"), table, firstRecord(table));
    // The shape is compared byte by byte, in the widget and again in the values after OK, so an
    // untouched shape must not be changed on the way.
    EXPECT_EQ(dialog.shapeWidget()->shape(), shape);
    // Cutouts offer the button for editing profiles, while the table of the profiles hides it, as
    // the line style test checks.
    EXPECT_FALSE(dialog.shapeWidget()->findChild<QPushButton*>(QStringLiteral("editProfilesButton"))->isHidden());
    BoxAnswers answers;
    dialog.on_okButton_clicked();
    EXPECT_TRUE(answers.texts.isEmpty()) << answers.texts.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(dialog.values().value(QStringLiteral("_52")).toByteArray(), shape);
}

TEST_F(RecordDialogs, ATemplateOfAnotherLengthOpensAnEmptyDialog)
{
    LibraryTable& table = db.cutouts();
    // One value more than the table has fields. Such a template is dropped as a whole, and the
    // picture and scale passed along with it are dropped too.
    std::vector<QVariant> wrong(table.fields().size() + 1, QVariant(QStringLiteral("x")));
    AddRecordDialog dialog(nullptr, QStringLiteral("Cutout"), table, wrong, picture(), 2.0);
    EXPECT_TRUE(dialog.pictureFile().isNull()) << "no picture";
    EXPECT_TRUE(dialog.shape().isEmpty());
    QString message;
    // Had the values been taken over, the name would be "x" and there would be no message.
    const QMap<int, QVariant> values = dialog.fieldsWidget()->validate(message, false);
    EXPECT_FALSE(message.isEmpty()) << "the name is empty";
}

TEST_F(RecordDialogs, ACuttingOperationGivesItsToolAndKindCode)
{
    LibraryTable& table = db.cuttingOperations();
    Tqn::RecordValues values = LibraryTest::named(QStringLiteral("Saw 4"));
    // The tool is stored twice over: its full description in _101 and the code of its kind in
    // _102. The two must agree.
    values.insert(QStringLiteral("_101"), Tqn::cuttingToolToBytes(Tqn::CuttingTool::saw(4, 175, 0, 0)));
    values.insert(QStringLiteral("_102"), kSawToolType);
    ASSERT_GT(table.insertItem(values).item, 0);
    AddRecordDialog dialog(nullptr, QStringLiteral("Operation"), table, firstRecord(table));
    ASSERT_NE(dialog.toolWidget(), nullptr);
    EXPECT_TRUE(dialog.findChild<QWidget*>(QStringLiteral("imageShapeWidget"))->isHidden())
        << "no picture and no shape field";
    EXPECT_TRUE(Tqn::sameTool(dialog.toolWidget()->tool(), Tqn::CuttingTool::saw(4, 175, 0, 0)));
    // Changes the kind from saw to mill, so that the test fails if only the description followed
    // and the template's saw code stayed in _102.
    dialog.toolWidget()->setTool(Tqn::CuttingTool::mill(6));
    BoxAnswers answers;
    dialog.on_okButton_clicked();
    EXPECT_TRUE(answers.texts.isEmpty()) << answers.texts.join(QStringLiteral("; ")).toStdString();
    EXPECT_TRUE(Tqn::sameTool(Tqn::cuttingToolFromBytes(dialog.values().value(QStringLiteral("_101")).toByteArray()),
        Tqn::CuttingTool::mill(6)));
    EXPECT_EQ(dialog.values().value(QStringLiteral("_102")).toInt(), kMillToolType);
}

TEST_F(RecordDialogs, AnInvalidToolIsRefusedWithItsText)
{
    ASSERT_GT(db.cuttingOperations().insertItem(LibraryTest::named(QStringLiteral("Mill"))).item, 0);
    AddRecordDialog dialog(
        nullptr, QStringLiteral("Operation"), db.cuttingOperations(), firstRecord(db.cuttingOperations()));
    // A mill of 0.0005 is too small to be valid. The test asks only that some message appears, not
    // for its wording.
    dialog.toolWidget()->setTool(Tqn::CuttingTool::mill(0.0005));
    BoxAnswers answers;
    dialog.on_okButton_clicked();
    ASSERT_EQ(answers.texts.size(), 1);
    EXPECT_FALSE(answers.texts.front().isEmpty());
    EXPECT_TRUE(dialog.values().isEmpty());
}

TEST_F(RecordDialogs, AProfileGivesItsLineStyle)
{
    // This table belongs to the reopened library, so the insert below goes through that database
    // too.
    LibraryTable& table = profilesWithStyle();
    Tqn::ProfileStyle dashed;
    dashed.lineWidth = 2;
    dashed.dashPattern = { 3.0, 1.0 };
    Tqn::RecordValues values = LibraryTest::named(QStringLiteral("Ogee"));
    // The column name is built from the field found on opening, so the test does not rely on a
    // fixed column.
    values.insert(Tqn::PropertyTable::columnNameOfId(table.styleFieldId), Tqn::profileStyleToBytes(dashed));
    ASSERT_GT(table.insertItem(values).item, 0);
    AddRecordDialog dialog(nullptr, QStringLiteral("Profile"), table, firstRecord(table));
    ASSERT_NE(dialog.styleComboBox(), nullptr);
    EXPECT_EQ(dialog.styleComboBox()->profileStyle(), dashed);
    // A profile cannot carry profiles on its own outline, so the button is hidden here.
    EXPECT_TRUE(dialog.shapeWidget()->findChild<QPushButton*>(QStringLiteral("editProfilesButton"))->isHidden());
    BoxAnswers answers;
    dialog.on_okButton_clicked();
    EXPECT_TRUE(answers.texts.isEmpty()) << answers.texts.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(Tqn::profileStyleFromBytes(
                  dialog.values().value(Tqn::PropertyTable::columnNameOfId(table.styleFieldId)).toByteArray()),
        dashed);
}

struct CommonRow {
    const char* name;
    ItemTable table;
    bool hasStyle;
};

class CommonValues : public RecordDialogs, public testing::WithParamInterface<CommonRow> { };

// The common values are applied to many records at once, so what belongs to a single record has no
// editor and no column in the result. The line style may be shared and is included where the table
// has a column for it.
TEST_P(CommonValues, NeverHoldNamePictureOrShape)
{
    LibraryTable& table = GetParam().hasStyle ? profilesWithStyle() : db.table(GetParam().table);
    CommonPropertiesDialog dialog(nullptr, table);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Enter common properties"));
    // The combo box exists only for a table with a style column; for the others the accessor gives
    // null.
    EXPECT_EQ(dialog.styleComboBox() != nullptr, GetParam().hasStyle);
    for (const Tqn::FieldsWidget::Row& row : dialog.fieldsWidget()->rows())
        EXPECT_FALSE(row.info && row.info->fieldId == 1) << "no name editor";
    BoxAnswers answers;
    dialog.on_okButton_clicked();
    // A mandatory field without a value is refused under the fixed title.
    if (!answers.texts.isEmpty()) {
        EXPECT_EQ(answers.titles.front(), QStringLiteral("Invalid input"));
        // Here an untouched yes/no field counts as having no value, unlike in the dialog for a new
        // record, where unticked is a value. Ticking the boxes is enough to make the second
        // attempt pass.
        for (const Tqn::FieldsWidget::Row& row : dialog.fieldsWidget()->rows()) {
            if (auto* box = qobject_cast<QCheckBox*>(row.widget))
                box->setChecked(true);
        }
        // A second collector, so that only the messages of the second press are counted.
        BoxAnswers again;
        dialog.on_okButton_clicked();
        ASSERT_TRUE(again.texts.isEmpty()) << again.texts.join(QStringLiteral("; ")).toStdString();
    }
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    for (const char* column : { "_1", "_51", "_52" })
        EXPECT_FALSE(dialog.values().contains(QString::fromLatin1(column))) << column;
    if (GetParam().hasStyle) {
        EXPECT_TRUE(dialog.values().contains(Tqn::PropertyTable::columnNameOfId(table.styleFieldId)));
    }
    // Holds for the cutting operations as well, whose dialog for a new record does have a tool
    // editor.
    EXPECT_FALSE(dialog.findChild<CuttingToolWidget*>()) << "no cutting tool editor";
}

INSTANTIATE_TEST_SUITE_P(Tables, CommonValues,
    testing::Values(CommonRow { "materials", ItemTable::Materials, false },
        CommonRow { "cutouts", ItemTable::Cutouts, false }, CommonRow { "profiles", ItemTable::Profiles, true },
        CommonRow { "cuttingOperations", ItemTable::CuttingOperations, false }),
    [](const auto& row) { return std::string(row.param.name); });

// The flags say which of the two widgets is visible for the table; both widgets exist in every
// case.
struct FormRow {
    const char* name;
    int table; // 0 materials (image), 1 cutouts (shape), 3 miscellaneous (neither)
    bool image;
    bool shape;
};

class AddRecordForm : public RecordDialogs, public testing::WithParamInterface<FormRow> { };

TEST_P(AddRecordForm, LaysOutTheFieldsImageShapeAndButtons)
{
    LibraryTable& table = GetParam().table == 0 ? db.materials()
        : GetParam().table == 1                 ? db.cutouts()
                                                : db.miscellaneous();
    AddRecordDialog dialog(nullptr, QStringLiteral("New"), table);
    // isVisible() is false for the children of a dialog that is not shown, so the checks below
    // need this.
    dialog.show();
    EXPECT_EQ(dialog.objectName(), QStringLiteral("AddRecordDialog"));
    EXPECT_EQ(dialog.sizePolicy().verticalPolicy(), QSizePolicy::Maximum);
    auto* imageShape = dialog.findChild<QWidget*>(QStringLiteral("imageShapeWidget"));
    ASSERT_NE(imageShape, nullptr);
    EXPECT_EQ(dialog.findChild<QWidget*>(QStringLiteral("fieldsWidget")), dialog.fieldsWidget());
    EXPECT_EQ(dialog.imageWidget()->parentWidget(), imageShape);
    EXPECT_EQ(dialog.shapeWidget()->parentWidget(), imageShape);
    EXPECT_EQ(dialog.imageWidget()->isVisible(), GetParam().image);
    EXPECT_EQ(dialog.shapeWidget()->isVisible(), GetParam().shape);
    // The common parent is hidden when neither of its widgets is needed, so that it takes no room
    // in the form.
    EXPECT_EQ(imageShape->isVisible(), GetParam().image || GetParam().shape);
    auto* label = dialog.findChild<QLabel*>(QStringLiteral("label"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("* Required fields"));
    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("okButton"));
    auto* cancel = dialog.findChild<QPushButton*>(QStringLiteral("cancelButton"));
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(cancel, nullptr);
    // OK is the default button and neither button is autoDefault. An autoDefault button takes over
    // Enter when it has the focus, which would let Enter cancel the dialog.
    EXPECT_TRUE(ok->isDefault());
    EXPECT_FALSE(ok->autoDefault());
    EXPECT_FALSE(cancel->autoDefault());

    // The image and shape widgets reach the dialog.
    emit dialog.imageWidget()->fileNameChanged(QStringLiteral("/tmp/stone.png"), 0.25);
    // The signals are emitted by hand, so no such file has to exist; the dialog only has to
    // remember the path and the scale.
    EXPECT_EQ(dialog.pictureFile(), QStringLiteral("/tmp/stone.png"));
    EXPECT_DOUBLE_EQ(dialog.pictureScale(), 0.25);
    // A change of resolution alone replaces the scale given with the file, 0.25, by 0.5.
    emit dialog.imageWidget()->resolutionChanged(0.5);
    EXPECT_DOUBLE_EQ(dialog.pictureScale(), 0.5);
    // The signal is handled in the same way for tables whose shape widget is hidden.
    emit dialog.shapeWidget()->shapeChanged(QByteArray("shape"));
    EXPECT_EQ(dialog.shape(), QByteArray("shape"));

    // Enter is OK (here refused for the missing name), never Cancel.
    {
        BoxAnswers answers;
        // The key goes to the dialog itself, which passes Enter on to its default button. The
        // picture and shape set above do not help: the name is still empty, so exactly one message
        // appears and the dialog stays open.
        QTest::keyClick(&dialog, Qt::Key_Return);
        EXPECT_EQ(answers.texts.size(), 1) << answers.texts.join(u'|').toStdString();
        EXPECT_TRUE(dialog.isVisible());
    }
    // Cancel closes the dialog without any check of the fields, even though the name is still
    // missing.
    cancel->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Tables, AddRecordForm,
    testing::Values(FormRow { "materialsWithImage", 0, true, false }, FormRow { "cutoutsWithShape", 1, false, true },
        FormRow { "miscellaneousWithNeither", 3, false, false }),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace record_dialogs_test
} // namespace
