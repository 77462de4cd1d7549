// The current slab's pane over a real cache: which rows stand in which column for each mode,
// the values and status of the shown slab, no slab at all, and the usage line.

#include "workshop/slabs/SlabDetailsWidget.h"

#include "base/text/ValueFormatter.h"
#include "widgets/forms/FieldsWidget.h"
#include "workshop/slabs/SlabPreview.h"
#include "workshop/slabs/SlabPropertyEditing.h"
#include "workshop/slabs/db/SlabDatabase.h"
#include "workshop/slabs/db/tests/SlabDatabaseTestSupport.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {
namespace slab_details_widget_test {

using namespace SlabInventoryModule;
using namespace SlabDatabaseTesting;
namespace Field = Tqn::SlabField;

// Rows come back in the form's own order, so comparing the result checks the order of the captions
// as well as which ones are there.
std::vector<QString> captionsOf(const Tqn::FieldsWidget& form)
{
    std::vector<QString> captions;
    for (const Tqn::FieldsWidget::Row& row : form.rows())
        captions.push_back(row.caption->text());
    return captions;
}

// Returns the marker text when no row carries the field, so a missing row can't pass for a row
// with an empty value. The row's widget must be a QLabel, because the cast result is used
// directly; rows without info are skipped.
QString shownText(const Tqn::FieldsWidget& form, int32_t fieldId)
{
    for (const Tqn::FieldsWidget::Row& row : form.rows()) {
        if (row.info && row.info->fieldId == fieldId)
            return qobject_cast<QLabel*>(row.widget)->text();
    }
    return QStringLiteral("<no row>");
}

// Members are destroyed in reverse order: the widget first, then the database it was given as a
// raw pointer, then the folder the database lives in. Keep this declaration order.
class SlabDetails : public ::testing::Test {
protected:
    void SetUp() override
    {
        database = folder.open("here");
        // The two extra fields are appended to the list the cache already has, and the whole list
        // is handed back to setFields.
        std::vector<SlabField> fields = database->cache().fields();
        // The two fields are opposites: one editable but not visible, the other visible but not
        // editable. The markup in the first name lets the mode test check that captions are not
        // rendered as rich text.
        for (const auto& [id, name, editable, visible] :
            { std::tuple { 1001, "<i>Hidden</i>", true, false }, std::tuple { 1002, "Origin", false, true } }) {
            SlabField field;
            field.fieldId = id;
            field.name = name;
            field.type = Tqn::PropertyType::Text;
            field.isEditable = editable;
            field.isVisible = visible;
            fields.push_back(field);
        }
        ASSERT_TRUE(database->cache().setFields(fields));
        // A field comes in editable; the flag changes once it has its column.
        fields = database->cache().fields();
        // Fields that were already read-only stay so; Origin is the one field this loop can
        // change.
        for (SlabField& field : fields)
            field.isEditable = field.isEditable && field.name != "Origin";
        ASSERT_TRUE(database->cache().setFields(fields));
    }
    Workstations folder;
    std::unique_ptr<SlabDatabase> database;
    SlabDetailsWidget details;
};

// One mode and what it should show. The caption lists are in expected row order, left for
// fieldsWidget and right for fixedFieldsWidget.
struct ModeCase {
    const char* name;
    int mode;
    bool editDetails;
    bool editDefects;
    // Covers both the project list button and the "Used in" label, which appear together.
    bool usage;
    std::vector<const char*> left;
    std::vector<const char*> right;
};

class SlabDetailsModes : public SlabDetails, public ::testing::WithParamInterface<ModeCase> { };

TEST_P(SlabDetailsModes, PlaceTheRowsAndButtons)
{
    const ModeCase& c = GetParam();
    details.setMode(c.mode);
    details.setDatabase(database.get());
    // isVisible is false for children of a window that isn't shown, so without this call the
    // expectations of a visible button would fail.
    details.show();
    EXPECT_EQ(details.editPropertiesButton()->isVisible(), c.editDetails);
    EXPECT_EQ(details.editDefectsButton()->isVisible(), c.editDefects);
    EXPECT_EQ(details.openProjectListButton()->isVisible(), c.usage);
    EXPECT_EQ(details.usedInLabel()->isVisible(), c.usage);
    EXPECT_EQ(captionsOf(*details.fieldsWidget()), std::vector<QString>(c.left.begin(), c.left.end()));
    EXPECT_EQ(captionsOf(*details.fixedFieldsWidget()), std::vector<QString>(c.right.begin(), c.right.end()));
    // text() gives back the source string whatever the format, so the caption comparison alone
    // would not notice that the <i> tag was being rendered.
    for (const Tqn::FieldsWidget::Row& row : details.fieldsWidget()->rows())
        EXPECT_EQ(row.caption->textFormat(), Qt::PlainText);
}

// The field that is not visible gets a row only in mode 7, after Status. The read-only Origin
// stands last in the right column in all three modes.
INSTANTIATE_TEST_SUITE_P(Modes, SlabDetailsModes,
    ::testing::Values(ModeCase { "SelectionDialog", 0, false, false, false,
                          { "Name:", "Material:", "Thickness:", "Slab Price:", "Area Price:", "Status:" },
                          { "Date:", "Length:", "Width:", "Area:", "Origin:" } },
        ModeCase { "Inventory", 7, true, true, true,
            { "Name:", "Material:", "Thickness:", "Slab Price:", "Area Price:", "Status:", "<i>Hidden</i>:" },
            { "Date:", "Length:", "Width:", "Area:", "Origin:" } },
        ModeCase { "DetailsOnly", 1, true, false, false,
            { "Name:", "Material:", "Thickness:", "Slab Price:", "Area Price:", "Status:" },
            { "Date:", "Length:", "Width:", "Area:", "Origin:" } }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(SlabDetails, ShowsTheSlabsValuesAndThenNothing)
{
    Tqn::Slab slab = namedSlab("Verde <b>Alpi</b>");
    Tqn::Property material;
    material.fieldId = Field::kMaterial;
    material.type = Tqn::PropertyType::Text;
    material.value = Tqn::Value::fromText("Marble");
    slab.properties.push_back(material);
    // The three counts give the status text checked below: 2 and 1 appear as Available and Sold,
    // and the zero between them is left out.
    const Tqn::LibraryId id = database->createSlab(slab, { 2, 0, 1 }, QByteArray());
    details.setMode(7);
    details.setDatabase(database.get());
    details.show();
    // The second argument is the number of files the slab is used in, shown by the usage line.
    details.setSlab(id, 3);
    EXPECT_EQ(shownText(*details.fieldsWidget(), Field::kName), QStringLiteral("Verde <b>Alpi</b>"));
    EXPECT_EQ(shownText(*details.fieldsWidget(), Field::kStatus), QStringLiteral("2 Available, 1 Sold"));
    EXPECT_EQ(details.materialWidget()->label()->text(), QStringLiteral("Marble"));
    EXPECT_EQ(details.usedInLabel()->text(), QStringLiteral("Used in 3 files"));
    EXPECT_TRUE(details.openProjectListButton()->isEnabled());
    // One file takes the singular; three above and zero below take the plural.
    details.setSlab(id, 1);
    EXPECT_EQ(details.usedInLabel()->text(), QStringLiteral("Used in 1 file"));
    details.setSlab(id, 3);
    EXPECT_TRUE(details.editPropertiesButton()->isEnabled());

    // An empty id clears the values but keeps the rows: shownText would return its marker if the
    // Name or Status row had gone.
    details.setSlab({}, 0);
    EXPECT_EQ(shownText(*details.fieldsWidget(), Field::kName), QString());
    EXPECT_EQ(shownText(*details.fieldsWidget(), Field::kStatus), QString());
    EXPECT_EQ(details.materialWidget()->label()->text(), QString());
    EXPECT_FALSE(details.editPropertiesButton()->isEnabled());
    EXPECT_FALSE(details.editDefectsButton()->isEnabled());
    EXPECT_EQ(details.usedInLabel()->text(), QStringLiteral("Used in 0 files"));
    EXPECT_FALSE(details.openProjectListButton()->isEnabled());
    EXPECT_TRUE(details.previewFrame()->pixmap().isNull());

    // Without a database the rows themselves go, and the material widget with them, so
    // materialWidget() must be checked for null in that state.
    details.setDatabase(nullptr);
    EXPECT_TRUE(details.fieldsWidget()->rows().empty());
    EXPECT_EQ(details.materialWidget(), nullptr);
}

} // namespace slab_details_widget_test
} // namespace
