#pragma once
// The one door through which the production piece tools reach the document and the pieces
// panel: the pieces of the current history entry, the undo step of a gesture, a writable
// piece, the piece selection, the instruction bar, material textures and the tool names.
//
// Undo rule of the piece tools: a gesture calls checkpoint once, before its first real
// change, and then changes the new current entry in place through piece(). piece() unshares
// the piece list only; a tool that changes geometry replaces the element's sketch by a
// private copy first (Tqn::SketchList::mutableSketch), so that no earlier entry, and no cache
// keyed by sketch address, ever sees a shared sketch change.

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "sketch/SketchList.h"
#include "workshop/draw/model/DrawingHistory.h"

class QWidget;

namespace Tqn {
struct Material;
} // namespace Tqn

namespace DrawingModule {

class LastUsedActions;

// A default flag and the pieces that differ from it: "all selected" needs no list of indices.
class PieceSelection {
public:
    bool isSelected(int index) const;
    // Stores an exception when the value differs from the default, removes it otherwise.
    void set(int index, bool selected);
    // Default false, no exceptions.
    void clear();
    void setDefault(bool selected);
    bool defaultFlag() const { return m_default; }
    bool hasExceptions() const { return !m_exceptions.isEmpty(); }

private:
    bool m_default = false;
    QHash<int, bool> m_exceptions;
};

// The tools of the pieces view: the recently used ones and the names their actions give.
// The panel owns the list of recent tools (a widget-side object) and sets it here.
struct ProductionPiecesTools {
    enum Tool : int {
        Select,
        HorizontalDimension,
        VerticalDimension,
        LinearDimension,
        ArcLength,
        Radius,
        Angle,
        TextBox,
        RemoveFeature,
        ToolCount
    };
    LastUsedActions* lastUsedActions = nullptr;
    std::array<QString, ToolCount> names;
};

class ProductionPiecesMediator {
public:
    enum SelectionState : int { NoneSelected = 0, AllSelected = 1, SomeSelected = 2 };

    ProductionPiecesMediator() = default;
    ProductionPiecesMediator(const ProductionPiecesMediator&) = delete;
    ProductionPiecesMediator& operator=(const ProductionPiecesMediator&) = delete;
    virtual ~ProductionPiecesMediator() = default;

    virtual const Tqn::SketchList& pieces() const = 0;
    // Writable element of the current entry; only after checkpoint in the same gesture.
    virtual Tqn::SketchList::Element& piece(int index) = 0;
    virtual void checkpoint() = 0;
    virtual void showInstruction(const QString& toolName, const QString& text, std::unique_ptr<QWidget> inputWidget)
        = 0;
    virtual void showError(const QString& toolName, const QString& text) = 0;
    // Empty when the material has no texture.
    virtual const QImage& materialImage(const Tqn::Material& material) = 0;
    // The only selected piece; -1 when none or several are selected.
    virtual int selectedPiece() const = 0;
    // Only while selectedPiece() is not -1.
    virtual const Tqn::SketchList::Element& selectedPieceElement() const = 0;
    virtual bool isSelected(int index) const = 0;
    virtual int selectionState() const = 0;
    virtual void clearSelection() = 0;
    virtual void selectOnly(int index) = 0;

    // The sketch of a piece of the current entry for a geometry change: piece(index), whose
    // sketch is first replaced by a private copy when another entry shares it. Only after
    // checkpoint in the same gesture, like piece().
    Tqn::Sketch& pieceSketch(int index);
};

// Where the mediator's instructions go: the panel binds these to its instruction bar
// (InstructionBarWidget::setInputWidget, then showInstruction with the arrow or the error
// kind, the tool name as title and no help link). Kept as callables so that the model side
// of the pieces links no widget library.
struct InstructionSink {
    enum Kind : int { Instruction = 0, Error = 2 };
    // Takes the input widget (null removes the bar's current one).
    std::function<void(std::unique_ptr<QWidget> inputWidget)> setInputWidget;
    std::function<void(int kind, const QString& title, const QString& text)> show;

    explicit operator bool() const { return setInputWidget && show; }
};

class ProductionPiecesMediatorImpl final : public ProductionPiecesMediator {
public:
    // The image of a material by its library image id; a null image when there is none.
    using ImageSource = std::function<QImage(int32_t imageId)>;

    // history is not owned and must outlive the mediator; selectionChanged must be given
    // (std::invalid_argument otherwise). Without an instruction sink (no bar) instructions
    // are dropped and their input widgets deleted; without an image source every material
    // is untextured. The panel passes the current library database's images.
    ProductionPiecesMediatorImpl(DrawingHistory* history, std::function<void()> selectionChanged,
        InstructionSink instructionBar = {}, ImageSource images = {});
    ~ProductionPiecesMediatorImpl() override;

    const Tqn::SketchList& pieces() const override;
    Tqn::SketchList::Element& piece(int index) override;
    void checkpoint() override;
    void showInstruction(const QString& toolName, const QString& text, std::unique_ptr<QWidget> inputWidget) override;
    void showError(const QString& toolName, const QString& text) override;
    const QImage& materialImage(const Tqn::Material& material) override;
    int selectedPiece() const override;
    const Tqn::SketchList::Element& selectedPieceElement() const override;
    bool isSelected(int index) const override;
    int selectionState() const override;
    void clearSelection() override;
    void selectOnly(int index) override;

    // For the panel: changes without the selection callback (a new document, new pieces).
    PieceSelection& selection() { return m_selection; }
    ProductionPiecesTools& tools() { return m_tools; }
    const QString& toolName(ProductionPiecesTools::Tool tool) const { return m_tools.names[tool]; }
    void clearMaterialImages() { m_materialImages.clear(); }
    size_t materialImageCount() const { return static_cast<size_t>(m_materialImages.size()); }
    DrawingHistory* history() const { return m_history; }

private:
    DrawingHistory* m_history;
    PieceSelection m_selection;
    ProductionPiecesTools m_tools;
    std::function<void()> m_selectionChanged;
    InstructionSink m_instructionBar;
    QHash<QByteArray, QImage> m_materialImages;
    ImageSource m_images;
};

} // namespace DrawingModule
