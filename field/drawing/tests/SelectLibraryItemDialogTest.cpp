/*
 * Writes small SQLite library files and runs the library item dialog on them, checking its pages,
 * side panels, filters, titles and pictures and the id it returns. makeLibrary fills a file,
 * closes it and opens it again as a Library, which goes to the dialog directly or, for the static
 * select methods, through the active library. Those methods block in a modal loop, so the answer
 * is queued before the call. Settings, message hook and active library belong to the whole process
 * and are reset by guard objects or a closing call. The last tests cover the line style delegate
 * and the decoding of pictures.
 */
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QTimer>
#include <QtCore/QTranslator>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QStandardItemModel>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTableView>

#include "base/text/ValueFormatter.h"
#include "drawing/SelectLibraryItemDialog.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "library/FieldKeys.h"
#include "library/Library.h"
#include "sketch/CompositeCurve2D.h"
#include "sketch/ProfileStyle.h"
#include "sketch/ShapeBytes.h"
#include "sketch/Sketch.h"
#include "sketch/SketchContour.h"
#include "testsupport/ModalAnswer.h"
#include "testsupport/TestSupport.h"
#include "widgets/db/DatabaseInfoTable.h"
#include "widgets/db/ImageTable.h"
#include "widgets/db/PropertyTable.h"
#include "widgets/db/SqlConnection.h"
#include "widgets/db/SqlStatements.h"
#include "widgets/filters/Filter.h"
#include "widgets/filters/FilterItemContentsWidget.h"
#include "widgets/forms/FieldsWidget.h"

namespace {
namespace select_library_item_dialog_test {

using namespace FieldDrawing;

namespace PT = Tqn::PropertyType;
using FieldDrawing::SelectLibraryItemDialog;
using Tqn::LibraryTableKind;

// Answers a message box with Ok and keeps its title and text at the same index of two lists. The
// hook holds this object's address until the destructor removes it, so the object must not be
// copied and has to live as long as boxes may come up.
class Messages {
public:
    Messages()
    {
        Kit::MsgBox::setExecHook([this](Kit::MsgBox& box) {
            titles << box.windowTitle();
            texts << box.textLabel->text();
            return int(Kit::MsgBox::Ok);
        });
    }
    ~Messages() { Kit::MsgBox::setExecHook({}); }
    Messages(const Messages&) = delete;
    Messages& operator=(const Messages&) = delete;
    QStringList titles;
    QStringList texts;
};

// The settings this dialog reads, cleared for one test and afterwards.
class CleanSettings {
public:
    // Cleared on both sides: a test neither sees values left by an earlier one nor leaves its own
    // behind.
    CleanSettings() { clear(); }
    ~CleanSettings() { clear(); }
    CleanSettings(const CleanSettings&) = delete;
    CleanSettings& operator=(const CleanSettings&) = delete;

private:
    static void clear()
    {
        QSettings s;
        // Takes the whole group with it, such as the stored view mode of a table and showDetails.
        // The two keys after it are removed by name.
        s.remove(QLatin1String(Field::Keys::kSelectLibraryItemDialog));
        s.remove(QLatin1String(Field::Keys::kShowAllLibraryFields));
        s.remove(QLatin1String(Field::Keys::kShowExampleLibraryMessage));
    }
};

// A full 20-byte id. Ids made here share the library part and differ in the item number, so
// itemId(5) reads back as item 5.
QByteArray itemId(int item)
{
    Tqn::LibraryId id;
    id.library.fill(7);
    id.item = item;
    return id.toByteArray();
}

// Encodes in memory; the buffer writes straight into the byte array that is returned.
QByteArray pngOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A PNG whose header claims 60000 x 60000 pixels, with no image data behind it.
QByteArray forgedHugePng()
{
    QByteArray bytes = pngOf(QImage(1, 1, QImage::Format_ARGB32));
    // IHDR's width and height follow the 8-byte signature, the chunk length and the type.
    const char size[4] = { 0, 0, char(0xEA), char(0x60) };
    // The four bytes are 60000 with the high byte first, 0x0000EA60. The width starts at 8 + 4 + 4
    // = 16 and the height right after it at 20.
    bytes.replace(16, 4, size, 4);
    bytes.replace(20, 4, size, 4);
    return bytes;
}

// One kind of item in a library takes two database tables: one with the records and one that
// describes their fields.
struct Table {
    const char* records;
    const char* fields;
    std::vector<Tqn::PropertyInfo> infos;
    std::vector<Tqn::RecordValues> rows;
};

// A library file with the tables given, optionally marked as a sample, and with two
// pictures: 1 a small one, 2 a forged huge one.
std::shared_ptr<Tqn::Library> makeLibrary(
    const std::filesystem::path& file, const std::vector<Table>& tables, bool sample)
{
    {
        // The inner block closes the connection, so the file is complete before Library opens it
        // below.
        std::unique_ptr<Tqn::SqlConnection> c = Tqn::openSqliteDatabase(QString::fromStdString(file.string()));
        Tqn::DatabaseInfoTable info(*c, QStringLiteral("metaData"), 2, 2);
        info.writeVersions();
        if (sample)
            info.setValue(QStringLiteral("Sample"), "1");
        // Has to come before the two INSERTs, which need the images table in a file that has just
        // been created.
        Tqn::ImageTable images(*c, QStringLiteral("images"), QDir(QStringLiteral(".")));
        QImage small(40, 20, QImage::Format_ARGB32);
        small.fill(Qt::red);
        // The ids are written out because the rows of a test refer to a picture by its number, as
        // in row(itemId(1), "Granite", 1, 51).
        Tqn::execBoundQuery(*c, QStringLiteral("INSERT INTO images (id, originalFileName, imageData) VALUES (?, ?, ?)"),
            1, QStringLiteral("a.png"), QVariant(pngOf(small)));
        Tqn::execBoundQuery(*c, QStringLiteral("INSERT INTO images (id, originalFileName, imageData) VALUES (?, ?, ?)"),
            2, QStringLiteral("b.png"), QVariant(forgedHugePng()));
        for (const Table& t : tables) {
            Tqn::PropertyTable table(*c, QLatin1String(t.records), QLatin1String(t.fields));
            // The fields go first: a record can be inserted only once its columns exist.
            EXPECT_TRUE(table.setFields(t.infos));
            for (const Tqn::RecordValues& row : t.rows)
                EXPECT_TRUE(table.insertRecord(row).isValid());
        }
    }
    return std::make_shared<Tqn::Library>(QString::fromStdString(file.string()), QString(), Tqn::FilterClause {});
}

// The name goes to column _1. A second value is written only when extraField is not 0, so a row
// without one leaves its other columns unset.
Tqn::RecordValues row(const QByteArray& id, const QString& name, QVariant extra = {}, int32_t extraField = 0)
{
    Tqn::RecordValues v;
    v.insert(QStringLiteral("id"), id);
    v.insert(QStringLiteral("_1"), name);
    if (extraField)
        v.insert(Tqn::PropertyTable::columnNameOfId(extraField), extra);
    return v;
}

// Materials: name, image, a shown text (101 "Colour group" as custom 1001) and a hidden text.
Table materials(std::vector<Tqn::RecordValues> rows)
{
    // The ids decide what the dialog makes of a field: 1 is the name, 51 the picture, 1001 and
    // 1002 are custom texts. The flags on 1002 are what keeps it out of filters and details.
    return { "materials", "materialFields",
        { Tqn::PropertyInfo { "", 1, PT::Text }, Tqn::PropertyInfo { "", 51, PT::Image },
            Tqn::PropertyInfo { "Finish", 1001, PT::Text },
            Tqn::PropertyInfo { "Supplier", 1002, PT::Text, false, true, false } },
        std::move(rows) };
}

// Queues an action for the next modal widget. Call it before the blocking call: the timer fires
// inside that call's event loop, when the widget is already active.
void whenModal(std::function<void(QWidget*)> action)
{
    // Fires once, so a test with two modal calls queues two actions. The function is moved into
    // the lambda because the parameter is gone by the time the timer fires.
    QTimer::singleShot(0, [action = std::move(action)] {
        // With no modal widget at that moment the action is dropped and not tried again.
        if (QWidget* modal = QApplication::activeModalWidget())
            action(modal);
    });
}

// Gathers the entries so that number, order and wording are compared in one check.
QStringList comboTexts(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

TEST(SelectLibraryItemDialog, MaterialsOfferImagesAndDetailsAndFallBackFromAStoredShapesMode)
{
    const CleanSettings clean;
    TqnTest::TempDir dir;
    auto library = makeLibrary(dir.file("lib.tqnctlib"),
        { materials(
            { row(itemId(1), QStringLiteral("Granite"), 1, 51), row(itemId(2), QStringLiteral("Marble"), 2, 51) }) },
        false);
    // 1 is the stored number of the shapes mode, which materials do not have; the dialog has to
    // open on Images instead.
    QSettings().setValue(QStringLiteral("SelectLibraryItemDialog/viewMode_materials"), 1);
    SelectLibraryItemDialog dialog(nullptr, library, LibraryTableKind::Materials, QStringLiteral("Pick"), false);
    const auto& f = dialog.form();
    EXPECT_EQ(f.groupBox->title(), QStringLiteral("Pick"));
    EXPECT_EQ(comboTexts(f.viewModeComboBox), (QStringList { "Images", "Details" }));
    EXPECT_EQ(f.viewModeComboBox->currentIndex(), 0);
    EXPECT_EQ(f.stackedWidget->currentIndex(), SelectLibraryItemDialog::kPicturePage);
    // Assert, since the lines below use the model.
    ASSERT_NE(dialog.listModel(), nullptr);
    EXPECT_EQ(dialog.listModel()->rowCount(), 2);
    EXPECT_EQ(dialog.listModel()->pictureField(), 51);
    EXPECT_FALSE(dialog.listModel()->shapeMode());
    // The small picture is drawn; the forged one is refused before any allocation.
    EXPECT_FALSE(dialog.listModel()->picture(itemId(1)).isNull());
    EXPECT_TRUE(dialog.listModel()->picture(itemId(2)).isNull());
    // The library refuses the huge picture itself, so the protection does not depend on the list
    // model.
    EXPECT_TRUE(library->picture(2).isNull());
    EXPECT_EQ(library->picture(1).size(), QSize(40, 20));

    // isVisible is true only when the parents are visible too, so the dialog is shown before the
    // panels are checked.
    dialog.show();
    EXPECT_TRUE(f.detailsGroupBox->isVisible());
    f.viewModeComboBox->setCurrentIndex(1);
    EXPECT_EQ(f.stackedWidget->currentIndex(), SelectLibraryItemDialog::kTablePage);
    EXPECT_FALSE(f.detailsGroupBox->isVisible());
    EXPECT_FALSE(f.showDetailsButton->isVisible());
    // The setting holds the number of the mode and not the combo's index: Details is entry 1 in
    // this combo but is stored as 2.
    EXPECT_EQ(QSettings().value(QStringLiteral("SelectLibraryItemDialog/viewMode_materials")).toInt(), 2);
    f.viewModeComboBox->setCurrentIndex(0);
    // Leaving the table page brings the details back, as the setting that shows them was not
    // touched.
    EXPECT_TRUE(f.detailsGroupBox->isVisible());
    // The arrows tell the state: ">>" while the details are open, "<<" while they are closed.
    EXPECT_EQ(f.showDetailsButton->text(), QStringLiteral(">>"));

    // The details button flips the stored setting.
    QTest::mouseClick(f.showDetailsButton, Qt::LeftButton);
    EXPECT_FALSE(f.detailsGroupBox->isVisible());
    EXPECT_EQ(f.showDetailsButton->text(), QStringLiteral("<<"));
    EXPECT_FALSE(QSettings().value(QStringLiteral("SelectLibraryItemDialog/showDetails")).toBool());
    QTest::mouseClick(f.showDetailsButton, Qt::LeftButton);
    EXPECT_TRUE(f.detailsGroupBox->isVisible());

    // The filter panel closes the details, also while "showDetails" is true.
    QTest::mouseClick(f.showFilterButton, Qt::LeftButton);
    EXPECT_TRUE(f.filterGroupBox->isVisible());
    // On this button the arrows run the other way: "<<" means that the filter panel is open.
    EXPECT_EQ(f.showFilterButton->text(), QStringLiteral("<<"));
    EXPECT_FALSE(f.detailsGroupBox->isVisible());
    // The mode changes while the filter panel is open, so closing the panel must go by the present
    // mode and not by the one it was opened in.
    f.viewModeComboBox->setCurrentIndex(1);
    QTest::mouseClick(f.showFilterButton, Qt::LeftButton);
    EXPECT_FALSE(f.filterGroupBox->isVisible());
    // Closed in Details mode: the details stay hidden.
    EXPECT_FALSE(f.detailsGroupBox->isVisible());
    EXPECT_FALSE(f.showDetailsButton->isVisible());
}

TEST(SelectLibraryItemDialog, HiddenFieldsGetNeitherFiltersNorDetailsUnlessAllAreShown)
{
    const CleanSettings clean;
    TqnTest::TempDir dir;
    auto library = makeLibrary(dir.file("lib.tqnctlib"),
        { materials({ row(itemId(1), QStringLiteral("<b>Granite</b>"), QStringLiteral("Polished"), 1001) }) }, false);
    {
        SelectLibraryItemDialog dialog(nullptr, library, LibraryTableKind::Materials, QStringLiteral("Pick"), false);
        // The name gets no filter, the search field covers it; the picture field appears in
        // neither list.
        EXPECT_EQ(dialog.filterFieldIds(), (std::vector<int32_t> { 1001 }));
        EXPECT_EQ(dialog.detailFieldIds(), (std::vector<int32_t> { 1, 1001 }));
        EXPECT_TRUE(dialog.form().searchEdit->isEnabled());
        // The first item is not selected by itself: the details stay empty until a tap.
        dialog.form().listView->setCurrentIndex(dialog.listModel()->index(0, 0));
        QStringList values;
        // A row's widget can be something other than a label; the cast passes over those.
        for (const auto& r : dialog.form().fieldsWidget->rows()) {
            if (auto* label = qobject_cast<QLabel*>(r.widget)) {
                values << label->text();
                // A name from the library file is never markup.
                EXPECT_EQ(label->textFormat(), Qt::PlainText);
            }
        }
        // In the order of detailFieldIds: the name (1), then the finish (1001). The tags come out
        // as typed.
        EXPECT_EQ(values, (QStringList { "<b>Granite</b>", "Polished" }));
    }
    QSettings().setValue(QLatin1String(Field::Keys::kShowAllLibraryFields), true);
    // Built after the setting was written; it then takes in the hidden field 1002 for filters and
    // details alike.
    SelectLibraryItemDialog all(nullptr, library, LibraryTableKind::Materials, QStringLiteral("Pick"), false);
    EXPECT_EQ(all.filterFieldIds(), (std::vector<int32_t> { 1001, 1002 }));
    EXPECT_EQ(all.detailFieldIds(), (std::vector<int32_t> { 1, 1001, 1002 }));
}

TEST(SelectLibraryItemDialog, ATableWithoutPicturesOpensOnTheTablePage)
{
    const CleanSettings clean;
    TqnTest::TempDir dir;
    // Neither a picture field (51) nor a shape field (52): with nothing to draw there is no list
    // model and no choice of view.
    Table misc { "miscellaneous", "miscellaneousFields",
        { Tqn::PropertyInfo { "", 1, PT::Text }, Tqn::PropertyInfo { "", 53, PT::Text } },
        { row(itemId(1), QStringLiteral("Apron"), QStringLiteral("AP"), 53),
            row(itemId(2), QStringLiteral("Backsplash"), QStringLiteral("BS"), 53) } };
    auto library = makeLibrary(dir.file("lib.tqnctlib"), { misc }, false);
    SelectLibraryItemDialog dialog(nullptr, library, LibraryTableKind::Miscellaneous, QStringLiteral("Pick"), false);
    dialog.show();
    const auto& f = dialog.form();
    EXPECT_EQ(f.stackedWidget->currentIndex(), SelectLibraryItemDialog::kTablePage);
    EXPECT_FALSE(f.viewModeComboBox->isVisible());
    EXPECT_FALSE(f.showDetailsButton->isVisible());
    EXPECT_FALSE(f.detailsGroupBox->isVisible());
    EXPECT_EQ(dialog.listModel(), nullptr);
    // The current model is the one behind the page on show, here the table's.
    ASSERT_EQ(dialog.currentModel(), dialog.tableModel());
    EXPECT_EQ(dialog.tableModel()->rowCount(), 2);
    EXPECT_EQ(dialog.tableModel()->columnCount(), 2);

    // The search narrows the rows by name.
    f.searchEdit->setText(QStringLiteral("back"));
    EXPECT_EQ(dialog.tableModel()->rowCount(), 1);
    QTest::mouseClick(f.clearSearchButton, Qt::LeftButton);
    EXPECT_EQ(dialog.tableModel()->rowCount(), 2);
}

// The column titles are what each table's record names its properties: the same code reads
// differently in the cutout and the custom item tables, and a code no table lists keeps its
// stored name.
TEST(SelectLibraryItemDialog, ColumnTitlesComeFromTheTablesRecords)
{
    const CleanSettings clean;
    TqnTest::TempDir dir;
    // Both tables get the same fields, so a difference in titles can come only from the kind of
    // table. Field 101 is stored as "Preis" but reads "Unit price" for miscellaneous items and
    // "Price" for cutouts; 1001 keeps "Edge polish".
    const std::vector<Tqn::PropertyInfo> infos { Tqn::PropertyInfo { "", 1, PT::Text },
        Tqn::PropertyInfo { "Preis", 101, PT::Price }, Tqn::PropertyInfo { "Edge polish", 1001, PT::Text } };
    Table misc { "miscellaneous", "miscellaneousFields", infos, { row(itemId(1), QStringLiteral("Apron")) } };
    Table cutouts { "cutouts", "cutoutFields", infos, { row(itemId(2), QStringLiteral("Sink")) } };
    auto library = makeLibrary(dir.file("lib.tqnctlib"), { misc, cutouts }, false);
    // Builds a dialog for the kind and reads its header texts from left to right.
    const auto titles = [&](LibraryTableKind kind) {
        SelectLibraryItemDialog dialog(nullptr, library, kind, QStringLiteral("Pick"), false);
        QStringList shown;
        Tqn::PropertyTableModel* model = dialog.tableModel();
        // Without a model the list stays empty, so the comparison fails and nothing is
        // dereferenced.
        for (int c = 0; model != nullptr && c < model->columnCount(); ++c)
            shown.append(model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
        return shown;
    };
    EXPECT_EQ(titles(LibraryTableKind::Miscellaneous),
        (QStringList { QStringLiteral("Name"), QStringLiteral("Unit price"), QStringLiteral("Edge polish") }));
    EXPECT_EQ(titles(LibraryTableKind::Cutouts),
        (QStringList { QStringLiteral("Name"), QStringLiteral("Price"), QStringLiteral("Edge polish") }));
}

TEST(SelectLibraryItemDialog, OkNeedsASelectionAndTakesOnlyTwentyByteIds)
{
    const CleanSettings clean;
    TqnTest::TempDir dir;
    // Twelve bytes where an id has twenty.
    const QByteArray shortId("twelve-bytes");
    auto library = makeLibrary(dir.file("lib.tqnctlib"),
        { materials({ row(itemId(5), QStringLiteral("Granite")), row(shortId, QStringLiteral("Odd")) }) }, false);
    Messages messages;
    SelectLibraryItemDialog dialog(nullptr, library, LibraryTableKind::Materials, QStringLiteral("Pick"), false);
    dialog.show();
    const auto& f = dialog.form();
    // Makes sure that nothing is selected, whatever the dialog did while it opened.
    f.listView->selectionModel()->clearSelection();
    QTest::mouseClick(f.okButton, Qt::LeftButton);
    EXPECT_EQ(messages.titles, QStringList { "Invalid selection" });
    EXPECT_EQ(messages.texts, QStringList { "Please select an item." });
    // A refused OK leaves the dialog open for another try.
    EXPECT_TRUE(dialog.isVisible());
    // A default LibraryId stands for no choice.
    EXPECT_EQ(dialog.result(), Tqn::LibraryId {});

    // Sorted by name: Granite, Odd.
    f.listView->setCurrentIndex(dialog.listModel()->index(0, 0));
    // This click closes the first dialog, which is why the odd row is tried in a second one.
    QTest::mouseClick(f.okButton, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), Tqn::LibraryId::fromByteArray(itemId(5)));
    EXPECT_EQ(dialog.result().item, 5);

    SelectLibraryItemDialog odd(nullptr, library, LibraryTableKind::Materials, QStringLiteral("Pick"), false);
    odd.show();
    odd.form().listView->setCurrentIndex(odd.listModel()->index(1, 0));
    QTest::mouseClick(odd.form().okButton, Qt::LeftButton);
    // Accepted, but an id that is not 20 bytes is no choice.
    EXPECT_EQ(odd.result(), Tqn::LibraryId {});
    EXPECT_EQ(odd.result(), Tqn::LibraryId::fromByteArray(QByteArray()));
    // The dialog's own result() gives an id and hides the one of QDialog, which therefore has to
    // be named.
    EXPECT_EQ(odd.QDialog::result(), int(QDialog::Accepted));
}

TEST(SelectLibraryItemDialog, EntryPointsReportAnEmptyTableAndTheSampleNoticeOnce)
{
    const CleanSettings clean;
    TqnTest::TempDir dir;
    const auto file = dir.file("Sample.tqnctlib");
    // Just the file is wanted here, with no rows in the materials table and marked as a sample.
    makeLibrary(file, { materials({}) }, true);
    Tqn::Library::replaceActiveLibrary(QString::fromStdString(file.string()), QString(), {});
    // The pointer is dereferenced further down.
    ASSERT_TRUE(Tqn::Library::activeLibrary());
    Messages messages;
    int notices = 0;
    // The notice is the modal widget expected here; the message box after it is answered by the
    // hook in Messages.
    whenModal([&notices](QWidget* modal) {
        if (modal->objectName() != QStringLiteral("SampleLibraryNotice"))
            return;
        ++notices;
        // The tick must be set before okButton is clicked, as the click ends the notice. It is
        // stored as false under kShowExampleLibraryMessage.
        modal->findChild<QCheckBox*>(QStringLiteral("doNotShowCheckBox"))->setChecked(true);
        modal->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
    });
    // Notice first, then the message about the empty table, and no choice as the result.
    EXPECT_EQ(SelectLibraryItemDialog::selectMaterial(nullptr), Tqn::LibraryId {});
    EXPECT_EQ(notices, 1);
    EXPECT_FALSE(QSettings().value(QLatin1String(Field::Keys::kShowExampleLibraryMessage)).toBool());
    EXPECT_EQ(messages.titles, QStringList { "No Materials" });
    EXPECT_EQ(messages.texts, QStringList { "The current library has no materials.\nPlease check your settings." });

    // Shown at most once per run, whatever the setting says now.
    QSettings().setValue(QLatin1String(Field::Keys::kShowExampleLibraryMessage), true);
    EXPECT_FALSE(SelectLibraryItemDialog::showSampleLibraryNotice(nullptr, *Tqn::Library::activeLibrary()));
    // This library has no cutout table at all, which ends the same way as an empty one.
    EXPECT_EQ(SelectLibraryItemDialog::selectCutout(nullptr), Tqn::LibraryId {});
    EXPECT_EQ(messages.titles.last(), QStringLiteral("No Cutout"));
    Tqn::Library::replaceActiveLibrary(QString(), QString(), {});
}

TEST(SelectLibraryItemDialog, ShapesAreDrawnThroughTheShapeReaders)
{
    const CleanSettings clean;
    TqnTest::TempDir dir;
    Tqn::Sketch shape;
    const std::vector<Tqn::Point2D> corners { { 0, 0 }, { 40, 0 }, { 40, 20 }, { 0, 20 } };
    // A closed rectangle of 40 x 20, given by its four corners; the flag adds the side back to the
    // start.
    shape.addContour("section", Tqn::CompositeCurve2D::polyline(corners, true));
    Table profiles { "profiles", "profileFields",
        { Tqn::PropertyInfo { "", 1, PT::Text }, Tqn::PropertyInfo { "", 52, PT::Data } },
        { row(itemId(1), QStringLiteral("Good"), QVariant(Tqn::writeCurves(shape)), 52),
            row(itemId(2), QStringLiteral("Garbage"), QVariant(QByteArray("\x01\xff\xff\xff\xffnot a shape")), 52) } };
    auto library = makeLibrary(dir.file("lib.tqnctlib"), { profiles }, false);
    SelectLibraryItemDialog dialog(nullptr, library, LibraryTableKind::Profiles, QStringLiteral("Pick"), true);
    ASSERT_NE(dialog.listModel(), nullptr);
    EXPECT_TRUE(dialog.listModel()->shapeMode());
    EXPECT_EQ(dialog.listModel()->pictureField(), 52);
    const QPixmap good = dialog.listModel()->picture(itemId(1));
    // A good shape has to draw, or the null check on the bad one further down would prove nothing.
    ASSERT_FALSE(good.isNull());
    EXPECT_EQ(good.size(), QSize(128, 128));
    // Bytes that hold no shape draw nothing: the list shows its placeholder instead.
    EXPECT_TRUE(dialog.listModel()->picture(itemId(2)).isNull());
    // Row 0 although it was inserted second: the list is sorted by name, and "Garbage" comes
    // before "Good".
    const QModelIndex garbage = dialog.listModel()->index(0, 0);
    EXPECT_EQ(dialog.listModel()->data(garbage).toString(), QStringLiteral("Garbage"));
    // picture() gives nothing for this item, yet the list is handed a pixmap, so the entry is not
    // left blank.
    EXPECT_FALSE(dialog.listModel()->data(garbage, Qt::DecorationRole).value<QPixmap>().isNull());
}

// The cutout chooser's details give the chosen cutout's size: a hob whose drawing was read in
// the wrong unit shows as 600 m here, before it is placed.
// A language that writes a shape's size with the multiplication sign: the size is asked for
// in the language, as the workshop's is.
class SizeTranslator : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        // Context and source text both have to match; other texts are left alone.
        if (qstrcmp(context, "Tqn::ShapeSize") == 0 && qstrcmp(source, "%1 x %2") == 0)
            return QStringLiteral("%1 \u00d7 %2");
        // A null string tells Qt that there is no translation here, and it goes on to the next
        // translator or the source text.
        return {};
    }
    // A translator without a loaded file reports itself as empty by default; this one has its text
    // in code.
    bool isEmpty() const override { return false; }
};

TEST(SelectLibraryItemDialog, ACutoutsDetailsShowItsSize)
{
    const CleanSettings clean;
    // Fixes the unit and the decimals for the test, since the sizes are compared as text, "600.0 x
    // 500.0 mm".
    const Tqn::ValueFormatterScope metric { Tqn::ValueFormatter(0, 0, "EUR") };
    TqnTest::TempDir dir;
    // A cutout drawing made of one closed rectangle with a corner at the origin, so width and
    // height are the size expected.
    const auto hob = [](double width, double height) {
        const std::vector<Tqn::Point2D> corners { { 0, 0 }, { width, 0 }, { width, height }, { 0, height } };
        return QVariant(
            Tqn::writeContours({ Tqn::SketchContour("hob", Tqn::CompositeCurve2D::polyline(corners, true), nullptr) }));
    };
    Table cutouts { "cutouts", "cutoutFields",
        { Tqn::PropertyInfo { "", 1, PT::Text }, Tqn::PropertyInfo { "", 52, PT::Data } },
        { row(itemId(1), QStringLiteral("Hob 600x500"), hob(600, 500), 52),
            row(itemId(2), QStringLiteral("Hob read as metres"), hob(600000, 500000), 52) } };
    auto library = makeLibrary(dir.file("lib.tqnctlib"), { cutouts }, false);
    SelectLibraryItemDialog dialog(nullptr, library, LibraryTableKind::Cutouts, QStringLiteral("Pick"), false);
    ASSERT_NE(dialog.sizeLabel(), nullptr);
    QStringList sizes;
    for (int r = 0; r < dialog.currentModel()->rowCount(); ++r) {
        dialog.form().listView->setCurrentIndex(dialog.currentModel()->index(r, 0));
        // Called directly as well, so the label is up to date before it is read in the next
        // statement.
        dialog.onSelectionChanged();
        sizes << dialog.currentModel()->index(r, 0).data().toString() + QStringLiteral(": ")
                + dialog.sizeLabel()->text();
    }
    // Sorted so that the check does not depend on the order of the rows.
    sizes.sort();
    EXPECT_EQ(sizes,
        (QStringList { QStringLiteral("Hob 600x500: 600.0 x 500.0 mm"),
            QStringLiteral("Hob read as metres: 600000.0 x 500000.0 mm") }));
    {
        // The size of the last row visited, before the language changes.
        QString shown = dialog.sizeLabel()->text();
        SizeTranslator language;
        QCoreApplication::installTranslator(&language);
        // The size text is made when the selection is handled, so a new language shows only after
        // another call.
        dialog.onSelectionChanged();
        const QString translated = dialog.sizeLabel()->text();
        // Taken out before the checks, so that the translator no longer takes part in later texts.
        QCoreApplication::removeTranslator(&language);
        // Checked first, because replace() in the next line changes the string itself.
        EXPECT_FALSE(shown.isEmpty());
        EXPECT_EQ(translated, shown.replace(QStringLiteral(" x "), QStringLiteral(" \u00d7 ")));
    }

    // Materials have no shape field, so there is no size to show and no label is made.
    Table materialsOnly = materials({ row(itemId(3), QStringLiteral("Granite")) });
    auto other = makeLibrary(dir.file("other.tqnctlib"), { materialsOnly }, false);
    SelectLibraryItemDialog materialsDialog(nullptr, other, LibraryTableKind::Materials, QStringLiteral("Pick"), false);
    EXPECT_EQ(materialsDialog.sizeLabel(), nullptr);
}

TEST(SelectLibraryItemDialog, EntryPointReturnsTheChosenItem)
{
    const CleanSettings clean;
    TqnTest::TempDir dir;
    const auto file = dir.file("Own.tqnctlib");
    // The one row has a name and no drawing: a profile without a shape can be chosen all the same.
    Table profiles { "profiles", "profileFields",
        { Tqn::PropertyInfo { "", 1, PT::Text }, Tqn::PropertyInfo { "", 52, PT::Data },
            Tqn::PropertyInfo { "", 104, PT::Data } },
        { row(itemId(9), QStringLiteral("Ogee")) } };
    makeLibrary(file, { profiles }, false);
    Tqn::Library::replaceActiveLibrary(QString::fromStdString(file.string()), QString(), {});
    whenModal([](QWidget* modal) {
        // Confirms that the active modal widget is the chooser and not a notice or a message.
        auto* dialog = qobject_cast<SelectLibraryItemDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        // Profiles open on their shapes.
        EXPECT_EQ(dialog->form().viewModeComboBox->currentData().toInt(), int(SelectLibraryItemDialog::Shapes));
        EXPECT_TRUE(dialog->listModel()->shapeMode());
        dialog->form().listView->setCurrentIndex(dialog->listModel()->index(0, 0));
        // Ends the modal loop, after which selectProfile returns the id of the selected row.
        dialog->form().okButton->click();
    });
    EXPECT_EQ(SelectLibraryItemDialog::selectProfile(nullptr), Tqn::LibraryId::fromByteArray(itemId(9)));

    // Cancelled: no choice.
    whenModal([](QWidget* modal) { modal->findChild<QPushButton*>(QStringLiteral("cancelButton"))->click(); });
    EXPECT_EQ(SelectLibraryItemDialog::selectProfile(nullptr), Tqn::LibraryId {});
    Tqn::Library::replaceActiveLibrary(QString(), QString(), {});
}

// The size of the main window and the size the dialog has to take over it.
struct ScreenRow {
    const char* name;
    QSize window;
    QSize dialog;
};

class SelectLibraryItemDialogScreen : public testing::TestWithParam<ScreenRow> { };

// Over the device's 800 x 600 window the dialog keeps to the window, its item view, its side
// panels and its buttons in reach, with the details shown and with the filter panel open; over a
// larger window it has the form's own size.
TEST_P(SelectLibraryItemDialogScreen, TheDialogAndItsPartsLieWithinTheMainWindow)
{
    const ScreenRow& screen = GetParam();
    const CleanSettings clean;
    TqnTest::TempDir dir;
    const auto file = dir.file("Shop.tqnctlib");
    makeLibrary(file, { materials({ row(itemId(1), QStringLiteral("Granite"), 1, 51) }) }, false);
    Tqn::Library::replaceActiveLibrary(QString::fromStdString(file.string()), QString(), {});
    QMainWindow window;
    window.setGeometry(QRect(QPoint(0, 0), screen.window));
    window.show();
    // Positions on the screen can be relied on only once the window is really there.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The window's inner area in screen coordinates, without its frame; the dialog is measured
    // with its frame.
    const QRect room(window.mapToGlobal(QPoint(0, 0)), window.size());
    // Each part that shows, by object name, where it lies on the screen.
    using Parts = std::vector<std::pair<std::string, QRect>>;
    // Gives screen rectangles, as the parts have different parents and their own coordinates could
    // not be compared. The dialog goes in first, and the checks below rely on that.
    const auto shownParts = [](const SelectLibraryItemDialog* dialog) {
        Parts parts { { "dialog", dialog->frameGeometry() } };
        const SelectLibraryItemDialogForm& f = dialog->form();
        for (const QWidget* w : std::initializer_list<const QWidget*> { f.stackedWidget, f.detailsGroupBox,
                 f.filterGroupBox, f.showFilterButton, f.showDetailsButton, f.okButton, f.cancelButton }) {
            // A hidden part has no place to check, so the two lists may differ in length.
            if (w->isVisible())
                parts.emplace_back(w->objectName().toStdString(), QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
        }
        return parts;
    };
    Parts opened;
    Parts filtering;
    bool detailsShown = false;
    // The action records and clicks, while the measuring results are checked after the dialog is
    // closed.
    TqnTest::whenModal<SelectLibraryItemDialog>([&](SelectLibraryItemDialog* dialog) {
        detailsShown = dialog->form().detailsGroupBox->isVisible();
        opened = shownParts(dialog);
        dialog->form().showFilterButton->click();
        // Lets the layout settle after the filter panel opens; otherwise old positions could be
        // measured.
        QCoreApplication::processEvents();
        filtering = shownParts(dialog);
        dialog->form().cancelButton->click();
    });
    EXPECT_EQ(SelectLibraryItemDialog::selectMaterial(&window), Tqn::LibraryId {});
    Tqn::Library::replaceActiveLibrary(QString(), QString(), {});
    EXPECT_TRUE(detailsShown);
    for (const Parts* parts : { &opened, &filtering }) {
        // The list is empty if the action never ran, and front() needs an element.
        ASSERT_FALSE(parts->empty());
        EXPECT_EQ(parts->front().second.size(), screen.dialog);
        // Each part has to lie wholly inside; touching or overlapping the window is not enough.
        for (const auto& [name, rect] : *parts)
            EXPECT_TRUE(room.contains(rect))
                << name << " at " << rect.x() << ", " << rect.y() << ", " << rect.width() << " x " << rect.height();
    }
}

// The form's own 1058 x 594 does not fit into 800 x 600, so there the dialog is 20 smaller than
// the window both ways, 780 x 580. In 1280 x 1000 it fits and is kept.
INSTANTIATE_TEST_SUITE_P(Rows, SelectLibraryItemDialogScreen,
    testing::Values(ScreenRow { "DeviceScreen", QSize(800, 600), QSize(780, 580) },
        ScreenRow { "LargerWindow", QSize(1280, 1000), QSize(1058, 594) }),
    [](const testing::TestParamInfo<ScreenRow>& row) { return std::string(row.param.name); });

TEST(SelectLibraryItemDialog, AFilterNarrowsTheItemsAndKeepsTheSelectedOne)
{
    const CleanSettings clean;
    TqnTest::TempDir dir;
    auto library = makeLibrary(dir.file("lib.tqnctlib"),
        { materials({ row(itemId(1), QStringLiteral("Granite"), QStringLiteral("Polished"), 1001),
            row(itemId(2), QStringLiteral("Marble"), QStringLiteral("Honed"), 1001),
            row(itemId(3), QStringLiteral("Quartz"), QStringLiteral("Polished"), 1001) }) },
        false);
    SelectLibraryItemDialog dialog(nullptr, library, LibraryTableKind::Materials, QStringLiteral("Pick"), false);
    const auto& f = dialog.form();
    // One filter, for the finish (1001); front() below relies on it.
    ASSERT_EQ(f.filterGroupBox->items().size(), 1u);
    // Quartz is chosen, then only the polished ones are asked for: Quartz stays chosen.
    f.listView->setCurrentIndex(dialog.listModel()->index(2, 0));
    // The selection travels in a std::any, for this text field a set of the texts to keep.
    f.filterGroupBox->items().front().contents->setSelection(std::any(QSet<QString> { QStringLiteral("Polished") }));
    // Called directly, so the models are up to date for the next line.
    dialog.onFilterChanged();
    // Granite and Quartz are left. Quartz moves up from row 2 to row 1, so the check below goes by
    // its id and not by its row.
    EXPECT_EQ(dialog.listModel()->rowCount(), 2);
    const QModelIndexList selected = f.listView->selectionModel()->selectedIndexes();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(dialog.listModel()->recordId(selected.first().row()), QVariant(itemId(3)));
    // The table page shows the same items.
    f.viewModeComboBox->setCurrentIndex(f.viewModeComboBox->findData(int(SelectLibraryItemDialog::Details)));
    EXPECT_EQ(dialog.tableModel()->rowCount(), 2);
}

TEST(ProfileStyleItemDelegate, DrawsTheStyleAcrossTheCellsMiddle)
{
    // A pen of 4 pixels is wide enough to hit at the middle row and leaves rows 2 and 27 of the 30
    // white.
    Tqn::ProfileStyle style;
    style.lineWidth = 4;
    QStandardItemModel model(1, 1);
    // The delegate finds the style as bytes under the edit role.
    model.setData(model.index(0, 0), Tqn::profileStyleToBytes(style), Qt::EditRole);
    FieldDrawing::ProfileStyleItemDelegate delegate;
    QImage image(100, 30, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 100, 30);
    {
        // The painter ends with this block, before the pixels are read.
        QPainter painter(&image);
        delegate.paint(&painter, option, model.index(0, 0));
    }
    // Black across the middle from 5 pixels in on either side, white above and below the pen.
    const int middle = (option.rect.top() + option.rect.bottom()) / 2;
    EXPECT_EQ(qGray(image.pixel(50, middle)), 0);
    EXPECT_EQ(qGray(image.pixel(10, middle)), 0);
    // Column 1 lies in the margin of 5 pixels, column 10 above lies on the line.
    EXPECT_EQ(qGray(image.pixel(1, middle)), 255);
    EXPECT_EQ(qGray(image.pixel(50, 2)), 255);
    EXPECT_EQ(qGray(image.pixel(50, 27)), 255);
    // The delegate asks for the size of the rectangle it is given.
    EXPECT_EQ(delegate.sizeHint(option, model.index(0, 0)), QSize(100, 30));
}

TEST(LibraryPicture, DecodedOnlyWithinTheLimit)
{
    QImage small(40, 20, QImage::Format_ARGB32);
    small.fill(Qt::blue);
    const QByteArray png = pngOf(small);
    EXPECT_EQ(Tqn::Library::decodePicture(png).size(), QSize(40, 20));
    // The limit counts pixels and is inclusive: 40 x 20 = 800 passes at 800 and fails at 799.
    EXPECT_EQ(Tqn::Library::decodePicture(png, 800).size(), QSize(40, 20));
    EXPECT_TRUE(Tqn::Library::decodePicture(png, 799).isNull());
    // 60000 x 60000 is 3.6 billion pixels, over the default limit.
    EXPECT_TRUE(Tqn::Library::decodePicture(forgedHugePng()).isNull());
    // 30 bytes end inside the first chunk, which with the signature takes 33, so the picture
    // cannot be read.
    EXPECT_TRUE(Tqn::Library::decodePicture(png.left(30)).isNull());
    EXPECT_TRUE(Tqn::Library::decodePicture(QByteArray()).isNull());
}

TEST(LibraryPicture, PicturesInAFolderBesideTheLibrary)
{
    TqnTest::TempDir dir;
    const QDir pictures(QString::fromStdString(dir.path().string()));
    const auto file = dir.file("lib.tqnctlib");
    {
        std::unique_ptr<Tqn::SqlConnection> c = Tqn::openSqliteDatabase(QString::fromStdString(file.string()));
        Tqn::DatabaseInfoTable info(*c, QStringLiteral("metaData"), 2, 2);
        info.writeVersions();
        Tqn::ImageTable images(*c, QStringLiteral("images"), pictures);
        // These rows hold a file name and no picture bytes, so the library has to turn to the
        // folder.
        for (int id : { 1, 2, 3 })
            Tqn::execBoundQuery(*c, QStringLiteral("INSERT INTO images (id, originalFileName) VALUES (?, ?)"), id,
                QStringLiteral("p%1.PNG").arg(id));
    }
    QImage small(10, 10, QImage::Format_ARGB32);
    small.fill(Qt::green);
    // The file is named after the row's id, not after its original name p1.PNG, and is found
    // although its ending is in small letters.
    ASSERT_TRUE(small.save(pictures.filePath(QStringLiteral("1.png")), "PNG"));
    QFile forged(pictures.filePath(QStringLiteral("2.PNG")));
    ASSERT_TRUE(forged.open(QIODevice::WriteOnly));
    forged.write(forgedHugePng());
    // Closing writes the bytes out before the library reads the file.
    forged.close();
    // The second argument is the folder that holds the pictures.
    const Tqn::Library library(QString::fromStdString(file.string()), pictures.path(), Tqn::FilterClause {});
    EXPECT_EQ(library.picture(1).size(), QSize(10, 10));
    // The limit on the size holds for files in the folder just as for pictures in the database.
    EXPECT_TRUE(library.picture(2).isNull());
    // A row without its file, and ids without a row.
    EXPECT_TRUE(library.picture(3).isNull());
    EXPECT_TRUE(library.picture(4).isNull());
    EXPECT_TRUE(library.picture(0).isNull());
}

} // namespace select_library_item_dialog_test
} // namespace
