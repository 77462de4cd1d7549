#pragma once
// The drawing editor's pool of display records: equal records (colour, line style and
// edge profile) become one shared object for the whole document, so that pasted contours,
// inserted cutouts and applied profiles do not multiply them.
//
// The entries are sorted by the 20-byte library reference of their profile (identity,
// then the item number least significant byte first; 20 zero bytes without a profile),
// entries of one key in insertion order.

#include <array>
#include <cstdint>
#include <vector>

#include "sketch/Sketch.h"

namespace DrawingModule {

class DisplayInfoRegistry {
public:
    using InfoPtr = Tqn::SketchContour::DisplayInfoPtr;

    struct LineStyle {
        int32_t width = 1;
        std::vector<double> dashPattern;
    };

    // The first entry whose profile has this reference, or null.
    InfoPtr find(const Tqn::LibraryId& reference) const;
    // The first entry equal to info; info itself is entered when there is none.
    InfoPtr intern(const InfoPtr& info);
    // A new entry with the colour's RGB value, the style and a shared copy of the profile.
    InfoPtr add(const Tqn::Profile& profile, uint32_t colour, const LineStyle& style);
    // Replaces every display record of the sketch's contours and cutout contours by its
    // pooled equal; a shared contour or cutout is copied before it changes.
    void unify(Tqn::Sketch& sketch);
    // The same for one contour, writing the pooled records into target (one per curve).
    void poolContour(const Tqn::SketchContour& source, std::vector<InfoPtr>& target);

    const std::vector<InfoPtr>& entries() const { return m_entries; }

    // The equality the pool uses (colour as RGB, width, dashes, profiles by content with
    // curves equal within the point tolerance).
    static bool equal(const Tqn::SketchContour::DisplayInfo& a, const Tqn::SketchContour::DisplayInfo& b);

private:
    using Key = std::array<uint8_t, 20>;
    static Key keyOf(const Tqn::LibraryId& reference);
    static Key keyOf(const InfoPtr& info);
    std::vector<InfoPtr>::iterator lowerBound(const Key& key);

    std::vector<InfoPtr> m_entries;
};

} // namespace DrawingModule
