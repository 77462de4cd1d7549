#include "sketch/ShapeBytes.h"

#include <exception>
#include <new>
#include <string>

#include "base/xml/XmlArchive.h"
#include "sketch/CurveListXml.h"
#include "sketch/Sketch.h"
#include "sketch/SketchXml.h"

namespace Tqn {

namespace {

// Runs a reader on the root of archived bytes; any failure of unpacking, parsing or
// reading is a false answer.
template <class Read> bool readArchived(const QByteArray& bytes, Read read)
{
    try {
        XmlArchive archive(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
        const XmlNode* root = archive.document().first_node();
        if (root == nullptr)
            return false;
        read(root);
        return true;
    }
    catch (const std::exception&) {
        return false;
    }
}

} // namespace

QByteArray writeCurves(const Sketch& sketch)
{
    XmlArchive archive;
    XmlDocument& doc = archive.document();
    XmlNode* root = xmlAppendChild(doc, &doc, "curves");
    std::vector<CompositeCurve2D> chains;
    chains.reserve(sketch.contours.size());
    for (const SketchContourPtr& c : sketch.contours) {
        if (c)
            chains.push_back(c->curve());
    }
    xmlWriteList(doc, root, chains,
        [](XmlDocument& d, XmlNode* n, const CompositeCurve2D& c) { xmlWriteCompositeCurve(d, n, c); });
    return archive.toByteArray();
}

bool readCurves(const QByteArray& bytes, std::vector<CompositeCurve2D>& curves)
{
    curves.clear();
    if (bytes.isEmpty())
        return true;
    std::vector<CompositeCurve2D> read;
    if (!readArchived(bytes, [&](const XmlNode* root) {
            xmlCheckVersion(root);
            xmlReadList(root, read, [](const XmlNode* n) { return xmlReadCompositeCurve(n); });
        }))
        return false;
    curves = std::move(read);
    return true;
}

QByteArray writeContours(const std::vector<SketchContour>& contours)
{
    XmlArchive archive;
    XmlDocument& doc = archive.document();
    XmlNode* root = xmlAppendChild(doc, &doc, "contours");
    SketchXmlPools pools;
    xmlWriteContourList(doc, root, contours, pools);
    writeDisplayInfoAndProfiles(pools, doc, root);
    return archive.toByteArray();
}

bool readContours(const QByteArray& bytes, std::vector<SketchContour>& contours)
{
    contours.clear();
    if (bytes.isEmpty())
        return true;
    std::vector<SketchContour> read;
    if (!readArchived(bytes, [&](const XmlNode* root) {
            xmlCheckVersion(root);
            // Shapes stored without display records have no tables.
            const SketchXmlPools pools = xmlFindChild(root, "profiles") ? readDisplayProfiles(root) : SketchXmlPools {};
            read = xmlReadContourList(root, pools);
        }))
        return false;
    contours = std::move(read);
    return true;
}

} // namespace Tqn
