#pragma once
// Whether each production piece still matches the drawing it was cut from, and the warning
// text when it does not (its drawing was edited or deleted after the piece was made).
//
// The test compares piece and drawing geometry directly (a piece keeps the coordinates of its
// drawing; only its placement moves it) and is quadratic in the curves of both, so its result
// is cached per piece sketch. A piece sketch is never changed while another history entry
// shares it, so its address stands for one unchanging geometry; the cache holds the sketch
// itself, so that an address is never reused while it is a key, and drops the entries whose
// sketch left the document at every update.

#include <QtCore/QString>

#include <cstddef>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "sketch/Sketch.h"
#include "sketch/VariantCurve2D.h"
#include "workshop/draw/model/DrawingData.h"

namespace DrawingModule {

class ProductionPiecesWarnings {
public:
    // Whether the pieces of a drawing (by index) must be tested again.
    using RecomputeTest = std::function<bool(int drawingIndex)>;
    // Tests the pieces whose sketch is new or whose drawing the test names, and remembers
    // (a sharing copy of) the document for warningText.
    void update(const DrawingData& document, const RecomputeTest& recompute);
    // Forgets the document and every cached result.
    void clear();

    // The warning of a piece of the remembered document; empty when there is none or the
    // index names no piece. Plain text: the names in it are not escaped.
    QString warningText(int pieceIndex) const;

    const DrawingData& document() const { return m_document; }
    size_t cachedSketchCount() const { return m_modified.size(); }
    bool isCached(const Tqn::Sketch* sketch) const { return m_modified.count(sketch) != 0; }

    // Whether the drawing sketch no longer holds the geometry of the piece sketch.
    static bool isModified(const Tqn::Sketch& piece, const Tqn::Sketch& drawing);
    // Whether a curve of the drawing's contours with the same profile overlaps c; the parts of
    // c beside the overlap are appended to uncovered.
    static bool curveFound(const Tqn::VariantCurve2D& c, const Tqn::ProfilePtr& profile, const Tqn::Sketch& drawing,
        std::vector<Tqn::VariantCurve2D>& uncovered);
    // Whether every cutout of the piece lies in the drawing: same library cutout, same placement.
    static bool cutoutsPresent(const std::vector<Tqn::CutoutPtr>& cutouts, const Tqn::Sketch& drawing);

private:
    struct Entry {
        std::shared_ptr<const Tqn::Sketch> sketch;
        bool modified = false;
    };

    DrawingData m_document;
    std::unordered_map<const Tqn::Sketch*, Entry> m_modified;
};

} // namespace DrawingModule
