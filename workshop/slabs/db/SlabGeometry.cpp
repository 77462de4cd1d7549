/*
 * Writing appends the version and then the parts to a fresh archive; reading takes them back by
 * the same element names, so a name changed on one side must change on the other. The version is
 * judged before any part is read. Exceptions end in the two public functions: the writer turns
 * them into empty bytes, the reader into a failure.
 */
#include "workshop/slabs/db/SlabGeometry.h"

#include "base/xml/XmlArchive.h"
#include "base/xml/XmlHelpers.h"
#include "sketch/GeometryXml.h"
#include "workshop/nesting/model/XmlFailure.h"

namespace SlabInventoryModule {

namespace {

// Puts the node through the version check before the caller reads from it. The image element alone
// is fetched without it.
const Tqn::XmlNode* checkedChild(const Tqn::XmlNode* parent, const char* name)
{
    const Tqn::XmlNode* node = Tqn::xmlChild(parent, name);
    Tqn::xmlCheckVersion(node);
    return node;
}

Tqn::Result<void> readInto(const QByteArray& archived, Tqn::Slab& slab)
{
    Tqn::XmlArchive archive(archived.toStdString());
    const Tqn::XmlDocument& doc = archive.document();
    const int64_t version = Tqn::xmlReadInt64(checkedChild(&doc, "version"));
    // Older and newer documents are refused alike: with the current version 2, a document of
    // version 1 or 3 fails before the slab is touched.
    if (version != kSlabGeometryVersion)
        return Tqn::Failure(
            QStringLiteral("The slab geometry has version %1, not %2.").arg(version).arg(kSlabGeometryVersion));
    slab.contour = Tqn::readPatternCurve(checkedChild(&doc, "contour"));
    // Assigning the field, as for the contour, would leave Length, Width and Area describing the
    // previous working area.
    slab.setWorkingArea(Tqn::readPatternCurve(checkedChild(&doc, "workingArea")));
    const Tqn::XmlNode* defects = checkedChild(&doc, "defects");
    Tqn::xmlReadList(defects, slab.defects, [](const Tqn::XmlNode* elem) {
        Tqn::xmlCheckVersion(elem);
        return Tqn::readPatternCurve(elem);
    });
    Tqn::readPatternContour(Tqn::xmlChild(&doc, "image"), slab.image);
    Tqn::xmlReadPointList2D(checkedChild(&doc, "referencePoints"), slab.referencePoints);
    return {};
}

} // namespace

QByteArray writeSlabGeometryXml(const Tqn::Slab& slab)
{
    try {
        Tqn::XmlArchive archive;
        Tqn::XmlDocument& doc = archive.document();
        Tqn::xmlWriteInt64(doc, Tqn::xmlAppendChild(doc, &doc, "version"), kSlabGeometryVersion);
        Tqn::writePatternCurve(doc, Tqn::xmlAppendChild(doc, &doc, "contour"), slab.contour);
        Tqn::writePatternCurve(doc, Tqn::xmlAppendChild(doc, &doc, "workingArea"), slab.workingArea);
        Tqn::xmlWriteList(doc, Tqn::xmlAppendChild(doc, &doc, "defects"), slab.defects,
            [](Tqn::XmlDocument& d, Tqn::XmlNode* elem, const Tqn::SlabContour& c) {
                Tqn::writePatternCurve(d, elem, c);
            });
        Tqn::writePatternContour(doc, Tqn::xmlAppendChild(doc, &doc, "image"), slab.image);
        Tqn::xmlWritePointList(doc, Tqn::xmlAppendChild(doc, &doc, "referencePoints"), slab.referencePoints);
        return archive.toByteArray();
    }
    catch (const std::exception&) {
        // The cause is dropped here; empty bytes are the caller's only sign of failure.
        return QByteArray();
    }
}

Tqn::Result<void> readSlabGeometryXml(const QByteArray& archived, Tqn::Slab& slab)
{
    // Read into a copy: a document that breaks half-way leaves no half-read slab behind.
    Tqn::Slab read = slab;
    try {
        Tqn::Result<void> done = readInto(archived, read);
        if (!done)
            return done;
    }
    catch (const Tqn::XmlReadError& e) {
        return Tqn::xmlReadFailure(e);
    }
    catch (const std::exception& e) {
        return Tqn::Failure(QStringLiteral("Not a slab geometry document (%1).").arg(QString::fromUtf8(e.what())));
    }
    // Reached only when every part has read; no earlier step writes to the caller's slab.
    slab = std::move(read);
    return {};
}

} // namespace SlabInventoryModule
