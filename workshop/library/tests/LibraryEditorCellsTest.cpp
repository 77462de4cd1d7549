// The style and tool delegates on the cells of a real library's tables: what they read is
// the stored value of the cell, what they write goes back through the table model.

#include "LibraryTestSupport.h"

#include "testsupport/ModalAnswer.h"
#include "widgets/editors/ValueEdit.h"
#include "widgets/models/PropertyTableModel.h"
#include "workshop/library/CuttingToolWidget.h"
#include "workshop/library/EditProfileStyleDialog.h"
#include "workshop/library/LibraryModule.h"
#include "workshop/library/LibrarySettings.h"
#include "workshop/library/ProfileStyleComboBox.h"

#include <QtGui/QKeyEvent>
#include <QtTest/QSignalSpy>

#include <algorithm>
#include <memory>
#include <vector>

namespace {
namespace library_editor_cells_test {

using namespace LibraryModule;
using LibraryTest::named;
using LibraryTest::qpath;

// Opens a real library per test, so that the delegates are tested on stored values. The formatter
// scope is a member and is thus in place before SetUp and through the whole test.
class LibraryEditorCells : public ::testing::Test {
protected:
    const Tqn::ValueFormatterScope m_euros { Tqn::ValueFormatter(0, 0, "EUR") };
    void SetUp() override
    {
        Settings(QString()).remove(QString());
        setSelectedCatalogId(CatalogSelection::WholeLibrary);
        Module::create(qpath(dir.file("Library")));
        db = Module::instance().database();
        ASSERT_TRUE(db);
    }
    void TearDown() override
    {
        // The fixture's share of the database is released before the module goes, so it does not
        // keep the library open past the module.
        db.reset();
        Module::destroy();
    }

    // A model over one field of the table, with the item in its only row.
    std::unique_ptr<Tqn::PropertyTableModel> modelOf(LibraryTable& table, int32_t fieldId)
    {
        // The column is taken from the table's own field list. A field the table lacks leaves the
        // list empty, which the check below reports.
        std::vector<Tqn::PropertyColumn> columns;
        for (const auto& field : table.fields())
            if (field.fieldId == fieldId)
                columns.emplace_back(field);
        // A fatal assertion needs a void function, and this one returns the model, so the check is
        // an expectation.
        EXPECT_EQ(columns.size(), 1u);
        auto model = std::make_unique<Tqn::PropertyTableModel>(table.connection(), table.tableName(), columns);
        // The model has no rows to offer until it has been told to read the table.
        model->select();
        return model;
    }

    std::shared_ptr<LibraryDatabase> db;
    TqnTest::TempDir dir;
};

TEST_F(LibraryEditorCells, StyleDelegateReadsAndWritesTheProfilesStyleColumn)
{
    std::vector<Tqn::PropertyInfo> fields = db->profiles().fields();
    // The style field is added only when the profiles lack it, so the test does not depend on the
    // fields a new library starts with.
    const bool hasStyle = std::any_of(
        fields.begin(), fields.end(), [](const Tqn::PropertyInfo& f) { return f.fieldId == FieldId::Style; });
    if (!hasStyle) {
        Tqn::PropertyInfo style;
        style.fieldId = FieldId::Style;
        style.type = Tqn::PropertyType::Data;
        fields.push_back(style);
        ASSERT_TRUE(db->profiles().setFields(fields));
    }
    Tqn::RecordValues values = named(QStringLiteral("Bullnose"));
    // Styles are stored as bytes. This one has number 3 and the pattern 4, 4; the editor is
    // expected to show it at index 2, one below its number.
    values.insert(Tqn::PropertyTable::columnNameOfId(FieldId::Style),
        Tqn::profileStyleToBytes(Tqn::ProfileStyle { 3, { 4.0, 4.0 } }));
    const Tqn::LibraryId id = db->profiles().insertItem(values);
    ASSERT_GT(id.item, 0);
    auto model = modelOf(db->profiles(), FieldId::Style);
    ASSERT_EQ(model->rowCount(), 1);
    const QModelIndex cell = model->index(0, 0);

    ProfileStyleItemDelegate delegate;
    QWidget parent;
    // The editor is a child of the local widget and is deleted with it.
    auto* editor = qobject_cast<ProfileStyleComboBox*>(delegate.createEditor(&parent, {}, cell));
    delegate.setEditorData(editor, cell);
    editor->hidePopup();
    EXPECT_EQ(editor->currentIndex(), 2);

    // Does the part of a view: when the delegate announces an edit, the value is written to the
    // model. Without this connection the change would stay in the editor.
    QObject::connect(&delegate, &QAbstractItemDelegate::commitData, &delegate,
        [&](QWidget* w) { delegate.setModelData(w, model.get(), cell); });
    // Prepared before the entry is activated, because that opens the dialog and blocks until it is
    // closed.
    TqnTest::whenModal<EditProfileStyleDialog>([](EditProfileStyleDialog* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("dashPatternEdit"))->setText(QStringLiteral("1, 2"));
        dialog->on_okButton_clicked();
    });
    editor->setCurrentIndex(5);
    // Setting the index from code does not emit activated(), which Qt keeps for choices made by
    // the user, so the signal is emitted by hand.
    emit editor->activated(5);
    // Reads from the table by id and not from the model, which shows that the edit reached the
    // database.
    const Tqn::ProfileStyle stored
        = Tqn::profileStyleFromBytes(db->profiles().value(id.toByteArray(), FieldId::Style).toByteArray());
    // The pattern has changed from 4, 4 to 1, 2 while the number 3 is kept.
    EXPECT_TRUE(stored == (Tqn::ProfileStyle { 3, { 1.0, 2.0 } }));
}

TEST_F(LibraryEditorCells, ToolDelegateShowsAndEditsTheToolColumn)
{
    Tqn::RecordValues values = named(QStringLiteral("Router 10"));
    // The starting tool is a mill of 5, so that the later 6 can only come from the dialog.
    values.insert(
        Tqn::PropertyTable::columnNameOfId(FieldId::Tool), Tqn::cuttingToolToBytes(Tqn::CuttingTool::mill(5)));
    const Tqn::LibraryId id = db->cuttingOperations().insertItem(values);
    ASSERT_GT(id.item, 0);
    auto model = modelOf(db->cuttingOperations(), FieldId::Tool);
    ASSERT_EQ(model->rowCount(), 1);
    const QModelIndex cell = model->index(0, 0);
    ASSERT_TRUE(model->flags(cell) & Qt::ItemIsEditable);

    QWidget view;
    // Declared after its parent widget, so it is destroyed first and the parent does not try to
    // delete an object on the stack.
    CuttingToolItemDelegate delegate(&view);
    QStyleOptionViewItem option;
    delegate.initStyleOption(&option, cell);
    // The cell holds bytes, and the delegate has to turn them into the readable text of the tool.
    EXPECT_EQ(option.text, CuttingToolItemDelegate::toolText(Tqn::CuttingTool::mill(5)));

    TqnTest::whenModal<EditCuttingToolDialog>([](EditCuttingToolDialog* dialog) {
        auto* e = dialog->findChild<Tqn::ValueEdit*>(QStringLiteral("millRadiusEdit"));
        e->setText(QStringLiteral("6"));
        // Setting text from code does not count as typing, so the handler for typed text is called
        // directly; the dialog would otherwise not learn of the new radius.
        e->onTextEdited(e->text());
        dialog->onOkButtonClicked();
    });
    // F2 goes to the delegate as an event of the cell. It opens a modal dialog, not an editor
    // inside the cell, and the true result says that the key was used.
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    EXPECT_TRUE(delegate.editorEvent(&f2, model.get(), option, cell));
    const Tqn::CuttingTool stored
        = Tqn::cuttingToolFromBytes(db->cuttingOperations().value(id.toByteArray(), FieldId::Tool).toByteArray());
    EXPECT_TRUE(Tqn::sameTool(stored, Tqn::CuttingTool::mill(6)));
}

} // namespace library_editor_cells_test
} // namespace
