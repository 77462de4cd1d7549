/*
 * Writes and reads signature strokes as an XML list with one nested point list per stroke.
 */
#include "measurement/MsrSignatureStrokes.h"

#include "base/xml/XmlHelpers.h"
#include "sketch/GeometryXml.h"

namespace TqnSD {

void writeSignatureStrokes(Tqn::XmlDocument& doc, Tqn::XmlNode* node, const std::vector<MsrSignatureStroke>& strokes)
{
    Tqn::xmlWriteList(doc, node, strokes, [](Tqn::XmlDocument& d, Tqn::XmlNode* elem, const MsrSignatureStroke& s) {
        Tqn::xmlWritePointList(d, elem, s);
    });
}

void readSignatureStrokes(const Tqn::XmlNode* node, std::vector<MsrSignatureStroke>& strokes)
{
    // Strokes are collected in a local vector and moved over only after the last one has been
    // read, so an exception leaves the caller's strokes as they were.
    std::vector<MsrSignatureStroke> read;
    Tqn::xmlPrepareVector(node, read);
    for (const Tqn::XmlNode* c = node->first_node("elem", 4); c != nullptr; c = c->next_sibling("elem", 4)) {
        Tqn::xmlCheckVersion(c);
        MsrSignatureStroke stroke;
        Tqn::xmlReadPointList2D(c, stroke);
        read.push_back(std::move(stroke));
    }
    strokes = std::move(read);
}

} // namespace TqnSD
