// The shape editors of the item tables, the previews of shape bytes and profile pens.

#include "LibraryTestSupport.h"

#include "base/xml/XmlArchive.h"
#include "sketch/CompositeCurve2D.h"
#include "sketch/ShapeBytes.h"
#include "sketch/Sketch.h"
#include "sketch/SketchContour.h"
#include "sketch/VariantCurve2D.h"
#include "workshop/library/LibraryExport.h"
#include "workshop/library/ShapePreview.h"

#include <QtGui/QImage>
#include <QtGui/QPixmap>

#include <cstdlib>

namespace {
namespace shape_editor_test {

using namespace LibraryModule;
using LibraryTest::qpath;

Tqn::SketchContour rectangle(double w, double h)
{
    std::vector<Tqn::VariantCurve2D> curves { Tqn::VariantCurve2D::line({ 0, 0 }, { w, 0 }),
        Tqn::VariantCurve2D::line({ w, 0 }, { w, h }), Tqn::VariantCurve2D::line({ w, h }, { 0, h }),
        Tqn::VariantCurve2D::line({ 0, h }, { 0, 0 }) };
    return Tqn::SketchContour(
        "rect", Tqn::CompositeCurve2D::fromCurves(curves), std::make_shared<Tqn::SketchContour::DisplayInfo>());
}

// The curves form, which profiles store. writeCurves takes a sketch, so a copy of the contour is
// wrapped in one; cutouts use writeContours instead, and the two forms are not interchangeable in
// these tests.
QByteArray curveBytes(const Tqn::SketchContour& contour)
{
    Tqn::Sketch sketch;
    sketch.contours.push_back(std::make_shared<Tqn::SketchContour>(contour));
    return Tqn::writeCurves(sketch);
}

// Counts pixels whose grey value is below 128 on the 0 to 255 scale, so faint edge pixels of a
// smoothed line are left out.
int darkPixels(const QPixmap& pixmap)
{
    const QImage image = pixmap.toImage();
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            n += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    }
    return n;
}

// Compares with opaque white exactly and stops at the first pixel that differs, so even one
// lightly tinted pixel makes it false.
bool allWhite(const QPixmap& pixmap)
{
    const QImage image = pixmap.toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
        }
    }
    return true;
}

TEST(ShapeEditor, TablesBorrowTheirEditors)
{
    TqnTest::TempDir dir;
    LibraryDatabase db(qpath(dir.file("library.db")), 0);
    // Addresses are compared, not contents: cutouts have an editor to themselves and the four
    // other tables share the profile editor, all of them held by the database.
    EXPECT_EQ(db.cutouts().shapeEditor(), &db.cutoutShapeEditor());
    for (ItemTable kind :
        { ItemTable::Materials, ItemTable::Profiles, ItemTable::Miscellaneous, ItemTable::CuttingOperations })
        EXPECT_EQ(db.table(kind).shapeEditor(), &db.profileShapeEditor());
    EXPECT_EQ(db.cutoutShapeEditor().database(), &db);
    EXPECT_TRUE(db.cutoutShapeEditor().canEditProfiles());
    EXPECT_FALSE(db.profileShapeEditor().canEditProfiles());
    EXPECT_TRUE(db.materials().hasImageScale());
    EXPECT_FALSE(db.profiles().hasImageScale());
}

// Relies on no service being registered when it runs. Each call then reports failure through an
// empty optional or false, and the caller's bytes stay as they were.
TEST(ShapeEditor, WithoutTheDrawingDialogNothingIsLoadedOrEdited)
{
    ProfileShapeEditor profile;
    CutoutShapeEditor cutout;
    const QByteArray original = curveBytes(rectangle(10, 5));
    // The casts give the list one element type; the two editor pointers have none in common that
    // the compiler would deduce.
    for (ShapeEditor* editor : { static_cast<ShapeEditor*>(&profile), static_cast<ShapeEditor*>(&cutout) }) {
        QByteArray bytes = original;
        EXPECT_FALSE(editor->loadShape(QStringLiteral("/nonexistent.dxf"), nullptr).has_value());
        EXPECT_FALSE(editor->editShape(bytes, nullptr));
        EXPECT_FALSE(editor->editProfiles(bytes, nullptr));
        EXPECT_EQ(bytes, original);
    }
}

// What the stand-in loads: a square in the form's bytes.
QByteArray loadedBytes(ShapeForm form)
{
    const Tqn::SketchContour square = rectangle(4, 4);
    return form == ShapeForm::Contours ? Tqn::writeContours({ square }) : curveBytes(square);
}

// A stand-in for the Draw module's service: it records what it was asked and answers with
// bytes that name the form.
class RecordingService : public ShapeEditingService {
public:
    std::optional<QByteArray> loadShape(
        ShapeForm form, const QString& fileName, const UnitsCallback& units, QWidget*) override
    {
        // Only the presence of a units callback is recorded, which is enough to tell an editor
        // that passes one on from an editor that has none.
        calls.push_back("load " + fileName.toStdString() + (units ? " units" : ""));
        return loadedBytes(form);
    }
    bool editShape(ShapeForm form, QByteArray& shape, QWidget*) override
    {
        calls.push_back("edit");
        // The answer names the form, so the caller's bytes show which form the editor asked for.
        shape = form == ShapeForm::Contours ? QByteArray("edited contours") : QByteArray("edited curves");
        return true;
    }
    bool editProfiles(LibraryDatabase* database, QByteArray& shape, QWidget*) override
    {
        // Records whether the editor handed over its database, without using it.
        calls.push_back(database != nullptr ? "profiles with library" : "profiles");
        shape = "with profiles";
        return true;
    }
    std::vector<std::string> calls;
};

TEST(ShapeEditor, RegisteredDrawServiceLoadsAndEdits)
{
    // The test keeps its own reference, so the recorded calls can still be read after the service
    // is unregistered.
    auto service = std::make_shared<RecordingService>();
    registerShapeEditing(service);
    TqnTest::TempDir dir;
    {
        LibraryDatabase db(qpath(dir.file("library.db")), 0);
        // Set on the profile editor alone, hence "units" after a.dxf and not after b.dxf in the
        // calls checked below.
        db.profileShapeEditor().unitsCallback = [](const QFileInfo&) { return 25.4; };
        EXPECT_EQ(db.profileShapeEditor().loadShape(QStringLiteral("a.dxf"), nullptr), loadedBytes(ShapeForm::Curves));
        EXPECT_EQ(db.cutoutShapeEditor().loadShape(QStringLiteral("b.dxf"), nullptr), loadedBytes(ShapeForm::Contours));
        QByteArray bytes;
        EXPECT_TRUE(db.cutoutShapeEditor().editShape(bytes, nullptr));
        EXPECT_EQ(bytes, QByteArray("edited contours"));
        EXPECT_TRUE(db.cutoutShapeEditor().editProfiles(bytes, nullptr));
        EXPECT_EQ(bytes, QByteArray("with profiles"));
        // The profile editor never edits profiles, service or not.
        EXPECT_FALSE(db.profileShapeEditor().editProfiles(bytes, nullptr));
        EXPECT_EQ(bytes, QByteArray("with profiles"));
    }
    // Registration outlives the test, so it is cleared here; the new editor below then has to
    // refuse again.
    registerShapeEditing(nullptr);
    // Four entries for five requests: the profile editor's refused editProfiles never reaches the
    // service.
    EXPECT_EQ(service->calls,
        (std::vector<std::string> { "load a.dxf units", "load b.dxf", "edit", "profiles with library" }));
    ProfileShapeEditor unregistered;
    QByteArray bytes("kept");
    EXPECT_FALSE(unregistered.editShape(bytes, nullptr));
    EXPECT_EQ(bytes, QByteArray("kept"));
}

// One preview row. ok is the expected result of drawPreview; drawn says whether lines or a blank
// white pixmap should follow, and is not looked at when ok is false.
struct PreviewCase {
    const char* name;
    bool cutoutEditor;
    QByteArray bytes;
    bool ok;
    bool drawn;
};

class ShapePreviewCases : public ::testing::TestWithParam<PreviewCase> { };

TEST_P(ShapePreviewCases, PaintFittedOrRefuse)
{
    ProfileShapeEditor profile;
    CutoutShapeEditor cutout;
    // The cast makes both branches convert to the base type, so the reference binds to the chosen
    // editor itself without a copy.
    const ShapeEditor& editor = GetParam().cutoutEditor ? static_cast<const ShapeEditor&>(cutout) : profile;
    QPixmap pixmap(60, 40);
    // A colour other than white, so the blank cases pass only if the preview has cleared every
    // pixel.
    pixmap.fill(Qt::blue);
    EXPECT_EQ(editor.drawPreview(pixmap, GetParam().bytes, 10), GetParam().ok);
    // After a refusal nothing is required of the pixmap's contents.
    if (!GetParam().ok)
        return;
    if (GetParam().drawn) {
        EXPECT_GT(darkPixels(pixmap), 40);
    }
    else {
        EXPECT_TRUE(allWhite(pixmap));
    }
}

// Empty bytes count as a shape with nothing in it: the call succeeds and leaves white. Bytes that
// cannot be read make it fail. Both editors get each kind, along with a rectangle in their own
// form.
INSTANTIATE_TEST_SUITE_P(Bytes, ShapePreviewCases,
    ::testing::Values(PreviewCase { "profileEmpty", false, QByteArray(), true, false },
        PreviewCase { "profileRectangle", false, curveBytes(rectangle(10, 5)), true, true },
        // A line has no height to fit: the pixmap is only cleared.
        PreviewCase { "profileFlat", false,
            curveBytes(Tqn::SketchContour("flat",
                Tqn::CompositeCurve2D::fromCurves(
                    std::vector<Tqn::VariantCurve2D> { Tqn::VariantCurve2D::line({ 0, 0 }, { 10, 0 }) }),
                std::make_shared<Tqn::SketchContour::DisplayInfo>())),
            true, false },
        PreviewCase { "profileGarbage", false, QByteArray("garbage"), false, false },
        PreviewCase { "cutoutRectangle", true, Tqn::writeContours({ rectangle(30, 20) }), true, true },
        PreviewCase { "cutoutEmpty", true, QByteArray(), true, false },
        PreviewCase { "cutoutGarbage", true, QByteArray("\x01\x02\x03\x04\x05\x06", 6), false, false }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ShapePreview, PenFollowsTheStyle)
{
    Tqn::ProfileStyle style;
    style.lineWidth = 4;
    QPen solid = Tqn::makePen(style, QColor(10, 20, 30));
    EXPECT_EQ(solid.width(), 4);
    EXPECT_EQ(solid.style(), Qt::SolidLine);
    EXPECT_EQ(solid.capStyle(), Qt::RoundCap);
    EXPECT_EQ(solid.joinStyle(), Qt::BevelJoin);
    EXPECT_EQ(solid.color(), QColor(10, 20, 30));
    EXPECT_EQ(solid.brush().style(), Qt::SolidPattern);
    // The entries alternate dash and gap. Qt measures them in pen widths, so at width 4 the first
    // dash of 2.0 is 8 units long. makePen passes them on unscaled, and a filled pattern changes
    // the style from solid to custom.
    style.dashPattern = { 2.0, 3.0, 0.5, 1.5 };
    const QPen dashed = Tqn::makePen(style, Qt::red);
    EXPECT_EQ(dashed.style(), Qt::CustomDashLine);
    EXPECT_EQ(dashed.dashPattern(), QList<qreal>({ 2.0, 3.0, 0.5, 1.5 }));
}

// With TQN_UPDATE_GOLDEN=1 the fuzz seeds that only our writers can make are written again.
TEST(FuzzSeeds, WrittenOnRequest)
{
    const char* update = std::getenv("TQN_UPDATE_GOLDEN");
    // The null test has to come first, since a std::string must not be built from a null pointer.
    // Any value other than "1" skips as well.
    if (update == nullptr || std::string(update) != "1")
        GTEST_SKIP() << "seeds are written with TQN_UPDATE_GOLDEN=1";
    const auto corpus = TqnTest::sourceRoot() / "workshop/library/fuzz/corpus";
    // A seed is one mode byte followed by the XML in unpacked form, so 1 stands before curves and
    // 3 before contours. The size is passed along, so the file gets exactly these bytes.
    const auto writeSeed = [](const std::filesystem::path& file, char mode, const QByteArray& archived) {
        const std::string text = mode + Tqn::XmlArchive::unpack(archived.toStdString());
        TqnTest::writeFileBytes(file, text.data(), text.size());
    };
    writeSeed(corpus / "shape_preview/curves_rectangle.xml", '\x01', curveBytes(rectangle(10, 5)));
    writeSeed(corpus / "shape_preview/contours_rectangle.xml", '\x03', Tqn::writeContours({ rectangle(30, 20) }));

    TqnTest::TempDir dir;
    LibraryDatabase db(qpath(dir.file("library.db")), 0);
    // One item goes into each of the five tables, so the exported seed has a row of every kind.
    // Each insert is fatal on failure, which stops the test before the old seed is removed.
    Tqn::RecordValues values = LibraryTest::named(QStringLiteral("Granite"));
    ASSERT_GT(db.materials().insertItem(values).item, 0);
    Tqn::RecordValues cutout = LibraryTest::named(QStringLiteral("Sink"));
    // Column _52 takes the shape bytes in the form of its table: contours here, curves for the
    // profile below.
    cutout.insert(QStringLiteral("_52"), Tqn::writeContours({ rectangle(30, 20) }));
    ASSERT_GT(db.cutouts().insertItem(cutout).item, 0);
    Tqn::RecordValues profile = LibraryTest::named(QStringLiteral("Bullnose"));
    profile.insert(QStringLiteral("_52"), curveBytes(rectangle(3, 2)));
    ASSERT_GT(db.profiles().insertItem(profile).item, 0);
    Tqn::RecordValues op = LibraryTest::named(QStringLiteral("Saw"));
    op.insert(QStringLiteral("_101"), Tqn::cuttingToolToBytes(Tqn::CuttingTool::saw(4, 175, 0, 0)));
    ASSERT_GT(db.cuttingOperations().insertItem(op).item, 0);
    Tqn::RecordValues item = LibraryTest::named(QStringLiteral("Delivery"));
    item.insert(QStringLiteral("_104"), 1);
    ASSERT_GT(db.miscellaneous().insertItem(item).item, 0);
    const auto seed = corpus / "library_file/exported.tqnctlib";
    // Clears the seed of an earlier run before exporting. When there is no such file, remove just
    // returns false, so a first run gets past this too.
    std::filesystem::remove(seed);
    ASSERT_TRUE(exportLibrary(db, qpath(seed), 0, false, {}));
    // This database comes from an SQL script rather than from LibraryDatabase.
    LibraryTest::runScript(corpus / "library_file/format3.db", "library_v3.sql");
}

} // namespace shape_editor_test
} // namespace
