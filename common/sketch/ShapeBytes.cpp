/*
 * Packs lists of curves or contours into archived XML bytes and reads them back. The readers share
 * one helper that unpacks the archive, finds the root and turns an exception into a failed result
 * with its text. They fill a local list and move it to the caller only after success, so a failure
 * halfway leaves the caller's list empty and not partly filled. The writers catch nothing, so an
 * exception raised in them reaches their caller.
 */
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
// reading is answered with its text.
template <class Read> ShapeReadResult readArchived(const QByteArray& bytes, Read read)
{
    try {
        XmlArchive archive(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
        const XmlNode* root = archive.document().first_node();
        // An archive may parse and still hold no element. That is a failure here, unlike empty
        // bytes, which the callers answer as an empty list before they get this far.
        if (root == nullptr)
            return { false, "the archive holds no root element" };
        read(root);
        return { true, {} };
    }
    catch (const std::exception& e) {
        return { false, e.what() };
    }
}

} // namespace

QByteArray writeCurves(const Sketch& sketch)
{
    XmlArchive archive;
    XmlDocument& doc = archive.document();
    XmlNode* root = xmlAppendChild(doc, &doc, "curves");
    // The chains are gathered first, so that the list writer gets only real ones. An empty contour
    // pointer leaves no gap: three contours with one empty give two chains, and positions in the
    // bytes can differ from those in the sketch.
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

ShapeReadResult tryReadCurves(const QByteArray& bytes, std::vector<CompositeCurve2D>& curves)
{
    // Cleared before anything else, so that neither empty bytes nor a failure leaves old curves
    // with the caller.
    curves.clear();
    if (bytes.isEmpty())
        return { true, {} };
    std::vector<CompositeCurve2D> read;
    ShapeReadResult result = readArchived(bytes, [&](const XmlNode* root) {
        xmlCheckVersion(root);
        xmlReadList(root, read, [](const XmlNode* n) { return xmlReadCompositeCurve(n); });
    });
    if (result.ok)
        curves = std::move(read);
    return result;
}

bool readCurves(const QByteArray& bytes, std::vector<CompositeCurve2D>& curves)
{
    return tryReadCurves(bytes, curves).ok;
}

QByteArray writeContours(const std::vector<SketchContour>& contours)
{
    XmlArchive archive;
    XmlDocument& doc = archive.document();
    XmlNode* root = xmlAppendChild(doc, &doc, "contours");
    // The same pools go through both calls. The contours come first, and the tables they refer to
    // are then written from the pools into the same root.
    SketchXmlPools pools;
    xmlWriteContourList(doc, root, contours, pools);
    writeDisplayInfoAndProfiles(pools, doc, root);
    return archive.toByteArray();
}

ShapeReadResult tryReadContours(const QByteArray& bytes, std::vector<SketchContour>& contours)
{
    contours.clear();
    if (bytes.isEmpty())
        return { true, {} };
    std::vector<SketchContour> read;
    ShapeReadResult result = readArchived(bytes, [&](const XmlNode* root) {
        // The order is the reverse of writing: the tables are read before the contours, which need
        // them to resolve their references.
        xmlCheckVersion(root);
        // Shapes stored without display records have no tables.
        const SketchXmlPools pools = xmlFindChild(root, "profiles") ? readDisplayProfiles(root) : SketchXmlPools {};
        read = xmlReadContourList(root, pools);
    });
    if (result.ok)
        contours = std::move(read);
    return result;
}

bool readContours(const QByteArray& bytes, std::vector<SketchContour>& contours)
{
    return tryReadContours(bytes, contours).ok;
}

} // namespace Tqn
