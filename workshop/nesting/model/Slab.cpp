/*
 * Implements the slab record: its contours, mirroring, XML form and the texts shown for its
 * properties and stock status. A SlabContour derives its path and box from its curve when it is
 * constructed, so the XML stores curves alone and reading rebuilds the rest. writeSlab writes the
 * current form, while readSlab also takes an older one and fills in what that lacks. The slab's
 * picture is not in the XML: readSlab asks a provider for it after the identifying fields are read
 * and before the image placement, which depends on it in the older form.
 */
#include "workshop/nesting/model/Slab.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>

#include "sketch/CurveListXml.h"
#include "sketch/GeometryXml.h"
#include "sketch/Profile.h"
#include "workshop/nesting/model/NestPaths.h"
#include "workshop/nesting/model/XmlFailure.h"

namespace Tqn {

namespace {

// The cells of a 3x3 matrix; the size attribute, the element count and the reading buffer all rest
// on this number.
constexpr size_t kTransformValues = 9;

void writeProperties(XmlDocument& doc, XmlNode* node, const std::vector<Property>& properties)
{
    xmlWriteList(
        doc, node, properties, [](XmlDocument& d, XmlNode* n, const Property& p) { xmlWriteProperty(d, n, p); });
}

void readProperties(const XmlNode* node, std::vector<Property>& properties)
{
    xmlCheckVersion(node);
    xmlReadList(node, properties, [](const XmlNode* n) { return xmlReadProperty(n); });
}

// Negates x and keeps y: (3, 2) becomes (-3, 2). The mirror axis is x = 0, not the middle of the
// slab, so a mirrored slab lies on the other side of the origin.
Transformation2D mirrorX()
{
    return { -1.0, 0.0, 0.0, 0.0, 1.0, 0.0 };
}

} // namespace

// The body must use m_curve, as the parameter has been moved from. An empty curve leaves path and
// box at their defaults.
SlabContour::SlabContour(CompositeCurve2D curve)
    : m_curve(std::move(curve))
{
    if (m_curve.isEmpty())
        return;
    addChainToPath(m_path, m_curve, m_curve.isClosed());
    m_box = m_curve.boundingBox();
}

// Goes through the constructor so that path and box are derived again from the mirrored curve.
SlabContour SlabContour::mirrored() const
{
    return SlabContour(m_curve.transformed(mirrorX()));
}

// Keeps the size properties in step with the area, which a direct assignment to workingArea does
// not. Properties the slab lacks are not added. A box from (0, 0) to (300, 180) gives length 300
// and width 180, while the area comes from the curve itself and so may be less than 300 x 180.
void Slab::setWorkingArea(SlabContour area)
{
    workingArea = std::move(area);
    const BoundingBox2D& box = workingArea.boundingBox();
    for (Property& p : properties) {
        if (p.fieldId == SlabField::kLength)
            p.value = Value::fromDecimal(box.xmax - box.xmin);
        else if (p.fieldId == SlabField::kWidth)
            p.value = Value::fromDecimal(box.ymax - box.ymin);
        else if (p.fieldId == SlabField::kArea)
            p.value = Value::fromDecimal(workingArea.curve().area());
    }
}

Slab Slab::mirrored() const
{
    Slab m;
    m.id = id;
    m.materialId = materialId;
    m.name = name;
    // Copied as they are: mirroring changes neither the extents nor the area.
    m.properties = properties;
    m.contour = contour.mirrored();
    m.workingArea = workingArea.mirrored();
    m.defects.reserve(defects.size());
    for (const SlabContour& d : defects)
        m.defects.push_back(d.mirrored());
    // The picture is shared, not redrawn; only its placement is mirrored. QTransform applies the
    // left factor first, so the picture is placed and then flipped: a pixel that landed at x = 50
    // now lands at -50. Swapping the factors would flip the picture before placing it.
    m.image = PatternContour(image.contour.mirrored(), image.picture,
        image.transformation * QTransform::fromScale(-1.0, 1.0), image.isRepeating);
    return m;
}

void writePatternCurve(XmlDocument& doc, XmlNode* node, const SlabContour& contour)
{
    xmlWriteCompositeCurve(doc, xmlAppendChild(doc, node, "curve"), contour.curve());
}

SlabContour readPatternCurve(const XmlNode* node)
{
    return SlabContour(xmlReadCompositeCurve(xmlChild(node, "curve")));
}

// The order is that of QTransform's nine-value constructor, row by row with dx and dy as the third
// row's first two cells. A shift by (5, 7) is written as 1 0 0 0 1 0 5 7 1. readQTransform depends
// on this order.
void writeQTransform(XmlDocument& doc, XmlNode* node, const QTransform& t)
{
    const double values[kTransformValues]
        = { t.m11(), t.m12(), t.m13(), t.m21(), t.m22(), t.m23(), t.dx(), t.dy(), t.m33() };
    XmlNode* array = xmlAppendChild(doc, node, "array");
    xmlAddAttribute(doc, array, "size", xmlUIntText(kTransformValues));
    for (double v : values)
        xmlWriteDouble(doc, xmlAppendChild(doc, array, "elem"), v);
}

QTransform readQTransform(const XmlNode* node)
{
    const XmlNode* array = xmlChild(node, "array");
    xmlCheckVersion(array);
    if (xmlReadListSize(array) != kTransformValues)
        throw XmlReadError::at(xmlAttribute(array, "size"), XmlReadError::BadAttributeText, "9");
    // The size attribute is only a claim, so the elements are counted too. This check keeps the
    // loop below within the nine places of v, and leaves none of them unset.
    if (xmlCountElems(array) != kTransformValues)
        throw XmlReadError::at(array, XmlReadError::BadElementText, "9 elem");
    double v[kTransformValues];
    size_t i = 0;
    for (const XmlNode* c = array->first_node("elem", 4); c != nullptr; c = c->next_sibling("elem", 4))
        v[i++] = readXmlDouble(c);
    return QTransform(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]);
}

// The picture itself is left out; readSlab gets it from its provider.
void writePatternContour(XmlDocument& doc, XmlNode* node, const PatternContour& pattern)
{
    xmlAddAttribute(doc, node, "version", xmlIntText(kSlabVersion));
    writePatternCurve(doc, xmlAppendChild(doc, node, "contour"), pattern.contour);
    writeQTransform(doc, xmlAppendChild(doc, node, "transformation"), pattern.transformation);
    xmlWriteBool(doc, xmlAppendChild(doc, node, "isRepeating"), pattern.isRepeating);
}

// Leaves pattern.picture untouched, which readSlab relies on, having set it before this call. For
// versions below kSlabVersion isRepeating becomes false without its element being looked for.
void readPatternContour(const XmlNode* node, PatternContour& pattern)
{
    xmlCheckVersionLimit(node, kSlabVersion);
    pattern.contour = readPatternCurve(xmlChild(node, "contour"));
    pattern.transformation = readQTransform(xmlChild(node, "transformation"));
    pattern.isRepeating = xmlReadVersion(node) >= kSlabVersion && xmlReadBool(xmlChild(node, "isRepeating"));
}

// The children are read back by name, so a renamed one breaks readSlab. No version attribute is
// put on node here, although readSlab chooses the form by the node's version.
void writeSlab(XmlDocument& doc, XmlNode* node, const Slab& slab)
{
    xmlWriteLibraryRef(doc, xmlAppendChild(doc, node, "id"), slab.id);
    xmlWriteLibraryRef(doc, xmlAppendChild(doc, node, "materialId"), slab.materialId);
    xmlWriteString(doc, xmlAppendChild(doc, node, "name"), slab.name);
    writeProperties(doc, xmlAppendChild(doc, node, "properties"), slab.properties);
    writePatternCurve(doc, xmlAppendChild(doc, node, "contour"), slab.contour);
    writePatternCurve(doc, xmlAppendChild(doc, node, "workingArea"), slab.workingArea);
    xmlWriteList(doc, xmlAppendChild(doc, node, "defects"), slab.defects,
        [](XmlDocument& d, XmlNode* n, const SlabContour& c) { writePatternCurve(d, n, c); });
    xmlWritePointList(doc, xmlAppendChild(doc, node, "referencePoints"), slab.referencePoints);
    writePatternContour(doc, xmlAppendChild(doc, node, "image"), slab.image);
}

// Fills the given slab in place, so a read that throws midway leaves it partly changed;
// readSlabElement avoids this by reading into a slab of its own.
void readSlab(const XmlNode* node, Slab& slab, const SlabImageProvider& images)
{
    const int32_t version = elementVersion(node);
    slab.id = xmlReadLibraryRef(xmlChild(node, "id"));
    const XmlNode* material = xmlFindChild(node, "materialId");
    slab.materialId = material != nullptr ? xmlReadLibraryRef(material) : LibraryId();
    slab.name = xmlReadChildString(node, "name");
    readProperties(xmlChild(node, "properties"), slab.properties);

    slab.image.picture.reset();
    // The provider sees a slab with id, material, name and properties read, but no contours or
    // reference points from this node yet, so it can look the picture up by the former only.
    // Without a provider, or with a null image, the slab has no picture.
    if (images) {
        QImage picture = images(slab);
        if (!picture.isNull())
            slab.image.picture = std::make_shared<const QImage>(std::move(picture));
    }
    // Cleared first because the element may be missing, and points from an earlier use of the slab
    // would remain.
    slab.referencePoints.clear();
    if (const XmlNode* points = xmlFindChild(node, "referencePoints"))
        xmlReadPointList2D(points, slab.referencePoints);

    // In the current form the contours, the defects and the image are required; of the older
    // form's parts, defects and imageTrf may be missing.
    if (version >= kSlabVersion) {
        slab.contour = readPatternCurve(xmlChild(node, "contour"));
        slab.workingArea = readPatternCurve(xmlChild(node, "workingArea"));
        const XmlNode* defects = xmlChild(node, "defects");
        xmlCheckVersion(defects);
        xmlReadList(defects, slab.defects, [](const XmlNode* n) { return readPatternCurve(n); });
        readPatternContour(xmlChild(node, "image"), slab.image);
        return;
    }
    // Older slabs keep their chains directly in contour and defects, have no working area of
    // their own and place the picture by "imageTrf".
    slab.contour = SlabContour(xmlReadCompositeCurve(xmlChild(node, "contour")));
    if (const XmlNode* defects = xmlFindChild(node, "defects")) {
        xmlCheckVersion(defects);
        xmlReadList(defects, slab.defects, [](const XmlNode* n) { return SlabContour(xmlReadCompositeCurve(n)); });
    }
    else {
        slab.defects.clear();
    }
    // Assigned directly and not through setWorkingArea, so the length, width and area properties
    // keep the values stored in the file.
    slab.workingArea = slab.contour;
    if (const XmlNode* t = xmlFindChild(node, "imageTrf"))
        slab.image.transformation = readQTransform(t);
    // Depends on the picture fetched above: with one, the pattern's contour is empty; without one,
    // the slab's outline takes its place.
    slab.image.contour = slab.image.picture ? SlabContour() : slab.contour;
    slab.image.isRepeating = false;
}

// An XmlReadError thrown while reading comes back as a failed result, and the half-read slab is
// dropped.
Result<Slab> readSlabElement(const XmlNode* node, const SlabImageProvider& images)
{
    return readXmlResult([&] {
        Slab slab;
        readSlab(node, slab, images);
        return slab;
    });
}

void writeSlabStatus(XmlDocument& doc, XmlNode* node, const SlabStatus& status)
{
    xmlWriteInt(doc, xmlAppendChild(doc, node, "available"), status.available);
    xmlWriteInt(doc, xmlAppendChild(doc, node, "reserved"), status.reserved);
    xmlWriteInt(doc, xmlAppendChild(doc, node, "sold"), status.sold);
}

SlabStatus readSlabStatus(const XmlNode* node)
{
    // Reads 64 bits and checks the range before narrowing, so that 4294967297 is refused rather
    // than turned into 1. Negative counts within the range are accepted.
    const auto count = [node](const char* name) {
        const int64_t v = xmlReadInt64(xmlChild(node, name));
        if (v < INT32_MIN || v > INT32_MAX)
            throw XmlReadError::at(xmlChild(node, name), XmlReadError::BadElementText, "a 32-bit count");
        return static_cast<int32_t>(v);
    };
    SlabStatus status;
    status.available = count("available");
    status.reserved = count("reserved");
    status.sold = count("sold");
    return status;
}

// For a known id the translated name wins and ownName is ignored; any other id shows ownName
// untranslated. Context and source text together are the key to a translation, so changing either
// here loses the existing ones.
QString slabPropertyName(int32_t id, const std::string& ownName)
{
    // The context stands in every call: lupdate reads only literal contexts.
    switch (id) {
    case SlabField::kName:
        return QCoreApplication::translate("getSlabPropertyName", "Name");
    case SlabField::kDate:
        return QCoreApplication::translate("getSlabPropertyName", "Date");
    case SlabField::kLength:
        return QCoreApplication::translate("getSlabPropertyName", "Length");
    case SlabField::kWidth:
        return QCoreApplication::translate("getSlabPropertyName", "Width");
    case SlabField::kArea:
        return QCoreApplication::translate("getSlabPropertyName", "Area");
    case SlabField::kMaterial:
        return QCoreApplication::translate("getSlabPropertyName", "Material");
    case SlabField::kThickness:
        return QCoreApplication::translate("getSlabPropertyName", "Thickness");
    case SlabField::kSlabPrice:
        return QCoreApplication::translate("getSlabPropertyName", "Slab Price");
    case SlabField::kAreaPrice:
        return QCoreApplication::translate("getSlabPropertyName", "Area Price");
    case SlabField::kStatus:
        return QCoreApplication::translate("getSlabPropertyName", "Status");
    default:
        return QString::fromStdString(ownName);
    }
}

// The indices 0, 1, 2 must match the order of the counts in formatSlabStatusSummary. Any other
// index gives an empty text.
QString slabStatusText(int32_t index)
{
    switch (index) {
    case 0:
        return QCoreApplication::translate("getSlabStatusString", "Available");
    case 1:
        return QCoreApplication::translate("getSlabStatusString", "Reserved");
    case 2:
        return QCoreApplication::translate("getSlabStatusString", "Sold");
    default:
        return QString();
    }
}

// A single slab is described by its status word alone, several by counts: 2 available and 1 sold
// give "2 Available, 1 Sold". With all counts zero the text is empty.
QString formatSlabStatusSummary(const SlabStatus& status)
{
    // The first operand is widened, which makes the whole sum 64-bit; three large 32-bit counts
    // could overflow otherwise.
    const int64_t total = int64_t(status.available) + status.reserved + status.sold;
    if (total == 1) {
        if (status.available > 0)
            return slabStatusText(0);
        if (status.reserved > 0)
            return slabStatusText(1);
        if (status.sold > 0)
            return slabStatusText(2);
        return QString();
    }
    QStringList parts;
    const int32_t counts[] = { status.available, status.reserved, status.sold };
    for (int32_t i = 0; i < 3; ++i) {
        if (counts[i] > 0)
            parts << QStringLiteral("%1 %2").arg(counts[i]).arg(slabStatusText(i));
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace Tqn
