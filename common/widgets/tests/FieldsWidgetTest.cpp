/*
 * Tests a form that shows typed property values, and an item delegate that edits such values in a
 * table. The form tests add fields with addField and then inspect rows(), the grid layout or the
 * outcome of validate. The delegate tests open editors on a real PropertyTableModel over a
 * temporary SQLite database and check what arrives in the model. Both fixtures first set the
 * current ValueFormatter, because units, date formats and rounding depend on it. Numeric type
 * codes tie everything together: info builds a field from one, and sample supplies a matching
 * value.
 */
#include "WidgetsTestSupport.h"

#include "base/text/ValueFormatter.h"
#include "widgets/db/PropertyTable.h"
#include "widgets/editors/ColorCombo.h"
#include "widgets/editors/DateTimeEdit.h"
#include "widgets/forms/FieldsWidget.h"
#include "widgets/models/PropertyTableModel.h"

#include <QtCore/QTimeZone>
#include <QtGui/QColor>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableView>

#include <gtest/gtest.h>

namespace {
namespace fields_widget_test {

using WidgetsTest::qpath;

Tqn::PropertyInfo info(int32_t id, int type, bool mandatory = false, bool editable = true)
{
    Tqn::PropertyInfo f;
    f.fieldId = id;
    f.type = type;
    f.isMandatory = mandatory;
    f.isEditable = editable;
    // The form tests pass their captions to addField separately, so a message that names 'Edge'
    // shows that the caption is used and not this name.
    f.name = "F" + std::to_string(id);
    return f;
}

// A sample value of every type code, in the variant forms of the property conversions.
QVariant sample(int type)
{
    // Codes without a case of their own are treated as floating-point numbers. The round-trip test
    // relies on this: it applies its tolerance to every sample whose variant holds a double.
    switch (type) {
    case 0:
        return QVariant(true);
    case 1:
        return QVariant(qlonglong(42));
    case 3:
        return QVariant(QStringLiteral("Granite"));
    case 4:
        return QVariant(QByteArray("raw"));
    case 5:
        return QVariant(QDate(2024, 2, 29));
    case 6:
        return QVariant(QTime(13, 5, 9));
    case 7:
        return QVariant(QDateTime(QDate(2024, 2, 29), QTime(13, 5, 9), QTimeZone::utc()));
    case 14:
        return QVariant(QColor(255, 0, 0));
    case 17:
        return QVariant(qlonglong(3));
    case 18:
        return QVariant(QStringLiteral("line one\nline two"));
    case 12:
    case 16:
        return QVariant(2.5e6); // large enough for square metres
    default:
        return QVariant(12.5);
    }
}

struct FormFixture {
    // The tests never read the fixture object again, but it must be created before the form, since
    // values are formatted as they are added.
    FormFixture() { Tqn::ValueFormatter::setCurrent(Tqn::ValueFormatter(0, 0, "EUR")); }
};

// Every code 0..19 in both modes: data and image add no row, the rest round-trip.
TEST(FieldsWidget, EveryTypeInBothModes)
{
    FormFixture fixture;
    for (bool editable : { true, false }) {
        Tqn::FieldsWidget form;
        // Must be set before the fields are added, because it decides whether addField builds an
        // editor or a display widget.
        form.editable = editable;
        form.layoutRows(true);
        for (int type = 0; type < 20; ++type) {
            form.addField(info(100 + type, type), QStringLiteral("T%1").arg(type), QStringLiteral(":"), sample(type));
        }
        // Codes 0 to 19 are twenty, less 4 and 17, which get no row.
        ASSERT_EQ(form.rows().size(), 18u) << editable;
        for (const auto& row : form.rows()) {
            const int type = row.info->type;
            SCOPED_TRACE(testing::Message() << "type " << type << " editable " << editable);
            EXPECT_NE(type, 4);
            EXPECT_NE(type, 17);
            EXPECT_EQ(row.caption->text(), QStringLiteral("T%1:").arg(type));
            if (!editable) {
                // A yes/no value is shown as a disabled check box; the other types become labels
                // when the form is read-only.
                if (type == 0) {
                    EXPECT_FALSE(row.widget->isEnabled());
                }
                else {
                    EXPECT_NE(qobject_cast<QLabel*>(row.widget), nullptr);
                }
                continue;
            }
            QVariant read;
            QString format;
            ASSERT_EQ(Tqn::readFieldEditor(type, row.widget, read, format), Tqn::FieldReadStatus::Ok);
            // Date-times, colours and whole numbers are compared as typed values, so an equal
            // value held in another variant form passes too.
            if (type == 7) {
                EXPECT_EQ(read.toDateTime(), sample(type).toDateTime());
            }
            else if (type == 14) {
                EXPECT_EQ(read.value<QColor>(), QColor(255, 0, 0));
            }
            else if (type == 1) {
                EXPECT_EQ(read.toLongLong(), 42);
            }
            else if (sample(type).typeId() == QMetaType::Double) {
                // Shown rounded to the type's last digit.
                EXPECT_NEAR(
                    read.toDouble(), sample(type).toDouble(), 2.0 * Tqn::ValueFormatter::current().step(type) + 1e-9);
            }
            else {
                EXPECT_EQ(read, sample(type));
            }
        }
        QString message;
        // The read-only form also returns a value for each of its 18 rows, although it holds no
        // editors to read from.
        EXPECT_EQ(form.validate(message, false).size(), editable ? 18 : 18);
        EXPECT_TRUE(message.isEmpty());
    }
}

TEST(FieldsWidget, ReadOnlyDisplaysAndUnits)
{
    FormFixture fixture;
    Tqn::FieldsWidget form;
    form.addField(info(1, 11), QStringLiteral("Length"), QStringLiteral(":"), QVariant(12.5));
    form.addField(info(2, 14), QStringLiteral("Colour"), QStringLiteral(":"), QVariant());
    form.addField(info(3, 0), QStringLiteral("Polished"), QStringLiteral(":"), QVariant());
    auto* length = qobject_cast<QLabel*>(form.rows()[0].widget);
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(length->text(), QStringLiteral("12.5 mm"));
    // The unit is part of the label's text here, so the label also takes up the column that holds
    // a separate unit label in edit mode.
    EXPECT_TRUE(form.rows()[0].spansUnitColumn);
    const QImage swatch = qobject_cast<QLabel*>(form.rows()[1].widget)->pixmap().toImage();
    EXPECT_EQ(swatch.size(), QSize(16, 16));
    // A colour field without a value is drawn as black.
    EXPECT_EQ(QColor(swatch.pixel(8, 8)), QColor(Qt::black));
    auto* box = qobject_cast<QCheckBox*>(form.rows()[2].widget);
    // A yes/no field without a value uses the third state of the box, which keeps it apart from
    // false.
    EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
    form.setFieldValue(1, QVariant(7.0));
    // The label fetched before the change shows the new value, so setFieldValue updates the
    // existing widget and does not replace it.
    EXPECT_EQ(length->text(), QStringLiteral("7.0 mm"));
    form.setFieldValue(3, QVariant(true));
    EXPECT_EQ(box->checkState(), Qt::Checked);
    form.setFieldValue(999, QVariant(1.0)); // unknown: nothing happens
}

TEST(FieldsWidget, EditorsHaveUnitLabelsAndSpanWhereTheTableSays)
{
    FormFixture fixture;
    Tqn::FieldsWidget form;
    form.editable = true;
    form.addField(info(1, 11), QStringLiteral("Length"), QStringLiteral(":"), QVariant(12.5));
    form.addField(info(2, 3), QStringLiteral("Name"), QStringLiteral(":"), QVariant());
    form.addField(info(3, 18), QStringLiteral("Notes"), QStringLiteral(":"), QVariant());
    form.addField(info(4, 1), QStringLiteral("Count"), QStringLiteral(":"), QVariant());
    const auto& rows = form.rows();
    ASSERT_NE(rows[0].unitLabel, nullptr);
    EXPECT_EQ(rows[0].unitLabel->text(), QStringLiteral("mm"));
    // The editor holds the bare number, since the unit has a label of its own beside it.
    EXPECT_EQ(qobject_cast<QLineEdit*>(rows[0].widget)->text(), QStringLiteral("12.5"));
    EXPECT_GE(rows[0].widget->minimumWidth(), 120);
    EXPECT_TRUE(rows[1].spansUnitColumn);
    EXPECT_TRUE(rows[2].spansUnitColumn);
    EXPECT_FALSE(rows[3].spansUnitColumn);
    // A whole number has no unit, so there is no label, yet its editor does not widen into the
    // free column as the text editors do.
    EXPECT_EQ(rows[3].unitLabel, nullptr);
    // The multiline editor is tall: its caption sits at the top.
    EXPECT_EQ(rows[2].caption->alignment(), Qt::AlignTop | Qt::AlignLeft);
    int rowSpan = 0, colSpan = 0, r = 0, c = 0;
    form.gridLayout()->getItemPosition(form.gridLayout()->indexOf(rows[1].widget), &r, &c, &rowSpan, &colSpan);
    // The two columns are the editor's own and the one for unit labels.
    EXPECT_EQ(colSpan, 2);
    // Editing emits the field id.
    QSignalSpy edited(&form, &Tqn::FieldsWidget::valueEdited);
    QTest::keyClicks(rows[3].widget, QStringLiteral("9"));
    // One typed digit gives one signal, and its argument is the field id 4, not the row index 3.
    ASSERT_EQ(edited.count(), 1);
    EXPECT_EQ(edited.at(0).at(0).toInt(), 4);
}

// One text typed into the field 'Edge', with the long message that validate gives for the form and
// the short one that validateFieldValue gives for this field alone. An empty message stands for a
// text that is accepted.
struct MessageRow {
    const char* name;
    int type;
    bool mandatory;
    const char* typed;
    const char* message; // of validate; empty: passes
    const char* shortMessage; // of validateFieldValue
};

void PrintTo(const MessageRow& row, std::ostream* os)
{
    *os << row.name;
}

class FieldsValidation : public testing::TestWithParam<MessageRow> { };

// Each row: the failing field comes second, after a valid one; the form stops there.
TEST_P(FieldsValidation, FirstFailingFieldNamesItsMessage)
{
    FormFixture fixture;
    const MessageRow& row = GetParam();
    Tqn::FieldsWidget form;
    form.editable = true;
    form.addField(info(1, 2), QStringLiteral("Ok"), QStringLiteral(":"), QVariant(1.0));
    form.addField(info(2, row.type, row.mandatory), QStringLiteral("Edge"), QStringLiteral(":"), QVariant());
    // A required field left empty behind the tested one. When the typed text is accepted,
    // validation must go on and fail here, which proves that 'Edge' passed. Its caption suffix
    // ":*" must not show up in the message.
    form.addField(info(3, 3, true), QStringLiteral("Later"), QStringLiteral(":*"), QVariant());
    auto* line = qobject_cast<QLineEdit*>(form.rows()[1].widget);
    ASSERT_NE(line, nullptr);
    line->setText(QString::fromUtf8(row.typed));
    QString message;
    const QMap<int, QVariant> values = form.validate(message, true);
    // Tests the first character, so an empty string selects the branch for accepted texts.
    if (*row.message) {
        EXPECT_EQ(message.toStdString(), row.message);
        // After a failure no values are returned, not even that of the valid first field.
        EXPECT_TRUE(values.isEmpty());
    }
    else {
        EXPECT_EQ(message.toStdString(), "The field 'Later' is required.");
    }
    QString shortMessage;
    (void)form.validateFieldValue(2, shortMessage);
    EXPECT_EQ(shortMessage.toStdString(), row.shortMessage);
}

// The same text "-5" is refused for a length (11) and accepted for a plain decimal (2). In the
// last row two spaces count as empty, so the required text is reported as missing.
INSTANTIATE_TEST_SUITE_P(Rows, FieldsValidation,
    testing::Values(
        MessageRow { "NotANumber", 2, false, "12x", "The field 'Edge' must be a number.", "Enter a number." },
        MessageRow { "NegativeLength", 11, false, "-5", "The field 'Edge' must be > 0.", "Enter a number > 0." },
        MessageRow { "ZeroLengthPasses", 11, false, "0", "", "" },
        MessageRow { "NegativeDecimalPasses", 2, false, "-5", "", "" },
        MessageRow { "TimeFormat", 6, false, "25:99", "The field 'Edge' must have the format 'HH:mm:ss'.",
            "Enter a value in the format 'HH:mm:ss'." },
        MessageRow { "RequiredText", 3, true, "  ", "The field 'Edge' is required.", "Enter a value." }),
    [](const auto& row_info) { return std::string(row_info.param.name); });

TEST(FieldsWidget, NonMandatoryEmptyFieldGivesAnInvalidValue)
{
    FormFixture fixture;
    Tqn::FieldsWidget form;
    form.editable = true;
    form.addField(info(7, 3), QStringLiteral("Name"), QStringLiteral(":"), QVariant());
    form.addField(info(8, 0), QStringLiteral("Flag"), QStringLiteral(":"), QVariant());
    QString message;
    const QMap<int, QVariant> values = form.validate(message, false);
    // The key has to be checked by itself, because reading an absent key from a const map also
    // gives an invalid value.
    ASSERT_TRUE(values.contains(7));
    EXPECT_FALSE(values[7].isValid());
    // A partially checked box reads false.
    EXPECT_EQ(values[8], QVariant(false));
    // The message stays null when validation succeeds.
    EXPECT_TRUE(message.isNull());
}

TEST(FieldsWidget, CaptionsAboveAndRowsAddedAfterLayout)
{
    FormFixture fixture;
    Tqn::FieldsWidget form;
    form.editable = true;
    form.captionsAbove = true;
    form.layoutRows(true);
    for (int i = 0; i < 3; ++i) {
        form.addField(info(i + 1, 2), QStringLiteral("N%1").arg(i), QStringLiteral(":"), QVariant(1.0));
    }
    QGridLayout* grid = form.gridLayout();
    // Each field takes two grid rows when captions are above: the caption of field i is in row 2i
    // and its editor in row 2i + 1, so the third field uses rows 4 and 5.
    EXPECT_EQ(grid->rowCount(), 6);
    // Column 0 serves as an indent: the caption spans all three columns, while the editor starts
    // in column 1.
    EXPECT_EQ(grid->columnMinimumWidth(0), 14);
    EXPECT_EQ(grid->count(), 6); // each widget once: rows were added one by one
    int r = 0, c = 0, rs = 0, cs = 0;
    grid->getItemPosition(grid->indexOf(form.rows()[2].caption), &r, &c, &rs, &cs);
    EXPECT_EQ(r, 4);
    EXPECT_EQ(cs, 3);
    grid->getItemPosition(grid->indexOf(form.rows()[2].widget), &r, &c, &rs, &cs);
    EXPECT_EQ(r, 5);
    EXPECT_EQ(c, 1);
    form.truncate(1);
    EXPECT_EQ(form.rows().size(), 1u);
    // One caption and one editor remain. The layout is fetched again and not read through grid, so
    // the check also holds if truncate builds a new one.
    EXPECT_EQ(form.gridLayout()->count(), 2);
}

// The delegate on a real property table model.
struct TableFixture {
    TableFixture()
    {
        Tqn::ValueFormatter::setCurrent(Tqn::ValueFormatter(0, 0, "EUR"));
        // Table columns 0 to 4 hold field ids 1 to 5. The tests open no editor in the last one;
        // they move the current cell there to leave another cell.
        table.setFields({ info(1, 5), info(2, 7), info(3, 14), info(4, 18), info(5, 2) });
        // The record has nothing but its id, so every cell starts empty. It is inserted before the
        // model is created, so that the model finds a row 0.
        table.insertRecord({ { QStringLiteral("id"), QVariant(QByteArray("r0")) } });
        std::vector<Tqn::PropertyTableModel::Column> columns;
        for (const auto& f : table.fields())
            columns.emplace_back(f);
        model = std::make_unique<Tqn::PropertyTableModel>(*connection, QStringLiteral("items"), std::move(columns));
        view.setModel(model.get());
        view.setItemDelegate(&delegate);
        view.resize(800, 300);
        view.show();
    }
    QWidget* openEditor(int column)
    {
        const QModelIndex index = model->index(0, column);
        view.setCurrentIndex(index);
        view.edit(index);
        // Null means that no editor is open for the cell; the tests use the same call to see
        // whether an edit has ended.
        return view.indexWidget(index);
    }
    QVariant stored(int column) const { return model->value(model->index(0, column)); }

    // The order of these members matters. They are destroyed from the bottom up, so the view goes
    // before the delegate and model it uses, the model and table before the connection, and the
    // connection before the folder with its file.
    TqnTest::TempDir dir;
    std::unique_ptr<Tqn::SqlConnection> connection = Tqn::openSqliteDatabase(qpath(dir.file("d.db")));
    Tqn::PropertyTable table { *connection, QStringLiteral("items"), QStringLiteral("fields") };
    std::unique_ptr<Tqn::PropertyTableModel> model;
    Tqn::PropertyTableItemDelegate delegate;
    QTableView view;
};

TEST(PropertyTableItemDelegate, DateCommitsAtOnceDateTimeAtTheEnd)
{
    TableFixture f;
    auto* date = dynamic_cast<Tqn::DateTimeEdit*>(f.openEditor(0));
    ASSERT_NE(date, nullptr);
    ASSERT_NE(date->calendar(), nullptr); // the popup opened
    date->popupDateSelected(QDate(2023, 6, 1));
    // Picking a day completes a plain date, so the value is stored and the editor closes at once.
    // For a date-time the time may still be edited, so a pick there leaves the cell unchanged
    // until the edit ends.
    EXPECT_EQ(f.stored(0).toDate(), QDate(2023, 6, 1));
    EXPECT_EQ(f.view.indexWidget(f.model->index(0, 0)), nullptr);

    auto* dateTime = dynamic_cast<Tqn::DateTimeEdit*>(f.openEditor(1));
    ASSERT_NE(dateTime, nullptr);
    dateTime->popupDateSelected(QDate(2023, 6, 2));
    EXPECT_FALSE(f.stored(1).isValid()); // chosen, not yet committed
    f.view.setCurrentIndex(f.model->index(0, 4)); // the view ends the edit
    // The editor may go away only once events have been processed, so this polls for up to two
    // seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.view.indexWidget(f.model->index(0, 1)) == nullptr; }, 2000));
    EXPECT_EQ(f.stored(1).toDateTime().date(), QDate(2023, 6, 2));

    // Clearing the date text empties the cell.
    auto* again = dynamic_cast<Tqn::DateTimeEdit*>(f.openEditor(0));
    ASSERT_NE(again, nullptr);
    // Opening the editor also opens the calendar, which has to be closed before the text line is
    // used.
    again->comboBox()->hidePopup();
    again->comboBox()->lineEdit()->clear();
    // Calls the delegate directly, so the check does not depend on how the view ends an edit.
    f.delegate.setModelData(again, f.model.get(), f.model->index(0, 0));
    EXPECT_FALSE(f.stored(0).isValid());
}

TEST(PropertyTableItemDelegate, ColourAndMultilineEditors)
{
    TableFixture f;
    auto* combo = qobject_cast<Tqn::ColorCombo*>(f.openEditor(2));
    ASSERT_NE(combo, nullptr);
    EXPECT_FALSE(combo->hasFrame());
    EXPECT_EQ(combo->color(), QColor(Qt::black));
    combo->setColor(QColor(0, 128, 0));
    // setColor changes the combo alone; activated is the signal for a user's choice, and it is
    // what makes the delegate store the colour.
    emit combo->activated();
    EXPECT_EQ(f.stored(2).value<QColor>(), QColor(0, 128, 0));

    struct KeyRow {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool commits;
    };
    // Control must be the only modifier for the key to commit: adding Shift or the keypad flag is
    // enough to keep the editor open, and plain Return is left to the text itself.
    const KeyRow keys[] = { { Qt::Key_Return, Qt::NoModifier, false },
        { Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier, false },
        { Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, false },
        { Qt::Key_Enter, Qt::ControlModifier, true }, { Qt::Key_Return, Qt::ControlModifier, true } };
    for (const KeyRow& k : keys) {
        auto* edit = dynamic_cast<Tqn::TextEdit*>(f.openEditor(3));
        ASSERT_NE(edit, nullptr);
        edit->setPlainText(QStringLiteral("  a\r\nb  "));
        QTest::keyClick(edit, k.key, k.modifiers);
        const bool closed = f.view.indexWidget(f.model->index(0, 3)) == nullptr;
        EXPECT_EQ(closed, k.commits) << int(k.key) << " " << int(k.modifiers);
        if (k.commits) {
            // The stored text has lost its outer spaces, and its line break has become a single
            // newline.
            EXPECT_EQ(f.stored(3).toString(), QStringLiteral("a\nb"));
            // Empties the cell again, so the next committing key cannot pass on the value stored
            // by this one.
            f.model->setData(f.model->index(0, 3), QVariant(), Qt::EditRole);
        }
        else {
            // The editor is still open after a key that does not commit. It is closed and the
            // current cell moved away, so that the next round opens a new editor.
            f.view.closePersistentEditor(f.model->index(0, 3));
            f.view.setCurrentIndex(f.model->index(0, 4));
        }
    }
}

} // namespace fields_widget_test
} // namespace
