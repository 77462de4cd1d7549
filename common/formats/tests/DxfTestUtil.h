/*
 * Records the reader's builder calls as a flat list of Call entries, and cuts DXF text into code
 * and value pairs so that tests can look at single groups. RecordingBuilder appends to calls in
 * the order of delivery; only() and sequence() then query that list. For text, entityGroups()
 * filters the result of groups(), and valueOf() picks one value out of it.
 */
#pragma once
// Shared pieces of the DXF tests: a builder that records every call, and a
// splitter of DXF text into groups.

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "formats/DxfBuilder3D.h"

namespace TqnDxfTest {

using namespace Tqn;

// One builder call with its numbers; lengths as delivered (millimetres).
struct Call {
    std::string slot; // "layer", "block", "line", "arc", "circle", "lwbegin", "lwline", "lwarc", ...
    std::string name; // layer or block name
    std::string layer; // layer name of an entity
    int layerIndex = -1;
    // Arcs hold centre x, centre y, radius and start angle, followed by the end angle for "arc"
    // but by the sweep for "lwarc" and "parc".
    std::vector<double> v; // numbers, in the order the slot receives them
    DxfTransform t;
};

class RecordingBuilder final : public DxfBuilder3D {
public:
    double units = 1.0;
    int askCount = 0;
    std::vector<Call> calls;
    int nextHandle = 1;

    double askUnits() override
    {
        ++askCount;
        return units;
    }
    void addLayer(DxfLayerRecord& record) override
    {
        // The index is written into the caller's record and equals the position in layerNames, so
        // it has to be taken before the push_back. The first layer gets 0.
        record.index = static_cast<int>(layerNames.size());
        layerNames.push_back(record.name);
        calls.push_back({ "layer", record.name, {}, record.index, { double(record.aci), double(record.flags) }, {} });
    }
    void beginBlock(const std::string& name) override { calls.push_back({ "block", name, {}, -1, {}, {} }); }
    void addLine(const DxfVec3& a, const DxfVec3& b, const DxfLayerRecord& l) override
    {
        calls.push_back({ "line", {}, l.name, l.index, { a.x, a.y, a.z, b.x, b.y, b.z }, {} });
    }
    void addArc(
        const DxfTransform& t, const DxfVec2& c, double r, double a0, double a1, const DxfLayerRecord& l) override
    {
        calls.push_back({ "arc", {}, l.name, l.index, { c.x, c.y, r, a0, a1 }, t });
    }
    void addCircle(const DxfTransform& t, const DxfVec2& c, double r, const DxfLayerRecord& l) override
    {
        calls.push_back({ "circle", {}, l.name, l.index, { c.x, c.y, r }, t });
    }
    void* beginLwPolyline(const DxfTransform& t, const DxfLayerRecord& l) override
    {
        calls.push_back({ "lwbegin", {}, l.name, l.index, {}, t });
        return handle();
    }
    // Parts of a polyline come without a layer, so their entry keeps an empty name and index -1;
    // the layer is on the begin entry.
    void addLwPolylineLine(void* h, const DxfVec2& a, const DxfVec2& b) override
    {
        check(h);
        calls.push_back({ "lwline", {}, {}, -1, { a.x, a.y, b.x, b.y }, {} });
    }
    void addLwPolylineArc(void* h, const DxfTransform& t, const DxfVec2& c, double r, double s, double sw) override
    {
        check(h);
        calls.push_back({ "lwarc", {}, {}, -1, { c.x, c.y, r, s, sw }, t });
    }
    void endLwPolyline(void* h) override
    {
        check(h);
        calls.push_back({ "lwend", {}, {}, -1, {}, {} });
    }
    void* beginPolyline(const DxfTransform& t, const DxfLayerRecord& l) override
    {
        calls.push_back({ "pbegin", {}, l.name, l.index, {}, t });
        return handle();
    }
    void addPolylineLine(void* h, const DxfVec3& a, const DxfVec3& b) override
    {
        check(h);
        calls.push_back({ "pline", {}, {}, -1, { a.x, a.y, a.z, b.x, b.y, b.z }, {} });
    }
    void addPolylineArc(void* h, const DxfTransform& t, const DxfVec2& c, double r, double s, double sw) override
    {
        check(h);
        calls.push_back({ "parc", {}, {}, -1, { c.x, c.y, r, s, sw }, t });
    }
    void endPolyline(void* h) override
    {
        check(h);
        calls.push_back({ "pend", {}, {}, -1, {}, {} });
    }
    void addInsert(const std::string& name, const DxfVec3& p, const DxfVec3& s, double rot, const DxfTransform& t,
        const DxfLayerRecord& l) override
    {
        calls.push_back({ "insert", name, l.name, l.index, { p.x, p.y, p.z, s.x, s.y, s.z, rot }, t });
    }

    std::vector<Call> only(const std::string& slot) const
    {
        std::vector<Call> out;
        for (const Call& c : calls)
            if (c.slot == slot)
                out.push_back(c);
        return out;
    }
    std::string sequence() const
    {
        std::string s;
        for (const Call& c : calls)
            s += (s.empty() ? "" : " ") + c.slot;
        return s;
    }
    std::vector<std::string> layerNames;
    bool handlesMatched = true;

private:
    // Hands out the addresses of the four slots in turn, starting with m_handles[1] as nextHandle
    // begins at 1: slots 1, 2, 3, 0, then 1 again.
    void* handle() { return &m_handles[(nextHandle++) % 4]; }
    void check(void* h)
    {
        if (h < static_cast<void*>(&m_handles[0]) || h > static_cast<void*>(&m_handles[3]))
            handlesMatched = false;
    }
    int m_handles[4] = {};
};

// std::stoi skips the blanks that pad a code, while the value keeps its own, as in "   256". A
// code that is not a number throws, and a code line with no value line after it is dropped.
inline std::vector<std::pair<int, std::string>> groups(const std::string& text)
{
    std::vector<std::pair<int, std::string>> out;
    size_t pos = 0;
    auto nextLine = [&](std::string& line) {
        if (pos >= text.size())
            return false;
        size_t nl = text.find('\n', pos);
        if (nl == std::string::npos)
            nl = text.size();
        line = text.substr(pos, nl - pos);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        pos = nl + 1;
        return true;
    };
    std::string c, v;
    while (nextLine(c) && nextLine(v))
        out.emplace_back(std::stoi(c), v);
    return out;
}

// The value lines of the first entity of a type, by group code.
inline std::vector<std::pair<int, std::string>> entityGroups(const std::string& text, const std::string& type)
{
    const auto all = groups(text);
    std::vector<std::pair<int, std::string>> out;
    bool in = false;
    for (const auto& g : all) {
        // Code 0 opens an entity and closes the one before. The loop stops at the first code 0
        // after a match, so a second entity of the type is not merged in, and the 0 group itself
        // is not returned.
        if (g.first == 0) {
            if (in)
                break;
            in = g.second == type;
            continue;
        }
        if (in)
            out.push_back(g);
    }
    return out;
}

// nth counts from 0 and is lowered just on a matching code, because && skips nth-- otherwise. With
// nth = 1 the first match compares 1 and moves on; the second compares 0 and is returned.
inline std::string valueOf(const std::vector<std::pair<int, std::string>>& gs, int code, int nth = 0)
{
    for (const auto& g : gs)
        if (g.first == code && nth-- == 0)
            return g.second;
    return "<none>";
}

} // namespace TqnDxfTest
