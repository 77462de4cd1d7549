/*
 * Keeps a list of named sketches and moves it to and from XML. Writing hands one pool object
 * through the elements, which collect their display records and profiles in it, and stores the
 * pools as tables last. Reading loads the tables first, because the contours hold only indexes
 * into them.
 */
#include "sketch/SketchList.h"

#include "sketch/CopyOnWrite.h"
#include "sketch/CurveListXml.h"
#include "sketch/GeometryXml.h"

namespace Tqn {

namespace {

constexpr int32_t kElementVersion = 3;

double readDoubleChild(const XmlNode* node, const char* name)
{
    const XmlNode* c = xmlChild(node, name);
    xmlCheckVersion(c);
    return readXmlDouble(c);
}

} // namespace

SketchList::Element& SketchList::add(SketchPtr sketch, std::string name)
{
    Element e;
    // A null argument becomes a new empty sketch, so the added element has one to point to.
    e.sketch = sketch ? std::move(sketch) : std::make_shared<Sketch>();
    e.name = std::move(name);
    elements.push_back(std::move(e));
    // The reference points into the vector, so a later add that grows the storage invalidates it.
    return elements.back();
}

Sketch& SketchList::mutableSketch(size_t index)
{
    // at() throws std::out_of_range for a bad index. The pointer is taken by reference so that a
    // replacement lands in the list itself.
    SketchPtr& sketch = elements.at(index).sketch;
    if (!sketch)
        sketch = std::make_shared<Sketch>();
    return detach(sketch);
}

void xmlWriteSketchListElement(
    XmlDocument& doc, XmlNode* node, const SketchList::Element& element, SketchXmlPools& pools)
{
    xmlAddAttribute(doc, node, "version", xmlIntText(kElementVersion));
    xmlWriteSketch(doc, xmlAppendChild(doc, node, "sketch"), element.sketch ? *element.sketch : Sketch {}, pools);
    xmlWriteString(doc, xmlAppendChild(doc, node, "name"), element.name);
    xmlWriteDouble(doc, xmlAppendChild(doc, node, "boundingBoxAngle"), element.boundingBoxAngle);
    xmlWriteDouble(doc, xmlAppendChild(doc, node, "boundingBoxOffset"), element.boundingBoxOffset);
    xmlWriteTransform2D(doc, xmlAppendChild(doc, node, "transformation"), element.transformation);
    xmlWriteUInt64(doc, xmlAppendChild(doc, node, "flags"), element.flags);
}

SketchList::Element xmlReadSketchListElement(const XmlNode* node, const SketchXmlPools& pools)
{
    xmlCheckVersion(node);
    const int32_t version = xmlReadVersion(node);
    SketchList::Element e;
    e.sketch = std::make_shared<Sketch>(xmlReadSketch(xmlChild(node, "sketch"), pools));
    xmlReadString(xmlChild(node, "name"), e.name);
    // Below version 3 the two values are not looked up and stay 0.0.
    if (version >= 3) {
        e.boundingBoxAngle = readDoubleChild(node, "boundingBoxAngle");
        e.boundingBoxOffset = readDoubleChild(node, "boundingBoxOffset");
    }
    if (const XmlNode* t = xmlFindChild(node, "transformation"))
        e.transformation = xmlReadTransform2D(t);
    if (const XmlNode* flags = xmlFindChild(node, "flags"))
        e.flags = xmlReadUInt32(flags);
    // Set after the stored flags are read, since that assignment would wipe it out: a version 1
    // element with flags 1 ends up with 0x81.
    if (version < 2)
        e.flags |= SketchList::Element::OldFormat;
    return e;
}

void xmlWriteElements(XmlDocument& doc, XmlNode* node, const SketchList& list)
{
    SketchXmlPools pools;
    XmlNode* elements = xmlAppendChild(doc, node, "elements");
    xmlAddAttribute(doc, elements, "size", xmlUIntText(list.elements.size()));
    for (const SketchList::Element& e : list.elements)
        xmlWriteSketchListElement(doc, xmlAppendChild(doc, elements, "elem"), e, pools);
    writeDisplayInfoAndProfiles(pools, doc, node);
}

void xmlReadElements(const XmlNode* node, SketchList& list)
{
    const SketchXmlPools pools = readDisplayProfiles(node);
    const XmlNode* elements = xmlChild(node, "elements");
    xmlCheckVersion(elements);
    // Elements are collected aside, so an exception while reading leaves the caller's list as it
    // was.
    std::vector<SketchList::Element> read;
    xmlReadList(elements, read, [&](const XmlNode* e) { return xmlReadSketchListElement(e, pools); });
    list.elements = std::move(read);
}

} // namespace Tqn
