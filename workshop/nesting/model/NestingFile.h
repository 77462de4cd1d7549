#pragma once
// The ".dvnx" file: one nesting with its saw layouts, the drawing properties that travel
// with it and its custom items, as four top-level elements ("nesting", "sawLayouts",
// "properties", "customItems") of one archived XML document.
//
// The reader takes the slab pictures from a provider its caller hands in (the Nest frame
// binds the slab database's pictures; the explorer, Quote and the tests their own), so that
// nothing here reaches for a process-wide database.

#include <cstdint>
#include <vector>

#include <QtCore/QByteArray>

#include "base/Result.h"
#include "base/xml/XmlHelpers.h"
#include "sketch/CustomItem.h"
#include "sketch/Property.h"
#include "sketch/SketchList.h"
#include "workshop/nesting/model/Nesting.h"
#include "workshop/nesting/model/forward.h"

namespace NestingModule {

// The parts of a file a reader asks for; a part left null is not read at all (a reader of
// saw layouts alone takes a file whose nesting this program refuses).
struct NestingFileParts {
    Tqn::Nesting* nesting = nullptr;
    Tqn::SketchList* sawLayouts = nullptr;
    std::vector<Tqn::Property>* properties = nullptr;
    std::vector<Tqn::CustomItem>* customItems = nullptr;
    // The file's cutting operations followed by those made for older pieces.
    std::vector<Tqn::CuttingOperationPtr>* cuttingOperations = nullptr;
};

// The file's bytes, or why there are none (a piece that is incomplete or placed by a value
// that cannot be written, an allocation); a caller saves nothing on a failure.
Tqn::Result<QByteArray> writeNestingFile(const Tqn::Nesting& nesting, const Tqn::SketchList& sawLayouts,
    const std::vector<Tqn::Property>& properties, const std::vector<Tqn::CustomItem>& customItems);

// Every part asked for, or the failure of the first that did not read (naming its node); on
// a failure no output is touched. An empty provider gives slabs without pictures.
Tqn::Result<void> readNestingFile(
    const QByteArray& bytes, const Tqn::SlabImageProvider& images, const NestingFileParts& parts);

// The custom items' form, for the writers of other documents that embed a nesting (the
// nesting element itself is NestingXml's, its versions Tqn::writeNestingVersion's).
void writeCustomItems(Tqn::XmlDocument& doc, Tqn::XmlNode* node, const std::vector<Tqn::CustomItem>& items);
std::vector<Tqn::CustomItem> readCustomItems(const Tqn::XmlNode* node);

} // namespace NestingModule
