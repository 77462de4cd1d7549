/*
 * Converts sketches to XML nodes and back. Display records and profiles live in tables shared by
 * the sketches written with the same pools, and contours refer to them by index. Writing a sketch
 * fills the pools through tableIndex, so the tables can be written only after the last sketch,
 * while reading needs them first. The same holds between the tables: display records refer to
 * profiles, so profiles are written last and read first.
 */
#include "sketch/SketchXml.h"

#include <cstring>

#include "sketch/CurveListXml.h"
#include "sketch/GeometryXml.h"

namespace Tqn {

namespace {

using DisplayInfoPtr = SketchContour::DisplayInfoPtr;

constexpr int32_t kContourMinVersionLimit = 3; // an "elem" asking for 4 or more is newer than this reader

// rapidxml names come with a length and need not be zero-terminated, so the lengths are compared
// before the bytes: "elements" fails against "elem" at 8 versus 4. The type test passes over text
// and comment nodes.
bool named(const XmlNode* n, const char* name)
{
    return n->type() == rapidxml::node_element && n->name_size() == std::strlen(name)
        && std::memcmp(n->name(), name, n->name_size()) == 0;
}

int32_t readInt32Child(const XmlNode* node, const char* name)
{
    const XmlNode* c = xmlChild(node, name);
    xmlCheckVersion(c);
    // Keeps the low 32 bits, so a stored 4294967295 reads as -1, the value that
    // readVersion1Attributes takes as "no attributes".
    return static_cast<int32_t>(static_cast<uint64_t>(xmlReadInt64(c)));
}

// Version 1 contours carried their attributes inline: one width for the contour and a
// colour and profile index per curve.
std::vector<DisplayInfoPtr> readVersion1Attributes(const XmlNode* node, const std::vector<ProfilePtr>& profiles)
{
    const int32_t lineWidth = readInt32Child(node, "lineWidth");
    const XmlNode* elements = xmlChild(node, "elements");
    xmlCheckVersion(elements);
    std::vector<DisplayInfoPtr> infos;
    const uint64_t size = xmlReadListSize(elements);
    // The stated size is only a hint and is capped by the elements present: a size of 1000000 with
    // 3 "elem" children reserves 3. The loop below follows the children, not the size.
    infos.reserve(static_cast<size_t>(std::min<uint64_t>(size, xmlCountElems(elements))));
    for (const XmlNode* e = elements->first_node(); e != nullptr; e = e->next_sibling()) {
        if (!named(e, "elem"))
            continue;
        xmlCheckVersion(e);
        const uint32_t color = xmlReadUInt32(xmlChild(e, "color"));
        const int32_t profileIndex = readInt32Child(e, "profileIndex");
        if (profileIndex == -1) {
            // A null entry holds the curve's place; leaving it out would shift the records of the
            // curves after it.
            infos.push_back(nullptr);
            continue;
        }
        auto info = std::make_shared<SketchContour::DisplayInfo>();
        info->color = color;
        // The contour's single width is copied into each curve's record; the dash pattern keeps
        // its default.
        info->lineWidth = lineWidth;
        info->profile = tableEntry(profiles, profileIndex);
        infos.push_back(std::move(info));
    }
    return infos;
}

// Serves lists of contours and lists of pointers alike; get turns an entry into a contour. The
// size counts null entries too, because each of them still gets an "elem".
template <class Contours, class Get>
void writeContours(XmlDocument& doc, XmlNode* node, const Contours& contours, SketchXmlPools& pools, Get get)
{
    xmlAddAttribute(doc, node, "size", xmlUIntText(contours.size()));
    for (const auto& c : contours) {
        XmlNode* e = xmlAppendChild(doc, node, "elem");
        // The reader expects "displayInfoIndex" from version 2 on, and a minVersion of 2 stays
        // within the limit of 3 that xmlReadContourList checks.
        xmlAddAttribute(doc, e, "minVersion", "2");
        xmlAddAttribute(doc, e, "version", "3");
        xmlWriteSketchContour(doc, e, get(c), pools.displayInfos);
    }
}

const SketchContour& contourOf(const SketchContour& c)
{
    return c;
}
const SketchContour& contourOf(const SketchContourPtr& c)
{
    // A null pointer is written as an empty contour, which keeps the positions of the others. The
    // object is static because the function returns a reference that has to outlive the call.
    static const SketchContour empty;
    return c ? *c : empty;
}

} // namespace

void xmlWriteDisplayInfo(
    XmlDocument& doc, XmlNode* node, const SketchContour::DisplayInfo& info, std::vector<ProfilePtr>& profiles)
{
    xmlWriteUInt64(doc, xmlAppendChild(doc, node, "color"), info.color);
    xmlWriteInt64(doc, xmlAppendChild(doc, node, "lineWidth"), info.lineWidth);
    xmlWriteDoubleList(doc, xmlAppendChild(doc, node, "dashPattern"), info.dashPattern);
    // This call is what puts profiles into the table, so the table is complete only once the last
    // display record has been written.
    xmlWriteInt64(doc, xmlAppendChild(doc, node, "profileIndex"), tableIndex(profiles, info.profile));
}

void xmlReadDisplayInfo(const XmlNode* node, SketchContour::DisplayInfo& info, const std::vector<ProfilePtr>& profiles)
{
    info.color = xmlReadUInt32(xmlChild(node, "color"));
    info.lineWidth = readInt32Child(node, "lineWidth");
    const XmlNode* dashes = xmlChild(node, "dashPattern");
    xmlCheckVersion(dashes);
    xmlReadDoubleList(dashes, info.dashPattern);
    // The index is resolved at once, so the profile table has to be filled before any display
    // record is read.
    info.profile = tableEntry(profiles, static_cast<int64_t>(readInt32Child(node, "profileIndex")));
}

void xmlWriteSketchContour(
    XmlDocument& doc, XmlNode* node, const SketchContour& contour, std::vector<DisplayInfoPtr>& displayInfos)
{
    xmlWriteString(doc, xmlAppendChild(doc, node, "name"), contour.name());
    xmlWriteCompositeCurve(doc, xmlAppendChild(doc, node, "curve"), contour.curve());
    // One index per record in curve order; the reader matches them to the curves by position
    // alone.
    std::vector<int32_t> indexes;
    indexes.reserve(contour.displayInfos().size());
    for (const DisplayInfoPtr& info : contour.displayInfos())
        indexes.push_back(static_cast<int32_t>(tableIndex(displayInfos, info)));
    xmlWriteIntVector(doc, xmlAppendChild(doc, node, "displayInfoIndex"), indexes);
}

void xmlReadSketchContour(const XmlNode* node, SketchContour& contour, const std::vector<DisplayInfoPtr>& displayInfos,
    const std::vector<ProfilePtr>& profiles)
{
    const int32_t version = xmlReadVersion(node);
    std::string name;
    xmlReadString(xmlChild(node, "name"), name);
    CompositeCurve2D chain = xmlReadCompositeCurve(xmlChild(node, "curve"));
    std::vector<DisplayInfoPtr> infos;
    // Version 1 has no index list: its records are built from the inline attributes and need only
    // the profile table. Later versions look up records that were already read.
    if (version > 1) {
        const XmlNode* list = xmlChild(node, "displayInfoIndex");
        xmlCheckVersion(list);
        std::vector<int32_t> indexes;
        xmlReadVector(list, indexes);
        infos.reserve(indexes.size());
        for (int32_t i : indexes)
            infos.push_back(tableEntry(displayInfos, i));
    }
    else {
        infos = readVersion1Attributes(node, profiles);
    }
    // Every curve keeps one record, whatever the file's count says: a short list leaves
    // the remaining curves without attributes, surplus entries have no curve to go with.
    infos.resize(chain.size());
    // The contour is changed only from here on, so an exception while reading leaves it untouched.
    // The resize above has to come before chain is moved away.
    contour.setName(std::move(name));
    contour.assign(std::move(chain), std::move(infos));
}

void xmlWriteContourList(
    XmlDocument& doc, XmlNode* node, const std::vector<SketchContour>& contours, SketchXmlPools& pools)
{
    writeContours(
        doc, node, contours, pools, [](const SketchContour& c) -> const SketchContour& { return contourOf(c); });
}

void xmlWriteContourList(
    XmlDocument& doc, XmlNode* node, const std::vector<SketchContourPtr>& contours, SketchXmlPools& pools)
{
    writeContours(
        doc, node, contours, pools, [](const SketchContourPtr& c) -> const SketchContour& { return contourOf(c); });
}

std::vector<SketchContour> xmlReadContourList(const XmlNode* node, const SketchXmlPools& pools)
{
    std::vector<SketchContour> out;
    xmlReadList(node, out, [&](const XmlNode* e) {
        // Checked per contour and before its content is read, so a contour in a newer format is
        // not interpreted by the old rules.
        xmlCheckVersionLimit(e, kContourMinVersionLimit);
        SketchContour c;
        xmlReadSketchContour(e, c, pools.displayInfos, pools.profiles);
        return c;
    });
    return out;
}

void xmlWriteSketch(XmlDocument& doc, XmlNode* node, const Sketch& sketch, SketchXmlPools& pools)
{
    xmlWriteContourList(doc, xmlAppendChild(doc, node, "contours"), sketch.contours, pools);

    XmlNode* cutouts = xmlAppendChild(doc, node, "cutouts");
    xmlAddAttribute(doc, cutouts, "size", xmlUIntText(sketch.cutouts.size()));
    for (const CutoutPtr& k : sketch.cutouts) {
        XmlNode* e = xmlAppendChild(doc, cutouts, "elem");
        // Stands in for a null cutout, which the size attribute above has already counted. Missing
        // info or contours are likewise written as empty ones.
        const Cutout empty;
        const Cutout& cutout = k ? *k : empty;
        xmlWriteNamedProperties(doc, xmlAppendChild(doc, e, "info"), cutout.info ? *cutout.info : CutoutInfo {});
        xmlWriteTransform2D(doc, xmlAppendChild(doc, e, "transformation"), cutout.transformation);
        xmlWriteContourList(
            doc, xmlAppendChild(doc, e, "contours"), cutout.contours ? *cutout.contours : CutoutContours {}, pools);
    }

    XmlNode* features = xmlAppendChild(doc, node, "features");
    // Unlike cutouts and drawings, null features are left out, so they are counted first to make
    // the size match: three entries with one null give size 2 and two "elem" children.
    size_t featureCount = 0;
    for (const SketchFeaturePtr& f : sketch.features)
        featureCount += f != nullptr;
    xmlAddAttribute(doc, features, "size", xmlUIntText(featureCount));
    for (const SketchFeaturePtr& f : sketch.features) {
        if (f)
            xmlWriteFeature(doc, xmlAppendChild(doc, features, "elem"), *f);
    }

    XmlNode* drawings = xmlAppendChild(doc, node, "drawings");
    xmlAddAttribute(doc, drawings, "size", xmlUIntText(sketch.drawings.size()));
    // A null drawing becomes an empty point list, so the number of children agrees with the size.
    for (const auto& d : sketch.drawings)
        xmlWritePointList(doc, xmlAppendChild(doc, drawings, "elem"), d ? *d : Drawing {});

    if (sketch.material)
        xmlWriteMaterial(doc, xmlAppendChild(doc, node, "material"), *sketch.material);
}

Sketch xmlReadSketch(const XmlNode* node, const SketchXmlPools& pools)
{
    xmlCheckVersion(node);
    Sketch sketch;
    const XmlNode* contours = xmlChild(node, "contours");
    xmlCheckVersion(contours);
    // The returned vector lives until the loop ends, so its contours can be moved out instead of
    // copied. Each gets a shared pointer of its own.
    for (SketchContour& c : xmlReadContourList(contours, pools))
        sketch.contours.push_back(std::make_shared<SketchContour>(std::move(c)));

    const XmlNode* cutouts = xmlChild(node, "cutouts");
    xmlCheckVersion(cutouts);
    xmlReadList(cutouts, sketch.cutouts, [&](const XmlNode* e) {
        xmlCheckVersion(e);
        auto cutout = std::make_shared<Cutout>();
        CutoutInfo info;
        xmlReadNamedProperties(xmlChild(e, "info"), info);
        // After reading, info and contours are set even if they were null when written, so null
        // and empty are not told apart across a save and load.
        cutout->info = std::make_shared<const CutoutInfo>(std::move(info));
        cutout->transformation = xmlReadTransform2D(xmlChild(e, "transformation"));
        const XmlNode* list = xmlChild(e, "contours");
        xmlCheckVersion(list);
        cutout->contours = std::make_shared<CutoutContours>(xmlReadContourList(list, pools));
        return cutout;
    });

    const XmlNode* features = xmlChild(node, "features");
    xmlCheckVersion(features);
    xmlReadList(features, sketch.features, [](const XmlNode* e) {
        xmlCheckVersion(e);
        return std::make_shared<SketchFeature>(xmlReadFeature(e));
    });

    // Drawings and material may be absent: the writer leaves out "material" for a sketch without
    // one, and the members then keep their defaults.
    if (const XmlNode* drawings = xmlFindChild(node, "drawings")) {
        xmlCheckVersion(drawings);
        xmlReadList(drawings, sketch.drawings, [](const XmlNode* e) {
            auto d = std::make_shared<Drawing>();
            xmlReadPointList2D(e, *d);
            return d;
        });
    }
    if (const XmlNode* material = xmlFindChild(node, "material"))
        sketch.material = std::make_shared<Material>(xmlReadMaterial(material));
    return sketch;
}

void writeDisplayInfoAndProfiles(SketchXmlPools& pools, XmlDocument& doc, XmlNode* node)
{
    XmlNode* infos = xmlAppendChild(doc, node, "displayInfo");
    xmlAddAttribute(doc, infos, "size", xmlUIntText(pools.displayInfos.size()));
    // Writing the records adds their profiles to pools.profiles, so this loop has to finish before
    // the "profiles" list is written; otherwise later indexes would point past its end.
    for (const DisplayInfoPtr& info : pools.displayInfos)
        xmlWriteDisplayInfo(doc, xmlAppendChild(doc, infos, "elem"), *info, pools.profiles);
    xmlWriteList(doc, xmlAppendChild(doc, node, "profiles"), pools.profiles,
        [](XmlDocument& d, XmlNode* e, const ProfilePtr& p) { xmlWriteProfile(d, e, *p); });
}

SketchXmlPools readDisplayProfiles(const XmlNode* node)
{
    SketchXmlPools pools;
    // Read before "displayInfo", although it follows it in the document, because the display
    // records look up their profiles while they are being read.
    const XmlNode* profiles = xmlChild(node, "profiles");
    xmlCheckVersion(profiles);
    xmlReadList(profiles, pools.profiles,
        [](const XmlNode* e) -> ProfilePtr { return std::make_shared<const Profile>(xmlReadProfile(e)); });
    // Without this table the pool stays empty; version 1 contours manage with the profiles alone.
    if (const XmlNode* infos = xmlFindChild(node, "displayInfo")) {
        xmlCheckVersion(infos);
        xmlReadList(infos, pools.displayInfos, [&](const XmlNode* e) -> DisplayInfoPtr {
            xmlCheckVersion(e);
            auto info = std::make_shared<SketchContour::DisplayInfo>();
            xmlReadDisplayInfo(e, *info, pools.profiles);
            return info;
        });
    }
    return pools;
}

void xmlWriteSketchWithPools(XmlDocument& doc, XmlNode* node, const Sketch& sketch)
{
    SketchXmlPools pools;
    // The sketch comes first because the pools are empty until it has been written.
    xmlWriteSketch(doc, xmlAppendChild(doc, node, "sketch"), sketch, pools);
    writeDisplayInfoAndProfiles(pools, doc, node);
}

Sketch xmlReadSketchWithPools(const XmlNode* node)
{
    // These pools are local; what the sketch still needs from them is kept alive by its own shared
    // pointers.
    const SketchXmlPools pools = readDisplayProfiles(node);
    return xmlReadSketch(xmlChild(node, "sketch"), pools);
}

} // namespace Tqn
