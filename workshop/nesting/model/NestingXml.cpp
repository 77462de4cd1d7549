/*
 * Saves a nesting as XML and builds it again, including nestings stored in older layouts. Records
 * that refer to each other by pointer become positions in lists: writing an item collects its
 * operations and display data in tables shared by the whole nesting, so those tables go out after
 * the items. Reading runs by dependency instead: profiles, operations, designs and slabs come
 * first, since an item's indexes are checked against them. Older items name their file and offset
 * directly and may extend the file and operation lists as they are read, which ties them to
 * reading in order. Malformed input leaves the readers as a thrown XmlReadError, which the last
 * function hands to readXmlResult.
 */
#include "workshop/nesting/model/NestingXml.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string_view>

#include <QtCore/QCoreApplication>

#include "base/text/Units.h"
#include "base/xml/XmlParallel.h"
#include "sketch/CuttingTool.h"
#include "sketch/GeometryXml.h"
#include "workshop/nesting/model/XmlFailure.h"

namespace Tqn {

namespace {

// The limit for a slab's data element on reading. writeNestingSlab stamps that element through
// xmlWriteVersion2Min2, so the two have to change together.
constexpr int32_t kSlabDataVersion = 2;

const char* const kIndexExpected = "an index into its list";

// The table is taken non-const because it grows here: writeNesting starts with an empty one, and
// the operations met while writing items become the cuttingOperations list.
int64_t indexOf(std::vector<CuttingOperationPtr>& operations, const CuttingOperationPtr& operation)
{
    return tableIndex(operations, operation);
}

// The result may be null, meaning that no operation is named; readCuttingArea then falls back to
// the default operation's tool.
CuttingOperationPtr operationAt(const std::vector<CuttingOperationPtr>& operations, const XmlNode* node)
{
    return tableEntry(operations, xmlReadInt64(node));
}

// A sequence's "elem" children, each checked against the highest minVersion taken.
template <class Visit> void forEachElem(const XmlNode* node, int32_t limit, Visit visit)
{
    // Children with other names are passed over. The version check comes before the visit, so an
    // element that is too new is refused before its content is interpreted.
    for (const XmlNode* c = node->first_node(); c != nullptr; c = c->next_sibling()) {
        if (xmlHasName(c, "elem")) {
            xmlCheckVersionLimit(c, limit);
            visit(c);
        }
    }
}

// A placement must be reversible, so a matrix that flattens the plane, such as one with a zero
// scale, is refused here, where the node can still be named in the error.
Transformation2D readInvertible(const XmlNode* node)
{
    const Transformation2D t = xmlReadTransform2D(node);
    if (!t.tryInverse())
        throw XmlReadError::at(node, XmlReadError::BadElementText, "an invertible transformation");
    return t;
}

// The pools and operations fill up while items are written; the files are complete beforehand,
// because an item stores its file's position in them.
struct ItemContext {
    SketchXmlPools& pools;
    std::vector<CuttingOperationPtr>& operations;
    const std::vector<NestingInputFilePtr>& files;
};

void writeItem(XmlDocument& doc, XmlNode* node, const NestingItem& item, ItemContext& context)
{
    static const NestingItemShape noShape;
    const NestingItemShape& shape = item.shape ? *item.shape : noShape;
    xmlWriteSketch(doc, xmlAppendChild(doc, node, "sketch"), shape.sketch(), context.pools);
    xmlWriteString(doc, xmlAppendChild(doc, node, "name"), shape.name());
    // The comparison is by pointer, so two records with the same path count as different files.
    // The caller must have listed the file: a miss would give an index equal to the list's size,
    // which readItem refuses.
    const auto file = std::find(context.files.begin(), context.files.end(), item.file);
    xmlWriteInt64(doc, xmlAppendChild(doc, node, "fileIndex"), file - context.files.begin());
    // Written but not taken by readItem, which gets the box from the shape it builds out of the
    // sketch.
    xmlWriteBoundingBox2D(doc, xmlAppendChild(doc, node, "boundingBox"), shape.boundingBox());
    xmlWriteTransform2D(doc, xmlAppendChild(doc, node, "transformation"), item.transformation);
    xmlWriteInt(doc, xmlAppendChild(doc, node, "slabIndex"), item.slabIndex);
    xmlWritePoint2D(doc, xmlAppendChild(doc, node, "designTranslation"), item.designTranslation);
    xmlWriteDouble(doc, xmlAppendChild(doc, node, "designRotationAngle"), item.designRotationAngle);
    // The element is left out for a piece without a solid, and its absence is how the reader
    // knows.
    if (shape.solidInfo())
        writeSolidInfo(doc, xmlAppendChild(doc, node, "solidInfo"), *shape.solidInfo());
    static const NestingCuttingArea noCuts;
    writeCuttingArea(doc, xmlAppendChild(doc, node, "cuttingArea"), item.cuttingArea ? *item.cuttingArea : noCuts,
        context.operations);
}

struct ItemReadContext {
    const SketchXmlPools& pools;
    // Items of older versions may add operations and files.
    std::vector<CuttingOperationPtr>& operations;
    // Starts as the files of the designs that were read. A file added for an older item goes to
    // the end, so indexes already in use keep their meaning.
    std::vector<NestingInputFilePtr>& files;
    size_t slabCount;
};

// The file of an item before items named files by index: the first file whose path ends
// with project/measurement, else a new one.
NestingInputFilePtr fileOfProject(const XmlNode* node, std::vector<NestingInputFilePtr>& files)
{
    // With project "A" and measurement "b" the text wanted is "A/b", which a listed path
    // "/jobs/A/b" ends with, so that file is taken.
    const std::string wanted = xmlReadChildString(node, "project") + "/" + xmlReadChildString(node, "measurement");
    for (const NestingInputFilePtr& f : files) {
        if (f->path.size() >= wanted.size()
            && f->path.compare(f->path.size() - wanted.size(), wanted.size(), wanted) == 0)
            return f;
    }
    // Joining the list lets later items with the same project and measurement share this record.
    // readNesting gives it a design once the items are read.
    files.push_back(std::make_shared<const NestingInputFile>(NestingInputFile { wanted }));
    return files.back();
}

// The order of steps matters: the shape is built before the placement, because older items turn
// about the centre of its box, and before the cutting area, which needs its thickness and, for
// older items, its sketch.
NestingItem readItem(const XmlNode* node, const ItemReadContext& context)
{
    const int32_t version = xmlReadVersion(node);
    NestingItem item;
    if (version <= 1) {
        item.file = fileOfProject(node, context.files);
    }
    else {
        const XmlNode* fileNode = xmlChild(node, "fileIndex");
        const int64_t fileIndex = xmlReadInt64(fileNode);
        // With three files the valid indexes are 0 to 2. Unlike a slab index, a negative value is
        // refused, as an item has to name a file.
        if (fileIndex < 0 || static_cast<uint64_t>(fileIndex) >= context.files.size())
            throw XmlReadError::at(fileNode, XmlReadError::BadElementText, kIndexExpected);
        item.file = context.files[static_cast<size_t>(fileIndex)];
    }
    std::optional<NestingSolidInfo> solid;
    // Items below version 3 keep a zero design placement and no solid, so their thickness is 0.
    if (version >= 3) {
        item.designTranslation = xmlReadPoint2D(xmlChild(node, "designTranslation"));
        item.designRotationAngle = readXmlDouble(xmlChild(node, "designRotationAngle"));
        if (const XmlNode* s = xmlFindChild(node, "solidInfo"))
            solid = readSolidInfo(s);
    }
    auto shape = std::make_shared<const NestingItemShape>(
        xmlReadChildString(node, "name"), xmlReadSketch(xmlChild(node, "sketch"), context.pools), solid);
    if (version >= kNestingItemVersion) {
        item.transformation = readInvertible(xmlChild(node, "transformation"));
    }
    else {
        // A rotation about the centre of the shape's box, then the translation.
        const double angle = readXmlDouble(xmlChild(node, "rotationAngle"));
        const Point2D t = xmlReadPoint2D(xmlChild(node, "translation"));
        // A shape with an empty box has no centre, so it turns about the origin of its sketch.
        const Point2D c = shape->boundingBox().isEmpty() ? Point2D() : shape->boundingBox().centre();
        const double ca = std::cos(angle);
        const double sa = std::sin(angle);
        // Rows of the matrix for p -> R(p - c) + c + t. A quarter turn with c = (10, 0) and t =
        // (5, 0) gives offsets 15 and -10, so the centre (10, 0) lands on (15, 0): it moves by t
        // alone.
        item.transformation = { ca, -sa, sa * c.y + (1.0 - ca) * c.x + t.x, sa, ca, (1.0 - ca) * c.y - sa * c.x + t.y };
    }
    const XmlNode* slabNode = xmlChild(node, "slabIndex");
    const int64_t slab = xmlReadInt64(slabNode);
    if (slab >= 0 && static_cast<uint64_t>(slab) >= context.slabCount)
        throw XmlReadError::at(slabNode, XmlReadError::BadElementText, kIndexExpected);
    // Every negative index is stored as -1, the one value for no slab. The range check above is
    // made on the 64-bit value, before it is narrowed.
    item.slabIndex = slab < 0 ? -1 : static_cast<int32_t>(slab);
    if (version >= kNestingItemVersion) {
        item.cuttingArea = std::make_shared<const NestingCuttingArea>(
            readCuttingArea(xmlChild(node, "cuttingArea"), context.operations, shape->thickness()));
    }
    else {
        // Older items hold a single offset instead of cuts, so the cuts are made anew from the
        // sketch with one operation for the whole piece. The lookup is empty because such items
        // carry no operation per curve.
        const CuttingOperationPtr op
            = operationForOldOffset(readXmlDouble(xmlChild(node, "offset")), context.operations);
        item.cuttingArea
            = std::make_shared<const NestingCuttingArea>(shape->sketch(), shape->thickness(), op, OperationLookup());
    }
    // Moved only here, since the steps above still read the shape's box, sketch and thickness.
    item.shape = std::move(shape);
    return item;
}

// Whether an item reads without adding to the file's operations and files, which older items
// do: those must be read in order, the ones after them may name what they added.
bool readsOnItsOwn(const XmlNode* elem)
{
    const XmlAttribute* version = xmlFindAttribute(elem, "version");
    // Without a version nothing shows that the item leaves the shared lists alone, so it counts as
    // an older one.
    if (version == nullptr)
        return false;
    try {
        return xmlReadInt(version) >= kNestingItemVersion;
    }
    catch (const XmlReadError&) {
        return false; // reported in its place by the reading in order
    }
}

// Below this many per thread, starting the threads costs more than the read they share.
constexpr size_t kItemsPerThread = 16;

// Items land in out in document order on both paths; overlap sets and slab flags refer to items by
// that position.
void readItems(const XmlNode* items, const ItemReadContext& context, std::vector<Nesting::ItemHolder>& out)
{
    std::vector<const XmlNode*> elems;
    bool onTheirOwn = true;
    for (const XmlNode* c = items->first_node(); c != nullptr; c = c->next_sibling()) {
        if (xmlHasName(c, "elem")) {
            elems.push_back(c);
            // One older item sends the whole list through the reading in order: among 200 current
            // items and a single old one, none is read in parallel.
            onTheirOwn = onTheirOwn && readsOnItsOwn(c);
        }
    }
    if (!onTheirOwn || xmlReadThreadCount(elems.size(), kItemsPerThread) <= 1) {
        for (const XmlNode* elem : elems) {
            xmlCheckVersionLimit(elem, kNestingItemVersion);
            out.emplace_back(readItem(elem, context));
        }
        return;
    }
    // Each task fills only its own slot, sized beforehand, so the tasks need no lock for the
    // results. The operations and files they share are only read here, because the branches of
    // readItem that extend them are for older items.
    std::vector<std::shared_ptr<NestingItem>> read(elems.size());
    xmlReadEntriesInParallel(elems.size(), kItemsPerThread, [&](size_t i) {
        xmlCheckVersionLimit(elems[i], kNestingItemVersion);
        read[i] = std::make_shared<NestingItem>(readItem(elems[i], context));
    });
    for (std::shared_ptr<NestingItem>& item : read)
        out.emplace_back(std::move(item));
}

// A set carries no item number; its position in the outer list is the item it belongs to.
void writeOverlaps(XmlDocument& doc, XmlNode* node, const std::vector<Nesting::OverlapSet>& sets)
{
    xmlWriteList(doc, node, sets, [](XmlDocument& d, XmlNode* n, const Nesting::OverlapSet& set) {
        xmlWriteList(d, n, set, [](XmlDocument& dd, XmlNode* nn, int32_t i) { xmlWriteInt(dd, nn, i); });
    });
}

// Sets of the versions below 5 are made again from the geometry once the items are read, so
// only what the read itself relies on is checked of them (one set per item, no repeats): stale
// members or a set that is not symmetric must not refuse a file whose sets nothing keeps.
enum class OverlapCheck { Full, CountAndRepeats };

std::vector<Nesting::OverlapSet> readOverlaps(const XmlNode* node, size_t itemCount, OverlapCheck check)
{
    const bool full = check == OverlapCheck::Full;
    xmlCheckVersion(node);
    std::vector<Nesting::OverlapSet> sets;
    xmlPrepareVector(node, sets);
    forEachElem(node, 0, [&](const XmlNode* setNode) {
        Nesting::OverlapSet set;
        xmlPrepareVector(setNode, set);
        // The set under construction is not in the list yet, so the list's size is the index of
        // the item it belongs to.
        const auto self = static_cast<int64_t>(sets.size());
        forEachElem(setNode, 0, [&](const XmlNode* member) {
            const int64_t v = xmlReadInt64(member);
            // In a full check with three items, the set of item 1 may hold only 0 and 2: an item
            // does not overlap itself.
            if (full && (v < 0 || static_cast<uint64_t>(v) >= itemCount || v == self))
                throw XmlReadError::at(member, XmlReadError::BadElementText, kIndexExpected);
            // Needed even in the reduced check, where the range test above is skipped, so that the
            // cast below keeps the value.
            if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
                throw XmlReadError::at(member, XmlReadError::BadElementText, kIndexExpected);
            const auto i = static_cast<int32_t>(v);
            // Inserting at the lower bound sorts members given in any order, so 5, 2, 9 is kept as
            // 2, 5, 9. The same position reveals a repeat, and the binary search below depends on
            // the sorting.
            const auto at = std::lower_bound(set.begin(), set.end(), i);
            if (at != set.end() && *at == i)
                throw XmlReadError::at(member, XmlReadError::BadElementText, "unique value");
            set.insert(at, i);
        });
        sets.push_back(std::move(set));
    });
    if (sets.size() != itemCount)
        throw XmlReadError::at(node, XmlReadError::BadElementText, "one entry per item");
    // The reduced check has to stop here: its members may lie outside the list, and the loop below
    // uses them as indexes.
    if (!full)
        return sets;
    for (size_t i = 0; i < sets.size(); ++i) {
        for (int32_t j : sets[i]) {
            // If set 0 holds 3, set 3 must hold 0.
            const Nesting::OverlapSet& other = sets[static_cast<size_t>(j)];
            if (!std::binary_search(other.begin(), other.end(), static_cast<int32_t>(i)))
                throw XmlReadError::at(node, XmlReadError::BadElementText, "symmetric overlap sets");
        }
    }
    return sets;
}

} // namespace

// Gives older items with equal offsets one shared operation record, since a cut names its
// operation by pointer. The list is extended only when no operation has the same tool.
CuttingOperationPtr operationForOldOffset(double offset, std::vector<CuttingOperationPtr>& operations)
{
    // The offset is the tool's diameter: 6 gives a mill of radius 3. Zero, negative or negligible
    // offsets give no tool.
    const double radius = offset / 2.0;
    const CuttingTool tool = radius > kPointTolerance ? CuttingTool::mill(radius) : CuttingTool::none();
    for (const CuttingOperationPtr& op : operations) {
        if (op && sameTool(op->tool, tool))
            return op;
    }
    auto made = std::make_shared<CuttingOperation>();
    made->tool = tool;
    // An operation without a tool keeps its default name, as there is no offset to show in it.
    if (tool.kind() != CuttingTool::Kind::None)
        made->name = (QCoreApplication::translate("Nesting", "offset") + QLatin1Char(' ') + formatLength(offset))
                         .toStdString();
    operations.push_back(made);
    return made;
}

void writeNestingVersion(XmlDocument& doc, XmlNode* element)
{
    xmlAddAttribute(doc, element, "minVersion", xmlIntText(kNestingMinVersion));
    xmlAddAttribute(doc, element, "version", xmlIntText(kNestingVersion));
}

void writeCuttingArea(
    XmlDocument& doc, XmlNode* node, const NestingCuttingArea& area, std::vector<CuttingOperationPtr>& operations)
{
    // Must come before the cuts only for the table's numbering: an operation first met here gets
    // its place ahead of those of the cuts.
    xmlWriteInt64(doc, xmlAppendChild(doc, node, "defaultOperation"), indexOf(operations, area.defaultOperation()));
    XmlNode* cuts = xmlAppendChild(doc, node, "cuts");
    xmlAddAttribute(doc, cuts, "size", xmlIntText(static_cast<int64_t>(area.cuts().size())));
    for (const NestingCut& cut : area.cuts()) {
        XmlNode* elem = xmlAppendChild(doc, cuts, "elem");
        // Only the flags, the operation and the line are stored for a cut. The kerf follows from
        // the tool and thickness, and readCuttingArea makes it again through makeCut.
        xmlWriteUInt64(doc, xmlAppendChild(doc, elem, "flags"), cut.flags);
        xmlWriteInt64(doc, xmlAppendChild(doc, elem, "operation"), indexOf(operations, cut.operation));
        xmlWriteCurve2D(doc, elem, cut.line);
    }
}

NestingCuttingArea readCuttingArea(
    const XmlNode* node, const std::vector<CuttingOperationPtr>& operations, double thickness)
{
    xmlCheckVersion(node);
    // Read ahead of the cuts because a cut without its own operation is made with this one's tool.
    CuttingOperationPtr defaultOperation = operationAt(operations, xmlChild(node, "defaultOperation"));
    const XmlNode* cutsNode = xmlChild(node, "cuts");
    xmlCheckVersion(cutsNode);
    std::vector<NestingCut> cuts;
    xmlPrepareVector(cutsNode, cuts);
    // A piece has a cut per curve: its fields are found in one pass over its children.
    static constexpr std::string_view kCutFields[] = { "operation", "Line2D", "Arc2D", "flags" };
    forEachElem(cutsNode, 0, [&](const XmlNode* elem) {
        // The slots follow the order of kCutFields, with null for a field that was not found; the
        // names, the count and the indexes used below must be changed together.
        const XmlNode* fields[4];
        xmlFindChildren(elem, kCutFields, 4, fields);
        CuttingOperationPtr operation = operationAt(operations, xmlRequireChild(elem, fields[0], kCutFields[0]));
        // As xmlReadCurve2D takes it: the first line, else the first arc.
        const VariantCurve2D line = fields[1] != nullptr ? xmlReadLine2D(fields[1])
            : fields[2] != nullptr                       ? xmlReadArc2D(fields[2])
                                                         : xmlReadCurve2D(elem);
        const CuttingOperation* toolFrom = operation ? operation.get() : defaultOperation.get();
        NestingCut cut = makeCut(line, toolFrom != nullptr ? toolFrom->tool : CuttingTool::none(), thickness);
        // Stays null for a cut that used the default tool, so that the cut still follows a later
        // change of the default operation.
        cut.operation = std::move(operation);
        cut.flags = static_cast<uint32_t>(xmlReadUInt64(xmlRequireChild(elem, fields[3], kCutFields[3])));
        cuts.push_back(std::move(cut));
    });
    // The default operation can be moved only now, as the loop above reads it for every cut
    // without an operation.
    return NestingCuttingArea(std::move(cuts), std::move(defaultOperation));
}

void writeSolidInfo(XmlDocument& doc, XmlNode* node, const NestingSolidInfo& solid)
{
    xmlWriteTransform3D(doc, xmlAppendChild(doc, node, "worldToBackPlane"), solid.worldToBackPlane);
    xmlWriteDouble(doc, xmlAppendChild(doc, node, "thickness"), solid.thickness);
}

NestingSolidInfo readSolidInfo(const XmlNode* node)
{
    xmlCheckVersion(node);
    NestingSolidInfo solid;
    solid.worldToBackPlane = xmlReadTransform3D(xmlChild(node, "worldToBackPlane"));
    solid.thickness = readXmlDouble(xmlChild(node, "thickness"));
    return solid;
}

void writeNestingSlab(XmlDocument& doc, XmlNode* node, const NestingSlab& slab)
{
    XmlNode* data = xmlAppendChild(doc, node, "data");
    xmlWriteVersion2Min2(doc, data);
    // A placed slab without a record is written as a default Slab, so it comes back with a record
    // instead of a null pointer.
    writeSlab(doc, data, slab.slab ? *slab.slab : Slab());
    // Stored for older readers; the offset of a placed slab is always zero.
    xmlWriteString(doc, xmlAppendChild(doc, node, "offset"), "0");
    xmlWritePoint2D(doc, xmlAppendChild(doc, node, "translation"), slab.translation);
}

NestingSlab readNestingSlab(const XmlNode* node, const SlabImageProvider& images)
{
    const XmlNode* data = xmlChild(node, "data");
    xmlCheckVersionLimit(data, kSlabDataVersion);
    // Each placed slab gets a record of its own, so slabs that shared one when written no longer
    // share it after reading.
    auto slab = std::make_shared<Slab>();
    readSlab(data, *slab, images);
    NestingSlab placed;
    placed.slab = std::move(slab);
    placed.translation = xmlReadPoint2D(xmlChild(node, "translation"));
    return placed;
}

void writeInputFile(XmlDocument& doc, XmlNode* node, const NestingInputFile& file)
{
    xmlWriteString(doc, xmlAppendChild(doc, node, "path"), file.path);
}

NestingInputFile readInputFile(const XmlNode* node)
{
    return { xmlReadChildString(node, "path") };
}

void writeDesign(XmlDocument& doc, XmlNode* node, const NestingDesign& design)
{
    xmlWriteString(doc, xmlAppendChild(doc, node, "name"), design.name);
    xmlWriteList(doc, xmlAppendChild(doc, node, "files"), design.files,
        [](XmlDocument& d, XmlNode* n, const NestingInputFilePtr& f) {
            writeInputFile(d, n, f ? *f : NestingInputFile());
        });
}

NestingDesign readDesign(const XmlNode* node)
{
    NestingDesign design;
    design.name = xmlReadChildString(node, "name");
    const XmlNode* files = xmlChild(node, "files");
    xmlCheckVersion(files);
    xmlPrepareVector(files, design.files);
    forEachElem(files, 0, [&](const XmlNode* elem) {
        // These new records are the ones that items will point to: readNesting makes its file list
        // from the designs, and items pick their file out of it by index.
        design.files.push_back(std::make_shared<const NestingInputFile>(readInputFile(elem)));
    });
    return design;
}

// Works on copies of the designs, so the nesting itself is left as it is even when designs have to
// be added for the output.
void writeNesting(XmlDocument& doc, XmlNode* element, const Nesting& nesting)
{
    // Every item's file must have an index in the designs' file list: a file that no design
    // lists (a nesting put together outside the operations) gets a design of its own first.
    std::vector<NestingDesign> designs;
    designs.reserve(nesting.designs.size());
    for (const Nesting::DesignHolder& d : nesting.designs)
        designs.push_back(*d);
    // Follows the copied designs in the holder form that newDesignName takes. Each added design is
    // entered in both lists, so the next name is chosen with the earlier additions in view.
    std::vector<Nesting::DesignHolder> named = nesting.designs;
    // One record stands in for the file of every item that has none. They therefore share a single
    // added design and a single index.
    NestingInputFilePtr noFile;
    for (const Nesting::ItemHolder& item : nesting.items) {
        NestingInputFilePtr file = item->file;
        if (!file) {
            if (!noFile)
                noFile = std::make_shared<const NestingInputFile>();
            file = noFile;
        }
        const bool listed
            = std::any_of(designs.begin(), designs.end(), [&](const NestingDesign& d) { return d.lists(file); });
        if (!listed) {
            designs.emplace_back(Nesting::newDesignName(named), std::vector<NestingInputFilePtr> { file });
            named.emplace_back(designs.back());
        }
    }
    // Files are numbered design after design: behind a design with two files, the first file of
    // the next one has index 2. The list that the reader gets from fileList must follow the same
    // order for the indexes to fit.
    std::vector<NestingInputFilePtr> files;
    for (const NestingDesign& d : designs)
        files.insert(files.end(), d.files.begin(), d.files.end());

    SketchXmlPools pools;
    std::vector<CuttingOperationPtr> operations;
    ItemContext context { pools, operations, files };
    XmlNode* items = xmlAppendChild(doc, element, "items");
    xmlAddAttribute(doc, items, "size", xmlUIntText(nesting.items.size()));
    for (const Nesting::ItemHolder& holder : nesting.items) {
        XmlNode* elem = xmlAppendChild(doc, items, "elem");
        xmlAddAttribute(doc, elem, "minVersion", xmlIntText(kNestingItemVersion));
        xmlAddAttribute(doc, elem, "version", xmlIntText(kNestingItemVersion));
        NestingItem item = *holder;
        if (!item.file)
            item.file = noFile;
        writeItem(doc, elem, item, context);
    }
    xmlWriteList(doc, xmlAppendChild(doc, element, "slabs"), nesting.slabs,
        [](XmlDocument& d, XmlNode* n, const Nesting::SlabHolder& s) { writeNestingSlab(d, n, *s); });
    xmlWriteList(doc, xmlAppendChild(doc, element, "designs"), designs,
        [](XmlDocument& d, XmlNode* n, const NestingDesign& design) { writeDesign(d, n, design); });
    // The reader refuses a count that differs from the number of items, so missing sets are added
    // as empty ones; the slab flags below are padded with false for the same reason.
    std::vector<Nesting::OverlapSet> overlaps = nesting.overlappedItems.sets();
    overlaps.resize(nesting.items.size());
    writeOverlaps(doc, xmlAppendChild(doc, element, "overlappedItems"), overlaps);
    std::vector<bool> flags = nesting.overlappedSlabs;
    flags.resize(nesting.items.size());
    xmlWriteBoolVector(doc, xmlAppendChild(doc, element, "overlappedSlabs"), flags);
    xmlWriteInt(doc, xmlAppendChild(doc, element, "nextSplitId"), nesting.nextSplitId);
    // This and the operation list below must follow the items, whose writing fills the pools and
    // the operations.
    writeDisplayInfoAndProfiles(pools, doc, element);
    xmlWriteList(doc, xmlAppendChild(doc, element, "cuttingOperations"), operations,
        [](XmlDocument& d, XmlNode* n, const CuttingOperationPtr& op) { writeCuttingOperation(d, n, *op); });
}

Nesting readNesting(
    const XmlNode* element, const SlabImageProvider& images, std::vector<CuttingOperationPtr>* operationsOut)
{
    xmlCheckVersionLimit(element, kNestingVersion);
    const int32_t version = elementVersion(element);
    if (version < kNestingMinVersion)
        throw XmlReadError::at(element, XmlReadError::BadAttributeText, "version not supported", "version");
    const SketchXmlPools pools = readDisplayProfiles(element);
    std::vector<CuttingOperationPtr> operations;
    // Below this version the table starts empty and is filled by operationForOldOffset as the
    // older items are read.
    if (version >= kNestingVersion) {
        const XmlNode* list = xmlChild(element, "cuttingOperations");
        xmlCheckVersion(list);
        xmlPrepareVector(list, operations);
        forEachElem(list, 0, [&](const XmlNode* elem) {
            operations.push_back(std::make_shared<const CuttingOperation>(readCuttingOperation(elem)));
        });
    }
    Nesting nesting;
    if (const XmlNode* designs = xmlFindChild(element, "designs")) {
        xmlCheckVersion(designs);
        xmlPrepareVector(designs, nesting.designs);
        forEachElem(designs, 0, [&](const XmlNode* elem) { nesting.designs.emplace_back(readDesign(elem)); });
    }
    // A separate list, since older items may append files that no design holds yet; comparing it
    // with the designs further down finds those.
    std::vector<NestingInputFilePtr> files = nesting.fileList();
    const XmlNode* slabs = xmlChild(element, "slabs");
    xmlCheckVersion(slabs);
    xmlPrepareVector(slabs, nesting.slabs);
    forEachElem(slabs, 0, [&](const XmlNode* elem) { nesting.slabs.emplace_back(readNestingSlab(elem, images)); });

    const XmlNode* items = xmlChild(element, "items");
    xmlCheckVersion(items);
    xmlPrepareVector(items, nesting.items);
    // The slab count is fixed here, so the slabs have to be read before the items. The context is
    // const, but its references still let older items extend the operations and files.
    const ItemReadContext context { pools, operations, files, nesting.slabs.size() };
    readItems(items, context, nesting.items);

    nesting.overlappedItems.reset(readOverlaps(xmlChild(element, "overlappedItems"), nesting.items.size(),
        version < 5 ? OverlapCheck::CountAndRepeats : OverlapCheck::Full));
    const XmlNode* flagsNode = xmlChild(element, "overlappedSlabs");
    xmlCheckVersion(flagsNode);
    xmlReadElemList4(flagsNode, nesting.overlappedSlabs);
    if (nesting.overlappedSlabs.size() != nesting.items.size())
        throw XmlReadError::at(flagsNode, XmlReadError::BadElementText, "one entry per item");
    nesting.nextSplitId = static_cast<int32_t>(xmlReadInt64(xmlChild(element, "nextSplitId")));
    // Files that older items brought and no design holds get a design each.
    for (const NestingInputFilePtr& f : files) {
        // The name is chosen from the designs as they stand at that moment, so the ones added
        // earlier in this loop are taken into account.
        const bool held = std::any_of(nesting.designs.begin(), nesting.designs.end(),
            [&](const Nesting::DesignHolder& d) { return d->lists(f); });
        if (!held)
            nesting.designs.emplace_back(NestingDesign(Nesting::newDesignName(nesting.designs), { f }));
    }
    if (version < 5) {
        // The stored sets are dropped in favour of one empty set per item before each item's
        // overlaps are worked out from the geometry. This has to wait until the items are in
        // place.
        nesting.overlappedItems.reset(std::vector<Nesting::OverlapSet>(nesting.items.size()));
        for (size_t i = 0; i < nesting.items.size(); ++i)
            nesting.updateItemOverlaps(static_cast<int32_t>(i));
    }
    // Handed over last, so a read that throws leaves the caller's list as it was. The items hold
    // their own pointers to the operations and do not depend on this list.
    if (operationsOut != nullptr)
        *operationsOut = std::move(operations);
    return nesting;
}

Result<Nesting> readNestingElement(
    const XmlNode* element, const SlabImageProvider& images, std::vector<CuttingOperationPtr>* operations)
{
    return readXmlResult([&] { return readNesting(element, images, operations); });
}

} // namespace Tqn
