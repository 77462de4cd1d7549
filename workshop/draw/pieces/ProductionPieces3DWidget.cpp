/*
 * Shows the solids of the production pieces in an OpenGL view and keeps that view in step with the
 * solid cache. updateSolids has the cache compare itself with the document; the cache's signals
 * come back to onSolidRemoved and onSolidAdded, which change the view's drawings and the set of
 * shown sketches together. A sketch's address is the key throughout: it names the drawing in the
 * view, and a click turns it back into the pointer given to the callback. The drawings fetch their
 * textures through this widget, so they have to leave the view before the textures and the private
 * data go.
 */
#include "workshop/draw/pieces/ProductionPieces3DWidget.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

#include <set>

#include "base/text/HostSettings.h"
#include "sketch/Profile.h"
#include "sketch/Sketch.h"
#include "workshop/draw/gl/GlNestingItemDrawing.h"
#include "workshop/draw/gl/GlTextureCache.h"
#include "workshop/draw/model/DrawingHistory.h"
#include "workshop/draw/panels/DrawIcons.h"
#include "workshop/library/LibraryDatabase.h"
#include "workshop/library/LibraryModule.h"
#include "workshop/widgets/OpenGlViewWidget.h"

namespace DrawingModule {

namespace {

constexpr int kIconSize = 24;

QString formText(const char* text)
{
    // The context has no namespace here, and the QT_TRANSLATE_NOOP marks in buildForm must name
    // the same one.
    return QCoreApplication::translate("ProductionPieces3DWidget", text);
}

Tqn::PropertyDatabase* libraryModuleDatabase()
{
    // Asked at paint time only: a program without the module (or a test) simply has no images.
    if (!LibraryModule::Module::exists())
        return nullptr;
    return LibraryModule::Module::instance().database().get();
}

QPushButton* toolButton(QWidget* parent, const char* objectName, const char* icon)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(objectName));
    b->setFlat(true);
    b->setMaximumSize(kIconSize, kIconSize);
    b->setIcon(drawIcon(QString::fromLatin1(icon)));
    b->setIconSize(QSize(kIconSize, kIconSize));
    // Without focus, a click on the button leaves the keyboard with the view; without
    // auto-default, Enter in a surrounding dialog does not press it.
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    return b;
}

} // namespace

// The state behind the widget. It is destroyed after the destructor's body but before the QWidget
// base deletes the child widgets, so the view outlives it for a moment.
struct ProductionPieces3DWidget::Data {
    explicit Data(DrawingHistory* history)
        : solidCache(history)
    {
    }
    ProductionPiecesSolidCache solidCache;
    ClickCallback clickCallback;
    // May be replaced by an empty function, which the texture cache's lookup treats as no library.
    DatabaseFunction database = libraryModuleDatabase;
    std::unique_ptr<GlTextureCache> textures;
    int selectedPieceIndex = -1;
    // The sketches whose drawings are in the view, held as bare addresses for lookup; the set does
    // not keep a sketch alive.
    std::set<const Tqn::Sketch*> shown;
    Form form;
};

uint32_t ProductionPieces3DWidget::pieceSolidDrawingKind()
{
    // The number is drawn at the first call and then stays, so the ids made for adding, removing
    // and recognising a solid agree, also between several widgets.
    static const uint32_t kind = Tqn::nextDrawingKind();
    return kind;
}

Tqn::GlDrawingId ProductionPieces3DWidget::solidDrawingId(const Tqn::Sketch* sketch)
{
    // The address goes into the item field unchanged, which is what lets onDrawingClicked convert
    // it back.
    return { pieceSolidDrawingKind(), 0, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(sketch)) };
}

ProductionPieces3DWidget::ProductionPieces3DWidget(
    DrawingHistory* history, ClickCallback clickCallback, QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Data>(history))
{
    d->clickCallback = std::move(clickCallback);
    // The form comes first: the texture cache and the connections below need its view widget.
    buildForm();
    Form& f = d->form;
    // The textures are names of the view's context; the library is looked up at each request
    // so that a library switched meanwhile is the one read.
    d->textures
        = std::make_unique<GlTextureCache>(f.viewWidget, [this] { return d->database ? d->database() : nullptr; });
    f.alignToPlaneButton->setEnabled(false);
    f.viewWidget->setOriginVisible(false);
    f.viewWidget->setLightMode(1);
    f.viewWidget->setAttenuation(false);

    connect(f.alignToPlaneButton, &QPushButton::clicked, this, &ProductionPieces3DWidget::resetView);
    connect(f.zoomToFitButton, &QPushButton::clicked, f.viewWidget, &Tqn::OpenGlViewWidget::zoomAll);
    connect(f.viewWidget, &Tqn::OpenGlViewWidget::drawingHovered, this, &ProductionPieces3DWidget::onDrawingHovered);
    connect(f.viewWidget, &Tqn::OpenGlViewWidget::drawingClicked, this, &ProductionPieces3DWidget::onDrawingClicked);
    // Connected before this widget first asks the cache for an update, so that the solids reported
    // then reach the view.
    connect(&d->solidCache, &ProductionPiecesSolidCache::solidRemoved, this, &ProductionPieces3DWidget::onSolidRemoved);
    connect(&d->solidCache, &ProductionPiecesSolidCache::solidAdded, this, &ProductionPieces3DWidget::onSolidAdded);
}

ProductionPieces3DWidget::~ProductionPieces3DWidget()
{
    // The drawings ask this view for their textures: they go first, then the textures while
    // the view and its context still exist.
    d->form.viewWidget->removeAllDrawings();
    d->textures->clear();
}

// Builds the tool bar above the view. The widgets belong to their Qt parents, so the pointers in
// Form are for access and own nothing.
void ProductionPieces3DWidget::buildForm()
{
    Form& f = d->form;
    setObjectName(QStringLiteral("ProductionPieces3DWidget"));
    resize(400, 300);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    f.toolbarWidget = new QWidget(this);
    f.toolbarWidget->setObjectName(QStringLiteral("toolbarWidget"));
    // The attribute has the style sheet's background painted on this plain widget. The sheet finds
    // it by object name, so the name and the selector must change together.
    f.toolbarWidget->setAttribute(Qt::WA_StyledBackground, true);
    f.toolbarWidget->setStyleSheet(QStringLiteral("#toolbarWidget { background-color: qlineargradient(x1: 0, y1: 0, "
                                                  "x2: 0, y2: 1, stop: 0 white, stop: 1 rgb(240, 240, 240)); }"));
    auto* bar = new QHBoxLayout(f.toolbarWidget);
    bar->setSpacing(6);
    bar->setContentsMargins(6, 6, 6, 6);

    f.warningWidget = new QWidget(f.toolbarWidget);
    f.warningWidget->setObjectName(QStringLiteral("warningWidget"));
    auto* warning = new QHBoxLayout(f.warningWidget);
    warning->setContentsMargins(0, 0, 0, 0);
    f.warningIconLabel = new QLabel(f.warningWidget);
    f.warningIconLabel->setObjectName(QStringLiteral("warningIconLabel"));
    f.warningIconLabel->setPixmap(drawPixmap(QStringLiteral("warning.png"), kIconSize));
    f.warningIconLabel->setMaximumSize(kIconSize, kIconSize);
    warning->addWidget(f.warningIconLabel);
    f.warningLabel = new QLabel(
        formText(QT_TRANSLATE_NOOP("ProductionPieces3DWidget", "Cannot render 3D pieces.")), f.warningWidget);
    f.warningLabel->setObjectName(QStringLiteral("warningLabel"));
    warning->addWidget(f.warningLabel);
    // Hidden until updateSolids finds pieces without a single solid among them.
    f.warningWidget->hide();
    bar->addWidget(f.warningWidget);
    // The stretch keeps the buttons at the right edge whether or not the warning is visible.
    bar->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));

    f.alignToPlaneButton = toolButton(f.toolbarWidget, "alignToPlaneButton", "align_to_plane.png");
    f.alignToPlaneButton->setToolTip(formText(QT_TRANSLATE_NOOP("ProductionPieces3DWidget", "Align view to piece")));
    f.alignToPlaneButton->setWhatsThis(formText(QT_TRANSLATE_NOOP(
        "ProductionPieces3DWidget", "Aligns the view such that the selected piece is viewed from the top.")));
    bar->addWidget(f.alignToPlaneButton);
    f.zoomToFitButton = toolButton(f.toolbarWidget, "zoomToFitButton", "zoom_to_fit.png");
    f.zoomToFitButton->setToolTip(formText(QT_TRANSLATE_NOOP("ProductionPieces3DWidget", "Fit to screen")));
    f.zoomToFitButton->setWhatsThis(formText(QT_TRANSLATE_NOOP(
        "ProductionPieces3DWidget", "Adjusts the zoom level such that the items fit the available space.")));
    bar->addWidget(f.zoomToFitButton);
    layout->addWidget(f.toolbarWidget);

    f.viewWidget = new Tqn::OpenGlViewWidget(this);
    f.viewWidget->setObjectName(QStringLiteral("viewWidget"));
    f.viewWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    f.viewWidget->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(f.viewWidget);
}

const ProductionPieces3DWidget::Form& ProductionPieces3DWidget::form() const
{
    return d->form;
}

ProductionPiecesSolidCache* ProductionPieces3DWidget::solidCache() const
{
    return &d->solidCache;
}

const GlTextureCache& ProductionPieces3DWidget::textureCache() const
{
    return *d->textures;
}

bool ProductionPieces3DWidget::isSolidShown(const Tqn::Sketch* sketch) const
{
    return d->shown.count(sketch) != 0;
}

size_t ProductionPieces3DWidget::shownSolidCount() const
{
    return d->shown.size();
}

int ProductionPieces3DWidget::selectedPieceIndex() const
{
    return d->selectedPieceIndex;
}

void ProductionPieces3DWidget::setSelectedPieceIndex(int index)
{
    d->selectedPieceIndex = index;
    updateAlignButton();
}

void ProductionPieces3DWidget::updateAlignButton()
{
    // The index goes to the cache unchecked, -1 included; the button relies on a null answer for
    // an index without a solid.
    d->form.alignToPlaneButton->setEnabled(d->solidCache.solid(d->selectedPieceIndex) != nullptr);
}

void ProductionPieces3DWidget::clearTextures()
{
    // The drawings stay in the view: at the repaint requested below they ask for their textures
    // again.
    d->textures->clear();
    d->form.viewWidget->update();
}

void ProductionPieces3DWidget::setImageDatabase(DatabaseFunction database)
{
    // The texture cache need not be rebuilt, because its lookup reads this member at each request;
    // clearing drops the images taken from the former library.
    d->database = std::move(database);
    clearTextures();
}

void ProductionPieces3DWidget::reset()
{
    // The drawings go before the textures they use, and the set is emptied with them so that both
    // keep telling the same.
    d->form.viewWidget->removeAllDrawings();
    d->shown.clear();
    d->textures->clear();
    d->solidCache.clear();
    // Cleared before updateSolids, so that the view is aligned to the first solid of the new
    // document and not to an old index.
    d->selectedPieceIndex = -1;
    d->form.alignToPlaneButton->setEnabled(false);
    updateSolids();
}

void ProductionPieces3DWidget::updateSolids()
{
    // Taken before the update: the view is aligned when the first pieces arrive, while later
    // changes leave the user's viewpoint alone.
    const bool wasEmpty = d->solidCache.size() == 0;
    d->solidCache.update();
    if (wasEmpty && d->solidCache.size() != 0)
        resetView();
    // The cache may count pieces that have no solid. With three pieces and one solid the warning
    // stays hidden, with three and none it shows, and with no pieces at all there is nothing to
    // warn of.
    d->form.warningWidget->setVisible(d->solidCache.size() != 0 && d->solidCache.firstSolid() == nullptr);
    // The selected piece may have lost or gained its solid with the change.
    updateAlignButton();
}

void ProductionPieces3DWidget::resetView()
{
    // The selected piece is preferred, then the first solid; with neither, the identity placement
    // gives the plain view from the top.
    const ProductionPieceSolid* solid = d->solidCache.solid(d->selectedPieceIndex);
    if (!solid)
        solid = d->solidCache.firstSolid();
    Tqn::Transformation3D t;
    if (solid) {
        // A placement without inverse (a damaged drawing plane) is looked at from the top.
        if (const std::optional<Tqn::Transformation3D> inverse = solid->transformation.tryInverse())
            t = *inverse;
    }
    // The inverse placement leads from the piece's plane to the world, so these are the plane's
    // normal and its y axis as world directions. If it maps (x, y, z) to (x, -z, y), the view
    // receives (0, -1, 0) and (0, 0, 1).
    d->form.viewWidget->resetView(t.applyVector({ 0.0, 0.0, 1.0 }), t.applyVector({ 0.0, 1.0, 0.0 }));
}

void ProductionPieces3DWidget::onDrawingHovered(const Tqn::GlDrawingId* id)
{
    d->form.viewWidget->setCursor(id ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void ProductionPieces3DWidget::onDrawingClicked(Tqn::GlDrawingId id)
{
    // The kind is tested before the cast, since the item field holds a sketch address just for
    // drawings of this kind.
    if (id.kind != pieceSolidDrawingKind() || !d->clickCallback)
        return;
    d->clickCallback(reinterpret_cast<const Tqn::Sketch*>(static_cast<uintptr_t>(id.item)));
}

void ProductionPieces3DWidget::onSolidRemoved(const Tqn::Sketch* sketch)
{
    // The sketch serves as a key here and is not dereferenced.
    d->form.viewWidget->removeDrawing(solidDrawingId(sketch));
    d->shown.erase(sketch);
}

void ProductionPieces3DWidget::onSolidAdded(const Tqn::Sketch* sketch, ProductionPieceSolid solid)
{
    // A solid turned away here or below does not enter the set, so isSolidShown answers false for
    // it. The null test also covers the reading of the sketch's material further down.
    if (!sketch || !solid.triangulation)
        return;
    const std::optional<Tqn::Transformation3D> toWorld = solid.transformation.tryInverse();
    if (!toWorld)
        return; // no place in the world to show it
    // The material as the sketch has it now: a piece whose material changes gets a new sketch,
    // and with it a new drawing.
    std::shared_ptr<const Tqn::Material> material = sketch->material;
    // The function keeps the material alive through its own shared pointer but holds this widget
    // bare. A material without an item number gets the empty texture and no lookup.
    auto texture = [this, material]() -> NestingModule::GlNestingItemDrawing::Texture {
        if (!material || material->id.item == 0)
            return {};
        return d->textures->texture(*material);
    };
    auto drawing = std::make_shared<NestingModule::GlNestingItemDrawing>(
        std::move(*solid.triangulation), solid.thickness, std::move(texture));
    drawing->setTransform(*toWorld);
    d->form.viewWidget->addDrawing(solidDrawingId(sketch), std::move(drawing));
    d->shown.insert(sketch);
}

} // namespace DrawingModule
