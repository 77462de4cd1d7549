/*
 * Tests the dialog with the details of one library item and the frame that sums up a measurement.
 * Details writes a small SQLite library into a temporary folder and makes it the active one, so
 * the dialog can look up pictures and shapes by item id. Overview builds on that fixture, puts
 * sketches into a measurement model and reads back the labels and rows the frame makes from them.
 * The library and the dialog hook are global to the process, so TearDown has to undo both.
 */
#include "settings/DrawingInfoFrame.h"
#include "settings/LibraryItemDetailsDialog.h"

#include "settings/DialogRunner.h"
#include "settings/tests/SettingsTestSupport.h"

#include "library/FieldKeys.h"
#include "library/Library.h"

#include "base/text/ValueFormatter.h"
#include "measurement/MsrDataModel.h"
#include "sketch/Cutout.h"
#include "sketch/ShapeBytes.h"
#include "sketch/Sketch.h"
#include "sketch/SketchList.h"
#include "testsupport/TestSupport.h"
#include "widgets/db/DatabaseInfoTable.h"
#include "widgets/db/ImageTable.h"
#include "widgets/db/PropertyTable.h"
#include "widgets/db/PropertyValues.h"
#include "widgets/db/SqlConnection.h"
#include "widgets/db/SqlStatements.h"
#include "widgets/forms/FieldsWidget.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>

namespace {
namespace drawing_info_test {

using Field::DrawingInfoFrame;
using Field::DrawingInfoRowWdg;
using Field::LibraryItemDetailsDialog;
namespace PT = Tqn::PropertyType;

// Two ids are the same item only if the library bytes and the number both agree. The second
// parameter lets a test make an item with the same number in another library.
Tqn::LibraryId itemId(int32_t n, uint8_t library = 0x42)
{
    Tqn::LibraryId id;
    id.library.fill(library);
    id.item = n;
    return id;
}

// Without a name the caption has to come from the field id; the tests expect "Unit price:" for
// field 101 of a material and "Price:" for the same field of a cutout.
Tqn::Property property(int32_t field, int32_t type, Tqn::Value value, bool visible, std::string name = {})
{
    Tqn::Property p;
    p.fieldId = field;
    p.type = type;
    p.isVisible = visible;
    p.name = std::move(name);
    p.value = std::move(value);
    return p;
}

// Encodes in memory, since the image table keeps the bytes of a picture file and not raw pixels.
QByteArray pngOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A closed outline of 500 by 400 without display information, used as the stored shape of item 3.
std::vector<Tqn::SketchContour> rectangle()
{
    std::vector<Tqn::SketchContour> contours;
    const std::vector<Tqn::Point2D> corners { { 0, 0 }, { 500, 0 }, { 500, 400 }, { 0, 400 } };
    contours.emplace_back("sink", Tqn::CompositeCurve2D::polyline(corners, true), nullptr);
    return contours;
}

// The active library of the test: a material with a picture (item 1), one without (item 2), a
// cutout with a stored shape (item 3) and one without (item 4).
class Details : public SettingsTest::SettingsSandbox {
protected:
    void SetUp() override
    {
        SettingsTest::SettingsSandbox::SetUp();
        const QString libs = QDir(m_folder.path()).filePath(QStringLiteral("libs"));
        ASSERT_TRUE(QDir().mkpath(libs));
        const QString path = QDir(libs).filePath(QStringLiteral("Stone.tqnctlib"));
        {
            // The connection is limited to this block, so the file is complete and closed before
            // the library opens it below.
            std::unique_ptr<Tqn::SqlConnection> c = Tqn::openSqliteDatabase(path);
            Tqn::DatabaseInfoTable info(*c, QStringLiteral("metaData"), 2, 2);
            info.writeVersions();
            QImage red(40, 20, QImage::Format_ARGB32);
            red.fill(Qt::red);
            Tqn::ImageTable images(*c, QStringLiteral("images"), QDir(QStringLiteral(".")));
            // The picture gets id 7, the number the material row of item 1 refers to in its image
            // field.
            Tqn::execBoundQuery(*c,
                QStringLiteral("INSERT INTO images (id, originalFileName, imageData) VALUES (?, ?, ?)"), 7,
                QStringLiteral("red.png"), QVariant(pngOf(red)));
            Tqn::PropertyTable materials(*c, QStringLiteral("materials"), QStringLiteral("materialFields"));
            EXPECT_TRUE(materials.setFields(
                { Tqn::PropertyInfo { "", 1, PT::Text }, Tqn::PropertyInfo { "", 51, PT::Image } }));
            // Item 1 points to picture 7 and item 2 to 0, for which no picture exists. The columns
            // carry the field id after an underscore, so field 51 is written to "_51".
            for (auto [n, image] : { std::pair { 1, 7 }, std::pair { 2, 0 } }) {
                Tqn::RecordValues v;
                v.insert(QStringLiteral("id"), itemId(n).toByteArray());
                v.insert(QStringLiteral("_1"), QStringLiteral("Stone %1").arg(n));
                v.insert(QStringLiteral("_51"), image);
                EXPECT_TRUE(materials.insertRecord(v).isValid());
            }
            Tqn::PropertyTable cutouts(*c, QStringLiteral("cutouts"), QStringLiteral("cutoutFields"));
            EXPECT_TRUE(
                cutouts.setFields({ Tqn::PropertyInfo { "", 1, PT::Text }, Tqn::PropertyInfo { "", 52, PT::Data } }));
            // Item 3 gets the serialised rectangle and item 4 empty bytes, the case of a cutout
            // without a shape. This table has no image field at all.
            for (auto [n, shape] :
                { std::pair { 3, Tqn::writeContours(rectangle()) }, std::pair { 4, QByteArray() } }) {
                Tqn::RecordValues v;
                v.insert(QStringLiteral("id"), itemId(n).toByteArray());
                v.insert(QStringLiteral("_1"), QStringLiteral("Cutout %1").arg(n));
                v.insert(QStringLiteral("_52"), shape);
                EXPECT_TRUE(cutouts.insertRecord(v).isValid());
            }
        }
        const QString folder = m_folder.path();
        // The folder is captured by value, so the function stays valid on its own for as long as
        // the library holds it.
        Tqn::Library::setSettingsFolderSource([folder] { return folder; });
        Tqn::Library::setActiveLibraryFile(QString());
        // The active library is chosen by its file name without folder or extension.
        QSettings().setValue(QLatin1String(Field::Keys::kActiveLibrary), QStringLiteral("Stone"));
        // A failed assertion in SetUp makes GoogleTest skip the test body, so no test runs against
        // a library that did not open.
        ASSERT_TRUE(Tqn::Library::openActiveLibrary());
        ASSERT_EQ(Tqn::Library::openActiveLibrary()->name(), QStringLiteral("Stone"));
    }
    // A hook set by a test may refer to that test's local variables, so it must be gone before
    // another test opens a dialog. The temporary folder outlives this, as members are destroyed
    // after TearDown.
    void TearDown() override
    {
        Field::setDialogHook({});
        Tqn::Library::setActiveLibraryFile(QString());
        Tqn::Library::setSettingsFolderSource({});
        SettingsTest::SettingsSandbox::TearDown();
    }
    // Builds the material as a sketch would carry it, with its own name and fields; only the id
    // ties it to the library row. The markup in the name and the hidden, binary and image fields
    // are there for the dialog to treat properly: of the five fields, price and finish are to be
    // listed by default.
    static Tqn::Material material(int32_t n)
    {
        Tqn::Material m;
        m.id = itemId(n);
        m.name = "<b>Nero</b> Assoluto";
        m.properties = { property(101, PT::Price, Tqn::Value::fromDecimal(120.5), true),
            property(1001, PT::Text, Tqn::Value::fromText("Polished"), true, "Finish"),
            property(1002, PT::Text, Tqn::Value::fromText("Acme"), false, "Supplier"),
            property(1003, PT::Data, Tqn::Value::fromText("\x01\x02"), true, "Blob"),
            property(1004, PT::Image, Tqn::Value::fromInteger(3), true, "Thumb") };
        return m;
    }
    // Counts the pixels that are not fully transparent, which shows how much of a label was
    // painted without comparing whole pictures.
    static int opaque(const QLabel* label)
    {
        const QImage image = label->pixmap().toImage();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += qAlpha(image.pixel(x, y)) > 0;
        return n;
    }

    QTemporaryDir m_folder;
};

TEST_F(Details, AMaterialShowsItsShownFieldsAndItsPicture)
{
    const Tqn::Material m = material(1);
    LibraryItemDetailsDialog dialog(nullptr, m);
    EXPECT_EQ(dialog.objectName(), QStringLiteral("LibraryItemDetailsDialogClass"));
    EXPECT_EQ(dialog.groupBox->title(), QStringLiteral("View Details"));
    EXPECT_EQ(dialog.captions(),
        (QStringList { QStringLiteral("Name:"), QStringLiteral("Unit price:"), QStringLiteral("Finish:") }));
    // The name and the two listed fields make three; the assertion stops the test before the
    // indexing below could go past the end.
    ASSERT_EQ(dialog.values().size(), 3);
    EXPECT_EQ(dialog.values()[0], QStringLiteral("<b>Nero</b> Assoluto"));
    EXPECT_EQ(dialog.values()[2], QStringLiteral("Polished"));
    // Looks at every label inside the fields, captions included, as a caption can also come from
    // the library.
    for (QLabel* label : dialog.fieldsWidget->findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << "names from a library are never markup";
    EXPECT_FALSE(dialog.imageGroupBox->isHidden());
    EXPECT_EQ(dialog.imageLabel->pixmap().size(), QSize(200, 200));
    // 40 by 20 scaled to fit: 200 by 100, centred, the rest transparent.
    EXPECT_EQ(opaque(dialog.imageLabel), 200 * 100);
    EXPECT_TRUE(dialog.shapeGroupBox->isHidden());
}

TEST_F(Details, ShowingAllFieldsListsHiddenOnesButNeverBinaryOrImageTypes)
{
    // The setting adds the hidden supplier, while the blob and the thumbnail stay out because of
    // their types, although both are marked visible.
    QSettings().setValue(QLatin1String(Field::Keys::kShowAllLibraryFields), true);
    const Tqn::Material m = material(1);
    LibraryItemDetailsDialog dialog(nullptr, m);
    EXPECT_EQ(dialog.captions(),
        (QStringList { QStringLiteral("Name:"), QStringLiteral("Unit price:"), QStringLiteral("Finish:"),
            QStringLiteral("Supplier:") }));
}

TEST_F(Details, AMissingPictureOrLibraryHidesTheBoxes)
{
    // Item 2 has a row without a picture and item 99 has no row at all; both must end with the
    // picture box hidden.
    const Tqn::Material withoutPicture = material(2);
    LibraryItemDetailsDialog none(nullptr, withoutPicture);
    EXPECT_TRUE(none.imageGroupBox->isHidden());
    const Tqn::Material unknown = material(99);
    LibraryItemDetailsDialog missing(nullptr, unknown);
    EXPECT_TRUE(missing.imageGroupBox->isHidden());
    EXPECT_EQ(missing.captions().size(), 3) << "the fields are the reference's own";
}

TEST_F(Details, ACutoutShowsTheStoredShapeOfItsLibraryRow)
{
    Tqn::CutoutInfo shaped;
    shaped.id = itemId(3);
    shaped.name = "Undermount";
    shaped.properties = { property(101, PT::Price, Tqn::Value::fromDecimal(80), true) };
    LibraryItemDetailsDialog dialog(nullptr, shaped);
    EXPECT_EQ(dialog.captions(), (QStringList { QStringLiteral("Name:"), QStringLiteral("Price:") }));
    EXPECT_FALSE(dialog.shapeGroupBox->isHidden());
    // A lower bound is enough here: it proves that an outline was drawn without depending on line
    // width or smoothing.
    EXPECT_GT(opaque(dialog.shapeLabel), 100);
    EXPECT_TRUE(dialog.imageGroupBox->isHidden()) << "the cutout table has no picture column";
    Tqn::CutoutInfo plain;
    plain.id = itemId(4);
    plain.name = "Drop-in";
    LibraryItemDetailsDialog without(nullptr, plain);
    EXPECT_TRUE(without.shapeGroupBox->isHidden());
}

TEST_F(Details, AProfileDrawsItsOwnOutline)
{
    Tqn::Profile profile;
    profile.name = "Bullnose";
    // An open outline of three points, carried by the profile itself. The profile is given no id,
    // so the drawing cannot depend on a library row.
    const std::vector<Tqn::Point2D> outline { { 0, 0 }, { 20, 0 }, { 20, 30 } };
    profile.curves.push_back(Tqn::CompositeCurve2D::polyline(outline, false));
    LibraryItemDetailsDialog dialog(nullptr, profile);
    EXPECT_FALSE(dialog.shapeGroupBox->isHidden());
    EXPECT_GT(opaque(dialog.shapeLabel), 50);
    Tqn::Profile empty;
    empty.name = "Square";
    LibraryItemDetailsDialog none(nullptr, empty);
    EXPECT_TRUE(none.shapeGroupBox->isHidden());
}

// --- The overview ---------------------------------------------------------------------------------

class Overview : public Details {
protected:
    // The library has to be active before the frame is used, because a row's button opens the
    // details of an item.
    void SetUp() override
    {
        Details::SetUp();
        frame.resize(438, 358);
        frame.show();
    }
    // Builds the smallest sketch that refers to the given items. Material and cutouts hang
    // directly on the sketch, but a profile belongs to a contour's display information, so a
    // contour is added just to carry it.
    static Tqn::SketchPtr sketch(std::shared_ptr<Tqn::Material> material, std::vector<Tqn::CutoutPtr> cutouts = {},
        Tqn::ProfilePtr profile = nullptr)
    {
        auto made = std::make_shared<Tqn::Sketch>();
        made->material = std::move(material);
        made->cutouts = std::move(cutouts);
        if (profile) {
            auto info = std::make_shared<Tqn::SketchContour::DisplayInfo>();
            info->profile = std::move(profile);
            const std::vector<Tqn::Point2D> corners { { 0, 0 }, { 900, 0 }, { 900, 600 } };
            made->contours.push_back(std::make_shared<Tqn::SketchContour>(
                "top", Tqn::CompositeCurve2D::polyline(corners, false), std::move(info)));
        }
        return made;
    }
    // Each call makes a new object, so two cutouts with the same id are equal by id and not by
    // pointer.
    static Tqn::CutoutPtr cutout(const char* name, Tqn::LibraryId id)
    {
        auto info = std::make_shared<Tqn::CutoutInfo>();
        info->name = name;
        info->id = id;
        auto made = std::make_shared<Tqn::Cutout>();
        made->info = std::move(info);
        return made;
    }
    // Reads the names in layout order, which makes it a check of sorting as well. Items that are
    // not rows are passed over.
    QStringList rows(QVBoxLayout* layout) const
    {
        QStringList names;
        for (int i = 0; i < layout->count(); ++i) {
            if (auto* row = qobject_cast<DrawingInfoRowWdg*>(layout->itemAt(i)->widget()))
                names.append(row->nameLabel->text());
        }
        return names;
    }
    // Clears before refreshing, so that a second call on the same frame starts from empty lists.
    void show(TqnSD::MsrDataModel* model)
    {
        frame.setModel(model);
        frame.clear();
        frame.refresh();
    }

    DrawingInfoFrame frame;
};

TEST_F(Overview, AMeasurementWithoutSketchesFillsTheLabelsOnly)
{
    // Day 4 and month 3 differ, so a swapped order shows up in the text. The time is local both
    // here and in the expected text, which keeps the test independent of the time zone.
    const QDateTime created(QDate(2026, 3, 4), QTime(5, 6, 7));
    TqnSD::MsrDataModel model(u"SN1", created.toSecsSinceEpoch(), false);
    model.setProject(u"Miller");
    model.setName(u"Kitchen");
    model.setDateModified(0);
    show(&model);
    EXPECT_EQ(frame.projectEdit->text(), QStringLiteral("Miller"));
    EXPECT_EQ(frame.measurementEdit->text(), QStringLiteral("Kitchen"));
    EXPECT_EQ(frame.createDateEdit->text(), QStringLiteral("04-03-2026 05:06:07"));
    EXPECT_TRUE(frame.modifiedDateEdit->text().isEmpty()) << "a time of 0 shows nothing";
    for (QLabel* header : { frame.materialsLabel, frame.cutoutsLabel, frame.profilesLabel })
        EXPECT_TRUE(header->isHidden());
    // Checks the sum of the three counts; as none can be negative, 0 means that all three lists
    // are empty.
    EXPECT_EQ(frame.materialLayout->count() + frame.cutoutLayout->count() + frame.profileLayout->count(), 0);
    frame.setEuropeanDates(false);
    // The model is shown again so that the labels are written in the newly chosen date format.
    show(&model);
    EXPECT_EQ(frame.createDateEdit->text(), QStringLiteral("03/04/2026 05:06:07"));
}

TEST_F(Overview, ItemsAreListedOncePerLibraryItemInNameOrder)
{
    TqnSD::MsrDataModel model(u"SN1", 1, false);
    auto granite = std::make_shared<Tqn::Material>();
    granite->name = "granite";
    granite->id = itemId(1);
    auto marble = std::make_shared<Tqn::Material>();
    marble->name = "Marble";
    marble->id = itemId(2);
    auto bullnose = std::make_shared<Tqn::Profile>();
    bullnose->name = "Bullnose";
    const Tqn::CutoutPtr sink = cutout("Sink", itemId(3));
    Tqn::SketchList& sketches = model.archiveSketches();
    // Marble appears in two sketches and the same profile object in two. The cutouts are three
    // objects but two items: "Sink" of the default library comes twice, while "SINK" has the same
    // number in another library.
    sketches.add(sketch(marble, { sink, cutout("SINK", itemId(3, 0x77)) }, bullnose), "A");
    sketches.add(sketch(granite, { cutout("Sink", itemId(3)) }, bullnose), "B");
    sketches.add(sketch(marble, {}), "C");
    show(&model);
    // The order ignores case. Comparing by character code would put "Marble" first, since a
    // capital M comes before a small g.
    EXPECT_EQ(rows(frame.materialLayout), (QStringList { QStringLiteral("granite"), QStringLiteral("Marble") }));
    EXPECT_EQ(rows(frame.cutoutLayout), (QStringList { QStringLiteral("Sink"), QStringLiteral("SINK") }))
        << "two items sharing a name both, the same item once";
    EXPECT_EQ(rows(frame.profileLayout), QStringList { QStringLiteral("Bullnose") });
    for (QLabel* header : { frame.materialsLabel, frame.cutoutsLabel, frame.profilesLabel })
        EXPECT_FALSE(header->isHidden());

    // A row opens the details of its own item.
    QStringList shown;
    // Receives the dialog the button opens and copies its values while it still exists; the test
    // looks at them afterwards.
    Field::setDialogHook([&](QDialog& dialog) {
        shown = dynamic_cast<LibraryItemDetailsDialog&>(dialog).values();
        return int(QDialog::Accepted);
    });
    // Index 1 is Marble in the sorted order, so a row tied to the wrong item would give "granite"
    // here.
    qobject_cast<DrawingInfoRowWdg*>(frame.materialLayout->itemAt(1)->widget())->detailsButton->click();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown[0], QStringLiteral("Marble"));

    // Clearing must remove the rows as well as the texts, even though the model is still set.
    frame.clear();
    EXPECT_EQ(frame.materialLayout->count() + frame.cutoutLayout->count() + frame.profileLayout->count(), 0);
    EXPECT_TRUE(frame.projectEdit->text().isEmpty());
}

TEST_F(Overview, NamesAreShownAsTextAndTheContentFollowsTheWidth)
{
    TqnSD::MsrDataModel model(u"SN1", 1, false);
    auto odd = std::make_shared<Tqn::Material>();
    // Would turn into an image element if the label guessed the format from the text.
    odd->name = "<img src=x>";
    model.archiveSketches().add(sketch(odd), "A");
    show(&model);
    auto* row = qobject_cast<DrawingInfoRowWdg*>(frame.materialLayout->itemAt(0)->widget());
    ASSERT_TRUE(row);
    EXPECT_EQ(row->nameLabel->textFormat(), Qt::PlainText);
    EXPECT_EQ(row->nameLabel->text(), QStringLiteral("<img src=x>"));
    EXPECT_EQ(row->detailsButton->text(), QStringLiteral("Details"));
    frame.resize(500, 400);
    // The new width may only arrive through the event loop, so this retries until it matches or
    // the time runs out. The content is expected to stay 30 pixels narrower than the scroll area.
    QTRY_COMPARE(frame.scrollAreaWidgetContents->width(), frame.scrollArea->width() - 30);
}

// Passing a null model is allowed; clear and refresh must both cope with it and leave the labels
// empty.
TEST_F(Overview, WithoutAMeasurementRefreshDoesNothing)
{
    frame.setModel(nullptr);
    frame.clear();
    frame.refresh();
    EXPECT_TRUE(frame.projectEdit->text().isEmpty());
}

} // namespace drawing_info_test
} // namespace
