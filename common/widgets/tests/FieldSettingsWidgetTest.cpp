/*
 * Tests the widget that edits a list of fields, together with the table model behind it, which
 * combines a stored list with a set of standard fields. Every test builds its own Fixture and then
 * works through the buttons, the cell editors or the model directly. Cell edits take two steps:
 * edit opens the editor widget, and commit writes its value back and closes it. A model tester in
 * fatal mode watches the model during each test, so an inconsistent row change ends the run at
 * once.
 */
#include "widgets/forms/FieldSettingsWidget.h"
#include "base/text/ValueFormatter.h"

#include <QtGui/QColor>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

#include <gtest/gtest.h>

namespace {
namespace field_settings_widget_test {

using Tqn::FieldSettingsWidget;
using Tqn::PropertyInfo;

// Members that are not parameters, such as isVisible, keep the defaults of PropertyInfo.
PropertyInfo field(int32_t id, int type, const char* name, bool mandatory = false, bool editable = true)
{
    PropertyInfo f;
    f.fieldId = id;
    f.type = type;
    f.name = name;
    f.isMandatory = mandatory;
    f.isEditable = editable;
    return f;
}

// Standard fields: 1 "Name" (text), 2 "Width" (length, mandatory), 3 "Colour" (colour),
// 4 "Supplier" (text, not editable). The list holds 1 and 2 without names, and user field 1005.
struct Fixture {
    // The first list is the stored one, the second defines the standard fields, and the last set
    // holds the fixed ids. Fields 1 and 2 are stored with empty names, so the names shown for them
    // must come from the standard list.
    Fixture()
        : widget({ field(1, 3, ""), field(2, 11, ""), field(1005, 1, "Pieces") },
            { field(1, 3, "Name"), field(2, 11, "Width", true), field(3, 14, "Colour"),
                field(4, 3, "Supplier", false, false) },
            { 1 })
        , tester(widget.model(), QAbstractItemModelTester::FailureReportingMode::Fatal)
    {
        widget.resize(500, 330);
        widget.show();
    }
    Fixture(const Fixture&) = delete;
    FieldSettingsWidget::TableModel& model() { return *widget.model(); }
    QModelIndex at(int row, int column) { return model().index(row, column); }
    // Opens the editor of a cell and returns it.
    QWidget* edit(int row, int column)
    {
        // The result is null when the view opens no editor for the cell, so callers check the cast
        // pointer before they use it.
        widget.tableView()->setCurrentIndex(at(row, column));
        widget.tableView()->edit(at(row, column));
        return widget.tableView()->indexWidget(at(row, column));
    }
    void commit(QWidget* editor, int row, int column)
    {
        // Calling the delegate directly makes the result independent of focus and key events. The
        // value has to be taken before the editor is closed, and clearing the current index leaves
        // the view ready for the next edit.
        widget.tableView()->itemDelegate()->setModelData(editor, &model(), at(row, column));
        widget.tableView()->closePersistentEditor(at(row, column));
        widget.tableView()->setCurrentIndex(QModelIndex());
    }
    // The widget must be declared before the tester: members are built in this order, and the
    // tester's constructor takes the widget's model.
    FieldSettingsWidget widget;
    QAbstractItemModelTester tester;
};

TEST(FieldSettingsWidget, FormAndStandardNames)
{
    // The unit in a type name, as in "Length (in mm)", depends on the current formatter, so it is
    // set before the widget is built.
    Tqn::ValueFormatter::setCurrent(Tqn::ValueFormatter(0, 0, "EUR"));
    Fixture f;
    EXPECT_EQ(f.widget.objectName(), QStringLiteral("FieldSettingsWidget"));
    EXPECT_EQ(f.model().headerData(0, Qt::Horizontal).toString(), QStringLiteral("Field name"));
    EXPECT_EQ(f.model().headerData(3, Qt::Horizontal).toString(), QStringLiteral("Visible"));
    EXPECT_EQ(f.model().data(f.at(0, 0)).toString(), QStringLiteral("Name"));
    EXPECT_EQ(f.model().data(f.at(1, 1)).toString(), QStringLiteral("Length (in mm)"));
    EXPECT_EQ(f.model().data(f.at(0, 0), Qt::ForegroundRole).value<QColor>(), QColor(128, 128, 128));
    EXPECT_EQ(f.model().data(f.at(1, 2), Qt::CheckStateRole), QVariant(Qt::Unchecked));
    // The ids on offer are the standard ones not yet in the list: 1 to 4 without 1 and 2.
    EXPECT_EQ(f.model().availableStandardIds(), (std::set<int32_t> { 3, 4 }));
    EXPECT_EQ(f.widget.tableView()->horizontalHeader()->sectionSize(1), 150);
    EXPECT_EQ(f.widget.moveUpButton()->toolTip(), QStringLiteral("Move selected field up"));
    // Standard names are not editable; the user field's name is.
    EXPECT_FALSE(f.model().flags(f.at(0, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(f.model().flags(f.at(2, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(f.model().flags(f.at(2, 1)) & Qt::ItemIsEditable); // not new
    // Fixed id 1: mandatory box disabled and no removal.
    EXPECT_FALSE(f.model().flags(f.at(0, 2)) & Qt::ItemIsEnabled);
    EXPECT_TRUE(f.model().flags(f.at(1, 2)) & Qt::ItemIsEnabled);
    // Row 0 is the first row and also holds the fixed field, so both moving up and removing are
    // off while moving down stays possible.
    f.widget.tableView()->selectRow(0);
    EXPECT_FALSE(f.widget.removeButton()->isEnabled());
    EXPECT_FALSE(f.widget.moveUpButton()->isEnabled());
    EXPECT_TRUE(f.widget.moveDownButton()->isEnabled());
    // The stored list keeps no names for standard fields.
    const auto out = f.widget.fields();
    ASSERT_EQ(out.size(), 3u);
    EXPECT_TRUE(out[0].name.empty());
    EXPECT_EQ(out[2].name, "Pieces");
    // A null message means that the list is valid.
    EXPECT_TRUE(f.widget.validate().isNull());
}

TEST(FieldSettingsWidget, ReorderAddRemoveByButtons)
{
    Fixture f;
    // The ids start as 1, 2, 1005. Moving row 1 down gives 1, 1005, 2, and two moves up give 2, 1,
    // 1005. The two clicks in a row work because the selection follows the moved field.
    f.widget.tableView()->selectRow(1);
    QTest::mouseClick(f.widget.moveDownButton(), Qt::LeftButton);
    EXPECT_EQ(f.model().fields()[2].fieldId, 2);
    EXPECT_EQ(f.widget.tableView()->selectionModel()->selectedRows().first().row(), 2);
    EXPECT_FALSE(f.widget.moveDownButton()->isEnabled());
    QTest::mouseClick(f.widget.moveUpButton(), Qt::LeftButton);
    QTest::mouseClick(f.widget.moveUpButton(), Qt::LeftButton);
    EXPECT_EQ(f.model().fields()[0].fieldId, 2);

    QTest::mouseClick(f.widget.addButton(), Qt::LeftButton);
    ASSERT_EQ(f.model().rowCount(), 4);
    const PropertyInfo& added = f.model().fields()[3];
    // The new id is 1000 although 1005 is in use, so it is not counted up from the highest id
    // present.
    EXPECT_EQ(added.fieldId, 1000);
    EXPECT_EQ(added.type, 3);
    EXPECT_TRUE(added.isVisible);
    EXPECT_EQ(f.widget.tableView()->selectionModel()->selectedRows().first().row(), 3);
    // A new field starts without a name, which validate reports until one is entered.
    EXPECT_EQ(f.widget.validate(), QStringLiteral("Please provide a name for all fields."));

    // Removing the standard "Width" (now row 0) offers it again.
    f.widget.tableView()->selectRow(0);
    QTest::mouseClick(f.widget.removeButton(), Qt::LeftButton);
    EXPECT_EQ(f.model().rowCount(), 3);
    EXPECT_EQ(f.model().availableStandardIds(), (std::set<int32_t> { 2, 3, 4 }));
}

TEST(FieldSettingsWidget, NameComboPicksStandardFieldsExactly)
{
    Fixture f;
    const int row = f.model().addField();
    auto* combo = qobject_cast<QComboBox*>(f.edit(row, 0));
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->isEditable());
    EXPECT_EQ(combo->insertPolicy(), QComboBox::NoInsert);
    // Only the free standard fields are offered; "Name" and "Width" are already in the list.
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Colour"));
    EXPECT_EQ(combo->itemText(1), QStringLiteral("Supplier"));
    // Typed with another letter case: stays a user field.
    combo->setEditText(QStringLiteral(" supplier "));
    f.commit(combo, row, 0);
    EXPECT_EQ(f.model().fields()[3].fieldId, 1000);
    // The spaces around the typed text are removed, but its letter case is kept.
    EXPECT_EQ(f.model().fields()[3].name, "supplier");
    // Exactly the display name: becomes that standard field with its type and flags.
    combo = qobject_cast<QComboBox*>(f.edit(row, 0));
    ASSERT_NE(combo, nullptr);
    combo->setEditText(QStringLiteral("Colour"));
    f.commit(combo, row, 0);
    const PropertyInfo& picked = f.model().fields()[3];
    EXPECT_EQ(picked.fieldId, 3);
    EXPECT_EQ(picked.type, 14);
    // The fixture defines "Colour" as not mandatory, so the flag comes from the type and not from
    // the standard definition. The check box is disabled to match.
    EXPECT_TRUE(picked.isMandatory); // a colour is always mandatory
    EXPECT_FALSE(f.model().flags(f.at(row, 2)) & Qt::ItemIsEnabled);
    EXPECT_EQ(f.model().availableStandardIds(), (std::set<int32_t> { 4 }));
    // A typed name again: user field 1000, and the standard id is offered again.
    EXPECT_TRUE(f.model().setData(f.at(row, 0), QVariant(QStringLiteral("Thickness"))));
    // Choosing the standard field had freed the number 1000, so the field gets it again.
    EXPECT_EQ(f.model().fields()[3].fieldId, 1000);
    EXPECT_EQ(f.model().availableStandardIds(), (std::set<int32_t> { 3, 4 }));
}

TEST(FieldSettingsWidget, TypeComboOffersSeventeenCodesAndColourMakesMandatory)
{
    Tqn::ValueFormatter::setCurrent(Tqn::ValueFormatter(0, 0, "EUR"));
    Fixture f;
    const int row = f.model().addField();
    auto* combo = qobject_cast<QComboBox*>(f.edit(row, 1));
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 17);
    // Codes 4 and 17 are absent from the choice. Each item carries its code as data and shows the
    // type's name, so the two are checked separately.
    const int order[] = { 3, 18, 5, 6, 7, 14, 0, 1, 2, 8, 9, 10, 11, 15, 12, 16, 13 };
    for (int i = 0; i < 17; ++i) {
        EXPECT_EQ(combo->itemData(i).toInt(), order[i]);
        EXPECT_EQ(combo->itemText(i), Tqn::propertyTypeName(order[i]));
    }
    EXPECT_EQ(combo->currentData().toInt(), 3); // the cell's type is current
    combo->setCurrentIndex(combo->findData(14));
    f.commit(combo, row, 1);
    EXPECT_EQ(f.model().fields()[static_cast<size_t>(row)].type, 14);
    EXPECT_TRUE(f.model().fields()[static_cast<size_t>(row)].isMandatory);
    EXPECT_TRUE(Tqn::propertyTypeName(20).isNull());
    // Check boxes by role; other roles and columns refuse.
    EXPECT_TRUE(f.model().setData(f.at(0, 3), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_FALSE(f.model().fields()[0].isVisible);
    EXPECT_FALSE(f.model().setData(f.at(0, 2), QVariant(true), Qt::EditRole));
    EXPECT_FALSE(f.model().setData(f.at(0, 0), QVariant(1), Qt::DisplayRole));
}

TEST(FieldSettingsWidget, EditingSwitchedOff)
{
    Fixture f;
    f.widget.setEditable(false);
    // Row 1 is in the middle and not fixed, so the move and remove buttons would be enabled for it
    // if editing were on.
    f.widget.tableView()->selectRow(1);
    for (QPushButton* b :
        { f.widget.moveUpButton(), f.widget.moveDownButton(), f.widget.addButton(), f.widget.removeButton() }) {
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    }
    for (int row = 0; row < f.model().rowCount(); ++row) {
        for (int column = 0; column < 4; ++column) {
            EXPECT_FALSE(f.model().flags(f.at(row, column)) & Qt::ItemIsEditable);
            // Qt toggles a check box in a cell by its enabled flag and not by the editable flag,
            // so these two columns must lose both.
            if (column >= 2) {
                EXPECT_FALSE(f.model().flags(f.at(row, column)) & Qt::ItemIsEnabled);
            }
        }
    }
}

} // namespace field_settings_widget_test
} // namespace
