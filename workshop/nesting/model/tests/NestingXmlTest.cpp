// The nesting's XML: a rich nesting written, read and written again to the same text, what
// copies share, the older and newer forms a reader takes, and the damage it refuses with
// the node named.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "NestTestSupport.h"
#include "base/text/Units.h"
#include "base/xml/XmlArchive.h"
#include "sketch/GeometryXml.h"
#include "workshop/nesting/model/NestingXml.h"

namespace {
namespace nesting_xml_test {

using namespace NestTest;

// Stands in for the caller's picture source in readNestingElement. The name is its one test, so it
// must stay the same as the one picturedSlab gives; any other slab gets a null QImage, which the
// reader is expected to turn into no picture at all.
QImage pictureFor(const Slab& slab)
{
    if (slab.name != "pictured")
        return {};
    // Two by three, unequal on purpose for the size check: a picture from elsewhere, or one with
    // its sides swapped, would not compare equal to QSize(2, 3).
    QImage image(2, 3, QImage::Format_RGB32);
    image.fill(Qt::darkRed);
    return image;
}

// Gives a slab a value in many of its optional parts, so that a part dropped or misread between
// writing and reading shows up as a difference in the written text.
Slab picturedSlab()
{
    Slab slab = slabOf(2000, 1200);
    slab.name = "pictured";
    slab.id.library[3] = 0x7F;
    slab.id.item = 12;
    slab.materialId.item = 4;
    Property length;
    length.fieldId = SlabField::kLength;
    length.type = 15;
    // The property says 1980 while the contour is 2000 long. The two are separate data, and a
    // reader that filled one from the other would change the text on the second write.
    length.value = Value::fromDecimal(1980);
    slab.properties.push_back(length);
    slab.defects.emplace_back(rectangleChain(300, 300, 340, 330));
    slab.referencePoints = { { 1, 2 }, { 3.25, -4 } };
    // The picture pointer is null here: the nesting carries the placement and the repeat flag, and
    // pictureFor supplies the pixels on reading. The matrix mixes scale, shear and offset, so
    // exchanged elements do not cancel out.
    slab.image = PatternContour(SlabContour(rectangleChain(0, 0, 2000, 1200)), nullptr,
        QTransform(0.5, 0.01, 0, -0.02, 0.5, 0, 11.5, -3.25, 1), true);
    return slab;
}

// A piece with a hole and a profiled cutout, on a saw whose cuts along the hole name a
// mill of their own.
Sketch richSketch(const SketchContour::DisplayInfoPtr& millInfo)
{
    Sketch sketch = sketchOf({ rectangleChain(0, 0, 400, 300) });
    // The hole carries the caller's millInfo pointer itself. The lookup in richNesting compares
    // pointers, so a copy of the display info with equal values would not find the mill.
    sketch.contours.push_back(std::make_shared<SketchContour>("hole", rectangleChain(50, 50, 120, 90), millInfo));
    auto profile = std::make_shared<Profile>();
    profile->name = "bullnose";
    auto info = std::make_shared<SketchContour::DisplayInfo>();
    info->profile = profile;
    info->color = 0xFF102030u;
    auto cutout = std::make_shared<Cutout>();
    std::vector<Point2D> arcSquare;
    CompositeCurve2D sink;
    sink.append(VariantCurve2D::line({ 0, 0 }, { 60, 0 }));
    // A half circle about (60, 20) with radius 20: it leaves (60, 0) and ends at (60, 40), where
    // the next line begins. The chain closes at (0, 0), and it puts an arc among the straight
    // cuts.
    sink.append(VariantCurve2D::arc({ 60, 0 }, { 60, 20 }, kPi));
    sink.append(VariantCurve2D::line({ 60, 40 }, { 0, 40 }));
    sink.append(VariantCurve2D::line({ 0, 40 }, { 0, 0 }));
    cutout->contours->emplace_back("sink", sink, info);
    cutout->transformation = Transformation2D::translation({ 200, 150 }) * rotationAbout(0.25, { 0, 0 });
    sketch.cutouts.push_back(cutout);
    return sketch;
}

// The two operations are the same objects that the nesting's cutting areas point to, so identity
// as well as value can be compared through them.
struct Rich {
    Nesting nesting;
    CuttingOperationPtr saw;
    CuttingOperationPtr mill;
};

// Builds the nesting most tests here start from: three items, two files, two slabs and two
// operations. Items 0 and 1 overlap and item 2 stands apart, which gives the overlap sets {1}, {0}
// and {}. Several damage rows rely on exactly these indices and sets, so moving or adding an item
// here changes what those rows test.
Rich richNesting()
{
    Rich r;
    r.saw = operationWith(CuttingTool::saw(4, 200, 0.1, 2), "Saw");
    r.mill = operationWith(CuttingTool::mill(6), "Mill");
    auto millInfo = std::make_shared<SketchContour::DisplayInfo>();
    millInfo->lineWidth = 3;
    // Answers with the mill for the hole's display info and with null for everything else, which
    // leaves those contours to the area's default operation. It captures locals by reference and
    // must not be called after this function returns.
    const OperationLookup lookup
        = [&](const SketchContour::DisplayInfoPtr& i) { return i == millInfo ? r.mill : CuttingOperationPtr(); };
    Nesting& n = r.nesting;
    // Differs from 1, the value an empty nesting reads back with, so a reader that skipped the
    // element would be noticed.
    n.nextSplitId = 17;
    n.addSlab(picturedSlab());
    n.addSlab(slabOf(1000, 800));
    const Sketch sketch = richSketch(millInfo);
    NestingSolidInfo solid;
    solid.thickness = 20;
    solid.worldToBackPlane.m03 = 5;
    auto shape = std::make_shared<const NestingItemShape>("rich", sketch, solid);
    // The 20.0 repeats solid.thickness and has to agree with it. The reader makes the kerfs again
    // from the solid's thickness, and the round trip compares them with the ones made here.
    auto area = std::make_shared<const NestingCuttingArea>(sketch, 20.0, r.saw, lookup);
    const NestingInputFilePtr f1 = std::make_shared<const NestingInputFile>(NestingInputFile { "a/b.tqnsketch" });
    const NestingInputFilePtr f2 = std::make_shared<const NestingInputFile>(NestingInputFile { "c/d.dxf" });
    // Both items take the same file, shape and area pointers, so the round trip can check that a
    // file shared before writing is one object again after reading.
    n.addItem(f1, shape, area);
    n.addItem(f1, shape, area);
    const Sketch plain = sketchOf({ rectangleChain(0, 0, 80, 60) });
    n.addItem(f2, shapeOf(plain, "plain"), std::make_shared<const NestingCuttingArea>(plain, 0.0, r.mill, lookup));
    n.setItemTransformation(0, Transformation2D::translation({ 100, 100 }));
    // The corner at the item's origin lands inside item 0, which covers 100 to 500 by 100 to 400.
    // This is the overlap that the test's hasOverlaps precondition needs.
    n.setItemTransformation(1, Transformation2D::translation({ 300, 200 }) * rotationAbout(0.5, { 0, 0 }));
    n.setItemTransformation(2, Transformation2D::translation({ 2300, 100 }));
    n.items[1].write().designRotationAngle = 0.75;
    n.items[1].write().designTranslation = { 12, -3 };
    // A design without files. It takes a place in the design list but adds nothing to the files
    // that fileIndex counts: those stay two, with indices 0 and 1.
    n.designs.emplace_back(NestingDesign("Empty one", {}));
    return r;
}

// Writes the nesting into an element of a document it owns. Tests then change the tree through
// doc() and node and hand the same node to the reader, so the object must outlive each node
// pointer taken from it.
struct Written : WrittenElement {
    explicit Written(const Nesting& n)
        : WrittenElement("nesting")
    {
        // The version attributes go on the nesting element itself, beside the contents; the reader
        // consults them to choose which form it accepts.
        writeNestingVersion(doc(), node);
        writeNesting(doc(), node, n);
    }
};

// The text serves as a comparison of whole nestings: two are taken as equal when they write the
// same characters, which spares a member by member check.
std::string textOf(const Nesting& n)
{
    return Written(n).text();
}

// Equal text alone would not notice something lost by writer and reader alike, or sharing that was
// broken up into equal copies. The checks after the text comparison therefore look at counts,
// pointers and kerfs directly.
TEST(NestingXml, ARichNestingReadsBackAndWritesTheSameText)
{
    const Rich rich = richNesting();
    // Without an overlap the comparison of the overlap sets below would pass on empty data.
    ASSERT_TRUE(rich.nesting.hasOverlaps());
    Written w(rich.nesting);
    const std::string text = w.text();
    std::vector<CuttingOperationPtr> operations;
    Result<Nesting> read = readNestingElement(w.node, &pictureFor, &operations);
    ASSERT_TRUE(read.ok()) << read.message().toStdString();
    const Nesting& back = *read;
    EXPECT_EQ(textOf(back), text);

    // Asserted rather than expected, because the checks below index into both lists and would run
    // past the end of a short one.
    ASSERT_EQ(back.items.size(), 3u);
    ASSERT_EQ(back.slabs.size(), 2u);
    EXPECT_EQ(back.nextSplitId, 17);
    EXPECT_EQ(back.overlappedItems, rich.nesting.overlappedItems);
    EXPECT_EQ(back.overlappedSlabs, rich.nesting.overlappedSlabs);
    EXPECT_EQ(back.designs.size(), rich.nesting.designs.size());
    // Each operation once, in order of first use; items share the records.
    ASSERT_EQ(operations.size(), 2u);
    EXPECT_EQ(operations[0]->name, "Saw");
    // Compares pointers: the area must refer to the very operation handed out in the list, not to
    // an equal one. Item 0 has the saw as default and item 2 the mill, hence the indices 0 and 1.
    EXPECT_EQ(back.items[0]->cuttingArea->defaultOperation(), operations[0]);
    EXPECT_EQ(back.items[2]->cuttingArea->defaultOperation(), operations[1]);
    EXPECT_EQ(back.items[0]->file, back.items[1]->file);
    // The item and its design hold one file object. The file is written as an index into the
    // designs' files, so reading has to resolve it back to the shared pointer.
    EXPECT_EQ(back.items[0]->file, back.designs[0]->files[0]);
    // Kerfs are made again from the tools and the solid's thickness.
    const auto& cuts = back.items[0]->cuttingArea->cuts();
    const auto& before = rich.nesting.items[0]->cuttingArea->cuts();
    ASSERT_EQ(cuts.size(), before.size());
    for (size_t i = 0; i < cuts.size(); ++i) {
        EXPECT_EQ(cuts[i].flags, before[i].flags) << i;
        EXPECT_EQ(cuts[i].outline, before[i].outline) << i;
        EXPECT_NEAR(cuts[i].boundingBox().xmax, before[i].boundingBox().xmax, 1e-9) << i;
    }
    // A tolerance of 0.0 asks for the exact number back; here EXPECT_NEAR works as an equality
    // check.
    EXPECT_NEAR(back.items[0]->shape->thickness(), 20.0, 0.0);
    // The picture is the provider's; the placement is the file's.
    const Slab& slab = *back.slabs[0]->slab;
    ASSERT_TRUE(slab.image.picture);
    EXPECT_EQ(slab.image.picture->size(), QSize(2, 3));
    EXPECT_TRUE(slab.image.isRepeating);
    EXPECT_EQ(slab.image.transformation, rich.nesting.slabs[0]->slab->image.transformation);
    EXPECT_FALSE(back.slabs[1]->slab->image.picture);
}

// An empty list is written as an element with no entries instead of being left out. That matters
// to the reader, which refuses a nesting whose slabs element is missing.
TEST(NestingXml, AnEmptyNestingWritesEmptySequences)
{
    const Nesting empty;
    Written w(empty);
    for (const char* name :
        { "items", "overlappedItems", "overlappedSlabs", "cuttingOperations", "slabs", "designs" }) {
        const XmlNode* list = xmlChild(w.node, name);
        // The declared size and the entries present are separate facts in the XML, so both are
        // checked.
        EXPECT_EQ(xmlReadListSize(list), 0u) << name;
        EXPECT_EQ(xmlCountElems(list), 0u) << name;
    }
    // An empty function as picture source is allowed, at least where no slab asks for a picture.
    Result<Nesting> back = readNestingElement(w.node, {});
    ASSERT_TRUE(back.ok()) << back.message().toStdString();
    EXPECT_TRUE(back->items.empty());
    EXPECT_EQ(back->nextSplitId, 1);
}

// Copying a nesting shares its items, slabs and designs, and the first write to one of them
// through a copy gives that copy an object of its own. The test guards both halves: the original
// does not change, and what was not touched is not duplicated.
TEST(NestingXml, ACopyChangedInOneItemSharesTheRestAndLeavesTheOriginalsBytes)
{
    const Rich rich = richNesting();
    const std::string before = textOf(rich.nesting);
    Nesting copy = rich.nesting;
    copy.setItemTransformation(2, Transformation2D::translation({ 2400, 150 }));
    EXPECT_EQ(textOf(rich.nesting), before);
    // Confirms that the move reached the copy; otherwise the unchanged original would prove
    // nothing.
    EXPECT_NE(textOf(copy), before);
    EXPECT_TRUE(copy.items[0].sameObject(rich.nesting.items[0]));
    EXPECT_TRUE(copy.items[1].sameObject(rich.nesting.items[1]));
    EXPECT_FALSE(copy.items[2].sameObject(rich.nesting.items[2]));
    // Even the item that was split off still points to the same cutting area, since moving a piece
    // does not alter its cuts.
    EXPECT_EQ(copy.items[2]->cuttingArea, rich.nesting.items[2]->cuttingArea);
    for (size_t i = 0; i < copy.slabs.size(); ++i)
        EXPECT_TRUE(copy.slabs[i].sameObject(rich.nesting.slabs[i]));
    for (size_t i = 0; i < copy.designs.size(); ++i)
        EXPECT_TRUE(copy.designs[i].sameObject(rich.nesting.designs[i]));
}

TEST(NestingXml, AnItemWhoseFileNoDesignListsIsWrittenWithADesignOfItsOwn)
{
    Rich rich = richNesting();
    auto orphan = std::make_shared<const NestingInputFile>(NestingInputFile { "lost.tqn8" });
    // Exchanges the file behind the designs' back. An item is written with an index into the
    // designs' files, so a file in none of them would have no index unless the writer added a
    // design for it.
    rich.nesting.items[2].write().file = orphan;
    Written w(rich.nesting);
    Result<Nesting> back = readNestingElement(w.node, {});
    ASSERT_TRUE(back.ok()) << back.message().toStdString();
    ASSERT_EQ(back->designs.size(), rich.nesting.designs.size() + 1);
    // The name is Design 3 although "Empty one" already stands in the list, so the number does not
    // simply count the designs present.
    EXPECT_EQ(back->designs.back()->name, "Design 3");
    EXPECT_EQ(back->designs.back()->files[0]->path, "lost.tqn8");
    EXPECT_EQ(back->items[2]->file, back->designs.back()->files[0]);
}

// ---- forms a reader takes, and damage it refuses

XmlNode* nth(XmlNode* list, int index)
{
    // Indices start at 0, and a list that is too short gives null, which callers here pass on
    // unchecked. A row must therefore name an entry that exists. The 4 is the length of "elem".
    XmlNode* c = list->first_node("elem", 4);
    for (int i = 0; i < index && c != nullptr; ++i)
        c = c->next_sibling("elem", 4);
    return c;
}

void setText(XmlDocument& doc, XmlNode* node, const char* text)
{
    xmlWriteString(doc, node, text);
}

void setAttribute(XmlDocument& doc, XmlNode* node, const char* name, const char* value)
{
    // An element may carry an attribute name once, so the old one is taken out before the new one
    // is added. The same call thus serves for changing an attribute and for adding one that is
    // absent.
    if (XmlAttribute* a = xmlFindAttribute(node, name))
        node->remove_attribute(a);
    xmlAddAttribute(doc, node, name, value);
}

using Change = std::function<void(XmlDocument&, XmlNode*)>;

// The name becomes part of the test's name, for which GoogleTest wants letters and digits and no
// repeats within the suite.
struct FormRow {
    const char* name;
    // Receives the nesting element itself, and finds its way to the item or list it damages from
    // there.
    Change change;
    // Empty: the read succeeds; else a part of the failure's text.
    const char* failure;
};

class NestingForms : public ::testing::TestWithParam<FormRow> { };

// Each row writes a nesting of its own, so damage from one row cannot reach another.
TEST_P(NestingForms, ReadOrRefuse)
{
    const Rich rich = richNesting();
    Written w(rich.nesting);
    GetParam().change(w.doc(), w.node);
    Result<Nesting> back = readNestingElement(w.node, &pictureFor);
    if (std::string(GetParam().failure).empty()) {
        ASSERT_TRUE(back.ok()) << back.message().toStdString();
        EXPECT_EQ(back->items.size(), 3u);
        return;
    }
    ASSERT_FALSE(back.ok());
    // Looks for a part of the message. For most damaged values that part names the node, so a
    // refusal for some other reason does not pass as the expected one.
    EXPECT_NE(back.message().toStdString().find(GetParam().failure), std::string::npos) << back.message().toStdString();
}

XmlNode* items(XmlNode* n)
{
    return xmlChild(n, "items");
}

// The rows show that minVersion, not version, shuts out newer data: 7 as version is read, 7 as
// minVersion is refused. Items follow the same rule with attributes of their own.
INSTANTIATE_TEST_SUITE_P(Rows, NestingForms,
    ::testing::Values(
        FormRow { "minVersion7Refused", [](XmlDocument& d, XmlNode* n) { setAttribute(d, n, "minVersion", "7"); },
            "needs a newer program" },
        FormRow { "version3NotSupported", [](XmlDocument& d, XmlNode* n) { setAttribute(d, n, "version", "3"); },
            "version not supported" },
        FormRow {
            "higherVersionAloneIsRead", [](XmlDocument& d, XmlNode* n) { setAttribute(d, n, "version", "7"); }, "" },
        FormRow { "versionFromAChildElement",
            [](XmlDocument& d, XmlNode* n) {
                // The attribute has to go first, so that the child element is the one place left
                // to take the version from.
                n->remove_attribute(xmlFindAttribute(n, "version"));
                setText(d, xmlAppendChild(d, n, "version"), "6");
            },
            "" },
        FormRow { "version5WithoutOperationsGivesNone",
            [](XmlDocument& d, XmlNode* n) {
                // The version is lowered along with the removal, because the row is about a
                // version 5 nesting, which may come without its operation list.
                setAttribute(d, n, "version", "5");
                n->remove_node(xmlChild(n, "cuttingOperations"));
            },
            "" },
        FormRow { "itemOfANewerVersionIsRead",
            [](XmlDocument& d, XmlNode* n) { setAttribute(d, nth(items(n), 1), "version", "5"); }, "" },
        FormRow { "itemNeedingANewerReader",
            [](XmlDocument& d, XmlNode* n) { setAttribute(d, nth(items(n), 1), "minVersion", "5"); },
            "needs a newer program" },
        FormRow { "slabOffsetIsIgnored",
            [](XmlDocument& d, XmlNode* n) { setText(d, xmlChild(nth(xmlChild(n, "slabs"), 0), "offset"), "12"); },
            "" },
        FormRow { "repeatedOverlapMember",
            [](XmlDocument& d, XmlNode* n) {
                // Item 0's set already holds 1, so appending another 1 makes the repeat. The size
                // attribute is left as it was; the hugeSize row shows that a wrong size by itself
                // is no reason to refuse.
                XmlNode* set = nth(xmlChild(n, "overlappedItems"), 0);
                setText(d, xmlAppendChild(d, set, "elem"), "1");
            },
            "unique value" },
        FormRow { "overlapMemberOutOfRange",
            [](XmlDocument& d, XmlNode* n) { setText(d, nth(nth(xmlChild(n, "overlappedItems"), 0), 0), "9"); },
            "an index into its list" },
        FormRow { "overlapListingItself",
            [](XmlDocument& d, XmlNode* n) { setText(d, nth(nth(xmlChild(n, "overlappedItems"), 0), 0), "0"); },
            "an index into its list" },
        FormRow { "overlapNotSymmetric",
            [](XmlDocument& d, XmlNode* n) {
                // Item 2 overlaps nothing. With 0 in its set it claims item 0, whose set holds
                // just 1, so the relation holds in one direction alone.
                XmlNode* set = nth(xmlChild(n, "overlappedItems"), 2);
                setText(d, xmlAppendChild(d, set, "elem"), "0");
            },
            "symmetric overlap sets" },
        FormRow { "overlapSetMissing",
            [](XmlDocument&, XmlNode* n) {
                // Leaves two sets for three items. Sets are matched to items by position, so a gap
                // could not be assigned to the right item.
                XmlNode* list = xmlChild(n, "overlappedItems");
                list->remove_node(nth(list, 2));
            },
            "one entry per item" },
        FormRow { "slabFlagMissing",
            [](XmlDocument&, XmlNode* n) {
                XmlNode* list = xmlChild(n, "overlappedSlabs");
                list->remove_node(nth(list, 0));
            },
            "one entry per item" },
        FormRow { "fileIndexOutOfRange",
            [](XmlDocument& d, XmlNode* n) { setText(d, xmlChild(nth(items(n), 0), "fileIndex"), "2"); }, "fileIndex" },
        FormRow { "slabIndexOutOfRange",
            [](XmlDocument& d, XmlNode* n) { setText(d, xmlChild(nth(items(n), 0), "slabIndex"), "2"); }, "slabIndex" },
        FormRow { "notANumberInATransformation",
            [](XmlDocument& d, XmlNode* n) {
                setText(d, xmlChild(xmlChild(nth(items(n), 1), "transformation"), "m02"), "nan");
            },
            "m02" },
        FormRow { "infiniteTranslation",
            [](XmlDocument& d, XmlNode* n) {
                // 1e999 lies beyond the range of a double, whose largest value is about 1.8e308,
                // so it cannot be read as a finite number.
                setText(d, xmlChild(xmlChild(nth(xmlChild(n, "slabs"), 1), "translation"), "x"), "1e999");
            },
            "translation/x" },
        FormRow { "singularTransformation",
            [](XmlDocument& d, XmlNode* n) {
                // Item 0 is merely shifted, so m01 and m10 are 0. With m00 and m11 at 0 too, the
                // determinant is 0 * 0 - 0 * 0 = 0 and the matrix has no inverse.
                XmlNode* matrix = xmlChild(nth(items(n), 0), "transformation");
                setText(d, xmlChild(matrix, "m00"), "0");
                setText(d, xmlChild(matrix, "m11"), "0");
            },
            "an invertible transformation" },
        FormRow { "cutLineOfAnotherKind",
            [](XmlDocument& d, XmlNode* n) {
                XmlNode* cut = nth(xmlChild(xmlChild(nth(items(n), 2), "cuttingArea"), "cuts"), 0);
                XmlNode* line = xmlChild(cut, "Line2D");
                // The new name is allocated in the document's own memory, so it lives as long as
                // the node that refers to it.
                line->name(d.allocate_string("Spline2D"));
            },
            "Line2D|Arc2D" },
        FormRow { "hugeSizeReservesOnlyWhatIsThere",
            [](XmlDocument& d, XmlNode* n) { setAttribute(d, items(n), "size", "4294967295"); }, "" },
        FormRow { "missingSlabs", [](XmlDocument&, XmlNode* n) { n->remove_node(xmlChild(n, "slabs")); },
            "Missing element" }),
    [](const auto& row) { return std::string(row.param.name); });

// The written list has two operations, so -1 and 99 both miss it. Unlike a bad fileIndex or
// slabIndex, this does not fail the read: the operation simply stays null.
TEST(NestingXml, AnOperationIndexOutsideTheListGivesNoOperation)
{
    const Rich rich = richNesting();
    Written w(rich.nesting);
    XmlDocument& doc = w.doc();
    XmlNode* area = xmlChild(nth(xmlChild(w.node, "items"), 2), "cuttingArea");
    setText(doc, xmlChild(area, "defaultOperation"), "-1");
    setText(doc, xmlChild(nth(xmlChild(area, "cuts"), 0), "operation"), "99");
    Result<Nesting> back = readNestingElement(w.node, {});
    ASSERT_TRUE(back.ok()) << back.message().toStdString();
    const NestingCuttingArea& cuts = *back->items[2]->cuttingArea;
    EXPECT_FALSE(cuts.defaultOperation());
    EXPECT_FALSE(cuts.cuts()[0].operation);
    // Neither the cut nor the area names a tool: the kerf is the line's.
    EXPECT_EQ(cuts.cuts()[0].outline, NestingCut::Outline::Line);
}

// ---- items of older versions

// Makes item index an item of the given version: placed by angle and translation, cut by a
// mill of half the offset, and for version 1 naming its file by project and measurement.
void makeOld(XmlDocument& d, XmlNode* nesting, int index, int version, double angle, Point2D translation,
    const char* offset, const char* project = "", const char* measurement = "")
{
    // Works on an item written in the current form: nodes the older form lacks are removed and its
    // own are appended. The item's other children, such as its design translation, stay as
    // written.
    XmlNode* item = nth(xmlChild(nesting, "items"), index);
    setAttribute(d, item, "version", xmlIntText(version).c_str());
    setAttribute(d, item, "minVersion", "0");
    item->remove_node(xmlChild(item, "transformation"));
    item->remove_node(xmlChild(item, "cuttingArea"));
    xmlWriteDouble(d, xmlAppendChild(d, item, "rotationAngle"), angle);
    xmlWritePoint2D(d, xmlAppendChild(d, item, "translation"), translation);
    setText(d, xmlAppendChild(d, item, "offset"), offset);
    // From version 2 on the item keeps its fileIndex, and project and measurement are ignored.
    // Version 1 has to lose the index, so that the file can be found by the two names alone.
    if (version <= 1) {
        item->remove_node(xmlChild(item, "fileIndex"));
        setText(d, xmlAppendChild(d, item, "project"), project);
        setText(d, xmlAppendChild(d, item, "measurement"), measurement);
    }
}

TEST(OlderItems, AreaPlacedByAngleAndTranslationAndShareTheMillOfTheirOffset)
{
    const Rich rich = richNesting();
    Written w(rich.nesting);
    // An angle of 0 makes the turn drop out, so the result must be exactly the translation (10,
    // 20). Item 1 below gets the opposite case, a turn without a translation.
    makeOld(w.doc(), w.node, 2, 3, 0.0, { 10, 20 }, "4");
    makeOld(w.doc(), w.node, 1, 3, 0.5, { 0, 0 }, "4");
    std::vector<CuttingOperationPtr> operations;
    Result<Nesting> back = readNestingElement(w.node, {}, &operations);
    ASSERT_TRUE(back.ok()) << back.message().toStdString();
    const Transformation2D& t = back->items[2]->transformation;
    EXPECT_TRUE(t.fuzzyEquals(Transformation2D::translation({ 10, 20 }), 0.0));
    // Turned about the centre of the shape's box.
    const Point2D c = back->items[1]->shape->boundingBox().centre();
    const Point2D turned = back->items[1]->transformation.apply(c);
    EXPECT_NEAR(turned.x, c.x, 1e-9);
    EXPECT_NEAR(turned.y, c.y, 1e-9);
    EXPECT_NEAR(back->items[1]->designTranslation.x, 12.0, 0.0);
    // Saw and Mill come from the written list, and one more is made for offset 4. Two items with
    // that offset must not produce two operations, so the made one is at index 2 and the list ends
    // there.
    ASSERT_EQ(operations.size(), 3u);
    const CuttingOperationPtr& made = operations[2];
    EXPECT_EQ(back->items[2]->cuttingArea->defaultOperation(), made);
    EXPECT_EQ(back->items[1]->cuttingArea->defaultOperation(), made);
    EXPECT_EQ(made->tool.kind(), CuttingTool::Kind::Mill);
    // The offset is the mill's full width: 4 gives a radius of 2.
    EXPECT_NEAR(made->tool.radius(), 2.0, 0.0);
    EXPECT_EQ(made->name, ("offset " + formatLength(4.0)).toStdString());
    EXPECT_EQ(made->id, LibraryId());
}

TEST(OlderItems, AnOffsetOfAThousandthGivesTheNoneOperation)
{
    const Rich rich = richNesting();
    Written w(rich.nesting);
    makeOld(w.doc(), w.node, 2, 2, 0.0, { 0, 0 }, "0.001");
    std::vector<CuttingOperationPtr> operations;
    Result<Nesting> back = readNestingElement(w.node, {}, &operations);
    ASSERT_TRUE(back.ok()) << back.message().toStdString();
    const CuttingOperationPtr& op = back->items[2]->cuttingArea->defaultOperation();
    // The operation exists and carries a tool of kind None. This differs from an operation index
    // outside the list, which gives a null pointer.
    ASSERT_TRUE(op);
    EXPECT_EQ(op->tool.kind(), CuttingTool::Kind::None);
    EXPECT_TRUE(op->name.empty());
    EXPECT_EQ(back->items[2]->cuttingArea->cuts()[0].outline, NestingCut::Outline::Line);
}

// ---- overlap sets of version-4 nestings, which the reader makes again from the geometry

// Items 0 and 2 overlap on the slab; item 1 lies apart.
Nesting twoOverlappingOfThree()
{
    Nesting n;
    n.addSlab(slabOf(2000, 1200));
    // Squares of 100 without a tool, so no kerf width enters the overlaps. Item 0 covers 100 to
    // 200 in both directions and item 2 covers 150 to 250: they share a square of 50. Item 1
    // starts at (800, 600), far from both.
    const Sketch square = sketchOf({ rectangleChain(0, 0, 100, 100) });
    const auto file = std::make_shared<const NestingInputFile>(NestingInputFile { "three.dxf" });
    n.designs.emplace_back(NestingDesign("Design 1", { file }));
    for (int i = 0; i < 3; ++i)
        n.addItem(file, shapeOf(square, "square"), areaOf(square, CuttingTool::none()));
    n.setItemTransformation(0, Transformation2D::translation({ 100, 100 }));
    n.setItemTransformation(1, Transformation2D::translation({ 800, 600 }));
    n.setItemTransformation(2, Transformation2D::translation({ 150, 150 }));
    return n;
}

// Replaces the overlap set of item index by members.
void setOverlapSet(XmlDocument& d, XmlNode* nesting, int index, const std::vector<const char*>& members)
{
    XmlNode* set = nth(xmlChild(nesting, "overlappedItems"), index);
    // Takes the first entry anew on each pass, so no pointer to a removed node is used to step on.
    while (XmlNode* member = set->first_node("elem", 4))
        set->remove_node(member);
    // Keeps the declared size in step with the entries, so that a row differs from a regular set
    // in its members and in nothing else.
    setAttribute(d, set, "size", xmlIntText(static_cast<int>(members.size())).c_str());
    for (const char* m : members)
        setText(d, xmlAppendChild(d, set, "elem"), m);
}

struct StaleSetsRow {
    const char* name;
    // The outer index is the item's, and each inner list replaces that item's whole set; an empty
    // one clears it.
    std::vector<std::vector<const char*>> sets; // per item
    const char* failure; // empty: the read succeeds with the sets of the geometry
};

class VersionFourOverlaps : public ::testing::TestWithParam<StaleSetsRow> { };

TEST_P(VersionFourOverlaps, AreMadeAgainFromTheGeometry)
{
    const Nesting three = twoOverlappingOfThree();
    const std::vector<Nesting::OverlapSet> geometry { { 2 }, {}, { 0 } };
    // Checks the starting point first: if the geometry gave other sets, the comparison after
    // reading would test the wrong thing.
    ASSERT_EQ(three.overlappedItems.sets(), geometry);
    Written w(three);
    // The contents stay in the current form; the version number alone makes the reader discard the
    // sets and compute them from the geometry.
    setAttribute(w.doc(), w.node, "version", "4");
    for (size_t i = 0; i < GetParam().sets.size(); ++i)
        setOverlapSet(w.doc(), w.node, static_cast<int>(i), GetParam().sets[i]);
    Result<Nesting> back = readNestingElement(w.node, {});
    if (std::string(GetParam().failure).empty()) {
        ASSERT_TRUE(back.ok()) << back.message().toStdString();
        EXPECT_EQ(back->overlappedItems.sets(), geometry);
        return;
    }
    ASSERT_FALSE(back.ok());
    EXPECT_NE(back.message().toStdString().find(GetParam().failure), std::string::npos) << back.message().toStdString();
}

// Sets that are not symmetric, list their own item or point at item 7 of three would be refused in
// a current nesting. Here they are replaced by {2}, {} and {0}. A repeated member still fails, so
// that check applies even to sets that are going to be discarded.
INSTANTIATE_TEST_SUITE_P(Rows, VersionFourOverlaps,
    ::testing::Values(StaleSetsRow { "staleAndNotSymmetric", { { "1" }, {}, {} }, "" },
        StaleSetsRow { "listingItsOwnItem", { { "0" }, { "1" }, {} }, "" },
        StaleSetsRow { "memberOutOfRange", { { "7" }, {}, {} }, "" },
        StaleSetsRow { "repeatedMemberStillRefused", { { "1", "1" }, {}, {} }, "unique value" }),
    [](const auto& row) { return std::string(row.param.name); });

// Making the sets again forgives their members, not their number: the list must still hold one set
// for each item.
TEST(VersionFourNesting, AnOverlapSetMissingIsStillRefused)
{
    Written w(twoOverlappingOfThree());
    setAttribute(w.doc(), w.node, "version", "4");
    XmlNode* list = xmlChild(w.node, "overlappedItems");
    list->remove_node(nth(list, 2));
    Result<Nesting> back = readNestingElement(w.node, {});
    ASSERT_FALSE(back.ok());
    EXPECT_NE(back.message().toStdString().find("one entry per item"), std::string::npos)
        << back.message().toStdString();
}

// A version 1 item names its file by project and measurement, joined with a slash for the lookup.
// newDesign tells whether that search should come up empty and add a file.
struct ProjectRow {
    const char* name;
    const char* project;
    const char* measurement;
    std::string path;
    bool newDesign;
};

class VersionOneItems : public ::testing::TestWithParam<ProjectRow> { };

TEST_P(VersionOneItems, FindOrAddTheirFile)
{
    const ProjectRow& row = GetParam();
    const Rich rich = richNesting();
    Written w(rich.nesting);
    makeOld(w.doc(), w.node, 2, 1, 0.0, { 0, 0 }, "2", row.project, row.measurement);
    Result<Nesting> back = readNestingElement(w.node, {});
    ASSERT_TRUE(back.ok()) << back.message().toStdString();
    const NestingItem& item = *back->items[2];
    EXPECT_EQ(item.file->path, row.path);
    EXPECT_NEAR(item.designTranslation.x, 0.0, 0.0);
    // The count shows which way was taken: a file that was found must not add a design, and one
    // that was not found must add exactly one.
    ASSERT_EQ(back->designs.size(), rich.nesting.designs.size() + (row.newDesign ? 1 : 0));
    if (row.newDesign) {
        EXPECT_EQ(back->designs.back()->name, "Design 3");
        EXPECT_EQ(back->designs.back()->files, std::vector<NestingInputFilePtr> { item.file });
    }
    else {
        // Compares pointers: the item takes the file object that the second design already holds,
        // not a second one with the same path.
        EXPECT_EQ(item.file, back->designs[1]->files[0]);
    }
}

// "c" and "d.dxf" join to c/d.dxf, the path of the second design's file. "P" and "M" match
// nothing, so a file P/M is added in a new design.
INSTANTIATE_TEST_SUITE_P(Rows, VersionOneItems,
    ::testing::Values(ProjectRow { "pathEndingInProjectAndMeasurement", "c", "d.dxf", "c/d.dxf", false },
        ProjectRow { "noSuchFileAddsOneWithADesign", "P", "M", "P/M", true }),
    [](const auto& row) { return std::string(row.param.name); });

// ---- nestings of many pieces, whose items are read on several threads

constexpr int kManyItems = 64;

// Pieces of two shapes and two tools on two slabs, each placed by a transformation of its own.
Nesting manyItems()
{
    Nesting n;
    n.addSlab(slabOf(4000, 2000));
    n.addSlab(slabOf(3000, 1500));
    const Sketch small = sketchOf({ rectangleChain(0, 0, 80, 60) });
    const Sketch notched = richSketch(std::make_shared<SketchContour::DisplayInfo>());
    const auto saw = std::make_shared<const NestingCuttingArea>(
        notched, 20.0, operationWith(CuttingTool::saw(4, 200, 0.1, 2), "Saw"), OperationLookup());
    const auto mill = areaOf(small, CuttingTool::mill(3));
    const auto file = std::make_shared<const NestingInputFile>(NestingInputFile { "many.tqnsketch" });
    for (int i = 0; i < kManyItems; ++i) {
        // Items 0, 3, 6 up to 63 are notched and the rest are small. Neighbours often differ in
        // name and number of cuts, so items put back in the wrong order are noticed.
        if (i % 3 == 0)
            n.addItem(file, shapeOf(notched, "notched"), saw);
        else
            n.addItem(file, shapeOf(small, "small"), mill);
    }
    for (int i = 0; i < kManyItems; ++i) {
        // Forty items to a row: item 41, for example, lands at x = 90 * 1 + 0.1 * 41 = 94.1 and y
        // = 70, turned by 0.41. The uneven values give each item a matrix of its own and test that
        // numbers survive the text exactly.
        n.setItemTransformation(i,
            Transformation2D::translation({ 90.0 * (i % 40) + 0.1 * i, 70.0 * (i / 40) })
                * rotationAbout(i * 0.01, {}));
        // Set after the move and independent of where the piece lies: even items name slab 0, odd
        // ones slab 1.
        n.items[static_cast<size_t>(i)].write().slabIndex = i % 2;
    }
    return n;
}

TEST(ManyItems, ReadBackInTheirOrderAndWriteTheSameText)
{
    const Nesting many = manyItems();
    Written w(many);
    const std::string text = w.text();
    Result<Nesting> back = readNestingElement(w.node, &pictureFor);
    ASSERT_TRUE(back.ok()) << back.message().toStdString();
    ASSERT_EQ(back->items.size(), static_cast<size_t>(kManyItems));
    for (size_t i = 0; i < back->items.size(); ++i) {
        const NestingItem& item = *back->items[i];
        const NestingItem& was = *many.items[i];
        EXPECT_EQ(item.shape->name(), was.shape->name()) << i;
        // No tolerance here: a number must come back from its text as the same double, or writing
        // it again could give another text.
        EXPECT_TRUE(exactlyEqual(item.transformation.m02, was.transformation.m02)) << i;
        EXPECT_TRUE(exactlyEqual(item.transformation.m10, was.transformation.m10)) << i;
        EXPECT_EQ(item.slabIndex, was.slabIndex) << i;
        EXPECT_EQ(item.cuttingArea->cuts().size(), was.cuttingArea->cuts().size()) << i;
    }
    EXPECT_EQ(back->overlappedItems, many.overlappedItems);
    EXPECT_EQ(textOf(*back), text);
}

// Two items damaged: the failure is the one of the item that comes first, as when the items
// are read one after the other, whichever of them a thread reached first.
struct TwoDamages {
    const char* name;
    // Must be smaller than second, since the expected failure belongs to the item that comes first
    // in the document.
    int first;
    // Receives the item element, unlike the changes of FormRow, which get the whole nesting.
    Change damageFirst;
    int second;
    Change damageSecond;
    const char* failure; // the first damage's
};

class ManyItemsDamaged : public ::testing::TestWithParam<TwoDamages> { };

TEST_P(ManyItemsDamaged, ReportTheFirstInDocumentOrder)
{
    const TwoDamages& row = GetParam();
    Written w(manyItems());
    row.damageFirst(w.doc(), nth(items(w.node), row.first));
    row.damageSecond(w.doc(), nth(items(w.node), row.second));
    Result<Nesting> back = readNestingElement(w.node, &pictureFor);
    ASSERT_FALSE(back.ok());
    EXPECT_NE(back.message().toStdString().find(row.failure), std::string::npos) << back.message().toStdString();
}

// manyItems has a single file, so 0 is the one index that exists.
void badFileIndex(XmlDocument& d, XmlNode* item)
{
    setText(d, xmlChild(item, "fileIndex"), "7");
}
// Two slabs give the indices 0 and 1, so 5 lies outside.
void badSlabIndex(XmlDocument& d, XmlNode* item)
{
    setText(d, xmlChild(item, "slabIndex"), "5");
}
void newerItem(XmlDocument& d, XmlNode* item)
{
    setAttribute(d, item, "minVersion", "5");
}
void notANumberInACut(XmlDocument& d, XmlNode* item)
{
    // Takes the third cut, which must exist and be a line. In a small piece it is the third of the
    // rectangle's four sides.
    XmlNode* cut = nth(xmlChild(xmlChild(item, "cuttingArea"), "cuts"), 2);
    setText(d, xmlChild(xmlChild(xmlChild(cut, "Line2D"), "end"), "y"), "nan");
}
void singular(XmlDocument& d, XmlNode* item)
{
    // Clears the first row of the matrix, so the determinant 0 * m11 - 0 * m10 is 0 whatever the
    // item's rotation. Clearing the diagonal, as the row for a single item does, would not suffice
    // for a turned piece.
    XmlNode* matrix = xmlChild(item, "transformation");
    setText(d, xmlChild(matrix, "m00"), "0");
    setText(d, xmlChild(matrix, "m01"), "0");
}
void olderItem(XmlDocument& d, XmlNode* item)
{
    // Changes the number but not the contents, unlike makeOld. The reader then looks for the older
    // form's rotationAngle, finds none and fails on it.
    setAttribute(d, item, "version", "3");
}
void versionNotANumber(XmlDocument& d, XmlNode* item)
{
    setAttribute(d, item, "version", "four");
}

// The first two rows exchange the kinds of damage between items 40 and 50, showing that position
// decides and not which check runs earlier within an item. Items 31 and 32 meet at the middle of
// the 64, and the rows with items 0 and 63 or 62 and 63 cover the ends.
INSTANTIATE_TEST_SUITE_P(Rows, ManyItemsDamaged,
    ::testing::Values(TwoDamages { "fileBeforeSlab", 40, badFileIndex, 50, badSlabIndex, "fileIndex" },
        TwoDamages { "slabBeforeFile", 40, badSlabIndex, 50, badFileIndex, "slabIndex" },
        TwoDamages { "firstItemAndLast", 0, singular, kManyItems - 1, badFileIndex, "an invertible transformation" },
        TwoDamages { "lastTwo", kManyItems - 2, notANumberInACut, kManyItems - 1, newerItem, "cuts/elem/Line2D/end/y" },
        TwoDamages { "newerBeforeBrokenNumber", 5, newerItem, 6, notANumberInACut, "needs a newer program" },
        TwoDamages { "neighbours", 31, notANumberInACut, 32, badSlabIndex, "Line2D/end/y" },
        // An older item turns the read back to one item after the other: the same answer.
        TwoDamages { "olderItemAmongThem", 10, olderItem, 20, badSlabIndex, "rotationAngle" },
        TwoDamages { "brokenBeforeAnUnreadableVersion", 10, badFileIndex, 20, versionNotANumber, "fileIndex" },
        TwoDamages { "unreadableVersionBeforeBroken", 10, versionNotANumber, 20, badSlabIndex, "elem/version" }),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace nesting_xml_test
} // namespace
