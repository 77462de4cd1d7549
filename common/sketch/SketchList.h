#pragma once
// A list of named, placed sketches: the production pieces of a drawing document and the
// sketches archived with a measurement. Copies of a list share the sketches; a sketch is
// made private (mutableSketch) before it is changed.
//
// XML (xmlWriteElements): the child "elements" ("size", one "elem" per element with the
// attribute "version" "3" and the children "sketch", "name", "boundingBoxAngle",
// "boundingBoxOffset", "transformation", "flags"), followed by the document-wide
// "displayInfo" and "profiles" tables that the sketches refer to (SketchXml.h).

#include <cstdint>
#include <string>
#include <vector>

#include "sketch/Sketch.h"
#include "sketch/SketchXml.h"

namespace Tqn {

class SketchList {
public:
    struct Element {
        enum Flag : uint32_t {
            Export = 0x01,
            PdfPage = 0x02,
            ExplodedView = 0x04, // for a production piece: the piece is used
            // Read from an element older than format version 2.
            OldFormat = 0x80,
        };

        SketchPtr sketch = std::make_shared<Sketch>();
        std::string name;
        double boundingBoxAngle = 0.0; // radians
        double boundingBoxOffset = 0.0; // millimetres
        Transformation2D transformation;
        uint32_t flags = 0;
    };

    std::vector<Element> elements;

    // Appends a sketch (shared) under a name, identity placement, no flags.
    Element& add(SketchPtr sketch, std::string name);
    // The element's sketch, replaced first by a private copy when it is shared.
    Sketch& mutableSketch(size_t index);
};

void xmlWriteElements(XmlDocument& doc, XmlNode* node, const SketchList& list);
// Reads the tables first, then "elements"; the list is replaced.
void xmlReadElements(const XmlNode* node, SketchList& list);

void xmlWriteSketchListElement(
    XmlDocument& doc, XmlNode* node, const SketchList::Element& element, SketchXmlPools& pools);
SketchList::Element xmlReadSketchListElement(const XmlNode* node, const SketchXmlPools& pools);

} // namespace Tqn
