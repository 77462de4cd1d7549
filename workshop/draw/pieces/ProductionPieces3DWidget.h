#pragma once
// The "3D preview" page of the production pieces panel: every used piece with a drawing as a
// solid covered with its material's image, placed where its drawing lies. The solids come
// from the cache this view owns (the frame lends it to the 3D view dialog too); a click on one
// names its piece to the panel, and the tool bar aligns the view to the selected piece, fits
// everything, or warns that no piece could be shown.

#include <QtWidgets/QWidget>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "workshop/draw/model/forward.h"
#include "workshop/draw/pieces/ProductionPiecesSolidCache.h"
#include "workshop/widgets/GlDrawing.h"

class QLabel;
class QPushButton;

namespace Tqn {
class OpenGlViewWidget;
class PropertyDatabase;
class Sketch;
} // namespace Tqn

namespace DrawingModule {

class GlTextureCache;

class ProductionPieces3DWidget : public QWidget {
    Q_OBJECT
public:
    // Called with the sketch of the piece whose solid was clicked.
    using ClickCallback = std::function<void(const Tqn::Sketch*)>;
    // The library the material images come from; null when there is none.
    using DatabaseFunction = std::function<Tqn::PropertyDatabase*()>;

    // The widgets of the form, for the tests.
    struct Form {
        QWidget* toolbarWidget = nullptr;
        QWidget* warningWidget = nullptr;
        QLabel* warningIconLabel = nullptr;
        QLabel* warningLabel = nullptr;
        QPushButton* alignToPlaneButton = nullptr;
        QPushButton* zoomToFitButton = nullptr;
        Tqn::OpenGlViewWidget* viewWidget = nullptr;
    };

    // The GL drawing kind of the piece solids, taken once from the program's counter.
    static uint32_t pieceSolidDrawingKind();
    // The key of a piece's solid in the view.
    static Tqn::GlDrawingId solidDrawingId(const Tqn::Sketch* sketch);

    ProductionPieces3DWidget(DrawingHistory* history, ClickCallback clickCallback, QWidget* parent = nullptr);
    ~ProductionPieces3DWidget() override;

    const Form& form() const;
    // Shared with the 3D view dialog; lives as long as this view.
    ProductionPiecesSolidCache* solidCache() const;
    const GlTextureCache& textureCache() const;
    // Whether the piece sketch's solid is in the view.
    bool isSolidShown(const Tqn::Sketch* sketch) const;
    size_t shownSolidCount() const;

    int selectedPieceIndex() const;
    // -1 for none or several; "Align view to piece" is offered only for a piece with a solid.
    void setSelectedPieceIndex(int index);
    // For a new document: every solid and texture goes, then the solids are built anew.
    void reset();
    // After a change of the document: only the solids of changed pieces are rebuilt.
    void updateSolids();
    // The material library changed: textures are made again at the next paint.
    void clearTextures();
    // By default the library module's current library.
    void setImageDatabase(DatabaseFunction database);

public slots:
    void resetView();
    void onDrawingHovered(const Tqn::GlDrawingId* id);
    void onDrawingClicked(Tqn::GlDrawingId id);
    void onSolidRemoved(const Tqn::Sketch* sketch);
    void onSolidAdded(const Tqn::Sketch* sketch, DrawingModule::ProductionPieceSolid solid);

private:
    struct Data;
    void buildForm();
    void updateAlignButton();
    std::unique_ptr<Data> d;
};

} // namespace DrawingModule
