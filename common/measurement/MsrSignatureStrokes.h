#pragma once

// The strokes of a hand-written signature as the measurement keeps them in
// its XML archive: "size" and one "elem" per stroke, each a list of 2D points.

#include <vector>

#include "base/xml/XmlRapid.h"
#include "sketch/Point.h"

namespace TqnSD {

using MsrSignatureStroke = std::vector<Tqn::Point2D>;

void writeSignatureStrokes(Tqn::XmlDocument& doc, Tqn::XmlNode* node, const std::vector<MsrSignatureStroke>& strokes);
// Replaces strokes; Tqn::XmlReadError on a missing or bad "size" or a bad
// stroke. "size" only reserves, never beyond the "elem" children present;
// children with other names are skipped.
void readSignatureStrokes(const Tqn::XmlNode* node, std::vector<MsrSignatureStroke>& strokes);

} // namespace TqnSD
