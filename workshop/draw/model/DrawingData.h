#pragma once
// The Draw module's document: drawings (each a sketch on a plane in space), the
// measurements they were imported from, the production pieces cut from them and the
// custom items of the job.
//
// The undo history keeps a whole document per step, so the document is made of shared
// parts held through Tqn::CopyOnWrite: copying a document copies the drawing list and
// shares everything else; a change copies only what it writes (the list it changes, the
// drawing it changes, inside that drawing the sketch it changes). Reads never copy.
//
// Invariants: isDrawingShownIn3DView has one entry per drawing; productionPieceToDrawingIndex
// one entry per production piece, each -1 or a valid drawing index. No member is ever
// null. Measurements belong to the document while a drawing refers to them.

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include <QtCore/QString>

#include "measurement/forward.h"
#include "sketch/CopyOnWrite.h"
#include "sketch/CustomItem.h"
#include "sketch/Sketch.h"
#include "sketch/SketchList.h"
#include "sketch/Transformation.h"

namespace DrawingModule {

class DrawingData {
public:
    struct Measurement {
        // Owned jointly by every drawing that refers to the measurement.
        std::shared_ptr<TqnSD::MsrDataModel> model;
        // Unique among the document's measurements when imported.
        std::string name;
        Tqn::Transformation3D modelToWorld;
    };

    // Bits of Drawing::flags. Not stored: a document read back has 0 everywhere.
    enum DrawingFlag : uint32_t {
        SlabOutline = 1u << 16,
        SlabLeftover = 1u << 17,
    };

    struct Drawing {
        // The geometry in plane coordinates (the plane z = 0 of worldToPlane).
        Tqn::CopyOnWrite<Tqn::Sketch> sketch;
        // Null for drawings made in the editor, from DXF or by flattening.
        std::shared_ptr<Measurement> measurement;
        std::string name;
        // Millimetres along the plane normal to the working plane.
        double planeOffset = 0.0;
        // Material thickness in millimetres, 0 or more.
        double thickness = 0.0;
        uint32_t flags = 0;
        Tqn::Transformation3D worldToPlane;
    };

    using DrawingPtr = Tqn::CopyOnWrite<Drawing>;
    using CustomItemPtr = Tqn::CopyOnWrite<Tqn::CustomItem>;

    // The document refused a measurement; the text is translated (context "DrawingData").
    struct Error : std::exception {
        explicit Error(QString text);
        const char* what() const noexcept override { return m_utf8.c_str(); }
        QString message;

    private:
        std::string m_utf8;
    };

    Tqn::CopyOnWrite<std::vector<CustomItemPtr>> customItems;
    std::vector<DrawingPtr> drawings;
    Tqn::CopyOnWrite<Tqn::SketchList> productionPieces;
    Tqn::CopyOnWrite<std::vector<int32_t>> productionPieceToDrawingIndex;
    Tqn::CopyOnWrite<std::vector<bool>> isDrawingShownIn3DView;

    // Names the drawing uniquely among the drawings (a shared drawing is copied first, so
    // that its other holders keep the old name), appends it, shown in the 3D view.
    void addDrawing(DrawingPtr drawing);
    // A default drawing with that base name, added with addDrawing.
    void addEmptyDrawing(const std::string& baseName);
    // Erases the drawing and its 3D flag; pieces on it lose their drawing, pieces on later
    // drawings follow the renumbering.
    void removeDrawing(int index);
    // Removes every drawing that refers to the measurement, keeping the others' order.
    void removeDrawingsOfMeasurement(const Measurement* measurement);
    // Appends a piece named uniquely among the pieces, identity placement, flags 7, on the
    // drawing at drawingIndex (-1: none). The element is the caller's to place.
    Tqn::SketchList::Element& addProductionPiece(Tqn::SketchPtr sketch, const std::string& baseName, int drawingIndex);
    void removeProductionPiece(int index);
    // Imports the measurement: one drawing per group of layers on one plane, its archived
    // sketches as production pieces. Throws Error before changing the document when the
    // measurement holds 3D data or gives nothing; the model is consumed either way.
    void addMeasurement(std::unique_ptr<TqnSD::MsrDataModel> model);

    // The distinct measurements the drawings refer to, in order of first reference.
    std::vector<std::shared_ptr<Measurement>> measurements() const;
};

// Flags of a production piece made by addProductionPiece (exported, on a page, used).
inline constexpr uint32_t kNewPieceFlags = 7;

// The indexed-name rule: base alone unless a name that begins with base carries a number
// (or nothing, which counts as 1); then base, a blank and one more than the largest such
// number. Numbers too large for 32 bits saturate.
std::string uniqueName(const std::string& base, const std::vector<std::string>& existing);

// The material a production piece is made of: its own, else that of the drawing it was cut
// from, which the drawing's Material tab sets (a piece cut before the material was chosen
// keeps none of its own). Null when neither has one, or for an index beyond the pieces.
std::shared_ptr<Tqn::Material> productionPieceMaterial(const DrawingData& document, size_t piece);

// One element per drawing, in drawing order, unfolded into the plane of the first drawing
// and spread apart so that their boxes keep a gap; for previews, publishing and nesting.
// The document is not changed. A drawing whose plane cannot be inverted keeps the
// identity placement.
Tqn::SketchList layOutDrawings(const DrawingData& document);

} // namespace DrawingModule
