// The forms that edit a slab's data: which rows stand where, the quantity read from the
// Status row, the material check, the details dialog with its status dialog, names from the
// shared folder shown as text, and the edits of an open slab file with the change flags they
// set.

#include "workshop/slabs/SlabPropertyEditing.h"
#include "workshop/slabs/SlabStatusDialog.h"
#include "workshop/slabs/SlabTableModel.h"

#include "base/text/TypedText.h"
#include "base/text/ValueFormatter.h"
#include "testsupport/ModalAnswer.h"
#include "widgets/forms/FieldsWidget.h"
#include "workshop/slabs/db/tests/SlabDatabaseTestSupport.h"

#include <QtCore/QDate>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

#include <gtest/gtest.h>

namespace {
namespace slab_property_editing_test {

using namespace SlabInventoryModule;
namespace Field = Tqn::SlabField;
namespace PT = Tqn::PropertyType;

// Captions in the order of the rows, as they stand on screen, with the colon and the star of a
// mandatory field.
std::vector<QString> captionsOf(const Tqn::FieldsWidget& form)
{
    std::vector<QString> captions;
    for (const Tqn::FieldsWidget::Row& row : form.rows())
        captions.push_back(row.caption->text());
    return captions;
}

// Null both when no row has the field and when its widget isn't a line edit. Tests rely on the
// second to show that a field can't be edited.
QLineEdit* editorOf(const Tqn::FieldsWidget& form, int32_t fieldId)
{
    for (const Tqn::FieldsWidget::Row& row : form.rows()) {
        if (row.info && row.info->fieldId == fieldId)
            return qobject_cast<QLineEdit*>(row.widget);
    }
    return nullptr;
}

// Reads a row whether it is shown in a label or in a line edit.
QString shownText(const Tqn::FieldsWidget& form, int32_t fieldId)
{
    for (const Tqn::FieldsWidget::Row& row : form.rows()) {
        if (row.info && row.info->fieldId == fieldId) {
            if (auto* label = qobject_cast<QLabel*>(row.widget))
                return label->text();
            if (auto* line = qobject_cast<QLineEdit*>(row.widget))
                return line->text();
        }
    }
    // A text that no value gives, so a missing row fails the comparison instead of passing for an
    // empty one.
    return QStringLiteral("<no row>");
}

// A field beyond the standard ones. The id 1001 is fixed because entryWith and several tests look
// for it.
SlabField userField(const char* name, bool editable)
{
    SlabField field;
    field.name = name;
    field.fieldId = 1001;
    field.type = PT::Text;
    field.isEditable = editable;
    return field;
}

Tqn::Property propertyOf(const SlabField& field, Tqn::Value value)
{
    Tqn::Property p;
    // Assigns only the field part of the property, so name, id, type and the editable flag all
    // come from the field description.
    static_cast<SlabField&>(p) = field;
    p.value = std::move(value);
    return p;
}

TEST(SlabInfoForm, TheStandardFieldsStandLeftAndRight)
{
    EditSlabInfoWidget form;
    form.setFields(defaultSlabFields());
    const Tqn::Slab slab = SlabDatabaseTesting::namedSlab("Calacatta");
    form.setSlab(&slab);
    // The order is part of the check. Status appears here under the caption "Quantity:", without a
    // star.
    EXPECT_EQ(captionsOf(*form.fieldsWidget()),
        (std::vector<QString> { QStringLiteral("Name:*"), QStringLiteral("Material:*"), QStringLiteral("Thickness:*"),
            QStringLiteral("Slab Price:*"), QStringLiteral("Area Price:*"), QStringLiteral("Quantity:") }));
    EXPECT_EQ(captionsOf(*form.fixedFieldsWidget()),
        (std::vector<QString> {
            QStringLiteral("Date:"), QStringLiteral("Length:"), QStringLiteral("Width:"), QStringLiteral("Area:") }));
    ASSERT_NE(form.materialWidget(), nullptr);
    EXPECT_EQ(editorOf(*form.fieldsWidget(), Field::kName)->text(), QStringLiteral("Calacatta"));
    // The expected texts are made with the formatter in force, so the test holds for whatever
    // units are set.
    const Tqn::ValueFormatter f = Tqn::ValueFormatter::current();
    EXPECT_EQ(shownText(*form.fixedFieldsWidget(), Field::kLength),
        Tqn::formatValueText(PT::Length, Tqn::Value::fromDecimal(3000), true, f));
    // 3000 x 2000 mm are 6,000,000 square millimetres. Length, width and area are worked out from
    // the slab itself.
    EXPECT_EQ(shownText(*form.fixedFieldsWidget(), Field::kArea),
        Tqn::formatValueText(PT::LargeArea, Tqn::Value::fromDecimal(6'000'000), true, f));
    EXPECT_EQ(computedSlabFieldValue(Field::kDate, slab).toDate(), QDate::currentDate());
    EXPECT_DOUBLE_EQ(computedSlabFieldValue(Field::kWidth, slab).toDouble(), 2000);
}

struct QuantityCase {
    const char* name;
    const char* typed;
    int quantity;
};

class SlabInfoQuantity : public ::testing::TestWithParam<QuantityCase> { };

TEST_P(SlabInfoQuantity, IsAtLeastOne)
{
    EditSlabInfoWidget form;
    form.setFields(defaultSlabFields());
    const Tqn::Slab slab = SlabDatabaseTesting::namedSlab("a");
    form.setSlab(&slab);
    // In this form the Status field is a line edit that holds a number of slabs.
    QLineEdit* quantity = editorOf(*form.fieldsWidget(), Field::kStatus);
    ASSERT_NE(quantity, nullptr);
    // setText() passes by any validator, so entries that might be refused at the keyboard still
    // reach slabInfo().
    quantity->setText(QString::fromUtf8(GetParam().typed));
    const SlabInfo info = form.slabInfo();
    EXPECT_EQ(info.quantity, GetParam().quantity);
    EXPECT_EQ(info.name, "a");
    // The status is the quantity, never a property; Date, Length, Width and Area always are.
    std::vector<int32_t> ids;
    for (const Tqn::Property& p : info.properties)
        ids.push_back(p.fieldId);
    // The eight ids are the material, the thickness, the two prices and the four computed fields.
    // The name is missing as well, because it comes back as info.name.
    EXPECT_EQ(ids, (std::vector<int32_t> { 2, 3, 4, 5, 6, 7, 8, 9 }));
}

INSTANTIATE_TEST_SUITE_P(Entries, SlabInfoQuantity,
    ::testing::Values(QuantityCase { "Zero", "0", 1 }, QuantityCase { "Negative", "-3", 1 },
        QuantityCase { "Empty", "", 1 }, QuantityCase { "Twelve", "12", 12 }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(SlabInfoForm, AFixedUserFieldIsShownRightAndNotReturned)
{
    std::vector<SlabField> fields = defaultSlabFields();
    // The markup in the name shows whether the caption is taken literally.
    fields.push_back(userField("<b>Origin</b>", false));
    EditSlabInfoWidget form;
    form.setFields(fields);
    Tqn::Slab slab = SlabDatabaseTesting::namedSlab("a");
    slab.properties.push_back(propertyOf(fields.back(), Tqn::Value::fromText("Italy")));
    form.setSlab(&slab);
    const Tqn::FieldsWidget::Row& last = form.fixedFieldsWidget()->rows().back();
    EXPECT_EQ(last.caption->text(), QStringLiteral("<b>Origin</b>:"));
    EXPECT_EQ(last.caption->textFormat(), Qt::PlainText);
    // The slab does hold "Italy" for this field, yet the row stays empty, and below the field
    // isn't returned either.
    EXPECT_EQ(qobject_cast<QLabel*>(last.widget)->text(), QString());
    for (const Tqn::Property& p : form.slabInfo().properties)
        EXPECT_NE(p.fieldId, 1001);
}

TEST(SlabInfoForm, AMandatoryMaterialMustBeGiven)
{
    std::vector<SlabField> fields = defaultSlabFields();
    // With only Material and Status left, no other mandatory field can cause the message.
    std::erase_if(
        fields, [](const SlabField& f) { return f.fieldId != Field::kMaterial && f.fieldId != Field::kStatus; });
    EditSlabInfoWidget form;
    form.setFields(fields);
    form.show();
    EXPECT_EQ(form.validate(true), QStringLiteral("The field 'Material' is required."));
    // A name with an empty library id is enough; the material needn't come from the library.
    form.materialWidget()->setMaterial(QStringLiteral("Marble"), {});
    EXPECT_EQ(form.validate(true), QString());
    // Material is the only property left, since Status goes into the quantity, so front() is the
    // right one.
    EXPECT_EQ(form.slabInfo().properties.front().value.text(), "Marble");
}

// A slab file entry with a name and, as far as the fields ask for them, a material and the value
// of field 1001. Thickness and prices stay empty, so a test that wants the dialog accepted has to
// fill them in.
SlabFileEntry entryWith(const std::vector<SlabField>& fields, SlabStatusCounts counts)
{
    SlabFileEntry entry;
    entry.content.slab = SlabDatabaseTesting::namedSlab("Nero");
    entry.content.status = counts;
    for (const SlabField& field : fields) {
        if (field.fieldId == Field::kMaterial)
            entry.content.slab.properties.push_back(propertyOf(field, Tqn::Value::fromText("Granite")));
        if (field.fieldId == 1001)
            entry.content.slab.properties.push_back(propertyOf(field, Tqn::Value::fromText("kept")));
    }
    return entry;
}

TEST(SlabDetailsDialog, TheStatusButtonFollowsTheStatusDialog)
{
    const std::vector<SlabField> fields = defaultSlabFields();
    // The counts stand for available, reserved and sold, in that order. The button's text leaves
    // out those that are zero.
    const SlabFileEntry entry = entryWith(fields, { 0, 2, 1 });
    EditSlabPropertiesDialog dialog(nullptr, fields, entry);
    ASSERT_TRUE(dialog.hasStatus());
    EXPECT_EQ(dialog.statusButton()->text(), QStringLiteral("2 Reserved, 1 Sold"));
    EXPECT_EQ(dialog.materialWidget()->currentText(), QStringLiteral("Granite"));
    // Registered before the click, because the click doesn't return until the status dialog has
    // closed. The spin boxes are numbered like the counts.
    TqnTest::whenModal<EditSlabStatusDialog>([](EditSlabStatusDialog* status) {
        EXPECT_TRUE(status->slabNameLabel()->isHidden());
        status->spinBox(0)->setValue(1);
        status->spinBox(1)->setValue(0);
        status->spinBox(2)->setValue(0);
        status->okButton()->click();
    });
    dialog.statusButton()->click();
    EXPECT_EQ(dialog.statusButton()->text(), QStringLiteral("Available"));
    EXPECT_EQ(dialog.statusCounts(), (SlabStatusCounts { 1, 0, 0 }));
}

TEST(SlabDetailsDialog, AFixedFieldKeepsItsValueAndAnEmptyMaterialIsAccepted)
{
    std::vector<SlabField> fields = defaultSlabFields();
    fields.push_back(userField("Origin", false));
    SlabFileEntry entry = entryWith(fields, { 1, 0, 0 });
    EditSlabPropertiesDialog dialog(nullptr, fields, entry);
    // A field that isn't editable has no line edit.
    EXPECT_EQ(editorOf(*dialog.fieldsWidget(), 1001), nullptr);
    editorOf(*dialog.fieldsWidget(), Field::kName)->setText(QStringLiteral("Nero Assoluto"));
    // Thickness and both prices are mandatory and empty in this entry. Without them OK would be
    // refused before the empty material could be judged.
    editorOf(*dialog.fieldsWidget(), Field::kThickness)->setText(QStringLiteral("3"));
    editorOf(*dialog.fieldsWidget(), Field::kSlabPrice)->setText(QStringLiteral("100"));
    editorOf(*dialog.fieldsWidget(), Field::kAreaPrice)->setText(QStringLiteral("10"));
    dialog.materialWidget()->setMaterial(QString(), {});
    dialog.okButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    setSlabProperties(entry, dialog.properties());
    EXPECT_EQ(entry.content.slab.name, "Nero Assoluto");
    // The dialog returns the fixed field with its old value; otherwise setting the new list would
    // lose it.
    EXPECT_EQ(slabFieldValue(entry, 1001).text(), "kept");
    // The material was emptied in the dialog, yet its own flag isn't among these. setSlabMaterial
    // is what sets that one.
    EXPECT_EQ(entry.changeFlags, SlabChange::kName | SlabChange::kProperties);
}

struct TypedDetailsRow {
    const char* name;
    char decimalSign; // of the program's language
    const char* price;
    const char* thickness; // millimetres
    // Without a value the row expects a refusal, and thicknessValue isn't looked at.
    std::optional<double> priceValue; // none: refused with the field's name
    double thicknessValue;
};

// GoogleTest finds this by argument lookup and prints the row's name on a failure, so it must stay
// in the namespace of the type.
void PrintTo(const TypedDetailsRow& row, std::ostream* os)
{
    *os << row.name;
}

class SlabDetailsNumbers : public testing::TestWithParam<TypedDetailsRow> {
protected:
    // The sign holds for the whole program. TearDown runs even when an ASSERT has ended the test,
    // so the next test starts with the point again.
    void TearDown() override { Tqn::setTypedDecimalSign('.'); }
};

// The money and length fields of a slab's details read a number as the program's language
// writes it, or refuse it naming the field; a dropped separator never makes 48,33 into 4833.
TEST_P(SlabDetailsNumbers, ReadAsTheLanguageWritesThemOrRefuse)
{
    const TypedDetailsRow& row = GetParam();
    const Tqn::ValueFormatterScope metric(Tqn::ValueFormatter(0, 0, "EUR"));
    Tqn::setTypedDecimalSign(row.decimalSign);
    const std::vector<SlabField> fields = defaultSlabFields();
    SlabFileEntry entry = entryWith(fields, { 1, 0, 0 });
    for (const SlabField& field : fields) {
        // Prices by area are stored per square millimetre: 96.5e-6 times 1,000,000 is the 96.50
        // shown for a square metre.
        if (field.fieldId == Field::kAreaPrice)
            entry.content.slab.properties.push_back(propertyOf(field, Tqn::Value::fromDecimal(96.5e-6)));
    }
    EditSlabPropertiesDialog dialog(nullptr, fields, entry);
    EXPECT_EQ(editorOf(*dialog.fieldsWidget(), Field::kAreaPrice)->text(),
        row.decimalSign == ',' ? QStringLiteral("96,50") : QStringLiteral("96.50"))
        << "a stored value shows as the language writes it";
    editorOf(*dialog.fieldsWidget(), Field::kThickness)->setText(QString::fromUtf8(row.thickness));
    editorOf(*dialog.fieldsWidget(), Field::kSlabPrice)->setText(QString::fromUtf8(row.price));
    // Only a refusal shows a box: an answer left waiting would take the next test's box.
    QString refused;
    if (!row.priceValue)
        TqnTest::whenModal<QMessageBox>([&refused](QMessageBox* box) {
            refused = box->text();
            box->accept();
        });
    dialog.okButton()->click();
    if (!row.priceValue) {
        EXPECT_EQ(refused, QStringLiteral("The field 'Slab Price' must be a number."));
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        // A refused dialog has no result to take over, so the values below aren't checked.
        return;
    }
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    setSlabProperties(entry, dialog.properties());
    EXPECT_NEAR(slabFieldValue(entry, Field::kSlabPrice).toDecimal(), *row.priceValue, 1e-9);
    EXPECT_NEAR(slabFieldValue(entry, Field::kThickness).toDecimal(), row.thicknessValue, 1e-9);
    // The value is only about 1e-4, so the tolerance used above would be too coarse: 1e-9 here is
    // already 0.001 for a square metre.
    EXPECT_NEAR(slabFieldValue(entry, Field::kAreaPrice).toDecimal(), 96.5e-6, 1e-15) << "kept as it was";
}

// A thousands separator must be followed by three digits. So "4,833" is 4.833 with the decimal
// comma and 4833 with the point, while "48.33" and "48,33" in the other language fit neither
// reading and are refused.
INSTANTIATE_TEST_SUITE_P(Rows, SlabDetailsNumbers,
    testing::Values(TypedDetailsRow { "germanDecimalComma", ',', "48,33", "20,5", 48.33, 20.5 },
        TypedDetailsRow { "germanThousands", ',', "1.234,50", "30", 1234.5, 30 },
        TypedDetailsRow { "germanPointOfTwoDigits", ',', "48.33", "30", std::nullopt, 0 },
        TypedDetailsRow { "germanThreeDecimals", ',', "4,833", "30", 4.833, 30 },
        TypedDetailsRow { "englishPoint", '.', "48.33", "20.5", 48.33, 20.5 },
        TypedDetailsRow { "englishThousands", '.', "1,234.50", "30", 1234.5, 30 },
        TypedDetailsRow { "englishCommaOfTwoDigits", '.', "48,33", "30", std::nullopt, 0 },
        TypedDetailsRow { "englishGroupedThousands", '.', "4,833", "30", 4833.0, 30 }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(SlabDetailsDialog, AMissingMandatoryValueKeepsTheDialogOpen)
{
    const std::vector<SlabField> fields = defaultSlabFields();
    const SlabFileEntry entry = entryWith(fields, { 1, 0, 0 });
    EditSlabPropertiesDialog dialog(nullptr, fields, entry);
    QString message;
    // The box is modal, so its answer must be waiting before OK is clicked.
    TqnTest::whenModal<QMessageBox>([&](QMessageBox* box) {
        message = box->text();
        box->accept();
    });
    dialog.okButton()->click();
    // Name and material are present. The prices are missing too, but only the first gap is
    // reported.
    EXPECT_EQ(message, QStringLiteral("The field 'Thickness' is required."));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
}

// A list handed to setSlabProperties for an entry named Nero with the material Granite, and the
// name and flags that must result.
struct EditCase {
    const char* name;
    std::vector<Tqn::Property> properties;
    const char* slabName;
    SlabChanges flags;
};

// The name travels in the list as a property; setSlabProperties moves it into the slab's own name.
Tqn::Property named(const char* text)
{
    Tqn::Property p;
    p.fieldId = Field::kName;
    p.type = PT::Text;
    p.value = Tqn::Value::fromText(text);
    return p;
}

Tqn::Property granite()
{
    Tqn::Property p;
    p.fieldId = Field::kMaterial;
    p.type = PT::Text;
    p.value = Tqn::Value::fromText("Granite");
    return p;
}

class EntryProperties : public ::testing::TestWithParam<EditCase> { };

TEST_P(EntryProperties, FlagOnlyWhatDiffers)
{
    SlabFileEntry entry;
    entry.content.slab.name = "Nero";
    entry.content.slab.properties = { granite() };
    setSlabProperties(entry, GetParam().properties);
    EXPECT_EQ(entry.content.slab.name, GetParam().slabName);
    EXPECT_EQ(entry.changeFlags, GetParam().flags);
    // The name must not stay behind in the list as well, or the slab would carry it twice.
    for (const Tqn::Property& p : entry.content.slab.properties)
        EXPECT_NE(p.fieldId, Field::kName);
}

// In "Renamed" the name stands last, so its place doesn't matter. In "NewList" the material is
// missing, which changes the list but not the name. A list without a name leaves the old one in
// place.
INSTANTIATE_TEST_SUITE_P(Lists, EntryProperties,
    ::testing::Values(EditCase { "Unchanged", { named("Nero"), granite() }, "Nero", {} },
        EditCase { "Renamed", { granite(), named("Bianco") }, "Bianco", SlabChange::kName },
        EditCase { "NewList", { named("Nero") }, "Nero", SlabChange::kProperties },
        EditCase { "WithoutName", { granite() }, "Nero", {} },
        EditCase { "Both", { named("Rosa") }, "Rosa", SlabChange::kName | SlabChange::kProperties }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(EntryEdits, TheMaterialNameGoesOnlyIntoAMaterialPropertyThatIsThere)
{
    SlabFileEntry with;
    with.content.slab.properties = { granite() };
    // Sets the id and, since a material property exists, its text as well, hence two flags.
    setSlabMaterial(with, Tqn::LibraryId { {}, 7 }, QStringLiteral("Marble"));
    EXPECT_EQ(with.changeFlags, SlabChange::kMaterial | SlabChange::kProperties);
    EXPECT_EQ(with.content.slab.materialId.item, 7);
    EXPECT_EQ(slabFieldValue(with, Field::kMaterial).text(), "Marble");

    SlabFileEntry without;
    // Here there is no such property, and none is added: only the id changes and only its flag is
    // set.
    setSlabMaterial(without, Tqn::LibraryId { {}, 7 }, QStringLiteral("Marble"));
    EXPECT_EQ(without.changeFlags, SlabChange::kMaterial);
    EXPECT_TRUE(without.content.slab.properties.empty());

    SlabFileEntry property;
    Tqn::Property thickness;
    thickness.fieldId = Field::kThickness;
    thickness.type = PT::Length;
    thickness.value = Tqn::Value::fromDecimal(20);
    setSlabProperty(property, thickness);
    thickness.value = Tqn::Value::fromDecimal(30);
    // A second value for the same field replaces the first, so the list keeps one entry.
    setSlabProperty(property, thickness);
    ASSERT_EQ(property.content.slab.properties.size(), 1U);
    EXPECT_EQ(slabFieldValue(property, Field::kThickness), Tqn::Value::fromDecimal(30));
    // A field the slab doesn't have reads as an empty value.
    EXPECT_TRUE(slabFieldValue(property, 1234).isEmpty());
    // A single property with the name's id is also redirected to the slab's name, and its flag
    // joins the one already set.
    setSlabProperty(property, named("x"));
    EXPECT_EQ(property.content.slab.name, "x");
    EXPECT_EQ(property.changeFlags, SlabChange::kProperties | SlabChange::kName);
}

TEST(MaterialDetails, NamesAreEscaped)
{
    Tqn::Material material;
    material.name = "<img src=x>Marble";
    Tqn::Property finish;
    finish.fieldId = 1001;
    finish.name = "<b>Finish</b>";
    finish.type = PT::Text;
    // Hidden properties are left out unless the second argument of materialDetailsText is true, so
    // this one appears in the first text and not in the second.
    finish.isVisible = false;
    finish.value = Tqn::Value::fromText("a & b");
    material.properties.push_back(finish);
    const QString all = materialDetailsText(material, true);
    // This text is read as markup, so names and values must arrive escaped, or a name from the
    // shared folder could bring in tags such as an image.
    EXPECT_TRUE(all.contains(QStringLiteral("&lt;img src=x&gt;Marble")));
    EXPECT_TRUE(all.contains(QStringLiteral("&lt;b&gt;Finish&lt;/b&gt;")));
    EXPECT_TRUE(all.contains(QStringLiteral("a &amp; b")));
    EXPECT_FALSE(materialDetailsText(material, false).contains(QStringLiteral("Finish")));
    EditMaterialWidget shown(nullptr, false, false);
    shown.setMaterial(QStringLiteral("<b>free</b>"), {});
    // The label takes the other way: as plain text it shows tags as characters, so its text must
    // stay unescaped, or the user would read "&lt;b&gt;".
    EXPECT_EQ(shown.label()->textFormat(), Qt::PlainText);
    EXPECT_EQ(shown.label()->text(), QStringLiteral("<b>free</b>"));
    EXPECT_TRUE(shown.infoButton()->isHidden());
}

} // namespace slab_property_editing_test
} // namespace
