#pragma once
// One solid per used production piece: its sketch extruded to the thickness of the drawing it
// was cut from and placed where that drawing lies. The views add and remove GL drawings as
// the cache announces each change.

#include <QtCore/QMetaType>
#include <QtCore/QObject>

#include <memory>
#include <optional>

#include "sketch/Transformation.h"
#include "workshop/draw/gl/SketchTriangulation.h"
#include "workshop/draw/model/DrawingData.h"
#include "workshop/draw/model/forward.h"

namespace DrawingModule {

struct ProductionPieceSolid {
    double thickness = 0.0;
    // The drawing's worldToPlane with its z translation reduced by the plane offset.
    Tqn::Transformation3D transformation;
    std::optional<SketchTriangulation> triangulation;

    // Placements compare with a relative tolerance of 1e-12 (a stored and a recomputed one agree).
    bool matches(const DrawingData::Drawing& drawing) const;
    static Tqn::Transformation3D placementOf(const DrawingData::Drawing& drawing);
};

class ProductionPiecesSolidCache : public QObject {
    Q_OBJECT
public:
    explicit ProductionPiecesSolidCache(DrawingHistory* history, QObject* parent = nullptr);
    ~ProductionPiecesSolidCache() override;

    void clear();
    void update();
    // Null for an index outside the pieces, an uncached sketch or a solid without triangulation.
    const ProductionPieceSolid* solid(int pieceIndex) const;
    const ProductionPieceSolid* firstSolid() const;
    // The cached sketches, in no particular order.
    std::vector<const Tqn::Sketch*> sketches() const;
    size_t size() const;

signals:
    void solidRemoved(const Tqn::Sketch* sketch);
    void solidAdded(const Tqn::Sketch* sketch, DrawingModule::ProductionPieceSolid solid);

private:
    struct Data;
    std::unique_ptr<Data> d;
};

} // namespace DrawingModule

Q_DECLARE_METATYPE(DrawingModule::ProductionPieceSolid)
Q_DECLARE_METATYPE(const Tqn::Sketch*)
