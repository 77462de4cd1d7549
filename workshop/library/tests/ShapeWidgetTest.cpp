// The shape widget of library records on the editors of a real library: its buttons with and
// without the Draw module's dialogs, what it emits for loads and edits that succeed, fail or
// are cancelled, its preview and the escaped profile names of its tip; loaded shapes whose
// points are not finite.

#include "LibraryTestSupport.h"

#include "sketch/CompositeCurve2D.h"
#include "sketch/Profile.h"
#include "sketch/ShapeBytes.h"
#include "sketch/Sketch.h"
#include "sketch/SketchContour.h"
#include "sketch/VariantCurve2D.h"
#include "workshop/library/LibrarySettings.h"
#include "workshop/library/ShapeEditor.h"
#include "workshop/library/ShapeWidget.h"

#include <QtTest/QSignalSpy>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <cmath>
#include <limits>
#include <optional>

namespace {
namespace shape_widget_test {

using namespace LibraryModule;
using LibraryTest::qpath;

// NaN and the infinity below make the non-finite rows of LoadedShapePoints. A check such as x >
// limit is false for NaN but true for infinity, so one kind does not stand in for the other.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A closed outline as four lines, each starting where the one before ends. square(0, 0, 10) runs
// (0,0), (10,0), (10,10), (0,10) and back to (0,0).
Tqn::CompositeCurve2D square(double x, double y, double side)
{
    const std::vector<Tqn::VariantCurve2D> curves { Tqn::VariantCurve2D::line({ x, y }, { x + side, y }),
        Tqn::VariantCurve2D::line({ x + side, y }, { x + side, y + side }),
        Tqn::VariantCurve2D::line({ x + side, y + side }, { x, y + side }),
        Tqn::VariantCurve2D::line({ x, y + side }, { x, y }) };
    return Tqn::CompositeCurve2D::fromCurves(curves);
}

// Writes the curves as a sketch with a single contour, which is the form the profile shape editor
// is given. The cutout editor gets its bytes from contoursOf instead.
QByteArray curvesOf(const std::vector<Tqn::VariantCurve2D>& curves)
{
    Tqn::Sketch sketch;
    sketch.addContour("c", Tqn::CompositeCurve2D::fromCurves(curves));
    return Tqn::writeCurves(sketch);
}

// The null last argument means the contour carries no display info, hence no profile. The tip test
// builds its own contour because it needs one.
QByteArray contoursOf(const std::vector<Tqn::VariantCurve2D>& curves)
{
    return Tqn::writeContours({ Tqn::SketchContour("c", Tqn::CompositeCurve2D::fromCurves(curves), nullptr) });
}

// The Draw module's part, scripted: what it loads and how an edit ends.
class ScriptedService : public ShapeEditingService {
public:
    // The name is noted before the answer is given, so failed loads are recorded as well. An empty
    // answer stands for a load that failed; form, units and parent are ignored.
    std::optional<QByteArray> loadShape(ShapeForm, const QString& fileName, const UnitsCallback&, QWidget*) override
    {
        loadedNames << fileName;
        return loadAnswer;
    }
    // False stands for a dialog closed without saving. The caller's bytes are then left as they
    // were, since the reference is written only on the way to true.
    bool editShape(ShapeForm, QByteArray& shape, QWidget*) override
    {
        ++edits;
        if (!editAnswer)
            return false;
        shape = *editAnswer;
        return true;
    }
    // Shares editAnswer with editShape, so one setting scripts the outcome of both dialogs.
    bool editProfiles(LibraryDatabase*, QByteArray& shape, QWidget*) override
    {
        ++profileEdits;
        if (!editAnswer)
            return false;
        shape = *editAnswer;
        return true;
    }

    // Both answers start empty: a test that sets neither gets a failed load and cancelled edits.
    std::optional<QByteArray> loadAnswer;
    std::optional<QByteArray> editAnswer;
    QStringList loadedNames;
    int edits = 0;
    int profileEdits = 0;
};

// A library file in a temporary folder and the service registered for the test's length.
class ShapeWidgetTest : public testing::Test {
protected:
    // The service is registered through a free function and not through the widget or the
    // database. TearDown has to clear it, or the next test would start with this one's service.
    void SetUp() override { registerShapeEditing(service); }
    void TearDown() override { registerShapeEditing(nullptr); }

    // findChild gives null when no button has that object name, and the callers use the result
    // unchecked, so the name must match the one the widget sets.
    QPushButton* button(ShapeWidget& w, const char* name)
    {
        return w.findChild<QPushButton*>(QString::fromLatin1(name));
    }

    // Shared with the registry, so answers a test sets after SetUp still reach the widget.
    std::shared_ptr<ScriptedService> service = std::make_shared<ScriptedService>();
    // Must stay above db: the database path is built from it, and members are destroyed in reverse
    // order, so the database closes before its folder goes.
    TqnTest::TempDir dir;
    LibraryDatabase db { qpath(dir.file("library.db")), 0 };
};

// One shape, the form it is written in, and whether the editor should accept it.
struct FiniteRow {
    const char* name;
    ShapeForm form;
    std::vector<Tqn::VariantCurve2D> curves;
    bool loads;
};

class LoadedShapePoints : public ShapeWidgetTest, public testing::WithParamInterface<FiniteRow> { };

// The scripted service hands its bytes back unexamined, so a refusal here can only come from the
// editor.
TEST_P(LoadedShapePoints, NotFiniteLoadsNothing)
{
    const FiniteRow& row = GetParam();
    service->loadAnswer = row.form == ShapeForm::Curves ? curvesOf(row.curves) : contoursOf(row.curves);
    // The casts give both branches the same type, ShapeEditor&, so the conditional yields a
    // reference to the chosen editor itself. The choice must agree with the form of the bytes
    // written above.
    ShapeEditor& editor = row.form == ShapeForm::Curves ? static_cast<ShapeEditor&>(db.profileShapeEditor())
                                                        : static_cast<ShapeEditor&>(db.cutoutShapeEditor());
    const std::optional<QByteArray> loaded = editor.loadShape(QStringLiteral("a.dxf"), nullptr);
    EXPECT_EQ(loaded.has_value(), row.loads);
    if (loaded) {
        // An accepted shape passes through byte for byte; it is not written anew.
        EXPECT_EQ(*loaded, *service->loadAnswer);
    }
}

// Each refused row has exactly one non-finite number, each time in another place: a line's start,
// a line's end, an arc's centre, an arc's sweep. The two finite rows show that neither form is
// refused as such.
INSTANTIATE_TEST_SUITE_P(Rows, LoadedShapePoints,
    testing::Values(
        FiniteRow { "finiteCurves", ShapeForm::Curves, { Tqn::VariantCurve2D::line({ 0, 0 }, { 5, 0 }) }, true },
        FiniteRow {
            "finiteArcContour", ShapeForm::Contours, { Tqn::VariantCurve2D::arc({ 10, 0 }, { 0, 0 }, 1.5) }, true },
        FiniteRow { "curvesNaNStart", ShapeForm::Curves, { Tqn::VariantCurve2D::line({ kNaN, 0 }, { 5, 0 }) }, false },
        FiniteRow {
            "curvesInfiniteEnd", ShapeForm::Curves, { Tqn::VariantCurve2D::line({ 0, 0 }, { 5, kInf }) }, false },
        FiniteRow {
            "contourNaNCentre", ShapeForm::Contours, { Tqn::VariantCurve2D::arc({ 10, 0 }, { kNaN, 0 }, 1.0) }, false },
        FiniteRow { "contourInfiniteSweep", ShapeForm::Contours,
            { Tqn::VariantCurve2D::arc({ 10, 0 }, { 0, 0 }, -kInf) }, false }),
    [](const auto& row) { return std::string(row.param.name); });

// Takes the three conditions one at a time, so that each is seen to disable the buttons while the
// others hold.
TEST_F(ShapeWidgetTest, ButtonsNeedAnEditorTheEditableFlagAndTheDrawDialogs)
{
    ShapeWidget widget;
    // Reads the buttons anew at each call, in the order load, profiles, edit.
    const auto enabled = [&] {
        return std::vector<bool> { button(widget, "loadShapeButton")->isEnabled(),
            button(widget, "editProfilesButton")->isEnabled(), button(widget, "editShapeButton")->isEnabled() };
    };
    const std::vector<bool> none { false, false, false };
    const std::vector<bool> all { true, true, true };
    EXPECT_EQ(enabled(), none) << "all three start disabled";
    widget.setEditable(true);
    EXPECT_EQ(enabled(), none) << "no editor yet";
    widget.setEditor(&db.cutoutShapeEditor());
    EXPECT_EQ(enabled(), all);
    widget.setEditable(false);
    EXPECT_EQ(enabled(), none);
    widget.setEditable(true);
    // The service goes while the widget is editable and has an editor. The check comes after
    // another setEditor, so it covers a widget that is given its editor with no service
    // registered.
    registerShapeEditing(nullptr);
    widget.setEditor(&db.cutoutShapeEditor());
    EXPECT_EQ(enabled(), none) << "without the Draw module's dialogs nothing can be loaded or edited";
}

TEST_F(ShapeWidgetTest, ProfilesButtonOnlyForTheCutoutEditorAndTheTitleMarksMandatory)
{
    ShapeWidget widget;
    widget.setEditor(&db.profileShapeEditor());
    // isHidden and not isVisible: the widget is never shown, so isVisible would be false for both
    // editors and tell nothing.
    EXPECT_TRUE(button(widget, "editProfilesButton")->isHidden());
    widget.setEditor(&db.cutoutShapeEditor());
    EXPECT_FALSE(button(widget, "editProfilesButton")->isHidden());
    auto* group = widget.findChild<QGroupBox*>(QStringLiteral("shapeGroupBox"));
    // The last argument marks the field as mandatory, which adds the star: "Shape" becomes
    // "Shape*". The second call shows that the star goes away again.
    widget.setField(QStringLiteral("cutouts"), QStringLiteral("Shape"), true);
    EXPECT_EQ(group->title(), QStringLiteral("Shape*"));
    widget.setField(QStringLiteral("cutouts"), QStringLiteral("Outline"), false);
    EXPECT_EQ(group->title(), QStringLiteral("Outline"));
}

QByteArray rectangleContour(double width, double height)
{
    const std::vector<Tqn::VariantCurve2D> curves { Tqn::VariantCurve2D::line({ 0, 0 }, { width, 0 }),
        Tqn::VariantCurve2D::line({ width, 0 }, { width, height }),
        Tqn::VariantCurve2D::line({ width, height }, { 0, height }),
        Tqn::VariantCurve2D::line({ 0, height }, { 0, 0 }) };
    return contoursOf(curves);
}

// Width and height are in millimetres whatever the display units; imperial goes to the formatter,
// and shown is the whole expected text.
struct SizeRow {
    const char* name;
    double width;
    double height;
    int imperial;
    const char* shown;
};

class ShapeSize : public ShapeWidgetTest, public testing::WithParamInterface<SizeRow> { };

// A loaded cutout says its size under the preview, so that a hob drawn in millimetres and
// read as metres shows as 600 m before anyone places it.
TEST_P(ShapeSize, ShownUnderThePreviewOnceLoaded)
{
    const SizeRow& row = GetParam();
    // Lives to the end of the test, so the load and the size text both run under the row's units.
    const Tqn::ValueFormatterScope units { Tqn::ValueFormatter(0, row.imperial, "EUR") };
    service->loadAnswer = rectangleContour(row.width, row.height);
    ShapeWidget widget;
    widget.resize(215, 154);
    widget.setEditor(&db.cutoutShapeEditor());
    widget.setField(QStringLiteral("cutouts"), QStringLiteral("Shape"), false);
    widget.setEditable(true);
    // Takes the place of the file dialog, which would otherwise wait for a user.
    widget.setFileChooser(
        [](QWidget*, const QString&, const QString&, const QString&) { return QStringLiteral("hob.dxf"); });
    EXPECT_EQ(widget.sizeText(), QString());
    widget.on_loadShapeButton_clicked();
    EXPECT_EQ(widget.sizeText(), QString::fromUtf8(row.shown));
    // The size is checked after updatePreview, as setShape alone is not claimed to refresh it.
    widget.setShape(QByteArray());
    widget.updatePreview();
    EXPECT_EQ(widget.sizeText(), QString()) << "no shape, no size";
}

// The inch row is 762 / 25.4 = 30 by 508 / 25.4 = 20, shown with three decimals where millimetres
// have one. The second row is the first times 1000.
INSTANTIATE_TEST_SUITE_P(Rows, ShapeSize,
    testing::Values(SizeRow { "hobInMillimetres", 600, 500, 0, "Size: 600.0 x 500.0 mm" },
        SizeRow { "hobReadAsMetres", 600000, 500000, 0, "Size: 600000.0 x 500000.0 mm" },
        SizeRow { "inInches", 762, 508, 1, "Size: 30.000 x 20.000 inch" }),
    [](const auto& row) { return std::string(row.param.name); });

struct ActionRow {
    const char* name;
    const char* button;
    const char* chosenFile; // what the file dialog answers (load only)
    bool succeeds;
};

class ShapeWidgetActions : public ShapeWidgetTest, public testing::WithParamInterface<ActionRow> { };

// Runs the three buttons through success and failure with one body: a success emits once and
// replaces the shape, anything else emits nothing and keeps it.
TEST_P(ShapeWidgetActions, EmitOnlyWhatSucceeded)
{
    const ActionRow& row = GetParam();
    // Sides of 10 and 30 give different bytes, so a kept shape cannot pass for a replaced one.
    const QByteArray before = contoursOf(square(0, 0, 10).curves());
    const QByteArray after = contoursOf(square(0, 0, 30).curves());
    if (row.succeeds) {
        service->loadAnswer = after;
        service->editAnswer = after;
    }
    ShapeWidget widget;
    widget.resize(215, 154);
    widget.setEditor(&db.cutoutShapeEditor());
    widget.setField(QStringLiteral("cutouts"), QStringLiteral("Shape"), false);
    widget.setEditable(true);
    widget.setShape(before);
    widget.updatePreview();
    widget.setFileChooser([&row](QWidget*, const QString&, const QString&, const QString&) {
        return QString::fromLatin1(row.chosenFile);
    });
    // Attached after setShape and updatePreview, so that only what the click causes is counted.
    QSignalSpy changed(&widget, &ShapeWidget::shapeChanged);
    button(widget, row.button)->click();
    if (row.succeeds) {
        // An ASSERT, because front() on an empty spy would be undefined.
        ASSERT_EQ(changed.count(), 1);
        EXPECT_EQ(changed.front().front().toByteArray(), after);
        EXPECT_EQ(widget.shape(), after);
    }
    else {
        EXPECT_EQ(changed.count(), 0);
        EXPECT_EQ(widget.shape(), before);
    }
    // Holds for each row: a failed or cancelled action must leave the old preview standing.
    EXPECT_FALSE(widget.findChild<QLabel*>(QStringLiteral("shapeLabel"))->pixmap().isNull());
}

// An empty file name is how the chooser reports a cancelled dialog. The edit and profile rows
// leave it empty because they choose no file. The upper-case extension in the first row must load
// like a lower-case one.
INSTANTIATE_TEST_SUITE_P(Rows, ShapeWidgetActions,
    testing::Values(ActionRow { "loadSucceeds", "loadShapeButton", "/shapes/sink.DXF", true },
        ActionRow { "loadFails", "loadShapeButton", "/shapes/broken.dxf", false },
        ActionRow { "loadCancelled", "loadShapeButton", "", false },
        ActionRow { "editSaved", "editShapeButton", "", true },
        ActionRow { "editClosedUnsaved", "editShapeButton", "", false },
        ActionRow { "profilesAccepted", "editProfilesButton", "", true },
        ActionRow { "profilesCancelled", "editProfilesButton", "", false }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(ShapeWidgetTest, LoadStartsInTheTablesShapeFolderAndRemembersTheNewOne)
{
    // The settings group is the table name that setField passes below; that is how the widget
    // finds this folder.
    setLastFolder(Settings(QStringLiteral("cutouts")), QStringLiteral("lastShapeBrowseDir"), QStringLiteral("/old"));
    service->loadAnswer = contoursOf(square(0, 0, 10).curves());
    ShapeWidget widget;
    widget.setEditor(&db.cutoutShapeEditor());
    widget.setField(QStringLiteral("cutouts"), QStringLiteral("Shape"), false);
    widget.setEditable(true);
    QString start;
    QString filter;
    // Notes what the widget offers and answers with a file in another folder, so the remembered
    // folder has to change.
    widget.setFileChooser([&](QWidget*, const QString&, const QString& from, const QString& f) {
        start = from;
        filter = f;
        return QStringLiteral("/new/place/sink.tqn8");
    });
    button(widget, "loadShapeButton")->click();
    EXPECT_EQ(start, QStringLiteral("/old"));
    EXPECT_EQ(filter, QStringLiteral("Shape files (*.dxf *.tqn8)"));
    EXPECT_EQ(service->loadedNames, QStringList { QStringLiteral("/new/place/sink.tqn8") });
    // Only the folder of the chosen file is kept, without the file name.
    EXPECT_EQ(lastShapeFolder(QStringLiteral("cutouts")), QStringLiteral("/new/place"));
    // overrideCursor is null only when each cursor that was set has been restored.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the wait cursor is restored";
}

TEST_F(ShapeWidgetTest, UnreadableBytesClearThePreview)
{
    ShapeWidget widget;
    widget.resize(215, 154);
    widget.setEditor(&db.profileShapeEditor());
    // A good shape comes first, so that the empty pixmap at the end is a change and not merely the
    // initial state.
    widget.setShape(curvesOf(square(0, 0, 5).curves()));
    widget.updatePreview();
    auto* label = widget.findChild<QLabel*>(QStringLiteral("shapeLabel"));
    EXPECT_FALSE(label->pixmap().isNull());
    widget.setShape(QByteArray("not a shape"));
    widget.updatePreview();
    EXPECT_TRUE(label->pixmap().isNull());
}

// Qt shows a tip that looks like markup as rich text, so a tag in a profile name would be rendered
// and not read.
TEST_F(ShapeWidgetTest, ProfileNamesFromTheLibraryAreEscapedInTheTip)
{
    auto profile = std::make_shared<Tqn::Profile>();
    profile->id.item = 7;
    profile->name = "<img src=x>Bull & nose";
    // The widget is handed only bytes and this test adds no such profile to the library, so the
    // name travels to the tip inside the written contour.
    auto info = std::make_shared<Tqn::SketchContour::DisplayInfo>();
    info->profile = profile;
    Tqn::SketchContour contour("c", square(0, 0, 10), info);
    ShapeWidget widget;
    widget.setEditor(&db.cutoutShapeEditor());
    widget.setShape(Tqn::writeContours({ contour }));
    widget.updatePreview();
    const QString tip = widget.findChild<QLabel*>(QStringLiteral("shapeLabel"))->toolTip();
    EXPECT_TRUE(tip.contains(QStringLiteral("&lt;img src=x&gt;Bull &amp; nose"))) << tip.toStdString();
    // Catches a tip that holds the raw name next to the escaped one, which the check above would
    // let pass.
    EXPECT_FALSE(tip.contains(QStringLiteral("<img"))) << tip.toStdString();
}

} // namespace shape_widget_test
} // namespace
